// Composing a view back to front: parallax background, landscape, and the
// foreground tiles that cover everything else.
#include <cstring>

#include "core/records.h"
#include "gfx/blit.h"
#include "gfx/gfx.h"
#include "terrain/terrain.h"

// Each of the four background strips is 30 rows of bg; SKY fills the rows above the first strip.
enum : int { SKY = 46, STRIP_H = 30 };

// Clamps the rows to 0..H-1 and fills W bytes from column L in each row of vs, whose stride is
// jsx.
static void fill_rows(int from, int to, int colour, int L, int W, int H) {
    if (from < 0) from = 0;
    if (to > H - 1) to = H - 1;
    for (int r = from; r <= to; r++) std::memset(vs + r * jsx + L, colour, W);
}

// Draws bg rows 30k..30k+29 from screen row t downwards, scrolled left by s with wraparound.
static void draw_strip(int k, int s, int t, int L, int W, int H) {
    for (int i = 0; i < STRIP_H; i++) {
        int r = t + i;
        if (r < 0 || r >= H) continue;
        const uint8_t *src = bg + (STRIP_H * k + i) * BG_W;
        uint8_t *dst = vs + r * jsx + L;
        // Column v shows bg column (v - s) mod 320: runs up to the wrap point.
        int c = ((0 - s) % BG_W + BG_W) % BG_W;
        for (int v = 0; v < W;) {
            const int n = W - v < BG_W - c ? W - v : BG_W - c;
            copy_opaque(dst + v, src + c, n);
            v += n;
            c = 0;
        }
    }
}

// Four strips scroll at sx/3, /2.5, /2 and /1.5, so lower strips move faster. Their tops rise as
// cy grows; with H = 160 and cy = 0, the tops are at 40, 60, 93 and 160.
void draw_bg(int view, int sx, int cy, int full) {
    if (!full && view_left(view) < 0) return;
    if (full && view == 2 && jj[JJ::players] == 1) return;
    int W = psx, H = psy, L = full ? 0 : view_left(view);
    if (full) {
        W = 640;
        H = 400;
        L = view == 2 ? 320 : 0;
    }
    if (W > jsx - L) W = jsx - L;   // never past the screen in use
    if (H > jsy) H = jsy;
    // A negative sx is mirrored, so each % result is non-negative.
    if (sx < 0) sx = -sx;
    const int t[4] = {
        (int)(H * (40 - cy / 20.0) / 160), (int)(H * (60 - cy / 16.0) / 160),
        (int)(H * (93 - cy / 12.0) / 160), (int)(H * (160 - cy / 8.0) / 160),
    };
    const int s[4] = {(int)(sx / 3.0) % BG_W, (int)(sx / 2.5) % BG_W, (int)(sx / 2.0) % BG_W,
                      (int)(sx / 1.5) % BG_W};
    fill_rows(0, t[0] + 29, SKY, L, W, H);
    for (int k = 0; k < 4; k++) {
        draw_strip(k, s[k], t[k], L, W, H);
        // The last pixel of strip k's bottom row colours the gap below it, down to the next
        // strip's bottom row, which the next strip then overdraws. The last strip fills to the
        // screen bottom.
        int fill = bg[(k + 1) * STRIP_H * BG_W - 1];
        fill_rows(t[k] + 30, k < 3 ? t[k + 1] + 29 : H - 1, fill, L, W, H);
    }
}

void draw_ls(int cx, int cy, int view) {
    if (view != 1 && view != 2) return;
    if (view_left(view) < 0) return;
    if (cy < 0) cy = 0;
    // The camera is clamped so the psx by psy window stays inside the landscape.
    if (cy > LS_H - psy) cy = LS_H - psy;
    if (cx < 0) cx = 0;
    if (cx > LS_W - psx) cx = LS_W - psx;
    int shift = view_left(view);
    for (int r = 0; r < psy; r++) copy_opaque(vs + r * jsx + shift, ls + (cy + r) * LS_W + cx, psx);
}

// Unlike draw_ls, the camera isn't clamped; cells off the grid are skipped and each pixel is
// clipped to the view. Zero bytes in a tile are transparent.
void draw_fg(int cx, int cy, int view) {
    if (view != 1 && view != 2) return;
    if (view_left(view) < 0) return;
    int shift = view_left(view);
    // For example, cy = 100 starts at tile row 12, whose top is at screen row 96 - 100 = -4, so
    // its first four rows are clipped.
    int r0 = cy / 8, c0 = cx / 8;
    for (int cr = r0; cr <= r0 + psy / 8 && cr < GRID_H; cr++) {
        if (cr < 0) continue;
        for (int cc = c0; cc <= c0 + psx / 8 && cc < GRID_W; cc++) {
            if (cc < 0) continue;
            int t = fgg[cr * GRID_W + cc];
            // Offsets outside fg's FG_TILES tiles, including the -1 of empty cells, are skipped.
            if (t < 0 || t > FG_TILES * 64 - 64) continue;
            for (int py = 0; py < 8; py++) {
                int sy = cr * 8 - cy + py;
                if (sy < 0 || sy >= psy) continue;
                for (int px = 0; px < 8; px++) {
                    int sx = cc * 8 - cx + px;
                    uint8_t v = fg[t + py * 8 + px];
                    if (v && sx >= 0 && sx < psx) vs[sy * jsx + sx + shift] = v;
                }
            }
        }
    }
}

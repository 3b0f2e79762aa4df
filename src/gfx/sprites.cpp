// The sprite store and its blitters. The blitters clip once, then copy the
// rows with 0 as see-through (plain rows sixteen pixels a step, mirrored or
// recoloured ones a pixel at a time).
#include <cstring>

#include "core/records.h"
#include "core/state_hash.h"
#include "core/random.h"
#include "gfx/blit.h"
#include "gfx/gfx.h"

void load_swad() {
    std::memset(SWINF, 0, sizeof SWINF);
    int offset = 0;
    for (int s = 0; s < NUM_SPRITES; s++) {
        loadn('s', s, 0);
        offset = load_spic(xnam, offset, s);
    }
}

namespace {
struct Clip {
    int c0, c1, r0, r1;   // sprite columns and rows to draw
};

// Clips a w x h sprite at (x, y) to the cw x ch area; false when nothing shows.
inline bool clip(int x, int y, int w, int h, int cw, int ch, Clip &k) {
    if (x + w < 0 || x >= cw || y + h < 0 || y >= ch) return false;
    k.c0 = x < 0 ? -x : 0;
    k.r0 = y < 0 ? -y : 0;
    k.c1 = x + w > cw ? cw - x : w;
    k.r1 = y + h > ch ? ch - y : h;
    return k.c0 < k.c1 && k.r0 < k.r1;
}

void blit(int s, int x, int y, int cw, int ch, int shift, bool mirror, const uint8_t *remap = nullptr) {
    if (s < 0 || s >= NUM_SPRITES) return;
    const SpriteInfo &si = SWINF[s];
    Clip k;
    if (!clip(x, y, si.w, si.h, cw, ch, k)) return;
    // Rows of small sprites go in one sixteen-byte step, where sixteen bytes
    // from the last row's first pixel are still inside the store and screen.
    const long last_src = (long)si.offset + (long)(k.r1 - 1) * si.w + k.c0;
    const long last_dst = (long)(y + k.r1 - 1) * jsx + x + shift + k.c0;
    const bool short_rows = k.c1 - k.c0 <= 16 && last_src + 16 <= SWAD_SIZE &&
                            last_dst + 16 <= (long)sizeof vs;
    for (int r = k.r0; r < k.r1; r++) {
        const uint8_t *src = swad + si.offset + r * si.w;
        uint8_t *dst = vs + (y + r) * jsx + x + shift;
        if (remap) {
            for (int c = k.c0; c < k.c1; c++)
                if (uint8_t p = src[mirror ? si.w - 1 - c : c]) dst[c] = remap[p];
        } else if (mirror) {
            for (int c = k.c0; c < k.c1; c++)
                if (uint8_t p = src[si.w - 1 - c]) dst[c] = p;
        } else if (short_rows) {
            copy_opaque_short(dst + k.c0, src + k.c0, k.c1 - k.c0);
        } else {
            copy_opaque(dst + k.c0, src + k.c0, k.c1 - k.c0);
        }
    }
}
}  // namespace

void draw_sht(int s, int x, int y, int view) { draw_sht2(s, x, y, view, 1); }

void draw_sht2(int s, int x, int y, int view, int mode) { draw_sht_remap(s, x, y, view, mode, nullptr); }

void draw_sht_remap(int s, int x, int y, int view, int mode, const uint8_t *remap) {
    if (view != 1 && view != 2) return;
    const int left = view_left(view);
    if (left < 0) return;
    if (mode != 1 && mode != 2) return;
    blit(s, x, y, psx, psy, left, mode == 2, remap);
}

void draw_sht3(int s, int x, int y) { blit(s, x, y, jsx, jsy, 0, false); }

void draw_lsblood(int s, int x, int y, int base_ground, int base_hard) {
    if (s < 0 || s >= NUM_SPRITES) return;
    const SpriteInfo &si = SWINF[s];
    x -= si.w / 2;
    y -= si.h / 2;
    Clip k;
    if (x > LS_W - 1 || y > LS_H - 1) return;
    if (!clip(x, y, si.w, si.h, LS_W, LS_H, k)) return;
    touch_land(y + k.r0, y + k.r1 - 1);
    for (int r = k.r0; r < k.r1; r++) {
        const uint8_t *m = swad + si.offset + r * si.w;
        uint8_t *p = ls + (y + r) * LS_W + x;
        for (int c = k.c0; c < k.c1; c++) {
            if (!m[c]) continue;
            int v = p[c];
            if (v > 199)
                p[c] = (uint8_t)(base_ground + (v + jrand() % 2) % 4);
            else if (v >= 100)
                p[c] = (uint8_t)(base_hard + (v + jrand() % 2) % 4);
        }
    }
}

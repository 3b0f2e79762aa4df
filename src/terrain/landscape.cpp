// Landscape access and carving. Every moving thing asks gp() many times per
// frame, so these stay a bounds test and a byte read.
#include "core/records.h"
#include "core/state_hash.h"
#include "gfx/gfx.h"
#include "terrain/terrain.h"

// Shared bounds test used by gpc, putp and find_clearing; any coordinate off the LS_W by LS_H map
// counts as outside.
static inline bool outside(int x, int y) { return x < 0 || x >= LS_W || y < 0 || y >= LS_H; }

// Returns the raw landscape byte, with no solid or platform test as gp has; any point off the map
// reads as 1.
int gpc(int x, int y) { return outside(x, y) ? 1 : ls[y * LS_W + x]; }

void putp(int x, int y, int c) {
    if (outside(x, y)) return;
    ls[y * LS_W + x] = (uint8_t)c;
    touch_land(y, y);
}

int gpp(int x, int y, float vy) {
    if (gp(x - 1, y, vy) || gp(x + 1, y, vy)) return 1;
    // With vy at -1, gp never reports a platform cell, so only ground or a point off the map two
    // rows up gives 2. Side hits are tested first and win with 1.
    if (gp(x, y - 2, -1.0f)) return 2;
    return 0;
}

// Tests with vy 0, so a platform cell counts whenever its row within the cell is 0..5.
int gppjblk(int x, int y) {
    return gp(x - 1, y, 0) == 2 || gp(x + 1, y, 0) == 2 || gp(x, y - 2, 0) == 2;
}

int get_jump(int x, int y, float vy) {
    return gp(x - 1, y + 4, vy) || gp(x, y + 4, vy) || gp(x + 1, y + 4, vy);
}

// Values 200-207 become 0..3, 208-216 become 1..5, 248-251 and 252-255 become 1..2, and all others
// stay as they are. For example, 203 gives 3/2 = 1 and 210 gives 2/2+1 = 2.
int carved_value(int v) {
    if (v < 200) return v;
    if (v <= 207) return (v - 200) / 2;
    if (v <= 216) return (v - 208) / 2 + 1;
    if (v <= 247) return v;                    // solid but uncarvable
    if (v <= 251) return (v - 248) / 2 + 1;    // blood-stained
    return (v - 252) / 2 + 1;                  // scorched
}

int clrls(int s, int x, int y) {
    if (s < 0 || s >= NUM_SPRITES) return 0;
    const SpriteInfo &si = SWINF[s];
    int w = si.w, h = si.h;
    x -= w / 2;
    y -= h / 2;
    // A sprite lying wholly off the map carves nothing and returns 0.
    if (x + w < 0 || x > LS_W - 1 || y + h < 0 || y > LS_H - 1) return 0;
    // c0..c1 and r0..r1 clip the sprite's own columns and rows to the map. For example, x = -3
    // with w = 10 gives c0 = 3 and c1 = 10.
    int c0 = x < 0 ? -x : 0, r0 = y < 0 ? -y : 0;
    int c1 = x + w > LS_W ? LS_W - x : w, r1 = y + h > LS_H ? LS_H - y : h;
    int count = 0;
    // Reports only the clipped rows that the loop below can change.
    touch_land(y + r0, y + r1 - 1);
    for (int r = r0; r < r1; r++) {
        const uint8_t *m = swad + si.offset + r * w;
        uint8_t *p = ls + (y + r) * LS_W + x;
        for (int c = c0; c < c1; c++) {
            // Only bytes above 199 are carved, and the return value counts each one that changed.
            if (m[c] && p[c] > 199) {
                count++;
                p[c] = (uint8_t)carved_value(p[c]);
            }
        }
    }
    return count;
}

// Scans the 40 by 40 square around (x, y). Any cell off the map or valued 100..199 rejects the
// spot, so points within 20 of an edge never qualify. Otherwise sprite 234 is carved there and 1
// is returned.
int find_clearing(int x, int y) {
    for (int jy = y - 20; jy < y + 20; jy++)
        for (int ix = x - 20; ix < x + 20; ix++) {
            if (outside(ix, jy)) return 0;
            int v = ls[jy * LS_W + ix];
            if (v >= 100 && v <= 199) return 0;
        }
    clrls(234, x, y);
    return 1;
}

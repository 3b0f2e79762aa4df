#include "gfx/tints.h"

#include <cstdio>

#include "core/files.h"
#include "core/records.h"
#include "menus/prefs.h"

uint8_t shade_table[256];

namespace {

// Panels keep this share of each colour's brightness (in sixteenths).
enum : int { SHADE_KEEP = 6, SHADE_ONE = 16 };
// Entries the palette animation rewrites: a panel must not borrow them.
enum : int { ANIMATED_FIRST = 232, ANIMATED_LAST = 247 };

struct Rgb {
    int r, g, b;
};

void identity(uint8_t *t) {
    for (int i = 0; i < 256; i++) t[i] = (uint8_t)i;
}

bool read_palette(Rgb pal[256]) {
    FILE *fp = open_data("jpal.txt", "r");
    if (!fp) return false;
    bool ok = true;
    for (int i = 0; i < 256 && ok; i++)
        ok = std::fscanf(fp, "%i %i %i", &pal[i].r, &pal[i].g, &pal[i].b) == 3;
    std::fclose(fp);
    return ok;
}

int nearest(const Rgb pal[256], Rgb want) {
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 256; i++) {
        if (i >= ANIMATED_FIRST && i <= ANIMATED_LAST) continue;
        const long dr = pal[i].r - want.r, dg = pal[i].g - want.g, db = pal[i].b - want.b;
        const long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

// Player 1 keeps the purple Grolm; player 2's body ramp is drawn in brass.
enum : int { BODY_FIRST = 30, BODY_LAST = 33 };
const uint8_t p2_body[BODY_LAST - BODY_FIRST + 1] = {191, 193, 196, 198};

struct Remaps {
    uint8_t none[256], p2[256];
    Remaps() {
        identity(none);
        identity(p2);
        for (int i = BODY_FIRST; i <= BODY_LAST; i++) p2[i] = p2_body[i - BODY_FIRST];
    }
};
const Remaps remaps;

// Violet for player 1, brass for player 2; the classic look is the old fire
// cross and the pale map dot for both.
const uint8_t own_colours[2][PCOL::count] = {{99, 97, 98, 99}, {198, 195, 197, 198}};
const uint8_t classic_colours[PCOL::count] = {61, 58, 16, 51};

}  // namespace

bool build_shade_table() {
    identity(shade_table);
    static Rgb pal[256];
    if (!read_palette(pal)) return false;
    for (int i = 0; i < 256; i++) {
        const Rgb dark = {pal[i].r * SHADE_KEEP / SHADE_ONE, pal[i].g * SHADE_KEEP / SHADE_ONE,
                          pal[i].b * SHADE_KEEP / SHADE_ONE};
        shade_table[i] = (uint8_t)nearest(pal, dark);
    }
    return true;
}

void shade_box(int x1, int y1, int x2, int y2) {
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 > jsx) x2 = jsx;
    if (y2 > jsy) y2 = jsy;
    for (int y = y1; y < y2; y++) {
        uint8_t *row = vs + y * jsx;
        for (int x = x1; x < x2; x++) row[x] = shade_table[row[x]];
    }
}

int player_colour(int p, int role) {
    if (role < 0 || role >= PCOL::count) return 0;
    if (prefs[PREF::classic_look] || p < 0 || p > 1) return classic_colours[role];
    return own_colours[p][role];
}

const uint8_t *player_remap(int p) {
    return p == 1 && !prefs[PREF::classic_look] ? remaps.p2 : remaps.none;
}

// Screen modes, showing the virtual screen and the palette.
#include <cstdio>
#include <cstdlib>

#include "core/files.h"
#include "core/numbers.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "gfx/held.h"
#include "platform/platform.h"

static const struct { int w, h; } modes[8] = {
    {0, 0}, {640, 400}, {640, 480}, {320, 240}, {320, 200}, {360, 240}, {360, 400}, {400, 300},
};

void set_view_size() {
    psx = (9 - jj[JJ::view_w]) * jsx / 16;
    psy = (9 - jj[JJ::view_h]) * jsy / 8;
    if (jj[JJ::players] == 1) psx *= 2;
}

void graph(int mode) {
    if (mode == 0) mode = jj[JJ::screen_mode];
    if (mode >= 1 && mode <= 7) {
        jsx = modes[mode].w;
        jsy = modes[mode].h;
    }
    set_view_size();
    if (!plat::set_mode(jsx, jsy)) {
        // Fall back to the menu's mode, which every display we know offers.
        jsx = modes[1].w;
        jsy = modes[1].h;
        set_view_size();
        if (!plat::set_mode(jsx, jsy)) {
            char text[300];
            std::snprintf(text, sizeof text, "Grolms cannot open a %d x %d window:\n%s", jsx, jsy,
                          plat::error_text());
            plat::message(text);
            std::exit(1);
        }
    }
    load_jpal(0, 0, 0);
}

void fscr() {
    int players = jj[JJ::players];
    if (players == 2 && !solo_view)
        plat::show(vs, jsx, 2 * psx, psy, (jsx - 2 * psx) / 2, (jsy - psy) / 2);
    else if (players == 1 || players == 2)   // online, one view fills the width
        plat::show(vs, jsx, psx, psy, (jsx - psx) / 2, (jsy - psy) / 2);
}

// Any component past this is clamped to the same end whatever fade offset is added.
enum : int { PAL_VALUE_LIMIT = 1 << 20 };

static inline uint8_t clamp63(int v) { return (uint8_t)(v > 63 ? 63 : v < 0 ? 0 : v); }

bool read_palette_file(int rgb[256][3]) {
    FILE *fp = open_data("jpal.txt", "r");
    if (!fp) return false;
    NumberReader in(fp);
    for (int i = 0; i < 256; i++)
        for (int k = 0; k < 3; k++) {
            rgb[i][k] = 0;
            in.next(rgb[i][k], -PAL_VALUE_LIMIT, PAL_VALUE_LIMIT);
        }
    std::fclose(fp);
    return true;
}

void load_jpal(int dr, int dg, int db) {
    // Fades call this every frame: the numbers are kept from start-up.
    static int read[256][3];
    bool present = false;
    const int(*rgb)[3] = held_palette(&present);
    if (!rgb) {
        present = read_palette_file(read);
        rgb = read;
    }
    if (!present) return;   // keep the palette on screen rather than go black
    PalEntry pal[256];
    const int offs[3] = {dr, dg, db};
    for (int i = 0; i < 256; i++)
        pal[i] = {clamp63(rgb[i][0] + offs[0]), clamp63(rgb[i][1] + offs[1]), clamp63(rgb[i][2] + offs[2])};
    plat::set_palette(pal, 0, 255, false);
}

// A picture through every reader, at the edges of every destination, then
// as a sprite and as the thrown dirt the game's frames draw.
#include "fuzz.h"
#include "core/records.h"
#include "gfx/gfx.h"

FUZZ_FILE("d0.bmp") {
    const char *name = "d0.bmp";
    for (int dir : {1, -1}) {
        for (int target = 1; target <= 3; target++) {
            dobmp(name, -7, -3, dir, target);
            dobmp(name, psx - 2, psy - 2, dir, target);
        }
        dobmp_mcga(name, jsx - 5, -2, dir);
        drwls(name, 3, LS_H - 2, dir);
        drwls(name, LS_W - 1, 2, dir);
    }
    dobmpbg(name, -3, BG_H - 4);
    for (int orient = 0; orient < 4; orient++)
        for (int mode = 0; mode < 2; mode++) dobmpls(name, LS_W - 9, -5, orient, mode);
    int end = load_spic(name, SWAD_SIZE - 4096, 0);
    if (end > SWAD_SIZE) __builtin_trap();
    draw_sht(0, -1, psy - 3, 1);
    draw_sht2(0, psx - 3, -2, 2, 2);
    draw_sht3(0, jsx - 2, jsy - 2);
    draw_lsblood(0, 4, 4, 200, 100);
    fuzz::play(1);
}

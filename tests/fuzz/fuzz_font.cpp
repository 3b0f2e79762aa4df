// tex.txt: the font, then frames whose HUD draws with it.
#include "fuzz.h"
#include "gfx/gfx.h"

FUZZ_FILE("tex.txt") {
    loadtex();
    for (int view = 0; view <= 2; view++) wrt2(-3, 5, 40, 7, 9, view, "Aa0~}\"\x7f ^");
    wnum(600, 390, -2147483647 - 1, 7, 0, 0);
    fuzz::play(1);
}

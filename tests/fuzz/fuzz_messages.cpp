// t1.txt, the message file of the HUD's numbers: drawn by the game's frames
// and through every message and view.
#include "fuzz.h"
#include "gfx/gfx.h"

FUZZ_FILE("t1.txt") {
    for (int msg = 0; msg < 5; msg++)
        for (int view = 0; view <= 2; view++)
            wrt(-5, 390, 100, msg, 1, 7, 0, -2147483647 - 1, 2147483647, 12, view);
    fuzz::play(1);
}

// jpal.txt: every fade the game makes.
#include "fuzz.h"
#include "gfx/gfx.h"

FUZZ_FILE("jpal.txt") {
    for (int step : {0, -64, -17, 100}) load_jpal(step, step / 2, -step);
}

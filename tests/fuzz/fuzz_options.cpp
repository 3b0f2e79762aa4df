// options.txt: the settings, a match started with them, and the save.
#include "fuzz.h"
#include "menus/menus.h"

FUZZ_FILE("options.txt") {
    fuzz::use_small_levels();
    load_options();
    derive_settings();
    fuzz::restart(2);
    save_options();
}

// settings.txt: the named settings, read and written back.
#include "fuzz.h"
#include "menus/prefs.h"

FUZZ_FILE("settings.txt") {
    load_prefs();
    save_prefs();
}

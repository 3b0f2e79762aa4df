// settings.txt: the named settings, each of which must come out in range.
#include "fuzz.h"
#include "menus/prefs.h"

FUZZ_FILE("settings.txt") {
    load_prefs();
    for (int k = 0; k < PREF::count; k++)
        if (prefs[k] < pref_info(k).lo || prefs[k] > pref_info(k).hi) __builtin_trap();
}

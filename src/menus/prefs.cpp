/*
 * Keeps the named settings in prefs[], each with a name, default and range in INFO, and every
 * write goes through set_pref, which clamps to that range. load_prefs reads settings.txt line by
 * line and sets only the names it finds, so default_prefs must run first for missing names to hold
 * their defaults. save_prefs writes every entry back as "name value" lines in one atomic save.
 */
#include "menus/prefs.h"

#include <cstdio>
#include <cstring>

#include "core/files.h"
#include "input/gamepad.h"
#include "core/numbers.h"
#include "platform/platform.h"

// Indexed by PREF; as a global it starts all zero until default_prefs or load_prefs fills it.
int prefs[PREF::count];

// Read by index, so the rows must stay in PREF's enum order: row k describes prefs[k].
static const PrefInfo INFO[PREF::count] = {
    // name              default  lo     hi
    {"classic_look",     0,       0,     1},
    {"p1_driver",        DRIVER::human, DRIVER::human, DRIVER::bot_hard},
    {"p2_driver",        DRIVER::human, DRIVER::human, DRIVER::bot_hard},
    {"fullscreen",       0,       0,     1},
    {"smooth_scale",     0,       0,     1},
    {"window_w",         0,       0,     16384},
    {"window_h",         0,       0,     16384},
    {"net_input_delay",  2,       0,     4},
    {"net_port",         25400,   1,     65535},
    {"p1_pad_left",      (int)DEFAULT_PAD_LAYOUT[0], 0, (int)ALL_PAD_CONTROLS},
    {"p2_pad_left",      (int)DEFAULT_PAD_LAYOUT[0], 0, (int)ALL_PAD_CONTROLS},
    {"p1_pad_right",     (int)DEFAULT_PAD_LAYOUT[1], 0, (int)ALL_PAD_CONTROLS},
    {"p2_pad_right",     (int)DEFAULT_PAD_LAYOUT[1], 0, (int)ALL_PAD_CONTROLS},
    {"p1_pad_up",        (int)DEFAULT_PAD_LAYOUT[2], 0, (int)ALL_PAD_CONTROLS},
    {"p2_pad_up",        (int)DEFAULT_PAD_LAYOUT[2], 0, (int)ALL_PAD_CONTROLS},
    {"p1_pad_down",      (int)DEFAULT_PAD_LAYOUT[3], 0, (int)ALL_PAD_CONTROLS},
    {"p2_pad_down",      (int)DEFAULT_PAD_LAYOUT[3], 0, (int)ALL_PAD_CONTROLS},
    {"p1_pad_fire",      (int)DEFAULT_PAD_LAYOUT[4], 0, (int)ALL_PAD_CONTROLS},
    {"p2_pad_fire",      (int)DEFAULT_PAD_LAYOUT[4], 0, (int)ALL_PAD_CONTROLS},
    {"p1_pad_jump",      (int)DEFAULT_PAD_LAYOUT[5], 0, (int)ALL_PAD_CONTROLS},
    {"p2_pad_jump",      (int)DEFAULT_PAD_LAYOUT[5], 0, (int)ALL_PAD_CONTROLS},
    {"p1_pad_change",    (int)DEFAULT_PAD_LAYOUT[6], 0, (int)ALL_PAD_CONTROLS},
    {"p2_pad_change",    (int)DEFAULT_PAD_LAYOUT[6], 0, (int)ALL_PAD_CONTROLS},
};

// Lines longer than this are not settings; a file longer than MAX_LINES
// lines is not ours past that point.
enum : int { LINE_MAX_CHARS = 128, MAX_LINES = 256 };

// Indexes INFO directly, so k must be 0..PREF::count-1; unlike set_pref it does not check.
const PrefInfo &pref_info(int k) { return INFO[k]; }

void default_prefs() {
    for (int k = 0; k < PREF::count; k++) prefs[k] = INFO[k].dflt;
}

// An index outside the table is ignored, and values are clamped rather than wrapped: net_port
// 70000 becomes 65535 and 0 becomes 1.
void set_pref(int k, int v) {
    if (k < 0 || k >= PREF::count) return;
    prefs[k] = v < INFO[k].lo ? INFO[k].lo : v > INFO[k].hi ? INFO[k].hi : v;
}

// The size is kept only when both sides come back positive, so a failed query leaves the last
// saved size; fullscreen is always taken.
void remember_window() {
    int w = 0, h = 0;
    plat::window_size(w, h);
    if (w > 0 && h > 0) {
        set_pref(PREF::window_w, w);
        set_pref(PREF::window_h, h);
    }
    set_pref(PREF::fullscreen, plat::fullscreen() ? 1 : 0);
}

bool load_prefs() {
    FILE *fp = open_setting("settings.txt", "r");
    if (!fp) return false;
    char line[LINE_MAX_CHARS];
    // Stops after 256 lines. A line longer than 127 characters is split by fgets, and each piece
    // counts as a line of its own.
    for (int n = 0; n < MAX_LINES && std::fgets(line, sizeof line, fp); n++) {
        char name[LINE_MAX_CHARS];
        char value[LINE_MAX_CHARS];
        // Takes the first two whitespace-separated words; lines with fewer are skipped and any
        // further words are ignored. %127s leaves room for the terminator.
        if (std::sscanf(line, "%127s %127s", name, value) != 2) continue;
        int v;
        // A value that number_in_text does not accept drops the whole line.
        if (!number_in_text(value, v)) continue;
        // Unknown names match nothing. When a name appears twice, the later line wins.
        for (int k = 0; k < PREF::count; k++)
            if (!std::strcmp(name, INFO[k].name)) set_pref(k, v);
    }
    std::fclose(fp);
    return true;
}

bool save_prefs() {
    // Allows 64 bytes per line: a name, a space, up to 11 characters of number and a newline.
    static char text[PREF::count * (LINE_MAX_CHARS / 2)];
    size_t n = 0;
    for (int k = 0; k < PREF::count; k++)
        n += (size_t)std::snprintf(text + n, sizeof text - n, "%s %d\n", INFO[k].name, prefs[k]);
    return save_file_atomically("settings.txt", text, n);
}

// The game's settings beyond the 200 entries of options.txt (which keeps
// its format for old files): named values in settings.txt, one "name value"
// line each, every value kept to its range. Unknown names are ignored and
// missing ones keep their defaults, so old and new files both load.
#pragma once

namespace PREF {
enum : int {
    classic_look,          // 1: both players in the one classic colour
    p1_driver, p2_driver,  // who drives a player: one of DRIVER below
    fullscreen,            // 1: desktop fullscreen
    smooth_scale,          // 1: smooth scaling instead of whole pixels
    window_w, window_h,    // last window size; 0: pick from the desktop
    net_input_delay,       // frames of input delay online
    net_port,              // port to host on and join
    // Pad controls bound to each action, a bit per control (input/gamepad.h),
    // both players per action as in the key block.
    p1_pad_left, p2_pad_left, p1_pad_right, p2_pad_right, p1_pad_up, p2_pad_up,
    p1_pad_down, p2_pad_down, p1_pad_fire, p2_pad_fire, p1_pad_jump, p2_pad_jump,
    p1_pad_change, p2_pad_change,
    count
};
}

// Values of p1_driver / p2_driver.
namespace DRIVER {
enum : int { human = 0, bot_easy = 1, bot_normal = 2, bot_hard = 3 };
}

struct PrefInfo {
    const char *name;
    int dflt, lo, hi;
};

extern int prefs[PREF::count];
const PrefInfo &pref_info(int k);

void default_prefs();
// Reads settings.txt; false when there is no readable file.
bool load_prefs();
// Writes settings.txt safely; false when it could not be written.
bool save_prefs();
// Sets pref k, kept to its range.
void set_pref(int k, int v);
// Takes the window's size and fullscreen state into the prefs, to open the
// same way next time.
void remember_window();

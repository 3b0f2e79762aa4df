// What the two-player modes share among themselves.
#pragma once
#include "core/records.h"

enum : int { SND_TICK = 24, SND_GONG = 25 };

// Values of the `mode` setting.
enum : int { MODE_DEATHMATCH = 1, MODE_KOTH = 2, MODE_CTF = 3 };

enum : int {
    FRAMES_PER_SECOND = 50,
    LAST_TEN_SECONDS = 10 * FRAMES_PER_SECOND,
};

// A level without hill nodes still needs a hill or a flag: both go to the
// middle of the landscape, which favours neither start point.
enum : int { NO_NODE_X = LS_W / 2, NO_NODE_Y = LS_H / 2 };

// Clocks print their seconds padded to two digits ("9m 05s"): the padded
// message of a pair for the seconds below ten.
inline int clock_msg(int plain, int padded, int seconds) { return seconds < 10 ? padded : plain; }

// One frame off player k's hill or flag clock; the last ten seconds tick.
void hold_clock_tick(int k);

// Watching a replay in the game: the match plays again from its recording,
// with pause (Space), four-times speed (F) and Escape back.
#pragma once

#include "input/replay.h"

enum : int { FAST_FORWARD = 4 };   // frames simulated per shown frame at speed

// Plays `r` to its end or until Escape; the viewer's own settings come back
// afterwards.
void watch_replay(const Replay &r);
// Loads and plays a replay file; false after showing why it can't be played.
bool watch_replay_file(const char *path);

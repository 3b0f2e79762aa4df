// Which source drives each player this match. The frame loop asks both once
// per simulated frame, before the players' controls run.
#pragma once
#include "input/source.h"

// nullptr puts the player back on the keyboard. The source is not owned.
void set_input_source(int player, InputSource *source);
InputSource *input_source(int player);
// Fills frame_actions for simulation frame `frame` from both sources and
// adds them to the match's recording.
void gather_actions(int frame);
// Drives player p as a DRIVER value says: the keyboard or a computer player
// of that strength. Call it once the match has started: a bot draws its own
// random numbers, seeded from the match's seed.
void set_driver(int player, int driver);

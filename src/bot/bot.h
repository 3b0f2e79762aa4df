// The computer opponent: an input source that plays a player from the game
// state, at three strengths.
#pragma once
#include <cstdint>

#include "input/source.h"

// difficulty: 1 easy, 2 normal, 3 hard. The bot lives in a fixed pool (one
// per player); a second call for the same player replaces that player's bot.
// Its random numbers come from its own generator, seeded with `seed`.
InputSource *make_bot(int player, int difficulty, uint32_t seed);

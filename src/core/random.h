// The game's one random generator. Seeded once; with a fixed seed and fixed
// input a run repeats exactly.
#pragma once
#include <cstdint>

enum : int { JRAND_MAX = 0x7fffffff };

void jsrand(uint32_t seed);
// 0..JRAND_MAX, used as jrand() % n wherever the game rolls a die.
int jrand();
// The whole generator state, to hash, save and restore a match.
uint64_t jrand_state();
void jrand_set_state(uint64_t s);
uint64_t &jrand_state_word();

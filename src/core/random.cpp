#include "core/random.h"

// A 64-bit LCG (Knuth's MMIX constants); the top 31 bits are well mixed.
static uint64_t state = 1;

void jsrand(uint32_t seed) { state = (uint64_t)seed * 0x9E3779B97F4A7C15ull + 1; }

int jrand() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return (int)(state >> 33);
}

uint64_t jrand_state() { return state; }
void jrand_set_state(uint64_t s) { state = s; }
uint64_t &jrand_state_word() { return state; }

// One 64-bit number for the whole simulated game: equal for two runs that
// played the same match, different (almost surely) otherwise. The screen,
// the sound and the palette are not part of it.
#pragma once
#include <cstddef>
#include <cstdint>

uint64_t state_hash();
// FNV-1a over a byte range, continuing from h.
uint64_t hash_bytes(uint64_t h, const void *p, size_t n);
constexpr uint64_t HASH_START = 14695981039346656037ull;

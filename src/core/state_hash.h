// The whole simulated game as a list of memory blocks: hashed to prove two
// runs played the same match, and copied to save and restore a match (online
// rollback). The screen, the sound and the palette are not part of it.
#pragma once
#include <cstddef>
#include <cstdint>

struct StateBlock {
    void *data;
    size_t size;
};

// The blocks, in a fixed order; *count gets their number.
const StateBlock *state_blocks(int *count);
// Bytes save_state writes.
size_t state_size();
void save_state(uint8_t *out);
void restore_state(const uint8_t *in);

// Every block but the settings and the generator as a fresh start has them,
// so a match never inherits anything from the one before.
void clear_match_state();

uint64_t state_hash();
// A 64-bit hash of a byte range, continuing from h.
uint64_t hash_bytes(uint64_t h, const void *p, size_t n);
constexpr uint64_t HASH_START = 14695981039346656037ull;

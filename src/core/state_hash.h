// The whole simulated game as a list of memory blocks: hashed to prove two
// runs played the same match, and copied to save and restore a match (online
// rollback). The screen, the sound, the palette and each machine's own view
// (cameras and screen shake) are not part of it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/records.h"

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

// ---- rows written since a snapshot ------------------------------------------
// The landscape, the collision buffer and the force grids are megabytes, of
// which a frame changes a few rows. Whatever writes them stamps the rows it
// writes with the current epoch, so a snapshot copies only the rows that
// changed since it last matched the live game.
enum : int { FORCE_W = 640, FORCE_ROWS = EXP_SIZE / FORCE_W };
extern uint32_t state_epoch;
extern uint32_t land_rows[LS_H], coll_rows[LS_H], force_rows[FORCE_ROWS];

inline void touch_rows(uint32_t *rows, int n, int y0, int y1) {
    if (y0 < 0) y0 = 0;
    if (y1 > n - 1) y1 = n - 1;
    for (int y = y0; y <= y1; y++) rows[y] = state_epoch;
}
// Bands of rows whose ground or bodies changed: each write moves the band's
// count on, so a summary of the band's blocks knows when to look again.
enum : int { BAND_ROWS = 16, BANDS = LS_H / BAND_ROWS };
extern uint32_t band_writes[BANDS];
inline void touch_bands(int y0, int y1) {
    if (y0 < 0) y0 = 0;
    if (y1 > LS_H - 1) y1 = LS_H - 1;
    for (int b = y0 / BAND_ROWS; b <= y1 / BAND_ROWS; b++) band_writes[b]++;
}
inline void touch_land(int y0, int y1) {
    touch_rows(land_rows, LS_H, y0, y1);
    touch_bands(y0, y1);
}
inline void touch_coll(int y0, int y1) {
    touch_rows(coll_rows, LS_H, y0, y1);
    touch_bands(y0, y1);
}
// Rows of the force grids that may hold a push: set by every write, let go
// when the row is cleared. Whatever reads a row let go reads zeros.
extern uint8_t force_live[FORCE_ROWS];
inline void touch_force(int y0, int y1) {
    if (y0 < 0) y0 = 0;
    if (y1 > FORCE_ROWS - 1) y1 = FORCE_ROWS - 1;
    for (int y = y0; y <= y1; y++) {
        force_rows[y] = state_epoch;
        force_live[y] = 1;
    }
}
// Every row of every tracked block: after a level load or a whole restore.
void touch_all_rows();

// One saved copy of the state. save() and restore() copy the small blocks
// whole and of the big ones only the rows stamped since this copy and the
// live game last agreed.
class StateSnapshot {
public:
    StateSnapshot();
    void save();
    void restore();
    // A hash of the saved bytes (not the same number as state_hash()).
    uint64_t hash() const;

private:
    std::vector<uint8_t> bytes;
    uint32_t epoch = 0;   // 0: never saved, every row differs
};

/*
 * Lists every block of simulated state and saves, restores, clears and hashes them, either all at
 * once or through StateSnapshot, which copies only the landscape, collision and force rows stamped
 * after its own epoch. Writers stamp rows with state_epoch. A save records the epoch it reached
 * and moves state_epoch on, so later writes compare greater. Whole restores and clears stamp every
 * row, so each snapshot treats every tracked row as changed. Each path that rewrites the dot or
 * shot tables ends with recount_tables, so the loop ends and free marks fit the new contents.
 */
#include "core/state_hash.h"

#include <cstring>

#include "collision/collision.h"
#include "core/random.h"
#include "core/records.h"
#include "modes/modes.h"

// The view entries at the start of the integer and float blocks: each
// machine's own cameras and shake, which online peers show differently.
enum : int { VIEW_J = J::cam2_y + 1, VIEW_F = F::shake2_phase_y + 1 };
// VIEW_J and VIEW_F skip that many leading entries, which only leaves out the view if those
// entries start at index 0.
static_assert(J::cam1_x == 0 && F::shake1_amp == 0, "the view entries lead their blocks");

// Starts at 1, so any stamped row is greater than the 0 epoch of a snapshot that was never saved.
uint32_t state_epoch = 1;
uint8_t force_live[FORCE_ROWS];
uint32_t land_rows[LS_H], coll_rows[LS_H], force_rows[FORCE_ROWS];
uint32_t band_writes[BANDS];

namespace {
// Every piece of state the simulation carries from one frame to the next.
// Anything that does and is missing here breaks replays and rollback.
const StateBlock BLOCKS[] = {
    {ls, sizeof ls},
    {coll_buf, sizeof(int16_t) * LS_W * LS_H},
    {expx, sizeof expx},
    {expy, sizeof expy},
    {PLR, sizeof PLR},
    {SHT, sizeof SHT},
    {DTS, sizeof DTS},
    {j + VIEW_J, sizeof j - sizeof j[0] * VIEW_J},
    {jj, sizeof jj},
    {f + VIEW_F, sizeof f - sizeof f[0] * VIEW_F},
    {preload, sizeof preload},
    {pshot, sizeof pshot},
    {pcart, sizeof pcart},
    {&num_en, sizeof num_en},
    {&jrand_state_word(), sizeof(uint64_t)},
    {jblk, sizeof jblk},
    {&campaign_fx, sizeof campaign_fx},
};
// ROWS below has this many entries; the ones after the four given are nullptr, so those blocks are
// copied whole.
enum : int { BLOCK_COUNT = sizeof BLOCKS / sizeof BLOCKS[0] };

// The row stamps of each block, nullptr for blocks copied whole.
uint32_t *const ROWS[BLOCK_COUNT] = {land_rows, coll_rows, force_rows, force_rows};
}  // namespace

const StateBlock *state_blocks(int *count) {
    *count = BLOCK_COUNT;
    return BLOCKS;
}

// The same total sizes StateSnapshot's byte vector, so its layout matches save_state's.
size_t state_size() {
    size_t n = 0;
    for (const StateBlock &b : BLOCKS) n += b.size;
    return n;
}

// The blocks are packed back to back in BLOCKS order with no headers; out must hold state_size()
// bytes, and only the same build's BLOCKS can read them back.
void save_state(uint8_t *out) {
    for (const StateBlock &b : BLOCKS) {
        std::memcpy(out, b.data, b.size);
        out += b.size;
    }
}

void restore_state(const uint8_t *in) {
    for (const StateBlock &b : BLOCKS) {
        std::memcpy(b.data, in, b.size);
        in += b.size;
    }
    // Every row now differs from what any snapshot last saw, so all rows are stamped;
    // recount_tables then fits the loop ends to the restored tables.
    touch_all_rows();
    recount_tables();
}

// jj, num_en and the generator are kept; j and f are cleared whole, the view entries included.
void clear_match_state() {
    clear_coll_buf();
    std::memset(ls, 0, sizeof ls);
    std::memset(jblk, 0, sizeof jblk);
    std::memset(expx, 0, sizeof expx);
    std::memset(expy, 0, sizeof expy);
    std::memset(j, 0, sizeof j);
    std::memset(f, 0, sizeof f);
    std::memset(PLR, 0, sizeof PLR);
    for (Body &b : PLR) b.mask_sprite = -1;   // no body is in the collision buffer yet
    std::memset(DTS, 0, sizeof DTS);
    std::memset(SHT, 0, sizeof SHT);
    // The tables were just zeroed, so their ends and free marks are reset to match.
    recount_tables();
    std::memset(preload, 0, sizeof preload);
    std::memset(pshot, 0, sizeof pshot);
    std::memset(pcart, 0, sizeof pcart);
    std::memset(&campaign_fx, 0, sizeof campaign_fx);
    touch_all_rows();
}

void touch_all_rows() {
    touch_land(0, LS_H - 1);
    touch_coll(0, LS_H - 1);
    touch_force(0, FORCE_ROWS - 1);
}

StateSnapshot::StateSnapshot() : bytes(state_size()) {}

void StateSnapshot::save() {
    uint8_t *out = bytes.data();
    for (int k = 0; k < BLOCK_COUNT; k++) {
        const StateBlock &b = BLOCKS[k];
        const uint32_t *rows = ROWS[k];
        if (!rows) {
            std::memcpy(out, b.data, b.size);
        } else {
            // The force grids are split into FORCE_ROWS = 256000 / 640 = 400 rows; the landscape
            // and the collision buffer into 800. So a landscape row is 1280 bytes, a collision row
            // 2560 and a force row 640.
            const int n = rows == force_rows ? (int)FORCE_ROWS : (int)LS_H;
            const size_t row = b.size / n;
            for (int y = 0; y < n; y++)
                if (rows[y] > epoch) std::memcpy(out + y * row, (const uint8_t *)b.data + y * row, row);
        }
        out += b.size;
    }
    // With state_epoch at 5, rows stamped 5 were just copied, epoch becomes 5 and later writes
    // stamp 6, which the next save copies.
    epoch = state_epoch++;
}

// A row stamped after this snapshot's epoch is one the live game changed since; every other row
// already holds the saved bytes.
void StateSnapshot::restore() {
    const uint8_t *in = bytes.data();
    for (int k = 0; k < BLOCK_COUNT; k++) {
        const StateBlock &b = BLOCKS[k];
        uint32_t *rows = ROWS[k];
        if (!rows) {
            std::memcpy(b.data, in, b.size);
        } else {
            const int n = rows == force_rows ? (int)FORCE_ROWS : (int)LS_H;
            const size_t row = b.size / n;
            // Restored rows differ from every other snapshot's view of them.
            for (int y = 0; y < n; y++)
                if (rows[y] > epoch) {
                    std::memcpy((uint8_t *)b.data + y * row, in + y * row, row);
                    // For a force row, setting force_live makes readers see the restored push
                    // instead of zeros; landscape and collision rows move their band counts on
                    // instead.
                    rows[y] = state_epoch;
                    if (rows == force_rows)
                        force_live[y] = 1;
                    else
                        touch_bands(y, y);
                }
        }
        in += b.size;
    }
    recount_tables();
}

// This differs from state_hash(), which restarts its 8-byte grouping at each block boundary, while
// this hashes the saved bytes as one run.
uint64_t StateSnapshot::hash() const { return hash_bytes(HASH_START, bytes.data(), bytes.size()); }

// FNV-1a's prime, applied to whole words: for n = 13 there is one 8-byte step, then 5 single
// bytes.
uint64_t hash_bytes(uint64_t h, const void *p, size_t n) {
    const uint8_t *b = static_cast<const uint8_t *>(p);
    // Eight bytes a step: the blocks are megabytes and tests hash often.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        // memcpy reads a word at any alignment, in the host's byte order.
        std::memcpy(&w, b + i, 8);
        h = (h ^ w) * 1099511628211ull;
        // The multiply only carries low bits upward; the shift folds the high bits back down.
        h ^= h >> 29;
    }
    for (; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

uint64_t state_hash() {
    uint64_t h = HASH_START;
    for (const StateBlock &b : BLOCKS) h = hash_bytes(h, b.data, b.size);
    return h;
}

#include "core/state_hash.h"

#include "collision/collision.h"
#include "core/random.h"
#include "core/records.h"

uint64_t hash_bytes(uint64_t h, const void *p, size_t n) {
    const uint8_t *b = static_cast<const uint8_t *>(p);
    // Eight bytes a step: the blocks are large and this runs in tests often.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w = 0;
        for (int k = 0; k < 8; k++) w |= (uint64_t)b[i + k] << (8 * k);
        h = (h ^ w) * 1099511628211ull;
        h ^= h >> 29;
    }
    for (; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

uint64_t state_hash() {
    uint64_t h = HASH_START;
    h = hash_bytes(h, ls, sizeof ls);
    h = hash_bytes(h, coll_buf, sizeof(int16_t) * LS_W * LS_H);
    h = hash_bytes(h, expx, sizeof expx);
    h = hash_bytes(h, expy, sizeof expy);
    h = hash_bytes(h, PLR, sizeof PLR);
    h = hash_bytes(h, SHT, sizeof SHT);
    h = hash_bytes(h, DTS, sizeof DTS);
    h = hash_bytes(h, j, sizeof j);
    h = hash_bytes(h, jj, sizeof jj);
    h = hash_bytes(h, f, sizeof f);
    h = hash_bytes(h, preload, sizeof preload);
    h = hash_bytes(h, pshot, sizeof pshot);
    h = hash_bytes(h, pcart, sizeof pcart);
    h = hash_bytes(h, &num_en, sizeof num_en);
    uint64_t r = jrand_state();
    return hash_bytes(h, &r, sizeof r);
}

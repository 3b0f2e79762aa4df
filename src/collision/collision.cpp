// The collision buffer. Bodies stamp their sprite shapes into it only when
// their placement changes, so the per-pixel loops here stay a bounds-free
// byte test and a 16-bit write.
#include "collision/collision.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/records.h"
#include "core/state_hash.h"
#include "gfx/gfx.h"

int16_t coll_buf[LS_W * LS_H];

namespace {

enum : int {
    HARD_GROUND = 99,          // gp2: landscape bytes above this are solid
    REPULSION_GROUND = 100,    // pnt_repulsion: its own, one higher, threshold
    REPULSION_BIAS = 17,       // weight-map pixel value that weighs nothing
    PLATFORM_ROWS = 5,         // rows 0..5 of an 8-pixel block carry a body
    FOOT_PROBE = 4,            // rows below the body centre tested for footing
    HEAD_PROBE = 2,            // rows above the centre tested for the head
    RING_STEP = 4,             // radius step between the probe rings
    MIN_RING = 2,              // rings of this radius or less are not walked
};
constexpr float RISING = -0.0005f;   // a body at least this fast upward is rising

inline bool off_map(int x, int y) { return x < 0 || y < 0 || x > LS_W - 1 || y > LS_H - 1; }

// A sprite rectangle placed on the map and clipped to it.
struct Placed {
    const uint8_t *src;
    int stride;          // unclipped sprite width
    int x, y;
    int c0, c1, r0, r1;  // sprite columns and rows that fall on the map
};

// False when the sprite is unknown, does not fit the store, or lies wholly
// off the map.
bool place(int s, int x, int y, Placed &p) {
    if (s < 0 || s >= NUM_SPRITES) return false;
    const SpriteInfo &si = SWINF[s];
    int w = si.w, h = si.h;
    if (w <= 0 || h <= 0 || si.offset < 0 || (long long)si.offset + (long long)w * h > SWAD_SIZE)
        return false;
    if (x + w < 0 || x > LS_W - 1 || y + h < 0 || y > LS_H - 1) return false;
    p.src = swad + si.offset;
    p.stride = w;
    p.x = x;
    p.y = y;
    p.c0 = x < 0 ? -x : 0;
    p.r0 = y < 0 ? -y : 0;
    p.c1 = x + w > LS_W ? LS_W - x : w;
    p.r1 = y + h > LS_H ? LS_H - y : h;
    return true;
}

// Calls op(pixel value, cell index) for every non-zero pixel that falls on
// the map; mirrored, destination column c reads source column stride-1-c.
template <class Op>
inline void walk(const Placed &p, bool mirror, Op op) {
    for (int r = p.r0; r < p.r1; r++) {
        const uint8_t *row = p.src + r * p.stride;
        int cell = (p.y + r) * LS_W + p.x;
        if (mirror) {
            const uint8_t *last = row + p.stride - 1;
            for (int c = p.c0; c < p.c1; c++)
                if (uint8_t v = *(last - c)) op(v, cell + c);
        } else {
            for (int c = p.c0; c < p.c1; c++)
                if (uint8_t v = row[c]) op(v, cell + c);
        }
    }
}

inline bool valid_mode(int mode) { return mode == MASK_AS_STORED || mode == MASK_MIRRORED; }

// Walks rings of radius n, n - 4, ... from the outside in, each starting
// straight below the centre, then the centre itself; the first probe that
// `wanted` accepts is the answer.
template <class Want>
inline int circ(int x, int y, int n, Want wanted) {
    for (; n > MIN_RING; n -= RING_STEP) {
        int k = n / 2 + 2;
        for (int i = 0; i < k; i++) {
            int a = (i * 256) / k;
            int id = get_coll(x + (int)(n * jsin[a]), y + (int)(n * jcos[a]));
            if (wanted(id)) return id;
        }
    }
    int id = get_coll(x, y);
    return wanted(id) ? id : NO_BODY;
}

// Whether any of the n cells from `cell` on holds hard ground or a body
// other than self. Up to sixteen cells are tested at once where SSE2 is there.
inline bool row_blocked(int cell, int n, int self) {
#if defined(__SSE2__)
    if (n <= 16 && cell + 16 <= LS_W * LS_H) {
        const __m128i ground = _mm_loadu_si128((const __m128i *)(ls + cell));
        const __m128i over = _mm_subs_epu8(ground, _mm_set1_epi8((char)REPULSION_GROUND));
        const int hard = _mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())) ^ 0xFFFF;
        const __m128i none = _mm_set1_epi16(NO_BODY), me = _mm_set1_epi16((short)self);
        const __m128i lo = _mm_loadu_si128((const __m128i *)(coll_buf + cell));
        const __m128i hi = _mm_loadu_si128((const __m128i *)(coll_buf + cell + 8));
        const __m128i free_lo = _mm_or_si128(_mm_cmpeq_epi16(lo, none), _mm_cmpeq_epi16(lo, me));
        const __m128i free_hi = _mm_or_si128(_mm_cmpeq_epi16(hi, none), _mm_cmpeq_epi16(hi, me));
        const int body = _mm_movemask_epi8(_mm_packs_epi16(free_lo, free_hi)) ^ 0xFFFF;
        return ((hard | body) & ((1 << n) - 1)) != 0;
    }
#endif
    for (int c = cell; c < cell + n; c++) {
        const int id = coll_buf[c];
        if (ls[c] > REPULSION_GROUND || (id != NO_BODY && id != self)) return true;
    }
    return false;
}

// Whether an 8 x 8 block holds anything a weight map or a ground probe
// feels (ground over HARD_GROUND, one below the weight maps' own threshold,
// or any body), counted again when its band was written. A shot in open air
// then needs no walk of its weight maps and no probe at all.
enum : int { BLOCK_PX = 8, BLOCKS_W = LS_W / BLOCK_PX, BLOCKS_H = LS_H / BLOCK_PX };
static_assert(LS_W % BLOCK_PX == 0 && BAND_ROWS % BLOCK_PX == 0, "whole blocks in every band");
static_assert((int)GRID_W == (int)BLOCKS_W && (int)GRID_H == (int)BLOCKS_H, "the platform cells are the blocks");
uint32_t block_counted[BLOCKS_H * BLOCKS_W];   // the band's writes + 1 when last counted
bool block_busy[BLOCKS_H * BLOCKS_W];

bool block_holds_anything(int bx, int by) {
    for (int r = 0; r < BLOCK_PX; r++) {
        const int cell = (by * BLOCK_PX + r) * LS_W + bx * BLOCK_PX;
#if defined(__SSE2__)
        const __m128i ground = _mm_loadl_epi64((const __m128i *)(ls + cell));
        const __m128i over = _mm_subs_epu8(ground, _mm_set1_epi8((char)HARD_GROUND));
        const __m128i bodies = _mm_loadu_si128((const __m128i *)(coll_buf + cell));
        const __m128i free = _mm_cmpeq_epi16(bodies, _mm_set1_epi16(NO_BODY));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())) != 0xFFFF ||
            _mm_movemask_epi8(free) != 0xFFFF)
            return true;
#else
        for (int c = cell; c < cell + BLOCK_PX; c++)
            if (ls[c] > HARD_GROUND || coll_buf[c] != NO_BODY) return true;
#endif
    }
    return false;
}

}  // namespace

bool clear_flight(int x0, int y0, int x1, int y1) {
    if (x0 < 0 || y0 < 0 || x1 > LS_W - 1 || y1 > LS_H - 1 || x0 > x1 || y0 > y1) return false;
    for (int by = y0 / BLOCK_PX; by <= y1 / BLOCK_PX; by++) {
        const uint32_t now = band_writes[by * BLOCK_PX / BAND_ROWS] + 1;
        for (int bx = x0 / BLOCK_PX; bx <= x1 / BLOCK_PX; bx++) {
            const int k = by * BLOCKS_W + bx;
            if (jblk[k]) return false;   // the platform cells are the blocks
            if (block_counted[k] != now) {
                block_busy[k] = block_holds_anything(bx, by);
                block_counted[k] = now;
            }
            if (block_busy[k]) return false;
        }
    }
    return true;
}

void init_coll_buf() { clear_coll_buf(); }

// The buffer is a static block: nothing to give back.
void delete_coll_buf() {}

void clear_coll_buf() {
    for (int i = 0; i < LS_W * LS_H; i++) coll_buf[i] = NO_BODY;
    touch_coll(0, LS_H - 1);
}

void draw_to_coll_buf(int s, int x, int y, int mode, int id) {
    Placed p;
    if (!valid_mode(mode) || !place(s, x, y, p)) return;
    const int16_t mark = (int16_t)id;
    touch_coll(p.y + p.r0, p.y + p.r1 - 1);
    walk(p, mode == MASK_MIRRORED, [mark](uint8_t, int cell) {
        if (coll_buf[cell] == NO_BODY) coll_buf[cell] = mark;
    });
}

void draw_to_coll_buf_clear(int s, int x, int y, int mode, int id) {
    Placed p;
    if (!valid_mode(mode) || !place(s, x, y, p)) return;
    const int16_t mark = (int16_t)id;
    touch_coll(p.y + p.r0, p.y + p.r1 - 1);
    walk(p, mode == MASK_MIRRORED, [mark](uint8_t, int cell) {
        if (coll_buf[cell] == mark) coll_buf[cell] = NO_BODY;
    });
}

void update_coll_mask(int x, int y, int s, int mode, int32_t *mask_x, int32_t *mask_y,
                      int32_t *mask_sprite, int32_t *mask_mode, int id) {
    if (x == *mask_x && y == *mask_y && s == *mask_sprite && mode == *mask_mode) return;
    if (*mask_mode > MASK_MIRRORED) *mask_mode -= MASK_STALE;
    if (*mask_sprite != NO_MASK) draw_to_coll_buf_clear(*mask_sprite, *mask_x, *mask_y, *mask_mode, id);
    if (s != NO_MASK) draw_to_coll_buf(s, x, y, mode, id);
    *mask_x = x;
    *mask_y = y;
    *mask_sprite = s;
    *mask_mode = mode;
}

void update_coll_masks() {
    int n = num_en < NUM_EN ? num_en : NUM_EN;
    for (int i = 0; i < n; i++) {
        Body &b = PLR[i];
        if (b.active && b.mask_mode <= MASK_MIRRORED) b.mask_mode += MASK_STALE;
    }
}

int get_coll(int x, int y) {
    if (off_map(x, y)) return NO_BODY;
    return coll_buf[y * LS_W + x];
}

int get_coll_circ(int x, int y, int n) {
    return circ(x, y, n, [](int id) { return id != NO_BODY; });
}

int get_coll_circ2(int x, int y, int n) {
    return circ(x, y, n, [](int id) { return id != NO_BODY && id <= 1; });
}

int gp2(int x, int y, float vy, int self) {
    if (off_map(x, y)) return GP::solid;
    int cell = y * LS_W + x;
    if (ls[cell] > HARD_GROUND) return GP::solid;
    if (vy > RISING && y % 8 <= PLATFORM_ROWS && jblk[(y / 8) * GRID_W + x / 8]) return GP::platform;
    int id = coll_buf[cell];
    if (id != NO_BODY && id != self) return GP::body;
    return GP::empty;
}

int gpp2(int x, int y, float vy, int self) {
    if (gp2(x - 1, y, vy, self)) return 1;
    if (gp2(x + 1, y, vy, self)) return 1;
    if (gp2(x, y - HEAD_PROBE, vy, self)) return 2;
    return 0;
}

int get_jump2(int x, int y, float vy, int self) {
    for (int i = x - 1; i <= x + 1; i++)
        if (gp2(i, y + FOOT_PROBE, vy, self)) return 1;
    return 0;
}

int pnt_repulsion(int s, int x, int y, int *count, int self) {
    *count = 0;
    Placed p;
    if (!place(s, x, y, p)) return 0;
    int sum = 0, n = 0;
    walk(p, false, [&](uint8_t v, int cell) {
        int id = coll_buf[cell];
        if (ls[cell] > REPULSION_GROUND || (id != NO_BODY && id != self)) {
            n++;
            sum += v - REPULSION_BIAS;
        }
    });
    *count = n;
    return sum;
}

void pnt_repulsion_pair(int sx, int sy, int x, int y, int self, Repulsion &out) {
    Placed px, py;
    bool on_x = place(sx, x, y, px), on_y = place(sy, x, y, py);
    if (!on_x || !on_y || SWINF[sx].w != SWINF[sy].w || SWINF[sx].h != SWINF[sy].h) {
        out.x = pnt_repulsion(sx, x, y, &out.nx, self);
        out.y = pnt_repulsion(sy, x, y, &out.ny, self);
        return;
    }
    // Both maps have the same shape: one pass over the ground and bodies
    // under it serves both. Most rows are open air, so a row is first tested
    // whole before any weight is read. (Shots wholly in open air do not come
    // here: they test the block summary first.)
    int sum_x = 0, n_x = 0, sum_y = 0, n_y = 0;
    for (int r = px.r0; r < px.r1; r++) {
        // Pointers start at the first column on the map: a row of a sprite
        // hanging off the left edge must not point before the blocks.
        const int first = (y + r) * LS_W + x + px.c0, n = px.c1 - px.c0;
        const uint8_t *ground = ls + first;
        const int16_t *bodies = coll_buf + first;
        if (!row_blocked(first, n, self)) continue;
        const uint8_t *wx = px.src + r * px.stride + px.c0, *wy = py.src + r * py.stride + px.c0;
        for (int c = 0; c < n; c++) {
            const int id = bodies[c];
            if (!(ground[c] > REPULSION_GROUND || (id != NO_BODY && id != self))) continue;
            if (wx[c]) {
                n_x++;
                sum_x += wx[c] - REPULSION_BIAS;
            }
            if (wy[c]) {
                n_y++;
                sum_y += wy[c] - REPULSION_BIAS;
            }
        }
    }
    out = {sum_x, n_x, sum_y, n_y};
}

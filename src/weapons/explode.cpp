// The explosion force field: a half-resolution grid of signed pushes that
// explosions stamp templates into and that pushes everything lying on it once,
// in the next frame, before it is cleared. Plus the radial blast push.
#include "weapons/explode.h"

#include <cstring>

#include "core/records.h"
#include "core/state_hash.h"
#include "core/random.h"
#include "particles/dots.h"
#include "weapons/shots.h"
#include "weapons/vectors.h"

namespace {
enum : int {
    FIELD_W = FORCE_W, FIELD_H = FORCE_ROWS,   // one cell per 2 x 2 landscape pixels
    ZERO_PUSH = 17,                 // template pixel value that pushes nothing
    WRAP_LIMIT = 40,                // stronger (wrapped) reads become jitter
    JITTER_SPAN = 32, JITTER_LOW = 16,
};
constexpr float PUSH_DIV = 80.0f;

constexpr float DOT_K = 6.0f;
constexpr float BODY_K = 15.0f;     // divided by the body's mass
constexpr float FLAG_K = 0.2f;
constexpr float BLAST_MASS_DIV = 5.0f;

// How strongly the field moves each shot type; 0 for types it leaves alone.
constexpr float SHOT_K[SHOT::count] = {
    6.0f,   // bullet
    6.0f,   // droplet
    0.5f,   // grenade
    6.0f,   // mine
    6.0f,   // rocket
    6.0f,   // splat_ball
    6.0f,   // digger
    0.0f,   // crate_spawner: a fixed point, never pushed
    6.0f,   // dart
    0.5f,   // firework
    6.0f,   // jet_wreck
    6.0f,   // swarm
    0.5f,   // swarm_bomb
    6.0f,   // crate
    6.0f,   // beam
    3.0f,   // beam_orb
    1.0f,   // bomblet
    1.0f,   // cluster_grenade
};

void stamp(int8_t *grid, int s, int X, int Y) {
    if (s < 0 || s >= NUM_SPRITES) return;
    const SpriteInfo &si = SWINF[s];
    int w = si.w, h = si.h;
    int left = X / 2 - w / 2, top = Y / 2 - h / 2;
    if (left + w < 0 || left > FIELD_W - 1 || top + h < 0 || top > FIELD_H - 1) return;
    int c0 = left < 0 ? -left : 0, c1 = left + w > FIELD_W ? FIELD_W - left : w;
    int r0 = top < 0 ? -top : 0, r1 = top + h > FIELD_H ? FIELD_H - top : h;
    touch_force(top + r0, top + r1 - 1);
    for (int r = r0; r < r1; r++) {
        const uint8_t *src = swad + si.offset + r * w;
        int8_t *dst = grid + (top + r) * FIELD_W + left;
        // Adds wrap as signed bytes: three strong blasts may flip a cell's sign.
        for (int c = c0; c < c1; c++) dst[c] = (int8_t)(uint8_t)(dst[c] + src[c] - ZERO_PUSH);
    }
}

// Clears the rows written since the last clear: a row stamped before it was
// cleared then and stayed zero. Most frames that is no row at all.
uint32_t cleared_at = 0;
void clear_force_grids() {
    for (int y = 0; y < FORCE_ROWS; y++)
        if (force_rows[y] >= cleared_at) {
            std::memset(expx + y * FORCE_W, 0, FORCE_W);
            std::memset(expy + y * FORCE_W, 0, FORCE_W);
            force_rows[y] = state_epoch;
            force_live[y] = 0;
        }
    cleared_at = state_epoch;
}

inline int read_push(int8_t v) {
    int p = -v;
    if (p < -WRAP_LIMIT) p = jrand() % JITTER_SPAN - JITTER_LOW;
    return p;
}
}  // namespace

void make_expl(int s, int X, int Y) {
    if (jrand() & 1) X += 1;   // half-cell jitter
    stamp(expx, s, X, Y);
    stamp(expy, s + 1, X, Y);
}

void feel_explosion(int X, int Y, float *vx, float *vy, float k) {
    int cx = X / 2, cy = Y / 2;
    if (cx < 0 || cx > FIELD_W - 1 || cy < 0 || cy > FIELD_H - 1) return;
    // Most frames no row holds a push: zeros are added without a read.
    int fx = 0, fy = 0;
    if (force_live[cy]) {
        int i = cy * FIELD_W + cx;
        fx = read_push(expx[i]);
        fy = read_push(expy[i]);
    }
    *vx += (float)fx / PUSH_DIV * k;
    *vy += (float)fy / PUSH_DIV * k;
}

void do_exp_force() {
    for (int i = 0; i < dts_end; i++) {
        Dot &d = DTS[i];
        if (!d.active || d.type >= DOT::count || !DOT_FEELS_FORCE[d.type]) continue;
        feel_explosion((int)d.x, (int)d.y, &d.vx, &d.vy, DOT_K);
    }
    for (int i = 0; i < sht_end; i++) {
        Shot &s = SHT[i];
        if (!s.active || s.type >= SHOT::count || SHOT_K[s.type] == 0.0f) continue;
        feel_explosion((int)s.x, (int)s.y, &s.vx, &s.vy, SHOT_K[s.type]);
    }
    for (int c = 0; c < num_en && c < NUM_EN; c++) {
        Body &b = PLR[c];
        if (!b.active) continue;
        feel_explosion((int)b.x, (int)b.y, &b.vx, &b.vy, BODY_K / b.mass);
    }
    // The flag is pushed in every mode; outside capture the flag nobody sees it.
    feel_explosion((int)f[F::flag_x], (int)f[F::flag_y], &f[F::flag_vx], &f[F::flag_vy], FLAG_K);
    clear_force_grids();
}

void feel_exp_force(int c, float sx, float sy, float d, float P, float F) {
    if (c < 0 || c >= NUM_EN) return;
    Body &b = PLR[c];
    float ux, uy;
    get_vect(b.x, b.y, sx, sy, &ux, &uy);
    b.vx -= (P - d / F) * ux / (b.mass * BLAST_MASS_DIV);
    b.vy -= (P - d / F) * uy / (b.mass * BLAST_MASS_DIV);
}

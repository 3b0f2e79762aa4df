// The drone gun: a gun head hung on two springy struts that aims at the
// nearer player in sight and fires.
#include "enemies/drone_gun.h"

#include <cstring>

#include "core/records.h"
#include "core/random.h"
#include "enemies/behaviour.h"
#include "gfx/gfx.h"
#include "players/rope.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"
#include "weapons/vectors.h"

namespace {

enum : int {
    SND_MACHINE_GUN = 5,
    SHOT_LIFE = 2000,
    BULLET_MACHINE_GUN = 2,    // bullet kind of drone-gun rounds
    FOE_OF_GUN = 1,

    SPIRAL_START = 64,
    SPIRAL_STEPS = 20000,
    STRUT_MIN_APART = 40,      // second anchor: 40 < angle from the first <= 74
    STRUT_MAX_APART = 74,
    AIM_PERIOD = 20,           // frames between target choices
    GUN_REACH2 = 39999,        // squared: players closer than 200 pixels
    OUT_OF_REACH2 = 40000,
    GUN_SIGHT = 12,            // line of sight at most this is clear enough
    FIRE_PERIOD = 4,
    FIRE_CONE = 15,            // fires when pointing at most this far off
};
constexpr float SPIRAL_GROWTH = 0.00391f;
constexpr float FIXED_ONE = 65536.0f;
constexpr float SPIN_PUSH = 10.0f, SPIN_KEEP = 0.94f;
constexpr float RECOIL = 0.003f, STRUT_STIFFNESS = 1000.0f, STRUT_DAMPING = 0.98f;

// Squared distance from player p to the gun when the gun may shoot at him,
// else OUT_OF_REACH2.
int reach2(const Body &gun, int p) {
    const Body &pl = PLR[p];
    int d = dist2((int)pl.x, (int)pl.y, (int)gun.x, (int)gun.y);
    if (d > GUN_REACH2 || !pl.active || check_sight(pl.x, pl.y, gun.x, gun.y) > GUN_SIGHT)
        return OUT_OF_REACH2;
    return d;
}

}  // namespace

Support get_support(const Body &b, int k) {
    const int32_t *w = b.scratch + SCRATCH::supports + k * SCRATCH::support_words;
    return {w[0], w[1], w[2], w[3]};
}

void set_support(Body &b, int k, const Support &s) {
    int32_t *w = b.scratch + SCRATCH::supports + k * SCRATCH::support_words;
    w[0] = s.used;
    w[1] = s.x;
    w[2] = s.y;
    w[3] = s.rest;
}

float get_spin(const Body &b) {
    float s;
    std::memcpy(&s, &b.scratch[SCRATCH::spin], sizeof s);
    return s;
}

void set_spin(Body &b, float spin) { std::memcpy(&b.scratch[SCRATCH::spin], &spin, sizeof spin); }

int ang_diff(int a, int b, int *dir) {
    uint8_t d1 = (uint8_t)(b - a), d2 = (uint8_t)(a - b);
    if (d1 < d2) {
        *dir = -1;
        return d1;
    }
    if (d2 < d1) {
        *dir = 1;
        return d2;
    }
    *dir = 0;   // equal, or exactly opposite
    return 0;
}

// Both struts follow one widening spiral out from the gun; the second must
// point well away from the first.
void set_up_drone_gun_supports(int i) {
    Body &b = PLR[i];
    int first_angle = 0;
    for (int k = 0; k < 2; k++) {
        int a = SPIRAL_START;
        float r = 0;
        for (int step = 0; step < SPIRAL_STEPS; step++) {
            a = (a + 1) & 255;
            r += SPIRAL_GROWTH;
            int px = (int)(b.x + jcos[a] * r), py = (int)(b.y + jsin[a] * r);
            if (gp(px, py, -1.0f) == 0) continue;
            if (k == 1) {
                int dir, d = ang_diff(a, first_angle, &dir);
                if (d <= STRUT_MIN_APART || d > STRUT_MAX_APART) continue;
            }
            set_support(b, k, {1, px, py, (int32_t)(dist((float)px, (float)py, b.x, b.y) * FIXED_ONE)});
            if (k == 0) first_angle = a;
            break;
        }
    }
}

void drone_gun_stuff1(int i) {
    Body &b = PLR[i];
    b.clock++;
    if (b.clock % AIM_PERIOD == 0) {
        b.target = ENEMY::no_target;
        int d0 = reach2(b, 0), d1 = reach2(b, 1);
        if (d0 <= GUN_REACH2 && d0 < d1) b.target = 0;
        if (d1 <= GUN_REACH2 && d1 < d0) b.target = 1;
    }
    bool aiming = targets_player(b.target);
    int diff = 0;
    if (aiming) {
        const Body &t = PLR[b.target];
        float ux, uy;
        get_r_vect(t.x - b.x, t.y - b.y, &ux, &uy);
        int want = get_A(ux, uy);
        int dir;
        diff = ang_diff(want, (int)b.aim & 255, &dir);
        float spin = (get_spin(b) + dir / SPIN_PUSH) * SPIN_KEEP;
        set_spin(b, spin);
        b.aim += spin;
    }
    if (b.clock % FIRE_PERIOD == 0 && aiming && diff <= FIRE_CONE) {
        play_jsnd(SND_MACHINE_GUN, (int)b.x, (int)b.y);
        float e = (float)(jrand() % 100 - 50) / 1000;
        float s = (float)(jrand() % 10 + 300) / 100;
        int a = (int)(b.aim + e) & 255;
        new_sht(FOE_OF_GUN, SHOT::bullet, SHOT_LIFE, b.x, b.y, b.facing * jcos[a] * s, jsin[a] * s, 0,
                BULLET_MACHINE_GUN, i);
        b.vx -= b.facing * jcos[a] * s * RECOIL;
        b.vy -= jsin[a] * s * RECOIL;
    }
    grenade_physics(&b.x, &b.y, &b.vx, &b.vy, i);
    grenade_physics(&b.x, &b.y, &b.vx, &b.vy, i);
    // Each strut pulls the gun back toward its rest length, and damps it.
    for (int k = 0; k < 2; k++) {
        Support s = get_support(b, k);
        if (!s.used) continue;
        float d = dist((float)s.x, (float)s.y, b.x, b.y) - s.rest / FIXED_ONE;
        float ux, uy;
        get_vect((float)s.x, (float)s.y, b.x, b.y, &ux, &uy);
        b.vx -= ux * d / STRUT_STIFFNESS;
        b.vy -= uy * d / STRUT_STIFFNESS;
        b.vx *= STRUT_DAMPING;
        b.vy *= STRUT_DAMPING;
    }
}

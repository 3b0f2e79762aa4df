// Hurting bodies, with the statistics the results screen shows, and the
// shaking of views near something violent.
#include "weapons/damage.h"

#include "core/records.h"
#include "players/hit_flash.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "particles/dots.h"

namespace {
enum : int {
    FIRST_ENEMY = 2,
    NO_ATTACKER = -1,
    CAUSES = 50,
    PAIN_SAMPLE_FIRST = 0, PAIN_SAMPLES = 4,   // samples 0..3
    PAIN_QUIET = 10,                           // frames between yelps
    PLAYER_BLOOD_MULT = 4,
    SHAKE_MARGIN = 40,                         // pixels around a view that still shake it
};
constexpr float SHAKE_GAIN = 2.0f;

bool near_view(int x, int y, int cam_x, int cam_y) {
    int dx = x - cam_x, dy = y - cam_y;
    return -SHAKE_MARGIN < dx && dx < psx + SHAKE_MARGIN && -SHAKE_MARGIN < dy &&
           dy < psy + SHAKE_MARGIN;
}
}  // namespace

void take_damage(int p, int damage, int blood, int blood_speed, float push_x, float push_y,
                 float blood_vx, float blood_vy, int attacker, int cause) {
    if (p < 0 || p >= NUM_EN) return;
    // Enemies never hurt one another, whatever the weapon.
    if (p >= FIRST_ENEMY && attacker >= FIRST_ENEMY) return;
    Body &b = PLR[p];
    b.vx += push_x / b.mass;
    b.vy += push_y / b.mass;
    b.health -= damage;   // not floored: the owner notices the death
    b.last_hit_by = attacker;

    if (attacker == 0 || attacker == 1)
        b.dmg_by_player[attacker] += damage;
    else if (attacker >= FIRST_ENEMY)
        b.dmg_by_enemies += damage;
    else if (attacker == NO_ATTACKER)
        b.dmg_by_world += damage;
    if (cause >= 0 && cause < CAUSES)
        b.dmg_by_cause[cause] = (int16_t)(uint16_t)((uint16_t)b.dmg_by_cause[cause] + (uint16_t)damage);

    if (p < FIRST_ENEMY && damage > 0 && live_effects) note_hit(p, push_x, push_y);
    if (p < FIRST_ENEMY && j[J::hurt_timer + p] == 0) {
        j[J::hurt_timer + p] = PAIN_QUIET;
        play_jsnd(PAIN_SAMPLE_FIRST + jrand() % PAIN_SAMPLES, (int)b.x, (int)b.y);
    }

    int n;
    if (p < FIRST_ENEMY) {
        n = blood * PLAYER_BLOOD_MULT;
    } else {
        n = blood;
        if (jj[JJ::players] == 1) {   // a hurt enemy turns on the player
            b.target = 0;
            b.clock = 0;
        }
    }
    do_blood(b.x, b.y, n * j[J::blood_mult], blood_vx, blood_vy, blood_speed, p, b.blood_kind);
}

void do_shake(int x, int y, float strength) {
    if (!live_effects) return;   // a rollback re-runs blasts already felt
    if (near_view(x, y, j[J::cam1_x], j[J::cam1_y])) f[F::shake1_amp] += SHAKE_GAIN * strength;
    if (near_view(x, y, j[J::cam2_x], j[J::cam2_y])) f[F::shake2_amp] += SHAKE_GAIN * strength;
}

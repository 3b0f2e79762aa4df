// Keyboard control of the two players sharing one keyboard, plus the
// per-player bookkeeping that runs every frame whatever the keys say.
#include <initializer_list>

#include "collision/collision.h"
#include "core/random.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "input/actions.h"
#include "particles/dots.h"
#include "players/death.h"
#include "players/jet.h"
#include "players/movement.h"
#include "terrain/terrain.h"

namespace {
enum : int {
    DIG_MASK_RIGHT = 230,   // hole carved when facing right
    DIG_MASK_LEFT = 237,    // and when facing left
    DIG_LIFT = 3,           // the hole moves up or down with the aim by this much
    DIRT_PER_PIXEL = 4,     // carved pixels per dirt particle thrown
    SWITCH_TRIES = 100,     // weapon search gives up after this many steps
    AIM_LIMIT = 62,
    AIM_STEP = 2,
    PUFF_LIFE = 39,
    PUFF_CHANCE = 5,        // 1 in 5 frames of carrier pushing makes a puff
    WALK_STEP = 4,          // frames per walk-cycle picture
    WALK_END = 29,          // walk counter wraps to 0 here: a 28-frame cycle
    AIRBORNE_FRAME = 8,
};
constexpr double WALK_PUSH = 0.15, WALK_TOP = 2.0;   // on the ground
constexpr double AIR_PUSH = 0.1, AIR_TOP = 1.0;      // in the air
constexpr double IDLE_FRICTION = 0.9;
constexpr double CARRIER_PUSH = 0.1;
constexpr double JUMP_SPEED = -2.5;
constexpr double ROPE_HOP = -2.0;

// Edge states: 0 up, 1 held, 2 released this frame.
enum : int { UP = 0, HELD = 1, RELEASED = 2 };

// Held, or advanced one step toward up: a release shows as RELEASED for
// exactly one frame.
void edge(int32_t &state, bool held) {
    if (held) {
        state = HELD;
        return;
    }
    if (state == RELEASED) state = UP;
    if (state == HELD) state = RELEASED;
}


bool has_ammo(int i, int w) {
    // Weapons outside a player's slot range have nothing to fire.
    if (w < 0 || w >= AMMO_STRIDE) return false;
    int a = i * AMMO_STRIDE + w;
    return pshot[a] != 0 || pcart[a] != 0;
}

// Steps the weapon by dir (+1 or -1) to the next one with rounds or a spare
// cartridge, wrapping between 0 and last_weapon; weapon 0 when none has any.
void switch_weapon(int i, int dir) {
    int32_t &w = j[J::weapon + i];
    int last = j[J::last_weapon + i];
    for (int tries = 1; tries <= SWITCH_TRIES; tries++) {
        w += dir;
        if (dir > 0 && w == last + 1) w = 0;
        if (dir < 0 && w == -1) w = last;
        if (tries == SWITCH_TRIES) {
            w = 0;
            return;
        }
        if (has_ammo(i, w)) return;
    }
}

void dig(int i) {
    Body &b = PLR[i];
    int s = b.facing == 1 ? DIG_MASK_RIGHT : DIG_MASK_LEFT;
    int a = (int)b.aim & 255;
    int n = clrls(s, (int)b.x, (int)((float)(int)(DIG_LIFT * jsin[a]) + b.y));
    do_dirt(i, n / DIRT_PER_PIXEL);
}

void walk(int i, bool left, bool right) {
    Body &b = PLR[i];
    int32_t &walk_count = j[J::walk_count + 2 * i];
    bool footing = get_jump2((int)b.x, (int)b.y, b.vy, i) == 1;
    if (right) {
        b.facing = 1;
        if (footing) {
            if (b.vx < WALK_TOP) b.vx = (float)(b.vx + WALK_PUSH);
            if (walk_count == 0) walk_count = 1;
        } else if (b.vx < AIR_TOP) {
            b.vx = (float)(b.vx + AIR_PUSH);
        }
    }
    if (left) {
        b.facing = -1;
        if (footing) {
            if (b.vx > -WALK_TOP) b.vx = (float)(b.vx - WALK_PUSH);
            if (walk_count == 0) walk_count = 1;
        } else if (b.vx > -AIR_TOP) {
            b.vx = (float)(b.vx - AIR_PUSH);
        }
    }
    if (!left && !right && footing) b.vx = (float)(b.vx * IDLE_FRICTION);
}

void push_carrier(int i, int d, bool left, bool right) {
    Body &b = PLR[i];
    if (d < 0 || d >= NUM_DTS) return;
    for (int dir : {1, -1}) {
        if (!(dir == 1 ? right : left)) continue;
        b.facing = dir;
        DTS[d].vx = (float)(DTS[d].vx + dir * CARRIER_PUSH);
        if (jrand() % PUFF_CHANCE == 0) new_dts(DOT::impact_puff, PUFF_LIFE, b.x, b.y, 0, 0, i);
    }
}

void on_foot(int i) {
    Body &b = PLR[i];
    int px = (int)b.x, py = (int)b.y;
    int32_t &ride = j[J::ride_dot + i];
    bool left = acting(i, ACT::left), right = acting(i, ACT::right);
    bool change = acting(i, ACT::change);

    if (left && right) {
        j[J::dig_armed + i] = 1;
    } else {
        // Digging happens on letting go of the left-and-right chord.
        if (j[J::dig_armed + i] == 1) {
            if (ride == -1) dig(i);
            j[J::dig_armed + i] = 0;
        }
        if (change) {
            edge(j[J::next_state + i], right);
            edge(j[J::prev_state + i], left);
            if (j[J::next_state + i] == RELEASED) switch_weapon(i, 1);
            if (j[J::prev_state + i] == RELEASED) switch_weapon(i, -1);
        } else if (ride == -1) {
            walk(i, left, right);
        } else {
            push_carrier(i, ride, left, right);
        }
    }

    int32_t &change_state = j[J::change_state + i];
    if (change) {
        change_state = HELD;
    } else {
        if (change_state == RELEASED) {
            change_state = UP;
            j[J::next_state + i] = UP;
            j[J::prev_state + i] = UP;
        }
        if (change_state == HELD) change_state = RELEASED;
    }

    bool jump = acting(i, ACT::jump);
    if (ride == -1 && jump && b.rope == 0 && get_jump2(px, py, b.vy, i) == 1) b.vy = (float)JUMP_SPEED;
    if (ride != -1 && jump && gpp(px, py, b.vy) == 0) {
        // Off the carrier, but never into rock.
        b.vy = (float)JUMP_SPEED;
        ride = -1;
    }
    if (jump && b.rope != 0) {
        b.rope = 0;
        b.vy = (float)ROPE_HOP;
    }

    int32_t &fire_state = j[J::fire_state + i];
    if (acting(i, ACT::fire)) {
        fire_state = HELD;
        j[J::fire_held + i] += 1;
        if (j[J::since_shot + i] >= j[J::reload + i]) j[J::charge + i] += 1;
    } else {
        if (fire_state == RELEASED) {
            fire_state = UP;
            j[J::charge + i] = 0;
            j[J::fire_held + i] = 0;
        }
        if (fire_state == HELD) fire_state = RELEASED;
    }

    if (acting(i, ACT::up) && b.aim > -AIM_LIMIT) b.aim -= AIM_STEP;
    if (acting(i, ACT::down) && b.aim < AIM_LIMIT) b.aim += AIM_STEP;
}

void bookkeeping(int i) {
    Body &b = PLR[i];
    if (j[J::hurt_timer + i] != 0) j[J::hurt_timer + i] -= 1;
    int32_t &walk_count = j[J::walk_count + 2 * i];
    int32_t &anim_frame = j[J::anim_frame + 2 * i];
    if (walk_count != 0) walk_count += 1;
    if (walk_count == WALK_END) walk_count = 0;
    anim_frame = walk_count / WALK_STEP;
    if (get_jump2((int)b.x, (int)b.y, b.vy, i) == 0) anim_frame = AIRBORNE_FRAME;
    player_death(i);
}
}  // namespace

void player_controls() {
    int n = player_count();
    for (int i = 0; i < n; i++)
        if (j[J::dead_time + i] == 0 && j[J::missile + i] == -1 && j[J::jet_time + i] == -1) on_foot(i);
    for (int i = 0; i < n; i++)
        if (j[J::dead_time + i] == 0 && j[J::jet_time + i] != -1) jet_ride(i);
    for (int i = 0; i < n; i++)
        if (j[J::dead_time + i] == 0 && j[J::missile + i] != -1) steer_missile(i);
    for (int i = 0; i < n; i++) bookkeeping(i);
}

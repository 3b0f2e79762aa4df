// The once-a-frame dot pass: moves, ages and resolves every particle, and
// hands each fixture to its own step.
#include "collision/collision.h"
#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "particles/fixtures.h"
#include "terrain/terrain.h"
#include "weapons/damage.h"

namespace {
// Gravity per frame of the falling kinds.
constexpr float DIRT_FALL = 0.04f;      // dirt, blood, gibs, blood drops
constexpr float SPARK_FALL = 0.03f;
constexpr float FIRE_FALL = 0.03f;
constexpr float MIST_FALL = 0.01f;
constexpr float OIL_FALL = 0.05f;
constexpr float PUFF_RISE = 0.5f;       // puffs and smoke climb on their own
// Both speeds of a flame are multiplied by this every frame, so a flame thrown at 1.0 px per frame
// moves 0.96, then about 0.92, and keeps slowing.
constexpr float FIRE_DRAG = 0.96f;
// A gib bounce flips the sign and keeps part of the speed. A gib falling at 2.0 leaves the ground
// at -1.4, and a sideways hit keeps 80 percent of vx.
constexpr float GIB_BOUNCE_Y = -0.7f;
constexpr float GIB_BOUNCE_X = -0.8f;
// jrand() % 200 - 100 gives -100..99, so dividing by this starts a new flame at -1.0..0.99 px per
// frame on each axis.
constexpr float FIRE_SPREAD_SPEED = 100.0f;

enum : int {
    BLOOD_SPLAT_RARE = 186, BLOOD_SPLAT = 187,   // stain stencils
    BLOOD_RARE_CHANCE = 10,
    BLOOD_STAIN_GROUND = 248, BLOOD_STAIN_HARD = 122,
    SCORCH = 186, SCORCH_GROUND = 252, SCORCH_HARD = 103,
    GIB_BLEED_EVERY = 10, GIB_BLEED = 4,
    BLOODKIND_RED = 1,
    FIRE_SPREAD_EVERY = 200, FIRE_SPREAD_ABOVE = 50,
    FIRE_SPREAD_DX = 10, FIRE_SPREAD_DY = 6,     // offsets -5..4 and -3..2
    FIRE_SPREAD_VEL = 200,
    FIRE_BURN_EVERY = 20, FIRE_BURN_RADIUS = 4, FIRE_BURN_LIFT = 2,
    FIRE_DAMAGE = 8, FIRE_BLOOD = 1, FIRE_BLOOD_SPEED = 400, CAUSE_FIRE = 0,
    FIRE_SCORCH_AT = 40,
    FIRE_SMOKE_EVERY = 10, FIRE_SMOKE_CHANCE = 10, SMOKE_LIFE = 40,
    FLASH_END = 29,             // a flash made at 39 lasts 10 frames
    ARRIVAL_END = 29,
    DIRT_PICTURE = 0,           // "d0.bmp", drawn where thrown dirt lands
    BMP_FILE = 0,
};

// Counts the dot's life down; it is freed once below 0 but finishes its step.
inline void age(Dot &d) {
    d.timer -= 1;
    if (d.timer < 0) d.active = 0;
}

inline void move(Dot &d) {
    d.x += d.vx;
    d.y += d.vy;
}

inline bool ground(float x, float y, float vy) { return gp((int)x, (int)y, vy) != 0; }

void step_dirt(Dot &d) {
    age(d);
    d.vy += DIRT_FALL;
    move(d);
    if (gp2((int)d.x, (int)d.y, d.vy, d.owner) == GP::body) {
        d.active = 0;   // swallowed by a body other than its thrower
    } else if (ground(d.x, d.y, d.vy)) {
        d.active = 0;
        loadn('d', DIRT_PICTURE, BMP_FILE);
        drwls(xnam, (int)d.x, (int)d.y, 1);   // thrown dirt piles up
    }
}

void step_blood(Dot &d) {
    age(d);
    // Blood is tested where it stands before it moves, so the stain marks its last spot. The freed
    // dot still moves once this frame. One splat in ten uses the rare stencil.
    if (ground(d.x, d.y, d.vy)) {
        int s = jrand() % BLOOD_RARE_CHANCE == 0 ? BLOOD_SPLAT_RARE : BLOOD_SPLAT;
        draw_lsblood(s, (int)d.x, (int)d.y, BLOOD_STAIN_GROUND, BLOOD_STAIN_HARD);
        d.active = 0;
    }
    d.vy += DIRT_FALL;
    move(d);
}

void step_gib(Dot &d) {
    age(d);
    d.vy += DIRT_FALL;
    move(d);
    // Each axis is probed one step ahead on its own, so a gib sliding along a floor bounces only
    // vertically and keeps its sideways speed.
    if (ground(d.x, d.y + d.vy, d.vy)) d.vy *= GIB_BOUNCE_Y;
    if (ground(d.x + d.vx, d.y, d.vy)) d.vx *= GIB_BOUNCE_X;
    // The gib bleeds whenever its remaining life is a multiple of ten, spraying drops opposite to
    // its motion.
    if (d.timer % GIB_BLEED_EVERY == 0)
        do_blood(d.x, d.y, GIB_BLEED, -d.vx, -d.vy, 0, d.owner, BLOODKIND_RED);
}

void step_puff(Dot &d) {
    age(d);
    // Puffs never test the ground. They drift with their own velocity plus a climb of half a pixel
    // each frame, until aging frees them.
    d.y -= PUFF_RISE;
    d.y += d.vy;
    d.x += d.vx;
}

void step_blood_drop(Dot &d) {
    age(d);
    d.vy += DIRT_FALL;
    if (ground(d.x, d.y, d.vy)) d.active = 0;
    move(d);
}

void step_spark(Dot &d) {
    age(d);
    d.vy += SPARK_FALL;
    move(d);
}

void step_fire(Dot &d) {
    d.vy += FIRE_FALL;
    d.vy *= FIRE_DRAG;
    d.vx *= FIRE_DRAG;
    // The ground test runs before aging. A flame resting on ground loses, in the same frame, the
    // gravity added above.
    if (ground(d.x, d.y, d.vy)) d.vx = d.vy = 0;   // fire that touches ground stops
    age(d);
    move(d);

    // The flame spreads every 200 frames of life while above 50. The child copies the current
    // timer, so parent and child reach their next spread check together. The child is only placed
    // on a pixel where gp answers 0.
    if (d.timer % FIRE_SPREAD_EVERY == 0 && d.timer > FIRE_SPREAD_ABOVE) {
        int px = (int)(d.x + (float)(jrand() % FIRE_SPREAD_DX - FIRE_SPREAD_DX / 2));
        int py = (int)(d.y + (float)(jrand() % FIRE_SPREAD_DY - FIRE_SPREAD_DY / 2));
        if (gp(px, py, d.vy) == 0) {
            float vx = (float)(jrand() % FIRE_SPREAD_VEL - FIRE_SPREAD_VEL / 2) / FIRE_SPREAD_SPEED;
            float vy = (float)(jrand() % FIRE_SPREAD_VEL - FIRE_SPREAD_VEL / 2) / FIRE_SPREAD_SPEED;
            new_dts(DOT::fire, d.timer, (float)px, (float)py, vx, vy, d.owner);
        }
    }
    if (d.timer % FIRE_BURN_EVERY == 0) {
        // Every 20 frames the flame burns a radius-4 circle centred 2 pixels above it. Only hits
        // in 0..NUM_EN-1 whose PLR entry is active take damage.
        int b = get_coll_circ((int)d.x, (int)(d.y - FIRE_BURN_LIFT), FIRE_BURN_RADIUS);
        if (b >= 0 && b < NUM_EN && PLR[b].active)
            take_damage(b, FIRE_DAMAGE, FIRE_BLOOD, FIRE_BLOOD_SPEED, 0, 0, 0, 0, d.owner, CAUSE_FIRE);
    }
    // The timer drops by one each frame, so the scorch is drawn exactly once, when 40 frames of
    // life remain.
    if (d.timer == FIRE_SCORCH_AT) draw_lsblood(SCORCH, (int)d.x, (int)d.y, SCORCH_GROUND, SCORCH_HARD);
    if (d.timer % FIRE_SMOKE_EVERY == 0 && jrand() % FIRE_SMOKE_CHANCE == 0)
        new_dts(DOT::smoke, SMOKE_LIFE, d.x, d.y, 0, 0, d.owner);
}

void step_mist(Dot &d) {
    age(d);
    if (ground(d.x, d.y, d.vy)) d.active = 0;
    d.vy += MIST_FALL;
    move(d);
}

void step_flash(Dot &d) {
    age(d);
    // A flash whose timer starts at 29 or less never equals 29 here, so it lasts until aging frees
    // it below 0.
    if (d.timer == FLASH_END) d.active = 0;
    move(d);
}

void step_arrival(Dot &d) {
    // Arrivals count up instead of aging. One started at 0 is freed on its 30th step, when its
    // timer reaches 30.
    d.timer += 1;
    if (d.timer > ARRIVAL_END) d.active = 0;
}

void step_oil(Dot &d) {
    age(d);
    if (ground(d.x, d.y, d.vy)) d.active = 0;
    d.vy += OIL_FALL;
    move(d);
}
}  // namespace

void do_dts() {
    // Walks every slot below dts_end and skips inactive ones. Particle kinds get their Dot
    // directly, while fixtures get the slot index for their own step.
    for (int i = 0; i < dts_end; i++) {
        Dot &d = DTS[i];
        if (!d.active) continue;
        switch (d.type) {
        case DOT::dirt: step_dirt(d); break;
        case DOT::blood: step_blood(d); break;
        case DOT::gib: step_gib(d); break;
        case DOT::rising_puff:
        case DOT::smoke: step_puff(d); break;
        case DOT::blood_drop: step_blood_drop(d); break;
        case DOT::spark: step_spark(d); break;
        case DOT::fire: step_fire(d); break;
        case DOT::impact_burst:
        case DOT::impact_puff: age(d); break;   // they stay where they were made
        case DOT::mist: step_mist(d); break;
        case DOT::impact_flash: step_flash(d); break;
        case DOT::enemy_arrival: step_arrival(d); break;
        case DOT::oil_drop:
        case DOT::scrap: step_oil(d); break;

        case DOT::jump_pad: do_jump_pad(i); break;
        case DOT::fire_trap: do_fire_trap(i); break;
        case DOT::pendulum: do_pendulum(i); break;
        case DOT::vent: do_vent(i); break;
        case DOT::spike_trap: do_spike_trap(i); break;
        case DOT::hook: do_hook(i); break;
        case DOT::enemy_spawner: do_enemy_spawner(i); break;
        case DOT::carrier: do_carrier(i); break;
        case DOT::token: do_token(i); break;
        case DOT::collected_token: do_collected_token(i); break;
        case DOT::whirlwind: do_whirlwind(i); break;
        // The carrier line, hill nodes and the exit marker only hold positions.
        default: break;
        }
        // Dots are freed only here, by their own step.
        if (!d.active && i < dts_free) dts_free = i;
    }
}

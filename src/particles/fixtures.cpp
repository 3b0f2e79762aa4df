// The level's machinery, stepped once a frame by the dot pass. A fixture is a
// dot that never ages: its timer is a phase, a countdown or a link, and some
// keep a second point or an offset in vx, vy.
#include "particles/fixtures.h"

#include "collision/collision.h"
#include "core/records.h"
#include "core/random.h"
#include "enemies/behaviour.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "players/rope.h"
#include "terrain/terrain.h"
#include "weapons/damage.h"
#include "weapons/explode.h"
#include "weapons/vectors.h"

namespace {
enum : int {
    SND_TOKEN = 20, SND_JUMP_PAD = 22, SND_EXTRA_LIFE = 26,
    FORCE_VENT = 166, FORCE_WHIRLWIND = 323,   // push templates

    // Damage causes.
    CAUSE_PENDULUM = 1, CAUSE_SPIKES = 2,

    // active doubles as a cooldown. Above READY it counts down one per frame, and a fixture acts
    // only at READY. 0 frees the slot, as a taken token sets it.
    READY = 1,                  // `active` of a fixture that may act

    PAD_RECHARGE = 20,
    PAD_PROBE = 2,              // rows above the pad where a body is felt

    TRAP_PERIOD = 200,
    TRAP_BURST = 30, TRAP_BURST_SPEED = 2000, TRAP_BURST_LIFE = 100,

    // A power of two, so the & in do_pendulum wraps the phase.
    PENDULUM_PHASES = 256,
    PENDULUM_SWING = 50, PENDULUM_LOWEST = 14,   // angles 14..114
    PENDULUM_REACH = 4,
    PENDULUM_DAMAGE = 40, PENDULUM_BLOOD = 8, PENDULUM_BLOOD_SPEED = 400,
    PENDULUM_COOL = 50,

    VENT_PUFF_EVERY = 8,
    VENT_MIST_LIFE = 200, VENT_MIST_LIFE_SPREAD = 20,
    VENT_MIST_DX = 6, VENT_MIST_SPREAD = 120,
    VENT_DRIFT_SPREAD = 20,
    VENT_FORCE_HEIGHT = 100,

    SPIKE_CYCLE_END = 200,      // phases 0..200
    SPIKE_WINDOW_END = 19,      // bites at phases 0..19
    SPIKE_GROUND = 2,
    SPIKE_DAMAGE = 40, SPIKE_BLOOD = 8, SPIKE_BLOOD_SPEED = 800,
    SPIKE_COOL = 50,

    HOOK_SLOWDOWN = 3,          // one orbit every 768 frames
    HOOK_REACH = 4,

    CARRIER_COOL = 20,
    CARRIER_SLACK = 4,          // the rope is this much longer than its span

    TOKEN_FEET = 3,
    TOKEN_REACH = 4,
    COLLECTED_DELAY = 20,
    PICKUP_RANGE2 = 4,          // squared distance at which player 0 has it
    STREAK_BONUS1 = 24, STREAK_BONUS2 = 49, STREAK_BONUS3 = 74,
    STREAK_FULL = 99,
    STREAK_PRIZE = 20,

    WHIRL_CYCLE = 2000,
    WHIRL_CALM_FROM = 61, WHIRL_CALM_TO = 299,
    WHIRL_FORCE_HEIGHT = 37,
};

// Rows above a spike trap felt for a body standing on it, nearest first.
constexpr int SPIKE_FEEL[] = {2, 4, 6};
// Counted from the array, so adding a row needs no other change.
constexpr int SPIKE_FEEL_ROWS = sizeof SPIKE_FEEL / sizeof SPIKE_FEEL[0];

constexpr float PAD_FALL = 0.03f;
constexpr float PAD_KICK = 5.0f;           // divided by the body's mass
constexpr float TRAP_RANGE = 80.0f;
constexpr float PENDULUM_CHAIN = 35.0f;
constexpr float VENT_MIST_DIV = 10.0f;
constexpr float VENT_DRIFT = 0.1f;
constexpr float VENT_DRIFT_DIV = 100.0f;
constexpr float VENT_MIST_RISE = -2.1f;
constexpr float SPIKE_FALL = 0.03f;
constexpr float SPIKE_PUSH_Y = -1.0f;
constexpr float HOOK_ORBIT_X = 80.0f, HOOK_ORBIT_Y = 30.0f;
constexpr float CARRIER_DRAG = 0.98f;
constexpr float CARRIER_FALL = 0.01f;
constexpr float CARRIER_BOARD_RANGE = 6.0f;
constexpr float CARRIER_PULL_DIV = 50.0f;
constexpr float CARRIER_REST = 0.005f;
constexpr float TOKEN_BOUNCE_Y = -0.3f, TOKEN_BOUNCE_SLIDE = 0.5f, TOKEN_BOUNCE_X = -0.5f;
constexpr float TOKEN_FALL = 0.026f;
constexpr float TOKEN_DRAG = 0.994f;
constexpr float HOMING_PULL_DIV = 2.0f;
constexpr float HOMING_DRAG = 0.92f;

// Accepts only an index inside the body table whose body is active.
inline bool is_body(int b) { return b >= 0 && b < NUM_EN && PLR[b].active; }
// Only the two players, 0 and 1, and only while active.
inline bool is_player(int b) { return (b == 0 || b == 1) && PLR[b].active; }
// Alive while the player's dead_time is zero.
inline bool alive(int p) { return j[J::dead_time + p] == 0; }
}  // namespace

void do_jump_pad(int i) {
    Dot &d = DTS[i];
    d.vy += PAD_FALL;
    // When gp reports ground for this move, the pad stops in both directions.
    if (gp((int)d.x, (int)d.y, d.vy)) d.vx = d.vy = 0;   // it settles on the ground
    if (d.timer > 0) d.timer -= 1;
    d.x += d.vx;
    d.y += d.vy;
    // timer is the recharge countdown. The pad feels for a body PAD_PROBE rows above itself only
    // once the countdown is 0.
    if (d.timer != 0) return;
    int b = get_coll((int)d.x, (int)(d.y - PAD_PROBE));
    if (!is_body(b)) return;
    play_jsnd(SND_JUMP_PAD, (int)d.x, (int)d.y);
    d.timer = PAD_RECHARGE;
    // Heavier bodies are kicked less: mass 2 takes 2.5 off vy. The body is also lifted one row.
    PLR[b].vy -= PAD_KICK / PLR[b].mass;
    PLR[b].y -= 1;
}

void do_fire_trap(int i) {
    Dot &d = DTS[i];
    d.timer -= 1;
    // Fires only on the frame the countdown reaches 0, and only if a living player is below the
    // trap (greater y) within TRAP_RANGE.
    if (d.timer == 0) {
        bool prey = false;
        for (int p = 0; p < 2; p++)
            if (alive(p) && PLR[p].y > d.y && dist(d.x, d.y, PLR[p].x, PLR[p].y) < TRAP_RANGE)
                prey = true;
        if (prey)
            do_spark(DOT::fire, d.x, d.y, TRAP_BURST, 0, 0, TRAP_BURST_SPEED, TRAP_BURST_LIFE, d.owner);
    }
    // Restarts the 200-frame period. A trap made with a timer of 0 or less first goes below zero
    // here and then waits a full period.
    if (d.timer <= 0) d.timer = TRAP_PERIOD;
}

void do_pendulum(int i) {
    Dot &d = DTS[i];
    // timer is the swing phase, 0..255. vx and vy hold the blade's offset from the pivot, which
    // the drawing pass also reads.
    d.timer = (d.timer + 1) & (PENDULUM_PHASES - 1);
    int a = (int)((1 + jsin[d.timer]) * PENDULUM_SWING + PENDULUM_LOWEST) & 255;
    d.vx = jcos[a] * PENDULUM_CHAIN;
    d.vy = jsin[a] * PENDULUM_CHAIN;
    if (d.active > READY) d.active -= 1;
    if (d.active != READY) return;
    // After a hit, the blade stays harmless for 49 frames while active counts 50 down to READY.
    int b = get_coll_circ((int)(d.x + d.vx), (int)(d.y + d.vy), PENDULUM_REACH);
    if (!is_body(b)) return;
    take_damage(b, PENDULUM_DAMAGE, PENDULUM_BLOOD, PENDULUM_BLOOD_SPEED, 0, 0, 0, 0, d.owner,
                CAUSE_PENDULUM);
    d.active = PENDULUM_COOL;
}

void do_vent(int i) {
    Dot &d = DTS[i];
    d.timer += 1;
    if (d.timer >= VENT_PUFF_EVERY) {
        d.timer = 0;
        // Half the time, so about one puff every 16 frames. Each puff has a life of 181..200, x
        // from 6 right to about 6 left of the vent, and vx between 0.1 and -0.09.
        if ((jrand() & 1) == 1) {
            int life = VENT_MIST_LIFE - jrand() % VENT_MIST_LIFE_SPREAD;
            float x = d.x + VENT_MIST_DX - (float)(jrand() % VENT_MIST_SPREAD) / VENT_MIST_DIV;
            float vx = VENT_DRIFT - (float)(jrand() % VENT_DRIFT_SPREAD) / VENT_DRIFT_DIV;
            new_dts(DOT::mist, life, x, d.y, vx, VENT_MIST_RISE, d.owner);
        }
    }
    // The push runs every frame, VENT_FORCE_HEIGHT rows above the vent, whether or not a puff was
    // made.
    make_expl(FORCE_VENT, (int)d.x, (int)(d.y - VENT_FORCE_HEIGHT));
}

void do_spike_trap(int i) {
    Dot &d = DTS[i];
    d.vy += SPIKE_FALL;
    // Ground found two rows below the trap stops its fall.
    if (gp((int)d.x, (int)(d.y + SPIKE_GROUND), d.vy)) d.vy = 0;
    d.y += d.vy;
    d.timer += 1;
    // 201 phases, 0..200.
    if (d.timer > SPIKE_CYCLE_END) d.timer = 0;
    if (d.active > READY) d.active -= 1;
    // Bites only in the first 20 phases of each cycle, and only when not cooling down.
    if (d.timer > SPIKE_WINDOW_END || d.active != READY) return;
    int b = NO_BODY;
    // Stops at the first row that finds a body, so the nearest row above the trap wins.
    for (int k = 0; k < SPIKE_FEEL_ROWS && b == NO_BODY; k++)
        b = get_coll((int)d.x, (int)(d.y - SPIKE_FEEL[k]));
    if (!is_body(b)) return;
    take_damage(b, SPIKE_DAMAGE, SPIKE_BLOOD, SPIKE_BLOOD_SPEED, 0, SPIKE_PUSH_Y, 0, 0, d.owner,
                CAUSE_SPIKES);
    d.active = SPIKE_COOL;
}

void do_hook(int i) {
    Dot &d = DTS[i];
    d.timer += 1;
    // The hook travels an ellipse 80 wide and 30 high around its dot. vx and vy hold that offset.
    int a = (d.timer / HOOK_SLOWDOWN) & 255;
    d.vx = jsin[a] * HOOK_ORBIT_X;
    d.vy = jcos[a] * HOOK_ORBIT_Y;
    int b = get_coll_circ((int)(d.x + d.vx), (int)(d.y + d.vy), HOOK_REACH);
    // Grabs only a player who is not already on a rope and whose jet_time is -1. The rope is tied
    // at the hook's current point, and rope_dot records which hook it is.
    if (!is_player(b) || PLR[b].rope != 0 || j[J::jet_time + b] != -1) return;
    j[J::rope_dot + b] = i;
    PLR[b].rope = 1;
    PLR[b].rope_x = d.x + d.vx;
    PLR[b].rope_y = d.y + d.vy;
}

void do_enemy_spawner(int i) {
    Dot &d = DTS[i];
    // Spawns once, on the frame timer is 1, passing vx as an int and its own index. The timer then
    // rests at 0, so a spawner made with timer 0 never spawns.
    if (d.timer == 1) new_enemy(d.x, d.y, (int)d.vx, i);
    if (d.timer > 0) d.timer -= 1;
}

void do_carrier(int i) {
    Dot &d = DTS[i];
    if (d.active > READY) d.active -= 1;

    for (int p = 0; p < 2; p++) {
        const Body &b = PLR[p];
        // Player 0 is tried first. Boarding sets the cooldown, so player 1 cannot board on the
        // same frame, and the ride_dot test keeps a player off the carrier the other one rides.
        // The player must be above it (smaller y) and within 6.
        if (d.active == READY && alive(p) && b.rope == 0 && j[J::jet_time + p] == -1 &&
            j[J::ride_dot + p] == -1 && j[J::ride_dot + (1 - p)] != i && b.y < d.y &&
            dist(b.x, b.y, d.x, d.y) < CARRIER_BOARD_RANGE) {
            j[J::ride_dot + p] = i;
            d.active = CARRIER_COOL;
        }
    }

    d.vy *= CARRIER_DRAG;
    d.vx *= CARRIER_DRAG;
    d.vy += CARRIER_FALL;

    // The carrier hangs on a rope a little longer than the span between the
    // line's anchors: when it strays beyond, both ends pull it back.
    if (d.timer >= 0 && d.timer < NUM_DTS) {
        // timer links to the carrier_line dot, whose x, y and vx, vy are the two anchors.
        const Dot &L = DTS[d.timer];
        float len = dist(L.x, L.y, L.vx, L.vy);
        float d1 = dist(d.x, d.y, L.x, L.y);
        float d2 = dist(d.x, d.y, L.vx, L.vy);
        // d1 + d2 ≤ len + 4 describes an ellipse with the anchors as foci. Example: a span of 100
        // and d1 + d2 = 106 give e = 6, and each anchor's direction is taken off the velocity
        // scaled by 6/50 = 0.12.
        if (len + CARRIER_SLACK < d1 + d2) {
            float e = d1 + d2 - len;
            float ux, uy;
            get_vect(L.x, L.y, d.x, d.y, &ux, &uy);
            d.vx -= (ux / CARRIER_PULL_DIV) * e;
            d.vy -= (uy / CARRIER_PULL_DIV) * e;
            get_vect(L.vx, L.vy, d.x, d.y, &ux, &uy);
            d.vx -= (ux / CARRIER_PULL_DIV) * e;
            d.vy -= (uy / CARRIER_PULL_DIV) * e;
        }
    }

    // Tiny speeds are zeroed so the carrier comes to a full stop instead of creeping.
    if (d.vx > -CARRIER_REST && d.vx < CARRIER_REST) d.vx = 0;
    if (d.vy > -CARRIER_REST && d.vy < CARRIER_REST) d.vy = 0;
    d.x += d.vx;
    d.y += d.vy;
}

void do_token(int i) {
    Dot &d = DTS[i];
    // Ground below the feet at the next height bounces the token back at 0.3 of its speed and
    // halves vx. Otherwise, ground ahead reverses vx at half speed.
    if (gp2((int)d.x, (int)(d.y + d.vy + TOKEN_FEET), d.vy, 0)) {
        d.vy *= TOKEN_BOUNCE_Y;
        d.vx *= TOKEN_BOUNCE_SLIDE;
    } else if (gp2((int)(d.x + d.vx), (int)(d.y + TOKEN_FEET), d.vy, 0)) {
        d.vx *= TOKEN_BOUNCE_X;
    }

    int b = get_coll_circ2((int)d.x, (int)d.y, TOKEN_REACH);
    // Any player takes it, but the sound plays at player 0. The collected token that replaces it
    // has no owner and waits COLLECTED_DELAY frames.
    if (is_player(b)) {
        play_jsnd(SND_TOKEN, (int)PLR[0].x, (int)PLR[0].y);
        new_dts(DOT::collected_token, COLLECTED_DELAY, d.x, d.y, 0, 0, -1);
        d.active = 0;
    }

    // A token rests where it was put until something blows it loose.
    if (d.timer != 0) {
        d.x += d.vx;
        d.y += d.vy;
        d.vy += TOKEN_FALL;
        d.vx *= TOKEN_DRAG;
        d.vy *= TOKEN_DRAG;
    }
    // timer 0 marks a resting token. The first frame with any velocity sets it to 1 for good, and
    // the token moves from the next frame on.
    if (d.vx != 0 || d.vy != 0) d.timer = 1;
}

void do_collected_token(int i) {
    Dot &d = DTS[i];
    d.timer -= 1;
    // Drifts for 20 frames, then homes on player 0 only.
    if (d.timer < 0) {
        const Body &p0 = PLR[0];
        float ux, uy;
        get_vect(d.x, d.y, p0.x, p0.y, &ux, &uy);
        d.vx += ux / HOMING_PULL_DIV;
        d.vy += uy / HOMING_PULL_DIV;
        if (dist2((int)d.x, (int)d.y, (int)p0.x, (int)p0.y) < PICKUP_RANGE2) {
            d.active = 0;
            int32_t &streak = jj[JJ::streak];
            streak += 1;
            // Longer streaks make every token worth more.
            jj[JJ::stage_points] += 1;
            // A streak of 30 earns 2 points; a streak of 80 earns 4.
            if (streak > STREAK_BONUS1) jj[JJ::stage_points] += 1;
            if (streak > STREAK_BONUS2) jj[JJ::stage_points] += 1;
            if (streak > STREAK_BONUS3) jj[JJ::stage_points] += 1;
            // The hundredth token in a row still scores 4, then resets the streak and adds a life
            // and 20 points.
            if (streak > STREAK_FULL) {
                streak = 0;
                jj[JJ::lives] += 1;
                jj[JJ::stage_points] += STREAK_PRIZE;
                play_jsnd(SND_EXTRA_LIFE, (int)p0.x, (int)p0.y);
            }
        }
        d.vx *= HOMING_DRAG;
        d.vy *= HOMING_DRAG;
    }
    d.x += d.vx;
    d.y += d.vy;
}

void do_whirlwind(int i) {
    Dot &d = DTS[i];
    d.timer += 1;
    int p = d.timer % WHIRL_CYCLE;
    // Phases 61..299 of each 2000 are calm. In all other phases the push acts WHIRL_FORCE_HEIGHT
    // rows above the whirlwind.
    if (p < WHIRL_CALM_FROM || p > WHIRL_CALM_TO)
        make_expl(FORCE_WHIRLWIND, (int)d.x, (int)(d.y - WHIRL_FORCE_HEIGHT));
}

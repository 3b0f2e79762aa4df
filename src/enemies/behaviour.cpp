// Enemy slots, the walking physics of walkers and flyers, and the per-frame
// behaviour of every kind, with their deaths.
#include "enemies/behaviour.h"

#include <cstring>

#include "collision/collision.h"
#include "core/records.h"
#include "core/random.h"
#include "enemies/drone_gun.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "players/rope.h"
#include "terrain/terrain.h"
#include "weapons/damage.h"
#include "weapons/explode.h"
#include "weapons/shots.h"
#include "weapons/vectors.h"

namespace {

enum : int {
    SND_MACHINE_DEATH = 23,   // drone gun
    SND_CREATURE_DEATH = 16,  // walker, flyer
    SND_BARREL_BLAST = 21,

    TPL_BARREL_BLAST = 321,   // force-field template pair
    SPR_BARREL_CRATER = 233,

    TARGET_PERIOD = 50,       // frames between target choices
    TARGET_MEMORY = 500,      // a target older than this must still be in range
    WALKER_SHOT_PERIOD = 20, WALKER_SHOT_ODDS = 5,
    FLYER_SIGHT_PERIOD = 20, FLYER_SHOT_PERIOD = 10,
    FLYER_CLEAR_SKY = 3,      // head_room or line of sight at most this is clear
    SHOT_LIFE = 2000, FLYER_DROPLET_LIFE = 39,
    BULLET_SINGLE = 1,        // bullet kind of enemies' shots
    FOE_NONE = 0,

    BARREL_BURNS_BELOW = 100, BARREL_BURN_ODDS = 10, BARREL_BURN = 5,
    BARREL_SMOKE_LIFE = 19,
    BOMBLETS = 12, BOMBLET_FAN = 64, BOMBLET_FAN_START = 160,
    // 48 squared is 2304, so a body exactly 48 pixels away is left out.
    BARREL_REACH2 = 2303,     // squared: bodies closer than 48 pixels
    BARREL_CAUSE = 15,

    // The wait is (105 - enemy_respawn) times a roll of 25..99: with enemy_respawn 5 it is 2500 to
    // 9900 frames.
    RESPAWN_BASE = 105, RESPAWN_ROLL = 75, RESPAWN_MIN = 25,
};

constexpr float DRAG = 0.98f, GRAVITY = 0.05f, STILL = 0.01f, CLIMB_KEEP = 0.8f;
constexpr int FOOT = 4, SUNK = 3;
constexpr float WALKER_KEEP = 40.0f, FLYER_KEEP = 20.0f, FLYER_ABOVE = 10.0f;
constexpr float FLYER_HOVER_PROBE = 20.0f, FLYER_HEAD_PROBE = 10.0f;
constexpr float PUSH = 0.02f, LIFT = 0.1f, HOP = -1.0f;
constexpr float WALKER_SHOT_SPEED = 2.5f, FLYER_SHOT_SPEED = 1.5f;
constexpr float TARGET_RANGE = 120.0f;
constexpr float BLAST_P = 6.0f, BLAST_F = 15.0f, SHAKE_BARREL = 4.0f;

// What each kind is made of, and what its death earns in the campaign.
struct KindInfo {
    float mass;
    int base_health;     // max_health = base_health + health_mult * enemy_health
    int health_mult;
    int blood_kind;
    bool arrives;        // shows the arrival sparkle
    int points;
};
// Indexed by kind: a barrel always has 500 health, while a drone gun gets twice the enemy_health
// setting.
const KindInfo KINDS[ENEMY::kinds] = {
    {1.0f, 0, 1, 1, true, 10},     // walker
    {1.0f, 0, 1, 1, true, 20},     // flyer
    {50.0f, 500, 0, 2, false, 15}, // barrel
    {40.0f, 0, 2, 2, false, 30},   // drone gun
};

// The nearest living player within range; an old target is dropped first.
void choose_target(Body &b) {
    // The range shrinks to each closer living player found, so the nearest one in range wins.
    float range = TARGET_RANGE;
    // Until the clock passes 500 a target found earlier is kept even when no player is in range;
    // after that, each choice must find one in range.
    if (b.clock > TARGET_MEMORY) b.target = ENEMY::no_target;
    for (int p = 0; p < 2; p++) {
        if (j[J::dead_time + p] != 0) continue;
        float d = dist(b.x, b.y, PLR[p].x, PLR[p].y);
        if (d < range) {
            range = d;
            b.target = (int8_t)p;
        }
    }
}

// Heads for the target until within `keep` pixels of it sideways, facing
// the way it goes.
void approach(Body &b, const Body &t, float keep) {
    // Inside the keep band no push is added, and the old speed decays under drag.
    if (b.x < t.x - keep) {
        b.vx += PUSH;
        b.facing = MASK_AS_STORED;
    } else if (b.x > t.x + keep) {
        b.vx -= PUSH;
        b.facing = MASK_MIRRORED;
    }
}

void walker_step(int i) {
    Body &b = PLR[i];
    int blocked;
    enemy_physics1(i, &blocked);
    b.clock++;
    // The first choice comes at frame 50, so a new enemy has no target until then.
    if (b.clock % TARGET_PERIOD == 0) choose_target(b);
    if (!targets_player(b.target)) return;
    const Body &t = PLR[b.target];
    approach(b, t, WALKER_KEEP);
    // Every 20 frames, with a 1-in-5 roll.
    if (b.clock % WALKER_SHOT_PERIOD == 0 && jrand() % WALKER_SHOT_ODDS == 0) {
        float ux, uy;
        get_r_vect(t.x - b.x, t.y - b.y, &ux, &uy);
        new_sht(FOE_NONE, SHOT::bullet, SHOT_LIFE, b.x, b.y, ux * WALKER_SHOT_SPEED,
                uy * WALKER_SHOT_SPEED, 0, BULLET_SINGLE, i);
    }
    // It only hops when a wall stopped it sideways this frame and get_jump allows it.
    if (blocked && get_jump((int)b.x, (int)b.y, b.vy)) b.vy = HOP;
}

void flyer_step(int i) {
    Body &b = PLR[i];
    int blocked;
    enemy_physics1(i, &blocked);
    b.clock++;
    if (b.clock % TARGET_PERIOD == 0) choose_target(b);
    // Kept in scratch between frames and rechecked every 20; new_enemy zeroes it, so a new flyer
    // counts as having room until its first check.
    int32_t &head_room = b.scratch[SCRATCH::head_room];
    if (b.clock % FLYER_SIGHT_PERIOD == 0) head_room = check_sight(b.x, b.y, b.x, b.y - FLYER_HEAD_PROBE);
    // Ground within 20 pixels below and room overhead make it climb.
    if (gp2((int)b.x, (int)(b.y + FLYER_HOVER_PROBE), b.vy, i) && head_room <= FLYER_CLEAR_SKY)
        b.vy -= LIFT;
    if (!targets_player(b.target)) return;
    const Body &t = PLR[b.target];
    approach(b, t, FLYER_KEEP);
    // It keeps rising until it is at least 10 pixels above the target.
    if (b.y > t.y - FLYER_ABOVE && head_room <= FLYER_CLEAR_SKY) b.vy -= LIFT;
    // A sight score of 3 or less lets it fire a droplet every 10 frames.
    if (b.clock % FLYER_SHOT_PERIOD == 0 && check_sight(b.x, b.y, t.x, t.y) <= FLYER_CLEAR_SKY) {
        float ux, uy;
        get_r_vect(t.x - b.x, t.y - b.y, &ux, &uy);
        new_sht(FOE_NONE, SHOT::droplet, FLYER_DROPLET_LIFE, b.x, b.y, ux * FLYER_SHOT_SPEED,
                uy * FLYER_SHOT_SPEED, 0, BULLET_SINGLE, i);
    }
}

// A badly damaged barrel smokes and burns down by itself.
void barrel_step(int i) {
    Body &b = PLR[i];
    b.clock++;
    // Below 100 health, every other frame: a 1-in-10 chance to lose 5 health, and smoke at an x
    // offset of -3..+2.
    if (b.health < BARREL_BURNS_BELOW && b.clock % 2 == 0) {
        if (jrand() % BARREL_BURN_ODDS == 0) b.health -= BARREL_BURN;
        int r = jrand() % 6;
        new_dts(DOT::smoke, BARREL_SMOKE_LIFE, b.x - 3 + r, b.y - 7, 0, 0, i);
    }
    // It runs twice, so a barrel moves two physics steps per frame.
    grenade_physics(&b.x, &b.y, &b.vx, &b.vy, i);
    grenade_physics(&b.x, &b.y, &b.vx, &b.vy, i);
}

void barrel_blast(int i, float x, float y) {
    const Body &b = PLR[i];
    play_jsnd(SND_BARREL_BLAST, (int)x, (int)y);
    do_blood(x, y, 100, 0, 0, 1500, i, b.blood_kind);
    do_spark(DOT::spark, x, y, 100, 0, 0, 1400, 50, i);
    do_spark(DOT::fire, x, y, 30, 0, 0, 900, 400, -1);
    do_spark(DOT::rising_puff, x, y, 50, 0, 0, 200, 50, i);
    do_shake((int)x, (int)y, SHAKE_BARREL);
    make_expl(TPL_BARREL_BLAST, (int)x, (int)y);
    // A fan of bomblets thrown upward.
    for (int k = 0; k < BOMBLETS; k++) {
        // Indices 160..223 of jcos and jsin, at speeds 1 to just under 1.25.
        int a = jrand() % BOMBLET_FAN + BOMBLET_FAN_START;
        float s = (float)(jrand() % 1000) / 4000 + 1;
        new_sht(-1, SHOT::bomblet, SHOT_LIFE, x, y, jcos[a] * s, jsin[a] * s, 0, BULLET_SINGLE, -1);
    }
    int n = body_count();
    for (int c = 0; c < n; c++) {
        if (c == i || !PLR[c].active) continue;
        // A cheap integer check comes first; the float distance is only worked out for bodies
        // close enough.
        if (dist2((int)x, (int)y, (int)PLR[c].x, (int)PLR[c].y) > BARREL_REACH2) continue;
        float d = dist(x, y, PLR[c].x, PLR[c].y);
        feel_exp_force(c, x, y, d, BLAST_P, BLAST_F);
        // The damage falls with distance: at 10 pixels the two amounts are 300 and 59.
        take_damage(c, (int)(350 - 5 * d), (int)(75 - 1.6f * d), 500, 0, 0, 0, 0, -1, BARREL_CAUSE);
    }
    clrls(SPR_BARREL_CRATER, (int)x, (int)y);
}

void enemy_death(int i) {
    Body &b = PLR[i];
    // The spawner only waits in two-player play, and only when the index falls inside the dot
    // table.
    if (jj[JJ::players] == 2 && b.spawner != -1) {
        int roll = jrand() % RESPAWN_ROLL + RESPAWN_MIN;
        // The spawner waits for this death to make the next one.
        if (b.spawner >= 0 && b.spawner < NUM_DTS)
            DTS[b.spawner].timer = (RESPAWN_BASE - jj[JJ::enemy_respawn]) * roll;
    }
    // The body's mask is taken out of the collision buffer before the slot is freed.
    update_coll_masks();
    update_coll_mask(0, 0, NO_MASK, 0, &b.mask_x, &b.mask_y, &b.mask_sprite, &b.mask_mode, i);
    bool known = b.kind >= 0 && b.kind < ENEMY::kinds;
    // Points count only in one-player play, and only for a known kind.
    if (jj[JJ::players] == 1 && known) jj[JJ::stage_points] += KINDS[b.kind].points;
    b.active = 0;
    float x = b.x, y = b.y;
    switch (b.kind) {
    case ENEMY::walker:
    case ENEMY::flyer:
        do_blood(x, y, 40, 0, 0, 1000, i, b.blood_kind);
        play_jsnd(SND_CREATURE_DEATH, (int)x, (int)y);
        break;
    case ENEMY::barrel:
        barrel_blast(i, x, y);
        break;
    case ENEMY::drone_gun:
        play_jsnd(SND_MACHINE_DEATH, (int)x, (int)y);
        do_blood(x, y, 20, 0, 0, 600, i, b.blood_kind);
        do_spark(DOT::mist, x, y, 120, 0, 0, 400, 50, i);
        do_spark(DOT::smoke, x, y, 10, 0, 0, 300, 60, i);
        do_spark(DOT::rising_puff, x, y, 10, 0, 0, 400, 50, i);
        break;
    }
}

}  // namespace

int new_enemy(float x, float y, int kind, int spawner) {
    // Returns 0, which is never an enemy slot, both for an unknown kind and for a full table.
    if (kind < 0 || kind >= ENEMY::kinds) return 0;
    int n = body_count(), i = ENEMY::first;
    while (i < n && PLR[i].active != 0) i++;
    if (i >= n) return 0;
    Body &b = PLR[i];
    const KindInfo &k = KINDS[kind];
    b.x = x;
    b.y = y;
    std::memset(b.scratch, 0, sizeof b.scratch);
    if (k.arrives) new_dts(DOT::enemy_arrival, 0, x, y, 0, 0, i);
    b.mass = k.mass;
    b.max_health = k.base_health + k.health_mult * jj[JJ::enemy_health];
    b.blood_kind = (uint8_t)k.blood_kind;
    if (kind == ENEMY::drone_gun) set_up_drone_gun_supports(i);
    b.health = b.max_health;
    b.spawner = spawner;
    b.active = 1;
    b.kind = kind;
    b.target = ENEMY::no_target;
    b.mask_x = b.mask_y = b.mask_sprite = b.mask_mode = 0;
    b.clock = 0;
    b.vx = b.vy = 0;
    b.rope_len = 0;
    b.rope = 0;
    b.facing = MASK_AS_STORED;
    b.aim = 0;
    b.kills = 0;
    b.last_hit_by = 0;
    return i;
}

void enemy_physics1(int i, int *blocked) {
    Body &b = PLR[i];
    *blocked = 0;
    // Gravity only acts when nothing is found 4 pixels below the feet.
    b.vx *= DRAG;
    b.vy *= DRAG;
    if (gp2((int)b.x, (int)(b.y + FOOT), b.vy, i) == 0) b.vy += GRAVITY;
    // Speeds under 0.01 either way become 0, so a body settles instead of creeping.
    if (b.vx > -STILL && b.vx < STILL) b.vx = 0;
    if (b.vy > -STILL && b.vy < STILL) b.vy = 0;
    // Sunk into a slope: rise a pixel, so low steps are climbed.
    if (gp2((int)b.x, (int)(b.y + SUNK), b.vy, i) != 0 && gpp2((int)b.x, (int)(b.y - 1), b.vy, i) == 0) {
        b.y -= 1;
        b.vy = 0;
        b.vx *= CLIMB_KEEP;
    }
    // Sideways first, then vertically from the new x; a blocked sideways move zeroes vx and
    // reports blocked.
    if (gpp2((int)(b.x + b.vx), (int)b.y, b.vy, i) == 0) {
        b.x += b.vx;
    } else {
        b.vx = 0;
        *blocked = 1;
    }
    if (gpp2((int)b.x, (int)(b.y + b.vy), b.vy, i) == 0) {
        b.y += b.vy;
        return;
    }
    // Blocked below or above: slide off to the first free side step.
    for (int k = -2; k <= 2; k++) {
        if (gpp2((int)(b.x + k), (int)(b.y + b.vy), b.vy, i) == 0) {
            b.y += b.vy;
            b.x += k;
            return;
        }
    }
    // No side step from -2 to +2 was free, so the body stops vertically.
    b.vy = 0;
}

int check_sight(float x1, float y1, float x2, float y2) {
    enum : int { OFF_MAP = 100, HARD = 10, SOFT = 1 };
    // Any end off the map scores 100, past any clear-sight limit.
    if (x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0 || x1 >= LS_W || x2 >= LS_W || y1 >= LS_H || y2 >= LS_H)
        return OFF_MAP;
    float ux, uy;
    get_vect(x1, y1, x2, y2, &ux, &uy);
    // It takes n samples one unit apart, starting at (x1, y1), where n is the distance truncated.
    int n = (int)dist(x1, y1, x2, y2);
    float cx = x1, cy = y1;
    int score = 0;
    for (int k = 0; k < n; k++) {
        int px = (int)cx, py = (int)cy;
        if (px >= 0 && py >= 0 && px < LS_W && py < LS_H) {
            int v = ls[py * LS_W + px];
            // Landscape values of 100..199 cost 10 and values above 199 cost 1: two hard pixels
            // and one soft one score 21.
            if (v >= 100 && v <= 199)
                score += HARD;
            else if (v > 199)
                score += SOFT;
        }
        cx += ux;
        cy += uy;
    }
    return score;
}

void do_enemys() {
    int n = body_count();
    for (int i = ENEMY::first; i < n; i++) {
        // Only slots with active exactly 1 run.
        if (PLR[i].active != 1) continue;
        switch (PLR[i].kind) {
        case ENEMY::walker: walker_step(i); break;
        case ENEMY::flyer: flyer_step(i); break;
        case ENEMY::barrel: barrel_step(i); break;
        case ENEMY::drone_gun: drone_gun_stuff1(i); break;
        }
        // Checked right after the step, so damage taken this frame kills before the next enemy
        // moves.
        if (PLR[i].health <= 0) enemy_death(i);
    }
}

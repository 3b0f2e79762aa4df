// What each shot type does on a simulation pass. Direct-hit shots hurt the
// body they touch; bursting shots strike, ignite at SHT_STRUCK and blast at
// SHT_BLAST. The once-a-frame share of droplets, beams and beam orbs runs in
// the drawing pass.
#include "weapons/shot_types.h"

#include "collision/collision.h"
#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "terrain/terrain.h"
#include "weapons/crates.h"
#include "weapons/damage.h"
#include "weapons/explode.h"

const ShotEffects SHOT_FX_GAME = {take_damage, feel_exp_force, make_expl, do_shake, do_spark};
ShotEffects shot_fx = SHOT_FX_GAME;

namespace {
// Sprites: crater stencils, force-field templates, stains and weight maps.
enum : int {
    SPR_HOLE = 231,            // small hole of bullets, darts, beams and the digger
    SPR_FIREWORK_PIT = 232,
    SPR_CRATER = 233,
    SPR_SMALL_CRATER = 234,
    SPR_SWARM_PIT = 282,
    SPR_STAIN = 186,
    SPR_ORB_WEIGHT_X = 160, SPR_ORB_WEIGHT_Y = 161,
    ORB_WEIGHT_D = 4,
    TPL_BIG = 164, TPL_MEDIUM = 283, TPL_SMALL = 319, TPL_DIGGER = 321,
};
// Sound samples.
enum : int { SND_SPLAT = 11, SND_BANG = 13, SND_POP = 10 };
// Ground stain colours: soft ground, hard rock.
enum : int { STAIN_SOFT = 252, STAIN_HARD = 103 };

enum : int {
    SPARK = 5, FLAME = 6,      // do_spark types
    PROBE_R = 4,               // radius of the body probes of round shots
    HARD_MIN = 100, HARD_MAX = 199,  // hard rock; soft ground lies above
    MARKER_TIMER = 19,         // a beam's impact marker: a bullet that only animates
    BULLET_SINGLE = 1,
    BEAM_STEPS = 100,
    BEAM_OF_ORB = 1,
    ORB_SUBSTEPS = 4,
    ORB_STUCK = 35,
    CHILD_TIMER = 2000,        // bomblets and firework darts
    SWARM_TIMER = 300,
    BOMBLETS = 6, BOMBLET_ARC = 64, BOMBLET_A0 = 160,
    FIREWORK_DARTS = 75, FIREWORK_ARC = 128,
    FIREWORK_DIG = 100,        // timer at which a firework digs itself free
    FIREWORK_RISE = 99,        // from this timer on it climbs
    SWARM_RELEASE = 49, SWARM_DIG = 45, SWARM_PER_PASS = 5,
    MINE_ARMED = 199900,       // laid with 200000: armed 100 passes later
    MINE_LAST_CHECK = 30,
    MINE_PROBES = 25, MINE_REACH = 16, MINE_FUSE = 25,
    TRAIL_SHORT = 19, TRAIL_LONG = 39,   // trail dot lives
    SPLAT_SPARKS = 60, SPLAT_FLAMES = 10, SPLAT_FLAME_SPEED = 50, SPLAT_FLAME_LIFE = 400,
};
constexpr float FALL_SLOW = 0.005f;    // bullets and darts
constexpr float FALL_DROP = 0.01f;     // droplets
constexpr float FALL = 0.016f;         // balls, rockets, mines, bomblets, wrecks
constexpr float DRAG = 0.99f;
constexpr float SWARM_MAX = 3.0f;
constexpr float ORB_DIV = 500.0f;
constexpr float FIREWORK_LIFT = 0.005f;
constexpr float MINE_BOUNCE = -0.3f, MINE_ROLL = 0.5f, MINE_WALL = -0.5f;

// A touch of a direct-hit shot: take_damage arguments, push = velocity / push_div.
struct Hit {
    int damage, blood, blood_speed;
    float push_div;
    int cause;
};
const Hit BULLET_HIT[3] = {
    {10, 1, 100, 16, 4},       // kind 0: scatter-gun pellet
    {50, 6, 100, 8, 3},        // kind 1: single shot
    {40, 2, 100, 8, 5},        // kind 2: machine gun
};
const Hit DROPLET_HIT = {40, 1, 100, 4, 6};
const Hit SPLAT_HIT = {60, 1, 100, 1, 17};
const Hit DART_HIT = {40, 6, 100, 4, 11};
const Hit SWARM_HIT = {4, 1, 100, 16, 13};
const Hit BEAM_HIT = {6, 2, 100, 16, 14};
const Hit ORB_BEAM_HIT = {12, 2, 100, 16, 14};

// The burst of a bursting type: its blast, its template, crater, sound and
// shake, and the sparks it ignites with.
struct Burst {
    Blast blast;
    int tpl, crater, sound;
    float shake;
    int sparks;
};
const Burst GRENADE = {{1600, 6.0f, 15.0f, 24, 220, 75, 500, 7}, TPL_BIG, SPR_CRATER, SND_BANG, 2.4f, 60};
const Burst CLUSTER = {{1600, 6.0f, 15.0f, 24, 220, 75, 500, 18}, TPL_MEDIUM, SPR_CRATER, SND_BANG, 2.4f, 60};
const Burst MINE = {{1600, 6.0f, 15.0f, 25, 200, 80, 500, 8}, TPL_BIG, SPR_CRATER, SND_BANG, 3.0f, 60};
const Burst ROCKET = {{576, 4.0f, 15.0f, 16, 150, 40, 600, 9}, TPL_MEDIUM, SPR_SMALL_CRATER, SND_POP, 1.5f, 20};
const Burst DIGGER = {{1600, 6.0f, 15.0f, 24, 300, 80, 400, 10}, TPL_DIGGER, SPR_CRATER, SND_BANG, 4.0f, 60};
const Burst WRECK = {{576, 5.0f, 15.0f, 16, 310, 15, 600, 12}, TPL_BIG, SPR_SMALL_CRATER, SND_BANG, 5.0f, 20};
const Burst BOMBLET = {{324, 3.0f, 16.0f, 16, 75, 20, 600, 16}, TPL_SMALL, SPR_SMALL_CRATER, SND_POP, 0.75f, 20};
const Burst FIREWORK = {{0, 0, 0, 0, 0, 0, 0, 0}, TPL_MEDIUM, SPR_CRATER, SND_BANG, 2.0f, 60};
// Ignition sparks: count, base speed and life; a jet wreck adds flames.
enum : int { SPARK_SPEED = 1000, SPARK_LIFE = 50, WRECK_FLAMES = 40, FLAME_SPEED = 600, FLAME_LIFE = 400 };

bool is_body(int c) { return c >= 0 && c < NUM_EN && c < num_en; }
int ix(const Shot &s) { return (int)s.x; }
int iy(const Shot &s) { return (int)s.y; }

void hurt(int c, const Shot &s, const Hit &h) {
    shot_fx.take_damage(c, h.damage, h.blood, h.blood_speed, s.vx / h.push_div, s.vy / h.push_div,
                        s.vx, s.vy, s.owner, h.cause);
}

// The end of most behaviours: one step off the timer, freed below 1.
void tick(int i) {
    if (--SHT[i].timer < 1) free_sht(i);
}

void strike(Shot &s) {
    s.timer = SHT_STRUCK;
    s.vx = s.vy = 0;
}

void trail(const Shot &s, int dot, int life) { new_dts(dot, life, s.x, s.y, 0, 0, s.owner); }

// The pieces of a burst, in the order each type calls them.
void sound(const Shot &s, const Burst &b) { play_jsnd(b.sound, ix(s), iy(s)); }
void shake(const Shot &s, const Burst &b) { shot_fx.do_shake(ix(s), iy(s), b.shake); }
void tpl(const Shot &s, const Burst &b) { shot_fx.make_expl(b.tpl, ix(s), iy(s)); }
void sparks(const Shot &s, const Burst &b) {
    shot_fx.do_spark(SPARK, s.x, s.y, b.sparks, 0, 0, SPARK_SPEED, SPARK_LIFE, s.owner);
}
// The end of a blast: it stops where it is and leaves its crater.
void settle(Shot &s, const Burst &b) {
    s.vx = s.vy = 0;
    clrls(b.crater, ix(s), iy(s));
}
// The blast step of the rocket, digger, wreck and bomblet.
void plain_blast(int i, const Burst &b) {
    Shot &s = SHT[i];
    tpl(s, b);
    sht_blast(i, b.blast);
    sound(s, b);
    shake(s, b);
    settle(s, b);
}

// The speed of a child shot: (rand() % range + base) / div.
float child_speed(int range, int base, float div) { return (jrand() % range + base) / div; }

// ---- direct-hit shots ------------------------------------------------------

void do_bullet(int i) {
    Shot &s = SHT[i];
    if (s.timer > SHT_STRUCK) {
        s.vy += FALL_SLOW;
        s.x += s.vx;
        s.y += s.vy;
    }
    if (s.timer > SHT_STRUCK && gp(ix(s), iy(s), s.vy) != 0) {
        strike(s);
        clrls(SPR_HOLE, ix(s), iy(s));
    }
    int c = get_coll(ix(s), iy(s));
    if (hit_plr(c, s.owner) && s.timer > SHT_STRUCK) {
        s.timer = SHT_STRUCK;
        // Kinds outside the table come from no weapon: they hurt nobody.
        if (s.aux >= 0 && s.aux < 3) hurt(c, s, BULLET_HIT[s.aux]);
        s.vx = s.vy = 0;
    }
    tick(i);
}

// The timer of a droplet is counted by the drawing pass.
void do_droplet(int i) {
    Shot &s = SHT[i];
    s.vy += FALL_DROP;
    s.x += s.vx;
    s.y += s.vy;
    int c = get_coll(ix(s), iy(s));
    if (hit_plr(c, s.owner)) {
        if (s.active == 1) hurt(c, s, DROPLET_HIT);
        s.vx = s.vy = 0;
        s.active = 2;  // spent: flies on, hurts nobody
    }
}

void do_splat_ball(int i) {
    Shot &s = SHT[i];
    if (s.timer > SHT_STRUCK) {
        if (gp((int)(s.x + s.vx), (int)(s.y + s.vy), s.vy) != 0) strike(s);
        int c = get_coll_circ(ix(s), iy(s), PROBE_R);
        if (hit_plr(c, s.owner)) {
            hurt(c, s, SPLAT_HIT);
            s.timer = SHT_STRUCK;
        } else {
            s.x += s.vx;
            s.y += s.vy;
            s.vy += FALL;
        }
    }
    if (s.timer == SHT_STRUCK) {
        play_jsnd(SND_SPLAT, ix(s), iy(s));
        shot_fx.do_spark(SPARK, s.x, s.y, SPLAT_SPARKS, s.vx / 2, s.vy / 2, SPARK_SPEED, SPARK_LIFE, s.owner);
        shot_fx.do_spark(FLAME, s.x, s.y, SPLAT_FLAMES, s.vx / 2, s.vy / 2, SPLAT_FLAME_SPEED,
                         SPLAT_FLAME_LIFE, s.owner);
    }
    if (s.timer == SHT_BLAST) {
        s.vx = s.vy = 0;
        draw_lsblood(SPR_STAIN, ix(s), iy(s), STAIN_SOFT, STAIN_HARD);
    }
    tick(i);
}

void do_dart(int i) {
    Shot &s = SHT[i];
    if (s.timer > SHT_STRUCK) {
        s.vy += FALL_SLOW;
        s.x += s.vx;
        s.y += s.vy;
    }
    if (s.timer > SHT_STRUCK && gp(ix(s), iy(s), s.vy) != 0) {
        if (s.foe == -1) clrls(SPR_HOLE, ix(s), iy(s));  // only fragments dig
        s.vx = s.vy = 0;
        free_sht(i);
    }
    // Also for a dart just freed: one that lands inside a body hurts it.
    int c = get_coll(ix(s), iy(s));
    if (is_body(c) && PLR[c].active && (c != s.owner || s.foe == -1) && s.timer > SHT_STRUCK) {
        hurt(c, s, DART_HIT);
        strike(s);
    }
    tick(i);
}

float clamp_swarm(float v) { return v < -SWARM_MAX ? -SWARM_MAX : (v > SWARM_MAX ? SWARM_MAX : v); }

void do_swarm(int i) {
    Shot &s = SHT[i];
    s.vx += (jrand() % 100 - 50) / 1000.0f;
    s.vy += (jrand() % 100 - 50) / 1000.0f;
    s.vx = clamp_swarm(s.vx);
    s.vy = clamp_swarm(s.vy);
    if (gp(ix(s), (int)(s.y + s.vy), s.vy) != 0) {
        s.vy = -s.vy;
    } else if (gp((int)(s.x + s.vx), iy(s), s.vy) != 0) {
        s.vx = -s.vx;
    } else {
        s.x += s.vx;
        s.y += s.vy;
    }
    // It stings anybody, its thrower too.
    int c = get_coll(ix(s), iy(s));
    if (is_body(c) && PLR[c].active) {
        s.timer = 0;
        hurt(c, s, SWARM_HIT);
        s.vx = s.vy = 0;
    }
    tick(i);
}

// Traced once; from then on (vx, vy) hold the start point and the drawing
// pass shows and frees it.
void do_beam(int i) {
    Shot &s = SHT[i];
    if (s.timer == 0) return;
    float sx = s.x, sy = s.y;
    for (int k = 0; k < BEAM_STEPS; k++) {
        s.x += s.vx;
        s.y += s.vy;
        bool end = gp(ix(s), iy(s), s.vy) != 0;
        int c = get_coll(ix(s), iy(s));
        if (hit_plr(c, s.owner)) {
            hurt(c, s, s.aux == BEAM_OF_ORB ? ORB_BEAM_HIT : BEAM_HIT);
            end = true;
        }
        if (end) {
            if (s.aux == 0) clrls(SPR_HOLE, ix(s), iy(s));
            new_sht(0, SHOT::bullet, MARKER_TIMER, s.x, s.y, 0, 0, 0, BULLET_SINGLE, s.owner);
            break;
        }
    }
    s.vx = sx;
    s.vy = sy;
    s.timer = 0;
}

// No gravity: the orb slides along whatever it touches. Its timer and its
// beams are the drawing pass's.
void do_beam_orb(int i) {
    Shot &s = SHT[i];
    for (int k = 0; k < ORB_SUBSTEPS; k++) {
        const Motion before = {s.x, s.y, s.vx, s.vy};
        Repulsion w;
        pnt_repulsion_pair(SPR_ORB_WEIGHT_X, SPR_ORB_WEIGHT_Y, (int)(s.x - ORB_WEIGHT_D),
                           (int)(s.y - ORB_WEIGHT_D), s.owner, w);
        const int rx = w.x, ry = w.y, nx = w.nx, ny = w.ny;
        s.vx -= rx / ORB_DIV;
        s.vy -= ry / ORB_DIV;
        s.vx *= 1 - (rx < 0 ? -rx : rx) / ORB_DIV;
        s.vy *= 1 - (ry < 0 ? -ry : ry) / ORB_DIV;
        if (nx > ORB_STUCK || ny > ORB_STUCK) s.vx = s.vy = 0;
        s.x += s.vx;
        s.y += s.vy;
        if (gp(ix(s), (int)(s.y + 3), s.vy) == GP::platform) s.vy = -s.vy;
        if (before.same({s.x, s.y, s.vx, s.vy})) break;   // at rest: the rest repeats
    }
}

// ---- bursting shots --------------------------------------------------------

// Grenades never strike: only the thrower's fuse brings them to ignition.
void grenade_like(int i, const Burst &b, bool cluster) {
    Shot &s = SHT[i];
    if (s.timer > SHT_STRUCK) grenade_physics(&s.x, &s.y, &s.vx, &s.vy, s.owner);
    if (s.timer == SHT_STRUCK) {
        sound(s, b);
        shake(s, b);
        sparks(s, b);
    }
    if (s.timer == SHT_BLAST) {
        tpl(s, b);
        if (cluster) {
            for (int k = 0; k < BOMBLETS; k++) {
                int a = jrand() % BOMBLET_ARC + BOMBLET_A0;  // upward
                float v = (jrand() % 1000) / 4000.0f + 1;
                new_sht(-1, SHOT::bomblet, CHILD_TIMER, s.x, s.y, jcos[a] * v, jsin[a] * v, 0, 1, s.owner);
            }
        }
        sht_blast(i, b.blast);
        settle(s, b);
    }
    tick(i);
}

void do_grenade(int i) { grenade_like(i, GRENADE, false); }
void do_cluster_grenade(int i) { grenade_like(i, CLUSTER, true); }

void do_bomblet(int i) {
    Shot &s = SHT[i];
    if (s.timer > SHT_STRUCK) {
        s.x += s.vx;
        s.y += s.vy;
        s.vy += FALL;
        if (gp(ix(s), iy(s), s.vy) != 0) strike(s);
        if (((s.timer - 2) & 1) == 0) trail(s, DOT::impact_flash, TRAIL_LONG);
        // Any body sets it off, its thrower too.
        int c = get_coll_circ(ix(s), iy(s), PROBE_R);
        if (is_body(c) && PLR[c].active) strike(s);
    }
    if (s.timer == SHT_STRUCK) sparks(s, BOMBLET);
    if (s.timer == SHT_BLAST) plain_blast(i, BOMBLET);
    tick(i);
}

void do_mine(int i) {
    Shot &s = SHT[i];
    if (s.timer > SHT_STRUCK) {
        if (gp(ix(s), (int)(s.y + s.vy), s.vy) != 0) {
            s.vy *= MINE_BOUNCE;
            s.vx *= MINE_ROLL;
        } else if (gp((int)(s.x + s.vx), iy(s), s.vy) != 0) {
            s.vx *= MINE_WALL;
        }
        s.x += s.vx;
        s.y += s.vy;
        s.vy += FALL;
    }
    if (s.timer > MINE_LAST_CHECK && s.timer < MINE_ARMED) {
        for (int k = 0; k < MINE_PROBES; k++) {
            int dx = ((jrand() >> 8) % MINE_REACH) - MINE_REACH / 2;
            int dy = ((jrand() >> 8) % MINE_REACH) - MINE_REACH / 2;
            int c = get_coll((int)(dx + s.x), (int)(dy + s.y));
            if (is_body(c) && PLR[c].active) s.timer = MINE_FUSE;
        }
    }
    if (s.timer == SHT_STRUCK) {
        sound(s, MINE);
        shake(s, MINE);
        tpl(s, MINE);
        sparks(s, MINE);
    }
    if (s.timer == SHT_BLAST) {
        sht_blast(i, MINE.blast);
        settle(s, MINE);
    }
    tick(i);
}

void do_rocket(int i) {
    Shot &s = SHT[i];
    if (s.timer > SHT_STRUCK) {
        s.x += s.vx;
        s.y += s.vy;
        s.vy += FALL;
        if (gp(ix(s), iy(s), s.vy) != 0) strike(s);
        if (s.timer > SHT_STRUCK && hit_plr(get_coll(ix(s), iy(s)), s.owner)) strike(s);
        if ((s.timer & 7) == 0) trail(s, DOT::impact_puff, TRAIL_SHORT);
        if (((s.timer - 2) & 3) == 0) trail(s, DOT::impact_flash, TRAIL_LONG);
    }
    if (s.timer == SHT_STRUCK) sparks(s, ROCKET);
    if (s.timer == SHT_BLAST) plain_blast(i, ROCKET);
    tick(i);
}

// The steered digging missile: tunnels through soft ground, goes off on hard
// rock or a body, falls in the air. Its heading and speed underground are
// set by the owner's steering; aux tells the steering where it is.
void do_digger(int i) {
    Shot &s = SHT[i];
    if (s.timer > SHT_STRUCK) {
        if (hit_plr(get_coll_circ(ix(s), iy(s), PROBE_R), s.owner)) s.timer = SHT_STRUCK;
        int g = gpc(ix(s), iy(s));
        if (g >= HARD_MIN && g <= HARD_MAX && s.timer > SHT_STRUCK) s.timer = SHT_STRUCK;
        if (g < HARD_MIN) {
            s.aux = 0;
        } else {
            s.aux = 1;
            clrls(SPR_HOLE, (int)(s.x - 2 * s.vx), (int)(s.y - 2 * s.vy));  // the tunnel behind it
        }
        if (s.timer % 5 == 0) trail(s, DOT::impact_burst, TRAIL_LONG);
        s.vy += FALL;
        s.vx *= DRAG;
        s.vy *= DRAG;
        s.x += s.vx;
        s.y += s.vy;
    }
    if (s.timer == SHT_STRUCK) sparks(s, DIGGER);
    if (s.timer == SHT_BLAST) plain_blast(i, DIGGER);
    tick(i);  // freeing it lets go of the owner's steering
}

void do_firework(int i) {
    Shot &s = SHT[i];
    const Burst &b = FIREWORK;
    if (s.timer > SHT_STRUCK) grenade_physics(&s.x, &s.y, &s.vx, &s.vy, s.owner);
    if (s.timer == FIREWORK_DIG) clrls(SPR_FIREWORK_PIT, ix(s), iy(s));
    if (s.timer <= FIREWORK_RISE) {
        s.vy -= FIREWORK_LIFT;
        if (s.timer % 10 == 0) trail(s, DOT::impact_puff, TRAIL_LONG);
    }
    if (s.timer == SHT_STRUCK) {
        tpl(s, b);
        sound(s, b);
        shake(s, b);
        sparks(s, b);
    }
    if (s.timer == SHT_BLAST) {
        // Darts to the right, downward and to the left; no blast of its own.
        for (int k = 0; k < FIREWORK_DARTS; k++) {
            int a = jrand() % FIREWORK_ARC;
            float v = child_speed(50, 50, 100.0f);
            new_sht(-1, SHOT::dart, CHILD_TIMER, s.x, s.y, jcos[a] * v, jsin[a] * v, 0, 1, s.owner);
        }
        settle(s, b);
    }
    tick(i);
}

void do_jet_wreck(int i) {
    Shot &s = SHT[i];
    if (s.timer > SHT_STRUCK) {
        s.x += s.vx;
        s.y += s.vy;
        s.vy += FALL;
        s.vy *= DRAG;
        s.vx *= DRAG;
        if (gp(ix(s), iy(s), s.vy) != 0) strike(s);
        if (hit_plr(get_coll_circ(ix(s), iy(s), PROBE_R), s.owner) && s.timer > SHT_STRUCK) strike(s);
        if (s.timer % 15 == 0) trail(s, DOT::impact_puff, TRAIL_LONG);
        if (s.timer % 5 == 0) trail(s, DOT::impact_flash, TRAIL_SHORT);
    }
    if (s.timer == SHT_STRUCK) {
        sparks(s, WRECK);
        shot_fx.do_spark(FLAME, s.x, s.y, WRECK_FLAMES, 0, 0, FLAME_SPEED, FLAME_LIFE, s.owner);
    }
    if (s.timer == SHT_BLAST) plain_blast(i, WRECK);
    tick(i);
}

// Rolls on to the end, letting out five swarm particles a pass over its
// last passes.
void do_swarm_bomb(int i) {
    Shot &s = SHT[i];
    grenade_physics(&s.x, &s.y, &s.vx, &s.vy, s.owner);
    if (s.timer <= SWARM_RELEASE) {
        if (s.timer == SWARM_DIG) clrls(SPR_SWARM_PIT, ix(s), iy(s));
        for (int k = 0; k < SWARM_PER_PASS; k++) {
            int a = jrand() % 256;
            float v = child_speed(50, 50, 100.0f);
            new_sht(-1, SHOT::swarm, SWARM_TIMER, s.x, s.y, jcos[a] * v, jsin[a] * v, 0, 1, s.owner);
        }
    }
    tick(i);
}
}  // namespace

const ShotBehaviour SHOT_BEHAVIOUR[SHOT::count] = {
    do_bullet,           // bullet
    do_droplet,          // droplet
    do_grenade,          // grenade
    do_mine,             // mine
    do_rocket,           // rocket
    do_splat_ball,       // splat_ball
    do_digger,           // digger
    do_crate_spawner,    // crate_spawner
    do_dart,             // dart
    do_firework,         // firework
    do_jet_wreck,        // jet_wreck
    do_swarm,            // swarm
    do_swarm_bomb,       // swarm_bomb
    do_crate,            // crate
    do_beam,             // beam
    do_beam_orb,         // beam_orb
    do_bomblet,          // bomblet
    do_cluster_grenade,  // cluster_grenade
};

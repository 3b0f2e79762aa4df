// Weapon use: the players' magazines and cartridges, and turning the fire
// key into shots, heals and jet rides once per frame.
#include "weapons/weapons.h"

#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "players/jet.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"

namespace {
enum : int {
    FULL_MAG = 1000,
    REFILL_STEP = 8,          // a refill takes 125 frames
    SINCE_SHOT_MAX = 5000,
    SCATTER_BULLETS = 35,
    FUSE_LONGEST = 400,       // passes, for a tap of the key
    FUSE_HOLD_CUT = 375,      // holding longer than this shortens it no further
    HEAL = 80,
    RELEASED = 2, HELD = 1,   // fire_state
};
// Scatter gun: the spread is SCATTER_WIDTH angle steps wide uncharged and
// narrows by one step per SCATTER_CHARGE_STEP of charge.
constexpr double SCATTER_WIDTH = 22, SCATTER_HALF = 11, SCATTER_CHARGE_STEP = 5;

constexpr WeaponTrigger REL = WeaponTrigger::release, HLD = WeaponTrigger::held,
                        AUT = WeaponTrigger::automatic;
constexpr WeaponAction ONE = WeaponAction::single, SPRAY = WeaponAction::scatter,
                       HEALS = WeaponAction::health, RIDE = WeaponAction::jet;
}  // namespace

// clang-format off
const WeaponInfo WEAPON[WEP::count] = {
//   trigger action            reload charge cost  sound     shot                   timer   aux     launch steer  spread speed {rand, base, k1, k2, div} recoil
    {REL, ONE,                13,  0,   20,   8,        SHOT::bullet,          2000,   1,      false, false, 0,  {10, 300, 0, 0, 100},    0.03},  // 0 single shot
    {AUT, ONE,                0,   0,   10,   9,        SHOT::droplet,         20,     0,      false, false, 0,  {0, 2, 0, 0, 1},         0},  // 1 droplet spray
    {REL, SPRAY,              40,  80,  201,  6,        SHOT::bullet,          2000,   0,      false, false, 0,  {50, 250, 0, 0, 100},    0.02},  // 2 scatter gun
    {REL, ONE,                5,   60,  126,  12,       SHOT::grenade,         FUSE,   0,      false, false, 0,  {0, 80, 3.2, 1, 1000},   0},  // 3 grenade
    {REL, ONE,                5,   0,   501,  NO_SOUND, SHOT::mine,            200000, 0,      false, false, 0,  {0, 10, 0, 0, 100},      0},  // 4 mine
    {HLD, ONE,                3,   0,   20,   5,        SHOT::bullet,          2000,   2,      false, false, 0,  {10, 300, 0, 0, 100},    0.03},  // 5 machine gun
    {REL, ONE,                3,   100, 201,  7,        SHOT::rocket,          2000,   FACING, true,  false, 0,  {10, 160, 1.6, 1.2, 100}, 0.04},  // 6 rocket
    {REL, ONE,                5,   100, 334,  NO_SOUND, SHOT::splat_ball,      FUSE,   FACING, false, false, 0,  {0, 80, 3.2, 1, 100},    0},  // 7 splat ball
    {REL, ONE,                5,   0,   501,  NO_SOUND, SHOT::digger,          2000,   1,      true,  true,  0,  {0, 10, 0, 0, 100},      0},  // 8 digging missile
    {REL, ONE,                3,   0,   20,   14,       SHOT::dart,            2000,   1,      false, false, 60, {10, 200, 0, 0, 100},    0.03},  // 9 dart gun
    {REL, HEALS,              3,   0,   1005, 15,       NO_SHOT,               0,      0,      false, false, 0,  {0, 0, 0, 0, 1},         0},  // 10 health pack
    {REL, ONE,                10,  70,  334,  12,       SHOT::firework,        FUSE,   0,      false, false, 0,  {0, 80, 3.2, 1, 1000},   0},  // 11 firework
    {REL, RIDE,               5,   0,   1005, NO_SOUND, NO_SHOT,               0,      0,      false, false, 0,  {0, 0, 0, 0, 1},         0},  // 12 jet
    {REL, ONE,                10,  70,  334,  12,       SHOT::swarm_bomb,      FUSE,   0,      false, false, 0,  {0, 80, 3.2, 1, 1000},   0},  // 13 swarm bomb
    {HLD, ONE,                0,   0,   2,    18,       SHOT::beam,            1,      0,      false, false, 0,  {0, 2, 0, 0, 1},         0},  // 14 beam
    {REL, ONE,                5,   100, 334,  12,       SHOT::beam_orb,        400,    0,      false, false, 0,  {0, 40, 2.4, 1, 400},    0},  // 15 beam orb
    {REL, ONE,                5,   60,  334,  12,       SHOT::cluster_grenade, FUSE,   0,      false, false, 0,  {0, 80, 3.2, 1, 1000},   0},  // 16 cluster grenade
};
// clang-format on

uint8_t get_plr_angle(int a, int facing) {
    if (facing == 1) return (uint8_t)a;
    if (facing == -1) return (uint8_t)((128 - a) & 255);
    return 0;
}

namespace {

int slot(int p, int w) { return p * AMMO_STRIDE + w; }

// Every slot of the player, not only the held weapon, refills.
void refill(int p) {
    for (int w = 0; w < AMMO_STRIDE; w++) {
        int a = slot(p, w);
        if (pshot[a] < 1) {
            pshot[a] = 0;
            if (pcart[a] > 0) {
                pcart[a]--;
                preload[a] = 1;
            }
        }
        if (preload[a] == 1) {
            pshot[a] += REFILL_STEP;
            if (pshot[a] > FULL_MAG) {
                pshot[a] = FULL_MAG;
                preload[a] = 0;
            }
        }
    }
}

bool ready(int p, int w) {
    if (w < 0 || w >= AMMO_STRIDE) return false;   // no magazine to fire from
    int a = slot(p, w);
    const Body &b = PLR[p];
    return preload[a] == 0 && j[J::since_shot + p] >= j[J::reload + p] && pshot[a] > 0 &&
           (j[J::ride_dot + p] == -1 || gpp((int)b.x, (int)b.y, b.vy) == 0);
}

bool triggered(int p, const WeaponInfo &w) {
    switch (w.trigger) {
    case WeaponTrigger::release: return j[J::fire_state + p] == RELEASED;
    case WeaponTrigger::held: return j[J::fire_state + p] == HELD;
    case WeaponTrigger::automatic: return j[J::auto_count + p] == 0;
    }
    return false;
}

float shot_speed(const WeaponSpeed &s, int p) {
    double v = s.base;
    if (s.rand_range) v = jrand() % s.rand_range + s.base;
    v += j[J::charge + p] * s.k1 * s.k2;
    return (float)(v / s.div);
}

// Holding the key longer shortens the fuse.
int fuse(int p) {
    int t = 2 * j[J::fire_held + p];
    if (t > FUSE_HOLD_CUT) t = FUSE_HOLD_CUT;
    return FUSE_LONGEST - t;
}

void clear_fire(int p) { j[J::fire_state + p] = j[J::charge + p] = j[J::fire_held + p] = 0; }

// One shot along aim + d; answers nothing, the slot is only kept for the
// steered missile.
void shoot(int p, const WeaponInfo &w, double d, float speed, int timer, int aux, int param) {
    Body &b = PLR[p];
    int a = (int)(b.aim + d) & 255;
    float dx = (float)b.facing * jcos[a], dy = jsin[a];
    int k = new_sht(1 - p, w.shot_type, timer, b.x, b.y, dx * speed, dy * speed, param, aux, p);
    if (w.steered) j[J::missile + p] = k;   // -1 when the table is full: nothing to steer
    if (w.recoil != 0) {
        b.vx = (float)(b.vx - dx * speed * w.recoil);
        b.vy = (float)(b.vy - dy * speed * w.recoil);
    }
}

void fire_single(int p, const WeaponInfo &w) {
    Body &b = PLR[p];
    double d = 0;
    if (w.spread) d = (jrand() % w.spread - w.spread / 2) / 100.0;
    float speed = shot_speed(w.speed, p);
    int timer = w.timer == FUSE ? fuse(p) : w.timer;
    int aux = w.aux == FACING ? b.facing : w.aux;
    int param = w.launch_angle ? get_plr_angle((int)b.aim & 255, b.facing) : 0;
    if (w.steered) clear_fire(p);
    shoot(p, w, d, speed, timer, aux, param);
}

// Charge narrows the spread: 22 steps uncharged, 6 at the full 80.
void fire_scatter(int p, const WeaponInfo &w) {
    for (int i = 0; i < SCATTER_BULLETS; i++) {
        double s = j[J::charge + p] / SCATTER_CHARGE_STEP;
        int n = (int)(SCATTER_WIDTH - s);
        double d = (jrand() % n) - (SCATTER_HALF - s / 2);
        float speed = shot_speed(w.speed, p);
        shoot(p, w, d, speed, w.timer, w.aux, 0);
    }
}

void fire(int p, int weapon) {
    const WeaponInfo &w = WEAPON[weapon];
    Body &b = PLR[p];
    j[J::since_shot + p] = 0;
    pshot[slot(p, weapon)] -= w.cost;
    switch (w.action) {
    case WeaponAction::single: fire_single(p, w); break;
    case WeaponAction::scatter: fire_scatter(p, w); break;
    case WeaponAction::health:
        b.health += HEAL;
        if (b.health > b.max_health) b.health = b.max_health;
        break;
    case WeaponAction::jet:
        clear_fire(p);
        j[J::ride_dot + p] = -1;
        j[J::jet_dir + p] = JET_START_DIR;
        j[J::jet_time + p] = JET_TIME;
        j[J::jet_ammo + p] = JET_AMMO;
        break;
    }
    if (w.sound != NO_SOUND) play_jsnd(w.sound, (int)b.x, (int)b.y);
}

}  // namespace

void use_wep() {
    int players = jj[JJ::players];
    if (players > 2) players = 2;   // ammunition and j entries exist for two
    for (int p = 0; p < players; p++) {
        if (j[J::dead_time + p] != 0) continue;
        if (j[J::since_shot + p] <= SINCE_SHOT_MAX - 1) j[J::since_shot + p]++;
        refill(p);

        int w = j[J::weapon + p];
        bool known = w >= 0 && w < WEP::count;
        if (known) {
            j[J::reload + p] = WEAPON[w].reload;
            j[J::max_charge + p] = WEAPON[w].max_charge;
        }
        if (j[J::charge + p] > j[J::max_charge + p]) j[J::charge + p] = j[J::max_charge + p];

        if (!ready(p, w)) continue;

        // Automatic rhythm: while the key is held, one frame in auto_period
        // comes round to 0.
        int32_t &count = j[J::auto_count + p];
        if (j[J::fire_state + p] == HELD)
            count++;
        else
            count = 1;
        if (count >= j[J::auto_period + p]) count = 0;

        if (known && triggered(p, WEAPON[w])) fire(p, w);

        // A last shot may overdraw a magazine; the refill starts from 0.
        for (int k = 0; k < AMMO_STRIDE; k++)
            if (pshot[slot(p, k)] < 0) pshot[slot(p, k)] = 0;
    }
}

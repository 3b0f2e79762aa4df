// Weapon 12 turns a player into a jet with its own machine gun; weapon 8
// launches a digging missile that he steers while standing still.
#include "players/jet.h"

#include <cstdint>

#include "core/random.h"
#include "core/records.h"
#include "gfx/gfx.h"
#include "input/actions.h"
#include "particles/dots.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"
#include "weapons/vectors.h"

namespace {
enum : int {
    SND_MACHINE_GUN = 5,
    JET_TURN = 3,             // heading change per frame per held key
    JET_SPEED = 2,            // pixels per frame
    EXHAUST_EVERY = 5,        // frames between exhaust flashes
    EXHAUST_LIFE = 19,
    GUN_SHOT_LIFE = 2000,
    GUN_BULLET_KIND = 2,      // the machine gun's bullets
    WRECK_LIFE = 2000,
    WRECK_AUX = 1,
    MISSILE_TURN = 5,         // heading change per frame per held key
    MISSILE_FUSE = 25,        // a released missile ignites 5 passes later
    MISSILE_STRUCK = 20,      // timer of a missile that has struck
};
constexpr double MISSILE_SPEED = 1.5;   // pixels per pass inside the ground

}  // namespace

bool missile_live(int p, int m) {
    if (m < 0 || m >= NUM_SHT) return false;
    const Shot &s = SHT[m];
    return s.active != 0 && s.type == SHOT::digger && s.owner == p;
}

void detonate_missile(int p) {
    int m = j[J::missile + p];
    // Re-arming a missile that has struck would blast it a second time.
    if (missile_live(p, m) && SHT[m].timer > MISSILE_STRUCK) SHT[m].timer = MISSILE_FUSE;
}

void jet_ride(int i) {
    Body &b = PLR[i];
    int32_t &time = j[J::jet_time + i];
    int32_t &gun = j[J::jet_gun + (i & 1)];
    time -= 1;

    uint8_t a = (uint8_t)j[J::jet_dir + i];
    if (acting(i, ACT::left)) a = (uint8_t)(a - JET_TURN);
    if (acting(i, ACT::right)) a = (uint8_t)(a + JET_TURN);

    if (acting(i, ACT::fire) && j[J::jet_ammo + i] > 0 && gun == 0) {
        j[J::jet_ammo + i] -= 1;
        gun = JET_GUN_PERIOD;
        play_jsnd(SND_MACHINE_GUN, (int)b.x, (int)b.y);
        j[J::since_shot + i] = 0;
        double s = (jrand() % 10 + 300) / 100.0;
        new_sht(1 - i, SHOT::bullet, GUN_SHOT_LIFE, b.x, b.y, (float)(jcos[a] * s), (float)(jsin[a] * s), 0,
                GUN_BULLET_KIND, i);
    }
    if (gun > 0) gun -= 1;

    if (time % EXHAUST_EVERY == 0) new_dts(DOT::impact_flash, EXHAUST_LIFE, b.x, b.y, 0, 0, i);

    // One pixel ahead is tested; other bodies and gravity do not matter.
    if (gpp((int)(b.x + jcos[a]), (int)(b.y + jsin[a]), b.vy) == 0) {
        b.x += JET_SPEED * jcos[a];
        b.y += JET_SPEED * jsin[a];
        j[J::jet_dir + i] = a;
    } else {
        time = -1;
    }
    if (acting(i, ACT::jump)) time = -1;

    if (time == -1) {
        // He jumps out at the jet's speed; the empty jet flies on.
        b.vx = JET_SPEED * jcos[a];
        b.vy = JET_SPEED * jsin[a];
        new_sht(1 - i, SHOT::jet_wreck, WRECK_LIFE, b.x, b.y, jcos[a], jsin[a], 0, WRECK_AUX, i);
    }
}

void steer_missile(int i) {
    int32_t &m = j[J::missile + i];
    // Its slot freed (the missile exploded) or taken by another shot since.
    if (!missile_live(i, m)) {
        m = -1;
        return;
    }
    Shot &s = SHT[m];
    if (s.aux == 1) {
        // In the ground: steered, at a fixed speed; the turn counts next frame.
        uint8_t h = s.param;
        s.vx = (float)(MISSILE_SPEED * jcos[h]);
        s.vy = (float)(MISSILE_SPEED * jsin[h]);
        if (acting(i, ACT::left)) s.param = (uint8_t)(s.param - MISSILE_TURN);
        if (acting(i, ACT::right)) s.param = (uint8_t)(s.param + MISSILE_TURN);
    } else {
        // In the air it falls, and its heading follows its path.
        float ux, uy;
        get_r_vect(s.vx, s.vy, &ux, &uy);
        s.param = get_A(ux, uy);
    }
    if (acting(i, ACT::jump)) {
        detonate_missile(i);
        m = -1;
    }
}

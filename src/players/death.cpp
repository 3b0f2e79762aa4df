// A player dies when his health falls below 1, whoever took it. The kill is
// scored for the other player, his spare cartridges scatter as crates, and
// he comes back on foot RESPAWN_DELAY frames later with full health.
#include "players/death.h"

#include "collision/collision.h"
#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "players/jet.h"
#include "weapons/shots.h"

namespace {
enum : int {
    SND_DEATH = 4,
    NOBODY = 3,               // flag_holder when nobody holds the flag
    BLOOD_PER_MULT = 60,      // blood dots per step of the blood multiplier
    BLOOD_SPEED = 1200,
    BLOOD_RED = 1,
    CRATE_LIFE = 10000, CRATE_LIFE_SPREAD = 5000,
    CRATE_DX = -4, CRATE_DY = -3,
    START_CARTS = 2,          // cartridges of the start weapon after respawn
    RESPAWN_AT_POINT = 1,     // respawn_mode: 1 a random respawn point, 2 where he died
    RESPAWN_POINTS = 2,
    // dead_time is 1 at death and 2 at the end of that frame, so this is
    // reached RESPAWN_DELAY frames later.
    RESPAWN_AFTER = RESPAWN_DELAY + 1,
};

// His spare cartridges, each weapon's as one crate; every magazine is lost.
void drop_cartridges(int i) {
    const Body &b = PLR[i];
    for (int w = 0; w < AMMO_STRIDE; w++) {
        int a = i * AMMO_STRIDE + w;
        if (pcart[a] != 0) {
            float vy = (float)((jrand() % 100) / 100.0);
            float vx = (float)((jrand() % 100 - 50) / 100.0);
            int timer = CRATE_LIFE + jrand() % CRATE_LIFE_SPREAD;
            // A full shot table makes no crate; the cartridges are lost.
            new_sht(-1, SHOT::crate, timer, b.x + CRATE_DX, b.y + CRATE_DY, vx, vy, pcart[a] & 255, w, i);
        }
        pshot[a] = 0;
        preload[a] = 0;
        pcart[a] = 0;
    }
    int sw = jj[JJ::start_weapon];
    // The start weapon comes from the options file: only a slot he has.
    if (sw >= 0 && sw < AMMO_STRIDE) pcart[i * AMMO_STRIDE + sw] = START_CARTS;
    j[J::weapon + i] = sw;
}

void die(int i) {
    Body &b = PLR[i];
    update_coll_mask(0, 0, -1, 0, &b.mask_x, &b.mask_y, &b.mask_sprite, &b.mask_mode, i);
    b.active = 0;
    if (j[J::flag_holder] == i) j[J::flag_holder] = NOBODY;
    // Whatever killed him, suicide included, the other player scores.
    PLR[1 - i].kills += 1;
    play_jsnd(SND_DEATH, (int)b.x, (int)b.y);
    if (jj[JJ::players] == 1 && i == 0) {
        jj[JJ::lives] -= 1;
        jj[JJ::streak] = 0;
    }
    // His steered missile goes off; the entry is kept for the view.
    detonate_missile(i);
    j[J::jet_time + i] = -1;
    j[J::ride_dot + i] = -1;
    do_blood(b.x, b.y, j[J::blood_mult] * BLOOD_PER_MULT, 0, 0, BLOOD_SPEED, i, BLOOD_RED);
    do_kill(b.x, b.y, i);
    drop_cartridges(i);
    j[J::dead_time + i] = 1;
    b.rope = 0;
    b.vx = 0;
    b.vy = 0;
    b.health = b.max_health;
}

void respawn(int i) {
    Body &b = PLR[i];
    b.active = 1;
    if (jj[JJ::respawn_mode] == RESPAWN_AT_POINT) {
        int r = jrand() % RESPAWN_POINTS;
        b.x = (float)j[J::spawn_x + r];
        b.y = (float)j[J::spawn_y + r];
    }
    j[J::dead_time + i] = 0;
}
}  // namespace

void player_death(int i) {
    if (i < 0 || i > 1) return;
    // Only the living can die: a dead body whose health stays below 1 must
    // not be killed again every frame.
    if (j[J::dead_time + i] == 0 && PLR[i].health < 1) die(i);
    if (j[J::dead_time + i] != 0) {
        j[J::dead_time + i] += 1;
        // The view follows his missile's slot only while it is still his.
        int m = j[J::missile + i];
        if (m != -1 && !missile_live(i, m)) j[J::missile + i] = -1;
    }
    if (j[J::dead_time + i] > RESPAWN_AFTER) respawn(i);
}

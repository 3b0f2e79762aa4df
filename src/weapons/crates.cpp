// Crates of ammunition and health, and the invisible spawners that drop
// them where the level asks.
#include "weapons/crates.h"

#include "collision/collision.h"
#include "core/records.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "players/rope.h"
#include "weapons/shots.h"
#include "weapons/weapons.h"

namespace {
enum : int {
    CRATE_LIFE = 10000,        // passes, plus up to CRATE_LIFE_RAND - 1
    CRATE_LIFE_RAND = 5000,
    SPAWNER_CARTS = 2,         // cartridges in a spawner's crate
    CRATE_LIST_SIZE = 50,      // entries of jj crate_list
    PICKUP_RADIUS = 4,
    FOOT = 3,                  // the crate's bottom, below its centre
    HEALTH_GAIN = 200,
    SND_HEALTH = 15,
    SND_AMMO = 17,
};
constexpr double BOUNCE_Y = -0.3, BOUNCE_Y_DRAG = 0.5, BOUNCE_X = -0.5;
constexpr double GRAVITY = 0.016, AIR_DRAG = 0.992;

int crate_life() { return jrand() % CRATE_LIFE_RAND + CRATE_LIFE; }

// The weapon of a spawner's next crate: its own, or one from the crate list.
int crate_weapon(const Shot &s) {
    if (jj[JJ::weapon_set] == 1) return s.aux;
    int n = jj[JJ::crate_count];
    if (n > CRATE_LIST_SIZE) n = CRATE_LIST_SIZE;
    if (n < 1) return s.aux;   // an empty list would divide by zero
    return jj[JJ::crate_list + jrand() % n];
}

// The player the crate's landscape tests look through: the nearer one, so a
// crate lands on the farther player's body but falls through the collector.
int ignored_player(const Shot &s) {
    if (jj[JJ::players] == 1) return 0;
    int x = (int)s.x, y = (int)s.y;
    int d0 = dist2(x, y, (int)PLR[0].x, (int)PLR[0].y);
    int d1 = dist2(x, y, (int)PLR[1].x, (int)PLR[1].y);
    return d0 < d1 ? 0 : 1;
}

// Hands the crate to player c when he may take it.
void collect(int i, int c) {
    Shot &s = SHT[i];
    Body &b = PLR[c];
    if (s.aux == WEP::health_pack) {
        if (b.health >= b.max_health) return;   // left lying for someone hurt
        play_jsnd(SND_HEALTH, (int)b.x, (int)b.y);
        b.health += HEALTH_GAIN;
        if (b.health > b.max_health) b.health = b.max_health;
        free_sht(i);
        return;
    }
    play_jsnd(SND_AMMO, (int)b.x, (int)b.y);
    if (s.aux >= 0 && s.aux < AMMO_STRIDE) pcart[c * AMMO_STRIDE + s.aux] += s.param;
    free_sht(i);
}
}  // namespace

void do_crate_spawner(int i) {
    Shot &s = SHT[i];
    if (s.timer == 1) {
        int w = crate_weapon(s);
        int k = new_sht(-1, SHOT::crate, crate_life(), s.vx, s.vy, 0, 0, SPAWNER_CARTS, w, -1);
        if (k != -1) SHT[k].spawner = i;
    }
    s.timer--;
    if (s.timer < 0) s.timer = 0;
}

void do_crate(int i) {
    Shot &s = SHT[i];
    int self = ignored_player(s);
    if (gp2((int)s.x, (int)(s.y + s.vy + FOOT), s.vy, self) != 0) {
        s.vy = (float)(s.vy * BOUNCE_Y);
        s.vx = (float)(s.vx * BOUNCE_Y_DRAG);
    } else if (gp2((int)(s.x + s.vx), (int)(s.y + FOOT), s.vy, self) != 0) {
        s.vx = (float)(s.vx * BOUNCE_X);
    }
    s.x += s.vx;
    s.y += s.vy;
    s.vy = (float)(s.vy + GRAVITY);
    s.vx = (float)(s.vx * AIR_DRAG);
    s.vy = (float)(s.vy * AIR_DRAG);

    int c = get_coll_circ2((int)s.x, (int)s.y, PICKUP_RADIUS);
    if ((c == 0 || c == 1) && PLR[c].active) collect(i, c);

    s.timer--;
    if (s.timer < 0 && s.spawner == -1) free_sht(i);

    // A collected spawner crate sets its spawner going again (two players only).
    if (s.active == 0 && s.spawner >= 0 && s.spawner < NUM_SHT && jj[JJ::players] == 2)
        SHT[s.spawner].timer = crate_life();
}

// Weapon use (magazines, refills, triggers, spread, fuses, charge) and the
// crates and crate spawners of the shot pass.
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "collision/collision.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "platform/headless.h"
#include "weapons/crates.h"
#include "weapons/shots.h"
#include "weapons/weapons.h"

// Both players sit on row 100, player 0 at x 200 and player 1 at x 300, in a one-player match
// unless a test sets jj[JJ::players] again.
class Weapons : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        for (int p = 0; p < 2; p++) {
            PLR[p].x = 200.0f + 100.0f * p;
            PLR[p].y = 100.0f;
        }
        jj[JJ::players] = 1;
    }

    // Player 0 holds weapon w with a full magazine.
    static void arm(int w, int mag = 1000, int carts = 0) {
        // j holds player 0's per-player values; pshot is the magazine, which the refill test shows
        // is full at 1000, and pcart counts the cartridges left for refills.
        j[J::weapon] = w;
        pshot[w] = mag;
        pcart[w] = carts;
    }
    // One frame of player 0's fire key as player control leaves it.
    static void frame(bool down) {
        // Fire state 0 is up, 1 held and 2 released. Charge grows only once the reload has passed
        // and no charge lock is set.
        int32_t &fs = j[J::fire_state];
        if (down) {
            fs = 1;
            j[J::fire_held]++;
            if (j[J::since_shot] >= j[J::reload] && j[J::charge_lock] == 0) j[J::charge]++;
        } else {
            // The released state lasts for exactly one use_wep call. The next up-frame clears it
            // together with charge and hold count, so a release fires once.
            if (fs == 2) {
                fs = 0;
                j[J::charge] = j[J::fire_held] = 0;
            }
            if (fs == 1) fs = 2;
        }
        use_wep();
    }
    // Fires a release weapon this frame with the given key history.
    static void release(int held = 1, int charge = 0) {
        // Resetting to 0 after the call keeps a later use_wep in the same test from seeing a
        // second release.
        j[J::fire_state] = 2;
        j[J::fire_held] = held;
        j[J::charge] = charge;
        use_wep();
        j[J::fire_state] = 0;
    }
    static int live_shots() {
        int n = 0;
        for (auto &s : SHT) n += s.active != 0;
        return n;
    }
    static int first_shot() {
        for (int i = 0; i < NUM_SHT; i++)
            if (SHT[i].active) return i;
        return -1;
    }
    // The table angle whose direction (facing right) a velocity points along.
    static int angle_of(float vx, float vy) {
        // Brute-force search for the table angle with the largest cosine to the velocity; the
        // strict > keeps the lowest angle on a tie.
        double len = std::sqrt((double)vx * vx + (double)vy * vy);
        int best = 0;
        double dot = -2;
        for (int a = 0; a < 256; a++) {
            double d = (vx * jcos[a] + vy * jsin[a]) / len;
            if (d > dot) dot = d, best = a;
        }
        return best;
    }
    static int sounds_of(int n) {
        int k = 0;
        for (auto &e : headless::sounds()) k += e.sample == n;
        return k;
    }
};

// ---- magazines and refills -----------------------------------------------------

TEST_F(Weapons, OverdrawnMagazineStillFiresAndRefillsNextFrame) {
    // The shot costs more than the 30 left, so all 35 pellets still go out. The magazine is
    // clamped to 0 at the frame's end, and on the next frame one cartridge starts a refill at 8.
    arm(WEP::scatter_gun, 30, 1);   // 30 left, a shot costs 201
    release();
    EXPECT_EQ(live_shots(), 35);
    EXPECT_EQ(pshot[WEP::scatter_gun], 0);   // -171 after the shot, 0 at the frame's end
    EXPECT_EQ(preload[WEP::scatter_gun], 0);
    use_wep();
    EXPECT_EQ(pcart[WEP::scatter_gun], 0);
    EXPECT_EQ(preload[WEP::scatter_gun], 1);
    EXPECT_EQ(pshot[WEP::scatter_gun], 8);
}

TEST_F(Weapons, EmptyWeaponWithoutCartridgesNeverFires) {
    arm(WEP::single_shot, 0, 0);
    for (int i = 0; i < 20; i++) release();
    EXPECT_EQ(live_shots(), 0);
    EXPECT_EQ(pshot[0], 0);
    EXPECT_EQ(preload[0], 0);
}

// Refill adds 8 per frame, so 8 × 125 = 1000 is reached on frame 125. Firing stays blocked until
// preload clears one frame later, and one single shot then costs 20 (1000 → 980).
TEST_F(Weapons, RefillTakes125FramesAndBlocksFiringUntilDone) {
    arm(WEP::single_shot, 0, 2);
    pcart[7] = 1;   // a weapon not held refills too
    use_wep();
    EXPECT_EQ(pcart[0], 1);
    EXPECT_EQ(preload[0], 1);
    EXPECT_EQ(pshot[0], 8);
    EXPECT_EQ(preload[7], 1);
    for (int i = 2; i <= 124; i++) use_wep();
    release();   // frame 125: full, but still refilling
    EXPECT_EQ(pshot[0], 1000);
    EXPECT_EQ(preload[0], 1);
    EXPECT_EQ(live_shots(), 0);
    release();   // frame 126: the refill ends and the weapon fires
    EXPECT_EQ(preload[0], 0);
    EXPECT_EQ(live_shots(), 1);
    EXPECT_EQ(pshot[0], 980);
    EXPECT_EQ(pcart[0], 1);
}

// While dead_time is non-zero, neither the refill nor the since_shot counter advances. Clearing it
// lets the held cartridge start the refill at once.
TEST_F(Weapons, DeadPlayerNeitherRefillsNorCountsTime) {
    arm(WEP::single_shot, 0, 1);
    j[J::dead_time] = 5;
    j[J::since_shot] = 7;
    for (int i = 0; i < 10; i++) release();
    EXPECT_EQ(pcart[0], 1);
    EXPECT_EQ(pshot[0], 0);
    EXPECT_EQ(j[J::since_shot], 7);
    EXPECT_EQ(live_shots(), 0);
    j[J::dead_time] = 0;
    use_wep();
    EXPECT_EQ(pcart[0], 0);
    EXPECT_EQ(pshot[0], 8);
}

TEST_F(Weapons, SinceShotSaturatesAt5000) {
    j[J::since_shot] = 4999;
    use_wep();
    EXPECT_EQ(j[J::since_shot], 5000);
    use_wep();
    EXPECT_EQ(j[J::since_shot], 5000);
}

// ---- triggers ---------------------------------------------------------------

TEST_F(Weapons, SingleShotWaitsItsReload) {
    // The first shot's frame plus gap - 1 plain frames puts the second release gap frames later;
    // it succeeds at 13 but not at 12.
    for (int gap : {12, 13}) {
        SetUp();
        arm(WEP::single_shot);
        release();
        ASSERT_EQ(live_shots(), 1);
        for (int i = 1; i < gap; i++) use_wep();
        release();
        EXPECT_EQ(live_shots(), gap == 13 ? 2 : 1) << "released " << gap << " frames later";
    }
}

// Held frames 4, 9, 14 and 19 fire. Releasing sets auto_count to 1, so the next hold starts the
// count again.
TEST_F(Weapons, DropletSprayFiresOnEveryFifthHeldFrame) {
    arm(WEP::droplet_spray);
    std::vector<int> fired;
    for (int f = 1; f <= 20; f++) {
        int before = live_shots();
        frame(true);
        if (live_shots() > before) fired.push_back(f);
    }
    EXPECT_EQ(fired, (std::vector<int>{4, 9, 14, 19}));
    frame(false);   // letting go restarts the rhythm
    EXPECT_EQ(j[J::auto_count], 1);
}

TEST_F(Weapons, TriggerKinds) {
    const struct { int weapon, frames_held, shots; } cases[] = {
        {WEP::machine_gun, 10, 4},    // held, every 3rd frame
        {WEP::beam, 10, 10},          // held, every frame
        {WEP::single_shot, 10, 0},    // a release weapon waits for the release
    };
    for (auto &c : cases) {
        SetUp();
        arm(c.weapon);
        for (int i = 0; i < c.frames_held; i++) frame(true);
        EXPECT_EQ(live_shots(), c.shots) << "weapon " << c.weapon;
    }
}

TEST_F(Weapons, WeaponOutsideTheTableKeepsSettingsAndFiresNothing) {
    // Weapon 20 lies outside the weapon table. use_wep then overwrites neither reload nor
    // max_charge and takes nothing from the magazine.
    arm(20);
    j[J::reload] = 7;
    j[J::max_charge] = 33;
    j[J::charge] = 50;
    release(1, 50);
    EXPECT_EQ(j[J::reload], 7);
    EXPECT_EQ(j[J::max_charge], 33);
    EXPECT_EQ(live_shots(), 0);
    EXPECT_EQ(pshot[20], 1000);
}

// ---- what the shots get -----------------------------------------------------

TEST_F(Weapons, ScatterSpreadNarrowsWithCharge) {
    const struct { int charge, lo, hi; } cases[] = {{0, -11, 10}, {80, -3, 2}};
    // Twelve rounds of 35 pellets sample the random spread. Charge 0 covers offsets -11..10 from
    // the aim, while charge 80 narrows it to -3..2.
    for (auto &c : cases) {
        SetUp();
        PLR[0].aim = 30;
        std::set<int> seen;
        for (int round = 0; round < 12; round++) {
            // Clearing the shot table and recounting it before each round gives every round room
            // for all 35 pellets; since_shot = 1000 keeps the reload from blocking.
            std::memset(SHT, 0, sizeof SHT);
            recount_tables();
            arm(WEP::scatter_gun);
            j[J::since_shot] = 1000;
            release(1, c.charge);
            ASSERT_EQ(live_shots(), 35);
            for (auto &s : SHT) {
                if (!s.active) continue;
                seen.insert(angle_of(s.vx, s.vy) - 30);
                float speed = std::hypot(s.vx, s.vy);
                EXPECT_GE(speed, 2.49f);
                EXPECT_LE(speed, 2.995f);
                EXPECT_EQ(s.aux, 0);
                EXPECT_EQ(s.timer, 2000);
            }
        }
        std::set<int> want;
        for (int d = c.lo; d <= c.hi; d++) want.insert(d);
        EXPECT_EQ(seen, want) << "charge " << c.charge;
    }
}

TEST_F(Weapons, ScatterGunSoundsOncePerFiring) {
    arm(WEP::scatter_gun);
    release();
    // Sample 6 plays once for the whole volley, not once per pellet. The mine then adds one shot
    // beside the 35 pellets and plays nothing.
    EXPECT_EQ(sounds_of(6), 1);
    arm(WEP::mine);
    j[J::since_shot] = 1000;
    headless::clear_sounds();
    release();
    EXPECT_EQ(live_shots(), 36);
    EXPECT_TRUE(headless::sounds().empty());
}

TEST_F(Weapons, FuseShortensWithHoldingTheKey) {
    // The fuses fit 400 minus twice the held frames with a floor of 25: 1 → 398, 187 → 26, and 188
    // would give 24, so it stays 25.
    const struct { int held, fuse; } holds[] = {{1, 398}, {187, 26}, {188, 25}, {200, 25}};
    const struct { int weapon, type; } throws[] = {
        {WEP::grenade, SHOT::grenade},       {WEP::splat_ball, SHOT::splat_ball},
        {WEP::firework, SHOT::firework},     {WEP::swarm_bomb, SHOT::swarm_bomb},
        {WEP::cluster_grenade, SHOT::cluster_grenade},
    };
    for (auto &t : throws)
        for (auto &h : holds) {
            SetUp();
            arm(t.weapon);
            release(h.held);
            int i = first_shot();
            ASSERT_NE(i, -1);
            EXPECT_EQ(SHT[i].type, t.type);
            EXPECT_EQ(SHT[i].timer, h.fuse) << "weapon " << t.weapon << " held " << h.held;
        }
}

TEST_F(Weapons, ChargeIsCappedAndSetsTheThrowSpeed) {
    arm(WEP::grenade);
    // Charge 500 is cut to 60, and the throw speed becomes (60 × 3.2 + 80) / 1000 = 0.272 along
    // aim 0, straight to the right.
    release(1, 500);
    EXPECT_EQ(j[J::charge], 60);
    int i = first_shot();
    ASSERT_NE(i, -1);
    EXPECT_FLOAT_EQ(SHT[i].vx, (60 * 3.2f + 80) / 1000);
    EXPECT_NEAR(SHT[i].vy, 0.0f, 1e-6);
    EXPECT_EQ(SHT[i].foe, 1);
    EXPECT_EQ(SHT[i].owner, 0);
}

TEST_F(Weapons, FacingLeftMirrorsTheShotAndTheLaunchAngle) {
    Body &b = PLR[0];
    // Facing left mirrors aim 10 to launch angle 128 - 10 = 118. The body also recoils by 0.04 of
    // the shot's velocity in the opposite direction.
    b.facing = -1;
    b.aim = 10;
    arm(WEP::rocket);
    release(1, 0);
    int i = first_shot();
    ASSERT_NE(i, -1);
    const Shot &s = SHT[i];
    float speed = std::hypot(s.vx, s.vy);
    EXPECT_NEAR(s.vx, -jcos[10] * speed, 1e-5);
    EXPECT_NEAR(s.vy, jsin[10] * speed, 1e-5);
    EXPECT_EQ(s.param, 118);
    EXPECT_EQ(s.aux, -1);
    EXPECT_NEAR(b.vx, -s.vx * 0.04f, 1e-6);   // recoil against the shot
    EXPECT_NEAR(b.vy, -s.vy * 0.04f, 1e-6);
}

TEST_F(Weapons, PlayerAngle) {
    const struct { int a, facing, want; } cases[] = {
        {10, 1, 10}, {10, -1, 118}, {0, -1, 128}, {200, -1, 184}, {10, 0, 0},
    };
    // Facing left gives 128 - a kept in a byte, so 200 becomes -72 + 256 = 184; facing 0 returns
    // 0.
    for (auto &c : cases) EXPECT_EQ(get_plr_angle(c.a, c.facing), c.want);
}

TEST_F(Weapons, HealthPackCostsAWholeMagazineEvenAtFullHealth) {
    // A pack heals 80 up to 1000 (500 → 580, 950 → 1000). It empties the magazine and plays sample
    // 15 even when nothing is healed.
    const struct { int health, after; } cases[] = {{1000, 1000}, {500, 580}, {950, 1000}};
    for (auto &c : cases) {
        SetUp();
        PLR[0].health = c.health;
        arm(WEP::health_pack);
        release();
        EXPECT_EQ(PLR[0].health, c.after);
        EXPECT_EQ(pshot[WEP::health_pack], 0);
        EXPECT_EQ(live_shots(), 0);
        EXPECT_EQ(sounds_of(15), 1);
    }
}

TEST_F(Weapons, JetStartsTheRide) {
    arm(WEP::jet);
    // A ride_dot of 4 stands for a carrier rider clear of walls. Firing the jet ends the ride
    // (ride_dot -1) and starts 4000 frames of flight with direction 192 and 150 jet fuel, with no
    // shot and no sound.
    j[J::ride_dot] = 4;   // free of walls: may fire from a carrier
    release(30, 0);
    EXPECT_EQ(j[J::jet_time], 4000);
    EXPECT_EQ(j[J::jet_dir], 192);
    EXPECT_EQ(j[J::jet_ammo], 150);
    EXPECT_EQ(j[J::ride_dot], -1);
    EXPECT_EQ(j[J::fire_held], 0);
    EXPECT_EQ(live_shots(), 0);
    EXPECT_TRUE(headless::sounds().empty());
}

TEST_F(Weapons, DiggingMissileIsHandedToThePlayer) {
    // Aim -20 wraps to launch angle 236. The new shot's index goes into j[J::missile] for the
    // player to steer, and fire state and hold count are cleared.
    PLR[0].aim = -20;
    arm(WEP::digger);
    j[J::fire_state] = 2;
    j[J::fire_held] = 9;
    use_wep();
    int i = first_shot();
    ASSERT_NE(i, -1);
    EXPECT_EQ(j[J::missile], i);
    EXPECT_EQ(SHT[i].type, SHOT::digger);
    EXPECT_EQ(SHT[i].param, 236);
    EXPECT_EQ(j[J::fire_state], 0);
    EXPECT_EQ(j[J::fire_held], 0);
}

TEST_F(Weapons, DiggingMissileIntoAFullTableLeavesNothingToSteer) {
    // With every slot taken, no missile is made, yet one unit still leaves the magazine (500 →
    // 499).
    for (auto &s : SHT) s.active = 1;
    arm(WEP::digger);
    release();
    EXPECT_EQ(j[J::missile], -1);
    EXPECT_EQ(pshot[WEP::digger], 499);   // the attempt still costs
}

TEST_F(Weapons, CarrierRiderSqueezedAgainstAWallCannotFire) {
    for (bool wall : {true, false}) {
        SetUp();
        j[J::ride_dot] = 3;
        // ls is indexed y × LS_W + x, so this puts a wall cell just right of player 0 at (200,
        // 100), which stops the carrier rider from firing.
        if (wall) ls[100 * LS_W + 201] = 150;
        arm(WEP::single_shot);
        release();
        EXPECT_EQ(live_shots(), wall ? 0 : 1) << (wall ? "wall" : "free");
    }
}

// ---- crates -----------------------------------------------------------------

class Crates : public Weapons {
protected:
    enum : int { MASK = 300 };
    void SetUp() override {
        Weapons::SetUp();
        // A 6 × 6 solid mask lets body_at stamp any body into the collision buffer.
        make_sprite(MASK, 6, 6, std::vector<uint8_t>(36, 1), 5000);
    }
    static int crate(float x, float y, int weapon, int carts = 2, int timer = 12000) {
        // The crate has no owner and starts at rest; param holds the cartridges and aux the
        // weapon, as the spawner test confirms.
        return new_sht(-1, SHOT::crate, timer, x, y, 0, 0, carts, weapon, -1);
    }
    // Puts body id's mask with its top-left corner at (x, y).
    static void body_at(int id, int x, int y) { draw_to_coll_buf(MASK, x, y, 1, id); }
};

// At 97,97 the 6 × 6 mask covers 97..102 and so overlaps a crate at (100,100). Healing stops at
// max_health (395 → 400), and a player already at 400 leaves the crate in place.
TEST_F(Crates, HealthCrateHealsUpToTheMaximumOrStays) {
    const struct { int health, after; bool taken; } cases[] = {{395, 400, true}, {400, 400, false}};
    for (auto &c : cases) {
        SetUp();
        PLR[0].health = c.health;
        PLR[0].max_health = 400;
        PLR[0].x = 100;
        PLR[0].y = 100;
        body_at(0, 97, 97);
        int k = crate(100, 100, WEP::health_pack);
        do_crate(k);
        EXPECT_EQ(PLR[0].health, c.after);
        EXPECT_EQ(SHT[k].active != 0, !c.taken);
        EXPECT_EQ(sounds_of(15), c.taken ? 1 : 0);
    }
}

TEST_F(Crates, AmmoCrateGoesToItsWeaponSlotAndRestartsItsSpawner) {
    // Cartridges land in the collector's slot at collector × AMMO_STRIDE + weapon. Only in a
    // two-player match does the spawner's timer restart, to a value between 10000 and 14999.
    for (int players : {1, 2}) {
        SetUp();
        jj[JJ::players] = players;
        int spawner = new_sht(0, SHOT::crate_spawner, 0, 50, 50, 50, 50, 0, 3, -1);
        int collector = players - 1;
        j[J::weapon + collector] = WEP::single_shot;
        PLR[collector].x = 100;
        PLR[collector].y = 100;
        body_at(collector, 97, 97);
        int k = crate(100, 100, WEP::grenade);
        SHT[k].spawner = spawner;
        do_crate(k);
        EXPECT_EQ(SHT[k].active, 0);
        EXPECT_EQ(pcart[collector * AMMO_STRIDE + WEP::grenade], 2);
        EXPECT_EQ(sounds_of(17), 1);
        if (players == 2) {
            EXPECT_GE(SHT[spawner].timer, 10000);
            EXPECT_LE(SHT[spawner].timer, 14999);
        } else {
            EXPECT_EQ(SHT[spawner].timer, 0);   // a one-player crate does not come back
        }
    }
}

TEST_F(Crates, OnlyLivePlayersCollect) {
    // Body 0 is a player marked inactive and body 5 an active non-player; the crate stays and
    // player 0's grenade slot stays empty.
    const struct { int id; bool active; } cases[] = {{0, false}, {5, true}};   // dead player, enemy
    for (auto &c : cases) {
        SetUp();
        PLR[c.id].active = c.active;
        body_at(c.id, 97, 97);
        int k = crate(100, 100, WEP::grenade);
        do_crate(k);
        EXPECT_EQ(SHT[k].active, 1) << "body " << c.id;
        EXPECT_EQ(pcart[WEP::grenade], 0);
    }
}

TEST_F(Crates, LifeRunsOutOnlyWithoutASpawner) {
    // With timer 1 the second call ends the crate only when no spawner owns it; a spawned crate
    // waits to be collected.
    for (int spawner : {-1, 7}) {
        SetUp();
        int k = crate(100, 100, WEP::mine, 2, 1);
        SHT[k].spawner = spawner;
        do_crate(k);
        EXPECT_EQ(SHT[k].active, 1);
        do_crate(k);
        EXPECT_EQ(SHT[k].active, spawner == -1 ? 0 : 1) << "spawner " << spawner;
    }
}

TEST_F(Crates, LandsOnTheFartherPlayerAndFallsThroughTheNearer) {
    // Both players equally far: player 1 counts as the nearer.
    jj[JJ::players] = 2;
    const struct { int body; bool bounces; } cases[] = {{0, true}, {1, false}};
    for (auto &c : cases) {
        SetUp();
        jj[JJ::players] = 2;
        PLR[0].x = 90;
        PLR[1].x = 110;
        PLR[0].y = PLR[1].y = 100;
        PLR[0].active = PLR[1].active = 0;   // bodies in the way, not collectors
        body_at(c.body, 98, 104);
        // The crate falls with vy 1 onto a body just below it. It bounces (vy < 0) off body 0, the
        // farther player, and falls through body 1.
        int k = new_sht(-1, SHOT::crate, 12000, 100, 100, 0, 1, 2, 3, -1);
        do_crate(k);
        EXPECT_EQ(SHT[k].vy < 0, c.bounces) << "body " << c.body;
    }
}

TEST_F(Crates, SpawnerMakesItsOwnWeaponOrOneFromTheList) {
    // Weapon set 1 spawns the spawner's own weapon (aux 5). Set 2 takes from the list when
    // crate_count is non-zero and otherwise falls back to 5.
    const struct { int set, count, listed, weapon; } cases[] = {
        {1, 1, 9, 5},    // own weapon
        {2, 1, 9, 9},    // from the list
        {2, 0, 9, 5},    // an empty list falls back to the spawner's own
    };
    for (auto &c : cases) {
        SetUp();
        jj[JJ::weapon_set] = c.set;
        jj[JJ::crate_count] = c.count;
        jj[JJ::crate_list] = c.listed;
        // The spawner sits at (60,40) but drops its crate at the point given by the next two
        // arguments, (64,48). With timer 1 it spawns on the first call and then stays at 0 while
        // that crate lies.
        int sp = new_sht(0, SHOT::crate_spawner, 1, 60, 40, 64, 48, 0, 5, -1);
        do_crate_spawner(sp);
        EXPECT_EQ(SHT[sp].timer, 0);
        int k = sp + 1;
        ASSERT_EQ(SHT[k].active, 1);
        EXPECT_EQ(SHT[k].type, SHOT::crate);
        EXPECT_EQ(SHT[k].aux, c.weapon) << "set " << c.set << " count " << c.count;
        EXPECT_EQ(SHT[k].param, 2);
        EXPECT_EQ(SHT[k].spawner, sp);
        EXPECT_EQ(SHT[k].x, 64);
        EXPECT_EQ(SHT[k].y, 48);
        EXPECT_GE(SHT[k].timer, 10000);
        EXPECT_LE(SHT[k].timer, 14999);
        for (int i = 0; i < 5; i++) do_crate_spawner(sp);   // rests while its crate lies
        EXPECT_EQ(SHT[sp].timer, 0);
        EXPECT_EQ(live_shots(), 2);
    }
}

// When no slot is free, the spawner changes no other shot's spawner link, yet its timer still
// drops to 0.
TEST_F(Crates, SpawnerIntoAFullTableTouchesNoOtherShot) {
    for (auto &s : SHT) s.active = 1;
    SHT[0].spawner = -1;
    int sp = 10;
    SHT[sp].type = SHOT::crate_spawner;
    SHT[sp].timer = 1;
    jj[JJ::weapon_set] = 1;
    do_crate_spawner(sp);
    EXPECT_EQ(SHT[0].spawner, -1);
    EXPECT_EQ(SHT[sp].timer, 0);
}

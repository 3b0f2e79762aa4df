// Damage to bodies: push, health, the statistics, pain sounds and blood;
// and the shaking of the views near a blast.
#include <cstring>

#include "fixture.h"
#include "particles/dots.h"
#include "platform/headless.h"
#include "players/hit_flash.h"
#include "weapons/damage.h"

// Every body up to NUM_EN starts the same way: mass 1, at (100, 100), health 100, active, with
// target -1, clock 77 and last_hit_by 42 as marker values, so a test can tell whether take_damage
// rewrote them.
class Damage : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::memset(PLR, 0, sizeof PLR);
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        // Zeroing f starts both shake amplitudes at 0, which the shake tests compare exactly.
        std::memset(f, 0, sizeof f);
        for (int p = 0; p < NUM_EN; p++) {
            PLR[p] = Body{};
            PLR[p].mass = 1.0f;
            PLR[p].x = 100;
            PLR[p].y = 100;
            PLR[p].health = 100;
            PLR[p].active = 1;
            PLR[p].target = -1;
            PLR[p].clock = 77;
            PLR[p].last_hit_by = 42;
            PLR[p].blood_kind = 1;
        }
        j[J::blood_mult] = 1;
        jj[JJ::players] = 2;
    }
    // The count of active dots is how these tests measure the blood a hit spawned.
    static int dots() {
        int n = 0;
        for (auto &d : DTS) n += d.active != 0;
        return n;
    }
};

TEST_F(Damage, EnemiesNeverHurtEnemies) {
    PLR[5].mass = 50.0f;
    const Body before = PLR[5];
    // Attacker 7 is an enemy, so the whole Body must stay byte for byte the same and no blood
    // appears.
    take_damage(5, 30, 100, 400, 50, 50, 0, 0, 7, 15);
    EXPECT_EQ(std::memcmp(&before, &PLR[5], sizeof(Body)), 0);
    EXPECT_EQ(dots(), 0);

    // With mass 50, the push (50, -100) becomes a velocity of (1, -2).
    take_damage(5, 30, 100, 400, 50, -100, 0, 0, 0, 13);   // a player's hit lands
    EXPECT_FLOAT_EQ(PLR[5].vx, 1.0f);                        // push / mass
    EXPECT_FLOAT_EQ(PLR[5].vy, -2.0f);
    EXPECT_EQ(PLR[5].health, 70);
    EXPECT_EQ(PLR[5].last_hit_by, 0);
    EXPECT_EQ(PLR[5].dmg_by_player[0], 30);
    EXPECT_EQ(PLR[5].dmg_by_cause[13], 30);
    EXPECT_GT(dots(), 0);
    EXPECT_TRUE(headless::sounds().empty());                // enemies do not yelp
}

TEST_F(Damage, PlayerHitDoesEverything) {
    // With mass 1 the velocity equals the push (2, -3), and health drops from 100 to 50.
    take_damage(0, 50, 5, 400, 2, -3, 1, 1, 1, 7);
    Body &p = PLR[0];
    EXPECT_FLOAT_EQ(p.vx, 2.0f);
    EXPECT_FLOAT_EQ(p.vy, -3.0f);
    EXPECT_EQ(p.health, 50);
    EXPECT_EQ(p.last_hit_by, 1);
    EXPECT_EQ(p.dmg_by_player[1], 50);
    EXPECT_EQ(p.dmg_by_cause[7], 50);
    EXPECT_EQ(j[J::hurt_timer], 10);
    ASSERT_EQ(headless::sounds().size(), 1u);
    EXPECT_LT(headless::sounds()[0].sample, 4);
    EXPECT_GT(dots(), 0);   // 20 tries: one in four bleeds
    for (auto &d : DTS)
        if (d.active) {
            EXPECT_TRUE(d.type == DOT::blood || d.type == DOT::blood_drop);
            EXPECT_EQ(d.owner, 0);
        }

    // The second hit of 80 takes health from 50 to -30.
    take_damage(0, 80, 0, 0, 0, 0, 0, 0, 1, 7);
    EXPECT_EQ(p.health, -30);   // not floored
}

TEST_F(Damage, AttackerAndCauseBookkeeping) {
    struct Case { int attacker, cause; int by0, by1, enemies, world, cause_slot; };
    // Each row gives the attacker, the cause and which counter should hold the 10 damage:
    // attackers 0 and 1 go by player, 9 counts as enemy damage, -1 as world damage, and -3 is
    // credited nowhere. A cause of 60 or -1 is outside the 50 slots, and cause_slot -1 makes every
    // slot expect 0.
    const Case cases[] = {
        {0, 3, 10, 0, 0, 0, 3},   {1, 49, 0, 10, 0, 0, 49}, {9, 15, 0, 0, 10, 0, 15},
        {-1, 0, 0, 0, 0, 10, 0},  {-3, 60, 0, 0, 0, 0, -1}, {0, -1, 10, 0, 0, 0, -1},
    };
    for (const Case &c : cases) {
        // SetUp runs again for each row, so the counters from the row before are cleared.
        SetUp();
        take_damage(1, 10, 0, 0, 0, 0, 0, 0, c.attacker, c.cause);
        const Body &b = PLR[1];
        EXPECT_EQ(b.health, 90);
        EXPECT_EQ(b.last_hit_by, c.attacker);
        EXPECT_EQ(b.dmg_by_player[0], c.by0) << c.attacker;
        EXPECT_EQ(b.dmg_by_player[1], c.by1) << c.attacker;
        EXPECT_EQ(b.dmg_by_enemies, c.enemies) << c.attacker;
        EXPECT_EQ(b.dmg_by_world, c.world) << c.attacker;
        for (int k = 0; k < 50; k++) EXPECT_EQ(b.dmg_by_cause[k], k == c.cause_slot ? 10 : 0);
    }
}

TEST_F(Damage, CauseCounterWrapsAt16Bits) {
    PLR[0].dmg_by_cause[9] = 32760;
    take_damage(0, 10, 0, 0, 0, 0, 0, 0, 1, 9);
    // 32760 + 10 = 32770 wraps to 32770 - 65536 = -32766, so the per-cause counter is a signed
    // 16-bit value.
    EXPECT_EQ(PLR[0].dmg_by_cause[9], -32766);
    EXPECT_EQ(PLR[0].dmg_by_player[1], 10);
}

TEST_F(Damage, PainSoundAtMostOnceInTenFrames) {
    for (int frame = 0; frame < 25; frame++) {
        // The first hit sets the timer to 10, and the countdown reaches 0 at the end of frame 9.
        // The frame-5 hit stays quiet and does not restart the wait, which is why frame 10 is
        // heard again. Four hits of 1 leave health at 96.
        if (frame == 0 || frame == 5 || frame == 10 || frame == 24)
            take_damage(0, 1, 0, 0, 0, 0, 0, 0, 1, 3);
        if (j[J::hurt_timer] != 0) j[J::hurt_timer] -= 1;   // as player control does
    }
    EXPECT_EQ(PLR[0].health, 96);
    EXPECT_EQ(headless::sounds().size(), 3u);   // frames 0, 10 and 24
    take_damage(1, 1, 0, 0, 0, 0, 0, 0, 0, 3);  // each player has his own quiet time
    EXPECT_EQ(headless::sounds().size(), 4u);
}

TEST_F(Damage, BloodFollowsTheOptionAndTheKind) {
    // Even with no blood, the push and the health loss still apply.
    j[J::blood_mult] = 0;   // the lowest blood option
    take_damage(0, 10, 100, 400, 5, 0, 0, 0, 1, 3);
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(PLR[0].health, 90);
    EXPECT_FLOAT_EQ(PLR[0].vx, 5.0f);

    j[J::blood_mult] = 5;
    // This kind spawns only oil drops and scrap, never blood.
    PLR[0].blood_kind = 2;   // oil and scrap
    take_damage(0, 10, 10, 400, 0, 0, 0, 0, 1, 3);
    int n = dots();
    EXPECT_GT(n, 25);        // 200 tries, about a quarter bleed
    EXPECT_LT(n, 80);
    for (auto &d : DTS) {
        if (d.active) {
            EXPECT_TRUE(d.type == DOT::oil_drop || d.type == DOT::scrap);
        }
    }
}

TEST_F(Damage, HurtEnemyTurnsOnThePlayerInOnePlayerGames) {
    jj[JJ::players] = 2;
    // With two players, the hurt enemy keeps its marker target -1 and clock 77.
    take_damage(4, 5, 0, 0, 0, 0, 0, 0, 1, 13);
    EXPECT_EQ(PLR[4].target, -1);
    EXPECT_EQ(PLR[4].clock, 77);
    jj[JJ::players] = 1;
    // With one player, a hit from player 0 sets the target to 0 and resets the clock to 0.
    take_damage(4, 5, 0, 0, 0, 0, 0, 0, 0, 13);
    EXPECT_EQ(PLR[4].target, 0);
    EXPECT_EQ(PLR[4].clock, 0);
    // These two calls have no expectations; the test only needs them to return.
    take_damage(NUM_EN, 5, 0, 0, 0, 0, 0, 0, 0, 13);   // no such body
    take_damage(-1, 5, 0, 0, 0, 0, 0, 0, 0, 13);
}

TEST_F(Damage, ShakeRaisesTheViewsNearTheBlast) {
    // View 1 starts at (100, 50) and view 2 at (440, 300). The cases show that a 320 by 400 view
    // shakes for blasts strictly less than 40 pixels beyond its edges.
    j[J::cam1_x] = 100;
    j[J::cam1_y] = 50;
    j[J::cam2_x] = 440;
    j[J::cam2_y] = 300;
    struct Case { int x, y; float amp1, amp2; };
    const Case cases[] = {
        {100 + 320 + 39, 200, 3, 0},   // just within 40 pixels right of view 1
        {100 + 320 + 40, 200, 0, 0},   // bounds are strict
        {100 + 320 + 45, 200, 0, 0},
        {100 - 39, 50 - 39, 3, 0},
        {100 - 40, 200, 0, 0},
        {300, 50 + 400 + 40, 0, 0},    // below view 1, left of view 2
        {430, 280, 3, 3},              // near both views: both shake
        {440 + 359, 300 + 439, 0, 3},
    };
    for (const Case &c : cases) {
        f[F::shake1_amp] = f[F::shake2_amp] = 0;
        // A strength of 1.5 raises each nearby view's amplitude by 3, so two calls give 6.
        do_shake(c.x, c.y, 1.5f);
        EXPECT_EQ(f[F::shake1_amp], c.amp1) << c.x << "," << c.y;
        EXPECT_EQ(f[F::shake2_amp], c.amp2) << c.x << "," << c.y;
    }
    do_shake(200, 200, 1.5f);
    do_shake(200, 200, 1.5f);   // shakes add up
    EXPECT_EQ(f[F::shake1_amp], 6.0f);
}

// A hurt player's view flashes red along the edge the blow came from: a
// push to the right came from the left.
TEST_F(Damage, HitFlashesTheViewEdgeTheBlowCameFrom) {
    struct Case {
        int p;
        float push_x, push_y;
        bool left, right, top, bottom;
    } const cases[] = {
        {0, 3, 0, true, false, false, false},
        {1, -3, 0, false, true, false, false},
        {0, 0, -4, false, false, false, true},
        {1, 2, 2, true, false, true, false},
        {0, 0, 0, true, true, true, true},   // no push: the whole edge
    };
    // These give one sample point along each edge, away from the corners, and also the view's
    // middle.
    const int mid_x = 160, mid_y = 200;
    for (const Case &c : cases) {
        clear_hit_flashes();
        take_damage(c.p, 10, 0, 0, c.push_x, c.push_y, 0, 0, -1, 0);
        // The screen is cleared after the hit so that only what draw_hit_flashes paints is seen.
        std::memset(vs, 0, sizeof vs);
        draw_hit_flashes();
        // The views sit side by side, and view p starts at column p * psx.
        const int X = c.p * psx;
        EXPECT_EQ(at(X, mid_y) != 0, c.left) << c.push_x << ", " << c.push_y;
        EXPECT_EQ(at(X + psx - 1, mid_y) != 0, c.right) << c.push_x << ", " << c.push_y;
        EXPECT_EQ(at(X + mid_x, 0) != 0, c.top) << c.push_x << ", " << c.push_y;
        EXPECT_EQ(at(X + mid_x, psy - 1) != 0, c.bottom) << c.push_x << ", " << c.push_y;
        EXPECT_EQ(at(X + mid_x, mid_y), 0);                  // the middle stays clear
        EXPECT_EQ(at((1 - c.p) * psx + mid_x, mid_y), 0);    // and so does the other view
    }
    // It fades within a few frames.
    for (int n = 0; n < 20; n++) draw_hit_flashes();
    std::memset(vs, 0, sizeof vs);
    draw_hit_flashes();
    EXPECT_EQ(std::count(vs, vs + sizeof vs, 0), (long)sizeof vs);
    // Enemies have no view to flash.
    take_damage(5, 10, 0, 0, 3, 0, 0, 0, 0, 0);
    draw_hit_flashes();
    EXPECT_EQ(std::count(vs, vs + sizeof vs, 0), (long)sizeof vs);
}

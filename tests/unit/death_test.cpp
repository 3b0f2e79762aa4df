// Player death and respawn: the kill credit, what the dead player leaves
// behind, and when and where he comes back.
#include <cstring>
#include <vector>

#include "collision/collision.h"
#include "fixture.h"
#include "platform/headless.h"
#include "players/death.h"
#include "players/jet.h"
#include "players/movement.h"
#include "weapons/shots.h"

class Death : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        for (int p = 0; p < 2; p++) {
            PLR[p].x = 200.0f + 400 * p;
            PLR[p].y = 300;
        }
        j[J::flag_holder] = 3;
        j[J::spawn_x] = 100, j[J::spawn_y] = 150;
        j[J::spawn_x + 1] = 900, j[J::spawn_y + 1] = 650;
        jj[JJ::players] = 2;
        j[J::cam2_x] = 400;   // each player in his own view, so he is heard
    }
    static std::vector<const Shot *> crates() {
        std::vector<const Shot *> out;
        for (auto &s : SHT)
            if (s.active && s.type == SHOT::crate) out.push_back(&s);
        return out;
    }
};

TEST_F(Death, DiesBelowOneHitPoint) {
    for (int health : {1, 0, -40}) {
        SetUp();
        PLR[0].health = health;
        player_death(0);
        bool dies = health < 1;
        EXPECT_EQ(PLR[0].active, dies ? 0 : 1) << health;
        EXPECT_EQ(j[J::dead_time], dies ? 2 : 0) << health;   // already counted once
        EXPECT_EQ(PLR[1].kills, dies ? 1 : 0) << health;
        EXPECT_EQ(PLR[0].health, dies ? 1000 : health) << health;
    }
}

TEST_F(Death, KillGoesToTheOtherPlayerWhoeverDidIt) {
    // Both in the same frame: one kill each.
    PLR[0].health = PLR[1].health = 0;
    PLR[0].last_hit_by = 0;   // his own grenade: still the other's kill
    player_controls();
    EXPECT_EQ(PLR[0].kills, 1);
    EXPECT_EQ(PLR[1].kills, 1);

    // Dead, with his health still below 1: not killed a second time.
    SetUp();
    PLR[0].max_health = 0;
    PLR[0].health = 0;
    for (int i = 0; i < 10; i++) player_death(0);
    EXPECT_EQ(PLR[1].kills, 1);
}

TEST_F(Death, OnePlayerDeathCostsALife) {
    jj[JJ::players] = 1;
    jj[JJ::lives] = 3;
    jj[JJ::streak] = 17;
    PLR[0].health = 0;
    player_controls();
    EXPECT_EQ(jj[JJ::lives], 2);
    EXPECT_EQ(jj[JJ::streak], 0);
    EXPECT_EQ(PLR[1].kills, 1);   // the absent second player's record
}

TEST_F(Death, LeavesNothingBehind) {
    Body &b = PLR[1];
    make_sprite(1, 4, 4, std::vector<uint8_t>(16, 1));
    update_coll_mask(598, 298, 1, 1, &b.mask_x, &b.mask_y, &b.mask_sprite, &b.mask_mode, 1);
    ASSERT_EQ(get_coll(600, 300), 1);
    j[J::flag_holder] = 1;
    j[J::jet_time + 1] = 300;
    j[J::ride_dot + 1] = 7;
    b.rope = 1;
    b.vx = 1.5f;
    b.vy = -2;
    b.health = -3;
    headless::clear_sounds();
    player_death(1);

    EXPECT_EQ(get_coll(600, 300), -1);
    EXPECT_EQ(b.mask_sprite, -1);
    EXPECT_EQ(j[J::flag_holder], 3);
    EXPECT_EQ(j[J::jet_time + 1], -1);
    EXPECT_EQ(j[J::ride_dot + 1], -1);
    EXPECT_EQ(b.rope, 0);
    EXPECT_EQ(b.vx, 0.0f);
    EXPECT_EQ(b.vy, 0.0f);
    ASSERT_FALSE(headless::sounds().empty());
    EXPECT_EQ(headless::sounds()[0].sample, 4);
    // No jet wreck for a jet rider who dies.
    for (auto &s : SHT) EXPECT_FALSE(s.active && s.type == SHOT::jet_wreck);
}

TEST_F(Death, CartridgesScatterAsCrates) {
    struct Cart {
        int weapon, count;
    };
    const std::vector<Cart> carts = {{0, 1}, {3, 2}, {7, 5}, {12, 1}, {16, 300}};
    for (auto c : carts) pcart[50 + c.weapon] = c.count;
    pshot[50 + 3] = 600;
    preload[50 + 7] = 1;
    pcart[3] = 9;   // player 0's stock stays his
    jj[JJ::start_weapon] = 5;
    j[J::weapon + 1] = 3;
    PLR[1].health = 0;
    jsrand(42);
    player_death(1);

    auto got = crates();
    ASSERT_EQ(got.size(), carts.size());
    for (size_t k = 0; k < carts.size(); k++) {
        const Shot &s = *got[k];
        EXPECT_EQ(s.aux, carts[k].weapon);
        EXPECT_EQ(s.param, carts[k].count & 255);   // the count as a byte
        EXPECT_EQ(s.owner, 1);
        EXPECT_EQ(s.foe, -1);
        EXPECT_EQ(s.spawner, -1);
        EXPECT_EQ(s.x, 596.0f);
        EXPECT_EQ(s.y, 297.0f);
        EXPECT_GE(s.timer, 10000);
        EXPECT_LT(s.timer, 15000);
        EXPECT_GE(s.vx, -0.5f);
        EXPECT_LE(s.vx, 0.49f);
        EXPECT_GE(s.vy, 0.0f);
        EXPECT_LE(s.vy, 0.99f);
    }

    // The draws per crate are vy, then vx, then the timer, back to back:
    // find the first crate's three in the generator's sequence.
    std::vector<int> seq;
    jsrand(42);
    for (int k = 0; k < 20000; k++) seq.push_back(jrand());
    auto draws_of = [](const Shot &s) {
        return std::vector<int>{(int)(s.vy * 100 + 0.5f), (int)(s.vx * 100 + 50.5f), s.timer - 10000};
    };
    auto matches = [&](size_t at, const Shot &s) {
        auto d = draws_of(s);
        return seq[at] % 100 == d[0] && seq[at + 1] % 100 == d[1] && seq[at + 2] % 5000 == d[2];
    };
    size_t first = 0;
    while (first + 3 * carts.size() < seq.size() && !matches(first, *got[0])) first++;
    for (size_t k = 0; k < carts.size(); k++) EXPECT_TRUE(matches(first + 3 * k, *got[k])) << k;

    // He keeps nothing but two cartridges of the start weapon.
    for (int w = 0; w < 50; w++) {
        EXPECT_EQ(pshot[50 + w], 0);
        EXPECT_EQ(preload[50 + w], 0);
        EXPECT_EQ(pcart[50 + w], w == 5 ? 2 : 0);
    }
    EXPECT_EQ(j[J::weapon + 1], 5);
    EXPECT_EQ(pcart[3], 9);
}

TEST_F(Death, FullShotTableDropsNoCrates) {
    for (auto &s : SHT) s.active = 1, s.type = SHOT::bullet, s.timer = 77;
    pcart[4] = 3;
    PLR[0].health = 0;
    player_death(0);
    for (auto &s : SHT) ASSERT_TRUE(s.type == SHOT::bullet && s.timer == 77);
    EXPECT_EQ(pcart[4], 0);
    EXPECT_EQ(PLR[0].active, 0);
}

TEST_F(Death, SteeredMissileGoesOff) {
    // Slot 9 is his missile in flight, slot 10 a missile that has struck.
    for (int m : {9, 10}) {
        SetUp();
        SHT[m] = Shot{};
        SHT[m].active = 1;
        SHT[m].type = SHOT::digger;
        SHT[m].owner = 0;
        SHT[m].timer = m == 9 ? 1500 : 18;
        j[J::missile] = m;
        PLR[0].health = 0;
        player_death(0);
        EXPECT_EQ(SHT[m].timer, m == 9 ? 25 : 18);   // a struck one is not re-armed
        EXPECT_EQ(j[J::missile], m);                  // the view still follows it

        // Freed and taken by someone else's shot: no longer followed.
        SHT[m].type = SHOT::bullet;
        SHT[m].owner = 1;
        player_death(0);
        EXPECT_EQ(j[J::missile], -1);
    }
}

TEST_F(Death, RespawnsAfter199Frames) {
    for (int mode : {1, 2}) {
        SetUp();
        jj[JJ::respawn_mode] = mode;
        PLR[0].health = 0;
        player_controls();   // the frame of death
        for (int frame = 1; frame < RESPAWN_DELAY; frame++) {
            player_controls();
            ASSERT_EQ(PLR[0].active, 0) << frame;
        }
        player_controls();
        EXPECT_EQ(PLR[0].active, 1);
        EXPECT_EQ(j[J::dead_time], 0);
        EXPECT_EQ(PLR[0].health, 1000);
        EXPECT_EQ(PLR[0].vx, 0.0f);
        EXPECT_EQ(PLR[0].vy, 0.0f);
        if (mode == 2) {
            EXPECT_EQ(PLR[0].x, 200.0f);   // where he died
            EXPECT_EQ(PLR[0].y, 300.0f);
        } else {
            bool a = PLR[0].x == 100.0f && PLR[0].y == 150.0f;
            bool b = PLR[0].x == 900.0f && PLR[0].y == 650.0f;
            EXPECT_TRUE(a || b);
        }
    }
}

TEST_F(Death, RespawnPointIsOneDraw) {
    jj[JJ::respawn_mode] = 1;
    int seen[2] = {0, 0};
    for (uint32_t seed = 1; seed <= 200; seed++) {
        jsrand(seed);
        int r = jrand() % 2;
        jsrand(seed);
        j[J::dead_time] = 200;
        PLR[0].active = 0;
        player_death(0);
        ASSERT_EQ(j[J::dead_time], 0);
        ASSERT_EQ(PLR[0].x, (float)j[J::spawn_x + r]);
        ASSERT_EQ(PLR[0].y, (float)j[J::spawn_y + r]);
        seen[r]++;
    }
    EXPECT_GT(seen[0], 60);
    EXPECT_GT(seen[1], 60);
}

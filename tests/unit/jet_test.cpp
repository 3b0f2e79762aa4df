// The jet ride and the steered digging missile, driven through the keys as
// the players' controls see them.
#include <cstring>
#include <vector>

#include "collision/collision.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "platform/headless.h"
#include "players/jet.h"
#include "players/movement.h"
#include "weapons/shots.h"
#include "weapons/vectors.h"

class Jet : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        for (int p = 0; p < 2; p++) j[J::jet_gun + p] = 0;
        jj[JJ::players] = 2;
    }
    static void key(int kb, bool down, int p = 0) { hold_bound_key(kb, down, p); }
    static void start_jet(float x, float y, int p = 0) {
        PLR[p].x = x;
        PLR[p].y = y;
        j[J::jet_time + p] = JET_TIME;
        j[J::jet_dir + p] = JET_START_DIR;
        j[J::jet_ammo + p] = JET_AMMO;
    }
    static int shots_of(int type) {
        int n = 0;
        for (auto &s : SHT) n += s.active && s.type == type;
        return n;
    }
    static int dots_of(int type) {
        int n = 0;
        for (auto &d : DTS) n += d.active && d.type == type;
        return n;
    }
    // Player 0's digging missile in slot m, heading h.
    static Shot &missile(int m, int h, int aux) {
        Shot &s = SHT[m];
        s = Shot{};
        s.active = 1;
        s.type = SHOT::digger;
        s.owner = 0;
        s.foe = 1;
        s.timer = 1500;
        s.param = (uint8_t)h;
        s.aux = (int8_t)aux;
        s.x = 400;
        s.y = 400;
        j[J::missile] = m;
        return s;
    }
};

// ---- jet --------------------------------------------------------------------

TEST_F(Jet, ClimbsAndTurns) {
    start_jet(600, 700);
    player_controls();
    EXPECT_EQ(j[J::jet_time], JET_TIME - 1);
    EXPECT_FLOAT_EQ(PLR[0].y, 700 + 2 * jsin[192]);   // two pixels up
    EXPECT_FLOAT_EQ(PLR[0].x, 600 + 2 * jcos[192]);

    // 64 frames of right: 192 units, three quarters of a turn.
    key(KB::right, true);
    for (int i = 0; i < 64; i++) player_controls();
    EXPECT_EQ(j[J::jet_dir], (192 + 192) & 255);
    EXPECT_NE(j[J::jet_time], -1);
    key(KB::right, false);
    key(KB::left, true);
    player_controls();
    EXPECT_EQ(j[J::jet_dir], 125);
    // No gravity: the velocity is untouched while riding.
    EXPECT_EQ(PLR[0].vx, 0.0f);
    EXPECT_EQ(PLR[0].vy, 0.0f);
}

TEST_F(Jet, GunFiresEveryFourthFrameUntilEmpty) {
    start_jet(600, 700);
    j[J::jet_dir] = 0;        // fly level, to the right
    j[J::jet_ammo] = 5;
    j[J::since_shot] = 300;
    j[J::cam1_x] = 450;   // in view, so the gun is heard
    j[J::cam1_y] = 550;
    key(KB::fire, true);
    headless::clear_sounds();
    std::vector<int> fired;
    for (int frame = 0; frame < 40; frame++) {
        int before = shots_of(SHOT::bullet);
        player_controls();
        if (shots_of(SHOT::bullet) > before) fired.push_back(frame);
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 4, 8, 12, 16}));
    EXPECT_EQ(j[J::jet_ammo], 0);
    EXPECT_EQ(headless::sounds().size(), 5u);
    EXPECT_EQ(headless::sounds()[0].sample, 5);
    EXPECT_LT(j[J::since_shot], 40);   // each round resets the weapon's clock

    const Shot &b = SHT[0];
    EXPECT_EQ(b.aux, 2);
    EXPECT_EQ(b.owner, 0);
    EXPECT_EQ(b.foe, 1);
    EXPECT_EQ(b.timer, 2000);
    EXPECT_GE(b.vx, 3.0f * jcos[0]);
    EXPECT_LE(b.vx, 3.09f * jcos[0] + 1e-5f);
    EXPECT_EQ(b.vy, 0.0f);
}

TEST_F(Jet, ExhaustEveryFifthFrame) {
    start_jet(600, 700);
    for (int i = 0; i < 4; i++) player_controls();
    EXPECT_EQ(dots_of(DOT::impact_flash), 0);
    player_controls();   // jet_time 3995
    EXPECT_EQ(dots_of(DOT::impact_flash), 1);
    for (int i = 0; i < 5; i++) player_controls();
    EXPECT_EQ(dots_of(DOT::impact_flash), 2);
}

TEST_F(Jet, EndsLeavingAWreck) {
    // Three ways out: rock one pixel ahead, the jump key, the time running out.
    enum { ROCK, JUMP, TIME };
    for (int how : {ROCK, JUMP, TIME}) {
        SetUp();
        std::memset(ls + 300 * LS_W, 150, 10 * LS_W);   // a rock band at rows 300..309
        start_jet(600, how == ROCK ? 312 : 500, 1);
        if (how == TIME) j[J::jet_time + 1] = 1;
        if (how == JUMP) key(KB::jump, true, 1);
        key(KB::left, true, 1);
        uint8_t a = 192 - 3;
        player_controls();
        if (how == TIME) {
            EXPECT_EQ(j[J::jet_time + 1], 0) << how;   // its last frame
            player_controls();
            a -= 3;
        }
        EXPECT_EQ(j[J::jet_time + 1], -1) << how;
        // He leaves at the jet's speed and heading, not with a jump.
        EXPECT_FLOAT_EQ(PLR[1].vx, 2 * jcos[a]) << how;
        EXPECT_FLOAT_EQ(PLR[1].vy, 2 * jsin[a]) << how;
        ASSERT_EQ(shots_of(SHOT::jet_wreck), 1) << how;
        int w = 0;
        while (SHT[w].type != SHOT::jet_wreck) w++;
        EXPECT_EQ(SHT[w].x, PLR[1].x);
        EXPECT_EQ(SHT[w].y, PLR[1].y);
        EXPECT_FLOAT_EQ(SHT[w].vx, jcos[a]);
        EXPECT_FLOAT_EQ(SHT[w].vy, jsin[a]);
        EXPECT_EQ(SHT[w].aux, 1);
        EXPECT_EQ(SHT[w].owner, 1);
        EXPECT_EQ(SHT[w].foe, 0);
        if (how == ROCK) {
            EXPECT_EQ(PLR[1].y, 312.0f);   // it did not move into rock
        }

        // On foot again: the next frame is ordinary control.
        player_controls();
        EXPECT_EQ(shots_of(SHOT::jet_wreck), 1) << how;
    }
}

// ---- steered missile ---------------------------------------------------------

TEST_F(Jet, MissileSteersInTheGround) {
    Shot &s = missile(12, 2, 1);
    player_controls();
    EXPECT_FLOAT_EQ(s.vx, 1.5f * jcos[2]);
    EXPECT_FLOAT_EQ(s.vy, 1.5f * jsin[2]);
    key(KB::left, true);
    player_controls();
    EXPECT_EQ(s.param, 253);                  // wraps below 0
    EXPECT_FLOAT_EQ(s.vx, 1.5f * jcos[2]);    // the turn counts from next frame
    key(KB::left, false);
    key(KB::right, true);
    player_controls();
    EXPECT_EQ(s.param, 2);
    EXPECT_FLOAT_EQ(s.vy, 1.5f * jsin[253]);
    EXPECT_EQ(j[J::missile], 12);
}

TEST_F(Jet, MissileInTheAirFollowsItsPath) {
    Shot &s = missile(3, 0, 0);
    s.vx = -1;
    s.vy = 1;
    key(KB::right, true);
    player_controls();
    float ux, uy;
    get_r_vect(-1, 1, &ux, &uy);
    EXPECT_EQ(s.param, get_A(ux, uy));
    EXPECT_EQ(s.vx, -1.0f);
    EXPECT_EQ(s.vy, 1.0f);
}

TEST_F(Jet, JumpDetonatesAndGivesControlBack) {
    for (int timer : {1500, 20}) {
        SetUp();
        Shot &s = missile(3, 0, 1);
        s.timer = timer;
        key(KB::jump, true);
        player_controls();
        EXPECT_EQ(j[J::missile], -1);
        EXPECT_EQ(s.timer, timer == 20 ? 20 : 25);   // one that has struck is not re-armed
    }
}

TEST_F(Jet, MissileSlotFreedOrTaken) {
    // Freed: the missile exploded.
    Shot &s = missile(7, 0, 1);
    s.active = 0;
    player_controls();
    EXPECT_EQ(j[J::missile], -1);

    // Taken by another shot since: neither steered nor released by the keys.
    struct Case {
        int type, owner;
    };
    for (Case c : {Case{SHOT::bullet, 0}, Case{SHOT::digger, 1}}) {
        Shot &t = missile(7, 0, 1);
        t.type = (uint8_t)c.type;
        t.owner = (int8_t)c.owner;
        t.vx = 0.25f;
        t.timer = 900;
        key(KB::jump, true);
        player_controls();
        key(KB::jump, false);
        EXPECT_EQ(j[J::missile], -1);
        EXPECT_EQ(t.vx, 0.25f);
        EXPECT_EQ(t.timer, 900);
    }

    // An index no slot has (from a corrupted or never-set entry).
    j[J::missile] = NUM_SHT + 5;
    player_controls();
    EXPECT_EQ(j[J::missile], -1);
}

// Two-player rounds: the clock, the end rules, random crates, and the
// held-time modes (capture the flag, king of the hill).
#include <cmath>
#include <sstream>

#include "fixture.h"
#include "gfx/gfx.h"
#include "modes/modes.h"
#include "particles/dots.h"
#include "platform/headless.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"

namespace {

enum : int { DM = 1, KOTH = 2, CTF = 3 };

class Modes : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::memset(DTS, 0, sizeof DTS);
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        std::memset(PLR, 0, 2 * sizeof(Body));
        std::memset(f, 0, sizeof f);
        j[J::flag_holder] = 3;
        j[J::flag_facing] = 1;
        jj[JJ::players] = 2;
        jj[JJ::fade_in] = 0;
        // Players far from everything unless a test places them.
        for (int k = 0; k < 2; k++) PLR[k].x = PLR[k].y = -5000;
    }
    // An empty level file l<n>.txt: no blocks, no objects.
    static void empty_level(int n) {
        std::ostringstream o;
        for (int i = 0; i < 4000; i++) o << "0 ";
        for (int r = 0; r < 20000; r++) o << "0 0 0 0 0\n";
        o << "0\n";
        write_file("l" + std::to_string(n) + ".txt", o.str());
    }
    static void node(int slot, int number, float x, float y) {
        DTS[slot] = {1, (uint8_t)DOT::hill_node, -1, 0, number, x, y, 0, 0};
        recount_tables();   // a slot filled by hand
    }
    static std::vector<int> samples() {
        std::vector<int> v;
        for (auto &e : headless::sounds()) v.push_back(e.sample);
        return v;
    }
    static int count_of(const std::vector<int> &v, int s) { return (int)std::count(v.begin(), v.end(), s); }
    static int crates() {
        int n = 0;
        for (auto &s : SHT) n += s.active && s.type == SHOT::crate;
        return n;
    }
};

// ---- the level clock and the end rules ------------------------------------

TEST_F(Modes, DeathmatchClockRunsOutIntoADraw) {
    empty_level(4);
    jj[JJ::level] = 5;
    jj[JJ::time_limit] = 2;
    levs(1);
    EXPECT_EQ(jj[JJ::dm_clock], 119);   // the level start already took a second
    EXPECT_EQ(jj[JJ::fade_in], -63);
    int frames = 0;
    while (jj[JJ::winner] == -1 && frames < 7000) {
        levs(0);
        frames++;
        if (frames == 63) {
            EXPECT_EQ(jj[JJ::fade_in], 0);
        }
    }
    EXPECT_EQ(frames, 120 * 50);
    EXPECT_EQ(jj[JJ::dm_clock], -1);
    EXPECT_EQ(jj[JJ::winner], 2);
    // A tick for each of the last ten seconds and 0, then the gong.
    std::vector<int> want(11, 24);
    want.push_back(25);
    EXPECT_EQ(samples(), want);
}

TEST_F(Modes, EndRules) {
    struct Case {
        int mode, kills0, kills1, dm_clock, hold0, hold1, winner;
    } const cases[] = {
        {DM, 10, 10, 500, 0, 0, 1},    // both reach the limit together: player 1
        {DM, 10, 3, 500, 0, 0, 0},
        {DM, 9, 9, 500, 0, 0, -1},
        {DM, 3, 3, 0, 0, 0, 2},        // time-out, equal kills: draw
        {DM, 4, 3, 0, 0, 0, 0},
        {DM, 3, 4, 0, 0, 0, 1},
        {CTF, 0, 9, 500, 0, 100, 0},   // the clock decides, not the kills
        {KOTH, 0, 0, 500, 50, -2, 1},
        {KOTH, 20, 0, 0, 50, 50, -1},  // neither the kill limit nor the clock ends it
    };
    for (const Case &c : cases) {
        jj[JJ::winner] = -1;
        jj[JJ::mode] = c.mode;
        jj[JJ::kill_limit] = 10;
        jj[JJ::dm_clock] = c.dm_clock;
        j[J::tick50] = 0;
        PLR[0].kills = c.kills0;
        PLR[1].kills = c.kills1;
        // The held-time clocks stand still here: nobody is on the hill or has the flag.
        j[J::mode_clock] = c.hold0;
        j[J::mode_clock + 1] = c.hold1;
        levs(0);
        EXPECT_EQ(jj[JJ::winner], c.winner) << c.mode << " " << c.kills0 << ":" << c.kills1;
    }
}

TEST_F(Modes, OnePlayerGamesHaveNoRoundRules) {
    jj[JJ::players] = 1;
    jj[JJ::dm_clock] = 0;
    PLR[0].kills = 99;
    j[J::tick50] = 0;
    levs(0);
    EXPECT_EQ(jj[JJ::winner], -1);
    EXPECT_EQ(jj[JJ::dm_clock], 0);
}

// ---- random crates ------------------------------------------------------------

// Replays the generator to check each try against the draws it should use:
// chance, x, y, weapon, count, life.
TEST_F(Modes, RandomCratesDrawInOrder) {
    struct Case {
        int rate, odds;
    } const cases[] = {{100, 5}, {10, 50}, {1, 55}, {250, 5}};
    jj[JJ::crate_count] = 3;
    jj[JJ::crate_list + 0] = 4;
    jj[JJ::crate_list + 1] = 9;
    jj[JJ::crate_list + 2] = 16;
    jj[JJ::mode] = DM;
    jj[JJ::dm_clock] = 1000;
    for (const Case &c : cases) {
        jj[JJ::crate_rate] = c.rate;
        int tries = 0, dropped = 0;
        for (uint32_t seed = 1; seed <= 300; seed++) {
            jsrand(seed);
            int a[7];
            for (int &v : a) v = jrand();
            std::memset(SHT, 0, sizeof SHT);
            recount_tables();
            std::memset(ls, 0, sizeof ls);
            jsrand(seed);
            j[J::tick50] = 1;
            levs(0);
            const int used_next = jrand();
            if (a[0] % c.odds != 0) {
                ASSERT_EQ(crates(), 0);
                ASSERT_EQ(used_next, a[1]);   // only the chance was drawn
                continue;
            }
            tries++;
            const int x = a[1] % 1280, y = a[2] % 800;
            const bool clear = x >= 20 && x < 1260 && y >= 20 && y < 780;
            if (!clear) {
                ASSERT_EQ(crates(), 0);
                ASSERT_EQ(used_next, a[3]);
                continue;
            }
            dropped++;
            ASSERT_EQ(crates(), 1);
            const Shot &s = SHT[0];
            EXPECT_EQ(s.type, SHOT::crate);
            EXPECT_EQ(s.owner, -1);
            EXPECT_EQ(s.foe, -1);
            EXPECT_EQ(s.x, (float)(x - 4));
            EXPECT_EQ(s.y, (float)(y - 5));
            EXPECT_EQ(s.vx, 0.0f);
            EXPECT_EQ(s.vy, 0.0f);
            EXPECT_EQ(s.aux, jj[JJ::crate_list + a[3] % 3]);
            EXPECT_EQ(s.param, a[4] % 3 + 1);
            EXPECT_EQ(s.timer, a[5] % 5000 + 10000);
            EXPECT_EQ(used_next, a[6]);
        }
        EXPECT_GT(dropped, 0) << c.rate;
        EXPECT_GT(tries, 300 / c.odds / 3) << c.rate;
    }
}

TEST_F(Modes, RandomCratesOnlyOnPhaseOneWithAUsableList) {
    jj[JJ::mode] = DM;
    jj[JJ::dm_clock] = 1000;
    jj[JJ::crate_rate] = 100;
    struct Case {
        int phase, rate, count, entry;
        bool drops;
    } const cases[] = {
        {1, 100, 1, 5, true},
        {2, 100, 1, 5, false},    // not the crate phase
        {1, 0, 1, 5, false},      // crates off
        {1, 100, 0, 5, false},    // empty list
        {1, 100, -3, 5, false},
        {1, 100, 1, 17, false},   // an entry that is no weapon
        {1, 100, 1, -1, false},
        {1, 100, 900, 5, true},   // a count past the list is cut to its 50 slots
    };
    for (const Case &c : cases) {
        jj[JJ::crate_rate] = c.rate;
        jj[JJ::crate_count] = c.count;
        for (int i = 0; i < 50; i++) jj[JJ::crate_list + i] = c.entry;
        int made = 0;
        for (uint32_t seed = 1; seed <= 60; seed++) {
            std::memset(SHT, 0, sizeof SHT);
            recount_tables();
            jsrand(seed);
            j[J::tick50] = c.phase;
            levs(0);
            made += crates();
            for (auto &s : SHT) {
                if (s.active) {
                    ASSERT_EQ(s.aux, c.entry);
                }
            }
        }
        EXPECT_EQ(made > 0, c.drops) << c.phase << " " << c.rate << " " << c.count << " " << c.entry;
    }
}

// ---- capture the flag --------------------------------------------------------

TEST_F(Modes, FlagStartsOnARandomNode) {
    jj[JJ::mode] = CTF;
    jj[JJ::flag_time] = 20;
    node(7, 0, 100, 50);
    node(3, 1, 200, 60);
    node(9, 2, 300, 70);
    j[J::node_count] = 3;
    jsrand(5);
    const int n = jrand() % 3;
    jsrand(5);
    init_ctf();
    EXPECT_EQ(f[F::flag_x], 100.0f + 100 * n);
    EXPECT_EQ(f[F::flag_y], 50.0f + 10 * n);
    EXPECT_EQ(j[J::mode_clock], 1000);
    EXPECT_EQ(j[J::mode_clock + 1], 1000);
    EXPECT_EQ(find_koth_node(1), 3);
    EXPECT_EQ(find_koth_node(5), 0);
}

TEST_F(Modes, NoNodesPutTheGoalInTheMiddle) {
    DTS[0] = {1, (uint8_t)DOT::spark, -1, 0, 0, 17, 23, 0, 0};   // not a node
    j[J::node_count] = 0;
    jj[JJ::mode] = CTF;
    init_ctf();
    EXPECT_EQ(f[F::flag_x], 640.0f);
    EXPECT_EQ(f[F::flag_y], 400.0f);
    jj[JJ::mode] = KOTH;
    jj[JJ::hill_moves] = 2;
    init_koth();
    for (int i = 0; i < 100; i++) do_koth();
    EXPECT_EQ(f[F::hill_x], 640.0f);
    EXPECT_EQ(f[F::hill_y], 400.0f);
}

TEST_F(Modes, FlagPickUpAndCarriersClock) {
    jj[JJ::mode] = CTF;
    j[J::mode_clock] = j[J::mode_clock + 1] = 1000;
    f[F::flag_x] = 300;
    f[F::flag_y] = 300;
    PLR[0].x = 303; PLR[0].y = 300;
    PLR[1].x = 297; PLR[1].y = 300;
    j[J::dead_time + 1] = 5;   // dead: can't take it
    do_ctf();
    EXPECT_EQ(j[J::flag_holder], 0);
    EXPECT_EQ(j[J::mode_clock], 999);

    // Both in reach in the same frame: player 1 gets it.
    j[J::flag_holder] = 3;
    j[J::dead_time + 1] = 0;
    f[F::flag_x] = 300;
    f[F::flag_y] = 300;
    do_ctf();
    EXPECT_EQ(j[J::flag_holder], 1);
    EXPECT_EQ(j[J::mode_clock + 1], 999);

    // The flag rides with its carrier and keeps his velocity in its own units.
    PLR[1].vx = 100;
    PLR[1].vy = -50;
    PLR[1].facing = -1;
    do_ctf();
    EXPECT_EQ(f[F::flag_x], 297.0f);
    EXPECT_EQ(f[F::flag_y], 298.0f);
    EXPECT_EQ(f[F::flag_vx], 2.0f);
    EXPECT_EQ(f[F::flag_vy], -1.0f);
    EXPECT_EQ(j[J::flag_facing], -1);

    // A dead carrier's clock stands still.
    j[J::dead_time + 1] = 1;
    do_ctf();
    EXPECT_EQ(j[J::mode_clock + 1], 998);
    EXPECT_EQ(j[J::mode_clock], 999);
}

TEST_F(Modes, HeldClockTicksTheLastTenSeconds) {
    for (int mode : {CTF, KOTH}) {
        headless::clear_sounds();
        jj[JJ::mode] = mode;
        jj[JJ::hill_moves] = 1;
        f[F::hill_x] = 500;
        f[F::hill_y] = 500;
        j[J::flag_holder] = 0;
        PLR[0].x = 500;
        PLR[0].y = 500;
        j[J::mode_clock] = 560;
        j[J::mode_clock + 1] = 9999;
        int ticks_at_500 = 0;
        for (int i = 0; i < 560; i++) {
            const size_t before = headless::sounds().size();
            do_ctf();
            do_koth();
            if (j[J::mode_clock] == 500) ticks_at_500 = (int)(headless::sounds().size() - before);
        }
        EXPECT_EQ(j[J::mode_clock], 0) << mode;
        EXPECT_EQ(ticks_at_500, 1) << mode;
        EXPECT_EQ(count_of(samples(), 24), 11) << mode;   // 500, 450, ... 50 and 0
    }
}

TEST_F(Modes, FlagSpriteFollowsTheCarriersFacing) {
    jj[JJ::mode] = CTF;
    make_sprite(175, 1, 1, {9}, 0);
    make_sprite(176, 1, 1, {10}, 1);
    j[J::mode_clock] = j[J::mode_clock + 1] = 1000;
    j[J::cam1_x] = 40;
    j[J::cam1_y] = 30;
    j[J::cam2_x] = 0;
    j[J::cam2_y] = 0;
    j[J::flag_holder] = 0;
    PLR[0].x = 140;
    PLR[0].y = 132;   // the flag point is 2 above: (140, 130)
    PLR[0].facing = 1;
    do_ctf();
    EXPECT_EQ(at(140 - 40 - 16, 130 - 30 - 20), 9);
    EXPECT_EQ(at(psx + 140 - 16, 130 - 20), 9);
    std::memset(vs, 0, sizeof vs);
    PLR[0].facing = -1;
    do_ctf();
    EXPECT_EQ(at(140 - 40, 130 - 30 - 20), 10);
    EXPECT_EQ(at(psx + 140, 130 - 20), 10);
}

// ---- king of the hill --------------------------------------------------------

TEST_F(Modes, HillRadiusAndBothPlayersInside) {
    jj[JJ::mode] = KOTH;
    jj[JJ::hill_moves] = 1;
    f[F::hill_x] = 600;
    f[F::hill_y] = 400;
    struct Case {
        float x0, x1;
        int dead0, left0, left1;
    } const cases[] = {
        {710.0f, 490.1f, 0, 100, 99},   // exactly 110 is outside, 109.9 inside
        {600.0f, 650.0f, 0, 99, 99},    // both inside, both clocks run
        {600.0f, 800.0f, 3, 100, 100},  // a dead player holds nothing
    };
    for (const Case &c : cases) {
        j[J::mode_clock] = j[J::mode_clock + 1] = 100;
        PLR[0].x = c.x0;
        PLR[1].x = c.x1;
        PLR[0].y = PLR[1].y = 400;
        j[J::dead_time] = c.dead0;
        do_koth();
        EXPECT_EQ(j[J::mode_clock], c.left0) << c.x0;
        EXPECT_EQ(j[J::mode_clock + 1], c.left1) << c.x1;
    }
    EXPECT_EQ(f[F::hill_x], 600.0f);   // a hill that stays never moves
}

TEST_F(Modes, HillTravelsTheNodesInOrder) {
    jj[JJ::mode] = KOTH;
    jj[JJ::hill_moves] = 2;
    jj[JJ::hill_time] = 30;
    node(0, 0, 100, 400);
    node(1, 1, 900, 400);
    node(2, 2, 900, 100);
    j[J::node_count] = 3;
    // Pick a seed that starts the hill on node 0.
    uint32_t seed = 1;
    for (;; seed++) {
        jsrand(seed);
        if (jrand() % 3 == 0) break;
    }
    jsrand(seed);
    init_koth();
    EXPECT_EQ(j[J::hill_node], 0);
    EXPECT_EQ(f[F::hill_x], 100.0f);
    EXPECT_EQ(j[J::mode_clock], 1500);

    do_koth();   // on its node: off to node 1
    EXPECT_EQ(j[J::hill_node], 1);
    EXPECT_EQ(j[J::hill_dot], 1);
    float peak = 0;
    int frames = 1;
    while (j[J::hill_node] == 1 && frames < 2000) {
        do_koth();
        frames++;
        peak = std::max(peak, std::fabs(f[F::hill_vx]));
    }
    EXPECT_EQ(j[J::hill_node], 2);
    EXPECT_NEAR(peak, 1.267f, 0.01f);   // the speed settles on a long leg
    while (j[J::hill_node] == 2 && frames < 4000) {
        do_koth();
        frames++;
    }
    EXPECT_EQ(j[J::hill_node], 0);   // and round again
}

TEST_F(Modes, HillRingMarksTheEdgeInBothViews) {
    jj[JJ::mode] = KOTH;
    jj[JJ::hill_moves] = 1;
    f[F::hill_x] = 300;
    f[F::hill_y] = 250;
    j[J::cam1_x] = 100;
    j[J::cam1_y] = 50;
    j[J::cam2_x] = 150;
    j[J::cam2_y] = 50;
    do_koth();
    // The first tick points right, from radius 100 to 110; the opposite one left.
    for (int r : {100, 105, 110}) EXPECT_EQ(at(300 + r - 100, 200), 52) << r;
    EXPECT_EQ(at(300 + 99 - 100, 200), 0);
    EXPECT_EQ(at(300 + 111 - 100, 200), 0);
    EXPECT_EQ(at(300 - 105 - 100, 200), 52);
    EXPECT_EQ(at(300 - 100, 200), 0);   // the inside stays clear
    // View 2 through its own camera.
    EXPECT_EQ(at(psx + 300 + 105 - 150, 200), 52);
    EXPECT_EQ(at(psx + 300 - 105 - 150, 200), 52);
    EXPECT_FLOAT_EQ(f[F::hill_spin], 0.01f);
}

}  // namespace

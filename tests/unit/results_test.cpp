// The results screen after a two-player game: scores, damage shares and
// the screen itself.
#include "menus/menus.h"

#include "core/game_loop.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "platform/headless.h"

class Results : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::memset(PLR, 0, sizeof PLR);
        std::memset(keyr, 0, sizeof keyr);
    }
};

TEST_F(Results, DamageBySourceAndCause) {
    Body &b = PLR[1];
    b.dmg_by_player[0] = 30;   // from the opponent, for player 1
    b.dmg_by_player[1] = 10;   // his own doing
    b.dmg_by_enemies = 50;
    b.dmg_by_world = 10;
    b.dmg_by_cause[3] = 120;   // 60 %
    b.dmg_by_cause[5] = 79;    // 39.5 %
    b.dmg_by_cause[9] = 1;     // 0.5 %: left out
    DamageLine src[DAMAGE_SOURCES], cause[DAMAGE_CAUSES];
    source_lines(1, src);
    const int pct[4] = {30, 10, 50, 10};
    for (int s = 0; s < 4; s++) {
        EXPECT_EQ(src[s].msg, s + 1);
        EXPECT_EQ(src[s].percent, pct[s]);
    }
    EXPECT_EQ(src[0].value, 30);
    ASSERT_EQ(cause_lines(1, cause), 2);
    EXPECT_EQ(cause[0].msg, 4);
    EXPECT_EQ(cause[0].value, 120);
    EXPECT_EQ(cause[0].percent, 60);
    EXPECT_EQ(cause[1].msg, 6);
    EXPECT_EQ(cause[1].percent, 39);

    // No damage at all: zeros everywhere, no cause lines.
    source_lines(0, src);
    for (const DamageLine &l : src) EXPECT_EQ(l.value + l.percent, 0);
    EXPECT_EQ(cause_lines(0, cause), 0);

    // Counters near the top of their range still give true shares.
    b = Body{};
    b.dmg_by_player[0] = 2000000000;
    b.dmg_by_world = 2000000000;
    source_lines(1, src);
    EXPECT_EQ(src[0].percent, 50);
    EXPECT_EQ(src[3].percent, 50);
}

TEST_F(Results, ScoreLineOfEachMode) {
    struct Case {
        int mode, clock, msg, a, b;
    } const cases[] = {
        {1, 0, 0, 7, 0},               // deathmatch: kills
        {2, 120 * 50, 1, 0, 0},        // the hill never held: 0:00
        {2, 0, 1, 2, 0},               // the winner held it all: 2:00
        {3, 50 * 50, 2, 1, 10},        // flag time 120, 50 s still to go: 1:10
    };
    for (const Case &c : cases) {
        jj[JJ::mode] = c.mode;
        PLR[0].kills = 7;
        j[J::mode_clock] = c.clock;
        DamageLine l;
        score_line(0, l);
        EXPECT_EQ(l.msg, c.msg) << c.mode;
        EXPECT_EQ(l.value, c.a) << c.mode;
        EXPECT_EQ(l.percent, c.b) << c.mode;
    }
}

TEST_F(Results, ScreenShowsTheBannerAndLeavesToMain) {
    write_solid_font(6);
    write_bmp("o51.bmp", 8, 8, std::vector<uint8_t>(64, 9));
    write_bmp("o52.bmp", 8, 8, std::vector<uint8_t>(64, 10));
    plat::install_tick(inc_jtimer);
    graph(1);
    struct Case {
        int winner, x, colour;
    } const cases[] = {{0, 80, 9}, {1, 400, 9}, {2, 272, 10}};
    for (const Case &c : cases) {
        jj[JJ::winner] = c.winner;
        MenuState m;
        menu_open(m);
        ASSERT_EQ(m.screen, SCR_RESULTS);
        menu_frame(m);
        EXPECT_EQ(at(c.x + 4, 24), c.colour) << c.winner;
        // The divider runs from under the banners down, so none straddles it.
        for (int y : {56, 200, 349}) EXPECT_EQ(at(318, y), 47);
        for (int y : {20, 40}) EXPECT_NE(at(318, y), 47);
        EXPECT_EQ(m.tx, 288);
        EXPECT_EQ(m.ty, 376);
        headless::set_key(KEY::SPACE, true);
        menu_frame(m);
        headless::set_key(KEY::SPACE, false);
        menu_frame(m);
        menu_frame(m);
        EXPECT_EQ(m.screen, SCR_MAIN);
        EXPECT_EQ(jj[JJ::winner], -1);
        menu_open(m);
        EXPECT_EQ(m.screen, SCR_MAIN);   // reopened later: the main screen
    }
}

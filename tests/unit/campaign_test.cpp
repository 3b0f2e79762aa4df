// The one-player campaign: stages, the status display, the streak glow, the
// exit and its arrow.
#include <cmath>

#include "fixture.h"
#include "gfx/gfx.h"
#include "modes/modes.h"
#include "platform/headless.h"

namespace {

// The small digit sprites (220 to 229) are drawn in colours 100 to 109 and the score digits (210
// to 219) in 110 to 119, so a colour read back from the screen names its digit; ARROW is the
// colour looked for along the screen's edges.
enum : int { DIGIT_INK = 100, SCORE_INK = 110, ARROW = 240 };

// A one-player match with no fade-in, three lives and a screen 640 wide, over a sprite store
// holding only the digits and one small sprite.
class Campaign : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        jj[JJ::players] = 1;
        jj[JJ::fade_in] = 0;
        jj[JJ::lives] = 3;
        // Both widths are set so that one view fills every column that digits_on_row and pixels
        // scan.
        jsx = psx = 640;
        // Digits 3 x 5, each a colour of its own so a drawn number can be read back.
        int offset = 0;
        // Each digit adds two 15-byte sprites end to end: digit 0 takes offsets 0 and 15, digit 1
        // takes 30 and 45, and so on to 300, where sprite 196 (3 x 3 of colour 50) starts.
        for (int d = 0; d < 10; d++) {
            make_sprite(220 + d, 3, 5, std::vector<uint8_t>(15, (uint8_t)(DIGIT_INK + d)), offset);
            offset += 15;
            make_sprite(210 + d, 3, 5, std::vector<uint8_t>(15, (uint8_t)(SCORE_INK + d)), offset);
            offset += 15;
        }
        make_sprite(196, 3, 3, std::vector<uint8_t>(9, 50), offset);
    }

    // The digits drawn with the small digit sprites along row y, left to right.
    static std::string digits_on_row(int y) {
        std::string s;
        for (int x = 0; x < jsx; x++) {
            int c = at(x, y);
            if (c >= DIGIT_INK && c < DIGIT_INK + 10 && (x == 0 || at(x - 1, y) != c))
                s += (char)('0' + c - DIGIT_INK);
        }
        return s;
    }

    // Counts screen pixels whose colour lies from colour_lo to colour_hi, both ends included.
    static int pixels(int colour_lo, int colour_hi) {
        int n = 0;
        for (int i = 0; i < jsx * jsy; i++) n += vs[i] >= colour_lo && vs[i] <= colour_hi;
        return n;
    }
};

// ---- stages --------------------------------------------------------------------

TEST_F(Campaign, StagesSetTheirLevelClockAndQuota) {
    struct Case {
        int players, stage, level, minutes, quota, lives, banked;
    } const cases[] = {
        {1, 0, 10, 6, 500, 5, 0},      // a new campaign
        {1, 1, 11, 8, 800, 2, 340},    // every later stage; lives and points carry on
        {2, 0, 4, 3, 77, 2, 340},      // two players: the menu's settings stand
    };
    for (const Case &c : cases) {
        jj[JJ::players] = c.players;
        jj[JJ::campaign_stage] = c.stage;
        // Every case starts from these same values, so whatever comes out different was set by
        // init_1player; with two players all of them stand.
        jj[JJ::level] = 4;
        jj[JJ::time_limit] = 3;
        jj[JJ::stage_quota] = 77;
        jj[JJ::lives] = 2;
        jj[JJ::banked_points] = 340;
        jj[JJ::stage_points] = 90;
        jj[JJ::streak] = 30;
        jj[JJ::one_hit] = 2;
        init_1player();
        EXPECT_EQ(jj[JJ::level], c.level) << c.players << c.stage;
        EXPECT_EQ(jj[JJ::time_limit], c.minutes);
        EXPECT_EQ(jj[JJ::stage_quota], c.quota);
        EXPECT_EQ(jj[JJ::lives], c.lives);
        EXPECT_EQ(jj[JJ::banked_points], c.banked);
        // Stage points start over for one player at any stage; the streak and one_hit go back only
        // at stage 0.
        EXPECT_EQ(jj[JJ::stage_points], c.players == 1 ? 0 : 90);
        EXPECT_EQ(jj[JJ::streak], c.stage == 0 && c.players == 1 ? 0 : 30);
        EXPECT_EQ(jj[JJ::one_hit], c.stage == 0 && c.players == 1 ? 1 : 2);
        EXPECT_EQ(jj[JJ::campaign_stage], c.players == 1 ? 1 : c.stage);
    }
}

// ---- the palette glow ------------------------------------------------------------

class Glow : public Campaign {
protected:
    void SetUp() override {
        Campaign::SetUp();
        jj[JJ::players] = 2;   // the glow runs in two-player games as well
    }
    // One frame of the glow: the palette the headless backend last received is copied into pal,
    // and entry 232, the first of the eight glowing entries, is returned.
    PalEntry frame() {
        glow_step();
        do_pal_effect();
        std::memcpy(pal, headless::palette(), sizeof pal);
        return pal[232];
    }
    PalEntry pal[256];
};

TEST_F(Glow, StreakSetsTheSpeedAndTint) {
    struct Case {
        // blue_scale is blue over red times 28: with streak 50, a red of 56 goes with a blue of
        // about 32.
        int streak, step;   // phase steps per frame; 0 stands still
        int blue_scale;     // 0 no blue
    } const cases[] = {
        {0, 0, 0}, {24, 0, 0}, {25, 2, 0}, {49, 2, 0}, {50, 3, 16}, {74, 3, 16}, {75, 4, 24}, {99, 4, 24},
    };
    for (const Case &c : cases) {
        jj[JJ::streak] = c.streak;
        frame();
        PalEntry before[256];
        std::memcpy(before, pal, sizeof pal);
        for (int n = 0; n < 4; n++) frame();
        // Four frames move the wave by 4 x step phases: entry k shows what
        // entry k + step showed before.
        for (int k = 0; k + c.step < 8; k++) {
            EXPECT_EQ(pal[232 + k].r, before[232 + k + c.step].r) << c.streak << " " << k;
            EXPECT_EQ(pal[232 + k].b, before[232 + k + c.step].b) << c.streak << " " << k;
        }
        for (int k = 0; k < 8; k++) {
            const PalEntry &e = pal[232 + k];
            EXPECT_EQ(e.r, e.g);
            EXPECT_NEAR(e.b, e.r * c.blue_scale / 28.0, 1.0) << c.streak;
        }
        if (c.step == 0) {
            EXPECT_EQ(pal[232].r, 61);   // at rest on the brightest phase
        }
    }
}

// Entries 240 to 247 shift by one entry over four frames with or without a streak, and stay red
// and green only, red from 5 to 61.
TEST_F(Glow, ExitColoursPulseWhateverTheStreak) {
    for (int streak : {0, 80}) {
        jj[JJ::streak] = streak;
        frame();
        PalEntry before[256];
        std::memcpy(before, pal, sizeof pal);
        for (int n = 0; n < 4; n++) frame();
        for (int k = 0; k < 7; k++) EXPECT_EQ(pal[240 + k].r, before[241 + k].r) << k;
        for (int k = 0; k < 8; k++) {
            EXPECT_EQ(pal[240 + k].b, 0);
            EXPECT_GE(pal[240 + k].r, 5);
            EXPECT_LE(pal[240 + k].r, 61);
        }
    }
}

// While fade_in is negative, do_pal_effect sends the backend no palette; counting the sets shows
// that, and that exactly one set follows once the fade is over.
TEST_F(Glow, LeftAloneDuringAFade) {
    jj[JJ::fade_in] = -5;
    const int sets = headless::palette_sets();
    glow_step();
    do_pal_effect();
    EXPECT_EQ(headless::palette_sets(), sets);
    jj[JJ::fade_in] = 0;
    do_pal_effect();
    EXPECT_EQ(headless::palette_sets(), sets + 1);
}

// ---- the display ---------------------------------------------------------------------

TEST_F(Campaign, ClockTicksOnPastZero) {
    j[J::dead_time] = 1;   // no overtime damage, no pain sounds
    // A tick happens only on a whole second (phase 0): 12 to 11 is silent, from 11 down each tick
    // plays sound 24, reaching 0 plays 25 before it, and the clock goes on below zero.
    struct Case {
        int clock, phase, after;
        std::vector<int> sounds;
    } const cases[] = {
        {12, 0, 11, {}}, {11, 0, 10, {24}}, {1, 0, 0, {25, 24}}, {0, 0, -1, {24}},
        {-40, 0, -41, {24}}, {5, 7, 5, {}},   // between whole seconds nothing happens
    };
    for (const Case &c : cases) {
        headless::clear_sounds();
        jj[JJ::dm_clock] = c.clock;
        j[J::tick50] = c.phase;
        do_1player_stats();
        EXPECT_EQ(jj[JJ::dm_clock], c.after) << c.clock;
        std::vector<int> heard;
        for (const auto &e : headless::sounds()) heard.push_back(e.sample);
        EXPECT_EQ(heard, c.sounds) << c.clock;
    }
}

// A clock at or below zero must draw the same pixels as zero; colour 17 shows that something was
// drawn in the band.
TEST_F(Campaign, ClockShowsZeroOnceTheTimeIsUp) {
    use_baked_data();
    loadtex();
    j[J::dead_time] = 1;
    j[J::tick50] = 1;
    auto clock_band = [](int clock) {
        std::memset(vs, 0, sizeof vs);
        jj[JJ::dm_clock] = clock;
        do_1player_stats();
        // Rows 36 to 51, every column: the band the clock is drawn in.
        std::vector<uint8_t> band(vs + 36 * jsx, vs + 52 * jsx);
        return band;
    };
    const auto zero = clock_band(0);
    EXPECT_GT(std::count(zero.begin(), zero.end(), 17), 0);
    EXPECT_EQ(clock_band(-1), zero);
    EXPECT_EQ(clock_band(-600), zero);
    EXPECT_NE(clock_band(7), zero);
}

// The percentage is points times 100 over the quota, cut down and held at 100: 499/500 shows 99,
// 900/500 shows 100, and a quota of 0 shows 100.
TEST_F(Campaign, StageProgressInPercent) {
    struct Case {
        int points, quota;
        const char *shown;
    } const cases[] = {
        {250, 500, "50"}, {0, 500, "0"}, {499, 500, "99"}, {500, 500, "100"}, {900, 500, "100"},
        {10, 0, "100"},   // no quota: the exit is open from the start
    };
    for (const Case &c : cases) {
        std::memset(vs, 0, sizeof vs);
        jj[JJ::stage_points] = c.points;
        jj[JJ::stage_quota] = c.quota;
        do_1player_stats();
        EXPECT_EQ(digits_on_row(18), c.shown) << c.points << "/" << c.quota;
        EXPECT_EQ(digits_on_row(6), "3");   // the lives, top right
    }
}

// Once the last life is lost the display stays up through the game-over
// fade (no lives left shows 0), but the clock and the overtime stand still.
TEST_F(Campaign, DisplayStaysOnceTheLivesAreGone) {
    // Lives of -1 is the state after the last life; 100 frames of the display must neither run the
    // clock on nor take health.
    jj[JJ::lives] = -1;
    jj[JJ::dm_clock] = 0;
    j[J::tick50] = 0;
    const int health = PLR[0].health;
    for (int n = 0; n < 100; n++) {
        std::memset(vs, 0, sizeof vs);
        do_1player_stats();
    }
    EXPECT_EQ(digits_on_row(6), "0");
    EXPECT_GT(pixels(SCORE_INK, SCORE_INK + 9), 0);
    EXPECT_EQ(jj[JJ::dm_clock], 0);
    EXPECT_EQ(PLR[0].health, health);
}

// Overtime hurts only when the clock is at or below zero and dead_time is 0; each hit is 16 to 23,
// booked to cause 19 and to the world with last_hit_by -1. A health of 100000 keeps the player
// alive through 1000 frames of hits.
TEST_F(Campaign, OvertimeBleedsThePlayer) {
    struct Case {
        int clock, dead_time;
        bool hurt;
    } const cases[] = {{0, 0, true}, {-30, 0, true}, {1, 0, false}, {0, 5, false}};
    for (const Case &c : cases) {
        PLR[0].health = 100000;
        std::memset(PLR[0].dmg_by_cause, 0, sizeof PLR[0].dmg_by_cause);
        PLR[0].dmg_by_world = 0;
        PLR[0].last_hit_by = 0;
        jj[JJ::dm_clock] = c.clock;
        j[J::dead_time] = c.dead_time;
        j[J::tick50] = 1;
        std::set<int> hits;
        for (int n = 0; n < 1000; n++) {
            const int before = PLR[0].health;
            do_1player_stats();
            if (PLR[0].health != before) hits.insert(before - PLR[0].health);
        }
        EXPECT_EQ(!hits.empty(), c.hurt) << c.clock;
        for (int h : hits) {
            EXPECT_GE(h, 16);
            EXPECT_LE(h, 23);
        }
        const int lost = 100000 - PLR[0].health;
        EXPECT_EQ(PLR[0].dmg_by_cause[19], lost);
        EXPECT_EQ(PLR[0].dmg_by_world, lost);
        EXPECT_EQ(PLR[0].last_hit_by, c.hurt ? -1 : 0);
    }
}

// ---- the exit -----------------------------------------------------------------------

TEST_F(Campaign, ExitHiddenUntilTheQuota) {
    // The exit at 600,250 seen from a camera at 180,100 lands at 420,150 on the screen, the ex, ey
    // checked below; with points one short of the quota nothing is drawn.
    PLR[0].x = 500;
    PLR[0].y = 300;
    j[J::cam1_x] = 180;
    j[J::cam1_y] = 100;
    jj[JJ::stage_quota] = 500;
    jj[JJ::stage_points] = 499;
    for (int n = 0; n < 20; n++) draw_exit(600, 250);
    EXPECT_EQ(pixels(1, 255), 0);

    // Open, and inside the screen: particles round the exit, no arrow.
    jj[JJ::stage_points] = 500;
    for (int n = 0; n < 20; n++) {
        std::memset(vs, 0, sizeof vs);
        draw_exit(600, 250);
    }
    EXPECT_GT(pixels(240, 247), 20);
    EXPECT_EQ(pixels(1, 239) + pixels(248, 255), 0);
    const int ex = 600 - 180, ey = 250 - 100;
    for (int y = 0; y < jsy; y++)
        for (int x = 0; x < jsx; x++)
            if (at(x, y)) {
                // Every pixel drawn lies within 33 pixels of the exit's centre.
                ASSERT_LE(std::hypot(x - ex, y - ey), 33.0) << x << "," << y;
            }
}

// Touching banks the stage's points (1200 + 830 = 2030), clears them and sets the clock to 8
// minutes (480); the held space key gets past the message that the next level is missing, so
// level, quota and lives are left as they were.
TEST_F(Campaign, TouchingTheExitStartsTheNextStage) {
    headless::set_key(KEY::SPACE, true);   // through the missing level's message
    jj[JJ::campaign_stage] = 1;
    jj[JJ::level] = 11;
    jj[JJ::banked_points] = 1200;
    jj[JJ::stage_points] = 830;
    jj[JJ::stage_quota] = 800;
    jj[JJ::dm_clock] = 17;
    jj[JJ::lives] = 2;
    PLR[0].x = 700;
    PLR[0].y = 400;
    const int shown = headless::shown_frames();

    // Reach is decided by distance: 12 pixels from the player at 700,400 is not a touch, 11 is,
    // and the fade out shows 64 frames.
    draw_exit(712, 400);   // 12 pixels away: just out of reach
    EXPECT_EQ(jj[JJ::banked_points], 1200);
    draw_exit(711, 400);   // 11: touched
    EXPECT_EQ(headless::shown_frames(), shown + 64);   // faded out
    EXPECT_EQ(jj[JJ::banked_points], 2030);
    EXPECT_EQ(jj[JJ::stage_points], 0);
    EXPECT_EQ(jj[JJ::level], 11);
    EXPECT_EQ(jj[JJ::stage_quota], 800);
    EXPECT_EQ(jj[JJ::dm_clock], 8 * 60);
    EXPECT_EQ(jj[JJ::lives], 2);
    EXPECT_LT(jj[JJ::fade_in], 0);   // the next stage fades in
    EXPECT_EQ(headless::last_message(), "LEVEL DOES NOT EXIST");
}

// Each case must light ARROW pixels on exactly one edge of the screen, or on none when the exit is
// on screen, and draw no other colour but 240, seen through a bit mask of the edges.
TEST_F(Campaign, ArrowOnTheEdgeFacingTheExit) {
    enum { NONE = 0, LEFT = 1, TOP = 2, RIGHT = 4, BOTTOM = 8 };
    struct Case {
        float ex, ey;
        int edge;
    } const cases[] = {
        {-100, -20, LEFT},     // up and left, yl within the screen height
        {-10, -300, TOP},      // up and left, yl above the screen
        {900, 250, RIGHT},
        {330, 700, BOTTOM},
        {400, 300, NONE},      // on screen
        {-5, 200, LEFT},
    };
    for (const Case &c : cases) {
        std::memset(vs, 0, sizeof vs);
        draw_exit_arrow(320, 200, c.ex, c.ey);
        int edges = 0;
        for (int y = 0; y < jsy; y++) {
            if (at(0, y) == ARROW) edges |= LEFT;
            if (at(jsx - 1, y) == ARROW) edges |= RIGHT;
        }
        for (int x = 0; x < jsx; x++) {
            if (at(x, 0) == ARROW) edges |= TOP;
            if (at(x, jsy - 1) == ARROW) edges |= BOTTOM;
        }
        EXPECT_EQ(edges, c.edge) << c.ex << "," << c.ey;
        EXPECT_EQ(pixels(ARROW, ARROW) > 0, c.edge != NONE);
        EXPECT_EQ(pixels(1, 239) + pixels(241, 255), 0);
    }
}

}  // namespace

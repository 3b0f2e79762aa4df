// The computer opponent playing whole matches on the baked levels, headless:
// it must find and fight its opponent everywhere, win more often when
// stronger, and go for the hill and the flag.
#include <cstdio>
#include <string>
#include <vector>

#include "bot/bot.h"
#include "core/game_loop.h"
#include "fixture.h"
#include "input/actions.h"
#include "input/sources.h"
#include "platform/headless.h"

namespace {
enum : int {
    EASY = 1, NORMAL = 2, HARD = 3,
    DEATHMATCH = 1, HILL = 2, FLAG = 3,
    LEVELS = 10,
    FIVE_MINUTES = 15000,      // frames of game time
    OBJECTIVE_FRAMES = 9000,
    DUEL_KILLS = 3,            // kill limit of a strength duel
    DUEL_FRAMES = 20000,
    DUEL_HEALTH = 40,          // tenths of the body's health: a few hits kill
    DUELS = 5,
    NOBODY = 3,
    LEAK_FRAMES = 1700,        // the bots part there after a long match, when they remember it
};

// Plays matches of the default settings between two bots.
class BotMatch : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        use_baked_data();
        ASSERT_EQ(startup(1), 0) << headless::last_message();
    }
    void TearDown() override {
        set_input_source(0, nullptr);
        set_input_source(1, nullptr);
        shutdown_game();
    }
    // A match on `level` in `mode`; a strength of 0 leaves that player idle
    // on the keyboard.
    static void start(int level, int mode, int strength0, int strength1, uint32_t seed) {
        jj[JJ::level] = level;
        jj[JJ::mode] = mode;
        set_input_source(0, strength0 ? make_bot(0, strength0, seed) : nullptr);
        set_input_source(1, strength1 ? make_bot(1, strength1, seed + 1) : nullptr);
        jsrand(seed);
        start_match();
        timer_rest = 0;   // no pacing: as fast as it runs
    }
    // Runs until `done` or the match ends; the frames played.
    template <class Done>
    static int play(int frames, Done done) {
        int n = 0;
        while (n < frames && !done()) {
            n++;
            if (game_frame()) break;
        }
        return n;
    }
    // The actions of both bots in the first `frames` frames of a flag match.
    static std::vector<int> flag_actions(int frames) {
        start(4, FLAG, NORMAL, NORMAL, 3004);
        std::vector<int> acts;
        play(frames, [&] {
            acts.push_back(frame_actions[0] | frame_actions[1] << 8);
            return false;
        });
        return acts;
    }
};

class BotLevel : public BotMatch, public ::testing::WithParamInterface<int> {};
using BotHill = BotLevel;
using BotFlag = BotLevel;

TEST_P(BotLevel, TwoNormalBotsBothScoreInFiveMinutes) {
    start(GetParam(), DEATHMATCH, NORMAL, NORMAL, 1000 + GetParam());
    int n = play(FIVE_MINUTES, [] { return PLR[0].kills > 0 && PLR[1].kills > 0; });
    std::printf("level %d: kills %d %d after %d frames\n", GetParam(), PLR[0].kills, PLR[1].kills, n);
    EXPECT_GT(PLR[0].kills, 0);
    EXPECT_GT(PLR[1].kills, 0);
}

TEST_P(BotHill, BotsReachTheHill) {
    start(GetParam(), HILL, NORMAL, NORMAL, 2000 + GetParam());
    int full = jj[JJ::hill_time] * 50;
    int n = play(OBJECTIVE_FRAMES, [&] { return j[J::mode_clock] < full || j[J::mode_clock + 1] < full; });
    std::printf("level %d: on the hill after %d frames\n", GetParam(), n);
    EXPECT_TRUE(j[J::mode_clock] < full || j[J::mode_clock + 1] < full);
}

TEST_P(BotFlag, BotsTakeTheFlag) {
    start(GetParam(), FLAG, NORMAL, NORMAL, 3000 + GetParam());
    int n = play(OBJECTIVE_FRAMES, [] { return j[J::flag_holder] != NOBODY; });
    std::printf("level %d: flag taken after %d frames\n", GetParam(), n);
    EXPECT_NE(j[J::flag_holder], NOBODY);
}

// A bot made for a new match plays it as a fresh one would, whatever the
// bot of the last match went through.
TEST_F(BotMatch, ANewMatchsBotRemembersNothingOfTheLast) {
    const std::vector<int> fresh = flag_actions(LEAK_FRAMES);
    start(8, DEATHMATCH, NORMAL, NORMAL, 1008);
    play(FIVE_MINUTES, [] { return PLR[0].kills > 0 && PLR[1].kills > 0; });
    EXPECT_EQ(flag_actions(LEAK_FRAMES), fresh);
}

INSTANTIATE_TEST_SUITE_P(Levels, BotLevel, ::testing::Range(1, LEVELS + 1));
INSTANTIATE_TEST_SUITE_P(Levels, BotHill, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8));
INSTANTIATE_TEST_SUITE_P(Levels, BotFlag, ::testing::Values(1, 3, 4, 5, 6, 7, 10));

TEST_F(BotMatch, HardBeatsEasyInMostMatches) {
    int hard_wins = 0;
    for (int m = 0; m < DUELS; m++) {
        // The hard bot plays either side.
        int hard = m & 1;
        jj[JJ::kill_limit] = DUEL_KILLS;
        jj[JJ::health1] = jj[JJ::health2] = DUEL_HEALTH;
        start(6, DEATHMATCH, hard == 0 ? HARD : EASY, hard == 1 ? HARD : EASY, 4000 + m);
        int n = play(DUEL_FRAMES, [] { return false; });
        std::printf("duel %d: hard %d, easy %d after %d frames\n", m, PLR[hard].kills, PLR[1 - hard].kills, n);
        hard_wins += PLR[hard].kills > PLR[1 - hard].kills;
    }
    EXPECT_GT(hard_wins, DUELS / 2);
}
}  // namespace

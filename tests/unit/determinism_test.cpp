// Determinism and replays: a match is a pure function of the data files, the
// settings, the seed and the action streams; a recording plays back to the
// same state; damaged and foreign replay files are refused.
#include <filesystem>
#include <fstream>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/state_hash.h"
#include "core/watch.h"
#include "fixture.h"
#include "input/replay.h"
#include "input/sources.h"
#include "menus/prefs.h"

namespace fs = std::filesystem;

namespace {

// Busy hands: each player holds a random mix of walking, aiming, firing,
// jumping, digging and weapon changes for a random few frames, from a
// generator of its own, so the game's generator is left alone.
class Scramble : public InputSource {
public:
    explicit Scramble(uint64_t seed) : state(seed * 2862933555777941757ull + 3037000493ull) {}
    ActionSet next(int p, int) override {
        if (hold[p]-- > 0) return held[p];
        static const ActionSet moves[] = {
            ACT::left, ACT::right, ACT::left | ACT::fire, ACT::right | ACT::fire, ACT::fire,
            ACT::up | ACT::fire, ACT::down | ACT::fire, ACT::jump | ACT::right, ACT::jump | ACT::left,
            ACT::left | ACT::right, ACT::change | ACT::right, 0,
        };
        held[p] = moves[roll() % (sizeof moves / sizeof moves[0])];
        hold[p] = 2 + (int)(roll() % 40);
        return held[p];
    }

private:
    uint64_t roll() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    }
    uint64_t state;
    ActionSet held[2] = {};
    int hold[2] = {};
};

enum : int { FIGHT_FRAMES = 2000, LEVELS = 10 };

class Determinism : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        use_baked_data();
        ASSERT_EQ(startup(5), 0) << headless::last_message();
        timer_rest = 0;
    }
    void TearDown() override {
        for (int p = 0; p < 2; p++) set_input_source(p, nullptr);
        shutdown_game();
    }
    // A fight on `level` with lots of crates, from match seed `seed` with
    // inputs from `inputs`; answers the state hash after `frames` frames.
    static uint64_t fight(int level, uint64_t seed, InputSource &inputs, int frames = FIGHT_FRAMES) {
        set_default_settings();
        jj[JJ::level] = level;
        jj[JJ::crate_rate] = 100;
        jj[JJ::start_weapon] = level % WEAPONS;
        jj[JJ::health1] = jj[JJ::health2] = 30;   // deaths and respawns come often
        set_input_source(0, &inputs);
        set_input_source(1, &inputs);
        start_match_at(seed);
        play(frames);
        return state_hash();
    }
    static void play(int frames) {
        for (int n = 0; n < frames; n++)
            if (game_frame()) break;
    }
};

}  // namespace

class EveryLevel : public Determinism, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, SameSeedAndInputsGiveTheSameMatch) {
    const int level = GetParam();
    Scramble a(level), b(level), c(level);
    const uint64_t first = fight(level, 1000 + level, a);
    int shots = 0;
    for (const Shot &s : SHT) shots += s.active != 0;
    const int hurt = PLR[0].max_health - PLR[0].health + PLR[1].max_health - PLR[1].health;
    EXPECT_GT(PLR[0].kills + PLR[1].kills + hurt + shots, 0) << "no fight";
    // Another match in between must leave nothing behind.
    const uint64_t other = fight(level, 2000 + level, b);
    const uint64_t again = fight(level, 1000 + level, c);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}
INSTANTIATE_TEST_SUITE_P(AllLevels, EveryLevel, ::testing::Range(1, LEVELS + 1));

TEST_F(Determinism, RecordedMatchesPlayBackToTheSameState) {
    struct Case {
        const char *what;
        int players, driver;
    } const cases[] = {
        {"two computer players", 2, DRIVER::bot_hard},
        {"campaign", 1, DRIVER::human},
    };
    for (const Case &c : cases) {
        Scramble hands(7);
        set_default_settings();
        jj[JJ::players] = c.players;
        jj[JJ::level] = 4;
        start_match_at(0x5eedull);
        for (int p = 0; p < 2; p++) {
            set_driver(p, c.driver);
            if (c.driver == DRIVER::human) set_input_source(p, &hands);
        }
        play(FIGHT_FRAMES);
        const uint64_t end = state_hash();
        Replay r;
        std::string why;
        const std::vector<uint8_t> bytes = encode_replay(recording_finish());
        ASSERT_TRUE(decode_replay(bytes.data(), bytes.size(), r, why)) << why;
        EXPECT_EQ(r.end_hash, end);
        EXPECT_EQ(r.drivers[1], c.driver);

        // Played back after other settings and another match.
        Scramble noise(99);
        fight(9, 1, noise, 200);
        ReplaySource source(r);
        start_replay_match(r, source);
        play((int)r.frames);
        EXPECT_EQ(state_hash(), end) << c.what;
        EXPECT_EQ(jj[JJ::players], c.players) << c.what;
    }
}

TEST_F(Determinism, WatchingPlaysToTheEndAndGivesTheViewerHisSettingsBack) {
    set_default_settings();
    jj[JJ::level] = 2;
    start_match_at(77);
    for (int p = 0; p < 2; p++) set_driver(p, DRIVER::bot_normal);
    enum : int { FRAMES = 300 };
    play(FRAMES);
    const uint64_t end = state_hash();
    int32_t end_settings[JJ_SIZE];
    std::memcpy(end_settings, jj, sizeof jj);
    const Replay r = recording_finish();

    set_default_settings();
    jj[JJ::blood] = 5;
    int32_t own[JJ_SIZE];
    std::memcpy(own, jj, sizeof jj);
    watch_replay(r);
    EXPECT_EQ(std::memcmp(jj, own, sizeof jj), 0);
    EXPECT_EQ(j[J::frame], FRAMES);
    std::memcpy(jj, end_settings, sizeof jj);
    EXPECT_EQ(state_hash(), end);
}

TEST(ReplayFormat, AFrameRecordedAgainReplacesItAndWhatFollowed) {
    int32_t settings[JJ_SIZE] = {};
    recording_begin(1, settings);
    for (int f = 0; f < 10; f++) recording_add(f, ACT::fire, 0);
    // Rolled back to frame 4 and played on with other actions.
    for (int f = 4; f < 7; f++) recording_add(f, ACT::left, ACT::jump);
    const Replay &r = recording_finish();
    ASSERT_EQ(r.frames, 7u);
    ReplaySource src(r);
    for (int f = 0; f < 7; f++) {
        EXPECT_EQ(src.next(0, f), f < 4 ? ACT::fire : ACT::left) << f;
        EXPECT_EQ(src.next(1, f), f < 4 ? 0 : ACT::jump) << f;
    }
    // Back to the very start: nothing of the old stream is left.
    recording_add(0, ACT::down, 0);
    EXPECT_EQ(recording_finish().frames, 1u);
    ASSERT_EQ(recording_finish().runs.size(), 1u);
    EXPECT_EQ(recording_finish().runs[0].actions, ACT::down);
}

TEST(ReplayFormat, ActionStreamsSurviveTheRoundTrip) {
    // Runs of one frame, of varints of every length, and the longest run.
    const uint32_t lengths[] = {1, 1, 127, 128, 16383, 16384, 2097152, 1, 4000000000u};
    Replay r;
    r.seed = 0x123456789abcdefull;
    r.settings[7] = -5;
    for (size_t i = 0; i < sizeof lengths / sizeof lengths[0]; i++) {
        r.runs.push_back({(uint16_t)((i * 0x1235) & 0x3fff), lengths[i]});
        r.frames += lengths[i];
    }
    const std::vector<uint8_t> bytes = encode_replay(r);
    Replay back;
    std::string why;
    ASSERT_TRUE(decode_replay(bytes.data(), bytes.size(), back, why)) << why;
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.settings[7], -5);
    ASSERT_EQ(back.runs.size(), r.runs.size());
    // The source answers each frame from its run, also when asked backwards.
    ReplaySource src(back);
    const int probes[] = {0, 1, 2, 128, 129, 300, 16640, 1, 2130000, 0};
    for (int f : probes) {
        int64_t start = 0;
        size_t k = 0;
        while (f >= start + r.runs[k].frames) start += r.runs[k++].frames;
        EXPECT_EQ(src.next(0, f), r.runs[k].actions & ACT::all) << f;
        EXPECT_EQ(src.next(1, f), r.runs[k].actions >> 7) << f;
    }
}

class ReplayFiles : public GameTest {};

TEST_F(ReplayFiles, DamagedAndForeignFilesAreRefusedWithAReason) {
    write_file("l0.txt", "level");
    Replay r;
    r.data_hash = data_files_hash();
    std::memcpy(r.settings, jj, sizeof jj);
    r.runs = {{ACT::fire, 10}, {ACT::left << 7, 5}};
    r.frames = 15;
    const std::vector<uint8_t> good = encode_replay(r);
    Replay out;
    std::string why;
    ASSERT_TRUE(decode_replay(good.data(), good.size(), out, why) && replay_playable(out, why)) << why;

    // Every cut and every flipped bit is seen; nothing is read past the end
    // (the address sanitizer build and the fuzzer watch that).
    for (size_t n = 0; n < good.size(); n++) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + (long)n);
        EXPECT_FALSE(decode_replay(cut.data(), cut.size(), out, why)) << n;
        EXPECT_FALSE(why.empty());
    }
    for (size_t i = 0; i < good.size(); i++) {
        std::vector<uint8_t> bad = good;
        bad[i] ^= (uint8_t)(1 << (i % 8));
        EXPECT_FALSE(decode_replay(bad.data(), bad.size(), out, why)) << i;
    }

    // Whole files that are not this game's: each with its own reason.
    auto resealed = [](std::vector<uint8_t> b) {
        const uint64_t h = hash_bytes(HASH_START, b.data(), b.size() - 8);
        for (int i = 0; i < 8; i++) b[b.size() - 8 + i] = (uint8_t)(h >> (8 * i));
        return b;
    };
    Replay other_data = r, wild = r, lone = r;
    other_data.data_hash ^= 1;
    wild.settings[JJ::level] = 99;
    lone.settings[JJ::players] = 3;
    std::vector<uint8_t> newer = good;
    newer[8] = REPLAY_VERSION + 1;
    std::vector<uint8_t> overlong = good;
    overlong[overlong.size() - 9] |= 0x80;   // the last varint runs into the check sum
    struct Case {
        std::vector<uint8_t> bytes;
        const char *reason;
    } const cases[] = {
        {{}, "not a Grolms replay"},
        {std::vector<uint8_t>(2000, 'x'), "not a Grolms replay"},
        {resealed(newer), "another version"},
        {resealed(overlong), "damaged"},
        {encode_replay(other_data), "other data files"},
        {encode_replay(wild), "out of range"},
        {encode_replay(lone), "out of range"},
    };
    for (const Case &c : cases) {
        write_bytes("r.grr", c.bytes);
        EXPECT_FALSE(load_replay((scratch_dir() + "/r.grr").c_str(), out, why)) << c.reason;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    EXPECT_FALSE(load_replay((scratch_dir() + "/none.grr").c_str(), out, why));
    EXPECT_NE(why.find("cannot be opened"), std::string::npos) << why;
}

TEST_F(ReplayFiles, TheFolderKeepsOnlyTheNewestTwenty) {
    Replay r;
    fs::create_directories(replay_dir());
    write_file("replays/notes.txt", "mine");
    std::vector<std::string> saved;
    for (int k = 0; k < REPLAYS_KEPT + 3; k++) {
        r.seed = (uint64_t)k;
        saved.push_back(keep_replay(r));
        ASSERT_FALSE(saved.back().empty());
        int ours = 0;
        for (const auto &e : fs::directory_iterator(replay_dir())) ours += e.path().extension() == ".grr";
        EXPECT_LE(ours, REPLAYS_KEPT);
    }
    const std::vector<std::string> kept = kept_replays();
    ASSERT_EQ(kept.size(), (size_t)REPLAYS_KEPT);
    EXPECT_EQ(kept.front(), saved.back());          // newest first
    EXPECT_EQ(kept.back(), saved[3]);
    EXPECT_FALSE(fs::exists(saved[2]));
    EXPECT_TRUE(fs::exists(replay_dir() + "/notes.txt"));   // not ours: left alone
    Replay newest;
    std::string why;
    const std::vector<uint8_t> bytes = [&] {
        std::ifstream in(kept.front(), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_TRUE(decode_replay(bytes.data(), bytes.size(), newest, why)) << why;
    EXPECT_EQ(newest.seed, (uint64_t)REPLAYS_KEPT + 2);
}

// options.txt: the round trip, damaged and hostile files, and writes that
// fail without losing the settings already saved.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files.h"
#include "core/game_loop.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "menus/menus.h"
#include "platform/headless.h"

namespace fs = std::filesystem;

static std::string read_text(const std::string &name) {
    std::ifstream in(scratch_dir() + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

static std::string repeat(const std::string &word, int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += word + " ";
    return s;
}

// Every entry a game or the menu uses as an index, a divisor or a size is
// in its range.
static void expect_settings_in_range(const std::string &what) {
    for (int i = 0; i < JJ::saved_count; i++)
        if (const SettingRange *r = setting_range(i)) {
            EXPECT_GE(jj[i], r->lo) << what << ": entry " << i;
            EXPECT_LE(jj[i], r->hi) << what << ": entry " << i;
        }
    for (int k = 0; k < 14; k++) {
        EXPECT_GE(jj[JJ::keys + k], 0) << what;
        EXPECT_LE(jj[JJ::keys + k], LAST_SCANCODE) << what;
    }
    for (int k = 0; k < CRATE_LIST_MAX; k++) {
        int v = jj[JJ::crate_list + k];
        int lo = k < jj[JJ::crate_count] ? 0 : -1;
        EXPECT_TRUE(v >= lo && v < WEAPONS) << what << ": crate " << k << " = " << v;
    }
    EXPECT_TRUE(jj[JJ::map_w] >= 80 && jj[JJ::map_w] <= 240) << what;
    EXPECT_TRUE(jj[JJ::map_h] >= 50 && jj[JJ::map_h] <= 150) << what;
}

class Options : public GameTest {};

TEST_F(Options, RoundTripKeepsEverySavedEntryButTheWinner) {
    EXPECT_FALSE(load_options());   // no file: the defaults stay
    jj[JJ::blood] = 5;
    jj[JJ::level] = 2;
    jj[JJ::keys + 3] = KEY::Q;
    jj[JJ::crate_count] = 2;
    jj[JJ::crate_list] = 16;
    jj[JJ::crate_list + 1] = 4;
    jj[JJ::winner] = 1;
    jj[150] = -7;   // entries without a role go along as they are
    ASSERT_TRUE(save_options());
    int expect[OPTIONS_COUNT];
    std::string text;
    for (int i = 0; i < OPTIONS_COUNT; i++) {
        expect[i] = jj[i];
        text += std::to_string(jj[i]) + " ";
    }
    EXPECT_EQ(read_text("options.txt"), text);
    EXPECT_FALSE(fs::exists(scratch_dir() + "/options.txt.new"));

    set_default_settings();
    jj[JJ::winner] = 2;
    ASSERT_TRUE(load_options());
    for (int i = 0; i < OPTIONS_COUNT; i++)
        if (i != JJ::winner) {
            EXPECT_EQ(jj[i], expect[i]) << "entry " << i;
        }
    EXPECT_EQ(jj[JJ::winner], 2);
}

TEST_F(Options, DamagedAndHostileFilesAreBroughtIntoRange) {
    std::string noise;
    for (int i = 0; i < 3000; i++) noise += (char)(jrand() % 256);
    struct Case {
        const char *what;
        std::string text;
    } const cases[] = {
        {"huge", repeat("99999999999999999999999999999999999999999999999999", 200)},
        {"int max", repeat("2147483647", 200)},
        {"negative", repeat("-2147483648", 200)},
        {"minus one", repeat("-1", 200)},
        {"zeros", repeat("0", 200)},
        {"hex", repeat("0x7fffffff", 200)},
        {"too long", repeat("300", 5000)},
        {"short", "1 0 0 0 -64 160 100 99"},
        {"garbage", "the quick brown fox"},
        {"glued", "1 0 0 0 -64 160 100 4abc 7"},
        {"binary", noise},
        {"empty", ""},
    };
    for (const Case &c : cases) {
        set_default_settings();
        write_file("options.txt", c.text);
        ASSERT_TRUE(load_options()) << c.what;
        expect_settings_in_range(c.what);
        // The views of every screen mode have a size.
        for (int mode = 1; mode <= 7; mode++) {
            jj[JJ::players] = mode % 2 + 1;
            graph(0);
            EXPECT_GT(psx, 0) << c.what;
            EXPECT_GT(psy, 0) << c.what;
            EXPECT_LE(psx * jj[JJ::players], jsx) << c.what;
            EXPECT_LE(psy, jsy) << c.what;
        }
    }
}

TEST_F(Options, ReadingFollowsTheNumberForms) {
    // Hex and octal as "%i" reads them; a glued word ends the reading.
    write_file("options.txt", "0x10 012 5 0 -64 160 100 4abc 7");
    ASSERT_TRUE(load_options());
    EXPECT_EQ(jj[0], 16);
    EXPECT_EQ(jj[1], 10);
    EXPECT_EQ(jj[JJ::blood], 4);
    EXPECT_EQ(jj[JJ::view_w], 1);   // after the glued word: left as it was
    // Values out of range are clamped toward the nearer end.
    write_file("options.txt", "1 0 0 0 -64 160 100 0 9 -3 8 6");
    set_default_settings();
    ASSERT_TRUE(load_options());
    EXPECT_EQ(jj[JJ::blood], 1);
    EXPECT_EQ(jj[JJ::view_w], 7);
    EXPECT_EQ(jj[JJ::view_h], 1);
    EXPECT_EQ(jj[JJ::screen_mode], 7);
    EXPECT_EQ(jj[JJ::map_size], 6);
}

TEST_F(Options, AStaleTemporaryNameDoesNotBlockTheSave) {
    for (int way = 0; way < 2; way++) {
        write_file("options.txt", repeat("1", 200));
        std::string tmp = scratch_dir() + "/options.txt.new";
        fs::remove_all(tmp);
        if (way == 0)
            fs::create_directory(tmp);
        else
            fs::create_symlink("/dev/full", tmp);
        jj[JJ::blood] = 4;
        EXPECT_TRUE(save_options()) << way;
        jj[JJ::blood] = 1;
        ASSERT_TRUE(load_options()) << way;
        EXPECT_EQ(jj[JJ::blood], 4) << way;
        fs::remove_all(tmp);
    }
}

// A game started with the worst files runs. The level is whatever the
// clamped settings name; a missing one is answered like the message box.
class OptionsGame : public GameTest {
protected:
    void TearDown() override { shutdown_game(); }
};

TEST_F(OptionsGame, HostileFilesStillStartAPlayableGame) {
    const std::string files[] = {
        repeat("99999999999999999999", 200),
        repeat("-99999999999999999999", 200),
        "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
    };
    use_baked_data();
    ASSERT_EQ(startup(3), 0) << headless::last_message();
    for (const std::string &text : files) {
        set_default_settings();
        set_data_dir(scratch_dir().c_str());
        write_file("options.txt", text);
        ASSERT_TRUE(load_options());
        use_baked_data();
        for (int players = 1; players <= 2; players++) {
            jj[JJ::players] = players;
            headless::set_key(KEY::SPACE, true);
            start_match();
            headless::set_key(KEY::SPACE, false);
            EXPECT_GT(psx, 0);
            EXPECT_GT(psy, 0);
            for (int i = 0; i < 30; i++) game_frame();
        }
    }
}

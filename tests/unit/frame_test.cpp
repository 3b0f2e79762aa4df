// The frame loop on the headless backend with the baked data.
#include <filesystem>

#include "core/files.h"
#include "core/game_loop.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "platform/headless.h"
#include "players/movement.h"
#include "terrain/terrain.h"

// Each test starts the game on the baked data with startup(7) and shuts it down in TearDown, so no
// state carries over between tests.
class Frames : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        use_baked_data();
        ASSERT_EQ(startup(7), 0) << headless::last_message();
    }
    // Starts a match of the default settings, answering the missing-level
    // message should the level not be there.
    static void start() {
        // Space is held only while start_match runs, so it does not carry into the frames that
        // follow.
        headless::set_key(KEY::SPACE, true);
        start_match();
        headless::set_key(KEY::SPACE, false);
    }
    void TearDown() override { shutdown_game(); }
};

TEST_F(Frames, PacedAtTheConfiguredFrameTime) {
    // timer_rest is 20 ms. The 200 frames on the headless clock must take 4000 to 4200 ms, and
    // each frame is shown exactly once.
    ASSERT_EQ(timer_rest, 20);
    start();
    long long before = headless::clock_ms();
    // game_frame returns false while the match goes on. Escape makes it return true.
    for (int i = 0; i < 200; i++) ASSERT_FALSE(game_frame());
    long long spent = headless::clock_ms() - before;
    EXPECT_GE(spent, 200 * 20);
    EXPECT_LE(spent, 200 * 21);
    EXPECT_EQ(headless::shown_frames(), 200);
}

TEST_F(Frames, FadesInAndShowsTheComposedViews) {
    start();
    const PalEntry *pal = headless::palette();
    game_frame();
    int dark = 0;
    for (int i = 0; i < 256; i++) dark += pal[i].r + pal[i].g + pal[i].b;
    for (int i = 1; i < 64; i++) game_frame();
    int full = 0;
    for (int i = 0; i < 256; i++) full += pal[i].r + pal[i].g + pal[i].b;
    // The palette total after the first frame must be under a tenth of its total after 64 frames,
    // by which point fade_in has reached 0.
    EXPECT_LT(dark, full / 10);
    EXPECT_EQ(jj[JJ::fade_in], 0);

    // The display is the two views of vs, centred, with the divider band.
    const auto &d = headless::display();
    ASSERT_EQ((int)d.size(), jsx * jsy);
    // These are the offsets that centre the 2 * psx by psy views on the jsx by jsy display.
    int ox = (jsx - 2 * psx) / 2, oy = (jsy - psy) / 2;
    for (int y = 0; y < psy; y++)
        for (int x = 0; x < 2 * psx; x++)
            ASSERT_EQ(d[(oy + y) * jsx + ox + x], vs[y * jsx + x]) << x << "," << y;
    // On row 100, columns psx-2..psx+2 hold 1..5.
    for (int x = psx - 2; x <= psx + 2; x++) EXPECT_EQ(vs[100 * jsx + x], x - psx + 3);
    std::string png = scratch_dir() + "/frame.png";
    EXPECT_TRUE(headless::save_png(png));
}

TEST_F(Frames, EscapeEndsTheMatch) {
    start();
    EXPECT_FALSE(game_frame());
    headless::set_key(KEY::ESC, true);
    EXPECT_TRUE(game_frame());
    headless::set_key(KEY::ESC, false);
}

TEST(Startup, MissingFilesStopWithTheirName) {
    // Each pass copies two of the three files into a fresh directory. startup must then return 1
    // and name the file that is absent.
    for (const char *missing : {"jpal.txt", "tex.txt", "vudida.dat"}) {
        std::string dir = scratch_dir() + "_start";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char *f : {"jpal.txt", "tex.txt", "vudida.dat"})
            if (std::string(f) != missing)
                std::filesystem::copy_file(std::string(GAME_DIR) + "/" + f, dir + "/" + f);
        set_data_dir(dir.c_str());
        headless::reset();
        EXPECT_EQ(startup(1), 1);
        EXPECT_NE(headless::last_message().find(missing), std::string::npos)
            << headless::last_message();
    }
}

TEST(Startup, NoSoundDeviceEndsWithCodeOne) {
    headless::reset();
    // A failing sound device makes startup return 1 and print its message on stdout.
    headless::fail_sound(true);
    set_data_dir(GAME_DIR);
    testing::internal::CaptureStdout();
    EXPECT_EQ(startup(1), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Error initialising sound system"), std::string::npos);
    headless::fail_sound(false);
}

// The default arena: both players land at their start points, walk and dig.
TEST_F(Frames, PlayersRestWalkAndDigOnTheDefaultLevel) {
    start();
    for (int i = 0; i < 100; i++) game_frame();
    for (int p = 0; p < 2; p++) {
        const Body &b = PLR[p];
        bool at_a_start = false;
        for (int k = 0; k < 2; k++)
            at_a_start |= std::abs(b.x - j[J::spawn_x + k]) < 4 && std::abs(b.y - j[J::spawn_y + k]) < 16;
        EXPECT_TRUE(at_a_start) << "player " << p << " at " << b.x << "," << b.y;
        EXPECT_EQ(b.vy, 0.0f) << "player " << p << " still falling";
        // The pixel 4 below the player's centre must be ground.
        EXPECT_NE(gp((int)b.x, (int)b.y + 4, 0), 0) << "player " << p << " not on ground";
    }

    auto key = [](int kb, bool down) { hold_bound_key(kb, down); };
    float x0 = PLR[0].x;
    // Holding right for 40 frames and then letting the player coast for 30 must move player 0 more
    // than 10 pixels.
    key(KB::right, true);
    for (int i = 0; i < 40; i++) game_frame();
    key(KB::right, false);
    for (int i = 0; i < 30; i++) game_frame();
    EXPECT_GT(PLR[0].x, x0 + 10);

    auto earth = [] {
        long n = 0;
        // This counts cells with values 200 to 216, a count the digging below is expected to
        // lower.
        for (int i = 0; i < LS_W * LS_H; i++) n += ls[i] >= 200 && ls[i] <= 216;
        return n;
    };
    long before = earth();
    key(KB::down, true);   // aim into the ground ahead
    for (int i = 0; i < 30; i++) game_frame();
    key(KB::down, false);
    // Each of the eight digs presses left and right together, then lets go of left before right.
    for (int d = 0; d < 8; d++) {
        key(KB::left, true);
        key(KB::right, true);
        game_frame();
        game_frame();
        key(KB::left, false);   // letting go of the chord digs
        game_frame();
        key(KB::right, false);
        game_frame();
    }
    EXPECT_LT(earth(), before);
}

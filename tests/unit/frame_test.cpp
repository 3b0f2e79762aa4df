// The frame loop on the headless backend with the baked data.
#include "core/grolmsmain.h"
#include <filesystem>

#include "core/files.h"
#include "fixture.h"
#include "gfx/fmain.h"
#include "platform/headless.h"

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
        headless::set_key(KEY::SPACE, true);
        start_match();
        headless::set_key(KEY::SPACE, false);
    }
    void TearDown() override { shutdown_game(); }
};

TEST_F(Frames, PacedAtTheConfiguredFrameTime) {
    ASSERT_EQ(timer_rest, 20);
    start();
    long long before = headless::clock_ms();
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
    EXPECT_LT(dark, full / 10);
    EXPECT_EQ(jj[JJ::fade_in], 0);

    // The display is the two views of vs, centred, with the divider band.
    const auto &d = headless::display();
    ASSERT_EQ((int)d.size(), jsx * jsy);
    int ox = (jsx - 2 * psx) / 2, oy = (jsy - psy) / 2;
    for (int y = 0; y < psy; y++)
        for (int x = 0; x < 2 * psx; x++)
            ASSERT_EQ(d[(oy + y) * jsx + ox + x], vs[y * jsx + x]) << x << "," << y;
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
    headless::fail_sound(true);
    set_data_dir(GAME_DIR);
    testing::internal::CaptureStdout();
    EXPECT_EQ(startup(1), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Error initialising sound system"), std::string::npos);
    headless::fail_sound(false);
}

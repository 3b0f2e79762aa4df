// Settings defaults, frame pacing settings, cameras and shake.
#include <cmath>

#include "core/game_loop.h"
#include "fixture.h"
#include "platform/headless.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"

using Core = GameTest;

TEST_F(Core, DefaultSettings) {
    set_default_settings();
    struct { int index, value; } const expect[] = {
        {0, 1}, {1, 0}, {2, 0}, {JJ::dm_clock, 0}, {JJ::fade_in, -64}, {JJ::map_w, 160},
        {JJ::map_h, 100}, {JJ::blood, 3}, {JJ::view_w, 1}, {JJ::view_h, 1},
        {JJ::screen_mode, 1}, {JJ::map_size, 3}, {JJ::level, 6}, {JJ::weapon_set, 1},
        {JJ::crate_rate, 0}, {JJ::start_weapon, 0}, {JJ::health1, 100}, {JJ::health2, 100},
        {JJ::enemy_respawn, 0}, {JJ::enemy_health, 100}, {JJ::kill_limit, 10},
        {JJ::time_limit, 20}, {JJ::respawn_mode, 1}, {JJ::one_hit, 1}, {JJ::quit, 0},
        {JJ::winner, -1}, {JJ::mode, 1}, {JJ::hill_time, 120}, {JJ::hill_moves, 2},
        {JJ::flag_time, 120}, {JJ::crate_count, 0}, {JJ::players, 2},
        {JJ::campaign_stage, 0}, {JJ::lives, 0}, {JJ::stage_quota, 5000},
        // the key table, players interleaved, in Allegro 4.0 numbers
        {30, 1}, {31, 82}, {32, 4}, {33, 83}, {34, 23}, {35, 84}, {36, 19}, {37, 85},
        {38, 6}, {39, 104}, {40, 20}, {41, 67}, {42, 8}, {43, 73},
    };
    for (auto e : expect) EXPECT_EQ(jj[e.index], e.value) << "entry " << e.index;
    for (int i = JJ::crate_list; i < JJ::crate_list + 50; i++) EXPECT_EQ(jj[i], -1);
    for (int i = 95; i < 200; i++) EXPECT_EQ(jj[i], 0);
}

TEST_F(Core, LevelLoadCopiesKeysIntoGameState) {
    jj[JJ::keys + 3] = KEY::Q;
    headless::set_key(KEY::SPACE, true);   // answers the missing-level message
    load_level(99);                        // the state is reset all the same
    for (int k = 0; k < 14; k++) EXPECT_EQ(j[J::keys + k], jj[JJ::keys + k]);
    EXPECT_EQ(j[J::keys + 3], KEY::Q);
}

TEST_F(Core, GameSpeedFile) {
    struct { const char *text; int vsync, rest; } const cases[] = {
        {"1 20", 1, 20},   {"1 150", 1, 12}, {"0 -5", 0, 12},
        {"1 0x14", 1, 20}, {"1 012", 1, 10}, {"1 20 trailing words", 1, 20},
    };
    for (auto c : cases) {
        write_file("game_speed.txt", c.text);
        enable_vsync = 1;
        timer_rest = 0;
        load_game_speed_controls();
        EXPECT_EQ(enable_vsync, c.vsync) << c.text;
        EXPECT_EQ(timer_rest, c.rest) << c.text;
    }
    std::remove((scratch_dir() + "/game_speed.txt").c_str());
    enable_vsync = 1;
    timer_rest = 0;
    load_game_speed_controls();
    EXPECT_EQ(enable_vsync, 1);
    EXPECT_EQ(timer_rest, 0);
}

TEST_F(Core, CameraFollowsAndClamps) {
    struct { float x, y; int cx, cy; } const cases[] = {
        {10, 10, 0, 0}, {1270, 790, 960, 400}, {640, 400, 480, 200},
    };
    for (auto c : cases) {
        PLR[0].x = c.x;
        PLR[0].y = c.y;
        j[J::missile] = -1;
        f[F::shake1_amp] = 0;
        update_camera(1);
        EXPECT_EQ(j[J::cam1_x], c.cx);
        EXPECT_EQ(j[J::cam1_y], c.cy);
    }
}

TEST_F(Core, SmallShakeIsUsedOnceThenReset) {
    PLR[1].x = 640;
    PLR[1].y = 400;
    j[J::missile + 1] = -1;
    f[F::shake2_amp] = 0.03f;
    f[F::shake2_phase_x] = 1.5f;
    f[F::shake2_phase_y] = 0.0f;
    update_camera(2);
    EXPECT_EQ(j[J::cam2_x], (int)(480 + 0.03f * std::sin(1.5)));
    EXPECT_EQ(f[F::shake2_amp], 0.0f);
    EXPECT_EQ(f[F::shake2_phase_x], 0.0f);
    EXPECT_EQ(f[F::shake2_phase_y], 0.0f);
}

TEST_F(Core, ShakeDecaysToRest) {
    PLR[0].x = 640;
    PLR[0].y = 400;
    j[J::missile] = -1;
    f[F::shake1_amp] = 20;
    int frames = 0, moved = 0;
    while (f[F::shake1_amp] > 0 && frames < 1000) {
        update_camera(1);
        moved += j[J::cam1_x] != 480 || j[J::cam1_y] != 200;
        frames++;
    }
    EXPECT_GT(moved, 5);
    EXPECT_LT(frames, 100);
    update_camera(1);
    EXPECT_EQ(j[J::cam1_x], 480);
}

TEST_F(Core, SteeredMissileViewIgnoresPlayerAndShake) {
    PLR[0].x = 100;
    PLR[0].y = 100;
    f[F::shake1_amp] = 30;
    f[F::shake1_phase_x] = 1;
    SHT[5] = {};
    SHT[5].active = 1;
    SHT[5].type = SHOT::digger;
    SHT[5].owner = 0;
    SHT[5].x = 700;
    SHT[5].y = 500;
    j[J::missile] = 5;
    update_camera(1);
    EXPECT_EQ(j[J::cam1_x], 540);
    EXPECT_EQ(j[J::cam1_y], 300);
    // A slot taken over by another shot is not followed.
    SHT[5].owner = 1;
    f[F::shake1_amp] = 0;
    update_camera(1);
    EXPECT_EQ(j[J::cam1_x], 0);
    SHT[5] = {};
    j[J::missile] = -1;
}

// The decay is worked in double precision with each result kept as a float.
// Single-precision sums drift from it within a few frames, so a build that
// did them would shake (and so play) differently.
TEST_F(Core, ShakeDecayIsWorkedInDoublesAndKeptAsFloats) {
    PLR[0].x = 640;
    PLR[0].y = 400;
    j[J::missile] = -1;
    f[F::shake1_amp] = 20;
    f[F::shake1_phase_x] = f[F::shake1_phase_y] = 0;
    float a = 20, px = 0, py = 0, sa = 20, spx = 0, spy = 0;
    int frames = 0, single_differs = 0;
    while (f[F::shake1_amp] > 0 && frames < 1000) {
        update_camera(1);
        a = (float)(a * 0.95);
        a = (float)(a - 0.05);
        px = (float)(px + 0.6524512);
        py = (float)(py + 0.51334);
        if (a < 0) a = px = py = 0;
        sa = sa * 0.95f - 0.05f;
        spx += 0.6524512f;
        spy += 0.51334f;
        single_differs += sa != a || spx != px || spy != py;
        ASSERT_EQ(f[F::shake1_amp], a) << "frame " << frames;
        ASSERT_EQ(f[F::shake1_phase_x], px) << "frame " << frames;
        ASSERT_EQ(f[F::shake1_phase_y], py) << "frame " << frames;
        frames++;
    }
    EXPECT_GT(single_differs, 0);
}

// The game-over screen waits for a key pressed after it appeared: the key
// held from play (or its auto-repeat) does not count until let go.
TEST_F(Core, GameOverWaitsForAFreshKey) {
    headless::reset();
    headless::set_key(KEY::SPACE, true);
    NewKeyWait w;
    w.start();
    EXPECT_FALSE(w.pressed());
    headless::press_any_key();   // what the key buffer would say
    EXPECT_FALSE(w.pressed());
    headless::set_key(KEY::SPACE, false);
    EXPECT_FALSE(w.pressed());
    headless::set_key(KEY::SPACE, true);
    EXPECT_TRUE(w.pressed());
    headless::reset();

    // Another key while the old one is still held counts at once.
    headless::set_key(KEY::F, true);
    w.start();
    headless::set_key(KEY::ENTER, true);
    EXPECT_TRUE(w.pressed());
    headless::reset();
}

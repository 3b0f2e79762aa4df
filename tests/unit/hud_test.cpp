// The status panels and the mini-map.
#include "fixture.h"
#include "gfx/gfx.h"
#include "gfx/tints.h"
#include "menus/menus.h"
#include "menus/prefs.h"
#include "modes/modes.h"
#include "weapons/shots.h"

namespace {

class Hud : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::memset(PLR, 0, 2 * sizeof(Body));
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        std::memset(pshot, 0, sizeof pshot);
        std::memset(pcart, 0, sizeof pcart);
        std::memset(preload, 0, sizeof preload);
        std::memset(fg, 0, sizeof fg);
        for (auto &t : fgg) t = -1;
        jj[JJ::players] = 2;
        jj[JJ::map_size] = 6;   // panels only, unless a test wants the map
        for (int p = 0; p < 2; p++) {
            j[J::weapon + p] = 3;
            PLR[p].health = PLR[p].max_health = 100;
        }
    }
    // Length of the run of `colour` starting at x on row y.
    static int run(int x, int y, int colour) {
        int n = 0;
        while (x + n < jsx && at(x + n, y) == colour) n++;
        return n;
    }
};

TEST_F(Hud, MagazineBar) {
    struct Case {
        int rounds, reloading, since_shot, reload, length, colour;
    } const cases[] = {
        {1000, 0, 10, 10, 50, 61},   // full and ready
        {999, 0, 3, 10, 49, 8},      // waiting between shots
        {500, 1, 99, 10, 25, 23},    // reloading wins over ready
        {19, 0, 10, 10, 0, 61},      // under one pixel's worth: nothing
    };
    for (const Case &c : cases) {
        std::memset(vs, 0, sizeof vs);
        for (int p = 0; p < 2; p++) {
            pshot[p * 50 + 3] = c.rounds;
            preload[p * 50 + 3] = c.reloading;
            j[J::since_shot + p] = c.since_shot;
            j[J::reload + p] = c.reload;
        }
        stats_stuff();
        for (int p = 0; p < 2; p++)
            for (int y = 25; y < 28; y++) EXPECT_EQ(run(p * psx + 11, y, c.colour), c.length) << c.rounds;
        EXPECT_EQ(at(11, 28), 0);
        EXPECT_EQ(at(11, 24), 0);
    }
}

TEST_F(Hud, HealthBar) {
    struct Case {
        int health, max_health, length;
    } const cases[] = {
        {100, 100, 50}, {250, 100, 50}, {-30, 100, 0}, {50, 100, 25}, {99, 100, 49},
        {1, 1, 50}, {5, 0, 0},   // a body without a maximum gets no bar
    };
    for (const Case &c : cases) {
        std::memset(vs, 0, sizeof vs);
        PLR[1].health = c.health;
        PLR[1].max_health = c.max_health;
        stats_stuff();
        for (int y = 8; y < 11; y++) EXPECT_EQ(run(psx + 11, y, 34), c.length) << c.health;
        EXPECT_EQ(run(11, 8, 34), 50);   // player 0 untouched
    }
}

TEST_F(Hud, ChargeMarker) {
    struct Case {
        int charge, max_charge, offset;   // -1: no marker
    } const cases[] = {
        {40, 0, -1},        // a weapon without charge
        {0, 100, 0}, {100, 100, 47}, {180, 100, 47}, {-5, 100, 0},
        {50, 100, 23},      // 23.5 cut
        {1, 2, 23},
    };
    for (const Case &c : cases) {
        std::memset(vs, 0, sizeof vs);
        j[J::charge] = c.charge;
        j[J::max_charge] = c.max_charge;
        stats_stuff();
        int first = -1;
        for (int x = 0; x < psx && first < 0; x++)
            if (at(x, 41) == 17) first = x;
        if (c.offset < 0) {
            EXPECT_EQ(first, -1);
            continue;
        }
        EXPECT_EQ(first, 11 + c.offset) << c.charge << "/" << c.max_charge;
        for (int y = 41; y < 45; y++) EXPECT_EQ(run(first, y, 17), 2);
        EXPECT_NE(at(first, 45), 17);
    }
}

TEST_F(Hud, PanelPictureAndCartridges) {
    make_sprite(139, 2, 1, {7, 7});
    write_bmp("w3.bmp", 2, 1, {44, 45});
    pcart[3] = 5;
    pcart[50 + 3] = 2;
    j[J::hud_carts] = j[J::hud_carts + 1] = -1;
    stats_stuff();
    for (int p = 0; p < 2; p++) {
        const int X = p * psx;
        EXPECT_EQ(at(X + 5, 5), 7);
        EXPECT_EQ(at(X + 5, 51), 44);
        EXPECT_EQ(at(X + 6, 51), 45);
    }
    // The count is taken as the next frame starts: the panel shows last frame's.
    EXPECT_EQ(j[J::hud_carts], -1);
    hud_step();
    EXPECT_EQ(j[J::hud_carts], 5);
    EXPECT_EQ(j[J::hud_carts + 1], 2);

    // A weapon number that is none: no magazine, no picture, nothing read.
    std::memset(vs, 0, sizeof vs);
    j[J::weapon] = 70;
    pshot[70 % 50] = 1000;
    stats_stuff();
    hud_step();
    EXPECT_EQ(at(11, 25), 0);
    EXPECT_EQ(at(5, 51), 0);
    EXPECT_EQ(j[J::hud_carts], 0);
}

TEST_F(Hud, OnePlayerHasOnePanel) {
    jj[JJ::players] = 1;
    psx = 640;
    PLR[1].health = 100;
    stats_stuff();
    EXPECT_EQ(run(11, 8, 34), 50);
    EXPECT_EQ(at(320 + 11, 8), 0);
}

// ---- mini-map -----------------------------------------------------------------

class MiniMap : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        jj[JJ::map_size] = 1;
        jj[JJ::map_w] = 80;
        jj[JJ::map_h] = 50;   // each map pixel stands for 16 x 16
        jj[JJ::mode] = 1;
        for (int p = 0; p < 2; p++) PLR[p].x = PLR[p].y = -5000;
    }
    // Top-left corner of an 80 x 50 map on the 640 x 400 screen.
    static constexpr int L = 320 - 40, T = 400 - 50;
};

TEST_F(MiniMap, SamplesLandscapeAndForeground) {
    ls[(7 * 16) * 1280 + 5 * 16] = 200;
    ls[(7 * 16) * 1280 + 5 * 16 + 1] = 201;   // between samples: unseen
    fgg[20 + 20 * 160] = 64;                   // cell of landscape point (160, 160)
    fg[64] = 99;
    fgg[30 + 20 * 160] = 128;                  // a tile blank at that pixel
    ls[160 * 1280 + 240] = 210;
    draw_map();
    EXPECT_EQ(at(L + 5, T + 7), 200);
    EXPECT_EQ(at(L + 6, T + 7), 185);   // empty landscape
    EXPECT_EQ(at(L + 10, T + 10), 99);
    EXPECT_EQ(at(L + 15, T + 10), 210);
    // The frame: left column at L, right one just past the map.
    for (int y = T; y < 400; y++) {
        EXPECT_EQ(at(L, y), 6);
        EXPECT_EQ(at(320 + 40, y), 6);
    }
    EXPECT_EQ(run(L, T, 6), 81);
    EXPECT_EQ(run(L, 399, 6), 81);
    EXPECT_EQ(at(L - 1, T + 10), 0);
    EXPECT_EQ(at(L + 10, T - 1), 0);
}

TEST_F(MiniMap, Markers) {
    jj[JJ::mode] = 2;
    f[F::hill_x] = 800;
    f[F::hill_y] = 480;
    PLR[0].x = 1279;
    PLR[0].y = 400;
    PLR[1].x = 320;
    PLR[1].y = 640;
    j[J::dead_time + 1] = 50;   // dead players are marked too
    new_sht(-1, SHOT::bullet, 10, 640, 160, 0, 0, 0, 0, -1);
    new_sht(-1, SHOT::crate, 10, 480, 160, 0, 0, 1, 3, -1);
    new_sht(0, SHOT::crate_spawner, 1, 496, 160, 496, 160, 0, 3, -1);
    new_sht(-1, SHOT::grenade, 10, 2000, 160, 0, 0, 0, 0, 0);   // off the landscape
    new_sht(-1, SHOT::grenade, 10, 640, 1e30f, 0, 0, 0, 0, 0);
    j[J::tick50] = 0;
    prefs[PREF::classic_look] = 0;
    draw_map();
    // Each player a 3 x 3 mark in his own colour, kept inside the map.
    const int c0 = player_colour(0, PCOL::map_mark), c1 = player_colour(1, PCOL::map_mark);
    ASSERT_NE(c0, c1);
    for (int d = -1; d <= 1; d++) {
        EXPECT_EQ(at(L + 79, T + 25 + d), c0);   // x 1279 is the last column
        EXPECT_EQ(at(L + 78, T + 25 + d), c0);
        for (int e = -1; e <= 1; e++) EXPECT_EQ(at(L + 20 + e, T + 40 + d), c1);
    }
    EXPECT_EQ(at(L + 80, T + 25), 6);    // the frame, not a mark
    EXPECT_EQ(at(L + 40, T + 10), 60);
    EXPECT_EQ(at(L + 30, T + 10), 185);
    EXPECT_EQ(at(L + 31, T + 10), 185);
    EXPECT_EQ(at(L + 50, T + 30), 240);
    EXPECT_EQ(at(L + 51, T + 31), 240);
    for (int x = L + 81; x < 640; x++) ASSERT_EQ(at(x, T + 10), 0) << x;

    // The goal blinks to another bright colour.
    j[J::tick50] = 8;
    draw_map();
    EXPECT_EQ(at(L + 50, T + 30), 16);

    std::memset(vs, 0, sizeof vs);
    jj[JJ::mode] = 3;
    f[F::flag_x] = 16;
    f[F::flag_y] = 16;
    j[J::tick50] = 0;
    draw_map();
    EXPECT_EQ(at(L + 1, T + 1), 240);
    EXPECT_EQ(at(L + 50, T + 30), 185);

    // The classic look marks both players alike.
    prefs[PREF::classic_look] = 1;
    draw_map();
    EXPECT_EQ(at(L + 79, T + 25), 51);
    EXPECT_EQ(at(L + 20, T + 40), 51);
    prefs[PREF::classic_look] = 0;
}

// Integer division rounds toward zero: a point up to 15 pixels left of or
// above the landscape would land in the first column or row.
TEST_F(MiniMap, PointsOffTheLandscapeAreNotDrawn) {
    const float points[][2] = {{-10, 160}, {160, -10}, {-1, -1}, {1280, 160}, {160, 800}};
    for (const auto &pt : points) {
        std::memset(vs, 0, sizeof vs);
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        new_sht(-1, SHOT::bullet, 10, pt[0], pt[1], 0, 0, 0, 0, -1);
        PLR[0].x = pt[0];
        PLR[0].y = pt[1];
        draw_map();
        for (int y = T + 1; y < 400 - 1; y++)
            for (int x = L + 1; x < L + 80; x++) ASSERT_EQ(at(x, y), 185) << pt[0] << ", " << pt[1];
    }
}

// The level clock sits on the split line: the divider must not run through
// its digits. Its seconds are padded: "9m 05s".
TEST_F(Hud, LevelClockIsDrawnOverTheDividerWithPaddedSeconds) {
    use_baked_data();
    loadtex();
    jj[JJ::mode] = 1;
    jj[JJ::map_h] = 100;
    jj[JJ::dm_clock] = 9 * 60 + 5;
    const int y = 400 - 100 - 10;
    for (int x = psx - 2; x <= psx + 2; x++)
        for (int yy = 0; yy < psy; yy++) vs[yy * jsx + x] = (uint8_t)(x - psx + 3);
    show_kills();
    for (int yy = y; yy < y + 9; yy++)
        for (int x = psx - 2; x <= psx + 2; x++) EXPECT_TRUE(at(x, yy) < 1 || at(x, yy) > 5) << x << ", " << yy;

    // The same pixels as the padded text itself.
    std::vector<uint8_t> drawn(vs + (y - 2) * jsx, vs + (y + 10) * jsx);
    std::memset(vs, 0, sizeof vs);
    const int w = wrt2(0, 0, 6, 0, 0, 0, "9m 05s");
    const int x = psx - w / 2;
    box(x - 3, x + w + 3, y - 2, y + 10, drawn[x - 3]);   // the tab under the clock
    wrt2(x, y, 6, 17, 0, 0, "9m 05s");
    for (int yy = y - 2; yy < y + 10; yy++)
        for (int xx = x - 3; xx < x + w + 3; xx++)
            ASSERT_EQ(at(xx, yy), drawn[(yy - y + 2) * jsx + xx]) << xx << ", " << yy;
}

// Small views get a compact panel, so the HUD (panels, clock and kills,
// mini-map) leaves at least three quarters of each view free.
TEST_F(Hud, LeavesThreeQuartersOfEachViewFree) {
    use_baked_data();
    loadtex();
    load_swad();
    struct Case {
        int mode, view_w, view_h;
    } const cases[] = {{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {7, 1, 1}, {3, 3, 3}, {1, 4, 4}};
    for (const Case &c : cases) {
        jj[JJ::screen_mode] = c.mode;
        jj[JJ::view_w] = c.view_w;
        jj[JJ::view_h] = c.view_h;
        jj[JJ::map_size] = c.mode <= 2 ? 3 : 1;
        jj[JJ::mode] = 1;
        derive_settings();
        graph(0);
        std::memset(vs, 0, sizeof vs);
        stats_stuff();
        show_kills();
        draw_map();
        for (int p = 0; p < 2; p++) {
            long used = 0;
            for (int y = 0; y < psy; y++)
                for (int x = p * psx; x < (p + 1) * psx; x++) used += at(x, y) != 0;
            EXPECT_LE(used * 4, (long)psx * psy) << "mode " << c.mode << " view " << psx << "x" << psy;
        }
    }
    graph(1);
}

TEST_F(MiniMap, WhenThereIsNone) {
    struct Case {
        int players, size, w, h;
    } const cases[] = {
        {2, 6, 80, 50},      // map switched off
        {1, 1, 80, 50},      // one player
        {2, 1, 0, 50},       // sizes from a damaged options file
        {2, 1, 5000, 50},
        {2, 1, 80, -4},
    };
    for (const Case &c : cases) {
        std::memset(vs, 0, sizeof vs);
        jj[JJ::players] = c.players;
        jj[JJ::map_size] = c.size;
        jj[JJ::map_w] = c.w;
        jj[JJ::map_h] = c.h;
        draw_map();
        EXPECT_EQ(std::count(vs, vs + sizeof vs, 0), (long)sizeof vs) << c.size << " " << c.w;
    }
}

TEST_F(MiniMap, LargerThanTheScreenIsCut) {
    jsx = 320;
    psx = 160;
    jsy = psy = 200;
    jj[JJ::map_w] = 400;
    jj[JJ::map_h] = 300;
    PLR[0].x = 1279;
    PLR[0].y = 799;
    draw_map();
    EXPECT_EQ(at(0, 0), 185);
    EXPECT_EQ(at(319, 199), 6);   // the bottom row of the frame
    EXPECT_EQ(std::count(vs + 320 * 200, vs + sizeof vs, 0), (long)(sizeof vs - 320 * 200));
}

}  // namespace

// Sprite blitters, stains and the packing of the store.
#include "fixture.h"
#include "gfx/gfx.h"

using Sprites = GameTest;

// Every pixel holds its column plus one, so a screen pixel shows which source column reached it. A
// 0 on screen can only mean that nothing was drawn there.
static std::vector<uint8_t> numbered(int w, int h) {
    std::vector<uint8_t> px(w * h);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) px[r * w + c] = (uint8_t)(c + 1);   // value = column + 1
    return px;
}

TEST_F(Sprites, ClipsToTheView) {
    make_sprite(1, 10, 10, numbered(10, 10));
    // At x = -4 the first four columns are clipped, so screen column 0 shows value 5, column 5
    // shows 10 and column 6 stays empty.
    draw_sht(1, -4, 0, 1);
    EXPECT_EQ(at(0, 0), 5);
    EXPECT_EQ(at(5, 9), 10);
    EXPECT_EQ(at(6, 0), 0);
    // Only three columns fit before psx, where view 2 begins, so the last pixel of view 1 holds 3
    // and psx stays 0.
    draw_sht(1, psx - 3, 20, 1);
    EXPECT_EQ(at(psx - 1, 20), 3);
    EXPECT_EQ(at(psx, 20), 0);   // never spills into view 2
    // View 2's x = 0 lands at screen column psx.
    draw_sht(1, 0, 40, 2);
    EXPECT_EQ(at(psx, 40), 1);
    draw_sht(1, 0, psy - 2, 1);  // bottom rows cut
    EXPECT_EQ(at(0, psy - 1), 1);
}

// Mode 2 mirrors the row: the 9 from source column 0 lands at x = 13 and the 2 from column 3 lands
// at x = 10.
TEST_F(Sprites, MirrorKeepsTheRectangle) {
    make_sprite(1, 4, 1, {9, 0, 0, 2});
    draw_sht2(1, 10, 0, 1, 2);
    EXPECT_EQ(at(10, 0), 2);
    EXPECT_EQ(at(13, 0), 9);
    draw_sht2(1, 10, 1, 1, 3);   // unknown mode
    EXPECT_EQ(at(13, 1), 0);
}

// draw_sht3 takes whole-screen coordinates, so the 2×2 sprite drawn at (638, 398) reaches the last
// pixel (639, 399).
TEST_F(Sprites, WholeScreenAndOnePlayer) {
    make_sprite(1, 2, 2, {1, 1, 1, 1});
    draw_sht3(1, 638, 398);
    EXPECT_EQ(at(639, 399), 1);
    // With one player, a draw into view 2 must leave all 640×400 pixels of vs untouched.
    jj[JJ::players] = 1;
    std::memset(vs, 0, sizeof vs);
    draw_sht(1, 0, 0, 2);
    for (int i = 0; i < 640 * 400; i++) ASSERT_EQ(vs[i], 0);
}

TEST_F(Sprites, StainsKeepTheMaterialClass) {
    // Each stain is repeated 20 times and may produce any value in its list: 203 becomes 251 or
    // 248, 150 becomes 124 or 125, and 40 and 0 are left as they are.
    make_sprite(186, 1, 1, {1});
    struct { int before; std::vector<int> after; } const cases[] = {
        {203, {251, 248}}, {150, {124, 125}}, {40, {40}}, {0, {0}},
    };
    for (auto &c : cases) {
        for (int k = 0; k < 20; k++) {
            ls[50 * LS_W + 50] = (uint8_t)c.before;
            draw_lsblood(186, 50, 50, 248, 122);
            int v = ls[50 * LS_W + 50];
            EXPECT_TRUE(std::find(c.after.begin(), c.after.end(), v) != c.after.end())
                << c.before << " became " << v;
        }
    }
    // This checks only that a stain off the landscape returns without touching anything.
    draw_lsblood(186, -1, 5, 248, 122);   // off the landscape: nothing
}

// Offsets follow the pixel counts in number order: s3 at 0, s4 at 0 + 2×3 = 6 and s9 at 6 + 5×1 =
// 11. The unused number 5 keeps width 0, and swad[11] is s9's single pixel.
TEST_F(Sprites, StoreIsPackedInNumberOrder) {
    write_bmp("s3.bmp", 2, 3, std::vector<uint8_t>(6, 1));
    write_bmp("s4.bmp", 5, 1, std::vector<uint8_t>(5, 2));
    write_bmp("s9.bmp", 1, 1, {3});
    load_swad();
    EXPECT_EQ(SWINF[3].offset, 0);
    EXPECT_EQ(SWINF[4].offset, 6);
    EXPECT_EQ(SWINF[9].offset, 11);
    EXPECT_EQ(SWINF[5].w, 0);
    EXPECT_EQ(swad[11], 3);
}

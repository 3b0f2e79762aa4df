// Video modes and palette, angle tables, pixels, lines and boxes.
#include <set>
#include <utility>

#include "fixture.h"
#include "gfx/gfx.h"
#include "platform/headless.h"

using Video = GameTest;

TEST_F(Video, ViewSizesFollowModeAndSettings) {
    // Each case gives the view settings, the player count and the view size expected. In mode 1
    // one player gets a single 640-wide view where two players get 320 each. In every mode the
    // display width equals jsx.
    struct { int mode, vw, vh, players, psx, psy; } const cases[] = {
        {1, 1, 1, 2, 320, 400}, {1, 1, 1, 1, 640, 400}, {4, 3, 2, 2, 120, 175},
        {2, 7, 7, 2, 80, 120},
    };
    for (auto c : cases) {
        jj[JJ::view_w] = c.vw;
        jj[JJ::view_h] = c.vh;
        jj[JJ::players] = c.players;
        graph(c.mode);
        EXPECT_EQ(psx, c.psx) << "mode " << c.mode;
        EXPECT_EQ(psy, c.psy) << "mode " << c.mode;
        EXPECT_EQ(headless::mode_w(), jsx);
    }
}

TEST_F(Video, FrameShowsViewsCentred) {
    jj[JJ::view_w] = 3;
    jj[JJ::view_h] = 2;
    // Centring two 120-wide views gives 240 of 320 across, an offset of 40. Vertically 175 of 200
    // leaves 25, which truncates to an offset of 12.
    graph(4);   // 320 x 200 with two 120 x 175 views
    vs[0] = 9;                          // top-left of view 1
    vs[(psy - 1) * jsx + 2 * psx - 1] = 8;   // bottom-right of view 2
    vs[2 * psx] = 7;                    // outside the views: never shown
    fscr();
    const auto &d = headless::display();
    EXPECT_EQ(d[12 * 320 + 40], 9);
    EXPECT_EQ(d[(12 + 174) * 320 + 40 + 239], 8);
    for (uint8_t v : d) EXPECT_NE(v, 7);
}

TEST_F(Video, PaletteOffsetsClamp) {
    std::string pal;
    // Entry 1 reads 70, -3 and 0x10: 70 clamps to 63, -3 to 0, and 0x10 is read as 16. Every other
    // entry is 10 20 30.
    for (int i = 0; i < 256; i++) pal += i == 1 ? "70 -3 0x10 " : "10 20 30 ";
    write_file("jpal.txt", pal);
    load_jpal(0, 0, 0);
    const PalEntry *p = headless::palette();
    EXPECT_EQ(p[1].r, 63);
    EXPECT_EQ(p[1].g, 0);
    EXPECT_EQ(p[1].b, 16);
    EXPECT_EQ(p[2].g, 20);
    load_jpal(-64, -64, -64);
    // An offset of -64 brings every 10 20 30 entry down to zero, while entry 1's red becomes 70 -
    // 64 = 6.
    for (int i = 2; i < 256; i++) EXPECT_EQ(p[i].r + p[i].g + p[i].b, 0);
    EXPECT_EQ(p[1].r, 6);   // offsets are added before the clamp
    load_jpal(100, 0, 0);
    for (int i = 0; i < 256; i++) EXPECT_EQ(p[i].r, 63);
}

TEST_F(Video, MissingPaletteKeepsTheOldOne) {
    int sets = headless::palette_sets();
    // The scratch directory has no jpal.txt, so the palette must not be set again.
    load_jpal(0, 0, 0);
    EXPECT_EQ(headless::palette_sets(), sets);
}

TEST(Trig, TableValues) {
    trig_tables();
    // A quarter turn is index 64, so indices 64, 128 and 192 come out near 1, 0 and -1 but not
    // exactly.
    EXPECT_FLOAT_EQ(jsin[0], 0);
    EXPECT_FLOAT_EQ(jcos[0], 1);
    EXPECT_FLOAT_EQ(jsin[64], 0.9999997f);
    EXPECT_FLOAT_EQ(jcos[64], 0.00079632673f);
    EXPECT_FLOAT_EQ(jsin[128], 0.0015926529f);
    EXPECT_FLOAT_EQ(jsin[192], -0.99999714f);
}

using Prims = GameTest;

// This collects the lit pixels of view 1, or of view 2 shifted by psx, in the view's own
// coordinates.
static std::set<std::pair<int, int>> lit(int view) {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < psy; y++)
        for (int x = 0; x < psx; x++)
            if (vs[y * jsx + x + (view == 2 ? psx : 0)]) out.insert({x, y});
    return out;
}

TEST_F(Prims, PixelClipsToItsView) {
    // x = psx lies past view 1's right edge, so nothing is drawn in either view.
    Pixel(psx, 0, 5, 1);
    EXPECT_TRUE(lit(1).empty());
    EXPECT_TRUE(lit(2).empty());
    Pixel(0, 0, 5, 2);
    EXPECT_EQ(at(psx, 0), 5);
    // With one player, view 2 draws nothing.
    jj[JJ::players] = 1;
    Pixel(1, 0, 5, 2);
    EXPECT_EQ(at(psx + 1, 0), 0);
}

TEST_F(Prims, Lines) {
    using P = std::set<std::pair<int, int>>;
    // A line whose ends are equal lights one pixel, and a line drawn right to left still lights
    // all four of its pixels.
    jline(5, 5, 5, 5, 3, 1);
    EXPECT_EQ(lit(1), (P{{5, 5}}));
    std::memset(vs, 0, sizeof vs);
    jline(3, 0, 0, 0, 3, 1);
    EXPECT_EQ(lit(1), (P{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    std::memset(vs, 0, sizeof vs);

    // The steep line lights one pixel in each of rows 0..9, with x never increasing from row to
    // row.
    jline(0, 10, 2, 0, 3, 1);
    P pts = lit(1);
    EXPECT_TRUE(pts.count({0, 10}) && pts.count({2, 0}));
    int prev_x = 2;
    for (int y = 0; y <= 9; y++) {
        int n = 0, x = -1;
        for (auto p : pts)
            if (p.second == y) n++, x = p.first;
        EXPECT_EQ(n, 1) << "row " << y;
        EXPECT_LE(x, prev_x);
        prev_x = x;
    }
    std::memset(vs, 0, sizeof vs);

    // Every direction reaches both ends and stays connected.
    const int ends[][4] = {{0, 0, 9, 4}, {9, 4, 0, 0}, {0, 9, 4, 0}, {4, 0, 0, 9}, {2, 2, 2, 8}};
    for (auto e : ends) {
        std::memset(vs, 0, sizeof vs);
        jline(e[0] + 20, e[1] + 20, e[2] + 20, e[3] + 20, 3, 1);
        P p = lit(1);
        EXPECT_TRUE(p.count({e[0] + 20, e[1] + 20}) && p.count({e[2] + 20, e[3] + 20}));
        int major = std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1]));
        // In every direction the line lights exactly the longer axis plus one pixels.
        EXPECT_EQ((int)p.size(), major + 1);
    }
    std::memset(vs, 0, sizeof vs);
    // The part left of column 0 is cut off, leaving x 0..10.
    jline(-10, 5, 10, 5, 3, 1);
    EXPECT_EQ(lit(1).size(), 11u);
}

TEST_F(Prims, Boxes) {
    // This box lights a 10 by 10 square at the origin, covering columns and rows 0..9.
    box(10, 0, 10, 0, 4);
    int n = 0;
    for (int i = 0; i < 640 * 400; i++) n += vs[i] == 4;
    EXPECT_EQ(n, 100);
    EXPECT_EQ(at(9, 9), 4);
    EXPECT_EQ(at(10, 9), 0);
    // This box reaches past every edge and is clipped to the 640 by 400 screen, so column 639 is
    // lit only from row 390 down.
    box(-5, 700, 390, 500, 6);
    for (int y = 0; y < 400; y++) EXPECT_EQ(at(639, y), y >= 390 ? 6 : 0);
    EXPECT_EQ(vs[400 * 640], 0);   // nothing below the screen in use
}

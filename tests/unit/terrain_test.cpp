// Landscape classes and carving, level files, and the three view layers.
#include <filesystem>
#include <sstream>

#include "fixture.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "platform/headless.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"

using Landscape = GameTest;

// Any point just outside the 1280×800 map reads as 1 from both gp and gpc. Inside the map, the
// value 150 reads 1.
TEST_F(Landscape, ClassesAndEdges) {
    ls[799 * LS_W + 1279] = 150;
    EXPECT_EQ(gp(1279, 799, 0), 1);
    for (auto p : {std::pair{1280, 0}, {-1, 0}, {0, 800}, {0, -1}}) {
        EXPECT_EQ(gp(p.first, p.second, 0), 1);
        EXPECT_EQ(gpc(p.first, p.second), 1);
    }
    // The values 99 and 0 read 0 while 100 reads 1, so 100 is the lowest solid value seen here.
    ls[5] = 99;
    ls[6] = 100;
    EXPECT_EQ(gp(5, 0, 0), 0);
    EXPECT_EQ(gp(6, 0, 0), 1);
    EXPECT_EQ(gp(7, 0, 0), 0);
    // putp at x = -1 is expected simply to return. Writing 0x1ff stores 0xff, because only the low
    // byte is kept.
    putp(-1, 0, 5);
    putp(1, 1, 0x1ff);
    EXPECT_EQ(gpc(1, 1), 0xff);
}

TEST_F(Landscape, PlatformCells) {
    // jblk is a 160-wide grid of 8×8 cells, so cell (2, 2) is index 2 × 160 + 2 = 322.
    jblk[(16 / 8) * 160 + 16 / 8] = 1;   // the cell at (16..23, 16..23)
    for (int y = 16; y < 24; y++) {
        // Rows 16 to 21 (y % 8 ≤ 5) read 2 when the third argument is 0 or -0.0004, and rows 22
        // and 23 read 0. At -0.001 every row reads 0.
        int expect = (y % 8) <= 5 ? 2 : 0;
        EXPECT_EQ(gp(18, y, 0), expect) << y;
        EXPECT_EQ(gp(18, y, -0.0004f), expect) << y;
        EXPECT_EQ(gp(18, y, -0.001f), 0) << y;
    }
    // A solid landscape pixel takes precedence over the platform cell and reads 1.
    ls[16 * LS_W + 18] = 220;
    EXPECT_EQ(gp(18, 16, 0), 1);
    EXPECT_EQ(gppjblk(19, 17), 1);
    EXPECT_EQ(gppjblk(40, 40), 0);
}

TEST_F(Landscape, BodyProbes) {
    // A solid pixel two rows above (50, 100) gives gpp 2. Adding one directly to the left changes
    // the result to 1.
    ls[98 * LS_W + 50] = 120;   // two above
    EXPECT_EQ(gpp(50, 100, 0), 2);
    ls[100 * LS_W + 49] = 120;  // one to the left wins
    EXPECT_EQ(gpp(50, 100, 0), 1);
    EXPECT_EQ(get_jump(50, 100, 0), 0);
    // get_jump stays 0 until the pixel at (51, 104) becomes 210.
    ls[104 * LS_W + 51] = 210;
    EXPECT_EQ(get_jump(50, 100, 0), 1);
}

TEST_F(Landscape, CarvingTable) {
    // The 8×1 sprite is centred on (14, 10), so it covers x = 10 to 17 of row 10. The table maps
    // 200 to 0, 205 to 2, 216 to 5, and 250 and 254 to 2, while 230, 40 and 150 are unchanged; the
    // call is expected to return 6.
    make_sprite(230, 8, 1, std::vector<uint8_t>(8, 1));
    const int before[8] = {200, 205, 216, 230, 250, 254, 40, 150};
    const int after[8] = {0, 2, 5, 230, 2, 2, 40, 150};
    for (int i = 0; i < 8; i++) ls[10 * LS_W + 10 + i] = (uint8_t)before[i];
    EXPECT_EQ(clrls(230, 14, 10), 6);
    for (int i = 0; i < 8; i++) EXPECT_EQ(ls[10 * LS_W + 10 + i], after[i]) << before[i];
}

TEST_F(Landscape, CarvingAtTheCornerAndClearings) {
    make_sprite(234, 40, 40, std::vector<uint8_t>(1600, 1));
    std::memset(ls, 210, sizeof ls);
    // The 40×40 sprite centred on the origin lands only on the 20×20 quarter inside the map, which
    // is 400 pixels, and turns 210 into 2. The pixel at (0, 20) lies outside it.
    EXPECT_EQ(clrls(234, 0, 0), 400);   // only the lower-right quarter
    EXPECT_EQ(ls[19 * LS_W + 19], 2);
    EXPECT_EQ(ls[20 * LS_W + 0], 210);
    // Near the left edge no clearing is found. At (640, 400) one is found and carved, so the
    // centre pixel becomes 2.
    EXPECT_EQ(find_clearing(10, 400), 0);
    EXPECT_EQ(find_clearing(640, 400), 1);
    EXPECT_EQ(ls[400 * LS_W + 640], 2);
    // A solid pixel 10 rows above (900, 400) makes the search fail and leaves the landscape
    // untouched.
    ls[390 * LS_W + 900] = 120;
    EXPECT_EQ(find_clearing(900, 400), 0);
    EXPECT_EQ(ls[400 * LS_W + 900], 210);
}

// ---- level files -------------------------------------------------------------

class Levels : public GameTest {
protected:
    // One object record: its type, its number, a cell index into the 160-wide grid of 8×8 cells,
    // and a parameter.
    struct Obj {
        int type, number, cell, param;
    };
    // Writes l<n>.txt: the given flagged blocks filled with `fill`, objects.
    void level(int n, const std::vector<int> &blocks, int fill, const std::vector<Obj> &objs,
               int bgnum, bool cut = false) {
        // The layout is 4000 block flags, then 256 fill values for each flagged 16×16 block, then
        // 20000 object lines of five fields, then the background number. With cut set, the file
        // stops after the block data.
        std::ostringstream o;
        for (int i = 0; i < 4000; i++) {
            bool on = std::find(blocks.begin(), blocks.end(), i) != blocks.end();
            o << (on ? 1 : (i == 3999 ? 256 : 0)) << ' ';
        }
        for (size_t b = 0; b < blocks.size(); b++)
            for (int k = 0; k < 256; k++) o << fill << ' ';
        if (!cut) {
            for (int r = 0; r < 20000; r++) {
                if (r < (int)objs.size())
                    o << "1 " << objs[r].type << ' ' << objs[r].number << ' ' << objs[r].cell << ' '
                      << objs[r].param << '\n';
                else
                    o << "0 0 0 0 0\n";
            }
            o << bgnum << '\n';
        }
        write_file("l" + std::to_string(n) + ".txt", o.str());
    }
    void SetUp() override {
        // bg and DTS are cleared before recount_tables runs, so each test starts with no dots.
        GameTest::SetUp();
        std::memset(bg, 0, sizeof bg);
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
    }
    // Counts the active dots of one type.
    static int dots_of(int type) {
        int n = 0;
        for (auto &d : DTS) n += d.active && d.type == type;
        return n;
    }
};

TEST_F(Levels, EmptyLevelAndBackground) {
    // Background number 3 loads g3.bmp into bg, and a level with no blocks or objects leaves ls
    // all zero and fgg all -1.
    write_bmp("g3.bmp", 1, 1, {77});
    level(0, {}, 0, {}, 3);
    EXPECT_TRUE(load_level(0));
    for (int i = 0; i < LS_W * LS_H; i++) ASSERT_EQ(ls[i], 0);
    for (int i = 0; i < 160 * 100; i++) ASSERT_EQ(fgg[i], -1);
    EXPECT_EQ(j[J::bg_number], 3);
    EXPECT_EQ(bg[0], 77);
}

TEST_F(Levels, BlocksObjectsAndStartPoints) {
    // Cell 161 is (161 % 160 × 8, 161 / 160 × 8) = (8, 8). The picture's 0 pixel keeps the block's
    // 210 underneath, while its other pixels write 41.
    write_bmp("l7.bmp", 2, 2, {0, 41, 41, 41});
    jj[JJ::crate_count] = 0;
    level(1, {0, 81}, 210,
          {{0, 7, 161, 0},         // picture at (8, 8)
           {1, 0, 15999, 0},       // player 0 at (1272, 792)
           {2, 0, 160 * 50 + 5, 0},
           {3, 0, 322, 0},         // platform cell
           {4, 20, 400, 0},        // crate spawner for weapon 3
           {16, 0, 500, 0}, {16, 0, 501, 0},
           {7, 0, 600, 0},         // a carrier end with no carrier: nothing
           {15, 122, 700, 0},      // barrel: made by the enemy code
           {15, 121, 701, 0},      // walker without respawn: not made
           {15, 130, 702, 0},      // no such enemy kind
           {3, 0, 16000, 0}, {3, 0, -5, 0}, {99, 0, 5, 0}},
          0);
    // jsrand(2) seeds before loading because the start points may come out swapped, which is why
    // they are compared as a set below.
    jsrand(2);
    load_level(1);
    EXPECT_EQ(ls[0], 210);                         // block 0
    // Blocks form an 80-wide grid of 16×16 squares, so block 81 starts at (16, 16).
    EXPECT_EQ(ls[16 * LS_W + 16], 210);            // block 81 = (16, 16)
    EXPECT_EQ(ls[8 * LS_W + 9], 41);               // the picture over it
    EXPECT_EQ(ls[8 * LS_W + 8], 210);              // its transparent pixel
    EXPECT_EQ(jblk[322], 1);
    int sum = 0;
    for (int i = 0; i < 160 * 100; i++) sum += jblk[i];
    // Cells 16000 and -5 lie outside the 160×100 grid, so only cell 322 is set.
    EXPECT_EQ(sum, 1);                             // off-grid cells were dropped
    int spawners = 0;
    for (auto &s : SHT)
        if (s.active && s.type == 7) {
            spawners++;
            // Crate number 20 maps to weapon 3. Its x is 400 % 160 × 8 + 4 = 84 and its vy is 400
            // / 160 × 8 = 16.
            EXPECT_EQ(s.aux, 3);
            EXPECT_EQ(s.x, 400 % 160 * 8 + 4);
            EXPECT_EQ(s.vy, 400 / 160 * 8);
        }
    EXPECT_EQ(spawners, 1);
    EXPECT_EQ(jj[JJ::crate_count], 1);
    EXPECT_EQ(jj[JJ::crate_list], 3);
    EXPECT_EQ(j[J::node_count], 2);
    // Each of the two type-16 records adds one hill node.
    EXPECT_EQ(dots_of(DOT::hill_node), 2);
    EXPECT_EQ(dots_of(DOT::enemy_spawner), 0);
    // The start points, possibly swapped.
    std::set<std::pair<int, int>> starts = {{(int)PLR[0].x, (int)PLR[0].y},
                                            {(int)PLR[1].x, (int)PLR[1].y}};
    // Player 0's cell 15999 is (1272, 792), and the type-2 cell 8005 is (40, 400).
    EXPECT_EQ(starts, (std::set<std::pair<int, int>>{{1272, 792}, {40, 400}}));
    EXPECT_EQ(PLR[0].active, 255);
    EXPECT_EQ(PLR[0].health, 1000);
}

TEST_F(Levels, EnemySpawnersAndCarriers) {
    // With enemy respawn set, the walker becomes a spawner dot whose timer is a multiple of 55 and
    // whose vx is 1.
    jj[JJ::enemy_respawn] = 50;
    level(2, {}, 0, {{15, 121, 10, 0}, {6, 0, 20, 0}, {7, 0, 30, 0}}, 0);
    load_level(2);
    EXPECT_EQ(dots_of(DOT::enemy_spawner), 1);
    for (auto &d : DTS) {
        if (d.active && d.type == DOT::enemy_spawner) {
            EXPECT_EQ(d.timer % 55, 0);
            EXPECT_EQ(d.vx, 1.0f);
        }
    }
    int line = -1;
    for (int i = 0; i < NUM_DTS; i++)
        if (DTS[i].active && DTS[i].type == DOT::carrier_line) line = i;
    ASSERT_NE(line, -1);
    // The carrier line's vx is the x centre of cell 30: 30 × 8 + 4 = 244.
    EXPECT_EQ(DTS[line].vx, 30 * 8 + 4);
    for (auto &d : DTS) {
        if (d.active && d.type == DOT::carrier) {
            // Each carrier dot's timer holds the DTS index of its line.
            EXPECT_EQ(d.timer, line);
        }
    }
}

TEST_F(Levels, ForegroundIsDrawnButNeverSolid) {
    // A type-14 picture fills fg and records its position in fgg, but it never writes ls, so it is
    // not solid.
    write_bmp("l3.bmp", 8, 8, std::vector<uint8_t>(64, 33));
    level(3, {}, 0, {{14, 3, 161, 0}}, 0);
    load_level(3);
    EXPECT_EQ(ls[8 * LS_W + 8], 0);
    EXPECT_EQ(fgg[161], 0);
    EXPECT_EQ(fg[0], 33);
    draw_fg(0, 0, 1);
    // draw_fg puts the picture at (8, 8) and leaves the pixel to its left empty.
    EXPECT_EQ(at(8, 8), 33);
    EXPECT_EQ(at(7, 8), 0);
}

TEST_F(Levels, CutFileReadsAsZeros) {
    std::memset(PLR, 0, sizeof PLR);
    PLR[0].x = 55;
    // The file stops after the blocks, so block 0 still gets 230, the background number reads 0,
    // and there is no start record to move a player.
    level(4, {0}, 230, {}, 0, true);
    load_level(4);
    EXPECT_EQ(ls[0], 230);
    EXPECT_EQ(j[J::bg_number], 0);
    std::set<int> xs = {(int)PLR[0].x, (int)PLR[1].x};
    EXPECT_TRUE(xs.count(55));   // no start record: players stay put
}

TEST_F(Levels, MissingLevelWaitsForSpace) {
    // Space is held so that the wait after the message ends at once.
    headless::set_key(KEY::SPACE, true);
    EXPECT_FALSE(load_level(8));
    EXPECT_EQ(headless::last_message(), "LEVEL DOES NOT EXIST");
}

TEST_F(Levels, OnePlayerParksTheSecond) {
    // With one player, the second player is parked at (-100, -100).
    jj[JJ::players] = 1;
    level(5, {}, 0, {{1, 0, 100, 0}, {2, 0, 200, 0}}, 0);
    load_level(5);
    EXPECT_EQ(PLR[1].x, -100);
    EXPECT_EQ(PLR[1].y, -100);
}

// ---- rendering ----------------------------------------------------------------

using Render = GameTest;

TEST_F(Render, BackgroundStrips) {
    // Strip k is drawn in colour 10 + k with a fill colour of 20 + k below it.
    for (int k = 0; k < 4; k++) {
        // Each strip is 30 rows of 320 pixels, and its last pixel sets the fill colour used below
        // it.
        std::memset(bg + k * 30 * 320, 10 + k, 30 * 320);
        bg[(k + 1) * 30 * 320 - 1] = (uint8_t)(20 + k);
    }
    struct { int cy; int tops[4]; } const cases[] = {{0, {100, 150, 232, 400}},
                                                      {400, {50, 87, 149, 275}}};
    for (auto c : cases) {
        draw_bg(1, 3200, c.cy, 0);
        // Above the strips the view shows colour 46.
        EXPECT_EQ(at(0, 0), 46);
        for (int k = 0; k < 4; k++) {
            if (c.tops[k] >= 400) continue;
            EXPECT_EQ(at(5, c.tops[k]), 10 + k) << c.cy << " strip " << k;
            // Directly below a strip there is either the next strip's colour, when that strip
            // starts right there, or this strip's fill colour.
            EXPECT_EQ(at(5, c.tops[k] + 30), k < 3 && c.tops[k + 1] == c.tops[k] + 30 ? 11 + k : 20 + k);
        }
        EXPECT_EQ(at(5, c.tops[0] - 1), 46);
    }
}

TEST_F(Render, BackgroundShifts) {
    for (int r = 0; r < 120; r++)
        for (int c = 0; c < 320; c++) bg[r * 320 + c] = (uint8_t)(c % 200 + 1);
    draw_bg(1, 3200, 0, 0);   // shifts 106, 0, 0, 213
    EXPECT_EQ(at(106, 100), 1);           // strip 1 column 0 shows 106 to the right
    EXPECT_EQ(at(0, 150), 1);             // strip 2 unshifted
    EXPECT_EQ(at(319, 150), 319 % 200 + 1);
}

TEST_F(Render, LandscapeCoversBackground) {
    std::memset(vs, 9, sizeof vs);
    ls[400 * LS_W + 0] = 3;
    ls[400 * LS_W + 1] = 0;
    // The value 0 in ls lets the existing 9 in vs show through, while 3 is drawn.
    draw_ls(-50, 900, 1);   // clamped to (0, 400)
    EXPECT_EQ(at(0, 0), 3);
    EXPECT_EQ(at(1, 0), 9);
    // With one player and psx widened to 640, the view-2 draws of landscape, background and
    // foreground must all leave vs unchanged.
    jj[JJ::players] = 1;
    psx = 640;
    std::memset(vs, 9, sizeof vs);
    draw_ls(0, 0, 2);
    draw_bg(2, 0, 0, 0);
    draw_fg(0, 0, 2);
    for (int i = 0; i < 640 * 400; i++) ASSERT_EQ(vs[i], 9);
}

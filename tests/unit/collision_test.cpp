// The body buffer: stamping and erasing masks, the mask cache, and the
// point, disc, landscape-or-body and overlap queries.
#include <cstring>
#include <set>
#include <utility>

#include "collision/collision.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "terrain/terrain.h"

class Collision : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        clear_coll_buf();
        std::memset(PLR, 0, sizeof PLR);
        std::memset(jblk, 0, sizeof jblk);
    }
    static int cell(int x, int y) { return coll_buf[y * LS_W + x]; }
    static void mark(int x, int y, int id) { coll_buf[y * LS_W + x] = (int16_t)id; }
    static void solid_square(int s, int w) { make_sprite(s, w, w, std::vector<uint8_t>(w * w, 1)); }
    static void place(Body &b, int id, int x, int y, int s) {
        update_coll_mask(x, y, s, 1, &b.mask_x, &b.mask_y, &b.mask_sprite, &b.mask_mode, id);
    }
    static void remove(Body &b, int id) {
        update_coll_mask(0, 0, -1, 0, &b.mask_x, &b.mask_y, &b.mask_sprite, &b.mask_mode, id);
    }
};

TEST_F(Collision, StampIsClippedToTheMap) {
    make_sprite(1, 4, 2, std::vector<uint8_t>(8, 1));
    draw_to_coll_buf(1, -3, 5, 1, 7);
    EXPECT_EQ(cell(0, 5), 7);
    EXPECT_EQ(cell(0, 6), 7);
    EXPECT_EQ(cell(1, 5), -1);
    draw_to_coll_buf(1, 1279, 20, 1, 8);
    EXPECT_EQ(cell(1279, 20), 8);
    EXPECT_EQ(cell(0, 21), -1);   // no wrap onto the next row
    draw_to_coll_buf(1, 2, 798, 1, 9);
    EXPECT_EQ(cell(2, 799), 9);

    clear_coll_buf();
    for (auto p : {std::pair{1280, 0}, {0, 800}, {-5, 0}, {0, -3}, {-100, -100}})
        draw_to_coll_buf(1, p.first, p.second, 1, 3);
    for (int y = 0; y < LS_H; y++)
        for (int x = 0; x < LS_W; x++) ASSERT_EQ(cell(x, y), -1) << x << "," << y;
}

TEST_F(Collision, MirroredStampCutAtTheLeftEdge) {
    make_sprite(1, 4, 1, {1, 1, 0, 0});
    draw_to_coll_buf(1, -1, 0, 2, 4);   // columns 1..3 show, reading source 2, 1, 0
    EXPECT_EQ(cell(0, 0), -1);
    EXPECT_EQ(cell(1, 0), 4);
    EXPECT_EQ(cell(2, 0), 4);
    draw_to_coll_buf(1, -1, 1, 1, 4);   // as stored: source 1, 2, 3
    EXPECT_EQ(cell(0, 1), 4);
    EXPECT_EQ(cell(1, 1), -1);
    for (int mode : {0, 3, -1}) draw_to_coll_buf(1, 0, 2, mode, 4);
    EXPECT_EQ(cell(0, 2), -1);
}

TEST_F(Collision, FirstStampKeepsTheOverlapUntilTheRefresh) {
    solid_square(1, 4);
    Body &a = PLR[2], &b = PLR[3];
    a.active = b.active = 1;
    a.mask_sprite = b.mask_sprite = -1;
    place(a, 2, 10, 10, 1);
    place(b, 3, 12, 10, 1);
    EXPECT_EQ(cell(13, 11), 2);
    EXPECT_EQ(cell(15, 11), 3);

    // Erasing b leaves a untouched.
    draw_to_coll_buf_clear(1, 12, 10, 1, 3);
    EXPECT_EQ(cell(13, 11), 2);
    EXPECT_EQ(cell(15, 11), -1);
    draw_to_coll_buf(1, 12, 10, 1, 3);

    update_coll_masks();
    remove(a, 2);
    EXPECT_EQ(a.mask_sprite, -1);
    EXPECT_EQ(cell(10, 10), -1);
    EXPECT_EQ(cell(13, 11), -1);   // b has a hole there ...
    place(b, 3, 12, 10, 1);        // ... until its next call, though unmoved
    EXPECT_EQ(cell(13, 11), 3);
    EXPECT_EQ(b.mask_mode, 1);
}

TEST_F(Collision, RefreshRaisesLiveMasksOnce) {
    const struct { int active, mode, after; } cases[] = {
        {1, 1, 3}, {1, 2, 4}, {1, 3, 3}, {1, 4, 4}, {0, 1, 1}, {255, 2, 4},
    };
    for (int i = 0; i < 6; i++) {
        PLR[i].active = (uint8_t)cases[i].active;
        PLR[i].mask_mode = cases[i].mode;
    }
    update_coll_masks();
    update_coll_masks();
    for (int i = 0; i < 6; i++) EXPECT_EQ(PLR[i].mask_mode, cases[i].after) << i;
}

TEST_F(Collision, UnchangedPlacementStampsNothing) {
    solid_square(1, 2);
    Body &b = PLR[2];
    b.mask_sprite = -1;
    place(b, 2, 50, 50, 1);
    coll_buf[50 * LS_W + 50] = -1;   // a hole the cache does not know of
    place(b, 2, 50, 50, 1);
    EXPECT_EQ(cell(50, 50), -1);
    // A fresh enemy cache (sprite 0, mode 0) erases nothing on its first call.
    mark(0, 0, 5);
    Body &e = PLR[5];
    place(e, 5, 100, 100, 1);
    EXPECT_EQ(cell(0, 0), 5);
    EXPECT_EQ(cell(101, 101), 5);
}

TEST_F(Collision, UnknownSpritesAreIgnored) {
    Body &b = PLR[2];
    b.mask_sprite = -1;
    for (int s : {400, 10000, -7}) {
        update_coll_mask(5, 5, s, 1, &b.mask_x, &b.mask_y, &b.mask_sprite, &b.mask_mode, 2);
        draw_to_coll_buf(s, 5, 5, 1, 2);
        int n = 99;
        EXPECT_EQ(pnt_repulsion(s, 5, 5, &n, 2), 0);
        EXPECT_EQ(n, 0);
    }
    remove(b, 2);
    SWINF[1] = {SWAD_SIZE - 2, 4, 4};   // runs past the end of the store
    draw_to_coll_buf(1, 0, 0, 1, 2);
    EXPECT_EQ(cell(0, 0), -1);
}

TEST_F(Collision, PointQuery) {
    mark(1279, 799, 42);
    EXPECT_EQ(get_coll(1279, 799), 42);
    for (auto p : {std::pair{1280, 799}, {-1, 0}, {0, 800}, {0, -1}}) EXPECT_EQ(get_coll(p.first, p.second), -1);
}

// Every pixel the disc query can see: one body pixel at a time.
static std::set<std::pair<int, int>> probed(int n, bool players_only) {
    std::set<std::pair<int, int>> seen;
    for (int dy = -n - 1; dy <= n + 1; dy++)
        for (int dx = -n - 1; dx <= n + 1; dx++) {
            coll_buf[(300 + dy) * LS_W + 300 + dx] = 1;
            int r = players_only ? get_coll_circ2(300, 300, n) : get_coll_circ(300, 300, n);
            if (r == 1) seen.insert({dx, dy});
            coll_buf[(300 + dy) * LS_W + 300 + dx] = -1;
        }
    return seen;
}

TEST_F(Collision, DiscProbesRingsFromOutsideIn) {
    for (int n : {2, 1, 0}) {
        auto seen = probed(n, false);
        EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{0, 0}})) << n;
    }
    auto ten = probed(10, false);
    EXPECT_EQ(ten.size(), 7u + 5u + 1u);
    for (auto p : {std::pair{0, 10}, {0, 6}, {0, 0}}) EXPECT_TRUE(ten.count(p)) << p.first << "," << p.second;
    EXPECT_EQ(probed(10, true), ten);

    // The outer ring answers first.
    mark(300, 300, 2);
    mark(300, 310, 3);
    EXPECT_EQ(get_coll_circ(300, 300, 10), 3);
    EXPECT_EQ(get_coll_circ(300, 300, 6), 2);
    EXPECT_EQ(get_coll_circ(300, 330, 10), -1);
}

TEST_F(Collision, PlayerDiscQueryLooksPastEnemies) {
    mark(300, 310, 5);   // an enemy on the outer ring
    mark(300, 306, 1);   // a player further in
    EXPECT_EQ(get_coll_circ(300, 300, 10), 5);
    EXPECT_EQ(get_coll_circ2(300, 300, 10), 1);
    coll_buf[306 * LS_W + 300] = -1;
    mark(300, 300, 0);
    EXPECT_EQ(get_coll_circ2(300, 300, 10), 0);
    mark(300, 300, 7);
    EXPECT_EQ(get_coll_circ2(300, 300, 10), -1);
}

TEST_F(Collision, LandscapeOrBody) {
    jblk[(16 / 8) * GRID_W + 16 / 8] = 1;   // platform block over (16..23, 16..23)
    ls[40 * LS_W + 40] = 100;
    ls[40 * LS_W + 41] = 99;
    mark(60, 60, 0);
    mark(61, 60, 4);
    const struct { int x, y; float vy; int self, want; } cases[] = {
        {18, 16, 0, 0, 2},    {18, 21, 0.5f, 0, 2}, {18, 16, -1, 0, 0}, {18, 22, 0, 0, 0},
        {18, 23, 0, 0, 0},    {40, 40, 0, 0, 1},    {41, 40, 0, 0, 0},  {-1, 5, 0, 0, 1},
        {1280, 5, 0, 0, 1},   {5, 800, 0, 0, 1},    {60, 60, 0, 0, 0},  {60, 60, 0, 1, 3},
        {61, 60, 0, 4, 0},    {61, 60, -1, 0, 3},
    };
    for (auto &c : cases) EXPECT_EQ(gp2(c.x, c.y, c.vy, c.self), c.want) << c.x << "," << c.y;

    // Body probes: a side beats the head; footing is three pixels wide.
    mark(100, 98, 4);
    EXPECT_EQ(gpp2(100, 100, 0, 0), 2);
    EXPECT_EQ(gpp2(100, 100, 0, 4), 0);
    mark(101, 100, 4);
    EXPECT_EQ(gpp2(100, 100, 0, 0), 1);
    EXPECT_EQ(get_jump2(200, 196, 0, 0), 0);
    mark(201, 200, 4);
    EXPECT_EQ(get_jump2(200, 196, 0, 0), 1);
    EXPECT_EQ(get_jump2(202, 196, 0, 0), 1);
    EXPECT_EQ(get_jump2(203, 196, 0, 0), 0);
    EXPECT_EQ(get_jump2(200, 196, 0, 4), 0);
}

TEST_F(Collision, RepulsionSumsOverlappingWeights) {
    make_sprite(1, 3, 1, {20, 10, 17});
    int n = 99;
    EXPECT_EQ(pnt_repulsion(1, 1280, 0, &n, 0), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(pnt_repulsion(1, 10, 10, &n, 0), 0);   // nothing under it
    EXPECT_EQ(n, 0);
    ls[10 * LS_W + 10] = 101;   // counts: +3
    ls[10 * LS_W + 11] = 100;   // not above 100
    EXPECT_EQ(pnt_repulsion(1, 10, 10, &n, 0), 3);
    EXPECT_EQ(n, 1);
    mark(11, 10, 2);            // another body: -7
    mark(12, 10, 2);            // weight 0, but counted
    EXPECT_EQ(pnt_repulsion(1, 10, 10, &n, 0), -4);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(pnt_repulsion(1, 10, 10, &n, 2), 3);   // its own cells do not count
    EXPECT_EQ(n, 1);
}

// Both weight maps in one walk give what two walks give, on scattered ground
// (some of it exactly at the threshold) and bodies (some the shot's own),
// at random places, across the map's edges and corners too.
TEST_F(Collision, PairedRepulsionMatchesTwoWalks) {
    const int w = 9, h = 11;
    std::vector<uint8_t> wx(w * h), wy(w * h);
    uint32_t seed = 77;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return (int)((seed >> 8) % (uint32_t)n);
    };
    for (int i = 0; i < w * h; i++) {
        wx[i] = (uint8_t)(next(3) ? next(40) : 0);
        wy[i] = (uint8_t)(next(3) ? next(40) : 0);
    }
    make_sprite(1, w, h, wx, 0);
    make_sprite(2, w, h, wy, w * h);
    for (int i = 0; i < LS_W * LS_H; i++) {
        int r = next(64);
        ls[i] = (uint8_t)(r == 0 ? 101 : r == 1 ? 100 : r == 2 ? 255 : 0);
        if (r == 3) coll_buf[i] = 2;
        if (r == 4) coll_buf[i] = 5;
    }
    const std::pair<int, int> edges[] = {{-8, -10}, {-3, 400}, {LS_W - 9, LS_H - 11}, {LS_W - 4, LS_H - 3},
                                         {LS_W - 1, 0}, {600, LS_H - 1}, {LS_W, LS_H}, {-9, -11}};
    std::vector<std::pair<int, int>> at(std::begin(edges), std::end(edges));
    for (int k = 0; k < 3000; k++) at.push_back({next(LS_W + 20) - 10, next(LS_H + 20) - 10});
    for (auto [x, y] : at)
        for (int self : {2, 5, -1}) {
            Repulsion r;
            pnt_repulsion_pair(1, 2, x, y, self, r);
            int nx = -1, ny = -1;
            const int rx = pnt_repulsion(1, x, y, &nx, self), ry = pnt_repulsion(2, x, y, &ny, self);
            ASSERT_EQ(r.x, rx) << x << "," << y;
            ASSERT_EQ(r.nx, nx) << x << "," << y;
            ASSERT_EQ(r.y, ry) << x << "," << y;
            ASSERT_EQ(r.ny, ny) << x << "," << y;
        }
}

// Thrown shots skip their substeps in open air by a summary of the ground,
// bodies and platforms around them; every way the game writes them must be
// seen at once.
TEST_F(Collision, OpenAirSummarySeesEachWriteAtOnce) {
    make_sprite(3, 4, 4, std::vector<uint8_t>(16, 1), 0);
    const int x = 100, y = 100;
    auto clear = [&] { return clear_flight(x, y, x + 8, y + 10); };
    EXPECT_TRUE(clear());
    putp(x + 4, y + 5, 150);
    EXPECT_FALSE(clear()) << "a ground pixel";
    clrls(3, x + 4, y + 5);
    putp(x + 4, y + 5, 0);
    EXPECT_TRUE(clear()) << "ground cleared";
    putp(x + 4, y + 5, 100);
    EXPECT_FALSE(clear()) << "ground only the landing probes feel";
    putp(x + 4, y + 5, 0);
    draw_to_coll_buf(3, x + 4, y + 4, MASK_AS_STORED, 4);
    EXPECT_FALSE(clear()) << "a body stamped";
    draw_to_coll_buf_clear(3, x + 4, y + 4, MASK_AS_STORED, 4);
    EXPECT_TRUE(clear()) << "the body gone";
    jblk[(y / 8) * GRID_W + x / 8] = 1;
    EXPECT_FALSE(clear()) << "a platform cell";
    jblk[(y / 8) * GRID_W + x / 8] = 0;
    EXPECT_FALSE(clear_flight(-1, y, 8, y + 10)) << "off the map";
}

// Where a sound is heard, how loud and where it pans; the menu's key edges.
#include "fixture.h"
#include "gfx/gfx.h"
#include "platform/headless.h"

using Sound = GameTest;

// Camera 1 sits at (1000, 1000) and camera 2 at the origin, so view 1's centre is (1160, 1200).
// Each case expects either no captured sound or exactly one with the listed volume and pan: 50
// pixels left of view 1 gives volume 78 and pan 0, while 118 or more to the left gives nothing.
TEST_F(Sound, PlacementInTheViews) {
    j[J::cam1_x] = 1000;
    j[J::cam1_y] = 1000;
    j[J::cam2_x] = 0;
    j[J::cam2_y] = 0;
    struct { int x, y; bool heard; int vol, pan; } const cases[] = {
        {1000 + 160, 1000 + 200, true, 128, 128},   // centre of view 1
        {1000 - 50, 1000 + 200, true, 78, 0},       // left of view 1
        {1000 - 118, 1000 + 200, false, 0, 0},      // too quiet
        {1000 - 127, 1000 + 200, false, 0, 0},      // out of reach
        {1000 + 320, 1000 + 200, true, 128, 255},   // right edge
        {100, 100, true, 128, 80},                  // inside view 2 only
    };
    for (auto c : cases) {
        // The capture is cleared before each play, so index 0 below is always this case's sound.
        headless::clear_sounds();
        play_jsnd(10, c.x, c.y);
        ASSERT_EQ(headless::sounds().size(), c.heard ? 1u : 0u) << c.x;
        if (!c.heard) continue;
        auto e = headless::sounds()[0];
        EXPECT_EQ(e.volume, c.vol) << c.x;
        EXPECT_EQ(e.pan, c.pan) << c.x;
        // Sound 10 is expected to carry frequency 1000 and priority 20 wherever it is heard.
        EXPECT_EQ(e.freq, 1000);
        EXPECT_EQ(e.priority, 20);
    }
    // With one player, view 2 is not used, so the point (100, 100), which lies only inside view 2,
    // is no longer heard.
    jj[JJ::players] = 1;
    headless::clear_sounds();
    play_jsnd(10, 100, 100);
    EXPECT_TRUE(headless::sounds().empty());
}

TEST_F(Sound, PriorityOverrides) {
    // Indexed by sound number 0 to 26: 5 expects 11, 9 expects 9, 10 expects 20, 18 and 20 expect
    // 8, 21 and 23 expect 200, and all the rest expect -1.
    const int expect[27] = {-1, -1, -1, -1, -1, 11, -1, -1, -1, 9, 20, -1, -1, -1,
                            -1, -1, -1, -1, 8,  -1, 8,  200, -1, 200, -1, -1, -1};
    for (int n = 0; n < 27; n++) {
        headless::clear_sounds();
        play_jsnd(n, 160, 200);
        ASSERT_EQ(headless::sounds().size(), 1u);
        EXPECT_EQ(headless::sounds()[0].priority, expect[n]) << n;
    }
}

// Traced: a press reads 1, a held key 3, the first released poll 2 and then 0. A press followed at
// once by a release goes 1 then 2.
TEST_F(Sound, KeyEdges) {
    // Zeroing keyr makes the first poll start from a released key.
    std::memset(keyr, 0, sizeof keyr);
    const struct { bool down; int expect; } steps[] = {
        {true, 1}, {true, 3}, {true, 3}, {false, 2}, {false, 0}, {true, 1}, {false, 2}, {true, 1},
    };
    for (auto s : steps) {
        headless::set_key(KEY::SPACE, s.down);
        do_keyr();
        EXPECT_EQ(keyr[KEY::SPACE], s.expect);
    }
}

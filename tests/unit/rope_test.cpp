// Ropes: the elastic pull toward the hook, hanging, letting go, drawing, and
// the distance helpers.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "collision/collision.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "particles/fixtures.h"
#include "platform/headless.h"
#include "players/movement.h"
#include "players/rope.h"

class Rope : public MatchTest {
protected:
    int hook = -1;
    // A hook whose point is (x, y), and player 0 hanging from it at (px, py).
    void hang(float x, float y, float px, float py) {
        hook = new_dts(DOT::hook, 0, x - 5, y - 7, 5, 7, -1);
        Body &b = PLR[0];
        b.x = px;
        b.y = py;
        b.rope = 1;
        b.rope_x = x;
        b.rope_y = y;
        j[J::rope_dot] = hook;
    }
};

TEST(Distance, EuclideanAndSquared) {
    EXPECT_FLOAT_EQ(dist(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(dist(3, 4, 0, 0), 5.0f);
    EXPECT_EQ(dist2(0, 0, 3, 4), 25);
    EXPECT_EQ(dist2(-3, 10, 0, 6), 25);
}

TEST_F(Rope, PullFollowsTheStretchAndIsClamped) {
    // Player position relative to the anchor, and the velocity change.
    struct Case { float dx, dy, dvx, dvy; };
    const float d45 = 30 / std::sqrt(2.0f), d5 = 5 / std::sqrt(2.0f);
    for (Case c : {Case{0, 0, 0, 0}, Case{0.04f, 0.05f, 0, 0},          // at the anchor
                   Case{0, 20, 0, -0.16f}, Case{0, 100, 0, -0.16f},     // below: clamped
                   Case{0, 12, 0, -0.08f},                              // 2 past the rest length
                   Case{d5, d5, 0.1f, 0.1f},                            // too near: pushed off
                   Case{5, 0, 0.16f, 0}, Case{0, -5, 0, -0.16f},        // clamped as well
                   Case{-d45, d45, 0.16f, -0.16f}}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        hang(400, 300, 400 + c.dx, 300 + c.dy);
        PLR[0].vx = PLR[0].vy = 0;
        rope_con();
        EXPECT_NEAR(PLR[0].vx, c.dvx, 1e-5) << c.dx << "," << c.dy;
        EXPECT_NEAR(PLR[0].vy, c.dvy, 1e-5) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(PLR[0].rope_x, 400.0f);
        EXPECT_FLOAT_EQ(PLR[0].rope_y, 300.0f);
        EXPECT_FLOAT_EQ(PLR[0].rope_len, 10.0f);
    }
}

TEST_F(Rope, OnlyLiveHangingPlayersArePulled) {
    hang(400, 300, 400, 350);
    j[J::dead_time] = 3;
    rope_con();
    EXPECT_EQ(PLR[0].vy, 0.0f);
    j[J::dead_time] = 0;
    PLR[0].rope = 0;
    rope_con();
    EXPECT_EQ(PLR[0].vy, 0.0f);
    // A hook index from nowhere keeps the last anchor.
    PLR[0].rope = 1;
    PLR[0].rope_x = 400;
    PLR[0].rope_y = 300;
    for (int bad : {-1, (int)NUM_DTS}) {
        j[J::rope_dot] = bad;
        PLR[0].vy = 0;
        rope_con();
        EXPECT_NEAR(PLR[0].vy, -0.16f, 1e-6);
    }
}

TEST_F(Rope, PlayerHangsJustBelowARestingHook) {
    hang(400, 300, 430, 330);
    for (int k = 0; k < 2000; k++) {
        player_movement();
        rope_con();
    }
    const Body &b = PLR[0];
    // Gravity stretches the 10-pixel rope a little.
    EXPECT_NEAR(b.x, 400.0f, 2.0f);
    float d = dist(b.x, b.y, 400, 300);
    EXPECT_GT(b.y, 300.0f);
    EXPECT_GT(d, 11.0f);
    EXPECT_LT(d, 13.0f);
}

TEST_F(Rope, MovingHookCatchesAndDragsThePlayerAlong) {
    make_sprite(1, 5, 5, std::vector<uint8_t>(25, 1));
    int d = new_dts(DOT::hook, 0, 400, 300, 0, 0, -1);
    Body &b = PLR[0];
    b.x = 400;
    b.y = 330;   // where the hook passes on its first step
    draw_to_coll_buf(1, 398, 328, 1, 0);
    do_hook(d);
    ASSERT_EQ(b.rope, 1);
    ASSERT_EQ(j[J::rope_dot], d);
    clear_coll_buf();
    float right = 0;
    for (int k = 0; k < 400; k++) {
        player_movement();
        rope_con();
        do_hook(d);
        ASSERT_LT(dist(b.x, b.y, b.rope_x, b.rope_y), 60.0f) << k;
        right = std::max(right, b.x);
    }
    EXPECT_GT(right, 440.0f);   // the hook swings out 80 pixels and back
}

TEST_F(Rope, JumpLetsGoAndTheRopeIsNoLongerDrawn) {
    hang(100, 100, 100, 150);
    j[J::cam1_x] = j[J::cam1_y] = 0;
    j[J::cam2_x] = 50;
    j[J::cam2_y] = 0;
    draw_rope();
    EXPECT_EQ(at(100, 125), 6);          // view 1
    EXPECT_EQ(at(320 + 50, 125), 6);     // view 2, its camera 50 further right

    std::memset(vs, 0, sizeof vs);
    hold_bound_key(KB::jump, true);
    player_controls();
    hold_bound_key(KB::jump, false);
    EXPECT_EQ(PLR[0].rope, 0);
    EXPECT_FLOAT_EQ(PLR[0].vy, -2.0f);
    draw_rope();
    EXPECT_EQ(at(100, 125), 0);
}

TEST_F(Rope, NoRopeDrawnForTheDeadOrTheJetRider) {
    hang(100, 100, 100, 150);
    for (auto [dead, jet] : {std::pair{5, -1}, {0, 30}}) {
        j[J::dead_time] = dead;
        j[J::jet_time] = jet;
        draw_rope();
        EXPECT_EQ(at(100, 125), 0);
    }
}

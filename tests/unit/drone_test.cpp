// Drone guns: the angle difference, the strut anchors, choosing a target,
// turning and firing, the struts' pull, and drawing struts with thick lines.
#include <cmath>
#include <cstring>
#include <vector>

#include "collision/collision.h"
#include "enemies/behaviour.h"
#include "enemies/drawing.h"
#include "enemies/drone_gun.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "platform/headless.h"
#include "players/rope.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"

// Puts players 0 and 1 at (1000, 100) and (1100, 100), well over 200 pixels from the drones the
// tests place near (300, 300), so they are out of range unless a test moves them.
class Drone : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        PLR[0].x = 1000;
        PLR[0].y = 100;
        PLR[1].x = 1100;
        PLR[1].y = 100;
    }
    // Writes v into ls over rows y0 to y1 - 1 and columns x0 to x1 - 1, row-major by LS_W; an
    // empty range, as in fill(360, 300, 360, 301), writes nothing.
    static void fill(int x0, int y0, int x1, int y1, int v = 150) {
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) ls[y * LS_W + x] = (uint8_t)v;
    }
    static int shots() {
        int n = 0;
        for (auto &s : SHT) n += s.active != 0;
        return n;
    }
    // Counts pixels of one colour in one view: view 1 is columns 0 to psx - 1 of the screen, view
    // 2 the next psx columns.
    static int count_colour(int view, int colour) {
        int n = 0;
        for (int y = 0; y < psy; y++)
            for (int x = 0; x < psx; x++) n += at(x + (view - 1) * psx, y) == colour;
        return n;
    }
};

// Angles run 256 to a turn: 10 and 250 are 240 apart one way and 16 the other, so the answer is 16
// with dir 1, and -1 when the pair is swapped.
TEST_F(Drone, AngleDifferenceTakesTheShortWay) {
    struct Case { int a, b, diff, dir; };
    for (Case c : {Case{10, 250, 16, 1}, Case{250, 10, 16, -1}, Case{0, 128, 0, 0}, Case{7, 7, 0, 0},
                   Case{0, 127, 127, -1}, Case{127, 0, 127, 1}}) {
        // Starts at 99 so a call that never writes dir fails the check.
        int dir = 99;
        EXPECT_EQ(ang_diff(c.a, c.b, &dir), c.diff) << c.a << " " << c.b;
        EXPECT_EQ(dir, c.dir) << c.a << " " << c.b;
    }
}

// With the drone at (300, 300), each strut must end on a hard pixel, and its rest length is the
// anchor distance in 16.16 fixed point, so 40 pixels is 40 * 65536.
TEST_F(Drone, StrutsAnchorInTheCornerOfTheRoom) {
    fill(0, 340, LS_W, LS_H);   // floor 40 below
    fill(340, 0, LS_W, 340);    // wall 40 to the right
    int i = new_enemy(300, 300, ENEMY::drone_gun, -1);
    const Body &b = PLR[i];
    Support s[2] = {get_support(b, 0), get_support(b, 1)};
    for (const Support &k : s) {
        ASSERT_EQ(k.used, 1);
        EXPECT_NE(gp(k.x, k.y, -1.0f), 0);
        EXPECT_EQ(k.rest, (int)(dist((float)k.x, (float)k.y, 300, 300) * 65536));
    }
    // One on the floor, one on the wall, well apart.
    EXPECT_TRUE((s[0].y >= 340) != (s[1].y >= 340));
    float a0 = std::atan2(s[0].y - 300.0f, s[0].x - 300.0f), a1 = std::atan2(s[1].y - 300.0f, s[1].x - 300.0f);
    // Turns the radian gap into 256-step units; 38 to 76 steps is about 53 to 107 degrees.
    float apart = std::fabs(a0 - a1) * 128 / 3.14159265f;
    EXPECT_GT(apart, 38);
    EXPECT_LT(apart, 76);
}

TEST_F(Drone, LoneRockGivesOneStrutAndOpenAirNone) {
    fill(340, 298, 343, 301);   // a small rock to the right
    int i = new_enemy(300, 300, ENEMY::drone_gun, -1);
    EXPECT_EQ(get_support(PLR[i], 0).used, 1);
    EXPECT_EQ(get_support(PLR[i], 1).used, 0);

    int k = new_enemy(700, 300, ENEMY::drone_gun, -1);
    EXPECT_EQ(get_support(PLR[k], 0).used, 0);
    EXPECT_EQ(get_support(PLR[k], 1).used, 0);
}

// Cases: 199 pixels away is taken, 200 is not; nearer wins (150 beats 160); two players at an
// equal 150 leave no target; one hard pixel on the sight line still lets it see, two block it.
TEST_F(Drone, TargetsTheNearestVisiblePlayerWithinTwoHundred) {
    struct Case { float x0, y0, x1, y1; int rock, target; };
    for (Case c : {Case{499, 300, 1000, 100, 0, 0}, Case{500, 300, 1000, 100, 0, -1},
                   Case{150, 300, 450, 300, 0, -1}, Case{150, 300, 460, 300, 0, 0},
                   Case{460, 300, 150, 300, 0, 1}, Case{450, 300, 1000, 100, 1, 0},
                   Case{450, 300, 1000, 100, 2, -1}}) {
        // Cleared each case so the previous case's rock is gone.
        std::memset(ls, 0, sizeof ls);
        fill(360, 300, 360 + c.rock, 301);   // hard pixels on the line of sight
        PLR[2].active = 0;
        int i = new_enemy(300, 300, ENEMY::drone_gun, -1);
        PLR[0].x = c.x0;
        PLR[0].y = c.y0;
        PLR[1].x = c.x1;
        PLR[1].y = c.y1;
        PLR[i].clock = 19;
        PLR[i].target = 1;   // replaced or dropped at the check
        drone_gun_stuff1(i);
        EXPECT_EQ(PLR[i].target, c.target) << c.x0 << " " << c.x1 << " " << c.rock;
    }
    // A dead player does not count.
    PLR[0].x = 350;
    PLR[0].y = 300;
    PLR[0].active = 0;
    PLR[2].active = 0;
    int i = new_enemy(300, 300, ENEMY::drone_gun, -1);
    PLR[i].clock = 19;
    drone_gun_stuff1(i);
    EXPECT_EQ(PLR[i].target, ENEMY::no_target);
}

TEST_F(Drone, FiresOnlyWhenPointingCloseEnough) {
    struct Case { float aim; int fired; };
    // The target is at angle 0; an aim of 15, -15 or 241 (that is -15 on the 256 circle) fires, 16
    // does not.
    for (Case c : {Case{16, 0}, Case{15, 1}, Case{-15, 1}, Case{241, 1}}) {
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        headless::clear_sounds();
        PLR[2].active = 0;
        int i = new_enemy(300, 300, ENEMY::drone_gun, -1);
        PLR[0].x = 400;   // straight to the right: angle 0
        PLR[0].y = 300;
        PLR[i].target = 0;
        PLR[i].aim = c.aim;
        PLR[i].clock = 3;   // the next frame is a multiple of 4
        drone_gun_stuff1(i);
        ASSERT_EQ(shots(), c.fired) << c.aim;
        EXPECT_EQ(headless::sounds().size(), (size_t)c.fired);
        // An aim between 0 and 128 turns down by 0.094 toward 0, anything else turns up, whether
        // or not it fired.
        float turned = c.aim > 0 && c.aim < 128 ? -0.094f : 0.094f;
        EXPECT_NEAR(get_spin(PLR[i]), turned, 1e-6);
        EXPECT_NEAR(PLR[i].aim, c.aim + turned, 1e-5);
        if (!c.fired) continue;
        const Shot &s = SHT[0];
        EXPECT_EQ(headless::sounds()[0].sample, 5);
        EXPECT_EQ(s.type, SHOT::bullet);
        EXPECT_EQ(s.foe, 1);
        EXPECT_EQ(s.aux, 2);
        EXPECT_EQ(s.owner, i);
        float speed = std::hypot(s.vx, s.vy);
        EXPECT_GE(speed, 2.999f);
        EXPECT_LE(speed, 3.091f);
        // Recoil is -0.003 times the bullet's vx.
        EXPECT_NEAR(PLR[i].vx, -s.vx * 0.003f, 1e-6);   // recoil; no ground, no strut
    }
}

// The drone at (300, 290) hangs 50 from an anchor at (300, 340) whose rest length is 40: with d
// about 10, vy is (0.0036 + 0.01) * 0.98, about 0.0133; vx stays 0 as the strut is vertical.
TEST_F(Drone, StrutPullsTowardItsRestLength) {
    int i = new_enemy(300, 290, ENEMY::drone_gun, -1);
    set_support(PLR[i], 0, {1, 300, 340, 40 * 65536});   // stretched by 10
    drone_gun_stuff1(i);
    float fall = 24 * 0.00015f;   // gravity of two bouncing passes of twelve sub-steps
    // Measured after the call, from the drone's new y.
    float d = dist(300, 340, 300, PLR[i].y) - 40;
    EXPECT_GT(d, 9.9f);
    EXPECT_NEAR(PLR[i].vy, (fall + d / 1000) * 0.98f, 1e-6);
    EXPECT_EQ(PLR[i].vx, 0.0f);
}

// Sprite 318 is the anchor mark; at (150, 100) it lands at (148, 98) and shows once in each view.
TEST_F(Drone, StrutsAndAnchorsAreDrawn) {
    make_sprite(318, 1, 1, {77});
    int i = new_enemy(100, 100, ENEMY::drone_gun, -1);
    set_support(PLR[i], 0, {1, 150, 100, 50 * 65536});
    draw_enemys();
    EXPECT_EQ(at(125, 100), 10);
    EXPECT_EQ(at(125, 101), 14);   // shaded edge below a line going right
    EXPECT_EQ(at(148, 98), 77);
    EXPECT_EQ(count_colour(1, 77), 1);
    EXPECT_EQ(count_colour(2, 77), 1);

    set_support(PLR[i], 1, {1, 100, 150, 50 * 65536});
    draw_enemys();
    EXPECT_EQ(count_colour(1, 77), 2);
    EXPECT_EQ(at(100, 125), 10);
    EXPECT_EQ(at(99, 125), 14);    // going down: one pixel to the left
}

// The shaded pixel lies on the right-hand side of the direction of travel in screen coordinates:
// going right it is below, going down to the left, going up to the right, going left above; the
// diagonal shades below.
TEST_F(Drone, ThickLineShadesBySide) {
    struct Case { int dx, dy, ox, oy; };
    for (Case c : {Case{0, 30, -1, 0}, Case{30, 0, 0, 1}, Case{0, -30, 1, 0}, Case{-30, 0, 0, -1},
                   Case{30, 30, 0, 1}}) {
        std::memset(vs, 0, sizeof vs);
        thick_line(100, 100, 100 + c.dx, 100 + c.dy, 10, 14, 1);
        int mx = 100 + c.dx / 2, my = 100 + c.dy / 2;
        EXPECT_EQ(at(mx, my), 10) << c.dx << " " << c.dy;
        EXPECT_EQ(at(mx + c.ox, my + c.oy), 14) << c.dx << " " << c.dy;
    }
}

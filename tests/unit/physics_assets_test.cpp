// The baked weight maps and push templates, judged by what they do to things
// in the game: bounces, rests, blasts and updrafts, with the real sprites.
#include <cmath>
#include <cstring>
#include <vector>

#include "collision/collision.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "players/movement.h"
#include "weapons/explode.h"
#include "weapons/shots.h"

namespace {

constexpr int FLOOR = 600;     // first solid row
constexpr uint8_t ROCK = 150;  // indestructible ground

class PhysicsAssets : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        use_baked_data();
        load_swad();
        clear_coll_buf();
        std::memset(jblk, 0, sizeof jblk);
        std::memset(SHT, 0, sizeof SHT);
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        std::memset(PLR, 0, sizeof PLR);
        std::memset(expx, 0, sizeof expx);
        std::memset(expy, 0, sizeof expy);
        for (int y = FLOOR; y < LS_H; y++) std::memset(ls + y * LS_W, ROCK, LS_W);
    }
    static void wall(int x0) {
        for (int y = 0; y < LS_H; y++)
            for (int x = x0; x < LS_W; x++) ls[y * LS_W + x] = ROCK;
    }
};

TEST_F(PhysicsAssets, SpritesAreThere) {
    for (int s : {160, 161, 162, 163, 164, 165, 166, 167, 283, 284, 319, 320, 321, 322, 323, 324})
        EXPECT_GT(SWINF[s].w * SWINF[s].h, 0) << s;
}

// Dropped on flat rock with a little sideways speed: every bounce peaks
// lower than the one before, and it ends lying still on the surface.
TEST_F(PhysicsAssets, GrenadeBouncesLowerAndRestsOnTheGround) {
    float x = 300, y = 300, vx = 0.03f, vy = 0;
    std::vector<float> peaks;
    float top = y;
    bool rising = false;
    for (int pass = 0; pass < 3000; pass++) {
        float before = vy;
        grenade_physics(&x, &y, &vx, &vy, 0);
        if (before > 0 && vy < 0) rising = true, top = y;  // bounced
        if (rising) {
            top = std::min(top, y);
            if (vy >= 0) {
                peaks.push_back(FLOOR - top);
                rising = false;
            }
        }
    }
    ASSERT_GE(peaks.size(), 2u);
    for (size_t i = 1; i < peaks.size(); i++) EXPECT_LT(peaks[i], peaks[i - 1]) << "bounce " << i;
    EXPECT_LT(peaks[0], FLOOR - 300);  // the first bounce already lost height
    EXPECT_EQ(vy, 0.0f);
    EXPECT_LT(std::fabs(vx), 0.001f);
    // Resting: its bottom (3 rows below the centre) touches the rock, its
    // body (2 rows below) is still in the air.
    EXPECT_EQ((int)(y + 3), FLOOR);
    EXPECT_LT((int)(y + 2), FLOOR);
}

// Thrown down hard from high up, it dents the surface for a moment (its
// centre stays above it) and still ends lying on top of it.
TEST_F(PhysicsAssets, FastGrenadeStaysOutOfTheGround) {
    float x = 300, y = 300, vx = 0.1f, vy = 0.25f;
    for (int pass = 0; pass < 3000; pass++) {
        grenade_physics(&x, &y, &vx, &vy, 0);
        ASSERT_LT(y, FLOOR - 0.5f) << "pass " << pass;
    }
    EXPECT_EQ(vy, 0.0f);
    EXPECT_EQ((int)(y + 3), FLOOR);
    EXPECT_LT((int)(y + 2), FLOOR);
}

TEST_F(PhysicsAssets, GrenadeRollingIntoAWallBouncesBack) {
    wall(400);
    float x = 380, y = FLOOR - 3.5f, vx = 0.15f, vy = 0;
    float right_most = x;
    for (int pass = 0; pass < 200; pass++) {
        grenade_physics(&x, &y, &vx, &vy, 0);
        right_most = std::max(right_most, x);
    }
    EXPECT_LT(right_most, 400.0f);  // never into the wall
    EXPECT_LT(vx, 0.0f);            // coming back
    EXPECT_LT(x, right_most - 5);
}

// A blast template pushes what lies around it outward, and nothing outside
// its radius. Dots feel the field six times over.
TEST_F(PhysicsAssets, BlastTemplatesPushAwayFromTheBlast) {
    struct Tpl {
        int s, radius;
    };
    const Tpl tpls[] = {{164, 40}, {283, 32}, {319, 20}, {321, 48}};
    const int X = 640, Y = 300;
    for (const Tpl &t : tpls) {
        for (int a = 0; a < 16; a++) {
            double ang = a * 3.14159265 / 8;
            for (double r : {0.3, 0.6}) {
                std::memset(DTS, 0, sizeof DTS);
                recount_tables();
                float dx = (float)(std::cos(ang) * r * t.radius), dy = (float)(std::sin(ang) * r * t.radius);
                int d = new_dts(DOT::dirt, 100, X + dx, Y + dy, 0, 0, -1);
                make_expl(t.s, X, Y);
                do_exp_force();
                float along = DTS[d].vx * dx + DTS[d].vy * dy;
                EXPECT_GT(along, 0.0f) << "template " << t.s << " angle " << a << " at " << r;
            }
            std::memset(DTS, 0, sizeof DTS);
            recount_tables();
            int d = new_dts(DOT::dirt, 100, X + (float)std::cos(ang) * (t.radius + 4),
                            Y + (float)std::sin(ang) * (t.radius + 4), 0, 0, -1);
            make_expl(t.s, X, Y);
            do_exp_force();
            EXPECT_EQ(DTS[d].vx, 0.0f) << t.s;
            EXPECT_EQ(DTS[d].vy, 0.0f) << t.s;
        }
    }
}

// A grenade blast beside a standing Grolm throws him away from it.
TEST_F(PhysicsAssets, GrenadeBlastPushesABodyAway) {
    num_en = 4;
    Body &b = PLR[2];
    b.active = 1;
    b.mass = 1.0f;
    b.x = 330;
    b.y = FLOOR - 4;
    make_expl(164, 300, FLOOR - 4);
    do_exp_force();
    EXPECT_GT(b.vx, 0.5f);
    EXPECT_LE(b.vy, 0.0f);
}

// The orb has no gravity: sent diagonally into a wall it keeps its speed
// along the wall and does not sink into it.
TEST_F(PhysicsAssets, BeamOrbSlidesAlongAWall) {
    wall(700);
    const float vy0 = 0.3f;
    int o = new_sht(0, SHOT::beam_orb, 400, 680, 200, 0.5f, vy0, 0, 0, 0);
    float right_most = 0;
    for (int pass = 0; pass < 100; pass++) {
        do_sht();
        right_most = std::max(right_most, SHT[o].x);
    }
    const Shot &s = SHT[o];
    EXPECT_LT(right_most + 2, 700.0f);  // its rim may touch, its centre never gets near
    EXPECT_LE(s.vx, 0.0f);
    EXPECT_GT(s.vy, vy0 * 0.9f);        // still sliding down at about its speed
    EXPECT_GT(s.y, 200 + 100 * 4 * vy0 * 0.8f);
}

// A vent blows from its mouth upward: a Grolm standing over it is lifted
// well off the ground and stays up while it blows; without it he stands.
TEST_F(PhysicsAssets, VentLiftsAPlayerStandingAboveIt) {
    jj[JJ::players] = 2;
    num_en = 2;
    for (int p = 0; p < 2; p++) {
        j[J::jet_time + p] = -1;
        j[J::ride_dot + p] = -1;
        j[J::missile + p] = -1;
    }
    Body &b = PLR[0];
    b.active = 1;
    b.mass = 1.0f;
    b.health = b.max_health = 400;
    b.x = 500;
    b.y = FLOOR - 4;
    for (int frame = 0; frame < 50; frame++) {
        do_exp_force();
        player_movement();
    }
    EXPECT_EQ(b.y, FLOOR - 4.0f);  // standing still without the vent
    float lowest_late = 0;
    for (int frame = 0; frame < 400; frame++) {
        make_expl(166, 500, FLOOR - 100);  // the vent at (500, FLOOR)
        do_exp_force();
        player_movement();
        if (frame >= 200) lowest_late = std::max(lowest_late, b.y);
    }
    EXPECT_LT(lowest_late, FLOOR - 40.0f);  // hovering well above the vent
    EXPECT_GT(b.y, FLOOR - 260.0f);         // but not blown off the top
}

}  // namespace

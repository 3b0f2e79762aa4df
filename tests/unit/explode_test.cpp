// The explosion force field: stamping, wrap, reading with jitter, the
// once-a-frame push of dots, shots, bodies and the flag, and the radial push.
#include <cmath>
#include <cstring>
#include <vector>

#include "fixture.h"
#include "core/state_hash.h"
#include "particles/dots.h"
#include "weapons/explode.h"
#include "weapons/shots.h"

class Explode : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::memset(expx, 0, sizeof expx);
        std::memset(expy, 0, sizeof expy);
        std::memset(DTS, 0, sizeof DTS);
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        std::memset(PLR, 0, sizeof PLR);
        std::memset(f, 0, sizeof f);
        num_en = NUM_EN;
    }
    static int cell_x(int X, int Y) { return expx[(Y / 2) * 640 + X / 2]; }
    // A w x h template pair of one value each: x components vx, y components vy.
    static void flat_template(int s, int w, int h, uint8_t vx, uint8_t vy) {
        make_sprite(s, w, h, std::vector<uint8_t>(w * h, vx), 0);
        make_sprite(s + 1, w, h, std::vector<uint8_t>(w * h, vy), w * h);
    }
    // A push away from the centre, as a blast draws it: 17 - round(k * d / r)
    // per axis inside radius r (the field stores minus the push).
    static void radial_template(int s, int r, float k) {
        int w = 2 * r + 1;
        std::vector<uint8_t> px(w * w, 17), py(w * w, 17);
        for (int y = 0; y < w; y++)
            for (int x = 0; x < w; x++) {
                float dx = (float)(x - r), dy = (float)(y - r);
                if (dx * dx + dy * dy > (float)(r * r)) continue;
                px[y * w + x] = (uint8_t)(17 - std::lround(k * dx / r));
                py[y * w + x] = (uint8_t)(17 - std::lround(k * dy / r));
            }
        make_sprite(s, w, w, px, 0);
        make_sprite(s + 1, w, w, py, w * w);
    }
    static Body &player(int p, float x, float y) {
        PLR[p].active = 1;
        PLR[p].mass = 1.0f;
        PLR[p].x = x;
        PLR[p].y = y;
        return PLR[p];
    }
};

TEST_F(Explode, NeutralTemplateDoesNothingAndValue20PushesBack) {
    flat_template(164, 3, 3, 17, 17);
    int d = new_dts(DOT::dirt, 100, 100, 100, 0, 0, -1);
    make_expl(164, 100, 100);
    do_exp_force();
    EXPECT_EQ(DTS[d].vx, 0.0f);
    EXPECT_EQ(DTS[d].vy, 0.0f);

    flat_template(164, 3, 3, 20, 17);
    make_expl(164, 100, 100);
    EXPECT_EQ(DTS[d].vx, 0.0f);   // nothing until the next frame's push
    do_exp_force();
    EXPECT_FLOAT_EQ(DTS[d].vx, -0.225f);
    EXPECT_EQ(DTS[d].vy, 0.0f);
}

TEST_F(Explode, StampsAddUpAndWrapAsSignedBytes) {
    struct Case { uint8_t v; int times; int stored; };
    for (Case c : {Case{20, 2, 6}, Case{60, 3, -127}, Case{0, 8, 120}, Case{0, 9, 103}}) {
        std::memset(expx, 0, sizeof expx);
        flat_template(164, 4, 4, c.v, 17);
        for (int n = 0; n < c.times; n++) make_expl(164, 400, 300);
        EXPECT_EQ(cell_x(400, 300), c.stored) << (int)c.v << " x" << c.times;
    }
}

TEST_F(Explode, StampIsClippedAtTheGridEdges) {
    flat_template(164, 40, 2, 18, 17);
    make_expl(164, 1279, 100);             // the jitter may move it to 1280: same clip
    EXPECT_EQ(expx[50 * 640 + 639], 1);
    EXPECT_EQ(expx[50 * 640 + 620], 1);    // left edge 619 or 620: both cover 620
    EXPECT_EQ(expx[51 * 640 + 0], 0);      // nothing wraps onto the next row
    EXPECT_EQ(expx[49 * 640 + 639], 1);

    std::memset(expx, 0, sizeof expx);
    make_expl(164, -1, 100);               // half on the grid at the left edge
    EXPECT_EQ(expx[50 * 640 + 0], 1);
    EXPECT_EQ(expx[49 * 640 + 639], 0);

    std::memset(expx, 0, sizeof expx);
    for (auto p : {std::pair{1400, 100}, {-200, 100}, {600, 900}, {600, -100}})
        make_expl(164, p.first, p.second);
    for (int v : expx) ASSERT_EQ(v, 0);
}

TEST_F(Explode, StrongReadsBecomeJitterButStrongPullsActInFull) {
    std::vector<float> seen;
    for (int n = 0; n < 200; n++) {
        expx[10 * 640 + 10] = 41;
        touch_force(10, 10);
        float vx = 0, vy = 0;
        feel_explosion(20, 20, &vx, &vy, 80.0f);   // k 80: the read itself
        ASSERT_GE(vx, -16.001f);
        ASSERT_LE(vx, 15.001f);
        seen.push_back(vx);
    }
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()) -
                  *std::min_element(seen.begin(), seen.end()), 20.0f);

    expx[10 * 640 + 10] = -41;
    expy[10 * 640 + 10] = 40;                      // 40 is not replaced
    touch_force(10, 10);
    float vx = 0, vy = 0;
    feel_explosion(21, 21, &vx, &vy, 6.0f);
    EXPECT_FLOAT_EQ(vx, 41.0f / 80 * 6);
    EXPECT_FLOAT_EQ(vy, -40.0f / 80 * 6);
}

TEST_F(Explode, ReadsOffTheGridAreIgnored) {
    std::memset(expx, 5, sizeof expx);
    for (auto p : {std::pair{-2, 10}, {1280, 10}, {10, -2}, {10, 800}}) {
        float vx = 0, vy = 0;
        feel_explosion(p.first, p.second, &vx, &vy, 1.0f);
        EXPECT_EQ(vx, 0.0f) << p.first << "," << p.second;
    }
    float vx = 0, vy = 0;
    feel_explosion(-1, 0, &vx, &vy, 80.0f);   // -1 / 2 is cell 0
    EXPECT_EQ(vx, -5.0f);
}

TEST_F(Explode, WhatTheFieldPushesAndHowHard) {
    flat_template(164, 600, 20, 25, 17);   // stored +8 over a wide band: a push of -0.1 k
    for (int t = 0; t < DOT::count; t++) new_dts(t, 100, 200.0f + t, 200, 0, 0, -1);
    struct S { int type; float k; };
    const S shots[] = {{SHOT::bullet, 6}, {SHOT::grenade, 0.5f}, {SHOT::firework, 0.5f},
                       {SHOT::swarm_bomb, 0.5f}, {SHOT::beam_orb, 3}, {SHOT::bomblet, 1},
                       {SHOT::cluster_grenade, 1}, {SHOT::crate, 6}, {SHOT::crate_spawner, 0}};
    for (int n = 0; n < 9; n++) {
        SHT[n].active = 1;
        SHT[n].type = (uint8_t)shots[n].type;
        SHT[n].x = 300.0f + n;
        SHT[n].y = 200;
    }
    recount_tables();   // shots set by hand
    player(0, 250, 200);
    Body &heavy = player(5, 260, 200);
    heavy.mass = 50.0f;
    Body &dead = player(1, 270, 200);
    dead.active = 0;
    f[F::flag_x] = 280;
    f[F::flag_y] = 200;
    make_expl(164, 400, 200);
    do_exp_force();

    const std::set<int> still = {3, 5, 9, 10, 11, 12, 13, 14, 15, 17, 18, 22};
    for (int t = 0; t < DOT::count; t++)
        EXPECT_FLOAT_EQ(DTS[t].vx, still.count(t) ? 0.0f : -0.6f) << "dot type " << t;
    for (int n = 0; n < 9; n++) EXPECT_FLOAT_EQ(SHT[n].vx, -0.1f * shots[n].k) << "shot " << n;
    EXPECT_FLOAT_EQ(PLR[0].vx, -1.5f);
    EXPECT_FLOAT_EQ(heavy.vx, -0.03f);   // strength 0.3: a fiftieth
    EXPECT_EQ(dead.vx, 0.0f);
    EXPECT_FLOAT_EQ(f[F::flag_vx], -0.02f);

    // Used once and gone, whatever lay on it.
    for (int v : expx) ASSERT_EQ(v, 0);
    do_exp_force();
    EXPECT_FLOAT_EQ(PLR[0].vx, -1.5f);
}

TEST_F(Explode, BlastTemplatePushesBodiesAwayFromItsCentre) {
    radial_template(164, 20, 15.0f);
    Body &right = player(0, 520, 300);
    Body &left = player(1, 480, 300);
    Body &below = player(2, 500, 320);
    make_expl(164, 500, 300);
    do_exp_force();
    EXPECT_GT(right.vx, 0.5f);
    EXPECT_LT(left.vx, -0.5f);
    EXPECT_NEAR(right.vy, 0.0f, 0.2f);
    EXPECT_GT(below.vy, 0.5f);
}

TEST_F(Explode, VentTemplateLiftsAPlayerStandingInIt) {
    flat_template(166, 12, 60, 17, 27);   // y components only, upward
    const int vent_x = 300, vent_y = 400;
    Body &p = player(0, 300, 290);         // in the column the vent blows, 110 above it
    make_expl(166, vent_x, vent_y - 100);
    do_exp_force();
    EXPECT_FLOAT_EQ(p.vy, -10.0f / 80 * 15);
    EXPECT_EQ(p.vx, 0.0f);
}

TEST_F(Explode, RadialPushFallsOffWithDistance) {
    struct Case { float d; float mass; float want; };
    for (Case c : {Case{0, 1, 6.0f / 5}, Case{0, 50, 6.0f / 250}, Case{90, 1, 0.0f},
                   Case{45, 1, 3.0f / 5}}) {
        Body &b = player(0, 100, 100);
        b.vx = 0;
        b.vy = 0;
        b.mass = c.mass;
        feel_exp_force(0, 90, 100, c.d, 6, 15);   // the blast to the left
        EXPECT_FLOAT_EQ(b.vx, c.want) << c.d << " " << c.mass;
        EXPECT_EQ(b.vy, 0.0f);
    }
    feel_exp_force(-1, 0, 0, 0, 6, 15);   // no such body
    feel_exp_force(NUM_EN, 0, 0, 0, 6, 15);
}

// A push made before a snapshot is still felt after the frame cleared it
// and the snapshot was put back: a re-run frame must feel what the first
// run felt.
TEST_F(Explode, PushSavedInASnapshotIsFeltAfterARestore) {
    flat_template(164, 3, 3, 20, 17);
    make_expl(164, 100, 100);
    StateSnapshot snap;
    snap.save();
    int d = new_dts(DOT::dirt, 100, 100, 100, 0, 0, -1);
    do_exp_force();
    const float felt = DTS[d].vx;
    ASSERT_NE(felt, 0.0f);
    snap.restore();
    d = new_dts(DOT::dirt, 100, 100, 100, 0, 0, -1);
    do_exp_force();
    EXPECT_EQ(DTS[d].vx, felt);
}

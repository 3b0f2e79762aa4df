// The shot table, the shared shot conventions and every shot type's own
// behaviour. Damage, pushes, templates, shake and sparks are recorded, not
// carried out: these tests check what the shots decide.
#include "fixture.h"

#include <cmath>

#include "collision/collision.h"
#include "core/state_hash.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "platform/headless.h"
#include "weapons/crates.h"
#include "weapons/shot_types.h"
#include "weapons/shots.h"

namespace {

struct DamageCall {
    int p, damage, blood, blood_speed;
    float push_x, push_y, blood_vx, blood_vy;
    int attacker, cause;
};
struct ForceCall {
    int c;
    float sx, sy, d, P, F;
};
struct ExplCall {
    int s, x, y;
};
struct ShakeCall {
    int x, y;
    float strength;
};
struct SparkCall {
    int type;
    float x, y;
    int count;
    float vx, vy;
    int base_speed, base_life, owner;
};

struct Record {
    std::vector<DamageCall> damage;
    std::vector<ForceCall> force;
    std::vector<ExplCall> expl;
    std::vector<ShakeCall> shake;
    std::vector<SparkCall> spark;
} rec;

const ShotEffects RECORDER = {
    [](int p, int d, int b, int bs, float px, float py, float bvx, float bvy, int a, int c) {
        rec.damage.push_back({p, d, b, bs, px, py, bvx, bvy, a, c});
    },
    [](int c, float sx, float sy, float d, float P, float F) { rec.force.push_back({c, sx, sy, d, P, F}); },
    [](int s, int x, int y) { rec.expl.push_back({s, x, y}); },
    [](int x, int y, float k) { rec.shake.push_back({x, y, k}); },
    [](int t, float x, float y, int n, float vx, float vy, int bs, int bl, int o) {
        rec.spark.push_back({t, x, y, n, vx, vy, bs, bl, o});
    },
};

enum : int { SOFT = 200, ROCK = 150 };

// Weight maps of the fixture: a disc of radius 4 around the centre pixel of
// a w x h sprite; each pixel weighs 17 (nothing) plus 2 per pixel of offset
// from the centre, columns for the x map, rows for the y map.
void weight_maps(int sx, int sy, int w, int h, int offset) {
    std::vector<uint8_t> wx(w * h), wy(w * h);
    int cx = w / 2, cy = h / 2;
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            int dx = c - cx, dy = r - cy;
            bool in = dx * dx + dy * dy <= 16;
            wx[r * w + c] = in ? 17 + 2 * dx : 0;
            wy[r * w + c] = in ? 17 + 2 * dy : 0;
        }
    SWINF[sx] = {offset, w, h};
    std::memcpy(swad + offset, wx.data(), wx.size());
    SWINF[sy] = {offset + w * h, w, h};
    std::memcpy(swad + offset + w * h, wy.data(), wy.size());
}

class ShotsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        std::memset(PLR, 0, sizeof PLR);
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        std::memset(jblk, 0, sizeof jblk);
        clear_coll_buf();
        num_en = NUM_EN;
        j[J::missile] = j[J::missile + 1] = -1;
        rec = Record{};
        shot_fx = RECORDER;
        weight_maps(162, 163, 9, 11, 0);     // thrown shots, placed at (x - 4, y - 5)
        weight_maps(160, 161, 9, 9, 200);    // the beam orb, placed at (x - 4, y - 4)
        // Crater stencils and the stain: solid squares of these sizes.
        const int stencils[][2] = {{231, 3}, {232, 5}, {233, 7}, {234, 5}, {282, 5}, {186, 3}};
        int off = 400;
        for (auto &s : stencils) {
            make_sprite(s[0], s[1], s[1], std::vector<uint8_t>(s[1] * s[1], 1), off);
            off += 64;
        }
    }
    void TearDown() override { shot_fx = SHOT_FX_GAME; }

    static int shot(int type, int timer, float x, float y, float vx = 0, float vy = 0, int aux = 0,
                    int owner = -1, int foe = -1, int param = 0) {
        return new_sht(foe, type, timer, x, y, vx, vy, param, aux, owner);
    }
    // A live body c whose square of side 2r + 1 around (x, y) is in the
    // collision buffer.
    static void body(int c, float x, float y, int r = 3) {
        PLR[c].active = 1;
        PLR[c].x = x;
        PLR[c].y = y;
        for (int yy = (int)y - r; yy <= (int)y + r; yy++)
            for (int xx = (int)x - r; xx <= (int)x + r; xx++) coll_buf[yy * LS_W + xx] = (int16_t)c;
        touch_coll((int)y - r, (int)y + r);
    }
    static void fill(int x0, int y0, int x1, int y1, int v) {
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) ls[y * LS_W + x] = (uint8_t)v;
        touch_land(y0, y1);
    }
    static void passes(int n) {
        for (int k = 0; k < n; k++) do_sht();
    }
    static int live_of_type(int type) {
        int n = 0;
        for (auto &s : SHT) n += s.active && s.type == type;
        return n;
    }
    static int dots_of_type(int type) {
        int n = 0;
        for (auto &d : DTS) n += d.active && d.type == type;
        return n;
    }
    static bool played(int sample) {
        for (auto &e : headless::sounds())
            if (e.sample == sample) return true;
        return false;
    }
};

// ---- the table and its conventions ------------------------------------------

TEST_F(ShotsTest, HitPlrDecidesWhoAShotMayHurt) {
    for (int c : {0, 1, 3, 5}) PLR[c].active = 1;
    struct Case { int c, owner, want; } cases[] = {
        {-1, 0, 0},  // no body
        {0, 0, 0},   // its own shot
        {5, 3, 0},   // enemies never hurt enemies
        {1, 5, 1},   // an enemy's shot hurts a player
        {5, -1, 1},  // an ownerless shot hurts anybody
        {2, -1, 0},  // an inactive body
        {1, 0, 1},
        {NUM_EN, -1, 0}, {30000, -1, 0}, {-7, -1, 0},  // not a body index
    };
    for (auto &k : cases) EXPECT_EQ(hit_plr(k.c, k.owner), k.want) << k.c << " " << k.owner;
}

TEST_F(ShotsTest, FullTableGivesMinusOneAndLeavesSlotZeroAlone) {
    for (int i = 0; i < NUM_SHT; i++) shot(50, 7, 1, 2);
    SHT[0].timer = 1234;
    EXPECT_EQ(shot(SHOT::grenade, 99, 5, 5), -1);
    EXPECT_EQ(SHT[0].type, 50);
    EXPECT_EQ(SHT[0].timer, 1234);
}

TEST_F(ShotsTest, ShotMadeInALaterSlotRunsInTheSamePass) {
    // Slot 20 is a beam ending on a wall at its first step; its impact marker
    // (a bullet of timer 19) goes into the lowest free slot.
    fill(100, 95, 110, 105, ROCK);
    for (int free_slot : {30, 10}) {
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        for (int i = 0; i < 31; i++) shot(50, 7, 0, 0);  // type 50 does nothing
        SHT[free_slot].active = 0;
        recount_tables();
        SHT[20] = SHT[0];
        SHT[20].type = SHOT::beam;
        SHT[20].timer = 1;
        SHT[20].x = 99;
        SHT[20].y = 100;
        SHT[20].vx = 2;
        SHT[20].vy = 0;
        do_sht();
        ASSERT_EQ(SHT[free_slot].type, SHOT::bullet);
        EXPECT_EQ(SHT[free_slot].timer, free_slot == 30 ? 18 : 19) << free_slot;
        EXPECT_EQ(SHT[1].timer, 7);  // unknown types are left alone
    }
}

TEST_F(ShotsTest, BehaviourTableCoversEveryTypeAndHandsCratesOver) {
    for (int t = 0; t < SHOT::count; t++) EXPECT_NE(SHOT_BEHAVIOUR[t], nullptr) << t;
    EXPECT_EQ(SHOT_BEHAVIOUR[SHOT::crate_spawner], &do_crate_spawner);
    EXPECT_EQ(SHOT_BEHAVIOUR[SHOT::crate], &do_crate);
}

TEST_F(ShotsTest, FreedMissileSlotIsLetGoAtOnce) {
    int m = shot(SHOT::digger, 25, 200, 100, 0, 0, 0, 0, 1);
    int other = shot(SHOT::grenade, 5000, 50, 50);
    j[J::missile] = m;
    j[J::missile + 1] = other;
    passes(24);
    EXPECT_EQ(SHT[m].active, 1);
    EXPECT_EQ(j[J::missile], m);
    passes(1);
    EXPECT_EQ(SHT[m].active, 0);
    EXPECT_EQ(j[J::missile], -1);
    EXPECT_EQ(j[J::missile + 1], other);
    // The next shot takes the slot; the view does not follow it.
    EXPECT_EQ(shot(SHOT::rocket, 2000, 600, 100), m);
    EXPECT_EQ(j[J::missile], -1);
}

// ---- blasts -------------------------------------------------------------------

TEST_F(ShotsTest, GrenadeFuseIgnitesAndBlastsOnSchedule) {
    int g = shot(SHOT::grenade, 25, 100, 100, 0, 0, 0, 0, 1);
    passes(5);
    EXPECT_TRUE(rec.spark.empty());
    EXPECT_FALSE(played(13));
    passes(1);  // timer 20
    EXPECT_TRUE(played(13));
    ASSERT_EQ(rec.shake.size(), 1u);
    EXPECT_FLOAT_EQ(rec.shake[0].strength, 2.4f);
    ASSERT_EQ(rec.spark.size(), 1u);
    EXPECT_EQ(rec.spark[0].count, 60);
    EXPECT_TRUE(rec.expl.empty());
    fill(90, 90, 110, 110, SOFT);
    passes(5);  // timer 15
    ASSERT_EQ(rec.expl.size(), 1u);
    EXPECT_EQ(rec.expl[0].s, 164);
    EXPECT_EQ(ls[100 * LS_W + 100], 0);      // the crater
    EXPECT_EQ(ls[100 * LS_W + 104], SOFT);   // 7 x 7 stencil
    passes(13);
    EXPECT_EQ(SHT[g].active, 1);
    passes(1);
    EXPECT_EQ(SHT[g].active, 0);
}

TEST_F(ShotsTest, BlastPushesWithinReachAndHurtsWithinDamageRadius) {
    // A grenade's blast: R2 1600, damage radius 24. Body 0 is the thrower.
    body(0, 100, 123);   // 23 pixels: pushed and hurt, thrower or not
    body(1, 130, 100);   // 30: pushed only
    body(3, 100, 60);    // 40 exactly: out of reach
    body(4, 70, 100);
    PLR[4].active = 0;   // inactive: nothing
    int g = shot(SHOT::grenade, 15, 100, 100, 0, 0, 0, 0, 1);
    SHT[g].vx = 0.3f;
    do_sht();
    ASSERT_EQ(rec.force.size(), 2u);
    EXPECT_EQ(rec.force[0].c, 0);
    EXPECT_FLOAT_EQ(rec.force[0].d, 23);
    EXPECT_FLOAT_EQ(rec.force[0].P, 6.0f);
    EXPECT_FLOAT_EQ(rec.force[0].F, 15.0f);
    EXPECT_EQ(rec.force[1].c, 1);
    ASSERT_EQ(rec.damage.size(), 1u);
    const DamageCall &d = rec.damage[0];
    EXPECT_EQ(d.p, 0);
    EXPECT_EQ(d.damage, 220);
    EXPECT_EQ(d.blood, 75);
    EXPECT_EQ(d.blood_speed, 500);
    EXPECT_EQ(d.push_x, 0);
    EXPECT_EQ(d.attacker, 0);
    EXPECT_EQ(d.cause, 7);
    EXPECT_EQ(SHT[g].vx, 0);
}

TEST_F(ShotsTest, BurstTableOfEachExplosiveType) {
    struct Case {
        int type, tpl, tpl_step, sound, sound_step;
        float shake;
        int damage, cause, sparks;
    } cases[] = {
        {SHOT::grenade, 164, 15, 13, 20, 2.4f, 220, 7, 60},
        {SHOT::cluster_grenade, 283, 15, 13, 20, 2.4f, 220, 18, 60},
        {SHOT::mine, 164, 20, 13, 20, 3.0f, 200, 8, 60},
        {SHOT::rocket, 283, 15, 10, 15, 1.5f, 150, 9, 20},
        {SHOT::digger, 321, 15, 13, 15, 4.0f, 300, 10, 60},
        {SHOT::jet_wreck, 164, 15, 13, 15, 5.0f, 310, 12, 20},
        {SHOT::bomblet, 319, 15, 10, 15, 0.75f, 75, 16, 20},
        {SHOT::firework, 283, 20, 13, 20, 2.0f, 0, 0, 60},
    };
    for (auto &k : cases) {
        SCOPED_TRACE(k.type);
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        rec = Record{};
        headless::clear_sounds();
        body(5, 300, 300);
        PLR[5].x = 305;  // 5 pixels away
        int s = shot(k.type, 20, 300, 300, 0, 0, 0, 1, 0);
        do_sht();  // ignition
        EXPECT_EQ(played(k.sound), k.sound_step == 20);
        EXPECT_EQ(rec.expl.size(), k.tpl_step == 20 ? 1u : 0u);
        ASSERT_GE(rec.spark.size(), 1u);
        EXPECT_EQ(rec.spark[0].type, 5);
        EXPECT_EQ(rec.spark[0].count, k.sparks);
        EXPECT_EQ(rec.shake.size(), k.sound_step == 20 ? 1u : 0u);
        passes(4);
        EXPECT_TRUE(rec.damage.empty());
        do_sht();  // blast
        ASSERT_EQ(rec.expl.size(), 1u);
        EXPECT_EQ(rec.expl[0].s, k.tpl);
        EXPECT_EQ(rec.expl[0].x, 300);
        EXPECT_TRUE(played(k.sound));
        ASSERT_EQ(rec.shake.size(), 1u);
        EXPECT_FLOAT_EQ(rec.shake[0].strength, k.shake);
        // Firework darts flying through the body hurt it with their own cause.
        rec.damage.erase(std::remove_if(rec.damage.begin(), rec.damage.end(),
                                        [](const DamageCall &d) { return d.cause == 11; }),
                         rec.damage.end());
        if (k.damage) {
            ASSERT_EQ(rec.damage.size(), 1u);
            EXPECT_EQ(rec.damage[0].damage, k.damage);
            EXPECT_EQ(rec.damage[0].cause, k.cause);
            EXPECT_EQ(rec.damage[0].attacker, 1);
        } else {
            EXPECT_TRUE(rec.damage.empty());
            EXPECT_TRUE(rec.force.empty());
        }
        EXPECT_EQ(SHT[s].vx, 0);
        EXPECT_EQ(SHT[s].vy, 0);
    }
}

// ---- direct-hit shots -----------------------------------------------------------

TEST_F(ShotsTest, BulletKindsDealTheirDamage) {
    struct Case { int kind, damage, blood; float div; int cause; } cases[] = {
        {0, 10, 1, 16, 4}, {1, 50, 6, 8, 3}, {2, 40, 2, 8, 5}};
    for (auto &k : cases) {
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        rec = Record{};
        body(1, 102, 100);
        int b = shot(SHOT::bullet, 2000, 100, 100, 2, 0, k.kind, 0, 1);
        do_sht();
        ASSERT_EQ(rec.damage.size(), 1u) << k.kind;
        const DamageCall &d = rec.damage[0];
        EXPECT_EQ(d.p, 1);
        EXPECT_EQ(d.damage, k.damage);
        EXPECT_EQ(d.blood, k.blood);
        EXPECT_EQ(d.blood_speed, 100);
        EXPECT_FLOAT_EQ(d.push_x, 2 / k.div);
        EXPECT_FLOAT_EQ(d.push_y, 0.005f / k.div);
        EXPECT_FLOAT_EQ(d.blood_vx, 2);
        EXPECT_EQ(d.attacker, 0);
        EXPECT_EQ(d.cause, k.cause);
        EXPECT_EQ(SHT[b].timer, 19);
        EXPECT_EQ(SHT[b].vx, 0);
    }
}

TEST_F(ShotsTest, BulletOnGroundAndBodyAtOnceOnlyCarves) {
    body(1, 102, 100);
    fill(101, 99, 103, 101, SOFT);
    int b = shot(SHOT::bullet, 2000, 100, 100, 2, 0, 1, 0, 1);
    do_sht();
    EXPECT_TRUE(rec.damage.empty());
    EXPECT_EQ(ls[100 * LS_W + 102], 0);
    EXPECT_EQ(SHT[b].timer, 19);
    // From then on it stays put and hurts nobody.
    passes(18);
    EXPECT_TRUE(rec.damage.empty());
    EXPECT_FLOAT_EQ(SHT[b].x, 102);
    EXPECT_EQ(SHT[b].active, 1);
    do_sht();
    EXPECT_EQ(SHT[b].active, 0);
}

TEST_F(ShotsTest, BulletPassesItsOwnShooter) {
    body(0, 102, 100);
    shot(SHOT::bullet, 2000, 100, 100, 2, 0, 1, 0, 1);
    passes(2);
    EXPECT_TRUE(rec.damage.empty());
}

TEST_F(ShotsTest, DropletHurtsOnceThenFliesOnSpent) {
    body(1, 102, 100);
    body(3, 110, 100);
    int d = shot(SHOT::droplet, 20, 100, 100, 2, 0, 0, 0, 1);
    do_sht();
    ASSERT_EQ(rec.damage.size(), 1u);
    EXPECT_EQ(rec.damage[0].damage, 40);
    EXPECT_EQ(rec.damage[0].cause, 6);
    EXPECT_FLOAT_EQ(rec.damage[0].push_x, 0.5f);
    EXPECT_EQ(SHT[d].active, 2);
    EXPECT_EQ(SHT[d].vx, 0);
    EXPECT_EQ(SHT[d].timer, 20);  // counted by the drawing pass
    SHT[d].x = 110;
    SHT[d].vx = 0.5f;
    passes(3);
    EXPECT_EQ(rec.damage.size(), 1u);
    EXPECT_EQ(SHT[d].active, 2);
}

TEST_F(ShotsTest, SplatBallBurstsInTheAirWhenItsFuseRunsOut) {
    int s = shot(SHOT::splat_ball, 25, 100, 100, 1.0f, -0.5f, 1, 0, 1);
    passes(5);
    EXPECT_TRUE(rec.spark.empty());
    float vx = SHT[s].vx, vy = SHT[s].vy;
    EXPECT_FLOAT_EQ(SHT[s].x, 105);
    do_sht();
    EXPECT_TRUE(played(11));
    ASSERT_EQ(rec.spark.size(), 2u);
    EXPECT_EQ(rec.spark[0].type, 5);
    EXPECT_EQ(rec.spark[0].count, 60);
    EXPECT_FLOAT_EQ(rec.spark[0].vx, vx / 2);
    EXPECT_FLOAT_EQ(rec.spark[0].vy, vy / 2);
    EXPECT_EQ(rec.spark[1].type, 6);
    EXPECT_EQ(rec.spark[1].count, 10);
    EXPECT_EQ(rec.spark[1].base_life, 400);
    passes(5);  // timer 15: it stops and stains
    EXPECT_EQ(SHT[s].vx, 0);
    EXPECT_EQ(SHT[s].vy, 0);
}

TEST_F(ShotsTest, SplatBallPushesWithItsWholeVelocity) {
    body(1, 104, 100);
    int s = shot(SHOT::splat_ball, 200, 100, 100, 1.5f, 0.25f, -1, 0, 1);
    do_sht();
    ASSERT_EQ(rec.damage.size(), 1u);
    EXPECT_EQ(rec.damage[0].damage, 60);
    EXPECT_EQ(rec.damage[0].cause, 17);
    EXPECT_FLOAT_EQ(rec.damage[0].push_x, 1.5f);
    EXPECT_FLOAT_EQ(rec.damage[0].push_y, 0.25f);
    EXPECT_FLOAT_EQ(SHT[s].vx, 1.5f);  // velocity kept for its sparks
    EXPECT_FLOAT_EQ(SHT[s].x, 100);
    EXPECT_EQ(rec.spark.size(), 2u);   // ignites in the pass it strikes
}

TEST_F(ShotsTest, DartsSpareTheirThrowerButFragmentsDoNot) {
    body(0, 102, 100);
    int own = shot(SHOT::dart, 2000, 100, 100, 2, 0, 0, 0, 1);
    do_sht();
    EXPECT_TRUE(rec.damage.empty());
    SHT[own].active = 0;
    int frag = shot(SHOT::dart, 2000, 100, 100, 2, 0, 1, 0, -1);
    do_sht();
    ASSERT_EQ(rec.damage.size(), 1u);
    EXPECT_EQ(rec.damage[0].p, 0);
    EXPECT_EQ(rec.damage[0].damage, 40);
    EXPECT_EQ(rec.damage[0].blood, 6);
    EXPECT_EQ(rec.damage[0].cause, 11);
    EXPECT_EQ(SHT[frag].timer, 19);
}

TEST_F(ShotsTest, DartInTheGroundIsFreedAndOnlyFragmentsDig) {
    for (int foe : {1, -1}) {
        fill(100, 95, 110, 105, SOFT);
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        int d = shot(SHOT::dart, 2000, 99, 100, 2, 0, 0, 0, foe);
        do_sht();
        EXPECT_EQ(SHT[d].active, 0);
        EXPECT_EQ(ls[100 * LS_W + 101], foe == -1 ? 0 : SOFT) << foe;
    }
    // Landing in the ground inside a body still hurts the body.
    fill(100, 95, 110, 105, SOFT);
    body(1, 101, 100);
    int d = shot(SHOT::dart, 2000, 99, 100, 2, 0, 0, 0, 1);
    do_sht();
    EXPECT_EQ(SHT[d].active, 0);
    EXPECT_EQ(rec.damage.size(), 1u);
}

TEST_F(ShotsTest, SwarmSpeedIsCutAtThree) {
    int s = shot(SHOT::swarm, 300, 400, 100, 3.2f, -3.3f);
    do_sht();
    EXPECT_FLOAT_EQ(SHT[s].vx, 3.0f);
    EXPECT_FLOAT_EQ(SHT[s].vy, -3.0f);
    EXPECT_FLOAT_EQ(SHT[s].x, 403);
    EXPECT_EQ(SHT[s].timer, 299);
}

TEST_F(ShotsTest, SwarmStingsItsThrowerAndDies) {
    body(0, 400, 100);
    int s = shot(SHOT::swarm, 300, 400, 100, 0, 0, 1, 0, -1);
    do_sht();
    ASSERT_EQ(rec.damage.size(), 1u);
    EXPECT_EQ(rec.damage[0].p, 0);
    EXPECT_EQ(rec.damage[0].damage, 4);
    EXPECT_EQ(rec.damage[0].cause, 13);
    EXPECT_EQ(SHT[s].active, 0);
}

TEST_F(ShotsTest, SwarmBouncesOffGround) {
    fill(0, 104, 800, 120, ROCK);
    int s = shot(SHOT::swarm, 300, 400, 101, 0, 3.5f);
    do_sht();
    EXPECT_LT(SHT[s].vy, 0);
    EXPECT_FLOAT_EQ(SHT[s].y, 101);
}

TEST_F(ShotsTest, BeamIntoAWallCarvesAndMarksAtOnce) {
    fill(100, 95, 110, 105, SOFT);
    int b = shot(SHOT::beam, 1, 99, 100, 2, 0, 0, 0, 1);
    do_sht();
    EXPECT_EQ(ls[100 * LS_W + 101], 0);
    int m = b + 1;
    ASSERT_EQ(SHT[m].active, 1);
    EXPECT_EQ(SHT[m].type, SHOT::bullet);
    EXPECT_EQ(SHT[m].aux, 1);
    EXPECT_EQ(SHT[m].owner, 0);
    EXPECT_FLOAT_EQ(SHT[m].x, 101);
    EXPECT_EQ(SHT[m].timer, 18);  // made at 19 in a later slot: run once already
    // The beam keeps its start point and is never traced again.
    EXPECT_FLOAT_EQ(SHT[b].x, 101);
    EXPECT_FLOAT_EQ(SHT[b].vx, 99);
    EXPECT_FLOAT_EQ(SHT[b].vy, 100);
    EXPECT_EQ(SHT[b].timer, 0);
    do_sht();
    EXPECT_FLOAT_EQ(SHT[b].x, 101);
    EXPECT_EQ(SHT[b].active, 1);  // freed by the drawing pass
}

TEST_F(ShotsTest, BeamIntoOpenSkyLeavesNothing) {
    int b = shot(SHOT::beam, 1, 100, 100, 2, 0, 0, 0, 1);
    do_sht();
    EXPECT_FLOAT_EQ(SHT[b].x, 300);
    EXPECT_EQ(live_of_type(SHOT::bullet), 0);
}

TEST_F(ShotsTest, BeamsHurtOneBodyByTheirKind) {
    for (int aux : {0, 1}) {
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        rec = Record{};
        fill(140, 90, 160, 110, SOFT);
        body(1, 120, 100);
        body(3, 124, 100);
        shot(SHOT::beam, aux ? 2 : 1, 100, 100, 2, 0, aux, 0, 1);
        do_sht();
        ASSERT_EQ(rec.damage.size(), 1u);
        EXPECT_EQ(rec.damage[0].p, 1);
        EXPECT_EQ(rec.damage[0].damage, aux ? 12 : 6);
        EXPECT_EQ(rec.damage[0].cause, 14);
        EXPECT_FLOAT_EQ(rec.damage[0].push_x, 2.0f / 16);
        EXPECT_EQ(live_of_type(SHOT::bullet), 1);
    }
    // An orb's beam never carves.
    std::memset(SHT, 0, sizeof SHT);
    recount_tables();
    shot(SHOT::beam, 2, 130, 100, 2, 0, 1, 0, 1);
    do_sht();
    EXPECT_EQ(ls[100 * LS_W + 140], SOFT);
    std::memset(SHT, 0, sizeof SHT);
    recount_tables();
    shot(SHOT::beam, 1, 130, 100, 2, 0, 0, 0, 1);
    do_sht();
    EXPECT_EQ(ls[100 * LS_W + 140], 0);
}

TEST_F(ShotsTest, BeamOrbFloatsAndStopsDeadWhenBuried) {
    int o = shot(SHOT::beam_orb, 400, 300, 100, 0.5f, 0.25f, 0, 0, 1);
    do_sht();
    EXPECT_FLOAT_EQ(SHT[o].x, 302);
    EXPECT_FLOAT_EQ(SHT[o].y, 101);
    EXPECT_EQ(SHT[o].timer, 400);  // counted by the drawing pass
    fill(280, 280, 320, 320, ROCK);
    int b = shot(SHOT::beam_orb, 400, 300, 300, 0.5f, 0.25f, 0, 0, 1);
    do_sht();
    EXPECT_EQ(SHT[b].vx, 0);
    EXPECT_EQ(SHT[b].vy, 0);
    EXPECT_FLOAT_EQ(SHT[b].x, 300);
}

// ---- thrown shots -------------------------------------------------------------

TEST_F(ShotsTest, ThrownShotBouncesLowerEachTimeAndRestsOnTheSurface) {
    fill(0, 400, 1279, 799, SOFT);
    float x = 640, y = 370, vx = 0, vy = 0.03f;
    std::vector<float> peaks;
    float prev = y;
    int dir = 1;
    for (int n = 0; n < 200; n++) {
        grenade_physics(&x, &y, &vx, &vy, -1);
        int d = y > prev ? 1 : (y < prev ? -1 : 0);
        if (d == 1 && dir == -1) peaks.push_back(prev);
        if (d != 0) dir = d;
        prev = y;
        EXPECT_EQ(ls[(int)y * LS_W + (int)x], 0) << n;  // never sinks in
    }
    ASSERT_GE(peaks.size(), 3u);
    EXPECT_LT(peaks[0], 392);
    for (size_t k = 1; k < 3; k++) EXPECT_GT(peaks[k], peaks[k - 1]);
    // At rest it sits on the ground: the disc's lowest row touches row 400.
    float lo = 1e9f, hi = -1e9f;
    for (int n = 0; n < 300; n++) {
        grenade_physics(&x, &y, &vx, &vy, -1);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    EXPECT_GT(lo, 395);
    EXPECT_LT(hi, 396.5f);
    EXPECT_LT(std::fabs(vy), 0.01f);
    EXPECT_FLOAT_EQ(x, 640);
}

TEST_F(ShotsTest, ThrownShotRollingIntoAWallBouncesBack) {
    fill(0, 400, 1279, 799, SOFT);
    fill(700, 300, 1279, 799, SOFT);
    float x = 684, y = 396, vx = 0.1f, vy = 0;
    float far = x;
    for (int n = 0; n < 400; n++) {
        grenade_physics(&x, &y, &vx, &vy, -1);
        far = std::max(far, x);
    }
    EXPECT_GT(far, 695);
    EXPECT_LT(far, 697);   // only the rim of its disc presses into the wall at x 700
    EXPECT_LT(x, far - 5); // and it went back
}

TEST_F(ShotsTest, ThrownShotLandsOnRockButBouncesOnAPlatform) {
    // Weight maps that weigh nothing (every pixel 17): only the landing rules act.
    std::vector<uint8_t> flat(99, 17);
    make_sprite(162, 9, 11, flat, 0);
    make_sprite(163, 9, 11, flat, 100);
    // One rock pixel at row 400, three rows below: it lands on it.
    ls[400 * LS_W + 640] = ROCK;
    float x = 640, y = 396.9f, vx = 0, vy = 0.05f;
    grenade_physics(&x, &y, &vx, &vy, -1);
    EXPECT_EQ(vy, 0);
    EXPECT_FLOAT_EQ(y, 397);
    // A platform cell (rows 400..405 carry) sends it back up at 0.6 of its speed.
    ls[400 * LS_W + 640] = 0;
    jblk[(400 / 8) * GRID_W + 640 / 8] = 1;
    x = 640, y = 397, vx = 0.01f, vy = 0.05f;
    grenade_physics(&x, &y, &vx, &vy, -1);
    // First sub-step: gravity, friction on the platform, then the bounce;
    // the other eleven only add gravity.
    EXPECT_NEAR(vy, -0.6f * 0.995f * 0.05015f + 11 * 0.00015f, 1e-6);
    EXPECT_NEAR(vx, 0.01f * 0.995f * 0.994f, 1e-7);
}

// A shot falls through open air unchecked until it nears something; what
// only the landing probes feel (ground just at the weight maps' threshold,
// a platform) must stop it just the same.
TEST_F(ShotsTest, ThrownShotFallingFromOpenAirStopsOnWhatOnlyTheProbesFeel) {
    const struct {
        const char *floor;
        int ground;
        bool platform;
    } cases[] = {{"ground the weight maps miss", 100, false}, {"a platform", 0, true}};
    for (const auto &c : cases) {
        std::memset(jblk, 0, sizeof jblk);
        fill(600, 400, 680, 420, c.ground);
        if (c.platform) jblk[(400 / 8) * GRID_W + 640 / 8] = 1;
        float x = 640, y = 385, vx = 0, vy = 0;
        float low = y;
        for (int n = 0; n < 300; n++) {
            grenade_physics(&x, &y, &vx, &vy, -1);
            low = std::max(low, y);
        }
        EXPECT_LT(low, 398) << c.floor;
        EXPECT_GT(low, 396) << c.floor;
        fill(600, 400, 680, 420, 0);
    }
}

TEST_F(ShotsTest, DeeplyBuriedThrownShotStops) {
    fill(600, 380, 680, 420, ROCK);
    float x = 640, y = 400, vx = 0.2f, vy = -0.3f;
    grenade_physics(&x, &y, &vx, &vy, -1);
    EXPECT_FLOAT_EQ(x, 640);
    EXPECT_FLOAT_EQ(y, 400);
    EXPECT_EQ(vx, 0);
    // Gravity of the last sub-step, then friction on the ground.
    EXPECT_FLOAT_EQ(vy, 0.00015f * 0.995f);
}

TEST_F(ShotsTest, ThrownShotIgnoresItsOwnerButNotOtherBodies) {
    body(0, 640, 400, 6);
    float x = 640, y = 400, vx = 0, vy = 0;
    grenade_physics(&x, &y, &vx, &vy, 0);
    EXPECT_FLOAT_EQ(x, 640);
    EXPECT_GT(y, 400);  // falls through its thrower
    x = 640, y = 400, vx = 0, vy = 0;
    grenade_physics(&x, &y, &vx, &vy, 1);
    EXPECT_FLOAT_EQ(y, 400);   // buried in somebody else
    EXPECT_FLOAT_EQ(vy, 0.00015f);
}

// ---- bursting shots -------------------------------------------------------------

TEST_F(ShotsTest, ClusterGrenadeThrowsSixBombletsUpward) {
    int g = shot(SHOT::cluster_grenade, 15, 300, 300, 0, 0, 0, 1, 0);
    do_sht();
    int n = 0;
    for (int i = 0; i < NUM_SHT; i++) {
        const Shot &s = SHT[i];
        if (!s.active || s.type != SHOT::bomblet) continue;
        n++;
        EXPECT_GT(i, g);
        EXPECT_EQ(s.foe, -1);
        EXPECT_EQ(s.owner, 1);
        EXPECT_LT(s.vy, 0);  // angles 160..223 all point up
        float v = std::sqrt(s.vx * s.vx + s.vy * s.vy);
        EXPECT_GE(v, 0.98f);  // 1 .. 1.25, bent by one pass of gravity
        EXPECT_LE(v, 1.27f);
    }
    EXPECT_EQ(n, 6);
    EXPECT_EQ(rec.expl[0].s, 283);
}

TEST_F(ShotsTest, BombletStrikesOnAnyBodyItsThrowerToo) {
    body(1, 300, 306);
    int b = shot(SHOT::bomblet, 2000, 300, 300, 0, 0.5f, 1, 1, -1);
    do_sht();  // the body is on its probe ring
    EXPECT_EQ(SHT[b].timer, 19);
    EXPECT_EQ(rec.spark.size(), 1u);
    EXPECT_EQ(rec.spark[0].count, 20);
}

TEST_F(ShotsTest, MineArmsAfterAHundredPassesThenWaitsForABody) {
    body(1, 300, 300, 9);  // covers every probe around the mine
    PLR[1].x = 1000;       // out of the blast's reach: only the trigger matters
    int m = shot(SHOT::mine, 200000, 300, 300, 0, 0, 0, 0, 1);
    SHT[m].vy = 0;
    fill(0, 302, 1279, 799, ROCK);
    passes(101);
    EXPECT_EQ(SHT[m].timer, 200000 - 101);
    do_sht();  // armed: the body sets it off
    EXPECT_EQ(SHT[m].timer, 24);
    passes(4);
    EXPECT_TRUE(rec.expl.empty());
    do_sht();  // ignites 5 passes later, with its template
    ASSERT_EQ(rec.expl.size(), 1u);
    EXPECT_EQ(rec.expl[0].s, 164);
    EXPECT_TRUE(played(13));
}

TEST_F(ShotsTest, MineBouncesOnTheGround) {
    fill(0, 310, 1279, 799, ROCK);
    int m = shot(SHOT::mine, 200000, 300, 300, 0.4f, 0);
    float lowest = 0;
    for (int n = 0; n < 200; n++) {
        do_sht();
        lowest = std::max(lowest, SHT[m].y);
    }
    EXPECT_LT(lowest, 311);
    EXPECT_EQ(ls[(int)SHT[m].y * LS_W + (int)SHT[m].x], 0);
}

TEST_F(ShotsTest, RocketStrikesAtAWallButNotAtItsFirer) {
    body(0, 104, 100);
    fill(120, 0, 130, 200, ROCK);
    int r = shot(SHOT::rocket, 2000, 100, 100, 2, 0, 0, 0, 1);
    int passes_to_hit = 0;
    while (SHT[r].timer > 19 && passes_to_hit < 50) {
        do_sht();
        passes_to_hit++;
    }
    EXPECT_EQ(passes_to_hit, 10);  // x = 120 at the 10th pass
    EXPECT_FLOAT_EQ(SHT[r].x, 120);
    EXPECT_EQ(SHT[r].vx, 0);
    EXPECT_EQ(rec.spark.size(), 1u);
    EXPECT_GT(dots_of_type(DOT::impact_flash) + dots_of_type(DOT::impact_puff), 0);
}

TEST_F(ShotsTest, DiggerFallsInAirTunnelsSoftGroundAndStrikesRock) {
    int d = shot(SHOT::digger, 2000, 300, 100, 0, 0, 1, 0, 1);
    do_sht();
    EXPECT_EQ(SHT[d].aux, 0);
    EXPECT_FLOAT_EQ(SHT[d].vy, 0.016f * 0.99f);
    // In soft ground: aux 1 and a tunnel behind it.
    fill(280, 200, 320, 260, SOFT);
    SHT[d].x = 300;
    SHT[d].y = 210;
    SHT[d].vx = 0;
    SHT[d].vy = 1.5f;
    do_sht();
    EXPECT_EQ(SHT[d].aux, 1);
    EXPECT_EQ(ls[207 * LS_W + 300], 0);  // carved at y - 2 vy
    EXPECT_GT(SHT[d].timer, 20);
    // Hard rock sets it off, though it keeps its velocity.
    fill(280, 240, 320, 260, ROCK);
    SHT[d].y = 241;
    do_sht();
    EXPECT_EQ(SHT[d].timer, 19);
    EXPECT_NE(SHT[d].vy, 0);
    EXPECT_EQ(rec.spark.size(), 1u);
}

TEST_F(ShotsTest, DiggerStrikesOtherBodiesNotItsOwner) {
    body(0, 300, 100);
    int d = shot(SHOT::digger, 2000, 300, 100, 0, 0, 1, 0, 1);
    do_sht();
    EXPECT_GT(SHT[d].timer, 20);
    body(1, 500, 100);
    SHT[d].x = 500;
    SHT[d].y = 100;
    do_sht();
    EXPECT_EQ(SHT[d].timer, 19);
}

TEST_F(ShotsTest, FireworkDigsOutRisesAndBurstsIntoDarts) {
    fill(280, 280, 320, 320, SOFT);
    int f = shot(SHOT::firework, 101, 300, 300, 0, 0, 0, 0, 1);
    do_sht();
    EXPECT_EQ(ls[300 * LS_W + 300], SOFT);
    do_sht();  // timer 100: a 5 x 5 hole
    EXPECT_EQ(ls[300 * LS_W + 302], 0);
    EXPECT_EQ(ls[300 * LS_W + 303], SOFT);
    float vy = SHT[f].vy;
    do_sht();
    EXPECT_LT(SHT[f].vy, vy);  // climbs
    passes(84);                // timer 15
    int n = 0;  // darts that hit the ground at once are already freed
    for (auto &s : SHT) {
        if (s.type != SHOT::dart) continue;
        n++;
        EXPECT_EQ(s.foe, -1);
        EXPECT_EQ(s.owner, 0);
    }
    EXPECT_EQ(n, 75);
    EXPECT_TRUE(rec.damage.empty());
}

TEST_F(ShotsTest, FireworkDartsFanSidewaysAndDown) {
    shot(SHOT::firework, 15, 300, 300, 0, 0, 0, 0, 1);
    do_sht();  // the darts, in later slots, also fly once
    for (auto &s : SHT) {
        if (!s.active || s.type != SHOT::dart) continue;
        // Angles 0..127 before the dart's own first pass added 0.005.
        EXPECT_GE(s.vy, 0.005f - 1e-6f);
        float v = std::sqrt(s.vx * s.vx + (s.vy - 0.005f) * (s.vy - 0.005f));
        EXPECT_GE(v, 0.49f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST_F(ShotsTest, JetWreckStrikesGroundAndBurstsWithFlames) {
    fill(0, 310, 1279, 799, ROCK);
    int w = shot(SHOT::jet_wreck, 2000, 300, 300, 0, 1, 1, 0, 1);
    for (int n = 0; n < 30 && SHT[w].timer > 20; n++) do_sht();
    EXPECT_LE(SHT[w].timer, 19);
    EXPECT_GE(SHT[w].y, 310);
    ASSERT_EQ(rec.spark.size(), 2u);
    EXPECT_EQ(rec.spark[0].count, 20);
    EXPECT_EQ(rec.spark[1].type, 6);
    EXPECT_EQ(rec.spark[1].count, 40);
    EXPECT_EQ(rec.spark[1].base_speed, 600);
    EXPECT_EQ(rec.spark[1].base_life, 400);
}

TEST_F(ShotsTest, SwarmBombReleasesFiveAPassOverItsLastPasses) {
    fill(0, 400, 1279, 799, SOFT);
    int b = shot(SHOT::swarm_bomb, 52, 640, 396, 0.02f, 0, 0, 0, 1);
    passes(3);
    EXPECT_EQ(live_of_type(SHOT::swarm), 0);
    float x = SHT[b].x;
    do_sht();  // timer 49
    EXPECT_EQ(live_of_type(SHOT::swarm), 5);
    EXPECT_GT(SHT[b].x, x);  // still rolling
    passes(48);
    EXPECT_EQ(SHT[b].active, 0);
    EXPECT_EQ(live_of_type(SHOT::swarm), 245);
}

}  // namespace

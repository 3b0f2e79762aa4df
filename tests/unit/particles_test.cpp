// Dots: the particle spawners, the particle pass (landing, staining, bouncing,
// burning, spreading) and the drawing pass.
#include <cstring>
#include <vector>

#include "collision/collision.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "players/rope.h"
#include "weapons/vectors.h"

// Every wipe of DTS in these tests is followed by recount_tables(), so whatever it rebuilds from
// the store matches the emptied array before any dot is made.
class Particles : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        clear_coll_buf();
        std::memset(PLR, 0, sizeof PLR);
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        std::memset(jblk, 0, sizeof jblk);
        // Blood option at its lowest; the gib test shows 0 and 1 give the same count, so spawners
        // start from a known baseline.
        j[J::blood_mult] = 0;
    }
    // A type of -1 counts active dots of every type.
    static int count(int type = -1) {
        int n = 0;
        for (auto &d : DTS) n += d.active && (type < 0 || d.type == type);
        return n;
    }
    // Ground of value v from row y down.
    static void ground(int y, int v) { std::memset(ls + y * LS_W, v, (LS_H - y) * LS_W); }
    // Reads the landscape byte at (x, y) with no bounds check, so callers keep to the map.
    static int land(int x, int y) { return ls[y * LS_W + x]; }
    // 1 x 1 sprites whose only pixel is their own number, for the drawing tests.
    static void number_sprites(int first, int last) {
        // Sprite s is one pixel of colour s, so a pixel read back with at() names the sprite drawn
        // there.
        for (int s = first; s <= last; s++) make_sprite(s, 1, 1, {(uint8_t)s}, s);
    }
    static void stencils() {   // the blood and scorch stencils, 3 x 3
        make_sprite(186, 3, 3, std::vector<uint8_t>(9, 1), 0);
        make_sprite(187, 3, 3, std::vector<uint8_t>(9, 1), 9);
    }
};

// ---- spawners ---------------------------------------------------------------

TEST_F(Particles, BloodBurstThinsAndPicksTypesByKind) {
    struct Case { int kind, a, b; };
    // Kinds 0 and 7 both expect dirt and blood, so a kind other than 1 or 2 gets the same pair as
    // 0.
    for (Case c : {Case{1, DOT::blood, DOT::blood_drop}, Case{2, DOT::oil_drop, DOT::scrap},
                   Case{0, DOT::dirt, DOT::blood}, Case{7, DOT::dirt, DOT::blood}}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        // With the third argument 0 nothing is made.
        do_blood(100, 100, 0, 2, 0, 1000, 3, c.kind);
        EXPECT_EQ(count(), 0);
        do_blood(100, 100, 2000, 2, 0, 1000, 3, c.kind);
        int n = count();
        // With 2000 tries kept one in four, about 500 dots are expected; 400 to 600 leaves room
        // for the random draw.
        EXPECT_GT(n, 400) << c.kind;   // one try in four
        EXPECT_LT(n, 600) << c.kind;
        EXPECT_GT(count(c.a), 0);
        EXPECT_EQ(count(c.a) + count(c.b), n);
        for (int i = 0; i < n; i++) {
            const Dot &d = DTS[i];
            ASSERT_GE(d.timer, 150);
            ASSERT_LE(d.timer, 199);
            EXPECT_EQ(d.owner, 3);
            // The velocity arguments (2, 0) halve to (1, 0); taking 1.0 off vx leaves the random
            // kick, whose length must lie in 1.0 to 1.3, with 0.999 allowing for float rounding.
            float s = dist(0, 0, d.vx - 1.0f, d.vy);   // half the given velocity, plus 1.0 .. 1.3
            ASSERT_GE(s, 0.999f);
            ASSERT_LE(s, 1.3f);
        }
    }
}

TEST_F(Particles, SparksAreNotThinned) {
    // All 40 requested sparks appear; the timer argument 400 yields timers 400 to 449 and owner -1
    // is kept.
    do_spark(DOT::fire, 50, 60, 40, 0, 0, 600, 400, -1);
    EXPECT_EQ(count(DOT::fire), 40);
    for (int i = 0; i < 40; i++) {
        EXPECT_GE(DTS[i].timer, 400);
        EXPECT_LE(DTS[i].timer, 449);
        EXPECT_EQ(DTS[i].owner, -1);
    }
}

TEST_F(Particles, GibCountFollowsTheBloodOption) {
    // Multipliers 0 and 1 give 3 gibs, 2 and 3 give 6, 5 gives 9; each flies at 1.2 to 1.6.
    for (auto [mult, gibs] : {std::pair{0, 3}, {1, 3}, {2, 6}, {3, 6}, {5, 9}}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        j[J::blood_mult] = mult;
        do_kill(200, 200, 1);
        EXPECT_EQ(count(DOT::gib), gibs) << mult;
        EXPECT_EQ(count(), gibs);
        for (int i = 0; i < gibs; i++) {
            float s = dist(0, 0, DTS[i].vx, DTS[i].vy);
            EXPECT_GE(s, 1.199f);
            EXPECT_LT(s, 1.6f);
        }
    }
}

TEST_F(Particles, FullStoreMakesNothing) {
    // Fills every slot, with timer equal to its index, so an overwritten slot would show in the
    // last timer.
    for (int i = 0; i < NUM_DTS; i++) new_dts(DOT::hill_node, i, 0, 0, 0, 0, -1);
    do_blood(10, 10, 100, 0, 0, 0, -1, 1);
    do_spark(DOT::spark, 10, 10, 10, 0, 0, 0, 50, -1);
    do_kill(10, 10, 0);
    EXPECT_EQ(count(DOT::hill_node), NUM_DTS);
    EXPECT_EQ(DTS[NUM_DTS - 1].timer, NUM_DTS - 1);
}

// ---- the particle pass ----------------------------------------------------------

TEST_F(Particles, DirtPilesUpWhereItLands) {
    // The 5 x 5 picture of value 220 is what a landing dirt dot stamps: rows 199 to 203 around
    // landing row 201 take 220 and row 198 stays clear.
    write_bmp("d0.bmp", 5, 5, std::vector<uint8_t>(25, 220));
    ground(200, 210);
    new_dts(DOT::dirt, 500, 100, 195, 0, 2, 0);
    for (int n = 0; n < 3; n++) do_dts();   // lands at y 201.24
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(land(100, 199), 220);           // new ground above the old
    EXPECT_EQ(land(100, 203), 220);
    EXPECT_EQ(land(100, 198), 0);

    // In its last frame it still lands.
    new_dts(DOT::dirt, 0, 300, 199.5f, 0, 1, 0);
    do_dts();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(land(300, 198), 220);
}

TEST_F(Particles, DirtVanishesInsideAnotherBody) {
    make_sprite(1, 10, 10, std::vector<uint8_t>(100, 1));
    // The stamped body is passed over by the dot with owner 1 and stops the one with owner 0.
    draw_to_coll_buf(1, 95, 150, 1, 1);
    int other = new_dts(DOT::dirt, 500, 100, 151, 0, 0, 0);
    int own = new_dts(DOT::dirt, 500, 102, 151, 0, 0, 1);
    do_dts();
    EXPECT_EQ(DTS[other].active, 0);
    EXPECT_EQ(DTS[own].active, 1);   // its own body does not stop it
    // A dot that vanishes in a body leaves no pile anywhere in its column.
    for (int y = 140; y < 170; y++) EXPECT_EQ(land(100, y), 0);
}

TEST_F(Particles, BloodStainsTheGround) {
    stencils();
    ground(200, 210);
    // Row 300 holds value 150, so the two stains can be told apart by the range each lands in.
    std::memset(ls + 300 * LS_W, 150, LS_W);   // a hard ledge lower down
    int in_soft = new_dts(DOT::blood, 100, 100, 205, 0, 0, -1);
    int in_hard = new_dts(DOT::blood, 100, 400, 300, 0, 0, -1);
    do_dts();   // already inside ground when made: stains at once
    EXPECT_EQ(DTS[in_soft].active, 0);
    EXPECT_EQ(DTS[in_hard].active, 0);
    for (int dx = -1; dx <= 1; dx++) {
        EXPECT_GE(land(100 + dx, 205), 248);
        EXPECT_LE(land(100 + dx, 205), 251);
        EXPECT_GE(land(400 + dx, 300), 122);
        EXPECT_LE(land(400 + dx, 300), 125);
    }
    // The 3 x 3 stencil reaches only one pixel either side, so x 102 keeps its ground value.
    EXPECT_EQ(land(102, 205), 210);

    // Falls from row 190 at speed 1 and must reach ground row 200 within 20 passes.
    int falling = new_dts(DOT::blood, 100, 600, 190, 0, 1, -1);
    for (int n = 0; n < 20 && DTS[falling].active; n++) do_dts();
    EXPECT_EQ(DTS[falling].active, 0);
    EXPECT_GE(land(600, 200), 248);
}

TEST_F(Particles, GibsBounceAndBleed) {
    ground(200, 150);
    int g = new_dts(DOT::gib, 1000, 100, 190, 0, 1, 0);
    float before = 0;
    bool bounced = false;
    for (int n = 0; n < 20 && !bounced; n++) {
        before = DTS[g].vy;
        do_dts();
        bounced = DTS[g].vy < 0;
    }
    ASSERT_TRUE(bounced);
    // Gravity 0.04 is added before the reversal, which keeps 70 percent: arriving at 1.4, it
    // leaves at -1.008.
    EXPECT_FLOAT_EQ(DTS[g].vy, (before + 0.04f) * -0.7f);
    EXPECT_LT(DTS[g].y, 200.0f);

    for (int timer : {11, 12}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        // A hundred gibs so the bleeding shows clearly despite random spawning.
        for (int k = 0; k < 100; k++) new_dts(DOT::gib, timer, 300, 100, 0, 0, 0);
        do_dts();   // bleeds when its timer has aged to a multiple of 10
        int blood = count() - count(DOT::gib);
        if (timer == 11)
            EXPECT_GT(blood, 50);
        else
            EXPECT_EQ(blood, 0);
    }
}

TEST_F(Particles, FireSpreadsOnlyAtItsSpreadTimes) {
    ground(400, 150);
    struct Case { int timer; float y; int fires; };
    // Spreading happens when the timer ages to 400 or 200; 1, 51 and 450 age to 0, 50 and 449 and
    // do not spread.
    const Case cases[] = {
        {401, 300, 2}, {201, 300, 2}, {1, 300, 1}, {51, 300, 1}, {450, 300, 1},
        {401, 500, 1},   // deep in the ground there is nowhere to spread
    };
    for (const Case &c : cases) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        new_dts(DOT::fire, c.timer, 300, c.y, 0, 0, 1);
        do_dts();
        EXPECT_EQ(count(DOT::fire), c.fires) << c.timer;
        if (c.fires == 2) {
            // The copy gets the timer already aged to 400 and is aged again later in the same
            // pass, ending at 399.
            EXPECT_EQ(DTS[1].timer, c.timer - 2);   // same timer, aged in the same pass
            EXPECT_EQ(DTS[1].owner, 1);
            EXPECT_GE(DTS[1].x, 295.0f);
            EXPECT_LE(DTS[1].x, 305.0f);
        }
    }
}

TEST_F(Particles, FireBurnsABodyEveryTwentyFramesAndScorchesOnce) {
    stencils();
    ground(301, 150);
    // The 10 x 10 body stamped at (295, 290) covers the fire at (300, 300.5), and row 301 below it
    // is ground.
    make_sprite(1, 10, 10, std::vector<uint8_t>(100, 1), 18);
    draw_to_coll_buf(1, 295, 290, 1, 1);
    PLR[1].active = 1;
    PLR[1].mass = 1;
    PLR[1].health = 100;
    new_dts(DOT::fire, 59, 300, 300.5f, 0, 0, 0);
    for (int n = 0; n < 60; n++) do_dts();
    EXPECT_EQ(count(DOT::fire), 0);
    // Damage is booked to player 0, the fire's owner.
    EXPECT_EQ(PLR[1].health, 100 - 3 * 8);   // at timers 40, 20 and 0
    EXPECT_EQ(PLR[1].dmg_by_player[0], 24);
    EXPECT_EQ(PLR[1].dmg_by_cause[0], 24);
    // The ground under the fire is scorched once: 150 becomes 103 to 106, not darkened on every
    // burn.
    EXPECT_GE(land(300, 301), 103);           // scorched
    EXPECT_LE(land(300, 301), 106);
}

TEST_F(Particles, FireStopsOnTheGround) {
    ground(300, 150);
    // Thrown at (1, 2) from just above the ground, it must stop with both speeds zeroed and not
    // sink past row 301.
    int d = new_dts(DOT::fire, 400, 100, 299, 1, 2, -1);
    for (int n = 0; n < 5; n++) do_dts();
    EXPECT_EQ(DTS[d].vx, 0.0f);
    EXPECT_EQ(DTS[d].vy, 0.0f);
    EXPECT_LT(DTS[d].y, 302.0f);
}

TEST_F(Particles, LifetimesOfTheEffects) {
    struct Case { int type, timer, frames; };
    // Frames are the passes until the dot goes; impact_flash at timer 39 lasts 10 but at 19 lasts
    // 20, so its life is not simply the timer.
    const Case cases[] = {
        {DOT::impact_flash, 39, 10}, {DOT::impact_flash, 19, 20}, {DOT::enemy_arrival, 0, 30},
        {DOT::spark, 5, 6},          {DOT::impact_burst, 39, 40},  {DOT::smoke, 40, 41},
    };
    for (const Case &c : cases) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        new_dts(c.type, c.timer, 600, 300, 0, 0, -1);
        // The dot must survive frames - 1 passes and go on the next.
        for (int n = 0; n < c.frames - 1; n++) do_dts();
        EXPECT_EQ(DTS[0].active, 1) << c.type << " " << c.timer;
        do_dts();
        EXPECT_EQ(DTS[0].active, 0) << c.type << " " << c.timer;
    }
}

TEST_F(Particles, DropsSinkIntoTheGround) {
    ground(300, 150);
    for (int type : {DOT::blood_drop, DOT::mist, DOT::oil_drop, DOT::scrap}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        int in = new_dts(type, 100, 100, 305, 0, 0, -1);
        int out = new_dts(type, 100, 200, 100, 0, 0, -1);
        do_dts();
        EXPECT_EQ(DTS[in].active, 0) << type;
        EXPECT_EQ(DTS[out].active, 1) << type;
    }
}

// ---- drawing ------------------------------------------------------------------

TEST_F(Particles, BloodDrawnAsStreakOrDrop) {
    number_sprites(176, 185);
    // 0.5 squared plus 0.5 squared is exactly 0.5, the streak threshold; 0.5 and 0.49 give 0.4901
    // and fall to the drop sprite 185.
    new_dts(DOT::blood, 100, 50, 50, 0.5f, 0.5f, -1);     // squared speed exactly 0.5
    new_dts(DOT::blood, 100, 80, 50, 0.5f, 0.49f, -1);    // just below
    draw_dts();
    // The one-pixel sprite lands two pixels up and left of the dot, and the streak sprite is
    // picked by the shot angle.
    EXPECT_EQ(at(48, 48), 176 + get_shot_ang(0.5f, 0.5f));
    EXPECT_EQ(at(78, 48), 185);
    EXPECT_EQ(at(320 + 48, 48), 176 + get_shot_ang(0.5f, 0.5f));   // and in view 2
}

TEST_F(Particles, FixturePicturesFollowTheirTimers) {
    number_sprites(68, 76);
    new_dts(DOT::jump_pad, 0, 50, 50, 0, 0, -1);
    new_dts(DOT::jump_pad, 20, 80, 50, 0, 0, -1);
    // For the pendulum the velocity slots hold 10 and 20; the blade shows at (126, 66) and the
    // pivot at (116, 46).
    new_dts(DOT::pendulum, 0, 120, 50, 10, 20, -1);
    draw_dts();
    EXPECT_EQ(at(46, 39), 72);   // at rest
    EXPECT_EQ(at(76, 39), 68);   // just launched
    EXPECT_EQ(at(126, 66), 74);  // blade at the chain's end
    EXPECT_EQ(at(116, 46), 75);  // pivot
    EXPECT_EQ(at(125, 60), 5);   // the chain, under the sprites
}

TEST_F(Particles, DrawingPassJobs) {
    int fire = new_dts(DOT::fire, 100, 50, 50, 0, 0, -1);
    new_dts(DOT::exit_marker, 0, 640.7f, 300.2f, 0, 0, -1);
    int arrival = new_dts(DOT::enemy_arrival, 0, 400, 400, 0, 0, 7);
    draw_dts();
    // Two views are drawn, yet the fire's drift of 0.03 is added only once.
    EXPECT_FLOAT_EQ(DTS[fire].vy, 0.03f);   // once a frame, not once a view
    // The marker's position is truncated into the exit coordinates.
    EXPECT_EQ(j[J::exit_x], 640);
    EXPECT_EQ(j[J::exit_y], 300);
    // An arriving enemy spawns one mist dot carrying its owner, with a timer of 5 to 24.
    EXPECT_EQ(count(DOT::mist), 1);
    for (auto &d : DTS)
        if (d.active && d.type == DOT::mist) {
            EXPECT_EQ(d.owner, DTS[arrival].owner);
            EXPECT_GE(d.timer, 5);
            EXPECT_LE(d.timer, 24);
        }
}

TEST_F(Particles, CarrierRopesStartAPixelFurtherRightInView2) {
    // The line dot keeps both ends, (60, 103) and (140, 103), in x, y, vx and vy; the carrier's
    // timer names that line.
    int line = new_dts(DOT::carrier_line, 0, 60, 103, 140, 103, -1);
    new_dts(DOT::carrier, line, 100, 100, 0, 0, -1);
    draw_dts();
    EXPECT_EQ(at(98, 103), 5);         // first rope, from (x - 2, y + 3)
    EXPECT_EQ(at(60, 103), 5);
    EXPECT_EQ(at(99, 103), 0);
    EXPECT_EQ(at(100, 103), 5);        // second rope, view 1
    // In view 2 the rope toward the right end starts at x + 1, so 320 + 100 stays empty.
    EXPECT_EQ(at(320 + 100, 103), 0);  // view 2 starts at x + 1
    EXPECT_EQ(at(320 + 101, 103), 5);
    EXPECT_EQ(at(140, 103), 5);
}

TEST_F(Particles, WhirlwindBelowTheTopIsSkipped) {
    j[J::cam1_y] = j[J::cam2_y] = 100;
    // With both cameras at row 100, a base at y 100 sits on the view's top edge and nothing may be
    // drawn.
    new_dts(DOT::whirlwind, 500, 160, 100, 0, 0, -1);   // base on the top edge: sy = 0
    draw_dts();
    for (int v : vs) ASSERT_EQ(v, 0);
    // One row lower the whirlwind must leave pixels in the view buffer.
    DTS[0].y = 101;
    draw_dts();
    int drawn = 0;
    for (int v : vs) drawn += v != 0;
    EXPECT_GT(drawn, 0);
}

// The level's machinery: jump pads, fire traps, pendulums, vents, spike traps,
// hooks, enemy spawners, carriers, tokens and whirlwinds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "collision/collision.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "particles/fixtures.h"
#include "platform/headless.h"
#include "players/rope.h"
#include "weapons/explode.h"

namespace {
constexpr int BLOCK = 1;                      // sprite used as a body's mask
constexpr int HARD = 150;                     // indestructible ground
// Sprite numbers at which lift_template installs a template pair before a vent or whirlwind is
// stepped; each pair takes the slots s and s + 1.
constexpr int FORCE_VENT = 166, FORCE_WHIRLWIND = 323;
}  // namespace

// Each test starts from MatchTest's cleared match, with the force field zeroed, num_en raised to
// NUM_EN and sprite BLOCK made solid, so place() can drop bodies straight into the collision
// buffer.
class Fixtures : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // expx and expy are zeroed here because several tests read the field after a single step
        // and expect it to hold only what that step stamped.
        std::memset(expx, 0, sizeof expx);
        std::memset(expy, 0, sizeof expy);
        // The spawner test looks for its new enemy among bodies 2 to NUM_EN - 1, so the enemy
        // count is raised to that bound.
        num_en = NUM_EN;
        // A solid 5 x 5 mask means a body placed at (x, y) fills x-2..x+2 and y-2..y+2. For
        // example, at y = 97 its lowest row is 99, just above ground laid at row 100.
        make_sprite(BLOCK, 5, 5, std::vector<uint8_t>(25, 1));
    }
    // Puts body b, centred on (x, y), into the collision buffer.
    static Body &place(int b, float x, float y) {
        Body &p = PLR[b];
        p.x = x;
        p.y = y;
        p.active = 1;
        p.mass = 1;
        // Health is only filled in when it is zero, so a value a test set earlier survives placing
        // the same body again.
        if (p.health == 0) p.health = p.max_health = 1000;
        // The mask is drawn from the top-left corner (x - 2, y - 2), tagged with b. Placing a body
        // at (50, 97) covers columns 48..52 and rows 95..99.
        draw_to_coll_buf(BLOCK, (int)x - 2, (int)y - 2, 1, b);
        return p;
    }
    static void unplace(int b) {
        // This clears the same rectangle place() drew, so it has to run before the body's x or y
        // changes.
        draw_to_coll_buf_clear(BLOCK, (int)PLR[b].x - 2, (int)PLR[b].y - 2, 1, b);
    }
    // Every row from y to the bottom of ls becomes HARD. ground(100) makes row 100 the first solid
    // row.
    static void ground(int y) { std::memset(ls + y * LS_W, HARD, (LS_H - y) * LS_W); }
    static int count(int type) {
        int n = 0;
        for (auto &d : DTS) n += d.active && d.type == type;
        return n;
    }
    static int sounds(int sample) {
        int n = 0;
        // The headless sound log keeps growing until it is cleared, so this count includes every
        // step run so far.
        for (auto &s : headless::sounds()) n += s.sample == sample;
        return n;
    }
    // A template pair pushing straight up everywhere it covers.
    static void lift_template(int s) {
        // Each 5 x 5 sprite takes 25 bytes, so the second one starts at store offset 125, straight
        // after the first at 100.
        make_sprite(s, 5, 5, std::vector<uint8_t>(25, 17), 100);
        make_sprite(s + 1, 5, 5, std::vector<uint8_t>(25, 27), 125);
    }
    // expy has one cell per 2 x 2 pixels and 640 cells to a row. For example, (200, 200) reads
    // index 100 * 640 + 100.
    static int field_y(int X, int Y) { return expy[(Y / 2) * 640 + X / 2]; }
};

// ---- jump pad -----------------------------------------------------------------

TEST_F(Fixtures, JumpPadLaunchesThenRechargesForTwentyFrames) {
    ground(100);
    int d = new_dts(DOT::jump_pad, 0, 50, 100, 0, 0, -1);
    // The body's rows 95..99 sit directly over the pad at (50, 100).
    Body &b = place(0, 50, 97);
    // A single step launches at -5, moves the body up by one pixel (97 to 96), arms a 20-step
    // recharge and plays sample 22 once.
    do_jump_pad(d);
    EXPECT_FLOAT_EQ(b.vy, -5.0f);
    EXPECT_FLOAT_EQ(b.y, 96.0f);
    EXPECT_EQ(DTS[d].timer, 20);
    EXPECT_EQ(sounds(22), 1);
    EXPECT_FLOAT_EQ(DTS[d].y, 100.0f);   // resting on the ground

    // The body stays over the pad: the next launch comes 20 frames later.
    b.vy = 0;
    // During the recharge, calls 1..19 leave vy at zero, and only the 20th launches again.
    for (int k = 1; k <= 20; k++) {
        do_jump_pad(d);
        ASSERT_EQ(b.vy != 0, k == 20) << k;
    }
}

TEST_F(Fixtures, JumpPadKickShrinksWithMassAndSkipsTheDead) {
    ground(100);
    int d = new_dts(DOT::jump_pad, 0, 50, 100, 0, 0, -1);
    // Body 3 is not a player, and it is still launched.
    Body &b = place(3, 50, 97);
    b.mass = 2;
    // While the body is inactive there is no launch and the timer stays 0, so the pad keeps its
    // charge.
    b.active = 0;
    do_jump_pad(d);
    EXPECT_EQ(b.vy, 0.0f);
    EXPECT_EQ(DTS[d].timer, 0);
    b.active = 1;
    do_jump_pad(d);
    // With mass 2 the kick is halved: -5 / 2 = -2.5.
    EXPECT_FLOAT_EQ(b.vy, -2.5f);
}

TEST_F(Fixtures, JumpPadInTheAirFallsUntilItRests) {
    ground(100);
    // The pad starts 10 pixels above the ground. Its first step only adds 0.03 to vy, and within
    // 200 steps it settles on row 100 with vy back at zero.
    int d = new_dts(DOT::jump_pad, 0, 50, 90, 0, 0, -1);
    do_jump_pad(d);
    EXPECT_FLOAT_EQ(DTS[d].vy, 0.03f);
    for (int k = 0; k < 200; k++) do_jump_pad(d);
    EXPECT_EQ(DTS[d].vy, 0.0f);
    EXPECT_GE(DTS[d].y, 100.0f);
    EXPECT_LT(DTS[d].y, 101.0f);
}

// ---- fire trap ----------------------------------------------------------------

TEST_F(Fixtures, FireTrapFiresOnlyAtALivePlayerCloseBelow) {
    struct Case { float dx, dy; int dead; bool fires; };
    // Offsets are from the trap at (200, 200). Firing happens straight below up to dy = 79 and at
    // (30, 40), which is 50 away. It does not happen at dy = 80, level with the trap, above it, or
    // while dead_time is set.
    for (Case c : {Case{0, 79, 0, true}, Case{30, 40, 0, true}, Case{0, 80, 0, false},
                   Case{-79.5f, 0, 0, false}, Case{0, -10, 0, false}, Case{0, 10, 5, false}}) {
        std::memset(DTS, 0, sizeof DTS);
        // The dot table is wiped and recount_tables is called before new_dts, so every case starts
        // with an empty table.
        recount_tables();
        PLR[0].x = 200 + c.dx;
        PLR[0].y = 200 + c.dy;
        j[J::dead_time] = c.dead;
        // Player 1 is sent far away so that only player 0 can set the trap off.
        PLR[1].x = PLR[1].y = 1000;
        // The trap is made with timer 1, so this one step is the firing step. A trap made with 0
        // waits 201 steps, as the next test shows.
        int d = new_dts(DOT::fire_trap, 1, 200, 200, 0, 0, -1);
        do_fire_trap(d);
        // One firing produces 30 fire dots. The timer goes back to 200 whether the trap fires or
        // not.
        EXPECT_EQ(count(DOT::fire), c.fires ? 30 : 0) << c.dx << "," << c.dy;
        EXPECT_EQ(DTS[d].timer, 200);
    }
}

TEST_F(Fixtures, NewFireTrapWaitsAFullPeriod) {
    PLR[0].x = 200;
    PLR[0].y = 220;
    int d = new_dts(DOT::fire_trap, 0, 200, 200, 0, 0, -1);
    int first = -1;
    for (int k = 1; k <= 400 && first < 0; k++) {
        do_fire_trap(d);
        if (count(DOT::fire)) first = k;
    }
    // The first fire dots turn up on step 201, one step after the 200-step wait that follows a
    // start at 0.
    EXPECT_EQ(first, 201);
    for (int i = 0; i < NUM_DTS; i++)
        if (DTS[i].type == DOT::fire) {
            // Every fire dot leaves at a speed between 2 and 2.3.
            float s = std::hypot(DTS[i].vx, DTS[i].vy);
            ASSERT_GE(s, 1.999f);
            ASSERT_LE(s, 2.3f);
        }
}

// ---- pendulum -----------------------------------------------------------------

TEST_F(Fixtures, PendulumSwingsThroughTheLowerHalfTurn) {
    // The pendulum is made at phase 63, so its first step moves it to 64.
    int d = new_dts(DOT::pendulum, 63, 300, 300, 0, 0, -1);
    // Phase 64, the far end of the swing: jsin[64] is just below 1, so the
    // angle truncates to 113.
    do_pendulum(d);
    EXPECT_EQ(DTS[d].timer, 64);
    // vx and vy are the arm's offset from the pivot, 35 long at the table angle.
    EXPECT_FLOAT_EQ(DTS[d].vx, jcos[113] * 35);
    EXPECT_FLOAT_EQ(DTS[d].vy, jsin[113] * 35);
    // Phase 255 wraps to 0, where the angle is 64 and the arm hangs straight down: 300 + 35 = 335.
    DTS[d].timer = 255;
    do_pendulum(d);
    EXPECT_EQ(DTS[d].timer, 0);
    EXPECT_FLOAT_EQ(DTS[d].vx, jcos[64] * 35);   // straight down
    EXPECT_NEAR(DTS[d].y + DTS[d].vy, 335.0f, 0.01f);
    DTS[d].timer = -7;   // a phase from nowhere still lands on the table
    do_pendulum(d);
    EXPECT_GE(DTS[d].timer, 0);
    EXPECT_LT(DTS[d].timer, 256);
}

TEST_F(Fixtures, PendulumCoolsDownAfterAHit) {
    // A body big enough to stay under the blade all swing long.
    make_sprite(2, 100, 60, std::vector<uint8_t>(6000, 1), 200);
    draw_to_coll_buf(2, 250, 300, 1, 4);
    Body &b = PLR[4];
    b.active = 1;
    b.mass = 1;
    b.health = b.max_health = 1000;
    int d = new_dts(DOT::pendulum, 0, 300, 300, 0, 0, -1);
    std::vector<int> hits;
    for (int k = 0; k < 120; k++) {
        int h = b.health;
        do_pendulum(d);
        if (b.health != h) hits.push_back(k);
    }
    // The hits land on steps 0, 49 and 98, which is 49 steps apart. In 120 steps that makes three
    // hits at 40 each, leaving 880 health, all of it booked under cause 1.
    ASSERT_GE(hits.size(), 3u);
    EXPECT_EQ(hits[0], 0);
    EXPECT_EQ(hits[1] - hits[0], 49);
    EXPECT_EQ(hits[2] - hits[1], 49);
    EXPECT_EQ(b.health, 1000 - 40 * (int)hits.size());
    EXPECT_EQ(b.dmg_by_cause[1], 40 * (int)hits.size());
}

// ---- vent ---------------------------------------------------------------------

TEST_F(Fixtures, VentPuffsMistAndLiftsWhatIsAboveIt) {
    lift_template(FORCE_VENT);
    // The vent at (200, 300) sits 100 pixels below the body placed at (200, 200).
    int d = new_dts(DOT::vent, 0, 200, 300, 0, 0, -1);
    Body &b = place(0, 200, 200);
    do_vent(d);
    // do_vent stamps the field, and do_exp_force turns it into the body's velocity and then clears
    // it.
    do_exp_force();
    EXPECT_LT(b.vy, 0.0f);
    EXPECT_EQ(field_y(200, 200), 0);   // the field is spent once a frame

    for (int k = 1; k < 800; k++) do_vent(d);
    // Over 800 steps the mist count stays between 25 and 75. Each puff lives 181..200 steps,
    // starts within 6 pixels of the vent's x and rises at 2.1 with a sideways drift of at most
    // 0.1.
    int n = count(DOT::mist);
    EXPECT_GT(n, 25);   // a puff on about every other 8th frame
    EXPECT_LT(n, 75);
    for (const Dot &m : DTS) {
        if (!m.active || m.type != DOT::mist) continue;
        ASSERT_GE(m.timer, 181);
        ASSERT_LE(m.timer, 200);
        ASSERT_GT(m.x, 194.0f);
        ASSERT_LE(m.x, 206.0f);
        ASSERT_FLOAT_EQ(m.vy, -2.1f);
        ASSERT_GT(m.vx, -0.1f);
        ASSERT_LE(m.vx, 0.1f);
    }
}

// ---- spike trap ---------------------------------------------------------------

TEST_F(Fixtures, SpikesBiteOnlyEarlyInTheirCycle) {
    ground(202);
    // The body fills rows 195..199, just above the trap at (100, 200) and the ground at row 202.
    Body &b = place(2, 100, 197);
    // These are the trap's timer values before the step. 0 and 18 bite while 19 to 199 do not, and
    // 200 bites like 0.
    for (auto [before, bites] : {std::pair{200, true}, {0, true}, {18, true}, {19, false},
                                 {100, false}, {199, false}}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        b.health = 1000;
        int d = new_dts(DOT::spike_trap, before, 100, 200, 0, 0, -1);
        do_spike_trap(d);
        EXPECT_EQ(b.health == 960, bites) << before;
        // After a bite the active field holds 50; otherwise it stays 1.
        EXPECT_EQ(DTS[d].active, bites ? 50 : 1);
        EXPECT_EQ(DTS[d].y, 200.0f);   // resting on the ground
    }
}

TEST_F(Fixtures, SpikesHurtOncePerCycle) {
    ground(202);
    Body &b = place(2, 100, 195);   // feet reach down to row 197: felt from y - 4
    int d = new_dts(DOT::spike_trap, 200, 100, 200, 0, 0, -1);
    std::vector<int> hits;
    for (int k = 0; k < 500; k++) {
        int h = b.health;
        do_spike_trap(d);
        if (b.health != h) hits.push_back(k);
    }
    // Bites come 201 steps apart.
    EXPECT_EQ(hits, (std::vector<int>{0, 201, 402}));
    // Three bites leave vy at -3. Nothing else in the loop moves the body, so each bite adds -1.
    EXPECT_FLOAT_EQ(b.vy, -3.0f);   // each bite pushes it up a little
}

// ---- hook ---------------------------------------------------------------------

TEST_F(Fixtures, HookCirclesOnItsEllipse) {
    int d = new_dts(DOT::hook, 0, 400, 300, 0, 0, -1);
    do_hook(d);
    // At timer 0 the hook sits 30 straight below its centre (400, 300), and the step moves the
    // timer on to 1.
    EXPECT_EQ(DTS[d].timer, 1);
    EXPECT_FLOAT_EQ(DTS[d].vx, 0.0f);
    EXPECT_FLOAT_EQ(DTS[d].vy, 30.0f);
    // Timer 192 is a quarter of 768, and there the offset is (80, 0). The path is therefore 80
    // wide on each side and 30 deep.
    DTS[d].timer = 191;   // a quarter turn on
    do_hook(d);
    EXPECT_NEAR(DTS[d].vx, 80.0f, 0.05f);
    EXPECT_NEAR(DTS[d].vy, 0.0f, 0.05f);
    DTS[d].timer = 767;   // a full turn is 768 frames
    do_hook(d);
    EXPECT_FLOAT_EQ(DTS[d].vx, 0.0f);
    EXPECT_FLOAT_EQ(DTS[d].vy, 30.0f);
}

TEST_F(Fixtures, HookCatchesAFreePlayerOnly) {
    // Players 0 and 1 are caught when they are free. A body already on a rope, one with jet_time
    // running (-1 means off), an inactive one, and body 5, which is not a player, are all left
    // alone.
    struct Case { int body; int rope; int jet; int active; bool caught; };
    for (Case c : {Case{0, 0, -1, 1, true}, Case{1, 0, -1, 1, true}, Case{0, 1, -1, 1, false},
                   Case{0, 0, 40, 1, false}, Case{0, 0, -1, 0, false}, Case{5, 0, -1, 1, false}}) {
        clear_coll_buf();
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        new_dts(DOT::dirt, 10, 0, 0, 0, 0, -1);   // the hook is not in slot 0
        int d = new_dts(DOT::hook, 0, 400, 300, 0, 0, -1);
        Body &b = place(c.body, 400, 330);   // where the hook is after one step
        b.rope = c.rope;
        b.active = (uint8_t)c.active;
        // Body 5 has no player slot, so it reads and writes player 0's entries.
        int p = c.body <= 1 ? c.body : 0;
        j[J::jet_time + p] = c.jet;
        // 77 is just a value that cannot equal the hook's slot, so a catch shows up as a change to
        // d.
        j[J::rope_dot + p] = 77;
        do_hook(d);
        EXPECT_EQ(j[J::rope_dot + p] == d, c.caught) << c.body << c.rope << c.jet << c.active;
        if (c.caught) {
            EXPECT_EQ(b.rope, 1);
            EXPECT_FLOAT_EQ(b.rope_x, 400.0f);
            EXPECT_FLOAT_EQ(b.rope_y, 330.0f);
        } else {
            EXPECT_EQ(b.rope, c.rope);
        }
        // PLR keeps its state from case to case. These lines undo the case's rope, jet and active
        // settings, while clear_coll_buf at the top of the loop removes the old mask.
        b.rope = 0;
        j[J::jet_time + p] = -1;
        b.active = 1;
    }
}

// ---- enemy spawner --------------------------------------------------------------

TEST_F(Fixtures, SpawnerCountsDownAndRestsAtZero) {
    // The spawner starts with timer 3. Its fifth argument, 1, turns up as the new enemy's kind.
    int d = new_dts(DOT::enemy_spawner, 3, 100, 100, 1, 0, -1);
    std::vector<int> t;
    for (int k = 0; k < 5; k++) {
        do_enemy_spawner(d);
        t.push_back(DTS[d].timer);
    }
    // The timer counts 3 down to 0 and stays at 0 from then on.
    EXPECT_EQ(t, (std::vector<int>{2, 1, 0, 0, 0}));
    // The step that read 1 made the enemy of the spawner's kind, linked back.
    int made = 0;
    // The search starts at 2 because bodies 0 and 1 are the players.
    for (int i = 2; i < NUM_EN; i++)
        if (PLR[i].active) {
            made++;
            EXPECT_EQ(PLR[i].kind, 1);
            EXPECT_EQ(PLR[i].spawner, d);
        }
    EXPECT_EQ(made, 1);
}

// ---- carrier --------------------------------------------------------------------

class Carriers : public Fixtures {
protected:
    int line = -1, car = -1;
    // A rope slung from (100, 100) to (300, 100), the carrier on it at x.
    void sling(float x, float y) {
        // The line's far end (300, 100) is passed in the velocity slots. The carrier's second
        // argument links it to the line's slot.
        line = new_dts(DOT::carrier_line, 0, 100, 100, 300, 100, -1);
        car = new_dts(DOT::carrier, line, x, y, 0, 0, -1);
    }
    // How far the carrier strays beyond the rope's span.
    float slack() {
        const Dot &c = DTS[car];
        // The result is zero anywhere on the straight rope and grows as the carrier sags. At (200,
        // 100 + h), slack = 2 * sqrt(100² + h²) - 200, so a slack of 4 means h ≈ 20.1.
        return dist(c.x, c.y, 100, 100) + dist(c.x, c.y, 300, 100) - 200;
    }
};

TEST_F(Carriers, HangingCarrierComesToRestInTheMiddle) {
    sling(200, 100);
    for (int k = 0; k < 3000; k++) do_carrier(car);
    // The rope's pull only sets in past its play, so the carrier keeps
    // ticking on that edge: no sideways drift, and at rest every few frames.
    int still = 0;
    for (int k = 0; k < 30; k++) {
        do_carrier(car);
        const Dot &c = DTS[car];
        ASSERT_EQ(c.vx, 0.0f);
        ASSERT_EQ(c.x, 200.0f);
        ASSERT_LT(std::fabs(c.vy), 0.05f);
        // At rest the carrier is centred, about 20 pixels below the rope, with a slack of 4.
        ASSERT_NEAR(slack(), 4.0f, 0.1f);
        still += c.vy == 0;
    }
    EXPECT_GE(still, 5);
}

TEST_F(Carriers, PushedCarrierSlidesAlongItsRope) {
    sling(200, 100);
    for (int k = 0; k < 3000; k++) do_carrier(car);
    // After a sideways push of 1, the carrier stays below the rope with a slack under 8 and covers
    // 30 to 100 pixels in 60 steps.
    DTS[car].vx = 1.0f;
    for (int k = 0; k < 60; k++) {
        do_carrier(car);
        ASSERT_LT(slack(), 8.0f) << k;
        ASSERT_GT(DTS[car].y, 100.0f);
    }
    EXPECT_GT(DTS[car].x, 230.0f);
    EXPECT_LT(DTS[car].x, 300.0f);
}

TEST_F(Carriers, OnlyAFreePlayerJustAboveBoards) {
    struct Case { float dx, dy; int rope, jet, dead, cool; bool other_rides; bool boards; };
    // Offsets are from the carrier at (200, 120). Boarding happens from 5 above, and from (3,
    // -4.9). It fails from 6 above, from level or below, on a rope, with a jet running, while
    // dead, while the carrier is cooling, or when the other player already rides it.
    for (Case c : {Case{0, -5, 0, -1, 0, 1, false, true}, Case{3, -4.9f, 0, -1, 0, 1, false, true},
                   Case{0, -6, 0, -1, 0, 1, false, false}, Case{0, 3, 0, -1, 0, 1, false, false},
                   Case{0, 0, 0, -1, 0, 1, false, false}, Case{0, -3, 1, -1, 0, 1, false, false},
                   Case{0, -3, 0, 30, 0, 1, false, false}, Case{0, -3, 0, -1, 9, 1, false, false},
                   Case{0, -3, 0, -1, 0, 3, false, false}, Case{0, -3, 0, -1, 0, 1, true, false}}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        sling(200, 120);
        // The active field acts as the carrier's cool-down. 1 lets a player board, 3 blocks
        // boarding, and boarding sets it to 20.
        DTS[car].active = (uint8_t)c.cool;
        Body &b = PLR[0];
        b.x = 200 + c.dx;
        b.y = 120 + c.dy;
        b.rope = c.rope;
        j[J::jet_time] = c.jet;
        j[J::dead_time] = c.dead;
        j[J::ride_dot] = -1;
        // The other player's ride slot either points at this carrier or is cleared with -1.
        j[J::ride_dot + 1] = c.other_rides ? car : -1;
        PLR[1].x = PLR[1].y = 1000;
        do_carrier(car);
        EXPECT_EQ(j[J::ride_dot] == car, c.boards) << c.dx << "," << c.dy;
        if (c.boards) {
            EXPECT_EQ(DTS[car].active, 20);
        }
    }
}

TEST_F(Carriers, RiddenCarrierKeepsTheOtherPlayerOff) {
    sling(200, 120);
    // Both players stand 3 above the carrier. Player 0 boards, and player 1 is kept off even after
    // the cool-down is forced back to 1.
    for (int p : {0, 1}) {
        PLR[p].x = 200;
        PLR[p].y = 117;
    }
    do_carrier(car);
    EXPECT_EQ(j[J::ride_dot], car);
    EXPECT_EQ(j[J::ride_dot + 1], -1);
    DTS[car].active = 1;   // cooled down: still one rider at a time
    do_carrier(car);
    EXPECT_EQ(j[J::ride_dot + 1], -1);
}

TEST_F(Carriers, CarrierWithoutALineOnlyFalls) {
    // Each of -1, NUM_DTS and 100000 is outside the dot table. In each case the carrier only gains
    // 0.01 of downward speed and gets no sideways speed.
    for (int link : {-1, (int)NUM_DTS, 100000}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        int c = new_dts(DOT::carrier, link, 200, 120, 0, 0, -1);
        do_carrier(c);
        EXPECT_FLOAT_EQ(DTS[c].vy, 0.01f);
        EXPECT_EQ(DTS[c].vx, 0.0f);
    }
}

// ---- tokens ---------------------------------------------------------------------

TEST_F(Fixtures, TokenRestsUntilBlownThenFallsAndBounces) {
    ground(300);
    int d = new_dts(DOT::token, 0, 100, 250, 0, 0, -1);
    // A token with zero velocity keeps its place and its timer at 0.
    for (int k = 0; k < 10; k++) do_token(d);
    EXPECT_EQ(DTS[d].y, 250.0f);
    EXPECT_EQ(DTS[d].timer, 0);

    // Any velocity sets the timer to 1. From then on the token falls, turns upward at least once,
    // stays above row 298 and keeps drifting right.
    DTS[d].vx = 0.5f;   // as a blast would
    do_token(d);
    EXPECT_EQ(DTS[d].timer, 1);
    float top = 0;
    bool bounced = false;
    for (int k = 0; k < 400; k++) {
        float vy = DTS[d].vy;
        do_token(d);
        if (vy > 0 && DTS[d].vy < 0) bounced = true;
        top = std::max(top, DTS[d].y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_LT(top, 298.0f);   // it never sinks into the ground
    EXPECT_GT(DTS[d].x, 100.0f);
}

TEST_F(Fixtures, TokenTouchedByAPlayerIsCollected) {
    // Bodies 0 and 1 are players and collect the token. Body 3 is not a player and leaves it
    // alone.
    for (int body : {0, 1, 3}) {
        clear_coll_buf();
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        headless::clear_sounds();
        int d = new_dts(DOT::token, 0, 100, 100, 0, 0, -1);
        PLR[0].x = PLR[0].y = 100;   // the pickup sound plays at player 0
        // The body at (100, 101) overlaps the token at (100, 100).
        place(body, 100, 101);
        do_token(d);
        bool player = body <= 1;
        // Collecting clears the token, creates one collected-token dot with timer 20 and plays
        // sample 20.
        EXPECT_EQ(DTS[d].active == 0, player) << body;
        EXPECT_EQ(count(DOT::collected_token), player ? 1 : 0);
        EXPECT_EQ(sounds(20), player ? 1 : 0);
        unplace(body);
    }
    for (const Dot &c : DTS) {
        if (c.active && c.type == DOT::collected_token) {
            EXPECT_EQ(c.timer, 20);
        }
    }
}

TEST_F(Fixtures, CollectedTokenWaitsThenHomesOnPlayerZero) {
    jj[JJ::streak] = 0;
    jj[JJ::stage_points] = 0;
    PLR[0].x = 200;
    PLR[0].y = 100;
    int d = new_dts(DOT::collected_token, 20, 100, 100, 0, 0, -1);
    // For the first 20 steps the collected token holds still. It then flies to player 0, 100
    // pixels away, and scores within 200 steps.
    for (int k = 0; k < 20; k++) do_collected_token(d);
    EXPECT_EQ(DTS[d].x, 100.0f);
    int frames = 0;
    while (DTS[d].active && frames < 500) {
        do_collected_token(d);
        frames++;
    }
    EXPECT_FALSE(DTS[d].active);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(jj[JJ::streak], 1);
    EXPECT_EQ(jj[JJ::stage_points], 1);
}

TEST_F(Fixtures, StreakRaisesTheWorthOfEachToken) {
    struct Case { int before, after, points, lives; };
    for (Case c : {Case{0, 1, 1, 0}, Case{23, 24, 1, 0}, Case{24, 25, 2, 0}, Case{49, 50, 3, 0},
                   Case{74, 75, 4, 0}, Case{98, 99, 4, 0}, Case{99, 0, 24, 1}}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        headless::clear_sounds();
        jj[JJ::streak] = c.before;
        jj[JJ::stage_points] = 1000;
        jj[JJ::lives] = 2;
        PLR[0].x = 300;
        PLR[0].y = 300;
        // Starting half a pixel from player 0 with timer 0, the token scores on its first step.
        int d = new_dts(DOT::collected_token, 0, 300.5f, 300.5f, 0, 0, -1);
        do_collected_token(d);
        EXPECT_FALSE(DTS[d].active);
        EXPECT_EQ(jj[JJ::streak], c.after) << c.before;
        EXPECT_EQ(jj[JJ::stage_points], 1000 + c.points) << c.before;
        EXPECT_EQ(jj[JJ::lives], 2 + c.lives);
        EXPECT_EQ(sounds(26), c.lives);
    }
}

// ---- whirlwind ------------------------------------------------------------------

TEST_F(Fixtures, WhirlwindRestsFromFrame61To299OfEachCycle) {
    lift_template(FORCE_WHIRLWIND);
    // These are timers before the step; the step adds one. New values 60, 2000, 300 and 4000 blow,
    // while 61, 201 and 299 rest.
    for (auto [before, blows] : {std::pair{1999, true}, {59, true}, {60, false}, {200, false},
                                 {298, false}, {299, true}, {3999, true}}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        // This test never calls do_exp_force, so the field is cleared by hand between cases.
        std::memset(expy, 0, sizeof expy);
        int d = new_dts(DOT::whirlwind, before, 500, 400, 0, 0, -1);
        do_whirlwind(d);
        EXPECT_EQ(DTS[d].timer, before + 1);
        // The field is probed 37 pixels above the whirlwind at (500, 400).
        EXPECT_EQ(field_y(500, 363) != 0, blows) << before;
    }
}

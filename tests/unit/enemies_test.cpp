// Enemies: creation, the walking physics, targets, firing, deaths with their
// bursts and the spawner link, and drawing with the collision mask.
#include <cmath>
#include <cstring>
#include <vector>

#include "collision/collision.h"
#include "enemies/behaviour.h"
#include "enemies/drawing.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "particles/dots.h"
#include "platform/headless.h"
#include "weapons/shots.h"

// Helpers that count active entries in the shot and dot tables, read the headless sound log, and
// run one physics step for a single enemy.
class Enemies : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // Players out of every enemy's way unless a test moves them.
        PLR[0].x = 1000;
        PLR[0].y = 100;
        PLR[1].x = 1100;
        PLR[1].y = 100;
        // With two players a death restarts the enemy's spawner rather than adding stage points
        // (see DeathScoresOrRestartsTheSpawner), so other tests take that path by default.
        jj[JJ::players] = 2;
    }
    // Ground of value v from row y down.
    static void ground(int y, int v = 150) { std::memset(ls + y * LS_W, v, (LS_H - y) * LS_W); }
    // Uses the same row-major layout as ground; the value is cut to a byte, so callers pass 0 to
    // 255.
    static void set_ls(int x, int y, int v) { ls[y * LS_W + x] = (uint8_t)v; }
    // A negative type counts every active shot; any other type counts only active shots of that
    // type.
    static int shots(int type = -1) {
        int n = 0;
        for (auto &s : SHT) n += s.active && (type < 0 || s.type == type);
        return n;
    }
    static int dots(int type = -1) {
        int n = 0;
        for (auto &d : DTS) n += d.active && (type < 0 || d.type == type);
        return n;
    }
    // Returns the active shot with the lowest index, or nullptr when none is active; tests that
    // expect exactly one shot use it to look at that shot.
    static const Shot *first_shot() {
        for (auto &s : SHT)
            if (s.active) return &s;
        return nullptr;
    }
    // Counts how often the given sample number appears in the headless sound log.
    static int sounds(int sample) {
        int n = 0;
        for (auto &e : headless::sounds()) n += e.sample == sample;
        return n;
    }
    // Returns the blocked value that enemy_physics1 wrote, or -1 if it left it alone; the tests
    // see 0 on open ground and 1 against a wall.
    static int step(int i) {
        int blocked = -1;
        enemy_physics1(i, &blocked);
        return blocked;
    }
};

// ---- creation -----------------------------------------------------------------

TEST_F(Enemies, EachKindStartsWithItsOwnBody) {
    // Kinds 0 and 1 take their starting health from this setting (70); kinds 2 and 3 still start
    // with 500 and 140.
    jj[JJ::enemy_health] = 70;
    struct Case { int kind; float mass; int health, blood, sparkle; };
    for (Case c : {Case{0, 1, 70, 1, 1}, Case{1, 1, 70, 1, 1}, Case{2, 50, 500, 2, 0},
                   Case{3, 40, 140, 2, 0}}) {
        // The dot table is cleared and recounted for each case so the sparkle count and DTS[0]
        // refer only to this enemy.
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        // Slot 2 is freed on every pass so each kind lands in the first slot after the two
        // players.
        PLR[2].active = 0;
        int i = new_enemy(200.5f, 300.25f, c.kind, 9);
        ASSERT_EQ(i, 2);
        const Body &b = PLR[i];
        EXPECT_EQ(b.kind, c.kind);
        EXPECT_FLOAT_EQ(b.mass, c.mass);
        EXPECT_EQ(b.max_health, c.health);
        EXPECT_EQ(b.health, c.health);
        EXPECT_EQ(b.blood_kind, c.blood);
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.spawner, 9);
        EXPECT_EQ(b.target, ENEMY::no_target);
        EXPECT_EQ(b.facing, 1);
        EXPECT_FLOAT_EQ(b.x, 200.5f);
        EXPECT_FLOAT_EQ(b.y, 300.25f);
        EXPECT_EQ(dots(DOT::enemy_arrival), c.sparkle) << c.kind;
        if (c.sparkle) {
            // The arrival sparkle is linked to its enemy through owner and starts with timer 0 at
            // the spawn x.
            EXPECT_EQ(DTS[0].owner, i);
            EXPECT_EQ(DTS[0].timer, 0);
            EXPECT_FLOAT_EQ(DTS[0].x, 200.5f);
        }
    }
}

TEST_F(Enemies, FreedSlotStartsClean) {
    int i = new_enemy(100, 100, ENEMY::walker, -1);
    Body &b = PLR[i];
    // A non-zero pattern shows whether new_enemy really zeroes every scratch word.
    for (int &w : b.scratch) w = 12345;
    b.target = 1;
    b.health = -40;
    b.clock = 900;
    b.active = 0;
    // The freed slot is handed out again; health is reset to the new kind's max_health, not left
    // at -40.
    ASSERT_EQ(new_enemy(50, 60, ENEMY::flyer, -1), i);
    for (int w : b.scratch) EXPECT_EQ(w, 0);
    EXPECT_EQ(b.target, ENEMY::no_target);
    EXPECT_EQ(b.health, b.max_health);
    EXPECT_EQ(b.clock, 0);
}

TEST_F(Enemies, FullTableOrUnknownKindMakesNothing) {
    // Fills slots 2 to NUM_EN-1. Barrels make no arrival sparkle, which is why the dot count stays
    // 0.
    for (int k = 2; k < NUM_EN; k++) ASSERT_EQ(new_enemy(100, 100, ENEMY::barrel, -1), k);
    // A byte copy of every body shows that a failed create writes nothing at all.
    std::vector<uint8_t> bodies((uint8_t *)PLR, (uint8_t *)(PLR + NUM_EN));
    // 0 is a player slot, so a return of 0 means no enemy was made.
    EXPECT_EQ(new_enemy(100, 100, ENEMY::walker, -1), 0);
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(std::memcmp(bodies.data(), PLR, bodies.size()), 0);
    PLR[50].active = 0;
    // With a slot free, an unknown kind (4 or -1) still returns 0 and leaves that slot inactive.
    EXPECT_EQ(new_enemy(100, 100, 4, -1), 0);
    EXPECT_EQ(new_enemy(100, 100, -1, -1), 0);
    EXPECT_EQ(PLR[50].active, 0);
}

// ---- physics --------------------------------------------------------------------

TEST_F(Enemies, CrawlStopsOnTheGround) {
    // At y 106 the walker stands on row 110; a speed of 0.005 is dropped to zero, so x stays at
    // 100.
    ground(110);
    int i = new_enemy(100, 106, ENEMY::walker, -1);
    PLR[i].vx = 0.005f;
    EXPECT_EQ(step(i), 0);
    EXPECT_EQ(PLR[i].vx, 0.0f);
    EXPECT_EQ(PLR[i].vy, 0.0f);   // standing: no gravity
    EXPECT_FLOAT_EQ(PLR[i].x, 100);
}

TEST_F(Enemies, WallBlocksAndSlopeLifts) {
    ground(110);
    // A solid column at x 103 from the top down to the ground.
    for (int y = 0; y < 110; y++) set_ls(103, y, 150);
    int i = new_enemy(101.5f, 106, ENEMY::walker, -1);
    PLR[i].vx = 1.0f;
    // Moving 1 pixel from 101.5 would reach the column, so the step returns 1, zeroes vx and
    // leaves x unchanged.
    EXPECT_EQ(step(i), 1);
    EXPECT_EQ(PLR[i].vx, 0.0f);
    EXPECT_FLOAT_EQ(PLR[i].x, 101.5f);

    int k = new_enemy(50, 107, ENEMY::walker, -1);   // sunk one pixel
    PLR[k].vx = 0.5f;
    // The step lifts the walker back to 106 and damps vx by 0.98 and by 0.8: 0.5 * 0.98 * 0.8 =
    // 0.392, so x ends at 50.392.
    EXPECT_EQ(step(k), 0);
    EXPECT_FLOAT_EQ(PLR[k].y, 106);
    EXPECT_FLOAT_EQ(PLR[k].vx, 0.5f * 0.98f * 0.8f);
    EXPECT_FLOAT_EQ(PLR[k].x, 50 + 0.5f * 0.98f * 0.8f);
}

TEST_F(Enemies, FallingWalkerSlidesOffToTheFirstFreeStep) {
    set_ls(101, 102, 150);   // blocks the landing, free two pixels left
    int i = new_enemy(100, 100, ENEMY::walker, -1);
    PLR[i].vy = 2.0f;
    step(i);
    EXPECT_FLOAT_EQ(PLR[i].x, 98);
    // vy is damped to 1.96 and gravity of 0.05 is added, so y moves by 2.01; the slide goes left
    // to x 98.
    EXPECT_FLOAT_EQ(PLR[i].y, 100 + 2.0f * 0.98f + 0.05f);

    // Row 104 is solid from x 90 to 109, so no step to either side is free.
    for (int x = 90; x < 110; x++) set_ls(x, 104, 150);   // nowhere free
    int k = new_enemy(100, 100, ENEMY::walker, -1);
    PLR[k].vy = 4.5f;   // lands in row 104
    step(k);
    // Unable to land, the walker stays at y 100 and its fall stops.
    EXPECT_EQ(PLR[k].vy, 0.0f);
    EXPECT_FLOAT_EQ(PLR[k].y, 100);
}

// ---- walkers and flyers -----------------------------------------------------------

TEST_F(Enemies, WalkerClosesInBeyondForty) {
    ground(110);
    struct Case { float dx, vx; int facing; };
    // Only a gap wider than 40 sets a walking speed of ±0.02; facing 2 means left, and at exactly
    // ±40 the walker stays still and keeps facing 1.
    for (Case c : {Case{41, 0.02f, 1}, Case{-41, -0.02f, 2}, Case{40, 0, 1}, Case{-40, 0, 1}}) {
        PLR[2].active = 0;
        int i = new_enemy(100, 106, ENEMY::walker, -1);
        PLR[i].clock = 49;   // the target check is due
        PLR[0].x = 100 + c.dx;
        PLR[0].y = 106;
        do_enemys();
        EXPECT_EQ(PLR[i].target, 0) << c.dx;
        EXPECT_FLOAT_EQ(PLR[i].vx, c.vx) << c.dx;
        EXPECT_EQ(PLR[i].facing, c.facing) << c.dx;
    }
}

TEST_F(Enemies, TargetsComeAndGo) {
    ground(110);
    int i = new_enemy(100, 106, ENEMY::walker, -1);
    // 121 pixels away: 120 frames pass without the player being picked or the walker moving.
    PLR[0].x = 221;   // out of reach
    PLR[0].y = 106;
    for (int k = 0; k < 120; k++) do_enemys();
    EXPECT_EQ(PLR[i].target, ENEMY::no_target);
    EXPECT_FLOAT_EQ(PLR[i].x, 100);

    // An old target 200 pixels away is kept until the clock passes 500.
    struct Case { int clock, target; };
    // clock 449 keeps the old target and 549 drops it, with player 0 200 pixels away.
    for (Case c : {Case{449, 0}, Case{549, ENEMY::no_target}}) {
        PLR[i].clock = c.clock;
        PLR[i].target = 0;
        PLR[0].x = 300;
        do_enemys();
        EXPECT_EQ(PLR[i].target, c.target) << c.clock;
    }
    // A dead player is never taken.
    PLR[0].x = 120;
    // A non-zero dead_time marks player 0 as dead, so it is not picked even though it is only 20
    // pixels away and the check is due.
    j[J::dead_time] = 5;
    PLR[i].clock = 49;
    PLR[i].target = ENEMY::no_target;
    do_enemys();
    EXPECT_EQ(PLR[i].target, ENEMY::no_target);
}

TEST_F(Enemies, WalkerShootsEveryTwentiethFrameAtMost) {
    ground(110);
    int i = new_enemy(100, 106, ENEMY::walker, -1);
    // The target is set by hand, so the walker can fire without waiting for the target check.
    PLR[i].target = 0;
    PLR[0].x = 400;   // never within 40, no line of sight asked
    PLR[0].y = 50;
    int made = 0;
    for (int k = 0; k < 400; k++) {
        int before = shots();
        do_enemys();
        if (shots() > before) {
            made++;
            // Any frame that makes a new shot must have a clock that is a multiple of 20.
            EXPECT_EQ(PLR[i].clock % 20, 0);
        }
    }
    EXPECT_GT(made, 0);
    // Fewer than 20 shots in 400 frames means the walker does not fire at every chance.
    EXPECT_LT(made, 20);
    const Shot *s = first_shot();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type, SHOT::bullet);
    EXPECT_EQ(s->aux, 1);
    EXPECT_EQ(s->owner, i);
    EXPECT_EQ(s->foe, 0);
    EXPECT_EQ(s->timer, 2000);
    // A bullet with aux 1, a timer of 2000 and speed 2.5, aimed at player 0, which is right of and
    // above the walker (y grows downward).
    EXPECT_NEAR(std::hypot(s->vx, s->vy), 2.5, 1e-4);
    EXPECT_GT(s->vx, 0);
    EXPECT_LT(s->vy, 0);
}

TEST_F(Enemies, BlockedWalkerHops) {
    ground(110);
    for (int y = 0; y < 110; y++) set_ls(103, y, 150);
    int i = new_enemy(101.5f, 106, ENEMY::walker, -1);
    PLR[i].vx = 1.0f;
    PLR[i].target = 0;
    PLR[0].x = 300;
    PLR[0].y = 106;
    // The same wall as in WallBlocksAndSlopeLifts; with a target beyond it, the blocked walker
    // hops with vy -1.
    do_enemys();
    EXPECT_FLOAT_EQ(PLR[i].vy, -1.0f);
}

TEST_F(Enemies, FlyerHoversOnlyUnderOpenSky) {
    ground(115);
    struct Case { bool ceiling; float vy; };
    // Under open sky the flyer gets 0.1 of lift on top of 0.05 of gravity (vy -0.05); under a
    // ceiling it gets gravity alone.
    for (Case c : {Case{false, 0.05f - 0.1f}, Case{true, 0.05f}}) {
        // Each case rewrites rows 85 to 92 over x 90 to 109, so the open-sky case also clears what
        // a previous case left there.
        for (int y = 85; y < 93; y++)
            for (int x = 90; x < 110; x++) set_ls(x, y, c.ceiling ? 150 : 0);
        PLR[2].active = 0;
        int i = new_enemy(100, 100, ENEMY::flyer, -1);
        PLR[i].clock = 19;   // head room is measured now
        do_enemys();
        EXPECT_NEAR(PLR[i].vy, c.vy, 1e-6) << c.ceiling;
        EXPECT_EQ(PLR[i].scratch[SCRATCH::head_room] > 3, c.ceiling);
    }
}

TEST_F(Enemies, FlyerNeverShootsThroughRock) {
    struct Case { int rock, shots; };
    // At (130, 100), between the flyer and the player, ground 0 and 210 let the droplet through
    // while 150 stops it; check_sight scores 210 as 1 and 150 as 10.
    for (Case c : {Case{0, 1}, Case{150, 0}, Case{210, 1}}) {
        std::memset(SHT, 0, sizeof SHT);
        recount_tables();
        set_ls(130, 100, c.rock);
        PLR[2].active = 0;
        int i = new_enemy(100, 100, ENEMY::flyer, -1);
        // With clock 9 the flyer fires on this pass.
        PLR[i].clock = 9;
        PLR[i].target = 0;
        PLR[0].x = 160;
        PLR[0].y = 100;
        do_enemys();
        ASSERT_EQ(shots(SHOT::droplet), c.shots) << c.rock;
        if (c.shots) {
            const Shot *s = first_shot();
            // The droplet has timer 39 and heads right at about 1.5 toward the player, who is at
            // the same height.
            EXPECT_EQ(s->timer, 39);
            EXPECT_EQ(s->owner, i);
            EXPECT_NEAR(s->vx, 1.5, 1e-3);
        }
    }
}

TEST_F(Enemies, CheckSightCountsGround) {
    set_ls(20, 5, 150);    // hard: 10
    set_ls(30, 5, 210);    // soft: 1
    set_ls(40, 5, 50);     // scenery: clear
    set_ls(60, 5, 150);    // the far end is not sampled
    struct Case { float x1, y1, x2, y2; int score; };
    // Equal ends score 0; 10 to 60 crosses 150 and 210 for 11; 25 to 59 crosses only 210 for 1; 10
    // to 20 scores 0 because the end at 20 is not sampled; any end off the ground map scores 100.
    for (Case c : {Case{0, 0, 0, 0, 0}, Case{10, 5, 60, 5, 11}, Case{25, 5, 59, 5, 1},
                   Case{10, 5, 20, 5, 0}, Case{1280, 5, 10, 5, 100}, Case{10, 5, 1280, 5, 100},
                   Case{10, -1, 10, 5, 100}, Case{10, 5, 10, 800, 100}})
        EXPECT_EQ(check_sight(c.x1, c.y1, c.x2, c.y2), c.score) << c.x1 << " " << c.x2;
}

// ---- barrels ----------------------------------------------------------------------

TEST_F(Enemies, DamagedBarrelSmokesAndBurnsDown) {
    ground(303);
    int i = new_enemy(300, 300, ENEMY::barrel, -1);
    PLR[i].health = 100;
    // At health 100 the barrel neither smokes nor loses health.
    for (int k = 0; k < 100; k++) do_enemys();
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(PLR[i].health, 100);

    PLR[i].health = 99;
    for (int k = 0; k < 100; k++) do_enemys();
    // At 99 it smokes on every other frame (50 dots in 100) and burns down in steps of 5 without
    // reaching 0.
    EXPECT_EQ(dots(DOT::smoke), 50);   // every other frame
    EXPECT_LT(PLR[i].health, 99);
    EXPECT_GT(PLR[i].health, 0);
    EXPECT_EQ((99 - PLR[i].health) % 5, 0);
    for (auto &d : DTS) {
        if (!d.active) continue;
        // Each smoke dot has timer 19 and is owned by the barrel; x is within 3 left and 2 right
        // of the barrel's x, and y is 7 above it.
        EXPECT_EQ(d.timer, 19);
        EXPECT_EQ(d.owner, i);
        EXPECT_GE(d.x, 297);
        EXPECT_LE(d.x, 302);
        EXPECT_FLOAT_EQ(d.y, 293);
    }
}

TEST_F(Enemies, BarrelBlastReachesFortySevenPixels) {
    ground(303);
    int i = new_enemy(300, 300, ENEMY::barrel, -1);
    // Health 0 sets off the blast on the next pass.
    PLR[i].health = 0;
    PLR[0].x = 347;    // 47 pixels: hurt
    PLR[0].y = 300;
    PLR[1].x = 252;    // 48 pixels: untouched
    PLR[1].y = 300;
    int w = new_enemy(300, 280, ENEMY::walker, -1);   // enemies are hurt too
    // The walker's arrival sparkle is removed so that the dot check below sees only the blast's
    // sparks.
    std::memset(DTS, 0, sizeof DTS);
    recount_tables();
    do_enemys();
    EXPECT_EQ(PLR[i].active, 0);
    // Player 0 takes 115 damage with no attacker (-1), booked under cause 15.
    EXPECT_EQ(PLR[0].health, 1000 - 115);
    EXPECT_EQ(PLR[0].last_hit_by, -1);
    EXPECT_EQ(PLR[0].dmg_by_cause[15], 115);
    EXPECT_GT(PLR[0].vx, 0);   // pushed away from the blast
    EXPECT_EQ(PLR[1].health, 1000);
    EXPECT_EQ(PLR[1].vx, 0.0f);
    // The walker takes 250 damage, more than the player's 115, and ends at -150.
    EXPECT_EQ(PLR[w].health, 100 - 250);
    EXPECT_EQ(PLR[w].active, 0);   // later in the slot order: dies in the same pass
    // Sample 21 is the blast; sample 16 is the walker's death, as in the death test.
    EXPECT_EQ(sounds(21), 1);
    EXPECT_EQ(sounds(16), 1);

    int bomblets = 0;
    for (auto &s : SHT) {
        if (!s.active || s.type != SHOT::bomblet) continue;
        bomblets++;
        float speed = std::hypot(s.vx, s.vy);
        EXPECT_GE(speed, 0.999f);
        EXPECT_LE(speed, 1.251f);
        EXPECT_LT(s.vy, 0);   // thrown upward
        EXPECT_EQ(s.owner, -1);
        EXPECT_EQ(s.foe, -1);
    }
    // The blast throws 12 bomblets upward at speeds between 1 and 1.25, with no owner and no foe.
    EXPECT_EQ(bomblets, 12);
    EXPECT_GT(dots(DOT::spark), 0);
}

// ---- deaths -------------------------------------------------------------------------

TEST_F(Enemies, DeathClearsTheMask) {
    // A 12 x 8 all-solid walker sprite (96 pixels) drawn at offset (-6, -4), so i covers x 94 to
    // 105 and k covers x 98 to 109.
    make_sprite(129, 12, 8, std::vector<uint8_t>(96, 1));
    int i = new_enemy(100, 100, ENEMY::walker, -1);
    int k = new_enemy(104, 100, ENEMY::walker, -1);   // overlaps, stamped second
    draw_enemys();
    // The first stamp keeps the overlap, so (100, 100) reads i even though k also covers it.
    ASSERT_EQ(get_coll(100, 100), i);
    ASSERT_EQ(get_coll(108, 100), k);
    PLR[i].health = 0;
    PLR[k].clock = 7;
    do_enemys();
    // None of i's pixels may remain anywhere in or around either sprite.
    for (int y = 90; y < 110; y++)
        for (int x = 90; x < 120; x++) ASSERT_NE(get_coll(x, y), i) << x << " " << y;
    EXPECT_EQ(PLR[i].mask_sprite, NO_MASK);
    draw_enemys();   // the survivor fills the overlap again
    EXPECT_EQ(get_coll(104, 100), k);
    // x 95 was covered only by i and is now empty.
    EXPECT_EQ(get_coll(95, 100), NO_BODY);
}

TEST_F(Enemies, DeathScoresOrRestartsTheSpawner) {
    struct Case { int kind, points, sample; };
    for (Case c : {Case{0, 10, 16}, Case{1, 20, 16}, Case{2, 15, 21}, Case{3, 30, 23}}) {
        for (int players : {1, 2}) {
            std::memset(DTS, 0, sizeof DTS);
            std::memset(SHT, 0, sizeof SHT);
            recount_tables();
            headless::clear_sounds();
            jj[JJ::players] = players;
            jj[JJ::stage_points] = 100;
            jj[JJ::enemy_respawn] = 50;
            // A spawner dot in slot 40, which new_enemy links through its last argument.
            DTS[40] = Dot{1, DOT::enemy_spawner, -1, 0, 0, 500, 500, (float)c.kind, 1};
            int i = new_enemy(200, 300, c.kind, 40);
            // Health below zero counts as a death just as 0 does.
            PLR[i].health = -3;
            do_enemys();
            EXPECT_EQ(PLR[i].active, 0);
            EXPECT_EQ(sounds(c.sample), 1) << c.kind;
            // With one player a death adds the kind's points and zeroes the spawner timer. With
            // two, no points are added and the timer becomes a multiple of 55 between 25 and 99 of
            // those steps.
            if (players == 1) {
                EXPECT_EQ(jj[JJ::stage_points], 100 + c.points) << c.kind;
                EXPECT_EQ(DTS[40].timer, 0);
            } else {
                EXPECT_EQ(jj[JJ::stage_points], 100);
                int t = DTS[40].timer;
                EXPECT_EQ(t % 55, 0) << t;
                EXPECT_GE(t, 55 * 25);
                EXPECT_LE(t, 55 * 99);
            }
        }
    }
}

// ---- drawing ----------------------------------------------------------------------

TEST_F(Enemies, SpriteFollowsKindAndState) {
    // Each one-pixel sprite gets its own swad offset, so every sprite is distinct.
    for (int s : {129, 130, 131, 132, 133, 134, 288, 297, 298, 299, 300, 301})
        make_sprite(s, 1, 1, {1}, s);
    struct Case { int kind; float vx; int clock, health, sprite, dx, dy; };
    // A walker moving at 0.02 shows 130 at clock 15 and 129 at clocks 5 and 25; at 0.005 it shows
    // 129. A flyer goes 131, 132 and 134 as its clock rises. Kind 2 moves through 288, 297, 298,
    // 299 and 300 as health falls past 400, 300 and 100; kind 3 shows 301.
    for (Case c : {Case{0, 0.005f, 15, 100, 129, -6, -4}, Case{0, 0.02f, 5, 100, 129, -6, -4},
                   Case{0, 0.02f, 15, 100, 130, -6, -4}, Case{0, -0.02f, 25, 100, 129, -6, -4},
                   Case{1, 0, 0, 100, 131, -8, -8}, Case{1, 0, 10, 100, 132, -8, -8},
                   Case{1, 0, 39, 100, 134, -8, -8}, Case{2, 0, 0, 400, 288, -6, -12},
                   Case{2, 0, 0, 399, 297, -6, -12}, Case{2, 0, 0, 299, 298, -6, -12},
                   Case{2, 0, 0, 100, 299, -6, -12}, Case{2, 0, 0, 99, 300, -6, -12},
                   Case{3, 0, 0, 100, 301, -4, -4}}) {
        PLR[2].active = 0;
        // Fractional positions are cut toward zero, so the mask sits at 200 + dx and 150 + dy.
        int i = new_enemy(200.7f, 150.2f, c.kind, -1);
        PLR[i].vx = c.vx;
        PLR[i].clock = c.clock;
        PLR[i].health = c.health;
        draw_enemys();
        EXPECT_EQ(PLR[i].mask_sprite, c.sprite) << c.kind << " " << c.clock << " " << c.health;
        EXPECT_EQ(PLR[i].mask_x, 200 + c.dx);
        EXPECT_EQ(PLR[i].mask_y, 150 + c.dy);
        EXPECT_EQ(get_coll(200 + c.dx, 150 + c.dy), i);
        // Removes this case's stamp from the collision mask before slot 2 is reused by the next
        // case.
        update_coll_mask(0, 0, NO_MASK, 0, &PLR[i].mask_x, &PLR[i].mask_y, &PLR[i].mask_sprite,
                         &PLR[i].mask_mode, i);
    }
}

TEST_F(Enemies, TurningWalkerIsStampedMirrored) {
    // A 3 x 1 sprite with only its left pixel solid.
    make_sprite(129, 3, 1, {1, 0, 0});
    // With offset (-6, -4) the mask sits at (100, 100).
    int i = new_enemy(106, 104, ENEMY::walker, -1);
    draw_enemys();
    EXPECT_EQ(get_coll(100, 100), i);
    EXPECT_EQ(at(100, 100), 1);   // drawn where it is stamped
    PLR[i].facing = 2;
    draw_enemys();
    EXPECT_EQ(get_coll(100, 100), NO_BODY);
    // Facing 2 mirrors the stamp, so the solid pixel moves to x 102.
    EXPECT_EQ(get_coll(102, 100), i);
    EXPECT_EQ(PLR[i].mask_mode, MASK_MIRRORED);
}

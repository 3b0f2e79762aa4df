// Players: movement through landscape and bodies, keyboard control, and
// drawing with the collision stamp.
#include <cstring>
#include <vector>

#include "collision/collision.h"
#include "fixture.h"
#include "gfx/tints.h"
#include "menus/prefs.h"
#include "gfx/gfx.h"
#include "platform/headless.h"
#include "particles/dots.h"
#include "players/movement.h"
#include "terrain/terrain.h"

class Players : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        jj[JJ::players] = 1;
    }
    static Body &me() { return PLR[0]; }
    static void solid(int x, int y, int v = 150) { ls[y * LS_W + x] = (uint8_t)v; }
    // Solid ground from row y down, across the whole map.
    static void ground(int y, int v = 150) { std::memset(ls + y * LS_W, v, (LS_H - y) * LS_W); }
    static void put(float x, float y, float vx = 0, float vy = 0) {
        me().x = x;
        me().y = y;
        me().vx = vx;
        me().vy = vy;
    }
    static void key(int kb, bool down, int p = 0) { hold_bound_key(kb, down, p); }
    static int dots() {
        int n = 0;
        for (auto &d : DTS) n += d.active != 0;
        return n;
    }
};

// ---- movement ---------------------------------------------------------------

TEST_F(Players, RestsOnGroundAndOnBodies) {
    ground(110);
    put(100.5f, 106);
    for (int i = 0; i < 50; i++) player_movement();
    EXPECT_EQ(me().x, 100.5f);
    EXPECT_EQ(me().y, 106.0f);
    EXPECT_EQ(me().vx, 0.0f);
    EXPECT_EQ(me().vy, 0.0f);

    // No ground, but an enemy's mask under the feet.
    std::memset(ls, 0, sizeof ls);
    make_sprite(1, 8, 2, std::vector<uint8_t>(16, 1));
    draw_to_coll_buf(1, 96, 110, 1, 5);
    for (int i = 0; i < 50; i++) player_movement();
    EXPECT_EQ(me().y, 106.0f);
    EXPECT_EQ(me().vy, 0.0f);
}

TEST_F(Players, FallingSpeedLevelsOff) {
    put(100, 10);
    player_movement();
    EXPECT_FLOAT_EQ(me().vy, 0.08f);
    EXPECT_FLOAT_EQ(me().y, 10.08f);

    put(100, 10, 0, 5.0f);
    float last = 5.0f;
    for (int i = 0; i < 100; i++) {
        player_movement();
        EXPECT_GT(me().vy, last);
        last = me().vy;
    }
    EXPECT_LT(last, 0.08f / 0.015f);
    EXPECT_GT(last, 5.2f);
}

TEST_F(Players, WallStopsWithoutBounce) {
    ground(110);
    for (int y = 90; y < 110; y++) solid(103, y);
    put(100.5f, 106, 1.5f);
    player_movement();   // probes at x 101.98 still clear the wall
    EXPECT_FLOAT_EQ(me().x, 100.5f + 1.5f * 0.985f);
    player_movement();   // now the probe meets the wall
    EXPECT_EQ(me().vx, 0.0f);
    EXPECT_FLOAT_EQ(me().x, 100.5f + 1.5f * 0.985f);
}

TEST_F(Players, ClimbsOnePixelPerFrame) {
    const struct { bool roof; std::vector<float> ys; } cases[] = {
        {false, {105, 104, 103, 103}},
        {true, {105, 104, 104}},   // a pixel at row 101 stops the third lift
    };
    for (auto &c : cases) {
        std::memset(ls, 0, sizeof ls);
        ground(110);
        for (int x = 102; x < 120; x++)
            for (int y = 107; y < 110; y++) solid(x, y);   // a 3-pixel step
        if (c.roof) solid(103, 101);
        put(103.5f, 106);
        for (float y : c.ys) {
            player_movement();
            EXPECT_EQ(me().y, y) << c.roof;
        }
    }
    // Each lift costs a fifth of vx on top of the damping.
    std::memset(ls, 0, sizeof ls);
    ground(110);
    solid(103, 109);
    put(103.5f, 106, 0.5f);
    player_movement();
    EXPECT_EQ(me().y, 105.0f);
    EXPECT_FLOAT_EQ(me().vx, (float)((float)(0.5f * 0.985) * 0.8));
}

TEST_F(Players, FallEdgesPastCorners) {
    const struct { std::vector<int> xs; float dx; bool falls; } cases[] = {
        {{97, 101}, -1, true},                               // free one pixel to the left
        {{96, 97, 98, 99, 100}, 2, true},                    // only the far right fits
        {{96, 97, 98, 99, 100, 101, 102, 103, 104}, 0, false},   // nothing fits
    };
    for (auto &c : cases) {
        std::memset(ls, 0, sizeof ls);
        for (int x : c.xs) solid(x, 101);
        put(100.5f, 100, 0, 1);
        player_movement();
        EXPECT_FLOAT_EQ(me().x, 100.5f + c.dx);
        if (c.falls) {
            EXPECT_FLOAT_EQ(me().y, 100 + (1 * 0.985f + 0.08f));
        } else {
            EXPECT_EQ(me().y, 100.0f);
            EXPECT_EQ(me().vy, 0.0f);
        }
    }
}

TEST_F(Players, PlatformBlocks) {
    jblk[(80 / 8) * GRID_W + 100 / 8] = 1;   // rows 80..85 carry
    put(100.5f, 90, 0, -1.5f);               // rising: passes
    player_movement();
    EXPECT_LT(me().y, 89.0f);
    put(100.5f, 75, 0, 1);                   // falling: lands on row 80
    for (int i = 0; i < 20; i++) player_movement();
    EXPECT_EQ(me().vy, 0.0f);
    EXPECT_EQ((int)me().y + 4, 80);
    put(100.5f, 83);                         // inside: lifted 0.4
    player_movement();
    EXPECT_FLOAT_EQ(me().y, 83 - 0.4f);
}

TEST_F(Players, OnlyPlayersOnFootAreMoved) {
    const int entry[] = {J::dead_time, J::jet_time, J::ride_dot};
    const int value[] = {5, 100, 7};
    for (int k = 0; k < 3; k++) {
        SetUp();
        j[entry[k]] = value[k];
        put(100, 10, 1, 1);
        player_movement();
        EXPECT_EQ(me().x, 100.0f) << k;
        EXPECT_EQ(me().y, 10.0f) << k;
        EXPECT_EQ(me().vx, 1.0f) << k;
        EXPECT_EQ(me().vy, 1.0f) << k;
    }
    // A rider follows his carrier exactly; a dead one does not.
    DTS[7] = {1, 20, -1, 0, 0, 300, 200, 0.5f, -0.25f};
    player_movement2();
    EXPECT_EQ(me().x, 300.0f);
    EXPECT_EQ(me().vy, -0.25f);
    j[J::ride_dot] = NUM_DTS;   // a broken link is left alone
    put(1, 2);
    player_movement2();
    EXPECT_EQ(me().x, 1.0f);
}

// ---- controls ---------------------------------------------------------------

TEST_F(Players, DigsOnReleaseWithTheFacingMask) {
    make_sprite(230, 4, 4, std::vector<uint8_t>(16, 1));
    make_sprite(237, 2, 2, std::vector<uint8_t>(4, 1), 16);
    ground(0, 210);
    put(100.5f, 100);
    key(KB::left, true);
    key(KB::right, true);
    player_controls();
    EXPECT_EQ(j[J::dig_armed], 1);
    EXPECT_EQ(me().vx, 0.0f);          // no walking
    EXPECT_EQ(ls[100 * LS_W + 100], 210);
    player_controls();
    EXPECT_EQ(dots(), 0);
    key(KB::right, false);             // let go of one: dig, then walk left
    player_controls();
    EXPECT_EQ(j[J::dig_armed], 0);
    const int dug = carved_value(210);
    EXPECT_EQ(ls[100 * LS_W + 100], dug);
    EXPECT_EQ(ls[98 * LS_W + 98], dug);   // the 4 x 4 mask of facing right
    EXPECT_EQ(dots(), 16 / 4);
    EXPECT_EQ(me().facing, -1);   // the walk step comes after the dig

    // Facing left the other mask, raised by the aim: 3 x sin(-62) cuts to -2.
    std::memset(DTS, 0, sizeof DTS);
    recount_tables();
    put(200.5f, 100);
    me().aim = -62;
    for (int again = 0; again < 2; again++) {
        key(KB::left, true);
        key(KB::right, true);
        player_controls();
        key(KB::left, false);
        key(KB::right, false);
        player_controls();
    }
    EXPECT_EQ(ls[97 * LS_W + 199], dug);   // the 2 x 2 mask centred on (200, 98)
    EXPECT_EQ(ls[98 * LS_W + 200], dug);
    EXPECT_EQ(ls[99 * LS_W + 200], 210);
    EXPECT_EQ(ls[97 * LS_W + 201], 210);
    EXPECT_EQ(dots(), 4 / 4);             // the second dig met no ground
}

TEST_F(Players, DirtMirrorsWithTheFacing) {
    put(50, 50);
    for (int facing : {1, -1}) {
        std::memset(DTS, 0, sizeof DTS);
        recount_tables();
        me().facing = facing;
        jsrand(3);
        do_dirt(0, 5);
        EXPECT_EQ(dots(), 5);
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(DTS[i].timer, 500);
            EXPECT_EQ(DTS[i].x, 50.0f);
            EXPECT_LT(DTS[i].vx * facing, 0.0f);   // aim 0 +- the spread: backwards
        }
    }
    do_dirt(NUM_EN, 5);   // no such body
    do_dirt(-1, 5);
}

TEST_F(Players, RidingDisarmsWithoutDigging) {
    make_sprite(230, 4, 4, std::vector<uint8_t>(16, 1));
    ground(0, 210);
    j[J::ride_dot] = 0;
    DTS[0] = {1, 20, -1, 0, 0, 100, 100, 0, 0};
    put(100, 100);
    key(KB::left, true);
    key(KB::right, true);
    player_controls();
    key(KB::left, false);
    key(KB::right, false);
    player_controls();
    EXPECT_EQ(j[J::dig_armed], 0);
    EXPECT_EQ(ls[100 * LS_W + 100], 210);
}

TEST_F(Players, WeaponSwitchSkipsEmptyWeapons) {
    auto tap = [](int kb) {
        key(KB::change, true);
        key(kb, true);
        player_controls();
        key(kb, false);
        player_controls();
        key(KB::change, false);
        player_controls();
        player_controls();
    };
    const struct { std::vector<int> stocked; int from, kb, to; } cases[] = {
        {{3, 9}, 3, KB::right, 9},
        {{3, 9}, 9, KB::right, 3},     // wraps past 16
        {{16}, 16, KB::right, 16},     // around to itself
        {{0, 16}, 0, KB::left, 16},
        {{5, 7}, 7, KB::left, 5},
        {{}, 4, KB::right, 0},         // nothing anywhere: weapon 0
        {{}, 4, KB::left, 0},
    };
    for (auto &c : cases) {
        std::memset(pshot, 0, sizeof pshot);
        std::memset(pcart, 0, sizeof pcart);
        for (size_t k = 0; k < c.stocked.size(); k++)
            (k % 2 ? pshot : pcart)[c.stocked[k]] = 1;   // either kind of ammunition counts
        pcart[50 + 1] = 1;   // player 1's stock is not player 0's
        j[J::weapon] = c.from;
        tap(c.kb);
        EXPECT_EQ(j[J::weapon], c.to) << c.from;
    }

    // Held right changes nothing until released; no walking meanwhile.
    pcart[3] = pcart[9] = 1;
    j[J::weapon] = 3;
    key(KB::change, true);
    key(KB::right, true);
    for (int i = 0; i < 5; i++) player_controls();
    EXPECT_EQ(j[J::weapon], 3);
    EXPECT_EQ(me().vx, 0.0f);
    key(KB::right, false);
    player_controls();
    EXPECT_EQ(j[J::weapon], 9);
    player_controls();
    EXPECT_EQ(j[J::weapon], 9);

    // A weapon number outside the slots reads no ammunition.
    std::memset(pcart, 0, sizeof pcart);
    j[J::weapon] = 60;
    j[J::last_weapon] = 70;
    tap(KB::right);
    EXPECT_EQ(j[J::weapon], 0);
}

TEST_F(Players, JumpRules) {
    ground(110);
    put(100, 106);
    key(KB::jump, true);
    player_controls();
    EXPECT_FLOAT_EQ(me().vy, -2.5f);

    put(100, 50, 0, 1);   // in the air
    player_controls();
    EXPECT_EQ(me().vy, 1.0f);

    put(100, 106);        // on the ground but hanging: only lets go
    me().rope = 1;
    player_controls();
    EXPECT_EQ(me().rope, 0);
    EXPECT_FLOAT_EQ(me().vy, -2.0f);

    // On a carrier: off when free, stays on inside rock.
    DTS[4] = {1, 20, -1, 0, 0, 300, 50, 0, 0};
    j[J::ride_dot] = 4;
    put(300, 50, 0, 0.5f);
    solid(301, 50);
    player_controls();
    EXPECT_EQ(j[J::ride_dot], 4);
    EXPECT_EQ(me().vy, 0.5f);
    solid(301, 50, 0);
    player_controls();
    EXPECT_EQ(j[J::ride_dot], -1);
    EXPECT_FLOAT_EQ(me().vy, -2.5f);
}

TEST_F(Players, WalkingLevelsOff) {
    ground(110);
    put(100, 106);
    key(KB::right, true);
    for (int i = 0; i < 40; i++) player_controls();
    EXPECT_GT(me().vx, 2.0f);
    EXPECT_LE(me().vx, 2.16f);
    key(KB::right, false);
    float v = me().vx;
    player_controls();
    EXPECT_FLOAT_EQ(me().vx, v * 0.9f);

    put(100, 50);
    key(KB::left, true);
    for (int i = 0; i < 40; i++) player_controls();
    EXPECT_EQ(me().facing, -1);
    EXPECT_LE(me().vx, -1.0f);
    EXPECT_GE(me().vx, -1.11f);
    key(KB::left, false);
    player_controls();
    EXPECT_LE(me().vx, -1.0f);   // no friction in the air
}

TEST_F(Players, FireAndAimStates) {
    key(KB::fire, true);
    player_controls();
    EXPECT_EQ(j[J::fire_state], 1);
    EXPECT_EQ(j[J::charge], 1);
    key(KB::fire, false);
    player_controls();
    EXPECT_EQ(j[J::fire_state], 2);
    EXPECT_EQ(j[J::charge], 1);
    player_controls();
    EXPECT_EQ(j[J::fire_state], 0);
    EXPECT_EQ(j[J::charge], 0);
    EXPECT_EQ(j[J::fire_held], 0);

    j[J::since_shot] = 3;   // not ready: held, but no charge
    key(KB::fire, true);
    player_controls();
    EXPECT_EQ(j[J::fire_held], 1);
    EXPECT_EQ(j[J::charge], 0);

    key(KB::up, true);
    for (int i = 0; i < 40; i++) player_controls();
    EXPECT_EQ(me().aim, -62.0f);
    key(KB::up, false);
    key(KB::down, true);
    for (int i = 0; i < 80; i++) player_controls();
    EXPECT_EQ(me().aim, 62.0f);
}

TEST_F(Players, MissileAndJetTakeTheKeys) {
    for (int entry : {J::missile, J::jet_time}) {
        SetUp();
        ground(110);
        put(100, 106);
        j[entry] = 3;
        j[J::walk_count] = 5;
        for (int kb : {KB::right, KB::fire, KB::up}) key(kb, true);
        // Jump ends a jet ride at the jet's speed, so only the steerer holds it.
        if (entry == J::missile) key(KB::jump, true);
        player_controls();
        EXPECT_EQ(me().vx, 0.0f);
        EXPECT_EQ(me().vy, 0.0f);
        EXPECT_EQ(me().aim, 0.0f);
        EXPECT_EQ(j[J::fire_state], 0);
        EXPECT_EQ(j[J::walk_count], 6);   // the animation still runs down
    }
}

TEST_F(Players, WalkAnimation) {
    ground(110);
    put(100, 106);
    key(KB::right, true);
    player_controls();   // walk starts at 1, then counts on
    EXPECT_EQ(j[J::walk_count], 2);
    key(KB::right, false);
    for (int i = 0; i < 25; i++) player_controls();
    EXPECT_EQ(j[J::walk_count], 27);
    EXPECT_EQ(j[J::anim_frame], 6);
    player_controls();
    player_controls();
    EXPECT_EQ(j[J::walk_count], 0);   // 29 wraps to 0
    EXPECT_EQ(j[J::anim_frame], 0);
    player_controls();
    EXPECT_EQ(j[J::walk_count], 0);   // stays without a walk key

    put(100, 50);                     // airborne, whatever the counter
    j[J::walk_count] = 9;
    player_controls();
    EXPECT_EQ(j[J::anim_frame], 8);

    j[J::hurt_timer] = 2;
    player_controls();
    player_controls();
    player_controls();
    EXPECT_EQ(j[J::hurt_timer], 0);
}

TEST_F(Players, SecondPlayerUsesHisOwnKeys) {
    jj[JJ::players] = 2;
    ground(110);
    put(100, 106);
    PLR[1].x = 200;
    PLR[1].y = 106;
    key(KB::jump, true, 1);
    player_controls();
    EXPECT_EQ(me().vy, 0.0f);
    EXPECT_FLOAT_EQ(PLR[1].vy, -2.5f);
}

// ---- drawing ------------------------------------------------------------------

TEST_F(Players, DrawnAndStampedWithTheFacing) {
    std::vector<uint8_t> px(12 * 12, 0);
    for (int r = 0; r < 12; r++) px[r * 12] = 9;   // only the left column
    make_sprite(240, 12, 12, px);
    j[J::cam1_x] = 0;
    j[J::cam1_y] = 0;
    put(100, 100);
    draw_players();
    EXPECT_EQ(at(94, 94), 9);
    EXPECT_EQ(at(105, 94), 0);
    EXPECT_EQ(coll_buf[94 * LS_W + 94], 0);
    EXPECT_EQ(coll_buf[94 * LS_W + 105], -1);
    const int centre = player_colour(0, PCOL::cross_centre), arms = player_colour(0, PCOL::cross_arms);
    EXPECT_EQ(at(112, 100), centre);   // aim 0: 12 ahead at body height
    EXPECT_EQ(at(111, 100), arms);
    EXPECT_EQ(at(112, 99), arms);

    std::memset(vs, 0, sizeof vs);
    me().facing = -1;
    me().aim = -62;
    draw_players();
    EXPECT_EQ(at(105, 94), 9);
    EXPECT_EQ(me().mask_mode, 2);
    EXPECT_EQ(coll_buf[94 * LS_W + 105], 0);
    EXPECT_EQ(coll_buf[94 * LS_W + 94], -1);   // the old mask is gone
    EXPECT_EQ(at(100, 89), centre);   // almost straight above: 12 x sin cuts to 11
    EXPECT_EQ(at(99, 89), arms);
}

// Player 2's body ramp is drawn in another hue, and his cross in his own
// colours; the classic look draws both alike. Other colours stay as they are.
TEST_F(Players, EachPlayerWearsHisOwnColours) {
    jj[JJ::players] = 2;
    make_sprite(240, 5, 1, {30, 31, 32, 33, 16});
    j[J::cam1_x] = j[J::cam1_y] = j[J::cam2_x] = j[J::cam2_y] = 0;
    PLR[1] = PLR[0];
    PLR[0].x = PLR[0].y = 100;
    PLR[1].x = 200;
    PLR[1].y = 100;
    for (int classic = 0; classic < 2; classic++) {
        prefs[PREF::classic_look] = classic;
        std::memset(vs, 0, sizeof vs);
        draw_players();
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(at(94 + k, 94), 30 + k);
            const int p2 = at(194 + k, 94);
            if (classic) {
                EXPECT_EQ(p2, 30 + k);
            } else {
                EXPECT_TRUE(p2 < 30 || p2 > 33) << "body colour " << 30 + k << " drawn as " << p2;
            }
        }
        EXPECT_EQ(at(198, 94), 16);
        EXPECT_EQ(at(212, 100) != at(112, 100), !classic);   // the crosses' centres
        EXPECT_EQ(at(212, 100), player_colour(1, PCOL::cross_centre));
    }
    prefs[PREF::classic_look] = 0;
    EXPECT_NE(player_colour(0, PCOL::cross_centre), player_colour(1, PCOL::cross_centre));
    EXPECT_NE(player_colour(0, PCOL::map_mark), player_colour(1, PCOL::map_mark));
}

TEST_F(Players, BothViewsUseTheirCameras) {
    jj[JJ::players] = 2;
    make_sprite(240, 1, 1, {9});
    PLR[1].x = PLR[1].y = -500;   // far off the map
    j[J::cam1_x] = 50;
    j[J::cam1_y] = 60;
    j[J::cam2_x] = 80;
    j[J::cam2_y] = 40;
    put(100.7f, 100.2f);
    draw_players();
    EXPECT_EQ(at(100 - 50 - 6, 100 - 60 - 6), 9);
    EXPECT_EQ(at(psx + 100 - 80 - 6, 100 - 40 - 6), 9);
    EXPECT_EQ(me().mask_x, 94);
    EXPECT_EQ(me().mask_y, 94);
    EXPECT_EQ(PLR[1].mask_sprite, 240);   // stamped, though nothing lands on the map
}

TEST_F(Players, JetSpriteFollowsTheHeading) {
    const struct { int dir, sprite; } cases[] = {{250, 266}, {3, 266}, {8, 267}, {192, 278}};
    for (auto &c : cases) {
        j[J::jet_time] = 100;
        j[J::jet_dir] = c.dir;
        me().facing = -1;
        put(200.5f, 300.5f);
        draw_players();
        EXPECT_EQ(me().mask_sprite, c.sprite) << c.dir;
        EXPECT_EQ(me().mask_mode, 1);
        EXPECT_EQ(me().mask_x, 192);
        EXPECT_EQ(me().mask_y, 292);
    }
}

TEST_F(Players, DeadPlayersAreNeitherDrawnNorStamped) {
    make_sprite(240, 4, 4, std::vector<uint8_t>(16, 9));
    j[J::dead_time] = 3;
    put(100, 100);
    draw_players();
    EXPECT_EQ(me().mask_sprite, -1);
    EXPECT_EQ(coll_buf[95 * LS_W + 95], -1);
    EXPECT_EQ(at(95, 95), 0);
}

// A whole match on the headless backend: player 0 throws grenades at
// player 1 on a flat test level until he dies, then watches him come back.
#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

#include "core/game_loop.h"
#include "fixture.h"
#include "platform/headless.h"
#include "players/death.h"
#include "weapons/shots.h"

namespace {
enum : int {
    FLOOR_Y = 400,            // top of the floor
    FLOOR_ROWS = 2,           // 16-pixel block rows of floor
    SOFT = 210,               // destructible ground
    THROWER_CELL = 48 * 160 + 50,   // (400, 384)
    VICTIM_CELL = 48 * 160 + 56,    // (448, 384)
    GRENADES = 3,             // weapon number
    SPARE = 5,                // a weapon the victim holds spare cartridges of
};

// l<n>.txt of a flat floor of soft ground and the two start points.
void write_duel_level(int n) {
    std::ostringstream o;
    int first = FLOOR_Y / 16 * 80, last = first + FLOOR_ROWS * 80;
    for (int b = 0; b < 4000; b++) o << (b >= first && b < last ? 1 : 0) << ' ';
    for (int b = first; b < last; b++)
        for (int k = 0; k < 256; k++) o << SOFT << ' ';
    o << "\n1 1 0 " << THROWER_CELL << " 0\n1 2 0 " << VICTIM_CELL << " 0\n";
    for (int r = 2; r < 20000; r++) o << "0 0 0 0 0\n";
    o << "0\n";
    write_file("l" + std::to_string(n) + ".txt", o.str());
}
}  // namespace

class Duel : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The start-up files from the baked data; everything else is the test's.
        for (const char *f : {"jpal.txt", "tex.txt", "vudida.dat"})
            std::filesystem::copy_file(std::string(GAME_DIR) + "/" + f, scratch_dir() + "/" + f);
        ASSERT_EQ(startup(3), 0) << headless::last_message();
        write_duel_level(0);
        // Weight maps of a thrown shot, 9 x 9 from 4 left of and 5 above its
        // centre: each pixel on ground or a body pushes it away from that side.
        std::vector<uint8_t> wx(81), wy(81);
        for (int r = 0; r < 9; r++)
            for (int c = 0; c < 9; c++) {
                wx[r * 9 + c] = (uint8_t)(17 + (c > 4) - (c < 4));
                wy[r * 9 + c] = (uint8_t)(17 + (r > 5) - (r < 5));
            }
        make_sprite(162, 9, 9, wx, 0);
        make_sprite(163, 9, 9, wy, 81);
        // A solid 12 x 12 body for every walking frame, so the players
        // stand in the collision buffer and stop a grenade.
        make_sprite(240, 12, 12, std::vector<uint8_t>(144, 1), 162);
        for (int s = 241; s <= 248; s++) SWINF[s] = SWINF[240];
        jj[JJ::level] = 1;
        jj[JJ::players] = 2;
        jj[JJ::mode] = 1;
        jj[JJ::start_weapon] = GRENADES;
        jj[JJ::health1] = 100;
        jj[JJ::health2] = 20;   // one grenade kills
        jj[JJ::one_hit] = 1;
        jj[JJ::respawn_mode] = 1;
        jj[JJ::crate_rate] = 0;
        jj[JJ::enemy_respawn] = 0;
        timer_rest = 0;
        start_match();
    }
    void TearDown() override { shutdown_game(); }
    static void key(int kb, bool down, int p = 0) { hold_bound_key(kb, down, p); }
    static void frames(int n) {
        for (int i = 0; i < n; i++) ASSERT_FALSE(game_frame());
    }
};

TEST_F(Duel, GrenadesUntilTheVictimDiesAndComesBack) {
    Body &me = PLR[0], &him = PLR[1];
    frames(20);   // both land on the floor
    pcart[50 + SPARE] = 3;
    // Face him (the start points may have been swapped).
    int toward = him.x > me.x ? KB::right : KB::left;
    key(toward, true);
    frames(1);
    key(toward, false);

    // Throw whenever the magazine is ready and no grenade is out: hold fire
    // for 40 frames (a roll of some 35 pixels, against his body), let go.
    auto grenade_out = [] {
        for (auto &s : SHT)
            if (s.active && s.type == SHOT::grenade) return true;
        return false;
    };
    int throws = 0, held = 0;
    int carts[WEAPONS] = {};   // his spare cartridges as the frame of his death starts
    for (int frame = 0; frame < 3000 && j[J::dead_time + 1] == 0; frame++) {
        if (held == 0 && preload[GRENADES] == 0 && pshot[GRENADES] > 0 && !grenade_out()) {
            key(KB::fire, true);
            held = 1;
            throws++;
        } else if (held > 0 && ++held > 40) {
            key(KB::fire, false);
            held = 0;
        }
        for (int w = 0; w < WEAPONS; w++) carts[w] = pcart[50 + w];
        ASSERT_FALSE(game_frame());
    }
    ASSERT_NE(j[J::dead_time + 1], 0) << throws << " grenades thrown";
    EXPECT_EQ(j[J::dead_time + 1], 2);   // this is the frame of his death
    EXPECT_EQ(him.active, 0);
    EXPECT_EQ(him.last_hit_by, 0);
    EXPECT_EQ(me.kills, 1);
    EXPECT_EQ(him.kills, 0);
    EXPECT_GT(me.health, 0);

    // His spare cartridges lie where he fell, one crate per weapon.
    ASSERT_GT(carts[GRENADES], 0);
    ASSERT_GT(carts[SPARE], 0);
    int grenade_crates = 0, spare_crates = 0;
    for (auto &s : SHT) {
        if (!s.active || s.type != SHOT::crate) continue;
        EXPECT_EQ(s.owner, 1);
        EXPECT_LT(std::fabs(s.x - him.x), 8.0f);
        grenade_crates += s.aux == GRENADES && s.param == carts[GRENADES];
        spare_crates += s.aux == SPARE && s.param == carts[SPARE];
    }
    EXPECT_EQ(grenade_crates, 1);
    EXPECT_EQ(spare_crates, 1);
    EXPECT_EQ(pcart[50 + GRENADES], 2);
    EXPECT_EQ(pcart[50 + SPARE], 0);

    // Back 199 frames later at one of the two respawn points.
    frames(RESPAWN_DELAY - 1);
    EXPECT_EQ(him.active, 0);
    frames(1);
    ASSERT_EQ(him.active, 1);
    EXPECT_EQ(j[J::dead_time + 1], 0);
    EXPECT_EQ(him.health, 200);
    bool at_point = false;
    for (int r = 0; r < 2; r++)
        at_point |= him.x == (float)j[J::spawn_x + r] && std::fabs(him.y - (float)j[J::spawn_y + r]) < 1;
    EXPECT_TRUE(at_point) << him.x << "," << him.y;
}

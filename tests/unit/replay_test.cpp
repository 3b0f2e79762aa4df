// Busy matches replayed from fixed settings and keys must end in the same
// state as before: any change to the frame's work that is meant to be only
// faster shows up here as a different hash.
#include <algorithm>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/state_hash.h"
#include "fixture.h"
#include "platform/headless.h"

namespace {

struct Replay {
    int level, start_weapon, players;
    uint32_t seed;
    int frames;
    uint64_t hash;
};

// A key tapped for `len` frames every `period` frames from `first` on.
struct Tap {
    int key, period, len, first;
};

// Both players fire, walk both ways, aim, jump and dig all through the match.
const Tap TAPS[] = {
    {KEY::F, 37, 20, 5},        {KEY::RSHIFT, 41, 22, 9},  {KEY::T, 150, 10, 60},
    {KEY::ENTER, 170, 10, 80},  {KEY::W, 300, 30, 100},    {KEY::UP, 280, 40, 120},
    {KEY::A, 1400, 400, 0},     {KEY::D, 1400, 700, 700},  {KEY::RIGHT, 1700, 600, 0},
    {KEY::LEFT, 1700, 800, 900}, {KEY::S, 500, 60, 250},   {KEY::DOWN, 450, 50, 200},
};

bool held(const Tap &t, int frame) {
    return frame >= t.first && (frame - t.first) % t.period < t.len;
}

// Levels, weapons that fill the tables (grenades, clusters, swarm bombs,
// rockets, orbs, bullets) and the campaign with its enemies.
const Replay REPLAYS[] = {
    {2, 3, 2, 11, 1500, 0xc274aa706bb2021aull},
    {4, 16, 2, 12, 1500, 0xd52271670587ab56ull},
    {6, 13, 2, 13, 1500, 0x4e1ecbcfde17dc00ull},
    {9, 6, 2, 14, 1500, 0x8bb5489b27386d70ull},
    {10, 15, 2, 15, 1500, 0x580cd67be3c86ea7ull},
    {7, 5, 2, 16, 1500, 0x2363ba868a6c164ull},
    {1, 3, 1, 17, 1500, 0x74151fe1971b3af8ull},
};

class Replays : public GameTest {};

TEST_F(Replays, EndInTheRecordedState) {
    use_baked_data();
    for (const Replay &r : REPLAYS) {
        headless::reset();
        num_en = NUM_EN;   // the game always uses every body record; some tests use fewer
        ASSERT_EQ(startup(r.seed), 0) << headless::last_message();
        timer_rest = 0;
        jj[JJ::level] = r.level;
        jj[JJ::start_weapon] = r.start_weapon;
        jj[JJ::players] = r.players;
        for (const Tap &t : TAPS) headless::set_key(t.key, held(t, 0));
        start_match();
        int most_shots = 0, most_dots = 0;
        for (int n = 0; n < r.frames; n++) {
            for (const Tap &t : TAPS) headless::set_key(t.key, held(t, n));
            if (game_frame()) break;
            int shots = 0, dots = 0;
            for (const Shot &s : SHT) shots += s.active != 0;
            for (const Dot &d : DTS) dots += d.active != 0;
            most_shots = std::max(most_shots, shots);
            most_dots = std::max(most_dots, dots);
        }
        uint64_t h = state_hash();
        EXPECT_EQ(h, r.hash) << "level " << r.level << " weapon " << r.start_weapon
                             << " (at most " << most_shots << " shots and " << most_dots
                             << " dots): 0x" << std::hex << h << "ull";
        shutdown_game();
    }
}

}  // namespace

// Rollback: a session fed late and lost action sets must end in the game an
// offline run of the same actions gives, showing each frame once; the
// snapshots it restores must be the states it saved.
#include <random>
#include <vector>

#include "core/game_loop.h"
#include "core/state_hash.h"
#include "fixture.h"
#include "gfx/gfx.h"
#include "input/sources.h"
#include "net/game_sim.h"
#include "net/rollback.h"

using net::RollbackSession;

namespace {

// A game of one number that every action set changes.
class Toy : public net::Simulation {
public:
    struct State {
        uint64_t h = 1;
        int frame = 0;
    } s, slots[net::SNAPSHOTS];
    std::vector<int> live_steps = std::vector<int>(2000);
    void save(int k) override { slots[k] = s; }
    void load(int k) override { s = slots[k]; }
    void step(const ActionSet a[2], bool live) override {
        s.h = (s.h ^ (uint64_t)(a[0] | a[1] << 8)) * 1099511628211ull + (uint64_t)s.frame;
        if (live) live_steps[s.frame]++;
        s.frame++;
    }
    uint64_t hash_slot(int k) override { return slots[k].h; }
    bool finished() override { return false; }
};

// A player who changes his mind now and then, the same for the same seed.
struct Player {
    std::mt19937 rng;
    ActionSet a = 0;
    explicit Player(unsigned seed) : rng(seed) {}
    ActionSet next() {
        if (rng() % 5 == 0) a = (ActionSet)(rng() & ACT::all);
        return a;
    }
};

// Action sets on their way: arrive at `tick`, unless lost.
struct Packet {
    int tick, first;
    std::vector<ActionSet> actions;
};

// One tick of a peer: take what arrived, add the local actions, send the
// last eight frames through a line that delays and loses.
void tick(RollbackSession &s, Player &p, std::vector<Packet> &in, std::vector<Packet> &out, int now,
          std::mt19937 &line, std::vector<uint16_t> &record) {
    for (size_t i = 0; i < in.size();) {
        if (in[i].tick <= now) {
            for (size_t k = 0; k < in[i].actions.size(); k++) s.add_remote(in[i].first + (int)k, in[i].actions[k]);
            in.erase(in.begin() + (long)i);
        } else {
            i++;
        }
    }
    while (s.wants_local()) s.add_local(p.next());
    Packet m{now + 1 + (int)(line() % 6), std::max(0, s.local_known() - 8), {}};
    for (int f = m.first; f < s.local_known(); f++) m.actions.push_back(s.local_at(f));
    if (line() % 10 != 0) out.push_back(m);
    s.advance();
    // The frames both sides know for sure, as the online match records them.
    while ((int)record.size() < std::min(s.frame(), s.confirmed())) {
        ActionSet a[2];
        s.actions_at((int)record.size(), a);
        record.push_back((uint16_t)(a[0] | a[1] << 8));
    }
}

}  // namespace

TEST(Rollback, TwoPeersOnAPoorLineAgreeWithAnOfflineRun) {
    enum : int { FRAMES = 600 };
    Toy host_game, join_game;
    RollbackSession host(host_game, 0, 2), join(join_game, 1, 2);
    host.set_frame_limit(FRAMES);
    join.set_frame_limit(FRAMES);
    Player p1(1), p2(2);
    std::vector<Packet> to_host, to_join;
    std::mt19937 line(7);
    std::vector<uint16_t> host_record, join_record;
    for (int now = 0; now < 4 * FRAMES; now++) {
        tick(host, p1, to_host, to_join, now, line, host_record);
        tick(join, p2, to_join, to_host, now, line, join_record);
        EXPECT_LE(host.frame() - host.confirmed(), net::MAX_ROLLBACK);
        EXPECT_LE(join.frame() - join.confirmed(), net::MAX_ROLLBACK);
    }
    ASSERT_EQ(host.frame(), FRAMES);
    ASSERT_EQ(join.frame(), FRAMES);
    ASSERT_GE(host.confirmed(), FRAMES);
    ASSERT_GE(join.confirmed(), FRAMES);
    host.settle();
    join.settle();
    EXPECT_EQ(host_game.s.h, join_game.s.h);

    // The same action sets, played straight through.
    ASSERT_EQ(host_record, join_record);
    ASSERT_EQ(host_record.size(), (size_t)FRAMES);
    Toy offline;
    for (uint16_t r : host_record) {
        const ActionSet a[2] = {(ActionSet)(r & 0xff), (ActionSet)(r >> 8)};
        offline.step(a, true);
    }
    EXPECT_EQ(offline.s.h, host_game.s.h);

    EXPECT_GT(host.rollbacks(), 0);
    EXPECT_GT(join.rollbacks(), 0);
    EXPECT_LE(host.max_rollback(), net::MAX_ROLLBACK);
    // Each frame seen and heard once, however often it was re-run.
    for (int f = 0; f < FRAMES; f++) {
        EXPECT_EQ(host_game.live_steps[f], 1) << f;
        EXPECT_EQ(join_game.live_steps[f], 1) << f;
    }
}

TEST(Rollback, WaitsWhenTheRemoteSideFallsBehind) {
    Toy game;
    RollbackSession s(game, 0, 0);
    int stepped = 0;
    for (int k = 0; k < 20; k++) {
        while (s.wants_local()) s.add_local(0);
        stepped += s.advance();
    }
    EXPECT_EQ(stepped, net::MAX_ROLLBACK);
    s.add_remote(0, 0);
    while (s.wants_local()) s.add_local(0);
    EXPECT_TRUE(s.advance());
    EXPECT_FALSE(s.advance());
}

TEST(Rollback, AWrongGuessReRunsFromItsFrame) {
    Toy game;
    RollbackSession s(game, 1, 0);
    s.add_remote(0, ACT::left);
    for (int k = 0; k < 6; k++) {
        s.add_local(ACT::fire);
        ASSERT_TRUE(s.advance());
    }
    // Frames 1..5 ran on the guess "left again"; frame 1 was right, 2 not.
    s.add_remote(1, ACT::left);
    s.add_remote(2, ACT::jump);
    EXPECT_EQ(s.rollbacks(), 0);
    s.settle();
    EXPECT_EQ(s.rollbacks(), 1);
    EXPECT_EQ(s.max_rollback(), 6 - 2);
    // A guess that was right costs nothing.
    s.add_remote(3, ACT::jump);
    s.settle();
    EXPECT_EQ(s.rollbacks(), 1);

    Toy offline;
    const ActionSet remote[6] = {ACT::left, ACT::left, ACT::jump, ACT::jump, ACT::jump, ACT::jump};
    for (int f = 0; f < 6; f++) {
        const ActionSet a[2] = {remote[f], ACT::fire};
        offline.step(a, true);
    }
    EXPECT_EQ(offline.s.h, game.s.h);
}

TEST(Rollback, InputDelayLeavesTheFirstFramesEmpty) {
    Toy game;
    RollbackSession s(game, 0, 3);
    EXPECT_EQ(s.local_known(), 3);
    while (s.wants_local()) s.add_local(ACT::right);
    EXPECT_EQ(s.local_known(), 4);
    EXPECT_EQ(s.local_at(0), 0);
    EXPECT_EQ(s.local_at(3), ACT::right);
    EXPECT_EQ(RollbackSession(game, 0, 9).local_known(), net::MAX_INPUT_DELAY);
}

// ---- the real game ------------------------------------------------------------

class RollbackGame : public GameTest {
protected:
    net::GameSimulation sim;
    void SetUp() override {
        GameTest::SetUp();
        use_baked_data();
        ASSERT_EQ(startup(5), 0) << headless::last_message();
        timer_rest = 0;
        jj[JJ::players] = 2;
        jj[JJ::level] = 1;
        set_input_source(0, &sim.feed);
        set_input_source(1, &sim.feed);
    }
    void TearDown() override {
        set_input_source(0, nullptr);
        set_input_source(1, nullptr);
        live_effects = true;
        solo_view = 0;
        shutdown_game();
    }
    // The same match start every time: a match started after another may
    // inherit some of its leftovers, a restored start inherits nothing.
    std::vector<uint8_t> start;
    void begin() {
        if (start.empty()) {
            jrand_set_state(77);
            start_match();
            start.resize(state_size());
            save_state(start.data());
        }
        restore_state(start.data());
    }
    // Busy play: both players run, jump, dig and fire.
    static void script(int f, ActionSet a[2]) {
        static const ActionSet MOVES[] = {ACT::left | ACT::fire, ACT::right, ACT::fire | ACT::up,
                                          ACT::left | ACT::right, ACT::jump | ACT::right, ACT::fire};
        a[0] = MOVES[(f / 17) % 6];
        a[1] = MOVES[(f / 23 + 3) % 6];
    }
    void run(int from, int to) {
        for (int f = from; f < to; f++) {
            ActionSet a[2];
            script(f, a);
            sim.step(a, true);
        }
    }
};

TEST_F(RollbackGame, SnapshotsGiveBackTheStatesTheySaved) {
    begin();
    run(0, 100);
    StateSnapshot a, b, c;
    a.save();
    const uint64_t ha = state_hash();
    run(100, 106);
    b.save();
    const uint64_t hb = state_hash();
    run(106, 140);
    c.save();
    const uint64_t hc = state_hash();
    run(140, 150);
    // Back and forth in any order, with play in between.
    b.restore();
    EXPECT_EQ(state_hash(), hb);
    a.restore();
    EXPECT_EQ(state_hash(), ha);
    run(100, 103);
    c.restore();
    EXPECT_EQ(state_hash(), hc);
    b.restore();
    EXPECT_EQ(state_hash(), hb);
    // A snapshot saved again after a restore holds the new state.
    run(106, 120);
    const uint64_t h120 = state_hash();
    a.save();
    run(120, 130);
    a.restore();
    EXPECT_EQ(state_hash(), h120);
}

TEST_F(RollbackGame, LateActionsEndInTheSameMatchAsAnOfflineRun) {
    enum : int { FRAMES = 400, LATE = 6 };
    begin();
    run(0, FRAMES);
    const uint64_t offline = state_hash();
    const int kills[2] = {PLR[0].kills, PLR[1].kills};

    begin();
    RollbackSession s(sim, 0, 0);
    // Player 2's actions arrive LATE frames after they were made, in bursts.
    for (int f = 0; f < FRAMES; f++) {
        ActionSet a[2];
        script(f, a);
        s.add_local(a[0]);
        if (f >= LATE && f % 3 == 0)
            for (int g = s.confirmed(); g <= f - LATE; g++) {
                ActionSet b[2];
                script(g, b);
                s.add_remote(g, b[1]);
            }
        ASSERT_TRUE(s.advance()) << f;
    }
    for (int g = s.confirmed(); g < FRAMES; g++) {
        ActionSet b[2];
        script(g, b);
        s.add_remote(g, b[1]);
    }
    s.settle();
    EXPECT_GT(s.rollbacks(), 10);
    EXPECT_EQ(state_hash(), offline);
    EXPECT_EQ(PLR[0].kills, kills[0]);
    EXPECT_EQ(PLR[1].kills, kills[1]);
}

TEST_F(RollbackGame, EachMachinesViewLeavesTheGameAlone) {
    enum : int { FRAMES = 300 };
    begin();
    run(0, FRAMES);
    const uint64_t split = state_hash();
    // The HUD, the map and the palette only look.
    present_frame();
    ASSERT_EQ(state_hash(), split);
    begin();
    run(0, FRAMES);
    ASSERT_EQ(state_hash(), split);
    begin();
    psx = jsx;
    solo_view = 2;
    run(0, FRAMES);
    EXPECT_EQ(state_hash(), split);
}

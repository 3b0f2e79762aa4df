// What rollback costs in a calm duel: saving and restoring the state, and
// re-running eight frames without drawing or sound.
#include <benchmark/benchmark.h>

#include "core/game_loop.h"
#include "core/state_hash.h"
#include "gfx/gfx.h"
#include "input/sources.h"
#include "net/game_sim.h"
#include "platform/headless.h"

namespace {
enum : int { WARM_UP = 80, RERUN = 8 };

// A calm duel on the default level, the players fed by the session's source.
void calm_match(net::GameSimulation &sim) {
    headless::set_key(KEY::SPACE, true);   // answers a missing-level message
    start_match();
    headless::set_key(KEY::SPACE, false);
    timer_rest = 0;
    set_input_source(0, &sim.feed);
    set_input_source(1, &sim.feed);
    const ActionSet none[2] = {0, 0};
    for (int i = 0; i < WARM_UP; i++) sim.step(none, true);
}

// A save, eight frames of play (not timed), and the restore back to it.
void BM_SaveRestore(benchmark::State &state) {
    net::GameSimulation sim;
    calm_match(sim);
    StateSnapshot snap;
    snap.save();
    const ActionSet none[2] = {0, 0};
    for (auto _ : state) {
        snap.save();
        state.PauseTiming();
        for (int i = 0; i < RERUN; i++) sim.step(none, true);
        state.ResumeTiming();
        snap.restore();
    }
    set_input_source(0, nullptr);
    set_input_source(1, nullptr);
}

// The deepest rollback: restore, then eight frames re-run and saved again.
void BM_Resim8(benchmark::State &state) {
    net::GameSimulation sim;
    calm_match(sim);
    const ActionSet none[2] = {0, 0};
    sim.save(0);
    for (auto _ : state) {
        sim.load(0);
        for (int i = 0; i < RERUN; i++) {
            sim.save(1 + i);
            sim.step(none, false);
        }
    }
    set_input_source(0, nullptr);
    set_input_source(1, nullptr);
}
}  // namespace

BENCHMARK(BM_SaveRestore)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Resim8)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The cost of the computer opponent's decision for one frame: two normal
// bots play the default level, and only their calls are timed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bot/bot.h"
#include "core/game_loop.h"
#include "core/records.h"
#include "input/sources.h"
#include "platform/headless.h"

namespace {
enum : int { NORMAL = 2, SEED = 11 };

// Hands the frame loop the actions the bots chose outside it.
class Chosen : public InputSource {
public:
    ActionSet actions[2] = {0, 0};
    ActionSet next(int player, int) override { return actions[player & 1]; }
};

void BM_BotDecision(benchmark::State &state) {
    Chosen chosen;
    InputSource *bots[2];
    int frame = 0;
    auto begin = [&] {
        bots[0] = make_bot(0, NORMAL, SEED);
        bots[1] = make_bot(1, NORMAL, SEED + 1);
        set_input_source(0, &chosen);
        set_input_source(1, &chosen);
        headless::set_key(KEY::SPACE, true);
        start_match();
        headless::set_key(KEY::SPACE, false);
        timer_rest = 0;
        frame = 0;
    };
    begin();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int p = 0; p < 2; p++) chosen.actions[p] = bots[p]->next(p, frame);
        auto t1 = std::chrono::steady_clock::now();
        // One bot's decision per iteration.
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / 2);
        frame++;
        if (game_frame()) begin();
    }
    set_input_source(0, nullptr);
    set_input_source(1, nullptr);
}
}  // namespace

BENCHMARK(BM_BotDecision)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

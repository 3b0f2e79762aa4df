// The cost of one whole frame (simulation and both views) on the default
// level, calm and under stress, of the simulation steps alone, against the
// bare cost of clearing and copying the bytes every frame has to touch.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/game_loop.h"
#include "core/records.h"
#include "core/state_hash.h"
#include "core/random.h"
#include "modes/modes.h"
#include "particles/dots.h"
#include "platform/headless.h"
#include "terrain/terrain.h"
#include "weapons/shots.h"

namespace {
enum : int {
    WARM_UP = 80,               // frames of fade-in and landing before timing
    RESTORE_EVERY = 25,         // frames between resets of the stress state
    STRESS_GRENADES = 1800,     // with the level's own shots, the table nearly full
    STRESS_FIRE = 4500,         // with the level's fixtures, the dot table nearly full
    LONG_FUSE = 1000000,        // passes: nothing blasts while timed
    FIRE_LIFE = 3000,
};

// Starts a match on the default settings and lets it settle.
void start() {
    // Space answers the missing-level message, should the level not be baked.
    headless::set_key(KEY::SPACE, true);
    start_match();
    headless::set_key(KEY::SPACE, false);
    timer_rest = 0;   // pacing is not part of the cost
    for (int i = 0; i < WARM_UP; i++) game_frame();
}

// A random point of open air on the map.
void air_point(float &x, float &y) {
    for (int tries = 0; tries < 100; tries++) {
        int px = jrand() % LS_W, py = jrand() % LS_H;
        if (gp(px, py, 0) == 0) {
            x = (float)px;
            y = (float)py;
            return;
        }
    }
    x = LS_W / 2.0f;
    y = 10;
}

// Everything a frame changes, so the stress state can be put back.
struct Saved {
    std::vector<uint8_t> land = std::vector<uint8_t>(LS_W * LS_H);
    std::vector<Shot> shots = std::vector<Shot>(NUM_SHT);
    std::vector<Dot> dots = std::vector<Dot>(NUM_DTS);
    std::vector<Body> bodies = std::vector<Body>(NUM_EN);
    std::vector<int32_t> state = std::vector<int32_t>(J_SIZE), settings = std::vector<int32_t>(JJ_SIZE);
    std::vector<float> reals = std::vector<float>(F_SIZE);
    void save() {
        std::memcpy(land.data(), ls, sizeof ls);
        std::memcpy(shots.data(), SHT, sizeof SHT);
        std::memcpy(dots.data(), DTS, sizeof DTS);
        std::memcpy(bodies.data(), PLR, sizeof PLR);
        std::memcpy(state.data(), j, sizeof j);
        std::memcpy(settings.data(), jj, sizeof jj);
        std::memcpy(reals.data(), f, sizeof f);
    }
    void restore() const {
        std::memcpy(ls, land.data(), sizeof ls);
        std::memcpy(SHT, shots.data(), sizeof SHT);
        std::memcpy(DTS, dots.data(), sizeof DTS);
        std::memcpy(PLR, bodies.data(), sizeof PLR);
        std::memcpy(j, state.data(), sizeof j);
        std::memcpy(jj, settings.data(), sizeof jj);
        std::memcpy(f, reals.data(), sizeof f);
        std::memset(expx, 0, sizeof expx);
        std::memset(expy, 0, sizeof expy);
        recount_tables();
        touch_all_rows();   // the ground and bodies were put back by hand
    }
};

void BM_FrameCalmDuel(benchmark::State &state) {
    start();
    for (auto _ : state) {
        if (game_frame()) {
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
    }
}

void BM_FrameStress(benchmark::State &state) {
    start();
    jsrand(99);
    for (int k = 0; k < STRESS_GRENADES; k++) {
        float x, y;
        air_point(x, y);
        float vx = (float)(jrand() % 200 - 100) / 1000, vy = (float)(jrand() % 200 - 100) / 1000;
        if (new_sht(k & 1 ? 0 : 1, SHOT::grenade, LONG_FUSE, x, y, vx, vy, 0, 0, k & 1) < 0) break;
    }
    for (int k = 0; k < STRESS_FIRE; k++) {
        float x, y;
        air_point(x, y);
        float vx = (float)(jrand() % 100 - 50) / 100, vy = (float)(jrand() % 100 - 50) / 100;
        if (new_dts(DOT::fire, FIRE_LIFE + jrand() % 100, x, y, vx, vy, -1) < 0) break;
    }
    int shots = 0, dots = 0;
    for (auto &s : SHT) shots += s.active != 0;
    for (auto &d : DTS) dots += d.active != 0;
    state.counters["shots"] = shots;
    state.counters["dots"] = dots;

    Saved saved;
    saved.save();
    int n = 0;
    for (auto _ : state) {
        if (++n % RESTORE_EVERY == 0) {
            state.PauseTiming();
            saved.restore();
            state.ResumeTiming();
        }
        game_frame();
    }
}

// The simulation steps of a calm frame without any drawing: what a frame
// re-run for online play costs at the least.
void BM_SimCalmDuel(benchmark::State &state) {
    start();
    for (auto _ : state) {
        levs(0);
        simulation_steps();
    }
}

// The floor under any frame: clear and copy both views and both force grids.
void BM_BytesBaseline(benchmark::State &state) {
    const size_t views = 2 * 320 * 400;
    static std::vector<uint8_t> view_copy(views), grid_copy(2 * EXP_SIZE);
    for (auto _ : state) {
        std::memset(vs, 0, views);
        std::memcpy(view_copy.data(), vs, views);
        std::memset(expx, 0, EXP_SIZE);
        std::memset(expy, 0, EXP_SIZE);
        std::memcpy(grid_copy.data(), expx, EXP_SIZE);
        std::memcpy(grid_copy.data() + EXP_SIZE, expy, EXP_SIZE);
        benchmark::DoNotOptimize(view_copy.data());
        benchmark::DoNotOptimize(grid_copy.data());
        benchmark::ClobberMemory();
    }
}

// Prints as usual and keeps the median real time of each benchmark.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> median;
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                median[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
}  // namespace

BENCHMARK(BM_BytesBaseline)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameCalmDuel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SimCalmDuel)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameStress)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    set_data_dir(GAME_DIR);
    if (startup(1) != 0) {
        std::fprintf(stderr, "the game cannot start from %s: %s\n", GAME_DIR, headless::last_message().c_str());
        return 1;
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double base = reporter.median["BM_BytesBaseline"];
    if (base > 0) {
        std::printf("\nmedian frame time, and its ratio to clearing and copying the frame's bytes (%.1f us):\n",
                    base);
        for (const char *name : {"BM_FrameCalmDuel", "BM_SimCalmDuel", "BM_FrameStress"}) {
            auto it = reporter.median.find(name);
            if (it != reporter.median.end())
                std::printf("  %-18s %10.1f us  x%.1f\n", name, it->second, it->second / base);
        }
        // The summary lines scripts read: one a case.
        std::printf("\n");
        const struct {
            const char *bench, *label;
        } summary[] = {{"BM_FrameCalmDuel", "calm"}, {"BM_SimCalmDuel", "sim"}, {"BM_FrameStress", "stress"}};
        for (const auto &c : summary) {
            auto it = reporter.median.find(c.bench);
            if (it != reporter.median.end()) std::printf("%s ratio %.2f\n", c.label, it->second / base);
        }
        auto stress = reporter.median.find("BM_FrameStress");
        if (stress != reporter.median.end()) std::printf("stress_ms %.2f\n", stress->second / 1000.0);
    }
    double calm = reporter.median["BM_FrameCalmDuel"], bot = reporter.median["BM_BotDecision"];
    if (calm > 0 && bot > 0) {
        std::printf("one bot's decision for a frame: %.2f us, %.3f of the calm frame\n", bot, bot / calm);
    }
    // The cost of rollback, one line each for scripts.
    if (reporter.median.count("BM_SaveRestore")) std::printf("save_restore_us %.1f\n", reporter.median["BM_SaveRestore"]);
    if (reporter.median.count("BM_Resim8")) std::printf("resim8_ms %.2f\n", reporter.median["BM_Resim8"]);
    shutdown_game();
    benchmark::Shutdown();
    return 0;
}

// seasonbench: how long a racing day with all its races takes when played through the facade
// without the view (the shell's skip through the day), and a whole season of such days, of a
// flat game and of a game of both codes. The game is a new betting-and-life game of the
// shipped world.
#include <benchmark/benchmark.h>

#include <memory>

#include "tools/headless/headless_season.h"

namespace {

bool startGame(headless::codes c) { return headless::startGame("seasonbench", c, CORVANEL_BIN_DIR); }

headless::codes codesOf(const benchmark::State& state) {
    return state.range(0) == 0 ? headless::codes::flat : headless::codes::both;
}

// One day of the season, its start, races and close; a new game (outside the timing) once the
// season is over.
void oneDay(benchmark::State& state) {
    bool g = startGame(codesOf(state));
    if (!g) {
        state.SkipWithError("no game");
        return;
    }
    auto block = std::make_unique<RaceDayData>();
    long long racesRun = 0;
    for (auto _ : state) {
        bool ended = false;
        racesRun += headless::playDay(*block, ended);
        if (ended) {
            state.PauseTiming();
            g = startGame(codesOf(state));
            state.ResumeTiming();
            if (!g) {
                state.SkipWithError("no game");
                return;
            }
        }
    }
    state.counters["races/day"] = benchmark::Counter(static_cast<double>(racesRun), benchmark::Counter::kAvgIterations);
}

void wholeSeason(benchmark::State& state) {
    auto block = std::make_unique<RaceDayData>();
    long long racesRun = 0;
    int days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bool g = startGame(codesOf(state));
        state.ResumeTiming();
        if (!g) {
            state.SkipWithError("no game");
            return;
        }
        racesRun += headless::playSeason(*block, days);
    }
    state.counters["days"] = days;
    state.counters["races"] = benchmark::Counter(static_cast<double>(racesRun), benchmark::Counter::kAvgIterations);
}

}  // namespace

// Argument: 0 a flat game, 1 a game of both codes.
BENCHMARK(oneDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(wholeSeason)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();

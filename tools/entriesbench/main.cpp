// entriesbench: how long the entries window takes to roll on by one racing day in a full world
// (the day that leaves, the new day's meetings at the far end, the AI trainers' fields of the
// day coming within a week, and today's ballot, weights, draws and jockeys). The world's own
// day (gWorld.advanceDay) runs between the timed rolls and is not counted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/programme/race_entries.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

namespace fs = std::filesystem;

// A day in the home region's flat and jumps seasons.
constexpr int kStartDay = 150;

void setUp(int racingCode) {
    static const fs::path user = fs::temp_directory_path() / "corvanel-entriesbench";
    fs::create_directories(user / "saves");
    fs::current_path(CORVANEL_BIN_DIR);
    LIB::setUserFolder(user.string() + "/");
    gProgramFolder = CORVANEL_BIN_DIR;
    gGame.gameMode = 1;
    gGame.homeRegion = 1;
    gGame.racingCode = racingCode;
    seedRandom(2026);
    initWorld(1, nullptr, 0);
    gGame.today = kStartDay;
    gEntries.reset();
    gEntries.beginRaceDay(true);
}

void rollWindow(benchmark::State& state) {
    setUp(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        for (gc::meeting& m : gGame.currentDay->meetings) m.nextRace = m.raceCount + 1;
        gEntries.closeRaceDay();
        gWorld.advanceDay(nullptr);
        state.ResumeTiming();
        gEntries.beginRaceDay(true);
        benchmark::DoNotOptimize(gEntries.dayCount());
    }
    state.counters["runnersToday"] = static_cast<double>(gEntries.dayAt(1)->runnerTotal());
    gEntries.reset();
    gGame.currentDay = nullptr;
    gWorld.releaseRecords();
}

}  // namespace

// Racing codes 0 (flat), 1 (jumps) and 2 (both).
BENCHMARK(rollWindow)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_MAIN();

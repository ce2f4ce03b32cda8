// worldbench: how long initWorld takes to build a whole new world (every database file, the
// model texts, the horse population and the placing passes) from the shipped data folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

namespace fs = std::filesystem;

void setUp(int racingCode) {
    static const fs::path user = fs::temp_directory_path() / "corvanel-worldbench";
    fs::create_directories(user / "saves");
    fs::current_path(CORVANEL_BIN_DIR);
    LIB::setUserFolder(user.string() + "/");
    gProgramFolder = CORVANEL_BIN_DIR;
    gGame.gameMode = 1;
    gGame.homeRegion = 1;
    gGame.racingCode = racingCode;
}

void newWorld(benchmark::State& state) {
    setUp(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        initWorld(1, nullptr, 0);
        benchmark::DoNotOptimize(gWorld.horseSlots.size());
    }
    state.counters["horses"] = static_cast<double>(gWorld.horseSlots.size());
    gWorld.releaseRecords();
}

}  // namespace

// Racing codes 0 (flat), 1 (jumps) and 2 (both).
BENCHMARK(newWorld)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

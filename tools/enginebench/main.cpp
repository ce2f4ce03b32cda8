// enginebench: one race of 20 runners of the shipped world run to its result without the view
// (set-up, performance and plan, finishing order, card and run state), and the same with the
// result step's form book and records left out of the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/stable/map_location.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

namespace fs = std::filesystem;

void loadWorld() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    static const fs::path user = fs::temp_directory_path() / "corvanel-enginebench";
    fs::create_directories(user / "saves");
    fs::current_path(CORVANEL_BIN_DIR);
    LIB::setUserFolder(user.string() + "/");
    gProgramFolder = CORVANEL_BIN_DIR;
    gSiteSettings = gc::siteSettings{};
    gGame.gameMode = 1;
    gGame.homeRegion = 1;
    gGame.racingCode = gc::kFlatAndJumps;
    seedRandom(1u);
    initWorld(0, nullptr, 0);
}

// Twenty horses of the home region with their trainers and jockeys.
gc::raceField field(float furlongs, int obstacleKind) {
    const gc::regionRecord& r = *gWorld.regionTables(1);
    gc::raceField f;
    f.distance = furlongs;
    f.obstacleKind = obstacleKind;
    f.going = 4;
    f.raceType = 24;
    for (int id : r.horseLists[gc::kRacingHorseList]) {
        gc::horse* h = gWorld.horse(id);
        if (h == nullptr || h->trainer() == nullptr) continue;
        gc::raceRunner runner;
        runner.horse = h;
        runner.slot = gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
        runner.trainer = h->trainer();
        runner.jockey = r.jockeys[f.runners.size() % r.jockeys.size()];
        runner.draw = static_cast<int>(f.runners.size()) + 1;
        f.runners.push_back(runner);
        if (f.runnerCount() == 20) break;
    }
    return f;
}

void raceWithoutView(benchmark::State& state) {
    loadWorld();
    const gc::raceField f = field(static_cast<float>(state.range(0)), static_cast<int>(state.range(1)));
    RaceState rs;
    for (auto _ : state) {
        setUpRaceRun(f, &rs);
        prepareRace(0, false, false);
        runRaceWithoutView();
        benchmark::DoNotOptimize(gRaceEngine.winner());
    }
}

}  // namespace

// Distance in furlongs and obstacle kind (0 flat, 1 fences, 2 hurdles).
BENCHMARK(raceWithoutView)->Args({8, 0})->Args({12, 0})->Args({24, 1})->Args({16, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

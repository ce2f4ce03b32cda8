// seasonbench: how long a racing day with all its races takes when played through the facade
// without the view (the shell's skip through the day), and a whole season of such days. The game
// is a new betting-and-life game of the shipped world.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/game/game_state.h"
#include "model/world/world.h"

namespace {

namespace fs = std::filesystem;

// More days than any season has.
constexpr int kMaxSeasonDays = 400;

GameFacade* startGame() {
    const fs::path user = fs::temp_directory_path() / "corvanel-seasonbench";
    fs::create_directories(user / "saves");
    fs::current_path(CORVANEL_BIN_DIR);
    static std::string prefix;
    prefix = user.string() + "/";
    setGameMode(gc::kBettingLifeMode, 0);
    GameFacade* g = newGame(1, 1, true, false, 1, 0, 0, 0, 0, 0, 1, prefix.c_str(), CORVANEL_BIN_DIR, 3, 0, 0, 12,
                            nullptr);
    if (g == nullptr) return nullptr;
    PlayersRecord players;
    players.count = 1;
    players.moneyBase = 10;
    std::snprintf(players.players[0].name, sizeof players.players[0].name, "Bench Player");
    g->addPlayers(players, false);
    return g;
}

// One day: its start, every race prepared and finished without the view, its close. Answers the
// races run; seasonEnded reports the season's last day.
int playDay(GameFacade& g, RaceDayData& block, bool& seasonEnded) {
    int races = 0;
    g.beginDay(&block, true, true);
    while (g.prepareNextRace(&block)) {
        g.finishRace(&block, 0, true);
        ++races;
    }
    seasonEnded = false;
    g.endDay(&seasonEnded);
    return races;
}

// One day of the season, its start, races and close; a new game (outside the timing) once the
// season is over.
void oneDay(benchmark::State& state) {
    GameFacade* g = startGame();
    if (g == nullptr) {
        state.SkipWithError("no game");
        return;
    }
    auto block = std::make_unique<RaceDayData>();
    long long racesRun = 0;
    for (auto _ : state) {
        bool ended = false;
        racesRun += playDay(*g, *block, ended);
        if (ended) {
            state.PauseTiming();
            g = startGame();
            state.ResumeTiming();
            if (g == nullptr) {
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
        GameFacade* g = startGame();
        state.ResumeTiming();
        if (g == nullptr) {
            state.SkipWithError("no game");
            return;
        }
        bool ended = false;
        for (days = 0; days < kMaxSeasonDays && !ended; ++days) racesRun += playDay(*g, *block, ended);
    }
    state.counters["days"] = days;
    state.counters["races"] = benchmark::Counter(static_cast<double>(racesRun), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(oneDay)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(wholeSeason)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();

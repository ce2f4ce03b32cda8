// savebench: how long saving a mid-season game to a slot takes, and loading it back (both files,
// the companion zip included). The game is a new game of the shipped world played on 60 days.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/game/game_state.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDaysPlayed = 60;

struct Game {
    std::string user;
    std::string slot;
    GameFacade* facade = nullptr;
};

Game& midSeasonGame() {
    static Game game = [] {
        Game g;
        const fs::path user = fs::temp_directory_path() / "corvanel-savebench";
        fs::create_directories(user / "saves");
        fs::current_path(CORVANEL_BIN_DIR);
        g.user = user.string() + "/";
        g.slot = g.user + "saves/1.sav";
        setGameMode(gc::kBettingLifeMode, 0);
        g.facade = newGame(1, 1, true, false, 1, 0, 0, 0, 0, 0, 1, g.user.c_str(), CORVANEL_BIN_DIR, 3, 0, 0, 12,
                           nullptr);
        if (g.facade == nullptr) return g;
        PlayersRecord players;
        players.count = 1;
        players.moneyBase = 10;
        std::snprintf(players.players[0].name, sizeof players.players[0].name, "Bench Player");
        g.facade->addPlayers(players, false);
        for (int day = 0; day < kDaysPlayed; ++day) {
            bool seasonEnded = false;
            g.facade->endDay(&seasonEnded);
        }
        return g;
    }();
    return game;
}

void saveGame(benchmark::State& state) {
    Game& g = midSeasonGame();
    if (g.facade == nullptr) {
        state.SkipWithError("no game");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(g.facade->saveGame(g.slot.c_str(), g.user.c_str(), 0));
    state.counters["bytes"] = static_cast<double>(fs::file_size(g.slot));
}

void loadGame(benchmark::State& state) {
    Game& g = midSeasonGame();
    if (g.facade == nullptr || !g.facade->saveGame(g.slot.c_str(), g.user.c_str(), 0)) {
        state.SkipWithError("no saved game");
        return;
    }
    for (auto _ : state) {
        std::uint8_t difficulty = 0;
        int mode = 0;
        if (!g.facade->loadGame(g.slot.c_str(), 0, 0, 0, g.user.c_str(), &difficulty, &mode, 0)) {
            state.SkipWithError(GameFacade::lastLoadError().c_str());
            return;
        }
    }
}

}  // namespace

BENCHMARK(saveGame)->Unit(benchmark::kMillisecond);
BENCHMARK(loadGame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

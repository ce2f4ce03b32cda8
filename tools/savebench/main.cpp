// savebench: how long saving a game to a slot takes, and loading it back (both files, the
// companion zip included), for a game at the end of its first season and one at the end of its
// twentieth. The games are new games of the shipped world whose racing days are played through the
// facade without the view, as the shell's skip does; one game is played for twenty seasons and
// saved at the end of the first and of the last (this takes about a minute before the timings).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/game/game_state.h"

namespace {

namespace fs = std::filesystem;

// More days than any season has.
constexpr int kMaxSeasonDays = 400;
constexpr int kLastSeason = 20;

struct Bench {
    std::string user;
    bool facade = false;
    bool played = false;
} gBench;

std::string slotPath(int slot) { return gBench.user + "saves/" + std::to_string(slot) + ".sav"; }

// The save made at the end of a season count.
std::string keptPath(int seasons) { return gBench.user + "saves/season" + std::to_string(seasons) + ".sav"; }

bool startGame() {
    setGameMode(gc::kBettingLifeMode, 0);
    bool g = newGame(1, 1, true, false, 1, 0, 0, 0, 0, 0, 1, gBench.user.c_str(), CORVANEL_BIN_DIR, 3, 0, 0,
                            12, nullptr);
    if (!g) return false;
    PlayersRecord players;
    players.count = 1;
    players.moneyBase = 10;
    std::snprintf(players.players[0].name, sizeof players.players[0].name, "Bench Player");
    GameFacade::addPlayers(players, false);
    return g;
}

// Plays racing days until a season has ended; false when a day refuses to close.
bool playSeason(RaceDayData& block) {
    for (int day = 0; day < kMaxSeasonDays; ++day) {
        GameFacade::beginDay(&block, true, true);
        while (GameFacade::prepareNextRace(&block)) GameFacade::finishRace(&block, 0, true);
        bool ended = false;
        if (!GameFacade::endDay(&ended)) return false;
        if (ended) return true;
    }
    return false;
}

bool loadInto(const std::string& path) {
    std::uint8_t difficulty = 0;
    int mode = 0;
    return GameFacade::loadGame(path.c_str(), 0, 0, 0, gBench.user.c_str(), &difficulty, &mode, 0);
}

bool copyPair(const std::string& from, const std::string& to) {
    std::error_code ec;
    for (const auto& [a, b] : {std::pair{from, to}, std::pair{from.substr(0, from.size() - 1) + "x",
                                                             to.substr(0, to.size() - 1) + "x"}}) {
        fs::copy_file(a, b, fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
    }
    return true;
}

// One game played to the end of its last kept season, saved at each kept season's end.
bool playGames() {
    if (gBench.played) return gBench.facade;
    gBench.played = true;
    gBench.facade = startGame();
    if (!gBench.facade) return false;
    auto block = std::make_unique<RaceDayData>();
    for (int s = 1; s <= kLastSeason; ++s) {
        if (!playSeason(*block)) return false;
        if ((s == 1 || s == kLastSeason) && !GameFacade::saveGame(keptPath(s).c_str(), gBench.user.c_str(), 0))
            return false;
    }
    return true;
}

// The game of the given season count is the running game afterwards.
bool prepareGame(int seasons) { return playGames() && loadInto(keptPath(seasons)); }

double residentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void saveGame(benchmark::State& state, int seasons) {
    if (!prepareGame(seasons)) {
        state.SkipWithError("no game");
        return;
    }
    const std::string slot = slotPath(1);
    for (auto _ : state)
        if (!GameFacade::saveGame(slot.c_str(), gBench.user.c_str(), 0)) {
            state.SkipWithError("the save failed");
            return;
        }
    state.counters["state_MB"] = static_cast<double>(fs::file_size(slot)) / 1e6;
    state.counters["peak_RSS_MB"] = residentMegabytes();
}

void loadGame(benchmark::State& state, int seasons) {
    if (!prepareGame(seasons) || !copyPair(keptPath(seasons), slotPath(2))) {
        state.SkipWithError("no saved game");
        return;
    }
    const std::string slot = slotPath(2);
    for (auto _ : state)
        if (!loadInto(slot)) {
            state.SkipWithError(GameFacade::lastLoadError().c_str());
            return;
        }
    state.counters["peak_RSS_MB"] = residentMegabytes();
}

}  // namespace

BENCHMARK_CAPTURE(saveGame, season1, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadGame, season1, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveGame, season20, 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadGame, season20, 20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const fs::path user = fs::temp_directory_path() / "corvanel-savebench";
    fs::create_directories(user / "saves");
    fs::current_path(CORVANEL_BIN_DIR);
    gBench.user = user.string() + "/";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A new betting-and-life game of the shipped world played through the facade without the view,
// as the shell's skip through the day plays it. Shared by the tools that play seasons.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/game/game_state.h"

namespace headless {

// More days than any season has.
constexpr int kMaxSeasonDays = 400;

// Racing codes of the new game.
enum class codes { flat, jumps, both };

// A new game with one player; none when it could not be made. The tool's own user folder is
// under the temporary folder; the data folder is the build's.
inline bool startGame(const char* toolName, codes c, const char* binDir) {
    namespace fs = std::filesystem;
    const fs::path user = fs::temp_directory_path() / (std::string("corvanel-") + toolName);
    fs::create_directories(user / "saves");
    fs::current_path(binDir);
    static std::string prefix;
    prefix = user.string() + "/";
    setGameMode(gc::kBettingLifeMode, 0);
    const bool flat = c != codes::jumps;
    const bool jumps = c != codes::flat;
    bool g = newGame(1, 1, flat, jumps, 1, 0, 0, 0, 0, 0, 1, prefix.c_str(), binDir, 3, 0, 0, 12, nullptr);
    if (!g) return false;
    PlayersRecord players;
    players.count = 1;
    players.moneyBase = 10;
    std::snprintf(players.players[0].name, sizeof players.players[0].name, "Bench Player");
    GameFacade::addPlayers(players, false);
    return g;
}

// One day: its start, every race prepared and finished without the view, its close. Each race
// is handed to onRace(prepared) before and onRace(finished) after it runs. Answers the races
// run; seasonEnded reports the season's last day.
struct noRaceHook {
    void operator()(bool) const {}
};
template <typename Hook = noRaceHook>
int playDay(RaceDayData& block, bool& seasonEnded, Hook&& onRace = {}) {
    int races = 0;
    GameFacade::beginDay(&block, true, true);
    while (GameFacade::prepareNextRace(&block)) {
        onRace(false);
        GameFacade::finishRace(&block, 0, true);
        onRace(true);
        ++races;
    }
    seasonEnded = false;
    GameFacade::endDay(&seasonEnded);
    return races;
}

// A whole season from a new game's first day to its last; answers the races run.
template <typename Hook = noRaceHook>
long long playSeason(RaceDayData& block, int& days, Hook&& onRace = {}) {
    long long races = 0;
    bool ended = false;
    for (days = 0; days < kMaxSeasonDays && !ended; ++days) races += playDay(block, ended, onRace);
    return races;
}

}  // namespace headless

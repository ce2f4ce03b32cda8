// A test suite base that starts a new game of the shipped world in a temporary per-user folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/programme/day.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

// What differs between the suites that play a new game: the game mode, the player and the money.
struct NewGameSetup {
    int gameMode = 1;
    int moneyBase = 1000;
    const char* playerName = "Player";  // nullptr: the game starts with no players
    bool jumps = false;
    int players = 1;                      // the first named playerName, then "<playerName> 2", ...
    int colourCount = 12;                 // the silks designs the trainers' colours are drawn from
};

// Suites derive from this and call startGame() from SetUpTestSuite() and endGame() from
// TearDownTestSuite(); one suite runs at a time, so the game's pointers can be shared.
class NewGameFixture : public ::testing::Test {
protected:
    static void startGame(const NewGameSetup& setup) {
        dir = new TempDir();
        std::filesystem::create_directories(dir->path() / "saves");
        oldPath = std::filesystem::current_path();
        std::filesystem::current_path(CORVANEL_BIN_DIR);
        setGameMode(setup.gameMode, 0);
        const std::string user = dir->prefix();
        game = newGame(1, 1, true, setup.jumps, 1, 0, 0, 0, 0, 0, 1, user.c_str(), CORVANEL_BIN_DIR, 3, 0, 0, setup.colourCount,
                       nullptr);
        ASSERT_TRUE(game);
        if (setup.playerName == nullptr) return;
        PlayersRecord players;
        players.count = setup.players;
        players.moneyBase = setup.moneyBase;
        std::snprintf(players.players[0].name, sizeof players.players[0].name, "%s", setup.playerName);
        for (int n = 1; n < setup.players; ++n)
            std::snprintf(players.players[n].name, sizeof players.players[n].name, "%s %d", setup.playerName, n + 1);
        ASSERT_TRUE(GameFacade::addPlayers(players, false));
    }

    static void endGame() {
        deleteGame();
        gWorld.releaseRecords();
        gGame.bookmaker.reset();
        setGameMode(0, 0);
        LIB::setFatalCleanup(nullptr);
        LIB::setUserFolder("");
        std::filesystem::current_path(oldPath);
        delete dir;
        dir = nullptr;
        game = false;
    }

    // The first player's trainer.
    static gc::trainer& player() { return *GameFacade::playerTrainer(1); }

    // One racing day played whole without a view: every race run, then the day's end.
    static void raceDay(RaceDayData* block) {
        GameFacade::beginDay(block, false, true);
        while (GameFacade::prepareNextRace(block)) GameFacade::finishRace(block, 1, true);
        bool ended = false;
        GameFacade::endDay(&ended);
    }

    // A day whose meetings have races with the given runner counts.
    static void makeDay(gc::day& d, std::initializer_list<std::initializer_list<int>> meetings) {
        for (const auto& runners : meetings) {
            gc::meeting& m = d.meetings.emplace_back();
            for (int n : runners) m.races.emplace_back().race.runners = n;
            m.raceCount = static_cast<int>(m.races.size());
        }
    }

    static inline bool game = false;
    static inline TempDir* dir = nullptr;
    static inline std::filesystem::path oldPath;
};

}  // namespace testsupport

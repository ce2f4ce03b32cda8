// Games replacing games in one process: a new game or a loaded one leaves nothing of the world
// before it reachable, so each game races and skips on its own world only.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "model/game/game_state.h"
#include "model/racing/form_book.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"

namespace {

// Every test starts with a game running (the fixture's), which the test's games replace.
class GameLifecycle : public testsupport::NewGameFixture {
protected:
    void SetUp() override { startGame({gc::kBettingLifeMode, 100, "Ann Player"}); }
    void TearDown() override { endGame(); }

    // A betting-mode game of one player, replacing any game that runs, with its first day begun.
    bool start() {
        setGameMode(gc::kBettingLifeMode, 1);
        const std::string user = dir->prefix();
        bool game = newGame(1, 1, true, false, 1, 0, 0, 0, 0, 0, 1, user.c_str(), CORVANEL_BIN_DIR, 3, 0, 0, 12, nullptr);
        if (!game) return false;
        PlayersRecord players;
        players.count = 1;
        players.moneyBase = 100;
        std::snprintf(players.players[0].name, sizeof players.players[0].name, "Ann Player");
        players.players[0].valueA = 30;
        if (!GameFacade::addPlayers(players, false)) return false;
        GameFacade::assignStartingOwners();
        GameFacade::beginDay(&block, true, true);
        return game;
    }

    // Plays out the rest of today, race by race without the race view, and begins tomorrow.
    void skipRestOfDay() {
        for (int step = 0; step < 400; ++step) {
            if (GameFacade::prepareNextRace(&block)) GameFacade::finishRace(&block, 1, true);
            bool ended = false;
            if (GameFacade::endDay(&ended)) {
                GameFacade::beginDay(&block, true, true);
                return;
            }
        }
        FAIL() << "the day did not close";
    }

    static inline RaceDayData block{};
};

// The race the first game made ready is gone with it: the next game's finishRace, with no race
// of its own made ready, runs nothing and records no form card.
TEST_F(GameLifecycle, ARaceMadeReadyInOneGameIsNotRunInTheNext) {
    bool first = start();
    ASSERT_TRUE(first);
    ASSERT_TRUE(GameFacade::prepareNextRace(&block));
    bool second = start();
    ASSERT_TRUE(second);
    const int cards = gFormBook.cardCount();
    GameFacade::finishRace(&block, 1, true);
    EXPECT_EQ(gFormBook.cardCount(), cards);
}

// Two, then three games in turn, each left in the middle of a race day: every game races and
// skips its own days.
TEST_F(GameLifecycle, EachOfThreeGamesRacesAndSkipsOverTheOneBefore) {
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE(game);
        bool facade = start();
        ASSERT_TRUE(facade);
        const int today = gGame.today;
        skipRestOfDay();
        EXPECT_EQ(gGame.today, today + 1);
        EXPECT_GT(gFormBook.cardCount(), 0);
        // The next game starts while a race of this one is made ready.
        ASSERT_TRUE(GameFacade::prepareNextRace(&block));
    }
}

// A saved game loaded over a running game in the middle of its day races and skips as itself.
TEST_F(GameLifecycle, ALoadOverARunningGameRacesAndSkips) {
    bool saved = start();
    ASSERT_TRUE(saved);
    skipRestOfDay();
    const std::string path = dir->prefix() + "saves/1.sav";
    const std::string user = dir->prefix();
    ASSERT_TRUE(GameFacade::saveGame(path.c_str(), user.c_str(), 1));
    const int savedDay = gGame.today;

    bool running = start();
    ASSERT_TRUE(running);
    skipRestOfDay();
    ASSERT_TRUE(GameFacade::prepareNextRace(&block));

    bool loaded = start();
    ASSERT_TRUE(loaded);
    std::uint8_t difficulty = 0;
    int mode = 0;
    ASSERT_TRUE(GameFacade::loadGame(path.c_str(), 0, 0, 0, user.c_str(), &difficulty, &mode, 0))
        << GameFacade::lastLoadError();
    EXPECT_EQ(gGame.today, savedDay);
    GameFacade::refreshDayView(&block);
    GameFacade::finishRace(&block, 1, true);   // no race of its own made ready: nothing runs
    skipRestOfDay();
    EXPECT_EQ(gGame.today, savedDay + 1);
}

}  // namespace

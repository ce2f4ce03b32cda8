// Reporting a player's earned achievements over the local store of the game service: reached
// entries are unlocked once, one the service does not take stays pending, and players without a
// trainer report nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/steam/achievement_sync.h"
#include "app/steam/steam_record.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/people/milestones_record.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class AchievementSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_.set("USER", "player one");
        fs::create_directories(dir_.path() / "saves");
        oldPath_ = fs::current_path();
        fs::current_path(CORVANEL_BIN_DIR);
        setGameMode(gc::kBettingLifeMode, 0);
        const std::string user = dir_.prefix();
        bool game =
            newGame(1, 1, true, false, 1, 0, 0, 0, 0, 0, 1, user.c_str(), CORVANEL_BIN_DIR, 2, 0, 0, 12, nullptr);
        ASSERT_TRUE(game);
        PlayersRecord players;
        players.count = 1;
        players.moneyBase = 1;
        std::snprintf(players.players[0].name, sizeof players.players[0].name, "Percy Punter");
        ASSERT_TRUE(GameFacade::addPlayers(players, false));
        trainerId_ = GameFacade::playerTrainerId(1);
        ASSERT_NE(trainerId_, 0);
        table_ = GameFacade::playerTrainer(1)->milestonesRecordOf();
        ASSERT_NE(table_, nullptr);
    }
    void TearDown() override {
        record_.shutDown();
        deleteGame();
        gWorld.releaseRecords();
        gGame.bookmaker.reset();
        gGame.playerCount = 0;
        setGameMode(0, 0);
        LIB::setFatalCleanup(nullptr);
        LIB::setUserFolder("");
        fs::current_path(oldPath_);
    }
    std::string store() const { return dir_.file("achievements.db").string(); }
    // Whether the store, read afresh, holds achievement index i as unlocked.
    bool storedUnlocked(int i) const {
        SteamRecord again;
        again.start(store());
        again.runCallbacks();
        const bool unlocked = again.table()[static_cast<std::size_t>(i)].achieved;
        again.shutDown();
        return unlocked;
    }

    testsupport::TempDir dir_;
    testsupport::ScopedEnv env_;
    fs::path oldPath_;
    SteamRecord record_;
    int trainerId_ = 0;
    gc::milestonesRecord* table_ = nullptr;
};

TEST_F(AchievementSyncTest, ReachedEntriesAreUnlockedOnceAndRefusedOnesWait) {
    for (int n = 1; n <= 14; ++n) GameFacade::clearAchievementPending(trainerId_, n);
    ASSERT_TRUE(table_->reach(4, 1000));    // "Won 1k"
    ASSERT_TRUE(table_->reach(12, 0));      // the fruit machine's jackpot
    record_.start(store());
    // The service's stats have not arrived: it takes nothing and both stay pending.
    EXPECT_EQ(syncAchievements(record_, 1), 0);
    EXPECT_TRUE(GameFacade::achievementPending(trainerId_, 5));
    EXPECT_TRUE(GameFacade::achievementPending(trainerId_, 13));

    record_.runCallbacks();
    EXPECT_EQ(syncAchievements(record_, 1), 2);
    EXPECT_FALSE(GameFacade::achievementPending(trainerId_, 5));
    EXPECT_FALSE(GameFacade::achievementPending(trainerId_, 13));
    // Nothing is reported twice; a newly reached entry is reported alone.
    EXPECT_EQ(syncAchievements(record_, 1), 0);
    ASSERT_TRUE(table_->reach(0, 0));
    EXPECT_EQ(syncAchievements(record_, 1), 1);
    EXPECT_EQ(GameFacade::achievementsReached(trainerId_), 3);
    record_.shutDown();

    for (int i : {0, 4, 12}) EXPECT_TRUE(storedUnlocked(i)) << i;
    EXPECT_FALSE(storedUnlocked(13));
}

TEST_F(AchievementSyncTest, NothingIsReportedWithoutAServiceOrATrainer) {
    ASSERT_TRUE(table_->reach(6, 0));
    // Never started: no achievements object, the entry stays pending.
    EXPECT_EQ(syncAchievements(record_, 1), 0);
    EXPECT_TRUE(GameFacade::achievementPending(trainerId_, 7));
    record_.start(store());
    record_.runCallbacks();
    // Player 2 has no trainer.
    EXPECT_EQ(syncAchievements(record_, 2), 0);
    EXPECT_EQ(syncAchievements(record_, 0), 0);
    EXPECT_TRUE(GameFacade::achievementPending(trainerId_, 7));
    EXPECT_EQ(syncAchievements(record_, 1), 1);
}

}  // namespace

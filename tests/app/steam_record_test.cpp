// The shell's achievements and leaderboard over the local store: start-up once, unlocks that
// wait for the stats, index limits, and the ten leaderboard entries around the player.
#include <gtest/gtest.h>

#include <string>

#include "app/steam/steam_record.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

class SteamRecordTest : public ::testing::Test {
protected:
    void SetUp() override { env_.set("USER", "player one"); }
    void TearDown() override { record_.shutDown(); }
    std::string store() const { return dir_.file("achievements.db").string(); }

    testsupport::TempDir dir_;
    testsupport::ScopedEnv env_;
    SteamRecord record_;
};

TEST_F(SteamRecordTest, UnlocksWaitForTheStatsAndStayUnlocked) {
    record_.start(store());
    ASSERT_TRUE(record_.started());
    EXPECT_STREQ(record_.personaName(), "player one");
    ASSERT_EQ(record_.table().size(), 14u);
    EXPECT_STREQ(record_.table()[3].name.data(), "Old timer (10 years)");
    EXPECT_FALSE(record_.unlock(4));   // the stats have not arrived: the game keeps it pending
    record_.runCallbacks();
    EXPECT_TRUE(record_.unlock(4));
    EXPECT_FALSE(record_.unlock(14));
    EXPECT_FALSE(record_.unlock(-1));

    record_.shutDown();
    SteamRecord again;
    again.start(store());
    again.runCallbacks();
    EXPECT_TRUE(again.table()[4].achieved);
    EXPECT_FALSE(again.table()[5].achieved);
    again.shutDown();
}

TEST_F(SteamRecordTest, LeaderboardKeepsTenEntriesAroundThePlayer) {
    std::string file = "corvanel-achievements 1\n";
    for (int i = 1; i <= 15; ++i)
        file += "L kvln_survivors " + std::to_string(500 + i) + " " + std::to_string(i * 10) + " Rival " + std::to_string(i) + "\n";
    testsupport::writeFile(dir_.file("achievements.db"), file);
    record_.start(store());
    record_.runCallbacks();   // stats, and the board found
    record_.runCallbacks();   // the download
    ASSERT_NE(record_.leaderboards(), nullptr);
    EXPECT_EQ(record_.leaderboards()->entryCount(), 6);   // the player has no score yet: ranks 1..6
    ASSERT_TRUE(record_.uploadScore(75));
    record_.runCallbacks();
    record_.leaderboards()->downloadScores();
    record_.runCallbacks();
    EXPECT_EQ(record_.leaderboards()->entryCount(), 10);
    std::string name;
    int score = 0, rank = 0;
    ASSERT_TRUE(record_.leaderboards()->entry(5, name, score, rank));
    EXPECT_EQ(name, "player one");
    EXPECT_EQ(score, 75);
    EXPECT_EQ(rank, 9);
    EXPECT_FALSE(record_.leaderboards()->entry(0, name, score, rank));
    EXPECT_FALSE(record_.leaderboards()->entry(11, name, score, rank));
}

}  // namespace

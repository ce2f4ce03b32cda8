// The local store behind the game-service calls: callbacks only on the pump, achievements that
// need the stats first and survive a restart, a keep-best leaderboard around the user, and a
// corrupt store file replaced cleanly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/steam/steam_api.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// Records the callbacks and call results it receives.
class Listener {
public:
    // Both callbacks are bound to this object from construction on, so a test creates its listener
    // before the pump run whose results it wants to see.
    Listener() : received_(this, &Listener::onStats), stored_(this, &Listener::onStored) {}
    void onStats(UserStatsReceived_t* p) { statsResults.push_back(p->m_eResult); }
    void onStored(UserStatsStored_t* p) { storedResults.push_back(p->m_eResult); }
    void onFound(LeaderboardFindResult_t* p, bool failure) {
        // The board stays 0 when the call failed or found nothing, which is why tests check it
        // before using it.
        if (!failure && p->m_bLeaderboardFound) board = p->m_hSteamLeaderboard;
    }
    void onDownloaded(LeaderboardScoresDownloaded_t* p, bool) {
        // The result carries a handle and a count, not the rows; those are fetched one by one with
        // GetDownloadedLeaderboardEntry.
        entries = p->m_hSteamLeaderboardEntries;
        count = p->m_cEntryCount;
    }

    std::vector<int> statsResults;
    std::vector<int> storedResults;
    SteamLeaderboard_t board = 0;
    SteamLeaderboardEntries_t entries = 0;
    // -1 tells a download that has not reported yet from one that reported no rows.
    int count = -1;
    // A call result is tied to one request through Set, while the callbacks below receive their
    // kind of event without being asked for.
    CCallResult<Listener, LeaderboardFindResult_t> find;
    CCallResult<Listener, LeaderboardScoresDownloaded_t> download;

private:
    // Declared after the vectors, so these are constructed after them and destroyed before them; a
    // handler has no chance to push into a vector that is gone.
    CCallback<Listener, UserStatsReceived_t> received_;
    CCallback<Listener, UserStatsStored_t> stored_;
};

class SteamStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The user name and the store file are put in place before SteamAPI_Init, so the service
        // starts with the test's name and its temporary folder, not the real user's.
        env_.set("USER", "tester");
        SteamLocalStore_SetFile(dir_.file("achievements.db").string());
        ASSERT_TRUE(SteamAPI_Init());
        stats_ = SteamClient()->GetISteamUserStats(SteamAPI_GetHSteamUser(), SteamAPI_GetHSteamPipe(),
                                                   "STEAMUSERSTATS_INTERFACE_VERSION011");
        ASSERT_NE(stats_, nullptr);
    }
    // Runs before the fixture's members are destroyed, so the folder and the environment are still
    // in place during shutdown.
    void TearDown() override { SteamAPI_Shutdown(); }
    // Stops and starts the service on the same file. stats_ is not fetched again, so tests depend
    // on that pointer staying usable across the restart.
    void restart() {
        SteamAPI_Shutdown();
        ASSERT_TRUE(SteamAPI_Init());
    }

    testsupport::TempDir dir_;
    testsupport::ScopedEnv env_;
    ISteamUserStats* stats_ = nullptr;
};

TEST_F(SteamStore, InterfacesByVersionAndTheUser) {
    ISteamClient* client = SteamClient();
    EXPECT_NE(client->GetISteamGenericInterface(1, 1, "STEAMVIDEO_INTERFACE_V001"), nullptr);
    EXPECT_EQ(client->GetISteamGenericInterface(1, 1, "SteamUnknown999"), nullptr);
    ISteamUser* user = client->GetISteamUser(1, 1, "SteamUser019");
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->GetSteamID().IsValid());
    // The persona name comes from the USER variable set in SetUp.
    EXPECT_STREQ(client->GetISteamFriends(1, 1, "SteamFriends015")->GetPersonaName(), "tester");
}

TEST_F(SteamStore, AchievementsNeedTheStatsAndSurviveARestart) {
    Listener listener;
    EXPECT_FALSE(stats_->SetAchievement("ACH_KVLN_WON_1000"));   // before the stats were asked for
    ASSERT_TRUE(stats_->RequestCurrentStats());
    EXPECT_TRUE(listener.statsResults.empty());                 // nothing until the pump
    SteamAPI_RunCallbacks();
    ASSERT_EQ(listener.statsResults, std::vector<int>{k_EResultOK});
    ASSERT_TRUE(stats_->SetAchievement("ACH_KVLN_WON_1000"));
    ASSERT_TRUE(stats_->StoreStats());
    SteamAPI_RunCallbacks();
    EXPECT_EQ(listener.storedResults, std::vector<int>{k_EResultOK});

    restart();
    bool achieved = false;
    // Read straight after the restart, without asking for the stats first: that request is needed
    // for setting an achievement, not for reading one.
    ASSERT_TRUE(stats_->GetAchievement("ACH_KVLN_WON_1000", &achieved));
    EXPECT_TRUE(achieved);
    // The return value says that the lookup worked, and the flag says whether it was achieved. The
    // flag is still true from the line above, so the call must write false.
    ASSERT_TRUE(stats_->GetAchievement("ACH_KVLN_KEBABKING", &achieved));
    EXPECT_FALSE(achieved);
}

TEST_F(SteamStore, ACorruptFileIsReplacedCleanly) {
    // The header and the first record are well formed and the last line alone is not. This checks
    // that one bad line discards the good ones too.
    testsupport::writeFile(dir_.file("achievements.db"), "corvanel-achievements 1\nA ok\nZ what is this\n");
    restart();
    bool achieved = true;
    ASSERT_TRUE(stats_->GetAchievement("ok", &achieved));
    EXPECT_FALSE(achieved);   // the whole broken file is dropped
    stats_->RequestCurrentStats();
    SteamAPI_RunCallbacks();
    ASSERT_TRUE(stats_->SetAchievement("ACH_KVLN_FRUIT_JACKPOT"));
    ASSERT_TRUE(stats_->StoreStats());
    // The whole text is compared, so neither the earlier "ok" record nor the bad line may come
    // back when the file is rewritten.
    EXPECT_EQ(testsupport::readFile(dir_.file("achievements.db")),
              "corvanel-achievements 1\nA ACH_KVLN_FRUIT_JACKPOT\n");
}

TEST_F(SteamStore, LeaderboardKeepsTheBestScoreAndDownloadsAroundTheUser) {
    // Twelve other players, then the user in the middle of them.
    std::string file = "corvanel-achievements 1\n";
    // For i = 7 the line reads "L kvln_survivors 1007 700 Rival 7". The scores run from 100 to
    // 1200, and the names contain a space, so a name reaches to the end of its line.
    for (int i = 1; i <= 12; ++i)
        file += "L kvln_survivors " + std::to_string(1000 + i) + " " + std::to_string(i * 100) + " Rival " + std::to_string(i) + "\n";
    testsupport::writeFile(dir_.file("achievements.db"), file);
    restart();

    Listener listener;
    // The request is tied to its handler before the pump runs, because the pump is what delivers
    // the result.
    listener.find.Set(stats_->FindLeaderboard("kvln_survivors"), &listener, &Listener::onFound);
    SteamAPI_RunCallbacks();
    ASSERT_NE(listener.board, 0u);
    // 650 falls between the rivals with 600 and 700. Had the later 10 replaced it, the user would
    // be last, at rank 13.
    stats_->UploadLeaderboardScore(listener.board, k_ELeaderboardUploadScoreMethodKeepBest, 650, nullptr, 0);
    stats_->UploadLeaderboardScore(listener.board, k_ELeaderboardUploadScoreMethodKeepBest, 10, nullptr, 0);
    // The range is relative to the user's rank: 7 - 4 = 3 up to 7 + 5 = 12, which makes ten rows
    // out of the thirteen on the board.
    listener.download.Set(stats_->DownloadLeaderboardEntries(listener.board, k_ELeaderboardDataRequestGlobalAroundUser, -4, 5),
                          &listener, &Listener::onDownloaded);
    SteamAPI_RunCallbacks();
    ASSERT_EQ(listener.count, 10);
    // The user ranks 7th (six rivals above 650): ranks 3 to 12 come back, best first.
    LeaderboardEntry_t e;
    // Rows are indexed from 0 within the download, so index 0 is rank 3. Above it stand 1200 and
    // 1100, which leaves 1000 here.
    ASSERT_TRUE(stats_->GetDownloadedLeaderboardEntry(listener.entries, 0, &e, nullptr, 0));
    EXPECT_EQ(e.m_nGlobalRank, 3);
    EXPECT_EQ(e.m_nScore, 1000);
    // Index 4 is rank 3 + 4 = 7, the user's own row.
    ASSERT_TRUE(stats_->GetDownloadedLeaderboardEntry(listener.entries, 4, &e, nullptr, 0));
    EXPECT_EQ(e.m_nScore, 650);   // keep-best kept 650 over the later 10
    ISteamFriends* friends = SteamClient()->GetISteamFriends(1, 1, "SteamFriends015");
    EXPECT_STREQ(friends->GetFriendPersonaName(e.m_steamIDUser), "tester");
    // The ten rows have indexes 0 to 9, so 10 is the first one past the end.
    EXPECT_FALSE(stats_->GetDownloadedLeaderboardEntry(listener.entries, 10, &e, nullptr, 0));
}

TEST_F(SteamStore, ScoresGoUnderThePlayersNameNotTheLogin) {
    // Takes effect on the running service; no restart is needed before the name is read back.
    SteamLocalStore_SetUserName("Dermot Flynn");
    ISteamFriends* friends = SteamClient()->GetISteamFriends(1, 1, "SteamFriends015");
    EXPECT_STREQ(friends->GetPersonaName(), "Dermot Flynn");
    Listener listener;
    listener.find.Set(stats_->FindLeaderboard("kvln_survivors"), &listener, &Listener::onFound);
    SteamAPI_RunCallbacks();
    ASSERT_NE(listener.board, 0u);
    stats_->UploadLeaderboardScore(listener.board, k_ELeaderboardUploadScoreMethodKeepBest, 121, nullptr, 0);
    // Another player of the same login keeps an entry of its own.
    SteamLocalStore_SetUserName("Aoife");
    // 181 beats 121, so under keep-best a shared entry would have lost the 121. Finding both in
    // the file shows that entries are kept by name.
    stats_->UploadLeaderboardScore(listener.board, k_ELeaderboardUploadScoreMethodKeepBest, 181, nullptr, 0);
    SteamAPI_RunCallbacks();
    // StoreStats is not called in this test: uploaded scores reach the file without it.
    const std::string file = testsupport::readFile(dir_.file("achievements.db"));
    EXPECT_NE(file.find(" 121 Dermot Flynn\n"), std::string::npos) << file;
    EXPECT_NE(file.find(" 181 Aoife\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("tester"), std::string::npos) << file;

    // The name holds across a restart of the service, which would otherwise take the login.
    restart();
    EXPECT_STREQ(SteamClient()->GetISteamFriends(1, 1, "SteamFriends015")->GetPersonaName(), "Aoife");
    SteamLocalStore_SetUserName("");
    restart();
    EXPECT_STREQ(SteamClient()->GetISteamFriends(1, 1, "SteamFriends015")->GetPersonaName(), "tester");
}

// A plain TEST, so the fixture's SetUp does not start the service. When fixture tests ran earlier
// in the same process, this relies on their TearDown having shut it down.
TEST(SteamStoreOff, NothingAnswersBeforeInit) {
    EXPECT_EQ(SteamClient(), nullptr);
    EXPECT_EQ(SteamAPI_GetHSteamPipe(), 0);
    SteamAPI_RunCallbacks();   // harmless
}

}  // namespace

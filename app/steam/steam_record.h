// The achievements and the survivors' leaderboard as the shell reports them: the achievement
// table, the achievements object with its callbacks, the leaderboards object with its call
// results, and the process-wide record that starts and stops them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/steam/steam_api.h"

struct SteamAchievement {
    int index = 0;
    const char* apiName = nullptr;
    std::array<char, 128> name{};
    std::array<char, 256> description{};
    bool achieved = false;
    int icon = 0;
};

class cSteamAchievements {
public:
    explicit cSteamAchievements(std::vector<SteamAchievement>* table);
    bool requestStats();
    bool setAchievement(const char* apiName);
    bool initialised() const { return initialised_; }

    void onUserStatsReceived(UserStatsReceived_t* p);
    void onUserStatsStored(UserStatsStored_t* p);
    void onAchievementStored(UserAchievementStored_t* p);

private:
    std::uint64_t gameId_ = 0;
    std::vector<SteamAchievement>* table_;
    bool initialised_ = false;
    CCallback<cSteamAchievements, UserStatsReceived_t> received_;
    CCallback<cSteamAchievements, UserStatsStored_t> stored_;
    CCallback<cSteamAchievements, UserAchievementStored_t> achievementStored_;
};

class cSteamLeaderboards {
public:
    static constexpr int kMaxEntries = 10;
    static constexpr const char* kBoardName = "kvln_survivors";

    cSteamLeaderboards();
    void findLeaderboard(const char* name);
    void downloadScores();
    bool uploadScore(int score);

    int entryCount() const { return count_; }
    // Entries 1..count: name, score and global rank; false for 0 or beyond the count.
    bool entry(int index, std::string& name, int& score, int& rank) const;
    bool found() const { return board_ != 0; }

    void onFindResult(LeaderboardFindResult_t* p, bool ioFailure);
    void onDownloaded(LeaderboardScoresDownloaded_t* p, bool ioFailure);
    void onUploaded(LeaderboardScoreUploaded_t* p, bool ioFailure);

private:
    SteamLeaderboard_t board_ = 0;
    int count_ = 0;
    std::array<LeaderboardEntry_t, kMaxEntries> entries_{};
    std::array<int, kMaxEntries> ranks_{};
    std::array<std::array<char, 64>, kMaxEntries> names_{};
    CCallResult<cSteamLeaderboards, LeaderboardFindResult_t> findResult_;
    CCallResult<cSteamLeaderboards, LeaderboardScoresDownloaded_t> downloadResult_;
    CCallResult<cSteamLeaderboards, LeaderboardScoreUploaded_t> uploadResult_;
};

class SteamRecord {
public:
    static constexpr int kAchievementCount = 14;

    // Starts the service once per run (the title screen asks); the user's persona name is kept.
    void start(const std::string& storeFile);
    void defineAchievements();
    bool unlock(int index);
    bool uploadScore(int score);
    // The scores and the leaderboard's own entry go under the game's player by this name.
    void usePlayerName(const std::string& name);
    void runCallbacks();
    void shutDown();

    bool started() const { return started_; }
    const char* personaName() const { return persona_.data(); }
    const std::vector<SteamAchievement>& table() const { return table_; }
    cSteamAchievements* achievements() { return achievements_.get(); }
    cSteamLeaderboards* leaderboards() { return leaderboards_.get(); }

private:
    std::unique_ptr<cSteamAchievements> achievements_;
    std::unique_ptr<cSteamLeaderboards> leaderboards_;
    std::vector<SteamAchievement> table_;
    std::array<char, 128> persona_{};
    bool started_ = false;
};

extern SteamRecord g_steamRecord;

// The service's interfaces, cached after the first ask; none while the service is not running.
ISteamUser* SteamUser();
ISteamFriends* SteamFriends();
ISteamUtils* SteamUtils();
ISteamUserStats* SteamUserStats();

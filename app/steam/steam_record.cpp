// Start-up, the achievement table, unlocking, the leaderboard and shutting the service down.
#include "app/steam/steam_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/core/KMiscTools.h"

// Connects the game to the Steam client: start() initialises the API, caches its interfaces and
// builds the achievement and leaderboard objects. Their requests return at once and are answered
// later by callbacks, which are delivered while runCallbacks() runs. An unlock is therefore
// refused until the user's stats have come in, and a score until the board has been found. The
// accessors and both objects rely on one interface cache, tied to the pipe it was filled from.
SteamRecord g_steamRecord;

namespace {

struct achievementName {
    const char* api;
    const char* name;
};
// A row's position is the index unlock() takes. The sync passes n - 1 for achievement n, so moving
// a row would report a different achievement.
constexpr std::array<achievementName, SteamRecord::kAchievementCount> kAchievements = {{
    {"ACH_KVLN_SURVIVED1MONTH", "Survived 1 month"},
    {"ACH_KVLN_SURVIVED6MONTHS", "Survived 6 month"},
    {"ACH_KVLN_SURVIVED1YEAR", "Survived 1 year"},
    {"ACH_KVLN_SURVIVED10YEARS", "Old timer (10 years)"},
    {"ACH_KVLN_WON_1000", "Won 1k"},
    {"ACH_KVLN_WON_10000", "Won 10k"},
    {"ACH_KVLN_WON_MILLIONAIRE", "Millionaire"},
    {"ACH_KVLN_WINNER_LINCOLN", "Backed the Lincoln winner"},
    {"ACH_KVLN_WINNER_1000GUIN", "Backed the 1000 Guineas winner"},
    {"ACH_KVLN_WINNER_2000GUIN", "Backed the 2000 Guineas winner"},
    {"ACH_KVLN_WINNER_DERBY", "Backed the Derby winner"},
    {"ACH_KVLN_WINNER_STLEGER", "Backed the St Leger winner"},
    {"ACH_KVLN_FRUIT_JACKPOT", "Won the jackpot (3 bars) on the fruit machine"},
    {"ACH_KVLN_KEBABKING", "Eat the whole menu in the Kebab house"},
}};

struct interfaceCache {
    // 0 marks a cache that has not been filled.
    HSteamPipe pipe = 0;
    ISteamUser* user = nullptr;
    ISteamFriends* friends = nullptr;
    ISteamUtils* utils = nullptr;
    ISteamUserStats* stats = nullptr;
};
interfaceCache g_interfaceCache;

// Sets the context up for the current user and pipe; false when any interface is missing.
bool setUpContext() {
    const HSteamPipe pipe = SteamAPI_GetHSteamPipe();
    ISteamClient* client = SteamClient();
    if (pipe == 0 || client == nullptr) return false;
    const HSteamUser user = SteamAPI_GetHSteamUser();
    // Every interface the program is built against; the context fails when one is missing.
    for (const char* v : kSteamInterfaceVersions)
        if (client->GetISteamGenericInterface(user, pipe, v) == nullptr) return false;
    // Nothing is cached until every version has been found, so a failure above leaves the cache as
    // it was.
    g_interfaceCache.pipe = pipe;
    g_interfaceCache.user = client->GetISteamUser(user, pipe, "SteamUser019");
    g_interfaceCache.friends = client->GetISteamFriends(user, pipe, "SteamFriends015");
    g_interfaceCache.utils = client->GetISteamUtils(pipe, "SteamUtils008");
    g_interfaceCache.stats = client->GetISteamUserStats(user, pipe, "STEAMUSERSTATS_INTERFACE_VERSION011");
    return g_interfaceCache.user && g_interfaceCache.friends && g_interfaceCache.utils && g_interfaceCache.stats;
}

// The cached pointers belong to the pipe they were fetched with. When none is cached or the
// current pipe differs, the accessors below answer null.
bool contextLive() { return g_interfaceCache.pipe != 0 && SteamAPI_GetHSteamPipe() == g_interfaceCache.pipe; }

// The fixed format keeps a percent sign in the text from being read as a conversion.
void trace(const char* text) { KMiscTools::log("%s", text); }

// Null or empty text leaves the old content in place, so a caller that wants it gone must clear
// the array first. Longer text is cut to N - 1 characters and a terminator.
template <std::size_t N>
void copyText(std::array<char, N>& out, const char* text) {
    if (text == nullptr || *text == '\0') return;   // the store may not know display texts
    std::snprintf(out.data(), N, "%s", text);
}

}  // namespace

ISteamUser* SteamUser() { return contextLive() ? g_interfaceCache.user : nullptr; }
ISteamFriends* SteamFriends() { return contextLive() ? g_interfaceCache.friends : nullptr; }
ISteamUtils* SteamUtils() { return contextLive() ? g_interfaceCache.utils : nullptr; }
ISteamUserStats* SteamUserStats() { return contextLive() ? g_interfaceCache.stats : nullptr; }

// ---- achievements ---------------------------------------------------------------------------

cSteamAchievements::cSteamAchievements(std::vector<SteamAchievement>* table)
    : table_(table),
      received_(this, &cSteamAchievements::onUserStatsReceived),
      stored_(this, &cSteamAchievements::onUserStatsStored),
      achievementStored_(this, &cSteamAchievements::onAchievementStored) {
    // The handlers below compare this id with the one in each callback and ignore those of other
    // games.
    gameId_ = SteamUtils() ? CGameID(SteamUtils()->GetAppID()).ToUint64() : 0;
    requestStats();
}

// True means only that the request went out; the stats arrive in onUserStatsReceived(). No request
// is made for a user who is not logged on.
bool cSteamAchievements::requestStats() {
    if (SteamUserStats() == nullptr || SteamUser() == nullptr || !SteamUser()->BLoggedOn()) return false;
    return SteamUserStats()->RequestCurrentStats();
}

// Returns false before the stats have arrived, so syncAchievements() keeps the achievement pending
// for a later call. StoreStats() only starts the upload; its outcome comes to onUserStatsStored().
bool cSteamAchievements::setAchievement(const char* apiName) {
    if (!initialised_ || SteamUserStats() == nullptr) return false;
    SteamUserStats()->SetAchievement(apiName);
    return SteamUserStats()->StoreStats();
}

void cSteamAchievements::onUserStatsReceived(UserStatsReceived_t* p) {
    if (p->m_nGameID != gameId_) return;
    if (p->m_eResult != k_EResultOK) {
        char text[64];
        std::snprintf(text, sizeof text, "RequestStats - failed, %d\n", p->m_eResult);
        trace(text);
        return;
    }
    trace("Received stats and achievements from Steam\n");
    // From here on setAchievement() accepts unlocks.
    initialised_ = true;
    ISteamUserStats* stats = SteamUserStats();
    if (stats == nullptr) return;
    for (SteamAchievement& a : *table_) {
        stats->GetAchievement(a.apiName, &a.achieved);
        // When the service has no display text, the built-in name from kAchievements stays.
        copyText(a.name, stats->GetAchievementDisplayAttribute(a.apiName, "name"));
        copyText(a.description, stats->GetAchievementDisplayAttribute(a.apiName, "desc"));
    }
}

void cSteamAchievements::onUserStatsStored(UserStatsStored_t* p) {
    if (p->m_nGameID != gameId_) return;
    if (p->m_eResult == k_EResultOK) {
        trace("Stored stats for Steam\n");
    } else {
        char text[64];
        std::snprintf(text, sizeof text, "StatsStored - failed, %d\n", p->m_eResult);
        trace(text);
    }
}

void cSteamAchievements::onAchievementStored(UserAchievementStored_t* p) {
    if (p->m_nGameID == gameId_) trace("Stored Achievement for Steam\n");
}

// ---- leaderboard ----------------------------------------------------------------------------

cSteamLeaderboards::cSteamLeaderboards() = default;

// Clearing the handle first makes downloads and uploads refuse to run while the search is under
// way. The reply goes to onFindResult(), which sets the handle again only if the board exists.
void cSteamLeaderboards::findLeaderboard(const char* name) {
    board_ = 0;
    if (SteamUserStats() == nullptr) return;
    findResult_.Set(SteamUserStats()->FindLeaderboard(name), this, &cSteamLeaderboards::onFindResult);
}

void cSteamLeaderboards::onFindResult(LeaderboardFindResult_t* p, bool ioFailure) {
    if (ioFailure || !p->m_bLeaderboardFound) {
        trace("Leaderboard could not be found\n");
        return;
    }
    board_ = p->m_hSteamLeaderboard;
    downloadScores();
}

void cSteamLeaderboards::downloadScores() {
    if (board_ == 0 || SteamUserStats() == nullptr) return;
    // The range is relative to the user: four places above to five below, so rank 20 asks for
    // ranks 16 to 25.
    downloadResult_.Set(SteamUserStats()->DownloadLeaderboardEntries(board_, k_ELeaderboardDataRequestGlobalAroundUser, -4, 5),
                        this, &cSteamLeaderboards::onDownloaded);
}

void cSteamLeaderboards::onDownloaded(LeaderboardScoresDownloaded_t* p, bool ioFailure) {
    if (ioFailure || SteamUserStats() == nullptr) return;
    // The count is capped because the rows go into arrays of fixed size.
    count_ = std::min(p->m_cEntryCount, kMaxEntries);
    for (int i = 0; i < count_; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Cleared first because copyText() would keep the previous download's name. A row that
        // cannot be read still counts, with an empty name and rank 0.
        names_[at].fill('\0');
        ranks_[at] = 0;
        if (!SteamUserStats()->GetDownloadedLeaderboardEntry(p->m_hSteamLeaderboardEntries, i, &entries_[at], nullptr, 0))
            continue;
        ranks_[at] = entries_[at].m_nGlobalRank;
        if (SteamFriends()) copyText(names_[at], SteamFriends()->GetFriendPersonaName(entries_[at].m_steamIDUser));
    }
}

// True means the upload was started, not that it succeeded. The service keeps the better score, so
// a worse one changes nothing.
bool cSteamLeaderboards::uploadScore(int score) {
    if (board_ == 0 || SteamUserStats() == nullptr) return false;
    uploadResult_.Set(SteamUserStats()->UploadLeaderboardScore(board_, k_ELeaderboardUploadScoreMethodKeepBest, score, nullptr, 0),
                      this, &cSteamLeaderboards::onUploaded);
    return true;
}

void cSteamLeaderboards::onUploaded(LeaderboardScoreUploaded_t* p, bool ioFailure) {
    if (ioFailure || !p->m_bSuccess) trace("Score could not be uploaded to Steam\n");
}

bool cSteamLeaderboards::entry(int index, std::string& name, int& score, int& rank) const {
    // Rows count from 1: index 1 reads slot 0, and with ten rows index 11 is refused and the
    // outputs stay untouched.
    if (index < 1 || index > count_) return false;
    const auto at = static_cast<std::size_t>(index) - 1;
    name = names_[at].data();
    score = entries_[at].m_nScore;
    rank = ranks_[at];
    return true;
}

// ---- the record -----------------------------------------------------------------------------

void SteamRecord::start(const std::string& storeFile) {
    if (started_) return;
    started_ = true;   // also without the service: start-up runs once
    SteamLocalStore_SetFile(storeFile);
    // The order matters, as the pipe exists only after a successful init and the context needs it.
    // On failure the achievement and leaderboard objects stay null, so unlock() and uploadScore()
    // return false.
    if (!SteamAPI_Init() || SteamAPI_GetHSteamPipe() == 0 || !setUpContext()) return;
    const CSteamID id = SteamUser()->GetSteamID();
    persona_.fill('\0');
    copyText(persona_, SteamFriends()->GetPersonaName());
    if (id.ConvertToUint64() != 0) defineAchievements();
}

void SteamRecord::defineAchievements() {
    table_.clear();
    for (int i = 0; i < kAchievementCount; ++i) {
        SteamAchievement a;
        a.index = i;
        a.apiName = kAchievements[static_cast<std::size_t>(i)].api;
        copyText(a.name, kAchievements[static_cast<std::size_t>(i)].name);
        table_.push_back(a);
    }
    // The object keeps a pointer to table_ and writes later replies into its rows, so table_ must
    // outlive it.
    achievements_ = std::make_unique<cSteamAchievements>(&table_);
    if (achievements_) {
        achievements_->requestStats();
        leaderboards_ = std::make_unique<cSteamLeaderboards>();
        leaderboards_->findLeaderboard(cSteamLeaderboards::kBoardName);
    }
}

bool SteamRecord::unlock(int index) {
    if (!achievements_ || index < 0 || index >= kAchievementCount) return false;
    return achievements_->setAchievement(kAchievements[static_cast<std::size_t>(index)].api);
}

bool SteamRecord::uploadScore(int score) { return leaderboards_ && leaderboards_->uploadScore(score); }

// An empty name changes nothing. Before start() only the local store takes the name; afterwards
// the displayed one is replaced too.
void SteamRecord::usePlayerName(const std::string& name) {
    if (name.empty()) return;
    SteamLocalStore_SetUserName(name);
    if (started_) copyText(persona_, name.c_str());
}

// The handlers above run inside this call, on the caller's thread.
void SteamRecord::runCallbacks() { SteamAPI_RunCallbacks(); }

void SteamRecord::shutDown() {
    if (!started_) return;
    SteamAPI_Shutdown();
    achievements_.reset();
    leaderboards_.reset();
    // With the pipe back at 0 the accessors answer null, and clearing started_ lets start() run
    // again.
    g_interfaceCache = interfaceCache{};
    started_ = false;
}

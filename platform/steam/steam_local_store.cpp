// The local store behind the game-service calls: one user (the player's name, else the login name), achievements and
// one leaderboard per name kept in a small text file, and callbacks queued until the pump.
#include "platform/steam/steam_api.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kFileHeader = "corvanel-achievements 1";
constexpr std::uint64_t kAccountBase = 76561197960265728ull;
constexpr AppId_t kAppId = 1;
constexpr HSteamPipe kPipe = 1;
constexpr HSteamUser kUser = 1;

struct storedScore {
    std::uint64_t user = 0;
    std::int32_t score = 0;
    std::string name;
};

struct queued {
    int id = 0;
    SteamAPICall_t call = k_uAPICallInvalid;   // none: a callback for every registered object
    std::vector<unsigned char> param;
    bool ioFailure = false;
};

struct store {
    bool running = false;
    bool statsRequested = false;
    std::string file;
    std::string persona;
    std::string chosenName;   // the game's player; empty: the login name
    std::uint64_t user = 0;
    std::set<std::string> achieved;
    std::vector<std::string> boards;                              // handle n is boards[n - 1]
    std::map<std::string, std::vector<storedScore>> scores;       // by board name
    std::map<SteamLeaderboardEntries_t, std::vector<LeaderboardEntry_t>> downloads;
    std::map<std::uint64_t, std::string> names;                   // persona names by user
    std::vector<queued> queue;
    std::multimap<int, CCallbackBase*> callbacks;
    std::map<SteamAPICall_t, CCallbackBase*> results;
    SteamAPICall_t nextCall = 1;
    SteamLeaderboardEntries_t nextDownload = 1;
};

// Never destroyed: callback objects that live in other static objects unregister themselves when
// the program ends, possibly after this file's statics are gone.
store& theStore() {
    static store* s = new store;
    return *s;
}

std::string loginName() {
    if (const char* u = std::getenv("USER"); u && *u) return u;
    if (const passwd* p = getpwuid(getuid()); p && p->pw_name && *p->pw_name) return p->pw_name;
    return "Player";
}

std::uint64_t accountOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return kAccountBase + (h == 0 ? 1 : h);
}

// A broken file is dropped as a whole: the next store writes a fresh one.
void readFile(store& s) {
    s.achieved.clear();
    s.scores.clear();
    std::ifstream in(s.file);
    std::string line;
    if (!in || !std::getline(in, line) || line != kFileHeader) return;
    std::set<std::string> achieved;
    std::map<std::string, std::vector<storedScore>> scores;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "A") {
            std::string name;
            if (!(fields >> name)) return;
            achieved.insert(name);
        } else if (kind == "L") {
            std::string board;
            storedScore e;
            if (!(fields >> board >> e.user >> e.score)) return;
            std::getline(fields >> std::ws, e.name);
            scores[board].push_back(e);
        } else if (!kind.empty()) {
            return;
        }
    }
    s.achieved = std::move(achieved);
    s.scores = std::move(scores);
}

bool writeFile(const store& s) {
    if (s.file.empty()) return false;
    const std::string temp = s.file + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return false;
        out << kFileHeader << '\n';
        for (const std::string& a : s.achieved) out << "A " << a << '\n';
        for (const auto& [board, list] : s.scores)
            for (const storedScore& e : list) out << "L " << board << ' ' << e.user << ' ' << e.score << ' ' << e.name << '\n';
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), s.file.c_str()) == 0;
}

template <class Param>
void post(const Param& p, SteamAPICall_t call = k_uAPICallInvalid, bool ioFailure = false) {
    queued q;
    q.id = Param::k_iCallback;
    q.call = call;
    q.ioFailure = ioFailure;
    q.param.resize(sizeof(Param));
    std::memcpy(q.param.data(), &p, sizeof(Param));
    theStore().queue.push_back(std::move(q));
}

SteamAPICall_t newCall() { return theStore().nextCall++; }

// The board's entries best first; equal scores keep their order.
std::vector<storedScore> ranked(const std::string& board) {
    std::vector<storedScore> list = theStore().scores[board];
    std::stable_sort(list.begin(), list.end(), [](const storedScore& a, const storedScore& b) { return a.score > b.score; });
    return list;
}

const std::string* boardName(SteamLeaderboard_t board) {
    const store& s = theStore();
    if (board < 1 || board > s.boards.size()) return nullptr;
    return &s.boards[board - 1];
}

ISteamUser gUser;
ISteamFriends gFriends;
ISteamUtils gUtils;
ISteamUserStats gUserStats;
ISteamClient gClient;
ISteamGeneric gGeneric;

bool known(const char* version) {
    if (version == nullptr) return false;
    for (const char* v : kSteamInterfaceVersions)
        if (std::strcmp(v, version) == 0) return true;
    return false;
}

bool live(HSteamPipe pipe) { return theStore().running && pipe == kPipe; }

}  // namespace

// ---- life cycle and the pump ----------------------------------------------------------------

void SteamLocalStore_SetFile(const std::string& path) { theStore().file = path; }

void SteamLocalStore_SetUserName(const std::string& name) {
    store& s = theStore();
    s.chosenName = name;
    if (!s.running || name.empty()) return;
    s.persona = name;
    s.user = accountOf(name);
    s.names[s.user] = name;
}

bool SteamAPI_Init() {
    store& s = theStore();
    if (s.running) return true;
    s.running = true;
    s.persona = s.chosenName.empty() ? loginName() : s.chosenName;
    s.user = accountOf(s.persona);
    s.names[s.user] = s.persona;
    readFile(s);
    return true;
}

void SteamAPI_Shutdown() {
    store& s = theStore();
    s.running = false;
    s.statsRequested = false;
    s.queue.clear();
    s.downloads.clear();
    s.boards.clear();
}

HSteamPipe SteamAPI_GetHSteamPipe() { return theStore().running ? kPipe : 0; }
HSteamUser SteamAPI_GetHSteamUser() { return theStore().running ? kUser : 0; }
ISteamClient* SteamClient() { return theStore().running ? &gClient : nullptr; }

void SteamAPI_RegisterCallback(CCallbackBase* callback, int id) {
    callback->callbackId = id;
    theStore().callbacks.emplace(id, callback);
}

void SteamAPI_UnregisterCallback(CCallbackBase* callback) {
    auto& map = theStore().callbacks;
    for (auto it = map.begin(); it != map.end();) it = it->second == callback ? map.erase(it) : std::next(it);
}

void SteamAPI_RegisterCallResult(CCallbackBase* callback, SteamAPICall_t call) { theStore().results[call] = callback; }

void SteamAPI_UnregisterCallResult(CCallbackBase* callback, SteamAPICall_t call) {
    auto& map = theStore().results;
    if (auto it = map.find(call); it != map.end() && it->second == callback) map.erase(it);
}

void SteamAPI_RunCallbacks() {
    store& s = theStore();
    // What the callbacks queue now waits for the next pump.
    std::vector<queued> due;
    due.swap(s.queue);
    for (const queued& q : due) {
        if (q.call != k_uAPICallInvalid) {
            auto it = s.results.find(q.call);
            if (it == s.results.end()) continue;
            CCallbackBase* target = it->second;
            s.results.erase(it);
            target->Run(q.param.data(), q.ioFailure);
            continue;
        }
        std::vector<CCallbackBase*> targets;
        for (auto [it, end] = s.callbacks.equal_range(q.id); it != end; ++it) targets.push_back(it->second);
        for (CCallbackBase* t : targets) t->Run(q.param.data(), q.ioFailure);
    }
}

// ---- interfaces -----------------------------------------------------------------------------

void* ISteamClient::GetISteamGenericInterface(HSteamUser, HSteamPipe pipe, const char* version) {
    return live(pipe) && known(version) ? static_cast<void*>(&gGeneric) : nullptr;
}
ISteamUser* ISteamClient::GetISteamUser(HSteamUser, HSteamPipe pipe, const char* version) {
    return live(pipe) && known(version) ? &gUser : nullptr;
}
ISteamFriends* ISteamClient::GetISteamFriends(HSteamUser, HSteamPipe pipe, const char* version) {
    return live(pipe) && known(version) ? &gFriends : nullptr;
}
ISteamUtils* ISteamClient::GetISteamUtils(HSteamPipe pipe, const char* version) {
    return live(pipe) && known(version) ? &gUtils : nullptr;
}
ISteamUserStats* ISteamClient::GetISteamUserStats(HSteamUser, HSteamPipe pipe, const char* version) {
    return live(pipe) && known(version) ? &gUserStats : nullptr;
}

CSteamID ISteamUser::GetSteamID() { return CSteamID(theStore().running ? theStore().user : 0); }
bool ISteamUser::BLoggedOn() { return theStore().running; }

const char* ISteamFriends::GetPersonaName() { return theStore().persona.c_str(); }
const char* ISteamFriends::GetFriendPersonaName(CSteamID id) {
    const auto& names = theStore().names;
    auto it = names.find(id.ConvertToUint64());
    return it != names.end() ? it->second.c_str() : "";
}

AppId_t ISteamUtils::GetAppID() { return kAppId; }

bool ISteamUserStats::RequestCurrentStats() {
    store& s = theStore();
    if (!s.running) return false;
    s.statsRequested = true;
    UserStatsReceived_t r;
    r.m_nGameID = kAppId;
    r.m_eResult = k_EResultOK;
    r.m_steamIDUser = CSteamID(s.user);
    post(r);
    return true;
}

bool ISteamUserStats::GetAchievement(const char* name, bool* achieved) {
    const store& s = theStore();
    if (!s.running || name == nullptr || achieved == nullptr) return false;
    *achieved = s.achieved.count(name) != 0;
    return true;
}

// The store keeps no display texts: callers keep their own names when it answers empty.
const char* ISteamUserStats::GetAchievementDisplayAttribute(const char*, const char*) { return ""; }

bool ISteamUserStats::SetAchievement(const char* name) {
    store& s = theStore();
    if (!s.running || !s.statsRequested || name == nullptr || *name == '\0' || std::strchr(name, ' ')) return false;
    s.achieved.insert(name);
    UserAchievementStored_t r;
    r.m_nGameID = kAppId;
    std::strncpy(r.m_rgchAchievementName, name, sizeof r.m_rgchAchievementName - 1);
    post(r);
    return true;
}

bool ISteamUserStats::StoreStats() {
    store& s = theStore();
    if (!s.running) return false;
    UserStatsStored_t r;
    r.m_nGameID = kAppId;
    r.m_eResult = writeFile(s) ? k_EResultOK : k_EResultFail;
    post(r);
    return true;
}

SteamAPICall_t ISteamUserStats::FindLeaderboard(const char* name) {
    store& s = theStore();
    if (!s.running || name == nullptr || *name == '\0' || std::strchr(name, ' ')) return k_uAPICallInvalid;
    auto it = std::find(s.boards.begin(), s.boards.end(), name);
    if (it == s.boards.end()) it = s.boards.insert(s.boards.end(), name);
    LeaderboardFindResult_t r;
    r.m_hSteamLeaderboard = static_cast<SteamLeaderboard_t>(it - s.boards.begin()) + 1;
    r.m_bLeaderboardFound = 1;
    const SteamAPICall_t call = newCall();
    post(r, call);
    return call;
}

SteamAPICall_t ISteamUserStats::DownloadLeaderboardEntries(SteamLeaderboard_t board, ELeaderboardDataRequest request,
                                                           int start, int end) {
    store& s = theStore();
    const std::string* name = boardName(board);
    if (!s.running || name == nullptr) return k_uAPICallInvalid;
    const std::vector<storedScore> list = ranked(*name);
    int first = start, last = end;   // 1-based global ranks
    if (request == k_ELeaderboardDataRequestGlobalAroundUser) {
        int mine = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].user == s.user) mine = static_cast<int>(i) + 1;
        if (mine == 0) mine = 1;
        first = mine + start;
        last = mine + end;
    }
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(list.size()));
    std::vector<LeaderboardEntry_t> entries;
    for (int rank = first; rank <= last; ++rank) {
        const storedScore& e = list[static_cast<std::size_t>(rank) - 1];
        LeaderboardEntry_t out;
        out.m_steamIDUser = CSteamID(e.user);
        out.m_nGlobalRank = rank;
        out.m_nScore = e.score;
        entries.push_back(out);
        s.names[e.user] = e.name;
    }
    LeaderboardScoresDownloaded_t r;
    r.m_hSteamLeaderboard = board;
    r.m_hSteamLeaderboardEntries = s.nextDownload++;
    r.m_cEntryCount = static_cast<int>(entries.size());
    s.downloads[r.m_hSteamLeaderboardEntries] = std::move(entries);
    const SteamAPICall_t call = newCall();
    post(r, call);
    return call;
}

bool ISteamUserStats::GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index,
                                                    LeaderboardEntry_t* out, std::int32_t*, int) {
    const auto& downloads = theStore().downloads;
    auto it = downloads.find(entries);
    if (it == downloads.end() || out == nullptr || index < 0 || index >= static_cast<int>(it->second.size())) return false;
    *out = it->second[static_cast<std::size_t>(index)];
    return true;
}

SteamAPICall_t ISteamUserStats::UploadLeaderboardScore(SteamLeaderboard_t board, ELeaderboardUploadScoreMethod method,
                                                       std::int32_t score, const std::int32_t*, int) {
    store& s = theStore();
    const std::string* name = boardName(board);
    if (!s.running || name == nullptr) return k_uAPICallInvalid;
    std::vector<storedScore>& list = s.scores[*name];
    auto mine = std::find_if(list.begin(), list.end(), [&](const storedScore& e) { return e.user == s.user; });
    LeaderboardScoreUploaded_t r;
    r.m_hSteamLeaderboard = board;
    r.m_nScore = score;
    if (mine == list.end()) {
        list.push_back({s.user, score, s.persona});
        r.m_bScoreChanged = 1;
    } else if (method == k_ELeaderboardUploadScoreMethodForceUpdate || score > mine->score) {
        mine->score = score;
        mine->name = s.persona;
        r.m_bScoreChanged = 1;
    }
    r.m_bSuccess = writeFile(s) ? 1 : 0;
    const SteamAPICall_t call = newCall();
    post(r, call);
    return call;
}

// The game-service calls the shell makes for achievements and its one leaderboard, served by a
// local store of our own: the achievements and the leaderboard are kept in one file in the
// per-user folder, and callbacks and call results reach their objects on the next callback pump.
#pragma once

#include <cstdint>
#include <string>

using HSteamPipe = std::int32_t;
using HSteamUser = std::int32_t;
using SteamAPICall_t = std::uint64_t;
using SteamLeaderboard_t = std::uint64_t;
using SteamLeaderboardEntries_t = std::uint64_t;
using AppId_t = std::uint32_t;

constexpr SteamAPICall_t k_uAPICallInvalid = 0;
constexpr int k_EResultOK = 1;
constexpr int k_EResultFail = 2;

enum ELeaderboardDataRequest { k_ELeaderboardDataRequestGlobal = 0, k_ELeaderboardDataRequestGlobalAroundUser = 1 };
enum ELeaderboardUploadScoreMethod { k_ELeaderboardUploadScoreMethodKeepBest = 1, k_ELeaderboardUploadScoreMethodForceUpdate = 2 };

class CSteamID {
public:
    CSteamID() = default;
    explicit CSteamID(std::uint64_t id) : id_(id) {}
    std::uint64_t ConvertToUint64() const { return id_; }
    bool IsValid() const { return id_ != 0; }
    bool operator==(const CSteamID&) const = default;

private:
    std::uint64_t id_ = 0;
};

class CGameID {
public:
    CGameID() = default;
    explicit CGameID(std::uint64_t id) : id_(id) {}
    std::uint64_t ToUint64() const { return id_; }

private:
    std::uint64_t id_ = 0;
};

struct LeaderboardEntry_t {
    CSteamID m_steamIDUser;
    std::int32_t m_nGlobalRank = 0;
    std::int32_t m_nScore = 0;
    std::int32_t m_cDetails = 0;
    std::uint64_t m_hUGC = 0;
};

// Callback parameter records, by their ids.
struct UserStatsReceived_t {
    static constexpr int k_iCallback = 1101;
    std::uint64_t m_nGameID = 0;
    int m_eResult = 0;
    CSteamID m_steamIDUser;
};
struct UserStatsStored_t {
    static constexpr int k_iCallback = 1102;
    std::uint64_t m_nGameID = 0;
    int m_eResult = 0;
};
struct UserAchievementStored_t {
    static constexpr int k_iCallback = 1103;
    std::uint64_t m_nGameID = 0;
    char m_rgchAchievementName[128] = {};
};
struct LeaderboardFindResult_t {
    static constexpr int k_iCallback = 1104;
    SteamLeaderboard_t m_hSteamLeaderboard = 0;
    std::uint8_t m_bLeaderboardFound = 0;
};
struct LeaderboardScoresDownloaded_t {
    static constexpr int k_iCallback = 1105;
    SteamLeaderboard_t m_hSteamLeaderboard = 0;
    SteamLeaderboardEntries_t m_hSteamLeaderboardEntries = 0;
    int m_cEntryCount = 0;
};
struct LeaderboardScoreUploaded_t {
    static constexpr int k_iCallback = 1106;
    std::uint8_t m_bSuccess = 0;
    SteamLeaderboard_t m_hSteamLeaderboard = 0;
    std::int32_t m_nScore = 0;
    std::uint8_t m_bScoreChanged = 0;
    int m_nGlobalRankNew = 0;
    int m_nGlobalRankPrevious = 0;
};

// ---- callbacks and call results -------------------------------------------------------------

class CCallbackBase {
public:
    virtual ~CCallbackBase() = default;
    virtual void Run(const void* param, bool ioFailure) = 0;
    int callbackId = 0;
};

void SteamAPI_RegisterCallback(CCallbackBase* callback, int id);
void SteamAPI_UnregisterCallback(CCallbackBase* callback);
void SteamAPI_RegisterCallResult(CCallbackBase* callback, SteamAPICall_t call);
void SteamAPI_UnregisterCallResult(CCallbackBase* callback, SteamAPICall_t call);

// A member function of Obj called with every callback of Param's id.
template <class Obj, class Param>
class CCallback : public CCallbackBase {
public:
    using Func = void (Obj::*)(Param*);
    CCallback(Obj* object, Func func) : object_(object), func_(func) { SteamAPI_RegisterCallback(this, Param::k_iCallback); }
    ~CCallback() override { Unregister(); }
    CCallback(const CCallback&) = delete;
    CCallback& operator=(const CCallback&) = delete;
    void Unregister() { SteamAPI_UnregisterCallback(this); }
    void Run(const void* param, bool) override {
        Param copy = *static_cast<const Param*>(param);
        (object_->*func_)(&copy);
    }

private:
    Obj* object_;
    Func func_;
};

// A member function of Obj called once with the result of one asynchronous call.
template <class Obj, class Param>
class CCallResult : public CCallbackBase {
public:
    using Func = void (Obj::*)(Param*, bool);
    CCallResult() { callbackId = Param::k_iCallback; }
    ~CCallResult() override { Cancel(); }
    CCallResult(const CCallResult&) = delete;
    CCallResult& operator=(const CCallResult&) = delete;
    void Set(SteamAPICall_t call, Obj* object, Func func) {
        Cancel();
        call_ = call;
        object_ = object;
        func_ = func;
        if (call != k_uAPICallInvalid) SteamAPI_RegisterCallResult(this, call);
    }
    bool IsActive() const { return call_ != k_uAPICallInvalid; }
    void Cancel() {
        if (call_ != k_uAPICallInvalid) SteamAPI_UnregisterCallResult(this, call_);
        call_ = k_uAPICallInvalid;
    }
    void Run(const void* param, bool ioFailure) override {
        call_ = k_uAPICallInvalid;
        Param copy = *static_cast<const Param*>(param);
        if (object_ && func_) (object_->*func_)(&copy, ioFailure);
    }

private:
    SteamAPICall_t call_ = k_uAPICallInvalid;
    Obj* object_ = nullptr;
    Func func_ = nullptr;
};

// ---- interfaces -----------------------------------------------------------------------------

class ISteamUser {
public:
    CSteamID GetSteamID();
    bool BLoggedOn();
};

class ISteamFriends {
public:
    const char* GetPersonaName();
    const char* GetFriendPersonaName(CSteamID id);
};

class ISteamUtils {
public:
    AppId_t GetAppID();
};

class ISteamUserStats {
public:
    bool RequestCurrentStats();
    bool GetAchievement(const char* name, bool* achieved);
    const char* GetAchievementDisplayAttribute(const char* name, const char* key);
    bool SetAchievement(const char* name);
    bool StoreStats();
    SteamAPICall_t FindLeaderboard(const char* name);
    SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t board, ELeaderboardDataRequest request, int start,
                                              int end);
    bool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* out,
                                       std::int32_t* details, int detailsMax);
    SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board, ELeaderboardUploadScoreMethod method,
                                          std::int32_t score, const std::int32_t* details, int detailCount);
};

// Interfaces the program asks for by version text but never calls: a do-nothing object each.
class ISteamGeneric {};

class ISteamClient {
public:
    // Any interface by its version text; none for a version this store does not know.
    void* GetISteamGenericInterface(HSteamUser user, HSteamPipe pipe, const char* version);
    ISteamUser* GetISteamUser(HSteamUser user, HSteamPipe pipe, const char* version);
    ISteamFriends* GetISteamFriends(HSteamUser user, HSteamPipe pipe, const char* version);
    ISteamUtils* GetISteamUtils(HSteamPipe pipe, const char* version);
    ISteamUserStats* GetISteamUserStats(HSteamUser user, HSteamPipe pipe, const char* version);
};

// The interface versions the program is built against, which the store serves.
inline constexpr const char* kSteamInterfaceVersions[] = {
    "SteamClient017", "SteamUser019", "SteamFriends015", "SteamUtils008", "SteamMatchMaking009",
    "SteamMatchMakingServers002", "STEAMUSERSTATS_INTERFACE_VERSION011", "STEAMAPPS_INTERFACE_VERSION008",
    "SteamNetworking005", "STEAMREMOTESTORAGE_INTERFACE_VERSION013", "STEAMSCREENSHOTS_INTERFACE_VERSION002",
    "STEAMHTTP_INTERFACE_VERSION002", "STEAMUNIFIEDMESSAGES_INTERFACE_VERSION001", "SteamController003",
    "STEAMUGC_INTERFACE_VERSION008", "STEAMAPPLIST_INTERFACE_VERSION001", "STEAMMUSIC_INTERFACE_VERSION001",
    "STEAMMUSICREMOTE_INTERFACE_VERSION001", "STEAMHTMLSURFACE_INTERFACE_VERSION_003",
    "STEAMINVENTORY_INTERFACE_V001", "STEAMVIDEO_INTERFACE_V001"};

// The store's file; set before SteamAPI_Init (the shell gives "<per-user folder>achievements.db").
void SteamLocalStore_SetFile(const std::string& path);
// The user the store keeps scores and achievements for: the game's player by name. Before
// SteamAPI_Init it is the login name unless a name was given here.
void SteamLocalStore_SetUserName(const std::string& name);

bool SteamAPI_Init();
void SteamAPI_Shutdown();
HSteamPipe SteamAPI_GetHSteamPipe();
HSteamUser SteamAPI_GetHSteamUser();
ISteamClient* SteamClient();
// Delivers every queued callback and call result, in the order they were queued.
void SteamAPI_RunCallbacks();

// cCommentary: the spoken race commentator. The race view hands it a race (beginRace); the
// director turns the race state into events, the phrase builder words them, and the queue here
// hands the oldest sentence, wrapped in the speech mark-up, to the speech thread through the
// shared text buffer and the handshake byte g_speechState. One process-wide object,
// g_commentary; everything but the speech thread runs on the main thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <thread>

struct RaceDayRace;
struct RaceDayMeeting;
struct RacecourseView;
struct RaceState;

// Per-runner tables: runner r at r, entry 0 unused.
constexpr int kCommentaryRunners = 41;
// Stage bytes of riding effort per runner in the race plan block.
constexpr int kCommentaryPlanStages = 156;
using CommentaryPlan = std::array<std::array<std::uint8_t, kCommentaryPlanStages>, kCommentaryRunners>;

constexpr std::size_t kPhraseSize = 1024;
// The longest sentence plus room for the mark-up around it.
constexpr std::size_t kSpeechTextSize = kPhraseSize + 512;

// One queued sentence.
struct SpeechQueueEntry {
    std::string text;
    std::uint32_t queuedMs = 0;
    std::int32_t kind = 0;      // 0, 1 plain; 4 excited; others decided by the distance left
    std::uint8_t priority = 0;  // 0: dropped with the rest when a newer sentence arrives
};

template <typename T>
using CommentaryRunnerArray = std::array<T, kCommentaryRunners>;

// The sentence as it is queued: one space between words, none before a full stop, comma, "!"
// or "?", none at either end.
std::string tidySentence(const char* text);

class cCommentary {
public:
    cCommentary();
    ~cCommentary();
    cCommentary(const cCommentary&) = delete;
    cCommentary& operator=(const cCommentary&) = delete;

    // ---- race hand-over and the start ----
    // The name tables hold kCommentaryRunners texts (runner r at r); null entries are allowed.
    void beginRace(const RaceDayRace* race, const RaceDayMeeting* meeting, const char* goingText, bool metric,
                   const RacecourseView* courseView, const std::int32_t* order, const std::int32_t* gaps,
                   const CommentaryPlan* plan, RaceState* raceState, bool leftHanded, int unitsPerLength,
                   const char* raceName, int obstacleCount, int courseNumber, int settingsValue, int finishSpread,
                   bool silent, const char* const* horseNames, const char* const* jockeyNames,
                   const char* const* trainerNames);
    void announceStart();
    void sayOff();
    void introduce(int withWeather);
    void introduceRace(int withWeather);
    // 1 Grand National, 2 Cheltenham Gold Cup, 3 Epsom Derby, else 0 (case-insensitive).
    static int bigRaceKind(const char* raceName);
    // Stages before the finish at which the big-race roar starts; 0 none.
    int courseCode() const;
    static int courseCodeOf(bool aintree, bool cheltenham, bool epsom, int bigRace);
    // Which of the three big-race courses the course name begins with.
    static void bigRaceCourse(const char* courseName, std::uint8_t& aintree, std::uint8_t& epsom,
                              std::uint8_t& cheltenham);
    void setVolume(float volume);

    // ---- queue and speech ----
    void startSpeechThread();
    void quitSpeechThread();
    // Queues the sentence tidied (tidySentence); a repeat of the last one accepted is dropped.
    bool queueText(const char* text, int kind, int priority);
    bool popSpeech();
    void clearQueue();
    void speakNext();
    bool isSpeaking() const;
    void stopSpeaking();
    void stop();
    bool sayText(const char* text, bool kindFlag);

    // ---- director ----
    bool update(int stage, bool approachingBend, bool leavingBend, bool onBend, std::uint8_t obstacleNear,
                int jumpReported, int obstacleSeq, int slopeCode, int obstacleNumber);
    bool updateTv(int stage, bool approachingBend, bool leavingBend, bool onBend, std::uint8_t obstacleNear,
                  int jumpReported, int obstacleSeq, int slopeCode, int obstacleNumber);
    bool jumpRemarks();
    bool stageRemarks(bool onBend, std::uint8_t obstacleNear, int slope, int obstacleSeq, int obstacleNumber);
    bool favouriteRemark();
    bool movesRemark();
    bool lateRunRemark();
    bool progressRemark();
    bool keenRemark();
    // Position of the runner going best, 0 for none.
    int goingWellCandidate();
    bool lastStageRemark();
    bool finishRemark();
    bool recountRunners();
    // Event of a course landmark at the obstacle, 0 for none.
    int landmarkAt(int obstacleNumber);
    // Event 69 or 70 at the elbow, 0 elsewhere.
    int elbowCheck();
    bool isRunning(int runner) const;
    int lengths(int p, int q) const;
    int lengthsRounded(int p, int q) const;
    bool isLate() const;
    bool isFinal() const;
    int milesPlusOne() const;

    // ---- phrase builder ----
    bool sayEvent(int code, bool force, int runner, int value);
    char* numberText(char* buffer, int n);
    const char* ordinalText(int n);
    void offThePaceTail(int lengths);
    void newLeaderText(const char* newLeaderName, const char* oldLeaderName);
    void runningOrderText();

    // What the speech thread reads; written only while g_speechState is 0.
    const char* sharedSpeechText() const { return speechText.data(); }
    std::size_t queueLength() const { return queue.size(); }
    const SpeechQueueEntry* queueEntry(std::size_t i) const { return i < queue.size() ? &queue[i] : nullptr; }

    // ---- fields ----
    std::int32_t pendingLandmark = 0;
    const std::int32_t* positions = nullptr;
    const RaceDayRace* race = nullptr;
    const RaceDayMeeting* meeting = nullptr;
    std::uint32_t voiceMode = 1;
    std::string goingText;
    float volume = 0.8f;
    std::uint8_t silent = 0;
    std::int32_t settingsValue = 0;
    const std::int32_t* order = nullptr;
    const std::int32_t* gaps = nullptr;
    CommentaryRunnerArray<std::uint8_t> fallAnnounced{};
    CommentaryRunnerArray<std::uint8_t> hardRidden{};
    CommentaryRunnerArray<std::uint8_t> position{};
    CommentaryRunnerArray<std::uint8_t> previousPosition{};
    CommentaryRunnerArray<std::int32_t> lengthsBehind{};
    CommentaryRunnerArray<std::uint8_t> hasLed{};
    std::array<char, 128> scratch{};
    std::uint8_t leftHanded = 0;
    std::int32_t unitsPerLength = 85;
    std::int32_t jumpKind = 0;
    std::uint8_t metric = 0;
    std::int32_t closeFinishSpread = 0;
    std::int32_t lastDistanceCall = 0;
    std::uint8_t finished = 0;
    std::int32_t bigRace = 0;
    std::uint8_t aintree = 0;
    std::uint8_t cheltenham = 0;
    std::uint8_t epsom = 0;
    std::int32_t lastGoodJumper = 0;
    std::int32_t widestRunner = 0;
    std::int32_t lastWideStage = 0;
    std::uint8_t slowStartSaid = 0;
    std::uint8_t earlyLeaderSaid = 0;
    std::uint8_t startAnnounced = 0;
    std::int32_t lastLeadRemarkStage = 0;
    std::int32_t favourite = 0;
    std::uint8_t jointFavourites = 0;
    std::uint8_t onBend = 0;
    std::int32_t sinceHandedness = 0;
    std::int32_t sinceFavouriteCheck = 0;
    std::int32_t sinceLastRunnerRemark = 0;
    std::uint8_t raceRunning = 0;
    std::int32_t minGapMs = 0;
    std::int32_t lastRundownStage = 0;
    std::int32_t lastProgressStage = 0;
    std::int32_t lastFavouriteGap = 0;
    std::uint8_t favouriteBeatenSaid = 0;
    std::int32_t slopeCode = 0;
    std::int32_t runnersRunning = 0;
    std::int32_t runnerCount = 0;
    std::int32_t lastObstacle = 0;
    CommentaryRunnerArray<std::int32_t> previousPositions{};
    CommentaryRunnerArray<std::uint8_t> outAnnounced{};
    const std::uint8_t* unseatTickRef = nullptr;
    std::int32_t sinceGoingWellRemark = 0;
    std::int32_t sinceMoveRemark = 0;
    std::int32_t sinceFavouriteBlocked = 0;
    std::array<char, kPhraseSize> phrase{};
    std::int32_t courseNumber = 0;
    std::int32_t lastFullRundownStage = 0;
    std::int32_t leaderAtLastTick = 0;
    std::int32_t sameLeaderTicks = 0;
    std::int32_t lastQuickenLength = 0;
    std::uint32_t lastRemarkMs = 0;
    float baseRate = 1.0f;
    float rate = 1.0f;
    const CommentaryPlan* plan = nullptr;
    RaceState* raceState = nullptr;
    const RacecourseView* courseView = nullptr;
    std::int32_t lateStage = 0;
    std::int32_t stageCount = 0;
    std::int32_t lastStage = 0;
    std::int32_t obstacleCount = 0;
    const char* const* horseNames = nullptr;
    const char* const* jockeyNames = nullptr;
    const char* const* trainerNames = nullptr;

private:
    std::deque<SpeechQueueEntry> queue;
    std::thread* speechThread = nullptr;
    std::atomic<bool> speechThreadRunning_{false};
    std::array<char, kSpeechTextSize> speechText{};
    // Copy of the last accepted sentence, for the repeat guard; kept across races.
    std::string lastAccepted_;
    bool hasLastAccepted_ = false;
};

extern cCommentary g_commentary;

// RaceState: the one record through which a race in progress is shared between the race view
// (clock and stage control), the race engine (progress, order, gaps, status and cues of every
// runner), the 3D actors and the commentators. Per-runner arrays have 41 entries, runner i at i.
#pragma once

#include <array>
#include <cstdint>

constexpr int kRaceStateRunners = 41;

template <typename T>
using RunnerArray = std::array<T, kRaceStateRunners>;

struct RaceSectional {
    uint32_t ms = 0;      // how long the runner's last quarter furlong took
    uint32_t clock = 0;   // race clock when it was recorded
};

struct RaceState {
    // Runner status codes.
    static constexpr uint8_t kRacing = 0;
    static constexpr uint8_t kOut = 1;
    static constexpr uint8_t kPulledUp = 2;
    static constexpr uint8_t kFallen = 6;
    // The lead margin when no other runner is running.
    static constexpr int32_t kLoneLeadMargin = 49;
    // jumpResult of a runner that falls at the fence it is jumping.
    static constexpr int32_t kJumpFalls = 4;
    // jumpCue of a runner taking off: an ordinary, a slow or a fast jump, or a fall at take-off.
    static constexpr int32_t kJumpCue = 1;
    static constexpr int32_t kSlowJumpCue = 6;
    static constexpr int32_t kFastJumpCue = 7;
    static constexpr int32_t kFallAtTakeOff = 4;
    // reactionCue of a runner pulling for its head.
    static constexpr uint8_t kPullingCue = 5;

    int32_t catchUpStage = 0;
    double clockRate = 1.0;
    uint32_t fastSince = 0;
    uint32_t fastMs = 0;
    uint32_t slowSince = 0;
    uint32_t slowMs = 0;
    int32_t clockOffset = 0;
    int32_t stageCount = 0;
    uint8_t courseHand = 1;
    uint32_t raceClock = 0;
    float routeLength = 0.0f;
    uint32_t clockStamp = 0;
    uint8_t featureRace = 0;
    uint8_t slowMotionCue = 0;
    uint8_t finishCue = 0;
    uint8_t raceOver = 0;
    RunnerArray<uint8_t> runnerStatus{};
    RunnerArray<uint8_t> runnerHidden{};
    int32_t leader = 0;
    int32_t focusRunner = 0;
    int32_t leadMargin = 0;
    RunnerArray<uint8_t> fenceHit{};
    RunnerArray<uint8_t> runnerGone{};
    uint8_t stageChanged = 0;
    RunnerArray<double> speed{};
    RunnerArray<double> progress{};
    RunnerArray<float> runnerBendAngle{};
    RunnerArray<float> runnerBendKind{};
    RunnerArray<int32_t> runnerStage{};
    RunnerArray<RaceSectional> sectional{};
    RunnerArray<int32_t> order{};
    RunnerArray<uint8_t> tiedPlace{};
    RunnerArray<uint8_t> planOverride{};
    RunnerArray<int32_t> actorAnimDone{};
    RunnerArray<uint8_t> pullCueB{};
    RunnerArray<uint8_t> pullCueA{};
    RunnerArray<int8_t> lane{};
    int32_t raceWeather = 0;
    std::array<uint8_t, 4> weatherFlags{};
    uint8_t windStrength = 0;
    uint8_t skyParam = 0;
    uint8_t precipitation = 0;
    uint8_t rainStopsAfter = 0;
    uint8_t cloudType = 0;
    int32_t currentStage = 0;
    RunnerArray<double> gap{};
    RunnerArray<int32_t> sideSlot{};
    std::array<uint32_t, 2> startClock{};
    uint8_t replayMode = 0;
    int32_t pullUpLimit = 0;
    RunnerArray<uint8_t> outFlag1{};
    RunnerArray<uint8_t> outFlag2{};
    RunnerArray<int32_t> jumpResult{};
    RunnerArray<uint8_t> fenceIsHigh{};
    RunnerArray<int32_t> jumpOutcome{};
    RunnerArray<uint8_t> whipStyle{};
    RunnerArray<uint8_t> noPullAnim{};
    RunnerArray<int32_t> jumpCue{};
    RunnerArray<uint8_t> outFlag3{};
    RunnerArray<uint8_t> holdAnimation{};
    RunnerArray<uint8_t> pulledUp{};
    RunnerArray<uint8_t> canterOn{};
    RunnerArray<uint8_t> reactionCue{};
    RunnerArray<uint8_t> unseatTick{};
    RunnerArray<uint8_t> unseatPending{};
    RunnerArray<uint8_t> hideIfBehind{};
    RunnerArray<uint8_t> actorAnimEnded{};
    RunnerArray<uint8_t> fellFlag{};
    RunnerArray<uint8_t> bumpCue{};
    RunnerArray<uint8_t> fallStage{};
    uint8_t* nextObstacle = nullptr;
    RunnerArray<uint8_t> blocked{};
    RunnerArray<int32_t> steerRequest{};
    uint8_t obstacleNear = 0;
    int32_t jumpReported = 0;
    int32_t obstacleSeq = 0;
    uint8_t watchedRunner = 0;
    uint8_t kickUsed = 0;
    uint8_t kickRequest = 0;
    uint8_t jumpCommand = 0;
    int32_t jumpQuality = 0;
    uint8_t jumpStyle = 3;
    uint8_t fellCue = 0;
    uint32_t fellClock = 0;
    uint8_t cheerRunner = 0;
    RunnerArray<uint8_t> whipSoundDone{};
    RunnerArray<uint8_t> planVariety{};
    RunnerArray<uint8_t> jockeyActionState{};
    int32_t reactTimer = 0;

    // ---- the engine's own working fields, which the view reads for the riding display ----
    RunnerArray<uint32_t> lastClock{};     // race clock each runner was last advanced to
    RunnerArray<uint32_t> finishClock{};   // race clock at which the runner passed the post
    RunnerArray<double> energy{};          // share of the runner's reserve left, 0..1
    uint8_t nextObstacleNumber = 0;        // what nextObstacle points at

    // ---- the fences the view draws along its route, by which the engine times the take-offs ----
    static constexpr int kMostRouteFences = 64;
    uint8_t routeFencesShown = 0;          // set: these are the race's fences, and only they are jumped
    int32_t routeFenceCount = 0;
    std::array<double, kMostRouteFences> routeFencePercent{};   // where each stands, percent of the race, in order

    // ---- the watched runner's jump window before its next fence, for the riding display ----
    static constexpr int32_t kJumpWindowClosed = -99999;
    int32_t jumpWindowValue = kJumpWindowClosed;   // where the runner is, hundredths of a length
    int32_t jumpWindowStart = 0;                   // where the window opened, same units
    int32_t jumpWindowLength = 0;
    RunnerArray<uint8_t> atFence{};                // set while the runner is inside its window
};

// cSampleCommentary: calls a race with recorded phrases. It takes the spoken director's
// decisions, but each plays one numbered sample ("audio/c/<n>.wav", 1..550) or a short sequence
// of samples through the sound bank. One process-wide object, g_sampleCommentary; main thread.
#pragma once

#include <array>
#include <cstdint>

#include "commentary/commentary.h"

// What the commentator needs of the sound bank's commentary clips.
class CommentarySoundBank {
public:
    virtual ~CommentarySoundBank() = default;
    // Plays clip n; without force a clip still playing is not cut and the request fails.
    virtual bool playClip(int n, bool force) = 0;
    virtual bool isClipPlaying() = 0;
    virtual void stopClip() = 0;
    virtual void resetCommentaryVolume() = 0;
    virtual void setCommentaryVolume(int volume) = 0;
};

// Any bank with the sound bank's clip calls (the shell's SoundBank) seen as the commentator's
// clips; header-only, so that the commentary needs nothing of the shell.
template <typename Bank>
class CommentaryClips : public CommentarySoundBank {
public:
    explicit CommentaryClips(Bank& bank) : bank_(bank) {}
    bool playClip(int n, bool force) override { return bank_.playClip(n, force); }
    bool isClipPlaying() override { return bank_.isClipPlaying(); }
    void stopClip() override { bank_.stopClip(); }
    void resetCommentaryVolume() override { bank_.resetCommentaryVolume(); }
    void setCommentaryVolume(int volume) override { bank_.setCommentaryVolume(volume); }

private:
    Bank& bank_;
};

constexpr int kSampleSequenceRows = 25;
constexpr int kSampleSequenceLength = 5;
constexpr int kSamplePendingMax = 10;
constexpr int kSampleCount = 550;

// The sequence table: rows of up to five sample numbers, 0 ending a row; row 0 is empty.
extern const std::array<std::array<std::int32_t, kSampleSequenceLength>, kSampleSequenceRows> kSampleSequences;

struct SampleRequest {
    std::int32_t sequence = 0;      // row, 0 for a single sample
    std::int32_t subjectIndex = 0;
    std::int32_t sample = 0;
    bool interrupt = false;
};

class cSampleCommentary {
public:
    cSampleCommentary() = default;

    void beginRace(const RaceDayRace* race, bool metric, const RacecourseView* courseView, const std::int32_t* order,
                   const std::int32_t* gaps, const CommentaryPlan* plan, RaceState* raceState, bool leftHanded,
                   int unitsPerLength, const char* raceName, int obstacleCount, int courseNumber, int settingsValue,
                   int finishSpread, bool silent);
    void setSoundBank(CommentarySoundBank* bank);
    void quietCommentary();
    void restoreCommentaryVolume(bool loud);
    void announceStart();
    void sayOff();
    bool update(int stage, bool approachingBend, bool leavingBend, bool onBend, std::uint8_t obstacleNear,
                int jumpReported, int obstacleSeq, int slopeCode, int obstacleNumber);
    bool updateTv(int stage, bool approachingBend, bool leavingBend, bool onBend, std::uint8_t obstacleNear,
                  int jumpReported, int obstacleSeq, int slopeCode, int obstacleNumber);
    void stopAll();
    int courseCode() const;

    // ---- playing ----
    bool playSample(int n, bool interrupt);
    bool playSequence(int row, bool interrupt);
    void sequenceDone(int row);
    int namesCount();
    int expandSample(int n);
    int gapSample(int index);
    int leadSample();
    int leadClassSample(int index);
    int rundownGapSample(int index);
    void snapshot();
    // Plays the request now, or keeps it until the bank is idle (at most ten wait).
    bool request(int sequence, int subjectIndex, int sample, bool interrupt);
    void continuePlaying();

    // ---- director ----
    bool jumpRemarks();
    bool stageRemarks(bool onBend, std::uint8_t obstacleNear, int slope, int obstacleSeq, int obstacleNumber);
    bool favouriteRemark();
    bool movesRemark();
    bool lateRunRemark();
    int goingWellCandidate();
    bool lastStageRemark();
    bool finishRemark();
    void recountRunners();
    bool isRunning(int runner) const;
    int lengths(int p, int q) const;
    bool isLate() const;
    bool isFinal() const;
    int pendingCount() const { return pendingCount_; }

    // ---- fields ----
    std::int32_t pendingLandmark = 0;
    const std::int32_t* positions = nullptr;
    CommentarySoundBank* soundBank = nullptr;
    const RaceDayRace* race = nullptr;
    std::uint8_t silent = 0;
    std::int32_t settingsValue = 0;
    const std::int32_t* orderSource = nullptr;
    CommentaryRunnerArray<std::int32_t> orderSnapshot{};
    const std::int32_t* gapsSource = nullptr;
    CommentaryRunnerArray<std::int32_t> gapsSnapshot{};
    CommentaryRunnerArray<std::uint8_t> fallAnnounced{};
    std::uint8_t leftHanded = 0;
    std::int32_t unitsPerLength = 85;
    std::int32_t jumpKind = 0;
    std::uint8_t metric = 0;
    std::int32_t closeFinishSpread = 0;
    std::int32_t bigRace = 0;
    std::uint8_t aintree = 0;
    std::uint8_t cheltenham = 0;
    std::uint8_t epsom = 0;
    std::uint8_t startAnnounced = 0;
    std::int32_t lastLeadStage = 0;
    std::int32_t favourite = 0;
    std::uint8_t onBend = 0;
    std::uint8_t snapshotFrozen = 0;
    std::int32_t sinceHandedness = 0;
    std::int32_t sinceFavouriteCheck = 0;
    std::int32_t sinceLastRunnerRemark = 0;
    std::int32_t slopeCode = 0;
    std::int32_t runnersRunning = 0;
    std::int32_t runnerCount = 0;
    std::int32_t lastObstacle = 0;
    CommentaryRunnerArray<std::int32_t> previousPositions{};
    const std::uint8_t* unseatTickRef = nullptr;
    const CommentaryPlan* plan = nullptr;
    RaceState* raceState = nullptr;
    std::int32_t sinceGoingWellRemark = 0;
    std::int32_t sinceMoveRemark = 0;
    std::int32_t sinceFavouriteBlocked = 0;
    std::int32_t courseNumber = 0;
    std::int32_t sequencePosition = 0;
    std::int32_t sequence = 0;
    std::int32_t namesToSay = 0;
    std::int32_t subjectIndex = 0;
    std::int32_t lateStage = 0;
    std::int32_t stageCount = 0;
    std::int32_t lastStage = 0;
    std::int32_t distanceBand = 0;
    std::int32_t obstacleCount = 0;
    std::int32_t lateStageCopy = 0;
    std::array<SampleRequest, kSamplePendingMax> pending{};

private:
    // The counters a jump advances, and those every new stage advances.
    void advanceJumpCounters();
    void advanceStageCounters();
    void playPending();
    int runnerAt(int position) const;
    int snapshotRunner(int position) const;
    int effortOf(int runner, int stage) const;
    bool fallUnderWay(int runner) const;
    bool fallComplete(int runner) const;
    bool isFavourite(int runner) const { return runner != 0 && runner == favourite; }
    int gapBetween(int a, int b, bool fromSnapshot) const;
    int pickGapSample(int index, bool avoidRepeats, int middleBand);

    int pendingCount_ = 0;
    const RacecourseView* courseView_ = nullptr;
    // The time of the last multiple-fall call; jump checks pause for 500 ms after it.
    std::uint32_t lastJumpCheckMs_ = 0;
    bool jumpCheckPaused_ = false;
    int lastMoveRunner_ = 0;
    int lastGapSample_ = 0;
};

extern cSampleCommentary g_sampleCommentary;

// The sampled commentator: its race hand-over, director and sample sequences.
#include "commentary/sample_commentary.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "commentary/commentary_clock.h"
#include "commentary/commentary_text.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "model/engine/race_state.h"

cSampleCommentary g_sampleCommentary;

// Each row lists entries that expandSample turns into clips, one after another. Row 0 is empty
// because sequence 0 means idle. Some entries stand for a choice: in row 7, 1 becomes the leader,
// 240 a sample for its lead, and 550 becomes 301. Every row keeps a 0 at its end, which
// playSequence relies on to finish.
const std::array<std::array<std::int32_t, kSampleSequenceLength>, kSampleSequenceRows> kSampleSequences{{
    {0, 0, 0, 0, 0},
    {101, 0, 0, 0, 0},      // 1 the off, or a big race's opening
    {200, 1, 550, 0, 0},    // 2 running order: opening, first runner, its gap
    {1, 550, 0, 0, 0},      // 3 running order: next runner, its gap
    {350, 1, 370, 0, 0},    // 4 the last runner and how far behind it is
    {500, 0, 0, 0, 0},      // 5 distance to go
    {222, 1, 0, 0, 0},      // 6 a gap then a runner
    {1, 240, 550, 0, 0},    // 7 the leader, its lead, the next runner's gap
    {1, 280, 0, 0, 0},      // 8 the early leader is clear
    {1, 285, 0, 0, 0},      // 9 the last runner started slowly
    {1, 140, 0, 0, 0},      // 10 a clear winner
    {1, 64, 0, 0, 0},       // 11 a mistake
    {1, 66, 0, 0, 0},       // 12
    {51, 1, 61, 0, 0},      // 13 a faller
    {1, 69, 0, 0, 0},       // 14
    {1, 187, 0, 0, 0},      // 15 challenges on the outside
    {1, 188, 0, 0, 0},      // 16 comes there strongly
    {1, 186, 0, 0, 0},      // 17 moves up on the inside
    {1, 184, 0, 0, 0},      // 18 headway on the outside
    {1, 184, 0, 0, 0},      // 19 headway on the inside
    {1, 183, 0, 0, 0},      // 20 starts to stay on
    {1, 180, 0, 0, 0},      // 21 staying on late
    {1, 353, 0, 0, 0},      // 22 the last runner
    {1, 142, 0, 0, 0},      // 23 the winner
    {1, 345, 0, 0, 0},      // 24 a runner going well
}};

using commentarytext::draw;
using commentarytext::drawOdd;

namespace {

constexpr int kMaxRunners = kCommentaryRunners - 1;
constexpr std::uint32_t kJumpCheckPauseMs = 500;

// Outcomes of jumpOutcome.
bool isFallOutcome(int outcome) { return outcome == 4 || outcome == 5 || outcome == 8 || outcome == 100; }

}  // namespace

// Points the commentator at the race's live tables and clears what the last race left. The
// pointers are kept and the tables are not copied, so they must stay valid for as long as updates
// run.
void cSampleCommentary::beginRace(const RaceDayRace* raceRecord, bool isMetric, const RacecourseView* course,
                                  const std::int32_t* order, const std::int32_t* gaps, const CommentaryPlan* planBlock,
                                  RaceState* state, bool isLeftHanded, int units, const char* raceName,
                                  int obstacles, int courseNo, int settings, int finishSpread, bool isSilent) {
    if (soundBank != nullptr) soundBank->resetCommentaryVolume();
    race = raceRecord;
    silent = isSilent ? 1 : 0;
    settingsValue = settings;
    orderSource = order;
    gapsSource = gaps;
    plan = planBlock;
    lastObstacle = 0;
    jumpKind = course != nullptr ? course->obstacleKind : 0;
    metric = isMetric ? 1 : 0;
    bigRace = cCommentary::bigRaceKind(raceName);
    obstacleCount = obstacles;
    courseNumber = courseNo;
    closeFinishSpread = finishSpread + finishSpread / 4;
    courseView_ = course;

    cCommentary::bigRaceCourse(course != nullptr ? course->name : nullptr, aintree, epsom, cheltenham);

    pendingLandmark = 0;
    lastLeadStage = 0;
    // These counters start high, so the first remark of each kind is not held back by its waiting
    // time.
    sinceHandedness = sinceFavouriteCheck = sinceLastRunnerRemark = 99;
    sinceGoingWellRemark = sinceMoveRemark = sinceFavouriteBlocked = 99;
    onBend = 0;
    snapshotFrozen = 0;
    slopeCode = 0;
    const int runners = race != nullptr ? std::clamp(race->runners, 0, kMaxRunners) : 0;
    runnerCount = runnersRunning = runners;
    raceState = state;
    unseatTickRef = state != nullptr ? state->unseatTick.data() : nullptr;
    fallAnnounced.fill(0);
    previousPositions.fill(0);
    orderSnapshot.fill(0);
    gapsSnapshot.fill(0);
    favourite = 0;
    // A single marked runner becomes the favourite. With two or more the count passes 1 and
    // favourite goes back to 0, as when none is marked.
    int marked = 0;
    for (int r = 1; r <= runners; ++r)
        if (race->favourite[static_cast<std::size_t>(r)] != 0 && ++marked == 1) favourite = r;
    if (marked > 1) favourite = 0;

    unitsPerLength = units;
    leftHanded = isLeftHanded ? 1 : 0;
    lastStage = 0;
    const float furlongs = race != nullptr ? race->distance : 0.0f;
    const bool named = race != nullptr && race->featureRace != 0;
    // A stage is a quarter of a furlong, so 6 furlongs make 24 stages. The late part then starts
    // at 24 - 8 + 1.2, cut to 17; a feature race takes off another 5.75, which gives 11.
    stageCount = static_cast<int>(furlongs * 4.0f);
    lateStage = static_cast<int>(static_cast<float>(stageCount - 8) + furlongs / 5.0f);
    if (named) lateStage = static_cast<int>(static_cast<float>(lateStage) - (furlongs * 0.125f + 5.0f));
    lateStageCopy = lateStage;
    if (named && furlongs <= 6.0f) lateStage = 1;
    // Widens the length limits of the gap samples in longer races: 0 up to 14 furlongs, 1 up to
    // 19, 2 beyond.
    distanceBand = furlongs > 19.0f ? 2 : furlongs > 14.0f ? 1 : 0;
    startAnnounced = 0;
    sequence = sequencePosition = 0;
    namesToSay = 0;
    subjectIndex = 0;
    pendingCount_ = 0;
    jumpCheckPaused_ = false;
    lastMoveRunner_ = 0;
}

void cSampleCommentary::setSoundBank(CommentarySoundBank* bank) { soundBank = bank; }

void cSampleCommentary::quietCommentary() {
    if (soundBank != nullptr) soundBank->setCommentaryVolume(40);
}

void cSampleCommentary::restoreCommentaryVolume(bool loud) {
    if (soundBank == nullptr) return;
    if (loud) soundBank->setCommentaryVolume(100);
    else soundBank->resetCommentaryVolume();
}

// The flag is set even when nothing is said, so the start gets one chance per race: two in three
// on a course without obstacles, none over jumps.
void cSampleCommentary::announceStart() {
    if (silent) return;
    if (!startAnnounced && jumpKind == 0 && draw(3) != 0) playSample(drawOdd() ? 99 : 100, false);
    startAnnounced = 1;
}

void cSampleCommentary::sayOff() {
    if (silent) return;
    subjectIndex = 1;
    snapshotFrozen = 0;
    snapshot();
    playSequence(1, false);
}

void cSampleCommentary::stopAll() {
    if (soundBank != nullptr) soundBank->stopClip();
    sequence = sequencePosition = 0;
    // What waited belongs to the part of the race that was skipped.
    pendingCount_ = 0;
    // Runners still going lose their jump outcome, so a mistake from the skipped part is not
    // called afterwards. Runners whose fall is complete keep theirs.
    if (raceState != nullptr)
        for (int r = 1; r <= runnerCount; ++r)
            if (isRunning(r)) raceState->jumpOutcome[static_cast<std::size_t>(r)] = 0;
}

int cSampleCommentary::courseCode() const {
    return cCommentary::courseCodeOf(aintree != 0, cheltenham != 0, epsom != 0, bigRace);
}

// ---- runners ----

int cSampleCommentary::runnerAt(int position) const {
    // Reads the live order, where snapshotRunner reads the copy taken for a sequence. Both answer
    // 0 for a position or runner out of range, which gapBetween takes as no gap.
    if (orderSource == nullptr || position < 1 || position > kMaxRunners) return 0;
    const int r = orderSource[position];
    return r >= 1 && r <= kMaxRunners ? r : 0;
}

int cSampleCommentary::snapshotRunner(int position) const {
    if (position < 1 || position > kMaxRunners) return 0;
    const int r = orderSnapshot[static_cast<std::size_t>(position)];
    return r >= 1 && r <= kMaxRunners ? r : 0;
}

int cSampleCommentary::effortOf(int runner, int stage) const {
    if (plan == nullptr || runner < 1 || runner > kMaxRunners) return 0;
    return (*plan)[static_cast<std::size_t>(runner)][static_cast<std::size_t>(std::clamp(stage, 0, kCommentaryPlanStages - 1))];
}

bool cSampleCommentary::fallUnderWay(int runner) const {
    return unseatTickRef != nullptr && runner >= 1 && runner <= kMaxRunners && unseatTickRef[runner] != 0;
}

// With an unseat tick of 30, a runner at fall stage 29 is falling but still counts as running; at
// 30 it is out. A tick of 0 means no fall.
bool cSampleCommentary::fallComplete(int runner) const {
    if (!fallUnderWay(runner) || raceState == nullptr) return false;
    return raceState->fallStage[static_cast<std::size_t>(runner)] >= unseatTickRef[runner];
}

// A runner also stops counting as soon as its fall has been called, even if the fall itself is not
// yet complete. Without a race state that is the one test left.
bool cSampleCommentary::isRunning(int runner) const {
    if (runner < 1 || runner > kMaxRunners) return false;
    const auto r = static_cast<std::size_t>(runner);
    if (raceState != nullptr && (raceState->outFlag1[r] || raceState->outFlag2[r] || raceState->outFlag3[r] ||
                                 raceState->holdAnimation[r] || raceState->pulledUp[r]))
        return false;
    return !fallComplete(runner) && fallAnnounced[r] == 0;
}

void cSampleCommentary::recountRunners() {
    int running = 0;
    for (int r = 1; r <= runnerCount; ++r)
        if (isRunning(r)) ++running;
    runnersRunning = running;
}

int cSampleCommentary::gapBetween(int a, int b, bool fromSnapshot) const {
    if (a == 0 || b == 0) return 0;
    const std::int32_t* gaps = fromSnapshot ? gapsSnapshot.data() : gapsSource;
    if (gaps == nullptr) return 0;
    return std::abs(gaps[a] - gaps[b]);
}

// Takes positions and counts whole lengths from the live tables: 25 units at 10 to the length is
// 2.
int cSampleCommentary::lengths(int p, int q) const {
    if (unitsPerLength <= 0) return 0;
    return gapBetween(runnerAt(p), runnerAt(q), false) / unitsPerLength;
}

bool cSampleCommentary::isLate() const { return lastStage >= lateStage; }
bool cSampleCommentary::isFinal() const { return lastStage >= stageCount - 5; }

// Copies order and gaps so that a sequence lasting many frames speaks of one running order. While
// the freeze flag is set the call does nothing, so whoever needs a new copy clears the flag first.
void cSampleCommentary::snapshot() {
    if (snapshotFrozen) return;
    for (int i = 1; i <= kMaxRunners; ++i) {
        const auto k = static_cast<std::size_t>(i);
        orderSnapshot[k] = orderSource != nullptr ? orderSource[i] : 0;
        gapsSnapshot[k] = gapsSource != nullptr ? gapsSource[i] : 0;
    }
}

// ---- samples ----

int cSampleCommentary::pickGapSample(int index, bool avoidRepeats, int middleBand) {
    // With 10 units to the length, distanceBand 0 and middleBand 3, a gap of 4 or 12 gives 301 to
    // 305, 25 gives 307 or 308, and 45 gives 309 or 310. The max calls keep both divisors above
    // zero.
    const int units = std::max(unitsPerLength, 1);
    const int gap = gapBetween(snapshotRunner(index), snapshotRunner(index + 1), true);
    const int halves = gap / std::max(units / 2, 1);
    const int whole = gap / units;
    if (halves == 0 || (avoidRepeats && whole <= distanceBand + 1)) {
        int n = 0;
        // Draws again until the sample differs from the last one chosen here, so close gaps in a
        // row do not sound alike.
        do n = 301 + draw(5);
        while (n == lastGapSample_);
        lastGapSample_ = n;
        return n;
    }
    if (whole <= distanceBand + 1) return 301 + draw(5);
    if (whole <= distanceBand + middleBand) return 307 + draw(2);
    return 309 + draw(2);
}

int cSampleCommentary::gapSample(int index) { return pickGapSample(index, false, 3); }
int cSampleCommentary::rundownGapSample(int index) { return pickGapSample(index, true, 2); }

// At 10 units to the length and distanceBand 0, a lead of 4 gives 240 to 242, 12 gives 250 or 251,
// 25 gives 260 to 262, and 45 gives 270 or 271.
int cSampleCommentary::leadSample() {
    const int units = std::max(unitsPerLength, 1);
    const int gap = gapBetween(snapshotRunner(1), snapshotRunner(2), true);
    const int whole = gap / units;
    if (gap / std::max(units / 2, 1) == 0) return 240 + draw(3);
    if (whole > distanceBand + 3) return 270 + draw(2);
    if (whole > distanceBand + 1) return 260 + draw(3);
    return 250 + draw(2);
}

// Compares the runner at index with the one in front, in the first two fifths of the race; with 24
// stages it answers 0 from stage 9. A hard ridden runner in front lowers the gap needed for 380 or
// 381 from more than distanceBand + 3 lengths to more than distanceBand + 1.
int cSampleCommentary::leadClassSample(int index) {
    if (lastStage > 2 * (stageCount / 5)) return 0;
    const int ahead = snapshotRunner(index - 1);
    const int whole = gapBetween(snapshotRunner(index), ahead, true) / std::max(unitsPerLength, 1);
    const bool aheadHard = effortOf(ahead, lastStage) >= 5;
    if (aheadHard && whole > distanceBand + 3) return 370 + draw(2);
    if (whole <= (aheadHard ? distanceBand + 1 : distanceBand + 3)) return 50;
    return 380 + draw(2);
}

// Turns a table entry into a clip number at the moment it is played, using the subject and the
// snapshot. An answer of 0 means nothing to say, and the sequence moves on. A runner's own number
// serves as its clip number.
int cSampleCommentary::expandSample(int n) {
    switch (n) {
    case 1: {
        if (subjectIndex == 1 && sequence != 2 && sequence != 6 && sequence != 7 && sequence != 22 && sequence != 23)
            return 56;
        const int runner = snapshotRunner(subjectIndex);
        if (sequence > 7 && isFavourite(runner) && draw(3) != 0) return 55;
        return runner;
    }
    case 61: case 64: case 140: case 270: case 280: return n + draw(2);
    case 142: return 142 + draw(4);
    case 180: case 345: case 350: return n + draw(3);
    case 353: return isLate() && draw(3) == 0 ? 354 : 353;
    case 101: return bigRace == 1 ? 105 : bigRace == 2 ? 106 : bigRace == 3 ? 107 : 101;
    case 222: return gapSample(subjectIndex);
    case 240: return leadSample();
    case 370: return leadClassSample(subjectIndex);
    // Row 5 arrives with a clip number in subjectIndex instead of a position. It is handed out and
    // the index set to 1, since row 7 follows and speaks of the leader.
    case 500: {
        const int kept = subjectIndex;
        subjectIndex = 1;
        return kept;
    }
    case 550:
        // In the rundown, with namesToSay 4, subject 2 gets its gap, subject 3 nothing and subject
        // 4 sample 300. Other rows use the fixed 301.
        if (sequence != 3) return 301;
        if (subjectIndex == namesToSay) return 300;
        if (subjectIndex < namesToSay - 1) return rundownGapSample(subjectIndex);
        return 0;
    default: return n;
    }
}

bool cSampleCommentary::playSample(int n, bool interrupt) {
    sequence = sequencePosition = 0;
    snapshotFrozen = 0;
    if (soundBank == nullptr || n <= 0) return false;
    return soundBank->playClip(n, interrupt);
}

// A row above 0 starts that sequence; 0 plays the entry at the current position of the one under
// way, which is how continuePlaying steps through it. False does not always mean the end: it also
// comes back when an entry has nothing to say.
bool cSampleCommentary::playSequence(int row, bool interrupt) {
    if (row != 0) {
        if (row < 0 || row >= kSampleSequenceRows) return false;
        sequence = row;
        sequencePosition = 0;
    }
    if (sequence == 0) return false;
    sequencePosition = std::min(sequencePosition, kSampleSequenceLength - 1);
    const int number = kSampleSequences[static_cast<std::size_t>(sequence)][static_cast<std::size_t>(sequencePosition)];
    if (number == 0) {
        sequenceDone(sequence);
        return false;
    }
    // With one runner left there is no gap to give, so the whole sequence is dropped and the
    // snapshot released.
    if (number == 550 && runnersRunning < 2) {
        sequence = sequencePosition = 0;
        snapshotFrozen = 0;
        return false;
    }
    const int sample = expandSample(number);
    // A number with nothing to say, or a sample without a file, leaves the bank idle: the
    // sequence goes on at the next frame.
    if (soundBank == nullptr || sample <= 0) return false;
    return soundBank->playClip(sample, interrupt);
}

// Decides what follows a finished row. Row 2 leads into the rundown of row 3, which repeats runner
// by runner and may close with row 4; row 5 leads to row 7 and that to row 3. The rest leave the
// commentator idle. A waiting request ends a rundown early.
void cSampleCommentary::sequenceDone(int row) {
    if (soundBank != nullptr && soundBank->isClipPlaying()) return;
    auto end = [this] {
        sequence = sequencePosition = 0;
        snapshotFrozen = 0;
    };
    switch (row) {
    case 2:
        namesToSay = namesCount();
        subjectIndex = 2;
        if (pendingCount_ > 0) end();
        else playSequence(3, false);
        break;
    case 3:
        // The test comes before the step: with namesToSay 3 in a larger field, subjects 2, 3 and 4
        // are spoken of before the rundown ends.
        if (subjectIndex > namesToSay || pendingCount_ > 0) {
            end();
            break;
        }
        ++subjectIndex;
        playSequence(subjectIndex == runnersRunning ? 4 : 3, false);
        break;
    case 5:
        // The order may have changed while the distance was spoken. The new copy must come before
        // the freeze, which would block it.
        snapshot();
        snapshotFrozen = 1;
        lastLeadStage = lastStage;
        playSequence(7, false);
        break;
    case 7:
        namesToSay = namesCount();
        subjectIndex = 2;
        playSequence(3, false);
        break;
    default: end();
    }
}

// One draw in two leaves 1 name, the other gives 1 to 3. In a race over 12 furlongs, from stage 17
// to halfway, one call in seven gives 3 or 4, or often the whole field when six or fewer run. It
// also freezes the snapshot, so the rundown keeps to one order.
int cSampleCommentary::namesCount() {
    const float furlongs = race != nullptr ? race->distance : 0.0f;
    int n = 1;
    if (furlongs > 12.0f && lastStage > 16 && lastStage <= stageCount / 2 && draw(7) == 0) {
        n = 3 + draw(2);
        if (runnersRunning <= 6 && draw(3) != 0) n = runnersRunning;
        n = std::min(n, runnersRunning);
    } else if (!drawOdd()) {
        n = draw(3) + 1;
    }
    snapshotFrozen = 1;
    return n;
}

// Row 0 plays a single sample, any other row a sequence about the position in index. While busy, a
// request without interrupt is stored, and false comes back if the store is full. The snapshot is
// taken when a row starts, not when it is stored.
bool cSampleCommentary::request(int row, int index, int sample, bool interrupt) {
    const bool busy = sequence != 0 || (soundBank != nullptr && soundBank->isClipPlaying());
    if (busy && !interrupt) {
        if (pendingCount_ >= kSamplePendingMax) return false;
        pending[static_cast<std::size_t>(pendingCount_++)] = {row, index, sample, interrupt};
        return true;
    }
    if (row == 0) return playSample(sample, interrupt);
    subjectIndex = index;
    snapshotFrozen = 0;
    snapshot();
    return playSequence(row, interrupt);
}

void cSampleCommentary::playPending() {
    if (pendingCount_ == 0) return;
    // Copied out, and the list closed up, before request runs, as request may store into the same
    // list.
    const SampleRequest next = pending[0];
    std::copy(pending.begin() + 1, pending.begin() + pendingCount_, pending.begin());
    --pendingCount_;
    request(next.sequence, next.subjectIndex, next.sample, next.interrupt);
}

// Moves the running sequence on when its clip has ended; a stored request gets its turn when
// neither a sequence nor a clip is left.
void cSampleCommentary::continuePlaying() {
    if (soundBank == nullptr) return;
    if (sequence != 0) {
        if (soundBank->isClipPlaying()) return;
        ++sequencePosition;
        playSequence(0, false);
        return;
    }
    if (!soundBank->isClipPlaying()) playPending();
}

// ---- director ----

void cSampleCommentary::advanceJumpCounters() {
    // Jump reports move these counters as well as stages do, so waits run out sooner over
    // obstacles. sinceLastRunnerRemark counts stages alone.
    ++sinceHandedness;
    ++sinceFavouriteCheck;
    ++sinceGoingWellRemark;
    ++sinceFavouriteBlocked;
    ++sinceMoveRemark;
}

void cSampleCommentary::advanceStageCounters() {
    ++sinceGoingWellRemark;
    ++sinceFavouriteBlocked;
    ++sinceHandedness;
    ++sinceFavouriteCheck;
    ++sinceLastRunnerRemark;
    sinceMoveRemark += 2;
}

// Handles jump outcomes first, then a blocked favourite, then the stage remarks, and lets the
// sound move on last. The stage remarks run on a new stage or a newly reported obstacle, while
// jump outcomes are looked at in every call that passes the race test.
bool cSampleCommentary::update(int stage, bool, bool, bool bend, std::uint8_t obstacleNear, int jumpReported,
                               int obstacleSeq, int slope, int obstacleNumber) {
    bool spoke = false;
    onBend = bend ? 1 : 0;
    const int slopeChange = slope != slopeCode ? slope : 0;
    slopeCode = slope;
    if (stage <= stageCount + 1 && runnersRunning > 1 && stage > 1 && !silent && race != nullptr) {
        // Worked out before the jump branch sets lastStage, which would otherwise hide the new
        // stage from the test below.
        const bool newStage = stage > lastStage;
        const bool jumped = jumpRemarks();
        if (jumped || jumpReported != 0) {
            advanceJumpCounters();
            lastStage = stage;
            if (!jumped) jumpRemarks();
            spoke = jumped;
        }
        const float furlongs = race->distance;
        if (favourite != 0 && raceState != nullptr && raceState->blocked[static_cast<std::size_t>(favourite)]) {
            // At 18 furlongs the counter must exceed 8, and the race must be at least half run.
            // The flag is cleared below even when nothing is said, so an old block is not called
            // later.
            if (static_cast<float>(sinceFavouriteBlocked) > furlongs / 9.0f + 6.0f && lastStage >= stageCount / 2) {
                spoke = request(0, 0, 124, false) || spoke;
                sinceFavouriteBlocked = 0;
            }
            raceState->blocked[static_cast<std::size_t>(favourite)] = 0;
        }
        if (newStage || (obstacleNear != 0 && obstacleSeq > lastObstacle)) {
            recountRunners();
            lastStage = stage;
            spoke = stageRemarks(onBend != 0, obstacleNear, slopeChange, obstacleSeq, obstacleNumber) || spoke;
            // Stored after the stage remarks, because movesRemark compares the present places with
            // those of the previous pass.
            if (positions != nullptr)
                for (int r = 1; r <= runnersRunning; ++r) previousPositions[static_cast<std::size_t>(r)] = positions[r];
        }
    }
    continuePlaying();
    return spoke;
}

// Speaks of jumps alone, but keeps lastStage, the counters and the obstacle number moving.
bool cSampleCommentary::updateTv(int stage, bool, bool, bool bend, std::uint8_t obstacleNear, int jumpReported,
                                 int obstacleSeq, int slope, int) {
    bool spoke = false;
    onBend = bend ? 1 : 0;
    slopeCode = slope;
    if (stage <= stageCount + 1 && runnersRunning > 1 && stage > 1 && !silent && race != nullptr) {
        const bool newStage = stage > lastStage;
        spoke = jumpRemarks();
        if (spoke || jumpReported != 0) {
            advanceJumpCounters();
            lastStage = stage;
        }
        if (newStage || (obstacleNear != 0 && obstacleSeq > lastObstacle)) {
            recountRunners();
            lastStage = stage;
            advanceStageCounters();
            pendingLandmark = aintree && race->layout == 9 && stageCount == lastStage + 3
                                  ? (race->distance == 35.5f ? 325 : 326) : 0;
            if (obstacleNear != 0 && obstacleSeq - 1 > lastObstacle) lastObstacle = obstacleSeq;
        }
    }
    continuePlaying();
    return spoke;
}

// Takes falls first, then mistakes, then the lesser outcomes. Once a matter is dealt with, its
// outcome is set to 0 or its runner marked as called, so the next call does not repeat it.
bool cSampleCommentary::jumpRemarks() {
    if (raceState == nullptr) return false;
    if (jumpCheckPaused_ && commentaryMilliseconds() - lastJumpCheckMs_ < kJumpCheckPauseMs) return false;
    jumpCheckPaused_ = false;
    auto& outcome = raceState->jumpOutcome;

    int fallers = 0, fallerRunner = 0, fallerPosition = 0;
    for (int p = 1; p <= runnersRunning; ++p) {
        const int r = runnerAt(p);
        // A fall already called is not called again.
        if (r == 0 || fallAnnounced[static_cast<std::size_t>(r)] != 0) continue;
        if (isFallOutcome(outcome[static_cast<std::size_t>(r)]) || fallComplete(r)) {
            ++fallers;
            if (fallerRunner == 0) {
                fallerRunner = r;
                fallerPosition = p;
            }
        }
    }
    // One sample covers them all: 84 or 85 for two, 86 or 87 for more. Marking the fallers first
    // makes isRunning false for them, so the second loop clears the outcomes of the runners still
    // going and leaves theirs.
    if (fallers > 1) {
        request(0, 0, (fallers == 2 ? 84 : 86) + draw(2), false);
        lastJumpCheckMs_ = commentaryMilliseconds();
        jumpCheckPaused_ = true;
        for (int p = 1; p <= runnersRunning; ++p) {
            const int r = runnerAt(p);
            if (r != 0 && (isFallOutcome(outcome[static_cast<std::size_t>(r)]) || fallComplete(r)))
                fallAnnounced[static_cast<std::size_t>(r)] = 1;
        }
        for (int r = 1; r <= runnerCount; ++r)
            if (isRunning(r)) outcome[static_cast<std::size_t>(r)] = 0;
        return true;
    }
    if (fallers == 1) {
        const int result = outcome[static_cast<std::size_t>(fallerRunner)];
        // A favourite's fall waits its turn as a single sample, while another runner's cuts in
        // with row 13, which needs its position.
        if (isFavourite(fallerRunner)) request(0, 0, result == 100 ? 127 : 126 + draw(2), false);
        else request(13, fallerPosition, 0, true);
        fallAnnounced[static_cast<std::size_t>(fallerRunner)] = 1;
        return true;
    }
    for (int p = 1; p <= runnersRunning; ++p) {
        const int r = runnerAt(p);
        if (r == 0) continue;
        const int result = outcome[static_cast<std::size_t>(r)];
        if (result != 2 && result != 3) continue;
        // The larger the field, the fewer mistakes are called: always with 7 runners or fewer, 27
        // times in 40 with 20. The outcome is cleared either way.
        if (draw(40) + 8 > runnersRunning) {
            if (isFavourite(r)) request(0, 0, 129 + draw(2), false);
            else request(11, p, 0, false);
        }
        outcome[static_cast<std::size_t>(r)] = 0;
        return true;
    }
    const int leader = runnerAt(1);
    if (leader != 0 && outcome[static_cast<std::size_t>(leader)] == 7 && draw(3) != 0) {
        request(0, 0, 92, false);
        outcome[static_cast<std::size_t>(leader)] = 0;
        return true;
    }
    for (int p = 1; p <= runnersRunning; ++p) {
        const int r = runnerAt(p);
        if (r == 0 || outcome[static_cast<std::size_t>(r)] != 6) continue;
        if (isFavourite(r)) request(0, 0, 131 + draw(2), false);
        outcome[static_cast<std::size_t>(r)] = 0;
        return true;
    }
    if (leader != 0 && outcome[static_cast<std::size_t>(leader)] == 1) {
        if (lastStage <= lateStage && drawOdd()) {
            const int lead = lengths(1, 2);
            // Both limits are drawn: a lead of 4 lengths meets the first when it is 4 and gives 91
            // or 92, and misses it at 5, where the second gives 90 or 92.
            if (lead >= draw(2) + 4) request(0, 0, draw(3) != 0 ? 91 : 92, false);
            else if (lead >= draw(2) + 2) request(0, 0, draw(3) != 0 ? 90 : 92, false);
        }
        outcome[static_cast<std::size_t>(leader)] = 0;
    }
    return false;
}

// The first rule that applies wins, so their order is the precedence: landmark, obstacle, fixed
// stages, then the occasional remarks. Some rules answer true without a sample, which keeps the
// lesser ones quiet at that stage.
bool cSampleCommentary::stageRemarks(bool bend, std::uint8_t obstacleNear, int slope, int obstacleSeq,
                                     int obstacleNumber) {
    const float furlongs = race->distance;
    const int t = static_cast<int>(furlongs * 0.125f + 1.0f);
    advanceStageCounters();

    const bool grandNationalCourse = aintree && race->layout == 9;
    const bool grandNational = grandNationalCourse && furlongs == 35.5f;
    // Three stages from home; at 35.5 furlongs that is stage 139 of 142.
    pendingLandmark = grandNationalCourse && stageCount == lastStage + 3 ? (grandNational ? 325 : 326) : 0;
    if (pendingLandmark != 0) return request(0, 0, pendingLandmark, false);

    // The sequence number must be two or more past the last one remarked on: after 4, 5 is let go
    // and 6 is taken.
    if (obstacleNear != 0 && obstacleSeq - 1 > lastObstacle) {
        lastObstacle = obstacleSeq;
        if (grandNational) {
            int sample = 0;
            // Fences 22 to 25 are 6 to 9 again on the second circuit, so each pair shares a
            // sample.
            switch (obstacleNumber) {
            case 6: case 22: sample = 320; break;
            case 7: case 23: sample = 323; break;
            case 8: case 24: sample = 321; break;
            case 9: case 25: sample = 324; break;
            case 15: sample = 322; break;
            default: break;
            }
            if (sample != 0) return request(0, 0, sample, false);
        }
        const int n = raceState != nullptr && raceState->nextObstacle != nullptr ? *raceState->nextObstacle : obstacleNumber;
        const bool fences = jumpKind == 1;
        if (n >= 1 && n <= 3) return request(0, 0, (fences ? 69 : 75) + n, n == 1);
        // With 12 obstacles, 10, 11 and 12 give fromHome 3, 2 and 1, hence samples 73 to 75 over
        // fences and 79 to 81 otherwise. The last one interrupts what is being said.
        if (n >= obstacleCount - 2) {
            const int fromHome = obstacleCount - n + 1;   // 3 third last, 2 second last, 1 last
            if (fromHome >= 1 && fromHome <= 3)
                return request(0, 0, (fences ? 76 : 82) - fromHome, fromHome == 1);
        }
        if (drawOdd()) return request(0, 0, 82 + draw(2), false);
        return true;
    }

    if (jumpKind == 0 && lastStage == 1) return request(1, 1, 0, false);
    if (jumpKind == 0 && lastStage == 3) {
        if (lengths(1, 2) >= 2) return request(8, 1, 0, false);
        if (runnersRunning >= 2 && lengths(runnersRunning - 1, runnersRunning) >= 1)
            return request(9, runnersRunning, 0, false);
        return true;
    }
    if (lastStage == 4) return request(2, 1, 0, false);
    if (lastStage == stageCount - 2) return request(7, 1, 0, false);
    if (lastStage == stageCount) return lastStageRemark();
    if (lastStage == stageCount + 1) return finishRemark();

    if (bend && sinceHandedness > 11 && !isLate()) {
        sinceHandedness = 0;
        return request(0, 0, leftHanded ? 162 : 163, false);
    }
    if (slope != 0 && !isLate()) return request(0, 0, slope == 1 || slope == 3 ? 160 : 161, false);
    if (lastStage % 4 == 0 && lastStage < stageCount - 4 && draw(3) == 0 &&
        sinceFavouriteCheck > draw(3) + 2 * t + 4) {
        if (favouriteRemark()) {
            sinceFavouriteCheck = 0;
            return true;
        }
    }
    // At 12 furlongs, stage 33 leaves 15 quarters: f is 3 with three quarters over, so row 5 gets
    // clip 504, or 514 in meters. When anything is playing the distance is skipped instead of
    // stored, as it would be out of date by the time it was heard.
    const int quarters = static_cast<int>(furlongs * 4.0f - static_cast<float>(lastStage));
    const int f = quarters / 4;
    if (quarters % 4 == 3 && (f == 8 || f <= 3) && soundBank != nullptr && !soundBank->isClipPlaying() &&
        sequence == 0) {
        snapshotFrozen = 0;
        return request(5, (metric ? 517 : 507) - f, 0, false);
    }
    if (lastStage < 4) return false;
    if (movesRemark()) return true;
    const int last = runnerAt(runnersRunning);
    if (draw(t + 4) == 0 && !isLate() && sinceLastRunnerRemark > draw(4) + 5 && last != 0 &&
        !fallUnderWay(last)) {
        sinceLastRunnerRemark = 0;
        return request(22, runnersRunning, 0, false);
    }
    // At 16 furlongs t is 3: one chance in six, once at least six stages have gone since the last
    // lead remark.
    if (draw(t + 3) == 0 && lastStage < stageCount - 3 && lastStage > lastLeadStage + 2 + t) {
        lastLeadStage = lastStage;
        return request(7, 1, 0, false);
    }
    return false;
}

bool cSampleCommentary::favouriteRemark() {
    if (favourite == 0 || positions == nullptr) return false;
    int place = 0;
    for (int p = 1; p <= runnersRunning; ++p)
        if (runnerAt(p) == favourite) place = p;
    // Splits the field in thirds: of 12 runners, places 1 to 3 give 1, 4 to 7 give 2, and 8 on
    // give 3. Below six runners it is 0 and the tests on it fail.
    const int third = runnersRunning >= 6 ? std::min(place / (runnersRunning / 3) + 1, 3) : 0;
    const int engineplace = positions[favourite];
    if (place == 1 && onBend && lastStage >= stageCount - 14 && lastStage % 2 != 0) return request(0, 0, 122, false);
    if (third == 2 && engineplace >= 8 && lastStage % 2 != 0) return request(0, 0, 120, false);
    if (third == 3 && lastStage >= (stageCount / 3) * 2 && engineplace >= 20 && lastStage % 2 != 0)
        return request(0, 0, 121, false);
    return false;
}

// Compares places with the previous pass to find two runners: the candidate has just gained first
// place, the mover has gained the most places, with the favourite preferred on an equal gain. A
// place of 0 is unknown and makes no mover.
bool cSampleCommentary::movesRemark() {
    if (lastStage <= 8 || positions == nullptr || raceState == nullptr) return false;
    const float furlongs = race->distance;
    int candidate = 0, candidateIndex = 0, candidateGain = 0;
    int mover = 0, moverIndex = 0, moverGain = 0;
    for (int i = 2; i <= runnersRunning; ++i) {
        const int r = runnerAt(i);
        if (r == 0) continue;
        const int a = previousPositions[static_cast<std::size_t>(r)];
        const int b = positions[r];
        if (i <= 4 && a > b && b == 1 && static_cast<float>(lastStage) >= static_cast<float>(stageCount) - (furlongs * 0.5f + 8.0f) &&
            a - 1 > candidateGain) {
            candidate = r;
            candidateIndex = i;
            candidateGain = a - 1;
        }
        if (a != 0 && b != 0 && b < a && (a - b > moverGain || (a - b == moverGain && isFavourite(r)))) {
            mover = r;
            moverIndex = i;
            moverGain = a - b;
        }
    }
    if (mover != 0 && (lastStage < stageCount - 4 || positions[mover] < 5) && positions[mover] != 1 &&
        mover != lastMoveRunner_) {
        const int leader = runnerAt(1);
        const auto lane = [this](int r) { return raceState->lane[static_cast<std::size_t>(r)]; };
        const auto side = [this](int r) { return raceState->sideSlot[static_cast<std::size_t>(r)]; };
        if (candidate != 0) {
            lastMoveRunner_ = candidate;
            int row = 16;
            // The inside row needs a lane of 3 or less that is also lower than the leader's. The
            // side comparison turns round with the course direction.
            if (lane(candidate) <= 3 && lane(candidate) < lane(leader)) row = 17;
            else if (leftHanded ? side(candidate) > side(leader) : side(candidate) < side(leader)) row = 15;
            return request(row, candidateIndex, 0, false);
        }
        if (isLate()) {
            lastMoveRunner_ = mover;
            return request(static_cast<float>(positions[mover]) <= furlongs / 10.0f + 3.0f ? 20 : 21, moverIndex, 0, false);
        }
        // The counter gains 2 per stage and 1 per jump report: at 14 furlongs the limit is 10,
        // which is five stages without a jump.
        if (static_cast<float>(sinceMoveRemark) >= furlongs / 7.0f + 8.0f && lastStage % 3 == 0) {
            sinceMoveRemark = 0;
            lastMoveRunner_ = mover;
            int row = 18 + draw(2);
            if (side(mover) > side(leader) && lane(mover) > 5) row = 18;
            else if (side(mover) < side(leader) && lane(mover) <= 2) row = 19;
            return request(row, moverIndex, 0, false);
        }
    }
    const int best = goingWellCandidate();
    if (best != 0 && static_cast<float>(sinceGoingWellRemark) >= furlongs / 7.0f + 10.0f && drawOdd()) {
        sinceGoingWellRemark = 0;
        if (isFavourite(runnerAt(best))) request(0, 0, 340 + draw(3), false);
        else request(24, best, 0, false);
    }
    return false;
}

bool cSampleCommentary::lateRunRemark() { return false; }

// Answers a position, not a runner, and 0 before halfway or in the late part. A favourite three
// lengths back with nine easier stages scores 10 - 3 + 1 + 9 = 17, as does another runner two
// lengths back; the better placed keeps it, since a later score must be higher. One hard ridden
// stage among the last nine scores 0.
int cSampleCommentary::goingWellCandidate() {
    if (lastStage < stageCount / 2 || isLate()) return 0;
    const float furlongs = race->distance;
    int best = 0, bestScore = 0;
    for (int i = 1; i <= runnersRunning; ++i) {
        const int r = runnerAt(i);
        if (r == 0) continue;
        const int behind = i == 1 ? 0 : lengths(1, i);
        if (!(furlongs / 9.0f + 4.0f > static_cast<float>(behind))) continue;
        int score = 10 - behind + (isFavourite(r) ? 1 : 0);
        for (int s = lastStage; s > lastStage - 9 && s >= 1; --s) {
            if (effortOf(r, s) >= 5) {
                score = 0;
                break;
            }
            ++score;
        }
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

bool cSampleCommentary::lastStageRemark() {
    snapshotFrozen = 0;
    snapshot();
    const int leader = snapshotRunner(1);
    const int lead = gapBetween(leader, snapshotRunner(2), true) / std::max(unitsPerLength, 1);
    const float price = leader != 0 ? race->priceValue[static_cast<std::size_t>(leader)] : 0.0f;
    // Tested before the cut at 3 lengths, so a leader priced at 20 or more is remarked on from 2
    // lengths clear, any other from 3.
    if (lead >= 2 && price >= 20.0f) return request(0, 0, 150 + draw(2), true);
    if (lead < 3) return false;
    if (isFavourite(leader)) return request(0, 0, 135, true);
    if (bigRace != 0 && draw(3) == 0) return request(0, 0, 152, true);
    return request(10, 1, 0, true);
}

bool cSampleCommentary::finishRemark() {
    if (gapsSource == nullptr) return false;
    // The gaps carry the course direction's sign: the front two are the two largest on a
    // left-handed course, the two smallest otherwise.
    const auto ahead = [this](int a, int b) { return leftHanded ? a > b : a < b; };
    // 0 can be a real gap, so the flags and not the values tell whether a place is filled.
    int first = 0, second = 0;
    bool haveFirst = false, haveSecond = false;
    for (int r = 1; r <= runnerCount; ++r) {
        const int g = gapsSource[r];
        if (!haveFirst || ahead(g, first)) {
            // The old first drops to second. On a left-handed course gaps of 870, 900 and 880 end
            // as first 900 and second 880.
            second = first;
            haveSecond = haveFirst;
            first = g;
            haveFirst = true;
        } else if (!haveSecond || ahead(g, second)) {
            second = g;
            haveSecond = true;
        }
    }
    // With a closeFinishSpread of 12, gaps 13 apart name the winner and 12 apart get one of
    // samples 170 to 172. True is returned for the close finish alone.
    if (haveSecond && std::abs(first - second) > closeFinishSpread) {
        request(23, 1, 0, true);
        return false;
    }
    request(0, 0, 170 + draw(3), true);
    return true;
}

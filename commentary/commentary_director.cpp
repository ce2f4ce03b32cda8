// The commentary director: tick by tick through a race watched in 3D it picks what the spoken
// commentator says (falls, mistakes and jumps as the engine reports them; at each new stage the
// leader's changes, obstacles and landmarks, the distance to go, moves through the field, the
// favourite's fortunes, the back of the field and the finish) and hands each event to the
// phrase builder, which words and queues it.
#include <cstdlib>

#include "commentary/commentary.h"
#include "commentary/going_well.h"
#include "commentary/commentary_clock.h"
#include "commentary/commentary_text.h"
#include "commentary/speech_thread.h"
#include "framework/core/KMiscTools.h"
#include "model/engine/race_state.h"

using namespace commentarytext;

namespace {

// Reads the race state tick by tick and chooses events for sayEvent. A tick of update runs from
// the urgent to the optional: jumpRemarks, then runners pulled up or blocked, then stageRemarks at
// a new stage or obstacle, then a change of leader, and last the remarks spaced by time. The steps
// share the marks and counters in cCommentary, which beginRace must have set, and many of them
// rely on lastStage and runnersRunning being brought up to date first. updateTv keeps part of the
// same books but asks for jump remarks only.
CommentaryClock gClock = nullptr;

// Process-wide values of the director, kept across races.
std::uint32_t gLastJumpCheckMs = 0;
// Lets the first look at the jumps through whatever the clock reads; without it a clock still
// below 500 would seem to be inside the interval.
bool gJumpChecked = false;
// -1 matches no stage, so the first call of keenRemark is not taken for a repeat.
int gLastKeenStage = -1;
// Keeps movesRemark from naming the same mover twice running.
int gLastMoveRunner = 0;
// Stage of the last remark on a runner with no room other than the favourite.
int gLastBoxedInStage = 0;

constexpr std::uint32_t kJumpCheckMs = 500;
constexpr int kStagesPerFurlong = 4;
constexpr int kMetresPerFurlong = 200;
// The Grand National course: sub-course 9 over 35.5 furlongs.
constexpr int kNationalCourse = 9;
// 35.5 is exact in binary, which makes the equality test in grandNationalRace dependable.
constexpr float kNationalFurlongs = 35.5f;
// jumpOutcome values of the engine.
constexpr int kCleanJump = 1;
constexpr int kSlowJump = 6;
constexpr int kGoodJump = 7;
constexpr int kUnseatedOutcome = 100;
// The outcomes that take a runner out of the race, as against the mistakes below, after which it
// goes on.
bool isFallOutcome(int o) { return o == 4 || o == 5 || o == 8 || o == kUnseatedOutcome; }
bool isMistakeOutcome(int o) { return o == 2 || o == 3; }
// A lane above this is wide, one at most this is on the inside.
constexpr int kWideLane = 5;
constexpr int kInsideLane = 3;
constexpr std::uint8_t kPullingCue = RaceState::kPullingCue;

// The phrase builder's event codes as the director asks for them.
enum Event : int {
    kSeveralFallers = 3,
    kFallen = 4,
    kFavouriteFallen = 5,
    kUnseated = 6,
    kMistake = 7,
    kFavouriteMistake = 8,
    kGoodJumpByLeader = 9,
    kLeaderJumpsClear = 10,
    kFirstFences = 12,
    kFirstHurdles = 13,
    kLastFences = 14,
    kLastHurdles = 15,
    kNextObstacle = 16,
    kPulledUp = 17,
    kFavouriteIntoStraight = 18,
    kFavouriteMidfield = 19,
    kFavouritePlentyToDo = 20,
    kFavouriteBoxedIn = 21,
    kFavouriteSlowJump = 22,
    kFavouriteGoingWell = 23,
    kFavouriteWillWin = 24,
    kFavouriteLosingGround = 25,
    kFavouriteBeaten = 26,
    kUpset = 27,
    kEasyWinner = 29,
    kCrowd = 30,
    kCloseFinish = 31,
    kWinner = 32,
    kRunsOnLate = 33,
    kMovesUpInside = 34,
    kComesThereStrongly = 35,
    kChallengesOutside = 36,
    kStartingToStayOn = 37,
    kStayingOnLate = 38,
    kHeadwayOutside = 39,
    kHeadwayInside = 40,
    kMakingHeadway = 41,
    kGoingWell = 42,
    kFlatStart = 46,
    kSlowStart = 47,
    kLeaderClearEarly = 48,
    kEarlyLeader = 49,
    kDistanceToGo = 50,
    kLastRunner = 51,
    kLeader = 52,
    kLeadersMargin = 53,
    kNewLeader = 54,
    kMidfieldRunner = 55,
    kRunnerAtBack = 56,
    kGoingEasily = 57,
    kStuckBehindHorses = 58,
    kRapidHeadway = 59,
    kQuickenedIntoLead = 60,
    kRacingKeenly = 61,
    kRacingWide = 62,
    kLeftHanded = 63,
    kRightHanded = 64,
    kUphill = 65,
    kDownhill = 66,
    kRunningOrder = 67,
    kLeaderQuickens = 68,
    kElbow = 69,
    kElbowInTheNational = 70,
    kBeechers = 71,
    kFoinavon = 72,
    kCanalTurn = 73,
    kValentines = 74,
    kTheChair = 75,
};

bool speechIdle() { return g_speechState.load() == kSpeechIdle; }

// Reads one per-runner field and gives the fallback when there is no race state or the runner
// number is not valid, so callers can pass on the result of a lookup unchecked.
template <typename T>
T runnerField(const RaceState* rs, const RunnerArray<T> RaceState::*field, int r, T none = T{}) {
    if (rs == nullptr || !validRunner(r)) return none;
    return (rs->*field)[static_cast<std::size_t>(r)];
}

}  // namespace

void setCommentaryClock(CommentaryClock clock) { gClock = clock; }
std::uint32_t commentaryMilliseconds() { return gClock != nullptr ? gClock() : KMiscTools::getMilliseconds(); }

namespace {
CommentaryRandom gRandom = nullptr;
}  // namespace

void setCommentaryRandom(CommentaryRandom random) { gRandom = random; }
int commentaryRandom(int n) {
    // An empty range gives 0 without asking either source. Small fields lead to such ranges, as
    // when two runners are divided by three.
    if (n <= 0) return 0;
    return gRandom != nullptr ? gRandom(n) : GameFacade::randInt(n);
}

// ---- derived values -------------------------------------------------------------------------

int cCommentary::lengths(int p, int q) const {
    // Whole lengths, cut off: with 85 units to the length, a gap of 130 gives 1, where
    // lengthsRounded below gives (130 + 42) / 85 = 2.
    return gapBetween(*this, runnerAt(*this, p), runnerAt(*this, q)) / lengthUnits(*this);
}

int cCommentary::lengthsRounded(int p, int q) const {
    const int upl = lengthUnits(*this);
    return (gapBetween(*this, runnerAt(*this, p), runnerAt(*this, q)) + upl / 2) / upl;
}

// Late and final are separate marks and neither implies the other. Over 8 furlongs both begin at
// stage 27, in a feature race late begins at 24, and over a plain 16 furlongs final begins at 59
// but late at 60.
bool cCommentary::isLate() const { return lastStage >= lateStage; }
bool cCommentary::isFinal() const { return lastStage >= stageCount - 5; }
// Grows with the distance (2 over 8 furlongs, 3 over 20) and stretches the spacing of several
// stage remarks.
int cCommentary::milesPlusOne() const { return static_cast<int>(furlongs(*this) * 0.125f + 1.0f); }

bool cCommentary::isRunning(int r) const {
    if (!validRunner(r)) return false;
    const std::size_t at = static_cast<std::size_t>(r);
    // A runner already called out stays out, whatever the race state says. Without a race state
    // these marks alone decide.
    if (fallAnnounced[at] != 0 || outAnnounced[at] != 0) return false;
    const RaceState* rs = raceState;
    if (rs == nullptr) return true;
    if (rs->outFlag1[at] != 0 || rs->outFlag2[at] != 0 || rs->outFlag3[at] != 0 || rs->holdAnimation[at] != 0 ||
        rs->pulledUp[at] != 0)
        return false;
    // A rider who is coming off still counts as running until the fall count reaches the unseating
    // count.
    return !(rs->unseatTick[at] != 0 && rs->fallStage[at] >= rs->unseatTick[at]);
}

// Walks the whole field, as runnersRunning is the value being replaced. The count is the real
// result; the return value is false in every case.
bool cCommentary::recountRunners() {
    int n = 0;
    for (int r = 1; r <= raceRunnerCount(*this); ++r)
        if (isRunning(r)) ++n;
    runnersRunning = n;
    return false;
}

namespace {

// The rider's fall is complete: the fall count has reached the unseating count.
bool fallComplete(const cCommentary& c, int r) {
    const std::uint8_t tick = runnerField(c.raceState, &RaceState::unseatTick, r);
    return tick != 0 && runnerField(c.raceState, &RaceState::fallStage, r) >= tick;
}

bool grandNationalRace(const cCommentary& c) { return subCourse(c) == kNationalCourse && furlongs(c) == kNationalFurlongs; }

int laneOf(const cCommentary& c, int r) { return runnerField(c.raceState, &RaceState::lane, r); }
int sideSlotOf(const cCommentary& c, int r) { return runnerField(c.raceState, &RaceState::sideSlot, r); }

// The hand-over leaves the running positions of the last race; the director's first tick of a
// race forgets them, so that no runner is said to have made ground on its place in another race.
void forgetLastRacePositions(cCommentary& c) {
    // 0 stands for no known earlier place, and movesRemark skips runners that have it.
    c.position.fill(0);
    c.previousPosition.fill(0);
    c.previousPositions.fill(0);
    c.lengthsBehind.fill(0);
}

// The counters that count stages since a remark.
void advanceAfterJump(cCommentary& c) {
    // Leaves sinceLastRunnerRemark alone, unlike the stage version below.
    ++c.sinceHandedness;
    ++c.sinceFavouriteCheck;
    ++c.sinceGoingWellRemark;
    ++c.sinceFavouriteBlocked;
    ++c.sinceMoveRemark;
}
void advanceStageCounters(cCommentary& c) {
    ++c.sinceGoingWellRemark;
    ++c.sinceFavouriteBlocked;
    ++c.sinceHandedness;
    ++c.sinceFavouriteCheck;
    ++c.sinceLastRunnerRemark;
    // Counts double, so the wait in movesRemark is over in about half as many stages: over 14
    // furlongs it needs 10, which is five stages without a jump.
    c.sinceMoveRemark += 2;
}

}  // namespace

namespace {

// A runner other than the favourite with no room is told about when it may matter: from
// half-way, among the first four behind the leader, no more often than the favourite's own
// boxed-in remark (a stage count below the last one's means a new race).
bool boxedInDueFor(const cCommentary& c, int r) {
    const int place = placeOf(c, r);
    if (c.lastStage < c.stageCount / 2 || place < 2 || place > 4) return false;
    // Over 18 furlongs this means more than 18 / 9 + 6 = 8 stages since the last such remark.
    return c.lastStage < gLastBoxedInStage || c.lastStage - gLastBoxedInStage > furlongs(c) / 9.0f + 6.0f;
}

}  // namespace

int cCommentary::landmarkAt(int obstacleNumber) {
    if (!grandNationalRace(*this)) return 0;
    // The second circuit meets the same fences 16 numbers later, so 6 returns as 22 and 9 as 25.
    // Fence 15 has no second number here.
    switch (obstacleNumber) {
    case 6:
    case 22:
        return kBeechers;
    case 7:
    case 23:
        return kFoinavon;
    case 8:
    case 24:
        return kCanalTurn;
    case 9:
    case 25:
        return kValentines;
    case 15:
        return kTheChair;
    default:
        return 0;
    }
}

int cCommentary::elbowCheck() {
    // The equality picks out a single stage, three before the end: stage 139 of the 142 that 35.5
    // furlongs make.
    if (aintree == 0 || subCourse(*this) != kNationalCourse || stageCount != lastStage + 3) return 0;
    return bigRace == 1 ? kElbowInTheNational : kElbow;
}

// ---- the tick -------------------------------------------------------------------------------

bool cCommentary::update(int stage, bool, bool, bool bend, std::uint8_t obstacleNear, int jumpReported, int obstacleSeq,
                         int slope, int obstacleNumber) {
    onBend = bend ? 1 : 0;
    // Non-zero only on a tick where the code differs from the last one, so a long slope is not
    // reported over and over.
    const int slopeChange = slope != slopeCode ? slope : 0;
    slopeCode = slope;
    if (stage > stageCount + 1) return false;
    // Taken before the jump handling below, which moves lastStage up to this stage. Tested later,
    // a jump remark would hide the new stage and its remarks would be lost.
    const bool newStage = stage > lastStage;
    if (runnersRunning <= 1 || stage <= 1 || silent != 0) return false;
    if (lastStage == 0) forgetLastRacePositions(*this);
    bool asked = false;

    if (jumpRemarks()) {
        asked = true;
        advanceAfterJump(*this);
        lastStage = stage;
    } else if (jumpReported != 0) {
        // A jump the engine reports moves the counters on even when there was nothing to say about
        // it.
        advanceAfterJump(*this);
        lastStage = stage;
        asked = jumpRemarks();
    }

    const RaceState* rs = raceState;
    widestRunner = 1;
    for (int r = 1; r <= raceRunnerCount(*this); ++r) {
        const std::size_t at = static_cast<std::size_t>(r);
        if (laneOf(*this, r) > laneOf(*this, widestRunner)) widestRunner = r;
        if (runnerField(rs, &RaceState::pulledUp, r) != 0 && outAnnounced[at] == 0) {
            // Marked before speaking, so the runner is called once. A completed fall is left out
            // here because jumpRemarks words it.
            outAnnounced[at] = 1;
            if (!fallComplete(*this, r)) asked |= sayEvent(kPulledUp, true, r, 0);
        } else if (runnerField(rs, &RaceState::blocked, r) != 0 && raceState != nullptr && validRunner(favourite) &&
                   raceState->blocked[static_cast<std::size_t>(favourite)] != 0) {
            // While the favourite is blocked, the first blocked runner met in this loop leads to
            // the favourite's remark instead of its own. The flag is cleared even if the remark is
            // not yet due, so blocked runners after that one get their own check.
            if (sinceFavouriteBlocked > furlongs(*this) / 9.0f + 6.0f && lastStage >= stageCount / 2) {
                asked |= sayEvent(kFavouriteBoxedIn, false, favourite, 0);
                sinceFavouriteBlocked = 0;
            }
            raceState->blocked[static_cast<std::size_t>(favourite)] = 0;
        } else if (runnerField(rs, &RaceState::blocked, r) != 0 && r != favourite && boxedInDueFor(*this, r)) {
            asked |= sayEvent(kStuckBehindHorses, false, r, placeOf(*this, r));
            gLastBoxedInStage = lastStage;
        }
    }

    if (newStage || (obstacleNear != 0 && obstacleSeq > lastObstacle)) {
        // The count must be fresh, as stageRemarks and the helpers it calls walk the order only as
        // far as runnersRunning.
        recountRunners();
        lastStage = stage;
        asked |= stageRemarks(bend, obstacleNear, slopeChange, obstacleSeq, obstacleNumber);
        // Saved after stageRemarks, because movesRemark still has to compare with the places of
        // the stage before.
        if (positions != nullptr)
            for (int r = 1; r <= runnersRunning && r < kCommentaryRunners; ++r)
                previousPositions[static_cast<std::size_t>(r)] = positions[r];
    }

    // The leader: a change is called at once; the same leader may quicken or race wide.
    const int leader = leaderOf(*this);
    const int L = lengths(1, 2);
    if (leader != leaderAtLastTick) {
        sameLeaderTicks = 0;
        // The new leader's margin becomes the base for a later quickening, so the old leader's
        // does not count against it.
        lastQuickenLength = L;
        const int old = leaderAtLastTick;
        leaderAtLastTick = leader;
        // Without a leader before (the director was not ticked earlier) there is no change to call.
        if (validRunner(old) && lastStage >= 3 && lastStage <= stageCount - 1)
            return sayEvent(kNewLeader, false, leader, old) || asked;
    } else if (lastStage % kStagesPerFurlong == 0) {
        ++sameLeaderTicks;
        if (lastStage <= stageCount - 6) {
            const int w = static_cast<int>(furlongs(*this) / 10.0f);
            const int r = draw(w);
            // The margin has to grow by at least two lengths since the last tick counted here:
            // from 3 to 5 passes, from 3 to 4 does not.
            if (sameLeaderTicks >= r + 2 && L > lastQuickenLength + 1) {
                lastQuickenLength = L;
                return sayEvent(kLeaderQuickens, false, leader, L) || asked;
            }
        }
        lastQuickenLength = L;
        if (validRunner(widestRunner) && onBend != 0 && laneOf(*this, widestRunner) >= 6 &&
            lastStage - lastWideStage >= draw(4) + 6) {
            asked |= sayEvent(kRacingWide, false, widestRunner, laneOf(*this, widestRunner));
            lastWideStage = lastStage;
        }
    }

    // Remarks on time: spaced by distance, closer near the finish, every tick at the very end.
    std::uint32_t gap = static_cast<std::uint32_t>(minGapMs);
    // A gap of 1200 ms drops to 300 in the late phase and to 100 once the final stages are reached
    // as well.
    if (isLate()) gap = isFinal() ? 100u : gap / 4u;
    if (!isLate()) asked |= keenRemark();
    const float F = furlongs(*this);
    const std::uint32_t now = commentaryMilliseconds();
    // Unsigned subtraction keeps the interval right when the millisecond counter wraps. Over 8
    // furlongs the second test holds from stage 32 - 5 = 27, and from there each tick is due.
    const bool due = (lastStage < stageCount && now - lastRemarkMs > gap) || lastStage >= stageCount - (F * 0.125f + 4.0f);
    if (due) {
        // Stamped even if the voice turns out to be busy, so a missed turn waits a full gap again,
        // except near the finish.
        lastRemarkMs = now;
        if (speechIdle()) {
            if (isFinal() && draw(4) != 0 && lateRunRemark()) return true;
            if (progressRemark()) return true;
            if (drawOdd() && raceRunnerCount(*this) > 8 && !isLate()) {
                const int pick = draw(3);
                if (pick == 0) {
                    if (lastStage > draw(2) + lastRundownStage + 2) asked |= sayEvent(kRunningOrder, false, 0, 0);
                } else if (pick == 1) {
                    // Picks from the middle of the field: with 12 running, draw(6) + 1 + 3 gives
                    // places 4 to 9. The branch below takes the last third, places 9 to 12.
                    const int k = draw(runnersRunning / 2) + 1 + runnersRunning / 4;
                    asked |= sayEvent(kMidfieldRunner, false, runnerAt(*this, k), k);
                } else {
                    const int k = runnersRunning - draw(runnersRunning / 3);
                    asked |= sayEvent(kRunnerAtBack, false, runnerAt(*this, k), k);
                }
            } else {
                const int p = draw(2);
                const int k = draw(runnersRunning) + 1;
                const int r = runnerAt(*this, k);
                // A runner once marked as hard ridden is not said to be going easily for the rest
                // of the race.
                if (p == 1 && validRunner(r) && hardRidden[static_cast<std::size_t>(r)] == 0 && stageCount / 2 < lastStage &&
                    lastStage < stageCount - 3) {
                    asked |= sayEvent(kGoingEasily, false, r, k);
                } else if (lastStage > 3 && drawOdd() && lastStage > draw(2) + lastRundownStage + 2) {
                    asked |= sayEvent(kRunningOrder, false, 0, 0);
                } else if (isLate() && lastStage <= stageCount - 2) {
                    asked |= sayEvent(kLeader, false, leader, 0);
                }
            }
        }
    }
    // Fills silences in the late phase. Asking on tick after tick is harmless, since queueText
    // drops a sentence equal to the last one accepted.
    if (isLate() && g_speechState.load() != kSpeechSpeak) asked |= sayEvent(kLeadersMargin, false, leader, 0);
    return asked;
}

bool cCommentary::updateTv(int stage, bool, bool, bool bend, std::uint8_t obstacleNear, int jumpReported, int obstacleSeq,
                           int slope, int) {
    onBend = bend ? 1 : 0;
    slopeCode = slope;
    if (stage > stageCount + 1) return false;
    const bool newStage = stage > lastStage;
    if (runnersRunning <= 1 || stage <= 1 || silent != 0) return false;
    const bool asked = jumpRemarks();
    // A reported jump counts even when nothing was said, as in update.
    if (asked || jumpReported != 0) {
        advanceAfterJump(*this);
        lastStage = stage;
    }
    if (newStage || (obstacleNear != 0 && obstacleSeq > lastObstacle)) {
        recountRunners();
        lastStage = stage;
        advanceStageCounters(*this);
        // Only noted here; unlike stageRemarks, this path does not speak it.
        pendingLandmark = elbowCheck();
        if (obstacleNear != 0 && obstacleSeq - 1 > lastObstacle) lastObstacle = obstacleSeq;
    }
    return asked;
}

// ---- falls, mistakes and jumps --------------------------------------------------------------

bool cCommentary::jumpRemarks() {
    // Reports at most one matter per look, in the order falls, mistakes, the leader's good jump,
    // slow jumps, the leader's clean jump. True means something was dealt with, which is not the
    // same as something having been said.
    const std::uint32_t now = commentaryMilliseconds();
    if (gJumpChecked && now - gLastJumpCheckMs < kJumpCheckMs) return false;
    gJumpChecked = true;
    gLastJumpCheckMs = now;
    RaceState* rs = raceState;
    if (rs == nullptr) return false;
    // Returns a reference, because setting the outcome back to 0 is what stops the next look from
    // reporting the same jump again.
    const auto outcome = [rs](int r) -> std::int32_t& { return rs->jumpOutcome[static_cast<std::size_t>(r)]; };

    // Fallers not seen before, over the whole field: the engine puts a faller behind every
    // runner still racing at once, which may be past the running count of the last stage. A
    // runner already called out is not listed again, so one new faller beside an old one is not
    // called as several.
    int fallers = 0, faller = 0, fallerPosition = 0;
    for (int p = 1; p <= raceRunnerCount(*this); ++p) {
        const int r = runnerAt(*this, p);
        if (r == 0 || outAnnounced[static_cast<std::size_t>(r)] != 0 || fallAnnounced[static_cast<std::size_t>(r)] != 0) continue;
        // The engine marks a fall in the jump result rather than the outcome of the jump.
        const bool fell = isFallOutcome(outcome(r)) || rs->jumpResult[static_cast<std::size_t>(r)] == RaceState::kJumpFalls;
        if (!fell && !fallComplete(*this, r)) continue;
        outAnnounced[static_cast<std::size_t>(r)] = 1;
        if (++fallers == 1) {
            faller = r;
            fallerPosition = p;
        }
    }
    if (fallers > 1) {
        sayEvent(kSeveralFallers, true, 0, fallers);
        // Clears the whole field, so mistakes made at the same time are not brought up after the
        // falls.
        for (int r = 1; r <= raceRunnerCount(*this); ++r) outcome(r) = 0;
        return true;
    }
    if (fallers == 1) {
        // Tested before the favourite, so a favourite that loses its rider is called as unseated
        // and not as fallen.
        if (outcome(faller) == kUnseatedOutcome || fallComplete(*this, faller)) {
            sayEvent(kUnseated, false, faller, fallerPosition);
        } else if (faller == favourite) {
            sayEvent(kFavouriteFallen, false, faller, 0);
        } else {
            sayEvent(kFallen, false, faller, 0);
        }
        fallAnnounced[static_cast<std::size_t>(faller)] = 1;
        outAnnounced[static_cast<std::size_t>(faller)] = 1;
        return true;
    }

    for (int p = 1; p <= runnersRunning; ++p) {
        const int r = runnerAt(*this, p);
        if (r == 0 || !isMistakeOutcome(outcome(r))) continue;
        // Mistakes are passed over more often in big fields. With up to 7 running each one is
        // called; with 28 the draw must reach 21. A mistake passed over is still cleared and still
        // ends the look.
        if (draw(40) + 8 > runnersRunning) sayEvent(r == favourite ? kFavouriteMistake : kMistake, false, r, p);
        outcome(r) = 0;
        return true;
    }

    const int leader = leaderOf(*this);
    // If the draw gives 0 the outcome is kept, and a later look may call it.
    if (leader != 0 && outcome(leader) == kGoodJump && draw(3) != 0) {
        sayEvent(kGoodJumpByLeader, false, leader, 0);
        outcome(leader) = 0;
        return true;
    }
    for (int p = 1; p <= runnersRunning; ++p) {
        const int r = runnerAt(*this, p);
        if (r == 0 || outcome(r) != kSlowJump) continue;
        // A slow jump is worth a remark only from the favourite; for the others it is just
        // cleared.
        if (r == favourite) sayEvent(kFavouriteSlowJump, false, r, p);
        outcome(r) = 0;
        return true;
    }
    if (leader != 0 && outcome(leader) == kCleanJump) {
        if (!isLate() && drawOdd()) {
            const int L = lengths(1, 2);
            // Three lengths clear is below the least value here (4) but meets either value of the
            // next test (2 or 3), so it earns the milder remark.
            if (L >= draw(2) + 4) {
                sayEvent(kLeaderJumpsClear, false, leader, 0);
            } else if (L >= draw(2) + 2) {
                sayEvent(kGoodJumpByLeader, false, leader, 0);
            }
        }
        outcome(leader) = 0;
    }
    return false;
}

// ---- a new stage ----------------------------------------------------------------------------

bool cCommentary::stageRemarks(bool bend, std::uint8_t obstacleNear, int slope, int obstacleSeq, int obstacleNumber) {
    // The counters move on before anything can return. After that the order of the blocks is the
    // order of importance, as most of them end the stage's remarks once they have had their turn.
    advanceStageCounters(*this);
    const float F = furlongs(*this);
    const int t = milesPlusOne();
    const int leader = leaderOf(*this);
    const int halfLength = halfLengthUnits(*this);

    for (int p = 1; p <= raceRunnerCount(*this); ++p) {
        const int r = runnerAt(*this, p);
        if (r == 0) continue;
        // Counted in half lengths, so 4 here means two lengths behind the leader.
        lengthsBehind[static_cast<std::size_t>(r)] = gapBetween(*this, leader, r) / halfLength;
        if (lastStage >= 6 && effort(*this, r) >= kHardRiddenEffort) hardRidden[static_cast<std::size_t>(r)] = 1;
    }
    pendingLandmark = elbowCheck();

    // Over 8 furlongs at stage 21 there are 11 quarters left: quarterInFurlong is 3 and
    // furlongsToGo is 11 / 4 + 1 = 3. The distance call below waits for that 3, the first stage
    // inside a furlong.
    const int quartersToRun = static_cast<int>(F * 4.0f - static_cast<float>(lastStage));
    const int quarterInFurlong = quartersToRun % kStagesPerFurlong;
    const int furlongsToGo = quartersToRun / kStagesPerFurlong + 1;
    if ((stageCount - lastStage) % kStagesPerFurlong == 0) {
        for (int p = 1; p <= runnersRunning; ++p) {
            const int r = runnerAt(*this, p);
            if (r == 0) continue;
            const std::size_t at = static_cast<std::size_t>(r);
            // Moved on once a furlong, so progressRemark compares places a furlong apart rather
            // than a stage apart.
            previousPosition[at] = position[at];
            position[at] = static_cast<std::uint8_t>(p);
        }
        const int g = validRunner(favourite) && favourite != leader ? gapBetween(*this, leader, favourite) / halfLength : 0;
        if (favouriteBeatenSaid == 0 && validRunner(favourite)) {
            // The gap is in half lengths: over 12 furlongs it must exceed 2 + 12 = 14, or seven
            // lengths. Said at most once a race.
            if (isLate() && !isFinal() && g > F / 6.0f + 12.0f) {
                sayEvent(kFavouriteBeaten, false, favourite, 0);
                favouriteBeatenSaid = 1;
            } else if (lastStage >= 12 && lastStage < stageCount - 4 && favourite != leader && isRunning(favourite) &&
                       lastFavouriteGap + 3 <= g && g < 20) {
                sayEvent(kFavouriteLosingGround, false, favourite, g / 2);
            }
        }
        lastFavouriteGap = g;
    }

    if (pendingLandmark != 0) {
        sayEvent(pendingLandmark, false, 0, 0);
        return true;
    }

    // Needs a sequence number at least two past the stored one: with 2 stored, 3 is passed over
    // and 4 is taken.
    if (obstacleNear != 0 && obstacleSeq - 1 > lastObstacle) {
        lastObstacle = obstacleSeq;
        const int landmark = landmarkAt(obstacleNumber);
        const bool fences = jumpKind == 1;
        const int n = raceState != nullptr && raceState->nextObstacle != nullptr ? *raceState->nextObstacle : 0;
        if (landmark != 0) {
            sayEvent(landmark, false, 0, obstacleNumber);
        } else if (n <= 3) {
            sayEvent(fences ? kFirstFences : kFirstHurdles, false, 0, n);
        } else if (n >= obstacleCount - 2) {
            sayEvent(fences ? kLastFences : kLastHurdles, false, 0, obstacleCount - n + 1);
        } else if (drawOdd()) {
            sayEvent(kNextObstacle, false, 0, n);
        }
        // Ends the stage even if the draw kept quiet, so no other stage remark is made at an
        // obstacle.
        return true;
    }

    const bool flat = jumpKind == 0;
    if (flat && lastStage == 1) {
        sayEvent(kFlatStart, false, 0, 0);
        return true;
    }
    if (flat && lastStage == 2 && slowStartSaid == 0) {
        if (lengths(runnersRunning - 1, runnersRunning) >= 1 || drawOdd())
            sayEvent(kSlowStart, false, runnerAt(*this, runnersRunning), runnersRunning);
        // Set whether or not the remark was made, so the slow starter gets one chance per race.
        slowStartSaid = 1;
        return true;
    }
    if (flat && lastStage == 3 && earlyLeaderSaid == 0) {
        sayEvent(lengths(1, 2) >= 2 ? kLeaderClearEarly : kEarlyLeader, false, leader, 0);
        earlyLeaderSaid = 1;
        return true;
    }
    if (lastStage == stageCount && lastStageRemark()) return true;
    if (lastStage == stageCount + 1 && finishRemark()) return true;

    if (bend && sinceHandedness > 11 && !isLate()) {
        sayEvent(leftHanded != 0 ? kLeftHanded : kRightHanded, false, 0, 0);
        sinceHandedness = 0;
        return true;
    }
    if (slope != 0 && !isLate()) {
        // Codes 1 and 3 are climbs; the other non-zero codes count as downhill.
        sayEvent(slope == 1 || slope == 3 ? kUphill : kDownhill, false, 0, slope);
        return true;
    }
    if (lastStage % kStagesPerFurlong == 0 && lastStage < stageCount - 4 && draw(3) == 0 &&
        sinceFavouriteCheck > draw(3) + 2 * t + 4 && favouriteRemark()) {
        sinceFavouriteCheck = 0;
        return true;
    }
    if ((furlongsToGo == 8 || furlongsToGo <= 4) && quarterInFurlong == 3) {
        // In metric each furlong is called as 200 metres, so 3 furlongs become 600.
        sayEvent(kDistanceToGo, false, 0, metric != 0 ? furlongsToGo * kMetresPerFurlong : furlongsToGo);
        return true;
    }
    if (lastStage < 4) return false;
    if (movesRemark()) return true;

    const int last = runnerAt(*this, runnersRunning);
    // The longer the race, the rarer this remark. A last runner that has begun to lose its rider
    // is left out.
    if (draw(t + 4) == 0 && !isLate() && sinceLastRunnerRemark > draw(4) + 5 &&
        runnerField(raceState, &RaceState::unseatTick, last) == 0) {
        sayEvent(kLastRunner, false, last, runnersRunning);
        sinceLastRunnerRemark = 0;
        return true;
    }
    // Over 8 furlongs, where t is 2, more than four stages must have passed since the last lead
    // remark.
    if (draw(t + 3) == 0 && lastStage < stageCount - 3 && lastStage > lastLeadRemarkStage + 2 + t) {
        sayEvent(kLeader, false, leader, 0);
        lastLeadRemarkStage = lastStage;
        return true;
    }
    return false;
}

bool cCommentary::favouriteRemark() {
    if (!validRunner(favourite)) return false;
    const int place = placeOf(*this, favourite);
    // Third of the field the favourite is in. With 24 running, place 9 gives 9 / 8 + 1 = 2, and
    // place 24 would give 4 but is held at 3. Below six runners the value is 0, which also avoids
    // dividing by zero in a tiny field.
    const int third = runnersRunning >= 6 ? std::min(place / (runnersRunning / 3) + 1, 3) : 0;
    const bool odd = lastStage % 2 == 1;
    if (leaderOf(*this) == favourite && onBend != 0 && lastStage >= stageCount - 14 && odd) {
        sayEvent(kFavouriteIntoStraight, false, favourite, 0);
        return true;
    }
    if (third == 2 && place >= 8 && odd) {
        sayEvent(kFavouriteMidfield, false, favourite, place);
        return true;
    }
    if (third == 3 && lastStage >= (stageCount / 3) * 2 && place >= 20 && odd) {
        sayEvent(kFavouritePlentyToDo, false, favourite, place);
        return true;
    }
    return false;
}

bool cCommentary::movesRemark() {
    if (lastStage <= 8) return false;
    const float F = furlongs(*this);
    int candidate = 0, candidateRise = 0;
    int mover = 0, moverGain = 0;
    for (int i = 2; i <= runnersRunning; ++i) {
        const int r = runnerAt(*this, i);
        if (r == 0) continue;
        const int a = previousPositions[static_cast<std::size_t>(r)];
        const int b = placeOf(*this, r);
        // The candidate is a runner that now holds first place, taken late in the race: over 8
        // furlongs from stage 32 - 12 = 20. Among several the biggest rise wins.
        if (i <= 4 && a > b && b == 1 && lastStage >= stageCount - (F * 0.5f + 8.0f) && a - 1 > candidateRise) {
            candidate = r;
            candidateRise = a - 1;
        }
        if (a != 0 && b != 0 && b < a) {
            const int gain = a - b;
            // On an equal gain the favourite is preferred; otherwise the runner nearer the front
            // is kept.
            if (gain > moverGain || (gain == moverGain && r == favourite)) {
                mover = r;
                moverGain = gain;
            }
        }
    }
    const int moverPlace = placeOf(*this, mover);
    const int leader = leaderOf(*this);
    // In the last stages only a mover in the first four is worth a call, and the place leader is
    // left out as it has remarks of its own.
    if ((lastStage < stageCount - 4 || moverPlace < 5) && mover != 0 && moverGain > 0 && moverPlace != 1 &&
        mover != gLastMoveRunner) {
        if (candidate != 0) {
            gLastMoveRunner = candidate;
            // Which side slot lies further out depends on the direction of the course, so the
            // comparison turns round with it.
            const bool further = leftHanded != 0 ? sideSlotOf(*this, candidate) > sideSlotOf(*this, leader)
                                                 : sideSlotOf(*this, candidate) < sideSlotOf(*this, leader);
            int event = kComesThereStrongly;
            if (laneOf(*this, candidate) <= kInsideLane && laneOf(*this, candidate) < laneOf(*this, leader)) {
                event = kMovesUpInside;
            } else if (further) {
                event = kChallengesOutside;
            }
            sayEvent(event, false, candidate, placeOf(*this, candidate));
            return true;
        }
        if (isLate()) {
            gLastMoveRunner = mover;
            // Over 20 furlongs the limit is 2 + 3 = 5: fifth or better is starting to stay on,
            // anything further back is staying on late.
            sayEvent(moverPlace <= F / 10.0f + 3.0f ? kStartingToStayOn : kStayingOnLate, false, mover, moverPlace);
            return true;
        }
        if (sinceMoveRemark >= F / 7.0f + 8.0f && lastStage % 3 == 0) {
            sinceMoveRemark = 0;
            gLastMoveRunner = mover;
            int event = kMakingHeadway;
            if (sideSlotOf(*this, mover) > sideSlotOf(*this, leader) && laneOf(*this, mover) > kWideLane) {
                event = kHeadwayOutside;
            } else if (sideSlotOf(*this, mover) < sideSlotOf(*this, leader) && laneOf(*this, mover) <= 2) {
                event = kHeadwayInside;
            }
            sayEvent(event, false, mover, moverPlace);
            return true;
        }
    }
    // Gives a place in the order, not a runner number. This remark leaves the result false, so
    // stageRemarks goes on to its remaining checks.
    const int i = goingWellCandidate();
    if (i != 0 && sinceGoingWellRemark >= F / 7.0f + 10.0f && drawOdd()) {
        sinceGoingWellRemark = 0;
        const int r = runnerAt(*this, i);
        sayEvent(r == favourite ? kFavouriteGoingWell : kGoingWell, false, r, i);
    }
    return false;
}

int cCommentary::goingWellCandidate() {
    // Open only from half-way to the late phase; outside it 0 means no candidate.
    if (lastStage < stageCount / 2 || isLate()) return 0;
    return commentary::goingWellPlace(
        runnersRunning, lastStage, furlongs(*this), kHardRiddenEffort, [&](int i) { return runnerAt(*this, i); },
        [&](int i) { return lengths(1, i); }, [&](int r) { return r == favourite; },
        [&](int r, int s) { return effortAt(*this, r, s); });
}

bool cCommentary::lateRunRemark() {
    const int stopAt = furlongs(*this) >= 16.0f ? 8 : 6;
    int best = 0, bestGain = 0;
    for (int i = 2; i <= runnersRunning; ++i) {
        const int r = runnerAt(*this, i);
        if (r == 0) continue;
        const int previous = previousPositions[static_cast<std::size_t>(r)];
        // Ends the whole scan at the first runner that was this far back a stage ago, so runners
        // behind it in the order are not considered either.
        if (previous >= stopAt) break;
        const int gain = previous - placeOf(*this, r);
        if (gain > bestGain) {
            best = r;
            bestGain = gain;
        }
    }
    if (best == 0) return false;
    sayEvent(kRunsOnLate, false, best, placeOf(*this, best));
    return true;
}

bool cCommentary::progressRemark() {
    if (lastStage < 6 || lastStage >= stageCount) return false;
    int best = 0, bestPosition = 0, bestGain = 0;
    bool found = false;
    for (int i = runnersRunning; i >= 1; --i) {
        const int r = runnerAt(*this, i);
        if (r == 0) continue;
        const std::size_t at = static_cast<std::size_t>(r);
        const int gain = previousPosition[at] - position[at];
        // The first runner looked at sets the base even with a negative gain. Ties stay with the
        // runner further back, since the scan comes from the rear.
        if (!found || gain > bestGain) {
            best = r;
            bestPosition = i;
            bestGain = gain;
            found = true;
        }
    }
    // With 20 running the gain must be at least 20 / 10 + 3 = 5 places.
    if (!found || bestGain < runnersRunning / 10 + 3 || lastStage <= lastProgressStage + 2 + draw(3)) return false;
    sayEvent(leaderOf(*this) == best ? kQuickenedIntoLead : kRapidHeadway, false, best, bestPosition);
    lastProgressStage = lastStage;
    return true;
}

bool cCommentary::keenRemark() {
    if (lastStage == gLastKeenStage) return false;
    // Stamped before the other checks, so a stage gets one try whatever comes of it, although
    // update calls this on every tick that gets that far before the late phase.
    gLastKeenStage = lastStage;
    if (lastStage < 3 || lastStage >= stageCount || raceState == nullptr) return false;
    int candidate = 0, candidatePosition = 0;
    for (int i = runnersRunning; i >= 1; --i) {
        const int r = runnerAt(*this, i);
        if (r == 0 || raceState->reactionCue[static_cast<std::size_t>(r)] != kPullingCue) continue;
        // The scan runs from the back and a later choice replaces an earlier one, so runners near
        // the front are favoured; the first three are passed over only when the draw gives 0.
        const bool chosen = i <= 3 ? draw(8) != 0 : drawOdd();
        if (chosen) {
            candidate = r;
            candidatePosition = i;
        }
    }
    if (candidate == 0) return false;
    sayEvent(kRacingKeenly, false, candidate, candidatePosition);
    return true;
}

// ---- the finish -----------------------------------------------------------------------------

bool cCommentary::lastStageRemark() {
    const int leader = leaderOf(*this);
    const int L = lengths(1, 2);
    // Comes before the easy-win remarks, so an outsider two or more lengths clear is called as an
    // upset.
    if (L >= 2 && priceOf(*this, leader) >= 20.0f) {
        sayEvent(kUpset, false, leader, 0);
        return true;
    }
    // With the first two this close nothing is said here, and stageRemarks carries on with its
    // other checks.
    if (L < 3) return false;
    if (leader == favourite && draw(5) != 0) {
        sayEvent(kFavouriteWillWin, false, leader, 0);
    } else if (bigRace != 0 && draw(3) == 0) {
        sayEvent(kCrowd, true, leader, 0);
    } else {
        sayEvent(kEasyWinner, true, leader, 0);
    }
    return true;
}

bool cCommentary::finishRemark() {
    // The first two by their gaps, which carry the course direction's sign: the two largest on a
    // left-handed course, the two smallest otherwise.
    const bool largest = leftHanded != 0;
    int first = 0, second = 0;
    bool haveFirst = false, haveSecond = false;
    for (int r = 1; r <= raceRunnerCount(*this); ++r) {
        // Turning the sign on a right-handed course lets one search for the largest value serve
        // both directions.
        const int g = largest ? gapOf(*this, r) : -gapOf(*this, r);
        // The flags are needed because gaps may be negative: starting from 0 alone would shut out
        // a field whose values all lie below it.
        if (!haveFirst || g > first) {
            second = first;
            haveSecond = haveFirst;
            first = g;
            haveFirst = true;
        } else if (!haveSecond || g > second) {
            second = g;
            haveSecond = true;
        }
    }
    // With values of -480 and -500 the spread is 20. Without a second runner it counts as 0.
    const int spread = haveSecond ? std::abs(first - second) : 0;
    if (spread > closeFinishSpread) {
        sayEvent(kWinner, true, leaderOf(*this), 0);
        // Set after the event, because queueText refuses every sentence once finished is 1.
        finished = 1;
        return false;
    }
    sayEvent(kCloseFinish, false, 0, 0);
    finished = 1;
    return true;
}

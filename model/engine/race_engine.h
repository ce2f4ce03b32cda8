// gc::raceEngine (gRaceEngine): runs every race to a result, live for the 3D race view or at
// once without it, and writes the race card, the running record and the run state.
//
// The model. Each runner gets a performance figure in pounds (the scale of the official ratings):
//   figure = official rating for the race's kind (unrated: on the flat an estimate from the
//            hidden ability; over jumps one from the tier and ability band, which the market
//            reads too)
//          + a fifth of the gap between the hidden ability and what the rating says of it
//          - (weight carried - the rider's claim - 126)
//          - fitness and condition shortfall, - going dislike, - trip outside the horse's window
//          + draw (course draw bias by side and strength) + the layout's track bias for the day
//          + jockey (skill, race craft and strength about their middle, tactic speciality:
//            a few pounds, since the market never sees the rider)
//          + pace (too many front-runners tire each other and suit hold-up horses; no pace
//            hurts those held up), + peak form, + recent form in the code (the form score the
//            market reads), - behaviour (lost heart, keen, quirks)
//          + a random part of the day.
// The figure sets the runner's time over the trip: the par time of the distance (the rules'
// standard times, extended past 13 furlongs, slower over hurdles and fences and on soft
// going) less kTimeShareOfPound of it for each pound above the reference figure of the code.
// The time is spread over the quarter-furlong stages by a pace profile of the tactic (front-
// runners quick early and slower late, hold-up horses the reverse, closers with a finishing
// kick), a slower first stage out of the stalls, the start delay and small stage-to-stage
// wobbles. Over jumps every obstacle is a roll on the horse's jumping ability and experience,
// the going and the fence severity: a clean jump, a mistake that costs time, a fall or an
// unseated rider. Tired horses far behind over a long trip are pulled up, and now and then two
// runners meet in the second half of a race and the one behind loses ground.
// The finishing order comes from the times: margins in tenths of a length, a dead heat when
// two runners are within three hundredths of a length. The live race advances every runner by
// the same stage times, so a race watched without input ends as the same race run without the
// view; the player's riding level, kick, steering and jump timing, the riding orders and the
// view's slopes change the remaining stages only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/engine/race_field.h"
#include "model/engine/race_state.h"

namespace gc {

class raceCard;

// Stage plan bytes as the race view and the commentators read them.
constexpr uint8_t kPlanNone = 0;
constexpr uint8_t kPlanHolding = 1;
constexpr uint8_t kPlanRelaxed = 2;
constexpr uint8_t kPlanPushing = 3;      // 3..6 pushing levels
constexpr uint8_t kPlanPushingHard = 6;
constexpr uint8_t kPlanWhipping = 7;

// Tactics codes the engine rides to.
constexpr int kTacticFromHorse = 0;
constexpr int kTacticMakeAll = 1;
constexpr int kTacticProminent = 2;
constexpr int kTacticMidfield = 3;
constexpr int kTacticHoldUp = 4;
constexpr int kTacticRear = 5;
constexpr int kTacticLongRun = 6;
constexpr int kTacticLateRun = 7;
constexpr int kTacticFreeRunning = 8;
constexpr int kTacticPlayerRidden = 9;

// How a runner's race ended.
enum class runnerEnd : uint8_t { finished = 0, fell = 1, unseated = 2, pulledUp = 3, refused = 4 };

// The parts of a runner's performance figure, in pounds; the trace report writes them.
struct runnerFigure {
    double rating = 0, ability = 0, weight = 0, fitness = 0, going = 0, trip = 0, draw = 0,
           bias = 0, jockey = 0, pace = 0, form = 0, behaviour = 0, luck = 0;
    double total() const {
        return rating + ability + weight + fitness + going + trip + draw + bias + jockey + pace + form +
               behaviour + luck;
    }
};

// The parts of runner i's figure that are known before the off, from the race card and the
// horse: rating and ability, weight less claim, fitness, going, trip, draw, form and a lost
// heart. The rest (the rider, the pace, the day's bias, behaviour and luck) comes with the race.
runnerFigure knownFigureParts(const raceField& field, int i);

// The level its trainer places a horse at in a race of the obstacle kind: its official rating
// of the kind, or for a horse without one the rating its ability is worth.
double placingRating(const horse& h, int obstacleKind);

class raceEngine {
public:
    static constexpr int kRunnerEntries = 41;
    static constexpr int kPlanStages = 156;     // one byte per quarter furlong, 36 furlongs and more
    static constexpr int kMaxStages = kPlanStages - 1;
    static constexpr float kMaxDistance = 38.0f;
    static constexpr int kUnitsPerLength = 85;  // engine distance units
    static constexpr int kCalls = 5;
    static constexpr double kTimeShareOfPound = 0.0003;
    static constexpr double kFlatReferenceFigure = 38.0;
    static constexpr double kJumpsReferenceFigure = 125.0;
    // Pounds, the spread of the day's random part: over jumps the longer trips and the obstacles
    // leave more to the day.
    static constexpr double kLuckSpread = 11.5;
    static constexpr double kJumpsLuckSpread = 16.0;
    static double luckSpread(bool jumps) { return jumps ? kJumpsLuckSpread : kLuckSpread; }
    // The share of runs whose random part is drawn wider, and how much wider.
    static constexpr double kOffDayChance = 0.06;
    static constexpr double kOffDaySpread = 2.5;
    // Closer than this at the line the judge cannot split them: a few races in a thousand.
    static constexpr double kDeadHeatLengths = 0.008;

    template <typename T>
    using perRunner = std::array<T, kRunnerEntries>;

    // ---- set-up and run ----
    // Takes the field, clears the state for a new run; false (nothing kept) for a field of no
    // runners, more than 40, or a distance beyond the engine's limit.
    bool setUp(const raceField& f, RaceState* state);
    // Clears the card (runner count, distance in whole furlongs, meeting and race references),
    // the run state, the plan block and the running record; rolls start delays and early pace.
    void initRaceRun();
    // The performance of every runner and the whole plan: stage times, incidents, plan bytes.
    void calcPerformance();
    // The player's start lowers or raises the ridden runner's first stages.
    void applyStart(int startQuality, bool downHeld, bool upHeld);
    // The run without the view: every runner to its result from the plan; fills the card.
    void runWithoutView();
    // The result of the planned race from given finishing times (ms, runner i at i - 1), as a
    // stored race is settled: a time of 0 leaves the runner out of the race.
    void resultFromTimes(const std::vector<double>& ms);
    // The segment step: stage 0 computes the whole plan; a later stage applies the ridden
    // runner's riding value and the course situation to the stages still to come.
    void segmentStep(int stage, int watchedRunner, int riderValue);
    // The leader's course situation for the next segment (slope code 1..4, 0 none).
    void setStageSituation(bool bendAhead, bool inBend, int slopeCode);
    bool bendAhead() const { return bendAhead_; }
    bool inBend() const { return inBend_; }
    // The live race: keeps the RaceState, the runners at the start.
    void startLive(uint32_t raceClock);
    // One real-time step by the RaceState's race clock.
    void tick();
    void resetTimingPoints();

    // ---- queries ----
    int runnerCount() const { return field.runnerCount(); }
    int stageCount() const { return stages_; }
    // Rating less weight above nine stone: the runner's merit on paper.
    double paperRating(int i) const;
    double figure(int i) const { return figures_[static_cast<std::size_t>(i)].total(); }
    const runnerFigure& figureParts(int i) const { return figures_[static_cast<std::size_t>(i)]; }
    // Time the runner took (ms), 0 for a runner that did not finish.
    double finishTime(int i) const { return finishMs_[static_cast<std::size_t>(i)]; }
    runnerEnd endOf(int i) const { return end_[static_cast<std::size_t>(i)]; }
    int endStage(int i) const { return endStage_[static_cast<std::size_t>(i)]; }
    int place(int i) const;
    int winner() const { return order_.empty() ? 0 : order_.front(); }
    bool deadHeatForFirst() const { return deadHeatFirst_; }
    bool finished() const { return resultDone_; }
    bool isLive() const { return live_; }
    int obstacleCount() const { return static_cast<int>(obstacleStages_.size()); }
    const std::vector<int>& obstacleStages() const { return obstacleStages_; }
    // How the roll of runner i at obstacle k (0-based) came out; a clean jump after its race ended.
    enum class jumpRoll : uint8_t { clean = 0, slow, fast, incident };
    jumpRoll jumpRollAt(int i, int k) const;
    // The fences of the live race: those the view draws along its route when it handed them
    // over, else the engine's own obstacles; where fence k (0-based) stands, percent of the race.
    int liveFenceCount() const;
    double liveFencePercent(int k) const;
    // How far before a fence, in percent of the race, a runner is cued to take off.
    double takeOffLeadPercent() const;
    // Take-offs the view reported for runner i this race.
    int takeOffsNoted(int i) const { return takeOffsNoted_[static_cast<std::size_t>(i)]; }
    // Milliseconds the runner's stage s (1..stageCount) takes in the plan.
    double stageTime(int i, int s) const { return stageMs_[static_cast<std::size_t>(i)][static_cast<std::size_t>(s)]; }
    int tacticOf(int i) const { return tactic_[static_cast<std::size_t>(i)]; }
    // Milliseconds the runner is slow away at the off, rolled with the race: its start reaction.
    double startDelayMs(int i) const { return valid(i) ? startDelayMs_[static_cast<std::size_t>(i)] : 0.0; }
    // The finishing order: runner numbers of the finishers, first first.
    const std::vector<int>& finishingOrder() const { return order_; }
    // The winning margin and every margin, tenths of a length to the next finisher behind.
    int marginTenths(int i) const { return margin_[static_cast<std::size_t>(i)]; }

    // ---- riding orders and events ----
    // Orders A..D of a runner; true when the order was newly set.
    bool riderOrder(int which, int runner);
    void runnerEvent(int runner, int kind);
    void runnerFinished(int runner);
    int jumpTakeOff(int runner, int kind);
    void followedEvent(int code);
    void randomMove(int code);
    void pullUp(int runner) { if (valid(runner)) pullUpAsked_[static_cast<std::size_t>(runner)] = 1; }
    void setRiderInput(int level) { riderInput_ = level; }
    int riderInput() const { return riderInput_; }
    int steeringValue() const { return steering_; }
    int endOfRaceValue() const { return resultDone_ ? winner() : 0; }
    int playerRiddenRunner() const;
    // Engine units behind the leader at the end of stage s; the runner's lane.
    int32_t behindAt(int i, int s) const {
        return stageBehind_[static_cast<std::size_t>(i)][static_cast<std::size_t>(s < 0 ? 0 : s > kMaxStages ? kMaxStages : s)];
    }
    int laneOf(int i) const { return lane_[static_cast<std::size_t>(i)]; }

    raceField field;
    RaceState* state = nullptr;

private:
    bool valid(int i) const { return i >= 1 && i <= field.runnerCount(); }
    void resolveTactics();
    void computeFigures();
    void placeObstacles();
    void buildStageTimes();
    void rollObstacles();
    void rollPullUps();
    void rollInterference();
    void rebuildCumulative(int i, int fromStage);
    void buildPlanBytes();
    void writeTrace() const;
    double parMs() const;
    double lengthMs() const { return lengthMs_; }
    double computeLengthMs() const;
    void finishRace();
    void writeCard();
    void writeRunState();
    void writeRunningFrames();
    void liveStageEvents(int i, int reachedStage);
    void cueTakeOffs(int i);
    void updateJumpWindow(int i);
    // The fence of the view's route at which a runner's race ends (0-based), else -1; and where
    // it stands, else -1.
    int endFence(int i) const;
    double fenceEndPercent(int i) const;
    void updateOrder();
    double elapsedOfLeader() const;

    int stages_ = 0;
    double lengthMs_ = 1.0;   // time a length takes at the race's par pace
    bool planned_ = false;
    bool cardWritten_ = false;   // the card's engine region written since the set-up cleared it
    bool live_ = false;
    bool resultDone_ = false;
    bool deadHeatFirst_ = false;
    uint32_t startClock_ = 0;
    int riderInput_ = 0;
    int steering_ = 0;
    int slopeCode_ = 0;
    bool bendAhead_ = false;
    bool inBend_ = false;
    int followedRunner_ = 0;

    perRunner<runnerFigure> figures_{};
    perRunner<int> tactic_{};
    perRunner<double> earlyPace_{};
    perRunner<double> startDelayMs_{};
    perRunner<double> finishMs_{};
    perRunner<runnerEnd> end_{};
    perRunner<int> endStage_{};
    perRunner<int> endObstacle_{};
    perRunner<int> mistakes_{};
    perRunner<int> lane_{};
    perRunner<int> margin_{};
    perRunner<int> place_{};
    perRunner<uint8_t> orderFlags_{};
    perRunner<uint8_t> pullUpAsked_{};
    perRunner<uint8_t> followedCode_{};
    perRunner<double> kickDebtMs_{};
    std::array<std::array<double, kPlanStages>, kRunnerEntries> stageMs_{};
    std::array<std::array<double, kPlanStages>, kRunnerEntries> cumMs_{};
    std::array<std::array<int32_t, kPlanStages>, kRunnerEntries> stageBehind_{};  // units behind the leader
    std::array<uint8_t, kPlanStages> slopeByStage_{};
    std::vector<int> obstacleStages_;
    perRunner<std::vector<jumpRoll>> jumpRolls_{};
    perRunner<int> nextFence_{};      // the live race's next fence of each runner, 0-based
    perRunner<int> lastTakeOff_{};    // the fence of the runner's last take-off cue, 1-based
    perRunner<int> takeOffsNoted_{};
    std::vector<int> order_;
    std::vector<int> nonFinishers_;
    std::array<int, kCalls> callStages_{};
};

class rideReportTexts;
// The race titles and texts that the jockeys' ride reports read, as the rules give them.
const rideReportTexts& rulesRideTexts();

}  // namespace gc

// The one race engine of the game.
inline gc::raceEngine gRaceEngine;
// The plan block: per runner 1..40 a byte per stage (quarter furlong).
inline std::array<std::array<uint8_t, gc::raceEngine::kPlanStages>, gc::raceEngine::kRunnerEntries> racePlan{};
// The present place of each runner (1 = first), by runner.
inline std::array<int32_t, gc::raceEngine::kRunnerEntries> runnerPlaces{};

// ---- the engine's operations as the facade and the race view call them ----
// The race's final draws, the bookmaker's repricing, the tipsters' picks; the post-race notes
// are cleared.
void preRaceSetUp(gc::raceField& field);
// Hands the race to the engine and keeps the RaceState's address; false when it is refused.
bool setUpRaceRun(const gc::raceField& field, RaceState* state);
// The current day's race: its field from the day's runner list, the pre-race set-up, and the
// hand-over to the engine; false when the day holds no such race or the engine refuses it.
bool setUpCurrentRace(int meetingNumber, int raceNumber, RaceState* state);
// Per-runner performance and race plans; the player's start input for the ridden runner.
void prepareRace(int startQuality, bool downHeld, bool upHeld);
void initRaceRun();
void resetTimingPoints();
void calcPerformance();
void raceSegmentStep(int stage, int watchedRunner, int riderValue);
// The two live-start values: the race clock at the off and the route number.
void raceLiveStart(uint32_t raceClock, int routeNumber);
// Starts the live race on the RaceState: the whole plan (segment step 0), the live state.
void startLiveRace(RaceState* state, uint32_t raceClock, bool replay);
void stageSituation(int bendAhead, int inBend, int slopeCode);
// The race view's thirteen situation values: [1] bend ahead, [2] in a bend, [8] the slope code
// of the next segment (1 level or gentle rise, 2 gentle fall, 3 steep rise, 4 steep fall).
void stageSituation(const std::array<int, 13>& values);
void raceTick();
void randomMove(int code);
void followedRunnerEvent(int code);
bool raceRiderOrderA(int runner);
bool raceRiderOrderB(int runner);
bool raceRiderOrderC(int runner);
bool raceRiderOrderD(int runner);
void raceRunnerEvent(int runner, int kind);
void raceRunnerFinished(int runner);
int raceEngineJumpTakeOff(int runner, int kind);
// The whole race at once, without the view (the day's skip-forward).
void runRaceWithoutView();

// ---- results ----
// The race-result step: the form card, the runners' form and records, the course record, the
// bookmaker's settlement and the tipsters' results. kind 0 a single race, 1 a race of the day;
// the form-card argument is the caller's and is kept for the form card's own use.
void recordRaceForm(int kind, int formCardArg = 0);
// The ratings step of the race just run; withUnrated also rates the runners that had none.
void postRaceRatings(bool withUnrated);
// The level the ratings step holds kind k's marks at (0 until a new or loaded game's first runs
// have set it), and the reset a new or loaded game starts from.
double ratingScaleLevel(int k);
void resetRatingScales();

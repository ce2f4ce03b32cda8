// The race engine's model: set-up, the runners' performance figures, the stage times and the
// jumping and pull-up incidents of the plan, and the run without the view.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/engine/race_trace.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/racing/race.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/racing/racecourse.h"
#include "model/racing/running_record.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// A bumper is a flat race for jumps horses run on a jumps course: nothing to jump.
bool overObstacles(const raceField& f) { return f.isJumps() && !gRules.isBumper(f.raceType); }

constexpr double kLengthsPerFurlong = 84.0;
// Seconds per furlong added to the flat par over hurdles and over fences.
constexpr double kHurdlesExtraSeconds = 1.58;
constexpr double kFencesExtraSeconds = 2.18;
// Past the rules' last standard (13 furlongs) each furlong takes this long.
constexpr double kLongFurlongSeconds = 13.2;
constexpr int kLastStandardFurlong = 13;
// Going factors of the par time, by going code 0..11.
constexpr std::array<double, 12> kGoingPar = {1.0,  1.09, 1.055, 1.025, 1.0,  0.99,
                                              0.985, 0.98, 1.01, 1.0,  1.02, 1.0};
// The first stage out of the stalls is slower than the rest.
constexpr double kFirstStageShare = 1.12;
// Pace profile: how much quicker a front-runner goes early (and slower late), and the
// finishing kick of closers over the last stages.
constexpr double kPaceAmplitude = 0.012;
constexpr double kCloserKick = 0.012;
constexpr int kKickStages = 6;
constexpr double kStageWobble = 0.004;
// Jumping: chances per obstacle of a fall or unseat, and of a time-costing mistake.
constexpr double kFenceIncidentChance = 0.0027;
constexpr double kHurdleIncidentChance = 0.0020;
constexpr double kMistakeChance = 0.06;
// A chaser that stops at a fence and will not jump it: a few in a thousand chase runners, the
// poor and green jumpers most.
constexpr double kRefusalChance = 0.0002;
// Share of a middling jumper's clean jumps that are fast ones; better jumpers take more.
constexpr double kFastJumpShare = 0.1;
constexpr double kFencesPerFurlong = 1.0 / 1.3;
// Interference in running: the share of races with one, and the time the victim loses.
constexpr double kInterferenceChance = 0.08;
constexpr int kInterferenceLossMs = 150;
constexpr int kInterferenceLossSpread = 250;
constexpr double kHurdlesPerFurlong = 1.0 / 2.0;
// A going the horse dislikes: pounds per step of going away from its preference (times how
// much the going matters to it), and the most it costs. Hidden from the market, so modest.
constexpr double kGoingDislikePerStep = 0.35;
constexpr double kGoingDislikeLimit = 4.0;
// The most the pace of the race gives or takes from a runner.
constexpr double kPaceLimit = 4.0;
// The share of the gap between the hidden ability and the rating that shows in a run, and the
// most it gives or takes.
constexpr double kAbilityShare = 0.2;
constexpr double kAbilityLimit = 6.0;
// In a handicap the weights have already taken the rating's view of the horse: its hidden
// ability shows less.
constexpr double kHandicapAbilityShare = 0.08;
// A horse without a rating over jumps is reckoned from what its price is made of too: its tier
// and its ability band. Its hidden ability shows only through the share above.
constexpr double kUnratedJumpsBase = 75.0;
constexpr double kUnratedJumpsPerTier = 10.0;
constexpr double kUnratedJumpsPerBand = 3.0;

// A small generator for the many stage wobbles, seeded from the game's random numbers.
struct wobble {
    uint32_t s;
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFFFF) / double(0x1000000) - 0.5;
    }
};

// The game's generator gives 15 bits a draw: two draws make one fine uniform number.
constexpr int kDrawRange = 32768;
double uniform01() {
    const int hi = randInt(kDrawRange), lo = randInt(kDrawRange);
    return (hi * double(kDrawRange) + lo + 0.5) / (double(kDrawRange) * kDrawRange);
}
// Close to a normal draw of spread 1 (sum of four uniforms).
double normalDraw() {
    double sum = 0;
    for (int k = 0; k < 4; ++k) sum += uniform01();
    return (sum - 2.0) * 1.7320508;
}
bool chance(double p) { return uniform01() < p; }

// The rating the hidden ability is worth, in the code.
double hiddenMerit(const horse& h, bool jumps) {
    const horseAttributes& a = h.attributes;
    return jumps ? 70.0 + 0.6 * a.ability + 10.0 * a.tier : 0.96 * (40.0 + 0.55 * a.ability + 5.0 * a.tier);
}

// What a runner without a rating of the race's kind is taken to be rated.
double unratedEstimate(const horse& h, bool jumps) {
    if (!jumps) return hiddenMerit(h, false);
    return kUnratedJumpsBase + kUnratedJumpsPerTier * h.attributes.tier + kUnratedJumpsPerBand * h.abilityBand(false);
}

// Recent runs in the code: a horse running well keeps doing so for a while, ahead of its
// rating; one out of form runs below it. The score is the one the market reads (about -35 for
// a run of defeats, -8 for a run of wins).
constexpr double kNeutralFormScore = -18.0;
constexpr double kPoundsPerFormPoint = 0.5;
constexpr double kFormLimit = 6.0;
double recentFormPounds(const horse& h, bool jumps) {
    const char* figures = h.formFigures(jumps);
    if (figures == nullptr || figures[0] == '\0') return 0.0;
    return std::clamp((h.formScore(jumps) - kNeutralFormScore) * kPoundsPerFormPoint, -kFormLimit, kFormLimit);
}

// The rider's part of a figure, in pounds: skill 1..10, race craft -2..3, strength 70..124
// (the player 60 or 100), each about its middle, and a tactic he is known for. The market
// never sees the rider, so his part stays a few pounds either way.
constexpr double kNoJockeyPounds = -2.0;
constexpr double kMiddleSkill = 5.5, kPoundsPerSkill = 0.35;
constexpr double kPoundsPerRaceCraft = 0.5;
constexpr double kMiddleStrength = 97.0, kStrengthPerPound = 27.0;
constexpr double kSpecialistPounds = 1.0;
double jockeyPounds(const jockey* j, int tactic) {
    if (j == nullptr || j == gWorld.nullJockey()) return kNoJockeyPounds;
    double pounds = (j->skill - kMiddleSkill) * kPoundsPerSkill + j->raceCraft * kPoundsPerRaceCraft +
                    (j->strength() - kMiddleStrength) / kStrengthPerPound;
    if (j->isTacticSpecialist(tactic)) pounds += kSpecialistPounds;
    return pounds;
}

// Running-position class of a tactic: 0 up with the pace, 1 midfield, 2 held up.
int positionClass(int tactic) {
    switch (tactic) {
        case kTacticMakeAll: case kTacticProminent: case kTacticFreeRunning: return 0;
        case kTacticHoldUp: case kTacticRear: case kTacticLateRun: return 2;
        default: return 1;
    }
}

// Early pace of a tactic: 1 flat out from the start, -1 settled at the back.
double earlyPaceOf(int tactic) {
    switch (tactic) {
        case kTacticMakeAll: case kTacticFreeRunning: return 1.0;
        case kTacticProminent: return 0.6;
        case kTacticLongRun: return 0.3;
        case kTacticHoldUp: return -0.6;
        case kTacticLateRun: return -0.8;
        case kTacticRear: return -1.0;
        default: return 0.0;
    }
}

}  // namespace

// ---- set-up ------------------------------------------------------------------------------

bool raceEngine::setUp(const raceField& f, RaceState* s) {
    if (f.runnerCount() < 1 || f.runnerCount() > raceField::kMaxRunners) return false;
    if (f.distance <= 0.0f || f.distance > kMaxDistance) return false;
    field = f;
    state = s;
    initRaceRun();
    return true;
}

void raceEngine::initRaceRun() {
    stages_ = std::clamp(static_cast<int>(field.distance * 4.0f), 1, kMaxStages);
    lengthMs_ = computeLengthMs();
    planned_ = live_ = resultDone_ = deadHeatFirst_ = cardWritten_ = false;
    riderInput_ = steering_ = slopeCode_ = followedRunner_ = 0;
    bendAhead_ = inBend_ = false;
    figures_ = {};
    tactic_ = {};
    earlyPace_ = {};
    finishMs_ = {};
    end_ = {};
    endStage_ = {};
    endObstacle_ = {};
    mistakes_ = {};
    lane_ = {};
    margin_ = {};
    place_ = {};
    orderFlags_ = {};
    pullUpAsked_ = {};
    followedCode_ = {};
    kickDebtMs_ = {};
    slopeByStage_ = {};
    order_.clear();
    nonFinishers_.clear();
    obstacleStages_.clear();
    for (auto& rolls : jumpRolls_) rolls.clear();
    for (auto& row : racePlan) row.fill(kPlanNone);
    runnerPlaces.fill(0);

    gRaceCard.clear(field.runnerCount(), static_cast<int>(field.distance));
    gRaceCard.meetingRef = field.meeting;
    gRaceCard.raceRef = field.source;
    gRaceRunState.clearRun();
    gRunningRecord = runningRecord{};

    // Start delays and early pace.
    for (int i = 1; i <= field.runnerCount(); ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        startDelayMs_[at] = randInt(100) < 8 ? 200.0 + randInt(400) : randInt(120);
    }
    const int n = field.runnerCount();
    callStages_ = {std::max(1, stages_ / 4), std::max(1, stages_ / 2), std::max(1, 3 * stages_ / 4),
                   std::max(1, stages_ - 4), stages_};
    (void)n;
}

// ---- the figures ---------------------------------------------------------------------------

double raceEngine::paperRating(int i) const {
    if (!valid(i)) return 0.0;
    const raceRunner& r = field.runner(i);
    const int k = field.ratingKind();
    double rating = r.horse->rating(k);
    if (rating < 0) rating = unratedEstimate(*r.horse, field.isJumps());
    return rating - (r.weight - raceField::kReferenceWeight);
}

void raceEngine::resolveTactics() {
    for (int i = 1; i <= field.runnerCount(); ++i) {
        raceRunner& r = field.runner(i);
        int t = r.tactics;
        if (r.instructions[raceRunner::kTacticOrder] != 0) t = r.instructions[raceRunner::kTacticOrder];
        if (t == kTacticPlayerRidden) {
            tactic_[static_cast<std::size_t>(i)] = kTacticMidfield;
            continue;
        }
        if (t == kTacticFromHorse && field.source != nullptr && field.layout != nullptr)
            t = r.horse->chooseTactics(false, *field.source, *field.layout);
        if (r.jockey != nullptr && r.jockey != gWorld.nullJockey())
            t = r.jockey->chooseTactic(t, *r.horse, field.distance, field.racingCode());
        if (t <= kTacticFromHorse || t > kTacticFreeRunning) {
            const int pref = r.horse->attributes.prefTactics;
            t = pref >= kTacticMakeAll && pref <= kTacticLateRun ? pref : kTacticMidfield;
        }
        tactic_[static_cast<std::size_t>(i)] = t;
    }
}

double placingRating(const horse& h, int obstacleKind) {
    const int official = h.rating(obstacleKind);
    return official >= 0 ? official : hiddenMerit(h, obstacleKind != racecourse::kNoObstacles);
}

runnerFigure knownFigureParts(const raceField& field, int i) {
    runnerFigure f;
    if (i < 1 || i > field.runnerCount()) return f;
    const int n = field.runnerCount();
    const int k = field.ratingKind();
    const int code = field.racingCode();
    const bool handicap = gRules.isHandicap(field.raceType);
    int biasSide = 0, biasStrength = 0, biasDistance = 0;
    if (field.layout != nullptr) {
        biasSide = field.layout->drawBiasSide;
        biasStrength = field.layout->drawBiasStrength;
        biasDistance = field.layout->drawBiasDistance;
    } else if (field.source != nullptr) {
        biasSide = field.source->drawBiasSide;
        biasStrength = field.source->drawBiasStrength;
        biasDistance = field.source->drawBiasDistance;
    }
    const raceRunner& r = field.runner(i);
    const horse& h = *r.horse;
    const horseAttributes& a = h.attributes;

    // Rating and the hidden ability behind it.
    const int official = h.rating(k);
    const double merit = hiddenMerit(h, field.isJumps());
    f.rating = official >= 0 ? official : unratedEstimate(h, field.isJumps());
    const double share = handicap ? kHandicapAbilityShare : kAbilityShare;
    f.ability = std::clamp((merit - f.rating) * share, -kAbilityLimit, kAbilityLimit);

    // Weight carried less the rider's claim.
    int claim = 0;
    if (r.jockey != nullptr && r.jockey->canClaim(code)) claim = r.jockey->claimAllowance(code);
    f.weight = -(r.weight - claim - raceField::kReferenceWeight);

    // Fitness and condition.
    const double fit = std::clamp(a.fitness / double(kFitnessMax), 0.0, 1.0);
    const double cond = std::clamp(a.condition / double(kConditionMax), 0.0, 1.0);
    f.fitness = -std::min(10.0, 7.0 * (1.0 - fit) + 3.0 * (1.0 - cond));

    // Going: turf preference, or the dirt preference on all-weather going.
    if (gRules.isAllWeatherGoing(field.going)) {
        const int m = h.goingMatch(field.going);
        f.going = m == 2 ? 1.0 : m == 1 ? -2.0 : 0.0;
    } else if (a.prefGoing >= 1 && a.prefGoing <= 7 && field.going >= 1 && field.going <= 7) {
        const int specific = std::max<int>(1, a.goingSpecific);
        const double steps = std::abs(field.going - a.prefGoing);
        f.going = -std::min(kGoingDislikeLimit, steps * kGoingDislikePerStep * specific);
    }

    // Trip outside the horse's window.
    const int mismatch = std::abs(h.tripMismatch(field.distance, k, true, false));
    f.trip = -std::min(14.0, 2.0 * mismatch);

    // The draw, where the course favours one side at this trip.
    if (biasSide != 0 && biasStrength > 0 && r.draw > 0 && n > 1 &&
        (biasDistance == 0 || field.distance <= static_cast<float>(biasDistance))) {
        const double rel = (r.draw - 1) / double(n - 1);
        const double favour = biasSide == racecourse::kHighDrawFavoured ? rel - 0.5 : 0.5 - rel;
        f.draw = favour * biasStrength;
    }

    // Form, and a horse that has lost heart.
    if (h.inPeakForm(false, false)) f.form = 3.0;
    f.form += recentFormPounds(h, field.isJumps());
    if (h.hasLostHeart()) f.behaviour -= 5.0;
    return f;
}

void raceEngine::computeFigures() {
    const int n = field.runnerCount();
    int frontRunners = 0;
    for (int i = 1; i <= n; ++i)
        if (earlyPaceOf(tactic_[static_cast<std::size_t>(i)]) >= 0.6) ++frontRunners;

    trackBiasInfo bias{};
    if (field.layout != nullptr) bias = field.layout->trackBias(field.raceNumber);

    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const raceRunner& r = field.runner(i);
        const horse& h = *r.horse;
        runnerFigure& f = figures_[at];
        const int tactic = tactic_[at];
        f = knownFigureParts(field, i);

        // The layout's track bias of the day.
        if (bias.active && bias.kind != 0) {
            const bool suits = bias.kind == 1 ? (r.draw > 0 && r.draw <= bias.drawLimit)
                                              : positionClass(tactic) == bias.kind - 2;
            if (suits) f.bias = 0.7 * bias.strength;
        }

        // The jockey.
        f.jockey = jockeyPounds(r.jockey, tactic);

        // Pace: a crowded lead tires the front-runners and suits those held up; no pace at all
        // leaves the held-up horses too much to do.
        const int cls = positionClass(tactic);
        if (frontRunners >= 3) {
            const double hot = frontRunners - 2;
            f.pace = cls == 0 ? -1.5 * hot : cls == 2 ? 1.0 * hot : 0.0;
        } else if (frontRunners == 0) {
            f.pace = cls == 2 ? -2.0 : 0.0;
        } else if (frontRunners == 1 && earlyPaceOf(tactic) >= 0.6) {
            f.pace = 1.5;   // an uncontested lead
        }
        f.pace = std::clamp(f.pace, -kPaceLimit, kPaceLimit);
        if (tactic == kTacticFreeRunning) f.pace -= 2.0;

        // Behaviour on the day.
        if (h.behaviour5Active() && randInt(3) == 0) f.behaviour -= 3.0;
        if (h.behaviour4Active() && randInt(4) == 0) f.behaviour -= 2.0;

        // Now and then a horse runs far above or below itself: the long shots' chance.
        f.luck = normalDraw() * luckSpread(field.isJumps()) * (chance(kOffDayChance) ? kOffDaySpread : 1.0);
        earlyPace_[at] = earlyPaceOf(tactic);
    }
}

// ---- times and incidents ---------------------------------------------------------------------

double raceEngine::parMs() const {
    const double x = field.distance;
    double seconds;
    const int whole = static_cast<int>(x);
    const auto& table = racingRules::kStandardSeconds;
    if (whole < 5) {
        seconds = table[5] / 5.0 * x;
    } else if (whole >= kLastStandardFurlong) {
        seconds = table[kLastStandardFurlong] + (x - kLastStandardFurlong) * kLongFurlongSeconds;
    } else {
        seconds = table[static_cast<std::size_t>(whole)] +
                  (table[static_cast<std::size_t>(whole) + 1] - table[static_cast<std::size_t>(whole)]) * (x - whole);
    }
    if (overObstacles(field) && field.obstacleKind == racecourse::kHurdles) seconds += kHurdlesExtraSeconds * x;
    if (overObstacles(field) && field.obstacleKind == racecourse::kFences) seconds += kFencesExtraSeconds * x;
    const int g = std::clamp(field.going, 0, 11);
    return seconds * 1000.0 * kGoingPar[static_cast<std::size_t>(g)];
}

double raceEngine::computeLengthMs() const {
    const double perFurlong = parMs() / std::max(0.5, double(field.distance));
    return perFurlong / kLengthsPerFurlong;
}

void raceEngine::placeObstacles() {
    obstacleStages_.clear();
    if (!overObstacles(field)) return;
    int count = field.fenceCount;
    if (count <= 0) {
        const double per = field.obstacleKind == racecourse::kFences ? kFencesPerFurlong : kHurdlesPerFurlong;
        count = std::max(1, static_cast<int>(std::lround(field.distance * per)));
    }
    const int first = std::min(4, stages_);
    const int last = std::max(first, stages_ - 6);
    for (int k = 0; k < count; ++k) {
        const int s = count == 1 ? last : first + (last - first) * k / (count - 1);
        obstacleStages_.push_back(std::clamp(s, 1, stages_));
    }
}

void raceEngine::buildStageTimes() {
    const int n = field.runnerCount();
    const double reference = field.isJumps() ? kJumpsReferenceFigure : kFlatReferenceFigure;
    const double par = parMs();
    const int N = stages_;
    // Where each stage lies in the race: +1 early .. -1 late.
    std::array<double, kPlanStages> where{};
    for (int s = 1; s <= N; ++s) where[static_cast<std::size_t>(s)] = N == 1 ? 0.0 : 1.0 - 2.0 * (s - 0.5) / N;
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const double total = par * (1.0 - (figures_[at].total() - reference) * kTimeShareOfPound);
        const double e = earlyPace_[at];
        const bool closer = positionClass(tactic_[at]) == 2 || tactic_[at] == kTacticLongRun;
        wobble w{(static_cast<uint32_t>(randInt(kDrawRange)) << 15 | static_cast<uint32_t>(randInt(kDrawRange))) | 1u};
        auto& row = stageMs_[at];
        double sum = 0.0;
        for (int s = 1; s <= N; ++s) {
            double shape = 1.0 - e * kPaceAmplitude * where[static_cast<std::size_t>(s)] + kStageWobble * w.next();
            if (closer && s > N - kKickStages) shape -= kCloserKick;
            if (s == 1) shape *= kFirstStageShare;
            row[static_cast<std::size_t>(s)] = shape;
            sum += shape;
        }
        const double scale = total / sum;
        for (int s = 1; s <= N; ++s) row[static_cast<std::size_t>(s)] *= scale;
        row[1] += startDelayMs_[at];
    }
}

void raceEngine::rollObstacles() {
    for (auto& rolls : jumpRolls_) rolls.assign(obstacleStages_.size(), jumpRoll::clean);
    if (obstacleStages_.empty()) return;
    const bool fences = field.obstacleKind == racecourse::kFences;
    const int severity = field.layout != nullptr ? field.layout->fenceSeverity : 1;
    const double severityFactor = severity == 0 ? 0.8 : severity == 2 ? 1.3 : 1.0;
    const double goingFactor = field.going >= 1 && field.going <= 2 ? 1.2 : 1.0;
    const int count = static_cast<int>(obstacleStages_.size());
    for (int i = 1; i <= field.runnerCount(); ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const horseAttributes& a = field.runner(i).horse->attributes;
        const double skill = std::clamp(1.4 - 0.08 * a.jumpAbility, 0.6, 1.4);
        const int experience = fences ? a.fenceExperience : a.hurdleExperience;
        const double novice = experience < 3 ? 1.2 : 1.0;
        const double base = (fences ? kFenceIncidentChance : kHurdleIncidentChance) * skill * novice *
                            severityFactor * goingFactor;
        for (int k = 0; k < count; ++k) {
            const int s = obstacleStages_[static_cast<std::size_t>(k)];
            const double tired = k >= 2 * count / 3 ? 1.3 : 1.0;
            // One draw decides the jump: an incident, a mistake or a clean jump.
            const double incident = base * tired;
            const double u = uniform01();
            auto& roll = jumpRolls_[at][static_cast<std::size_t>(k)];
            if (u < incident) {
                roll = jumpRoll::incident;
                const bool fall = chance(fences ? 0.55 : 0.7);
                end_[at] = fall ? runnerEnd::fell : runnerEnd::unseated;
                endStage_[at] = s;
                endObstacle_[at] = k + 1;
                break;
            }
            const double refusal = fences ? kRefusalChance * skill * novice : 0.0;
            if (u < incident + refusal) {
                roll = jumpRoll::incident;
                end_[at] = runnerEnd::refused;
                endStage_[at] = s;
                endObstacle_[at] = k + 1;
                break;
            }
            if (u < incident + refusal + kMistakeChance * skill) {
                roll = jumpRoll::slow;
                ++mistakes_[at];
                stageMs_[at][static_cast<std::size_t>(s)] += 200.0 + randInt(500);
            } else if (u >= 1.0 - kFastJumpShare / skill) {
                // The same draw's top end: a bold, quick jump, which the view shows; its time is
                // in the figure already.
                roll = jumpRoll::fast;
            }
        }
    }
}

void raceEngine::rollPullUps() {
    const int n = field.runnerCount();
    double best = -1e9;
    for (int i = 1; i <= n; ++i) best = std::max(best, figures_[static_cast<std::size_t>(i)].total());
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (end_[at] != runnerEnd::finished) continue;
        const horse& h = *field.runner(i).horse;
        bool pull = false;
        if (overObstacles(field)) {
            const double behind = best - figures_[at].total();
            if (field.distance >= 20.0f && behind > 35.0 && chance(0.35)) pull = true;
            if (h.breathingProblemShows() && chance(0.4)) pull = true;
            if (chance(0.015)) pull = true;
        } else if (chance(0.002)) {
            pull = true;   // lame or the saddle slipped
        }
        if (pull) {
            end_[at] = runnerEnd::pulledUp;
            endStage_[at] = std::clamp(stages_ * (65 + randInt(25)) / 100, 1, stages_);
        }
    }
}

void raceEngine::rollInterference() {
    const int n = field.runnerCount();
    if (n < 2 || stages_ < 6 || !chance(kInterferenceChance)) return;
    // Somewhere in the second half two runners that race within a length of each other meet:
    // the one behind is hampered (kind 1) or the two bump (kind 2).
    const int stage = stages_ / 2 + randInt(std::max(1, stages_ / 2 - 1));
    const std::size_t st = static_cast<std::size_t>(stage);
    const double len = lengthMs();
    for (int a = 1 + randInt(n), tries = 0; tries < n; ++tries, a = a % n + 1) {
        const std::size_t ra = static_cast<std::size_t>(a);
        if (end_[ra] != runnerEnd::finished && stage >= endStage_[ra]) continue;
        for (int b = 1; b <= n; ++b) {
            const std::size_t rb = static_cast<std::size_t>(b);
            if (b == a || (end_[rb] != runnerEnd::finished && stage >= endStage_[rb])) continue;
            const double gap = cumMs_[rb][st] - cumMs_[ra][st];
            if (gap <= 0.0 || gap > len) continue;
            const int kind = 1 + randInt(2);
            stageMs_[rb][st] += kInterferenceLossMs + randInt(kInterferenceLossSpread);
            if (kind == 2) stageMs_[ra][st] += kInterferenceLossMs / 2;
            rebuildCumulative(a, stage);
            rebuildCumulative(b, stage);
            gRaceRunState.eventKind[rb] = kind;
            gRaceRunState.eventStage[rb] = stage;
            gRaceRunState.eventOther[rb] = a;
            gRaceRunState.troubleCount[rb] += 1;
            gRaceRunState.troubleStage[rb] = static_cast<uint8_t>(stage);
            return;
        }
    }
}

void raceEngine::rebuildCumulative(int i, int fromStage) {
    const std::size_t at = static_cast<std::size_t>(i);
    auto& cum = cumMs_[at];
    if (fromStage <= 1) {
        cum[0] = 0.0;
        fromStage = 1;
    }
    for (int s = fromStage; s <= stages_; ++s)
        cum[static_cast<std::size_t>(s)] = cum[static_cast<std::size_t>(s) - 1] + stageMs_[at][static_cast<std::size_t>(s)];
}

void raceEngine::calcPerformance() {
    resolveTactics();
    computeFigures();
    placeObstacles();
    buildStageTimes();
    rollObstacles();
    rollPullUps();
    for (int i = 1; i <= field.runnerCount(); ++i) rebuildCumulative(i, 1);
    rollInterference();
    buildPlanBytes();
    planned_ = true;
    writeTrace();
}

void raceEngine::applyStart(int startQuality, bool downHeld, bool upHeld) {
    const int i = playerRiddenRunner();
    if (i == 0 || !planned_) return;
    const std::size_t at = static_cast<std::size_t>(i);
    // A good start gains up to a length and a half; held back or sent on, the first stages
    // are eased or pressed.
    const double len = lengthMs();
    stageMs_[at][1] -= (startQuality - 1) * 0.5 * len;
    if (downHeld)
        for (int s = 2; s <= std::min(stages_, 6); ++s) stageMs_[at][static_cast<std::size_t>(s)] *= 1.01;
    if (upHeld)
        for (int s = 2; s <= std::min(stages_, 6); ++s) stageMs_[at][static_cast<std::size_t>(s)] *= 0.99;
    rebuildCumulative(i, 1);
    buildPlanBytes();
}

void raceEngine::buildPlanBytes() {
    const int n = field.runnerCount();
    const int N = stages_;
    const double len = lengthMs();
    // The riders' codes read only who leads, the gap to the second and who are the next three,
    // so each stage needs its first four runners, not a full order.
    constexpr int kFront = 4;
    perRunner<int> lastStage{};
    for (int i = 1; i <= n; ++i) {
        const std::size_t r = static_cast<std::size_t>(i);
        lastStage[r] = end_[r] == runnerEnd::finished ? N : endStage_[r];
    }
    std::array<double, kPlanStages> lead{}, secondGap{};
    std::array<int, kPlanStages> running{};
    std::array<std::array<int, kFront>, kPlanStages> front{};
    std::array<std::array<double, kFront>, kPlanStages> frontMs{};
    // Runner by runner, so that each runner's times are read in a row.
    for (int i = 1; i <= n; ++i) {
        const std::size_t r = static_cast<std::size_t>(i);
        const auto& cum = cumMs_[r];
        const int last = std::min(lastStage[r], N);
        for (int s = 1; s <= last; ++s) {
            const std::size_t st = static_cast<std::size_t>(s);
            std::array<double, kFront>& t = frontMs[st];
            std::array<int, kFront>& id = front[st];
            const double v = cum[st];
            int k = std::min(running[st]++, kFront);
            if (k == kFront) {
                if (v >= t[kFront - 1]) continue;
                --k;
            }
            for (; k > 0 && t[static_cast<std::size_t>(k) - 1] > v; --k) {
                t[static_cast<std::size_t>(k)] = t[static_cast<std::size_t>(k) - 1];
                id[static_cast<std::size_t>(k)] = id[static_cast<std::size_t>(k) - 1];
            }
            t[static_cast<std::size_t>(k)] = v;
            id[static_cast<std::size_t>(k)] = i;
        }
    }
    for (int s = 1; s <= N; ++s) {
        const std::size_t st = static_cast<std::size_t>(s);
        lead[st] = running[st] > 0 ? frontMs[st][0] : 0.0;
        secondGap[st] = running[st] > 1 ? (frontMs[st][1] - frontMs[st][0]) / len : 0.0;
    }
    for (int i = 1; i <= n; ++i) {
        const std::size_t r = static_cast<std::size_t>(i);
        const int cls = positionClass(tactic_[r]);
        const bool whip = field.runners[r - 1].instructions[raceRunner::kHandsAndHeels] == 0;
        const uint8_t early = cls == 2 || tactic_[r] == kTacticFreeRunning ? kPlanHolding : kPlanRelaxed;
        auto& plan = racePlan[r];
        auto& behind = stageBehind_[r];
        const int last = std::min(lastStage[r], N);
        for (int s = 1; s <= last; ++s) {
            const std::size_t st = static_cast<std::size_t>(s);
            const double behindLengths = (cumMs_[r][st] - lead[st]) / len;
            behind[st] = static_cast<int32_t>(behindLengths * kUnitsPerLength);
            const std::array<int, kFront>& f = front[st];
            const bool first = f[0] == i;
            const bool nextThree = f[1] == i || f[2] == i || f[3] == i;
            const bool others = running[st] > 1;
            const int left = N - s;
            uint8_t code;
            if (s <= N / 3) {
                code = early;
            } else if (left > 12) {
                code = behindLengths > 15.0 ? kPlanPushing : kPlanRelaxed;
            } else if (left > 8) {
                code = first ? kPlanPushing : static_cast<uint8_t>(behindLengths > 3.0 ? 5 : 4);
            } else if (left > 3) {
                code = first && others && secondGap[st] > 4.0 ? static_cast<uint8_t>(4) : static_cast<uint8_t>(5);
                if (behindLengths > 20.0) code = kPlanPushing;
            } else {
                // Riders in the places fight it out; those well beaten are not knocked about.
                const bool inIt = behindLengths < 4.0 || (nextThree && behindLengths < 10.0);
                code = inIt ? (whip ? kPlanWhipping : kPlanPushingHard) : (behindLengths > 15.0 ? kPlanRelaxed : 5);
                if (first && others && secondGap[st] > 5.0) code = kPlanPushing;
            }
            plan[st] = code;
        }
        // A runner out of the race has no plan from the stage it left it.
        for (int s = last + 1; s <= N; ++s) {
            plan[static_cast<std::size_t>(s)] = kPlanNone;
            behind[static_cast<std::size_t>(s)] = behind[static_cast<std::size_t>(last)];
        }
    }
}

void raceEngine::runWithoutView() {
    if (!planned_) calcPerformance();
    for (int i = 1; i <= field.runnerCount(); ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        finishMs_[at] = end_[at] == runnerEnd::finished ? cumMs_[at][static_cast<std::size_t>(stages_)] : 0.0;
    }
    finishRace();
}

int raceEngine::playerRiddenRunner() const {
    for (int i = 1; i <= field.runnerCount(); ++i)
        if (field.runner(i).tactics == kTacticPlayerRidden) return i;
    return 0;
}

// ---- the trace report ------------------------------------------------------------------------

void raceEngine::writeTrace() const {
    raceTraceReport& t = gRaceTrace;
    if (!t.isOpen()) return;
    t.writeSeparator(0);
    t.writeLabelNumberLine("Runners: ", field.runnerCount(), 0);
    t.writeLabelNumberLine("Stages: ", stages_, 0);
    for (int i = 1; i <= field.runnerCount(); ++i) {
        const runnerFigure& f = figures_[static_cast<std::size_t>(i)];
        t.writePadded(field.runner(i).horse->name.c_str(), 32, 0);
        t.writeLabelNumber(" rating ", static_cast<int>(f.rating), 14, 0);
        t.writeLabelNumber(" weight ", static_cast<int>(f.weight), 14, 0);
        t.writeLabelNumber(" fitness ", static_cast<int>(f.fitness), 14, 0);
        t.writeLabelNumber(" going ", static_cast<int>(f.going), 14, 0);
        t.writeLabelNumber(" trip ", static_cast<int>(f.trip), 14, 0);
        t.writeLabelNumber(" jockey ", static_cast<int>(f.jockey), 14, 0);
        t.writeLabelNumber(" pace ", static_cast<int>(f.pace), 14, 0);
        t.writeLabelNumberLine(" figure ", static_cast<int>(f.total()), 0);
        t.writeStageRow(i, 1);
    }
    t.writeSeparator(1);
}

}  // namespace gc

// Making a race's book: each runner's chance from what the form book knows of it (its rating,
// ability, weight, fitness, going, trip, draw and form, in the race engine's own pounds), the
// bookmaker's margin laid on those chances, the ladder step nearest each price, the support
// and planned moves in steps, the balancing to a target overround and the favourites.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/betting/bookmaker_services.h"
#include "model/betting/race_market.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/engine/race_field.h"
#include "model/engine/win_chances.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"

namespace gc {

namespace {

constexpr int kShortFieldTopStep = 58;
constexpr int kMiddleFieldTopStep = 59;
constexpr int kShortFieldBase = 8;
constexpr int kMiddleFieldBase = 12;
constexpr int kFieldSpread = 4;

// Pounds a runner is marked down while its stable's yard event runs.
constexpr int kStableBonus = 3;
// Ante-post noise, pounds, from this many days ahead.
constexpr int kAntePostDays = 4;
constexpr int kAntePostNoise = 5;
// The margin: a share laid on every runner's chance, and the rest of the overround spread by
// the chance raised to a power below one, so that the outsiders carry more of it for their
// chance than the favourites do, as in any betting market. How it is split goes by the race:
// a flat handicap's favourite is one of many close chances and carries no more of the margin
// than any runner; a jumps handicap keeps a little on every chance, its short-priced chasers
// already winning a shade more often than their prices say; outside handicaps a short
// favourite takes its share on its chance (left to the spread alone, an odds-on favourite
// would be priced longer than it wins).
struct marginSplit {
    double everyRunner;
    double spreadPower;
};
constexpr marginSplit kFlatHandicapMargin = {0.0, 0.0};
constexpr marginSplit kJumpsHandicapMargin = {0.05, 0.25};
constexpr marginSplit kOtherRaceMargin = {0.065, 0.25};
// On the flat less is left to the day than over jumps, in pounds.
constexpr double kFlatUnseenSpread = 5.0;
// Over fences the jumping leaves more to the day than the form book can tell, in pounds.
constexpr double kFencesUnseenSpread = 9.0;
// Over hurdles less so, but their mistakes and falls still cost what the book cannot see: left
// out, a hurdle favourite was priced as if it always jumped clean.
constexpr double kHurdlesUnseenSpread = 6.0;
// The share of a runner's ability beyond its rating that reaches the market.
constexpr double kAbilityHeard = 0.5;
// A race-day code that prices a runner at the top step.
constexpr uint8_t kTopStepCode = 4;
// Balancing.
constexpr double kRunnerOverround = 1.35;
constexpr double kMarginOffset = 3.0;
constexpr double kAntePostOverround = 15.0;
// The share of the difficulty's adjustment that reaches the overround: its whole 25 points would
// make a ten-runner book 145 % at the hardest and 95 %, a book the punter beats by backing every
// runner, at the easiest.
constexpr double kDifficultyShare = 0.1;
// The balancing factor's search: wide enough for a book whose prices were pinned at the ladder's
// ends (a hot favourite at its shortest, a field of outsiders at its longest) to reach its target.
constexpr int kBalanceHalvings = 40;
constexpr double kBalanceLow = 1.0 / 64.0;
constexpr double kBalanceHigh = 64.0;

// What the form book cannot tell of a runner in pounds, by the obstacles: a bumper on a jumps
// course has none to jump.
double unseenSpread(int obstacleKind, int raceType) {
    if (obstacleKind == racecourse::kNoObstacles) return kFlatUnseenSpread;
    if (gRules.isBumper(raceType)) return kUnseenFigureSpread;
    return std::hypot(kUnseenFigureSpread, obstacleKind == racecourse::kFences ? kFencesUnseenSpread : kHurdlesUnseenSpread);
}

double impliedChance(float value) { return 1.0 / (static_cast<double>(value) + 1.0); }

marginSplit marginSplitFor(int raceType, bool jumps) {
    if (!gRules.isHandicap(raceType)) return kOtherRaceMargin;
    return jumps ? kJumpsHandicapMargin : kFlatHandicapMargin;
}

}  // namespace

void bookmaker::setTopStep(const race& r) {
    topStep = kLadderSteps;
    if (r.runners <= randInt(kFieldSpread) + kShortFieldBase)
        topStep = kShortFieldTopStep;
    else if (r.runners <= randInt(kFieldSpread) + kMiddleFieldBase || gRules.isRatedHandicap(r.raceType))
        topStep = kMiddleFieldTopStep;
}

int bookmaker::playerHorseLimit(int runners) const {
    if (runners <= randInt(kFieldSpread) + 6) return topStep - 4;
    if (runners <= randInt(kFieldSpread) + 14) return topStep - 3;
    return topStep - 2;
}

int bookmaker::stepForChance(double chance) const { return ladderSearch_.nearest(ladderValue, topStep, chance); }

double bookmaker::targetBook(int runners, int daysAhead) const {
    return (runners * kRunnerOverround - 1.0 + (margin + kMarginOffset) + 100.0 + bookAdjustment * kDifficultyShare +
            (daysAhead > 2 ? kAntePostOverround : 0.0)) / 100.0;
}

void bookmaker::makeBook(race& r, const racecourse* layout, int daysAhead, const uint8_t* codes, bool applyPlan) {
    if (layout == nullptr) return;
    setTopStep(r);
    const int n = std::min<int>(r.runners, static_cast<int>(r.currentPrice.size()) - 1);
    const bool jumps = layout->obstacleKind != 0;
    const bookmakerServices& world = bookmakerWorld();
    std::vector<int> deficit(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    bool anyDeficit = false;

    // 1. What the form book knows of each runner, in pounds.
    const raceField field = fieldFromRace(r, nullptr, layout, 1, 1);
    std::vector<double> known;
    std::vector<int> runnerOf;   // the race's runner index of each known figure
    const bool fitnessKnown = randInt(2) + 1 >= daysAhead;
    for (int k = 1; k <= field.runnerCount(); ++k) {
        const int i = field.runner(k).sourceIndex;
        if (i < 1 || i > n) continue;
        const horse& h = *field.runner(k).horse;
        const runnerFigure parts = knownFigureParts(field, k);
        // The ability behind the rating is the trainer's secret: the market hears half of it.
        double figure = parts.total() - (1.0 - kAbilityHeard) * parts.ability;
        // Fitness shows only when the race is close enough to know it.
        if (!fitnessKnown) figure -= parts.fitness;
        // A stable under its yard event is marked down.
        const trainer* t = h.trainer();
        if (t != nullptr && t->stable() != nullptr && t->stable()->yardEventDays != 0) figure -= randInt(2) + kStableBonus;
        // Days ahead the market is less sure of the field.
        if (daysAhead >= kAntePostDays) figure += randInt(2 * kAntePostNoise + 1) - kAntePostNoise;
        known.push_back(figure);
        runnerOf.push_back(i);
    }

    // 2. Chances, the margin laid on them, and the nearest step to each price.
    const std::vector<double> chance = winChances(known, jumps, unseenSpread(layout->obstacleKind, r.raceType));
    const double book = targetBook(n, daysAhead);
    const marginSplit split = marginSplitFor(r.raceType, jumps);
    const double rest = std::max(0.0, book - 1.0 - split.everyRunner);
    double spreadSum = 0.0;
    for (double c : chance) spreadSum += std::pow(c, split.spreadPower);
    std::vector<int> priced(static_cast<std::size_t>(std::max(n, 0)) + 1, topStep);
    // The chance each price stands for, before the ladder rounds it: runners that share a step
    // keep their order for the balancing, which would otherwise move them all as one.
    std::vector<double> offeredChance(priced.size(), impliedChance(stepValue(topStep)));
    for (std::size_t k = 0; k < chance.size(); ++k) {
        const double offered = chance[k] * (1.0 + split.everyRunner) +
                               (spreadSum > 0.0 ? rest * std::pow(chance[k], split.spreadPower) / spreadSum : 0.0);
        const auto at = static_cast<std::size_t>(runnerOf[k]);
        priced[at] = stepForChance(offered);
        offeredChance[at] = offered;
    }
    // A player's horse is held to one limit for the whole book.
    std::vector<int> limit(priced.size(), topStep);

    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const horse* h = runnerHorseOf(r, i);
        int s = priced[at];
        // 3. Support from bets.
        s -= static_cast<int8_t>(r.bookAdjust[at]);
        // 4. A runner the race day marks for the top step.
        if (codes != nullptr && codes[i] == kTopStepCode) s = 2 * topStep;
        // 5. The market plan's move for this update.
        if (applyPlan && marketState != 0 && i < kPlanRunners) {
            const int move = movePlan[at][static_cast<std::size_t>(marketState - 1)];
            if (move != 0) s += 2 * move;
        }
        // 6. Into the ladder, remembering how far below its start a runner was.
        if (s > topStep) s = topStep;
        if (s < 1) {
            deficit[at] = 1 - s;
            anyDeficit = true;
            s = 1;
        }
        // 7. A player's horse is never priced out of the market.
        if (h != nullptr && world.isPlayerHorse(*h)) {
            limit[at] = playerHorseLimit(r.runners);
            s = std::min(s, limit[at]);
        }
        r.currentPrice[at] = static_cast<uint8_t>(s);
    }

    // Runners clamped up to step 1 lift the field so that their order shows.
    if (anyDeficit) {
        int shortest = topStep;
        int largest = 0;
        for (int i = 1; i <= n; ++i) {
            shortest = std::min<int>(shortest, r.currentPrice[static_cast<std::size_t>(i)]);
            largest = std::max(largest, deficit[static_cast<std::size_t>(i)]);
        }
        const int gap = topStep - shortest;
        if (gap != 0) {
            const int lift = std::min(gap, largest);
            for (int i = 1; i <= n; ++i) {
                const auto at = static_cast<std::size_t>(i);
                // Kept inside the ladder: a deficit larger than the gap would push a runner
                // below step 1, a lift would push a longer runner past the top step.
                const int s = r.currentPrice[at] + lift - deficit[at];
                r.currentPrice[at] = static_cast<uint8_t>(std::clamp(s, 1, topStep));
            }
        }
    }

    // A runner moved in steps since (support, the plan, the top step, the lift) is balanced from
    // its new price: the steps say where it stands, its first chance no longer does.
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (r.currentPrice[at] != priced[at]) offeredChance[at] = impliedChance(stepValue(r.currentPrice[at]));
    }
    balanceBook(r, daysAhead, offeredChance, limit);
    markFavourites(r);
}

void bookmaker::balanceBook(race& r, int daysAhead, const std::vector<double>& chance, const std::vector<int>& limit) {
    const int n = std::min<int>(r.runners, static_cast<int>(r.currentPrice.size()) - 1);
    if (n <= 0) return;
    if (n == 1) {
        r.currentPrice[1] = 0;
        setBookPercent(r, 0);
        return;
    }
    const double target = targetBook(n, daysAhead);
    // Every runner's chance is scaled by one factor and put back on the ladder: the overround
    // falls on each runner by its price rather than a step on each.
    std::vector<int> steps(static_cast<std::size_t>(n) + 1, 0);
    auto bookAt = [&](double factor) {
        double sum = 0.0;
        for (int i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            steps[at] = std::min(stepForChance(chance[at] * factor), limit[at]);
            sum += impliedChance(stepValue(steps[at]));
        }
        return sum;
    };
    double low = kBalanceLow, high = kBalanceHigh;
    for (int k = 0; k < kBalanceHalvings; ++k) {
        const double mid = std::sqrt(low * high);
        if (bookAt(mid) > target) high = mid;
        else low = mid;
    }
    // The factor whose book comes nearer the target.
    const double belowGap = target - bookAt(low);
    const double aboveGap = bookAt(high) - target;
    const double sum = bookAt(belowGap <= aboveGap ? low : high);
    for (int i = 1; i <= n; ++i) r.currentPrice[static_cast<std::size_t>(i)] = static_cast<uint8_t>(steps[static_cast<std::size_t>(i)]);
    setBookPercent(r, static_cast<int>(static_cast<float>(sum) * 100.0f));
}

void bookmaker::markFavourites(race& r) const {
    const int n = std::min<int>(r.runners, static_cast<int>(r.currentPrice.size()) - 1);
    if (n <= 0) return;
    int shortest = r.currentPrice[1];
    for (int i = 2; i <= n; ++i) shortest = std::min<int>(shortest, r.currentPrice[static_cast<std::size_t>(i)]);
    int holders = 0;
    for (int i = 1; i <= n; ++i) {
        const bool fav = r.currentPrice[static_cast<std::size_t>(i)] == shortest;
        r.favourite[static_cast<std::size_t>(i)] = fav ? 1 : 0;
        if (fav) ++holders;
    }
    r.marketFlag = holders > 1 ? 1 : 0;
}

}  // namespace gc

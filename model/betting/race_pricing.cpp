// Making a race's book: a score per runner from its form, class, ratings, age, trip, draw,
// fitness and legend status, the spreading of clamped scores, the balancing to a target
// overround and the favourites.
#include <algorithm>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/betting/bookmaker_services.h"
#include "model/betting/race_market.h"
#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kShortFieldTopStep = 58;
constexpr int kMiddleFieldTopStep = 59;
constexpr int kShortFieldBase = 8;
constexpr int kMiddleFieldBase = 12;
constexpr int kFieldSpread = 4;

// Form term and the tier.
constexpr int kTopTier = 3;
// Age from which a runner is marked down: 10 over jumps, 7 on the flat.
constexpr int kJumpsOldAge = 9;
constexpr int kJumpsAgeOffset = 19;
constexpr int kFlatOldAge = 6;
constexpr int kFlatAgeOffset = 13;
// Ratings: a flat 60 reads as 70, a jumps 85 as the scaled 100.
constexpr int kFlatDefaultRating = 60;
constexpr int kFlatDefaultRead = 70;
constexpr int kJumpsDefaultRating = 85;
constexpr int kRatingBase = 30;
// Draw bias.
constexpr int kDrawBiasMinStrength = 4;
constexpr int kDrawBiasMinRunners = 8;
constexpr int kBigField = 15;
// The stable's bonus while its yard event runs.
constexpr int kStableBonus = 3;
// Trip: sprints and middle distances weigh the mismatch more.
constexpr float kSprintTrip = 6.0f;
constexpr float kMiddleTrip = 10.0f;
// Handicap weight: pounds out of the handicap.
constexpr int kPoundsPerStep = 5;
// Ante-post noise from this many days ahead.
constexpr int kAntePostDays = 4;
// Legends.
constexpr double kSuitedWinnerFactor = 0.4;
constexpr double kSuitedFactor = 0.55;
constexpr double kUnsuitedWinnerFactor = 0.6;
constexpr double kUnsuitedFactor = 0.75;
// Running style.
constexpr int kNoIntent = 5;
constexpr int kStyleScoreStep = 20;
// Fitness: readiness + fitness out of this, below 90% the score shortens.
constexpr int kFitnessScale = 860;
constexpr float kUnfitLimit = 0.9f;
constexpr float kUnfitSlope = 0.3f;
constexpr float kUnfitBase = 0.95f;
// A race-day code that prices a runner at the top step.
constexpr uint8_t kTopStepCode = 4;
// Balancing.
constexpr double kRunnerOverround = 1.35;
constexpr double kMarginOffset = 3.0;
constexpr double kAntePostOverround = 15.0;
constexpr float kLengthenPerStep = 0.01f;
constexpr float kLengthenBase = 0.6f;

bool endsInWin(const char* figures) {
    if (figures == nullptr || figures[0] == '\0') return false;
    const std::size_t n = std::char_traits<char>::length(figures);
    return figures[n - 1] == '1';
}

// The rating the ratings term reads, with the defaults read as better figures.
int ratingRead(const horse& h, int kind, bool jumps) {
    int r = h.rating(kind);
    if (!jumps && r == kFlatDefaultRating) r = kFlatDefaultRead;
    if (jumps && r == kJumpsDefaultRating) r = (gRules.jumpsRatingScale(100, true) - kJumpsDefaultRating) / 4 + kJumpsDefaultRating;
    return r;
}

int ratingsTerm(const horse& h, const race& r, int i, int kind, bool jumps) {
    const int rating = ratingRead(h, kind, jumps);
    const int minW = gWorld.minimumWeight(jumps ? 1 : 0);
    const int w = r.weight[static_cast<std::size_t>(i)];
    const int type = r.raceType;
    if (gRules.isSeller(type)) return (rating - kRatingBase) / 2;
    if (gRules.isClaimer(type)) return (minW + rating - w - kRatingBase) / 2;
    if (gRules.groupLevel(type) != 0 || gRules.isListed(type) || gRules.isConditions(type))
        return (minW + rating - w - kRatingBase) / 3;
    if (gRules.isMaiden(type)) return (rating - kRatingBase) / 3;
    return 0;
}

int drawTerm(const race& r, int i) {
    const int n = r.runners;
    if (!(r.distance <= static_cast<float>(r.drawBiasDistance) && r.drawBiasSide != 0 &&
          r.drawBiasStrength >= kDrawBiasMinStrength && n >= kDrawBiasMinRunners))
        return 0;
    const int half = n / 2;
    const int quarter = half / 2;
    const int s = r.draw[static_cast<std::size_t>(i)];
    int d = 0;
    if (s > half) {
        if (s <= n - quarter) return 0;
        d = n > kBigField && s >= n - 3 ? 3 : 2;
        if (s == n) d += 1;
    } else if (s < half) {
        if (s >= quarter) return 0;
        d = n > kBigField && s < 4 ? 3 : 2;
        if (s == 1) d += 1;
    } else {
        return 0;
    }
    const int strength = r.drawBiasStrength;
    if (strength < 5) d -= 2;
    else if (strength <= 6) d -= 1;
    else if (strength == 8) d += 1;
    else if (strength == 9) d += 2;
    if (d <= 0) return 0;
    const bool favoured = (r.drawBiasSide == 1 && s > half) || (r.drawBiasSide == 2 && s < half);
    return favoured ? d : -d;
}

bool suitsLegend(const horse& h, bool jumps) {
    const bool canJump = h.jumpingAbility(false) != 0;
    return jumps ? canJump : !canJump;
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

void bookmaker::makeBook(race& r, const racecourse* layout, int daysAhead, const uint8_t* codes, bool applyPlan) {
    if (layout == nullptr) return;
    setTopStep(r);
    const int n = std::min<int>(r.runners, static_cast<int>(r.currentPrice.size()) - 1);
    const int kind = layout->obstacleKind;
    const bool jumps = kind != 0;
    const int type = r.raceType;
    const bookmakerServices& world = bookmakerWorld();
    std::vector<int> deficit(static_cast<std::size_t>(std::max(n, 0)) + 1, 0);
    bool anyDeficit = false;

    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const horse* h = runnerHorseOf(r, i);
        int s = topStep;
        if (h != nullptr) {
            // 1. Form and ability.
            const int formScore = h->formScore(jumps);
            const int band = h->abilityBand(false);
            int f = gRules.isHandicap(type) ? formScore - 1 + band : formScore + 2 * band - 2 + randInt(2);
            if (!gRules.isRatedHandicap(type)) f /= 2;
            // 2. The middle of the ladder, less form, more for a lower tier.
            s = topStep / 2 - f + 3 * (kTopTier - h->attributes.tier);
            // 3. Age.
            const int age = h->age();
            if (jumps && age > kJumpsOldAge) s += 2 * age - kJumpsAgeOffset;
            if (!jumps && age > kFlatOldAge) s += 2 * age - kFlatAgeOffset;
            // 4. Class record.
            s += world.classRecordScore(*h, type, r.featureRef, jumps ? 1 : 0);
            // 5. Ratings.
            s -= ratingsTerm(*h, r, i, kind, jumps);
            // 6. Draw.
            s -= drawTerm(r, i);
            // 7. The stable's yard event.
            const trainer* t = h->trainer();
            if (t != nullptr && t->stable() != nullptr && t->stable()->yardEventDays != 0)
                s += randInt(2) + kStableBonus;
            // 8. Trip.
            int trip = h->tripMismatch(r.distance, kind, true, false);
            if (jumps) trip /= 2;
            else if (r.distance <= kSprintTrip) trip *= 3;
            else if (r.distance <= kMiddleTrip) trip *= 2;
            s += trip;
            // 9. Pounds out of the handicap.
            const int out = r.allowance[at];
            if (gRules.isHandicap(type) && out != 0) s += out / kPoundsPerStep + 1;
            // 10. Noise.
            s += daysAhead < kAntePostDays ? randInt(2) : randInt(3) - 1;
            // 11. Legends.
            if (h->legendData) {
                const bool wonLast = endsInWin(h->formFigures(jumps));
                const double factor = suitsLegend(*h, jumps) ? (wonLast ? kSuitedWinnerFactor : kSuitedFactor)
                                                             : (wonLast ? kUnsuitedWinnerFactor : kUnsuitedFactor);
                s = static_cast<int>(s * factor);
            }
            // 12. Running style.
            const int intent = r.confidence[at];
            if (intent != kNoIntent) {
                const int c = h->runStyle(intent);
                const int b = 1 - std::min(s / kStyleScoreStep, 2);
                if (c == 2 || c == 3) s += b + 2;
                else if (c == 4) s += b + 3;
                else if (c == 5) s += b + 4;
            }
            // 13. Fitness, when the race is close enough to know it.
            if (randInt(2) + 1 >= daysAhead) {
                const float fit = gRules.percent(kFitnessScale, h->attributes.fitness + world.fitnessValue(*h)) / 100.0f;
                if (fit < kUnfitLimit) s = static_cast<int>(static_cast<float>(s) * (fit * kUnfitSlope + kUnfitBase));
            }
        }
        // 14. Support from bets.
        s -= static_cast<int8_t>(r.bookAdjust[at]);
        // 15. A runner the race day marks for the top step.
        if (codes != nullptr && codes[i] == kTopStepCode) s = 2 * topStep;
        // 16. The market plan's move for this update.
        if (applyPlan && marketState != 0 && i < kPlanRunners) {
            const int move = movePlan[at][static_cast<std::size_t>(marketState - 1)];
            if (move != 0) s += 2 * move;
        }
        // 17. Into the ladder, remembering how far below its start a runner was.
        if (s > topStep) s = topStep;
        if (s < 1) {
            deficit[at] = 1 - s;
            anyDeficit = true;
            s = 1;
        }
        // 18. A player's horse is never priced out of the market.
        if (h != nullptr && world.isPlayerHorse(*h)) s = std::min(s, playerHorseLimit(r.runners));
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

    balanceBook(r, daysAhead, jumps);
    markFavourites(r);
}

void bookmaker::balanceBook(race& r, int daysAhead, bool jumps) {
    const int n = std::min<int>(r.runners, static_cast<int>(r.currentPrice.size()) - 1);
    if (n <= 0) return;
    if (n == 1) {
        r.currentPrice[1] = 0;
        setBookPercent(r, 0);
        return;
    }
    const double target = (n * kRunnerOverround - 1.0 + (margin + kMarginOffset) + 100.0 + bookAdjustment +
                           (daysAhead > 2 ? kAntePostOverround : 0.0)) / 100.0;
    const bookmakerServices& world = bookmakerWorld();
    enum class pass { none, lengthened, shortened } last = pass::none;
    for (;;) {
        float book = 0.0f;
        for (int i = 1; i <= n; ++i) book += 1.0f / (stepValue(r.currentPrice[static_cast<std::size_t>(i)]) + 1.0f);
        setBookPercent(r, static_cast<int>(book * 100.0f));
        const double b = book;
        if (b > target) {
            if (last == pass::shortened) break;
            last = pass::lengthened;
            const int k = static_cast<int>(b / target);
            for (int i = 1; i <= n; ++i) {
                const auto at = static_cast<std::size_t>(i);
                const horse* h = runnerHorseOf(r, i);
                int step = r.currentPrice[at];
                float base = static_cast<float>(step) * kLengthenPerStep + kLengthenBase;
                bool suited = false;
                const bool legend = h != nullptr && h->legendData;
                if (legend) {
                    suited = suitsLegend(*h, jumps) && (jumps || !h->neverRanIn(kCodeFlat));
                    if (suited) {
                        if (randInt(3) == 0) base *= 0.5f;
                        else if (h->wonLastTime() && randInt(5) != 0) base *= 0.5f;
                        else base *= randInt(3) != 0 ? 0.75f : 0.9f;
                    } else if (randInt(3) == 0) {
                        base *= 0.75f;
                    }
                }
                int increment = static_cast<int>(static_cast<float>(k) * base);
                if (increment == 0 && (!legend || !suited || randInt(4) == 0)) increment = 1;
                step = std::clamp(step + increment, 1, topStep);
                if (h != nullptr && world.isPlayerHorse(*h)) step = std::min(step, playerHorseLimit(r.runners));
                r.currentPrice[at] = static_cast<uint8_t>(step);
            }
        } else if (b < target) {
            if (last == pass::lengthened) break;
            last = pass::shortened;
            const int k = static_cast<int>(target / b);
            for (int i = 1; i <= n; ++i) {
                const auto at = static_cast<std::size_t>(i);
                const horse* h = runnerHorseOf(r, i);
                int step = std::clamp(r.currentPrice[at] - k, 1, topStep);
                if (h != nullptr && world.isPlayerHorse(*h)) step = std::min(step, playerHorseLimit(r.runners));
                r.currentPrice[at] = static_cast<uint8_t>(step);
            }
        } else {
            break;
        }
    }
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

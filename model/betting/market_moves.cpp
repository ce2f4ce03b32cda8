// Market moves: repricing a race, the market plan drawn at the opening show, the support that
// bets give a runner, the move codes and the sentence that reports the biggest move.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/betting/bookmaker_services.h"
#include "model/betting/race_market.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/mailbox.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

// Plan kinds: steadily backed, drifts, drifts then backed, backed then drifts.
constexpr int kPlanKinds = 4;
// Each entry is a move from the freshly made price, not from the last update, and makeBook doubles
// it into ladder steps: -3 in the third column puts a runner six steps shorter before clamping and
// balancing.
constexpr std::array<std::array<int, kMarketUpdates>, kPlanKinds> kPlanTable = {{
    {-1, -2, -3, -4, -5},
    {1, 2, 3, 4, 5},
    {1, 0, -1, -2, -3},
    {-1, 0, 1, 2, 3},
}};
// These four values are row indices into kPlanTable, so their order must match its rows.
constexpr int kBacked = 0;
constexpr int kDrifts = 1;
constexpr int kDriftsThenBacked = 2;
constexpr int kBackedThenDrifts = 3;

// Intent codes that make a drift likely, and the race-day code of a dirt specialist.
constexpr uint8_t kIntentNotTrying = 4;
constexpr uint8_t kIntentDoubtful = 3;
constexpr uint8_t kDirtCode = 1;
// The owner's answer to a race-day question: strongly fancied, or no chance.
constexpr uint8_t kVerdictFancied = 3;
constexpr uint8_t kVerdictNoChance = 1;

// Bet pressure.
constexpr int kPressureFloor = 1500;
constexpr int kPressureSpread = 300;
constexpr int kPressureUnit = 10000;
constexpr int kPressureUnitSpread = 500;
constexpr int kMostPressure = 14;
constexpr int kMostSupport = 25;

// Move codes.
constexpr int kNoMove = 1;
constexpr int kShorterOne = 2;
constexpr int kShorterMore = 3;
constexpr int kLongerOne = 4;
constexpr int kLongerMore = 5;
// The favourite part is added to a move code of 1 to 5, so the tens tell the favourite's story and
// the units the price's: 23 is a new favourite that shortened by two steps or more.
constexpr int kStillFavourite = 30;
constexpr int kNewFavourite = 20;
constexpr int kLostFavourite = 10;

// The move sentence: prices that count as moves, and the weight of a move to short odds.
constexpr float kShortestReported = 14.0f;
// Both limits are strict, so 14/1 counts as a reported drift but not as a reported backing, where
// 12/1 is the longest.
constexpr float kLongestReported = 14.1f;
// The two factors compound: a previous price below evens is also below 2/1, so its move weighs 6 ×
// 8 = 48 times.
constexpr int kShortFactor = 6;
constexpr int kOddsOnFactor = 8;

bool suitsHorse(const horse& h, bool jumps) {
    const bool canJump = h.jumpingAbility(false) != 0;
    return jumps ? canJump : !canJump;
}

// Falls back to the slot's name for a runner without a horse record, and to an empty string rather
// than null, since the result is printed with %s.
const char* runnerName(const race& r, int i) {
    if (const horse* h = runnerHorseOf(r, i)) return h->name.c_str();
    if (const horseSlot* s = r.runnerSlot(i)) return s->name();
    return "";
}

}  // namespace

// The order matters. Prices and favourite marks are copied first because makeBook overwrites them,
// and the move codes come last because they compare the new book with those copies. Without a
// course makeBook changes nothing, and the prices stay as they were. With afterBet false this is
// an opening show: the plan's moves are left out and the opening prices are set.
void bookmaker::reprice(race& r, int daysAhead, int meeting, int raceNumber, const uint8_t* codes,
                        const racecourse* layout, bool afterBet) {
    const int n = std::min<int>(r.runners, static_cast<int>(r.currentPrice.size()) - 1);
    std::vector<uint8_t> older;
    std::vector<uint8_t> favouritesBefore;
    if (n > 0) {
        older = r.previousPrice;
        r.previousPrice = r.currentPrice;
        favouritesBefore = r.favourite;
    }
    const bookmakerServices& world = bookmakerWorld();
    const racecourse* course = layout != nullptr ? layout : world.raceLayout(r, daysAhead, meeting);
    makeBook(r, course, daysAhead, codes, afterBet);
    // Example: previous 30 and current 32, and the new book gives 32 again. The plain shift would
    // make the previous price 32, so 30 is put back and the runner keeps showing its last real
    // move.
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The previous price always names the last different price.
        if (r.currentPrice[at] == r.previousPrice[at] && older[at] != r.currentPrice[at]) r.previousPrice[at] = older[at];
        if (!afterBet) r.openingPrice[at] = r.currentPrice[at];
    }
    // Drawn after makeBook because planMarket reads the favourites just marked. The opening show
    // itself therefore carries no planned move.
    if (course != nullptr && daysAhead == 1 && !afterBet) planMarket(r, codes, course);
    moveCodes(r, favouritesBefore);
    world.marketNews(r, gRules.dayAfterToday(daysAhead), meeting, raceNumber);
}

// Makes the opening book of a race that has a featureRef and at least two runners; reprice looks
// up the course itself, as none is passed.
void bookmaker::priceNamedRace(race& r, int daysAhead, int meeting, int raceNumber) {
    if (r.featureRef != 0 && r.runners >= 2) reprice(r, daysAhead, meeting, raceNumber, nullptr, nullptr, false);
}

// Steps the plan on by one update and reprices. The check against kMarketUpdates keeps marketState
// - 1, makeBook's index into a plan row, inside the row. marketState must rise before reprice; as
// planMarket leaves it at 1, the first update after it reads the second column.
bool bookmaker::updateMarket(race& r, const racecourse* layout, const uint8_t* codes) {
    if (gGame.gameMode == kJockeyCareerMode || marketState == kMarketUpdates) return false;
    ++marketState;
    reprice(r, 1, 0, 0, codes, layout, true);
    return true;
}

// Draws the day's moves in layers: the favourite, the runners' intents, a few random runners, then
// the player's answers to owners. planRunner rewrites a whole row, so a later layer replaces an
// earlier one. Runners at or beyond kPlanRunners get no plan.
void bookmaker::planMarket(race& r, const uint8_t* codes, const racecourse* layout) {
    const int n = std::min<int>(r.runners, std::min<int>(static_cast<int>(r.currentPrice.size()), kPlanRunners) - 1);
    if (n < 2) return;
    for (auto& row : movePlan) row.fill(0);
    marketState = 1;
    const bool jumps = layout != nullptr && layout->obstacleKind != 0;

    // One favourite: the first, replaced by each later one with chance 1/2.
    int favourite = 0;
    // With three joint favourites the chances of being picked are 1/4, 1/4 and 1/2.
    for (int i = 1; i <= n; ++i) {
        if (r.favourite[static_cast<std::size_t>(i)] == 0) continue;
        if (favourite == 0 || randInt(2) == 0) favourite = i;
    }
    // Stays kBacked when the favourite gets no plan, which also allows the extra runner counted
    // further down.
    int favouriteKind = kBacked;
    if (favourite != 0 && randInt(2) == 0) {
        int kind = randInt(kPlanKinds);
        // One draw in five is forced to backed, and half of the drifts left are drawn again.
        // Overall a planned favourite is backed 42.5 % of the time, drifts 12.5 %, and takes each
        // mixed kind 22.5 %.
        if (randInt(5) == 0) kind = kBacked;
        else if (kind == kDrifts && randInt(2) == 0) kind = randInt(kPlanKinds);
        planRunner(favourite, kind);
        favouriteKind = kind;
    }

    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int intent = r.confidence[at];
        // Intent is tested first, so a runner with either intent code never reaches the form or
        // race-day branches. Not trying drifts two times in three, doubtful one in three.
        if (intent == kIntentNotTrying) {
            if (randInt(3) != 0) planRunner(i, kDrifts);
        } else if (intent == kIntentDoubtful) {
            if (randInt(3) == 0) planRunner(i, kDrifts);
        } else if (codes == nullptr) {
            const horse* h = runnerHorseOf(r, i);
            // A horse with legendData that won last time in this code and suits the race is backed
            // five times in six; the inner draws let a few others through.
            if (h != nullptr && h->legendData && randInt(6) != 0 &&
                (wonLastInCode(*h, jumps ? kCodeJumps : kCodeFlat) || randInt(12) == 0)) {
                if (suitsHorse(*h, jumps) || randInt(3) == 0) planRunner(i, kBacked);
            }
        } else if (codes[i] == kDirtCode && layout != nullptr && layout->isDirt()) {
            if (randInt(3) != 0) planRunner(i, kDrifts);
        }
    }

    // For 12 runners this gives 0 to 3 extra plans, and a fourth is possible when the favourite's
    // kind is backed.
    int count = randInt(n / 4 + 1);
    if (favouriteKind == kBacked && randInt(2) == 0) ++count;
    // A race of two runners skips both the random plans and the owners' answers.
    if (n > 2) {
        for (int c = 0; c < count; ++c) {
            // Drawn again until it misses the favourite, which must end as there are at least
            // three runners. A favourite of 0 never matches.
            int j = 1 + randInt(n);
            while (j == favourite) j = 1 + randInt(n);
            if (movePlan[static_cast<std::size_t>(j)][0] == 0) planRunner(j, randInt(kPlanKinds));
        }
        // What the player told the owners shows in the market.
        for (int i = 1; i <= n; ++i) {
            const horse* h = runnerHorseOf(r, i);
            const trainer* t = h != nullptr ? h->trainer() : nullptr;
            // One runner in ten of a player's stable ignores the letters altogether.
            if (t == nullptr || t->playerSlot == 0 || randInt(10) == 0) continue;
            const mailbox* box = t->mailbox();
            if (box == nullptr) continue;
            for (int k = 1; k <= box->letterCount(); ++k) {
                const mailLetter* letter = box->letter(k);
                if (letter->kind != kLetterRaceQuestion || letter->horseIds[0] != h->id) continue;
                // Both kinds chosen for a fancied runner end shorter than they began, and both for
                // a no-chance runner end longer. With several answered letters about one horse,
                // the last such answer in the box decides.
                if (letter->reply == kVerdictFancied) planRunner(i, randInt(3) == 0 ? kDriftsThenBacked : kBacked);
                else if (letter->reply == kVerdictNoChance) planRunner(i, randInt(3) == 0 ? kBackedThenDrifts : kDrifts);
            }
        }
    }
}

// Fills one runner's row of movePlan from the table row of its kind, with random strength. A
// runner or kind out of range is ignored, which keeps both array lookups in bounds.
void bookmaker::planRunner(int runner, int kind) {
    if (runner < 1 || runner >= kPlanRunners || kind < 0 || kind >= kPlanKinds) return;
    // Four plans in five keep the table's strength, one in ten is halved and one in ten is half as
    // strong again.
    const float factor = randInt(5) != 0 ? 1.0f : (randInt(2) == 0 ? 0.5f : 1.5f);
    int last = kMarketUpdates;
    if (randInt(2) == 0) last = kMarketUpdates - randInt(3);
    auto& plan = movePlan[static_cast<std::size_t>(runner)];
    for (int e = 0; e < kMarketUpdates; ++e) {
        const auto at = static_cast<std::size_t>(e);
        if (e > last) {
            plan[at] = plan[static_cast<std::size_t>(last - 1)];
            continue;
        }
        // The cast cuts toward zero: -3 at 1.5 gives -4, and 1 at 0.5 gives no move.
        int move = static_cast<int>(static_cast<float>(kPlanTable[static_cast<std::size_t>(kind)][at]) * factor);
        // Drawn anew for each update, so a steady plan can jump ahead by one and fall back; the
        // mixed kinds get no such nudge.
        if (randInt(5) == 0) {
            if (kind == kBacked) move -= 1;
            else if (kind == kDrifts) move += 1;
        }
        plan[at] = static_cast<int8_t>(move);
    }
}

// Turns a bet into support, the steps that makeBook takes off the runner's price. It does not
// reprice the race. True means the bet counted, even where the steps it added came to 0.
bool bookmaker::betPressure(race* r, int runner, int stake, int potential) {
    if (r == nullptr || runner < 1 || runner > std::min<int>(r->runners, static_cast<int>(r->bookAdjust.size()) - 1))
        return false;
    // Widened before adding, so a large stake and return cannot overflow an int.
    const int64_t pressure = static_cast<int64_t>(stake) + potential / 2;
    if (pressure < randInt(gRules.scaleMoney(kPressureSpread)) + gRules.scaleMoney(kPressureFloor)) return false;
    // With money unscaled, a stake of 2000 to return 20000 makes a pressure of 12000, so k is 1 +
    // 1 = 2. A listed race cuts that to 1, a selling race raises it to 4, and a race with a
    // featureRef cuts it to 0.
    int64_t k = pressure / (randInt(gRules.scaleMoney(kPressureUnitSpread)) + gRules.scaleMoney(kPressureUnit)) + 1;
    k = std::min<int64_t>(k, kMostPressure);
    if (r->featureRef != 0) k /= 3;
    else if (gRules.isListedOrGroup(r->raceType)) k /= 2;
    else if (gRules.isSellingOrClaiming(r->raceType)) k *= 2;
    // A bet divided down to nothing still counts as one step two times in three.
    if (k == 0) {
        if (randInt(3) == 0) return false;
        k = 1;
    }
    const auto at = static_cast<std::size_t>(runner);
    // The byte holds a signed number, so 254 reads as -2. Support builds more slowly the more
    // there is: k = 7 adds 7 steps below 7, 4 below 13, 3 below 21 and 2 from there on.
    int support = static_cast<int8_t>(r->bookAdjust[at]);
    if (support < 7) support += static_cast<int>(k);
    else if (support < 13) support += static_cast<int>(k / 3) * 2;
    else if (support < 21) support += static_cast<int>(k / 2);
    else support += static_cast<int>(k / 3);
    r->bookAdjust[at] = static_cast<uint8_t>(std::min(support, kMostSupport));
    return true;
}

// Writes each runner's move code from its last different price and the favourites before the
// reprice. A previous price of 0 means nothing to compare with and gives kNoMove, with no
// favourite part.
void bookmaker::moveCodes(race& r, std::span<const uint8_t> favouritesBefore) {
    const int n = std::min<int>(r.runners, static_cast<int>(r.currentPrice.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int p = r.previousPrice[at];
        const int c = r.currentPrice[at];
        if (p == 0) {
            r.marketMove[at] = kNoMove;
            continue;
        }
        int code = kNoMove;
        // Values are compared, not steps, because several steps share a price: going from step 17
        // to 19 is evens to evens and no move. The size of a move is still counted in steps, so
        // 10/11 at step 16 to evens at step 18 is a longer one.
        if (stepValue(c) != stepValue(p)) {
            const bool far = std::abs(c - p) >= 2;
            if (c > p) code = far ? kLongerMore : kLongerOne;
            else code = far ? kShorterMore : kShorterOne;
        }
        const bool now = r.favourite[at] != 0;
        const bool before = at < favouritesBefore.size() && favouritesBefore[at] != 0;
        if (now && before) code += kStillFavourite;
        else if (now) code += kNewFavourite;
        else if (before) code += kLostFavourite;
        r.marketMove[at] = static_cast<uint8_t>(code);
    }
}

// Finds the largest move from the opening price and words it, or returns null when there is none
// or no market is running. The text returned lives in moveText_ and is overwritten by the next
// sentence.
const char* bookmaker::marketMoveText(const race& r) {
    if (marketState == 0) return nullptr;
    const int n = std::min<int>(r.runners, static_cast<int>(r.currentPrice.size()) - 1);
    int backed = 0;
    int backedBest = 0;
    int drifted = 0;
    int driftBest = 0;
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const float o = stepValue(r.openingPrice[at]);
        const float p = stepValue(r.previousPrice[at]);
        const float c = stepValue(r.currentPrice[at]);
        // Weighs a move by the previous price: 2/1 to 6/4 by way of 7/4 is 0.5 × 6 = 3, more than
        // the 2 of 6/1 to 4/1 by way of 5/1.
        auto weighted = [p](float m) {
            if (p < 2.0f) m *= kShortFactor;
            if (p < 1.0f) m *= kOddsOnFactor;
            return m;
        };
        if (o > c && c < kShortestReported) {
            const float m = weighted(o - c);
            // The latest change must go the same way as the whole move, so a runner now drifting
            // back is not reported as backed.
            if (m > static_cast<float>(backedBest) && c < p) {
                backed = i;
                backedBest = static_cast<int>(m);
            }
        }
        if (o < c && c < kLongestReported) {
            const float m = weighted(c - o);
            if (m > static_cast<float>(driftBest) && p < c) {
                drifted = i;
                driftBest = static_cast<int>(m);
            }
        }
    }
    // A backing wins unless the drift weighs at least four times as much: 3 against 10 reports the
    // backing, as 3 is above 2.5.
    const int i = backed != 0 && static_cast<float>(backedBest) > static_cast<float>(driftBest) / 4.0f ? backed : drifted;
    if (i == 0) return nullptr;
    const auto at = static_cast<std::size_t>(i);
    const char* horseName = runnerName(r, i);
    const char* current = stepText(r.currentPrice[at], false, false);
    const char* previous = stepText(r.previousPrice[at], false, false);
    const char* opening = stepText(r.openingPrice[at], false, false);
    const bool sameAsOpening = stepValue(r.openingPrice[at]) == stepValue(r.previousPrice[at]);
    char text[256];
    if (i == backed) {
        // The opening price is quoted only while marketState is below 3, and only where it differs
        // from the previous price.
        if (sameAsOpening) std::snprintf(text, sizeof text, "%s backed into %s from %s.", horseName, current, previous);
        else if (marketState < 3)
            std::snprintf(text, sizeof text, "%s backed into %s from %s (from an opening show of %s).", horseName, current,
                          previous, opening);
        else if (randInt(2) == 0) std::snprintf(text, sizeof text, "%s is into %s.", horseName, current);
        else std::snprintf(text, sizeof text, "%s backed into %s from %s.", horseName, current, previous);
    } else {
        if (sameAsOpening) std::snprintf(text, sizeof text, "%s out to %s from %s.", horseName, current, previous);
        else if (marketState < 3)
            std::snprintf(text, sizeof text, "%s out to %s from %s (from an opening show of %s).", horseName, current,
                          previous, opening);
        else if (randInt(2) == 0) std::snprintf(text, sizeof text, "%s is out to %s.", horseName, current);
        else std::snprintf(text, sizeof text, "%s is out to %s from %s.", horseName, current, previous);
    }
    moveText_ = text;
    return moveText_.c_str();
}

// Reads the last character of the figures as the latest run. No figures at all counts as not
// having won.
bool bookmaker::wonLastInCode(const horse& h, int code) {
    const char* figures = h.formFigures(code != 0);
    if (figures == nullptr || figures[0] == '\0') return false;
    return figures[std::char_traits<char>::length(figures) - 1] == '1';
}

}  // namespace gc

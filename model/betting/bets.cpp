// Bets: the bet record, the stake limits, striking singles and multiples, settling a race,
// withdrawn runners and the purge of old bets.
#include "model/betting/bets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/betting/bookmaker.h"
#include "model/betting/bookmaker_services.h"
#include "model/betting/money_units.h"
#include "model/betting/race_market.h"
#include "model/core/binary_stream.h"
#include "model/core/command_texts.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kTooFewRunnersText = 18;
constexpr int kStakeCutText = 16;
// Each-way, forecasts and place multiples need this many runners.
constexpr int kPlaceBetRunners = 5;

// Stake limits of a single: the payout cap by race and price.
constexpr double kNamedRaceCap = 1.7;
// stakeLimit applies at most one race factor and one price factor. With a payoutCap of 100000, a
// listed race gives 140000, and a price of 20 raises that to 168000.
constexpr double kListedOrGroupCap = 1.4;
constexpr double kSellingCap = 0.7;
constexpr float kLongPrice = 40.0f;
constexpr float kLongerPrice = 16.0f;
constexpr float kMiddlePrice = 7.0f;
constexpr double kLongPriceCap = 1.3;
constexpr double kLongerPriceCap = 1.2;
constexpr double kMiddlePriceCap = 1.1;
constexpr double kEachWayPotential = 1.25;
constexpr int kLeastCutStake = 10;
// Multiple stake limits: a base less a share per leg.
constexpr int kWinMultipleBase = 6000;
// Each leg lowers the limit. Before money scaling, four legs leave 6000 - 4 * 500 = 4000 for a win
// multiple and 5500 - 4 * 250 = 4500 for a place multiple.
constexpr int kWinMultiplePerLeg = 500;
constexpr int kPlaceMultipleBase = 5500;
constexpr int kPlaceMultiplePerLeg = 250;
constexpr float kPlaceMultiplePotential = 0.25f;
// Forecasts pay the product of the two prices at three quarters.
constexpr float kForecastShare = 0.75f;
// Home regions with each-way betting (a type-2 bet costs two stakes there).
constexpr int kEachWayRegion = 1;
constexpr int kSecondEachWayRegion = 4;
// Result code of a runner whose win stake is returned.
constexpr uint8_t kStakeBackCode = 2;

bool isEachWayRegion() { return gGame.homeRegion == kEachWayRegion || gGame.homeRegion == kSecondEachWayRegion; }
// Step 0 is accepted although it stands for no price, and the top step is included.
bool isStep(int step) { return step >= 0 && step <= kLadderSteps; }

// A stake cut to a round figure: to tens up to 1000, hundreds up to 10000, thousands up to
// 100000, else ten thousands.
int64_t roundDown(int64_t s) {
    // Examples: 1234 becomes 1200 and 56789 becomes 56000. Anything below 10 becomes 0, a case
    // stakeLimit has to catch.
    const int64_t unit = s <= 1000 ? 10 : s <= 10000 ? 100 : s <= 100000 ? 1000 : 10000;
    return s / unit * unit;
}

// b as a percentage of a, in single precision like the racing rules' percent.
float percentOf(int64_t a, int64_t b) { return 100.0f / static_cast<float>(a) * static_cast<float>(b); }

// Place terms: the fraction of the odds a place pays and how many finishers are placed.
struct placeTerms {
    float fraction;
    int placed;
};

// The rows run from small fields to large, and the first that fits decides. The rated-handicap
// flag matters only from 13 runners up. Fields under five have a row because settleRace passes its
// own runner count, which need not be the one checked when the bet was placed.
placeTerms termsFor(int runners, bool ratedHandicap) {
    if (runners < 5) return {0.25f, 1};
    if (runners <= 7) return {0.25f, 2};
    if (runners <= 12) return {0.2f, 3};
    if (runners <= 15) return {ratedHandicap ? 0.25f : 0.2f, 3};
    return ratedHandicap ? placeTerms{0.2f, 4} : placeTerms{0.25f, 3};
}

// The message of a stake taken lower than asked: text 16 and the stake.
std::string stakeCutText(int stake) { return std::string(loc_text(kStakeCutText)) + std::to_string(stake); }

// A race of today or later that has not been run.
bool isOpenRace(int day, int meeting, int raceNumber) {
    // Day 0 stands for today here, so a race on an earlier day counts as closed without asking
    // whether it was run.
    if (gRules.isBeforeInSeason(0, day)) return false;
    return !bookmakerWorld().isRaceRun(day, meeting, raceNumber);
}

}  // namespace

// ---- the record -------------------------------------------------------------------------

int betRecord::legCount() const {
    // Counting stops at the first race number of 0, so legs must be packed from slot 0; a gap
    // would hide the legs after it from settling and from the queries.
    int legs = 0;
    while (legs < kBetLegs && raceNumber[static_cast<std::size_t>(legs)] != 0) ++legs;
    return legs;
}

// Writes a fixed layout in which the zero bytes hold places between the fields. read must take the
// same fields and gaps in the same order, or every later value in the stream is shifted.
void betRecord::write(binaryWriter& out) const {
    out.u8(antePost);
    out.zeros(3);
    out.i32(player);
    out.i32(day);
    out.i32(meeting);
    out.zeros(4);
    for (int32_t v : horseId) out.i32(v);
    out.zeros(4);
    for (int32_t v : runner) out.i32(v);
    out.zeros(4);
    for (int32_t v : raceNumber) out.i32(v);
    out.i32(type);
    out.i32(stake);
    out.zeros(1);
    for (int8_t v : step) out.i8(v);
    out.zeros(3);
    out.f32(returned);
    out.u8(settled);
    out.zeros(3);
    out.zeros(4);   // the list link: meaningless in the file
}

// The gaps are skipped unread, so whatever a file holds there has no effect.
void betRecord::read(binaryReader& in) {
    antePost = in.u8();
    in.skip(3);
    player = in.i32();
    day = in.i32();
    meeting = in.i32();
    in.skip(4);
    for (int32_t& v : horseId) v = in.i32();
    in.skip(4);
    for (int32_t& v : runner) v = in.i32();
    in.skip(4);
    for (int32_t& v : raceNumber) v = in.i32();
    type = in.i32();
    stake = in.i32();
    in.skip(1);
    for (int8_t& v : step) v = in.i8();
    in.skip(3);
    returned = in.f32();
    settled = in.u8();
    in.skip(3);
    in.skip(4);
}

// ---- limits -----------------------------------------------------------------------------

int bookmaker::stakeMultiplier(int type) {
    if (type < kBetWin || type > kBetPlaceMultiple) return 0;
    if (type == kBetReverseForecast || (type == kBetEachWay && isEachWayRegion())) return 2;
    return 1;
}

// Returns 0 when the amount may stand, otherwise the reduced amount, in the same money units as
// the amount passed in. For win and each-way bets potential receives the possible winnings,
// lowered in step with a cut. For the other types it is 0 and a flat cap on the stake applies.
int bookmaker::stakeLimit(int64_t amount, int type, int raceType, int featureRef, int step, int64_t& potential) {
    if (type == kBetWin || type == kBetEachWay) {
        const float value = stepValue(step);
        potential = static_cast<int64_t>(static_cast<double>(amount) * value);
        if (type == kBetEachWay) potential = static_cast<int64_t>(static_cast<double>(potential) * kEachWayPotential);
        int64_t cap = payoutCap;
        // The tests are exclusive and ordered: a race with a featureRef gets the highest cap even
        // if it is also listed or a group race.
        if (featureRef != 0) cap = static_cast<int64_t>(cap * kNamedRaceCap);
        else if (gRules.isListedOrGroup(raceType)) cap = static_cast<int64_t>(cap * kListedOrGroupCap);
        else if (gRules.isSellingOrClaiming(raceType)) cap = static_cast<int64_t>(cap * kSellingCap);
        if (value > kLongPrice) cap = static_cast<int64_t>(cap * kLongPriceCap);
        else if (value > kLongerPrice) cap = static_cast<int64_t>(cap * kLongerPriceCap);
        else if (value > kMiddlePrice) cap = static_cast<int64_t>(cap * kMiddlePriceCap);
        if (potential <= cap) return 0;
        // The amount scaled by cap / potential, to a round figure.
        int64_t s = roundDown(static_cast<int64_t>(percentOf(potential, cap) / 100.0f * static_cast<float>(amount)));
        // A cut that rounds down to nothing must not return 0, since the caller reads 0 as no cut
        // at all. A small scaled amount with a random part is used instead.
        if (s <= 0) s = gRules.scaleMoney(kLeastCutStake) + 10 * randInt(3);
        // Example at a price of 10 with a payoutCap of 5000 in an ordinary race: 1000 could win
        // 10000, the cap becomes 5500, the stake is cut to 550, and potential falls to 5500 here.
        potential = static_cast<int64_t>(percentOf(amount, s) / 100.0f * static_cast<float>(potential));
        return static_cast<int>(s);
    }
    potential = 0;
    const int cap = type == kBetWinMultiple ? multiStakeCap / 2 : multiStakeCap;
    return amount > cap ? cap : 0;
}

// As in stakeLimit, 0 means the stake may stand. Base and share are scaled separately before the
// subtraction, so both follow the same money scale as the amount.
int bookmaker::multipleStakeLimit(int64_t amount, int type, int legs) const {
    const int limit = type == kBetWinMultiple
                          ? gRules.scaleMoney(kWinMultipleBase) - legs * gRules.scaleMoney(kWinMultiplePerLeg)
                          : gRules.scaleMoney(kPlaceMultipleBase) - legs * gRules.scaleMoney(kPlaceMultiplePerLeg);
    return amount > limit ? limit : 0;
}

// ---- placing ------------------------------------------------------------------------------

const char* bookmaker::placeBet(betRequest& q) {
    // Cleared first, so that each refusal below leaves it 0. The returned text alone does not tell
    // the outcome: a bet taken at a reduced stake also brings a message, so callers must look at
    // taken.
    q.taken = 0;
    const bool forecast = q.type == kBetStraightForecast || q.type == kBetReverseForecast;
    // Bad parameters: a missing key, a stake of nothing or less, a type that is no single, a
    // price off the ladder, a race already run, or a selection that is not in the race.
    if (q.day == 0 || q.meeting == 0 || q.raceNumber == 0 || q.horseId == 0 || q.type == 0 || q.stake <= 0)
        return kParamError;
    if (q.type < kBetWin || q.type > kBetReverseForecast || !isStep(q.step) || !isStep(q.secondStep) ||
        q.runner < 1 || (forecast && (q.secondHorseId == 0 || q.secondRunner < 1)))
        return kParamError;
    // Checks run from the request itself to the race and then to the payer, and nothing is changed
    // until all have passed. A refused request therefore leaves no bet and no payment behind.
    if (!isOpenRace(q.day, q.meeting, q.raceNumber)) return kParamError;
    if (q.raceRecord != nullptr) {
        // The runner number and the horse id must name the same entry. Settling compares horse ids
        // but looks up result codes by runner number, so a mismatch would judge two different
        // horses.
        if (runnerHorseId(*q.raceRecord, q.runner) != q.horseId) return kParamError;
        if (forecast && runnerHorseId(*q.raceRecord, q.secondRunner) != q.secondHorseId) return kParamError;
    }
    if (q.type != kBetWin && q.runners < kPlaceBetRunners) return loc_text(kTooFewRunnersText);
    // The stake is taken from the player's trainer: without one there is no bet.
    trainer* payer = bookmakerWorld().playerTrainer(q.player);
    if (payer == nullptr) return kParamError;

    const int unitsPerPound = moneyUnits(1);
    const int featureRef = q.raceRecord != nullptr ? q.raceRecord->featureRef : 0;
    int64_t potential = 0;
    // The stake is widened to 64 bits before the multiplication, so that a large one cannot
    // overflow in money units.
    const int limit = stakeLimit(static_cast<int64_t>(q.stake) * unitsPerPound, q.type, q.raceType, featureRef,
                                 q.step, potential);
    const char* message = nullptr;
    if (limit != 0) {
        // Back from money units to the player's money.
        q.stake = limit / unitsPerPound;
        // The text is kept in a member because the caller receives a bare pointer to it; the next
        // reduced stake, single or multiple, replaces it.
        placeText_ = stakeCutText(q.stake);
        message = placeText_.c_str();
    }

    betRecord b;
    // Any non-zero request flag is stored as 1, which keeps the saved byte uniform.
    b.antePost = q.antePost != 0 ? 1 : 0;
    b.player = q.player;
    b.day = q.day;
    b.meeting = q.meeting;
    b.raceNumber[0] = q.raceNumber;
    b.horseId[0] = q.horseId;
    b.runner[0] = q.runner;
    // The step at the time of the bet is stored, and settling pays by it. The repricing further
    // down therefore cannot alter a bet already struck.
    b.step[0] = static_cast<int8_t>(q.step);
    if (q.secondRunner != 0 || q.secondHorseId != 0) {
        b.horseId[1] = q.secondHorseId;
        b.runner[1] = q.secondRunner;
        b.step[1] = static_cast<int8_t>(q.secondStep);
    }
    b.type = q.type;
    b.stake = q.stake;
    // Growing the vector may move its records, so no pointer or reference to a bet may be held
    // across a call that places one.
    bets.push_back(b);

    payer->payBetStake(stakeMultiplier(q.type) * q.stake);

    // Only win and each-way money moves the market; forecasts have no potential. The 64-bit
    // potential is held to the int maximum before narrowing, or a huge value could turn negative.
    // reprice wants the distance from today, not the day number.
    if ((q.type == kBetWin || q.type == kBetEachWay) &&
        betPressure(q.raceRecord, q.runner, q.stake, static_cast<int>(std::min<int64_t>(potential, std::numeric_limits<int32_t>::max()))))
        reprice(*q.raceRecord, gRules.daysFromToday(q.day), q.meeting, q.raceNumber, nullptr, nullptr, true);
    q.taken = 1;
    return message;
}

// stake is both input and output: it comes back reduced when the limit applies. The three leg
// lists run in parallel, while races is indexed by race number, so its slot 0 is never used.
const char* bookmaker::placeMultiple(int player, int day, int meeting, int type, int& stake, int& taken,
                                     std::span<const int> legRaces, std::span<const int> legRunners,
                                     std::span<const int> legSteps, std::span<race* const> races) {
    taken = 0;
    int legs = 0;
    // The shortest list bounds the count, and the first runner of 0 ends it. Later entries are
    // ignored, which keeps the stored legs packed as legCount needs them.
    const std::size_t most = std::min<std::size_t>({kBetLegs, legRunners.size(), legRaces.size(), legSteps.size()});
    while (static_cast<std::size_t>(legs) < most && legRunners[static_cast<std::size_t>(legs)] != 0) ++legs;
    if (legs == 0) return kParamError;
    if (day == 0 || meeting == 0 || stake <= 0 || (type != kBetWinMultiple && type != kBetPlaceMultiple))
        return kParamError;
    // Every leg a race of the meeting that is still to run, each race once, on a runner of it.
    for (int j = 0; j < legs; ++j) {
        const auto at = static_cast<std::size_t>(j);
        const int legRace = legRaces[at];
        if (legRace < 1 || static_cast<std::size_t>(legRace) >= races.size() || races[static_cast<std::size_t>(legRace)] == nullptr)
            return kParamError;
        const race& r = *races[static_cast<std::size_t>(legRace)];
        if (runnerHorseId(r, legRunners[at]) == 0 || !isStep(legSteps[at]) || !isOpenRace(day, meeting, legRace))
            return kParamError;
        // settleRace looks up one leg per race, so a second leg in the same race would never be
        // judged.
        for (int k = 0; k < j; ++k)
            if (legRaces[static_cast<std::size_t>(k)] == legRace) return kParamError;
    }
    trainer* payer = bookmakerWorld().playerTrainer(player);
    if (payer == nullptr) return kParamError;
    // Comes after the loop above because it dereferences the race of each leg without testing it
    // again. One field of fewer than five runners refuses the whole bet.
    if (type == kBetPlaceMultiple)
        for (int j = 0; j < legs; ++j)
            if (races[static_cast<std::size_t>(legRaces[static_cast<std::size_t>(j)])]->runners < kPlaceBetRunners)
                return loc_text(kTooFewRunnersText);

    const int unitsPerPound = moneyUnits(1);
    const int limit = multipleStakeLimit(static_cast<int64_t>(stake) * unitsPerPound, type, legs);
    const char* message = nullptr;
    if (limit != 0) {
        stake = limit / unitsPerPound;
        placeText_ = stakeCutText(stake);
        message = placeText_.c_str();
    }

    betRecord b;
    b.player = player;
    b.day = day;
    b.meeting = meeting;
    b.type = type;
    b.stake = stake;
    for (int j = 0; j < legs; ++j) {
        const auto at = static_cast<std::size_t>(j);
        b.raceNumber[at] = legRaces[at];
        b.runner[at] = legRunners[at];
        b.horseId[at] = runnerHorseId(*races[static_cast<std::size_t>(legRaces[at])], legRunners[at]);
        b.step[at] = static_cast<int8_t>(legSteps[at]);
    }
    bets.push_back(b);

    // Each leg presses on the market of its own race as if the whole stake were on it. At a price
    // of 8 and a stake of 100 the potential is 800, or 200 for a place multiple, and half of that
    // is passed on.
    for (int j = 0; j < legs; ++j) {
        const auto at = static_cast<std::size_t>(j);
        race* r = races[static_cast<std::size_t>(legRaces[at])];
        int potential = static_cast<int>(stepValue(legSteps[at]) * static_cast<float>(stake));
        if (type == kBetPlaceMultiple) potential = static_cast<int>(static_cast<float>(potential) * kPlaceMultiplePotential);
        if (betPressure(r, legRunners[at], stake, potential / 2))
            reprice(*r, gRules.daysFromToday(day), meeting, legRaces[at], nullptr, nullptr, false);
    }

    payer->payBetStake(stakeMultiplier(type) * stake);
    taken = 1;
    return message;
}

// ---- settling -----------------------------------------------------------------------------

void bookmaker::settleRace(const race* r, int day, int meeting, int raceNumber, int winner, int second, int third,
                           int fourth, int runners, bool ratedHandicap, bool deadHeat, const uint8_t* codes) {
    // The market state is cleared before any bet is looked at, so it is reset even when nobody has
    // bet on the race.
    for (auto& row : movePlan) row.fill(0);
    // Singles are not marked settled below, so this must run once for a race, or once for each
    // horse of a dead heat; a further call would pay them again.
    marketState = 0;
    // On a dead heat the second horse is paid as a winner by the second call.
    if (deadHeat) second = 0;
    const placeTerms terms = termsFor(runners, ratedHandicap);
    const std::array<int, 4> finishers = {winner, second, third, fourth};
    // The test against 0 keeps an unknown winner from matching an empty horse slot; placed guards
    // its finishers in the same way.
    auto won = [winner](int horse) { return winner != 0 && horse == winner; };
    auto placed = [&](int horse) {
        for (int p = 0; p < terms.placed; ++p)
            if (finishers[static_cast<std::size_t>(p)] != 0 && horse == finishers[static_cast<std::size_t>(p)]) return true;
        return false;
    };
    const bookmakerServices& world = bookmakerWorld();
    trainer* paidWinner = nullptr;

    for (betRecord& b : bets) {
        if (b.day != day || b.meeting != meeting) continue;
        trainer* t = world.playerTrainer(b.player);
        if (b.isSingle()) {
            // A bet already lost before the race (ante-post) stays lost.
            if (b.raceNumber[0] != raceNumber || b.settled != 0) continue;
            const int first = b.horseId[0];
            const int other = b.horseId[1];
            const bool firstVoid = first == kVoidHorse;
            const bool otherVoid = other == kVoidHorse;
            const float stake = static_cast<float>(b.stake);
            // A withdrawn horse gets price 0, so the ordinary formula shrinks to the stake alone:
            // 10 * 0 + 10 = 10.
            const float tv = firstVoid ? 0.0f : stepValue(b.step[0]);
            const float uv = b.runner[1] == 0 || otherVoid ? 0.0f : stepValue(b.step[1]);
            float v = 0.0f;
            switch (b.type) {
                case kBetWin:
                    if (won(first) || firstVoid) {
                        // Prices are odds to one, and the stake comes back on top: 10 at 4.0
                        // returns 50.
                        v = stake * tv + stake;
                        paidWinner = t;
                    } else if (codes != nullptr && b.runner[0] >= 1 && b.runner[0] <= runners &&
                               codes[b.runner[0]] == kStakeBackCode) {
                        // codes is indexed by runner number from 1, hence the range test. The code
                        // matters only to a win bet that has not already been paid as a winner.
                        v = stake;
                    }
                    break;
                case kBetEachWay:
                    // In the each-way regions two stakes were paid, one to win and one for a
                    // place. With eight runners, 10 at 8.0 on the winner returns 90 here and 10 *
                    // 8 * 0.2 + 10 = 26 below, 116 in all. Elsewhere one stake was paid and only
                    // the place part counts.
                    if (isEachWayRegion() && (won(first) || firstVoid)) v = stake * tv + stake;
                    if (placed(first) || firstVoid) v += stake * tv * terms.fraction + stake;
                    break;
                // With prices of 4 and 6 a stake of 10 returns 6 * 4 * 0.75 * 10 + 10 = 190. The
                // tests on second matter because it may be 0, as it is after a dead heat.
                case kBetStraightForecast:
                    if ((won(first) && second != 0 && other == second) || otherVoid)
                        v = uv * tv * kForecastShare * stake + stake;
                    break;
                case kBetReverseForecast: {
                    const bool inOrder = won(first) && second != 0 && other == second;
                    const bool reversed = won(other) && second != 0 && first == second;
                    if (inOrder || reversed || firstVoid || otherVoid) v = uv * tv * kForecastShare * stake + stake;
                    break;
                }
                default:
                    break;
            }
            // A dead heat for first is settled over two calls, one for each horse: a single keeps
            // what the other call paid it.
            if (deadHeat) v *= 0.5f;
            if (t != nullptr) t->addWinningsFloat(v);
            b.returned = deadHeat ? b.returned + v : v;
        } else if (b.isMultiple() && b.settled == 0) {
            const int legs = b.legCount();
            int leg = -1;
            int later = 0;
            // Finds the leg in this race and counts the legs in higher-numbered races. A bet with
            // none left is paid out, so the races of a meeting have to be settled in ascending
            // order.
            for (int j = 0; j < legs; ++j) {
                const int legRace = b.raceNumber[static_cast<std::size_t>(j)];
                if (legRace == raceNumber && leg < 0) leg = j;
                if (legRace > raceNumber) ++later;
            }
            if (leg < 0) continue;
            const auto at = static_cast<std::size_t>(leg);
            const bool legVoid = b.horseId[at] == kVoidHorse;
            const float u = legVoid ? 0.0f : stepValue(b.step[at]);
            // returned carries the running total from leg to leg, and 0 means that no leg has been
            // run yet. A lost bet also holds 0, but its settled flag keeps it from starting again
            // at the stake.
            float ret = b.returned == 0.0f ? static_cast<float>(b.stake) : b.returned;
            const bool goesOn = b.type == kBetWinMultiple ? (won(b.horseId[at]) || legVoid)
                                                          : (placed(b.horseId[at]) || legVoid);
            if (!goesOn) {
                ret = 0.0f;
                b.settled = 1;
            } else if (b.type == kBetWinMultiple) {
                // The whole total rides on the next leg: 10 at 2.0 gives 30, and 30 at 3.0 gives
                // 120. A withdrawn leg has price 0 and leaves the total unchanged.
                ret = ret * u + ret;
            } else {
                ret = u * terms.fraction * ret + ret;
            }
            b.returned = ret;
            // The trainer is paid only after the last leg; until then the total exists only in the
            // record. A leg that failed has set settled already and is skipped here.
            if (b.settled == 0 && later == 0) {
                b.settled = 1;
                if (t != nullptr) t->addWinningsFloat(ret);
            }
        }
    }
    if (r != nullptr && r->featureRef != 0 && winner != 0 && paidWinner != nullptr)
        paidWinner->noteBetMilestone(r->featureRef);
}

// Overwrites the horse id with kVoidHorse and leaves race, runner and step as they are; settleRace
// then treats the selection as withdrawn. The original id is lost, so later searches by horse no
// longer find the bet.
void bookmaker::voidHorse(int day, int meeting, int raceNumber, int horseId) {
    for (betRecord& b : bets) {
        if (b.day != day || b.meeting != meeting) continue;
        if (b.isSingle()) {
            for (int j = 0; j < 2; ++j)
                if (b.horseId[static_cast<std::size_t>(j)] == horseId) b.horseId[static_cast<std::size_t>(j)] = kVoidHorse;
        } else if (b.isMultiple() && b.settled == 0) {
            const int legs = b.legCount();
            bool inRace = false;
            // A multiple is touched only if one of its legs is in the race of the withdrawal and
            // it is still running; finished ones keep their horses.
            for (int j = 0; j < legs; ++j) inRace = inRace || b.raceNumber[static_cast<std::size_t>(j)] == raceNumber;
            if (!inRace) continue;
            for (int j = 0; j < legs; ++j)
                if (b.horseId[static_cast<std::size_t>(j)] == horseId) b.horseId[static_cast<std::size_t>(j)] = kVoidHorse;
        }
    }
}

// Marks the bets as settled without paying anything, so settleRace passes over them later. This
// differs from voidHorse, after which a win bet gets its stake back. One lost leg is enough to
// lose a whole multiple.
void bookmaker::loseHorseBets(int day, int meeting, int raceNumber, int horseId) {
    for (betRecord& b : bets) {
        if (b.day != day || b.meeting != meeting) continue;
        if (b.isSingle()) {
            if (b.horseId[0] == horseId || b.horseId[1] == horseId) b.settled = 1;
        } else if (b.isMultiple() && b.settled == 0) {
            const int legs = b.legCount();
            for (int j = 0; j < legs; ++j) {
                const auto at = static_cast<std::size_t>(j);
                if (b.raceNumber[at] == raceNumber && b.horseId[at] == horseId) b.settled = 1;
            }
        }
    }
}

// Drops bets from days before the given one, settled or not, and pays nothing for them; bets of
// the day itself stay. On day 1 the bets of the season's last day are named separately, because
// that day carries a higher number although it has just passed.
void bookmaker::purgeBets(int day) {
    const int lastDay = gWorld.seasonEnd();
    std::erase_if(bets, [&](const betRecord& b) {
        return gRules.isBeforeInSeason(day, b.day) || (day == 1 && b.day == lastDay);
    });
}

// Clears the bets without returning any stakes, then resets the market.
void bookmaker::reset() {
    bets.clear();
    resetMarket();
}

}  // namespace gc

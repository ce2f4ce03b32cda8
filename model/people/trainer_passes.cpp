// gc::trainer: the daily pass (work, day counters, loan, ledger), the yard's health, the AI's
// choice of work, the weekly costs and prestige decay, the season ends and the training plan.
#include <algorithm>
#include <cstdlib>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/ailments.h"
#include "model/horse/horse.h"
#include "model/news/mailbox.h"
#include "model/people/bank_loan.h"
#include "model/people/jockey.h"
#include "model/people/milestones_record.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Work kinds of the plan and of the AI's daily choice.
constexpr int kEasyWork = 0;
constexpr int kRestWork = 1;
constexpr int kSteadyWork = 2;
constexpr int kFastWork = 3;
// Day counts are stored for kinds 1 to 3 only; easy work, kind 0, has no slot in
// training.workDays.
constexpr int kWorkKinds = 3;

constexpr int kWeekDays = 7;
constexpr int kFreshForWork = 800;            // the AI rests a horse below this freshness
constexpr int kFitnessDraw = 6;
// Game modes in which the player's trainers pay no running costs.
constexpr int kNoCostModeA = 1;
constexpr int kNoCostModeB = kBettingLifeMode;
constexpr int kClaimingJockeyWeekly = 220;
constexpr int kInfectionChance = 5;
constexpr int kMetresPerFurlong = 200;

// Prestige decay.
constexpr int kDecayFloor = 9;
constexpr int kIdleDays = 7;
constexpr int kLongIdleDays = 30;
constexpr int kSmallYard = 7;
constexpr int kLowPrestige = 24;

// Chance in n of a healthy yard horse falling ill each day the step runs, by its workload.
int illnessOdds(int workload) {
    switch (workload) {
        case 1: return 1000;
        case 2: return 500;
        case 3: return 250;
        // Zero stands for no risk at all, and yardHealthStep tests for it before it draws.
        default: return 0;
    }
}

// Only the player is spared in the two modes; computer trainers pay their weekly costs in every
// mode.
bool paysRunningCosts(const trainer& t) {
    return !((gGame.gameMode == kNoCostModeA || gGame.gameMode == kNoCostModeB) && t.isPlayer());
}

// Unlike paysRunningCosts this does not ask who the trainer is: in the two modes nobody pays for
// the break between seasons.
bool modeChargesOffSeason() { return gGame.gameMode != kNoCostModeA && gGame.gameMode != kNoCostModeB; }

// A counter at -1 has no run or win to count from and has to stay there, because prestigeDecay and
// seasonEnd test for that value.
void countOn(int32_t& days) {
    if (days != -1) ++days;
}

template <std::size_t N>
void shiftSeasons(std::array<int32_t, N>& table) {
    // Runs from the oldest slot down, so that each value is copied before it is overwritten. The
    // oldest season drops out and slot 0 keeps its old value, which the caller has to clear.
    for (std::size_t i = N - 1; i >= 1; --i) table[i] = table[i - 1];
}

}  // namespace

// ---- the day ----------------------------------------------------------------------------------

void trainer::dailyUpdate() {
    // The planned kind holds for the player's whole yard; for a computer trainer the loop below
    // replaces it horse by horse.
    int kind = static_cast<int8_t>(training.weeklyPlan[static_cast<std::size_t>(gRules.weekday())]);
    // The loan comes before cashCheck and recordCashSnapshot, so both see the balance after any
    // repayment made here.
    chargeLoanRepayment(true);
    if (milestones_) milestones_->dailyStep(gGame.today, gWorld.seasonStart(), gGame.yearNumber);
    if (isPlayer()) {
        if (stable_ != nullptr) stable_->driftGallopsGoing();
        yardHealthStep();
        if (milestones_) milestones_->cashCheck(cash_);
        recordCashSnapshot();
    }
    gallopsHeldToday = 0;
    for (int c = 0; c < 2; ++c) {
        countOn(daysSinceRun[static_cast<std::size_t>(c)]);
        countOn(daysSinceWin[static_cast<std::size_t>(c)]);
    }
    if (suspensionDays > 0) --suspensionDays;
    if (banDays > 0) --banDays;

    // The yard may change while the horses work, so its size is read again each step.
    for (std::size_t i = 0; i < yard.size(); ++i) {
        gc::horse* h = yard[i].horse;
        if (h == nullptr) continue;
        const int workload = h->attributes.workload;
        if (!isPlayer()) kind = aiWorkKind(h);
        // The first test that fits decides: a turned-out horse gets its easy day even when ill,
        // and an ill horse is not worked. The day's kind counts only for horses whose own workload
        // equals it. On a fast day (3) a horse with workload 2 gets easy work, while one with
        // workload 3 gallops. The same match is asked of the kind aiWorkKind picks.
        if (yard[i].turnedOut == 1) h->easyWork(1);
        else if (h->attributes.ailmentDays != 0) h->conditionFloorDrift();
        else if (gHorseRuleSettings.noFatigue) h->lightWork();
        else if (kind != workload) h->easyWork(0);
        else if (kind == kFastWork) h->fastWork(training.fastPace, training.fastExtent);
        else if (kind == kSteadyWork) h->steadyWork(training.steadyLevel);
        else if (kind == kRestWork) h->restWork();
        else if (kind == kEasyWork) h->easyWork(0);
        if (isPlayer()) h->schoolingStep();

        if (h->connections.matingDays != 0 && h->connections.mateId != 0) {
            // A pairing holds only while both horses are with the same trainer. A mate that no
            // longer resolves to a horse breaks it too.
            gc::horse* mate = gWorld.horse(h->connections.mateId);
            const gc::trainer* own = h->trainer();
            const gc::trainer* other = mate != nullptr ? mate->trainer() : nullptr;
            // Trainers are compared by id, and a horse without a trainer also ends the pairing.
            // Both sides are cleared, so that neither keeps pointing at the other.
            if (own == nullptr || other == nullptr || own->id != other->id) {
                h->breakPairing();
                if (mate != nullptr) mate->breakPairing();
            }
        }
    }
    pruneLedger(gGame.today);
    if (mailbox_) mailbox_->dailyStep(true);
}

void trainer::yardHealthStep() {
    // The step runs on about half the days, which halves the daily risk: workload 3 gives 1 in 250
    // per step, so about 1 in 500 per day.
    if (randInt(2) != 0) return;
    for (std::size_t i = 0; i < yard.size(); ++i) {
        gc::horse* h = yard[i].horse;
        if (h == nullptr) continue;
        horseAttributes& a = h->attributes;
        if (a.ailmentDays != 0) {
            uint8_t code = a.ailment;
            const bool isolated = stable_ != nullptr && stable_->facility(stable::kIsolationFacility) != 0;
            // An ailing horse takes no new illness. It matters to the others only when its ailment
            // is infectious and the stable has no isolation facility.
            if (!isInfectious(code) || isolated) continue;
            // Each horse without an ailment has a separate 1 in 5 chance of catching the same one.
            // Detail 0 clears the mark that callVet sets, so the new case counts as untreated.
            for (std::size_t j = 0; j < yard.size(); ++j) {
                gc::horse* other = yard[j].horse;
                if (j == i || other == nullptr || other->attributes.ailmentDays != 0) continue;
                if (randInt(kInfectionChance) != 0) continue;
                other->attributes.ailment = a.ailment;
                other->attributes.ailmentDetail = 0;
                startAilment(other->attributes.ailment, other->attributes.ailmentDays);
            }
            // The first infectious horse ends the step: no second horse spreads its illness today,
            // and the horses after it are not tested for a fresh one.
            return;
        }
        const int odds = illnessOdds(a.workload);
        if (odds == 0 || randInt(odds) != 0) continue;
        // Care is asked only once the illness has been drawn, so it can cancel a case but does not
        // change the odds above.
        if (stable_ != nullptr && stable_->carePreventsAilment()) continue;
        h->randomAilment();
    }
}

// A tired horse rests before anything is drawn. Otherwise one day in six is easy, and the fitness
// band decides the rest: band 2 gallops, band 1 is split evenly between steady and fast, and other
// bands work steadily.
int trainer::aiWorkKind(gc::horse* h) {
    if (h == nullptr) return kEasyWork;
    if (h->attributes.freshness < kFreshForWork) return kRestWork;
    const int band = h->fitnessBand();
    const int r = randInt(kFitnessDraw);
    if (r == 0) return kEasyWork;
    switch (band) {
        case 2: return kFastWork;
        // Relies on kFastWork being kSteadyWork + 1: the draw adds 0 or 1 and gives kind 2 or 3.
        case 1: return kSteadyWork + randInt(2);
        default: return kSteadyWork;
    }
}

// ---- the week ---------------------------------------------------------------------------------

void trainer::weeklyUpdate() {
    // Worked out before any of the week's charges, so these do not raise this week's interest.
    const int32_t interest = weeklyInterest();
    // Without a stable the whole week is skipped, including the prestige decay and the weekly loan
    // step.
    if (stable_ == nullptr) return;
    if (paysRunningCosts(*this)) {
        // The interest is part of the stable's total and is charged under its own code too.
        spendCash(stable_->setExternalCost(interest), kLedgerNone);
        spendCash(interest, kLedgerOverdraftInterest);
        if (firstJockey_ != nullptr) spendCash(firstJockey_->weeklyRetainer, kLedgerFirstJockeyRetainer);
        if (claimingJockey_ != nullptr) spendCash(kClaimingJockeyWeekly, kLedgerClaimingJockey);
    }
    prestigeDecay();
    if (loan_) chargeLoanRepayment(false);
}

void trainer::prestigeDecay() {
    if (isForeign() || prestige < kDecayFloor) return;
    int d = daysSinceRun[0];
    if (d == -1) return;
    // The more recent run of the two codes counts; -1 in the second counter means it has nothing
    // to offer.
    if (daysSinceRun[1] != -1 && daysSinceRun[1] < d) d = daysSinceRun[1];
    if (d <= kIdleDays) return;
    int step = 1;
    if (d > kLongIdleDays) step = yardSize() < kSmallYard ? 3 : 2;
    // Halving rounds down, so below 24 a step of 1 becomes 0 and a short idle spell costs nothing.
    // After 40 idle days with five horses the step is 3: prestige 30 falls to 27, but prestige 20
    // loses only 1.
    if (prestige < kLowPrestige) step /= 2;
    prestige = static_cast<uint8_t>(std::max(0, prestige - step));
}

// ---- season ends ------------------------------------------------------------------------------

void trainer::seasonHistoryEnd(int which) {
    // 0 closes the first code, 1 the second, and other values close both.
    if (which != 1) {
        rankBySeason[0][0] = gRules.trainerRank(0, id);
        // Reads the season's prize money, so this method has to run before seasonEnd sets it to
        // zero.
        if (rankBySeason[0][0] == 1 && milestones_) milestones_->noteChampion(seasonPrizeMoney[0]);
        // The final size and rank go into slot 0 first and the shift then moves them to slot 1.
        // Slot 0 of the size table is cleared later, by seasonEnd.
        yardSizeBySeason[0] = yardSize();
        shiftSeasons(winsBySeason[0]);
        shiftSeasons(runsBySeason[0]);
        shiftSeasons(yardSizeBySeason);
        shiftSeasons(rankBySeason[0]);
        winsBySeason[0][0] = runsBySeason[0][0] = rankBySeason[0][0] = 0;
    }
    if (which != 0) {
        rankBySeason[1][0] = gRules.trainerRank(1, id);
        if (rankBySeason[1][0] == 1 && milestones_) milestones_->noteChampion(seasonPrizeMoney[1]);
        shiftSeasons(winsBySeason[1]);
        shiftSeasons(runsBySeason[1]);
        shiftSeasons(rankBySeason[1]);
        winsBySeason[1][0] = runsBySeason[1][0] = rankBySeason[1][0] = 0;
    }
}

void trainer::seasonEnd(int which) {
    const int L = gWorld.offSeasonLength();
    for (int c = 0; c < 2; ++c) {
        if ((c == 0 && which == 1) || (c == 1 && which == 0)) continue;
        // The break is not played day by day, so its length is added in one go; -1 is left alone.
        if (daysSinceRun[static_cast<std::size_t>(c)] != -1) daysSinceRun[static_cast<std::size_t>(c)] += L;
        if (daysSinceWin[static_cast<std::size_t>(c)] != -1) daysSinceWin[static_cast<std::size_t>(c)] += L;
    }
    if (which != 1) {
        for (yardEntry& e : yard)
            if (e.turnedOut == 1) e.turnedOut = 0;
        yardSizeBySeason[0] = 0;
        stewardsPenalties = 0;
        suspensionDays = 0;
        banDays = 0;
        betStakesTotal = 0;
        winningsTotal = 0;
        seasonRuns[0] = seasonWins[0] = seasonPrizeMoney[0] = 0;
    }
    if (which != 0) seasonRuns[1] = seasonWins[1] = seasonPrizeMoney[1] = 0;
    // The costs of the break and the emptying of the ledger belong to the ends that include the
    // first code.
    if (which == 1) return;
    if (stable_ != nullptr && modeChargesOffSeason()) {
        const int32_t weekly = stable_->setExternalCost(0);
        // Two thirds of the weekly total for each full week, with the third rounded down first:
        // 1000 a week over 70 days gives 333 x 10 x 2 = 6660.
        spendCash((weekly / 3) * (L / kWeekDays) * 2, kLedgerOffSeasonCosts);
        // Tested after the costs above, so an overdraft that they cause is charged too.
        if (cash_ < 0) {
            // Three times the overdraft for each week of the break: the weeks are multiplied in
            // before the rate, so that an overdraft of 10000 over ten weeks costs 1500 and not
            // the 1499 that the rounding of 10 x 0.005 would leave.
            const float owedWeeks = static_cast<float>(3 * std::llabs(cash_) * (L / kWeekDays));
            spendCash(static_cast<int32_t>(owedWeeks * interestRate), kLedgerOverdraftInterest);
        }
    }
    clearLedger();
}

// ---- training settings ------------------------------------------------------------------------

void trainer::workSettings(uint8_t& fastPace, int32_t& workFurlongs, uint8_t& fastExtent,
                           uint8_t& steadyLevel) const {
    fastPace = training.fastPace;
    workFurlongs = training.workFurlongs;
    // The setting itself stays in furlongs; only the value handed out changes unit, so 4 is
    // returned as 800.
    if (gSiteSettings.metricDisplay) workFurlongs *= kMetresPerFurlong;
    fastExtent = training.fastExtent;
    steadyLevel = training.steadyLevel;
}

// A weekday outside 0 to 6 gives 0, the same value as easy work.
uint8_t trainer::planOfDay(int weekday) const {
    if (weekday < 0 || weekday >= kWeekDays) return 0;
    return training.weeklyPlan[static_cast<std::size_t>(weekday)];
}

uint8_t trainer::workDaysOf(int k) const {
    if (k == 0) return training.spare;
    if (k < 1 || k > kWorkKinds) return 0;
    return training.workDays[static_cast<std::size_t>(k - 1)];
}

// Stores the values as given, without the wrapping of the single setters below, so the caller has
// to keep them in range.
void trainer::setWorkSettings(uint8_t pace, uint8_t furlongs, uint8_t extent, uint8_t level) {
    training.fastPace = pace;
    training.workFurlongs = furlongs;
    training.fastExtent = extent;
    training.steadyLevel = level;
}

uint8_t trainer::cycleWorkDays(int k) {
    if (k < 1 || k > kWorkKinds) return 0;
    uint8_t& days = training.workDays[static_cast<std::size_t>(k - 1)];
    // Goes 1, 2, 1; a count of 0 becomes 1 and is not reached again from here. The plan is rebuilt
    // at once because dailyUpdate reads the plan and not these counts.
    days = static_cast<uint8_t>(days + 1 > 2 ? 1 : days + 1);
    buildWeeklyPlan();
    return days;
}

uint8_t trainer::setFastPace(int v, bool add) {
    // Wraps within 0 to 2, so 2 plus 1 gives 0. Only the upper end wraps; the sum must not be
    // negative.
    int value = add ? training.fastPace + v : v;
    if (value >= 3) value %= 3;
    training.fastPace = static_cast<uint8_t>(value);
    return training.fastPace;
}

uint8_t trainer::setFastExtent(int v, bool add) {
    int value = add ? training.fastExtent + v : v;
    if (value >= 3) value %= 3;
    training.fastExtent = static_cast<uint8_t>(value);
    return training.fastExtent;
}

uint8_t trainer::setWorkFurlongs(int v, bool doubleIt) {
    // Doubling steps through 1, 2, 4 and back to 1, since 8 is over the limit. A value passed in
    // directly above 4 also becomes 1.
    int value = doubleIt ? 2 * training.workFurlongs : v;
    if (value > 4) value = 1;
    training.workFurlongs = static_cast<uint8_t>(value);
    return training.workFurlongs;
}

uint8_t trainer::setSteadyLevel(int v, bool add) {
    // Levels start at 1, unlike the pace and extent, so going past 3 leads back to 1 and not to 0.
    int value = add ? training.steadyLevel + v : v;
    if (value > 3) value = 1;
    training.steadyLevel = static_cast<uint8_t>(value);
    return training.steadyLevel;
}

}  // namespace gc

// The football league's rounds: kick-off, live play on the play clock or all at once, the goal
// model, booking results, the tables, the prices of the coming round and the coupons.
#include "model/news/football_league.h"

#include <algorithm>

#include "model/betting/bookmaker.h"
#include "model/betting/money_units.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/game/play_clock.h"
#include "model/news/newspaper.h"
#include "model/people/trainer.h"
#include "model/world/world.h"

namespace gc {

// Takes a league round from kick-off to payout. kickOff makes nextRound the current round and
// clears its fixtures; then either repeated playTick calls follow the play clock, or
// playRoundAtOnce rolls the whole match in one go. Both end in finishRound, which books the
// results, settles the coupons, prices the coming round and rebuilds the tables. The price steps
// serve both display and settlement, so they must stay unchanged from pricing until the round is
// settled. A kick-off time of 0:00 marks the state between rounds.
bool footballLeague::goalSignal = false;

namespace {

// Football winnings are paid with no ledger code.
constexpr int32_t kNoLedgerCode = 0;

// The player trainer that football winnings go to: the last of the home region's trainers.
trainer* winningsTrainer() {
    const regionRecord* tables = gWorld.regionTables(gGame.homeRegion);
    if (tables == nullptr || tables->trainers.empty()) return nullptr;
    trainer* t = tables->trainers.back();
    return t != nullptr && gWorld.isPlayerTrainer(t) ? t : nullptr;
}

// The match phase of a minute of play.
uint8_t phaseOfMinute(int minute) {
    // Minutes run from kick-off with the break counted in: 3659 seconds are minute 60, still half
    // time, and 3660 seconds open the second half. Minute 106 is full time.
    if (minute >= football::kHalfTimeMinute && minute < football::kSecondHalfMinute) return kFixtureHalfTime;
    if (minute >= football::kSecondHalfMinute && minute <= football::kSecondHalfLastMinute)
        return kFixtureSecondHalf;
    if (minute > football::kSecondHalfLastMinute) return kFixtureFullTime;
    return kFixtureFirstHalf;
}

bool legWins(uint8_t pick, const footballFixture& f) {
    switch (pick) {
        case kPickHomeWin: return f.homeGoals > f.awayGoals;
        case kPickAwayWin: return f.homeGoals < f.awayGoals;
        case kPickDraw: return f.homeGoals == f.awayGoals;
        default: return false;
    }
}

}  // namespace

// Numbers are 1-based, and without a current round (0) nothing is called. The fixture pointer is
// not checked, so every number up to fixtureCount must have a fixture.
template <typename F>
void footballLeague::forEachCurrentFixture(F f) {
    for (int d = 1; d <= divisionCount(); ++d) {
        const int n = fixtures.fixtureCount(d, currentRound, 0);
        for (int k = 1; k <= n && currentRound > 0; ++k) f(d, *fixtures.fixture(d, currentRound, k));
    }
}

// Gives the N of a one-in-N chance to score in one step. A weaker team (larger x) gets a larger N;
// a longer step gets a smaller one, which keeps the goals per match about the same for any step
// length. Rank 1 has x = 2: with noise 0 and 10 seconds, (2 x 28 + 2656) / 10 = 271, about two
// goals in 540 steps. Rank 20 has x = 40 and N = 377, about 1.4 goals.
int footballLeague::goalDivisor(int x, int seconds) {
    // Steps are never shorter than a second; a zero length would divide by zero.
    const int t = std::max(seconds, 1);
    return ((x + randInt(football::kGoalNoise)) * football::kGoalRankFactor + football::kGoalBase) / t;
}

bool footballLeague::sideScores(int rank, int seconds) {
    return randInt(goalDivisor(2 * rank, seconds)) == 0;
}

// Both sides can score in one step; the away roll comes second and then decides lastScorer. If
// nobody scores, the value of an earlier step is answered again.
int footballLeague::scoreStep(int division, footballFixture& f, int seconds) {
    const footballTeam* home = team(division, f.home);
    const footballTeam* away = team(division, f.away);
    if (home != nullptr && sideScores(home->rank, seconds)) {
        ++f.homeGoals;
        f.lastScorer = kHomeScoredLast;
    }
    if (away != nullptr && sideScores(away->rank, seconds)) {
        ++f.awayGoals;
        f.lastScorer = kAwayScoredLast;
    }
    return f.lastScorer;
}

// ---- a round ------------------------------------------------------------------------------------

void footballLeague::kickOff(int hour, int minute) {
    kickOffHour = hour;
    kickOffMinute = minute;
    currentRound = nextRound;
    forEachCurrentFixture([](int, footballFixture& f) {
        f.state = kFixtureFirstHalf;
        f.homeGoals = 0;
        f.awayGoals = 0;
    });
    playTick(true);
}

// Plays the seconds between secondsPlayed and the clock's time since kick-off. The signal it
// answers is static and stays up over later ticks until a reset or full time.
bool footballLeague::playTick(bool reset) {
    if (reset) {
        secondsPlayed = 0;
        goalSignal = false;
        return false;
    }
    int h = 0, m = 0, s = 0;
    gPlayClock.timeOfDay(h, m, s);
    const int elapsed = playClock::secondsBetween(kickOffHour, kickOffMinute, 0, h, m, s);
    if (elapsed <= 0) return goalSignal;
    // Without this the round would stand still until the clock had passed the old mark again.
    if (secondsPlayed > elapsed) secondsPlayed = elapsed;   // the clock went back
    int due = elapsed - secondsPlayed;
    // A kick-off of 0:00 means that no round runs.
    if (due < football::kShortestStep || (kickOffHour == 0 && kickOffMinute == 0)) return goalSignal;

    // 70 seconds due give steps of 30, 30 and 10.
    const int stepLength = std::min(due, football::kLongestStep);
    int played = secondsPlayed;
    bool firstStep = true;
    for (;;) {
        const int t = std::min(stepLength, due);
        played += t;
        // The end of the step decides its phase: a step from 2690 to 2720 seconds ends in minute
        // 45 and brings no goals.
        const uint8_t phase = phaseOfMinute(played / football::kSecondsPerMinute);
        forEachCurrentFixture([&](int division, footballFixture& f) {
            // lastScorer outlives a tick; without the reset an away goal of an earlier tick would
            // be taken for a new one.
            if (firstStep) f.lastScorer = kHomeScoredLast;
            if (phase == kFixtureFirstHalf || phase == kFixtureSecondHalf) {
                if (scoreStep(division, f, t) == kAwayScoredLast) goalSignal = true;
            }
            f.state = phase;
        });
        firstStep = false;
        if (phase == kFixtureFullTime) {
            // finishRound zeroes secondsPlayed. Returning here keeps the assignment after the loop
            // from writing the old round's seconds back.
            finishRound();
            goalSignal = false;
            return false;
        }
        due -= t;
        if (due <= 0) break;
    }
    secondsPlayed = elapsed;
    return goalSignal;
}

// Adds to the goals already in the fixtures, so kickOff must have cleared them first. Neither the
// clock nor half time plays a part.
void footballLeague::playRoundAtOnce() {
    forEachCurrentFixture([this](int division, footballFixture& f) {
        const footballTeam* home = team(division, f.home);
        const footballTeam* away = team(division, f.away);
        for (int step = 0; step < football::kAtOnceSteps; ++step) {
            if (home != nullptr && sideScores(home->rank, football::kAtOnceStepSeconds)) ++f.homeGoals;
            if (away != nullptr && sideScores(away->rank, football::kAtOnceStepSeconds)) ++f.awayGoals;
        }
        // finishRound books no fixture that is short of full time.
        f.state = kFixtureFullTime;
    });
    finishRound();
}

// Each finishRound moves nextRound on, so the next kickOff takes the following round.
void footballLeague::playRounds(int n) {
    for (int i = 0; i < n; ++i) {
        kickOff(football::kCatchUpKickOffHour, 0);
        playRoundAtOnce();
    }
}

// The order matters: coupons are settled before priceRound replaces the prices that settlement
// reads, and reportLeaders needs the sorted tables and the new nextRound.
void footballLeague::finishRound() {
    forEachCurrentFixture([this](int division, footballFixture& f) {
        if (f.state != kFixtureFullTime) return;
        if (footballTeam* home = team(division, f.home)) home->addResult(f.homeGoals, f.awayGoals);
        if (footballTeam* away = team(division, f.away)) away->addResult(f.awayGoals, f.homeGoals);
        f.lastScorer = kHomeScoredLast;
    });
    nextRound = currentRound + 1;
    lastRoundDay = gGame.today;
    settleCoupons();
    priceRound(nextRound);
    // Back to 0:00, which keeps playTick idle until the next kickOff.
    kickOffHour = 0;
    kickOffMinute = 0;
    secondsPlayed = 0;
    sortTables();
    reportLeaders();
}

// ---- tables and the leaders' news ---------------------------------------------------------------

namespace {

// True when team a belongs above team b in the table.
bool ranksAbove(const footballTeam& a, const footballTeam& b) {
    // Goal difference counts last: at 10 points each, 5 wins and 3 defeats rank above 4 wins, 2
    // draws and 2 defeats whatever the goals. Teams equal in all keys answer false both ways, so
    // the sort never swaps them.
    if (a.points() != b.points()) return a.points() > b.points();
    if (a.won != b.won) return a.won > b.won;
    if (a.lost != b.lost) return a.lost < b.lost;
    if (a.drawn != b.drawn) return a.drawn > b.drawn;
    return a.goalsFor - a.goalsAgainst > b.goalsFor - b.goalsAgainst;
}

}  // namespace

// Builds tableOrder as 0-based team indexes, best first; the teams themselves do not move. The
// int8_t index limits a division to 128 teams.
void footballLeague::sortTables() {
    for (std::size_t d = 0; d < divisions.size(); ++d) {
        const auto& teams = divisions[d];
        auto& order = tableOrder[d];
        const std::size_t n = teams.size();
        order.clear();
        for (std::size_t i = 0; i < n; ++i) order.push_back(static_cast<int8_t>(i));
        // Neighbour swaps only, so teams equal in every key keep their team-file order.
        for (std::size_t pass = 0; pass < n; ++pass)
            for (std::size_t i = 0; i + 1 < n; ++i) {
                const footballTeam& upper = teams[static_cast<std::size_t>(order[i])];
                const footballTeam& lower = teams[static_cast<std::size_t>(order[i + 1])];
                if (ranksAbove(lower, upper)) std::swap(order[i], order[i + 1]);
            }
    }
}

// Judges the match from the leader's side, but passes clubs and goals in home-away order either
// way: a leader winning 2:1 away arrives as h = 1, a = 2.
void footballLeague::reportLeaders() {
    const int round = nextRound - 1;
    if (round <= 0) return;
    for (int d = 1; d <= divisionCount(); ++d) {
        bool atHome = false;
        const footballFixture* f = findTeamFixture(teamAtPosition(d, 1), d, round, atHome);
        if (f == nullptr) continue;
        const int h = f->homeGoals;
        const int a = f->awayGoals;
        if (atHome) {
            if (h > a)
                gNewsB.footballLeadersWinAtHome(d, f->home, f->away, h, a);
            else if (h < a)
                gNewsB.footballLeadersLoseAtHome(d, f->home, f->away, h, a);
            else
                gNewsB.footballLeadersDrawAtHome(d, f->home, f->away, h, a);
        } else {
            if (a > h)
                gNewsB.footballLeadersWinAway(d, f->home, f->away, h, a);
            else if (a < h)
                gNewsB.footballLeadersLoseAway(d, f->home, f->away, h, a);
            else
                gNewsB.footballLeadersDrawAway(d, f->home, f->away, h, a);
        }
    }
}

// ---- prices -------------------------------------------------------------------------------------

void footballLeague::priceRound(int round) {
    // Emptied for any round, so after a round number of 0 or less priceStep answers 0, no price.
    homePriceSteps.assign(divisions.size(), {});
    awayPriceSteps.assign(divisions.size(), {});
    drawPriceSteps.assign(divisions.size(), {});
    for (int d = 1; d <= divisionCount(); ++d) {
        const int n = round > 0 ? fixtures.fixtureCount(d, round, 0) : 0;
        for (int k = 1; k <= n; ++k) {
            const footballFixture* f = fixtures.fixture(d, round, k);
            const footballTeam* home = team(d, f->home);
            const footballTeam* away = team(d, f->away);
            // Position 0 stands for a club that has not played yet this season.
            const int homePosition = home != nullptr && home->played > 0 ? tablePosition(d, f->home) : 0;
            const int awayPosition = away != nullptr && away->played > 0 ? tablePosition(d, f->away) : 0;
            uint8_t homeStep = 0, awayStep = 0, drawStep = 0;
            bookmaker::footballPrices(homePosition, awayPosition, 2 * (home ? home->rank : 0),
                                      2 * (away ? away->rank : 0), homeStep, awayStep, drawStep);
            // One entry per fixture, in order, so fixture k is found at index k - 1.
            homePriceSteps[static_cast<std::size_t>(d - 1)].push_back(homeStep);
            awayPriceSteps[static_cast<std::size_t>(d - 1)].push_back(awayStep);
            drawPriceSteps[static_cast<std::size_t>(d - 1)].push_back(drawStep);
        }
    }
}

// A pick other than home or away reads the draw price.
uint8_t footballLeague::priceStep(int division, int fixture, int pick) const {
    if (division < 1 || division > divisionCount() || fixture < 1) return 0;
    const std::size_t d = static_cast<std::size_t>(division - 1);
    const std::size_t k = static_cast<std::size_t>(fixture - 1);
    if (k >= homePriceSteps[d].size() || k >= awayPriceSteps[d].size()) return 0;
    if (pick == kPickHomeWin) return homePriceSteps[d][k];
    if (pick == kPickAwayWin) return awayPriceSteps[d][k];
    return k < drawPriceSteps[d].size() ? drawPriceSteps[d][k] : 0;
}

const char* footballLeague::priceText(int division, int fixture, int pick) const {
    const uint8_t step = priceStep(division, fixture, pick);
    if (step == 0) return nullptr;
    return bookmaker::priceText(step, false, 0);
}

// ---- coupons ------------------------------------------------------------------------------------

bool footballLeague::placeCoupon(const std::vector<couponSelection>& selections, int stake) {
    footballCoupon c;
    c.stake = stake;
    c.winnings = 0;
    // Stamped now, because finishRound moves nextRound on before it settles.
    c.round = nextRound;
    c.selections = selections;
    openCoupons.push_back(std::move(c));
    clearSettledCoupons();
    return true;
}

// Multiplies the stake by 1 + price for each leg won: a stake of 100 at prices 1.5 and 2 grows to
// 250, then 750. One lost leg makes it 0. A coupon with no leg that has a fixture keeps its stake
// as winnings.
void footballLeague::settleCoupons() {
    clearSettledCoupons();
    for (footballCoupon& c : openCoupons) {
        c.winnings = 0;
        float value = static_cast<float>(c.stake);
        for (const couponSelection& s : c.selections) {
            const footballFixture* f = fixtures.fixture(s.division, c.round, s.fixture);
            // A leg without a fixture counts neither as won nor as lost.
            if (f == nullptr) continue;
            if (s.pick > kPickDraw || !legWins(s.pick, *f)) {
                value = 0.0f;
                break;
            }
            const float price = bookmaker::oddsValue(priceStep(s.division, s.fixture, s.pick));
            value = value * price + value;
        }
        c.winnings = moneyUnitsFloat(value);
        if (c.winnings != 0) {
            if (trainer* t = winningsTrainer()) t->addCash(c.winnings, kNoLedgerCode);
        }
        settledCoupons.push_back(std::move(c));
    }
    openCoupons.clear();
}

namespace {

// Index 0 is the newest coupon, while 1 and up count from the oldest: with three coupons, 0 and 3
// give the same one. The pointer holds until the list changes.
const footballCoupon* couponAt(const std::vector<footballCoupon>& list, int index) {
    if (list.empty() || index < 0 || index > static_cast<int>(list.size())) return nullptr;
    return index == 0 ? &list.back() : &list[static_cast<std::size_t>(index - 1)];
}

}  // namespace

bool footballLeague::openCoupon(int index, std::vector<couponSelection>& selectionsOut,
                                int& stakeOut) const {
    const footballCoupon* c = couponAt(openCoupons, index);
    if (c == nullptr) return false;
    selectionsOut = c->selections;
    stakeOut = c->stake;
    return true;
}

bool footballLeague::settledCoupon(int index, std::vector<couponSelection>& selectionsOut,
                                   int& stakeOut, int& winningsOut) const {
    const footballCoupon* c = couponAt(settledCoupons, index);
    if (c == nullptr) return false;
    selectionsOut = c->selections;
    stakeOut = c->stake;
    winningsOut = c->winnings;
    return true;
}

}  // namespace gc

// The facade's forwarders to the football league of the betting mode: fixtures, tables, the
// live round on the play clock, prices and coupons.
#include <algorithm>

#include "facade/game_facade.h"
#include "model/game/play_clock.h"
#include "model/news/football_league.h"
#include "model/people/trainer.h"

namespace {

// The match clock: minutes 45..59 of clock time are half time, shown as 45; the second half
// resumes at 46 after the 15 minutes' break.
constexpr int kMinutesPerHour = 60;
constexpr int kHalfTimeStarts = 45;
constexpr int kHalfTimeEnds = 60;
constexpr int kHalfTimeBreak = 15;
// What longestDivisionFixture answers when the current round has no fixture there.
constexpr int kNoFixtureState = 4;

gc::footballLeague& league() { return gFootballLeague; }

}  // namespace

// ---- coupons ------------------------------------------------------------------------------------

void GameFacade::footballClearSettled() { league().clearSettledCoupons(); }

void GameFacade::footballClearSettledFull() {
    // The coupons are emptied and removed here first, so the league's own clearing afterwards
    // starts from an empty settled list.
    for (gc::footballCoupon& c : league().settledCoupons) c.selections.clear();
    league().settledCoupons.clear();
    league().clearSettledCoupons();
}

bool GameFacade::footballOpenCoupon(std::vector<gc::couponSelection>* selections, int* stake, int n) {
    // The league fills local values, which are handed on only when it succeeds: after a false
    // return the caller's selections and stake are as they were. Either pointer may be null when
    // that part is not wanted.
    std::vector<gc::couponSelection> picks;
    int value = 0;
    if (!league().openCoupon(n, picks, value)) return false;
    if (selections != nullptr) *selections = std::move(picks);
    if (stake != nullptr) *stake = value;
    return true;
}

int GameFacade::settledCouponCount(int* firstStake) {
    const auto& settled = league().settledCoupons;
    // An empty list gives a stake of 0, because front() must not be called on an empty container.
    if (firstStake != nullptr) *firstStake = settled.empty() ? 0 : settled.front().stake;
    return static_cast<int>(settled.size());
}

int GameFacade::settledCouponSelections(int n, int* value) { return league().settledCouponSelections(n, value); }

bool GameFacade::footballSettledCoupon(std::vector<gc::couponSelection>* selections, int* stake, int* winnings,
                                       int n) {
    // As in footballOpenCoupon, the results are collected locally so that a refused n changes none
    // of the three outputs.
    std::vector<gc::couponSelection> picks;
    int staked = 0, won = 0;
    if (!league().settledCoupon(n, picks, staked, won)) return false;
    if (selections != nullptr) *selections = std::move(picks);
    if (stake != nullptr) *stake = staked;
    if (winnings != nullptr) *winnings = won;
    return true;
}

int GameFacade::openCouponCount() { return static_cast<int>(league().openCoupons.size()); }

bool GameFacade::placeFootballCoupon(const std::vector<gc::couponSelection>& selections, int stake, int player) {
    // A negative stake would pay the player for placing the coupon.
    if (stake <= 0 || selections.empty()) return false;
    gc::trainer* t = playerTrainer(player);
    // The order matters: the player's means are checked before the coupon is placed, and the stake
    // is taken only after the league has accepted it. A coupon the league refuses therefore costs
    // nothing, and a stake the player cannot afford never reaches the league.
    if (t == nullptr || !t->canAfford(stake)) return false;
    if (!league().placeCoupon(selections, stake)) return false;
    t->payBetStake(stake);
    return true;
}

// ---- fixtures and tables ------------------------------------------------------------------------

int GameFacade::divisionFixtureCount(int division) {
    return league().fixtures.fixtureCount(division, league().currentRound, 0);
}

bool GameFacade::getFixtureView(FixtureView* view, int division, int round, int fixture) {
    const gc::footballFixture* f = league().fixtureAt(division, round, fixture, 0);
    // Both pointers are checked before the first write, so a false return leaves the view
    // untouched.
    if (view == nullptr || f == nullptr) return false;
    view->division = division;
    // The round is taken from the fixture that was found, not from the argument, so the view shows
    // the round the fixture itself carries.
    view->round = f->round;
    view->homeName = league().teamName(division, f->home);
    view->awayName = league().teamName(division, f->away);
    view->home = f->home;
    view->away = f->away;
    view->homeGoals = f->homeGoals;
    view->awayGoals = f->awayGoals;
    view->state = f->state;
    return true;
}

bool GameFacade::getTableRowView(TableRowView* view, int division, int position) {
    const gc::footballTeam* team = league().teamAtPosition(division, position);
    if (view == nullptr || team == nullptr) return false;
    view->division = division;
    view->teamName = team->nameText();
    view->position = position;
    team->stats(view->won, view->drawn, view->lost, view->goalsFor, view->goalsAgainst, view->points);
    // The matches played are derived, so this line has to follow the stats call that fills its
    // parts: 5 won, 3 drawn and 2 lost give 10.
    view->played = view->won + view->drawn + view->lost;
    return true;
}

void GameFacade::clearFixtureFlag(int division, int fixture) {
    // Nothing is zeroed here: the last scorer of a fixture in the current round is set to the home
    // side. A fixture that does not exist is ignored.
    if (gc::footballFixture* f = league().fixtures.fixture(division, league().currentRound, fixture))
        f->lastScorer = gc::kHomeScoredLast;
}

const char* GameFacade::teamNameAt(int division, int position) {
    const gc::footballTeam* team = league().teamAtPosition(division, position);
    return team != nullptr ? team->nameText() : "";
}

int GameFacade::divisionCount() { return league().divisionCount(); }

int GameFacade::longestDivisionFixture() {
    // The answer has three sources: 0 before the first round, the state of fixture 1 in the
    // longest division, or kNoFixtureState when that fixture does not exist.
    if (league().currentRound <= 0) return 0;
    const gc::footballFixture* f =
        league().fixtures.fixture(league().fixtures.longestDivision(), league().currentRound, 1);
    return f != nullptr ? f->state : kNoFixtureState;
}

int GameFacade::fixtureCountNextRound(int division) { return league().fixtureCount(division, 0, -1); }

int GameFacade::fixtureCountThisRound(int division) { return league().fixtureCount(division, 0, 0); }

bool GameFacade::allDivisionsIdle() {
    // Divisions are numbered from 1. One division with a fixture in the current round is enough
    // for false; a league without divisions counts as idle.
    for (int d = 1; d <= league().divisionCount(); ++d)
        if (league().fixtures.fixtureCount(d, league().currentRound, 0) > 0) return false;
    return true;
}

const char* GameFacade::footballPriceText(int division, int fixture, int outcome) {
    return league().priceText(division, fixture, outcome);
}

// ---- rounds -------------------------------------------------------------------------------------

int GameFacade::footballNextRound() { return league().currentRound + 1; }

int GameFacade::footballRoundState() { return league().isRoundInPlay() ? 1 : 0; }

int GameFacade::footballRoundValue() { return league().nextRound; }

// With nextRound at 5, four rounds count as played. The lower bound keeps a nextRound of 0 from
// giving -1.
int GameFacade::footballRoundsPlayed() { return std::max(0, league().nextRound - 1); }

int GameFacade::footballRoundDay() { return league().lastRoundDay; }

int GameFacade::footballTeamCount(int division) { return league().teamCount(division); }

int GameFacade::footballRoundCount(int division) { return league().roundCount(division); }

int GameFacade::footballRoundsLeft(int division) { return league().roundsLeft(division); }

int GameFacade::matchMinute() {
    int hours = 0, minutes = 0, seconds = 0;
    gPlayClock.timeOfDay(hours, minutes, seconds);
    // Both times are turned into minutes since midnight: a clock at 16:10 and a kick-off at 15:00
    // give 970 - 900 = 70. The seconds are fetched only because timeOfDay hands out all three
    // parts.
    const int elapsed = (hours * kMinutesPerHour + minutes) -
                        (league().kickOffHour * kMinutesPerHour + league().kickOffMinute);
    // Before the kick-off (a clock set back) the match has not started.
    if (elapsed < 0) return 0;
    // The tests run from small to large and each relies on the one before it: 44 is returned as it
    // is, while 45 to 59 all give 45.
    if (elapsed < kHalfTimeStarts) return elapsed;
    if (elapsed < kHalfTimeEnds) return kHalfTimeStarts;
    // An elapsed 70 becomes match minute 55. At 60 the result is still 45 and at 61 it is 46, so
    // the minute runs on from the break without a jump. There is no upper limit: 110 gives 95.
    return elapsed - kHalfTimeBreak;
}

void GameFacade::footballKickOff(int hour, int minute) { league().kickOff(hour, minute); }

bool GameFacade::footballPlayTick() { return league().playTick(false); }

// GameFacade's betting-shop, auction and play-clock operations: player checks, today's date and
// the current race added, then the bookmaker, the auction or the play clock.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/pending_calls.h"
#include "model/betting/bookmaker.h"
#include "model/core/command_texts.h"
#include "model/game/game_state.h"
#include "model/game/play_clock.h"
#include "model/horse/horse.h"
#include "model/news/lifestyle_cards.h"
#include "model/people/owner.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace {

// Checks what a screen asks for, adds today's date or the current race, and passes it to the
// bookmaker, the auction or the play clock held in global state. Bets go through checkBetter first
// and are then built from the race the screen shows, whose prices are refreshed afterwards. The
// auction's day close empties the house, so its lots are kept in one static view that later
// readers share. The clock functions work on gPlayClock, and its tick also moves the lifestyle
// cards on.
constexpr const char* kPlayerRefError = "#playerRef param out of range";
using gc::kParamError;
constexpr const char* kNotPlayersHorse = "#ERROR - Not players horse!";
constexpr int kCannotAffordText = 1;
constexpr int kMaxRunners = 40;
constexpr int kMaxLegs = 8;
constexpr int kDaysPerWeek = 7;
constexpr int kSecondsPerDay = 24 * 3600;

void clearOut(char* out) {
    if (out != nullptr) out[0] = '\0';
}

// Steps 1 to 3 of every bet: the player, then the cash for the stake as the bet type needs it.
const char* checkBetter(int player, int betType, const int* stake, char* out, gc::trainer*& t) {
    // The text buffer is emptied before any refusal, so no old text stays in it. A null result
    // means the bet may go on, and only then is t sure to be a trainer.
    clearOut(out);
    if (!GameFacade::isPlayerRef(player)) return kPlayerRefError;
    t = GameFacade::playerTrainer(player);
    if (t == nullptr || stake == nullptr || *stake <= 0) return kParamError;
    // The stake is per unit, so the cash needed depends on the bet type: with a multiplier of 2, a
    // stake of 50 needs 100. Only the check is made here; no money is taken.
    const int needed = *stake * gc::bookmaker::stakeMultiplier(betType);
    if (!t->canAfford(needed)) return loc_text(kCannotAffordText);
    return nullptr;
}

// Runners count from 1. The cap keeps the index inside the race's runner arrays whatever its count
// says: with 45 runners stated, 40 is the last one accepted.
bool runnerInRange(const RaceDayRace* race, int runner) {
    return race != nullptr && runner >= 1 && runner <= std::min(race->runners, kMaxRunners);
}

// A meeting of today that was called off takes no more bets: its bets were returned already.
bool abandonedToday(int windowDay, int meeting) {
    // Only window day 1 is looked up; a later day leaves d null and the answer false.
    const gc::day* d = windowDay == 1 ? gEntries.dayAt(1) : nullptr;
    const gc::meeting* m = d != nullptr ? d->meetingAt(meeting) : nullptr;
    // A non-null m implies a non-null d, so d->settled can be read. Both conditions are needed: an
    // abandoned meeting whose day is not settled yet does not count.
    return m != nullptr && d->settled != 0 && m->isAbandoned();
}

// Common end of both single-bet calls, which must have run checkBetter first: stake is
// dereferenced here without a check. The race record comes from the entries, while horse ids and
// price steps come from the race section the screen passed in.
CommandResult strikeSingle(int player, int windowDay, int meeting, int raceNumber, RaceDayRace* race,
                           int runner1, int runner2, int betType, int* stake) {
    gc::race* record = pending::entriesRace(windowDay, meeting, raceNumber);
    if (record == nullptr || !runnerInRange(race, runner1) || !gGame.bookmaker) return CommandResult::refused(kParamError);
    if (abandonedToday(windowDay, meeting)) return CommandResult::refused(kParamError);
    const bool forecast = betType == gc::kBetStraightForecast || betType == gc::kBetReverseForecast;
    // A forecast needs two valid runners; for other types runner2 is ignored and the second-runner
    // fields keep their defaults.
    if (forecast && !runnerInRange(race, runner2)) return CommandResult::refused(kParamError);
    gc::betRequest request;
    request.player = player;
    request.layout = pending::raceLayout(windowDay, meeting, raceNumber);
    request.day = gRules.dayAfterToday(windowDay);
    request.meeting = meeting;
    request.raceNumber = raceNumber;
    request.runner = runner1;
    request.horseId = race->horseId[runner1];
    request.step = race->priceStep[runner1];
    if (forecast) {
        request.secondRunner = runner2;
        request.secondHorseId = race->horseId[runner2];
        request.secondStep = race->priceStep[runner2];
    }
    request.type = betType;
    request.stake = *stake;
    request.runners = race->runners;
    request.raceType = race->raceType;
    // Window day 1 is today, so a bet on day 2 or later is ante-post.
    request.antePost = windowDay > 1 ? 1 : 0;
    request.raceRecord = record;
    // placeBet answers through the request too: the stake and the taken flag are read back from
    // it, so the caller's stake may change even when the bet is not taken.
    const char* text = gGame.bookmaker->placeBet(request);
    *stake = request.stake;
    // Runs after placeBet so that the caller's race shows the prices as they stand once the bet
    // was handled, taken or not.
    pending::refreshRunnerPrices(windowDay, meeting, raceNumber, race);
    return {request.taken != 0, text};
}

// Key 0 matches everything: a day key of 0 accepts day 5, a key of 3 does not.
bool keyMatches(int key, int value) { return key == 0 || key == value; }

// The bets of a player on a race key, in order of placing.
std::vector<const gc::betRecord*> playerBets(int player) {
    // The pointers lead into the bookmaker's own list, so use them up before anything changes that
    // list. The callers here only count.
    std::vector<const gc::betRecord*> bets;
    if (!gGame.bookmaker) return bets;
    for (const gc::betRecord& b : gGame.bookmaker->betList())
        if (b.player == player) bets.push_back(&b);
    return bets;
}

// The race of the current meeting that runs next.
int currentRaceNumber() {
    // Gives 0 when there is no current day or meeting.
    if (gGame.currentDay == nullptr) return 0;
    const gc::meeting* m = gGame.currentDay->meetingAt(gGame.currentMeeting);
    return m != nullptr ? m->nextRace : 0;
}

gc::horse* horseOf(int id) { return id > 0 ? gWorld.horse(id) : nullptr; }

}  // namespace

// ---- bets ---------------------------------------------------------------------------------------

CommandResult GameFacade::placeBetOnCurrentRace(int player, RaceDayRace* race, int runner1, int runner2,
                                                int betType, int* stake, char* out) {
    gc::trainer* t = nullptr;
    if (const char* refusal = checkBetter(player, betType, stake, out, t)) return CommandResult::refused(refusal);
    // The current race is by definition one of today, hence window day 1.
    return strikeSingle(player, 1, gGame.currentMeeting, currentRaceNumber(), race, runner1, runner2, betType, stake);
}

CommandResult GameFacade::placeBetOnRace(int player, int windowDay, int meeting, int raceNumber,
                                         RaceDayRace* race, int runner, int betType, int* stake, char* out) {
    gc::trainer* t = nullptr;
    if (const char* refusal = checkBetter(player, betType, stake, out, t)) return CommandResult::refused(refusal);
    if (windowDay < 1) return CommandResult::refused(kParamError);
    // The second runner is passed as 0, which is out of range, so a forecast type is refused on
    // this route.
    return strikeSingle(player, windowDay, meeting, raceNumber, race, runner, 0, betType, stake);
}

CommandResult GameFacade::placeMultipleBet(int player, int meeting, int betType, int* stake, char* out,
                                           RaceDayMeeting* meetingSection, const int raceNumbers[9],
                                           const int runnerNumbers[9]) {
    gc::trainer* t = nullptr;
    if (const char* refusal = checkBetter(player, betType, stake, out, t)) return CommandResult::refused(refusal);
    // Every leg is on today's meeting, so the abandoned check uses window day 1.
    if (meetingSection == nullptr || raceNumbers == nullptr || runnerNumbers == nullptr || !gGame.bookmaker ||
        abandonedToday(1, meeting))
        return CommandResult::refused(kParamError);
    std::vector<int> legRaces, legRunners, legSteps;
    // Indexed by race number, not by leg: a leg on race 5 fills slot 5 and the races without a leg
    // stay null.
    std::vector<gc::race*> races(kBlockRaceEntries, nullptr);
    // A runner number of 0 ends the list, and at most eight of the nine slots are read. One bad
    // leg refuses the whole bet before the bookmaker hears of it.
    for (int leg = 0; leg < kMaxLegs && runnerNumbers[leg] != 0; ++leg) {
        const int r = raceNumbers[leg];
        if (r < 1 || r >= kBlockRaceEntries) return CommandResult::refused(kParamError);
        const RaceDayRace& race = meetingSection->races[r];
        if (!runnerInRange(&race, runnerNumbers[leg])) return CommandResult::refused(kParamError);
        races[static_cast<std::size_t>(r)] = pending::entriesRace(1, meeting, r);
        if (races[static_cast<std::size_t>(r)] == nullptr) return CommandResult::refused(kParamError);
        legRaces.push_back(r);
        legRunners.push_back(runnerNumbers[leg]);
        legSteps.push_back(race.priceStep[runnerNumbers[leg]]);
    }
    if (legRaces.empty()) return CommandResult::refused(kParamError);
    // The three lists are closed with a 0 entry: legs on races 2 and 5 go out as 2, 5, 0. The
    // empty check has to come before this, since afterwards the lists are never empty.
    legRaces.push_back(0);
    legRunners.push_back(0);
    legSteps.push_back(0);
    int taken = 0;
    const char* text = gGame.bookmaker->placeMultiple(player, gGame.today, meeting, betType, *stake, taken,
                                                      legRaces, legRunners, legSteps, races);
    // The bound leg + 1 leaves out the closing 0, which is no race.
    for (std::size_t leg = 0; leg + 1 < legRaces.size(); ++leg)
        pending::refreshRunnerPrices(1, meeting, legRaces[leg], &meetingSection->races[legRaces[leg]]);
    return {taken != 0, text};
}

// Counts singles only; a day, meeting or race of 0 leaves that key open.
int GameFacade::countOpenBets(int player, int day, int meeting, int raceNumber) {
    if (!isPlayerRef(player)) return 0;
    int n = 0;
    for (const gc::betRecord* b : playerBets(player))
        if (b->isSingle() && keyMatches(day, b->day) && keyMatches(meeting, b->meeting) &&
            keyMatches(raceNumber, b->raceNumber[0]))
            ++n;
    return n;
}

// Singles and multiples both count, matched by their first leg. A bet also needs a stake above 0
// and is left out when the season order puts the given day before the bet's day.
int GameFacade::countBetsOutsideRace(int player, int day, int meeting, int raceNumber) {
    if (!isPlayerRef(player)) return 0;
    int n = 0;
    for (const gc::betRecord* b : playerBets(player))
        if (b->stake > 0 && keyMatches(day, b->day) && keyMatches(meeting, b->meeting) &&
            keyMatches(raceNumber, b->raceNumber[0]) && !gRules.isBeforeInSeason(day, b->day))
            ++n;
    return n;
}

// The day parameter is ignored: the count is for today.
int GameFacade::countMultiples(int player, int /*day*/, int meeting, int raceNumber) {
    if (!isPlayerRef(player) || !gGame.bookmaker) return 0;
    return gGame.bookmaker->countMultiples(player, gGame.today, meeting, raceNumber);
}

bool GameFacade::raceBetStake(int player, int meeting, int raceNumber, int n, RaceBetRecord* out) {
    if (out != nullptr) *out = RaceBetRecord{};
    if (!isPlayerRef(player) || !gGame.bookmaker || out == nullptr) return false;
    gc::betRecord bet;
    if (!gGame.bookmaker->raceBet(player, gGame.today, meeting, raceNumber, n, bet)) return false;
    out->stake = bet.stake;
    out->type = bet.type;
    // The cast drops the fraction, so a return of 12.75 reads 12 here; raceBetValue gives the same
    // bet's value unrounded.
    out->value = static_cast<std::int32_t>(bet.returned);
    return true;
}

bool GameFacade::raceBetValue(int player, int meeting, int raceNumber, int n, float* value) {
    if (value != nullptr) *value = 0.0f;
    if (!isPlayerRef(player) || !gGame.bookmaker || value == nullptr) return false;
    gc::betRecord bet;
    if (!gGame.bookmaker->raceBet(player, gGame.today, meeting, raceNumber, n, bet)) return false;
    *value = bet.returned;
    return true;
}

bool GameFacade::holdsHorseInMultiple(int day, int meeting, int raceNumber, int horse, int player) {
    if (!isPlayerRef(player) || !gGame.bookmaker) return false;
    return gGame.bookmaker->holdsHorseInMultiple(player, horse, day, meeting, raceNumber);
}

int GameFacade::marketUpdateCount() { return gGame.bookmaker ? gGame.bookmaker->marketUpdates() : 0; }

// The difference is signed, negative for a loss: 500 before and 350 after give -150.
bool GameFacade::trainerBalance(int player, const int* before, const int* after, BalanceRecord* out) {
    if (out != nullptr) *out = BalanceRecord{};
    if (!isPlayerRef(player) || before == nullptr || after == nullptr || out == nullptr) return false;
    out->before = *before;
    out->after = *after;
    out->difference = *after - *before;
    return true;
}

// ---- auction ------------------------------------------------------------------------------------

namespace {

// The lots on show, as the auction screens list them.
void fillLotsView(AuctionLotsView* out) {
    if (out == nullptr) return;
    *out = AuctionLotsView{};
    const gc::horseAuction& house = gGame.auction;
    // Lots are listed from 1 and slot 0 stays empty, so the view holds one lot fewer than its
    // array size.
    const int count = std::min(house.lotsOnShow(), kAuctionViewLots - 1);
    out->count = count;
    for (int n = 1; n <= count; ++n) {
        // n is the place in the show order; the other queries want the lot it maps to.
        const int lot = house.lotOnShow(n);
        out->horseId[n] = house.lotHorseId(lot);
        out->sellerTrainerId[n] = house.sellerTrainerId(lot);
        out->bidderTrainerId[n] = house.bestBidderTrainerId(lot);
        out->sellerOwnerId[n] = house.sellerOwnerId(lot);
        out->bidderOwnerId[n] = house.bestBidderOwnerId(lot);
        out->reserve[n] = house.reserve(lot);
        out->bestBid[n] = house.bestBid(lot);
    }
}

// The view of the day's last close, for the readers that come after it.
AuctionLotsView& closedDayLots() {
    // One static view serves both readers below, so the lots can still be shown after the house
    // was cleared. It holds the last fill until the next one.
    static AuctionLotsView view{};
    return view;
}

// The target must have room for kPlayerNameLength characters and the terminator; longer names are
// cut.
void copyName(char* to, const std::string& name) {
    std::snprintf(to, kPlayerNameLength + 1, "%s", name.c_str());
}

}  // namespace

void GameFacade::getAuctionLots(AuctionLotsView* out) {
    gc::horseAuction& house = gGame.auction;
    // The day's close runs once: the day's work closes a day that no screen read, and a screen
    // that reads the lots again sees that close rather than a second one.
    if (!house.isDayClosed()) {
        // The order matters: deciding first puts the results into the view, and the view must be
        // filled before clearAfterDay. Marking the day closed makes later calls return the kept
        // view.
        house.decideAll();
        fillLotsView(&closedDayLots());
        house.clearAfterDay(house.isWeeklyDay());
        house.markDayClosed();
    }
    if (out != nullptr) *out = closedDayLots();
}

void GameFacade::readAuctionLots(AuctionLotsView* out) {
    gc::horseAuction& house = gGame.auction;
    // Unlike getAuctionLots, this fills the view without deciding the lots and without asking
    // whether the day is closed. The fill comes before the clearing, and later getAuctionLots
    // calls that day return this view.
    fillLotsView(&closedDayLots());
    if (out != nullptr) *out = closedDayLots();
    house.clearAfterDay(house.isWeeklyDay());
    // The live auction has decided the day's lots.
    house.markDayClosed();
}

int GameFacade::auctionLotCount() { return gGame.auction.lotsOnShow(); }

bool GameFacade::auctionLotView(int n, AuctionLotView* out) {
    if (out == nullptr) return false;
    *out = AuctionLotView{};
    const gc::horseAuction& house = gGame.auction;
    const int lot = house.lotOnShow(n);
    // Lot 0 means there is no n-th lot; the caller's record has been reset by then.
    if (lot == 0) return false;
    out->horseId = house.lotHorseId(lot);
    out->sellerTrainerId = house.sellerTrainerId(lot);
    out->sellerOwnerId = house.sellerOwnerId(lot);
    out->bidderTrainerId = house.bestBidderTrainerId(lot);
    out->bidderOwnerId = house.bestBidderOwnerId(lot);
    out->bestBid = house.bestBid(lot);
    out->reserve = house.reserve(lot);
    // The id is checked before the lookup, and a seller that fails it leaves the name at its
    // default.
    if (out->sellerTrainerId != 0 && gWorld.isTrainerRef(out->sellerTrainerId))
        if (const gc::trainer* t = gWorld.trainer(out->sellerTrainerId)) copyName(out->sellerTrainerName, t->name);
    if (out->sellerOwnerId != 0 && gWorld.isOwnerRef(out->sellerOwnerId))
        if (const gc::owner* o = gWorld.owner(out->sellerOwnerId)) copyName(out->sellerOwnerName, o->name);
    return true;
}

// The horse must be with a player's trainer, but which player is not asked. An id that finds no
// horse gets the same refusal as another yard's horse.
const char* GameFacade::sellAtAuction(int horse, int reserve) {
    if (horse == 0) return kParamError;
    gc::horse* h = horseOf(horse);
    if (h == nullptr || !gWorld.isPlayerTrainer(h->trainer())) return kNotPlayersHorse;
    return gGame.auction.addLot(h, 0, reserve, 0);
}

const char* GameFacade::offerForDailySale(int horse) {
    gc::horse* h = horseOf(horse);
    if (h == nullptr) return kParamError;
    // No reserve is set and the last argument is 1, where sellAtAuction passes 0. The trainer is
    // not checked here.
    return gGame.auction.addLot(h, 0, 0, 1);
}

const char* GameFacade::auctionBid(int player, int amount, int time) {
    if (!isPlayerRef(player)) return kParamError;
    gc::trainer* t = playerTrainer(player);
    if (t == nullptr) return kParamError;
    // In the owner modes the player's owner makes the bid through the player's yard.
    gc::owner* o = isOwnerMode(gameMode()) ? gWorld.regionOwner(gGame.homeRegion, gWorld.firstPlayerOwner + player - 1)
                                 : nullptr;
    // Player 1 maps to firstPlayerOwner, player 2 to the one after it. In the other modes o stays
    // null and the bid goes in with the trainer alone.
    if (isOwnerMode(gameMode()) && o == nullptr) return kParamError;
    return gGame.auction.playerBid(t, o, amount, time);
}

void GameFacade::openAuctionDay() { gGame.auction.prepare(); }
void GameFacade::startAuctionLot(int time, int n) { gGame.auction.startLot(time, n); }

void GameFacade::hammerLot(int n, int out[4]) {
    int bid = 0, trainerId = 0, ownerId = 0, reserve = 0;
    // The lot is hammered even when the caller wants no result; a null out only skips the copy.
    gGame.auction.hammer(n, bid, trainerId, ownerId, reserve);
    if (out == nullptr) return;
    out[0] = bid;
    out[1] = trainerId;
    out[2] = ownerId;
    out[3] = reserve;
}

bool GameFacade::auctionTick(int time) { return gGame.auction.aiBidTick(time); }
const char* GameFacade::auctioneerTick(int time) { return gGame.auction.auctioneerTick(time); }

bool GameFacade::isHorseInAuction(int horse) { return horse > 0 && gGame.auction.hasHorse(horse, true); }

std::int64_t GameFacade::horseReservePrice(int horse) {
    const gc::horse* h = horseOf(horse);
    if (h == nullptr || h->trainer() == nullptr) return 0;
    return gc::auctionReservePrice(*h->trainer(), *h);
}

// True on days 6, 13, 20 and so on, the last day of each week when day 0 starts one.
bool GameFacade::isWeeklyAuctionDay() { return (gGame.today + 1) % kDaysPerWeek == 0; }

// ---- play clock ---------------------------------------------------------------------------------

void GameFacade::getPlayClock(int* hours, int* minutes, int* seconds) {
    int h = 0, m = 0, s = 0;
    gPlayClock.timeOfDay(h, m, s);
    if (hours != nullptr) *hours = h;
    if (minutes != nullptr) *minutes = m;
    if (seconds != nullptr) *seconds = s;
}

void GameFacade::startPlayClock(int nowMs) {
    // The pause is not counted: the clock runs on from now.
    gPlayClock.lastTick = nowMs;
    gPlayClock.stopped = 0;
}

void GameFacade::setPlayClock(int hours, int minutes, int nowMs, int seconds) {
    gPlayClock.set(hours, minutes, nowMs, seconds);
}

void GameFacade::addPlayClockSeconds(int seconds) {
    // The time of day moves; the clock keeps its tick, so real time runs on from here.
    int h = 0, m = 0, s = 0;
    gPlayClock.timeOfDay(h, m, s);
    // Wraps around midnight: 23:59:50 plus 20 seconds is 86410, which leaves 10, so 00:00:10. C++
    // keeps the sign of a remainder, so 00:00:05 minus 10 gives -5, and adding a day makes it
    // 23:59:55.
    int total = ((h * 60 + m) * 60 + s + seconds) % kSecondsPerDay;
    if (total < 0) total += kSecondsPerDay;
    // The part of a second already run is dropped, so the new time starts on a whole second.
    gPlayClock.elapsedMs = 0;
    gPlayClock.hours = total / 3600;
    gPlayClock.minutes = total / 60 % 60;
    gPlayClock.seconds = total % 60;
}

void GameFacade::pausePlayClock() { gPlayClock.stopped = 1; }

bool GameFacade::isPlayClockPaused() { return gPlayClock.stopped != 0; }

void GameFacade::tickPlayClock(int nowMs) {
    // The clock moves first, so the cards get the hour after this tick.
    gPlayClock.advance(nowMs);
    int h = 0, m = 0, s = 0;
    gPlayClock.timeOfDay(h, m, s);
    gLifestyleCards.passTime(gGame.today, h, false);
}

bool GameFacade::playClockNextSecondAt(int* tick) {
    if (gPlayClock.stopped != 0) return false;
    constexpr std::uint32_t kMsPerSecond = 1000;
    // The next whole second in tick time: with a last tick of 5000 and 2300 ms elapsed, 300 ms of
    // the second are gone and the answer is 5700. The sum is unsigned so that it wraps when the
    // tick counter does.
    if (tick != nullptr)
        *tick = static_cast<int>(static_cast<std::uint32_t>(gPlayClock.lastTick) + kMsPerSecond - gPlayClock.elapsedMs % kMsPerSecond);
    return true;
}

const char* GameFacade::playClockText() {
    // The buffer is shared by all calls: the next one overwrites the text, so copy it to keep it.
    static char text[32];
    int h = 0, m = 0, s = 0;
    gPlayClock.timeOfDay(h, m, s);
    std::snprintf(text, sizeof text, "%i:%s%i:%s%i", h, m < 10 ? "0" : "", m, s < 10 ? "0" : "", s);
    return text;
}

int GameFacade::secondsSince(int hours, int minutes) {
    int h = 0, m = 0, s = 0;
    gPlayClock.timeOfDay(h, m, s);
    // The starting time is taken at second 0 of its minute.
    return playClock::secondsBetween(hours, minutes, 0, h, m, s);
}

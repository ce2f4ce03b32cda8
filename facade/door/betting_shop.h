// The betting shop: bets and bet lines, the auction and the play clock.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// ---- bets (betting_shop.cpp) ----
// Each says whether the bet was struck: refused with its reason, or done, with the text of a
// stake cut to the bookmaker's limit (the stake then holds the cut amount).
CommandResult placeBetOnCurrentRace(int player, RaceDayRace* race, int runner1, int runner2,
                                    int betType, int* stake, char* out);
CommandResult placeBetOnRace(int player, int windowDay, int meeting, int raceNumber,
                             RaceDayRace* race, int runner, int betType, int* stake, char* out);
CommandResult placeMultipleBet(int player, int meeting, int betType, int* stake, char* out,
                               RaceDayMeeting* meetingSection, const int raceNumbers[9],
                               const int runnerNumbers[9]);
int countOpenBets(int player, int day, int meeting, int raceNumber);
int countBetsOutsideRace(int player, int day, int meeting, int raceNumber);
int countMultiples(int player, int day, int meeting, int raceNumber);
bool raceBetStake(int player, int meeting, int raceNumber, int n, RaceBetRecord* out);
bool raceBetValue(int player, int meeting, int raceNumber, int n, float* value);
bool holdsHorseInMultiple(int day, int meeting, int raceNumber, int horse, int player);
int marketUpdateCount();
inline int maxMarketUpdates() { return kMaxMarketUpdates; }
bool trainerBalance(int player, const int* before, const int* after, BalanceRecord* out);

// ---- auction (betting_shop.cpp) ----
void getAuctionLots(AuctionLotsView* out);
void readAuctionLots(AuctionLotsView* out);
int auctionLotCount();
bool auctionLotView(int n, AuctionLotView* out);
const char* sellAtAuction(int horse, int reserve);
const char* offerForDailySale(int horse);
const char* auctionBid(int player, int amount, int time);
void openAuctionDay();
void startAuctionLot(int time, int n);
void hammerLot(int n, int out[4]);
bool auctionTick(int time);
const char* auctioneerTick(int time);
bool isHorseInAuction(int horse);
std::int64_t horseReservePrice(int horse);
bool isWeeklyAuctionDay();

// ---- play clock (betting_shop.cpp) ----
void getPlayClock(int* hours, int* minutes, int* seconds);
void startPlayClock(int nowMs);
void setPlayClock(int hours, int minutes, int nowMs, int seconds);
void addPlayClockSeconds(int seconds);
void pausePlayClock();
bool isPlayClockPaused();
void tickPlayClock(int nowMs);
const char* playClockText();
// The tick at which the clock shows its next second, as of its last tick; false while it is paused.
bool playClockNextSecondAt(int* tick);
int secondsSince(int hours, int minutes);

// Bet lines (bet_lines.cpp); players 1..player count, n from 1 in order of placing.
struct BetLineRecord {
    std::int32_t type = 0;
    std::int32_t stake = 0;
    std::int32_t day = 0;
    std::int32_t meeting = 0;
    std::int32_t legs = 0;
    std::int32_t raceNumber[8] = {};
    std::int32_t runner[8] = {};
    std::int32_t horseId[8] = {};
    float returned = 0.0f;
    std::uint8_t antePost = 0;
    std::uint8_t settled = 0;
};
// Day 0 stands for today; none when there is no such bet.
const char* anteBetLine(int player, int n, int day, int meeting, int raceNumber, BetLineRecord* out);
// Keys of 0 match any; seen receives how many bets matched when there is no n-th.
const char* singleBetLine(int player, int n, int day, int meeting, int raceNumber, BetLineRecord* out,
                          int* seen);
// A multiple of today's meeting; with a race key only unsettled ones that include that race.
bool multipleBet(int player, int meeting, int n, int raceKey, BetLineRecord* out);
// The n-th bet on a race of the entries window's day (1 today).
bool findPlayerBet(int player, int windowDay, int meeting, int raceNumber, int n, int* stake,
                   float* returned);
bool findPlayerBetDetail(int player, int windowDay, int meeting, int raceNumber, int n, int* stake,
                         float* returned, int* type, int* runner, int* horseId, int* secondHorseId);

}  // namespace GameFacade

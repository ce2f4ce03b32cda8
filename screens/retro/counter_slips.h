// The player's bets as paper slips along the bottom of the betting shop: the current race's bets
// at the left (with their returns for a few seconds after the race), the football coupons at the
// right.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One race bet as captured when its race's result was stored; seven 32-bit fields.
struct CapturedBet {
    std::int32_t firstHorse = 0;
    std::int32_t secondHorse = 0;   // 0 when none
    std::int32_t type = 0;
    std::int32_t stake = 0;
    std::int32_t firstSelection = 0;
    std::int32_t secondSelection = 0;
    float returns = 0;   // money units
};
static_assert(sizeof(CapturedBet) == 7 * 4);

struct SlipCapture {
    std::int32_t raceKey = 0;   // ((meeting + day x 10) x 100 + race), 0 when none
    std::uint32_t time = 0;     // ms of the capture, 0 when none
    std::vector<CapturedBet> bets;
};
extern SlipCapture g_slipCapture;
// Start of the settled coupons' display (0 when none).
extern std::uint32_t g_settledCouponsShownSince;
// Set whenever the race slips show (or capture) their returns.
extern std::uint8_t g_slipResultsShown;

constexpr std::uint32_t kSlipReturnsMs = 7000;
constexpr std::uint32_t kSettledCouponsMs = 15000;

int slipRaceKey(int day, int meeting, int race);
// Distance between slips so that n of them lie within the width: the slip's width less the
// overlap, or less when they would not fit.
int raceSlipStep(int slipWidth, int width, int n);
int couponSlipStep(int slipWidth, int width, int n);
// "Returns: <sign>x.yz" with the amount cut (not rounded) to whole pence.
std::string slipReturnsText(double amount);
// The returns text as it is drawn on a slip of which room pixels show: one line, or the label
// over the amount where one line would run under the next slip.
std::vector<std::string> slipReturnsLines(double amount, int room);
// The label of a football pick: "(HW)", "(AW)" or "(D)".
const char* couponPickLabel(int pick);
// The cross over the k-th losing slip is turned by 360 mod (50 x k) degrees.
int slipCrossAngle(int k);

// Captures the player's bets on the race of today's meeting with their returns; answers how many.
int captureRaceSlips(int meeting, int race);
// Captures the current race's bets with their returns (captureOnly) or draws the slips; the shop
// passes its race-finished flag as showReturns.
void drawBettingSlip(int x, int y, int width, bool showReturns, bool captureOnly);
void drawFootballCoupons(int right, int bottom, int width);

// Where the slips lie along the bottom of the shop's window: the race's bets from the left, the
// football coupons from the right, each kept to its half however many there are (the bets have
// the whole counter while no coupon lies on it). Where slips of the height would cover the board
// of today's shows or the pay sign over the counter, they start past it.
struct CounterPlaces {
    int slipsX = 0, slipsWidth = 0;
    int couponsRight = 0, couponsWidth = 0;
};
CounterPlaces counterPlaces(int windowWidth, int windowHeight, float scaleX, float scaleY, int slipWidth, int slipHeight,
                            bool couponsShown);
// The football coupons on the counter: the settled ones while they show, else the open ones.
int footballCouponsOnShow();
// The size of the race slips' picture (0 when it is missing).
int raceSlipWidth();
int raceSlipHeight();

// Screen 29, the ante-post bet slip: a race of the coming days chosen from a list, its field
// with the current prices, one runner on the slip, a single kind and a stake. The slip state is
// shared with the multiple bets screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/screen_ids.h"

constexpr std::int32_t kBetSlipLegs = 8;

// Bet kind on the slip (0 none), stake in whole money units, legs on the slip (1-based arrays).
extern std::int32_t g_betType;
extern std::int32_t g_betStake;
extern std::int32_t g_betLegCount;
extern std::array<std::int32_t, kBetSlipLegs + 1> g_betLegHorse;
extern std::array<std::int32_t, kBetSlipLegs + 1> g_betLegRunner;
extern std::array<std::int32_t, kBetSlipLegs + 1> g_betLegRace;
// The race whose field is shown: day of the year (0 none), meeting and race number.
extern std::int32_t g_betDay;
extern std::int32_t g_betMeeting;
extern std::int32_t g_betRace;
// First visible rows of the race list, the field and the open bets.
extern std::int32_t g_betListScroll, g_betFieldScroll, g_betOpenScroll;

// One row of the race list; day 0 marks a meeting's header row.
struct BetRaceListEntry {
    std::int32_t day = 0;
    std::int32_t meeting = 0;
    std::int32_t race = 0;
};
extern std::vector<BetRaceListEntry> g_betRaceList;

void betSlipScreenSetup();
ScreenId betSlipScreenHandle();
void resetBetSlipScreen();

// The programme window's day index (1 today) of a day of the year, 0 outside the window.
std::int32_t betWindowIndex(std::int32_t dayOfYear);
std::int32_t betWindowDayOfYear(std::int32_t index);
// The capped stake of a Max button: the money, at most 250,000, halved for the second kind.
std::int32_t maxBetStake(std::int64_t money, bool secondKind);

// The race-day state of the screens: what is cleared before a racing day, a race or a game
// begins, and the newspaper card's page and layout facts that the hub's handler reads.
#pragma once

#include <array>
#include <cstdint>

// Page of the newspaper card shown (1-based) and the last page begun by the layout.
extern std::int32_t g_cardPage;
extern std::int32_t g_cardPageCount;
// Runner rows laid into each card column (index 0 is column 1).
extern std::array<std::int32_t, 16> g_cardColumnRows;
// Where the first runner's bet image was drawn.
extern std::int32_t g_firstBetImageX, g_firstBetImageY;
// Another of the day's races whose card the hub shows (meeting 0: the current race, the usual
// case), and whether the card shown takes bets: only the current race's does.
extern std::int32_t g_cardShownMeeting, g_cardShownRace;
extern bool g_cardTakesBets;
// The runner the race camera follows first (0 none) and the runner ridden in the jockey career.
extern std::array<std::int32_t, 8> g_followedRunner;
extern std::uint8_t g_riddenRunner;

// Clears the race-day state: followed and ridden runner, the horse export's choice and options,
// the betting slip, the race view's pending flag, and the card back to page 1 of 1 of the
// current race.
void resetRaceDayState();

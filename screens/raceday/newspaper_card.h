// The race-day hub's newspaper card: the header box of the current race, the runners with a bet
// image each, then the recent form of every runner that has run, in columns 620 pixels wide that
// continue to the right beyond the screen. Drawn at once onto the GUI canvas; it leaves the
// card's layout facts (race_day_state.h) for the hub's handler.
#pragma once

#include <cstdint>
#include <string>

struct RaceDayData;

constexpr std::int32_t kButtonNextCardPage = 364;
constexpr std::int32_t kButtonPreviousCardPage = 365;
// Form lines are hover texts numbered from here in drawing order; their value is the form card.
constexpr std::int32_t kFirstFormLineId = 500;
constexpr std::int32_t kCardColumnPitch = 620;
constexpr std::int32_t kCardRowHeight = 36;
constexpr std::int32_t kCardRowWidth = 600;
constexpr std::int32_t kCardBetPartX = 540;   // the bet part of a runner row starts here
constexpr std::int32_t kCardFirstRowY = 101;  // runner rows of column 1, below the headings
constexpr std::int32_t kCardLaterColumnY = 10;
constexpr std::int32_t kMaxFormLines = 10;

// The figure index of the card's course (0 flat, 1 jumps): which form figures, ratings and
// winnings the card shows.
extern std::int32_t g_cardFigureIndex;

// The header box of race `race` of meeting `meeting` at (x, y); page 1 only.
void drawRaceCardHeader(const RaceDayData& day, std::int32_t meeting, std::int32_t race, std::int32_t x, std::int32_t y);
// Lays the whole card out from column 1 at (x, y), draws what falls on the page shown, sets the
// layout facts and adds the page buttons.
void drawNewspaperCard(const RaceDayData& day, std::int32_t meeting, std::int32_t race, std::int32_t x, std::int32_t y);

// Shortens the text in the current font to the width: each pass drops one more character before
// the "...". True when it was shortened.
bool shortenToWidth(std::string& text, std::int32_t width);

// Whether a card column whose left edge is at x lies wholly on the screen, as it must to be drawn.
bool cardColumnOnScreen(std::int32_t x);

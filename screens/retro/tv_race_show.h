// The betting shop's TV race show: each race's preparation (clock placed before the off, board
// order, customers and smoke, the bookie's calls), the shop's whole frame, and the hooks the race
// view calls when a race goes off, ends or is skipped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "screens/retro/retro_pages.h"

struct RaceDayRace;

// Runner numbers 1..n sorted by price, favourite first; a swap happens only when the left price
// is strictly greater, so equal prices keep their number order. order[0] is not used.
void sortBoardOrder(const float* priceValue, int runners, int* order);

// Where prepareTvRaceShow puts the clock for the day's later races: the clock (h, m) has been set
// to the previous race's off; answers the minutes it moves on towards the off (0: it stays).
int minutesTowardsOff(int hour, int minute, int offHour, int offMinute);

// The skip button before the off: moves the clock one equal share of the time left, with one
// market move; false when the share is under a minute, the off is within 90 seconds or the
// market has made all its moves (the race view then starts the race).
bool skipTowardsOff();
// The first visit's welcome is up over the shop: it veils the room and takes the first click.
bool shopTutorialShown();

// The current race of the shop's block, or none when no meeting is current.
RaceDayRace* currentShopRace();
// The left margin, in its own pixels, that mini television 0 or 1 writes from: its usual margin,
// or clear of the shop's button column where the column covers the television's left part.
int leftTvMargin(int tv);

// The show's spoken hints are said only with this byte of the general settings set.
constexpr std::size_t kSpokenCommentarySetting = 7104;
bool spokenCommentaryOn();

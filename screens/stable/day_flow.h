// The screens' side of a racing day: starting and ending days through the facade, the per-day
// reset of the screens, the news ticker, and the checks of the menu bar's skip-forward.
#pragma once

#include <cstdint>

struct RaceDayData;

// Today's race-day block (the shell's day block) and the date text of the current day.
RaceDayData& todayRaceDay();

// Starts the current day; with runDayStart the players' start-of-day step runs too.
void beginDayForScreens(bool runDayStart);
// Resets the screens' per-day state after a day start.
void prepareDayScreens();
// Closes the day when its races are run: true when closed (auction lots reloaded unless off,
// the turn handed on); false, with nothing changed, while races remain.
bool endDayForScreens(bool& seasonEnded);
// Refills the scrolling news line with today's items and the unread mail.
void buildNewsTicker();
// After every day of a skip: stops the skip or counts the day.
void skipStepCheck();
bool playerHorseRunsSoon(bool allowTwoDays, bool& noEntries);
bool daysToNextPlayerRun(bool& runsTomorrow);
bool unnamedHorseOnSeasonStart();

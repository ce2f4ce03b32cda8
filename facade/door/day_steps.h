// The day's steps: beginning and ending a day, preparing and finishing its races, the
// single races, and the programme's days.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// ---- day and race steps (day_steps.cpp) ----
void beginDay(RaceDayData* out, bool fromStart, bool fromStartGiven);
bool endDay(bool* seasonEnded);
bool isRacingDayOver();
// Whether today, begun or still to begin, has a race left to run (an abandoned meeting has
// none): a game's day opens on it when the date moves on.
bool racingLeftToday();
// Whether all of today's racing, begun or still to begin, is abandoned.
bool racingAbandonedToday();
// Why today's racing is off: for each of the begun day's abandoned meetings the paper's
// "Today's meeting at <course> has been abandoned: ..." sentence, one after the other;
// empty when none is.
std::string abandonedRacingText();
bool isJumpsSeasonOver();
bool prepareNextRace(RaceDayData* block);
// True while the engine holds the day's current race set up by prepareNextRace, not yet
// finished (a race run meanwhile moves the day on to one nobody prepared).
bool currentRacePrepared();
void finishRace(RaceDayData* block, int formCardArg, bool skipping);
// The runner's two paddock comments from its market code, condition and fitness.
void makeRunnerComments(int runner, RaceDayRace* race);
// The runner's two paddock notes as one line; a note left at the model's empty text is not shown.
std::string paddockNotesText(const RaceDayRace& race, int runner);
// The two single-race finishes: 1 a race-kit race, 2 a league race.
void finishRaceKitRace(RaceDayData* block, int formCardArg, bool updateRatings, int ratingArg);
void finishLeagueRace(RaceDayData* block, int league, int division, int round);
// Makes one league race (source 2) or the race-kit race today's only race; false when the
// race does not exist (the single-race flag then stays set).
bool setUpSingleRace(RaceDayData* block, int league, int meeting, int raceNumber, int source);
// ---- forwarders to facade/ops and facade/formats; race-view upkeep (facade_forwarders.cpp) ----
// In game modes 3 and 4 every player trainer gets its starting owners, who send it their
// unraced youngsters (day_steps.cpp).
void assignStartingOwners();

}  // namespace GameFacade

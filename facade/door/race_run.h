// The run of a watched race as the race view drives it.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// ---- the run of a watched race (race_run.cpp) ----
void prepareRaceRun(int a, int b, int c);
void initRaceRun();
void startRaceRun(RaceState* state, bool clearOnly, int liveA, int liveB);
void stepRaceStage(int stage, int runner, RaceState* state);
void runnerFinished(int runner);
void runnerEvent(int runner, int kind);
bool riderOrderA(int runner);
bool riderOrderB(int runner);
bool riderOrderC(int runner);
bool riderOrderD(int runner);
int playerRiddenRunner();
// The ridden runner's riding level as the race view reads it (0 easing .. 8 driving); the
// next stage step rides the runner at it. 0 when the view has handed none this race.
void setRiderInput(int level);
int riderInput();
// The start reaction of a horse in the engine's race: its start delay in units of 70 ms
// (whole units); 0 for a horse not in the race.
int horseReaction(int horseId);
// Pass-throughs of the race view and the race show to the engine (race_run.cpp): the live
// start keeps the run state record for the rest of the race.
void startLiveRace(RaceState* state, std::uint32_t raceClock, bool replay);
void raceStageSituation(const std::array<int, 13>& values);
// The prize fund of today's race (meeting, race) in the game's money; 0 for none.
int todayRacePrize(int meeting, int race);
void raceTick();
// The race view's report that a runner takes off at a fence (kind 1, the engine's own cue);
// always 0.
int jumpTakeOff(int runner, int kind);
// Stores the mapped code at the followed runner's stage, with its event, unless the runner
// already carries that code there.
void setFollowedRunnerEvent(int code);
void randomMove(int code);
bool isReplay();
// Upkeep around a day (day_steps.cpp).
void resumeDay(RaceDayData* block);
void resetSingleRace(RaceDayData* block);
// Halves the form book once a game year when it holds 1000 cards or more and drops feature
// cards over 50 years old; answers the card count when it did nothing.
int trimFormBook();
bool getProgrammeDay(int day, RaceDayData* out);
int programmeDayCount();
// The race titles of day seasonDay of the season (1 = its first day), or of today + offset.
bool getDayRaceCards(int seasonDay, DayPreview* out);
bool getDayRaceCardsFromToday(int offset, DayPreview* out);
void refreshDayView(RaceDayData* out);
// The front end's road into a game (front_end_ops.cpp): today's block refilled, answering its
// meeting count; the cached season leaders of both codes worked out afresh; the betting
// mode's card of the day and deck positions forgotten.
int fillTodayRaceDay(RaceDayData* out);
void refreshTopRankings();
void resetLifestyleCards();

}  // namespace GameFacade

// The facade's calls into other owners' records that several facade files share (the entries
// window's races and their prices), and the stand-ins for the few operations whose owners offer
// nothing yet: each stand-in does nothing (or answers "none"). Saved sections written here write
// nothing and read nothing, so files stay consistent either way.
#pragma once

namespace gc {
class binaryReader;
class binaryWriter;
class day;
class race;
class racecourse;
class trainer;
}  // namespace gc
struct RaceDayRace;
struct DayPreview;

namespace pending {

// ---- the entries window's races ----
// The race record of a race of window day dayIndex (1 = today) and its course layout; none
// outside the window.
gc::race* entriesRace(int dayIndex, int meeting, int raceNumber);
const gc::racecourse* raceLayout(int dayIndex, int meeting, int raceNumber);
// Refreshes the prices of a race's runner lines from the bookmaker.
void refreshRunnerPrices(int dayIndex, int meeting, int raceNumber, RaceDayRace* race);

// ---- the rankings ----
// The leaders of every code (jockeys, trainers, owners, the top horses) worked out again when next read.
void workOutLeaders();

// ---- stand-ins: saved-game sections without a saved form yet ----
// The game root's four arrays of 32 text pointers (the game root keeps none yet).
void writeGameRootTexts(gc::binaryWriter& out);
bool readGameRootTexts(gc::binaryReader& in);

// ---- the programme ----
// The programme's meetings and races of a day of the year (year + 1 when wrapped).
void fillDayPreview(int dayOfYear, bool nextYear, DayPreview* out);

// ---- stand-ins: the trainers and the engine ----
// A player trainer's notes on today's runners.
void reportTodaysRunners(gc::trainer* t);
// The engine's list of runners kept between races.
void clearEngineAuxList();

// ---- stand-ins: single races ----
// The league store's day of a league race (its current day), with the race marked; none yet.
gc::day* leagueRaceDay(int league, int meeting, int raceNumber);
void markRaceKitRace(gc::day* d, int meeting, int raceNumber);
// Each runner's jockey as its trainer chooses for the race, riding code (7, 0), and its orders
// from the league or race-kit entry.
void bookSingleRaceJockeys(gc::day* d, int meeting, int raceNumber);
// The meeting's weather and going rolled for today and stored with the day.
void rollSingleRaceConditions(gc::day* d, int meeting);
// The race's entries closed and the day's markets made.
void closeEntriesAndMakeMarkets(gc::day* d, int meeting, int raceNumber);
void leagueResultRecord(int league, int division, int round);
void leagueRecordResult(int league, int division, int round);

}  // namespace pending

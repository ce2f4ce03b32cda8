// The facade's calls into parts of the game that offer nothing yet: each call has one function
// here, which does nothing (or answers "none") until its owner provides the operation. Saved
// sections written here write nothing and read nothing, so files stay consistent either way.
#pragma once

#include <cstdint>
#include <string>

namespace gc {
class binaryReader;
class binaryWriter;
class day;
class race;
class racecourse;
class horse;
class trainer;
}  // namespace gc
struct RaceDayData;
struct RaceDayRace;
struct DayPreview;
struct RaceState;

namespace pending {

// ---- saved-game sections without a saved form yet ----
// The game root's four arrays of 32 text pointers (the game root keeps none yet).
void writeGameRootTexts(gc::binaryWriter& out);
bool readGameRootTexts(gc::binaryReader& in);
void writeLegends(gc::binaryWriter& out);
bool readLegends(gc::binaryReader& in);
// The horse database's and the all-time greats' own files beside the saved game.
bool writeHorseDatabaseFile(const std::string& dataFolder, const std::string& databaseName);
bool writeAllTimeGreatsFile(const std::string& dataFolder);
void readAllTimeGreats(const std::string& dataFolder);

// ---- the entries window ----
// The window's first day (the current day after a load or a day's start); none yet.
gc::day* entriesFirstDay();
// Days in the window (at most 37).
int entriesDayCount();
// Rolls the window and settles its new first day.
void beginRaceDay(bool fromStart);
// The day's next meeting with races left.
int dayNextMeeting(gc::day* d);
// Fills the block for window day dayIndex (1 = today).
void fillDayView(int dayIndex, RaceDayData* out, bool previewMode);
// The race record of a race of window day dayIndex (1 = today) and its course layout.
gc::race* entriesRace(int dayIndex, int meeting, int raceNumber);
const gc::racecourse* raceLayout(int dayIndex, int meeting, int raceNumber);
// Refreshes the prices of a race's runner lines from the bookmaker.
void refreshRunnerPrices(int dayIndex, int meeting, int raceNumber, RaceDayRace* race);
// The programme's meetings and races of a day of the year (year + 1 when wrapped).
void fillDayPreview(int dayOfYear, bool nextYear, DayPreview* out);
// A player trainer's notes on today's runners.
void reportTodaysRunners(gc::trainer* t);
// The bookmaker's end of the day and the current meeting moved on.
void closeRaceDay();

// ---- the race engine and the race's result ----
// The race's final entries and draws, its repricing, the tipsters' picks.
bool preRaceSetUp(RaceDayData* block);
void recordRaceForm(int kind, int formCardArg);
// The ratings step of the engine's post-race update for the current race.
void postRaceRatings(int ratingArg);
// The first result bytes (placed runners, winner first) of a race of the day; false when none.
bool raceResultBytes(const gc::day* d, int meeting, int raceNumber, unsigned char out[5]);

// ---- single races ----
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
void clearEngineAuxList();

// ---- the race engine's run of a watched race ----
void enginePrepareRace(int a, int b, int c);
void engineInitRaceRun();
// Clears the engine's live block only.
void engineClearLive();
// The engine's segment step (stage 0: the whole race plan) with the leader's situation and the
// player's input.
void engineSegmentStep(int stage, int runner, int input);
// The engine marks the runner (or has a steering value): the player's input becomes 3.
bool engineSteersRunner(int runner);
// Copies the stage's per-runner values (and at the race's end its end value) into the state.
void engineCopyStage(int stage, RaceState* state, bool withEndValue);
void engineStartLive(int a, int b);
// The race's distance in furlongs as the engine runs it.
float engineRaceDistance();
bool engineRiderOrder(int which, int runner);
void engineRunnerEvent(int runner, int kind);
void engineRunnerFinished(int runner);
int enginePlayerRiddenRunner();
// The current race's data copied into the race view's record.
void raceViewFill(RaceState* state);
// A runner of the current race has the live-order code 4.
bool anyRunnerWithLiveOrder4();
// The final show: the current race repriced once more at the off.
void repriceFinalShow();

// ---- rankings ----
// The leaders of every code worked out again.
void workOutLeaders();

}  // namespace pending

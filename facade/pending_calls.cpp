// The facade's calls that wait for their owners' operations: each does nothing yet.
#include "facade/pending_calls.h"

namespace pending {

void writeGameRootTexts(gc::binaryWriter&) {}
bool readGameRootTexts(gc::binaryReader&) { return true; }
void writeLegends(gc::binaryWriter&) {}
bool readLegends(gc::binaryReader&) { return true; }
bool writeHorseDatabaseFile(const std::string&, const std::string&) { return true; }
bool writeAllTimeGreatsFile(const std::string&) { return true; }
void readAllTimeGreats(const std::string&) {}

gc::day* entriesFirstDay() { return nullptr; }
int entriesDayCount() { return 0; }
void beginRaceDay(bool) {}
int dayNextMeeting(gc::day*) { return 1; }
void fillDayView(int, RaceDayData*, bool) {}
gc::race* entriesRace(int, int, int) { return nullptr; }
const gc::racecourse* raceLayout(int, int, int) { return nullptr; }
void refreshRunnerPrices(int, int, int, RaceDayRace*) {}
void fillDayPreview(int, bool, DayPreview*) {}
void reportTodaysRunners(gc::trainer*) {}
void closeRaceDay() {}

bool preRaceSetUp(RaceDayData*) { return true; }
void recordRaceForm(int, int) {}
void clearEngineAuxList() {}
void postRaceRatings(int) {}
bool raceResultBytes(const gc::day*, int, int, unsigned char out[5]) {
    for (int i = 0; i < 5; ++i) out[i] = 0;
    return false;
}

gc::day* leagueRaceDay(int, int, int) { return nullptr; }
void markRaceKitRace(gc::day*, int, int) {}
void bookSingleRaceJockeys(gc::day*, int, int) {}
void rollSingleRaceConditions(gc::day*, int) {}
void closeEntriesAndMakeMarkets(gc::day*, int, int) {}
void leagueResultRecord(int, int, int) {}
void leagueRecordResult(int, int, int) {}

void enginePrepareRace(int, int, int) {}
void engineInitRaceRun() {}
void engineClearLive() {}
void engineSegmentStep(int, int, int) {}
bool engineSteersRunner(int) { return false; }
void engineCopyStage(int, RaceState*, bool) {}
void engineStartLive(int, int) {}
float engineRaceDistance() { return 0.0f; }
bool engineRiderOrder(int, int) { return false; }
void engineRunnerEvent(int, int) {}
void engineRunnerFinished(int) {}
int enginePlayerRiddenRunner() { return 0; }
void raceViewFill(RaceState*) {}
bool anyRunnerWithLiveOrder4() { return false; }
void repriceFinalShow() {}

void workOutLeaders() {}

}  // namespace pending

// The race view's spine: entering, clocking, stepping, finishing and leaving a race.
#include "race3d/view/race_view.h"

RaceViewResources& raceView() {
    static RaceViewResources resources;
    return resources;
}

void enterRaceView() {}
void enterGallopsView() {}
void enterRaceReplay(bool) {}
void raceViewSetup(bool) {}
bool raceViewStart() { return true; }
void raceViewFrame() {}
std::uint32_t raceClockMs() { return raceView().state.raceClock; }
void setNormalSpeed() {}
void setSlowMotion() {}
void setFastMode() {}
void raceStageStep() {}
void raceCatchUp() {}
void runStagesTo(bool, bool) {}
void runAllStages() {}
void skipRaceAhead() {}
void quitRaceNow() {}
void startRace() {}
void endRace(bool, bool, int, int) {}
void leaveRaceView() {}
void runRaceWithoutView() {}
void selectCurrentRace() {}
bool runnerStillRacing(int) { return true; }
bool isFinalStretch() { return false; }
void stopRaceSounds(bool) {}
void stopRideController() {}
void useDayRaceData() {}
bool quitRaceAndLeave() { return true; }
bool racesIn3D() { return false; }
void drawResultOverlay() {}
bool raceHasReplay() { return false; }
void startRaceReplay() {}
void writeHighScore(std::int32_t, const char*, int) {}
bool raceViewHoldsRaceDayFlag() { return false; }
void retroRaceViewFrame() {}

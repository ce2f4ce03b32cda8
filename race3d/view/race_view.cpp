// The race view's entries: which race it runs, the common set-up and the first frame that hands
// the race to the engine.
#include "race3d/view/race_view.h"

#include <algorithm>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/sprite.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "race3d/view/race_view_parts.h"

namespace {

constexpr int kStagesPerFurlong = 4;
constexpr int kNeutralRiderInput = 3;
constexpr std::int32_t kIntroDelayMs = 3000;
constexpr float kMaxFurlongs = 39.0f;
constexpr const char* kLoadingPicture = "3D/wp2.png";

}  // namespace

RaceViewResources& raceView() {
    static RaceViewResources resources;
    return resources;
}

namespace raceview {

std::uint32_t nowMs() {
    const RaceViewResources& v = raceView();
    return v.clockSource ? v.clockSource() : KMiscTools::getMilliseconds();
}

int frameKey() { return g_gui ? g_gui->lastKey() : 0; }

void resetClockStamps() { raceView().state.clockStamp = raceView().state.raceClock; }

std::uint32_t offDueAt() {
    const RaceViewResources& v = raceView();
    // On a course drawn in 3D the stalls open soon after the camera has found the field; a
    // ridden runner gives the player longer to settle. Elsewhere the intro delay holds.
    constexpr std::int32_t kOffOnCourse = 1000, kSettleWithRider = 4000;
    std::int32_t wait = v.introDelayMs;
    if (sceneLoaded()) wait = kOffOnCourse + (v.watchedRunner != 0 ? kSettleWithRider : 0);
    return v.state.startClock[0] + static_cast<std::uint32_t>(wait);
}

void clearBendFlags() {
    RaceState& rs = raceView().state;
    rs.runnerBendAngle.fill(0.0f);
    rs.runnerBendKind.fill(0.0f);
}

}  // namespace raceview

bool racesIn3D() {
    // The betting and life mode shows its races on the shop's television until the shop hands
    // one over at its off.
    return g_appSettings.raceGraphicsSwitch != 0 &&
           (g_generalSettings.gameMode() != kBettingLifeGameMode || raceView().shopRaceIn3D != 0);
}

int resultPlacesShown(int runners) { return runners < 8 ? 2 : runners < 16 ? 3 : 4; }

void useDayRaceData() { raceView().raceDay = &dayView(); }

void selectCurrentRace() {
    RaceViewResources& v = raceView();
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    v.noteDay = GameFacade::currentDay();
    v.noteMeeting = meeting;
    v.noteRace = race;
    v.currentRace = nullptr;
    v.raceName = nullptr;
    if (v.raceDay == nullptr || meeting < 1 || meeting >= kBlockMeetingEntries || race < 1 || race >= kBlockRaceEntries)
        return;
    v.currentRace = &v.raceDay->meetings[meeting].races[race];
    v.raceName = v.currentRace->raceName;
}

namespace {

// The racecourse view of the current meeting and the race's weather.
void fillCourseAndWeather() {
    RaceViewResources& v = raceView();
    v.courseViewValid = false;
    v.state.raceWeather = 0;
    if (v.raceDay == nullptr || v.currentRace == nullptr || !GameFacade::gameRunning()) return;
    const RaceDayMeeting& m = v.raceDay->meetings[v.noteMeeting];
    v.courseViewValid = GameFacade::getCourseView(v.courseView, m.courseId, v.currentRace->layout, 0);
    v.state.raceWeather = m.weatherCode;
}

// The clock fields of a new race: no fast or slow period, no offset.
void resetClock() {
    RaceState& rs = raceView().state;
    rs.clockRate = 1.0;
    rs.fastSince = rs.fastMs = rs.slowSince = rs.slowMs = 0;
    rs.clockOffset = 0;
    rs.catchUpStage = 0;
    rs.raceClock = raceClockMs();
    raceview::resetClockStamps();
}

}  // namespace

void enterRaceView() {
    RaceViewResources& v = raceView();
    v.gallopsMode = 0;
    v.raceDay = &dayView();
    v.noViewRun = v.keepCourse = 0;
    v.state.replayMode = 0;
    v.replayFromFinish = 0;
    resetClock();
    selectCurrentRace();
    fillCourseAndWeather();
    v.liveResult = 1;
    // The crowd's own cues are the player's choice, and only where the race is drawn.
    v.crowdSoundOption = racesIn3D() && g_generalSettings.getByte(GeneralSettings::kCrowdSoundOption) != 0 ? 1 : 0;
    raceViewSetup(racesIn3D());
}

namespace {

// The loading picture over the screen the race is entered from: it stays up while the next frame
// loads the course.
void drawLoadingPicture() {
    static Sprite loading;
    static bool tried = false;
    if (!tried) {
        tried = true;
        loading.load(kLoadingPicture, 255);
    }
    if (!g_gui || loading.width() <= 0) return;
    g_gui->fillRect(0, 0, static_cast<float>(g_gameWidth), static_cast<float>(g_gameHeight), 0x80000000u);
    loading.blit((g_gameWidth - loading.width()) / 2, (g_gameHeight - loading.height()) / 2);
}

}  // namespace

void raceViewSetup(bool loadScreen) {
    RaceViewResources& v = raceView();
    if (loadScreen && v.noViewRun == 0 && g_gui) drawLoadingPicture();
    v.viewOpen = 1;
    v.riderInput = kNeutralRiderInput;
    v.riderInputMax = 0;
    v.riderInputMin = 99;
    v.viewPhase = kViewPreRace;
    v.introDelayMs = kIntroDelayMs;
    v.resultShown = 0;
    v.overlayAlpha = 0.0f;
    v.startPending = 1;
    v.cameraClockPending = 1;
    v.fenceCount = 0;
    v.raceStarted = 0;
    v.offAnnounced = 0;
    // Without the crowd's own cues the spoken commentator calls the race, from then on for good.
    if (v.crowdSoundOption == 0) v.spokenCommentary = 1;
    // No head-mounted display is driven here.
    v.headset = nullptr;
}

bool raceViewStart() {
    RaceViewResources& v = raceView();
    RaceState& rs = v.state;
    // A fresh record for the engine; the view's clock and weather carry over.
    const RaceState kept = rs;
    rs = RaceState{};
    rs.clockRate = kept.clockRate;
    rs.fastSince = kept.fastSince;
    rs.fastMs = kept.fastMs;
    rs.slowSince = kept.slowSince;
    rs.slowMs = kept.slowMs;
    rs.clockOffset = kept.clockOffset;
    rs.raceWeather = kept.raceWeather;
    rs.replayMode = kept.replayMode;
    rs.catchUpStage = 0;
    v.approachingBend = v.inBend = v.leavingBend = 0;
    v.slopeCursor = 0;

    const float furlongs = v.currentRace != nullptr ? std::clamp(v.currentRace->distance, 0.0f, kMaxFurlongs) : 0.0f;
    rs.stageCount = static_cast<std::int32_t>(furlongs * static_cast<float>(kStagesPerFurlong));
    v.resultPending = 1;
    v.placesShown = resultPlacesShown(v.currentRace != nullptr ? v.currentRace->runners : 0);

    rs.raceClock = raceClockMs();
    rs.clockStamp = rs.raceClock;
    v.raceStarted = 0;
    v.trialRace = GameFacade::isGallopsMode() ? 1 : 0;
    rs.currentStage = 1;
    rs.courseHand = v.courseViewValid && v.courseView.direction != 0 ? 1 : 0;
    if (!v.courseViewValid) rs.courseHand = 1;

    raceview::weatherSetUp();
    if (v.keepCourse == 0) raceview::sceneLoadForRace();
    // The engine takes the race: the one the day prepared, or the current one made ready now;
    // a gallop is the yard's own race day, set up by the gallops screen.
    if (rs.replayMode == 0 && GameFacade::gameRunning() && v.raceDay != nullptr) {
        if (v.gallopsMode != 0) GameFacade::prepareGallopsRun();
        else if (!GameFacade::currentRacePrepared()) GameFacade::prepareNextRace(v.raceDay);
        else GameFacade::initRaceRun();
    }
    rs.startClock[0] = rs.raceClock;
    rs.startClock[1] = 0;
    raceview::atmosphereSetUp();
    if (v.noViewRun == 0 && racesIn3D() && g_gui) {
        raceview::hudSetUp();
        raceview::sceneDressRunners();
    }
    return true;
}

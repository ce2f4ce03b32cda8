// The race view (screen 900): one race of the day run in real time through the race engine,
// clocked, stepped stage by stage, skipped, finished and left; its replays, the home-gallops
// view and the television race frame of the betting shop. The view reaches the game only
// through GameFacade; RaceState is the record it shares with the engine, the actors and the
// commentators.
#pragma once

#include <cstdint>

#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "model/engine/race_state.h"
#include "model/rules/entry_checks.h"

// The HUD's own sprites and per-race state live with the HUD; the view keeps them here.
struct RaceHudResources;

// Phases of the view.
constexpr int kViewIdle = 0;
constexpr int kViewPreRace = 1;
constexpr int kViewRacing = 3;
constexpr int kViewReplay = 4;
constexpr int kViewFinished = 5;

// Single-race kinds.
constexpr std::uint8_t kRaceOfTheDay = 0;
constexpr std::uint8_t kRaceKitRace = 1;
constexpr std::uint8_t kLeagueRace = 2;

// Shop commands of the television race.
constexpr std::uint8_t kShopNoCommand = 0;
constexpr std::uint8_t kShopTookRace = 1;
constexpr std::uint8_t kShopRunToEnd = 2;

struct RaceViewResources {
    RaceDayData* raceDay = nullptr;
    // The block the home gallops are set up in (the gallops screen lends it).
    RaceDayData* gallopsBlock = nullptr;
    RaceDayRace* currentRace = nullptr;
    std::int32_t viewPhase = kViewIdle;
    std::uint8_t startPending = 0;
    std::uint8_t raceStarted = 0;
    std::uint8_t cameraClockPending = 0;
    std::uint8_t resultPending = 0;
    std::uint8_t resultShown = 0;
    std::uint8_t liveResult = 0;
    std::uint8_t gallopsMode = 0;
    std::uint8_t noViewRun = 0;
    std::uint8_t keepCourse = 0;
    std::uint8_t trialRace = 0;
    std::uint8_t singleRaceMode = kRaceOfTheDay;
    std::int8_t watchedRunner = 0;
    std::int32_t introDelayMs = 3000;
    std::int8_t riderInput = 3;
    std::int8_t riderInputMax = 0;
    std::int8_t riderInputMin = 99;
    std::uint8_t spokenCommentary = 0;
    // The crowd's own cues; the commentators then run only in the feature race. Taken from the
    // player's option as a race is entered.
    std::uint8_t crowdSoundOption = 0;
    void* headset = nullptr;
    std::int32_t fenceCount = 0;
    std::uint8_t blinkOn = 0;

    // The race: its record shared with the engine, its course and its place in the day.
    RaceState state;
    RacecourseView courseView{};
    bool courseViewValid = false;
    const char* raceName = nullptr;
    std::int32_t noteDay = 0, noteMeeting = 0, noteRace = 0;
    std::uint32_t catchUpStartClock = 0;
    std::uint32_t blinkClock = 0;
    // The leader's bend situation at the last stage, from the route (none without one).
    std::uint8_t approachingBend = 0, inBend = 0, leavingBend = 0;
    std::int32_t slopeCursor = 0;
    std::uint8_t offAnnounced = 0;      // the "they're off" check of stage 1 has run
    std::uint8_t startSoundDue = 0;
    std::uint8_t replayFromFinish = 0;  // the replay follows the race just run
    std::uint8_t fastModeLocked = 0;
    std::uint8_t viewOpen = 0;          // entered and not yet left

    // Result overlay.
    float overlayAlpha = 0.0f;          // 0 when raised; the first frame drawn notes the time
    std::uint32_t overlayRaisedMs = 0;
    std::int32_t placesShown = 2;
    std::uint8_t recordTime = 0;
    std::uint32_t winningTimeMs = 0;
    std::int32_t resultsStored = 0;     // results stored by this view since start-up
    // The stored card of a replay and of the gallops view.
    gc::RaceCardView card{};
    bool cardValid = false;

    // View state kept between races.
    std::uint8_t runnerListShown = 1;
    std::uint8_t largeHud = 0;
    RaceHudResources* hud = nullptr;

    // Television race of the betting shop.
    std::uint8_t newTvRace = 0;
    std::uint8_t shopRaceCommand = kShopNoCommand;
    std::uint8_t shopLeaving = 0;
    std::uint8_t shopStoresResult = 1;
    std::int32_t marketUpdatesSeen = 0;
    std::int32_t secondsToOff = 0;

    // The framework timer the race clock runs on; tests hand in their own.
    std::uint32_t (*clockSource)() = nullptr;
    // The view's frames are shown at most raceview::kFrameIntervalMs apart: when the next is due
    // on the frame clock (the framework timer), and how the view sleeps until then; tests hand
    // in their own clock and sleep.
    std::uint32_t nextFrameDueMs = 0;
    std::uint8_t frameDueSet = 0;
    std::uint32_t (*frameClock)() = nullptr;
    void (*frameSleep)(std::uint32_t ms) = nullptr;
    // The betting shop's frame of its television race (the shop lends it); entered: the shop's
    // set-up is due. False when the shop does not take the frame.
    bool (*tvRaceShowFrame)(bool entered) = nullptr;
    // A race the betting shop handed to the 3D view at its off; once the view is left the shop's
    // next-race step (the shop lends it) settles the race at (meeting, race) and goes on.
    std::uint8_t shopRaceIn3D = 0;
    void (*shopNextRace)(int meeting, int race) = nullptr;
    // The shop's race was handed over by its "TO 2F OUT": at the off the view runs it unseen to
    // two furlongs out and shows the rest.
    std::uint8_t shopFromTwoFurlongs = 0;
};

// The view's one state object.
RaceViewResources& raceView();

// Entries.
void enterRaceView();
void enterGallopsView();
void enterRaceReplay(bool loadScreen);
void raceViewSetup(bool loadScreen);
bool raceViewStart();
void raceViewFrame();

// Race clock and speeds.
std::uint32_t raceClockMs();
void setNormalSpeed();
void setSlowMotion();
void setFastMode();

// Stages.
void raceStageStep();
void raceCatchUp();
void runStagesTo(bool currentStageDone, bool untilOver);
void runAllStages();
// The stages up to the given one run at once, unseen; the view goes on from there.
void runAheadTo(int stage);
// Space after the off: the race runs unseen to its last stage.
void skipRaceAhead();
// From the off, the race run unseen to two furlongs out (the shop's "TO 2F OUT").
void skipToTwoFurlongsOut();
// Escape after the off: the race runs to its end and the view leaves with its result stored.
void quitRaceNow();

// Start, finish and leave.
void startRace();
void endRace(bool forceLeave, bool storeResult, int nextRaceArg, int resultArg);
void leaveRaceView();
// The current race computed to its result without 3D (the engine's own run without a view
// keeps the name runRaceWithoutView).
void runRaceUnseen();
void selectCurrentRace();
bool runnerStillRacing(int runner);
// The number on runner's saddle cloth: the race card's, or its place in the field where the card
// gives none. Every list, the cloth itself and the result show this one number.
int saddleClothNumber(int runner);
bool isFinalStretch();
void stopRaceSounds(bool stopSpeech);
void stopRideController();
void useDayRaceData();
bool quitRaceAndLeave();
// Whether races are shown in 3D: the display setting; in the betting and life mode only the race
// the shop handed to the view, every other one being the shop's television race.
bool racesIn3D();

// Result overlay, replays, gallops.
// The places the result of a race of that many runners lists: those the place terms pay, 2
// under 8 runners, 3 under 16, else 4.
int resultPlacesShown(int runners);
void drawResultOverlay();
bool raceHasReplay();
void startRaceReplay();
void writeHighScore(std::int32_t score, const char* name, int slot);
// Asked by the race-day screen before it clears a flag of its own; the view never holds one.
bool raceViewHoldsRaceDayFlag();

// Television race frame (races not shown in 3D).
void retroRaceViewFrame();

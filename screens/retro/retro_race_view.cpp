// The betting shop's race view: each race entered, shown through the TV race show, started at
// its off time, ticked on real time (or skipped) to its finish and stored.
#include "screens/retro/retro_race_view.h"

#include <malloc.h>

#include <algorithm>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "framework/core/KMiscTools.h"
#include "model/engine/race_state.h"
#include "race3d/view/race_view.h"
#include "screens/retro/counter_slips.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/shop_buttons.h"
#include "screens/retro/tv_race_show.h"
#include "screens/retro/tv_racing_pictures.h"
#include "screens/stable/day_flow.h"

RetroRaceView g_retroRaceView;

namespace {

constexpr int kKeySpace = 4;
constexpr std::uint32_t kRaceClockAtOff = 10000;
// Race-clock steps of a skip: short enough that no stage is passed without its step.
constexpr std::uint32_t kSkipStepMs = 50;
// A live race that has not finished in this much race time is ended unseen.
constexpr std::uint32_t kLongestRaceMs = 30 * 60 * 1000;
constexpr int kStagesPerFurlong = 4;
constexpr int kSkipEndsHoldEffect = 8;
constexpr int kMinutesWalkingHome = 4;

RaceState& liveRecord() {
    static RaceState state;
    return state;
}

bool bettingMode() { return g_generalSettings.gameMode() == kBettingLifeGameMode; }

int currentRaceKey() {
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    return slipRaceKey(GameFacade::currentDay(), meeting, race);
}

// What the televisions read of the race.
void tellTelevisions() {
    const RaceState& rs = liveRecord();
    TvRaceView& tv = g_tvRaceView;
    tv.stage = rs.currentStage;
    tv.stageCount = rs.stageCount;
    tv.raceClock = rs.raceClock;
    tv.leaderProgress = rs.leader > 0 && rs.leader < kRaceStateRunners ? static_cast<float>(rs.progress[static_cast<std::size_t>(rs.leader)]) : 0;
    tv.fastForwarded = g_shop.fastForwarded != 0;
    tv.inRunning = raceInRunning();
    for (int i = 1; i < kBlockRunnerEntries && i < kRaceStateRunners; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        tv.fell[at] = rs.fellFlag[at];
        tv.pulledUp[at] = rs.pulledUp[at];
        tv.unseated[at] = rs.outFlag1[at];
    }
    // While the race is run the board lists the running order.
    if (tv.raceState == kRetroRacing)
        for (int p = 1; p < kMaxBoardRunners && p < kRaceStateRunners; ++p) g_retroAssets.runnerOrder[static_cast<std::size_t>(p)] = rs.order[static_cast<std::size_t>(p)];
}

// One step of the race clock, with the stage's step when the leader reached a new stage.
void tickRace(std::uint32_t ms) {
    RaceState& rs = liveRecord();
    rs.raceClock += ms;
    GameFacade::raceTick();
    if (rs.stageChanged != 0) {
        rs.stageChanged = 0;
        GameFacade::stepRaceStage(rs.currentStage, 0, &rs);
    }
}

// The finishing order of the race at (meeting, race) for the result on the main TV: the live
// record's order, or the day block's result of a race resolved unseen.
void fillFinishOrder(int meeting, int raceIndex) {
    const RaceState& rs = liveRecord();
    TvRaceView& tv = g_tvRaceView;
    tv.finishOrder.fill(0);
    tv.outOfRace.fill(0);
    if (meeting < 1 || meeting >= kBlockMeetingEntries || raceIndex < 1 || raceIndex >= kBlockRaceEntries) return;
    const RaceDayMeeting& m = todayRaceDay().meetings[meeting];
    const int runners = std::clamp(m.races[raceIndex].runners, 0, std::min(kRaceStateRunners, kBlockRunnerEntries) - 1);
    // The race just run lists the places its result panel lists; the racing-over list and the
    // latest result channel keep their own count.
    tv.placesWanted = resultPlacesShown(runners);
    if (!g_retroRaceView.live) {
        for (int p = 0; p < kBlockResultBytes && p + 1 < kBlockRunnerEntries; ++p)
            tv.finishOrder[static_cast<std::size_t>(p) + 1] = m.results[raceIndex][p];
        return;
    }
    for (int p = 1; p <= runners; ++p) tv.finishOrder[static_cast<std::size_t>(p)] = rs.order[static_cast<std::size_t>(p)];
    for (int i = 1; i <= runners; ++i)
        tv.outOfRace[static_cast<std::size_t>(i)] = rs.finishClock[static_cast<std::size_t>(i)] == 0 ? 1 : 0;
}

// The market's moves spread over the time to the off, the last a share before it.
void paceMarket() {
    RetroRaceView& v = g_retroRaceView;
    const int made = GameFacade::marketUpdateCount(), most = GameFacade::maxMarketUpdates();
    if (made >= most || v.marketPace <= 0) return;
    const int left = std::abs(GameFacade::secondsSince(retroOffHour(), retroOffMinute()));
    if (left < (most - made) * v.marketPace) g_shop.marketValue = GameFacade::updateMarket(&todayRaceDay()) ? 1 : 0;
}

void makeEveryMarketMove() {
    for (int n = 0; n < GameFacade::maxMarketUpdates() && GameFacade::updateMarket(&todayRaceDay()); ++n) {
    }
}

void stepLiveRace() {
    RetroRaceView& v = g_retroRaceView;
    const std::uint32_t now = KMiscTools::getMilliseconds();
    std::uint32_t due = now - v.lastTickMs;
    v.lastTickMs = now;
    while (due > 0 && liveRecord().raceOver == 0) {
        const std::uint32_t step = std::min(due, kSkipStepMs);
        tickRace(step);
        due -= step;
    }
    tellTelevisions();
    if (liveRecord().raceOver != 0 || liveRecord().raceClock - kRaceClockAtOff > kLongestRaceMs) endRetroRace(false);
}

// A clock that went past the off minute without a frame at it (a long frame, a paused game
// resumed) still starts the race rather than leaving the shop waiting for a minute gone by.
bool clockPastOff() {
    int hour = 0, minute = 0, second = 0;
    GameFacade::getPlayClock(&hour, &minute, &second);
    const int now = hour * 60 + minute, off = retroOffHour() * 60 + retroOffMinute();
    return off > 0 && now > off;
}

// The shop's part of a finish whose result is stored: the main TV's result, the slips captured
// with their returns, the next race made current.
void settleStoredRace(int meeting, int race) {
    RetroRaceView& v = g_retroRaceView;
    fillFinishOrder(meeting, race);
    captureRaceSlips(meeting, race);
    v.raceFinished = true;
    v.live = false;
    retroNextRace(false, true);
    // The slips keep showing the captured bets with their returns while the next race is current.
    g_slipCapture.raceKey = currentRaceKey();
}

// With races shown in 3D the race view runs the race from its off and stores its result; the
// shop takes over again at its next-race step.
bool raceShownIn3D() { return g_appSettings.raceGraphicsSwitch != 0; }

void handRaceToView(bool fromTwoFurlongs) {
    // A race the engine cannot take stays on the television, which stores it as run unseen.
    if (!GameFacade::currentRacePrepared() && !GameFacade::prepareNextRace(&todayRaceDay())) {
        startRetroRace();
        return;
    }
    RaceViewResources& view = raceView();
    view.shopRaceIn3D = 1;
    view.shopFromTwoFurlongs = fromTwoFurlongs ? 1 : 0;
    // Both skips are spent on this race, as after a skip on the television.
    if (fromTwoFurlongs) g_shop.fastForwarded = 1;
    view.shopNextRace = [](int meeting, int race) {
        if (!GameFacade::gameRunning() || g_retroRaceView.raceFinished) return;
        g_retroRaceView.live = false;
        settleStoredRace(meeting, race);
    };
    stopRetroSounds();
    g_tvRaceView.raceState = kRetroRacing;
    enterRaceView();
}

// The show's requests after the shop's frame.
void reactToShow() {
    RetroRaceView& v = g_retroRaceView;
    TvRaceView& tv = g_tvRaceView;
    if (g_retroExitFaded) {
        leaveRetroShop();
        return;
    }
    if (g_shop.skipRequest != kNoSkipRequest && retroRaceStarted()) {
        g_shop.tvRaceStartMs = 0;
        g_gui->playSound(kSkipEndsHoldEffect);
        return;
    }
    if (v.raceFinished) {
        // The next race is shown once the result has been on the main TV for its time.
        if (!retroRaceStarted() && !g_retroAssets.racingOver && currentRaceKey() != v.raceKey) enterRetroRaceView();
        return;
    }
    if (g_retroAssets.racingOver) return;
    if (tv.raceState <= kRetroWaiting) {
        if (g_shop.skipRequest != kNoSkipRequest) {
            makeEveryMarketMove();
            setRetroClockToOffTime();
        } else {
            paceMarket();
        }
        if (retroClockAtOffTime() || clockPastOff()) {
            // A race skipped whole is the television's, run to its end at once; one skipped to two
            // furlongs out is shown in 3D from there.
            if (raceShownIn3D() && g_shop.skipRequest != kSkipRace) {
                handRaceToView(g_shop.skipRequest == kSkipToTwoFurlongs);
                return;
            }
            startRetroRace();
        }
        if (g_shop.skipRequest == kSkipRace && tv.raceState == kRetroRacing) runRetroRaceToEnd();
        else if (g_shop.skipRequest == kSkipToTwoFurlongs && tv.raceState == kRetroRacing) skipRetroRaceToTwoFurlongs();
        return;
    }
    if (tv.raceState != kRetroRacing) return;
    const bool space = g_gui->lastKey() == kKeySpace && raceInRunning();
    const bool toTwoFurlongs = g_shop.skipRequest == kSkipToTwoFurlongs || g_shop.skipRequest == kSkipForward || space;
    if (!g_shop.fastForwarded && toTwoFurlongs) skipRetroRaceToTwoFurlongs();
    else if (g_shop.skipRequest == kSkipRace) runRetroRaceToEnd();
    else stepLiveRace();
}

}  // namespace

RaceState& retroRaceState() { return liveRecord(); }

void enterRetroRaceView() {
    RetroRaceView& v = g_retroRaceView;
    const int key = currentRaceKey();
    // Back from the race card, the coupon or the paper: the race goes on where it was.
    if (key == v.raceKey && v.prepared && !v.raceFinished) return;
    const bool freshRace = !v.raceFinished;
    v = RetroRaceView{};
    v.raceKey = key;
    // The day's flow prepared the race after the last one; a race entered from the hub is made
    // the engine's own again, and so is one whose predecessor the clock ran unseen meanwhile.
    if (GameFacade::gameRunning() && !GameFacade::isRacingDayOver() && (freshRace || !GameFacade::currentRacePrepared()))
        GameFacade::prepareNextRace(&todayRaceDay());
    g_tvRaceView.raceState = kRetroBeforeOff;
    g_tvRaceView.stage = g_tvRaceView.stageCount = 0;
    g_tvRaceView.raceClock = 0;
    g_tvRaceView.leaderProgress = 0;
    g_tvRaceView.inRunning = false;
    g_tvRaceView.fell.fill(0);
    g_tvRaceView.pulledUp.fill(0);
    g_tvRaceView.unseated.fill(0);
}

void startRetroRace() {
    RetroRaceView& v = g_retroRaceView;
    RaceState& rs = liveRecord();
    rs = RaceState{};
    rs.courseHand = 1;
    rs.raceClock = kRaceClockAtOff;
    // Only a race the engine holds can run live; one nobody prepared is set up now.
    if (!GameFacade::currentRacePrepared()) GameFacade::prepareNextRace(&todayRaceDay());
    GameFacade::prepareRaceRun(0, 0, 0);
    GameFacade::startRaceRun(&rs, false, static_cast<int>(rs.raceClock), 0);
    v.live = true;
    v.lastTickMs = KMiscTools::getMilliseconds();
    g_tvRaceView.raceState = kRetroRacing;
    tellTelevisions();
    // A race the engine could not take has no stages: it is stored as run unseen.
    if (rs.stageCount <= 0) {
        v.live = false;
        endRetroRace(true);
    }
}

void skipRetroRaceToTwoFurlongs() {
    RaceState& rs = liveRecord();
    const int target = rs.stageCount - 2 * kStagesPerFurlong + 1;
    for (std::uint32_t run = 0; rs.raceOver == 0 && rs.currentStage < target && run < kLongestRaceMs; run += kSkipStepMs)
        tickRace(kSkipStepMs);
    g_shop.fastForwarded = 1;
    g_retroRaceView.lastTickMs = KMiscTools::getMilliseconds();
    tellTelevisions();
    if (rs.raceOver != 0) endRetroRace(false);
}

void runRetroRaceToEnd() {
    RaceState& rs = liveRecord();
    for (std::uint32_t run = 0; rs.raceOver == 0 && run < kLongestRaceMs; run += kSkipStepMs) tickRace(kSkipStepMs);
    tellTelevisions();
    endRetroRace(false);
}

void endRetroRace(bool forced) {
    RetroRaceView& v = g_retroRaceView;
    if (!GameFacade::gameRunning() || v.raceFinished) return;
    if (forced && v.live && liveRecord().raceOver == 0) {
        runRetroRaceToEnd();
        return;
    }
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    // Stored through the facade; a race not run live (or cut short) is resolved there unseen.
    GameFacade::finishRace(&todayRaceDay(), 1, !v.live || liveRecord().raceOver == 0);
    settleStoredRace(meeting, race);
}

void leaveRetroShop() {
    RetroRaceView& v = g_retroRaceView;
    // A race under way is run to its end unseen; one not yet off is left to the hub's clock.
    if (v.live) endRetroRace(true);
    passRetroTime(kMinutesWalkingHome);
    stopRetroSounds();
    v = RetroRaceView{};
    g_tvRaceView.raceState = kRetroBeforeOff;
    // The races' scenes and pictures were let go: their freed heap goes back to the system rather
    // than staying with the process for the rest of the session.
    malloc_trim(0);
    startPlaceVisit(kPlaceBackFromShop);
    setScreen(kScreenLifeSimHub);
}

namespace {

// Whether something on show blinks: the paused sign, "RACING OVER", or the board's "POST" or
// "G-DOWN" once the off is a quarter of an hour away.
bool shopShowsBlink() {
    constexpr int kBoardBlinkSeconds = 15 * 60 + 59;
    if (g_retroAssets.racingOver || !GameFacade::gameRunning() || GameFacade::isPlayClockPaused()) return true;
    return g_tvRaceView.raceState <= kRetroWaiting &&
           std::abs(GameFacade::secondsSince(retroOffHour(), retroOffMinute())) <= kBoardBlinkSeconds;
}

}  // namespace

// How long the shop may wait between two frames while the player does nothing: fades run every
// frame and a race on the big set twenty times a second; otherwise the shop moves with the clock's
// seconds on its sets and over the counter, the blink's steps where something blinks, and the
// smoke drifting by the clock (30 pixels a second) from one to the next.
std::uint32_t shopFrameInterval() {
    constexpr std::uint32_t kEveryFrame = 0, kRace = 50, kClockSecond = 1000;
    if (retroFadeRuns() || g_retroExitFaded || g_shop.skipRequest != kNoSkipRequest) return kEveryFrame;
    if (g_tvRaceView.raceState == kRetroRacing) return kRace;
    if (!shopShowsBlink() || !g_gui) return kClockSecond;
    const std::uint32_t blinkDue = retroBlinkDueAt() - g_gui->drawnAt();
    return std::clamp<std::uint32_t>(blinkDue, 1, kClockSecond);
}

void runRetroShopFrame(bool entered) {
    // The shop's room covers the whole window: the GUI's own backdrop is left out.
    if (g_retroAssets.backdrop.isLoaded()) g_gui->coverNextFrame();
    g_gui->allowIdleFrame(!entered && g_retroRaceView.prepared, shopFrameInterval());
    g_gui->update(false);
    // The frame on show stays up: the show goes on by the clock at the next one.
    if (g_gui->idleFrame()) return;
    g_frameInput = FrameInput{};
    g_frameInput.key = g_gui->lastKey();
    if (entered) {
        g_gui->clearWidgets();
        enterRetroRaceView();
    }
    RetroRaceView& v = g_retroRaceView;
    if (!v.prepared) {
        prepareTvRaceShow();
        v.prepared = true;
        if (g_tvRaceView.raceState == kRetroBeforeOff) g_tvRaceView.raceState = kRetroWaiting;
        const int left = GameFacade::maxMarketUpdates() - GameFacade::marketUpdateCount();
        v.marketPace = g_shop.secondsToOff / (std::max(left, 0) + 1);
    }
    updateBettingShop();
    if (g_screenId == kScreenRaceView) reactToShow();
    g_renderTarget.endIfActive();
    g_gui->drawCursorAndTooltip();
    g_gui->endScaledTarget();
    g_gui->presentScaled();
}

bool retroRaceViewFrame(bool entered) {
    if (!g_gui || !GameFacade::gameRunning() || !bettingMode()) return false;
    runRetroShopFrame(entered);
    g_gui->waitFrame();
    return true;
}

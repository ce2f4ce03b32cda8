// This library's answers to the shell: the turn order, the day flow, the race view's frames, the
// spoken commentator and the menu bar's questions.
#include "screens/program_screens.h"

#include "commentary/commentary.h"

#include "app/gui/gui_manager.h"
#include "facade/door/side_activities.h"
#include "race3d/view/race_view.h"
#include "screens/common/screen_state.h"
#include "screens/frontend/game_options_screen.h"
#include "screens/raceday/auction_screen.h"
#include "screens/raceday/race_day_state.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/training_screen.h"

ProgramScreens& programScreens() {
    static ProgramScreens screens;
    return screens;
}

void ProgramScreens::advanceTurn() { ::advanceTurn(); }
std::int32_t ProgramScreens::currentPlayer() { return ::currentPlayer(); }
std::int32_t ProgramScreens::followingPlayer() { return ::followingPlayer(); }
void ProgramScreens::nextPlayer() { ::nextPlayer(); }
void ProgramScreens::firstPlayerCurrent() { setCurrentPlayer(turnPlayer()); }

void ProgramScreens::newDay() { newDayForScreens(); }
void ProgramScreens::goRacing() { goRacingForScreens(); }
void ProgramScreens::beginDay(bool runDayStart) { beginDayForScreens(runDayStart); }
void ProgramScreens::prepareDay() { prepareDayScreens(); }
void ProgramScreens::skipDayCheck() { skipStepCheck(); }
// The day skip's progress bar is the shell's; the screens add nothing to a day shown.
void ProgramScreens::dayShown() {}
void ProgramScreens::buildFormDays(std::int32_t target, std::int64_t cash) { ::buildFormDays(target, cash); }
std::int32_t ProgramScreens::prepareAuctionScreen() { return ::prepareAuctionScreen(); }

// Screen 900 is the 3D race view while races are shown in 3D; otherwise, and always in the
// betting and life mode, the betting shop's television. The view enters the current race on its
// first frame.
bool ProgramScreens::raceViewFrame(bool entered) {
    RaceViewResources& v = raceView();
    // The shop hands its race to the 3D view from within its own frame. Marked still when the
    // screen is entered anew, the hand-over is one whose view was left unfinished: the shop's
    // television takes the screen again, not a 3D view of a race it no longer holds.
    if (entered && v.shopRaceIn3D != 0) {
        v.shopRaceIn3D = v.shopFromTwoFurlongs = 0;
        if (v.viewOpen != 0) leaveRaceView();
    }
    if (!racesIn3D()) return gallopsOrRetroRaceViewFrame(entered);
    if (v.startPending == 0 && (entered || v.viewOpen == 0)) {
        // The gallops screen keeps the gallop's race-day block; the view runs on it.
        v.gallopsBlock = const_cast<RaceDayData*>(&gallopsDayBlock());
        if (GameFacade::isGallopsMode()) enterGallopsView();
        else enterRaceView();
    }
    ::raceViewFrame();
    return true;
}

bool ProgramScreens::startLiveRace() {
    if (!racesIn3D()) return false;
    setScreen(kScreenRaceView);
    return true;
}

// The spoken commentator says its next sentence every frame and falls silent when a screen is
// built.
void ProgramScreens::everyFrame() { g_commentary.speakNext(); }
void ProgramScreens::screenSetUp() { g_commentary.stopSpeaking(); }
void ProgramScreens::speakMessage(const char* text) { g_commentary.sayText(text, false); }

bool ProgramScreens::yardNeedsAttention() { return unnamedHorseOnSeasonStart(); }
bool ProgramScreens::daysToNextRun(bool& runsTomorrow) { return daysToNextPlayerRun(runsTomorrow); }
// The strip of stable tabs shows the tab clicked last.
void ProgramScreens::stableTabChosen(std::int32_t value) { g_stableTab = value; }

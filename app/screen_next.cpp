// The shell's ways on after a screen's handler, its common backdrops and the empty view reset,
// which the screen entries choose from.
#include "app/registered_screen.h"

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"

namespace {

constexpr std::int32_t kButtonQuitGame = 5;
constexpr std::int32_t kButtonPromo = 4;
constexpr std::int32_t kButtonHowToPlay = 220;
constexpr std::int32_t kButtonRaceKit = 59;
constexpr std::int32_t kButtonLeagueTools = 251;

}  // namespace

namespace screennext {

void opens(ScreenId r) {
    if (r == kResultStay) return;
    if (r == kResultRebuild) setScreen(g_screenId);
    else pushScreen(r);
}

void rebuildsOnOwnId(ScreenId r) {
    if (r == g_screenId) setScreen(r);
    else opens(r);
}

void afterSplash(ScreenId r) {
    if (r == kScreenMainMenu) setScreen(kScreenMainMenu);
}

void afterDisclaimer(ScreenId r) {
    if (r != kResultStay) setScreen(kScreenSplash);
}

void afterGameOptions(ScreenId r) {
    if (g_catchUp.catchingUp) {
        if (r == kScreenIncludeLegends) pushScreen(kScreenIncludeLegends);
    } else if (r == kScreenGameOptions) setScreen(kScreenGameOptions);
    else if (r != kResultStay) setScreen(r);
}

void afterMainMenu(ScreenId r) {
    switch (r) {
    case kResultStay:
        // The menu's QUIT leaves its button in the frame and stays.
        if (g_frameInput.button == kButtonQuitGame) {
            saveGeneralSettings();
            setScreen(kScreenQuit);
        }
        return;
    case kScreenGameOptions:
        g_newGameSlotChosen = 0;
        setScreen(r);
        return;
    case kScreenMainMenu: case kScreenNewDay: case kScreenStableMenu: case kScreenLoadGame: case kScreenLifeSimHub:
    case kScreenQuit:
        setScreen(r);
        return;
    case kResultRebuild: setScreen(kScreenMainMenu); return;
    default: break;
    }
    // Any other result is read by the button that was clicked.
    switch (g_frameInput.button) {
    case kButtonQuitGame:
        saveGeneralSettings();
        setScreen(kScreenQuit);
        return;
    case kButtonPromo: pushScreen(kScreenPromo); return;
    case kButtonHowToPlay: pushScreen(kScreenHowToPlay); return;
    // The race kit and the league tools work in a game of their own.
    case kButtonRaceKit:
        createToolsGame();
        setScreen(kScreenRaceKit);
        return;
    case kButtonLeagueTools:
        createToolsGame();
        pushScreen(kScreenLeagueMenu);
        return;
    default: return;
    }
}

void afterLoadGame(ScreenId r) {
    // A load that started a catch-up leaves the screen to it.
    if (g_catchUp.catchingUp || r == kResultStay) return;
    // The slot screen leads to the game options only from a slot's New.
    if (r == kScreenGameOptions) g_newGameSlotChosen = 1;
    // A loaded game opens on the hub, as a new game's day does: race day has no menu bar,
    // so the stable and Save/Quit would be out of reach.
    if (r == kScreenRaceDay) r = kScreenStableMenu;
    setScreen(r);
}

void afterRaceKit(ScreenId r) {
    if (r == kScreenRaceKit) setScreen(r);
    else if (r == kResultCloseGame) {
        saveGeneralSettings();
        closeGame();
    } else if (r != kResultStay) pushScreen(r);
}

void afterBettingShop(ScreenId r) {
    if (r == kScreenQuit) setScreen(kScreenQuit);
    else if (r == kResultRebuild) setScreen(kScreenLifeSimHub);
    else if (r == kScreenTeletext) pushScreen(kScreenTeletext);
    else if (r != kResultStay) setScreen(r);
}

void afterStableMenu(ScreenId r) {
    if (r == kScreenStableMenu || r == kResultRebuild) setScreen(kScreenStableMenu);
    else if (r == kScreenGoRacing) setScreen(kScreenGoRacing);
    else if (r == kScreenAfterDay && daySkipRunning()) {
        if (playRestOfDay()) {
            g_daySkip.kind = kDaySkipNone;
            if (g_gui) g_gui->history().clear(false);
            setScreen(kScreenSeasonLeaders);
        } else {
            afterDayScreen(true);
        }
    } else opens(r);
}

void afterFormCard(ScreenId r) {
    if (r == kResultBack) {
        if (!popScreen()) pushScreen(kResultBack);
    } else if (r == kScreenMainMenu) closeGame();
    else rebuildsOnOwnId(r);
}

}  // namespace screennext

namespace screenbackdrop {

Backdrop paper(std::int32_t) { return {"gfx/oldschool/bd/paper1.jpg"}; }
Backdrop frontEnd(std::int32_t) { return {"gfx/oldschool/bd/flat_menu.jpg"}; }
Backdrop titledPaper(std::int32_t hour) { return {paper(hour).picture, 0, true}; }
Backdrop titledFrontEnd(std::int32_t hour) { return {frontEnd(hour).picture, 0, true}; }

}  // namespace screenbackdrop

void keepsItsView() {}

// The screens this library offers, registered by id with the shell's screen state machine.
#include "screens/screen_registry.h"

#include "app/game_flow.h"
#include "app/menu_bar.h"
#include "app/screen_flow.h"
#include "screens/common/screen_state.h"
#include "screens/frontend/game_options_screen.h"
#include "screens/frontend/main_menu.h"
#include "screens/frontend/main_menu_handler.h"
#include "screens/frontend/promo_screen.h"
#include "screens/frontend/title_screens.h"
#include "screens/info/achievements_screen.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/raceday/race_day_state.h"
#include "screens/slots/export_horse_screen.h"
#include "screens/slots/load_game_screen.h"
#include "screens/stable/day_flow.h"

void registerScreens() {
    registerScreen(kScreenTitle, {titleScreenSetup, nullptr});
    registerScreen(kScreenSplash, {splashScreenSetup, splashScreenHandle});
    registerScreen(kScreenDisclaimer, {disclaimerScreenSetup, disclaimerScreenHandle});
    registerScreen(kScreenMainMenu, {mainMenuScreenSetup, mainMenuScreenHandle, mainMenuBackStep, true});
    registerScreen(kScreenPromo, {promoScreenSetup, promoScreenHandle, promoScreenBack, true});
    registerScreen(kScreenLoadGame, {loadGameScreenSetup, loadGameScreenHandle});
    registerScreen(kScreenGameOptions, {gameOptionsScreenSetup, gameOptionsScreenHandle});
    registerScreen(kScreenExportHorse, {exportHorseScreenSetup, exportHorseScreenHandle});
    registerScreen(kScreenAchievements, {achievementsScreenSetup, achievementsScreenHandle});
    registerScreen(kScreenRaceDay, {raceDayScreenSetup, raceDayScreenHandle});
    // The shell moves the turn on through the screens' player rotation.
    g_flowHooks.advanceTurn = advanceTurn;
    g_flowHooks.buildFormDays = buildFormDays;
    // Days start and end through the screens' day flow.
    g_flowHooks.newDay = newDayForScreens;
    g_flowHooks.goRacing = goRacingForScreens;
    g_flowHooks.beginDay = beginDayForScreens;
    g_flowHooks.skipDayCheck = skipStepCheck;
    g_menuBarHooks.prepareDay = prepareDayScreens;
    // Every way the bar opens the race-day hub starts from a cleared race-day state.
    g_menuBarHooks.resetView = [](ScreenId target) {
        if (target == kScreenRaceDay) resetRaceDayState();
    };
    g_menuBarHooks.daysToNextRun = daysToNextPlayerRun;
    g_menuBarHooks.unnamedHorse = unnamedHorseOnSeasonStart;
}

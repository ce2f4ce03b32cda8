// The screens this library offers, registered by id with the shell's screen state machine.
#include "screens/screen_registry.h"

#include "app/game_flow.h"
#include "app/screen_flow.h"
#include "screens/common/screen_state.h"
#include "screens/frontend/game_options_screen.h"
#include "screens/info/achievements_screen.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/slots/export_horse_screen.h"
#include "screens/slots/load_game_screen.h"

void registerScreens() {
    registerScreen(kScreenLoadGame, {loadGameScreenSetup, loadGameScreenHandle});
    registerScreen(kScreenGameOptions, {gameOptionsScreenSetup, gameOptionsScreenHandle});
    registerScreen(kScreenExportHorse, {exportHorseScreenSetup, exportHorseScreenHandle});
    registerScreen(kScreenAchievements, {achievementsScreenSetup, achievementsScreenHandle});
    registerScreen(kScreenRaceDay, {raceDayScreenSetup, raceDayScreenHandle});
    // The shell moves the turn on through the screens' player rotation.
    g_flowHooks.advanceTurn = advanceTurn;
    g_flowHooks.buildFormDays = buildFormDays;
}

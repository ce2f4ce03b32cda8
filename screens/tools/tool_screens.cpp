/*
 * Enters the tool screens in the shell's table, one registerScreen call for an id. An entry joins
 * the screen's own functions, some with a back function as the third, to a rule for the handler's
 * answer, a backdrop and a view rule. Two small helpers fill in the shared parts, so a line in the
 * list shows only what is particular to its screen.
 */
#include "screens/tools/tool_screens.h"

#include "app/registered_screen.h"
#include "app/screen_flow.h"
#include "screens/tools/course_data_screen.h"
#include "screens/tools/exported_horses_screen.h"
#include "screens/tools/league_screens.h"
#include "screens/tools/legend_screens.h"
#include "screens/tools/race_builder_screen.h"
#include "screens/tools/race_files_screen.h"
#include "screens/tools/race_kit_hub_screen.h"
#include "screens/tools/showcase_races_screen.h"
#include "screens/tools/showcase_schedule_screen.h"

namespace {

using namespace screennext;
using screenbackdrop::paper;

void page(ScreenId id, ScreenPair pair) { registerScreen(id, {pair, opens, paper, keepsItsView}); }
// Differs from page in one value, rebuildsOnOwnId in place of opens; backdrop and view rule are
// the same.
void ownIdPage(ScreenId id, ScreenPair pair) { registerScreen(id, {pair, rebuildsOnOwnId, paper, keepsItsView}); }

}  // namespace

void registerToolScreens() {
    // Registered directly because it has its own follow-up rule, afterRaceKit, and the titled
    // backdrop, neither of which the helpers can pass.
    registerScreen(kScreenRaceKit,
                   {{raceKitScreenSetup, raceKitScreenHandle, raceKitBackPressed}, afterRaceKit, screenbackdrop::titledPaper,
                    keepsItsView});
    page(kScreenRaceKitRunners, {kitRaceBuilderScreenSetup, kitRaceBuilderScreenHandle});
    page(kScreenRaceKitRaces, {raceFilesScreenSetup, raceFilesScreenHandle});
    ownIdPage(kScreenHorseExport, {exportedHorsesScreenSetup, exportedHorsesScreenHandle});
    ownIdPage(kScreenShowcaseSchedule, {showcaseScheduleScreenSetup, showcaseScheduleScreenHandle});
    ownIdPage(kScreenShowcaseRaces, {showcaseRacesScreenSetup, showcaseRacesScreenHandle, showcaseRacesBackPressed});
    page(kScreenCourseEdit, {racecourseEditScreenSetup, racecourseEditScreenHandle});
    // Trainers and jockeys have separate setups but one handler, so a change to
    // peopleEditScreenHandle reaches both screens.
    page(kScreenTrainersEdit, {trainersEditScreenSetup, peopleEditScreenHandle});
    page(kScreenJockeysEdit, {jockeysEditScreenSetup, peopleEditScreenHandle});
    ownIdPage(kScreenLegendsDatabase, {legendsDatabaseScreenSetup, legendsDatabaseScreenHandle});
    ownIdPage(kScreenLegendEdit, {legendEditScreenSetup, legendEditScreenHandle});
    page(kScreenLeagueMenu, {leagueMeetingsScreenSetup, leagueMeetingsScreenHandle});
    page(kScreenOnlineRaces, {onlineRacesScreenSetup, onlineRacesScreenHandle});
    page(kScreenLeagueEntries, {leagueEntriesScreenSetup, leagueEntriesScreenHandle});
    page(kScreenGenerateRaces, {generateRacesScreenSetup, generateRacesScreenHandle});
    page(kScreenIncludeLegends, {includeLegendsScreenSetup, includeLegendsScreenHandle, includeLegendsBack});
}

#include "screens/tools/tool_screens.h"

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

void registerToolScreens() {
    registerScreen(kScreenRaceKit, {raceKitScreenSetup, raceKitScreenHandle, raceKitBackPressed});
    registerScreen(kScreenRaceKitRunners, {kitRaceBuilderScreenSetup, kitRaceBuilderScreenHandle});
    registerScreen(kScreenRaceKitRaces, {raceFilesScreenSetup, raceFilesScreenHandle});
    registerScreen(kScreenHorseExport, {exportedHorsesScreenSetup, exportedHorsesScreenHandle});
    registerScreen(kScreenShowcaseSchedule, {showcaseScheduleScreenSetup, showcaseScheduleScreenHandle});
    registerScreen(kScreenShowcaseRaces, {showcaseRacesScreenSetup, showcaseRacesScreenHandle, showcaseRacesBackPressed});
    registerScreen(kScreenCourseEdit, {racecourseEditScreenSetup, racecourseEditScreenHandle});
    registerScreen(kScreenTrainersEdit, {trainersEditScreenSetup, peopleEditScreenHandle});
    registerScreen(kScreenJockeysEdit, {jockeysEditScreenSetup, peopleEditScreenHandle});
    registerScreen(kScreenLegendsDatabase, {legendsDatabaseScreenSetup, legendsDatabaseScreenHandle});
    registerScreen(kScreenLegendEdit, {legendEditScreenSetup, legendEditScreenHandle});
    registerScreen(kScreenLeagueMenu, {leagueMeetingsScreenSetup, leagueMeetingsScreenHandle});
    registerScreen(kScreenOnlineRaces, {onlineRacesScreenSetup, onlineRacesScreenHandle});
    registerScreen(kScreenLeagueEntries, {leagueEntriesScreenSetup, leagueEntriesScreenHandle});
    registerScreen(kScreenGenerateRaces, {generateRacesScreenSetup, generateRacesScreenHandle});
    registerScreen(kScreenIncludeLegends, {includeLegendsScreenSetup, includeLegendsScreenHandle, includeLegendsBack});
}

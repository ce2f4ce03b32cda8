#include "screens/tools/kit_state.h"

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "facade/game_facade.h"

KitHorseState g_kitHorses;
std::string g_raceNameOverride;
bool g_kitBuilderFirstPass = false;
std::int32_t g_raceFileVersion = 0;

void resetKitHorseState() {
    const std::int32_t group = g_kitHorses.groupFilter;
    g_kitHorses = KitHorseState{};
    g_kitHorses.groupFilter = group;
    g_raceFileVersion = 0;
}

bool changeKitRegion(std::int32_t region) {
    g_generalSettings.setInt(GeneralSettings::kHomeRegion, region);
    if (region == GameFacade::homeRegion()) return false;
    g_generalSettings.setByte(flowsettings::kFlatOn, 1);
    g_generalSettings.setByte(flowsettings::kJumpsOn, region == 1 || region == 4 ? 1 : 0);
    g_generalSettings.setInt(GeneralSettings::kWarmUpDays, 0);
    createEngine(true, false, nullptr, 0);
    runCatchUpDays();
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
    if (g_engine) {
        g_engine->beginDay(&dayView(), true, true);
        g_engine->refreshDayView(&dayView());
    }
    resetKitHorseState();
    g_kitBuilderFirstPass = true;
    return true;
}

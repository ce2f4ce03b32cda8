#include "screens/tools/kit_state.h"

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "facade/door/racing_facts.h"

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
    // The same world as the tools game's, in the region (jumps racing where the region has it).
    makeToolsWorld(region, region == 1 || region == 4);
    resetKitHorseState();
    g_kitBuilderFirstPass = true;
    return true;
}

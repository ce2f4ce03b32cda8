#include "screens/stable/stable_menu_state.h"

#include <algorithm>

#include "app/general_settings.h"
#include "facade/door/texts.h"
#include "screens/common/screen_state.h"
#include "screens/stable/day_flow.h"

namespace {

std::size_t playerByte(std::size_t base) {
    return base + static_cast<std::size_t>(std::clamp(currentPlayer(), 1, kMaxDayPlayers));
}
std::size_t playerInt(std::size_t base) {
    return base + 4 * static_cast<std::size_t>(std::clamp(currentPlayer(), 1, kMaxDayPlayers));
}

}  // namespace

using namespace stablesettings;

std::uint8_t codeLock() { return g_generalSettings.getByte(playerByte(kCodeLocks)); }
void setCodeLock(std::uint8_t lock) { g_generalSettings.setByte(playerByte(kCodeLocks), lock); }
std::int32_t horseFilter() {
    const std::int32_t f = g_generalSettings.getInt(playerInt(kHorseFilters));
    return f < kFilterAll || f > kFilterRecentJumps ? kFilterAll : f;
}
void setHorseFilter(std::int32_t filter) { g_generalSettings.setInt(playerInt(kHorseFilters), filter); }
bool fieldHidden() { return g_generalSettings.getByte(playerByte(kFieldHidden)) != 0; }
void setFieldHidden(bool hidden) { g_generalSettings.setByte(playerByte(kFieldHidden), hidden ? 1 : 0); }
bool stableLocationSet() { return g_generalSettings.getByte(playerByte(kStableLocationSet)) != 0; }
void setStableLocationSet(bool set) { g_generalSettings.setByte(playerByte(kStableLocationSet), set ? 1 : 0); }
std::int32_t ownedSortKey() { return g_generalSettings.getInt(playerInt(kOwnedSortKeys)); }
void setOwnedSortKey(std::int32_t key) { g_generalSettings.setInt(playerInt(kOwnedSortKeys), key); }

std::int32_t viewCode() { return g_codeToggle == 1 ? 1 : 0; }
void setViewCode(std::int32_t code) {
    g_codeToggle = code == 1 ? 1 : 0;
    g_generalSettings.setInt(daysettings::kViewCode, g_codeToggle);
}

bool bothCodes() { return GameFacade::hasFlatRacing() && GameFacade::hasJumpsRacing(); }
bool stablePunterMode() { return g_generalSettings.getByte(GeneralSettings::kPunterMode) != 0; }

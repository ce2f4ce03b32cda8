// Screen 52: the player's stable, what it owns and the upgrades that can be bought.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

namespace stableupgrades {
constexpr std::int32_t kUpgradeButton = 53;
constexpr std::int32_t kPlaceBullet = 6;
constexpr std::int32_t kExpansionBullet = 41;
constexpr std::int32_t kCarParkBullet = 8;
constexpr std::int32_t kTrailerBullet = 17;
constexpr std::int32_t kOpenDayBullet = 40;
constexpr std::int32_t kSettingsTable = 3;
constexpr std::int32_t kRenameField = 1;
// Settings: three levels each of the staff numbers, the staff quality and the horses' care, the
// yard option, and the lists of the training fee and the prize percentage.
constexpr std::int32_t kSettingLevels = 3;
constexpr std::int32_t kStaffingBullet = 20, kStaffGradeBullet = 25, kCareBullet = 30, kOptionBullet = 33;
constexpr std::int32_t kFeeList = 1, kPercentList = 2;
constexpr std::int32_t kFeeLevels = 10;
// Where the view's facility bytes hold the staffing, grade, care and option bytes.
constexpr std::int32_t kStaffBytes = 17;
constexpr const char* kNeedsCarPark = "You must purchase the Car-Park before you can own this vehicle!";
}  // namespace stableupgrades

void stableUpgradesScreenSetup();
ScreenId stableUpgradesScreenHandle();
// The sum of the prices of the selected items (the expansion counts instead of the places).
std::int32_t stableUpgradeTotal();

// Screen 11, "Legend's": the famous horses of the past that enter the game in given years, with
// their records and links to their form, horse data and trainer pages.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

namespace legends {
constexpr std::int32_t kTable = 1;
constexpr std::int32_t kFormColumn = 2, kNameColumn = 3, kTrainerColumn = 4, kIdColumn = 13;
constexpr std::int32_t kSaveButton = 148;
}  // namespace legends

void legendsScreenSetup();
ScreenId legendsScreenHandle();

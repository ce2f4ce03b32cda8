// Screen 50: the transfer pool, whose horses can be imported into the player's yard for a fee.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

namespace transfers {
constexpr std::int32_t kPoolTable = 1;
constexpr std::int32_t kImportButton = 147;
constexpr std::int32_t kNameColumn = 2, kRemoveColumn = 8;
}  // namespace transfers

// The pool row chosen for import in this build, 0 none.
extern std::int32_t g_transferChoice;

void horseTransfersScreenSetup();
ScreenId horseTransfersScreenHandle();
std::int32_t transferPoolCount();

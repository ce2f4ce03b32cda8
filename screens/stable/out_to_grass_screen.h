// Screen 56: the player's horses out in the field, each of which can be brought back.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

namespace outtograss {
constexpr std::int32_t kFieldTable = 1;
constexpr std::int32_t kFormColumn = 1, kNameColumn = 2, kBringBackColumn = 7;
constexpr const char* kNoRoom = "No room in your stables!";
}  // namespace outtograss

void outToGrassScreenSetup();
ScreenId outToGrassScreenHandle();
// The field horses of the current player in yard order.
std::int32_t fieldHorseCount();
std::int32_t fieldHorseRef(std::int32_t k);

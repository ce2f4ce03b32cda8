// Screen 42: the horses of the owned-horses list for the viewed racing code, all of them or the
// player-owned ones only; a clicked horse shows its details and past runs under the list.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

extern std::uint8_t g_playerOwnedOnly;
extern std::int32_t g_ownedHorseRow;

void resetPlayerHorsesView();
void playerHorsesScreenSetup();
ScreenId playerHorsesScreenHandle();

// Screen 41: horses for sale - the home region's horses offered to the players with their asking
// prices, and for the chosen one its header panel with the bid and data buttons.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

constexpr std::int32_t kMaxHorsesForSale = 100;

extern std::int32_t g_forSaleCount;
// 1-based: the horses and their asking prices in thousands of the money unit.
extern std::int32_t g_forSaleHorses[kMaxHorsesForSale + 1];
extern std::int32_t g_forSalePrices[kMaxHorsesForSale + 1];
// List index of the chosen horse, 0 none.
extern std::int32_t g_forSaleChosen;
extern std::int32_t g_forSaleScroll, g_forSaleSort;

// Draws up the list afresh and opens the sale (the auction then comes back to this screen).
void buildHorsesForSaleList();
// Takes the horse and its price out of the list; later entries move up.
void removeFromForSaleList(std::int32_t horseId);

void horseOptionsScreenSetup();
ScreenId horseOptionsScreenHandle();

// Screen 22: one trainer's breeding barn - his breeding mares and stallions, the stallions the
// game offers, the active pairs, the horses in foal and the yearlings; in the player's own barn
// a mare and a stallion are chosen and their pairing confirmed.
#pragma once

#include <array>
#include <cstdint>

#include "app/screen_ids.h"

namespace breedingpairs {
constexpr std::int32_t kTabsPanel = 1;
constexpr std::int32_t kPairsTable = 1, kInFoalTable = 2, kMaresTable = 4, kStallionsTable = 5, kYearlingsTable = 10;
constexpr std::int32_t kTabMares = 1, kTabStallions = 2, kTabPairs = 3, kTabInFoal = 4, kTabYearlings = 5;
constexpr std::int32_t kConfirmButton = 85, kRefreshButton = 33, kRepeatBullet = 4;
constexpr std::int32_t kMareHover = 1, kStallionHover = 2;
constexpr std::int32_t kNameColumn = 2, kStudColumn = 12, kChoiceColumn = 13, kIdColumn = 14;
constexpr std::int32_t kCoveringDays = 14;
}  // namespace breedingpairs

// The barn shown (0 draws nothing), whether it is the current player's, the tab, and the mare
// and stallion chosen for a pairing.
extern std::int32_t g_breedingTrainer;
extern bool g_breedingOwnBarn;
extern std::int32_t g_breedingTab;
extern std::int32_t g_breedingMare, g_breedingStallion;
// First visible rows and sort keys of tables 1..6 (index 0 unused).
extern std::array<std::int32_t, 7> g_breedingScrollRows, g_breedingSortKeys;

// The choices are forgotten; the tab stays.
void resetBreedingPairsView();
// The barn of the trainer is opened afresh (the menu bar opens the player's).
void openBreedingBarn(std::int32_t trainerId);
void breedingPairsScreenSetup();
ScreenId breedingPairsScreenHandle();

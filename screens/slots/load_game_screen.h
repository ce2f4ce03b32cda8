// Screen 46, "Load or start a new game": the save slots with their labels and backups, the new
// game's region, schedule and difficulty, and the clean-up of the data folder.
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

constexpr std::int32_t kLoadSlotBase = 100;      // + slot: load it
constexpr std::int32_t kCleanSlotBase = 200;     // + slot: delete its files
constexpr std::int32_t kRestoreSlotBase = 400;   // + slot: its backup becomes its save
constexpr std::int32_t kButtonDeleteGreats = 12;
constexpr std::int32_t kButtonCleanData = 80;
constexpr std::int32_t kButtonCloseScreen = 62;
constexpr std::int32_t kRefusedSound = 9;

// How many slot rows the GUI layout shows: 8, 10 or 15.
std::int32_t slotRowCount();
void loadGameScreenSetup();
ScreenId loadGameScreenHandle();

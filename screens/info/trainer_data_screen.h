// Screen 36: one trainer's data - the stable summary with its ranking and previous seasons, the
// horses in training, the runners' notable runs, the followed horses and the past horses.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_ids.h"

// Current tab: 1 summary, 2 horses in training, 5 past horses (3 opens the breeding screen).
extern std::int32_t g_trainerDataTab;
// Row of the horses table whose next race was asked for; 0 none.
extern std::int32_t g_trainerEntryRow;
// Remembered scroll row of the horses table.
extern std::int32_t g_trainerHorsesScroll;
// The trainer on show.
extern std::int32_t g_trainerDataTrainer;
// The ranking line built by buildTrainerRankingText.
extern std::string g_summaryText;
// Remembered sort keys of the horses table and of the followed horses.
extern std::int32_t g_horseTableSortKey, g_followedHorsesSort;

// The ranking line of the trainer for the code (0 flat, 1 jumps).
void buildTrainerRankingText(std::int32_t trainerId, std::int32_t code);
std::int32_t trainerRankPosition(std::int32_t trainerId, std::int32_t code);

void trainerDataScreenSetup();
ScreenId trainerDataScreenHandle();

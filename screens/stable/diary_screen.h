// Screen 14: the season's race programme day by day, the player's notes on horses, and the
// options the day skip obeys.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

namespace diary {
constexpr std::int32_t kNotesTable = 1, kDiaryTable = 2, kOptionsTable = 3;
constexpr std::int32_t kNoteHorseColumn = 1, kNoteTextColumn = 2, kRaceColumn = 3;
constexpr std::int32_t kOptionBullets = 5;
constexpr std::int32_t kTodayScroll = 99999;
}  // namespace diary

extern std::int32_t g_diaryNotesScroll;
extern std::int32_t g_diaryScroll;
extern std::int32_t g_diaryOption1;

void raceFilterScreenSetup();
ScreenId raceFilterScreenHandle();
// Entering from the menu bar: the diary opens at today.
void resetDiaryView();
// The horse id of the n-th note of the current player (from 1); 0 when none.
std::int32_t diaryNoteHorse(std::int32_t n);

// Screen 24: the player's trainer takes on a claiming apprentice or retains a senior jockey, lets
// either go, and chooses whether the retained jockey is booked for the stable's entries.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

constexpr std::int32_t kApprenticeTable = 1, kRetainerTable = 2, kRetainableTable = 3;
constexpr std::int32_t kButtonHireApprentice = 72, kButtonRetainJockey = 73, kButtonFireJockey = 74;
constexpr std::int32_t kButtonFireApprentice = 93;
constexpr std::int32_t kAutobookBullet = 1;
// The apprentice and retainer cells of table 2, and the columns of tables 1 and 3 that act.
constexpr std::int32_t kRetainerApprenticeColumn = 2, kRetainerJockeyColumn = 4;
constexpr std::int32_t kJockeyNameColumn = 1, kApprenticeTrainerColumn = 4, kRetainableTrainerColumn = 6;

// The jockey chosen in table 1 or 3 (0 none) and the first visible row of table 3; both last
// until resetRetainedJockeysView.
extern std::int32_t g_selectedJockey;
extern std::int32_t g_jockeyListScroll;

void retainedJockeysScreenSetup();
ScreenId retainedJockeysScreenHandle();
void resetRetainedJockeysView();
// The jockey id of row r of table 1 (the available apprentices in list order); 0 past the end.
std::int32_t findListedApprentice(std::int32_t row);

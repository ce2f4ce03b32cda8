// Screen 34: the racing newspaper, every item's date and headline in a list and the clicked
// item's full text beside it, with links to its subject and to the bet slip for its race.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

// 1-based item shown in the panel; 0 none.
extern std::int32_t g_newsSelected;
// Kind of the item last read.
extern std::uint8_t g_newsKind;
// Horizontal shift of the whole page: 130 in the wider layouts.
extern std::int32_t g_newsLayoutShift;

enum class NewsSubject { none, horse, owner, trainer, jockey };
// Which entity an item of the kind names.
NewsSubject newsSubjectOf(std::uint8_t kind);
// Kinds about a race, whose item may lead to the bet slip.
bool isRaceNewsKind(std::uint8_t kind);

void resetNewsView();
void newsScreenSetup();
ScreenId newsScreenHandle();

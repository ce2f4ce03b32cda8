// Screen 33, one form card: the full result of a past race from the form book, a two-line row per
// runner in finishing order, with paging through the cards of a search and through long fields.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

namespace gc {
struct RaceCardView;
}

constexpr std::int32_t kButtonPreviousFormCard = 15;
constexpr std::int32_t kButtonNextFormCard = 16;
constexpr std::int32_t kButtonFormCardPageDown = 366;
constexpr std::int32_t kButtonFormCardPageUp = 367;

// The cards the screen pages through (0 none), the shown card's 1-based position among them,
// and the first and last runner rows drawn.
extern std::int32_t g_formCardSearchCount, g_formCardPosition;
extern std::int32_t g_formCardFirstRow, g_formCardLastRow;
// Set when the handler pages: the next setup pass keeps the result and the position.
extern bool g_formCardKeep;

// The race card view the screen draws; a caller that opens the screen in mode 1 fills it first.
gc::RaceCardView& formCardView();

void formCardScreenSetup();
ScreenId formCardScreenHandle();

// The global menu bar: the row of tabs across the top of the stable screens, and the handling of
// every navigation input that several screens share (tabs, stable tabs, text links and buttons).
#pragma once

#include <cstdint>

#include "app/screen_flow.h"
#include "app/screen_widget_ids.h"

// Values of the bar's tabs (also the numbers of their icon pictures). The stable menu's and the
// race-day hub's widgets that the bar answers are in app/screen_widget_ids.h.
namespace menubar {
constexpr std::int32_t kTabBreedingData = 224;
constexpr std::int32_t kTabCourses = 160;
constexpr std::int32_t kTabTrainers = 161;
constexpr std::int32_t kTabJockeys = 162;
constexpr std::int32_t kTabOwners = 183;
constexpr std::int32_t kTabHorses = 163;
constexpr std::int32_t kTabLegends = 184;
constexpr std::int32_t kTabForm = 164;
constexpr std::int32_t kTabNews = 165;
constexpr std::int32_t kTabAPost = 176;
constexpr std::int32_t kTabGo = 241;
constexpr std::int32_t kTabSkip = 242;
constexpr std::int32_t kTabSkipNext = 243;
constexpr std::int32_t kTabSaveQuit = 240;
constexpr std::int32_t kButtonMessages = 213;
constexpr std::int32_t kButtonNextPlayer = 200;
constexpr std::int32_t kStablePanel = kStableTabsPanel;
}  // namespace menubar

// Whether the bar is drawn on the current screen (the setup pass asks).
bool menuBarShown();
// Adds the bar's widgets for this screen, at the end of a setup pass.
void drawMenuBar();
// Reads this frame's FrameInput; true when the bar took the frame.
bool handleMenuBar();
// Days to the first race of the player's yard from tomorrow on (999 none; 1 hides "Skip next").
std::int32_t daysToNextPlayerRun();

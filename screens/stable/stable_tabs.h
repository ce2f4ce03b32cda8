// The strip of tabs the stable screens share (the stable sub-menu): a framed panel with the
// fixed id 11 whose tab clicks the menu bar takes before the screen's own handler runs.
#pragma once

#include <cstdint>

constexpr std::int32_t kStableTabsPanel = 11;

// Builds (or rebuilds) the strip and selects the tab of g_stableTab. The counts come from
// g_trainerView, so the caller refreshes it for the current player first.
void drawStableTabs();

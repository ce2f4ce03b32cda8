// The strip of tabs the stable screens share (the stable sub-menu): the framed panel
// kStableTabsPanel, whose tab clicks the menu bar takes before the screen's own handler runs.
#pragma once

#include <cstdint>

#include "app/screen_widget_ids.h"

// Builds (or rebuilds) the strip and selects the tab of g_stableTab. The counts come from
// g_trainerView, so the caller refreshes it for the current player first.
void drawStableTabs();

// The hub's information panels (clock, life stats, money and score, giro) and the small rules
// they share with the place activities: which stats blink after a change, and which icons show.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "screens/retro/retro_pages.h"

// A raised value blinks this long after the event that raised it.
constexpr std::uint32_t kStatBlinkMilliseconds = 6000;

// True while the last stat change is under six seconds old; an older stamp is cleared.
bool statChangeRecent();
// Stamps a change now and sets the flags of the values it raised (the others are left).
void markStatsChanged(std::initializer_list<ActivityState::Stat> raised);
// Clears every flag and stamps now: a card was applied.
void restartStatChanges();
// Whether the value's bar or figure is left out in this frame: blink phase 0 while recent.
bool statHidden(ActivityState::Stat stat, bool blink);

// The health icon's picture for a health value, or nullptr when none shows in this phase: the
// normal icon steadily above 25, in the blink phases above 5; the critical one in the blink
// phases at 5 or less.
const char* healthIconFile(int health, bool blink);
const char* moodIconFile(int mood);
void drawHealthIcon(int x, int y, bool blink);

// Where the life stats and the money line are written: over the panels' pictures, which keep
// their size in every layout and stand against the window's right edge.
struct LifePanelPlaces {
    int iconX, labelX;   // the stats' icons and their labels and bars
    int moneyX;          // the date and score line
};
LifePanelPlaces lifePanelPlaces();
constexpr int kStatsPanelTop = 32, kStatsPanelWidth = 110, kStatsPanelHeight = 180;
constexpr int kMoneyPanelWidth = 300;
// The bars end inside the panel's frame, short of the window's edge (at 80 they ran up to it).
constexpr int kStatBarWidth = 70;

// The clock text, money line and stats, as each place screen shows them over its veil.
void drawPlacePanels(bool blink);

// The global menu bar: the row of tabs across the top of the stable screens, and the handling of
// every navigation input that several screens share (tabs, stable tabs, text links and buttons).
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

// Values of the bar's tabs (also the numbers of their icon pictures).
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
constexpr std::int32_t kStablePanel = 11;
}  // namespace menubar

// What the screens above the shell lend the bar. Each may stay empty: the bar then resets no
// screen view, finds no yard horse needing attention and treats player 1 as the only one.
struct MenuBarHooks {
    // Resets a screen's view before the bar opens it (training, race filter, rankings ...).
    void (*resetView)(ScreenId target) = nullptr;
    bool (*yardNeedsAttention)() = nullptr;
    std::int32_t (*currentPlayer)() = nullptr;
    std::int32_t (*followingPlayer)() = nullptr;
    void (*nextPlayer)() = nullptr;
    void (*firstPlayerCurrent)() = nullptr;
    // Starts a live race from the race-day screens (the race view's entry); false when the view
    // does not show races, and the race then runs to its result at once.
    bool (*startLiveRace)() = nullptr;
    // The day flow's per-day reset of the screens, run on the way back to the stable menu unless
    // a horse of the yard still has no name on a season's first day.
    void (*prepareDay)() = nullptr;
    bool (*unnamedHorse)() = nullptr;
    // The days to the player's next run after tomorrow, left in g_daySkip.count; false when the
    // first horse with entries runs tomorrow or none runs.
    bool (*daysToNextRun)(bool& runsTomorrow) = nullptr;
    // A tab of the stable screens' strip was clicked: its value, before the bar acts on it.
    void (*stableTabChosen)(std::int32_t value) = nullptr;
};
extern MenuBarHooks g_menuBarHooks;

// Whether the bar is drawn on the current screen (the setup pass asks).
bool menuBarShown();
// Adds the bar's widgets for this screen, at the end of a setup pass.
void drawMenuBar();
// Reads this frame's FrameInput; true when the bar took the frame.
bool handleMenuBar();
// Days to the first race of the player's yard from tomorrow on (999 none; 1 hides "Skip next").
std::int32_t daysToNextPlayerRun();

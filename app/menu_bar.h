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

// The widgets of the stable menu whose ids the bar's shared navigation answers: its text links
// (bullets), buttons and tabs. The stable menu's own ids (screens/stable/stable_menu_screen.h)
// share the namespace.
namespace stablemenu {
enum Widget : std::int32_t {
    kLinkTraining = 5000,
    kLinkOwnTrainer = 5010,
    kLinkGoRacing = 5015,
    kLinkSkipDay = 5016,
    kLinkSaveQuit = 5017,
    kLinkSkipToRaceDay = 5018,
    kLinkNextPlayer = 5019,
    kLinkHorseTransfers = 5030,
    kButtonOwnTrainer = 250,
    kButtonGoRacing = 534,   // watches the race on race day
    kTabOwnTrainer = 181,
    kTabTraining = 203,
    kTabHorseTransfers = 204,
    kTabOutToGrass = 211,
};
}  // namespace stablemenu

// The race-day screen's widgets that the bar's shared navigation answers.
namespace racedayscreen {
enum Widget : std::int32_t {
    kLinkFeatureRaceHistory = 5022,
    kLinkRaceCard = 5023,
    kButtonRaceCard = 140,
    kButtonCardRaceCard = 216,   // the race card button of the race's card panel
    kTabFeatureRaceHistory = 171,
};
}  // namespace racedayscreen

// Whether the bar is drawn on the current screen (the setup pass asks).
bool menuBarShown();
// Adds the bar's widgets for this screen, at the end of a setup pass.
void drawMenuBar();
// Reads this frame's FrameInput; true when the bar took the frame.
bool handleMenuBar();
// Days to the first race of the player's yard from tomorrow on (999 none; 1 hides "Skip next").
std::int32_t daysToNextPlayerRun();

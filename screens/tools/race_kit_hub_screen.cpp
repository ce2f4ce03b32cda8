/*
 * Shows the race kit's start page and turns its buttons into the next screen. Setup forgets any
 * race picked in the race files browser and draws the panel, the notes and two counts; the handler
 * then answers each frame's input. The builder and the race files browser have their state from an
 * earlier visit reset before they open. Leaving goes either through the close result of the
 * handler or through raceKitBackPressed, which saves the settings and closes the game itself.
 */
#include "screens/tools/race_kit_hub_screen.h"

#include <cstdio>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/racing_facts.h"
#include "screens/common/screen_header.h"
#include "screens/tools/kit_state.h"
#include "screens/tools/race_builder_screen.h"
#include "screens/tools/race_files_screen.h"
#include "screens/tools/tool_files.h"

namespace {

constexpr std::int32_t kPanelWidth = 800, kPanelHeight = 80;
constexpr std::int32_t kNoteWidth = 632, kNoteHeight = 76;
constexpr std::int32_t kNoteFont = 20, kCountFont = 16;

constexpr const char* kNoteLines[] = {
    "This race kit allows you to create races using horses you may have exported from the main game.",
    "This kit does not affect any of your horses in any games that may be in progress. It only uses 'copies'",
    "of your horses that you have exported. To export a horse from the main game go to the horses 'data screen'",
    "and then click the 'export' button. You must own a horse before you can export it.",
    "Visit the game forums to check if any leagues are in progress.",
    "These options are provided as-is and may be removed or replaced in future patches.",
};

}  // namespace

void raceKitScreenSetup() {
    if (!g_gui) return;
    g_raceNameOverride.clear();
    g_kitBuilderFirstPass = false;
    g_gui->addImage("gfx//misc//title_text.png", 1, 255, g_gameWidth / 2, 135, 0, true, 0, 1.0f, nullptr, false);
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle(guiTextOr(653, "Race kit"));
    resetRaceFileSelection();
    addHelpButton();

    g_gui->addImageButton(kButtonKitClose, g_gameWidth - 34, 2, 4, false, 0);
    // Centred on the screen's width: at 1024 pixels the panel starts at (1024 - 800) / 2 = 112.
    const std::int32_t panelX = (g_gameWidth - kPanelWidth) / 2;
    const std::int32_t panelY = g_gameHeight / 2 - 60 - kPanelHeight / 2;
    g_gui->drawFramedPanel(2, panelX, panelY, kPanelWidth, kPanelHeight, "", 255, false);
    g_gui->addImageButton(kButtonKitBuilder, panelX + 40, panelY + 12, 4, false, 0);
    g_gui->addImageButton(kButtonKitHorses, panelX + 670, panelY + 12, 4, false, 0);

    g_raceKitBrowsing = true;
    // Screens up to 1024 wide get no shift. At 1280 it is 128, which puts the notes at x = 338.
    // For noteY the height is multiplied before the division, as 70 / 100 alone would be 0 in
    // whole numbers.
    const std::int32_t wideShift = g_gameWidth > 1024 ? (g_gameWidth - 1024) / 2 : 0;
    const std::int32_t noteX = 210 + wideShift, noteY = g_gameHeight * 70 / 100;
    g_gui->drawFramedPanel(2, noteX, noteY, kNoteWidth, kNoteHeight, "", 255, false);
    g_gui->setFont(kNoteFont);
    std::int32_t y = noteY + 2;
    for (const char* line : kNoteLines) {
        g_gui->drawTextAt(line, noteX + 8, y);
        y += 14;
    }
    g_gui->setFont(kCountFont);
    char text[64];
    std::snprintf(text, sizeof text, "Exported horses: %i", GameFacade::horseDatabaseCount());
    g_gui->drawTextAt(text, 10, g_gameHeight - 45);
    std::snprintf(text, sizeof text, "League races available: %i", countLeagueRaceFiles());
    g_gui->drawTextAt(text, 10, g_gameHeight - 24);
}

ScreenId raceKitScreenHandle() {
    if (!g_gui) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (in.button == kButtonKitClose || in.key == kKeyBack) return kResultCloseGame;
    if (in.button == kButtonKitBuilder) {
        // Has to come before the screen change: runners of an earlier kit race would otherwise
        // still be in it.
        resetKitRace();
        return kScreenRaceKitRunners;
    }
    if (in.button == kButtonKitRaceFiles) {
        resetRaceFileSelection();
        return kScreenRaceKitRaces;
    }
    if (in.button == kButtonKitHorses) return kScreenHorseExport;
    return kResultStay;
}

bool raceKitBackPressed() {
    // Saved before closing, as importing a race file may have changed the home region setting.
    saveGeneralSettings();
    closeGame();
    return true;
}

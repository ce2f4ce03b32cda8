// The main menu's options page: screen modes, the units of distances, odds and weights, the
// joke sounds, the tutorial's reset and the race crowd's own cues.
#include <cstdint>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "framework/input/KInput.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/info_pages.h"
#include "screens/frontend/menu_page.h"
#include "screens/frontend/menu_pages.h"

namespace {

// Draws the options page from a table of rows and applies a click to the setting behind the row.
// Each frame it walks the rows in order, tests the pointer against the row's band, draws the text
// for the current value and then takes a click. Because the text is drawn before the click is
// handled, a changed row shows its new wording in the next frame. Four rows write bytes of the
// general settings; the others change the app settings, the first-run flag or the menu page.
constexpr std::int32_t kItemFont = 30, kItemHoverFont = 32;
constexpr int kSoundToggle = 9;
// Sizes the text table, bounds the stored byte and wraps the step of a click, so the three must
// change together when a unit is added.
constexpr std::uint8_t kWeightUnitCount = 3;

enum class Option { screenModes, distances, odds, weight, flatulence, resetTutorial, crowdSounds };

struct OptionRow {
    Option option;
    // hoverFrom is inside the band and hoverBelow is not: the first row is hit from y 67 to 89,
    // and 90 to 97 belongs to no row.
    std::int32_t textY, hoverFrom, hoverBelow;
    bool firstRunShows;   // shown also while g_firstRun is set
    bool ownSound;        // answers with the toggle's sound rather than the click's
};
// The rows stand 31 pixels apart. Those hidden in a first run come last, so leaving them out makes
// no gap.
constexpr OptionRow kRows[] = {
    {Option::screenModes, 70, 67, 90, true, false},    {Option::distances, 101, 98, 121, true, false},
    {Option::odds, 132, 129, 152, true, false},        {Option::weight, 163, 160, 183, true, false},
    {Option::flatulence, 194, 191, 214, false, true},  {Option::resetTutorial, 225, 222, 245, false, true},
    {Option::crowdSounds, 256, 253, 276, false, false},
};

const char* optionText(Option option) {
    switch (option) {
    case Option::screenModes: return "1. Screen modes.";
    case Option::distances:
        return g_generalSettings.getByte(flowsettings::kMetresByte) ? "2. Races (using meters)." : "2. Races (using furlongs).";
    case Option::odds:
        return g_generalSettings.getByte(flowsettings::kDecimalOddsByte) ? "3. Odds (decimal)." : "3. Odds (fractions).";
    case Option::weight: {
        static constexpr const char* kWeights[kWeightUnitCount] = {"4. Weight (UK Stone/lbs).", "4. Weight (lbs).",
                                                                   "4. Weight (kg)."};
        const std::uint8_t unit = g_generalSettings.getByte(flowsettings::kWeightUnitByte);
        // A stored byte above 2 shows the first unit instead of reading past the table.
        return kWeights[unit < kWeightUnitCount ? unit : 0];
    }
    // The wording names what a click will do, not the present state: with flatulenceOff set, the
    // row offers to enable.
    case Option::flatulence: return g_appSettings.flatulenceOff ? "5. Enable flatulence." : "5. Disable flatulence.";
    case Option::resetTutorial: return "6. Reset tutorial.";
    case Option::crowdSounds:
        return g_generalSettings.getByte(GeneralSettings::kCrowdSoundOption) ? "7. Race crowd sounds (on)."
                                                                             : "7. Race crowd sounds (off).";
    }
    return "";
}

void toggleByte(std::size_t offset) { g_generalSettings.setByte(offset, g_generalSettings.getByte(offset) ? 0 : 1); }

// The two joke rows answer with their own sound rather than the click's.
bool takeQuietMenuClick() {
    if (g_mouseClickLatch || !leftPressDown()) return false;
    g_mouseClickLatch = 1;
    return true;
}

void act(Option option) {
    switch (option) {
    case Option::screenModes: g_menuPage = kMenuScreenModes; break;
    case Option::distances: toggleByte(flowsettings::kMetresByte); break;
    case Option::odds: toggleByte(flowsettings::kDecimalOddsByte); break;
    case Option::weight: {
        const std::uint8_t unit = g_generalSettings.getByte(flowsettings::kWeightUnitByte);
        // Steps 0, 1, 2 and back to 0. A stray byte comes back into range as well: 7 gives (7 + 1)
        // % 3 = 2.
        g_generalSettings.setByte(flowsettings::kWeightUnitByte, static_cast<std::uint8_t>((unit + 1) % kWeightUnitCount));
        break;
    }
    case Option::flatulence: g_appSettings.flatulenceOff = g_appSettings.flatulenceOff ? 0 : 1; break;
    case Option::resetTutorial: g_firstRun = 1; break;
    case Option::crowdSounds: toggleByte(GeneralSettings::kCrowdSoundOption); break;
    }
}

}  // namespace

void drawOptionsPage(std::int32_t x0, std::int32_t y0, int) {
    if (!beginMenuCanvas()) return;
    const std::int32_t w = menuCanvasWidth();
    std::int32_t mx = 0, my = 0;
    menuPointer(x0, y0, mx, my);
    drawMenuPageFrame("P116", "Game Options");
    // Taken once before the loop because the tutorial row sets g_firstRun: the row after it is
    // still drawn in this frame, and the hidden rows go together in the next.
    const bool firstRun = g_firstRun != 0;
    for (const OptionRow& row : kRows) {
        if (firstRun && !row.firstRunShows) continue;
        const bool hovered = mx >= 10 && mx <= w - 40 && my >= row.hoverFrom && my < row.hoverBelow;
        if (hovered) drawMenuHoverBar(15, static_cast<float>(row.textY - 1), static_cast<float>(w - 30), 20);
        drawMenuText(hovered ? kItemHoverFont : kItemFont, optionText(row.option), 20, row.textY);
        if (!hovered) continue;
        // Only the hovered row asks for the click, since asking sets the latch and spends the
        // press.
        if (row.ownSound ? takeQuietMenuClick() : takeMenuClick()) {
            if (row.ownSound && g_gui) g_gui->playSound(kSoundToggle);
            act(row.option);
        }
    }
    drawMenuBackControl(mx, my);
    endMenuCanvas();
}

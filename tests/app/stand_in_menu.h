// The main menu as the shell's tests drive it: the real menu is a screen of the screens library,
// so these tests register a page of plain buttons that give the results the shell acts on.
#pragma once

#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"

namespace testsupport {

// Buttons 63 (the betting shop), 46 (the save slots), 3 (the game options), 220 (how to play)
// and 5 (quit).
inline void standInMenuSetup() {
    std::int32_t y = 300;
    for (std::int32_t id : {63, 46, 3, 220, 5}) {
        g_gui->addTextButton(id, 362, y, 300, "Menu item");
        y += 46;
    }
}

// The shop, the slots and the options are set; how to play and the promo are read by the button
// clicked (any other result); quit stays with its button in the frame.
inline ScreenId standInMenuHandle() {
    switch (g_frameInput.button) {
    case 63: case 46: case 3: return g_frameInput.button;
    case 4: case 220: return 1;
    default: return kResultStay;
    }
}

inline void registerStandInMenu() { registerScreen(kScreenMainMenu, {{standInMenuSetup, standInMenuHandle}, screennext::afterMainMenu, screenbackdrop::frontEnd, keepsItsView}); }

}  // namespace testsupport

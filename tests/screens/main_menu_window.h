// The main menu's window fixture: the game window with the television set's art, and the menu's
// items and canvas points turned into window positions for the mouse.
#pragma once

#include <filesystem>

#include "app/gui/mouse_cursor.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/main_menu.h"
#include "screens/frontend/menu_page.h"
#include "screens/retro/retro_shared.h"
#include "tests/screens/screen_window.h"

namespace screentest {

class MainMenuWindow : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (!g_gui) return;
        g_firstRun = 0;
        g_menuFadeAlpha = 255;
        loadFlatResources();
        if (menuCanvasWidth() == 0) CORVANEL_SKIP_WITHOUT_DATA() << "needs the television set's picture";
    }
    void TearDown() override {
        if (!g_gui) return;
        endGame();
        g_gui->stopChannel(0);
    }

    // The game is made from the program folder, where its world is.
    void fromProgramFolder() {
        oldPath = std::filesystem::current_path();
        std::filesystem::current_path(KMiscTools::getExecutableFolder());
    }

    // The menu's setup pass and the attract page; openList moves on to the list at once.
    static void openMenu() { open(kScreenMainMenu); }
    static void openList() {
        openMenu();
        g_menuStartTime = KMiscTools::getMilliseconds() - kAttractMilliseconds - 1;
        frame();
        ASSERT_EQ(g_menuPage, kMenuList);
    }

    // A point of the set's canvas in GUI pixels.
    static std::int32_t screenX(std::int32_t canvasX) {
        return tvScreenX() + static_cast<std::int32_t>(static_cast<float>(canvasX) * g_tv.sx + 0.5f);
    }
    static std::int32_t screenY(std::int32_t canvasY) {
        return tvScreenY() + static_cast<std::int32_t>(static_cast<float>(canvasY) * g_tv.sy + 0.5f);
    }
    // The middle of the k-th item shown on the list (its row ends at 92 + 30 (k - 1)).
    static std::int32_t itemX() { return screenX(100); }
    static std::int32_t itemY(int k) { return screenY(92 + 30 * (k - 1) - 11); }
    static void hoverItem(int k) {
        pushMouse(itemX(), itemY(k), 0);
        frame();
    }
    static void hoverCanvas(std::int32_t x, std::int32_t y) {
        pushMouse(screenX(x), screenY(y), 0);
        frame();
    }
    static void clickCanvas(std::int32_t x, std::int32_t y) { clickAt(screenX(x), screenY(y)); }
    // A key released, as the window's event hook stores it for the next frame's poll.
    static void pressKey(std::int32_t key) {
        g_lastReleasedKey = key;
        frame();
    }
    static void pressEscape() { pressKey(kKeyBack); }
};

}  // namespace screentest

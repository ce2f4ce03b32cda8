// The main menu's television pages in a real window: the menu opened on its list, a page put on
// the set, and the pointer placed at a point of the set's canvas.
#pragma once

#include "screens/frontend/menu_page.h"
#include "tests/screens/main_menu_window.h"

namespace screentest {

class MenuPageWindow : public MainMenuWindow {
protected:
    void SetUp() override {
        MainMenuWindow::SetUp();
        if (IsSkipped() || !g_gui) return;
        openList();
    }
    void TearDown() override {
        g_menuPage = kMenuAttract;
        g_mouseClickLatch = 0;
        MainMenuWindow::TearDown();
    }

    static void pointAt(std::int32_t canvasX, std::int32_t canvasY, int buttonEvent = 0) {
        pushMouse(screenX(canvasX), screenY(canvasY), buttonEvent);
        frame();
    }
    static void showPage(std::int32_t page) {
        g_menuPage = page;
        pointAt(2, 2);
    }
    // The attract page stays its two seconds from now (a page's BACK leads to it).
    static void holdAttractPage() { g_menuStartTime = KMiscTools::getMilliseconds(); }
    static std::int32_t canvasHeight() { return menuCanvasHeight(); }
    static std::int32_t canvasWidth() { return menuCanvasWidth(); }
};

}  // namespace screentest

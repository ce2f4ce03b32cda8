// The main menu's television pages in a real window: a stand-in for the menu screen's page frame
// (the latch, the set's place, the page drawer, the canvas stretched onto the screen) registered
// for the main menu, and the pointer placed at a point of the set's canvas.
#pragma once

#include <memory>

#include "app/gui/sprite.h"
#include "framework/input/KInput.h"
#include "screens/frontend/menu_page.h"
#include "screens/frontend/menu_pages.h"
#include "screens/retro/retro_shared.h"
#include "tests/screens/screen_window.h"

namespace screentest {

class MenuPageWindow : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (!g_gui) return;
        if (const ScreenPair* old = findScreen(kScreenMainMenu)) previous_ = *old;
        registerScreen(kScreenMainMenu, {setupPages, handlePages});
        open(kScreenMainMenu);
    }
    void TearDown() override {
        if (g_gui) registerScreen(kScreenMainMenu, previous_);
        g_menuPage = kMenuAttract;
        g_menuCommand = 0;
        g_mouseClickLatch = 0;
        ScreenWindow::TearDown();
    }

    // The set's picture from the data folder, or a plain one of its size until the art is built.
    static void setupPages() {
        loadFlatResources();
        if (g_tv.width() > 0) return;
        static std::unique_ptr<Sprite> picture, canvas;
        if (!picture) {
            picture = std::make_unique<Sprite>();
            picture->makeRenderTarget(640, 400, true, true);
            g_gui->beginRenderTarget(picture->graphic());
            g_gui->drawRect(0, 0, 640, 400, 0.08f, 0.09f, 0.1f, 1, true, false);
            g_renderTarget.endIfActive();
            canvas = std::make_unique<Sprite>();
            canvas->makeRenderTarget(640, 400, true, true);
        }
        g_tv.picture = picture.get();
        g_tv.canvas = canvas.get();
    }
    // What the menu's page frame does every frame for the pages built here.
    static ScreenId handlePages() {
        if (g_mouseClickLatch && !isLeftButtonDown()) g_mouseClickLatch = 0;
        const std::int32_t x0 = tvScreenX(), y0 = tvScreenY(), blink = retroBlinkPhaseSlow();
        switch (g_menuPage) {
        case kMenuInformation: drawInformationPage(x0, y0, blink); break;
        case kMenuOptions: drawOptionsPage(x0, y0, blink); break;
        case kMenuScreenModes: drawScreenModesPage(x0, y0, blink); break;
        case kMenuHighScores: drawHighScoresPage(x0, y0, blink); break;
        default: return kResultStay;
        }
        g_tv.canvas->stretchTo(x0, y0, x0 + static_cast<std::int32_t>(static_cast<float>(menuCanvasWidth()) * g_tv.sx),
                               y0 + static_cast<std::int32_t>(static_cast<float>(menuCanvasHeight()) * g_tv.sy));
        g_gui->drawCursorScaled();
        return kResultStay;
    }

    // The game pixel over a point of the canvas.
    static std::int32_t gameX(std::int32_t canvasX) {
        return tvScreenX() + static_cast<std::int32_t>(static_cast<float>(canvasX) * g_tv.sx + 0.5f);
    }
    static std::int32_t gameY(std::int32_t canvasY) {
        return tvScreenY() + static_cast<std::int32_t>(static_cast<float>(canvasY) * g_tv.sy + 0.5f);
    }
    static void pointAt(std::int32_t canvasX, std::int32_t canvasY, int buttonEvent = 0) {
        pushMouse(gameX(canvasX), gameY(canvasY), buttonEvent);
        frame();
    }
    // Moves there, presses (the page acts on the press) and releases.
    static void clickCanvas(std::int32_t canvasX, std::int32_t canvasY) {
        pointAt(canvasX, canvasY);
        pointAt(canvasX, canvasY, SDL_MOUSEBUTTONDOWN);
        pointAt(canvasX, canvasY, SDL_MOUSEBUTTONUP);
    }
    static void showPage(std::int32_t page) {
        g_menuPage = page;
        pointAt(2, 2);
    }
    static std::int32_t canvasHeight() { return menuCanvasHeight(); }
    static std::int32_t canvasWidth() { return menuCanvasWidth(); }

    ScreenPair previous_{nullptr, nullptr};
};

}  // namespace screentest

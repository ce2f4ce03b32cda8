// The frame and pointer of the main menu's television pages.
#include "screens/frontend/menu_page.h"

#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/sprite.h"
#include "framework/input/KInput.h"
#include "screens/retro/retro_shared.h"

// Holds the state the menu's pages share and gives them drawing and pointer helpers for the
// television's canvas. A page draws between beginMenuCanvas and endMenuCanvas, asks menuPointer
// where the pointer stands, and puts the common frame down before its own rows. Clicks pass
// through one latch, so a single press yields one action even if that action changes the page.
// Without a GUI the text helpers draw nothing and answer a width of 0.
std::int32_t g_menuPage = kMenuAttract;
std::uint32_t g_menuStartTime = 0;
std::uint8_t g_menuSaveExists = 0;
std::string g_menuDateText;
std::uint8_t g_mouseClickLatch = 0;
std::int32_t g_infoPageNumber = 1;
std::uint8_t g_infoNavLatch = 0;
std::int32_t g_attractFlash = 0;
std::int32_t g_menuCommand = 0;

namespace {
constexpr std::int32_t kPageNumberFont = 91;
constexpr std::int32_t kTitleFont = 31;
}  // namespace

std::int32_t menuCanvasWidth() { return g_tv.width(); }
std::int32_t menuCanvasHeight() { return g_tv.height(); }

// The GUI's pointer is in game pixels; the window's own is in window pixels, which differ where a
// display mode is larger than the game size (1600 x 900 shows the 1280 x 720 layout).
void menuPointer(std::int32_t x0, std::int32_t y0, std::int32_t& mx, std::int32_t& my) {
    // The set's corner comes off before scaling: with x0 100, a pointer at 300 and an inverseSx of
    // 0.5, mx is 100. Without a GUI the pointer counts as standing at 0, 0.
    const float x = g_gui ? g_gui->mouseX() : 0.0f, y = g_gui ? g_gui->mouseY() : 0.0f;
    mx = static_cast<std::int32_t>((x - static_cast<float>(x0)) * g_tv.inverseSx);
    my = static_cast<std::int32_t>((y - static_cast<float>(y0)) * g_tv.inverseSy);
}

bool takeMenuClick() {
    if (g_mouseClickLatch || !leftPressDown()) return false;
    g_mouseClickLatch = 1;
    if (g_gui) g_gui->playSound(1);
    return true;
}

bool beginMenuCanvas() {
    // The checks come before the target is switched, so after a false answer there is nothing to
    // end and the page just returns.
    if (!g_gui || !g_tv.canvas || !g_tv.canvas->graphic() || !g_tv.picture) return false;
    g_gui->beginRenderTarget(g_tv.canvas->graphic());
    g_tv.picture->blit(0, 0);
    return true;
}

void endMenuCanvas() { g_renderTarget.endIfActive(); }

std::int32_t menuTextWidth(std::int32_t font, const char* text) {
    if (!g_gui) return 0;
    g_gui->setFont(font);
    return g_gui->textWidth(text);
}

std::int32_t drawMenuText(std::int32_t font, const char* text, std::int32_t x, std::int32_t y) {
    if (!g_gui) return 0;
    g_gui->setFont(font);
    g_gui->drawTextAt(text, x, y);
    return g_gui->textWidth(text);
}

void drawMenuHoverBar(float x, float y, float width, float height) {
    if (g_gui) g_gui->drawRect(x, y, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 1, 1, 1, 1, true, false);
}

void drawMenuPageFrame(const char* pageNumberText, const char* title) {
    if (!g_gui) return;
    const std::int32_t w = menuCanvasWidth();
    drawMenuText(kPageNumberFont, pageNumberText, 10, 2);
    // Measured first so that the date ends 20 pixels from the right edge: on a canvas 400 wide, a
    // date 60 wide starts at 320.
    const std::int32_t dateWidth = menuTextWidth(kPageNumberFont, g_menuDateText.c_str());
    drawMenuText(kPageNumberFont, g_menuDateText.c_str(), w - 20 - dateWidth, 2);
    g_gui->drawRect(10, 16, w - 20, 42, 0, 0, 0.9f, 1, true, false);
    g_gui->setFont(kTitleFont);
    g_gui->drawTextCentred(title, 0, static_cast<float>(w), 24);
}

// The screen modes page: mode rows, the full-screen and renderer switches, BACK and the restart.
#include "screens/frontend/screen_modes_page.h"

#include <string>

#include "app/app_settings.h"
#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
#include "screens/frontend/menu_page.h"
#include "screens/frontend/menu_pages.h"

// Lists the display modes with the full-screen and renderer switches, and writes each choice
// straight into the app settings. The running display is not touched: a choice sets
// g_screenModeChanged, which brings up the restart text, and a click on that leaves the quit
// command for the menu's handler. The mode and the full-screen flag are also copied to pending
// variables, which have to stay in step with the settings. Every control on the page goes through
// drawChoice, which tests the hover, draws the text and takes the click.
std::uint8_t g_screenModeChanged = 0;

namespace {

constexpr std::int32_t kFont = 48, kHoverFont = 38, kRestartFont = 42;
constexpr int kMinimumRows = 3;

// Both ends count as inside, so a band from y 68 to 92 covers 25 pixel rows.
struct Band {
    std::int32_t xFrom, xTo, yFrom, yTo;
    bool contains(std::int32_t x, std::int32_t y) const { return x >= xFrom && x <= xTo && y >= yFrom && y <= yTo; }
};

// A text that is highlighted over a white bar while hovered; true when it is clicked. A mode row's
// mark stands at (10, y) on the same bar.
bool drawChoice(const char* text, std::int32_t x, std::int32_t y, const Band& band, float barX, float barY, float barWidth,
                std::int32_t mx, std::int32_t my, std::int32_t font = kFont, const char* rowMark = nullptr) {
    const bool hovered = band.contains(mx, my);
    if (hovered) drawMenuHoverBar(barX, barY, barWidth, 20);
    if (rowMark) drawMenuText(hovered ? kHoverFont : kFont, rowMark, 10, y);
    drawMenuText(hovered ? kHoverFont : font, text, x, y);
    // The hover is tested first because takeMenuClick spends the press and plays the click sound.
    return hovered && takeMenuClick();
}

const char* mark(bool on) { return on ? "(X)" : "( )"; }

}  // namespace

std::vector<int> screenModeRows() {
    std::vector<int> rows;
    const int count = g_displayModes.count();
    // Modes are numbered from 1, and the last one is listed even when it is not recommended. With
    // five modes of which only 2 is recommended, this pass gives 2 and 5, too few, so all five are
    // listed instead.
    for (int n = 1; n <= count; ++n)
        if (g_displayModes.isRecommended(n) || n == count) rows.push_back(n);
    if (static_cast<int>(rows.size()) < kMinimumRows) {
        rows.clear();
        for (int n = 1; n <= count; ++n) rows.push_back(n);
    }
    return rows;
}

bool screenModeNeedsFullScreen(int mode) {
    std::int32_t w = 0, h = 0;
    // One dimension is enough: on a 1920 x 1080 desktop, 1280 x 1080 needs full screen and 1600 x
    // 900 does not. A mode whose size cannot be had answers false.
    return g_displayModes.modeSize(mode, w, h) &&
           (w >= g_displayModes.desktopWidth() || h >= g_displayModes.desktopHeight());
}

void drawScreenModesPage(std::int32_t x0, std::int32_t y0, int blink) {
    if (!beginMenuCanvas()) return;
    const std::int32_t w = menuCanvasWidth(), h = menuCanvasHeight();
    std::int32_t mx = 0, my = 0;
    menuPointer(x0, y0, mx, my);
    drawMenuPageFrame("P103", "Screen Modes");
    AppSettings& s = g_appSettings;

    std::int32_t y = kScreenModeFirstRowY;
    for (int n : screenModeRows()) {
        // Modes that would start at h - 60 or lower are left out: a canvas 300 high takes eight
        // rows, at y 70 to 238.
        if (y >= h - 60) break;
        const std::string text = g_displayModes.modeText(n);
        // Measured in the plain font even while the row is hovered, so the band keeps its width
        // when the text changes font.
        const std::int32_t textWidth = menuTextWidth(kFont, text.c_str());
        const bool clicked = drawChoice(text.c_str(), 50, y, {5, textWidth + 50, y - 2, y + 22}, 5, static_cast<float>(y - 2),
                                        static_cast<float>(textWidth + 50), mx, my, kFont,
                                        mark(static_cast<int>(s.displayMode) == n));
        std::int32_t mw = 0, mh = 0;
        if (g_displayModes.modeSize(n, mw, mh) && mw == 1920 && mh == 1080)
            drawMenuText(kFont, "*BEST*", 50 + textWidth + 60, y);
        if (clicked) {
            g_pendingScreenMode = n;
            s.displayMode = static_cast<std::uint32_t>(n);
            g_screenModeChanged = 1;
            // A mode as large as the desktop turns full screen on by itself; a smaller one leaves
            // the flag as the player set it.
            if (screenModeNeedsFullScreen(n)) s.fullScreen = 1;
            // The quit step stores this flag with the mode: it follows what the page shows.
            g_pendingFullScreen = s.fullScreen;
        }
        y += kScreenModeRowGap;
    }

    const std::int32_t rowY = h - 55;
    // Measured with a fixed mark, so the band does not change its width when the switch flips.
    const std::int32_t fullWidth = menuTextWidth(kFont, "(X) FULL SCREEN.");
    const std::string fullText = std::string(mark(s.fullScreen != 0)) + " FULL SCREEN.";
    if (drawChoice(fullText.c_str(), 10, rowY, {5, fullWidth + 10, h - 57, h - 33}, 5, static_cast<float>(h - 57),
                   static_cast<float>(fullWidth + 5), mx, my)) {
        // The flag is flipped first and then checked against the chosen mode. If that mode cannot
        // run in a window, the flag goes back to 1 and this click does not bring up the restart
        // text.
        s.fullScreen = s.fullScreen ? 0 : 1;
        if (!s.fullScreen && screenModeNeedsFullScreen(static_cast<int>(s.displayMode))) {
            // Windowed mode is not allowed for this screen resolution.
            if (g_gui) g_gui->playSoundFile("audio/negative1.wav", false, 1, 50);
            s.fullScreen = 1;
            g_pendingFullScreen = 1;
        } else {
            g_pendingFullScreen = s.fullScreen;
            g_screenModeChanged = 1;
        }
    }

    const std::int32_t a = w / 2;
    const std::int32_t b = menuTextWidth(kFont, "(X) DX9.");
    // The setting names what is switched off, so a nonzero value puts the mark on DX9.
    const bool direct3D9 = s.noDirect3D11 != 0;
    const std::string dx9 = std::string(mark(direct3D9)) + " DX9.";
    const std::string dx11 = std::string(mark(!direct3D9)) + " DX11.";
    // The single | makes both calls run. With || a click on DX9 would skip the second call and
    // leave the DX11 label undrawn for that frame.
    const bool rendererClicked =
        drawChoice(dx9.c_str(), a, rowY, {a - 5, a + b + 10, h - 57, h - 33}, static_cast<float>(a - 5),
                   static_cast<float>(h - 57), static_cast<float>(b + 5), mx, my) |
        drawChoice(dx11.c_str(), a + 85, rowY, {a + 80, a + b + 95, h - 57, h - 33}, static_cast<float>(a + 80),
                   static_cast<float>(h - 57), static_cast<float>(b + 5), mx, my);
    if (rendererClicked) {
        s.noDirect3D11 = direct3D9 ? 0 : 1;
        g_screenModeChanged = 1;
    }

    const std::int32_t backWidth = menuTextWidth(kFont, "< BACK >");
    // Going back only changes the page number; the rest of this frame is still drawn and the
    // render target is given back as usual.
    if (drawChoice("< BACK >", 10, h - 30, {10, backWidth + 20, h - 35, h - 10}, 5, static_cast<float>(h - 32),
                   static_cast<float>(backWidth + 10), mx, my))
        g_menuPage = kMenuOptions;

    if (g_screenModeChanged) {
        const char* restart = "RESTART TO APPLY";
        const std::int32_t restartWidth = menuTextWidth(kRestartFont, restart);
        const std::int32_t k = w / 2 - restartWidth / 2;
        const Band band{k - 5, k + restartWidth + 10, h - 19, h + 6};
        // It flashes with the blink; hovered it stays lit.
        if (band.contains(mx, my) || blink != 0) {
            if (drawChoice(restart, k, h - 15, band, static_cast<float>(k - 5), static_cast<float>(h - 16),
                           static_cast<float>(restartWidth + 15), mx, my, kRestartFont))
                g_menuCommand = kMenuCommandQuit;
        }
    }
    endMenuCanvas();
}

// The promo screen: its picture, the typed text and the blinking cursor.
#include "screens/frontend/promo_screen.h"

#include <memory>

#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "framework/core/KMiscTools.h"
#include "framework/text/KTrueText.h"

// Types a text over a still picture one character at a time, with a cursor blinking after the last
// one. Setup opens the font and draws the picture off screen; each frame the handler steps the
// typing, lays out the part shown so far from its start and draws it glyph by glyph. The typing
// and cursor functions are handed the time and the layout is handed a width function, so none of
// them reads the clock or the font itself.
std::string g_promoText;

namespace {

constexpr float kLeft = 50;
constexpr std::uint32_t kTypeMilliseconds = 30, kCursorMilliseconds = 500;
constexpr long kFontHeight = 40;
constexpr float kGreen = 240.0f / 255.0f;

std::unique_ptr<KTrueText> g_promoFont;
std::size_t g_shown = 0;
std::uint32_t g_lastTyped = 0;
bool g_typing = false;

}  // namespace

// A glyph's place depends only on the characters before it, so letters already on screen do not
// move as more are typed.
PromoLayout layOutPromoText(const std::string& shown, float screenWidth, float screenHeight, float lineHeight,
                            const std::function<float(char)>& widthOf) {
    PromoLayout out;
    float x = kLeft, y = screenHeight / 5;
    for (char c : shown) {
        if (c == '/') {
            y += 1.5f * lineHeight;
            x = kLeft;
            continue;
        }
        out.glyphs.push_back({c, x, y});
        x += widthOf(c);
        // The break is decided only after a space, so no word is split: at a width of 1280 the
        // limit is 768, and a space ending at 770 sends the next word to x 50. A word begun before
        // the limit runs past it whole.
        if (c == ' ' && x >= 0.6f * screenWidth) {
            y += lineHeight;
            x = kLeft;
        }
    }
    out.endX = x;
    out.endY = y;
    return out;
}

bool stepPromoTyping(std::uint32_t now) {
    // One call shows at most one character, so a frame of 100 ms delays the typing rather than
    // showing three at once. The unsigned difference stays right when the millisecond counter
    // wraps.
    if (now - g_lastTyped <= kTypeMilliseconds || g_shown >= g_promoText.size()) return false;
    const char next = g_promoText[g_shown];
    ++g_shown;
    // A space appears silently and does not start the cursor; a '/' sounds like a letter though it
    // draws nothing.
    if (next != ' ') {
        if (g_gui) g_gui->playSound(1);
        g_typing = true;
    }
    g_lastTyped = now;
    return true;
}

std::size_t promoShownCount() { return g_shown; }
bool promoTypingStarted() { return g_typing; }
bool promoCursorShown(std::uint32_t now) { return g_typing && (now / kCursorMilliseconds) % 2 == 1; }

void promoScreenSetup() {
    // The font is made once and kept, while the picture is drawn again at each setup.
    if (!g_promoFont) {
        g_promoFont = std::make_unique<KTrueText>(KMiscTools::makeFilePath("fonts/ms.ttf"));
        g_promoFont->setHeight(kFontHeight);
        g_promoFont->setColor(0, kGreen, 0, 1);
    }
    if (!g_gui || !g_gui->canvas()) return;
    g_gui->beginOffscreen();
    // The picture is made for 1024 x 768; on wider layouts it is stretched over the whole screen as
    // the backdrops are, or the backdrop would show beside it and the text run past its edge.
    g_gui->drawImageFit("gfx/PROMO/1.png", 0, 0, g_gameWidth, g_gameHeight, 255);
    g_renderTarget.endIfActive();
}

ScreenId promoScreenHandle() {
    const std::uint32_t now = KMiscTools::getMilliseconds();
    stepPromoTyping(now);
    if (!g_promoFont || !g_promoFont->isOpen()) return kResultStay;
    KTrueText& font = *g_promoFont;
    const float lineHeight = static_cast<float>(font.getHeightPix());
    const PromoLayout layout = layOutPromoText(
        g_promoText.substr(0, g_shown), static_cast<float>(g_gameWidth), static_cast<float>(g_gameHeight), lineHeight,
        [&font](char c) { return font.getCharWidth(static_cast<unsigned char>(c)); });
    for (const PromoGlyph& g : layout.glyphs) {
        const char text[2] = {g.character, '\0'};
        font.drawStringFromLeft(text, static_cast<long>(g.x), static_cast<long>(g.y));
    }
    if (promoCursorShown(now)) font.drawStringFromLeft("_", static_cast<long>(layout.endX), static_cast<long>(layout.endY));
    return kResultStay;
}

bool promoScreenBack() {
    if (g_gui) g_gui->stopChannel(0);
    return false;
}

// The timed message strip: layout on the first draw, the fade after its time and the three-piece
// strip behind the text.
#include "app/gui/message_box.h"

#include <algorithm>

#include "app/gui/gui_font.h"

// Holds one text until its end time, then fades it out. The end time is in milliseconds on the
// clock that draw receives: 5 seconds from 1000 ends at 6000. Each draw measures the text, paints
// strip and text, and returns false once alpha reaches 0.
GuiMessageBox::GuiMessageBox(const char* message, std::int32_t seconds, std::int32_t px, std::int32_t py,
                             std::uint32_t now, GuiFont* normalFont, GuiFont* wide, std::int32_t gameWidth,
                             std::int32_t gameHeight)
    : endTime(now + static_cast<std::uint32_t>(seconds) * 1000u), font(normalFont), wideFont(wide),
      screenHeight(gameHeight), screenWidth(gameWidth), x(px), y(py), text(message ? message : "") {
    picture.load("gfx//ttips//mb1.png", 255);
}

constexpr std::uint32_t kMessageTextColour = 0xFF000000;

bool GuiMessageBox::draw(std::uint32_t now, bool stepFade) {
    if (y == 0) y = screenHeight / 2;
    GuiFont* used = font;
    std::int32_t width = 0;
    std::int32_t shiftDown = 0;
    if (used) used->measure(text.c_str(), &width, nullptr);
    usedWideFont = false;
    // On an 800-pixel screen, texts of 760 pixels or more switch to the second font.
    if (width >= screenWidth - kMessageWideMargin && wideFont) {
        used = wideFont;
        used->measure(text.c_str(), &width, nullptr);
        width = std::min(width, screenWidth);
        shiftDown = 2;
        usedWideFont = true;
    }
    // Zero means centred and is replaced once: a 200-pixel text on 800 gives 400 - 104 = 296, the
    // 8 being the two end pieces.
    if (x == 0) x = screenWidth / 2 - (width + 8) / 2;
    if (used) used->setColour(kMessageTextColour);
    if (stepFade && now > endTime) {
        // The fade advances per call, not by time: from 255 in steps of 4 it takes 64 calls.
        alpha = std::max(alpha - kMessageFadeStep, 0);
        picture.setAlpha(alpha);
    }
    if (picture.isLoaded()) {
        const std::int32_t h = picture.height();
        picture.blitRectAt(x, y, 0, 0, 4, h);
        picture.blitRectAt(x + 4, y, 4, 0, width + 4, h);
        picture.blitRectAt(x + width + 4, y, picture.width() - 4, 0, picture.width(), h);
    }
    textY = y + 2 + shiftDown;
    // The colour goes with the draw: without it the face's own colour would replace the black.
    if (used)
        used->drawTextEx(text.c_str(), static_cast<float>(x + 4), static_cast<float>(textY), false, nullptr,
                         static_cast<std::int32_t>(kMessageTextColour), alpha);
    return alpha > 0;
}

// The promo screen (4): a picture with a text typed over it letter by letter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/screen_ids.h"

// The text the promo types; the caller places it before the screen is shown. A '/' starts a
// new line.
extern std::string g_promoText;

void promoScreenSetup();
ScreenId promoScreenHandle();
// Back on the promo stops every sound channel and leaves the rest to the general Back.
bool promoScreenBack();

// Where the shown characters go: from x 50 on the line at a fifth of the screen height, '/'
// down 1.5 lines, and after a space past 60 % of the width down one line.
struct PromoGlyph {
    char character;
    float x, y;
};
struct PromoLayout {
    std::vector<PromoGlyph> glyphs;
    float endX = 0, endY = 0;   // where the cursor goes
};
PromoLayout layOutPromoText(const std::string& shown, float screenWidth, float screenHeight, float lineHeight,
                            const std::function<float(char)>& widthOf);
// One more character is due (more than 30 ms since the last one and not all shown); shows it and
// answers true. The typing flag is set by the first character other than a space.
bool stepPromoTyping(std::uint32_t now);
std::size_t promoShownCount();
bool promoTypingStarted();
// The blinking cursor shows once typing started, while (milliseconds / 500) is odd.
bool promoCursorShown(std::uint32_t now);

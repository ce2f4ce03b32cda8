// GuiMessageBox: the single timed message strip that stays for some seconds and then fades out.
#pragma once

#include <cstdint>
#include <string>

#include "app/gui/sprite.h"

class GuiFont;

constexpr int kMessageFadeStep = 4;
constexpr std::int32_t kMessageFont = 10, kMessageWideFont = 22;
constexpr std::int32_t kMessageWideMargin = 40;

class GuiMessageBox {
public:
    GuiMessageBox(const char* message, std::int32_t seconds, std::int32_t px, std::int32_t py, std::uint32_t now,
                  GuiFont* normalFont, GuiFont* wide, std::int32_t gameWidth, std::int32_t gameHeight);
    // Draws the strip and, with stepFade, steps the fade; false once it has faded out (the owner
    // deletes it).
    bool draw(std::uint32_t now, bool stepFade = true);

    std::uint32_t endTime = 0;
    GuiFont* font = nullptr;
    GuiFont* wideFont = nullptr;
    std::int32_t screenHeight = 0, screenWidth = 0;
    std::int32_t x = 0, y = 0;
    std::string text;
    std::int32_t alpha = 255;
    Sprite picture;
    // What the last draw used, for the screens' layout and the tests.
    bool usedWideFont = false;
    std::int32_t textY = 0;
};

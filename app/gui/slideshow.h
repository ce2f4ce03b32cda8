// PictureSlideshow: a numbered sequence of pictures, each cross-faded in over the last at a fixed
// interval, starting again from the first when the next is missing.
#pragma once

#include <cstdint>
#include <string>

#include "app/gui/sprite.h"

constexpr std::uint32_t kSlideFadeTick = 16;
constexpr std::int32_t kSlideFadeStep = 4;

// The file name of frame n: the pattern's fifth character from the end becomes the frame's
// hexadecimal digit ("0".."9", then "a" on).
std::string slideFrameName(const std::string& pattern, std::int32_t frame);

class PictureSlideshow {
public:
    void setup(const char* pattern, std::int32_t slideId, std::int32_t px, std::int32_t py, std::int32_t w,
               std::int32_t h, std::uint32_t intervalMs);
    void step(std::uint32_t now);

    std::int32_t id = 0;
    Sprite backPicture, frontPicture;
    std::int32_t x = 0, y = 0;
    std::int32_t frameNumber = 0;
    std::int32_t width = 0, height = 0;
    std::uint32_t interval = 0;
    std::string namePattern;
    std::int32_t fadeAlpha = 0;
    bool started = false;
    std::uint32_t lastChange = 0, lastFadeStep = 0;

private:
    void loadFrame(Sprite& picture);
    void drawPicture(Sprite& picture);
};

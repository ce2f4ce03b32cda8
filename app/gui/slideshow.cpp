// The slideshow's frame names, picture changes and cross-fade.
#include "app/gui/slideshow.h"

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"

// Names the frames of a slideshow and fades each new picture in over the one before; frame 10 gets
// the digit 'a', since 10 + 87 is 97. setup loads the first frame, and step, given the current
// time, changes pictures, raises the alpha and draws back before front. A pattern shorter than
// five characters is used unchanged.
std::string slideFrameName(const std::string& pattern, std::int32_t frame) {
    std::string name = pattern;
    if (name.size() >= 5) name[name.size() - 5] = static_cast<char>(frame < 10 ? '0' + frame : frame + 87);
    return name;
}

void PictureSlideshow::setup(const char* pattern, std::int32_t slideId, std::int32_t px, std::int32_t py, std::int32_t w,
                             std::int32_t h, std::uint32_t intervalMs) {
    id = slideId;
    x = px;
    y = py;
    width = w;
    height = h;
    interval = intervalMs;
    namePattern = pattern ? pattern : "";
    if (namePattern.size() > 259) namePattern.resize(259);
    loadFrame(frontPicture);
}

void PictureSlideshow::loadFrame(Sprite& picture) {
    picture.release();
    // The first frame that is not there ends the sequence: that is no missing data file.
    const std::string name = slideFrameName(namePattern, frameNumber);
    KResourceFileInfo info;
    if (!KResource::getFileInfo(KMiscTools::makeFilePath(name.c_str()), info) || !picture.load(name.c_str(), 255)) {
        frameNumber = 0;
        picture.load(slideFrameName(namePattern, 0).c_str(), 255);
    }
    fadeAlpha = 0;
    // Stays false while only frame 0 exists, so a single picture is drawn without a fade.
    if (frameNumber > 0) started = true;
}

void PictureSlideshow::drawPicture(Sprite& picture) {
    if (width == 0 && height == 0) picture.blit(x, y);
    else picture.stretchTo(x, y, x + width - 1, y + height - 1);
}

void PictureSlideshow::step(std::uint32_t now) {
    if (lastChange + interval < now) {
        lastChange = now;
        // The old frame goes to the back before the number moves on; loading the front then
        // restarts the fade from 0.
        loadFrame(backPicture);
        ++frameNumber;
        loadFrame(frontPicture);
    }
    if (lastFadeStep + kSlideFadeTick < now) {
        const std::uint32_t ticks = (now - lastFadeStep) / kSlideFadeTick;
        // 40 ms make 2 ticks and raise the alpha by 8. The sum is 64-bit because a long gap could
        // overflow 32 bits.
        const std::uint64_t raised = static_cast<std::uint64_t>(fadeAlpha) + static_cast<std::uint64_t>(ticks) * kSlideFadeStep;
        fadeAlpha = raised >= 256 ? 255 : static_cast<std::int32_t>(raised);
        lastFadeStep = now;
    }
    if (started) {
        drawPicture(backPicture);
        frontPicture.setAlpha(fadeAlpha);
    } else {
        fadeAlpha = 255;
    }
    drawPicture(frontPicture);
}

// The cursor poll (pointer, clicks on release, scroll requests, the released key) and its pictures.
#include "app/gui/mouse_cursor.h"

#include <algorithm>

#include "framework/input/KInput.h"

std::int32_t g_lastReleasedKey = kNoKey;

namespace {

constexpr int kKeyUp = 1, kKeyDown = 2, kKeyShiftLeft = 5, kKeyShiftRight = 6;

const CursorInputSource kFrameworkInput = {
    [] { return getMouseX(); },
    [] { return getMouseY(); },
    [] { return isLeftButtonDown(); },
    [] { return isMiddleButtonDown(); },
    [](int key) { return isKeyDown(key); },
    [] { return takeMouseWheelDelta(); },
    [](std::int32_t& presses, std::int32_t& releases) { takeLeftButtonEvents(presses, releases); },
};

}  // namespace

MouseCursor::MouseCursor(std::int32_t windowWidth, std::int32_t windowHeight, std::int32_t gameWidth,
                         std::int32_t gameHeight, bool loadPictures)
    : source_(kFrameworkInput) {
    if (loadPictures) {
        hideMouseCursor();
        normalPicture_ = std::make_unique<Sprite>("gfx//mouse1.png");
        altPicture_ = std::make_unique<Sprite>("gfx//mouse1s.png");
    }
    if (windowWidth > 0 && windowHeight > 0) {
        scaleX_ = static_cast<float>(gameWidth) / static_cast<float>(windowWidth);
        scaleY_ = static_cast<float>(gameHeight) / static_cast<float>(windowHeight);
    }
}

MouseCursor::~MouseCursor() = default;

CursorPoll MouseCursor::poll() {
    CursorPoll out;
    // The framework's mouse is already in game coordinates of the window's game area.
    x_ = static_cast<float>(source_.mouseX()) * scaleX_;
    y_ = static_cast<float>(source_.mouseY()) * scaleY_;
    out.x = x_;
    out.y = y_;
    std::int32_t stored = g_lastReleasedKey;
    if (stored == kKeyShiftLeft) stored = kNoKey;   // releasing Shift alone is no key
    if (stored != kNoKey) {
        out.key = stored;
        g_lastReleasedKey = kNoKey;
    } else if (g_lastReleasedKey == kKeyShiftLeft) {
        g_lastReleasedKey = kNoKey;
    }
    const bool shift = source_.keyDown(kKeyShiftLeft) || source_.keyDown(kKeyShiftRight);
    const bool left = source_.leftDown();
    const bool middle = !left && source_.middleDown();
    if (left && !pressSpent_) out.leftHeld = 1;
    const bool up = source_.keyDown(kKeyUp), down = !up && source_.keyDown(kKeyDown);
    if (up) out.scrollUp = shift ? kScrollToEnd : 1;
    else if (down) out.scrollDown = shift ? kScrollToEnd : 1;
    // Every release that follows a press is one click, also when both fell between two polls;
    // a release without a press seen (held through a layout change) clicks nothing.
    std::int32_t presses = 0, releases = 0;
    if (source_.takeLeftEvents) source_.takeLeftEvents(presses, releases);
    if (presses == 0 && releases == 0) {
        presses = left && !leftWasDown_ ? 1 : 0;
        releases = !left && leftWasDown_ ? 1 : 0;
    }
    // The press that a spent state stands for, when no poll saw it before, is no press of its own.
    const std::int32_t spentPresses = pressSpent_ && !leftWasDown_ ? 1 : 0;
    std::int32_t clicks = releases;
    if (!leftWasDown_ && releases > presses) --clicks;
    // The first release ends a spent press and clicks nothing (a release with no press seen
    // before it is already left out above).
    if (pressSpent_ && releases > 0) {
        if (leftWasDown_ || releases <= presses) --clicks;
        pressSpent_ = false;
    } else if (pressSpent_ && !left && presses == 0) {
        pressSpent_ = false;   // let go before any poll saw the press
    }
    pressPolled_ = presses > spentPresses && !pressSpent_;
    out.leftPress = pressPolled_ ? 1 : 0;
    pendingClicks_ += std::max(clicks, 0);
    leftWasDown_ = left;
    if (pendingClicks_ > 0) {
        out.leftClick = 1;
        --pendingClicks_;
    }
    if (middle) middleWasDown_ = true;
    if (middleWasDown_ && !middle) {
        out.middleClick = 1;
        middleWasDown_ = false;
    }
    const std::int16_t wheel = source_.takeWheel();
    if (wheel > 0) out.scrollUp = 1;
    else if (wheel < 0) out.scrollDown = 1;
    return out;
}

void MouseCursor::draw(bool alt) {
    Sprite* picture = alt ? altPicture_.get() : normalPicture_.get();
    if (picture) picture->blitF(x_, y_);
}

void MouseCursor::drawScaled(float fx, float fy, bool alt) {
    Sprite* picture = alt ? altPicture_.get() : normalPicture_.get();
    if (!picture || !normalPicture_) return;
    const float w = static_cast<float>(normalPicture_->width()), h = static_cast<float>(normalPicture_->height());
    picture->blitStretched(x_ * fx, y_ * fy, (x_ + w) * fx, (y_ + h) * fy);
}

void MouseCursor::clearLeftHeld() {
    pressSpent_ = leftWasDown_ || source_.leftDown();
    pressPolled_ = false;
    pendingClicks_ = 0;
}

void MouseCursor::discardLatched() {
    pressPolled_ = false;
    if (!source_.takeLeftEvents) return;
    std::int32_t presses = 0, releases = 0;
    source_.takeLeftEvents(presses, releases);
}

bool MouseCursor::isLeftDown() const { return source_.leftDown(); }

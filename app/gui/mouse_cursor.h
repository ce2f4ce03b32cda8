// MouseCursor: turns the framework's mouse and keyboard state into the GUI's per-frame input in
// game coordinates and draws the GUI's own cursor picture.
#pragma once

#include <cstdint>
#include <memory>

#include "app/gui/sprite.h"

// The input of one poll.
struct CursorPoll {
    float x = 0, y = 0;
    std::int32_t leftHeld = 0;
    std::int32_t middleClick = 0;
    std::uint8_t leftClick = 0;
    std::uint8_t leftPress = 0;   // a press of the left button since the last poll, held or let go

    std::int32_t scrollUp = 0, scrollDown = 0;
    std::int32_t key = 100;
};

// What the poll reads of the framework; tests put their own state here.
struct CursorInputSource {
    std::int32_t (*mouseX)();
    std::int32_t (*mouseY)();
    bool (*leftDown)();
    bool (*middleDown)();
    bool (*keyDown)(int keyIndex);
    std::int16_t (*takeWheel)();
    // The left button's presses and releases since the last poll (none: read from leftDown).
    void (*takeLeftEvents)(std::int32_t& presses, std::int32_t& releases) = nullptr;
};

// The last released key index that the window's event callback stored (100 none).
extern std::int32_t g_lastReleasedKey;

constexpr std::int32_t kScrollToEnd = 9999;

class MouseCursor {
public:
    MouseCursor(std::int32_t windowWidth, std::int32_t windowHeight, std::int32_t gameWidth, std::int32_t gameHeight,
                bool loadPictures = true);
    ~MouseCursor();
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;

    CursorPoll poll();
    void draw(bool alt);
    void drawScaled(float fx, float fy, bool alt);
    bool isLeftDown() const;
    // Spends the left button's press in progress (or its release not yet polled) and drops the
    // clicks latched so far: after a layout change or a change of screen, that press neither
    // holds nor clicks; the button counts again from its next press.
    void clearLeftHeld();
    // Whether the press in progress was spent by clearLeftHeld.
    bool pressSpent() const { return pressSpent_; }
    // Whether the last poll saw a press that is not spent: also a press let go before that poll,
    // which the button's state no longer shows.
    bool pressPolled() const { return pressPolled_; }
    // Drops the presses and releases latched since the last poll (a frame whose input is held).
    void discardLatched();
    void setInputSource(const CursorInputSource& source) { source_ = source; }
    float x() const { return x_; }
    float y() const { return y_; }

private:
    float x_ = 0, y_ = 0;
    std::unique_ptr<Sprite> normalPicture_;
    std::unique_ptr<Sprite> altPicture_;
    float scaleX_ = 1, scaleY_ = 1;
    bool leftWasDown_ = false;
    bool pressSpent_ = false;
    bool pressPolled_ = false;
    bool middleWasDown_ = false;
    std::int32_t pendingClicks_ = 0;   // clicks latched beyond the one a poll reports
    CursorInputSource source_;
};

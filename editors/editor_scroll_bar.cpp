/*
 * Turns mouse input into a thumb position and that into a scroll amount for a list. setArea and
 * setRange supply the geometry, then update runs each frame and draw shows the result.
 */
#include "editors/editor_scroll_bar.h"

#include <algorithm>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/input/KInput.h"

namespace {

// a from [from, to] onto [newFrom, newTo], truncated. An empty source range maps onto newFrom:
// a bar whose range was never set scrolls nothing.
int mapRange(double a, double from, double to, double newFrom, double newTo) {
    if (to == from) return static_cast<int>(newFrom);
    return static_cast<int>((a - from) / (to - from) * (newTo - newFrom) + newFrom);
}

}  // namespace

EditorScrollBar::EditorScrollBar() : background(createKGraphic()), thumb(createKGraphic()) {
    if (background) background->loadPicture("3D\\editor\\scrollBackground.png", true, true, false, kLoadDecodeAndUpload, nullptr);
    if (thumb) thumb->loadPicture("3D\\editor\\scrollbutton.png", true, true, false, kLoadDecodeAndUpload, nullptr);
}

EditorScrollBar::~EditorScrollBar() {
    delete background;
    delete thumb;
}

void EditorScrollBar::setArea(int left, int top, int right, int bottom) {
    areaLeft = left;
    areaTop = top;
    areaRight = right;
    areaBottom = bottom;
    thumbX = left + 10;
}

void EditorScrollBar::setRange(int tag, int top, int bottom, int start, int end, int visible) {
    // Keeps the content range from being empty, which would leave nothing to map onto.
    if (start == end) end = start + 5;
    rangeTag = tag;
    thumbTop = top;
    thumbBottom = bottom;
    contentStart = start;
    contentEnd = end;
    visibleLength = visible;
    enabled = 1;
    // With a positive top this puts the thumb at the top. The max keeps the upper limit from
    // falling below the lower one, which std::clamp requires.
    thumbY = std::clamp(0, top, std::max(top, bottom));
    if (end < visible) enabled = 0;
    // Where the next update puts the first row with the thumb at its top, so that a frame drawn
    // before it shows the rows in place.
    offset_ = start;
}

int EditorScrollBar::update() { return update(getMouseX(), getMouseY(), isLeftButtonDown()); }

int EditorScrollBar::update(int mx, int my, bool leftDown) {
    const auto clampY = [&](int y) { return std::clamp(y, thumbTop, std::max(thumbTop, thumbBottom)); };
    if (enabled) {
        // 1 is pressed and 2 released; the release is consumed below, once the drag has ended.
        if (leftDown && dragState == 0) dragState = 1;
        else if (!leftDown && dragState == 1) dragState = 2;
    }
    if (!dragging && dragState == 1) {
        const bool onThumb = mx >= thumbX && mx <= thumbX + 20 && my >= thumbY && my <= thumbY + 70;
        if (onThumb) {
            dragging = 1;
        } else {
            // A press on the track moves the thumb there without starting a drag.
            if (mx >= areaLeft && mx <= areaRight && my >= areaTop && my <= areaBottom) thumbY = clampY(my);
            dragState = 0;
        }
    }
    if (dragging) {
        thumbY = clampY(my);
        if (dragState == 2) {
            dragging = 0;
            dragState = 0;
        }
    }
    // Passing through whole percent makes scrolling move in steps. With the thumb at 320 between
    // 129 and 510, percent is 50; content from 129 to 1000 with 408 visible gives along 564,
    // amount 231 and offset -102.
    const int percent = mapRange(thumbY, thumbTop, thumbBottom, 0, 100);
    const int along = mapRange(percent, 0, 100, contentStart, contentEnd);
    int amount = mapRange(along, contentStart, contentEnd, 0, contentEnd - (contentStart + visibleLength));
    // Content shorter than the visible length would give a negative amount.
    if (amount < 0) amount = 0;
    offset_ = contentStart - amount;
    return amount;
}

void EditorScrollBar::draw() {
    if (!enabled) return;
    if (background) background->blitAlphaRect(0, 0, 7, 408, static_cast<int16_t>(thumbX + 5), 150, false, false);
    if (thumb) thumb->blitAlphaRect(0, 0, 18, 66, static_cast<int16_t>(thumbX), static_cast<int16_t>(thumbY), false, false);
}

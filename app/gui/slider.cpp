// The slider's set-up, value, drag and drawing.
#include "app/gui/slider.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/gui/gui_font.h"

// Keeps the slider's place as a percentage, position, from which the knob's offset comes and,
// unless fixedValue is set, the value too. setup loads the picture and derives length, steps and
// the starting position. update then draws value, track and knob before it looks at the mouse, so
// a drag shows in the next call's drawing.
void GuiSlider::setup(std::int32_t pictureNumber, std::int32_t sliderId, std::int32_t px, std::int32_t py,
                      std::int32_t len, bool vertical, std::int32_t tip, GuiFont* font, std::int32_t stepCount,
                      std::int32_t current, std::int32_t minimumValue, int alpha, std::int32_t countValue) {
    id = sliderId;
    x = px;
    y = py;
    horizontal = !vertical;
    tipNumber = tip;
    valueFont = font;
    minimum = minimumValue;
    count = countValue;
    picture.load(("gfx//sliders//" + std::to_string(pictureNumber) + ".png").c_str(), alpha);
    pictureWidth = picture.width();
    length = len != 0 ? len : picture.height();
    knobSize = horizontal ? 7 : 4;
    steps = stepCount != 0 ? stepCount : length;
    if (steps <= 0) steps = 1;   // a slider without a picture or length still reports its minimum
    // With 10 steps, minimum 0 and current 4, position is 10 * 5 = 50 and fixedValue is 4.5 cut to
    // 4. The added 1 makes up for that truncation.
    position = 100.0f / static_cast<float>(steps) *
               static_cast<float>(std::min(steps + minimum, current) - minimum + 1);
    fixedValue = minimum + static_cast<std::int32_t>(position / 100.0f * static_cast<float>(steps - 1));
}

std::int32_t GuiSlider::value() const {
    // A vertical drag leaves fixedValue unset, so the value then follows position.
    if (fixedValue != kNoFixedValue) return fixedValue;
    return static_cast<std::int32_t>(position / 100.0f * static_cast<float>(steps - 1)) + minimum;
}

std::int32_t GuiSlider::start() const { return valueFont ? x + kSliderValueGap : x; }

std::int32_t GuiSlider::knobOffset() const {
    // The knob's own size and five more pixels are kept free: a horizontal picture 112 wide with a
    // knob of 7 gives a span of 100.
    const std::int32_t span = horizontal ? pictureWidth - knobSize - 5 : length - knobSize - 5;
    return static_cast<std::int32_t>(position / 100.0f * static_cast<float>(span));
}

SliderUpdate GuiSlider::update(std::int32_t px, std::int32_t py, bool held) {
    SliderUpdate out;
    // With one choice or none the slider is neither drawn nor draggable.
    if (count <= 1) return out;
    if (valueFont) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", value());
        valueFont->drawTextEx(text, static_cast<float>(x), static_cast<float>(y + 1), false, nullptr, 0, -1);
    }
    const std::int32_t s = start();
    if (picture.isLoaded()) {
        const std::int32_t ph = picture.height();
        if (horizontal) {
            // The picture's last knobSize columns, or rows when vertical, are the knob; the rest
            // is the track.
            picture.blitRectAt(s, y, 0, 0, pictureWidth - knobSize, ph);
            picture.blitRectAt(s + knobOffset(), y, pictureWidth - knobSize, 0, pictureWidth, ph);
        } else {
            picture.stretch(0, 0, pictureWidth, ph - knobSize, s, y, s + pictureWidth, y + length);
            picture.blitRectAt(s, y + knobOffset(), 0, ph - knobSize, pictureWidth, ph);
        }
    }
    const bool over = s <= px && px <= s + pictureWidth && y <= py && py <= y + length;
    if (!over) {
        grabbedBy = 0;
        return out;
    }
    buttonHeld = held ? 1 : 0;
    if (!held) {
        out.tipNumber = tipNumber;
        return out;
    }
    grabbedBy = id;
    fixedValue = kNoFixedValue;
    const std::int32_t offset = horizontal ? px - s : py - y;
    // Past the horizontal span, up to the picture's edge, the mouse counts as position 100.
    const std::int32_t span = horizontal ? pictureWidth - knobSize - 5 : length;
    if (offset < 0) {
        position = 0;
    } else if (offset <= span) {
        position = span > 0 ? 100.0f / static_cast<float>(span) * static_cast<float>(offset) : 0;
        if (horizontal) fixedValue = minimum + static_cast<std::int32_t>(position / 100.0f * static_cast<float>(steps - 1));
    } else {
        position = 100;
    }
    out.dragged = true;
    return out;
}

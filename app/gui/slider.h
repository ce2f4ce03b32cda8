// GuiSlider: a horizontal or vertical slider drawn from one picture (track and knob), dragged
// with the mouse, optionally printing its value beside it.
#pragma once

#include <cstdint>

#include "app/gui/sprite.h"

class GuiFont;

constexpr std::int32_t kNoFixedValue = -9999;
constexpr std::int32_t kSliderValueGap = 24;

// A slider took the mouse this frame.
extern bool g_sliderActive;

// What one slider update saw.
struct SliderUpdate {
    bool dragged = false;
    std::int32_t tipNumber = 0;
};

class GuiSlider {
public:
    void setup(std::int32_t pictureNumber, std::int32_t sliderId, std::int32_t px, std::int32_t py, std::int32_t len,
               bool vertical, std::int32_t tip, GuiFont* font, std::int32_t stepCount, std::int32_t current,
               std::int32_t minimumValue, int alpha, std::int32_t countValue);
    std::int32_t value() const;
    SliderUpdate update(std::int32_t px, std::int32_t py, bool held);
    // The offset of the knob along the track, as drawn.
    std::int32_t knobOffset() const;
    std::int32_t start() const;

    std::int32_t id = 0;
    Sprite picture;
    std::int32_t buttonHeld = 0;
    std::int32_t x = 0, y = 0;
    std::int32_t length = 0;
    std::int32_t pictureWidth = 0;
    std::int32_t count = 0;
    GuiFont* valueFont = nullptr;
    std::int32_t tipNumber = 0;
    float position = 0;
    std::int32_t steps = 0;
    std::int32_t knobSize = 7;
    std::int32_t grabbedBy = 0;
    std::int32_t fixedValue = kNoFixedValue;
    bool horizontal = true;
    std::int32_t minimum = 0;
};

// KTween: one float value moved from a start to an end value over a time, after an optional
// delay, along a linear or sine curve. The owner steps it once per frame with the time passed.
#pragma once

#include <cstdint>

// Curves of KTween::start; any other value is linear.
constexpr std::int32_t kTweenLinear = 0;
constexpr std::int32_t kTweenSineIn = 1;
constexpr std::int32_t kTweenSineOut = 2;
constexpr std::int32_t kTweenSineInOut = 3;

struct KTween {
    float from = 0;
    float to = 0;
    float current = 0;
    double delay = 0.0;      // time still to wait before the movement begins
    double duration = 0.0;   // length of the movement; 0 once it has ended
    double elapsed = 0.0;    // time moved so far, 0 to duration
    std::int32_t ease = kTweenLinear;
    bool finished = true;    // the movement has ended (or never began)

    void reset();
    void start(float fromValue, float toValue, double delayTime, double durationTime, std::int32_t easeKind);
    // Advances by dt (in the unit of the delay and duration); dt not above 0 counts as 0.
    void step(double dt);
    float getValue() const { return current; }
    bool isFinished() const { return finished; }
};

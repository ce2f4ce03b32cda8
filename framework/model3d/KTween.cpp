// KTween: the delay, the movement and the easing curves.
#include "framework/model3d/KTween.h"

#include <cmath>

namespace {
// start stores the movement; each step uses up the delay, then advances elapsed, turns it into a
// fraction from 0 to 1, bends that by the curve and mixes from and to.
constexpr float kTweenPi = 3.1415927f;
}

void KTween::reset() {
    *this = KTween();
}

void KTween::start(float fromValue, float toValue, double delayTime, double durationTime, std::int32_t easeKind) {
    from = fromValue;
    to = toValue;
    delay = delayTime;
    duration = durationTime;
    ease = easeKind;
    current = fromValue;
    elapsed = 0.0;
    finished = false;
}

void KTween::step(double dt) {
    // A NaN dt fails this test as well, so time cannot run backwards.
    if (!(dt > 0.0)) dt = 0.0;
    if (delay > 0.0 && delay > dt) {
        delay -= dt;
        return;
    }
    // The whole step counts as movement, also the part that the rest of the delay used up.
    delay = 0.0;
    if (elapsed + dt < duration) {
        elapsed += dt;
    } else {
        elapsed = duration;
        finished = true;
        // A zero duration makes the test below, and later steps, give exactly to without dividing
        // by 0.
        duration = 0.0;
    }
    if (!(duration > 0.0)) {
        current = to;
        return;
    }
    float t = static_cast<float>(elapsed / duration);
    switch (ease) {
        case kTweenSineIn:
            // Halfway, t = 0.5 gives about 0.293 here, 0.707 for sine out and 0.5 for sine in-out.
            t = 1.0f - static_cast<float>(std::sin(static_cast<double>((1.0f - t) * kTweenPi * 0.5f)));
            break;
        case kTweenSineOut:
            t = static_cast<float>(std::sin(static_cast<double>(t * kTweenPi * 0.5f)));
            break;
        case kTweenSineInOut:
            t = (1.0f - static_cast<float>(std::cos(static_cast<double>(t * kTweenPi)))) * 0.5f;
            break;
        default:
            break;
    }
    current = (to - from) * t + from;
}

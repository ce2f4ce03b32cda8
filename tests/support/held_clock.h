// The framework's clock held still for a scope and stepped by hand: a test that reads a span of
// the clock steps through it in frames of the length it chooses, and the clock runs again at its
// own rate however the test ends.
#pragma once

#include <cstdint>

#include "framework/core/KClockRate.h"
#include "framework/core/KMiscTools.h"

namespace testsupport {

class HeldClock {
public:
    HeldClock() { kHoldClock(); }
    ~HeldClock() { kSetClockRate(1); }
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;

    static void step(std::uint32_t milliseconds) { kAdvanceClock(milliseconds); }
    static std::uint32_t now() { return KMiscTools::getMilliseconds(); }
};

}  // namespace testsupport

// The rate of the framework's millisecond clock (KMiscTools::getMilliseconds) against real time.
#pragma once

#include <cstdint>

// The clock runs this many times as fast as real time from now on, going on from its current
// reading; 1, the default, keeps it real. Tests play through animations and races with it.
void kSetClockRate(std::uint32_t rate);

// The rate of the framework's millisecond clock (KMiscTools::getMilliseconds) against real time.
#pragma once

#include <cstdint>

// The clock runs this many times as fast as real time from now on, going on from its current
// reading; 1, the default, keeps it real. Tests play through animations and races with it.
void kSetClockRate(std::uint32_t rate);

// The clock stands at its current reading and moves on only by kAdvanceClock, until kSetClockRate
// lets it run again. Tests step through a span of the clock in frames of a length they choose, so
// what they read does not hang on how fast the machine draws.
void kHoldClock();
void kAdvanceClock(std::uint32_t milliseconds);

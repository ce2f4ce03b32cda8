// The day clock of the life-simulation mode: a time of day plus the milliseconds run since.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int kPlayClockRecordSize = 36;

class playClock {
public:
    // Elapsed 0 and the time of day from the arguments; tick is the current millisecond count.
    void set(int hours, int minutes, int tick, int seconds);
    // Counts the milliseconds since the last tick, unless stopped.
    void advance(int tick);
    // The set time plus the whole seconds run, normalised to a time of day. Answers the hour,
    // or the number of whole days when the hours reached 24 or more before wrapping.
    int timeOfDay(int& hours, int& minutes, int& seconds) const;
    static int secondsBetween(int h1, int m1, int s1, int h2, int m2, int s2);

    // The 36-byte saved record, little-endian. A short read fails and leaves the clock as it was;
    // a good one restarts the clock at tick.
    bool read(std::FILE* file, int tick);
    bool write(std::FILE* file) const;

    std::uint32_t elapsedMs = 0;
    std::int32_t lastTick = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::int32_t reserved[3] = {0, 0, 0};   // stored with the clock, unused
    std::int32_t stopped = 0;
};

extern playClock gPlayClock;

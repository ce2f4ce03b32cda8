// The life-simulation day clock and its saved record.
#include "model/game/play_clock.h"

#include <array>

playClock gPlayClock;

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kHoursPerDay = 24;
constexpr std::uint32_t kMsPerSecond = 1000;

// Shifting out single bytes makes the saved record independent of the machine's byte order:
// 0x01020304 is stored as 04 03 02 01.
void putWord(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t getWord(const std::uint8_t* at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return v;
}

}  // namespace

// The stopped flag is left alone, so setting a stopped clock does not start it.
void playClock::set(int h, int m, int tick, int s) {
    elapsedMs = 0;
    lastTick = tick;
    hours = h;
    minutes = m;
    seconds = s;
}

void playClock::advance(int tick) {
    // Unsigned difference, so a millisecond counter that wraps still counts forward.
    if (stopped == 0)
        elapsedMs += static_cast<std::uint32_t>(tick) - static_cast<std::uint32_t>(lastTick);
    // The tick moves on even while the clock is stopped; otherwise the first advance after a stop
    // would count the whole pause.
    lastTick = tick;
}

// Each unit is carried into the next before it is reduced. A clock set to 23:59:50 with 15000 ms
// run has 65 seconds, which become 5 and carry a minute; 60 minutes become 0 and carry an hour;
// hour 24 wraps to 0. The result is 00:00:05 and the return value is 1.
int playClock::timeOfDay(int& h, int& m, int& s) const {
    const long long run = elapsedMs / kMsPerSecond;
    long long sec = seconds + run % kSecondsPerMinute;
    long long min = minutes + (run / kSecondsPerMinute) % kMinutesPerHour + sec / kSecondsPerMinute;
    sec %= kSecondsPerMinute;
    long long hrs = hours + run / kSecondsPerHour + min / kMinutesPerHour;
    min %= kMinutesPerHour;
    // A return of 1 can mean one o'clock or one day passed; the h argument holds the wrapped hour
    // in both cases.
    const long long result = hrs >= kHoursPerDay ? hrs / kHoursPerDay : hrs;
    hrs %= kHoursPerDay;
    h = static_cast<int>(hrs);
    m = static_cast<int>(min);
    s = static_cast<int>(sec);
    return static_cast<int>(result);
}

// The result is signed and does not wrap at midnight: from 23:00:00 to 01:00:00 it is -79200.
int playClock::secondsBetween(int h1, int m1, int s1, int h2, int m2, int s2) {
    return ((h2 - h1) * kMinutesPerHour + m2 - m1) * kSecondsPerMinute + s2 - s1;
}

bool playClock::read(std::FILE* file, int tick) {
    std::array<std::uint8_t, kPlayClockRecordSize> bytes{};
    // The record goes into a local buffer first, so no field changes unless all 36 bytes arrived.
    if (file == nullptr || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        return false;
    const std::uint8_t* p = bytes.data();
    elapsedMs = getWord(p);
    lastTick = static_cast<std::int32_t>(getWord(p + 4));
    hours = static_cast<std::int32_t>(getWord(p + 8));
    minutes = static_cast<std::int32_t>(getWord(p + 12));
    seconds = static_cast<std::int32_t>(getWord(p + 16));
    for (int i = 0; i < 3; ++i) reserved[i] = static_cast<std::int32_t>(getWord(p + 20 + 4 * i));
    stopped = static_cast<std::int32_t>(getWord(p + 32));
    // The saved tick came from an earlier count, so the caller's tick replaces it and the next
    // advance adds only time since loading. The saved stopped flag is dropped too: a loaded clock
    // runs.
    lastTick = tick;
    stopped = 0;
    return true;
}

bool playClock::write(std::FILE* file) const {
    // The offsets here must stay the same as in read: five words, three reserved words from byte
    // 20, and the stopped flag at byte 32.
    std::array<std::uint8_t, kPlayClockRecordSize> bytes{};
    std::uint8_t* p = bytes.data();
    putWord(p, elapsedMs);
    putWord(p + 4, static_cast<std::uint32_t>(lastTick));
    putWord(p + 8, static_cast<std::uint32_t>(hours));
    putWord(p + 12, static_cast<std::uint32_t>(minutes));
    putWord(p + 16, static_cast<std::uint32_t>(seconds));
    for (int i = 0; i < 3; ++i) putWord(p + 20 + 4 * i, static_cast<std::uint32_t>(reserved[i]));
    putWord(p + 32, static_cast<std::uint32_t>(stopped));
    return file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

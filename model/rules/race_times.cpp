// Race times against the standard for the distance, and the early, middle and late race sections.
#include "model/rules/racing_rules.h"

#include <array>

namespace gc {

namespace {

constexpr int kLastTimedFurlong = 12;  // longer races keep their raw time

// Going factors applied to the standard: slower on soft ground, faster on firm.
constexpr std::array<float, 8> kGoingTimeFactors = {1.0f,   1.024f, 1.016f, 1.008f,
                                                    1.0f,   0.995f, 0.990f, 0.985f};

float goingTimeFactor(int going) {
    // Codes outside 1 to 7 count as neutral, like code 4, and never reach the table.
    if (going < 1 || going > 7) return 1.0f;
    return kGoingTimeFactors[static_cast<std::size_t>(going)];
}

constexpr int kStagesPerFurlong = 4;

}  // namespace

// Builds a standard in milliseconds, then scales the gap between the raw time and that standard by
// kRecordedTimeShare, on whichever side the gap lies.
std::uint32_t racingRules::adjustedRaceTimeForAge(float distance, std::uint32_t time, int going,
                                                  int ageCode) const {
    const int whole = static_cast<int>(distance);
    // Below 0 furlongs there is no standard either: keep the raw time.
    if (whole > kLastTimedFurlong || whole < 0) return time;
    const float standardNow = static_cast<float>(kStandardSeconds[whole]);
    std::uint32_t standard = static_cast<std::uint32_t>(kStandardSeconds[whole]) * 1000u;
    // A part furlong is interpolated: 6.5 lies halfway between entries 6 and 7. A distance of 12.5
    // passes the check above as 12, so entry 13 is read too.
    if (distance > static_cast<float>(whole)) {
        const float next = static_cast<float>(kStandardSeconds[whole + 1]);
        standard += static_cast<std::uint32_t>(
            static_cast<int>((next - standardNow) * 1000.0f * (distance - static_cast<float>(whole))));
    }
    // The factors come after the interpolation, and each step cuts to whole milliseconds, so a new
    // order could shift the result slightly.
    standard = static_cast<std::uint32_t>(static_cast<float>(standard) * goingTimeFactor(going));
    if (ageCode == kTwoYearOldsOnly)
        standard = static_cast<std::uint32_t>(static_cast<float>(standard) * kTwoYearOldTimeFactor);

    // The two directions are kept apart because the times are unsigned and a negative gap would
    // wrap to a huge number.
    if (time > standard)
        return static_cast<std::uint32_t>(static_cast<float>(standard) +
                                          static_cast<float>(time - standard) * kRecordedTimeShare);
    if (time < standard)
        return static_cast<std::uint32_t>(static_cast<float>(standard) -
                                          static_cast<float>(standard - time) * kRecordedTimeShare);
    return time;
}

// Results are in quarter furlongs, or in whole ones when inFurlongs is set. Distance 12 gives a 8,
// b 24, d 44 and e 48, which become 2, 6, 11 and 12 furlongs.
void racingRules::raceSectionStages(float distance, int& a, int& b, int& c, int& d, int& e,
                                    bool inFurlongs) const {
    const float x = distance;
    a = 8;
    b = 16;
    c = 0;
    d = static_cast<int>((x - 1.0f) * kStagesPerFurlong);
    e = static_cast<int>(x * kStagesPerFurlong);
    if (x <= 7.0f) {
        d = 0;
    } else if (x <= 15.0f) {
        b = static_cast<int>((x / 3.0f + 2.0f) * kStagesPerFurlong);
    } else if (x >= 16.0f) {
        b = static_cast<int>(x * 0.5f * kStagesPerFurlong);
        d = static_cast<int>((x - 4.0f) * kStagesPerFurlong);
    }
    // Whole division drops a part furlong: at distance 10, b is 21 quarters and becomes 5.
    if (inFurlongs) {
        a /= kStagesPerFurlong;
        b /= kStagesPerFurlong;
        c /= kStagesPerFurlong;
        d /= kStagesPerFurlong;
        e /= kStagesPerFurlong;
    }
}

}  // namespace gc

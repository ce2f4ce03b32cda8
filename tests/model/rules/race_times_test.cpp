// Recorded race times against the standard, and the race section boundaries.
#include "model/rules/racing_rules.h"

#include <gtest/gtest.h>

namespace {

// The standard of a distance and going shows when the raw time equals it.
std::uint32_t recorded(float furlongs, std::uint32_t raw, int going, int ageCode = 0) {
    return gRules.adjustedRaceTimeForAge(furlongs, raw, going, ageCode);
}

TEST(RaceTimes, RecordedTimeLiesTwoThirdsOfTheWayFromTheStandard) {
    struct Case {
        float furlongs;
        std::uint32_t raw;
        int going, ageCode;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {5.0f, 62000, 4, 0, 61300},
        {5.0f, 58000, 4, 0, 58700},
        {5.0f, 60000, 4, 0, 60000},   // on the standard: unchanged
        {6.5f, 79000, 4, 0, 79000},   // 72000 + half of the 14000 to 7 furlongs
        {6.5f, 89000, 4, 0, 85500},
        {5.0f, 61440, 1, 0, 61440},   // going 1 makes the standard 61440
        {5.0f, 71440, 1, 0, 67940},
        {5.0f, 61747, 1, 1, 61747},   // and a two-year-olds' race 61747
        {12.0f, 162000, 4, 0, 158500},
        {12.5f, 150000, 4, 0, 153500},  // standard 160000, halfway to 13 furlongs
        {14.0f, 999999, 4, 0, 999999}, // beyond 12 furlongs: raw time
        {13.0f, 1234, 7, 0, 1234},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recorded(c.furlongs, c.raw, c.going, c.ageCode), c.expected)
            << c.furlongs << "f in " << c.raw << " on " << c.going;
}

TEST(RaceTimes, GoingFactorsMoveTheStandard) {
    // 8 furlongs: standard 100000 ms scaled by the going. A raw time 13000 ms over the scaled
    // standard is recorded 8450 ms over it.
    struct Case {
        int going;
        std::uint32_t standard;
    };
    const Case cases[] = {{1, 102400}, {2, 101600}, {3, 100800}, {4, 100000}, {5, 99500},
                          {6, 99000},  {7, 98500},  {8, 100000}, {0, 100000}, {11, 100000}};
    for (const Case& c : cases) {
        EXPECT_EQ(recorded(8.0f, c.standard, c.going), c.standard) << c.going;
        EXPECT_EQ(recorded(8.0f, c.standard + 13000, c.going), c.standard + 8450) << c.going;
    }
}

TEST(RaceTimes, ShortOrNegativeDistancesStayInsideTheTable) {
    // Below 5 furlongs there is no standard; the result stays defined.
    EXPECT_EQ(recorded(-3.0f, 50000, 4), 50000u);
    EXPECT_LE(recorded(4.5f, 50000, 4), 50000u);
}

TEST(RaceSections, StagesAndFurlongs) {
    struct Case {
        float furlongs;
        bool inFurlongs;
        int a, b, c, d, e;
    };
    const Case cases[] = {
        {12.0f, false, 8, 24, 0, 44, 48},
        {20.0f, false, 8, 40, 0, 64, 80},
        {12.0f, true, 2, 6, 0, 11, 12},
        {20.0f, true, 2, 10, 0, 16, 20},
        {5.0f, false, 8, 16, 0, 0, 20},     // up to 7 furlongs there is no late section
        {7.0f, false, 8, 16, 0, 0, 28},
        {7.5f, false, 8, 18, 0, 26, 30},
        {15.0f, false, 8, 28, 0, 56, 60},
        {15.5f, false, 8, 16, 0, 58, 62},   // between 15 and 16 the first values stand
        {16.0f, false, 8, 32, 0, 48, 64},
    };
    for (const Case& c : cases) {
        int a = -1, b = -1, cc = -1, d = -1, e = -1;
        gRules.raceSectionStages(c.furlongs, a, b, cc, d, e, c.inFurlongs);
        EXPECT_EQ(a, c.a) << c.furlongs;
        EXPECT_EQ(b, c.b) << c.furlongs;
        EXPECT_EQ(cc, c.c) << c.furlongs;
        EXPECT_EQ(d, c.d) << c.furlongs;
        EXPECT_EQ(e, c.e) << c.furlongs;
    }
}

}  // namespace

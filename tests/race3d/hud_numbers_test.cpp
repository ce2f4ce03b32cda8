// The HUD's number helpers and its pure figures: decimal digits, the two field parsers, the
// random draw, the runner list's geometry, the lead speed and the distance to go, and the places
// the result lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "facade/race_day_block.h"
#include "race3d/hud/race_hud.h"
#include "race3d/view/race_view.h"

namespace {

using namespace racehud;

TEST(HudNumbers, UnsignedNumbersAreWrittenWithoutLeadingZeros) {
    const struct {
        std::uint32_t value;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {40, "40"}, {100, "100"}, {4294967295u, "4294967295"}};
    for (const auto& c : cases) {
        char out[12] = "xxxxxxxxxxx";
        EXPECT_STREQ(uintToText(c.value, out, sizeof out), c.text);
    }
    // A buffer too small for the digits and the zero gets an empty text, never a cut number.
    char small[3] = "zz";
    EXPECT_STREQ(uintToText(123, small, sizeof small), "");
    EXPECT_STREQ(uintToText(12, small, sizeof small), "12");
}

TEST(HudNumbers, FieldsAreReadUpToEachComma) {
    EXPECT_EQ(parseDigits("1234abc"), 1234);
    EXPECT_EQ(parseDigits("x12"), 0);
    EXPECT_EQ(parseDigits(""), 0);
    EXPECT_EQ(parseDigits(nullptr), 0);

    const char* text = "12,-5,,300,1234567890123,7";
    int position = 0;
    const int expected[] = {12, -5, 0, 300, 123456789, 7};
    for (int value : expected) EXPECT_EQ(parseField(text, position), value) << position;
    EXPECT_EQ(position, static_cast<int>(std::string(text).size()));
    // Past the end nothing is read and the position stays at the end.
    EXPECT_EQ(parseField(text, position), 0);
    EXPECT_EQ(position, static_cast<int>(std::string(text).size()));
    int beyond = 1000;
    EXPECT_EQ(parseField("1,2", beyond), 0);
    EXPECT_EQ(beyond, 3);
}

TEST(HudNumbers, RandomDrawsStayBelowTheirBound) {
    EXPECT_EQ(randBelow(0), 0);
    EXPECT_EQ(randBelow(-4), 0);
    std::srand(17);
    int counts[5] = {};
    for (int i = 0; i < 5000; ++i) {
        const int v = randBelow(5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++counts[v];
    }
    for (int c : counts) EXPECT_GT(c, 800);   // every value turns up about a fifth of the time
}

TEST(RunnerList, FieldSizesChooseRowsAndColumns) {
    const struct {
        int field, rows, columns;
    } cases[] = {{1, 10, 1}, {10, 10, 1}, {11, 18, 1}, {18, 18, 1}, {19, 15, 2}, {30, 15, 2}, {31, 20, 2}, {40, 20, 2}};
    for (const auto& c : cases) {
        const RunnerListLayout l = runnerListLayout(c.field);
        EXPECT_EQ(l.rows, c.rows) << c.field;
        EXPECT_EQ(l.columns, c.columns) << c.field;
    }
}

TEST(RunnerList, PointsMapToListPositionsWithinTheField) {
    const struct {
        int x, y, field;
        bool large;
        int index;
    } cases[] = {
        {10, 8, 12, false, 1},     {10, 7 + 14 * 11, 12, false, 12}, {10, 7 + 14 * 12, 12, false, 0},   // row 13 of 12 runners
        {10, 7 + 14 * 17, 19, false, 0},   // 19 runners: 15 rows, so row 18 is outside
        {4 + 210, 8, 19, false, 16},  {4 + 210, 7 + 14 * 3, 19, false, 19}, {4 + 210, 7 + 14 * 4, 19, false, 0},
        {4 + 420, 8, 40, false, 0},   // no third column
        {3, 8, 12, false, 0},          {10, 6, 12, false, 0},
        {10, 7 + 21 * 2, 12, true, 3}, {4 + 315, 8, 25, true, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runnerListIndexAt(c.x, c.y, c.field, c.large), c.index) << c.x << "," << c.y << " field " << c.field;
}

TEST(LeadReadout, SpeedFromTheLeadersLastQuarterFurlong) {
    const struct {
        std::uint32_t ms;
        bool model;
        float furlongs;
        bool metric;
        int speed;
    } cases[] = {
        {0, true, 5, false, 0},
        {3000, true, 5, false, 33},    // 37 mph, 0.9 -> 33, 1.02 -> 33
        {3000, false, 5, false, 37},   // 33 x 1.125
        {3000, false, 6, false, 35},   // 33 x 1.065
        {3000, false, 8, false, 34},   // 33 x 1.05
        {3000, true, 5, true, 53},     // 33 mph in kph
        {2500, true, 12, false, 40},   // 45 mph, 0.9 -> 40, 1.02 -> 40.8
    };
    for (const auto& c : cases) EXPECT_EQ(leadSpeed(c.ms, c.model, c.furlongs, c.metric), c.speed) << c.ms << " " << c.furlongs;
}

TEST(LeadReadout, DistanceToGo) {
    const struct {
        double progress;
        float furlongs;
        int metres;
        bool metric, after;
        const char* text;
    } cases[] = {
        {50, 5, 1000, false, false, "2.5f"}, {0, 5, 1000, false, false, "5.0f"},   {54, 5, 1000, false, false, "2.3f"},
        {99.9, 5, 1000, false, false, "0.0f"}, {50, 5, 1000, true, false, "500m"}, {12.5, 8, 1600, true, false, "1400m"},
        {100, 5, 1000, false, true, " 0.0f"},  {100, 5, 1000, true, true, "0m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(distanceToGoText(c.progress, c.furlongs, c.metres, c.metric, c.after), c.text) << c.progress;
}

// The result panel and the shop's television after the race list the places the place terms pay.
TEST(ResultPanel, ListsThePlacesThePlaceTermsPay) {
    const int cases[][2] = {{2, 2}, {7, 2}, {8, 3}, {15, 3}, {16, 4}, {40, 4}};
    for (const auto& c : cases) EXPECT_EQ(resultPlacesShown(c[0]), c[1]) << c[0] << " runners";
}

TEST(FpsReadout, TheFigureTurnsRedBelowThirty) {
    EXPECT_EQ(cRaceHud::fpsFont(29), 89);
    EXPECT_EQ(cRaceHud::fpsFont(29.9f), 89);
    EXPECT_EQ(cRaceHud::fpsFont(30), 90);
}

TEST(RunnerTexts, ColoursWrapAtTheSilksCountAndTheColoursTextComesFromTheRecord) {
    cRaceHud hud;
    RaceDayRace record{};
    const struct {
        int body, cap, bodyColour, capColour;
    } cases[] = {{5, 81, 5, 81}, {82, 83, 82, 1}, {164, 0, 82, 82}, {-5, 200, 82, 36}};
    const int n = static_cast<int>(std::size(cases));
    for (int r = 1; r <= n; ++r) {
        record.horseId[r] = 999999999;   // no such horse: an empty name, never another's
        record.colourA[r] = static_cast<std::int16_t>(cases[r - 1].body);
        record.colourB[r] = static_cast<std::int16_t>(cases[r - 1].cap);
        std::snprintf(record.trainerName[r - 1], sizeof record.trainerName[r - 1], "Colours %d", r);
    }
    hud.view.record = &record;
    hud.view.fieldSize = n;
    hud.buildRunnerTexts();
    for (int r = 1; r <= n; ++r) {
        EXPECT_EQ(hud.bodyColour[static_cast<std::size_t>(r)], cases[r - 1].bodyColour) << r;
        EXPECT_EQ(hud.capColour[static_cast<std::size_t>(r)], cases[r - 1].capColour) << r;
        EXPECT_EQ(hud.texts[static_cast<std::size_t>(r)].colours, "Colours " + std::to_string(r));
        EXPECT_EQ(hud.texts[static_cast<std::size_t>(r)].name, "");
        EXPECT_EQ(hud.nameStyle[static_cast<std::size_t>(r)], kStyleNormal);
    }
    // A 31-byte colours text without its terminating zero stays within its row.
    std::memset(record.trainerName[0], 'x', sizeof record.trainerName[0]);
    hud.buildRunnerTexts();
    EXPECT_EQ(hud.texts[1].colours, std::string(31, 'x'));
}

}  // namespace

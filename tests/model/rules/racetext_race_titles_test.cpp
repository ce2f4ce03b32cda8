// The racing rules' texts: distances, weights, times, margins, conditions, scale words and race
// titles, with the model texts standing as "[n]" unless a test names them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "tests/model/racing/race_test_world.h"

namespace {

using racetest::kCourseId;
using racetest::RaceWorld;

// Fixture for the text tests. It builds on the race world, guards the two global display settings
// that the tests change, and wraps the calls that write into a string so that a test can compare a
// returned value.
class RaceTexts : public RaceWorld {
protected:
    // The base set-up runs first, so the saved values are the ones in force when the test body
    // starts.
    void SetUp() override {
        RaceWorld::SetUp();
        savedMetric_ = gSiteSettings.metricDisplay;
        savedUnits_ = gRules.weightUnits;
    }
    // Both settings are globals that outlive the test. Without this, metric distances or another
    // weight unit would carry over into the tests that follow.
    void TearDown() override {
        gSiteSettings.metricDisplay = savedMetric_;
        gRules.weightUnits = savedUnits_;
        RaceWorld::TearDown();
    }
    // Replaces the whole text table. Numbers missing from the map read "[n]", so an expected
    // string shows which text number was used.
    static void setTexts(const std::map<int, std::string>& texts) {
        clearModelTexts();
        // addModelText takes no number, so a text's place comes from the order of the calls. Every
        // slot has to be filled, since skipping one would shift all later texts.
        for (int n = 0; n < gc::kModelTextSlots; ++n) {
            auto it = texts.find(n);
            addModelText(it != texts.end() ? it->second.c_str() : ("[" + std::to_string(n) + "]").c_str());
        }
    }
    static std::string distance(float x) {
        std::string out;
        gRules.distanceText(out, x);
        return out;
    }
    static std::string weight(int pounds, bool bare = false) {
        // The string starts with old content so that the empty results expected for zero and
        // negative weights prove that it is overwritten, not left alone or appended to.
        std::string out = "old";
        gRules.weightText(pounds, out, bare);
        return out;
    }

    bool savedMetric_ = false;
    int savedUnits_ = 0;
};

TEST_F(RaceTexts, DistancesInMilesFurlongsAndYardsOrMetres) {
    // A mile is 8 furlongs and a furlong 220 yards: 12.25 furlongs is 1 mile, 4 furlongs and 0.25
    // * 220 = 55 yards. Distances outside 5 to 36 furlongs read "---".
    const std::pair<float, const char*> imperial[] = {
        {7.5f, "7[829](110y) "}, {16.0f, "2[830] "}, {5.0f, "5[829]"}, {10.0f, "1[830]2[829]"},
        {12.25f, "1[830]4[829](55y) "}, {4.9f, "---"}, {36.5f, "---"}, {36.0f, "4[830]4[829]"}};
    for (auto [x, text] : imperial) EXPECT_EQ(distance(x), text) << x;
    gSiteSettings.metricDisplay = true;
    // Metric display counts 200 metres to the furlong, so 7.5 gives 1500. The lower limit still
    // holds in metric.
    EXPECT_EQ(distance(7.5f), "1500m ");
    EXPECT_EQ(distance(16.0f), "3200m ");
    EXPECT_EQ(distance(3.0f), "---");
}

// Unit 0 splits into 14s: 133 = 9 * 14 + 7, and a remainder of exactly 1 takes text 826 instead of
// 827. The bare form drops the words and pads a one-digit first number, so "9  7" and "10 0" line
// up. In unit 2 the decimal appears only for halves.
TEST_F(RaceTexts, WeightsInEachUnit) {
    struct Case {
        int units;
        int pounds;
        bool bare;
        const char* text;
    } cases[] = {
        {0, 133, false, "9[825] 7[827]"}, {0, 141, false, "10[825] 1[826]"}, {0, 133, true, "9  7"},
        {0, 140, true, "10 0"},           {0, 13, false, "13[827]"},          {1, 133, false, "133[827]"},
        {1, 133, true, "133"},            {2, 133, false, "59.5"},            {2, 141, false, "63.5"},
        {2, 140, false, "63"},            {0, 0, false, ""},                  {2, -3, false, ""},
    };
    for (const Case& c : cases) {
        gRules.weightUnits = c.units;
        EXPECT_EQ(weight(c.pounds, c.bare), c.text) << c.units << "/" << c.pounds;
    }
}

TEST_F(RaceTexts, RaceTimesWithAndWithoutAReference) {
    // Times are in milliseconds. Seconds are not padded but hundredths are, so 61050 reads 1:1.05.
    // The bracket holds time minus reference in tenths, cut toward zero: 65230 against 65260 is
    // -30 ms and reads +0.0, while -1300 ms reads -1.3.
    const std::tuple<uint32_t, uint32_t, const char*> cases[] = {
        {65230, 0, "1:5.23"},           {61050, 0, "1:1.05"},          {59000, 0, "59.00"},
        {0, 0, "[497]"},                {65230, 65260, "1:5.23 [+0.0]"}, {65230, 66530, "1:5.23 [-1.3]"},
        {66530, 65230, "1:6.53 [+1.3]"},
    };
    for (auto [t, r, text] : cases) EXPECT_STREQ(gRules.raceTimeText(t, r), text) << t << "/" << r;
    EXPECT_STREQ(gRules.timeTextPadded(65230, 0), "1:5.2");
    EXPECT_STREQ(gRules.timeTextPadded(65230, 8), "1:5.2   ");
    // The requested width is capped: asking for 40 yields 15 characters.
    EXPECT_EQ(std::string(gRules.timeTextPadded(65230, 40)).size(), 15u);
    EXPECT_STREQ(gRules.timeTextPadded(0, 8), "[497]");
}

// Margins are in tenths of a length: 25 reads 2 1/2 and 17 goes to 1 3/4. The smallest margins and
// those past the numbered range use words instead, and the flag is set only in the cases that read
// text 887.
TEST_F(RaceTexts, MarginsInLengthsAndTheirWords) {
    struct Case {
        int margin, second, position;
        const char* text;
        int flag;
    } cases[] = {
        {25, 0, 3, "2 1/2[828]", 0}, {3, 0, 3, "1/4[828]", 0}, {170, 0, 3, "[128]", 0},
        {0, 0, 2, "[129]", 0},       {1, 0, 3, "[126]", 0},    {2, 0, 3, "[127]", 0},
        {100000, 0, 3, "[887]", 1},  {30, -10, 3, "[887]", 1}, {17, 0, 3, "1 3/4[828]", 0},
        {150, 0, 3, "15[828]", 0},
    };
    for (const Case& c : cases) {
        int flag = 0;
        EXPECT_STREQ(gRules.marginText(c.margin, c.second, 1, &flag, c.position), c.text) << c.margin;
        EXPECT_EQ(flag, c.flag) << c.margin;
    }
    // Each slot keeps its own text; a slot outside the area does not overrun it.
    const char* a = gRules.marginText(25, 0, 0, nullptr, 3);
    // The two results are compared only after both calls, so they need different slots. A null
    // flag pointer is accepted.
    const char* b = gRules.marginText(170, 0, 1, nullptr, 3);
    EXPECT_STREQ(a, "2 1/2[828]");
    EXPECT_STREQ(b, "[128]");
    EXPECT_STREQ(gRules.marginText(3, 0, 99, nullptr, 3), "1/4[828]");
}

// With the shipped unit words, one mile and a length or less read in the singular.
TEST_F(RaceTexts, OneMileAndALengthOrLessReadInTheSingular) {
    // The words are stored in the plural, so the singular has to be derived from them: 10 tenths
    // reads "1 length", but 15 reads "1 1/2 lengths".
    setTexts({{828, " lengths"}, {829, "f "}, {830, " miles "}});
    const std::pair<float, const char*> distances[] = {
        {8.0f, "1 mile "}, {10.0f, "1 mile 2f "}, {16.0f, "2 miles "}, {17.0f, "2 miles 1f "}};
    for (auto [x, text] : distances) EXPECT_EQ(distance(x), text) << x;
    const std::pair<int, const char*> margins[] = {
        {3, "1/4 length"}, {5, "1/2 length"}, {7, "3/4 length"}, {10, "1 length"},
        {15, "1 1/2 lengths"}, {20, "2 lengths"}, {150, "15 lengths"}};
    for (auto [m, text] : margins) EXPECT_STREQ(gRules.marginText(m, 0, 1, nullptr, 3), text) << m;
}

TEST_F(RaceTexts, ConditionsAndSexConditions) {
    const int none = 0;
    const int mustHaveRun = 1000;
    EXPECT_STREQ(gRules.conditionText(&none), "");
    EXPECT_STREQ(gRules.conditionText(&mustHaveRun), "Race cond: Must have run. ");
    // A null code gives null, unlike code 0, which gives an empty string.
    EXPECT_EQ(gRules.conditionText(nullptr), nullptr);

    // The sex words carry their own trailing comma, which matters for the long form below.
    setTexts({{598, "For "}, {599, "all"}, {593, "colts,"}, {594, "geldings,"}, {597, "mares,"}});
    EXPECT_STREQ(gRules.sexConditionText(1, 1, 1, 1, 1, nullptr, true), "(all)");
    EXPECT_STREQ(gRules.sexConditionText(1, 1, 0, 0, 1, nullptr, true), "(CGM)");
    EXPECT_STREQ(gRules.sexConditionText(0, 0, 0, 1, 1, nullptr, true), "(FM)");
    EXPECT_STREQ(gRules.sexConditionText(1, 1, 1, 1, 1, nullptr, false), "all");
    // With a null pointer the last comma becomes a full stop.
    EXPECT_STREQ(gRules.sexConditionText(1, 1, 0, 0, 0, nullptr, false), "For colts,geldings.");
    int keep = 0;
    // With a pointer passed the comma stays, so more text can follow.
    EXPECT_STREQ(gRules.sexConditionText(0, 0, 0, 0, 1, &keep, false), "For mares,");
    EXPECT_STREQ(gRules.sexConditionText(0, 0, 0, 0, 0, nullptr, false), "");
}

TEST_F(RaceTexts, ScaleWordsAndBands) {
    std::string out;
    // On a scale of 9, value n reads text 106 + n, so 5 gives 111. Zero shares the lowest word,
    // and a value above the maximum takes text 116.
    const std::tuple<int, int, const char*> cases[] = {
        {0, 9, "[107]"}, {9, 9, "[115]"}, {5, 9, "[111]"}, {10, 9, "[116]"},
        {18, 18, "[115]"}, {1, 18, "[107]"}, {4, 4, "[115]"}, {2, 4, "[107]"}};
    for (auto [v, m, text] : cases) EXPECT_STREQ(gRules.scaleWord(v, out, m), text) << v << "/" << m;
    EXPECT_STREQ(gRules.bandText(0, 100, nullptr), "[809]");
    EXPECT_STREQ(gRules.bandText(41, 100, nullptr), "[811]");
    // The text is both returned and stored in the string when one is passed. A value far above the
    // maximum stays in a defined band.
    EXPECT_STREQ(gRules.bandText(1000, 100, &out), "[813]");
    EXPECT_EQ(out, "[813]");
    EXPECT_EQ(gRules.bandText(50, 4, nullptr), nullptr);
    EXPECT_STREQ(gRules.regionName(2), "Two");
    EXPECT_STREQ(gRules.regionName(9), "[626]");
    EXPECT_STREQ(gRules.numberText(50), "50");
    // Numbers have texts up to 50; a caller must expect null beyond that.
    EXPECT_EQ(gRules.numberText(51), nullptr);
}

TEST_F(RaceTexts, RaceTitles) {
    // Text 522 contains "[19]", the same words as the surface suffix, to set up the title that
    // already names its surface.
    setTexts({{527, "Group 1"}, {1255, "Grade"}, {522, "Hcap [19]"}});
    EXPECT_STREQ(gRules.getRaceType(40, 0, 0, 8.0f, 0, 0, 0, 0, 0, "X", false), "#ERROR: getRaceType");
    EXPECT_STREQ(gRules.getRaceType(27, 0, 0, 4.0f, 0, 0, 0, 0, 0, "X", false), "#ERROR: getRaceType");

    // A type of 40 or a distance of 4 furlongs gives the error text above; this is a valid race.
    // Each title is copied into a string before the next call.
    const std::string flat = gRules.getRaceType(27, 0, 0, 8.0f, 0, 0, 0, 0, kCourseId, "Cup", false);
    EXPECT_EQ(flat.find("1[830] Cup "), 0u) << flat;
    EXPECT_NE(flat.find("Group 1"), std::string::npos) << flat;
    EXPECT_NE(flat.find(" ([19])"), std::string::npos) << flat;
    const std::string jumps = gRules.getRaceType(27, 1, 0, 16.0f, 0, 0, 0, 0, kCourseId, "Cup", false);
    EXPECT_EQ(jumps.find("Group"), std::string::npos) << jumps;
    // Over jumps the word "Group" in the type text is replaced by text 1255, and the number after
    // it stays.
    EXPECT_NE(jumps.find("Grade 1"), std::string::npos) << jumps;
    // A title that already names its surface gets no suffix; a bumper never does.
    const std::string named = gRules.getRaceType(22, 0, 0, 8.0f, 0, 0, 0, 0, kCourseId, "Cup", false);
    EXPECT_EQ(named.find("(["), std::string::npos) << named;
    const std::string bumper = gRules.getRaceType(38, 0, 0, 16.0f, 0, 0, 0, 0, kCourseId, "Cup", false);
    EXPECT_EQ(bumper.find(" (["), std::string::npos) << bumper;
    // The age code's text follows the type's as a word of its own.
    const std::string aged = gRules.getRaceType(1, 0, 0, 6.0f, 3, 0, 0, 0, 0, nullptr, false);
    // Joined without the space, this would read "[501][581]". The call also shows that a null race
    // name is accepted.
    EXPECT_NE(aged.find("[501] [581]"), std::string::npos) << aged;
}

}  // namespace

// A horse's official ratings and its form figures: clamps, protection while ailing, the form
// strings, best figure, form score and record score.
#include <gtest/gtest.h>

#include <string>

#include "model/life_form/life_form.h"
#include "tests/model/horse/ratings_test_horse.h"

namespace {

using ratingstest::HorseRulesWorld;

class Ratings : public HorseRulesWorld {};

// The floor is 30 for every kind, and the ceiling is 140 for kind 0 and 180 for kinds 1 and 2. The
// value -1 is stored as it is, since it means unrated, while another negative such as -5 is
// clamped to 30.
TEST_F(Ratings, SetRatingClampsPerKind) {
    struct Case {
        int kind, value, stored;
    };
    const Case cases[] = {{0, 10, 30},   {0, 30, 30},  {0, 95, 95},   {0, 141, 140}, {0, 200, 140},
                          {1, 200, 180}, {1, 29, 30},  {1, 170, 170}, {2, 181, 180}, {2, -5, 30},
                          {0, -1, -1}};
    for (const Case& c : cases) {
        gc::horse h = blank();
        h.setRating(c.value, c.kind);
        EXPECT_EQ(h.rating(c.kind), c.stored) << "kind " << c.kind << " value " << c.value;
    }
    // A kind outside 0..2 names nothing.
    gc::horse h = blank();
    // The write is ignored and the read gives the unrated value, so an invalid kind never reaches
    // the rating array.
    h.setRating(80, 3);
    EXPECT_EQ(h.rating(3), gc::kUnrated);
}

// The guard looks at the direction of the change and not at the method called: raising by -5 is
// ignored, while lowering by -3 adds 3. The steps build on each other, 80 to 85 to 88 to 90.
TEST_F(Ratings, AilingHorseIsNotLowered) {
    struct Step {
        const char* what;
        int expected;
    };
    gc::horse h = blank();
    h.setRating(80, 0);
    h.attributes.ailmentDays = 12;
    h.setRating(70, 0);
    EXPECT_EQ(h.rating(0), 80) << "setRating below";
    h.lowerRating(5, 0);
    EXPECT_EQ(h.rating(0), 80) << "lowerRating";
    h.raiseRating(-5, 0);
    EXPECT_EQ(h.rating(0), 80) << "raiseRating by a negative delta";
    h.raiseRating(5, 0);
    EXPECT_EQ(h.rating(0), 85) << "raiseRating";
    h.lowerRating(-3, 0);
    EXPECT_EQ(h.rating(0), 88) << "lowerRating by a negative delta";
    h.setRating(90, 0);
    EXPECT_EQ(h.rating(0), 90) << "setRating above";
    // Healthy again, the rating moves both ways and stops at the limits.
    h.attributes.ailmentDays = 0;
    // From 90 this would give -10 and stops at 30; the raise by 500 then stops at 140.
    h.lowerRating(100, 0);
    EXPECT_EQ(h.rating(0), 30);
    h.raiseRating(500, 0);
    EXPECT_EQ(h.rating(0), 140);
}

// Raising or lowering has no effect on a kind without a rating, so neither can give a horse its
// first one.
TEST_F(Ratings, UnratedKindsStayUnrated) {
    gc::horse h = blank();
    h.raiseRating(10, 1);
    h.lowerRating(10, 2);
    EXPECT_FALSE(h.isRated(1));
    EXPECT_FALSE(h.isRated(2));
    h.setRatingOf(75, 1, false);
    EXPECT_EQ(h.rating(1), 75);
    // A value of 0 removes the rating here, unlike a low value given to setRating, which is lifted
    // to 30.
    h.setRatingOf(0, 1, false);
    EXPECT_FALSE(h.isRated(1));

    // Kind 3 with a value sets every kind; with 0 it clears the whole record.
    h.setRatings(150, 3, false);
    // Every kind receives 150, but each is clamped by its own ceiling, so the flat rating ends at
    // 140.
    EXPECT_EQ(h.rating(0), 140);
    EXPECT_EQ(h.rating(1), 150);
    EXPECT_EQ(h.rating(2), 150);
    setForm(h, "123");
    h.career.runs[0] = 3;
    h.setRatings(0, 3, false);
    EXPECT_STREQ(h.formFigures(false), "");
    EXPECT_EQ(h.career.runs[0], 0);
    EXPECT_FALSE(h.isRated(0));
}

// The loop covers ages 3 to 10, abilities 20 to 129, tiers 1 to 3 and two regions. The order
// inside it matters: the check that kind 1 is unrated has to come before establishedRatings, which
// gives the jumps kinds their values.
TEST_F(Ratings, RolledRatingsStayInRange) {
    for (int i = 0; i < 3000; ++i) {
        gc::horse h = blank(3 + i % 8);
        h.attributes.ability = 20 + i % 110;
        h.attributes.tier = static_cast<uint8_t>(1 + i % 3);
        h.region = static_cast<uint8_t>(1 + i % 2);
        h.initialRatings(true);
        // ASSERT stops the test at the first value out of range instead of reporting thousands of
        // them.
        ASSERT_GE(h.rating(0), 30);
        ASSERT_LE(h.rating(0), 140);
        ASSERT_FALSE(h.isRated(1));   // initial ratings leave the jumps kinds unrated
        h.establishedRatings();
        ASSERT_GE(h.rating(1), 98);
        ASSERT_LE(h.rating(1), 147);
        ASSERT_GE(h.rating(2), 98);
        h.establishedRatingsHigh();
        ASSERT_GE(h.rating(0), 100);
        for (int type = 1; type <= 3; ++type) {
            h.rollJumpsRating(1, type);
            ASSERT_GE(h.rating(1), 60);
            ASSERT_LE(h.rating(1), 160);
        }
    }
    // A middling four-year-old of tier 2 starts near 60 + 13 - 4, times 0.96.
    gc::horse h = blank(4);
    h.attributes.ability = 60;
    int lo = 999, hi = 0;
    // Both ends of the roll must turn up for the exact checks below. With 69 and 72 before the
    // factor, the cut-off results are 66 and 69. The fixture seeds the random numbers, so the
    // outcome is the same on each run.
    for (int i = 0; i < 200; ++i) {
        h.initialRatings(false);
        lo = std::min(lo, h.rating(0));
        hi = std::max(hi, h.rating(0));
    }
    EXPECT_EQ(lo, static_cast<int>((60 + 13 - 4) * 0.96));
    EXPECT_EQ(hi, static_cast<int>((60 + 16 - 4) * 0.96));
}

// Ability alone gives band 3 from 75, band 2 from 50 and band 1 below that. With useRating set, a
// high flat rating lifts the band by one: 106 does so for a four-year-old and 95 does not, though
// 95 is enough for a two-year-old.
TEST_F(Ratings, AbilityBandAndLowRating) {
    struct Case {
        int ability, age, flat;
        bool useRating;
        int band;
    };
    const Case cases[] = {{75, 4, -1, false, 3}, {74, 4, -1, false, 2}, {50, 4, -1, false, 2},
                          {49, 4, -1, false, 1}, {49, 4, 106, true, 2}, {55, 4, 106, true, 3},
                          {55, 4, 95, true, 2},  {55, 2, 95, true, 3},  {55, 4, 106, false, 2}};
    for (const Case& c : cases) {
        gc::horse h = blank(c.age);
        h.attributes.ability = c.ability;
        h.career.rating[0] = c.flat;
        EXPECT_EQ(h.abilityBand(c.useRating), c.band)
            << "ability " << c.ability << " age " << c.age << " flat " << c.flat;
    }
    gc::horse h = blank();
    // The kinds are judged separately: 81 on the flat is low, 106 over jumps is not.
    h.career.rating[0] = 81;
    h.career.rating[1] = 106;
    EXPECT_TRUE(h.isLowRated(0));
    EXPECT_FALSE(h.isLowRated(1));
}

class FormFigures : public HorseRulesWorld {};

// Codes 1 to 9 are written as digits and 101 to 107 as the letters d, w, F, P, B, U and R; 0 gives
// the figure 0 and 100 a dash. A ninth figure pushes out the oldest one on the left.
TEST_F(FormFigures, StringsKeepTheLatestEight) {
    gc::horse h = blank();
    for (int code = 1; code <= 8; ++code) h.appendFormFigure(code, false);
    EXPECT_STREQ(h.formFigures(false), "12345678");
    h.appendFormFigure(9, false);
    EXPECT_STREQ(h.formFigures(false), "23456789");
    for (int code = 101; code <= 107; ++code) h.appendFormFigure(code, true);
    EXPECT_STREQ(h.formFiguresOf(true), "dwFPBUR");
    h.appendFormFigure(0, true);
    // Seven letters and two more figures make nine, so the d at the front is dropped.
    h.appendFormFigure(100, true);
    EXPECT_STREQ(h.formFigures(true), "wFPBUR0-");
}

TEST_F(FormFigures, SeasonSeparators) {
    gc::horse h = blank();
    h.appendSeasonSeparators();
    EXPECT_STREQ(h.formFigures(false), "") << "an empty string never takes a separator";
    h.appendFormFigure(3, false);
    // The first season end adds a dash, the second turns it into a slash, and further ones change
    // nothing. The same call handles both strings, and the empty jumps string stays empty.
    const char* expected[] = {"3-", "3/", "3/"};
    for (const char* e : expected) {
        h.appendSeasonSeparators();
        EXPECT_STREQ(h.formFigures(false), e);
        EXPECT_STREQ(h.formFigures(true), "");
    }
    h.appendFormFigure(1, false);
    h.appendFormFigure(100, false);
    EXPECT_STREQ(h.formFigures(false), "3/1-");
}

// The best figure is the lowest digit from 1 to 9; letters, separators and 0 are passed over, and
// 10 means there was none. A lastN of 0 looks at the whole string. The length is that of the full
// string, so 15 with lastN 1 gives 5 and length 2. With which at 3 both strings are searched but
// the length is the jumps string's: 2/40 and 7 give 4 with length 1.
TEST_F(FormFigures, BestFigureAndLastRuns) {
    struct Case {
        const char* flat;
        const char* jumps;
        int which, lastN, best, length;
    };
    const Case cases[] = {{"1", "", 0, 0, 1, 1},        {"0-0", "", 0, 0, 10, 3},   {"F2", "", 0, 0, 2, 2},
                          {"", "", 0, 0, 10, 0},        {"15", "", 0, 1, 5, 2},     {"5", "3P", 3, 0, 3, 2},
                          {"2", "4-", 1, 0, 4, 2},      {"2/40", "7", 3, 2, 4, 1}};
    for (const Case& c : cases) {
        gc::horse h = blank();
        setForm(h, c.flat);
        setForm(h, c.jumps, true);
        // Starts at a value no string length can have, so a call that fails to write it is
        // noticed.
        int length = -1;
        EXPECT_EQ(h.bestFigure(length, c.which, c.lastN), c.best) << c.flat << " / " << c.jumps;
        EXPECT_EQ(length, c.length) << c.flat << " / " << c.jumps;
    }

    gc::horse h = blank();
    setForm(h, "21");
    setForm(h, "3F", true);
    // Each question is answered from either string: the win is the last flat figure and the fall
    // the last jumps figure.
    EXPECT_TRUE(h.wonLastTime());
    EXPECT_TRUE(h.fellLastTime());
    h.career.daysSinceRun[0] = 1;
    int code = -1;
    EXPECT_EQ(h.lastRunYesterday(code), 1);
    EXPECT_EQ(code, 0);
    h.career.daysSinceRun[1] = 0;   // ran over jumps more recently
    // Figures come back as the character less '0', so a letter gives a number above 9: F is 22.
    EXPECT_EQ(h.lastFigureOfRecentCode(), 'F' - '0');
    // The code raced most recently is now jumps, and that run was today, so the answer is -1. The
    // code is written all the same.
    EXPECT_EQ(h.lastRunYesterday(code), -1);
    EXPECT_EQ(code, 1);
    setForm(h, "2d");
    setForm(h, "", true);
    // A last figure of d counts here as having won last time, with no jumps figures to answer
    // instead.
    EXPECT_TRUE(h.wonLastTime());
    EXPECT_EQ(h.lastFigureOfRecentCode(), 0) << "the empty jumps string";
}

// An empty form still has a score that depends on the tier, and scores can be negative. The streak
// counts wins back from the latest figure: 31 gives 1, 13 gives 0, and the separator in 1-1 ends
// it at 1.
TEST_F(FormFigures, FormScore) {
    struct Case {
        const char* figures;
        bool allPlacings, foreign;
        int tier, score, streak;
    };
    const Case cases[] = {
        {"", false, false, 1, -10, 0}, {"", false, false, 3, 6, 0},
        {"1", false, false, 2, -3, 1}, {"111", false, false, 2, -5, 3},
        {"31", false, false, 2, -4, 1}, {"13", false, false, 2, -13, 0},
        {"0", false, false, 2, -18, 0}, {"1", true, false, 2, 15, 1},
        {"1", true, true, 2, 10, 1},   {"1-1", false, false, 2, -5, 1},
    };
    for (const Case& c : cases) {
        gc::horse h = blank();
        gHorseRuleSettings.allPlacings = c.allPlacings;
        // The home region is 1, so region 2 makes the horse foreign, which costs the same form 5
        // points, 15 against 10.
        h.region = static_cast<uint8_t>(c.foreign ? 2 : 1);
        h.attributes.tier = static_cast<uint8_t>(c.tier);
        setForm(h, c.figures);
        int streak = -1;
        EXPECT_EQ(h.formScore(false, &streak), c.score) << '"' << c.figures << '"';
        EXPECT_EQ(streak, c.streak) << '"' << c.figures << '"';
    }
    // A long winning run earns the streak bonus on top of its figures.
    gc::horse h = blank();
    setForm(h, "8888");
    // The last row of the table left allPlacings off, and both strings are scored under that
    // setting.
    const int poor = h.formScore(false);
    setForm(h, "1111");
    EXPECT_GT(h.formScore(false), poor);
}

// A win scores more than a place in the same kind of race, 50 against 38 for a flat feature group
// race.
TEST_F(FormFigures, RecordScoreTakesTheBestRecord) {
    struct Case {
        int triple;
        bool win;
        int score;
    };
    const Case cases[] = {{gc::featureGroupTriple(0), true, 50}, {gc::featureGroupTriple(0), false, 38},
                          {gc::featureGroupTriple(1), true, 30}, {gc::groupTriple(1, 0), true, 39},
                          {gc::groupTriple(2, 0), false, 20},    {gc::groupTriple(1, 1), false, 18},
                          {gc::groupTriple(3, 1), true, 8},      {gc::listedTriple(0), true, 8},
                          {gc::listedTriple(0), false, 5},       {gc::featureHandicapTriple(0), false, 3}};
    for (const Case& c : cases) {
        gc::horse h = blank();
        // The run is counted along with its win or place, as a real record would hold it. Each
        // horse has just one triple filled, so the score can come from nowhere else.
        h.raceRecord[3 * c.triple] = 1;
        h.raceRecord[3 * c.triple + (c.win ? 1 : 2)] = 1;
        EXPECT_EQ(h.recordScore(), c.score) << "triple " << c.triple << (c.win ? " win" : " place");
    }
    EXPECT_EQ(blank().recordScore(), 0);
}

}  // namespace

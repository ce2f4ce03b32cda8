// The ailments table and the rolls that start, worsen and prolong ailments, through seeded runs.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "model/core/random.h"
#include "model/horse/ailments.h"

namespace {

// Checks the ailments table by code, then the rolls that pick an ailment, set its length or make
// it worse. The rolls change the code and the one-byte day count in place, so the loops set both
// anew before a call. Day counts 254 and 255 are marks for long-term and permanent, which is why
// ordinary lengthening has to stop at 253. Tests that draw seed the generator first, so their
// counts repeat from run to run, and rates are compared within a tolerance.
constexpr int kRuns = 20000;

TEST(AilmentTable, RowsAndRacingPermission) {
    struct Row {
        uint8_t code;
        const char* name;
        int severity;
        int weeks;
        bool infectious;
        bool racing;
    };
    const Row rows[] = {
        {1, "Bucked shins", 2, 8, false, true},       {3, "Cuts and wounds", 1, 1, false, true},
        {7, "Diarrhoea (chronic)", 3, 3, false, true}, {8, "Cough (infection)", 1, 2, true, true},
        {11, "Luxations", 3, 52, false, false},       {12, "osselet", 2, 6, false, false},
        {13, "Tired", 1, 1, true, true},              {15, "Mild viral infection", 1, 2, true, true},
    };
    for (const Row& r : rows) {
        // The lookup takes the code by reference and may overwrite it, so a copy is passed and
        // then compared to show that a valid code is left alone.
        uint8_t code = r.code;
        const gc::ailmentRecord& info = gc::ailmentInfo(code);
        EXPECT_EQ(code, r.code);
        EXPECT_STREQ(info.name, r.name);
        EXPECT_EQ(info.severity, r.severity) << r.name;
        EXPECT_EQ(info.weeks, r.weeks) << r.name;
        EXPECT_EQ(gc::isInfectious(code), r.infectious) << r.name;
        EXPECT_EQ(gc::allowsRacing(r.code), r.racing) << r.name;
    }
    // Code 0 is a horse with no ailment, so it must not be barred from racing.
    EXPECT_TRUE(gc::allowsRacing(0));
    EXPECT_STREQ(gc::ailmentSymptom(4), "Heat/swelling between the cannon and splint.");
    EXPECT_STREQ(gc::ailmentSymptom(15), "Tired. Runny nose.");
    // Codes outside the table have no symptom instead of reading past it.
    EXPECT_STREQ(gc::ailmentSymptom(0), "");
    EXPECT_STREQ(gc::ailmentSymptom(16), "");
}

TEST(AilmentTable, InvalidCodeIsReplacedByEveryValidCode) {
    seedRandom(3);
    std::set<int> seen;
    // 0 and 16 lie just outside the two ends of the table, and 200 far beyond it.
    for (uint8_t start : {uint8_t{0}, uint8_t{16}, uint8_t{200}}) {
        for (int i = 0; i < 500; ++i) {
            uint8_t code = start;
            gc::ailmentInfo(code);
            ASSERT_GE(code, 1);
            ASSERT_LE(code, 15);
            seen.insert(code);
        }
    }
    EXPECT_EQ(seen.size(), 15u);
}

TEST(AilmentDays, SpreadAroundTheNominalWeeks) {
    seedRandom(5);
    struct Case {
        int weeks, low, high;
    };
    // The bounds lie about a sixth either side of the nominal days: 8 weeks is 56 days, giving 47
    // to 65. They are compared exactly below, so both extremes must turn up within kRuns draws.
    for (const Case c : {Case{1, 6, 8}, Case{8, 47, 65}, Case{52, 304, 425}}) {
        int lo = 1000, hi = 0;
        for (int i = 0; i < kRuns; ++i) {
            const int d = gc::daysOfAilment(c.weeks);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        EXPECT_EQ(lo, c.low) << c.weeks << " weeks";
        EXPECT_EQ(hi, c.high) << c.weeks << " weeks";
    }
    // A horse's one-byte day count keeps a 52-week ailment modulo 256.
    for (int i = 0; i < 2000; ++i) {
        uint8_t code = 11, days = 0;
        gc::startAilment(code, days);
        // These are the 52-week bounds after the byte wraps: 304 - 256 = 48 and 425 - 256 = 169.
        ASSERT_GE(days, 48);
        ASSERT_LE(days, 169);
    }
}

TEST(AilmentRolls, LongTermRollFollowsItsOdds) {
    seedRandom(7);
    int longTerm = 0, permanent = 0, kept = 0;
    for (int i = 0; i < kRuns * 3; ++i) {
        uint8_t days = 30;
        gc::rollLongTerm(days);
        if (days == 254) ++longTerm;
        else if (days == 255) ++permanent;
        else if (days == 30) ++kept;
    }
    // The three counts must account for all the runs, so no roll may leave a day count other than
    // 254, 255 or the original 30.
    EXPECT_EQ(longTerm + permanent + kept, kRuns * 3);
    EXPECT_NEAR(longTerm / (kRuns * 3.0), 1.0 / 6, 0.01);
    // The permanent roll is reached only when the long-term one has failed: 5/6 of the runs, then
    // one in 25 of those, about 0.033.
    EXPECT_NEAR(permanent / (kRuns * 3.0), 5.0 / 6 / 25, 0.005);
}

TEST(AilmentRolls, WorseningLengthensOrTurnsIntoJointInjury) {
    seedRandom(9);
    // A plain ailment grows by half to three times its length, never past 253 days.
    for (int i = 0; i < kRuns; ++i) {
        uint8_t code = 2, days = 200;
        // Half as long again would be 300 days, which does not fit in a byte and would wrap to 44.
        // The result has to stay at the top of the range, below the marks 254 and 255.
        gc::worsenAilment(code, days, false);
        ASSERT_EQ(code, 2);
        ASSERT_GE(days, 250);
        ASSERT_LE(days, 253);
        uint8_t shortCode = 5, shortDays = 10;
        gc::worsenAilment(shortCode, shortDays, true);
        ASSERT_GE(shortDays, 15);
        ASSERT_LE(shortDays, 29);
    }
    // Strains turn into joint injuries about one time in six; luxations only rarely without a mishap.
    std::map<int, int> codes;
    for (int i = 0; i < kRuns; ++i) {
        uint8_t code = 9, days = 10;
        gc::worsenAilment(code, days, false);
        ++codes[code];
        // A joint injury brings its own length instead of stretching the old 10 days, so the count
        // is a mark or at least 35.
        if (code == 11 || code == 12) { ASSERT_TRUE(days == 254 || days == 255 || days >= 35); }
    }
    EXPECT_NEAR((codes[11] + codes[12]) / double(kRuns), 1.0 / 6, 0.015);
    // Among the joint injuries alone, two in three are code 12 and the rest code 11.
    EXPECT_NEAR(codes[12] / double(codes[11] + codes[12]), 2.0 / 3, 0.04);
    std::map<int, int> mishaps;
    for (int i = 0; i < kRuns; ++i) {
        uint8_t code = 4, days = 10;
        // With the mishap flag the expected share of code 11 is one half: a quarter directly, plus
        // a third of the remaining three quarters.
        gc::worsenAilment(code, days, true);
        ++mishaps[code];
    }
    // With a mishap a quarter of the injuries go straight to luxations.
    EXPECT_NEAR(mishaps[11] / double(mishaps[11] + mishaps[12]), 0.25 + 0.75 / 3, 0.04);
    // A mild viral infection mostly becomes a full one of about four weeks.
    int viral = 0;
    for (int i = 0; i < kRuns; ++i) {
        uint8_t code = 15, days = 5;
        gc::worsenAilment(code, days, false);
        if (code == 14) {
            // The new illness sets its own length, 24 to 33 days around a nominal 28, whatever was
            // left of the old one.
            ++viral;
            ASSERT_GE(days, 24);
            ASSERT_LE(days, 33);
        }
    }
    EXPECT_NEAR(viral / double(kRuns), 2.0 / 3, 0.02);
}

TEST(AilmentRolls, InjuriesAndIllnessesComeFromTheirLists) {
    seedRandom(11);
    struct Case {
        bool injury, forced, mishap;
        int age;
        std::set<int> allowed;
    };
    // The rows differ by one condition at a time where they can: forcing an injury drops code 14,
    // age 2 adds code 1, and a mishap adds code 11 to injuries and code 3 to illnesses.
    const Case cases[] = {
        {true, false, false, 4, {4, 14, 12}},
        {true, true, false, 5, {4, 12}},
        {true, true, false, 2, {4, 12, 1}},
        {true, true, true, 5, {4, 12, 11}},
        {false, false, false, 4, {15, 14, 5, 3, 8, 6, 9, 10, 13}},
        {false, true, false, 4, {9, 5, 10, 13}},
        {false, true, true, 4, {9, 3, 5, 10, 13}},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < kRuns; ++i) {
            // Both start at zero, so a roll that started nothing would show up as code 0 in the
            // set or fail the day check.
            uint8_t code = 0, days = 0;
            if (c.injury) gc::rollInjury(code, days, c.forced, c.age, c.mishap);
            else gc::rollIllness(code, days, c.forced, c.age, c.mishap);
            seen.insert(code);
            ASSERT_NE(days, 0);
        }
        // Equality works both ways: no code outside the list may appear, and even the rarest
        // listed one must be drawn within kRuns.
        EXPECT_EQ(seen, c.allowed) << (c.injury ? "injury" : "illness") << " forced " << c.forced
                                   << " mishap " << c.mishap << " age " << c.age;
    }
    // Unforced injuries are splints or a viral infection about equally often.
    int splints = 0;
    for (int i = 0; i < kRuns; ++i) {
        uint8_t code = 0, days = 0;
        gc::rollInjury(code, days, false, 4, false);
        if (code == 4) ++splints;
    }
    // The expected share is 0.49 plus two thirds of a further 0.02, about 0.503.
    EXPECT_NEAR(splints / double(kRuns), 0.49 + 0.02 * 2.0 / 3, 0.02);
}

}  // namespace

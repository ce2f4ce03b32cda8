// The model text table: numbering, missing and out-of-range numbers, empty lines and reloading.
#include "model/rules/loc_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads numbered lines into the shared model text table with addModelText and reads them back
// through loc_text, so each answer shows which load and position it came from. The table outlives
// a single test, so the fixture empties it before and after each one; leftover lines would shift
// the numbers the next test expects.
class LocTextTest : public ::testing::Test {
protected:
    void SetUp() override { clearModelTexts(); }
    void TearDown() override { clearModelTexts(); }

    // A refused line ends only this helper, since ASSERT_TRUE returns from the function it stands
    // in; the calling test is marked failed but runs on.
    static void fill(int lines, const std::string& prefix) {
        for (int i = 0; i < lines; ++i)
            ASSERT_TRUE(addModelText((prefix + std::to_string(i)).c_str()));
    }
};

TEST_F(LocTextTest, NumbersFollowTheOrderOfTheLines) {
    fill(3, "line ");
    EXPECT_STREQ(loc_text(0), "line 0");
    EXPECT_STREQ(loc_text(2), "line 2");
    EXPECT_STREQ(loc_text(3), gc::kMissingModelText);
}

TEST_F(LocTextTest, MissingAndOutOfRangeNumbersGiveTheErrorText) {
    fill(gc::kModelTextSlots, "t");
    EXPECT_STREQ(loc_text(1320), "t1320");
    // With every slot filled, 1321 is the first number past the end, not an unfilled slot.
    for (int n : {1321, 1322, 100000, -1, -1321})
        EXPECT_STREQ(loc_text(n), "ERROR: Missing loc_text item!") << n;
}

TEST_F(LocTextTest, AFullTableRefusesFurtherLines) {
    fill(gc::kModelTextSlots, "t");
    EXPECT_FALSE(addModelText("one too many"));
    EXPECT_STREQ(loc_text(1320), "t1320");
    // The refused line must neither replace the last text nor wrap round to number 0.
    EXPECT_STREQ(loc_text(0), "t0");
}

TEST_F(LocTextTest, EmptyLinesAreTextsNotGaps) {
    ASSERT_TRUE(addModelText("first"));
    ASSERT_TRUE(addModelText(""));
    // A null line still takes number 2, so "fourth" lands on 3.
    ASSERT_TRUE(addModelText(nullptr));
    ASSERT_TRUE(addModelText("fourth"));
    EXPECT_STREQ(loc_text(1), "");
    EXPECT_STREQ(loc_text(2), "");
    EXPECT_STREQ(loc_text(3), "fourth");
}

TEST_F(LocTextTest, ClearingAndReloadingReplacesEveryText) {
    fill(10, "old ");
    clearModelTexts();
    for (int n : {0, 5, 9, 1320}) EXPECT_STREQ(loc_text(n), gc::kMissingModelText) << n;
    fill(4, "new ");
    EXPECT_STREQ(loc_text(0), "new 0");
    EXPECT_STREQ(loc_text(3), "new 3");
    // A shorter second load leaves the later numbers empty, not holding the old texts.
    EXPECT_STREQ(loc_text(4), gc::kMissingModelText);
    EXPECT_STREQ(loc_text(9), gc::kMissingModelText);
}

TEST_F(LocTextTest, TextsAreCopies) {
    std::string line = "before";
    ASSERT_TRUE(addModelText(line.c_str()));
    line = "changed";
    EXPECT_STREQ(loc_text(0), "before");
}

}  // namespace

// The price ladder: every step's texts and value, the decimal table, favourite marks, the
// settings of a fresh market and of each difficulty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/rules/racing_rules.h"
#include "tests/model/betting/betting_test_world.h"

namespace {

using bettingtest::BettingWorld;

// The expected ladder is written out by hand as rows of this type, and the tests hold the
// bookmaker's texts and values against it step by step. Prices are read in two ways that must
// agree: through a bookmaker object and through static functions that need none. The static texts
// still follow the decimal setting of the game's bookmaker, so a test that switches it must switch
// it back before it expects fractions again. The last tests turn from texts to favourites and to
// the caps of a fresh market.
struct ladderStep {
    const char* text;
    int numerator;     // the price as a fraction; evens is 1/1
    int denominator;
    // Cut off, not rounded, where the digits run on: 1/6 is 1.1666 and shows as 1.16.
    const char* decimal;
};

// Steps 1..60 as the ladder must have them.
const std::vector<ladderStep> kExpectedLadder = {
    {"1/20", 1, 20, "1.05"},   {"1/10", 1, 10, "1.1"},   {"1/8", 1, 8, "1.125"},  {"1/7", 1, 7, "1.14"},
    {"1/6", 1, 6, "1.16"},     {"1/5", 1, 5, "1.2"},     {"1/4", 1, 4, "1.25"},   {"1/3", 1, 3, "1.33"},
    {"1/2", 1, 2, "1.5"},      {"8/15", 8, 15, "1.53"},  {"4/7", 4, 7, "1.57"},   {"8/13", 8, 13, "1.61"},
    {"4/6", 4, 6, "1.66"},     {"8/11", 8, 11, "1.72"},  {"4/5", 4, 5, "1.8"},    {"10/11", 10, 11, "1.9"},
    {"evs", 1, 1, "2.0"},      {"evs", 1, 1, "2.0"},     {"evs", 1, 1, "2.0"},    {"11/10", 11, 10, "2.1"},
    {"5/4", 5, 4, "2.25"},     {"11/8", 11, 8, "2.375"}, {"6/4", 6, 4, "2.5"},    {"13/8", 13, 8, "2.625"},
    {"7/4", 7, 4, "2.75"},     {"15/8", 15, 8, "2.875"}, {"2/1", 2, 1, "3.0"},    {"9/4", 9, 4, "3.25"},
    {"5/2", 5, 2, "3.5"},      {"11/4", 11, 4, "3.75"},  {"3/1", 3, 1, "4.0"},    {"10/3", 10, 3, "4.33"},
    {"7/2", 7, 2, "4.5"},      {"4/1", 4, 1, "5.0"},     {"9/2", 9, 2, "5.5"},    {"5/1", 5, 1, "6.0"},
    {"11/2", 11, 2, "6.5"},    {"6/1", 6, 1, "7.0"},     {"13/2", 13, 2, "7.5"},  {"7/1", 7, 1, "8.0"},
    {"15/2", 15, 2, "8.5"},    {"8/1", 8, 1, "9.0"},     {"9/1", 9, 1, "10.0"},   {"10/1", 10, 1, "11.0"},
    {"11/1", 11, 1, "12.0"},   {"12/1", 12, 1, "13.0"},  {"14/1", 14, 1, "15.0"}, {"16/1", 16, 1, "17.0"},
    {"18/1", 18, 1, "19.0"},   {"20/1", 20, 1, "21.0"},  {"25/1", 25, 1, "26.0"}, {"28/1", 28, 1, "29.0"},
    {"33/1", 33, 1, "34.0"},   {"33/1", 33, 1, "34.0"},  {"40/1", 40, 1, "41.0"}, {"50/1", 50, 1, "51.0"},
    {"66/1", 66, 1, "67.0"},   {"66/1", 66, 1, "67.0"},  {"66/1", 66, 1, "67.0"}, {"100/1", 100, 1, "101.0"},
};

class PriceLadderTest : public BettingWorld {};

TEST_F(PriceLadderTest, EveryStepHasItsTextsValueAndDecimalText) {
    // The loop indexes the table by step - 1, so a table of the wrong length must stop the test
    // here.
    ASSERT_EQ(kExpectedLadder.size(), static_cast<std::size_t>(gc::kLadderSteps));
    gc::bookmaker& b = book();
    for (int step = 1; step <= gc::kLadderSteps; ++step) {
        const ladderStep& e = kExpectedLadder[static_cast<std::size_t>(step - 1)];
        SCOPED_TRACE(step);
        // Divided as floats because the checks below ask for exact equality; 1/3 worked out as a
        // double would not equal the float 1/3.
        const float value = static_cast<float>(e.numerator) / static_cast<float>(e.denominator);
        EXPECT_STREQ(b.stepText(step, false, false), e.text);
        EXPECT_EQ(std::string(b.stepText(step, true, false)), std::string(e.text) + "f");
        EXPECT_EQ(std::string(b.stepText(step, true, true)), std::string(e.text) + "jf");
        EXPECT_EQ(b.stepValue(step), value);
        EXPECT_EQ(gc::bookmaker::oddsValue(step), value);
        EXPECT_STREQ(gc::bookmaker::priceText(step, false, 0), e.text);
        // Decimal odds: the fixed table, and within a hundredth of the value plus the stake.
        b.setDecimalDisplay(true);
        EXPECT_STREQ(b.stepText(step, true, true), e.decimal);
        EXPECT_STREQ(gc::bookmaker::priceText(step, false, 0), e.decimal);
        // The tolerance covers the cut digits: 10/11 is worth 1.909 with the stake but shows as
        // 1.9, a gap of about 0.009.
        EXPECT_NEAR(std::stof(e.decimal), value + 1.0f, 0.011f);
        // Back to fractions, or the next step's fractional checks would read decimal texts.
        b.setDecimalDisplay(false);
        EXPECT_EQ(b.reserved[static_cast<std::size_t>(step)], 0);
    }
}

TEST_F(PriceLadderTest, StepsOutsideTheLadderHaveNoPrice) {
    // Both sides of the range, with 61 the first step past the top. Read as a signed byte, 200 is
    // -56, so it falls below the ladder.
    for (int step : {0, -1, 61, 127, 200}) {
        SCOPED_TRACE(step);
        EXPECT_STREQ(gc::bookmaker::priceText(step, false, 0), "");
        EXPECT_STREQ(gc::bookmaker::priceText(step, true, 1), "");
        EXPECT_EQ(gc::bookmaker::oddsValue(step), 0.0f);
    }
    // A step is read as a signed byte: 256 + 5 is step 5.
    EXPECT_STREQ(gc::bookmaker::priceText(261, false, 0), "1/6");
    // Decimal display takes its texts from another table, so the empty answer for step 0 is
    // checked there as well.
    book().setDecimalDisplay(true);
    EXPECT_STREQ(gc::bookmaker::priceText(0, true, 0), "");
}

TEST_F(PriceLadderTest, FavouriteMarksShowOnlyInFractionalDisplay) {
    EXPECT_STREQ(gc::bookmaker::priceText(17, true, 0), "evsf");
    EXPECT_STREQ(gc::bookmaker::priceText(17, true, 1), "evsjf");
    // The joint flag counts only together with the favourite flag; alone it adds no mark.
    EXPECT_STREQ(gc::bookmaker::priceText(17, false, 1), "evs");
    book().setDecimalDisplay(true);
    EXPECT_STREQ(gc::bookmaker::priceText(17, true, 0), "2.0");
    EXPECT_STREQ(gc::bookmaker::priceText(17, true, 1), "2.0");
}

TEST_F(PriceLadderTest, PricesReadTheBuiltInLadderWithoutABookmaker) {
    // Moving the bookmaker out leaves the game's pointer null while the prices are read.
    std::unique_ptr<gc::bookmaker> game = std::move(gGame.bookmaker);
    seedRandom(5u);
    const int before = randInt(30000);
    // The same seed again: if either read below drew a number, the next draw would be the second
    // of the sequence and not the one kept in before.
    seedRandom(5u);
    EXPECT_STREQ(gc::bookmaker::priceText(60, false, 0), "100/1");
    EXPECT_EQ(gc::bookmaker::oddsValue(27), 2.0f);
    // Reading a price draws no number.
    EXPECT_EQ(randInt(30000), before);
    // The fixture's game gets its bookmaker back.
    gGame.bookmaker = std::move(game);
}

// The match is exact, never the nearest step: 0.3 lies between 1/4 and 1/3 and gives an empty
// text.
TEST_F(PriceLadderTest, StepOfValueFindsTheFirstStepWithExactlyThatValue) {
    const gc::bookmaker& b = book();
    EXPECT_STREQ(b.stepOfValue(1.0f, false, false), "evs");
    EXPECT_STREQ(b.stepOfValue(66.0f, true, false), "66/1f");
    EXPECT_STREQ(b.stepOfValue(0.3f, false, false), "");
}

// The answer is 1 for a sole favourite, 2 for a shared one and 0 for the rest. Steps 17 and 19 are
// both evens, yet only the runner on 17 is favourite; two runners on step 9 share the place.
TEST_F(PriceLadderTest, FavouriteKindGoesByStepNotByValue) {
    struct kindCase {
        std::vector<uint8_t> prices;   // entry 0 unused
        int runner;
        int expected;
    };
    const std::vector<kindCase> cases = {
        {{0, 17, 19, 30}, 1, 1},   // evens beats evens on a longer step
        {{0, 17, 19, 30}, 2, 0},
        {{0, 9, 9, 30}, 2, 2},
        {{0, 9, 9, 30}, 3, 0},
        {{0, 9, 9, 30}, 0, 0},
        {{0, 9, 9, 30}, 4, 0},
    };
    for (const kindCase& c : cases) {
        SCOPED_TRACE(c.runner);
        // The last argument is the field size, so runners 0 and 4 lie outside a field of three and
        // get 0.
        EXPECT_EQ(gc::bookmaker::favouriteKind(c.prices, c.runner, 3), c.expected);
    }
}

TEST_F(PriceLadderTest, FreshMarketAndDifficultySetTheCaps) {
    struct capCase {
        int mode;
        int region;
        int difficulty;
        int payoutCap;
        int bookAdjustment;
        int multiStakeCap;
    };
    // The hardest level adds 25 to the book and cuts the payout cap by a third, from 3000000 to
    // 2000000 in the first two rows; the easiest takes 25 off but leaves the cap alone. Region 2
    // scales money by 1.7, so a stake cap of 2000 becomes 3400.
    const std::vector<capCase> cases = {
        {gc::kBettingLifeMode, 1, 3, 2000000, 25, 2000},
        {gc::kBettingLifeMode, 1, 2, 3000000, 0, 2000},
        {gc::kBettingLifeMode, 1, 1, 3000000, -25, 2000},
        {0, 1, 3, 20000, 25, 2000},
        {0, 2, 2, 51000, 0, 3400},
        {gc::kBettingLifeMode, 3, 3, 4000000, 25, 4000},
    };
    for (const capCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.region << "/" << c.difficulty);
        // Mode and region are set before the bookmaker is built, because its stake cap is checked
        // while it is still fresh and already differs by region.
        gGame.gameMode = c.mode;
        gGame.homeRegion = c.region;
        gc::bookmaker b;
        EXPECT_EQ(b.margin, 5);
        EXPECT_EQ(b.settingA, 5);
        EXPECT_EQ(b.settingB, 5);
        EXPECT_EQ(b.topStep, gc::kLadderSteps);
        // The age is checked as a range, 28 to 67, and not as one value.
        EXPECT_GE(b.age(), 28);
        EXPECT_LT(b.age(), 68);
        EXPECT_EQ(b.multiStakeCap, c.multiStakeCap);
        b.setDifficulty(c.difficulty);
        EXPECT_EQ(b.payoutCap, c.payoutCap);
        EXPECT_EQ(b.bookAdjustment, c.bookAdjustment);
        // A reset forgets the difficulty but keeps the display setting.
        b.setDecimalDisplay(true);
        // The difficulty set above must leave no trace: the adjustment returns to 0 and the payout
        // cap to the scaled base of 30000, whatever the row's level was.
        b.resetMarket();
        EXPECT_EQ(b.bookAdjustment, 0);
        EXPECT_EQ(b.payoutCap, moneyUnits(gRules.scaleMoney(30000)));
        EXPECT_EQ(b.decimalDisplay, 1);
    }
}

}  // namespace

// Money units: pounds as pence in the life mode and as pounds elsewhere, and amounts that do not
// fit the units.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/betting/money_units.h"
#include "model/game/game_state.h"

namespace {

// The conversion reads the game mode from global state, so the mode is saved and put back to keep
// these tests from affecting others.
class MoneyUnitsTest : public ::testing::Test {
protected:
    void SetUp() override { savedMode_ = gGame.gameMode; }
    void TearDown() override { gGame.gameMode = savedMode_; }

private:
    int savedMode_ = 0;
};

TEST_F(MoneyUnitsTest, PoundsBecomePenceOnlyInTheLifeMode) {
    struct unitCase {
        int mode;
        int pounds;
        int units;
    };
    // Modes 0, 3 and 5 stand for those outside the life mode, where the number passes through
    // unchanged, sign included.
    const std::vector<unitCase> cases = {
        {gc::kBettingLifeMode, 5, 500}, {gc::kBettingLifeMode, -3, -300}, {gc::kBettingLifeMode, 0, 0},
        {0, 5, 5},                      {3, 5, 5},                        {5, -3, -3},
    };
    for (const unitCase& c : cases) {
        gGame.gameMode = c.mode;
        EXPECT_EQ(moneyUnits(c.pounds), c.units) << c.mode << " " << c.pounds;
    }
}

TEST_F(MoneyUnitsTest, FractionalPoundsAreTruncatedTowardZero) {
    struct floatCase {
        int mode;
        float pounds;
        int units;
    };
    // -1.255 pounds is -125.5 pence and becomes -125, where rounding down would give -126. Outside
    // the life mode the pence are dropped, so 0.92 becomes 0.
    const std::vector<floatCase> cases = {
        {gc::kBettingLifeMode, 0.92f, 92}, {gc::kBettingLifeMode, 62.5f, 6250}, {gc::kBettingLifeMode, -1.255f, -125},
        {0, 0.92f, 0},                     {0, 62.5f, 62},                      {0, -1.9f, -1},
    };
    for (const floatCase& c : cases) {
        gGame.gameMode = c.mode;
        EXPECT_EQ(moneyUnitsFloat(c.pounds), c.units) << c.mode << " " << c.pounds;
    }
}

TEST_F(MoneyUnitsTest, AmountsPastTheUnitsStopAtTheirEnd) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    gGame.gameMode = gc::kBettingLifeMode;
    // 30,000,000 pounds would be 3,000,000,000 pence, past the 2,147,483,647 an int holds, so the
    // result stops at the limit instead of wrapping.
    EXPECT_EQ(moneyUnits(30000000), kMost);
    EXPECT_EQ(moneyUnits(-30000000), kLeast);
    EXPECT_EQ(moneyUnitsFloat(1.0e12f), kMost);
    EXPECT_EQ(moneyUnitsFloat(-1.0e12f), kLeast);
    // Not-a-number has no nearest limit and gives 0.
    EXPECT_EQ(moneyUnitsFloat(std::nanf("")), 0);
    gGame.gameMode = 0;
    // The limit applies without the factor of 100 too, as the float itself is past the int range.
    EXPECT_EQ(moneyUnitsFloat(1.0e30f), kMost);
}

}  // namespace

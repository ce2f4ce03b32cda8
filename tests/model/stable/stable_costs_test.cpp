// The stable's weekly running costs: the fixed and rolled items, staff, stud, care and totals,
// with and without a trainer's horses.
#include <gtest/gtest.h>

#include <set>

#include "model/core/random.h"
#include "model/stable/stable.h"
#include "stable_test_world.h"

namespace {

using gc::stable;
using StableCostTest = stabletest::YardWorld;

// Changes a stable's settings in a test world and compares its cost fields with amounts worked out
// by hand. sumOfParts() adds up the cost items from outside, and the tests compare the result with
// costTotal, so an item that joins the stable's total has to join this sum too. costBase is not in
// the sum because its 250 is already inside studCost(). Fixed items are checked by exact value,
// and rolled ones by their range over many weeks.
int32_t sumOfParts(const stable& s) {
    return s.costLocation + s.costBoxes + s.studCost() + s.costYard + s.costFacility + s.costExternal +
           s.costSundryB + s.costAiling + s.costSundryA + s.costCare + s.costStaff + s.costFixed;
}

// The location cost is 50 at level 1 and rises by 10 a level. The box price follows it as 10 x
// location + 2800, so level 5 gives 10 x 90 + 2800 = 3700.
TEST_F(StableCostTest, BasicCostsFollowTheCostLevel) {
    struct Case {
        int level;
        int32_t location, boxPrice;
    };
    const Case cases[] = {{1, 50, 3300}, {3, 70, 3500}, {5, 90, 3700}};
    std::set<int32_t> fixedCharges;
    for (const Case& c : cases) {
        for (unsigned seed = 0; seed < 20; ++seed) {
            seedRandom(seed);
            stable s("Yard", nullptr, 1);
            // A leftover external cost shows that setCostLevel() puts this field back to 0.
            s.costExternal = 99;
            s.setCostLevel(c.level);
            EXPECT_EQ(s.costLevel, c.level);
            EXPECT_EQ(s.costBase, 250);
            EXPECT_EQ(s.costLocation, c.location);
            EXPECT_EQ(s.boxPrice, c.boxPrice);
            EXPECT_EQ(s.costExternal, 0);
            fixedCharges.insert(s.costFixed);
        }
    }
    // Comparing the whole set checks both sides: no other charge turns up in the 60 rolls, and all
    // three of these do.
    EXPECT_EQ(fixedCharges, (std::set<int32_t>{32, 34, 36}));
}

TEST_F(StableCostTest, StaffCountFollowsHorsesStudAndStaffing) {
    struct Case {
        int horses, stud, level;
        int32_t staff;
    };
    const Case cases[] = {{0, 0, 1, 1},   {0, 0, 2, 2},   {0, 0, 3, 3},   {4, 7, 1, 3},
                          {4, 7, 2, 4},   {4, 7, 3, 6},   {12, 20, 1, 6}, {12, 20, 2, 10},
                          {12, 20, 3, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horses << " horses, " << c.stud << " stud, level " << c.level);
        gc::trainer* t = addTrainer(1);
        fillYard(*t, c.horses);
        fillStud(*t, c.stud);
        stable s("Yard", nullptr, 1);
        ASSERT_TRUE(s.attachTrainer(t));
        EXPECT_EQ(s.horseCount(), c.horses);
        EXPECT_EQ(s.studCount(), c.stud);
        // Grade 2 holds the wage at 355, so the cost moves with the staff count alone: 3 staff
        // make 1.2 x 355 x 3 = 1278.
        s.setStaffing(c.level, 2);
        EXPECT_EQ(s.staffCount, c.staff);
        // Staff cost: (cost level x 0.2 + 0.6) x wage x staff, unscaled.
        EXPECT_EQ(s.costStaff, static_cast<int32_t>(1.2f * 355.0f * static_cast<float>(c.staff)));
        EXPECT_EQ(s.costTotal, sumOfParts(s));
    }
}

TEST_F(StableCostTest, StaffAndStudCostsInSinglePrecision) {
    gc::trainer* t = addTrainer(1);
    fillYard(*t, 4);
    fillStud(*t, 7);
    stable s("Yard", nullptr, 1);
    s.attachTrainer(t);
    s.capacity = 6;
    s.setStaffing(2, 3);
    EXPECT_EQ(s.staffCount, 4);
    EXPECT_EQ(s.costStaff, 2304);              // 1.2 x 480 x 4
    EXPECT_EQ(s.studCost(), 360);              // 1.2 x 42 + 60 + 250
    s.setCostLevel(1);                         // factor 0.8, base and location rolled again
    EXPECT_EQ(s.costStaff, 1536);
    EXPECT_EQ(s.studCost(), 343);              // 0.8 x 42 + 60 + 250 = 343.6
    // studCost() is worked out when called, so the new capacity counts without a refresh, at 10 a
    // box: 0.8 x 42 + 5120 + 250 = 5403.6, cut to 5403.
    s.capacity = 512;
    EXPECT_EQ(s.studCost(), 5403);
}

// The cost is 10 plus 6 a horse at level 2 or 12 a horse at level 3, so 4 horses at level 3 cost
// 10 + 48 = 58. Home region 2 multiplies this by 1.7, and 98.6 is cut to 98.
TEST_F(StableCostTest, CareCostFollowsTheHorses) {
    struct Case {
        int home, horses, level;
        int32_t cost;
    };
    const Case cases[] = {{1, 0, 3, 10}, {1, 4, 1, 10}, {1, 4, 2, 34}, {1, 4, 3, 58}, {2, 4, 3, 98}};
    for (const Case& c : cases) {
        gGame.homeRegion = c.home;
        gc::trainer* t = addTrainer(1);
        fillYard(*t, c.horses);
        stable s("Yard", nullptr, 1);
        s.attachTrainer(t);
        s.setCareLevel(c.level);
        EXPECT_EQ(s.costCare, c.cost) << c.home << " " << c.horses << " " << c.level;
        EXPECT_EQ(s.costTotal, sumOfParts(s));
    }
}

TEST_F(StableCostTest, WeeklyRollsStayInTheirRanges) {
    gc::trainer* t = addTrainer(1);
    fillYard(*t, 4, 1);
    stable s("Yard", nullptr, 1);
    s.attachTrainer(t);
    s.capacity = 6;
    EXPECT_EQ(s.ailingCount(), 1);
    std::set<int32_t> sundryA, boxes;
    int extraAiling = 0;
    // Enough weeks for both ends of the rolled ranges to turn up, and for the share of extra
    // ailing costs to settle near its odds.
    constexpr int kWeeks = 6000;
    for (int week = 0; week < kWeeks; ++week) {
        const int32_t total = s.refreshCosts();
        EXPECT_EQ(total, s.costTotal);
        ASSERT_EQ(total, sumOfParts(s));
        sundryA.insert(s.costSundryA);
        boxes.insert(s.costBoxes);
        ASSERT_GE(s.costSundryB, 35);
        ASSERT_LE(s.costSundryB, 84);
        ASSERT_EQ(s.costYard, (4 + 6) * 2 + 25);
        ASSERT_EQ(s.costFacility, 0);
        // One ailing horse: 95..125 in steps of 10, sometimes 40..80 more.
        ASSERT_GE(s.costAiling, 95);
        ASSERT_LE(s.costAiling, 125 + 80);
        // An extra brings the cost to at least 95 + 40 = 135, and a week without one stops at 125,
        // so the two can't be confused.
        if (s.costAiling > 125) ++extraAiling;
    }
    EXPECT_EQ(*sundryA.begin(), 50);
    EXPECT_EQ(*sundryA.rbegin(), 139);
    EXPECT_EQ(*boxes.begin(), 45);             // trunc(6 x 1.75 + 35) = 45, plus 0..10
    EXPECT_EQ(*boxes.rbegin(), 55);
    EXPECT_NEAR(extraAiling / double(kWeeks), 0.1, 0.015);
}

TEST_F(StableCostTest, YardEventAndFacilityUpkeepRaiseTheCosts) {
    stable s("Yard", nullptr, 1);
    s.setFacility(1, 1);
    // refreshCosts() does not count these days down, so the event lasts through all 500 weeks.
    s.yardEventDays = 5;
    for (int week = 0; week < 500; ++week) {
        s.refreshCosts();
        ASSERT_EQ(s.costFacility, 70);          // price slot 6
        // No ailing horses: the event's 140..160, sometimes 40..80 more.
        ASSERT_GE(s.costAiling, 140);
        ASSERT_LE(s.costAiling, 160 + 80);
        ASSERT_EQ(s.costYard, 512 * 2 + 25);
        ASSERT_GE(s.costBoxes, 931);            // trunc(512 x 1.75 + 35) = 931
        ASSERT_LE(s.costBoxes, 941);
    }
}

TEST_F(StableCostTest, ExternalCostIsPaidWithTheTotal) {
    stable s("Yard", nullptr, 1);
    s.refreshCosts();
    const int32_t total = s.setExternalCost(1234);
    EXPECT_EQ(s.costExternal, 1234);
    EXPECT_EQ(total, s.costTotal);
    EXPECT_EQ(total, sumOfParts(s));
    // Rolled items make the rest of the total vary, so this is a lower bound: without the external
    // cost the total still covers these three parts.
    EXPECT_GE(total - 1234, s.costLocation + s.studCost() + s.costYard);
}

TEST_F(StableCostTest, AttachingATrainerIsRefusedWhenTheStableHasOne) {
    gc::trainer* first = addTrainer(1);
    gc::trainer* second = addTrainer(1);
    fillYard(*first, 3);
    stable s("Yard", nullptr, 1);
    EXPECT_EQ(s.horseCount(), 0);
    EXPECT_FALSE(s.isFull());
    ASSERT_TRUE(s.attachTrainer(first));
    EXPECT_EQ(s.costYard, (3 + 512) * 2 + 25);   // the costs were refreshed with the horses
    EXPECT_FALSE(s.attachTrainer(second));
    EXPECT_EQ(s.trainer, first);
    s.capacity = 3;
    EXPECT_TRUE(s.isFull());
    s.capacity = 4;
    EXPECT_FALSE(s.isFull());
    // wouldBeFull() adds its argument to the horses: 3 + 1 reaches the capacity of 4 and counts as
    // full, 3 + 0 does not.
    EXPECT_TRUE(s.wouldBeFull(1));
    EXPECT_FALSE(s.wouldBeFull(0));
}

}  // namespace

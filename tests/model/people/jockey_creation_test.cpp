// Tests of a new jockey: the attributes fixed by its rank, the ranges of its drawn attributes,
// fees, foreign fees and the hiring of apprentices.
#include <set>

#include "tests/model/people/jockey_test_world.h"

namespace {

class JockeyCreation : public peopletest::PeopleWorld {
protected:
    void SetUp() override {
        PeopleWorld::SetUp();
        for (int n = 1; n <= 30; ++n) addJockey(n);   // 30 flat jockeys: ranks below 15 are top
    }
};

TEST_F(JockeyCreation, RankFixesObedienceCraftAndSpeciality) {
    struct Case {
        int rank;
        int obedience;
        int raceCraft;
        int speciality;
    };
    const Case cases[] = {
        {5, 6, 3, 2},     // top, rank a multiple of 5 and odd
        {10, 1, 0, 1},    // top, even
        {16, 7, -1, 0},   // not top
        {20, 1, 3, 0},
        {45, 6, -2, 0},
    };
    for (const Case& c : cases) {
        gc::jockey j(c.rank, 0, false);
        EXPECT_EQ(j.rankNumber, c.rank);
        EXPECT_EQ(j.number, c.rank);
        EXPECT_EQ(j.obedience, c.obedience) << c.rank;
        EXPECT_EQ(j.raceCraft, c.raceCraft) << c.rank;
        EXPECT_EQ(j.tacticSpeciality, c.speciality) << c.rank;
    }
    gc::jockey j(100007, 0, false);
    EXPECT_EQ(j.rankNumber, 7);
}

TEST_F(JockeyCreation, DrawnAttributesStayInTheirRanges) {
    std::set<int> topSkills, otherSkills;
    for (int i = 0; i < 300; ++i) {
        gc::jockey top(5, 0, false);
        gc::jockey other(20, 0, false);
        topSkills.insert(top.skill);
        otherSkills.insert(other.skill);
        for (const gc::jockey* j : {&top, &other}) {
            EXPECT_GE(j->ridingWeight, 91);
            EXPECT_LE(j->ridingWeight, 124);
            EXPECT_EQ(j->baseWeight, j->ridingWeight);
            EXPECT_GE(j->age(), 17);
            EXPECT_LE(j->age(), 46);
            EXPECT_GE(j->strength(), 70);
            EXPECT_LE(j->strength(), 124);
            EXPECT_EQ(j->weeklyRetainer % 10, 0);
            EXPECT_EQ(j->retainerFee % 100, 0);
            EXPECT_EQ(j->player.reputation, 1500);
            EXPECT_EQ(j->player.previousReputation, -1);
            EXPECT_EQ(j->daysSinceRide[0], -1);
            EXPECT_GE(j->dailyRollA, 1);
            EXPECT_LE(j->dailyRollA, 30);
        }
        // Flat rank 5 of 30: o = 0..9 + (25 / 14) x 6 + 8.
        EXPECT_GE(top.rideFee, 5 * 14);
        EXPECT_LE(top.rideFee, 5 * 23);
    }
    EXPECT_EQ(*topSkills.begin(), 5);
    EXPECT_EQ(*topSkills.rbegin(), 10);
    EXPECT_EQ(otherSkills.size(), 10u);

    // Far down the list the fees reach their floors.
    gc::jockey last(150, 0, false);
    EXPECT_EQ(last.weeklyRetainer, 50);
    EXPECT_EQ(last.retainerFee, 100);
    gc::jockey jumper(3, 40, true);
    EXPECT_EQ(jumper.isJumpsJockey, 1);
    EXPECT_GE(jumper.weeklyRetainer, 5 * (60 - 20 - 2) / 10 * 10);
    EXPECT_LE(jumper.weeklyRetainer, 5 * (60 - 20));
}

TEST_F(JockeyCreation, ForeignFeesAndApprenticeHiring) {
    gc::jockey j(12, 0, false);
    EXPECT_FALSE(j.setForeignRideFee(9));
    ASSERT_TRUE(j.setForeignRideFee(2));
    EXPECT_GE(j.rideFee, 30 * 2 + 190);
    EXPECT_LE(j.rideFee, 30 * 2 + 45 + 190);
    EXPECT_EQ((j.rideFee - 190) % 5, 0);

    j.refreshHireable();
    EXPECT_EQ(j.availableForHire, 0);   // not an apprentice
    j.makeApprentice();
    j.refreshHireable();
    EXPECT_EQ(j.availableForHire, 1);
    EXPECT_EQ(j.hireableApprentice(0), 1);
    gc::trainer* player = addPlayerTrainer();
    j.setAttachedTrainer(player);
    EXPECT_EQ(j.availableForHire, 0);
    for (int i = 0; i < 50; ++i) {
        j.refreshHireable();
        EXPECT_EQ(j.availableForHire, 0);   // a player's apprentice is never lent out
    }
    j.careerWins[0] = 95;
    EXPECT_EQ(j.hireableApprentice(0), 0);
}

}  // namespace

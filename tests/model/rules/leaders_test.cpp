// Season leaders and ranks over hand-made season tables: the orderings, the ties, the cached
// leaders and when they are dropped, and the leaders by age and by jumps stage.
#include <gtest/gtest.h>

#include "model/rules/racing_rules.h"
#include "tests/model/people/passes_test_world.h"

namespace {

using passestest::PassesWorld;

class Leaders : public PassesWorld {};

struct figures {
    int prize, wins, runs;
};

TEST_F(Leaders, TrainersRankByPrizeThenWinsThenFewerRuns) {
    // Trainers 1..5 in list order; 2 and 3 level on prize, 3 and 4 level on prize and wins.
    const figures table[] = {{5000, 3, 20}, {9000, 2, 15}, {9000, 4, 30}, {9000, 4, 25}, {0, 0, 0}};
    const int expectedRank[] = {4, 3, 2, 1, 5};
    for (const figures& f : table) {
        gc::trainer* t = addTrainer();
        t->seasonPrizeMoney[0] = f.prize;
        t->seasonWins[0] = f.wins;
        t->seasonRuns[0] = f.runs;
    }
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(gRules.trainerRank(0, id), expectedRank[id - 1]) << id;
    EXPECT_EQ(gRules.leadingTrainer(0, true), 4);
    // A jumps trainer does not take part in the flat table.
    gc::trainer* jumps = addTrainer(1, false);
    jumps->seasonPrizeMoney[0] = 99999;
    EXPECT_EQ(gRules.trainerRank(0, 4), 1);
    EXPECT_EQ(gRules.leadingTrainer(0, true), 4);
}

TEST_F(Leaders, ATrainerWithoutPrizeMoneyIsNoChampion) {
    addTrainer();
    addTrainer();
    gc::trainer* p = addPlayerTrainer(1000);
    // Nobody has won anything: the lone leader has no prize money and ranks below the AI trainers.
    EXPECT_EQ(gRules.leadingTrainer(0, true), 0);
    EXPECT_EQ(gRules.trainerRank(0, 1), gWorld.firstPlayerTrainer - 1);
    // The player's trainer takes part whatever its kind.
    p->setFlatTrainer(false);
    p->seasonPrizeMoney[0] = 100;
    p->seasonWins[0] = 1;
    EXPECT_EQ(gRules.trainerRank(0, p->id), 1);
    EXPECT_EQ(gRules.leadingTrainer(0, true), p->id);
}

TEST_F(Leaders, JockeysRankByWinsThenFewerRidesAndAFullTieCountsAsBetter) {
    const figures table[] = {{500, 10, 40}, {900, 10, 50}, {100, 12, 60}, {700, 10, 40}};
    const int expectedRank[] = {3, 4, 1, 2};
    std::vector<gc::jockey*> jockeys;
    for (const figures& f : table) {
        gc::jockey* j = addJockey();
        j->seasonPrize[0] = f.prize;
        j->seasonWins[0] = f.wins;
        j->seasonRides[0] = f.runs;
        jockeys.push_back(j);
    }
    // Jockeys 1 and 4 are level on wins and rides: 4 has more prize money, so 1 counts it as
    // better while 4 counts only jockey 3.
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(gRules.jockeyRank(0, id), expectedRank[id - 1]) << id;
    jockeys[0]->seasonPrize[0] = 700;   // now a full tie: each counts the other as better
    EXPECT_EQ(gRules.jockeyRank(0, 1), 3);
    EXPECT_EQ(gRules.jockeyRank(0, 4), 3);
    // On a full tie the later jockey leads.
    jockeys[2]->seasonWins[0] = 0;
    EXPECT_EQ(gRules.leadingJockey(0, true), 4);
    // A flat jockey has no place in the jumps table.
    EXPECT_EQ(gRules.jockeyRank(1, 1), 0);
}

TEST_F(Leaders, LeadingHorseNeedsPrizeMoneyAndANewSeasonDropsTheCache) {
    gc::horse* a = addHorse();
    gc::horse* b = addHorse();
    EXPECT_EQ(gRules.leadingFlatHorse(true), 0);
    a->career.seasonPrizeMoney[0] = 3000;
    a->career.seasonWins[0] = 1;
    b->career.seasonPrizeMoney[0] = 2000;
    b->career.seasonWins[0] = 2;
    EXPECT_EQ(gRules.leadingFlatHorse(false), a->id);
    // While the season runs the cached leader is answered, even when overtaken.
    b->career.seasonPrizeMoney[0] = 8000;
    EXPECT_EQ(gRules.leadingFlatHorse(false), a->id);
    ++gGame.seasonCount;
    EXPECT_EQ(gRules.leadingFlatHorse(false), b->id);
    // A change of the horse list drops it too.
    b->career.seasonPrizeMoney[0] = 0;
    b->career.seasonWins[0] = 0;
    addHorse();
    EXPECT_EQ(gRules.leadingFlatHorse(false), a->id);
    EXPECT_EQ(gRules.leadingJumpsHorse(true), 0);
}

TEST_F(Leaders, OwnersOfTheJumpsSectionLeadTheJumpsTable) {
    gc::owner* flat = addOwner();
    gc::owner* jumpsA = addOwner(1, false);
    gc::owner* jumpsB = addOwner(1, false);
    gWorld.regionTables(1)->firstJumpsOwner = 2;
    flat->seasonPrize[1] = 9000;   // a flat owner's jumps winnings do not count in the table
    jumpsA->seasonPrize[1] = 4000;
    jumpsA->seasonWins[1] = 1;
    jumpsB->seasonPrize[1] = 6000;
    jumpsB->seasonWins[1] = 2;
    EXPECT_EQ(gRules.leadingOwner(1, true), 3);
    EXPECT_EQ(gRules.ownerRank(1, 3), 1);
    EXPECT_EQ(gRules.ownerRank(1, 2), 2);
    flat->seasonPrize[0] = 10;
    flat->seasonWins[0] = 1;
    EXPECT_EQ(gRules.leadingOwner(0, true), 1);
    EXPECT_EQ(gRules.leadingOwner(2, true), 1);   // both codes together
}

TEST_F(Leaders, LeadersByAgeAndByJumpsStage) {
    addHorse(1, 5);   // the first horse of the list is passed over
    gc::horse* two = addHorse(1, 2);
    gc::horse* three = addHorse(1, 3);
    gc::horse* olderA = addHorse(1, 6);
    gc::horse* olderB = addHorse(1, 4);
    gWorld.horse(1)->career.seasonPrizeMoney[0] = 99999;
    two->career.seasonPrizeMoney[0] = 100;
    three->career.seasonWins[0] = 1;   // wins alone qualify
    olderA->career.seasonPrizeMoney[0] = 500;
    olderB->career.seasonPrizeMoney[0] = 500;
    olderB->career.seasonRuns[0] = 3;
    olderA->career.seasonRuns[0] = 5;
    int a = -1, b = -1, c = -1;
    gRules.leadingHorsesByAge(a, b, c);
    EXPECT_EQ(a, two->id);
    EXPECT_EQ(b, three->id);
    EXPECT_EQ(c, olderB->id);

    gc::horse* juvenile = addHorse(1, 4);
    juvenile->career.jumpsStage = 2;
    juvenile->career.seasonWins[1] = 1;
    gc::horse* novice = addHorse(1, 5);
    novice->career.jumpsStage = 2;
    novice->attributes.pastJuvenile = 1;
    novice->career.seasonPrizeMoney[1] = 50;
    gc::horse* hunter = addHorse(1, 9);
    hunter->career.jumpsStage = 7;
    hunter->career.seasonPrizeMoney[1] = 50;
    std::array<int, 7> out{};
    gRules.leadingJumpersByStage(out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], juvenile->id);
    EXPECT_EQ(out[2], novice->id);
    EXPECT_EQ(out[6], 0);   // always cleared
}

}  // namespace

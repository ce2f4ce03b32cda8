// Course lookups, the players behind trainers, jockeys by name and the random picks of horses,
// trainers, owners and jockeys: which candidates each pick draws from, and evenly.
#include <gtest/gtest.h>

#include <map>

#include "model/horse/legend_data.h"
#include "model/rules/racing_rules.h"
#include "tests/model/people/passes_test_world.h"

namespace {

using passestest::expectEvenShares;
using passestest::PassesWorld;

class Lookups : public PassesWorld {};

TEST_F(Lookups, SubCourseFindsTheCourseOrItsLayout) {
    gc::racecourse* c = addCourse(1, 1);
    gc::racecourse* hurdles = c->addSubCourse(6, "Hurdles");
    ASSERT_NE(hurdles, nullptr);
    hurdles->applyLayoutType(6);
    // By plain position in the current region and by world id.
    EXPECT_EQ(gRules.subCourse(1, 0), c);
    EXPECT_EQ(gRules.subCourse(c->worldId, 0), c);
    EXPECT_EQ(gRules.subCourse(1, 6), hurdles);
    EXPECT_EQ(gRules.subCourse(1, 8), nullptr);
    EXPECT_EQ(gRules.subCourse(2, 0), nullptr);   // no second course
    EXPECT_TRUE(gRules.isObstacleSubCourse(1, 6));
    EXPECT_FALSE(gRules.isObstacleSubCourse(1, 0));
    EXPECT_FALSE(gRules.isObstacleSubCourse(1, 8));
    EXPECT_FALSE(gRules.hasObstacles(nullptr));
    EXPECT_EQ(gRules.findSubCourse(1, gc::racecourse::kJumpsFamily, 1), hurdles);
    EXPECT_EQ(gRules.findSubCourse(7, gc::racecourse::kJumpsFamily, 1), nullptr);
}

TEST_F(Lookups, JockeyByNameAndItsInitialForm) {
    gc::jockey* a = addJockey();
    a->name = "Tom Brannock";
    gc::jockey* b = addJockey();
    b->name = "Ann Keswell";
    EXPECT_EQ(gRules.findJockeyByName("tom BRANNOCK", 1, false), a);
    // "A Keswell" finds the surname only when the flag allows it and the case matches.
    EXPECT_EQ(gRules.findJockeyByName("A Keswell", 1, true), b);
    EXPECT_EQ(gRules.findJockeyByName("A Keswell", 1, false), nullptr);
    EXPECT_EQ(gRules.findJockeyByName("A keswell", 1, true), nullptr);
    EXPECT_EQ(gRules.findJockeyByName("Keswell", 1, true), nullptr);   // no initial
    EXPECT_EQ(gRules.findJockeyByName("Tom Brannock", 2, true), nullptr);
}

TEST_F(Lookups, PlayersAreFoundBehindTheirTrainers) {
    addTrainer();
    addTrainer();
    gc::trainer* p1 = addPlayerTrainer(1000);
    gc::trainer* p2 = addPlayerTrainer(1000);
    EXPECT_EQ(gRules.playerOfTrainer(p1->id), 1);
    EXPECT_EQ(gRules.playerOfTrainer(p2->id), 2);
    EXPECT_EQ(gRules.playerOfTrainer(1), 0);
    EXPECT_EQ(gRules.totalTrainers(), 4);
    EXPECT_EQ(gRules.playerJockeyIndex(1), 0);   // not the jockey career
}

TEST_F(Lookups, RandomPicksAreEvenOverTheirCandidates) {
    std::vector<gc::trainer*> trainers;
    for (int i = 0; i < 4; ++i) trainers.push_back(addTrainer(2));
    std::vector<gc::horse*> horses;
    for (int i = 0; i < 5; ++i) horses.push_back(addHorse(1));
    constexpr int kDraws = 4000;
    std::map<const void*, int> trainerHits;
    std::map<const void*, int> horseHits;
    for (int i = 0; i < kDraws; ++i) {
        ++trainerHits[gRules.randomTrainer(2)];
        ++horseHits[gRules.randomRegionHorse(1)];
    }
    std::vector<int> t;
    for (gc::trainer* x : trainers) t.push_back(trainerHits[x]);
    expectEvenShares(t, kDraws);
    std::vector<int> h;
    for (gc::horse* x : horses) h.push_back(horseHits[x]);
    expectEvenShares(h, kDraws);
    // The foreign picks never answer the home region, and nothing when no other region has any.
    for (int i = 0; i < 200; ++i) {
        gc::trainer* f = gRules.randomForeignTrainer();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->region, 2);
    }
    EXPECT_EQ(gRules.randomForeignHorse(), nullptr);
    EXPECT_EQ(gRules.randomTrainer(3), nullptr);
}

TEST_F(Lookups, RandomJockeyKeepsToItsSection) {
    std::vector<gc::jockey*> flat;
    for (int i = 0; i < 3; ++i) flat.push_back(addJockey());
    // A region without a jumps section has no jumps jockeys to give.
    EXPECT_EQ(gRules.randomJockey(1, true), nullptr);
    std::vector<gc::jockey*> jumps;
    for (int i = 0; i < 2; ++i) jumps.push_back(addJockey(1, true));
    gWorld.regionTables(1)->firstJumpsJockey = 4;
    constexpr int kDraws = 3000;
    std::map<const void*, int> hits;
    for (int i = 0; i < kDraws; ++i) ++hits[gRules.randomJockey(1, false)];
    std::vector<int> counts;
    for (gc::jockey* j : flat) counts.push_back(hits[j]);
    expectEvenShares(counts, kDraws);
    hits.clear();
    for (int i = 0; i < kDraws; ++i) ++hits[gRules.randomJockey(1, true)];
    counts.clear();
    for (gc::jockey* j : jumps) counts.push_back(hits[j]);
    expectEvenShares(counts, kDraws);
}

TEST_F(Lookups, OwnersForHorsesComeFromTheHorsesCode) {
    std::vector<gc::owner*> flat{addOwner(), addOwner(), addOwner()};
    std::vector<gc::owner*> jumps{addOwner(1, false), addOwner(1, false)};
    gWorld.regionTables(1)->firstJumpsOwner = 4;
    gc::horse* h = addHorse();
    constexpr int kDraws = 3000;
    std::map<const void*, int> hits;
    for (int i = 0; i < kDraws; ++i) ++hits[gRules.randomOwnerFor(h)];
    std::vector<int> counts;
    for (gc::owner* o : flat) counts.push_back(hits[o]);
    expectEvenShares(counts, kDraws);
    // In a jumps-only game every horse is a jumper.
    gGame.racingCode = gc::kJumpsOnly;
    hits.clear();
    for (int i = 0; i < kDraws; ++i) ++hits[gRules.randomOwnerFor(h)];
    counts.clear();
    for (gc::owner* o : jumps) counts.push_back(hits[o]);
    expectEvenShares(counts, kDraws);
    // Without a horse, owners are drawn until one suits the game's code.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(gRules.randomOwnerFor(nullptr)->racesFlat, 0);
}

TEST_F(Lookups, LegendsGoToTheFrontHalfOfTheTrainersSevenTimesInEight) {
    std::vector<gc::trainer*> trainers;
    for (int i = 0; i < 8; ++i) trainers.push_back(addTrainer());
    addPlayerTrainer(1000);   // never a candidate
    gc::horse* plain = addHorse();
    gc::horse* legend = addHorse();
    legend->newLegendData();
    constexpr int kDraws = 8000;
    int plainFront = 0;
    int legendFront = 0;
    std::map<const void*, int> hits;
    for (int i = 0; i < kDraws; ++i) {
        gc::trainer* a = gRules.pickTrainerForHorse(plain);
        gc::trainer* b = gRules.pickTrainerForHorse(legend);
        ASSERT_FALSE(a->isPlayer());
        ASSERT_FALSE(b->isPlayer());
        ++hits[a];
        if (a->id <= 4) ++plainFront;
        if (b->id <= 4) ++legendFront;
    }
    std::vector<int> counts;
    for (gc::trainer* t : trainers) counts.push_back(hits[t]);
    expectEvenShares(counts, kDraws);
    // 7/8 always in front, 1/8 half the time: 15 in 16.
    EXPECT_NEAR(legendFront, kDraws * 15 / 16, kDraws * 0.02);
    EXPECT_NEAR(plainFront, kDraws / 2, kDraws * 0.03);
}

TEST_F(Lookups, TrainersWithoutAHorseSuitTheGamesCode) {
    addTrainer(1, true);
    gc::trainer* jumps = addTrainer(1, false);
    addPlayerTrainer(1000);
    gGame.racingCode = gc::kJumpsOnly;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(gRules.pickTrainerForHorse(nullptr), jumps);
    // A jumper of a two-code game needs the home region's jumps section.
    gGame.racingCode = gc::kFlatAndJumps;
    gc::horse* h = addHorse(1, 7);
    h->attributes.jumpAbilityCap = 5;
    EXPECT_EQ(gRules.pickTrainerForHorse(h), nullptr);
    gWorld.regionTables(1)->firstJumpsTrainer = 2;
    EXPECT_EQ(gRules.pickTrainerForHorse(h), jumps);
}

}  // namespace

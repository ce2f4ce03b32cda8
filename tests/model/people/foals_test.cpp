// Foal creation: the blends of the parents' values, the ranges a foal's inherited values keep
// over seeded runs, the legend parent's scaling, the foal's place with the trainer, and naming
// a horse from two names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <strings.h>
#include <vector>

#include "model/core/random.h"
#include "model/horse/horse_name_index.h"
#include "model/horse/horse_slot.h"
#include "model/world/world.h"
#include "tests/model/people/passes_test_world.h"

namespace {

using gc::trainer;
using passestest::PassesWorld;

class Foals : public PassesWorld {
protected:
    // A parent whose breeding values give ability floor 40 and ceiling 80.
    gc::horse* parent(bool female) {
        gc::horse* h = addHorse(1, 8, gc::kSlotBreeding);
        h->setSex(female ? gc::kSexMare : gc::kSexHorse);
        h->breeding.abilityFloor = 40;
        h->breeding.abilityCeiling = 80;
        return h;
    }
};

TEST_F(Foals, BlendsLieBetweenTheParents) {
    EXPECT_EQ(trainer::blendValue(7, 3, true), 5);
    EXPECT_EQ(trainer::blendValue(3, 7, true), 5);
    EXPECT_EQ(trainer::blendByte(-3, 5, true), 1);
    // Equal values draw nothing.
    seedRandom(5);
    const int first = randInt(1000);
    seedRandom(5);
    EXPECT_EQ(trainer::blendValue(3, 3, false), 3);
    EXPECT_EQ(randInt(1000), first);
    // Otherwise every value between the two comes up, about evenly.
    std::array<int, 10> counts{};
    constexpr int kDraws = 8000;
    for (int i = 0; i < kDraws; ++i) {
        const int v = trainer::blendValue(2, 9, false);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 9);
        ++counts[static_cast<std::size_t>(v)];
    }
    passestest::expectEvenShares(std::vector<int>(counts.begin() + 2, counts.end()), kDraws);
    int firstPicks = 0;
    for (int i = 0; i < kDraws; ++i) firstPicks += trainer::pickOne(1, 2) == 1 ? 1 : 0;
    EXPECT_NEAR(firstPicks, kDraws / 2, kDraws * 0.03);
}

TEST_F(Foals, AMissingParentCreatesNothing) {
    gc::trainer* t = addTrainer();
    gc::horse* dam = parent(true);
    const std::size_t slots = gWorld.horseSlots.size();
    EXPECT_EQ(t->createFoal(dam->id, 999, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(t->createFoal(0, dam->id, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(gWorld.horseSlots.size(), slots);
    EXPECT_EQ(t->foalCount(), 0);
}

TEST_F(Foals, FoalsInheritWithinTheirRanges) {
    gc::trainer* t = addTrainer();
    gc::horse* dam = parent(true);
    gc::horse* sire = parent(false);
    // Trips and goings at the edges of their ranges, so that the drift would leave them.
    dam->breeding.prefDist[0] = 20;
    sire->breeding.prefDist[0] = 80;
    dam->breeding.prefDist[1] = sire->breeding.prefDist[1] = 64;
    dam->breeding.prefDist[2] = sire->breeding.prefDist[2] = 144;
    dam->attributes.prefGoing = 1;
    sire->attributes.prefGoing = 7;
    constexpr int kFoals = 400;
    int unchanged = 0;
    std::set<int> abilities;
    for (int i = 0; i < kFoals; ++i) {
        gc::horse* foal = t->createFoal(dam->id, sire->id, 0, 0, 0, 0);
        ASSERT_NE(foal, nullptr);
        const gc::horseAttributes& a = foal->attributes;
        EXPECT_GE(a.prefDist[0], 20);
        EXPECT_LE(a.prefDist[0], 80);
        for (int k = 1; k <= 2; ++k) {
            EXPECT_GE(a.prefDist[k], 64);
            EXPECT_LE(a.prefDist[k], 144);
        }
        EXPECT_GE(a.prefGoing, 1);
        EXPECT_LE(a.prefGoing, 7);
        // A foal the sprinter re-roll left alone keeps the parents' floor and ceiling.
        if (a.abilityFloor == 40 && a.abilityCeiling == 80) {
            ++unchanged;
            EXPECT_GE(a.ability, 61);
            EXPECT_LE(a.ability, 80);
            abilities.insert(a.ability);
        }
        EXPECT_EQ(foal->connections.damId, dam->id);
        EXPECT_EQ(foal->connections.sireId, sire->id);
        EXPECT_EQ(foal->trainer(), t);
        EXPECT_EQ(foal->age(), 0);
    }
    // Three foals in four are re-rolled as sprinters.
    EXPECT_NEAR(unchanged, kFoals / 4, kFoals * 0.06);
    EXPECT_GE(abilities.size(), 15u);
    EXPECT_EQ(t->foalCount(), kFoals);
    EXPECT_EQ(dam->career.foalCount, kFoals);
    EXPECT_EQ(sire->career.foalCount, kFoals);
}

TEST_F(Foals, ALegendParentScalesTheAbility) {
    gc::trainer* t = addTrainer();
    gc::horse* dam = parent(true);
    gc::horse* sire = parent(false);
    sire->newLegendData();
    int unchanged = 0;
    for (int i = 0; i < 400; ++i) {
        gc::horse* foal = t->createFoal(dam->id, sire->id, 0, 0, 0, 0);
        const gc::horseAttributes& a = foal->attributes;
        if (a.abilityFloor != 30 || a.abilityCeiling != 60) continue;
        ++unchanged;
        // trunc((1..15) x 0.75 + 45)
        EXPECT_GE(a.ability, 45);
        EXPECT_LE(a.ability, 56);
    }
    EXPECT_GT(unchanged, 60);
}

TEST_F(Foals, SexCodeAndRegion) {
    gc::trainer* t = addTrainer();
    gc::horse* dam = parent(true);
    gc::horse* sire = parent(false);
    for (int i = 0; i < 20; ++i) {
        gc::horse* filly = t->createFoal(dam->id, sire->id, gc::kSexFilly, 0, 0, 0);
        EXPECT_EQ(filly->career.trainer, t);
        EXPECT_TRUE(filly->isFemale());
        EXPECT_EQ(filly->region, 1);   // the dam's
    }
    gc::horse* abroad = t->createFoal(dam->id, sire->id, 0, 0, 2, 0);
    EXPECT_EQ(abroad->region, 2);
    int colts = 0;
    for (int i = 0; i < 400; ++i) colts += t->createFoal(dam->id, sire->id, 0, 0, 0, 0)->isMale() ? 1 : 0;
    EXPECT_NEAR(colts, 200, 40);
}

TEST_F(Foals, NamesFromTwoParents) {
    gc::horse* h = addHorse();
    std::string word;
    trainer::firstWord(word, "Gh-Ij");
    EXPECT_EQ(word, "Gh");
    trainer::firstWord(word, "");
    EXPECT_EQ(word, "");
    gc::trainer* t = addTrainer();
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(t->nameFromParents(h, "Abc Def", "Gh-Ij"));
        seen.insert(h->name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Abc Gh", "Gh Abc"}));
    // A first word of 21 letters is not used; a pair too long for a name gives the longer word.
    ASSERT_TRUE(t->nameFromParents(h, "Abcdefghijklmnopqrstu Vw", "Gh Ij"));
    EXPECT_EQ(h->name, "Gh");
    ASSERT_TRUE(t->nameFromParents(h, "Abcdefghijklmnop", "Qrstuvwxyzab"));
    EXPECT_EQ(h->name, "Abcdefghijklmnop");
    EXPECT_FALSE(t->nameFromParents(h, "", "-x"));
    EXPECT_FALSE(t->nameFromParents(h, nullptr, "Abc"));
    // A name another horse bears takes a suffix.
    gc::horse* other = addHorse();
    other->setName("Gh", false);
    ASSERT_TRUE(t->nameFromParents(h, "Gh", "-"));
    EXPECT_EQ(h->name, "Gh I");
}

}  // namespace

namespace {

// Whether a horse or summary of the world other than self bears the name, by a walk of every
// slot: what a name index must agree with.
bool walkFindsName(const std::string& name, const gc::horse* self) {
    for (const gc::horseSlot* slot : gWorld.horseSlots) {
        if (slot == nullptr || slot->object() == nullptr || slot->object() == self || slot->name() == nullptr) continue;
        if (strcasecmp(slot->name(), name.c_str()) == 0) return true;
    }
    return false;
}

TEST_F(Foals, ANameIndexAgreesWithAWalkOfTheWorldAsHorsesComeAndAreNamed) {
    gc::trainer* t = addTrainer();
    gc::horse* a = addHorse();
    gc::horse* b = addHorse();
    a->setName("Gh", false);
    b->setName("Gh I", false);
    gc::horseNameIndex names;
    const std::vector<std::string> asked = {"gh", "GH I", "Gh II", "Abc", "Abc Gh", "Gh Abc", ""};
    const auto agree = [&](const gc::horse* self, const char* when) {
        for (const std::string& n : asked) EXPECT_EQ(names.taken(n, self), walkFindsName(n, self)) << n << ", " << when;
    };
    agree(nullptr, "indexed");
    agree(a, "asked for the horse that bears it");

    // Horses added after the index was made are found too, and one named through the index
    // takes the suffix the walk gives it.
    gc::horse* c = addHorse();
    c->setName("Abc", false);
    agree(nullptr, "a horse added");
    gc::horse* foal = addHorse();
    ASSERT_TRUE(t->nameFromParents(foal, "Gh", "-", &names));
    EXPECT_EQ(foal->name, "Gh II");
    agree(foal, "the foal named");
    // Renamed again, its old name is free.
    ASSERT_TRUE(t->nameFromParents(foal, "Abc", "-", &names));
    EXPECT_EQ(foal->name, "Abc I");
    EXPECT_FALSE(names.taken("Gh II", nullptr));
    agree(nullptr, "the foal renamed");

    // The same names come out without the index.
    gc::horse* other = addHorse();
    ASSERT_TRUE(t->nameFromParents(other, "Abc", "-"));
    EXPECT_EQ(other->name, "Abc II");
}

}  // namespace

// Trainer, jockey and owner views over a world built from the shipped data folder: refusals,
// trainer 0, the copied figures, the years of history and the owner's relation levels.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "facade/views/people_views.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"

namespace {

class PeopleViewTest : public shippedworld::ShippedWorld {};

template <class View>
std::unique_ptr<View> patterned() {
    auto v = std::make_unique<View>();
    std::memset(v.get(), 0xAB, sizeof(View));
    return v;
}

TEST(PeopleViewRules, RelationLevels) {
    const int cases[][2] = {{100, 5}, {80, 5}, {79, 4}, {40, 3}, {20, 2}, {19, 1}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(relationLevelOf(c[0]), c[1]) << "relation " << c[0];
}

TEST(PeopleViewRules, YearsOfHistoryStopAtTwentyFive) {
    const int saved = gGame.yearNumber;
    const int cases[][2] = {{1, 1}, {2, 2}, {24, 24}, {25, 25}, {26, 25}, {40, 25}};
    for (const auto& c : cases) {
        gGame.yearNumber = c[0];
        EXPECT_EQ(viewYearsOfHistory(), c[1]) << "year " << c[0];
    }
    gGame.yearNumber = saved;
}

TEST_F(PeopleViewTest, TrainerViewCopiesTheTrainer) {
    gc::trainer* t = gWorld.regionTrainer(1, 2);
    ASSERT_NE(t, nullptr);
    auto v = patterned<TrainerView>();
    ASSERT_TRUE(fillTrainerView(*v, t->id));
    EXPECT_EQ(v->id, t->id);
    EXPECT_STREQ(v->name, t->name.c_str());
    EXPECT_EQ(v->region, t->region);
    EXPECT_STREQ(v->regionName, gWorld.descriptor(t->region)->name);
    EXPECT_EQ(v->cash, t->cash());
    EXPECT_EQ(v->yardCount, t->yardSize());
    EXPECT_EQ(v->inTrainingCount + v->outToGrassCount, t->yardSize());
    EXPECT_EQ(v->capacity, t->yardCapacity());
    EXPECT_EQ(v->stable, t->stable());
    EXPECT_EQ(v->perCodeCounters[8], t->careerWins[0]);
    EXPECT_EQ(v->historyB[25], t->runsBySeason[1][0]);
    EXPECT_EQ(v->prestigePercent, static_cast<int>(100.0f / 99 * t->prestige));
}

TEST_F(PeopleViewTest, TrainerZeroIsTrainerOneUnderAnErrorName) {
    gc::trainer* first = gWorld.trainer(1);
    ASSERT_NE(first, nullptr);
    auto v = patterned<TrainerView>();
    ASSERT_TRUE(fillTrainerView(*v, 0));
    EXPECT_EQ(v->id, 0);
    EXPECT_STREQ(v->name, "0ERROR");
    EXPECT_EQ(v->cash, first->cash());
    EXPECT_EQ(v->yardCount, first->yardSize());
}

TEST_F(PeopleViewTest, JockeyViewRefusalsAndFigures) {
    auto v = patterned<JockeyView>();
    auto before = patterned<JockeyView>();
    EXPECT_FALSE(fillJockeyView(*v, -1));
    EXPECT_EQ(std::memcmp(v.get(), before.get(), sizeof(JockeyView)), 0);

    gc::jockey* j = gWorld.jockey(gc::world::globalRef(1, 1));
    ASSERT_NE(j, nullptr);
    j->player.reputation = 2500;
    j->player.previousReputation = 0;
    ASSERT_TRUE(fillJockeyView(*v, j->id));
    EXPECT_EQ(v->id, j->id);
    EXPECT_STREQ(v->name, j->name.c_str());
    EXPECT_EQ(v->weightValue, j->ridingWeight);
    EXPECT_EQ(v->perCodeCounters[4], j->careerRides[0]);
    EXPECT_EQ(v->standing, 2500);
    EXPECT_EQ(v->bestStanding, 2500);
    EXPECT_EQ(v->standingMax, 10000);
    EXPECT_FLOAT_EQ(v->standingPercent, 25.0f);
    EXPECT_EQ(v->isFlatJockey, j->isJumpsJockey == 0 ? 1 : 0);
}

TEST_F(PeopleViewTest, OwnerViewRefusalsAndHorses) {
    const int outside = gc::world::globalRef(1, static_cast<int>(gWorld.regionTables(1)->owners.size()) + 1);
    for (int id : {0, outside}) {
        auto v = patterned<OwnerView>();
        auto before = patterned<OwnerView>();
        EXPECT_FALSE(fillOwnerView(*v, id)) << "owner " << id;
        EXPECT_EQ(std::memcmp(v.get(), before.get(), sizeof(OwnerView)), 0) << "owner " << id;
    }
    gc::owner* o = gWorld.regionTables(1)->owners.front();
    ASSERT_NE(o, nullptr);
    if (o->horseCount() == 0) {
        // Owners of this game mode hold no horses: give the first one a horse to show.
        for (gc::horseSlot* s : gWorld.horseSlots)
            if (s != nullptr && s->holdsHorse()) { o->horses.push_back(s->horse()); break; }
    }
    ASSERT_GT(o->horseCount(), 0);
    auto v = patterned<OwnerView>();
    ASSERT_TRUE(fillOwnerView(*v, o->id));
    EXPECT_EQ(v->id, o->id);
    EXPECT_EQ(v->cash, o->cash);
    EXPECT_EQ(v->horseCount, o->horseCount());
    EXPECT_EQ(v->horseIds[0], 0);
    EXPECT_EQ(v->horseIds[1], o->horses[0]->id);
    EXPECT_EQ(v->seasonCounters[2][7], o->bigWinCount());
    for (int k = 0; k < 3; ++k) {
        if (o->trainers[k] == nullptr) {
            EXPECT_EQ(v->trainerIds[k], 0);
            EXPECT_EQ(v->relationLevel[k], 5);
        } else {
            EXPECT_EQ(v->relationLevel[k], relationLevelOf(o->trainerRelation[k]));
        }
    }
}

}  // namespace

// The new year's crop in a new world of the shipped data: the set-up populations, a region
// brought back up after horses left, the mares at stud foaling once each, and the season's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/world/new_horse_list.h"
#include "model/world/yearly_crop.h"
#include "tests/model/shipped_world.h"

namespace {

class YearlyCrop : public shippedworld::ShippedWorld {
protected:
    void SetUp() override {
        seedRandom(2712);
        ShippedWorld::SetUp();
        gNewHorseList.clear();
    }
    void TearDown() override {
        gNewHorseList.clear();
        ShippedWorld::TearDown();
    }

    static int racingCount(int region) {
        return static_cast<int>(gWorld.regionTables(region)->horseLists[gc::kRacingHorseList].size());
    }

    // Sends the first n AI horses of the home racing list that have a trainer to stud.
    static std::vector<gc::horse*> sendToStud(int n) {
        std::vector<gc::horse*> sent;
        const std::vector<int> ids = gWorld.regionTables(gGame.homeRegion)->horseLists[gc::kRacingHorseList];
        for (int id : ids) {
            gc::horse* h = gWorld.horse(id);
            gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
            if (t == nullptr || t->isPlayer() || static_cast<int>(sent.size()) == n) continue;
            if (t->retireToStud(h, true)) sent.push_back(h);
        }
        return sent;
    }
};

TEST_F(YearlyCrop, SetUpPopulationsAddUpToTheWorldsHorses) {
    int total = 0;
    for (int r = 1; r <= gWorld.regionCount(); ++r) {
        EXPECT_EQ(racingCount(r), gc::setUpPopulation(r)) << "region " << r;
        total += gc::setUpPopulation(r);
    }
    EXPECT_EQ(total, gWorld.horseTotal());
    EXPECT_EQ(gc::setUpPopulation(0), 0);
    EXPECT_EQ(gc::setUpPopulation(gWorld.regionCount() + 1), 0);
    EXPECT_EQ(gc::cropAge(gGame.homeRegion), 2);
    // A full world brings in nobody.
    EXPECT_EQ(gc::bringInYearlyCrop(), 0);
    EXPECT_EQ(gNewHorseList.size(), 0);
}

TEST_F(YearlyCrop, LeaversAreReplacedByYoungHorsesAndEachStudMareFoalsOnce) {
    const int home = gGame.homeRegion;
    const std::vector<gc::horse*> stock = sendToStud(40);
    ASSERT_EQ(stock.size(), 40u);
    int mares = 0;
    for (const gc::horse* h : stock) mares += h->isFemale() ? 1 : 0;
    ASSERT_GT(mares, 0);
    ASSERT_LT(mares, 40) << "some stallions too";
    EXPECT_EQ(racingCount(home), gc::setUpPopulation(home) - 40);

    const int added = gc::bringInYearlyCrop();
    EXPECT_EQ(added, 40);
    EXPECT_EQ(racingCount(home), gc::setUpPopulation(home));
    ASSERT_EQ(gNewHorseList.size(), 40);

    std::set<int> dams;
    int bred = 0;
    for (int id : gNewHorseList.ids) {
        const gc::horse* h = gWorld.horse(id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->age(), 2);
        EXPECT_EQ(h->region, home);
        EXPECT_NE(h->trainer(), nullptr) << "placed with a trainer";
        EXPECT_FALSE(h->name.empty());
        EXPECT_NE(h->name, "-");
        const gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
        EXPECT_EQ(slot->state, gc::kSlotRacing);
        if (h->connections.damId == 0) continue;
        ++bred;
        EXPECT_TRUE(dams.insert(h->connections.damId).second) << "a mare foaled twice in one crop";
        const gc::horse* dam = gWorld.horse(h->connections.damId);
        const gc::horse* sire = gWorld.horse(h->connections.sireId);
        ASSERT_NE(dam, nullptr);
        ASSERT_NE(sire, nullptr);
        EXPECT_TRUE(dam->isFemale());
        EXPECT_TRUE(sire->isEntire());
    }
    // Every mare at stud foaled; the rest of the crop took the newborn roll.
    EXPECT_EQ(bred, mares);
}

TEST_F(YearlyCrop, OneCropBringsAtMostHalfAgainTheSetUpYoungest) {
    const int home = gGame.homeRegion;
    const int youngest = gc::setUpYoungest(home);
    ASSERT_GT(youngest, 0);
    // Far more horses leave than one crop may bring.
    std::vector<int> ids = gWorld.regionTables(home)->horseLists[gc::kRacingHorseList];
    ids.resize(static_cast<std::size_t>(2 * youngest));
    for (int id : ids) {
        ASSERT_TRUE(gWorld.retireFromRacing(2, id, gc::kSlotRetired));
        gWorld.removeFromRegionHorses(id, home);
    }
    const int before = racingCount(home);
    gc::bringInYearlyCrop();
    EXPECT_EQ(racingCount(home) - before, youngest * 3 / 2);
}

// At the new year every region's horses are reviewed: abroad, horses past the region's racing
// ages leave, at home an AI horse past twelve leaves; the crop fills the gaps and is listed.
TEST_F(YearlyCrop, TheNewYearReviewsEveryRegionAndBringsTheCropIn) {
    const int home = gGame.homeRegion;
    int abroad = 0;
    for (int r = 1; r <= gWorld.regionCount() && abroad == 0; ++r)
        if (r != home && racingCount(r) > 10) abroad = r;
    ASSERT_NE(abroad, 0);
    int low = 0;
    int high = 0;
    gWorld.regionAgeRange(abroad, low, high);
    std::vector<int> old;
    for (int id : gWorld.regionTables(abroad)->horseLists[gc::kRacingHorseList]) {
        gc::horse* h = gWorld.horse(id);
        if (h == nullptr || h->trainer() == nullptr || old.size() == 10) continue;
        h->setAge(high);   // one year older at the new year: past the region's ages
        old.push_back(id);
    }
    gc::horse* veteran = nullptr;
    for (int id : gWorld.regionTables(home)->horseLists[gc::kRacingHorseList]) {
        gc::horse* h = gWorld.horse(id);
        if (h != nullptr && h->trainer() != nullptr && !h->trainer()->isPlayer()) {
            veteran = h;
            break;
        }
    }
    ASSERT_NE(veteran, nullptr);
    const int veteranId = veteran->id;
    veteran->setAge(gc::kOldestRacingAge);

    gGame.today = gWorld.daysInYear();
    gWorld.advanceDay(nullptr);
    ASSERT_EQ(gGame.today, 1);

    EXPECT_EQ(gWorld.horse(veteranId), nullptr) << "the thirteen-year-old left racing";
    int gone = 0;
    for (int id : old) gone += gWorld.horse(id) == nullptr || gWorld.horseSlots[static_cast<std::size_t>(id) - 1]->state == gc::kSlotBreeding ? 1 : 0;
    EXPECT_GE(gone, 8) << "horses past the region's racing ages leave";
    for (int r = 1; r <= gWorld.regionCount(); ++r) EXPECT_LE(racingCount(r), gc::setUpPopulation(r)) << "region " << r;
    // The crop brought young horses to the region abroad too.
    int cropAbroad = 0;
    for (int id : gNewHorseList.ids) {
        const gc::horse* h = gWorld.horse(id);
        ASSERT_NE(h, nullptr);
        if (h->region != abroad) continue;
        ++cropAbroad;
        EXPECT_EQ(h->age(), gc::cropAge(abroad));
    }
    EXPECT_GT(cropAbroad, 0);
    // The season's end empties the list of new horses.
    gWorld.seasonEndUpdate(2);
    EXPECT_EQ(gNewHorseList.size(), 0);
}

}  // namespace

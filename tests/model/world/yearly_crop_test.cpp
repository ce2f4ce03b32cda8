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

    // The first n AI horses of the home racing list that have a trainer.
    static std::vector<gc::horse*> homeAiHorses(std::size_t n) {
        std::vector<gc::horse*> out;
        for (int id : gWorld.regionTables(gGame.homeRegion)->horseLists[gc::kRacingHorseList]) {
            gc::horse* h = gWorld.horse(id);
            if (h == nullptr || h->trainer() == nullptr || h->trainer()->isPlayer() || h->legendData) continue;
            if (out.size() == n) break;
            out.push_back(h);
        }
        return out;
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

// Horses that came in after the set-up are rated as the set-up rates horses of their age and
// jumps stage: from three on the flat, as hurdlers and beyond over hurdles, as chasers over
// fences. A rated kind keeps its rating; a two-year-old and a novice-stage kind stay unrated.
TEST_F(YearlyCrop, NewYearRatesTheHorsesTheSetUpWouldHaveRated) {
    struct Case {
        int age;
        int stage;
        bool flat, hurdles, fences;   // rated afterwards
    };
    const std::vector<Case> cases = {
        {2, 0, false, false, false}, {3, 0, true, false, false}, {4, 2, true, false, false},
        {5, 3, true, true, false},   {6, 4, true, true, false},  {7, 5, true, true, true},
        {11, 7, true, true, true},
    };
    const std::vector<gc::horse*> horses = homeAiHorses(cases.size() + 1);
    ASSERT_EQ(horses.size(), cases.size() + 1);
    for (gc::horseSlot* slot : gWorld.horseSlots)
        if (slot != nullptr && slot->holdsHorse()) slot->horse()->unrateAll();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        horses[i]->setAge(cases[i].age);
        horses[i]->career.jumpsStage = static_cast<std::uint8_t>(cases[i].stage);
    }
    gc::horse* rated = horses.back();
    rated->setAge(6);
    rated->career.jumpsStage = 5;
    rated->career.rating[gc::kKindFlat] = 77;
    rated->career.rating[gc::kKindHurdles] = 131;
    rated->career.rating[gc::kKindFences] = 142;

    EXPECT_GT(gc::rateNewYearHorses(), 0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const gc::horse& h = *horses[i];
        const Case& c = cases[i];
        EXPECT_EQ(h.isRated(gc::kKindFlat), c.flat) << "age " << c.age << " stage " << c.stage;
        EXPECT_EQ(h.isRated(gc::kKindHurdles), c.hurdles) << "age " << c.age << " stage " << c.stage;
        EXPECT_EQ(h.isRated(gc::kKindFences), c.fences) << "age " << c.age << " stage " << c.stage;
        if (c.flat) {
            EXPECT_GE(h.rating(gc::kKindFlat), gc::kRatingMin);
            EXPECT_LE(h.rating(gc::kKindFlat), gc::kFlatRatingMax);
        }
    }
    EXPECT_EQ(rated->rating(gc::kKindFlat), 77);
    EXPECT_EQ(rated->rating(gc::kKindHurdles), 131);
    EXPECT_EQ(rated->rating(gc::kKindFences), 142);
    // Run again, nothing is left to rate among these.
    const int again = gc::rateNewYearHorses();
    EXPECT_EQ(again, 0);
    EXPECT_FALSE(horses.front()->isRated(gc::kKindFlat)) << "a two-year-old stays unrated";
}

// The set-up's ages add up to nearly its population, and a review leaves no age past the crop's with
// more AI horses than the set-up gave it; the surplus leaves racing.
TEST_F(YearlyCrop, TheReviewsTrimEachAgeToTheSetUpsNumber) {
    const int home = gGame.homeRegion;
    int total = 0;
    for (int age = gc::cropAge(home); age <= gc::kOldestRacingAge; ++age) total += gc::setUpAtAge(home, age);
    // The intake quotas give nearly all the home horses their ages (a few left over stay two).
    EXPECT_LE(total, gc::setUpPopulation(home));
    EXPECT_GE(total * 100, gc::setUpPopulation(home) * 95);
    EXPECT_EQ(gc::setUpAtAge(home, gc::cropAge(home) - 1), 0);
    EXPECT_EQ(gc::setUpAtAge(home, gc::kOldestRacingAge + 1), 0);
    EXPECT_EQ(gc::setUpAtAge(0, 3), 0);

    constexpr int kAge = 9;
    constexpr std::size_t kMoved = 60;
    std::vector<int> moved;
    for (gc::horse* h : homeAiHorses(4 * kMoved)) {
        if (h->age() == kAge || moved.size() == kMoved) continue;
        h->setAge(kAge);
        moved.push_back(h->id);
    }
    ASSERT_EQ(moved.size(), kMoved);
    const auto ofAge = [&](int age) {
        int n = 0;
        for (int id : gWorld.regionTables(home)->horseLists[gc::kRacingHorseList]) {
            const gc::horse* h = gWorld.horse(id);
            n += h != nullptr && h->age() == age && h->trainer() != nullptr && !h->trainer()->isPlayer() ? 1 : 0;
        }
        return n;
    };
    ASSERT_GT(ofAge(kAge), gc::setUpAtAge(home, kAge));
    const int before = racingCount(home);
    gWorld.currentRegion = home;
    const int left = gWorld.yearlyReviews(1);
    EXPECT_EQ(racingCount(home), before - left);
    for (int age = gc::cropAge(home) + 1; age <= gc::kOldestRacingAge; ++age)
        EXPECT_LE(ofAge(age), gc::setUpAtAge(home, age)) << "age " << age;
    EXPECT_GE(left, static_cast<int>(kMoved) / 2);
}

}  // namespace

namespace {

struct AiStud {
    const gc::trainer* trainer;
    int boxes;
};

std::vector<AiStud> aiStuds() {
    std::vector<AiStud> out;
    for (const gc::regionRecord& r : gWorld.regions)
        for (const gc::trainer* t : r.trainers)
            if (t != nullptr && !t->isPlayer() && !gWorld.isPlayerTrainer(t)) out.push_back({t, t->studBoxes()});
    return out;
}

// At each new year an AI trainer's breeding stock past twenty leaves the stud as ended by old
// age, and the reviews send horses to stud only into the boxes a trainer has: over the years
// the world's stud stock stays within its boxes instead of growing by every year's leavers.
TEST_F(YearlyCrop, NewYearsPensionOldAiStudStockAndKeepStudsToTheirBoxes) {
    const std::vector<gc::horse*> stock = sendToStud(2);
    ASSERT_EQ(stock.size(), 2u);
    const int old = stock[0]->id;
    const int younger = stock[1]->id;
    stock[0]->setAge(20);   // twenty-one at the new year
    stock[1]->setAge(19);
    const std::vector<AiStud> before = aiStuds();
    const gc::trainer* oldTrainer = stock[0]->trainer();

    for (int year = 0; year < 3; ++year) {
        gGame.today = gWorld.daysInYear();
        gWorld.advanceDay(nullptr);
        ASSERT_EQ(gGame.today, 1);
        if (year == 0) {
            const gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(old) - 1];
            EXPECT_EQ(slot->state, gc::kSlotEnded);
            EXPECT_EQ(gWorld.horse(old), nullptr);
            const auto& lists = gWorld.regionTables(slot->region())->horseLists;
            EXPECT_EQ(std::count(lists[gc::kBreedingHorseList].begin(), lists[gc::kBreedingHorseList].end(), old), 0);
            EXPECT_EQ(std::count(lists[gc::kRetiredHorseList].begin(), lists[gc::kRetiredHorseList].end(), old), 1);
            for (int n = 1; n <= oldTrainer->studListSize(); ++n) EXPECT_NE(oldTrainer->studHorseId(n), old);
            EXPECT_EQ(gWorld.horseSlots[static_cast<std::size_t>(younger) - 1]->state, gc::kSlotBreeding)
                << "twenty is not past the stud age";
        }
        const std::vector<AiStud> now = aiStuds();
        ASSERT_EQ(now.size(), before.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].boxes, before[i].boxes) << "no stud boxes bought at the reviews";
            for (int n = 1; n <= now[i].trainer->studListSize(); ++n)
                if (const gc::horse* h = gWorld.horse(now[i].trainer->studHorseId(n)); h != nullptr && !h->legendData) {
                    EXPECT_LE(h->age(), 20) << "year " << year;
                }
        }
    }
}

}  // namespace

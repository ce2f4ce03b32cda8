// The facade's counts, ranges, single values and best-of caches over the shipped world.
#include <gtest/gtest.h>

#include "facade/game_facade.h"
#include "facade/ops/world_counts.h"
#include "facade/views/horse_view.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/horse_summary.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/stable/stable.h"
#include "model/rules/racing_rules.h"
#include "tests/model/shipped_world.h"

namespace {

using namespace facadeops;

class OpsWorldCounts : public shippedworld::ShippedWorld {
protected:
    void SetUp() override {
        ShippedWorld::SetUp();
        clearBestOfCaches();
    }
    void TearDown() override {
        clearBestOfCaches();
        ShippedWorld::TearDown();
    }
};

TEST_F(OpsWorldCounts, RegionZeroCountsEveryRegion) {
    ASSERT_EQ(regionCount(), 4);
    int (*const counts[])(int) = {regionCourseCount,  regionHorseCount, regionHorseTotal, regionJockeyListCount,
                                  regionOwnerCount,   regionTrainerCount, stableCount,    studCount};
    for (auto count : counts) {
        int sum = 0;
        for (int r = 1; r <= regionCount(); ++r) sum += count(r);
        EXPECT_EQ(count(0), sum);
        EXPECT_GT(sum, 0);
        EXPECT_EQ(count(regionCount() + 1), 0);   // no such region
    }
    EXPECT_EQ(totalCourseCount(), regionCourseCount(0));
    EXPECT_EQ(homeRegionHorseCount(), regionHorseCount(gGame.homeRegion));
    EXPECT_EQ(horseSlotCount(), static_cast<int>(gWorld.horseSlots.size()));
    EXPECT_EQ(homeJockeyCount(0) + homeJockeyCount(1), homeJockeyCount(2));
}

TEST_F(OpsWorldCounts, TheFlatAndJumpsSectionsSplitTheLists) {
    int first = -1, count = -1;
    jockeyIndexRange(false, &first, &count, gGame.homeRegion);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, gWorld.flatJockeyCount(gGame.homeRegion));
    const gc::regionRecord& home = *gWorld.regionTables(gGame.homeRegion);
    jockeyIndexRange(true, &first, &count, gGame.homeRegion);
    EXPECT_EQ(first, home.firstJumpsJockey);
    EXPECT_EQ(count, home.firstJumpsJockey != 0 ? static_cast<int>(home.jockeys.size()) : 0);

    int tFirst = 0, tFlat = 0, jFirst = 0, tJumps = 0;
    trainerRange(false, &tFirst, &tFlat, gGame.homeRegion);
    trainerRange(true, &jFirst, &tJumps, gGame.homeRegion);
    EXPECT_EQ(tFirst, 1);
    EXPECT_EQ(tFlat + tJumps + gWorld.playerTrainerCount(), static_cast<int>(home.trainers.size()));
    if (home.firstJumpsTrainer != 0) { EXPECT_EQ(jFirst, tFlat + 1); }
    EXPECT_EQ(transfersLeft(), kTransfersPerSeason);
}

TEST_F(OpsWorldCounts, SingleValuesOfHorsesAndTheirRefusals) {
    const int beyond = horseSlotCount() + 1;
    for (int id : {0, -1, beyond}) {
        EXPECT_EQ(horseAge(id), 2) << id;
        EXPECT_EQ(horseTrainerId(id), 0) << id;
        EXPECT_EQ(studFee(id), 0) << id;
        EXPECT_FALSE(isLiveHorseSlot(id)) << id;
        EXPECT_FALSE(isFemale(id) || isMale(id) || hasRun(id)) << id;
    }
    // The stud fee of a live horse follows its prize money.
    int live = 0;
    for (int id = 1; id <= horseSlotCount() && live == 0; ++id)
        if (gWorld.horse(id) != nullptr) live = id;
    ASSERT_NE(live, 0);
    gc::horse& h = *gWorld.horse(live);
    h.career.prizeMoney[0] = 25000;
    h.career.prizeMoney[1] = 31000;
    const int base = (31000 / 15000 + 25000 / 10000 + 20) * 500;   // 12000
    EXPECT_EQ(studFee(live), gRules.scaleMoney(h.isFemale() ? base * 2 : base));
    EXPECT_TRUE(isLiveHorseSlot(live));
    EXPECT_NE(isFemale(live), isMale(live));
    h.career.daysSinceRun[0] = -1;
    h.career.daysSinceRun[1] = -1;
    EXPECT_FALSE(hasRun(live));
    h.career.daysSinceRun[1] = 3;
    EXPECT_TRUE(hasRun(live));
    // A run today leaves its code's counter at 0: the horse has run.
    h.career.daysSinceRun[1] = -1;
    h.career.daysSinceRun[0] = 0;
    EXPECT_TRUE(hasRun(live));
}

TEST_F(OpsWorldCounts, BestOfCachesRankByMoneyThenWinsThenFewerRuns) {
    // No sprinters: every home horse's best flat trip made long.
    const int n = gWorld.regionHorseCount(gGame.homeRegion);
    ASSERT_GT(n, 3);
    for (int k = 1; k <= n; ++k) {
        gc::horse* h = gWorld.regionHorse(k, gGame.homeRegion);
        h->career.seasonPrizeMoney[1] = 0;
        h->career.seasonWins[1] = 0;
        h->career.seasonRuns[1] = 0;
    }
    EXPECT_EQ(topJumperId(true), 0);   // nobody has jumps money this season
    gc::horse* a = gWorld.regionHorse(2, gGame.homeRegion);
    gc::horse* b = gWorld.regionHorse(3, gGame.homeRegion);
    a->career.seasonPrizeMoney[1] = 5000;
    a->career.seasonWins[1] = 1;
    a->career.seasonRuns[1] = 4;
    b->career.seasonPrizeMoney[1] = 5000;
    b->career.seasonWins[1] = 1;
    b->career.seasonRuns[1] = 2;
    EXPECT_EQ(topJumperId(true), b->id);   // equal money and wins, fewer runs
    // The cache answers the same horse until forced, even when another overtakes it.
    a->career.seasonPrizeMoney[1] = 9000;
    EXPECT_EQ(topJumperId(false), b->id);
    EXPECT_EQ(topJumperId(true), a->id);
}

TEST_F(OpsWorldCounts, BestClaimingJockeyIsAnApprenticeOfTheCode) {
    const gc::regionRecord& home = *gWorld.regionTables(gGame.homeRegion);
    for (gc::jockey* j : home.jockeys) {
        j->isApprentice = 0;
        j->attachedTrainer = nullptr;
    }
    EXPECT_EQ(topClaimingJockeyId(0, true), 0);
    std::vector<int> flat;
    for (std::size_t k = 1; k <= home.jockeys.size() && flat.size() < 2; ++k)
        if (home.jockeys[k - 1]->isJumpsJockey == 0) flat.push_back(static_cast<int>(k));
    ASSERT_EQ(flat.size(), 2u);
    for (int k : flat) {
        gc::jockey* j = home.jockeys[static_cast<std::size_t>(k - 1)];
        j->isApprentice = 1;
        j->seasonWins[0] = 3;
        j->seasonRides[0] = 10;
        j->seasonPrize[0] = 100;
    }
    // A full tie goes to the later jockey.
    EXPECT_EQ(topClaimingJockeyId(0, true), GameFacade::qualifiedId(gGame.homeRegion, flat[1]));
    home.jockeys[static_cast<std::size_t>(flat[0] - 1)]->seasonRides[0] = 9;
    EXPECT_EQ(topClaimingJockeyId(0, false), GameFacade::qualifiedId(gGame.homeRegion, flat[1]));   // cached
    EXPECT_EQ(topClaimingJockeyId(0, true), GameFacade::qualifiedId(gGame.homeRegion, flat[0]));
    EXPECT_EQ(topClaimingJockeyId(1, true), 0);   // no jumps apprentice
    EXPECT_EQ(topClaimingJockeyId(2, true), 0);
}

TEST_F(OpsWorldCounts, MapPositionsAndLayouts) {
    gc::racecourse* course = gWorld.regionCourse(gGame.homeRegion, 1);
    ASSERT_NE(course, nullptr);
    ASSERT_NE(course->location, nullptr);
    course->location->mapX = 101;
    course->location->mapY = 55;
    int x = -1, y = -1;
    EXPECT_TRUE(coursePosition(course->worldId, 0, &x, &y, 0.5f));
    EXPECT_EQ(x, 50);   // truncated
    EXPECT_EQ(y, 27);
    EXPECT_TRUE(coursePosition(1, gGame.homeRegion, &x, &y, 2.0f));
    EXPECT_EQ(x, 202);
    x = y = -1;
    EXPECT_FALSE(coursePosition(0, 0, &x, &y, 1.0f));
    EXPECT_FALSE(coursePosition(regionCourseCount(gGame.homeRegion) + 1, gGame.homeRegion, &x, &y, 1.0f));
    EXPECT_EQ(x, -1);

    // A stable without a position leaves the outputs alone.
    gc::stable* s = gWorld.regionStable(gGame.homeRegion, 1);
    ASSERT_NE(s, nullptr);
    stableMapPosition(gGame.homeRegion, stableCount(gGame.homeRegion) + 1, &x, &y, 1.0f);
    EXPECT_EQ(x, -1);
    if (s->location) {
        s->location->mapX = 10;
        s->location->mapY = 20;
        stableMapPosition(gGame.homeRegion, 1, &x, &y, 3.0f);
        EXPECT_EQ(x, 30);
        EXPECT_EQ(y, 60);
    }
    EXPECT_EQ(trainerMapPosition(0, 0, &x, &y, 1.0f), 0);
    EXPECT_EQ(trainerMapPosition(gGame.homeRegion, regionTrainerCount(gGame.homeRegion) + 1, &x, &y, 1.0f), 0);

    int type = 0;
    EXPECT_EQ(subCourseIndex(course->worldId, &type), 1);
    EXPECT_EQ(type, course->layoutType);
    EXPECT_EQ(subCourseIndex(course->worldId, &type), 1);
    type = 0;
    EXPECT_EQ(subCourseIndex(0, &type), 0);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(subCourseCount(course->worldId, 2), course->layoutCount());
    EXPECT_EQ(subCourseCount(0, 2), 0);
    if (course->hasSubCourses()) {
        type = course->layout(2)->layoutType;
        EXPECT_EQ(subCourseIndex(course->worldId, &type), course->layoutIndex(type));
    }
}

TEST_F(OpsWorldCounts, FormerHorsesAreRebuiltOnceADay) {
    // Two horses of one AI trainer leave racing.
    gc::trainer* t = nullptr;
    std::vector<int> ids;
    for (int id = 1; id <= horseSlotCount() && ids.size() < 2; ++id) {
        const gc::horse* h = gWorld.horse(id);
        if (h == nullptr || h->trainer() == nullptr) continue;
        if (t == nullptr) t = h->trainer();
        if (h->trainer() == t) ids.push_back(id);
    }
    ASSERT_EQ(ids.size(), 2u);
    const int trainerId = gWorld.trainerListId(t);
    ASSERT_NE(trainerId, 0);
    gGame.today = 50;
    const int before = formerHorseCount(trainerId);
    auto retire = [&](int id) {
        ASSERT_TRUE(gWorld.retireFromRacing(2, id, gc::kSlotRetired));
        gWorld.horseSlots[static_cast<std::size_t>(id - 1)]->summary()->trainer = t;   // its last trainer
    };
    retire(ids[0]);
    EXPECT_EQ(formerHorseCount(trainerId), before);   // the list was built today already
    gGame.today = 51;
    EXPECT_EQ(formerHorseCount(trainerId), before + 1);
    EXPECT_EQ(formerHorseSlot(trainerId, before + 1), ids[0]);
    EXPECT_EQ(formerHorseSlot(trainerId, before + 2), 0);
    EXPECT_EQ(formerHorseSlot(trainerId, 0), 0);
    EXPECT_EQ(formerHorseCount(0), 0);
    EXPECT_EQ(formerHorseSlot(0, 1), 0);
    EXPECT_FALSE(isImportedHorse(nullptr));
    static HorseView view{};
    const int regions[][2] = {{0, 0}, {gGame.homeRegion, 0}, {gGame.homeRegion + 1, 1}};
    for (const auto& r : regions) {
        view.regionByte = r[0];
        EXPECT_EQ(isViewForeign(&view), r[1] != 0) << r[0];
    }
    EXPECT_FALSE(isViewForeign(nullptr));

    // Foal views: only 1..foals fill the view.
    view.regionByte = 77;
    const int foals = t->foalCount();
    EXPECT_FALSE(getFoalView(&view, trainerId, 0));
    EXPECT_FALSE(getFoalView(&view, trainerId, foals + 1));
    EXPECT_FALSE(getFoalView(&view, 0, 1));
    EXPECT_FALSE(getFoalView(nullptr, trainerId, 1));
    EXPECT_EQ(view.regionByte, 77);
    t->foals.push_back(ids[1]);
    EXPECT_TRUE(getFoalView(&view, trainerId, foals + 1));
    t->foals.pop_back();
    int x = -1, y = -1;
    EXPECT_FALSE(playerStablePosition(1, &x, &y, 1.0f));   // no players in this world
    EXPECT_EQ(x, -1);
    EXPECT_EQ(minimumLoan(trainerId), gc::trainer::loanMinimum());
    EXPECT_EQ(loanLimit(0), gWorld.trainer(1)->loanLimit());
}

}  // namespace

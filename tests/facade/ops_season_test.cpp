// The facade's season champions, table places and season-end questions over the shipped world.
#include <gtest/gtest.h>

#include "facade/game_facade.h"
#include "facade/ops/season_ops.h"
#include "model/people/jockey.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "tests/model/shipped_world.h"

namespace {

using namespace facadeops;

class OpsSeasonTest : public shippedworld::ShippedWorld {
protected:
    void TearDown() override {
        gGame.currentDay = nullptr;
        ShippedWorld::TearDown();
    }
};

TEST_F(OpsSeasonTest, TheLeadingJockeyComesBackAsAnIdThatTopsTheTable) {
    const gc::regionRecord& home = *gWorld.regionTables(gGame.homeRegion);
    for (gc::jockey* j : home.jockeys) {
        j->seasonWins = {};
        j->seasonRides = {};
        j->seasonPrize = {};
    }
    EXPECT_EQ(topJockeyId(0, true), 0);   // nobody has won anything
    int k = 0;
    for (std::size_t n = 1; n <= home.jockeys.size() && k == 0; ++n)
        if (home.jockeys[n - 1]->isJumpsJockey == 0) k = static_cast<int>(n);
    ASSERT_NE(k, 0);
    gc::jockey* j = home.jockeys[static_cast<std::size_t>(k - 1)];
    j->seasonWins[0] = 4;
    j->seasonRides[0] = 9;
    j->seasonPrize[0] = 20000;
    const int id = topJockeyId(0, true);
    EXPECT_EQ(id, GameFacade::qualifiedId(gGame.homeRegion, k));
    EXPECT_EQ(gWorld.jockey(id), j);
    EXPECT_EQ(jockeyTablePlace(0, id), 1);
    EXPECT_EQ(jockeyTablePlace(1, id), 0);   // he rides the other code
    EXPECT_EQ(topJockeyId(5, true), 0);
}

TEST_F(OpsSeasonTest, SeasonYearAndTheSeasonsEnd) {
    gWorld.setSeason(gGame.homeRegion, gGame.racingCode, 80, 300);
    const int start = gWorld.seasonStart();
    const int end = gWorld.seasonEnd();
    ASSERT_EQ(start, 80);
    gGame.yearNumber = 4;
    gGame.today = start - 1;
    EXPECT_EQ(seasonYear(), 3);
    gGame.today = start;
    EXPECT_EQ(seasonYear(), 4);

    gc::day d;
    d.meetings.emplace_back().races.emplace_back().race.runners = 5;
    d.meetings[0].raceCount = 1;
    gGame.currentDay = &d;
    gGame.today = end == 1 ? gWorld.daysInYear() : end - 1;
    EXPECT_TRUE(isLastSeasonDayTomorrow());
    EXPECT_FALSE(isSeasonOver());   // a race still to run today
    d.meetings[0].nextRace = 2;
    EXPECT_TRUE(isSeasonOver());
    gGame.today = end;
    EXPECT_FALSE(isLastSeasonDayTomorrow());
    EXPECT_FALSE(isSeasonOver());
    EXPECT_EQ(jumpsSeasonCount(), gGame.seasonCount);
}

TEST_F(OpsSeasonTest, StageSevenIsNeverAwardedAndOutputsMayBeMissing) {
    int stages[kJumpStageChampions];
    for (int& s : stages) s = -1;
    topJumpersByStage(stages);
    EXPECT_EQ(stages[kJumpStageChampions - 1], 0);
    for (int s : stages) EXPECT_GE(s, 0);
    topJumpersByStage(nullptr);
    int two = -1;
    topHorsesByAge(&two, nullptr, nullptr);
    EXPECT_GE(two, 0);
}

}  // namespace

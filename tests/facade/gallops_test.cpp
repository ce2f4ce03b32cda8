// Home gallops over a new game: the one-race day it builds, the lead horse's riding order, one
// session a day, and the refusals that change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets up home gallops through GameFacade over one new game that the whole suite shares, and
// checks the race day, the filled block and the horses afterwards. A gallop starts with
// setUpGallops; it is then either run in one call by runGallopsWithoutView, or taken through
// prepareGallopsRun and finishGallopsRun. Each trainer's gallopsHeldToday and the gallops mode
// outlive a test, so the tests reset them before they count on them. The helpers pick trainers by
// their place in the region's list, so the same index means the same yard from test to test.
class GallopsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({1, 1000, nullptr, true});
    }
    static void TearDownTestSuite() {
        // Tests may end with a gallop still set up, so the mode is switched off before the game
        // under it goes away.
        GameFacade::setGallopsMode(false);
        endGame();
    }
    // A new zeroed block for each test, so no runners or results of an earlier gallop can satisfy
    // a check.
    void SetUp() override { block = std::make_unique<RaceDayData>(); }

    // Home-region trainers with a yard and at least three horses in training, in list order.
    static std::vector<gc::trainer*> yardTrainers() {
        std::vector<gc::trainer*> out;
        // Three horses is the floor because the tests ask horsesOf for up to three, and it reads
        // each yard horse without a null check.
        for (gc::trainer* t : gWorld.regionTables(gGame.homeRegion)->trainers)
            if (t != nullptr && t->stable() != nullptr && t->yardSize() >= 3) out.push_back(t);
        return out;
    }
    static std::vector<int> horsesOf(const gc::trainer& t, int count) {
        std::vector<int> ids;
        // Yard horses are numbered from 1; count must not exceed the trainer's yardSize.
        for (int n = 1; n <= count; ++n) ids.push_back(t.yardHorse(n)->id);
        return ids;
    }

    std::unique_ptr<RaceDayData> block;
};

TEST_F(GallopsTest, TwoHorsesRunAGallopWithTheSecondInTheLead) {
    // Three yards are needed because the tests index this list up to [2].
    ASSERT_GE(yardTrainers().size(), 3u);
    gc::trainer& t = *yardTrainers()[0];
    t.gallopsHeldToday = 0;
    GameFacade::setGallopsMode(false);
    const std::vector<int> ids = horsesOf(t, 2);
    // The last argument is the lead horse's place in the array, counted from 1: 2 picks ids[1].
    // The argument before it is the distance in furlongs.
    ASSERT_TRUE(GameFacade::setUpGallops(2, ids.data(), block.get(), false, false, false, 8, 2));
    EXPECT_EQ(t.gallopsHeldToday, 1);
    EXPECT_TRUE(GameFacade::isGallopsMode());

    ASSERT_NE(GameFacade::gallopsRaceDay(), nullptr);
    gc::day& d = *GameFacade::gallopsRaceDay();
    // Meetings, races and runners are numbered from 1, so the only race is raceAt(1, 1) and runner
    // i is ids[i - 1].
    ASSERT_EQ(d.meetingCount(), 1);
    ASSERT_EQ(d.raceCount(1), 1);
    const gc::meetingRace& mr = *d.raceAt(1, 1);
    EXPECT_EQ(mr.race.raceType, 23);
    EXPECT_FLOAT_EQ(mr.race.distance, 8.0f);
    ASSERT_EQ(mr.runnerCount(), 2);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mr.runnerHorse(i)->id, ids[static_cast<std::size_t>(i) - 1]);
        EXPECT_EQ(mr.runnerWeight(i), 126);
        EXPECT_EQ(mr.runnerDraw(i), i);
        EXPECT_EQ(mr.runnerState(i), 0);
    }
    // Runner 2 was named as the lead and gets order 7, while the other runner gets 5.
    EXPECT_EQ(mr.race.tactics[1], 5);
    EXPECT_EQ(mr.race.tactics[2], 7);
    // The turf gallop runs on a flat turf layout, and the meeting has its weather and going.
    EXPECT_EQ(mr.race.layoutType, 1);
    const gc::meeting& m = *d.meetingAt(1);
    EXPECT_GE(m.weatherCode, 1);
    EXPECT_GT(m.goingFor(1), 0);

    // The same gallop must also reach the caller's block, whose meetings and races are read from
    // index 1 as well.
    EXPECT_EQ(block->meetingCount, 1);
    EXPECT_EQ(block->meetings[1].races[1].runners, 2);
    EXPECT_EQ(block->meetings[1].courseId, mr.courseId);

    // One session a day: the second call changes nothing.
    const std::vector<int> other = horsesOf(t, 3);
    // Three horses over 10 furlongs is a valid request, as the same call below shows, so only the
    // session already held can refuse it.
    EXPECT_FALSE(GameFacade::setUpGallops(3, other.data(), block.get(), false, false, false, 10, 1));
    EXPECT_EQ(GameFacade::gallopsRaceDay()->raceAt(1, 1)->runnerCount(), 2);
    // The trainer's daily pass lets him gallop again tomorrow.
    t.gallopsHeldToday = 0;
    EXPECT_TRUE(GameFacade::setUpGallops(3, other.data(), block.get(), false, false, false, 10, 1));
    // Three runners instead of two show that the new session replaced the earlier race day.
    EXPECT_EQ(GameFacade::gallopsRaceDay()->raceAt(1, 1)->runnerCount(), 3);
}

TEST_F(GallopsTest, RefusalsChangeNothing) {
    gc::trainer& t = *yardTrainers()[1];
    t.gallopsHeldToday = 0;
    GameFacade::setGallopsMode(false);
    const std::vector<int> ids = horsesOf(t, 2);
    gc::trainer& u = *yardTrainers()[2];
    // Each list spoils one thing: a horse from another yard, the same horse twice, or an id of 0.
    const std::vector<int> mixed = {ids[0], u.yardHorse(1)->id};
    const std::vector<int> twice = {ids[0], ids[0]};
    const std::vector<int> missing = {ids[0], 0};
    struct Case {
        const char* what;
        int count;
        const int* horses;
        int distance;
    };
    // Each case departs from a valid call of two horses over 8 furlongs in one respect, so a
    // refusal has one cause. 4 and 37 lie just outside the accepted range of 5 to 36.
    const Case cases[] = {
        {"one horse", 1, ids.data(), 8},       {"no horses", 0, ids.data(), 8},
        {"4 furlongs", 2, ids.data(), 4},      {"37 furlongs", 2, ids.data(), 37},
        {"no array", 2, nullptr, 8},           {"two trainers", 2, mixed.data(), 8},
        {"one horse twice", 2, twice.data(), 8}, {"horse 0", 2, missing.data(), 8},
    };
    // With the mode off there is no gallops day to answer, even if an earlier test set one up.
    EXPECT_EQ(GameFacade::gallopsRaceDay(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(GameFacade::setUpGallops(c.count, c.horses, block.get(), false, false, false, c.distance, 1));
        // A refused call must not use up the day's session, or the trainer could not correct the
        // request.
        EXPECT_EQ(t.gallopsHeldToday, 0);
        EXPECT_FALSE(GameFacade::isGallopsMode());
    }
    // The limits themselves are gallops.
    EXPECT_TRUE(GameFacade::setUpGallops(2, ids.data(), block.get(), false, false, false, 5, 1));
    // Without this reset the 36-furlong call would be refused for the session just held, not
    // judged on its distance.
    t.gallopsHeldToday = 0;
    EXPECT_TRUE(GameFacade::setUpGallops(2, ids.data(), block.get(), false, false, false, 36, 1));
}

TEST_F(GallopsTest, TheFlagsPickTheGallopsKind) {
    gc::trainer& t = *yardTrainers()[0];
    const std::vector<int> ids = horsesOf(t, 2);
    // Flag A the all-weather gallop, B hurdles, C fences; the first flag set wins. A kind no
    // home course has falls back to the turf gallop.
    struct Case {
        bool a, b, c;
        int kind;
    };
    // The first row sets A and B and expects A's kind 4; the second sets B and C and expects B's
    // kind 6.
    const Case cases[] = {{true, true, false, 4}, {false, true, true, 6}, {false, false, true, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        t.gallopsHeldToday = 0;
        ASSERT_TRUE(GameFacade::setUpGallops(2, ids.data(), block.get(), c.a, c.b, c.c, 12, 1));
        const gc::meetingRace& mr = *GameFacade::gallopsRaceDay()->raceAt(1, 1);
        const int layout = mr.race.layoutType;
        EXPECT_TRUE(layout == c.kind || layout == 1) << layout;
        // Whether the kind was found or the turf fallback taken, the chosen course must really
        // have that layout.
        EXPECT_NE(gc::layoutByWorldId(mr.courseId, layout), nullptr);
    }
}

TEST_F(GallopsTest, AGallopRunWithoutAViewRecordsItsOrderAndWorksItsHorses) {
    gc::trainer& t = *yardTrainers()[2];
    t.gallopsHeldToday = 0;
    GameFacade::setGallopsMode(false);
    // Nothing set up: nothing runs.
    EXPECT_FALSE(GameFacade::runGallopsWithoutView(block.get()));

    const std::vector<int> ids = horsesOf(t, 3);
    struct Work {
        int fitness, freshness, condition;
    };
    // Copied before the gallop, because the run changes the attributes in place.
    std::vector<Work> before;
    for (int id : ids) {
        const gc::horseAttributes& a = gWorld.horse(id)->attributes;
        before.push_back({a.fitness, a.freshness, a.condition});
    }
    gc::day* today = gGame.currentDay;
    ASSERT_TRUE(GameFacade::setUpGallops(3, ids.data(), block.get(), false, false, false, 10, 1));
    ASSERT_TRUE(GameFacade::runGallopsWithoutView(block.get()));
    EXPECT_FALSE(GameFacade::isGallopsMode());
    EXPECT_EQ(gGame.currentDay, today) << "today's racing day comes back after the gallop";

    // The first places are distinct runners of the gallop.
    const unsigned char* result = block->meetings[1].results[1];
    // Results are indexed from place 0 but hold runner numbers from 1. Three distinct values
    // within 1 to 3 make a full order: 2, 3, 1 sorts to 1, 2, 3 and unique removes nothing.
    std::vector<int> placed;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        EXPECT_GE(result[p], 1);
        EXPECT_LE(result[p], 3);
        placed.push_back(result[p]);
    }
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(std::unique(placed.begin(), placed.end()), placed.end());

    // Every horse did the work: the gallop leaves its mark on fitness, freshness or condition.
    int worked = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const gc::horseAttributes& a = gWorld.horse(ids[i])->attributes;
        // A change in any one of the three figures counts as work, so the test does not fix which
        // one moves.
        if (a.fitness != before[i].fitness || a.freshness != before[i].freshness || a.condition != before[i].condition)
            ++worked;
    }
    EXPECT_EQ(worked, 3);
    // Run once: the gallop is over.
    EXPECT_FALSE(GameFacade::runGallopsWithoutView(block.get()));
}

// A gallop the view took and left before its finish is run out when it is finished.
TEST_F(GallopsTest, AGallopLeftBeforeItsFinishIsRunOutWhenFinished) {
    gc::trainer& t = *yardTrainers()[2];
    t.gallopsHeldToday = 0;
    GameFacade::setGallopsMode(false);
    EXPECT_FALSE(GameFacade::prepareGallopsRun()) << "nothing set up";
    EXPECT_FALSE(GameFacade::finishGallopsRun(block.get()));

    const std::vector<int> ids = horsesOf(t, 2);
    gc::day* today = gGame.currentDay;
    ASSERT_TRUE(GameFacade::setUpGallops(2, ids.data(), block.get(), false, false, false, 8, 1));
    ASSERT_TRUE(GameFacade::prepareGallopsRun());
    EXPECT_EQ(gGame.currentDay, today) << "today stays today while the gallop runs";
    EXPECT_TRUE(GameFacade::isGallopsMode());
    // No step of the race is run between prepare and finish, so the finishing order has to come
    // from this call.
    ASSERT_TRUE(GameFacade::finishGallopsRun(block.get()));
    EXPECT_FALSE(GameFacade::isGallopsMode());
    const unsigned char* result = block->meetings[1].results[1];
    // Two runners allow only these two orders; a block left at zero matches neither.
    EXPECT_TRUE((result[0] == 1 && result[1] == 2) || (result[0] == 2 && result[1] == 1));
    EXPECT_FALSE(GameFacade::finishGallopsRun(block.get())) << "finished once";
}

}  // namespace

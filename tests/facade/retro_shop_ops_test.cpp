// The race the shop's result television shows: the one run before the current race.
#include <gtest/gtest.h>

#include <utility>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/news/football_league.h"
#include "model/programme/day.h"
#include "model/programme/schedule.h"
#include "tests/facade/new_game_fixture.h"

namespace {

// Checks three shop queries of GameFacade against one betting-and-life game that the whole suite
// shares. The tests write straight into the game's globals, or read the schedule the new game
// made, and compare what the facade answers. Because the game outlives each test, whatever a test
// changes there is still in place for the next one unless it is put back.
class RetroShopOps : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({gc::kBettingLifeMode, 1000, nullptr}); }
    static void TearDownTestSuite() {
        gGame.currentDay = nullptr;
        endGame();
    }
    // The race test points currentDay at a day on its own stack, so the pointer must not outlive
    // the test. This runs even when a fatal assertion ends the body early.
    void TearDown() override { gGame.currentDay = nullptr; }
};

TEST_F(RetroShopOps, ThePreviousRaceIsTheOneRunBeforeTheCurrentOne) {
    gc::day d;
    makeDay(d, {{5, 5, 5}, {6, 6, 6}});
    gGame.currentDay = &d;
    // The races run in the order of their off times: the one run last went off latest.
    const struct {
        // nextRace is the race a meeting runs next, so its last one run is nextRace - 1. In the
        // first row meeting 1 stands at 3, which gives {1, 2}. In the last row nothing has been
        // run, and the answer is still race 1 of the other meeting, not race 0.
        int currentMeeting, nextRace1, nextRace2;
        std::pair<int, int> previous;
    } cases[] = {{2, 3, 2, {1, 2}}, {1, 3, 3, {2, 2}}, {2, 2, 1, {1, 1}}, {1, 1, 1, {2, 1}}};
    for (const auto& c : cases) {
        gGame.currentMeeting = static_cast<std::int16_t>(c.currentMeeting);
        // Meetings count from 1 in currentMeeting but from 0 in this array.
        d.meetings[0].nextRace = c.nextRace1;
        d.meetings[1].nextRace = c.nextRace2;
        int meeting = 0, race = 0;
        GameFacade::previousRaceIndices(meeting, race);
        EXPECT_EQ(std::make_pair(meeting, race), c.previous) << c.currentMeeting << " " << c.nextRace1 << " " << c.nextRace2;
    }
    // With no current day the race must still come back as 1, although it went in as 0.
    gGame.currentDay = nullptr;
    int meeting = 0, race = 0;
    GameFacade::previousRaceIndices(meeting, race);
    EXPECT_EQ(race, 1);
}

TEST_F(RetroShopOps, ABigRaceEntryCarriesItsTripPrizeCourseAndDay) {
    GameFacade::BigRaceEntry entry;
    // A marker value that shows whether a refused call wrote to the entry.
    entry.reference = -5;
    EXPECT_FALSE(GameFacade::getBigRaceEntry(&entry, 0));
    EXPECT_FALSE(GameFacade::getBigRaceEntry(&entry, -1));
    EXPECT_FALSE(GameFacade::getBigRaceEntry(&entry, 99999));
    EXPECT_EQ(entry.reference, -5) << "a refused entry stays untouched";
    ASSERT_GE(gSchedule.raceCount(), 1) << "the new game has a programme";
    // Race numbers run from 1 to raceCount() inclusive; the step of 17 samples 1, 18, 35 and so
    // on.
    for (int n = 1; n <= gSchedule.raceCount(); n += 17) {
        gc::programmeSlot slot;
        gc::featureRace feature;
        ASSERT_TRUE(gSchedule.race(n, slot, feature));
        ASSERT_TRUE(GameFacade::getBigRaceEntry(&entry, n));
        EXPECT_EQ(entry.reference, n);
        EXPECT_EQ(entry.furlongs, static_cast<int>(feature.distance));
        EXPECT_EQ(entry.prize, feature.prize);
        EXPECT_EQ(entry.courseId, slot.courseId);
        EXPECT_EQ(entry.day, slot.day);
        // The feature race's own reference, as a race record carries it, gives the same race.
        GameFacade::BigRaceEntry byFeature;
        ASSERT_TRUE(GameFacade::getBigRaceEntry(&byFeature, slot.featureRef));
        EXPECT_EQ(byFeature.furlongs, entry.furlongs);
        EXPECT_EQ(byFeature.prize, entry.prize);
    }
    // Checked when compiling: a field that changes the entry's size stops the build.
    static_assert(sizeof(GameFacade::BigRaceEntry) == 40);
}

TEST_F(RetroShopOps, TheSeasonsEndDropsTheOpenCoupons) {
    gFootballLeague.openCoupons.emplace_back();
    gFootballLeague.openCoupons.emplace_back();
    // Holds only if the shared game had no open coupons before these two.
    ASSERT_EQ(GameFacade::openCouponCount(), 2);
    GameFacade::dropFootballCoupons();
    EXPECT_EQ(GameFacade::openCouponCount(), 0);
}

}  // namespace

// Day steps and the race-day block: finding the next race, closing a day, shown numbers, win
// flags, colours and paddock comments.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/programme/day.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks the race-day helpers that need no world first, then the GameFacade day steps against one
// game that the whole fixture shares. Each meeting's nextRace, counted from 1, steers those steps:
// prepareNextRace moves it past races without runners, while isRacingDayOver and endDay go by
// whether races are left. Test days are locals lent to gGame.currentDay as a raw pointer, so the
// pointer must be dropped when a body ends. What a test changes in the shared globals stays for
// the next one unless it is put back.
TEST(RaceDayBlock, FlatNumbersSkipElevenTwentyTwoAndThirtyThree) {
    // A row holds the draw, the flat number and the obstacle number. A flat draw moves up by one
    // for each skipped number it has reached: draw 20 has passed 11 and shows 21, draw 21 would
    // then land on 22 and shows 23, and draw 31 has passed all three and shows 34.
    const int cases[][3] = {{1, 1, 1},   {10, 10, 10}, {11, 12, 11}, {20, 21, 20}, {21, 23, 21},
                            {30, 32, 30}, {31, 34, 31}, {40, 43, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(shownRunnerNumber(c[0], false), c[1]) << "flat draw " << c[0];
        EXPECT_EQ(shownRunnerNumber(c[0], true), c[2]) << "obstacle draw " << c[0];
    }
    RaceDayRace race{};
    race.runners = 12;
    // The runner arrays are filled from index 1, so entry 0 stays unused and number[11] belongs to
    // draw 11, the first that has to move.
    for (int i = 1; i <= 12; ++i) race.draw[i] = static_cast<std::uint8_t>(i);
    fillShownNumbers(race, false);
    EXPECT_EQ(race.number[10], 10);
    EXPECT_EQ(race.number[11], 12);
    EXPECT_EQ(race.number[12], 13);
    EXPECT_EQ(race.skippedNumbers, 1);
    // The same race is filled again on purpose: the second fill must overwrite the old numbers and
    // set skippedNumbers back to 0, not add to the 1 left by the flat fill.
    fillShownNumbers(race, true);
    EXPECT_EQ(race.number[12], 12);
    EXPECT_EQ(race.skippedNumbers, 0);
}

TEST(RaceDayBlock, WinFlagsAndColoursReduceToTheirCodes) {
    const bool f = false, t = true;
    // The code is a list position and not a bit mask: single flags give 1 to 3, pairs 4 to 6 and
    // all three 7. Read as bits, the third flag alone would be 4 and the first two together 3,
    // which is the other way round here.
    EXPECT_EQ(winFlagsCode(f, f, f), 0);
    EXPECT_EQ(winFlagsCode(t, f, f), 1);
    EXPECT_EQ(winFlagsCode(f, t, f), 2);
    EXPECT_EQ(winFlagsCode(f, f, t), 3);
    EXPECT_EQ(winFlagsCode(t, t, f), 4);
    EXPECT_EQ(winFlagsCode(t, f, t), 5);
    EXPECT_EQ(winFlagsCode(f, t, t), 6);
    EXPECT_EQ(winFlagsCode(t, t, t), 7);
    // A colour is reduced to its remainder, 13 by 12 leaving 1, but 0 is never the answer. A count
    // of 0 must not be divided by and gives 1 too.
    EXPECT_EQ(reducedColour(13, 12), 1);
    EXPECT_EQ(reducedColour(24, 12), 1);   // 0 becomes 1
    EXPECT_EQ(reducedColour(5, 12), 5);
    EXPECT_EQ(reducedColour(5, 0), 1);
}

// Starting a game is done once for the suite, so these tests run on the same world and see its
// date move when endDay succeeds.
class DayStepsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({gc::kBettingLifeMode, 1000, nullptr});
    }
    static void TearDownTestSuite() {
        gGame.currentDay = nullptr;
        endGame();
    }
    // The day a test lends is destroyed when its body returns, so the pointer is cleared here
    // before the next test can follow it. This also covers a body that an ASSERT leaves early.
    void TearDown() override { gGame.currentDay = nullptr; }
};

TEST_F(DayStepsTest, RacesWithoutRunnersAreSkippedThenMeetingsThenTheDayIsOver) {
    gc::day d;
    // The figures are runners per race: three empty races at the first meeting, then an empty one
    // and one with five runners at the second.
    makeDay(d, {{0, 0, 0}, {0, 5}});
    gGame.currentDay = &d;
    gGame.currentMeeting = 1;
    EXPECT_FALSE(GameFacade::isRacingDayOver());
    static RaceDayData block{};
    // One call does all the skipping. It passes races 1 to 3 of meeting 1, leaving nextRace at 4,
    // goes on to meeting 2, passes its empty race 1 and stops at race 2.
    ASSERT_TRUE(GameFacade::prepareNextRace(&block));
    EXPECT_EQ(gGame.currentMeeting, 2);
    EXPECT_EQ(d.meetings[0].nextRace, 4);   // past the last race
    EXPECT_EQ(d.meetings[1].nextRace, 2);
    EXPECT_FALSE(GameFacade::isRacingDayOver());
    // Stands in for running the last race: 3 is one past the two races of meeting 2, and meeting 1
    // is already past its end.
    d.meetings[1].nextRace = 3;
    EXPECT_TRUE(GameFacade::isRacingDayOver());
    EXPECT_FALSE(GameFacade::prepareNextRace(&block));
    // Having no day at all counts as a day that is over, and there is then no race to prepare.
    gGame.currentDay = nullptr;
    EXPECT_TRUE(GameFacade::isRacingDayOver());
    EXPECT_FALSE(GameFacade::prepareNextRace(&block));
}

TEST_F(DayStepsTest, EndDayWaitsForTheLastRaceThenMovesTheDateOn) {
    gc::day d;
    makeDay(d, {{4}});
    gGame.currentDay = &d;
    const int today = gGame.today;
    // Starts as true so that the refused endDay has to write false itself.
    bool seasonEnded = true;
    EXPECT_FALSE(GameFacade::endDay(&seasonEnded));
    EXPECT_FALSE(seasonEnded);
    EXPECT_EQ(gGame.today, today);

    // One past the only race, so the day may close. Closing moves the date on by one and lets go
    // of the day.
    d.meetings[0].nextRace = 2;
    EXPECT_TRUE(GameFacade::endDay(&seasonEnded));
    EXPECT_FALSE(seasonEnded);
    EXPECT_EQ(gGame.today, today + 1);
    EXPECT_EQ(gGame.currentDay, nullptr);

    // The last day of the season reports its end.
    gGame.today = gWorld.seasonEnd();
    // No day is held since the last close, so nothing is left to run. The return value tells that
    // the day closed and the out value that the season did.
    EXPECT_TRUE(GameFacade::endDay(&seasonEnded));
    EXPECT_TRUE(seasonEnded);
}

TEST_F(DayStepsTest, ASingleRaceThatIsMissingIsRefusedWithTheFlagLeftSet) {
    static RaceDayData block{};
    gFacadeState.singleRaceFlag = 0;
    EXPECT_FALSE(GameFacade::setUpSingleRace(&block, 0, 1, 1, 1));
    // The flag and the jockey rule setting are on even though the call was refused, so a caller
    // that gives up has to reset them.
    EXPECT_EQ(gFacadeState.singleRaceFlag, 1);
    EXPECT_TRUE(gJockeyRuleSettings.singleRaceMode);
    EXPECT_FALSE(GameFacade::setUpSingleRace(&block, 3, 1, 1, 2));
    // The flag is cleared before applySettingsMirrors runs, so that whatever is taken from it
    // there is taken from the cleared value.
    gFacadeState.singleRaceFlag = 0;
    applySettingsMirrors();
}

TEST_F(DayStepsTest, TheJumpsSeasonIsOverTheDayBeforeItsEndInATwoCodeGame) {
    gc::regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    ASSERT_NE(home, nullptr);
    // A copy by value, since the test edits the shared region's season and writes this back at the
    // end.
    const gc::seasonDays kept = home->seasons[gc::kJumpsCode];
    const int code = gGame.racingCode;
    // An end day of tomorrow already counts as over, while today + 2 further down does not.
    home->seasons[gc::kJumpsCode].endDay = gGame.today + 1;
    gGame.racingCode = gc::kFlatAndJumps;
    EXPECT_TRUE(GameFacade::isJumpsSeasonOver());
    gc::day d;
    makeDay(d, {{3}});
    gGame.currentDay = &d;   // races left today
    EXPECT_FALSE(GameFacade::isJumpsSeasonOver());
    gGame.currentDay = nullptr;
    // The dates still say over, but a flat-only game has no jumps season to close, so the answer
    // is false.
    gGame.racingCode = gc::kFlatOnly;
    EXPECT_FALSE(GameFacade::isJumpsSeasonOver());
    home->seasons[gc::kJumpsCode].endDay = gGame.today + 2;
    gGame.racingCode = gc::kFlatAndJumps;
    EXPECT_FALSE(GameFacade::isJumpsSeasonOver());
    home->seasons[gc::kJumpsCode] = kept;
    gGame.racingCode = code;
}

TEST_F(DayStepsTest, ADayPreviewCountsFromTheSeasonStartAndWrapsIntoTheNextYear) {
    static DayPreview preview{};
    const int start = gWorld.seasonStart();
    const int days = gWorld.daysInYear();
    EXPECT_TRUE(GameFacade::getDayRaceCards(1, &preview));
    EXPECT_EQ(preview.dayOfYear, start);
    // The count is from 1, so count n falls on start + n - 1. This one gives days + 2, which wraps
    // to day 2: with 365 days and a start on day 80, count 288 reaches 367.
    EXPECT_TRUE(GameFacade::getDayRaceCards(days - start + 3, &preview));
    EXPECT_EQ(preview.dayOfYear, 2);
    EXPECT_TRUE(GameFacade::getDayRaceCardsFromToday(0, &preview));
    EXPECT_EQ(preview.dayOfYear, gGame.today);
    EXPECT_TRUE(GameFacade::getDayRaceCardsFromToday(5, &preview));
    // This count is from 0. Taking 1 off before the remainder and adding it after keeps days in 1
    // to the year's length: day 363 of 365 plus 5 gives 367, remainder 2, day 3.
    EXPECT_EQ(preview.dayOfYear, (gGame.today + 5 - 1) % days + 1);
}

TEST_F(DayStepsTest, PaddockCommentsFollowTheMarketCodeAndTheHorsesShape) {
    gc::horse* h = nullptr;
    for (gc::horseSlot* slot : gWorld.horseSlots)
        if (slot->holdsHorse()) {
            h = slot->horse();
            break;
        }
    ASSERT_NE(h, nullptr);
    static RaceDayRace race{};
    race.runners = 1;
    race.horseId[1] = h->id;
    struct Case {
        int marketCode;
        std::set<int> first;   // allowed first texts; 0 = none
    };
    const Case cases[] = {{0, {1267, 1268}}, {2, {1265, 1266}}, {3, {1263, 1264}}, {4, {1261, 1262}}, {5, {0}}};
    h->attributes.condition = 20;   // a third of 60: 3 tenths
    // A fixed seed makes the random choice of texts repeat from run to run. Forty draws for a
    // market code check that no text outside its set turns up, not that both of a pair do.
    seedRandom(7);
    for (const Case& c : cases) {
        race.marketCode[1] = static_cast<std::uint8_t>(c.marketCode);
        for (int draw = 0; draw < 40; ++draw) {
            GameFacade::makeRunnerComments(1, &race);
            bool allowed = false;
            for (int text : c.first) allowed = allowed || std::string(race.comment[1][0]) == loc_text(text);
            EXPECT_TRUE(allowed) << "market code " << c.marketCode;
            // Condition 3 tenths: 1283 mostly, 1284 now and then.
            const std::string second = race.comment[1][1];
            EXPECT_TRUE(second == loc_text(1283) || second == loc_text(1284));
        }
    }
    race.horseId[1] = 0;
    GameFacade::makeRunnerComments(1, &race);
    EXPECT_EQ(std::string(race.comment[1][0]), loc_text(0));
}

}  // namespace

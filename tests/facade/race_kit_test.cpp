// The race kit: its race set up on the entries window's first day, runners from the horse
// database added, removed and checked against the race's conditions, and the race made again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "model/core/binary_stream.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/rules/racing_rules.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Every test shares one started game and one loaded day, because the suite builds them once. SetUp
// therefore resets what a test can leave behind: the database entries, the race's settings and its
// runners. Code that changes other globals, such as the current day, has to put them back itself.
class RaceKitTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({gc::kBettingLifeMode, 1000, nullptr});
        // Today as the window's one day, with the meeting the kit's race goes into.
        gc::day today;
        // The day takes its number and year from the running game, so the day loaded below is the
        // game's own today.
        today.dayOfYear = gGame.today;
        today.year = gGame.yearNumber;
        // One meeting holding one race is enough for raceAt(1, 1) to find a race in kitRace.
        today.meetings.emplace_back().races.emplace_back();
        // The window is filled through its own loader, so the buffer has to follow the order load
        // reads: two integers, then the day. Changing what load expects means changing this
        // sequence too.
        gc::binaryWriter w;
        w.i32(1);
        w.i32(1);
        today.write(w);
        gc::binaryReader in(w.buffer());
        ASSERT_TRUE(gEntries.load(in));
        ASSERT_NE(gEntries.firstDay(), nullptr);
    }
    static void TearDownTestSuite() {
        gEntries.reset();
        gHorseDatabase.entries.clear();
        // The rerun test points currentDay at a day owned by gEntries, and a failed assertion
        // there returns before its own reset. Clearing it here keeps endGame from seeing a pointer
        // into the entries just reset.
        gGame.currentDay = nullptr;
        endGame();
    }
    void SetUp() override {
        // Emptying the database makes entry numbers start at 1 again, which the tests rely on when
        // they add runners by number.
        gHorseDatabase.entries.clear();
        GameFacade::RaceKitSettings s;
        s.raceType = conditionsType();
        s.distance = 8.0f;
        ASSERT_TRUE(GameFacade::configureRaceKitRace(s));
        GameFacade::clearRaceKitRunners();
    }

    // A race type that is neither a handicap, a maiden nor a claimer: only sex and age count.
    static int conditionsType() {
        // Takes the lowest type from 1 to 39 that passes all five checks, and falls back to 1 if
        // none does.
        for (int t = 1; t <= 39; ++t)
            if (GameFacade::isConditionsType(t) && !GameFacade::isMaidenType(t) &&
                !GameFacade::isRatedHandicapType(t) && !GameFacade::isClaimerType(t) && !GameFacade::isSellerType(t))
                return t;
        return 1;
    }

    // Database entries copied from racing-age world horses of one sex, far from the low slots the
    // entries are copied into.
    static int addEntries(int count, bool female) {
        // Returns how many entries were really added, which is below count when the world runs out
        // of matching horses, so callers assert on it. Each call scans from slot 200 again and
        // appends: calls for different sexes add up, but a second call for the same sex would copy
        // the same horses under the same names.
        int added = 0;
        for (std::size_t s = 200; s < gWorld.horseSlots.size() && added < count; ++s) {
            gc::horseSlot* slot = gWorld.horseSlots[s];
            if (slot == nullptr || !slot->holdsHorse()) continue;
            const gc::horse* h = slot->horse();
            if (h->isFemale() != female || h->age() < 4 || h->age() > 6) continue;
            gc::horseDatabaseEntry& e = gHorseDatabase.entries.emplace_back();
            // The entry owns a separate copy, so giving it a new id leaves the world's horse as it
            // was.
            e.horse = std::make_unique<gc::horse>(*h);
            // The size is read after the append, so the id equals the entry's number counted from
            // 1: the first entry gets 1, the third gets 3.
            e.horse->id = static_cast<std::int32_t>(gHorseDatabase.entries.size());
            ++added;
        }
        return added;
    }

    // Meeting and race numbers count from 1. The day must already be loaded, since neither pointer
    // is checked.
    static gc::meetingRace& kitRace() { return *gEntries.firstDay()->raceAt(1, 1); }
};

TEST_F(RaceKitTest, TheRaceTakesItsSettingsAndTheDefaultGoingOfItsLayout) {
    GameFacade::RaceKitSettings s;
    s.region = 1;
    s.courseIndex = 2;
    s.layout = 1;
    s.raceType = 7;
    s.distance = 12.0f;
    s.drawValue = 2;
    s.ageCode = 3;
    s.sexBytes = {0, 0, 0, 1, 1};
    ASSERT_TRUE(GameFacade::configureRaceKitRace(s));
    const gc::meeting& m = gEntries.firstDay()->meetings.front();
    EXPECT_EQ(m.courseId, GameFacade::qualifiedId(1, 2));
    // SetUp has already configured the race once, so a count still at one shows that configuring
    // again replaces the race and doesn't append another.
    EXPECT_EQ(m.raceCount, 1);
    EXPECT_EQ(m.races.size(), 1u);
    EXPECT_EQ(m.goingFor(1), 4);
    EXPECT_GE(m.weatherCode, 1);
    const gc::race& r = kitRace().race;
    EXPECT_EQ(r.raceType, 7);
    EXPECT_FLOAT_EQ(r.distance, 12.0f);
    EXPECT_EQ(r.drawBiasSide, 2);
    EXPECT_EQ(r.ageCode, 3);
    EXPECT_EQ(r.layoutType, 1);
    EXPECT_EQ(r.sexAllowed[0], 0);
    EXPECT_EQ(r.sexAllowed[4], 1);

    s.layout = gc::racingRules::kDirtLayout;
    ASSERT_TRUE(GameFacade::configureRaceKitRace(s));
    EXPECT_EQ(gEntries.firstDay()->meetings.front().goingFor(s.layout), 8);
    // A going given in the settings wins over the layout's default, which was 8 a moment ago.
    s.going = 2;
    ASSERT_TRUE(GameFacade::configureRaceKitRace(s));
    EXPECT_EQ(gEntries.firstDay()->meetings.front().goingFor(s.layout), 2);

    s.courseIndex = 9999;   // no such course
    EXPECT_FALSE(GameFacade::configureRaceKitRace(s));
}

TEST_F(RaceKitTest, RunnersComeFromTheDatabaseAndANameRunsOnlyOnce) {
    ASSERT_EQ(addEntries(3, true), 3);
    static RaceDayData block{};
    // A null return means the runner was added; a refusal returns an error string instead.
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(GameFacade::addRaceKitRunner(&block, e), nullptr) << "entry " << e;
    gc::meetingRace& mr = kitRace();
    ASSERT_EQ(mr.runnerCount(), 3);
    EXPECT_EQ(block.meetings[1].races[1].runners, 3);
    for (int e = 1; e <= 3; ++e) {
        const gc::horse* h = mr.runnerHorse(e);
        ASSERT_NE(h, nullptr);
        // Entry numbers count from 1 and the vector from 0, so entry 3 is element 2.
        EXPECT_EQ(h->name, gHorseDatabase.entries[static_cast<std::size_t>(e) - 1].horse->name);
        EXPECT_EQ(block.meetings[1].races[1].horseId[e], mr.race.runnerId(e));
    }

    // The same entry again, and another entry of a name already running.
    EXPECT_STREQ(GameFacade::addRaceKitRunner(&block, 2), "GENERROR:addRunner");
    // The copy becomes entry 4 with id 4 but keeps entry 1's name, so only the name can clash with
    // the field.
    gc::horseDatabaseEntry& twin = gHorseDatabase.entries.emplace_back();
    twin.horse = std::make_unique<gc::horse>(*gHorseDatabase.entries[0].horse);
    twin.horse->id = static_cast<std::int32_t>(gHorseDatabase.entries.size());
    // The name is copied as a string before the call, so a horse written into slot 4 by the
    // refused add would show up in the comparison.
    const std::string inSlot = gWorld.horse(4) != nullptr ? gWorld.horse(4)->name : "";
    EXPECT_STREQ(GameFacade::addRaceKitRunner(&block, 4), "GENERROR:addRunner");
    EXPECT_EQ(gWorld.horse(4) != nullptr ? gWorld.horse(4)->name : "", inSlot);   // not copied
    // With four entries in the database, 99 and 0 lie beyond either end of the valid numbers.
    EXPECT_STREQ(GameFacade::addRaceKitRunner(&block, 99), "GENERROR:addRunner");
    EXPECT_STREQ(GameFacade::addRaceKitRunner(&block, 0), "GENERROR:addRunner");
    EXPECT_EQ(mr.runnerCount(), 3);

    GameFacade::clearRaceKitRunners();
    EXPECT_EQ(mr.runnerCount(), 0);
}

TEST_F(RaceKitTest, RemovingARunnerMovesEveryLaterRunnerUp) {
    ASSERT_EQ(addEntries(3, false), 3);
    static RaceDayData block{};
    for (int e = 1; e <= 3; ++e) ASSERT_EQ(GameFacade::addRaceKitRunner(&block, e), nullptr);
    gc::meetingRace& mr = kitRace();
    // Each runner gets values that carry its own number: runner 2 has 132, 2, 12 and 22, runner 3
    // has 133, 3, 13 and 23. After the removal they show whether every per-runner array moved
    // together.
    for (int i = 1; i <= 3; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        mr.race.weight[at] = static_cast<std::uint8_t>(130 + i);
        mr.race.allowance[at] = static_cast<std::uint8_t>(i);
        mr.runnerStates[at] = static_cast<std::int8_t>(10 + i);
        mr.runnerOrders[at][0] = static_cast<std::uint8_t>(20 + i);
    }
    // Read before the removal, since position 3 is vacated once the field closes up.
    const int third = mr.race.runnerId(3);

    // Runner positions run from 1 to 3 here, so 0 and 4 are refused and the field stays whole for
    // the real removal.
    EXPECT_FALSE(GameFacade::removeRaceKitRunner(&block, 0));
    EXPECT_FALSE(GameFacade::removeRaceKitRunner(&block, 4));
    ASSERT_TRUE(GameFacade::removeRaceKitRunner(&block, 2));
    ASSERT_EQ(mr.runnerCount(), 2);
    EXPECT_EQ(mr.race.runnerId(2), third);
    EXPECT_EQ(mr.race.weight[2], 133);
    EXPECT_EQ(mr.race.allowance[2], 3);
    EXPECT_EQ(mr.runnerStates[2], 13);
    EXPECT_EQ(mr.runnerOrders[2][0], 23);
    // A runner ahead of the removed one keeps its place and its weight.
    EXPECT_EQ(mr.race.weight[1], 131);
    EXPECT_EQ(block.meetings[1].races[1].runners, 2);
    EXPECT_EQ(block.meetings[1].races[1].horseId[2], third);
}

TEST_F(RaceKitTest, TheCheckRemovesRunnersTheRaceRefusesAndSortsTheField) {
    GameFacade::RaceKitSettings s;
    s.raceType = conditionsType();
    s.sexBytes = {0, 0, 0, 1, 1};   // fillies and mares only
    ASSERT_TRUE(GameFacade::configureRaceKitRace(s));
    GameFacade::clearRaceKitRunners();
    // The males become entries 1 and 2 and the females 3 to 5.
    ASSERT_EQ(addEntries(2, false), 2);
    ASSERT_EQ(addEntries(3, true), 3);
    static RaceDayData block{};
    // Adding doesn't apply the race's conditions: the two males get in as well, and only the later
    // check takes them out.
    for (int e = 1; e <= 5; ++e) ASSERT_EQ(GameFacade::addRaceKitRunner(&block, e), nullptr);
    gc::day& d = *gEntries.firstDay();
    gc::meetingRace& mr = kitRace();
    // The expected survivors come from the day's own acceptance rule, asked before the check runs.
    // They are kept by id because positions change with removal and sorting.
    std::vector<int> accepted;
    for (int i = 1; i <= mr.runnerCount(); ++i)
        if (d.raceAcceptsHorse(*mr.runnerHorse(i), 1, 1)) accepted.push_back(mr.race.runnerId(i));
    // At least one runner must be accepted and one refused, or the check would have nothing to
    // keep or nothing to remove.
    ASSERT_FALSE(accepted.empty());
    ASSERT_LT(accepted.size(), 5u);

    // True reports that runners were removed; the second check below, with nothing left to refuse,
    // returns false.
    EXPECT_TRUE(GameFacade::checkRaceKitRunners(&block));
    ASSERT_EQ(mr.runnerCount(), static_cast<int>(accepted.size()));
    for (int i = 1; i <= mr.runnerCount(); ++i) {
        EXPECT_TRUE(mr.runnerHorse(i)->isFemale());
        EXPECT_NE(std::find(accepted.begin(), accepted.end(), mr.race.runnerId(i)), accepted.end());
        if (i > 1) {
            const std::size_t a = static_cast<std::size_t>(i) - 1, b = static_cast<std::size_t>(i);
            // The order goes by weight less allowance, highest first: 130 less 3 comes after 129
            // less 1, as 127 is below 128.
            EXPECT_GE(mr.race.weight[a] - mr.race.allowance[a], mr.race.weight[b] - mr.race.allowance[b]);
        }
    }
    EXPECT_EQ(block.meetings[1].races[1].runners, mr.runnerCount());

    // A field that passes keeps every runner and is weighted and sorted.
    for (int i = 1; i <= mr.runnerCount(); ++i) mr.race.allowance[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    EXPECT_FALSE(GameFacade::checkRaceKitRunners(&block));
    EXPECT_EQ(mr.runnerCount(), static_cast<int>(accepted.size()));
    for (int i = 2; i <= mr.runnerCount(); ++i) {
        const std::size_t a = static_cast<std::size_t>(i) - 1, b = static_cast<std::size_t>(i);
        EXPECT_GE(mr.race.weight[a] - mr.race.allowance[a], mr.race.weight[b] - mr.race.allowance[b]);
    }
}

TEST_F(RaceKitTest, TheRaceIsMadeAgainWithTheNewGoingAndDraw) {
    ASSERT_EQ(addEntries(4, true), 4);
    static RaceDayData block{};
    for (int e = 1; e <= 4; ++e) ASSERT_EQ(GameFacade::addRaceKitRunner(&block, e), nullptr);
    // Without a current day the race can't be made again, and the call returns false.
    gGame.currentDay = nullptr;
    EXPECT_FALSE(GameFacade::rerunRaceKitRace(&block, 3, 1));

    gc::day& d = *gEntries.firstDay();
    gGame.currentDay = &d;
    // The meeting is moved on as if race 1 had been run, so the value 1 afterwards must come from
    // the call. The flag is zeroed next for the same reason.
    d.meetings.front().nextRace = 2;
    gFacadeState.singleRaceFlag = 0;
    ASSERT_TRUE(GameFacade::rerunRaceKitRace(&block, 3, 1));
    EXPECT_EQ(gFacadeState.singleRaceFlag, 1);
    EXPECT_EQ(d.meetings.front().nextRace, 1);
    EXPECT_EQ(gFormBook.cardCount(), 0);
    const gc::meetingRace& mr = kitRace();
    EXPECT_EQ(d.meetings.front().goingFor(mr.race.layoutType), 3);
    EXPECT_EQ(mr.race.drawBiasSide, 1);
    std::vector<int> draws;
    for (int i = 1; i <= mr.runnerCount(); ++i) draws.push_back(mr.race.draw[static_cast<std::size_t>(i)]);
    // Draws may come in any order, so they are sorted first: 3, 1, 4, 2 becomes 1, 2, 3, 4. A
    // repeated or missing draw would break the match.
    std::sort(draws.begin(), draws.end());
    EXPECT_EQ(draws, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(block.meetings[1].races[1].runners, 4);
    // Both globals outlive the test, so they are put back for whatever runs next.
    gFacadeState.singleRaceFlag = 0;
    gGame.currentDay = nullptr;
}

}  // namespace

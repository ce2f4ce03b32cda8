// The facade's entries, withdrawals, jockey bookings, runner states and instructions over a
// whole new game with a hand-made entries window at a shipped flat course.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/ops/entries_ops.h"
#include "model/core/binary_stream.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/programme/schedule.h"
#include "model/racing/racecourse.h"
#include "model/stable/stable.h"
#include "model/stable/transport.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace facadeops;

// Drives the facade's entry, withdrawal, booking and instruction calls and checks both their
// answers and the state they leave in gEntries, the jockeys and the stable. One game serves the
// whole suite; each test loads a fresh window of three days and picks two horses, one of which
// moves to the player. Days are rows of that window, and row 1 is today, which the calls without a
// day argument work on. Rows, meetings, races and runners count from 1, and id 0 stands for no
// horse or jockey.
constexpr int kConditionsRace = 24;

class OpsEntriesTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        // Game mode 1, a money base of 1000 and the player's name; the other settings keep their
        // defaults, among them a single player.
        startGame({1, 1000, "Ena Entries"});
    }
    static void TearDownTestSuite() {
        // The window and the current day go first, while the world they were built over still
        // stands.
        gEntries.reset();
        gGame.currentDay = nullptr;
        endGame();
    }

    void SetUp() override {
        course = flatCourse();
        ASSERT_NE(course, nullptr);
        std::vector<gc::day> days;
        for (int row = 1; row <= 3; ++row) days.push_back(makeDay(row));
        gc::binaryWriter w;
        // The window is filled through its load format: the number 1, the count of days, then each
        // day as gc::day writes itself.
        w.i32(1);
        w.i32(static_cast<std::int32_t>(days.size()));
        for (const gc::day& d : days) d.write(w);
        gc::binaryReader in(w.buffer());
        ASSERT_TRUE(gEntries.load(in));
        // The order matters from here on. freeHorse passes over the player's horses and the one in
        // mine, so player must be set before the first search and mine before the second.
        player = GameFacade::playerTrainer(1);
        ASSERT_NE(player, nullptr);
        mine = freeHorse();
        ASSERT_NE(mine, 0);
        // Nothing moves the horse back afterwards, so the next test's search skips it and finds
        // another.
        gWorld.horse(mine)->setTrainer(player);
        theirs = freeHorse();
        ASSERT_NE(theirs, 0);
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT in SetUp, when an id may still be 0, hence the
        // check on the horse. The withdrawal needs the window, so it comes before the reset.
        for (int id : {mine, theirs})
            if (gc::horse* h = gWorld.horse(id)) gEntries.withdrawEverywhere(*h);
        gEntries.reset();
        gGame.currentDay = nullptr;
    }

    static gc::racecourse* flatCourse() {
        // The loop ends at the first number for which the region has no course. With no flat
        // course the answer is nullptr, which SetUp asserts against.
        for (int n = 1; gc::racecourse* c = gWorld.regionCourse(gGame.homeRegion, n); ++n)
            if (c->obstacleKind == 0) return c;
        return nullptr;
    }

    gc::day makeDay(int row) const {
        gc::day d;
        // Row 1 falls on today, row 2 on tomorrow and row 3 on the day after.
        d.dayOfYear = gGame.today + row - 1;
        d.year = gGame.yearNumber;
        // Four like races on one course become races 1 to 4 of the day's meeting 1. A test can
        // thus try a second race on a day without the conditions of the race getting in the way.
        for (int r = 0; r < 4; ++r) {
            gc::raceDefinition def;
            def.courseId = course->worldId;
            def.layoutType = course->layoutType;
            def.raceType = kConditionsRace;
            def.distance = 8.0f;
            def.prize = 5000;
            def.timeSlot = 1;
            // addRace answers nullptr when it takes the race. An ASSERT would not compile here,
            // because the function returns a value.
            EXPECT_EQ(d.addRace(def), nullptr);
        }
        return d;
    }

    // A racing-age horse with an AI trainer that the conditions race admits, not yet used.
    int freeHorse() const {
        for (std::size_t n = 1; n <= gWorld.horseSlots.size(); ++n) {
            const int id = static_cast<int>(n);
            gc::horse* h = gWorld.horse(id);
            if (h == nullptr || h->trainer() == nullptr || h->trainer() == player || id == mine) continue;
            // The horse must be admitted today and tomorrow, since some tests enter it in row 1
            // and others in row 2.
            if (h->age() >= 3 && gEntries.canEnter(2, 1, 1, h) && gEntries.canEnter(1, 1, 1, h)) return id;
        }
        return 0;
    }

    // Neither helper checks for a missing day or race, so callers must keep to rows 1 to 3 and
    // races 1 to 4.
    static int runnersOf(int row, int race) { return gEntries.dayAt(row)->raceAt(1, race)->runnerCount(); }
    static gc::meetingRace& raceOf(int row, int race) { return *gEntries.dayAt(row)->raceAt(1, race); }

    // A home jockey of the course's code that can ride the race.
    static int bookableJockey(int row, int race, int skip = 0) {
        const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
        for (std::size_t k = 1; k <= r->jockeys.size(); ++k) {
            // Jockey numbers count from 1 within a region while the vector counts from 0, hence k
            // here and k - 1 below. The region and the number together make the id that the facade
            // calls take.
            const int id = GameFacade::qualifiedId(gGame.homeRegion, static_cast<int>(k));
            const gc::jockey* j = r->jockeys[k - 1];
            // Apprentices and jockeys attached to a trainer are left out, so that no tie of theirs
            // can affect a booking. The default skip of 0 matches nobody.
            if (id == skip || j->isApprentice != 0 || j->attachedTrainer != nullptr || j->isJumpsJockey != 0) continue;
            if (isJockeyBookable(id, row, 1, race, 0)) return id;
        }
        return 0;
    }
    // Uses the same filters as bookableJockey except for the code, so that a refusal can be put
    // down to the code alone.
    static int jumpsJockey() {
        const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
        for (std::size_t k = 1; k <= r->jockeys.size(); ++k)
            if (r->jockeys[k - 1]->isJumpsJockey != 0 && r->jockeys[k - 1]->isApprentice == 0 &&
                r->jockeys[k - 1]->attachedTrainer == nullptr)
                return GameFacade::qualifiedId(gGame.homeRegion, static_cast<int>(k));
        return 0;
    }

    gc::racecourse* course = nullptr;
    // Hides the fixture's player() function; both lead to the trainer of player 1.
    gc::trainer* player = nullptr;
    int mine = 0;
    int theirs = 0;
};

TEST_F(OpsEntriesTest, RefusedEntriesChangeNothing) {
    const int beyond = static_cast<int>(gWorld.horseSlots.size()) + 1;
    bool flag = false;
    // This entry must succeed first: the last two cases, and the check after the loop, depend on
    // the horse already running that day.
    ASSERT_EQ(enterHorse(2, 1, 1, mine, 0, &flag), nullptr);
    // Copied into strings that live to the end of the test, because the cases below hold pointers
    // into them.
    const std::string text5 = loc_text(gc::kTextBadAllowance), text6 = loc_text(gc::kTextEnteredThatDay);
    struct Case {
        const char* what;
        int day, race, horse, allowance;
        const char* text;
    };
    // Each case breaks one rule, but the negative allowance is tried on a horse already entered
    // that day. Getting the allowance text there shows that the allowance is checked first.
    const Case cases[] = {
        {"horse 0", 2, 2, 0, 0, kParamError},
        {"a horse beyond the world", 2, 2, beyond, 0, kParamError},
        {"day 0", 0, 2, mine, 0, kParamError},
        {"a day beyond the window", 4, 2, mine, 0, kParamError},
        {"no such race", 2, 9, theirs, 0, kParamError},
        {"a negative allowance before the day's entry", 2, 2, mine, -1, text5.c_str()},
        {"entered that day", 2, 2, mine, 0, text6.c_str()},
    };
    for (const Case& c : cases) {
        const int before = runnersOf(2, 2);
        // Set to true before each call, so a false afterwards shows that a refusal clears it.
        flag = true;
        const char* result = enterHorse(c.day, 1, c.race, c.horse, c.allowance, &flag);
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_STREQ(result, c.text) << c.what;
        EXPECT_FALSE(flag) << c.what;
        EXPECT_EQ(runnersOf(2, 2), before) << c.what;
        // canEnterHorse has no allowance argument; it refuses that case because the horse already
        // runs that day.
        EXPECT_FALSE(canEnterHorse(c.day, 1, c.race == 9 ? 9 : 2, c.horse)) << c.what;
    }
    EXPECT_STREQ(enterHorse(2, 1, 1, mine, 0, nullptr), text6.c_str());   // no out flag: still answered
}

TEST_F(OpsEntriesTest, AnEntryAddsTheRunnerAndAWithdrawalTakesItOut) {
    EXPECT_TRUE(canEnterHorse(2, 1, 3, mine));
    bool flag = false;
    ASSERT_EQ(enterHorse(2, 1, 3, mine, 2, &flag), nullptr);
    EXPECT_TRUE(flag);
    const gc::meetingRace& mr = raceOf(2, 3);
    const int runner = mr.runnerOf(gWorld.horse(mine));
    ASSERT_NE(runner, 0);
    EXPECT_EQ(mr.runnerAllowance(runner), 2);
    EXPECT_FALSE(canEnterHorse(2, 1, 3, mine));
    EXPECT_FALSE(canEnterHorse(2, 1, 4, mine));   // one entry a day
    EXPECT_EQ(hasTransportFor(2, mine), 1);        // no vehicles of its own: hired transport
    EXPECT_EQ(hasTransportFor(3, mine), 0);        // no entry that day
    EXPECT_EQ(hasTransportFor(0, mine), 0);

    // Withdrawing a horse that does not run there, or no horse, changes nothing.
    const int before = mr.runnerCount();
    // The first horse is real but not in this race, the next two ids name no horse, and the last
    // call names no day. None of them may change the runner count.
    EXPECT_FALSE(withdrawHorse(2, 1, 3, theirs));
    EXPECT_FALSE(withdrawHorse(2, 1, 3, 0));
    EXPECT_FALSE(withdrawHorse(2, 1, 3, static_cast<int>(gWorld.horseSlots.size()) + 1));
    EXPECT_FALSE(withdrawHorse(0, 1, 3, mine));
    EXPECT_EQ(mr.runnerCount(), before);
    EXPECT_TRUE(withdrawHorse(2, 1, 3, mine));
    EXPECT_EQ(raceOf(2, 3).runnerOf(gWorld.horse(mine)), 0);
    // The withdrawal also frees the horse's single entry for the day.
    EXPECT_TRUE(canEnterHorse(2, 1, 3, mine));
}

TEST_F(OpsEntriesTest, BookingAJockeyAndItsRefusals) {
    bool flag = false;
    ASSERT_EQ(enterHorse(2, 1, 1, mine, 0, &flag), nullptr);
    gc::meetingRace& mr = raceOf(2, 1);
    const int runner = mr.runnerOf(gWorld.horse(mine));
    ASSERT_NE(runner, 0);
    const int jockey = bookableJockey(2, 1);
    ASSERT_NE(jockey, 0);

    // Refusals before any booking: the runner keeps the null jockey.
    EXPECT_STREQ(bookJockeyForRunner(2, 1, 1, jockey, runner, 0), kPlayerRefError);
    // The last argument is the player's number. The game has one player, so 0 and 2 are both
    // refused.
    EXPECT_STREQ(bookJockeyForRunner(2, 1, 1, jockey, runner, 2), kPlayerRefError);
    EXPECT_STREQ(bookJockeyForRunner(2, 1, 1, jockey, runner + 5, 1), kParamError);
    EXPECT_STREQ(bookJockeyForRunner(5, 1, 1, jockey, runner, 1), kParamError);
    // A runner without a jockey points at the world's null jockey object, not at nullptr.
    EXPECT_EQ(mr.runnerJockey(runner), gWorld.nullJockey());
    EXPECT_EQ(askJockey(jockey, 2, 1, 1, mine, 1, 0), nullptr);   // he would ride

    ASSERT_EQ(bookJockeyForRunner(2, 1, 1, jockey, runner, 1), nullptr);
    EXPECT_EQ(mr.runnerJockey(runner), gWorld.jockey(jockey));
    // A booking is kept in two places: the runner holds the jockey, and the jockey's cell for that
    // day, meeting and race holds the horse's id. Releasing him has to clear both, as the checks
    // further down confirm.
    EXPECT_EQ(gWorld.jockey(jockey)->booking(2, 1, 1), mine);
    EXPECT_FALSE(isJockeyBookable(jockey, 2, 1, 1, 0));   // his cell is taken now

    // Jockey 0 answers none and leaves the booked jockey in place.
    EXPECT_EQ(bookJockeyForRunner(2, 1, 1, 0, runner, 1), nullptr);
    EXPECT_EQ(mr.runnerJockey(runner), gWorld.jockey(jockey));

    // A refused booking has already released the old jockey.
    const int jumps = jumpsJockey();
    ASSERT_NE(jumps, 0);
    const char* refusal = bookJockeyForRunner(2, 1, 1, jumps, runner, 1);
    ASSERT_NE(refusal, nullptr);
    EXPECT_STREQ(refusal, loc_text(gc::kTextWrongCode));
    EXPECT_EQ(mr.runnerJockey(runner), gWorld.nullJockey());
    EXPECT_EQ(gWorld.jockey(jockey)->booking(2, 1, 1), 0);
    EXPECT_FALSE(isJockeyBookable(jumps, 2, 1, 1, 0));

    // Clearing: needs a jockey, a meeting and a race.
    ASSERT_EQ(bookJockeyForRunner(2, 1, 1, jockey, runner, 1), nullptr);
    EXPECT_FALSE(clearRunnerJockey(2, 0, 1, jockey, runner));
    EXPECT_FALSE(clearRunnerJockey(2, 1, 1, 0, runner));
    EXPECT_EQ(mr.runnerJockey(runner), gWorld.jockey(jockey));
    EXPECT_TRUE(clearRunnerJockey(2, 1, 1, jockey, runner));
    EXPECT_EQ(mr.runnerJockey(runner), gWorld.nullJockey());
    EXPECT_EQ(gWorld.jockey(jockey)->booking(2, 1, 1), 0);
}

TEST_F(OpsEntriesTest, AskingAJockeyOutsideTheRulesAnswersNone) {
    // The nullptr here is not consent. A willing jockey gives the same answer, so a caller must
    // ask isJockeyBookable as well.
    EXPECT_EQ(askJockey(0, 2, 1, 1, mine, 1, 0), nullptr);
    EXPECT_EQ(askJockey(-3, 2, 1, 1, mine, 1, 0), nullptr);
    EXPECT_FALSE(isJockeyBookable(0, 2, 1, 1, 0));
    // The jockey is one who can be booked on row 2, so only the day can cause the refusal.
    EXPECT_FALSE(isJockeyBookable(bookableJockey(2, 1), 9, 1, 1, 0));   // no such day
    // A jockey of another region is never bookable.
    const gc::regionRecord* away = gWorld.regionTables(gGame.homeRegion == 1 ? 2 : 1);
    ASSERT_NE(away, nullptr);
    ASSERT_FALSE(away->jockeys.empty());
    // The first jockey of region 2, or of region 1 when home is another region, so never one from
    // home.
    const int foreign = GameFacade::qualifiedId(gGame.homeRegion == 1 ? 2 : 1, 1);
    EXPECT_FALSE(isJockeyBookable(foreign, 2, 1, 1, 0));
    EXPECT_EQ(askJockey(foreign, 2, 1, 1, mine, 1, 0), nullptr);
}

TEST_F(OpsEntriesTest, RunnerStatesAndInstructionsOfToday) {
    bool flag = false;
    ASSERT_EQ(enterHorse(1, 1, 1, mine, 0, &flag), nullptr);
    const int runner = raceOf(1, 1).runnerOf(gWorld.horse(mine));
    // The loaded races start empty, so the only entry becomes runner 1.
    ASSERT_EQ(runner, 1);
    struct Case {
        int runner, value;
        bool ok;
    };
    // The accepted case has to stay last, because the loop expects state 0 after every refusal.
    // Runners 0 and 2 lie outside a field of one.
    const Case cases[] = {{0, 3, false}, {2, 3, false}, {1, -1, false}, {1, 3, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(setRunnerState(1, 1, c.runner, c.value), c.ok) << c.runner << " " << c.value;
        EXPECT_EQ(runnerState(1, 1, 1), c.ok ? c.value : 0);
    }
    // Replaces the 3 just stored, without naming a meeting or a race.
    flagRunner(1);
    EXPECT_EQ(runnerState(1, 1, 1), kFlaggedRunnerState);

    RunnerInstructionRecord in{};
    RunnerInstructionRecord out{};
    in[9] = 4;
    in[11] = 2;
    ASSERT_TRUE(setRunnerInstructions(1, 1, 1, in));
    // The answer is false although the bytes are copied out, so false does not mean that the
    // record came back empty.
    EXPECT_FALSE(getRunnerInstructions(1, 1, 1, &out));   // only the late bytes are set
    EXPECT_EQ(out[9], 4);
    EXPECT_EQ(out[11], 2);
    in[3] = 1;
    in[8] = 7;   // a byte the record does not carry
    ASSERT_TRUE(setRunnerInstructions(1, 1, 1, in));
    // Cleared so that nothing from the first reading can pass for the second.
    out = {};
    EXPECT_TRUE(getRunnerInstructions(1, 1, 1, &out));
    EXPECT_EQ(out[3], 1);
    EXPECT_EQ(out[8], 0);
    // Runner 2 does not exist in a field of one.
    EXPECT_FALSE(getRunnerInstructions(1, 1, 2, &out));
    EXPECT_FALSE(getRunnerInstructions(1, 1, 1, nullptr));
}

TEST_F(OpsEntriesTest, FittingAJockeyFindsOneWhoCanDoTheWeight) {
    bool flag = false;
    ASSERT_EQ(enterHorse(1, 1, 1, mine, 0, &flag), nullptr);
    gc::meetingRace& mr = raceOf(1, 1);
    const int jockey = bookableJockey(1, 1);
    ASSERT_NE(jockey, 0);
    ASSERT_EQ(bookJockeyForRunner(1, 1, 1, jockey, 1, 1), nullptr);
    gc::jockey* heavy = gWorld.jockey(jockey);
    // One below his riding weight, so he can no longer do it: a jockey who rides at 120 would face
    // 119. The weights are indexed by runner number.
    mr.race.weight[1] = static_cast<std::uint8_t>(heavy->ridingWeight - 1);
    fitRunnerJockey(1);
    const gc::jockey* now = mr.runnerJockey(1);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, heavy);
    EXPECT_NE(now, gWorld.nullJockey());
    EXPECT_LE(now->ridingWeight, mr.runnerWeight(1));
    // The change of jockey moves both halves of the booking: the old jockey's cell is emptied and
    // the new one's holds the horse.
    EXPECT_EQ(heavy->booking(1, 1, 1), 0);
    EXPECT_EQ(now->booking(1, 1, 1), mine);
    // A jockey who can do the weight keeps the ride.
    fitRunnerJockey(1);
    EXPECT_EQ(mr.runnerJockey(1), now);
    fitRunnerJockey(0);   // outside the field: nothing
}

TEST_F(OpsEntriesTest, RaceTargetsFollowTheProgrammesLinks) {
    ASSERT_GT(gSchedule.raceCount(), 2);
    int from = 0;
    // Stops at the first race that has a target, so the test does not depend on which races the
    // programme links.
    for (int r = 1; r <= gSchedule.raceCount() && from == 0; ++r)
        if (raceTargetCount(r) > 0) from = r;
    if (from == 0) {
        // No links in the shipped programme: link a later slot to the first.
        for (int other = gSchedule.raceCount(); other > 1 && from == 0; --other)
            if (gSchedule.addLink(other, 1)) from = 1;
    }
    ASSERT_NE(from, 0);
    const int count = raceTargetCount(from);
    ASSERT_GT(count, 0);
    // Starting from -1 makes it visible whether a call wrote its outputs.
    int reference = -1, courseId = -1, dayOfYear = -1;
    const char* name = nullptr;
    const int prize = raceTargetInfo(from, 1, &reference, &courseId, &dayOfYear, &name);
    EXPECT_EQ(reference, gSchedule.nextLinkedRace(from, 1));
    EXPECT_EQ(courseId, gSchedule.raceCourseRef(reference));
    EXPECT_EQ(dayOfYear, gSchedule.raceDay(reference));
    // The prize is looked up by the target's race key and the home region, not by its reference.
    EXPECT_EQ(prize, gSchedule.racePrize(gSchedule.raceKey(reference), gGame.homeRegion));
    // Past the chain's end: 0, outputs untouched.
    reference = -1;
    EXPECT_EQ(raceTargetInfo(from, count + 1, &reference, &courseId, &dayOfYear, &name), 0);
    EXPECT_EQ(reference, -1);
    EXPECT_EQ(raceTargetInfo(0, 1, &reference, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(raceTargetCount(0), 0);
    EXPECT_EQ(raceTargetCount(gSchedule.raceCount() + 1), 0);
}

TEST_F(OpsEntriesTest, TransportInUseCountsTheVehiclesOfToday) {
    gc::stable* yard = player->stable();
    ASSERT_NE(yard, nullptr);
    const int playerId = gWorld.trainerListId(player);
    int counters[kVehicleKinds] = {};
    int meetings[3] = {};
    // Asked before the entry is made, so the counts start from nothing.
    EXPECT_EQ(transportInUse(playerId, counters, meetings), 0);   // nothing entered today
    // The count and the vehicle slot are set by hand and have to agree.
    yard->vehicleCount = 1;
    yard->vehicles[0] = std::make_unique<gc::transport>(gc::transport::kSmallLorry);
    bool flag = false;
    ASSERT_EQ(enterHorse(1, 1, 2, mine, 0, &flag), nullptr);
    EXPECT_TRUE(flag);
    EXPECT_EQ(hasTransportFor(1, mine), 1);
    // hasTransportFor also answers 1 for hired transport, so this count is what shows the yard's
    // own lorry in use.
    EXPECT_EQ(transportInUse(playerId, counters, meetings), 1);
    EXPECT_EQ(counters[gc::transport::kSmallLorry], 1);
    // The array counts from 0, so meeting 1 is at index 0.
    EXPECT_EQ(meetings[0], 1);
    EXPECT_EQ(meetings[1], 0);
    EXPECT_EQ(transportInUse(0, counters, meetings), 0);
    // The yard belongs to the game shared by the suite, and another test expects the player to
    // have no vehicles of his own.
    yard->vehicles[0].reset();
    yard->vehicleCount = 0;
}

}  // namespace

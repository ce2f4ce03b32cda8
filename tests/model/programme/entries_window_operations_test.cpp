// The entries window's operations on a small world: the entry refusals in their order, the
// jockey bookings, withdrawals, runner states and instructions, the time bands, the ballot and
// weights, the fees, times and date texts, and a window read from hand-made bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/news/mailbox.h"
#include "model/people/pending_requests.h"
#include "model/programme/race_entries.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/transport.h"
#include "tests/model/people/passes_test_world.h"

namespace {

using passestest::PassesWorld;

// Exercises the global gEntries window against a fixture world of two courses, a trainer with a
// stable, a flat jockey and a jumps jockey. Tests that need a window build days, write them in the
// saved format and load them, so the operations run on rows that came through the reader. Calls
// name a row, meeting and race counted from 1, with row 1 as today; lookup alone counts its days
// from 0. Checks read both sides of a link, the race's runner and the horse's entry or the
// jockey's booking cell, because an operation has to keep the two in step. Refusals come back as
// texts, and null means success.
constexpr int kToday = 100;

// The window, the model texts and gGame are globals, so state left by one test would reach the
// next. SetUp therefore resets the window after building the world, and TearDown empties it and
// clears the current day before the base class takes the world down.
class EntriesWindowOps : public PassesWorld {
protected:
    void SetUp() override {
        PassesWorld::SetUp();
        clearModelTexts();
        // Gives every slot a text of its own, so comparing strings tells one message number from
        // another. The date test relies on this too, expecting results such as "28 t96".
        for (int n = 0; n < gc::kModelTextSlots; ++n) addModelText(("t" + std::to_string(n)).c_str());
        gGame.today = kToday;
        course = addCourse(1, 1);
        other = addCourse(1, 1);
        t = addTrainer();
        giveStable(*t);
        flatJockey = addJockey(1, false);
        jumpsJockey = addJockey(1, true);
        gEntries.reset();
    }
    void TearDown() override {
        gEntries.reset();
        // A test may have pointed this at a row of the window, which the reset above has just
        // emptied.
        gGame.currentDay = nullptr;
        clearModelTexts();
        PassesWorld::TearDown();
    }

    // Only links the horse to its trainer. The pending requests test calls stableHorse instead,
    // because its requests name horses by their index in the yard.
    gc::horse* horseOf(gc::trainer* trainer, int age = 4) {
        gc::horse* h = addHorse(1, age);
        h->setTrainer(trainer);
        return h;
    }

    // Row n of the window is day kToday + n - 1: `meetings` meetings at course (and other),
    // `races` conditions races each, no runners.
    static gc::day makeDay(int row, const std::vector<std::pair<gc::racecourse*, int>>& meetings, int raceType = 24) {
        gc::day d;
        // Row 1 falls on day 100 and row 3 on day 102. The same sum gives the day number wherever
        // a test adds an entry by hand.
        d.dayOfYear = kToday + row - 1;
        d.year = gGame.yearNumber;
        for (const auto& [c, slot] : meetings)
            for (int r = 0; r < 4; ++r) {
                gc::raceDefinition def;
                def.courseId = c->worldId;
                def.layoutType = c->layoutType;
                def.raceType = raceType;
                def.distance = 8.0f;
                def.prize = 5000;
                def.timeSlot = slot;
                // A null answer means the race was taken. This must be EXPECT and not ASSERT,
                // since GoogleTest's ASSERT macros return without a value and this function
                // returns a day.
                EXPECT_EQ(d.addRace(def), nullptr);
            }
        return d;
    }

    // The window read from the days' saved bytes, as a saved game would give it.
    static void loadWindow(const std::vector<gc::day>& days) {
        gc::binaryWriter w;
        // The section starts with version 1 and the number of days, and the days follow in row
        // order. The hand-made bytes test at the end spells out the same layout.
        w.i32(1);
        w.i32(static_cast<int32_t>(days.size()));
        for (const gc::day& d : days) d.write(w);
        gc::binaryReader in(w.buffer());
        ASSERT_TRUE(gEntries.load(in));
    }

    // Three rows, days 100 to 102, each with one meeting of four races at the first course. Row 4,
    // meeting 2 and race 5 are therefore the first references that name nothing.
    void standardWindow(int raceType = 24) {
        std::vector<gc::day> days;
        for (int row = 1; row <= 3; ++row) days.push_back(makeDay(row, {{course, 1}}, raceType));
        loadWindow(days);
    }

    gc::racecourse* course = nullptr;
    gc::racecourse* other = nullptr;
    gc::trainer* t = nullptr;
    gc::jockey* flatJockey = nullptr;
    gc::jockey* jumpsJockey = nullptr;
};

// Each horse below is prepared to pass the checks before the one it is meant to fail. Two cases
// break two rules at once, and the text they get shows which check comes first.
TEST_F(EntriesWindowOps, EntryRefusalsComeInTheirOrder) {
    standardWindow();
    gc::horse* entered = horseOf(t);
    bool flag = false;
    // Entered for race 2 but tried later in race 1, so that refusal shows the limit is one entry a
    // day and not one a race.
    ASSERT_EQ(gEntries.enterHorse(2, 1, 2, entered, 0, flag), nullptr);
    gc::horse* runnerOnly = horseOf(t);
    // Going straight to the day skips the horse's own entry. Through enterHorse the horse would
    // hold an entry, and the case would stop at the entered-that-day text before reaching the
    // runner check.
    ASSERT_EQ(gEntries.dayAt(2)->addRunner(1, 1, runnerOnly, 0), nullptr);   // a runner without its entry
    gc::horse* loose = addHorse(1, 4);                                       // no trainer
    gc::trainer* banned = addTrainer();
    banned->suspensionDays = 3;
    gc::horse* bannedHorse = horseOf(banned);

    gc::trainer* player = addPlayerTrainer(100000);
    gc::stable* yard = giveStable(*player);
    yard->vehicleCount = 1;
    yard->vehicles[0] = std::make_unique<gc::transport>(gc::transport::kHorseBox);
    gc::horse* firstBoxed = horseOf(player);
    // Takes the only place in the single horse box for this meeting. The player's second horse is
    // then refused for transport although race 4 itself is empty.
    ASSERT_EQ(gEntries.enterHorse(2, 1, 3, firstBoxed, 0, flag), nullptr);
    gc::horse* secondBoxed = horseOf(player);
    gc::horse* fresh = horseOf(t);

    struct Case {
        const char* what;
        int row, race;
        gc::horse* h;
        int allowance;
        const char* text;
        bool transport;
    };
    // Copies are kept because the cases below store bare pointers into them; these strings have to
    // outlive the table.
    const std::string text1104 = loc_text(1104), text5 = loc_text(5), text6 = loc_text(6), text4 = loc_text(4),
                      text2 = loc_text(2);
    // The order matters, because the same horse, fresh, serves several refusals and is accepted
    // last. Had a refusal left an entry or a runner behind, the final case would fail. Row 4 is
    // one past the three loaded rows, and the upper allowance case is one past the flat weight
    // range.
    const Case cases[] = {
        {"row before the window", 0, 1, fresh, 0, gc::kEntryParamError, false},
        {"row beyond the window", 4, 1, fresh, 0, gc::kEntryParamError, false},
        {"no such race", 2, 9, fresh, 0, gc::kEntryParamError, false},
        {"no horse", 2, 1, nullptr, 0, gc::kEntryParamError, false},
        {"no trainer", 2, 1, loose, 0, gc::kEntryParamError, false},
        {"entries blocked, before a bad allowance", 2, 1, bannedHorse, -1, text1104.c_str(), false},
        {"negative allowance, before the day's entry", 2, 1, entered, -1, text5.c_str(), false},
        {"allowance above the weight range", 2, 1, fresh, gc::kFlatWeightRange + 1, text5.c_str(), false},
        {"entered that day", 2, 1, entered, 0, text6.c_str(), false},
        {"already a runner", 2, 1, runnerOnly, 0, text4.c_str(), false},
        {"no room in the horse box", 2, 4, secondBoxed, 0, text2.c_str(), false},
        {"accepted", 2, 1, fresh, 3, nullptr, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so the check below proves that the call
        // wrote the flag on refusals as well as on success.
        bool transport = !c.transport;
        const char* result = gEntries.enterHorse(c.row, 1, c.race, c.h, c.allowance, transport);
        if (c.text == nullptr) {
            EXPECT_EQ(result, nullptr) << c.what;
        } else {
            ASSERT_NE(result, nullptr) << c.what;
            EXPECT_STREQ(result, c.text) << c.what;
        }
        EXPECT_EQ(transport, c.transport) << c.what;
    }
    // The accepted horse runs with its allowance and holds the entry; a second box carries both.
    const gc::meetingRace& mr = *gEntries.dayAt(2)->raceAt(1, 1);
    // Runners are numbered from 1, so 0 can stand for a horse that is not in the race.
    const int runner = mr.runnerOf(fresh);
    ASSERT_NE(runner, 0);
    EXPECT_EQ(mr.runnerAllowance(runner), 3);
    // findEntry takes the window row, here 2, while addEntry takes the day of the year.
    EXPECT_NE(fresh->findEntry(2), 0);
    yard->vehicleCount = 2;
    yard->vehicles[1] = std::make_unique<gc::transport>(gc::transport::kHorseBox);
    EXPECT_EQ(gEntries.enterHorse(2, 1, 4, secondBoxed, 0, flag), nullptr);
    EXPECT_TRUE(flag);
}

// The field is filled through the day itself, so the window meets a full race only at its last
// step. The transport flag is already true by then, which shows that the transport check comes
// before the runner is added.
TEST_F(EntriesWindowOps, FullFieldRefusesTheAddRunner) {
    standardWindow();
    gc::day& d = *gEntries.dayAt(1);
    for (int i = 0; i < gc::kMaxRaceField; ++i) ASSERT_EQ(d.addRunner(1, 1, horseOf(t), 0), nullptr);
    bool transport = false;
    EXPECT_STREQ(gEntries.enterHorse(1, 1, 1, horseOf(t), 0, transport), gc::kAddRunnerError);
    EXPECT_TRUE(transport);
    EXPECT_EQ(d.raceAt(1, 1)->runnerCount(), gc::kMaxRaceField);
}

TEST_F(EntriesWindowOps, CanEnterIsThePreCheck) {
    standardWindow(gc::racingRules::kMaiden);
    gc::horse* h = horseOf(t);
    EXPECT_TRUE(gEntries.canEnter(1, 1, 1, h));
    EXPECT_FALSE(gEntries.canEnter(0, 1, 1, h));
    EXPECT_FALSE(gEntries.canEnter(1, 1, 1, nullptr));
    // The maiden mark reads backwards from what one might expect: 1 means the horse has still to
    // win under that code, and 0 means it has won.
    h->results.maiden[gc::kCodeFlat] = 0;   // a winner is no maiden
    EXPECT_FALSE(gEntries.canEnter(1, 1, 1, h));
    // Put back so that the last refusal can come only from the day's entry. That entry is in race
    // 2 while the question is about race 1.
    h->results.maiden[gc::kCodeFlat] = 1;
    bool flag = false;
    ASSERT_EQ(gEntries.enterHorse(1, 1, 2, h, 0, flag), nullptr);
    EXPECT_FALSE(gEntries.canEnter(1, 1, 1, h));   // entered that day
}

TEST_F(EntriesWindowOps, BookingsAndTheirRefusals) {
    standardWindow(gc::racingRules::kListed);
    gc::horse* h = horseOf(t);
    bool flag = false;
    ASSERT_EQ(gEntries.enterHorse(2, 1, 1, h, 0, flag), nullptr);
    const std::string wrongCode = loc_text(gc::kTextWrongCode), taken = loc_text(gc::kTextAlreadyBooked);
    gc::jockey* busy = addJockey(1, false);
    // A booking cell belongs to one row, meeting and race and holds the id of the horse to be
    // ridden. Any id other than 0 makes it taken, so 999 needs no real horse behind it.
    busy->setBooking(2, 1, 1, 999);

    struct Case {
        const char* what;
        int row, race, jockeyId, runner;
        const char* text;
    };
    // The successful booking stands last because the refusals before it need the runner still
    // without a jockey. The field holds one horse, which makes runner 2 the first number outside
    // it.
    const Case cases[] = {
        {"row outside the window", 9, 1, flatJockey->id, 1, gc::kBookingError},
        {"runner outside the field", 2, 1, flatJockey->id, 2, gc::kBookingError},
        {"no jockey", 2, 1, 0, 1, gc::kBookingError},
        {"a jumps jockey on the flat", 2, 1, jumpsJockey->id, 1, wrongCode.c_str()},
        {"his cell is taken", 2, 1, busy->id, 1, taken.c_str()},
        {"booked", 2, 1, flatJockey->id, 1, nullptr},
    };
    for (const Case& c : cases) {
        // The dry run answers as the booking would and stores nothing.
        const char* asked = gEntries.askRunnerJockey(c.row, 1, c.race, c.jockeyId, h, t);
        const char* booked = gEntries.bookRunnerJockey(c.row, 1, c.race, c.jockeyId, c.runner, t);
        if (c.text == nullptr) {
            EXPECT_EQ(asked, nullptr) << c.what;
            EXPECT_EQ(booked, nullptr) << c.what;
        } else {
            ASSERT_NE(booked, nullptr) << c.what;
            EXPECT_STREQ(booked, c.text) << c.what;
            // The dry run is given a horse and no runner number, so it cannot refuse for a bad
            // runner. Its text is compared only where the row, runner and jockey are all real.
            if (c.runner == 1 && c.row == 2 && c.jockeyId != 0) { EXPECT_STREQ(asked, c.text) << c.what; }
        }
    }
    const gc::meetingRace& mr = *gEntries.dayAt(2)->raceAt(1, 1);
    EXPECT_EQ(mr.runnerJockey(1), flatJockey);
    EXPECT_EQ(flatJockey->booking(2, 1, 1), h->id);

    // Released: the null jockey rides and the cell is free; a second release finds nothing.
    EXPECT_TRUE(gEntries.releaseRunnerJockey(2, 1, 1, 1));
    EXPECT_EQ(mr.runnerJockey(1), gWorld.nullJockey());
    EXPECT_EQ(flatJockey->booking(2, 1, 1), 0);
    EXPECT_FALSE(gEntries.releaseRunnerJockey(2, 1, 1, 1));

    // Booking the same jockey for the same race again succeeds only if the release cleared his
    // cell and the runner's place alike.
    ASSERT_EQ(gEntries.bookRunnerJockey(2, 1, 1, flatJockey->id, 1, t), nullptr);
    // Takes the ride away by jockey id and runner number, and like the release it has to clear
    // both the runner and the jockey's cell.
    gEntries.setNullJockey(2, 1, 1, flatJockey->id, 1);
    EXPECT_EQ(mr.runnerJockey(1), gWorld.nullJockey());
    EXPECT_EQ(flatJockey->booking(2, 1, 1), 0);
}

// Two stables share race 1 of row 2, so each withdrawal can be seen to take its own horse and
// leave the rival's. Horse a is runner 1 with a booked jockey, which lets one call show the
// runner, the entry and the booking all going.
TEST_F(EntriesWindowOps, WithdrawalsCancelBookingsAndEntries) {
    standardWindow(gc::racingRules::kListed);
    gc::horse* a = horseOf(t);
    gc::horse* b = horseOf(t);
    gc::trainer* rival = addTrainer();
    gc::horse* c = horseOf(rival);
    bool flag = false;
    ASSERT_EQ(gEntries.enterHorse(2, 1, 1, a, 0, flag), nullptr);
    ASSERT_EQ(gEntries.enterHorse(3, 1, 2, b, 0, flag), nullptr);
    ASSERT_EQ(gEntries.enterHorse(2, 1, 1, c, 0, flag), nullptr);
    ASSERT_EQ(gEntries.bookRunnerJockey(2, 1, 1, flatJockey->id, 1, t), nullptr);

    EXPECT_FALSE(gEntries.withdrawHorse(2, 1, 1, nullptr));
    EXPECT_FALSE(gEntries.withdrawHorse(0, 1, 1, a));
    EXPECT_FALSE(gEntries.withdrawHorse(2, 1, 2, a));   // not a runner there
    EXPECT_FALSE(gEntries.withdraw(2, 1, 1, nullptr));
    EXPECT_TRUE(gEntries.withdrawHorse(2, 1, 1, a));
    EXPECT_EQ(flatJockey->booking(2, 1, 1), 0);
    EXPECT_EQ(a->findEntry(2), 0);
    const gc::meetingRace& mr = *gEntries.dayAt(2)->raceAt(1, 1);
    ASSERT_EQ(mr.runnerCount(), 1);
    EXPECT_EQ(mr.runnerHorse(1), c);   // the field closed up

    // The trainer's suspension takes its runners out of rows 2..days + 1 only.
    ASSERT_EQ(gEntries.enterHorse(2, 1, 3, a, 0, flag), nullptr);
    // With 1 day the span is row 2 alone, so a goes and b in row 3 stays. With 2 days it reaches
    // row 3 and takes b. The result is the number of runners withdrawn.
    EXPECT_EQ(gEntries.withdrawTrainerRunners(1, t->id), 1);
    EXPECT_EQ(a->findEntry(2), 0);
    EXPECT_NE(b->findEntry(3), 0);
    EXPECT_EQ(gEntries.withdrawTrainerRunners(2, t->id), 1);
    EXPECT_EQ(b->findEntry(3), 0);
    EXPECT_EQ(gEntries.dayAt(2)->raceAt(1, 1)->runnerCount(), 1);   // the rival stays

    // Needs no row or race. It clears the horse from the window as a whole, from its own entries
    // and from the day's runners.
    gEntries.withdrawEverywhere(*c);
    EXPECT_EQ(c->entryCount(), 0);
    EXPECT_EQ(gEntries.dayAt(2)->runnerTotal(), 0);
}

TEST_F(EntriesWindowOps, SameMeetingCountCountsTheTrainersHorses) {
    standardWindow();
    gc::horse* a = horseOf(t);
    gc::horse* b = horseOf(t);
    gc::horse* rivalHorse = horseOf(addTrainer());
    bool flag = false;
    EXPECT_EQ(gEntries.sameMeetingCount(1, a), 0);
    ASSERT_EQ(gEntries.enterHorse(1, 1, 1, a, 0, flag), nullptr);
    ASSERT_EQ(gEntries.enterHorse(1, 1, 3, b, 0, flag), nullptr);
    ASSERT_EQ(gEntries.enterHorse(1, 1, 3, rivalHorse, 0, flag), nullptr);
    // The count covers the whole meeting and includes the horse asked about: a in race 1 and b in
    // race 3 make 2. The rival in race 3 belongs to another trainer and counts only for its own
    // stable.
    EXPECT_EQ(gEntries.sameMeetingCount(1, a), 2);
    EXPECT_EQ(gEntries.sameMeetingCount(1, rivalHorse), 1);
}

TEST_F(EntriesWindowOps, RunnerStatesAndInstructions) {
    standardWindow();
    bool flag = false;
    ASSERT_EQ(gEntries.enterHorse(1, 1, 1, horseOf(t), 0, flag), nullptr);
    EXPECT_TRUE(gEntries.setRunnerState(1, 1, 1, 1, 9));
    EXPECT_EQ(gEntries.runnerState(1, 1, 1, 1), 9);
    EXPECT_FALSE(gEntries.setRunnerState(1, 1, 1, 0, 3));
    // The field holds one horse, so runner 0 and runner 2 are the nearest numbers outside it.
    // Neither they nor a negative state may change the 9 stored above.
    EXPECT_FALSE(gEntries.setRunnerState(1, 1, 1, 2, 3));
    EXPECT_FALSE(gEntries.setRunnerState(1, 1, 1, 1, -1));
    EXPECT_EQ(gEntries.runnerState(1, 1, 1, 1), 9);

    std::array<uint8_t, gc::kInstructionBytes> in{};
    // Writing b + 1 keeps byte 0 from being zero, so a zero read back means the byte was not
    // stored.
    for (int b = 0; b < gc::kInstructionBytes; ++b) in[static_cast<std::size_t>(b)] = static_cast<uint8_t>(b + 1);
    ASSERT_TRUE(gEntries.setRunnerInstructions(1, 1, 1, 1, in));
    std::array<uint8_t, gc::kInstructionBytes> out{};
    ASSERT_TRUE(gEntries.runnerInstructions(1, 1, 1, 1, out));
    for (int b = 0; b < gc::kInstructionBytes; ++b) {
        // Bytes 0 to 7 and 9 to 11 come back as written. Byte 8 and those from 12 on read as zero,
        // so a caller cannot use them to carry anything.
        const bool kept = b <= 7 || (b >= 9 && b <= 11);
        EXPECT_EQ(out[static_cast<std::size_t>(b)], kept ? b + 1 : 0) << "byte " << b;
    }
    EXPECT_FALSE(gEntries.runnerInstructions(1, 1, 1, 2, out));
}

// Only meetings in the same time slot compete for a jockey. An answer of 9999 means no such
// meeting stands in the way, and 0 means the gap is too short to ride at both.
TEST_F(EntriesWindowOps, TimeBandsAndMinutesToOtherMeetings) {
    gc::racecourse* third = addCourse(1, 1);
    std::vector<gc::day> days;
    days.push_back(makeDay(1, {{course, 1}}));                              // one meeting
    days.push_back(makeDay(2, {{course, 1}, {other, 2}}));                  // two bands
    days.push_back(makeDay(3, {{course, 1}, {other, 1}, {third, 2}}));      // shared afternoon
    loadWindow(days);
    EXPECT_FALSE(gEntries.isSharedBandDay(1));
    EXPECT_FALSE(gEntries.isSharedBandDay(2));
    EXPECT_TRUE(gEntries.isSharedBandDay(3));
    EXPECT_FALSE(gEntries.isSharedBandDay(4));
    EXPECT_EQ(gEntries.minutesToOtherMeeting(1, 1, 1), 9999);
    EXPECT_EQ(gEntries.minutesToOtherMeeting(2, 1, 4), 9999);   // the other meeting is in the evening
    EXPECT_EQ(gEntries.minutesToOtherMeeting(3, 1, 4), 0);      // races 1..4 alongside

    // Meeting 1 with eight races against four at the other: race 8 is 4 races (120 minutes)
    // after the other's last, race 6 only 60 minutes.
    gc::day d = makeDay(1, {{course, 1}, {other, 1}});
    // addRace puts a race into the meeting already held at its course, so these four become races
    // 5 to 8 of meeting 1, although meeting 2 was made in between.
    for (int r = 0; r < 4; ++r) {
        gc::raceDefinition def;
        def.courseId = course->worldId;
        def.layoutType = course->layoutType;
        EXPECT_EQ(d.addRace(def), nullptr);
    }
    std::vector<gc::day> single;
    single.push_back(std::move(d));
    loadWindow(single);
    EXPECT_EQ(gEntries.minutesToOtherMeeting(1, 1, 8), 120);
    // The hour between the two races is not enough, so the answer is 0 and not 60.
    EXPECT_EQ(gEntries.minutesToOtherMeeting(1, 1, 6), 0);
}

// The question is always about race 3 of meeting 1, and the jockey's other ride is at meeting 2 in
// the same time slot. What differs is whom he rides for: first a trainer with no claim on him,
// then his retainer.
TEST_F(EntriesWindowOps, FirstJockeyIsFreedUnlessHisRetainerNeedsHim) {
    std::vector<gc::day> days;
    days.push_back(makeDay(1, {{course, 1}, {other, 1}}, gc::racingRules::kListed));
    loadWindow(days);
    gc::horse* a = horseOf(t);
    gc::trainer* rival = addTrainer();
    gc::horse* b = horseOf(rival);
    bool flag = false;
    ASSERT_EQ(gEntries.enterHorse(1, 2, 3, b, 0, flag), nullptr);
    ASSERT_EQ(gEntries.bookRunnerJockey(1, 2, 3, flatJockey->id, 1, rival), nullptr);
    EXPECT_TRUE(gEntries.freeFirstJockey(1, 1, 3, *flatJockey));
    EXPECT_EQ(gEntries.dayAt(1)->raceAt(2, 3)->runnerJockey(1), gWorld.nullJockey());
    EXPECT_EQ(flatJockey->booking(1, 2, 3), 0);

    // A ride for his AI retainer keeps him.
    ASSERT_EQ(gEntries.enterHorse(1, 2, 2, a, 0, flag), nullptr);
    ASSERT_EQ(gEntries.bookRunnerJockey(1, 2, 2, flatJockey->id, 1, t), nullptr);
    flatJockey->retainer = t;
    EXPECT_FALSE(gEntries.freeFirstJockey(1, 1, 3, *flatJockey));
    EXPECT_EQ(gEntries.dayAt(1)->raceAt(2, 2)->runnerJockey(1), flatJockey);
    flatJockey->retainer = nullptr;
}

TEST_F(EntriesWindowOps, BallotCutsToTheLayoutLimitByRating) {
    course->setFieldLimit(3);
    standardWindow();
    gc::trainer* player = addPlayerTrainer(100000);
    std::vector<gc::horse*> field;
    // With a limit of 3 the ballot keeps 100, 90 and 80 and drops 70 and 60. The 60 belongs to the
    // player, so exactly one of the two horses dropped calls for a letter.
    for (int rating : {90, 60, 80, 70, 100}) {
        gc::horse* h = horseOf(rating == 60 ? player : t);
        h->setRating(rating, gc::kKindFlat);
        ASSERT_EQ(gEntries.dayAt(1)->addRunner(1, 1, h, 0), nullptr);
        // addRunner fills only the race, so the horse's side is added by hand. Without it the
        // check that the balloted horse lost its entry would pass with nothing having been
        // removed.
        h->addEntry(kToday, 1, 1);
        field.push_back(h);
    }
    gEntries.runBallot(1);
    const gc::meetingRace& mr = *gEntries.dayAt(1)->raceAt(1, 1);
    ASSERT_EQ(mr.runnerCount(), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_GE(mr.runnerHorse(i)->rating(gc::kKindFlat), 80);
    EXPECT_EQ(field[1]->findEntry(1), 0);   // the player's horse missed the cut
    EXPECT_EQ(player->letterCount(), 1);    // and its trainer was told
}

TEST_F(EntriesWindowOps, ConditionsRaceWeightsAllowFilliesAndSortTheField) {
    standardWindow();
    gc::horse* colt = horseOf(t);
    colt->tail.sex = gc::kSexColt;
    gc::horse* filly = horseOf(t);
    filly->tail.sex = gc::kSexFilly;
    gc::day& d = *gEntries.dayAt(1);
    // The filly goes in first on purpose. With her allowance of 3 she carries less than the colt,
    // so the sort by weight has to swap the two.
    ASSERT_EQ(d.addRunner(1, 1, filly, 0), nullptr);
    ASSERT_EQ(d.addRunner(1, 1, colt, 0), nullptr);
    gEntries.settleRaceWeights(d, 1, 1);
    const gc::meetingRace& mr = *d.raceAt(1, 1);
    EXPECT_EQ(mr.runnerHorse(1), colt);
    EXPECT_EQ(mr.runnerWeight(1), gc::day::defaultWeight());
    EXPECT_EQ(mr.runnerWeight(2), gc::day::defaultWeight() - 3);
}

TEST_F(EntriesWindowOps, FeesTimesAndDates) {
    EXPECT_EQ(gc::entryFee(1, 0, 0), 40);
    EXPECT_EQ(gc::entryFee(23, 0, 0), 250);
    // The sum is written in its parts: race type 23 costs 250, and the higher amount adds 150 and
    // 250. Type 27 starts at 900 and gains only the 250.
    EXPECT_EQ(gc::entryFee(23, 0, 100001), 250 + 150 + 250);
    EXPECT_EQ(gc::entryFee(27, 0, 100001), 900 + 250);
    EXPECT_EQ(gc::entryFee(40, 0, 0), 0);

    standardWindow();
    // Here 0 is today, so 2 reaches the third and last row and 3 is already outside. A reference
    // that finds no race costs 0.
    EXPECT_EQ(gEntries.lookup(0, 1, 1), gc::entryFee(24, 0, 0));
    EXPECT_EQ(gEntries.lookup(2, 1, 1), gc::entryFee(24, 0, 0));
    EXPECT_EQ(gEntries.lookup(3, 1, 1), 0);    // beyond the window
    EXPECT_EQ(gEntries.lookup(14, 1, 1), 0);
    EXPECT_EQ(gEntries.lookup(0, 2, 1), 0);

    struct TimeCase {
        int meeting, race, kind, hour, minutes;
    };
    // Races are half an hour apart. Race 8 of meeting 4 goes off 7 times 30 minutes after 13:30,
    // at 17:00. Meeting 2 runs five minutes later than meeting 1, so its race 3 is at 14:35.
    for (const TimeCase& c : {TimeCase{1, 1, 1, 13, 30}, TimeCase{1, 2, 1, 14, 0}, TimeCase{2, 1, 2, 18, 35},
                              TimeCase{3, 1, 0, 9, 15}, TimeCase{4, 8, 1, 17, 0}, TimeCase{2, 3, 1, 14, 35}}) {
        int minutes = -1;
        EXPECT_EQ(gc::dayRaceTime(c.meeting, c.race, c.kind, minutes), c.hour) << c.meeting << "/" << c.race;
        EXPECT_EQ(minutes, c.minutes) << c.meeting << "/" << c.race;
    }
    // A bad reference returns 1, which could pass for an hour, and leaves the minutes alone.
    // Callers have to check the reference themselves.
    int untouched = 77;
    EXPECT_EQ(gc::dayRaceTime(0, 1, 1, untouched), 1);
    EXPECT_EQ(gc::dayRaceTime(1, 9, 1, untouched), 1);
    EXPECT_EQ(untouched, 77);

    // getRaceTime looks the race up in the current day, so race 5 of a four-race meeting is
    // refused. raceOffTimeText works from the numbers alone and gives the same race 15:30, even
    // with no current day.
    gGame.currentDay = gEntries.dayAt(1);
    EXPECT_STREQ(gc::getRaceTime(1, 2, 1), "14:00");
    EXPECT_STREQ(gc::getRaceTime(1, 1, 1), "13:30");
    EXPECT_STREQ(gc::getRaceTime(1, 5, 1), "getRaceTime:BAD ref(s)");
    EXPECT_STREQ(gc::getRaceTime(2, 1, 1), "getRaceTime:BAD ref(s)");
    // A stored card's race, of a day gone by, keeps its off time: only references that name no
    // race of any day are bad.
    EXPECT_STREQ(gc::raceOffTimeText(1, 5, 1), "15:30");
    EXPECT_STREQ(gc::raceOffTimeText(2, 1, 1), "13:35");
    gGame.currentDay = nullptr;
    EXPECT_STREQ(gc::raceOffTimeText(1, 2, 1), "14:00");
    EXPECT_STREQ(gc::raceOffTimeText(0, 1, 1), "getRaceTime:BAD ref(s)");
    EXPECT_STREQ(gc::raceOffTimeText(1, 9, 1), "getRaceTime:BAD ref(s)");
    gGame.currentDay = gEntries.dayAt(1);

    // Day 32 is one past the 31 days of January, hence the 1st of the month named by text 96. Year
    // 1 is 1986, so day 366 runs over into the 1st of January 1987.
    EXPECT_STREQ(gc::dateText(1, 32, true), "t871 1 t96 1986");
    EXPECT_STREQ(gc::dateText(1, 32, false), "1 t96 1986");
    EXPECT_STREQ(gc::dateText(1, 0, true), "t630");
    EXPECT_STREQ(gc::dateText(1, 366, false), "1 t95 1987");
    EXPECT_STREQ(gc::dayMonthText(59), "28 t96");
    // 365 + 31 is day 396, which wraps to day 31 of the next year. This text carries no year, so
    // the wrap does not show in it.
    EXPECT_STREQ(gc::dayMonthText(365 + 31), "31 t95");
    EXPECT_STREQ(gc::calendarYearText(3), "1988");
}

TEST_F(EntriesWindowOps, DistanceTextsAndTravelCharges) {
    gc::stable* yard = t->stable();
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(yard->location, nullptr);
    yard->location->region = 1;
    const int miles = yard->location->travelDistance(*course->location);
    EXPECT_EQ(std::string(gc::raceEntries::courseDistanceText(t->id, course->worldId, false)),
              "Dist: " + std::to_string(miles) + " miles");
    EXPECT_EQ(std::string(gc::raceEntries::courseDistanceText(t->id, course->worldId, true)),
              std::to_string(miles) + " miles");
    standardWindow();
    EXPECT_EQ(std::string(gEntries.meetingDistanceText(t->id, 1, 1)), "Dist: " + std::to_string(miles) + "miles");

    // Hired transport costs half a unit a mile at home; a vehicle its own rate.
    EXPECT_EQ(gc::raceEntries::travelCharge(t->id, course->worldId, 1), static_cast<int>(miles * 0.5f));
    yard->vehicleCount = 1;
    yard->vehicles[0] = std::make_unique<gc::transport>(gc::transport::kLargeLorry);
    // The cost rate is stored in hundredths of a unit a mile; 100 would mean one unit for each
    // mile.
    const float rate = static_cast<float>(yard->vehicles[0]->costRate) / 100.0f;
    EXPECT_EQ(gc::raceEntries::travelCharge(t->id, course->worldId, 1), static_cast<int>(miles * rate));
    EXPECT_EQ(gc::raceEntries::travelCharge(t->id, 999999, 1), 0);
    EXPECT_EQ(gc::raceEntries::travelCharge(addTrainer()->id, course->worldId, 1), 0);   // no stable
}

TEST_F(EntriesWindowOps, HandMadeWindowBytesAndBadSections) {
    // One day, no meetings: version, count, then the day (day, year, two flags, meetings).
    gc::binaryWriter w;
    for (int32_t v : {1, 1, kToday, 3}) w.i32(v);
    w.u8(1);
    w.u8(0);
    w.i32(0);
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(gEntries.load(in));
    ASSERT_EQ(gEntries.dayCount(), 1);
    EXPECT_EQ(gEntries.dayAt(1)->dayOfYear, kToday);
    // The year is taken from the bytes and not from the running game. Saving the window again must
    // then give back the same bytes.
    EXPECT_EQ(gEntries.dayAt(1)->year, 3);
    EXPECT_EQ(gEntries.dayAt(1)->fieldsFilled, 1);
    gc::binaryWriter again;
    gEntries.save(again);
    EXPECT_EQ(again.buffer(), w.buffer());

    struct Bad {
        const char* what;
        std::vector<int32_t> words;
    };
    // Each section breaks one rule: 38 is one day more than the window's 37, and the short one
    // stops after the day number. The window loaded above must still hold its single day after
    // each failure.
    const Bad bad[] = {
        {"wrong version", {2, 0}},
        {"too many days", {1, 38}},
        {"negative day count", {1, -1}},
        {"short", {1, 1, kToday}},
    };
    for (const Bad& b : bad) {
        gc::binaryWriter bw;
        for (int32_t v : b.words) bw.i32(v);
        gc::binaryReader bin(bw.buffer());
        EXPECT_FALSE(gEntries.load(bin)) << b.what;
        EXPECT_EQ(gEntries.dayCount(), 1) << b.what;
    }
    // Four meetings in a day are refused.
    gc::binaryWriter four;
    for (int32_t v : {1, 1, kToday, 3}) four.i32(v);
    four.u8(0);
    four.u8(0);
    four.i32(4);
    gc::binaryReader fourIn(four.buffer());
    EXPECT_FALSE(gEntries.load(fourIn));
    EXPECT_EQ(gEntries.dayCount(), 1);
}

TEST_F(EntriesWindowOps, ConditionsTestAnswersItsTexts) {
    gc::horse* h = horseOf(t);
    h->setRating(85, gc::kKindFlat);
    struct Case {
        const char* what;
        int raceType, ageCode, age;
        bool maidenWon;
        int text;   // 0: passes
    };
    // Types 6 and 7 test both sides of a rating limit with the same horse: 85 is above 80 and
    // refused, while 85 against 85 passes, so the limit itself is allowed.
    const Case cases[] = {
        {"passes a conditions race", 24, 0, 4, false, 0},
        {"too old for three-year-olds", 24, 2, 4, false, 33},
        {"a winner in a maiden", 1, 0, 4, true, 28},
        {"a maiden in a maiden", 1, 0, 4, false, 0},
        {"rated 85 in a handicap up to 80", 6, 0, 4, false, 31},
        {"rated 85 in a handicap up to 85", 7, 0, 4, false, 0},
    };
    for (const Case& c : cases) {
        // One horse serves all the cases, so its maiden mark is set afresh each time and no win
        // carries over to the next.
        h->results.maiden[gc::kCodeFlat] = c.maidenWon ? 0 : 1;
        const char* text = gc::day::checkConditions(*h, c.raceType, 0, 0, 0, c.ageCode, c.age);
        if (c.text == 0) {
            EXPECT_EQ(text, nullptr) << c.what;
        } else {
            ASSERT_NE(text, nullptr) << c.what;
            EXPECT_STREQ(text, loc_text(c.text)) << c.what;
        }
    }
    gc::horse* unrated = horseOf(t);
    // A horse with no rating is refused for a handicap and for a claimer with text 33, the same
    // text as for a wrong age.
    EXPECT_STREQ(gc::day::checkConditions(*unrated, 5, 0, 0, 0, 0, 4), loc_text(33));
    EXPECT_STREQ(gc::day::checkConditions(*unrated, gc::racingRules::kClaimer, 0, 0, 0, 0, 4), loc_text(33));
}

TEST_F(EntriesWindowOps, PendingRequestsBecomeEntriesAndLetters) {
    std::vector<gc::day> days;
    for (int row = 1; row <= 2; ++row) days.push_back(makeDay(row, {{course, 1}}));
    // Requests find their race by this reference. It has to be set before the window is loaded,
    // because the window is built from the days' saved bytes; index 1 here is row 2.
    days[1].raceAt(1, 2)->programmeRef = 5001;
    loadWindow(days);
    gc::trainer* player = addPlayerTrainer(100000);
    gc::stable* yard = giveStable(*player);
    yard->vehicleCount = 1;   // one horse box: one horse to the meeting
    yard->vehicles[0] = std::make_unique<gc::transport>(gc::transport::kHorseBox);
    gc::horse* keen = addHorse(1, 4);
    gc::horse* alsoKeen = addHorse(1, 4);
    gc::horse* busy = addHorse(1, 4);
    for (gc::horse* h : {keen, alsoKeen, busy}) stableHorse(*player, h);
    gc::day& d2 = *gEntries.dayAt(2);
    busy->addEntry(d2.dayOfYear, 1, 4);   // entered that day already: not eligible
    for (gc::horse* h : {keen, alsoKeen, busy})
        EXPECT_EQ(player->addEntryRequest(gc::kEntryRequestKind, 5001, player->yardIndexOf(h)), 0);
    // No race in the window has this reference, so the request can be neither met nor refused yet.
    EXPECT_EQ(player->addEntryRequest(gc::kEntryRequestKind, 7777, player->yardIndexOf(keen)), 0);

    gEntries.makeEntry(player);
    const gc::meetingRace& mr = *d2.raceAt(1, 2);
    EXPECT_EQ(mr.runnerCount(), 1);   // the box carries one of the two
    // Either of the two keen horses may get the place. The sum only shows that one of them ran,
    // and the count above shows that it was not both.
    EXPECT_NE(mr.runnerOf(keen) + mr.runnerOf(alsoKeen), 0);
    EXPECT_EQ(mr.runnerOf(busy), 0);
    ASSERT_EQ(player->letterCount(), 3);
    std::vector<int> kinds, refusals;
    for (int n = 1; n <= 3; ++n) {
        kinds.push_back(player->letter(n)->kind);
        // The refusal's reason shows in the body: not eligible (1) or no transport (0).
        if (player->letter(n)->kind == 12)
            refusals.push_back(player->letter(n)->body.value_or("").find("not eligible") != std::string::npos ? 1 : 0);
    }
    // Sorted because the order in which the requests are answered is not fixed here: one
    // acceptance of kind 11 and two refusals of kind 12 are expected, in whatever order they come.
    std::sort(kinds.begin(), kinds.end());
    std::sort(refusals.begin(), refusals.end());
    EXPECT_EQ(kinds, (std::vector<int>{11, 12, 12}));
    EXPECT_EQ(refusals, (std::vector<int>{0, 1}));   // transport, and not eligible
    // Requests for races of the window are used up; the one for a race not in it waits.
    ASSERT_NE(player->requests(), nullptr);
    EXPECT_EQ(player->requests()->count(), 1);
}

TEST_F(EntriesWindowOps, HorseWithdrawingItsEntriesEmptiesItsPlaces) {
    standardWindow(gc::racingRules::kListed);
    gc::horse* h = horseOf(t);
    bool flag = false;
    ASSERT_EQ(gEntries.enterHorse(2, 1, 1, h, 0, flag), nullptr);
    ASSERT_EQ(gEntries.enterHorse(3, 1, 2, h, 0, flag), nullptr);
    ASSERT_EQ(gEntries.bookRunnerJockey(3, 1, 2, flatJockey->id, 1, t), nullptr);
    // The withdrawal starts from the horse here and not from the window. It has to reach the races
    // in rows 2 and 3 and the jockey booked for the second of them.
    h->withdrawEntries(true, gEntries);
    EXPECT_EQ(h->entryCount(), 0);
    EXPECT_EQ(gEntries.dayAt(2)->raceAt(1, 1)->runnerOf(h), 0);
    EXPECT_EQ(gEntries.dayAt(3)->raceAt(1, 2)->runnerOf(h), 0);
    EXPECT_EQ(flatJockey->booking(3, 1, 2), 0);   // no booking outlives its ride
    // The horse's view of the window: counts, and missing races read as closed.
    EXPECT_EQ(gEntries.meetingCount(2), 1);
    EXPECT_EQ(gEntries.raceCount(2, 1), 4);
    EXPECT_EQ(gEntries.raceCount(2, 2), 0);
    EXPECT_TRUE(gEntries.raceClosed(2, 1, 9));
    EXPECT_FALSE(gEntries.raceClosed(2, 1, 1));
    EXPECT_EQ(gEntries.raceType(2, 1, 1), gc::racingRules::kListed);
    EXPECT_EQ(gEntries.meetingCourseId(2, 1), course->worldId);
    EXPECT_EQ(gEntries.meetingCourseId(2, 2), 0);
}

}  // namespace

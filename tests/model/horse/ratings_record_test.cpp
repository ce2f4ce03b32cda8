// A horse's race record: recordRun's updates of the per-code record, result table and form, the
// record resets, the winner tests, race entries in the entries window and entry conditions.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "tests/model/horse/ratings_test_horse.h"

namespace {

using ratingstest::HorseRulesWorld;

// Baseline result that the tests alter field by field. The day, 100, equals the fixture's
// gGame.today. The kind field keeps its default, and the tests then find the run under index 0 of
// the per-code arrays, the flat code; jumps runs set kind themselves and land in index 1.
gc::runResult flatRun(int position, int runners) {
    gc::runResult r;
    r.position = position;
    r.runners = runners;
    r.today = 100;
    r.courseId = 100003;
    r.subCourseNumber = 2;
    r.going = 4;
    r.distance = 8.0f;
    r.raceType = gc::racingRules::kConditions;
    r.prize = 5000;
    return r;
}

class RecordRun : public HorseRulesWorld {};

// One runner makes the run a walk-over: the form shows w instead of 1, yet wins, season totals,
// prize money and the result table are updated as for any other win.
TEST_F(RecordRun, WalkOverWinIsRecorded) {
    gc::horse h = blank();
    h.recordRun(flatRun(1, 1));
    EXPECT_STREQ(h.formFigures(false), "w");
    EXPECT_EQ(h.career.wins[0], 1);
    EXPECT_EQ(h.career.seasonWins[0], 1);
    EXPECT_EQ(h.career.runs[0], 1);
    EXPECT_EQ(h.career.prizeMoney[0], 5000);
    EXPECT_EQ(h.career.seasonPrizeMoney[0], 5000);
    // The maiden flag is kept per code: a flat win clears index 0 and leaves the jumps flag at 1.
    EXPECT_EQ(h.results.maiden[0], 0);
    EXPECT_EQ(h.results.maiden[1], 1);
    EXPECT_EQ(h.career.daysSinceRun[0], 0);
    EXPECT_EQ(h.career.daysSinceWin[0], 0);
    EXPECT_EQ(h.tail.lastRunDay, 100);
    EXPECT_TRUE(h.wonOnCourse(100003, 2));
    // With a single win the mean is that win's own distance.
    EXPECT_EQ(h.career.meanWinDistance[0], 8.0f);
    // The flag index is the going less one, so going 4 sets flag 3.
    EXPECT_EQ(h.results.goingWin[3], 1);
    int w = 0, p = 0, u = 0;
    // The three counts come back through the reference arguments as wins, places and unplaced runs
    // for that distance. The same variables are reused for the going band below.
    h.distanceResults(8, w, p, u);
    EXPECT_EQ(std::tie(w, p, u), std::make_tuple(1, 0, 0));
    h.goingBandResults(gRules.goingBand(4), w, p, u);
    EXPECT_EQ(w, 1);
}

// With allPlacings off three places count, so a 4th shows as 0; with it on a 7th keeps its digit
// and a 12th is still 0. The rows that set two flags fix which one wins: d before F, R before U, U
// before B, B before F and F before P. The finishing position, 5, plays no part in those rows. A
// dead heat at position 2 is written as 1.
TEST_F(RecordRun, FiguresFollowPlacesAndOutcomeFlags) {
    struct Case {
        int position, runners;
        bool allPlacings;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        void (*flags)(gc::runResult&);
        char figure;
    };
    auto none = [](gc::runResult&) {};
    const Case cases[] = {
        {2, 10, false, none, '2'},
        {3, 10, false, none, '3'},
        {4, 10, false, none, '0'},
        {7, 12, true, none, '7'},
        {12, 14, true, none, '0'},
        {5, 10, false, [](gc::runResult& r) { r.dFlag = true; r.fell = true; }, 'd'},
        {5, 10, false, [](gc::runResult& r) { r.refused = true; r.unseated = true; }, 'R'},
        {5, 10, false, [](gc::runResult& r) { r.unseated = true; r.broughtDown = true; }, 'U'},
        {5, 10, false, [](gc::runResult& r) { r.broughtDown = true; r.fell = true; }, 'B'},
        {5, 10, false, [](gc::runResult& r) { r.fell = true; r.pulledUp = true; }, 'F'},
        {5, 10, false, [](gc::runResult& r) { r.pulledUp = true; }, 'P'},
        {2, 10, false, [](gc::runResult& r) { r.deadHeat = true; }, '1'},
    };
    for (const Case& c : cases) {
        // Assigned for every row, because the setting is global and a row with true would
        // otherwise carry over into the next.
        gHorseRuleSettings.allPlacings = c.allPlacings;
        // A new horse for each row keeps the form string down to the single figure being compared.
        gc::horse h = blank();
        gc::runResult run = flatRun(c.position, c.runners);
        c.flags(run);
        h.recordRun(run);
        EXPECT_EQ(std::string(h.formFigures(false)), std::string(1, c.figure))
            << "position " << c.position << " of " << c.runners;
    }
}

// A game's own rules count nine places: a mid-field run keeps its position in the form, and form
// made of wins scores above zero while mid-field and unplaced runs score lower in that order.
TEST_F(RecordRun, TheGamesOwnRulesCountNinePlaces) {
    gHorseRuleSettings = gc::horseRuleSettings{};
    // Runs the positions in the order given, so the last one becomes the latest figure. The field
    // of 14 is large enough for every position used below.
    auto formOf = [](std::initializer_list<int> positions) {
        gc::horse h = blank();
        for (int p : positions) h.recordRun(flatRun(p, 14));
        return h;
    };
    EXPECT_STREQ(formOf({6}).formFigures(false), "6");
    EXPECT_STREQ(formOf({9, 4}).formFigures(false), "94");
    EXPECT_STREQ(formOf({12}).formFigures(false), "0");
    // Only the order of the three scores and the sign of the first are checked, so the weights
    // inside formScore can change without breaking this test as long as that order holds.
    const int winner = formOf({1, 1, 1, 1}).formScore(false);
    const int midField = formOf({5, 6, 5, 6}).formScore(false);
    const int unplaced = formOf({11, 12, 13, 14}).formScore(false);
    EXPECT_GT(winner, 0);
    EXPECT_GT(winner, midField);
    EXPECT_GT(midField, unplaced);
}

// Five runs on one horse: wins at 6, 10 and 40, and a 2nd and a 6th at 8. The checks after them
// depend on that exact sequence, as the form 11201 shows with the latest run on the right.
TEST_F(RecordRun, ResultTableAndMeanWinningDistance) {
    gHorseRuleSettings.allPlacings = false;   // three counted places: the 6th below is unplaced
    gc::horse h = blank();
    gc::runResult run = flatRun(1, 8);
    run.distance = 6.0f;
    run.going = 9;
    h.recordRun(run);
    run.distance = 10.0f;
    run.going = 10;
    h.recordRun(run);   // the same course and sub-course again: kept once
    // Starting again from flatRun puts the distance back to 8 and the going back to 4, so the next
    // two runs both fall in the row for 8.
    run = flatRun(2, 8);
    h.recordRun(run);
    run = flatRun(6, 8);
    h.recordRun(run);
    run = flatRun(1, 8);
    run.distance = 40.0f;   // beyond the table's rows: counted nowhere, read nowhere
    h.recordRun(run);

    EXPECT_EQ(h.courseWins.size(), 1u);
    // The 40 still enters the mean although the distance table has no row for it: 56 / 3 is about
    // 18.67.
    EXPECT_NEAR(h.career.meanWinDistance[0], (6.0f + 10.0f + 40.0f) / 3.0f, 0.01f);
    // Goings 9 and 10 both land in index 7, and two wins there still leave 1, so this is a flag
    // and not a count.
    EXPECT_EQ(h.results.goingWin[7], 1) << "the all-weather goings share the last flag";
    int w = 0, p = 0, u = 0;
    // The 2nd counts as a place and the 6th as unplaced; none of the three wins was at 8.
    h.distanceResults(8, w, p, u);
    EXPECT_EQ(std::tie(w, p, u), std::make_tuple(0, 1, 1));
    // A distance outside the table gives three zeros rather than an error, even though the horse
    // has won at 40.
    h.distanceResults(40, w, p, u);
    EXPECT_EQ(std::tie(w, p, u), std::make_tuple(0, 0, 0));
    EXPECT_STREQ(h.formFigures(false), "11201");
    EXPECT_EQ(h.career.runs[0], 5);
    EXPECT_EQ(h.career.wins[0], 3);
    // Course, distance and going all match a win, which gives 7; the same query with the last
    // argument true gives 4. A single match gives 1 for the course, 2 for the distance and 3 for
    // the going, and no match gives 0. An argument of 0 leaves that test out.
    EXPECT_EQ(h.winnerCode(100003, 2, 6, 9, false), 7);
    EXPECT_EQ(h.winnerCode(100003, 2, 6, 9, true), 4);
    // Sub-course 1 is not the sub-course 2 that was won on, and there is no win at 7 or on going
    // 3.
    EXPECT_EQ(h.winnerCode(100003, 1, 7, 3, false), 0);
    EXPECT_EQ(h.winnerCode(0, 0, 10, 0, false), 2);
    // Going 8 matches although no win was on it: its flag, index 7, is the one that goings 9 and
    // 10 have set.
    EXPECT_EQ(h.winnerCode(0, 0, 0, 8, false), 3);
    EXPECT_EQ(h.winnerCode(100003, 2, 0, 0, false), 1);
    // Course and distance match and the going is left out, so the tag joins two texts inside one
    // pair of brackets.
    EXPECT_EQ(std::string(h.winnerTag(100003, 2, 6, 0, false)),
              std::string("[") + loc_text(831) + loc_text(832) + "]");
    // No match gives an empty string and not a null pointer, which this comparison would reject.
    EXPECT_STREQ(h.winnerTag(0, 0, 0, 0, false), "");
}

// One hurdles win shows the two ways of indexing: the career counters go by code, here 1 for
// jumps, while ratings go by kind, here 2 from the obstacle kind.
TEST_F(RecordRun, CodeKindAndRecordCounters) {
    gc::horse h = blank(6);
    // Must be set before the run, since the win in a handicap stores the rating the horse holds at
    // that moment.
    h.career.rating[2] = 110;
    gc::runResult run = flatRun(1, 12);
    run.kind = gc::kKindHurdles;
    run.obstacleKind = 2;
    run.raceType = 10;   // a rated handicap
    run.obstaclesTaken = 8;
    run.jumpingErrors = 2;
    run.featureRace = true;
    run.programmeKey = 77;
    run.programmeValue = 88;
    run.raceRef = 200005;
    run.raceValue = 9;
    h.recordRun(run);
    EXPECT_STREQ(h.formFigures(true), "1");
    EXPECT_STREQ(h.formFigures(false), "");
    EXPECT_EQ(h.career.wins[1], 1);
    EXPECT_EQ(h.career.wins[0], 0);
    EXPECT_EQ(h.career.handicapWinRating[2], 110);
    // Experience over hurdles grows by the obstacles taken, 8, whereas jumpsExperience below grows
    // by one for the run.
    EXPECT_EQ(h.attributes.hurdleExperience, 8);
    EXPECT_EQ(h.attributes.jumpingErrors, 2);
    EXPECT_EQ(h.attributes.jumpsExperience, 1);
    EXPECT_GE(h.attributes.jumpAbilityCap, 1) << "a first jumps run gives a horse a jumping cap";
    int runs = 0, places = 0, wins = 0;
    // The last argument is the code, 1 for jumps. The place count is written too but is not
    // compared.
    h.featureHandicapRecord(runs, places, wins, 1);
    EXPECT_EQ(std::tie(runs, wins), std::make_tuple(1, 1));
    // An ASSERT, because the next line dereferences the entry and must not run when there is none.
    ASSERT_EQ(h.bigWinCount(), 1);
    const gc::bigWinEntry& big = *h.bigWinFromEnd(1);
    EXPECT_EQ(big.raceKey, 77);
    EXPECT_EQ(big.raceRef, 200005);
    // The entry's raceValue comes from the run's programmeValue, 88. The run's own raceValue, 9,
    // is the number expected in horseFigure below.
    EXPECT_EQ(big.raceValue, 88);
    EXPECT_EQ(big.year, gGame.yearNumber);
    EXPECT_EQ(big.fieldSize, 12);
    EXPECT_EQ(big.horseFigure, 9);

    // A run that is not to be recorded leaves the day counters alone but still counts.
    gc::horse quiet = blank();
    gc::runResult silent = flatRun(3, 10);
    silent.noRecord = true;
    quiet.recordRun(silent);
    // Here -1 means never run, so the day counter still reads as if the horse had not raced while
    // runs has gone up to 1.
    EXPECT_EQ(quiet.career.daysSinceRun[0], -1);
    EXPECT_EQ(quiet.tail.lastRunDay, 0);
    EXPECT_EQ(quiet.career.runs[0], 1);
}

// A win sets the count of defeats back to 0, and a good place takes one off without going below 0:
// 2nd of 6 turns 3 into 2 and leaves 0 at 0. The field size matters, as 2nd of 4 adds a defeat
// while 3rd of 6 does not. At the limit of 6 a further defeat leaves the count at 6.
TEST_F(RecordRun, DefeatRunAndBehaviour) {
    struct Case {
        int start, position, runners, after;
    };
    const Case cases[] = {{0, 2, 4, 1}, {0, 3, 6, 0}, {0, 4, 6, 1}, {3, 2, 6, 2},
                          {3, 1, 6, 0}, {6, 5, 9, 6}, {0, 2, 6, 0}};
    for (const Case& c : cases) {
        gc::horse h = blank();
        h.attributes.defeatLimit = 6;
        h.attributes.defeatRun = static_cast<uint8_t>(c.start);
        h.recordRun(flatRun(c.position, c.runners));
        EXPECT_EQ(h.attributes.defeatRun, c.after) << c.position << " of " << c.runners << " from " << c.start;
    }
    gc::horse h = blank();
    // Two defeats reach a limit of 2, and reaching the limit is enough for the horse to lose
    // heart.
    h.attributes.defeatLimit = 2;
    h.recordRun(flatRun(8, 9));
    h.recordRun(flatRun(8, 9));
    EXPECT_TRUE(h.hasLostHeart());

    // A behaviour fades with racing (not past 0); a maximal one never does.
    gc::horse shy = blank();
    shy.attributes.unusualBehaviour = 4;
    shy.attributes.behaviourIntensity = 5;
    shy.recordRun(flatRun(3, 8));
    // One run takes at least 4 off the starting 5. The check is an upper bound, and the second run
    // then has to end on exactly 0.
    EXPECT_LE(shy.attributes.behaviourIntensity, 1);
    shy.recordRun(flatRun(3, 8));
    EXPECT_EQ(shy.attributes.behaviourIntensity, 0);
    shy.attributes.behaviourIntensity = 255;
    shy.recordRun(flatRun(3, 8));
    EXPECT_EQ(shy.attributes.behaviourIntensity, 255);
    // Greenness wears off one run at a time.
    shy.attributes.green = 1;
    shy.recordRun(flatRun(3, 8));
    // The first run already uses up the 1, so this one checks that the value stays at 0.
    shy.recordRun(flatRun(3, 8));
    EXPECT_EQ(shy.attributes.green, 0);
}

TEST_F(RecordRun, ResetsAndSeasonClears) {
    // A horse with a flat win and a jumps second, so both codes hold season figures that a clear
    // can remove or leave.
    auto raced = [] {
        gc::horse h = blank();
        h.career.rating[0] = 80;
        h.recordRun(flatRun(1, 8));
        gc::runResult jumps = flatRun(2, 8);
        jumps.kind = gc::kKindFences;
        jumps.obstacleKind = 1;
        h.recordRun(jumps);
        return h;
    };
    struct Case {
        int which;
        bool flatCleared, jumpsCleared;
    };
    // The argument selects what is cleared: 0 the flat season, 1 the jumps season and 2 both.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}}) {
        gc::horse h = raced();
        h.clearSeason(c.which);
        // Comparing two truth values checks both directions: a code that is not selected must keep
        // its figures, not merely be allowed to.
        EXPECT_EQ(h.career.seasonRuns[0] == 0, c.flatCleared) << "which " << c.which;
        EXPECT_EQ(h.career.seasonWins[0] == 0, c.flatCleared) << "which " << c.which;
        EXPECT_EQ(h.career.seasonPrizeMoney[0] == 0, c.flatCleared) << "which " << c.which;
        EXPECT_EQ(h.career.seasonRuns[1] == 0, c.jumpsCleared) << "which " << c.which;
        EXPECT_EQ(h.career.runs[0], 1) << "career totals stay";
    }
    gc::horse h = raced();
    h.attributes.workload = 3;
    h.attributes.ailmentDays = 9;
    h.resetCareer();
    EXPECT_TRUE(h.isUnraced());
    // The argument 3 asks about both codes together.
    EXPECT_TRUE(h.neverRanIn(3));
    EXPECT_FALSE(h.isRated(0));
    EXPECT_EQ(h.career.handicapWinRating[0], -1);
    EXPECT_STREQ(h.formFigures(false), "");
    EXPECT_STREQ(h.formFigures(true), "");
    EXPECT_TRUE(h.courseWins.empty());
    // The flat win had cleared this flag, so the reset has to set it to 1 again rather than zero
    // it with the counters.
    EXPECT_EQ(h.results.maiden[0], 1);
    EXPECT_EQ(h.attributes.ailmentDays, 0);
    // Workload goes from 3 to 2 and not to 0, unlike the ailment days.
    EXPECT_EQ(h.attributes.workload, 2);
    EXPECT_EQ(h.totalPrizeMoney(), 0);
    EXPECT_EQ(h.tripleRuns(gc::classTriple(3, 0)), 0);
}

// The answer is the smaller of the two day counts, but -1 stands for never and must not win that
// comparison: -1 and 7 give 7, 9 and 4 give 4, and only two -1 values give -1.
TEST_F(RecordRun, DaysSinceLastRun) {
    struct Case {
        int flat, jumps, last;
        bool neverFlat, neverBoth;
    };
    const Case cases[] = {{-1, -1, -1, true, true}, {5, -1, 5, false, false},
                          {-1, 7, 7, true, false},  {9, 4, 4, false, false}};
    for (const Case& c : cases) {
        gc::horse h = blank();
        h.career.daysSinceRun[0] = c.flat;
        h.career.daysSinceRun[1] = c.jumps;
        EXPECT_EQ(h.daysSinceLastRun(), c.last);
        EXPECT_EQ(h.neverRanIn(0), c.neverFlat);
        EXPECT_EQ(h.neverRanIn(3), c.neverBoth);
    }
}

// An entries window of hand-made meetings for the entry operations.
class FakeWindow : public gc::raceEntryWindow {
public:
    // One race description answers for every day, meeting and race number, so a test sets the
    // conditions once for all entries.
    struct Race {
        int type = gc::racingRules::kConditions;
        int ageCode = 0;
        int field = 10;
        bool closed = false;
    };
    int meetings = 2;
    int races = 6;
    Race race;
    // Calls are logged as row, meeting and race, in the order they arrive.
    std::vector<std::tuple<int, int, int>> removed, refilled, withdrawn;
    // The answer removeHorse gives; false stands for a horse that was not in that race.
    bool accepts = true;

    int meetingCount(int) const override { return meetings; }
    int raceCount(int, int) const override { return races; }
    bool raceClosed(int, int, int) const override { return race.closed; }
    int fieldSize(int, int, int) const override { return race.field; }
    int raceType(int, int, int) const override { return race.type; }
    int ageCode(int, int, int) const override { return race.ageCode; }
    bool removeHorse(int row, int meeting, int r, gc::horse&) override {
        removed.emplace_back(row, meeting, r);
        return accepts;
    }
    bool refillPlace(int row, int meeting, int r, bool, gc::horse&, int) override {
        refilled.emplace_back(row, meeting, r);
        return true;
    }
    void withdrawRunner(int row, int meeting, int r, gc::horse&) override { withdrawn.emplace_back(row, meeting, r); }
};

class Entries : public HorseRulesWorld {
protected:
    static std::vector<int> days(const gc::horse& h) {
        std::vector<int> out;
        for (const gc::raceEntry& e : h.entries) out.push_back(e.day);
        return out;
    }
};

// The list is sorted by place in the season and not by day number, so day 5 comes after day 360.
// Window days count from 1 for today: day n is today + n - 1, and 350 + 20 = 370 wraps to day 5 of
// the next year.
TEST_F(Entries, KeptInSeasonOrderAcrossTheYearEnd) {
    gGame.racingCode = gc::kJumpsOnly;   // the season runs from day 280 to day 120
    gGame.today = 350;
    gc::horse h = blank();
    EXPECT_TRUE(h.addEntry(360, 1, 2));
    EXPECT_TRUE(h.addEntry(5, 1, 1));
    EXPECT_TRUE(h.addEntry(352, 2, 3));
    EXPECT_FALSE(h.addEntry(5, 1, 1)) << "the same entry twice";
    EXPECT_TRUE(h.addEntry(5, 1, 2));
    EXPECT_EQ(days(h), (std::vector<int>{352, 360, 5, 5}));
    // Both entries on day 5 are at the same meeting, and race 1 stays ahead of race 2.
    EXPECT_EQ(h.entries[2].race, 1);
    EXPECT_EQ(h.entryCount(), 4);

    // The result is a position counted from 1, with 0 for no entry. On day 5 it is 3, the first of
    // the two entries there.
    EXPECT_EQ(h.findEntry(3), 1) << "window day 3 is day 352";
    EXPECT_EQ(h.findEntry(21), 3) << "window day 21 is day 5 of the next year";
    EXPECT_EQ(h.findEntry(2), 0);
    int day = 0, race = 0, meeting = 0;
    // Positions run from 1 to entryCount, so 0 and 5 are refused. The results come back as day,
    // race, meeting, whereas addEntry takes day, meeting, race.
    EXPECT_TRUE(h.entryAt(2, day, race, meeting));
    EXPECT_EQ(std::tie(day, race, meeting), std::make_tuple(360, 2, 1));
    EXPECT_FALSE(h.entryAt(0, day, race, meeting));
    EXPECT_FALSE(h.entryAt(5, day, race, meeting));
    EXPECT_TRUE(h.lastEntry(day, race, meeting));
    EXPECT_EQ(day, 5);
    EXPECT_EQ(h.daysToLastEntry(350), 20);
    // Negative once the entry's day has passed: 5 - 8 = -3.
    EXPECT_EQ(h.daysToLastEntry(8), -3);
    EXPECT_EQ(h.seasonDaysToLastEntry(350), 20);

    EXPECT_TRUE(h.removeEntry(360, 1, 2));
    EXPECT_FALSE(h.removeEntry(360, 1, 2));
    // The entry on the given day goes as well, while day 5 stays because it is later in the season
    // despite its smaller number.
    h.dropPastEntries(352);
    EXPECT_EQ(days(h), (std::vector<int>{5, 5}));
    h.clearEntries();
    EXPECT_EQ(h.daysToLastEntry(350), -1);
    EXPECT_EQ(h.seasonDaysToLastEntry(350), -1);
    EXPECT_FALSE(h.lastEntry(day, race, meeting));
}

TEST_F(Entries, WithdrawalsAskTheWindow) {
    gc::horse h = blank();
    h.addEntry(100, 1, 1);   // today
    h.addEntry(103, 1, 2);
    h.addEntry(110, 2, 4);
    h.addEntry(111, 3, 1);   // its meeting has gone
    FakeWindow window;
    // The window has two meetings, so the entry at meeting 3 goes and the number dropped is
    // returned.
    EXPECT_EQ(h.dropVanishedEntries(window), 1);
    EXPECT_EQ(days(h), (std::vector<int>{100, 103, 110}));

    // With false, today's entry is kept. Days 103 and 110 become window rows 4 and 11, since today
    // is row 1.
    h.withdrawEntries(false, window);
    EXPECT_EQ(days(h), (std::vector<int>{100}));
    EXPECT_EQ(window.removed, (std::vector<std::tuple<int, int, int>>{{4, 1, 2}, {11, 2, 4}}));
    EXPECT_EQ(window.refilled.size(), 2u);
    h.addEntry(104, 1, 1);
    window.accepts = false;   // not entered there after all: no place to fill
    // With true, today's entry goes too. The entries are dropped even though the window refuses
    // both, but a place is refilled only after removeHorse has returned true.
    h.withdrawEntries(true, window);
    EXPECT_TRUE(h.entries.empty());
    EXPECT_EQ(window.refilled.size(), 2u);
}

// An open race is normally left. A closed one is kept, a field of 3 is kept only when declaredOnly
// is set, and a group race is kept when its group number is within the limit: group 2 stays with
// limit 2 and goes with limit 1. A limit of 0 protects no group race here.
TEST_F(Entries, OpenRacesKeepClosedSmallAndHighLevelOnes) {
    struct Case {
        FakeWindow::Race race;
        int levelLimit;
        bool declaredOnly, kept;
    };
    const Case cases[] = {
        {{gc::racingRules::kConditions, 0, 10, false}, 0, false, false},
        {{gc::racingRules::kConditions, 0, 10, true}, 0, false, true},
        {{gc::racingRules::kConditions, 0, 3, false}, 0, true, true},
        {{gc::racingRules::kConditions, 0, 3, false}, 0, false, false},
        {{gc::racingRules::kGroup2, 0, 10, false}, 2, false, true},
        {{gc::racingRules::kGroup2, 0, 10, false}, 1, false, false},
        {{gc::racingRules::kGroup1, 0, 10, false}, 3, false, true},
    };
    for (const Case& c : cases) {
        gc::horse h = blank();
        // Day 100 is today, so only the entry on day 105 can be withdrawn and the count returned
        // is 0 or 1.
        h.addEntry(100, 1, 1);
        h.addEntry(105, 1, 1);
        FakeWindow window;
        window.race = c.race;
        const int removed = h.withdrawFromOpenRaces(c.levelLimit, c.declaredOnly, window);
        EXPECT_EQ(removed, c.kept ? 0 : 1) << "type " << c.race.type << " limit " << c.levelLimit;
        EXPECT_EQ(h.entryCount(), c.kept ? 2 : 1) << "today's entry always stays";
    }
}

TEST_F(Entries, BarredRacesAndEntryGaps) {
    gc::horse h = blank(4);
    h.addEntry(101, 1, 1);
    FakeWindow window;
    window.race.ageCode = gc::racingRules::kTwoAndThreeYearOlds;
    h.withdrawFromBarredRaces(window);
    EXPECT_TRUE(h.entries.empty());
    // Barred races go through withdrawRunner, not through the removeHorse and refillPlace pair
    // that withdrawEntries uses.
    EXPECT_EQ(window.withdrawn.size(), 1u);
    h.addEntry(101, 1, 1);
    window.race.ageCode = 3;   // four-year-olds only
    h.withdrawFromBarredRaces(window);
    EXPECT_EQ(h.entryCount(), 1);
    // Age code 0 admits any age, here 9.
    EXPECT_TRUE(gc::horse::ageAllowed(0, 9));
    EXPECT_FALSE(gc::horse::ageAllowed(1, 3));

    // The entry kept on day 101 blocks that day; the next line shows that day 102 is free.
    EXPECT_FALSE(h.canTakeEntryOn(100, 2, 3)) << "window day 2 is day 101";
    EXPECT_TRUE(h.canTakeEntryOn(100, 3, 3));
}

// Each decimal digit of the code is a separate condition, and 0 in a place means none. From the
// right they are the most runs, the most wins, the class that must not have been won, having run
// before, and the group that must not have been won. Code 300 rejects a class 2 winner, but 100
// accepts it because only class 1 counts there.
TEST_F(Entries, ConditionsOfARace) {
    struct Case {
        int code, runs, wins;
        bool ranBefore, groupWin, classTwoWin, meets;
    };
    const Case cases[] = {
        {0, 0, 0, false, false, false, true},       // no conditions
        {1000, 0, 0, false, false, false, false},   // must have run
        {1000, 1, 0, true, false, false, true},
        {10, 3, 1, true, false, false, true},       // at most one win
        {10, 3, 2, true, false, false, false},
        {3, 4, 0, true, false, false, false},       // at most three runs
        {3, 3, 0, true, false, false, true},
        {10000, 2, 1, true, true, false, false},    // not won a group 1
        {300, 2, 1, true, false, true, false},      // not won a class 3 or better
        {100, 2, 1, true, false, true, true},       // not won a class 1
    };
    for (const Case& c : cases) {
        gc::horse h = blank();
        h.career.runs[0] = c.runs;
        h.career.wins[0] = c.wins;
        // A blank horse has -1 here, which reads as never run, so rows with earlier runs set this
        // along with the run count.
        if (c.ranBefore) h.career.daysSinceRun[0] = 20;
        // Each triple holds three counters in a row: runs, then wins at + 1 and places at + 2. The
        // second argument of the triple functions is the code.
        if (c.groupWin) h.raceRecord[3 * gc::groupTriple(1, 0) + 1] = 1;
        if (c.classTwoWin) h.raceRecord[3 * gc::classTriple(2, 0) + 1] = 1;
        EXPECT_EQ(h.meetsConditions(c.code, 0), c.meets) << "code " << c.code;
    }
    gc::horse h = blank();
    EXPECT_TRUE(h.noTopJumpsPlacings());
    // A single place in a class 2 jumps race is enough to turn the answer to false.
    h.raceRecord[3 * gc::classTriple(2, 1) + 2] = 1;
    EXPECT_FALSE(h.noTopJumpsPlacings());
}

}  // namespace

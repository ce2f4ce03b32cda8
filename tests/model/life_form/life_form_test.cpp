// The life-form base record: names, age, big wins, race-record counters and the saved form.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/life_form/life_form.h"
#include "model/rules/racing_rules.h"
#include "model/game/game_state.h"
#include "model/world/world.h"

namespace {

using gc::lifeForm;

// Checks lifeForm in a small world of three regions, rebuilt for each test with a fixed year and
// random seed. The tests set names, big wins and race results by method or straight in the fields,
// then read them back through lookups that share one byte array of counters. The later tests write
// a record to bytes, compare it with a hand-built string, and read it back whole, cut short or
// with a damaged length. The home region and year live in the global gGame, so the fixture saves
// and restores them around each test.
class LifeFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the assignments below, or TearDown would put the test's own region and
        // year back.
        saved_ = {gGame.homeRegion, gGame.yearNumber};
        gWorld.clear();
        for (const char* n : {"One", "Two", "Three"}) gWorld.addRegion(n, n, n);
        gWorld.sizeRegionTables(3);
        gGame.homeRegion = 1;
        gGame.yearNumber = 1;
        // A fixed seed makes the random ages and records below the same on each run.
        seedRandom(77u);
    }
    void TearDown() override {
        gWorld.clear();
        gGame.homeRegion = saved_.first;
        gGame.yearNumber = saved_.second;
    }

private:
    std::pair<int, int> saved_{};
};

// Builds the saved bytes by hand instead of through setName and write, so a test can store a name
// longer than reading keeps. The fields must stay in the order that lifeForm::read takes them.
std::string storedName(const std::string& text) {
    gc::binaryWriter w;
    w.text(text.c_str());
    w.i32(0);  // birth year
    w.i32(0);  // id
    w.i32(0);  // number
    w.u8(1);   // region
    w.zeros(gc::kRaceRecordBytes);
    w.i32(0);  // no big wins
    return w.buffer();
}

TEST_F(LifeFormTest, NewRecordIsOfTheHomeRegionAndTwentyFiveToNinetyFour) {
    // Region 0 stands for no home region here; a new record then falls back to region 1.
    gGame.homeRegion = 0;
    lifeForm unset;
    EXPECT_EQ(unset.region, 1);
    gGame.homeRegion = 3;
    for (int i = 0; i < 500; ++i) {
        lifeForm p;
        EXPECT_EQ(p.region, 3);
        EXPECT_GE(p.age(), 25);
        EXPECT_LE(p.age(), 94);
        EXPECT_EQ(p.id, 0);
        EXPECT_EQ(p.nameOrNull(), nullptr);
    }
}

// The flag decides what an empty name does: with true the age of 40 survives, with false the name
// becomes a dash and the age drops to 0. Both calls still return true.
TEST_F(LifeFormTest, EmptyNameGivesDashAndAgeZeroUnlessEmptyIsAllowed) {
    lifeForm p;
    p.setAge(40);
    EXPECT_TRUE(p.setName("", true));
    EXPECT_EQ(p.nameOrNull(), nullptr);
    EXPECT_EQ(p.age(), 40);
    EXPECT_TRUE(p.setName(nullptr, false));
    EXPECT_EQ(p.name, "-");
    EXPECT_EQ(p.age(), 0);
    p.setName("Grey Dawn", false);
    EXPECT_EQ(p.name, "Grey Dawn");
}

TEST_F(LifeFormTest, LongStoredNamesAreCutOnReading) {
    struct Case {
        std::string stored;
        std::string read;
    };
    // Only names over 30 characters are changed, so "Short (GB)" keeps its suffix. A suffix after
    // a space goes first, with all that follows it; what is left is then cut to 30, as the 32
    // letters before " (USA)" show.
    const Case cases[] = {
        {std::string(30, 'a'), std::string(30, 'a')},
        {std::string(35, 'b'), std::string(30, 'b')},
        {"Silver Arrow (IRE) of the Downs Extra", "Silver Arrow"},
        {"Silver Arrow of the North Downs(GB)", "Silver Arrow of the North Down"},
        {std::string(32, 'c') + " (USA)", std::string(30, 'c')},
        {"Short (GB)", "Short (GB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        lifeForm p;
        gc::binaryReader r(storedName(c.stored));
        ASSERT_TRUE(p.read(r));
        EXPECT_EQ(p.name, c.read);
    }
}

// Positions count from 1 at the back of the vector: with years 1, 2 and 3 pushed in order,
// position 1 is year 3 and position 3 is year 1. Positions 0 and 4 give null.
TEST_F(LifeFormTest, BigWinsAreCountedFromTheNewestEnd) {
    lifeForm p;
    EXPECT_EQ(p.bigWinFromEnd(1), nullptr);
    for (int year = 1; year <= 3; ++year) {
        gc::bigWinEntry w;
        w.raceKey = year;
        w.year = year;
        p.bigWins.push_back(w);
    }
    EXPECT_EQ(p.bigWinFromEnd(0), nullptr);
    EXPECT_EQ(p.bigWinFromEnd(4), nullptr);
    ASSERT_NE(p.bigWinFromEnd(1), nullptr);
    EXPECT_EQ(p.bigWinFromEnd(1)->year, 3);
    EXPECT_EQ(p.bigWinFromEnd(3)->year, 1);
}

TEST_F(LifeFormTest, ResultsLandInTheirTriplesAndSaturate) {
    using R = gc::racingRules;
    lifeForm p;
    p.recordRaceResult(1, R::kGroup1, true, 0);     // a flat Group 1 feature win
    p.recordRaceResult(2, R::kGroup2Handicap, false, 1);  // a jumps Group 2 handicap second
    // Result 4 adds a run but neither a win nor a place.
    p.recordRaceResult(4, R::kListed, false, 0);     // unplaced in a listed race
    int runs, places, wins;
    EXPECT_EQ(p.groupRecord(runs, places, wins, 1, 0, false), 1);
    EXPECT_EQ(runs, 1);
    p.featureGroupRecord(runs, places, wins, 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(wins, 1);
    p.groupRecord(runs, places, wins, 2, 1, false);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(places, 1);
    p.listedRecord(runs, places, wins, 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(wins + places, 0);
    EXPECT_EQ(p.classRecord(runs, places, wins, 1, 0, false), 1);
    EXPECT_EQ(runs, 2);  // the group race and the listed race are both class 1
    EXPECT_EQ(p.bestGroupWin(0), 1);
    EXPECT_EQ(p.bestGroupWin(1), 0);
    EXPECT_EQ(p.bestGroupPlacing(1), 2);

    // 300 wins overrun a byte counter, which has to stop at 255; wrapping round would leave 44.
    for (int i = 0; i < 300; ++i) p.recordRaceResult(1, R::kGroup3, false, 0);
    EXPECT_EQ(p.groupWins(0, 3), 255);
    EXPECT_EQ(p.tripleRuns(gc::groupTriple(3, 0)), 255);
}

TEST_F(LifeFormTest, GroupLevelZeroSumsAllThreeLevels) {
    lifeForm p;
    // Each triple takes three bytes, and groupRecord returns the sum of the second ones. The
    // values 1, 2 and 4 give every mix of levels its own total.
    p.raceRecord[3 * gc::groupTriple(1, 0) + 1] = 1;
    p.raceRecord[3 * gc::groupTriple(2, 0) + 1] = 2;
    p.raceRecord[3 * gc::groupTriple(3, 0) + 1] = 4;
    int runs, places, wins;
    EXPECT_EQ(p.groupRecord(runs, places, wins, 0, 0, false), 7);
    EXPECT_EQ(p.groupRecord(runs, places, wins, 0, 0, true), 7);
    // With the last argument true the better levels are added too: level 2 gives 1 + 2 = 3,
    // against 2 alone.
    EXPECT_EQ(p.groupRecord(runs, places, wins, 2, 0, true), 3);
    EXPECT_EQ(p.groupRecord(runs, places, wins, 2, 0, false), 2);
}

TEST_F(LifeFormTest, ToggleGroupWinSwitchesBetweenOneWinAndNothing) {
    lifeForm p;
    p.toggleGroupWin(2, 0);
    EXPECT_EQ(p.tripleRuns(gc::groupTriple(2, 0)), 1);
    EXPECT_EQ(p.tripleWins(gc::groupTriple(2, 0)), 1);
    p.toggleGroupWin(2, 0);
    EXPECT_EQ(p.tripleRuns(gc::groupTriple(2, 0)), 0);
    // Levels run from 1 to 3, so 4 and 0 must leave every byte of the record untouched.
    p.toggleGroupWin(4, 0);
    p.toggleGroupWin(0, 0);
    for (uint8_t b : p.raceRecord) EXPECT_EQ(b, 0);
}

TEST_F(LifeFormTest, RandomisedRecordsStayConsistent) {
    for (int i = 0; i < 300; ++i) {
        lifeForm p;
        p.randomiseRecord(i % 2 == 0);
        int sumRuns = 0;
        for (int t = 0; t < gc::kRaceRecordTriples; ++t) {
            EXPECT_LE(p.tripleWins(t) + p.triplePlaces(t), p.tripleRuns(t)) << "triple " << t;
        }
        // Flat runs at the three group levels must add up to both the feature triple and the class
        // 1 triple, since the same races are counted in all of them.
        for (int level = 1; level <= 3; ++level) sumRuns += p.tripleRuns(gc::groupTriple(level, 0));
        EXPECT_EQ(p.tripleRuns(gc::featureGroupTriple(0)), sumRuns);
        EXPECT_EQ(p.tripleRuns(gc::classTriple(1, 0)), sumRuns);
        EXPECT_EQ(p.tripleRuns(gc::groupTriple(1, 1)), 0);  // jumps stay empty
    }
}

TEST_F(LifeFormTest, SavedFormMatchesItsLayoutAndRoundTrips) {
    lifeForm p;
    p.setName("Ann", false);
    p.birthYear = -30;
    p.id = 7;
    p.number = 0x0102;
    p.region = 2;
    p.raceRecord[0] = 9;
    p.raceRecord[83] = 8;
    p.bigWins.push_back({1, 2, 3, 4, 5, 6, 7, std::string("Bo"), 11});
    p.bigWins.push_back({21, 22, 23, 24, 25, 26, 27, std::nullopt, 0});

    gc::binaryWriter w;
    p.write(w);
    const std::string& b = w.buffer();
    gc::binaryWriter expected;
    // The literal is split before "Ann" because a hex escape takes in every hex digit that
    // follows, and A is one. The length 4 counts the closing zero.
    expected.bytes("\x04\x00\x00\x00" "Ann\x00", 8);
    // Numbers are stored low byte first: -30 is E2 FF FF FF and 0x0102 is 02 01. The region takes
    // a single byte, which makes 13.
    expected.bytes("\xE2\xFF\xFF\xFF" "\x07\x00\x00\x00" "\x02\x01\x00\x00" "\x02", 13);
    std::string record(gc::kRaceRecordBytes, '\0');
    record[0] = 9;
    record[83] = 8;
    expected.bytes(record.data(), record.size());
    expected.i32(2);
    // Nine numbers precede the horse's name: the seven leading fields, a zero, then the entry's
    // last field, 11. A missing name is stored as length 0 with no bytes after it.
    for (int v : {1, 2, 3, 4, 5, 6, 7, 0, 11}) expected.i32(v);
    expected.bytes("\x03\x00\x00\x00" "Bo\x00", 7);
    for (int v : {21, 22, 23, 24, 25, 26, 27, 0, 0}) expected.i32(v);
    expected.i32(0);
    EXPECT_EQ(b, expected.buffer());

    lifeForm q;
    gc::binaryReader r(b);
    ASSERT_TRUE(q.read(r));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(q.name, "Ann");
    EXPECT_EQ(q.birthYear, -30);
    EXPECT_EQ(q.bigWins, p.bigWins);
    gc::binaryWriter again;
    q.write(again);
    EXPECT_EQ(again.buffer(), b);

    gc::binaryWriter overridden;
    // The second argument replaces the name in the output only. The check skips the four length
    // bytes.
    p.write(overridden, "Zed");
    EXPECT_EQ(overridden.buffer().substr(4, 4), std::string("Zed\0", 4));
}

TEST_F(LifeFormTest, ShortOrBadRecordsFailAndChangeNothing) {
    lifeForm p;
    p.setName("Keeper", false);
    gc::bigWinEntry win;
    win.raceKey = 5;
    win.horseName = "Win";
    // A win with a horse name gives the saved form its longest tail, so the cuts below also fall
    // inside a win entry.
    p.bigWins.push_back(win);
    gc::binaryWriter w;
    p.write(w);
    const std::string full = w.buffer();

    lifeForm target;
    target.setName("Untouched", false);
    target.id = 99;
    // One target serves all the cuts, so a partial change left by any failed read would show.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        gc::binaryReader r(full.substr(0, cut));
        EXPECT_FALSE(target.read(r)) << "cut at " << cut;
        EXPECT_EQ(target.name, "Untouched");
        EXPECT_EQ(target.id, 99);
        EXPECT_TRUE(target.bigWins.empty());
    }
    std::string hugeName = full;
    hugeName[0] = '\x02';
    hugeName[1] = '\x01';  // a name length of 258
    gc::binaryReader bad(hugeName);
    EXPECT_FALSE(target.read(bad));
    std::string hugeCount = full;
    // Skips the name length, "Keeper" with its zero, and the 13 bytes of fixed fields. Setting the
    // count's high byte turns 1 into more than two billion entries, which the read must refuse.
    const std::size_t countAt = 4 + 7 + 13 + gc::kRaceRecordBytes;
    hugeCount[countAt + 3] = '\x7F';
    gc::binaryReader badCount(hugeCount);
    EXPECT_FALSE(target.read(badCount));
    EXPECT_EQ(target.name, "Untouched");
}

}  // namespace

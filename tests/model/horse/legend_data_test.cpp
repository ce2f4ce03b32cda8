// Legend data: target ages and order, entry ages, lookups and the saved record.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/horse/legend_data.h"

namespace {

using gc::legendData;

// Flattens the targets to (age, month) pairs in stored order, so one comparison checks the values
// and the sort order together.
std::vector<std::pair<int, int>> ageMonths(const legendData& d) {
    std::vector<std::pair<int, int>> out;
    for (const gc::legendTarget& t : d.targets) out.emplace_back(t.age, t.month);
    return out;
}

// Serialises through a fresh writer on each call, so two results can be compared byte for byte.
std::string saved(const legendData& d) {
    gc::binaryWriter w;
    d.write(w);
    return w.buffer();
}

TEST(LegendData, NewRecordHasItsStartValues) {
    const legendData d;
    EXPECT_EQ(d.entryYear, 1);
    EXPECT_EQ(d.retireFlag, 1);
    EXPECT_EQ(d.spareByte, 1);
    EXPECT_EQ(d.included, 0);
    EXPECT_EQ(d.targetCount(), 0);
    EXPECT_FALSE(d.hasJumpsStart());
}

// The first target of an empty record gets age 2. After that a later month keeps the last target's
// age, and an earlier month adds one year.
TEST(LegendData, AddedTargetsTakeTheirAgeFromTheLastTarget) {
    legendData d;
    EXPECT_EQ(d.addTarget(1, "Spring Cup", nullptr, 9, 11), 1);
    EXPECT_EQ(d.target(1)->age, 2);
    // Edits the stored target in place, so the next age has to be derived from this 3 and not from
    // the 2 it was given.
    d.target(1)->age = 3;
    d.addTarget(1, "Early", nullptr, 4, 12);   // month 4 after month 9: the next year
    EXPECT_EQ(ageMonths(d), (std::vector<std::pair<int, int>>{{3, 9}, {4, 4}}));
    d.addTarget(2, "Late", "text", 9, 13);     // month 9 after month 4: the same year
    EXPECT_EQ(ageMonths(d).back(), std::make_pair(4, 9));
    EXPECT_EQ(d.target(3)->raceText, std::optional<std::string>("text"));
    EXPECT_EQ(d.target(3)->raceKey, 0);
    // Positions count from 1, so 0 and count + 1, here 4, are both outside the list and give a
    // null pointer.
    EXPECT_EQ(d.target(0), nullptr);
    EXPECT_EQ(d.target(4), nullptr);
}

TEST(LegendData, TargetsSortByAgeThenMonthAndAgesWrap) {
    legendData d;
    for (auto [age, month] : {std::pair{3, 5}, {2, 9}, {3, 1}}) {
        gc::legendTarget t;
        t.age = static_cast<uint8_t>(age);
        t.month = static_cast<uint8_t>(month);
        d.targets.push_back(t);
    }
    d.sortTargets();
    EXPECT_EQ(ageMonths(d), (std::vector<std::pair<int, int>>{{2, 9}, {3, 1}, {3, 5}}));

    // After the sort, position 3 is (3, 5). At age 12 it stays last, and advancing it wraps to age
    // 2 instead of going to 13. The call also puts the list back in order, so (2, 5) now stands
    // before (2, 9).
    d.target(3)->age = 12;
    d.sortTargets();
    EXPECT_EQ(d.advanceTargetAge(3), 2);
    EXPECT_EQ(ageMonths(d).front(), std::make_pair(2, 5));
    EXPECT_EQ(d.advanceTargetAge(9), 0);
    // Positions 0 and 4 lie outside the three targets, so both removals must leave the list as it
    // is.
    d.removeTarget(0);
    d.removeTarget(4);
    EXPECT_EQ(d.targetCount(), 3);
    d.removeTarget(1);
    EXPECT_EQ(ageMonths(d), (std::vector<std::pair<int, int>>{{2, 9}, {3, 1}}));
}

TEST(LegendData, EntryAgeFollowsTheJumpsStartAges) {
    struct Case {
        int code, start, hurdles, fences, age, kind;
    };
    // With code 1 the hurdles age wins over the fences age, and the fences age is used when
    // hurdles is 0. The last row shows the floor: hurdles from 4 but a start age of 5 gives 5,
    // still with kind 2. Code 0, or no jumps age at all, gives the plain start age and kind 9.
    const Case cases[] = {
        {1, 3, 4, 6, 4, 2}, {1, 3, 0, 6, 6, 1}, {1, 3, 0, 0, 3, 9},
        {0, 3, 4, 6, 3, 9}, {1, 5, 4, 0, 5, 2},
    };
    for (const Case& c : cases) {
        legendData d;
        d.startAge = c.start;
        d.hurdlesStartAge = c.hurdles;
        d.fencesStartAge = c.fences;
        // Starts at a value no row expects, so a call that failed to set the kind would show.
        int kind = 0;
        EXPECT_EQ(d.entryAge(c.code, kind), c.age);
        EXPECT_EQ(kind, c.kind);
    }
    legendData d;
    d.startAge = 3;
    d.fencesStartAge = 6;
    EXPECT_EQ(d.startAgeFor(1), 6);
    EXPECT_EQ(d.startAgeFor(0), 3);
    EXPECT_TRUE(d.hasJumpsStart());
}

TEST(LegendData, FindTargetReportsWhereAMissingTargetWouldGo) {
    legendData d;
    for (int age : {2, 3, 5}) {
        gc::legendTarget t;
        t.age = static_cast<uint8_t>(age);
        t.raceKey = age * 10;
        d.targets.push_back(t);
    }
    // The position reported here counts from 0, unlike the argument of target(). Age 4 belongs
    // between ages 3 and 5, which is index 2, and age 7 belongs after the last target, which is
    // index 3.
    int position = -1;
    EXPECT_FALSE(d.findTarget(99, 4, position));
    EXPECT_EQ(position, 2);
    EXPECT_TRUE(d.findTarget(30, 3, position));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(d.findTarget(99, 7, position));
    EXPECT_EQ(position, 3);
}

TEST(LegendData, MostCommonRegionBreaksTiesTwoWays) {
    struct Case {
        std::vector<int> regions;
        int first, lowest;
    };
    // In {2, 1, 1, 2} both regions have two targets, but region 1 reaches two at the third target
    // and region 2 only at the fourth, so the first method answers 1. In {2, 2, 1, 1} region 2
    // gets there first, while the second method still prefers the lower number. No targets gives
    // 0.
    const Case cases[] = {{{2, 2, 1, 1}, 2, 1}, {{2, 1, 1, 2}, 1, 1}, {{}, 0, 0}, {{3}, 3, 3}};
    for (const Case& c : cases) {
        legendData d;
        for (int r : c.regions) {
            gc::legendTarget t;
            t.region = r;
            d.targets.push_back(t);
        }
        EXPECT_EQ(d.mostTargetsRegion(), c.first);
        EXPECT_EQ(d.mostTargetsRegionLowest(), c.lowest);
    }
}

TEST(LegendData, ShortNamesAreStoredAsNone) {
    legendData d;
    d.setTrainerName("J");
    EXPECT_EQ(d.trainerName, std::nullopt);
    d.setTrainerName("Jo Smith");
    EXPECT_EQ(d.trainerName, std::optional<std::string>("Jo Smith"));
    d.setJockeyName(nullptr);
    EXPECT_EQ(d.jockeyName, std::nullopt);
}

TEST(LegendData, SavedRecordMatchesItsLayoutAndRoundTrips) {
    const legendData blank;
    const std::string empty = saved(blank);
    // Eight numbers, three name flags, eight single bytes, silks and entryYear take 60 bytes.
    // Seven more single bytes and the target count bring it to 71, and absent names add nothing.
    ASSERT_EQ(empty.size(), 71u);
    EXPECT_EQ(empty.substr(56, 4), std::string("\x01\x00\x00\x00", 4));   // entryYear
    EXPECT_EQ(empty.substr(60, 7), std::string("\x00\x01\x01\x00\x00\x00\x00", 7));

    legendData d;
    d.startAge = 3;
    d.forceRetireAge = 9;
    d.setTrainerName("Tr");
    d.noviceChaser = 1;
    d.silks = 12034;
    d.addTarget(2, "Derby", nullptr, 6, 200005);
    d.target(1)->matchB = 7;
    const std::string bytes = saved(d);
    gc::binaryWriter expected;
    for (int v : {3, 0, 0, 0, 0, 0, 0, 9}) expected.i32(v);
    expected.u32(1);   // a trainer name follows
    expected.u32(0);
    expected.u32(0);
    expected.bytes("\x00\x01\x00\x00\x00" "\x00\x00\x00", 8);
    expected.i32(12034);
    expected.i32(1);
    expected.bytes("\x00\x01\x01\x00\x00\x00\x00", 7);
    // The stored length counts the closing zero, so the two letters of "Tr" are written as length
    // 3.
    expected.bytes("\x03\x00\x00\x00" "Tr\x00", 7);
    expected.i32(1);
    expected.i32(0);                                   // raceKey
    expected.bytes("\x02\x00\x00\x00", 4);             // age and spare
    expected.i32(2);                                   // region
    expected.bytes("\x06\x00\x00\x00", 4);             // month and spare
    expected.i32(200005);
    expected.u32(1);
    expected.u32(0);
    expected.bytes("\x00\x07\x00\x00", 4);
    // The literal is split because a hex escape takes in all hex digits that follow, and the D of
    // "Derby" is one. The explicit length of 10 is needed because the data contains zero bytes.
    expected.bytes("\x06\x00\x00\x00" "Derby\x00", 10);
    expected.i32(0);
    EXPECT_EQ(bytes, expected.buffer());

    legendData back;
    gc::binaryReader r(bytes);
    ASSERT_TRUE(back.read(r));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(back, d);
    // Saving the copy again checks the bytes as well, beyond what operator== compares.
    EXPECT_EQ(saved(back), bytes);
}

TEST(LegendData, ShortOrBadRecordsLeaveTheRecordAlone) {
    legendData d;
    d.setJockeyName("Jock");
    d.addTarget(1, "Cup", "Text", 5, 1);
    const std::string bytes = saved(d);
    legendData target;
    target.startAge = 7;
    // Tries cuts from the empty string upwards in steps of three. A read that fails partway must
    // not leave half a record behind, so the start age stays 7 and the target list stays empty.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 3) {
        gc::binaryReader r(bytes.substr(0, cut));
        EXPECT_FALSE(target.read(r)) << cut;
        EXPECT_EQ(target.startAge, 7);
        EXPECT_EQ(target.targetCount(), 0);
    }
    std::string hugeCount = bytes;
    // The fixed part is 67 bytes and "Jock" takes 9: a four-byte length, four letters and a zero.
    // The low byte of the count then turns 1 into 64 targets, while the data of only one follows.
    hugeCount[67 + 9] = '\x40';   // the target count, after the jockey name
    gc::binaryReader r(hugeCount);
    EXPECT_FALSE(target.read(r));
    EXPECT_EQ(target.startAge, 7);
}

}  // namespace

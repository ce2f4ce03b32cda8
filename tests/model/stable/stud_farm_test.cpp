// Stud farms: names, map position and region, the horses standing at a stud farm, and the saved
// record.
#include <gtest/gtest.h>

#include <string>

#include "model/core/binary_stream.h"
#include "model/stable/stud_farm.h"
#include "stable_test_world.h"

namespace {

using gc::studFarm;
using StudFarmTest = stabletest::YardWorld;

// Stud farms are compared here by their saved record, so one comparison covers whatever the record
// holds.
std::string bytesOf(const studFarm& s) {
    gc::binaryWriter w;
    s.write(w);
    return w.buffer();
}

TEST_F(StudFarmTest, NewStudFarmHasNoNameAndALocationInRegionOne) {
    studFarm s;
    EXPECT_EQ(s.nameOrNull(), nullptr);
    ASSERT_NE(s.location, nullptr);
    EXPECT_EQ(s.region(), 1);
    EXPECT_FALSE(s.isAbroad());
    EXPECT_TRUE(s.setName("Hill Stud"));
    EXPECT_STREQ(s.nameOrNull(), "Hill Stud");
    s.setMapPosition(12, 34);
    int x = 0, y = 0;
    s.mapPosition(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    // The fixture makes four regions, so 5 is refused and the farm stays in region 1.
    EXPECT_FALSE(s.setRegion(5));
    EXPECT_EQ(s.region(), 1);
    EXPECT_TRUE(s.setRegion(3));
    EXPECT_TRUE(s.isAbroad());
    // Abroad is measured against the current region, not the home region: homeRegion is still 1
    // here, yet a farm in region 3 stops being abroad once currentRegion is 3.
    gWorld.currentRegion = 3;
    EXPECT_FALSE(s.isAbroad());
}

TEST_F(StudFarmTest, RecordMatchesHandBuiltBytesAndRoundTrips) {
    std::string bytes;
    // The order matters: id, a word that is 1 here and 0 in the nameless record, fee, the location
    // flag, the name, and last the location. The flag comes before the name but the location after
    // it. With four words of 4 bytes in front, the name's length (7 for "Stud A" and its NUL) sits
    // at offset 16.
    putI32(bytes, 200003);
    putI32(bytes, 1);
    putI32(bytes, 5000);
    putI32(bytes, 1);
    putText(bytes, "Stud A");
    putLocation(bytes, 2, 7, 8, nullptr);

    studFarm s;
    s.id = 200003;
    s.setName("Stud A");
    s.fee = 5000;
    s.setRegion(2);
    s.setMapPosition(7, 8);
    EXPECT_EQ(bytesOf(s), bytes);

    studFarm back;
    gc::binaryReader r(bytes);
    ASSERT_TRUE(back.read(r));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(back.id, 200003);
    EXPECT_STREQ(back.nameOrNull(), "Stud A");
    EXPECT_EQ(back.fee, 5000);
    EXPECT_EQ(back.region(), 2);
    // Writing the loaded farm again also checks the map position, which has no assertion of its
    // own.
    EXPECT_EQ(bytesOf(back), bytes);
}

TEST_F(StudFarmTest, NoNameReadsAsNoneAndNoLocationKeepsTheOldOne) {
    std::string bytes;
    putI32(bytes, 7);
    putI32(bytes, 0);
    putI32(bytes, 250);
    putI32(bytes, 0);   // no location follows
    putI32(bytes, 0);   // no name
    studFarm s;
    s.setName("Old Name");
    s.setMapPosition(3, 4);
    gc::binaryReader r(bytes);
    ASSERT_TRUE(s.read(r));
    EXPECT_TRUE(r.atEnd());
    // The two absent parts act differently: a missing name clears the old one, while a missing
    // location leaves position 3,4 in place.
    EXPECT_EQ(s.nameOrNull(), nullptr);
    EXPECT_EQ(s.fee, 250);
    int x = 0, y = 0;
    s.mapPosition(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

TEST_F(StudFarmTest, CollectHorsesFindsEveryStallionStandingThere) {
    studFarm farm, other;
    gc::trainer* a = addTrainer(1);
    gc::trainer* b = addTrainer(1);
    gc::trainer* c = addTrainer(2);
    fillStud(*a, 1, &farm);
    fillStud(*a, 1, &other);
    fillStud(*a, 1, &farm);
    fillStud(*b, 1, nullptr);
    fillStud(*c, 2, &farm);
    // Expected order is region 1 before region 2, then each trainer's stud list from position 1.
    // Horse a2 stands at the other farm and b's horse at none, so both are passed over.
    const int expected[] = {a->studHorseId(1), a->studHorseId(3), c->studHorseId(1), c->studHorseId(2)};

    ASSERT_EQ(farm.collectHorses(), 4);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_NE(studFarmHorse(n), nullptr) << n;
        EXPECT_EQ(studFarmHorse(n)->id, expected[n - 1]) << n;
    }
    EXPECT_EQ(studFarmHorse(0), nullptr);
    EXPECT_EQ(studFarmHorse(5), nullptr);
    EXPECT_EQ(studFarmHorse(-1), nullptr);
    // The collected list is shared by all farms, so this call replaces the four horses of the
    // first farm, and position 2 is then null.
    ASSERT_EQ(other.collectHorses(), 1);
    EXPECT_EQ(studFarmHorse(1)->id, a->studHorseId(2));
    EXPECT_EQ(studFarmHorse(2), nullptr);

    // Reading a stud farm empties the list; a failed read leaves it.
    studFarm copy;
    const std::string bytes = bytesOf(farm);
    // Ten bytes end inside the fee, which takes bytes 8 to 11.
    gc::binaryReader cut(bytes.substr(0, 10));
    EXPECT_FALSE(copy.read(cut));
    EXPECT_NE(studFarmHorse(1), nullptr);
    gc::binaryReader whole(bytes);
    ASSERT_TRUE(copy.read(whole));
    EXPECT_EQ(studFarmHorse(1), nullptr);
}

TEST_F(StudFarmTest, ShortOrBadRecordChangesNothing) {
    studFarm source;
    source.id = 100002;
    source.setName("Valley Stud");
    source.fee = 1200;
    source.setMapPosition(40, 41);
    const std::string bytes = bytesOf(source);

    studFarm kept;
    kept.id = 9;
    kept.setName("Kept");
    const std::string before = bytesOf(kept);
    // Each proper prefix must fail without touching the farm, so a read may not store fields as it
    // goes; it has to hold them until the whole record is in.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        gc::binaryReader r(bytes.substr(0, cut));
        ASSERT_FALSE(kept.read(r)) << cut;
        ASSERT_EQ(bytesOf(kept), before) << cut;
    }
    std::string badLength = bytes;
    // Offset 16 is the name's length. These bytes are 0xFFFFFFF0 in little-endian order, or -16 as
    // a signed number, which must be refused before it is used as a size.
    badLength.replace(16, 4, std::string("\xF0\xFF\xFF\xFF", 4));
    gc::binaryReader r(badLength);
    EXPECT_FALSE(kept.read(r));
    EXPECT_EQ(bytesOf(kept), before);
}

}  // namespace

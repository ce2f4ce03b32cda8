// The watch list of (horse, status) pairs: adding, lookups, removal and its saved form.
#include <gtest/gtest.h>

#include <string>

#include "model/horse/horse_status_list.h"
#include "tests/model/horse/horse_test_world.h"

namespace {

using gc::horseStatusList;
using horsetest::HorseWorld;

// Checks how the list tells its pairs apart, hands them out by position counted from 1, and saves
// and loads them through the binary writer and reader. Some tests build the record by hand, which
// lets them put in states and horses that adding would not produce. A successful read replaces the
// contents, and a failed one leaves them as they were.
class StatusListTest : public HorseWorld {};

TEST_F(StatusListTest, AddingKeepsOneMatchableEntryPerHorse) {
    gc::horse* a = addHorse(1);
    gc::horse* b = addHorse(2);
    horseStatusList list;
    EXPECT_TRUE(list.add(a, 0));
    EXPECT_FALSE(list.add(a, 1));
    // Status 7 is stored as 1, as the look at position 2 shows below.
    EXPECT_TRUE(list.add(b, 7));
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.statusAt(2), 1);
    for (int n : {0, -1, 3}) {
        EXPECT_EQ(list.horseAt(n), nullptr) << n;
        EXPECT_FALSE(list.removeAt(n)) << n;
    }
    EXPECT_EQ(list.horseAt(1), a);
}

TEST_F(StatusListTest, RemovalByHorseSkipsOtherStatusesAndKeepsOrder) {
    gc::horse* a = addHorse(1);
    gc::horse* b = addHorse(2);
    gc::horse* c = addHorse(3);
    gc::binaryWriter w;
    w.i32(4);
    // These pairs are written by hand because add would refuse the second entry for a and would
    // not keep status 5.
    for (auto [h, status] : {std::pair{a, 1}, {b, 0}, {a, 5}, {c, 0}}) {
        w.i32(h->id);
        w.u8(static_cast<uint8_t>(status));
    }
    horseStatusList list;
    gc::binaryReader r(w.buffer());
    ASSERT_TRUE(list.read(r));
    EXPECT_EQ(list.statusAt(3), 5);   // kept as read
    EXPECT_TRUE(list.remove(a));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.horseAt(1), b);
    EXPECT_EQ(list.horseAt(2), a);    // status 5 is never matched
    EXPECT_EQ(list.horseAt(3), c);
    EXPECT_FALSE(list.remove(a));
    EXPECT_FALSE(list.remove(nullptr));
    EXPECT_EQ(list.size(), 3);
    EXPECT_TRUE(list.removeAt(1));
    EXPECT_EQ(list.horseAt(1), a);
}

TEST_F(StatusListTest, SavedFormRoundTripsAndReplacesTheList) {
    gc::horse* a = addHorse(1);
    gc::horse* b = addHorse(2);
    horseStatusList list;
    list.add(b, 1);
    list.add(a, 0);
    gc::binaryWriter w;
    list.write(w);
    // Little-endian count 2, then five bytes per pair: a four-byte id and a status byte, so 4 + 2
    // x 5 = 14. The explicit length keeps the zero bytes, where the string would otherwise end.
    EXPECT_EQ(w.buffer(), std::string("\x02\x00\x00\x00" "\x02\x00\x00\x00\x01" "\x01\x00\x00\x00\x00", 14));

    horseStatusList back;
    // This entry must vanish on reading; if the pairs were appended, the size would be 3.
    back.add(a, 1);
    gc::binaryReader r(w.buffer());
    ASSERT_TRUE(back.read(r));
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.horseAt(1), b);
    EXPECT_EQ(back.horseAt(2), a);
    gc::binaryWriter again;
    back.write(again);
    EXPECT_EQ(again.buffer(), w.buffer());

    gc::binaryReader emptyRecord(std::string(4, '\0'));
    ASSERT_TRUE(back.read(emptyRecord));
    EXPECT_EQ(back.size(), 0);
}

TEST_F(StatusListTest, UnknownHorsesReadAsNoneAndShortRecordsChangeNothing) {
    gc::horse* a = addHorse(1);
    gc::binaryWriter w;
    w.i32(2);
    w.i32(a->id);
    w.u8(0);
    w.i32(999);   // no such slot
    w.u8(1);
    horseStatusList list;
    gc::binaryReader r(w.buffer());
    ASSERT_TRUE(list.read(r));
    EXPECT_EQ(list.horseAt(2), nullptr);
    gc::binaryWriter again;
    list.write(again);
    // Offset 9 skips the count (4) and the first pair (5), landing on the second pair's id.
    EXPECT_EQ(again.buffer().substr(9, 4), std::string(4, '\0'));   // a lost horse is written as id 0

    const std::string full = w.buffer();
    // Cuts of 0 to 13 bytes cover every proper prefix of the 14-byte record, including ones that
    // end inside a pair.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        gc::binaryReader shortRecord(full.substr(0, cut));
        EXPECT_FALSE(list.read(shortRecord)) << cut;
        EXPECT_EQ(list.size(), 2);
    }
}

}  // namespace

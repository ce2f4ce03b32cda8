// The previous-edition horse record: a hand-built record read field by field and written back
// byte for byte, the base part's name rules, the checks of the two single-horse file readers,
// and the conversion into a current horse.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "model/horse/legend_data.h"
#include "model/horse/old_horse.h"
#include "tests/model/horse/horse_test_world.h"
#include "tests/support/temp_dir.h"

namespace {

using gc::horse6;
using gc::lifeForm6;

// Little-endian bytes built by hand.
class Bytes {
public:
    // Only the low eight bits are kept, so callers can pass a shifted wider value unmasked.
    // Returning *this lets one statement follow the record's byte order from left to right.
    Bytes& u8(int v) {
        s_.push_back(static_cast<char>(v & 0xff));
        return *this;
    }
    // Low byte first. A negative value works because the shift keeps the sign and u8 masks the
    // rest: -250 gives 06 ff.
    Bytes& i16(int v) { return u8(v).u8(v >> 8); }
    Bytes& i32(int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        return u8(static_cast<int>(u)).u8(static_cast<int>(u >> 8)).u8(static_cast<int>(u >> 16)).u8(static_cast<int>(u >> 24));
    }
    Bytes& zeros(int n) {
        s_.append(static_cast<std::size_t>(n), '\0');
        return *this;
    }
    // The terminator counts in the length, so an empty text still takes five bytes: 01 00 00 00
    // and the NUL.
    Bytes& text(const char* t) {   // i32 length with terminator, bytes, NUL
        i32(static_cast<int32_t>(std::strlen(t) + 1));
        s_.append(t);
        return u8(0);
    }
    // The text must not be longer than width: zeros would then get a negative count, which its
    // cast turns into a huge length. "1234" in 9 gives four characters and five zeros.
    Bytes& chars(const char* t, int width) {   // a fixed field, zero-padded
        const std::size_t n = std::strlen(t);
        s_.append(t, n);
        return zeros(width - static_cast<int>(n));
    }
    Bytes& raw(const std::string& more) {
        s_ += more;
        return *this;
    }
    const std::string& str() const { return s_; }
    std::size_t size() const { return s_.size(); }

private:
    std::string s_;
};

// The attribute block (124 bytes) with a few values at their offsets.
std::string attributeBlock() {
    // The order and widths are the file layout, and tests patch bytes by their offset here:
    // ability is the third i32, at offset 8, and defeatRun sits at offset 120. Inserting or
    // widening a value moves them.
    Bytes b;
    b.i32(50).i32(90).i32(70).i32(300).i32(600).i32(0).i32(480).i32(480);   // floor .. idealWeight
    b.u8(0).u8(4).u8(4).u8(0).u8(3).u8(5).u8(1).u8(2).u8(0).u8(0).u8(0).u8(0);   // deterioration .. pullUpInFront
    b.i32(0);                                                            // courseSpecialist
    b.u8(32).u8(64).u8(80).u8(4).u8(8).u8(8);                            // prefDist, pdRange
    b.u8(0).u8(0).u8(3).u8(2).u8(9).zeros(1);                            // peakForm .. youngOverrace, pad
    b.i32(0);                                                            // playerRuns
    b.u8(0).u8(0).u8(0).zeros(1);                                        // ailment, days, detail, pad
    b.i32(0).i32(500);                                                   // growthDays, improvementMature
    b.u8(0).u8(0).u8(0).u8(0).u8(2).u8(0).u8(0).u8(0);                   // workload .. versatile
    b.i32(5000);                                                         // freshness
    b.u8(40).u8(5).u8(70).u8(1).u8(3).u8(0).u8(2).u8(0).u8(60).u8(5).u8(80).u8(3).u8(0).u8(6);
    b.zeros(2);
    b.i32(0).i32(0).i32(0);                                              // experience, errors
    b.u8(0).u8(0).u8(8).u8(30).u8(0).u8(0).zeros(2);
    EXPECT_EQ(b.size(), 124u);
    return b.str();
}

// The 32 bytes that stand before the optional name block. distanceDrift lies at offsets 18 and 19
// and regionRef at 21, where the repair test overwrites them.
std::string tailBlock(int sex, int eventFlag) {
    Bytes b;
    b.i32(118).i32(sex).i32(3).i32(9999);    // lastRunDay, sex, trainerEffect, lastCareDay
    b.u8(7).u8(eventFlag).i16(-250);          // sexSeed, eventFlag, distanceDrift
    b.u8(2).u8(1).u8(0);                      // pendingAbility, regionRef, reserved
    b.u8(0).u8(1).u8(0).u8(0);                // schoolingCount
    b.u8(2).u8(0).zeros(3);                   // birthRegion, flags298, pad
    EXPECT_EQ(b.size(), 32u);
    return b.str();
}

struct Fixture {
    std::string bytes;
    // Recorded while building because the base part has no fixed size: with the default name it
    // takes 85 bytes, and a longer name pushes the block back.
    std::size_t attributeAt = 0;   // where the attribute block starts
};

// A complete old record: base part with one big win, every fixed block, one course win,
// no lineage, an offspring list of one entry, no legend, trainer and owner ids 0, no history.
Fixture oldRecord(const char* name = "Old Timer", bool withNameBlock = false) {
    Bytes b;
    b.text(name).i32(6).i32(42).i32(777).i32(2);
    b.i32(1);                                                         // one big win
    // Ten words, then horseName. The distinct numbers show which slot a field comes from: raceRef
    // is the second (22), horseFigure the seventh (101), horseId the ninth (8) and spare the tenth
    // (5).
    b.i32(11).i32(22).i32(33).i32(1).i32(95).i32(12).i32(101).i32(0).i32(8).i32(5);
    b.text("Winner");
    Fixture f;
    f.attributeAt = b.size();
    b.raw(attributeBlock());
    // entry table: two entries
    b.u8(2);
    // Slot 0 of each column stays zero and the entries start at slot 1. A column has 38 slots, so
    // the table is 1 + 38 + 38 + 3 padding + 152 bytes of days = 232.
    b.u8(0).u8(3).u8(1).zeros(35);          // races
    b.u8(0).u8(2).u8(1).zeros(35);          // meetings
    b.zeros(3);
    b.i32(0).i32(120).i32(125).zeros(4 * 35);
    // race record: a few counters
    Bytes rr;
    rr.u8(3).u8(1).u8(1).zeros(81);
    b.raw(rr.str());
    // result table
    b.u8(0).u8(1).zeros(8).zeros(96).zeros(2);
    for (int i = 0; i < 12; ++i) b.i32(i == 0 ? 2 : 0);
    b.i32(-1234);                            // tag
    b.raw(tailBlock(gc::kSexFilly, 1));
    if (withNameBlock) ADD_FAILURE() << "the fixture has no name block";
    // the 132-byte block
    b.i32(0).i32(0).chars("1234", 9).chars("", 9).zeros(2);
    b.i32(75).i32(-1).i32(-1).i32(-1).i32(-1).i32(-1);
    for (int32_t v : {14, -1, 30, -1, 5000, 0, 1000, 0, 2, 0, 1, 0, 6, 0, 3, 0}) b.i32(v);
    b.u8(3).zeros(3).i32(7).i32(99).u8(1).u8(1).u8(0).u8(2);
    // breeding block
    b.i32(50).i32(90).i32(70).i32(300).i32(600).u8(32).u8(64).u8(80).u8(0).i32(500);
    b.u8(60).u8(80).u8(5).u8(6).u8(5).u8(3).u8(30).u8(0).u8(0).zeros(3);
    // One byte says whether an optional part follows. The creator tag, the lineage and the legend
    // data have 0 and no further bytes here, while the offspring list has 1, then a count and
    // seven words for its entry.
    b.u8(0);                                 // no creator tag
    b.i32(1).i32(100003).u8(1).zeros(3);     // one course win
    b.u8(8).u8(24).u8(2).u8(4).i32(0).u8(0).u8(0).u8(0).zeros(1);   // connections
    b.u8(0);                                 // no lineage
    b.u8(1).i32(1).i32(5).i32(0).i32(1).i32(0).i32(0).i32(1).i32(0);   // offspring list
    b.u8(0);                                 // no legend data
    b.i32(0).i32(0);                         // trainer, owner
    // A count of zero leaves runHistory null after reading, not an empty list.
    b.i32(0);                                // no run history
    f.bytes = b.str();
    return f;
}

// The second argument of write hides the last form figure, the fifth shortens the id and the last
// adds the name block. With the defaults the buffer can be compared directly with the bytes that
// were read.
std::string oldBytesOf(const horse6& h, bool withNameBlock = false) {
    gc::binaryWriter w;
    h.write(w, false, 0, 0, false, 0, withNameBlock);
    return w.buffer();
}

class OldHorseRecordTest : public horsetest::HorseWorld {};

TEST_F(OldHorseRecordTest, HandBuiltRecordReadsFieldByFieldAndWritesBackUnchanged) {
    const Fixture f = oldRecord();
    horse6 h{horse6::blankTag{}};
    gc::binaryReader in(f.bytes);
    ASSERT_TRUE(h.read(in, 0, nullptr, false, 0));
    EXPECT_TRUE(in.atEnd());

    EXPECT_EQ(h.name, "Old Timer");
    EXPECT_EQ(h.age, 6);
    EXPECT_EQ(h.id, 42);
    EXPECT_EQ(h.number, 777);
    EXPECT_EQ(h.region, 2);
    ASSERT_EQ(h.bigWins.size(), 1u);
    EXPECT_EQ(h.bigWins[0].raceRef, 22);
    EXPECT_EQ(h.bigWins[0].horseId, 8);
    EXPECT_EQ(h.bigWins[0].spare, 5);
    EXPECT_EQ(h.bigWins[0].horseName.value_or(""), "Winner");
    EXPECT_EQ(h.attributes.ability, 70);
    EXPECT_EQ(h.attributes.prefDist[0], 32);
    EXPECT_EQ(h.attributes.freshness, 5000);
    EXPECT_EQ(h.attributes.requiresPacifier, 2);
    EXPECT_EQ(h.entries.count, 2);
    EXPECT_EQ(h.entries.days[1], 120);
    EXPECT_EQ(h.entries.meetings[1], 2);
    EXPECT_EQ(h.entries.races[1], 3);
    EXPECT_EQ(h.raceRecord[0], 3);
    EXPECT_EQ(h.results.maiden[1], 1);
    EXPECT_EQ(h.results.goingBandResults[0][0], 2);
    EXPECT_EQ(h.tag, -1234);
    EXPECT_EQ(h.tail.sex, gc::kSexFilly);
    EXPECT_EQ(h.eventFlag, 1);
    EXPECT_EQ(h.tail.distanceDrift, -250);
    EXPECT_EQ(h.tail.regionRef, 1);
    EXPECT_EQ(h.tail.birthRegion, 2);
    EXPECT_STREQ(h.career.flatForm, "1234");
    EXPECT_EQ(h.career.rating[0], 75);
    EXPECT_EQ(h.career.runs[0], 6);
    EXPECT_EQ(h.career.characterCode, 3);
    EXPECT_EQ(h.career.originFlag, 7);
    EXPECT_EQ(h.career.addedDay, 99);
    EXPECT_EQ(h.career.jumpsPath, 2);
    EXPECT_EQ(h.breeding.improvementMature, 500);
    ASSERT_EQ(h.courseWins.size(), 1u);
    EXPECT_EQ(h.courseWins[0].courseId, 100003);
    EXPECT_EQ(h.connections.catalogueFlatTrip, 8);
    EXPECT_EQ(h.connections.catalogueGrade, 2);
    EXPECT_EQ(h.connections.catalogueGoing, 4);
    EXPECT_FALSE(h.hasLineage());
    ASSERT_NE(h.offspring, nullptr);
    ASSERT_EQ(h.offspring->size(), 1u);
    EXPECT_EQ((*h.offspring)[0].horseId, 5);
    EXPECT_EQ((*h.offspring)[0].female, 1);
    EXPECT_EQ(h.legendData, nullptr);
    EXPECT_EQ(h.runHistory, nullptr);

    EXPECT_EQ(oldBytesOf(h), f.bytes);
}

TEST_F(OldHorseRecordTest, MirrorCarriesEveryFieldOutAndBack) {
    const Fixture f = oldRecord();
    horse6 h{horse6::blankTag{}};
    gc::binaryReader in(f.bytes);
    ASSERT_TRUE(h.read(in, 0, nullptr, false, 0));

    const gc::horse m = h.mirror();
    EXPECT_EQ(m.name, "Old Timer");
    EXPECT_EQ(m.age(), 6);
    EXPECT_EQ(m.region, 2);
    EXPECT_EQ(m.number, 777);
    EXPECT_STREQ(m.career.flatForm, "1234");
    EXPECT_EQ(m.career.rating[0], 75);
    EXPECT_EQ(m.career.daysSinceRun[0], 14);
    EXPECT_EQ(m.career.seasonRuns[0], 3);
    EXPECT_EQ(m.career.characterCode, 3);
    EXPECT_EQ(m.career.jumpsPath, 2);
    EXPECT_EQ(m.connections.catalogueFlatTrip, 8);
    EXPECT_EQ(m.connections.catalogueGoing, 4);
    ASSERT_EQ(m.entries.size(), 2u);
    // The current horse keeps its entries from index 0, so the old slot 1 with day 120 becomes
    // entry 0.
    EXPECT_EQ(m.entries[0].day, 120);
    ASSERT_EQ(m.courseWins.size(), 1u);
    EXPECT_EQ(m.tail.sex, gc::kSexFilly);
    EXPECT_EQ(m.attributes.freshness, 5000);

    // Taken back unchanged, the mirror leaves every saved byte as it was, including the fields
    // only the old record holds.
    h.takeMirror(m);
    EXPECT_EQ(oldBytesOf(h), f.bytes);
}

TEST_F(OldHorseRecordTest, ReaderRepairsOutOfRangeValues) {
    Fixture f = oldRecord();
    // Sizes of the attribute block, entry table, race record, result table and tag, in file order.
    // A change to one in the fixture has to be made here too, or the patches land in other fields.
    const std::size_t tailAt = f.attributeAt + 124 + 232 + 84 + 156 + 4;
    f.bytes[f.attributeAt + 120] = static_cast<char>(101);            // defeatRun above 100
    // Two bytes, low first: 0x07e8 is 2024. Each bad value is set to 0 on its own and the read as
    // a whole still succeeds.
    f.bytes[tailAt + 18] = static_cast<char>(0xe8);                   // distanceDrift 1000 -> 2024
    f.bytes[tailAt + 19] = static_cast<char>(0x07);
    f.bytes[tailAt + 21] = static_cast<char>(9);                      // regionRef beyond 4 regions
    horse6 h{horse6::blankTag{}};
    gc::binaryReader in(f.bytes);
    ASSERT_TRUE(h.read(in, 0, nullptr, false, 0));
    EXPECT_EQ(h.attributes.defeatRun, 0);
    EXPECT_EQ(h.tail.distanceDrift, 0);
    EXPECT_EQ(h.tail.regionRef, 0);
}

TEST_F(OldHorseRecordTest, ShortRecordFailsAndLeavesTheHorseAlone) {
    const Fixture f = oldRecord();
    horse6 h{horse6::blankTag{}};
    h.setName("Keeper", false);
    // The cuts fall inside the name (4 length bytes and 6 of its 10), inside the attribute block
    // and inside the last word. The third shows that the name is not stored even when only the
    // final count is incomplete.
    for (std::size_t cut : {std::size_t{10}, f.attributeAt + 50, f.bytes.size() - 3}) {
        gc::binaryReader in(f.bytes.substr(0, cut));
        EXPECT_FALSE(h.read(in, 0, nullptr, false, 0)) << cut;
        EXPECT_EQ(h.name, "Keeper");
    }
}

TEST_F(OldHorseRecordTest, BasePartNameRules) {
    struct Case {
        std::string stored;
        std::string read;
    } cases[] = {
        {"Short Name", "Short Name"},
        {std::string(35, 'A'), std::string(30, 'A')},
        {"Abcdefghijklmnopq (IRE) and more text", "Abcdefghijklmnopq"},
        {"", ""},
    };
    // Each name goes through one write and one read. 35 letters come back as 30, and the
    // 37-character name loses the space, the bracketed code and what follows, leaving 17 letters
    // rather than its first 30 characters.
    for (const Case& c : cases) {
        lifeForm6 base;
        base.name = c.stored;
        gc::binaryWriter w;
        base.write(w);
        if (c.stored.empty()) {
            EXPECT_EQ(w.buffer().substr(0, 5), std::string("\x01\0\0\0\0", 5));
        }
        lifeForm6 back;
        gc::binaryReader in(w.buffer());
        ASSERT_TRUE(back.read(in));
        EXPECT_EQ(back.name, c.read) << c.stored;
    }
    lifeForm6 base;
    // An age is set first so that the 0 below must come from setName: an empty name without the
    // flag becomes "-" and clears the age, while with the flag it stays empty.
    base.setAge(7);
    base.setName("", false);
    EXPECT_EQ(base.name, "-");
    EXPECT_EQ(base.age, 0);
    base.setName("", true);
    EXPECT_EQ(base.name, "");
    // 999 is the highest age kept; 1000 and -1 become 0 rather than the nearest limit. The age is
    // put to 5 before each so that the 0 cannot be left over from the previous step.
    for (int bad : {1000, -1}) {
        base.setAge(5);
        base.setAge(bad);
        EXPECT_EQ(base.age, 0);
        EXPECT_TRUE(base.isNewborn());
    }
    base.setAge(999);
    EXPECT_EQ(base.age, 999);
}

TEST_F(OldHorseRecordTest, NameBlockUsesTheCurrentRecordsKey) {
    // The old and the current record scramble a name and age alike.
    const Fixture f = oldRecord();
    horse6 old{horse6::blankTag{}};
    gc::binaryReader in(f.bytes);
    ASSERT_TRUE(old.read(in, 0, nullptr, false, 0));
    gc::horse current{gc::horse::blankTag{}};
    current.fromOld(old);
    ASSERT_EQ(current.age(), old.age);

    gc::binaryWriter a, b;
    old.write(a, false, 0, 0, false, 0, false);
    old.write(b, false, 0, 0, false, 0, true);
    // The block follows the tail block: 36 is the 4-byte tag plus the 32-byte tail.
    const std::size_t at = f.attributeAt + 124 + 232 + 84 + 156 + 36;
    const std::string oldBlock = b.buffer().substr(at, old.name.size() + 1);
    EXPECT_EQ(b.buffer().size(), a.buffer().size() + old.name.size() + 1 + 4);

    gc::binaryWriter c;
    current.write(c, false, 0, true);
    gc::binaryWriter d;
    current.write(d, false, 0, false);
    // The current record's name block follows its tail block; find it by the size difference.
    std::size_t diff = 0;
    while (diff < d.buffer().size() && c.buffer()[diff] == d.buffer()[diff]) ++diff;
    // The search stops at the block's start because its first byte differs from the byte that
    // stands there without the block. Only the name and its terminator are compared, not the age.
    EXPECT_EQ(c.buffer().substr(diff, old.name.size() + 1), oldBlock);

    horse6 back{horse6::blankTag{}};
    gc::binaryReader in2(b.buffer());
    ASSERT_TRUE(back.read(in2, 0, nullptr, true, 0));
    // The block's values go into fields of their own, beside the name and age from the base part.
    EXPECT_EQ(back.nameBlockName, "Old Timer");
    EXPECT_EQ(back.nameBlockAge, 6);
    // Read without the name block, everything after the tail block is misread.
    horse6 wrong{horse6::blankTag{}};
    gc::binaryReader in3(b.buffer());
    // The result is not checked because a misaligned read may fail or succeed. The form must
    // differ in both cases, as a failed read leaves the blank horse as it was.
    wrong.read(in3, 0, nullptr, false, 0);
    EXPECT_STRNE(wrong.career.flatForm, "1234");
}

TEST_F(OldHorseRecordTest, HiddenLastFiguresAreLeftOutOfTheFileOnly) {
    const Fixture f = oldRecord();
    horse6 h{horse6::blankTag{}};
    gc::binaryReader in(f.bytes);
    ASSERT_TRUE(h.read(in, 0, nullptr, false, 0));
    gc::binaryWriter w;
    // With true the last figure is dropped from the written form only; the horse in memory is
    // checked after the write and still has all four.
    h.write(w, true, 0, 0, false, 0, false);
    EXPECT_STREQ(h.career.flatForm, "1234");
    horse6 back{horse6::blankTag{}};
    gc::binaryReader in2(w.buffer());
    ASSERT_TRUE(back.read(in2, 0, nullptr, false, 0));
    EXPECT_STREQ(back.career.flatForm, "123");
}

TEST_F(OldHorseRecordTest, IdWithinRegionWritesTheIdModulo100000) {
    horse6 h{horse6::blankTag{}};
    h.id = 300042;
    gc::binaryWriter w;
    h.write(w, false, 0, 0, true, 0, false);
    horse6 back{horse6::blankTag{}};
    gc::binaryReader in(w.buffer());
    ASSERT_TRUE(back.read(in, 0, nullptr, false, 0));
    EXPECT_EQ(back.id, 42);
}

TEST_F(OldHorseRecordTest, OffspringOfAVersion1001SaveComeBackEmpty) {
    horse6 h{horse6::blankTag{}};
    h.ensureOffspringList();
    Bytes b;
    b.i32(2);
    // Six words an entry, one fewer than the seven in oldRecord, so the list takes 4 + 2 x 24 = 52
    // bytes.
    for (int i = 0; i < 2; ++i) b.i32(10 + i).i32(0).i32(1).i32(0).i32(0).i32(0);   // 20 bytes + trailing word
    // The version is static, shared by all horse6 objects, so it is set just before the read and
    // put back to 0 after it; otherwise later reads would still see the short version.
    horse6::readingSaveVersion = horse6::kShortOffspringVersion;
    gc::binaryReader in(b.str());
    h.readOffspring(in, nullptr);
    horse6::readingSaveVersion = 0;
    // Both entries are consumed though none is kept, so whatever follows the list in a save stays
    // aligned.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(h.offspringCount(), 0);
}

// ---- the single-horse files --------------------------------------------------------------

class OldHorseFileTest : public OldHorseRecordTest {
protected:
    std::string fileWith(const std::string& record, int32_t sum) {
        Bytes b;
        b.i32(0x1234).i32(sum).raw(record);
        const std::string path = dir_.file("old.hrs").string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a reader opens it. Opening it again for the next case replaces the earlier content.
        std::ofstream(path, std::ios::binary) << b.str();
        return path;
    }
    int32_t sumOf(const std::string& record) {
        horse6 h{horse6::blankTag{}};
        gc::binaryReader in(record);
        EXPECT_TRUE(h.read(in, 0, nullptr, false, 0));
        return h.blockSum();
    }
    testsupport::TempDir dir_;
};

TEST_F(OldHorseFileTest, IdFileChecksTheBlockSumAndClearsEntries) {
    const Fixture f = oldRecord();
    const int32_t sum = sumOf(f.bytes);
    {
        horse6 h{horse6::blankTag{}};
        ASSERT_TRUE(h.readIdHorseFile(fileWith(f.bytes, sum), 55));
        // The id passed in replaces the record's 42, and the record's two entries are gone, while
        // originFlag shows that other fields come through.
        EXPECT_EQ(h.id, 55);
        EXPECT_EQ(h.entryCount(), 0);
        EXPECT_EQ(h.career.originFlag, 7);
    }
    {
        std::string edited = f.bytes;
        // The low byte of the third word in the attribute block. The old sum is kept, so it no
        // longer agrees with the record and the file is refused, with originFlag at 0 rather than
        // the record's 7.
        edited[f.attributeAt + 8] = static_cast<char>(71);   // ability 70 -> 71
        horse6 h{horse6::blankTag{}};
        EXPECT_FALSE(h.readIdHorseFile(fileWith(edited, sum), 0));
        EXPECT_EQ(h.career.originFlag, 0);
    }
    horse6 h{horse6::blankTag{}};
    EXPECT_FALSE(h.readIdHorseFile(dir_.file("missing.hrs").string(), 0));
}

TEST_F(OldHorseFileTest, CheckedFileTestsSumsNameCheckAndNameBlock) {
    const Fixture f = oldRecord();
    horse6 source{horse6::blankTag{}};
    gc::binaryReader in(f.bytes);
    ASSERT_TRUE(source.read(in, 0, nullptr, false, 0));
    gc::binaryWriter rec;
    source.write(rec, false, 0, 0, false, 0, true);

    const auto checkedFile = [&](int32_t sum, int32_t nameCheck, uint8_t check) {
        Bytes b;
        b.i32(0xabcd).i32(sum).raw(rec.buffer()).i32(nameCheck).zeros(31).chars("note", 6);
        b.i32(77).u8(9).i16(1).i16(2).u8(check);
        const std::string path = dir_.file("checked.hrs").string();
        std::ofstream(path, std::ios::binary) << b.str();
        return path;
    };
    const int32_t sum = source.blockSum();
    struct Case {
        int32_t sum, nameCheck;
        uint8_t check;
        bool bad;
    } cases[] = {
        {sum, source.nameCheck(), static_cast<uint8_t>(sum), false},
        {sum, 0, static_cast<uint8_t>(sum), false},                       // no stored name check
        {sum + 1, source.nameCheck(), static_cast<uint8_t>(sum), true},
        {sum, source.nameCheck(), static_cast<uint8_t>(sum + 1), true},
        {sum, source.nameCheck() + 1, static_cast<uint8_t>(sum), true},
    };
    // A failed check does not fail the read: the call returns true, fills the horse and the
    // trailer, and reports through out.bad. The check byte is the low byte of the sum, and one
    // wrong value of the three is enough.
    for (const Case& c : cases) {
        horse6 h{horse6::blankTag{}};
        gc::checkedHorseFile out;
        // These two go in before the call: textLength has to match the six-byte text field in the
        // file, or the word after it is read from the wrong place, and replaceId becomes the
        // horse's id.
        out.textLength = 6;
        out.replaceId = 9;
        ASSERT_TRUE(h.readCheckedHorseFile(checkedFile(c.sum, c.nameCheck, c.check), out));
        EXPECT_EQ(out.bad, c.bad) << c.sum << " " << c.nameCheck << " " << int(c.check);
        EXPECT_EQ(out.head, 0xabcdu);
        EXPECT_EQ(out.text, "note");
        EXPECT_EQ(out.word, 77u);
        EXPECT_EQ(h.id, 9);
        EXPECT_EQ(h.entryCount(), 0);
    }
}

// ---- the conversion ----------------------------------------------------------------------

TEST_F(OldHorseRecordTest, ConversionTakesTheNamedFieldsOnly) {
    const Fixture f = oldRecord();
    horse6 old{horse6::blankTag{}};
    gc::binaryReader in(f.bytes);
    ASSERT_TRUE(old.read(in, 0, nullptr, false, 0));
    // The fixture has no legend data, so an object is attached here to show that the conversion
    // provides for it.
    old.legendData = std::make_unique<gc::legendData>();
    gc::horse h{gc::horse::blankTag{}};
    // 55 differs from both the old horse's 75 and 0, so the check at the end shows that the rating
    // was neither copied nor cleared.
    h.career.rating[0] = 55;
    h.fromOld(old);

    EXPECT_EQ(h.name, "Old Timer");
    EXPECT_EQ(h.region, 2);
    EXPECT_EQ(h.age(), 6);
    // Not worked out from the age of 6: the converted horse gets the current game year.
    EXPECT_EQ(h.connections.foaledYear, gGame.yearNumber);
    EXPECT_EQ(h.connections.catalogueFlatTrip, 0);
    EXPECT_TRUE(h.attributes == old.attributes);
    EXPECT_TRUE(h.breeding == old.breeding);
    EXPECT_EQ(h.tail.sex, gc::kSexFilly);
    EXPECT_EQ(h.tail.distanceDrift, -250);
    EXPECT_EQ(h.tail.trainerEffect, 3);
    EXPECT_EQ(h.tail.birthRegion, 2);
    EXPECT_EQ(h.career.jumpsPath, 2);
    EXPECT_EQ(h.career.characterCode, 3);
    EXPECT_EQ(h.career.noviceHurdles, 1);
    EXPECT_EQ(h.career.noviceFences, 0);   // taken only with a jumps stage
    EXPECT_NE(h.legendData, nullptr);
    ASSERT_EQ(h.bigWins.size(), 1u);
    EXPECT_EQ(h.bigWins[0].horseFigure, 101);
    EXPECT_EQ(h.bigWins[0].horseId, 8);
    EXPECT_EQ(h.bigWins[0].horseName.value_or(""), "Winner");
    // Form, ratings, the record and entries stay the current horse's.
    EXPECT_EQ(h.career.rating[0], 55);
    EXPECT_STREQ(h.career.flatForm, "");
    EXPECT_TRUE(h.entries.empty());
    for (uint8_t v : h.raceRecord) EXPECT_EQ(v, 0);
}

}  // namespace

// The horse saved record: layout, byte-for-byte round trips, repairs, relinking by id, clean
// failure on short or bad records, and the two single-horse file readers.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "model/horse/creator_tag.h"
#include "model/horse/legend_data.h"
#include "tests/model/horse/horse_test_world.h"
#include "tests/support/temp_dir.h"

namespace {

using gc::horse;
using horsetest::HorseWorld;

// Writes horses to bytes, checks the bytes at known offsets and reads them back into other horses.
// One fully filled horse serves most tests, so each optional part appears at least once, and a
// bare newborn covers the absent parts. Trainers and owners are stored as ids and looked up in the
// world's lists on reading, so those lists must be filled before a record is read. Damaged values
// are either repaired or make the read fail, and a failed read must leave the target horse
// unchanged. The file tests wrap the same record in checksums and further fields.
int32_t wordAt(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    // Bytes are joined from the highest down because the record is little-endian. The cast to
    // uint8_t keeps a byte such as 0xFE from being sign-extended over the bytes already joined.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return static_cast<int32_t>(v);
}

// Adds a trainer and an owner to the world, so that stored ids have something to resolve to, and
// offers one horse that fills every optional part except run history.
class HorseRecordTest : public HorseWorld {
protected:
    // A horse with every optional part and some values in each block.
    horse richHorse() {
        horse h(1234, 3, 1, 0);
        h.setName("Dancer", false);
        h.id = 17;
        h.entries.push_back({0, 2, 1, 0, 150});
        h.entries.push_back({0, 5, 3, 0, 152});
        h.attributes.ability = 71;
        // Ids combine region and position: 200003 is region 2, entry 3.
        h.attributes.courseSpecialist = 200003;
        h.attributes.freshness = 6543;
        h.attributes.behaviourIntensity = 200;
        h.results.distanceResults[3][1] = 4;
        h.results.goingBandResults[2][0] = 6;
        h.tail.distanceDrift = -300;
        h.tail.regionRef = 2;
        h.tail.birthRegion = 3;
        std::strcpy(h.career.flatForm, "123");
        std::strcpy(h.career.jumpsForm, "F4");
        h.career.rating[0] = 88;
        h.career.meanWinDistance[0] = 7.5f;
        h.career.foalCount = 2;
        // The pointers come from SetUp; in the file they become ids, and reading must find the
        // same objects again.
        h.career.trainer = trainer_;
        h.career.owner = owner_;
        h.breeding.improvementMature = 444;
        h.creatorTag = std::make_unique<gc::creatorTag>("Player", "PID-1");
        h.courseWins.push_back({100002, 1});
        h.connections.damId = 3;
        h.connections.mateId = 9;
        h.connections.marked = 1;
        h.legendData = std::make_unique<gc::legendData>();
        h.legendData->addTarget(1, "Cup", nullptr, 5, 7);
        return h;
    }

    void SetUp() override {
        // The base set-up must run first, as the trainers and the owner are added to the world it
        // builds.
        HorseWorld::SetUp();
        // This trainer is not kept in a member; the novice flag test reaches it through the list
        // of region 1.
        addTrainer(1);
        trainer_ = addTrainer(2);
        owner_ = addOwner(1);
    }

    gc::trainer* trainer_ = nullptr;
    gc::owner* owner_ = nullptr;
};

TEST_F(HorseRecordTest, BlocksMatchTheirHandBuiltBytes) {
    gc::horseConnections c;
    // Values with different bytes expose a wrong byte order: 0x0102 must be written as 02 01 00
    // 00, and -2 as FE FF FF FF.
    c.damId = 0x0102;
    c.sireId = -2;
    c.foaledYear = 3;
    c.catalogueFlatTrip = 9;
    c.catalogueJumpsTrip = 20;
    c.catalogueGoing = 7;
    c.mateId = 5;
    c.matingDays = 4;
    c.inFoal = 1;
    c.marked = 6;
    gc::binaryWriter w;
    c.write(w);
    // Three one-byte catalogue fields are followed by a zero byte, and so are the three after
    // mateId, which keeps the block at 24 bytes.
    EXPECT_EQ(w.buffer(), std::string("\x02\x01\x00\x00" "\xFE\xFF\xFF\xFF" "\x03\x00\x00\x00"
                                      "\x09\x14\x07\x00" "\x05\x00\x00\x00" "\x04\x01\x06\x00", 24));

    gc::horseTail t;
    t.lastRunDay = 1;
    t.sex = 4;
    t.trainerEffect = -1;
    t.lastCareDay = 9999;
    t.sexSeed = 0xAA;
    t.distanceDrift = -2;
    t.pendingAbility = -3;
    t.regionRef = 2;
    t.reserved = 0;
    t.schoolingCount[1] = 5;
    t.schoolingCount[3] = 6;
    t.birthRegion = 3;
    t.flags298 = 8;
    w.clear();
    t.write(w);
    // 9999 is 0x270F and appears as 0F 27. A zero byte after the sex seed puts the two-byte drift
    // at offset 18, and three zero bytes at the end fill the block to 32.
    EXPECT_EQ(w.buffer(), std::string("\x01\x00\x00\x00" "\x04\x00\x00\x00" "\xFF\xFF\xFF\xFF"
                                      "\x0F\x27\x00\x00" "\xAA\x00\xFE\xFF" "\xFD\x02\x00"
                                      "\x00\x05\x00\x06" "\x03\x08" "\x00\x00\x00", 32));

    gc::raceEntry e{0, 2, 1, 0, 300};
    gc::courseWin cw{200001, 3};
    w.clear();
    e.write(w);
    cw.write(w);
    // An entry is four single bytes and a word, with 300 as 2C 01. A course win is two words, with
    // 200001 = 0x030D41 as 41 0D 03 00.
    EXPECT_EQ(w.buffer(), std::string("\x00\x02\x01\x00" "\x2C\x01\x00\x00" "\x41\x0D\x03\x00" "\x03\x00\x00\x00", 16));

    // The fixed blocks keep their sizes.
    gc::horseAttributes a;
    gc::horseResults r;
    gc::horseBreeding b;
    gc::horseCareer k;
    // Each parenthesised comma expression empties the writer, writes one block and yields the
    // size, so every pair measures its block alone.
    for (auto [bytes, size] : {std::pair{(w.clear(), a.write(w), w.size()), 124u},
                              std::pair{(w.clear(), r.write(w), w.size()), 156u},
                              std::pair{(w.clear(), b.write(w), w.size()), 40u},
                              std::pair{(w.clear(), k.write(w), w.size()), 136u}})
        EXPECT_EQ(bytes, size);
}

TEST_F(HorseRecordTest, RecordLaysOutItsPartsInOrder) {
    const horse h = richHorse();
    const std::string b = bytesOf(h);
    gc::binaryWriter lf;
    h.lifeForm::write(lf);
    // The base part has no fixed length because it holds the name, so its size is measured and
    // later offsets count from it.
    const std::size_t L = lf.size();
    EXPECT_EQ(b.substr(0, L), lf.buffer());
    EXPECT_EQ(wordAt(b, L), 2);                         // entries, count first
    // The first 4 skips the count and the second the entry's four single bytes, which leaves the
    // entry's word, 150.
    EXPECT_EQ(wordAt(b, L + 4 + 4), 150);
    // Two entries of eight bytes follow the count. From here to the end of the breeding block the
    // sizes are fixed, so constant offsets serve.
    const std::size_t attributes = L + 4 + 16;
    EXPECT_EQ(wordAt(b, attributes + 8), 71);           // ability
    EXPECT_EQ(wordAt(b, attributes + 44), 200003);      // courseSpecialist
    EXPECT_EQ(wordAt(b, attributes + 84), 6543);        // freshness
    EXPECT_EQ(static_cast<uint8_t>(b[attributes + 121]), 200);   // behaviourIntensity
    const std::size_t results = attributes + 124;
    // The distance rows start at byte 10 with three single bytes each, so row 3, column 1 is at 10
    // + 9 + 1 = 20.
    EXPECT_EQ(b[results + 10 + 3 * 3 + 1], 4);          // distance row 3, placings
    // The going bands start at byte 108 with three words each, so band 2 begins 24 bytes further
    // on.
    EXPECT_EQ(wordAt(b, results + 108 + 2 * 12), 6);    // going band 2, wins
    const std::size_t tail = results + 156;
    EXPECT_EQ(wordAt(b, tail + 4), h.tail.sex);
    EXPECT_EQ(static_cast<uint8_t>(b[tail + 27]), 3);   // birthRegion
    const std::size_t career = tail + 32;
    // This word just marks that a trainer exists, so its exact value is not compared; the id that
    // is used for relinking comes near the end.
    EXPECT_NE(wordAt(b, career), 0);                    // trainer word: present
    EXPECT_EQ(b.substr(career + 8, 4), std::string("123\0", 4));
    EXPECT_EQ(b.substr(career + 17, 3), std::string("F4\0", 3));
    EXPECT_EQ(wordAt(b, career + 28), 88);
    EXPECT_EQ(wordAt(b, career + 132), 2);              // foalCount
    const std::size_t breeding = career + 136;
    EXPECT_EQ(wordAt(b, breeding + 24), 444);
    // The parts from here on vary in length, so a running offset replaces the constants.
    std::size_t at = breeding + 40;
    EXPECT_EQ(b[at], 1);                                // a creator tag follows
    gc::binaryWriter tag;
    h.creatorTag->write(tag, false);
    // One presence byte and then the tag itself are skipped.
    at += 1 + tag.size();
    EXPECT_EQ(wordAt(b, at), 1);                        // course wins, count first
    EXPECT_EQ(wordAt(b, at + 4), 100002);
    at += 4 + 8;
    EXPECT_EQ(wordAt(b, at), 3);                        // connections: damId
    EXPECT_EQ(wordAt(b, at + 16), 9);                   // mateId
    at += 24;
    EXPECT_EQ(b[at], 1);                                // legend data follows
    gc::binaryWriter legend;
    h.legendData->write(legend);
    at += 1 + legend.size();
    EXPECT_EQ(wordAt(b, at), 200001);                   // trainer: region 2, first in its list
    EXPECT_EQ(wordAt(b, at + 4), 100001);               // owner
    EXPECT_EQ(wordAt(b, at + 8), 0);                    // no run history
    // Trainer, owner and run-history words are the last twelve bytes; nothing may follow them.
    EXPECT_EQ(b.size(), at + 12);
}

TEST_F(HorseRecordTest, RecordRoundTripsByteForByte) {
    for (bool nameBlock : {false, true}) {
        SCOPED_TRACE(nameBlock);
        const horse h = richHorse();
        const std::string b = bytesOf(h, nameBlock);
        // The reading horse is born from another seed, so equal fields must have come from the
        // record.
        horse back(2, 0, 1, 0);
        gc::binaryReader r(b);
        ASSERT_TRUE(back.read(r, nullptr, nameBlock)) << r.error();
        EXPECT_TRUE(r.atEnd());
        // Writing the result again also covers fields that are not compared one by one below.
        EXPECT_EQ(bytesOf(back, nameBlock), b);
        EXPECT_EQ(back.name, "Dancer");
        EXPECT_EQ(back.entries, h.entries);
        EXPECT_EQ(back.attributes, h.attributes);
        EXPECT_EQ(back.career.trainer, trainer_);
        EXPECT_EQ(back.career.owner, owner_);
        EXPECT_EQ(*back.creatorTag, *h.creatorTag);
        EXPECT_EQ(*back.legendData, *h.legendData);
        if (nameBlock) {
            EXPECT_EQ(back.nameBlockName, "Dancer");
            EXPECT_EQ(back.nameBlockAge, h.age());
        }
    }
}

TEST_F(HorseRecordTest, NameBlockFollowsTheNameAsItReadsBack) {
    horse h = richHorse();
    // The name is cut at the bracketed suffix on reading, leaving the 26 letters. The name block
    // has to agree with that shorter form, or the two names would differ.
    h.setName("Abcdefghijklmnopqrstuvwxyz (IRE) Extra", false);
    horse back(2, 0, 1, 0);
    gc::binaryReader r(bytesOf(h, true));
    ASSERT_TRUE(back.read(r, nullptr, true)) << r.error();
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(back.name, "Abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(back.nameBlockName, back.name);
    // Getting 9 back together with the end-of-record check shows that the shortened name did not
    // put later fields out of step.
    EXPECT_EQ(back.connections.mateId, 9);
}

TEST_F(HorseRecordTest, HiddenLastFiguresAreLeftOutOfTheFileOnly) {
    horse h = richHorse();
    // An empty form string has no last figure to drop and must stay empty.
    std::strcpy(h.career.jumpsForm, "");
    gc::binaryWriter w;
    // The first flag leaves the last form figure out of the bytes: 123 is written as 12. The horse
    // in memory must keep all three figures.
    h.write(w, true, 0, false);
    EXPECT_STREQ(h.career.flatForm, "123");
    horse back(2, 0, 1, 0);
    gc::binaryReader r(w.buffer());
    ASSERT_TRUE(back.read(r, nullptr, false));
    EXPECT_STREQ(back.career.flatForm, "12");
    EXPECT_STREQ(back.career.jumpsForm, "");
}

TEST_F(HorseRecordTest, AbsentSubRecordsAreZeroAndReadBackAsNone) {
    horse h(8, 0, 1, 0);
    const std::string b = bytesOf(h);
    // The target starts with every optional part filled, so reading must actively clear them; a
    // blank target would hide a part that was left in place.
    horse back = richHorse();
    gc::binaryReader r(b);
    ASSERT_TRUE(back.read(r, nullptr, false));
    EXPECT_EQ(back.creatorTag, nullptr);
    EXPECT_EQ(back.legendData, nullptr);
    EXPECT_EQ(back.runHistory, nullptr);
    EXPECT_EQ(back.career.trainer, nullptr);
    EXPECT_EQ(back.courseWins.size(), 0u);
    EXPECT_EQ(wordAt(b, b.size() - 4), 0);
    EXPECT_EQ(wordAt(b, b.size() - 8), 0);
    // The last twelve bytes are the trainer, owner and run-history words, so the legend byte is
    // the thirteenth from the end.
    EXPECT_EQ(b[b.size() - 13], 0);   // the legend presence byte
}

TEST_F(HorseRecordTest, ReferencesThatNoLongerResolveReadAsNone) {
    const horse h = richHorse();
    const std::string b = bytesOf(h);
    // The list is emptied between writing and reading, so id 200001 finds nothing, while the
    // owner's id in region 1 still resolves.
    gWorld.regionTables(2)->trainers.clear();
    horse back(2, 0, 1, 0);
    gc::binaryReader r(b);
    ASSERT_TRUE(back.read(r, nullptr, false));
    EXPECT_EQ(back.career.trainer, nullptr);
    EXPECT_EQ(back.career.owner, owner_);
}

TEST_F(HorseRecordTest, OutOfRangeValuesAreRepairedOnReading) {
    struct Case {
        int defeatRun, drift, regionRef;
        int wantDefeatRun, wantDrift, wantRegionRef;
    };
    // A value out of range becomes 0 and not the nearest limit. A defeat run of 100 and a drift of
    // -1000 are still kept, while 150 and -1001 are not.
    const Case cases[] = {
        {150, 2000, 9, 0, 0, 0},
        {100, -1000, 4, 100, -1000, 4},
        {7, -1001, 200, 7, 0, 0},   // 200 counts as a negative byte
    };
    for (const Case& c : cases) {
        horse h(8, 0, 1, 0);
        h.attributes.defeatRun = static_cast<uint8_t>(c.defeatRun);
        h.tail.distanceDrift = static_cast<int16_t>(c.drift);
        h.tail.regionRef = static_cast<uint8_t>(c.regionRef);
        horse back(2, 0, 1, 0);
        gc::binaryReader r(bytesOf(h));
        ASSERT_TRUE(back.read(r, nullptr, false));
        EXPECT_EQ(back.attributes.defeatRun, c.wantDefeatRun);
        EXPECT_EQ(back.tail.distanceDrift, c.wantDrift);
        EXPECT_EQ(back.tail.regionRef, c.wantRegionRef);
    }
}

// Counters the daily step adds to come back within reach of a day's step: a damaged record's
// INT_MAX must not overflow in the next day's care. Values a game reaches read as written.
TEST_F(HorseRecordTest, CountersPastTheirLimitAreClampedOnReading) {
    constexpr int kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    constexpr int kLimit = 1000000;   // thousands of years of days
    // Two floors apply: trainerEffect and growthDays may go down to -1000000, while the days-since
    // counters stop at -1. The smallest int32 therefore reads back differently in the two groups,
    // and the largest gives 1000000 in both.
    struct Case {
        int value, want;
        int wantDays;   // the days-since counters, which start at -1
    } cases[] = {{kMax, kLimit, kLimit},
                 {kMin, -kLimit, -1},
                 {-1, -1, -1},
                 {4321, 4321, 4321}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        horse h(8, 0, 1, 0);
        // The same value goes into all four counters, and index 0 is used in one array and index 1
        // in the other, so both positions are exercised.
        h.tail.trainerEffect = c.value;
        h.attributes.growthDays = c.value;
        h.career.daysSinceRun[0] = c.value;
        h.career.daysSinceWin[1] = c.value;
        horse back(2, 0, 1, 0);
        gc::binaryReader r(bytesOf(h));
        ASSERT_TRUE(back.read(r, nullptr, false));
        EXPECT_EQ(back.tail.trainerEffect, c.want);
        EXPECT_EQ(back.attributes.growthDays, c.want);
        EXPECT_EQ(back.career.daysSinceRun[0], c.wantDays);
        EXPECT_EQ(back.career.daysSinceWin[1], c.wantDays);
    }
}

TEST_F(HorseRecordTest, PlayerTrainersYoungHorsesGetTheirNoviceFlagsBack) {
    gc::trainer* player = gWorld.regionTables(1)->trainers[0];
    // Trainer numbers from this one on belong to players, so with one player the first trainer of
    // region 1 is the player.
    gWorld.firstPlayerTrainer = 1;
    gGame.playerCount = 1;
    horse h(8, 0, 1, 0);
    h.setAge(4);
    h.career.noviceHurdles = 0;
    h.career.noviceFences = 1;
    h.career.jumpsStage = 3;
    const std::string b = bytesOf(h);
    struct Case {
        gc::trainer* context;
        int stage;
    };
    // The trainer handed to read decides, not the one stored in the horse. For the player the
    // hurdles flag goes from 0 to 1 and the stage from 3 to 2; the trainer of region 2 and no
    // trainer at all leave both as written.
    for (const Case c : {Case{player, 2}, Case{trainer_, 3}, Case{nullptr, 3}}) {
        horse back(2, 0, 1, 0);
        gc::binaryReader r(b);
        ASSERT_TRUE(back.read(r, c.context, false));
        EXPECT_EQ(back.career.jumpsStage, c.stage);
        EXPECT_EQ(back.career.noviceHurdles, c.stage == 2 ? 1 : 0);
    }
}

TEST_F(HorseRecordTest, ShortOrCorruptRecordsFailAndLeaveTheHorseAlone) {
    const std::string b = bytesOf(richHorse());
    horse target(99, 0, 1, 0);
    target.setName("Bystander", false);
    const std::string before = bytesOf(target);
    // Every length short of the full record is tried, so the data runs out inside each part in
    // turn, including the optional ones.
    for (std::size_t cut = 0; cut < b.size(); ++cut) {
        gc::binaryReader r(b.substr(0, cut));
        ASSERT_FALSE(target.read(r, nullptr, false)) << "cut at " << cut;
    }
    // One comparison after the loop is enough, since the same horse took part in every failed read
    // and any partial change would remain.
    EXPECT_EQ(bytesOf(target), before);

    gc::binaryWriter lf;
    richHorse().lifeForm::write(lf);
    // The entry count is the first word after the base part, so its place is found by measuring
    // that part.
    const std::size_t L = lf.size();
    struct Case {
        const char* what;
        std::size_t at;
        int32_t value;
    };
    // A count of 1 << 20 would need 8388608 bytes of entries, far more than the record holds, and
    // must be refused. Setting the final word to 1 announces a run history with no bytes behind
    // it.
    const Case cases[] = {
        {"negative entry count", L, -1},
        {"entry count beyond the record", L, 1 << 20},
        {"run history that cannot be read", b.size() - 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = b;
        // The word is overwritten lowest byte first to match the record's byte order.
        for (int i = 0; i < 4; ++i) bad[c.at + i] = static_cast<char>(static_cast<uint32_t>(c.value) >> (8 * i));
        gc::binaryReader r(bad);
        EXPECT_FALSE(target.read(r, nullptr, false));
        EXPECT_NE(r.error(), nullptr);
        EXPECT_EQ(bytesOf(target), before);
    }
}

class HorseFileTest : public HorseRecordTest {
protected:
    // Holds the files that the tests write and read back.
    testsupport::TempDir dir_;
};

TEST_F(HorseFileTest, IdFileReplacesTheIdAndChecksTheBlockSum) {
    horse h = richHorse();
    gc::binaryWriter w;
    // The file is the block checksum, the id to use and then the plain record.
    w.u32(static_cast<uint32_t>(h.blockChecksum()));
    w.i32(4321);
    h.write(w, false, 0, false);
    const std::string good = dir_.file("good.hrs").string();
    ASSERT_TRUE(w.saveToFile(good));

    horse back(2, 0, 1, 0);
    int id = 0;
    ASSERT_TRUE(back.readIdHorseFile(good, id));
    EXPECT_EQ(id, 4321);
    // The file's id replaces the 17 stored inside the record.
    EXPECT_EQ(back.id, 4321);
    // The horse was written with two entries, so this reader has to drop them, unlike the plain
    // record read.
    EXPECT_TRUE(back.entries.empty());
    EXPECT_EQ(back.name, "Dancer");

    std::string tampered = w.buffer();
    // Flipping one bit of the stored checksum leaves the record intact but makes the sums
    // disagree, which must be enough to refuse the file.
    tampered[0] ^= 1;
    testsupport::writeFile(dir_.file("bad.hrs"), tampered);
    horse other(5, 0, 1, 0);
    const std::string before = bytesOf(other);
    EXPECT_FALSE(other.readIdHorseFile(dir_.file("bad.hrs").string(), id));
    EXPECT_EQ(bytesOf(other), before);
    EXPECT_FALSE(other.readIdHorseFile(dir_.file("missing.hrs").string(), id));
}

TEST_F(HorseFileTest, CheckedFileVerifiesSumsNameAndAge) {
    const horse h = richHorse();
    // The deltas shift one stored sum at a time, so each bad case fails for a single reason; zeros
    // give an intact file.
    auto build = [&](int nameSumDelta, int checkDelta) {
        gc::binaryWriter w;
        w.u32(77);
        const int32_t sum = h.blockChecksum();
        w.u32(static_cast<uint32_t>(sum));
        h.write(w, false, 0, true);
        w.u32(static_cast<uint32_t>(h.nameChecksum() + nameSumDelta));
        w.zeros(31);
        w.bytes("notes\0\0\0", 8);
        w.u32(5);
        w.u8(6);
        w.u16(7);
        w.u16(8);
        // The check byte is the low byte of the block checksum, so adding 1 is certain to change
        // it, even when it wraps from 255 to 0.
        w.u8(static_cast<uint8_t>(sum + checkDelta));
        return w.buffer();
    };
    struct Case {
        const char* what;
        int nameDelta, checkDelta;
        bool bad;
    };
    for (const Case& c : {Case{"intact", 0, 0, false}, Case{"name checksum", 1, 0, true},
                          Case{"check byte", 0, 1, true}}) {
        SCOPED_TRACE(c.what);
        testsupport::writeFile(dir_.file("h.chk"), build(c.nameDelta, c.checkDelta));
        // The caller sets whether a name block is present, how long the text is and which id to
        // give the horse before reading; the remaining fields are filled from the file.
        gc::checkedHorseFile file;
        file.withNameBlock = true;
        file.textLength = 8;
        file.replaceId = 55;
        horse back(2, 0, 1, 0);
        EXPECT_EQ(back.readCheckedHorseFile(dir_.file("h.chk").string(), file), !c.bad);
        EXPECT_EQ(file.bad, c.bad);
        // The two results are separate: bad marks a failed check and flag a file that could not be
        // opened, so a damaged file must not set flag.
        EXPECT_FALSE(file.flag);
        if (!c.bad) {
            EXPECT_EQ(file.head, 77u);
            // The text field is eight bytes long, and its trailing zeros are not part of the text.
            EXPECT_EQ(file.text, "notes");
            EXPECT_EQ(file.half2, 8);
            EXPECT_EQ(back.id, 55);
            EXPECT_EQ(back.name, "Dancer");
        } else {
            // A refused file must not pass its name on to the horse.
            EXPECT_NE(back.name, "Dancer");
        }
    }
    gc::checkedHorseFile missing;
    horse back(2, 0, 1, 0);
    EXPECT_FALSE(back.readCheckedHorseFile(dir_.file("none.chk").string(), missing));
    EXPECT_TRUE(missing.flag);
    EXPECT_FALSE(missing.bad);
}

}  // namespace

// The bookmaker's saved section: the 156-byte bet record against hand-made bytes, the whole
// section written, read back and written again byte for byte, and sections that are cut short.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/core/binary_stream.h"
#include "tests/model/betting/betting_test_world.h"

namespace {

using bettingtest::BettingWorld;
using bettingtest::Bytes;

class BookmakerRecordTest : public BettingWorld {
protected:
    // Gives the saved bytes as a string, so that two bookmakers can be compared in full, fields
    // without a check of their own included.
    static std::string sectionOf(const gc::bookmaker& b) {
        gc::binaryWriter w;
        b.save(w);
        return w.buffer();
    }

    static std::size_t basePartSize(const gc::bookmaker& b) {
        gc::binaryWriter w;
        // The qualified call writes only the base class part. Its size is the offset at which the
        // bookmaker's own fields begin.
        b.lifeForm::write(w);
        return w.size();
    }

    // A bookmaker with settings, flags and bets of every kind that a fresh one does not have.
    void fillBook(gc::bookmaker& b) {
        b.setName("Bob the Bookie", false);
        // Difficulty 1 also brings the payout cap of 3000000 that the layout test looks for.
        b.setDifficulty(1);
        b.setDecimalDisplay(true);
        b.margin = 7;
        b.settingA = 2;
        b.settingB = 9;
        // The five bets take types 1 to 5. The first four have two horses in race 3, and the last
        // has three legs in races 1, 2 and 3.
        for (int k = 0; k < 5; ++k) {
            gc::betRecord r;
            r.antePost = static_cast<uint8_t>(k % 2);
            r.player = 1 + k % 2;
            r.day = 100 + k;
            r.meeting = 1 + k;
            r.type = 1 + k;
            r.stake = 10 * (k + 1);
            for (int j = 0; j < (k == 4 ? 3 : 2); ++j) {
                r.horseId[static_cast<std::size_t>(j)] = j == 1 && k == 2 ? gc::kVoidHorse : 40 + 10 * k + j;
                r.runner[static_cast<std::size_t>(j)] = j + 2;
                // A second horse in the same race gets race number 0, so legCount() stays 1 for
                // the first four bets and is 3 for the last.
                r.raceNumber[static_cast<std::size_t>(j)] = k >= 4 ? j + 1 : (j == 0 ? 3 : 0);
                r.step[static_cast<std::size_t>(j)] = static_cast<int8_t>(20 + k + j);
            }
            // Multiples of 12.5 are exact in a float, so the tests can compare them with plain
            // equality.
            r.returned = 12.5f * static_cast<float>(k);
            r.settled = static_cast<uint8_t>(k == 4);
            b.bets.push_back(r);
        }
    }
};

TEST_F(BookmakerRecordTest, ABetRecordReadsAndWritesItsFixedLayout) {
    // The fields and their gaps are laid out by hand and not through write(), so an error made
    // alike in reading and writing would still show.
    Bytes in;
    in.u8(1).zeros(3).i32(2).i32(150).i32(3).zeros(4);
    // The second horse id is 4000000000, which is past the signed 32-bit range and must read back
    // as the void horse.
    in.i32(7).u32(4000000000u).zeros(24).zeros(4);            // horse ids
    in.i32(3).i32(5).zeros(24).zeros(4);                      // runner indexes
    in.i32(4).zeros(28);                                      // race numbers
    in.i32(gc::kBetStraightForecast).i32(25).zeros(1);
    in.u8(27).u8(31).zeros(6).zeros(3);                       // ladder steps
    in.f32(12.5f).u8(1).zeros(3).zeros(4);
    // Catches a miscounted gap in the hand-made bytes before the reader is blamed for it.
    ASSERT_EQ(in.b.size(), static_cast<std::size_t>(gc::betRecord::kBytes));

    gc::binaryReader reader(in.b);
    gc::betRecord b;
    b.read(reader);
    ASSERT_TRUE(reader.ok());
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(b.antePost, 1);
    EXPECT_EQ(b.player, 2);
    EXPECT_EQ(b.day, 150);
    EXPECT_EQ(b.meeting, 3);
    EXPECT_EQ(b.horseId[0], 7);
    EXPECT_EQ(b.horseId[1], gc::kVoidHorse);
    EXPECT_EQ(b.runner[1], 5);
    EXPECT_EQ(b.raceNumber[0], 4);
    // Two horses but one race number: legs are counted by race, so a forecast has one.
    EXPECT_EQ(b.legCount(), 1);
    EXPECT_EQ(b.type, gc::kBetStraightForecast);
    EXPECT_EQ(b.stake, 25);
    EXPECT_EQ(b.step[0], 27);
    EXPECT_EQ(b.step[1], 31);
    EXPECT_EQ(b.returned, 12.5f);
    EXPECT_EQ(b.settled, 1);

    gc::binaryWriter out;
    b.write(out);
    // Also covers the gaps, which must be written as zeros.
    EXPECT_EQ(out.buffer(), in.b);
}

TEST_F(BookmakerRecordTest, TheSectionHoldsSettingsLadderFlagsAndBetsInOrder) {
    gc::bookmaker& b = book();
    fillBook(b);
    const std::string bytes = sectionOf(b);
    const std::size_t base = basePartSize(b);
    // The 20 bytes are five integers. The 1964 are the ladder's 61 floats (244), 61 single bytes,
    // three text tables of 549, 8 more bytes and 4 of flags. The bet count and five records of 156
    // bytes follow.
    ASSERT_EQ(bytes.size(), base + 20 + 1964 + 4 + 5 * gc::betRecord::kBytes);

    // Copies the bytes out because the offsets need not be aligned for an integer.
    auto i32At = [&](std::size_t at) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    EXPECT_EQ(i32At(base), 7);                 // margin
    EXPECT_EQ(i32At(base + 4), 2);
    EXPECT_EQ(i32At(base + 8), 9);
    EXPECT_EQ(i32At(base + 12), b.multiStakeCap);
    EXPECT_EQ(i32At(base + 16), 3000000);      // payout cap at difficulty 1, in pence
    const std::size_t ladder = base + 20;
    float twoToOne = 0.0f;
    std::memcpy(&twoToOne, bytes.data() + ladder + 27 * 4, 4);
    EXPECT_EQ(twoToOne, 2.0f);
    // Each text takes 9 bytes, so a table of 61 is 549 bytes and the text of step 27 starts 243
    // bytes into it.
    const std::size_t texts = ladder + 61 * 4 + 61;
    // The fraction is stored although fillBook turns decimal display on, so the flag does not
    // change the saved texts.
    EXPECT_STREQ(bytes.data() + texts + 27 * 9, "2/1");
    EXPECT_STREQ(bytes.data() + texts + 549 + 27 * 9, "2/1jf");
    EXPECT_STREQ(bytes.data() + texts + 2 * 549 + 27 * 9, "2/1f");
    const std::size_t flags = texts + 3 * 549 + 8;
    EXPECT_EQ(static_cast<uint8_t>(bytes[flags]), 1);              // decimal display
    EXPECT_EQ(static_cast<int8_t>(bytes[flags + 1]), -25);         // book adjustment
    EXPECT_EQ(i32At(flags + 4), 5);                                // bet count
    EXPECT_EQ(i32At(flags + 8 + 4), 1);                            // first bet's player
    // Four records are skipped to reach the last one, whose type lies 124 bytes in.
    EXPECT_EQ(i32At(flags + 8 + 4 * gc::betRecord::kBytes + 124), 5);   // last bet's type
}

TEST_F(BookmakerRecordTest, TheBetsRoundTripByteForByte) {
    gc::bookmaker& b = book();
    fillBook(b);
    const std::string bytes = sectionOf(b);

    gc::bookmaker loaded;
    gc::binaryReader reader(bytes);
    ASSERT_TRUE(loaded.load(reader));
    EXPECT_TRUE(reader.atEnd());
    // Saving the loaded bookmaker again compares every saved field at once. The checks after it
    // help to show which one went wrong.
    EXPECT_EQ(sectionOf(loaded), bytes);
    EXPECT_EQ(loaded.name, "Bob the Bookie");
    ASSERT_EQ(loaded.bets.size(), 5u);
    EXPECT_EQ(loaded.bets[2].horseId[1], gc::kVoidHorse);
    EXPECT_EQ(loaded.bets[4].legCount(), 3);
    EXPECT_EQ(loaded.bets[3].returned, 37.5f);
    EXPECT_EQ(loaded.bookAdjustment, -25);
    EXPECT_EQ(loaded.decimalDisplay, 1);
    // Step 60 is the last of the 61. Its decimal text shows that the loaded display flag takes
    // effect.
    EXPECT_STREQ(loaded.stepText(60, false, false), "101.0");
}

TEST_F(BookmakerRecordTest, AShortOrBadSectionChangesNothing) {
    gc::bookmaker& b = book();
    fillBook(b);
    const std::string bytes = sectionOf(b);

    gc::bookmaker target;
    gc::betRecord kept;
    kept.type = gc::kBetWin;
    kept.stake = 99;
    // With a bet already in the list, a load that clears or partly fills the target before failing
    // would change its saved bytes.
    target.bets.push_back(kept);
    const std::string before = sectionOf(target);
    // The cuts fall near the start, halfway and one byte before the end, so a load that misses
    // only its last byte must leave the target alone too.
    for (std::size_t cut : {std::size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
        gc::binaryReader reader(bytes.substr(0, cut));
        EXPECT_FALSE(target.load(reader)) << cut;
        EXPECT_EQ(sectionOf(target), before) << cut;
    }
    // A bet count that the bytes cannot hold.
    std::string bad = bytes;
    // The count is the integer just before the five bet records at the end of the section.
    const std::size_t countAt = bytes.size() - 5 * gc::betRecord::kBytes - 4;
    // Sets the highest byte of the little-endian count, turning 5 into 268435461, far more records
    // than the bytes left.
    bad[countAt + 3] = 0x10;
    gc::binaryReader reader(bad);
    EXPECT_FALSE(target.load(reader));
    EXPECT_EQ(sectionOf(target), before);
}

}  // namespace

// gc::raceCard: the block's regions, counts and stages, copies with their running records, and the
// saved form against hand-built bytes.
#include <gtest/gtest.h>

#include "tests/model/racing/race_test_world.h"

namespace {

using racetest::Bytes;

// Reads a little-endian word of the written bytes.
int32_t wordAt(const std::string& bytes, std::size_t at) {
    // Each char passes through uint8_t before widening, since a plain char may be signed and a
    // byte such as 0xFF would otherwise smear ones over the higher bits. Bytes 04 00 00 00 give 4.
    // The range is not checked, so at + 3 must lie inside the string.
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

TEST(RaceCard, ClearSetsCountsAndStages) {
    gc::raceCard card;
    EXPECT_EQ(card.runnerCount(), 0);
    EXPECT_EQ(card.distance(), 0);
    EXPECT_EQ(card.running, nullptr);
    // Dirty a margin and attach a record first, so that the zero margin and null record expected
    // after clear prove a real reset.
    card.setMargin(3, 77);
    card.running = std::make_unique<gc::runningRecord>();
    // A 7.5-furlong race is carded as 7 furlongs.
    card.clear(12, static_cast<int>(7.5f));
    EXPECT_EQ(card.runnerCount(), 12);
    EXPECT_EQ(card.distance(), 7);
    EXPECT_EQ(card.stageCount(), 39);
    EXPECT_EQ(card.margin(3), 0);
    EXPECT_EQ(card.running, nullptr);
    card.setCounts(5, 10);
    EXPECT_EQ(card.runnerCount(), 5);
    EXPECT_EQ(card.distance(), 10);
}

// Each setter is checked against the raw block, which pins the layout that saved cards depend on.
// Comment codes take 80 bytes a runner and 4 a code, so runner 2, code 3 starts at 176 + 160 + 12
// = 348, low byte first.
TEST(RaceCard, RegionsLieAtTheirOffsets) {
    gc::raceCard card;
    card.setCommentCode(2, 3, 0x01020304);
    card.setMargin(4, 25);
    card.setFinishOrder(1, 7);
    card.setWinningTime(61050);
    card.setCallPosition(3, 4, 9);
    card.setCallMargin(3, 4, -12);
    card.setCallTime(3, 4, 45000);
    card.setFinishState(6, 5);
    card.setCounts(8, 12);
    const std::vector<uint8_t>& b = card.block();
    EXPECT_EQ(b[176 + 80 * 2 + 12], 0x04);
    EXPECT_EQ(card.word(35520 + 16), 25);
    EXPECT_EQ(b[35848 + 1], 7);
    EXPECT_EQ(card.word(35892), 61050);
    // The call tables hold five entries a runner. Runner 3, call 4 is entry 5 * 2 + 4 = 14, one
    // byte wide here and four bytes wide in the margin and time tables below.
    EXPECT_EQ(b[36313 + 5 * 2 + 4], 9);
    EXPECT_EQ(card.word(36536 + 4 * (5 * 2 + 4)), -12);
    EXPECT_EQ(card.word(37356 + 4 * (5 * 2 + 4)), 45000);
    EXPECT_EQ(b[38248 + 6], 5);
    EXPECT_EQ(card.word(38292), 8);
    EXPECT_EQ(card.word(38296), 12);
    // Runners, calls and codes out of range read 0 and write nothing.
    card.setMargin(41, 5);
    card.setCallTime(1, 5, 5);
    // By the same layout, code 20 of runner 1 would fall at 176 + 80 + 80 = 336, on top of runner
    // 2's code 0.
    card.setCommentCode(1, 20, 5);
    EXPECT_EQ(card.margin(41), 0);
    EXPECT_EQ(card.callTime(1, 5), 0);
    EXPECT_EQ(card.commentCode(0, 0), 0);
}

TEST(RaceCard, CopiesOwnTheirRunningRecords) {
    gc::raceCard plain;
    plain.setMargin(1, 3);
    gc::raceCard target;
    // The target starts with a record of its own, so copying a card that has none must drop it and
    // not just leave it alone.
    target.running = std::make_unique<gc::runningRecord>();
    target.copyFrom(plain);
    EXPECT_EQ(target.running, nullptr);
    EXPECT_EQ(target.margin(1), 3);

    gc::raceCard recorded;
    gc::meeting m;
    recorded.meetingRef = &m;
    recorded.running = std::make_unique<gc::runningRecord>();
    recorded.running->frames = {1, 2, 3};
    target.copyFrom(recorded);
    ASSERT_NE(target.running, nullptr);
    EXPECT_NE(target.running.get(), recorded.running.get());
    // The copy takes the record's contents but not the link to the meeting.
    EXPECT_EQ(target.meetingRef, nullptr);
    target.running->frames.push_back(4);
    EXPECT_EQ(recorded.running->frames.size(), 3u);
}

TEST(RaceCard, SavedFormMatchesHandBuiltBytesBothWays) {
    gc::meeting m;
    gc::raceCard card;
    card.clear(2, 6);
    card.meetingRef = &m;
    card.setCommentCode(1, 0, 12);
    card.setFinishOrder(1, 2);
    card.setFinishOrder(2, 1);
    card.setWinningTime(72500);
    card.running = std::make_unique<gc::runningRecord>();
    card.running->frames = {9, 8, 7};

    Bytes expected;
    expected.u32(1).u32(0).u32(0);   // meeting set, no race, running word always 0
    // The body is the block from byte 12 on, after the three reference words, so block offsets
    // shrink by 12: the winning time at 35892 goes to body index 35880.
    std::string body(gc::raceCard::kBlockBytes - 12, '\0');
    auto put = [&](int offset, int32_t v) {
        for (int i = 0; i < 4; ++i) body[static_cast<std::size_t>(offset - 12 + i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    };
    put(176 + 80, 12);
    body[35848 + 1 - 12] = 2;
    body[35848 + 2 - 12] = 1;
    put(35892, 72500);
    put(38292, 2);
    put(38296, 6);
    // The running record follows the block as a 32-bit frame count and then one byte a frame.
    expected.raw(body).i32(3).u8(9).u8(8).u8(7);

    gc::binaryWriter w;
    card.write(w);
    EXPECT_EQ(w.buffer(), expected.b);
    ASSERT_NE(card.running, nullptr);   // writing leaves the record attached
    EXPECT_EQ(card.meetingRef, &m);

    gc::raceCard back;
    gc::binaryReader in(expected.b);
    ASSERT_TRUE(back.read(in));
    EXPECT_TRUE(in.atEnd());
    // A saved reference word of 1 tells only that a meeting was set, not which one, so reading
    // leaves the pointer null.
    EXPECT_EQ(back.meetingRef, nullptr);
    ASSERT_NE(back.running, nullptr);
    EXPECT_EQ(back.running->frames, (std::vector<uint8_t>{9, 8, 7}));
    EXPECT_EQ(back.finishOrder(1), 2);
    EXPECT_EQ(back.winningTime(), 72500u);
    gc::binaryWriter again;
    back.write(again);
    EXPECT_EQ(wordAt(again.buffer(), 0), 0);   // the reference words of a read card are unset
    // The first word went from 1 to 0 with the lost meeting, so the comparison starts after it.
    EXPECT_EQ(again.buffer().substr(4), expected.b.substr(4));
}

TEST(RaceCard, CardWithoutRunningRecordWritesAnEmptyOne) {
    gc::raceCard card;
    card.clear(1, 5);
    gc::binaryWriter w;
    card.write(w);
    // The extra 4 bytes are a frame count of zero, so a card without a record has the same saved
    // form as one whose record is empty.
    ASSERT_EQ(w.size(), static_cast<std::size_t>(gc::raceCard::kBlockBytes) + 4);
    EXPECT_EQ(wordAt(w.buffer(), gc::raceCard::kBlockBytes), 0);
}

TEST(RaceCard, TruncatedRecordFailsAndChangesNothing) {
    gc::raceCard source;
    source.clear(3, 9);
    source.setMargin(2, 15);
    source.running = std::make_unique<gc::runningRecord>();
    source.running->frames = {5, 5, 5, 5};
    gc::binaryWriter w;
    source.write(w);

    gc::raceCard target;
    target.clear(1, 5);
    target.setMargin(1, 4);
    target.running = std::make_unique<gc::runningRecord>();
    target.running->frames = {1};
    // The cuts stop before the first byte, inside the block, between the block and the frame
    // count, and one frame short of the end. The target's values differ from the source's, so a
    // partly applied read would show up.
    for (std::size_t cut : {std::size_t{0}, std::size_t{20000}, std::size_t{gc::raceCard::kBlockBytes},
                            w.size() - 1}) {
        gc::binaryReader in(w.buffer().substr(0, cut));
        EXPECT_FALSE(target.read(in)) << cut;
        EXPECT_EQ(target.runnerCount(), 1) << cut;
        EXPECT_EQ(target.margin(1), 4) << cut;
        ASSERT_NE(target.running, nullptr);
        EXPECT_EQ(target.running->frames, (std::vector<uint8_t>{1})) << cut;
    }
}

}  // namespace

// The race engine's records: running-record frames against hand-made bytes, the run state's
// presets, the race trace report with no file, the card's engine region, and the field filled
// from a race record.
#include <gtest/gtest.h>

#include "model/engine/engine_card.h"
#include "model/engine/race_engine.h"
#include "model/engine/race_field.h"
#include "model/engine/race_trace.h"
#include "model/engine/running_frames.h"
#include "model/horse/horse.h"
#include "model/programme/meeting.h"
#include "model/racing/race.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/racing/running_record.h"

namespace {

TEST(EngineFrames, ReadHandMadeBytes) {
    gc::runningRecord rec;
    // Numbers wider than a byte are stored low byte first. The stage frame is a four-byte header
    // (kind, two bytes of stage, runner count) plus five bytes per runner, here 4 + 2 * 5 = 14; an
    // event frame is always five bytes, so the second frame starts at byte 14.
    rec.frames = {
        1, 0x05, 0x00, 2,                 // stage frame, stage 5, two runners
        0x00, 0x00, 0, 2, 0,              // runner 1: leader, rail, relaxed, racing
        0x2C, 0x01, 3, 5, 2,              // runner 2: 300 units behind, lane 3, plan 5, fell
        19, 0x06, 0x00, 2, 7,             // followed-runner event at stage 6: runner 2, code 7
    };
    // Starts false, so the check below passes only if the reader itself reports success.
    bool ok = false;
    const std::vector<gc::runningFrame> frames = gc::readFrames(rec, ok);
    ASSERT_TRUE(ok);
    // Asserted, not just expected, because the lines below index both frames.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].kind, gc::kStageFrame);
    EXPECT_EQ(frames[0].stage, 5);
    ASSERT_EQ(frames[0].runners.size(), 2u);
    // The distance behind is 0x2C + 0x01 * 256 = 44 + 256 = 300.
    EXPECT_EQ(frames[0].runners[1], (gc::stageFrameRunner{300, 3, 5, 2}));
    EXPECT_EQ(frames[1].kind, gc::kFollowedRunnerEvent);
    EXPECT_EQ(frames[1].stage, 6);
    EXPECT_EQ(frames[1].runner, 2);
    EXPECT_EQ(frames[1].code, 7);

    // Written back the same way, the bytes are the same.
    gc::runningRecord again;
    // Only the event frame is rebuilt, so it is compared with the last five bytes of the hand-made
    // record.
    gc::appendEventFrame(again, gc::kFollowedRunnerEvent, 6, 2, 7);
    EXPECT_EQ(again.frames, std::vector<uint8_t>(rec.frames.end() - 5, rec.frames.end()));
}

TEST(EngineFrames, CutOrUnknownFramesStopTheReader) {
    // The first case announces two runners, which need ten bytes, but only three follow; the
    // second has four of an event's five bytes.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{1, 5, 0, 2, 0, 0, 0},   // runners cut short
                                             std::vector<uint8_t>{19, 6, 0, 2},          // event cut short
                                             std::vector<uint8_t>{42, 0, 0}}) {           // unknown kind
        gc::runningRecord rec;
        rec.frames = bytes;
        // Starts true, the opposite of the test above, so the reader has to clear it on failure.
        bool ok = true;
        EXPECT_TRUE(gc::readFrames(rec, ok).empty());
        EXPECT_FALSE(ok);
    }
}

TEST(EngineRunState, PresetsAndClearingKeepTheSingleRaceFlag) {
    gc::raceRunState s;
    EXPECT_EQ(s.block.first, -1250);
    EXPECT_EQ(s.block.second, -9999);
    EXPECT_EQ(s.block.third, 1);
    s.singleRace = true;
    // The table is indexed by the kind of non-finish first and the runner second; nonFinishCode
    // takes the runner alone and finds the entry.
    s.nonFinish[gc::raceRunState::kPulledUpFlag][3] = gc::raceRunState::kPulledUpCode;
    s.endD[3] = 30;
    // Any value other than the preset will do: it shows that clearRun puts the preset back and
    // does not just leave the block alone.
    s.block.first = 7;
    EXPECT_EQ(s.nonFinishCode(3), gc::raceRunState::kPulledUpCode);
    s.clearRun();
    EXPECT_TRUE(s.singleRace);
    EXPECT_FALSE(s.didNotFinish(3));
    EXPECT_EQ(s.endD[3], 0);
    EXPECT_EQ(s.block.first, -1250);
}

// The calls in the middle have no checks of their own: the test holds if each returns with no file
// behind it and openBoth has not left the report open.
TEST(EngineTrace, WritesNothingWithoutAFile) {
    gc::raceTraceReport t;
    EXPECT_FALSE(t.isOpen());
    t.openBoth();
    t.select(1);
    t.newline(0);
    t.writeLine("line", 1);
    t.writePadded("text", 20, 0);
    t.writeLabelNumber("n ", 3, 10, 1);
    t.writeLabelNumberLine("n ", 3, 0);
    t.writeStageRow(1, 0);
    t.writeStageRow(99, 1);
    t.writeSeparator(5);
    t.closeAll();
    EXPECT_FALSE(t.isOpen());
}

TEST(EngineCard, RegionRoundTripsAndStaysClearOfTheCardsOwnRegions) {
    gc::raceCard c;
    c.clear(40, 36);
    // Runner 40 and stage 155 are the far corner of the region and 1, 1 the near one; the negative
    // value shows that the sign survives storage.
    gc::engineCard::setStageDistance(c, 40, 155, -123456);
    gc::engineCard::setStageDistance(c, 1, 1, 85);
    gc::engineCard::setPathCode(c, 40, 155, 9);
    // Flags are bits of one word, so two can be set together and must read back together.
    gc::engineCard::setFlagWord(c, 40, gc::engineCard::kFlagFell | gc::engineCard::kFlagDeadHeat);
    gc::engineCard::setTactics(c, 40, 4);
    gc::engineCard::setDrawByte(c, 40, 17);
    EXPECT_EQ(gc::engineCard::stageDistance(c, 40, 155), -123456);
    EXPECT_EQ(gc::engineCard::stageDistance(c, 1, 1), 85);
    EXPECT_EQ(gc::engineCard::pathCode(c, 40, 155), 9);
    EXPECT_EQ(gc::engineCard::flagWord(c, 40), gc::engineCard::kFlagFell | gc::engineCard::kFlagDeadHeat);
    EXPECT_EQ(gc::engineCard::tactics(c, 40), 4);
    EXPECT_EQ(gc::engineCard::drawByte(c, 40), 17);
    // Out of range reads give 0 and writes are ignored.
    gc::engineCard::setStageDistance(c, 41, 1, 5);
    // Stage 156 is one past the last. No read checks this write directly, but the checks of the
    // card's own regions come after it.
    gc::engineCard::setStageDistance(c, 1, 156, 5);
    EXPECT_EQ(gc::engineCard::stageDistance(c, 41, 1), 0);
    // The card's own regions are untouched.
    for (int i = 1; i <= 40; ++i) {
        for (int k = 0; k < gc::raceCard::kCommentCodes; ++k) EXPECT_EQ(c.commentCode(i, k), 0);
        EXPECT_EQ(c.margin(i), 0);
    }
    EXPECT_EQ(c.runnerCount(), 40);
    EXPECT_EQ(c.distance(), 36);
}

TEST(EngineField, FilledFromARaceRecordAndItsMeeting) {
    gc::race r(4);
    r.distance = 7.5f;
    r.raceType = 24;
    r.layoutType = 1;
    r.prizeFund = 5000;
    ASSERT_TRUE(r.setRunnerCount(3));
    gc::horse copy;
    copy.name = "Copy";
    std::array<uint8_t, gc::runnerCopy::kEntryBytes> entry{};
    // Only runner 2 gets a horse, so a filler that kept the race's numbering would fail the checks
    // below.
    r.setRunnerCopy(2, copy, entry);   // runner 2 races under its own copy
    r.weight[2] = 131;
    r.draw[2] = 3;
    r.tactics[2] = 4;
    gc::meeting m;
    m.courseId = 100004;
    m.going[1] = 6;
    const gc::raceField f = gc::fieldFromRace(r, &m, nullptr, 5, 2);
    // Runners 1 and 3 have no horse and are left out.
    ASSERT_EQ(f.runnerCount(), 1);
    EXPECT_EQ(f.runner(1).horse->name, "Copy");
    EXPECT_EQ(f.runner(1).weight, 131);
    EXPECT_EQ(f.runner(1).draw, 3);
    EXPECT_EQ(f.runner(1).tactics, 4);
    EXPECT_EQ(f.runner(1).sourceIndex, 2);
    EXPECT_EQ(f.going, 6);
    EXPECT_EQ(f.courseId, 100004);
    EXPECT_FLOAT_EQ(f.distance, 7.5f);
    EXPECT_EQ(f.raceNumber, 5);
    EXPECT_EQ(f.meetingNumber, 2);
    // The field holds the race's address, not a copy, so the race must outlive any use of source.
    EXPECT_EQ(f.source, &r);
    EXPECT_FALSE(f.isJumps());
}

}  // namespace

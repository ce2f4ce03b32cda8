// The life-simulation day clock: time of day, stopping, and its 36-byte saved record.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "model/game/play_clock.h"
#include "tests/support/temp_dir.h"

namespace {

// Drives a playClock with hand-made millisecond ticks and checks the time it reports and the
// record it saves. Setting the clock stores a start time and the tick it was made at. Every later
// advance moves lastTick on, and adds the difference to elapsedMs unless the clock is stopped. The
// time of day is the start time plus the elapsed whole seconds. The record tests go through a file
// in a TempDir, so size and byte order are pinned too.
TEST(PlayClock, TimeOfDayAfterTheClockHasRun) {
    struct Case {
        int h, m, s;         // set time
        int runSeconds;
        int wantH, wantM, wantS;
        int answer;          // the hour, or whole days once the hours reached 24
    };
    // The answer changes meaning at 24 hours: 22:00:00 plus 10861 seconds is 25:01:01, reported as
    // 1:01:01 with answer 1 for one day, not for the hour.
    const Case cases[] = {
        {23, 59, 30, 45, 0, 0, 15, 1},
        {10, 0, 0, 3600, 11, 0, 0, 11},
        {8, 15, 59, 1, 8, 16, 0, 8},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {22, 0, 0, 3 * 3600 + 61, 1, 1, 1, 1},
        {6, 0, 0, 2 * 86400, 6, 0, 0, 2},   // two whole days later
    };
    for (const Case& c : cases) {
        playClock clock;
        clock.set(c.h, c.m, 1000, c.s);
        clock.advance(1000 + c.runSeconds * 1000 + 999);   // the part second does not count
        // Starting from -1 shows that all three outputs are written, even when the right value is
        // 0.
        int h = -1, m = -1, s = -1;
        EXPECT_EQ(clock.timeOfDay(h, m, s), c.answer) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(h, c.wantH);
        EXPECT_EQ(m, c.wantM);
        EXPECT_EQ(s, c.wantS);
    }
}

TEST(PlayClock, AStoppedClockKeepsItsTimeWhileTicksGoOn) {
    playClock clock;
    clock.set(12, 0, 0, 0);
    clock.advance(5000);
    clock.stopped = 1;
    clock.advance(60000);
    clock.advance(90000);
    EXPECT_EQ(clock.elapsedMs, 5000u);
    clock.stopped = 0;
    clock.advance(91000);   // counts from the last tick, not from the stop
    EXPECT_EQ(clock.elapsedMs, 6000u);
}

TEST(PlayClock, ATickCounterThatWrapsStillCountsForward) {
    playClock clock;
    // From here it is 499 ticks to INT_MAX, one more to INT_MIN and 500 beyond, 1000 in all. A
    // plain signed subtraction would overflow.
    clock.set(9, 0, INT_MAX - 499, 0);
    clock.advance(INT_MIN + 500);
    EXPECT_EQ(clock.elapsedMs, 1000u);
}

TEST(PlayClock, SecondsBetween) {
    EXPECT_EQ(playClock::secondsBetween(10, 0, 0, 11, 30, 15), 5415);
    EXPECT_EQ(playClock::secondsBetween(11, 30, 15, 10, 0, 0), -5415);
    EXPECT_EQ(playClock::secondsBetween(23, 59, 0, 0, 1, 0), -86280);   // no wrap over midnight
}

// elapsed 70000, lastTick 5, 14:30:07, reserved 1, 2, 3, stopped 1; little-endian words.
const std::string kRecord(
    "\x70\x11\x01\x00" "\x05\x00\x00\x00" "\x0e\x00\x00\x00" "\x1e\x00\x00\x00" "\x07\x00\x00\x00"
    "\x01\x00\x00\x00" "\x02\x00\x00\x00" "\x03\x00\x00\x00" "\x01\x00\x00\x00",
    36);

TEST(PlayClock, SavedRecordIsThirtySixLittleEndianBytes) {
    testsupport::TempDir dir;
    const std::string path = dir.file("clock.bin").string();

    playClock clock;
    clock.elapsedMs = 70000;
    clock.lastTick = 5;
    clock.hours = 14;
    clock.minutes = 30;
    clock.seconds = 7;
    clock.reserved[0] = 1;
    clock.reserved[1] = 2;
    clock.reserved[2] = 3;
    clock.stopped = 1;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(clock.write(out));
    // Closing flushes the buffered bytes, so the file must be closed before it is read back.
    std::fclose(out);
    EXPECT_EQ(testsupport::readFile(path), kRecord);

    playClock back;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(back.read(in, 123456));
    std::fclose(in);
    EXPECT_EQ(back.elapsedMs, 70000u);
    EXPECT_EQ(back.lastTick, 123456);   // restarted at the reader's tick
    EXPECT_EQ(back.stopped, 0);         // and running
    EXPECT_EQ(back.hours, 14);
    EXPECT_EQ(back.minutes, 30);
    EXPECT_EQ(back.seconds, 7);
    EXPECT_EQ(back.reserved[2], 3);
}

TEST(PlayClock, AShortRecordFailsAndLeavesTheClockAsItWas) {
    testsupport::TempDir dir;
    const std::string path = dir.file("short.bin").string();
    // Twenty bytes hold five of the nine words, enough for elapsed, tick and start time. A reader
    // that stored fields as they arrived would change the clock before failing.
    testsupport::writeFile(path, kRecord.substr(0, 20));

    playClock clock;
    clock.set(7, 45, 99, 10);
    clock.advance(2099);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_FALSE(clock.read(in, 5000));
    std::fclose(in);
    EXPECT_EQ(clock.elapsedMs, 2000u);
    EXPECT_EQ(clock.lastTick, 2099);
    EXPECT_EQ(clock.hours, 7);
    EXPECT_EQ(clock.minutes, 45);
    EXPECT_EQ(clock.seconds, 10);
    EXPECT_FALSE(clock.read(nullptr, 0));
}

}  // namespace

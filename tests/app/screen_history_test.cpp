// The screen history behind Back: pushes, pops, back to start and the saved copy.
#include <gtest/gtest.h>

#include "app/screen_history.h"

namespace {

// Both fields derive from one number but differ, so a state from the wrong entry or one copied
// only in part fails the checks: 3 gives 3 and 30.
ScreenState stateWith(int value) {
    ScreenState s;
    s.selection[0] = value;
    s.listPositions[3] = value * 10;
    return s;
}

TEST(ScreenHistory, PopReturnsTheNewestWithItsState) {
    ScreenHistory h;
    ScreenState out;
    // With no entries, both calls answer 0 instead of a screen id.
    EXPECT_EQ(h.popInto(out), 0);
    EXPECT_EQ(h.oldest(), 0);
    h.push(10, stateWith(1));
    h.push(16, stateWith(2));
    h.push(36, stateWith(3));
    EXPECT_EQ(h.count(), 3);
    EXPECT_EQ(h.oldest(), 10);
    EXPECT_EQ(h.popInto(out), 36);
    EXPECT_EQ(out.selection[0], 3);
    EXPECT_EQ(out.listPositions[3], 30);
    EXPECT_EQ(h.count(), 2);
}

TEST(ScreenHistory, PopToOldestLeavesTheOldestAndAnswersTheOneAboveIt) {
    ScreenHistory h;
    // Screens 11 to 14 carry states 1 to 4, so answer 12 must bring state 2, while 13 and 14 are
    // dropped.
    for (int i = 1; i <= 4; ++i) h.push(10 + i, stateWith(i));
    ScreenState out;
    EXPECT_EQ(h.popToOldest(out), 12);
    EXPECT_EQ(out.selection[0], 2);
    EXPECT_EQ(h.count(), 1);
    EXPECT_EQ(h.oldest(), 11);
    EXPECT_EQ(h.popToOldest(out), 0);   // nothing above the oldest
    EXPECT_EQ(h.count(), 1);
}

TEST(ScreenHistory, PopAllSnapshotAndClear) {
    ScreenHistory h;
    h.push(5, stateWith(0));
    h.push(63, stateWith(0));
    h.snapshot();
    // The answer is the oldest id, 5, not the newest, 63; the saved copy outlives the emptying.
    EXPECT_EQ(h.popAll(), 5);
    EXPECT_EQ(h.count(), 0);
    h.restore();
    EXPECT_EQ(h.count(), 2);
    h.snapshot();
    h.clear(true);
    h.restore();
    EXPECT_EQ(h.count(), 2);   // the saved copy survived a clear that kept it
    // Saved again with two entries, so the final count of 0 shows that clear(false) discards the
    // copy too.
    h.snapshot();
    h.clear(false);
    h.restore();
    EXPECT_EQ(h.count(), 0);
}

}  // namespace

// The commentator's speech queue.
#include <gtest/gtest.h>

#include "commentary/commentary.h"

TEST(SpeechQueue, StartsEmpty) {
    cCommentary c;
    EXPECT_EQ(c.queueLength(), 0u);
    EXPECT_FALSE(c.popSpeech());
}

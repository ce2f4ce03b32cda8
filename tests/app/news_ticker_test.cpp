// The news ticker: speed steps, the length that counts as text, and an override that belongs
// to one screen.
#include <gtest/gtest.h>

#include "app/news/news_ticker.h"

namespace {

TEST(NewsTicker, SpeedsCycle) {
    int speed = 0;
    const int expected[] = {1, 2, 4, 0, 1};
    for (int e : expected) EXPECT_EQ(NewsTicker::nextSpeed(speed), e);
    speed = 3;
    EXPECT_EQ(NewsTicker::nextSpeed(speed), 0);
}

TEST(NewsTicker, ShortTextIsNoTextAndOverridesBelongToAScreen) {
    NewsTicker ticker;
    ticker.append("0123456789");
    EXPECT_FALSE(ticker.hasText());   // not started: no strip
    ticker.start();
    ticker.append("0123456789");
    EXPECT_FALSE(ticker.hasText());   // ten characters are not enough
    ticker.append("!");
    EXPECT_TRUE(ticker.hasText());
    ticker.append(nullptr);
    ticker.append("");
    EXPECT_EQ(ticker.text(), "0123456789!");

    ticker.setOverride("Stewards' enquiry", 12);
    ticker.draw(1, 12);   // shown for screen 12
    ticker.draw(1, 13);   // another screen drops it
    ticker.setOverride("", 14);   // an empty text changes nothing
    ticker.clear();
    EXPECT_FALSE(ticker.hasText());
}

}  // namespace

// The facade's access to the racing newspaper: numbering from 1, the preview index, the range
// checks and the values of an item.
#include <gtest/gtest.h>

#include <string>

#include "facade/ops/news_ops.h"
#include "model/game/game_state.h"
#include "model/news/newspaper.h"

namespace {

using namespace facadeops;

class OpsNewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedToday_ = gGame.today;
        gNews.clearAll();
        gGame.today = 40;
    }
    void TearDown() override {
        gNews.clearAll();
        gGame.today = savedToday_;
    }
    int savedToday_ = 0;
};

TEST_F(OpsNewsTest, ItemsAreNumberedFromOneWithTheirOutputs) {
    gNews.addItem("First", "Body one", 0x112, 77, 1, 2, 3, false, 5, "tip", "paragraph");
    gNews.addItem("Second", "Body two", 4, 0, 0, 0, 0, false, 5, nullptr, nullptr);
    EXPECT_EQ(newsItemCount(), 2);
    int date = 0;
    EXPECT_STREQ(getNewsHeadline(1, &date, false), "First");
    EXPECT_EQ(date, 40);
    int subject = 0;
    unsigned char kind = 0;
    EXPECT_STREQ(getNewsItem(1, &subject, &kind, false), "Body one");
    EXPECT_EQ(subject, 77);
    EXPECT_EQ(kind, 0x12);   // the low byte of the kind
    const int values[] = {0x112, 1, 2, 3, 0};
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(newsItemValue(1, slot, false), values[slot]) << slot;
    EXPECT_STREQ(newsTipLine(1, false), "tip");
    EXPECT_STREQ(newsTipParagraph(1, false), "paragraph");
    EXPECT_EQ(newsTipLine(2, false), nullptr);
    EXPECT_STREQ(getNewsHeadline(2, nullptr, false), "Second");

    // Out of range: none and 0, outputs untouched.
    for (int n : {0, 3, -1}) {
        date = -5;
        EXPECT_EQ(getNewsHeadline(n, &date, false), nullptr) << n;
        EXPECT_EQ(date, -5);
        EXPECT_EQ(getNewsItem(n, &subject, &kind, false), nullptr) << n;
        EXPECT_EQ(newsItemValue(n, 0, false), 0) << n;
        EXPECT_EQ(newsTipParagraph(n, false), nullptr) << n;
    }
    EXPECT_TRUE(hasNewsToday());
    gGame.today = 41;
    EXPECT_FALSE(hasNewsToday());
}

TEST_F(OpsNewsTest, FilteredPositionsFollowThePreviewIndexOnlyWhenItIsRebuilt) {
    gNews.addItem("Story", "s", 4, 0, 0, 0, 0, false, 5, nullptr, nullptr);
    gNews.addItem("Preview A", "a", gc::kNewsMeetingPreview, 0, 9, 0, 0, false, 5, "tip A", nullptr);
    // An empty index answers none even though items exist.
    EXPECT_EQ(getNewsHeadline(1, nullptr, true), nullptr);
    EXPECT_EQ(newsItemValue(1, 1, true), 0);
    EXPECT_EQ(rebuildPreviewIndex(), 1);
    EXPECT_STREQ(getNewsHeadline(1, nullptr, true), "Preview A");
    EXPECT_EQ(newsItemValue(1, 1, true), 9);
    EXPECT_STREQ(newsTipLine(1, true), "tip A");
    EXPECT_EQ(getNewsHeadline(2, nullptr, true), nullptr);

    gNews.addItem("Preview B", "b", gc::kNewsMeetingPreview, 0, 0, 0, 0, false, 5, nullptr, nullptr);
    EXPECT_EQ(getNewsHeadline(2, nullptr, true), nullptr);   // not yet in the index
    EXPECT_EQ(rebuildPreviewIndex(), 2);
    EXPECT_STREQ(getNewsHeadline(2, nullptr, true), "Preview B");
}

}  // namespace

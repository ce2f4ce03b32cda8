// The editors' scroll bar and the waypoint list panel, driven with given mouse states: when the
// bar is enabled, how a click beside the thumb and a drag of it move the thumb, and what the owner
// reads as the scrolled amount and the first row's place.
#include <gtest/gtest.h>

#include "editors/editor_list_panel.h"
#include "editors/editor_scroll_bar.h"

namespace {

// The list panel's and the browser's layout: thumb 129..510, content from 129, 408 visible.
class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar.setArea(168, 135, 200, 524);
        bar.setRange(2, 129, 510, 129, 1000, 408);
    }
    // A press and a release at one place, a frame each.
    void clickAt(int x, int y) {
        bar.update(x, y, true);
        bar.update(x, y, false);
    }
    EditorScrollBar bar;
};

TEST(EditorListPanel, TheScrollBarWakesAtSixteenItems) {
    EditorListPanel panel;
    for (int i = 1; i <= 15; ++i) panel.addItem(100 + i);
    EXPECT_FALSE(panel.scrollBar->enabled) << "15 x 25 + 25 = 400 is shorter than the 408 shown";
    panel.addItem(116);
    EXPECT_TRUE(panel.scrollBar->enabled);
    EXPECT_EQ(panel.scrollBar->contentEnd, 16 * 25 + 25);

    // Removing takes the first equal item only and leaves the range as it was.
    panel.addItem(105);
    panel.removeItem(105);
    panel.removeItem(999);
    ASSERT_EQ(panel.items.size(), 16u);
    EXPECT_EQ(panel.items[4], 106);
    EXPECT_EQ(panel.items.back(), 105);
    EXPECT_EQ(panel.scrollBar->contentEnd, 17 * 25 + 25);
    EXPECT_FALSE(panel.update()) << "the panel reports no selection";
}

TEST_F(ScrollBarTest, RangeSetsTheThumbAtItsTopAndTheAreaPlacesIt) {
    EXPECT_EQ(bar.thumbX, 178);
    EXPECT_EQ(bar.thumbY, 129);
    EXPECT_EQ(bar.rangeTag, 2);
    // An empty content range is taken as five long, and shorter content disables the bar.
    EditorScrollBar other;
    other.setRange(0, 129, 510, 300, 300, 408);
    EXPECT_EQ(other.contentEnd, 305);
    EXPECT_FALSE(other.enabled);
}

TEST_F(ScrollBarTest, AmountFollowsTheThumb) {
    // By hand: percent = (y - 129) / 381 x 100, along = 129 + percent x 871 / 100,
    // amount = (along - 129) / 871 x (1000 - 537), each truncated.
    struct Case {
        int thumbY, amount;
    } cases[] = {{129, 0}, {400, 328}, {510, 463}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thumbY);
        bar.thumbY = c.thumbY;
        EXPECT_EQ(bar.update(0, 0, false), c.amount);
        EXPECT_EQ(bar.offset(), 129 - c.amount);
    }
}

TEST_F(ScrollBarTest, AClickBesideTheThumbJumpsWithoutADrag) {
    bar.update(180, 400, true);
    EXPECT_EQ(bar.thumbY, 400);
    EXPECT_FALSE(bar.dragging);
    // Held and moved off the thumb's new place: it jumps again, and still no drag starts.
    bar.update(180, 300, true);
    EXPECT_EQ(bar.thumbY, 300);
    EXPECT_FALSE(bar.dragging);
    bar.update(180, 300, false);
    // Outside the area a press does nothing.
    clickAt(100, 200);
    EXPECT_EQ(bar.thumbY, 300);
    EXPECT_EQ(bar.dragState, 0);
}

TEST_F(ScrollBarTest, TheThumbDragsClampedUntilTheRelease) {
    bar.update(185, 150, true);  // on the thumb (129..199)
    EXPECT_TRUE(bar.dragging);
    bar.update(900, 300, true);  // a drag follows the mouse's height wherever it goes
    EXPECT_EQ(bar.thumbY, 300);
    bar.update(900, 5000, true);
    EXPECT_EQ(bar.thumbY, 510);
    bar.update(900, 20, true);
    EXPECT_EQ(bar.thumbY, 129);
    bar.update(900, 250, false);
    EXPECT_FALSE(bar.dragging);
    EXPECT_EQ(bar.thumbY, 250);
    bar.update(900, 400, false);
    EXPECT_EQ(bar.thumbY, 250) << "after the release the thumb stays";
}

TEST(EditorScrollBar, ADisabledOrUnsetBarIgnoresTheMouseAndScrollsNothing) {
    EditorScrollBar unset;
    unset.setArea(168, 135, 200, 524);
    EXPECT_EQ(unset.update(180, 300, true), 0) << "no range: nothing to divide by";
    EXPECT_EQ(unset.offset(), 0);
    EXPECT_EQ(unset.thumbY, 0);

    EditorScrollBar shortList;
    shortList.setArea(168, 135, 200, 524);
    shortList.setRange(2, 129, 510, 129, 400, 408);
    shortList.update(180, 300, true);
    shortList.update(180, 300, false);
    EXPECT_EQ(shortList.thumbY, 129);
    EXPECT_EQ(shortList.offset(), 129);
}

}  // namespace

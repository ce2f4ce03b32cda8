// Numbered file names and the touch emulation of a window in touch mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KNumberedFileName.h"
#include "framework/window/KTouch.h"
#include "tests/support/held_clock.h"

namespace {

TEST(EventsNumberedFileName, TheNumberBeforeTheLastDotGrows) {
    struct Case {
        const char* name;
        const char* next;
    };
    const Case cases[] = {
        {"page.png", "page2.png"},   {"page2.png", "page3.png"},       {"page9.png", "page10.png"},
        {"page99.png", "page100.png"}, {"name", "name2"},              {"name7", "name8"},
        {"v1.2.png", "v1.3.png"},    {"dir.d/page.png", "dir.d/page2.png"}, {".png", "2.png"},
    };
    for (const Case& c : cases) {
        std::snprintf(getNumberedFileNameBuffer(), kNumberedFileNameSize, "%s", c.name);
        EXPECT_TRUE(nextNumberedFileName()) << c.name;
        EXPECT_STREQ(getNumberedFileNameBuffer(), c.next) << c.name;
    }
}

TEST(EventsNumberedFileName, ANameThatWouldGrowPast259CharactersIsRefused) {
    std::string longName = std::string(253, 'a') + "99.png";   // 259 characters
    std::snprintf(getNumberedFileNameBuffer(), kNumberedFileNameSize, "%s", longName.c_str());
    EXPECT_FALSE(nextNumberedFileName());
    EXPECT_EQ(std::string(getNumberedFileNameBuffer()), longName);

    std::string fits = std::string(253, 'a') + "98.png";   // the number keeps its width
    std::snprintf(getNumberedFileNameBuffer(), kNumberedFileNameSize, "%s", fits.c_str());
    EXPECT_TRUE(nextNumberedFileName());
    EXPECT_EQ(std::string(getNumberedFileNameBuffer()), std::string(253, 'a') + "99.png");
}

struct Seen {
    std::int32_t type, button, x, y, phase, touchX, touchY;
};
std::vector<Seen> g_seen;

bool record(KEvent* e) {
    g_seen.push_back({e->type, e->button, e->x, e->y, e->touchPhase, e->touchX, e->touchY});
    return true;
}

// What the window procedure does with one mouse event in touch mode.
void deliver(std::int32_t type, std::int32_t button, std::int32_t x, std::int32_t y) {
    KEvent e;
    e.type = type;
    e.button = button;
    e.x = x;
    e.y = y;
    translateTouchEvent(&e, &record);
    if (e.type != kEventNone && record(&e)) deliverTouchFollowUps(&e, &record);
}

std::vector<std::int32_t> types() {
    std::vector<std::int32_t> t;
    for (const Seen& s : g_seen) t.push_back(s.type);
    return t;
}

TEST(EventsTouch, PressesBecomeTouchesAndASecondQuickPressADoubleTap) {
    // The clock is held and stepped over the gaps between the presses: whether two presses make a
    // double tap is the clock's matter, not how long a busy machine sleeps.
    const testsupport::HeldClock clock;
    // Let any earlier touch begin of this process age past the double-tap time.
    clock.step(kDoubleTapMilliseconds + 50);
    g_seen.clear();
    deliver(kEventButtonDown, kButtonLeft, 50, 60);
    ASSERT_EQ(types(), (std::vector<std::int32_t>{kEventTouch, kEventButtonDown, kEventMouseMove}));
    EXPECT_EQ(g_seen[0].phase, kTouchBegin);
    EXPECT_EQ(g_seen[0].x, 0);   // touch events carry their position in the touch fields
    EXPECT_EQ(g_seen[0].touchX, 50);
    EXPECT_EQ(g_seen[1].x, 50);
    EXPECT_EQ(g_seen[1].button, kButtonLeft);

    g_seen.clear();
    deliver(kEventMouseMove, 0, 55, 65);
    deliver(kEventMouseMove, 0, 56, 66);
    ASSERT_EQ(types(), (std::vector<std::int32_t>{kEventTouch, kEventMouseMove, kEventTouch, kEventMouseMove}));
    EXPECT_EQ(g_seen[2].phase, kTouchMove);
    EXPECT_EQ(g_seen[2].touchX, 56);

    g_seen.clear();
    deliver(kEventButtonUp, kButtonLeft, 57, 67);
    ASSERT_EQ(types(), (std::vector<std::int32_t>{kEventTouch}));
    EXPECT_EQ(g_seen[0].phase, kTouchEnd);
    // The release of the touch comes 20 ms later, from the frames.
    g_seen.clear();
    tickTouchRelease(15, &record);
    EXPECT_TRUE(g_seen.empty());
    tickTouchRelease(5, &record);
    ASSERT_EQ(types(), (std::vector<std::int32_t>{kEventButtonUp, kEventMouseMove}));
    EXPECT_EQ(g_seen[0].x, 57);
    EXPECT_EQ(g_seen[1].x, -1000);
    EXPECT_EQ(g_seen[1].y, -1000);

    clock.step(300);
    g_seen.clear();
    deliver(kEventButtonDown, kButtonLeft, 80, 90);
    ASSERT_EQ(types(), (std::vector<std::int32_t>{kEventDoubleTap, kEventTouch, kEventButtonDown, kEventMouseMove,
                                                  kEventDoubleClick}));
    EXPECT_EQ(g_seen[0].touchX, 80);
    EXPECT_EQ(g_seen[4].button, kButtonLeft);
    deliver(kEventButtonUp, kButtonLeft, 80, 90);

    // The double tap used up the first press: a third press 300 ms later is a plain touch.
    clock.step(300);
    g_seen.clear();
    deliver(kEventButtonDown, kButtonLeft, 80, 90);
    ASSERT_FALSE(g_seen.empty());
    // The second touch's release was still pending: it goes first.
    EXPECT_EQ(types(), (std::vector<std::int32_t>{kEventButtonUp, kEventMouseMove, kEventTouch, kEventButtonDown,
                                                  kEventMouseMove}));
    deliver(kEventButtonUp, kButtonLeft, 80, 90);
    tickTouchRelease(100, &record);
}

TEST(EventsTouch, OtherButtonsAndStrayEventsAreDropped) {
    g_seen.clear();
    deliver(kEventButtonDown, kButtonRight, 1, 1);
    deliver(kEventDoubleClick, kButtonMiddle, 1, 1);
    deliver(kEventButtonUp, kButtonRight, 1, 1);
    deliver(kEventMouseMove, 0, 1, 1);      // no touch is active
    deliver(kEventButtonUp, kButtonLeft, 1, 1);
    EXPECT_TRUE(g_seen.empty());
    deliver(kEventDeactivated, 0, 1, 1);    // passes unchanged without a touch
    deliver(kEventKeyDown, 0, 1, 1);
    EXPECT_EQ(types(), (std::vector<std::int32_t>{kEventDeactivated, kEventKeyDown}));
}

}  // namespace

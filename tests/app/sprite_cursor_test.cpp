// Sprite drawing state, the render-target record and the cursor poll's clicks, scrolls and keys.
#include <gtest/gtest.h>

#include <vector>

#include "app/gui/mouse_cursor.h"
#include "app/gui/render_target_state.h"
#include "app/gui/sprite.h"
#include "framework/graphics/KGraphic.h"

namespace {

TEST(Sprite, AlphaScaleAndSourceRectangles) {
    Sprite s;
    s.setAlpha(300);
    EXPECT_EQ(s.alpha(), 255);
    s.setAlpha(-5);
    EXPECT_EQ(s.alpha(), 0);
    s.setSourceArea(10, 20, 30, 40);
    float x1, y1, x2, y2;
    s.sourceRect(x1, y1, x2, y2);
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 20);
    EXPECT_EQ(x2, 39);
    EXPECT_EQ(y2, 59);
    EXPECT_EQ(s.width(), 30);
    EXPECT_EQ(s.height(), 40);
    const std::int32_t rect[4] = {10, 20, 40, 60};
    s.setSourceRect(rect);
    s.sourceRect(x1, y1, x2, y2);
    EXPECT_EQ(x2, 40);
    EXPECT_EQ(s.width(), 30);
    EXPECT_EQ(s.height(), 40);
    const std::int32_t wide[4] = {0, 0, 100, 10};
    s.setSourceRect(wide);
    s.setScale(1.5f);
    EXPECT_EQ(s.centreOffsetX(), 25);
    EXPECT_EQ(s.scaledWidth(), 150);
    s.setScale(-1);
    EXPECT_EQ(s.scale(), 0);
}

TEST(Sprite, AFailedLoadLeavesNothingLoaded) {
    Sprite s;
    EXPECT_FALSE(s.load("gfx//no such picture.png", 255));
    EXPECT_FALSE(s.isLoaded());
    Sprite* owned = new Sprite();
    deleteSprite(owned);
    EXPECT_EQ(owned, nullptr);
}

// A picture that records the begin and end calls made on it.
struct RecordingPicture : KGraphic {
    std::vector<int>* log;
    int id;
    RecordingPicture(std::vector<int>* l, int i) : log(l), id(i) {}
    void beginRenderToTarget(bool) override { log->push_back(id); }
    void endRenderToTarget(bool) override { log->push_back(-id); }
    bool loadPictureFromPtr(const char*, const unsigned char*, std::size_t, bool, bool, bool, long, KGraphicTile*) override {
        return false;
    }
    bool makePictureFromArray(std::uint32_t*, long, long, bool, bool, bool, KGraphicTile*) override { return false; }
    float getWidth() override { return 0; }
    float getHeight() override { return 0; }
    void setTextureQuality(bool) override {}
    void setAlphaMode(long) override {}
    void setBlitColor(float, float, float, float) override {}
    void blitAlphaRect(float, float, float, float, std::int16_t, std::int16_t, bool, bool) override {}
};

TEST(RenderTargetState, NestedTargetsReturnToTheOpenOne) {
    std::vector<int> log;
    RecordingPicture canvas(&log, 1), temporary(&log, 2);
    RenderTargetState state;
    state.end();   // nothing current: nothing happens
    EXPECT_EQ(state.state(), 0);
    state.begin(&canvas, false);
    state.begin(&canvas, true);   // the current picture is not ended and restarted
    EXPECT_EQ(log, (std::vector<int>{1}));
    state.begin(&temporary, true);
    EXPECT_EQ(state.saved(), &canvas);
    state.end();
    state.resume();
    EXPECT_EQ(state.current(), &canvas);
    EXPECT_EQ(state.state(), 1);
    EXPECT_EQ(log, (std::vector<int>{1, -1, 2, -2, 1}));
    state.endIfActive();
    EXPECT_EQ(state.state(), 2);
    EXPECT_EQ(state.tableIcon(340), nullptr);   // before the first frame loads them
    EXPECT_EQ(state.tableIcon(345), nullptr);
}

// The input the cursor polls, set by each test.
struct FakeInput {
    int x = 0, y = 0;
    bool left = false, middle = false, shift = false, up = false, down = false;
    std::int16_t wheel = 0;
};
FakeInput g_in;

CursorInputSource fakeSource() {
    return {[] { return g_in.x; },
            [] { return g_in.y; },
            [] { return g_in.left; },
            [] { return g_in.middle; },
            [](int key) { return (key == 5 && g_in.shift) || (key == 1 && g_in.up) || (key == 2 && g_in.down); },
            [] {
                const std::int16_t w = g_in.wheel;
                g_in.wheel = 0;
                return w;
            }};
}

class CursorPollTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_in = FakeInput{};
        g_lastReleasedKey = 100;
        cursor.setInputSource(fakeSource());
    }
    MouseCursor cursor{1280, 960, 1024, 768, false};
};

TEST_F(CursorPollTest, HeldLeftButtonClicksOnceOnRelease) {
    g_in.x = 640;
    g_in.y = 480;
    g_in.left = true;
    int clicks = 0;
    for (int frame = 0; frame < 4; ++frame) {
        const CursorPoll p = cursor.poll();
        EXPECT_EQ(p.leftHeld, 1);
        clicks += p.leftClick;
    }
    EXPECT_FLOAT_EQ(cursor.x(), 512);   // window pixels to game pixels
    EXPECT_FLOAT_EQ(cursor.y(), 384);
    g_in.left = false;
    clicks += cursor.poll().leftClick;
    clicks += cursor.poll().leftClick;
    EXPECT_EQ(clicks, 1);
}

TEST_F(CursorPollTest, ClearedHoldNeverClicks) {
    g_in.left = true;
    cursor.poll();
    cursor.clearLeftHeld();
    g_in.left = false;
    EXPECT_EQ(cursor.poll().leftClick, 0);
}

// The press that changed the screen stays the old screen's however long it is held and however
// the release reaches the poll (as a latched event or only as the button's state); the next
// press is the new screen's own.
std::int32_t g_presses = 0, g_releases = 0;
// The presses and releases counted since the last poll, as the window's events latch them.
void takeCountedEvents(std::int32_t& presses, std::int32_t& releases) {
    presses = g_presses;
    releases = g_releases;
    g_presses = g_releases = 0;
}

TEST_F(CursorPollTest, ASpentPressNeitherHoldsNorClicksAndTheNextPressClicks) {
    for (const bool events : {false, true}) {
        SCOPED_TRACE(events ? "latched events" : "button state only");
        CursorInputSource source = fakeSource();
        if (events) source.takeLeftEvents = takeCountedEvents;
        cursor.setInputSource(source);
        g_in = FakeInput{};
        cursor.poll();
        auto press = [&] {
            g_in.left = true;
            ++g_presses;
        };
        auto release = [&] {
            g_in.left = false;
            ++g_releases;
        };
        press();
        EXPECT_EQ(cursor.poll().leftHeld, 1);
        cursor.clearLeftHeld();
        int clicks = 0;
        for (int frame = 0; frame < 3; ++frame) {
            const CursorPoll p = cursor.poll();
            EXPECT_EQ(p.leftHeld, 0) << "frame " << frame;
            clicks += p.leftClick;
        }
        release();
        clicks += cursor.poll().leftClick;
        clicks += cursor.poll().leftClick;
        EXPECT_EQ(clicks, 0);
        press();
        cursor.poll();
        release();
        EXPECT_EQ(cursor.poll().leftClick, 1);
        // Pressed and let go between two polls, both after the change: that is a click.
        press();
        cursor.clearLeftHeld();
        release();
        EXPECT_EQ(cursor.poll().leftClick, 0) << "the press under way at the change";
        press();
        release();
        if (events) { EXPECT_EQ(cursor.poll().leftClick, 1); }
    }
}

// A press that the poll sees, held or already let go, is a press for that one poll; a press the
// screen change spent is none, also when it is let go before the next poll.
TEST_F(CursorPollTest, APressLetGoBetweenTwoPollsIsAPressForOnePoll) {
    CursorInputSource source = fakeSource();
    source.takeLeftEvents = takeCountedEvents;
    cursor.setInputSource(source);
    g_in = FakeInput{};
    g_presses = g_releases = 0;
    cursor.poll();
    const auto press = [] {
        g_in.left = true;
        ++g_presses;
    };
    const auto release = [] {
        g_in.left = false;
        ++g_releases;
    };
    // Pressed and let go before the poll: one press and one click, then nothing.
    press();
    release();
    CursorPoll p = cursor.poll();
    EXPECT_EQ(p.leftPress, 1);
    EXPECT_TRUE(cursor.pressPolled());
    EXPECT_EQ(p.leftHeld, 0);
    EXPECT_EQ(p.leftClick, 1);
    p = cursor.poll();
    EXPECT_EQ(p.leftPress, 0);
    EXPECT_FALSE(cursor.pressPolled());
    // Held over polls: a press at the first only.
    press();
    EXPECT_EQ(cursor.poll().leftPress, 1);
    EXPECT_EQ(cursor.poll().leftPress, 0);
    release();
    EXPECT_EQ(cursor.poll().leftPress, 0);
    // Pressed, spent by a change of screen before any poll, let go: no press.
    press();
    cursor.clearLeftHeld();
    release();
    EXPECT_EQ(cursor.poll().leftPress, 0);
    // A quick click polled, then the screen changes in that frame: the press is spent there.
    press();
    release();
    cursor.poll();
    cursor.clearLeftHeld();
    EXPECT_FALSE(cursor.pressPolled());
    // A frame whose input is held drops it as well.
    press();
    release();
    cursor.poll();
    cursor.discardLatched();
    EXPECT_FALSE(cursor.pressPolled());
}

TEST_F(CursorPollTest, ScrollRequests) {
    g_in.shift = true;
    g_in.down = true;
    EXPECT_EQ(cursor.poll().scrollDown, kScrollToEnd);
    g_in.shift = false;
    EXPECT_EQ(cursor.poll().scrollDown, 1);
    g_in.shift = true;
    g_in.wheel = -120;   // the wheel on the same frame overrides the arrow's value
    EXPECT_EQ(cursor.poll().scrollDown, 1);
    g_in = FakeInput{};
    g_in.wheel = 120;
    const CursorPoll p = cursor.poll();
    EXPECT_EQ(p.scrollUp, 1);
    EXPECT_EQ(p.scrollDown, 0);
}

TEST_F(CursorPollTest, ReleasedKeysAreReportedOnceAndShiftAloneIsNone) {
    g_lastReleasedKey = 24;
    EXPECT_EQ(cursor.poll().key, 24);
    EXPECT_EQ(cursor.poll().key, 100);
    g_lastReleasedKey = 5;
    EXPECT_EQ(cursor.poll().key, 100);
    g_in.middle = true;
    cursor.poll();
    g_in.middle = false;
    EXPECT_EQ(cursor.poll().middleClick, 1);
}

}  // namespace

// Window messages become the right KEvent sequences: synthetic SDL events go through the message
// pump and the window procedure of a real OpenGL window.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "framework/input/KInput.h"
#include "platform/win32/events.h"
#include "window_test_support.h"

namespace {

// Queues synthetic input for a real window and compares the KEvent records that reach its handler.
// The push helpers queue the input, processEvents delivers it to record, and record appends a copy
// of each event to g_events; pumpTypes then reduces that list to its types, while indexed checks
// read the full records. The handler is a plain function, so the list and the handler's answer
// live at namespace scope, and SetUp resets both before a test body runs. Pumping does not empty
// the list, so a test that pumps in stages clears it itself.
std::vector<KEvent> g_events;
bool g_handlerResult = true;

bool record(KEvent* e) {
    g_events.push_back(*e);
    return g_handlerResult;
}

class WindowEvents : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        window = openTestWindow();
        ASSERT_NE(window, nullptr);
        // Installed before the drain, so that events left from opening the window go through
        // record and are thrown away instead of heading the test's first sequence.
        window->setEventHandler(&record);
        // The closing test leaves this false, so it is set again for whichever test runs next.
        g_handlerResult = true;
        drain();
    }

    // Takes whatever the system had queued for the window, then forgets it.
    void drain() {
        settleWindow(window.get());
        g_events.clear();
    }

    // Returns the types of everything recorded since the last clear, not just of this pump. Mouse
    // moves are left out of the result but stay in g_events, so an index into the returned list
    // matches the same index in g_events only while no move was recorded.
    std::vector<std::int32_t> pumpTypes() {
        window->processEvents();
        std::vector<std::int32_t> types;
        for (const KEvent& e : g_events)
            if (e.type != kEventMouseMove) types.push_back(e.type);
        return types;
    }

    std::unique_ptr<KWindow> window;
};

using Types = std::vector<std::int32_t>;

TEST_F(WindowEvents, ADoubleClickIsAPressCopyThenTheDoubleClick) {
    pushButton(window.get(), true, SDL_BUTTON_LEFT, 100, 50, 1);
    pushButton(window.get(), false, SDL_BUTTON_LEFT, 100, 50, 1);
    pushButton(window.get(), true, SDL_BUTTON_LEFT, 100, 50, 2);
    pushButton(window.get(), false, SDL_BUTTON_LEFT, 100, 50, 2);
    // Four inputs give five events: the second press arrives twice, at index 2 as a plain press
    // and at index 3 as the double click.
    ASSERT_EQ(pumpTypes(), (Types{kEventButtonDown, kEventButtonUp, kEventButtonDown, kEventDoubleClick, kEventButtonUp}));
    for (const KEvent& e : g_events) {
        EXPECT_EQ(e.button, kButtonLeft);
        EXPECT_EQ(e.x, 100);   // the mouse position in game coordinates
        EXPECT_EQ(e.y, 50);
    }
    EXPECT_EQ(g_events[2].message, WM_LBUTTONDBLCLK);   // the copy keeps the message it came from
    EXPECT_EQ(g_events[3].message, WM_LBUTTONDBLCLK);
}

TEST_F(WindowEvents, ButtonsOfEachKindAndTheContextMenu) {
    pushButton(window.get(), true, SDL_BUTTON_MIDDLE, 10, 10, 1);
    pushButton(window.get(), false, SDL_BUTTON_MIDDLE, 10, 10, 1);
    pushButton(window.get(), true, SDL_BUTTON_RIGHT, 10, 10, 1);
    pushButton(window.get(), false, SDL_BUTTON_RIGHT, 10, 10, 1);
    // The menu event has no input of its own; it follows the release of the right button, which
    // makes five events from four pushes.
    ASSERT_EQ(pumpTypes(), (Types{kEventButtonDown, kEventButtonUp, kEventButtonDown, kEventButtonUp, kEventContextMenu}));
    EXPECT_EQ(g_events[0].button, kButtonMiddle);
    EXPECT_EQ(g_events[2].button, kButtonRight);
    EXPECT_EQ(g_events[4].message, WM_CONTEXTMENU);
}

TEST_F(WindowEvents, CharactersBelow256AlsoComeAsBytes) {
    // The two UTF-8 bytes decode as 3 * 64 + 41 = 233, which fits a byte, and those of the next
    // line as 4 * 64 + 44 = 300, which does not. So the first text gives two events and the second
    // only one.
    pushText(window.get(), "\xC3\xA9");   // U+00E9
    pushText(window.get(), "\xC4\xAC");   // U+012C, 300
    ASSERT_EQ(pumpTypes(), (Types{kEventCharByte, kEventChar, kEventChar}));
    EXPECT_EQ(g_events[0].keyByte, 233);
    EXPECT_EQ(g_events[0].message, 0u);   // the byte copy carries nothing else
    EXPECT_EQ(g_events[0].keyIndex, kNoKey);
    EXPECT_EQ(g_events[1].character, 233);
    EXPECT_EQ(g_events[1].message, WM_CHAR);
    EXPECT_EQ(g_events[2].character, 300);
}

TEST_F(WindowEvents, KeysCarryScanCodesDownAndKeyCodesUp) {
    pushKey(window.get(), true, SDL_SCANCODE_F1);
    pushKey(window.get(), false, SDL_SCANCODE_F1);
    ASSERT_EQ(pumpTypes(), (Types{kEventKeyDown, kEventKeyUp}));
    EXPECT_EQ(g_events[0].virtualKey, 112);
    EXPECT_EQ(g_events[0].keyIndex, 10);
    EXPECT_EQ(g_events[0].keyByte, 0x3B);   // the F1 key's scan code
    // Bits 16 to 23 of a key message's lParam hold the scan code. The cast to unsigned keeps the
    // sign out of the shift.
    EXPECT_EQ((static_cast<std::uint32_t>(g_events[0].lParam) >> 16) & 0xFF, 0x3Bu);
    // keyByte changes its meaning with the direction: the scan code 0x3B on the press, the virtual
    // key 112 on the release. keyIndex is 10 both times, so it can pair the two.
    EXPECT_EQ(g_events[1].keyByte, 112);
    EXPECT_EQ(g_events[1].keyIndex, 10);
    EXPECT_LT(g_events[1].lParam, 0);   // the transition bit of a release
}

TEST_F(WindowEvents, TypingACapitalAGivesKeysAndBothCharacterEvents) {
    pushKey(window.get(), true, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    pushKey(window.get(), true, SDL_SCANCODE_A, KMOD_LSHIFT);
    pushText(window.get(), "A");
    pushKey(window.get(), false, SDL_SCANCODE_A, KMOD_LSHIFT);
    pushKey(window.get(), false, SDL_SCANCODE_LSHIFT);
    ASSERT_EQ(pumpTypes(), (Types{kEventKeyDown, kEventKeyDown, kEventCharByte, kEventChar, kEventKeyUp, kEventKeyUp}));
    // The left Shift key reports the general VK_SHIFT, 16, not the sided VK_LSHIFT.
    EXPECT_EQ(g_events[0].virtualKey, 16);
    EXPECT_EQ(g_events[0].keyIndex, 6);
    EXPECT_EQ(g_events[1].keyIndex, 25);
    EXPECT_EQ(g_events[2].keyByte, 65);
    EXPECT_EQ(g_events[3].character, 65);
}

TEST_F(WindowEvents, ControlKeysMakeTheirCharacters) {
    const SDL_Scancode keys[] = {SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_TAB, SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE};
    const int characters[] = {8, 9, 13, 27};
    for (int i = 0; i < 4; ++i) {
        // pumpTypes returns all that is recorded, so without this the second key's list would
        // still begin with the first key's four events.
        g_events.clear();
        // No text is pushed here: the character events have to come from the key press alone.
        pushKey(window.get(), true, keys[i]);
        pushKey(window.get(), false, keys[i]);
        ASSERT_EQ(pumpTypes(), (Types{kEventKeyDown, kEventCharByte, kEventChar, kEventKeyUp})) << i;
        EXPECT_EQ(g_events[2].character, characters[i]);
    }
}

TEST_F(WindowEvents, SystemKeysAndAcceleratorsMakeNoKeyEvents) {
    pushKey(window.get(), true, SDL_SCANCODE_LALT, KMOD_LALT);
    pushKey(window.get(), true, SDL_SCANCODE_RETURN, KMOD_LALT);   // Alt+Enter: the accelerator
    pushKey(window.get(), false, SDL_SCANCODE_RETURN, KMOD_LALT);
    pushKey(window.get(), false, SDL_SCANCODE_LALT);
    // Windows treats F10 as a system key even when Alt is not held.
    pushKey(window.get(), true, SDL_SCANCODE_F10);
    pushKey(window.get(), false, SDL_SCANCODE_F10);
    EXPECT_EQ(pumpTypes(), Types{});
}

TEST_F(WindowEvents, WheelActivationAndUserMessages) {
    pushWheel(window.get(), -2);
    EXPECT_EQ(pumpTypes(), (Types{kEventWheel}));
    // Two notches towards the user at WHEEL_DELTA, 120 each, give -240.
    EXPECT_EQ(g_events[0].wheel, -240);
    EXPECT_EQ(takeMouseWheelDelta(), -240);
    // Taking the delta also resets it, so a second call finds nothing.
    EXPECT_EQ(takeMouseWheelDelta(), 0);

    g_events.clear();
    pushWindowEvent(window.get(), SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(window.get(), SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(pumpTypes(), (Types{kEventDeactivated, kEventActivated}));
    EXPECT_TRUE(window->hasFocus());

    g_events.clear();
    PostMessageW(window->getWindowHandle(), WM_USER, 7, 9);
    EXPECT_EQ(pumpTypes(), (Types{kEventUser}));
    // A user message carries its wParam, 7, in previousTouchX and its lParam, 9, in both
    // previousTouchY and lParam.
    EXPECT_EQ(g_events[0].previousTouchX, 7);
    EXPECT_EQ(g_events[0].previousTouchY, 9);
    EXPECT_EQ(g_events[0].lParam, 9);
}

TEST_F(WindowEvents, ClosingAsksForQuitWhateverTheHandlerSays) {
    g_handlerResult = false;
    EXPECT_FALSE(window->isQuit());
    pushWindowEvent(window.get(), SDL_WINDOWEVENT_CLOSE);
    window->processEvents();
    EXPECT_TRUE(window->isQuit());
    EXPECT_TRUE(IsWindow(window->getWindowHandle()));   // the game decides when the window goes
    window->setQuit(false);
}

// A desktop's close-all or a logout sends SIGTERM: the game ends as if its window were closed.
TEST_F(WindowEvents, TheSystemsEndSignalClosesTheWindowAsItsCloseButtonDoes) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        EXPECT_FALSE(window->isQuit());
        // raise returns only after the signal's handler has run, and the quit flag is checked
        // after the next pump. With the default action the signal would end the test program here.
        std::raise(signal);
        window->processEvents();
        EXPECT_TRUE(window->isQuit());
        EXPECT_TRUE(IsWindow(window->getWindowHandle()));
        // The next signal's pass begins by expecting a window that was not asked to quit.
        window->setQuit(false);
    }
}

// Tells a move that the hook dropped from one that never arrived; both would leave g_events
// without it.
bool g_hookSawMove = false;
bool dropMoves(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_MOUSEMOVE) {
        g_hookSawMove = true;
        return false;
    }
    return true;
}

TEST_F(WindowEvents, AHookThatSaysNoSuppressesTheEvent) {
    window->setMessageHook(&dropMoves);
    pushMotion(window.get(), 30, 40);
    pushButton(window.get(), true, SDL_BUTTON_LEFT, 30, 40, 1);
    window->processEvents();
    EXPECT_TRUE(g_hookSawMove);
    // Counts g_events directly, because pumpTypes filters out moves and would hide one that got
    // past the hook.
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].type, kEventButtonDown);
    EXPECT_EQ(g_events[0].x, 30);
    window->setMessageHook(nullptr);
    pushButton(window.get(), false, SDL_BUTTON_LEFT, 30, 40, 1);
    window->processEvents();
}

}  // namespace

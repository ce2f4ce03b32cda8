// The input layer: key indexes, the mouse mapping of a window, held keys, and joysticks and pads
// through SDL's virtual joysticks.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "framework/input/KInput.h"
#include "platform/win32/window.h"
#include "window_test_support.h"

namespace {

TEST(Input, VirtualKeyCodesMapToKeyIndexes) {
    struct Case {
        int virtualKey, index;
    };
    const Case cases[] = {
        {16, 6},  {17, 9},   {37, 0},   {39, 3},   {13, 7},   {112, 10}, {123, 21}, {65, 25},  {90, 50},
        {48, 51}, {96, 61},  {111, 75}, {12, 76},  {18, 77},  {186, 82}, {222, 92}, {34, 99},
        {108, 100}, {300, 100}, {-1, 100}, {0, 100}, {255, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKeyToKey(c.virtualKey), c.index) << c.virtualKey;
    // Every index but "no key" names a code that leads back to it, except the left-hand keys that
    // share the common shift and control codes.
    for (int i = 0; i < kNoKey; ++i) {
        if (i == 5 || i == 8) continue;
        EXPECT_EQ(virtualKeyToKey(kKeyTable[i]), i) << i;
    }
}

TEST(Input, KeysOutsideTheTableAreNeverDown) {
    EXPECT_FALSE(isKeyDown(101));
    EXPECT_FALSE(isKeyDown(100));
    EXPECT_FALSE(isKeyDown(-1));
}

TEST(Input, TheMousePositionIsReadThroughTheMapping) {
    SKIP_WITHOUT_DISPLAY();
    auto window = openTestWindow(640, 480);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(setMouseTransform(80, 0, 0.75f));
    EXPECT_FALSE(setMouseTransform(80, 0, 0.75f));   // nothing changed
    pushMotion(window.get(), 480, 300);   // the pointer as the pump sees it, in client pixels
    window->processEvents();
    EXPECT_EQ(getMouseX(), 300);
    EXPECT_EQ(getMouseY(), 225);
    EXPECT_EQ(getMouseEventX(), 300);   // (480.5 - 80) * 0.75 = 300.375
    EXPECT_EQ(getMouseEventY(), 225);

    // Moving the pointer by game position; a mapping far off the window keeps the display's real
    // pointer out of every test window.
    setMouseTransform(-3000, -3000, 0.75f);
    setMousePosition(300, 225);
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(window->getWindowHandle(), &p);
    EXPECT_EQ(p.x, 400 - 3000);
    EXPECT_EQ(p.y, 300 - 3000);
    EXPECT_EQ(getMouseX(), 300);
    EXPECT_EQ(getMouseY(), 225);
    parkPointer();

    // Touch mode reads the last touch instead.
    setTouchPosition(12, 34);
    window->setTouchMode(true);
    EXPECT_EQ(getMouseX(), 12);
    EXPECT_EQ(getMouseY(), 34);
    EXPECT_EQ(takeMouseWheelDelta(), 0);
    EXPECT_FALSE(isRightButtonDown());
    window->setTouchMode(false);
}

TEST(Input, HeldKeysAndButtonsFollowTheEvents) {
    SKIP_WITHOUT_DISPLAY();
    auto window = openTestWindow();
    ASSERT_NE(window, nullptr);
    pushKey(window.get(), true, SDL_SCANCODE_Q);
    pushKey(window.get(), true, SDL_SCANCODE_RSHIFT);
    pushButton(window.get(), true, SDL_BUTTON_LEFT, 5, 5, 1);
    pushButton(window.get(), true, SDL_BUTTON_MIDDLE, 5, 5, 1);
    window->processEvents();
    EXPECT_TRUE(isKeyDown(41));   // Q
    EXPECT_TRUE(isKeyDown(5));    // both shift indexes share one code
    EXPECT_TRUE(isKeyDown(6));
    EXPECT_FALSE(isKeyDown(25));
    EXPECT_TRUE(isLeftButtonDown());
    EXPECT_TRUE(isMiddleButtonDown());
    EXPECT_FALSE(isRightButtonDown());
    pushKey(window.get(), false, SDL_SCANCODE_Q);
    pushKey(window.get(), false, SDL_SCANCODE_RSHIFT);
    pushButton(window.get(), false, SDL_BUTTON_LEFT, 5, 5, 1);
    pushButton(window.get(), false, SDL_BUTTON_MIDDLE, 5, 5, 1);
    window->processEvents();
    EXPECT_FALSE(isKeyDown(41));
    EXPECT_FALSE(isKeyDown(6));
    EXPECT_FALSE(isLeftButtonDown());
}

TEST(Input, TheSystemCursorCountIsKept) {
    EXPECT_FALSE(isMouseCursorHidden());
    hideMouseCursor();
    EXPECT_TRUE(isMouseCursorHidden());
    EXPECT_LT(ShowCursor(TRUE), 1);   // hidden means a count below 0
    ShowCursor(FALSE);
    showMouseCursor();
    EXPECT_FALSE(isMouseCursorHidden());
    EXPECT_GE(ShowCursor(FALSE) + 1, 0);
    ShowCursor(TRUE);
}

// The pad tests run in processes of their own: the first pad found stays the input layer's pad.
class InputPads : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

int attachPad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return -1;
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
}

void setPadStick(SDL_Joystick* pad, Sint16 x, Sint16 upwards) {
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, x);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-upwards));   // SDL's y grows downwards
    SDL_JoystickUpdate();
}

int padDeadZoneChild() {
    int index = attachPad();
    SDL_Joystick* pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!pad) return 2;
    setPadStick(pad, 0, 0);
    if (!openJoystick(3, 100, false, 7)) return 3;   // a pad is always pad 0
    int failures = 0;
    struct Case {
        Sint16 x, y;
        bool up, down, left, right;
    };
    const Case cases[] = {
        {0, 7864, false, false, false, false},    {7000, 7865, true, false, false, false},
        {8000, 8000, false, false, false, false}, {0, -9000, false, true, false, false},
        {-9000, 100, false, false, true, false},  {9000, -100, false, false, false, true},
    };
    for (const Case& c : cases) {
        setPadStick(pad, c.x, c.y);
        failures += isJoystickUp(3) != c.up;
        failures += isJoystickDown(3) != c.down;
        failures += isJoystickLeft(3) != c.left;
        failures += isJoystickRight(3) != c.right;
    }
    failures += isJoystickUp(16) || isJoystickUp(4);   // out of range, not open
    return failures == 0 ? 0 : 10 + failures;
}

TEST_F(InputPads, AGamePadStickHasItsDeadZone) {
    EXPECT_EXIT(std::exit(padDeadZoneChild()), testing::ExitedWithCode(0), "");
}

int padButtonsChild() {
    int index = attachPad();
    SDL_Joystick* pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!pad || !openJoystick(0, 100, false, 7)) return 2;
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(pad));
    if (!controller) controller = SDL_GameControllerOpen(index);
    int failures = 0;
    // Each pad button, pressed alone, is the one framework button that reads down.
    const struct {
        SDL_GameControllerButton button;
        int number;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0}, {SDL_CONTROLLER_BUTTON_START, 4},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 8}, {SDL_CONTROLLER_BUTTON_A, 10}, {SDL_CONTROLLER_BUTTON_Y, 13},
    };
    for (const auto& c : cases) {
        // Find the raw button that the pad's mapping gives this pad button.
        SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller, c.button);
        if (bind.bindType != SDL_CONTROLLER_BINDTYPE_BUTTON) return 3;
        SDL_JoystickSetVirtualButton(pad, bind.value.button, SDL_PRESSED);
        SDL_JoystickUpdate();
        for (int n = 0; n < 32; ++n) failures += isJoystickButtonDown(0, n) != (n == c.number);
        SDL_JoystickSetVirtualButton(pad, bind.value.button, SDL_RELEASED);
    }
    failures += isJoystickButtonDown(0, 32) || isJoystickButtonDown(0, -1);
    return failures == 0 ? 0 : 10 + failures;
}

TEST_F(InputPads, GamePadButtonsMapToTheirNumbers) {
    EXPECT_EXIT(std::exit(padButtonsChild()), testing::ExitedWithCode(0), "");
}

int plainJoystickChild() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 2;
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 8, 0);
    SDL_Joystick* stick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (!stick) return 2;
    int failures = 0;
    failures += openJoystick(16, 100, false, 20);   // refused, but the threshold is kept
    if (!openJoystick(0, 100, false, 7)) return 3;   // opening stores 7 again
    auto set = [&](Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(stick, 0, x);
        SDL_JoystickSetVirtualAxis(stick, 1, y);
        SDL_JoystickUpdate();
    };
    set(0, -32768);   // position 0
    failures += !isJoystickUp(0);
    set(0, -32768 + 8);   // position 8: beyond a threshold of 7
    failures += isJoystickUp(0);
    openJoystick(16, 100, false, 20);
    failures += !isJoystickUp(0);   // inside a threshold of 20
    set(32767, 0);   // position 65535
    failures += !isJoystickRight(0) || isJoystickLeft(0) || isJoystickUp(0) || isJoystickDown(0);
    failures += getJoystickAxisX(0, false) != 65535 || getJoystickAxisY(0, false) != 32768;

    SDL_JoystickSetVirtualButton(stick, 4, SDL_PRESSED);
    SDL_JoystickUpdate();
    failures += !isJoystickButtonDown(0, 4) || isJoystickButtonDown(0, 3);
    // Without the extended read only the first four buttons exist.
    releaseWindowInput();
    failures += isJoystickButtonDown(0, 4);
    SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);
    SDL_JoystickUpdate();
    failures += !isJoystickButtonDown(0, 2);
    closeJoystick(0);
    failures += isJoystickButtonDown(0, 2);
    return failures == 0 ? 0 : 10 + failures;
}

TEST_F(InputPads, APlainJoystickReadsItsAxesAgainstTheThreshold) {
    EXPECT_EXIT(std::exit(plainJoystickChild()), testing::ExitedWithCode(0), "");
}

}  // namespace

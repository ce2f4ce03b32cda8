// The framework's input layer: mouse, keyboard, joystick and game pad read from the system when
// asked, in game coordinates and framework key indexes, plus the software cursor.
#pragma once

#include <cstdint>

class KWindow;

// Framework key indexes 0..99; 100 is "no key".
constexpr int kKeyCount = 101;
constexpr int kNoKey = 100;
constexpr int kMaxJoysticks = 16;
constexpr int kMaxJoystickButtons = 32;
// 0.24 of the full stick range: an XInput stick inside it points nowhere.
constexpr double kStickDeadZone = 7864.0796;
constexpr std::uint32_t kDefaultAxisThreshold = 10;

// The Windows virtual-key code of each framework key index (-1 for "no key").
extern const int kKeyTable[kKeyCount];

// Binds input to a window (made or made again) and makes the software cursor's picture.
void initWindowInput(KWindow* window);
// Deletes the cursor picture, forgets the joystick library and unbinds the window.
void releaseWindowInput();
// The game area's offset in client pixels and game units per client pixel; true on a change.
bool setMouseTransform(std::int32_t offsetX, std::int32_t offsetY, float scale);

std::int32_t getMouseX();
std::int32_t getMouseY();
// As the window procedure stamps events: half a pixel added before the offset is taken.
std::int32_t getMouseEventX();
std::int32_t getMouseEventY();
void setMousePosition(std::int32_t x, std::int32_t y);
bool isLeftButtonDown();
// Presses and releases of the left button as the window's event pump saw them; taking them
// empties the latch. A press and release that fall between two polls still count as a click.
void latchLeftButtonEvent(bool down);
void takeLeftButtonEvents(std::int32_t& presses, std::int32_t& releases);
bool isRightButtonDown();
bool isMiddleButtonDown();
// The last wheel amount (multiples of 120) and clears it.
std::int16_t takeMouseWheelDelta();
void setMouseWheelDelta(std::int16_t delta);

void showMouseCursor();
void hideMouseCursor();
bool isMouseCursorHidden();
// The hidden flag alone, and the system cursor alone, for the framework's boxes and the window.
void setMouseCursorHiddenFlag(bool hidden);
void showSystemCursor();   // shows until the display count is 0 or more
void hideSystemCursor();   // hides until the display count is below 0

bool isKeyDown(int keyIndex);
int virtualKeyToKey(int virtualKey);
// Waits while the key is held, pumping the window's events.
void waitForKeyRelease(int keyIndex);

// Touch state fed by the window in touch mode.
void setTouchMode(bool on);
bool isTouchMode();
void setTouchPosition(std::int32_t x, std::int32_t y);
void setTouchDown(bool down);
// The touch-down flag; asked with phase 2 it is cleared as well.
bool readTouchDown(int phase);

bool openJoystick(int number, std::uint32_t period, bool changedOnly, std::uint32_t threshold);
void closeJoystick(int number);
bool isJoystickUp(int number);
bool isJoystickDown(int number);
bool isJoystickLeft(int number);
bool isJoystickRight(int number);
bool isJoystickButtonDown(int number, int button);
// Waits while the joystick button is held, pumping the window's events.
void waitForJoystickButtonRelease(int number, int button);
// Raw WinMM axes: x (or z), y (or r with the extended read); 0x7FFF when unavailable.
std::uint32_t getJoystickAxisX(int number, bool second);
std::uint32_t getJoystickAxisY(int number, bool second);
// The point-of-view hat; 0xFFFF when unavailable.
std::uint32_t getJoystickPov(int number);

// Draws the cursor picture at the mouse (the back ends call it when the software cursor is on).
void drawSoftwareCursor();

// The PNG picture of the software cursor (16 x 23 with alpha).
extern const unsigned char kCursorPng[];
extern const unsigned int kCursorPngSize;

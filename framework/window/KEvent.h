// KEvent: the record that every window back end hands to the game's event callback, and its
// type numbers.
#pragma once

#include <cstdint>

constexpr std::int32_t kEventNone = 0;
constexpr std::int32_t kEventMouseMove = 1;
constexpr std::int32_t kEventButtonUp = 2;
constexpr std::int32_t kEventButtonDown = 3;
constexpr std::int32_t kEventCharByte = 5;      // a character below 256, in keyByte
constexpr std::int32_t kEventKeyDown = 6;
constexpr std::int32_t kEventKeyUp = 7;
constexpr std::int32_t kEventDoubleClick = 8;
constexpr std::int32_t kEventWheel = 11;
constexpr std::int32_t kEventContextMenu = 12;
constexpr std::int32_t kEventActivated = 13;
constexpr std::int32_t kEventDeactivated = 14;
constexpr std::int32_t kEventCloseAsked = 16;   // made by the Direct3D 11 window only
constexpr std::int32_t kEventChar = 50;         // any character, in character
constexpr std::int32_t kEventTouch = 100;
constexpr std::int32_t kEventDoubleTap = 106;
constexpr std::int32_t kEventUser = 150;

constexpr std::int32_t kButtonLeft = 1;
constexpr std::int32_t kButtonRight = 2;
constexpr std::int32_t kButtonMiddle = 3;

constexpr std::int32_t kTouchBegin = 0;
constexpr std::int32_t kTouchMove = 1;
constexpr std::int32_t kTouchEnd = 2;

struct KEvent {
    std::int32_t type = kEventNone;
    std::int32_t x = 0, y = 0;             // game coordinates of the mouse (0 in touch events)
    std::int32_t button = 0;               // 1 left, 2 right, 3 middle
    std::int16_t wheel = 0;                // multiples of 120, negative towards the user
    std::uint8_t keyByte = 0;              // scan code (key down), key-code low byte (key up), character (5)
    std::int32_t virtualKey = 0;
    std::uint32_t message = 0;             // the Windows message number
    std::int32_t keyIndex = 100;           // framework key index; 100 when there is none
    std::int32_t lParam = 0;               // the message's second parameter as received
    std::int32_t character = 0;            // type 50
    std::int32_t touchPhase = 0;           // type 100: 0 begin, 1 move, 2 end
    std::int32_t touchCount = 0;
    std::int32_t touchId = 0;
    std::int32_t touchPrimary = 0;
    std::int32_t touchX = 0, touchY = 0;   // types 100 and 106
    // The previous touch position (-1 when none); for type 150 the message's two parameters.
    std::int32_t previousTouchX = 0, previousTouchY = 0;
    std::int32_t extra[5] = {0, 0, 0, 0, 0};   // the game's own event types carry values here
};

// The game's callback; false means the event is handled and the window does no more with it.
using KEventHandler = bool (*)(KEvent* event);

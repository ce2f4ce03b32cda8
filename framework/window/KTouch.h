// Touch emulation: a window in touch mode turns left-button mouse events into touch events
// (begin, move, end, double tap) and delivers the mouse events a touch stands for afterwards.
#pragma once

#include <cstdint>

#include "framework/window/KEvent.h"

// Two touch begins closer than this are a double tap.
constexpr std::uint32_t kDoubleTapMilliseconds = 500;
// The mouse release of a touch end is delivered this long after it.
constexpr std::int32_t kTouchReleaseDelay = 20;

// Rewrites the event before the handler sees it (may deliver other events first).
void translateTouchEvent(KEvent* event, KEventHandler handler);
// Delivers the mouse events that follow a touch event the handler accepted.
void deliverTouchFollowUps(KEvent* event, KEventHandler handler);
// Counts the pending release down; elapsed milliseconds since the previous frame.
void tickTouchRelease(std::int32_t elapsed, KEventHandler handler);

// Touch emulation of a window in touch mode: left-button mouse events become touch events.
#include "framework/window/KTouch.h"

#include "framework/core/KMiscTools.h"

namespace {

constexpr std::int32_t kNone = -1;
constexpr std::int32_t kOffScreen = -1000;

bool g_touchActive = false;
std::int32_t g_lastX = kNone, g_lastY = kNone;
std::int64_t g_beginTime = kNone;
std::int32_t g_pendingDoubleTaps = 0;
std::int32_t g_releaseCountdown = kNone;
std::int32_t g_releaseX = 0, g_releaseY = 0;

void deliver(KEventHandler handler, std::int32_t type, std::int32_t button, std::int32_t x, std::int32_t y) {
    if (!handler) return;
    KEvent e;
    e.type = type;
    e.button = button;
    e.x = x;
    e.y = y;
    handler(&e);
}

void deliverTouchPosition(KEventHandler handler, std::int32_t type, std::int32_t button, std::int32_t x, std::int32_t y) {
    if (!handler) return;
    KEvent e;
    e.type = type;
    e.button = button;
    e.x = x;
    e.y = y;
    e.touchX = x;
    e.touchY = y;
    handler(&e);
}

// The release that a touch end left pending, delivered at once.
void deliverRelease(KEventHandler handler, std::int32_t x, std::int32_t y) {
    deliver(handler, kEventButtonUp, kButtonLeft, x, y);
    deliver(handler, kEventMouseMove, kButtonLeft, kOffScreen, kOffScreen);
}

void makeTouch(KEvent* event, std::int32_t phase) {
    event->touchPhase = phase;
    event->touchCount = 1;
    event->touchId = 0;
    event->touchPrimary = 1;
    event->touchX = event->x;
    event->touchY = event->y;
    event->previousTouchX = g_lastX;
    event->previousTouchY = g_lastY;
    event->type = kEventTouch;
    event->x = 0;
    event->y = 0;
}

}  // namespace

void translateTouchEvent(KEvent* event, KEventHandler handler) {
    if (!event) return;
    switch (event->type) {
    case kEventButtonDown:
    case kEventDoubleClick: {
        if (event->button != kButtonLeft) {
            event->type = kEventNone;
            return;
        }
        std::int64_t now = KMiscTools::getMilliseconds();
        if (g_touchActive || g_releaseCountdown != kNone) {
            std::int32_t x = g_releaseCountdown != kNone ? g_releaseX : g_lastX;
            std::int32_t y = g_releaseCountdown != kNone ? g_releaseY : g_lastY;
            g_releaseCountdown = kNone;
            g_touchActive = false;
            deliverRelease(handler, x, y);
        }
        g_lastX = kNone;
        g_lastY = kNone;
        makeTouch(event, kTouchBegin);
        g_touchActive = true;
        g_lastX = event->touchX;
        g_lastY = event->touchY;
        if (g_beginTime != kNone && now - g_beginTime < static_cast<std::int64_t>(kDoubleTapMilliseconds)) {
            deliverTouchPosition(handler, kEventDoubleTap, 0, event->touchX, event->touchY);
            g_pendingDoubleTaps++;
            g_beginTime = kNone;
        } else {
            g_beginTime = now;
        }
        return;
    }
    case kEventMouseMove:
        if (!g_touchActive) {
            event->type = kEventNone;
            return;
        }
        makeTouch(event, kTouchMove);
        g_lastX = event->touchX;
        g_lastY = event->touchY;
        return;
    case kEventButtonUp:
    case kEventDeactivated:
        if (event->type == kEventButtonUp && event->button != kButtonLeft) {
            event->type = kEventNone;
            return;
        }
        if (!g_touchActive) {
            if (event->type == kEventButtonUp) event->type = kEventNone;
            return;
        }
        makeTouch(event, kTouchEnd);
        g_touchActive = false;
        g_lastX = kNone;
        g_lastY = kNone;
        return;
    default:
        return;
    }
}

void deliverTouchFollowUps(KEvent* event, KEventHandler handler) {
    if (!event) return;
    if (event->type == kEventTouch) {
        if (event->touchPhase == kTouchBegin) deliver(handler, kEventButtonDown, kButtonLeft, event->touchX, event->touchY);
        if (event->touchPhase == kTouchBegin || event->touchPhase == kTouchMove)
            deliver(handler, kEventMouseMove, 0, event->touchX, event->touchY);
        if (event->touchPhase == kTouchEnd) {
            g_releaseX = event->touchX;
            g_releaseY = event->touchY;
            g_releaseCountdown = kTouchReleaseDelay;
        }
    }
    for (; g_pendingDoubleTaps > 0; --g_pendingDoubleTaps)
        deliver(handler, kEventDoubleClick, kButtonLeft, event->touchX, event->touchY);
}

void tickTouchRelease(std::int32_t elapsed, KEventHandler handler) {
    if (g_releaseCountdown == kNone) return;
    if (elapsed >= g_releaseCountdown) {
        g_releaseCountdown = kNone;
        deliverRelease(handler, g_releaseX, g_releaseY);
        return;
    }
    g_releaseCountdown -= elapsed;
}

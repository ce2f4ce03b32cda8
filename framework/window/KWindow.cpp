// KWindow: the state and algorithms that every window back end shares.
#include "framework/window/KWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "framework/window/KTouch.h"
#include "platform/win32/events.h"
#include "platform/win32/time.h"

namespace {

// Points at the window without owning it. The destructor clears it only when it still names the
// dying window, so a successor made current beforehand stays current.
KWindow* g_current = nullptr;
// A copy of its own, so the title outlives the caller's string and recreateGameWindow can give it
// to the next window.
char g_storedTitle[kTitleLength];

std::uint32_t clockNow() { return KMiscTools::getMilliseconds(); }
void sleepFor(std::uint32_t milliseconds) { Sleep(milliseconds); }

// The outer rectangle of a window of the style around a client area of width x height, centred
// on the desktop.
RECT centredOuterRect(DWORD style, std::int32_t width, std::int32_t height) {
    // The rectangle goes in as the client area and comes out as the outer one, usually with
    // negative left and top. The size must therefore be taken as right minus left and bottom minus
    // top, not as right and bottom.
    RECT outer{0, 0, width, height};
    AdjustWindowRect(&outer, style, FALSE);
    const LONG outerWidth = outer.right - outer.left;
    const LONG outerHeight = outer.bottom - outer.top;
    // On a desktop 1920 wide, an outer width of 806 gives x = (1920 - 806) / 2 = 557. A window
    // larger than the desktop gets a negative position and hangs over both edges equally.
    const LONG x = (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2;
    const LONG y = (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2;
    return RECT{x, y, x + outerWidth, y + outerHeight};
}

}  // namespace

// One handle for the whole class, beside each object's own window_. getGlobalWindowHandle gives
// out its address, so it has to stay a static that outlives the windows.
HWND KWindow::s_windowHandle = nullptr;
bool KWindow::s_recreating = false;

KWindow::KWindow(bool wantDepthBuffer) : wantDepthBuffer_(wantDepthBuffer), clock_{&clockNow, &sleepFor} {}

KWindow::~KWindow() {
    if (g_current == this) g_current = nullptr;
}

KWindow* KWindow::getCurrentWindow() { return g_current; }
void KWindow::setCurrentWindow(KWindow* window) { g_current = window; }
bool KWindow::isRecreating() { return s_recreating; }

void KWindow::storeTitle(const char* title) {
    // A null title is stored as an empty one. Longer titles are cut to 255 characters, and the
    // terminator is written in either case.
    std::snprintf(g_storedTitle, sizeof g_storedTitle, "%s", title ? title : "");
}

const char* KWindow::storedTitle() { return g_storedTitle; }

void KWindow::enableAspectCorrection(bool on) { aspectCorrection_ = on; }

void KWindow::setRequirements(std::int32_t minTextureSize, std::uint32_t minVideoMemoryBytes, std::uint32_t flags) {
    minTextureSize_ = minTextureSize;
    minVideoMemory_ = minVideoMemoryBytes;
    requirementFlags_ = flags;
}

std::int32_t KWindow::getDesktopWidth() { return GetSystemMetrics(SM_CXSCREEN); }
std::int32_t KWindow::getDesktopHeight() { return GetSystemMetrics(SM_CYSCREEN); }

// In full screen the stored rate is the answer. A windowed game runs at the desktop's rate, so
// that is asked anew on each call, with the stored rate as the fallback when the query fails.
std::int32_t KWindow::getRefreshRate() {
    if (fullScreen_) return refreshRate_;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return refreshRate_;
    return static_cast<std::int32_t>(mode.dmDisplayFrequency);
}

// Measures the window with its frame and caption, not the bare game area. A 1024 x 768 game
// therefore does not fit a 1024 x 768 desktop as a window, because the caption adds height.
bool KWindow::fitsDesktop(std::int32_t width, std::int32_t height) {
    RECT r{0, 0, width, height};
    AdjustWindowRect(&r, kWindowedStyle, FALSE);
    return r.right - r.left <= getDesktopWidth() && r.bottom - r.top <= getDesktopHeight();
}

void KWindow::placeWindowedCentred() {
    const RECT outer = centredOuterRect(kWindowedStyle, gameWidth_, gameHeight_);
    // This call replaces the whole style, so WS_VISIBLE has to be included or the style would lose
    // it. The popup style of full screen goes in the same step.
    SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(kWindowedStyle | WS_VISIBLE));
    // SWP_FRAMECHANGED makes the system recompute the frame for the style just set; without it the
    // old borderless frame could stay in effect.
    SetWindowPos(window_, HWND_NOTOPMOST, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    SetForegroundWindow(window_);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetFocus(window_);
}

void KWindow::takeCreationMode(const char* label, std::int32_t width, std::int32_t height, std::int32_t depth,
                               bool windowed, std::int32_t& backWidth, std::int32_t& backHeight) {
    // The game size and fullScreen_ must be set before runAspectCorrection, which takes no
    // parameters for them and reads the fields.
    gameWidth_ = width;
    gameHeight_ = height;
    fullScreen_ = !windowed;
    returnToFullScreen_ = false;
    requestedDepth_ = depth;
    // A windowed game takes no correction, whatever the desktop.
    runAspectCorrection(label, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), backWidth, backHeight);
}

bool KWindow::createPlacedWindow(const char16_t* className, const char* title, std::int32_t width,
                                 std::int32_t height) {
    const DWORD style = fullScreen_ ? WS_POPUP : kWindowedStyle;
    const RECT outer = centredOuterRect(style, width, height);
    // Made before the window, and released by the back end together with it. waitWhileInactive
    // tolerates a null table.
    accelerators_ = createAccelerators();
    std::size_t i = 0;
    // Each byte becomes one UTF-16 unit. The cast to unsigned char keeps bytes above 127 from
    // being sign-extended: 0xE9 becomes U+00E9 and not U+FFE9. The limit leaves room for the
    // terminator.
    for (; title && title[i] && i < kTitleLength - 1; ++i) title_[i] = static_cast<unsigned char>(title[i]);
    title_[i] = u'\0';
    window_ = CreateWindowExW(0, className, title_, style, outer.left, outer.top, outer.right - outer.left,
                              outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    return window_ != nullptr;
}

HWND* KWindow::getGlobalWindowHandle() { return &s_windowHandle; }

bool KWindow::recreateGameWindow(std::int32_t width, std::int32_t height, std::int32_t depth, bool windowed) {
    // Raised only around createGameWindow, so a back end can tell a rebuild from a first creation
    // and keep what should survive it. The Direct3D 11 window spares its pictures that way.
    s_recreating = true;
    // A local copy is needed because createGameWindow may store the title it receives. Passing
    // storedTitle() itself would have snprintf read from and write to the same buffer, which is
    // undefined.
    char title[kTitleLength];
    std::snprintf(title, sizeof title, "%s", storedTitle());
    createGameWindow(width, height, depth, windowed, title);
    // Drops a quit request that was raised while the old window was being replaced, so the rebuild
    // does not end the game.
    setQuit(false);
    s_recreating = false;
    setMouseCursorHiddenFlag(true);
    hideSystemCursor();
    return true;
}

void KWindow::setTitle(const char* title) {
    // Without a window the call does nothing, and the text is not kept for later.
    if (!window_) return;
    std::size_t i = 0;
    for (; title && title[i] && i < kTitleLength - 1; ++i) title_[i] = static_cast<unsigned char>(title[i]);
    title_[i] = u'\0';
    SetWindowTextW(window_, title_);
}

void KWindow::setBrightness(float brightness) { brightness_ = brightness; }
bool KWindow::isQuit() { return quit_; }
void KWindow::setQuit(bool quit) { quit_ = quit; }

// Both signals are needed. The flag answers code that polls isQuit, while the posted WM_QUIT makes
// a blocked GetMessageW return 0 and so ends the loop in waitWhileInactive.
void KWindow::terminate() {
    setQuit(true);
    PostQuitMessage(0);
}

bool KWindow::hasFocus() { return window_ && GetForegroundWindow() == window_; }
HWND KWindow::getWindowHandle() { return window_; }
bool KWindow::isHardwareAccelerated() { return true; }
bool KWindow::isPillarboxed() { return pillarboxed_; }

void KWindow::minimize() {
    if (window_) ShowWindow(window_, SW_MINIMIZE);
}

void KWindow::restore() {
    if (window_) ShowWindow(window_, SW_SHOWNORMAL);
}

std::int32_t KWindow::getGameWidth() { return gameWidth_; }
std::int32_t KWindow::getGameHeight() { return gameHeight_; }
std::int32_t KWindow::getActualWidth() { return actualWidth_; }
std::int32_t KWindow::getActualHeight() { return actualHeight_; }
std::int32_t KWindow::getDepth() { return depth_; }

char* KWindow::getAdapterName(char* buffer, std::int32_t size) {
    if (!buffer || size <= 0) return buffer;
    // strncpy writes no terminator when the name fills the buffer, so the last byte is set by hand
    // afterwards. The guard above keeps size - 1 from becoming negative.
    std::strncpy(buffer, adapterName_, static_cast<std::size_t>(size));
    buffer[size - 1] = '\0';
    return buffer;
}

bool KWindow::getMaxTextureSize(std::int32_t& width, std::int32_t& height) {
    width = maxTextureWidth_;
    height = maxTextureHeight_;
    return true;
}

bool KWindow::supportsNonSquareTextures() { return nonSquareTextures_; }

// Call this after any pause that should not count as a frame. With lastFrameTime_ at -1 the next
// frame measures 0 and is not paced, and until a positive time is measured getFrameTime returns
// its default.
void KWindow::resetFrameTime() {
    lastFrameTime_ = -1;
    frameCount_ = 0;
    meanFrameTime_ = 0.0;
    std::fill(std::begin(frameTimes_), std::end(frameTimes_), 0.0);
}

// A mean of zero means nothing usable has been measured, so callers get 1000 / 60, about 16.67 ms,
// and never a zero step.
double KWindow::getFrameTime() { return meanFrameTime_ > 0.0 ? meanFrameTime_ : kDefaultFrameTime; }

void KWindow::setDefaultWorldView() { setWorldView(0, 0, 0, 1.0f, false); }

void KWindow::setMessageHook(MessageHook hook) { messageHook_ = hook; }
void KWindow::setEventHandler(KEventHandler handler) { eventHandler_ = handler; }
void KWindow::enableSoftwareCursor(bool on) { softwareCursor_ = on; }
bool KWindow::isCursorInside() { return hasFocus() && !systemCursorShown_; }

bool KWindow::enumerateDisplayModes(DisplayModeCallback callback) {
    DISPLAY_DEVICEW device{};
    device.cb = sizeof device;
    // Index 0 restricts the listing to the first display device.
    if (!EnumDisplayDevicesW(nullptr, 0, &device, 0)) return false;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsW(device.DeviceName, 0, &mode)) return false;
    bool result = true;
    for (DWORD index = 0;; ++index) {
        // The structure is cleared for every query so that nothing of the previous mode lingers,
        // and dmSize must be set again because the call requires it.
        mode = DEVMODEW{};
        mode.dmSize = sizeof mode;
        result = EnumDisplaySettingsW(device.DeviceName, index, &mode) != 0;
        if (!result) break;
        // Drops the low-colour modes: 8 bits per pixel is skipped, while 15, 16 and 32 pass.
        if (mode.dmBitsPerPel <= 14) continue;
        // The record lives for one pass of the loop only. A callback that wants to keep a mode
        // must copy it, and it ends the listing by returning false.
        KDisplayMode record{static_cast<std::int32_t>(mode.dmPelsWidth), static_cast<std::int32_t>(mode.dmPelsHeight),
                            static_cast<std::int32_t>(mode.dmBitsPerPel), static_cast<std::int32_t>(mode.dmDisplayFrequency)};
        result = callback ? callback(&record) : true;
        if (!result) break;
    }
    return result;
}

bool KWindow::isTouchMode() { return touchMode_; }

// Keeps the window's own flag and the global function's state in step. The leading :: is
// essential, since the plain name would call this method again without end.
void KWindow::setTouchMode(bool on) {
    touchMode_ = on;
    ::setTouchMode(on);
}

// Leaves full screen for a while only. The request to return is recorded after the toggle, so that
// nothing the toggle does to the flag can cancel it; a back end's flip then acts on it.
void KWindow::suspendFullScreen() {
    if (!fullScreen_) return;
    toggleFullScreen(false);
    returnToFullScreen_ = true;
}

float KWindow::getScaleFactor() { return 1.0f; }

void KWindow::runAspectCorrection(const char* prefix, std::int32_t dw, std::int32_t dh, std::int32_t& backWidth,
                                  std::int32_t& backHeight) {
    // The uncorrected result is set first, because three exits rely on it: windowed mode,
    // correction switched off, and a desktop shape that needs none.
    actualWidth_ = gameWidth_;
    actualHeight_ = gameHeight_;
    offsetX_ = 0;
    offsetY_ = 0;
    pillarboxed_ = false;
    aspectActive_ = false;
    scale_ = 1.0f;
    backWidth = gameWidth_;
    backHeight = gameHeight_;
    if (!fullScreen_) return;
    if (!aspectCorrection_) {
        KMiscTools::log("%s: actual game window: %d x %d", prefix, gameWidth_, gameHeight_);
        return;
    }
    float d = static_cast<float>(dw) / static_cast<float>(dh);
    float g = static_cast<float>(gameWidth_) / static_cast<float>(gameHeight_);
    // A desktop of the game's own shape is a 4:3 screen, not a wide one.
    if (d > g && d < 2.0f) {
        KMiscTools::log("%s: desktop dimensions are %dx%d: widescreen", prefix, dw, dh);
        // For an 800 x 600 game on 1920 x 1080, d is 1.78 and g is 1.33. The scale is 1080 / 600 =
        // 1.8, the game area 1440 x 1080 and offsetX_ (1920 - 1440) / 2 = 240. A desktop of 2:1 or
        // wider does not come here and stays uncorrected.
        pillarboxed_ = true;
        aspectActive_ = true;
        scale_ = static_cast<float>(dh) / static_cast<float>(gameHeight_);
        actualWidth_ = static_cast<std::int32_t>(std::floor(static_cast<float>(gameWidth_) * scale_));
        actualHeight_ = static_cast<std::int32_t>(std::floor(scale_ * static_cast<float>(gameHeight_)));
        offsetX_ = (dw - actualWidth_) / 2;
        offsetY_ = 0;
    } else if (d < g - 0.01f && d > 1.0f) {
        KMiscTools::log("%s: desktop dimensions are %dx%d: narrow", prefix, dw, dh);
        // For 800 x 600 on 1280 x 1024, d is 1.25. The scale is 1280 / 800 = 1.6, the area 1280 x
        // 960 and offsetY_ (1024 - 960) / 2 = 32. The 0.01 margin ignores rounding differences,
        // and pillarboxed_ stays false since the bars lie above and below.
        aspectActive_ = true;
        scale_ = static_cast<float>(dw) / static_cast<float>(gameWidth_);
        actualWidth_ = static_cast<std::int32_t>(std::floor(scale_ * static_cast<float>(gameWidth_)));
        actualHeight_ = static_cast<std::int32_t>(std::floor(static_cast<float>(gameHeight_) * scale_));
        offsetX_ = 0;
        offsetY_ = (dh - actualHeight_) / 2;
    } else {
        KMiscTools::log("%s: desktop dimensions are %dx%d: 4:3 screen", prefix, dw, dh);
        return;
    }
    // The back buffer now covers the desktop and the game area sits inside it. gameWidth_ and
    // gameHeight_ stay as they were, so the game keeps its own coordinates.
    backWidth = dw;
    backHeight = dh;
    KMiscTools::log("%s: enabling 4:3 aspect correction, actual game window resized to %dx%d", prefix, actualWidth_,
                    actualHeight_);
}

void KWindow::confineCursor() {
    if (!fullScreen_) return;
    // Read before the mapping changes below, since afterwards the same pointer position could
    // stand for another game position.
    std::int32_t gameX = getMouseX();
    std::int32_t gameY = getMouseY();
    RECT area;
    bool changed;
    // With the cursor hidden and the area at least as tall as the game, the unscaled branch is
    // taken even under correction: one pixel of travel then counts as one game unit.
    if (aspectActive_ && !(isMouseCursorHidden() && actualHeight_ >= gameHeight_)) {
        area = RECT{offsetX_, offsetY_, offsetX_ + actualWidth_ - 1, offsetY_ + actualHeight_ - 1};
        // The factor leads from desktop pixels back to game units, the inverse of scale_: 600 /
        // 1080 is about 0.556.
        changed = setMouseTransform(offsetX_, offsetY_, static_cast<float>(gameHeight_) / static_cast<float>(actualHeight_));
    } else {
        area = RECT{0, 0, gameWidth_ - 1, gameHeight_ - 1};
        changed = setMouseTransform(0, 0, 1.0f);
    }
    ClipCursor(&area);
    // The pointer keeps its place in game coordinates.
    if (changed) setMousePosition(gameX, gameY);
}

void KWindow::waitWhileInactive() {
    // The flag works once: it is consumed here, and the next call waits again if the window is
    // still behind.
    if (skipInactiveWait_) {
        skipInactiveWait_ = false;
        return;
    }
    // A quit asked while waiting ends the wait too: nothing would bring the window back to front.
    while (window_ && IsWindow(window_) && GetForegroundWindow() != window_ && !quit_) {
        MSG message;
        // Blocks until a message arrives, so an inactive game uses no processor time. It returns 0
        // for WM_QUIT and -1 for an error, and both end the wait.
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) break;
        if (!accelerators_ || !TranslateAcceleratorW(window_, accelerators_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Repeated after each message so that time spent in the background never shows up as one
        // huge frame.
        resetFrameTime();
    }
}

void KWindow::paceAndMeasureFrame() {
    std::uint32_t now = clock_.now();
    if (touchMode_ && eventHandler_) {
        // The first frame after a reset has no predecessor and counts as 0 ms. The subtraction is
        // done in 64 bits, as lastFrameTime_ may hold the -1 marker.
        std::int32_t since = lastFrameTime_ == -1 ? 0 : static_cast<std::int32_t>(static_cast<std::int64_t>(now) - lastFrameTime_);
        tickTouchRelease(since, eventHandler_);
    }
    if (frameRateCap_ > 0 && lastFrameTime_ != -1) {
        // In doubles: single floats drift enough that a cap of 60 would lose a millisecond.
        double period = 1000.0 / static_cast<double>(frameRateCap_);
        // The clock has whole milliseconds only, so the fraction is carried over. At a cap of 60
        // the period is 16.667: the first target is 16, leaving 0.667, and the next is 17.
        auto target = static_cast<std::int64_t>(paceCarry_ + period);
        std::int64_t elapsed;
        for (;;) {
            // At least 1, which also covers the 32-bit clock wrapping round and making the
            // difference negative.
            elapsed = std::max<std::int64_t>(static_cast<std::int64_t>(now) - lastFrameTime_, 1);
            if (elapsed >= target) break;
            // One sleep for what is left (again if it woke early), not a wake-up every millisecond.
            clock_.sleep(static_cast<std::uint32_t>(target - elapsed));
            const std::uint32_t before = now;
            now = clock_.now();
            // A clock held still (a test stepping it) does not run with the sleep: the frame counts
            // as on time, else the carry grew by the shortfall of every short frame and the sleeps
            // with it, without end.
            if (now == before) {
                elapsed = target;
                break;
            }
        }
        // A late frame is made up by the next one at most: slow frames (a 3D race) left a debt
        // that grew with every frame, and the frames after them ran unpaced until it was paid.
        paceCarry_ = std::max(paceCarry_ + period - static_cast<double>(elapsed), -period);
    }
    double elapsed = 0.0;
    // A first frame or a clock that has wrapped leaves 0, and longer gaps are cut to
    // kMaxFrameTime.
    if (lastFrameTime_ != -1 && static_cast<std::int64_t>(now) >= lastFrameTime_)
        elapsed = std::min(static_cast<double>(static_cast<std::int64_t>(now) - lastFrameTime_), kMaxFrameTime);
    // now was read again after any sleep, so the measured time includes the wait, and the next
    // frame is paced from the moment of waking.
    lastFrameTime_ = now;
    // Shifts the samples one place down, dropping the oldest. Copying forwards is right for this
    // overlap because the destination starts before the source.
    std::copy(std::begin(frameTimes_) + 1, std::end(frameTimes_), std::begin(frameTimes_));
    frameTimes_[kFrameTimeSamples - 1] = static_cast<double>(static_cast<float>(elapsed));
    frameCount_ = std::min(frameCount_ + 1, kFrameTimeSamples);
    double sum = 0.0;
    // Summing all eight slots is right even before they are full, since a reset zeroes them and
    // only the divisor counts real samples. After a reset, frames of 0 and 16 ms give 16 / 2 = 8.
    for (double t : frameTimes_) sum += t;
    meanFrameTime_ = sum / frameCount_;
}

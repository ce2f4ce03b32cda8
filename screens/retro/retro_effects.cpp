// The retro screens' shared effects.
#include "screens/retro/retro_effects.h"

#include <algorithm>
#include <cstdio>

#include "app/app_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "framework/text/KTrueText.h"
#include "screens/retro/retro_assets.h"

// Draws and times the small effects that the retro screens step from their own frames. Timing
// comes from differences of the millisecond clock, so blinks, fades and smoke keep their pace when
// frames are slow. A fade is begun by one call with start set and then needs further calls without
// it, both to be drawn and to end. Smoke puffs live in three parallel lists in g_retroAssets:
// maybeAddSmokePuff appends to them, and drawDriftingSmoke moves, draws and removes the entries.
// The click latch, blink and fade times are shared by all screens.
std::uint8_t g_clickLatch = 0;
std::uint8_t g_retroExitFaded = 0;
std::int32_t g_hoveredButton = 0;

namespace {

constexpr std::uint32_t kBlinkMilliseconds = 800;
constexpr std::uint32_t kFadeOutMilliseconds = 600, kFadeInMilliseconds = 800;
constexpr std::uint32_t kSmokeStepMilliseconds = 33;
constexpr std::size_t kMaxSmokePuffs = 20;
constexpr std::uint32_t kSixtiethMilliseconds = 16;
constexpr int kMostFramesMissed = 30;
constexpr std::uint32_t kMostSmokePixels = 30;

std::uint32_t g_blinkTime = 0;
int g_blinkPhase = 0;
// A start time of 0 means that the fade is not running.
std::uint32_t g_fadeOutStart = 0, g_fadeInStart = 0;
// The button number whose label was last requested, so the picture is not loaded anew each frame.
int g_labelLoaded = 0;

void blackOver(float alpha) {
    if (g_gui) g_gui->drawRect(0, 0, g_gameWidth, g_gameHeight, 0, 0, 0, alpha, true, false);
}

}  // namespace

void releaseClickLatch() {
    if (g_clickLatch && !leftPressDown()) g_clickLatch = 0;
}

// Answers true once per press: the first call that sees the button down sets the latch, and later
// calls answer false until one finds the button up.
bool takeRetroClick() {
    releaseClickLatch();
    if (g_clickLatch || !leftPressDown()) return false;
    g_clickLatch = 1;
    return true;
}

// The extra millisecond matches the strict comparison in retroBlinkPhase: at 800 ms the phase
// still holds, at 801 it steps.
std::uint32_t retroBlinkDueAt() { return g_blinkTime + kBlinkMilliseconds + 1; }

int retroBlinkPhase() {
    const std::uint32_t now = KMiscTools::getMilliseconds();
    if (now - g_blinkTime > kBlinkMilliseconds) {
        g_blinkPhase = (g_blinkPhase + 1) % 3;
        // The next period counts from this call, not from when the step fell due, so a long gap
        // moves the phase by one step only.
        g_blinkTime = now;
    }
    return g_blinkPhase;
}

void drawPausedSign(int phase) {
    // Phase 0 hides the sign, so with retroBlinkPhase's values it shows for two phases out of
    // three.
    if (!GameFacade::gameRunning() || !GameFacade::isPlayClockPaused() || phase == 0) return;
    if (g_retroAssets.pausedSign.isLoaded()) g_retroAssets.pausedSign.blit(2, 2);
}

namespace {

// Steps a fade: noted at its start, cleared once it has run its length. Answers the elapsed
// time while it runs, or -1 when none runs; ended tells that it has just finished.
long fadeStep(std::uint32_t& startTime, bool start, std::uint32_t length, bool& ended) {
    const std::uint32_t now = KMiscTools::getMilliseconds();
    ended = false;
    // Passing start again while a fade runs begins it anew, so callers must not pass it every
    // frame.
    if (start) startTime = now;
    if (startTime == 0) return -1;
    const std::uint32_t elapsed = now - startTime;
    if (elapsed <= length) return static_cast<long>(elapsed);
    startTime = 0;
    // Reported by a single call, because the cleared start time makes the next one answer -1 with
    // ended false.
    ended = true;
    return -1;
}

}  // namespace

void retroFadeToBlack(bool start) {
    bool ended = false;
    const long elapsed = fadeStep(g_fadeOutStart, start, kFadeOutMilliseconds, ended);
    if (ended) {
        // Nothing in these effects clears the flag again. This last frame is drawn fully black
        // because the ramp below stops just short of it.
        g_retroExitFaded = 1;
        blackOver(1);
    }
    // Opacity is elapsed / 612: about 0.49 at 300 ms and 0.98 at 600 ms.
    if (elapsed >= 0) blackOver(std::min(1.0f, (static_cast<float>(elapsed) / 2.4f) / 255.0f));
}

void retroFadeIn(bool start) {
    bool ended = false;
    const long elapsed = fadeStep(g_fadeInStart, start, kFadeInMilliseconds, ended);
    // Opacity falls as 1 - elapsed / 765, from 1 at the start to about 0.48 at 400 ms; from 765 ms
    // until the end at 800 ms it is 0.
    if (elapsed >= 0) blackOver(1.0f - std::min(1.0f, (static_cast<float>(elapsed) / 3.0f) / 255.0f));
}

// The start times are cleared only when the fade functions are called, so a fade that is no longer
// stepped still counts as running.
bool retroFadeRuns() { return g_fadeOutStart != 0 || g_fadeInStart != 0; }

namespace {

// The sixtieths of a second since the last call (at least one): chances given a frame keep
// their rate over time however seldom the frames come.
int framesSince(std::uint32_t& last) {
    const std::uint32_t now = KMiscTools::getMilliseconds();
    const std::uint32_t elapsed = last == 0 ? kSixtiethMilliseconds : now - last;
    last = now;
    // Cut to whole sixtieths: 5 ms counts as 1, 50 ms as 3, and a gap of 10 seconds as 30 instead
    // of 625. The cap keeps a long absence from making the next chance almost certain.
    return std::clamp(static_cast<int>(elapsed / kSixtiethMilliseconds), 1, kMostFramesMissed);
}

}  // namespace

void maybeAddSmokePuff() {
    RetroModeAssets& a = g_retroAssets;
    static std::uint32_t lastChance = 0;
    // Taken before the tests so that the time is noted even while no smoke is wanted.
    const int frames = framesSince(lastChance);
    // The chance is frames in smokeRate, so a higher rate means rarer puffs: at 300 with 3 frames
    // passed it is 3 in 300. A rate of 0 turns puffs off and is tested first, before it could
    // reach randInt.
    if (a.smokeRate == 0 || GameFacade::randInt(a.smokeRate) >= frames || a.smokeType.size() >= kMaxSmokePuffs) return;
    const int type = GameFacade::randInt(3) + 1;
    a.smokeType.push_back(type);
    // Starts just outside the left edge, so the puff slides into view. The three lists must grow
    // together, as one index describes one puff.
    a.smokeX.push_back(-a.smoke[type - 1].scaledWidth());
    // In a window 900 high this gives -150 to 449, so some puffs are partly above the top edge.
    a.smokeY.push_back(GameFacade::randInt(2 * g_gameHeight / 3) - 150);
}

void drawDriftingSmoke() {
    RetroModeAssets& a = g_retroAssets;
    const std::uint32_t now = KMiscTools::getMilliseconds();
    // A pixel each 33 ms however seldom the frames come: the drift keeps its speed. A long gap
    // (the shop left and come back to) moves the smoke no further than a second's drift.
    const std::uint32_t elapsed = now - a.lastSmokeStep;
    int pixels = 0;
    if (elapsed > kSmokeStepMilliseconds) {
        pixels = static_cast<int>(std::min<std::uint32_t>(elapsed / kSmokeStepMilliseconds, kMostSmokePixels));
        // Carries the remainder over: 100 ms moves 3 pixels and leaves 1 ms for the next step. At
        // the cap the surplus is dropped, or the smoke would race to catch up.
        a.lastSmokeStep = pixels < static_cast<int>(kMostSmokePixels) ? now - elapsed % kSmokeStepMilliseconds : now;
    }
    // The index advances only when a puff stays; after an erase the next puff has moved into the
    // same place.
    for (std::size_t n = 0; n < a.smokeType.size();) {
        a.smokeX[n] += pixels;
        Sprite& puff = a.smoke[std::clamp(a.smokeType[n], 1, 3) - 1];
        if (puff.isLoaded()) puff.blitScaled(a.smokeX[n], a.smokeY[n]);
        if (a.smokeX[n] > g_gameWidth) {
            a.smokeType.erase(a.smokeType.begin() + static_cast<std::ptrdiff_t>(n));
            a.smokeX.erase(a.smokeX.begin() + static_cast<std::ptrdiff_t>(n));
            a.smokeY.erase(a.smokeY.begin() + static_cast<std::ptrdiff_t>(n));
            continue;
        }
        ++n;
    }
    static std::uint32_t lastNoiseChance = 0;
    const int frames = framesSince(lastNoiseChance);
    // Tested after the drawing, so puffs already in the air drift on when the rate is 0 or the
    // noises are off.
    if (g_appSettings.flatulenceOff || a.smokeRate == 0) return;
    // A third of the chance a new puff gets. A clip still playing must be left alone, because
    // loadNoiseClip would free it.
    if (GameFacade::randInt(3 * a.smokeRate) >= frames || a.noiseClip.isPlaying()) return;
    loadNoiseClip(a.noiseClip, 30 + GameFacade::randInt(30));
    a.noiseClip.playSample();
}

void drawShopStatsPanels() {
    RetroModeAssets& a = g_retroAssets;
    if (!GameFacade::gameRunning()) return;
    // The panel overhangs the right edge by 10 pixels: 300 wide in a 1280 window, it starts at
    // 990.
    const int x = g_gameWidth - a.statsPanel.width() + 10;
    if (a.statsPanel.isLoaded()) a.statsPanel.blit(x, 0);
    if (a.smallFont) {
        const char* weekday = GameFacade::weekdayName();
        a.smallFont->drawStringFromLeft(weekday, x + 10, 4);
        const long after = x + 10 + static_cast<long>(a.smallFont->getStringWidth(weekday)) + 10;
        a.smallFont->drawStringFromLeft(GameFacade::todayDateText(), after, 4);
        a.smallFont->drawStringFromRight(GameFacade::playerCashText(1), g_gameWidth - 15, 4);
    }
    const int scoreX = x - 190;
    if (a.scorePanel.isLoaded()) a.scorePanel.blit(scoreX, 0);
    if (a.smallFont) {
        char text[48];
        std::snprintf(text, sizeof text, "Score: %i", GameFacade::lifeSimScore(1));
        a.smallFont->drawStringFromLeft(text, scoreX + 6, 4);
    }
}

void drawHoverLabel() {
    RetroModeAssets& a = g_retroAssets;
    if (g_hoveredButton != 0 && g_hoveredButton != g_labelLoaded) {
        char path[64];
        std::snprintf(path, sizeof path, "gfx/oldschool/labels/%i.png", g_hoveredButton);
        a.hoverLabel.load(path, 255);
        // Noted even if the picture failed to load, so a missing label is not tried again until
        // another button has been hovered.
        g_labelLoaded = g_hoveredButton;
    }
    // With no button hovered the last label is still loaded and would be drawn, so the caller
    // decides when to call this.
    if (!a.hoverLabel.isLoaded() || !g_gui) return;
    const int mx = static_cast<int>(g_gui->mouseX()), my = static_cast<int>(g_gui->mouseY());
    int x = mx + 20, y = my - 20;
    // Flips the label to the left of the mouse where it would cross the right edge. Near the top
    // it goes below instead: a mouse at y 5 gives -15, then 35.
    if (x + a.hoverLabel.width() > g_gameWidth) x = mx - 20 - a.hoverLabel.width();
    if (y < 0) y += 50;
    a.hoverLabel.blit(x, y);
}

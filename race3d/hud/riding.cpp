/*
 * Turns keys and joystick into steering, riding level, whip, jump and kick, and draws the riding
 * HUD from the result. The riding level riderInput ties it together: readRidingInputs moves it,
 * hands it to setRiderInput and writes the other requests into RaceState, and the draw methods
 * show it. resetForRace comes first, then runStartCue until startQuality is set, then one input
 * pass per frame. drawRidingHud and raceViewOverlay both make that pass, so call one of them per
 * frame: a second would clear the steering request and lose a button's release.
 */
#include "race3d/hud/riding.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/sprite.h"
#include "framework/input/KInput.h"

namespace racehud {

namespace {

// Milliseconds of the race clock. The decay step adds the style's share to the base: style 1 waits
// 1050 ms, style 4 waits 1950 ms.
constexpr std::uint32_t kLevelKeyMs = 300, kWhipWindowMs = 800, kClimbMs = 1000, kDecayBaseMs = 750, kDecayPerStyleMs = 300;
constexpr std::uint32_t kJumpPressMs = 700, kShoeLitMs = 150;
constexpr int kLevelLow = 2;
constexpr float kFlashStart = 0.25f, kFlashFade = 0.008f;

}  // namespace

// Loaded at the first draw rather than at construction, and kept from race to race.
struct cRidingHud::Pictures {
    Sprite go, shoe, slider, position, warning, tactics, fenceView;
    std::array<Sprite, 4> hints;   // 1 blue, 2 red, 3 slow
    // Number of the tactics picture now in the sprite, 0 for none; load() leaves that sprite to
    // findWatchedRunner, as it depends on the race.
    int tacticsLoaded = 0;
    bool loaded = false;
    void load() {
        if (loaded) return;
        // Set before the loads, so a picture that fails to load is not tried again on every frame.
        loaded = true;
        go.load("gfx//race//go1.png", 255);
        shoe.load("gfx//race//shoe.png", 255);
        slider.load("gfx//race//reinslider.png", 255);
        position.load("gfx//race//opos1.png", 255);
        warning.load("gfx//race//opos2.png", 255);
        fenceView.load("gfx//race//fenceview1.png", 255);
        hints[1].load(".//gfx//race//ap_blue.png", 255);
        hints[2].load(".//gfx//race//ap_red.png", 255);
        hints[3].load(".//gfx//race//ap_slow.png", 255);
    }
};

// Holds a reference to the HUD, which must therefore outlive this object.
cRidingHud::cRidingHud(cRaceHud& hud) : hud_(hud), pictures_(std::make_unique<Pictures>()) {}
// Defined here because the unique_ptr needs the complete Pictures type to delete it.
cRidingHud::~cRidingHud() = default;

// The level starts at neutral, and the recorded extremes start beyond the opposite ends so that
// the first frame sets both. A zero fenceClock means no fence yet and a zero startQuality means
// the start is still open; both are tested elsewhere. The loaded pictures and the headset panel
// switch are kept.
void cRidingHud::resetForRace() {
    riderInput = kLevelNeutral;
    riderInputMax = 0;
    riderInputMin = 99;
    ridingStyle = 1;
    decayClock = whipWindowClock = levelKeyClock = fenceClock = climbClock_ = 0;
    whipPresses = lastWhipPresses = 0;
    whipHeld = 0;
    startCueAlpha = 0;
    startCueRising = 1;
    startQuality = 0;
    startDown = startUp = 0;
    flashAlpha = 0;
    flashColour = {};
    hintCode = 1;
    leftJoyWas_ = rightJoyWas_ = false;
    shownStamina_ = 0;
    warningAlpha_ = 0;
    veilAlpha_ = 0;
    veilRising_ = true;
    sliderOffset_ = 0;
}

// ---- joystick actions ----

bool cRidingHud::actionHeld(int action) { return hud_.joyActionHeld(action); }

// Reads the assignment to choose between held and released. The caller's flag is updated on every
// call, so test an action once per frame: a second call in the same frame would no longer see the
// release.
bool cRidingHud::actionEdge(int action, bool& was) {
    const bool now = actionHeld(action);
    const std::int32_t code = hud_.joyActions[static_cast<std::size_t>(action)];
    // A stick direction steers while held; a button once, as it is let go.
    if (code >= kJoyStickLeft) {
        was = now;
        return now;
    }
    const bool released = was && !now;
    was = now;
    return released;
}

bool cRidingHud::joySteerLeft() { return actionEdge(kJoySteerLeft, leftJoyWas_); }
bool cRidingHud::joySteerRight() { return actionEdge(kJoySteerRight, rightJoyWas_); }
bool cRidingHud::joyUrge() { return actionHeld(kJoyUrge); }
bool cRidingHud::joyEase() { return actionHeld(kJoyEase); }
bool cRidingHud::joyWhip() { return actionHeld(kJoyWhip); }
bool cRidingHud::joyKick() { return actionHeld(kJoyKick); }
bool cRidingHud::joyView() { return actionHeld(kJoyView); }
bool cRidingHud::joyLookLeft() { return actionHeld(kJoyLookLeft); }
bool cRidingHud::joyLookRight() { return actionHeld(kJoyLookRight); }

// ---- the start ----

void cRidingHud::readStartKeys() {
    startDown = isKeyDown(kKeyDown) || joyEase() ? 1 : 0;
    startUp = isKeyDown(kKeyUp) || joyUrge() ? 1 : 0;
}

// Gives the same quality 3 as the best press. Does nothing once a start has been taken, so it can
// follow runStartCue without overwriting a press.
void cRidingHud::takeUntouchedStart() {
    if (startQuality != 0) return;
    startQuality = 3;
    readStartKeys();
}

// The cue's strength climbs to 255 at the middle of its window and falls back towards the off.
// With reactionValue 0 the window is 500 ms: 125 ms in, t is 127.5 and the alpha 127; at 250 ms it
// is 255; from about 451 ms the alpha is under 50 and the start is taken untouched. A higher
// reactionValue lengthens the window by 70 ms a point.
void cRidingHud::runStartCue(std::uint32_t offClock, int reactionValue) {
    if (startQuality != 0) return;
    const std::uint32_t clock = hud_.view.raceClock;
    const double length = std::max(1, reactionValue * 70 + 500);
    // Signed floating point, so an off earlier than the window's length gives a negative start
    // instead of wrapping round.
    const double start = static_cast<double>(offClock) - length;
    if (static_cast<double>(clock) < start) return;
    const double t = 100.0 / (length / 2.0) * (static_cast<double>(clock) - start) * 2.55;
    if (t <= 255) {
        startCueRising = 1;
        startCueAlpha = static_cast<std::int32_t>(t);
    } else {
        startCueRising = 0;
        startCueAlpha = std::max(0, static_cast<std::int32_t>(510 - t));
        if (startCueAlpha < 50) {
            flashBlue();
            takeUntouchedStart();
            return;
        }
    }
    if (joyWhip()) {
        // The fainter the cue, the higher the quality: alpha 186 and above gives 1, 116 to 185
        // gives 2, 115 and below gives 3. The brightness alone decides this, so rising and fading
        // score alike.
        startQuality = static_cast<std::uint8_t>(std::min(3, (255 - startCueAlpha) / 70 + 1));
        if (startQuality >= 2) {
            // The flash tells the two halves apart: red for a press while the cue still rises,
            // blue while it fades. Quality 1 shows no flash.
            if (startCueRising) flashRed();
            else flashBlue();
        }
        readStartKeys();
        return;
    }
    if (!g_gui) return;
    pictures_->load();
    Sprite& go = pictures_->go;
    // Half strength below 200, then a jump to full, so the bright middle of the cue stands out.
    go.setAlpha(startCueAlpha < 200 ? startCueAlpha / 2 : 255);
    const int y = hud_.view.headset ? hud_.view.screenHeight / 3 - go.height() / 2 : (hud_.view.screenHeight - go.height()) / 2;
    go.blit((hud_.view.screenWidth - go.width()) / 2, y);
    go.setAlpha(255);
}

// ---- riding ----

void cRidingHud::readRidingInputs() {
    RaceState* r = hud_.view.race;
    const int w = hud_.view.watchedRunner;
    if (r == nullptr || w < 1 || w > kMaxRunners) return;
    const auto wi = static_cast<std::size_t>(w);
    const std::uint32_t clock = hud_.view.raceClock;
    const bool up = isKeyDown(kKeyUp) || joyUrge();
    const bool down = isKeyDown(kKeyDown) || joyEase();
    const bool whipDown = joyWhip();
    // A stroke counts on the frame the whip goes down; holding it adds none.
    const bool whipPress = whipDown && whipHeld == 0;
    whipHeld = whipDown ? 1 : 0;

    // Renewed for as long as the runner is at a fence, so the time since fenceClock runs from the
    // last such frame.
    if (engine.fenceByte != nullptr && engine.fenceByte[wi] != 0) fenceClock = clock;

    if (clock > decayClock + static_cast<std::uint32_t>(ridingStyle) * kDecayPerStyleMs + kDecayBaseMs) {
        // Restarted even when the level stays, so the next check is a full interval away. A level
        // above neutral drops by one unless Up is held or the current or last whip window had a
        // stroke.
        decayClock = clock;
        if (riderInput > kLevelNeutral && !up && whipPresses == 0 && lastWhipPresses == 0) --riderInput;
    }

    // Levels 6 to 8 are reached by the whip alone. Two or more strokes in an 800 ms window add a
    // level; above 5, a window with one or none takes a level away. From 5, two strokes give 6,
    // and a single stroke in the next window brings it back to 5.
    if (riderInput > kLevelLow) {
        if (whipPress) ++whipPresses;
        if (clock >= whipWindowClock + kWhipWindowMs) {
            whipWindowClock = clock;
            lastWhipPresses = whipPresses;
            whipPresses = 0;
            if (riderInput > kLevelKeysMax && lastWhipPresses <= 1) --riderInput;
            else if (riderInput < kLevelMax && lastWhipPresses > 1) ++riderInput;
        }
        // Keeps the climb timer fresh, so a level eased to 2 or below waits a full second before
        // it rises.
        climbClock_ = clock;
    } else if (clock >= climbClock_ + kClimbMs) {
        climbClock_ = clock;
        // Brings an eased horse back to neutral one level a second: 0 reaches 3 after three
        // seconds if Down is not pressed.
        ++riderInput;
    }

    // A held key repeats every 300 ms, and Up wins over Down. Either one also postpones the decay.
    if (clock >= levelKeyClock + kLevelKeyMs) {
        if (up) {
            levelKeyClock = clock;
            decayClock = clock;
            if (riderInput < kLevelKeysMax) {
                ++riderInput;
                // Makes a whip that goes down on the very next frame look already held, so it is
                // not counted as a stroke.
                whipHeld = 1;
            }
        } else if (down) {
            levelKeyClock = clock;
            decayClock = clock;
            if (riderInput > 0) --riderInput;
        }
    }

    // Cleared every frame, so a steering button acts for the single frame of its release. Left
    // wins over right, and a courseHand of 1 swaps the two request values.
    r->steerRequest[wi] = 0;
    const bool left = isKeyDown(kKeyLeft) || joySteerLeft();
    const bool right = isKeyDown(kKeyRight) || joySteerRight();
    if (left) r->steerRequest[wi] = r->courseHand == 1 ? 2 : 1;
    else if (right) r->steerRequest[wi] = r->courseHand == 1 ? 1 : 2;

    jumpWindowOpen_ = hud_.view.courseModel && engine.jumpWindowValue != kJumpWindowClosed && !engine.pastJump;
    if (jumpWindowOpen_) {
        const double m = engine.jumpWindowStart, h = engine.jumpWindowValue, length = engine.jumpWindowLength;
        const double k = engine.jumpWindowSlope;
        // Timing peaks in the middle of the window. With start 0, length 20 and slope 25.5, a
        // value of 5 gives 127.5, 10 gives 255 and 15 gives 127.5 again. The clamp covers values
        // outside the window.
        double o = h - m > length / 2 ? 255 - (h - m - length / 2) * k : (h - m) * k;
        o = std::clamp(o, 0.0, 255.0);
        if (whipPress && fenceClock != 0 && clock - fenceClock <= kJumpPressMs) {
            r->jumpCommand = 1;
            // The 1.1 leaves some room around the peak: from about 232 the quality is already the
            // full 255, while 127.5 becomes 140.
            r->jumpQuality = static_cast<std::int32_t>(std::min(255.0, o * 1.1));
            r->jumpStyle = up ? 5 : down ? 2 : 3;
        }
    }

    const bool kick = isKeyDown(kKeyShift) || joyKick();
    // The kick is accepted once, in the runner's last two stages.
    if (r->kickUsed == 0 && kick && (r->runnerStage[wi] == r->stageCount - 1 || r->runnerStage[wi] == r->stageCount))
        r->kickRequest = 1;

    hintCode = riderInput == 3 ? 2 : riderInput >= 6 ? 7 : riderInput >= 4 ? 5 : 1;
    if (setRiderInput) setRiderInput(riderInput);
    riderInputMax = std::max(riderInputMax, riderInput);
    riderInputMin = std::min(riderInputMin, riderInput);
}

void cRidingHud::drawRidingHud() {
    // Read before the hidden-HUD test, so the horse can still be ridden with the HUD switched off.
    if (hud_.view.raceStarted) readRidingInputs();
    if (hud_.hudHidden || !g_gui) return;
    RaceState* r = hud_.view.race;
    const int w = hud_.view.watchedRunner;
    if (r == nullptr || w < 1 || w > kMaxRunners) return;
    const auto wi = static_cast<std::size_t>(w);
    pictures_->load();
    Pictures& p = *pictures_;
    const int h = hud_.view.screenHeight, offset = guiScale > 1 ? 80 : 0, offsetY = guiScale > 1 ? 110 : 0;
    const std::uint32_t clock = hud_.view.raceClock;

    if (hud_.view.courseModel) {
        // Lit at a fence and for 150 ms after it, otherwise dim.
        p.shoe.setAlpha(fenceClock != 0 && clock - fenceClock <= kShoeLitMs ? 255 : 50);
        p.shoe.blit(35, h - 120);
    }
    // The rein slider: dim, then lit below the row of the riding level.
    const int sx = 50, sy = h - 260, sh = p.slider.height();
    p.slider.setAlpha(50);
    p.slider.blit(sx, sy);
    // Nine rows, level 8 at the top. On a slider 180 pixels high, level 3 starts the lit part 100
    // pixels down; level 8 lights all of it and level 0 the bottom row.
    const int row = sh / 9 * (kLevelMax - riderInput);
    p.slider.setAlpha(200);
    p.slider.blitRectAt(sx, sy + row, 0, row, p.slider.width(), sh);
    p.slider.setAlpha(255);
    g_gui->drawRect(static_cast<float>(sx - 3), static_cast<float>(sy + row), p.slider.width() + 6, 2, 1, 1, 1, 1, true, false);

    if (!minimalHud) {
        const int warning = engine.positionWarning != nullptr ? engine.positionWarning[wi] : 0;
        const float target = warning == 0 ? 0.0f : warning == 1 ? 90.0f : 255.0f;
        // Moves at most 1 a frame and never past its target, so a mild warning takes 90 frames to
        // fade in from nothing.
        warningAlpha_ += warningAlpha_ < target ? std::min(1.0f, target - warningAlpha_) : -std::min(1.0f, warningAlpha_ - target);
        const int px = 35 + offset, py = h - 275 + offsetY;
        p.position.blit(px, py);
        p.warning.setAlpha(static_cast<int>(warningAlpha_));
        p.warning.blit(px, py);
        if (p.tactics.isLoaded()) p.tactics.blit(10, h - 180);
    }

    // Speed and stamina bars beside the slider, from its bottom up.
    const float speedH = static_cast<float>(std::max(0.0, r->speed[wi] - 0.2) * 800.0);
    const float bottom = static_cast<float>(sy + sh);
    const float shownSpeed = std::min(speedH, static_cast<float>(sh));
    g_gui->drawRect(65, bottom - shownSpeed, 4, static_cast<int>(shownSpeed), 0.3f, 0.7f, 0.1f, 0.7f, true, false);
    // Without the engine's stamina table, the runner's energy scaled by staminaMax stands in.
    const float stamina = engine.stamina != nullptr ? static_cast<float>(engine.stamina[wi])
                                                    : static_cast<float>(r->energy[wi] * engine.staminaMax);
    // Eased by at most 0.5 a frame, so after a reset the bar fills up from empty.
    shownStamina_ += shownStamina_ < stamina ? std::min(0.5f, stamina - shownStamina_) : -std::min(0.5f, shownStamina_ - stamina);
    const float staminaH = engine.staminaMax > 0 ? (sh - 20.0f) / static_cast<float>(engine.staminaMax) * shownStamina_ : 0;
    g_gui->drawRect(70, bottom - staminaH, 4, static_cast<int>(staminaH), 1, 1, 1, 0.3f, true, false);

    if (assistPictures && engine.hintTimer > 0 && engine.hint >= 1 && engine.hint <= 3) {
        Sprite& hint = p.hints[static_cast<std::size_t>(engine.hint)];
        // The timer doubles as the alpha, so below 255 the hint is as faint as its timer is low.
        hint.setAlpha(std::min(engine.hintTimer, 255));
        hint.blit((hud_.view.screenWidth - hint.width()) / 2, 130 - hint.height() / 2);
        hint.setAlpha(255);
    }
    // Gives way to the jump window: shown while that is closed.
    if (!jumpWindowOpen_ && hud_.view.courseModel && engine.fenceViewBrightness > 0) {
        p.fenceView.setAlpha(std::min(engine.fenceViewBrightness, 255));
        const int fy = hud_.view.largeHud ? 80 : 50;
        p.fenceView.blit((hud_.view.screenWidth - p.fenceView.width()) / 2, fy);
        p.fenceView.setAlpha(255);
    }
}

void cRidingHud::raceViewOverlay() {
    if (!g_gui) return;
    if (overlayTarget != nullptr && overlayTarget->graphic()) {
        overlayTarget->fill(0);
        // A target still active must be ended before the overlay's own is begun; the call at the
        // end of the method closes this one.
        g_renderTarget.endIfActive();
        g_gui->beginRenderTarget(overlayTarget->graphic());
    }
    if (hud_.view.raceStarted) readRidingInputs();
    pictures_->load();
    Pictures& p = *pictures_;
    RaceState* r = hud_.view.race;
    const int w = hud_.view.watchedRunner;
    // Toggles on the frame H goes down; holding it does not flip the panel again.
    if (isKeyDown(kKeyH) && !overlayKeyWas_) headsetPanel_ = !headsetPanel_;
    overlayKeyWas_ = isKeyDown(kKeyH);
    if (r != nullptr && w >= 1 && w <= kMaxRunners) {
        const auto wi = static_cast<std::size_t>(w);
        const int cx = hud_.view.screenWidth / 2, cy = hud_.view.screenHeight * 2 / 3;
        // The rein position eases toward the level.
        const float target = riderInput > 3 ? riderInput * 40.0f - 65 : riderInput < 3 ? riderInput * 80.0f + 95 : 0;
        // Closes a tenth of the gap each frame. The offset may pass the 200-pixel track, as level
        // 8 aims for 255, so the marker is clamped when drawn.
        sliderOffset_ += (target - sliderOffset_) * 0.1f;
        g_gui->drawRect(static_cast<float>(cx - 100), static_cast<float>(cy), 200, 4, 1, 1, 1, 0.4f, true, false);
        g_gui->drawRect(static_cast<float>(cx - 100) + std::clamp(sliderOffset_, 0.0f, 200.0f) - 3, static_cast<float>(cy - 6), 6, 16, 1, 1,
                        1, 0.9f, true, false);
        if (headsetPanel_) {
            const int warning = engine.positionWarning != nullptr ? engine.positionWarning[wi] : 0;
            p.position.blit(cx - 160, cy - 60);
            p.warning.setAlpha(warning == 0 ? 0 : warning == 1 ? 90 : 255);
            p.warning.blit(cx - 160, cy - 60);
            if (r->currentStage <= 2 && p.tactics.isLoaded()) p.tactics.blit(cx - 55, cy - 100);
            const float stamina = engine.stamina != nullptr ? static_cast<float>(engine.stamina[wi])
                                                            : static_cast<float>(r->energy[wi] * engine.staminaMax);
            const float bar = engine.staminaMax > 0 ? 0.65f * 100.0f / static_cast<float>(engine.staminaMax) * stamina : 0;
            g_gui->drawRect(static_cast<float>(cx + 120), static_cast<float>(cy + 20) - bar, 5, static_cast<int>(bar), 1, 1, 1, 0.5f, true, false);
        }
    }
    if (overlayTarget != nullptr) g_renderTarget.endIfActive();
}

void cRidingHud::drawScreenFlashes() {
    const int w = hud_.view.screenWidth, h = hud_.view.screenHeight;
    const RaceState* r = hud_.view.race;
    const int runner = hud_.view.watchedRunner;
    const bool unseated = r != nullptr && runner >= 1 && runner <= kMaxRunners && r->unseatTick[static_cast<std::size_t>(runner)] != 0 &&
                          r->fallStage[static_cast<std::size_t>(runner)] >= r->unseatTick[static_cast<std::size_t>(runner)];
    // Whole-number division: a fatigue of 44 or less counts as exhausted, 45 does not. An unseated
    // jockey never does.
    const bool exhausted = engine.fatigue / 15 <= 2 && !unseated;
    // A veil still fading keeps this branch, so it ends smoothly after its cause is gone. The
    // branch returns early: a coloured flash and its cues wait until the veil is over.
    if (hud_.view.jockeyMode && (engine.rushEffect || exhausted || veilAlpha_ > 0)) {
        // The jockey's veil pulses: up 0.05 a frame to its top, down 0.03 a frame to nothing.
        const float top = exhausted ? 0.6f : 0.4f;
        if (veilRising_ && (engine.rushEffect || exhausted)) {
            veilAlpha_ += 0.05f;
            if (veilAlpha_ >= top) {
                veilAlpha_ = top;
                veilRising_ = false;
                if (exhausted && g_gui) g_gui->playSound(68);
            }
        } else {
            veilAlpha_ = std::max(0.0f, veilAlpha_ - 0.03f);
            if (veilAlpha_ == 0) veilRising_ = true;
        }
        if (g_gui) {
            if (exhausted) g_gui->drawRect(0, 0, w, h, 0.225f, 0.25f, 0.25f, veilAlpha_, true, false);
            else g_gui->drawRect(0, 0, w, h, 1, 1, 1, veilAlpha_, true, false);
        }
        return;
    }
    if (flashAlpha > 0) {
        if (g_gui) g_gui->drawRect(0, 0, w, h, flashColour[0], flashColour[1], flashColour[2], flashAlpha, true, false);
        // From 0.25 down by 0.008 a frame, a flash lasts 32 frames.
        flashAlpha = std::max(0.0f, flashAlpha - kFlashFade);
        return;
    }
    // Reached when no flash is running. Each cue is cleared as it is taken and its flash shows
    // from the next frame; with both set, red goes first and blue waits for red to end.
    if (engine.redFlashCue) {
        engine.redFlashCue = false;
        flashRed();
    } else if (engine.blueFlashCue) {
        engine.blueFlashCue = false;
        flashBlue();
    }
}

void cRidingHud::flashBlue() {
    // No full-screen flash in the headset; a cue that led here is still used up.
    if (hud_.view.headset) return;
    flashAlpha = kFlashStart;
    flashColour = {0.0f, 0.0f, 0.8f};
}

void cRidingHud::flashRed() {
    if (hud_.view.headset) return;
    flashAlpha = kFlashStart;
    flashColour = {0.8f, 0.0f, 0.0f};
}

// Stores the runner in the HUD's view as well as returning it; the rest of the class reads it from
// there. With no flagged runner it stores 0 and leaves style and tactics as they were.
int cRidingHud::findWatchedRunner(const std::uint8_t* playerFlags, const std::uint8_t* ridingStyles, const std::int32_t* tactics,
                                  int fieldSize) {
    int watched = 0;
    // Runners count from 1. The second bound keeps the result within the per-runner arrays
    // whatever the field size.
    for (int r = 1; r <= fieldSize && r <= kMaxRunners; ++r)
        if (playerFlags != nullptr && playerFlags[r] != 0) watched = r;
    hud_.view.watchedRunner = watched;
    if (watched == 0) return 0;
    const int style = ridingStyles != nullptr ? ridingStyles[watched] : 1;
    ridingStyle = static_cast<std::int8_t>(style >= 1 && style <= 4 ? style : 1);
    const int value = tactics != nullptr ? tactics[watched] : 0;
    // Values 3 to 7 map to pictures 1 to 5, and values beyond either end take the nearest: 2 gives
    // 1, 5 gives 3, 9 gives 5.
    tacticsPicture = value < 3 ? 1 : value < 8 ? value - 2 : 5;
    if (g_gui && pictures_->tacticsLoaded != tacticsPicture) {
        pictures_->tactics.load(("gfx//race//tact" + std::to_string(tacticsPicture) + ".png").c_str(), 255);
        pictures_->tacticsLoaded = tacticsPicture;
    }
    return watched;
}

}  // namespace racehud

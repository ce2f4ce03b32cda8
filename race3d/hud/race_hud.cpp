/*
 * Reads keys, mouse and joystick for the race view and draws its overlay: runner list, lead
 * read-out, camera bar, order cards, key prompts and the runner card before the start. Each poll
 * sets the previous input state aside, and the key and click checks compare the two states. The
 * player's choices leave through the optional callbacks in actions or are written into the race
 * state, mostly as its focus runner. The texts and colours are built first, since the silks, the
 * name sheet and the actors' dress draw on them. One click serves one control, which clickConsumed
 * enforces.
 */
#include "race3d/hud/race_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/sprite.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "framework/graphics/KGraphic.h"
#include "framework/input/KInput.h"
#include "facade/views/horse_view.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/actors/runner_dress.h"
#include "race3d/camera/race_camera.h"
#include "race3d/hud/hud_resources.h"

namespace racehud {

namespace {

// Three name columns of 140 pixels take up 420 of the sheet's 512.
constexpr int kSheetWidth = 512, kSheetHeight = 1024;
constexpr int kSheetColumn = 140;
// What a name leaves free at its column's right-hand end.
constexpr int kSheetMargin = 4;
// The names of runners no longer racing: a mid grey, clear on the runner list's back.
constexpr std::uint32_t kOutNameColour = 0xFF7A7A7A;
constexpr int kListX = 4, kListY = 4, kListTop = 7;
constexpr std::uint32_t kSpeedStepMs = 800, kFenceTextMs = 500, kDistanceTextMs = 100, kFpsFoldMs = 3000;
constexpr std::uint32_t kCardTickMs = 16;
constexpr std::uint32_t kFellCameraMs = 5000;
constexpr std::uint32_t kNoticeFromMs = 1500, kNoticeToMs = 6000;
constexpr std::uint32_t kMouseShownMs = 2000;
constexpr int kNoRaceType = 38;   // a race type run without fences
constexpr int kSoundClick = 6, kSoundSkip = 8, kSoundCard = 1;

// Runner numbers count from 1, so 0 stands for no runner and fails here. The second bound keeps a
// larger field from indexing past the per-runner arrays.
bool validRunner(int r, int fieldSize) { return r >= 1 && r <= fieldSize && r <= kMaxRunners; }

}  // namespace

// The HUD's pictures; each loads once and lives as long as the HUD.
struct cRaceHud::Sprites {
    Sprite speedo, speedoFill, fenceNumber, cameraHead, fenceView;
    std::array<Sprite, 4> listBack;
    // Which of the four list backs is loaded, -1 before the first; a change of field size can ask
    // for another one.
    int listBackIndex = -1;
    Sprite cardBack, resultBack, replay, logo, coin, cancel, hide, show;
    std::array<Sprite, 6> keys;   // space, space1, tab, tab1, quit, quit1
    std::array<Sprite, 11> views;   // 1..10
    Sprite cursors, cursors1;
    std::array<Sprite, 5> cards;    // 1..4
    Sprite mouse;
    std::array<Sprite, 9> jumps;    // 1..8
    Sprite fell, pulledUp, unseated;
    PerRunner<Sprite> silksBody, silksCap;
    Sprite sheet;
    // Each flag is set before its pictures are loaded, so a picture that fails to load is not
    // tried again on every frame.
    bool setupLoaded = false, firstFrameLoaded = false, cardsLoaded = false, statusLoaded = false;
};

// Takes the first grid the field fits into: 18 runners still stand in one column, while 19 move to
// two columns of 15.
RunnerListLayout runnerListLayout(int fieldSize) {
    if (fieldSize <= 10) return {10, 1};
    if (fieldSize <= 18) return {18, 1};
    if (fieldSize <= 30) return {15, 2};
    return {20, 2};
}

const RunnerListMetrics& runnerListMetrics(bool large) {
    static const RunnerListMetrics normal{14, 210, 31, 45, 50, 57, 73};
    static const RunnerListMetrics wide{21, 315, 42, 63, 71, 81, 97};
    return large ? wide : normal;
}

// Answers a place in the running order, not a runner number; the caller looks the runner up in the
// race's order. With 15 rows, row 3 of column 2 is place 3 + 15 = 18.
int runnerListIndexAt(int x, int y, int fieldSize, bool large) {
    const RunnerListMetrics& m = runnerListMetrics(large);
    const RunnerListLayout l = runnerListLayout(fieldSize);
    // Integer division rounds towards zero, so without this test a point a few pixels above or
    // left of the list would count as row 1 or column 1.
    if (x < kListX || y < kListTop) return 0;
    const int row = (y - kListTop) / m.rowHeight + 1, column = (x - kListX) / m.columnWidth + 1;
    if (row > l.rows || column > l.columns) return 0;
    const int index = row + (column - 1) * l.rows;
    // The last column may be part empty: with 20 runners in 15 rows, row 6 of column 2 would be
    // place 21 and gives 0.
    return index <= fieldSize ? index : 0;
}

// Takes the sectional as the time for 1/32 of a mile and cuts to a whole number after each step,
// so the order of the steps affects the result. A sectional of 3000 ms gives 37.5, cut to 37, then
// 33 after the 0.9; on a course model the 1.02 leaves 33 mph, or 53 in metric.
int leadSpeed(std::uint32_t sectionalMs, bool courseModel, float furlongs, bool metric) {
    if (sectionalMs == 0) return 0;
    int mph = static_cast<int>(3600000.0 / (static_cast<double>(sectionalMs) * 32.0));
    mph = static_cast<int>(mph * 0.9);
    double factor = 1.05;
    // The course model's factor wins over those for the distance. The furlongs are cut to whole
    // numbers, so 5.9 still counts as 5.
    if (courseModel) factor = 1.02;
    else if (static_cast<int>(furlongs) == 5) factor = 1.125;
    else if (static_cast<int>(furlongs) == 6) factor = 1.065;
    mph = static_cast<int>(mph * factor);
    return metric ? static_cast<int>(mph * 1.609344) : mph;
}

std::string distanceToGoText(double leaderProgress, float furlongs, int metres, bool metric, bool afterLastStage) {
    if (afterLastStage) return metric ? "0m" : " 0.0f";
    // The clamp keeps the distance to go between zero and the full trip.
    const double progress = std::clamp(leaderProgress, 0.0, 100.0);
    char text[32];
    if (metric) {
        // For 1600 metres at 25 percent this is (160000 - 40000) / 100 = 1200.
        const double left = (metres * 100.0 - metres * progress) / 100.0;
        std::snprintf(text, sizeof text, "%dm", static_cast<int>(left + 1e-9));
    } else {
        // Tenths truncated; the small allowance keeps 2.3 from reading 2.2 through rounding.
        const double left = (100.0 - progress) / 100.0 * furlongs;
        const int tenths = static_cast<int>(left * 10.0 + 1e-6);
        std::snprintf(text, sizeof text, "%d.%df", tenths / 10, tenths % 10);
    }
    return text;
}

cRaceHud::cRaceHud() : sprites_(std::make_unique<Sprites>()) {
    // The camera buttons drive the race camera unless the view hands in its own.
    actions.setDistancePreset = [](int n) { if (gRaceCamera) gRaceCamera->setDistancePreset(n); };
    actions.setHeightPreset = [](int n) { if (gRaceCamera) gRaceCamera->setHeightPreset(n); };
    actions.toggleSide = [] { if (gRaceCamera) gRaceCamera->toggleSide(); };
    actions.overheadView = [] { if (gRaceCamera) gRaceCamera->overheadView(); };
    actions.courseCameraView = [] { if (gRaceCamera) gRaceCamera->courseCameraView(); };
    actions.rideWithRunner = [](int runner) {
        // Actor slots can be empty, so the pointer is tested along with the range before it is
        // handed on.
        if (gRaceCamera && runner >= 1 && runner < kRaceActors && gRunnerActor[static_cast<std::size_t>(runner)])
            gRaceCamera->attachToRunner(gRunnerActor[static_cast<std::size_t>(runner)], raceCameraMode::kRider);
    };
    // Changes the view on the runner already being ridden; without one it does nothing.
    actions.setRidingView = [](int mode) {
        if (gRaceCamera && gRaceCamera->riderActor) gRaceCamera->attachToRunner(gRaceCamera->riderActor, mode);
    };
    // An empty function, so volume changes are harmless until the view hands in its own. Actions
    // that are not given a default here stay unset, which is why calls test them first.
    actions.setMasterVolume = [](float) {};
}
cRaceHud::~cRaceHud() = default;

// True between the poll that saw the key go up and the next poll; asking twice within that time
// gives the same answer.
bool cRaceHud::keyReleased(int key) { return key >= 0 && key < 101 && keyWasDown_[key] && !keyNow_[key]; }
bool cRaceHud::keyPressed(int key) { return key >= 0 && key < 101 && !keyWasDown_[key] && keyNow_[key]; }

// A code below 100 is a button number and 100 to 103 are the four stick directions. An action
// without an entry, or with another code, counts as not held.
bool cRaceHud::joyActionHeld(int action) const {
    if (action < 0 || action >= static_cast<int>(joyActions.size())) return false;
    const std::int32_t code = joyActions[static_cast<std::size_t>(action)];
    switch (code) {
    case 100: return isJoystickLeft(joystick);
    case 101: return isJoystickRight(joystick);
    case 102: return isJoystickUp(joystick);
    case 103: return isJoystickDown(joystick);
    default: return code >= 0 && code < 100 && isJoystickButtonDown(joystick, code);
    }
}

void cRaceHud::noteFocusEvent(int cue, std::uint32_t raceClock) {
    // The cue later picks one of the jump pictures 1 to 8, so other values are dropped and leave
    // the current notice standing.
    if (cue < 1 || cue > 8) return;
    noticeJump_ = cue;
    noticeClock_ = raceClock;
    // The number is copied now because the notice is drawn seconds later, when the next obstacle
    // may be another one. The pointer takes precedence over the plain number when it is set.
    noticeFence_ = view.race == nullptr ? 0 : view.race->nextObstacle ? *view.race->nextObstacle : view.race->nextObstacleNumber;
}

void cRaceHud::resetForRace() {
    nameTagsOn = false;
    hoveredBarValue = 0;
    hoveredListIndex = 0;
    clickConsumed = false;
    orderSetCount = 0;
    orderSets = {};
    // -1 makes the first read-out take the current speed at once instead of stepping up to it from
    // zero.
    shownSpeed_ = speedBar_ = -1;
    lastSpeedStep_ = lastDistanceText_ = lastFenceText_ = lastFpsFold_ = 0;
    // An empty text is refreshed on the next draw without waiting for its interval.
    distanceText_.clear();
    fenceText_.clear();
    listLastRowY_ = 0;
    cardScroll_ = 0;
    cardFade_ = 0;
    cardClock_ = 0;
    noticeJump_ = 0;
    fpsMin = fpsMax = 0;
    // The camera presets carry over from race to race; only values outside their ranges, 1 to 3
    // and 4 to 6, are put back to the first.
    if (distancePreset < 1 || distancePreset > 3) distancePreset = 1;
    if (heightPreset < 4 || heightPreset > 6) heightPreset = 4;
}

// ---- frame input ----

void cRaceHud::pollInput() {
    // The old state must be saved before the new one is read, since a press or release is the
    // difference between the two. A second poll with nothing changed in between wipes out the
    // edges of the first.
    keyWasDown_ = keyNow_;
    for (int k = 0; k < 101; ++k) keyNow_[static_cast<std::size_t>(k)] = isKeyDown(k);
    leftWas_ = leftNow_;
    rightWas_ = rightNow_;
    leftNow_ = isLeftButtonDown();
    rightNow_ = isRightButtonDown();
    const int x = getMouseX(), y = getMouseY();
    // Notes the time of the last movement on the race clock; the pointer is hidden once the mouse
    // has rested long enough.
    if (x != mouseX || y != mouseY) mouseMovedClock_ = view.raceClock;
    mouseX = x;
    mouseY = y;
    // With several buttons down the left one wins, then the middle, then the right.
    mouseButton = leftNow_ ? 1 : isMiddleButtonDown() ? 2 : rightNow_ ? 3 : 0;
    if (g_gui) lastKey = g_gui->lastKey();
}

// Polls the input itself, so no other poll should come just before it. True means the race view is
// being left or the race ended, and the rest of the function was skipped.
bool cRaceHud::handleRaceKeys() {
    pollInput();
    RaceState* r = view.race;
    const bool spaceUp = keyReleased(kKeySpace);
    if (view.gameMode == 7 && view.resultShown && view.viewPhase == kPhaseFinished && view.allRacesRun && spaceUp) {
        if (actions.leaveToHub) actions.leaveToHub();
        return true;
    }
    if (spaceUp && view.raceStarted && !view.jockeyMode) {
        // While a watched runner's race is still on, the space key is ignored; it works again once
        // the race is finished or its result shown.
        const bool ignored = view.watchedRunner != 0 && !view.resultShown && view.viewPhase != kPhaseFinished;
        if (!ignored) {
            if (g_gui) g_gui->playSoundAtVolume(kSoundSkip, false, 100);
            // Normal speed is restored before the race is ended or skipped, so that fast running
            // does not carry over.
            if (actions.setNormalSpeed) actions.setNormalSpeed();
            if (view.resultShown) {
                if (actions.endRace) actions.endRace(!view.racesIn3D);
                return true;
            }
            if (actions.skipAhead) actions.skipAhead();
        }
    }
    if (r == nullptr) return false;
    // The last stage is run at normal speed: fast mode is dropped here, and the test below refuses
    // Tab from that stage on.
    if (r->currentStage == r->stageCount && r->clockRate > 1.0 && actions.setNormalSpeed) actions.setNormalSpeed();
    if (keyReleased(kKeyTab) && r->currentStage >= 2 && r->currentStage < r->stageCount && !fastModeLocked) {
        if (g_gui) g_gui->playSound(kSoundClick);
        // Tab switches both ways: from a clock rate of exactly 1 to fast mode, and from any other
        // rate back to normal.
        if (r->clockRate == 1.0) {
            if (actions.setFastMode) actions.setFastMode();
        } else if (actions.setNormalSpeed) {
            actions.setNormalSpeed();
        }
    }
    return false;
}

void cRaceHud::handleFrameInput() {
    pollInput();
    handleViewKeys();
}

// Works on the state left by the last poll and does not poll itself.
void cRaceHud::handleViewKeys() {
    RaceState* r = view.race;
    // A used click stays used until both buttons are up, so holding the button while moving onto
    // another control does not set that off too.
    if (clickConsumed && !leftNow_ && !rightNow_) clickConsumed = false;
    if (!view.headset) {
        if (keyPressed(kKeyG)) {
            hudHidden = !hudHidden;
            click();
        } else if (keyPressed(kKeyH) || (leftClicked() && overListToggle())) {
            runnerListShown = !runnerListShown;
            // Only a mouse click is marked as used; pressing H with the button up leaves the next
            // click free.
            clickConsumed = clickConsumed || leftNow_;
            click();
        }
    }
    // Five seconds after a fall the camera goes to distance preset 2 and height preset 4. Clearing
    // the cue makes this happen once, so that the player can change the presets again afterwards.
    if (r != nullptr && r->fellCue != 0 && view.raceClock > r->fellClock + kFellCameraMs) {
        distancePreset = 2;
        heightPreset = 4;
        if (actions.setDistancePreset) actions.setDistancePreset(distancePreset);
        if (actions.setHeightPreset) actions.setHeightPreset(heightPreset);
        r->fellCue = 0;
    }
    hoveredBarValue = 0;
    // barEndX_ stays 0 until the camera bar has been drawn and measured, so nothing can be hovered
    // before that.
    if (view.watchedRunner == 0 && barEndX_ > 0 && mouseY > barTopY_ && mouseX < barEndX_ && mouseX >= 0) {
        const int slot = mouseX / kBarSlotWidth + 1;
        // The first two slots stand for the preset now in force, the others for fixed values: slot
        // 3 gives 7 and slot 4 gives 8. Beyond the last button the value goes back to 0.
        hoveredBarValue = slot == 1 ? distancePreset : slot == 2 ? heightPreset : slot + 4;
        if (hoveredBarValue > kBarCourse) hoveredBarValue = 0;
        // F1 acts as a click on the hovered button, without needing the mouse button.
        if (hoveredBarValue != 0 && ((leftClicked() && !clickConsumed) || keyPressed(kKeyF1))) {
            cameraBarAction(hoveredBarValue);
            click();
            clickConsumed = true;
        }
    }
    if (keyPressed(kKeyN)) nameTagsOn = !nameTagsOn;
    if (keyPressed(kKeyF)) fpsShown = !fpsShown;
    const bool racing = view.raceStarted && view.viewPhase == kPhaseRacing;
    bool cycle = false;
    if (!view.jockeyMode) {
        cycle = keyPressed(kKeyV) || joyEdge(6, viewJoyWas_);
    } else {
        // The jockey's cycle waits until its key was seen up first.
        const bool down = keyNow_[kKeySpace] || joyActionHeld(5);
        // While the key stays down jockeyKeyWasUp_ is false, so holding it gives one step, and a
        // key still held from before gives none.
        cycle = down && jockeyKeyWasUp_;
        jockeyKeyWasUp_ = !down;
        if (cycle && g_gui) g_gui->playSoundAtVolume(kSoundSkip, false, 100);
    }
    if (cycle && racing) {
        // Steps through the camera modes 8 (rider), 11 (behind low) and 12 (behind high) and back
        // to 8; any other value starts at 8.
        ridingView = ridingView == 8 ? 11 : ridingView == 11 ? 12 : 8;
        if (actions.setRidingView) actions.setRidingView(ridingView);
    }
    if (keyPressed(kKeyPadPlus) && actions.changeSpeechVolume) actions.changeSpeechVolume(0.25f);
    if (keyPressed(kKeyPadMinus) && actions.changeSpeechVolume) actions.changeSpeechVolume(-0.25f);
}

// The caller keeps one flag per use, so the edge is measured from the last call with that flag and
// not from the last poll.
bool cRaceHud::joyEdge(int action, bool& was) {
    const bool now = joyActionHeld(action);
    const bool edge = now && !was;
    was = now;
    return edge;
}

void cRaceHud::click() {
    if (g_gui) g_gui->playSound(kSoundClick);
}

bool cRaceHud::leftClicked() const { return leftNow_ && !leftWas_; }
bool cRaceHud::rightClicked() const { return rightNow_ && !rightWas_; }

void cRaceHud::cameraBarAction(int value) {
    // Choosing any other view undoes what the course view did to the sound, even when the course
    // view was not on.
    if (value != kBarCourse) {
        if (actions.setCommentaryLowered) actions.setCommentaryLowered(false);
        if (actions.setMasterVolume) actions.setMasterVolume(1.0f);
    }
    RaceState* r = view.race;
    switch (value) {
    case 1: case 2: case 3:
        // Runs 1, 2, 3 and back to 1; the height below runs 4, 5, 6 and back to 4.
        distancePreset = distancePreset % 3 + 1;
        if (actions.setDistancePreset) actions.setDistancePreset(distancePreset);
        break;
    case 4: case 5: case 6:
        heightPreset = heightPreset == 6 ? 4 : heightPreset + 1;
        if (actions.setHeightPreset) actions.setHeightPreset(heightPreset);
        break;
    case kBarToggleSide:
        if (actions.toggleSide) actions.toggleSide();
        break;
    case kBarOverhead:
        if (actions.overheadView) actions.overheadView();
        break;
    case kBarFollow: {
        if (r == nullptr) break;
        int runner = r->focusRunner;
        // Without a focus runner the leader is taken, and runner 1 when there is no valid leader
        // yet. The choice is stored as the focus, so that the list and the rider panel show the
        // runner being ridden.
        if (runner == 0) runner = validRunner(r->leader, view.fieldSize) ? r->leader : 1;
        r->focusRunner = runner;
        if (actions.rideWithRunner) actions.rideWithRunner(runner);
        break;
    }
    case kBarCourse:
        if (actions.courseCameraView) actions.courseCameraView();
        if (actions.setCommentaryLowered) actions.setCommentaryLowered(true);
        if (actions.setMasterVolume) actions.setMasterVolume(0.4f);
        break;
    default: break;
    }
}

// The race camera's own mode comes first; the view's value serves when there is no such camera.
int cRaceHud::cameraMode() const { return gRaceCamera ? gRaceCamera->getMode() : view.cameraMode; }

bool cRaceHud::cameraRides() const {
    const int mode = cameraMode();
    return mode == raceCameraMode::kRider || mode == raceCameraMode::kBehindLow || mode == raceCameraMode::kBehindHigh;
}

// ---- sprites ----

void cRaceHud::loadSetupSprites() {
    Sprites& s = *sprites_;
    if (s.setupLoaded) return;
    s.setupLoaded = true;
    s.speedo.load("gfx//race//speedo.png", 220);
    s.speedoFill.load("gfx//race//speedofill.png", 150);
    s.fenceNumber.load(view.headset ? "gfx//race//minimalhudback.png" : "gfx//race//fenceno.png", 255);
    s.cameraHead.load("gfx//race//camhead.png", 255);
    s.fenceView.load("gfx//race//fenceview1.png", 255);
}

void cRaceHud::loadFirstFrameSprites() {
    Sprites& s = *sprites_;
    const RunnerListLayout l = runnerListLayout(view.fieldSize);
    // Picture 0 is for 10 rows, 1 for 18 rows, 2 for two columns of 15 and 3 for two columns of
    // 20.
    const int back = l.columns == 1 ? (l.rows == 10 ? 0 : 1) : (l.rows == 15 ? 2 : 3);
    if (s.listBackIndex != back) {
        char path[64];
        std::snprintf(path, sizeof path, "gfx//race//nameback%d.png", back);
        s.listBack[static_cast<std::size_t>(back)].load(path, 255);
        s.listBackIndex = back;
    }
    if (!s.firstFrameLoaded) {
        s.firstFrameLoaded = true;
        s.cardBack.load("gfx//race//racefieldback.png", 255);
        s.resultBack.load("gfx//race//nameback3.png", 255);
        s.replay.load("gfx//race//replay.png", 255);
        s.logo.load("gfx//race//logo.png", 255);
        s.coin.load("gfx//race//coin.png", 255);
        s.cancel.load("gfx//race//cancel.png", 255);
        s.hide.load("gfx//race//hide.png", 255);
        s.show.load("gfx//race//show.png", 255);
        const char* keys[6] = {"spacekey", "spacekey1", "tabkey", "tabkey1", "quitkey", "quitkey1"};
        for (int k = 0; k < 6; ++k) s.keys[static_cast<std::size_t>(k)].load(("gfx//race//" + std::string(keys[k]) + ".png").c_str(), 255);
        for (int n = 1; n <= 10; ++n)
            s.views[static_cast<std::size_t>(n)].load(("gfx//race//view" + std::to_string(n) + ".png").c_str(), 255);
        s.cursors.load("gfx//race//cursors.png", 255);
        s.cursors1.load("gfx//race//cursors1.png", 255);
        s.mouse.load("gfx//mouse1.png", 255);
        for (int n = 1; n <= 8; ++n) {
            Sprite& j = s.jumps[static_cast<std::size_t>(n)];
            j.load(("gfx//race//jump_" + std::to_string(n) + ".png").c_str(), 255);
        }
    }
    // Set on every call and not just at loading, so that a change of HUD size reaches pictures
    // already loaded.
    for (int n = 1; n <= 8; ++n) s.jumps[static_cast<std::size_t>(n)].setScale(view.largeHud ? 1.5f : 1.0f);
    // The cards have a flag of their own because their setting can come on after the other
    // pictures were loaded.
    if (!s.cardsLoaded && orderCardSetting && !view.replay && view.racesIn3D) {
        s.cardsLoaded = true;
        for (int n = 1; n <= 4; ++n) s.cards[static_cast<std::size_t>(n)].load(("gfx//race//card" + std::to_string(n) + ".png").c_str(), 255);
    }
    if (!s.statusLoaded && view.racesIn3D) {
        s.statusLoaded = true;
        s.fell.load("gfx//race//ifell.png", 255);
        s.pulledUp.load("gfx//race//ipu.png", 255);
        s.unseated.load("gfx//race//iur.png", 255);
    }
}

// Needs the colours that buildRunnerTexts works out. Body colour 12 loads picture 412 and cap
// colour 12 loads picture 1412.
void cRaceHud::loadSilks() {
    Sprites& s = *sprites_;
    const float scale = view.largeHud || !view.racesIn3D ? 0.75f : 0.5f;
    for (int r = 1; r <= view.fieldSize && r <= kMaxRunners; ++r) {
        const auto i = static_cast<std::size_t>(r);
        s.silksBody[i].load(("gfx//tables//bmp//" + std::to_string(bodyColour[i] + 400) + ".png").c_str(), 255);
        s.silksCap[i].load(("gfx//tables//bmp//" + std::to_string(capColour[i] + 1400) + ".png").c_str(), 255);
        s.silksBody[i].setScale(scale);
        s.silksCap[i].setScale(scale);
    }
}

void cRaceHud::drawSilks(int runner, int x, int y) {
    if (!validRunner(runner, view.fieldSize)) return;
    Sprites& s = *sprites_;
    const auto i = static_cast<std::size_t>(runner);
    // The cap goes on second, at the same point, so that it lies over the body.
    s.silksBody[i].blitScaled(x, y);
    s.silksCap[i].blitScaled(x, y);
}

// How far the silks extend to the right of their drawing point, for a picture scaled about its
// middle: half the full width plus half the scaled width. A picture 64 wide at scale 0.5 reaches
// (64 + 32 + 1) / 2 = 48.
int cRaceHud::silksReach(int runner) const {
    if (!validRunner(runner, view.fieldSize)) return 0;
    const auto i = static_cast<std::size_t>(runner);
    int reach = 0;
    for (const Sprite* s : {&sprites_->silksBody[i], &sprites_->silksCap[i]})
        reach = std::max(reach, (s->width() + s->scaledWidth() + 1) / 2);
    return reach;
}

// ---- set-up ----

int cRaceHud::colourLimit() const { return g_gui ? g_gui->silkTextureCount() : 82; }

void cRaceHud::buildRunnerTexts() {
    const RaceDayRace* rec = view.record;
    const int limit = colourLimit();
    // Runs over every slot and not just the field, so that a smaller field does not keep names
    // from the race before.
    for (int r = 1; r <= kMaxRunners; ++r) {
        const auto i = static_cast<std::size_t>(r);
        texts[i] = {};
        nameStyle[i] = kStyleNormal;
        if (rec == nullptr || r > view.fieldSize) continue;
        const char* name = GameFacade::horseName(static_cast<std::uint32_t>(rec->horseId[i]));
        texts[i].name = name ? name : "";
        const char* jockey = GameFacade::jockeyName(rec->jockeyId[i]);
        texts[i].jockey = jockey ? jockey : "";
        // These rows count from 0, while the other runner arrays count from 1. The length is
        // bounded at 31 because the text may fill its field without a terminating zero.
        if (r - 1 < kBlockRunnerRows) texts[i].colours.assign(rec->trainerName[r - 1], strnlen(rec->trainerName[r - 1], 31));
        // Stored after silksDesign has applied the limit; the silks pictures and the actor's dress
        // both use the stored value, so the list and the track show the same colours.
        bodyColour[i] = silksDesign(rec->colourA[i], limit);
        capColour[i] = silksDesign(rec->colourB[i], limit);
    }
}

// Belongs after buildRunnerTexts, which sets every name style back to normal and would wipe out
// the marks made here.
void cRaceHud::flagPlayerRunners() {
    orderSetCount = 0;
    orderSets = {};
    betCount = {};
    const RaceDayRace* rec = view.record;
    if (rec == nullptr) return;
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    const int ridden = view.jockeyMode && GameFacade::gameRunning() ? GameFacade::playerRiddenRunner() : 0;
    for (int r = 1; r <= view.fieldSize && r <= kMaxRunners; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const int horse = rec->horseId[i];
        const bool own = GameFacade::isPlayersHorse(horse) || (view.jockeyMode && r == ridden);
        nameStyle[i] = own ? kStylePlayer : kStyleNormal;
        // A gallop is ridden to the yard's own orders: no order cards.
        const bool orders = orderCardSetting && !view.replay && !view.gallops && view.singleRaceMode == 0 && !view.headset &&
                            view.racesIn3D && GameFacade::playerOfTrainer(GameFacade::horseTrainerId(horse)) != 0;
        // Once the card sets are all taken, further runners of the players simply get none.
        if (orders && orderSetCount < static_cast<int>(orderSets.size())) orderSets[static_cast<std::size_t>(orderSetCount++)].runner = r;
    }
    // Bets are counted only for a race of the running game, not for single races or trials.
    if (view.singleRaceMode != 0 || view.trial || !GameFacade::gameRunning()) return;
    for (int player = 1; player <= kMaxPlayers; ++player) {
        if (!GameFacade::isPlayerRef(player)) continue;
        // The bets are numbered from 1 without an upper bound; the loop ends at the first number
        // for which no bet is found.
        for (int n = 1;; ++n) {
            int stake = 0, type = 0, runner = 0, horse = 0, second = 0;
            float returned = 0;
            if (!GameFacade::findPlayerBetDetail(player, 1, meeting, race, n, &stake, &returned, &type, &runner, &horse, &second)) break;
            // A bet naming two horses counts for both. The second is compared only when it is not
            // 0, since 0 means there is none.
            for (int r = 1; r <= view.fieldSize && r <= kMaxRunners; ++r)
                if (rec->horseId[static_cast<std::size_t>(r)] == horse || (second != 0 && rec->horseId[static_cast<std::size_t>(r)] == second))
                    ++betCount[static_cast<std::size_t>(r)];
        }
        // A horse in a player's multiples adds one to its count for that player, however many of
        // them hold it.
        for (int r = 1; r <= view.fieldSize && r <= kMaxRunners; ++r)
            if (GameFacade::holdsHorseInMultiple(GameFacade::currentDay(), meeting, race, rec->horseId[static_cast<std::size_t>(r)], player))
                ++betCount[static_cast<std::size_t>(r)];
    }
}

// Writes each name once per style, one row per runner and one column per style, so that drawing
// the list is just copying rectangles. Runner 5 in the player style stands at x 140, y 4 *
// kSheetRow. Builds on the texts, so it has to run again when they change.
void cRaceHud::buildNameSheet() {
    Sprites& s = *sprites_;
    if (!g_gui) return;
    if (!s.sheet.graphic()) s.sheet.makeRenderTarget(kSheetWidth, kSheetHeight, true, true);
    if (!s.sheet.graphic()) return;
    s.sheet.fill(0);
    Sprite back;
    back.load("gfx//race//textback.png", 255);
    // The sheet can be rebuilt in the middle of drawing a frame, so the target open at that moment
    // is remembered and opened again at the end.
    const bool open = g_renderTarget.state() == 1;
    KGraphic* before = open ? g_renderTarget.current() : nullptr;
    g_renderTarget.endIfActive();
    g_gui->beginRenderTarget(s.sheet.graphic());
    back.blit(0, 0);
    const int styles[3] = {kStyleNormal, kStylePlayer, kStyleOut};
    FontSet* fonts = g_gui->fonts();
    // The fonts are shared with the rest of the screen: their height is changed for the sheet only
    // and reset below.
    for (int style : styles)
        if (fonts) fonts->entry(style).setHeight(kSheetTextHeight);
    g_gui->setFont(kStyleNormal);
    for (int r = 1; r <= view.fieldSize && r <= kMaxRunners; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const std::string name = fitted(texts[i].name, kSheetColumn - kSheetMargin);
        const int y = kSheetRow * (r - 1);
        for (int c = 0; c < 3; ++c) {
            g_gui->setFont(styles[c]);
            const int x = c * kSheetColumn, ty = y - kSheetTextLift;
            // The out-of-race style's own white would vanish on the list's pale back: grey.
            if (styles[c] == kStyleOut && fonts)
                fonts->entry(kStyleOut).drawTextColoured(name.c_str(), static_cast<float>(x), static_cast<float>(ty),
                                                         static_cast<std::int32_t>(kOutNameColour), false, nullptr);
            else
                g_gui->drawPlainText(name.c_str(), x, ty);
        }
        g_gui->setFont(kStyleNormal);
        // Measured in the normal style with 4 pixels to spare, whatever style the name is drawn
        // in; the hover bar and the coin are placed by it.
        nameWidth[i] = g_gui->textWidth(name.c_str()) + 4;
    }
    for (int style : styles)
        if (fonts) fonts->entry(style).resetHeight();
    g_renderTarget.endIfActive();
    if (before) g_gui->beginRenderTarget(before);
}

// The text as it fits the width in the current font, cut with "..." when it does not.
std::string cRaceHud::fitted(const std::string& text, int width) {
    if (!g_gui || g_gui->textWidth(text.c_str()) <= width) return text;
    // Letters go one at a time until the text fits with its dots, then trailing spaces, so that no
    // gap is left before them. A width too small for any letter leaves just the dots.
    std::string cut = text;
    while (!cut.empty() && g_gui->textWidth((cut + "...").c_str()) > width) cut.pop_back();
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + "...";
}

void cRaceHud::drawSheetName(int runner, int style, int x, int y) {
    if (!validRunner(runner, view.fieldSize)) return;
    int column = 0;
    if (style == kStylePlayer) column = kSheetColumn;
    else if (style == kStyleOut) column = view.largeHud ? 0 : 2 * kSheetColumn;
    const int sy = kSheetRow * (runner - 1);
    // A device reset empties render targets: the sheet is written again before it is copied from.
    if (KGraphic* sheet = sprites_->sheet.graphic(); sheet && sheet->isRenderTargetLost()) buildNameSheet();
    // The names are fitted 4 pixels short of their column: the copy stops short of the next
    // column's first letter, whose tail may lean back across the border.
    sprites_->sheet.blitRectAt(x, y, column, sy, column + kSheetColumn - kSheetMargin, sy + kSheetCopy);
}

void cRaceHud::setupRunnerActor(int runner, cHorseActor& actor, int saddleCloth) {
    if (!validRunner(runner, view.fieldSize)) return;
    const auto i = static_cast<std::size_t>(runner);
    RunnerDress dress;
    // The coat alone: filling a whole horse view draws from the game's generator.
    if (view.record != nullptr && GameFacade::gameRunning()) dress.coatCode = GameFacade::horseCoatCode(view.record->horseId[i]);
    dress.bodyColour = bodyColour[i];
    dress.capColour = capColour[i];
    dress.number = saddleCloth;
    // The horse views carry no headgear code: every runner races bare-headed.
    dressRunner(actor, dress, colourLimit());
}

// ---- drawing ----

int cRaceHud::positionOf(int runner) const {
    if (view.race == nullptr) return 0;
    for (int p = 1; p <= view.fieldSize && p <= kMaxRunners; ++p)
        if (view.race->order[static_cast<std::size_t>(p)] == runner) return p;
    return 0;
}

bool cRaceHud::overListToggle() const {
    const int x = listToggleX(), y = kListY;
    return mouseX >= x && mouseX < x + 18 && mouseY >= y && mouseY < y + 18;
}

// The button stands at the right of the open list and moves to the list's corner when it is
// hidden. Drawing and hit test both ask here, so they agree.
int cRaceHud::listToggleX() const {
    if (!runnerListShown) return kListX;
    const RunnerListMetrics& m = runnerListMetrics(view.largeHud);
    return kListX + runnerListLayout(view.fieldSize).columns * m.columnWidth + 10;
}

void cRaceHud::drawRunnerList(bool large) {
    RaceState* r = view.race;
    if (r == nullptr || !g_gui || view.viewPhase != kPhaseRacing) return;
    Sprites& s = *sprites_;
    Sprite& toggle = runnerListShown ? s.hide : s.show;
    // Drawn before the return below, as a hidden list still needs the button that brings it back.
    toggle.blit(listToggleX(), kListY);
    if (!runnerListShown) return;
    const RunnerListMetrics& m = runnerListMetrics(large);
    const RunnerListLayout l = runnerListLayout(view.fieldSize);
    hoveredListIndex = 0;
    // With a watched runner the focus is not the mouse's to change, so hovering and clicking on
    // the rows is left out.
    if (view.watchedRunner == 0) {
        hoveredListIndex = runnerListIndexAt(mouseX, mouseY, view.fieldSize, large);
        if (hoveredListIndex != 0 && leftClicked() && !clickConsumed) {
            const int runner = r->order[static_cast<std::size_t>(hoveredListIndex)];
            if (validRunner(runner, view.fieldSize)) {
                r->focusRunner = runner;
                // When the camera is riding, it changes over to the picked runner at once;
                // otherwise only the focus changes.
                if (cameraRides() && actions.rideWithRunner) actions.rideWithRunner(runner);
                clickConsumed = true;
            }
        }
        if (rightClicked() && !clickConsumed) r->focusRunner = 0;
    }
    if (s.listBackIndex >= 0) {
        Sprite& back = s.listBack[static_cast<std::size_t>(s.listBackIndex)];
        back.setScale(large ? 1.5f : 1.0f);
        const int h = back.scaledHeight();
        // The back is drawn before the rows, so it is cut to the height they reached in the
        // previous frame. Until a list has been drawn, the full picture is used.
        if (listLastRowY_ > 0 && listLastRowY_ + 40 - kListY < h)
            back.stretchTo(kListX, kListY, kListX + back.scaledWidth(), listLastRowY_ + 40 - kListY + kListY);
        else
            back.blitScaled(kListX, kListY);
    }
    const int right = kListX + l.columns * m.columnWidth;
    if (r->focusRunner != 0) {
        const int cx = right - s.cancel.width() - 2, cy = kListY + 2;
        s.cancel.blit(cx, cy);
        if (leftClicked() && !clickConsumed && mouseX >= cx && mouseX < cx + s.cancel.width() && mouseY >= cy &&
            mouseY < cy + s.cancel.height()) {
            r->focusRunner = 0;
            click();
            clickConsumed = true;
            if (cameraRides() && actions.setDistancePreset) actions.setDistancePreset(distancePreset);
        }
    }
    int lastRow = 0;
    for (int p = 1; p <= view.fieldSize && p <= kMaxRunners; ++p) {
        const int runner = r->order[static_cast<std::size_t>(p)];
        if (!validRunner(runner, view.fieldSize)) continue;
        const auto i = static_cast<std::size_t>(runner);
        // Places fill a column from top to bottom before the next one starts: with 15 rows, place
        // 17 is in the second column, second row.
        const int x = (p - 1) / l.rows * m.columnWidth + kListX, y = (p - 1) % l.rows * m.rowHeight + kListTop;
        lastRow = std::max(lastRow, y + m.rowHeight);
        if (p == hoveredListIndex) g_gui->drawRect(static_cast<float>(x), static_cast<float>(y), nameWidth[i] + m.hoverWidth, 13, 1, 0, 0, 0.1f, true, false);
        drawSilks(runner, x + 9, y);
        g_gui->setFont(kStyleNormal);
        char number[12];
        // The record's saddle number is shown where there is one, otherwise the runner's own
        // number.
        const int saddle = view.record != nullptr && view.record->number[i] != 0 ? view.record->number[i] : runner;
        g_gui->drawPlainText(uintToText(static_cast<std::uint32_t>(saddle), number, sizeof number), x + m.numberX, y - 2);
        Sprite* icon = nullptr;
        // An unseated rider is shown once the fall has reached its unseating tick, and that icon
        // takes precedence over the fallen and pulled-up ones.
        if (r->unseatTick[i] != 0 && r->fallStage[i] >= r->unseatTick[i]) icon = &s.unseated;
        else if (r->fellFlag[i] != 0) icon = r->pulledUp[i] != 0 ? &s.pulledUp : &s.fell;
        if (icon != nullptr && icon->isLoaded()) icon->blit(x + m.iconX, y + 3);
        // An icon greys the name only after the start, and the second flag counts only after the
        // first stage; the first flag counts from the beginning.
        const bool out = (view.raceStarted && icon != nullptr) || r->outFlag1[i] != 0 || (r->outFlag2[i] != 0 && r->currentStage > 1);
        if (!out && r->tiedPlace[i] != 0) g_gui->drawPlainText("=", x + m.extraX, y - 2);
        drawSheetName(runner, out ? kStyleOut : nameStyle[i], x + m.nameX, y);
        if (betCount[i] != 0 && !(view.jockeyMode && jockeyExtras)) s.coin.blit(x + m.nameX + nameWidth[i], y + 1);
    }
    // Kept for the next frame, which sizes the list's back by it.
    listLastRowY_ = lastRow;
}

void cRaceHud::drawNameTags() {
    // From the saddle no tags are drawn, and without a projection from the view there is nowhere
    // to put them.
    if (!nameTagsOn || cameraMode() == raceCameraMode::kRider || !g_gui || !actions.projectRunner) return;
    g_gui->setFont(50);
    for (int r = 1; r <= view.fieldSize && r <= kMaxRunners; ++r) {
        int x = 0, y = 0;
        if (!actions.projectRunner(r, x, y)) continue;
        const std::string& name = texts[static_cast<std::size_t>(r)].name;
        const int w = g_gui->textWidth(name.c_str()), h = g_gui->textHeight(name.c_str());
        g_gui->drawRect(static_cast<float>(x - 10), static_cast<float>(y), w + 4, h + 2, 1, 1, 1, 0.85f, true, false);
        g_gui->drawPlainText(name.c_str(), x - 8, y + 1);
    }
}

void cRaceHud::drawLeadReadout() {
    RaceState* r = view.race;
    if (r == nullptr || !g_gui || view.replay) return;
    if (r->currentStage < 3 || r->currentStage > r->stageCount + 1) return;
    Sprites& s = *sprites_;
    // A focus runner takes the leader's place in the speed and the distance, though the label
    // still reads as the lead.
    const int leader = validRunner(r->focusRunner, view.fieldSize) ? r->focusRunner : r->leader;
    const bool have = validRunner(leader, view.fieldSize);
    const std::uint32_t clock = view.raceClock;
    const int speed = have ? leadSpeed(r->sectional[static_cast<std::size_t>(leader)].ms, view.courseModel, view.furlongs, metricUnits) : 0;
    // The bar uses miles per hour in either unit, so it has the same length when the figure is
    // shown in kph.
    const int mph = have ? leadSpeed(r->sectional[static_cast<std::size_t>(leader)].ms, view.courseModel, view.furlongs, false) : 0;
    // The bar starts at 20 mph and is full at 45: a speed of 33 gives 13 steps, drawn 65 pixels
    // wide.
    const int barTarget = std::clamp(mph - 20, 0, 25);
    if (shownSpeed_ < 0) {
        shownSpeed_ = speed;
        speedBar_ = barTarget;
        lastSpeedStep_ = clock;
    } else if (clock >= lastSpeedStep_ + kSpeedStepMs) {
        lastSpeedStep_ = clock;
        // The figure moves by one at a time so that it does not jump between sectionals: from 30
        // to 33 takes three steps of 800 ms.
        shownSpeed_ += speed > shownSpeed_ ? 1 : speed < shownSpeed_ ? -1 : 0;
        speedBar_ += barTarget > speedBar_ ? 1 : barTarget < speedBar_ ? -1 : 0;
    }
    if (view.jumpsCourse && view.courseModel && view.raceType != kNoRaceType && view.fenceCount > 0 &&
        (fenceText_.empty() || clock >= lastFenceText_ + kFenceTextMs)) {
        lastFenceText_ = clock;
        const int next = r->nextObstacle != nullptr ? *r->nextObstacle : r->nextObstacleNumber;
        // The next obstacle can run past the last one once that is jumped; the minimum keeps the
        // text at, say, 8/8.
        fenceText_ = "Jump: " + std::to_string(std::min(next, view.fenceCount)) + "/" + std::to_string(view.fenceCount);
    }
    if (distanceText_.empty() || clock >= lastDistanceText_ + kDistanceTextMs) {
        lastDistanceText_ = clock;
        distanceText_ = distanceToGoText(have ? r->progress[static_cast<std::size_t>(leader)] : 0, view.furlongs, view.metres,
                                         metricUnits, r->currentStage > r->stageCount);
    }
    const int x = view.screenWidth - s.speedo.width(), y = 2;
    s.speedo.blit(x, y);
    g_gui->setFont(90);
    // "Lead:", the speed and its unit, and the distance to go in brackets, each close after the
    // last: the label's own spaces left gaps that the font's figures never filled.
    const char* label = "Lead:";
    g_gui->drawPlainText(label, x + 6, y + 4);
    char number[12];
    uintToText(static_cast<std::uint32_t>(shownSpeed_), number, sizeof number);
    const int space = g_gui->textWidth(" ");
    // The figure keeps a fixed column and moves right only when the label is too wide for it.
    const int numberX = std::max(x + (view.largeHud ? 68 : 50), x + 6 + g_gui->textWidth(label) + space);
    g_gui->drawPlainText(number, numberX, y + 4);
    const int unitX = numberX + g_gui->textWidth(number) + space;
    g_gui->drawPlainText(metricUnits ? "kph" : "mph", unitX, y + 4);
    const std::size_t first = distanceText_.find_first_not_of(' ');
    // Leading spaces are dropped so that a text such as " 0.0f" sits close inside its bracket.
    const std::string toGo = "(" + (first == std::string::npos ? std::string() : distanceText_.substr(first)) + ")";
    // The width of "mph" is used for both units, so the distance is spaced the same way in either.
    g_gui->drawPlainText(toGo.c_str(), unitX + g_gui->textWidth("mph") + 2 * space, y + 4);
    const int barW = speedBar_ * 5;
    // Copies the left part of the fill at full size, so the bar is uncovered as it grows and not
    // stretched.
    if (barW > 0) s.speedoFill.blitRectAt(x + 10, y + s.speedo.height() - 14, 0, 0, barW, s.speedoFill.height());
    if (!fenceText_.empty()) {
        const int fx = view.screenWidth - s.fenceNumber.width(), fy = y + s.speedo.height() + 4;
        s.fenceNumber.blit(fx, fy);
        g_gui->drawPlainText(fenceText_.c_str(), fx + (s.fenceNumber.width() - g_gui->textWidth(fenceText_.c_str())) / 2, fy + 4);
    }
}

void cRaceHud::drawCameraHead() {
    RaceState* r = view.race;
    if (r == nullptr || !g_gui || !cameraRides()) return;
    Sprites& s = *sprites_;
    int runner = validRunner(r->focusRunner, view.fieldSize) ? r->focusRunner : view.watchedRunner;
    if (!validRunner(runner, view.fieldSize)) return;
    // The large HUD's panel grows with its jump icons, which would otherwise spill over its
    // edges; the runner's line stays centred in it.
    s.cameraHead.setScale(view.largeHud ? 1.5f : 1.0f);
    const int panelW = s.cameraHead.scaledWidth(), panelH = s.cameraHead.scaledHeight();
    const int x = (view.screenWidth - panelW) / 2, y = 2, line = y + (panelH - s.cameraHead.height()) / 2;
    s.cameraHead.blitScaled(x, y);
    drawSilks(runner, x + 14, line + 8);
    drawSheetName(runner, kStyleNormal, x + 60, line + 8);
    g_gui->setFont(kStyleNormal);
    const std::string place = "(" + std::to_string(positionOf(runner)) + "/" + std::to_string(view.fieldSize) + ")";
    // The name is given at least 60 pixels, so that the place stays in line after short names.
    g_gui->drawPlainText(place.c_str(), x + 60 + std::max(nameWidth[static_cast<std::size_t>(runner)], 60) + 8, line + 6);
    if (noticeJump_ != 0) {
        const std::uint32_t since = view.raceClock - noticeClock_;
        // The subtraction is unsigned and wraps round if the clock stands before the notice, so
        // the clock is compared first. The picture shows from 1500 to 6000 ms after the event and
        // is then cleared.
        if (view.raceClock >= noticeClock_ && since >= kNoticeFromMs && since <= kNoticeToMs) {
            Sprite& j = s.jumps[static_cast<std::size_t>(noticeJump_)];
            const int jx = x + panelW - j.scaledWidth() - 40;
            j.blitScaled(jx, y + (panelH - j.scaledHeight()) / 2);
            if (noticeFence_ > 0) g_gui->drawPlainText(std::to_string(noticeFence_).c_str(), jx + j.scaledWidth() + 6, line + 14);
        } else if (view.raceClock >= noticeClock_ && since > kNoticeToMs) {
            noticeJump_ = 0;
        }
    }
}

void cRaceHud::drawCameraBar() {
    if (hudHidden || !g_gui) return;
    Sprites& s = *sprites_;
    const int h = view.screenHeight;
    if (view.watchedRunner == 0 && view.viewPhase == kPhaseRacing) {
        const int values[6] = {distancePreset, heightPreset, 7, 8, 9, 10};
        int top = h;
        for (int k = 0; k < 6; ++k) {
            Sprite& icon = s.views[static_cast<std::size_t>(values[k])];
            if (!icon.isLoaded()) continue;
            // Presets 1 to 3 share slot 1 and 4 to 6 share slot 2; from 7 on the slot is the value
            // less 4. This mirrors how handleViewKeys turns a slot into a value.
            const int slot = values[k] <= 3 ? 1 : values[k] <= 6 ? 2 : values[k] - 4;
            const bool hovered = hoveredBarValue != 0 && (hoveredBarValue <= 3 ? 1 : hoveredBarValue <= 6 ? 2 : hoveredBarValue - 4) == slot;
            icon.setAlpha(hovered ? 255 : 170);
            const int y = h - icon.height() - 2;
            // Placed by its number and not after the icon before it, so a picture that is not
            // loaded leaves a gap and the others still match their click slots.
            icon.blit(k * kBarSlotWidth, y);
            icon.setAlpha(255);
            top = std::min(top, y);
        }
        // Measured on the first draw and then kept; from here on the bar answers the mouse.
        if (barEndX_ == 0) {
            barEndX_ = 6 * kBarSlotWidth;
            barTopY_ = top;
        }
    }
    // Key prompts, blinking between their two pictures.
    const int lit = view.blinkOn ? 0 : 1;
    // Before the start just the space prompt is shown. During the race the quit prompt joins it,
    // and the Tab prompt too when no runner is being watched.
    std::array<Sprite*, 3> shown{};
    int count = 0;
    if (view.viewPhase == kPhasePreRace) {
        shown[static_cast<std::size_t>(count++)] = &s.keys[static_cast<std::size_t>(lit)];
    } else if (view.viewPhase == kPhaseRacing && view.raceStarted) {
        shown[static_cast<std::size_t>(count++)] = &s.keys[static_cast<std::size_t>(lit)];
        if (view.watchedRunner == 0) shown[static_cast<std::size_t>(count++)] = &s.keys[static_cast<std::size_t>(2 + lit)];
        shown[static_cast<std::size_t>(count++)] = &s.keys[static_cast<std::size_t>(4 + lit)];
    }
    int total = 0;
    for (int k = 0; k < count; ++k) total += shown[static_cast<std::size_t>(k)]->width() + 12;
    // Before the off the prompt sits at the top, clear of the runner card scrolling up below.
    const bool top = view.viewPhase == kPhasePreRace;
    // During the race the prompts are centred, but on a narrow screen they are pushed right to
    // clear the six camera buttons.
    int x = top ? (view.screenWidth - total) / 2 : std::max((view.screenWidth - total) / 2, 6 * kBarSlotWidth + 12);
    for (int k = 0; k < count; ++k) {
        Sprite* key = shown[static_cast<std::size_t>(k)];
        key->blit(x, top ? 12 : h - key->height() - 14);
        x += key->width() + 12;
    }
}

void cRaceHud::drawMousePointer() {
    Sprite& mouse = sprites_->mouse;
    if (view.viewPhase == kPhaseRacing && view.watchedRunner == 0 && view.raceClock - mouseMovedClock_ < kMouseShownMs &&
        mouse.isLoaded())
        mouse.blit(mouseX, mouseY);
}

void cRaceHud::drawRunnerCard() {
    if (!g_gui || view.record == nullptr) return;
    // Once the race is on, the card is still drawn until it has faded out.
    if (view.viewPhase != kPhasePreRace && cardFade_ >= 1.0f) return;
    Sprites& s = *sprites_;
    const std::uint32_t clock = view.raceClock;
    // 0 marks a card that has not started, so a race clock of 0 is stored as 1.
    if (cardClock_ == 0) cardClock_ = clock == 0 ? 1 : clock;
    // The lines stand a quarter of their height apart, 30 pixels for a back of 24. At least 1
    // keeps the lines moving down even if the picture has no height.
    const int lineGap = std::max(1, static_cast<int>(s.cardBack.height() * 1.25f));
    const int lines = view.fieldSize + 1;
    // Scroll and fade go in fixed ticks of 16 ms, so their speed does not depend on the frame
    // rate; a slow frame makes up several ticks at once.
    while (clock >= cardClock_ + kCardTickMs) {
        cardClock_ += kCardTickMs;
        const float top = view.screenHeight - cardScroll_;
        // When the end of the last line has risen above 250 pixels from the top, scrolling stops
        // and the fade begins. Leaving the pre-race phase also starts the fade.
        const bool lastAbove = top + lines * lineGap < 250;
        if (!lastAbove) cardScroll_ += 1;
        if (view.viewPhase != kPhasePreRace || lastAbove) cardFade_ = std::min(1.0f, cardFade_ + 0.01f);
    }
    // The fade gains 0.01 a tick, so the lines, which start at 0.7, are gone after about 70 ticks
    // and the title after about 100.
    const float lineAlpha = std::max(0.0f, 0.7f - cardFade_), titleAlpha = std::max(0.0f, 1.0f - cardFade_);
    const int left = std::max(0, (view.screenWidth - s.cardBack.width()) / 2);
    int y = static_cast<int>(view.screenHeight - cardScroll_);
    GuiFont* font = nullptr;
    g_gui->setFont(80);
    if (g_gui->fonts()) font = &g_gui->fonts()->current();
    // The logo keeps the bottom strip: lines come into view above it.
    const bool logo = !view.resultShown && s.logo.isLoaded();
    const int lowest = logo ? view.screenHeight - s.logo.height() - 12 : view.screenHeight;
    const int titleW = g_gui->textWidth(view.title), titleH = g_gui->textHeight(view.title);
    if (y + titleH <= lowest) {
        g_gui->drawRect(static_cast<float>((view.screenWidth - titleW) / 2 - 12), static_cast<float>(y - 2), titleW + 24, titleH + 4, 1, 1,
                        1, 0.6f * titleAlpha, true, false);
        if (font) font->setAlpha(static_cast<int>(titleAlpha * 255));
        g_gui->drawPlainText(view.title, (view.screenWidth - titleW) / 2, y);
        if (font) font->restoreOpaque();
    }
    const bool draw = !view.courseModel;
    // Without the course model a draw column is shown after the silks, and the names move 60
    // pixels right to make room.
    const int nameX = draw ? 120 : 60;
    for (int r = 1; r <= view.fieldSize && r <= kMaxRunners; ++r) {
        y += lineGap;
        // y has already been moved on, so a line that is skipped still keeps its place.
        if (y < -lineGap || y + s.cardBack.height() > lowest) continue;
        const auto i = static_cast<std::size_t>(r);
        s.cardBack.setAlpha(static_cast<int>(lineAlpha * 255));
        s.cardBack.blit(left, y);
        g_gui->setFont(91);
        GuiFont* f = g_gui->fonts() ? &g_gui->fonts()->current() : nullptr;
        // The text stays 0.3 stronger than the back behind it, so that it can still be read while
        // the line fades.
        if (f) f->setAlpha(static_cast<int>(std::min(1.0f, lineAlpha + 0.3f) * 255));
        char number[12];
        const int saddle = view.record->number[i] != 0 ? view.record->number[i] : r;
        const int ty = y + (s.cardBack.height() - g_gui->textHeight("A")) / 2;
        g_gui->drawPlainText(uintToText(static_cast<std::uint32_t>(saddle), number, sizeof number), left + 10, ty);
        drawSilks(r, left + 30, y + (s.cardBack.height() - 16) / 2);
        if (draw) g_gui->drawPlainText(("(" + std::to_string(view.record->draw[i]) + ")").c_str(), left + 60 + 20, ty);
        g_gui->drawPlainText(texts[i].name.c_str(), left + nameX + 20, ty);
        g_gui->drawPlainText(texts[i].jockey.c_str(), left + nameX + 20 + 230, ty);
        g_gui->drawPlainText(texts[i].colours.c_str(), left + nameX + 20 + 420, ty);
        const char* price = view.record->priceText[i] ? view.record->priceText[i] : "";
        const int pw = g_gui->textWidth(price);
        g_gui->drawPlainText(price, left + s.cardBack.width() - pw - 12, ty);
        if (f) f->restoreOpaque();
    }
    // One picture serves all the lines, so its alpha is put back for the next user.
    s.cardBack.setAlpha(255);
    if (logo)
        s.logo.blit(view.screenWidth - s.logo.width() - 8, view.screenHeight - s.logo.height() - 8);
}

void cRaceHud::drawOrderButtons() {
    RaceState* r = view.race;
    if (r == nullptr || !g_gui || orderSetCount == 0) return;
    Sprites& s = *sprites_;
    const int y0 = view.screenHeight - 120;
    const int xs[4] = {10, 55, 100, 145};
    for (int k = 0; k < orderSetCount; ++k) {
        OrderCardSet& set = orderSets[static_cast<std::size_t>(k)];
        if (!validRunner(set.runner, view.fieldSize)) continue;
        if (orderSetCount > 1) {
            g_gui->setFont(91);
            g_gui->drawPlainText(texts[static_cast<std::size_t>(set.runner)].name.c_str(), k * 200 + 10, y0 - 22);
        }
        for (int c = 0; c < 4; ++c) {
            Sprite& card = s.cards[static_cast<std::size_t>(c + 1)];
            if (!card.isLoaded()) continue;
            const auto ci = static_cast<std::size_t>(c);
            const int x = k * 200 + xs[c];
            if (set.used[ci]) {
                if (set.slide[ci] < view.screenHeight - y0 + 100 + card.height()) set.slide[ci] += 20;
                const int y = y0 - static_cast<int>(set.slide[ci]);
                if (y + card.height() > -100) card.blit(x, y);
                continue;
            }
            // The test uses the card's plain size, so the enlarged card under the mouse does not
            // widen its own hit area.
            const bool over = mouseX >= x && mouseX < x + card.width() && mouseY >= y0 && mouseY < y0 + card.height();
            card.setScale(over ? 1.15f : 1.0f);
            card.blitScaled(x, y0);
            // The same four pictures serve every runner's set, so the hover size must not stay on
            // them.
            card.setScale(1.0f);
            if (over && leftClicked() && !clickConsumed) {
                if (g_gui) g_gui->playSound(kSoundCard);
                // A played card stays used until the sets are rebuilt, so each order can be given
                // once per runner.
                set.used[ci] = true;
                clickConsumed = true;
                if (actions.orderCard) actions.orderCard(c + 1, set.runner);
            }
        }
    }
}

void cRaceHud::drawFps(float framesPerSecond) {
    // The lowest and highest rates are kept up even while the figure is hidden. A minimum of 0
    // means that no rate has been noted yet.
    if (fpsStatistics && view.raceClock >= lastFpsFold_ + kFpsFoldMs) {
        lastFpsFold_ = view.raceClock;
        if (fpsMin == 0 || framesPerSecond < fpsMin) fpsMin = framesPerSecond;
        fpsMax = std::max(fpsMax, framesPerSecond);
    }
    if (!fpsShown || !g_gui) return;
    g_gui->setFont(90);
    g_gui->drawPlainText("FPS:", view.screenWidth - 185, view.screenHeight - 18);
    g_gui->setFont(framesPerSecond < 30 ? 89 : 90);
    char number[12];
    // Converting a negative float to an unsigned integer is undefined, so the rate is held at 0 or
    // above first.
    g_gui->drawPlainText(uintToText(static_cast<std::uint32_t>(std::max(0.0f, framesPerSecond)), number, sizeof number),
                         view.screenWidth - 150, view.screenHeight - 18);
}

int cRaceHud::fpsFont(float framesPerSecond) { return framesPerSecond < 30 ? 89 : 90; }

}  // namespace racehud

RaceHudResources& raceHudResources() {
    // Built at the first call and not at program start, so nothing is set up before a race view
    // asks for it.
    static RaceHudResources resources;
    return resources;
}

// Riding the watched runner: keys through the window's pump and a game pad through SDL's virtual
// controller change the riding level, the whip count, the steering request, the jump timing, the
// start and the final kick as the race clock runs.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/race3d/hud_window.h"

namespace {

using namespace hudtest;

// The riding keys share the HUD's window suite, which keeps one game window open.
TEST_F(HudWindow, RidingUpRaisesTheLevelToFiveAndItDecaysBackToNeutral) {
    watchRunner3();
    key(SDL_SCANCODE_UP, true);
    EXPECT_EQ(levels(9), (std::vector<int>{4, 4, 4, 5, 5, 5, 5, 5, 5}));   // 300 ms steps, no further than 5
    key(SDL_SCANCODE_UP, false);
    // Without Up or the whip the level falls one step every 750 + 300 x style ms, to 3.
    // Up last acted at 10700 ms; the frames run from 11000 ms, 100 ms apart.
    const std::vector<int> after = levels(30);
    EXPECT_EQ(after[7], 5);
    EXPECT_EQ(after[8], 4);    // 11800 ms: first frame past 10700 + 1050
    EXPECT_EQ(after[18], 4);
    EXPECT_EQ(after[19], 3);   // 12900 ms: past 11800 + 1050
    EXPECT_EQ(after.back(), 3);
    EXPECT_EQ(handed.back(), 3);   // the engine was told every frame
    EXPECT_EQ(riding().riderInputMax, 5);
}

TEST_F(HudWindow, RidingDownEasesToNothingAndTheLevelClimbsBackOneStepASecond) {
    watchRunner3();
    key(SDL_SCANCODE_DOWN, true);
    EXPECT_EQ(levels(10), (std::vector<int>{2, 2, 2, 1, 1, 1, 0, 0, 0, 0}));
    key(SDL_SCANCODE_DOWN, false);
    const std::vector<int> after = levels(40);
    // From 0 the level climbs to 3, a step per 1000 ms, and stays there.
    EXPECT_EQ(after[0], 1);
    EXPECT_EQ(after[9], 1);
    EXPECT_EQ(after[10], 2);
    EXPECT_EQ(after[19], 2);
    EXPECT_EQ(after[20], 3);
    EXPECT_EQ(after.back(), 3);
    EXPECT_EQ(riding().riderInputMin, 0);
}

TEST_F(HudWindow, RidingSteeringFollowsTheCourseHand) {
    watchRunner3();
    const struct {
        SDL_Scancode key;
        std::uint8_t hand;
        int request;
    } cases[] = {{SDL_SCANCODE_LEFT, 1, 2}, {SDL_SCANCODE_LEFT, 0, 1}, {SDL_SCANCODE_RIGHT, 1, 1}, {SDL_SCANCODE_RIGHT, 2, 2}};
    for (const auto& c : cases) {
        state.courseHand = c.hand;
        key(c.key, true);
        levels(1);
        EXPECT_EQ(state.steerRequest[3], c.request) << SDL_GetScancodeName(c.key) << " hand " << int(c.hand);
        key(c.key, false);
        levels(1);
        EXPECT_EQ(state.steerRequest[3], 0);
    }
}

TEST_F(HudWindow, RidingShiftAsksForTheKickOnlyInTheLastTwoStages) {
    watchRunner3();
    key(SDL_SCANCODE_LSHIFT, true);
    for (int stage : {state.stageCount - 3, state.stageCount - 2}) {
        state.runnerStage[3] = stage;
        levels(1);
        EXPECT_EQ(state.kickRequest, 0) << stage;
    }
    state.runnerStage[3] = state.stageCount - 1;
    levels(1);
    EXPECT_EQ(state.kickRequest, 1);
    // Once the engine has taken it, no more requests.
    state.kickRequest = 0;
    state.kickUsed = 1;
    state.runnerStage[3] = state.stageCount;
    levels(2);
    EXPECT_EQ(state.kickRequest, 0);
    key(SDL_SCANCODE_LSHIFT, false);
    levels(1);
}

TEST_F(HudWindow, RidingWithTheKeyboardAloneTheStartIsTakenAtQualityThree) {
    watchRunner3();
    hud().view.raceStarted = false;
    hud().view.viewPhase = kPhaseRacing;
    key(SDL_SCANCODE_UP, true);
    const std::uint32_t off = clock + 2000;
    int blue = 0;
    while (clock < off && riding().startQuality == 0) {
        clock += 20;
        hud().view.raceClock = clock;
        g_gui->window()->processEvents();
        riding().runStartCue(off, 10);
        if (riding().flashAlpha > 0 && riding().flashColour[2] > 0) blue = 1;
    }
    key(SDL_SCANCODE_UP, false);
    levels(1);
    EXPECT_EQ(riding().startQuality, 3);
    EXPECT_EQ(blue, 1);
    EXPECT_EQ(riding().startUp, 1);
    EXPECT_EQ(riding().startDown, 0);
    EXPECT_LT(riding().startCueAlpha, 50);
}

// The start cue's window is the horse's reaction in units of 70 ms plus 500 ms, ending at the off:
// it lights as the window opens, is brightest half way, and untouched the start is taken as the
// fading cue drops below 50, at 460/510 of the window.
TEST_F(HudWindow, RidingTheStartCueSpansTheHorsesReactionWindow) {
    watchRunner3();
    hud().view.raceStarted = false;
    hud().view.viewPhase = kPhaseRacing;
    for (int reaction : {0, 1, 4, 8, 12}) {
        SCOPED_TRACE("reaction " + std::to_string(reaction));
        riding().resetForRace();
        const std::uint32_t window = static_cast<std::uint32_t>(reaction * 70 + 500);
        const std::uint32_t off = clock + 3000, opens = off - window;
        std::uint32_t lit = 0, brightest = 0, taken = 0;
        for (std::uint32_t at = clock; at < off && taken == 0; at += 5) {
            hud().view.raceClock = at;
            riding().runStartCue(off, reaction);
            if (lit == 0 && riding().startCueAlpha > 0) lit = at;
            if (brightest == 0 && riding().startCueAlpha >= 254) brightest = at;
            if (riding().startQuality != 0) taken = at;
        }
        ASSERT_NE(lit, 0u);
        EXPECT_GE(lit, opens);
        EXPECT_LE(lit, opens + 5);
        EXPECT_NEAR(static_cast<double>(brightest), opens + window / 2.0, 5.0);
        EXPECT_NEAR(static_cast<double>(taken), opens + window * 460.0 / 510.0, 5.0);
        EXPECT_EQ(riding().startQuality, 3);
        clock = off + 1000;
    }
}

// ---- a game pad: each test in a process of its own (the first pad found stays the input's) ----

class RidingPad : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

struct Pad {
    SDL_Joystick* stick = nullptr;
    SDL_GameController* controller = nullptr;
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        stick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
        if (!stick || !openJoystick(0, 100, false, 7)) return false;
        controller = SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(stick));
        if (!controller) controller = SDL_GameControllerOpen(index);
        return controller != nullptr;
    }
    void button(SDL_GameControllerButton b, bool down) {
        const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller, b);
        SDL_JoystickSetVirtualButton(stick, bind.value.button, down ? SDL_PRESSED : SDL_RELEASED);
        SDL_JoystickUpdate();
    }
    void stickUp(bool up) {
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, up ? -20000 : 0);
        SDL_JoystickUpdate();
    }
};

// A HUD of its own without a window: only the inputs are read.
struct PadRide {
    cRaceHud hud;
    cRidingHud riding{hud};
    RaceState state;
    Pad pad;
    std::uint32_t clock = 10000;
    bool open() {
        hud.view.race = &state;
        hud.view.fieldSize = 8;
        hud.view.watchedRunner = 3;
        hud.view.raceStarted = true;
        hud.view.courseModel = true;
        state.stageCount = 20;
        // Whip on A, kick on the right shoulder.
        hud.joyActions = {{kJoyStickLeft, kJoyStickRight, kJoyStickUp, kJoyStickDown, 10, 9, 13, 6, 7}};
        riding.resetForRace();
        return pad.open();
    }
    void step(int ms) {
        clock += static_cast<std::uint32_t>(ms);
        hud.view.raceClock = clock;
        riding.readRidingInputs();
    }
    // One whip stroke: A down for a frame, then up for a frame, 50 ms apart.
    void whip() {
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        step(50);
        pad.button(SDL_CONTROLLER_BUTTON_A, false);
        step(50);
    }
};

int whipChild() {
    PadRide ride;
    if (!ride.open()) return 2;
    int failures = 0;
    // Stick up: 4, then 5 (the keys' limit).
    ride.pad.stickUp(true);
    for (int i = 0; i < 8; ++i) ride.step(100);
    failures += ride.riding.riderInput != 5;
    // To the start of a whip window.
    for (int i = 0; i < 100 && ride.clock != ride.riding.whipWindowClock; ++i) ride.step(10);
    failures += ride.clock != ride.riding.whipWindowClock;
    // Two strokes in every 800 ms window drive it on to 8, one step a window.
    std::vector<int> seen;
    for (int w = 0; w < 4; ++w) {
        ride.whip();
        ride.whip();
        ride.step(600);
        seen.push_back(ride.riding.riderInput);
    }
    failures += seen != std::vector<int>{6, 7, 8, 8};
    // One stroke a window brings it back to 5, one step a window, however long Up is held.
    seen.clear();
    for (int w = 0; w < 5; ++w) {
        ride.whip();
        ride.step(700);
        seen.push_back(ride.riding.riderInput);
    }
    failures += seen != std::vector<int>{7, 6, 5, 5, 5};
    ride.pad.stickUp(false);
    return failures == 0 ? 0 : 10 + failures;
}

TEST_F(RidingPad, TwoWhipStrokesAWindowDriveTheLevelToEightAndOneLetsItBackToFive) {
    EXPECT_EXIT(std::exit(whipChild()), testing::ExitedWithCode(0), "");
}

// The start: the whip while the cue shows gives the quality by the cue's brightness.
int startChild() {
    int failures = 0;
    const struct {
        int ms;          // after the window opened (reaction 10: a window of 1200 ms)
        int quality;
        int flash;       // 0 none, 1 red, 2 blue
    } cases[] = {
        {600, 1, 0},     // alpha 255, the top of the cue
        {400, 2, 1},     // rising, alpha 170
        {800, 2, 2},     // fading, alpha 170
        {1000, 3, 2},    // fading, alpha 85
    };
    PadRide ride;
    if (!ride.open()) return 2;
    for (const auto& c : cases) {
        ride.riding.resetForRace();
        const std::uint32_t off = ride.clock + 1200;
        ride.hud.view.raceStarted = false;
        ride.hud.view.raceClock = ride.clock + static_cast<std::uint32_t>(c.ms) - 20;
        ride.riding.runStartCue(off, 10);   // the cue before the stroke
        ride.pad.button(SDL_CONTROLLER_BUTTON_A, true);
        ride.hud.view.raceClock += 20;
        ride.riding.runStartCue(off, 10);
        ride.pad.button(SDL_CONTROLLER_BUTTON_A, false);
        failures += ride.riding.startQuality != c.quality;
        const int flash = ride.riding.flashAlpha <= 0 ? 0 : ride.riding.flashColour[0] > 0 ? 1 : 2;
        failures += flash != c.flash;
        // Once taken, the start does not change.
        ride.hud.view.raceClock += 100;
        ride.riding.runStartCue(off, 10);
        failures += ride.riding.startQuality != c.quality;
        ride.clock += 5000;
    }
    return failures == 0 ? 0 : 10 + failures;
}

TEST_F(RidingPad, TheWhipAtTheStartGivesTheQualityByTheCuesBrightness) {
    EXPECT_EXIT(std::exit(startChild()), testing::ExitedWithCode(0), "");
}

// Jumps: a whip stroke within 700 ms of reaching the fence times the jump from the window's cue.
int jumpChild() {
    PadRide ride;
    if (!ride.open()) return 2;
    int failures = 0;
    std::array<std::uint8_t, 41> atFence{};
    ride.riding.engine.fenceByte = atFence.data();
    ride.riding.engine.jumpWindowLength = 200;
    ride.riding.engine.jumpWindowStart = 1000;
    ride.riding.engine.jumpWindowSlope = 2.0f;
    // No fence reached yet: the stroke times nothing.
    ride.riding.engine.jumpWindowValue = 1050;
    ride.whip();
    failures += ride.state.jumpCommand != 0;
    atFence[3] = 1;
    ride.step(20);
    atFence[3] = 0;
    // Half-way into the first half: cue 100, quality 110; Up held makes it bold.
    ride.pad.stickUp(true);
    ride.whip();
    ride.pad.stickUp(false);
    failures += ride.state.jumpCommand != 1 || ride.state.jumpQuality != 110 || ride.state.jumpStyle != 5;
    // Past the middle the cue falls again: 255 - (150 - 100) x 2 = 155.
    ride.state.jumpCommand = 0;
    ride.riding.engine.jumpWindowValue = 1150;
    ride.whip();
    failures += ride.state.jumpCommand != 1 || ride.state.jumpQuality != 170 || ride.state.jumpStyle != 3;
    // 700 ms after the fence the stroke is too late; a closed window times nothing.
    ride.state.jumpCommand = 0;
    ride.step(700);
    ride.whip();
    failures += ride.state.jumpCommand != 0;
    atFence[3] = 1;
    ride.step(20);
    ride.riding.engine.jumpWindowValue = kJumpWindowClosed;
    ride.whip();
    failures += ride.state.jumpCommand != 0;
    return failures == 0 ? 0 : 10 + failures;
}

TEST_F(RidingPad, AStrokeAtTheFenceTimesTheJump) {
    EXPECT_EXIT(std::exit(jumpChild()), testing::ExitedWithCode(0), "");
}

// A steering button acts once, as it is let go; the stick steers while held.
int steerChild() {
    PadRide ride;
    if (!ride.open()) return 2;
    int failures = 0;
    ride.hud.joyActions[kJoySteerLeft] = 2;   // the pad's left on the cross
    ride.state.courseHand = 1;
    ride.pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ride.step(20);
    failures += ride.state.steerRequest[3] != 0;
    ride.step(20);
    failures += ride.state.steerRequest[3] != 0;
    ride.pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    ride.step(20);
    failures += ride.state.steerRequest[3] != 2;
    ride.step(20);
    failures += ride.state.steerRequest[3] != 0;
    // Kick on the shoulder in the last stage.
    ride.state.runnerStage[3] = 20;
    ride.pad.button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    ride.step(20);
    failures += ride.state.kickRequest != 1;
    return failures == 0 ? 0 : 10 + failures;
}

TEST_F(RidingPad, AButtonSteersOnceAsItIsLetGo) {
    EXPECT_EXIT(std::exit(steerChild()), testing::ExitedWithCode(0), "");
}

TEST(Riding, TheWatchedRunnerIsTheLastOfThePlayersWithItsStyleAndTactics) {
    cRaceHud hud;
    cRidingHud riding(hud);
    const struct {
        std::array<std::uint8_t, 41> flags;
        std::uint8_t style;
        std::int32_t tactic;
        int watched, ridingStyle, picture;
    } cases[] = {
        {{0, 0, 1, 0, 1}, 3, 2, 4, 3, 1},
        {{0, 1}, 7, 5, 1, 1, 3},   // a style outside 1..4 counts as 1
        {{0, 0, 0, 1}, 4, 9, 3, 4, 5},
        {{}, 2, 4, 0, 1, 1},
    };
    for (const auto& c : cases) {
        riding.resetForRace();
        riding.tacticsPicture = 1;
        std::array<std::uint8_t, 41> styles{};
        std::array<std::int32_t, 41> tactics{};
        styles.fill(c.style);
        tactics.fill(c.tactic);
        EXPECT_EQ(riding.findWatchedRunner(c.flags.data(), styles.data(), tactics.data(), 8), c.watched);
        EXPECT_EQ(riding.ridingStyle, c.ridingStyle);
        EXPECT_EQ(riding.tacticsPicture, c.picture);
        EXPECT_EQ(hud.view.watchedRunner, c.watched);
    }
}

TEST(Riding, FlashesFadeAndTheEnginesCuesStartThem) {
    cRaceHud hud;
    cRidingHud riding(hud);
    riding.engine.redFlashCue = true;
    riding.drawScreenFlashes();
    EXPECT_FALSE(riding.engine.redFlashCue);
    EXPECT_FLOAT_EQ(riding.flashAlpha, 0.25f);
    EXPECT_FLOAT_EQ(riding.flashColour[0], 0.8f);
    // 0.008 a frame: gone after 32 frames, and only then does the next cue start a flash.
    riding.engine.blueFlashCue = true;
    for (int i = 0; i < 31; ++i) riding.drawScreenFlashes();
    EXPECT_GT(riding.flashAlpha, 0);
    EXPECT_TRUE(riding.engine.blueFlashCue);
    riding.drawScreenFlashes();
    EXPECT_LE(riding.flashAlpha, 0.0001f);
    riding.flashAlpha = 0;
    riding.drawScreenFlashes();
    EXPECT_FALSE(riding.engine.blueFlashCue);
    EXPECT_FLOAT_EQ(riding.flashColour[2], 0.8f);
    hud.view.headset = true;
    riding.flashAlpha = 0;
    riding.flashBlue();
    EXPECT_EQ(riding.flashAlpha, 0);   // nothing flashes in a headset
}

}  // namespace

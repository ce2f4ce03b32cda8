// cRidingHud: riding the watched runner. The keyboard, joystick and mouse become the riding inputs
// the race engine reads (a riding level from easing to driving, whip strokes, steering, jump
// timing, the start and the final kick); the riding HUD shows them, the screen flashes answer
// them, and a reduced HUD is drawn into the headset's off-screen picture.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "race3d/hud/race_hud.h"

namespace racehud {

// The nine joystick actions; the assignment holds a button number below 100, or 100 and above
// for a stick direction (100 left, 101 right, 102 up, 103 down).
enum JoyAction { kJoySteerLeft = 0, kJoySteerRight, kJoyUrge, kJoyEase, kJoyWhip, kJoyKick, kJoyView, kJoyLookLeft, kJoyLookRight };
constexpr std::int32_t kJoyStickLeft = 100, kJoyStickRight = 101, kJoyStickUp = 102, kJoyStickDown = 103;

constexpr int kLevelNeutral = 3, kLevelMax = 8, kLevelKeysMax = 5;
constexpr std::int32_t kJumpWindowClosed = RaceState::kJumpWindowClosed;   // the engine's closed window

// What the engine offers the riding HUD beyond RaceState; the view fills what the engine has.
struct RidingEngineInputs {
    const std::int32_t* stamina = nullptr;   // per runner
    std::int32_t staminaMax = 100;
    const std::int32_t* positionWarning = nullptr;   // per runner: 0 none, 1 mild, else strong
    std::int32_t jumpWindowLength = 0;
    std::int32_t jumpWindowStart = 0;
    std::int32_t jumpWindowValue = kJumpWindowClosed;
    float jumpWindowSlope = 0;
    bool pastJump = false;            // the watched runner is flagged as past the window
    const std::uint8_t* fenceByte = nullptr;   // per runner: at a fence now
    int fenceViewBrightness = 0;
    int hintTimer = 0;
    int hint = 0;                     // 1 blue, 2 red, 3 slow
    int stewardsValue = 0;
    bool stewardsFlag = false;
    int fatigue = 255;                // jockey mode: the watched runner's fatigue value
    bool rushEffect = false;
    bool redFlashCue = false, blueFlashCue = false;
};

class cRidingHud {
public:
    explicit cRidingHud(cRaceHud& hud);
    ~cRidingHud();
    cRidingHud(const cRidingHud&) = delete;
    cRidingHud& operator=(const cRidingHud&) = delete;

    RidingEngineInputs engine;
    // Hands the riding level to the engine each frame (GameFacade's rider input).
    std::function<void(int level)> setRiderInput;
    // Settings read by the riding HUD.
    bool minimalHud = false;
    bool assistPictures = false;
    float guiScale = 1.0f;
    // The headset's off-screen picture that raceViewOverlay draws into (the view makes it).
    Sprite* overlayTarget = nullptr;

    // Riding state, reset at set-up and kept for one race.
    std::int8_t riderInput = kLevelNeutral;
    std::int8_t riderInputMax = 0, riderInputMin = 99;
    std::int8_t ridingStyle = 1;
    std::uint32_t decayClock = 0;
    std::int32_t whipPresses = 0;
    std::int32_t lastWhipPresses = 0;
    std::uint32_t whipWindowClock = 0;
    std::uint8_t whipHeld = 0;
    std::uint32_t levelKeyClock = 0;
    std::uint32_t fenceClock = 0;
    std::int32_t startCueAlpha = 0;
    std::uint8_t startCueRising = 1;
    std::uint8_t startQuality = 0;
    std::uint8_t startDown = 0, startUp = 0;
    float flashAlpha = 0;
    std::array<float, 3> flashColour{};
    int tacticsPicture = 1;
    int hintCode = 1;

    void resetForRace();

    // Before the off with a watched runner: the start cue over its window that ends at offClock.
    void runStartCue(std::uint32_t offClock, int reactionValue);
    // The off came before any frame saw the cue fade (a slow frame stepped past its end): the
    // start is taken untouched, as at the fade.
    void takeUntouchedStart();
    // The riding inputs of one frame after the off (level, whip, steering, jumps, kick).
    void readRidingInputs();
    // Per frame while a runner is watched and no headset is used: inputs, then the riding HUD.
    void drawRidingHud();
    // The same inputs with the reduced HUD, drawn into the headset's off-screen picture.
    void raceViewOverlay();
    // Jockey-mode pulses and the coloured flash.
    void drawScreenFlashes();
    // Notes whether Down or Up is held as the start is taken.
    void readStartKeys();
    // At the off: the last runner flagged as the player's, its riding style and tactics picture.
    // playerFlags[i] is the engine's flag of runner i; ridingStyles and tactics likewise.
    int findWatchedRunner(const std::uint8_t* playerFlags, const std::uint8_t* ridingStyles,
                          const std::int32_t* tactics, int fieldSize);
    void flashBlue();
    void flashRed();

    // The joystick action tests, one per action.
    bool joySteerLeft();
    bool joySteerRight();
    bool joyUrge();
    bool joyEase();
    bool joyWhip();
    bool joyKick();
    bool joyView();
    bool joyLookLeft();
    bool joyLookRight();

private:
    bool actionHeld(int action);
    bool actionEdge(int action, bool& was);   // a button action: once, when released
    cRaceHud& hud_;
    struct Pictures;
    std::unique_ptr<Pictures> pictures_;
    bool whipWasDown_ = false;
    bool leftWasDown_ = false, rightWasDown_ = false;
    bool leftJoyWas_ = false, rightJoyWas_ = false;
    std::uint32_t climbClock_ = 0;
    float shownStamina_ = 0;
    float warningAlpha_ = 0;
    float veilAlpha_ = 0;
    bool veilRising_ = true;
    bool headsetPanel_ = false;
    bool overlayKeyWas_ = false;
    bool jumpWindowOpen_ = false;
    float sliderOffset_ = 0;
};

}  // namespace racehud

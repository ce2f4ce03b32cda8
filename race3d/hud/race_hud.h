// cRaceHud: everything the race view draws over the 3D frame while a race is watched, and the
// view's keys and mouse controls: the runner card before the off, the runner list with the
// running order, name tags, the lead read-out, the camera head panel and camera bar, the order
// buttons of the player's horses and the FPS read-out. The race view owns one and tells it the
// race's facts (RaceHudView) and its own operations (RaceHudActions).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/engine/race_state.h"
#include "race3d/hud/hud_numbers.h"

class Sprite;
class cHorseActor;
struct RaceDayRace;

namespace racehud {

constexpr int kMaxRunners = 40;
// The name sheet: one row of kSheetRow pixels per runner, written in kSheetTextHeight pixel
// letters; a name is copied kSheetCopy pixels high, descenders included, nothing of the next row.
constexpr int kSheetRow = 16, kSheetCopy = 15, kSheetTextHeight = 12, kSheetTextLift = 0;
template <typename T>
using PerRunner = std::array<T, kMaxRunners + 1>;   // runner i at i, 0 unused

// Framework key indexes read by the view.
constexpr int kKeyLeft = 0, kKeyUp = 1, kKeyDown = 2, kKeyRight = 3, kKeySpace = 4, kKeyShift = 5,
              kKeyReturn = 7, kKeyControl = 9, kKeyF1 = 10, kKeyTab = 23, kKeyEscape = 24, kKeyF = 30,
              kKeyG = 31, kKeyH = 32, kKeyN = 38, kKeyV = 46, kKeyX = 48, kKeyZ = 50, kKeyPadPlus = 72,
              kKeyPadMinus = 73;

// Name styles: the font each column of the name sheet is written in.
constexpr int kStyleNormal = 92, kStylePlayer = 93, kStyleOut = 91;

// View phases as the race view keeps them.
constexpr int kPhaseIdle = 0, kPhasePreRace = 1, kPhaseRacing = 3, kPhaseReplay = 4, kPhaseFinished = 5;

// Camera bar values: distance presets 1..3, height presets 4..6, actions 7..10.
constexpr int kBarToggleSide = 7, kBarOverhead = 8, kBarFollow = 9, kBarCourse = 10;
constexpr int kBarSlotWidth = 56;

// Runner-list geometry of a field size: rows per column and columns.
struct RunnerListLayout {
    int rows = 10;
    int columns = 1;
};
RunnerListLayout runnerListLayout(int fieldSize);

// Row and column of the list, normal or large.
struct RunnerListMetrics {
    int rowHeight, columnWidth, numberX, iconX, extraX, nameX, hoverWidth;
};
const RunnerListMetrics& runnerListMetrics(bool large);

// The list position (1-based) under a point of the screen, or 0 outside the field.
int runnerListIndexAt(int x, int y, int fieldSize, bool large);

// The lead read-out's speed of a leader whose last quarter furlong took sectionalMs, in mph (or
// kph when metric); 0 when there is none.
int leadSpeed(std::uint32_t sectionalMs, bool courseModel, float furlongs, bool metric);

// Distance-to-go text: metres and "m", or furlongs with one decimal and "f".
std::string distanceToGoText(double leaderProgress, float furlongs, int metres, bool metric, bool afterLastStage);

// What the race view tells the HUD: set at set-up, and the per-frame values kept current by the
// view before it calls a draw.
struct RaceHudView {
    RaceState* race = nullptr;
    const RaceDayRace* record = nullptr;   // the race record (names, colours, ids)
    int fieldSize = 0;
    float furlongs = 5.0f;
    int metres = 1000;
    int raceType = 0;
    int fenceCount = 0;
    int gameMode = 7;
    bool jockeyMode = false;
    bool courseModel = true;   // the course has a 3D model
    bool jumpsCourse = false;
    bool replay = false;
    bool gallops = false;
    bool trial = false;
    int singleRaceMode = 0;
    bool headset = false;
    bool largeHud = false;
    bool racesIn3D = true;
    const char* title = "";   // the race title of the runner card
    // Per frame.
    int viewPhase = kPhasePreRace;
    bool raceStarted = false;
    bool resultShown = false;
    bool allRacesRun = false;
    int watchedRunner = 0;
    std::uint32_t raceClock = 0;
    bool blinkOn = true;
    int cameraMode = 2;        // the race camera's mode; 8, 11, 12 ride with a runner
    int screenWidth = 1024;
    int screenHeight = 768;
};

// The view's operations the HUD's keys and buttons start; unset ones do nothing.
struct RaceHudActions {
    std::function<void()> skipAhead;                    // Space after the off (the view's skip)
    std::function<void(bool forced)> endRace;           // Space with the result overlay up
    std::function<void()> leaveToHub;                   // betting mode: the day is over
    std::function<void()> setFastMode;
    std::function<void()> setNormalSpeed;
    std::function<void(int runner)> rideWithRunner;     // camera mode 8 on the runner's actor, posts turned
    std::function<void(int distance)> setDistancePreset;
    std::function<void(int height)> setHeightPreset;
    std::function<void()> toggleSide;
    std::function<void()> overheadView;
    std::function<void()> courseCameraView;
    std::function<void(bool lowered)> setCommentaryLowered;   // crowd audio and sampled commentator volumes
    std::function<void(float factor)> setMasterVolume;
    std::function<void(int mode)> setRidingView;             // camera and watched actor take riding view 8, 11 or 12
    std::function<void(float delta)> changeSpeechVolume;
    std::function<bool(int card, int runner)> orderCard;     // the engine takes order card 1..4
    // The screen point of a runner's name tag (10.5 above the horse, 2.5 ahead); false when its
    // horse is not visible.
    std::function<bool(int runner, int& x, int& y)> projectRunner;
};

// One runner's texts and flags, rebuilt for every race.
struct RunnerHudTexts {
    std::string name;
    std::string jockey;
    std::string colours;
};

// The order cards of one of the player's horses.
struct OrderCardSet {
    int runner = 0;
    std::array<bool, 4> used{};
    std::array<float, 4> slide{};   // pixels moved up once used
};

class cRaceHud {
public:
    cRaceHud();
    ~cRaceHud();
    cRaceHud(const cRaceHud&) = delete;
    cRaceHud& operator=(const cRaceHud&) = delete;

    RaceHudView view;
    RaceHudActions actions;

    // Switches kept between races.
    bool hudHidden = false;
    bool runnerListShown = true;
    bool fpsShown = false;
    bool fpsStatistics = true;
    bool metricUnits = false;
    bool orderCardSetting = true;
    bool jockeyExtras = false;
    bool fastModeLocked = false;
    int ridingView = 8;         // 8, 11 or 12
    int joystick = 0;           // the joystick number read
    std::array<std::int32_t, 9> joyActions{{100, 101, 102, 103, 0, 1, 2, 3, 4}};
    // Per race.
    bool nameTagsOn = false;
    int distancePreset = 1;
    int heightPreset = 4;
    int hoveredBarValue = 0;
    int hoveredListIndex = 0;
    bool clickConsumed = false;
    PerRunner<RunnerHudTexts> texts{};
    PerRunner<int> nameWidth{};
    PerRunner<int> nameStyle{};
    PerRunner<int> betCount{};
    PerRunner<int> bodyColour{};
    PerRunner<int> capColour{};
    std::array<OrderCardSet, 8> orderSets{};
    int orderSetCount = 0;

    // ---- frame input ----
    // First thing in every frame: keys, mouse, and Space/Tab as the race stands. True when the
    // frame ends here (the view was left).
    bool handleRaceKeys();
    // The frame's keys and mouse read without acting on Space and Tab (the race view reads those
    // itself), then the view's own keys.
    void handleFrameInput();
    // The view's own keys and the camera bar's mouse handling.
    void handleViewKeys();
    // The last typed key, mouse position and pressed button (1 left, 2 middle, 3 right).
    int lastKey = 0;
    int mouseX = 0, mouseY = 0;
    int mouseButton = 0;

    // The joystick action (0..8) of the assignment held now.
    bool joyActionHeld(int action) const;
    // A fence notice of the followed runner (jump icon 1..8) for the camera head panel.
    void noteFocusEvent(int cue, std::uint32_t raceClock);

    // ---- drawing ----
    void drawRunnerList(bool large);
    void drawNameTags();
    void drawLeadReadout();
    void drawCameraHead();
    void drawCameraBar();
    void drawRunnerCard();
    void drawOrderButtons();
    void drawFps(float framesPerSecond);
    // The pointer while racing without a watched runner, for 2000 ms after the mouse moved.
    void drawMousePointer();
    // The runner's body and cap silks with their top left at (x, y).
    void drawSilks(int runner, int x, int y);
    // How far right of drawSilks' x the runner's silks reach (0 for no runner): a scaled picture
    // is drawn about its own centre.
    int silksReach(int runner) const;

    // ---- set-up ----
    // Loads the sprites drawn from the set-up on (once for the program's life).
    void loadSetupSprites();
    // Loads the first frame's sprites (runner list back by field size each race, the rest once).
    void loadFirstFrameSprites();
    void buildNameSheet();
    void loadSilks();
    void flagPlayerRunners();
    void buildRunnerTexts();
    // The runner's actor in its coat and silks, wearing the saddle cloth.
    void setupRunnerActor(int runner, cHorseActor& actor, int saddleCloth);
    // Resets the per-race state at the view's set-up.
    void resetForRace();

    // The FPS read-out's statistics.
    float fpsMin = 0, fpsMax = 0;

    // The font of the FPS figure: 89 below 30 frames a second, else 90.
    static int fpsFont(float framesPerSecond);
    // The lead read-out's speed as now shown (-1 before its first reading).
    int shownSpeed() const { return shownSpeed_; }
    // The place of a runner in the running order (0 when not placed).
    int positionOf(int runner) const;

private:
    struct Sprites;
    std::unique_ptr<Sprites> sprites_;
    // Input of this frame and the one before.
    std::array<bool, 101> keyNow_{}, keyWasDown_{};
    bool leftNow_ = false, leftWas_ = false, rightNow_ = false, rightWas_ = false;
    bool viewJoyWas_ = false, jockeyKeyWasUp_ = false;
    std::uint32_t mouseMovedClock_ = 0;
    void pollInput();
    bool keyReleased(int key);
    bool keyPressed(int key);
    bool leftClicked() const;
    bool rightClicked() const;
    bool joyEdge(int action, bool& was);
    void click();
    void cameraBarAction(int value);
    bool cameraRides() const;
    int cameraMode() const;
    void drawSheetName(int runner, int style, int x, int y);
    int colourLimit() const;
    static std::string fitted(const std::string& text, int width);
    bool overListToggle() const;
    int listToggleX() const;
    std::uint32_t lastSpeedStep_ = 0, lastDistanceText_ = 0, lastFenceText_ = 0, lastFpsFold_ = 0;
    int shownSpeed_ = -1, speedBar_ = -1;
    std::string distanceText_, fenceText_;
    int listLastRowY_ = 0;
    int barEndX_ = 0, barTopY_ = 0;
    float cardScroll_ = 0, cardFade_ = 0;
    std::uint32_t cardClock_ = 0;
    int noticeJump_ = 0, noticeFence_ = 0;
    std::uint32_t noticeClock_ = 0;
};

}  // namespace racehud

// What the race view's own files share: the frame's input, the replay track of the race just
// run, and the few steps that more than one file runs.
#pragma once

#include <cstdint>

struct AppSettings;
struct RaceSceneOptions;
struct RaceViewResources;

namespace raceview {

// Key indices of the framework's key table as the view reads them.
constexpr int kKeySpace = 4;
constexpr int kKeyTab = 23;
constexpr int kKeyEscape = 24;

constexpr std::uint32_t kCatchUpTickMs = 16;
constexpr double kSlowRate = 0.25;
constexpr double kFastRate = 3.0;

// The framework milliseconds (or the tests' own clock).
std::uint32_t nowMs();
// The key typed in this frame (the GUI's last released key).
int frameKey();
// Copies the race clock into the HUD timers' stamp.
void resetClockStamps();
void clearBendFlags();
// The race clock at which the off is due, counted from the start click.
std::uint32_t offDueAt();
// Storing the result of the race just run through the facade, once.
void storeRaceResult();
// The engine's per-tick step and the stage step that follows a new stage (the scene update's
// engine part); also records the replay track.
void engineUpdate();
// The frame's end: the overlay drawn, the picture handed to the window.
void presentFrame();
// The view's frame cap, the same on every machine: 30 frames a second, which the runners' and
// cameras' motion needs; the race clock runs on real time whatever the frame rate.
constexpr std::uint32_t kFrameIntervalMs = 33;
// Sleeps until the frame is due (nothing when the frame came late) and sets the next one's time.
void paceFrame();

// The replay track: what the engine wrote after each tick of the race just run.
void clearReplayTrack();
void recordReplayFrame();
bool replayTrackHolds(int day, int meeting, int race);
// Puts the track's state at replay time t (ms since the replay's first frame) into RaceState.
void playReplayAt(std::uint32_t t);
// Race clock of the track's first frame at or after the stage.
std::uint32_t replayClockAtStage(int stage);

}  // namespace raceview

namespace raceview {

// One frame of the replay phase: the track's state at the replay clock and its cues.
void playReplayFrame();
// The replay's playback from the track's clock on.
void beginReplayPlayback(std::uint32_t trackClock);

}  // namespace raceview

namespace raceview {

// The HUD told the race (first frame) and drawn over it (each frame).
void hudSetUp();
void hudDraw();

}  // namespace raceview

namespace raceview {

// What the scene reads of the player's display settings (and the races-in-metres option),
// for a window of that size.
RaceSceneOptions sceneOptionsFromSettings(const AppSettings& settings, bool metricUnits, int screenWidth, int screenHeight);

// The race's 3D scene: loaded at the first frame (nothing without a device or a course folder),
// told of the off, the replay and a skip, stepped and drawn each frame, unloaded on leaving.
bool sceneLoaded();
void sceneLoadForRace();
// After the course load: runner i is the actor the placement moves for it, in its saddle cloth;
// the cues that animate every runner's actor from the engine's plan and the view's race state.
void mapRunnerActors();
void createRunnerCues(float furlongs);
// Every runner's actor in its silks and coat (after the HUD has the race's colours).
void sceneDressRunners();
void sceneAtTheOff();
void sceneReplayStarts();
void sceneSkipped();
void sceneUpdate(bool racing);
void sceneBeginFrame();
void sceneDraw();
// The device handed back to the GUI's pictures as the scene found it (the scene's draw ends with
// it; whatever 3D work runs later in the frame needs it again before the HUD draws).
void handBackTo2D();
void sceneCameraStep();
void sceneUnload();

}  // namespace raceview

namespace raceview {

// What surrounds the race. The weather is set up at every race's first frame (unseen too) and
// its effects drawn each frame; the crowd and the chosen commentator get the race after the
// course load, hear of the start count, the off and "they're off", are ticked each frame after
// the off and stopped by a skip; everything ends when the view is left.
void weatherSetUp();
void weatherDraw();
void atmosphereSetUp();
void atmosphereBeforeTheOff();
void atmosphereAtTheOff();
void atmosphereTheyreOff();
void atmosphereFrame();
void atmosphereSkipped();
void atmosphereEnd();

}  // namespace raceview

// The runner cue interpreter: once a frame it turns the race engine's per-runner states and cues
// in RaceState and the plan block into what the viewer sees and hears of each runner: the
// animation its horse and jockey play and how fast, falls, hiding runners that are out, sounds at
// the runners, and a few cues back to the view. It clears the cues it consumes.
//
// It drives the runners' actors, asks the race camera whether it rides with a runner, and reaches
// the rest of the view (falls, sounds, the ride controller) through the interface below; of its
// own it keeps only the 500 ms tick and its counts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "model/engine/race_state.h"
#include "race3d/actors/horse_actor.h"

// The rest of the race view: falls, sounds at a runner's horse, the ride controller, the camera.
class cRunnerCueView {
public:
    virtual ~cRunnerCueView() = default;
    virtual cHorseActor* actor(int runner) = 0;
    virtual void startHorseFall(int runner, float strength, float vertical, int a, int b, int spin) = 0;
    virtual void startJockeyFall(int runner, float strength, float vertical, int a, int b, int spin) = 0;
    virtual void placeSound(int effect, int runner) = 0;
    virtual void playSoundAt(int effect, int volume, int runner) = 0;
    virtual bool soundPlaying(int effect) = 0;
    virtual void stopSound(int effect) = 0;
    virtual void stopRideController() = 0;
    virtual void stopRideMotion() = 0;
    virtual void hideStalls() = 0;
    // A jump cue 1..8 of the followed runner, for the camera head panel's fence notice.
    virtual void noteFocusEvent(int cue, std::uint32_t raceClock) = 0;
    virtual void clearHighlightedRunner() = 0;
    virtual void jumpTakeOff(int runner) = 0;
    virtual bool isFinalStretch(int runner) = 0;
};

// What the race and the options say about the cues.
struct runnerCueSettings {
    int runnerCount = 0;
    int furlongs = 0;              // the race's distance
    bool jumpsRace = false;
    bool jockeyMode = false;       // game mode 5: the jockey's own actions
    std::uint8_t dustOption = 0;   // 2: hoof dust on
    bool whipLevel = false;        // more whipping
    bool stallsKept = false;
};

class cRunnerCues {
public:
    using planBlock = std::array<std::array<std::uint8_t, 156>, kRaceStateRunners>;

    cRunnerCues(RaceState& state, const planBlock& plan, cRunnerCueView& view);

    // racing: the race is under way; noIdle: no idle fidgets before the off.
    void update(bool racing, bool noIdle);
    // Plan code 1 Holding, 2 Relaxed, 3..6 Pushing, 7 Whipping, with force; others nothing.
    void startAnimation(int runner, int planCode);
    // The speed of a jump animation: quicker than the gallop, a little more so in long races.
    void setJumpSpeedFactor(int runner, bool slow);

    runnerCueSettings settings;
    // The view's byte set when a race view is set up, after a skip ahead and when a replay starts;
    // cleared at the end of every update.
    std::uint8_t forceAnimCue = 0;
    // The engine's tick byte that the unseat cue counts against.
    std::uint8_t engineTick = 0;
    // Written when the watched runner reacts.
    std::uint8_t soundCue = 0;
    // 500 ms ticks counted per runner while racing.
    std::array<std::int32_t, kRaceStateRunners> halfSeconds{};
    // Random integers 0..n-1, 0 for n of 0.
    std::function<int(int)> randBelow;

private:
    // One runner's frame; false ends its turn early (the rest of the steps are skipped).
    void updateRunner(int i, bool racing, bool noIdle, bool tick, int f1, int f2, int f3);
    bool runnerOut(int i, cHorseActor& a, bool racing);
    // Advances the actor's animation and brings both models to their frames.
    void animate(cHorseActor& a, bool racing);
    bool animationEnded(int i, cHorseActor& a);
    void gallopSound();
    bool fallUnderWay(int i, std::int32_t g, int f1, int f2, int f3);
    void runnerSounds(int i, cHorseActor& a, std::int32_t g);
    bool jockeyActions(int i, cHorseActor& a, bool ended);
    bool jumpCues(int i, cHorseActor& a, std::int32_t g, bool ended);
    void planAnimation(int i, cHorseActor& a, std::int32_t g, bool ended);
    std::int32_t reactionChoice(int i, std::int32_t g, int c);
    std::int32_t planChoice(int i, std::int32_t g, int c);
    void jump(int i, cHorseActor& a, std::int32_t g, int cue, int force);
    void updateVisibility(int i, cHorseActor& a);
    void watchedFell(cHorseActor& a, bool hideJockey);
    int planCode(int i) const;
    bool finished(int i) const;
    bool watched(int i) const { return state_.watchedRunner == i; }
    float fallStrength(int base) const { return static_cast<float>(base + (36 - settings.furlongs) / 4); }

    RaceState& state_;
    const planBlock& plan_;
    cRunnerCueView& view_;
    std::uint32_t lastTick_ = 0;
};

// The race view's once-a-frame call: the cues of every runner of the current race, through the
// interpreter the course load made (nothing without one).
void race3dUpdateRunners(bool racing, bool noIdle);
extern cRunnerCues* gRunnerCues;
// True while the race camera rides with a runner (its modes 8, 11 and 12).
bool cameraRunnerMode();

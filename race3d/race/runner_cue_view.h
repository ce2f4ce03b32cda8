// The race's side of the runner cues: the runners' actors of gRunnerActor and their falls in the
// fall world. What belongs to the race view, the sound bank and the head-up display (sounds at a
// runner, the ride controller, the stalls, the highlighted runner, the engine's take-off, the
// final stretch, the camera head panel's fence notice) is handed in by the view that owns it; a
// hook it leaves empty does nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "race3d/race/runner_cues.h"

class cRaceCueView : public cRunnerCueView {
public:
    cHorseActor* actor(int runner) override;
    void startHorseFall(int runner, float strength, float vertical, int a, int b, int spin) override;
    void startJockeyFall(int runner, float strength, float vertical, int a, int b, int spin) override;
    void placeSound(int effect, int runner) override;
    void playSoundAt(int effect, int volume, int runner) override;
    bool soundPlaying(int effect) override;
    void stopSound(int effect) override;
    void stopRideController() override;
    void stopRideMotion() override;
    void hideStalls() override;
    void noteFocusEvent(int cue, std::uint32_t raceClock) override;
    void clearHighlightedRunner() override;
    void jumpTakeOff(int runner) override;
    bool isFinalStretch(int runner) override;

    // Sounds at a runner's horse pivot (effect, volume, x, y, z) and the rest of the view.
    std::function<void(int effect, int volume, float x, float y, float z)> soundAt;
    std::function<void(int effect, float x, float y, float z)> placeSoundAt;
    std::function<bool(int effect)> isPlaying;
    std::function<void(int effect)> stop;
    std::function<void()> rideControllerStop, rideMotionStop, stallsHide, highlightClear;
    std::function<void(int cue, std::uint32_t raceClock)> fenceNotice;
    std::function<void(int runner)> takeOff;
    std::function<bool(int runner)> finalStretch;

private:
    void fall(int runner, int part, float strength, float vertical, int a, int b, int spin);
};

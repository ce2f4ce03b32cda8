// The race's side of the runner cues (see runner_cue_view.h).
#include "race3d/race/runner_cue_view.h"

#include "race3d/actors/animation_manager.h"
#include "race3d/physics/ragdoll_world.h"

// Runner numbers start at 1, so 0 ("no runner") and numbers from kRaceActors up give nullptr;
// callers test the pointer before using it.
cHorseActor* cRaceCueView::actor(int runner) {
    return runner > 0 && runner < kRaceActors ? gRunnerActor[static_cast<std::size_t>(runner)] : nullptr;
}

// Both public fall starts end here: part 0 is the horse, part 1 the jockey. Without a ragdoll
// world or an actor nothing starts, and the caller isn't told.
void cRaceCueView::fall(int runner, int part, float strength, float vertical, int a, int b, int spin) {
    cHorseActor* horse = actor(runner);
    if (!gRagdollWorld || !horse) return;
    gRagdollWorld->startFall(g_pAnimationManager, horse, part, strength, vertical, static_cast<float>(a),
                             static_cast<float>(b), static_cast<float>(spin));
}

void cRaceCueView::startHorseFall(int runner, float strength, float vertical, int a, int b, int spin) {
    fall(runner, 0, strength, vertical, a, b, spin);
}

void cRaceCueView::startJockeyFall(int runner, float strength, float vertical, int a, int b, int spin) {
    fall(runner, 1, strength, vertical, a, b, spin);
}

void cRaceCueView::placeSound(int effect, int runner) {
    // The hook is tested before the call because calling an empty std::function throws. The
    // position is read now, so the sound gets the horse's place in this frame.
    if (cHorseActor* a = actor(runner); a && placeSoundAt) placeSoundAt(effect, a->positionX(), a->positionY(), a->positionZ());
}

void cRaceCueView::playSoundAt(int effect, int volume, int runner) {
    if (cHorseActor* a = actor(runner); a && soundAt) soundAt(effect, volume, a->positionX(), a->positionY(), a->positionZ());
}

// Without the hook the answer is false, which gallopSound takes as silence and answers with a new
// gallop sound.
bool cRaceCueView::soundPlaying(int effect) { return isPlaying && isPlaying(effect); }
void cRaceCueView::stopSound(int effect) {
    if (stop) stop(effect);
}
void cRaceCueView::stopRideController() {
    if (rideControllerStop) rideControllerStop();
}
void cRaceCueView::stopRideMotion() {
    if (rideMotionStop) rideMotionStop();
}
void cRaceCueView::hideStalls() {
    if (stallsHide) stallsHide();
}
// updateRunner passes the raw jumpCue each frame, 0 included, so the range test is what keeps
// frames without a cue quiet.
void cRaceCueView::noteFocusEvent(int cue, std::uint32_t raceClock) {
    // Only the take-off and fall cues make a fence notice.
    if (cue >= 1 && cue <= 8 && fenceNotice) fenceNotice(cue, raceClock);
}
void cRaceCueView::clearHighlightedRunner() {
    if (highlightClear) highlightClear();
}
void cRaceCueView::jumpTakeOff(int runner) {
    if (takeOff) takeOff(runner);
}
// An empty hook gives false; planChoice then counts just the watched runner as urged.
bool cRaceCueView::isFinalStretch(int runner) { return finalStretch && finalStretch(runner); }

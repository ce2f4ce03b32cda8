// The runner cue interpreter (see runner_cues.h).
#include "race3d/race/runner_cues.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

#include "engine3d/core/camera_placement.h"
#include "model/engine/race_engine.h"
#include "race3d/actors/animation_manager.h"
#include "race3d/camera/race_camera.h"

// The header spells out the plan's shape itself. If the engine's table changes its size or element
// type, the build stops here instead of planCode reading with the wrong bounds.
static_assert(std::is_same_v<cRunnerCues::planBlock, std::remove_cv_t<decltype(racePlan)>>);

using namespace runnerAnim;

namespace {

// Both ends are included. The animation tests below use it on runnerAnim numbers, so they depend
// on the order of those constants: a new one put between two others can fall into a range tested
// here.
bool in(std::int32_t g, std::int32_t from, std::int32_t to) { return g >= from && g <= to; }

// Effects of the sound bank.
constexpr int kGallopFirst = 42, kWhipFirst = 38, kBumpFirst = 18, kRiderHurtFirst = 40, kCheerFirst = 45,
              kJockeyActionFirst = 53, kJockeyFallFirst = 62;

}  // namespace

// The guard on n avoids a modulo by zero. State, plan and view are kept as references and must
// outlive the interpreter. randBelow is public, so another source of random numbers can replace
// std::rand.
cRunnerCues::cRunnerCues(RaceState& state, const planBlock& plan, cRunnerCueView& view)
    : randBelow([](int n) { return n > 0 ? std::rand() % n : 0; }), state_(state), plan_(plan), view_(view) {}

// A finished runner's stage has run past stageCount, so the plan is read at stageCount instead:
// with 80 stages and a runner at stage 83, column 80 is used. The clamp keeps the column inside
// the 156 entries of a row.
int cRunnerCues::planCode(int i) const {
    const int stage = finished(i) ? state_.stageCount : state_.runnerStage[static_cast<std::size_t>(i)];
    return plan_[static_cast<std::size_t>(i)][static_cast<std::size_t>(std::clamp(stage, 0, 155))];
}

void cRunnerCues::animate(cHorseActor& a, bool racing) {
    // The detail first: the frame is then written into the meshes it shows.
    a.chooseDetail(Vec3(cameraPositionX(0), cameraPositionY(0), cameraPositionZ(0)));
    a.animate(racing);
    // The actor has already advanced at this point, so without a manager its animation still runs
    // on and ends; just the meshes stay as they were.
    if (!g_pAnimationManager) return;
    g_pAnimationManager->apply(a.horseRecord(), true);
    g_pAnimationManager->apply(a.jockeyRecord(), false);
}

// A runner on the last stage itself is still racing; it has finished once its stage is greater
// than stageCount.
bool cRunnerCues::finished(int i) const { return state_.runnerStage[static_cast<std::size_t>(i)] > state_.stageCount; }

void cRunnerCues::startAnimation(int runner, int code) {
    cHorseActor* a = view_.actor(runner);
    if (!a) return;
    // Each runner takes up its gallop at a point of the stride of its own, or the field would
    // leave the stalls (and come out of a skip) in step, every horse in the same leg pose.
    const float stride = std::clamp(a->phase, 0.0f, 0.999f);
    // Codes 3 to 6 all start as kPushing here; planChoice brings in their differences when that
    // animation ends. Code 0 and codes above 7 leave the actor as it is.
    if (code == 1) a->setAnimation(kHolding, stride, 1);
    else if (code == 2) a->setAnimation(kRelaxed, stride, 1);
    else if (in(code, 3, 6)) a->setAnimation(kPushing, stride, 1);
    else if (code == 7) a->setAnimation(kWhipping, stride, 1);
}

void cRunnerCues::setJumpSpeedFactor(int runner, bool slow) {
    cHorseActor* a = view_.actor(runner);
    if (!a) return;
    // Distance adds speed above 20 furlongs: 24 furlongs give 4 * 0.025 = 0.1, so a slow jump runs
    // at 1.15 and the others at 1.3. Up to 20 furlongs it is 1.05 and 1.2.
    const float base = settings.furlongs > 20 ? static_cast<float>(settings.furlongs - 20) * 0.025f : 0.0f;
    a->setSpeedFactor(base + (slow ? 1.05f : 1.2f));
}

void cRunnerCues::update(bool racing, bool noIdle) {
    // The base strengths of falls are drawn once a frame, 50..79 for f1 and 40..69 for f2 and f3,
    // so runners that fall in the same frame share them.
    const int f1 = 50 + randBelow(30), f2 = 40 + randBelow(30), f3 = 40 + randBelow(30);
    bool tick = false;
    // The tick needs more than 500 since the last one and restarts from the present clock: after a
    // tick at 1000 the next comes at 1501 or later. A long frame gives one tick, not several.
    if (state_.raceClock > lastTick_ + 500) {
        lastTick_ = state_.raceClock;
        tick = true;
    }
    // Index 0 stands for no runner, so the highest usable number is one below the size of the
    // state arrays.
    const int count = std::clamp(settings.runnerCount, 0, kRaceStateRunners - 1);
    for (int i = 1; i <= count; ++i) {
        // Effects 1 to count belong to the runners by number, so runner 3 moves effect 3.
        view_.placeSound(i, i);
        if (state_.currentStage == 12 && !settings.stallsKept) view_.hideStalls();
    }
    for (int i = 1; i <= count; ++i) updateRunner(i, racing, noIdle, tick, f1, f2, f3);
    // Cleared after the whole field has been updated; clearing it inside updateRunner would
    // restart the first runner alone.
    forceAnimCue = 0;
}

void cRunnerCues::updateRunner(int i, bool racing, bool noIdle, bool tick, int f1, int f2, int f3) {
    cHorseActor* actor = view_.actor(i);
    if (!actor) return;
    cHorseActor& a = *actor;
    const auto at = static_cast<std::size_t>(i);
    // Read before animate moves the actor on, so the steps below judge the animation the runner
    // came into the frame with, while animationEnded looks at the actor after the move.
    std::int32_t g = a.animState();
    // fallUnderWay sets runnerGone when both bodies go over to the ragdolls. From then on the
    // actor gets no animation, sounds or cues, just the visibility check.
    if (state_.runnerGone[at]) {
        updateVisibility(i, a);
        return;
    }
    state_.actorAnimEnded[at] = 0;
    // Taken before runnerOut, which can set focusRunner to 0 and still let the runner go on.
    const bool focus = cameraRunnerMode() && state_.focusRunner == i;
    if (runnerOut(i, a, racing)) return;
    // unseatTick 0 means the jockey is still up. An unseat at tick 10 hides the jockey from tick
    // 15 on, as 10 + 4 is not yet below 14.
    if (racing && state_.unseatTick[at] && state_.unseatTick[at] + 4 < engineTick) a.showJockey(false);
    if (tick) ++halfSeconds[at];
    animate(a, racing);
    if (!racing) {
        // Before the off a horse that isn't already fidgeting starts to with a chance of one in 50
        // a frame, moving head or legs with equal chance.
        if (g == kStoodStillHead || g == kStoodStillLegs || noIdle || randBelow(50) != 0) return;
        a.setAnimation(randBelow(2) ? kStoodStillLegs : kStoodStillHead, 0, forceAnimCue);
        return;
    }
    bool ended = false;
    if (forceAnimCue) {
        // Cues left from before the restart are dropped, or a runner would react or jump to
        // something that is already past.
        state_.reactionCue[at] = state_.pullCueA[at] = state_.pullCueB[at] = state_.planOverride[at] = 0;
        state_.jumpCue[at] = 0;
        if (const int code = planCode(i)) {
            startAnimation(i, code);
            return;
        }
        // With no plan code to start from, the runner is treated as having just ended an animation
        // of no known kind, so the steps below pick a new one in this same frame.
        ended = true;
        g = 0;
    } else {
        ended = animationEnded(i, a);
    }
    gallopSound();
    // Comes before the sounds and the plan: a runner whose fall starts here must not be given a
    // new animation in the same frame.
    if (fallUnderWay(i, g, f1, f2, f3)) return;
    runnerSounds(i, a, g);
    updateVisibility(i, a);
    // A fall that has played out stays at its end. Going on would let planAnimation start another
    // animation and put the horse back on its feet.
    if ((g == kFall || in(g, kLateTakeOffJumpHighFall, kEarlyTakeOffHighFall)) && ended) return;
    // Past the finish the animation follows the falling speed: 0.21 canters slowly at factor 1.6,
    // 0.18 at 2.0, and 0.15 or less walks at 3.0. At 0.22 and above, or at 0, the usual steps
    // below decide.
    if (ended && finished(i)) {
        const double speed = state_.speed[at];
        if (speed > 0.15 && speed < 0.22) {
            a.setAnimation(kSlowCantering, 0, 0);
            a.setSpeedFactor(speed < 0.2 ? 2.0f : 1.6f);
            return;
        }
        if (speed > 0 && speed <= 0.15) {
            a.setAnimation(kWalk, 0, 0);
            a.setSpeedFactor(3.0f);
            return;
        }
    }
    // The jockey comes off at the fence hit, in a replay, or at the latest when the animation
    // ends. The horse runs on without a rider, so runnerGone stays clear. With f1 60 and 20
    // furlongs the strength is (60 + 4) * 0.8 = 51.2.
    if (state_.unseatPending[at] && state_.unseatTick[at] && (state_.fenceHit[at] || state_.replayMode || ended)) {
        view_.startJockeyFall(i, fallStrength(f1) * 0.8f, -20.0f, randBelow(100), randBelow(100), 0);
        state_.fenceHit[at] = state_.unseatPending[at] = 0;
        if (watched(i)) view_.stopRideMotion();
    }
    if (jockeyActions(i, a, ended)) return;
    // Must come before jumpCues, which sets the cue back to 0 when it handles it.
    if (focus) view_.noteFocusEvent(state_.jumpCue[at], state_.raceClock);
    if (jumpCues(i, a, g, ended)) return;
    planAnimation(i, a, g, ended);
}

// Runners out of the race: hidden, or stood still once pulled up.
bool cRunnerCues::runnerOut(int i, cHorseActor& a, bool racing) {
    const auto at = static_cast<std::size_t>(i);
    // Before the race runs, the hidden flag alone decides; the status is looked at while racing.
    if (!racing && state_.runnerHidden[at]) {
        a.showHorse(false);
        a.showJockey(false);
        return true;
    }
    if (!racing || !state_.runnerStatus[at]) return false;
    // Done for each status other than 0, also those that fall through to the end and leave the
    // runner in play.
    if (state_.focusRunner == i) state_.focusRunner = 0;
    if (state_.runnerStatus[at] == RaceState::kPulledUp) {
        // The pulled-up horse is hidden at stages 16, 24, 32 and so on. At other stages it is made
        // to stand, and animate is called here because updateRunner returns before its own call.
        if (state_.currentStage >= 16 && state_.currentStage % 8 == 0) {
            a.showHorse(false);
            a.showJockey(false);
        } else {
            a.setAnimation(kStoodStill, 0, 1);
            animate(a, racing);
        }
        return true;
    }
    if (state_.runnerStatus[at] == RaceState::kOut) {
        a.showHorse(false);
        a.showJockey(false);
        return true;
    }
    return false;
}

bool cRunnerCues::animationEnded(int i, cHorseActor& a) {
    const auto at = static_cast<std::size_t>(i);
    if (a.animationEnded()) {
        state_.actorAnimDone[at] = 70;
        state_.actorAnimEnded[at] = 1;
        return true;
    }
    // With a jump cue waiting, a transition point counts as an end, so the runner can take off
    // without playing its animation out. actorAnimEnded is left at 0, which tells the two cases
    // apart.
    if (a.transitionWasTaken() && state_.jumpCue[at]) {
        state_.actorAnimDone[at] = 70;
        return true;
    }
    return false;
}

// The gallop of the runner the player listens to: the ridden one, or the one the camera rides with.
void cRunnerCues::gallopSound() {
    // Each runner's turn calls this, but it concerns the one listened to. The watched runner comes
    // first; the focus runner counts just while the camera rides along.
    int listened = state_.watchedRunner;
    if (!listened && state_.focusRunner > 0 && cameraRunnerMode()) listened = state_.focusRunner;
    if (listened <= 0 || listened >= kRaceStateRunners) return;
    cHorseActor* a = view_.actor(listened);
    if (!a) return;
    const std::int32_t g = a->animState();
    if (g == kHolding || in(g, kStumble, kCantering) || in(g, kSlowCantering, kHighHeadPulling) || g >= kPushingPullRight) {
        // A new sound starts when none of the three is playing, so they don't overlap although
        // this runs several times a frame. In states outside the test, all three are stopped.
        if (!view_.soundPlaying(kGallopFirst) && !view_.soundPlaying(kGallopFirst + 1) && !view_.soundPlaying(kGallopFirst + 2))
            view_.playSoundAt(kGallopFirst + randBelow(3), 45, listened);
    } else {
        for (int e = kGallopFirst; e < kGallopFirst + 3; ++e) view_.stopSound(e);
    }
}

// Falls that the jump animations have led into: horse and jockey become ragdolls.
bool cRunnerCues::fallUnderWay(int i, std::int32_t g, int f1, int f2, int f3) {
    const auto at = static_cast<std::size_t>(i);
    // Either flag will do. Until one is set the fall animation plays on and the ragdolls wait.
    const bool hit = state_.fenceHit[at] || state_.fellFlag[at];
    if ((g == kLateTakeOffJumpHighFall || g == kLateTakeOffJumpLowFall) && hit) {
        // Drawn one after the other into locals: C++ leaves the order of evaluating call arguments
        // open, and this fixes which draw becomes a and which b.
        const int a = randBelow(10), b = randBelow(100);
        view_.startHorseFall(i, fallStrength(f2), -20.0f, a, b, 0);
        const int c = randBelow(100), d = randBelow(100);
        view_.startJockeyFall(i, fallStrength(f1), -20.0f, c, d, 0);
        state_.fenceHit[at] = 0;
        // Hands the runner over for good: later frames stop at the runnerGone test in
        // updateRunner, so the fall can't be started twice.
        state_.runnerGone[at] = 1;
        if (watched(i)) view_.stopRideController();
        return true;
    }
    // An ordinary jump turns into a fall here when jumpResult says so. Half of these falls stay
    // fairly straight, with a in 0..9 and spin in -10..10; the other half go wide, with a in
    // -50..50 and spin in -30..30.
    if ((g == kJumpHigh || g == kJumpLow) && hit && state_.jumpResult[at] == RaceState::kJumpFalls) {
        int a, b, spin, jockeySpin;
        if (randBelow(2)) {
            a = randBelow(10), b = randBelow(100), spin = randBelow(21) - 10;
            jockeySpin = randBelow(21) - 10;
        } else {
            a = randBelow(101) - 50, b = randBelow(100), spin = randBelow(61) - 30;
            jockeySpin = randBelow(61) - 30;
        }
        view_.startHorseFall(i, fallStrength(f3), -20.0f, a, b, spin);
        const int c = randBelow(100), d = randBelow(100);
        view_.startJockeyFall(i, fallStrength(f1), -20.0f, c, d, jockeySpin);
        if (watched(i)) view_.stopRideController();
        state_.runnerGone[at] = 1;
        state_.fenceHit[at] = 0;
        return true;
    }
    return false;
}

// At most one of a bump, a cheer or the whip a runner and frame.
void cRunnerCues::runnerSounds(int i, cHorseActor& a, std::int32_t g) {
    const auto at = static_cast<std::size_t>(i);
    if (state_.bumpCue[at]) {
        view_.playSoundAt(kBumpFirst + randBelow(5), 70, i);
        state_.bumpCue[at] = 0;
        if (watched(i)) view_.playSoundAt(kRiderHurtFirst + randBelow(2), 30, i);
        return;
    }
    // There is one cheer for the whole field, not one a runner. The first runner to get here plays
    // it at cheerRunner's place and clears it, so the others don't repeat it.
    if (state_.cheerRunner) {
        view_.playSoundAt(kCheerFirst + randBelow(2), 40, state_.cheerRunner);
        state_.cheerRunner = 0;
        return;
    }
    // Harder whipping is heard from any runner; the two ordinary kinds just from the watched one,
    // and then with a plan code of 6 or more.
    const bool whipping = g == kHarderWhipping || ((g == kWhipping || g == kWhipping2) && watched(i) && planCode(i) >= 6);
    if (!whipping) {
        state_.whipSoundDone[at] = 0;
        return;
    }
    // The sound waits until a fifth of the animation has played and then comes once; whipSoundDone
    // holds until a frame without whipping clears it.
    if (state_.whipSoundDone[at] || a.animationProgress() < 0.2f) return;
    state_.whipSoundDone[at] = 1;
    int volume = 55;
    // Another runner's harder whipping gets 25 while a runner is ridden, 55 while the camera rides
    // along, and 35 otherwise.
    if (g == kHarderWhipping && !watched(i)) volume = state_.watchedRunner ? 25 : cameraRunnerMode() ? 55 : 35;
    view_.playSoundAt(kWhipFirst + randBelow(2), volume, i);
}

// The jockey's own actions in jockey mode, and the hoof dust; true ends the runner's turn.
bool cRunnerCues::jockeyActions(int i, cHorseActor& a, bool ended) {
    const auto at = static_cast<std::size_t>(i);
    // Called when an animation has ended, so dust comes at most once per animation and not on each
    // frame.
    const auto dust = [&] {
        if (state_.speed[at] > 0.16 && settings.dustOption == 2) a.emitHoofDust();
    };
    if (!settings.jockeyMode) {
        if (ended) dust();
        return false;
    }
    // State 3 throws the jockey without a random part in the strength: 24 furlongs give (36 - 24)
    // / 4 + 80 = 83. Returning true keeps the jump cues and the plan away from the runner in this
    // frame.
    if (state_.jockeyActionState[at] == 3) {
        view_.startJockeyFall(i, static_cast<float>((36 - settings.furlongs) / 4 + 80), -15.0f, randBelow(100), randBelow(100), 0);
        view_.playSoundAt(kJockeyFallFirst + randBelow(5), 20, i);
        state_.jockeyActionState[at] = 0;
        if (watched(i)) view_.stopRideController();
        return true;
    }
    if (ended) {
        dust();
    } else if (state_.jockeyActionState[at] == 1) {
        const std::int32_t g = a.animState();
        // State 1 waits for the middle of the punch, hit or kick, then moves to 2, so the sound is
        // played once.
        if ((g == kPushingPunchLeft || g == kPushingHitWhipRight || g == kPushingKickLeft || g == kPushingKickRight) &&
            a.animationProgress() >= 0.5f) {
            state_.jockeyActionState[at] = 2;
            view_.playSoundAt(kJockeyActionFirst + randBelow(9), 25, i);
        }
    }
    return false;
}

// The watched runner fell at take-off: the ride ends.
void cRunnerCues::watchedFell(cHorseActor& a, bool hideJockey) {
    // The clock is stored with the cue to mark when the ride ended. Case 8 of jumpCues sets these
    // two itself, as there the jockey stays visible and the highlight is kept.
    if (hideJockey) a.showJockey(false);
    view_.clearHighlightedRunner();
    state_.fellCue = 1;
    state_.fellClock = state_.raceClock;
    view_.stopRideController();
}

// Take-off, fall, stumble and fall cues; true when one of them was handled.
bool cRunnerCues::jumpCues(int i, cHorseActor& a, std::int32_t g, bool ended) {
    const auto at = static_cast<std::size_t>(i);
    const bool high = state_.fenceIsHigh[at] != 0;
    // Cues 2 to 5 act at once, whether or not the animation has ended, and are cleared as they are
    // taken. Cues 1, 6 and 7 are left for planAnimation.
    switch (state_.jumpCue[at]) {
    case 2:
        state_.jumpCue[at] = 0;
        a.setAnimation(state_.fenceIsHigh[at] == 1 ? kEarlyTakeOffHigh : kEarlyTakeOffLow, 0, 1);
        a.setSpeedFactor(1.2f);
        return true;
    case 3:
        state_.jumpCue[at] = 0;
        a.setAnimation(state_.fenceIsHigh[at] == 1 ? kLateTakeOffJumpHigh : kLateTakeOffJumpLow, 0, 1);
        a.setSpeedFactor(2.0f);
        return true;
    case 4:
        state_.jumpCue[at] = 0;
        if (watched(i)) {
            a.setAnimation(kEarlyTakeOffLowFall, 0, 1);
            watchedFell(a, true);
        } else {
            // Runners other than the watched one start an ordinary jump, which fallUnderWay turns
            // into a fall if jumpResult says so.
            a.setAnimation(high ? kJumpHigh : kJumpLow, 0, 1);
        }
        return true;
    case 5:
        state_.jumpCue[at] = 0;
        a.setAnimation(high ? kLateTakeOffJumpHighFall : kLateTakeOffJumpLowFall, 0, 1);
        a.setSpeedFactor(high ? 1.8f : 2.1f);
        if (watched(i)) watchedFell(a, true);
        return true;
    default: break;
    }
    if (state_.reactionCue[at] == 1 && g != kStumble &&
        (ended || in(g, 0, kHolding) || in(g, kStumble, kHighHeadPulling) || g >= kPushingPullRight)) {
        // The stumble starts 0.35 to 0.45 into its animation at a factor of 1.25 to 1.45, so two
        // stumbles seldom look alike. A waiting jump cue is dropped with it.
        a.setAnimation(kStumble, 0.35f + 0.01f * static_cast<float>(randBelow(11)), 1);
        a.setSpeedFactor(1.25f + 0.02f * static_cast<float>(randBelow(11)));
        state_.jumpCue[at] = 0;
        state_.reactionCue[at] = 0;
        return true;
    }
    if (state_.jumpCue[at] == 8) {
        if (in(g, kJump, kJumpLow) || in(g, kFastJumpLow, kEarlyTakeOffHighFall)) {
            const float p = a.animationProgress();
            // The fall is joined further in the less of the jump has been played, but not before
            // 0.35: at 0.3 it starts at 0.7 * 0.7 = 0.49, at 0.8 the 0.14 is raised to 0.35. At
            // the very start or end of a jump it is 0.4.
            a.setAnimation(kFall, p > 0.01f && p < 1.0f ? std::max(0.35f, (1 - p) * 0.7f) : 0.4f, 1);
            a.setSpeedFactor(1.25f);
        } else {
            a.setAnimation(kFall, 0.4f, 1);
            a.setSpeedFactor(0.85f);
        }
        state_.jumpCue[at] = 0;
        if (watched(i)) {
            state_.fellClock = state_.raceClock;
            state_.fellCue = 1;
            view_.stopRideController();
        }
        return true;
    }
    return false;
}

// The reaction, pull and stage-plan choice of a runner on its way (no jump cue).
std::int32_t cRunnerCues::reactionChoice(int i, std::int32_t g, int c) {
    const auto at = static_cast<std::size_t>(i);
    std::uint8_t& reaction = state_.reactionCue[at];
    // Clears the cue and passes the animation on. A case that returns without it keeps the cue for
    // the next choice.
    const auto taken = [&](std::int32_t n) {
        reaction = 0;
        return n;
    };
    switch (reaction) {
    case 0: {
        std::uint8_t* pull = state_.pullCueA[at] ? &state_.pullCueA[at] : state_.pullCueB[at] ? &state_.pullCueB[at] : nullptr;
        if (pull && !state_.unseatTick[at]) {
            // Cue A pulls right when courseHand is 1 and left otherwise; cue B is the mirror of
            // that. If both are set, A goes first and B waits for the next choice.
            const bool rightHand = (pull == &state_.pullCueA[at]) == (state_.courseHand == 1);
            *pull = 0;
            if (state_.noPullAnim[at]) return kHolding;
            if (g == kHolding) return rightHand ? kHoldingPullRight : kHoldingPullLeft;
            if (g == kPushing || in(g, kStretch, kWhipping2) || g == kPushingPullRight || g == kPushingPullLeft)
                return rightHand ? kPushingPullRight : kPushingPullLeft;
            return rightHand ? kRelaxedPullRight : kRelaxedPullLeft;
        }
        return finished(i) ? kSlowCantering : planChoice(i, g, c);
    }
    // Takes two steps: a runner not yet relaxed is first sent to kRelaxed with the cue kept, and
    // the look to the side follows when that ends. Cases 3 to 5 work in the same way.
    case 2: return g == kRelaxed ? taken(kRelaxedLeft) : kRelaxed;
    case 3: return g == kRelaxed ? taken(kRelaxedRight) : kRelaxed;
    case 4: return g == kPushing || g == kRelaxed ? taken(kWinningSalute) : kRelaxed;
    case 5: return g == kHolding ? taken(kHighHeadPulling) : kHolding;
    case 6: return taken(kPushingPunchLeft);
    case 7: return taken(kPushingKickLeft);
    case 8:
        view_.playSoundAt(kWhipFirst + randBelow(2), 25, i);
        return taken(kPushingHitWhipRight);
    case 9: return taken(kPushingKickRight);
    case 10:
    case 11:
        if (watched(i)) {
            soundCue = 1;
            state_.reactTimer = 300;
        }
        return taken(reaction == 10 ? kPushingReactRight : kPushingReactLeft);
    default: return kHolding;
    }
}

// The stage plan's animation, with the variety the plan and the options allow.
std::int32_t cRunnerCues::planChoice(int i, std::int32_t g, int c) {
    const auto at = static_cast<std::size_t>(i);
    const bool urged = watched(i) || view_.isFinalStretch(i);
    switch (c) {
    case 2: return kRelaxed;
    // After pushing or whipping the runner relaxes without a draw; from other states it pushes one
    // time in four.
    case 3: return g == kPushing || g == kWhipping || randBelow(4) <= 2 ? kRelaxed : kPushing;
    case 4:
        // With planVariety set, one draw in three gets past this test, and a third of those whip:
        // about 1/9 whipping, 2/9 pushing and 2/3 relaxed. An override of 5 gives relaxed.
        if ((!state_.planVariety[at] || randBelow(3) == 0) && state_.planOverride[at] != 5)
            return randBelow(3) == 0 ? kWhipping : kPushing;
        return kRelaxed;
    // A 5 that came from planOverride pushes each time; one from the plan relaxes two times in
    // three when planVariety is set.
    case 5: return c != state_.planOverride[at] && state_.planVariety[at] && randBelow(3) < 2 ? kRelaxed : kPushing;
    case 6: {
        // The larger q is, the rarer the whip: an urged runner with whipLevel set has 8 - 4 = 4,
        // one not urged has 8.
        const int q = 8 - (urged ? 4 : 0) - (settings.whipLevel ? 0 : 1);
        return randBelow(q) == 0 ? kWhipping2 : kPushing;
    }
    case 7: {
        const int p = urged ? 2 : 0;
        int q, r;
        const auto hard = [&] { return p == 2 && randBelow(3) == 0 ? kHarderWhipping : kWhipping2; };
        // For a runner not urged with whipLevel set, a quarter of the draws give kWhipping2, a
        // quarter of the rest (3/16) one of the other two whippings, and 9/16 kPushing. Urging
        // makes the first chance one in two, and a third of those become kHarderWhipping.
        if (settings.whipLevel) {
            if (randBelow(4 - p) == 0) return hard();
            q = 4, r = 4;
        } else {
            if (watched(i) && randBelow(2) == 0) return kHarderWhipping;
            if (randBelow(5 - p) == 0) return hard();
            q = 6, r = 3;
        }
        if (randBelow(r) == 0) return randBelow(q) == 0 ? kHarderWhipping : kWhipping;
        return kPushing;
    }
    default: return kHolding;
    }
}

void cRunnerCues::jump(int i, cHorseActor& a, std::int32_t g, int cue, int force) {
    const auto at = static_cast<std::size_t>(i);
    const bool high = state_.fenceIsHigh[at] != 0, fast = cue == 7, slow = cue == 6;
    const bool driven = g == kPushing || in(g, kWhipping, kWhipping2);
    std::int32_t q;
    // A fast cue at a high fence and a slow cue at a low one have no jump of their own and go on
    // to the general choice below. The slow cue still lowers the speed factor.
    if (fast && !high) q = kFastJumpLow;
    else if (slow && high) q = kJumpHigh;
    else if (settings.jumpsRace) q = !high && driven && randBelow(3) == 0 ? kFastJumpLow : high ? kJumpHigh : kJumpLow;
    else q = driven && randBelow(2) == 0 ? kFastJumpLow : high ? kJumpHigh : kJumpLow;
    a.setAnimation(q, 0, force);
    view_.jumpTakeOff(i);
    setJumpSpeedFactor(i, slow);
}

void cRunnerCues::planAnimation(int i, cHorseActor& a, std::int32_t g, bool ended) {
    const auto at = static_cast<std::size_t>(i);
    // A reference, so clearing it further down consumes the cue in state_.
    std::int32_t& cue = state_.jumpCue[at];
    // Other runners change animation just when one has ended. The watched runner may get further
    // without that, but then only for a jump cue, which is forced through.
    if (state_.holdAnimation[at] || (!watched(i) && !ended)) return;
    int force = forceAnimCue;
    if (!ended) {
        if (cue != 1 && cue != 6 && cue != 7) return;
        force = 1;
    }
    int c = planCode(i);
    if (cue == 0 && state_.planOverride[at]) c = state_.planOverride[at];
    // A jump cue cancels pulls that are waiting, or they would be played after the landing.
    if (cue) state_.pullCueA[at] = state_.pullCueB[at] = 0;
    std::int32_t n = 0;
    int jumpKind = 0;
    if (!watched(i) && in(g, kEarlyTakeOffHigh, kLateTakeOffJumpLow)) {
        n = kPushing;
    } else if (state_.pulledUp[at]) {
        const double speed = state_.speed[at];
        // Short of pullUpLimit the horse canters on; from there it stands. These animations are
        // set directly and skip the rules below.
        if (state_.lane[at] < state_.pullUpLimit) {
            if (state_.canterOn[at]) {
                a.setAnimation(kCantering, 0, forceAnimCue);
                a.setSpeedFactor(speed < 0.14 ? 2.5f : 1.7f);
            } else {
                a.setAnimation(kSlowCantering, 0, forceAnimCue);
                a.setSpeedFactor(speed < 0.14 ? 3.2f : 1.8f);
            }
        } else {
            a.setAnimation(kStoodStill, 0, 1);
        }
        return;
    } else if (settings.jumpsRace && state_.runnerStage[at] <= 2 && in(g, kStoodStill, kSlowCantering)) {
        n = g == kSlowCantering ? kRelaxed : g == kWalk ? kHolding : kSlowCantering;
    } else if (cue) {
        // kJump is just a marker here; jump() picks the real animation from the kind kept in
        // jumpKind. Cues other than 1, 6 and 7 that get this far become kHolding.
        n = cue == 1 || cue == 6 || cue == 7 ? kJump : kHolding;
        jumpKind = cue;
        cue = 0;
    } else {
        n = reactionChoice(i, g, c);
    }
    // Overrides what was chosen above, also a jump cue just consumed: past the finish no runner
    // takes off.
    if (finished(i)) n = kRelaxed;
    if (n == 0) return;
    if (n == kJump) {
        jump(i, a, g, jumpKind, force);
        return;
    }
    // Keep the change from the running state believable.
    const auto driving = [](std::int32_t x) { return x == kPushing || in(x, kStretch, kWhipping2); };
    const auto either = [](std::int32_t x, std::int32_t p, std::int32_t q) { return x == p || x == q; };
    // The rules run in order, each seeing what the one before left in n, so moving one changes the
    // result. From kHolding a wish to push becomes kRelaxed, and pushing can follow when that
    // ends; from kPushingPullRight a wish for kHolding becomes kPushing.
    if (driving(n) && in(g, kStoodStill, kStoodStillLegs)) n = kRelaxed;
    if (driving(n) && g == kHolding) n = kRelaxed;
    if (n == kHolding && in(g, kCantering, kSlowCantering)) n = kRelaxed;
    if (n == kCantering && in(g, kPushing, kWhipping2)) n = kHolding;
    if (n == kSlowCantering && g != kHolding && g != kWalk && g != kSlowCantering) n = kHolding;
    if (n == kRelaxed && in(g, kWhipping, kWhipping2)) n = kPushing;
    if (n == kRelaxed && either(g, kHoldingPullRight, kHoldingPullLeft)) n = kHolding;
    if (either(g, kRelaxedLeft, kRelaxedRight)) n = kRelaxed;
    if (either(n, kPushing, kRelaxed) && either(g, kHoldingPullRight, kHoldingPullLeft)) n = kHolding;
    if (either(n, kHolding, kRelaxed) && either(g, kPushingPullRight, kPushingPullLeft)) n = kPushing;
    if (either(n, kPushing, kHolding) && either(g, kRelaxedPullLeft, kRelaxedPullRight)) n = kRelaxed;
    if (n == kHarderWhipping && g == kHarderWhipping) n = kPushing;
    const auto ordinary = [](std::int32_t x) { return x == kHolding || x == kPushing || x == kRelaxed; };
    // After a jump the runner lands into holding, pushing or relaxed. Whipping or a jockey's
    // reaction chosen at that moment gives way to kPushing.
    if (in(g, kEarlyTakeOffHigh, kLateTakeOffJumpLow) && !ordinary(n)) n = kPushing;
    if ((in(g, kJump, kJumpLow) || g == kFastJumpLow) && !ordinary(n)) n = kPushing;
    if (g == kHighHeadPulling && n != kFall && n != kHolding && n != kStumble) n = kHolding;
    a.setAnimation(n, 0, force);
    // Applies to whichever animation was chosen, not just the whipping ones; 0 leaves the actor's
    // factor alone.
    switch (state_.whipStyle[at]) {
    case 0: break;
    case 1: a.setSpeedFactor(1.95f); break;
    case 2: a.setSpeedFactor(1.8f); break;
    default: a.setSpeedFactor(1.6f); break;
    }
}

void cRunnerCues::updateVisibility(int i, cHorseActor& a) {
    const auto at = static_cast<std::size_t>(i);
    const int leader = state_.leader;
    // Without a valid leader the lead is 0, so a runner with progress of 0 or more can't count as
    // left behind.
    const double lead = leader > 0 && leader < kRaceStateRunners ? state_.progress[static_cast<std::size_t>(leader)] : 0.0;
    // With the leader at 1000, a runner below 700 is far enough back to vanish, provided it is
    // also out, held, pulled up or without its jockey.
    if (state_.hideIfBehind[at] && state_.currentStage > 20 && state_.progress[at] < 0.7 * lead) {
        if (!state_.outFlag1[at] && !state_.outFlag2[at] && !state_.outFlag3[at] && !state_.holdAnimation[at] &&
            !state_.pulledUp[at] && !state_.unseatTick[at])
            return;
        a.showHorse(false);
        // An unseated jockey is left to the tick test in updateRunner, so a thrown rider isn't
        // removed early along with the horse.
        if (!state_.unseatTick[at]) a.showJockey(false);
        state_.hideIfBehind[at] = 0;
        return;
    }
    if ((state_.outFlag1[at] || state_.outFlag2[at]) && state_.currentStage >= 16) {
        a.showHorse(false);
        a.showJockey(false);
    }
}

// Not an owning pointer: whoever destroys the interpreter must set this back to null first, or the
// next frame's call would use a dead object.
cRunnerCues* gRunnerCues = nullptr;

void race3dUpdateRunners(bool racing, bool noIdle) {
    if (gRunnerCues) gRunnerCues->update(racing, noIdle);
}

bool cameraRunnerMode() {
    // Without a camera nobody rides along, so gallopSound follows the watched runner alone and no
    // focus events are noted.
    if (!gRaceCamera) return false;
    const int mode = gRaceCamera->getMode();
    return mode == 8 || mode == 11 || mode == 12;
}


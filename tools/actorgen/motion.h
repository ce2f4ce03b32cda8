// The named animations: which clips exist, how many baked samples each spans, and the horse's
// and rider's pose at any point of a clip. The rider is posed on the horse's pose of the same
// moment, so the two match frame by frame.
#pragma once

#include <string>
#include <vector>

#include "tools/actorgen/models.h"

namespace actorgen {

enum class Style {
    Stand, StandHead, StandLegs, Walk, Canter, SlowCanter, Relaxed, Pushing, Holding, Stretch, Whipping,
    HarderWhipping, StretchWhip, Whipping1, Whipping2, RelaxedLeft, RelaxedRight, Salute, HighHead,
    PushPullRight, PushPullLeft, RelaxedPullLeft, RelaxedPullRight, HoldPullRight, HoldPullLeft, PunchLeft,
    HitWhipRight, ReactLeft, ReactRight, KickLeft, KickRight, Stumble, Fall,
    Jump, JumpHigh, JumpLow, FastJumpLow, EarlyHigh, EarlyLow, LateHigh, LateLow,
    LateHighFall, LateLowFall, EarlyLowFall, EarlyHighFall
};

struct Clip {
    std::string name;
    Style style;
    int steps;        // sample steps: the clip spans steps x 60 source frames
    bool loops;
    Style blendFrom;  // transitions: the style the clip leaves
    bool transition = false;  // a clip from the animation listed before it to the one it names
};

// Every animation of the race view, in its id order (1..45), each followed by its transitions.
std::vector<Clip> clipTable();

// Source frames per gait cycle sample.
constexpr int kGallopCycleSteps = 10;

struct PosePair {
    Pose horse, jockey;
};
// The pose at step position s (0..steps) of the clip.
PosePair posesAt(const Model& horse, const Model& jockey, const Clip& clip, float s);

}  // namespace actorgen

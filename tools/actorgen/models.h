// The horse and the jockey: skeletons (35 and 53 bones) and their meshes in the order the race
// view addresses them, in the rest pose the animations start from (the rider crouched in the
// stirrups on the standing horse). Model units: about 1.4 cm; x forward (nose), y up, z left.
#pragma once

#include <vector>

#include "tools/actorgen/mesh_builder.h"
#include "tools/actorgen/rig.h"

namespace actorgen {

struct Model {
    Skeleton skeleton;
    std::vector<MeshBuilder> meshes;  // mesh order of the model file
    size_t triangleCount() const;
};

Model buildHorse();
Model buildJockey();

// Places the race view reads by vertex index.
constexpr int kHorseBodyMesh = 13;
// The far runners' horse: body, legs, hooves and ears in one coarser mesh, after the others.
constexpr int kHorseFarBodyMesh = 14;
// The horse that casts the runner's shadow: the same at the coarsest detail, never shown.
constexpr int kHorseShadowMesh = 15;
constexpr int kHorseProbeVertices[4] = {514, 559, 1080, 1132};
constexpr int kHorseHoofVertices[4] = {1080, 514, 350, 920};  // front right, front left, hind left, hind right
constexpr int kJockeyBodyMesh = 0;
// The rider that casts the runner's shadow: the body at the coarsest detail, never shown.
constexpr int kJockeyShadowMesh = 6;
constexpr int kRiderViewVertex = 466;

// Hoof meshes of the four legs (front left, front right, hind left, hind right).
constexpr int kHoofMeshes[4] = {3, 8, 9, 10};

// Horse joints used by the poses (indices into the skeleton).
namespace horse {
enum : int {
    Root, Pelvis, Spine1, Spine2, Spine3, Neck1, Neck2, Neck3, Head, EarL, EarR, Tail1, Tail2, Tail3, Tail4,
    LegFL = 15, LegFR = 20, LegHL = 25, LegHR = 30,  // five bones each: upper, middle, cannon, pastern, hoof
    Count = 35
};
}
namespace jockey {
enum : int {
    Root, Pelvis, Spine1, Spine2, Spine3, Neck, Head, Cap,
    ClavicleL = 8, UpperArmL, ForearmL, HandL, FingersL,           // 12..21 fingers
    ClavicleR = 22, UpperArmR, ForearmR, HandR, FingersR,          // 26..35 fingers
    ThighL = 36, CalfL, FootL, ToeL, ThighR, CalfR, FootR, ToeR,
    Whip1 = 44, Whip2, ReinL1, ReinL2, ReinL3, ReinR1, ReinR2, ReinR3, Bit,
    Count = 53
};
}

// Points the rider holds and stands on, fixed to horse bones (rest positions).
struct HorseAnchor {
    int bone;
    Vec3 rest;
};
constexpr float kStirrupSide = 26.0f;
HorseAnchor stirrupAnchor(bool left);
HorseAnchor reinHoldAnchor(bool left);
HorseAnchor bitAnchor(bool left);
HorseAnchor saddleAnchor();

}  // namespace actorgen

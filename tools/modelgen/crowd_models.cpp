// Crowd people: standing figures of a hundred-odd triangles in thirteen builds and poses, one mesh
// each, coloured by the band of the clothes cell their parts take.
#include <cmath>
#include <string>

#include "tools/modelgen/models.h"
#include "tools/modelgen/pictures.h"

namespace modelgen {

namespace {

// A band of the clothes cell, in the u range the crowd builder spreads over its columns.
Cell band(const ClothesBand& b) { return {0.02f, b.v0 + 0.005f, 0.31f, b.v1 - 0.005f}; }

struct Build {
    float height = 1.75f;   // metres
    float width = 1.0f;     // shoulder scale
    float leftArm = 0;      // degrees raised forward: 0 down, 180 straight up
    float rightArm = 0;
    bool skirt = false;
    bool hat = false;
    bool coat = false;      // a long top reaching the knees
    float turn = 0;         // degrees about y
};

Build build(int variant) {
    const Build builds[kCrowdPeople] = {
        {},
        {1.82f, 1.1f},
        {1.65f, 0.9f, 0, 0, true},
        {1.78f, 1.0f, 160, 160},          // cheering, both arms up
        {1.70f, 1.0f, 0, 150},            // waving
        {1.80f, 1.05f, 0, 0, false, true, true},
        {1.60f, 0.9f, 70, 70, true},       // binoculars or a race card held up
        {1.25f, 0.75f},                   // a child
        {1.88f, 1.15f, 30, 0, false, true},
        {1.72f, 1.0f, 0, 0, false, false, true, 25},
        {1.68f, 0.95f, 150, 0, true},
        {1.76f, 1.2f, 20, 20, false, false, false, -20},
        {1.62f, 0.9f, 0, 0, true, true},
    };
    return builds[variant % kCrowdPeople];
}

// An arm from the shoulder, raised forward (towards +z) by the angle; a hand at its end.
void arm(MeshBuilder& b, P3 shoulder, float length, float raised) {
    const float a = raised * 3.14159265f / 180;
    const P3 hand = shoulder + P3{0, -std::cos(a) * length, std::sin(a) * length};
    b.tube(shoulder, hand, 0.055f, 4, band(kTop));
    b.box({0.09f, 0.1f, 0.09f}, band(kSkin), Place{hand - P3{0, 0.05f, 0}});
}

}  // namespace

Model crowdPerson(int variant) {
    const Build s = build(variant);
    const float k = s.height / 1.75f, w = s.width;
    Model m{"person" + std::to_string(variant + 1), {}};
    Part& p = m.add("person", kCrowdClothes);
    MeshBuilder& b = p.mesh;
    const float hip = 0.88f * k, shoulder = 1.45f * k, head = 1.6f * k;
    // Legs and shoes, or a skirt over the legs.
    for (float x : {-0.1f * w, 0.1f * w}) {
        b.box({0.06f, 0.07f, 0.2f}, band(kShoes), Place{{x, 0, 0.03f}});
        b.box({0.13f * w, hip - 0.06f, 0.15f}, band(kLegs), Place{{x, 0.06f, 0}});
    }
    if (s.skirt) b.cylinder(0.3f * w, 0.16f * w, 0.45f * k, 6, band(kLegs), Place{{0, hip - 0.3f * k, 0}}, false);
    // Torso (a coat reaches down to the knees), shoulders, neck and head.
    const float torsoFoot = s.coat ? 0.5f * k : hip;
    b.block({-0.2f * w, torsoFoot, -0.12f}, {0.2f * w, shoulder, 0.12f}, band(kTop));
    b.box({0.08f, 0.08f, 0.08f}, band(kSkin), Place{{0, shoulder, 0}});
    b.sphere({0.1f, 0.12f, 0.11f}, 4, 6, band(kSkin), Place{{0, head, 0}});
    if (s.hat) {
        b.cylinder(0.17f, 0.17f, 0.02f, 6, band(kHair), Place{{0, head + 0.08f, 0}});
        b.cylinder(0.1f, 0.09f, 0.12f, 6, band(kHair), Place{{0, head + 0.09f, 0}}, false);
    } else {
        b.box({0.2f, 0.06f, 0.22f}, band(kHair), Place{{0, head + 0.07f, -0.01f}});
    }
    arm(b, {-0.25f * w, shoulder - 0.03f, 0}, 0.62f * k, s.leftArm);
    arm(b, {0.25f * w, shoulder - 0.03f, 0}, 0.62f * k, s.rightArm);
    if (s.turn != 0) b.transform(Place{{0, 0, 0}, s.turn});
    // Stored at 1 / 12 %: the scene scales the people to 12 %.
    m.scale({kMetre / 0.12f, kMetre / 0.12f, kMetre / 0.12f});
    return m;
}

}  // namespace modelgen

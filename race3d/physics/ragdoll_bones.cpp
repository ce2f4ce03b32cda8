/*
 * Chooses the mass, contact and joint settings of a rag doll body from its bone's name. Two
 * ordered tables, one for horses and one for riders, are scanned from the top by a shared lookup,
 * and the first rule whose text occurs in the name wins. A narrower text therefore has to stand
 * above a broader one that it contains. The fall builder asks once for the body and again for the
 * joint to the bone above.
 */
#include "race3d/physics/ragdoll_bones.h"

#include <strings.h>

#include <cstring>

namespace {

constexpr float kQuarterPi = 0.785398f;
constexpr float kHalfPi = 1.5708f;
// makeJoint compares this number with JointKind::Hinge and builds a cone-twist joint for anything
// else, so the values must agree with that enum.
constexpr int kCone = 0, kHinge = 1;

// The torso is heavy and held rigid; the legs bend at the knees and hocks only a little, the neck
// a little more; the tail and ears follow.
const RagdollBoneRule kHorseRules[] = {
    {"Tail", kCone, {0.5f, 0.5f, 0.3f}, 1.0f, false, false},
    {"_Ear", kCone, {0, 0, 0}, 1.0f, true, false},
    {"Neck", kCone, {0.05f, 0.05f, 0.05f}, 1.0f, false, false},
    {"Head", kCone, {0.05f, 0.05f, 0.05f}, 1.0f, false, true},
    {"_Upper", kCone, {0, 0, 0}, 1.0f, false, false},
    {"_Forearm", kHinge, {0, 0.4f, 0}, 1.0f, false, false},
    {"FL_Cannon", kHinge, {0, 0.5f, 0}, 1.0f, false, false},
    {"FR_Cannon", kHinge, {0, 0.5f, 0}, 1.0f, false, false},
    {"FL_", kHinge, {0, 0, 0}, 1.0f, false, false},
    {"FR_", kHinge, {0, 0, 0}, 1.0f, false, false},
    {"_Gaskin", kCone, {0, 0.4f, 0}, 1.0f, false, false},
    {"_Cannon", kCone, {0, 0.4f, 0}, 1.0f, false, false},
    {"_Hoof", kCone, {0, 0, 0}, 1.0f, false, false},
    {"_Pastern", kCone, {0, 0, 0}, 1.0f, false, false},
    {"Pelvis", kCone, {0, 0, 0}, 5.0f, false, false},
    {"Spine", kCone, {0, 0, 0}, 5.0f, false, false},
    {"Root", kCone, {0, 0, 0}, 5.0f, false, false},
    {"", kCone, {0, 0, 0}, 1.0f, false, false},
};

// A limp rider: the spine bends forward at the waist, knees and elbows one way, hips and
// shoulders swing; hands and fingers carry no contact.
const RagdollBoneRule kRiderRules[] = {
    {"Spine1", kHinge, {-kQuarterPi, kHalfPi, 0}, 2.0f, false, false},
    {"Spine", kHinge, {0, 0, 0}, 2.0f, false, false},
    {"Neck", kCone, {0.25f, 0.25f, 0.25f}, 2.0f, false, false},
    {"Head", kCone, {0.25f, 0, 0.25f}, 14.0f, false, true},
    {"Cap", kCone, {0, 0, 0}, 2.0f, true, false},
    {"Thigh", kCone, {kQuarterPi, kQuarterPi, kQuarterPi}, 30.0f, false, false},
    {"Calf", kHinge, {0, kHalfPi, 0}, 2.0f, false, false},
    {"Foot", kCone, {0.5f, 0, 0}, 2.0f, false, false},
    {"Toe", kCone, {0, 0, 0}, 2.0f, true, false},
    {"Clavicle", kCone, {0.25f, 0.25f, 0.25f}, 2.0f, false, false},
    {"UpperArm", kCone, {kQuarterPi, kQuarterPi, kQuarterPi}, 2.0f, false, false},
    {"Forearm", kHinge, {0, kHalfPi, 0}, 2.0f, false, false},
    {"Hand", kCone, {0, 0, 0}, 2.0f, true, false},
    {"Thumb", kCone, {0, 0, 0}, 2.0f, true, false},
    {"Index", kCone, {0, 0, 0}, 2.0f, true, false},
    {"Middle", kCone, {0, 0, 0}, 2.0f, true, false},
    {"Ring", kCone, {0, 0, 0}, 2.0f, true, false},
    {"Little", kCone, {0, 0, 0}, 2.0f, true, false},
    {"Pelvis", kCone, {0, 0, 0}, 30.0f, false, false},
    {"", kCone, {0.25f, 0.25f, 0.25f}, 2.0f, false, false},
};

bool containsIgnoringCase(const char* text, const char* part) {
    const size_t n = std::strlen(part);
    // An empty part matches even an empty text, for which the loop below would not run once.
    if (n == 0) return true;
    // Near the end of text the comparison stops at the terminator, so a part longer than the
    // remainder simply fails.
    for (const char* p = text; *p; ++p)
        if (strncasecmp(p, part, n) == 0) return true;
    return false;
}

// N is deduced from the table, and the returned reference stays valid because the tables are
// static.
template <size_t N>
const RagdollBoneRule& ruleFor(const RagdollBoneRule (&rules)[N], const char* name) {
    // A null name is searched as an empty one. "FL_Cannon" stops at its own hinge rule (0 to 0.5)
    // before reaching "FL_" (0 to 0).
    for (const RagdollBoneRule& r : rules)
        if (containsIgnoringCase(name ? name : "", r.nameContains)) return r;
    return rules[N - 1];
}

}  // namespace

const RagdollBoneRule& horseBoneRule(const char* boneName) { return ruleFor(kHorseRules, boneName); }
const RagdollBoneRule& riderBoneRule(const char* boneName) { return ruleFor(kRiderRules, boneName); }

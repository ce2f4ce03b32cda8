/*
 * Bones go into a flat list, and a pose's rotations and offsets become one local matrix per bone,
 * which a single forward pass chains into model space. Vectors are rows here, so in a matrix
 * product the left factor acts first. A pose needs at least as many bones as its skeleton, in the
 * same order.
 */
#include "tools/actorgen/rig.h"

#include <algorithm>
#include <cmath>

namespace actorgen {

int Skeleton::add(const std::string& name, int parent, const Vec3& rest) {
    bones.push_back({name, parent, rest});
    return static_cast<int>(bones.size()) - 1;
}

// A linear scan; with duplicate names the first one added wins.
int Skeleton::find(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

Vec3 Skeleton::restLocal(int b) const {
    const Bone& bone = bones[static_cast<size_t>(b)];
    // Plain subtraction is enough because rest poses carry no rotation.
    return bone.parent < 0 ? bone.rest : bone.rest - bones[static_cast<size_t>(bone.parent)].rest;
}

Quat axisAngle(const Vec3& axis, float a) {
    Vec3 n;
    vec3Normalize(n, axis);
    const float s = std::sin(a / 2);
    return Quat(n.x * s, n.y * s, n.z * s, std::cos(a / 2));
}

Quat then(const Quat& a, const Quat& b) {
    Quat out;
    quatMultiply(out, a, b);
    return out;
}

Quat eulerXYZ(float roll, float yaw, float pitch) {
    return then(then(axisAngle({1, 0, 0}, roll), axisAngle({0, 1, 0}, yaw)), axisAngle({0, 0, 1}, pitch));
}

Mat4 localMatrix(const Skeleton& s, const Pose& p, int b) {
    const BonePose& bp = p.bones[static_cast<size_t>(b)];
    const Vec3 t = s.restLocal(b) + bp.offset;
    Mat4 r, m;
    mat4RotationQuaternion(r, bp.rotation);
    mat4Translation(m, t.x, t.y, t.z);
    // Rotating before translating turns the bone about its own joint.
    return r * m;
}

std::vector<Mat4> combinedMatrices(const Skeleton& s, const Pose& p) {
    std::vector<Mat4> out(s.bones.size());
    for (size_t b = 0; b < s.bones.size(); ++b) {
        const Mat4 local = localMatrix(s, p, static_cast<int>(b));
        const int parent = s.bones[b].parent;
        // Reads the parent's finished matrix, so a parent must precede its children.
        out[b] = parent < 0 ? local : local * out[static_cast<size_t>(parent)];
    }
    return out;
}

Vec3 transformPoint(const Vec3& v, const Mat4& m) {
    Vec3 out;
    vec3TransformCoord(out, v, m);
    return out;
}

float planeAngle(const Mat4& m) { return std::atan2(m.m[0][1], m.m[0][0]); }

Vec3 solveTwoBone(const Vec3& root, const Vec3& target, float upper, float lower, float bendSign) {
    const float dx = target.x - root.x, dy = target.y - root.y;
    float d = std::sqrt(dx * dx + dy * dy);
    // Stopping 0.01 short of straight or fully folded keeps d above zero for the division below;
    // both lengths must be at least 0.01 or the bounds cross.
    d = std::clamp(d, std::fabs(upper - lower) + 0.01f, upper + lower - 0.01f);
    const float base = std::atan2(dy, dx);
    // Law of cosines for the angle at the root: upper 3, lower 4, d 5 gives 18 / 30 = 0.6, about
    // 53 degrees.
    const float cosA = std::clamp((upper * upper + d * d - lower * lower) / (2 * upper * d), -1.0f, 1.0f);
    const float a = base + bendSign * std::acos(cosA);
    // The target's z is ignored.
    return Vec3(root.x + upper * std::cos(a), root.y + upper * std::sin(a), root.z);
}

}  // namespace actorgen

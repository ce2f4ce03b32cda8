// Skeletons and poses of the race models: bones with rest positions (no rest rotation), a pose as
// each bone's rotation and extra offset, forward kinematics with the engine's matrices, and the
// planar two-bone solve used for legs.
#pragma once

#include <string>
#include <vector>

#include "engine3d/core/maths_matrix.h"

namespace actorgen {

constexpr float kPi = 3.14159265358979f;
inline float radians(float degrees) { return degrees * kPi / 180.0f; }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

struct Bone {
    std::string name;
    int parent = -1;  // earlier in the list
    Vec3 rest;        // model-space joint position at rest
};

struct Skeleton {
    std::vector<Bone> bones;
    int add(const std::string& name, int parent, const Vec3& rest);
    int find(const std::string& name) const;  // -1 when absent
    // The bone's rest offset from its parent.
    Vec3 restLocal(int b) const;
};

struct BonePose {
    Quat rotation{0, 0, 0, 1};
    Vec3 offset;  // added to the rest offset from the parent
};

struct Pose {
    std::vector<BonePose> bones;
    explicit Pose(size_t n = 0) : bones(n) {}
};

// Rotation quaternions as the engine's quaternion matrices read them.
Quat axisAngle(const Vec3& axis, float radians);
// a then b, as the row-vector product of their matrices.
Quat then(const Quat& a, const Quat& b);
// Roll about x, then yaw about y, then pitch about z (radians).
Quat eulerXYZ(float roll, float yaw, float pitch);

// The bone's local matrix (rotation, then the rest offset plus the pose's offset).
Mat4 localMatrix(const Skeleton& s, const Pose& p, int b);
// Every bone's combined (model-space) matrix.
std::vector<Mat4> combinedMatrices(const Skeleton& s, const Pose& p);
Vec3 transformPoint(const Vec3& v, const Mat4& m);
// Angle of the matrix's x axis in the x-y plane.
float planeAngle(const Mat4& m);

// Where the middle joint of a two-bone chain lies so that the chain reaches target from root
// (clamped to its reach); bendSign +1 bends counter-clockwise of the root-target line.
Vec3 solveTwoBone(const Vec3& root, const Vec3& target, float upper, float lower, float bendSign);

}  // namespace actorgen

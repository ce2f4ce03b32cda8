// The geometric tests behind the collision commands: the box test of two objects with the slide
// vector that moves the first back out of the second, the oriented box tests of objects and
// limbs, and a list of free-standing boxes with a slide test and a swept test.
#pragma once

#include <array>

#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/object_record.h"

// Puts the object box and limb box tests under the engine's collision commands.
void collisionTestsInstall();

// The rotation the oriented tests turn an object's box by: its own matrix when it turns freely,
// else its angles, then its pivot matrix when it has one.
Mat4 collisionOrientation(const objectRecord* object);
// The boxes placed at the objects' positions and scaled; when b slides, one component of the
// slide vector is set from the face of b that a crossed since the previous positions.
int boxesOverlapAxisAligned(const objectRecord* a, const objectRecord* b);
bool objectBoxesOverlap(const objectRecord* a, const objectRecord* b, const Vec3& positionA);
int boxCollideWithSlide(const objectRecord* a, const objectRecord* b);
// boxCollideWithSlide after clearing the slide vector.
int boxCollide(objectRecord* a, objectRecord* b);
bool limbBoxesOverlap(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB, const Vec3& offsetA,
                      const Mat4& matrixA, const Vec3& offsetB, const Mat4& matrixB);
std::array<Vec3, 3> boxAxes(const Mat4& m);
bool orientedBoxesOverlap(const Vec3& centreA, const Vec3& halfA, const std::array<Vec3, 3>& axesA,
                          const Vec3& centreB, const Vec3& halfB, const std::array<Vec3, 3>& axesB);

float collisionSlideX();
float collisionSlideY();
float collisionSlideZ();
float objectCollisionRadius(const objectRecord* object);
float objectCollisionCentreX(const objectRecord* object);
float objectCollisionCentreY(const objectRecord* object);
float objectCollisionCentreZ(const objectRecord* object);

// The box list, in insertion order until cleared.
void collisionBoxAdd(float minX, float minY, float minZ, float maxX, float maxY, float maxZ);
void collisionBoxesClear();
int collisionBoxCount();
bool collisionBoxesSlide(const Vec3& prevMin, const Vec3& prevMax, const Vec3& curMin, const Vec3& curMax);
// Walks from start towards end one unit along the longer horizontal axis at a time (step units
// between tests) with a cube of half size radius; stops before the first box met.
bool collisionBoxesSweep(const Vec3& start, const Vec3& end, float radius, int step);
float collisionBoxesSlideX();
float collisionBoxesSlideY();
float collisionBoxesSlideZ();
float collisionBoxesSweepX();
float collisionBoxesSweepY();
float collisionBoxesSweepZ();

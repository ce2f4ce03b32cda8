// Placing, turning, scaling and moving objects by number, and reading positions and angles back.
// A number naming nothing makes a setter do nothing and a getter answer 0.
#pragma once

#include "engine3d/core/maths_vector.h"

struct Mat4;

void objectPosition(int number, float x, float y, float z);
void objectPositionFloat(int number, float x, float y, float z);
// Ignored for an excluded object.
void objectRotate(int number, float ax, float ay, float az);
void objectRotateFloat(int number, float ax, float ay, float az);
void objectRotateX(int number, float angle);
void objectRotateY(int number, float angle);
void objectRotateZ(int number, float angle);
void objectPointAt(int number, float x, float y, float z);
void objectScale(int number, float sx, float sy, float sz);  // percent
void objectMove(int number, float distance);
void objectMoveLeft(int number, float distance);
void objectMoveRight(int number, float distance);
void objectMoveUp(int number, float distance);
void objectMoveDown(int number, float distance);
void objectTurnLeft(int number, float angle);
void objectTurnRight(int number, float angle);
void objectPitchUp(int number, float angle);
void objectPitchDown(int number, float angle);
void objectRollLeft(int number, float angle);
void objectRollRight(int number, float angle);

// World position for a glued object, else the position.
float objectPositionX(int number);
float objectPositionY(int number);
float objectPositionZ(int number);
float objectPositionRawX(int number);
float objectPositionRawY(int number);
float objectPositionRawZ(int number);
float objectAngleX(int number);
float objectAngleY(int number);
float objectAngleZ(int number);
void objectPositionVector(int number, Vec3& out);
void objectAngleVector(int number, Vec3& out);

// Degrees of a rotation matrix, x then y then z.
Vec3 matrixToEuler(const Mat4& m);

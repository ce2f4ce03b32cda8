// Placing and turning cameras: positions, moves along the camera's axes, angles, pointing at
// and following a point, turns about the camera's own axes, an object's orientation taken over,
// the automatic placement in front of new objects, and the getters.
#pragma once

#include "engine3d/core/maths_matrix.h"

void currentCameraSetPosition(float x, float y, float z);
void cameraSetPosition(int n, float x, float y, float z);
// Any number; the view follows at the next update.
void cameraMovePosition(int n, float dx, float dy, float dz);
void currentCameraMove(float distance);
void cameraMove(int n, float distance);
void cameraMoveLeft(int n, float distance);
void cameraMoveRight(int n, float distance);
void cameraMoveUp(int n, float distance);
void cameraMoveDown(int n, float distance);

void currentCameraSetAngles(float x, float y, float z);
void currentCameraSetAngleX(float angle);
void currentCameraSetAngleY(float angle);
void currentCameraSetAngleZ(float angle);
void cameraSetAngles(int n, float x, float y, float z);

void currentCameraPointAt(float x, float y, float z);
void cameraPointAt(int n, float x, float y, float z);
void cameraPointAtSmooth(int n, float x, float y, float z, float speed);
void cameraFollow(int n, float x, float y, float z, float angle, float distance, float height, float smoothing);
void currentCameraFollow(float x, float y, float z, float angle, float distance, float height, float smoothing);
const Vec3& cameraFollowTarget();
void cameraAutoOn();
void cameraAutoOff();
void cameraAutoPlace(float x, float y, float z, float size);

void currentCameraTurnPlus(float angle);
void currentCameraTurnMinus(float angle);
void currentCameraPitchPlus(float angle);
void currentCameraPitchMinus(float angle);
void currentCameraRollPlus(float angle);
void currentCameraRollMinus(float angle);

void cameraUseCustomRotation(int n);
void currentCameraFromObject(int object);
int cameraLastCopiedObject();

float currentCameraPositionX();
float currentCameraPositionY();
float currentCameraPositionZ();
float currentCameraAngleX();
float currentCameraAngleY();
float currentCameraAngleZ();
float cameraPositionX(int n);
float cameraPositionY(int n);
float cameraPositionZ(int n);
float cameraAngleY(int n);
float cameraLookX(int n);
float cameraLookY(int n);
float cameraLookZ(int n);
// out unchanged when the camera is missing.
void cameraLookVector(Vec3& out, int n);
void cameraRightVector(Vec3& out, int n);
void cameraPositionVector(Vec3& out, int n);
void currentCameraLook(Vec3& out);
void currentCameraPosition(Vec3& out);
void currentCameraUp(Vec3& out);
void currentCameraRight(Vec3& out);
void currentCameraViewMatrix(Mat4& out);

// The numbered cameras 0..5000: the table with camera 0 always made by the set-up, the current
// camera, projection, viewports, backdrops, render targets and the per-frame camera passes.
#pragma once

#include <cstdint>

#include "engine3d/core/camera.h"

constexpr int kMaxCameraNumber = 5000;

void cameraSetup();
bool cameraCreate(int n);
void cameraMake(int n);
// Any number, camera 0 too.
void cameraDelete(int n);
// Camera 0 stays.
void cameraDeleteChecked(int n);
bool cameraExists(int n);
cCameraBase* cameraGet(int n);
int cameraFreeNumber();
bool cameraSetCurrent(int n);
int currentCameraNumber();
// The smallest number above n, -1 when none.
int cameraTableNext(int n);
cCameraBase* cameraTableFind(int n);
void cameraTableErase(int n);
void cameraTableDestroy();
int cameraCount();

void cameraSetRange(int n, float nearDistance, float farDistance);
void currentCameraSetRange(float nearDistance, float farDistance);
void cameraSetFov(int n, float degrees);
void currentCameraSetFov(float degrees);
void currentCameraSetAspect(float aspect);
void cameraSetViewport(int n, int left, int top, int right, int bottom);
void currentCameraSetViewport(int left, int top, int right, int bottom);
int cameraViewportX(int n);
int cameraViewportY(int n);
int cameraViewportWidth(int n);
int cameraViewportHeight(int n);
float mainCameraViewportMinZ();
float mainCameraViewportMaxZ();
// The identity when camera n does not exist.
void cameraViewMatrix(Mat4& out, int n);
// out unchanged when camera n does not exist.
void cameraProjectionMatrix(Mat4& out, int n);
void cameraSetMatrices(int n, const float* projection, const float* view);
void passViewMatrix(Mat4& out);
void passProjectionMatrix(Mat4& out);

void currentCameraBackdropOn();
void cameraBackdropOff(int n);
void cameraSetBackdropColour(int n, uint32_t colour);
void currentCameraSetBackdropColour(uint32_t colour);
void currentCameraClear(uint32_t colour);
void cameraClear(int n, uint32_t colour);
void cameraClearRgb(int n, int red, int green, int blue);
void mainCameraSetOrderXYZ();
void mainCameraSetOrderZYX();
void cameraSetOrderXYZ(int n);
void cameraSetOrderZYX(int n);

bool cameraSetRenderTarget(int n, int image, int width, int height);
// format: kCameraTargetFloat for a Direct3D 11 target in floating point (see camera.h).
bool cameraCreateTarget(int n, int image, int width, int height, int formatFlags, int format = 0);
void cameraReleaseTargets();
void cameraSetRecreate(int n, int flag);
void cameraRecreateTargets();
void mainCameraReleaseDepth();
void cameraReleaseAllTargets();
bool currentCameraBindTarget();

// -1 when camera 0 does not exist.
int cameraPassFirst();
void cameraPassBegin();
// 1 when the loop is over.
int cameraPassNext();
int cameraPassNumber();
void cameraPassEnd(int stage);
int currentCameraApply();

// The current camera for picking and screen projection; false when it does not exist.
struct cameraView;
bool cameraCurrentView(cameraView& out);

// Lookup by number within 0..5000, remembered as the last-used camera; none outside or missing.
cCameraBase* cameraLookup(int n);
// The same for the commands that take any number.
cCameraBase* cameraLookupAny(int n);
cCameraBase* currentCamera();

// Runs act on camera n (0..5000) or on the current camera when it exists.
template <typename Act>
void cameraWith(int n, Act act) {
    if (cCameraBase* c = cameraLookup(n)) act(*c);
}
template <typename Act>
void currentCameraWith(Act act) {
    if (cCameraBase* c = currentCamera()) act(*c);
}

// The table's state the placement commands share.
struct cameraTableState {
    int32_t currentCamera = 0;
    cCameraBase* lastUsed = nullptr;
    int32_t passCamera = -1;
    uint8_t targetBound = 0;
    int32_t clipState = 0;
    uint8_t autoPlacement = 1;
    uint8_t placementPending = 1;
};
extern cameraTableState cameraState;

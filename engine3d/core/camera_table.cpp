// The camera table, projection, viewports, backdrops, targets and the per-frame passes.
#include "engine3d/core/camera_table.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "engine3d/core/image_table.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D9.h"

// Owns the numbered cameras and turns the engine's camera commands into work on them. Most
// commands reach a camera through cameraWith or cameraLookup, which also leave it in
// cameraState.lastUsed; currentCameraApply and currentCameraBindTarget then act on that pointer,
// not on the current camera's number. A frame starts with cameraPassFirst, then cameraPassNext
// steps through the other cameras in rising order, with cameraPassBegin preparing the selected
// one, until it returns 1. renderMode must be set before a camera is made, because it picks the
// camera class.
cameraTableState cameraState;

namespace {

// Sole owner of the cameras. The rising key order matters: cameraFreeNumber and cameraTableNext
// both depend on it.
std::map<int32_t, std::unique_ptr<cCameraBase>> cameras;

// In degrees, as in cameraSetFov; it is the same angle as the 1.0814433 radians in
// defaultDx11Projection.
constexpr float kDefaultFieldOfView = 61.962135f;

bool inRange(int n) { return n >= 0 && n <= kMaxCameraNumber; }

// Null for any other renderer, which makes cameraCreate fail.
std::unique_ptr<cCameraBase> makeCamera() {
    if (renderMode == kRendererDirect3D9) return std::make_unique<cCameraDX>();
    if (renderMode == kRendererDirect3D11) return std::make_unique<cCameraDX11>();
    return nullptr;
}

// Gives a new camera its starting view. Camera 0 takes its size and depth range from the viewport
// it reads, the others from camera 0, and a positive screen size in engineSettings replaces both
// for the viewport. With no viewport height and a 1280 by 720 screen, the aspect becomes 1280 /
// 720 = 1.778.
void initialise(int n, cCameraBase& c) {
    int width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
    cCameraBase* main = n == 0 ? &c : cameraTableFind(0);
    // For camera 0, main is c itself, so the viewport has to be read before its size is asked for
    // below.
    if (n == 0) c.readViewport();
    // Main is missing when another camera is made before camera 0; the sizes then stay 0 unless
    // the screen size fills them in.
    if (main) {
        width = main->viewportWidth();
        height = main->viewportHeight();
        minZ = main->viewportMinZ();
        maxZ = main->viewportMaxZ();
    }
    int fullWidth = width, fullHeight = height;
    if (engineSettings.screenWidth > 0 && engineSettings.screenHeight > 0) {
        fullWidth = engineSettings.screenWidth;
        fullHeight = engineSettings.screenHeight;
        minZ = 0.0f;
        maxZ = 1.0f;
        // Without a device there is no viewport to read; the screen stands in for it.
        if (height <= 0) {
            width = fullWidth;
            height = fullHeight;
        }
    }
    c.setViewport(0, 0, fullWidth, fullHeight, minZ, maxZ);
    c.fieldOfView = kDefaultFieldOfView;
    // Falls back to 1 rather than dividing by a zero height.
    c.aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // Zero means no chosen ratio. This has to come before rebuildProjection so that the projection
    // is built with the final aspect.
    if (c.aspectOverride != 0.0f) c.aspect = c.aspectOverride;
    c.rebuildProjection();
    c.setCurrentViewport(0, 0, fullWidth, fullHeight, 0.0f, 1.0f);
    c.position = Vec3();
    c.update();
    c.useOrientation = 0;
    c.rotationOrderXYZ = 1;
    // Camera 0 is left out, so it keeps the backdrop values it was constructed with.
    if (n > 0) {
        c.backdropOn = 1;
        c.backdropColour = 0;
    }
    engineSettings.currentCamera = n;
    c.customViewOn = 0;
    c.clipMode = 0;
    std::fill(std::begin(c.clipPlane), std::end(c.clipPlane), 0.0f);
}

// Expects the right target to be bound already. The clear comes last, once the matrices, viewport
// and clip plane of this camera are in place.
void prepareForDrawing(cCameraBase& c) {
    c.update();
    c.setTargetViewport();
    c.applyClipPlane(cameraState.clipState);
    c.clearBackdrop();
}

// targetBound records which case was taken, so that cameraPassNext knows at the end of the loop
// whether the back buffer must be restored.
void bindOrRestore(cCameraBase& c) {
    if (c.targetImage >= 1) {
        c.bindTarget();
        cameraState.targetBound = 1;
    } else {
        c.restoreBackBuffer();
        cameraState.targetBound = 0;
    }
}

// The camera being drawn, or the current one between passes.
cCameraBase* drawnCamera() {
    // Uses the plain find, so asking for a pass matrix does not change lastUsed. Between passes
    // passCamera is -1 and the search falls through to the current camera.
    if (cCameraBase* c = cameraTableFind(cameraState.passCamera)) return c;
    return cameraTableFind(cameraState.currentCamera);
}

// Under Direct3D 9 the matrices in force are the device's.
bool deviceTransform(D3DTRANSFORMSTATETYPE state, Mat4& out) {
    // On false, out is untouched and the caller falls back to the camera's own matrices.
    if (renderMode != kRendererDirect3D9 || !g_d3d9Device) return false;
    g_d3d9Device->GetTransform(state, &out);
    return true;
}

void defaultDx11Projection(Mat4& out, float aspect) { mat4PerspectiveFovLH(out, 1.0814433f, aspect, 0.1f, 10000.0f); }

}  // namespace

// Leaves lastUsed alone, unlike cameraLookup and cameraLookupAny.
cCameraBase* cameraTableFind(int n) {
    auto at = cameras.find(n);
    return at == cameras.end() ? nullptr : at->second.get();
}

// A miss is stored too: lastUsed becomes null, and currentCameraApply then does nothing until a
// later lookup succeeds.
cCameraBase* cameraLookupAny(int n) { return cameraState.lastUsed = cameraTableFind(n); }

cCameraBase* cameraLookup(int n) {
    if (!inRange(n)) return cameraState.lastUsed = nullptr;
    return cameraLookupAny(n);
}

cCameraBase* currentCamera() { return cameraLookup(cameraState.currentCamera); }

void cameraSetup() {
    cameraState.lastUsed = nullptr;
    cameraState.currentCamera = 0;
    cameraCreate(0);
    cameraState.placementPending = 1;
    engineSettings.currentCamera = 0;
}

// Replaces any camera already at n. The new one is made first, so an unsupported renderer leaves
// the old camera in place; after success, pointers to the old camera are no longer valid.
bool cameraCreate(int n) {
    auto made = makeCamera();
    if (!made) return false;
    cameraTableErase(n);
    // The reference outlives the move below, because moving a unique_ptr does not move the camera
    // it points to.
    cCameraBase& c = *made;
    cameras[n] = std::move(made);
    initialise(n, c);
    return true;
}

// Keeps an existing camera as it is, where cameraCreate would replace it. Number 0 is ignored,
// since cameraSetup makes that one.
void cameraMake(int n) {
    if (n != 0 && !cameraTableFind(n)) cameraCreate(n);
}

void cameraDelete(int n) { cameraTableErase(n); }

void cameraDeleteChecked(int n) {
    if (n >= 1 && n <= kMaxCameraNumber) cameraDelete(n);
}

// Even this query changes lastUsed, to the camera found or to null.
bool cameraExists(int n) { return cameraLookupAny(n) != nullptr; }
cCameraBase* cameraGet(int n) { return cameraLookupAny(n); }

// Walks up from 1 until the first gap. With cameras 0, 1, 2 and 5, n passes 1 and 2, then 5 is not
// 3, so the result is 3. With 1 to 5000 all taken it returns 5001.
int cameraFreeNumber() {
    int n = 1;
    for (auto at = cameras.upper_bound(0); at != cameras.end() && at->first == n; ++at) ++n;
    return n;
}

// Camera 0 is accepted even when it does not exist. Both copies of the number are written together
// so that they agree.
bool cameraSetCurrent(int n) {
    if (!inRange(n) || (n != 0 && !cameraTableFind(n))) return false;
    cameraState.currentCamera = n;
    engineSettings.currentCamera = n;
    return true;
}

int currentCameraNumber() { return cameraState.currentCamera; }

// n itself need not exist, so a pass loop can go on after its camera was deleted: with cameras 0,
// 3 and 7, the next after 3 is 7 whether or not 3 is still there.
int cameraTableNext(int n) {
    auto at = cameras.upper_bound(n);
    return at == cameras.end() ? -1 : at->first;
}

void cameraTableErase(int n) {
    auto at = cameras.find(n);
    if (at == cameras.end()) return;
    // Device targets are released while the camera is still alive, and lastUsed is cleared before
    // the erase so that it cannot point at a destroyed camera.
    at->second->releaseDeviceTargets();
    if (cameraState.lastUsed == at->second.get()) cameraState.lastUsed = nullptr;
    cameras.erase(at);
}

void cameraTableDestroy() {
    while (!cameras.empty()) cameraTableErase(cameras.begin()->first);
    // Shared resources go only after the last camera is gone; the state then returns to its
    // defaults, with current camera 0 and pass camera -1.
    camerasReleaseShared();
    cameraState = cameraTableState();
}

int cameraCount() { return static_cast<int>(cameras.size()); }

// ---- projection, viewport and matrices ----

void cameraSetRange(int n, float nearDistance, float farDistance) {
    cameraWith(n, [&](cCameraBase& c) {
        c.near = nearDistance;
        c.far = farDistance;
        c.rebuildProjection();
        // Only the current camera's projection is applied at once; for another camera just the
        // stored matrix changes.
        if (n == cameraState.currentCamera) c.applyProjection();
    });
}

void currentCameraSetRange(float nearDistance, float farDistance) {
    cameraSetRange(cameraState.currentCamera, nearDistance, farDistance);
}

void cameraSetFov(int n, float degrees) {
    cameraWith(n, [&](cCameraBase& c) {
        c.fieldOfView = degrees;
        c.rebuildProjection();
    });
}

void currentCameraSetFov(float degrees) { cameraSetFov(cameraState.currentCamera, degrees); }

void currentCameraSetAspect(float aspect) {
    currentCameraWith([&](cCameraBase& c) {
        // The ratio is stored twice: aspect is the value in use, while a nonzero aspectOverride is
        // what initialise prefers over a computed ratio.
        c.aspect = c.aspectOverride = aspect;
        c.rebuildProjection();
    });
}

void cameraSetViewport(int n, int left, int top, int right, int bottom) {
    // Turns corners into origin and size: 100, 50, 740, 530 becomes a 640 by 480 viewport at 100,
    // 50. The depth range goes back to 0 to 1.
    cameraWith(n, [&](cCameraBase& c) { c.setCurrentViewport(left, top, right - left, bottom - top, 0.0f, 1.0f); });
}

void currentCameraSetViewport(int left, int top, int right, int bottom) {
    cameraSetViewport(cameraState.currentCamera, left, top, right, bottom);
}

// This getter and the five below return 0 for a missing camera, and each one also changes
// lastUsed.
int cameraViewportX(int n) { cCameraBase* c = cameraLookup(n); return c ? c->viewportX() : 0; }
int cameraViewportY(int n) { cCameraBase* c = cameraLookup(n); return c ? c->viewportY() : 0; }
int cameraViewportWidth(int n) { cCameraBase* c = cameraLookup(n); return c ? c->viewportWidth() : 0; }
int cameraViewportHeight(int n) { cCameraBase* c = cameraLookup(n); return c ? c->viewportHeight() : 0; }
float mainCameraViewportMinZ() { cCameraBase* c = cameraLookup(0); return c ? c->viewportMinZ() : 0.0f; }
float mainCameraViewportMaxZ() { cCameraBase* c = cameraLookup(0); return c ? c->viewportMaxZ() : 0.0f; }

void cameraViewMatrix(Mat4& out, int n) {
    cCameraBase* c = cameraLookup(n);
    out = c ? c->view : mat4Identity();
}

void cameraProjectionMatrix(Mat4& out, int n) {
    if (cCameraBase* c = cameraLookup(n)) out = c->projection;
}

// Each pointer must lead to 16 floats; if either is null, nothing changes. customViewOn makes
// passViewMatrix hand out customView.
void cameraSetMatrices(int n, const float* projection, const float* view) {
    if (!projection || !view) return;
    cameraWith(n, [&](cCameraBase& c) {
        c.projection = Mat4(projection);
        c.view = c.customView = Mat4(view);
        c.customViewOn = 1;
    });
}

// Takes the first that applies: the Direct3D 9 device's matrix, a Direct3D 11 override, the custom
// view, then the camera's own view. Without a camera, out is unchanged.
void passViewMatrix(Mat4& out) {
    if (deviceTransform(D3DTS_VIEW, out)) return;
    cCameraBase* c = drawnCamera();
    if (!c) return;
    auto* dx11 = renderMode == kRendererDirect3D11 ? dynamic_cast<cCameraDX11*>(c) : nullptr;
    out = dx11 && dx11->matrixOverride ? dx11->overrideView : c->customViewOn ? c->customView : c->view;
}

void passProjectionMatrix(Mat4& out) {
    if (deviceTransform(D3DTS_PROJECTION, out)) return;
    cCameraBase* c = drawnCamera();
    if (!c) return;
    if (renderMode != kRendererDirect3D11) {
        out = c->projection;
        return;
    }
    // Under Direct3D 11 the camera's own projection is not used here: it is either the override or
    // the default lens at 16:9.
    auto* dx11 = dynamic_cast<cCameraDX11*>(c);
    if (dx11 && dx11->matrixOverride)
        out = dx11->overrideProjection;
    else
        defaultDx11Projection(out, 1.7777778f);
}

// ---- backdrop and clearing ----

void currentCameraBackdropOn() {
    currentCameraWith([](cCameraBase& c) { c.backdropOn = 1; });
}

void cameraBackdropOff(int n) {
    cameraWith(n, [](cCameraBase& c) { c.backdropOn = 0; });
    // Runs whether or not camera n exists.
    cameraState.placementPending = 0;
}

void cameraSetBackdropColour(int n, uint32_t colour) {
    cameraWith(n, [&](cCameraBase& c) {
        c.backdropColour = colour;
        // Camera 0's colour is mirrored in the engine settings.
        if (n == 0) engineSettings.backdropColour = colour;
    });
}

void currentCameraSetBackdropColour(uint32_t colour) { cameraSetBackdropColour(cameraState.currentCamera, colour); }

void cameraClearRgb(int n, int red, int green, int blue) {
    cameraWith(n, [&](cCameraBase& c) { c.clearRect(red, green, blue); });
}

// Splits a colour with red in bits 16 to 23, so 0xFF8040 becomes 255, 128, 64. The top byte is
// ignored.
void cameraClear(int n, uint32_t colour) {
    cameraClearRgb(n, static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                   static_cast<int>(colour & 0xFF));
}

void currentCameraClear(uint32_t colour) { cameraClear(cameraState.currentCamera, colour); }

void cameraSetOrderXYZ(int n) {
    cameraWith(n, [](cCameraBase& c) { c.rotationOrderXYZ = 1; });
}

void cameraSetOrderZYX(int n) {
    cameraWith(n, [](cCameraBase& c) { c.rotationOrderXYZ = 0; });
}

void mainCameraSetOrderXYZ() { cameraSetOrderXYZ(0); }
void mainCameraSetOrderZYX() { cameraSetOrderZYX(0); }

// ---- render targets ----

bool cameraSetRenderTarget(int n, int image, int width, int height) {
    // Image 0 has to be refused, because a targetImage of 0 means that the camera has no target.
    if (image < 1 || image > kMaxCameraNumber) return false;
    cCameraBase* c = cameraLookup(n);
    if (!c) return false;
    if (renderMode == kRendererDirect3D9 && g_d3d9MultiSampleType != D3DMULTISAMPLE_NONE) {
        if (!c->setMultisampledTarget(image, width, height)) return false;
        c->setCurrentViewport(0, 0, width, height, 0.0f, 1.0f);
        return true;
    }
    return cameraCreateTarget(n, image, width, height, 0);
}

bool cameraCreateTarget(int n, int image, int width, int height, int formatFlags, int format) {
    cCameraBase* c = cameraLookup(n);
    if (!c || !c->setRenderTarget(image, width, height, formatFlags, format)) return false;
    // Reached only after the target was made, so a failure leaves the old viewport in force.
    c->setCurrentViewport(0, 0, width, height, 0.0f, 1.0f);
    return true;
}

// For each camera with a target, objects drop the image before it is erased, under Direct3D 9.
// releaseTarget comes last because the steps before it still need targetImage. An image that is
// already gone does not stop the target's release.
void cameraReleaseTargets() {
    for (auto& [number, c] : cameras) {
        if (c->targetImage == 0) continue;
        if (cImageData* image = imageData(c->targetImage)) {
            if (renderMode == kRendererDirect3D9) objectsForgetImage(image);
            imageErase(c->targetImage);
        }
        c->releaseTarget();
    }
}

void cameraSetRecreate(int n, int flag) {
    cameraWith(n, [&](cCameraBase& c) { c.restoreTarget = flag ? 1 : 0; });
}

void cameraRecreateTargets() {
    for (auto& [number, c] : cameras) {
        if (!c->restoreTarget || c->targetWidth == 0) continue;
        // Copied first, because the calls below set up a target on this same camera. They add and
        // remove no cameras, so the loop over the map stays valid.
        const int image = c->previousTargetImage, width = c->targetWidth, height = c->targetHeight;
        // If multisampling is off by now, cameraSetRenderTarget makes an ordinary target instead.
        if (c->multisampledTarget)
            cameraSetRenderTarget(number, image, width, height);
        else
            cameraCreateTarget(number, image, width, height, 0, c->floatColour ? kCameraTargetFloat : 0);
    }
}

void mainCameraReleaseDepth() {
    if (cCameraBase* c = cameraTableFind(0)) c->releaseSharedDepth();
}

// Camera 0 gives up only the shared depth here, while the others release all their device targets.
void cameraReleaseAllTargets() {
    mainCameraReleaseDepth();
    for (auto& [number, c] : cameras)
        if (number != 0) c->releaseDeviceTargets();
}

// Works on the camera of the latest lookup. The result reads in reverse: false when a target was
// bound, true when there was no camera or no target to bind.
bool currentCameraBindTarget() {
    cCameraBase* c = cameraState.lastUsed;
    if (!c || c->targetImage == 0) return true;
    c->bindTarget();
    cameraState.targetBound = 1;
    return false;
}

// ---- per-frame passes ----

int cameraPassFirst() {
    // The frame starts with camera 0; without it passCamera becomes -1 and the caller gets -1.
    cCameraBase* c = cameraLookup(0);
    cameraState.passCamera = c ? 0 : -1;
    engineSettings.passCamera = cameraState.passCamera;
    if (!c) return -1;
    if (c->targetImage >= 1) {
        c->bindTarget();
        cameraState.targetBound = 1;
    }
    prepareForDrawing(*c);
    return 0;
}

void cameraPassBegin() {
    cCameraBase* c = cameraLookupAny(cameraState.passCamera);
    if (!c) return;
    // The target is bound first, so that the viewport and the clear in prepareForDrawing apply to
    // it.
    bindOrRestore(*c);
    prepareForDrawing(*c);
}

// Only selects the next camera; cameraPassBegin does the drawing set-up. With cameras 0 and 2, the
// first call selects 2 and returns 0, and the second finds none and returns 1.
int cameraPassNext() {
    cameraState.passCamera = cameraTableNext(cameraState.passCamera);
    engineSettings.passCamera = cameraState.passCamera;
    if (cameraState.passCamera != -1) {
        cameraLookupAny(cameraState.passCamera);
        return 0;
    }
    if (cCameraBase* main = cameraLookup(0)) {
        // If the last camera drew into an image, the back buffer has to return before camera 0
        // finishes the frame.
        if (cameraState.targetBound) {
            main->restoreBackBuffer();
            cameraState.targetBound = 0;
        }
        main->finishCameras(cameraState.clipState);
    }
    return 1;
}

int cameraPassNumber() { return cameraState.passCamera; }

// Stage 0 returns to the back buffer, stage 1 binds camera 0's target, both with the full
// viewport. Other stages only look up camera 0.
void cameraPassEnd(int stage) {
    cCameraBase* main = cameraLookup(0);
    if (!main) return;
    if (stage == 0) {
        main->restoreBackBuffer();
        main->setFullViewport();
    } else if (stage == 1) {
        main->bindTargetFullViewport();
    }
}

int currentCameraApply() {
    if (!cameraState.lastUsed) return 0;
    cameraState.lastUsed->update();
    return 1;
}

bool cameraCurrentView(cameraView& out) {
    cCameraBase* c = currentCamera();
    if (!c) return false;
    out.position = c->position;
    out.view = c->view;
    out.projection = c->projection;
    // Under Direct3D 11 the override wins, then the default lens with the screen's own ratio. With
    // no screen height, the camera's projection copied above stays.
    if (renderMode == kRendererDirect3D11) {
        auto* dx11 = dynamic_cast<cCameraDX11*>(c);
        if (dx11 && dx11->matrixOverride)
            out.projection = dx11->overrideProjection;
        else if (engineSettings.screenHeight > 0)
            defaultDx11Projection(out.projection, static_cast<float>(engineSettings.screenWidth) /
                                                      static_cast<float>(engineSettings.screenHeight));
    }
    out.viewportX = c->viewportX();
    out.viewportY = c->viewportY();
    out.viewportWidth = c->viewportWidth();
    out.viewportHeight = c->viewportHeight();
    return true;
}

#include "race3d/camera/race_camera.h"

#include <algorithm>
#include <cmath>

#include "course/route/course_route.h"
#include "course/terrain/terrain_manager.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/lights.h"
#include "engine3d/core/maths_vector.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/core/KMiscTools.h"
#include "engine3d/render/render.h"
#include "framework/input/KInput.h"
#include "race3d/actors/horse_actor.h"

cRaceCamera* gRaceCamera = nullptr;

raceCameraInput::raceCameraInput()
    : keyDown([](int key) { return isKeyDown(key); }),
      keyReleased([](int key) {
          // Down when last asked and up now: true once for each press.
          static bool wasDown[kKeyCount] = {};
          if (key < 0 || key >= kKeyCount) return false;
          const bool down = isKeyDown(key);
          const bool released = wasDown[key] && !down;
          wasDown[key] = down;
          return released;
      }),
      mouseX([] { return static_cast<int>(getMouseX()); }),
      mouseY([] { return static_cast<int>(getMouseY()); }),
      wheel([] { return static_cast<int>(takeMouseWheelDelta()); }),
      milliseconds([] { return KMiscTools::getMilliseconds(); }),
      frameSeconds([] { return k3dTimeSeconds(); }),
      displayOrientation([] { return 0; }),
      riderView([](const cHorseActor& actor, float* head, float* heading) {
          actor.riderViewPoint(head[0], head[1], head[2], heading[0], heading[1], heading[2]);
      }),
      headsetRendering([] { return K3D::headsetActive; }),
      headsetAngle([] { return K3D::headsetYaw; }) {}

raceCameraInput gRaceCameraInput;

namespace {

// When the look inputs were last both released; one stamp for the whole process.
std::uint32_t lookReleasedMs = 0;

constexpr float kSideFollowEyeRaise = 15.0f;

int makeHelper(bool (*make)(int, float), float size) {
    const int number = objectFreeNumber();
    if (!make(number, size)) return 0;
    objectSetTag(number, kRaceHelperTag);
    objectHide(number);
    return number;
}

Vec3 positionOf(int object) {
    const objectRecord* record = objectGet(object);
    return record ? record->position : Vec3(0.0f, 0.0f, 0.0f);
}

}  // namespace

cRaceCamera::cRaceCamera(course::cCourseRoute* r) : route(r) {
    mouseX = gRaceCameraInput.mouseX();
    mouseY = gRaceCameraInput.mouseY();
    lightNormalizeNormals();

    flyEye = makeHelper(objectMakeCube, 5.0f);
    flyTarget = makeHelper(objectMakeCube, 5.0f);
    turnMarker = makeHelper(objectMakeCube, 10.0f);
    eyeMarker = makeHelper(objectMakeSphere, 10.0f);
    targetMarker = makeHelper(objectMakeCube, 5.0f);
    if (route) route->positionAtPercent(nullptr, targetMarker, -1, 0.0, true, false);
    targetSmoother = std::make_unique<cCameraSmoother>(targetMarker, false);
    eyeSmoother = std::make_unique<cCameraSmoother>(eyeMarker, false);

    sideTargetMarker = makeHelper(objectMakeSphere, 20.0f);
    sideEyeMarker = makeHelper(objectMakeSphere, 20.0f);
    objectColour(sideTargetMarker, rgb(0, 0, 255));
    objectColour(sideEyeMarker, rgb(0, 0, 100));
    objectSetWireframe(sideTargetMarker, 1);
    objectSetWireframe(sideEyeMarker, 1);
    sideTargetSmoother = std::make_unique<cCameraSmoother>(sideTargetMarker, false);
    sideEyeSmoother = std::make_unique<cCameraSmoother>(sideEyeMarker, false);
}

cRaceCamera::~cRaceCamera() {
    sideTargetSmoother.reset();
    sideEyeSmoother.reset();
    targetSmoother.reset();
    eyeSmoother.reset();
    for (int object : {flyEye, flyTarget, turnMarker, eyeMarker, targetMarker, sideTargetMarker, sideEyeMarker})
        if (object != 0) objectDelete(object);
}

float cRaceCamera::groundAt(float x, float z) const { return terrain ? terrain->getHeight(x, z) : 0.0f; }

void cRaceCamera::relight() {
    lightSetAmbient(50);
    lightSetAmbientColour(rgb(100, 100, 100));
    Vec3 look(0.0f, 0.0f, 1.0f);
    currentCameraLook(look);
    lightSetDirectional(1, look.x, -0.25f, look.z, 0.65f, 0.65f, 0.65f, 1000.0f, 1.0125f);
    lightSetDirectional(2, look.x, -0.25f, -look.z, 0.03f, 0.03f, 0.03f, 1000.0f, 1.0f);
}

void cRaceCamera::followAtPercent(float percent, bool snap, int) {
    routeCursor = 0;
    if (mode != raceCameraMode::kFlyOver) followPercent = percent;
    if (route) route->positionAtPercent(&routeCursor, eyeMarker, targetMarker, percent - followOffset, true, false);
    objectRecord* target = objectGet(targetMarker);
    objectRecord* eye = objectGet(eyeMarker);
    if (target && eye) {
        if (terrain) target->position.y = groundAt(target->position.x, target->position.z);
        // Always from the target: past the end of the route nothing is placed, and an eye moved
        // on from where it stood would drift sideways frame after frame.
        eye->angles = target->angles;
        eye->position = target->position;
        objectUpdateDirections(eye);
    }
    float side = mode == raceCameraMode::kFlyOver ? flyoverDistance : distance;
    if (mirrored == 1) side = -side;
    objectMoveLeft(eyeMarker, side);
    objectMoveUp(eyeMarker, height);
    const float f = snap ? 1.0f : shareAtRate(3.2f, gRaceCameraInput.frameSeconds());
    frameFollow(snap, f);
    targetSmoother->update(f, followOffset);
    eyeSmoother->update(f, followOffset);
}

namespace {

// How much of the picture's width the framed runners may take, and the half length of a horse
// and rider about its point (the picture holds them whole).
constexpr float kFramedWidth = 0.8f, kHalfBody = 16.0f;
// The eye stands at least this far from the nearest framed runner.
constexpr float kNearestFramed = 30.0f, kNearestOther = 45.0f;
// The nearest of the distance presets (45 x 1).
constexpr float kClosestPreset = 45.0f;
// Route units a second: faster than any runner gallops.
constexpr float kFastestRunner = 250.0f;

// The tangent of half the current camera's picture width.
float halfWidthTangent() {
    const cCameraBase* c = cameraGet(0);
    const float fov = c ? c->fieldOfView : 45.0f;
    const float aspect = c ? (c->aspectOverride != 0.0f ? c->aspectOverride : c->aspect) : 4.0f / 3.0f;
    return std::tan(fov * 3.14159265f / 360.0f) * aspect;
}

}  // namespace

void cRaceCamera::frameFollow(bool snap, float share) {
    objectRecord* target = objectGet(targetMarker);
    objectRecord* eye = objectGet(eyeMarker);
    const bool framing = mode == raceCameraMode::kSideFollow || mode == raceCameraMode::kSideFollowTurn ||
                         mode == raceCameraMode::kTurnToFollow || mode == raceCameraMode::kCoursePoint;
    if (!framing || framed.empty() || !target || !eye) {
        lastFramedValid = false;
        return;
    }
    // The route's frame at the followed place: along the route, and across it towards the eye.
    const Vec3 onRoute = target->position;
    float sx = eye->position.x - onRoute.x, sz = eye->position.z - onRoute.z;
    const float sideLength = std::sqrt(sx * sx + sz * sz);
    if (sideLength < 1e-3f) return;
    sx /= sideLength, sz /= sideLength;
    const float fx = -sz, fz = sx;
    float lo = 1e30f, hi = -1e30f;
    for (const Vec3& p : framed) {
        const float a = (p.x - onRoute.x) * fx + (p.z - onRoute.z) * fz;
        lo = std::min(lo, a), hi = std::max(hi, a);
    }
    const float middle = (lo + hi) / 2.0f;
    const Vec3& followed = framed.front();
    const float followedAcross = (followed.x - onRoute.x) * sx + (followed.z - onRoute.z) * sz;
    // The chosen distance counts from the followed runner; further back when the others would
    // spill out of the picture, and never on top of the nearest.
    // Distances are the eye's, which stands high above the ground in the overhead view: only
    // what the height leaves of them is needed across the ground.
    const float tangent = halfWidthTangent() * kFramedWidth;
    const float high = height + kSideFollowEyeRaise;
    const auto across = [high](float reach) { return std::sqrt(std::max(0.0f, reach * reach - high * high)); };
    float need = 0.0f;
    for (const Vec3& p : framed) {
        const float a = (p.x - onRoute.x) * fx + (p.z - onRoute.z) * fz;
        const float c = (p.x - onRoute.x) * sx + (p.z - onRoute.z) * sz;
        need = std::max({need, c + across((std::fabs(a - middle) + kHalfBody) / tangent), c + across(kNearestFramed)});
    }
    // A runner of the field passing between the eye and the framed ones would fill the picture.
    for (const Vec3& p : keptClear)
        need = std::max(need, (p.x - onRoute.x) * sx + (p.z - onRoute.z) * sz + across(kNearestOther));
    // The chosen distance still tells where the picture needs the eye further back: each preset
    // (and the keys) moves it on from there.
    const float back = std::max(followedAcross + distance, need + std::max(0.0f, distance - kClosestPreset));
    Vec3 aim(onRoute.x + fx * middle + sx * followedAcross, onRoute.y, onRoute.z + fz * middle + sz * followedAcross);
    if (terrain) aim.y = groundAt(aim.x, aim.z);
    const float eyeRaise = eye->position.y - onRoute.y;
    Vec3 from(aim.x + sx * (back - followedAcross), 0.0f, aim.z + sz * (back - followedAcross));
    from.y = (terrain ? groundAt(from.x, from.z) : aim.y) + eyeRaise;
    // A smoother that moves share of its way a frame trails a steady motion by (1 - share) /
    // share of a frame's step: both markers lead by that much, so the pair settles on the runners.
    // The step is the route place's (the followed runner's pace), not the aim's, which jumps as
    // the leaders change; no faster than a runner gallops.
    Vec3 lead(0.0f, 0.0f, 0.0f);
    const float dt = gRaceCameraInput.frameSeconds();
    if (!snap && lastFramedValid && share > 0.0f && share < 1.0f && dt > 0.0f) {
        float stepX = onRoute.x - lastFramedTarget.x, stepZ = onRoute.z - lastFramedTarget.z;
        const float step = std::sqrt(stepX * stepX + stepZ * stepZ), most = kFastestRunner * dt;
        if (step > most) stepX *= most / step, stepZ *= most / step;
        const float k = (1.0f - share) / share;
        lead = Vec3(stepX * k, 0.0f, stepZ * k);
    }
    lastFramedTarget = onRoute;
    lastFramedValid = true;
    target->position = Vec3(aim.x + lead.x, aim.y, aim.z + lead.z);
    eye->position = Vec3(from.x + lead.x, from.y, from.z + lead.z);
}

void cRaceCamera::setMode(int newMode, bool resetToStart, bool snap) {
    steerYaw = 0.0f;
    routeCursor = 0;
    modeStartMs = gRaceCameraInput.milliseconds();
    const bool riding = newMode == raceCameraMode::kRider || newMode == raceCameraMode::kBehindLow ||
                        newMode == raceCameraMode::kBehindHigh;
    if (!riding && riderActor) releaseRider();
    if (newMode == mode) return;
    mode = newMode;
    if (resetToStart) {
        followAtPercent(0.0f, snap);
        followPercent = 0.0f;
    }
    if (mode == raceCameraMode::kSideFollow) {
        followAtPercent(followPercent, snap);
    } else if (mode == raceCameraMode::kFinishLine) {
        followAtPercent(100.0f, snap);
        const Vec3 eye = positionOf(eyeMarker);
        const Vec3 target = positionOf(targetMarker);
        const float ground = groundAt(target.x, target.z);
        currentCameraSetPosition(eye.x, height + ground + 15.0f, eye.z);
        currentCameraPointAt(target.x, ground, target.z);
    } else if (mode == raceCameraMode::kFree) {
        freeAngleX = currentCameraAngleX();
        freeAngleY = currentCameraAngleY();
    }
    update(false, false, 0.0f);
}

void cRaceCamera::trackRunner(float percent) {
    // Past the end of the route the pair stays where it last stood instead of moving on again.
    objectRecord* target = objectGet(sideTargetMarker);
    objectRecord* eye = objectGet(sideEyeMarker);
    if (placeOnRoute(sideTargetMarker, percent) && target && eye) {
        eye->position = target->position;
        eye->angles = target->angles;
        objectUpdateDirections(eye);
        for (int object : {sideTargetMarker, sideEyeMarker}) {
            objectMoveUp(object, 8.5f);
            objectMove(object, 38.0f);
        }
        if (route->isLeftHanded())
            objectMoveLeft(sideEyeMarker, 45.0f);
        else
            objectMoveRight(sideEyeMarker, 45.0f);
        objectMoveUp(sideEyeMarker, 8.5f);
    }
    const float f = shareOfFrame(0.5f, gRaceCameraInput.frameSeconds());
    sideTargetSmoother->update(f, 0.0f);
    sideEyeSmoother->update(f, 0.0f);
}

void cRaceCamera::setRiderActor(cHorseActor* actor) {
    riderActor = actor;
    mode = raceCameraMode::kRider;
}

void cRaceCamera::attachToRunner(cHorseActor* actor, int ridingMode) {
    setRiderActor(actor);
    setMode(ridingMode, false, false);
}

void cRaceCamera::toggleSide() {
    mirrored ^= 1;
    followAtPercent(followPercent, true);
    relight();
}

void cRaceCamera::setHeightPreset(int n) {
    setMode(raceCameraMode::kSideFollow, false, false);
    height = 20.0f * static_cast<float>(n) - 70.0f;
}

void cRaceCamera::setDistancePreset(int n) {
    setMode(raceCameraMode::kSideFollow, false, false);
    distance = 45.0f * static_cast<float>(n);
}

void cRaceCamera::overheadView() {
    setMode(raceCameraMode::kSideFollow, false, false);
    distance = 10.0f;
    height = 150.0f;
}

bool cRaceCamera::placeOnRoute(int object, float percent) {
    int cursor = -1;  // left alone when the route holds no such place
    if (route) route->positionAtPercent(&cursor, object, -1, percent, true, false);
    return cursor != -1;
}

void cRaceCamera::placeTurnMarker(float percent) {
    if (route) route->positionAtPercent(nullptr, turnMarker, -1, percent, true, false);
}

float cRaceCamera::eyeGround() const {
    const Vec3 eye = positionOf(eyeMarker);
    float ground = eye.y + kSideFollowEyeRaise;
    if (terrain) {
        const int tile = terrain->tileIndexAt(eye.x, eye.z);
        if (tile >= 0) ground = terrain->tile(tile)->getHeight(eye.x, eye.z) + kSideFollowEyeRaise;
    }
    return ground;
}

void cRaceCamera::getFollowPose(float& ex, float& ey, float& ez, float& tx, float& ty, float& tz) const {
    const float ground = eyeGround();
    ex = eyeSmoother->getX();
    ey = height + ground;
    ez = eyeSmoother->getZ();
    tx = targetSmoother->getX();
    ty = ground;
    tz = targetSmoother->getZ();
}

void cRaceCamera::update(bool lookLeft, bool lookRight, float analog) {
    const raceCameraInput& in = gRaceCameraInput;
    const float dt = in.frameSeconds();
    // The lights are aimed along the view as this frame leaves it, whichever way the frame ends:
    // aimed before the camera moves, a frame drawn right after a course load (the camera not yet
    // placed, or left where the last course had it) was lit from another side.
    struct RelightOnExit {
        cRaceCamera& camera;
        ~RelightOnExit() { camera.relight(); }
    } relightOnExit{*this};

    float leftLimit = -90.0f, rightLimit = 90.0f;
    if (analog == 0.0f) {
        const std::uint32_t now = in.milliseconds();
        if (!lookLeft && !lookRight)
            lookReleasedMs = now;
        else if (lookLeft && now - lookReleasedMs > 1000)
            leftLimit = -140.0f;
        else if (lookRight && now - lookReleasedMs > 1000)
            rightLimit = 140.0f;
    }
    if (riderActor && ridingView(lookLeft, lookRight, analog, leftLimit, rightLimit)) return;

    if (in.keyReleased(kKeyReturn)) {
        mirrored ^= 1;
        followAtPercent(followPercent, true);
        relight();
    }
    if (in.keyDown(kKeyDown)) distance += 40.0f * dt;
    if (in.keyDown(kKeyUp)) {
        distance -= 40.0f * dt;
        if (distance <= 10.0f) distance = 10.0f;
    }
    if (in.keyDown(kKeyHome)) height += 20.0f * dt;
    if (in.keyDown(kKeyEnd)) height -= 20.0f * dt;

    const bool right = in.keyDown(kKeyRight), left = in.keyDown(kKeyLeft);
    if (right || left) {
        // Right wins when both are held; the mirrored side swaps the keys.
        const bool raise = right ? mirrored == 1 : mirrored == 0;
        if (raise) {
            followOffset += 0.5f * dt;
        } else {
            followOffset -= 0.5f * dt;
            if (followOffset <= 0.0f) followOffset = 0.0f;
        }
    }

    if (in.keyReleased(kKeyF2)) setMode(raceCameraMode::kSideFollow, false, false);
    if (in.keyReleased(kKeyF3)) mode = raceCameraMode::kTurnToFollow;
    if (in.keyReleased(kKeyF4)) setMode(raceCameraMode::kFinishLine, false, false);
    if (mode == raceCameraMode::kFinishLine) {
        // Without a runner to watch the camera keeps its aim instead of turning to the origin.
        if (objectGet(watchedObject)) {
            const Vec3 watched = positionOf(watchedObject);
            currentCameraPointAt(watched.x, groundAt(watched.x, watched.z), watched.z);
        }
        return;
    }
    if (in.keyReleased(kKeyF5)) setMode(raceCameraMode::kHold, false, false);
    if (mode == raceCameraMode::kFlyOver) flyOver(dt);

    if (in.keyDown(kKeyF1)) setMode(raceCameraMode::kFree, false, false);
    if (mode == raceCameraMode::kCoursePoint && !coursePoint(dt)) return;

    if (mode == raceCameraMode::kTurnToFollow) {
        const Vec3 target = positionOf(targetMarker);
        currentCameraPointAt(target.x, groundAt(target.x, target.z) + 15.0f, target.z);
    } else if (mode == raceCameraMode::kSideFollow || mode == raceCameraMode::kSideFollowTurn) {
        float ex, ey, ez, tx, ty, tz;
        getFollowPose(ex, ey, ez, tx, ty, tz);
        currentCameraSetPosition(ex, ey, ez);
        currentCameraPointAt(tx, ty, tz);
        if (mode == raceCameraMode::kSideFollowTurn) {
            const Vec3 turn = positionOf(turnMarker);
            currentCameraPointAt(turn.x, groundAt(turn.x, turn.z) + 15.0f, turn.z);
        }
    }

    if (mode == raceCameraMode::kFree) freeCamera(dt);
}

void cRaceCamera::flyOver(float dt) {
    followAtPercent(followPercent, false);
    // Only a pair placed afresh moves aside: one left standing past the end of the route has
    // moved already.
    if (placeOnRoute(flyEye, followPercent)) objectMoveRight(flyEye, 20.0f);
    if (placeOnRoute(flyTarget, followPercent + 0.32f)) {
        objectMoveRight(flyTarget, 20.0f);
        Vec3 target = positionOf(flyTarget);
        objectPosition(flyTarget, target.x, groundAt(target.x, target.z) + 20.0f, target.z);
    }
    const Vec3 target = positionOf(flyTarget);

    const float oldX = currentCameraAngleX(), oldY = currentCameraAngleY(), oldZ = currentCameraAngleZ();
    const Vec3 eye = positionOf(flyEye);
    const float eyeHeight = groundAt(eye.x, eye.z) + 44.0f;
    currentCameraSetPosition(eye.x, eyeHeight, eye.z);
    currentCameraPointAt(target.x, eyeHeight, target.z);
    if (followPercent > 0.0001f) {
        const float t = shareAtRate(1.5f, dt);
        currentCameraSetAngles(angleLerp(oldX, currentCameraAngleX(), t), angleLerp(oldY, currentCameraAngleY(), t),
                               angleLerp(oldZ, currentCameraAngleZ(), t));
    }
    const double length = route ? route->raceDistance() : 0.0;
    if (gRaceCameraInput.milliseconds() - modeStartMs > 1500 && followPercent < 100.0f && length > 0.0) {
        // 20 times the race distance in feet a second, as a percentage.
        followPercent += static_cast<float>(dt * 20.0 / (length / 6.0 / 103.0 * 500.0) * 1000.0);
    }
}

bool cRaceCamera::coursePoint(float dt) {
    float px = 0.0f, py = 0.0f, pz = 0.0f;
    if (route) route->standViewPoint(px, py, pz);
    if (px == 0.0f && py == 0.0f && pz == 0.0f) {
        setMode(raceCameraMode::kFinishLine, false, false);
        return false;
    }
    Vec3 target = positionOf(targetMarker);
    target.y = groundAt(target.x, target.z) + 15.0f;
    currentCameraSetPosition(px, py, pz);
    currentCameraPointAt(target.x, target.y, target.z);
    const float reach = pointDistance(px, py, pz, target.x, target.y, target.z) - 50.0f;
    if (reach < zoom) zoom = reach;
    currentCameraMove(zoom);
    currentCameraPointAt(target.x, target.y, target.z);
    const int wheel = gRaceCameraInput.wheel();
    if (wheel > 0) zoom += dt * 5000.0f;
    if (wheel < 0) zoom -= dt * 5000.0f;
    if (zoom < 0.0f) zoom = 0.0f;
    return true;
}

void cRaceCamera::freeCamera(float dt) {
    const raceCameraInput& in = gRaceCameraInput;
    const int x = in.mouseX(), y = in.mouseY();
    const float dx = static_cast<float>(mouseX - x), dy = static_cast<float>(mouseY - y);
    freeAngleX = angleWrap360(freeAngleX - dy * 0.2f);
    freeAngleY = angleWrap360(freeAngleY - dx * 0.2f);
    const float step = dt * 200.0f;
    if (in.keyDown(kKeyA)) cameraMoveLeft(0, step);
    if (in.keyDown(kKeyD)) cameraMoveRight(0, step);
    if (in.keyDown(kKeyW)) currentCameraMove(step);
    if (in.keyDown(kKeyS)) currentCameraMove(-step);
    currentCameraSetAngles(freeAngleX, freeAngleY, currentCameraAngleZ());
    mouseX = x;
    mouseY = y;
}

void setCameraPose(float x, float y, float z, float angleX, float angleY, float angleZ) {
    currentCameraSetPosition(x, y, z);
    currentCameraSetAngles(angleX, angleY, angleZ);
}

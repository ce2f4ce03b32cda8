// The race camera: places camera 0 for every frame of a watched race. It follows a runner along
// the route from the side (the default), watches the finish line, flies over the course before
// the start, rides with a runner, stands at the course's camera point or flies free. It moves
// hidden markers along the route and follows them with smoothers; a second smoothed pair beside
// the leader feeds the renderer's extra camera. Every frame it aims the two directional lights
// along the view.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine3d/core/maths_vector.h"
#include "race3d/camera/camera_smoother.h"

class cTerrainManager;
class cHorseActor;
namespace course {
class cCourseRoute;
}

// Camera modes.
namespace raceCameraMode {
enum : std::int32_t {
    kNone = 0,
    kFree = 1,
    kSideFollow = 2,
    kTurnToFollow = 3,
    kFinishLine = 4,
    kHold = 6,
    kFlyOver = 7,
    kRider = 8,
    kSideFollowTurn = 9,
    kCoursePoint = 10,
    kBehindLow = 11,
    kBehindHigh = 12,
};
}

// The hidden helper objects of the race view carry this tag.
constexpr int kRaceHelperTag = 777;

// Framework key indexes the camera reads.
constexpr int kKeyLeft = 0, kKeyUp = 1, kKeyDown = 2, kKeyRight = 3, kKeyReturn = 7;
constexpr int kKeyF1 = 10, kKeyF2 = 11, kKeyF3 = 12, kKeyF4 = 13, kKeyF5 = 14;
constexpr int kKeyA = 25, kKeyD = 28, kKeyS = 43, kKeyW = 47, kKeyEnd = 93, kKeyHome = 94;

// Where the camera reads keys, mouse, clock and frame time; the framework's and the engine's
// unless replaced.
struct raceCameraInput {
    raceCameraInput();
    std::function<bool(int key)> keyDown;
    // True once after the key went down and up (the default watches the keys it is asked about).
    std::function<bool(int key)> keyReleased;
    std::function<int()> mouseX, mouseY;
    // The wheel movement since the last read (positive away from the user).
    std::function<int()> wheel;
    std::function<std::uint32_t()> milliseconds;
    std::function<float()> frameSeconds;
    // The display orientation of the window (0 until the system reports one).
    std::function<int()> displayOrientation;
    // The rider's head point and the horse's heading; the actor's own unless replaced. Outputs
    // are left alone while the actor does not know its rider's head.
    std::function<void(const cHorseActor& actor, float* head, float* heading)> riderView;
    // The head-mounted display: whether the renderer draws for it and its head angle in radians.
    std::function<bool()> headsetRendering;
    std::function<float()> headsetAngle;
};
extern raceCameraInput gRaceCameraInput;

class cRaceCamera {
public:
    explicit cRaceCamera(course::cCourseRoute* route);
    ~cRaceCamera();
    cRaceCamera(const cRaceCamera&) = delete;
    cRaceCamera& operator=(const cRaceCamera&) = delete;

    int getMode() const { return mode; }
    // Places the follow pair at the percentage of the race; snap skips the smoothing.
    void followAtPercent(float percent, bool snap, int unused = 0);
    void setMode(int newMode, bool resetToStart, bool snap);
    // The per-frame step.
    void update(bool lookLeft, bool lookRight, float analog);
    // Places the side pair at the leader's percentage.
    void trackRunner(float percent);
    void setRiderActor(cHorseActor* actor);
    void attachToRunner(cHorseActor* actor, int ridingMode);
    void setWatchedObject(int object) { watchedObject = object; }
    // The runners the follow keeps whole in its picture, as points on the ground: the followed
    // runner first, then the leaders around it. The placement hands them over each frame before
    // followAtPercent; without any the follow stands on the route line.
    // The others nearby are kept clear of the eye.
    void frameRunners(std::vector<Vec3> points, std::vector<Vec3> others = {}) {
        framed = std::move(points);
        keptClear = std::move(others);
    }
    void toggleSide();
    void setHeightPreset(int n);
    void setDistancePreset(int n);
    void overheadView();
    void courseCameraView() { mode = raceCameraMode::kCoursePoint; }
    void placeTurnMarker(float percent);
    // The eye and the target as the side follow computes them, without moving the camera.
    void getFollowPose(float& eyeX, float& eyeY, float& eyeZ, float& targetX, float& targetY, float& targetZ) const;
    void relight();

    // The renderer's second camera reads these.
    const cCameraSmoother& sideEye() const { return *sideEyeSmoother; }
    const cCameraSmoother& sideTarget() const { return *sideTargetSmoother; }

    float ridingYawOffset = 0.0f;
    float flyoverDistance = 161.5f;
    float height = 8.5f;
    std::int32_t mode = raceCameraMode::kNone;
    std::int32_t mouseX = 0, mouseY = 0;
    float freeAngleX = 0.0f, freeAngleY = 0.0f;
    int eyeMarker = 0;
    int targetMarker = 0;
    float followOffset = 0.0f;
    float zoom = 0.0f;
    int sideTargetMarker = 0;
    float distance = 83.0f;
    course::cCourseRoute* route = nullptr;
    std::int32_t mirrored = 0;
    int watchedObject = 0;
    float followPercent = 0.0f;
    int turnMarker = 0;
    int flyEye = 0, flyTarget = 0;
    std::uint32_t modeStartMs = 0;
    std::int32_t routeCursor = 0;
    int sideEyeMarker = 0;
    std::unique_ptr<cCameraSmoother> sideTargetSmoother, sideEyeSmoother;
    cTerrainManager* terrain = nullptr;
    cHorseActor* riderActor = nullptr;
    std::unique_ptr<cCameraSmoother> targetSmoother, eyeSmoother;
    float steerYaw = 0.0f;
    std::vector<Vec3> framed, keptClear;

private:
    // Moves the follow pair off the route line onto the framed runners: the target among them,
    // the eye back from them far enough that they all stand inside the picture, and both led by
    // the way they move, so that the smoothing does not leave them trailing.
    void frameFollow(bool snap, float share);
    float groundAt(float x, float z) const;
    // The ground under the follow eye, raised 15.
    float eyeGround() const;
    // The riding views with an actor; false when the mode is none of them.
    bool ridingView(bool lookLeft, bool lookRight, float analog, float leftLimit, float rightLimit);
    void steer(bool lookLeft, bool lookRight, float analog, float leftLimit, float rightLimit, float dt);
    // Shows the rider's jockey again and forgets the actor.
    void releaseRider();
    // Stands the object at the percentage on the route; false when the route holds no such place.
    bool placeOnRoute(int object, float percent);
    void flyOver(float dt);
    // False when the course has no camera point (the finish-line camera took over).
    bool coursePoint(float dt);
    void freeCamera(float dt);
    Vec3 lastFramedTarget{};
    bool lastFramedValid = false;
};

// The race view's camera; made at course load, deleted at course unload.
extern cRaceCamera* gRaceCamera;

// Sets the current camera's position and rotation in one call.
void setCameraPose(float x, float y, float z, float angleX, float angleY, float angleZ);

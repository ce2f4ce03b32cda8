// The riding views: from the saddle (steerable left and right) and from behind the rider.
#include <cmath>

#include "course/terrain/terrain_manager.h"
#include "engine3d/core/camera_placement.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/camera/race_camera.h"

namespace {

constexpr float kRadiansToDegrees = 57.295776f;

bool anyNaN(const float* v) { return std::isnan(v[0]) || std::isnan(v[1]) || std::isnan(v[2]); }

}  // namespace

// Answers false only when the mode is none of the three riding views; a riding frame answers true
// even when it leaves the camera alone. riderActor must be set before the call.
bool cRaceCamera::ridingView(bool lookLeft, bool lookRight, float analog, float leftLimit, float rightLimit) {
    const bool behind = mode == raceCameraMode::kBehindLow || mode == raceCameraMode::kBehindHigh;
    if (!behind && mode != raceCameraMode::kRider) return false;
    const raceCameraInput& in = gRaceCameraInput;
    // NaN marks the head as unknown: riderView leaves its outputs alone then, and the test below
    // ends the frame.
    float head[3] = {NAN, NAN, NAN}, heading[3] = {0.0f, 0.0f, 0.0f};
    in.riderView(*riderActor, head, heading);
    // A head not known (or not a number) leaves the camera where the last good frame put it.
    if (anyNaN(head) || anyNaN(heading)) return true;

    if (behind) {
        const bool low = mode == raceCameraMode::kBehindLow;
        currentCameraSetPosition(head[0], head[1] + (low ? -0.8f : 0.5f), head[2]);
        heading[1] += 0.25f;
        // The 0.25 added to the heading's y puts the aim point 10 units lower at 40 units out.
        currentCameraPointAt(head[0] - 40.0f * heading[0], head[1] - 40.0f * heading[1], head[2] - 40.0f * heading[2]);
        currentCameraMove(low ? -11.0f : -20.0f);
        ridingYawOffset = lookLeft ? -150.0f : lookRight ? 150.0f : 0.0f;
        // The side look comes after the move back, so it swings the view and leaves the eye where
        // the move put it.
        currentCameraSetAngles(currentCameraAngleX(), currentCameraAngleY() + ridingYawOffset, currentCameraAngleZ());
        return true;
    }

    const float ground = groundAt(head[0], head[2]);
    if (ground > head[1] + 0.5f) head[1] = ground;
    if (steerYaw != 0.0f) head[1] += 1.0f;
    if (riderActor->ragdollActive && ground >= head[1]) head[1] = ground;
    // With a headset the lift grows with the head angle: 0.5 radians is about 28.6 degrees and
    // adds about 0.11.
    const float eyeHeight = in.headsetRendering()
                                ? head[1] + std::fabs(in.headsetAngle() * kRadiansToDegrees) / 250.0f
                                : head[1] + 0.25f;
    currentCameraSetPosition(head[0], eyeHeight, head[2]);
    heading[1] += 0.25f;
    currentCameraPointAt(head[0] - 40.0f * heading[0], head[1] - 40.0f * heading[1], head[2] - 40.0f * heading[2]);
    steer(lookLeft, lookRight, analog, leftLimit, rightLimit, in.frameSeconds());
    return true;
}

void cRaceCamera::steer(bool lookLeft, bool lookRight, float analog, float leftLimit, float rightLimit, float dt) {
    // 900 degrees a second, so 15 degrees in a frame of 1/60 second.
    const float rate = dt * 3.0f * 300.0f;
    bool looking = false;
    if (analog == 0.0f) {
        if (lookRight) {
            looking = true;
            if (steerYaw < rightLimit) steerYaw += rate;
            if (steerYaw > rightLimit) steerYaw = rightLimit;
        } else if (lookLeft) {
            looking = true;
            if (steerYaw > leftLimit) steerYaw -= rate;
            if (steerYaw < leftLimit) steerYaw = leftLimit;
        }
    } else {
        // [-0.5, 0.5] to [-100, 100]; a small deflection is no steer. The stick has no limit.
        const float value = analog * 200.0f;
        // A deflection of 0.04 gives 8 and is ignored; 0.25 gives 50 and turns 2.5 degrees. The
        // stick leaves looking false, so the return below still takes 1 degree back each frame, a
        // net 1.5.
        if (value <= -10.0f || value >= 10.0f) {
            if (gRaceCameraInput.displayOrientation() == 0)
                steerYaw -= value / 20.0f;
            else
                steerYaw += value / 20.0f;
        }
    }
    currentCameraSetAngles(currentCameraAngleX(), currentCameraAngleY() + steerYaw, currentCameraAngleZ());
    if (looking) return;

    float d = analog == 0.0f ? rate : 1.0f;
    // A frame time of zero would otherwise stop the view from swinging back to the middle.
    if (d == 0.0f) d = 1.0f;
    if (steerYaw >= d)
        steerYaw -= d;
    else if (steerYaw >= 0.0f)
        steerYaw = 0.0f;
    if (steerYaw <= -d)
        steerYaw += d;
    else if (steerYaw <= 0.0f)
        steerYaw = 0.0f;
}

void cRaceCamera::releaseRider() {
    riderActor->showJockey(true);
    riderActor = nullptr;
}

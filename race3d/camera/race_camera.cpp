#include "race3d/camera/race_camera.h"

cRaceCamera* gRaceCamera = nullptr;

cRaceCamera::cRaceCamera(course::cCourseRoute* r) : route(r) {}
cRaceCamera::~cRaceCamera() = default;
void cRaceCamera::followAtPercent(float, bool, int) {}
void cRaceCamera::setMode(int, bool, bool) {}
void cRaceCamera::update(bool, bool, float) {}
void cRaceCamera::trackRunner(float) {}
void cRaceCamera::setRiderActor(cHorseActor* actor) {
    riderActor = actor;
    mode = raceCameraMode::kRider;
}
void cRaceCamera::attachToRunner(cHorseActor* actor, int ridingMode) {
    setRiderActor(actor);
    setMode(ridingMode, false, false);
}
void cRaceCamera::toggleSide() {}
void cRaceCamera::setHeightPreset(int) {}
void cRaceCamera::setDistancePreset(int) {}
void cRaceCamera::overheadView() {}
void cRaceCamera::placeTurnMarker(float) {}
void cRaceCamera::getFollowPose(float& ex, float& ey, float& ez, float& tx, float& ty, float& tz) const {
    ex = ey = ez = tx = ty = tz = 0.0f;
}
void cRaceCamera::relight() {}
float cRaceCamera::groundAt(float, float) const { return 0.0f; }
void cRaceCamera::ridingView(bool, bool, float) {}

void setCameraPose(float, float, float, float, float, float) {}

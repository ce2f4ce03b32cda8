#include "race3d/camera/race_camera.h"

bool cRaceCamera::ridingView(bool, bool, float, float, float) { return false; }
void cRaceCamera::steer(bool, bool, float, float, float, float) {}
void cRaceCamera::releaseRider() { riderActor = nullptr; }

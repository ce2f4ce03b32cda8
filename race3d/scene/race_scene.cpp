// The race's 3D scene: set-up, course load and unload, device hooks and the frame's draw.
#include "race3d/scene/race_scene.h"

#include <cmath>
#include <memory>

#include "engine3d/render/render.h"

RaceSceneOptions gRaceSceneOptions;
RaceSceneRace gRaceSceneRace;
cAnimationManager* g_pAnimationManager = nullptr;
course::cCourseMap* gRaceMap = nullptr;
course::cCourseRoute* gRaceRoute = nullptr;
course::cCourseScene* gCourseScene = nullptr;
KGraphic* gRaceVeilGraphic = nullptr;
double gLateralOffset[kLateralOffsetSlots] = {};
double gCameraRouteDistance = 0.0;
std::uint8_t gCourseLoaded = 0;
std::uint8_t gRaceRunning = 0;
std::uint8_t gRouteOnly = 0;
RaceGeometry gRaceGeometry;

namespace {
std::unique_ptr<K3D::cRender> raceRendererHolder;
}

void race3dSetup() {}

bool race3dLoadCourse(const char*, int, int, float, std::uint8_t, int, const char*, std::uint8_t, std::uint8_t) {
    return false;
}

void race3dCleanup() {}
void endRaceAndResetActors() {}
void race3dOnDeviceLost() {}
void race3dOnDeviceReset() {}
void race3dDrawFrame() {}
void setSilksFlagAll() {}
void race3dDrawVeil() {}
void createRaceRenderer() {}
K3D::cRender* raceRenderer() { return raceRendererHolder.get(); }

double lerpRange(double x, double a, double b, double c, double d) { return (x - a) / (b - a) * (d - c) + c; }

double cosineBlend(double a, double b, double t) {
    // The blend's constant is 3.141, not pi: a weight of 1 falls a hair short of the target.
    const double w = (1.0 - std::cos(t * 3.141)) / 2.0;
    return (1.0 - w) * a + w * b;
}

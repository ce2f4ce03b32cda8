// The race camera in the race view of a trainer's game: the fly-over before the off keeps clear of
// everything that stands on the course, in every GUI layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "course/scene/course_scene.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/object_table.h"
#include "framework/core/KMiscTools.h"
#include "race3d/camera/race_camera.h"
#include "race3d/scene/race_scene.h"
#include "tests/race_view/race_view_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/required_data.h"

namespace {

using namespace raceviewtest;

// How near the fly-over's eye may come to anything standing on the course: closer, a board or a
// building fills the picture.
constexpr float kFlyOverClearance = 20.0f;
// The fly-over's own step: small beside the clearance, so no object slips between two steps.
constexpr float kFlyOverStepSeconds = 0.02f;

struct WorldBox {
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    float distanceTo(const Vec3& p) const {
        const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
        const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
        const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
};

// The object's bounding box in the world, through its placement, turn and scale.
WorldBox worldBox(objectRecord& o) {
    objectUpdateMatrix(&o);
    WorldBox b;
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner((k & 1) ? o.bounds.boxMax.x : o.bounds.boxMin.x, (k & 2) ? o.bounds.boxMax.y : o.bounds.boxMin.y,
                          (k & 4) ? o.bounds.boxMax.z : o.bounds.boxMin.z);
        Vec3 w;
        vec3TransformCoord(w, corner, o.worldMatrix);
        b.lo = Vec3(std::min(b.lo.x, w.x), std::min(b.lo.y, w.y), std::min(b.lo.z, w.z));
        b.hi = Vec3(std::max(b.hi.x, w.x), std::max(b.hi.y, w.y), std::max(b.hi.z, w.z));
    }
    return b;
}

// What is drawn on the course before the off: every shown object but the sky around it and the
// camera's own hidden markers.
std::vector<std::pair<int, WorldBox>> standingObjects() {
    std::vector<std::pair<int, WorldBox>> found;
    for (int n = 1; n < objectTableCapacity(); ++n) {
        objectRecord* o = objectGet(n);
        if (!o || !o->visible || o->tag == kRaceHelperTag || n == gCourseScene->skyObject()) continue;
        found.emplace_back(n, worldBox(*o));
    }
    return found;
}

// The camera's clock and frame time the test's own while it lives.
class FlyOverClock {
public:
    FlyOverClock() : saved_(gRaceCameraInput) {
        gRaceCameraInput.milliseconds = [this] { return ms_; };
        gRaceCameraInput.frameSeconds = [] { return kFlyOverStepSeconds; };
    }
    ~FlyOverClock() { gRaceCameraInput = saved_; }
    FlyOverClock(const FlyOverClock&) = delete;
    FlyOverClock& operator=(const FlyOverClock&) = delete;
    void step() { ms_ += static_cast<std::uint32_t>(kFlyOverStepSeconds * 1000.0f); }

private:
    raceCameraInput saved_;
    std::uint32_t ms_ = gRaceCameraInput.milliseconds();
};

std::string layoutTag() {
    const char* layout = std::getenv(screentest::kLayoutVariable);
    return layout ? layout : "0";
}

std::filesystem::path flyOverShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("race_flyover" + std::to_string(layout) + ".png");
}

// The whole fly-over flown in steps of the test's own clock (where the camera is depends only on how
// far it has flown, not on how long a frame took to draw, which differs between layouts), from its
// wait at the start to the finish; it is pictured where it came nearest to something.
TEST_F(RaceViewWindow, DISABLED_FlyOverLayoutChild) {
    const char* layout = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(g_gui->screenClass(), std::atoi(layout));
    ASSERT_TRUE(screenServices().startLiveRace());
    frame();
    frame();
    if (gCourseLoaded == 0 || gCourseScene == nullptr || gRaceCamera == nullptr)
        CORVANEL_SKIP_WITHOUT_DATA() << "the course folders are made by the build";
    ASSERT_EQ(gRaceCamera->getMode(), raceCameraMode::kFlyOver);
    const std::vector<std::pair<int, WorldBox>> objects = standingObjects();
    ASSERT_GT(objects.size(), 50u) << "the course's scenery is built";

    float nearest = 1e30f, nearestPercent = 0.0f, lastPercent = -1.0f;
    int nearestObject = 0, steps = 0, stuck = 0;
    Vec3 nearestEye, nearestAngles;
    {
        FlyOverClock clock;
        while (gRaceCamera->followPercent < 100.0f && stuck < 1000) {
            clock.step();
            gRaceCamera->update(false, false, 0.0f);
            ++steps;
            stuck = gRaceCamera->followPercent == lastPercent ? stuck + 1 : 0;
            lastPercent = gRaceCamera->followPercent;
            Vec3 eye;
            currentCameraPosition(eye);
            for (const auto& [object, box] : objects) {
                const float d = box.distanceTo(eye);
                if (d >= nearest) continue;
                nearest = d;
                nearestObject = object;
                nearestPercent = gRaceCamera->followPercent;
                nearestEye = eye;
                nearestAngles = Vec3(currentCameraAngleX(), currentCameraAngleY(), currentCameraAngleZ());
            }
        }
    }
    EXPECT_GE(gRaceCamera->followPercent, 100.0f) << "the fly-over reached the finish";
    EXPECT_GT(steps, 500) << "the flight was looked at in small steps";
    EXPECT_GE(nearest, kFlyOverClearance) << "at " << nearestPercent << "% the camera came within " << nearest
                                          << " of object " << nearestObject;

    gRaceCamera->followPercent = nearestPercent;
    setCameraPose(nearestEye.x, nearestEye.y, nearestEye.z, nearestAngles.x, nearestAngles.y, nearestAngles.z);
    frame("race_flyover" + layoutTag() + ".png");
}

class RaceViewCameraLayouts : public screentest::EachLayout {};

TEST_P(RaceViewCameraLayouts, TheFlyOverKeepsClearOfTheCourseInTheLayout) {
    screentest::expectShotInLayouts({GetParam()}, "RaceViewWindow.DISABLED_FlyOverLayoutChild", flyOverShot);
}
CORVANEL_EACH_LAYOUT(RaceViewCameraLayouts);

}  // namespace

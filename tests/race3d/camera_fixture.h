// The race camera's test bench: the headless engine with camera 0, a hand-made straight or curved
// route on a raised flat ground, and keys, mouse, clock and frame time under the test's control.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "course/route/course_route.h"
#include "course/terrain/terrain_manager.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "race3d/camera/race_camera.h"
#include "tests/engine3d/camera_fixture.h"
#include "tests/terrain/memory_tile.h"

namespace cameratest {

constexpr float kRouteX = 1000.0f, kRouteZ = 500.0f;  // where the routes start, inside the ground
constexpr float kGround = 7.0f;
constexpr float kCurveRadius = 600.0f;

struct FakeInput {
    std::set<int> held;
    std::set<int> released;  // each reported once
    int mouseX = 400, mouseY = 300, wheel = 0;
    std::uint32_t ms = 10000;
    float dt = 0.1f;
};

class RaceCameraTest : public enginetest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        saved_ = gRaceCameraInput;
        gRaceCameraInput.keyDown = [this](int k) { return input.held.count(k) != 0; };
        gRaceCameraInput.keyReleased = [this](int k) { return input.released.erase(k) != 0; };
        gRaceCameraInput.mouseX = [this] { return input.mouseX; };
        gRaceCameraInput.mouseY = [this] { return input.mouseY; };
        gRaceCameraInput.wheel = [this] { return std::exchange(input.wheel, 0); };
        gRaceCameraInput.milliseconds = [this] { return input.ms; };
        gRaceCameraInput.frameSeconds = [this] { return input.dt; };
    }
    void TearDown() override {
        camera.reset();
        route.reset();
        ground.reset();
        gRaceCameraInput = saved_;
        CameraTest::TearDown();
    }

    // 101 points along +z every 12 units: 1200 units of race.
    void straightRoute() {
        route = std::make_unique<course::cCourseRoute>();
        for (int i = 0; i <= 100; ++i) addPoint(kRouteX, kRouteZ + 12.0f * static_cast<float>(i), 0.0);
        finishRoute();
    }
    // A quarter circle turning from +z to +x, a point every 12 units.
    void curvedRoute() {
        route = std::make_unique<course::cCourseRoute>();
        const int n = static_cast<int>(kCurveRadius * 3.14159265f / 2.0f / 12.0f);
        for (int i = 0; i <= n; ++i) {
            const double a = 12.0 * i / kCurveRadius;
            addPoint(kRouteX + kCurveRadius - kCurveRadius * static_cast<float>(std::cos(a)),
                     kRouteZ + kCurveRadius * static_cast<float>(std::sin(a)), a * 180.0 / 3.14159265358979);
        }
        finishRoute();
    }
    // A flat ground at kGround under everything, 4000 x 4000 from the origin.
    void raisedGround() {
        ground = std::make_unique<cTerrainManager>(2, 2, 4000.0f, 4000.0f, [](cTerrainTextureCache* cache) {
            return std::make_unique<terraintest::MemoryTile>(cache, nullptr);
        });
        for (int i = 0; i < ground->tileCount(); ++i)
            for (auto& v : ground->tile(i)->vertices) v.y = kGround;
        route->setTerrain(ground.get());
    }
    // The camera as the course loader leaves it: on the ground, side follow at the start.
    void makeCamera() {
        camera = std::make_unique<cRaceCamera>(route.get());
        camera->terrain = ground.get();
        camera->setMode(raceCameraMode::kSideFollow, false, false);
        camera->followAtPercent(0.0f, true);
    }
    // One frame: the clock and the camera's update.
    void frame(bool lookLeft = false, bool lookRight = false, float analog = 0.0f) {
        input.ms += static_cast<std::uint32_t>(input.dt * 1000.0f);
        camera->update(lookLeft, lookRight, analog);
    }

    static Vec3 at(int object) {
        Vec3 v;
        objectPositionVector(object, v);
        return v;
    }
    static Vec3 cameraAt() {
        Vec3 v;
        currentCameraPosition(v);
        return v;
    }
    static Vec3 cameraLook() {
        Vec3 v;
        currentCameraLook(v);
        return v;
    }
    static float flatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // The unit direction from a to b in the ground plane.
    static Vec3 flatDirection(const Vec3& a, const Vec3& b) {
        const float d = flatDistance(a, b);
        return d > 0.0f ? Vec3((b.x - a.x) / d, 0.0f, (b.z - a.z) / d) : Vec3(0.0f, 0.0f, 0.0f);
    }
    // How far p lies from the nearest route point.
    float distanceFromRoute(const Vec3& p) const {
        float best = 1e9f;
        for (const course::RoutePoint& q : route->points())
            best = std::min(best, std::hypot(p.x - static_cast<float>(q.x), p.z - static_cast<float>(q.z)));
        return best;
    }
    // The camera's look, in the ground plane, towards p (1 when it looks straight at it).
    static float lookTowards(const Vec3& p) {
        const Vec3 look = cameraLook();
        const Vec3 to = flatDirection(cameraAt(), p);
        const float flat = std::hypot(look.x, look.z);
        return flat > 0.0f ? (look.x * to.x + look.z * to.z) / flat : 0.0f;
    }

    FakeInput input;
    std::unique_ptr<course::cCourseRoute> route;
    std::unique_ptr<cTerrainManager> ground;
    std::unique_ptr<cRaceCamera> camera;

private:
    void addPoint(float x, float z, double heading) {
        course::RoutePoint p;
        p.x = x;
        p.z = z;
        p.heading = heading;
        route->racePath().push_back(static_cast<std::int32_t>(route->points().size()));
        route->points().push_back(p);
    }
    void finishRoute() {
        route->setRaceDistance(12.0 * static_cast<double>(route->points().size() - 1));
        route->buildDistanceTable();
    }

    raceCameraInput saved_;
};

}  // namespace cameratest

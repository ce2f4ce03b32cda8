// A field of twenty on a shipped course: no two runners' drawn horse and rider bodies meet, at
// the start and through the race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine3d/core/maths_objects.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_record.h"
#include "race3d/actors/actor_limbs.h"
#include "scene_fixture.h"

namespace {

using namespace scenerun;

// A runner's footprint on the ground: a rectangle along its heading around its drawn models.
struct Footprint {
    float cx = 0, cz = 0;      // centre
    float fx = 0, fz = 1;      // unit vector along the heading
    float halfLength = 0, halfWidth = 0;
};

Footprint footprintOf(const cHorseActor& a) {
    const float heading = a.horsePivotRecord->angles.y * 3.14159265f / 180.0f;
    Footprint f;
    f.fx = std::sin(heading), f.fz = std::cos(heading);
    const Vec3 at = a.horsePivotRecord->position;
    float along0 = 1e9f, along1 = -1e9f, side0 = 1e9f, side1 = -1e9f;
    for (objectRecord* o : {a.horseRecord(), a.jockeyRecord()}) {
        if (!o) continue;
        objectUpdateMatrix(o);
        for (K3D::cMesh* m : o->meshes) {
            vertexLayout layout;
            // The horse's body and the rider; its small parts lie inside them.
            if (!m || m->vertexCount < 500 || !m->getVertexFormat(layout)) continue;
            for (int k = 0; k < m->vertexCount; ++k) {
                Vec3 w;
                vec3TransformCoord(w, actorLimbs::vertexPosition(m, layout, k), o->worldMatrix);
                const float dx = w.x - at.x, dz = w.z - at.z;
                const float along = dx * f.fx + dz * f.fz, side = dx * f.fz - dz * f.fx;
                along0 = std::min(along0, along), along1 = std::max(along1, along);
                side0 = std::min(side0, side), side1 = std::max(side1, side);
            }
        }
    }
    const float along = (along0 + along1) / 2, side = (side0 + side1) / 2;
    f.cx = at.x + along * f.fx + side * f.fz;
    f.cz = at.z + along * f.fz - side * f.fx;
    f.halfLength = (along1 - along0) / 2;
    f.halfWidth = (side1 - side0) / 2;
    return f;
}

// Separating axes of two rectangles: their own two axes each.
bool overlap(const Footprint& a, const Footprint& b) {
    const float dx = b.cx - a.cx, dz = b.cz - a.cz;
    const auto reach = [](const Footprint& r, float ax, float az) {
        const float along = std::fabs(r.fx * ax + r.fz * az), side = std::fabs(r.fz * ax - r.fx * az);
        return r.halfLength * along + r.halfWidth * side;
    };
    for (const Footprint* r : {&a, &b}) {
        const float axes[2][2] = {{r->fx, r->fz}, {r->fz, -r->fx}};
        for (const auto& axis : axes)
            if (std::fabs(dx * axis[0] + dz * axis[1]) >= reach(a, axis[0], axis[1]) + reach(b, axis[0], axis[1])) return false;
    }
    return true;
}

template <class Device>
class RunnerSpacing : public SceneTest<Device> {
protected:
    // The pairs of runners whose bodies meet, as "i-j" texts.
    std::vector<std::string> meetings(int runners) {
        std::vector<Footprint> f(static_cast<std::size_t>(runners) + 1);
        for (int i = 1; i <= runners; ++i) f[static_cast<std::size_t>(i)] = footprintOf(gRaceActors[static_cast<std::size_t>(i)]);
        std::vector<std::string> met;
        for (int i = 1; i <= runners; ++i) {
            EXPECT_GT(f[static_cast<std::size_t>(i)].halfWidth, 2.0f) << "runner " << i << " has its models";
            for (int j = i + 1; j <= runners; ++j)
                if (overlap(f[static_cast<std::size_t>(i)], f[static_cast<std::size_t>(j)]))
                    met.push_back(std::to_string(i) + "-" + std::to_string(j));
        }
        return met;
    }
};
using Direct3D9 = ::testing::Types<enginetest::DeviceTest>;
TYPED_TEST_SUITE(RunnerSpacing, Direct3D9);

TYPED_TEST(RunnerSpacing, TwentyRunnersBodiesNeverMeetFromTheStartToTheFinish) {
    constexpr int kRunners = 20;
    ASSERT_TRUE(this->load(kFlatRace, kRunners));
    this->startRace(kFlatRace, kRunners, 31u);
    ASSERT_FALSE(this->HasFatalFailure());
    // At the start, before the off.
    gRaceRunning = 0;
    this->standingFrame();
    EXPECT_EQ(this->meetings(kRunners), std::vector<std::string>{}) << "at the start";
    gRaceRunning = 1;
    int frames = 0, samples = 0;
    while (!this->state_.raceOver && frames < 60 * 600) {
        this->raceFrame(false);
        if (++frames % 15 != 0) continue;
        ++samples;
        const std::vector<std::string> met = this->meetings(kRunners);
        ASSERT_EQ(met, std::vector<std::string>{}) << "frame " << frames << ", leader at "
                                                   << this->state_.progress[static_cast<std::size_t>(this->state_.leader)];
    }
    EXPECT_EQ(this->state_.raceOver, 1);
    EXPECT_GT(samples, 100);
    gRaceRunning = 0;
    race3dCleanup();
}

}  // namespace

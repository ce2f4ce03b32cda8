// A runner's actor falling: its horse or rider leaves the baked animation for a rag doll that
// starts from the pose on screen, the other part runs on, and a second fall of the same part
// changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine3d/core/frame_tree.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "race3d/actors/animation_manager.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/physics/ragdoll_world.h"
#include "support/required_data.h"
#include "tests/engine3d/engine_fixture.h"
#include "tests/race3d/actor_test_models.h"

namespace {

// Gallops a horse and rider in their baked animation, turns one of them into a rag doll and
// compares its vertices before and after. SetUp loads the models and animations only when the
// built data is there, and the test skips itself otherwise. gallopAt sets the pose, drawnVertices
// records it, and the world takes over the fallen part in startFall. The world's time comes from
// ticks, which stands still until the test raises it, so a step covers exactly the frames the test
// asks for.
std::string path(const char* file) { return actortest::programPath(actortest::builtRaceFolder() / file); }
bool haveActorData() { return actortest::haveBuiltActor(); }

// The engine without a device and the built runner in baked-vertex playback, as under Direct3D 9.
class FallingActor : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!haveActorData()) return;
        actortest::deviceFreeEngine();
        // The mode is a global, so the order matters: the vertex files load under Direct3D 9, the
        // matrix files and all that follows under Direct3D 11.
        renderMode = kRendererDirect3D9;
        baked.LoadVertexData(path("vertices_horse2.dat"), path("vertices_jockey2.dat"));
        renderMode = kRendererDirect3D11;
        baked.loadMatrixData(path("matrix_horse2.dat"), path("matrix_jockey2.dat"));
        ASSERT_TRUE(master.load(path("horses/111013_horse.k3d"), path("horses/horse_information.txt"),
                                path("jockeys/111013_jockey.k3d"), path("jockeys/jockey_information.txt")));
        runner.cloneFrom(master);
        // This names the runner's own records, so it has to follow cloneFrom.
        baked.AssignMatrices(runner.horseRecord(), runner.jockeyRecord());
        runner.phase = 0;
        world.readCounter = [this] { return ticks; };
        // Sixty counts a second make one tick one frame. The millisecond clock rounds down: 1 tick
        // gives 16, 3 ticks give 50.
        world.counterFrequency = 60;
        world.milliseconds = [this] { return static_cast<std::uint32_t>(ticks * 1000 / 60); };
        world.createWorld();
    }
    void TearDown() override {
        // The world goes first, while the models it may still be moving exist.
        world.clear();
        runner.release();
        master.release();
        EngineTest::TearDown();
    }

    // The runner mid-gallop at a place, heading one way.
    void gallopAt(float x, float y, float z, float heading) {
        runner.setAnimation(runnerAnim::kPushing, 0.3f, 1);
        runner.setPosition(x, y, z);
        objectRotate(runner.horsePivot, 0, heading, 0);
        objectRotate(runner.jockeyPivot, 0, heading, 0);
        // Each pass reports a distance 1.5 beyond the last one, then applies the baked frame to
        // horse and rider, so the fall starts from a played pose.
        for (int i = 0; i < 5; ++i) {
            runner.noteRouteDistance(runner.lastDistance + 1.5f);
            runner.animate(true);
            baked.apply(runner.horseRecord(), true);
            baked.apply(runner.jockeyRecord(), false);
        }
        // drawnVertices reads worldMatrix, which has to match the position and heading set above.
        objectUpdateMatrix(runner.horseRecord());
        objectUpdateMatrix(runner.jockeyRecord());
    }

    // Every vertex of the model where it is drawn.
    static std::vector<Vec3> drawnVertices(const objectRecord* o, bool modelSpace) {
        std::vector<Vec3> out;
        for (const K3D::cMesh* m : o->meshes)
            for (int v = 0; m->limbVisible && v < m->vertexCount; ++v) {
                // Vertices lie vertexSize apart, with the position in the first three floats.
                const float* p = reinterpret_cast<const float*>(m->vertices.data() + static_cast<size_t>(v) * m->vertexSize);
                Vec3 w(p[0], p[1], p[2]);
                // A baked model's vertices still need the world matrix. The rag doll's are
                // compared as they stand, already in world coordinates.
                if (modelSpace) vec3TransformCoord(w, Vec3(p[0], p[1], p[2]), o->worldMatrix);
                out.push_back(w);
            }
        return out;
    }

    cAnimationManager baked;
    cHorseActor master, runner;
    cRagdollWorld world;
    std::int64_t ticks = 0;
};

TEST_F(FallingActor, TheFallenPartBecomesARagDollFromThePoseOnScreenAndTheOtherRunsOn) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and baked animations";
    for (int part : {0, 1}) {
        SCOPED_TRACE(part);
        gallopAt(300, 20, -150, 60);
        objectRecord* fallen = part == 0 ? runner.horseRecord() : runner.jockeyRecord();
        objectRecord* other = part == 0 ? runner.jockeyRecord() : runner.horseRecord();
        // Recorded before startFall, which changes how the model is animated.
        const std::vector<Vec3> before = drawnVertices(fallen, true);
        // All the throw values are zero, so the one step that follows should hardly move the model
        // from its pose.
        world.startFall(&baked, &runner, part, 0, 0, 0, 0, 0);
        EXPECT_EQ(fallen->animationMode, kAnimationRagdoll);
        EXPECT_EQ(runner.ragdollActive, 1);
        EXPECT_EQ(fallen->glued, 0);
        EXPECT_NE(other->animationMode, kAnimationRagdoll) << "horse and rider fall apart";
        EXPECT_EQ(other->glued, 1);
        for (int model : {runner.horseObj, runner.jockeyObj}) EXPECT_FLOAT_EQ(limbOffsetZ(model, 0), kBakedZOffset);
        // The clock has to move on before the step, or no time would have passed for it.
        ++ticks;
        world.step();
        const std::vector<Vec3> after = drawnVertices(fallen, false);
        ASSERT_EQ(after.size(), before.size());
        // The largest distance counts, not the average, so a single stray vertex is enough to
        // fail.
        float worst = 0;
        for (size_t v = 0; v < after.size(); ++v) {
            const Vec3 d = after[v] - before[v];
            worst = std::max(worst, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        }
        EXPECT_LT(worst, 0.5f) << "the rag doll starts where the baked frame was drawn";

        // Falling again changes nothing.
        const size_t joints = world.jointCount(), horses = world.horseFallList().size(),
                     riders = world.riderFallList().size();
        // Counted because a fall's proxy boxes are engine objects too: a second set would show
        // here even if the fall lists stayed the same.
        const int objects = static_cast<int>(k3dTables.objectNumbers.size());
        world.startFall(&baked, &runner, part, 50, -20, 10, 10, 0);
        EXPECT_EQ(world.jointCount(), joints);
        EXPECT_EQ(world.horseFallList().size(), horses);
        EXPECT_EQ(world.riderFallList().size(), riders);
        EXPECT_EQ(static_cast<int>(k3dTables.objectNumbers.size()), objects);

        // Checked before resetForRace, so the unlocked matrix is the work of clear alone. The new
        // world and the reset then give the rider's round a fresh start.
        world.clear();
        EXPECT_EQ(fallen->lockedMatrix, 0) << "the model is placed by its position again";
        world.createWorld();
        runner.resetForRace();
    }
}

}  // namespace

// The actor's own rules over stand-in models, without built data: where a range starts in the
// skeletal and the baked states, the frame step of each, the saddle-cloth number's atlas cell,
// and the walk through a route's bends.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "course/terrain/terrain_manager.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/vertex_format.h"
#include "race3d/actors/horse_actor.h"
#include "support/temp_dir.h"
#include "tests/engine3d/engine_fixture.h"
#include "tests/race3d/actor_test_models.h"
#include "tests/terrain/memory_tile.h"

namespace {

using namespace runnerAnim;

// Entry k plays source frames and baked frames [k x 100, k x 100 + 50].
constexpr int kLength = 50, kStride = 100;

class ActorStates : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useTestMeshes();
        files = actortest::writeBoxRunner(dir.path(), actortest::animationList(kLength, kStride, {}));
        ASSERT_TRUE(master.load(files.horse, files.list, files.jockey, files.jockey));
        actor.cloneFrom(master);
        ASSERT_NE(actor.horseRecord(), nullptr);
        actor.phase = 0;
    }
    void TearDown() override {
        actor.release();
        master.release();
        EngineTest::TearDown();
    }
    static int first(std::int32_t state) { return (state - 1) * kStride; }

    testsupport::TempDir dir;
    actortest::runnerFiles files;
    cHorseActor master, actor;
};

TEST_F(ActorStates, ARangeStartsAtItsFractionAndStoodStillOneFrameEarlyWhenSkeletal) {
    struct Case {
        std::int32_t modelState, animation;
        float start;
        int frame, end;
    };
    for (const Case& c : {Case{actorModel::kBakedCpu, kRelaxed, 0.0f, first(kRelaxed), first(kRelaxed) + kLength},
                          Case{actorModel::kBakedCpu, kRelaxed, 0.5f, first(kRelaxed) + 25, first(kRelaxed) + kLength},
                          Case{actorModel::kBakedGpu, kStoodStill, 0.0f, first(kStoodStill), first(kStoodStill) + kLength},
                          Case{actorModel::kSkeletal, kStoodStill, 0.0f, first(kStoodStill) - 1, first(kStoodStill) + kLength - 1},
                          Case{actorModel::kSkeletal, kWalk, 0.2f, first(kWalk) + 10, first(kWalk) + kLength}}) {
        SCOPED_TRACE(stateName(c.animation));
        SCOPED_TRACE(c.modelState);
        actor.horseRecord()->animationMode = c.modelState;
        actor.setAnimation(c.animation, c.start, 1);
        EXPECT_EQ(actor.animState(), c.animation);
        EXPECT_EQ(actor.horseRecord()->frame, static_cast<float>(c.frame));
        EXPECT_EQ(actor.jockeyRecord()->frame, static_cast<float>(c.frame));
        EXPECT_EQ(actor.horseFrameEnd, c.end);
        EXPECT_EQ(actor.jockeyFrameEnd, c.end);
    }
    // An id outside the table changes the state alone; a name the list lacks keeps the range.
    actor.setAnimation(99, 0, 1);
    EXPECT_EQ(actor.animState(), 99);
    EXPECT_EQ(actor.horseRecord()->frame, static_cast<float>(first(kWalk) + 10));
    actor.animList.erase(actor.animList.begin() + (kFall - 1));
    actor.animEnded = 1;
    actor.setAnimation(kFall, 0, 1);
    EXPECT_EQ(actor.horseRecord()->frame, static_cast<float>(first(kWalk) + 10));
    EXPECT_EQ(actor.animEnded, 0);
}

TEST_F(ActorStates, ARacingFrameStepInABakedStateIsASixtiethOfTheSkeletalOne) {
    cHorseActor skeletal;
    skeletal.cloneFrom(master);
    skeletal.phase = 0;
    skeletal.horseRecord()->animationMode = actorModel::kSkeletal;
    for (cHorseActor* a : {&actor, &skeletal}) {
        a->setAnimation(kPushing, 0, 1);
        a->noteRouteDistance(0);
        a->noteRouteDistance(2.5f);
        a->animate(true);
    }
    EXPECT_GT(skeletal.frameStep, 0.0);
    EXPECT_NEAR(actor.frameStep * 60.0, skeletal.frameStep, 1e-4);
    // 2.5 route units are 2.5 / 6 / 103 x 500 feet; 110 frames a foot.
    EXPECT_NEAR(skeletal.frameStep, 2.5 / 6.0 / 103.0 * 500.0 * 110.0, 1e-3);
    EXPECT_EQ(skeletal.horseRecord()->frameChanged, 1) << "the engine poses a skeletal model";
    // The speed factor scales the step, and the range holds its last frame at the end.
    actor.setAnimation(kPushing, 0, 1);
    actor.setSpeedFactor(2.0f);
    actor.noteRouteDistance(5.0f);
    actor.animate(true);
    EXPECT_NEAR(actor.frameStep, skeletal.frameStep * 2 / 60.0, 1e-4);
    for (int f = 0; f < 200 && !actor.animationEnded(); ++f) actor.animate(true);
    ASSERT_TRUE(actor.animationEnded());
    EXPECT_EQ(actor.horseRecord()->frame, static_cast<float>(first(kPushing) + kLength - 1));
    EXPECT_NEAR(actor.animationProgress(), (kLength - 1.0f) / kLength, 1e-5f);
    skeletal.release();
}

TEST_F(ActorStates, TheSaddleClothShowsTheNumbersCellOfTheEightByEightAtlas) {
    // A horse whose only limb is the number cloth.
    actor.release();
    master.release();
    ASSERT_TRUE(objectMakeBox(1, 4, 4, 1));
    objectRecord* box = objectGet(1);
    std::strcpy(box->frames[0]->name, "Horse_numbers_lod001");
    K3D::cMesh* m = box->meshes[0];
    vertexLayout layout;
    ASSERT_TRUE(m->getVertexFormat(layout));
    ASSERT_GT(layout.tex[0][0], 0);
    ASSERT_LE(m->vertexCount, 32);
    // Base coordinates inside the first cell.
    for (int v = 0; v < m->vertexCount; ++v) {
        const float uv[2] = {0.125f * static_cast<float>(v % 2), 0.125f * static_cast<float>(v / 2 % 2)};
        std::memcpy(m->vertices.data() + v * m->vertexSize + layout.tex[0][0] * 4, uv, 8);
    }
    const std::string file = (dir.path() / "numbers.k3d").string();
    ASSERT_TRUE(objectSave(file.c_str(), 1, false));
    objectDelete(1);
    ASSERT_TRUE(master.load(actortest::programPath(file), files.list, files.jockey, files.jockey));
    K3D::cMesh* cloth = master.horseRecord()->meshes[0];
    master.storeNumberUVs();
    struct Case {
        int number;
        float du, dv;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{9, 0, 0.125f}, Case{8, 0.875f, 0}, Case{64, 0.875f, 0.875f}, Case{20, 0.375f, 0.25f}}) {
        SCOPED_TRACE(c.number);
        master.setNumber(c.number);
        EXPECT_EQ(master.number, c.number);
        for (int v = 0; v < cloth->vertexCount; ++v) {
            float uv[2];
            std::memcpy(uv, cloth->vertices.data() + v * cloth->vertexSize + layout.tex[0][0] * 4, 8);
            EXPECT_FLOAT_EQ(uv[0], master.numberUVs[static_cast<std::size_t>(v)][0] + c.du);
            EXPECT_FLOAT_EQ(uv[1], master.numberUVs[static_cast<std::size_t>(v)][1] + c.dv);
        }
    }
}

// Ground rising a fifth of a unit per unit towards +z, and a tenth towards +x.
float slope(float x, float z) { return 0.2f * z + 0.1f * x + 50.0f; }

TEST_F(ActorStates, OnASlopeTheRunnerStandsOnTheGroundNoseUpUphillAndLeaningWithTheCamber) {
    cTerrainManager ground(2, 2, 2000, 2000,
                           [](cTerrainTextureCache* cache) { return std::make_unique<terraintest::MemoryTile>(cache); });
    for (int i = 0; i < ground.tileCount(); ++i)
        for (TerrainVertex& v : ground.tile(i)->vertices) v.y = slope(v.x, v.z);
    actor.setTerrain(&ground);
    // The route stands its objects facing back: a placement turned to 180 runs towards +z.
    objectPosition(actor.placeObj, 500, 0, 500);
    objectRotate(actor.placeObj, 0, 180, 0);
    for (int call = 0; call < 60; ++call) actor.updatePosition(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(actor.positionY(), ground.getHeight(500, 500));
    EXPECT_FLOAT_EQ(objectAngleY(actor.horsePivot), 0.0f) << "the runner faces the way it runs";
    // Pitch and roll approach their targets a fifth of the way a call: uphill, and the right side
    // (towards +x) higher.
    EXPECT_NEAR(actor.pitch, angleWrap360((slope(500, 499) - slope(500, 501)) * 30.0f), 0.01f);
    EXPECT_NEAR(actor.roll, angleWrap360((slope(501, 500) - slope(499, 500)) * 30.0f), 0.01f);
    objectRecord* horse = actor.horseRecord();
    objectUpdateMatrix(horse);
    // The model's nose (+x in its own space) leads along +z and points up the hill; its right
    // side (model -z after the turn) lies higher than its left.
    Vec3 nose, right;
    vec3TransformNormal(nose, Vec3(1, 0, 0), horse->worldMatrix);
    vec3TransformNormal(right, Vec3(0, 0, -1), horse->worldMatrix);
    EXPECT_GT(nose.z, 0.0f);
    EXPECT_GT(nose.y, 0.0f) << "nose up the hill";
    EXPECT_GT(right.x, 0.0f);
    EXPECT_GT(right.y, 0.0f) << "the right side higher";
    // Off the ground the height is the placement's own.
    objectPosition(actor.placeObj, 5000, 7, 5000);
    actor.updatePosition(1.0f, 1.0f);
    EXPECT_NEAR(actor.positionY(), 7.0f, 1e-3f);
}

TEST_F(ActorStates, TheWalkThroughABendFollowsItsStartEntryMiddleAndEnd) {
    course::cCourseRoute route;
    course::BendRecord first, second;
    first.approachPercent = 10, first.entryPercent = 15, first.exitApproachPercent = 25, first.exitPercent = 30;
    first.entryHeading = 90, first.exitHeading = 180, first.lengthFeet = 700;
    second.approachPercent = 60, second.entryPercent = 65, second.exitApproachPercent = 70, second.exitPercent = 80;
    second.entryHeading = 180, second.exitHeading = 135, second.lengthFeet = 400;
    route.bends() = {first, second};
    actor.setRoute(&route);
    ASSERT_EQ(actor.bends.size(), 2u);
    struct Step {
        float percent;
        bool ahead, inside, pastMiddle;
        std::uint32_t next;
        float angle;
    };
    for (const Step& s : {Step{5, false, false, false, 0, 0}, Step{12, true, false, false, 0, 90},
                          Step{16, false, true, false, 0, 90}, Step{26, false, true, true, 0, 90},
                          Step{31, false, false, false, 1, 90}, Step{61, true, false, false, 1, 45},
                          Step{66, false, true, false, 1, 45}, Step{90, false, false, false, 1, 45}}) {
        SCOPED_TRACE(s.percent);
        actor.setProgress(s.percent);
        EXPECT_EQ(actor.bendAhead != 0, s.ahead);
        EXPECT_EQ(actor.inBend(), s.inside);
        EXPECT_EQ(actor.pastBendMiddle != 0, s.pastMiddle);
        EXPECT_EQ(actor.nextBend, s.next);
        EXPECT_FLOAT_EQ(actor.bendAngle(), s.angle);
        EXPECT_FLOAT_EQ(actor.progress(), s.percent);
    }
    EXPECT_EQ(actor.bendKind(), 400);
    // Going back resets the route cursor; the distance step is the change since the last frame.
    actor.routeCursor = 17;
    actor.setProgress(50);
    EXPECT_EQ(actor.routeCursor, 0);
    actor.noteRouteDistance(1000);
    actor.noteRouteDistance(1012.5f);
    EXPECT_FLOAT_EQ(actor.distanceStep, 12.5f);
    EXPECT_FLOAT_EQ(actor.distanceStepBeforeFinish, 12.5f);
    actor.setProgress(99);
    actor.noteRouteDistance(1020);
    EXPECT_FLOAT_EQ(actor.distanceStep, 7.5f);
    EXPECT_FLOAT_EQ(actor.distanceStepBeforeFinish, 12.5f) << "kept from before the finish";
}

}  // namespace

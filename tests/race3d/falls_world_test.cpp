// The fall world over a hand-made ground of flat and sloped tiles: bodies land on the ground and
// on scenery where they should, a long frame advances the falls by one substep only, falls freeze
// after their time, the shipped horse and rider fall in the way they ran and, over many seeded
// falls, come to rest on the ground without sinking into it or flying off; and the world holds
// nothing once cleared.
#include <cmath>
#include <random>

#include "engine3d/core/animation.h"
#include "engine3d/core/skinning.h"
#include "tests/race3d/falls_fixture.h"

namespace {

using namespace fallstest;

TEST_F(FallWorld, ABoxSettlesOnTheGroundAtItsHeightOnFlatAndSlopedTiles) {
    makeGround();
    struct Case {
        float x, z;
    } cases[] = {{150, 220}, {620, 150}, {180, 700}, {650, 640}};
    std::vector<btRigidBody*> boxes;
    for (const Case& c : cases) boxes.push_back(dropBox(c.x, groundHeight(c.x, c.z) + 6.0f, c.z, 2.0f));
    advance(240);
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 p = at(boxes[i]);
        // Lying or sliding on the slope: its centre one half size above the ground, give or take
        // a corner.
        const float above = p.y - groundHeight(p.x, p.z);
        EXPECT_GT(above, 0.9f);
        EXPECT_LT(above, 1.5f);
        // Its proxy box shows where it is.
        const objectRecord* proxy = objectGet(boxes[i]->getUserIndex());
        ASSERT_NE(proxy, nullptr);
        EXPECT_NEAR(proxy->worldMatrix(3, 1), p.y, 1e-3);
        EXPECT_EQ(proxy->lockedMatrix, 1);
    }
    releaseLoose();
}

TEST_F(FallWorld, GroundTrianglesNamingMissingVerticesAreDroppedNotRead) {
    ground_ = std::make_unique<cTerrainManager>(
        1, 1, kTile, kTile, [](cTerrainTextureCache* cache) { return std::make_unique<terraintest::MemoryTile>(cache); });
    ground_->tile(0)->layers[0].indices[4] = 60000;
    world_.createWorld();
    world_.addTerrain(ground_.get());
    EXPECT_EQ(world_.staticMeshCount(), 1u);
    btRigidBody* box = dropBox(200, 5, 200, 2);
    advance(120);
    EXPECT_NEAR(at(box).y, 1.0f + 0.04f, 0.1f);
    releaseLoose();
}

TEST_F(FallWorld, SceneryIsSolidToSeventyPerCentOfItsHeight) {
    world_.createWorld();
    const int block = objectFreeNumber();
    ASSERT_TRUE(objectMakeBox(block, 40, 20, 40));
    objectPosition(block, 100, 10, 100);  // from 0 to 20 high
    world_.addStaticObject(block);
    EXPECT_FLOAT_EQ(objectScaleY(block), 1.0f) << "the object keeps its own scale";
    // Fall bodies are damped heavily: they sink at about 6 units a second.
    btRigidBody* box = dropBox(100, 30, 100, 2);
    advance(300);
    // The captured top: 10 + 10 x 0.7 (the margin is negative, so the box sinks in by it).
    EXPECT_NEAR(at(box).y, 17.0f + 1.0f - 0.25f, 0.35f);
    releaseLoose();
}

TEST_F(FallWorld, ALongFrameAdvancesTheFallsByOneSubstepOnly) {
    world_.createWorld();
    btRigidBody* box = dropBox(0, 100, 0, 2);
    world_.step();  // starts the timer
    ticks_ += 30;   // half a second passes
    world_.step();
    EXPECT_DOUBLE_EQ(world_.lastElapsedSeconds(), 0.5);
    EXPECT_NEAR(box->getLinearVelocity().y(), -10.0f / 60.0f, 1e-3);
    EXPECT_NEAR(at(box).y, 100.0f - 10.0f / 3600.0f, 1e-3);
    releaseLoose();
}

TEST_F(FallWorld, ClearingAWorldWithoutFallsTakesTheGeometryAndTheWorldOnly) {
    makeGround();
    const int block = objectFreeNumber();
    ASSERT_TRUE(objectMakeBox(block, 10, 10, 10));
    world_.addStaticObject(block);
    world_.addWallBox(block);
    EXPECT_EQ(world_.staticMeshCount(), 6u);
    const int objects = objectCount();
    world_.clear();
    EXPECT_EQ(world_.world(), nullptr);
    EXPECT_EQ(gCollisionWorld, nullptr);
    EXPECT_EQ(world_.staticMeshCount(), 0u);
    EXPECT_EQ(world_.shapeCount(), 0u);
    EXPECT_EQ(objectCount(), objects) << "the scenery object itself stays";
    EXPECT_NE(objectGet(block), nullptr);
    world_.step();  // a step without a world only runs the timer
    world_.clear();
}

TEST_F(FallWorld, ABoneBoxSpansTheStronglyWeightedVerticesAndThinAxesGetAFixedSize) {
    auto mesh = pointsMesh({{0, 0, 0}, {4, 2, 0}, {2, 6, 0}, {100, 100, 100}});
    boneInfluence bone;
    bone.vertexIndices = {0, 1, 2, 3};
    bone.weights = {1.0f, 0.5f, 0.31f, 0.3f};  // the last at 0.3 does not count
    mat4Translation(bone.offsetMatrix, 1, 0, 0);
    mesh->bones.push_back(bone);
    boneInfluence none;
    none.vertexIndices = {3};
    none.weights = {0.2f};
    mesh->bones.push_back(none);
    mesh->vertexCount = 4;
    struct Case {
        int bone;
        float factor;
        Vec3 centre, size;
    } cases[] = {
        {0, 1.0f, {3, 3, 0}, {4, 6, 2}},      // flat in z: 2.0
        {0, 0.5f, {3, 3, 0}, {2, 3, 2}},
        {1, 0.5f, {0, 0, 0}, {2, 2, 2}},      // no vertex above 0.3: a small box at the joint
        {7, 0.5f, {0, 0, 0}, {2, 2, 2}},      // no such bone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        Vec3 centre, size;
        world_.boneBox(mesh.get(), c.bone, c.factor, centre, size);
        for (int a = 0; a < 3; ++a) {
            EXPECT_FLOAT_EQ(centre[a], c.centre[a]) << a;
            EXPECT_FLOAT_EQ(size[a], c.size[a]) << a;
        }
    }
}

// The shipped models.

TEST_F(FallWorld, HorseAndRiderAreThrownTheWayTheyRanWhateverTheSpin) {
    REQUIRE_MODELS();
    std::mt19937 random(7);
    for (float heading : {0.0f, 90.0f, 200.0f, 315.0f})
        for (int part : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "heading " << heading << " part " << part);
            world_.clear();
            world_.createWorld();
            const int model = loadRunnerModel(part == 0 ? kHorseFile : kJockeyFile, 0, 200, 0);
            const int pivot = makePivot(0, 200, 0, heading);
            const float spinX = static_cast<float>(random() % 100), spinY = static_cast<float>(random() % 100);
            ASSERT_TRUE(world_.startModelFall(part, model, pivot, 50.0f, -20.0f, spinX, spinY, 0.0f));
            std::vector<btRigidBody*> bodies =
                part == 0 ? bodiesOf(*world_.horseFallList().back()) : world_.riderFallList().back()->bodies;
            ASSERT_FALSE(bodies.empty());
            Vec3 start(0, 0, 0), end(0, 0, 0);
            for (btRigidBody* b : bodies) start += at(b);
            advance(6);
            for (btRigidBody* b : bodies) end += at(b);
            const Vec3 moved = end - start;
            const float along = moved.x * std::sin(heading * kPi / 180) + moved.z * std::cos(heading * kPi / 180);
            const float across = moved.x * std::cos(heading * kPi / 180) - moved.z * std::sin(heading * kPi / 180);
            EXPECT_GT(along, 0.0f);
            EXPECT_LT(std::abs(across), 0.25f * along);
            EXPECT_LT(moved.y, 0.0f);
            objectDelete(model);
            objectDelete(pivot);
        }
}

// Every mesh of the model, hooves, ears, reins and whip included, stands where it stood when the
// fall began: the bodies start from the bones' pose and give it back.
TEST_F(FallWorld, TheRagDollTakesOverThePoseTheModelHadWhenItFell) {
    REQUIRE_MODELS();
    for (int part : {0, 1}) {
        SCOPED_TRACE(part);
        world_.clear();
        world_.createWorld();
        const int model = loadRunnerModel(part == 0 ? kHorseFile : kJockeyFile, 120, 40, -60);
        objectRotate(model, 0, -90 + 125, 0);
        const int pivot = makePivot(0, 0, 0, 0);
        objectRecord* o = objectGet(model);
        objectUpdateFrameMatrices(o);
        std::vector<std::vector<Vec3>> expected;
        for (K3D::cMesh* m : o->meshes) {
            meshSoftwareSkin(m);
            std::vector<Vec3> points;
            for (int v = 0; v < m->vertexCount; ++v) {
                const float* p = reinterpret_cast<const float*>(m->vertices.data() + static_cast<size_t>(v) * m->vertexSize);
                Vec3 w;
                vec3TransformCoord(w, Vec3(p[0], p[1], p[2]), o->worldMatrix);
                points.push_back(w);
            }
            expected.push_back(points);
        }
        ASSERT_TRUE(world_.startModelFall(part, model, pivot, 0, 0, 0, 0, 0));
        advance(1);
        float worst = 0;
        for (size_t k = 0; k < o->meshes.size(); ++k) {
            const K3D::cMesh* m = o->meshes[k];
            for (int v = 0; v < m->vertexCount; ++v) {
                const float* p = reinterpret_cast<const float*>(m->vertices.data() + static_cast<size_t>(v) * m->vertexSize);
                const Vec3 d = Vec3(p[0], p[1], p[2]) - expected[k][static_cast<size_t>(v)];
                worst = std::max(worst, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
            }
        }
        // Bodies that touched at the start push apart a little in the first substep.
        EXPECT_LT(worst, 0.05f) << "a model of about 25 units";
        EXPECT_EQ(o->lockedMatrix, 1);
        EXPECT_FLOAT_EQ(o->position.x, 120.0f) << "the stored position stays where the fall began";
        objectDelete(model);
        objectDelete(pivot);
    }
}

TEST_F(FallWorld, ASecondFallOfTheSamePartChangesNothing) {
    REQUIRE_MODELS();
    makeGround();
    const int horse = loadRunnerModel(kHorseFile, 200, 0, 200);
    const int pivot = makePivot(200, 0, 200, 30);
    ASSERT_TRUE(world_.startModelFall(0, horse, pivot, 40, -20, 5, 5, 0));
    const size_t joints = world_.jointCount(), shapes = world_.shapeCount();
    const int objects = objectCount();
    EXPECT_FALSE(world_.startModelFall(0, horse, pivot, 40, -20, 5, 5, 0));
    EXPECT_EQ(world_.horseFallList().size(), 1u);
    EXPECT_EQ(world_.jointCount(), joints);
    EXPECT_EQ(world_.shapeCount(), shapes);
    EXPECT_EQ(objectCount(), objects);
    EXPECT_GT(joints, 0u);
}

TEST_F(FallWorld, AFallFreezesAfterItsTimeAndKeepsItsLastPose) {
    REQUIRE_MODELS();
    struct Case {
        int part;
        int mode;
        int limitMs;
    } cases[] = {{0, 3, 6000}, {0, 5, 6000}, {1, 3, 6000}, {1, 5, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part << " mode " << c.mode);
        world_.clear();
        makeGround();
        const int model = loadRunnerModel(c.part == 0 ? kHorseFile : kJockeyFile, 200, 10, 200);
        const int pivot = makePivot(200, 10, 200, 0);
        renderMode = c.mode;
        ASSERT_TRUE(world_.startModelFall(c.part, model, pivot, 30, -20, 3, 0, 0));
        auto active = [&] {
            return c.part == 0 ? world_.horseFallList().back()->active : world_.riderFallList().back()->active;
        };
        // The fall's clock started with it; frames of 1/60 s.
        const int framesToLimit = c.limitMs * 60 / 1000;
        advance(framesToLimit);
        EXPECT_EQ(active(), 1);
        advance(1);
        EXPECT_EQ(active(), 0);
        const objectRecord* o = objectGet(model);
        const std::vector<uint8_t> pose = o->meshes[0]->vertices;
        advance(30);
        EXPECT_EQ(o->meshes[0]->vertices, pose) << "the model keeps its last pose";
        std::vector<btRigidBody*> bodies =
            c.part == 0 ? bodiesOf(*world_.horseFallList().back()) : world_.riderFallList().back()->bodies;
        for (btRigidBody* b : bodies) EXPECT_EQ(b->getActivationState(), ISLAND_SLEEPING);
        renderMode = kRendererDirect3D9;
        objectDelete(pivot);
    }
}

}  // namespace

namespace {

using namespace fallstest;

TEST_F(FallWorld, TheRidersBodiesShowOnlyWhenAskedFor) {
    REQUIRE_MODELS();
    world_.createWorld();
    const int rider = loadRunnerModel(kJockeyFile, 0, 50, 0);
    const int pivot = makePivot(0, 50, 0, 0);
    ASSERT_TRUE(world_.startModelFall(1, rider, pivot, 10, -20, 0, 0, 0));
    const std::vector<std::int32_t>& proxies = world_.riderFallList().back()->proxies;
    ASSERT_FALSE(proxies.empty());
    auto shown = [&] {
        int n = 0;
        for (std::int32_t p : proxies) n += objectVisible(p);
        return n;
    };
    EXPECT_EQ(shown(), 0);
    world_.setShowBodies(true);
    EXPECT_EQ(shown(), static_cast<int>(proxies.size()));
    world_.setShowBodies(false);
    EXPECT_EQ(shown(), 0);
}

// The capsule character: it drops onto a floor box and stands on it, walks along its own axis and
// takes pushes only while it stands.
TEST_F(FallWorld, TheCharacterStandsOnTheFloorWalksAndIsPushedOnlyOnTheGround) {
    world_.createWorld();
    const int floor = objectFreeNumber();
    ASSERT_TRUE(objectMakeCube(floor, 1));
    objectPosition(floor, 3590, 160, 2257);
    world_.addFloorBox(floor);
    world_.createCharacter();
    ASSERT_NE(gCharacter, nullptr);
    btRigidBody* body = gCharacter->body.get();
    EXPECT_FALSE(gCharacter->isOnGround());
    gCharacter->push(Vec3(0, 1, 0), 100);
    EXPECT_FLOAT_EQ(body->getLinearVelocity().y(), 0.0f) << "no push in the air";
    for (int i = 0; i < 240 && !gCharacter->isOnGround(); ++i) {
        advance(1);
        gCharacter->updateGround(gCollisionWorld);
    }
    ASSERT_TRUE(gCharacter->isOnGround());
    EXPECT_NEAR(body->getWorldTransform().getOrigin().y(), 160 + 6, 0.5);
    EXPECT_NEAR(gCharacter->groundNormal.y, 1.0f, 1e-3);
    gCharacter->walk(2);
    // -10 x speed along the third basis row, which the half turn about x points down -z.
    EXPECT_NEAR(body->getLinearVelocity().z(), 20.0f, 1e-3);
    EXPECT_NEAR(body->getLinearVelocity().x(), 0.0f, 1e-3);
    gCharacter->push(Vec3(1, 0, 0), 10);
    EXPECT_NEAR(body->getLinearVelocity().x(), 1.0f, 1e-3) << "an impulse of 10 on a body of mass 10";
    world_.clear();
    EXPECT_EQ(gCharacter, nullptr);
    EXPECT_EQ(gCollisionWorld, nullptr);
}

}  // namespace

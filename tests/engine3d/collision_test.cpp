// Collision settings, sphere, box and polygon pair tests, the collision commands, ray tests and
// the result getters; bad numbers answer 0 (or -1 for the limb tests) and change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine3d/core/bounds.h"
#include "engine3d/core/collision.h"
#include "engine_fixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::TestMesh;

// For results that go through float arithmetic; answers that must be exactly 0 or a number are
// compared without it.
constexpr float kTol = 1e-4f;

// The test hooks, pushes and result records are globals that outlive a test. They are reset before
// each one, and the hooks again afterwards, so that no stub is called by tests that follow.
class EngineCollision : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With empty hooks the box and static list tests report no contact, so a test that needs
        // one installs its own stub.
        collisionTests = collisionTestHooks();
        collisionPush = staticPush = staticLineStop = Vec3();
        collisionResults = collisionResultRecord();
        rayHitResult = rayHitRecord();
        boxCalls = 0;
    }
    void TearDown() override {
        collisionTests = collisionTestHooks();
        EngineTest::TearDown();
    }

    // A sphere-type object of the given radius at a position.
    static objectRecord* sphereAt(int number, const Vec3& at, float radius) {
        // One vertex at the origin is mesh enough, because the sphere tests here work from the
        // radius set below and the position.
        objectRecord* o = place(number, meshObject(pointsMesh({{0, 0, 0}})));
        objectCollisionSphere(o);
        objectSetCollisionRadius(o, radius);
        o->position = at;
        return o;
    }

    // Two triangles across the z axis at z = 5 and z = 10, as one unindexed mesh.
    static std::unique_ptr<TestMesh> twoWalls() {
        // The far wall comes first, so a ray test that stopped at the first triangle found would
        // give the wrong wall. Vertices 0 to 2 lie at z = 10 and vertices 3 to 5 at z = 5.
        auto mesh = pointsMesh({{-1, -1, 10}, {-1, 3, 10}, {3, -1, 10}, {-1, -1, 5}, {-1, 3, 5}, {3, -1, 5}});
        mesh->primitiveCount = 2;
        return mesh;
    }

    static inline int boxCalls = 0;
    // Reports contact wherever the objects are and counts its calls, which shows both that the box
    // test was chosen and that its push is passed on.
    static int boxAlwaysTouches(objectRecord*, objectRecord*) {
        ++boxCalls;
        collisionPush = Vec3(0, 1, 0);
        return 1;
    }
};

TEST_F(EngineCollision, Settings) {
    objectRecord o;
    objectCollisionOff(&o);
    EXPECT_EQ(o.bounds.collisionOn, 0);
    objectCollisionOn(&o);
    EXPECT_EQ(o.bounds.collisionOn, 1);
    objectCollisionSphere(&o);
    EXPECT_EQ(o.bounds.collisionType, kCollisionSphere);
    EXPECT_EQ(o.bounds.axisAligned, 1);
    objectCollisionPolygons(&o);
    EXPECT_EQ(o.bounds.collisionType, kCollisionPolygons);
    EXPECT_EQ(o.bounds.axisAligned, 0);
    objectCollisionBox(&o);
    EXPECT_EQ(o.bounds.collisionType, kCollisionBox);

    // The second argument tells whether the box turns with the object: 0 gives an axis-aligned box
    // with the simple test, 1 switches both off.
    objectSetCollisionBox(&o, 0, -1, -2, -3, 1, 2, 3);
    EXPECT_EQ(o.bounds.boxMax, Vec3(1, 2, 3));
    EXPECT_EQ(o.bounds.customBox, 1);
    EXPECT_EQ(o.bounds.axisAligned, 1);
    EXPECT_EQ(o.bounds.simpleBoxTest, 1);
    objectSetCollisionBox(&o, 1, -1, -2, -3, 1, 2, 3);
    EXPECT_EQ(o.bounds.axisAligned, 0);
    EXPECT_EQ(o.bounds.simpleBoxTest, 0);
    objectClearCollisionBox(&o);
    EXPECT_EQ(o.bounds.customBox, 0);

    objectSetCollisionCube(&o, 4);
    EXPECT_EQ(o.bounds.boxMin, Vec3(-4, -4, -4));
    objectSetCollisionRadius(&o, 2);
    EXPECT_EQ(o.bounds.radius, 2);
    EXPECT_EQ(o.bounds.boxMax, Vec3(2, 2, 2));
    // A negative radius is recorded, but the box keeps the extent of 2 from the call before
    // instead of turning inside out.
    objectSetCollisionRadius(&o, -1);
    EXPECT_EQ(o.bounds.scaledSphereRadius, -1);
    EXPECT_EQ(o.bounds.boxMax, Vec3(2, 2, 2));
    o.position = Vec3(5, 6, 7);
    // Size 0 builds no box from the size. It brings the previous position up to the current one,
    // selects the simple test and sets the radius to -1.
    objectSetCollisionSize(&o, 0);
    EXPECT_EQ(o.previousPosition, Vec3(5, 6, 7));
    EXPECT_EQ(o.bounds.simpleBoxTest, 1);
    EXPECT_EQ(o.bounds.radius, -1);
    objectSetCollisionSize(&o, 3);
    EXPECT_EQ(o.bounds.boxMin, Vec3(-3, -3, -3));

    // Nothing happens for no object.
    objectCollisionOn(nullptr);
    objectSetCollisionBox(nullptr, 0, 0, 0, 0, 0, 0, 0);
    objectSetCollisionSize(nullptr, 1);
}

TEST_F(EngineCollision, SpheresCollideWithTheirDepthAsPush) {
    objectRecord* a = sphereAt(1, Vec3(0, 0, 0), 1);
    objectRecord* b = sphereAt(2, Vec3(1.5f, 0, 0), 1);
    // On a hit the pair test returns its third argument, so the caller picks the number that is
    // reported. The push is the overlap: 1 + 1 - 1.5 = 0.5.
    EXPECT_EQ(objectPairCollision(a, b, 2), 2);
    EXPECT_NEAR(collisionPushX(), 0.5f, kTol);
    EXPECT_NEAR(collisionPushY(), 0, kTol);
    EXPECT_EQ(objectCollideNumbers(1, 2), 1);
    // At distance 2 the spheres just touch and the overlap is 0, which is no contact. Boxes
    // differ: for them touching counts.
    b->position = Vec3(2, 0, 0);
    EXPECT_EQ(objectPairCollision(a, b, 2), 0);
    // Scale counts as the mean of the three factors.
    b->scale = Vec3(1.5f, 1.5f, 1.5f);
    b->bounds.worldCentreValid = 0;
    // The mean scale of 1.5 makes the second radius 1.5, so the overlap is 1 + 1.5 - 2 = 0.5.
    EXPECT_EQ(objectPairCollision(a, b, 2), 2);
    EXPECT_NEAR(collisionPushX(), 0.5f, kTol);
}

TEST_F(EngineCollision, TheKindOfTestFollowsBothTypes) {
    // The stub stands in for the real box test, so the positions decide nothing except in the
    // sphere and polygon stages.
    collisionTests.boxCollisionPair = boxAlwaysTouches;
    objectRecord* a = sphereAt(1, Vec3(0, 0, 0), 1);
    objectRecord* b = sphereAt(2, Vec3(50, 0, 0), 1);
    EXPECT_EQ(objectPairCollision(a, b, 2), 0);  // spheres far apart
    EXPECT_EQ(boxCalls, 0);
    objectCollisionBox(b);
    EXPECT_EQ(objectPairCollision(a, b, 2), 2);  // a box on either side: the box test
    EXPECT_EQ(boxCalls, 1);
    EXPECT_EQ(collisionPushY(), 1);

    // A polygon object needs one of five short segments through the other's position to meet a
    // triangle, after the boxes touched.
    objectRecord* wall = place(3, meshObject(twoWalls()));
    objectCollisionPolygons(wall);
    objectRecord* ball = sphereAt(4, Vec3(0, 0, 9.5f), 1);
    // The polygon test uses the wall's world matrix, so the matrix has to be brought up to date
    // before the pair is tested.
    objectUpdateMatrix(wall);
    // The ball is 0.5 from the wall at z = 10, near enough for the short segments. At 7.5 below it
    // is 2.5 from either wall and they miss.
    EXPECT_EQ(objectPairCollision(ball, wall, 3), 3);  // the polygon object is swapped to A
    EXPECT_EQ(objectPairCollision(wall, ball, 4), 4);
    ball->position = Vec3(0, 0, 7.5f);
    EXPECT_EQ(objectPairCollision(wall, ball, 4), 0);
    collisionTests.boxCollisionPair = nullptr;
    ball->position = Vec3(0, 0, 9.5f);
    // The ball is back where the triangles were hit, so the 0 comes from the missing box contact
    // alone.
    EXPECT_EQ(objectPairCollision(wall, ball, 4), 0);  // no box contact, no polygon test
}

TEST_F(EngineCollision, CollideAgainstAllCombinesThePushAndSkipsExcluded) {
    objectRecord* a = sphereAt(1, Vec3(0, 0, 0), 1);
    sphereAt(2, Vec3(1.5f, 0, 0), 1);           // push +0.5 x
    sphereAt(3, Vec3(0, -1.0f, 0), 1);          // push -1 y
    objectRecord* far = sphereAt(4, Vec3(0, 0, 1.9f), 1);
    far->bounds.collisionOn = 0;                 // would push +0.1 z
    objectRecord* excluded = sphereAt(5, Vec3(0, 0, -1), 1);
    excluded->excluded = 1;
    // Number 0 with no object means testing against all the others. The pushes from objects 2 and
    // 3 lie on different axes and both survive in the combined result.
    EXPECT_EQ(objectCollide(a, 0, nullptr), 3);  // the last hit in the used-number order
    EXPECT_NEAR(collisionPushX(), 0.5f, kTol);
    EXPECT_NEAR(collisionPushY(), -1, kTol);
    // Object 4 would overlap by 2 - 1.9 = 0.1 and object 5 by 1, so a z push would betray either
    // of them being tested.
    EXPECT_NEAR(collisionPushZ(), 0, kTol);
    EXPECT_EQ(objectCollideNumbers(1, 5), 0);
    // Exclusion counts on both sides: an excluded object neither finds others nor is found.
    EXPECT_EQ(objectCollideNumbers(5, 1), 0);
    EXPECT_EQ(objectCollideNumbers(1, 4), 0);
    a->excluded = 1;
    EXPECT_EQ(objectCollide(a, 0, nullptr), 0);
}

TEST_F(EngineCollision, CollisionOnceReportsTheStartOfAContact) {
    sphereAt(1, Vec3(0, 0, 0), 1);
    objectRecord* b = sphereAt(2, Vec3(1.5f, 0, 0), 1);
    // The contact is remembered between calls, so the answer is 1 at the first call and 0 for as
    // long as the objects stay together.
    EXPECT_EQ(objectCollisionOnce(1, 2), 1);
    EXPECT_EQ(objectCollisionOnce(1, 2), 0);
    EXPECT_EQ(objectCollisionOnce(1, 2), 0);
    b->position = Vec3(5, 0, 0);
    // This call is needed to end the remembered contact. Without it the return to 1.5 would look
    // like the same contact going on, and nothing would be reported.
    EXPECT_EQ(objectCollisionOnce(1, 2), 0);  // the contact ends
    b->position = Vec3(1.5f, 0, 0);
    EXPECT_EQ(objectCollisionOnce(1, 0), 2);  // any object: the number hit
    EXPECT_EQ(objectGet(1)->bounds.lastHit, 2);
    EXPECT_EQ(objectCollisionOnce(1, 0), 0);

    // An instance given as the second object is refused.
    auto instance = std::make_unique<objectRecord>();
    // The instance points at object 2, which could be hit itself; being an instance is enough for
    // the refusal.
    instance->instanceOf = objectGet(2);
    place(3, std::move(instance));
    EXPECT_EQ(objectCollisionOnce(1, 3), 0);
}

TEST_F(EngineCollision, TheSwitchSilencesEveryCommand) {
    sphereAt(1, Vec3(0, 0, 0), 1);
    sphereAt(2, Vec3(1, 0, 0), 1);
    EXPECT_TRUE(collisionSwitch());
    // The switch is tested ahead of the objects, which overlap all the while, so the same pair
    // collides again once it is back on.
    k3dCollisionOff();
    EXPECT_EQ(objectCollideNumbers(1, 2), 0);
    EXPECT_EQ(objectCollideNumbers(1, 0), 0);
    EXPECT_EQ(objectCollisionOnce(1, 2), 0);
    k3dCollisionOn();
    EXPECT_EQ(objectCollideNumbers(1, 2), 1);
}

TEST_F(EngineCollision, BadNumbersAnswerNothing) {
    sphereAt(1, Vec3(0, 0, 0), 1);
    for (int bad : {0, -1, 7, 499999, 500000, 500001, -2147483647}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(objectCollideNumbers(bad, 1), 0);
        // As the second number 0 means any object and is not a bad one, so 9, which names nothing
        // here, takes its place.
        EXPECT_EQ(objectCollideNumbers(1, bad == 0 ? 9 : bad), 0);
        EXPECT_EQ(objectCollisionOnce(bad, 1), 0);
        EXPECT_EQ(objectCollisionOnce(1, bad == 0 ? 9 : bad), 0);
        // Limb tests answer -1 for no contact, because 0 is a valid limb number.
        EXPECT_EQ(limbCollision(-1, bad, 1, -1), -1);
        EXPECT_EQ(limbCollisionCommand(bad, -1, 1, -1), -1);
    }
    // Starts at 9 to show that the distance is cleared even when there is no object to test.
    float distance = 9;
    EXPECT_FALSE(rayIntersectObject(nullptr, distance, 0, 0, 0, 1, 1, 1));
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(objectRayDistance(nullptr, 0, 0, 0, 1, 1, 1), 0);
    EXPECT_EQ(objectPairCollision(nullptr, objectGet(1), 1), 0);
    EXPECT_EQ(objectCollide(nullptr, 1, objectGet(1)), 0);
    EXPECT_EQ(boxCollisionTest(objectGet(1), nullptr), 0);
}

TEST_F(EngineCollision, RaysHitTheNearerTriangle) {
    objectRecord* o = place(1, meshObject(twoWalls()));
    o->position = Vec3(0, 0, 100);
    objectUpdateMatrix(o);
    float distance = 0;
    // The object at z = 100 puts the walls at 105 and 110, so from 95 the nearer one is 10 away.
    ASSERT_TRUE(rayIntersectObject(o, distance, 0, 0, 95, 0, 0, 120));
    EXPECT_NEAR(distance, 10, kTol);
    EXPECT_EQ(rayHitFlag(), 1);
    EXPECT_EQ(rayHitValue(), 0);
    // Vertex 3 begins the second triangle, the wall at z = 5, which proves that the nearer hit
    // replaced the first one found.
    EXPECT_EQ(rayHitResult.vertexIndex[0], 3);
    // The stored corners are in the object's own space, z = 5, while the hit point read below is
    // in the world, z = 105.
    EXPECT_EQ(rayHitResult.vertexPosition[1], Vec3(-1, 3, 5));
    EXPECT_EQ(rayHitResult.boneLimb, -1);
    Vec3 hit;
    collisionHitVector(hit);
    EXPECT_NEAR(hit.z, 105, kTol);
    // The segment's length does not limit the hit.
    EXPECT_NEAR(objectRayDistance(o, 0, 0, 95, 0, 0, 96), 10, kTol);
    // From between the walls only the far one lies ahead.
    EXPECT_NEAR(objectRayDistance(o, 0, 0, 107, 0, 0, 120), 3, kTol);
    // A miss leaves the distance and the flag at 0.
    EXPECT_FALSE(rayIntersectObject(o, distance, 5, 5, 95, 5, 5, 120));
    // The output is overwritten on a miss too, so the earlier 10 cannot be taken for a new result.
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(rayHitFlag(), 0);

    // Distances are in world units through a scaled object.
    o->scale = Vec3(2, 2, 2);
    // The scale is written straight into the record and reaches the ray test through the matrix.
    // The near wall then stands at 100 + 2 * 5 = 110, which is 15 from the start at 95.
    objectUpdateMatrix(o);
    EXPECT_NEAR(objectRayDistance(o, 0, 0, 95, 0, 0, 120), 15, kTol);
}

TEST_F(EngineCollision, RaysThroughAnInstanceUseItsOwnPlaceAndLimbVisibility) {
    objectRecord* master = place(1, meshObject(twoWalls()));
    objectUpdateMatrix(master);
    auto instance = std::make_unique<objectRecord>();
    instance->instanceOf = master;
    instance->position = Vec3(100, 0, 0);
    objectRecord* i = place(2, std::move(instance));
    objectUpdateMatrix(i);
    EXPECT_NEAR(objectRayDistance(i, 100, 0, 0, 100, 0, 20), 5, kTol);
    // This ray runs through the master's walls at the origin, but the instance stands at x = 100
    // and is missed.
    EXPECT_EQ(objectRayDistance(i, 0, 0, 0, 0, 0, 20), 0);
    // Hides limb 0 for the instance itself; the master's record is not touched.
    i->limbVisibility = {0};
    EXPECT_EQ(objectRayDistance(i, 100, 0, 0, 100, 0, 20), 0);
}

TEST_F(EngineCollision, BonesNameTheLimbOfTheHit) {
    auto o = meshObject(twoWalls());
    frameRecord* bone = o->rootFrame->addChild(std::make_unique<frameRecord>());
    // The lists are built again after the child frame is added, so that the bone's frame has a
    // limb number, 1 after the root's 0.
    objectBuildLists(o.get());
    K3D::cMesh& mesh = *o->rootFrame->mesh;
    mesh.bones.resize(2);
    // The ray meets the wall made of vertices 3 to 5, and bone 1 holds two of these. Its frame
    // then gives the limb of the hit; without bones the answer is -1.
    mesh.bones[1].vertexIndices = {3, 4};
    mesh.boneCount = 2;
    mesh.boneFrames = {nullptr, bone};
    objectRecord* placed = place(1, std::move(o));
    objectUpdateMatrix(placed);
    float distance;
    ASSERT_TRUE(rayIntersectObject(placed, distance, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(rayHitResult.boneLimb, 1);
}

TEST_F(EngineCollision, LimbTestsThroughTheMeshBoxTest) {
    // A static local can be used inside the lambda without a capture.
    static std::vector<Vec3> tested;
    collisionTests.meshBoxCollision = [](const boundsRecord&, const boundsRecord&, const Mat4& a, const Mat4& b,
                                         const Vec3&, const Vec3&) {
        // Contact when limb b's world position is within 1 of limb a's.
        Vec3 pa(a(3, 0), a(3, 1), a(3, 2)), pb(b(3, 0), b(3, 1), b(3, 2));
        tested.push_back(pb);
        return vec3Length(pb - pa) < 1.0f ? 1 : 0;
    };
    place(1, meshObject(pointsMesh({{0, 0, 0}})));
    auto other = meshObject(pointsMesh({{0, 0, 0}}));
    frameRecord* arm = other->rootFrame->addChild(std::make_unique<frameRecord>());
    arm->mesh = pointsMesh({{0, 0, 0}});
    // The offset cancels the object's position of 10, so the arm ends at x = 0 beside object 1
    // while the root stays 10 away.
    mat4Translation(arm->combinedMatrix, -10, 0, 0);
    objectBuildLists(other.get());
    objectRecord* b = place(2, std::move(other));
    b->position = Vec3(10, 0, 0);
    objectUpdateMatrix(b);
    objectUpdateMatrix(objectGet(1));
    EXPECT_EQ(limbCollision(-1, 1, 2, -1), 1);   // the arm of 2 reaches 1
    EXPECT_EQ(limbCollision(-1, 1, 2, 1), 1);
    // Limb 0 is the root, which is 10 away, so asking for it alone finds nothing although the arm
    // touches.
    EXPECT_EQ(limbCollision(-1, 1, 2, 0), -1);
    EXPECT_EQ(limbCollision(3, 1, 2, -1), -1);   // a filter naming no limb of 1
    // The command takes the object before its limb, whereas limbCollision takes the first limb
    // before its object.
    EXPECT_EQ(limbCollisionCommand(1, -1, 2, -1), 1);
    // The command reports changes: the same limb as last time answers -1, although the contact is
    // still there.
    EXPECT_EQ(limbCollisionCommand(1, -1, 2, -1), -1);  // unchanged
    b->position = Vec3(100, 0, 0);
    objectUpdateMatrix(b);
    EXPECT_EQ(limbCollisionCommand(1, -1, 2, -1), -1);
    // When contact is lost, lastHit goes back to -1, so a later touch counts as new again.
    EXPECT_EQ(objectGet(1)->bounds.lastHit, -1);
}

TEST_F(EngineCollision, VolumeHelpers) {
    EXPECT_NEAR(sphereOverlapDepth(Vec3(0, 0, 0), 1, Vec3(0, 1.5f, 0), 1), 0.5f, kTol);
    EXPECT_EQ(sphereOverlapDepth(Vec3(0, 0, 0), 1, Vec3(0, 3, 0), 1), 0);
    struct Boxes {
        Vec3 pa, pb;
        bool overlap;
    } boxes[] = {
        {{0, 0, 0}, {1.5f, 0, 0}, true},
        {{0, 0, 0}, {2, 0, 0}, true},  // touching counts
        {{0, 0, 0}, {2.01f, 0, 0}, false},
        {{0, 0, 0}, {1, 1, 2.5f}, false},
    };
    // Each box reaches 1 to either side, so centres up to 2 apart overlap or touch. A gap on one
    // axis is enough to part them, as z = 2.5 does in the last case.
    for (const Boxes& b : boxes)
        EXPECT_EQ(boxesOverlap(b.pa, Vec3(-1, -1, -1), Vec3(1, 1, 1), b.pb, Vec3(-1, -1, -1), Vec3(1, 1, 1)), b.overlap)
            << b.pb.x << "," << b.pb.z;

    Vec3 p0(-1, -1, 5), p1(-1, 3, 5), p2(3, -1, 5);
    // The triangle is exactly 5 away and the limit includes its end; 4.9 falls short, and a
    // triangle behind the origin is no hit however large the limit.
    EXPECT_TRUE(rayTriangleWithin(p0, p1, p2, Vec3(0, 0, 0), Vec3(0, 0, 1), 5));
    EXPECT_FALSE(rayTriangleWithin(p0, p1, p2, Vec3(0, 0, 0), Vec3(0, 0, 1), 4.9f));
    EXPECT_FALSE(rayTriangleWithin(p0, p1, p2, Vec3(0, 0, 0), Vec3(0, 0, -1), 100));

    auto mesh = twoWalls();
    // Start and size are the same in both calls, so the difference comes from how far the box
    // moves toward the wall at z = 5.
    EXPECT_TRUE(meshSweepHit(mesh.get(), Vec3(0, 0, 1), Vec3(0, 0, 4), Vec3(0.5f, 2, 0.5f)));
    EXPECT_FALSE(meshSweepHit(mesh.get(), Vec3(0, 0, 1), Vec3(0, 0, 2), Vec3(0.5f, 2, 0.5f)));
    EXPECT_FALSE(meshSweepHit(nullptr, Vec3(0, 0, 1), Vec3(0, 0, 4), Vec3(1, 1, 1)));
}

TEST_F(EngineCollision, StaticListAndResultGetters) {
    // Without the static list every forward answers no contact.
    EXPECT_EQ(staticBoxCollision(0, 0, 0, 1, 1, 1), 0);
    EXPECT_EQ(staticLineCollision(0, 0, 0, 1, 1, 1), 0);
    // Adding and clearing without hooks has to return quietly, just as the tests above do.
    staticBoxAdd(0, 0, 0, 0, 1, 1, 1);
    staticBoxesClear();
    collisionTests.staticListBoxTest = [](float, float, float, float, float, float) {
        staticPush = Vec3(1, 2, 3);
        return 1;
    };
    collisionTests.staticListLineTest = [](float, float, float, float, float, float) {
        staticLineStop = Vec3(4, 5, 6);
        return 7;
    };
    collisionResults.flag = 1;
    EXPECT_EQ(staticBoxCollision(0, 0, 0, 1, 1, 1), 1);
    EXPECT_EQ(collisionResults.flag, 0);  // cleared before the test
    // With the flag cleared the coordinates come from staticPush.
    EXPECT_EQ(collisionX(), 1);
    EXPECT_EQ(collisionZ(), 3);
    // The hook's 7 comes back as 1: the command answers yes or no, not the hook's own number.
    EXPECT_EQ(staticLineCollision(0, 0, 0, 1, 1, 1), 1);
    EXPECT_EQ(staticLineStopY(), 5);
    collisionResults.flag = 1;
    collisionResults.contact = Vec3(7, 8, 9);
    // With the flag set the same getters read the contact point instead, so y is 8 and not the 2
    // of the static push.
    EXPECT_EQ(collisionY(), 8);
    collisionResults.values[5] = 6;
    collisionResults.values2[1] = 8;
    // Values are numbered from 1 across two arrays: 6 reads values[5] and 8 reads values2[1].
    // Numbers 0 and 9 lie outside both and give 0.
    EXPECT_EQ(collisionValue(6), 6);
    EXPECT_EQ(collisionValue(8), 8);
    EXPECT_EQ(collisionValue(0), 0);
    EXPECT_EQ(collisionValue(9), 0);
    collisionResults.hitFlag = 2;
    // The getter answers 1 for a stored 1 alone; a 2 is not passed on as true.
    EXPECT_EQ(collisionHitFlag(), 0);
    collisionResults.hitFlag = 1;
    EXPECT_EQ(collisionHitFlag(), 1);
    // Both calls hand out the global records themselves, so what is written through the pointer
    // changes what the getters return.
    EXPECT_EQ(rayHitResultsAddress(), &rayHitResult);
    EXPECT_EQ(collisionResultsAddress(), &collisionResults);
}

}  // namespace

// Mesh and object bounds, per-frame bounds of animations and the world centre, by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine3d/core/bounds.h"
#include "engine_fixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::TestMesh;

constexpr float kTol = 1e-5f;

void expectVec(const Vec3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, kTol);
    EXPECT_NEAR(v.y, y, kTol);
    EXPECT_NEAR(v.z, z, kTol);
}

// The two hooks are globals that outlive a test. They are cleared here so that a pose function
// installed by one test is not called while a later one measures its objects.
class EngineBounds : public EngineTest {
protected:
    void TearDown() override {
        boundsPoseFrames = nullptr;
        boundsSkinMesh = nullptr;
        EngineTest::TearDown();
    }
};

// The centre is the middle of the box, (1, 1, 0), not the mean of the vertices, which would be
// (2/3, 2/3, 0). All three vertices lie sqrt(2) from it.
TEST_F(EngineBounds, SingleTriangle) {
    auto mesh = pointsMesh({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
    ASSERT_TRUE(meshComputeBounds(mesh.get()));
    expectVec(mesh->bounds.boxMin, 0, 0, 0);
    expectVec(mesh->bounds.boxMax, 2, 2, 0);
    expectVec(mesh->bounds.centre, 1, 1, 0);
    EXPECT_NEAR(mesh->bounds.radius, std::sqrt(2.0f), kTol);
    EXPECT_FALSE(meshComputeBounds(nullptr));
}

TEST_F(EngineBounds, FoldModes) {
    // The box starts inside out, low corner at the large reset value and high corner at its
    // negative, so the first point folded in sets both corners.
    Vec3 lo(kBoundsReset, kBoundsReset, kBoundsReset), hi = -lo, centre;
    float r2 = 0;
    boundsFoldPoint(kFoldBoxAndSum, 1, 2, 3, lo, hi, centre, r2);
    boundsFoldPoint(kFoldBoxAndSum, -1, 0, 5, lo, hi, centre, r2);
    expectVec(lo, -1, 0, 3);
    expectVec(hi, 1, 2, 5);
    expectVec(centre, 0, 2, 8);  // a sum
    EXPECT_EQ(r2, 0);
    // The sum is cleared because the radius folds measure from this point. From the origin, (0,
    // 10, 0) gives a squared distance of 100.
    centre = Vec3();
    boundsFoldPoint(kFoldBoxAndRadius, 0, 10, 0, lo, hi, centre, r2);
    EXPECT_EQ(hi.y, 10);
    EXPECT_EQ(r2, 100);
    boundsFoldPoint(kFoldRadius, 0, 0, 20, lo, hi, centre, r2);
    EXPECT_EQ(hi.z, 5);  // the box is left alone
    EXPECT_EQ(r2, 400);
    boundsFoldPoint(kFoldRadius, 1, 0, 0, lo, hi, centre, r2);
    EXPECT_EQ(r2, 400);  // only raised

    // Vertices go through the matrix.
    auto mesh = pointsMesh({{1, 0, 0}});
    Mat4 m;
    mat4Translation(m, 0, 0, 50);
    // The vertex (1, 0, 0) lands at (1, 0, 50), so the squared distance is 1 + 2500 and the box
    // grows from z = 5 to z = 50.
    boundsFold(kFoldBoxAndRadius, mesh.get(), m, lo, hi, centre, r2);
    EXPECT_EQ(hi.z, 50);
    EXPECT_NEAR(r2, 2501, 1e-2f);
}

TEST_F(EngineBounds, ObjectOverItsFramesWithScale) {
    auto o = meshObject(pointsMesh({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}));
    frameRecord* limb = o->rootFrame->addChild(std::make_unique<frameRecord>());
    limb->mesh = pointsMesh({{0, 0, 0}, {0, 0, 2}});
    // The limb's points are measured through its combined matrix, written here by hand. They move
    // from z = 0 and 2 to z = 2 and 4, which is where the box's upper z of 4 comes from.
    mat4Translation(limb->combinedMatrix, 0, 0, 2);
    objectBuildLists(o.get());
    o->scale = Vec3(1, 3, 2);
    ASSERT_TRUE(objectComputeBounds(o.get()));
    const boundsRecord& b = o->bounds;
    expectVec(b.boxMin, 0, 0, 0);
    expectVec(b.boxMax, 2, 2, 4);
    expectVec(b.centre, 1, 1, 2);
    EXPECT_NEAR(b.radius, std::sqrt(1.0f + 1 + 4), kTol);  // corner (2, 0, 0) or (0, 0, 4)
    EXPECT_NEAR(b.sphereRadius, b.radius, kTol);
    // The largest of the scales 1, 3 and 2 multiplies the radius, while the box, centre and plain
    // radius above stay unscaled.
    EXPECT_NEAR(b.scaledRadius, 3 * b.radius, kTol);
    EXPECT_EQ(b.scaledSphereRadius, 0);  // kept only while in use
    // The limb's own mesh bounds stay in mesh space.
    expectVec(limb->mesh->bounds.boxMax, 0, 0, 2);
    EXPECT_FALSE(objectComputeBounds(nullptr));
}

// Measuring poses the object at frame 0 for its own bounds, then at the sampled frames, and at 0
// once more to finish. Ten frames give 0, 0, 9, 0, and two give 0, 0, 1, 0.
TEST_F(EngineBounds, AnimationSamplesItsFirstAndLastFrames) {
    struct Case {
        int frameCount;
        std::vector<float> posed;  // after the pose at frame 0 for the start
    } cases[] = {
        {0, {0}},
        {1, {0}},
        {2, {0, 1}},
        {10, {0, 9}},
    };
    // Static, so that the lambda below can reach it without a capture. It therefore outlives each
    // case and has to be cleared before the next one measures.
    static std::vector<float> posed;
    boundsPoseFrames = [](objectRecord* o, float frame) {
        posed.push_back(frame);
        // The mesh's limb moves one unit up per frame.
        mat4Translation(o->frames[1]->localMatrix, 0, frame, 0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameCount);
        auto o = meshObject(nullptr);
        frameRecord* limb = o->rootFrame->addChild(std::make_unique<frameRecord>());
        limb->mesh = pointsMesh({{-1, 0, 0}, {1, 0, 0}});
        objectBuildLists(o.get());
        o->animation = std::make_unique<animationSet>();
        o->animation->frameCount = c.frameCount;
        // A frame and play state that differ from what the posing uses, to show below that
        // measuring leaves both as they were.
        o->frame = 4;
        o->playing = 0;
        posed.clear();
        ASSERT_TRUE(objectComputeBounds(o.get()));
        std::vector<float> want{0};
        want.insert(want.end(), c.posed.begin(), c.posed.end());
        want.push_back(0);
        EXPECT_EQ(posed, want);
        EXPECT_EQ(o->frame, 4);
        EXPECT_EQ(o->playing, 0);
        animationSet& set = *o->animation;
        // An animation of zero frames still gets one entry in its per-frame arrays.
        size_t frames = std::max(c.frameCount, 1);
        ASSERT_EQ(set.frameMax.size(), frames);
        if (frames == 10) {
            // The limb stands 9 units up in frame 9. Frame 5 would give 5 if it were posed, but it
            // holds the object's own 0.
            EXPECT_EQ(set.frameMax[9].y, 9);
            // Frames not sampled carry the object's bounds.
            EXPECT_EQ(set.frameMax[5].y, o->bounds.boxMax.y);
            EXPECT_EQ(set.frameRadius[5], o->bounds.radius);
        }
        expectVec(o->bounds.boxMax, 1, 0, 0);  // the box of frame 0
    }
}

TEST_F(EngineBounds, WorldCentreAndPlacingByIt) {
    auto o = meshObject(pointsMesh({{0, 0, 0}, {2, 0, 0}, {0, 4, 0}}));
    objectComputeBounds(o.get());
    o->position = Vec3(5, 0, 0);
    o->scale = Vec3(2, 2, 2);
    // The box centre (1, 2, 0) times the scale 2 gives (2, 4, 0), and the position is not part of
    // it. The centre queries below use the unscaled centre: an offset of 1, and 5 + 1 = 6 for x.
    ASSERT_TRUE(objectWorldCentre(o.get()));
    expectVec(o->bounds.worldCentre, 2, 4, 0);
    EXPECT_NEAR(objectCentreOffsetX(o.get()), 1, kTol);
    EXPECT_NEAR(objectCentreX(o.get()), 6, kTol);
    EXPECT_NEAR(objectCentreY(o.get()), 2, kTol);
    // A valid centre is not recomputed until a rotation or scale clears it.
    o->scale = Vec3(4, 4, 4);
    objectWorldCentre(o.get());
    expectVec(o->bounds.worldCentre, 2, 4, 0);
    o->bounds.worldCentreValid = 0;
    objectWorldCentre(o.get());
    expectVec(o->bounds.worldCentre, 4, 8, 0);

    o->bounds.moved = 0;
    // The position becomes the wanted centre less the unscaled box centre: 10 - 1, 10 - 2 and 10 -
    // 0. The scale of 4 set above does not enter.
    objectPlaceByCentre(o.get(), 10, 10, 10);
    expectVec(o->position, 9, 8, 10);
    EXPECT_EQ(o->bounds.moved, 1);
    EXPECT_NEAR(objectCentreX(o.get()), 10, kTol);

    // Changed vertices make the next query measure again.
    meshSetVertexPosition(*static_cast<TestMesh*>(o->meshes[0]), 1, Vec3(6, 0, 0));
    o->boundsDirty = 1;
    // The dirty flag forces a new measurement even though the world centre is still marked valid.
    // The box now runs from 0 to 6 in x and 0 to 4 in y, so its centre is (3, 2, 0), and the flag
    // is cleared.
    objectWorldCentre(o.get());
    EXPECT_EQ(o->boundsDirty, 0);
    expectVec(o->bounds.centre, 3, 2, 0);
    EXPECT_EQ(objectCentreX(nullptr), 0);
    EXPECT_EQ(objectScaledRadius(nullptr), 0);
}

}  // namespace

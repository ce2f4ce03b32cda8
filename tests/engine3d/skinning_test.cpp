// Key preparation, bone binding and the software skin of a two-bone mesh against hand-worked
// matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "commands_fixture.h"
#include "engine3d/core/animation.h"
#include "engine3d/core/skinning.h"

namespace {

using enginetest::addTurnTrack;
using enginetest::CommandTest;
using enginetest::expectVecNear;
using enginetest::CopyingMesh;

constexpr float kTol = 1e-5f;

TEST(AnimationKeys, SortedByTimeWithSlopesToTheNextKey) {
    animationTrack t;
    t.positionKeyCount = 3;
    t.positionKeys.resize(3);
    int times[] = {30, 10, 20};
    float xs[] = {9, 0, 5};
    for (int i = 0; i < 3; ++i) t.positionKeys[i].time = times[i], t.positionKeys[i].value = Vec3(xs[i], 0, 0);
    ASSERT_TRUE(keysPreparePosition(&t));
    EXPECT_EQ(t.positionKeys[0].time, 10);
    EXPECT_EQ(t.positionKeys[1].time, 20);
    EXPECT_EQ(t.positionKeys[2].time, 30);
    EXPECT_NEAR(t.positionKeys[0].extra[0], 0.5f, kTol);  // 0 to 5 over 10 frames
    EXPECT_NEAR(t.positionKeys[1].extra[0], 0.4f, kTol);
    EXPECT_FALSE(keysPrepareRotation(&t));
    EXPECT_FALSE(keysPrepareScale(nullptr));
}

TEST(AnimationKeys, EqualTimesCountAsOneFrameApart) {
    animationTrack t;
    t.scaleKeyCount = 2;
    t.scaleKeys.resize(2);
    t.scaleKeys[1].value = Vec3(0, 3, 0);
    ASSERT_TRUE(keysPrepareScale(&t));
    EXPECT_NEAR(t.scaleKeys[0].extra[1], 3, kTol);
}

TEST(AnimationTracks, CopyHangsAtTheEndOfTheChain) {
    animationTrack a;
    a.positionKeyCount = 1;
    a.positionKeys.resize(1);
    a.next = animationTrackNew();
    animationTrack* copy = animationTrackCopy(&a, "copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(a.next->next.get(), copy);
    EXPECT_STREQ(copy->name, "copy");
    EXPECT_EQ(copy->positionKeys.size(), 1u);
    EXPECT_NE(copy->positionKeys.data(), a.positionKeys.data());
}

class Skinning : public CommandTest {
protected:
    // A root bone "hip" with a child bone "knee"; one mesh on the root with three vertices:
    // one on each bone and one shared 0.25 / 0.75.
    void SetUp() override {
        CommandTest::SetUp();
        o = std::make_unique<objectRecord>();
        o->rootFrame = std::make_unique<frameRecord>();
        std::strcpy(o->rootFrame->name, "hip");
        auto knee = std::make_unique<frameRecord>();
        std::strcpy(knee->name, "knee");
        knee->fileMatrix = mat4Identity();
        mat4Translation(knee->fileMatrix, 0, 1, 0);
        o->rootFrame->addChild(std::move(knee));
        auto mesh = std::make_unique<CopyingMesh>();
        meshSetupVertexFormat(mesh.get(), kFvfPositionNormalUv, 4, 0);
        const Vec3 points[] = {{0, 0.5f, 0}, {0, 1.5f, 0}, {1, 1, 0}, {7, 7, 7}};
        for (int i = 0; i < 4; ++i) meshSetVertexPosition(*mesh, i, points[i]);
        mesh->bones.resize(2);
        std::strcpy(mesh->bones[0].name, "hip");
        mesh->bones[0].vertexIndices = {0, 2};
        mesh->bones[0].weights = {1.0f, 0.25f};
        mesh->bones[0].offsetMatrix = mat4Identity();
        std::strcpy(mesh->bones[1].name, "knee");
        mesh->bones[1].vertexIndices = {1, 2};
        mesh->bones[1].weights = {1.0f, 0.75f};
        // The knee bone's offset takes bind-pose points into its own space.
        mat4Translation(mesh->bones[1].offsetMatrix, 0, -1, 0);
        mesh->boneCount = 2;
        o->rootFrame->mesh = std::move(mesh);
        objectRebuildFrames(o.get());
        mesh_ = o->meshes[0];
        meshAllocateBoneLinks(o->meshes);
        objectBindBones(o->meshes, o->rootFrame.get());
    }

    // Bends the knee by a turn about z and poses the tree.
    void bend(float degrees) {
        frameRecord* knee = o->frames[1];
        Mat4 r;
        mat4RotationZ(r, degrees * kDegToRad);
        knee->localMatrix = r * knee->baseMatrix;
        Mat4 id = mat4Identity();
        frameUpdateMatrices(o->rootFrame.get(), &id);
    }

    std::unique_ptr<objectRecord> o;
    K3D::cMesh* mesh_ = nullptr;
};

TEST_F(Skinning, BonesBindToTheFramesOfTheirNames) {
    ASSERT_EQ(mesh_->boneFrames.size(), 2u);
    EXPECT_EQ(mesh_->boneFrames[0], o->rootFrame.get());
    EXPECT_EQ(mesh_->boneFrames[1], o->frames[1]);
    EXPECT_EQ(mesh_->boneMatrices[1], &o->frames[1]->combinedMatrix);
}

TEST_F(Skinning, TwoBoneMeshBendsWhereHandWorkedMatricesPutIt) {
    bend(90);
    meshSoftwareSkin(mesh_);
    // Knee: offset (0,-1,0), turn 90 about z, back up to (0,1,0): (x,y) -> (-(y-1), x) + (0,1).
    expectVecNear(meshVertexPosition(*mesh_, 0), 0, 0.5f, 0);        // on the hip, unmoved
    expectVecNear(meshVertexPosition(*mesh_, 1), -0.5f, 1, 0);       // (0, 1.5) about the knee
    // 0.25 x (1,1,0) + 0.75 x (0 - 0, 1 + 1) = (0.25, 0.25) + (0, 1.5)
    expectVecNear(meshVertexPosition(*mesh_, 2), 0.25f, 1.75f, 0);
    expectVecNear(meshVertexPosition(*mesh_, 3), 7, 7, 7);           // named by no bone
    EXPECT_EQ(mesh_->verticesChanged, 1);
    // The bind pose stays the source: straightening puts the vertices back.
    bend(0);
    meshSoftwareSkin(mesh_);
    expectVecNear(meshVertexPosition(*mesh_, 1), 0, 1.5f, 0);
    expectVecNear(meshVertexPosition(*mesh_, 2), 1, 1, 0);
}

TEST_F(Skinning, KeyedKneeBendPutsVerticesWhereHandWorkedMatricesDo) {
    const float h = std::sqrt(0.5f);
    addTurnTrack(o.get(), "knee", Vec3(0, 1, 0), Quat(0, 0, h, h));  // 90 degrees about z
    ASSERT_TRUE(objectPrepareAnimation(o.get()));
    o->frame = 10;
    objectUpdateFrameMatrices(o.get());
    expectVecNear(meshVertexPosition(*mesh_, 0), 0, 0.5f, 0);
    expectVecNear(meshVertexPosition(*mesh_, 1), -0.5f, 1, 0);
    expectVecNear(meshVertexPosition(*mesh_, 2), 0.25f, 1.75f, 0);
    // Halfway, 45 degrees: (0, 0.5) about the knee turns to (-0.5 sin 45, 1 + 0.5 cos 45).
    o->frame = 5;
    objectUpdateFrameMatrices(o.get());
    expectVecNear(meshVertexPosition(*mesh_, 1), -0.5f * h, 1 + 0.5f * h, 0);
}

TEST_F(Skinning, RefreshPoseSkinsOncePerFrameChange) {
    o->frameChanged = 1;
    o->frame = 3;
    bend(90);
    objectRefreshPose(o.get());
    expectVecNear(meshVertexPosition(*mesh_, 1), -0.5f, 1, 0);
    // The same frame again: no second skin, even after the vertices were disturbed.
    meshSetVertexPosition(*mesh_, 1, Vec3(9, 9, 9));
    objectRefreshPose(o.get());
    expectVecNear(meshVertexPosition(*mesh_, 1), 9, 9, 9);
    // An object without animation whose frame changes is not re-skinned unless flagged.
    o->frame = 4;
    objectRefreshPose(o.get());
    expectVecNear(meshVertexPosition(*mesh_, 1), 9, 9, 9);
    EXPECT_EQ(o->appliedFrame, 4);
}

TEST_F(Skinning, ShaderSkinnedMeshesAndUnanimatedObjectsAreLeftToOthers) {
    EXPECT_TRUE(meshSkinnedOnProcessor(o.get(), mesh_));
    mesh_->shaderSkinned = 1;
    EXPECT_FALSE(meshSkinnedOnProcessor(o.get(), mesh_));
    mesh_->skinMode = 1;
    EXPECT_TRUE(meshSkinnedOnProcessor(o.get(), mesh_));
    o->animationMode = kAnimationNone;
    EXPECT_FALSE(meshSkinnedOnProcessor(o.get(), mesh_));
}

TEST_F(Skinning, PrepareBindsTracksByNameAndSetsTheLength) {
    o->animation = animationSetNew();
    o->animation->frameCount = 40;
    o->animation->tracks = animationTrackNew();
    std::strcpy(o->animation->tracks->name, "knee");
    o->animation->tracks->next = animationTrackNew();
    std::strcpy(o->animation->tracks->next->name, "nothing");
    ASSERT_TRUE(objectPrepareAnimation(o.get()));
    EXPECT_EQ(o->animation->tracks->frame, o->frames[1]);
    EXPECT_EQ(o->animation->tracks->next->frame, nullptr);
    EXPECT_EQ(o->frameTotal, 40);
    EXPECT_EQ(o->endFrame, 40);
    EXPECT_EQ(o->animationSets.size(), 1u);
}

}  // namespace

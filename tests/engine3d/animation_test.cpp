// Animation commands, key evaluation and the pose of a keyed object.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "commands_fixture.h"
#include "engine3d/core/animation.h"
#include "engine3d/core/bounds.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/skinning.h"

namespace {

using enginetest::addTurnTrack;
using enginetest::CommandTest;
using enginetest::expectVecNear;

// Runs the play, loop, speed, blend and limb-value commands on one keyed cube and checks the
// fields they leave in its record. SetUp gives object 1 a ten-frame slide and turn, and the tests
// reach that record through o. Some tests go through the commands by object number; others write
// o->frame themselves and call the pose functions, so no time has to pass. The pose travels from
// the track's keys to the root frame's matrices and from there to the bounds.
class Animation : public CommandTest {
protected:
    // A cube whose root frame slides from x 0 at frame 0 to x 10 at frame 10 and turns 90 degrees
    // about y on the way.
    void SetUp() override {
        CommandTest::SetUp();
        ASSERT_TRUE(objectMakeCube(1, 2));
        o = objectGetOwn(1);
        // The slide: a second position key at frame 10.
        const float h = std::sqrt(0.5f);
        animationTrack* t = addTurnTrack(o, "box", Vec3(), Quat(0, h, 0, h));
        // The count is kept beside the vector, so the two have to be changed together.
        t->positionKeyCount = 2;
        t->positionKeys.resize(2);
        t->positionKeys[1].time = 10;
        t->positionKeys[1].value = Vec3(10, 0, 0);
        ASSERT_TRUE(objectFinishSetup(1));
        // Looked up again after objectFinishSetup, so the tests use the record the table holds
        // from then on.
        o = objectGetOwn(1);
    }
    objectRecord* o = nullptr;
};

TEST_F(Animation, KeyedObjectIsPosedAtItsFrame) {
    EXPECT_EQ(objectFrameTotal(1), 10);
    EXPECT_EQ(o->animation->tracks->frame, o->rootFrame.get());
    objectPlay(1);
    o->frame = 5;
    objectUpdateFrameMatrices(o);
    const Mat4& m = o->rootFrame->combinedMatrix;
    EXPECT_NEAR(m(3, 0), 5, 1e-4f);  // halfway along
    // Halfway through the turn: 45 degrees about y.
    EXPECT_NEAR(m(0, 0), std::cos(45 * kDegToRad), 1e-4f);
    // Row-vector form: the move sits in row 3, and the sine in row 0 is negative.
    EXPECT_NEAR(m(0, 2), -std::sin(45 * kDegToRad), 1e-4f);
    // Past the last key the last values hold.
    o->frame = 14;
    objectUpdateFrameMatrices(o);
    EXPECT_NEAR(o->rootFrame->combinedMatrix(3, 0), 10, 1e-4f);
    EXPECT_NEAR(o->rootFrame->combinedMatrix(2, 0), 1, 1e-4f);
}

TEST_F(Animation, AnUnchangedFrameKeepsTheRestPose) {
    o->frame = 5;
    // With appliedFrame already at 5 the call has nothing to do. If it posed the frame anyway,
    // localMatrix would hold x 5 and a 45 degree turn.
    o->appliedFrame = 5;
    objectAnimateFrames(o, 5);
    EXPECT_EQ(o->rootFrame->localMatrix, o->rootFrame->baseMatrix);
}

TEST_F(Animation, KeySearchMovesBothWays) {
    animationTrack* t = o->animation->tracks.get();
    expectVecNear(trackPosition(t, 8), 8, 0, 0);
    // positionSearch is the index of the key at or before the time asked for: 8 lies between the
    // keys at 0 and 10, so it is 0, and 12 is past the last key, so it is 1.
    EXPECT_EQ(t->positionSearch, 0);
    expectVecNear(trackPosition(t, 12), 10, 0, 0);
    EXPECT_EQ(t->positionSearch, 1);
    expectVecNear(trackPosition(t, 2), 2, 0, 0);  // back before the remembered key
    EXPECT_EQ(t->positionSearch, 0);
}

TEST_F(Animation, PlayAndLoopRanges) {
    // Zeroed so that the 10 read below can only come from objectPlayFrom.
    o->endFrame = 0;
    objectPlayFrom(1, 4);
    EXPECT_EQ(o->frame, 4);
    EXPECT_EQ(o->endFrame, 10);  // up to the frame total
    EXPECT_EQ(objectPlaying(1), 1);
    EXPECT_EQ(objectLooping(1), 0);
    // Frame 30 lies outside the range 5 to 20, so the loop command moves it to the start of the
    // range.
    o->frame = 30;
    objectLoopRange(1, 5, 20);
    EXPECT_EQ(o->frame, 5);
    EXPECT_EQ(objectLooping(1), 1);
    objectStop(1);
    EXPECT_EQ(objectPlaying(1), 0);
    EXPECT_EQ(objectFrame(1), 5);
    objectPlayRange(1, 2, 8);
    EXPECT_EQ(o->endFrame, 8);
    o->frame = 1;
    objectLoopFrom(1, 3);
    EXPECT_EQ(o->frame, 3);
    EXPECT_EQ(o->startFrame, 3);
}

TEST_F(Animation, SetFrameBlendsOnAStoppedObject) {
    objectSetSpeed(1, 50);
    EXPECT_NEAR(objectSpeed(1), 50, 1e-3f);
    objectSetBlendSpeed(1, 50);
    EXPECT_NEAR(objectBlendSpeed(1), 50, 1e-3f);
    o->frame = 2;
    objectSetFrame(1, 7);
    EXPECT_EQ(o->frame, 2);
    EXPECT_EQ(o->blending, 1);
    EXPECT_EQ(o->blendFrom, 2);
    EXPECT_EQ(o->blendTo, 7);
    EXPECT_EQ(o->frameChanged, 1);
    // A blend speed of 100 ends the blend in progress, and the next frame set takes effect at
    // once.
    objectSetBlendSpeed(1, 100);
    EXPECT_EQ(o->blending, 0);
    objectSetFrameInt(1, 7);
    EXPECT_EQ(o->frame, 7);
}

TEST_F(Animation, LimbValuesStartAtMinusOne) {
    limbSetAnimationValue(1, 0, 3.5f, 1);
    ASSERT_EQ(o->perLimbData.size(), 1u);
    EXPECT_EQ(o->perLimbData[0], 3.5f);
    // The last argument picks what is stored: 1 the value itself, 2 the marker -2, 0 the marker
    // -1. The 3.5 is ignored for the last two.
    limbSetAnimationValue(1, 0, 3.5f, 2);
    EXPECT_EQ(o->perLimbData[0], -2.0f);
    limbSetAnimationValue(1, 0, 3.5f, 0);
    EXPECT_EQ(o->perLimbData[0], -1.0f);
    limbSetAnimationValue(1, 1, 3.5f, 1);  // no such limb
    EXPECT_EQ(o->perLimbData.size(), 1u);
}

TEST_F(Animation, InstancesAndBadNumbersAreLeftAlone) {
    ASSERT_TRUE(objectInstance(2, 1));
    // In turn: below the range, an instance, a number with no object, and one past the highest
    // number.
    for (int n : {0, 2, 3, kMaxObjectNumber + 1}) {
        objectPlay(n);
        objectLoopRange(n, 1, 2);
        objectSetFrame(n, 4);
        objectSetSpeed(n, 10);
        objectSetBlendSpeed(n, 10);
        limbSetAnimationValue(n, 0, 1, 1);
        EXPECT_EQ(objectPlaying(n), 0);
        EXPECT_EQ(objectFrameTotal(n), 0);
        EXPECT_EQ(objectFrame(n), 0.0f);
        EXPECT_EQ(objectSpeed(n), 0.0f);
    }
    // The getters answer 0 for an instance whatever it holds, so its record is read directly.
    EXPECT_EQ(objectGet(2)->playing, 0);
    EXPECT_EQ(objectGet(2)->frame, 0);
}

TEST_F(Animation, BoundsFollowTheAnimation) {
    ASSERT_NE(boundsPoseFrames, nullptr);
    ASSERT_TRUE(objectComputeBounds(o));
    ASSERT_EQ(o->animation->frameMax.size(), 10u);
    // By frame 9 the cube (half size 1) has slid to x 9 and turned 81 degrees, which widens it.
    const float a = 81 * kDegToRad;
    // A corner at (1, 1) turned by a reaches cos a + sin a along x: 0.156 + 0.988 = 1.144 at 81
    // degrees, so the maximum is about 10.144.
    EXPECT_NEAR(o->animation->frameMax[9].x, 9 + std::cos(a) + std::sin(a), 1e-3f);
    EXPECT_NEAR(o->animation->frameMax[0].x, 1, 1e-3f);
}

}  // namespace

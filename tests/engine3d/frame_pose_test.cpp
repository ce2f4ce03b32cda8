// Frames posed from their tracks' keys: sloped positions, rotations along the shorter arc, baked
// rows, and the passes that leave every frame at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine3d/core/animation.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/skinning.h"

namespace {

constexpr float kPi = 3.14159265f;

// An object of n frames in a sibling chain, one track per frame, each frame's base matrix a
// translation by its number along y so that a pose that keeps the rest shows.
std::unique_ptr<objectRecord> chain(int n) {
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = std::make_unique<frameRecord>();
    frameRecord* last = o->rootFrame.get();
    for (int i = 1; i < n; ++i) {
        last->nextSibling = std::make_unique<frameRecord>();
        last = last->nextSibling.get();
    }
    objectBuildLists(o.get());
    o->animation = animationSetNew();
    std::unique_ptr<animationTrack>* slot = &o->animation->tracks;
    for (int i = 0; i < n; ++i) {
        frameRecord* f = o->frames[i];
        mat4Translation(f->baseMatrix, 0, static_cast<float>(i), 0);
        *slot = animationTrackNew();
        (*slot)->frame = f;
        slot = &(*slot)->next;
    }
    o->appliedFrame = -1;
    return o;
}

void positionKeys(animationTrack* t, std::vector<positionKey> keys) {
    t->positionKeys = std::move(keys);
    t->positionKeyCount = static_cast<int32_t>(t->positionKeys.size());
}

TEST(FramePose, PositionsFollowTheSlopeUpToTheLastKey) {
    auto o = chain(1);
    animationTrack* t = o->animation->tracks.get();
    positionKeys(t, {{0, Vec3(0, 0, 0), {1, 0, 0}}, {10, Vec3(10, 0, 0), {}}});
    struct Case {
        float t, x;
    } cases[] = {{5, 5}, {0, 0}, {9.5f, 9.5f}, {10, 10}, {25, 10}, {3, 3}};
    for (const Case& c : cases) {
        objectAnimateFrames(o.get(), c.t);
        EXPECT_NEAR(o->rootFrame->localMatrix(3, 0), c.x, 1e-5f) << c.t;
    }
}

TEST(FramePose, RotationsTakeTheShorterArcAndCloseKeysMixLinearly) {
    animationTrack t;
    t.rotationKeyCount = 2;
    // A quarter turn about y stored with its sign flipped: the halfway pose is an eighth turn.
    const float s = std::sin(kPi / 4), c = std::cos(kPi / 4);
    t.rotationKeys = {{0, Quat(0, 0, 0, 1)}, {10, Quat(0, -s, 0, -c)}};
    Quat half = trackRotation(&t, 5);
    const float eighth = std::sin(kPi / 8);
    EXPECT_NEAR(std::fabs(half.y), eighth, 1e-4f);
    EXPECT_GT(half.w, 0.9f);
    // Keys closer than the threshold are mixed without the sine weights.
    t.rotationKeys = {{0, Quat(0, 0, 0, 1)}, {10, Quat(0, 0.0001f, 0, 1)}};
    t.rotationSearch = 0;
    half = trackRotation(&t, 5);
    EXPECT_NEAR(half.y, 0.00005f, 1e-7f);
    EXPECT_NEAR(half.w, 1.0f, 1e-6f);
}

TEST(FramePose, BakedRowsStartAtTheBakedIndexWhichStays) {
    auto o = chain(3);
    std::vector<Mat4> rows(50);
    for (int r = 0; r < 50; ++r) mat4Translation(rows[r], static_cast<float>(r), 0, 0);
    o->bakedMatrices = rows.data();
    o->animationMode = kAnimationBaked;
    o->bakedIndex = 40;
    objectAnimateFrames(o.get(), 1);
    EXPECT_FLOAT_EQ(o->frames[0]->localMatrix(3, 0), 40);
    EXPECT_FLOAT_EQ(o->frames[2]->localMatrix(3, 0), 42);
    EXPECT_EQ(o->bakedIndex, 40);
}

TEST(FramePose, PassesThatKeepEveryFrameAtRest) {
    struct Case {
        const char* what;
        float t;
        bool sameFrame;
        int32_t mode;
    } cases[] = {
        {"negative time", -1.0f, false, 0},
        {"the frame already shown", 4.0f, true, 0},
    };
    for (const Case& c : cases) {
        auto o = chain(2);
        for (animationTrack* t = o->animation->tracks.get(); t; t = t->next.get())
            positionKeys(t, {{0, Vec3(7, 7, 7), {}}});
        o->animationMode = c.mode;
        o->frame = 4;
        o->appliedFrame = c.sameFrame ? 4.0f : -1.0f;
        objectAnimateFrames(o.get(), c.t);
        for (int i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(o->frames[i]->localMatrix(3, 0), 0) << c.what;
            EXPECT_FLOAT_EQ(o->frames[i]->localMatrix(3, 1), static_cast<float>(i)) << c.what;
        }
    }
    // Without keys the frame takes its limb transform only.
    auto o = chain(1);
    o->animationMode = kAnimationNone;
    positionKeys(o->animation->tracks.get(), {{0, Vec3(7, 7, 7), {}}});
    objectAnimateFrames(o.get(), 1);
    EXPECT_FLOAT_EQ(o->rootFrame->localMatrix(3, 0), 0);
    EXPECT_FLOAT_EQ(o->rootFrame->localMatrix(3, 1), 0);
}

}  // namespace

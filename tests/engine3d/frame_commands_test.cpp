// Frame commands without an object manager, device-loss handling over the effect table and the
// renderer hooks.
#include <gtest/gtest.h>

#include "commands_fixture.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/primitive_objects.h"

namespace {

using enginetest::CommandTest;

// Test double for the effect table: load only records the name and succeeds, so no effect file is
// needed, and the two counters tell how often a device loss or reset reached this instance.
class CountingEffect : public K3D::cSpecialEffect {
public:
    bool load(const char* file, int, bool) override {
        fileName = file;
        return true;
    }
    bool hasDeviceEffect() const override { return true; }
    void onLostDevice() override { ++lost; }
    void onResetDevice() override { ++reset; }
    int lost = 0, reset = 0;
};

class FrameCommands : public CommandTest {
protected:
    // Effects are numbered from 1 up to and including kMaxEffects. They go first, then the maker
    // and the hooks return to their defaults, because these globals would carry over into the next
    // test; the base fixture tears down last.
    void TearDown() override {
        for (int n = 1; n <= kMaxEffects; ++n) effectDelete(n);
        specialEffectMaker = nullptr;
        rendererHooks = rendererHooksRecord();
        CommandTest::TearDown();
    }
};

TEST_F(FrameCommands, WithoutAManagerFramesDrawNothingAndNeverCrash) {
    k3dTables.manager.reset();
    // Both the owning table entry and the separate global pointer are cleared, so neither route
    // finds a manager.
    objectManager = nullptr;
    ASSERT_TRUE(objectMakeSphere(1, 2));
    ASSERT_TRUE(objectInstance(2, 1));
    k3dPrepareFrame();
    k3dDrawObjects();
    EXPECT_TRUE(k3dDeviceReady());
    EXPECT_EQ(k3dSortCapacity(), 0);
    EXPECT_FALSE(k3dSupports32BitIndices());
    k3dReuploadFlagged();
    k3dShutdown();
    // Shutting down without a manager leaves the object records in place.
    EXPECT_NE(objectGet(1), nullptr);
}

TEST_F(FrameCommands, WorldCentresAreRefreshedForMovedAndDirtyObjects) {
    ASSERT_TRUE(objectMakeBox(1, 2, 2, 2));
    objectRecord* o = objectGet(1);
    o->bounds.centre = Vec3(1, 0, 0);
    // A quarter turn about y carries the centre (1, 0, 0) to (0, 0, -1), hence the -1 expected in
    // z.
    objectRotateY(1, 90);
    k3dRefreshWorldCentres();
    EXPECT_EQ(o->bounds.worldCentreValid, 1);
    EXPECT_NEAR(o->bounds.worldCentre.z, -1, 1e-5f);
    // Nothing moves this time: the flag alone has to get the object visited, and the pass clears
    // it.
    o->boundsDirty = 1;
    k3dRefreshWorldCentres();
    EXPECT_EQ(o->boundsDirty, 0);
}

TEST_F(FrameCommands, ADeviceLossAndResetReachEveryEffectAndKeepObjectsDrawable) {
    specialEffectMaker = [] { return std::unique_ptr<K3D::cSpecialEffect>(new CountingEffect); };
    ASSERT_TRUE(effectLoad("scene.fx", 1, 0));
    ASSERT_TRUE(objectMakeCube(1, 1));
    objectSetEffect(1, 1);
    // The cast holds because the maker installed above builds nothing but CountingEffect.
    auto* e = static_cast<CountingEffect*>(effectGet(1));
    k3dOnLostDevice();
    k3dFlagAllMeshesForUpload();
    k3dOnResetDevice();
    EXPECT_EQ(e->lost, 2);  // through the mesh and through the table
    EXPECT_EQ(e->reset, 2);
    K3D::cMesh* m = objectGet(1)->meshes[0];
    EXPECT_EQ(m->uploadPending, 1);
    // Six faces with four corners each: the cube keeps its vertices across the loss.
    EXPECT_EQ(m->vertexCount, 24);
    EXPECT_EQ(m->effect, e);
}

TEST_F(FrameCommands, ShadowSettingsFillTheirLastThreeFromTheCount) {
    k3dSetShadowSettings(1, 2.5f, 3, 0, 0, 0);
    // A zero in one of the last three arguments becomes the count plus one, here 3 + 1 = 4. A
    // nonzero argument is kept, as the 7 below shows.
    EXPECT_EQ(rendererHooks.shadows.b, 4);
    EXPECT_EQ(rendererHooks.shadows.c, 4);
    EXPECT_EQ(rendererHooks.shadows.d, 4);
    k3dSetShadowSettings(1, 2.5f, 3, 7, 0, 9);
    EXPECT_EQ(rendererHooks.shadows.b, 7);
    EXPECT_EQ(rendererHooks.shadows.c, 4);
    EXPECT_EQ(rendererHooks.shadows.size, 2.5f);
    k3dSetBillboardEffect(nullptr);
    EXPECT_EQ(rendererHooks.billboardEffect, nullptr);
}

}  // namespace

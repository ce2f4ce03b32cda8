// Limb commands on a parented chain and locked vertex access.
#include <gtest/gtest.h>

#include "commands_fixture.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/primitive_objects.h"

namespace {

using enginetest::CommandTest;
using enginetest::expectVecNear;

class Limbs : public CommandTest {
protected:
    // Three limbs in a chain, each carrying a quad.
    void SetUp() override {
        CommandTest::SetUp();
        ASSERT_TRUE(objectMakeEmpty(1, "rig", 3));
        objectRecord* o = objectGetOwn(1);
        // Following firstChild alone reaches all three limbs, because they form a single chain
        // without siblings.
        for (frameRecord* f = o->rootFrame.get(); f; f = f->firstChild.get()) meshMakeQuadFor(f);
        ASSERT_TRUE(objectFinishSetup(1));
    }
    static void meshMakeQuadFor(frameRecord* f) {
        meshSetupVertexFormat(f->mesh.get(), kFvfPositionUv, 4, 6);
        // Six indices make two triangles. The count is set here, apart from the vertex format.
        f->mesh->primitiveCount = 2;
    }
};

TEST_F(Limbs, ParentedLimbsCarryTheirOffsetsDownTheChain) {
    limbSetOffset(1, 1, 0, 2, 0, 1);
    limbSetOffset(1, 2, 3, 0, 0, 0);
    // The offsets compose only once the tree is posed; the world query uses the combined matrix.
    objectRecord* o = objectGetOwn(1);
    // The local matrices are reset before the tree is combined from the root down. The object is
    // moved only afterwards, so its position is applied when the limb is asked for: x = 10 + 3 =
    // 13, y = 2.
    frameResetLocals(o->rootFrame.get());
    Mat4 id = mat4Identity();
    frameUpdateMatrices(o->rootFrame.get(), &id);
    objectPosition(1, 10, 0, 0);
    EXPECT_NEAR(limbPositionX(1, 2), 13, 1e-5f);
    EXPECT_NEAR(limbPositionY(1, 2), 2, 1e-5f);
    Mat4 world;
    ASSERT_TRUE(limbGetWorldMatrix(1, 1, world));
    // Row 3 holds the translation, so (3, 1) is the y offset of limb 1.
    EXPECT_NEAR(world(3, 1), 2, 1e-5f);
    EXPECT_EQ(o->frameChanged, 1);
}

TEST_F(Limbs, ScaleIsStoredAsFactorsAndReadAsPercent) {
    limbSetScale(1, 2, 50, 100, 200);
    frameRecord* f = limbGetFrame(1, 2);
    // 50, 100 and 200 percent are kept as 0.5, 1 and 2.
    expectVecNear(f->limbScale, 0.5f, 1, 2);
    EXPECT_NEAR(limbScaleX(1, 2), 50, 1e-4f);
    limbRotate(1, 2, 0, 90, 0);
    EXPECT_NEAR(limbAngleY(1, 2), 90, 1e-5f);
    EXPECT_EQ(objectLimbCount(1), 3);
    // Limbs count from 0, so 3 is already out of range with three limbs.
    EXPECT_EQ(limbInRange(1, 3), 0);
}

TEST_F(Limbs, HidingOnAnInstanceHidesOnlyThere) {
    ASSERT_TRUE(objectInstance(2, 1));
    ASSERT_TRUE(objectInstance(3, 1));
    // Visibility belongs to the number it is set on: hiding limb 1 on instance 2 leaves instance 3
    // and the source alone, and hiding limb 2 on the source does not reach instance 3.
    limbHide(2, 1);
    EXPECT_EQ(limbIsVisible(2, 1), 0);
    EXPECT_EQ(limbIsVisible(3, 1), 1);
    EXPECT_EQ(limbIsVisible(1, 1), 1);
    limbHide(1, 2);
    EXPECT_EQ(limbIsVisible(1, 2), 0);
    EXPECT_EQ(limbIsVisible(3, 2), 1);
    limbShow(2, 1);
    EXPECT_EQ(limbIsVisible(2, 1), 1);
    limbExclude(1, 1);
    EXPECT_EQ(limbGetFrame(1, 1)->limbSwitch, 1);
}

TEST_F(Limbs, LimbTextureNeedsAMesh) {
    objectRecord* o = objectGetOwn(1);
    o->frames[1]->mesh.reset();
    // The mesh list still holds a pointer to the mesh just destroyed, so it is rebuilt before any
    // command can use it.
    objectBuildLists(o);
    limbTexture(1, 1, 4);  // no mesh: nothing, no crash
    limbTexture(1, 2, 4);
    EXPECT_EQ(limbTextureImage(1, 2), 4);
    EXPECT_EQ(limbTextureImage(1, 1), 0);
}

TEST_F(Limbs, LockedVertexEdits) {
    // Without a lock, writes are ignored and counts and indices read as 0.
    vertexSetUV(0, 1, 1);  // no lock: nothing
    EXPECT_EQ(lockedVertexCount(), 0);
    EXPECT_EQ(indexValue(-1), 0);
    limbLockVertexData(1, 2);
    ASSERT_NE(lockedMesh(), nullptr);
    EXPECT_EQ(lockedVertexCount(), 4);
    EXPECT_EQ(lockedIndexCount(), 6);
    vertexSetPosition(3, 1, 2, 3);
    vertexSetUV(3, 0.25f, 0.75f);
    // The quad has vertices 0 to 3 and indices 0 to 5, so vertex 4 is not written and index 6
    // reads 0. A texture set the mesh does not have reads 0 as well.
    vertexSetUV(4, 9, 9);  // out of range
    EXPECT_EQ(meshVertexPosition(*lockedMesh(), 3), Vec3(1, 2, 3));
    EXPECT_EQ(vertexU(3), 0.25f);
    EXPECT_EQ(vertexV(3), 0.75f);
    EXPECT_EQ(vertexUSet(3, 1), 0.0f);
    EXPECT_EQ(indexValue(6), 0);
    // A third set on a one-set mesh: the format grows to three sets and keeps what it had.
    vertexSetUVSet(3, 2, 0.5f, 0.125f);
    EXPECT_EQ(fvfTextureSets(lockedMesh()->fvf), 3);
    EXPECT_EQ(vertexUSet(3, 2), 0.5f);
    EXPECT_EQ(vertexVSet(3, 2), 0.125f);
    EXPECT_EQ(vertexU(3), 0.25f);
    EXPECT_EQ(meshVertexPosition(*lockedMesh(), 3), Vec3(1, 2, 3));
    // The pointer is kept because lockedMesh() is null after the unlock. The flag is cleared to
    // show that unlocking sets it.
    K3D::cMesh* m = lockedMesh();
    m->verticesChanged = 0;
    limbUnlockVertexData();
    EXPECT_EQ(m->verticesChanged, 1);
    EXPECT_EQ(lockedMesh(), nullptr);
}

TEST_F(Limbs, DeletingTheLockedObjectDropsTheLock) {
    // The lock refers to a mesh owned by the object, so deleting the object has to end the lock.
    limbLockVertexData(1, 0);
    objectDelete(1);
    EXPECT_EQ(lockedMesh(), nullptr);
    vertexSetPosition(0, 1, 1, 1);  // no stale mesh written
}

TEST_F(Limbs, MakeFromLimbCopiesTheLimbThroughItsMatrix) {
    ASSERT_TRUE(objectMakeBox(5, 2, 2, 2));
    // The box reaches from -1 to 1, and 200 percent in x is worked into the copied vertices, which
    // gives a maximum of 2.
    objectScale(5, 200, 100, 100);
    ASSERT_TRUE(objectMakeFromLimb(6, 5, 0));
    objectRecord* made = objectGetOwn(6);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->rootFrame->name, "limbmesh");
    EXPECT_NEAR(made->meshes[0]->bounds.boxMax.x, 2, 1e-5f);
    // The box has limb 0 alone, and object 9 does not exist. Both calls fail.
    EXPECT_FALSE(objectMakeFromLimb(7, 5, 1));
    EXPECT_FALSE(objectMakeFromLimb(7, 9, 0));
}

TEST_F(Limbs, ReplaceMeshGivesAFreshRoot) {
    ASSERT_TRUE(objectReplaceMesh(1, kFvfPositionNormalUv, 6, 6));
    objectRecord* o = objectGetOwn(1);
    // The chain of three limbs is replaced by a single root.
    EXPECT_EQ(o->frameCount, 1);
    EXPECT_EQ(o->bounds.collisionType, kCollisionBox);
    uint8_t* vertices = nullptr;
    int count = 0;
    int32_t* primitives = nullptr;
    ASSERT_TRUE(objectRootMeshArrays(1, vertices, count, primitives));
    EXPECT_EQ(count, 6);
    // The primitive count is handed out as a pointer, and six indices give two triangles.
    EXPECT_EQ(*primitives, 2);
    objectRootMeshChanged(1);
    EXPECT_EQ(o->meshes[0]->verticesChanged, 1);
}

}  // namespace

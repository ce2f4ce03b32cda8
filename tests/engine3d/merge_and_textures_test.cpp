// An object merged into one mesh, a limb's texture, the images a mesh loaded and a mesh
// converted to another format, on the Direct3D 9 mesh class.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine3d/core/limb_commands.h"
#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/mesh_dx11.h"
#include "engine3d/core/mesh_dx9.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/primitive_mesh.h"
#include "engine_fixture.h"

namespace {

// Runs each test in Direct3D 9 mode with the mesh classes installed, so that meshes can be made
// through meshCreate.
class MeshGaps : public enginetest::EngineTest {
protected:
    // The base fixture is set up first and torn down last, so the mesh settings made here live
    // entirely inside it.
    void SetUp() override {
        EngineTest::SetUp();
        renderMode = kRendererDirect3D9;
        K3D::meshClassesInstall();
    }
    void TearDown() override {
        // The image hooks are global. Resetting them keeps a test's fake functions from being
        // called in the next one.
        meshImages = meshImageHooks();
        EngineTest::TearDown();
    }

    // A unit quad at the origin in the xy plane, normals along -z.
    static std::unique_ptr<K3D::cMesh> quad(bool indexed = true) {
        // Without indices each triangle corner gets a vertex of its own, which gives the merge a
        // part that is not an indexed list.
        std::unique_ptr<K3D::cMesh> m = meshCreate();
        EXPECT_TRUE(meshMakeQuad(m.get(), 1, 1));
        if (!indexed) meshUnshareVertices(m.get());
        return m;
    }

    // A root quad and a child quad whose combined matrix moves it by (5, 0, 0).
    static std::unique_ptr<objectRecord> twoQuads(bool childIndexed = true) {
        auto o = std::make_unique<objectRecord>();
        o->rootFrame = std::make_unique<frameRecord>();
        o->rootFrame->mesh = quad();
        frameRecord* child = o->rootFrame->addChild(std::make_unique<frameRecord>());
        child->mesh = quad(childIndexed);
        // Has to come after both meshes are attached: the tests find the parts through the
        // object's lists, root at 0 and child at 1.
        objectBuildLists(o.get());
        o->rootFrame->combinedMatrix = mat4Identity();
        // The combined matrices are filled in by hand, because the merge reads them as they stand.
        mat4Translation(child->combinedMatrix, 5, 0, 0);
        o->scale = Vec3(2, 2, 2);
        return o;
    }

    static Vec3 position(const K3D::cMesh& m, int v) { return meshVertexPosition(m, v); }
};

TEST_F(MeshGaps, MergingPlacesEachPartByItsFrameAndTheObjectsScale) {
    auto o = twoQuads();
    const int quadVertices = o->meshes[0]->vertexCount, quadIndices = o->meshes[0]->indexCount;
    std::unique_ptr<K3D::cMesh> merged;
    ASSERT_TRUE(objectMergeMeshes(o.get(), merged, false));
    ASSERT_TRUE(dynamic_cast<K3D::cMeshDX*>(merged.get()));
    ASSERT_EQ(merged->vertexCount, 2 * quadVertices);
    ASSERT_EQ(merged->indexCount, 2 * quadIndices);
    // A triangle list uses three indices per primitive, so the count follows from the merged
    // indices.
    EXPECT_EQ(merged->primitiveCount, 2 * quadIndices / 3);
    EXPECT_EQ(merged->drawVertexCount, 2 * quadVertices);
    EXPECT_EQ(merged->fvf, o->meshes[0]->fvf);
    // The child's vertices come after the root's, so its indices must be shifted by the root's
    // vertex count. With 4 vertices per quad, its index 0 becomes 4.
    for (int k = 0; k < quadIndices; ++k)
        EXPECT_EQ(merged->indices[quadIndices + k], o->meshes[1]->indices[k] + quadVertices);
    for (int v = 0; v < quadVertices; ++v) {
        const Vec3 p = position(*o->meshes[0], v);
        // The frame's matrix applies first and the object's scale last. For p.x = 0.5 the child
        // lands at 2 * (0.5 + 5) = 11, not at 2 * 0.5 + 5 = 6.
        const Vec3 root = position(*merged, v), child = position(*merged, quadVertices + v);
        EXPECT_NEAR(root.x, 2 * p.x, 1e-5f);
        EXPECT_NEAR(root.y, 2 * p.y, 1e-5f);
        EXPECT_NEAR(child.x, 2 * (p.x + 5), 1e-5f);
    }
}

TEST_F(MeshGaps, MergingUnsharesEverythingWhenOnePartIsNotAnIndexedList) {
    auto o = twoQuads(false);
    // Taken from the indexed root quad; the child has the same number of corners, already as
    // separate vertices.
    const int corners = o->meshes[0]->indexCount;
    std::unique_ptr<K3D::cMesh> merged;
    ASSERT_TRUE(objectMergeMeshes(o.get(), merged, false));
    EXPECT_EQ(merged->vertexCount, 2 * corners);
    EXPECT_FALSE(merged->hasIndices());
    EXPECT_EQ(merged->primitiveCount, 2 * corners / 3);
    // The first corner of the child sits where its quad's first index points, moved and scaled.
    const Vec3 p = position(*o->meshes[0], o->meshes[0]->indices[0]);
    // The root fills positions 0 to corners - 1, so the child's first corner is at corners.
    EXPECT_NEAR(position(*merged, corners).x, 2 * (p.x + 5), 1e-5f);
}

TEST_F(MeshGaps, MergingLeavesOutUnculledMeshesOnlyWhenAsked) {
    auto o = twoQuads();
    // A culling value of 0 marks the child as the mesh to leave out when the last argument is
    // true.
    o->meshes[1]->culling = 0;
    std::unique_ptr<K3D::cMesh> all, culled;
    ASSERT_TRUE(objectMergeMeshes(o.get(), all, false));
    ASSERT_TRUE(objectMergeMeshes(o.get(), culled, true));
    // The two quads are equal in size, so dropping one halves the vertex count.
    EXPECT_EQ(culled->vertexCount * 2, all->vertexCount);
    std::unique_ptr<K3D::cMesh> none;
    EXPECT_FALSE(objectMergeMeshes(nullptr, none, false));
    // Merging depends on the render mode: the object that merged above is refused in mode 0.
    renderMode = 0;
    EXPECT_FALSE(objectMergeMeshes(o.get(), none, false));
}

TEST_F(MeshGaps, MergingMoreIndicesThanSixteenBitsHoldGivesOneVertexPerCorner) {
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = std::make_unique<frameRecord>();
    frameRecord* second = o->rootFrame->addChild(std::make_unique<frameRecord>());
    // Both parts have just 3 vertices, so it is the index total of 2 * 33000 = 66000, above 65535,
    // that forces the unindexed form.
    for (frameRecord* f : {o->rootFrame.get(), second}) {
        f->mesh = meshCreate();
        ASSERT_TRUE(meshSetupVertexFormat(f->mesh.get(), kFvfPositionNormalUv, 3, 33000));
        // The indices repeat 0, 1, 2, so the expected 66000 vertices can come only from expanding
        // every corner.
        for (int k = 0; k < 33000; ++k) f->mesh->indices[k] = static_cast<uint16_t>(k % 3);
        f->mesh->primitiveCount = 11000;
        f->combinedMatrix = mat4Identity();
    }
    objectBuildLists(o.get());
    std::unique_ptr<K3D::cMesh> merged;
    ASSERT_TRUE(objectMergeMeshes(o.get(), merged, false));
    EXPECT_EQ(merged->vertexCount, 66000);
    EXPECT_FALSE(merged->hasIndices());
    EXPECT_EQ(merged->primitiveCount, 22000);
}

// The address is a marker to compare against; there is no image behind it, so it must not be
// dereferenced.
cImageData* fakeImage(int image) { return image == 5 ? reinterpret_cast<cImageData*>(0x50) : nullptr; }

TEST_F(MeshGaps, ALimbTextureGoesOnEveryStageOrTheFirstSubMaterial) {
    meshImages.data = fakeImage;
    std::unique_ptr<K3D::cMesh> plain = quad();
    meshEnsureStageCount(plain.get(), 2);
    // A colour other than white, so that the reset to white on texturing is visible.
    plain->diffuse = {0.5f, 0.5f, 0.5f, 1};
    meshLimbTexture(plain.get(), 5);
    for (const textureStage& s : plain->stages) {
        EXPECT_EQ(s.image, 5);
        EXPECT_EQ(s.texture, fakeImage(5));
        EXPECT_EQ(s.colourOp, 4);
        EXPECT_EQ(s.colourArg1, 2);
    }
    EXPECT_EQ(plain->diffuse, kWhiteColour);
    EXPECT_EQ(plain->ambient, kWhiteColour);
    plain->diffuse = {0.25f, 0, 0, 1};
    // Image 0 removes the texture. Ambient was left white by the call before, so it has to change
    // to match diffuse.
    meshLimbTexture(plain.get(), 0);
    EXPECT_EQ(plain->stages[1].image, 0);
    EXPECT_EQ(plain->stages[1].texture, nullptr);
    EXPECT_EQ(plain->ambient, plain->diffuse);

    std::unique_ptr<K3D::cMesh> multi = quad();
    multi->multiMaterial = 1;
    multi->subMaterials.resize(3);
    // Texture on the second sub-material and colour on the third: the call must clear the former
    // and copy the latter into ambient, while the new texture goes to the first.
    multi->subMaterials[1].texture = fakeImage(5);
    multi->subMaterials[2].diffuse = {0, 1, 0, 1};
    // Three stages to begin with; the multi-material path must cut them down to one.
    meshEnsureStageCount(multi.get(), 3);
    meshLimbTexture(multi.get(), 5);
    EXPECT_EQ(multi->subMaterials[0].texture, fakeImage(5));
    EXPECT_EQ(multi->subMaterials[0].diffuse, kWhiteColour);
    EXPECT_EQ(multi->subMaterials[1].texture, nullptr);
    EXPECT_EQ(multi->subMaterials[2].ambient, multi->subMaterials[2].diffuse);
    ASSERT_EQ(multi->stages.size(), 1u);
    EXPECT_EQ(multi->stages[0].image, 5);
    EXPECT_EQ(multi->stages[0].colourOp, 4);
}

TEST_F(MeshGaps, TheNumberedLimbTextureWorksOnAnInstancesMasterAndIgnoresBadLimbs) {
    K3D::Setup(0);
    meshImages.data = fakeImage;
    auto o = twoQuads();
    // The frame is owned through pointers inside the object, so this raw pointer stays good after
    // o is moved into place.
    frameRecord* child = o->frames[1];
    meshEnsureStageCount(child->mesh.get(), 1);
    child->firstChild = std::make_unique<frameRecord>();  // a limb without a mesh
    // Rebuilt so that the new frame gets a number: root 0, child 1, and the limb without a mesh 2.
    objectBuildLists(o.get());
    ASSERT_TRUE(place(1, std::move(o)));
    ASSERT_TRUE(objectInstance(2, 1));
    // Object 2 is an instance of object 1, so the change has to show up in the master's mesh.
    objectLimbTexture(2, 1, 5);
    ASSERT_EQ(child->mesh->stages.size(), 1u);
    EXPECT_EQ(child->mesh->stages[0].image, 5);
    // Below the range, one past the last of three limbs, and far beyond. Image 0 would clear the
    // stage if such a call reached the mesh, and the last check would see it.
    for (int limb : {-1, 3, 500001}) objectLimbTexture(1, limb, 0);
    objectLimbTexture(1, 2, 5);
    objectLimbTexture(77, 1, 0);
    EXPECT_EQ(child->mesh->stages[0].image, 5);
}

// The recording function has no state of its own, so the numbers go into this global, which the
// test empties before each round.
std::vector<int> removed;
void recordRemoval(int image) { removed.push_back(image); }

TEST_F(MeshGaps, ReleasingImagesDeletesOnlyThoseLoadedForTheMesh) {
    removed.clear();
    std::unique_ptr<K3D::cMesh> m = quad();
    meshEnsureStageCount(m.get(), 3);
    // A negative number marks an image loaded for this mesh; 12 belongs elsewhere and must survive
    // the release.
    m->stages[0].image = -4;
    m->stages[1].image = 12;
    m->stages[2].image = -9;
    meshReleaseImages(m.get());  // nothing to delete through yet
    EXPECT_TRUE(removed.empty());
    meshImages.remove = recordRemoval;
    meshReleaseImages(m.get());
    // Numbers are handed over with their sign, in stage order.
    EXPECT_EQ(removed, (std::vector<int>{-4, -9}));
    removed.clear();
    // With multiple materials just the first stage is looked at. That -4 is reported again shows
    // the release leaves the stage's number in place, so a second call repeats the removal.
    m->multiMaterial = 1;
    meshReleaseImages(m.get());
    EXPECT_EQ(removed, (std::vector<int>{-4}));
    meshReleaseImages(nullptr);
}

TEST_F(MeshGaps, ConvertingTheFormatDropsTheBaseVertices) {
    std::unique_ptr<K3D::cMesh> m = quad();
    // Fills the saved base vertices first, otherwise finding them empty after the conversion would
    // prove nothing.
    meshKeepBaseVertices(m.get());
    ASSERT_FALSE(m->baseVertices.empty());
    meshConvertFormat(m.get(), kFvfPositionUv);
    EXPECT_TRUE(m->baseVertices.empty());
    EXPECT_EQ(m->fvf, kFvfPositionUv);
    // Three position floats and two coordinates: 12 + 8 = 20 bytes.
    EXPECT_EQ(m->vertexSize, 20);
    meshConvertFormat(nullptr, kFvfPositionUv);
}

}  // namespace

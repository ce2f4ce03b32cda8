// The Direct3D 9 object manager on a real device of a 64 x 64 window: a scene with a mesh in each
// kind of list (solid, blended, alpha-tested, billboards, blob shadows, flush batches) drawn
// through the frame preparation and the list drawing, its pixels checked and its picture saved;
// the shared buffer pools; and the scene drawn again after a device loss and reset.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "scene_fixture.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh_dx9.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/special_effect.h"
#include "engine3d/manager/device_texture.h"
#include "engine3d/manager/object_manager_dx.h"
#include "engine3d/services/special_effect_dx.h"
#include "platform/d3d9/d3d9_device.h"

namespace {

namespace fs = std::filesystem;
using K3D::cObjectManagerDX;

// The backdrop carries an alpha byte and the other colours do not, so comparisons with it mask
// down to the low 24 bits.
constexpr uint32_t kBackdrop = 0xFF000040;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kCyan = 0x00FFFF;
constexpr uint32_t kMagenta = 0xFF00FF;
// The scene's objects stand at this z. Sampling points of boxes are taken at their front faces,
// which lie nearer.
constexpr int kDepth = 50;

// Scenes are built from the two helpers below, box for objects placed by a matrix and worldSquare
// for geometry already in world space, and are then drawn and sampled at projected points.
class ManagerDevice : public enginetest::SceneDevice {
protected:
    // The order matters: the scene uses picture 1 as red, 2 as green, 3 as cyan and 4 as magenta.
    ManagerDevice() : SceneDevice(enginetest::kDeviceSize, {kRed, kGreen, kCyan, kMagenta, 0xFFFFFFu}) {}

    void SetUp() override {
        SceneDevice::SetUp();
        // A skip or a fatal failure in the base set-up returns here without ending this method, so
        // it has to be checked before the manager is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests read members that the DX manager alone has, so any other kind of manager must
        // stop them here.
        manager = dynamic_cast<cObjectManagerDX*>(objectManager);
        ASSERT_NE(manager, nullptr);
    }

    // An unlit box of one colour picture, its meshes' states as given.
    objectRecord* box(int number, const Vec3& at, float size, int image) {
        EXPECT_TRUE(objectMakeBox(number, size, size, size));
        objectPosition(number, at.x, at.y, at.z);
        objectTexture(number, image);
        objectRecord* o = objectGet(number);
        // With lighting off, a sampled pixel has exactly the colour of the picture and can be
        // compared for equality.
        for (K3D::cMesh* m : o->meshes) m->lighting = 0;
        return o;
    }

    // A square facing the camera with world-space vertices of 20 bytes (position, one texture
    // set), as billboards and blob shadows are kept.
    objectRecord* worldSquare(int number, const Vec3& c, float half, int image, int tag) {
        auto mesh = std::make_unique<K3D::cMeshDX>();
        // One vertex is five floats, three for the position and two for the texture, which gives
        // the 20 bytes that the array below is copied as.
        mesh->fvf = K3D::kBillboardFvf;
        mesh->vertexSize = K3D::kBillboardStride;
        mesh->vertexCount = mesh->drawVertexCount = 4;
        mesh->indexCount = 6;
        mesh->primitiveCount = 2;
        const float v[4][5] = {{c.x - half, c.y + half, c.z, 0, 0},
                               {c.x + half, c.y + half, c.z, 1, 0},
                               {c.x - half, c.y - half, c.z, 0, 1},
                               {c.x + half, c.y - half, c.z, 1, 1}};
        mesh->vertices.resize(sizeof v);
        std::memcpy(mesh->vertices.data(), v, sizeof v);
        // Billboards of a fixed group are turned from this second copy, so it has to start out
        // equal to the drawn vertices.
        mesh->baseVertices = mesh->vertices;
        // Two triangles share the edge between vertices 1 and 2.
        mesh->indices = {0, 1, 2, 2, 1, 3};
        mesh->stages.resize(1);
        mesh->stageCount = 1;
        mesh->stages[0].image = image;
        mesh->stages[0].texture = imageData(image);
        // The stage selects its first argument, the texture, so the vertices need no colour of
        // their own.
        mesh->stages[0].colourArg1 = D3DTA_TEXTURE;
        mesh->stages[0].colourArg2 = D3DTA_DIFFUSE;
        mesh->stages[0].colourOp = D3DTOP_SELECTARG1;
        auto o = std::make_unique<objectRecord>();
        o->rootFrame = std::make_unique<frameRecord>();
        o->rootFrame->mesh = std::move(mesh);
        // The lists must exist before the object goes into the table, where drawing finds its
        // meshes through them.
        objectBuildLists(o.get());
        o->position = c;
        o->tag = tag;
        // The radius is generous: a square of half size 4 reaches 5.66 from its centre to a
        // corner, and the sphere gets 8. It cannot be culled while part of it is in view.
        o->bounds.scaledSphereRadius = half * 2;
        o->bounds.centre = c;
        o->number = o->numberCopy = number;
        EXPECT_TRUE(objectCreationGuard(number));
        // The table takes ownership, and the returned pointer is valid until the object is
        // deleted.
        objectRecord* placed = objectTablePlace(number, std::move(o));
        return placed;
    }

    // Every list of the scene: solid and blended boxes, an alpha-tested quad, a billboard, a blob
    // shadow and a flush object.
    void buildScene() {
        box(1, {-12, 10, kDepth}, 8, 1);                   // solid red
        box(2, {0, 10, kDepth}, 8, 1);                     // red under the blended green
        // This box stands in front of box 2, with its front face at 50 - 8 - 3 = 39. The red
        // behind it shows through, and red plus green gives yellow.
        objectRecord* blended = box(3, {0, 10, kDepth - 8}, 6, 2);
        for (K3D::cMesh* m : blended->meshes) m->blendSwitch = 1, m->blendMode = 2;  // source colour, one
        worldSquare(4, {12, 10, kDepth}, 4, 3, K3D::kTagBillboard);
        worldSquare(5, {-12, -10, kDepth}, 4, 4, K3D::kTagBlobShadow);
        // Picture 6 is not made here. The pixel test creates it beforehand, half clear and half
        // opaque.
        objectRecord* alpha = box(6, {12, -10, kDepth}, 8, 6);
        for (K3D::cMesh* m : alpha->meshes) m->transparency = 1;
        // The flush object keeps world-space vertices of position, normal and one texture set.
        ASSERT_TRUE(objectMakeBox(7, 8, 8, 8));
        objectRecord* flush = objectGet(7);
        // The tag is the group number that k3dBatchTaggedObjects collects at the end of this
        // method.
        flush->tag = 1;
        for (K3D::cMesh* m : flush->meshes) {
            ASSERT_EQ(m->vertexSize, K3D::kFlushStride);
            for (int v = 0; v < m->vertexCount; ++v) {
                float* p = reinterpret_cast<float*>(m->vertices.data() + static_cast<size_t>(v) * m->vertexSize);
                // The position is the first three floats of a vertex. The box is moved to y -10
                // and z 50 in the vertices themselves, matching the object position set below.
                p[1] -= 10, p[2] += kDepth;
            }
        }
        objectPosition(7, 0, -10, kDepth);
        // The buffers come after the objects, because a batch is made only for a tag that some
        // object already carries. The billboard buffer has room for one square of 4 vertices and 6
        // indices.
        k3dCreateShadowBuffers();
        k3dCreateBillboardBuffers(0, 4, 6, false, nullptr);
        k3dBatchTaggedObjects(1, 4, 6);
    }

    cObjectManagerDX* manager = nullptr;
};

TEST_F(ManagerDevice, ASceneOfEveryListDrawsItsPixels) {
    // An alpha picture: its left half clear, its right half opaque white.
    cImageData* alpha = imageCreateArgb(6, 4, 4);
    ASSERT_NE(alpha, nullptr);
    ASSERT_TRUE(alpha->lock());
    // Rows are found through the pitch in bytes, because a locked picture's rows may be wider than
    // its pixels.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(alpha->bits()) + y * alpha->pitch())[x] =
                x < 2 ? 0x00FFFFFF : 0xFFFFFFFF;
    // The picture has to be unlocked before the scene is drawn with it.
    alpha->unlock();
    buildScene();
    const std::vector<uint32_t> picture = drawFrame();
    ASSERT_EQ(picture.size(), 64u * 64u);
    save(picture, "manager_dx9_scene.bmp");
    // A box of size 8 has its front face 4 nearer than its centre, so the point is taken at z 46.
    EXPECT_EQ(at(picture, {-12, 10, kDepth - 4}), kRed) << "solid box";
    EXPECT_EQ(at(picture, {0, 10, kDepth - 11}), 0xFFFF00u) << "green added over red";
    EXPECT_EQ(at(picture, {12, 10, kDepth}), kCyan) << "billboard";
    EXPECT_EQ(at(picture, {-12, -10, kDepth}), kMagenta) << "blob shadow";
    // The box spans x from 8 to 16. The point at 14 falls in the opaque half of the picture and
    // the one at 10 in the clear half, where the backdrop has to show.
    EXPECT_EQ(at(picture, {14, -10, kDepth - 4}), 0xFFFFFFu) << "opaque half of the alpha-tested box";
    EXPECT_EQ(at(picture, {10, -10, kDepth - 4}), kBackdrop & 0xFFFFFF) << "clear half is left out";
    // The flush box is lit and untextured, so no exact colour is expected. It must differ from the
    // backdrop and have equal red and blue.
    const uint32_t flush = at(picture, {0, -10, kDepth - 4});
    EXPECT_NE(flush, kBackdrop & 0xFFFFFF) << "flush batch";
    EXPECT_EQ(flush & 0xFF, (flush >> 16) & 0xFF) << "lit grey";
    EXPECT_EQ(at(picture, {0, 0, kDepth}), kBackdrop & 0xFFFFFF) << "nothing in the middle";
    EXPECT_GT(engineSettings.trianglesDrawn, 0);
}

TEST_F(ManagerDevice, TheSceneIsDrawnAgainAfterTheDeviceIsLostAndReset) {
    // Whether the caller makes the billboard buffers and batches its tagged objects again after
    // the reset: the race view does neither, so both must come back without it.
    const struct Case {
        bool remadeByCaller;
        const char* picture;
    } cases[] = {{true, "manager_dx9_after_reset.bmp"}, {false, "manager_dx9_after_reset_unbatched.bmp"}};
    buildScene();
    // This picture is the reference: each frame after a reset must equal it pixel for pixel.
    const std::vector<uint32_t> before = drawFrame();
    const uint32_t flush = at(before, {0, -10, kDepth - 4});
    ASSERT_NE(flush, kBackdrop & 0xFFFFFF) << "flush batch before the reset";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // A fatal check inside the helper leaves only the helper, so the test asks for it before
        // going on.
        loseAndResetDevice();
        if (HasFatalFailure()) return;
        k3dCreateShadowBuffers();
        if (c.remadeByCaller) {
            // The capacities are read from the manager's own record, which still holds them after
            // the loss.
            k3dCreateBillboardBuffers(0, manager->billboardBuffers[0].vertexCapacity,
                                      manager->billboardBuffers[0].indexCapacity,
                                      manager->billboardBuffers[0].dynamic, nullptr);
            k3dBatchTaggedObjects(1, 4, 6);
        }
        EXPECT_NE(manager->flushVertexBuffers[0], nullptr);
        // In the first case both the reset and the caller ask for the batch, and a second pair
        // would mean it was made twice.
        EXPECT_EQ(manager->flushVertexBuffers[1], nullptr) << "one pair holds the batch, made once";
        const std::vector<uint32_t> after = drawFrame();
        save(after, c.picture);
        EXPECT_EQ(at(after, {12, 10, kDepth}), kCyan) << "billboard";
        EXPECT_EQ(at(after, {0, -10, kDepth - 4}), flush) << "flush batch";
        EXPECT_EQ(after, before);
    }
}

TEST_F(ManagerDevice, BuffersReleasedWithTheirCountsAreNotRemadeByAReset) {
    // A course unloaded gives its buffers back with their counts: a later reset makes none for it.
    buildScene();
    // The buffers must exist at this point, or finding them null at the end would prove nothing.
    ASSERT_NE(manager->flushVertexBuffers[0], nullptr);
    ASSERT_NE(manager->billboardVertexBuffers[0], nullptr);
    // A reset remakes buffers from the counts the manager remembers. Passing true drops the counts
    // with the buffers, so the reset that follows has nothing to make.
    k3dReleaseAllBuffers(true);
    k3dOnResetDevice();
    EXPECT_EQ(manager->flushVertexBuffers[0], nullptr);
    EXPECT_EQ(manager->flushIndexBuffers[0], nullptr);
    EXPECT_EQ(manager->billboardVertexBuffers[0], nullptr);
    EXPECT_EQ(manager->billboardIndexBuffers[0], nullptr);
}

TEST_F(ManagerDevice, PoolBlocksAreSharedUntilFullAndKeptApartByKind) {
    // The vertex and index contents are zero because placement in the blocks depends on counts,
    // format and stride.
    auto quad = [&](int vertices, int indices) {
        auto m = std::make_unique<K3D::cMeshDX>();
        m->fvf = K3D::kBillboardFvf;
        m->vertexSize = K3D::kBillboardStride;
        m->vertexCount = m->drawVertexCount = vertices;
        m->vertices.assign(static_cast<size_t>(vertices) * K3D::kBillboardStride, 0);
        m->indexCount = indices;
        m->indices.assign(static_cast<size_t>(indices), 0);
        m->primitiveCount = indices / 3;
        return m;
    };
    // The last mesh is sized to meet the limit: 65535 - 8 = 65527 vertices.
    auto a = quad(4, 6), b = quad(4, 6), dyn = quad(4, 6), full = quad(65535 - 8, 3);
    objectRecord still, moving;
    moving.dynamicVertices = 1;
    ASSERT_TRUE(manager->uploadMesh(&still, a.get(), false));
    ASSERT_TRUE(manager->uploadMesh(&still, b.get(), false));
    EXPECT_EQ(a->drawRecord->vertexBlock, b->drawRecord->vertexBlock);
    // The second mesh starts right behind the 4 vertices and 6 indices of the first, in the same
    // block.
    EXPECT_EQ(b->drawRecord->baseVertex, 4);
    EXPECT_EQ(b->drawRecord->startIndex, 6);
    // An object with dynamic vertices gets its mesh placed in a different block, although the
    // format is the same and the first block has room.
    ASSERT_TRUE(manager->uploadMesh(&moving, dyn.get(), false));
    EXPECT_NE(dyn->drawRecord->vertexBlock, a->drawRecord->vertexBlock);
    // 65527 vertices after 8 would exactly fill the block: the test is strictly less.
    ASSERT_TRUE(manager->uploadMesh(&still, full.get(), false));
    EXPECT_NE(full->drawRecord->vertexBlock, a->drawRecord->vertexBlock);
    // A request that cannot be met is answered with null.
    EXPECT_EQ(manager->allocIndexSpace(70000, false, false), nullptr);
    EXPECT_EQ(manager->allocVertexSpace(0, nullptr, 20, 4, 6, false, 4, false), nullptr);
    // The pools go with the meshes' records.
    manager->releaseMeshPools();
    // Releasing pools that are already gone must do nothing.
    manager->releaseMeshPools();
    for (auto* m : {a.get(), b.get(), dyn.get(), full.get()}) {
        // These meshes belong to no object, so the test deletes their draw records itself, after
        // the pools they refer to. The pointer is cleared so that the mesh holds no stale one when
        // it is destroyed.
        delete m->drawRecord;
        m->drawRecord = nullptr;
    }
}


// A mesh of more vertices than a shared block holds, as a stand's crowd merged into one mesh of
// 32-bit indices is, gets a block of its own size: capped at the shared size it was never drawn.
TEST_F(ManagerDevice, AMeshBiggerThanASharedBlockGetsABlockOfItsOwn) {
    auto big = std::make_unique<K3D::cMeshDX>();
    // 70000 vertices are more than 16-bit indices can address, hence the 32-bit index list.
    constexpr int kVertices = 70000;
    big->fvf = K3D::kBillboardFvf;
    big->vertexSize = K3D::kBillboardStride;
    big->vertexCount = big->drawVertexCount = kVertices;
    big->vertices.assign(static_cast<size_t>(kVertices) * K3D::kBillboardStride, 0);
    big->indices32.assign(300, 0);
    // The indices are spread over the mesh and stay inside it, the largest being 299 * 200 =
    // 59800.
    for (std::size_t i = 0; i < big->indices32.size(); ++i) big->indices32[i] = static_cast<uint32_t>(i * 200);
    big->indexCount = static_cast<int>(big->indices32.size());
    big->primitiveCount = big->indexCount / 3;
    objectRecord still;
    ASSERT_TRUE(manager->uploadMesh(&still, big.get(), false));
    ASSERT_NE(big->drawRecord, nullptr);
    ASSERT_NE(big->drawRecord->vertexBlock, nullptr);
    EXPECT_GE(big->drawRecord->vertexBlock->capacity, kVertices);
    manager->releaseMeshPools();
    delete big->drawRecord;
    big->drawRecord = nullptr;
}

TEST_F(ManagerDevice, MeshStatesFollowTheMeshRecord) {
    ASSERT_TRUE(manager->begin3D());
    // The value is read back from the device, so the test sees what was really set and not what
    // the manager remembers.
    auto state = [&](D3DRENDERSTATETYPE s) {
        DWORD v = 0;
        device_->GetRenderState(s, &v);
        return v;
    };
    // Modes 2 and 3 decide the culling by themselves, whatever the flag says. For the other modes
    // tried the flag decides: 1 gives counter-clockwise and 0 gives none.
    struct Cull {
        int cullMode, culling;
        DWORD expected;
    } culls[] = {{2, 0, D3DCULL_CCW}, {3, 1, D3DCULL_CW}, {0, 1, D3DCULL_CCW}, {0, 0, D3DCULL_NONE}, {5, 0, D3DCULL_NONE}};
    for (const Cull& c : culls) {
        K3D::cMeshDX m;
        m.cullMode = c.cullMode;
        m.culling = static_cast<uint8_t>(c.culling);
        ASSERT_TRUE(manager->setMeshStates(&m));
        EXPECT_EQ(state(D3DRS_CULLMODE), c.expected) << c.cullMode << " " << c.culling;
    }
    // With a reference, the limit is the top byte of the alpha value when alpha is on, but at most
    // 207: 0x64 gives 100 and 0xFF is held at 207. With alpha off it is 207, and without a
    // reference everything above 0 passes.
    struct Alpha {
        int reference, alphaOn;
        uint32_t alphaValue;
        DWORD function, ref;
    } alphas[] = {{1, 0, 0x64000000, D3DCMP_GREATEREQUAL, 207}, {1, 1, 0xFF000000, D3DCMP_GREATEREQUAL, 207},
                  {1, 1, 0x64000000, D3DCMP_GREATEREQUAL, 100}, {0, 1, 0x64000000, D3DCMP_GREATER, 0}};
    for (const Alpha& a : alphas) {
        K3D::cMeshDX m;
        m.transparency = 1;
        m.alphaReference = a.reference;
        m.alphaOn = static_cast<uint8_t>(a.alphaOn);
        m.alphaValue = static_cast<int32_t>(a.alphaValue);
        ASSERT_TRUE(manager->setMeshStates(&m));
        EXPECT_EQ(state(D3DRS_ALPHATESTENABLE), TRUE);
        EXPECT_EQ(state(D3DRS_ALPHAFUNC), a.function) << a.reference << " " << a.alphaOn;
        EXPECT_EQ(state(D3DRS_ALPHAREF), a.ref) << a.reference << " " << a.alphaOn;
    }
    // A blend mode outside the table turns blending on and keeps the factors there were.
    K3D::cMeshDX blended;
    // Mode 4 first sets a known pair of factors. Mode 7 has no entry, so that pair must still be
    // there afterwards, with blending on.
    blended.blendSwitch = 1;
    blended.blendMode = 4;
    manager->setMeshStates(&blended);
    blended.blendMode = 7;
    manager->setMeshStates(&blended);
    EXPECT_EQ(state(D3DRS_ALPHABLENDENABLE), TRUE);
    EXPECT_EQ(state(D3DRS_SRCBLEND), static_cast<DWORD>(D3DBLEND_SRCCOLOR));
    EXPECT_EQ(state(D3DRS_DESTBLEND), static_cast<DWORD>(D3DBLEND_DESTCOLOR));
    manager->end3D();
}

TEST_F(ManagerDevice, AVertexFormatIsSetOnceUntilTheCachesAreReset) {
    ASSERT_TRUE(manager->begin3D());
    // Two meshes share one format, so the test can tell a cache that goes by format from one that
    // goes by mesh.
    K3D::cMeshDX a, b;
    a.fvf = b.fvf = 0x112;
    ASSERT_TRUE(manager->setVertexFormat(&a));
    DWORD fvf = 0;
    device_->GetFVF(&fvf);
    EXPECT_EQ(fvf, 0x112u);
    device_->SetFVF(0x102);  // changed behind the cache's back
    // The manager believes 0x112 is still set and skips the call, so the device keeps the foreign
    // value. Code that sets a format directly must reset the caches, as is done next.
    ASSERT_TRUE(manager->setVertexFormat(&b));
    device_->GetFVF(&fvf);
    EXPECT_EQ(fvf, 0x102u) << "the same format is not set again";
    manager->resetFrameCaches();
    ASSERT_TRUE(manager->setVertexFormat(&b));
    device_->GetFVF(&fvf);
    EXPECT_EQ(fvf, 0x112u) << "a reset forces it";
    manager->end3D();
}

TEST_F(ManagerDevice, TheSharedEffectGetsItsTechniqueByTexturesAndMode) {
    struct TechniqueEffect : K3D::cSpecialEffect {
        bool setTechnique(const char* name) override {
            chosen = name;
            return true;
        }
        std::string chosen;
    } effect;
    manager->sharedEffect = &effect;
    manager->sharedEffectOn = 1;
    cImageData* texture = imageData(1);
    struct Case {
        cImageData* normal;
        int mode;
        // The choice depends on the normal map and the mode together. Without a map, mode 1 picks
        // the transparent variant of vertex lighting. With one, mode 0 gives normal mapping and
        // mode 2 diffuse lighting.
        const char* technique;
    } cases[] = {{nullptr, 0, "VertexLighting"}, {nullptr, 1, "VertexLightingTransparency"},
                 {texture, 0, "NormalMapping"},  {texture, 2, "DiffuseLighting"}};
    for (const Case& c : cases) {
        manager->setSharedEffectTextures(texture, c.normal, c.mode);
        EXPECT_EQ(effect.chosen, c.technique) << c.mode;
    }
    // Outside the scene pass the base texture goes to stage 0 instead.
    renderPass = K3D::kPassDepthOfField;
    // The name left over from the loop is cleared, so that an empty string proves no technique was
    // set.
    effect.chosen.clear();
    manager->setSharedEffectTextures(texture, nullptr, 1);
    EXPECT_EQ(effect.chosen, "");
    IDirect3DBaseTexture9* bound = nullptr;
    device_->GetTexture(0, &bound);
    EXPECT_EQ(bound, K3D::deviceTexture(texture));
    // GetTexture adds a reference to what it returns, and that has to be given back.
    if (bound) bound->Release();
    device_->SetTexture(0, nullptr);
    // The effect is a local of this test, so the manager must let go of it before it is destroyed.
    manager->sharedEffect = nullptr;
}

TEST_F(ManagerDevice, FlushBuffersAreMadeOnlyForATagSomeObjectCarries) {
    ASSERT_TRUE(objectMakeBox(1, 2, 2, 2));
    objectGet(1)->tag = 1;
    // No object carries tag 5, so no buffers are made for it.
    k3dBatchTaggedObjects(5, 1, 1);
    EXPECT_EQ(manager->flushVertexBuffers[0], nullptr);
    k3dBatchTaggedObjects(1, 1, 1);
    ASSERT_NE(manager->flushVertexBuffers[0], nullptr);
    // The buffers are sized by what the tagged objects hold and not by the numbers asked for: six
    // faces of 4 vertices and 6 indices make 24 and 36.
    EXPECT_EQ(manager->flushVertexCapacity[0], 24);
    EXPECT_EQ(manager->flushIndexCapacity[0], 36);
    EXPECT_EQ(manager->flushVertexBuffers[1], nullptr);
    // Asked for more than the tagged objects hold, no pair is made.
    manager->releaseAllBuffers(true);
    // The earlier pair was released with its counts, so the null found here belongs to this call.
    k3dBatchTaggedObjects(1, 10000, 10000);
    EXPECT_EQ(manager->flushVertexBuffers[0], nullptr);
    // The shadow pair is made once.
    k3dCreateShadowBuffers();
    // The same pointer after a second call shows that the existing buffer was kept and not
    // replaced.
    IDirect3DVertexBuffer9* first = manager->shadowVertexBuffers[0];
    ASSERT_NE(first, nullptr);
    k3dCreateShadowBuffers();
    EXPECT_EQ(manager->shadowVertexBuffers[0], first);
    EXPECT_EQ(manager->shadowVertexCapacity, 14400);
}

TEST_F(ManagerDevice, ShadowsStayBelowTheirCapacityWhileBillboardsMayFillIt) {
    // Two casters and two billboards of four vertices each, in buffers of room for eight.
    worldSquare(1, {-12, 10, kDepth}, 4, 4, K3D::kTagBlobShadow);
    worldSquare(2, {-12, -10, kDepth}, 4, 4, K3D::kTagBlobShadow);
    worldSquare(3, {12, 10, kDepth}, 4, 3, K3D::kTagBillboard);
    worldSquare(4, {12, -10, kDepth}, 4, 3, K3D::kTagBillboard);
    k3dCreateShadowBuffers();
    // The recorded capacity is lowered to 8. The first shadow takes 4 and fits, while the second
    // would bring the total to 8, which is not below the capacity, so it is left out.
    manager->shadowVertexCapacity = 8;
    // The billboards meet the same limit, 4 + 4 = 8, but may reach it, so both are drawn.
    k3dCreateBillboardBuffers(0, 8, 12, false, nullptr);
    const std::vector<uint32_t> picture = drawFrame();
    save(picture, "manager_dx9_capacities.bmp");
    EXPECT_EQ(at(picture, {-12, 10, kDepth}), kMagenta);
    EXPECT_EQ(at(picture, {-12, -10, kDepth}), kBackdrop & 0xFFFFFF) << "the caster that would fill the buffer";
    EXPECT_EQ(at(picture, {12, 10, kDepth}), kCyan);
    EXPECT_EQ(at(picture, {12, -10, kDepth}), kCyan) << "the billboard that fills the buffer";
}

TEST_F(ManagerDevice, ADynamicBillboardGroupIsCopiedUnturned) {
    cCameraBase* eye = cameraGet(0);
    ASSERT_NE(eye, nullptr);
    eye->angleY = 90;  // a turned camera would turn the billboards of a fixed group
    objectRecord* board = worldSquare(1, {12, 10, kDepth}, 4, 3, K3D::kTagBillboard);
    K3D::cMesh* m = board->meshes[0];
    // The drawn vertices are copied before the first frame, for comparison after both kinds of
    // group.
    std::vector<uint8_t> as = m->vertices;
    // Base vertices that differ from the drawn ones show whether the group turned them.
    m->baseVertices.assign(m->vertices.size(), 0);
    // The fourth argument makes the group dynamic. Its vertices are used as they stand, so the
    // zeroed base copy leaves no trace.
    k3dCreateBillboardBuffers(0, 4, 6, true, nullptr);
    drawFrame();
    EXPECT_EQ(m->vertices, as);
    // Group 0 is given back before it is made again as a fixed one. The next frame then rebuilds
    // the vertices from the base copy, which changes them.
    manager->releaseAllBuffers(true);
    k3dCreateBillboardBuffers(0, 4, 6, false, nullptr);
    drawFrame();
    EXPECT_NE(m->vertices, as);
}

TEST_F(ManagerDevice, UpdatedVerticesLandAtTheMeshsPlaceInItsBlock) {
    auto mesh = [](float first) {
        auto m = std::make_unique<K3D::cMeshDX>();
        m->fvf = K3D::kBillboardFvf;
        m->vertexSize = K3D::kBillboardStride;
        m->vertexCount = m->drawVertexCount = 3;
        m->vertices.resize(3 * K3D::kBillboardStride);
        // Three vertices of five floats are numbered upwards from first, so a value read back
        // tells which mesh and which float it came from.
        for (int v = 0; v < 15; ++v) reinterpret_cast<float*>(m->vertices.data())[v] = first + static_cast<float>(v);
        m->indexCount = 3;
        m->indices = {0, 1, 2};
        m->primitiveCount = 1;
        return m;
    };
    auto a = mesh(0), b = mesh(100);
    objectRecord owner;
    ASSERT_TRUE(manager->uploadMesh(&owner, a.get(), false));
    ASSERT_TRUE(manager->uploadMesh(&owner, b.get(), false));
    // At five floats per vertex, index 5 is the x of vertex 1.
    reinterpret_cast<float*>(b->vertices.data())[5] = -1.0f;  // vertex 1, x
    // The count is changed too, to show that the update carries it into the draw record along with
    // the vertices.
    b->primitiveCount = 0;
    ASSERT_TRUE(manager->updateMeshVertices(&owner, b.get()));
    // The pools are unlocked so that the test can lock the buffer itself and read it.
    manager->unlockPools();
    EXPECT_EQ(b->drawRecord->primitiveCount, 0);
    IDirect3DVertexBuffer9* buffer = b->drawRecord->vertexBuffer;
    void* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
    const float* f = static_cast<const float*>(data);
    EXPECT_EQ(f[0], 0.0f);    // the first mesh is untouched
    // The first mesh fills floats 0 to 14, so the second starts at 15 and its changed float lies
    // at 15 + 5 = 20.
    EXPECT_EQ(f[15], 100.0f); // the second follows it
    EXPECT_EQ(f[20], -1.0f);
    buffer->Unlock();
    // Meshes drawn from a block get the upload flag when it goes.
    objectRecord* holder = worldSquare(9, {0, 0, kDepth}, 1, 1, 0);
    // Unlike the two meshes above, this one belongs to an object in the table. Losing its block
    // must mark it for another upload.
    ASSERT_TRUE(manager->uploadMesh(holder, holder->meshes[0], false));
    manager->releaseMeshesOfBuffers(holder->meshes[0]->drawRecord->vertexBlock, nullptr);
    EXPECT_EQ(holder->meshes[0]->uploadPending, 1);
    manager->releaseMeshPools();
    for (auto* m : {a.get(), b.get()}) {
        delete m->drawRecord;
        m->drawRecord = nullptr;
    }
}

TEST_F(ManagerDevice, AMeshWithAnEffectIsDrawnThroughItsPasses) {
    // A pass that takes the positions as clip coordinates and paints yellow.
    const fs::path file = dir_.path() / "flat.fx";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the effect loads it.
    std::ofstream(file, std::ios::binary) << "technique T\n"
                                              "  pass P0 vertex=VS pixel=PS\n"
                                              "glsl\n"
                                              "#ifdef VERTEX_SHADER\n"
                                              "in vec3 POSITION;\n"
                                              "void main() { gl_Position = d3dPosition(vec4(POSITION, 1.0)); }\n"
                                              "#endif\n"
                                              "#ifdef PIXEL_SHADER\n"
                                              "out vec4 c;\n"
                                              "void main() { c = vec4(1.0, 1.0, 0.0, 1.0); }\n"
                                              "#endif\n";
    K3D::cSpecialEffectDX effect;
    ASSERT_TRUE(effect.load(file.string().c_str(), 0, false));
    // Read as clip coordinates, the corners at 0 and ±0.5 around the centre cover the middle half
    // of the window. Pixel (32, 32) lies inside and (2, 2) outside.
    objectRecord* o = worldSquare(1, {0, 0, 0.5f}, 0.5f, 1, 0);
    K3D::cMesh* m = o->meshes[0];
    o->geometryDirty = 1;
    manager->meshesChanged = 1;
    // The square is drawn without the effect first, so yellow in the second picture can come from
    // the effect alone. Pixels are indexed as row * 64 + column.
    const std::vector<uint32_t> plain = drawFrame();
    EXPECT_NE(plain[32 * 64 + 32] & 0xFFFFFF, 0xFFFF00u);
    m->effect = &effect;
    m->effectShared = 1;
    m->effectOn = 1;
    const std::vector<uint32_t> picture = drawFrame();
    save(picture, "manager_dx9_effect.bmp");
    EXPECT_EQ(picture[32 * 64 + 32] & 0xFFFFFF, 0xFFFF00u) << "the middle, drawn by the effect";
    EXPECT_EQ(picture[2 * 64 + 2] & 0xFFFFFF, kBackdrop & 0xFFFFFF);
    // The object stays in the table after this test body ends, while the effect is a local, so the
    // mesh must not keep pointing at it.
    m->effect = nullptr;
}

}  // namespace

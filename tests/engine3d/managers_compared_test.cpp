// One scene built through the engine's commands and drawn through the frame preparation and the
// list drawing twice: by the Direct3D 9 manager and by the Direct3D 11 manager, each on its own
// device (skipped without a display). Each picture is checked where the scene fixes it, and the
// two are compared pixel by pixel over what both draw.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dx11_scene_fixture.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh_dx11.h"
#include "engine3d/core/mesh_dx9.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "engine3d/manager/object_manager_dx11.h"
#include "scene_fixture.h"

namespace {

namespace fs = std::filesystem;
using enginetest::kImageColours;

constexpr int kSize = 32;
constexpr float kDepth = 40;
constexpr int kTolerance = 8;  // per channel

// The scene both managers draw: flat boxes of three pictures under camera 0 at a 90-degree view,
// with nothing overlapping so that no depth buffer is needed.
void buildScene() {
    const struct {
        int number;
        float x, y;
        int image;
    } boxes[] = {{1, -20, 20, 1}, {2, 20, 20, 2}, {3, -20, -20, 3}, {4, 20, -20, 4}, {5, 0, 0, 5}};
    for (const auto& b : boxes) {
        ASSERT_TRUE(objectMakeBox(b.number, 12, 12, 12));
        objectPosition(b.number, b.x, b.y, kDepth);
        objectTexture(b.number, b.image);
        objectSetLight(b.number, 0);
    }
    cameraSetFov(0, 90);
    // The camera pass of a frame: the Direct3D 11 light follows the camera's look.
    if (cCameraBase* c = cameraGet(0)) c->update();
}

// The picture as 0xRRGGBB, rows from the top.
using Picture = std::vector<uint32_t>;

uint32_t at(const Picture& p, const Vec3& world) {
    const auto [x, y] = enginetest::cameraPixel(world, kSize);
    return x < 0 || y < 0 || x >= kSize || y >= kSize ? 0 : p[static_cast<size_t>(y * kSize + x)];
}

// The scene's own pixels, the same under both managers.
void expectScene(const Picture& p, uint32_t backdrop) {
    EXPECT_EQ(at(p, {-20, 20, kDepth - 6}), kImageColours[0]);
    EXPECT_EQ(at(p, {20, 20, kDepth - 6}), kImageColours[1]);
    EXPECT_EQ(at(p, {-20, -20, kDepth - 6}), kImageColours[2]);
    EXPECT_EQ(at(p, {20, -20, kDepth - 6}), kImageColours[3]);
    EXPECT_EQ(at(p, {0, 0, kDepth - 6}), kImageColours[4]);
    EXPECT_EQ(at(p, {0, 20, kDepth}), backdrop) << "between the boxes";
}

// The Direct3D 9 side: the engine of render mode 3 as the scene tests set it up.
class Dx9Side : public enginetest::SceneDevice {
public:
    Dx9Side() : SceneDevice(kSize) {}
    void TestBody() override {}
    using SceneDevice::SetUp;
    using SceneDevice::TearDown;

    Picture draw() {
        Picture p = drawFrame();
        for (uint32_t& c : p) c &= 0xFFFFFF;
        return p;
    }
};

// The Direct3D 11 side: the engine of render mode 4 as the Direct3D 11 scene tests set it up.
class Dx11Side : public enginetest::SceneDevice11 {
public:
    Dx11Side() : SceneDevice11(kSize) {}
    void TestBody() override {}
    using SceneDevice11::draw;
    using SceneDevice11::SetUp;
    using SceneDevice11::TearDown;
};

constexpr uint32_t kDx9Backdrop = enginetest::kSceneBackdrop & 0xFFFFFF;
using enginetest::kDx11Backdrop;

// The two pictures over what they draw: pixels drawn by one manager only (and of those, the ones
// with nothing the other drew a pixel away), and pixels drawn by both whose colours differ by more
// than the tolerance in a channel (the brighter side named). Direct3D 9 samples a pixel at its
// corner, Direct3D 11 at its centre, so under the same viewport edges move by one; a Direct3D 11
// viewport moved by half a pixel right and down samples where Direct3D 9 does.
struct Comparison {
    int drawn = 0, oneOnly = 0, unmatched = 0, differing = 0, brighterUnder11 = 0;
};

bool drawnNear(const Picture& p, uint32_t backdrop, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && p[static_cast<size_t>(ny * kSize + nx)] != backdrop)
                return true;
        }
    return false;
}

Comparison compare(const Picture& dx9, const Picture& dx11) {
    Comparison c;
    for (size_t i = 0; i < dx9.size(); ++i) {
        const bool by9 = dx9[i] != kDx9Backdrop, by11 = dx11[i] != kDx11Backdrop;
        if (!by9 && !by11) continue;
        ++c.drawn;
        if (by9 != by11) {
            ++c.oneOnly;
            const int x = static_cast<int>(i) % kSize, y = static_cast<int>(i) / kSize;
            c.unmatched += by9 ? !drawnNear(dx11, kDx11Backdrop, x, y) : !drawnNear(dx9, kDx9Backdrop, x, y);
            continue;
        }
        bool differs = false, brighter = false;
        for (int shift : {16, 8, 0}) {
            const int a = static_cast<int>(dx9[i] >> shift & 0xFF), b = static_cast<int>(dx11[i] >> shift & 0xFF);
            differs = differs || std::abs(a - b) > kTolerance;
            brighter = brighter || b > a + kTolerance;
        }
        c.differing += differs;
        c.brighterUnder11 += brighter;
    }
    return c;
}

TEST(ManagersCompared, TheSameSceneDrawsTheSamePixelsUnderBothManagers) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Picture dx9, dx11, dx11Shifted;
    {
        Dx9Side side;
        side.SetUp();
        ASSERT_FALSE(HasFatalFailure());
        buildScene();
        dx9 = side.draw();
        SCOPED_TRACE("Direct3D 9");
        expectScene(dx9, kDx9Backdrop);
        side.TearDown();
    }
    {
        Dx11Side side;
        side.SetUp();
        ASSERT_FALSE(HasFatalFailure());
        buildScene();
        dx11 = side.draw();
        dx11Shifted = side.draw(0.5f, 0.5f);
        SCOPED_TRACE("Direct3D 11");
        expectScene(dx11, kDx11Backdrop);
        expectScene(dx11Shifted, kDx11Backdrop);
        side.TearDown();
    }
    enginetest::saveScreenshot(dx9, kSize, "managers_compared_dx9.bmp");
    enginetest::saveScreenshot(dx11, kSize, "managers_compared_dx11.bmp");
    const Comparison c = compare(dx9, dx11);
    std::printf("managers compared: %d pixels drawn, %d by one manager only (%d not beside the other's), %d of both "
                "differing by more than %d in a channel\n",
                c.drawn, c.oneOnly, c.unmatched, c.differing, kTolerance);
    ::testing::Test::RecordProperty("drawnPixels", c.drawn);
    ::testing::Test::RecordProperty("oneManagerOnly", c.oneOnly);
    ::testing::Test::RecordProperty("differingPixels", c.differing);
    EXPECT_GT(c.drawn, 0);
    // The boxes cover the same pixels but for their edges, which move by at most one.
    EXPECT_EQ(c.unmatched, 0);
    EXPECT_LE(c.oneOnly, c.drawn / 3);
    // Sampled at the same places, both cover exactly the same pixels.
    const Comparison shifted = compare(dx9, dx11Shifted);
    EXPECT_EQ(shifted.oneOnly, 0) << "of " << shifted.drawn;
    EXPECT_EQ(shifted.brighterUnder11, 0);
    // The Direct3D 11 scene shader lights every plain mesh by the sun, so faces turned from it are
    // darker than the unlit Direct3D 9 faces; it never brightens a texture.
    EXPECT_EQ(c.brighterUnder11, 0);
}

class Dx11Scene : public Dx11Side {};

// A camera-facing square of the 2D billboard group: a quad of half a unit each way about its
// object's place, sized by the object's scale, textured by its first stage.
objectRecord* billboard(int number, const Vec3& at, float size, int image) {
    auto mesh = std::make_unique<K3D::cMeshDX11>();
    mesh->vertexSize = 20;
    const float quad[4][5] = {{-0.5f, -0.5f, 0, 0, 1}, {-0.5f, 0.5f, 0, 0, 0}, {0.5f, 0.5f, 0, 1, 0}, {0.5f, -0.5f, 0, 1, 1}};
    const auto* b = reinterpret_cast<const uint8_t*>(quad);
    mesh->vertices.assign(b, b + sizeof quad);
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->vertexCount = mesh->drawVertexCount = 4;
    mesh->indexCount = 6;
    mesh->primitiveCount = 2;
    mesh->stages.resize(1);
    mesh->stages[0].image = image;
    mesh->stages[0].texture = imageData(image);
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = std::make_unique<frameRecord>();
    o->rootFrame->mesh = std::move(mesh);
    objectBuildLists(o.get());
    o->tag = K3D::kTagBillboard;
    o->position = at;
    o->scale = Vec3(size, size, size);
    o->bounds.scaledSphereRadius = size;
    o->bounds.centre = at;
    o->number = o->numberCopy = number;
    EXPECT_TRUE(objectCreationGuard(number));
    return objectTablePlace(number, std::move(o));
}

TEST_F(Dx11Scene, ABillboardIsSeenWhereItStandsBesideTheScene) {
    buildScene();
    ASSERT_NE(billboard(6, {-20, 0, kDepth}, 8, 6), nullptr);
    k3dCreateBillboardBuffers(0, 4, 6, false, nullptr);
    const Picture p = draw();
    enginetest::saveScreenshot(p, kSize, "managers_dx11_billboard.bmp");
    expectScene(p, kDx11Backdrop);
    EXPECT_EQ(at(p, {-20, 0, kDepth}), kImageColours[5]) << "the billboard's middle";
    EXPECT_EQ(at(p, {-20, 2, kDepth}), kImageColours[5]);
    EXPECT_EQ(at(p, {-20, 7, kDepth}), kDx11Backdrop) << "above its half size";
    EXPECT_EQ(at(p, {-27, 0, kDepth}), kDx11Backdrop) << "beside it";
}

// Horses and runners whose bone sets come from the files the writer made: set 0 of the horse file
// moves bone 1 up and left in frame 0 and up and right in frame 1, and bone 0 down and left in
// frame 1. A model's k-th mesh takes set k, at the object's frame.
void bakedSets(K3D::boneMatrixSet& horse, K3D::boneMatrixSet& jockey) {
    // The files hold each bone transposed, as the shaders take it (the Direct3D 9 effects get
    // them transposed back): the translation ends the first two rows.
    const auto moved = [](float x, float y) {
        Mat4 m = mat4Identity();
        m.m[0][3] = x, m.m[1][3] = y;
        return m;
    };
    horse.bonesPerFrame[0] = 2;
    horse.sets[0] = {moved(0, 0), moved(-20, 15), moved(-20, -15), moved(20, 15)};
    // The jockey file: in frame 0 bone 0 goes down and left, bone 1 down and right.
    jockey.bonesPerFrame[0] = 2;
    jockey.sets[0] = {moved(-20, -15), moved(20, -15)};
}

// What an actor is: squares about the object's place, each with every vertex on one bone, of a
// render class, posed at a frame and textured by an image.
struct ActorSpec {
    int number, renderClass;
    std::vector<int> bones;
    int frame, image;
};

// The actor's common fields, whichever mesh class carries it.
objectRecord* placeActor(std::unique_ptr<K3D::cMesh> mesh, const ActorSpec& a) {
    const size_t squares = a.bones.size();
    for (size_t q = 0; q < squares; ++q) {
        const auto first = static_cast<uint16_t>(4 * q);
        for (int k : {0, 1, 2, 0, 2, 3}) mesh->indices.push_back(static_cast<uint16_t>(first + k));
    }
    mesh->vertexCount = mesh->drawVertexCount = static_cast<int32_t>(4 * squares);
    mesh->indexCount = static_cast<int32_t>(mesh->indices.size());
    mesh->primitiveCount = mesh->indexCount / 3;
    mesh->culling = 0;
    mesh->stages.resize(1);
    mesh->stages[0].image = a.image;
    mesh->stages[0].texture = imageData(a.image);
    mesh->boneCount = 2;
    mesh->meshKind = 5;  // drawn in its own run of the horse list
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = std::make_unique<frameRecord>();
    o->rootFrame->mesh = std::move(mesh);
    objectBuildLists(o.get());
    o->shaderKind = a.renderClass;
    o->animationMode = 3;  // posed by the baked bone sets
    o->frame = static_cast<float>(a.frame);
    o->geometryDirty = 1;
    objectManager->meshesChanged = 1;
    o->position = Vec3(0, 0, kDepth);
    o->bounds.scaledSphereRadius = 40;  // the bones carry it anywhere in the view
    o->bounds.centre = o->position;
    o->number = o->numberCopy = a.number;
    EXPECT_TRUE(objectCreationGuard(a.number));
    return objectTablePlace(a.number, std::move(o));
}

constexpr float kCorners[4][2] = {{-5, -5}, {-5, 5}, {5, 5}, {5, -5}};

// A runner's combined body of two squares: subset 0 the horse (image 1), subset 1 the jockey
// (image 2), subset 2 empty.
void makeRunnerBody(K3D::cMesh& m) {
    m.meshKind = 7;
    m.multiMaterial = 1;
    m.subMaterials.resize(3);
    m.subMaterialCount = 3;
    m.subMaterials[0].texture = imageData(1);
    m.subMaterials[0].subsetPrimitives = 2;
    m.subMaterials[1].texture = imageData(2);
    m.subMaterials[1].subsetStart = 6;
    m.subMaterials[1].subsetPrimitives = 2;
}

class Dx11Actors : public Dx11Side {
public:
    Dx11Actors() { bakedSets(horseSet, jockeySet); }

    // A model of one mesh whose squares about the object's place each have every vertex bound to
    // one bone (the bones given in order), posed by the baked sets at the frame given.
    objectRecord* actor(int number, int renderClass, const std::vector<int>& bones, int frame, int image) {
        auto mesh = std::make_unique<K3D::cMeshDX11>();
        mesh->vertexSize = 88;
        for (int bone : bones)
            for (const auto& c : kCorners) {
                float v[22] = {};
                v[0] = c[0], v[1] = c[1];
                v[5] = -1;                                  // normal towards the camera
                v[6] = (c[0] + 5) / 10, v[7] = (5 - c[1]) / 10;
                v[14] = 1;                                  // weights: all on the first index
                v[18] = static_cast<float>(bone);           // bone indices
                const auto* b = reinterpret_cast<const uint8_t*>(v);
                mesh->vertices.insert(mesh->vertices.end(), b, b + sizeof v);
            }
        return placeActor(std::move(mesh), {number, renderClass, bones, frame, image});
    }
};

TEST_F(Dx11Actors, HorsePartsStandWhereTheirBoneSetsPutThem) {
    cameraSetFov(0, 90);
    if (cCameraBase* c = cameraGet(0)) c->update();
    objectRecord* first = actor(1, 1, {1}, 1, 1);    // bone 1 of frame 1: up and right
    ASSERT_NE(first, nullptr);
    ASSERT_NE(actor(2, 1, {0}, 1, 2), nullptr);       // bone 0 of frame 1: down and left
    const Picture p = draw();
    enginetest::saveScreenshot(p, kSize, "managers_dx11_actors.bmp");
    EXPECT_EQ(first->shader, manager->horseShader.get());
    // The parts of this run draw with the textures the horse list bound before them, none here:
    // an untextured shade.
    EXPECT_NE(at(p, {20, 15, kDepth}), kDx11Backdrop) << "where frame 1 puts bone 1";
    EXPECT_NE(at(p, {-20, -15, kDepth}), kDx11Backdrop) << "where frame 1 puts bone 0";
    for (const Vec3& empty : {Vec3(0, 0, kDepth), Vec3(-20, 15, kDepth)})
        EXPECT_EQ(at(p, empty), kDx11Backdrop) << empty.x << " " << empty.y << ": nothing unposed or of frame 0";
}

TEST_F(Dx11Actors, ARunnersHorseAndJockeyArePosedByTheJockeySet) {
    cameraSetFov(0, 90);
    if (cCameraBase* c = cameraGet(0)) c->update();
    // A runner's body mesh: its first subset the horse (image 1), its second the jockey (image 2),
    // both of runner slot 0; the horse's square on bone 0, the jockey's on bone 1.
    objectRecord* runner = actor(1, 2, {0, 1}, 0, 1);
    ASSERT_NE(runner, nullptr);
    K3D::cMesh* m = runner->meshes.front();
    makeRunnerBody(*m);
    const std::vector<uint32_t> p = draw();
    enginetest::saveScreenshot(p, kSize, "managers_dx11_runner.bmp");
    EXPECT_EQ(runner->shader, manager->horseShader.get());
    const uint32_t horse = at(p, {-20, -15, kDepth}), jockey = at(p, {20, -15, kDepth});
    EXPECT_GT(horse >> 16 & 0xFF, 64u) << std::hex << horse << ": the horse's texture where bone 0 puts it";
    EXPECT_LT(horse >> 8 & 0xFF, 16u);
    EXPECT_GT(jockey >> 8 & 0xFF, 64u) << std::hex << jockey << ": the jockey's where bone 1 puts it";
    EXPECT_LT(jockey >> 16 & 0xFF, 16u);
    EXPECT_EQ(at(p, {0, 0, kDepth}), kDx11Backdrop) << "nothing left unposed";
    EXPECT_EQ(m->subMaterials[0].subsetPrimitives, 2) << "the subset counts given back";
}

// The same actors under the Direct3D 9 manager: meshes of position, normal and one texture set
// whose bones name their vertices, skinned on the card by the actor effect, which is given blend
// data when it is attached and the baked sets' palette by the manager.
class Dx9Actors : public Dx9Side {
public:
    void SetUp() {
        Dx9Side::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        bakedSets(horseSet, jockeySet);
        objectManager->horseMatrices = std::make_unique<K3D::boneMatrixSet>(horseSet);
        objectManager->jockeyMatrices = std::make_unique<K3D::boneMatrixSet>(jockeySet);
        const std::string effect = std::string(CORVANEL_SOURCE_DIR) + "/data/3d/shaders/horse2_new.fx";
        ASSERT_TRUE(effectLoad(effect.c_str(), kActorEffect, 0));
    }

    void TearDown() {
        // The effect holds the device.
        effectDelete(kActorEffect);
        Dx9Side::TearDown();
        cameraSetFov(0, 90);
        if (cCameraBase* c = cameraGet(0)) c->update();
    }

    objectRecord* actor(int number, int renderClass, const std::vector<int>& bones, int frame, int image) {
        auto mesh = std::make_unique<K3D::cMeshDX>();
        mesh->fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
        mesh->vertexSize = 32;
        mesh->bones.resize(2);
        for (size_t q = 0; q < bones.size(); ++q) {
            boneInfluence& b = mesh->bones[static_cast<size_t>(bones[q])];
            for (const auto& c : kCorners) {
                const float v[8] = {c[0], c[1], 0, 0, 0, -1, (c[0] + 5) / 10, (5 - c[1]) / 10};
                const auto* bytes = reinterpret_cast<const uint8_t*>(v);
                b.vertexIndices.push_back(static_cast<int32_t>(mesh->vertices.size() / 32));
                b.weights.push_back(1.0f);
                mesh->vertices.insert(mesh->vertices.end(), bytes, bytes + sizeof v);
            }
        }
        for (boneInfluence& b : mesh->bones) b.vertexCount = static_cast<int32_t>(b.vertexIndices.size());
        mesh->boneFrames.assign(2, nullptr);
        objectRecord* o = placeActor(std::move(mesh), {number, renderClass, bones, frame, image});
        objectSetEffect(number, kActorEffect);
        return o;
    }

    static constexpr int kActorEffect = 1;
    K3D::boneMatrixSet horseSet, jockeySet;
};

// The horse parts of the Direct3D 11 test: two class-1 models posed at frame 1.
void wideView() {
    cameraSetFov(0, 90);
    if (cCameraBase* c = cameraGet(0)) c->update();
}

template <class Side>
Picture drawHorseParts(Side& side) {
    wideView();
    EXPECT_NE(side.actor(1, 1, {1}, 1, 1), nullptr);  // bone 1 of frame 1: up and right
    EXPECT_NE(side.actor(2, 1, {0}, 1, 2), nullptr);  // bone 0 of frame 1: down and left
    return side.draw();
}

void expectPosedParts(const Picture& p, uint32_t backdrop) {
    EXPECT_NE(at(p, {20, 15, kDepth}), backdrop) << "where frame 1 puts bone 1";
    EXPECT_NE(at(p, {-20, -15, kDepth}), backdrop) << "where frame 1 puts bone 0";
    for (const Vec3& empty : {Vec3(0, 0, kDepth), Vec3(-20, 15, kDepth)})
        EXPECT_EQ(at(p, empty), backdrop) << empty.x << " " << empty.y << ": nothing unposed or of frame 0";
}

TEST_F(Dx9Actors, HorsePartsAreSkinnedByTheEffectWithTheBakedSets) {
    const Picture p = drawHorseParts(*this);
    enginetest::saveScreenshot(p, kSize, "managers_dx9_actors.bmp");
    const objectRecord* first = objectGet(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->meshes.front()->shaderSkinned, 1) << "blend data given when the effect was attached";
    expectPosedParts(p, kDx9Backdrop);
    // Each part shows its own texture: red for the first, green for the second.
    const uint32_t up = at(p, {20, 15, kDepth}), down = at(p, {-20, -15, kDepth});
    EXPECT_GT(up >> 16 & 0xFF, 128u) << std::hex << up;
    EXPECT_GT(down >> 8 & 0xFF, 128u) << std::hex << down;
}

TEST_F(Dx9Actors, ARunnersMeshIsPosedByTheJockeySet) {
    // A runner's body of two squares, the first on bone 0, the second on bone 1: the jockey set
    // puts them down and left and down and right.
    wideView();
    objectRecord* runner = actor(1, 2, {0, 1}, 0, 1);
    ASSERT_NE(runner, nullptr);
    K3D::cMesh* m = runner->meshes.front();
    makeRunnerBody(*m);
    const Picture p = draw();
    enginetest::saveScreenshot(p, kSize, "managers_dx9_runner.bmp");
    EXPECT_NE(at(p, {-20, -15, kDepth}), kDx9Backdrop) << "the horse where bone 0 puts it";
    EXPECT_NE(at(p, {20, -15, kDepth}), kDx9Backdrop) << "the jockey where bone 1 puts it";
    EXPECT_EQ(at(p, {0, 0, kDepth}), kDx9Backdrop) << "nothing left unposed";
    EXPECT_EQ(m->subMaterials[0].subsetPrimitives, 2) << "the subset counts given back";
}

// Both managers pose the same parts onto the same pixels.
TEST(ManagersCompared, SkinnedPartsCoverTheSamePixelsUnderBothManagers) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Picture dx9, dx11;
    {
        Dx9Actors side;
        side.SetUp();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        dx9 = drawHorseParts(side);
        SCOPED_TRACE("Direct3D 9");
        expectPosedParts(dx9, kDx9Backdrop);
        side.TearDown();
    }
    {
        Dx11Actors side;
        side.SetUp();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        dx11 = drawHorseParts(side);
        SCOPED_TRACE("Direct3D 11");
        expectPosedParts(dx11, kDx11Backdrop);
        side.TearDown();
    }
    const Comparison c = compare(dx9, dx11);
    EXPECT_GT(c.drawn, 0);
    EXPECT_EQ(c.unmatched, 0);
    EXPECT_LE(c.oneOnly, c.drawn / 3);
}

}  // namespace

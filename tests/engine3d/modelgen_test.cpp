// The scenery models of the built data folder: every file loads through the engine's .k3d loader
// with the meshes the course scene relies on and stands at a believable size once scaled as the
// scene scales it; the stall's plates share one layout; the crowd people keep to their clothes
// cells; the animated person is skinned and its baked texture fits; and two rows of the models
// drawn on the Direct3D 9 layer, saved as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine3d/core/animation.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/lights.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/model_files.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/services/k3d_file.h"
#include "engine_fixture.h"
#include "scene_fixture.h"
#include "tests/support/data_pictures.h"
#include "tests/support/required_data.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = CORVANEL_BIN_DIR;

// Extent of an object's meshes, each placed by its frame's offset under the root.
struct Extent {
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    Vec3 size() const { return Vec3(high.x - low.x, high.y - low.y, high.z - low.z); }
};

Extent extentOf(const objectRecord& o) {
    Extent e;
    for (const frameRecord* f : o.frames) {
        if (!f->mesh) continue;
        const Vec3 at(f->fileMatrix.m[3][0], f->fileMatrix.m[3][1], f->fileMatrix.m[3][2]);
        for (int i = 0; i < f->mesh->vertexCount; ++i) {
            const Vec3 p = meshVertexPosition(*f->mesh, i);
            for (int k = 0; k < 3; ++k) {
                e.low[k] = std::min(e.low[k], p[k] + at[k]);
                e.high[k] = std::max(e.high[k], p[k] + at[k]);
            }
        }
    }
    return e;
}

// u, v of vertex i of a position-normal-uv mesh.
std::pair<float, float> uvOf(const K3D::cMesh& m, int i) {
    float uv[2];
    std::memcpy(uv, m.vertices.data() + static_cast<size_t>(i) * m.vertexSize + 24, sizeof uv);
    return {uv[0], uv[1]};
}

class ModelFiles : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useTestMeshes();
        K3D::Setup(0);
    }

    // The model as object 1, or null (with a failure) when it does not load.
    objectRecord* load(const std::string& relative) {
        const fs::path path = kData / relative;
        if (!fs::exists(path)) {
            ADD_FAILURE() << relative << " is missing";
            return nullptr;
        }
        objectDelete(1);
        if (!objectLoadFlagged(path.string().c_str(), 1, true)) {
            ADD_FAILURE() << relative << " does not load";
            return nullptr;
        }
        return objectGet(1);
    }

    static bool haveData() { return fs::exists(kData / "3D/entities/track/stall.k3d"); }
};

struct Expected {
    const char* path;
    size_t meshes;       // at least
    float scale[3];      // as the scene scales the model, in percent
    float height[2];     // world units after that scale: about 4.06 a metre
};

// Every model the scene loads by a fixed name, and the catalogue the course generator places.
const Expected kModels[] = {
    {"3D/entities/track/Furlong post 01.k3d", 1, {14, 14, 14}, {6, 11}},
    {"3D/entities/track/Finishing post 01.k3d", 1, {14, 14, 14}, {12, 20}},
    {"3D/entities/track/stall.k3d", 31, {60, 40, 30.7f}, {9, 13}},
    {"3D/entities/track/traffic_cone.k3d", 1, {11, 11, 11}, {2, 4}},
    {"3D/entities/track/Tote board 01.k3d", 1, {100, 100, 100}, {180, 220}},
    {"3D/entities/track/stand_view.k3d", 1, {100, 100, 100}, {1, 3}},
    {"3D/entities/track/TV screen 01.k3d", 2, {100, 100, 100}, {12, 16}},
    {"3D/entities/track/water.k3d", 1, {100, 100, 100}, {0, 1}},
    {"3D/entities/track/Floodlight 01.k3d", 2, {100, 100, 100}, {90, 110}},
    {"3D/entities/track/Rail_grey.k3d", 1, {100, 100, 100}, {4, 5}},
    {"3D/entities/track/Fence_14.k3d", 1, {100, 100, 100}, {4, 5}},
    {"3D/entities/track/Fence module cap 01.k3d", 1, {100, 100, 100}, {6, 9}},
    {"3D/entities/track/Fence module tile 01.k3d", 1, {100, 100, 100}, {5, 7}},
    // The obstacles to the runners' measure (about 7.7 a metre): a chase fence's wings about
    // 2 metres high, a hurdle's 1.6.
    {"3D/entities/fences/Fence module 04.k3d", 2, {100, 100, 100}, {14, 17}},
    {"3D/entities/fences/Hurdle 01.k3d", 1, {100, 100, 100}, {11, 14}},
    {"3D/entities/vehicles/ambulance.k3d", 2, {100, 100, 100}, {11, 14}},
    {"3D/entities/3dtrees/tree1.k3d", 2, {10000, 10000, 10000}, {45, 70}},
    // From 2 units under the ground to just under the rail, 5 units over it.
    {"3D/test250214.k3d", 3, {100, 100, 100}, {6.4f, 7.0f}},
    {"3D/entities/stands/grandstand_large.k3d", 5, {100, 100, 100}, {60, 110}},
    {"3D/entities/stands/grandstand_small.k3d", 5, {100, 100, 100}, {35, 70}},
    {"3D/entities/buildings/weighing_room.k3d", 3, {100, 100, 100}, {40, 55}},
    {"3D/entities/buildings/stable_block.k3d", 3, {100, 100, 100}, {25, 35}},
    {"3D/entities/trees/oak.k3d", 2, {100, 100, 100}, {50, 70}},
    {"3D/entities/trees/poplar.k3d", 2, {100, 100, 100}, {80, 100}},
    {"3D/entities/foliage/hedge.k3d", 1, {100, 100, 100}, {6, 9}},
};

TEST_F(ModelFiles, EveryModelLoadsWithItsMeshesPicturesAndSize) {
    if (!haveData()) CORVANEL_SKIP_WITHOUT_DATA() << "the scenery models are made by the build";
    for (const Expected& e : kModels) {
        SCOPED_TRACE(e.path);
        const objectRecord* o = load(e.path);
        if (!o) continue;
        EXPECT_GE(o->meshes.size(), e.meshes);
        for (const K3D::cMesh* m : o->meshes) {
            EXPECT_GT(m->indexCount, 0);
            EXPECT_EQ(m->primitiveCount * 3, m->indexCount);
            for (int i = 0; i < m->indexCount; ++i) ASSERT_LT(m->indices[static_cast<size_t>(i)], m->vertexCount);
            // Each picture a mesh names lies beside the model, where the loader looks for it.
            for (const textureStage& s : m->stages)
                EXPECT_TRUE(fs::exists(kData / fs::path(e.path).parent_path() / s.fileName)) << s.fileName;
        }
        const Extent x = extentOf(*o);
        const float height = x.size().y * e.scale[1] / 100;
        EXPECT_GE(height, e.height[0]);
        EXPECT_LE(height, e.height[1]);
    }
}

TEST_F(ModelFiles, TheStallPlatesShareOneLayoutAndNumberTheBaysAcross) {
    if (!haveData()) CORVANEL_SKIP_WITHOUT_DATA() << "the scenery models are made by the build";
    // The scene names the stall with backslashes, as the file layer takes them.
    const std::string named = (kData / "3D\\entities\\track\\stall.k3d").string();
    ASSERT_TRUE(objectLoadFlagged(named.c_str(), 2, true)) << named;
    const objectRecord* o = load("3D/entities/track/stall.k3d");
    ASSERT_TRUE(o);
    ASSERT_GE(o->meshes.size(), 10u);
    const K3D::cMesh& first = *o->meshes[0];
    std::vector<float> bayZ(10);
    const int bayOfMesh[10] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const K3D::cMesh& m = *o->meshes[static_cast<size_t>(i)];
        EXPECT_EQ(m.fvf, first.fvf);
        EXPECT_EQ(m.vertexSize, first.vertexSize);
        EXPECT_EQ(m.vertexCount, first.vertexCount);
        EXPECT_EQ(m.indices, first.indices);
        float z = 0;
        for (int v = 0; v < m.vertexCount; ++v) {
            // Plate 1's cell of the number picture, so that a number's row and column offsets land
            // on that number's cell.
            const auto [u, vv] = uvOf(m, v);
            EXPECT_GE(u, 0.0f);
            EXPECT_LE(u, 0.125f);
            EXPECT_GE(vv, 0.0f);
            EXPECT_LE(vv, 0.125f);
            z += meshVertexPosition(m, v).z;
        }
        bayZ[static_cast<size_t>(bayOfMesh[i])] = z / static_cast<float>(m.vertexCount) * 0.307f;
    }
    // Bays 1 to 10 in order across the block from +z, 3.18 world units apart: 31.8 a block.
    // Turned at the start, +z lies on the runners' left.
    for (int k = 1; k < 10; ++k) EXPECT_NEAR(bayZ[static_cast<size_t>(k - 1)] - bayZ[static_cast<size_t>(k)], 3.18f, 0.01f);
    // The front gates open in the model's animation.
    ASSERT_TRUE(o->animation);
    EXPECT_GT(o->animation->frameCount, 0);
    int tracks = 0;
    for (const animationTrack* t = o->animation->tracks.get(); t; t = t->next.get()) {
        ++tracks;
        EXPECT_TRUE(t->frame) << t->name << " animates a frame of its name";
    }
    EXPECT_EQ(tracks, 20);
}

// Where a frame's mesh vertex lands once the object is posed at frame t.
Vec3 posedVertex(objectRecord* o, frameRecord* f, int vertex, float t) {
    o->appliedFrame = -1.0f;
    objectAnimateFrames(o, t);
    const Mat4 identity = mat4Identity();
    frameUpdateMatrices(o->rootFrame.get(), &identity);
    Vec3 out;
    vec3TransformCoord(out, meshVertexPosition(*f->mesh, vertex), f->combinedMatrix);
    return out;
}

TEST_F(ModelFiles, TheStallGatesSwingOutFromTheirHingesAsTheAnimationRuns) {
    if (!haveData()) CORVANEL_SKIP_WITHOUT_DATA() << "the scenery models are made by the build";
    objectRecord* o = load("3D/entities/track/stall.k3d");
    ASSERT_TRUE(o && o->animation);
    const float last = static_cast<float>(o->animation->frameCount);
    int gates = 0;
    for (frameRecord* f : o->frames) {
        if (!f->mesh || std::strncmp(f->name, "gate_", 5) != 0) continue;
        SCOPED_TRACE(f->name);
        ++gates;
        const Vec3 hinge(f->fileMatrix.m[3][0], f->fileMatrix.m[3][1], f->fileMatrix.m[3][2]);
        // The vertex of the leaf farthest from its hinge: shut it lies across the bay's front,
        // open it stands out in front of the block (+x) at the same distance from the hinge.
        int far = 0;
        float farthest = -1;
        for (int v = 0; v < f->mesh->vertexCount; ++v) {
            const float d = std::fabs(meshVertexPosition(*f->mesh, v).z);
            if (d > farthest) farthest = d, far = v;
        }
        const Vec3 shut = posedVertex(o, f, far, 0), open = posedVertex(o, f, far, last);
        EXPECT_NEAR(shut.x, hinge.x, 0.5f);
        EXPECT_GT(open.x - hinge.x, 0.9f * farthest);
        const float r0 = std::hypot(shut.x - hinge.x, shut.z - hinge.z), r1 = std::hypot(open.x - hinge.x, open.z - hinge.z);
        EXPECT_NEAR(r0, r1, 0.01f * r0) << "turned about the hinge";
    }
    EXPECT_EQ(gates, 20);
}

TEST_F(ModelFiles, CrowdPeopleAreOneMeshInsideOneClothesCell) {
    if (!haveData()) CORVANEL_SKIP_WITHOUT_DATA() << "the scenery models are made by the build";
    EXPECT_TRUE(fs::exists(kData / "3D/crowd/man2.jpg"));
    for (int i = 1; i <= 13; ++i) {
        SCOPED_TRACE(i);
        const objectRecord* o = load("3D/crowd/" + std::to_string(i) + ".k3d");
        if (!o) continue;
        ASSERT_EQ(o->meshes.size(), 1u) << "the crowd builder merges each person's first mesh";
        const K3D::cMesh& m = *o->meshes[0];
        for (int v = 0; v < m.vertexCount; ++v) {
            // The builder spreads u x 0.75 over a quarter and v x 0.25 over a quarter.
            const auto [u, vv] = uvOf(m, v);
            ASSERT_GE(u, 0.0f);
            ASSERT_LE(u, 1 / 3.0f);
            ASSERT_GE(vv, 0.0f);
            ASSERT_LE(vv, 1.0f);
        }
        const Extent x = extentOf(*o);
        EXPECT_GT(x.size().y * 0.12f, 4.5f);  // a child of 1.1 m and more
        EXPECT_LT(x.size().y * 0.12f, 9.5f);  // a tall man cheering, arms up, 2.3 m and less
        EXPECT_NEAR(x.low.y, 0.0f, 0.01f) << "standing on the ground";
    }
}

TEST_F(ModelFiles, TheAnimatedPersonIsSkinnedAndItsTextureFits) {
    if (!haveData()) CORVANEL_SKIP_WITHOUT_DATA() << "the scenery models are made by the build";
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(fs::exists(kData / ("3D/crowd/" + std::to_string(i) + ".png"))) << i;
    const objectRecord* o = load("3D/crowd/animated_crowd.k3d");
    ASSERT_TRUE(o);
    ASSERT_EQ(o->meshes.size(), 1u);
    const K3D::cMesh& m = *o->meshes[0];
    ASSERT_EQ(m.vertexSize, 68);
    ASSERT_EQ(m.bones.size(), 29u);
    vertexLayout layout;
    ASSERT_TRUE(fvfDecode(m.fvf, &layout));
    for (int v = 0; v < m.vertexCount; ++v) {
        const float* w = reinterpret_cast<const float*>(m.vertices.data() + static_cast<size_t>(v) * 68);
        const float* weights = w + layout.tex[1][0];
        const float* bones = w + layout.tex[2][0];
        ASSERT_NEAR(weights[0] + weights[1] + weights[2] + weights[3], 1.0f, 1e-5f);
        ASSERT_GE(bones[0], 0.0f);
        ASSERT_LT(bones[0], 29.0f);
    }
    for (size_t b = 0; b < m.bones.size(); ++b) EXPECT_TRUE(m.boneFrames[b]) << m.bones[b].name;
    ASSERT_TRUE(o->animation);

    // Bound to its frames: a bone no key moves (the pelvis) skins by the identity at every frame,
    // so the offsets are the inverses of the standing joints.
    objectRecord* own = objectGet(1);
    for (float t : {0.0f, 17.0f, 45.0f}) {
        own->appliedFrame = -1.0f;
        objectAnimateFrames(own, t);
        const Mat4 identity = mat4Identity();
        frameUpdateMatrices(own->rootFrame.get(), &identity);
        const Mat4 skin = m.bones[1].offsetMatrix * m.boneFrames[1]->combinedMatrix;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(skin.m[r][c], r == c ? 1.0f : 0.0f, 1e-3f) << t;
    }

    // The baked texture: side, frames and the bytes of a full square of float texels.
    std::FILE* f = std::fopen((kData / "3D/crowd/animated_crowd.dat").string().c_str(), "rb");
    ASSERT_TRUE(f);
    int32_t head[3] = {};
    ASSERT_EQ(std::fread(head, 4, 3, f), 3u);
    std::fclose(f);
    EXPECT_EQ(head[1], o->animation->frameCount);
    EXPECT_GE(int64_t{head[0]} * head[0], int64_t{head[1]} * 29 * 4) << "every frame's bones fit";
    EXPECT_EQ(head[2], head[0] * head[0] * 16);
    EXPECT_EQ(fs::file_size(kData / "3D/crowd/animated_crowd.dat"), 12u + static_cast<uintmax_t>(head[2]));
}

TEST_F(ModelFiles, TheTvScreenAndTheToteLeaveRoomForTheirPictures) {
    if (!haveData()) CORVANEL_SKIP_WITHOUT_DATA() << "the scenery models are made by the build";
    const objectRecord* tv = load("3D/entities/track/TV screen 01.k3d");
    ASSERT_TRUE(tv);
    const K3D::cMesh& s = *tv->meshes[0];
    ASSERT_GE(s.indexCount, 6);
    // The scene gives index positions 0 to 5 the corners (1,1) (0,0) (1,0) (0,0) (1,1) (0,1): read
    // from -z, u runs with x and v down y.
    const Vec3 bottomRight = meshVertexPosition(s, s.indices[0]), topLeft = meshVertexPosition(s, s.indices[1]);
    const Vec3 topRight = meshVertexPosition(s, s.indices[2]), bottomLeft = meshVertexPosition(s, s.indices[5]);
    EXPECT_GT(bottomRight.x, topLeft.x);
    EXPECT_LT(bottomRight.y, topLeft.y);
    EXPECT_EQ(topRight.y, topLeft.y);
    EXPECT_EQ(bottomLeft.x, topLeft.x);

    // The tote's screen is glued at (7, 125, 0), 460 x 110, read from -x: the board is behind it.
    const objectRecord* tote = load("3D/entities/track/Tote board 01.k3d");
    ASSERT_TRUE(tote);
    const Extent x = extentOf(*tote);
    EXPECT_GE(x.low.x, 7.0f);
    EXPECT_LE(x.low.z, -230.0f);
    EXPECT_GE(x.high.z, 230.0f);
    EXPECT_TRUE(fs::exists(kData / "3D/entities/track/new tote front.png"));
}

TEST_F(ModelFiles, ThePicturesTheSceneAndTheRunnersReadAreThere) {
    if (!haveData()) CORVANEL_SKIP_WITHOUT_DATA() << "the scenery pictures are made by the build";
    for (const char* p : {"3D/Numbers.png", "3D/race/horses/shadow.png", "3D/shadows.png",
                          "3D/entities/track/stall numbers.png"})
        EXPECT_GT(fs::file_size(kData / p), 0u) << p;
    // Every picture of the autumn trees' folder is taken as a tree's: nothing else lies there.
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(kData / "3D/entities/3dtrees"))
        if (entry.path().extension() == ".png") {
            ++pictures;
            EXPECT_EQ(entry.path().filename().string().rfind("autumn", 0), 0u) << entry.path();
        }
    EXPECT_GE(pictures, 1);
}

// Rows of the models on the Direct3D 9 layer, lit from above and one side, each scaled as the
// scene scales it; the saved pictures are for looking at, the checks that each model shows.
class ModelRows : public enginetest::SceneDevice {
protected:
    ModelRows() : SceneDevice(512) {}

    struct Placed {
        const char* path;
        float scale[3];
        float yaw;
        Vec3 at;
    };

    void SetUp() override {
        SceneDevice::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        lightSetAmbient(45);
        lightSetDirectional(0, 0.4f, -1, 0.6f, 1, 1, 1, 5000, 1);
    }
    void TearDown() override {
        lightReset();
        SceneDevice::TearDown();
    }

    // Loads and places the row from object 20 on; checks that the middle of each differs from
    // the backdrop and saves the picture.
    void drawRow(const std::vector<Placed>& row, Vec3 eye, Vec3 look, const std::string& picture,
                 const std::function<void()>& adjust = {}) {
        cameraSetRange(0, 1, 5000);
        cameraSetFov(0, 60);
        cameraSetPosition(0, eye.x, eye.y, eye.z);
        cameraPointAt(0, look.x, look.y, look.z);
        int n = 20;
        for (const Placed& p : row) {
            ASSERT_TRUE(objectLoad((kData / p.path).string().c_str(), n)) << p.path;
            objectScale(n, p.scale[0], p.scale[1], p.scale[2]);
            objectRotate(n, 0, p.yaw, 0);
            objectPosition(n, p.at.x, p.at.y, p.at.z);
            ++n;
        }
        if (adjust) adjust();
        const std::vector<uint32_t> pixels = drawFrame();
        save(pixels, picture);
        constexpr uint32_t kBackdrop = enginetest::kSceneBackdrop & 0xFFFFFF;
        for (const Placed& p : row) {
            // A little above each model's foot, where every one of them has something solid.
            int shown = 0;
            for (float dy : {1.0f, 2.0f, 3.0f})
                for (float dx : {-0.5f, 0.0f, 0.5f}) {
                    const Vec3 w(p.at.x + dx, p.at.y + dy, p.at.z);
                    const auto [x, y] = pixelOf(w);
                    if (x < 0 || y < 0 || x >= 512 || y >= 512) continue;
                    shown += at(pixels, w) != kBackdrop;
                }
            EXPECT_GT(shown, 0) << p.path << " is drawn in the picture";
        }
    }
};

TEST_F(ModelRows, TrackFurnitureAndCrowdPeople) {
    if (!fs::exists(kData / "3D/entities/track/stall.k3d")) CORVANEL_SKIP_WITHOUT_DATA() << "the models are made by the build";
    drawRow({{"3D/entities/track/Furlong post 01.k3d", {14, 14, 14}, 0, {-35, 0, -10}},
             {"3D/entities/track/Finishing post 01.k3d", {14, 14, 14}, 0, {-40, 0, -10}},
             {"3D/entities/track/stall.k3d", {60, 40, 30.7f}, 90, {-20, 0, 8}},
             {"3D/test250214.k3d", {100, 100, 100}, 0, {-33, 0, -14}},
             {"3D/entities/track/Fence_14.k3d", {100, 100, 100}, 0, {-12, 0, -14}},
             {"3D/entities/fences/Fence module 04.k3d", {40, 100, 100}, 0, {8, 0, 4}},
             {"3D/entities/fences/Hurdle 01.k3d", {40, 100, 100}, 0, {8, 0, -14}},
             {"3D/entities/track/traffic_cone.k3d", {11, 11, 11}, 0, {21, 0, -14}},
             {"3D/crowd/1.k3d", {12, 12, 12}, 180, {25, 0, -8}},
             {"3D/crowd/4.k3d", {12, 12, 12}, 180, {28, 0, -8}},
             {"3D/crowd/3.k3d", {12, 12, 12}, 180, {31, 0, -8}},
             {"3D/crowd/8.k3d", {12, 12, 12}, 180, {34, 0, -8}},
             {"3D/crowd/animated_crowd.k3d", {12, 12, 12}, 0, {37, 0, -8}},
             {"3D/entities/track/TV screen 01.k3d", {100, 100, 100}, 0, {40, 0, 0}},
             {"3D/entities/vehicles/ambulance.k3d", {100, 100, 100}, 60, {34, 0, 14}}},
            {0, 22, -85}, {0, 4, 0}, "modelgen_track_row.bmp", [] {
                // The plates numbered as the scene numbers the first block of a left-handed
                // course: bay k shows k, meshes 8 and 9 being bays 10 and 9.
                objectRecord* stall = objectGet(22);
                ASSERT_TRUE(stall);
                const int bay[10] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 9};
                for (int i = 0; i < 10; ++i) {
                    K3D::cMesh& m = *stall->meshes[static_cast<size_t>(i)];
                    const int n = bay[i] - 1;
                    for (int v = 0; v < m.vertexCount; ++v) {
                        float* uv = reinterpret_cast<float*>(m.vertices.data() + static_cast<size_t>(v) * m.vertexSize + 24);
                        uv[0] += static_cast<float>(n % 8) * 0.125f;
                        uv[1] += static_cast<float>(n / 8) * 0.125f;
                    }
                }
                // The people in clothes cells of their own, as the crowd builder spreads them.
                for (int person = 0; person < 4; ++person) {
                    K3D::cMesh& m = *objectGet(28 + person)->meshes[0];
                    const int rx = person, ry = (person * 3) % 4;
                    for (int v = 0; v < m.vertexCount; ++v) {
                        float* uv = reinterpret_cast<float*>(m.vertices.data() + static_cast<size_t>(v) * m.vertexSize + 24);
                        uv[0] = uv[0] * 0.75f + static_cast<float>(rx) * 0.25f;
                        uv[1] = uv[1] * 0.25f + static_cast<float>(ry) * 0.25f;
                    }
                }
            });
}

TEST_F(ModelRows, StandsBuildingsTreesAndTote) {
    if (!fs::exists(kData / "3D/entities/stands/grandstand_large.k3d")) CORVANEL_SKIP_WITHOUT_DATA() << "the models are made by the build";
    drawRow({{"3D/entities/stands/grandstand_large.k3d", {100, 100, 100}, 0, {-240, 0, 120}},
             {"3D/entities/stands/grandstand_small.k3d", {100, 100, 100}, 0, {-60, 0, 60}},
             {"3D/entities/buildings/weighing_room.k3d", {100, 100, 100}, 0, {40, 0, 40}},
             {"3D/entities/buildings/stable_block.k3d", {100, 100, 100}, 0, {160, 0, 80}},
             {"3D/entities/trees/oak.k3d", {100, 100, 100}, 0, {100, 0, 20}},
             {"3D/entities/trees/poplar.k3d", {100, 100, 100}, 0, {240, 0, 60}},
             {"3D/entities/foliage/hedge.k3d", {100, 100, 100}, 0, {-10, 0, -40}},
             {"3D/entities/3dtrees/tree1.k3d", {10000, 10000, 10000}, 0, {-150, 26, -20}},
             {"3D/entities/track/Tote board 01.k3d", {10, 10, 10}, 90, {40, 0, -40}},
             {"3D/entities/track/Floodlight 01.k3d", {100, 100, 100}, 0, {200, 0, -10}}},
            {0, 90, -420}, {0, 25, 40}, "modelgen_buildings_row.bmp");
}

}  // namespace

// One tote picture serves every course and race: under its title it shows no lit numbers or
// prices that would be the same wherever the race is run.
TEST(ToteFront, ShowsNoPricesOfItsOwn) {
    const testsupport::DataPicture tote = testsupport::readDataPicture("3D/entities/track/new tote front.png");
    if (!tote.decoded) CORVANEL_SKIP_WITHOUT_DATA() << "the tote picture is made by the build";
    long lit = 0;
    for (int y = 40; y < tote.height - 6; ++y)
        for (int x = 0; x < tote.width; ++x) {
            const std::uint32_t p = tote.pixels[static_cast<std::size_t>(y * tote.width + x)];
            if (((p >> 16) & 0xFF) > 150 || ((p >> 8) & 0xFF) > 150 || (p & 0xFF) > 150) ++lit;
        }
    EXPECT_EQ(lit, 0);
}

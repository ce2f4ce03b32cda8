// The terrain manager over a course folder of 16 x 16 tiles written through cTerrain::save: the
// grid and its heights, the per-layer tile lists, and the culling against hand-worked cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "course/terrain/terrain_manager.h"
#include "course/terrain/terrain_settings.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/render/render.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/services/file_pack.h"
#include "memory_tile.h"
#include "tests/engine3d/camera_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using terraintest::DrawCall;
using terraintest::MemoryTile;
using terraintest::paintBlend;

constexpr int kTiles = 16;
constexpr float kTileSize = 800.0f;
constexpr float kOrigin = -6400.0f;

// The ground of the test course: a gentle plane, so that every point between vertices has a
// height worked out by hand.
float plane(float x, float z) { return 0.001f * x + 0.002f * z + 2.0f; }

void writeInts(const std::string& path, const std::vector<int32_t>& ints) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(ints.data(), 4, ints.size(), f);
    std::fclose(f);
}

class TerrainManagerTest : public enginetest::CameraTest {
protected:
    // The course is written once for the suite; each test loads its own manager from it.
    static void SetUpTestSuite() {
        course_ = new testsupport::TempDir();
        writeCourse();
    }
    static void TearDownTestSuite() {
        delete course_;
        course_ = nullptr;
    }
    void SetUp() override {
        CameraTest::SetUp();
        // A copy, so that a test may take files away.
        std::filesystem::copy(course_->path(), dir_.path(), std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        k3dCore.realTimeShadowsOn = false;
        renderPass = 0;
        CameraTest::TearDown();
    }

    // 16 x 16 tiles of 800 units from (-6400, -6400); a dirt layer painted in tiles (8, 8) and
    // (0, 0); one bump in tile (3, 2); the markers of two sets.
    static void writeCourse() {
        for (int r = 0; r < kTiles; ++r)
            for (int c = 0; c < kTiles; ++c) {
                MemoryTile tile;
                tile.setBlendSize(128, 128);
                tile.createFlat(kOrigin + kTileSize * c, kOrigin + kTileSize * r, kTileSize, kTileSize);
                for (TerrainVertex& v : tile.vertices) v.y = plane(v.x, v.z);
                if (c == 3 && r == 2) tile.vertices[5 + 5 * 21].y += 40;
                ASSERT_TRUE(tile.addLayer("1.jpg", "1.jpg"));
                ASSERT_TRUE(tile.addLayer("dirt.jpg", "dirt.jpg"));
                if ((c == 8 && r == 8) || (c == 0 && r == 0)) paintBlend(tile.layers[1], 30, 30, 90, 90, 255);
                char name[32];
                std::snprintf(name, sizeof name, "%i_%i.ter", c, r);
                ASSERT_TRUE(tile.save(name, course_->file(name).string().c_str()));
            }
        writeInts(course_->file("info.dat").string(), {kTiles, kTiles});
        std::vector<int32_t> markers = {2, 1};
        auto addPoint = [&](float x, float y, float z) {
            for (float f : {x, y, z}) {
                int32_t bits;
                std::memcpy(&bits, &f, 4);
                markers.push_back(bits);
            }
        };
        addPoint(1, 2, 3);
        markers.push_back(2);
        addPoint(-10, 0, 10);
        addPoint(20, 1, -20);
        writeInts(course_->file("markers.dat").string(), markers);
    }

    std::unique_ptr<cTerrainManager> load(bool editMode = false) {
        return std::make_unique<cTerrainManager>(
            dir_.path().string().c_str(), editMode,
            [this](cTerrainTextureCache* cache) { return std::make_unique<MemoryTile>(cache, &draws_); });
    }

    // Camera 0 at eye looking at target, with the engine's field of view on an 800 x 600 screen.
    static void aim(Vec3 eye, Vec3 target, Vec3 up) {
        cCameraBase* camera = cameraGet(0);
        ASSERT_NE(camera, nullptr);
        camera->position = eye;
        mat4LookAtLH(camera->view, eye, target, up);
        mat4PerspectiveFovLH(camera->projection, 61.962135f * 0.017453292f, 800.0f / 600.0f, 1.0f, 10000.0f);
        camera->customViewOn = 0;
    }
    static Vec3 v(float x, float y, float z) {
        Vec3 p;
        p.x = x, p.y = y, p.z = z;
        return p;
    }

    // (column, row) of the tiles drawn with the layer, cloud passes left out.
    std::set<std::pair<int, int>> drawn(int layer) const {
        std::set<std::pair<int, int>> out;
        for (const DrawCall& d : draws_)
            if (d.layer == layer && !d.cloudPass) out.insert({d.tile->column, d.tile->row});
        return out;
    }
    static std::set<std::pair<int, int>> block(int c0, int c1, int r0, int r1) {
        std::set<std::pair<int, int>> out;
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) out.insert({c, r});
        return out;
    }

    static inline testsupport::TempDir* course_ = nullptr;
    testsupport::TempDir dir_;
    std::vector<DrawCall> draws_;
};

TEST_F(TerrainManagerTest, LoadsTheGridAndAnswersHeights) {
    auto manager = load();
    ASSERT_EQ(manager->tileCount(), 256);
    EXPECT_EQ(terrainTilesAcross, 16);
    cTerrain* t = manager->tileAt(2, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(manager->tile(2 + 1 * 16), t);
    EXPECT_EQ(t->column, 2);
    EXPECT_FLOAT_EQ(t->originX, kOrigin + 1600);
    EXPECT_FLOAT_EQ(t->minY, std::min(0.0f, plane(t->originX, t->originZ)) - 10);
    EXPECT_EQ(t->east, manager->tileAt(3, 1));
    EXPECT_EQ(t->north, manager->tileAt(2, 2));
    EXPECT_EQ(manager->tileAt(0, 0)->west, nullptr);

    // Sample points at vertices, between them and on tile edges: the plane everywhere.
    for (const auto& [x, z] : std::vector<std::pair<float, float>>{
             {0, 0}, {40, 40}, {13.5f, -777.25f}, {-6400, -6400}, {6400, 6400}, {1234.5f, 4321.25f}, {-800, 33}}) {
        EXPECT_NEAR(manager->getHeight(x, z), plane(x, z), 1e-3f) << x << ", " << z;
    }
    // The bump: vertex (5, 5) of tile (3, 2) is 40 higher; half way to the next vertex along
    // the diagonal of its cell it adds 20.
    const float bx = kOrigin + 3 * kTileSize + 5 * 40, bz = kOrigin + 2 * kTileSize + 5 * 40;
    EXPECT_NEAR(manager->getHeight(bx, bz), plane(bx, bz) + 40, 1e-3f);
    EXPECT_NEAR(manager->getHeight(bx + 20, bz + 20), plane(bx + 20, bz + 20) + 20, 1e-3f);
    EXPECT_NEAR(manager->getHeight(bx - 20, bz - 10), plane(bx - 20, bz - 10) + 20, 1e-3f);
    EXPECT_NEAR(manager->getHeight(bx + 40, bz), plane(bx + 40, bz), 1e-3f);

    EXPECT_EQ(manager->getHeight(6401, 0), 0.0f);
    EXPECT_EQ(manager->tileIndexAt(6401, 0), -1);
    // A shared edge belongs to the tile with the lower column, then the lower row.
    EXPECT_EQ(manager->tileIndexAt(kOrigin + 800, kOrigin + 100), 0);
    EXPECT_EQ(manager->tileIndexAt(kOrigin + 100, kOrigin + 800), 0);
    EXPECT_EQ(manager->tileIndexAt(kOrigin + 801, kOrigin + 801), 17);
}

TEST_F(TerrainManagerTest, LayerListsHoldTheTilesThatDrawALayer) {
    auto manager = load();
    const auto& lists = manager->layerTileLists();
    ASSERT_GE(lists.size(), 2u);
    EXPECT_EQ(lists[0].size(), 256u);
    ASSERT_EQ(lists[1].size(), 2u);
    EXPECT_EQ(lists[1][0], manager->tileAt(0, 0));
    EXPECT_EQ(lists[1][1], manager->tileAt(8, 8));
    // The game keeps no system copy of the blend maps.
    EXPECT_TRUE(manager->tileAt(8, 8)->layers[1].blendBytes.empty());
}

TEST_F(TerrainManagerTest, EditModeReadsTheMarkersAndGivesEveryLayerTheWholeGrid) {
    auto manager = load(true);
    ASSERT_EQ(manager->markerSets().size(), 2u);
    ASSERT_EQ(manager->markerSets()[1].size(), 2u);
    EXPECT_FLOAT_EQ(manager->markerSets()[0][0].z, 3);
    EXPECT_FLOAT_EQ(manager->markerSets()[1][1].x, 20);
    EXPECT_EQ(manager->tileAt(5, 5)->layers[1].usedIndexCount, 2400);
    EXPECT_FLOAT_EQ(manager->editorTotalWidth(), 16 * kTileSize);
}

TEST_F(TerrainManagerTest, MissingInfoGivesAnEmptyGround) {
    std::filesystem::remove(dir_.file("info.dat"));
    auto manager = load();
    EXPECT_EQ(manager->tileCount(), 0);
    EXPECT_EQ(manager->getHeight(0, 0), 0.0f);
    renderPass = 3;
    manager->cullTiles();
    EXPECT_TRUE(draws_.empty());
}

// Camera 1600 above the centre of tile (8, 8), looking straight down with +z up the screen: the
// ground it sees reaches 1610 x tan(31 deg) x 4/3 = 1289 units either side along x and 967
// along z, so columns 6 to 10 and rows 7 to 9 are in view.
TEST_F(TerrainManagerTest, CullingDrawsOnlyTheTilesInView) {
    auto manager = load();
    aim(v(400, 1600, 400), v(400, 0, 400), v(0, 0, 1));

    renderPass = 3;
    manager->cullTiles();
    EXPECT_EQ(drawn(0), block(6, 10, 7, 9));
    EXPECT_EQ(drawn(1), (std::set<std::pair<int, int>>{{8, 8}})) << "the dirt of tile (0, 0) is out of view";
    auto bound = [&](int c, int r) { return static_cast<MemoryTile*>(manager->tileAt(c, r))->boundTextures; };
    EXPECT_EQ(bound(8, 8) + bound(6, 7), 2)
        << "each layer's texture is bound once, by its first tile";
    EXPECT_EQ(static_cast<MemoryTile*>(manager->tile(0))->statesBegun, 1);
    EXPECT_EQ(static_cast<MemoryTile*>(manager->tile(0))->statesEnded, 1);

    // Depth of field: the same tiles, the base layer only.
    draws_.clear();
    renderPass = 2;
    manager->cullTiles();
    EXPECT_EQ(drawn(0), block(6, 10, 7, 9));
    EXPECT_TRUE(drawn(1).empty());

    // Shadow camera: tiles within 1500 units only, and nothing drawn. Columns 6 and 10 are
    // 1600 from the camera.
    draws_.clear();
    renderPass = 1;
    manager->cullTiles();
    EXPECT_TRUE(draws_.empty());
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < manager->tileCount(); ++i)
        if (manager->tile(i)->visible) seen.insert({manager->tile(i)->column, manager->tile(i)->row});
    EXPECT_EQ(seen, block(7, 9, 7, 9));
    EXPECT_FLOAT_EQ(manager->tileAt(10, 8)->distance, 1600);
}

// The ground as the frame renderer draws it: each pass's update hands the tiles the renderer's
// terrain effect, shadow manager flag, feed flag and screen size; with the tiles switched off (the
// depth-of-field pass) the cull draws nothing; the bounds span every tile's rectangle and heights.
TEST_F(TerrainManagerTest, TheRenderLinkHandsTheTilesTheRenderersInputsAndObeysTheTileSwitch) {
    auto manager = load();
    cTerrainRenderLink link(*manager);
    K3D::cSpecialEffect* const oldEffect = rendererHooks.terrainEffect;
    terrainRenderer = terrainRendererInputs();
    terrainRenderer.offScreenScene = true;
    engineSettings.screenWidth = 640;
    engineSettings.screenHeight = 480;
    link.update();
    EXPECT_EQ(terrainRenderer.effect, nullptr) << "no terrain effect handed over";
    EXPECT_FALSE(terrainRenderer.hasShadowManager);
    EXPECT_FALSE(terrainRenderer.offScreenScene) << "no feed drawn";
    EXPECT_EQ(terrainRenderer.screenWidth, 640);
    EXPECT_EQ(terrainRenderer.screenHeight, 480);
    K3D::screenSceneActive = true;
    link.update();
    EXPECT_TRUE(terrainRenderer.offScreenScene);
    K3D::screenSceneActive = false;

    aim(v(400, 1600, 400), v(400, 0, 400), v(0, 0, 1));
    renderPass = 3;
    link.setDrawTiles(false);
    link.cullTiles();
    EXPECT_TRUE(draws_.empty());
    link.setDrawTiles(true);
    link.cullTiles();
    EXPECT_EQ(drawn(0), block(6, 10, 7, 9));
    EXPECT_FLOAT_EQ(link.getHeight(100, 200), plane(100, 200));

    Vec3 low, high;
    ASSERT_TRUE(link.bounds(low, high));
    EXPECT_FLOAT_EQ(low.x, kOrigin);
    EXPECT_FLOAT_EQ(low.z, kOrigin);
    EXPECT_FLOAT_EQ(high.x, kOrigin + kTiles * kTileSize);
    EXPECT_FLOAT_EQ(high.z, kOrigin + kTiles * kTileSize);
    EXPECT_LT(low.y, plane(kOrigin, kOrigin));
    EXPECT_GE(high.y, plane(-kOrigin, -kOrigin) - 1.0f);
    rendererHooks.terrainEffect = oldEffect;
    terrainRenderer = terrainRendererInputs();
}

TEST_F(TerrainManagerTest, CullingCasesByHand) {
    auto manager = load();
    const struct {
        const char* what;
        Vec3 eye, target, up;
        std::set<std::pair<int, int>> tiles;
    } cases[] = {
        {"low over the middle of a tile: that tile alone", v(400, 100, 400), v(400, 0, 400), v(0, 0, 1), block(8, 8, 8, 8)},
        {"looking at the sky", v(400, 100, 400), v(400, 1000, 400), v(0, 0, 1), {}},
        // 100 over (0, 0), a corner shared by four tiles: 110 x 0.6 x 4/3 = 80 either way.
        {"over a corner of four tiles", v(0, 100, 0), v(0, 0, 0), v(0, 0, 1), block(7, 8, 7, 8)},
        // Over the far corner of the course, looking down: only the corner tile is under it.
        {"over the course's corner", v(6300, 300, 6300), v(6300, 0, 6300), v(0, 0, 1), block(15, 15, 15, 15)},
    };
    renderPass = 3;
    for (const auto& c : cases) {
        draws_.clear();
        aim(c.eye, c.target, c.up);
        manager->cullTiles();
        EXPECT_EQ(drawn(0), c.tiles) << c.what;
    }
}

TEST_F(TerrainManagerTest, AttachedObjectsFollowTheirTilesDistance) {
    auto manager = load();
    std::vector<std::unique_ptr<objectRecord>> objects;
    auto attach = [&](cTerrain* tile, int kind) {
        objects.push_back(std::make_unique<objectRecord>());
        objects.back()->tag = kind;
        tile->attachedObjects.push_back(objects.back().get());
        return objects.back().get();
    };
    cTerrain* near = manager->tileAt(8, 8);
    cTerrain* mid = manager->tileAt(10, 8);  // 1600 away
    objectRecord* nearPlain = attach(near, 0);
    objectRecord* nearOnly = attach(near, 66);
    objectRecord* midOnly = attach(mid, 66);
    objectRecord* midPlain = attach(mid, 0);
    objectRecord* outOfView = attach(manager->tileAt(0, 0), 0);
    aim(v(400, 1600, 400), v(400, 0, 400), v(0, 0, 1));
    renderPass = 3;
    manager->cullTiles();
    EXPECT_TRUE(nearPlain->visible);
    EXPECT_TRUE(nearOnly->visible);
    EXPECT_FALSE(midOnly->visible) << "kind 66 goes from 1500 units";
    EXPECT_TRUE(midPlain->visible);
    EXPECT_FALSE(outOfView->visible);

    // Far scenery of kind 33 keeps two in three: positions 0, 3, 6 of the tile's list go.
    cTerrain* far = manager->tileAt(8, 15);  // 5600 away
    std::vector<objectRecord*> thinned;
    for (int i = 0; i < 7; ++i) thinned.push_back(attach(far, 33));
    aim(v(400, 1600, 400), v(400, 0, 6000), v(0, 1, 0));
    manager->cullTiles();
    ASSERT_TRUE(drawn(0).count({8, 15}));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(thinned[static_cast<size_t>(i)]->visible != 0, i % 3 != 0) << i;
}

TEST_F(TerrainManagerTest, CloudShadowPassDrawsTheBaseOfVisibleTilesWithShadowsOn) {
    auto manager = load();
    aim(v(400, 100, 400), v(400, 0, 400), v(0, 0, 1));
    manager->setCloudShadow(7, 0.5f, 0.25f, 3);
    renderPass = 3;
    manager->cullTiles();
    for (const DrawCall& d : draws_) EXPECT_FALSE(d.cloudPass);
    k3dCore.realTimeShadowsOn = true;
    draws_.clear();
    manager->cullTiles();
    int clouds = 0;
    for (const DrawCall& d : draws_) clouds += d.cloudPass ? 1 : 0;
    EXPECT_EQ(clouds, 1);
}

TEST_F(TerrainManagerTest, GameReadsTheCoursePackBeforeLooseFiles) {
    K3D::cFilePack().write(dir_.path().string().c_str(), "_terrain.dat", nullptr);
    ASSERT_TRUE(std::filesystem::exists(dir_.file("_terrain.dat")));
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        if (entry.path().filename() != "_terrain.dat") std::filesystem::remove(entry.path());
    auto manager = load();
    ASSERT_EQ(manager->tileCount(), 256);
    for (const auto& [x, z] : std::vector<std::pair<float, float>>{{0, 0}, {13.5f, -777.25f}, {6400, 6400}})
        EXPECT_NEAR(manager->getHeight(x, z), plane(x, z), 1e-3f) << x << ", " << z;
    cTerrain* painted = manager->tileAt(8, 8);
    EXPECT_FLOAT_EQ(painted->minY, std::min(0.0f, plane(painted->originX, painted->originZ)) - 10);
    auto* blend = MemoryTile::blendOf(painted->layers[1]);
    ASSERT_NE(blend, nullptr) << "the blend map comes from the pack";
    EXPECT_EQ(blend->bytes[60 * blend->width + 60], 255);
    EXPECT_EQ(manager->layerTileLists().at(1).size(), 2u);
}

TEST_F(TerrainManagerTest, ObjectsAreDroppedToTheGroundAndFarLightMappedOnesHidden) {
    auto manager = load();
    objectRecord* post = place(5, meshObject(nullptr));
    ASSERT_NE(post, nullptr);
    objectPosition(5, 1234.5f, 300.0f, -777.25f);
    EXPECT_EQ(manager->dropObjectToGround(5), post);
    EXPECT_NEAR(post->position.y, plane(1234.5f, -777.25f), 1e-3f);
    EXPECT_FLOAT_EQ(post->position.x, 1234.5f);
    EXPECT_EQ(manager->dropObjectToGround(6), nullptr) << "no object of that number";
    // On the plane, facing +z: the ground one unit behind is 0.004 lower than one ahead, one unit
    // to the right (+x) 0.002 higher than to the left; each tilt moves a fifth of the way to 30
    // degrees a unit of difference.
    manager->alignObjectToGround(5);
    EXPECT_NEAR(post->angles.x, -0.004f * 30 / 5, 1e-4f);
    EXPECT_NEAR(post->angles.z, 0.002f * 30 / 5, 1e-4f);
    EXPECT_FLOAT_EQ(post->angles.y, 0.0f);

    objectRecord* near = place(7, meshObject(nullptr));
    objectRecord* far = place(8, meshObject(nullptr));
    objectPosition(7, 100, 0, 1900);
    objectPosition(8, 100, 0, 2100);
    manager->lightMappedObjects = {near, far};
    aim(v(100, 0, 0), v(100, 0, 100), v(0, 1, 0));
    manager->update();
    EXPECT_TRUE(near->visible);
    EXPECT_FALSE(far->visible) << "beyond 2000 units";
    manager->lightMappedObjects.clear();
}

TEST_F(TerrainManagerTest, TileExportedAsAnObject) {
    auto manager = load();
    const int number = manager->buildTileObject(3 + 2 * 16);
    ASSERT_GT(number, 0);
    objectRecord* object = objectGet(number);
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(object->meshes.size(), 1u);
    const K3D::cMesh* mesh = object->meshes[0];
    EXPECT_EQ(mesh->vertexCount, 441);
    EXPECT_EQ(mesh->indexCount, 2400);
    EXPECT_EQ(mesh->primitiveCount, 800);
    const cTerrain* t = manager->tileAt(3, 2);
    const auto* first = reinterpret_cast<const float*>(mesh->vertices.data() + 110 * mesh->vertexSize);
    EXPECT_FLOAT_EQ(first[1], t->vertices[110].y) << "the bump's vertex (5, 5) keeps its height";
    EXPECT_FLOAT_EQ(first[6], t->vertices[110].detailU);
    EXPECT_EQ(mesh->indices[1], t->layers[0].indices[1]);
    EXPECT_EQ(manager->buildTileObject(256), 0) << "no such tile";
}

}  // namespace

// The hand-made course built into the scene on a real Direct3D 9 device and drawn by the frame
// renderer: a frame seen from above (saved to the screenshots folder), and the course unloaded
// with the renderer leaving no object, image or camera behind.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <string>
#include <cctype>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "course/scene/course_scene.h"
#include "course/scene/rail_group.h"
#include "framework/core/KMiscTools.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/lights.h"
#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/render/render.h"
#include "scene_fixture.h"
#include "tests/support/required_data.h"
#include "tests/engine3d/device_fixture.h"

namespace {

using namespace scenetest;
using course::cCourseScene;

constexpr int kPicture = 512;

// The course ground as the renderer sees it.
class TerrainView : public K3D::cRenderTerrain {
public:
    explicit TerrainView(cTerrainManager* terrain) : terrain_(terrain) {}
    void update() override { terrain_->update(); }
    void cullTiles() override { terrain_->cullTiles(); }
    float getHeight(float x, float z) override { return terrain_->getHeight(x, z); }
    void setDrawTiles(bool) override {}

private:
    cTerrainManager* terrain_;
};

class SceneDraw : public enginetest::DeviceTest {
protected:
    SceneDraw() { size_ = kPicture; }
    void SetUp() override {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        renderModeClassTable[0] = renderModeClasses();
        renderModeClassTable[1] = renderModeClasses();
        K3D::Setup(4);
        engineSettings.screenWidth = engineSettings.screenHeight = kPicture;
        saved_ = k3dCore;
        std::fill(std::begin(k3dCore.renderPaths), std::end(k3dCore.renderPaths), true);
        // The plain frame: one scene pass through camera 0.
        k3dCore.shadersSupported = true;
        k3dCore.realTimeShadowsOn = k3dCore.depthOfFieldOn = k3dCore.terrainNormalMappingOn = false;
        k3dCore.waterOn = k3dCore.horseNormalMappingOn = false;
        course_.write();
        // The race view's daylight.
        lightSetAmbientColour(0xFFFFFFFF);
        lightSetAmbient(70);
        lightSetDirectional(0, 0.3f, -1.0f, 0.4f, 1.0f, 1.0f, 1.0f, 100000.0f, 0.0f);
        lightEnable(0, 1);
    }
    void TearDown() override {
        if (renderer_) renderer_->cleanup();
        renderer_.reset();
        scene_.reset();
        if (!IsSkipped()) {
            k3dCore.shadersSupported = saved_.shadersSupported;
            k3dCore.realTimeShadowsOn = saved_.realTimeShadowsOn;
            k3dCore.depthOfFieldOn = saved_.depthOfFieldOn;
            k3dCore.terrainNormalMappingOn = saved_.terrainNormalMappingOn;
            k3dCore.waterOn = saved_.waterOn;
            k3dCore.horseNormalMappingOn = saved_.horseNormalMappingOn;
            std::copy(std::begin(saved_.renderPaths), std::end(saved_.renderPaths), k3dCore.renderPaths);
        }
        if (objectManager) objectManager->managerShutdown();
        k3dTables.manager.reset();
        objectManager = nullptr;
        renderPass = 0;
        DeviceTest::TearDown();
    }

    // A course to load: its folder as the game names it, its map, the race and where the models
    // and ground pictures come from.
    struct CourseToLoad {
        std::string folder, mapName;
        int courseNumber = 0, miles = 0, furlongs = 0, yards = 0;
        std::string assets, groundPictures, sky;
    };
    CourseToLoad handMade() const {
        return {course_.folder(), "scenebury.map", kCourseNumber, kMiles, kFurlongs, kYards,
                course_.assetFolder().string(), (course_.courseFolder() / "terrain").string(), "day.bmp"};
    }

    // The course loader's steps with the device's own tiles, then the renderer registered and
    // started over the scene.
    void load() { load(handMade()); }
    void load(const CourseToLoad& c) {
        map_.clear();
        ASSERT_TRUE(map_.load(c.folder, c.mapName)) << c.folder << c.mapName;
        // A fresh route each load, as the race view makes one per race.
        routeHolder_ = std::make_unique<course::cCourseRoute>();
        scene_ = std::make_unique<cCourseScene>(&route(), &map_, false);
        scene_->setAssetFolder(c.assets);
        const std::string pictures = c.groundPictures;
        scene_->setTerrainTileMaker([pictures](cTerrainTextureCache* cache) {
            cache->folder = pictures;
            return makeRenderModeTile(cache);
        });
        scene_->loadPostModels();
        ASSERT_TRUE(course::loadRouteData(c.folder, c.courseNumber, c.miles, c.furlongs, c.yards, route(), scene_.get(),
                                          false));
        route().buildDistanceTable();
        scene_->createTerrain();
        scene_->loadSky(c.sky.c_str());
        scene_->terrain()->loadLightMappedObjects();
        scene_->buildStalls(12);
        scene_->buildRails();
        scene_->buildEntities(false);
        scene_->buildCrowd();
        scene_->cullByDistance(0);
        scene_->setCrowdVisible(true);
        scene_->clearStartArea(c.courseNumber);
        scene_->createRain(false);
        scene_->batchRailGeometry();
        scene_->orientPosts(false);
        route().setTerrain(scene_->terrain());

        terrainView_ = std::make_unique<TerrainView>(scene_->terrain());
        renderer_ = std::make_unique<K3D::cRender>();
        for (const auto& r : scene_->opaqueRecords) renderer_->addSceneryObject(r->object, false);
        for (const auto& r : scene_->transparentRecords) renderer_->addSceneryObject(r->object, true);
        for (int o : scene_->crowdZones) renderer_->addCrowdObject(o);
        for (int o : scene_->billboards) renderer_->addBillboardObject(o);
        for (int o : scene_->waterObjects) renderer_->addWaterObject(o);
        static const uint8_t noHeadset = 0;
        renderer_->init(terrainView_.get(), nullptr, scene_.get(), nullptr, 1, &noHeadset, false);
    }

    void drawFrame() {
        ASSERT_EQ(device_->BeginScene(), D3D_OK);
        renderer_->frame();
        ASSERT_EQ(device_->EndScene(), D3D_OK);
    }

    // The picture saved to the screenshots folder beside the build's programs.
    static void save(const std::vector<uint32_t>& picture, const std::string& name) {
        const fs::path folder = fs::path(CORVANEL_BIN_DIR) / ".." / "screenshots";
        fs::create_directories(folder);
        enginetest::writeBmp(folder / name, kPicture, kPicture,
                             [&](int x, int y) { return picture[static_cast<std::size_t>(y * kPicture + x)]; });
    }

    // The pixel a world point lands on through the current camera.
    static uint32_t at(const std::vector<uint32_t>& picture, const Vec3& p) {
        int x = -1, y = -1;
        cameraSetCurrent(0);
        if (!projectToScreen(p.x, p.y, p.z, x, y)) return 0;
        if (x < 0 || y < 0 || x >= kPicture || y >= kPicture || picture.empty()) return 0;
        return picture[static_cast<std::size_t>(y * kPicture + x)] & 0xFFFFFF;
    }

    engineCoreState saved_;
    SceneCourse course_;
    course::cCourseMap map_;
    std::unique_ptr<course::cCourseRoute> routeHolder_ = std::make_unique<course::cCourseRoute>();
    course::cCourseRoute& route() { return *routeHolder_; }
    std::unique_ptr<cCourseScene> scene_;
    std::unique_ptr<TerrainView> terrainView_;
    std::unique_ptr<K3D::cRender> renderer_;
};

TEST_F(SceneDraw, TheCourseSeenFromAbove) {
    load();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(scene_->skyImage, 0) << "the sky picture loads on a device";
    cameraSetRange(0, 1.0f, 10000.0f);
    cameraSetPosition(0, -60.0f, 800.0f, -900.0f);
    cameraPointAt(0, -60.0f, 0.0f, -100.0f);
    drawFrame();
    drawFrame();
    const std::vector<uint32_t> picture = backBufferPixels();
    ASSERT_EQ(picture.size(), static_cast<std::size_t>(kPicture * kPicture));
    save(picture, "course_scene_from_above.bmp");

    // The grass of the ground tiles, away from every object.
    const uint32_t ground = at(picture, {150.0f, kGroundHeight, -600.0f});
    const int red = (ground >> 16) & 0xFF, green = (ground >> 8) & 0xFF, blue = ground & 0xFF;
    EXPECT_GT(green, red) << std::hex << ground;
    EXPECT_GT(green, blue) << std::hex << ground;
    // The stand's roof, grey and lit, on the ground.
    const uint32_t stand = at(picture, {-150.0f, 30.0f, 200.0f});
    EXPECT_NE(stand, ground) << std::hex << stand;
    EXPECT_GT(stand & 0xFF, 0x20u) << std::hex << stand;
}

// A ground of tiles with and without a dirt layer, as the dirt courses have it, drawn by the frame
// renderer: every tile shows its grass, the dirt tiles their dirt strip, and none the sky.
TEST_F(SceneDraw, EveryTileOfAGroundWithSomeDirtTilesDraws) {
    course_.writeMixedGround();
    load();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(scene_->terrain()->tileCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scene_->terrain()->tile(i)->layers.size(), i == 0 || i == 3 ? 2u : 1u) << i;
    cameraSetRange(0, 10.0f, 10000.0f);
    cameraSetPosition(0, 0.0f, 3600.0f, -200.0f);
    cameraPointAt(0, 0.0f, 0.0f, 0.0f);
    drawFrame();
    drawFrame();
    const std::vector<uint32_t> picture = backBufferPixels();
    ASSERT_EQ(picture.size(), static_cast<std::size_t>(kPicture * kPicture));
    save(picture, "course_scene_mixed_ground.bmp");

    auto greenAt = [&](float x, float z) {
        const uint32_t p = at(picture, {x, kGroundHeight, z});
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return g > r + 20 && g > b + 20;
    };
    auto dirtAt = [&](float x, float z) {
        const uint32_t p = at(picture, {x, kGroundHeight, z});
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        return r > g + 20 && r > b + 40;
    };
    // Per tile: its origin and whether it carries the dirt strip (its x from 400 to 800 units in).
    struct TileCase {
        float x0, z0;
        bool dirt;
    };
    for (const TileCase& t : {TileCase{kTileOrigin, kTileOrigin, true}, TileCase{0.0f, kTileOrigin, false},
                              TileCase{kTileOrigin, 0.0f, false}, TileCase{0.0f, 0.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "tile at " << t.x0 << ", " << t.z0);
        for (const float z : {t.z0 + 500.0f, t.z0 + 1100.0f}) {
            EXPECT_TRUE(greenAt(t.x0 + 1200.0f, z)) << std::hex << at(picture, {t.x0 + 1200.0f, kGroundHeight, z});
            if (t.dirt) EXPECT_TRUE(dirtAt(t.x0 + 600.0f, z)) << std::hex << at(picture, {t.x0 + 600.0f, kGroundHeight, z});
            else EXPECT_TRUE(greenAt(t.x0 + 600.0f, z)) << std::hex << at(picture, {t.x0 + 600.0f, kGroundHeight, z});
        }
    }
}

TEST_F(SceneDraw, AnAutumnBillboardBecomesATreeWhenTreesAreOn) {
    for (bool noTrees : {false, true}) {
        SCOPED_TRACE(noTrees ? "3D trees off" : "3D trees on");
        map_.clear();
        ASSERT_TRUE(map_.load(course_.folder(), "scenebury.map"));
        routeHolder_ = std::make_unique<course::cCourseRoute>();
        scene_ = std::make_unique<cCourseScene>(&route(), &map_, false);
        scene_->setAssetFolder(course_.assetFolder().string());
        scene_->no3DTrees = noTrees;
        scene_->buildEntities(false);
        EXPECT_EQ(scene_->treeImages.size(), noTrees ? 0u : 1u);
        ASSERT_EQ(scene_->billboards.size(), 2u);
        EXPECT_EQ(scene_->billboardIsTree, (std::vector<bool>{false, !noTrees}));
        if (!noTrees) {
            // A copy of the tree template, sunk 8 units below its half height at the entity's place.
            const int tree = scene_->billboards[1];
            EXPECT_FLOAT_EQ(objectPositionX(tree), -100.0f);
            EXPECT_FLOAT_EQ(objectPositionY(tree), -8.0f) << "no ground";
            EXPECT_GE(objectScaleX(tree), 90.0f);
            EXPECT_LE(objectScaleX(tree), 110.0f);
        }
        scene_->clear();
    }
}

TEST_F(SceneDraw, AnUnloadedCourseLeavesNothingBehind) {
    const EngineCounts before = engineCounts();
    EngineCounts firstUnload;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first load" : "second load");
        load();
        ASSERT_FALSE(HasFatalFailure());
        drawFrame();
        const EngineCounts loaded = engineCounts();
        EXPECT_GT(loaded.objects, before.objects + 30);
        EXPECT_GT(loaded.images, before.images + 4);
        renderer_->cleanup();
        renderer_.reset();
        scene_->clear();
        scene_.reset();
        EngineCounts after = engineCounts();
        if (objectExists(route().markerObject())) --after.objects;
        EXPECT_EQ(after.objects, before.objects);
        EXPECT_EQ(after.images, before.images);
        EXPECT_EQ(after.cameras, before.cameras);
        // The models' textures stay in the engine's by-name cache, found again by the next load.
        if (round == 0) firstUnload = after;
        else EXPECT_EQ(after, firstUnload);
    }
}

// Shipped courses of different shapes, as the build makes them, loaded the way the race view
// loads them and drawn from above and from the stands.
struct ShippedCourse {
    const char* folder;
    const char* map;
    int courseNumber;   // 1 flat turf, 4 dirt
};
constexpr ShippedCourse kShippedCourses[] = {
    {"GB_Ascot", "Ascot.map", 1},                      // right-handed
    {"GB_Windsor", "Windsor.map", 1},                  // figure of eight
    {"USA_Churchill Downs", "Churchill Downs.map", 4},   // left-handed dirt oval
};

class ShippedCourseDraw : public SceneDraw, public ::testing::WithParamInterface<ShippedCourse> {
protected:
    // The course of the case from the build's course folders, loaded the way the race view loads it.
    void loadShipped() {
        const ShippedCourse& c = GetParam();
        const fs::path bin = fs::path(CORVANEL_BIN_DIR);
        if (!fs::exists(bin / "3D" / "courses" / c.folder / c.map)) CORVANEL_SKIP_WITHOUT_DATA() << "no built course folders";
        const std::string folder =
            fs::relative(bin / "3D" / "courses" / c.folder, KMiscTools::getExecutableFolder()).string() + "/";
        load({folder, c.map, c.courseNumber, 1, 0, 0, bin.string(), (bin / "3D" / "terrain").string(), "day_clear1.jpg"});
    }
    // The place percent along the race, through the route's marker.
    Vec3 along(double percent) {
        if (route().markerObject() == 0) route().createMarkerObject();
        int cursor = 0;
        route().positionAtPercent(&cursor, -1, -1, percent, true, false);
        const int marker = route().markerObject();
        return {objectPositionX(marker), objectPositionY(marker), objectPositionZ(marker)};
    }
};

TEST_P(ShippedCourseDraw, SeenFromAboveAndFromTheStands) {
    const ShippedCourse& c = GetParam();
    loadShipped();
    if (IsSkipped()) return;
    EXPECT_NE(scene_->skyImage, 0) << "the sky picture of the data folder";
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(scene_->opaqueRecords.empty()) << "stands, buildings and trees";
    EXPECT_FALSE(scene_->crowdZones.empty() && scene_->billboards.empty() && scene_->opaqueRecords.size() < 3);

    // From above: the whole mile in view, its start, middle and finish inside the picture.
    const Vec3 start = along(0.0), middle = along(50.0), finish = along(100.0);
    Vec3 low = start, high = start;
    for (const Vec3& p : {middle, finish, along(25.0), along(75.0)}) {
        low = {std::min(low.x, p.x), 0.0f, std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), 0.0f, std::max(high.z, p.z)};
    }
    const float cx = (low.x + high.x) / 2, cz = (low.z + high.z) / 2;
    const float span = std::max({high.x - low.x, high.z - low.z, 1000.0f});
    cameraSetRange(0, 10.0f, span * 4.0f);
    cameraSetPosition(0, cx, span * 1.1f, cz - span * 0.35f);
    cameraPointAt(0, cx, 0.0f, cz);
    drawFrame();
    drawFrame();
    std::vector<uint32_t> picture = backBufferPixels();
    ASSERT_EQ(picture.size(), static_cast<std::size_t>(kPicture * kPicture));
    save(picture, std::string("shipped_course_above_") + c.folder + ".bmp");
    for (const Vec3& p : {start, middle, finish}) {
        int x = -1, y = -1;
        EXPECT_TRUE(projectToScreen(p.x, p.y, p.z, x, y));
        EXPECT_TRUE(x >= 0 && y >= 0 && x < kPicture && y < kPicture) << x << "," << y;
    }
    // The track on the ground: dirt on the dirt layout, grass on the turf ones.
    for (const double percent : {25.0, 50.0, 75.0}) {
        const uint32_t p = at(picture, along(percent));
        const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF;
        if (c.courseNumber == 4) EXPECT_GT(red, green + 20) << percent << "%: " << std::hex << p;
        else EXPECT_GT(green, red + 20) << percent << "%: " << std::hex << p;
    }
    // Ground, track and scenery: a picture of many colours, not one cleared colour.
    std::vector<uint32_t> colours(picture.begin(), picture.end());
    for (uint32_t& v : colours) v &= 0xF0F0F0;
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 20);

    // From above the stands' view point towards the finish, which lies in front of the camera.
    float sx = 0, sy = 0, sz = 0;
    route().standViewPoint(sx, sy, sz);
    if (sx == 0 && sy == 0 && sz == 0) {
        sx = finish.x + 300.0f;
        sy = finish.y + 60.0f;
        sz = finish.z;
    }
    cameraSetRange(0, 1.0f, span * 4.0f);
    cameraSetPosition(0, sx, sy + 100.0f, sz);
    cameraPointAt(0, finish.x, finish.y, finish.z);
    drawFrame();
    drawFrame();
    picture = backBufferPixels();
    save(picture, std::string("shipped_course_stands_") + c.folder + ".bmp");
    int x = -1, y = -1;
    EXPECT_TRUE(projectToScreen(finish.x, finish.y, finish.z, x, y));
}

// The finish as the race camera sees it by default, the leader just short of the line, from
// its height and distance on the side it takes (moved left of the route's marker, which looks
// back along the route: the runners' right): the stands, their crowd and the finishing post
// across the track are in the picture. Each is found as the pixels that change when it alone is
// hidden.
TEST_P(ShippedCourseDraw, TheFinishAsTheRaceCameraSeesItShowsTheStandsTheirCrowdAndTheWinningPost) {
    const ShippedCourse& c = GetParam();
    loadShipped();
    if (IsSkipped()) return;
    ASSERT_FALSE(HasFatalFailure());
    route().positionAtPercent(nullptr, route().markerObject(), -1, 99.0, true, false);
    const int marker = route().markerObject();
    const Vec3 target(objectPositionX(marker), objectPositionY(marker), objectPositionZ(marker));
    objectMoveLeft(marker, 83.0f);
    objectMoveUp(marker, 8.5f);
    const Vec3 eye(objectPositionX(marker), objectPositionY(marker), objectPositionZ(marker));
    cameraSetRange(0, 0.5f, 3000.0f);
    cameraSetPosition(0, eye.x, eye.y, eye.z);
    cameraPointAt(0, target.x, target.y + 8.5f, target.z);
    scene_->cullByDistance(0);
    const auto picture = [&] {
        drawFrame();
        drawFrame();
        return backBufferPixels();
    };
    const std::vector<uint32_t> all = picture();
    save(all, std::string("shipped_course_finish_") + c.folder + ".bmp");
    const auto changed = [&](const std::vector<uint32_t>& other) {
        long n = 0;
        for (std::size_t i = 0; i < all.size() && i < other.size(); ++i)
            for (int shift : {16, 8, 0})
                if (std::abs(static_cast<int>(all[i] >> shift & 0xFF) - static_cast<int>(other[i] >> shift & 0xFF)) > 24) {
                    ++n;
                    break;
                }
        return n;
    };
    const long pixels = static_cast<long>(kPicture) * kPicture;

    std::vector<int> stands;
    for (const auto& r : scene_->opaqueRecords)
        if (r->kind == course::kRecordStands) stands.push_back(r->object);
    ASSERT_FALSE(stands.empty());
    for (int o : stands) objectHide(o);
    EXPECT_GT(changed(picture()), pixels / 100) << "the stands";
    for (int o : stands) objectShow(o);

    ASSERT_FALSE(scene_->crowdZones.empty());
    scene_->setCrowdVisible(false);
    EXPECT_GT(changed(picture()), pixels / 1000) << "their crowd";
    scene_->setCrowdVisible(true);
    scene_->cullByDistance(0);

    std::vector<int> finishingPosts;
    for (const auto& p : scene_->posts)
        if (p.kind == 0) finishingPosts.push_back(p.object);
    ASSERT_EQ(finishingPosts.size(), 2u);
    for (int o : finishingPosts) objectHide(o);
    EXPECT_GT(changed(picture()), 30) << "the winning post";
    for (int o : finishingPosts) objectShow(o);
}

// Each rail of the course, seen from just above its most upward-facing triangle, shows there in
// its lit white paint: the rails are drawn in their place, none is left out or dark.
TEST_P(ShippedCourseDraw, EveryRailIsLitWhiteWhereItStands) {
    const ShippedCourse& c = GetParam();
    loadShipped();
    if (IsSkipped()) return;
    ASSERT_FALSE(HasFatalFailure());
    std::vector<int> rails;
    for (const auto& group : scene_->railGroups) rails.insert(rails.end(), group->rails.begin(), group->rails.end());
    ASSERT_FALSE(rails.empty()) << "a shipped course has its rails";
    for (int rail : rails) {
        SCOPED_TRACE(testing::Message() << "rail object " << rail);
        const objectRecord* o = objectGet(rail);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag, course::kClassRails);
        // The triangle whose face points most nearly up; its centre is the point looked at. Only
        // the finest level counts: that is the one drawn this close, and a coarser level's chords
        // cut inside a bend, off the rail that is drawn.
        const Vec3 offset(objectPositionX(rail), objectPositionY(rail), objectPositionZ(rail));
        float best = 0.0f;
        Vec3 top;
        ASSERT_FALSE(o->meshes.empty());
        for (const K3D::cMesh* m : {o->meshes.front()}) {
            if (!m || m->vertexSize < 12) continue;
            const auto vertex = [&](std::size_t i) {
                float p[3];
                std::memcpy(p, m->vertices.data() + i * static_cast<std::size_t>(m->vertexSize), sizeof p);
                return Vec3(p[0], p[1], p[2]);
            };
            const std::size_t count = m->vertices.size() / static_cast<std::size_t>(m->vertexSize);
            // A list of triangles, indexed or not.
            const bool indexed = m->hasIndices();
            const std::size_t corners = !m->indices32.empty() ? m->indices32.size() : indexed ? m->indices.size() : count;
            for (std::size_t t = 0; t + 2 < corners; t += 3) {
                std::size_t k[3];
                for (std::size_t j = 0; j < 3; ++j)
                    k[j] = !m->indices32.empty() ? m->indices32[t + j] : indexed ? m->indices[t + j] : t + j;
                if (k[0] >= count || k[1] >= count || k[2] >= count) continue;
                const Vec3 a = vertex(k[0]), b = vertex(k[1]), d = vertex(k[2]);
                const Vec3 e1 = b - a, e2 = d - a;
                const Vec3 n(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
                const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
                // Of some size, so that its centre covers a pixel from just above.
                if (length < 0.02f) continue;
                const float up = std::fabs(n.y) / length;
                if (up > best) {
                    best = up;
                    top = Vec3((a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3, (a.z + b.z + d.z) / 3) + offset;
                }
            }
        }
        ASSERT_GT(best, 0.7f) << "the rail has a top";
        cameraSetRange(0, 0.5f, 5000.0f);
        cameraSetPosition(0, top.x + 1.0f, top.y + 4.0f, top.z - 1.0f);
        cameraPointAt(0, top.x, top.y, top.z);
        drawFrame();
        drawFrame();
        const std::vector<uint32_t> picture = backBufferPixels();
        if (rail == rails.front()) save(picture, std::string("shipped_course_rail_") + c.folder + ".bmp");
        const uint32_t p = at(picture, top);
        for (int shift : {16, 8, 0})
            EXPECT_GT(p >> shift & 0xFF, 150u) << "channel at bit " << shift << " of " << std::hex << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShippedCourseDraw, ::testing::ValuesIn(kShippedCourses),
                         [](const ::testing::TestParamInfo<ShippedCourse>& info) {
                             std::string name = info.param.folder;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace

// The course scene over the hand-made course: the build in the course loader's order with its
// terrain, posts, boards, stalls, rails, fences, entities and crowd; the clearance of the start;
// and a scene cleared back to an engine holding nothing of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "course/scene/course_scene.h"
#include "course/scene/crowd_model_set.h"
#include "course/scene/rail_group.h"
#include "course/scene/scene_mesh.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/manager/object_manager.h"
#include "scene_fixture.h"
#include "tests/course/indexed_scene_fixture.h"
#include "tests/engine3d/camera_fixture.h"
#include "tests/terrain/memory_tile.h"

namespace {

using namespace scenetest;
using course::cCourseScene;

using coursetest::IndexedManager;

class CourseScene : public enginetest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        course_.write();
        if (HasFatalFailure()) return;
        objectManager = &manager_;
    }
    void TearDown() override {
        scene_.reset();
        objectManager = nullptr;
        k3dCore.realTimeShadowsOn = false;
        CameraTest::TearDown();
    }

    // The map, the scene with the test's assets and ground tiles, and the route with its posts.
    void loadRoute(bool metric = false) {
        ASSERT_TRUE(map_.load(course_.folder(), "scenebury.map"));
        scene_ = std::make_unique<cCourseScene>(&route_, &map_, metric);
        scene_->setAssetFolder(course_.assetFolder().string());
        scene_->setTerrainTileMaker(
            [](cTerrainTextureCache* cache) { return std::make_unique<terraintest::MemoryTile>(cache); });
        scene_->loadPostModels();
        ASSERT_TRUE(course::loadRouteData(course_.folder(), kCourseNumber, kMiles, kFurlongs, kYards, route_,
                                          scene_.get(), false));
        route_.buildDistanceTable();
    }

    // The course loader's order; the start-area step only when asked.
    void build(bool clearStart = true, int runners = 12) {
        loadRoute();
        if (HasFatalFailure()) return;
        scene_->createTerrain();
        scene_->loadSky("day.bmp");
        scene_->terrain()->loadLightMappedObjects();
        scene_->buildStalls(runners);
        scene_->buildRails();
        scene_->buildEntities(false);
        scene_->buildCrowd();
        scene_->cullByDistance(0);
        scene_->setCrowdVisible(true);
        if (clearStart) scene_->clearStartArea(kCourseNumber);
        scene_->createRain(true);
        scene_->batchRailGeometry();
        scene_->orientPosts(false);
        route_.setTerrain(scene_->terrain());
    }

    // The scene's object of the map's entity at (x, z), or 0.
    int entityAt(float x, float z) const {
        for (const auto* list : {&scene_->opaqueRecords, &scene_->transparentRecords})
            for (const auto& r : *list)
                if (objectPositionX(r->object) == x && objectPositionZ(r->object) == z) return r->object;
        return 0;
    }

    SceneCourse course_;
    IndexedManager manager_;
    course::cCourseMap map_;
    course::cCourseRoute route_;
    std::unique_ptr<cCourseScene> scene_;
};

TEST_F(CourseScene, AHandMadeCourseLoadsWithEveryPart) {
    build();
    ASSERT_FALSE(HasFatalFailure());
    cCourseScene& s = *scene_;

    // The ground: 2 x 2 tiles at their height.
    ASSERT_NE(s.terrain(), nullptr);
    EXPECT_EQ(s.terrain()->tileCount(), 4);
    EXPECT_FLOAT_EQ(s.terrain()->getHeight(0.0f, 0.0f), kGroundHeight);

    // The sky sphere, hidden for the renderer to draw.
    ASSERT_NE(s.skyObject(), 0);
    EXPECT_EQ(objectGet(s.skyObject())->shaderKind, course::kTagSky);
    EXPECT_EQ(objectVisible(s.skyObject()), 0);

    // Posts in pairs at the finish and the furlong points, each an instance of its model.
    ASSERT_EQ(s.posts.size(), 6u);
    const std::vector<course::PostRecord> records = postRecords();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int post = s.posts[i].object;
        EXPECT_EQ(objectGet(post)->instanceOf, objectGet(i < 2 ? s.finishingPostModel : s.furlongPostModel)) << i;
        EXPECT_FLOAT_EQ(objectPositionZ(post), records[i].z) << i;
        EXPECT_EQ(objectGet(post)->shaderKind, course::kTagTrack);
        EXPECT_EQ(objectVisible(post), 1);
    }
    float x = 0, y = 0, z = 0;
    ASSERT_TRUE(s.postPosition(1, 1, x, y, z));
    EXPECT_FLOAT_EQ(x, records[3].x);
    EXPECT_FLOAT_EQ(z, records[3].z);
    EXPECT_FALSE(s.postPosition(3, 0, x, y, z)) << "no seventh post";

    // From the third post on, every post carries a board: two boards a furlong.
    ASSERT_EQ(s.boards.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(s.boards[j].number, static_cast<int>(j / 2));
        ASSERT_EQ(s.boards[j].digits.size(), 1u);
        EXPECT_FLOAT_EQ(s.boards[j].y, kGroundHeight + 12.5f);
        EXPECT_FLOAT_EQ(objectAngleY(s.boards[j].digits[0]), records[j + 2].angleY + 90.0f);
    }

    // Two blocks of stalls at the start for 12 runners, each with a shadow box.
    ASSERT_EQ(s.stalls.size(), 2u);
    EXPECT_EQ(s.stallShadows.size(), 2u);
    for (int stall : s.stalls) {
        EXPECT_NEAR(objectPositionY(stall), kGroundHeight, 1e-4);
        // Turned to face back along the path, "forward" is towards the back of the start.
        EXPECT_LT(std::fabs(objectPositionZ(stall) - (kStartZ - 4.5f)), 1.0f);
    }

    // One rail group: the rail and the two whole supports of the map's twelve values.
    ASSERT_EQ(s.railGroups.size(), 1u);
    EXPECT_EQ(s.railGroups[0]->rails.size(), 1u);
    // The rails themselves are of the rails' class, drawn apart from the posts' batch.
    for (int rail : s.railGroups[0]->rails) EXPECT_EQ(objectGet(rail)->tag, course::kClassRails);
    ASSERT_EQ(s.railGroups[0]->supportGroups.size(), 1u);
    const course::SupportGroup& supports = s.railGroups[0]->supportGroups[0];
    ASSERT_EQ(supports.supports.size(), 2u);
    EXPECT_EQ(supports.terrain, (std::vector<std::int32_t>{0, 1}));
    EXPECT_NE(s.railSupportModel, 0);
    EXPECT_EQ(objectVisible(s.railSupportModel), 0);
    for (int post : supports.supports) {
        // Baked into world space, then batched by their user tag.
        EXPECT_EQ(objectGet(post)->tag, course::kUserTagRail);
        EXPECT_FLOAT_EQ(objectPositionX(post), 0.0f);
    }
    EXPECT_EQ(s.railPieces(), s.railGroups[0]->rails);

    // The fences in map order, moved to the race's placements.
    ASSERT_EQ(s.fenceObjects.size(), 3u);
    EXPECT_EQ(s.fenceIds, (std::vector<std::int32_t>{11, 12, 13}));
    const std::vector<course::FencePlacement> placements = fencePlacements();
    ASSERT_EQ(s.placements.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(objectPositionX(s.fenceObjects[i]), placements[i].x) << i;
        EXPECT_FLOAT_EQ(objectPositionZ(s.fenceObjects[i]), placements[i].z) << i;
        EXPECT_FLOAT_EQ(objectAngleY(s.fenceObjects[i]), placements[i].angleY) << i;
        EXPECT_EQ(objectGet(s.fenceObjects[i])->shaderKind, course::kTagFence);
    }
    EXPECT_TRUE(s.fences[2].isModule04);
    EXPECT_FALSE(s.fences[0].isModule04);

    // Two trees of one file: loaded once, the second an instance; each has its own shadow.
    const int tree1 = entityAt(100, 0), tree2 = entityAt(120, 0);
    ASSERT_NE(tree1, 0);
    ASSERT_NE(tree2, 0);
    EXPECT_EQ(objectGet(tree2)->instanceOf, objectGet(tree1));
    EXPECT_EQ(objectGet(tree1)->shaderKind, course::kTagTree);
    // Two tree shadows from trees/0.k3d and trees/1.k3d, and the billboard's from the shadow list.
    ASSERT_EQ(s.shadowObjects.size(), 3u);
    EXPECT_NEAR(objectSizeX(s.shadowObjects[0], 0), 12.0f, 1e-3);
    EXPECT_NEAR(objectSizeX(s.shadowObjects[1], 0), 14.0f, 1e-3);
    for (int shadow : s.shadowObjects) EXPECT_EQ(objectGet(shadow)->tag, course::kUserTagShadow);
    EXPECT_TRUE(s.shadowList.empty()) << "the used entry leaves the list";
    // Attached to the tiles the entity names.
    const auto& attached = s.terrain()->tile(1)->attachedObjects;
    EXPECT_NE(std::find(attached.begin(), attached.end(), objectGet(tree1)), attached.end());

    // The water entity: water's look, kept in waterObjects only.
    ASSERT_EQ(s.waterObjects.size(), 1u);
    EXPECT_EQ(objectGet(s.waterObjects[0])->shaderKind, course::kTagWater);
    EXPECT_EQ(entityAt(-200, 0), 0);

    // The stand view marker leaves no object but the route's stand view point.
    route_.standViewPoint(x, y, z);
    EXPECT_FLOAT_EQ(x, -150.0f);
    EXPECT_FLOAT_EQ(z, 300.0f);
    EXPECT_EQ(s.tvScreens.size(), 1u);
    // Without a tree picture (none loads without a device) the autumn billboard stays one.
    ASSERT_EQ(s.billboards.size(), 2u);
    EXPECT_EQ(s.billboardIsTree, (std::vector<bool>{false, false}));
    EXPECT_EQ(objectGet(s.billboards[0])->tag, course::kUserTagBillboard);
    ASSERT_EQ(s.standPositions.size(), 1u);
    EXPECT_FLOAT_EQ(s.standPositions[0].x, -150.0f);
    // The missing building model leaves nothing.
    EXPECT_EQ(entityAt(300, 300), 0);

    // The cones of the race's course: the hidden template and two instances.
    ASSERT_EQ(s.cones.size(), 3u);
    EXPECT_EQ(s.cones[0], s.coneModel);
    EXPECT_EQ(objectVisible(s.coneModel), 0);
    EXPECT_FLOAT_EQ(objectAngleY(s.cones[2]), 90.0f);
    EXPECT_EQ(objectGet(s.cones[1])->shaderKind, course::kTagCone);

    // One crowd zone of five merged people, with its two shadow meshes.
    ASSERT_EQ(s.crowdZones.size(), 1u);
    objectRecord* zone = objectGet(s.crowdZones[0]);
    EXPECT_EQ(zone->shaderKind, course::kTagCrowdZone);
    ASSERT_FALSE(zone->meshes.empty());
    EXPECT_EQ(zone->meshes[0]->vertexCount, 5 * objectGet(s.crowd->people[0])->meshes[0]->vertexCount);
    EXPECT_EQ(s.crowdShadows.size(), 2u);

    EXPECT_NE(s.rainEmitter(), nullptr);
    EXPECT_TRUE(s.nightLights.empty()) << "no glow by day";
}

TEST_F(CourseScene, StallPlatesNumberTheBaysFromTheInside) {
    auto plateU = [&](int stall, int mesh) {
        float u = 0, v = 0;
        course::scenemesh::vertexUV(*objectGet(stall)->meshes[static_cast<std::size_t>(mesh)], 0, u, v);
        return std::pair<float, float>(u, v);
    };
    struct Case {
        bool left;
        int runners;
        int block, mesh, number;
    };
    // The bays use meshes 0 to 7, then 9 and 8; a number m shows the cell of row (m-1)/8, column
    // (m-1)%8, measured here from the cell of number 1.
    for (const Case& c : {Case{true, 12, 0, 1, 2}, Case{true, 12, 1, 0, 11}, Case{true, 12, 0, 8, 10},
                          Case{true, 12, 0, 9, 9}, Case{false, 12, 0, 0, 10}, Case{false, 12, 1, 0, 20},
                          Case{false, 40, 2, 0, 30}, Case{false, 40, 2, 8, 21}}) {
        SCOPED_TRACE(testing::Message() << (c.left ? "left" : "right") << " block " << c.block << " mesh " << c.mesh);
        scene_.reset();
        loadRoute();
        route_.setLeftHanded(c.left);
        scene_->buildStalls(c.runners);
        ASSERT_EQ(scene_->stalls.size(), static_cast<std::size_t>((c.runners - 1) / 10 + 1));
        // The template cell: a fresh load of the model.
        const int fresh = objectFreeNumber();
        ASSERT_TRUE(objectLoad((course_.assetFolder() / "3D/entities/track/stall.k3d").string().c_str(), fresh));
        const auto base = plateU(fresh, 0);
        objectDelete(fresh);
        const auto shown = plateU(scene_->stalls[static_cast<std::size_t>(c.block)], c.mesh);
        EXPECT_NEAR(shown.first - base.first, ((c.number - 1) % 8) * 0.125f, 1e-5);
        EXPECT_NEAR(shown.second - base.second, ((c.number - 1) / 8) * 0.125f, 1e-5);
    }
}

// Each block of stalls has its blob shadow where the shadow maps leave the stalls out: without
// real-time shadows, and on Direct3D 9, whose maps take the runners alone. Under cloud the blob
// is fainter.
TEST_F(CourseScene, EachStallBlockHasItsShadowBoxWhereTheShadowMapsLeaveItOutFainterUnderCloud) {
    struct Case {
        int mode;
        bool realTime;
        float cover;
        std::size_t shadows;
        bool faint;
    };
    const int savedMode = renderMode;
    for (const Case& c : {Case{kRendererDirect3D9, true, 0, 2, false}, Case{kRendererDirect3D9, false, 0, 2, false},
                          Case{kRendererDirect3D11, true, 0, 0, false},
                          Case{kRendererDirect3D9, true, 1, 2, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", real-time shadows " << c.realTime << ", cloud " << c.cover);
        renderMode = c.mode;
        k3dCore.realTimeShadowsOn = c.realTime;
        k3dSetCloudCover(c.cover);
        scene_.reset();
        loadRoute();
        scene_->buildStalls(12);
        EXPECT_EQ(scene_->stallShadows.size(), c.shadows);
        for (int shadow : scene_->stallShadows)
            for (const K3D::cMesh* m : objectGet(shadow)->meshes) EXPECT_EQ(m->alphaOn != 0, c.faint);
    }
    renderMode = savedMode;
    k3dCore.realTimeShadowsOn = false;
    k3dSetCloudCover(0.0f);
}

TEST_F(CourseScene, TheStartAreaIsClearedAroundTheFirstJump) {
    build();
    ASSERT_FALSE(HasFatalFailure());
    cCourseScene& s = *scene_;
    const int firstFence = s.fenceObjects[0], farFence = s.fenceObjects[1], module04 = s.fenceObjects[2];
    const int nearPiece = s.railPieceRecords[0]->object, farPiece = s.railPieceRecords[1]->object;
    // The jump's fence, the rail piece beside it and the fence module near that fence are hidden.
    EXPECT_EQ(objectVisible(firstFence), 0);
    EXPECT_EQ(objectVisible(nearPiece), 0);
    EXPECT_EQ(objectVisible(module04), 0);
    EXPECT_EQ(objectVisible(farFence), 1);
    EXPECT_EQ(objectVisible(farPiece), 1);
    EXPECT_EQ(s.hiddenObjects, (std::vector<int>{firstFence, nearPiece, module04}));
    // 100 feet along a straight path is also 100 feet from the start: the clearance is 120.
    EXPECT_FLOAT_EQ(s.startClearance, 120.0f);
    ASSERT_EQ(route_.obstacleMarkCount(), 1) << "the first mark is dropped";
    EXPECT_DOUBLE_EQ(route_.obstacleMarkPercent(0), 50.0);
    // The renderer hides them after the tile culling until they are given back.
    EXPECT_EQ(s.nearRouteHidden(), s.hiddenObjects);
    s.restoreHiddenObjects();
    EXPECT_EQ(objectVisible(firstFence), 1);
    EXPECT_EQ(objectVisible(module04), 1);
    EXPECT_TRUE(s.nearRouteHidden().empty());
    EXPECT_EQ(s.hiddenObjects.size(), 3u) << "kept, so that a later call shows them again";
}

TEST_F(CourseScene, AJumpWithNoFenceOfTheCourseNearItChangesNothing) {
    build(false);
    ASSERT_FALSE(HasFatalFailure());
    // 2 % is 48 units along: the first fence stands 106 units beyond it.
    route_.obstacleMarks()[0].percent = 2.0;
    scene_->clearStartArea(kCourseNumber);
    EXPECT_TRUE(scene_->hiddenObjects.empty());
    EXPECT_EQ(route_.obstacleMarkCount(), 2);
    EXPECT_FLOAT_EQ(scene_->startClearance, 0.0f);
    // A course number the fences do not belong to clears nothing either.
    route_.obstacleMarks()[0].percent = kFirstMarkPercent;
    scene_->clearStartArea(kCourseNumber + 1);
    EXPECT_TRUE(scene_->hiddenObjects.empty());
}

TEST_F(CourseScene, FenceModulesHiddenForTheRaceStayHidden) {
    build(false);
    ASSERT_FALSE(HasFatalFailure());
    scene_->hideModule04Fences();
    const int module04 = scene_->fenceObjects[2];
    EXPECT_EQ(objectVisible(module04), 0);
    scene_->restoreHiddenObjects();
    EXPECT_EQ(objectVisible(module04), 0);
    EXPECT_EQ(scene_->nearRouteHidden(), scene_->hiddenObjects);
}

TEST_F(CourseScene, FencesOfALowCourseIndexAreHiddenAtTheBuild) {
    struct Case {
        int courseIndex;
        bool module04Hidden;
    };
    for (const Case& c : {Case{3, true}, Case{7, false}}) {
        SCOPED_TRACE(c.courseIndex);
        scene_.reset();
        loadRoute();
        route_.setCourseIndex(c.courseIndex);
        scene_->createTerrain();
        scene_->buildEntities(false);
        EXPECT_EQ(objectVisible(scene_->fenceObjects[2]) == 0, c.module04Hidden);
        EXPECT_EQ(scene_->hideModule04, c.module04Hidden);
        EXPECT_EQ(scene_->keepHidden, c.module04Hidden) << "the fence modules run hidden for the race";
        EXPECT_EQ(objectVisible(scene_->fenceObjects[0]), 1) << "course 7's fences stand";
    }
}

TEST_F(CourseScene, TheEditorsFencesOnlyBuildLeavesEverythingElseOut) {
    loadRoute();
    scene_->createTerrain();
    scene_->buildEntities(true);
    EXPECT_EQ(scene_->fenceObjects.size(), 3u);
    EXPECT_EQ(scene_->fences.size(), 3u);
    EXPECT_EQ(scene_->cones.size(), 3u) << "the race course's cones are still placed";
    EXPECT_TRUE(scene_->waterObjects.empty());
    EXPECT_TRUE(scene_->shadowObjects.empty());
    EXPECT_TRUE(scene_->billboards.empty());
    EXPECT_TRUE(scene_->tvScreens.empty());
    EXPECT_TRUE(scene_->treeImages.empty());
    EXPECT_EQ(scene_->opaqueRecords.size() + scene_->transparentRecords.size(), 3u);
}

TEST_F(CourseScene, AClearedSceneLeavesNoEngineObjectImageOrCamera) {
    const EngineCounts before = engineCounts();
    build();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(engineCounts().objects, before.objects + 30);
    scene_->clear();
    EXPECT_EQ(scene_->terrain(), nullptr);
    // The route keeps its own marker object until it goes.
    EngineCounts after = engineCounts();
    if (objectExists(route_.markerObject())) --after.objects;
    EXPECT_EQ(after, before);
    // A scene that was only constructed clears without touching anything.
    cCourseScene empty(&route_, &map_, false);
    empty.clear();
    EXPECT_EQ(empty.terrain(), nullptr);
    after = engineCounts();
    if (objectExists(route_.markerObject())) --after.objects;
    EXPECT_EQ(after, before);
}

TEST_F(CourseScene, WithoutTheSceneryModelsTheBuildLeavesTheirObjectsOut) {
    // Nothing of the program's assets is there: no posts, stalls, supports or entity objects.
    ASSERT_TRUE(map_.load(course_.folder(), "scenebury.map"));
    scene_ = std::make_unique<cCourseScene>(&route_, &map_, false);
    scene_->setAssetFolder((course_.courseFolder() / "nothing").string());
    scene_->setTerrainTileMaker([](cTerrainTextureCache* c) { return std::make_unique<terraintest::MemoryTile>(c); });
    const EngineCounts before = engineCounts();
    scene_->loadPostModels();
    ASSERT_TRUE(course::loadRouteData(course_.folder(), kCourseNumber, kMiles, kFurlongs, kYards, route_, scene_.get(),
                                      false));
    route_.buildDistanceTable();
    scene_->createTerrain();
    scene_->loadSky("none.bmp");
    scene_->buildStalls(8);
    scene_->buildRails();
    scene_->buildEntities(false);
    scene_->buildCrowd();
    scene_->clearStartArea(kCourseNumber);
    scene_->batchRailGeometry();
    EXPECT_TRUE(scene_->posts.empty());
    EXPECT_TRUE(scene_->boards.empty());
    EXPECT_TRUE(scene_->stalls.empty());
    EXPECT_EQ(scene_->railSupportModel, 0);
    ASSERT_EQ(scene_->railGroups.size(), 1u) << "the course's own rail file still loads";
    EXPECT_TRUE(scene_->railGroups[0]->supportGroups[0].supports.empty());
    EXPECT_TRUE(scene_->fenceObjects.empty());
    EXPECT_EQ(scene_->coneModel, -1);
    ASSERT_EQ(scene_->crowdZones.size(), 1u) << "a zone whose people have no model";
    EXPECT_EQ(objectGet(scene_->crowdZones[0])->meshes[0]->vertexCount, 0);
    EXPECT_NE(scene_->skyObject(), 0) << "the sphere stands untextured";
    scene_->clear();
    EngineCounts after = engineCounts();
    if (objectExists(route_.markerObject())) --after.objects;
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.images, before.images);
}

}  // namespace

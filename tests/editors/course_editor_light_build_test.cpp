// The light-map build's state machine on hand-made courses: which tiles get overlay files, the
// fence passes with their numbered files and the names the fences keep, and the end of the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "course_editor_builds_fixture.h"
#include "course/markers/rail_markers.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_queries.h"

namespace {

using buildstest::CourseBuildsTest;
namespace fs = std::filesystem;

class LightBuild : public CourseBuildsTest {
protected:
    void SetUp() override {
        CourseBuildsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        editor_->mapPath = coursePrefix() + "course.map";
    }
    void TearDown() override {
        gBuildLightMaps = 0;
        CourseBuildsTest::TearDown();
    }
    // The overlay files the build wrote into the terrain folder.
    std::set<std::string> overlayFiles() const {
        std::set<std::string> out;
        for (const std::string& name : fileNames(terrainFolder()))
            if (name.ends_with(".png") || name.ends_with(".k3d")) out.insert(name);
        return out;
    }
    void expectEnded() {
        EXPECT_EQ(editor_->lightBuildState, -1);
        EXPECT_EQ(gLightBuild.buildRunning, 0);
        EXPECT_EQ(gLightBuild.section, 0);
        EXPECT_EQ(gLightBuild.sectionObject, 0);
        EXPECT_TRUE(editor_->lightJobs.empty());
        EXPECT_EQ(editor_->fencePass, 0);
        EXPECT_TRUE(fs::exists(editor_->mapPath)) << "the build ends with the map saved";
    }
};

TEST_F(LightBuild, OneTileWithABoxGetsOneOverlayPairAndNoFenceFile) {
    makeGround(1);
    placeBox("misc", "3D/entities/misc/box.k3d", 500, 500);
    editor_->startLightBuild();
    ASSERT_EQ(editor_->lightJobs.size(), 1u);
    EXPECT_EQ(editor_->lightBuildState, 0);
    EXPECT_EQ(gLightBuild.buildRunning, 1);
    testing::internal::CaptureStderr();
    const bool ended = runLightBuild();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    expectEnded();
    EXPECT_NE(said.find("Map saved"), std::string::npos) << "the save's box, texture conversion being off";

    EXPECT_EQ(overlayFiles(), (std::set<std::string>{"0.png", "0.k3d"}));
    // The save that ends the build lists the overlay for the race view's ground.
    EXPECT_EQ(testsupport::readFile(terrainFolder() / "lightmaps.dat"), std::string("\1\0\0\0\5\0\0\0" "0.k3d", 13));
    // The picture is the overlay's page, written again through the image layer.
    const std::string png = testsupport::readFile(terrainFolder() / "0.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto bigEndian = [&png](size_t at) {
        return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
               (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(bigEndian(16), 128) << "width of an overlay page";
    EXPECT_EQ(bigEndian(20), 128) << "height of an overlay page";
    // The overlay stands for the shadowed ground: reloaded from its file, see-through, with its
    // picture named bare beside it.
    ASSERT_EQ(editor_->lightObjects.size(), 1u);
    const objectRecord* overlay = objectGet(editor_->lightObjects[0]);
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(overlay->meshes.empty());
    ASSERT_FALSE(overlay->meshes[0]->stages.empty());
    EXPECT_STREQ(fs::path(overlay->meshes[0]->stages[0].fileName).filename().string().c_str(), "0.png");
    EXPECT_EQ(overlay->meshes[0]->zWrite, 0);
    // Every overlay vertex lies just above the ground.
    EXPECT_NEAR(overlay->bounds.boxMin.y, 0.1f, 1e-3f);
    EXPECT_NEAR(overlay->bounds.boxMax.y, 0.1f, 1e-3f);
}

TEST_F(LightBuild, FencesAreBakedOneAPassWithRunningNumbersAndUntouchedTilesGetNothing) {
    makeGround(4);
    placeBox("misc", "3D/entities/misc/box.k3d", 500, 500);
    course::PlacedEntity& first = placeBox("fences", "3D/entities/fences/hurdle.k3d", 3300, 400);
    course::PlacedEntity& second = placeBox("fences", "3D/entities/fences/hurdle.k3d", 3600, 600);
    first.shadows = {"stale.k3d"};
    editor_->startLightBuild();
    EXPECT_TRUE(first.shadows.empty()) << "a build starts the fences' name lists afresh";
    ASSERT_EQ(editor_->lightJobs.size(), 1u);
    EXPECT_EQ(editor_->lightJobs[0].fenceObjects.size(), 2u);
    editor_->fenceCounter = 5;
    ASSERT_TRUE(runLightBuild());
    expectEnded();

    // Tile 0 has the box, tiles 1 and 2 nothing, tile 3 its two fences and no caster else.
    EXPECT_EQ(overlayFiles(), (std::set<std::string>{"0.png", "0.k3d", "3_5_f.png", "3_5_f.k3d", "3_6_f.png",
                                                     "3_6_f.k3d"}));
    EXPECT_EQ(first.shadows, (std::vector<std::string>{"3_5_f.k3d"}));
    EXPECT_EQ(second.shadows, (std::vector<std::string>{"3_6_f.k3d"}));
    EXPECT_EQ(editor_->fenceCounter, 7);
    EXPECT_EQ(editor_->lightObjects.size(), 3u);
}

TEST_F(LightBuild, AFencePassThatBakesNothingGivesItsNumberToTheNextFence) {
    makeGround(1);
    // A fence whose mesh is a strip casts no shadow: its pass makes no overlay.
    course::PlacedEntity& shadowless = placeBox("fences", "3D/entities/fences/rail.k3d", 300, 300);
    objectGet(shadowless.object())->meshes[0]->primitiveType = K3D::kTriangleStrip;
    course::PlacedEntity& hurdle = placeBox("fences", "3D/entities/fences/hurdle.k3d", 600, 600);
    editor_->startLightBuild();
    ASSERT_EQ(editor_->lightJobs.size(), 1u) << "fences alone make a job";
    ASSERT_TRUE(runLightBuild());
    expectEnded();
    EXPECT_TRUE(shadowless.shadows.empty());
    EXPECT_EQ(hurdle.shadows, (std::vector<std::string>{"0_0_f.k3d"}));
    EXPECT_EQ(overlayFiles(), (std::set<std::string>{"0_0_f.png", "0_0_f.k3d"}));
}

TEST_F(LightBuild, RailPiecesAndPostsCastShadowsAndThePostsGetTheirSizeBack) {
    makeGround(1);
    // Posts big enough for their shadows to show on pages of few lumels.
    writePostModel(20.0f);
    auto* rail = new course::cRailMarkers(nullptr);
    editor_->railSets = {rail};
    for (int i = 0; i < 4; ++i) rail->addMarker(300.0f + 100.0f * i, 0, 400.0f + 30.0f * i);
    ASSERT_EQ(rail->buildRails(0, coursePrefix(), program_.path().string()), course::RailBuildResult::Built);
    const course::cRailGroup& group = *rail->group();
    ASSERT_FALSE(group.rails.empty());
    ASSERT_FALSE(group.supportGroups.empty());
    const int post = group.supportGroups[0].supports.at(0);
    const float builtScale = objectScaleX(post);

    editor_->startLightBuild();
    // Only the finest level of a rail and the near mesh of a post cast, whichever is on show.
    for (const int object : {group.rails[0], post}) {
        const objectRecord* o = objectGet(object);
        ASSERT_GE(o->meshes.size(), 2u);
        for (size_t m = 0; m < o->meshes.size(); ++m) EXPECT_EQ(o->meshes[m]->lightBuildCaster, m == 0 ? 1 : 0);
    }
    ASSERT_EQ(editor_->lightJobs.size(), 1u);
    const std::vector<int32_t>& casters = editor_->lightJobs[0].objects;
    EXPECT_NE(std::find(casters.begin(), casters.end(), group.rails[0]), casters.end());
    EXPECT_NE(std::find(casters.begin(), casters.end(), post), casters.end());
    EXPECT_FLOAT_EQ(objectScaleX(post), 2.0f) << "posts cast a wider shadow while the build runs";
    EXPECT_FLOAT_EQ(objectScaleY(post), 1.0f);
    ASSERT_TRUE(runLightBuild());
    expectEnded();
    EXPECT_FLOAT_EQ(objectScaleX(post), builtScale);
    EXPECT_FLOAT_EQ(objectScaleZ(post), builtScale);
    EXPECT_EQ(overlayFiles(), (std::set<std::string>{"0.png", "0.k3d"}));
}

TEST_F(LightBuild, TreesAndBillboardsAloneQueueNoJobAndTheBuildStillEndsWithTheMapSaved) {
    makeGround(2);
    placeBox("trees", "3D/entities/trees/oak.k3d", 500, 500);
    placeBox("billboards", "3D/entities/billboards/board.k3d", 1500, 500);
    placeBox("photos", "3D/entities/photos/photo.k3d", 1600, 500);
    placeBox("track", "3D/entities/track/water.k3d", 1700, 500);
    // Under the batch job's light switch the build's last save asks no one anything.
    gBuildLightMaps = 1;
    editor_->startLightBuild();
    EXPECT_TRUE(editor_->lightJobs.empty());
    testing::internal::CaptureStderr();
    const bool ended = runLightBuild();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended);
    expectEnded();
    EXPECT_EQ(said.find("Map saved"), std::string::npos) << said;
    EXPECT_TRUE(overlayFiles().empty());
    EXPECT_TRUE(editor_->lightObjects.empty());
}

TEST_F(LightBuild, WithoutASavedMapTheBoxIsShownAndNothingChanges) {
    makeGround(1);
    placeBox("misc", "3D/entities/misc/box.k3d", 500, 500);
    editor_->mapPath.clear();
    const int kept = objectFreeNumber();
    ASSERT_TRUE(objectMakeCube(kept, 5));
    editor_->lightObjects = {kept};
    testing::internal::CaptureStderr();
    editor_->startLightBuild();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("You must save before attempting to build lights"), std::string::npos) << said;
    EXPECT_EQ(editor_->lightBuildState, -1);
    EXPECT_EQ(gLightBuild.buildRunning, 0);
    EXPECT_TRUE(editor_->lightJobs.empty());
    EXPECT_EQ(editor_->lightObjects, (std::vector<int32_t>{kept}));
    EXPECT_TRUE(objectExists(kept));
    // A step while idle does nothing either.
    editor_->stepLightBuild();
    EXPECT_EQ(editor_->lightBuildState, -1);
}

TEST_F(LightBuild, ANewBuildDeletesTheLastBuildsOverlaysAndItsOldFiles) {
    makeGround(1);
    placeBox("misc", "3D/entities/misc/box.k3d", 500, 500);
    editor_->startLightBuild();
    ASSERT_TRUE(runLightBuild());
    ASSERT_EQ(editor_->lightObjects.size(), 1u);
    const int old = editor_->lightObjects[0];
    // A backup of an overlay still holds "k3d" in its name; a fence picture of a fence now gone.
    testsupport::writeFile(terrainFolder() / "0.k3d.old", "x");
    testsupport::writeFile(terrainFolder() / "0_3_f.png", "x");
    editor_->startLightBuild();
    EXPECT_FALSE(objectExists(old));
    EXPECT_TRUE(editor_->lightObjects.empty());
    EXPECT_TRUE(overlayFiles().empty()) << "the old overlay files go before the build";
    EXPECT_FALSE(fs::exists(terrainFolder() / "0.k3d.old"));
    ASSERT_TRUE(runLightBuild());
    EXPECT_EQ(overlayFiles(), (std::set<std::string>{"0.png", "0.k3d"}));
}

}  // namespace

// The course scene's per-frame and small steps: the crowd's distance culling by render mode,
// headset and pass, the distance boards' digits in furlongs and metres, the posts turned to the
// camera's side and back, and the stalls' opening animation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "course/route/course_route.h"
#include "course/scene/course_scene.h"
#include "course/scene/scene_mesh.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/render/render.h"
#include "framework/core/KMiscTools.h"
#include "scene_fixture.h"
#include "tests/engine3d/camera_fixture.h"

namespace {

using namespace scenetest;
using course::cCourseScene;

// The tests fill the scene's public lists, call one scene step directly and read the result back
// from the engine's object table as visibility, angle, size or frame. SceneParts puts plain cubes
// where crowd and stalls would be, so no assets are needed; SceneBoards extends it with a course
// on disk for tests that load models. The render mode, render pass, headset flag and elapsed time
// are globals that the scene steps react to, so a test that changes one must see it put back.
class SceneParts : public enginetest::CameraTest {
protected:
    void TearDown() override {
        // The scene goes while the base fixture is still set up; left to the member's destructor,
        // it would outlive CameraTest::TearDown.
        scene_.reset();
        K3D::headsetActive = false;
        renderPass = 0;
        CameraTest::TearDown();
    }
    // A cube the scene owns through the list given, at distance d along x from camera 0.
    int cubeAt(std::vector<int>& list, float d) {
        const int n = objectFreeNumber();
        // EXPECT rather than ASSERT: gtest's fatal asserts only compile in functions returning
        // void, and this one returns the number.
        EXPECT_TRUE(objectMakeCube(n, 1.0f));
        objectPosition(n, d, 0.0f, 0.0f);
        list.push_back(n);
        return n;
    }
    course::cCourseRoute route_;
    // Declared after route_, whose address it takes, so it is also destroyed before it. The
    // initialiser runs with the fixture's construction, before SetUp.
    std::unique_ptr<cCourseScene> scene_ = std::make_unique<cCourseScene>(&route_, nullptr, false);
};

TEST_F(SceneParts, CrowdZonesAreCulledByTheirDistanceForTheView) {
    cameraSetPosition(0, 0.0f, 0.0f, 0.0f);
    struct Case {
        int mode;
        bool headset;
        float distance;
        bool shown;
    };
    // Pairs at a limit and half a unit past it: the limit itself still shows. The headset cuts
    // mode 3 from 3500 to 2000 but leaves mode 5 at 1100.
    for (const Case& c : {Case{3, false, 3500.0f, true}, Case{3, false, 3500.5f, false}, Case{3, true, 2000.0f, true},
                          Case{3, true, 2000.5f, false}, Case{5, false, 1100.0f, true}, Case{5, false, 1100.5f, false},
                          Case{5, true, 1100.0f, true}, Case{5, true, 1100.5f, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " headset " << c.headset << " at " << c.distance);
        // Zones from earlier rounds stay in the list; only the newest is checked.
        const int zone = cubeAt(scene_->crowdZones, c.distance);
        renderMode = c.mode;
        K3D::headsetActive = c.headset;
        scene_->cullByDistance(0);
        EXPECT_EQ(objectVisible(zone), c.shown ? 1 : 0);
        // TearDown does not restore the mode, so each round does, before the next cube is made.
        renderMode = kRendererDirect3D9;
    }
}

TEST_F(SceneParts, CrowdShadowsShowOnlyNearbyInTheScenePass) {
    const int near = cubeAt(scene_->crowdShadows, 700.0f), far = cubeAt(scene_->crowdShadows, 700.5f);
    // Pass 4 follows the showing pass 3, so the near shadow must also be hidden again, not merely
    // start hidden.
    for (int pass : {1, 2, 3, 4}) {
        renderPass = pass;
        scene_->cullByDistance(0);
        EXPECT_EQ(objectVisible(near), pass == 3 ? 1 : 0) << pass;
        EXPECT_EQ(objectVisible(far), 0) << pass;
    }
}

TEST_F(SceneParts, AHiddenCrowdIsLeftAloneByTheCulling) {
    const int zone = cubeAt(scene_->crowdZones, 10.0f), farZone = cubeAt(scene_->crowdZones, 9000.0f);
    const int shadow = cubeAt(scene_->crowdShadows, 10.0f);
    scene_->setCrowdVisible(false);
    EXPECT_EQ(objectVisible(zone), 0);
    // Shown by hand beyond every crowd limit: if culling still ran on the zones it would hide this
    // one, and the near zone alone could not reveal that.
    objectShow(farZone);
    renderPass = 3;
    scene_->cullByDistance(0);
    EXPECT_EQ(objectVisible(zone), 0);
    EXPECT_EQ(objectVisible(farZone), 1);
    // Hiding the crowd does not stop the shadow culling: at 10 units in pass 3 the shadow is
    // within its 700.
    EXPECT_EQ(objectVisible(shadow), 1);
    scene_->setCrowdVisible(true);
    scene_->cullByDistance(0);
    EXPECT_EQ(objectVisible(zone), 1);
    EXPECT_EQ(objectVisible(farZone), 0);
}

class SceneBoards : public SceneParts {
protected:
    void SetUp() override {
        SceneParts::SetUp();
        course_.write();
    }
    // The unit is fixed when the scene is constructed, so each change of unit needs a new scene.
    // The asset folder must be set before the models load.
    void start(bool metric) {
        scene_ = std::make_unique<cCourseScene>(&route_, nullptr, metric);
        scene_->setAssetFolder(course_.assetFolder().string());
        scene_->loadPostModels();
        ASSERT_NE(scene_->furlongPostModel, 0);
    }
    // The glyph cell a digit quad shows: u and v of its first and last vertex.
    static std::array<float, 4> cell(int digit) {
        float u0, v0, u1, v1;
        const K3D::cMesh& m = *objectGet(digit)->meshes[0];
        course::scenemesh::vertexUV(m, 0, u0, v0);
        course::scenemesh::vertexUV(m, 5, u1, v1);
        return {u0, v0, u1, v1};
    }
    SceneCourse course_;
};

TEST_F(SceneBoards, BoardsShowTheDistanceInFurlongsOrMetres) {
    struct Case {
        bool metric;
        int n;
        std::string shown;
        float size;
    };
    // Furlong boards show n itself; the metric cases fit 200 x (n + 1), so 0 gives 200 and 4 gives
    // 1000. Digits shrink as the number lengthens, from 4 for one digit to 1.5 for four.
    for (const Case& c : {Case{false, 3, "3", 4.0f}, Case{false, 12, "12", 3.0f}, Case{true, 0, "200", 2.0f},
                          Case{true, 4, "1000", 1.5f}}) {
        SCOPED_TRACE(c.shown);
        start(c.metric);
        scene_->addDistanceBoard(c.n, 10.0f, 1.0f, 20.0f, 0.0f, 45.0f, 0.0f);
        ASSERT_EQ(scene_->boards.size(), 1u);
        const course::BoardEntry& b = scene_->boards[0];
        EXPECT_EQ(std::to_string(b.number), c.shown);
        ASSERT_EQ(b.digits.size(), c.shown.size());
        // The board was added at y = 1, so its digits sit 12.5 above that.
        EXPECT_FLOAT_EQ(b.y, 13.5f);
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            // The furlong glyphs start at 0, the metre glyphs at 1: a metric 2 is cell 1, with u
            // from 0.125 to 0.25, and a metric 0 comes out as -1 and takes the other branch.
            const int glyph = (c.shown[i] - '0') - (c.metric ? 1 : 0);
            const std::array<float, 4> uv = cell(b.digits[i]);
            if (glyph >= 0) {
                EXPECT_FLOAT_EQ(uv[0], glyph * 0.125f);
                EXPECT_FLOAT_EQ(uv[2], glyph * 0.125f + 0.125f);
                EXPECT_FLOAT_EQ(uv[3], 0.125f);
                EXPECT_NEAR(objectSizeX(b.digits[i], 0), c.size, 1e-4);
            } else {
                // A zero in metres: the narrow cell of the second row, half as wide.
                EXPECT_FLOAT_EQ(uv[0], 0.175f);
                EXPECT_FLOAT_EQ(uv[1], 0.125f);
                EXPECT_FLOAT_EQ(uv[2], 0.245f);
                EXPECT_FLOAT_EQ(uv[3], 0.25f);
                EXPECT_NEAR(objectSizeX(b.digits[i], 0), c.size * 0.5f, 1e-4);
            }
            EXPECT_FLOAT_EQ(objectAngleY(b.digits[i]), 45.0f);
        }
        // Assigning the next scene constructs it before the old one is destroyed, so the old one
        // is emptied first.
        scene_->clear();
    }
}

TEST_F(SceneBoards, NoPostModelsNoPostsOrBoards) {
    scene_ = std::make_unique<cCourseScene>(&route_, nullptr, false);
    scene_->setAssetFolder((course_.assetFolder() / "none").string());
    scene_->loadPostModels();
    scene_->addPost(1, 0, 0, 0, 0, 0, 0);
    scene_->addDistanceBoard(1, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(scene_->posts.empty());
    EXPECT_TRUE(scene_->boards.empty());
}

TEST_F(SceneBoards, PostsTurnToTheCamerasSideAndBack) {
    start(false);
    const float angles[4] = {0.0f, 180.0f, 30.0f, 210.0f};
    for (int i = 0; i < 4; ++i) scene_->addPost(i == 0 ? 0 : 1, 0.0f, 0.0f, 100.0f * i, 0.0f, angles[i], 0.0f);
    scene_->addDistanceBoard(2, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 0.0f);
    // Brings any angle into 0 to 360, so turns a full circle apart compare equal: -90 and 270 both
    // give 270.
    auto wrapped = [](float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); };
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left-handed" : "right-handed");
        route_.setLeftHanded(left);
        scene_->orientPosts(true);
        for (int i = 0; i < 4; ++i) {
            // Posts set opposite ways end up alike: 0 + 270 and 180 + 90 are both 270, 30 + 270
            // and 210 + 90 both 300. The right-handed turns are the same less 360.
            const float turn = i % 2 == 0 ? (left ? 270.0f : -90.0f) : (left ? 90.0f : -270.0f);
            EXPECT_FLOAT_EQ(wrapped(objectAngleY(scene_->posts[static_cast<std::size_t>(i)].object)),
                            wrapped(angles[i] + turn)) << i;
        }
        EXPECT_FLOAT_EQ(wrapped(objectAngleY(scene_->boards[0].digits[0])), wrapped(90.0f + (left ? 270.0f : -90.0f)));
        const float once = objectAngleY(scene_->posts[1].object);
        scene_->orientPosts(true);
        EXPECT_FLOAT_EQ(objectAngleY(scene_->posts[1].object), once) << "no turn the second time";
        // Turned back under the same handedness, so the next round starts from the original
        // angles.
        scene_->orientPosts(false);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(wrapped(objectAngleY(scene_->posts[static_cast<std::size_t>(i)].object)), wrapped(angles[i]), 1e-3)
                << i;
        EXPECT_NEAR(wrapped(objectAngleY(scene_->boards[0].digits[0])), 90.0f, 1e-3);
        EXPECT_FALSE(scene_->postsFlipped);
    }
}

TEST_F(SceneParts, TheStallsOpenToTheirLastFrameOnce) {
    scene_->playAnimations();
    EXPECT_TRUE(scene_->animating) << "no stalls: nothing to finish";

    for (int i = 0; i < 2; ++i) {
        const int stall = cubeAt(scene_->stalls, 0.0f);
        objectRecord* o = objectGet(stall);
        // The frame takes the name the track is given, which ties the two together.
        std::strcpy(o->rootFrame->name, "gate");
        enginetest::addTurnTrack(o, "gate", Vec3(0, 0, 0), Quat(0, 0.7071068f, 0, 0.7071068f));
    }
    // A 1 ms frame opens each stall by 6 animation frames.
    k3dCore.elapsed = 1.0;
    scene_->playAnimations();
    EXPECT_FLOAT_EQ(objectGet(scene_->stalls[0])->frame, 6.0f);
    EXPECT_TRUE(scene_->animating);
    // 6 + 6 would be 12, past the last frame, so the stall stops at 10 and the animation ends; the
    // call after it changes nothing.
    scene_->playAnimations();
    EXPECT_FLOAT_EQ(objectGet(scene_->stalls[1])->frame, 10.0f) << "held at the last frame";
    EXPECT_FALSE(scene_->animating);
    scene_->playAnimations();
    EXPECT_FLOAT_EQ(objectGet(scene_->stalls[0])->frame, 10.0f);
    // The elapsed time is global and TearDown leaves it alone.
    k3dCore.elapsed = 0.0;

    scene_->hideStalls();
    EXPECT_EQ(objectVisible(scene_->stalls[0]), 0);
}

}  // namespace

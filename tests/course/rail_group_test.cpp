// Rail groups: the level of detail of each rail and the drawn posts by distance, visibility and
// the rail file names.
#include <gtest/gtest.h>

#include "course/scene/rail_group.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/render/render.h"
#include "tests/engine3d/camera_fixture.h"
#include "tests/engine3d/commands_fixture.h"


namespace {

using course::cRailGroup;

// Each test builds numbered objects with threeMeshes, moves camera 0, lets the group cull for that
// camera and reads the outcome back from the object table. The group under test holds object
// numbers, so the tests look the objects up again with objectGet.
class RailGroups : public enginetest::CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        cameraSetup();
    }
    // An object of three meshes (a rail's three levels, or a post's near and far meshes).
    static int threeMeshes(int number) {
        // The cube brings the first mesh and the two limbs add the others. The lists are built
        // after both limbs are in, so that meshes holds all three in that order.
        EXPECT_TRUE(objectMakeCube(number, 1.0f));
        objectRecord* o = objectGet(number);
        limbAddNamed(o, "level1", true);
        limbAddNamed(o, "level2", true);
        objectBuildLists(o);
        EXPECT_EQ(o->meshes.size(), 3u);
        return number;
    }
    // One limbVisible flag per mesh in list order: {0, 1, 0} means that just the middle level is
    // drawn.
    static std::vector<int> drawn(int object) {
        std::vector<int> out;
        for (const K3D::cMesh* m : objectGet(object)->meshes) out.push_back(m->limbVisible);
        return out;
    }
};

TEST_F(RailGroups, RailsDrawTheirLevelByDistance) {
    cRailGroup group(nullptr);
    group.rails.push_back(threeMeshes(100));
    struct Case {
        float distance;
        std::vector<int> meshes;
    };
    // The first bound is exclusive and the other two inclusive: 1000 already takes the second
    // level, while 1500 still has the second and 2500 still the third.
    for (const Case& c : {Case{999.9f, {1, 0, 0}}, Case{1000.0f, {0, 1, 0}}, Case{1500.0f, {0, 1, 0}},
                          Case{1500.1f, {0, 0, 1}}, Case{2500.0f, {0, 0, 1}}, Case{2500.1f, {0, 0, 0}}}) {
        cameraSetPosition(0, 0.0f, 0.0f, -c.distance);
        group.cullByDistance(0);
        EXPECT_EQ(drawn(100), c.meshes) << c.distance;
    }
}

TEST_F(RailGroups, PostsThinOutWithDistance) {
    cRailGroup group(nullptr);
    course::SupportGroup posts;
    for (int j = 0; j < 4; ++j) posts.supports.push_back(threeMeshes(200 + j));
    group.supportGroups.push_back(posts);
    struct Case {
        float distance;
        bool screenFeed;
        std::vector<int> even, odd;
    };
    // Posts at even and odd places agree up to 450. By 600 the even ones are gone, and the odd
    // ones keep their second mesh up to and including 800. With the screen feed on, both kinds
    // still draw it at 5000.
    for (const Case& c : {Case{350.0f, false, {1, 0, 0}, {1, 0, 0}}, Case{450.0f, false, {0, 1, 0}, {0, 1, 0}},
                          Case{600.0f, false, {0, 0, 0}, {0, 1, 0}}, Case{800.0f, false, {0, 0, 0}, {0, 1, 0}},
                          Case{800.1f, false, {0, 0, 0}, {0, 0, 0}}, Case{5000.0f, true, {0, 1, 0}, {0, 1, 0}}}) {
        K3D::screenRenderActive = c.screenFeed;
        cameraSetPosition(0, c.distance, 0.0f, 0.0f);
        group.cullByDistance(0);
        EXPECT_EQ(drawn(200), c.even) << c.distance;
        EXPECT_EQ(drawn(203), c.odd) << c.distance;
    }
    // The flag is global and outlives the test, so it is put back for the tests that follow.
    K3D::screenRenderActive = false;
}

TEST_F(RailGroups, AHiddenGroupStaysHiddenAndNumbersRunOn) {
    cRailGroup first(nullptr);
    cRailGroup second(nullptr);
    EXPECT_EQ(second.number(), first.number() + 1);
    // The test fixes the step between two numbers, not where counting starts, so the first name is
    // compared from its underscore on.
    EXPECT_EQ(first.railFileName(0).substr(first.railFileName(0).find('_')), "_0_rail.k3d");
    EXPECT_EQ(second.railFileName(0), std::to_string(second.number()) + "_0_rail.k3d");
    first.rails.push_back(threeMeshes(300));
    first.setVisible(false);
    // Ten units is well within the nearest level's range, so distance alone would show the rail;
    // the hidden state has to win.
    cameraSetPosition(0, 0.0f, 0.0f, -10.0f);
    first.cullByDistance(0);
    EXPECT_EQ(objectGet(300)->visible, 0);
    first.setVisible(true);
    first.cullByDistance(0);
    EXPECT_EQ(objectGet(300)->visible, 1);
    // The probe cube is hidden and goes with the group.
    ASSERT_NE(first.probe(), 0);
    EXPECT_EQ(objectGet(first.probe())->visible, 0);
}

}  // namespace

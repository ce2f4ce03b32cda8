// The course editor's extra engine commands: its grid and plane meshes, collision by number, and
// the object and limb a pick hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "commands_fixture.h"
#include "engine3d/core/editor_commands.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/bounds_record.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"

namespace {

using enginetest::CommandTest;

// The x and z range of an object's first mesh.
struct Extent {
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, maxAbsY = 0;
};
Extent extentOf(int object) {
    Extent e;
    const K3D::cMesh* m = objectGetOwn(object)->meshes[0];
    for (int v = 0; v < m->vertexCount; ++v) {
        float p[3];
        std::memcpy(p, m->vertices.data() + static_cast<size_t>(v) * m->vertexSize, sizeof p);
        e.minX = std::min(e.minX, p[0]);
        e.maxX = std::max(e.maxX, p[0]);
        e.minZ = std::min(e.minZ, p[2]);
        e.maxZ = std::max(e.maxZ, p[2]);
        e.maxAbsY = std::max(e.maxAbsY, std::abs(p[1]));
    }
    return e;
}

using EditorCommands = CommandTest;

TEST_F(EditorCommands, GridAndSegmentedPlaneAreFlatMeshesFromTheOrigin) {
    struct Case {
        int number;
        bool grid;
        float width, depth;
        int xs, zs;
        int vertices, triangles;
    };
    const Case cases[] = {
        {1, true, 10000, 10000, 0, 0, 2500, 49 * 49 * 2},
        {2, false, 13, 13, 5, 5, 36, 50},
        {3, false, 8, 8, 1, 1, 4, 2},
        {4, false, 30, 10, 3, 2, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_TRUE(c.grid ? objectMakeGrid(c.number, c.width, c.depth)
                           : objectMakeSegmentedPlane(c.number, c.width, c.depth, c.xs, c.zs));
        const K3D::cMesh* m = objectGetOwn(c.number)->meshes[0];
        EXPECT_EQ(m->vertexCount, c.vertices);
        EXPECT_EQ(m->primitiveCount, c.triangles);
        const Extent e = extentOf(c.number);
        EXPECT_FLOAT_EQ(e.minX, 0);
        EXPECT_FLOAT_EQ(e.maxX, c.width);
        EXPECT_FLOAT_EQ(e.minZ, 0);
        EXPECT_FLOAT_EQ(e.maxZ, c.depth);
        EXPECT_EQ(e.maxAbsY, 0);
    }
    EXPECT_FALSE(objectMakeGrid(1, 5, 5)) << "a taken number";
    EXPECT_FALSE(objectMakeSegmentedPlane(9, 5, 5, 0, 3)) << "no cells";
}

TEST_F(EditorCommands, CollisionKindsByNumber) {
    ASSERT_TRUE(objectMakeCube(1, 2));
    objectSetPolygonCollision(1);
    EXPECT_EQ(objectGetOwn(1)->bounds.collisionType, kCollisionPolygons);
    objectSetBoxCollision(1);
    EXPECT_EQ(objectGetOwn(1)->bounds.collisionType, kCollisionBox);
    objectSetPolygonCollision(77);  // no object: nothing happens
}

// Camera at (0, 0, -10) looking down +z onto an 800 x 600 screen.
bool testCamera(cameraView& c) {
    c.position = Vec3(0, 0, -10);
    mat4LookAtLH(c.view, c.position, Vec3(0, 0, 0), Vec3(0, 1, 0));
    mat4PerspectiveFovLH(c.projection, 0.7853982f, 800.0f / 600.0f, 1.0f, 1000.0f);
    c.viewportX = c.viewportY = 0;
    c.viewportWidth = 800;
    c.viewportHeight = 600;
    return true;
}

class EditorPicking : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        engineSettings.screenWidth = 800;
        engineSettings.screenHeight = 600;
        currentCameraView = testCamera;
    }
    void TearDown() override {
        currentCameraView = nullptr;
        CommandTest::TearDown();
    }
};

// A two-limb object: one triangle per limb, limb 1 moved 3 to the right of limb 0.
void makeTwoLimbObject(int number) {
    ASSERT_TRUE(objectMakeEmpty(number, "pair", 2));
    objectRecord* o = objectGetOwn(number);
    const float triangle[9] = {-1, -1, 0, 0, 1, 0, 1, -1, 0};
    for (frameRecord* f = o->rootFrame.get(); f; f = f->firstChild.get()) {
        ASSERT_NE(f->mesh, nullptr);
        meshSetupVertexFormat(f->mesh.get(), 0x002, 3, 0);
        std::memcpy(f->mesh->vertices.data(), triangle, sizeof triangle);
        f->mesh->primitiveCount = 1;
    }
    ASSERT_TRUE(objectFinishSetup(number));
    limbSetOffset(number, 1, 3, 0, 0, 1);
}

TEST_F(EditorPicking, TheObjectUnderThePointAndTheLimbItHit) {
    makeTwoLimbObject(5);
    int centreX = 0, centreY = 0, rightX = 0, rightY = 0;
    ASSERT_TRUE(projectToScreen(0, -0.5f, 0, centreX, centreY));
    ASSERT_TRUE(projectToScreen(3, -0.5f, 0, rightX, rightY));
    EXPECT_EQ(pickObjectUnder(rightX, rightY), 5);
    EXPECT_EQ(pickedLimb(), 1);
    EXPECT_EQ(pickObjectUnder(centreX, centreY), 5);
    EXPECT_EQ(pickedLimb(), 0);
    // A nearer cube in front of limb 1 wins, and it has one limb.
    ASSERT_TRUE(objectMakeCube(6, 1));
    objectPosition(6, 2.1f, -0.35f, -3);  // on the ray to limb 1
    EXPECT_EQ(pickObjectUnder(rightX, rightY), 6);
    EXPECT_EQ(pickedLimb(), 0);
    objectHide(6);
    EXPECT_EQ(pickObjectUnder(rightX, rightY), 5) << "hidden objects are not picked";
    EXPECT_EQ(pickedLimb(), 1);
    EXPECT_EQ(pickObjectUnder(5, 5), 0);
    EXPECT_EQ(pickedLimb(), 1) << "a miss keeps the last hit";
}

}  // namespace

// The course editor's extra engine commands: its grid and plane meshes and collision by number
// (the pick of the object and limb under a point is with the other picks, picking_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "commands_fixture.h"
#include "engine3d/core/bounds_record.h"
#include "engine3d/core/editor_commands.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"

namespace {

using enginetest::CommandTest;

// The x and z range of an object's first mesh.
struct Extent {
    // Both ranges start reversed, so the first vertex replaces every limit. maxAbsY can start at 0
    // because an absolute value is never below it.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, maxAbsY = 0;
};
Extent extentOf(int object) {
    Extent e;
    // The object and its first mesh are read unchecked, so the object must have been made before
    // this is called.
    const K3D::cMesh* m = objectGetOwn(object)->meshes[0];
    for (int v = 0; v < m->vertexCount; ++v) {
        float p[3];
        // A vertex's position is its first three floats, and vertexSize is the step from one
        // vertex to the next.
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
    // A plane of xs by zs cells has (xs + 1) * (zs + 1) vertices and two triangles per cell: 3 by
    // 2 cells give 4 * 3 = 12 vertices and 3 * 2 * 2 = 12 triangles. The grid takes no cell
    // counts. Its 2500 vertices are 50 a side, so 49 cells a side.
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
        // A minimum of 0 with a maximum of the full size shows that the mesh starts at the origin
        // and is not centred on it.
        EXPECT_FLOAT_EQ(e.minX, 0);
        EXPECT_FLOAT_EQ(e.maxX, c.width);
        EXPECT_FLOAT_EQ(e.minZ, 0);
        EXPECT_FLOAT_EQ(e.maxZ, c.depth);
        EXPECT_EQ(e.maxAbsY, 0);
    }
    // Number 1 still holds the grid of the first case.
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

}  // namespace

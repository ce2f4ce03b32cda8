// Primitive meshes and objects: counts, extents, texture coordinates and the finishing switches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "commands_fixture.h"
#include "engine3d/core/primitive_mesh.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/vertex_format.h"

namespace {

using enginetest::CommandTest;
using enginetest::CopyingMesh;

// Tight, because most values compared with it are simple sums or products of the sizes passed in.
constexpr float kTol = 1e-5f;

// Borrowed mesh of the root frame, or null when there is no such object. An object that is found
// must have a root frame, as it is followed without a check.
K3D::cMesh* rootMesh(int n) {
    objectRecord* o = objectGetOwn(n);
    return o ? o->rootFrame->mesh.get() : nullptr;
}

// u, v of set 0 of vertex i.
std::pair<float, float> uvOf(const K3D::cMesh* m, int i) {
    vertexLayout l;
    fvfDecode(m->fvf, &l);
    // The vertex size is in bytes, but the layout's offsets count floats, so the cast comes after
    // the byte step. The mesh's format must include a texture set.
    const float* v = reinterpret_cast<const float*>(m->vertices.data() + i * m->vertexSize);
    return {v[l.tex[0][0]], v[l.tex[0][1]]};
}

// Read the same way as uvOf, for formats that have a normal. The result is a copy, so it can be
// kept while the mesh is edited.
Vec3 normalOf(const K3D::cMesh* m, int i) {
    vertexLayout l;
    fvfDecode(m->fvf, &l);
    const float* v = reinterpret_cast<const float*>(m->vertices.data() + i * m->vertexSize);
    return Vec3(v[l.nx], v[l.ny], v[l.nz]);
}

using Primitives = CommandTest;

TEST_F(Primitives, CountsAndFormatsOfEachShape) {
    struct Case {
        const char* what;
        bool (*make)(int);
        uint32_t fvf;
        int vertices, indices, primitiveType, primitives;
    } cases[] = {
        {"sphere", [](int n) { return objectMakeSphere(n, 2); }, 274, 169, 312, 5, 310},
        {"box", [](int n) { return objectMakeBox(n, 1, 2, 3); }, 274, 24, 36, 4, 12},
        {"half box", [](int n) { return objectMakeBoxHalfExtents(n, 1, 2, 3); }, 338, 24, 36, 4, 12},
        {"alt box", [](int n) { return objectMakeBoxAlt(n, 1, 2, 3); }, 274, 24, 36, 4, 12},
        {"quad", [](int n) { return objectMakeQuad(n, 4, 2); }, 258, 4, 6, 4, 2},
        {"plane", [](int n) { return objectMakeSquarePlane(n, 4); }, 274, 6, 0, 4, 2},
        {"back plane", [](int n) { return objectMakePlaneFacing(n, 1, 4, 2); }, 274, 6, 0, 4, 2},
        {"quad xz", [](int n) { return objectMakeQuadXZ(n, 4, 2, true); }, 338, 6, 0, 4, 2},
        {"quad xy", [](int n) { return objectMakeQuadXY(n, 4, 2); }, 338, 6, 0, 4, 2},
        {"int quad", [](int n) { return objectMakeIntQuad(n, 4.7f, 2.2f); }, 274, 4, 6, 4, 2},
        {"cells", [](int n) { return objectMakeCellPlane(n, 2, 3, 6, 4); }, 274, 24, 36, 4, 12},
        {"grid", [](int n) { return objectMakePlaneGrid(n, 10, 10, 4, 2); }, 258, 15, 48, 4, 16},
        {"lines", [](int n) { return objectMakeLineGrid(n, 50); }, 274, 100, 0, 2, 50},
        {"triangle", [](int n) { return objectMakeTriangle(n, 0, 0, 0, 1, 0, 0, 1, 1, 0); }, 274, 3, 0, 4, 1},
        {"cylinder", [](int n) { return objectMakeCylinder(n, 2); }, 274, 62, 0, 5, 60},
        {"cone", [](int n) { return objectMakeCone(n, 2); }, 274, 23, 33, 4, 11},
    };
    // Each shape gets a new number, since a maker may refuse an object that already has geometry.
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(n));
        const K3D::cMesh* m = rootMesh(n);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->fvf, c.fvf);
        EXPECT_EQ(m->vertexCount, c.vertices);
        EXPECT_EQ(m->indexCount, c.indices);
        EXPECT_EQ(m->primitiveType, c.primitiveType);
        EXPECT_EQ(m->primitiveCount, c.primitives);
        // An index equal to the vertex count would already read past the buffer.
        for (uint16_t i : m->indices) EXPECT_LT(i, c.vertices);
        ++n;
    }
}

TEST_F(Primitives, SphereOverAnObjectWithGeometryDoesNothing) {
    ASSERT_TRUE(objectMakeCube(5, 1));
    const K3D::cMesh* before = rootMesh(5);
    // The refusal must leave the old geometry alone: the mesh pointer is the same and it still has
    // a cube's 24 vertices.
    EXPECT_FALSE(objectMakeSphere(5, 3));
    EXPECT_EQ(rootMesh(5), before);
    EXPECT_EQ(before->vertexCount, 24);
}

TEST_F(Primitives, FlatShapesLoseCullingAndTexturesBoxesKeepCulling) {
    ASSERT_TRUE(objectMakeQuad(1, 1, 1));
    ASSERT_TRUE(objectMakePlane(2, 1, 1));
    ASSERT_TRUE(objectMakeTriangle(3, 0, 0, 0, 1, 0, 0, 0, 1, 0));
    ASSERT_TRUE(objectMakeBox(4, 1, 1, 1));
    for (int n : {1, 2, 3}) {
        EXPECT_EQ(rootMesh(n)->culling, 0) << n;
        // Stops the test before stages[0] is read from an empty list.
        ASSERT_FALSE(rootMesh(n)->stages.empty());
        EXPECT_EQ(rootMesh(n)->stages[0].image, 0);
    }
    EXPECT_EQ(rootMesh(4)->culling, 1);
    EXPECT_EQ(objectGet(4)->bounds.collisionType, kCollisionBox);
    // The box gets the box collision type without being marked axis aligned.
    EXPECT_EQ(objectGet(4)->bounds.axisAligned, 0);
}

TEST_F(Primitives, CubeAndBoxOfEqualSidesAreIdentical) {
    ASSERT_TRUE(objectMakeCube(1, 10));
    ASSERT_TRUE(objectMakeBox(2, 10, 10, 10));
    // The raw vertex buffers are compared, so normals and texture coordinates must match as well
    // as positions.
    EXPECT_EQ(rootMesh(1)->vertices, rootMesh(2)->vertices);
    EXPECT_EQ(rootMesh(1)->indices, rootMesh(2)->indices);
}

TEST_F(Primitives, HalfExtentsBoxSpansTwiceItsArguments) {
    ASSERT_TRUE(objectMakeBoxHalfExtents(1, 1, 2, 3));
    const boundsRecord& b = rootMesh(1)->bounds;
    EXPECT_NEAR(b.boxMax.x - b.boxMin.x, 2, kTol);
    EXPECT_NEAR(b.boxMax.y - b.boxMin.y, 4, kTol);
    EXPECT_NEAR(b.boxMax.z - b.boxMin.z, 6, kTol);
    vertexLayout l;
    fvfDecode(338, &l);
    uint32_t colour;
    // Reads the colour of vertex 0. The layout offset counts floats, hence the factor 4, and
    // memcpy takes the bits without a float conversion.
    std::memcpy(&colour, rootMesh(1)->vertices.data() + 4 * l.diffuse, 4);
    EXPECT_EQ(colour, kColourBoxColour);
}

TEST_F(Primitives, QuadSpansItsHalfSizesWithTextureOriginUpperLeft) {
    CopyingMesh m;
    ASSERT_TRUE(meshMakeQuad(&m, 2, 1));
    // The arguments are half sizes, so 2 and 1 give a quad 4 wide and 2 high. Vertex 0 is the
    // upper left corner with texture (0, 0) and vertex 3 the lower right with (1, 1).
    EXPECT_EQ(meshVertexPosition(m, 0), Vec3(-2, 1, 0));
    EXPECT_EQ(meshVertexPosition(m, 3), Vec3(2, -1, 0));
    EXPECT_EQ(uvOf(&m, 0), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(uvOf(&m, 3), std::make_pair(1.0f, 1.0f));
}

TEST_F(Primitives, GroundShadowQuadSamplesItsWindowExceptUnderModeFive) {
    // Mode and mesh maker are set before the object is made, because the texture window is chosen
    // while the quad is built. The copying mesh stands in for the renderer's own class.
    renderMode = kRendererDirect3D11;
    renderModeClassTable[1].mesh = enginetest::makeCopyingMesh;
    ASSERT_TRUE(objectMakeQuadXZ(1, 2, 2, false));
    // Starting values outside the texture range, so the first vertex replaces them.
    float umin = 9, umax = -9, vmax = -9;
    for (int i = 0; i < 6; ++i) {
        auto [u, v] = uvOf(rootMesh(1), i);
        umin = std::min(umin, u), umax = std::max(umax, u), vmax = std::max(vmax, v);
    }
    EXPECT_NEAR(umin, 0.1196f, 1e-4f);
    EXPECT_NEAR(umax, 0.2393f, 1e-4f);
    EXPECT_NEAR(vmax, 0.5f, kTol);
}

TEST_F(Primitives, BoxFacesPointOutward) {
    CopyingMesh m;
    ASSERT_TRUE(meshMakeColourBox(&m, -1, -1, -1, 1, 1, 1, kFvfPositionNormalUv));
    for (int i = 0; i < 24; ++i) {
        Vec3 p = meshVertexPosition(m, i), n = normalOf(&m, i);
        // Each corner of this box has coordinates of 1 or -1, so its dot product with an outward
        // unit normal is 1. A face turned inwards would give -1.
        EXPECT_NEAR(vec3Dot(p, n), 1, kTol) << i;
    }
}

TEST_F(Primitives, CopyThroughAMatrixIgnoresItsTranslationRow) {
    CopyingMesh source, target;
    ASSERT_TRUE(meshMakeQuad(&source, 1, 1));
    Mat4 s, t;
    mat4Scaling(s, 2, 3, 1);
    mat4Translation(t, 100, 100, 100);
    // Scaling first, then the move by 100. The copy uses the scaling alone, taking (-1, 1, 0) to
    // (-2, 3, 0), while pointTransform applies both and takes (1, 1, 1) to (102, 103, 101). The
    // target's bounds come from the scaled vertices.
    Mat4 m = s * t;
    ASSERT_TRUE(meshCopyTransformed(&target, &source, &m, source.vertexCount, source.indexCount));
    EXPECT_EQ(meshVertexPosition(target, 0), Vec3(-2, 3, 0));
    EXPECT_NEAR(target.bounds.boxMax.x, 2, kTol);
    EXPECT_EQ(pointTransform(Vec3(1, 1, 1), m), Vec3(102, 103, 101));
}

TEST_F(Primitives, SmoothingWithThresholdZeroKeepsCubeCornersSharp) {
    CopyingMesh box;
    ASSERT_TRUE(meshMakeColourBox(&box, -1, -1, -1, 1, 1, 1, kFvfPositionNormalUv));
    std::vector<Vec3> before;
    for (int i = 0; i < 24; ++i) before.push_back(normalOf(&box, i));
    meshSmoothNormals(&box, 0.0f);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(normalOf(&box, i), before[i]) << i;
    // The mesh is marked as changed even though no normal moved.
    EXPECT_EQ(box.verticesChanged, 1);
    // A wide threshold averages the three faces at each corner.
    meshSmoothNormals(&box, 2.0f);
    Vec3 n = normalOf(&box, 0);
    EXPECT_NEAR(std::fabs(n.x), 1.0f / 3, kTol);
    EXPECT_NEAR(std::fabs(n.y), 1.0f / 3, kTol);
    EXPECT_NEAR(std::fabs(n.z), 1.0f / 3, kTol);
}

TEST_F(Primitives, VertexEditsWriteOnlyWhatTheFormatHas) {
    CopyingMesh quad;  // position and texture only
    ASSERT_TRUE(meshMakeQuad(&quad, 1, 1));
    // Copy of the whole buffer: a write at a wrong offset, into position or texture data, would
    // show as a difference.
    auto bytes = quad.vertices;
    meshVertexSetNormal(&quad, 0, 1, 2, 3);
    meshVertexSetDiffuse(&quad, 0, 0x12345678);
    // Vertex 99 is past the four of the quad and is ignored.
    meshVertexSetNormal(&quad, 99, 1, 2, 3);
    EXPECT_EQ(quad.vertices, bytes);
    CopyingMesh box;
    ASSERT_TRUE(meshMakeColourBox(&box, 0, 0, 0, 1, 1, 1, kFvfPositionNormalDiffuseUv));
    meshVertexSetNormal(&box, 2, 0, 1, 0);
    meshVertexSetDiffuse(&box, 2, 0x12345678);
    EXPECT_EQ(normalOf(&box, 2), Vec3(0, 1, 0));
    vertexLayout l;
    fvfDecode(338, &l);
    uint32_t c;
    // Vertex 2 begins at 2 x vertexSize bytes, and the diffuse offset in floats is added as 4
    // bytes each.
    std::memcpy(&c, box.vertices.data() + 2 * box.vertexSize + 4 * l.diffuse, 4);
    EXPECT_EQ(c, 0x12345678u);
    EXPECT_EQ(box.verticesChanged, 1);
}

}  // namespace

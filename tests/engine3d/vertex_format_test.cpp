// Vertex sizes and offsets by format code, the vertex writers and the mesh buffer routines.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/vertex_format.h"
#include "test_mesh.h"

namespace {

using enginetest::TestMesh;

// Sizes add up from the parts a code names: 12 bytes for position code 0x002, 4 each for point
// size and specular, so the three together give 20. From 0x006 to 0x00E the position grows by one
// float a step, while 0x004 and 0x006 are both 16 bytes. A coordinate set without a size code
// takes two floats, which is the 8 in 12 + 8 + 12.
TEST(EngineVertexFormats, SizeRule) {
    struct Case {
        uint32_t fvf;
        int size;
    } cases[] = {
        {kFvfPositionUv, 20},
        {kFvfPositionNormalUv, 32},
        {kFvfPositionNormalDiffuseUv, 36},
        {0x002, 12},
        {0x004, 16},
        {0x006, 16},
        {0x008, 20},
        {0x00A, 24},
        {0x00C, 28},
        {0x00E, 32},
        {0x4002, 16},
        {0x002 | kFvfPointSize | kFvfSpecular, 20},
        // Set 0 with size code 3 is one float; set 1 with code 1 three.
        {0x002 | 0x100 | (3u << 16), 16},
        {0x002 | 0x200 | (1u << 18), 12 + 8 + 12},
        {0x002 | 0x100 | (2u << 16), 28},
        {0, 0},
    };
    // The failing code is printed in hex, since the rows differ only in their bits.
    for (const Case& c : cases) EXPECT_EQ(fvfVertexSize(c.fvf), c.size) << std::hex << c.fvf;
}

// Offsets count 4-byte words from the start of the vertex, not bytes. Here the position takes
// words 0 to 2, the normal 3 to 5, the colour 6 and the coordinates 7 and 8, which makes 9 words
// or 36 bytes.
TEST(EngineVertexFormats, OffsetTable) {
    vertexLayout l;
    ASSERT_TRUE(fvfDecode(kFvfPositionNormalDiffuseUv, &l));
    EXPECT_EQ(l.words, 9);
    EXPECT_EQ(l.bytes, 36);
    EXPECT_EQ(l.z, 2);
    EXPECT_EQ(l.nx, 3);
    EXPECT_EQ(l.nz, 5);
    EXPECT_EQ(l.diffuse, 6);
    EXPECT_EQ(l.tex[0][0], 7);
    EXPECT_EQ(l.tex[0][1], 8);
    // With every optional part present the order shows: position 0 to 2, extra float 3, normal 4
    // to 6, point size 7, diffuse 8, specular 9, set 0 in 10 and 11, set 1 in 12 to 15. Size code
    // 2 gives set 1 four floats, and 16 words are 64 bytes.
    uint32_t everything = 0x002 | kFvfExtraFloat | kFvfNormal | kFvfPointSize | kFvfDiffuse | kFvfSpecular | 0x200 |
                          (2u << 18);
    ASSERT_TRUE(fvfDecode(everything, &l));
    EXPECT_EQ(l.extra, 3);
    EXPECT_EQ(l.pointSize, 7);
    EXPECT_EQ(l.specular, 9);
    EXPECT_EQ(l.tex[1][0], 12);
    EXPECT_EQ(l.tex[1][3], 15);
    EXPECT_EQ(l.bytes, 64);
    // A position part the decoder does not count disagrees with the size rule.
    EXPECT_FALSE(fvfDecode(0x008, &l));
    EXPECT_FALSE(fvfDecode(kFvfPositionUv, nullptr));
}

TEST(EngineVertexFormats, WritersPutEachPartInItsWords) {
    // Room for two vertices of 9 words, filled with -1 so that a write outside the chosen vertex
    // or part shows up.
    std::vector<float> v(2 * 9, -1.0f);
    ASSERT_TRUE(vertexWrite(kFvfPositionNormalDiffuseUv, v.data(), 1, 1, 2, 3, 0, 1, 0, 0xFF102030u, 0.25f, 0.75f));
    // Vertex 1 starts 9 words in, one whole vertex after the start.
    const float* w = v.data() + 9;
    EXPECT_EQ(v[0], -1.0f);  // vertex 0 untouched
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[2], 3);
    EXPECT_EQ(w[4], 1);
    uint32_t colour;
    // The colour is stored as raw bits in a float's place, so it is copied out as bytes; reading
    // it as a number and converting would change it.
    std::memcpy(&colour, &w[6], 4);
    EXPECT_EQ(colour, 0xFF102030u);
    EXPECT_EQ(w[7], 0.25f);
    EXPECT_EQ(w[8], 0.75f);
    EXPECT_FALSE(vertexWrite(kFvfPositionUv, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));

    // This format is 4 words long and the buffer holds 5, so the last one guards the end. The 9s
    // passed for the normal and the coordinates have no place in the format and must not appear.
    std::vector<float> p(5, -1.0f);
    ASSERT_TRUE(vertexWrite(0x002 | kFvfPointSize, p.data(), 0, 1, 2, 3, 9, 9, 9, 0, 9, 9));
    EXPECT_EQ(p[3], 1.0f);  // point size
    EXPECT_EQ(p[4], -1.0f);

    std::vector<float> n(8, -1.0f);
    // Only position and coordinates are written, yet the coordinates must still skip the normal's
    // words 3 to 5 and land in 6 and 7.
    ASSERT_TRUE(vertexWritePositionUv(kFvfPositionNormalUv, n.data(), 0, 4, 5, 6, 0.5f, 0.5f));
    EXPECT_EQ(n[0], 4);
    EXPECT_EQ(n[3], -1.0f);  // the normal is left alone
    EXPECT_EQ(n[6], 0.5f);

    // This writer gets a mesh in place of a format code. TestMesh answers getVertexFormat by
    // decoding fvf, and the 32-byte size matches the 8 floats of the buffer.
    TestMesh mesh;
    mesh.fvf = kFvfPositionNormalUv;
    mesh.vertexSize = 32;
    std::vector<float> m(8, -1.0f);
    ASSERT_TRUE(vertexWriteByLayout(m.data(), &mesh, 0, 1, 1, 1, 0, 0, 1, 0, 0.1f, 0.2f));
    EXPECT_EQ(m[5], 1);
    EXPECT_EQ(m[7], 0.2f);
}

// Refused counts must leave the mesh as it was, both the arrays and the count fields, while a
// missing vertex size is noticed only after the old arrays have been dropped. A caller can
// therefore rely on the old contents only after the first kind of failure.
TEST(EngineMeshBuffers, AllocateRules) {
    TestMesh mesh;
    mesh.vertexSize = 32;
    ASSERT_TRUE(meshAllocate(&mesh, 4, 6));
    EXPECT_EQ(mesh.vertices.size(), 128u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    // 65536 indices is refused with the old arrays kept.
    EXPECT_FALSE(meshAllocate(&mesh, 4, 65536));
    EXPECT_EQ(mesh.indexCount, 6);
    EXPECT_EQ(mesh.vertices.size(), 128u);
    EXPECT_FALSE(meshAllocate(&mesh, -1, 3));
    EXPECT_EQ(mesh.vertexCount, 4);
    // Zero indices is a valid request: it succeeds and empties the old index list.
    ASSERT_TRUE(meshAllocate(&mesh, 3, 0));
    EXPECT_TRUE(mesh.indices.empty());
    EXPECT_EQ(mesh.indexCount, 0);
    // Without a vertex size the old arrays are already gone.
    mesh.vertexSize = 0;
    EXPECT_FALSE(meshAllocate(&mesh, 3, 3));
    EXPECT_TRUE(mesh.vertices.empty());

    // The vertex size comes from the format code, so 2 vertices of 36 bytes need 72.
    ASSERT_TRUE(meshSetupVertexFormat(&mesh, kFvfPositionNormalDiffuseUv, 2, 3));
    EXPECT_EQ(mesh.vertexSize, 36);
    EXPECT_EQ(mesh.vertices.size(), 72u);
    // Setting up the 32-bit list clears the 16-bit one, so the mesh does not hold both.
    ASSERT_TRUE(meshSetupVertexFormat32(&mesh, kFvfPositionUv, 2, 3));
    EXPECT_EQ(mesh.indices32.size(), 3u);
    EXPECT_TRUE(mesh.indices.empty());
    // Without a manager that says so, no 32-bit list past 65535 entries, and nothing is freed.
    EXPECT_FALSE(meshSetupVertexFormat32(&mesh, kFvfPositionUv, 2, 70000));
    EXPECT_EQ(mesh.indices32.size(), 3u);
}

TEST(EngineMeshBuffers, SetFromArrayAndRangeCopies) {
    // Three vertices of five floats, position then coordinates, 20 bytes apiece.
    float tri[15] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    TestMesh a;
    ASSERT_TRUE(meshSetFromArray(&a, kFvfPositionUv, 20, tri, 3, K3D::kTriangleList));
    EXPECT_EQ(a.drawVertexCount, 3);
    EXPECT_EQ(a.primitiveCount, 1);
    EXPECT_EQ(std::memcmp(a.vertices.data(), tri, sizeof tri), 0);

    TestMesh b;
    b.vertexSize = 20;
    ASSERT_TRUE(meshAllocate(&b, 6, 6));
    // The arguments are source, target, first target vertex and count. Vertex 3 of 20 bytes starts
    // at byte 60; starting at 4 would need 7 vertices where the target has 6.
    EXPECT_TRUE(meshCopyVertices(&a, &b, 3, 3));
    EXPECT_EQ(std::memcmp(b.vertices.data() + 60, tri, sizeof tri), 0);
    EXPECT_FALSE(meshCopyVertices(&a, &b, 4, 3));  // past the end of the target

    a.indices = {0, 1, 2};
    EXPECT_TRUE(meshCopyIndices(&a, &b, 3, 3));
    // Copied indices still number the source's vertices. Adding 3 makes {0, 1, 2} into {3, 4, 5},
    // matching where the vertices went, and the entries before the range stay 0.
    EXPECT_TRUE(meshOffsetIndices(&b, 3, 3, 3));
    EXPECT_EQ(b.indices, (std::vector<uint16_t>{0, 0, 0, 3, 4, 5}));
    EXPECT_FALSE(meshCopyIndices(&a, &b, 4, 3));
    EXPECT_FALSE(meshCopyIndices(&a, &b, 0, 4));  // more than the source holds
    // Two entries from 5 would end at 7, past the six held.
    EXPECT_FALSE(meshOffsetIndices(&b, 5, 2, 1));
    EXPECT_FALSE(meshCopyVertices(nullptr, &b, 0, 1));
}

// Every second strip triangle has its first two corners swapped to keep the winding: 10, 11, 12,
// 13 gives (10, 11, 12) and then (12, 11, 13). A fan repeats its first corner in each triangle. An
// empty index list means the vertices are taken in order, with vertexCount giving their number.
TEST(EngineMeshBuffers, StripsAndFansBecomeLists) {
    struct Case {
        const char* name;
        int type;
        std::vector<uint16_t> indices;
        int vertexCount;
        std::vector<uint16_t> list;
    } cases[] = {
        {"indexed strip", K3D::kTriangleStrip, {10, 11, 12, 13}, 14, {10, 11, 12, 12, 11, 13}},
        {"strip of six vertices", K3D::kTriangleStrip, {}, 6, {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5}},
        {"fan of five vertices", K3D::kTriangleFan, {}, 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"indexed fan", K3D::kTriangleFan, {7, 3, 5, 1}, 8, {7, 3, 5, 7, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesh mesh;
        mesh.primitiveType = c.type;
        mesh.indices = c.indices;
        mesh.indexCount = static_cast<int>(c.indices.size());
        mesh.vertexCount = c.vertexCount;
        // A value no conversion would produce, so the check below shows that the field is left
        // alone.
        mesh.drawVertexCount = 99;
        ASSERT_TRUE(meshStripFanToList(&mesh));
        EXPECT_EQ(mesh.indices, c.list);
        EXPECT_EQ(mesh.indexCount, static_cast<int>(c.list.size()));
        EXPECT_EQ(mesh.primitiveType, K3D::kTriangleList);
        EXPECT_EQ(mesh.indicesChanged, 1);
        EXPECT_EQ(mesh.drawVertexCount, 99);
    }
    TestMesh list;
    EXPECT_FALSE(meshStripFanToList(&list));

    // Vertex numbers past 16 bits go into the wide list rather than wrapping.
    TestMesh big;
    // 70000 strip vertices make 69998 triangles and three times as many indices, the last being
    // 69999, which 16 bits cannot hold.
    big.primitiveType = K3D::kTriangleStrip;
    big.vertexCount = 70000;
    ASSERT_TRUE(meshStripFanToList(&big));
    EXPECT_TRUE(big.indices.empty());
    ASSERT_EQ(big.indices32.size(), 3u * 69998);
    EXPECT_EQ(big.indices32.back(), 69999u);
    EXPECT_EQ(big.indexCount, 3 * 69998);
}

// A mesh of position-only vertices at the given points.
void setPoints(TestMesh& mesh, const std::vector<Vec3>& points, uint32_t fvf = 0x002) {
    // The ASSERT leaves only this helper when it fails; the calling test runs on. The mesh is set
    // up with no indices, so tests that need them fill both the list and indexCount.
    ASSERT_TRUE(meshSetupVertexFormat(&mesh, fvf, static_cast<int>(points.size()), 0));
    for (size_t i = 0; i < points.size(); ++i) meshSetVertexPosition(mesh, static_cast<int>(i), points[i]);
}

TEST(EngineMeshBuffers, UnsharingGivesOneVertexPerIndex) {
    TestMesh mesh;
    setPoints(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh.indices = {0, 1, 2, 2, 1, 3};
    mesh.indexCount = 6;
    // Index 3 names old vertex 2 and index 5 names old vertex 3, so new vertices 3 and 5 take
    // their positions.
    ASSERT_TRUE(meshUnshareVertices(&mesh));
    EXPECT_EQ(mesh.vertexCount, 6);
    EXPECT_EQ(mesh.drawVertexCount, 6);
    EXPECT_EQ(mesh.primitiveCount, 2);
    EXPECT_EQ(mesh.indexCount, 0);
    EXPECT_TRUE(mesh.indices.empty());
    EXPECT_EQ(meshVertexPosition(mesh, 3), Vec3(0, 1, 0));
    EXPECT_EQ(meshVertexPosition(mesh, 5), Vec3(1, 1, 0));
    // The map goes from old vertex to new, and the last copy wins: old vertex 1 is used by indices
    // 1 and 4 and maps to 4, old vertex 2 by 2 and 3 and maps to 3.
    EXPECT_EQ(unshareVertexMap, (std::vector<int32_t>{0, 4, 3, 5}));

    // An index past the vertices is refused before anything is read.
    TestMesh bad;
    setPoints(bad, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    bad.indices = {0, 1, 7};
    bad.indexCount = 3;
    EXPECT_FALSE(meshUnshareVertices(&bad));
    EXPECT_EQ(bad.vertexCount, 3);
}

TEST(EngineMeshBuffers, WeldingAndCollapsing) {
    TestMesh mesh;
    setPoints(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1.001f, 0, 0}, {0, 1.001f, 0}, {5, 5, 5}});
    mesh.indices = {0, 1, 2, 3, 4, 5};
    mesh.indexCount = 6;
    // Vertices 3 and 4 lie 0.001 from vertices 1 and 2, within the 0.01 tolerance, so their
    // indices change to the earlier vertex. Vertex 5 has no near neighbour and keeps its number.
    meshWeldVertices(&mesh, 0.01f);
    EXPECT_EQ(mesh.indices, (std::vector<uint16_t>{0, 1, 2, 1, 2, 5}));

    // Two triangles, one with normals towards +x, one towards -x.
    TestMesh facing;
    ASSERT_TRUE(meshSetupVertexFormat(&facing, 0x002 | kFvfNormal, 6, 0));
    for (int i = 0; i < 6; ++i) {
        float nx = i < 3 ? 1.0f : -1.0f;
        // The points (i, i * i, 1) are all different, so a collapsed triangle is easy to tell: its
        // corners all move to its first one, here (0, 0, 1).
        vertexWrite(facing.fvf, facing.vertices.data(), i, float(i), float(i * i), 1, nx, 0, 0, 0, 0, 0);
    }
    meshCollapseFacing(&facing, 4);
    EXPECT_EQ(meshVertexPosition(facing, 1), Vec3(0, 0, 1));
    EXPECT_EQ(meshVertexPosition(facing, 2), Vec3(0, 0, 1));
    EXPECT_EQ(meshVertexPosition(facing, 4), Vec3(4, 16, 1));
}

TEST(EngineMeshBuffers, SharingAnEffect) {
    TestMesh a, b;
    auto* effect = reinterpret_cast<K3D::cSpecialEffect*>(&b);  // only compared, never used
    a.effect = effect;
    a.shaderSkinned = 1;
    std::strcpy(a.effectFile, "3d/shaders/water.fx");
    // The effect, its skinning mark and its file name go from the second mesh to the first, and
    // both meshes end up marked as sharing, the source included.
    meshShareEffect(&b, &a, true);
    EXPECT_EQ(b.effect, effect);
    EXPECT_EQ(b.shaderSkinned, 1);
    EXPECT_STREQ(b.effectFile, "3d/shaders/water.fx");
    EXPECT_EQ(b.effectShared, 1);
    EXPECT_EQ(a.effectShared, 1);
}

}  // namespace

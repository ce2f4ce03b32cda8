// The render modes' mesh classes: the layout query, the conversions through a D3DX mesh, the
// tangent and blend extensions, copies, and records that cannot be converted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/mesh_dx11.h"
#include "engine3d/core/mesh_dx9.h"
#include "engine3d/core/vertex_format.h"
#include "engine_fixture.h"

namespace {

using K3D::cMeshDX;
using K3D::cMeshDX11;

// Describes an element in stream 0 with the default method. The offset is in bytes, while
// vertexLayout counts in four-byte words.
D3DVERTEXELEMENT9 el(WORD offset, BYTE type, BYTE usage, BYTE index = 0) {
    return {0, offset, type, D3DDECLMETHOD_DEFAULT, usage, index};
}

// Unit square in the xy plane as two triangles, positions only or with what the format adds;
// set 0 runs u along x and v along y.
void square(K3D::cMesh& m, uint32_t fvf) {
    // A failed ASSERT leaves this helper but not the test that called it, so the caller would go
    // on with an unfilled mesh.
    ASSERT_TRUE(meshSetupVertexFormat(&m, fvf, 4, 6));
    vertexLayout l;
    m.getVertexFormat(l);
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int v = 0; v < 4; ++v) {
        float* f = reinterpret_cast<float*>(m.vertices.data() + v * m.vertexSize);
        // The layout's positions count floats from the start of the vertex, so they index f
        // directly.
        f[l.x] = corners[v][0], f[l.y] = corners[v][1], f[l.z] = 0;
        // Without a coordinate set there is nowhere to put u and v, and the write is skipped.
        if (fvfTextureSets(fvf) > 0) f[l.tex[0][0]] = corners[v][0], f[l.tex[0][1]] = corners[v][1];
    }
    // Both triangles wind the same way and share the edge from 1 to 2, so their normals agree.
    m.indices = {0, 1, 2, 2, 1, 3};
    m.primitiveType = K3D::kTriangleList;
    m.primitiveCount = 2;
    m.drawVertexCount = 4;
}

// Reads one float by its word position. Copying the bytes avoids viewing a byte array as floats.
float word(const K3D::cMesh& m, int vertex, int at) {
    float f;
    std::memcpy(&f, m.vertices.data() + vertex * m.vertexSize + 4 * at, 4);
    return f;
}

// Collects elements up to the end marker, whose stream is 0xFF, so the marker is not counted.
std::vector<D3DVERTEXELEMENT9> elementsOf(const K3D::cMesh& m) {
    std::vector<D3DVERTEXELEMENT9> out;
    for (const D3DVERTEXELEMENT9& e : m.declaration) {
        if (e.Stream == 0xFF) break;
        out.push_back(e);
    }
    return out;
}

// Returns null when no element matches. The pointer leads into the mesh's own declaration, so use
// it before the next call that changes the layout.
const D3DVERTEXELEMENT9* findElement(const K3D::cMesh& m, BYTE usage, BYTE index = 0) {
    for (const D3DVERTEXELEMENT9& e : m.declaration) {
        if (e.Stream == 0xFF) break;
        if (e.Usage == usage && e.UsageIndex == index) return &e;
    }
    return nullptr;
}

// A record laid out by a declaration, without arrays.
void declare(cMeshDX& m, std::vector<D3DVERTEXELEMENT9> elements, int size) {
    // The marker ends the list for whoever walks it. The vector is a copy, so the caller's list is
    // not touched.
    elements.push_back(D3DDECL_END());
    ASSERT_TRUE(m.setDeclaration(elements.data(), size, 0, 0));
}

class MeshClasses : public enginetest::EngineTest {};

TEST_F(MeshClasses, TheLayoutOfADeclarationCountsWordsAndShowsTheTangentFrameAsSetsOneAndTwo) {
    cMeshDX m;
    declare(m,
            {el(0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION), el(12, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL),
             el(24, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0), el(28, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 1),
             el(32, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TEXCOORD, 0), el(44, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TANGENT),
             el(56, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_BINORMAL), el(68, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 9)},
            76);
    vertexLayout l;
    ASSERT_TRUE(m.getVertexFormat(l));
    // Byte offsets divided by 4: 76 bytes are 19 words, the normal at byte 12 is word 3, and set 0
    // at byte 32 is word 8.
    EXPECT_EQ(l.words, 19);
    EXPECT_EQ(l.bytes, 76);
    EXPECT_EQ(l.z, 2);
    EXPECT_EQ(l.nx, 3);
    EXPECT_EQ(l.diffuse, 6);
    EXPECT_EQ(l.specular, 7);
    EXPECT_EQ(l.tex[0][0], 8);
    EXPECT_EQ(l.tex[0][2], 10);
    // Set 0 has three floats, so its fourth position is reported as 0.
    EXPECT_EQ(l.tex[0][3], 0);
    // The tangent at byte 44 starts at word 11 and the binormal at byte 56 at word 14. Four
    // consecutive positions are filled for each, although each holds three floats.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(l.tex[1][k], 11 + k);
        EXPECT_EQ(l.tex[2][k], 14 + k);
    }
    // A mesh described by a declaration carries format code 0; other code can tell the two kinds
    // apart by it.
    EXPECT_EQ(m.fvf, 0u);
}

TEST_F(MeshClasses, UnderDirect3D11TheLayoutComesFromTheCodeAndADeclarationGivesZeros) {
    cMeshDX11 m;
    vertexLayout l;
    EXPECT_TRUE(m.getVertexFormat(l));
    EXPECT_EQ(l.bytes, 0);
    m.fvf = kFvfPositionNormalUv;
    m.getVertexFormat(l);
    // Position 12, normal 12 and coordinates 8 bytes; the coordinates begin at word 6.
    EXPECT_EQ(l.bytes, 32);
    EXPECT_EQ(l.tex[0][0], 6);
    // Meshes there keep the layout they were built with.
    square(m, kFvfPositionUv);
    const std::vector<uint8_t> before = m.vertices;
    m.convertFvf(kFvfPositionNormalUv);
    m.computeNormals();
    m.addNormals();
    m.extendDeclaration(nullptr, true, true, true, true, true, 0);
    cMeshDX other;
    // The source is empty and the result is still true while nothing is copied, so under this
    // class a true return does not mean the data was taken over.
    EXPECT_TRUE(m.copyFrom(other, 3, 3));
    EXPECT_EQ(m.vertices, before);
    EXPECT_EQ(m.fvf, kFvfPositionUv);
    EXPECT_EQ(m.indicesChanged, 0);
}

TEST_F(MeshClasses, ConvertingToAnotherCodeKeepsTheSharedPartsAndFlagsTheIndices) {
    cMeshDX m;
    square(m, kFvfPositionUv);
    // Asking for the code the mesh already has is no conversion, so the index flag stays down.
    m.convertFvf(kFvfPositionUv);
    EXPECT_EQ(m.indicesChanged, 0);
    m.convertFvf(kFvfPositionNormalUv);
    EXPECT_EQ(m.fvf, kFvfPositionNormalUv);
    EXPECT_EQ(m.vertexSize, 32);
    EXPECT_EQ(m.vertices.size(), 4u * 32);
    EXPECT_EQ(m.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(m.indicesChanged, 1);
    // Vertex 3 is the corner (1, 1), the one where x, y and v all differ from 0.
    EXPECT_FLOAT_EQ(word(m, 3, 0), 1.0f);
    EXPECT_FLOAT_EQ(word(m, 3, 1), 1.0f);
    EXPECT_FLOAT_EQ(word(m, 3, 7), 1.0f);  // v of set 0 after the normal
}

TEST_F(MeshClasses, NormalsAreComputedAndAddedOnlyWhereMissing) {
    cMeshDX m;
    square(m, kFvfPosition);
    m.computeNormals();  // no normal to write: the record comes back as it was
    EXPECT_EQ(m.vertexSize, 12);
    // The flag goes up even though no normal could be written, so it does not prove that data
    // changed.
    EXPECT_EQ(m.indicesChanged, 1);
    m.addNormals();
    EXPECT_EQ(m.fvf, kFvfPosition | kFvfNormal);
    ASSERT_EQ(m.vertexSize, 24);
    // The square is flat, so normals point along z. Their sign depends on the winding convention,
    // so just the size is tested.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(std::fabs(word(m, v, 5)), 1.0f, 1e-5f) << v;
    const std::vector<uint8_t> once = m.vertices;
    m.indicesChanged = 0;
    // Normals are already there, so the bytes stay the same, yet the indices are flagged again.
    m.addNormals();
    EXPECT_EQ(m.vertices, once);
    EXPECT_EQ(m.indicesChanged, 1);
}

TEST_F(MeshClasses, StripsBecomeListsAndUnindexedRecordsGetTheirSequence) {
    cMeshDX strip;
    square(strip, kFvfPositionNormalUv);
    // A strip of four indices is two triangles. Every second one is turned round to keep the
    // winding, so 1, 2, 3 is listed as 2, 1, 3.
    strip.indices = {0, 1, 2, 3};
    strip.indexCount = 4;
    strip.primitiveType = K3D::kTriangleStrip;
    strip.computeNormals();
    EXPECT_EQ(strip.primitiveType, K3D::kTriangleList);
    EXPECT_EQ(strip.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));

    cMeshDX loose;
    ASSERT_TRUE(meshSetupVertexFormat(&loose, kFvfPositionNormalUv, 6, 0));
    // Six vertices without indices are two separate triangles; the conversion numbers them 0 to 5.
    loose.primitiveCount = 2;
    loose.computeNormals();
    EXPECT_EQ(loose.indices, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(loose.indexCount, 6);
}

TEST_F(MeshClasses, FacesNeedingMoreThanSixteenBitsOfIndicesComeBackOneVertexPerCorner) {
    cMeshDX m;
    ASSERT_TRUE(meshSetupVertexFormat(&m, kFvfPositionNormalUv, 3, 0));
    // The smallest face count that goes too far: 21845 faces give 65535 corners, one more gives
    // 65538.
    const int faces = 21846;  // 65538 corners
    for (int i = 0; i < 3 * faces; ++i) m.indices.push_back(static_cast<uint16_t>(i % 3));
    m.indexCount = 3 * faces;
    m.primitiveCount = faces;
    m.computeNormals();
    // Three shared vertices turn into 65538 separate ones. The indices go away, and the face count
    // stays the same.
    EXPECT_EQ(m.vertexCount, 3 * faces);
    EXPECT_TRUE(m.indices.empty());
    EXPECT_EQ(m.indexCount, 0);
    EXPECT_EQ(m.vertices.size(), static_cast<size_t>(3 * faces) * 32);
    EXPECT_EQ(m.primitiveCount, faces);
    // Now too big to convert: left as it is.
    m.indicesChanged = 0;
    m.convertFvf(kFvfPositionUv);
    EXPECT_EQ(m.fvf, kFvfPositionNormalUv);
    EXPECT_EQ(m.indicesChanged, 0);
}

TEST_F(MeshClasses, BlendDataKeepsTheFourStrongestBonesAndNeedsBones) {
    cMeshDX m;
    square(m, kFvfPosition | kFvfNormal);
    // Blend data is asked for while the mesh has no bones, so neither elements nor the skinning
    // mark are added.
    m.extendDeclaration(nullptr, false, false, false, false, true, 0);
    EXPECT_EQ(findElement(m, D3DDECLUSAGE_TEXCOORD, 1), nullptr);
    EXPECT_EQ(m.shaderSkinned, 0);
    EXPECT_EQ(m.vertexSize, 24);

    // Vertex 0 under six bones, vertex 1 under two equal ones, vertex 2 under none.
    const float weights[6] = {0.1f, 0.3f, 0.3f, 0.05f, 0.2f, 0.4f};
    m.bones.resize(6);
    m.boneCount = 6;
    for (int b = 0; b < 6; ++b) {
        m.bones[b].vertexIndices = {0};
        m.bones[b].weights = {weights[b]};
        // Bones 3 and 4 also hold vertex 1 at 0.5 each, to show how equal weights are ordered.
        if (b == 3 || b == 4) {
            m.bones[b].vertexIndices.push_back(1);
            m.bones[b].weights.push_back(0.5f);
        }
        m.bones[b].vertexCount = static_cast<int32_t>(m.bones[b].weights.size());
    }
    m.bones[0].vertexIndices.push_back(99);  // a vertex that does not exist
    m.bones[0].weights.push_back(1.0f);
    m.bones[0].vertexCount = 2;
    m.extendDeclaration(nullptr, false, false, false, false, true, 0);
    const D3DVERTEXELEMENT9* w = findElement(m, D3DDECLUSAGE_TEXCOORD, 1);
    const D3DVERTEXELEMENT9* b = findElement(m, D3DDECLUSAGE_TEXCOORD, 2);
    ASSERT_TRUE(w && b);
    // Position and normal take 24 bytes; four weight floats reach to 40 and four bone floats to
    // 56.
    EXPECT_EQ(w->Offset, 24);
    EXPECT_EQ(b->Offset, 40);
    ASSERT_EQ(m.vertexSize, 56);
    EXPECT_EQ(m.shaderSkinned, 1);
    // For vertex 0 the weights sort to 0.4, 0.3, 0.3, 0.2, and 0.1 and 0.05 are dropped. The rest
    // are not rescaled, so they add up to 1.2. Equal weights keep the lower bone first.
    const float expectWeights[3][4] = {{0.4f, 0.3f, 0.3f, 0.2f}, {0.5f, 0.5f, 0, 0}, {0, 0, 0, 0}};
    // Bone numbers are stored as floats. An unused slot reads bone 0, and its weight of 0 keeps it
    // without effect.
    const float expectBones[3][4] = {{5, 1, 2, 4}, {3, 4, 0, 0}, {0, 0, 0, 0}};
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(word(m, v, 6 + k), expectWeights[v][k]) << v << " " << k;
            EXPECT_FLOAT_EQ(word(m, v, 10 + k), expectBones[v][k]) << v << " " << k;
        }
}

TEST_F(MeshClasses, ModeTwoPutsTheBlendDataInThePlaceOfTrailingCoordinateSets) {
    cMeshDX m;
    // Position and two coordinate sets of two floats, 12 + 16 = 28 bytes before the blend data.
    square(m, kFvfPosition | (2u << kFvfTexCountShift));
    // The bone holds no vertices; that the mesh has a bone is enough for the elements to be added.
    m.bones.resize(1);
    m.boneCount = 1;
    m.extendDeclaration(nullptr, false, false, false, false, true, 2);
    // Set 1 of two floats went; sets 1 and 2 of four floats follow set 0.
    ASSERT_EQ(m.vertexSize, 52);
    vertexLayout l;
    ASSERT_TRUE(m.getVertexFormat(l));
    // Set 0 fills words 3 and 4, the weights 5 to 8 and the bone numbers 9 to 12, which makes 13
    // words or 52 bytes.
    EXPECT_EQ(l.tex[0][1], 4);
    EXPECT_EQ(l.tex[1][0], 5);
    EXPECT_EQ(l.tex[1][3], 8);
    EXPECT_EQ(l.tex[2][0], 9);
    EXPECT_EQ(m.shaderSkinned, 1);
}

TEST_F(MeshClasses, ATangentIsAddedOnlyWhenMissingAndFollowsTheCoordinates) {
    cMeshDX m;
    square(m, kFvfPositionNormalUv);
    m.extendDeclaration(nullptr, false, true, false, false, false, 0);
    const D3DVERTEXELEMENT9* t = findElement(m, D3DDECLUSAGE_TANGENT);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Offset, 32);
    ASSERT_EQ(m.vertexSize, 44);
    EXPECT_EQ(m.vertexCount, 4);
    // u grows along x, so the tangent lies along x. Byte offset 32 is word 8, and the sign is left
    // open.
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(std::fabs(word(m, v, 8)), 1.0f, 1e-5f) << v;
    vertexLayout l;
    m.getVertexFormat(l);
    EXPECT_EQ(l.tex[1][0], 8);

    const std::vector<uint8_t> once = m.vertices;
    // The mesh has a tangent by now, so a repeated request must not add a second one or alter the
    // vertices.
    m.extendDeclaration(nullptr, false, true, false, false, false, 0);
    EXPECT_EQ(m.vertexSize, 44);
    EXPECT_EQ(m.vertices, once);
}

TEST_F(MeshClasses, ACopyTakesLayoutArraysAndCounts) {
    cMeshDX source;
    square(source, kFvfPositionNormalUv);
    // The copy has to arrive at 2 primitives although the source's own count is 0.
    source.primitiveCount = 0;
    source.drawVertexCount = 6;
    cMeshDX copy;
    ASSERT_TRUE(copy.copyFrom(source, 6, 4));
    EXPECT_EQ(copy.fvf, source.fvf);
    EXPECT_EQ(copy.vertexSize, 32);
    EXPECT_EQ(copy.vertices, source.vertices);
    EXPECT_EQ(copy.indices, source.indices);
    EXPECT_EQ(copy.primitiveCount, 2);
    // Arrays sized for fewer vertices than the source holds take what fits.
    cMeshDX small;
    // Room for 3 indices and 2 vertices: the copy stops at 2 * 32 = 64 bytes and three indices
    // instead of failing.
    ASSERT_TRUE(small.copyFrom(source, 3, 2));
    EXPECT_EQ(small.vertices.size(), 64u);
    EXPECT_EQ(small.indices, (std::vector<uint16_t>{0, 1, 2}));
    // 70000 is more than sixteen-bit indices can address, and the copy is refused.
    EXPECT_FALSE(small.copyFrom(source, 70000, 2));
    // Onto itself nothing is lost.
    ASSERT_TRUE(source.copyFrom(source, 6, 4));
    EXPECT_EQ(source.vertices, copy.vertices);
}

TEST_F(MeshClasses, ADeclarationCopyKeepsTheDeclaration) {
    cMeshDX source;
    square(source, kFvfPositionNormalUv);
    source.extendDeclaration(nullptr, false, true, false, false, false, 0);
    // Adding the tangent moved the mesh from a format code to a declaration; without this the copy
    // below would test the wrong path.
    ASSERT_EQ(source.fvf, 0u);
    cMeshDX copy;
    ASSERT_TRUE(copy.copyFrom(source, 6, 4));
    EXPECT_EQ(copy.fvf, 0u);
    EXPECT_EQ(copy.vertexSize, 44);
    EXPECT_EQ(elementsOf(copy).size(), elementsOf(source).size());
    EXPECT_EQ(copy.vertices, source.vertices);
    // Dropping the declaration returns to the base code.
    copy.baseFvf = kFvfPositionNormalUv;
    // Filled so that the later check can see dropDeclaration empty it. The stride goes back from
    // 44 to the 32 bytes of the base code.
    copy.baseVertices = copy.vertices;
    copy.dropDeclaration();
    EXPECT_EQ(copy.fvf, kFvfPositionNormalUv);
    EXPECT_EQ(copy.vertexSize, 32);
    EXPECT_TRUE(copy.baseVertices.empty());
}

TEST_F(MeshClasses, RecordsWithBadNumbersAreLeftAloneOrStayConsistent) {
    // The numbers replace those of a valid square. A bytes value of 0 means its vertex array keeps
    // its size.
    struct Case {
        const char* what;
        int vertexCount, primitiveCount, drawVertexCount;
        size_t bytes;
    } cases[] = {
        {"no faces", 4, 0, 0, 4 * 32},
        {"negative vertices", -3, 2, 4, 0},
        {"too many vertices", 70000, 2, 4, 0},
        {"counts beyond the arrays", 4, 50, 4, 32},
        {"array shorter than the count", 40, 2, 4, 32},
    };
    for (const Case& c : cases) {
        cMeshDX m;
        square(m, kFvfPositionNormalUv);
        m.vertexCount = c.vertexCount;
        m.primitiveCount = c.primitiveCount;
        m.drawVertexCount = c.drawVertexCount;
        if (c.bytes) m.vertices.resize(c.bytes);
        // The calls run one after another on the same record, so each one meets whatever state the
        // previous left behind.
        m.computeNormals();
        m.convertFvf(kFvfPositionUv);
        m.addNormals();
        m.extendDeclaration(nullptr, true, true, true, true, true, 2);
        // A count outside the convertible range is left alone, so size and count need to agree
        // only inside it.
        if (m.vertexCount > 0 && m.vertexCount <= K3D::kMaxConvertedVertices) {
            EXPECT_EQ(m.vertices.size(), static_cast<size_t>(m.vertexCount) * m.vertexSize) << c.what;
        }
        // Whatever the calls did, an index must not point past the vertices, or drawing would read
        // beyond them.
        for (size_t i = 0; i < m.indices.size() && m.vertexCount > 0; ++i)
            EXPECT_LT(m.indices[i], m.vertexCount) << c.what;
    }
}

}  // namespace

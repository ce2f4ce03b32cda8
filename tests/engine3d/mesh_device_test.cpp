// The Direct3D 9 mesh on a real device: its vertex declaration, given back with the mesh, and
// the copies between the record and vertex and index buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "device_fixture.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/mesh_dx9.h"
#include "engine3d/core/primitive_mesh.h"

namespace {

// Copies a small quad between a cMeshDX's own vectors and real device buffers, then compares what
// comes back. The helpers create raw buffers and read them by locking; a created buffer belongs to
// the test, which must release it before the fixture checks the device's references. Places in a
// buffer count vertices or indices, not bytes.
class MeshDevice : public enginetest::DeviceTest {
protected:
    IDirect3DVertexBuffer9* vertexBuffer(UINT bytes) {
        IDirect3DVertexBuffer9* b = nullptr;
        // An ASSERT cannot stand in a function that returns a value, so a failure is only recorded
        // here and the caller has to check the pointer.
        EXPECT_EQ(device_->CreateVertexBuffer(bytes, 0, 0, D3DPOOL_MANAGED, &b, nullptr), D3D_OK);
        return b;
    }
    IDirect3DIndexBuffer9* indexBuffer(UINT count, D3DFORMAT format) {
        IDirect3DIndexBuffer9* b = nullptr;
        EXPECT_EQ(device_->CreateIndexBuffer(count * (format == D3DFMT_INDEX32 ? 4 : 2), 0, format, D3DPOOL_MANAGED, &b,
                                             nullptr),
                  D3D_OK);
        return b;
    }
    template <typename T, typename Buffer>
    std::vector<T> contents(Buffer* b, size_t count) {
        std::vector<T> out(count);
        void* data = nullptr;
        // Offset and size 0 lock the whole buffer, so count must not ask for more than it holds.
        // If the lock fails, the zeros in out are returned.
        if (b->Lock(0, 0, &data, D3DLOCK_READONLY) == D3D_OK) {
            std::memcpy(out.data(), data, count * sizeof(T));
            b->Unlock();
        }
        return out;
    }
};

TEST_F(MeshDevice, ADeclarationMeshHoldsADeviceDeclarationUntilItGoes) {
    {
        K3D::cMeshDX m;
        ASSERT_TRUE(meshMakeQuad(&m, 1, 1));
        m.extendDeclaration(nullptr, false, true, false, false, false, 0);
        ASSERT_EQ(m.fvf, 0u);
        EXPECT_NE(m.vertexDeclaration, nullptr);
        // Built again on the next change, the old one given back.
        m.extendDeclaration(nullptr, false, false, true, false, false, 0);
        EXPECT_NE(m.vertexDeclaration, nullptr);
    }
    // The fixture checks that the device's last reference goes with it.
}

TEST_F(MeshDevice, VerticesGoToTheirPlaceInTheBufferAndComeBack) {
    K3D::cMeshDX m;
    ASSERT_TRUE(meshMakeQuad(&m, 1, 1));
    const size_t bytes = m.vertices.size();
    IDirect3DVertexBuffer9* b = vertexBuffer(static_cast<UINT>(bytes + 2 * m.vertexSize));
    ASSERT_TRUE(b);
    ASSERT_TRUE(m.writeVertices(nullptr, b, 2));
    std::vector<uint8_t> held = contents<uint8_t>(b, bytes + 2 * m.vertexSize);
    EXPECT_TRUE(std::equal(m.vertices.begin(), m.vertices.end(), held.begin() + 2 * m.vertexSize));
    // Past the end of the buffer nothing is written; a negative place is refused.
    EXPECT_TRUE(m.writeVertices(nullptr, b, 1000));
    EXPECT_FALSE(m.writeVertices(nullptr, b, -1));
    EXPECT_FALSE(m.writeVertices(nullptr, nullptr, 0));
    K3D::cMeshDX back;
    // Room for the two leading vertices as well, so that the read covers the buffer from end to
    // end.
    ASSERT_TRUE(meshSetupVertexFormat(&back, m.fvf, m.vertexCount + 2, 0));
    ASSERT_TRUE(back.readVertices(nullptr, b));
    EXPECT_TRUE(std::equal(held.begin(), held.end(), back.vertices.begin()));
    b->Release();
}

TEST_F(MeshDevice, IndicesAreWrittenInTheBuffersWidth) {
    K3D::cMeshDX m;
    ASSERT_TRUE(meshMakeQuad(&m, 1, 1));
    const std::vector<uint16_t> list = m.indices;
    const size_t n = list.size();
    IDirect3DIndexBuffer9* narrow = indexBuffer(static_cast<UINT>(n + 3), D3DFMT_INDEX16);
    IDirect3DIndexBuffer9* wide = indexBuffer(static_cast<UINT>(n + 3), D3DFMT_INDEX32);
    ASSERT_TRUE(narrow && wide);
    ASSERT_TRUE(m.writeIndices(narrow, 3));
    ASSERT_TRUE(m.writeIndices(wide, 0));
    // Order matters: this overlaps the write from 0 and replaces everything from place 3 on, so
    // the first three entries still come from writeIndices.
    ASSERT_TRUE(m.writeIndices32(wide, 3));
    const std::vector<uint16_t> a = contents<uint16_t>(narrow, n + 3);
    const std::vector<uint32_t> b = contents<uint32_t>(wide, n + 3);
    for (size_t k = 0; k < n; ++k) {
        EXPECT_EQ(a[3 + k], list[k]);
        EXPECT_EQ(b[3 + k], list[k]);
    }
    // Sixteen-bit values copied unwidened would pair up: 0 and 1 would read back as the single
    // number 65536.
    EXPECT_EQ(b[0], list[0]);
    EXPECT_EQ(b[1], list[1]);
    // Sized to the buffer's n + 3 entries and cleared, so that a match can only come from the
    // read; list keeps the original.
    m.indices.assign(n + 3, 0);
    ASSERT_TRUE(m.readIndices(narrow));
    EXPECT_TRUE(std::equal(list.begin(), list.end(), m.indices.begin() + 3));
    EXPECT_FALSE(m.writeIndices(nullptr, 0));
    EXPECT_FALSE(m.writeIndices32(wide, -2));
    narrow->Release();
    wide->Release();
}

}  // namespace

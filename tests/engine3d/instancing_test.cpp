// Instancing objects: the Direct3D 9 buffer and its second stream on a real device, the Direct3D
// 11 records and their start values, and the mesh forwarders.
#include <gtest/gtest.h>

#include <cstring>

#include "device_fixture.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/instancing.h"
#include "engine3d/core/vertex_format.h"
#include "test_mesh.h"

namespace enginetest {
namespace {

using K3D::cInstanceDX;
using K3D::cInstanceDX11;

class InstancingDeviceTest : public DeviceTest {
protected:
    // Asks the device for the setting instead of trusting the instancing object. The start value 0
    // differs from Direct3D's default of 1, so a failed query cannot pass for a stream that was
    // reset.
    UINT frequency(UINT stream) {
        UINT setting = 0;
        EXPECT_EQ(device_->GetStreamSourceFreq(stream, &setting), D3D_OK);
        return setting;
    }

    // The six floats of each record as the buffer holds them.
    std::vector<float> bufferFloats(cInstanceDX& instances) {
        void* data = nullptr;
        // Six floats a record, so record i starts at float 6 * i. If the lock fails, the vector
        // keeps its zeros and the comparisons in the caller fail instead of reading through a null
        // pointer.
        std::vector<float> out(static_cast<size_t>(instances.count) * 6);
        EXPECT_EQ(instances.buffer->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
        if (data) std::memcpy(out.data(), data, out.size() * sizeof(float));
        instances.buffer->Unlock();
        return out;
    }
};

TEST_F(InstancingDeviceTest, RecordsAreWrittenOnlyWhileLocked) {
    cInstanceDX instances(3);
    ASSERT_NE(instances.buffer, nullptr);
    ASSERT_NE(instances.declaration, nullptr);
    // The nines are values that no later check expects, so a write that slipped through without a
    // lock would show up in the floats read back.
    EXPECT_FALSE(instances.setInstance(0, 9, 9, 9, 9, 9, 9)) << "not locked";
    ASSERT_TRUE(instances.lock());
    EXPECT_TRUE(instances.setInstance(0, 1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(instances.setInstance(2, 7, 8, 9, 10, 11, 12));
    // Three records have the indices 0 to 2, so 3 is the first one refused.
    EXPECT_FALSE(instances.setInstance(3, 1, 1, 1, 1, 1, 1)) << "past the last record";
    EXPECT_FALSE(instances.setInstance(-1, 1, 1, 1, 1, 1, 1));
    ASSERT_TRUE(instances.unlock());
    EXPECT_FALSE(instances.setInstance(1, 9, 9, 9, 9, 9, 9)) << "unlocked again";
    const std::vector<float> floats = bufferFloats(instances);
    const float expected[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(floats[i], expected[i]);
    // Record 2 starts at float 2 * 6 = 12 and ends at 17. The floats 6 to 11 are not compared,
    // because record 1 was never written successfully.
    EXPECT_EQ(floats[12], 7.0f);
    EXPECT_EQ(floats[17], 12.0f);
}

TEST_F(InstancingDeviceTest, BindSetsBothStreamsAndUnbindEndsInstancing) {
    cInstanceDX instances(5);
    ASSERT_TRUE(instances.bind(-1));
    // Stream 0 carries the geometry and the number of times it is repeated, while stream 1 moves
    // on by one record for each copy. The count of 5 comes from the constructor.
    EXPECT_EQ(frequency(0), D3DSTREAMSOURCE_INDEXEDDATA | 5u) << "-1 draws the instance count";
    EXPECT_EQ(frequency(1), D3DSTREAMSOURCE_INSTANCEDATA | 1u);
    IDirect3DVertexBuffer9* bound = nullptr;
    // The offset starts at 1 so that the 0 expected below must have come from the device.
    UINT offset = 1, stride = 0;
    ASSERT_EQ(device_->GetStreamSource(1, &bound, &offset, &stride), D3D_OK);
    EXPECT_EQ(bound, instances.buffer);
    EXPECT_EQ(offset, 0u);
    // 24 bytes are six floats of 4 bytes, the size of one record.
    EXPECT_EQ(stride, 24u);
    // GetStreamSource adds a reference to the buffer it returns, and GetVertexDeclaration does the
    // same below. Without the releases both would outlive the instancing object.
    if (bound) bound->Release();
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(device_->GetVertexDeclaration(&declaration), D3D_OK);
    EXPECT_EQ(declaration, instances.declaration);
    if (declaration) declaration->Release();

    // Binding again without an unbind is allowed, and an explicit count replaces the default of 5.
    ASSERT_TRUE(instances.bind(10));
    EXPECT_EQ(frequency(0), D3DSTREAMSOURCE_INDEXEDDATA | 10u);
    ASSERT_TRUE(instances.unbind());
    // A frequency of 1 is Direct3D's normal setting. It has to be restored on both streams, or
    // ordinary draws afterwards would still be treated as instanced.
    EXPECT_EQ(frequency(0), 1u);
    EXPECT_EQ(frequency(1), 1u);
    // unbind is checked for the frequencies alone. The device may still refer to the instance
    // buffer and declaration, so both are cleared here before the local object is destroyed.
    device_->SetStreamSource(1, nullptr, 0, 0);
    device_->SetVertexDeclaration(nullptr);
}

TEST_F(InstancingDeviceTest, NoCopiesMeansNothingToBind) {
    cInstanceDX none(0);
    // With no records, bind reports false so that the caller skips the draw, while lock and unlock
    // still succeed, so code that fills records needs no special case for zero copies.
    EXPECT_FALSE(none.bind(-1));
    EXPECT_TRUE(none.lock()) << "no buffer: nothing to lock";
    EXPECT_TRUE(none.unlock());
}

TEST_F(InstancingDeviceTest, TheDeclarationCarriesTheInstanceFloatsAsTangentAndBinormal) {
    cInstanceDX instances(1);
    ASSERT_NE(instances.declaration, nullptr);
    D3DVERTEXELEMENT9 elements[8]{};
    // The array has room for eight elements, and the call overwrites count with the number the
    // declaration really has.
    UINT count = 8;
    ASSERT_EQ(instances.declaration->GetDeclaration(elements, &count), D3D_OK);
    // Five are four real elements and the end marker, which Direct3D counts too.
    ASSERT_EQ(count, 5u);
    // Offsets start again at 0 in each stream. In stream 0 the position takes 12 bytes and the
    // texture coordinates follow; in stream 1 two groups of three floats make up the 24-byte
    // record that bind uses as its stride.
    struct {
        WORD stream, offset;
        BYTE type, usage;
    } expected[] = {{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION},
                    {0, 12, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD},
                    {1, 0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TANGENT},
                    {1, 12, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_BINORMAL}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(elements[i].Stream, expected[i].stream) << i;
        EXPECT_EQ(elements[i].Offset, expected[i].offset) << i;
        EXPECT_EQ(elements[i].Type, expected[i].type) << i;
        EXPECT_EQ(elements[i].Usage, expected[i].usage) << i;
    }
    // Stream 0xFF is Direct3D's mark for the end of a declaration.
    EXPECT_EQ(elements[4].Stream, 0xFF);
}

TEST(InstancingDX11, StartValuesComeFromTheEngineGeneratorInItsOrder) {
    // Resetting the engine commands sets the random generator back to its first seed, which makes
    // the start values predictable.
    engineCommandsReset();
    cInstanceDX11 instances(2);
    EXPECT_TRUE(instances.lock());
    EXPECT_TRUE(instances.setInstance(0, 1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(instances.setInstance(1, 6, 5, 4, 3, 2, 1));
    // Index 2 is past the two records and is refused.
    EXPECT_FALSE(instances.setInstance(2, 0, 0, 0, 0, 0, 0));
    // The generator is rewound and drawn from directly, which must give the values that
    // setInstance stored. This holds just as long as neither the constructor nor lock draws a
    // number of its own.
    engineCommandsReset();
    const int first = randomNext() % 594, second = randomNext() % 594;
    EXPECT_EQ(first, 41) << "seed 1 draws 41 first";
    EXPECT_EQ(instances.startValues[0], static_cast<float>(first));
    EXPECT_EQ(instances.startValues[1], static_cast<float>(second));
    EXPECT_NE(instances.startValues[0], instances.startValues[1]);
    // A record has seven floats here: the six that were passed in and a last one that stays 0.
    const std::array<float, 7> record{6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(instances.records[1], record);
    // This test has no device fixture; binding the Direct3D 11 records must succeed without one.
    EXPECT_TRUE(instances.bind(-1));
    EXPECT_TRUE(instances.unbind());
    // Leaves the generator at its seed, so that tests running later do not depend on how many
    // numbers were drawn here.
    engineCommandsReset();
}

TEST(InstancingDX11, StartValuesStayBelow594) {
    engineCommandsReset();
    cInstanceDX11 instances(1);
    for (int i = 0; i < 2000; ++i) {
        // The loop counts on every call drawing a new start value for the record. The remainder by
        // 594 lies between 0 and 593, which the two limits below check, and ASSERT stops at the
        // first value outside them.
        instances.setInstance(0, 0, 0, 0, 0, 0, 0);
        ASSERT_GE(instances.startValues[0], 0.0f);
        ASSERT_LE(instances.startValues[0], 593.0f);
    }
    engineCommandsReset();
}

TEST(MeshInstancing, ForwardersReachTheRenderModesObjectAndIdleWithoutOne) {
    // renderMode is a global that other tests read, so its value is kept and put back at the end.
    const int savedMode = renderMode;
    TestMesh mesh;
    // Before anything is created the mesh has no instancing object, and the forwarders answer
    // false instead of following a null pointer. A null mesh is answered the same way.
    EXPECT_FALSE(meshInstancingLock(&mesh));
    EXPECT_FALSE(meshInstancingSet(&mesh, 0, 1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(meshInstancingUnlock(&mesh));
    EXPECT_FALSE(meshInstancingSet(nullptr, 0, 1, 2, 3, 4, 5, 6));

    renderMode = 1;
    EXPECT_FALSE(meshCreateInstancing(&mesh, 4)) << "no instancing outside the Direct3D modes";
    renderMode = kRendererDirect3D11;
    ASSERT_TRUE(meshCreateInstancing(&mesh, 4));
    // The forwarders see the base class alone. The cast proves that the render mode chose the
    // Direct3D 11 class, and it gives access to the records.
    auto* dx11 = dynamic_cast<cInstanceDX11*>(mesh.instancing);
    ASSERT_NE(dx11, nullptr);
    EXPECT_EQ(dx11->count, 4);
    EXPECT_TRUE(meshInstancingLock(&mesh));
    EXPECT_TRUE(meshInstancingSet(&mesh, 3, 1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(meshInstancingUnlock(&mesh));
    // Record 3 is the last of four, and its element 5 is the sixth value passed, 6.
    EXPECT_EQ(dx11->records[3][5], 6.0f);
    // The test deletes the object itself and clears the pointer, so nothing that later looks at
    // the mesh finds freed memory.
    delete mesh.instancing;
    mesh.instancing = nullptr;
    renderMode = savedMode;
}

}  // namespace
}  // namespace enginetest

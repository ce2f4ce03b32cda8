// The Direct3D 11 mesh and the install of both mesh classes.
#include "engine3d/core/mesh_dx11.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine3d/core/mesh_dx9.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/vertex_format.h"
#include "framework/window/KWindowD3D11.h"

namespace K3D {

namespace {

// True when bytes from the offset lie inside the buffer.
bool fits(ID3D11Buffer* buffer, size_t offset, size_t bytes) {
    D3D11_BUFFER_DESC desc{};
    buffer->GetDesc(&desc);
    return offset <= desc.ByteWidth && bytes <= desc.ByteWidth - offset;
}

}  // namespace

cMeshDX11::~cMeshDX11() {
    // Runs while the base part of the mesh is still alive, so the release hook can read its
    // members.
    if (drawRecord && meshDrawRecordRelease) meshDrawRecordRelease(this);
}

bool cMeshDX11::getVertexFormat(vertexLayout& out) {
    out = vertexLayout();
    // A mesh without a format code keeps the default layout and counts as success; otherwise the
    // decoder's answer is passed on.
    return fvf == 0 || fvfDecode(fvf, &out);
}

bool cMeshDX11::uploadVertices(objectRecord* object, ID3D11Buffer* buffer, unsigned byteOffset) {
    if (!buffer || !g_d3d11Context || vertexSize <= 0) return false;
    // The smaller of the claimed and the held size, so a vertexCount larger than the array does
    // not make the copy read past its end.
    const size_t bytes = std::min(static_cast<size_t>(std::max(vertexCount, 0)) * vertexSize, vertices.size());
    if (!fits(buffer, byteOffset, bytes)) return false;
    // Direct3D 11 does not allow UpdateSubresource on dynamic buffers, so these are mapped.
    // No-overwrite promises that the GPU is not using the range being written; the caller must
    // choose byteOffset accordingly.
    if (object && object->dynamicVertices == 1) {
        D3D11_MAPPED_SUBRESOURCE mapped{};
        if (FAILED(g_d3d11Context->Map(buffer, 0, D3D11_MAP_WRITE_NO_OVERWRITE, 0, &mapped)) || !mapped.pData)
            return false;
        std::memcpy(static_cast<uint8_t*>(mapped.pData) + byteOffset, vertices.data(), bytes);
        g_d3d11Context->Unmap(buffer, 0);
        return true;
    }
    // For a buffer the box counts bytes from left to right: offset 256 with 96 bytes spans 256 to
    // 352.
    const D3D11_BOX box{byteOffset, 0, 0, byteOffset + static_cast<UINT>(bytes), 1, 1};
    g_d3d11Context->UpdateSubresource(buffer, 0, &box, vertices.data(), 0, 0);
    return true;
}

bool cMeshDX11::uploadIndices(ID3D11Buffer* buffer, unsigned firstIndex) {
    if (!buffer || !g_d3d11Context) return false;
    const size_t count = static_cast<size_t>(std::max(indexCount, 0));
    if (!indices.empty()) {
        // firstIndex counts indices, not bytes: 300 starts at byte 600 here and at 1200 in the
        // 32-bit branch, so the buffer must use the mesh's index width.
        const UINT from = 2 * firstIndex, bytes = static_cast<UINT>(2 * std::min(count, indices.size()));
        if (!fits(buffer, from, bytes)) return false;
        const D3D11_BOX box{from, 0, 0, from + bytes, 1, 1};
        g_d3d11Context->UpdateSubresource(buffer, 0, &box, indices.data(), 0, 0);
    } else if (!indices32.empty()) {
        const UINT from = 4 * firstIndex, bytes = static_cast<UINT>(4 * std::min(count, indices32.size()));
        if (!fits(buffer, from, bytes)) return false;
        const D3D11_BOX box{from, 0, 0, from + bytes, 1, 1};
        g_d3d11Context->UpdateSubresource(buffer, 0, &box, indices32.data(), 0, 0);
    }
    return true;
}

void meshClassesInstall() {
    // Has to run before a mesh is made through the table; the stated return type turns each
    // concrete pointer into the base pointer.
    renderModeClassTable[0].mesh = [] { return std::unique_ptr<cMesh>(std::make_unique<cMeshDX>()); };
    renderModeClassTable[1].mesh = [] { return std::unique_ptr<cMesh>(std::make_unique<cMeshDX11>()); };
}

}  // namespace K3D

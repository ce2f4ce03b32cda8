// The Direct3D 9 and Direct3D 11 instancing objects.
#include "engine3d/core/instancing.h"

#include "engine3d/core/engine_commands.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/vertex_format.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D9.h"

namespace K3D {

// Feeds one record per copy to a mesh that is drawn many times in one call. The mesh functions at
// the end forward to the object that instanceCreate picks by renderMode. Under Direct3D 9 the
// order is lock, setInstance for the records, unlock, then bind before the draw and unbind after
// it. Under Direct3D 11 setInstance alone does work, storing records in memory, and the other
// calls just report success.
const D3DVERTEXELEMENT9 kInstanceDeclaration[5] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    {1, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TANGENT, 0},
    {1, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_BINORMAL, 0},
    D3DDECL_END(),
};

namespace {

bool inRange(int index, int count) { return index >= 0 && index < count; }

}  // namespace

// A failed creation raises nothing and leaves buffer null. From then on lock and unlock report
// success, while setInstance and bind return false.
cInstanceDX::cInstanceDX(int count) : cInstance(count) {
    if (!g_d3d9Device || FAILED(g_d3d9Device->CreateVertexDeclaration(kInstanceDeclaration, &declaration))) {
        declaration = nullptr;
        return;
    }
    // this->count is the member that the base class has already raised to at least 0; plain count
    // would be the raw parameter. Ten copies take 240 bytes.
    if (FAILED(g_d3d9Device->CreateVertexBuffer(static_cast<UINT>(this->count) * kInstanceBytes, D3DUSAGE_WRITEONLY,
                                                0, D3DPOOL_MANAGED, &buffer, nullptr)))
        buffer = nullptr;
}

cInstanceDX::~cInstanceDX() {
    // data is non-null only between lock and unlock, so an object destroyed while locked closes
    // its lock before the release.
    if (data && buffer) buffer->Unlock();
    if (declaration) declaration->Release();
    if (buffer) buffer->Release();
}

bool cInstanceDX::lock() {
    if (!buffer) return true;
    void* locked = nullptr;
    if (FAILED(buffer->Lock(0, 0, &locked, D3DLOCK_DISCARD))) return false;
    data = static_cast<float*>(locked);
    return true;
}

bool cInstanceDX::setInstance(int index, float a, float b, float c, float d, float e, float f) {
    // Outside the buffer nothing is written, whatever the caller promised.
    if (!buffer || !data || !inRange(index, count)) return false;
    // Six floats make up the 24 bytes of a record: index 2 starts at float 12, byte 48.
    float* record = data + static_cast<size_t>(index) * 6;
    record[0] = a;
    record[1] = b;
    record[2] = c;
    record[3] = d;
    record[4] = e;
    record[5] = f;
    return true;
}

bool cInstanceDX::unlock() {
    if (!buffer) return true;
    if (!data) return true;
    // Cleared before the result is known, so even a failed Unlock ends the write access and
    // setInstance refuses until the next lock.
    data = nullptr;
    return SUCCEEDED(buffer->Unlock());
}

bool cInstanceDX::bind(int drawCount) {
    if (!buffer || count == 0 || !g_d3d9Device) return false;
    // Stream 0 repeats its indexed geometry this many times, while stream 1 moves on one record
    // per copy. The buffer of stream 0 is not set here.
    const UINT copies = static_cast<UINT>(drawCount < 0 ? count : drawCount);
    return SUCCEEDED(g_d3d9Device->SetVertexDeclaration(declaration)) &&
           SUCCEEDED(g_d3d9Device->SetStreamSourceFreq(0, D3DSTREAMSOURCE_INDEXEDDATA | copies)) &&
           SUCCEEDED(g_d3d9Device->SetStreamSourceFreq(1, D3DSTREAMSOURCE_INSTANCEDATA | 1u)) &&
           SUCCEEDED(g_d3d9Device->SetStreamSource(1, buffer, 0, kInstanceBytes));
}

bool cInstanceDX::unbind() {
    if (!g_d3d9Device) return false;
    // Kept apart so that stream 1 is reset even when stream 0 fails; a frequency left behind would
    // affect later ordinary draws.
    const bool first = SUCCEEDED(g_d3d9Device->SetStreamSourceFreq(0, 1));
    return SUCCEEDED(g_d3d9Device->SetStreamSourceFreq(1, 1)) && first;
}

cInstanceDX11::cInstanceDX11(int count)
    : cInstance(count), records(static_cast<size_t>(this->count)), startValues(static_cast<size_t>(this->count)) {}

bool cInstanceDX11::setInstance(int index, float a, float b, float c, float d, float e, float f) {
    if (!inRange(index, count)) return false;
    records[static_cast<size_t>(index)] = {a, b, c, d, e, f, 0.0f};
    // Drawn anew on each call, so rewriting a record also changes its start value.
    startValues[static_cast<size_t>(index)] = static_cast<float>(randomNext() % kInstanceStartValues);
    return true;
}

std::unique_ptr<cInstance> instanceCreate(int count) {
    if (renderMode == kRendererDirect3D9) return std::make_unique<cInstanceDX>(count);
    if (renderMode == kRendererDirect3D11) return std::make_unique<cInstanceDX11>(count);
    return nullptr;
}

}  // namespace K3D

// The mesh forwarders declared with the vertex formats.
bool meshCreateInstancing(K3D::cMesh* mesh, int capacity) {
    if (!mesh) return false;
    // The mesh owns this raw pointer, hence the delete here and the release below. Under a render
    // mode without instancing it ends up null and the result is false.
    delete mesh->instancing;
    mesh->instancing = K3D::instanceCreate(capacity).release();
    return mesh->instancing != nullptr;
}

bool meshInstancingLock(K3D::cMesh* mesh) { return mesh && mesh->instancing && mesh->instancing->lock(); }

bool meshInstancingSet(K3D::cMesh* mesh, int index, float a, float b, float c, float d, float e, float f) {
    return mesh && mesh->instancing && mesh->instancing->setInstance(index, a, b, c, d, e, f);
}

bool meshInstancingUnlock(K3D::cMesh* mesh) { return mesh && mesh->instancing && mesh->instancing->unlock(); }

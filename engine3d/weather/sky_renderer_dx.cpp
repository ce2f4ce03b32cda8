/*
 * Draws the sky and its precipitation on the global Direct3D 9 device. connect loads the effect,
 * the cloud textures and the index buffer, while restoreDeviceObjects makes the vertex buffer that
 * a device reset requires to be gone, so invalidateDeviceObjects has to run before the reset and
 * restoreDeviceObjects after it. The two render methods turn the shared environment and a skyFrame
 * into shader constants or drop quads. Each returns without drawing while enabled is false or an
 * object it depends on is missing, and each puts the listed render states back through
 * savedStates.
 */
#include "engine3d/weather/sky_renderer_dx.h"

#include <algorithm>
#include <cstring>

#include "engine3d/weather/particle_render_dx.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/com/com.h"
#include "platform/d3d9/d3dx9.h"

namespace {

// The render states the sky's drawing changes, given back afterwards: the object drawing keeps
// its own record of them.
class savedStates {
public:
    // Reads the current values at construction, so the object must exist before the first state is
    // changed. A render state missing from kStates is not given back.
    explicit savedStates(IDirect3DDevice9* d) : device_(d) {
        for (size_t i = 0; i < std::size(kStates); ++i) device_->GetRenderState(kStates[i], &values_[i]);
    }
    ~savedStates() {
        for (size_t i = 0; i < std::size(kStates); ++i) device_->SetRenderState(kStates[i], values_[i]);
    }

private:
    static constexpr D3DRENDERSTATETYPE kStates[] = {D3DRS_ZENABLE,        D3DRS_ZWRITEENABLE,     D3DRS_CULLMODE,
                                                     D3DRS_LIGHTING,       D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,
                                                     D3DRS_DESTBLEND,      D3DRS_FOGENABLE,        D3DRS_ALPHATESTENABLE,
                                                     D3DRS_COLORVERTEX,    D3DRS_DIFFUSEMATERIALSOURCE};
    IDirect3DDevice9* device_;
    DWORD values_[std::size(kStates)] = {};
};

// Three packed floats, the layout D3DFVF_XYZ describes; the struct's size is also the stride of
// the draw call.
struct screenVertex {
    float x, y, z;
};

}  // namespace

cSkyRendererDX::cSkyRendererDX(int w, int h) : width(w), height(h) {}

// The effect is told of the loss and the default-pool buffer goes first, then the objects that
// would have outlived a reset.
cSkyRendererDX::~cSkyRendererDX() {
    invalidateDeviceObjects();
    com::release(effect);
    for (IDirect3DTexture9*& t : cloudLayers) com::release(t);
    com::release(dropIndices);
}

// Fills only the members that are still null, so a repeated call tries again what failed before
// and keeps what is loaded.
void cSkyRendererDX::connect(const std::string& shaderFolder, const std::string& textureFolder) {
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d) return;
    if (!effect) {
        const std::string file = shaderFolder + kEffectFile;
        if (FAILED(D3DXCreateEffectFromFileA(d, file.c_str(), nullptr, nullptr, 0, nullptr, &effect, nullptr)))
            effect = nullptr;
    }
    for (int i = 0; i < 2; ++i) {
        if (cloudLayers[i]) continue;
        const std::string file = textureFolder + kCloudFiles[i];
        if (FAILED(D3DXCreateTextureFromFileA(d, file.c_str(), &cloudLayers[i]))) cloudLayers[i] = nullptr;
    }
    if (!dropIndices) {
        // The index pattern is the same for any set of drops, so it is written once for the
        // largest number. Indices are 16 bits wide and a drop takes four vertices, which limits
        // kMaxDrops to 16384.
        const std::vector<uint16_t> indices = particleQuadIndices(cSkyEnvironment::kMaxDrops);
        const UINT bytes = static_cast<UINT>(indices.size() * sizeof(uint16_t));
        void* bits = nullptr;
        if (FAILED(d->CreateIndexBuffer(bytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &dropIndices, nullptr)))
            dropIndices = nullptr;
        else if (SUCCEEDED(dropIndices->Lock(0, 0, &bits, 0)) && bits) {
            std::memcpy(bits, indices.data(), bytes);
            dropIndices->Unlock();
        }
    }
}

// IDirect3DDevice9::Reset fails while a default-pool resource is still held, hence the release
// here.
void cSkyRendererDX::invalidateDeviceObjects() {
    if (effect) effect->OnLostDevice();
    com::release(dropVertices);
}

// The buffer has room for kMaxDrops quads and starts without contents; renderPrecipitation fills
// it before each draw.
void cSkyRendererDX::restoreDeviceObjects() {
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d) return;
    if (effect) effect->OnResetDevice();
    if (!dropVertices &&
        FAILED(d->CreateVertexBuffer(static_cast<UINT>(cSkyEnvironment::kMaxDrops * 4 * sizeof(particleVertex)),
                                     D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kParticleFvf, D3DPOOL_DEFAULT, &dropVertices,
                                     nullptr)))
        dropVertices = nullptr;
}

void cSkyRendererDX::setCloudDetail(float detail) {
    // Clamping comes before the comparison, so asking for 3 twice counts as one change: it becomes
    // 2, which gives 240 slices, and the second call returns early.
    detail = std::clamp(detail, 0.0f, 2.0f);
    if (detail == cloudDetail) return;
    cloudDetail = detail;
    // The layers are flat pictures here: the slices set how finely their edge fades out.
    cloudSlices = static_cast<uint32_t>(detail * 120.0f);
    ++sliceBuilds;
}

void cSkyRendererDX::renderSky(const skyFrame& frame) {
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d || !effect || !enabled) return;
    const auto constants = skyConstants(environment, frame, cloudDistanceKm);
    effect->SetVectorArray(effect->GetParameterByName(nullptr, "Sky"),
                           reinterpret_cast<const D3DXVECTOR4*>(constants.data()), kSkyConstants);
    effect->SetTexture(effect->GetParameterByName(nullptr, "CloudA"), cloudLayers[0]);
    effect->SetTexture(effect->GetParameterByName(nullptr, "CloudB"), cloudLayers[1]);
    // Corners in triangle-strip order, left pair then right pair, so that four vertices make the
    // two triangles covering -1..1.
    const screenVertex quad[4] = {{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}};
    // Constructed ahead of Begin, so the states are put back after End and also when Begin fails.
    savedStates keep(d);
    UINT passes = 0;
    if (FAILED(effect->Begin(&passes, 0))) return;
    d->SetFVF(D3DFVF_XYZ);
    for (UINT p = 0; p < passes; ++p) {
        effect->BeginPass(p);
        d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(screenVertex));
        effect->EndPass();
    }
    effect->End();
}

void cSkyRendererDX::renderPrecipitation(const skyFrame& frame) {
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d || !dropVertices || !dropIndices || !enabled) return;
    precipitationQuads(environment, frame, quads_);
    if (quads_.empty()) return;
    void* bits = nullptr;
    // The discard lock lets the driver hand out fresh memory while the device may still read the
    // previous drops. The old contents are lost, so the whole set is copied every time.
    if (FAILED(dropVertices->Lock(0, 0, &bits, D3DLOCK_DISCARD)) || !bits) return;
    std::memcpy(bits, quads_.data(), quads_.size() * sizeof(particleVertex));
    if (FAILED(dropVertices->Unlock())) return;
    savedStates keep(d);
    // The quads are already placed in the world, so only the view and projection have to move
    // them.
    const Mat4 identity = mat4Identity();
    d->SetTransform(D3DTS_WORLD, &identity);
    d->SetTransform(D3DTS_VIEW, &frame.view);
    d->SetTransform(D3DTS_PROJECTION, &frame.projection);
    particleDeviceStatesDX(d, nullptr);
    d->SetFVF(kParticleFvf);
    d->SetStreamSource(0, dropVertices, 0, sizeof(particleVertex));
    d->SetIndices(dropIndices);
    // Four vertices and two triangles a drop: 100 drops draw 400 vertices and 200 triangles, using
    // the first 600 indices.
    const UINT drops = static_cast<UINT>(quads_.size() / 4);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, drops * 4, 0, drops * 2);
}

/*
 * Draws batches of particle quads through the Direct3D 9 fixed-function pipeline. init sizes both
 * buffers from the base class's limits and writes the quad indices once; each render copies the
 * current vertices in, sets the device states and issues one draw. init has to run first, since
 * render returns at once without both buffers. The last function fills the table of makers that
 * creates renderers for either back end.
 */
#include "engine3d/weather/particle_render_dx.h"

#include <cstring>

#include "engine3d/core/image.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/object_table.h"
#include "engine3d/weather/particle_render_dx11.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/com/com.h"
#include "platform/d3d9/d3d9.h"

// Nothing is saved or restored, so code drawing afterwards has to set the states it depends on.
// The shaders are cleared because a bound one would replace the fixed-function stages configured
// below.
void particleDeviceStatesDX(IDirect3DDevice9* d, IDirect3DBaseTexture9* texture) {
    d->SetVertexShader(nullptr);
    d->SetPixelShader(nullptr);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    d->SetRenderState(D3DRS_DITHERENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    d->SetRenderState(D3DRS_DEPTHBIAS, 0);
    d->SetRenderState(D3DRS_ZENABLE, TRUE);
    // Overlapping blended quads must not hide one another, so they leave the depth buffer
    // unchanged while nearer solid scenery can still cover them.
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
    d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    d->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
    d->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
    d->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Colour and alpha get the same setup: stage 0 multiplies texture by diffuse and stage 1 ends
    // the chain. A texture alpha of 0.5 with a vertex alpha of 0.5 thus blends at 0.25.
    for (auto [op, a1, a2] : {std::tuple{D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2},
                              std::tuple{D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2}}) {
        d->SetTextureStageState(0, op, D3DTOP_MODULATE);
        d->SetTextureStageState(0, a1, D3DTA_TEXTURE);
        d->SetTextureStageState(0, a2, D3DTA_DIFFUSE);
        d->SetTextureStageState(1, op, D3DTOP_DISABLE);
    }
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    d->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
    d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
    d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    d->SetTexture(0, texture);
}

cParticleRenderDX::~cParticleRenderDX() {
    com::release(vertexBuffer);
    com::release(indexBuffer);
}

void cParticleRenderDX::init(int particles, int imageNumber) {
    cParticleRender::init(particles, imageNumber);
    com::release(vertexBuffer);
    com::release(indexBuffer);
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d || maxParticles == 0) return;
    // Direct3D keeps a system-memory copy of managed buffers, so they survive a device reset
    // without being made again.
    if (FAILED(d->CreateVertexBuffer(static_cast<UINT>(maxVertices * stride), D3DUSAGE_WRITEONLY, kParticleFvf,
                                     D3DPOOL_MANAGED, &vertexBuffer, nullptr))) {
        vertexBuffer = nullptr;
        return;
    }
    if (FAILED(d->CreateIndexBuffer(static_cast<UINT>(maxIndices * 2), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                    &indexBuffer, nullptr))) {
        indexBuffer = nullptr;
        return;
    }
    image = imageExists(imageNumber) ? imageData(imageNumber) : nullptr;
    const std::vector<uint16_t> indices = particleQuadIndices(maxParticles);
    void* bits = nullptr;
    if (SUCCEEDED(indexBuffer->Lock(0, 0, &bits, 0)) && bits) {
        std::memcpy(bits, indices.data(), indices.size() * sizeof(uint16_t));
        indexBuffer->Unlock();
    }
    indexCount = 0;
}

void cParticleRenderDX::render() {
    IDirect3DDevice9* d = g_d3d9Device;
    if (indexCount == 0 || !vertexBuffer || !indexBuffer || !d) return;
    // The vertices are already in world space, so the world transform must not move them; view and
    // projection stay as the device has them.
    const Mat4 identity = mat4Identity();
    d->SetTransform(D3DTS_WORLD, &identity);
    void* bits = nullptr;
    if (FAILED(vertexBuffer->Lock(0, 0, &bits, 0)) || !bits) return;
    // Only the vertices in use are copied. vertexCount must stay within maxVertices, and
    // particleVertex must be as large as stride, by which the buffer was sized.
    std::memcpy(bits, vertices.data(), static_cast<size_t>(vertexCount) * sizeof(particleVertex));
    if (FAILED(vertexBuffer->Unlock())) return;
    // The cast gives null for no image and for an image of another back end; both then draw
    // without a texture.
    auto* own = dynamic_cast<cImageDataDX*>(image);
    particleDeviceStatesDX(d, own ? own->texture : nullptr);
    d->SetFVF(kParticleFvf);
    d->SetStreamSource(0, vertexBuffer, 0, static_cast<UINT>(stride));
    d->SetIndices(indexBuffer);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, static_cast<UINT>(vertexCount), 0,
                            static_cast<UINT>(indexCount / 3));
    engineSettings.drawCounter += 2;
}

void particleRenderersInstall() {
    // A maker only constructs: the caller owns the result and still has to run init before
    // anything is drawn.
    particleRenderMakers[0] = []() -> std::unique_ptr<cParticleRender> { return std::make_unique<cParticleRenderDX>(); };
    particleRenderMakers[1] = []() -> std::unique_ptr<cParticleRender> { return std::make_unique<cParticleRenderDX11>(); };
}

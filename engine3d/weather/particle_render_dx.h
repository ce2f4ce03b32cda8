// The Direct3D 9 particle renderer: one managed vertex and index buffer and one indexed draw per
// batch, with the fixed-function stages modulating the particle image by the vertex colour.
#pragma once

#include <cstdint>

#include "engine3d/core/particle_render.h"

class IDirect3DDevice9;
class IDirect3DBaseTexture9;
class IDirect3DVertexBuffer9;
class IDirect3DIndexBuffer9;
class cImageData;

// Position, diffuse colour and one 2D texture coordinate: the particle vertex.
constexpr uint32_t kParticleFvf = 0x002 | 0x040 | 0x100;

class cParticleRenderDX : public cParticleRender {
public:
    cParticleRenderDX() = default;
    ~cParticleRenderDX() override;
    cParticleRenderDX(const cParticleRenderDX&) = delete;
    cParticleRenderDX& operator=(const cParticleRenderDX&) = delete;

    // A buffer that cannot be made leaves a renderer that never draws.
    void init(int maxParticles, int imageNumber) override;
    void render() override;

    IDirect3DVertexBuffer9* vertexBuffer = nullptr;  // owned
    IDirect3DIndexBuffer9* indexBuffer = nullptr;    // owned
    cImageData* image = nullptr;                     // none: the quads draw untextured
};

// The fixed-function states of blended particles: the texture (none: the vertex colour alone)
// times the vertex colour, depth tested without depth writes, no culling, no lighting or fog.
void particleDeviceStatesDX(IDirect3DDevice9* device, IDirect3DBaseTexture9* texture);

// Puts both render modes' particle renderers into particleRenderMakers.
void particleRenderersInstall();

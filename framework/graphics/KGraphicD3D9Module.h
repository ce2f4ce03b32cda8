// The process-wide state of the Direct3D 9 pictures: the window and its device, the back buffer's
// surfaces, the render-target stack and the cache of the device state the pictures and batches
// last set. Shared by the KGraphicD3D9 source files only.
#pragma once

#include <array>
#include <vector>

#include "framework/graphics/KGraphicD3D9.h"
#include "framework/window/KWindowD3D9.h"

namespace d3d9picture {

constexpr DWORD kUnset = 0xFFFFFFFF;
constexpr DWORD kVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kMaskedVertexFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2;

struct Vertex {
    float x, y, z;
    DWORD colour;
    float u, v;
};
static_assert(sizeof(Vertex) == 24);

struct MaskedVertex {
    float x, y, z;
    DWORD colour;
    float u, v, u2, v2;
};
static_assert(sizeof(MaskedVertex) == 32);

struct Module {
    KWindowD3D9* window = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DSurface9* backBufferSurface = nullptr;
    IDirect3DSurface9* backBufferDepth = nullptr;
    std::array<KGraphicD3D9*, kD3D9TargetStackDepth> targets{};
    int targetCount = 0;
    KGraphicD3D9::AspectMapping aspect;

    // The state cache.
    IDirect3DTexture9* boundTexture = nullptr;
    float divisorX = 1, divisorY = 1;
    DWORD filter = kUnset;
    DWORD wrap = kUnset;
    bool blending = false;
    DWORD sourceFactor = kUnset, destFactor = kUnset;
    bool worldDirty = false;
    DWORD vertexFormat = kUnset;

    // Textured quads gathered under the state above (a triangle list), drawn in one call when
    // the state or the drawing order is about to change.
    std::vector<Vertex> pending;
};

Module& module();

// Draws the gathered quads; every state change and every other draw goes after it.
void flushPending();
// Most vertices gathered before they are drawn anyway.
constexpr std::size_t kMaxPendingVertices = 6 * 512;

// Cache-filtered state changes.
void unbindTexture();
void setBlending(bool on);
void setFactors(DWORD source, DWORD destination);
void useVertexFormat(DWORD format);
void setWorld(const D3DXMATRIX& world);

// A colour as the device takes it, from floats 0 to 1 (fractions dropped).
DWORD argb(float r, float g, float b, float a);

// The smallest power of two not below n (1 for n of 1 or less).
long powerOfTwo(long n);

}  // namespace d3d9picture

// The base of the particle renderers: one batch of camera-facing textured quads kept in a vertex
// array, drawn by the render mode's class in one call. The render modes' classes install their
// makers in particleRenderMakers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/core/maths_vector.h"

struct particleVertex {
    float x = 0, y = 0, z = 0;
    uint32_t colour = 0;
    float u = 0, v = 0;
};
static_assert(sizeof(particleVertex) == 24, "the vertex buffers take 24-byte vertices");

class cParticleRender {
public:
    virtual ~cParticleRender() = default;

    virtual void init(int maxParticles, int imageNumber);
    virtual void clear();
    virtual void render() {}
    virtual void setDepthMode(bool on) {}

    // The corners in the order given take the texture corners (0, 1), (0, 0), (1, 1), (1, 0).
    // Nothing is added past the capacity.
    void addQuad(uint32_t colour, const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3);

    int32_t stride = 24;
    int32_t maxParticles = 0;
    int32_t maxVertices = 0;
    int32_t maxIndices = 0;
    int32_t indexCount = 0;
    int32_t vertexCount = 0;
    std::vector<particleVertex> vertices;
};

// The indices of quads 0..count-1: (4q, 4q+1, 4q+2) and (4q+2, 4q+1, 4q+3).
std::vector<uint16_t> particleQuadIndices(int count);

using ParticleRenderMaker = std::unique_ptr<cParticleRender> (*)();
// Index 0 for render mode 3 (Direct3D 9), 1 for render mode 4 (Direct3D 11); none until installed.
extern ParticleRenderMaker particleRenderMakers[2];
// The current render mode's renderer, or none.
std::unique_ptr<cParticleRender> particleRenderCreate();

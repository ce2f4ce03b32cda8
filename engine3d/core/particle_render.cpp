// The particle renderers' vertex array and quad layout.
#include "engine3d/core/particle_render.h"

#include "framework/core/KMiscTools.h"

// Keeps one batch of quads in a vertex array that is allocated once and refilled from the start,
// and picks the maker for the current render mode. No indices are stored here, since the six of
// each quad follow from its place in the array.
ParticleRenderMaker particleRenderMakers[2] = {nullptr, nullptr};

void cParticleRender::init(int particles, int) {
    maxParticles = particles < 0 ? 0 : particles;
    maxVertices = 4 * maxParticles;
    maxIndices = 6 * maxParticles;
    indexCount = vertexCount = 0;
    vertices.assign(static_cast<size_t>(maxVertices), particleVertex());
}

// Only the counters go back; old vertices stay in the array, so a reader must stop at vertexCount.
void cParticleRender::clear() { indexCount = vertexCount = 0; }

void cParticleRender::addQuad(uint32_t colour, const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3) {
    // A quad goes in whole or not at all, so vertexCount stays a multiple of four.
    if (vertices.empty() || vertexCount + 4 > static_cast<int32_t>(vertices.size())) return;
    const Vec3* corners[4] = {&c0, &c1, &c2, &c3};
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        vertices[static_cast<size_t>(vertexCount + i)] = {corners[i]->x, corners[i]->y, corners[i]->z, colour, uv[i][0],
                                                          uv[i][1]};
    vertexCount += 4;
    indexCount += 6;
}

std::vector<uint16_t> particleQuadIndices(int count) {
    std::vector<uint16_t> out;
    out.reserve(static_cast<size_t>(count > 0 ? count : 0) * 6);
    for (int q = 0; q < count; ++q) {
        const auto first = static_cast<uint16_t>(4 * q);
        // The two triangles share the edge between corners 1 and 2: quad 1 gives 4, 5, 6 and 6, 5,
        // 7.
        for (int k : {0, 1, 2, 2, 1, 3}) out.push_back(static_cast<uint16_t>(first + k));
    }
    return out;
}

std::unique_ptr<cParticleRender> particleRenderCreate() {
    ParticleRenderMaker maker = nullptr;
    if (renderMode == kRendererDirect3D9) maker = particleRenderMakers[0];
    if (renderMode == kRendererDirect3D11) maker = particleRenderMakers[1];
    return maker ? maker() : nullptr;
}

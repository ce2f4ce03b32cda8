// The vertex layouts of a ground tile: the plain 44-byte vertex kept in memory, in tile files and
// in the plain vertex buffer, and the 68-byte one with tangents for the shader paths.
#pragma once

#include <cstdint>

struct TerrainVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;  // y is the height
    float nx = 0.0f, ny = 1.0f, nz = 0.0f;
    uint32_t diffuse = 0xFFFFFFFFu;  // ARGB
    float detailU = 0.0f, detailV = 0.0f;
    float layerU = 0.0f, layerV = 0.0f;  // 0..1 across the tile
};
static_assert(sizeof(TerrainVertex) == 44, "the tile file stores 44-byte vertices");

struct TerrainTangentVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float nx = 0.0f, ny = 1.0f, nz = 0.0f;
    uint32_t diffuse = 0xFFFFFFFFu;
    float detailU = 0.0f, detailV = 0.0f;
    float layerU = 0.0f, layerV = 0.0f;
    float tx = 1.0f, ty = 0.0f, tz = 0.0f;
    float bx = 0.0f, by = 0.0f, bz = 1.0f;
};
static_assert(sizeof(TerrainTangentVertex) == 68, "the tangent vertex buffer has a 68-byte stride");

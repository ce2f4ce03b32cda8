// The dirt weight a generated course's ground draws at a place: the blend texel its tile's vertices
// map the place to.
#pragma once

#include <algorithm>
#include <cstddef>

#include "course/terrain/terrain_manager.h"
#include "tests/terrain/memory_tile.h"

namespace coursetest {

// 0 where the tile has no second layer, -1 where that layer has no blend map.
inline int dirtWeightAt(cTerrainManager& ground, double x, double z) {
    cTerrain* t = ground.tile(ground.tileIndexAt(static_cast<float>(x), static_cast<float>(z)));
    if (!t || t->layers.size() < 2) return 0;
    const terraintest::MemoryImage* blend = terraintest::MemoryTile::blendOf(t->layers[1]);
    if (!blend) return -1;
    auto along = [](double g, int cells, auto vertexCoordinate) {
        const int i = std::clamp(static_cast<int>(g), 0, cells - 1);
        return vertexCoordinate(i) + (vertexCoordinate(i + 1) - vertexCoordinate(i)) * (g - i);
    };
    const double u = along((x - t->originX) / t->width * t->cellsX, t->cellsX,
                           [&](int c) { return static_cast<double>(t->vertices[static_cast<std::size_t>(c)].layerU); });
    const double v = along((z - t->originZ) / t->depth * t->cellsZ, t->cellsZ, [&](int r) {
        return static_cast<double>(t->vertices[static_cast<std::size_t>(r * (t->cellsX + 1))].layerV);
    });
    const int tx = std::clamp(static_cast<int>(u * blend->width), 0, blend->width - 1);
    const int ty = std::clamp(static_cast<int>(v * blend->height), 0, blend->height - 1);
    return blend->bytes[static_cast<std::size_t>(ty) * blend->width + tx];
}

}  // namespace coursetest

// Fuzz target: the ground tile reader. Whatever it accepts must hold together (vertices and index
// lists of the header's counts, used indices within the grid) and be written back to bytes that
// read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "course/terrain/terrain_tile_file.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TileFile tile;
    if (!parseTileFile(data, size, tile)) return 0;
    const TileFileHeader& h = tile.header;
    check(h.cellsX > 0 && h.cellsZ > 0 && h.width > 0.0f && h.depth > 0.0f);
    check(tile.vertices.size() == h.vertexCount);
    check(h.vertexCount == static_cast<std::uint32_t>((h.cellsX + 1) * (h.cellsZ + 1)));
    for (const TileFileLayer& l : tile.layers) {
        check(l.indices.size() == h.indexCount);
        check(l.usedIndexCount >= 0 && static_cast<std::uint32_t>(l.usedIndexCount) <= h.indexCount);
        for (int k = 0; k < l.usedIndexCount; ++k) check(l.indices[static_cast<std::size_t>(k)] < h.vertexCount);
        check(l.name[sizeof l.name - 1] == '\0');
    }
    // The writer's form of what was read reads back the same.
    const std::vector<std::uint8_t> written = encodeTileFile(tile);
    TileFile again;
    check(parseTileFile(written.data(), written.size(), again));
    check(again.layers.size() == tile.layers.size());
    check(std::memcmp(again.vertices.data(), tile.vertices.data(), tile.vertices.size() * sizeof(TerrainVertex)) == 0);
    for (std::size_t i = 0; i < tile.layers.size(); ++i) {
        check(again.layers[i].indices == tile.layers[i].indices);
        check(again.layers[i].usedIndexCount == tile.layers[i].usedIndexCount);
        check(std::memcmp(again.layers[i].name, tile.layers[i].name, sizeof tile.layers[i].name) == 0);
    }
    return 0;
}

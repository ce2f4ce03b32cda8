// The bytes of one ground tile file ("%i_%i.ter"): a 40-byte header, the vertex grid and the
// layer records, little-endian. Reading checks every count against the file's size and every
// used index against the vertex grid, so a damaged or foreign file is refused whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "course/terrain/terrain_vertex.h"

constexpr int kTileHeaderSize = 40;
constexpr int kTileLayerNameSize = 256;
// A layer record without its index list: name, used count, scale, angle.
constexpr int kTileLayerFixedSize = kTileLayerNameSize + 12;

struct TileFileHeader {
    float originX = 0.0f;
    float originZ = 0.0f;
    float width = 0.0f;
    float depth = 0.0f;
    int32_t cellsX = 0;
    int32_t cellsZ = 0;
    int32_t blendW = 0;
    int32_t blendH = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
};

static_assert(sizeof(TileFileHeader) == kTileHeaderSize, "the header is stored as it stands");

struct TileFileLayer {
    char name[kTileLayerNameSize] = {};  // as stored, zero-terminated
    std::vector<uint16_t> indices;       // indexCount entries
    int32_t usedIndexCount = 0;
    float scale = 1.0f;
    float angle = 0.0f;
    std::vector<uint8_t> inlineBlend;  // blendW x blendH weights of the older form, else empty
};

struct TileFile {
    TileFileHeader header;
    std::vector<TerrainVertex> vertices;
    std::vector<TileFileLayer> layers;
    bool olderForm = false;  // blend maps kept inline after each layer record but the first
};

// The size a file of the older form has for these counts (64-bit: the counts come from outside);
// -1 for counts no file can have (no layer, a negative blend size, a size past 64 bits).
int64_t tileOlderFormSize(uint32_t vertexCount, uint32_t indexCount, int64_t layerCount, int32_t blendW,
                          int32_t blendH);

// False, with out unspecified, for a file that is short, whose counts disagree with its grid, whose
// extent is not a positive finite size, or whose used indices leave the vertex grid.
bool parseTileFile(const uint8_t* data, size_t size, TileFile& out);

// The file as the writer stores it: no inline blend maps.
std::vector<uint8_t> encodeTileFile(const TileFile& file);

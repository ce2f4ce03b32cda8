// cTerrain::load and cTerrain::save: a tile file with its side files (height range, blend maps
// at full and reduced size, the normal map).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "course/terrain/terrain.h"
#include "course/terrain/terrain_settings.h"
#include "course/terrain/terrain_texture_cache.h"
#include "course/terrain/terrain_tile_file.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"
#include "engine3d/services/folder_change.h"
#include "platform/win32/files.h"

namespace {

// Heights at or beyond this size, of either sign, are taken as damaged and flattened to 0 when the
// tile is opened for editing; otherwise they stay as stored.
constexpr float kDamagedHeight = 2000000.0f;
constexpr int kFullBlendSize = 512;
constexpr int kSmallBlendSize = 128;

// The pack's entry when the tile has a pack holding it, else the file on disk.
bool readTileFile(K3D::cFilePack* pack, const std::string& name, K3D::cFileData& out) {
    return pack ? out.loadFrom(pack, name.c_str()) : out.load(name.c_str());
}

std::string printed(const char* format, const std::string& base, int i) {
    char text[600];
    std::snprintf(text, sizeof text, format, base.c_str(), i);
    return text;
}

}  // namespace

// Returns false before any tile data is changed if the tile file is missing or cannot be parsed. A
// missing side file does not fail the load.
bool cTerrain::load(const char* path, bool editMode) {
    if (!path) return false;
    K3D::cFileData file;
    if (!readTileFile(pack, path, file) || !file.data()) return false;
    TileFile tile;
    if (!parseTileFile(file.data(), static_cast<size_t>(file.size()), tile)) return false;

    const TileFileHeader& h = tile.header;
    originX = h.originX, originZ = h.originZ, width = h.width, depth = h.depth;
    cellsX = h.cellsX, cellsZ = h.cellsZ, blendW = h.blendW, blendH = h.blendH;
    vertexCount = h.vertexCount, indexCount = h.indexCount;

    K3D::cFileData range;
    const std::string pathText = path;
    // The range file is the tile's path with a 1 added and holds two floats. If it is missing or
    // under 8 bytes, minY and maxY keep their earlier values.
    if (readTileFile(pack, pathText + "1", range) && range.size() >= 8) {
        range.read(&minY, 4);
        range.read(&maxY, 4);
    }

    vertices = std::move(tile.vertices);
    if (editMode)
        for (TerrainVertex& v : vertices)
            if (v.y >= kDamagedHeight || v.y <= -kDamagedHeight) v.y = 0.0f;

    // Drops a dot and three letters: tile7.dat gives tile7, from which come tile7_n.jpg,
    // tile7_2.png and tile7_2_l.png.
    const std::string tileBase = pathText.size() >= 4 ? pathText.substr(0, pathText.size() - 4) : std::string();

    if (!editMode && k3dNight()) {
        const std::string normalName = tileBase + "_n.jpg";
        const int number = imageFreeNumber();
        K3D::cFileData normal;
        bool made = false;
        if (pack && normal.loadFrom(pack, normalName.c_str()) && normal.borrowed())
            made = imageLoadFromMemory(number, normalName.c_str(), normal.data(), normal.size(), 4);
        else
            made = imageLoad(normalName.c_str(), number);
        if (made && imageExists(number)) {
            normalMapNumber = number;
            normalMapImage = imageData(number);
        }
    }

    layers.clear();
    for (size_t i = 0; i < tile.layers.size(); ++i) {
        TileFileLayer& stored = tile.layers[i];
        TerrainLayer layer;
        std::snprintf(layer.name, sizeof layer.name, "%s", terrainBaseName(stored.name));
        layer.indices = std::move(stored.indices);
        layer.usedIndexCount = stored.usedIndexCount;
        layer.scale = stored.scale;
        layer.angle = stored.angle;
        {
            // The block keeps the changed folder to the texture lookups; the blend map names below
            // are used outside it.
            const K3D::folderChange entered(folder);
            char normalName[kTerrainNameSize];
            terrainNormalName(layer.name, normalName, sizeof normalName);
            layer.texture = textureCache ? textureCache->get(layer.name) : nullptr;
            layer.normalTexture = textureCache ? textureCache->get(normalName) : nullptr;
            layer.textureMatrix = layerTextureMatrix(layer.angle, layer.scale, layer.scale);
        }
        if (i == 0) {
            layers.push_back(std::move(layer));
            continue;
        }
        // A nameless layer is dropped, but the blend map number follows the place in the file: if
        // layer 2 is nameless, layer 3 becomes layers[2] and still loads the map ending in _3.
        if (!layer.name[0]) continue;
        // Nothing of this layer is drawn, so its blend map is not loaded; the layer itself is
        // kept.
        if (!editMode && layer.usedIndexCount == 0 && !tile.olderForm) {
            layers.push_back(std::move(layer));
            continue;
        }
        if (editMode) {
            if (tile.olderForm) layer.blendBytes = std::move(stored.inlineBlend);
            else layer.blendBytes.assign(static_cast<size_t>(h.blendW) * static_cast<size_t>(h.blendH), 0);
        }
        const int number = static_cast<int>(i);
        const std::string blendName =
            printed(!editMode && k3dLowDetailTerrain() ? "%s_%i_l.png" : "%s_%i.png", tileBase, number);
        // From here the tile counts as full size, whatever the header says. h still has the stored
        // size, which the test for a small map needs.
        blendW = blendH = kFullBlendSize;
        const bool undecodable = loadBlendMap(blendName.c_str(), layer, editMode ? 1 : 2, pack);
        if (editMode && undecodable) {
            // An old small map is enlarged to the full size and written where the reader looks.
            const bool small = h.blendW == kSmallBlendSize && h.blendH == kSmallBlendSize;
            // The byte count is checked because the resampler reads 128 x 128 = 16384 bytes
            // through a bare pointer and cannot see the vector's size.
            if (layer.usedIndexCount > 0 && small && layer.blendBytes.size() >= kSmallBlendSize * kSmallBlendSize) {
                std::vector<uint8_t> full(static_cast<size_t>(kFullBlendSize) * kFullBlendSize);
                resampleBilinear(layer.blendBytes.data(), full.data(), kSmallBlendSize, kSmallBlendSize, kFullBlendSize,
                                 kFullBlendSize);
                saveGreyPng(kFullBlendSize, kFullBlendSize, full.data(), blendName.c_str());
                loadBlendMap(blendName.c_str(), layer, 1, pack);
            } else {
                createEmptyBlendMap(layer, kFullBlendSize, kFullBlendSize);
            }
        }
        // The editor paints on every layer: a missing map becomes an empty one.
        if (editMode && !layer.blendImage) createEmptyBlendMap(layer, kFullBlendSize, kFullBlendSize);
        layers.push_back(std::move(layer));
    }
    return true;
}

bool cTerrain::save(const char* name, const char* path) {
    if (!path) return false;
    // Has to come before the layers are stored: the counts it leaves decide which of them get a
    // blend map.
    rebuildLayerIndices();
    std::snprintf(savedName, sizeof savedName, "%s", name ? name : "");
    // Opened before the old side files are deleted, so a path that cannot be opened returns with
    // those intact.
    std::FILE* out = platform::openFile(path, "wb");
    if (!out) return false;

    TileFile tile;
    tile.header = {originX, originZ, width, depth, cellsX, cellsZ, blendW, blendH, vertexCount, indexCount};
    // Starting from 0 keeps 0 inside the range: heights from 5 to 40 are stored as -10 and 50
    // after the margin of 10.
    minY = 0.0f, maxY = 0.0f;
    for (const TerrainVertex& v : vertices) minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    minY -= 10.0f;
    maxY += 10.0f;
    const std::string pathText = path;
    if (std::FILE* range = platform::openFile((pathText + "1").c_str(), "wb")) {
        std::fwrite(&minY, 4, 1, range);
        std::fwrite(&maxY, 4, 1, range);
        std::fclose(range);
    }

    const std::string tileBase = pathText.size() >= 4 ? pathText.substr(0, pathText.size() - 4) : std::string();
    // Clears both sizes for numbers 0 to 9, so a layer that lost its map or changed its number
    // leaves no old one to be loaded.
    for (int i = 0; i < 10; ++i) {
        DeleteFileA(printed("%s_%i.png", tileBase, i).c_str());
        DeleteFileA(printed("%s_%i_l.png", tileBase, i).c_str());
    }
    const std::string normalName = tileBase + "_n.jpg";
    DeleteFileA(normalName.c_str());
    if (normalMapImage) saveNormalMap(normalName.c_str());

    tile.vertices = vertices;
    // The header states vertexCount, so the array is cut or padded to match it.
    tile.vertices.resize(vertexCount);
    for (size_t i = 0; i < layers.size(); ++i) {
        TerrainLayer& layer = layers[i];
        TileFileLayer stored;
        std::memcpy(stored.name, layer.name, sizeof stored.name);
        stored.indices = layer.indices;
        stored.usedIndexCount = layer.usedIndexCount;
        stored.scale = layer.scale;
        stored.angle = layer.angle;
        tile.layers.push_back(std::move(stored));
        // load does not ask for these maps either: the base layer has none, and an unused layer is
        // skipped outside the editor.
        if (i == 0 || layer.usedIndexCount <= 0) continue;
        const std::vector<uint8_t> bytes = readBlendMap(layer, printed("%s_%i.png", tileBase, static_cast<int>(i)).c_str());
        // The resampler reads blendW x blendH bytes, so a shorter result is passed over, as is the
        // empty one the Direct3D 11 class returns.
        if (bytes.size() < static_cast<size_t>(blendW) * static_cast<size_t>(blendH) || bytes.empty()) continue;
        std::vector<uint8_t> small(static_cast<size_t>(kSmallBlendSize) * kSmallBlendSize);
        resampleBilinear(bytes.data(), small.data(), blendW, blendH, kSmallBlendSize, kSmallBlendSize);
        saveGreyPng(kSmallBlendSize, kSmallBlendSize, small.data(),
                    printed("%s_%i_l.png", tileBase, static_cast<int>(i)).c_str());
    }
    const std::vector<uint8_t> bytes = encodeTileFile(tile);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closing flushes what is still buffered, so a full disk may first show here; that is why both
    // results count.
    const bool closed = std::fclose(out) == 0;

    // Editing goes on over the whole grid.
    for (size_t i = 1; i < layers.size(); ++i) {
        // Done after the encoding: the file holds the rebuilt indices, while the layers in memory
        // go back to the base layer's set.
        layers[i].indices = layers[0].indices;
        layers[i].usedIndexCount = layers[0].usedIndexCount;
        copyLayerIndices(layers[0], layers[i]);
    }
    return written && closed;
}

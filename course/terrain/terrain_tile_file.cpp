/*
 * Turns the bytes of a tile file into a TileFile and back. Parsing runs front to back through one
 * bounds-checked reader: header, vertices, layer count, then the layer records. Memory is sized
 * only after the counts have been checked against the file's size. The older form carries no mark
 * of its own, so it is recognised by its total size, which tileOlderFormSize works out.
 */
#include "course/terrain/terrain_tile_file.h"

#include <cmath>
#include <cstring>

namespace {

class reader {
public:
    reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool take(void* out, size_t n) {
        // at_ never passes size_, so this subtraction cannot wrap, whereas at_ + n could for a
        // huge n. A refused take leaves the position unchanged.
        if (n > size_ - at_) return false;
        if (n) std::memcpy(out, data_ + at_, n);
        at_ += n;
        return true;
    }
    size_t left() const { return size_ - at_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

template <class T>
void put(std::vector<uint8_t>& out, const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

bool finite(float v) { return std::isfinite(v); }

}  // namespace

int64_t tileOlderFormSize(uint32_t vertexCount, uint32_t indexCount, int64_t layerCount, int32_t blendW,
                          int32_t blendH) {
    if (layerCount < 1 || blendW < 0 || blendH < 0) return -1;
    const int64_t layerRecord = kTileLayerFixedSize + 2 * static_cast<int64_t>(indexCount);
    // 44 is the 40-byte header plus the 4-byte layer count. With 4 vertices, 6 indices, 2 layers
    // and a 2 x 2 blend map the sum is 44 + 176 + 2 * 280 + 4 = 784, as the first layer has no
    // map.
    int64_t layers = 0, blend = 0, size = 44 + 44 * static_cast<int64_t>(vertexCount);
    // Counts from outside can name sizes past 64 bits: those are no file's size.
    if (__builtin_mul_overflow(layerCount, layerRecord, &layers) ||
        __builtin_mul_overflow(static_cast<int64_t>(blendW), static_cast<int64_t>(blendH), &blend) ||
        __builtin_mul_overflow(blend, layerCount - 1, &blend) || __builtin_add_overflow(size, layers, &size) ||
        __builtin_add_overflow(size, blend, &size))
        return -1;
    return size;
}

bool parseTileFile(const uint8_t* data, size_t size, TileFile& out) {
    out = TileFile{};
    if (!data) return false;
    reader in(data, size);
    TileFileHeader& h = out.header;
    if (!in.take(&h, kTileHeaderSize)) return false;
    // A NaN extent compares false with <= 0, so the finite tests are what refuse it.
    if (!finite(h.originX) || !finite(h.originZ) || !finite(h.width) || !finite(h.depth) || h.width <= 0.0f ||
        h.depth <= 0.0f)
        return false;
    if (h.cellsX < 1 || h.cellsZ < 1 || h.blendW < 0 || h.blendH < 0) return false;
    // Indices are 16-bit: the grid may not have more vertices than they can name.
    const int64_t vertices = (static_cast<int64_t>(h.cellsX) + 1) * (static_cast<int64_t>(h.cellsZ) + 1);
    // 255 x 255 cells give exactly 65536 vertices and pass; 256 x 255 cells give 65792 and are
    // refused.
    if (vertices > 65536 || h.vertexCount != vertices ||
        h.indexCount != static_cast<int64_t>(h.cellsX) * h.cellsZ * 6)
        return false;
    if (in.left() / sizeof(TerrainVertex) < h.vertexCount) return false;
    out.vertices.resize(h.vertexCount);
    in.take(out.vertices.data(), h.vertexCount * sizeof(TerrainVertex));
    int32_t layerCount = 0;
    if (!in.take(&layerCount, 4) || layerCount < 0) return false;
    const size_t record = kTileLayerFixedSize + 2 * static_cast<size_t>(h.indexCount);
    // Dividing the bytes left by the record size stops a huge layer count before the resize below,
    // without a product that could overflow.
    if (static_cast<size_t>(layerCount) > in.left() / record) return false;
    // Without blend bytes both forms are the same file: it counts as the current one.
    out.olderForm = layerCount > 0 && h.blendW > 0 && h.blendH > 0 &&
                    static_cast<int64_t>(size) == tileOlderFormSize(h.vertexCount, h.indexCount,
                                                                                        layerCount, h.blendW, h.blendH);
    const size_t blendBytes = static_cast<size_t>(h.blendW) * static_cast<size_t>(h.blendH);
    out.layers.resize(static_cast<size_t>(layerCount));
    for (int32_t i = 0; i < layerCount; ++i) {
        TileFileLayer& l = out.layers[static_cast<size_t>(i)];
        l.indices.resize(h.indexCount);
        if (!in.take(l.name, kTileLayerNameSize) || !in.take(l.indices.data(), 2 * static_cast<size_t>(h.indexCount)) ||
            !in.take(&l.usedIndexCount, 4) || !in.take(&l.scale, 4) || !in.take(&l.angle, 4))
            return false;
        // A stored name may fill all 256 bytes, so the last one is forced to zero to keep it a C
        // string.
        l.name[kTileLayerNameSize - 1] = '\0';
        if (l.usedIndexCount < 0 || static_cast<uint32_t>(l.usedIndexCount) > h.indexCount) return false;
        // Entries past usedIndexCount are not checked and may name vertices outside the grid, so
        // users of the list must stop at that count.
        for (int32_t k = 0; k < l.usedIndexCount; ++k)
            if (l.indices[static_cast<size_t>(k)] >= h.vertexCount) return false;
        if (out.olderForm && i > 0) {
            l.inlineBlend.resize(blendBytes);
            if (!in.take(l.inlineBlend.data(), blendBytes)) return false;
        }
    }
    return true;
}

std::vector<uint8_t> encodeTileFile(const TileFile& file) {
    std::vector<uint8_t> out;
    const TileFileHeader& h = file.header;
    out.reserve(kTileHeaderSize + file.vertices.size() * sizeof(TerrainVertex) + 4 +
                file.layers.size() * (kTileLayerFixedSize + 2 * static_cast<size_t>(h.indexCount)));
    // The header goes out as given: vertexCount and indexCount must already match the vectors and
    // the grid, or parseTileFile will refuse the result.
    put(out, h);
    const auto* v = reinterpret_cast<const uint8_t*>(file.vertices.data());
    out.insert(out.end(), v, v + file.vertices.size() * sizeof(TerrainVertex));
    put(out, static_cast<int32_t>(file.layers.size()));
    for (const TileFileLayer& l : file.layers) {
        out.insert(out.end(), l.name, l.name + kTileLayerNameSize);
        // Always indexCount entries: a short list is padded with zeros.
        for (uint32_t k = 0; k < h.indexCount; ++k) put(out, k < l.indices.size() ? l.indices[k] : uint16_t{0});
        put(out, l.usedIndexCount);
        put(out, l.scale);
        put(out, l.angle);
    }
    return out;
}

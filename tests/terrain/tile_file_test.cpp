// The tile file's bytes: hand-made files read as written, the writer's bytes, the older form with
// inline blend maps, and damaged, truncated or random files refused without harm.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "course/terrain/terrain_tile_file.h"
#include "memory_tile.h"
#include "tests/support/temp_dir.h"

namespace {

using terraintest::MemoryTile;

// Little-endian bytes written field by field, independent of the writer under test.
struct bytesOut {
    // Bytes gathered so far; the next write lands at b.size(), so the order of calls is the file
    // layout.
    std::vector<uint8_t> b;
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f32(float v) {
        uint32_t u;
        // Copies the float's bit pattern, so u32 can emit its bytes low to high like any integer.
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    void u16(uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    void name(const char* text) {
        const size_t at = b.size();
        // Grows by the fixed 256-byte name field filled with zeros, so a shorter text ends in a
        // terminator and the next field starts at a known offset. The text must stay below 256
        // characters.
        b.resize(at + 256, 0);
        std::memcpy(&b[at], text, std::strlen(text));
    }
};

// One cell (2 x 2 vertices) with heights 1..4, two layers: the base over the whole cell and a
// second named with a folder, covering nothing.
std::vector<uint8_t> oneCellTile(int32_t blendW = 0, int32_t blendH = 0, bool inlineBlend = false) {
    // Fixed layout used by the offsets in later tests: a 40-byte header, four 44-byte vertices,
    // the layer count at byte 216, then two records of 280 bytes (256 name, 12 indices, 12 for
    // used count, scale and angle). That gives 216 + 4 + 560 = 780 bytes without inline blend
    // maps.
    bytesOut o;
    o.f32(-4000), o.f32(-2500), o.f32(1000), o.f32(500);
    o.i32(1), o.i32(1), o.i32(blendW), o.i32(blendH);
    o.u32(4), o.u32(6);
    for (int v = 0; v < 4; ++v) {
        // v % 2 steps along x and v / 2 along z, so vertex 1 is the +x neighbour of vertex 0 and
        // vertex 2 the +z neighbour.
        const float x = -4000.0f + 1000.0f * (v % 2), z = -2500.0f + 500.0f * (v / 2);
        o.f32(x), o.f32(static_cast<float>(v + 1)), o.f32(z);
        o.f32(0), o.f32(1), o.f32(0);
        o.u32(0xFF808080u);
        // Detail coordinates come first, then the layer coordinates that run 0 to 1 across the
        // tile.
        o.f32(x / 1000 * 2), o.f32(z / 500 * 2);
        o.f32(static_cast<float>(v % 2)), o.f32(static_cast<float>(v / 2));
    }
    o.i32(2);
    o.name("1.jpg");
    for (uint16_t i : {0, 2, 3, 0, 3, 1}) o.u16(i);
    o.i32(6), o.f32(1.0f), o.f32(0.0f);
    o.name("textures\\dirt.jpg");
    // The list keeps its full six entries although none is used, because each record has the same
    // size whatever its used count.
    for (int i = 0; i < 6; ++i) o.u16(0);
    o.i32(0), o.f32(4.0f), o.f32(30.0f);
    // One map only, after both records: the base layer has none. With 4 x 2 texels it adds 8 bytes
    // valued 0 to 7, giving 788 in all.
    if (inlineBlend)
        for (int i = 0; i < blendW * blendH; ++i) o.b.push_back(static_cast<uint8_t>(i));
    return o.b;
}

// Overwrites four bytes in place, so the file keeps its length and later offsets still hold; at +
// 4 must not pass the end.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }
void putFloat(std::vector<uint8_t>& b, size_t at, float v) { std::memcpy(&b[at], &v, 4); }

TEST(TileFile, HandMadeBytesReadAsWrittenAndWrittenBackTheSame) {
    const std::vector<uint8_t> bytes = oneCellTile();
    TileFile tile;
    ASSERT_TRUE(parseTileFile(bytes.data(), bytes.size(), tile));
    EXPECT_FLOAT_EQ(tile.header.originX, -4000);
    EXPECT_FLOAT_EQ(tile.header.depth, 500);
    EXPECT_EQ(tile.header.vertexCount, 4u);
    ASSERT_EQ(tile.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(tile.vertices[3].y, 4.0f);
    EXPECT_EQ(tile.vertices[2].diffuse, 0xFF808080u);
    EXPECT_FLOAT_EQ(tile.vertices[1].layerU, 1.0f);
    ASSERT_EQ(tile.layers.size(), 2u);
    EXPECT_STREQ(tile.layers[1].name, "textures\\dirt.jpg");
    EXPECT_EQ(tile.layers[0].indices, (std::vector<uint16_t>{0, 2, 3, 0, 3, 1}));
    EXPECT_EQ(tile.layers[1].usedIndexCount, 0);
    EXPECT_FLOAT_EQ(tile.layers[1].angle, 30.0f);
    EXPECT_FALSE(tile.olderForm);
    // The expected bytes come from bytesOut, not from the encoder, so a mistake shared by reader
    // and writer cannot cancel out here.
    EXPECT_EQ(encodeTileFile(tile), bytes);
}

TEST(TileFile, SizesOfTheCurrentAndTheOlderForm) {
    // A 20 x 20 tile with two layers: 44 + 441 x 44 + 2 x (256 + 4800 + 12) bytes, and 128 x 128
    // more in the older form.
    EXPECT_EQ(tileOlderFormSize(441, 2400, 2, 0, 0), 29584);
    // Two layers add one map of 128 x 128, since the base layer carries none.
    EXPECT_EQ(tileOlderFormSize(441, 2400, 2, 128, 128), 29584 + 16384);

    MemoryTile tile;
    // The blend size is set to 128 x 128 so that inline maps, if the writer added them, would show
    // as 16384 extra bytes in the size checked below.
    tile.setBlendSize(128, 128);
    tile.createFlat(0, 0, 1000, 1000);
    ASSERT_TRUE(tile.addLayer("1.jpg", "1.jpg"));
    ASSERT_TRUE(tile.addLayer("dirt.jpg", "dirt.jpg"));
    testsupport::TempDir dir;
    ASSERT_TRUE(tile.save("0_0", dir.file("0_0.ter").string().c_str()));
    EXPECT_EQ(testsupport::readFile(dir.file("0_0.ter")).size(), 29584u);
}

TEST(TileFile, OlderFormKeepsItsInlineBlendMaps) {
    const std::vector<uint8_t> bytes = oneCellTile(4, 2, true);
    // Checks the helper's layout against the size formula first; a mismatch would make the
    // parser's choice of form below meaningless.
    ASSERT_EQ(static_cast<int64_t>(bytes.size()), tileOlderFormSize(4, 6, 2, 4, 2));
    TileFile tile;
    ASSERT_TRUE(parseTileFile(bytes.data(), bytes.size(), tile));
    EXPECT_TRUE(tile.olderForm);
    EXPECT_TRUE(tile.layers[0].inlineBlend.empty());
    EXPECT_EQ(tile.layers[1].inlineBlend, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Blend sizes whose older-form size runs past 64 bits: six one-cell layers and 2147418113 x
// 1718039348 blend bytes would wrap to 1904 bytes, this very file's size.
TEST(TileFile, BlendSizesPastSixtyFourBitsAreNoOlderForm) {
    // The five maps beyond the base hold 5 x 2147418113 x 1718039348 = 2^64 + 4 bytes. Wrapped,
    // that is 4, and 44 + 176 + 6 x 280 + 4 = 1904, so the overflow has to be detected before
    // sizes are compared.
    EXPECT_EQ(tileOlderFormSize(4, 6, 6, 2147418113, 1718039348), -1);
    // The largest sizes with a single map still fit: (2^31 - 1)^2 is just below 2^62, so a true
    // size is expected, not -1.
    EXPECT_EQ(tileOlderFormSize(4, 6, 2, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()),
              44 + 4 * 44 + 2 * 280 + int64_t{std::numeric_limits<int32_t>::max()} * std::numeric_limits<int32_t>::max());
    // Without layers there is not even a base, so no older-form size exists.
    EXPECT_EQ(tileOlderFormSize(4, 6, 0, 4, 2), -1);

    std::vector<uint8_t> bytes = oneCellTile(2147418113, 1718039348);
    constexpr size_t kLayerCount = 40 + 4 * 44, kRecord = 256 + 12 + 12;
    put32(bytes, kLayerCount, 6);
    // The last 280 bytes are the whole second layer record. It is copied out first because
    // inserting a vector's own range into itself is not allowed.
    const std::vector<uint8_t> second(bytes.end() - kRecord, bytes.end());
    for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), second.begin(), second.end());
    // Six records end at 780 + 4 x 280 = 1900 bytes; four more bytes reach the wrapped size
    // exactly.
    bytes.resize(bytes.size() + 4, 0);
    ASSERT_EQ(bytes.size(), 1904u);
    TileFile tile;
    // Read as the current form, whose layers it holds; nothing is reserved for blend maps.
    EXPECT_TRUE(parseTileFile(bytes.data(), bytes.size(), tile));
    EXPECT_FALSE(tile.olderForm);
    for (const TileFileLayer& l : tile.layers) EXPECT_TRUE(l.inlineBlend.empty());
}

TEST(TileFile, DamagedFilesAreRefused) {
    const std::vector<uint8_t> good = oneCellTile();
    // Byte 220, the start of the first layer record: its name fills 256 bytes, its six indices the
    // next 12, and its used count follows at kLayer0 + 268.
    constexpr size_t kLayer0 = 40 + 4 * 44 + 4;
    const struct {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. Each changes one field
        // of a valid file, so a refusal can be put down to that field; index value 4, for example,
        // is one past the last of four vertices.
        void (*damage)(std::vector<uint8_t>&);
    } cases[] = {
        {"no cells", [](std::vector<uint8_t>& b) { put32(b, 16, 0); }},
        {"negative cells", [](std::vector<uint8_t>& b) { put32(b, 20, static_cast<uint32_t>(-1)); }},
        {"vertex count off the grid", [](std::vector<uint8_t>& b) { put32(b, 32, 5); }},
        {"index count off the grid", [](std::vector<uint8_t>& b) { put32(b, 36, 12); }},
        {"huge vertex count", [](std::vector<uint8_t>& b) { put32(b, 32, 0xFFFFFFFFu); }},
        {"zero width", [](std::vector<uint8_t>& b) { putFloat(b, 8, 0.0f); }},
        {"NaN depth", [](std::vector<uint8_t>& b) { putFloat(b, 12, std::numeric_limits<float>::quiet_NaN()); }},
        {"infinite origin", [](std::vector<uint8_t>& b) { putFloat(b, 0, std::numeric_limits<float>::infinity()); }},
        {"negative blend size", [](std::vector<uint8_t>& b) { put32(b, 24, static_cast<uint32_t>(-128)); }},
        {"negative layer count", [](std::vector<uint8_t>& b) { put32(b, 40 + 4 * 44, static_cast<uint32_t>(-1)); }},
        {"more layers than bytes", [](std::vector<uint8_t>& b) { put32(b, 40 + 4 * 44, 3); }},
        {"index past the vertices", [](std::vector<uint8_t>& b) { b[kLayer0 + 256 + 4] = 4; }},
        {"used count past the list", [](std::vector<uint8_t>& b) { put32(b, kLayer0 + 256 + 12, 7); }},
        {"negative used count", [](std::vector<uint8_t>& b) { put32(b, kLayer0 + 256 + 12, static_cast<uint32_t>(-6)); }},
    };
    for (const auto& c : cases) {
        // A new copy for each case keeps the damage from piling up.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        TileFile tile;
        EXPECT_FALSE(parseTileFile(bytes.data(), bytes.size(), tile)) << c.what;
    }
    // Unused entries of a list are not looked at.
    std::vector<uint8_t> bytes = good;
    const size_t layer1 = kLayer0 + 256 + 12 + 12;
    // Both bytes of the second layer's first index become 0xFF, giving 65535 in a tile of four
    // vertices; its used count of 0 makes that acceptable.
    bytes[layer1 + 256] = 0xFF;
    bytes[layer1 + 257] = 0xFF;
    TileFile tile;
    EXPECT_TRUE(parseTileFile(bytes.data(), bytes.size(), tile));
}

TEST(TileFile, EveryTruncationIsRefused) {
    const std::vector<uint8_t> bytes = oneCellTile();
    // Runs from 0 to 779 bytes; the full 780 are left out because they form a valid file.
    for (size_t n = 0; n < bytes.size(); ++n) {
        TileFile tile;
        EXPECT_FALSE(parseTileFile(bytes.data(), n, tile)) << n << " bytes";
    }
}

TEST(TileFile, RandomBytesAreReadOrRefusedConsistently) {
    // The fixed seed repeats the same number sequence on each run, so a failing round can be
    // reproduced.
    std::mt19937 random(20261228);
    const std::vector<uint8_t> good = oneCellTile();
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes;
        // Odd rounds use pure noise of 0 to 699 bytes; even rounds overwrite one to four bytes of
        // a valid file, which gets past the first header checks far more often.
        if (round % 2) {
            bytes.resize(random() % 700);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        } else {
            bytes = good;
            for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips)
                bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        }
        TileFile tile;
        if (!parseTileFile(bytes.data(), bytes.size(), tile)) continue;
        ++accepted;
        ASSERT_EQ(tile.vertices.size(), tile.header.vertexCount);
        for (const TileFileLayer& l : tile.layers) {
            ASSERT_EQ(l.indices.size(), tile.header.indexCount);
            // The cast turns a negative count into a huge unsigned one, so this single comparison
            // checks both ends of the range.
            ASSERT_LE(static_cast<uint32_t>(l.usedIndexCount), tile.header.indexCount);
            // Only used entries are checked, matching the parser's promise; the list size asserted
            // above keeps k in bounds.
            for (int k = 0; k < l.usedIndexCount; ++k) ASSERT_LT(l.indices[static_cast<size_t>(k)], tile.header.vertexCount);
        }
    }
    // Flips of names, heights and scales leave a valid file: some must be read.
    EXPECT_GT(accepted, 0);
}

TEST(TileFile, TileLoadOfADamagedFileLeavesTheTileAsItWas) {
    testsupport::TempDir dir;
    std::vector<uint8_t> bytes = oneCellTile();
    // Cuts into the last float, the second layer's angle, so the header, vertices and first layer
    // are all intact when the read fails.
    bytes.resize(bytes.size() - 3);
    testsupport::writeFile(dir.file("0_0.ter"), std::string(bytes.begin(), bytes.end()));
    MemoryTile tile;
    tile.createFlat(10, 20, 100, 100);
    EXPECT_FALSE(tile.load(dir.file("0_0.ter").string().c_str(), false));
    EXPECT_FALSE(tile.load(dir.file("missing.ter").string().c_str(), true));
    // The damaged file holds origin -4000, four vertices and two layers, so any partly applied
    // load would show in these three checks.
    EXPECT_FLOAT_EQ(tile.originX, 10);
    EXPECT_EQ(tile.vertices.size(), 441u);
    EXPECT_TRUE(tile.layers.empty());
}

}  // namespace

// A tile written through cTerrain::save and read back through cTerrain::load, with its side
// files: the height range, the blend maps at full and reduced size, and the low-detail choice.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "course/terrain/terrain.h"
#include "course/terrain/terrain_settings.h"
#include "course/terrain/terrain_tile_file.h"
#include "memory_tile.h"
#include "tests/support/temp_dir.h"

namespace {

using terraintest::MemoryTile;
using terraintest::paintBlend;
namespace fs = std::filesystem;

// Each test gets its own fixture object and so its own dir_; the tests share the tile recipe and
// the path helper.
class TileSaveLoad : public ::testing::Test {
protected:
    // The low-detail switch is global and outlives a test. Resetting it here also covers a test
    // that stops at a failed ASSERT, so later tests start at full detail.
    void TearDown() override { k3dSetLowDetailTerrain(false); }

    // A hilly tile with a base layer, a dirt layer painted in one corner and an empty third layer.
    void makeTile(MemoryTile& tile) {
        // Set before the layers are added, because addLayer creates their blend maps at this size.
        tile.setBlendSize(512, 512);
        tile.createFlat(-4000, -2500, 1000, 1000);
        // The first term runs from 0 to 10 along x and the second from 0 to -20 along z, so
        // heights span -20 to 10.
        for (TerrainVertex& v : tile.vertices) v.y = (v.x + 4000) * 0.01f - (v.z + 2500) * 0.02f;
        ASSERT_TRUE(tile.addLayer("1.jpg", "1.jpg"));
        ASSERT_TRUE(tile.addLayer("dirt.jpg", "dirt.jpg"));
        ASSERT_TRUE(tile.addLayer("sand.jpg", "sand.jpg"));
        tile.layers[1].scale = 4;
        tile.layers[1].angle = 30;
        // The end coordinates are exclusive: columns 0 to 99 and rows 0 to 59 of the 512 map get
        // full weight.
        paintBlend(tile.layers[1], 0, 0, 100, 60, 255);
    }
    // Returns a temporary string, so c_str() on it is valid only within the calling expression, as
    // in the load and save calls below.
    std::string path(const char* name) const { return dir_.file(name).string(); }

    testsupport::TempDir dir_;
};

TEST_F(TileSaveLoad, TileReadBackEqualsTheTileWritten) {
    MemoryTile tile;
    makeTile(tile);
    ASSERT_TRUE(tile.save("0_0", path("0_0.ter").c_str()));
    EXPECT_STREQ(tile.savedName, "0_0");
    // Editing goes on over the whole grid after the save.
    EXPECT_EQ(tile.layers[1].usedIndexCount, 2400);

    MemoryTile back;
    ASSERT_TRUE(back.load(path("0_0.ter").c_str(), false));
    EXPECT_FLOAT_EQ(back.originX, -4000);
    EXPECT_FLOAT_EQ(back.originZ, -2500);
    EXPECT_FLOAT_EQ(back.width, 1000);
    EXPECT_EQ(back.cellsX, 20);
    ASSERT_EQ(back.vertices.size(), tile.vertices.size());
    // Compares raw bytes, so each float must survive bit for bit; the size assertion above keeps
    // the read within both arrays.
    EXPECT_EQ(std::memcmp(back.vertices.data(), tile.vertices.data(), tile.vertices.size() * sizeof(TerrainVertex)), 0);
    ASSERT_EQ(back.layers.size(), 3u);
    EXPECT_STREQ(back.layers[1].name, "dirt.jpg");
    EXPECT_FLOAT_EQ(back.layers[1].scale, 4);
    EXPECT_FLOAT_EQ(back.layers[1].angle, 30);
    EXPECT_EQ(back.layers[0].usedIndexCount, 2400);
    // The painted corner covers a few cells; the empty layer none and it has no blend map.
    EXPECT_GT(back.layers[1].usedIndexCount, 0);
    // 600 indices are 100 of the 400 cells, a loose upper bound that still tells a reduced list
    // from the full grid's 2400.
    EXPECT_LT(back.layers[1].usedIndexCount, 600);
    EXPECT_EQ(back.layers[2].usedIndexCount, 0);
    EXPECT_EQ(back.layers[2].blendImage, nullptr);
    auto* blend = MemoryTile::blendOf(back.layers[1]);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->width, 512);
    // Texels are stored row by row, so this is (10, 10), inside the painted corner; (200, 200)
    // below lies outside it.
    EXPECT_EQ(blend->bytes[10 * 512 + 10], 255);
    EXPECT_EQ(blend->bytes[200 * 512 + 200], 0);

    // Written again, the read tile gives the same bytes.
    ASSERT_TRUE(back.save("0_0", path("again.ter").c_str()));
    // Covers what the field checks skip, such as the unused index entries and the padding after
    // names.
    EXPECT_EQ(testsupport::readFile(dir_.file("again.ter")), testsupport::readFile(dir_.file("0_0.ter")));
}

TEST_F(TileSaveLoad, SideFiles) {
    MemoryTile tile;
    makeTile(tile);
    // Stale side files of an earlier save go.
    testsupport::writeFile(dir_.file("0_0_7.png"), "old");
    ASSERT_TRUE(tile.save("0_0", path("0_0.ter").c_str()));
    EXPECT_FALSE(fs::exists(dir_.file("0_0_7.png")));
    EXPECT_TRUE(fs::exists(dir_.file("0_0_1.png")));
    EXPECT_TRUE(fs::exists(dir_.file("0_0_1_l.png")));
    EXPECT_FALSE(fs::exists(dir_.file("0_0_2.png"))) << "an empty layer gets no blend map";
    EXPECT_FALSE(fs::exists(dir_.file("0_0_0.png"))) << "nor does the base";

    std::vector<uint8_t> small;
    int w = 0, h = 0;
    const std::string bytes = testsupport::readFile(dir_.file("0_0_1_l.png"));
    ASSERT_TRUE(decodeGreyPng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), small, w, h));
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 128);
    // One small texel stands for 4 x 4 full ones: (5, 5) maps to about (20, 20), which is painted,
    // and (100, 100) to about (400, 400), which is not.
    EXPECT_EQ(small[5 * 128 + 5], 255);
    EXPECT_EQ(small[100 * 128 + 100], 0);

    // The height range holds 0 and 10 units of margin: heights run from -20 to 10.
    const std::string range = testsupport::readFile(dir_.file("0_0.ter1"));
    ASSERT_EQ(range.size(), 8u);
    // The range file is two raw floats, lowest then highest.
    float minY = 0, maxY = 0;
    std::memcpy(&minY, range.data(), 4);
    std::memcpy(&maxY, range.data() + 4, 4);
    // The lowest height -20 less 10 gives -30, and the highest 10 plus 10 gives 20. The flat tile
    // further down has only height 0 and so gets -10 to 10.
    EXPECT_FLOAT_EQ(minY, -30);
    EXPECT_FLOAT_EQ(maxY, 20);

    MemoryTile flat;
    flat.createFlat(0, 0, 1000, 1000);
    flat.addLayer("1.jpg", "1.jpg");
    ASSERT_TRUE(flat.save("flat", path("1_0.ter").c_str()));
    MemoryTile back;
    ASSERT_TRUE(back.load(path("1_0.ter").c_str(), false));
    EXPECT_FLOAT_EQ(back.minY, -10);
    EXPECT_FLOAT_EQ(back.maxY, 10);
}

TEST_F(TileSaveLoad, LowDetailReadsTheSmallBlendMaps) {
    MemoryTile tile;
    makeTile(tile);
    ASSERT_TRUE(tile.save("0_0", path("0_0.ter").c_str()));
    // Switched on only after the save, so it affects nothing but the two loads that follow.
    k3dSetLowDetailTerrain(true);
    MemoryTile game;
    ASSERT_TRUE(game.load(path("0_0.ter").c_str(), false));
    // Only the painted layer asks for a map: the base has none and the third layer is empty.
    ASSERT_EQ(game.loadedBlendMaps.size(), 1u);
    EXPECT_EQ(game.loadedBlendMaps[0], path("0_0_1_l.png"));
    EXPECT_EQ(MemoryTile::blendOf(game.layers[1])->width, 128);
    // The editor always works on the full maps.
    MemoryTile editor;
    ASSERT_TRUE(editor.load(path("0_0.ter").c_str(), true));
    EXPECT_EQ(editor.loadedBlendMaps.at(0), path("0_0_1.png"));
}

TEST_F(TileSaveLoad, EditorReadFlattensDamagedHeightsAndFillsMissingBlendMaps) {
    MemoryTile tile;
    makeTile(tile);
    tile.vertices[7].y = 2500000.0f;
    tile.vertices[8].y = -2000000.0f;
    ASSERT_TRUE(tile.save("0_0", path("0_0.ter").c_str()));
    // Removed after the save, so the tile still records a used layer 1 whose full-size map is
    // gone.
    fs::remove(dir_.file("0_0_1.png"));
    MemoryTile game;
    ASSERT_TRUE(game.load(path("0_0.ter").c_str(), false));
    // The game read keeps the stored height, which also proves the odd value reached the file and
    // that the editor read did the flattening.
    EXPECT_FLOAT_EQ(game.vertices[7].y, 2500000.0f);
    EXPECT_EQ(game.layers[1].blendImage, nullptr) << "the game goes without a missing blend map";
    MemoryTile editor;
    ASSERT_TRUE(editor.load(path("0_0.ter").c_str(), true));
    EXPECT_FLOAT_EQ(editor.vertices[7].y, 0.0f);
    EXPECT_FLOAT_EQ(editor.vertices[8].y, 0.0f);
    // The neighbour at height 4.5 keeps its value, so only the damaged vertices are flattened.
    EXPECT_FLOAT_EQ(editor.vertices[9].y, tile.vertices[9].y);
    EXPECT_EQ(editor.layers[1].blendBytes.size(), 512u * 512u);
    ASSERT_NE(MemoryTile::blendOf(editor.layers[1]), nullptr) << "the editor paints on an empty one";
    EXPECT_EQ(MemoryTile::blendOf(editor.layers[1])->width, 512);
}

TEST_F(TileSaveLoad, UndecodableBlendMapOfAnOldSmallTileIsEnlargedInTheEditor) {
    // An older-form tile with 128 x 128 inline blend maps, whose PNG is damaged.
    MemoryTile tile;
    tile.setBlendSize(128, 128);
    tile.createFlat(0, 0, 1000, 1000);
    tile.addLayer("1.jpg", "1.jpg");
    tile.addLayer("dirt.jpg", "dirt.jpg");
    TileFile file;
    // In order: origin, width and depth, cells, blend size, then the 21 x 21 = 441 vertices and 20
    // x 20 x 6 = 2400 indices that must agree with the cells.
    file.header = {0, 0, 1000, 1000, 20, 20, 128, 128, 441, 2400};
    file.vertices = tile.vertices;
    for (const TerrainLayer& l : tile.layers) {
        TileFileLayer stored;
        std::memcpy(stored.name, l.name, sizeof stored.name);
        stored.indices = l.indices;
        // Still 2400 for both layers, as addLayer left it, so the dirt layer counts as used and
        // needs a blend map.
        stored.usedIndexCount = l.usedIndexCount;
        file.layers.push_back(stored);
    }
    std::vector<uint8_t> bytes = encodeTileFile(file);
    std::vector<uint8_t> weights(128 * 128, 0);
    // Rows 0 to 63 get full weight and the rest stay 0, leaving a horizontal edge that shows
    // whether the enlarged map keeps its orientation.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) weights[static_cast<size_t>(y) * 128 + x] = 255;
    // The encoder writes no inline maps, so the single map of the non-base layer is appended by
    // hand; 29584 + 16384 = 45968 bytes is exactly the older-form size.
    bytes.insert(bytes.end(), weights.begin(), weights.end());
    testsupport::writeFile(dir_.file("0_0.ter"), std::string(bytes.begin(), bytes.end()));
    // The picture exists but cannot be decoded, which leaves the inline weights as the source.
    testsupport::writeFile(dir_.file("0_0_1.png"), "not a picture");

    MemoryTile editor;
    ASSERT_TRUE(editor.load(path("0_0.ter").c_str(), true));
    auto* blend = MemoryTile::blendOf(editor.layers[1]);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->width, 512);
    // Enlarged four times, the edge falls near row 256: row 10 comes from small row 2, which is
    // painted, and row 400 from row 100, which is not.
    EXPECT_EQ(blend->bytes[10 * 512 + 300], 255);
    EXPECT_EQ(blend->bytes[400 * 512 + 300], 0);
}

}  // namespace

// One ground tile: the flat grid, the height lookup over its two triangles a cell, layers and
// their index lists from the blend maps, the ray test and the helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "course/terrain/terrain.h"
#include "memory_tile.h"

namespace {

using terraintest::MemoryTile;
using terraintest::paintBlend;

float& heightAt(cTerrain& t, int c, int r) { return t.vertices[static_cast<size_t>(c + r * (t.cellsX + 1))].y; }

TEST(TerrainTile, FlatGridAtTheEditorsDefaultPlace) {
    MemoryTile tile;
    tile.createFlat(-4000, -2500, 1000, 1000);
    ASSERT_EQ(tile.vertices.size(), 441u);
    const TerrainVertex& v0 = tile.vertices[0];
    EXPECT_FLOAT_EQ(v0.layerU, 0.004f);
    EXPECT_FLOAT_EQ(v0.layerV, 0.004f);
    EXPECT_FLOAT_EQ(v0.detailU, -8.0f);
    EXPECT_FLOAT_EQ(v0.detailV, -5.0f);
    EXPECT_EQ(v0.diffuse, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(v0.ny, 1.0f);
    // Vertex (20, 20) is the far corner, pulled in on both axes; (3, 1) is 150, 50 from the origin.
    EXPECT_FLOAT_EQ(tile.vertices[440].layerU, 0.996f);
    EXPECT_FLOAT_EQ(tile.vertices[440].x, -3000.0f);
    EXPECT_FLOAT_EQ(tile.vertices[3 + 21].x, -3850.0f);
    EXPECT_FLOAT_EQ(tile.vertices[3 + 21].z, -2450.0f);
    EXPECT_FLOAT_EQ(tile.vertices[3 + 21].layerU, 0.15f);
}

TEST(TerrainTile, HeightsAtVerticesCellsAndEdges) {
    MemoryTile tile;
    tile.createFlat(0, 0, 1000, 1000);  // cells of 50 x 50
    heightAt(tile, 4, 6) = 10;          // the far corner of cell (3, 5)
    heightAt(tile, 20, 7) = 8;
    heightAt(tile, 20, 8) = 4;
    heightAt(tile, 20, 20) = 3;
    heightAt(tile, 12, 20) = -6;
    const struct {
        float x, z, height;
        const char* what;
    } cases[] = {
        {200, 300, 10, "exactly at a vertex"},
        {175, 275, 5, "the centre of a cell whose far corner is 10"},
        {160, 290, 2, "the triangle above the diagonal, a fifth of the way along x"},
        {190, 260, 2, "the triangle below the diagonal, a fifth of the way along z"},
        {1000, 375, 6, "the far x edge between two edge vertices"},
        {1000, 1000, 3, "the far corner"},
        {600, 1000, -6, "the far z edge at a vertex"},
        {1001, 375, 0, "one unit beyond the far x edge"},
        {-0.5f, 300, 0, "before the near edge"},
        {std::nanf(""), 300, 0, "not a number"},
    };
    for (const auto& c : cases) EXPECT_NEAR(tile.getHeight(c.x, c.z), c.height, 1e-4f) << c.what;
    MemoryTile empty;
    EXPECT_EQ(empty.getHeight(0, 0), 0.0f);
    EXPECT_TRUE(tile.containsPoint(1000, 0));
    EXPECT_FALSE(tile.containsPoint(1000.01f, 0));
}

TEST(TerrainTile, LayersRefuseDuplicatesAndTexturesThatAreNotReady) {
    MemoryTile tile;
    tile.setBlendSize(128, 128);
    tile.createFlat(0, 0, 1000, 1000);
    ASSERT_TRUE(tile.addLayer("1.jpg", "textures\\1.jpg"));
    ASSERT_TRUE(tile.addLayer("dirt.jpg", "dirt.jpg"));
    EXPECT_FALSE(tile.addLayer("dirt.jpg", "other.jpg"));
    ASSERT_EQ(tile.layers.size(), 2u);
    EXPECT_STREQ(tile.layers[1].fileName, "dirt.jpg");
    tile.textureReady = false;
    EXPECT_FALSE(tile.addLayer("sand.jpg", "sand.jpg"));
    EXPECT_EQ(tile.layers.size(), 2u);
    // Both start over the full grid, a blend map of blend size each but the base.
    EXPECT_EQ(tile.layers[0].usedIndexCount, 2400);
    EXPECT_EQ(tile.layers[1].usedIndexCount, 2400);
    EXPECT_EQ((std::vector<uint16_t>(tile.layers[0].indices.begin(), tile.layers[0].indices.begin() + 6)),
              (std::vector<uint16_t>{0, 21, 22, 0, 22, 1}));
    EXPECT_EQ(tile.layers[1].blendBytes.size(), 128u * 128u);
    EXPECT_NE(MemoryTile::blendOf(tile.layers[1]), nullptr);
}

TEST(TerrainTile, IndexListsFollowTheBlendMaps) {
    MemoryTile tile;
    tile.setBlendSize(128, 128);
    tile.createFlat(0, 0, 1000, 1000);
    tile.addLayer("1.jpg", "1.jpg");
    tile.addLayer("dirt.jpg", "dirt.jpg");
    tile.addLayer("sand.jpg", "sand.jpg");
    ASSERT_TRUE(tile.rebuildLayerIndices());
    EXPECT_EQ(tile.layers[0].usedIndexCount, 2400) << "the base keeps the whole grid";
    EXPECT_EQ(tile.layers[1].usedIndexCount, 0) << "an all-zero blend map covers nothing";

    // One pixel in the middle of a 128 map: each cell looks 9 pixels past its 6.1-pixel span,
    // so cells whose grown window reaches pixel (64, 64) draw the layer.
    paintBlend(tile.layers[2], 64, 64, 65, 65, 200);
    ASSERT_TRUE(tile.rebuildLayerIndices());
    std::vector<int> columns;
    const std::vector<uint16_t>& list = tile.layers[2].indices;
    for (int k = 0; k < tile.layers[2].usedIndexCount; k += 6) columns.push_back(list[static_cast<size_t>(k)] % 21);
    ASSERT_FALSE(columns.empty());
    const float step = 128.0f / 21.0f;
    for (int c : columns) {
        const int start = static_cast<int>(std::lround(c * step)) - 9;
        EXPECT_LE(start, 64) << "cell " << c;
        EXPECT_GT(start + 9 + static_cast<int>(step) + 9, 64) << "cell " << c;
    }
    // Cells 9 to 12 both ways: 16 cells of six indices.
    EXPECT_EQ(tile.layers[2].usedIndexCount, 96);

    // A blend map that cannot be locked stops the rebuild there.
    MemoryTile::blendOf(tile.layers[1])->lockable = false;
    EXPECT_FALSE(tile.rebuildLayerIndices());
}

// On a coarser grid each cell still draws the layer wherever its own texels are painted, out to
// the far edges of the last cells.
TEST(TerrainTile, CoarseGridCellsDrawWhereverTheirTexelsArePainted) {
    struct Spot {
        int x, y;       // the one painted texel of the 512 map
        int column, row;  // the twelve-cell grid's cell that holds it
    };
    for (const Spot& s : {Spot{511, 511, 11, 11}, Spot{509, 3, 11, 0}, Spot{2, 510, 0, 11}, Spot{0, 0, 0, 0},
                          Spot{470, 256, 11, 6}}) {
        SCOPED_TRACE(testing::Message() << "texel " << s.x << ", " << s.y);
        MemoryTile tile;
        tile.cellsX = tile.cellsZ = 12;
        tile.vertexCount = 13 * 13;
        tile.indexCount = 12 * 12 * 6;
        tile.setBlendSize(512, 512);
        tile.createFlat(0, 0, 2400, 2400);
        tile.addLayer("1.jpg", "1.jpg");
        tile.addLayer("dirt.jpg", "dirt.jpg");
        paintBlend(tile.layers[1], s.x, s.y, s.x + 1, s.y + 1, 40);
        ASSERT_TRUE(tile.rebuildLayerIndices());
        bool drawn = false;
        for (int k = 0; k + 5 < tile.layers[1].usedIndexCount; k += 6)
            drawn = drawn || tile.layers[1].indices[static_cast<size_t>(k)] == s.column + s.row * 13;
        EXPECT_TRUE(drawn);
        for (int k = 0; k < tile.layers[1].usedIndexCount; ++k) EXPECT_LT(tile.layers[1].indices[static_cast<size_t>(k)], 169);
    }
}

TEST(TerrainTile, SegmentsHitTheNearestTriangle) {
    MemoryTile tile;
    tile.createFlat(0, 0, 1000, 1000);
    tile.addLayer("1.jpg", "1.jpg");
    for (TerrainVertex& v : tile.vertices) v.y = 20;
    ASSERT_TRUE(tile.intersectSegment(510, 500, 520, 510, -500, 520));
    EXPECT_NEAR(tile.getPickPoint().x, 510, 1e-3f);
    EXPECT_NEAR(tile.getPickPoint().y, 20, 1e-3f);
    EXPECT_NEAR(tile.getPickPoint().z, 520, 1e-3f);
    EXPECT_FALSE(tile.intersectSegment(510, 500, 520, 510, 100, 520)) << "the segment stops above the ground";
    EXPECT_FALSE(tile.intersectSegment(5000, 500, 5000, 5000, -500, 5000)) << "beyond the coarse rectangle";
}

TEST(TerrainTile, HelpersNamesMatricesAndResampling) {
    EXPECT_STREQ(terrainBaseName("textures\\grass.jpg"), "grass.jpg");
    EXPECT_STREQ(terrainBaseName("\\grass.jpg"), "\\grass.jpg");
    char normal[256];
    terrainNormalName("grass.jpg", normal, sizeof normal);
    EXPECT_STREQ(normal, "grass_n.jpg");
    terrainNormalName("grass", normal, sizeof normal);
    EXPECT_STREQ(normal, "");

    const Mat4 m = layerTextureMatrix(90, 2, 3);
    EXPECT_NEAR(m.m[0][0], 0, 1e-6f);
    EXPECT_NEAR(m.m[0][1], 2, 1e-6f);
    EXPECT_NEAR(m.m[1][0], -3, 1e-6f);
    EXPECT_NEAR(m.m[3][3], 1, 1e-6f);

    // A 2 x 2 ramp enlarged to 4 x 4 samples at steps of 1/4 from the first pixel.
    const uint8_t source[4] = {0, 100, 200, 40};
    uint8_t target[16] = {};
    resampleBilinear(source, target, 2, 2, 4, 4);
    EXPECT_EQ(target[0], 0);
    EXPECT_EQ(target[1], 25);
    EXPECT_EQ(target[4], 50);
    EXPECT_EQ(target[5], 58) << "18.75 + 37.5 + 2.5, truncated";
}

TEST(TerrainTile, FaceNormalsAndTangentFrame) {
    MemoryTile tile;
    tile.createFlat(0, 0, 1000, 1000);
    tile.addLayer("1.jpg", "1.jpg");
    // A slope rising along +x: normals lean towards -x.
    for (TerrainVertex& v : tile.vertices) v.y = v.x;
    tile.computeFaceNormals();
    const TerrainVertex& v = tile.vertices[5 + 5 * 21];
    EXPECT_NEAR(v.nx, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(v.ny, std::sqrt(0.5f), 1e-4f);
    const std::vector<TerrainTangentVertex> tangent = tile.buildTangentVertices();
    ASSERT_EQ(tangent.size(), tile.vertices.size());
    EXPECT_FLOAT_EQ(tangent[30].x, tile.vertices[30].x);
    EXPECT_FLOAT_EQ(tangent[30].layerV, tile.vertices[30].layerV);
    // The tangent follows the detail u, which runs along +x and up the slope.
    EXPECT_GT(tangent[30].tx, 0.5f);
    EXPECT_GT(tangent[30].ty, 0.5f);
}

}  // namespace

// The terrain editor's tests on a real Direct3D 9 device: an editor with flat editable tiles, and
// hand-made terrain folders of tiles written by the tile writer.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "course/terrain/terrain_manager.h"
#include "editors/terrain_edit.h"
#include "editors/terrain_editor.h"
#include "tests/engine3d/device_fixture.h"
#include "tests/terrain/memory_tile.h"

namespace editortest {

namespace fs = std::filesystem;

// Tiles of 1000 x 1000 from x = 1000 c, z = 0, each of the base grass and a dirt layer.
inline void writeTerrainFolder(const fs::path& folder, int tilesAcross) {
    fs::create_directories(folder);
    for (int c = 0; c < tilesAcross; ++c) {
        terraintest::MemoryTile tile;
        tile.setBlendSize(512, 512);
        tile.createFlat(1000.0f * static_cast<float>(c), 0, 1000, 1000);
        tile.addLayer("1.jpg", "1.jpg");
        tile.addLayer(kTerrainDirtTexture, kTerrainDirtTexture);
        char name[32];
        std::snprintf(name, sizeof name, "%i_0.ter", c);
        ASSERT_TRUE(tile.save(name, (folder / name).string().c_str()));
    }
    const int32_t info[2] = {tilesAcross, 1};
    std::FILE* f = std::fopen((folder / "info.dat").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(info, 4, 2, f);
    std::fclose(f);
}

class EditorDeviceTest : public enginetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        editor_ = std::make_unique<TerrainEditor>(1000.0f, 1000.0f);
    }
    void TearDown() override {
        tiles_.clear();
        editor_.reset();
        DeviceTest::TearDown();
    }
    // A flat tile of the grid registered with the editor, with the grass and dirt layers.
    cTerrainEdit& addTile(float x, float z, float size = 1000.0f) {
        auto tile = std::make_unique<cTerrainEdit>(nullptr, editor_.get());
        tile->setBlendSize(512, 512);
        tile->createFlat(x, z, size, size);
        tile->addLayer("1.jpg", "1.jpg");
        tile->addLayer(kTerrainDirtTexture, kTerrainDirtTexture);
        tile->createVertexBuffer(0);
        tile->createIndexBuffers();
        tiles_.push_back(std::move(tile));
        return *tiles_.back();
    }

    std::unique_ptr<TerrainEditor> editor_;
    std::vector<std::unique_ptr<cTerrainEdit>> tiles_;
};

// The height of the vertex nearest (x, z).
inline float heightNear(const cTerrain& tile, float x, float z) {
    float best = 1e30f, y = 0;
    for (const TerrainVertex& v : tile.vertices) {
        const float d = (v.x - x) * (v.x - x) + (v.z - z) * (v.z - z);
        if (d < best) best = d, y = v.y;
    }
    return y;
}

}  // namespace editortest

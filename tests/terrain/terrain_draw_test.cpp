// The ground drawn on real Direct3D 9 and Direct3D 11 devices: two tiles of grass, the left one
// with dirt painted over its right half through a blend map, seen from above. Grass pixels must
// be green, dirt pixels brown, and the sky around the ground the clear colour. Screenshots go to
// the build's screenshots folder.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "course/terrain/terrain_dx.h"
#include "course/terrain/terrain_dx11.h"
#include "course/terrain/terrain_manager.h"
#include "course/terrain/terrain_settings.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/manager/object_manager.h"
#include "engine3d/render/cascaded_shadows_dx.h"
#include "engine3d/render/cascaded_shadows_dx11.h"
#include "engine3d/services/special_effect_dx.h"
#include "memory_tile.h"
#include "tests/engine3d/dx11_fixture.h"
#include "tests/support/data_folders.h"
#include "tests/support/required_data.h"

namespace {

namespace fs = std::filesystem;
using terraintest::MemoryTile;
using terraintest::paintBlend;

// The course's tile count across and along.
void writeTileCount(const fs::path& folder, int32_t across, int32_t along) {
    const int32_t info[2] = {across, along};
    std::FILE* f = std::fopen((folder / "info.dat").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(info, 4, 2, f);
    std::fclose(f);
}

// Tile (0, 0) from x 0 to 1000 with dirt over x 500 to 1000, tile (1, 0) from 1000 to 2000 with
// an empty dirt layer, or with the grass alone when plainSecondTile is set.
void writeCourse(const fs::path& folder, bool plainSecondTile = false, int cells = kTerrainDefaultCells) {
    for (int c = 0; c < 2; ++c) {
        MemoryTile tile;
        tile.cellsX = tile.cellsZ = cells;
        tile.vertexCount = static_cast<uint32_t>((cells + 1) * (cells + 1));
        tile.indexCount = static_cast<uint32_t>(cells * cells * 6);
        tile.setBlendSize(512, 512);
        tile.createFlat(1000.0f * c, 0, 1000, 1000);
        tile.addLayer("1.jpg", "1.jpg");
        if (c == 0 || !plainSecondTile) tile.addLayer(kTerrainDirtTexture, kTerrainDirtTexture);
        if (c == 0) paintBlend(tile.layers[1], 256, 0, 512, 512, 255);
        char name[32];
        std::snprintf(name, sizeof name, "%i_0.ter", c);
        ASSERT_TRUE(tile.save(name, (folder / name).string().c_str()));
    }
    writeTileCount(folder, 2, 1);
}

// A white cloud picture whose alpha, the cloud's cover, is the same everywhere.
bool writeCloudPicture(const std::string& path, uint8_t cover) {
    std::vector<uint8_t> rgba(16 * 16 * 4, 255);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = cover;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 16;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

bool groundTexturesBuilt() {
    testsupport::linkDataFolders();
    const fs::path here = KMiscTools::getExecutableFolder();
    return fs::exists(here / "3D/terrain/1.jpg") && fs::exists(here / "3D/terrain/dirt.jpg") &&
           fs::exists(here / "3D/terrain/1_n.jpg") &&
           fs::exists(here / "3D/shaders/dx11/terrain.fx");
}

// Straight down from height above (x, z): x runs with the screen's x.
void aimDownAt(Mat4& view, Mat4& projection, float x, float z, float height) {
    Vec3 eye, at, up;
    eye.x = x, eye.y = height, eye.z = z;
    at.x = x, at.y = 0, at.z = z;
    up.x = 0, up.y = 0, up.z = 1;
    mat4LookAtLH(view, eye, at, up);
    mat4PerspectiveFovLH(projection, 61.962135f * 0.017453292f, 1.0f, 1.0f, 5000.0f);
    cCameraBase* camera = cameraGet(0);
    if (camera) camera->position = eye;
}

// From above the seam, the whole of both tiles across the picture.
void aimDown(Mat4& view, Mat4& projection) { aimDownAt(view, projection, 1000, 500, 1700); }

struct colour {
    int r, g, b;
};
colour rgbOf(uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
}

// What the picture must show, at columns (fractions of its width) along its middle row.
void expectGroundLayers(const std::vector<uint32_t>& argb, int size, const char* device) {
    ASSERT_EQ(argb.size(), static_cast<size_t>(size * size));
    auto at = [&](float fx, float fy) {
        return rgbOf(argb[static_cast<size_t>(static_cast<int>(fy * size)) * size + static_cast<int>(fx * size)]);
    };
    // Screen x 0..1 covers world x about -20 .. 2020; z 0..1000 is the middle half of the rows.
    for (float fy : {0.4f, 0.5f, 0.6f}) {
        for (float fx : {0.1f, 0.2f, 0.7f, 0.85f}) {
            const colour c = at(fx, fy);
            EXPECT_GT(c.g, c.r + 10) << device << ": grass at " << fx << ", " << fy;
            EXPECT_GT(c.g, c.b + 10) << device << ": grass at " << fx << ", " << fy;
        }
        for (float fx : {0.32f, 0.4f, 0.45f}) {
            const colour c = at(fx, fy);
            EXPECT_GT(c.r, c.g + 10) << device << ": dirt at " << fx << ", " << fy;
            EXPECT_GT(c.r, c.b + 20) << device << ": dirt at " << fx << ", " << fy;
        }
    }
    // Beyond the tiles' z range the clear colour (blue) shows.
    for (float fx : {0.2f, 0.5f, 0.8f}) {
        const colour c = at(fx, 0.05f);
        EXPECT_GT(c.b, 200) << device << ": sky at " << fx;
        EXPECT_LT(c.g, 60) << device << ": sky at " << fx;
    }
}

void saveScreenshot(const std::vector<uint32_t>& argb, int size, const std::string& name) {
    const fs::path folder = fs::path(CORVANEL_BIN_DIR) / ".." / "screenshots";
    fs::create_directories(folder);
    enginetest::writeBmp(folder / name, size, size,
                         [&](int x, int y) { return argb[static_cast<size_t>(y) * size + x] & 0xFFFFFF; });
}

double areaBrightness(const std::vector<uint32_t>& argb, int size, float x0, float x1, float y0, float y1);

// Where a roof over world x 0 to 1000 and z 750 to 1000 shadows the ground seen from above the
// seam (screen x 0..1 is world x -20..2020, screen y 0..1 world z 1520..-520): straight below it,
// least to most of the unshadowed brightness, whatever the layer; the ground beside it across the
// map's middle, under the map's other quarters and where the roof would fall with the map's axes
// swapped stays lit.
void expectRoofShadow(const std::vector<uint32_t>& lit, const std::vector<uint32_t>& shadowed, int size, double least,
                      double most) {
    struct area {
        const char* name;
        float x0, x1, y0, y1;
        bool underCaster;
    };
    for (const area& a : {area{"grass under the roof", 0.06f, 0.2f, 0.28f, 0.35f, true},
                          area{"dirt under the roof", 0.31f, 0.45f, 0.28f, 0.35f, true},
                          area{"grass beside it across the map's middle", 0.56f, 0.94f, 0.28f, 0.35f, false},
                          area{"ground the roof shadows with the axes swapped", 0.06f, 0.2f, 0.41f, 0.47f, false},
                          area{"dirt nearer the map's middle row", 0.31f, 0.45f, 0.41f, 0.47f, false},
                          area{"ground under the map's far rows", 0.06f, 0.45f, 0.65f, 0.72f, false}}) {
        const double before = areaBrightness(lit, size, a.x0, a.x1, a.y0, a.y1);
        ASSERT_GT(before, 40) << a.name;
        const double ratio = areaBrightness(shadowed, size, a.x0, a.x1, a.y0, a.y1) / before;
        if (a.underCaster) {
            EXPECT_GT(ratio, least) << a.name;
            EXPECT_LT(ratio, most) << a.name;
        } else {
            EXPECT_GT(ratio, 0.97) << a.name;
            EXPECT_LT(ratio, 1.03) << a.name;
        }
    }
}

class TerrainDx9Draw : public enginetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        renderMode = kRendererDirect3D9;
        if (!groundTexturesBuilt()) return;
        writeCourse(dir_.path());
    }
    void TearDown() override {
        terrainRenderer = terrainRendererInputs();
        effect_.reset();
        k3dCore.realTimeShadowsOn = false;
        renderPass = 0;
        DeviceTest::TearDown();
    }

    // The shader path as the frame renderer sets it up: our terrain effect, real-time shadows on
    // and a shadow manager.
    bool useTerrainEffect() {
        effect_ = std::make_unique<K3D::cSpecialEffectDX>();
        if (!effect_->load(CORVANEL_SOURCE_DIR "/data/3d/shaders/terrain_new1.fx", 0, false)) return false;
        k3dCore.realTimeShadowsOn = true;
        terrainRenderer.effect = effect_.get();
        terrainRenderer.hasShadowManager = true;
        return true;
    }

    std::vector<uint32_t> drawFrame(cTerrainManager& manager) {
        Mat4 view, projection;
        aimDown(view, projection);
        device_->SetTransform(D3DTS_VIEW, &view);
        device_->SetTransform(D3DTS_PROJECTION, &projection);
        device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
        device_->BeginScene();
        renderPass = 3;
        manager.cullTiles();
        device_->EndScene();
        return backBufferPixels();
    }

    std::unique_ptr<K3D::cSpecialEffectDX> effect_;
};

TEST_F(TerrainDx9Draw, FixedFunctionLayersShowGrassAndDirt) {
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures of the build";
    cTerrainManager manager(dir_.path().string().c_str(), false);
    ASSERT_EQ(manager.tileCount(), 2);
    ASSERT_NE(dynamic_cast<cTerrainDX*>(manager.tile(0)), nullptr);
    ASSERT_NE(manager.tile(0)->layers[1].blendImage, nullptr);
    const std::vector<uint32_t> p = drawFrame(manager);
    saveScreenshot(p, enginetest::kDeviceSize, "terrain_dx9_fixed.bmp");
    expectGroundLayers(p, enginetest::kDeviceSize, "Direct3D 9 fixed function");

    // The editor's whole-tile drawing gives the same ground.
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 1.0f, 0);
    device_->BeginScene();
    for (int i = 0; i < manager.tileCount(); ++i) manager.tile(i)->render(1000, 1700, 500);
    device_->EndScene();
    expectGroundLayers(backBufferPixels(), enginetest::kDeviceSize, "Direct3D 9 whole tiles");
}

TEST_F(TerrainDx9Draw, EffectLayersShowGrassAndDirt) {
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures of the build";
    ASSERT_TRUE(useTerrainEffect());
    {
        cTerrainManager manager(dir_.path().string().c_str(), false);
        ASSERT_TRUE(manager.tile(0)->usesTangentVertices);
        const std::vector<uint32_t> p = drawFrame(manager);
        saveScreenshot(p, enginetest::kDeviceSize, "terrain_dx9_effect.bmp");
        expectGroundLayers(p, enginetest::kDeviceSize, "Direct3D 9 effect");
    }
    // Without the renderer's shadow maps the effect path gives up its options and draws nothing.
    terrainRenderer.hasShadowManager = false;
    cTerrainManager manager(dir_.path().string().c_str(), false);
    const std::vector<uint32_t> p = drawFrame(manager);
    EXPECT_FALSE(k3dCore.realTimeShadowsOn);
    const colour middle = rgbOf(p[static_cast<size_t>(enginetest::kDeviceSize / 2) * enginetest::kDeviceSize + 10]);
    EXPECT_GT(middle.b, 200);
}

// A ground of tiles with and without a dirt layer, of a grid coarser than the default, draws
// every tile on both paths.
TEST_F(TerrainDx9Draw, TilesWithAndWithoutTheDirtLayerAllDraw) {
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures of the build";
    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    writeCourse(dir_.path(), true, 12);
    for (const bool effect : {false, true}) {
        if (effect) { ASSERT_TRUE(useTerrainEffect()); }
        cTerrainManager manager(dir_.path().string().c_str(), false);
        ASSERT_EQ(manager.tileCount(), 2);
        ASSERT_EQ(manager.tile(1)->layers.size(), 1u);
        const std::vector<uint32_t> p = drawFrame(manager);
        saveScreenshot(p, enginetest::kDeviceSize, effect ? "terrain_dx9_mixed_effect.bmp" : "terrain_dx9_mixed_fixed.bmp");
        expectGroundLayers(p, enginetest::kDeviceSize, effect ? "Direct3D 9 effect, mixed tiles" : "Direct3D 9 fixed, mixed tiles");
    }
}

// The Direct3D 9 tile's own slots: blend maps painted in the device texture are saved as grey
// PNG files, read back into A8 textures, and give the same index lists.
TEST_F(TerrainDx9Draw, BlendMapsRoundTripThroughTheDevice) {
    cTerrainDX tile;
    tile.setBlendSize(512, 512);
    tile.createFlat(0, 0, 1000, 1000);
    ASSERT_TRUE(tile.addLayer("1.jpg", "1.jpg"));
    ASSERT_TRUE(tile.addLayer("dirt.jpg", "dirt.jpg"));
    ASSERT_TRUE(tile.createVertexBuffer(0));
    ASSERT_TRUE(tile.createIndexBuffers());
    cImageData* blend = tile.layers[1].blendImage.get();
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(tile.blendFormat, 1) << "one byte a pixel where the device has A8";
    ASSERT_TRUE(blend->lock());
    for (int y = 300; y < 400; ++y)
        std::memset(static_cast<uint8_t*>(blend->bits()) + static_cast<ptrdiff_t>(y) * blend->pitch() + 100, 180, 50);
    blend->unlock();
    const std::string path = (dir_.path() / "0_0.ter").string();
    ASSERT_TRUE(tile.save("0_0", path.c_str()));
    EXPECT_EQ(tile.layers[1].usedIndexCount, 2400) << "editing goes on over the whole grid";

    cTerrainDX back;
    ASSERT_TRUE(back.load(path.c_str(), false));
    ASSERT_EQ(back.layers.size(), 2u);
    // Columns 2 to 7 and rows 10 to 17 reach the painted pixels within their 36-pixel margins.
    EXPECT_EQ(back.layers[1].usedIndexCount, 6 * 8 * 6);
    cImageData* read = back.layers[1].blendImage.get();
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->lock());
    const auto* bits = static_cast<const uint8_t*>(read->bits());
    EXPECT_EQ(bits[350 * read->pitch() + 120], 180);
    EXPECT_EQ(bits[350 * read->pitch() + 300], 0);
    EXPECT_EQ(bits[100 * read->pitch() + 120], 0);
    read->unlock();
}

// A light-mapped model's light map is the picture of its name ending in "png"; a model that does
// not load is skipped, its light map freed with the manager's others.
TEST_F(TerrainDx9Draw, LightMapsAreNamedAfterTheirModels) {
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures of the build";
    const std::vector<uint8_t> grey(16, 128);
    ASSERT_TRUE(writeGreyPng((dir_.path() / "stand.png").string().c_str(), 4, 4, grey.data()));
    std::FILE* f = std::fopen((dir_.path() / "lightmaps.dat").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const int32_t count = 1, length = 9;
    std::fwrite(&count, 4, 1, f);
    std::fwrite(&length, 4, 1, f);
    std::fwrite("stand.k3d", 1, 9, f);
    std::fclose(f);
    cTerrainManager manager(dir_.path().string().c_str(), false);
    manager.loadLightMappedObjects();
    EXPECT_TRUE(manager.lightMappedObjects.empty());
    ASSERT_EQ(manager.lightMapImageNumbers.size(), 1u);
    const int image = manager.lightMapImageNumbers[0];
    ASSERT_TRUE(imageExists(image));
    EXPECT_NE(std::string(imageFileName(image)).find("stand.png"), std::string::npos);
    manager.deleteLightMappedObjects();
    EXPECT_FALSE(imageExists(image));
}

// The mean brightness of the picture between the fractions of its width and height given.
double areaBrightness(const std::vector<uint32_t>& argb, int size, float x0, float x1, float y0, float y1) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * size); y < static_cast<int>(y1 * size); ++y)
        for (int x = static_cast<int>(x0 * size); x < static_cast<int>(x1 * size); ++x, ++n) {
            const colour c = rgbOf(argb[static_cast<size_t>(y) * size + x]);
            sum += c.r + c.g + c.b;
        }
    return n ? sum / n : 0;
}

// The mean brightness of the ground's rows of the picture.
double groundBrightness(const std::vector<uint32_t>& argb, int size) {
    return areaBrightness(argb, size, 0.0f, 1.0f, 0.4f, 0.6f);
}

// At night with normal mapping the ground goes through the night normal-map techniques.
TEST_F(TerrainDx9Draw, NightAndCloudShadowsDarkenTheGround) {
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures of the build";
    ASSERT_TRUE(useTerrainEffect());
    cTerrainManager manager(dir_.path().string().c_str(), false);
    const int size = enginetest::kDeviceSize;
    const double day = groundBrightness(drawFrame(manager), size);
    ASSERT_GT(day, 100);

    k3dSetNight(true);
    k3dCore.terrainNormalMappingOn = true;
    const std::vector<uint32_t> night = drawFrame(manager);
    k3dSetNight(false);
    k3dCore.terrainNormalMappingOn = false;
    saveScreenshot(night, size, "terrain_dx9_night.bmp");
    EXPECT_LT(groundBrightness(night, size), day * 0.7);

    // A cloud picture covering everything: the basic cloud shadow takes a third off the ground, once
    // (the layers take it in their draws, and no cloud pass takes it again); a clear one nothing.
    const std::vector<uint8_t> cover(16 * 16, 255);
    const std::string cloudPath = (dir_.path() / "clouds.png").string();
    ASSERT_TRUE(writeGreyPng(cloudPath.c_str(), 16, 16, cover.data()));
    ASSERT_TRUE(manager.tile(0)->cloudShadowInLayers());
    const std::string clearPath = (dir_.path() / "clear.png").string();
    ASSERT_TRUE(writeCloudPicture(clearPath, 0));
    struct cloudCase {
        const std::string& path;
        const char* shot;
        double least, most;  // of the cloudless ground's brightness
    };
    for (const cloudCase& c : {cloudCase{cloudPath, "terrain_dx9_clouds.bmp", 0.55, 0.75},
                               cloudCase{clearPath, "terrain_dx9_clear.bmp", 0.97, 1.03}}) {
        const int cloud = imageFreeNumber();
        ASSERT_TRUE(imageLoad(c.path.c_str(), cloud));
        manager.setCloudShadow(cloud, 0.01f, 0.02f, 10);
        const std::vector<uint32_t> clouded = drawFrame(manager);
        manager.setCloudShadow(0, 0, 0, 0);
        imageDelete(cloud);
        saveScreenshot(clouded, size, c.shot);
        EXPECT_GT(groundBrightness(clouded, size), day * c.least) << c.path;
        EXPECT_LT(groundBrightness(clouded, size), day * c.most) << c.path;
    }
}

// The effect's point light: high over the ground lights it nearly whole, low beside it hardly at
// all, leaving about the ambient's share.
TEST_F(TerrainDx9Draw, TheEffectGroundFollowsTheLight) {
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures of the build";
    ASSERT_TRUE(useTerrainEffect());
    cTerrainManager manager(dir_.path().string().c_str(), false);
    const int size = enginetest::kDeviceSize;
    terrainRenderer.lightPosition = {1000.0f, 100000.0f, 500.0f, 0.0f};
    const double high = groundBrightness(drawFrame(manager), size);
    ASSERT_GT(high, 100);
    terrainRenderer.lightPosition = {-100000.0f, 1.0f, 500.0f, 0.0f};
    const double low = groundBrightness(drawFrame(manager), size);
    EXPECT_GT(low, high * 0.3);
    EXPECT_LT(low, high * 0.5);
}

// The frame renderer's Direct3D 9 side of the ground: the terrain effect loaded under a number, as
// the renderer loads it, and a shadow manager of four cascades of which the first is drawn, its
// light straight above the ground and its map over world x 0 to 2000 and z 0 to 1000 (z 1000 on
// the map's first row); the manager hands the effect its maps and values.
struct groundShadowsDX : K3D::CascadedShadowsManagerDX {
    bool make(int size) {
        configCopy.levels = 4;
        configCopy.size = size;
        resourcesMade = createResources();
        return resourcesMade && depthTextures[0].texture;
    }
};

class TerrainDx9Shadows : public TerrainDx9Draw {
protected:
    void TearDown() override {
        shadows_.reset();
        terrainRenderer = terrainRendererInputs();
        if (effectNumber_) effectDelete(effectNumber_);
        k3dCore.terrainNormalMappingOn = false;
        k3dSetNight(false);
        TerrainDx9Draw::TearDown();
    }

    bool useNumberedTerrainEffect() {
        effectNumber_ = effectFreeNumber();
        if (!effectLoad(CORVANEL_SOURCE_DIR "/data/3d/shaders/terrain_new1.fx", effectNumber_, 0)) return false;
        terrainRenderer.effect = dynamic_cast<K3D::cSpecialEffectDX*>(effectGet(effectNumber_));
        terrainRenderer.hasShadowManager = true;
        terrainRenderer.lightPosition = {1000.0f, 100000.0f, 500.0f, 0.0f};
        k3dCore.realTimeShadowsOn = true;
        shadows_ = std::make_unique<groundShadowsDX>();
        if (!terrainRenderer.effect || !shadows_->make(kMapSize)) return false;
        const Vec3 eye(1000, 3000, 500), at(1000, 0, 500), up(0, 0, 1);
        mat4LookAtLH(shadows_->lightView, eye, at, up);
        shadows_->cascadesDrawn = 1;
        shadows_->cascadeEnds = {100000.0f, 200000.0f, 300000.0f, 400000.0f};
        return true;
    }

    // Runs draw with the first cascade's map as the depth target, then puts the frame's back.
    void intoMap(const std::function<void()>& draw) {
        IDirect3DSurface9* oldTarget = nullptr;
        IDirect3DSurface9* oldDepth = nullptr;
        D3DVIEWPORT9 oldViewport{};
        device_->GetRenderTarget(0, &oldTarget);
        device_->GetDepthStencilSurface(&oldDepth);
        device_->GetViewport(&oldViewport);
        IDirect3DSurface9* level = nullptr;
        ASSERT_EQ(shadows_->depthTextures[0].texture->GetSurfaceLevel(0, &level), D3D_OK);
        device_->SetRenderTarget(0, shadows_->colourTarget);
        device_->SetDepthStencilSurface(level);
        const D3DVIEWPORT9 whole{0, 0, kMapSize, kMapSize, 0.0f, 1.0f};
        device_->SetViewport(&whole);
        draw();
        device_->SetRenderTarget(0, oldTarget);
        device_->SetDepthStencilSurface(oldDepth);
        device_->SetViewport(&oldViewport);
        level->Release();
        oldTarget->Release();
        if (oldDepth) oldDepth->Release();
    }

    // The first cascade's map: depth 1 (no caster) but coveredDepth over the left half of its
    // first half of rows (world x below 1000, z above 500).
    void fillMap(float coveredDepth) {
        intoMap([&] {
            device_->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
            const D3DRECT covered{0, 0, kMapSize / 2, kMapSize / 2};
            device_->Clear(1, &covered, D3DCLEAR_ZBUFFER, 0, coveredDepth, 0);
        });
    }

    // The first cascade's map drawn by a roof over world x 0 to 1000 and z 750 to 1000, 1000 units
    // above the ground, through the light's matrices.
    void drawRoofIntoMap() {
        intoMap([&] {
            device_->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
            const Mat4 world = mat4Identity();
            device_->SetTransform(D3DTS_WORLD, &world);
            device_->SetTransform(D3DTS_VIEW, &shadows_->lightView);
            device_->SetTransform(D3DTS_PROJECTION, &shadows_->cascadeProjection[0]);
            device_->SetRenderState(D3DRS_ZENABLE, TRUE);
            device_->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
            device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
            device_->SetRenderState(D3DRS_LIGHTING, FALSE);
            device_->SetFVF(D3DFVF_XYZ);
            const float roof[] = {0, 1000, 750, 1000, 1000, 750, 0, 1000, 1000, 1000, 1000, 1000};
            device_->BeginScene();
            device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, roof, 12);
            device_->EndScene();
        });
    }

    static constexpr int kMapSize = 64;
    std::unique_ptr<groundShadowsDX> shadows_;
    int effectNumber_ = 0;
};

// The cascade map shadows the ground by the frame renderer's strength: 1 - 0.5 * strength under
// a caster (the strength 0.5 by day, 1 with normal mapping, halved at night), on the base layer
// and on the blended dirt alike, only where the caster is; a clear map, ground past the cascade's
// end and ground off the map are lit.
TEST_F(TerrainDx9Shadows, TheCascadeMapShadowsTheGroundUnderItsCasters) {
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures of the build";
    ASSERT_TRUE(useNumberedTerrainEffect());
    cTerrainManager manager(dir_.path().string().c_str(), false);
    const int size = enginetest::kDeviceSize;
    // Screen x 0..1 is world x -20..2020, screen y 0..1 world z 1520..-520.
    struct area {
        const char* name;
        float x0, x1, y0, y1;
        bool underCaster;
    };
    const area areas[] = {{"grass under the caster", 0.05f, 0.2f, 0.3f, 0.45f, true},
                          {"dirt under the caster", 0.3f, 0.45f, 0.3f, 0.45f, true},
                          {"grass beside it", 0.6f, 0.9f, 0.3f, 0.45f, false},
                          {"grass nearer the viewer's feet", 0.05f, 0.2f, 0.55f, 0.7f, false}};
    struct shadowCase {
        const char* name;
        bool normalMapping, night;
        float coveredDepth;
        float firstEnd;     // the first cascade's eye depth; the ground lies 1700 below the viewer
        float mapShift;     // world x the map is moved by
        double least, most; // of the lit ground's brightness, under the caster
    };
    for (const shadowCase& c : {shadowCase{"a clear map", false, false, 1.0f, 100000.0f, 0.0f, 0.97, 1.03},
                                shadowCase{"a caster", false, false, 0.0f, 100000.0f, 0.0f, 0.7, 0.8},
                                shadowCase{"a caster, normal mapping", true, false, 0.0f, 100000.0f, 0.0f, 0.45, 0.55},
                                shadowCase{"a caster at night", false, true, 0.0f, 100000.0f, 0.0f, 0.82, 0.93},
                                shadowCase{"the ground past the cascade", false, false, 0.0f, 1000.0f, 0.0f, 0.97, 1.03},
                                shadowCase{"the ground off the map", false, false, 0.0f, 100000.0f, 3000.0f, 0.97, 1.03}}) {
        SCOPED_TRACE(c.name);
        k3dCore.terrainNormalMappingOn = c.normalMapping;
        k3dSetNight(c.night);
        const Mat4 projection = K3D::orthoOffCenter(-1000.0f + c.mapShift, 1000.0f + c.mapShift, -500.0f, 500.0f, 1.0f, 5000.0f);
        shadows_->cascadeProjection = {projection, projection, projection, projection};
        shadows_->cascadeEnds[0] = c.firstEnd;
        fillMap(1.0f);
        ASSERT_TRUE(shadows_->setShaderConstants(effectNumber_));
        const std::vector<uint32_t> lit = drawFrame(manager);
        fillMap(c.coveredDepth);
        ASSERT_TRUE(shadows_->setShaderConstants(effectNumber_));
        const std::vector<uint32_t> p = drawFrame(manager);
        if (c.coveredDepth == 0.0f && c.firstEnd > 10000.0f && c.mapShift == 0.0f && !c.night)
            saveScreenshot(p, size, c.normalMapping ? "terrain_dx9_shadowed_normals.bmp" : "terrain_dx9_shadowed.bmp");
        for (const area& a : areas) {
            const double before = areaBrightness(lit, size, a.x0, a.x1, a.y0, a.y1);
            ASSERT_GT(before, 40) << a.name;
            const double ratio = areaBrightness(p, size, a.x0, a.x1, a.y0, a.y1) / before;
            if (a.underCaster) {
                EXPECT_GT(ratio, c.least) << a.name;
                EXPECT_LT(ratio, c.most) << a.name;
            } else {
                EXPECT_GT(ratio, 0.97) << a.name;
                EXPECT_LT(ratio, 1.03) << a.name;
            }
        }
    }
}

// A caster drawn into the map through the device, not a cleared rectangle: the roof's shadow falls
// straight below it, so that the way the device draws into the map and the way the ground reads
// it agree.
TEST_F(TerrainDx9Shadows, TheRoofsShadowFallsStraightBelowIt) {
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures of the build";
    ASSERT_TRUE(useNumberedTerrainEffect());
    cTerrainManager manager(dir_.path().string().c_str(), false);
    const int size = enginetest::kDeviceSize;
    const Mat4 projection = K3D::orthoOffCenter(-1000.0f, 1000.0f, -500.0f, 500.0f, 1.0f, 5000.0f);
    shadows_->cascadeProjection = {projection, projection, projection, projection};
    fillMap(1.0f);
    ASSERT_TRUE(shadows_->setShaderConstants(effectNumber_));
    const std::vector<uint32_t> lit = drawFrame(manager);
    drawRoofIntoMap();
    ASSERT_TRUE(shadows_->setShaderConstants(effectNumber_));
    const std::vector<uint32_t> p = drawFrame(manager);
    saveScreenshot(p, size, "terrain_dx9_roof_shadow.bmp");
    // By day the strength is 0.5: a quarter of the light is taken under the roof.
    expectRoofShadow(lit, p, size, 0.7, 0.8);
}

class TerrainDx11Draw : public enginetest::Dx11DeviceTest {
protected:
    void TearDown() override {
        terrainRenderer = terrainRendererInputs();
        renderPass = 0;
        k3dSetNight(false);
        k3dCore.terrainNormalMappingOn = false;
        Dx11DeviceTest::TearDown();
    }
    std::function<std::vector<uint8_t>(ID3D11Resource*)> reader() {
        return [this](ID3D11Resource* r) {
            return textureBytes(r, static_cast<size_t>(enginetest::kDx11Size * enginetest::kDx11Size * 4));
        };
    }
};

// One frame of the course from above into the 32 x 32 back buffer, as 0xAARRGGBB.
// Or, given a ground point, straight down onto it from 300 units above; drawn in the pass given.
std::vector<uint32_t> drawDx11Frame(ID3D11DeviceContext* context, ID3D11RenderTargetView* backView,
                                    const std::function<std::vector<uint8_t>(ID3D11Resource*)>& read,
                                    cTerrainManager& manager, const Vec3* over = nullptr, int pass = 3) {
    const int size = static_cast<int>(enginetest::kDx11Size);
    auto* camera = dynamic_cast<cCameraDX11*>(cameraGet(0));
    if (!camera) return {};
    if (over) aimDownAt(camera->overrideView, camera->overrideProjection, over->x, over->z, over->y + 300.0f);
    else aimDown(camera->overrideView, camera->overrideProjection);
    camera->matrixOverride = 1;
    const D3D11_VIEWPORT viewport{0, 0, static_cast<float>(size), static_cast<float>(size), 0, 1};
    context->RSSetViewports(1, &viewport);
    const float blue[4] = {0, 0, 1, 1};
    context->ClearRenderTargetView(backView, blue);
    renderPass = pass;
    manager.cullTiles();
    ID3D11Resource* back = nullptr;
    backView->GetResource(&back);
    const std::vector<uint8_t> bytes = read(back);
    back->Release();
    // The back buffer holds R, G, B, A bytes.
    std::vector<uint32_t> p;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        p.push_back(0xFF000000u | (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2]);
    return p;
}

TEST_F(TerrainDx11Draw, ShaderLayersShowGrassAndDirt) {
    if (IsSkipped()) return;
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures and shaders of the build";
    writeCourse(dir_.path());
    const int size = static_cast<int>(enginetest::kDx11Size);
    std::vector<uint32_t> p;
    {
        cTerrainManager manager(dir_.path().string().c_str(), false);
        ASSERT_EQ(manager.tileCount(), 2);
        ASSERT_NE(dynamic_cast<cTerrainDX11*>(manager.tile(0)), nullptr);
        ASSERT_NE(cTerrainDX11::sharedShader(), nullptr);
        ASSERT_NE(manager.tile(0)->layers[1].blendImage, nullptr);
        p = drawDx11Frame(context_, backView_, reader(), manager);
    }
    EXPECT_EQ(cTerrainDX11::sharedShader(), nullptr) << "the last tile releases the shared shader";
    saveScreenshot(p, size, "terrain_dx11.bmp");
    expectGroundLayers(p, size, "Direct3D 11");
}

// As on Direct3D 9: a tile with the dirt layer beside one without, of twelve cells a side.
TEST_F(TerrainDx11Draw, TilesWithAndWithoutTheDirtLayerAllDraw) {
    if (IsSkipped()) return;
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures and shaders of the build";
    writeCourse(dir_.path(), true, 12);
    cTerrainManager manager(dir_.path().string().c_str(), false);
    ASSERT_EQ(manager.tileCount(), 2);
    ASSERT_EQ(manager.tile(1)->layers.size(), 1u);
    const std::vector<uint32_t> p = drawDx11Frame(context_, backView_, reader(), manager);
    saveScreenshot(p, static_cast<int>(enginetest::kDx11Size), "terrain_dx11_mixed.bmp");
    expectGroundLayers(p, static_cast<int>(enginetest::kDx11Size), "Direct3D 11, mixed tiles");
}

}  // namespace

namespace {

// A shipped dirt course's ground on Direct3D 11: looking down on the middle of its track shows
// dirt, on the grass well away from it grass.
TEST_F(TerrainDx11Draw, AShippedDirtTrackShowsAsDirt) {
    if (IsSkipped()) return;
    const fs::path folder = fs::path(CORVANEL_BIN_DIR) / "3D" / "courses" / "USA_Churchill Downs" / "terrain";
    if (!groundTexturesBuilt() || !fs::exists(folder / "_terrain.dat"))
        CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures, shaders and course folders of the build";
    // Where the tiles' blend maps lie: the tools' tile reads the packed maps alongside.
    cTerrainManager maps(folder.string().c_str(), false,
                         [](cTerrainTextureCache* cache) { return std::make_unique<terraintest::MemoryTile>(cache); });
    // A texel whose neighbours within reach all have the weight, in a tile's inner part.
    auto find = [&](uint8_t weight, int reach, Vec3& found) {
        for (int i = 0; i < maps.tileCount(); ++i) {
            cTerrain* t = maps.tile(i);
            terraintest::MemoryImage* blend = t->layers.size() > 1 ? terraintest::MemoryTile::blendOf(t->layers[1]) : nullptr;
            if (!blend) continue;
            const int size = blend->width;
            for (int y = size / 8; y < size * 7 / 8; y += 3)
                for (int x = size / 8; x < size * 7 / 8; x += 3) {
                    bool all = true;
                    for (int dy = -reach; dy <= reach && all; ++dy)
                        for (int dx = -reach; dx <= reach && all; ++dx)
                            all = blend->bytes[static_cast<size_t>(y + dy) * size + (x + dx)] == weight;
                    if (!all) continue;
                    found.x = t->originX + (x + 0.5f) / static_cast<float>(size) * t->width;
                    found.z = t->originZ + (y + 0.5f) / static_cast<float>(size) * t->depth;
                    found.y = t->getHeight(found.x, found.z);
                    return true;
                }
        }
        return false;
    };
    Vec3 track{}, grass{};
    ASSERT_TRUE(find(255, 4, track));
    ASSERT_TRUE(find(0, 30, grass));
    const int size = static_cast<int>(enginetest::kDx11Size);
    cTerrainManager manager(folder.string().c_str(), false);
    ASSERT_GT(manager.tileCount(), 0);
    for (const bool onTrack : {true, false}) {
        const std::vector<uint32_t> p = drawDx11Frame(context_, backView_, reader(), manager, onTrack ? &track : &grass);
        ASSERT_EQ(p.size(), static_cast<size_t>(size * size));
        const colour c = rgbOf(p[static_cast<size_t>(size / 2) * size + size / 2]);
        if (onTrack) EXPECT_GT(c.r, c.g + 10) << "dirt at " << track.x << ", " << track.z;
        else EXPECT_GT(c.g, c.r + 10) << "grass at " << grass.x << ", " << grass.z;
    }
}

TEST_F(TerrainDx11Draw, NightAndNormalMappingStillDrawTheLayers) {
    if (IsSkipped()) return;
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures and shaders of the build";
    writeCourse(dir_.path());
    const int size = static_cast<int>(enginetest::kDx11Size);
    double day = 0;
    {
        cTerrainManager manager(dir_.path().string().c_str(), false);
        day = groundBrightness(drawDx11Frame(context_, backView_, reader(), manager), size);
    }
    ASSERT_GT(day, 100);
    // The ambient of the shared shader is set when it is made: a night course is made at night.
    k3dSetNight(true);
    k3dCore.terrainNormalMappingOn = true;
    cTerrainManager manager(dir_.path().string().c_str(), false);
    const std::vector<uint32_t> night = drawDx11Frame(context_, backView_, reader(), manager);
    saveScreenshot(night, size, "terrain_dx11_night.bmp");
    EXPECT_LT(groundBrightness(night, size), day * 0.8);
    const colour grass = rgbOf(night[static_cast<size_t>(size / 2) * size + size / 8]);
    const colour dirt = rgbOf(night[static_cast<size_t>(size / 2) * size + size * 2 / 5]);
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(dirt.r, dirt.g);
}

}  // namespace

namespace {

// The frame renderer's light: none (the ground lit whole), straight down on the flat ground (the
// same), and low from the side (darker, through the lit entries).
TEST_F(TerrainDx11Draw, TheGroundFollowsTheRenderersLight) {
    if (IsSkipped()) return;
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures and shaders of the build";
    writeCourse(dir_.path());
    const int size = static_cast<int>(enginetest::kDx11Size);
    cTerrainManager manager(dir_.path().string().c_str(), false);
    const double whole = groundBrightness(drawDx11Frame(context_, backView_, reader(), manager), size);
    ASSERT_GT(whole, 100);
    struct lightCase {
        const char* name;
        float x, y, z;
        double least, most;  // of the unlit ground's brightness
    };
    for (const lightCase& c : {lightCase{"overhead", 0.0f, -1.0f, 0.0f, 0.99, 1.01},
                               lightCase{"low", 1.0f, -0.2f, 0.0f, 0.3, 0.8}}) {
        terrainRenderer.frameConstants = {};
        terrainRenderer.frameConstants.lightDirection = {c.x, c.y, c.z, 0.0f};
        const std::vector<uint32_t> lit = drawDx11Frame(context_, backView_, reader(), manager);
        terrainRenderer.frameConstants = {};
        const double ratio = groundBrightness(lit, size) / whole;
        EXPECT_GT(ratio, c.least) << c.name;
        EXPECT_LT(ratio, c.most) << c.name;
    }
}

// Under a cloud picture the ground is darkened once, by the layers' own draws (a cloud pass
// drawn over them as well would take the third off twice); a clear picture leaves it as it was.
TEST_F(TerrainDx11Draw, CloudShadowsDarkenTheGroundOnce) {
    if (IsSkipped()) return;
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures and shaders of the build";
    writeCourse(dir_.path());
    const int size = static_cast<int>(enginetest::kDx11Size);
    // The ground takes the cloud shadow with the real-time shadows only.
    struct shadowsOn {
        bool were = k3dCore.realTimeShadowsOn;
        shadowsOn() { k3dCore.realTimeShadowsOn = true; }
        ~shadowsOn() { k3dCore.realTimeShadowsOn = were; }
    } on;
    cTerrainManager manager(dir_.path().string().c_str(), false);
    ASSERT_TRUE(manager.tile(0)->cloudShadowInLayers());
    const double day = groundBrightness(drawDx11Frame(context_, backView_, reader(), manager), size);
    ASSERT_GT(day, 100);
    struct cloudCase {
        uint8_t cover;
        double least, most;  // of the cloudless ground's brightness
    };
    for (const cloudCase& c : {cloudCase{255, 0.55, 0.75}, cloudCase{0, 0.97, 1.03}}) {
        const std::string cloudPath = (dir_.path() / ("clouds" + std::to_string(c.cover) + ".png")).string();
        ASSERT_TRUE(writeCloudPicture(cloudPath, c.cover));
        const int cloud = imageFreeNumber();
        ASSERT_TRUE(imageLoad(cloudPath.c_str(), cloud));
        manager.setCloudShadow(cloud, 0.01f, 0.02f, 0);
        const std::vector<uint32_t> clouded = drawDx11Frame(context_, backView_, reader(), manager);
        manager.setCloudShadow(0, 0, 0, 0);
        imageDelete(cloud);
        saveScreenshot(clouded, size, "terrain_dx11_clouds.bmp");
        const double ratio = groundBrightness(clouded, size) / day;
        EXPECT_GT(ratio, c.least) << "cover " << int{c.cover};
        EXPECT_LT(ratio, c.most) << "cover " << int{c.cover};
        // The layers still show through the shadow.
        expectGroundLayers(clouded, size, "Direct3D 11 under clouds");
    }
}

}  // namespace

namespace {

// A shadow map of the ground's size whose every texel holds the depth given: 1 leaves the ground
// in the light, 0 puts a caster between it and the light everywhere.
struct filledShadowMap {
    ID3D11Texture2D* texture = nullptr;
    ID3D11ShaderResourceView* view = nullptr;
    filledShadowMap(ID3D11Device* device, ID3D11DeviceContext* context, float depth) {
        const D3D11_TEXTURE2D_DESC desc{64, 64, 1, 1, DXGI_FORMAT_R32_TYPELESS, {1, 0}, D3D11_USAGE_DEFAULT,
                                        D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE, 0, 0};
        if (device->CreateTexture2D(&desc, nullptr, &texture) != S_OK) return;
        const D3D11_DEPTH_STENCIL_VIEW_DESC depthDesc{DXGI_FORMAT_D32_FLOAT, D3D11_DSV_DIMENSION_TEXTURE2D, 0, {0}};
        ID3D11DepthStencilView* target = nullptr;
        if (device->CreateDepthStencilView(texture, &depthDesc, &target) == S_OK) {
            context->ClearDepthStencilView(target, D3D11_CLEAR_DEPTH, depth, 0);
            target->Release();
        }
        const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{DXGI_FORMAT_R32_FLOAT, D3D11_SRV_DIMENSION_TEXTURE2D, {0, 1}};
        device->CreateShaderResourceView(texture, &viewDesc, &view);
    }
    ~filledShadowMap() {
        enginetest::releaseObject(view);
        enginetest::releaseObject(texture);
    }
};

// The frame renderer's side of the ground as the race draws it: a shadow manager whose pass
// published one cascade over the whole view, every point of the ground at depth 0.5 in its map.
class TerrainDx11Frame : public TerrainDx11Draw {
protected:
    void SetUp() override {
        TerrainDx11Draw::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        savedManager_ = objectManager;
        // A bare manager: made as under Direct3D 9, it reads no bone matrices.
        renderMode = kRendererDirect3D9;
        manager_ = std::make_unique<K3D::cObjectManager>();
        renderMode = kRendererDirect3D11;
        manager_->shadowManager = std::make_unique<K3D::CascadedShadowsManagerDX11>();
        objectManager = manager_.get();
        savedCascades_ = K3D::shadowCascades.constants;
        K3D::cascadeShaderConstants c;
        c.shadowFactor = 1.0f;
        c.texelSize = 1.0f / 64.0f;
        // Four levels, the first reaching past the ground; the others' maps lie off the ground.
        c.levels = 4;
        c.scale[0] = {0.0f, 0.0f, 0.0f, 1.0f};
        c.offset[0] = {0.5f, 0.5f, 0.5f, 1.0f};
        c.ends = {100000.0f, 100000.0f, 100000.0f, 100000.0f};
        K3D::shadowCascades.constants = c;
    }
    void TearDown() override {
        if (!IsSkipped()) {
            K3D::shadowCascades.constants = savedCascades_;
            K3D::shadowCascades.maps = {};
            objectManager = savedManager_;
            manager_.reset();
            k3dCore.realTimeShadowsOn = false;
        }
        TerrainDx11Draw::TearDown();
    }

    // The frame's values handed over by the render link, then the frame drawn.
    std::vector<uint32_t> linkedFrame(cTerrainManager& manager, int pass = 3) {
        cTerrainRenderLink link(manager);
        link.update();
        return drawDx11Frame(context_, backView_, reader(), manager, nullptr, pass);
    }

    std::unique_ptr<K3D::cObjectManager> manager_;
    K3D::cObjectManager* savedManager_ = nullptr;
    K3D::cascadeShaderConstants savedCascades_;
};

// The render link hands the ground the light the shadows are cast by and the cascades: a caster
// over the ground darkens it as the scene's meshes are darkened, a clear map leaves it lit, and
// without the shadow option the map is not read.
TEST_F(TerrainDx11Frame, TheGroundTakesTheLightAndTheCascadeShadowsOfTheFrame) {
    if (IsSkipped()) return;
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures and shaders of the build";
    writeCourse(dir_.path());
    const int size = static_cast<int>(enginetest::kDx11Size);
    cTerrainManager manager(dir_.path().string().c_str(), false);
    const double unshadowed = groundBrightness(linkedFrame(manager), size);
    ASSERT_GT(unshadowed, 100);
    const Vec4 light = terrainRenderer.frameConstants.lightDirection;
    EXPECT_NEAR(light.x * light.x + light.y * light.y + light.z * light.z, 1.0f, 1e-5f) << "a direction";
    EXPECT_LT(light.y, 0.0f) << "downwards";
    EXPECT_EQ(terrainRenderer.frameConstants.shadowsOn, 0.0f) << "the shadow option is off";
    expectGroundLayers(linkedFrame(manager), size, "Direct3D 11, lit by the frame");

    struct shadowCase {
        const char* name;
        bool option;
        float mapDepth;
        int drawn;           // cascades the shadow pass draws
        double least, most;  // of the unshadowed ground's brightness
    };
    auto* shadows = dynamic_cast<K3D::CascadedShadowsManagerDX11*>(manager_->shadowManager.get());
    for (const shadowCase& c : {shadowCase{"a clear map", true, 1.0f, 1, 0.97, 1.03},
                                shadowCase{"a caster over the ground", true, 0.0f, 1, 0.4, 0.6},
                                shadowCase{"a caster, four cascades drawn", true, 0.0f, 4, 0.4, 0.6},
                                shadowCase{"the option off", false, 0.0f, 1, 0.97, 1.03}}) {
        SCOPED_TRACE(c.name);
        filledShadowMap map(device_, context_, c.mapDepth);
        ASSERT_NE(map.view, nullptr);
        K3D::shadowCascades.maps = {map.view, map.view, map.view, map.view};
        k3dCore.realTimeShadowsOn = c.option;
        shadows->cascadesDrawn = c.drawn;
        const std::vector<uint32_t> p = linkedFrame(manager);
        k3dCore.realTimeShadowsOn = false;
        K3D::shadowCascades.maps = {};
        EXPECT_EQ(terrainRenderer.frameConstants.shadowsOn, c.option ? 1.0f : 0.0f);
        EXPECT_EQ(terrainRenderer.frameConstants.levels, static_cast<float>(c.drawn)) << "the cascades drawn";
        const double ratio = groundBrightness(p, size) / unshadowed;
        EXPECT_GT(ratio, c.least);
        EXPECT_LT(ratio, c.most);
        if (c.mapDepth == 0.0f && c.option) saveScreenshot(p, size, "terrain_dx11_shadowed.bmp");
    }
}

// The depth of field pass writes the ground's depth as the pass's camera sees it (z / w, near 1
// for ground 1700 units below it) wherever the ground lies, not the shadow camera's.
TEST_F(TerrainDx11Frame, TheDepthOfFieldPassWritesTheGroundsDepth) {
    if (IsSkipped()) return;
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures and shaders of the build";
    writeCourse(dir_.path());
    const int size = static_cast<int>(enginetest::kDx11Size);
    cTerrainManager manager(dir_.path().string().c_str(), false);
    const std::vector<uint32_t> p = linkedFrame(manager, 2);
    ASSERT_EQ(p.size(), static_cast<size_t>(size * size));
    for (const int at : {size / 2 * size + size / 8, size / 2 * size + size / 2, size / 2 * size + size * 7 / 8}) {
        const colour c = rgbOf(p[static_cast<size_t>(at)]);
        EXPECT_GT(c.r, 200) << "pixel " << at;
        EXPECT_LT(c.b, 10) << "pixel " << at << ": the blue clear is covered";
    }
}

}  // namespace

namespace {

// A flat roof of one tile over world x 0 to 1000 and z 750 to 1000, 1000 units above the ground:
// a caster over part of one quarter of the map, so that a map read flipped, with its axes swapped
// or at the wrong scale shadows other ground.
void writeCaster(const fs::path& folder) {
    MemoryTile tile;
    tile.cellsX = tile.cellsZ = 4;
    tile.vertexCount = 25;
    tile.indexCount = 4 * 4 * 6;
    tile.setBlendSize(16, 16);
    tile.createFlat(0, 750, 1000, 250);
    for (TerrainVertex& v : tile.vertices) v.y = 1000.0f;
    tile.addLayer("1.jpg", "1.jpg");
    ASSERT_TRUE(tile.save("0_0.ter", (folder / "0_0.ter").string().c_str()));
    writeTileCount(folder, 1, 1);
}

// The Direct3D 11 shadow manager's own maps and pass over one cascade, its light straight above
// the ground and its map over world x 0 to 2000 and z 0 to 1000, as the Direct3D 9 test's.
struct groundShadowsDX11 : K3D::CascadedShadowsManagerDX11 {
    bool make(int size) {
        configCopy.levels = 1;
        configCopy.size = size;
        resourcesMade = createResources();
        if (!resourcesMade || !depthViews[0]) return false;
        const Vec3 eye(1000, 3000, 500), at(1000, 0, 500), up(0, 0, 1);
        mat4LookAtLH(lightView, eye, at, up);
        cascadeProjection[0] = K3D::orthoOffCenter(-1000.0f, 1000.0f, -500.0f, 500.0f, 1.0f, 5000.0f);
        cascadesDrawn = 1;
        cascadeEnds = {100000.0f, 200000.0f, 300000.0f, 400000.0f};
        return true;
    }
};

// The roof's tiles, drawn into the map the shadow pass has bound when it asks for the ground's
// shadow objects: the caster goes through the pass's own target, viewport and the device's
// render-to-texture orientation.
cTerrainManager* castingRoof = nullptr;
void drawRoof() {
    if (!castingRoof) return;
    // The map being drawn is no shader input meanwhile.
    const auto views = terrainRenderer.shadowViews;
    const int pass = renderPass;
    terrainRenderer.shadowViews = {};
    renderPass = 1;
    for (int i = 0; i < castingRoof->tileCount(); ++i)
        castingRoof->tile(i)->drawLayer(0, 1000, 3000, 500, false, false, 0, 0, 0, 0);
    renderPass = pass;
    terrainRenderer.shadowViews = views;
}

class TerrainDx11Shadows : public TerrainDx11Frame {
protected:
    void SetUp() override {
        TerrainDx11Frame::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto shadows = std::make_unique<groundShadowsDX11>();
        shadows_ = shadows.get();
        manager_->shadowManager = std::move(shadows);
        shadows_->setObjectManager(manager_.get());
        savedCull_ = K3D::shadowTerrainCull;
        K3D::shadowTerrainCull = drawRoof;
    }
    void TearDown() override {
        if (!IsSkipped()) {
            K3D::shadowTerrainCull = savedCull_;
            castingRoof = nullptr;
        }
        TerrainDx11Frame::TearDown();
    }

    // The shadow pass with or without the roof, its constants published, then the frame.
    std::vector<uint32_t> shadowedFrame(cTerrainManager& ground, cTerrainManager* roof) {
        cTerrainRenderLink link(ground);
        link.update();
        castingRoof = roof;
        EXPECT_TRUE(shadows_->renderShadowMaps());
        castingRoof = nullptr;
        shadows_->setShaderConstants(0);
        // The pass lets its targets go; the frame draws into the back buffer again.
        context_->OMSetRenderTargets(1, &backView_, nullptr);
        return linkedFrame(ground);
    }

    groundShadowsDX11* shadows_ = nullptr;
    void (*savedCull_)() = nullptr;
};

// The roof's shadow falls on the ground straight below it, at its size, whatever the layer under
// it: the ground beside it across the map's middle, the ground under the map's other quarters
// and the ground the roof would shadow with the map's axes swapped stay lit.
TEST_F(TerrainDx11Shadows, TheCascadeMapShadowsTheGroundUnderItsCasters) {
    if (IsSkipped()) return;
    if (!groundTexturesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the ground textures and shaders of the build";
    writeCourse(dir_.path());
    const fs::path roofFolder = dir_.path() / "roof";
    fs::create_directories(roofFolder);
    writeCaster(roofFolder);
    ASSERT_TRUE(shadows_->make(64));
    cTerrainManager ground(dir_.path().string().c_str(), false);
    cTerrainManager roof(roofFolder.string().c_str(), false);
    ASSERT_EQ(roof.tileCount(), 1);
    k3dCore.realTimeShadowsOn = true;
    const int size = static_cast<int>(enginetest::kDx11Size);
    const std::vector<uint32_t> lit = shadowedFrame(ground, nullptr);
    const std::vector<uint32_t> shadowed = shadowedFrame(ground, &roof);
    k3dCore.realTimeShadowsOn = false;
    saveScreenshot(shadowed, size, "terrain_dx11_roof_shadow.bmp");
    expectRoofShadow(lit, shadowed, size, 0.4, 0.6);
}

}  // namespace

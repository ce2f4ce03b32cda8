// A small course for the frame renderers: a ground square carrying the shadow effect, a box above
// it that casts a shadow, a sky and camera 0 looking down on them; a scene and a terrain that
// record the pass of every call the renderer makes of them; the renderer's files looked up in
// the test's folder first (its own ground effect, broken copies) and in the data folder then.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/device_fixture.h"
#include "engine3d/render/render.h"

namespace rendertest {

namespace fs = std::filesystem;

constexpr int kGround = 1, kCaster = 2, kSky = 3, kWater = 4, kHorse = 5, kJockey = 6;
constexpr uint32_t kGroundColour = 0xC0C0C0, kCasterColour = 0xFF0000, kSkyColour = 0x2040FF;

// One call of the renderer: what it was and the pass and camera it came in.
struct call {
    std::string what;
    int pass = 0;
    int camera = 0;
    bool operator==(const call&) const = default;
};

inline std::vector<int> passesOf(const std::vector<call>& calls, const std::string& what) {
    std::vector<int> out;
    for (const call& c : calls)
        if (c.what == what) out.push_back(c.pass);
    return out;
}

class ProbeScene : public K3D::cRenderScene {
public:
    explicit ProbeScene(std::vector<call>& log) : log_(log) {}
    void cullByDistance(int camera) override { log_.push_back({"cull", renderPass, camera}); }
    void updateRailGroups() override { log_.push_back({"scene", renderPass, engineSettings.passCamera}); }
    int skyObject() override { return sky; }
    cParticleEmitter* rainEmitter() override { return rain; }
    int rainImage() override { return rainPicture; }
    const std::vector<int>& nearRouteHidden() override { return none_; }
    const std::vector<int>& shadowDecals() override { return none_; }
    const std::vector<int>& railPieces() override { return none_; }
    void showRailGroups(bool on) override { log_.push_back({on ? "rails on" : "rails off", renderPass, 0}); }
    int sky = kSky;
    cParticleEmitter* rain = nullptr;
    int rainPicture = 0;

private:
    std::vector<call>& log_;
    std::vector<int> none_;
};

class ProbeTerrain : public K3D::cRenderTerrain {
public:
    explicit ProbeTerrain(std::vector<call>& log) : log_(log) {}
    void update() override { log_.push_back({"terrain", renderPass, engineSettings.passCamera}); }
    void cullTiles() override {}
    float getHeight(float, float) override { return 0.0f; }
    void setDrawTiles(bool on) override { log_.push_back({on ? "tiles on" : "tiles off", renderPass, 0}); }
    // The ground square and the air above it to the top of the box.
    bool bounds(Vec3& minimum, Vec3& maximum) override {
        minimum = {-100, -1, -100};
        maximum = {100, 20, 100};
        return true;
    }

private:
    std::vector<call>& log_;
};

// A weather that records its steps and the passes it is drawn in.
class ProbeWeather final : public cWeather {
public:
    explicit ProbeWeather(std::vector<call>& log) : log_(log) {}
    ~ProbeWeather() = default;
    void update(float step) override { steps.push_back(step); }
    void render(int pass) override {
        log_.push_back({pass == 0 ? "weather 0" : "weather 1", renderPass, engineSettings.passCamera});
    }
    std::vector<float> steps;

private:
    std::vector<call>& log_;
};

// The probe weather as the renderers' weather, recording into log; the makers are put back by
// restoreOptions.
inline std::vector<call>*& weatherLog() {
    static std::vector<call>* log = nullptr;
    return log;
}
inline void useProbeWeather(std::vector<call>& log) {
    weatherLog() = &log;
    K3D::weatherMaker = [](int, int, int) -> cWeather* { return new ProbeWeather(*weatherLog()); };
    K3D::weatherDeleter = [](cWeather* w) { delete static_cast<ProbeWeather*>(w); };
}

// The renderer's file names, found in the test folder when there and in the data folder else.
inline fs::path& assetFolder() {
    static fs::path folder;
    return folder;
}
inline const char* findAsset(const char* name) {
    static std::string found;
    const fs::path own = assetFolder() / name;
    found = fs::exists(own) ? own.string() : (fs::path(CORVANEL_SOURCE_DIR) / "data" / name).string();
    return found.c_str();
}

struct savedOptions {
    engineCoreState core;
    shadowSettingsRecord shadows;
    const char* (*assetPath)(const char*) = nullptr;
    cWeather* (*weatherMaker)(int, int, int) = nullptr;
    void (*weatherDeleter)(cWeather*) = nullptr;
};

inline void saveOptions(savedOptions& s) {
    s.core.shadersSupported = k3dCore.shadersSupported;
    s.core.waterOn = k3dCore.waterOn;
    s.core.realTimeShadowsOn = k3dCore.realTimeShadowsOn;
    s.core.horseNormalMappingOn = k3dCore.horseNormalMappingOn;
    s.core.terrainNormalMappingOn = k3dCore.terrainNormalMappingOn;
    s.core.depthOfFieldOn = k3dCore.depthOfFieldOn;
    s.core.maxTextureWidth = k3dCore.maxTextureWidth;
    s.core.maxTextureHeight = k3dCore.maxTextureHeight;
    std::copy(std::begin(k3dCore.renderPaths), std::end(k3dCore.renderPaths), s.core.renderPaths);
    s.shadows = rendererHooks.shadows;
    s.assetPath = K3D::renderAssetPath;
    s.weatherMaker = K3D::weatherMaker;
    s.weatherDeleter = K3D::weatherDeleter;
}

inline void restoreOptions(const savedOptions& s) {
    k3dCore.shadersSupported = s.core.shadersSupported;
    k3dCore.waterOn = s.core.waterOn;
    k3dCore.realTimeShadowsOn = s.core.realTimeShadowsOn;
    k3dCore.horseNormalMappingOn = s.core.horseNormalMappingOn;
    k3dCore.terrainNormalMappingOn = s.core.terrainNormalMappingOn;
    k3dCore.depthOfFieldOn = s.core.depthOfFieldOn;
    k3dCore.maxTextureWidth = s.core.maxTextureWidth;
    k3dCore.maxTextureHeight = s.core.maxTextureHeight;
    std::copy(std::begin(s.core.renderPaths), std::end(s.core.renderPaths), k3dCore.renderPaths);
    rendererHooks.shadows = s.shadows;
    K3D::renderAssetPath = s.assetPath;
    K3D::weatherMaker = s.weatherMaker;
    K3D::weatherDeleter = s.weatherDeleter;
}

// The options of one case.
struct options {
    bool shadows = true;
    bool depthOfField = true;
    bool terrainNormalMaps = true;
    bool water = true;
};

inline void setOptions(const options& o) {
    k3dCore.shadersSupported = true;
    k3dCore.realTimeShadowsOn = o.shadows;
    k3dCore.depthOfFieldOn = o.depthOfField;
    k3dCore.terrainNormalMappingOn = o.terrainNormalMaps;
    k3dCore.waterOn = o.water;
    k3dCore.horseNormalMappingOn = false;
}

// A 4 x 4 picture of one colour, loaded as image n.
inline void loadColour(const fs::path& folder, int n, uint32_t colour) {
    const fs::path path = folder / ("colour" + std::to_string(n) + ".bmp");
    enginetest::writeBmp(path, 4, 4, [colour](int, int) { return colour; });
    ASSERT_TRUE(imageLoad(path.string().c_str(), n));
}

// The renderer cleaned up and gone, then the object manager and the pass.
template <class Renderer>
void endEngine(std::unique_ptr<Renderer>& renderer) {
    if (renderer) {
        renderer->cleanup();
        renderer.reset();
    }
    if (objectManager) objectManager->managerShutdown();
    k3dTables.manager.reset();
    objectManager = nullptr;
    renderPass = 0;
}

// The course's water square and runner registered with a renderer, which is then started with
// the probes and no headset unless one is given.
template <class Renderer>
Renderer& startRenderer(std::unique_ptr<Renderer>& renderer, const options& o, K3D::cRenderTerrain* terrain,
                        K3D::cRenderScene* scene, const uint8_t* headset, bool weather = false) {
    setOptions(o);
    renderer = std::make_unique<Renderer>();
    renderer->addWaterObject(kWater);
    renderer->addActor({kHorse, kJockey, nullptr, {}});
    static const uint8_t none = 0;
    renderer->init(terrain, nullptr, scene, nullptr, 1, headset ? headset : &none, weather);
    return *renderer;
}

// The ground, the caster, the sky, a water square and a horse and jockey pair; camera 0 above.
inline void buildCourse(const fs::path& folder) {
    loadColour(folder, 1, kGroundColour);
    loadColour(folder, 2, kCasterColour);
    loadColour(folder, 3, kSkyColour);
    ASSERT_TRUE(objectMakePlane(kGround, 200, 200));
    objectRotate(kGround, 90, 0, 0);
    objectTexture(kGround, 1);
    objectSetLight(kGround, 0);
    ASSERT_TRUE(objectMakeBox(kCaster, 8, 8, 8));
    objectPosition(kCaster, 0, 10, 0);
    objectTexture(kCaster, 2);
    objectSetLight(kCaster, 0);
    objectGet(kCaster)->shaderKind = 18;  // a kind the shadow lists take
    ASSERT_TRUE(objectMakeSphere(kSky, 3000));
    objectSetCull(kSky, 0);
    objectTexture(kSky, 3);
    objectSetLight(kSky, 0);
    ASSERT_TRUE(objectMakePlane(kWater, 10, 10));
    objectPosition(kWater, 60, 0.5f, 60);
    objectRotate(kWater, 90, 0, 0);
    for (int n : {kHorse, kJockey}) {
        ASSERT_TRUE(objectMakeBox(n, 1, 1, 1));
        objectPosition(n, 200, 0, 200);
    }
    cameraSetPosition(0, 0, 60, -30);
    cameraPointAt(0, 0, 0, 10);
}

}  // namespace rendertest

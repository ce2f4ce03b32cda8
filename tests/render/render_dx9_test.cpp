// The Direct3D 9 frame renderer on a real device of a 64 x 64 window: the passes of a frame in
// their order and what each shows (the shadow under the box, the scene target, the final quad),
// the passes each option adds, the device loss and reset, and the options a missing or broken
// effect switches off. The pictures go to the screenshots folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "engine3d/core/camera.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/particle_groups.h"
#include "engine3d/manager/object_manager_dx.h"
#include "engine3d/render/cascaded_shadows_dx.h"
#include "engine3d/services/special_effect_dx.h"
#include "engine3d/weather/weather_dx.h"
#include "platform/d3d9/d3d9_device.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;
using K3D::cRender;

class RenderDX9 : public enginetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        renderModeClassTable[0] = renderModeClasses();
        renderModeClassTable[1] = renderModeClasses();
        K3D::Setup(4);
        engineSettings.screenWidth = engineSettings.screenHeight = enginetest::kDeviceSize;
        saveOptions(saved_);
        std::fill(std::begin(k3dCore.renderPaths), std::end(k3dCore.renderPaths), true);
        k3dCore.maxTextureWidth = k3dCore.maxTextureHeight = 4096;
        k3dSetShadowSettings(1, 2500, 6, 10, 14, 20);
        assetFolder() = dir_.path() / "assets";
        fs::create_directories(assetFolder() / "3d/shaders");
        fs::copy_file(fs::path(CORVANEL_SOURCE_DIR) / "tests/render/data/terrain_new1.fx",
                      assetFolder() / "3d/shaders/terrain_new1.fx");
        K3D::renderAssetPath = findAsset;
        buildCourse(dir_.path());
    }

    void TearDown() override {
        endEngine(renderer_);
        if (!IsSkipped()) restoreOptions(saved_);
        DeviceTest::TearDown();
    }

    // A renderer made for the options, with the course registered and the ground given the
    // shadow effect as the terrain's tiles are.
    cRender& start(const options& o, const uint8_t* headset = nullptr, bool weather = false) {
        cRender& r = startRenderer(renderer_, o, &terrain_, &scene_, headset, weather);
        if (r.shadowEffect) objectSetEffect(kGround, r.shadowEffect);
        return r;
    }

    void drawFrame() {
        log_.clear();
        EXPECT_EQ(device_->BeginScene(), D3D_OK);
        renderer_->frame();
        EXPECT_EQ(device_->EndScene(), D3D_OK);
    }

    // Where a world point lands on a 64 x 64 picture through camera 0.
    static std::pair<int, int> pixelOf(const Vec3& p) {
        Mat4 view, projection;
        cameraViewMatrix(view, 0);
        cameraProjectionMatrix(projection, 0);
        Vec4 clip;
        vec3Transform(clip, p, view * projection);
        const float size = static_cast<float>(enginetest::kDeviceSize);
        return {static_cast<int>((clip.x / clip.w + 1) / 2 * size), static_cast<int>((1 - clip.y / clip.w) / 2 * size)};
    }
    static uint32_t at(const std::vector<uint32_t>& picture, const Vec3& p) {
        const auto [x, y] = pixelOf(p);
        if (x < 0 || y < 0 || x >= enginetest::kDeviceSize || y >= enginetest::kDeviceSize || picture.empty()) return 0;
        return picture[static_cast<size_t>(y * enginetest::kDeviceSize + x)] & 0xFFFFFF;
    }
    static int brightness(uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); }

    void save(const std::vector<uint32_t>& picture, const std::string& name, int size = enginetest::kDeviceSize) {
        if (picture.size() != static_cast<size_t>(size * size)) return;
        const fs::path folder = fs::path(CORVANEL_BIN_DIR) / ".." / "screenshots";
        fs::create_directories(folder);
        enginetest::writeBmp(folder / name, size, size,
                             [&](int x, int y) { return picture[static_cast<size_t>(y * size + x)]; });
    }

    // Under the box's shadow and beside it on the ground; the light comes down along (0, -0.6, 0.8).
    const Vec3 inShadow{0, 0, 18}, besideShadow{20, 0, 18};

    const uint8_t noHeadset = 0;
    savedOptions saved_;
    std::vector<call> log_;
    ProbeScene scene_{log_};
    ProbeTerrain terrain_{log_};
    std::unique_ptr<cRender> renderer_;
};

TEST_F(RenderDX9, EachPassOfTheFrameShowsWhatItMust) {
    cRender& r = start({});
    ASSERT_NE(r.shadowEffect, 0);
    ASSERT_NE(r.sceneCamera, 0);
    // The first frame's scene pass hands the meshes to the device; the second has every caster.
    drawFrame();
    drawFrame();
    EXPECT_EQ(passesOf(log_, "scene"), (std::vector<int>{1, 3, 2, 4})) << "shadow, scene, depth of field, final";

    // The shadow pass drew the box into the first cascade's depth map.
    auto* shadows = dynamic_cast<K3D::CascadedShadowsManagerDX*>(objectManager->shadowManager.get());
    ASSERT_NE(shadows, nullptr);
    ASSERT_NE(shadows->depthTextures[0].texture, nullptr) << "a readable depth texture for the first cascade";
    EXPECT_FLOAT_EQ(shadows->sceneBoxMax.y, 20.0f) << "the light's range fitted to the ground's extent";

    // The scene pass: the sky behind, the red box, the ground darker in the box's shadow.
    const std::vector<uint32_t> sceneTarget = imagePixels(r.sceneImage);
    save(sceneTarget, "render_dx9_scene_pass.bmp");
    ASSERT_EQ(sceneTarget.size(), 64u * 64u);
    EXPECT_EQ(at(sceneTarget, {0, 10, -4}), kCasterColour) << "the box";
    const uint32_t shaded = at(sceneTarget, inShadow), lit = at(sceneTarget, besideShadow);
    EXPECT_EQ(lit, kGroundColour) << "the ground beside the shadow";
    EXPECT_LT(brightness(shaded), brightness(lit) * 3 / 4) << "the ground under the box's shadow";

    // The depth-of-field pass wrote the distance of what it saw into the quarter target.
    const std::vector<uint32_t> depth = imagePixels(r.quarterImage);
    ASSERT_EQ(depth.size(), 16u * 16u);
    save(depth, "render_dx9_depth_of_field_pass.bmp", 16);
    const uint32_t groundDepth = depth[12 * 16 + 12] & 0xFF;
    EXPECT_GT(groundDepth, 0u) << "the ground's distance over the far range";
    EXPECT_LT(groundDepth, 0x80u);

    // The final quad put the combined picture on the screen: the same ground, shadow and box,
    // the box softened where the depth of field blurs its edge into the ground.
    const std::vector<uint32_t> screen = backBufferPixels();
    save(screen, "render_dx9_final_pass.bmp");
    const uint32_t finalLit = at(screen, besideShadow), finalShaded = at(screen, inShadow);
    EXPECT_NEAR(brightness(finalLit), brightness(kGroundColour), 30) << std::hex << finalLit;
    EXPECT_LT(brightness(finalShaded), brightness(finalLit) * 3 / 4) << std::hex << finalShaded;
    EXPECT_GT(static_cast<int>((at(screen, {0, 10, -4}) >> 16) & 0xFF), 150) << "the box, red";
}

// The course scene of the probes that also notes, at the end of each pass, what the object manager
// listed for it and the switches the renderer had set.
class ListProbeScene : public ProbeScene {
public:
    struct seen {
        int pass;
        size_t flush, near, defaults;
        bool scenery, multiPass, keepLists;
        objectRecord* firstDefault;
    };
    using ProbeScene::ProbeScene;
    void updateRailGroups() override {
        ProbeScene::updateRailGroups();
        K3D::cObjectManager& m = *objectManager;
        passes.push_back({renderPass, m.flushList.size(), m.nearList.size(), m.defaultList.size(), m.sceneryPass != 0,
                          k3dMultiPass(), k3dKeepLists(), m.defaultList.empty() ? nullptr : m.defaultList.front()});
    }
    std::vector<seen> passes;
};

// Each pass of the frame sees the lists its switches ask for: the scene pass the merged scenery and
// the rails, the depth-of-field pass neither, the final pass (a single pass) only its quad.
TEST_F(RenderDX9, EachPassSeesTheListsItsSwitchesAskFor) {
    for (const auto& [number, tag, x] : {std::tuple{20, 1, 10.0f}, std::tuple{21, 99, -10.0f}}) {
        ASSERT_TRUE(objectMakeBox(number, 4, 4, 4));
        objectPosition(number, x, 2, 10);
        objectTexture(number, 2);
        objectGet(number)->tag = tag;
    }
    std::vector<call> log;
    ListProbeScene scene(log);
    cRender& r = startRenderer(renderer_, {}, &terrain_, &scene, nullptr);
    drawFrame();
    std::map<int, ListProbeScene::seen> byPass;
    for (const auto& p : scene.passes) byPass[p.pass] = p;
    ASSERT_EQ(byPass.count(K3D::kPassScene), 1u);
    ASSERT_EQ(byPass.count(K3D::kPassDepthOfField), 1u);
    ASSERT_EQ(byPass.count(K3D::kPassFinal), 1u);
    const auto& sceneSeen = byPass[K3D::kPassScene];
    EXPECT_EQ(sceneSeen.flush, 1u);
    EXPECT_EQ(sceneSeen.near, 1u);
    EXPECT_TRUE(sceneSeen.scenery && sceneSeen.multiPass);
    const auto& depthSeen = byPass[K3D::kPassDepthOfField];
    EXPECT_EQ(depthSeen.flush, 0u) << "no merged scenery in the depth pass";
    EXPECT_EQ(depthSeen.near, 0u) << "no rails either";
    EXPECT_GT(depthSeen.defaults, 0u) << "but the plain objects";
    EXPECT_FALSE(depthSeen.scenery);
    EXPECT_TRUE(depthSeen.multiPass);
    const auto& finalSeen = byPass[K3D::kPassFinal];
    EXPECT_EQ(finalSeen.defaults, 1u);
    EXPECT_EQ(finalSeen.firstDefault, objectGet(r.combineQuad)) << "the final pass draws only its quad";
    EXPECT_FALSE(finalSeen.multiPass);
    for (const auto& p : scene.passes) EXPECT_FALSE(p.keepLists) << "pass " << p.pass;
    EXPECT_EQ(objectManager->sceneryPass, 1) << "the scenery back after the depth pass";
    renderer_->cleanup();
    renderer_.reset();
}

// Which passes a frame draws, and through which camera, for each set of options.
TEST_F(RenderDX9, SwitchingAnOptionOffDropsExactlyItsPass) {
    struct row {
        options o;
        std::vector<int> passes;
        const char* name;
    };
    const row rows[] = {
        {{true, true, true, true}, {1, 3, 2, 4}, "every option"},
        {{false, true, true, true}, {3, 2, 4}, "no shadows"},
        {{true, false, true, true}, {1, 3, 4}, "no depth of field"},
        {{true, true, true, false}, {1, 3, 2, 4}, "no water"},
        {{false, false, true, true}, {3}, "terrain normal maps only: one effect scene pass"},
        {{false, false, false, true}, {3}, "nothing: one plain scene pass"},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        cRender& r = start(c.o);
        drawFrame();
        EXPECT_EQ(passesOf(log_, "scene"), c.passes);
        const bool postProcessed = c.o.shadows || c.o.depthOfField;
        // The scene pass draws into the scene target when there is one, else through camera 0.
        const std::vector<int> terrainPasses = passesOf(log_, "terrain");
        EXPECT_EQ(std::count(terrainPasses.begin(), terrainPasses.end(), 1), 0) << "no terrain in the shadow pass";
        for (const call& k : log_) {
            if (k.what == "terrain" && k.pass == 3) {
                EXPECT_EQ(k.camera, postProcessed ? r.sceneCamera : 0);
            }
        }
        // Whatever the passes, the course reaches the screen: the box and the ground beside it.
        drawFrame();
        const std::vector<uint32_t> picture = backBufferPixels();
        EXPECT_GT(static_cast<int>((at(picture, {0, 10, -4}) >> 16) & 0xFF), 150) << "the box";
        EXPECT_GT(brightness(at(picture, besideShadow)), brightness(kGroundColour) / 2) << "the ground";
        // Water objects carry the water effect only while water is on.
        K3D::cMesh* water = objectGet(kWater)->meshes[0];
        EXPECT_EQ(water->effect != nullptr, c.o.water);
        EXPECT_EQ(k3dCore.waterOn, c.o.water);
        r.cleanup();
        renderer_.reset();
    }
}

TEST_F(RenderDX9, TheFrameIsTheSameAfterTheDeviceIsLostAndReset) {
    cRender& r = start({});
    drawFrame();
    drawFrame();
    const std::vector<uint32_t> before = backBufferPixels();
    auto* impl = static_cast<platform::d3d9::DeviceImpl*>(device_);
    impl->simulateLoss();
    // The race view's order: the renderer first (which releases the shared depth surfaces), the
    // cameras, the engine's effects, the camera targets, then the object manager's buffers.
    r.onDeviceLost();
    camerasDeviceLost();
    k3dOnLostDevice();
    cameraReleaseTargets();
    releaseManagerBuffersAndReset();
    if (HasFatalFailure()) return;
    camerasDeviceReset();
    cameraRecreateTargets();
    k3dReuploadFlagged();
    k3dOnResetDevice();
    r.onDeviceReset();
    drawFrame();
    const std::vector<uint32_t> after = backBufferPixels();
    save(after, "render_dx9_after_reset.bmp");
    EXPECT_EQ(passesOf(log_, "scene"), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_LT(brightness(at(after, inShadow)), brightness(at(after, besideShadow)) * 3 / 4) << "the shadow is back";
    EXPECT_EQ(at(after, besideShadow), at(before, besideShadow));
}

// The shadow maps are depth only: the colour target the cascades are drawn with keeps what it
// held, the device's colour writes are back for the scene, and the box's shadow stays on the
// ground from frame to frame, also when the cascades drawn go from all four to one and back.
TEST_F(RenderDX9, TheShadowMapsWriteOnlyDepthAndTheShadowStays) {
    cRender& r = start({});
    drawFrame();
    auto* shadows = dynamic_cast<K3D::CascadedShadowsManagerDX*>(objectManager->shadowManager.get());
    ASSERT_NE(shadows, nullptr);
    ASSERT_NE(shadows->colourTarget, nullptr);
    constexpr D3DCOLOR kMarker = 0xFF123456u;
    IDirect3DSurface9* previous = nullptr;
    device_->GetRenderTarget(0, &previous);
    device_->SetRenderTarget(0, shadows->colourTarget);
    ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, kMarker, 1.0f, 0), D3D_OK);
    device_->SetRenderTarget(0, previous);
    previous->Release();

    auto shadowShows = [&](const char* when) {
        const std::vector<uint32_t> scene = imagePixels(r.sceneImage);
        EXPECT_LT(brightness(at(scene, inShadow)), brightness(at(scene, besideShadow)) * 3 / 4) << when;
    };
    for (int drawn : {1, 4, 1}) {
        shadows->cascadesDrawn = drawn;
        for (int frame = 0; frame < 2; ++frame) {
            drawFrame();
            shadowShows(drawn == 4 ? "four cascades drawn" : "one cascade drawn");
            DWORD writes = 0;
            device_->GetRenderState(D3DRS_COLORWRITEENABLE, &writes);
            EXPECT_EQ(writes, 0xFu) << "the scene is drawn with every colour channel";
        }
    }
    const std::vector<uint32_t> colour = pixels(shadows->colourTarget);
    ASSERT_FALSE(colour.empty());
    EXPECT_EQ(std::count(colour.begin(), colour.end(), kMarker), static_cast<long>(colour.size()))
        << "nothing drew into the colour target";
}

// An effect that does not load switches off its option and only what depends on it.
TEST_F(RenderDX9, AMissingOrBrokenEffectSwitchesItsOptionOff) {
    struct row {
        const char* file;
        bool missing;
        bool shadows, depthOfField, terrainNormalMaps, water;
        std::vector<int> passes;
    };
    const row rows[] = {
        {"3d/shaders/terrain_new1.fx", true, false, false, false, true, {3}},
        {"3d/shaders/DepthOfField1.fx", false, true, false, true, true, {1, 3, 4}},
        {"3d/shaders/water.fx", false, true, true, true, false, {1, 3, 2, 4}},
        {"3d/shaders/horse2_new.fx", false, false, true, true, true, {3, 2, 4}},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.file);
        const fs::path own = assetFolder() / c.file;
        fs::create_directories(own.parent_path());
        const fs::path kept = own.string() + ".kept";
        if (fs::exists(own)) fs::rename(own, kept);
        static const char* missing = nullptr;
        missing = c.missing ? c.file : nullptr;
        K3D::renderAssetPath = [](const char* name) {
            return missing && std::string(name) == missing ? "no/such/effect.fx" : findAsset(name);
        };
        if (!c.missing) std::ofstream(own) << "technique Broken\n  pass P0 vertex=VS pixel=PS\nglsl\nnot a shader\n";
        cRender& r = start({});
        drawFrame();
        EXPECT_EQ(k3dCore.realTimeShadowsOn, c.shadows);
        EXPECT_EQ(k3dCore.depthOfFieldOn, c.depthOfField);
        EXPECT_EQ(k3dCore.terrainNormalMappingOn, c.terrainNormalMaps);
        EXPECT_EQ(k3dCore.waterOn, c.water);
        EXPECT_EQ(passesOf(log_, "scene"), c.passes);
        if (std::string(c.file) == "3d/shaders/horse2_new.fx") {
            EXPECT_EQ(r.actorEffect, 0);
            EXPECT_EQ(objectGet(kHorse)->meshes[0]->effect, nullptr) << "the actors lose their effect";
        }
        r.cleanup();
        renderer_.reset();
        fs::remove(own);
        if (fs::exists(kept)) fs::rename(kept, own);
    }
}

TEST_F(RenderDX9, AShadowMapTooBigForTheDeviceSwitchesShadowsOff) {
    k3dCore.maxTextureWidth = 4096;
    k3dCore.maxTextureHeight = 2048;
    cRender& r = start({});
    EXPECT_FALSE(k3dCore.realTimeShadowsOn);
    EXPECT_EQ(r.shadowCamera, 0);
    drawFrame();
    EXPECT_EQ(passesOf(log_, "scene"), (std::vector<int>{3, 2, 4}));
}

TEST_F(RenderDX9, WithAHeadsetTheDirect3D9FrameDrawsNothing) {
    const uint8_t headset = 1;
    start({}, &headset);
    EXPECT_TRUE(K3D::headsetActive);
    drawFrame();
    EXPECT_TRUE(log_.empty());
    K3D::headsetActive = false;
}

// The weather steps once a frame and draws its sky in the scene pass before the terrain and its
// precipitation after the objects; with a weather the sky object is left to it.
TEST_F(RenderDX9, TheWeatherDrawsItsSkyAndPrecipitationAroundTheScenePass) {
    useProbeWeather(log_);
    cRender& r = start({}, nullptr, true);
    ASSERT_NE(r.weather, nullptr);
    drawFrame();
    auto* weather = static_cast<ProbeWeather*>(r.weather);
    EXPECT_EQ(weather->steps, (std::vector<float>{5.0f}));
    std::vector<std::string> order;
    for (const call& c : log_)
        if (c.pass == 3 && (c.what == "weather 0" || c.what == "weather 1" || c.what == "terrain")) order.push_back(c.what);
    EXPECT_EQ(order, (std::vector<std::string>{"weather 0", "terrain", "weather 1"}));
    for (const call& c : log_) {
        if (c.what.rfind("weather", 0) == 0) {
            EXPECT_EQ(c.pass, 3) << "the weather is drawn in the scene pass only";
        }
    }
    // Under the weather's sky the scene target is not the sky object's colour anywhere.
    const std::vector<uint32_t> sceneTarget = imagePixels(r.sceneImage);
    EXPECT_EQ(std::count(sceneTarget.begin(), sceneTarget.end(), 0xFF000000u | kSkyColour), 0);
}

TEST_F(RenderDX9, TheRealWeatherIsMadeForTheCourseAndGoesWithTheCleanup) {
    cRender& r = start({}, nullptr, true);
    ASSERT_NE(dynamic_cast<cWeatherDX*>(r.weather), nullptr);
    drawFrame();
    r.cleanup();
    EXPECT_EQ(r.weather, nullptr);
    renderer_.reset();
}

// What the shadow maps hand the shadow effect: the filter loop, the texel and padding sizes, the
// cascades' ends and count, and a strength by the terrain normal maps and the time of day, less
// under cloud (a fifth of it under full cloud).
TEST_F(RenderDX9, TheShadowEffectReceivesTheCascadeConstants) {
    struct row {
        bool terrainNormalMaps, night;
        float cover, strength;
    };
    for (const row& c : {row{true, false, 0, 1.0f}, row{true, true, 0, 0.5f}, row{false, false, 0, 0.5f},
                         row{false, true, 0, 0.25f}, row{true, false, 1, 0.2f}, row{false, false, 0.5f, 0.3f}}) {
        SCOPED_TRACE(testing::Message() << "normal maps " << c.terrainNormalMaps << ", night " << c.night << ", cloud "
                                        << c.cover);
        k3dSetNight(c.night);
        k3dSetCloudCover(c.cover);
        cRender& r = start({true, false, c.terrainNormalMaps, true});
        drawFrame();
        auto* fx = dynamic_cast<K3D::cSpecialEffectDX*>(effectGet(r.shadowEffect));
        ASSERT_TRUE(fx && fx->effect);
        ID3DXEffect* e = fx->effect;
        auto number = [&](const char* name) {
            float v = -99;
            e->GetFloatArray(e->GetParameterByName(nullptr, name), &v, 1);
            return v;
        };
        auto integer = [&](const char* name) {
            INT v = -99;
            e->GetInt(e->GetParameterByName(nullptr, name), &v);
            return v;
        };
        EXPECT_FLOAT_EQ(number("ShadowStrength"), c.strength);
        EXPECT_EQ(integer("m_iPCFBlurForLoopStart"), -1);
        EXPECT_EQ(integer("m_iPCFBlurForLoopEnd"), 2);
        EXPECT_FLOAT_EQ(number("m_fCascadeBlendArea"), 0.75f);
        EXPECT_FLOAT_EQ(number("m_fTexelSize"), 1.0f / 1024.0f);
        EXPECT_FLOAT_EQ(number("m_fMaxBorderPadding"), 1023.0f / 1024.0f);
        EXPECT_FLOAT_EQ(number("m_fMinBorderPadding"), 1.0f / 1024.0f);
        EXPECT_FLOAT_EQ(number("m_nCascadeLevels"), 4.0f);
        float ends[4] = {};
        e->GetFloatArray(e->GetParameterByName(nullptr, "m_fCascadeFrustumsEyeSpaceDepths"), ends, 4);
        EXPECT_FLOAT_EQ(ends[0], 150.0f) << "6 per cent of 2500";
        EXPECT_FLOAT_EQ(ends[3], 500.0f);
        r.cleanup();
        renderer_.reset();
    }
    k3dSetNight(false);
    k3dSetCloudCover(0.0f);
}

// A race camera the screens follow; a race runs while running is set.
class ProbeRaceCamera : public K3D::cRenderRaceCamera {
public:
    Vec3 eye() override { return {5, 6, 7}; }
    Vec3 target() override { return {5, 6, 100}; }
    bool raceRunning() override { return running; }
    bool running = true;
};

// The big screens: one camera for all, every screen showing its picture, the feed drawn while a
// race runs and the camera is in front of a screen, and none of it with the screen option off.
TEST_F(RenderDX9, BigScreensShareOneFeedDrawnOnlyWhenDueAndWanted) {
    constexpr int kScreenA = 20, kScreenB = 21;
    for (int n : {kScreenA, kScreenB}) {
        ASSERT_TRUE(objectMakePlane(n, 16, 9));
        objectTexture(n, 1);
    }
    objectPosition(kScreenA, 0, 20, -60);   // camera 0 at z -30 stands on its front side
    objectPosition(kScreenB, 40, 20, 80);   // and on this one's back
    ProbeRaceCamera race;
    for (const uint8_t option : {uint8_t(1), uint8_t(0)}) {
        SCOPED_TRACE(testing::Message() << "screen option " << int(option));
        setOptions({false, false, false, true});
        renderer_ = std::make_unique<cRender>();
        renderer_->setScreenOption(&option);
        renderer_->addScreen(kScreenA, nullptr);
        renderer_->addScreen(kScreenB, nullptr);
        renderer_->init(&terrain_, nullptr, &scene_, &race, 1, &noHeadset, false);
        const K3D::screenRecord first = renderer_->screens[0], second = renderer_->screens[1];
        EXPECT_EQ(cameraExists(first.camera), option != 0);
        EXPECT_EQ(second.camera, -1) << "a second screen never gets a camera";
        EXPECT_EQ(second.image, -1);
        drawFrame();
        bool feedDrawn = false;
        for (const call& c : log_) feedDrawn = feedDrawn || (c.what == "terrain" && c.camera == first.camera);
        EXPECT_EQ(feedDrawn, option != 0);
        if (option) {
            EXPECT_EQ(renderer_->screens[0].feedShown, 1);
            EXPECT_EQ(objectGet(kScreenA)->meshes[0]->stages[0].image, first.image) << "the feed on limb 0";
            EXPECT_EQ(objectGet(kScreenB)->meshes[0]->stages[0].image, first.image) << "the same feed";
            const cCameraBase* feed = cameraTableFind(first.camera);
            EXPECT_FLOAT_EQ(feed->position.x, 5.0f) << "at the race camera's eye";
            EXPECT_FLOAT_EQ(feed->position.z, 7.0f);
            // No race running: the feed is not drawn again.
            race.running = false;
            drawFrame();
            for (const call& c : log_) EXPECT_NE(c.camera, first.camera);
            race.running = true;
        }
        EXPECT_FALSE(K3D::screenRenderActive);
        EXPECT_FALSE(K3D::screenSceneActive);
        renderer_->cleanup();
        renderer_.reset();
    }
}

TEST_F(RenderDX9, TheViewDistanceCodeSetsTheFarPlaneOnlyWithARaceCamera) {
    ProbeRaceCamera race;
    struct row {
        int code;
        bool raceCamera;
        float far;
    };
    const float before = cameraTableFind(0)->far;
    for (const row& c : {row{0, true, 1000}, row{1, true, 3000}, row{2, true, 100000}, row{7, true, 100000},
                         row{0, false, before}}) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", race camera " << c.raceCamera);
        cameraSetRange(0, 1, before);
        setOptions({false, false, false, false});
        renderer_ = std::make_unique<cRender>();
        renderer_->init(&terrain_, nullptr, &scene_, c.raceCamera ? &race : nullptr, c.code, &noHeadset, false);
        drawFrame();
        EXPECT_FLOAT_EQ(cameraTableFind(0)->far, c.far);
        EXPECT_EQ(passesOf(log_, "scene"), (std::vector<int>{3})) << "one plain scene pass";
        renderer_->cleanup();
        renderer_.reset();
    }
}

// The terrain and billboard effects the renderer lends the engine go back with its cleanup, so
// that the next course draws without a freed effect.
TEST_F(RenderDX9, ACleanupTakesBackTheEffectsLentToTheEngine) {
    cRender& r = start({});
    EXPECT_NE(rendererHooks.terrainEffect, nullptr);
    EXPECT_NE(rendererHooks.billboardEffect, nullptr);
    drawFrame();
    r.cleanup();
    EXPECT_EQ(rendererHooks.terrainEffect, nullptr);
    EXPECT_EQ(rendererHooks.billboardEffect, nullptr);
    EXPECT_EQ(k3dCore.shadowEffect, 0);
    start({});
    drawFrame();
    drawFrame();
    EXPECT_EQ(passesOf(log_, "scene"), (std::vector<int>{1, 3, 2, 4}));
}

// The scene's rain emitter joins the third particle group with the scene's rain picture; under
// Direct3D 9 a weather draws the precipitation itself and the emitter is switched off.
TEST_F(RenderDX9, TheRainEmitterIsTheThirdGroupAndGivesWayToTheWeather) {
    cParticleEmitter rain;
    rain.initBox(50, -20, 0, -20, 20, 40, 20);
    rain.active = 1;
    scene_.rain = &rain;
    scene_.rainPicture = 2;
    for (const bool withWeather : {false, true}) {
        SCOPED_TRACE(withWeather ? "with a weather" : "without a weather");
        rain.active = 1;
        if (withWeather) useProbeWeather(log_);
        cRender& r = start({}, nullptr, withWeather);
        EXPECT_EQ(particleGroups[2].texture, 2);
        ASSERT_EQ(particleGroups[2].emitters.size(), 1u);
        EXPECT_EQ(particleGroups[2].emitters[0], &rain);
        drawFrame();
        EXPECT_EQ(rain.active, withWeather ? 0 : 1);
        r.cleanup();
        renderer_.reset();
    }
    scene_.rain = nullptr;
}

// The shadow camera stands 400 units back from a point 40 above the ground, 60 beyond the spot
// 70 units ahead of camera 0, looking down at that spot's ground.
TEST_F(RenderDX9, TheShadowCameraFollowsTheSpotAheadOfCameraZero) {
    cRender& r = start({true, false, false, true});
    drawFrame();
    // Camera 0 at (0, 60, -30) looks along (0, -60, 40) / 72.111: the spot is (0, 1.7556, 8.8304);
    // the eye (0, 40, 68.8304) looks along (0, -40, -60) / 72.111 and steps 400 back along it.
    const cCameraBase* shadow = cameraTableFind(r.shadowCamera);
    ASSERT_NE(shadow, nullptr);
    EXPECT_NEAR(shadow->position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(shadow->position.y, 40.0f + 400.0f * 40.0f / 72.111f, 0.05f);
    EXPECT_NEAR(shadow->position.z, 68.8304f + 400.0f * 60.0f / 72.111f, 0.05f);
}

}  // namespace

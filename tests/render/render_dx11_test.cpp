// The Direct3D 11 frame renderer on a real device of a 32 x 32 window: the passes in their order,
// the scene target and the final quad's picture, the passes each option adds, the shadow maps
// published for the shaders, the fatal end of a shader that does not load, and the flat frame
// drawn when a headset is asked for but none is present. The pictures go to the screenshots
// folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "engine3d/core/camera.h"
#include "engine3d/core/mesh.h"
#include "engine3d/manager/object_manager_dx11.h"
#include "engine3d/render/cascaded_shadows_dx11.h"
#include "engine3d/render/render_dx11.h"
#include "engine3d/services/shader_dx11.h"
#include "engine3d/dx11_fixture.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;
using K3D::cRenderDX11;

using enginetest::FatalError;

class RenderDX11 : public enginetest::Dx11DeviceTest {
protected:
    void SetUp() override {
        Dx11DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        throwShaderFatalErrors();
        enterSourceDataFolder();
        renderModeClassTable[0] = renderModeClasses();
        renderModeClassTable[1] = renderModeClasses();
        K3D::objectManagerDX11Install();
        renderModeClassTable[1].manager = K3D::objectManagerDX11WithoutBones;
        K3D::Setup(4);
        engineSettings.screenWidth = engineSettings.screenHeight = static_cast<int>(enginetest::kDx11Size);
        saveOptions(saved_);
        std::fill(std::begin(k3dCore.renderPaths), std::end(k3dCore.renderPaths), true);
        k3dSetShadowSettings(1, 4000, 6, 10, 14, 20);
        assetFolder() = dir_.path() / "assets";
        fs::create_directories(assetFolder());
        K3D::renderAssetPath = findAsset;
        buildCourse(dir_.path());
    }

    void TearDown() override {
        endEngine(renderer_);
        if (!IsSkipped()) {
            restoreOptions(saved_);
        }
        Dx11DeviceTest::TearDown();
    }

    cRenderDX11& start(const options& o, const uint8_t* headset = nullptr, bool weather = false) {
        return startRenderer(renderer_, o, &terrain_, &scene_, headset, weather);
    }

    void drawFrame() {
        log_.clear();
        renderer_->frame();
        EXPECT_FALSE(fatalErrorPending()) << k3dCore.fatalErrorText;
    }

    // The back buffer as 0xRRGGBB, rows from the top.
    std::vector<uint32_t> screen() {
        ID3D11Texture2D* back = nullptr;
        EXPECT_EQ(swapChain_->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back)), S_OK);
        const size_t n = enginetest::kDx11Size * enginetest::kDx11Size;
        const std::vector<uint8_t> bytes = textureBytes(back, n * 4);
        back->Release();
        std::vector<uint32_t> out(n);
        for (size_t i = 0; i < n; ++i)
            out[i] = (uint32_t(bytes[i * 4]) << 16) | (uint32_t(bytes[i * 4 + 1]) << 8) | bytes[i * 4 + 2];
        return out;
    }

    // A camera's target, four values a texel from its floats or its bytes (0 to 1), rows from the
    // top; empty without one.
    std::vector<float> targetTexels(int camera) {
        auto* c = dynamic_cast<cCameraDX11*>(cameraTableFind(camera));
        if (!c || !c->colourTexture) return {};
        const size_t n = enginetest::kDx11Size * enginetest::kDx11Size;
        std::vector<float> out(n * 4);
        if (c->floatColour) {
            const std::vector<uint8_t> bytes = textureBytes(c->colourTexture, n * 16);
            std::memcpy(out.data(), bytes.data(), std::min(bytes.size(), out.size() * 4));
        } else {
            const std::vector<uint8_t> bytes = textureBytes(c->colourTexture, n * 4);
            for (size_t i = 0; i < out.size() && i < bytes.size(); ++i) out[i] = bytes[i] / 255.0f;
        }
        return out;
    }

    // Its first channel.
    std::vector<float> targetRed(int camera) {
        const std::vector<float> texels = targetTexels(camera);
        std::vector<float> out(texels.size() / 4);
        for (size_t i = 0; i < out.size(); ++i) out[i] = texels[i * 4];
        return out;
    }

    // As 0xRRGGBB.
    std::vector<uint32_t> target(int camera) {
        const std::vector<float> texels = targetTexels(camera);
        std::vector<uint32_t> out(texels.size() / 4);
        auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = (byte(texels[i * 4]) << 16) | (byte(texels[i * 4 + 1]) << 8) | byte(texels[i * 4 + 2]);
        return out;
    }

    // The pixel a world point lands on through camera 0 with the projection the shaders draw
    // with, rows from the top; -1 off the picture.
    static int pixelOf(const Vec3& p) {
        Mat4 view;
        cameraViewMatrix(view, 0);
        Vec4 clip;
        vec3Transform(clip, p, view * K3D::shaderDefaultProjection());
        const float size = static_cast<float>(enginetest::kDx11Size);
        const int x = static_cast<int>((clip.x / clip.w + 1) / 2 * size), y = static_cast<int>((1 - clip.y / clip.w) / 2 * size);
        if (x < 0 || y < 0 || x >= static_cast<int>(size) || y >= static_cast<int>(size)) return -1;
        return y * static_cast<int>(enginetest::kDx11Size) + x;
    }
    static uint32_t at(const std::vector<uint32_t>& picture, const Vec3& p) {
        const int i = pixelOf(p);
        return i < 0 || picture.empty() ? 0 : picture[static_cast<size_t>(i)];
    }

    void save(const std::vector<uint32_t>& picture, const std::string& name,
              int size = static_cast<int>(enginetest::kDx11Size)) {
        if (picture.size() != static_cast<size_t>(size * size)) return;
        const fs::path folder = fs::path(CORVANEL_BIN_DIR) / ".." / "screenshots";
        fs::create_directories(folder);
        enginetest::writeBmp(folder / name, size, size,
                             [&](int x, int y) { return picture[static_cast<size_t>(y * size + x)]; });
    }

    savedOptions saved_;
    std::vector<call> log_;
    ProbeScene scene_{log_};
    ProbeTerrain terrain_{log_};
    std::unique_ptr<cRenderDX11> renderer_;
};

TEST_F(RenderDX11, EachPassOfTheFrameShowsWhatItMust) {
    cRenderDX11& r = start({});
    ASSERT_NE(r.sceneShader, nullptr);
    ASSERT_NE(r.finalShader, nullptr);
    drawFrame();
    drawFrame();
    EXPECT_EQ(passesOf(log_, "scene"), (std::vector<int>{1, 3, 2, 4})) << "shadow, scene, depth of field, final";
    EXPECT_EQ(passesOf(log_, "terrain"), (std::vector<int>{3, 2})) << "the shadow pass culls the terrain's casters itself";

    // The shadow pass made the four maps and published them with the frame's constants.
    auto* shadows = dynamic_cast<K3D::CascadedShadowsManagerDX11*>(objectManager->shadowManager.get());
    ASSERT_NE(shadows, nullptr);
    for (ID3D11ShaderResourceView* map : K3D::shadowCascades.maps) EXPECT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(K3D::shadowCascades.constants.texelSize, 1.0f / 1024.0f);
    EXPECT_FLOAT_EQ(K3D::shadowCascades.constants.ends[0], 240.0f) << "6 per cent of 4000";
    EXPECT_EQ(K3D::shadowLightCamera, r.shadowCamera);
    // The cascades' colour target after the nearest cascade, every sixteenth texel: cleared green,
    // with the box drawn where the light sees it.
    const std::vector<uint8_t> mapBytes = textureBytes(shadows->colourTexture, 1024u * 1024u * 16u);
    std::vector<uint32_t> mapPicture(64 * 64);
    int casterTexels = 0;
    for (size_t i = 0; i < 1024u * 1024u; ++i) {
        float rgba[4];
        std::memcpy(rgba, &mapBytes[i * 16], 16);
        const bool clear = rgba[0] == 0.0f && rgba[1] == 1.0f && rgba[2] == 0.0f;
        casterTexels += clear ? 0 : 1;
        const size_t x = i % 1024, y = i / 1024;
        if (x % 16 == 0 && y % 16 == 0) mapPicture[y / 16 * 64 + x / 16] = clear ? 0x00FF00u : 0xFF0000u;
    }
    save(mapPicture, "render_dx11_shadow_pass.bmp", 64);
    EXPECT_GT(casterTexels, 0) << "the box was drawn into the nearest cascade";
    EXPECT_EQ(K3D::shadowSceneCamera, r.sceneCamera);

    // The scene pass drew the box and the ground into the scene target.
    const std::vector<uint32_t> scenePicture = target(r.sceneCamera);
    save(scenePicture, "render_dx11_scene_pass.bmp");
    EXPECT_EQ(at(scenePicture, {0, 10, -4}) & 0xFF0000, 0xFF0000u) << "the box";
    const uint32_t ground = at(scenePicture, {20, 0, 18});
    EXPECT_NE(ground, 0xFFFFFFu) << "the target is cleared white: the ground was drawn";
    EXPECT_EQ(ground & 0xFF, (ground >> 16) & 0xFF) << std::hex << ground << ": grey";
    EXPECT_GT(ground & 0xFF, 0u);

    // The depth-of-field pass's target, cleared black for the depths it takes.
    save(target(r.quarterCamera), "render_dx11_depth_of_field_pass.bmp");

    // The final quad shows the scene target on the screen.
    const std::vector<uint32_t> finalPicture = screen();
    save(finalPicture, "render_dx11_final_pass.bmp");
    EXPECT_EQ(at(finalPicture, {20, 0, 18}), ground) << "the ground, sharp";
    EXPECT_EQ(at(finalPicture, {0, 10, -4}) & 0xFF0000, 0xFF0000u) << "the box";
}

// The depth-of-field pass writes the depth from the eye of every object it draws (the ground, not
// the box of a class it leaves out) into its target, which is cleared to 0.
TEST_F(RenderDX11, TheDepthOfFieldPassWritesTheDepthsOfTheScene) {
    cRenderDX11& r = start({});
    drawFrame();
    const std::vector<float> depths = targetRed(r.quarterCamera);
    ASSERT_FALSE(depths.empty());
    const auto depthAt = [&](const Vec3& p) {
        const int i = pixelOf(p);
        return i < 0 ? -1.0f : depths[static_cast<size_t>(i)];
    };
    const float nearGround = depthAt({20, 0, 18}), farGround = depthAt({-20, 0, 40});
    EXPECT_GT(nearGround, 0.0f) << "the ground's depth was written";
    EXPECT_GT(farGround, nearGround) << "and grows away from the eye";
}

// The ground's shader of the test: it reads the published cascade constants and first map.
class GroundShadowShader : public K3D::cShaderDX11 {
public:
    bool make() {
        const std::string path = (fs::path(CORVANEL_SOURCE_DIR) / "tests/render/data/ground_shadow_dx11.fx").string();
        if (!create(path.c_str(), "VS1234", "PS1234", 0) || !addVertexShader("VS1234") || !addPixelShader("PS_Depth"))
            return false;
        extraBuffer = createConstantBuffer(96);
        return extraBuffer != nullptr;
    }
    void setObject(objectRecord* o) override {
        cShaderDX11::setObject(o);
        struct {
            Mat4 lightView;
            Vec4 scale, offset;
        } c{K3D::shadowCascades.constants.lightView, K3D::shadowCascades.constants.scale[0],
            K3D::shadowCascades.constants.offset[0]};
        g_d3d11Context->UpdateSubresource(extraBuffer, 0, nullptr, &c, 0, 0);
        ID3D11ShaderResourceView* map = K3D::shadowCascades.maps[0];
        g_d3d11Context->PSSetShaderResources(1, 1, &map);
    }
};

// The box's shadow on the ground, through the maps and constants the shadow pass published.
TEST_F(RenderDX11, TheGroundIsDarkerUnderTheBoxsShadow) {
    GroundShadowShader ground;
    ASSERT_TRUE(ground.make());
    objectGet(kGround)->shader = &ground;
    start({true, false, false, true});
    drawFrame();
    drawFrame();
    const std::vector<uint32_t> scenePicture = target(renderer_->sceneCamera);
    save(scenePicture, "render_dx11_shadow.bmp");
    const uint32_t shaded = at(scenePicture, {0, 0, 18}), lit = at(scenePicture, {20, 0, 18});
    EXPECT_EQ(lit & 0xFFFFFF, kGroundColour) << std::hex << lit;
    EXPECT_LT(shaded & 0xFF, (lit & 0xFF) * 3 / 4) << std::hex << shaded;
    renderer_->cleanup();
    renderer_.reset();
    objectGet(kGround)->shader = nullptr;
}

// The same shadow through the object manager's own scene shader for plain meshes, which reads the
// cascades the shadow pass published; without the shadow option the ground is lit everywhere.
TEST_F(RenderDX11, TheSceneShaderDarkensTheGroundUnderTheBoxsShadow) {
    for (const bool shadows : {true, false}) {
        SCOPED_TRACE(shadows ? "shadows on" : "shadows off");
        start({shadows, false, false, true});
        drawFrame();
        drawFrame();
        EXPECT_EQ(objectGet(kGround)->shader, static_cast<K3D::cObjectManagerDX11*>(objectManager)->genericShader.get());
        const std::vector<uint32_t> scenePicture = target(renderer_->sceneCamera);
        save(scenePicture, shadows ? "render_dx11_scene_shadow.bmp" : "render_dx11_scene_no_shadow.bmp");
        const uint32_t shaded = at(scenePicture, {0, 0, 18}), lit = at(scenePicture, {20, 0, 18});
        ASSERT_GT(lit & 0xFF, 0u) << std::hex << lit;
        if (shadows)
            EXPECT_LT(shaded & 0xFF, (lit & 0xFF) * 3 / 4) << std::hex << shaded << " beside " << lit;
        else
            EXPECT_EQ(shaded & 0xFFFFFF, lit & 0xFFFFFF);
        renderer_->cleanup();
        renderer_.reset();
    }
}

// Under an overcast sky the light comes from all of it: the box's shadow on the ground is a
// faint one, where under a clear sky it is dark.
TEST_F(RenderDX11, TheBoxsShadowFadesUnderCloud) {
    const auto contrast = [&](float cover) {
        k3dSetCloudCover(cover);
        start({true, false, false, true});
        drawFrame();
        drawFrame();
        const std::vector<uint32_t> scenePicture = target(renderer_->sceneCamera);
        save(scenePicture, cover > 0.5f ? "render_dx11_shadow_overcast.bmp" : "render_dx11_shadow_clear.bmp");
        const int shaded = static_cast<int>(at(scenePicture, {0, 0, 18}) & 0xFF);
        const int lit = static_cast<int>(at(scenePicture, {20, 0, 18}) & 0xFF);
        renderer_->cleanup();
        renderer_.reset();
        EXPECT_GT(lit, 0);
        return lit > 0 ? static_cast<double>(lit - shaded) / lit : 0.0;
    };
    const double clear = contrast(0.0f), overcast = contrast(1.0f);
    k3dSetCloudCover(0.0f);
    EXPECT_GT(clear, 0.25);
    EXPECT_GT(overcast, 0.0) << "a trace of it stays";
    EXPECT_LT(overcast, clear / 3.0);
}

// The box's shadow follows it across the ground: moved to either side of the light's eye, the
// ground behind it darkens and the ground as far to the other side stays lit, so that a map
// flipped or turned in the shadow pass or in the scene shader's read puts no shadow elsewhere.
TEST_F(RenderDX11, TheBoxsShadowFollowsItAcrossTheGround) {
    for (const float x : {-15.0f, 15.0f}) {
        SCOPED_TRACE(x);
        objectPosition(kCaster, x, 10, 0);
        start({true, false, false, true});
        drawFrame();
        drawFrame();
        const std::vector<uint32_t> scenePicture = target(renderer_->sceneCamera);
        save(scenePicture, x < 0 ? "render_dx11_shadow_left.bmp" : "render_dx11_shadow_right.bmp");
        ASSERT_GE(pixelOf({x, 0, 18}), 0);
        ASSERT_GE(pixelOf({-x, 0, 18}), 0);
        const uint32_t shaded = at(scenePicture, {x, 0, 18}), mirrored = at(scenePicture, {-x, 0, 18}),
                       ahead = at(scenePicture, {x, 0, -12});
        ASSERT_GT(mirrored & 0xFF, 0u) << std::hex << mirrored;
        EXPECT_LT(shaded & 0xFF, (mirrored & 0xFF) * 3 / 4) << std::hex << shaded << " beside " << mirrored;
        EXPECT_EQ(ahead & 0xFFFFFF, mirrored & 0xFFFFFF) << "the ground before the box, away from the light";
        renderer_->cleanup();
        renderer_.reset();
    }
    objectPosition(kCaster, 0, 10, 0);
}

TEST_F(RenderDX11, SwitchingAnOptionOffDropsExactlyItsPass) {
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
        {{false, false, false, true}, {3, 4}, "nothing: the scene and the final quad"},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        objectDelete(kWater);
        ASSERT_TRUE(objectMakePlane(kWater, 10, 10));
        cRenderDX11& r = start(c.o);
        drawFrame();
        EXPECT_EQ(passesOf(log_, "scene"), c.passes);
        for (const call& k : log_) {
            if (k.what == "terrain" && k.pass == 3) {
                EXPECT_EQ(k.camera, r.sceneCamera);
            }
        }
        // Water squares take the sky and wave pictures only while water is on.
        EXPECT_EQ(objectGet(kWater)->meshes[0]->stages.size() >= 4, c.o.water);
        r.cleanup();
        renderer_.reset();
    }
}

// The final pass always draws the combine quad; without depth of field the depth picture it
// reads stays black, so the screen shows the scene target as it is, every pixel, also after a
// frame with depth of field on.
TEST_F(RenderDX11, TheFinalPassAlwaysDrawsTheCombineQuad) {
    for (const bool dof : {true, false}) {
        SCOPED_TRACE(dof ? "depth of field" : "no depth of field");
        cRenderDX11& r = start({true, dof, true, true});
        drawFrame();
        const objectRecord* plain = objectGet(r.plainQuad);
        const objectRecord* combine = objectGet(r.combineQuad);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(combine, nullptr);
        EXPECT_NE(combine->visible, 0);
        EXPECT_EQ(plain->visible, 0);
        if (dof) {
            k3dCore.depthOfFieldOn = false;
            drawFrame();
            EXPECT_NE(combine->visible, 0);
        }
        const std::vector<uint32_t> scenePicture = target(r.sceneCamera), finalPicture = screen();
        if (!dof) save(finalPicture, "render_dx11_final_pass_without_depth_of_field.bmp");
        EXPECT_EQ(finalPicture, scenePicture);
        EXPECT_EQ(at(finalPicture, {0, 10, -4}) & 0xFF0000, 0xFF0000u) << "the box";
        r.cleanup();
        renderer_.reset();
    }
}

TEST_F(RenderDX11, AShaderThatDoesNotLoadEndsTheProgramWithItsMessage) {
    const char* const cases[][2] = {{"3D/shaders/dx11/scene.fx", "Failed to load scene shader"},
                                    {"3D/shaders/dx11/dof.fx", "Failed to load depth of field shader"},
                                    {"3D/shaders/dx11/final.fx", "Failed to load final shader"}};
    static const char* missing = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        missing = c[0];
        K3D::renderAssetPath = [](const char* name) {
            return std::string(name) == missing ? "no/such/shader.fx" : findAsset(name);
        };
        try {
            start({});
            ADD_FAILURE() << "the program went on";
        } catch (const FatalError& e) {
            EXPECT_STREQ(e.what(), c[1]);
        }
        renderer_->cleanup();
        renderer_.reset();
    }
}

TEST_F(RenderDX11, WithoutAHeadsetRuntimeTheFlatFrameIsDrawn) {
    const uint8_t headset = 1;
    start({}, &headset);
    EXPECT_FALSE(renderer_->headset);
    EXPECT_FALSE(K3D::headsetActive);
    drawFrame();
    EXPECT_EQ(passesOf(log_, "scene"), (std::vector<int>{1, 3, 2, 4}));
}

// The Direct3D 11 weather steps by the frame time in days at five times real time and draws all
// of itself in the scene pass, before the terrain.
TEST_F(RenderDX11, TheWeatherStepsInDaysAndDrawsOnceInTheScenePass) {
    useProbeWeather(log_);
    cRenderDX11& r = start({}, nullptr, true);
    ASSERT_NE(r.weather, nullptr);
    drawFrame();
    auto* weather = static_cast<ProbeWeather*>(r.weather);
    ASSERT_EQ(weather->steps.size(), 1u);
    EXPECT_FLOAT_EQ(weather->steps[0], k3dTimeSeconds() * 5.0f / 86400.0f);
    std::vector<std::string> order;
    for (const call& c : log_)
        if (c.what == "weather 0" || c.what == "weather 1" || (c.what == "terrain" && c.pass == 3)) order.push_back(c.what);
    EXPECT_EQ(order, (std::vector<std::string>{"weather 0", "terrain"}));
}

TEST(QuaternionToEuler, TurnsAndTheGimbalPolesGiveTheirAngles) {
    const float s = std::sqrt(0.5f);
    struct row {
        float x, y, z, w, yaw, pitch, roll;
    };
    const row rows[] = {
        {0, 0, 0, 1, 0, 0, 0},                        // no turn
        {0, s, 0, s, 1.5707964f, 0, 0},               // a quarter turn about y
        {0, 0, s, s, 0, 0, 1.5707964f},               // a quarter turn about z
        {-s, 0, 0, s, 0, -1.5707964f, 0},             // straight down: the pole, no yaw
        {s, 0, 0, s, 0, 1.5707964f, 0},               // straight up
    };
    for (const row& r : rows) {
        float yaw = 9, pitch = 9, roll = 9;
        K3D::quaternionToEuler(r.x, r.y, r.z, r.w, &yaw, &pitch, &roll);
        EXPECT_NEAR(yaw, r.yaw, 1e-5f);
        EXPECT_NEAR(pitch, r.pitch, 1e-5f);
        EXPECT_NEAR(roll, r.roll, 1e-5f);
    }
    float yaw = 9;
    K3D::quaternionToEuler(0, s, 0, s, &yaw, nullptr, nullptr);
    EXPECT_NEAR(yaw, 1.5707964f, 1e-5f) << "only the outputs given are written";
}

}  // namespace

// The particle renderers on real devices: capacities and the index layout written once, nothing
// drawn (and nothing counted) for an empty batch, quads drawn where they are placed with the
// picture times the vertex colour, the untextured Direct3D 9 fallback, the Direct3D 11 depth
// state, and the fatal ends of a missing shader or picture under Direct3D 11.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine3d/core/image_table.h"
#include "engine3d/core/particle_groups.h"
#include "engine3d/services/shader_dx11.h"
#include "engine3d/weather/particle_render_dx.h"
#include "engine3d/weather/particle_render_dx11.h"
#include "platform/d3d9/d3d9.h"
#include "tests/support/temp_dir.h"
#include "weather_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr float kDepth = 10.0f;

// A square of half size h facing camera 0 at (x, y) in front of it, in the particle corner order.
void square(cParticleRender& r, uint32_t colour, float x, float y, float h) {
    r.addQuad(colour, {x - h, y - h, kDepth}, {x - h, y + h, kDepth}, {x + h, y - h, kDepth}, {x + h, y + h, kDepth});
}

// Where a point in front of camera 0 lands on the picture through the projection: the camera
// stands at height 2.
uint32_t at(const std::vector<uint32_t>& picture, float x, float y, const Mat4& projection) {
    const int side = weathertest::sideOf(picture);
    const float px = (x / kDepth * projection._11 + 1) / 2 * side;
    const float py = (1 - (y - 2) / kDepth * projection._22) / 2 * side;
    return picture[static_cast<size_t>(static_cast<int>(py) * side + static_cast<int>(px))] & 0xFFFFFF;
}

// A picture of one colour under image number n.
void colourImage(const testsupport::TempDir& dir, int n, uint32_t rgb) {
    const fs::path path = dir.path() / ("particle" + std::to_string(n) + ".bmp");
    enginetest::writeBmp(path, 4, 4, [rgb](int, int) { return rgb; });
    ASSERT_TRUE(imageLoad(path.string().c_str(), n));
}

// The scene's rain as the particle groups draw it: a box emitter around camera 0 with the rain
// picture, through the render mode's renderer; nothing before the first drop is let go. Answers
// the lit pixels of the dry frame and of the wet one.
template <class Fixture>
std::pair<int, int> rainThroughTheGroups(Fixture& f, const char* screenshot) {
    particleRenderMakers[0] = particleRenderMakers[1] = nullptr;
    particleRenderersInstall();
    EXPECT_TRUE(imageLoad("3D/particles/rain.png", 5));
    cameraSetAngles(0, -60, 0, 0);
    cParticleEmitter rain;
    rain.initBox(400, -100, 0, -100, 100, 200, 100);
    rain.reset();
    particleGroupsInit();
    particleGroupsSetTextures(5, 0, 0);
    particleGroupsAdd(0, &rain);
    particleGroupsBuild();
    EXPECT_NE(particleGroups[0].renderer, nullptr);
    auto lit = [](const std::vector<uint32_t>& picture) {
        return static_cast<int>(picture.size() - std::count(picture.begin(), picture.end(), 0u));
    };
    const int dry = lit(f.frame([] { particleGroupsDraw(); }));
    k3dCore.elapsed = 50.0;  // frames of a twentieth: a drop let go each
    for (int i = 0; i < 30; ++i) rain.update(0.02f);
    // Streaks the size of the race view's at its full screen, on this small one.
    for (particleRecord& p : rain.particles) p.size = 80.0f;
    const std::vector<uint32_t> wet = f.frame([] { particleGroupsDraw(); });
    weathertest::saveScreenshot(wet, screenshot);
    particleGroupsDestroy();
    particleRenderMakers[0] = particleRenderMakers[1] = nullptr;
    k3dCore.elapsed = 0;
    return {dry, lit(wet)};
}

class ParticlesDX : public weathertest::Device9Test {
protected:
    void SetUp() override {
        Device9Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        colourImage(dir_, 1, 0xFFFF00);
    }
    testsupport::TempDir dir_;
};

TEST_F(ParticlesDX, OneQuadHoldsFourVerticesAndSixIndicesWrittenOnce) {
    cParticleRenderDX r;
    r.init(1, 1);
    EXPECT_EQ(r.stride, 24);
    EXPECT_EQ(r.maxVertices, 4);
    EXPECT_EQ(r.maxIndices, 6);
    EXPECT_EQ(r.indexCount, 0);
    ASSERT_NE(r.vertexBuffer, nullptr);
    ASSERT_NE(r.indexBuffer, nullptr);
    void* bits = nullptr;
    ASSERT_EQ(r.indexBuffer->Lock(0, 0, &bits, D3DLOCK_READONLY), D3D_OK);
    const auto* indices = static_cast<const uint16_t*>(bits);
    EXPECT_EQ(std::vector<uint16_t>(indices, indices + 6), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    r.indexBuffer->Unlock();
    EXPECT_EQ(r.image, imageData(1));
}

TEST_F(ParticlesDX, QuadsAreDrawnWhereTheyArePlacedInOneDraw) {
    cParticleRenderDX r;
    r.init(4, 1);
    engineSettings.drawCounter = 0;
    const std::vector<uint32_t> empty = frame([&] {
        r.clear();
        r.render();
    });
    EXPECT_EQ(engineSettings.drawCounter, 0) << "an empty batch draws nothing";
    EXPECT_EQ(weathertest::meanBrightness(empty), 0.0);
    const std::vector<uint32_t> picture = frame([&] {
        r.clear();
        square(r, kWhite, -3, 2, 1.0f);
        square(r, kGreen, 3, 2, 1.0f);
        EXPECT_EQ(r.vertexCount, 8);
        EXPECT_EQ(r.indexCount, 12);
        r.render();
    });
    weathertest::saveScreenshot(picture, "particles_dx9.bmp");
    EXPECT_EQ(engineSettings.drawCounter, 2) << "both quads in one draw";
    EXPECT_EQ(at(picture, -3, 2, cameraGet(0)->projection), 0xFFFF00u) << "the picture under white";
    EXPECT_EQ(at(picture, 3, 2, cameraGet(0)->projection), 0x00FF00u) << "a yellow picture times green";
    EXPECT_EQ(at(picture, 0, 2, cameraGet(0)->projection), 0x000000u) << "between the quads";
    // Half alpha blends over what is there.
    const std::vector<uint32_t> half = frame([&] {
        r.clear();
        square(r, 0x80FFFFFF, 0, 2, 0.5f);
        r.render();
    });
    EXPECT_NEAR(static_cast<int>(at(half, 0, 2, cameraGet(0)->projection) >> 16), 128, 2);
}

TEST_F(ParticlesDX, AMissingPictureLeavesTheVertexColourAndNoDeviceLeavesNothingToDraw) {
    cParticleRenderDX untextured;
    untextured.init(1, 77);
    EXPECT_EQ(untextured.image, nullptr);
    const std::vector<uint32_t> picture = frame([&] {
        untextured.clear();
        square(untextured, kGreen, 0, 2, 0.5f);
        untextured.render();
    });
    EXPECT_EQ(at(picture, 0, 2, cameraGet(0)->projection), 0x00FF00u);
    g_d3d9Device = nullptr;
    cParticleRenderDX none;
    none.init(2, 1);
    g_d3d9Device = device_;
    EXPECT_EQ(none.vertexBuffer, nullptr);
    engineSettings.drawCounter = 0;
    frame([&] {
        none.clear();
        square(none, kGreen, 0, 2, 0.5f);
        none.render();
    });
    EXPECT_EQ(engineSettings.drawCounter, 0);
}

TEST_F(ParticlesDX, TheRenderModesMakeTheirOwnRenderers) {
    particleRenderMakers[0] = particleRenderMakers[1] = nullptr;
    particleRenderersInstall();
    EXPECT_NE(dynamic_cast<cParticleRenderDX*>(particleRenderCreate().get()), nullptr);
    renderMode = kRendererDirect3D11;
    EXPECT_NE(dynamic_cast<cParticleRenderDX11*>(particleRenderCreate().get()), nullptr);
    renderMode = kRendererDirect3D9;
    particleRenderMakers[0] = particleRenderMakers[1] = nullptr;
}

TEST_F(ParticlesDX, TheScenesRainIsDrawnOnlyOnceDropsFall) {
    const auto [dry, wet] = rainThroughTheGroups(*this, "particles_dx9_rain.bmp");
    EXPECT_EQ(dry, 0);
    EXPECT_GT(wet, 40) << wet;
}

class ParticlesDX11 : public weathertest::Device11Test {
protected:
    void SetUp() override {
        Device11Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        colourImage(dir_, 1, 0xFFFF00);
    }
    std::string fatalText(const std::function<void()>& f) {
        try {
            f();
        } catch (const weathertest::FatalError& e) {
            return e.what();
        }
        return "no fatal error";
    }

    testsupport::TempDir dir_;
    weathertest::ThrowingFatalError fatal_;
};

TEST_F(ParticlesDX11, QuadsAreDrawnWhereTheyArePlaced) {
    cParticleRenderDX11 r;
    r.init(4, 1);
    ASSERT_NE(r.shader, nullptr);
    EXPECT_EQ(r.maxVertices, 16);
    EXPECT_EQ(r.image, imageData(1));
    engineSettings.drawCounter = 0;
    frame([&] {
        r.clear();
        r.render();
    });
    EXPECT_EQ(engineSettings.drawCounter, 0);
    const std::vector<uint32_t> picture = frame([&] {
        r.setDepthMode(true);
        r.clear();
        square(r, kWhite, -3, 2, 1.0f);
        square(r, kGreen, 3, 2, 1.0f);
        r.render();
        r.setDepthMode(false);
    });
    weathertest::saveScreenshot(picture, "particles_dx11.bmp");
    EXPECT_EQ(engineSettings.drawCounter, 2);
    EXPECT_EQ(at(picture, -3, 2, K3D::shaderDefaultProjection()), 0xFFFF00u);
    EXPECT_EQ(at(picture, 3, 2, K3D::shaderDefaultProjection()), 0x00FF00u);
    EXPECT_EQ(at(picture, 0, 2, K3D::shaderDefaultProjection()), 0x000000u);
}

TEST_F(ParticlesDX11, TheDepthStateTestsWithoutWritingAndIsMadeOnce) {
    cParticleRenderDX11 first, second;
    first.init(1, 1);
    ID3D11DepthStencilState* made = particleDepthState;
    ASSERT_NE(made, nullptr);
    second.init(1, 1);
    EXPECT_EQ(particleDepthState, made);
    D3D11_DEPTH_STENCIL_DESC desc{};
    made->GetDesc(&desc);
    EXPECT_TRUE(desc.DepthEnable);
    EXPECT_EQ(desc.DepthWriteMask, D3D11_DEPTH_WRITE_MASK_ZERO);
    EXPECT_EQ(desc.DepthFunc, D3D11_COMPARISON_LESS_EQUAL);
    EXPECT_FALSE(desc.StencilEnable);
    EXPECT_EQ(desc.FrontFace.StencilDepthFailOp, D3D11_STENCIL_OP_INCR);
    EXPECT_EQ(desc.BackFace.StencilDepthFailOp, D3D11_STENCIL_OP_DECR);
    first.setDepthMode(true);
    ID3D11DepthStencilState* bound = nullptr;
    UINT reference = 0;
    context_->OMGetDepthStencilState(&bound, &reference);
    EXPECT_EQ(bound, made);
    EXPECT_EQ(reference, 1u);
    if (bound) bound->Release();
    first.setDepthMode(false);
    context_->OMGetDepthStencilState(&bound, &reference);
    EXPECT_NE(bound, made);
    EXPECT_EQ(reference, 1u);
    if (bound) bound->Release();
}

// The fixture's device must end with no reference of ours: the last renderer gives the state
// back, and the next device's renderers make and bind one of their own.
TEST_F(ParticlesDX11, TheDepthStateGoesWithTheLastRendererAndALaterDeviceMakesItsOwn) {
    {
        cParticleRenderDX11 first;
        first.init(1, 1);
        first.init(2, 1);  // a second init is still one holder
        ASSERT_NE(particleDepthState, nullptr);
        {
            cParticleRenderDX11 second;
            second.init(1, 1);
        }
        EXPECT_NE(particleDepthState, nullptr) << "released while the first renderer still draws with it";
        cParticleRenderDX11 failed;
        EXPECT_EQ(fatalText([&] { failed.init(1, 99); }), "Failed to find particle image");
    }
    EXPECT_EQ(particleDepthState, nullptr);

    // The device closed as the game closes it (its reference count checked), then a new one.
    TearDown();
    if (HasFatalFailure()) return;
    SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    cParticleRenderDX11 later;
    later.init(4, 1);
    ASSERT_NE(particleDepthState, nullptr);
    const std::vector<uint32_t> picture = frame([&] {
        later.setDepthMode(true);
        ID3D11DepthStencilState* bound = nullptr;
        UINT reference = 0;
        context_->OMGetDepthStencilState(&bound, &reference);
        EXPECT_EQ(bound, particleDepthState);
        if (bound) bound->Release();
        later.clear();
        square(later, kGreen, 3, 2, 1.0f);
        later.render();
        later.setDepthMode(false);
    });
    EXPECT_EQ(at(picture, 3, 2, K3D::shaderDefaultProjection()), 0x00FF00u);
    EXPECT_EQ(at(picture, -3, 2, K3D::shaderDefaultProjection()), 0x000000u);
}

TEST_F(ParticlesDX11, AMissingShaderOrPictureEndsTheProgramNamingIt) {
    EXPECT_EQ(fatalText([] {
                  cParticleRenderDX11 r;
                  r.init(10, 99);
              }),
              "Failed to find particle image");
    const fs::path here = fs::current_path();
    fs::current_path(dir_.path());
    EXPECT_EQ(fatalText([] {
                  cParticleRenderDX11 r;
                  r.init(10, 1);
              }),
              "Failed to load particles shader");
    fs::current_path(here);
}

TEST_F(ParticlesDX11, TheScenesRainIsDrawnOnlyOnceDropsFall) {
    const auto [dry, wet] = rainThroughTheGroups(*this, "particles_dx11_rain.bmp");
    EXPECT_EQ(dry, 0);
    EXPECT_GT(wet, 10) << wet;
}

}  // namespace

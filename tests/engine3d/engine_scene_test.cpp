// Scenes made and drawn through the engine's numbered commands on the Direct3D 9 layer: textured
// primitives under a directional light and vertex fog, a model written as a .k3d file and loaded
// back, a thousand instances of one box on a grid, a particle emitter and two coloured lights;
// their pixels checked, their pictures saved, and everything drawn again after a device reset.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/lights.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/particle_groups.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/manager/device_texture.h"
#include "scene_fixture.h"

namespace {

namespace fs = std::filesystem;
using enginetest::brightness;
using enginetest::kImageColours;

constexpr uint32_t kBackdrop = enginetest::kSceneBackdrop & 0xFFFFFF;
constexpr uint32_t kFog = 0x808080;
using enginetest::modelscene::kGridDepth;

float asFloat(DWORD bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

DWORD floatBits(float f) {
    DWORD bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

// Draws the group's quads with its image modulated by their colour, as the particle renderer of
// the Direct3D 9 scene does; blending is left off so that the picture shows where they are.
class ScreenParticles : public cParticleRender {
public:
    void init(int particles, int imageNumber) override {
        cParticleRender::init(particles, imageNumber);
        image = imageNumber;
    }
    void render() override {
        if (vertexCount <= 0) return;
        IDirect3DDevice9* d = g_d3d9Device;
        const Mat4 world = mat4Identity();
        d->SetTransform(D3DTS_WORLD, reinterpret_cast<const D3DMATRIX*>(&world));
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        d->SetTexture(0, K3D::deviceTexture(imageData(image)));
        d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        d->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        const std::vector<uint16_t> indices = particleQuadIndices(vertexCount / 4);
        d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(vertexCount),
                                  static_cast<UINT>(indexCount / 3), indices.data(), D3DFMT_INDEX16, vertices.data(),
                                  sizeof(particleVertex));
        d->SetTexture(0, nullptr);
    }
    int image = 0;
};

class EngineScene : public enginetest::SceneDevice {
protected:
    EngineScene() : SceneDevice(256) {}

    void SetUp() override {
        SceneDevice::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        particleRenderMakers[0] = [] { return std::unique_ptr<cParticleRender>(new ScreenParticles()); };
        particleGroupsInit();
        lightSetAmbient(0);
        cameraSetFov(0, 90);
    }
    void TearDown() override {
        particleGroupsDestroy();
        particleRenderMakers[0] = nullptr;
        lightReset();
        SceneDevice::TearDown();
    }

    // An unlit box of one picture.
    void flatBox(int number, const Vec3& at, float size, int image) {
        ASSERT_TRUE(objectMakeBox(number, size, size, size));
        objectPosition(number, at.x, at.y, at.z);
        objectTexture(number, image);
        objectSetLight(number, 0);
    }

    // Linear vertex fog of the given colour, set on the device as the race view does.
    void fog(uint32_t colour, float start, float end) {
        engineSettings.fog = 1;
        device_->SetRenderState(D3DRS_FOGENABLE, TRUE);
        device_->SetRenderState(D3DRS_FOGCOLOR, 0xFF000000u | colour);
        device_->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
        device_->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE);
        device_->SetRenderState(D3DRS_FOGSTART, floatBits(start));
        device_->SetRenderState(D3DRS_FOGEND, floatBits(end));
    }

    // The model scene, with a white sphere lit red from the left and blue from the right and a
    // point emitter of three cyan particles beside it.
    void buildModelScene(cParticleEmitter& emitter) {
        enginetest::modelscene::build(dir_.path());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(objectMakeSphereEx(3, 40, 24, 24));
        objectPosition(3, 0, 70, kGridDepth);
        objectTexture(3, 4);
        lightSetDirectional(0, 1, 0, 0, 1, 0, 0, 5000, 1);
        lightSetDirectional(1, -1, 0, 0, 0, 0, 1, 5000, 1);

        emitter.initPoint(3, 60, 60, kGridDepth);
        emitter.reset();
        emitter.count = 3;
        for (int i = 0; i < 3; ++i) {
            particleRecord& p = emitter.particles[static_cast<size_t>(i)];
            p.position = Vec3(50.0f + 10.0f * static_cast<float>(i), 60, kGridDepth);
            p.size = 6;
            p.life = emitter.lifeAtEmission;
        }
        particleGroupsSetTextures(6, 0, 0);
        particleGroupsAdd(0, &emitter);
        particleGroupsBuild();
        ASSERT_NE(particleGroups[0].renderer, nullptr);
    }

    std::vector<uint32_t> drawModelScene() { return drawFrame([] { particleGroupsDraw(); }); }

    // Every pixel the model scene fixes, checked on one picture.
    void expectModelScene(const std::vector<uint32_t>& p) {
        enginetest::modelscene::expect([&](const Vec3& w) { return at(p, w); }, kBackdrop);
        const uint32_t left = at(p, {-16, 70, kGridDepth - 12}), right = at(p, {16, 70, kGridDepth - 12});
        EXPECT_GT(left >> 16 & 0xFF, 64u) << "red light on the left side";
        EXPECT_LT(left & 0xFF, 16u);
        EXPECT_GT(right & 0xFF, 64u) << "blue light on the right side";
        EXPECT_LT(right >> 16 & 0xFF, 16u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(at(p, {50.0f + 10.0f * static_cast<float>(i), 60, kGridDepth}), kImageColours[5])
                << "particle " << i;
        EXPECT_EQ(at(p, {55, 60, kGridDepth}), kBackdrop) << "between two particles";
    }
};

TEST_F(EngineScene, TexturedPrimitivesUnderALightAndFog) {
    // The fog's start lies beyond the near objects, its end before the far box.
    fog(kFog, 500, 2000);
    flatBox(1, {-20, 15, 100}, 16, 1);  // red
    flatBox(2, {20, 15, 100}, 16, 2);   // green
    flatBox(3, {0, 0, 2600}, 600, 3);   // blue, deep in the fog
    ASSERT_TRUE(objectMakeSphereEx(4, 24, 24, 24));
    objectPosition(4, 0, -15, 100);
    objectTexture(4, 4);
    lightSetDirectional(0, 1, 0, 0, 1, 1, 1, 5000, 1);  // shines towards +x: the left side is lit
    const std::vector<uint32_t> p = drawFrame();
    save(p, "engine_dx9_primitives.bmp");
    EXPECT_EQ(at(p, {-20, 15, 92}), kImageColours[0]) << "the red face, nearer than the fog";
    EXPECT_EQ(at(p, {20, 15, 92}), kImageColours[1]) << "the green face";
    EXPECT_EQ(at(p, {-20, 30, 100}), kBackdrop) << "above the boxes";
    const uint32_t far = at(p, {0, 200, 2300});
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<int>(far >> shift & 0xFF), static_cast<int>(kFog >> shift & 0xFF), 2)
            << "fog colour at the far box, channel " << shift;
    const uint32_t lit = at(p, {-9, -15, 94}), unlit = at(p, {9, -15, 94});
    EXPECT_GT(brightness(lit), brightness(unlit) + 200) << std::hex << lit << " " << unlit;
    EXPECT_GT(brightness(lit), 300);
    EXPECT_EQ(engineSettings.fog, 1);
    DWORD start = 0;
    device_->GetRenderState(D3DRS_FOGSTART, &start);
    EXPECT_EQ(asFloat(start), 500.0f) << "the drawing leaves the fog range as it was";
}

// The near-object class (the course's rails) draws untextured in its white material, lit, where
// the object stands.
TEST_F(EngineScene, ANearObjectIsLitWhitePaintWhereItStands) {
    enginetest::nearscene::build();
    ASSERT_FALSE(HasFatalFailure());
    objectSetLight(1, 0);
    lightSetAmbient(30);
    lightSetDirectional(0, 0, 0, 1, 1, 1, 1, 5000, 1);  // shines along +z onto the faces seen
    const std::vector<uint32_t> p = drawFrame();
    save(p, "engine_dx9_near_object.bmp");
    enginetest::nearscene::expect([&](const Vec3& w) { return at(p, w); }, kBackdrop);
}

TEST_F(EngineScene, ALoadedModelAThousandInstancesParticlesAndTwoLights) {
    cParticleEmitter emitter;
    buildModelScene(emitter);
    const std::vector<uint32_t> p = drawModelScene();
    save(p, "engine_dx9_model_scene.bmp");
    expectModelScene(p);
}

TEST_F(EngineScene, EveryObjectIsDrawnAgainAfterTheDeviceIsLostAndReset) {
    cParticleEmitter emitter;
    buildModelScene(emitter);
    const std::vector<uint32_t> before = drawModelScene();
    loseAndResetDevice();
    // The device forgot its lights with its states: the scene sets them again.
    lightSetDirectional(0, 1, 0, 0, 1, 0, 0, 5000, 1);
    lightSetDirectional(1, -1, 0, 0, 0, 0, 1, 5000, 1);
    for (auto& particle : emitter.particles) particle.life = emitter.lifeAtEmission;
    const std::vector<uint32_t> after = drawModelScene();
    save(after, "engine_dx9_model_scene_after_reset.bmp");
    expectModelScene(after);
    int differing = 0;
    for (size_t i = 0; i < before.size(); ++i) differing += (before[i] & 0xFFFFFF) != (after[i] & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
}

}  // namespace

// The engine scenes of the Direct3D 9 tests where the Direct3D 11 manager draws them: the .k3d
// model written and loaded back and the thousand instances on their grid, and a primitive sphere
// (a triangle strip) lit by the scene shader's sun from behind the camera; the lights, fog and particles of the Direct3D 9
// scenes have no Direct3D 11 form in the engine.
#include <gtest/gtest.h>

#include <vector>

#include "dx11_scene_fixture.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/primitive_objects.h"

namespace {

using enginetest::brightness;
using enginetest::kDx11Backdrop;
using enginetest::modelscene::kGridDepth;

class EngineSceneDX11 : public enginetest::SceneDevice11 {
protected:
    EngineSceneDX11() : SceneDevice11(256) {}

    uint32_t at(const std::vector<uint32_t>& p, const Vec3& world) {
        const auto [x, y] = enginetest::cameraPixel(world, 256);
        return x < 0 || y < 0 || x >= 256 || y >= 256 ? 0 : p[static_cast<size_t>(y * 256 + x)];
    }
};

TEST_F(EngineSceneDX11, ALoadedModelAndAThousandInstancesUnderTheSun) {
    enginetest::modelscene::build(dir_.path());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(objectMakeSphereEx(3, 40, 24, 24));
    objectPosition(3, 0, 70, kGridDepth);
    objectTexture(3, 4);
    // The camera pass of a frame: the sun follows the camera's look.
    if (cCameraBase* c = cameraGet(0)) c->update();
    const std::vector<uint32_t> p = draw();
    enginetest::saveScreenshot(p, 256, "engine_dx11_model_scene.bmp");
    enginetest::modelscene::expect([&](const Vec3& w) { return at(p, w); }, kDx11Backdrop);
    // The sphere is one triangle strip, drawn as a list by this manager's shaders: whole, every
    // pixel inside its outline drawn.
    int holes = 0;
    for (float dy = -16; dy <= 16; dy += 2)
        for (float dx = -16; dx <= 16; dx += 2)
            if (dx * dx + dy * dy < 15 * 15) holes += at(p, {dx, 70 + dy, kGridDepth}) == kDx11Backdrop;
    EXPECT_EQ(holes, 0);
    // The sun shines along the look and a little down: the face towards the camera is lit, the
    // underside not.
    const uint32_t front = at(p, {0, 70, kGridDepth}), under = at(p, {0, 52, kGridDepth});
    EXPECT_GT(brightness(front), brightness(under) + 150) << std::hex << front << " " << under;
}

// The near-object class draws through the rails shader: lit white paint where the object stands,
// though the box before it left its red picture bound and no rail batch has yet set the light.
TEST_F(EngineSceneDX11, ANearObjectIsLitWhitePaintWhereItStands) {
    enginetest::nearscene::build();
    ASSERT_FALSE(HasFatalFailure());
    if (cCameraBase* c = cameraGet(0)) c->update();
    const std::vector<uint32_t> p = draw();
    enginetest::saveScreenshot(p, 256, "engine_dx11_near_object.bmp");
    EXPECT_NE(objectGet(2)->shader, nullptr);
    EXPECT_EQ(objectGet(2)->shader, manager->railsShader.get());
    enginetest::nearscene::expect([&](const Vec3& w) { return at(p, w); }, kDx11Backdrop);
}

}  // namespace

// Cameras on a Direct3D 9 device: backdrops cleared by the per-frame passes into the screen and
// into a camera's render target, viewports, shared depth surfaces, targets let go and made again
// around a device reset, the clip plane, and the lights.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "device_fixture.h"
#include "engine3d/core/camera_placement.h"

namespace {

using enginetest::DeviceTest;
using enginetest::kDeviceSize;

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// The alpha byte is forced to full before comparing, so whatever the surface holds there does not
// matter; the colour passed in must be opaque. An empty read-back counts as a failure, since
// all_of alone would accept it.
bool all(const std::vector<uint32_t>& pixels, uint32_t colour) {
    return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return (p | 0xFF000000) == colour; });
}

// The first call already begins the first camera's pass, so the loop begins just the later ones,
// until the next call returns non-zero. A failed assertion in here leaves this helper but not the
// test that called it.
void drawFrame() {
    ASSERT_EQ(cameraPassFirst(), 0);
    while (cameraPassNext() == 0) cameraPassBegin();
}

class CameraDevice : public DeviceTest {
protected:
    // Camera 0 clears the screen red, camera 1 its 32 x 32 target (image 5) green.
    void twoCameras() {
        currentCameraBackdropOn();
        cameraSetBackdropColour(0, kRed);
        cameraMake(1);
        cameraSetBackdropColour(1, kGreen);
        ASSERT_TRUE(cameraSetRenderTarget(1, 5, 32, 32));
    }
};

TEST_F(CameraDevice, PassesClearTheScreenAndACamerasTarget) {
    twoCameras();
    // Setting the target makes image 5 at the requested size and fits the camera's viewport to it.
    EXPECT_EQ(imageWidth(5), 32);
    EXPECT_EQ(cameraViewportWidth(1), 32);
    drawFrame();
    EXPECT_TRUE(all(backBufferPixels(), kRed));
    EXPECT_TRUE(all(imagePixels(5), kGreen));
    // A second frame with the colours swapped reaches both again.
    cameraSetBackdropColour(0, kGreen);
    cameraSetBackdropColour(1, kRed);
    drawFrame();
    EXPECT_TRUE(all(backBufferPixels(), kGreen));
    EXPECT_TRUE(all(imagePixels(5), kRed));
}

TEST_F(CameraDevice, ABackdropTurnedOffClearsOnlyDepth) {
    twoCameras();
    // This frame fills the target with green. The blue set afterwards would show if the next frame
    // still cleared colour.
    drawFrame();
    cameraBackdropOff(1);
    cameraSetBackdropColour(1, kBlue);
    drawFrame();
    EXPECT_TRUE(all(imagePixels(5), kGreen));
}

TEST_F(CameraDevice, ClearingKeepsInsideTheViewport) {
    // The whole screen is made red while the viewport still covers it, so the part outside the
    // narrowed viewport can be told from the blue clear.
    cameraClearRgb(0, 255, 0, 0);
    cameraSetViewport(0, 0, 0, kDeviceSize / 2, kDeviceSize);
    cameraClear(0, kBlue);
    const std::vector<uint32_t> p = backBufferPixels();
    ASSERT_EQ(p.size(), size_t(kDeviceSize * kDeviceSize));
    EXPECT_EQ(p[0] | 0xFF000000, kBlue);
    EXPECT_EQ(p[kDeviceSize - 1] | 0xFF000000, kRed);
    // The last pixel of the left half in the bottom row: the clear reaches the viewport's far
    // corner, while the top right pixel above stays red.
    EXPECT_EQ(p[kDeviceSize * (kDeviceSize - 1) + kDeviceSize / 2 - 1] | 0xFF000000, kBlue);
}

TEST_F(CameraDevice, ACameraKeepsItsFirstTargetAndTheDepthSurfaceGrowsOnly) {
    twoCameras();
    // A camera that has a target refuses another. The call fails before image 6 is made and leaves
    // the first target and its viewport as they were.
    EXPECT_FALSE(cameraSetRenderTarget(1, 6, 16, 16));
    EXPECT_FALSE(imageExists(6));
    EXPECT_EQ(cameraGet(1)->targetImage, 5);
    EXPECT_EQ(cameraViewportWidth(1), 32);
    struct Case {
        int camera, width, height, depthWidth, depthHeight;
    };
    // The cameras share one depth surface. It grows from 512 x 512 to 1024 x 512, and the smaller
    // third target leaves it at that size.
    const Case cases[] = {{2, 512, 512, 512, 512}, {3, 1024, 512, 1024, 512}, {4, 256, 256, 1024, 512}};
    for (const Case& k : cases) {
        cameraMake(k.camera);
        ASSERT_TRUE(cameraCreateTarget(k.camera, 10 + k.camera, k.width, k.height, 0));
        EXPECT_EQ(camerasTargetDepthWidth(), k.depthWidth);
        EXPECT_EQ(camerasTargetDepthHeight(), k.depthHeight);
    }
}

TEST_F(CameraDevice, TargetsAreLetGoAndMadeAgainAroundADeviceReset) {
    twoCameras();
    cameraSetRecreate(1, 1);
    cameraMake(2);
    ASSERT_TRUE(cameraSetRenderTarget(2, 6, 16, 16));  // not flagged: stays gone
    // Direct3D 9 will not reset a device while render targets or other default-pool surfaces are
    // held, so the depth surface and the targets are let go before the reset half of the sequence
    // runs.
    mainCameraReleaseDepth();
    cameraReleaseTargets();
    camerasDeviceLost();
    EXPECT_FALSE(imageExists(5));
    EXPECT_FALSE(imageExists(6));
    EXPECT_EQ(cameraGet(1)->targetImage, 0);
    // The image number moves here when the target goes, so the camera still holds the 5 that the
    // remake brings back.
    EXPECT_EQ(cameraGet(1)->previousTargetImage, 5);
    camerasDeviceReset();
    EXPECT_TRUE(imageExists(5));
    EXPECT_FALSE(imageExists(6));
    EXPECT_EQ(cameraGet(1)->targetImage, 5);
    drawFrame();
    EXPECT_TRUE(all(imagePixels(5), kGreen));
    // Camera 2 lost its target: it clears its 16 x 16 viewport of the screen black instead.
    const std::vector<uint32_t> p = backBufferPixels();
    ASSERT_EQ(p.size(), size_t(kDeviceSize * kDeviceSize));
    for (int y = 0; y < kDeviceSize; ++y)
        for (int x = 0; x < kDeviceSize; ++x)
            ASSERT_EQ(p[y * kDeviceSize + x] | 0xFF000000, x < 16 && y < 16 ? 0xFF000000 : kRed) << x << ", " << y;
}

TEST_F(CameraDevice, AMultisampledTargetDrawsIntoItsOwnSurface) {
    // Support for four samples depends on the adapter and driver, so the test is skipped where it
    // is lacking.
    if (d3d_->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE, D3DMULTISAMPLE_4_SAMPLES, nullptr) !=
        D3D_OK)
        GTEST_SKIP() << "no 4-sample targets";
    // The sample type is a global read while the target is being made. It goes back to none
    // straight after, so nothing made later picks it up.
    g_d3d9MultiSampleType = D3DMULTISAMPLE_4_SAMPLES;
    twoCameras();
    g_d3d9MultiSampleType = D3DMULTISAMPLE_NONE;
    // The surface and the multisample flag belong to the Direct3D camera class, so the base
    // pointer has to be cast to reach them.
    auto* c = static_cast<cCameraDX*>(cameraGet(1));
    EXPECT_EQ(c->multisampledTarget, 1);
    D3DSURFACE_DESC desc{};
    c->targetSurface->GetDesc(&desc);
    EXPECT_EQ(desc.MultiSampleType, D3DMULTISAMPLE_4_SAMPLES);
    EXPECT_EQ(desc.Width, 32u);
    EXPECT_EQ(imageWidth(5), 32);
    drawFrame();
    IDirect3DSurface9* bound = nullptr;
    // The passes are stepped by hand this time, to stop inside camera 1's pass and ask the device
    // which surface is bound.
    ASSERT_EQ(cameraPassFirst(), 0);
    ASSERT_EQ(cameraPassNext(), 0);
    cameraPassBegin();
    device_->GetRenderTarget(0, &bound);
    EXPECT_EQ(bound, c->targetSurface);
    // GetRenderTarget adds a reference, which has to be given back or the surface would outlive
    // its camera's release.
    bound->Release();
    EXPECT_EQ(cameraPassNext(), 1);
    EXPECT_TRUE(all(backBufferPixels(), kRed));
}

TEST_F(CameraDevice, TheMainCamerasOwnTargetAndTheEndOfTheFrame) {
    currentCameraBackdropOn();
    cameraSetBackdropColour(0, kBlue);
    // The screen is made red while camera 0 still draws to it. Once the camera has its own target,
    // a blue screen would mean the pass went to the wrong surface.
    cameraClear(0, kRed);
    ASSERT_TRUE(cameraSetRenderTarget(0, 7, 16, 16));
    drawFrame();
    EXPECT_TRUE(all(imagePixels(7), kBlue));
    EXPECT_TRUE(all(backBufferPixels(), kRed));  // the screen was not drawn into
    IDirect3DSurface9* bound = nullptr;
    D3DVIEWPORT9 viewport{};
    // Ending with 1 leaves the camera's target bound; ending with 0 further down puts the back
    // buffer and the full-size viewport back.
    cameraPassEnd(1);
    device_->GetRenderTarget(0, &bound);
    EXPECT_EQ(bound, static_cast<cCameraDX*>(cameraGet(0))->targetSurface);
    bound->Release();
    device_->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 16u);  // the full viewport cut to the target
    cameraPassEnd(0);
    IDirect3DSurface9* back = nullptr;
    device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    device_->GetRenderTarget(0, &bound);
    EXPECT_EQ(bound, back);
    bound->Release();
    back->Release();
    device_->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, unsigned(kDeviceSize));
    // Releasing all targets drops the shared depth surface too, so its recorded size returns to
    // zero.
    cameraReleaseAllTargets();
    EXPECT_EQ(camerasTargetDepthWidth(), 0);
}

TEST_F(CameraDevice, TheClipPlaneIsSetOnceForItsModeAndSwitchedOffAfterTheLastCamera) {
    cCameraBase* c = cameraGet(0);
    // The arguments are the mode, a point on the plane and its normal. The stored fourth term is
    // minus their dot product: the point (0, 5, 0) and the normal (0, 1, 0) give -5.
    EXPECT_GT(c->setClipPlane(3, 0, 5, 0, 0, 1, 0), 0);
    EXPECT_EQ(c->clipMode, 3);
    EXPECT_EQ(c->clipPlane[1], 1.0f);
    EXPECT_EQ(c->clipPlane[3], -5.0f);
    cameraMake(1);
    cameraGet(1)->setClipPlane(3, 0, 5, 0, 0, 1, 0);
    ASSERT_EQ(cameraPassFirst(), 0);
    EXPECT_EQ(cameraState.clipState, 3);
    DWORD enabled = 0;
    device_->GetRenderState(D3DRS_CLIPPLANEENABLE, &enabled);
    // The value is a bit mask with one bit for each clip plane, so 1 means plane 0 alone.
    EXPECT_EQ(enabled, 1u);
    // In clip space the plane y = 5 of an unmoved camera keeps its height through the view and
    // leans through the projection; the second camera in mode 3 sets nothing new.
    float plane[4];
    device_->GetClipPlane(0, plane);
    // Marker values written behind the engine's back. They survive the second camera's pass only
    // if that pass leaves the plane alone.
    device_->SetClipPlane(0, std::array<float, 4>{9, 9, 9, 9}.data());
    ASSERT_EQ(cameraPassNext(), 0);
    cameraPassBegin();
    float kept[4];
    device_->GetClipPlane(0, kept);
    EXPECT_EQ(kept[0], 9.0f);
    EXPECT_NE(plane[1], 0.0f);
    // Running out of cameras is what switches clipping off, so a loop that stops before this call
    // returns 1 would leave the plane enabled.
    EXPECT_EQ(cameraPassNext(), 1);
    EXPECT_EQ(cameraState.clipState, 0);
    device_->GetRenderState(D3DRS_CLIPPLANEENABLE, &enabled);
    EXPECT_EQ(enabled, 0u);
}

TEST_F(CameraDevice, UpdatesHandTheViewAndProjectionToTheDevice) {
    cameraSetPosition(0, 1, 2, 3);
    Mat4 view, projection;
    device_->GetTransform(D3DTS_VIEW, &view);
    device_->GetTransform(D3DTS_PROJECTION, &projection);
    EXPECT_EQ(view, cameraGet(0)->view);
    EXPECT_EQ(projection, cameraGet(0)->projection);
    cameraSetRange(0, 2, 50);  // the current camera's projection goes at once
    device_->GetTransform(D3DTS_PROJECTION, &projection);
    EXPECT_EQ(projection, cameraGet(0)->projection);
    Mat4 pass;
    // Changing the range touched the projection alone, so the pass still reports the view read
    // from the device earlier.
    passViewMatrix(pass);
    EXPECT_EQ(pass, view);
}

TEST_F(CameraDevice, AmbientLevelScalesTheAmbientColour) {
    DWORD ambient = 0;
    // The level is kept even while the colour is black, and it scales the colour set next: 50
    // percent of 51 is 25.5, cut to 25, or 0x19.
    lightSetAmbient(50);
    device_->GetRenderState(D3DRS_AMBIENT, &ambient);
    EXPECT_EQ(ambient, 0xFF000000u);  // black before any colour
    lightSetAmbientColour(0xFFC86433);  // 200, 100, 51
    device_->GetRenderState(D3DRS_AMBIENT, &ambient);
    EXPECT_EQ(ambient, 0xFF643219u);  // 100, 50, 25
    lightSetAmbient(200);               // the products keep their low 8 bits
    device_->GetRenderState(D3DRS_AMBIENT, &ambient);
    EXPECT_EQ(ambient, 0xFF90C866u);  // 400 & 255, 200, 102
    EXPECT_EQ(lightAmbientPercent(), 200);
}

TEST_F(CameraDevice, DirectionalLightsFillTheirSlot) {
    // The arguments are the slot, the direction, the red, green and blue of the diffuse colour,
    // the range and the constant attenuation. The call also switches the light on, while diffuse
    // alpha and specular stay zero.
    lightSetDirectional(2, 0, -1, 0, 1.0f, 0.5f, 0.25f, 100, 0.75f);
    D3DLIGHT9 light{};
    ASSERT_EQ(device_->GetLight(2, &light), D3D_OK);
    EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(light.Direction.y, -1.0f);
    EXPECT_EQ(light.Diffuse.g, 0.5f);
    EXPECT_EQ(light.Diffuse.a, 0.0f);
    EXPECT_EQ(light.Range, 100.0f);
    EXPECT_EQ(light.Attenuation0, 0.75f);
    EXPECT_EQ(light.Specular.r, 0.0f);
    BOOL on = FALSE;
    device_->GetLightEnable(2, &on);
    EXPECT_TRUE(on);
    lightEnable(2, 0);
    device_->GetLightEnable(2, &on);
    EXPECT_FALSE(on);
    DWORD normalize = 0;
    // With this state on, Direct3D brings normals back to unit length after the transform, which
    // keeps lighting right on scaled objects.
    lightNormalizeNormals();
    device_->GetRenderState(D3DRS_NORMALIZENORMALS, &normalize);
    EXPECT_EQ(normalize, 1u);
    lightNormalizeNormalsOff();
    device_->GetRenderState(D3DRS_NORMALIZENORMALS, &normalize);
    EXPECT_EQ(normalize, 0u);
}

}  // namespace

// The engine's Direct3D 9 and Direct3D 11 device fixtures (skipped without a display) for the
// weather and the particle renderers, run in the built data folder beside the program (skipped
// without its sky pictures and shaders), with the back buffer read back as 0xRRGGBB pixels and
// saved as screenshots. Camera 0 stands 2 units up and looks along +z (north).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <vector>

#include "engine3d/core/camera_placement.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_table.h"
#include "engine3d/services/shader_dx11.h"
#include "engine3d/weather/sky_environment.h"
#include "tests/engine3d/device_fixture.h"
#include "tests/engine3d/dx11_fixture.h"
#include "tests/support/required_data.h"

namespace weathertest {

namespace fs = std::filesystem;

struct rgbPixel {
    int r, g, b;
};

inline rgbPixel split(uint32_t p) {
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

inline int brightness(uint32_t p) {
    const rgbPixel c = split(p);
    return c.r + c.g + c.b;
}

inline double meanBrightness(const std::vector<uint32_t>& picture) {
    double sum = 0;
    for (uint32_t p : picture) sum += brightness(p);
    return picture.empty() ? 0 : sum / picture.size();
}

inline int differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
    return n;
}

// The pixel's colour is the sky colour within a couple of steps of 255.
inline void expectColour(uint32_t pixel, const skyColour& c, const char* what) {
    const rgbPixel p = split(pixel);
    EXPECT_NEAR(p.r, c.r * 255.0f, 3.0f) << what;
    EXPECT_NEAR(p.g, c.g * 255.0f, 3.0f) << what;
    EXPECT_NEAR(p.b, c.b * 255.0f, 3.0f) << what;
}

// The side of a square picture.
inline int sideOf(const std::vector<uint32_t>& picture) {
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(picture.size()))));
}

inline void saveScreenshot(const std::vector<uint32_t>& picture, const std::string& name) {
    const int side = sideOf(picture);
    if (side == 0) return;
    const fs::path folder = fs::path(CORVANEL_BIN_DIR) / ".." / "screenshots";
    fs::create_directories(folder);
    enginetest::writeBmp(folder / name, side, side,
                         [&](int x, int y) { return picture[static_cast<size_t>(y * side + x)] & 0xFFFFFF; });
}

inline void everyKeyframe(cSkyEnvironment& sky, void (*set)(cloudKeyframe&)) {
    for (cloudKeyframe& k : sky.keyframes) set(k);
}

// The bottom row looks below the horizon (the horizon colour); looking straight up the middle is
// the zenith colour. draw gives a frame of the sky through camera 0.
template <class Draw>
void checkGradient(const cSkyEnvironment& sky, const char* screenshot, const char* upScreenshot, Draw draw) {
    const std::vector<uint32_t> level = draw();
    saveScreenshot(level, screenshot);
    const int side = sideOf(level);
    ASSERT_GT(side, 4);
    expectColour(level[(side - 1) * side + side / 2], sky.horizonColour(), "below the horizon");
    expectColour(level[(side - 1) * side + 3], sky.horizonColour(), "below the horizon, left");
    EXPECT_GT(std::abs(brightness(level[side / 2]) - brightness(level[(side - 1) * side + side / 2])), 20)
        << "a gradient, not a flat colour";
    cameraSetAngles(0, -90, 0, 0);
    const std::vector<uint32_t> up = draw();
    saveScreenshot(up, upScreenshot);
    expectColour(up[(side / 2) * side + side / 2], sky.zenithColour(), "the zenith");
    cameraSetAngles(0, 0, 0, 0);
}

struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// While it lives the engine's fatal error throws FatalError with its text instead of ending.
class ThrowingFatalError {
public:
    ThrowingFatalError() : old_(K3D::shaderFatalError) {
        K3D::shaderFatalError = [](const char* text) { throw FatalError(text); };
    }
    ~ThrowingFatalError() { K3D::shaderFatalError = old_; }
    ThrowingFatalError(const ThrowingFatalError&) = delete;
    ThrowingFatalError& operator=(const ThrowingFatalError&) = delete;

private:
    void (*old_)(const char*);
};

// What both devices' fixtures do around the engine: the data folder as the working folder and
// camera 0 placed.
class DataFolder {
protected:
    bool enter() {
        previous_ = fs::current_path();
        const fs::path bin(CORVANEL_BIN_DIR);
        if (!fs::exists(bin / "3D/sky/clouds1.png") || !fs::exists(bin / "3D/shaders/sky/HLSL/sky.fx")) return false;
        fs::current_path(bin);
        return true;
    }
    void leave() {
        if (!previous_.empty()) fs::current_path(previous_);
    }
    static void placeCamera(int size) {
        engineSettings.screenWidth = engineSettings.screenHeight = size;
        engineSettings.passCamera = 0;
        cameraSetPosition(0, 0, 2, 0);
        cameraSetAngles(0, 0, 0, 0);
    }
    fs::path previous_;
};

class Device9Test : public enginetest::DeviceTest, protected DataFolder {
protected:
    static constexpr int kSize = enginetest::kDeviceSize;

    void SetUp() override {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!enter()) CORVANEL_SKIP_WITHOUT_DATA() << "the built data folder with its sky pictures";
        placeCamera(kSize);
    }
    void TearDown() override {
        leave();
        DeviceTest::TearDown();
    }

public:
    // Clears to black, runs draw inside the scene with camera 0's transforms and answers the back
    // buffer as 0xRRGGBB.
    template <class Draw>
    std::vector<uint32_t> frame(Draw draw) {
        EXPECT_EQ(device_->BeginScene(), D3D_OK);
        device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        cCameraBase* camera = cameraGet(0);
        device_->SetTransform(D3DTS_VIEW, &camera->view);
        device_->SetTransform(D3DTS_PROJECTION, &camera->projection);
        draw();
        EXPECT_EQ(device_->EndScene(), D3D_OK);
        std::vector<uint32_t> out = backBufferPixels();
        for (uint32_t& p : out) p &= 0xFFFFFF;
        return out;
    }

protected:
    D3DPRESENT_PARAMETERS parameters() const {
        return {kSize, kSize, D3DFMT_X8R8G8B8, 1, D3DMULTISAMPLE_NONE, 0, D3DSWAPEFFECT_DISCARD, window_, TRUE, TRUE,
                D3DFMT_D24S8, 0, 0, D3DPRESENT_INTERVAL_IMMEDIATE};
    }
};

class Device11Test : public enginetest::Dx11DeviceTest, protected DataFolder {
protected:
    static constexpr int kSize = static_cast<int>(enginetest::kDx11Size);

    void SetUp() override {
        Dx11DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!enter()) CORVANEL_SKIP_WITHOUT_DATA() << "the built data folder with its sky pictures";
        placeCamera(kSize);
        const D3D11_VIEWPORT viewport{0, 0, static_cast<float>(kSize), static_cast<float>(kSize), 0, 1};
        context_->RSSetViewports(1, &viewport);
    }
    void TearDown() override {
        leave();
        Dx11DeviceTest::TearDown();
        renderMode = kRendererDirect3D9;
    }

public:
    // Clears to black, runs draw and answers the back buffer as 0xRRGGBB.
    template <class Draw>
    std::vector<uint32_t> frame(Draw draw) {
        const float black[4] = {0, 0, 0, 1};
        context_->ClearRenderTargetView(backView_, black);
        draw();
        ID3D11Texture2D* back = nullptr;
        swapChain_->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back));
        const std::vector<uint8_t> bytes = textureBytes(back, static_cast<size_t>(kSize * kSize * 4));
        back->Release();
        std::vector<uint32_t> out;
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            out.push_back(static_cast<uint32_t>(bytes[i]) << 16 | static_cast<uint32_t>(bytes[i + 1]) << 8 | bytes[i + 2]);
        return out;
    }
};

}  // namespace weathertest

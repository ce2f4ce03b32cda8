// The camera engine on a real Direct3D 9 device of a 64 x 64 window (skipped without a display),
// with pictures written by the test and the pixels of surfaces read back. Every reference the
// engine took must be given back by the end: the device's last release answers 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "camera_fixture.h"
#include "engine3d/core/frame_commands.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/win32/window.h"
#include "tests/support/temp_dir.h"

namespace enginetest {

constexpr int kDeviceSize = 64;

// A 24-bit bottom-up BMP of width x height whose pixel (x, y) is colour(x, y) as 0xRRGGBB.
inline void writeBmp(const std::filesystem::path& path, int width, int height,
                     const std::function<uint32_t(int, int)>& colour) {
    const int row = (width * 3 + 3) & ~3;
    const uint32_t size = 54 + static_cast<uint32_t>(row * height);
    std::vector<uint8_t> b(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            uint8_t* p = &b[54 + static_cast<size_t>(height - 1 - y) * row + x * 3];
            p[0] = c & 0xFF;
            p[1] = (c >> 8) & 0xFF;
            p[2] = (c >> 16) & 0xFF;
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
}

// A window of size x size for a test device; null when it cannot be made.
inline HWND testWindow(const char16_t* name, int size) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
    return CreateWindowExW(0, name, u"engine", WS_OVERLAPPED, 0, 0, size, size, nullptr, nullptr, nullptr, nullptr);
}

class DeviceTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        window_ = testWindow(u"engine camera test", size_);
        ASSERT_NE(window_, nullptr);
        d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d_, nullptr);
        D3DPRESENT_PARAMETERS pp = presentParameters();
        ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                     &pp, &device_),
                  D3D_OK);
        g_d3d9Device = device_;
        clearTables();
        engineSettings.screenWidth = engineSettings.screenHeight = size_;
        imageSetup();
        cameraSetup();
    }

    void TearDown() override {
        clearTables();
        g_d3d9Device = nullptr;
        if (device_) {
            EXPECT_EQ(device_->Release(), 0u) << "a reference the engine took was kept";
        }
        if (d3d_) d3d_->Release();
        if (window_) DestroyWindow(window_);
        CameraTest::TearDown();
    }

    // A windowed back buffer of the test's size with a depth and stencil surface.
    D3DPRESENT_PARAMETERS presentParameters() const {
        const auto side = static_cast<UINT>(size_);
        return {side, side, D3DFMT_X8R8G8B8, 1, D3DMULTISAMPLE_NONE, 0, D3DSWAPEFFECT_DISCARD, window_, TRUE, TRUE,
                D3DFMT_D24S8, 0, 0, D3DPRESENT_INTERVAL_IMMEDIATE};
    }

    // What the race view does to the object manager before a reset (every default-pool buffer
    // given back, the meshes' counts kept), then the device reset.
    void releaseManagerBuffersAndReset() {
        k3dReleaseMeshPools();
        k3dFlagAllMeshesForUpload();
        k3dReleaseShadowManager();
        k3dReleaseAllBuffers(false);
        D3DPRESENT_PARAMETERS pp = presentParameters();
        ASSERT_EQ(device_->Reset(&pp), D3D_OK);
    }

    // The surface's pixels as 0xAARRGGBB, rows from the top.
    std::vector<uint32_t> pixels(IDirect3DSurface9* source) {
        D3DSURFACE_DESC desc{};
        source->GetDesc(&desc);
        IDirect3DTexture9* copy = nullptr;
        EXPECT_EQ(device_->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM, &copy, nullptr),
                  D3D_OK);
        std::vector<uint32_t> out;
        if (!copy) return out;
        IDirect3DSurface9* level = nullptr;
        copy->GetSurfaceLevel(0, &level);
        EXPECT_EQ(device_->GetRenderTargetData(source, level), D3D_OK);
        D3DLOCKED_RECT locked{};
        if (copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
            out.resize(static_cast<size_t>(desc.Width) * desc.Height);
            for (UINT y = 0; y < desc.Height; ++y)
                std::memcpy(&out[y * desc.Width], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, desc.Width * 4);
            copy->UnlockRect(0);
        }
        level->Release();
        copy->Release();
        return out;
    }

    std::vector<uint32_t> backBufferPixels() {
        IDirect3DSurface9* back = nullptr;
        device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
        std::vector<uint32_t> out = pixels(back);
        back->Release();
        return out;
    }

    // Level 0 of a render-target image.
    std::vector<uint32_t> imagePixels(int image) {
        auto* record = dynamic_cast<cImageDataDX*>(imageData(image));
        if (!record || !record->texture) return {};
        IDirect3DSurface9* level = nullptr;
        static_cast<IDirect3DTexture9*>(record->texture)->GetSurfaceLevel(0, &level);
        std::vector<uint32_t> out = pixels(level);
        level->Release();
        return out;
    }

    testsupport::TempDir dir_;
    int size_ = kDeviceSize;  // a fixture may ask for a larger square before SetUp
    HWND window_ = nullptr;
    IDirect3D9* d3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
};

}  // namespace enginetest

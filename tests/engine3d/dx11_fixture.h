// The engine on a real Direct3D 11 device of a 32 x 32 window (skipped without a display), with
// the render mode's cameras and images set up, and texels read back through staging copies. The
// device's last release must answer 0: nothing the engine made is kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "device_fixture.h"
#include "engine3d/services/shader_dx11.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/d3d11/d3d11.h"

namespace enginetest {

constexpr UINT kDx11Size = 32;

// What a fatal shader error throws in a test that asked for it (throwShaderFatalErrors), so that
// the test catches the error instead of the program ending.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
void releaseObject(T*& object) {
    if (object) object->Release();
    object = nullptr;
}

class Dx11DeviceTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        window_ = testWindow(u"engine d3d11 test", static_cast<int>(size_));
        ASSERT_NE(window_, nullptr);
        DXGI_SWAP_CHAIN_DESC desc{};
        desc.BufferDesc = {size_, size_, {60, 1}, DXGI_FORMAT_R8G8B8A8_UNORM,
                           DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED, DXGI_MODE_SCALING_UNSPECIFIED};
        desc.SampleDesc = {1, 0};
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        desc.BufferCount = 1;
        desc.OutputWindow = window_;
        desc.Windowed = TRUE;
        const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
        ASSERT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1,
                                                D3D11_SDK_VERSION, &desc, &swapChain_, &device_, nullptr, &context_),
                  S_OK);
        ID3D11Texture2D* back = nullptr;
        ASSERT_EQ(swapChain_->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back)), S_OK);
        ASSERT_EQ(device_->CreateRenderTargetView(back, nullptr, &backView_), S_OK);
        back->Release();
        context_->OMSetRenderTargets(1, &backView_, nullptr);
        g_d3d11Device = device_;
        g_d3d11Context = context_;
        clearTables();
        renderMode = kRendererDirect3D11;
        imageSetup();
        cameraSetup();
    }

    void TearDown() override {
        if (fatalThrows_) K3D::shaderFatalError = oldFatal_;
        fatalThrows_ = false;
        if (!oldDirectory_.empty()) std::filesystem::current_path(oldDirectory_);
        oldDirectory_.clear();
        clearTables();
        g_d3d11Device = nullptr;
        g_d3d11Context = nullptr;
        if (context_) context_->ClearState();
        releaseObject(backView_);
        releaseObject(context_);
        releaseObject(swapChain_);
        if (device_) {
            EXPECT_EQ(device_->Release(), 0u) << "a reference the engine took was kept";
        }
        device_ = nullptr;
        if (window_) DestroyWindow(window_);
        CameraTest::TearDown();
    }

    // Fatal shader errors throw FatalError until TearDown.
    void throwShaderFatalErrors() {
        if (!fatalThrows_) oldFatal_ = K3D::shaderFatalError;
        fatalThrows_ = true;
        K3D::shaderFatalError = [](const char* text) { throw FatalError(text); };
    }
    // The source tree's data folder is the current folder until TearDown (the shader files).
    void enterSourceDataFolder() {
        if (oldDirectory_.empty()) oldDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(CORVANEL_SOURCE_DIR) / "data");
    }

    // A buffer's bytes as floats, through a staging copy.
    std::vector<float> contents(ID3D11Buffer* buffer) {
        D3D11_BUFFER_DESC desc{};
        buffer->GetDesc(&desc);
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        ID3D11Buffer* copy = nullptr;
        EXPECT_EQ(device_->CreateBuffer(&desc, nullptr, &copy), S_OK);
        std::vector<float> out(desc.ByteWidth / 4);
        if (!copy) return out;
        context_->CopyResource(copy, buffer);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        if (context_->Map(copy, 0, D3D11_MAP_READ, 0, &mapped) == S_OK) {
            std::memcpy(out.data(), mapped.pData, desc.ByteWidth);
            context_->Unmap(copy, 0);
        }
        copy->Release();
        return out;
    }

    // bytes bytes of a 2D texture through a staging copy, from byte offset at of level 0.
    std::vector<uint8_t> textureBytes(ID3D11Resource* resource, size_t bytes, size_t at = 0) {
        auto* texture = static_cast<ID3D11Texture2D*>(resource);
        D3D11_TEXTURE2D_DESC desc{};
        texture->GetDesc(&desc);
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        desc.MiscFlags = 0;
        ID3D11Texture2D* copy = nullptr;
        EXPECT_EQ(device_->CreateTexture2D(&desc, nullptr, &copy), S_OK);
        std::vector<uint8_t> out(bytes);
        if (!copy) return out;
        context_->CopyResource(copy, texture);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        if (context_->Map(copy, 0, D3D11_MAP_READ, 0, &mapped) == S_OK) {
            std::memcpy(out.data(), static_cast<const uint8_t*>(mapped.pData) + at, bytes);
            context_->Unmap(copy, 0);
        }
        copy->Release();
        return out;
    }

    testsupport::TempDir dir_;
    UINT size_ = kDx11Size;  // a fixture may ask for a larger square before SetUp
    HWND window_ = nullptr;
    IDXGISwapChain* swapChain_ = nullptr;
    ID3D11Device* device_ = nullptr;
    ID3D11DeviceContext* context_ = nullptr;
    ID3D11RenderTargetView* backView_ = nullptr;

private:
    bool fatalThrows_ = false;
    void (*oldFatal_)(const char*) = nullptr;
    std::filesystem::path oldDirectory_;
};

}  // namespace enginetest

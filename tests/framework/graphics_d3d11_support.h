// Helpers of the Direct3D 11 window, picture and batch tests: the working folder moved to the
// program folder (where 3D/shaders/dx11 lies) while a test runs, and the back buffer of a
// Direct3D 11 window read back through the layer (the window's own saveBackBuffer writes nothing).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/image/KImage.h"
#include "framework/window/KWindowD3D11.h"
#include "tests/support/temp_dir.h"

namespace graphicstest {

class InProgramFolder {
public:
    InProgramFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(CORVANEL_BIN_DIR); }
    ~InProgramFolder() { std::filesystem::current_path(previous_); }
    InProgramFolder(const InProgramFolder&) = delete;
    InProgramFolder& operator=(const InProgramFolder&) = delete;
    static bool shadersPresent() {
        return std::filesystem::exists(std::filesystem::path(CORVANEL_BIN_DIR) / "3D/shaders/dx11/sprite.fx") &&
               std::filesystem::exists(std::filesystem::path(CORVANEL_BIN_DIR) / "3D/shaders/dx11/batched.fx");
    }

private:
    std::filesystem::path previous_;
};

// The texels of a texture of the window's device, rows from the top (empty when it cannot be read).
inline std::vector<std::uint32_t> readD3D11Texture(KWindowD3D11& window, ID3D11Texture2D* texture) {
    std::vector<std::uint32_t> out;
    if (!texture) return out;
    D3D11_TEXTURE2D_DESC desc{};
    texture->GetDesc(&desc);
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Texture2D* copy = nullptr;
    if (FAILED(window.getDevice()->CreateTexture2D(&desc, nullptr, &copy))) return out;
    window.getContext()->CopyResource(copy, texture);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    if (SUCCEEDED(window.getContext()->Map(copy, 0, D3D11_MAP_READ, 0, &mapped))) {
        out.resize(static_cast<std::size_t>(desc.Width) * desc.Height);
        for (UINT y = 0; y < desc.Height; ++y)
            std::memcpy(&out[y * desc.Width], static_cast<const BYTE*>(mapped.pData) + y * mapped.RowPitch, desc.Width * 4);
        window.getContext()->Unmap(copy, 0);
    }
    copy->Release();
    return out;
}

// The game area of the swap chain's buffer, rows from the top, bytes red, green, blue, alpha.
inline bool readD3D11BackBuffer(KWindow& window, KImage& frame) {
    auto* w = dynamic_cast<KWindowD3D11*>(&window);
    if (!w || !w->getSwapChain()) return false;
    ID3D11Texture2D* buffer = nullptr;
    if (FAILED(w->getSwapChain()->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&buffer)))) return false;
    D3D11_TEXTURE2D_DESC desc{};
    buffer->GetDesc(&desc);
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    ID3D11Texture2D* copy = nullptr;
    bool ok = SUCCEEDED(w->getDevice()->CreateTexture2D(&desc, nullptr, &copy));
    D3D11_MAPPED_SUBRESOURCE mapped{};
    if (ok) {
        w->getContext()->CopyResource(copy, buffer);
        ok = SUCCEEDED(w->getContext()->Map(copy, 0, D3D11_MAP_READ, 0, &mapped));
    }
    if (ok) {
        const int width = w->getActualWidth(), height = w->getActualHeight();
        auto* pixels = new std::uint32_t[static_cast<std::size_t>(width) * height];
        for (int y = 0; y < height; ++y)
            std::memcpy(pixels + static_cast<std::size_t>(y) * width,
                        static_cast<const BYTE*>(mapped.pData) + static_cast<std::size_t>(y + w->getOffsetY()) * mapped.RowPitch +
                            static_cast<std::size_t>(w->getOffsetX()) * 4,
                        static_cast<std::size_t>(width) * 4);
        w->getContext()->Unmap(copy, 0);
        frame.setImage(width, height, false, pixels);
    }
    if (copy) copy->Release();
    buffer->Release();
    return ok;
}

inline bool savePng(KImage& frame, const std::string& path) {
    unsigned char* bytes = nullptr;
    std::size_t size = 0;
    if (!frame.encodeImage(kImageFormatPng, bytes, size)) return false;
    testsupport::writeFile(path, std::string(reinterpret_cast<const char*>(bytes), size));
    delete[] bytes;
    return true;
}

}  // namespace graphicstest

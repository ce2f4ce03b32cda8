// KPixelShaderD3D9: a pixel shader of the Direct3D 9 window, loaded from a file and kept as its
// device code so that the device shader can be made again after a device reset.
#pragma once

#include <vector>

#include "framework/core/KList.h"
#include "framework/graphics/KPixelShader.h"
#include "platform/d3d9/d3d9.h"

class KWindowD3D9;

class KPixelShaderD3D9 : public KPixelShader {
public:
    KPixelShaderD3D9();
    ~KPixelShaderD3D9() override;
    KPixelShaderD3D9(const KPixelShaderD3D9&) = delete;
    KPixelShaderD3D9& operator=(const KPixelShaderD3D9&) = delete;

    bool load(const char* path) override;
    void free() override;
    // Makes the device shader from the kept code (any old one goes first).
    void createDeviceShader();
    IDirect3DPixelShader9* getDeviceShader() const { return deviceShader_; }
    bool hasBytecode() const { return !bytecode_.empty(); }

    // The window's calls: after the device is made or reset, and around a reset.
    static void bindWindow(KWindowD3D9* window);
    static void releaseDeviceResources();
    static void restoreDeviceResources();
    static KList<KPixelShaderD3D9>& shaders();

private:
    IDirect3DPixelShader9* deviceShader_ = nullptr;
    // The file's bytes, followed by a zero word: the device reads the code up to its end.
    std::vector<DWORD> bytecode_;
};

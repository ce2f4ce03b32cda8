// KPixelShaderD3D9: loading a pixel shader's code from a file, making its device shader, and
// keeping it through device resets.
#include "framework/graphics/KPixelShaderD3D9.h"

#include <cstring>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/shader_file.h"
#include "framework/window/KWindowD3D9.h"

namespace {

KWindowD3D9* g_window = nullptr;
bool g_supportLogged = false;

}  // namespace

KPixelShaderD3D9::KPixelShaderD3D9() { shaders().append(this); }

KPixelShaderD3D9::~KPixelShaderD3D9() {
    free();
    shaders().remove(this);
}

KList<KPixelShaderD3D9>& KPixelShaderD3D9::shaders() {
    static auto* list = new KList<KPixelShaderD3D9>;   // outlives every static shader
    return *list;
}

void KPixelShaderD3D9::bindWindow(KWindowD3D9* window) { g_window = window; }

bool KPixelShaderD3D9::load(const char* path) {
    free();
    // Room for the bytes (a part word too) and a zero word after them.
    if (!readShaderFile(path, bytecode_, 2)) {
        bytecode_.clear();
        return false;
    }
    createDeviceShader();
    if (deviceShader_ && !g_supportLogged) {
        g_supportLogged = true;
        KMiscTools::log("D3D9: pixel shaders are supported");
    }
    // A device that refused the code may take it after a reset: the code stays.
    return true;
}

void KPixelShaderD3D9::free() {
    if (g_window && g_window->getPixelShader() == this && deviceShader_ && g_window->getDevice())
        g_window->getDevice()->SetPixelShader(nullptr);
    if (deviceShader_) deviceShader_->Release();
    deviceShader_ = nullptr;
    bytecode_.clear();
}

void KPixelShaderD3D9::createDeviceShader() {
    if (bytecode_.empty()) return;
    if (deviceShader_) deviceShader_->Release();
    deviceShader_ = nullptr;
    IDirect3DDevice9* device = g_window ? g_window->getDevice() : nullptr;
    if (!device) return;
    HRESULT hr = device->CreatePixelShader(bytecode_.data(), &deviceShader_);
    if (FAILED(hr)) {
        deviceShader_ = nullptr;
        KMiscTools::log("D3D9: CreatePixelShader returned 0x%X, ERROR", static_cast<unsigned>(hr));
    }
}

void KPixelShaderD3D9::releaseDeviceResources() {
    for (KPixelShaderD3D9* s = shaders().first(); s; s = static_cast<KPixelShaderD3D9*>(s->next)) {
        if (s->deviceShader_) s->deviceShader_->Release();
        s->deviceShader_ = nullptr;
    }
}

void KPixelShaderD3D9::restoreDeviceResources() {
    for (KPixelShaderD3D9* s = shaders().first(); s; s = static_cast<KPixelShaderD3D9*>(s->next))
        if (s->hasBytecode()) s->createDeviceShader();
}

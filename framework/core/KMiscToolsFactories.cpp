// The renderer factories: the window of a renderer type, and pictures, batches and pixel shaders
// of the back end that the last window was made for.
#include <new>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KBatchD3D11.h"
#include "framework/graphics/KBatchD3D9.h"
#include "framework/graphics/KBatchGL.h"
#include "framework/graphics/KGraphicD3D11.h"
#include "framework/graphics/KGraphicD3D9.h"
#include "framework/graphics/KGraphicGL.h"
#include "framework/graphics/KPixelShaderD3D9.h"
#include "framework/graphics/KPixelShaderGL.h"
#include "framework/window/KWindowD3D11.h"
#include "framework/window/KWindowD3D9.h"
#include "framework/window/KWindowGL.h"

int renderMode = 0;

namespace {
int g_factoryRendererType = -1;
}

KWindow* createKWindow(int rendererType, bool wantDepthBuffer) {
    switch (rendererType) {
    case kRendererOpenGL:
    case kRendererOpenGLAlt:
        renderMode = rendererType;
        g_factoryRendererType = rendererType;
        return new KWindowGL(wantDepthBuffer);
    case kRendererDirect3D9:
        renderMode = rendererType;
        g_factoryRendererType = rendererType;
        return new KWindowD3D9(wantDepthBuffer);
    case kRendererDirect3D11:
        renderMode = rendererType;
        g_factoryRendererType = rendererType;
        return new KWindowD3D11(wantDepthBuffer);
    default:
        return nullptr;
    }
}

int getFactoryRendererType() { return g_factoryRendererType; }

namespace {
bool openGLRecorded() {
    return g_factoryRendererType == kRendererOpenGL || g_factoryRendererType == kRendererOpenGLAlt;
}
}  // namespace

// Pictures, batches and pixel shaders of the recorded renderer; null for a process that has made
// no window. Direct3D 11 has no pixel shaders.
KGraphic* createKGraphic() {
    if (openGLRecorded()) return new (std::nothrow) KGraphicGL();
    if (g_factoryRendererType == kRendererDirect3D9) return new (std::nothrow) KGraphicD3D9();
    if (g_factoryRendererType == kRendererDirect3D11) return new (std::nothrow) KGraphicD3D11();
    return nullptr;
}

KBatch* createKBatch() {
    if (openGLRecorded()) return new (std::nothrow) KBatchGL();
    if (g_factoryRendererType == kRendererDirect3D9) return new (std::nothrow) KBatchD3D9();
    if (g_factoryRendererType == kRendererDirect3D11) return new (std::nothrow) KBatchD3D11();
    return nullptr;
}

KPixelShader* createKPixelShader() {
    if (openGLRecorded()) return new (std::nothrow) KPixelShaderGL();
    if (g_factoryRendererType == kRendererDirect3D9) return new (std::nothrow) KPixelShaderD3D9();
    return nullptr;
}

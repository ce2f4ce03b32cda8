// The renderer factories: the window of a renderer type, and pictures, batches and pixel shaders
// of the back end that the last window was made for.
#include <new>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KBatchGL.h"
#include "framework/graphics/KGraphicGL.h"
#include "framework/graphics/KPixelShaderGL.h"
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
    default:
        // No window of this type here (the Direct3D windows come with their own back ends).
        return nullptr;
    }
}

int getFactoryRendererType() { return g_factoryRendererType; }

namespace {
bool openGLRecorded() {
    return g_factoryRendererType == kRendererOpenGL || g_factoryRendererType == kRendererOpenGLAlt;
}
}  // namespace

// Pictures, batches and pixel shaders of the recorded renderer. The Direct3D back ends are not
// here yet: their types answer null, as does a process that has made no window.
KGraphic* createKGraphic() { return openGLRecorded() ? new (std::nothrow) KGraphicGL() : nullptr; }
KBatch* createKBatch() { return openGLRecorded() ? new (std::nothrow) KBatchGL() : nullptr; }
KPixelShader* createKPixelShader() { return openGLRecorded() ? new (std::nothrow) KPixelShaderGL() : nullptr; }

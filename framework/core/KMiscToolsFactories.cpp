// The renderer factories: the window of a renderer type, and pictures, batches and pixel shaders
// of the back end that the last window was made for.
#include "framework/core/KMiscTools.h"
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

// The picture, batch and pixel-shader back ends are made here by the recorded renderer type;
// none of them exists yet, so every type answers null.
KGraphic* createKGraphic() { return nullptr; }
KBatch* createKBatch() { return nullptr; }
KPixelShader* createKPixelShader() { return nullptr; }

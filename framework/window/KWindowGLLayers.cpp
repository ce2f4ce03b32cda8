// The OpenGL window's calls into the OpenGL picture, batch and pixel-shader layers.
#include "framework/window/KWindowGLLayers.h"

#include <memory>

#include "framework/graphics/KBatchGL.h"
#include "framework/graphics/KGraphicGL.h"
#include "framework/graphics/KPixelShaderGL.h"
#include "framework/window/KWindowGL.h"

namespace {
constexpr long kRenderTargetTestSize = 256;
}

// The header only forward-declares the window and shader classes, so its users can call these
// functions without including any framework/graphics header.
void glLayerBindWindow(KWindowGL* window) { KGraphicGL::bindWindow(window); }

void glLayerFillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    KGraphicGL::fillRect(x1, y1, x2, y2, r, g, b, a);
}

void glLayerEndFrame() { KGraphicGL::endFrame(); }

void glLayerReleaseBatches() { KBatchGL::releaseDeviceResources(); }

void glLayerReleasePictures() { KGraphicGL::releaseDeviceResources(); }

bool glLayerRenderTargetTest() {
    // A throwaway picture makes the attempt. The unique_ptr destroys it on return whether or not
    // the target could be made, so only the answer outlives the call.
    auto picture = std::make_unique<KGraphicGL>();
    return picture->makeRenderTarget(kRenderTargetTestSize, kRenderTargetTestSize, true, true, false);
}

void glLayerSetPixelShader(KPixelShader* shader) { KPixelShaderGL::makeCurrent(shader); }

void glLayerSetPixelShaderConstant(KPixelShader* shader, std::int32_t index, const float* values) {
    // The cast gives null for a null shader and for one of another kind; the constant is then
    // dropped without a report.
    if (auto* gl = dynamic_cast<KPixelShaderGL*>(shader)) gl->setConstant(index, values);
}

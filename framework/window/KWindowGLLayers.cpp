// The OpenGL window's calls into the picture, batch and shader layers. The filled rectangle is
// drawn here with plain OpenGL; the other steps belong to the layers' own objects and do nothing
// while none exist.
#include "framework/window/KWindowGLLayers.h"

#include "framework/window/KWindowGL.h"

void glLayerBindWindow(KWindowGL*) {}

void glLayerFillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    auto h = static_cast<float>(g_glFlipHeight);
    glDisable(GL_TEXTURE_2D);
    if (a < 1.0f) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    glVertex2f(x1, h - y1);
    glVertex2f(x2, h - y1);
    glVertex2f(x2, h - y2);
    glVertex2f(x1, h - y2);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
}

void glLayerEndFrame() {}

void glLayerReleaseBatches() {}

void glLayerReleasePictures() {}

bool glLayerRenderTargetTest() { return false; }

void glLayerSetPixelShader(KPixelShader* shader) {
    if (!shader) glDisable(GL_FRAGMENT_PROGRAM_ARB);
}

void glLayerSetPixelShaderConstant(KPixelShader*, std::int32_t, const float*) {}

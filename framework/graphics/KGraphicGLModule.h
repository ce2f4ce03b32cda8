// The process-wide state of the OpenGL pictures: the window's context, the cache of the texture,
// blending and colour state they last set, the render-target stack, the scratch arrays of the
// single draws and the pbuffer entry points. Shared by the KGraphicGL source files only.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>

#include "framework/graphics/KGraphicGL.h"
#include "framework/window/KWindowGL.h"
#include "platform/win32/gl.h"

namespace glpicture {

constexpr GLint kNoTexture = -1;
constexpr GLint kUnset = -1;

struct PbufferCalls {
    PFNWGLCHOOSEPIXELFORMATARBPROC choosePixelFormat = nullptr;
    PFNWGLCREATEPBUFFERARBPROC createPbuffer = nullptr;
    PFNWGLGETPBUFFERDCARBPROC getPbufferDC = nullptr;
    PFNWGLRELEASEPBUFFERDCARBPROC releasePbufferDC = nullptr;
    PFNWGLDESTROYPBUFFERARBPROC destroyPbuffer = nullptr;
    PFNWGLQUERYPBUFFERARBPROC queryPbuffer = nullptr;
    PFNWGLBINDTEXIMAGEARBPROC bindTexImage = nullptr;
    PFNWGLRELEASETEXIMAGEARBPROC releaseTexImage = nullptr;
    bool complete() const {
        return choosePixelFormat && createPbuffer && getPbufferDC && releasePbufferDC && destroyPbuffer &&
               queryPbuffer && bindTexImage && releaseTexImage;
    }
};

struct Module {
    // The window's own drawing surface and context, taken when the window binds the pictures.
    HDC windowDC = nullptr;
    HGLRC windowContext = nullptr;
    PbufferCalls wgl;

    // The state cache. A bound texture means its target is enabled and the texture-coordinate
    // array is on; no texture means neither.
    GLint boundTexture = kNoTexture;
    GLenum boundTarget = 0;
    float divisorX = 1, divisorY = 1;
    GLint blending = kUnset;   // 0 off, 1 on
    GLint sourceFactor = kUnset, destFactor = kUnset;
    bool colourChanged = false;
    const void* arraysOwner = nullptr;

    std::array<KGraphicGL*, kGLRenderTargetDepth> targets{};
    int targetCount = 0;

    std::array<float, 8> positions{};
    std::array<float, 8> texCoords{};
    std::array<float, 8> maskTexCoords{};
};

Module& module();
// The OpenGL window the pictures draw into (null when none exists).
KWindowGL* window();
// A window and a current context: GL calls do something.
bool ready();

// Cache-filtered state changes.
void unbindTexture();
void setBlending(bool on);
void setFactors(GLenum source, GLenum destination);
void setColour(float r, float g, float b, float a);
void whiteIfChanged();
// Points the vertex and texture-coordinate arrays of unit 0 at the scratch arrays.
void useScratchArrays();
// Disables both texture targets and the texture-coordinate array; the cache forgets the texture.
void forgetTexture();

// The smallest power of two not below n (1 for n of 1 or less).
long powerOfTwo(long n);
// The filter without its mipmap part.
GLint plainFilter(GLint filter);
GLint mipmapFilter(GLint filter);

}  // namespace glpicture

#include "platform/gl_window_context.h"

#include <GL/glew.h>

namespace platform {

HGLRC makeWindowGLContext(HWND window) {
    HDC dc = GetDC(window);
    if (!dc) return nullptr;
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    int format = ChoosePixelFormat(dc, &pfd);
    if (format == 0 || !SetPixelFormat(dc, format, &pfd)) return nullptr;
    HGLRC context = wglCreateContext(dc);
    if (!context) return nullptr;
    if (!wglMakeCurrent(dc, context)) {
        wglDeleteContext(context);
        return nullptr;
    }
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    if ((glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) || !GLEW_VERSION_3_3) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
        return nullptr;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    return context;
}

}  // namespace platform

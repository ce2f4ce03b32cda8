// The GL context the Direct3D 9 and 11 layers draw with: one of the window's pixel format
// (32-bit colour, 24-bit depth, 8-bit stencil, double-buffered) with OpenGL 3.3 through GLEW.
#pragma once

#include "platform/win32/gl.h"

namespace platform {

// Current on return; null, with no context left over, when the window takes none or the
// context lacks OpenGL 3.3.
HGLRC makeWindowGLContext(HWND window);

}  // namespace platform

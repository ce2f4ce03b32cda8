// OpenGL through the WGL calls of the Windows interface, over SDL2's GL contexts. Every context
// asks for a compatibility profile, so the fixed-function calls of OpenGL 1.x work, and all
// contexts share one list space (textures and display lists survive a change of context).
// Pbuffers are off-screen framebuffers inside the window's own context: a pbuffer's rendering
// context draws through the context that is current when it is made current.
#pragma once

#include "platform/win32/window.h"

struct DeviceContextObject;
using HDC = DeviceContextObject*;
struct GLContextObject;
using HGLRC = GLContextObject*;
struct PbufferObject;
using HPBUFFERARB = PbufferObject*;
using PROC = void (*)();

struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_MAIN_PLANE = 0;

// The window's drawing surface; one per window, released with ReleaseDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Index 1 is the one format a window offers: double-buffered RGBA with 8 bits a channel, a
// 24-bit depth buffer (the nearest to 32 bits) and 8 stencil bits. 0 when it cannot serve.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* descriptor);
BOOL SwapBuffers(HDC dc);

// On a pbuffer's device context: a context that draws into the pbuffer through the real context
// that is current when it is made current (or the one the pbuffer was made in).
HGLRC wglCreateContext(HDC dc);
BOOL wglDeleteContext(HGLRC context);
// A null context leaves no context current.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// All our contexts already share one list space: true for two live contexts.
BOOL wglShareLists(HGLRC first, HGLRC second);
// GL entry points, and the WGL extension calls "wglGetExtensionsStringARB",
// "wglGetExtensionsStringEXT", "wglSwapIntervalEXT" and the pbuffer calls below. Null for names
// that do not exist.
PROC wglGetProcAddress(LPCSTR name);

// Pixel formats, pbuffers and render-to-texture (reached through wglGetProcAddress, as the WGL
// extension calls are). The attribute values are those of the extensions.
constexpr int WGL_DRAW_TO_WINDOW_ARB = 0x2001;
constexpr int WGL_SUPPORT_OPENGL_ARB = 0x2010;
constexpr int WGL_DOUBLE_BUFFER_ARB = 0x2011;
constexpr int WGL_PIXEL_TYPE_ARB = 0x2013;
constexpr int WGL_COLOR_BITS_ARB = 0x2014;
constexpr int WGL_RED_BITS_ARB = 0x2015;
constexpr int WGL_GREEN_BITS_ARB = 0x2017;
constexpr int WGL_BLUE_BITS_ARB = 0x2019;
constexpr int WGL_ALPHA_BITS_ARB = 0x201B;
constexpr int WGL_DEPTH_BITS_ARB = 0x2022;
constexpr int WGL_STENCIL_BITS_ARB = 0x2023;
constexpr int WGL_TYPE_RGBA_ARB = 0x202B;
constexpr int WGL_DRAW_TO_PBUFFER_ARB = 0x202D;
constexpr int WGL_PBUFFER_LARGEST_ARB = 0x2033;
constexpr int WGL_PBUFFER_WIDTH_ARB = 0x2034;
constexpr int WGL_PBUFFER_HEIGHT_ARB = 0x2035;
constexpr int WGL_PBUFFER_LOST_ARB = 0x2036;
constexpr int WGL_BIND_TO_TEXTURE_RGB_ARB = 0x2070;
constexpr int WGL_BIND_TO_TEXTURE_RGBA_ARB = 0x2071;
constexpr int WGL_TEXTURE_FORMAT_ARB = 0x2072;
constexpr int WGL_TEXTURE_TARGET_ARB = 0x2073;
constexpr int WGL_MIPMAP_TEXTURE_ARB = 0x2074;
constexpr int WGL_TEXTURE_RGB_ARB = 0x2075;
constexpr int WGL_TEXTURE_RGBA_ARB = 0x2076;
constexpr int WGL_NO_TEXTURE_ARB = 0x2077;
constexpr int WGL_TEXTURE_2D_ARB = 0x207A;
constexpr int WGL_FRONT_LEFT_ARB = 0x2083;
constexpr int WGL_BACK_LEFT_ARB = 0x2085;
constexpr int WGL_BIND_TO_TEXTURE_RECTANGLE_RGB_NV = 0x20A0;
constexpr int WGL_BIND_TO_TEXTURE_RECTANGLE_RGBA_NV = 0x20A1;
constexpr int WGL_TEXTURE_RECTANGLE_NV = 0x20A2;

// Format numbers that wglChoosePixelFormatARB gives for pbuffers (1 is the window's format).
constexpr int kPbufferFormatRGBA = 2;
constexpr int kPbufferFormatRGBADepth = 3;
constexpr int kPbufferFormatRGB = 4;
constexpr int kPbufferFormatRGBDepth = 5;

// Attribute lists are pairs ended by 0. Asks that no format offers (a double-buffered, non-RGBA
// or deeper than 8-bit pbuffer, a window format with texture binding) find none: TRUE and a
// count of 0. Needs a device context.
using PFNWGLCHOOSEPIXELFORMATARBPROC = BOOL (*)(HDC dc, const int* intAttributes, const float* floatAttributes,
                                                UINT maxFormats, int* formats, UINT* formatCount);
// A pbuffer of that size (at most the largest texture) in one of the pbuffer formats; null when it
// cannot be made or when no context is current to make it in.
using PFNWGLCREATEPBUFFERARBPROC = HPBUFFERARB (*)(HDC dc, int format, int width, int height, const int* attributes);
using PFNWGLGETPBUFFERDCARBPROC = HDC (*)(HPBUFFERARB pbuffer);
using PFNWGLRELEASEPBUFFERDCARBPROC = int (*)(HPBUFFERARB pbuffer, HDC dc);
using PFNWGLDESTROYPBUFFERARBPROC = BOOL (*)(HPBUFFERARB pbuffer);
// WGL_PBUFFER_WIDTH_ARB, WGL_PBUFFER_HEIGHT_ARB, WGL_PBUFFER_LOST_ARB (never lost here) and the
// texture attributes it was made with.
using PFNWGLQUERYPBUFFERARBPROC = BOOL (*)(HPBUFFERARB pbuffer, int attribute, int* value);
// Gives the texture bound to the pbuffer's texture target (in the current context) the pbuffer's
// colour buffer; FALSE for a pbuffer made without a texture format, or while its own context is
// current. Release is the counterpart.
using PFNWGLBINDTEXIMAGEARBPROC = BOOL (*)(HPBUFFERARB pbuffer, int buffer);
using PFNWGLRELEASETEXIMAGEARBPROC = BOOL (*)(HPBUFFERARB pbuffer, int buffer);

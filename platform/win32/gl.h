// OpenGL through the WGL calls of the Windows interface, over SDL2's GL contexts. Every context
// asks for a compatibility profile, so the fixed-function calls of OpenGL 1.x work, and all
// contexts share one list space (textures and display lists survive a change of context).
#pragma once

#include "platform/win32/window.h"

struct DeviceContextObject;
using HDC = DeviceContextObject*;
struct GLContextObject;
using HGLRC = GLContextObject*;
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

HGLRC wglCreateContext(HDC dc);
BOOL wglDeleteContext(HGLRC context);
// A null context leaves no context current.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// All our contexts already share one list space: true for two live contexts.
BOOL wglShareLists(HGLRC first, HGLRC second);
// GL entry points, and the WGL extension calls "wglGetExtensionsStringARB",
// "wglGetExtensionsStringEXT" and "wglSwapIntervalEXT". Null for names that do not exist.
PROC wglGetProcAddress(LPCSTR name);

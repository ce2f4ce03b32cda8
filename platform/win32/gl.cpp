// WGL over SDL2's GL contexts: one drawing surface per window, contexts in one share group.
#include "platform/win32/gl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/win32/window_internal.h"

struct DeviceContextObject {
    HWND window = nullptr;
    int format = 0;
};

struct GLContextObject {
    SDL_GLContext context = nullptr;
    HWND window = nullptr;   // the window it was made on
};

namespace {

std::map<HWND, DeviceContextObject*> g_dcs;
std::vector<GLContextObject*> g_contexts;
HDC g_currentDC = nullptr;
HGLRC g_currentRC = nullptr;

bool liveContext(HGLRC rc) {
    return rc && std::find(g_contexts.begin(), g_contexts.end(), rc) != g_contexts.end();
}

SDL_Window* sdlOf(HDC dc) {
    if (!dc) return nullptr;
    WindowObject* w = platform::detail::liveWindow(dc->window);
    return w ? w->sdl : nullptr;
}

constexpr const char* kWglExtensions = "WGL_ARB_extensions_string WGL_EXT_extensions_string WGL_EXT_swap_control";

const char* wglGetExtensionsStringARBImpl(HDC) { return kWglExtensions; }
const char* wglGetExtensionsStringEXTImpl() { return kWglExtensions; }
BOOL wglSwapIntervalEXTImpl(int interval) { return SDL_GL_SetSwapInterval(interval) == 0 ? TRUE : FALSE; }

}  // namespace

namespace platform::detail {

void releaseWindowGL(HWND window) {
    if (g_currentDC && g_currentDC->window == window) {
        SDL_GL_MakeCurrent(sdlOf(g_currentDC), nullptr);
        g_currentDC = nullptr;
        g_currentRC = nullptr;
    }
    auto it = g_dcs.find(window);
    if (it != g_dcs.end()) {
        delete it->second;
        g_dcs.erase(it);
    }
}

}  // namespace platform::detail

HDC GetDC(HWND window) {
    if (!platform::detail::liveWindow(window)) return nullptr;
    auto it = g_dcs.find(window);
    if (it != g_dcs.end()) return it->second;
    auto* dc = new DeviceContextObject;
    dc->window = window;
    g_dcs[window] = dc;
    return dc;
}

int ReleaseDC(HWND, HDC dc) {
    return dc ? 1 : 0;   // the surface belongs to its window and goes with it
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (!sdlOf(dc) || !descriptor) return 0;
    if (!(descriptor->dwFlags & PFD_SUPPORT_OPENGL) || descriptor->iPixelType != PFD_TYPE_RGBA) return 0;
    return 1;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    if (!sdlOf(dc) || format != 1) return FALSE;
    if (dc->format != 0 && dc->format != format) return FALSE;   // set once per window
    dc->format = format;
    return TRUE;
}

int DescribePixelFormat(HDC dc, int format, UINT size, PIXELFORMATDESCRIPTOR* descriptor) {
    if (!sdlOf(dc)) return 0;
    if (descriptor && size >= sizeof(PIXELFORMATDESCRIPTOR) && format == 1) {
        *descriptor = PIXELFORMATDESCRIPTOR{};
        descriptor->nSize = sizeof(PIXELFORMATDESCRIPTOR);
        descriptor->nVersion = 1;
        descriptor->dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        descriptor->iPixelType = PFD_TYPE_RGBA;
        descriptor->cColorBits = 32;
        descriptor->cRedBits = descriptor->cGreenBits = descriptor->cBlueBits = descriptor->cAlphaBits = 8;
        descriptor->cDepthBits = 24;
        descriptor->cStencilBits = 8;
    }
    return 1;
}

BOOL SwapBuffers(HDC dc) {
    SDL_Window* w = sdlOf(dc);
    if (!w) return FALSE;
    SDL_GL_SwapWindow(w);
    return TRUE;
}

HGLRC wglCreateContext(HDC dc) {
    SDL_Window* window = sdlOf(dc);
    if (!window || dc->format == 0) return nullptr;
    // Share with a live context: make it current on this window first, as SDL shares with the
    // current context.
    HGLRC share = nullptr;
    for (HGLRC rc : g_contexts) {
        if (SDL_GL_MakeCurrent(window, rc->context) == 0) {
            share = rc;
            break;
        }
    }
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, share ? 1 : 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Making a context leaves the current one as it was.
    if (g_currentRC && sdlOf(g_currentDC)) SDL_GL_MakeCurrent(sdlOf(g_currentDC), g_currentRC->context);
    else SDL_GL_MakeCurrent(window, nullptr);
    if (!context) return nullptr;
    auto* rc = new GLContextObject{context, dc->window};
    g_contexts.push_back(rc);
    return rc;
}

BOOL wglDeleteContext(HGLRC context) {
    if (!liveContext(context)) return FALSE;
    if (g_currentRC == context) {
        SDL_GL_MakeCurrent(sdlOf(g_currentDC), nullptr);
        g_currentRC = nullptr;
        g_currentDC = nullptr;
    }
    SDL_GL_DeleteContext(context->context);
    g_contexts.erase(std::remove(g_contexts.begin(), g_contexts.end(), context), g_contexts.end());
    delete context;
    return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    if (!context) {
        if (g_currentRC) SDL_GL_MakeCurrent(sdlOf(g_currentDC), nullptr);
        g_currentRC = nullptr;
        g_currentDC = nullptr;
        return TRUE;
    }
    SDL_Window* window = sdlOf(dc);
    if (!window || !liveContext(context)) return FALSE;
    if (SDL_GL_MakeCurrent(window, context->context) != 0) return FALSE;
    g_currentDC = dc;
    g_currentRC = context;
    return TRUE;
}

HGLRC wglGetCurrentContext() { return g_currentRC; }
HDC wglGetCurrentDC() { return g_currentDC; }

BOOL wglShareLists(HGLRC first, HGLRC second) {
    return liveContext(first) && liveContext(second) ? TRUE : FALSE;
}

PROC wglGetProcAddress(LPCSTR name) {
    if (!name) return nullptr;
    if (std::strcmp(name, "wglGetExtensionsStringARB") == 0) return reinterpret_cast<PROC>(&wglGetExtensionsStringARBImpl);
    if (std::strcmp(name, "wglGetExtensionsStringEXT") == 0) return reinterpret_cast<PROC>(&wglGetExtensionsStringEXTImpl);
    if (std::strcmp(name, "wglSwapIntervalEXT") == 0) return reinterpret_cast<PROC>(&wglSwapIntervalEXTImpl);
    if (std::strncmp(name, "wgl", 3) == 0) return nullptr;   // no other WGL extension is offered
    if (!g_currentRC) return nullptr;
    return reinterpret_cast<PROC>(SDL_GL_GetProcAddress(name));
}

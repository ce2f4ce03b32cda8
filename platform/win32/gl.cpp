// WGL over SDL2's GL contexts: one drawing surface per window, contexts in one share group, and
// pbuffers emulated as framebuffer objects drawn through the window's context.
#include "platform/win32/gl.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "platform/win32/window_internal.h"

// Stands either for a window or for a pbuffer, never both. A window's object is owned by g_dcs; a
// pbuffer's is a member of its PbufferObject and is never deleted by itself.
struct DeviceContextObject {
    HWND window = nullptr;
    // 0 until SetPixelFormat has run for a window, and wglCreateContext refuses such a window. A
    // pbuffer gets its format when it is made.
    int format = 0;
    PbufferObject* pbuffer = nullptr;   // a pbuffer's drawing surface (no window)
};

// A null SDL context is the mark of a pbuffer's context, which isPbufferContext tests. Such a
// context holds no GL state of its own: it redirects the drawing of a real one.
struct GLContextObject {
    SDL_GLContext context = nullptr;   // none for a pbuffer's context
    HWND window = nullptr;             // the window it was made on
    PbufferObject* pbuffer = nullptr;  // the pbuffer a pbuffer's context draws into
};

// An off-screen surface: a colour texture (and a depth-stencil buffer) behind a framebuffer
// object. Framebuffer objects belong to one context, so the pbuffer makes its own again when it
// is drawn through another context (after the window was re-created).
struct PbufferObject {
    // The address of this member is the HDC given out, so a PbufferObject has to stay where it was
    // allocated.
    DeviceContextObject dc;
    int width = 0, height = 0;
    bool alpha = false, depth = false;
    // Format and target are either both WGL_NO_TEXTURE_ARB or both set; creation refuses a mix.
    int textureFormat = WGL_NO_TEXTURE_ARB;
    int textureTarget = WGL_NO_TEXTURE_ARB;
    // The texture and the depth-stencil buffer are shared by the contexts of the group, so they
    // outlive a single context; only the framebuffer object has to be made again.
    GLuint colour = 0;
    GLuint depthStencil = 0;
    GLuint framebuffer = 0;
    GLContextObject* framebufferContext = nullptr;   // the real context the framebuffer lives in
    // Used by wglMakeCurrent when no real context is current. Set to null when that context is
    // deleted.
    GLContextObject* creator = nullptr;              // the real context current at creation
};

namespace {

// One entry per window, added by GetDC and deleted by releaseWindowGL.
std::map<HWND, DeviceContextObject*> g_dcs;
// The handles given out are plain pointers. These two lists tell which are still alive, so an
// object must be entered when made and taken out before it is deleted.
std::vector<GLContextObject*> g_contexts;
std::vector<PbufferObject*> g_pbuffers;
// What the caller made current. For a window's context this pair equals the real pair below; for a
// pbuffer's context it differs.
HDC g_currentDC = nullptr;
HGLRC g_currentRC = nullptr;
// The real context that SDL has current and the window surface it is current on; while a
// pbuffer's context is current these are what it draws through.
HDC g_realDC = nullptr;
HGLRC g_realRC = nullptr;

// The framebuffer calls of OpenGL 3.0, found when first needed.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    // Set even when an entry was not found, so the lookup happens once; complete tells whether all
    // ten are there.
    bool loaded = false;
    bool complete = false;
};
FramebufferCalls g_fb;

template <class T>
void load(T& entry, const char* name) {
    entry = reinterpret_cast<T>(SDL_GL_GetProcAddress(name));
}

// Needs a current context (the entry points are the same for every context of the process).
bool framebufferCalls() {
    if (!g_fb.loaded) {
        load(g_fb.genFramebuffers, "glGenFramebuffers");
        load(g_fb.deleteFramebuffers, "glDeleteFramebuffers");
        load(g_fb.bindFramebuffer, "glBindFramebuffer");
        load(g_fb.framebufferTexture2D, "glFramebufferTexture2D");
        load(g_fb.checkFramebufferStatus, "glCheckFramebufferStatus");
        load(g_fb.genRenderbuffers, "glGenRenderbuffers");
        load(g_fb.deleteRenderbuffers, "glDeleteRenderbuffers");
        load(g_fb.bindRenderbuffer, "glBindRenderbuffer");
        load(g_fb.renderbufferStorage, "glRenderbufferStorage");
        load(g_fb.framebufferRenderbuffer, "glFramebufferRenderbuffer");
        g_fb.complete = g_fb.genFramebuffers && g_fb.deleteFramebuffers && g_fb.bindFramebuffer &&
                        g_fb.framebufferTexture2D && g_fb.checkFramebufferStatus && g_fb.genRenderbuffers &&
                        g_fb.deleteRenderbuffers && g_fb.bindRenderbuffer && g_fb.renderbufferStorage &&
                        g_fb.framebufferRenderbuffer;
        g_fb.loaded = true;
    }
    return g_fb.complete;
}

bool liveContext(HGLRC rc) {
    // Compares addresses only and never reads through rc, so a handle deleted earlier can be asked
    // about.
    return rc && std::find(g_contexts.begin(), g_contexts.end(), rc) != g_contexts.end();
}

bool livePbuffer(HPBUFFERARB pbuffer) {
    return pbuffer && std::find(g_pbuffers.begin(), g_pbuffers.end(), pbuffer) != g_pbuffers.end();
}

bool isPbufferContext(HGLRC rc) { return rc && !rc->context; }

SDL_Window* sdlOf(HDC dc) {
    // Null for a pbuffer's surface and for a window that is gone. Callers use this as the test for
    // a surface that can be drawn to through SDL.
    if (!dc || dc->pbuffer) return nullptr;
    WindowObject* w = platform::detail::liveWindow(dc->window);
    return w ? w->sdl : nullptr;
}

SDL_Window* sdlOfContextWindow(HGLRC rc) {
    WindowObject* w = rc ? platform::detail::liveWindow(rc->window) : nullptr;
    return w ? w->sdl : nullptr;
}

// While a pbuffer's context is current the framebuffer goes back to the window's before any
// change of context.
void leavePbuffer() {
    // Framebuffer 0 is the window's own surface. Without this, drawing after the change would
    // still land in the pbuffer when the same real context stays current.
    if (isPbufferContext(g_currentRC) && g_realRC && framebufferCalls()) g_fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
}

void releaseCurrent() {
    leavePbuffer();
    // The framebuffer is put back first, while the context is still current. If the surface's
    // window is gone, the window the context was made on serves for the call that detaches it.
    if (g_realRC) SDL_GL_MakeCurrent(sdlOf(g_realDC) ? sdlOf(g_realDC) : sdlOfContextWindow(g_realRC), nullptr);
    g_currentDC = nullptr;
    g_currentRC = nullptr;
    g_realDC = nullptr;
    g_realRC = nullptr;
}

// Makes the pbuffer's framebuffer object in the current real context when it has none there.
bool ensureFramebuffer(PbufferObject* pb) {
    if (!g_realRC || !framebufferCalls()) return false;
    // An object made in another context cannot be used here, so a change of real context leads to
    // a new one around the same texture and depth-stencil buffer.
    if (pb->framebuffer && pb->framebufferContext == g_realRC) return true;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    g_fb.genFramebuffers(1, &fbo);
    g_fb.bindFramebuffer(GL_FRAMEBUFFER, fbo);
    // The storage is always a GL_TEXTURE_2D, even when the pbuffer was asked for as a rectangle
    // texture; that target matters only when the image is copied in wglBindTexImageARBImpl.
    g_fb.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pb->colour, 0);
    if (pb->depthStencil)
        g_fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, pb->depthStencil);
    bool complete = g_fb.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The earlier binding comes back on success and on failure alike. Callers that want to draw
    // into the pbuffer bind it themselves afterwards.
    g_fb.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        g_fb.deleteFramebuffers(1, &fbo);
        return false;
    }
    pb->framebuffer = fbo;
    pb->framebufferContext = g_realRC;
    return true;
}

// Runs the GL calls that free a pbuffer's objects in a context of the share group: the current
// one, or the first live real context made current for the purpose.
template <class Fn>
void inSomeContext(Fn&& fn) {
    if (g_realRC) {
        fn();
        return;
    }
    for (HGLRC rc : g_contexts) {
        SDL_Window* w = isPbufferContext(rc) ? nullptr : sdlOfContextWindow(rc);
        if (w && SDL_GL_MakeCurrent(w, rc->context) == 0) {
            // Set for the length of the call because fn compares g_realRC with the framebuffer's
            // context to decide whether it may delete it. Nothing was current before, so both are
            // cleared again afterwards. If no context can be made current, fn is not run.
            g_realRC = rc;
            fn();
            g_realRC = nullptr;
            SDL_GL_MakeCurrent(w, nullptr);
            return;
        }
    }
}

int attribute(const int* list, int name, int fallback) {
    // The list is made of name and value pairs closed by a 0 in the place of a name. In
    // {WGL_DEPTH_BITS_ARB, 24, 0} the step of two keeps a value from being read as a name. The
    // first pair with the name wins, and a null list gives the fallback.
    for (const int* p = list; p && p[0] != 0; p += 2)
        if (p[0] == name) return p[1];
    return fallback;
}

// Callers look in this string before they ask for entry points, so it has to agree with the table
// in wglGetProcAddress.
constexpr const char* kWglExtensions =
    "WGL_ARB_extensions_string WGL_EXT_extensions_string WGL_EXT_swap_control WGL_ARB_pixel_format "
    "WGL_ARB_pbuffer WGL_ARB_render_texture WGL_NV_render_texture_rectangle";
// The most a format here offers. A request above these limits is not an error: it finds no format.
constexpr int kMaxChannelBits = 8;
constexpr int kMaxDepthBits = 24;
constexpr int kMaxStencilBits = 8;

const char* wglGetExtensionsStringARBImpl(HDC) { return kWglExtensions; }
const char* wglGetExtensionsStringEXTImpl() { return kWglExtensions; }
BOOL wglSwapIntervalEXTImpl(int interval) { return SDL_GL_SetSwapInterval(interval) == 0 ? TRUE : FALSE; }

// Returns FALSE only for a missing surface or count. A request that nothing fits returns TRUE with
// a count of 0, so callers have to look at the count.
BOOL wglChoosePixelFormatARBImpl(HDC dc, const int* attributes, const float*, UINT maxFormats, int* formats,
                                 UINT* formatCount) {
    if (!dc || !formatCount) return FALSE;
    *formatCount = 0;
    // Keeps "not mentioned" apart from an explicit 0: below, > 0 means demanded, == 0 refused, and
    // <= 0 not demanded.
    const int unset = -1;
    int supportGL = attribute(attributes, WGL_SUPPORT_OPENGL_ARB, unset);
    int toPbuffer = attribute(attributes, WGL_DRAW_TO_PBUFFER_ARB, unset);
    int toWindow = attribute(attributes, WGL_DRAW_TO_WINDOW_ARB, unset);
    int doubleBuffer = attribute(attributes, WGL_DOUBLE_BUFFER_ARB, unset);
    int pixelType = attribute(attributes, WGL_PIXEL_TYPE_ARB, WGL_TYPE_RGBA_ARB);
    int alphaBits = attribute(attributes, WGL_ALPHA_BITS_ARB, 0);
    int depthBits = attribute(attributes, WGL_DEPTH_BITS_ARB, 0);
    int stencilBits = attribute(attributes, WGL_STENCIL_BITS_ARB, 0);
    bool bindTexture = attribute(attributes, WGL_BIND_TO_TEXTURE_RGBA_ARB, 0) > 0 ||
                       attribute(attributes, WGL_BIND_TO_TEXTURE_RGB_ARB, 0) > 0 ||
                       attribute(attributes, WGL_BIND_TO_TEXTURE_RECTANGLE_RGBA_NV, 0) > 0 ||
                       attribute(attributes, WGL_BIND_TO_TEXTURE_RECTANGLE_RGB_NV, 0) > 0;
    if (supportGL == 0 || pixelType != WGL_TYPE_RGBA_ARB) return TRUE;
    for (int channel : {WGL_RED_BITS_ARB, WGL_GREEN_BITS_ARB, WGL_BLUE_BITS_ARB})
        if (attribute(attributes, channel, 0) > kMaxChannelBits) return TRUE;
    if (alphaBits > kMaxChannelBits || depthBits > kMaxDepthBits || stencilBits > kMaxStencilBits) return TRUE;

    std::vector<int> found;
    // A list that names neither target gets both kinds, the window's format first. With double
    // buffering unset and no alpha or depth asked for, the result is 1 and then kPbufferFormatRGB.
    bool windowWanted = toWindow > 0 || (toWindow == unset && toPbuffer == unset);
    // The window format is double-buffered and cannot be bound as a texture, so a request for
    // single buffering or for binding rules it out.
    if (windowWanted && toPbuffer <= 0 && !bindTexture && doubleBuffer != 0) found.push_back(1);
    bool pbufferWanted = toPbuffer > 0 || (toPbuffer == unset && toWindow <= 0);
    if (pbufferWanted && toWindow <= 0 && doubleBuffer <= 0) {
        // Depth and stencil share one buffer, so asking for either brings both. A pbuffer request
        // with 8 alpha and 24 depth bits gives kPbufferFormatRGBADepth.
        bool withDepth = depthBits > 0 || stencilBits > 0;
        if (alphaBits > 0) found.push_back(withDepth ? kPbufferFormatRGBADepth : kPbufferFormatRGBA);
        else found.push_back(withDepth ? kPbufferFormatRGBDepth : kPbufferFormatRGB);
    }
    for (int format : found) {
        // The count stops at maxFormats, so it never exceeds what was written. A null formats
        // still gets the count.
        if (*formatCount >= maxFormats) break;
        if (formats) formats[*formatCount] = format;
        ++*formatCount;
    }
    return TRUE;
}

HPBUFFERARB wglCreatePbufferARBImpl(HDC dc, int format, int width, int height, const int* attributes) {
    // The range test relies on the pbuffer formats being numbered in one run from
    // kPbufferFormatRGBA to kPbufferFormatRGBDepth.
    if (!dc || format < kPbufferFormatRGBA || format > kPbufferFormatRGBDepth || width <= 0 || height <= 0)
        return nullptr;
    // The GL objects below are made in the current real context, so one has to be current already,
    // whatever surface dc stands for.
    if (!g_realRC || !framebufferCalls()) return nullptr;
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    // The colour texture and the depth-stencil buffer have the same size, so the smaller limit
    // holds for both.
    int largest = std::min(maxTexture, maxRenderbuffer);
    if (width > largest || height > largest) {
        // With a limit of 4096, a request for 5000 x 600 fails, or becomes 4096 x 600 when
        // WGL_PBUFFER_LARGEST_ARB is set. Callers then learn the real size from
        // wglQueryPbufferARB.
        if (!attribute(attributes, WGL_PBUFFER_LARGEST_ARB, 0)) return nullptr;
        width = std::min(width, largest);
        height = std::min(height, largest);
    }
    bool alpha = format == kPbufferFormatRGBA || format == kPbufferFormatRGBADepth;
    int textureFormat = attribute(attributes, WGL_TEXTURE_FORMAT_ARB, WGL_NO_TEXTURE_ARB);
    int textureTarget = attribute(attributes, WGL_TEXTURE_TARGET_ARB, WGL_NO_TEXTURE_ARB);
    if (textureFormat != WGL_NO_TEXTURE_ARB && textureFormat != WGL_TEXTURE_RGB_ARB && textureFormat != WGL_TEXTURE_RGBA_ARB)
        return nullptr;
    // An RGBA texture needs alpha in the colour buffer. The reverse is allowed: an RGB texture
    // from a format with alpha.
    if (textureFormat == WGL_TEXTURE_RGBA_ARB && !alpha) return nullptr;
    if (textureTarget != WGL_NO_TEXTURE_ARB && textureTarget != WGL_TEXTURE_2D_ARB && textureTarget != WGL_TEXTURE_RECTANGLE_NV)
        return nullptr;
    // True when exactly one of the two is missing, as a format without a target, or a target
    // without a format, cannot be bound.
    if ((textureFormat == WGL_NO_TEXTURE_ARB) != (textureTarget == WGL_NO_TEXTURE_ARB)) return nullptr;
    if (attribute(attributes, WGL_MIPMAP_TEXTURE_ARB, 0) != 0) return nullptr;   // no mipmapped pbuffers here

    auto* pb = new PbufferObject;
    // Leads from the HDC back to the pbuffer; sdlOf and wglCreateContext recognise a pbuffer's
    // surface by it.
    pb->dc.pbuffer = pb;
    pb->dc.format = format;
    pb->width = width;
    pb->height = height;
    pb->alpha = alpha;
    pb->depth = format == kPbufferFormatRGBADepth || format == kPbufferFormatRGBDepth;
    pb->textureFormat = textureFormat;
    pb->textureTarget = textureTarget;
    pb->creator = g_realRC;

    // The colour buffer starts transparent black, as a cleared surface would.
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &pb->colour);
    glBindTexture(GL_TEXTURE_2D, pb->colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Only level 0 is ever filled. Limiting the levels makes the texture complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The cast comes first so that the product is worked out in size_t and not in int. Four bytes
    // per pixel are supplied even for GL_RGB8, as the data is described as GL_RGBA.
    std::vector<unsigned char> zeros(static_cast<std::size_t>(width) * height * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
    // The caller's texture binding is put back, as the caller does not expect making a pbuffer to
    // change its GL state. The renderbuffer binding is treated the same way.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    if (pb->depth) {
        GLint previousRenderbuffer = 0;
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
        g_fb.genRenderbuffers(1, &pb->depthStencil);
        g_fb.bindRenderbuffer(GL_RENDERBUFFER, pb->depthStencil);
        g_fb.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        g_fb.bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    }
    // The framebuffer is tried at once, so that a combination the driver does not support fails
    // here and not at the first draw. The pbuffer is not in g_pbuffers yet, so its parts are freed
    // by hand.
    if (!ensureFramebuffer(pb)) {
        if (pb->depthStencil) g_fb.deleteRenderbuffers(1, &pb->depthStencil);
        glDeleteTextures(1, &pb->colour);
        delete pb;
        return nullptr;
    }
    g_pbuffers.push_back(pb);
    return pb;
}

HDC wglGetPbufferDCARBImpl(HPBUFFERARB pbuffer) { return livePbuffer(pbuffer) ? &pbuffer->dc : nullptr; }

int wglReleasePbufferDCARBImpl(HPBUFFERARB pbuffer, HDC dc) {
    // The surface is part of the pbuffer, so there is nothing to free; the call only checks that
    // the two belong together.
    return livePbuffer(pbuffer) && dc == &pbuffer->dc ? 1 : 0;
}

BOOL wglDestroyPbufferARBImpl(HPBUFFERARB pbuffer) {
    if (!livePbuffer(pbuffer)) return FALSE;
    // Its contexts stay, but draw nowhere.
    if (isPbufferContext(g_currentRC) && g_currentRC->pbuffer == pbuffer) releaseCurrent();
    // wglMakeCurrent refuses a pbuffer's context whose pointer is null, so these handles stay
    // valid for wglDeleteContext but can no longer be drawn with.
    for (HGLRC rc : g_contexts)
        if (rc->pbuffer == pbuffer) rc->pbuffer = nullptr;
    inSomeContext([&] {
        if (!framebufferCalls()) return;
        // A framebuffer object of another context cannot be reached from here; it dies with it.
        if (pbuffer->framebuffer && pbuffer->framebufferContext == g_realRC)
            g_fb.deleteFramebuffers(1, &pbuffer->framebuffer);
        // Shared by the group, so any of its contexts can delete these two.
        if (pbuffer->depthStencil) g_fb.deleteRenderbuffers(1, &pbuffer->depthStencil);
        glDeleteTextures(1, &pbuffer->colour);
    });
    g_pbuffers.erase(std::remove(g_pbuffers.begin(), g_pbuffers.end(), pbuffer), g_pbuffers.end());
    delete pbuffer;
    return TRUE;
}

BOOL wglQueryPbufferARBImpl(HPBUFFERARB pbuffer, int name, int* value) {
    if (!livePbuffer(pbuffer) || !value) return FALSE;
    switch (name) {
    case WGL_PBUFFER_WIDTH_ARB: *value = pbuffer->width; return TRUE;
    case WGL_PBUFFER_HEIGHT_ARB: *value = pbuffer->height; return TRUE;
    case WGL_PBUFFER_LOST_ARB: *value = 0; return TRUE;   // video memory is never taken away here
    case WGL_TEXTURE_FORMAT_ARB: *value = pbuffer->textureFormat; return TRUE;
    case WGL_TEXTURE_TARGET_ARB: *value = pbuffer->textureTarget; return TRUE;
    case WGL_MIPMAP_TEXTURE_ARB: *value = 0; return TRUE;
    default: return FALSE;
    }
}

bool validTexBuffer(HPBUFFERARB pbuffer, int buffer) {
    // There is a single colour buffer, so front and back both mean the same image. A pbuffer made
    // without a texture format cannot be bound.
    return livePbuffer(pbuffer) && pbuffer->textureFormat != WGL_NO_TEXTURE_ARB &&
           (buffer == WGL_FRONT_LEFT_ARB || buffer == WGL_BACK_LEFT_ARB);
}

BOOL wglBindTexImageARBImpl(HPBUFFERARB pbuffer, int buffer) {
    if (!validTexBuffer(pbuffer, buffer) || !g_realRC) return FALSE;
    // The image cannot be taken while the pbuffer is the current drawing target; another context
    // has to be made current first.
    if (isPbufferContext(g_currentRC) && g_currentRC->pbuffer == pbuffer) return FALSE;
    // The framebuffer may belong to another context or be gone with it. It has to exist in this
    // one before it can be read from below.
    if (!ensureFramebuffer(pbuffer)) return FALSE;
    GLenum target = pbuffer->textureTarget == WGL_TEXTURE_RECTANGLE_NV ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D;
    GLint texture = 0;
    glGetIntegerv(target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_RECTANGLE, &texture);
    // Name 0 means that the caller has bound no texture of its own to receive the copy.
    if (texture == 0) return FALSE;
    // The colour buffer is copied into the bound texture: the texture then shows what was drawn.
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &height);
    GLint previousRead = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    g_fb.bindFramebuffer(GL_READ_FRAMEBUFFER, pbuffer->framebuffer);
    // A level that is large enough keeps its size and is filled from its lower left corner;
    // otherwise the level is defined anew at the pbuffer's size. A 256 x 256 pbuffer goes into a
    // corner of a 512 x 512 texture, but replaces a 128 x 128 one or one still empty (0 x 0). Only
    // the read binding is changed, so the drawing target stays as it is.
    if (width >= pbuffer->width && height >= pbuffer->height) {
        glCopyTexSubImage2D(target, 0, 0, 0, 0, 0, pbuffer->width, pbuffer->height);
    } else {
        GLenum internal = pbuffer->textureFormat == WGL_TEXTURE_RGBA_ARB ? GL_RGBA8 : GL_RGB8;
        glCopyTexImage2D(target, 0, internal, 0, 0, pbuffer->width, pbuffer->height, 0);
    }
    g_fb.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    return TRUE;
}

// Binding made a copy, so the texture keeps its image and nothing has to be given back.
BOOL wglReleaseTexImageARBImpl(HPBUFFERARB pbuffer, int buffer) { return validTexBuffer(pbuffer, buffer) ? TRUE : FALSE; }

}  // namespace

namespace platform::detail {

void releaseWindowGL(HWND window) {
    // Must come before the delete, as g_realDC points to the object about to go. This also ends a
    // pbuffer's context that draws through this window. The contexts made on the window stay in
    // g_contexts until wglDeleteContext.
    if (g_realDC && g_realDC->window == window) releaseCurrent();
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
    // Repeated calls give the same object, which is why the pixel format set through one HDC holds
    // for later ones.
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
    // There is one window format, number 1. Only the OpenGL flag and the RGBA type are tested; the
    // bit counts asked for are not compared.
    if (!(descriptor->dwFlags & PFD_SUPPORT_OPENGL) || descriptor->iPixelType != PFD_TYPE_RGBA) return 0;
    return 1;
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    if (!sdlOf(dc) || format != 1) return FALSE;
    // Setting the same format again succeeds; a change to another would fail here.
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
    // The result is the highest format number, not a success flag, so it is 1 also when descriptor
    // is null or format is another number. The descriptor is left alone in those cases.
    return 1;
}

BOOL SwapBuffers(HDC dc) {
    SDL_Window* w = sdlOf(dc);
    if (!w) return FALSE;
    SDL_GL_SwapWindow(w);
    return TRUE;
}

namespace {

// A software rasteriser takes and gives back large blocks of memory at every draw (the vertex
// results of a mesh, a buffer's new store). Kept in the heap and not handed back to the system,
// they are not faulted in page by page again at the next draw.
void keepLargeBlocks() {
    // The static's initialiser runs once in the process, at the first wglCreateContext; later
    // calls cost nothing.
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
        return true;
    }();
    (void)kept;
}

}  // namespace

HGLRC wglCreateContext(HDC dc) {
    keepLargeBlocks();
    if (dc && dc->pbuffer) {
        if (!livePbuffer(dc->pbuffer)) return nullptr;
        // No SDL context is made: drawing goes through whichever real context is current when this
        // one is made current.
        auto* rc = new GLContextObject{nullptr, nullptr, dc->pbuffer};
        g_contexts.push_back(rc);
        return rc;
    }
    SDL_Window* window = sdlOf(dc);
    if (!window || dc->format == 0) return nullptr;
    // Share with a live context: make it current on this window first, as SDL shares with the
    // current context.
    HGLRC share = nullptr;
    for (HGLRC rc : g_contexts) {
        if (isPbufferContext(rc)) continue;
        // Tried on the new window, since the window of the older context may be gone. One partner
        // is enough, because each new context joins the group of an earlier one.
        if (SDL_GL_MakeCurrent(window, rc->context) == 0) {
            share = rc;
            break;
        }
    }
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, share ? 1 : 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // The attribute is global to SDL, so it is reset for contexts made elsewhere.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Making a context leaves the current one as it was.
    SDL_Window* realWindow = sdlOf(g_realDC);
    // SDL makes a new context current by itself, and the sharing step above may have switched too.
    // This comes before the test for failure so that a failed call also leaves the old context
    // current.
    if (g_realRC && realWindow) SDL_GL_MakeCurrent(realWindow, g_realRC->context);
    else SDL_GL_MakeCurrent(window, nullptr);
    if (!context) return nullptr;
    auto* rc = new GLContextObject{context, dc->window, nullptr};
    g_contexts.push_back(rc);
    return rc;
}

BOOL wglDeleteContext(HGLRC context) {
    if (!liveContext(context)) return FALSE;
    // The second test covers a pbuffer's context that draws through this one: it is current for
    // the caller while g_realRC is the context being deleted.
    if (g_currentRC == context || g_realRC == context) releaseCurrent();
    if (!isPbufferContext(context)) {
        // The framebuffer objects made in this context go with it.
        for (PbufferObject* pb : g_pbuffers) {
            if (pb->framebufferContext == context) {
                // Clearing the name makes ensureFramebuffer build a new object in the next
                // context, so pbuffers can still be used after the window and its context were
                // made again.
                pb->framebuffer = 0;
                pb->framebufferContext = nullptr;
            }
            if (pb->creator == context) pb->creator = nullptr;
        }
        SDL_GL_DeleteContext(context->context);
    }
    g_contexts.erase(std::remove(g_contexts.begin(), g_contexts.end(), context), g_contexts.end());
    delete context;
    return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    if (!context) {
        releaseCurrent();
        return TRUE;
    }
    if (!liveContext(context)) return FALSE;
    if (isPbufferContext(context)) {
        PbufferObject* pb = context->pbuffer;
        // A pbuffer's context can only be used with the surface of its own pbuffer. The pointer is
        // null once the pbuffer was destroyed.
        if (!pb || !livePbuffer(pb) || dc != &pb->dc) return FALSE;
        leavePbuffer();
        // A real context that is already current is kept, so drawing into the pbuffer uses that
        // context's GL state, and changes made there remain when the window's context comes back.
        if (!g_realRC) {
            // Nothing to draw through yet: the context the pbuffer was made in.
            SDL_Window* w = sdlOfContextWindow(pb->creator);
            // w is null when creator is null, so creator is not read through in that case.
            if (!w || SDL_GL_MakeCurrent(w, pb->creator->context) != 0) return FALSE;
            g_realRC = pb->creator;
            // Only looks the surface up and does not make one; g_realDC stays null when GetDC was
            // never called for the window or the surface is gone.
            auto it = g_dcs.find(pb->creator->window);
            g_realDC = it != g_dcs.end() ? it->second : nullptr;
        }
        if (!ensureFramebuffer(pb)) return FALSE;
        g_fb.bindFramebuffer(GL_FRAMEBUFFER, pb->framebuffer);
        // Only the caller's pair changes. The real pair goes on naming the window's context, which
        // leavePbuffer and releaseCurrent need later.
        g_currentDC = dc;
        g_currentRC = context;
        return TRUE;
    }
    SDL_Window* window = sdlOf(dc);
    if (!window) return FALSE;
    leavePbuffer();
    // The context may be used with a window other than the one it was made on. The current pairs
    // are changed only once SDL has agreed.
    if (SDL_GL_MakeCurrent(window, context->context) != 0) return FALSE;
    g_currentDC = g_realDC = dc;
    g_currentRC = g_realRC = context;
    return TRUE;
}

// Gives the pbuffer's context while one is current, not the real one it draws through.
HGLRC wglGetCurrentContext() { return g_currentRC; }
HDC wglGetCurrentDC() { return g_currentDC; }

BOOL wglShareLists(HGLRC first, HGLRC second) {
    // wglCreateContext has already put the contexts into one share group, so only the handles are
    // checked.
    return liveContext(first) && liveContext(second) ? TRUE : FALSE;
}

PROC wglGetProcAddress(LPCSTR name) {
    if (!name) return nullptr;
    struct Entry {
        const char* name;
        PROC proc;
    };
    static const Entry kWgl[] = {
        {"wglGetExtensionsStringARB", reinterpret_cast<PROC>(&wglGetExtensionsStringARBImpl)},
        {"wglGetExtensionsStringEXT", reinterpret_cast<PROC>(&wglGetExtensionsStringEXTImpl)},
        {"wglSwapIntervalEXT", reinterpret_cast<PROC>(&wglSwapIntervalEXTImpl)},
        {"wglChoosePixelFormatARB", reinterpret_cast<PROC>(&wglChoosePixelFormatARBImpl)},
        {"wglCreatePbufferARB", reinterpret_cast<PROC>(&wglCreatePbufferARBImpl)},
        {"wglGetPbufferDCARB", reinterpret_cast<PROC>(&wglGetPbufferDCARBImpl)},
        {"wglReleasePbufferDCARB", reinterpret_cast<PROC>(&wglReleasePbufferDCARBImpl)},
        {"wglDestroyPbufferARB", reinterpret_cast<PROC>(&wglDestroyPbufferARBImpl)},
        {"wglQueryPbufferARB", reinterpret_cast<PROC>(&wglQueryPbufferARBImpl)},
        {"wglBindTexImageARB", reinterpret_cast<PROC>(&wglBindTexImageARBImpl)},
        {"wglReleaseTexImageARB", reinterpret_cast<PROC>(&wglReleaseTexImageARBImpl)},
    };
    // The table comes before the test for a current context, so the WGL calls can be fetched
    // without one.
    for (const Entry& e : kWgl)
        if (std::strcmp(name, e.name) == 0) return e.proc;
    if (std::strncmp(name, "wgl", 3) == 0) return nullptr;   // no other WGL extension is offered
    // SDL looks GL functions up for the current context, so without one there is no answer to
    // give.
    if (!g_currentRC) return nullptr;
    return reinterpret_cast<PROC>(SDL_GL_GetProcAddress(name));
}

// KWindowGL: creation, full-screen switching, frame end, 2D view, clipping and 3D state on OpenGL.
#include "framework/window/KWindowGL.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/input/KInput.h"
#include "framework/text/KTextFace.h"
#include "framework/window/KWindowGLLayers.h"
#include "platform/win32/events.h"
#include "platform/win32/files.h"

// Drives one OpenGL window from creation to teardown on a single device context and render
// context. Creation picks the display mode, builds the context, reads the driver's abilities and
// only then publishes the window through globals that the drawing layers use. Each frame ends in
// flipBackBuffer, which finishes the 2D image, swaps, handles events and may switch back to full
// screen. The offsets and actual size describe the game area inside the back buffer, and viewport,
// scissor, bars and screenshots all derive from them. A throwaway probe window takes the same
// creation path but skips everything that touches shared state.
KGLEntryPoints g_glEntryPoints;
// Equals the game height except inside paintBars, which raises it to the back buffer height while
// it draws in back buffer pixels.
std::int32_t g_glFlipHeight = 0;

namespace {

// A class name apart from the game's, so that failCreation on the probe can't unregister the game
// window's class.
constexpr const char16_t* kProbeClass = u"__morva_opengl_acceltest_class_";
constexpr const char* kProbeTitle = "_morva_test_opengl_acceleration";
constexpr BYTE kDepthBits = 32;
// Clamping to the edge became core in OpenGL 1.2, so from there on no extension has to be listed
// for it.
constexpr double kEdgeClampVersion = 1.2;
// OpenGL 1.x guarantees at least eight lights, so indices 0 to 7 exist on every driver.
constexpr int kMaxLights = 8;

// Not an owner. It is set late in creation and again by toggleFullScreen, and cleared by the
// destructor or failCreation if it still names that window.
KWindowGL* g_currentGL = nullptr;

const char* supported(bool on) { return on ? "supported" : "NOT supported"; }

// Null becomes an empty string. The cast to unsigned char is needed because tolower is undefined
// for negative values, which a plain char above 127 can give.
std::string lower(const char* text) {
    std::string s = text ? text : "";
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// glGetString returns null without a current context, so callers have to cope with null.
const char* glText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

// One missing entry point fails the whole group, so a feature is reported either complete or not
// at all. A null lookup counts as nothing found.
bool allFound(PROC (*lookup)(LPCSTR), std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (!lookup || !lookup(n)) return false;
    return true;
}

}  // namespace

KWindowGL::KWindowGL(bool wantDepthBuffer) : KWindow(wantDepthBuffer) {}

// The shared objects go first, while the render context still exists, because closeWindow deletes
// it. The globals are cleared only where they still name this window, so destroying an old window
// can't detach a newer one.
KWindowGL::~KWindowGL() {
    if (!isTestWindow_) {
        if (window_) ClipCursor(nullptr);
        KTextFace::releaseSharedBatch();
        releaseWindowInput();
        if (renderContext_) {
            glLayerReleaseBatches();
            // During a re-creation the pictures stay, as their OpenGL objects are meant to outlive
            // this context.
            if (!s_recreating) glLayerReleasePictures();
        }
        if (g_currentGL == this) g_currentGL = nullptr;
        if (KMiscTools::getCurrentWindow() == this) KMiscTools::setCurrentWindow(nullptr);
        if (getCurrentWindow() == this) setCurrentWindow(nullptr);
    }
    closeWindow();
}

KWindowGL* KWindowGL::getCurrentGLWindow() { return g_currentGL; }

// Formats into a fixed buffer, so longer messages are cut off. The result is passed on through
// "%s", since a percent sign in a driver string would otherwise be read as a format.
void KWindowGL::log(const char* format, ...) const {
    if (isTestWindow_) return;   // the acceleration probe logs nothing
    char text[kLogMessageSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    KMiscTools::log("%s", text);
}

const char16_t* KWindowGL::className() const {
    return isTestWindow_ ? kProbeClass : KMiscTools::getWindowClassName();
}

// strstr also finds names inside longer names, so a match counts only between spaces or the ends
// of the list. Looking for "GL_EXT_texture" in "GL_EXT_texture3D GL_EXT_texture", the first hit is
// followed by '3' and rejected; the search goes on 14 characters later and accepts the second.
bool KWindowGL::hasExtension(const char* list, const char* name) {
    if (!list || !name || !*name) return false;
    std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        // The test for the start of the list comes first, so p[-1] is never read in front of it.
        bool startOk = p == list || p[-1] == ' ';
        bool endOk = p[n] == '\0' || p[n] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

// Works only from its arguments and touches no window state, so it can be run on made-up strings.
// Any string may be null: a null version counts as 1.0, and a null extension list leaves every
// extension-based ability off.
KWindowGL::Capabilities KWindowGL::readCapabilities(const char* version, const char* vendor, const char* renderer,
                                                    const char* extensions, PROC (*lookup)(LPCSTR)) {
    Capabilities c;
    // atof stops at the first character that doesn't fit a number, so "2.1.0 build 5" gives 2.1.
    c.version = version ? std::atof(version) : 1.0;
    // "GDI Generic" is the software renderer built into Windows, so it alone clears
    // hardwareAccelerated. A match on the vendor only raises the warning.
    if (lower(renderer).find("gdi generic") != std::string::npos) {
        c.hardwareAccelerated = false;
        c.softwareWarning = true;
    } else if (lower(vendor).find("microsoft corporation") != std::string::npos) {
        c.softwareWarning = true;
    }
    if (!extensions) return c;
    c.nonSquareTextures = hasExtension(extensions, "GL_NV_texture_rectangle") || hasExtension(extensions, "GL_EXT_texture_rectangle");
    // An ability needs both the listed extension and entry points that resolve, because the
    // drawing layers call through those pointers.
    c.swapControl = hasExtension(extensions, "GL_EXT_swap_control") && allFound(lookup, {"wglSwapIntervalEXT"});
    c.multitexture = hasExtension(extensions, "GL_ARB_multitexture") &&
                     allFound(lookup, {"glMultiTexCoord2fARB", "glActiveTextureARB", "glClientActiveTextureARB"});
    // Mode 2 wins over mode 1. Version 1.4 gives 2 whatever the list says, while version 1.1 with
    // only the SGIS name gives 1, and with neither name stays at 0.
    if (c.version >= kEdgeClampVersion || hasExtension(extensions, "GL_EXT_texture_edge_clamp")) c.clampMode = 2;
    else if (hasExtension(extensions, "GL_SGIS_texture_edge_clamp")) c.clampMode = 1;
    c.vertexBuffers = hasExtension(extensions, "GL_ARB_vertex_buffer_object") &&
                      allFound(lookup, {"glGenBuffersARB", "glBindBufferARB", "glBufferDataARB", "glDeleteBuffersARB"});
    c.pixelShaders = hasExtension(extensions, "GL_ARB_shading_language_100") && hasExtension(extensions, "GL_ARB_shader_objects") &&
                     allFound(lookup, {"glProgramStringARB", "glBindProgramARB", "glGenProgramsARB", "glDeleteProgramsARB",
                                       "glProgramLocalParameter4fARB"});
    return c;
}

// Needs the render context to be current, because wglGetProcAddress answers for the current
// context, and needs the ability flags to be set already. Pointers of unsupported groups stay
// null.
void KWindowGL::loadEntryPoints() {
    KGLEntryPoints e;
    if (multitexture_) {
        e.multiTexCoord2f = reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(wglGetProcAddress("glMultiTexCoord2fARB"));
        e.activeTexture = reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(wglGetProcAddress("glActiveTextureARB"));
        e.clientActiveTexture = reinterpret_cast<PFNGLCLIENTACTIVETEXTUREARBPROC>(wglGetProcAddress("glClientActiveTextureARB"));
    }
    if (vertexBuffers_) {
        e.genBuffers = reinterpret_cast<PFNGLGENBUFFERSARBPROC>(wglGetProcAddress("glGenBuffersARB"));
        e.bindBuffer = reinterpret_cast<PFNGLBINDBUFFERARBPROC>(wglGetProcAddress("glBindBufferARB"));
        e.bufferData = reinterpret_cast<PFNGLBUFFERDATAARBPROC>(wglGetProcAddress("glBufferDataARB"));
        e.deleteBuffers = reinterpret_cast<PFNGLDELETEBUFFERSARBPROC>(wglGetProcAddress("glDeleteBuffersARB"));
    }
    if (pixelShaders_) {
        e.programString = reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(wglGetProcAddress("glProgramStringARB"));
        e.bindProgram = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(wglGetProcAddress("glBindProgramARB"));
        e.genPrograms = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(wglGetProcAddress("glGenProgramsARB"));
        e.deletePrograms = reinterpret_cast<PFNGLDELETEPROGRAMSARBPROC>(wglGetProcAddress("glDeleteProgramsARB"));
        e.programLocalParameter4f =
            reinterpret_cast<PFNGLPROGRAMLOCALPARAMETER4FARBPROC>(wglGetProcAddress("glProgramLocalParameter4fARB"));
    }
    if (swapControl_) e.swapInterval = reinterpret_cast<BOOL (*)(int)>(wglGetProcAddress("wglSwapIntervalEXT"));
    // The table is replaced as a whole, so no pointer from an earlier context survives when the
    // new one lacks that ability.
    g_glEntryPoints = e;
}

// Asks for the mode in depth_ and the back buffer size, so these must be settled before the call.
// Only the fields named in dmFields count, which leaves the refresh rate to the driver.
// CDS_FULLSCREEN makes the change temporary; ChangeDisplaySettingsW with a null mode undoes it.
bool KWindowGL::changeToFullScreenMode() {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmBitsPerPel = static_cast<DWORD>(depth_);
    mode.dmPelsWidth = static_cast<DWORD>(backBufferWidth_);
    mode.dmPelsHeight = static_cast<DWORD>(backBufferHeight_);
    return ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

// Places the game area inside the back buffer. With bars the offset is above zero on the barred
// axis.
void KWindowGL::setGameAreaViewport() { glViewport(offsetX_, offsetY_, actualWidth_, actualHeight_); }

// A cap of zero or more waits for the vertical blank, a negative one swaps at once: 60 gives
// interval 1, -1 gives 0. Nothing happens before the entry points are loaded, which is why
// creation calls this again at its end.
void KWindowGL::applySwapInterval() {
    if (swapControl_ && g_glEntryPoints.swapInterval) g_glEntryPoints.swapInterval(frameRateCap_ >= 0 ? 1 : 0);
}

// Releases in reverse order of creation: the context must not be current when deleted, and
// ReleaseDC still needs the window. Every handle is nulled once released, so calling this twice,
// or on a half-built window, does no harm.
void KWindowGL::closeWindow() {
    if (renderContext_) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(renderContext_);
        renderContext_ = nullptr;
    }
    if (deviceContext_) {
        ReleaseDC(window_, deviceContext_);
        deviceContext_ = nullptr;
    }
    // The window handle is tested too, because fullScreen_ may be set while no window exists.
    if (fullScreen_ && window_) {
        ChangeDisplaySettingsW(nullptr, 0);
        log("OpenGL: switched back to windowed mode");
    }
    if (accelerators_) {
        DestroyAcceleratorTable(accelerators_);
        accelerators_ = nullptr;
    }
    if (window_) {
        // The procedure's view of this object ends with the window.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        // Compared first, so that a handle belonging to another window isn't wiped.
        if (!isTestWindow_ && s_windowHandle == window_) s_windowHandle = nullptr;
        window_ = nullptr;
        log("OpenGL: cleaned up");
    }
}

// Serves failures at any stage, so it undoes only what is there. The class is unregistered last,
// because Windows refuses that while a window of the class exists.
bool KWindowGL::failCreation() {
    if (!isTestWindow_) {
        // createGameWindow sets g_currentGL just before it starts the window input, so this tells
        // whether there is input to release.
        if (g_currentGL == this) {
            releaseWindowInput();
            g_currentGL = nullptr;
        }
        if (KMiscTools::getCurrentWindow() == this) KMiscTools::setCurrentWindow(nullptr);
        if (getCurrentWindow() == this) setCurrentWindow(nullptr);
    }
    closeWindow();
    UnregisterClassW(className(), GetModuleHandleW(nullptr));
    return false;
}

// Also used to re-create a live window: the old one is closed first and a new one built. The last
// checks, on texture size and render targets, run after the window has been published, so a
// failure there must also take the globals down through failCreation.
bool KWindowGL::createGameWindow(std::int32_t width, std::int32_t height, std::int32_t depth, bool windowed,
                                 const char* title) {
    // A context that carries the lists over to the new window's context.
    HGLRC carrier = nullptr;
    // closeWindow below deletes the old context before the new one exists. Shared OpenGL objects
    // live as long as one context of the group does, so this extra context bridges the gap.
    if (s_recreating && renderContext_ && deviceContext_) {
        carrier = wglCreateContext(deviceContext_);
        if (carrier) wglShareLists(renderContext_, carrier);
    }
    if (!isTestWindow_) storeTitle(title);
    closeWindow();

    log("OpenGL: creating %dx%d game window (%s mode)", width, height, windowed ? "windowed" : "fullscreen");
    if (!registerWindowClass(className())) {
        log("OpenGL: RegisterClassEx ERROR");
        if (carrier) wglDeleteContext(carrier);
        return false;
    }

    takeCreationMode("OpenGL", width, height, depth, windowed, backBufferWidth_, backBufferHeight_);
    DEVMODEW desktop{};
    desktop.dmSize = sizeof desktop;
    EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &desktop);
    // A depth of -1 means the desktop's own: on a 32-bit desktop it becomes 32. The desktop is
    // read before any mode switch, while it still reports its normal settings.
    depth_ = depth == -1 ? static_cast<std::int32_t>(desktop.dmBitsPerPel) : depth;
    refreshRate_ = static_cast<std::int32_t>(desktop.dmDisplayFrequency);

    if (fullScreen_) {
        if (changeToFullScreenMode()) {
            log("OpenGL: switched to fullscreen mode, %dx%dx%d", backBufferWidth_, backBufferHeight_, depth_);
        } else {
            log("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
            // Cleared so that closeWindow won't restore a display mode that was never changed, and
            // so that the window is placed as a windowed one.
            fullScreen_ = false;
            runAspectCorrection("OpenGL", 0, 0, backBufferWidth_, backBufferHeight_);
        }
    }

    if (!createPlacedWindow(className(), title, actualWidth_, actualHeight_)) {
        log("OpenGL: CreateWindowEx ERROR");
        if (carrier) wglDeleteContext(carrier);
        return failCreation();
    }
    // The probe stores neither value, so the shared handle goes on naming the game window.
    if (!isTestWindow_) {
        s_windowHandle = window_;
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // Covers the whole back buffer rather than just the game area, because the bars are painted in
    // the remainder.
    if (fullScreen_) SetWindowPos(window_, nullptr, 0, 0, backBufferWidth_, backBufferHeight_, SWP_NOZORDER | SWP_NOREDRAW);
    if (!isTestWindow_) {
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
        SetFocus(window_);
    }

    // The depths are requests: ChoosePixelFormat returns the closest format on offer. The format
    // has to be set before the context is created, and Windows allows setting it only once per
    // window.
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = static_cast<BYTE>(depth_);
    pfd.cDepthBits = wantDepthBuffer_ ? kDepthBits : 0;
    deviceContext_ = GetDC(window_);
    int format = ChoosePixelFormat(deviceContext_, &pfd);
    // The chain stops at the first step that fails, leaving later handles null for closeWindow to
    // skip.
    const char* failure = nullptr;
    if (!format) failure = "OpenGL: ChoosePixelFormat ERROR";
    else if (!SetPixelFormat(deviceContext_, format, &pfd)) failure = "OpenGL: SetPixelFormat ERROR";
    else if (!(renderContext_ = wglCreateContext(deviceContext_))) failure = "OpenGL: wglCreateContext ERROR";
    else if (!wglMakeCurrent(deviceContext_, renderContext_)) failure = "OpenGL: wglMakeCurrent ERROR";
    if (failure) {
        log("%s", failure);
        if (carrier) wglDeleteContext(carrier);
        return failCreation();
    }
    // Done before anything is drawn, since the receiving context must not yet hold objects of its
    // own when it joins the sharing group.
    if (carrier) {
        wglShareLists(carrier, renderContext_);
        wglDeleteContext(carrier);   // pictures and shaders live on in the new context
    }

    viewWidth_ = gameWidth_;
    viewHeight_ = gameHeight_;
    renderTargetActive_ = false;
    if (!isTestWindow_) {
        // Set before the flips below, which may already draw rectangles through the layers.
        g_glFlipHeight = gameHeight_;
        glShadeModel(GL_SMOOTH);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, gameWidth_, 0, gameHeight_, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        setGameAreaViewport();
        // Clear and swap run twice because there are two buffers; after one pass the other could
        // still show leftover contents.
        for (int pass = 0; pass < 2; ++pass) {
            glClearColor(0, 0, 0, 1);
            glClearDepth(1.0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            flipBackBuffer(true);
        }
        log("OpenGL: game window successfully created, actual size is %dx%d", actualWidth_, actualHeight_);
    }

    const char* versionText = glText(GL_VERSION);
    const char* vendor = glText(GL_VENDOR);
    const char* renderer = glText(GL_RENDERER);
    const char* extensions = glText(GL_EXTENSIONS);
    // The lookup works only with a current context, so this can't move above wglMakeCurrent. The
    // probe runs it too, as its result is what isHardwareAccelerated reads.
    Capabilities caps = readCapabilities(versionText, vendor, renderer, extensions, &wglGetProcAddress);
    version_ = caps.version;
    log("OpenGL: system supports version %g", version_);
    std::snprintf(adapterName_, sizeof adapterName_, "%s", renderer ? renderer : "");
    log("OpenGL: display adapter is '%s' '%s'", vendor ? vendor : "", renderer ? renderer : "");
    hardwareAccelerated_ = caps.hardwareAccelerated;
    if (caps.softwareWarning) log("OpenGL: driver seems to do software rendering");

    // Starts at zero so that a failed query can be told apart: the default size is then used, and
    // the minimum check further down is skipped.
    GLint reported = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &reported);
    maxTextureSize_ = reported ? reported : kGLDefaultMaxTextureSize;
    maxTextureWidth_ = maxTextureHeight_ = maxTextureSize_;
    log("OpenGL: display adapter supports %dx%d textures", maxTextureSize_, maxTextureSize_);

    nonSquareTextures_ = caps.nonSquareTextures;
    swapControl_ = caps.swapControl;
    multitexture_ = caps.multitexture;
    clampMode_ = caps.clampMode;
    vertexBuffers_ = caps.vertexBuffers;
    pixelShaders_ = caps.pixelShaders;

    using ExtensionsARB = const char* (*)(HDC);
    using ExtensionsEXT = const char* (*)();
    // The ARB function takes a device context, the EXT one takes nothing. If neither exists the
    // list stays null, hasExtension answers false and render targets are off.
    const char* wglExtensions = nullptr;
    if (auto arb = reinterpret_cast<ExtensionsARB>(wglGetProcAddress("wglGetExtensionsStringARB"))) wglExtensions = arb(deviceContext_);
    else if (auto ext = reinterpret_cast<ExtensionsEXT>(wglGetProcAddress("wglGetExtensionsStringEXT"))) wglExtensions = ext();
    renderTargets_ = hasExtension(wglExtensions, "WGL_ARB_pbuffer") && hasExtension(wglExtensions, "WGL_ARB_render_texture") &&
                     hasExtension(wglExtensions, "WGL_ARB_pixel_format") &&
                     allFound(&wglGetProcAddress, {"wglChoosePixelFormatARB", "wglCreatePbufferARB", "wglGetPbufferDCARB",
                                                   "wglReleasePbufferDCARB", "wglDestroyPbufferARB", "wglBindTexImageARB",
                                                   "wglReleaseTexImageARB", "wglQueryPbufferARB"});

    log("OpenGL: non-square textures are %s", supported(nonSquareTextures_));
    log("OpenGL: wait for vertical blank is %s", supported(swapControl_));
    log("OpenGL: multitexturing is %s", supported(multitexture_));
    log("OpenGL: clamp to edge is %s", supported(clampMode_ != 0));
    log("OpenGL: render targets are %s", supported(renderTargets_));
    log("OpenGL: VBOs are %s", supported(vertexBuffers_));
    log("OpenGL: pixel shaders are %s", supported(pixelShaders_));
    // Leaves fixed-function texturing in charge until a shader is set. Guarded because the enum is
    // invalid on drivers without the extension.
    if (pixelShaders_) glDisable(GL_FRAGMENT_PROGRAM_ARB);

    if (!isTestWindow_ && fullScreen_) confineCursor();
    viewWidth_ = gameWidth_;
    viewHeight_ = gameHeight_;
    renderTargetActive_ = false;

    // The entry points come first, as the layers call through them; the globals follow once the
    // window can be drawn to.
    if (!isTestWindow_) {
        loadEntryPoints();
        glLayerBindWindow(this);
        g_currentGL = this;
        initWindowInput(this);
        if (fullScreen_) confineCursor();
        else setMouseTransform(0, 0, 1.0f);
        KMiscTools::setCurrentWindow(this);
        setCurrentWindow(this);
        // With a minimum of 2048, a driver reporting 1024 fails here.
        if (reported > 0 && (reported < minTextureSize_)) {
            log("OpenGL: minimum requirement of %dx%d textures not met, ERROR", minTextureSize_, minTextureSize_);
            return failCreation();
        }
        // Listed extensions aren't taken as proof: the layer tries a render target for real, but
        // only when the game requires them.
        if ((requirementFlags_ & kRequireRenderTargets) && !glLayerRenderTargetTest()) {
            log("OpenGL: render target test failed");
            log("OpenGL: GL extensions: %s", extensions ? extensions : "");
            if (wglExtensions) log("OpenGL: WGL extensions: %s", wglExtensions);
            log("OpenGL: minimum requirement of render targets support not met, ERROR");
            return failCreation();
        }
        // Applies a frame rate cap that was set before the window existed.
        applySwapInterval();
    }

    resetFrameTime();
    processEvents();
    return true;
}

// The probe runs once and later calls return the stored answer. The probe is marked as a test
// window before creation, which keeps it from being shown, logged or published.
bool KWindowGL::isHardwareAccelerated() {
    if (accelerationProbed_) return hardwareAccelerated_;
    accelerationProbed_ = true;
    {
        // The inner block ends the probe's life before the game's context is restored; its
        // destructor makes no context current, so restoring earlier would be undone.
        KWindowGL probe(false);
        probe.isTestWindow_ = true;
        probe.createGameWindow(kProbeWidth, kProbeHeight, -1, true, kProbeTitle);
        hardwareAccelerated_ = probe.hardwareAccelerated_;
    }
    // The probe left no context current: the game window's goes back.
    if (renderContext_ && deviceContext_) wglMakeCurrent(deviceContext_, renderContext_);
    return hardwareAccelerated_;
}

// The values are read only while a window is being created, so they have to be set beforehand. The
// video memory minimum is ignored.
void KWindowGL::setRequirements(std::int32_t minTextureSize, std::uint32_t, std::uint32_t flags) {
    minTextureSize_ = minTextureSize;
    requirementFlags_ = flags;
}

void KWindowGL::setMaxFrameRate(std::int32_t framesPerSecond) {
    frameRateCap_ = framesPerSecond;
    applySwapInterval();
}

// Keeps the window and its context, so textures and shaders stay valid. Returns true when the mode
// already matches, and false without a window or when the display refuses the mode, in which case
// the window ends up windowed.
bool KWindowGL::toggleFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) return true;
    if (!window_) return false;
    // Kept in game coordinates, because the scale and offsets change below; the pointer is put
    // back on the same game position at the end.
    std::int32_t gameX = getMouseX();
    std::int32_t gameY = getMouseY();
    fullScreen_ = fullScreen;
    ClipCursor(nullptr);
    bool result = true;
    DEVMODEW desktop{};
    desktop.dmSize = sizeof desktop;

    if (fullScreen_) {
        runAspectCorrection("OpenGL", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), backBufferWidth_,
                            backBufferHeight_);
        EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &desktop);
        depth_ = static_cast<std::int32_t>(desktop.dmBitsPerPel);
        refreshRate_ = static_cast<std::int32_t>(desktop.dmDisplayFrequency);
        log("OpenGL: toggling display mode to fullscreen");
        if (changeToFullScreenMode()) {
            log("OpenGL: toggled to fullscreen mode, %dx%dx%d", backBufferWidth_, backBufferHeight_, depth_);
            // A popup style drops border and title bar, and SWP_FRAMECHANGED makes Windows apply
            // the new style.
            SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP | WS_VISIBLE));
            SetWindowPos(window_, nullptr, 0, 0, backBufferWidth_, backBufferHeight_, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
            setGameAreaViewport();
            confineCursor();
        } else {
            log("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
            fullScreen_ = false;
            result = false;
        }
    } else {
        log("OpenGL: toggling to windowed mode");
    }

    // A second test rather than an else, because a refused full-screen switch has just cleared the
    // flag and needs the same path back. The desktop mode is restored before its depth is read, so
    // depth_ doesn't keep the full-screen value.
    if (!fullScreen_) {
        ChangeDisplaySettingsW(nullptr, 0);
        runAspectCorrection("OpenGL", 0, 0, backBufferWidth_, backBufferHeight_);
        EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &desktop);
        depth_ = static_cast<std::int32_t>(desktop.dmBitsPerPel);
        placeWindowedCentred();
        setGameAreaViewport();
    }

    viewWidth_ = gameWidth_;
    viewHeight_ = gameHeight_;
    renderTargetActive_ = false;
    glLayerBindWindow(this);
    g_currentGL = this;
    KMiscTools::setCurrentWindow(this);
    setCurrentWindow(this);
    initWindowInput(this);
    if (fullScreen_) confineCursor();
    setMousePosition(gameX, gameY);
    // glClear obeys the scissor, so with it on, old pixels would stay where the bars go.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    flipBackBuffer(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With bars, a scissor on the game area is the resting state, which setClipRect also returns
    // to when a clip ends.
    if (aspectActive_) {
        glScissor(offsetX_, offsetY_, actualWidth_, actualHeight_);
        glEnable(GL_SCISSOR_TEST);
    }
    if (systemCursorShown_) {
        if (isMouseCursorHidden()) hideSystemCursor();
        systemCursorShown_ = false;
    }
    applySwapInterval();
    resetFrameTime();
    processEvents();
    return result;
}

// The first two strips are drawn in game units and cover the right and bottom edges, at 800 wide
// from 799.5 to 802. The bars then need a view over the whole back buffer in its own pixels.
void KWindowGL::paintBars() {
    auto gw = static_cast<float>(gameWidth_);
    auto gh = static_cast<float>(gameHeight_);
    glLayerFillRect(gw - 0.5f, -1, gw + 2, gh + 1, 0, 0, 0, 1);
    glLayerFillRect(-1, gh - 0.5f, gw + 1, gh + 2, 0, 0, 0, 1);
    if (offsetX_ <= 0 && offsetY_ <= 0) return;
    glViewport(0, 0, backBufferWidth_, backBufferHeight_);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, backBufferWidth_, 0, backBufferHeight_, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_SCISSOR_TEST);
    // The fills below are given in back buffer pixels, so y has to be turned over by that height.
    g_glFlipHeight = backBufferHeight_;
    auto ox = static_cast<float>(offsetX_);
    auto oy = static_cast<float>(offsetY_);
    auto aw = static_cast<float>(actualWidth_);
    auto ah = static_cast<float>(actualHeight_);
    // Bars lie on one axis. For a 1440x1080 area in a 1920x1080 buffer the offset is 240: the left
    // bar ends at 240, the right one runs from 1680 to 1921, one past the edge.
    if (offsetX_ > 0) {
        glLayerFillRect(-1, -1, ox, ah + 1, 0, 0, 0, 1);
        glLayerFillRect(ox + aw, -1, 2 * ox + aw + 1, ah + 1, 0, 0, 0, 1);
    } else {
        glLayerFillRect(-1, -1, aw + 1, oy, 0, 0, 0, 1);
        glLayerFillRect(-1, oy + ah, aw + 1, 2 * oy + ah + 1, 0, 0, 0, 1);
    }
    // Viewport, scissor, view and flip height all go back, or everything drawn next would be
    // misplaced.
    setGameAreaViewport();
    glScissor(offsetX_, offsetY_, actualWidth_, actualHeight_);
    glEnable(GL_SCISSOR_TEST);
    setDefaultWorldView();
    g_glFlipHeight = gameHeight_;
}

// The order matters: the clip ends first so it can't cut the cursor or overlays, and the default
// view puts the bars and dimming in plain game coordinates. Returns 0 on every path.
std::int32_t KWindowGL::flipBackBuffer(bool waitWhileInactive) {
    if (!window_ || !IsWindow(window_)) return 0;
    if (fullScreen_) confineCursor();
    if (clipActive_) setClipRect(false, 0, 0, 0, 0);
    if (softwareCursor_ && !systemCursorShown_ && hasFocus()) drawSoftwareCursor();
    setDefaultWorldView();
    if (aspectActive_) paintBars();
    // Dims by laying black over the picture: a brightness of 0.75 gives an alpha of 0.25. At 1 or
    // above nothing is drawn.
    if (brightness_ < 1.0f)
        glLayerFillRect(-1, -1, static_cast<float>(gameWidth_ + 1), static_cast<float>(gameHeight_ + 1), 0, 0, 0, 1.0f - brightness_);
    SwapBuffers(deviceContext_);
    glLayerEndFrame();
    processEvents();
    if (waitWhileInactive) this->waitWhileInactive();
    paceAndMeasureFrame();
    setGameAreaViewport();
    if (returnToFullScreen_) {
        // Cleared first: the switch flips a frame of its own.
        returnToFullScreen_ = false;
        toggleFullScreen(true);
    }
    return 0;
}

// Only stores the colour; it is used when setWorldView is asked to clear.
void KWindowGL::setClearColor(float r, float g, float b, float a) {
    clearColourGL_[0] = r;
    clearColourGL_[1] = g;
    clearColourGL_[2] = b;
    clearColourGL_[3] = a;
}

// Ends any clip, then rebuilds projection and model view from scratch, so views replace each other
// and don't add up.
void KWindowGL::setWorldView(float x, float y, float angle, float zoom, bool clear) {
    if (clipActive_) setClipRect(false, 0, 0, 0, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A render target gets its vertical axis turned over compared with the window.
    if (!renderTargetActive_) glOrtho(0, viewWidth_, 0, viewHeight_, -100, 100);
    else glOrtho(0, viewWidth_, viewHeight_, 0, -100, 100);
    if (clear) {
        glClearColor(clearColourGL_[0], clearColourGL_[1], clearColourGL_[2], clearColourGL_[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (!renderTargetActive_) {
        // OpenGL applies the last call first: move the view's centre to the origin, scale, rotate,
        // move back plus x and y. In an 800x600 view at zoom 2, the point (500, 300) becomes (100,
        // 0), then (200, 0), then (600, 300).
        glTranslatef(static_cast<float>(viewWidth_ / 2) + x, static_cast<float>(viewHeight_ / 2) + y, 0);
        glRotatef(angle, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-static_cast<float>(viewWidth_ / 2), -static_cast<float>(viewHeight_ / 2), 0);
    } else {
        // Here zoom and rotation centre on the game size, not the target's. At zoom 1 and angle 0
        // the vertical steps add up to the view height: with 256 and a game height of 600, 600 -
        // 300 + 300 - 344 = 256. That matches the shift in setWorldMatrix.
        glTranslatef(0, static_cast<float>(viewHeight_ - gameHeight_), 0);
        glTranslatef(x, y, 0);
        glTranslatef(static_cast<float>(gameWidth_ / 2), static_cast<float>(gameHeight_ / 2), 0);
        glRotatef(angle, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-static_cast<float>(gameWidth_ / 2), -static_cast<float>(gameHeight_ / 2), 0);
        glTranslatef(0, static_cast<float>(gameHeight_), 0);
    }
}

// The two opposite shifts around the matrix make it act about the game's top edge instead of
// OpenGL's bottom. With a flip height of 600 and a scale of 2, the top edge at 600 becomes 0,
// stays 0 and returns to 600.
void KWindowGL::setWorldMatrix(const KMatrix& matrix) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (renderTargetActive_) glTranslatef(0, static_cast<float>(viewHeight_), 0);
    // The matrix's row-vector layout is OpenGL's column-major layout.
    glTranslatef(0, static_cast<float>(g_glFlipHeight), 0);
    glMultMatrixf(&matrix.m[0][0]);
    glTranslatef(0, -static_cast<float>(g_glFlipHeight), 0);
}

// Takes game coordinates with y downwards, while glScissor counts from the bottom. Clamping keeps
// the rectangle inside the view, and x1 and y1 are expected not to exceed x2 and y2.
void KWindowGL::setClipRect(bool enable, float x1, float y1, float x2, float y2) {
    if (enable) {
        auto vw = static_cast<float>(viewWidth_);
        auto vh = static_cast<float>(viewHeight_);
        x1 = std::clamp(x1, 0.0f, vw);
        x2 = std::clamp(x2, 0.0f, vw);
        y1 = std::clamp(y1, 0.0f, vh);
        y2 = std::clamp(y2, 0.0f, vh);
        auto ix1 = static_cast<int>(x1), iy1 = static_cast<int>(y1), ix2 = static_cast<int>(x2), iy2 = static_cast<int>(y2);
        if (renderTargetActive_) {
            glScissor(ix1, iy1, ix2 - ix1, iy2 - iy1);
        } else {
            // At least 1, so a view without size can't cause a division by zero.
            int vwi = std::max(1, viewWidth_), vhi = std::max(1, viewHeight_);
            // Edges are scaled instead of sizes, so neighbouring rectangles meet without a gap. An
            // 800x600 view on a 1440x1080 area at offset (240, 0) turns the clip (100, 50)-(300,
            // 150) into left 420, right 780, top 990 and bottom 810, so the scissor is 360x180.
            int left = offsetX_ + ix1 * actualWidth_ / vwi;
            int right = offsetX_ + ix2 * actualWidth_ / vwi;
            int top = offsetY_ + actualHeight_ - iy1 * actualHeight_ / vhi;
            int bottom = offsetY_ + actualHeight_ - iy2 * actualHeight_ / vhi;
            glScissor(left, bottom, right - left, top - bottom);
        }
        glEnable(GL_SCISSOR_TEST);
        clipActive_ = true;
        clipRect_[0] = x1;
        clipRect_[1] = y1;
        clipRect_[2] = x2;
        clipRect_[3] = y2;
        return;
    }
    // Ending a clip that isn't active changes nothing, so callers needn't check.
    if (!clipActive_) return;
    if (aspectActive_) glScissor(offsetX_, offsetY_, actualWidth_, actualHeight_);
    else glDisable(GL_SCISSOR_TEST);
    clipActive_ = false;
}

void KWindowGL::begin3DMode(bool clearDepth, bool depthWrite, std::int32_t cullMode) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    // Back faces are the ones dropped; the mode decides which winding counts as front. 2 takes
    // counter-clockwise, other non-zero values clockwise, and 0 draws both sides.
    if (cullMode != 0) {
        glEnable(GL_CULL_FACE);
        glFrontFace(cullMode == 2 ? GL_CCW : GL_CW);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glClearDepth(1.0);
    if (clearDepth) glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// The view matrix is folded into the projection, so the model view holds only the world matrix.
// Both parts are kept and reloaded together, so kinds 0 and 1 may be set in either order. Other
// kinds than 0 to 2 are ignored.
void KWindowGL::setMatrix(std::int32_t kind, const KMatrix& matrix) {
    if (kind == 0 || kind == 1) {
        if (kind == 0) projectionMatrix_ = matrix;
        else viewMatrix_ = matrix;
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(&projectionMatrix_.m[0][0]);
        glMultMatrixf(&viewMatrix_.m[0][0]);
        glMatrixMode(GL_MODELVIEW);
    } else if (kind == 2) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&matrix.m[0][0]);
    }
}

void KWindowGL::setAmbientLight(float r, float g, float b, float a) {
    GLfloat colour[4] = {r, g, b, a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, colour);
}

// An index outside 0 to 7 is ignored. A null record switches off that one light and leaves
// lighting itself on.
void KWindowGL::setLight(std::int32_t index, const KLightRecord* light) {
    if (index < 0 || index >= kMaxLights) return;
    GLenum id = GL_LIGHT0 + static_cast<GLenum>(index);
    if (!light) {
        glDisable(id);
        return;
    }
    // OpenGL transforms a light's position by the model view matrix current at the call. With
    // identity loaded it is taken as world space, which fits since setMatrix keeps the view out of
    // this matrix; the pop brings the world matrix back.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const GLfloat black[4] = {0, 0, 0, 1};
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat diffuse[4] = {light->r, light->g, light->b, light->a};
    glLightfv(id, GL_AMBIENT, black);
    glLightfv(id, GL_DIFFUSE, diffuse);
    glLightfv(id, GL_SPECULAR, white);
    GLfloat position[4];
    // A fourth component of 0 makes this a direction without distance falloff, 1 makes it a place.
    if (light->type == 1) {
        position[0] = light->dx; position[1] = light->dy; position[2] = light->dz; position[3] = 0;
    } else {
        position[0] = light->x; position[1] = light->y; position[2] = light->z; position[3] = 1;
    }
    glLightfv(id, GL_POSITION, position);
    // The factor is 1 / (a0 + a1 * d + a2 * d * d): with 1, 0 and 0.01, a distance of 10 halves
    // the light.
    glLightf(id, GL_CONSTANT_ATTENUATION, light->attenuation0);
    glLightf(id, GL_LINEAR_ATTENUATION, light->attenuation1);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light->attenuation2);
    // Resets the front material to white, so setMaterial has to come after the lights are set.
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glEnable(id);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void KWindowGL::setMaterial(float r, float g, float b, float a) {
    const GLfloat diffuse[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
}

// Leaves the matrices and the single lights as they are. 2D drawing needs a new view first, and
// lights still enabled shine again once lighting is back on.
void KWindowGL::end3DMode() {
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const GLfloat black[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
}

// Reads the back buffer, whose contents are undefined after a swap, so call it once the frame is
// drawn and before flipBackBuffer. The bars are left out, and a zero width or height selects the
// game size.
bool KWindowGL::saveBackBuffer(const char* path, std::int32_t imageFormat, std::int32_t width, std::int32_t height) {
    if (!path || actualWidth_ <= 0 || actualHeight_ <= 0) return false;
    if (width == 0 || height == 0) {
        width = gameWidth_;
        height = gameHeight_;
    }
    std::vector<unsigned char> rgb(static_cast<std::size_t>(actualWidth_) * actualHeight_ * 3);
    // Rows are packed without padding. With the default alignment of 4, a row 801 pixels wide
    // would take 2404 bytes instead of 2403 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(offsetX_, offsetY_, actualWidth_, actualHeight_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    auto* pixels = new std::uint32_t[static_cast<std::size_t>(actualWidth_) * actualHeight_];
    for (std::int32_t row = 0; row < actualHeight_; ++row) {
        // OpenGL delivers the bottom row first, so rows are taken in reverse: at a height of 600,
        // image row 0 comes from row 599.
        const unsigned char* src = rgb.data() + static_cast<std::size_t>(actualHeight_ - 1 - row) * actualWidth_ * 3;
        std::uint32_t* dst = pixels + static_cast<std::size_t>(row) * actualWidth_;
        for (std::int32_t x = 0; x < actualWidth_; ++x) dst[x] = kImagePixel(src[x * 3], src[x * 3 + 1], src[x * 3 + 2], 255);
    }
    KImage image;
    image.setImage(actualWidth_, actualHeight_, false, pixels);
    if (width != actualWidth_ || height != actualHeight_) image.resample(width, height);
    unsigned char* encoded = nullptr;
    std::size_t size = 0;
    if (!image.encodeImage(imageFormat, encoded, size)) {
        log("OpenGL: failed to encode image in format %d for saveBackBuffer", imageFormat);
        return false;
    }
    std::FILE* file = std::fopen(platform::nativePath(path).c_str(), "wb");
    bool written = file && std::fwrite(encoded, 1, size, file) == size;
    // Buffered data may be written only on closing, so a failed fclose counts as a failed save.
    if (file && std::fclose(file) != 0) written = false;
    delete[] encoded;
    return written;
}

// The shader is remembered even where the driver can't run it. Null means no shader.
void KWindowGL::setPixelShader(KPixelShader* shader) {
    pixelShader_ = shader;
    if (pixelShaders_) glLayerSetPixelShader(shader);
}

// Constants go to the shader set last, so setPixelShader comes first; without a shader the values
// are dropped.
void KWindowGL::setPixelShaderConstant(std::int32_t index, const float* values) {
    if (pixelShader_) glLayerSetPixelShaderConstant(pixelShader_, index, values);
}

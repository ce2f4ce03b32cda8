// KWindowD3D9: creation, device loss and reset, vertical sync, full-screen switching, frame end,
// 2D view, clipping, 3D state and back-buffer read-back on Direct3D 9.
#include "framework/window/KWindowD3D9.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KBatchD3D9.h"
#include "framework/graphics/KGraphicD3D9.h"
#include "framework/graphics/KPixelShaderD3D9.h"
#include "framework/image/KImage.h"
#include "framework/input/KInput.h"
#include "framework/text/KTextFace.h"
#include "platform/win32/events.h"
#include "platform/win32/files.h"
#include "platform/win32/time.h"

// Runs the game window on a Direct3D 9 device: it creates both, drives each frame, and brings the
// device back after a loss, a display switch or a change of sampling. Pictures are gathered before
// they are drawn, so methods that change device state flush them first. Between frames a scene
// stays open: creation opens it, flipBackBuffer closes it, presents and opens the next. Resets
// follow one path, releasing the layers' resources, calling Reset with presentParameters_, then
// rebuilding states, viewport, bindings and resources. The 2D view, clipping and 3D calls work on
// that same device and its open scene.
IDirect3DDevice9* g_d3d9Device = nullptr;
// The sample type accepted at creation. It stays as it is when setBackBufferMultisampled turns
// sampling off, so that the same type can be asked for again later.
D3DMULTISAMPLE_TYPE g_d3d9MultiSampleType = D3DMULTISAMPLE_NONE;
DWORD g_d3d9MultiSampleQuality = 0;

namespace {

constexpr float kPi = 3.1415927f;
constexpr int kMaxLights = 8;
constexpr int kMaxSamples = 16;
// Pause between two polls of the device while toggleFullScreen waits for it, so that the wait does
// not take a whole processor core.
constexpr DWORD kSwitchWaitMs = 3;
constexpr long kRenderTargetTestSize = 256;
static_assert(kD3D9FormatCount == 8, "the window keeps one support flag for each picture format");
constexpr const char* kFormatNames[kD3D9FormatCount] = {"X1R5G5B5", "R5G6B5",   "A1R5G5B5", "A4R4G4B4",
                                                        "R8G8B8",   "X8R8G8B8", "A8R8G8B8", "A8L8"};
// In order of preference: chooseDepthFormat takes the first entry that the adapter supports and
// that matches the back buffer.
constexpr D3DFORMAT kDepthFormats[] = {D3DFMT_D24S8, D3DFMT_D32, D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24X4S4};

// Set late in creation, just before window input starts. failCreation compares it with this window
// to decide whether input has to be released.
KWindowD3D9* g_currentD3D9 = nullptr;
// Shared by all windows of this class. Each hook may be null and is tested before its call.
KD3D9EngineHooks g_hooks;

const char* supported(bool on) { return on ? "supported" : "NOT supported"; }

// The picture quads gathered so far reach the device before anything the window does.
void flushPictures() { KGraphicD3D9::flush(); }

// Packs the channels as 0xAARRGGBB. Values outside 0 to 1 are clamped, and the fraction is cut
// rather than rounded: (1, 0.5, 0, 1) becomes 0xFFFF7F00, since 127.5 gives 127.
DWORD packColour(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<DWORD>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

D3DXMATRIX translation(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

// Direct3D multiplies row vectors from the left, so the result applies a first and b second. The
// chains of product calls below therefore read in the order in which the steps act on a point.
D3DXMATRIX product(const D3DXMATRIX& a, const D3DXMATRIX& b) {
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &a, &b);
    return m;
}

D3DXMATRIX fromKMatrix(const KMatrix& k) {
    D3DXMATRIX m;
    std::memcpy(&m.m[0][0], &k.m[0][0], sizeof(float) * 16);   // both keep rows, translation in row four
    return m;
}

// Only the diffuse colour varies. The white ambient term lets the ambient render state through
// unscaled, and no material made here glows by itself.
D3DMATERIAL9 material(float r, float g, float b, float a) {
    D3DMATERIAL9 m{};
    m.Diffuse = {r, g, b, a};
    m.Ambient = {1, 1, 1, 1};
    m.Specular = {1, 1, 1, 1};
    m.Emissive = {0, 0, 0, 0};
    m.Power = 0;
    return m;
}

// Gives the depth in the terms used for the game, not the exact bit count: R8G8B8 counts as 32,
// and every format not listed, D3DFMT_UNKNOWN included, counts as 16.
std::int32_t depthOf(D3DFORMAT format) {
    return format == D3DFMT_R8G8B8 || format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8 ? 32 : 16;
}

}  // namespace

// The default constructor of D3DXMATRIX sets no elements, so the matrix gets a defined value here
// before any view is built from it.
KWindowD3D9::KWindowD3D9(bool wantDepthBuffer) : KWindow(wantDepthBuffer) { D3DXMatrixIdentity(&world2D_); }

// The text batch and the window input are released while the device and window still exist;
// release then destroys both. The global pointers are cleared only where they still name this
// window, since another one may have taken them over.
KWindowD3D9::~KWindowD3D9() {
    if (window_) ClipCursor(nullptr);
    KTextFace::releaseSharedBatch();
    releaseWindowInput();
    release(false);
    if (g_currentD3D9 == this) g_currentD3D9 = nullptr;
    if (KMiscTools::getCurrentWindow() == this) KMiscTools::setCurrentWindow(nullptr);
    if (getCurrentWindow() == this) setCurrentWindow(nullptr);
}

KWindowD3D9* KWindowD3D9::getCurrentD3D9Window() { return g_currentD3D9; }

void KWindowD3D9::setEngineHooks(const KD3D9EngineHooks& hooks) { g_hooks = hooks; }
const KD3D9EngineHooks& KWindowD3D9::engineHooks() { return g_hooks; }

// Longer messages are cut to the buffer. The finished text is passed on as an argument of "%s", so
// a percent sign in an adapter or driver name is not read as a format again.
void KWindowD3D9::log(const char* format, ...) const {
    char text[kLogMessageSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    KMiscTools::log("%s", text);
}

// Takes down everything a creation made, and can run on a window that is only partly built,
// because each part is tested first. The order matters: the open scene ends, the layers give up
// their resources and their binding, and only then is the device released. With keepDirect3D set,
// the Direct3D object survives for a creation that follows at once.
void KWindowD3D9::release(bool keepDirect3D) {
    flushPictures();
    if (window_) ClipCursor(nullptr);
    if (device_) {
        if (inScene_) device_->EndScene();
        inScene_ = false;
        KPixelShaderD3D9::releaseDeviceResources();
        KBatchD3D9::releaseDeviceResources();
        KGraphicD3D9::releaseDeviceResources(true);
        KGraphicD3D9::bindWindow(nullptr);
        KBatchD3D9::bindWindow(nullptr);
        KPixelShaderD3D9::bindWindow(nullptr);
        if (g_d3d9Device == device_) g_d3d9Device = nullptr;
        device_->Release();
        device_ = nullptr;
    }
    if (d3d_ && !keepDirect3D) {
        d3d_->Release();
        d3d_ = nullptr;
    }
    if (accelerators_) {
        DestroyAcceleratorTable(accelerators_);
        accelerators_ = nullptr;
    }
    if (window_) {
        // DestroyWindow sends messages before it returns. With the user data cleared first, those
        // messages no longer find this object there.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        if (s_windowHandle == window_) s_windowHandle = nullptr;
        window_ = nullptr;
        log("D3D9: cleaned up");
    }
    // The object can be used for another createGameWindow call, so the state tied to the old
    // device is put back to its start.
    deviceLost_ = false;
    depthFormat_ = D3DFMT_UNKNOWN;
}

// The common exit for failures from window creation onward. It undoes the registrations if they
// were already made, and releases the Direct3D object as well. The class is unregistered last,
// because Windows refuses that while a window of the class exists. It returns false so that
// callers can return its result directly.
bool KWindowD3D9::failCreation() {
    if (g_currentD3D9 == this) {
        releaseWindowInput();
        g_currentD3D9 = nullptr;
    }
    if (KMiscTools::getCurrentWindow() == this) KMiscTools::setCurrentWindow(nullptr);
    if (getCurrentWindow() == this) setCurrentWindow(nullptr);
    release(false);
    UnregisterClassW(KMiscTools::getWindowClassName(), GetModuleHandleW(nullptr));
    return false;
}

// Picks a format that serves as both display mode and back buffer. Depths 24 and 32 try the 32 and
// 24 bit formats before R5G6B5; any other depth goes straight to R5G6B5. X1R5G5B5 is the last
// resort and is returned without a test. A request for 32 on an adapter that accepts only R5G6B5
// thus ends in a 16 bit mode.
D3DFORMAT KWindowD3D9::chooseFullScreenFormat(std::int32_t depth) const {
    auto accepted = [&](D3DFORMAT f) { return SUCCEEDED(d3d_->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, f, f, FALSE)); };
    if (depth == 24 || depth == 32) {
        for (D3DFORMAT f : {D3DFMT_X8R8G8B8, D3DFMT_R8G8B8, D3DFMT_R5G6B5})
            if (accepted(f)) return f;
        return D3DFMT_X1R5G5B5;
    }
    return accepted(D3DFMT_R5G6B5) ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5;
}

// A format has to pass two tests: it exists as a depth-stencil surface under the desktop format,
// and it can be used together with this back buffer. D3DFMT_UNKNOWN means that none did;
// fillPresentParameters then asks for no depth buffer.
D3DFORMAT KWindowD3D9::chooseDepthFormat(D3DFORMAT backBuffer) const {
    for (D3DFORMAT f : kDepthFormats) {
        if (FAILED(d3d_->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, desktopFormat_, D3DUSAGE_DEPTHSTENCIL,
                                           D3DRTYPE_SURFACE, f)))
            continue;
        if (SUCCEEDED(d3d_->CheckDepthStencilMatch(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, desktopFormat_, backBuffer, f)))
            return f;
    }
    return D3DFMT_UNKNOWN;
}

// Derives the parameters from the members, so fullScreen_, the back buffer size, depthFormat_,
// window_ and the frame rate cap must be current before the call. BackBufferFormat and the
// multisample fields are not touched here; the callers set them.
void KWindowD3D9::fillPresentParameters() {
    D3DPRESENT_PARAMETERS& pp = presentParameters_;
    pp.BackBufferWidth = static_cast<UINT>(backBufferWidth_);
    pp.BackBufferHeight = static_cast<UINT>(backBufferHeight_);
    pp.BackBufferCount = 1;
    // Direct3D 9 allows a multisampled back buffer only with the discard effect. After a present
    // the old contents of the back buffer are therefore undefined.
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = window_;
    pp.Windowed = fullScreen_ ? FALSE : TRUE;
    pp.Flags = 0;
    // Zero is required for a windowed device and means the default rate in full screen.
    pp.FullScreen_RefreshRateInHz = 0;
    // Only the sign of the cap counts here: a negative cap presents at once, while zero or more
    // waits for the vertical blank.
    pp.PresentationInterval = frameRateCap_ < 0 ? D3DPRESENT_INTERVAL_IMMEDIATE : D3DPRESENT_INTERVAL_ONE;
    pp.EnableAutoDepthStencil = depthFormat_ != D3DFMT_UNKNOWN ? TRUE : FALSE;
    pp.AutoDepthStencilFormat = depthFormat_;
}

// A new or reset device has Direct3D's own defaults, among them lighting on and back-face culling,
// which would spoil flat 2D quads. This therefore has to run after each creation and each Reset.
// In stage 0 the "current" argument is the vertex colour, so the texture is multiplied by it in
// colour and alpha.
void KWindowD3D9::setDefaultRenderStates() {
    if (!device_) return;
    IDirect3DDevice9* d = device_;
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_DITHERENABLE, FALSE);
    d->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
    d->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    d->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    d->SetPixelShader(nullptr);
}

// Does nothing when a scene is already open. The flag is set only if BeginScene succeeds, so
// endScene never ends a scene that was not begun.
void KWindowD3D9::beginScene() {
    if (device_ && !inScene_ && SUCCEEDED(device_->BeginScene())) inScene_ = true;
}

void KWindowD3D9::endScene() {
    // The gathered pictures have to be drawn while the scene is still open.
    flushPictures();
    if (device_ && inScene_) device_->EndScene();
    inScene_ = false;
}

// Needs a device and no open scene, since it begins and ends its own without looking at inScene_.
// Two passes are made because there is one back buffer besides the image on screen, and both
// should hold the colour. Clear reaches only the current viewport.
void KWindowD3D9::clearAndPresentTwice(D3DCOLOR colour) {
    for (int pass = 0; pass < 2; ++pass) {
        device_->BeginScene();
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
        device_->EndScene();
        device_->Present(nullptr, nullptr, nullptr, nullptr);
    }
}

bool KWindowD3D9::setGameAreaViewport() {
    // Pictures gathered so far belong to the old viewport and must be drawn before it changes.
    flushPictures();
    if (!device_) return false;
    // The game may fill only part of the back buffer. With offsetX_ 240 and actualWidth_ 1440, for
    // example, the viewport covers columns 240 to 1679 and the borders stay untouched.
    D3DVIEWPORT9 viewport{static_cast<DWORD>(offsetX_), static_cast<DWORD>(offsetY_), static_cast<DWORD>(actualWidth_),
                          static_cast<DWORD>(actualHeight_), 0.0f, 1.0f};
    HRESULT hr = device_->SetViewport(&viewport);
    if (FAILED(hr)) {
        log("D3D9: SetViewport returned 0x%X, ERROR", static_cast<unsigned>(hr));
        return false;
    }
    return true;
}

// Only records the size that applyView and setClipRect work with; no device state changes here.
// Unless both values are positive, the game size comes back and drawing counts as going to the
// back buffer.
void KWindowD3D9::setRenderSize(std::int32_t width, std::int32_t height) {
    if (width > 0 && height > 0) {
        viewWidth_ = width;
        viewHeight_ = height;
        renderTargetActive_ = true;
    } else {
        viewWidth_ = gameWidth_;
        viewHeight_ = gameHeight_;
        renderTargetActive_ = false;
    }
}

// Reset fails while resources in the default pool still exist, so this runs before each Reset.
// Unlike release, it leaves the layers bound to the window.
void KWindowD3D9::releaseLayers() {
    KGraphicD3D9::releaseDeviceResources(false);
    KBatchD3D9::releaseDeviceResources();
    KPixelShaderD3D9::releaseDeviceResources();
}

// Expects the layers to be released already. deviceSampleType_ follows the sampling the device
// really has, which may differ from the one asked for in presentParameters_ until the next Reset.
HRESULT KWindowD3D9::resetDevice() {
    const HRESULT hr = device_->Reset(&presentParameters_);
    if (SUCCEEDED(hr)) deviceSampleType_ = presentParameters_.MultiSampleType;
    return hr;
}

// Resets between frames, with the scene closed. The engine's loss hook runs after the layers let
// go and before Reset, so that the engine can drop its own resources in time; its reset hook runs
// once the window's states and layers are back. The pending flag is cleared first because this
// Reset also applies a waiting change of sampling.
void KWindowD3D9::resetAroundHooks() {
    samplingResetPending_ = false;
    releaseLayers();
    if (g_hooks.onDeviceLost) g_hooks.onDeviceLost();
    HRESULT hr = resetDevice();
    if (FAILED(hr)) log("D3D9: Reset returned 0x%X for flipBackBuffer, ERROR", static_cast<unsigned>(hr));
    deviceLost_ = false;
    restoreLayers();
    if (g_hooks.onDeviceReset) g_hooks.onDeviceReset();
}

void KWindowD3D9::restoreLayers() {
    setDefaultRenderStates();
    // Clear is limited to the viewport, so the viewport covers the whole back buffer while the
    // borders are blanked. The game area is set only afterwards.
    D3DVIEWPORT9 whole{0, 0, static_cast<DWORD>(backBufferWidth_), static_cast<DWORD>(backBufferHeight_), 0.0f, 1.0f};
    device_->SetViewport(&whole);
    clearAndPresentTwice(0xFF000000);
    setGameAreaViewport();
    KGraphicD3D9::bindWindow(this);
    KBatchD3D9::bindWindow(this);
    KPixelShaderD3D9::bindWindow(this);
    setDefaultWorldView();
    KGraphicD3D9::restoreRenderTargets();
    for (KBatchD3D9* b = KBatchD3D9::batches().first(); b; b = static_cast<KBatchD3D9*>(b->next))
        b->createDeviceBuffer();
    KPixelShaderD3D9::restoreDeviceResources();
    KGraphicD3D9::bindWindow(this);
    KBatchD3D9::bindWindow(this);
    g_d3d9Device = device_;
}

// ---------------------------------------------------------------- creation

bool KWindowD3D9::createGameWindow(std::int32_t width, std::int32_t height, std::int32_t depth, bool windowed,
                                   const char* title) {
    // Builds the window in stages: the old one is released, class and window are made, formats are
    // chosen, the device is created and questioned, the layers are bound, and the minimum
    // requirements are checked. On success the window is current and has an open scene.
    storeTitle(title);
    bool recreating = s_recreating;
    release(recreating);
    if (!d3d_) d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    if (!d3d_) {
        log("D3D9: Direct3DCreate9 failed, ERROR");
        return false;
    }
    // Up to this point there is no window to undo, so failures return plainly. From the window's
    // creation on they go through failCreation.
    if (!registerWindowClass(KMiscTools::getWindowClassName())) {
        log("D3D9: RegisterClassEx ERROR");
        return false;
    }

    takeCreationMode("D3D9", width, height, depth, windowed, backBufferWidth_, backBufferHeight_);
    if (!createPlacedWindow(KMiscTools::getWindowClassName(), title, backBufferWidth_, backBufferHeight_)) {
        log("D3D9: CreateWindowEx ERROR");
        return failCreation();
    }
    s_windowHandle = window_;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    D3DDISPLAYMODE desktop{};
    d3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop);
    // The mode starts zeroed, and zero is D3DFMT_UNKNOWN, so a failed query also ends in the
    // X8R8G8B8 fallback. Later format checks use desktopFormat_ as the adapter format.
    desktopFormat_ = desktop.Format != D3DFMT_UNKNOWN ? desktop.Format : D3DFMT_X8R8G8B8;
    refreshRate_ = static_cast<std::int32_t>(desktop.RefreshRate);

    D3DADAPTER_IDENTIFIER9 identity{};
    bool identified = SUCCEEDED(d3d_->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identity));
    if (identified) {
        log("D3D9: display adapter is '%s': vendor 0x%04X, device 0x%04X, subsystem 0x%08X", identity.Description,
            static_cast<unsigned>(identity.VendorId), static_cast<unsigned>(identity.DeviceId),
            static_cast<unsigned>(identity.SubSysId));
        std::snprintf(adapterName_, sizeof adapterName_, "%.255s", identity.Description);
        log("D3D9: display driver is '%s'", identity.Driver);
    }

    // In windowed mode the back buffer follows the desktop, and the requested depth has no say in
    // its format.
    D3DFORMAT backFormat = fullScreen_ ? chooseFullScreenFormat(depth) : desktopFormat_;
    presentParameters_ = D3DPRESENT_PARAMETERS{};
    presentParameters_.BackBufferFormat = backFormat;

    // Multisampling: the count asked for, then 16 down to 2; none accepted means none.
    presentParameters_.MultiSampleType = D3DMULTISAMPLE_NONE;
    if (antiAliasSamples != 0) {
        // The fallback starts at the top, not at the nearest count. If 5 is asked for and only 8
        // and 4 are accepted, the result is 8. A request of 1 is skipped as out of range, yet the
        // search from 16 down still runs; only 0 turns multisampling off.
        std::vector<int> tries{antiAliasSamples};
        for (int n = kMaxSamples; n >= 2; --n) tries.push_back(n);
        for (int n : tries) {
            if (n < 2 || n > kMaxSamples) continue;
            auto type = static_cast<D3DMULTISAMPLE_TYPE>(n);
            if (SUCCEEDED(d3d_->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, backFormat, TRUE, type,
                                                           nullptr))) {
                presentParameters_.MultiSampleType = type;
                break;
            }
        }
    }
    presentParameters_.MultiSampleQuality = 0;
    g_d3d9MultiSampleType = presentParameters_.MultiSampleType;
    g_d3d9MultiSampleQuality = 0;

    depthFormat_ = D3DFMT_UNKNOWN;
    // A missing depth format stops creation only if the window was asked to have a depth buffer.
    if (wantDepthBuffer_) {
        depthFormat_ = chooseDepthFormat(backFormat);
        if (depthFormat_ == D3DFMT_UNKNOWN) {
            log("D3D9: couldn't find suitable depth buffer format for backbuffer format 0x%X, ERROR",
                static_cast<unsigned>(backFormat));
            return failCreation();
        }
    }
    fillPresentParameters();

    D3DCAPS9 caps{};
    HRESULT hr = d3d_->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps);
    if (FAILED(hr)) {
        log("D3D9: GetDeviceCaps returned 0x%X, ERROR", static_cast<unsigned>(hr));
        return failCreation();
    }
    // Hardware vertex processing needs one of two capability signs, and adapters whose description
    // holds the string tested here are kept on software processing. The description is looked at
    // only if the identity query succeeded.
    bool hardware = (caps.VertexProcessingCaps != 0 || (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT)) &&
                    !(identified && std::strstr(identity.Description, "Mobile Intel(R) 965"));
    DWORD behaviour = hardware ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    // CreateDevice may write into the parameters it is given, so it works on a copy. The second
    // try, with software vertex processing, starts again from the untouched values.
    D3DPRESENT_PARAMETERS pp = presentParameters_;
    hr = d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, behaviour, &pp, &device_);
    if (FAILED(hr) && hardware) {
        behaviour = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
        pp = presentParameters_;
        hr = d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, behaviour, &pp, &device_);
    }
    if (FAILED(hr) || !device_) {
        device_ = nullptr;
        log("D3D9: CreateDevice returned 0x%08X, ERROR", static_cast<unsigned>(hr));
        return failCreation();
    }
    // Keeps the parameters as the device accepted them; later resets start from these.
    presentParameters_ = pp;
    deviceSampleType_ = pp.MultiSampleType;
    samplingResetPending_ = false;
    log("D3D9: device created successfully");
    g_d3d9Device = device_;
    depth_ = depthOf(presentParameters_.BackBufferFormat);
    if (fullScreen_) log("D3D9: switched to fullscreen mode, %dx%dx%d", backBufferWidth_, backBufferHeight_, depth_);
    // The three 24 bit formats with different spare or stencil bits are all logged as 24.
    if (depthFormat_ != D3DFMT_UNKNOWN)
        log("D3D9: created %d bits depth buffer", depthFormat_ == D3DFMT_D16 ? 16 : depthFormat_ == D3DFMT_D32 ? 32 : 24);
    log(behaviour == D3DCREATE_HARDWARE_VERTEXPROCESSING ? "D3D9: display adapter uses hardware vertex processing"
                                                         : "D3D9: display adapter uses software vertex processing");

    // The limits are read again from the device itself, and the values stored below come from this
    // second reading.
    hr = device_->GetDeviceCaps(&caps);
    if (FAILED(hr)) {
        log("D3D9: GetDeviceCaps returned 0x%X, ERROR", static_cast<unsigned>(hr));
        return failCreation();
    }
    // Either flag, powers of two only or squares only, is enough to count as no support.
    nonSquareTextures_ = !(caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY));
    log("D3D9: non-square textures are %s", supported(nonSquareTextures_));
    maxTextureWidth_ = static_cast<std::int32_t>(caps.MaxTextureWidth);
    maxTextureHeight_ = static_cast<std::int32_t>(caps.MaxTextureHeight);
    log("D3D9: display adapter supports %dx%d textures", maxTextureWidth_, maxTextureHeight_);
    videoMemory_ = device_->GetAvailableTextureMem();
    initialVideoMemory_ = videoMemory_;
    // Megabytes are rounded up: 134217728 bytes give 128, and one byte more gives 129.
    log("D3D9: %u bytes (%u MB) of VRAM available", videoMemory_, (videoMemory_ + 1048575u) / 1048576u);
    // Each format is tested twice against the back buffer's format, here as a plain texture and in
    // the next loop as a render target. A format may pass one test and fail the other.
    for (int f = 0; f < kD3D9FormatCount; ++f) {
        textureFormatOk_[static_cast<std::size_t>(f)] =
            SUCCEEDED(d3d_->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, presentParameters_.BackBufferFormat,
                                              0, D3DRTYPE_TEXTURE, kD3D9Formats[f]));
        log("D3D9: %s textures are %s", kFormatNames[f], supported(textureFormatOk_[static_cast<std::size_t>(f)]));
    }
    for (int f = 0; f < kD3D9FormatCount; ++f) {
        renderTargetFormatOk_[static_cast<std::size_t>(f)] =
            SUCCEEDED(d3d_->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, presentParameters_.BackBufferFormat,
                                              D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, kD3D9Formats[f]));
        log("D3D9: %s render targets are %s", kFormatNames[f],
            supported(renderTargetFormatOk_[static_cast<std::size_t>(f)]));
    }

    if (fullScreen_) SetWindowPos(window_, nullptr, 0, 0, backBufferWidth_, backBufferHeight_, SWP_NOZORDER);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetFocus(window_);
    setDefaultRenderStates();
    // The view size must be set before the default view is built, because applyView derives
    // projection and shift from it.
    viewWidth_ = gameWidth_;
    viewHeight_ = gameHeight_;
    renderTargetActive_ = false;
    clearAndPresentTwice(0);
    if (!setGameAreaViewport()) return failCreation();

    // The layers are bound before anything below draws or makes resources through them, such as
    // the reload of pictures or the render target probe.
    KGraphicD3D9::bindWindow(this);
    KBatchD3D9::bindWindow(this);
    KPixelShaderD3D9::bindWindow(this);
    setDefaultWorldView();
    g_currentD3D9 = this;
    initWindowInput(this);
    if (fullScreen_) confineCursor();
    else setMouseTransform(0, 0, 1.0f);
    KMiscTools::setCurrentWindow(this);
    setCurrentWindow(this);
    if (recreating) {
        // The pictures of the old device are made again on this one from what they kept.
        for (KGraphicD3D9* p = KGraphicD3D9::pictures().first(); p; p = static_cast<KGraphicD3D9*>(p->next)) p->reload();
        KPixelShaderD3D9::restoreDeviceResources();
        for (KBatchD3D9* b = KBatchD3D9::batches().first(); b; b = static_cast<KBatchD3D9*>(b->next))
            b->createDeviceBuffer();
    }

    // These checks come after the window has become current, which is why failCreation has to take
    // back the global pointers and the input too.
    if (maxTextureWidth_ < minTextureSize_ || maxTextureHeight_ < minTextureSize_) {
        log("D3D9: minimum requirement of %dx%d textures not met, ERROR", minTextureSize_, minTextureSize_);
        return failCreation();
    }
    // A reported size of 0 is let through rather than taken as too little memory.
    if (videoMemory_ != 0 && videoMemory_ < minVideoMemory_) {
        log("D3D9: minimum requirement of %d MB of VRAM not met, ERROR",
            static_cast<int>((minVideoMemory_ + 1048575u) / 1048576u));
        return failCreation();
    }
    if (requirementFlags_ & kRequireRenderTargets) {
        bool made = false;
        {
            // The inner block ends the probe's life before failCreation can release the device
            // under it.
            KGraphicD3D9 probe;
            made = probe.makeRenderTarget(kRenderTargetTestSize, kRenderTargetTestSize, true, true, false);
        }
        log("D3D9: render targets are %s", supported(made));
        if (!made) {
            log("D3D9: minimum requirement of render targets support not met, ERROR");
            return failCreation();
        }
    }
    log("D3D9: game window successfully created, actual size is %dx%d", actualWidth_, actualHeight_);
    resetFrameTime();
    processEvents();
    // Creation leaves a scene open so that drawing can start at once; the first flipBackBuffer
    // closes it.
    beginScene();
    return true;
}

// Reports the depth of the format really in use, which can be lower than the depth asked for.
std::int32_t KWindowD3D9::getDepth() { return depthOf(presentParameters_.BackBufferFormat); }

std::int32_t KWindowD3D9::getVideoMemory() {
    // Kilobytes, rounded up. The sum is made in 64 bits because it could wrap in 32: 4294967295 +
    // 1023 would become 1022 and give 0 instead of 4194304.
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(initialVideoMemory_) + 1023) / 1024);
}

std::int32_t KWindowD3D9::getFreeVideoMemory() {
    if (!device_) return 0;
    // Asks the device each time, so the value changes as resources come and go, unlike
    // getVideoMemory, which keeps the figure from creation.
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(device_->GetAvailableTextureMem()) + 1023) / 1024);
}

void KWindowD3D9::simulateDeviceLoss() {
    if (device_) platform::d3d9::simulateDeviceLoss(device_);
}

// ---------------------------------------------------------------- frames

std::int32_t KWindowD3D9::flipBackBuffer(bool waitWhileInactive) {
    // Finishes a frame and starts the next: last drawing, end of scene, present or reset, events,
    // pacing, then a new scene. If the device is lost it returns with no scene open, and the next
    // call tries again. The result is 0 on every path.
    flushPictures();
    if (!window_ || !device_) return 0;
    if (g_hooks.fatalErrorPending && g_hooks.fatalErrorPending()) {
        // The window is hidden first so that it does not cover the error box.
        ShowWindow(window_, SW_HIDE);
        if (g_hooks.showFatalError) g_hooks.showFatalError();
    }
    // An active clip rectangle would cut off the cursor and the darkening quad drawn next.
    if (clipActive_) setClipRect(false, 0, 0, 0, 0);
    if (softwareCursor_ && !systemCursorShown_ && hasFocus()) drawSoftwareCursor();
    setDefaultWorldView();
    // Brightness is a black quad over the finished frame, with alpha 1 - brightness_: 0.75 draws
    // black at 0.25. Values of 1 or more draw nothing. The quad reaches one unit past the game
    // area so that no edge stays bright.
    if (brightness_ < 1.0f && !deviceLost_) {
        KGraphicD3D9::fillRect(-1, -1, static_cast<float>(gameWidth_ + 1), static_cast<float>(gameHeight_ + 1), 0, 0, 0,
                               1.0f - brightness_);
    }
    endScene();
    KGraphicD3D9::endFrame();
    KBatchD3D9::endFrame();

    // There are three cases. A working device presents; D3DERR_DEVICENOTRESET means that the
    // device can be reset now; any other failure only sets the flag, and a later flip looks again.
    HRESULT level = device_->TestCooperativeLevel();
    if (FAILED(level)) {
        deviceLost_ = true;
        if (level == D3DERR_DEVICENOTRESET) {
            log("D3D9: device lost, resetting");
            resetAroundHooks();
        }
    } else {
        device_->Present(nullptr, nullptr, nullptr, nullptr);
        // In full screen with vertical sync, this waits until the graphics processor has worked
        // through the frame, so that frames do not queue up ahead of it. The loop runs only while
        // the answer is S_FALSE; a finished query and an error, such as a lost device, both end
        // it.
        if (frameRateCap_ >= 0 && fullScreen_) {
            IDirect3DQuery9* query = nullptr;
            if (SUCCEEDED(device_->CreateQuery(D3DQUERYTYPE_EVENT, &query)) && query) {
                query->Issue(D3DISSUE_END);
                while (query->GetData(nullptr, 0, D3DGETDATA_FLUSH) == S_FALSE) {
                }
                query->Release();
            }
        }
    }

    // A reset made above for a lost device has already cleared this flag, so one flip never resets
    // twice.
    if (samplingResetPending_ && !deviceLost_) {
        log("D3D9: back buffer %s, resetting", presentParameters_.MultiSampleType != D3DMULTISAMPLE_NONE
                                                     ? "multisampled again"
                                                     : "single-sampled while the scene has its own target");
        resetAroundHooks();
    }

    processEvents();
    if (waitWhileInactive) this->waitWhileInactive();
    if (deviceLost_) return 0;
    // The device can be lost again while events are handled or the window waits inactive, so it is
    // tested once more before a scene is begun.
    if (device_->TestCooperativeLevel() != D3D_OK) {
        deviceLost_ = true;
        return 0;
    }
    if (fullScreen_) confineCursor();
    paceAndMeasureFrame();
    setGameAreaViewport();
    beginScene();
    // A postponed return to full screen waits until a scene could be begun. The flag goes down
    // before the switch, so the request is carried out once.
    if (inScene_ && returnToFullScreen_) {
        returnToFullScreen_ = false;
        toggleFullScreen(true);
    }
    return 0;
}

void KWindowD3D9::setMaxFrameRate(std::int32_t framesPerSecond) {
    flushPictures();
    // The present interval depends only on the cap's sign. A change from 60 to 120 is just stored,
    // while one from 60 to -1 needs a Reset with the scene closed and the layers released.
    bool signChanged = (framesPerSecond < 0) != (frameRateCap_ < 0);
    frameRateCap_ = framesPerSecond;
    if (!signChanged || !device_) return;
    presentParameters_.PresentationInterval =
        frameRateCap_ < 0 ? D3DPRESENT_INTERVAL_IMMEDIATE : D3DPRESENT_INTERVAL_ONE;
    endScene();
    releaseLayers();
    HRESULT hr = resetDevice();
    if (FAILED(hr)) log("D3D9: Reset returned 0x%X for setMaxFrameRate, ERROR", static_cast<unsigned>(hr));
    restoreLayers();
    deviceLost_ = false;
    beginScene();
}

void KWindowD3D9::setBackBufferMultisampled(bool multisampled) {
    const D3DMULTISAMPLE_TYPE wanted = multisampled ? g_d3d9MultiSampleType : D3DMULTISAMPLE_NONE;
    if (!device_) return;
    presentParameters_.MultiSampleType = wanted;
    // Reset at the next flip as after a loss: the engine's hooks release and rebuild what it holds.
    samplingResetPending_ = wanted != deviceSampleType_;
}

bool KWindowD3D9::toggleFullScreen(bool fullScreen) {
    flushPictures();
    if (fullScreen == fullScreen_) return true;
    if (!window_ || !device_) return false;
    // The mouse position is saved in game coordinates and put back at the end, since the switch
    // changes how screen positions map to the game.
    std::int32_t gameX = getMouseX();
    std::int32_t gameY = getMouseY();
    // Has to change before the steps below: fillPresentParameters reads it to choose between
    // windowed and full screen.
    fullScreen_ = fullScreen;
    ClipCursor(nullptr);
    D3DDISPLAYMODE desktop{};
    d3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop);
    if (fullScreen_) {
        runAspectCorrection("D3D9", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), backBufferWidth_,
                            backBufferHeight_);
        refreshRate_ = static_cast<std::int32_t>(desktop.RefreshRate);
        presentParameters_.BackBufferFormat = chooseFullScreenFormat(requestedDepth_);
    } else {
        runAspectCorrection("D3D9", 0, 0, backBufferWidth_, backBufferHeight_);
        presentParameters_.BackBufferFormat = desktopFormat_;
    }
    // The depth format has to match the back buffer, whose format may just have changed.
    if (wantDepthBuffer_) depthFormat_ = chooseDepthFormat(presentParameters_.BackBufferFormat);
    fillPresentParameters();

    // Events are handled during the waits below. With this flag set, setClipRect leaves the device
    // alone if it is called in that time.
    deviceLost_ = true;
    endScene();
    releaseLayers();
    bool logged = false;
    // Waits until the device either works or can be reset. Events are still handled, so the window
    // can respond meanwhile, and the log gets one line however long this takes.
    for (HRESULT level = device_->TestCooperativeLevel(); level != D3D_OK && level != D3DERR_DEVICENOTRESET;
         level = device_->TestCooperativeLevel()) {
        if (!logged) log("D3D9: waiting for device in toggleFullScreen, TestCooperativeLevel returned 0x%X",
                         static_cast<unsigned>(level));
        logged = true;
        processEvents();
        Sleep(kSwitchWaitMs);
    }
    depth_ = depthOf(presentParameters_.BackBufferFormat);
    log("D3D9: toggling display mode to %s, depth %d", fullScreen_ ? "fullscreen" : "windowed", depth_);
    logged = false;
    // The switch itself. Reset is repeated until it succeeds, so nothing after the loop runs on a
    // device that is still in the old mode.
    for (HRESULT hr = resetDevice(); FAILED(hr); hr = resetDevice()) {
        if (!logged) log("D3D9: waiting for device in toggleFullScreen, Reset returned 0x%X", static_cast<unsigned>(hr));
        logged = true;
        processEvents();
        Sleep(kSwitchWaitMs);
    }
    if (fullScreen_) {
        log("D3D9: toggled to fullscreen mode, %dx%d", backBufferWidth_, backBufferHeight_);
        SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(WS_POPUP | WS_VISIBLE));
        // SWP_FRAMECHANGED makes Windows take up the style set just before; without it the old
        // border could remain.
        SetWindowPos(window_, nullptr, 0, 0, backBufferWidth_, backBufferHeight_, SWP_SHOWWINDOW | SWP_FRAMECHANGED);
    } else {
        placeWindowedCentred();
    }
    // A render target that was active before the switch is no longer the drawing target, so view
    // and viewport start again from the game size.
    viewWidth_ = gameWidth_;
    viewHeight_ = gameHeight_;
    renderTargetActive_ = false;
    deviceLost_ = false;
    clearAndPresentTwice(0);
    restoreLayers();
    g_currentD3D9 = this;
    KMiscTools::setCurrentWindow(this);
    setCurrentWindow(this);
    // A windowed game maps one to one. In full screen the scale applies, except while aspect
    // correction is active, when this call is left out.
    if (!(fullScreen_ && aspectActive_)) setMouseTransform(offsetX_, offsetY_, fullScreen_ ? scale_ : 1.0f);
    setMousePosition(gameX, gameY);
    if (systemCursorShown_) {
        if (isMouseCursorHidden()) hideSystemCursor();
        systemCursorShown_ = false;
    }
    resetFrameTime();
    processEvents();
    beginScene();
    return true;
}

// ---------------------------------------------------------------- 2D view and clipping

void KWindowD3D9::setClearColor(float r, float g, float b, float a) { clearColour_ = packColour(r, g, b, a); }

// Sets a projection of the view's size and shifts world2D_ so that the game's top left corner
// meets the view's. For an 800x600 game and a 256x256 target the shift is (272, -172), which takes
// the corner from (-400, 300) to (-128, 128). For the game's own size it is zero.
void KWindowD3D9::applyView() {
    if (!device_) return;
    D3DXMATRIX projection;
    D3DXMatrixOrthoLH(&projection, static_cast<float>(viewWidth_), static_cast<float>(viewHeight_), 0.0f, 1.0f);
    device_->SetTransform(D3DTS_PROJECTION, &projection);
    D3DXMATRIX view = product(world2D_, translation(static_cast<float>(gameWidth_ / 2 - viewWidth_ / 2),
                                                    static_cast<float>(viewHeight_ / 2 - gameHeight_ / 2), 0));
    device_->SetTransform(D3DTS_VIEW, &view);
}

void KWindowD3D9::setWorldView(float x, float y, float angle, float zoom, bool clear) {
    flushPictures();
    if (!device_) return;
    // A new world view ends clipping. The viewport is changed outside a scene, and the scene is
    // opened again only if it was open before.
    if (clipActive_) {
        bool scene = inScene_;
        endScene();
        if (renderTargetActive_) {
            D3DVIEWPORT9 whole{0, 0, static_cast<DWORD>(viewWidth_), static_cast<DWORD>(viewHeight_), 0.0f, 1.0f};
            device_->SetViewport(&whole);
        } else {
            setGameAreaViewport();
        }
        if (scene) beginScene();
        clipActive_ = false;
    }
    D3DXMATRIX rotation, scaling;
    D3DXMatrixRotationZ(&rotation, angle * kPi / 180.0f);
    D3DXMatrixScaling(&scaling, zoom, zoom, 1);
    // A point is first moved so that the middle of the game area is the origin, then turned and
    // zoomed about it, and last moved by x and y. The offset is therefore neither turned nor
    // scaled. The angle is in degrees.
    world2D_ = product(product(product(translation(static_cast<float>(-(gameWidth_ / 2)),
                                                   static_cast<float>(gameHeight_ / 2), 0),
                                       rotation),
                               scaling),
                       translation(x, y, 0));
    applyView();
    KGraphicD3D9::setIdentityWorld();
    // Runs after the viewport is restored, so the clear covers the full drawing area and not an
    // old clip rectangle.
    if (clear) device_->Clear(0, nullptr, D3DCLEAR_TARGET, clearColour_, 1.0f, 0);
}

void KWindowD3D9::setWorldMatrix(const KMatrix& matrix) {
    flushPictures();
    if (!device_) return;
    // The caller's matrix acts first, in game coordinates; the shift of the origin to the middle
    // follows.
    world2D_ = product(fromKMatrix(matrix),
                       translation(static_cast<float>(-(gameWidth_ / 2)), static_cast<float>(gameHeight_ / 2), 0));
    if (!clipActive_) {
        applyView();
        return;
    }
    // While clipping is active, the projection covers only the clip rectangle, so the view needs
    // the same shift that setClipRect uses. The plain view of applyView would move the picture.
    float w = clipRect_[2] - clipRect_[0], h = clipRect_[3] - clipRect_[1];
    D3DXMATRIX view = product(product(world2D_, translation(-clipRect_[0], clipRect_[1], 0)),
                              translation(static_cast<float>(gameWidth_ / 2) - w / 2, h / 2 - static_cast<float>(gameHeight_ / 2), 0));
    device_->SetTransform(D3DTS_VIEW, &view);
}

// Clips by shrinking the viewport and then fitting projection and view to it, so that pictures
// keep their place and size. Coordinates are in view units and are limited to the view. Switching
// off restores all three and does nothing if no clipping is active.
void KWindowD3D9::setClipRect(bool enable, float x1, float y1, float x2, float y2) {
    flushPictures();
    if (deviceLost_ || !device_) return;
    if (!enable) {
        if (!clipActive_) return;
        bool scene = inScene_;
        endScene();
        if (renderTargetActive_) {
            D3DVIEWPORT9 whole{0, 0, static_cast<DWORD>(viewWidth_), static_cast<DWORD>(viewHeight_), 0.0f, 1.0f};
            device_->SetViewport(&whole);
        } else {
            setGameAreaViewport();
        }
        if (scene) beginScene();
        applyView();
        clipActive_ = false;
        return;
    }
    auto vw = static_cast<float>(viewWidth_), vh = static_cast<float>(viewHeight_);
    x1 = std::clamp(x1, 0.0f, vw);
    x2 = std::clamp(x2, 0.0f, vw);
    y1 = std::clamp(y1, 0.0f, vh);
    y2 = std::clamp(y2, 0.0f, vh);
    if (x2 <= x1 || y2 <= y1) return;   // an empty rectangle has no viewport
    D3DVIEWPORT9 viewport{};
    if (renderTargetActive_) {
        // In a render target one view unit is one pixel, so no scaling or offset is needed.
        viewport = {static_cast<DWORD>(x1), static_cast<DWORD>(y1), static_cast<DWORD>(x2 - x1),
                    static_cast<DWORD>(y2 - y1), 0.0f, 1.0f};
    } else {
        // Scales from view units to back buffer pixels. With a view width of 640, an actual width
        // of 1440 and an offset of 240, x from 100 to 300 becomes 465 to 915. Each edge is scaled
        // by itself, so neighbouring rectangles share their border without a gap. The lower limit
        // of 1 prevents a division by zero here and an empty viewport below.
        int vwi = std::max(1, viewWidth_), vhi = std::max(1, viewHeight_);
        int left = offsetX_ + static_cast<int>(x1) * actualWidth_ / vwi;
        int right = offsetX_ + static_cast<int>(x2) * actualWidth_ / vwi;
        int top = offsetY_ + static_cast<int>(y1) * actualHeight_ / vhi;
        int bottom = offsetY_ + static_cast<int>(y2) * actualHeight_ / vhi;
        viewport = {static_cast<DWORD>(left), static_cast<DWORD>(top), static_cast<DWORD>(std::max(1, right - left)),
                    static_cast<DWORD>(std::max(1, bottom - top)), 0.0f, 1.0f};
    }
    bool scene = inScene_;
    endScene();
    device_->SetViewport(&viewport);
    if (scene) beginScene();
    D3DXMATRIX projection;
    D3DXMatrixOrthoLH(&projection, x2 - x1, y2 - y1, 0.0f, 1.0f);
    device_->SetTransform(D3DTS_PROJECTION, &projection);
    // Brings the rectangle's top left corner to that of the smaller projection: the corner at (x1
    // - gameWidth_ / 2, gameHeight_ / 2 - y1) ends at half the rectangle's width to the left and
    // half its height up.
    D3DXMATRIX view = product(product(world2D_, translation(-x1, y1, 0)),
                              translation(static_cast<float>(gameWidth_ / 2) - (x2 - x1) / 2,
                                          (y2 - y1) / 2 - static_cast<float>(gameHeight_ / 2), 0));
    device_->SetTransform(D3DTS_VIEW, &view);
    // The clamped values are kept, because setWorldMatrix rebuilds the clipped view from them.
    clipRect_[0] = x1;
    clipRect_[1] = y1;
    clipRect_[2] = x2;
    clipRect_[3] = y2;
    clipActive_ = true;
}

// ---------------------------------------------------------------- 3D state

void KWindowD3D9::begin3DMode(bool clearDepth, bool depthWrite, std::int32_t cullMode) {
    // Waiting 2D pictures must be drawn before depth testing and culling are switched on, or they
    // would be subject to both.
    flushPictures();
    if (!device_) return;
    device_->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device_->SetRenderState(D3DRS_ZWRITEENABLE, depthWrite ? TRUE : FALSE);
    device_->SetRenderState(D3DRS_CULLMODE, cullMode == 1 ? D3DCULL_CW : cullMode == 2 ? D3DCULL_CCW : D3DCULL_NONE);
    // A clear of the depth buffer fails if there is none, so it is tested first. The value 1 is
    // the far end of the depth range.
    if (clearDepth && hasDepthBuffer()) device_->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

void KWindowD3D9::setMatrix(std::int32_t kind, const KMatrix& matrix) {
    flushPictures();
    if (!device_) return;
    D3DXMATRIX m = fromKMatrix(matrix);
    // Kind 0 is the projection, 1 the view and 2 the world; other values change nothing.
    if (kind == 0) {
        // The shift acts before the projection. Under an orthographic projection with one unit to
        // a pixel it is the half pixel by which Direct3D 9 sets pixel centres apart from texel
        // centres.
        D3DXMATRIX projection = product(translation(-0.5f, 0.5f, 0), m);
        device_->SetTransform(D3DTS_PROJECTION, &projection);
    } else if (kind == 1) {
        device_->SetTransform(D3DTS_VIEW, &m);
    } else if (kind == 2) {
        device_->SetTransform(D3DTS_WORLD, &m);
    }
}

void KWindowD3D9::setAmbientLight(float r, float g, float b, float a) {
    flushPictures();
    if (!device_) return;
    device_->SetRenderState(D3DRS_LIGHTING, TRUE);
    device_->SetRenderState(D3DRS_AMBIENT, packColour(r, g, b, a));
    // Replaces any material set before, so a setMaterial call has to come after this one to have
    // an effect.
    D3DMATERIAL9 white = material(1, 1, 1, 1);
    device_->SetMaterial(&white);
}

void KWindowD3D9::setLight(std::int32_t index, const KLightRecord* light) {
    flushPictures();
    if (!device_ || index < 0 || index >= kMaxLights) return;
    auto i = static_cast<DWORD>(index);
    // A null record switches off this one light. Lighting as a whole stays as it is.
    if (!light) {
        device_->LightEnable(i, FALSE);
        return;
    }
    D3DLIGHT9 l{};
    l.Type = light->type == 1 ? D3DLIGHT_DIRECTIONAL : D3DLIGHT_POINT;
    l.Diffuse = {light->r, light->g, light->b, light->a};
    l.Specular = {1, 1, 1, 1};
    l.Ambient = {0, 0, 0, 0};
    l.Position = {light->x, light->y, light->z};
    // Direct3D wants the direction in which the light travels, and the record holds the opposite
    // one, so the signs are turned.
    l.Direction = {-light->dx, -light->dy, -light->dz};
    // The largest range Direct3D 9 accepts; the light then fades only through its attenuation
    // values.
    l.Range = std::sqrt(FLT_MAX);
    l.Falloff = 1;
    l.Attenuation0 = light->attenuation0;
    l.Attenuation1 = light->attenuation1;
    l.Attenuation2 = light->attenuation2;
    device_->SetLight(i, &l);
    device_->LightEnable(i, TRUE);
    device_->SetRenderState(D3DRS_LIGHTING, TRUE);
}

void KWindowD3D9::setMaterial(float r, float g, float b, float a) {
    flushPictures();
    if (!device_) return;
    D3DMATERIAL9 m = material(r, g, b, a);
    device_->SetMaterial(&m);
}

// Puts the states changed for 3D back to what 2D drawing expects. Lights set by setLight stay
// enabled in their slots, so unless the device has been reset, the next call that turns lighting
// on brings them back too.
void KWindowD3D9::end3DMode() {
    flushPictures();
    if (!device_) return;
    device_->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device_->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetRenderState(D3DRS_AMBIENT, 0);
    setMaterial(1, 1, 1, 1);
}

// ---------------------------------------------------------------- shaders

void KWindowD3D9::setPixelShader(KPixelShader* shader) {
    flushPictures();
    // Remembered even without a device. The device itself changes only for null, which returns to
    // fixed-function drawing, or for a Direct3D 9 shader that has its device object; otherwise the
    // previous shader stays set.
    pixelShader_ = shader;
    if (!device_) return;
    if (!shader) {
        device_->SetPixelShader(nullptr);
        return;
    }
    auto* d3d9 = dynamic_cast<KPixelShaderD3D9*>(shader);
    if (d3d9 && d3d9->getDeviceShader()) device_->SetPixelShader(d3d9->getDeviceShader());
}

void KWindowD3D9::setPixelShaderConstant(std::int32_t index, const float* values) {
    flushPictures();
    // Sets one register, so values must point to four floats.
    if (device_ && values && index >= 0) device_->SetPixelShaderConstantF(static_cast<UINT>(index), values, 1);
}

// ---------------------------------------------------------------- read-back

bool KWindowD3D9::getBackBufferAsImage(std::int32_t width, std::int32_t height, KImage& image) {
    // Copies the back buffer into a system-memory texture, which can be locked, and converts the
    // game area to an image. Every failure path after GetBackBuffer releases what has been
    // obtained so far.
    flushPictures();
    if (!device_) return false;
    IDirect3DSurface9* back = nullptr;
    HRESULT hr = device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    if (FAILED(hr)) {
        log("D3D9: GetBackBuffer returned 0x%X for getBackBufferAsImage, ERROR", static_cast<unsigned>(hr));
        return false;
    }
    D3DSURFACE_DESC desc{};
    hr = back->GetDesc(&desc);
    if (FAILED(hr)) {
        log("D3D9: GetDesc returned 0x%X for getBackBufferAsImage, ERROR", static_cast<unsigned>(hr));
        back->Release();
        return false;
    }
    IDirect3DTexture9* copy = nullptr;
    // GetRenderTargetData needs a target in system memory with exactly the source's size and
    // format, so both are taken from the description.
    hr = device_->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM, &copy, nullptr);
    if (FAILED(hr)) {
        log("D3D9: CreateTexture returned 0x%X for getBackBufferAsImage, ERROR", static_cast<unsigned>(hr));
        back->Release();
        return false;
    }
    IDirect3DSurface9* level = nullptr;
    copy->GetSurfaceLevel(0, &level);
    hr = device_->GetRenderTargetData(back, level);
    if (level) level->Release();
    back->Release();
    if (FAILED(hr)) {
        log("D3D9: GetRenderTargetData returned 0x%X for getBackBufferAsImage, ERROR", static_cast<unsigned>(hr));
        copy->Release();
        return false;
    }
    D3DLOCKED_RECT locked{};
    hr = copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
    if (FAILED(hr)) {
        log("D3D9: LockRect returned 0x%X for getBackBufferAsImage, ERROR", static_cast<unsigned>(hr));
        copy->Release();
        return false;
    }
    D3DFORMAT f = desc.Format;
    bool known = f == D3DFMT_X8R8G8B8 || f == D3DFMT_A8R8G8B8 || f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5 ||
                 f == D3DFMT_A1R5G5B5;
    if (!known) {
        log("D3D9: unsupported backbuffer format 0x%X in getBackBufferAsImage, ERROR", static_cast<unsigned>(f));
        copy->UnlockRect(0);
        copy->Release();
        return false;
    }
    // Cuts the borders off and keeps the area inside the surface, in case the back buffer is
    // smaller than the game area claims.
    std::int32_t w = std::min<std::int32_t>(actualWidth_, static_cast<std::int32_t>(desc.Width) - offsetX_);
    std::int32_t h = std::min<std::int32_t>(actualHeight_, static_cast<std::int32_t>(desc.Height) - offsetY_);
    w = std::max(w, 1);
    h = std::max(h, 1);
    auto* pixels = new std::uint32_t[static_cast<std::size_t>(w) * h]();
    const auto* bits = static_cast<const BYTE*>(locked.pBits);
    for (std::int32_t y = 0; y < h; ++y) {
        // Rows may be padded, so the step between them is the pitch and not the width times the
        // pixel size.
        const BYTE* row = bits + static_cast<std::size_t>(y + offsetY_) * locked.Pitch;
        for (std::int32_t x = 0; x < w; ++x) {
            std::uint32_t r, g, b;
            std::int32_t sx = x + offsetX_;
            if (f == D3DFMT_X8R8G8B8 || f == D3DFMT_A8R8G8B8) {
                std::uint32_t v;
                std::memcpy(&v, row + sx * 4, 4);
                r = (v >> 16) & 0xFF;
                g = (v >> 8) & 0xFF;
                b = v & 0xFF;
            } else {
                std::uint16_t v;
                std::memcpy(&v, row + sx * 2, 2);
                if (f == D3DFMT_R5G6B5) {
                    // Widening fills the low bits with zeros: a full 5 bit channel gives 248 and a
                    // full 6 bit one 252, so white from a 16 bit back buffer comes out slightly
                    // darker than 255.
                    r = ((v >> 11) & 0x1F) << 3;
                    g = ((v >> 5) & 0x3F) << 2;
                } else {
                    r = ((v >> 10) & 0x1F) << 3;
                    g = ((v >> 5) & 0x1F) << 3;
                }
                b = (v & 0x1F) << 3;
            }
            // The alpha of the back buffer is ignored; the image is fully opaque.
            pixels[static_cast<std::size_t>(y) * w + x] = kImagePixel(r, g, b, 255);
        }
    }
    copy->UnlockRect(0);
    copy->Release();
    image.setImage(w, h, false, pixels);
    // Without two positive sizes the image keeps the size of the game area on the back buffer.
    if (width > 0 && height > 0 && (width != w || height != h)) image.resample(width, height);
    return true;
}

bool KWindowD3D9::saveBackBuffer(const char* path, std::int32_t imageFormat, std::int32_t width, std::int32_t height) {
    if (!path) return false;
    // One zero is enough to replace both values by the game size, so a single given dimension is
    // not kept.
    if (width == 0 || height == 0) {
        width = gameWidth_;
        height = gameHeight_;
    }
    KImage image;
    if (!getBackBufferAsImage(width, height, image)) return false;
    unsigned char* encoded = nullptr;
    std::size_t size = 0;
    if (!image.encodeImage(imageFormat, encoded, size)) {
        log("D3D9: failed to encode image in format %d for saveBackBuffer", imageFormat);
        return false;
    }
    // A file that cannot be opened is skipped; the save still counts.
    if (std::FILE* file = std::fopen(platform::nativePath(path).c_str(), "wb")) {
        std::fwrite(encoded, 1, size, file);
        std::fclose(file);
    }
    delete[] encoded;
    return true;
}

// KWindowD3D11: creation traced step by step in the engine log, the refresh-rate search, the
// frame end with its present, activation and the release of the window and its layers.
#include "framework/window/KWindowD3D11.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KBatchD3D11.h"
#include "framework/graphics/KGraphicD3D11.h"
#include "framework/input/KInput.h"
#include "framework/text/KTextFace.h"
#include "platform/com/com.h"
#include "platform/win32/events.h"
#include "platform/win32/message_box.h"

// These three repeat the current window's own pointers without taking a reference.
// createGameWindow fills them and release clears them, so they must not be kept across a
// recreation.
ID3D11Device* g_d3d11Device = nullptr;
ID3D11DeviceContext* g_d3d11Context = nullptr;
IDXGISwapChain* g_d3d11SwapChain = nullptr;
std::int32_t g_d3d11SampleCount = 1;
// Read at every present, so a change takes effect with the next flip without recreating the
// window.
bool g_d3d11VSyncOff = false;

namespace {

// A fixed limit reported to callers; the device is not asked.
constexpr std::int32_t kMaxTexture = 4096;
// In hertz. It lets a mode of 60000/1001, about 59.94, serve a cap of 60, while 59 does not match.
constexpr float kRefreshTolerance = 0.1f;

KWindowD3D11* g_currentD3D11 = nullptr;
// Each hook may be null, so every use tests it first.
KD3D11EngineHooks g_hooks;

// Returns null for a code without a name here, which tells the caller to log the number instead.
const char* resultName(HRESULT hr) {
    switch (hr) {
    case D3D11_ERROR_FILE_NOT_FOUND: return "D3D11_ERROR_FILE_NOT_FOUND";
    case D3D11_ERROR_TOO_MANY_UNIQUE_STATE_OBJECTS: return "D3D11_ERROR_TOO_MANY_UNIQUE_STATE_OBJECTS";
    case D3D11_ERROR_TOO_MANY_UNIQUE_VIEW_OBJECTS: return "D3D11_ERROR_TOO_MANY_UNIQUE_VIEW_OBJECTS";
    case D3D11_ERROR_DEFERRED_CONTEXT_MAP_WITHOUT_INITIAL_DISCARD:
        return "D3D11_ERROR_DEFERRED_CONTEXT_MAP_WITHOUT_INITIAL_DISCARD";
    case D3DERR_WASSTILLDRAWING: return "D3DERR_WASSTILLDRAWING";
    case D3DERR_INVALIDCALL: return "D3DERR_INVALIDCALL";
    case E_FAIL: return "E_FAIL";
    case E_INVALIDARG: return "E_INVALIDARG";
    case E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    default: return nullptr;
    }
}

}  // namespace

// Does not return to its caller. The hook runs before the message box, which blocks until it is
// dismissed, and std::exit then ends the process without running the destructors of local objects
// on the stack.
void k3dFatalError(const char* text) {
    if (g_hooks.fatalError) g_hooks.fatalError(text);
    std::string shown = std::string(text ? text : "") + " - DirectX 11";
    MessageBoxA(nullptr, shown.c_str(), "Error", MB_OK);
    std::exit(0);
}

KWindowD3D11::KWindowD3D11(bool wantDepthBuffer) : KWindow(wantDepthBuffer) {}

KWindowD3D11::~KWindowD3D11() {
    // The cursor clip is a system-wide setting and would otherwise confine the pointer after the
    // game area is gone.
    if (window_) ClipCursor(nullptr);
    // The shared text batch and the input layer are let go while the window and device still
    // exist; release takes those down afterwards.
    KTextFace::releaseSharedBatch();
    releaseWindowInput();
    release(false);
    // Each of the three current-window records is cleared only if it names this window, so
    // destroying an old window leaves a newer one registered.
    if (g_currentD3D11 == this) g_currentD3D11 = nullptr;
    if (KMiscTools::getCurrentWindow() == this) KMiscTools::setCurrentWindow(nullptr);
    if (getCurrentWindow() == this) setCurrentWindow(nullptr);
}

KWindowD3D11* KWindowD3D11::getCurrentD3D11Window() { return g_currentD3D11; }
void KWindowD3D11::setEngineHooks(const KD3D11EngineHooks& hooks) { g_hooks = hooks; }
const KD3D11EngineHooks& KWindowD3D11::engineHooks() { return g_hooks; }

// Costs nothing but a test when no log hook is set. Lines are cut to 1023 characters. The format
// must be a trusted constant, so outside text goes in through %s.
void KWindowD3D11::engineLog(const char* format, ...) const {
    if (!g_hooks.logWrite) return;
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    g_hooks.logWrite(text);
}

// This back end reports no adapter name: a usable buffer receives an empty string.
char* KWindowD3D11::getAdapterName(char* buffer, std::int32_t size) {
    if (buffer && size > 0) buffer[0] = '\0';
    return buffer;
}

bool KWindowD3D11::getMaxTextureSize(std::int32_t& width, std::int32_t& height) {
    width = kMaxTexture;
    height = kMaxTexture;
    return true;
}

// Takes down whatever exists and skips what does not, so it serves a half-built window, a complete
// one and a repeated call alike. createGameWindow, failCreation and the destructor all rely on
// that.
void KWindowD3D11::release(bool recreating) {
    if (window_) ClipCursor(nullptr);
    // A recreation skips this, leaving the pictures and the batch's shared resources to outlast
    // the old device.
    if (!recreating) {
        KBatchD3D11::releaseSharedResources();
        // p->next is read after freePicture has run, so freePicture must leave the object alive
        // and its list link intact.
        for (KGraphicD3D11* p = KGraphicD3D11::pictures().first(); p; p = static_cast<KGraphicD3D11*>(p->next))
            p->freePicture();
    }
    if (device_) {
        // The drawing layers are detached first, so that they do not go on using a device that is
        // about to be released.
        KGraphicD3D11::bindWindow(nullptr);
        KBatchD3D11::bindWindow(nullptr);
        // Bound views and states are referenced by the context. Clearing it drops those
        // references, so the releases below can really free the objects.
        if (context_) context_->ClearState();
        com::release(depthOffState_);
        com::release(depthOnState_);
        com::release(depthView_);
        com::release(depthTexture_);
        com::release(backBufferView_);
        com::release(swapChain_);
        com::release(context_);
        com::release(device_);
        g_d3d11Device = nullptr;
        g_d3d11Context = nullptr;
        g_d3d11SwapChain = nullptr;
    }
    if (accelerators_) {
        engineLog("cleanup - DestroyAcceleratorTable\n");
        DestroyAcceleratorTable(accelerators_);
        accelerators_ = nullptr;
    }
    if (window_) {
        engineLog("cleanup - DestroyWindow\n");
        // DestroyWindow sends messages to the window procedure before it returns. With the pointer
        // cleared first, those messages find no window object in the window's data.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        // The shared handle is cleared only if it is this window's, for another window may have
        // replaced it.
        if (s_windowHandle == window_) s_windowHandle = nullptr;
        window_ = nullptr;
        KMiscTools::log("D3D9: cleaned up");
    }
    // A new window starts as active; a leftover true would make flipBackBuffer return before
    // measuring its frames.
    inactive_ = false;
}

// The common exit once the window exists. It returns false so that callers can return its result
// directly. The class is unregistered after release, because the system refuses that while a
// window of the class exists.
bool KWindowD3D11::failCreation(const char* line) {
    if (line && *line) engineLog("%s", line);
    if (g_currentD3D11 == this) g_currentD3D11 = nullptr;
    release(false);
    UnregisterClassW(KMiscTools::getWindowClassName(), GetModuleHandleW(nullptr));
    return false;
}

// Returns the first mode of exactly this size whose rate lies within the tolerance of the cap. The
// fraction is passed on as listed, so 60000/1001 is not rounded to 60. Without a match, for
// example at a cap of 0, the result is 60/1 and found is false.
DXGI_RATIONAL KWindowD3D11::chooseRefreshRate(const DXGI_MODE_DESC* modes, UINT count, UINT width, UINT height,
                                              std::int32_t cap, bool* found) {
    for (UINT i = 0; modes && i < count; ++i) {
        const DXGI_MODE_DESC& m = modes[i];
        // The zero test must come before the division below.
        if (m.Width != width || m.Height != height || m.RefreshRate.Denominator == 0) continue;
        float rate = static_cast<float>(m.RefreshRate.Numerator) / static_cast<float>(m.RefreshRate.Denominator);
        if (std::fabs(rate - static_cast<float>(cap)) <= kRefreshTolerance) {
            if (found) *found = true;
            return m.RefreshRate;
        }
    }
    if (found) *found = false;
    return {60, 1};
}

// Returns false only when a DXGI call fails. A list without a suitable mode is no failure: the
// default rate is stored and creation goes on.
bool KWindowD3D11::findRefreshRate(std::int32_t width, std::int32_t height) {
    engineLog("Start for DX 11\n");
    engineLog("CreateDXGIFactory\n");
    IDXGIFactory* factory = nullptr;
    if (FAILED(CreateDXGIFactory(IID_IDXGIFactory, reinterpret_cast<void**>(&factory))) || !factory) {
        engineLog("Failed to DXGIFactory\n");
        return false;
    }
    engineLog("EnumAdapters\n");
    IDXGIAdapter* adapter = nullptr;
    if (FAILED(factory->EnumAdapters(0, &adapter))) {
        engineLog("Failed to EnumAdapters\n");
        factory->Release();
        return false;
    }
    engineLog("EnumOutputs\n");
    IDXGIOutput* output = nullptr;
    if (FAILED(adapter->EnumOutputs(0, &output))) {
        engineLog("Failed to EnumOutputs\n");
        // Each early exit releases exactly the interfaces obtained so far, newest first.
        adapter->Release();
        factory->Release();
        return false;
    }
    engineLog("GetDisplayModeList\n");
    UINT count = 0;
    // The usual two calls: the first, with a null array, yields the count, and the second fills
    // the array. An empty list skips the second call and ends in the default rate.
    bool ok = SUCCEEDED(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, nullptr));
    std::vector<DXGI_MODE_DESC> modes(count);
    if (ok && count > 0) ok = SUCCEEDED(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, modes.data()));
    if (!ok) {
        engineLog("Failed to GetDisplayModeList\n");
        output->Release();
        adapter->Release();
        factory->Release();
        return false;
    }
    for (UINT i = 0; i < count; ++i)
        engineLog("width = %i, height = %i, format = %i, refresh = %i %i\n", static_cast<int>(modes[i].Width),
                  static_cast<int>(modes[i].Height), static_cast<int>(modes[i].Format),
                  static_cast<int>(modes[i].RefreshRate.Numerator), static_cast<int>(modes[i].RefreshRate.Denominator));
    bool found = false;
    // The cap is read here, so it influences the display mode only if it was set before the window
    // is created.
    modeRefresh_ = chooseRefreshRate(modes.data(), count, static_cast<UINT>(width), static_cast<UINT>(height),
                                     frameRateCap_, &found);
    if (!found) engineLog("Failed to find valid refresh rate - setting default\n");
    engineLog("GetDesc\n");
    DXGI_ADAPTER_DESC desc{};
    ok = SUCCEEDED(adapter->GetDesc(&desc));
    if (!ok) engineLog("Failed to GetDesc\n");
    output->Release();
    adapter->Release();
    factory->Release();
    return ok;
}

// The steps depend on their order: sizes before the window, the window before the swap chain, the
// device before views and states, and all of these before the layers are bound. Failures up to the
// window return false directly; from the device on they go through failCreation, which undoes the
// partial work.
bool KWindowD3D11::createGameWindow(std::int32_t width, std::int32_t height, std::int32_t depth, bool windowed,
                                    const char* title) {
    // 1. The title, the mode, the previous window.
    engineLog("Attempting to create game window for DirectX 11\n");
    createdWindowed_ = windowed;
    storeTitle(title);
    // While recreating, release spares the pictures, and the refresh-rate search is skipped
    // because modeRefresh_ still holds the result of the earlier creation.
    const bool recreating = s_recreating;
    release(recreating);
    gameWidth_ = width;
    gameHeight_ = height;
    requestedDepth_ = depth;
    depth_ = depth;

    // 2. The refresh rate of the game's mode.
    if (!recreating && !findRefreshRate(width, height)) return false;

    // 3. The window class.
    engineLog("Attempting to GetClassInfoEx\n");
    engineLog("About to RegisterClassEx\n");
    if (!registerWindowClass(KMiscTools::getWindowClassName())) {
        engineLog("Failed to RegisterClassEx\n");
        KMiscTools::log("D3D9: RegisterClassEx ERROR");
        return false;
    }

    // 4. Sizes, aspect correction and the window.
    takeCreationMode("D3D9", width, height, depth, windowed, backBufferWidth_, backBufferHeight_);
    engineLog("EnumDisplaySettings\n");
    DEVMODEW desktop{};
    // A reported frequency of 0 is not taken over, so refreshRate_ keeps its previous value.
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &desktop) && desktop.dmDisplayFrequency > 0)
        refreshRate_ = static_cast<std::int32_t>(desktop.dmDisplayFrequency);
    engineLog("About to CreateWindowEx\n");
    if (!createPlacedWindow(KMiscTools::getWindowClassName(), title, backBufferWidth_, backBufferHeight_)) {
        engineLog("Failed to CreateWindowEx\n");
        KMiscTools::log("D3D9: CreateWindowEx ERROR");
        return false;
    }

    // 5. The window object in the window's data; the 3D renderer's sample count.
    engineLog("SetWindowLong\n");
    // Links the system window to this object; release clears the link before destroying the
    // window.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Never below 1, so that a setting of 0 means one sample per pixel.
    g_d3d11SampleCount = antiAliasSamples > 0 ? antiAliasSamples : 1;

    // 6. The swap chain's description.
    DXGI_SWAP_CHAIN_DESC desc{};
    desc.BufferDesc.Width = static_cast<UINT>(backBufferWidth_);
    desc.BufferDesc.Height = static_cast<UINT>(backBufferHeight_);
    engineLog("width = %i, height = %i\n", backBufferWidth_, backBufferHeight_);
    engineLog("_nTargetFrameRate = %i\n", frameRateCap_);
    // A negative cap asks for no particular rate, and 0/1 leaves the choice to DXGI. Any other cap
    // uses the rate found for the mode.
    swapRefresh_ = frameRateCap_ < 0 ? DXGI_RATIONAL{0, 1} : modeRefresh_;
    desc.BufferDesc.RefreshRate = swapRefresh_;
    engineLog("refresh rate = %i / %i\n", static_cast<int>(swapRefresh_.Numerator),
              static_cast<int>(swapRefresh_.Denominator));
    desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    // The back buffer has one sample whatever antiAliasSamples says; that setting only reaches
    // g_d3d11SampleCount.
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 1;
    desc.OutputWindow = window_;
    desc.Windowed = windowed ? TRUE : FALSE;
    desc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    // With this flag the switch to full screen may also change the display mode to suit the back
    // buffer.
    desc.Flags = windowed ? 0 : DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
    s_windowHandle = window_;
    engineLog(windowed ? "window mode on\n" : "window mode off\n");

    // 7. Device, context and swap chain.
    engineLog("Attempting to D3D11CreateDeviceAndSwapChain\n");
    // Only level 11.0 is accepted, so creation fails on hardware below it instead of falling back.
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0};
    D3D_FEATURE_LEVEL level{};
    HRESULT hr = D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, levels, 1,
                                               D3D11_SDK_VERSION, &desc, &swapChain_, &device_, &level, &context_);
    if (FAILED(hr)) {
        if (const char* name = resultName(hr))
            engineLog("D3D11CreateDeviceAndSwapChain = %s\n", name);
        else
            engineLog("unknown error hr = %Lu\n", static_cast<unsigned long long>(static_cast<std::uint32_t>(hr)));
        return failCreation("Failed to D3D11CreateDeviceAndSwapChain\n");
    }

    // 8. The back buffer's view.
    engineLog("Finished D3D11CreateDeviceAndSwapChain\n");
    // Published before the remaining steps; if one of them fails, release inside failCreation sets
    // them back to null.
    g_d3d11Device = device_;
    g_d3d11Context = context_;
    g_d3d11SwapChain = swapChain_;
    engineLog("GetBuffer\n");
    ID3D11Texture2D* backBuffer = nullptr;
    if (FAILED(swapChain_->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&backBuffer))))
        return failCreation("Failed to GetBuffer\n");
    engineLog("CreateRenderTargetView\n");
    hr = device_->CreateRenderTargetView(backBuffer, nullptr, &backBufferView_);
    // GetBuffer added a reference. The view holds its own, so this one is dropped at once, before
    // the result is tested, and the failure path leaks nothing.
    backBuffer->Release();
    if (FAILED(hr)) return failCreation("Failed to CreateRenderTargetView\n");

    // 9. The depth-stencil texture.
    engineLog("CreateTexture2D\n");
    // Size and sample count must equal those of the back buffer, since Direct3D does not accept a
    // target and a depth view that differ in them.
    D3D11_TEXTURE2D_DESC depthDesc{static_cast<UINT>(backBufferWidth_), static_cast<UINT>(backBufferHeight_), 1, 1,
                                   DXGI_FORMAT_D24_UNORM_S8_UINT, {1, 0}, D3D11_USAGE_DEFAULT,
                                   D3D11_BIND_DEPTH_STENCIL, 0, 0};
    if (FAILED(device_->CreateTexture2D(&depthDesc, nullptr, &depthTexture_)))
        return failCreation("Failed to CreateTexture2D\n");

    // 10, 11. Depth on and depth off; both count stencil up and down where depth fails.
    engineLog("CreateDepthStencilState\n");
    D3D11_DEPTH_STENCIL_DESC ds{};
    ds.DepthEnable = TRUE;
    ds.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
    // With less-or-equal, geometry drawn again at the same depth passes, as a second pass over the
    // same surface needs.
    ds.DepthFunc = D3D11_COMPARISON_LESS_EQUAL;
    ds.StencilEnable = TRUE;
    ds.StencilReadMask = 0xFF;
    ds.StencilWriteMask = 0xFF;
    // INCR and DECR wrap round instead of clamping, so the order of faces does not matter: a back
    // face first takes 0 to 255, and the front face then brings it back to 0.
    ds.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_INCR, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
    ds.BackFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_DECR, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
    if (FAILED(device_->CreateDepthStencilState(&ds, &depthOnState_)))
        return failCreation("Failed to CreateDepthStencilState\n");
    engineLog("OMSetDepthStencilState\n");
    context_->OMSetDepthStencilState(depthOnState_, 1);
    engineLog("CreateDepthStencilState\n");
    // Reuses the description: only the depth test changes, and the stencil settings stay the same
    // in both states.
    ds.DepthEnable = FALSE;
    ds.DepthFunc = D3D11_COMPARISON_LESS;
    device_->CreateDepthStencilState(&ds, &depthOffState_);
    if (!windowed) swapChain_->SetFullscreenState(TRUE, nullptr);

    // 12. The depth view; targets and viewport.
    engineLog("CreateDepthStencilView\n");
    if (FAILED(device_->CreateDepthStencilView(depthTexture_, nullptr, &depthView_)))
        return failCreation("Failed to CreateDepthStencilView\n");
    engineLog("OMSetRenderTargets\n");
    context_->OMSetRenderTargets(1, &backBufferView_, depthView_);
    // Restricts drawing to the game area. With 800 x 600 on 1920 x 1080 the viewport is 1440 x
    // 1080 at x = 240, which leaves the side bars untouched.
    setGameAreaViewport();

    // 13. Limits, full-screen placement, the summary.
    maxTextureWidth_ = maxTextureHeight_ = kMaxTexture;
    nonSquareTextures_ = true;
    if (fullScreen_) {
        engineLog("SetWindowPos for fullscreen\n");
        // The window was created centred; in full screen it has to start at the desktop's corner
        // and cover the whole back buffer.
        SetWindowPos(window_, nullptr, 0, 0, backBufferWidth_, backBufferHeight_, SWP_NOZORDER);
    }
    engineLog("width = %i\n", backBufferWidth_);
    engineLog("height = %i\n", backBufferHeight_);
    engineLog(windowed ? "windowed = true\n" : "windowed = false\n");
    engineLog("anti aliasing = %i\n", g_d3d11SampleCount);

    // 14. Show; bind the layers, input and the current window.
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetFocus(window_);
    viewWidth_ = gameWidth_;
    viewHeight_ = gameHeight_;
    renderTargetActive_ = false;
    setDefaultWorldView();
    if (fullScreen_) confineCursor();
    g_currentD3D11 = this;
    // The layers are bound only now that device, views and sizes are complete; release unbinds
    // them in turn.
    KGraphicD3D11::bindWindow(this);
    KBatchD3D11::bindWindow(this);
    initWindowInput(this);
    // confineCursor returns at once for a windowed game, so the plain mapping is set here.
    // Otherwise the offset and scale of an earlier full-screen window could remain.
    if (!fullScreen_) setMouseTransform(0, 0, 1.0f);
    KMiscTools::setCurrentWindow(this);
    setCurrentWindow(this);
    KMiscTools::log("D3D9: game window successfully created, actual size is %dx%d", actualWidth_, actualHeight_);
    // Keeps the time spent on creation out of the first frame's measurement.
    resetFrameTime();
    processEvents();
    return true;
}

void KWindowD3D11::setGameAreaViewport() {
    if (!context_) return;
    D3D11_VIEWPORT viewport{static_cast<float>(offsetX_), static_cast<float>(offsetY_), static_cast<float>(actualWidth_),
                            static_cast<float>(actualHeight_), 0.0f, 1.0f};
    context_->RSSetViewports(1, &viewport);
}

// Records the size of the surface being drawn to and whether it is a render target; it binds
// nothing itself. A width or height of zero or less means back to the game's own size.
void KWindowD3D11::setRenderSize(std::int32_t width, std::int32_t height) {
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

void KWindowD3D11::begin3DMode(bool clearDepth, bool, std::int32_t) {
    if (!context_) return;
    const float black[4] = {0, 0, 0, 1};
    // Clearing ignores the viewport, so the bars beside the game area turn black too, and anything
    // drawn earlier in the frame is lost.
    context_->ClearRenderTargetView(backBufferView_, black);
    // 1.0 is the farthest depth, so the first geometry drawn passes the less-or-equal test.
    if (clearDepth) context_->ClearDepthStencilView(depthView_, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
    context_->OMSetDepthStencilState(depthOnState_, 1);
}

// Must follow begin3DMode, or later flat drawing would still be tested against the scene's depth.
void KWindowD3D11::end3DMode() {
    if (context_) context_->OMSetDepthStencilState(depthOffState_, 1);
}

// 1 waits for the vertical blank and 0 presents at once. A cap of -1 gives 0 in full screen but 1
// in a window, unless g_d3d11VSyncOff is set.
UINT KWindowD3D11::presentInterval() const {
    return (g_d3d11VSyncOff || (!createdWindowed_ && frameRateCap_ < 0)) ? 0 : 1;
}

std::int32_t KWindowD3D11::flipBackBuffer(bool) {
    if (!window_ || !swapChain_) return 0;
    // A pending fatal error hides the window and requests the quit, but the flip still runs on, so
    // its messages are handled as usual.
    if (g_hooks.fatalErrorPending && g_hooks.fatalErrorPending()) {
        ShowWindow(window_, SW_HIDE);
        setQuit(true);
        PostQuitMessage(0);
    }
    // Drawn last, just before the present, so that the cursor lies over everything else in the
    // frame.
    if (softwareCursor_ && !systemCursorShown_ && hasFocus()) drawSoftwareCursor();
    setDefaultWorldView();
    swapChain_->Present(presentInterval(), 0);
    processEvents();
    // Tested after processEvents because the messages handled there can change the activation. An
    // inactive window is neither confined nor measured.
    if (inactive_) return 0;
    if (fullScreen_) confineCursor();
    // Pacing is by vertical sync alone: the frame is measured, never waited for.
    const std::int32_t cap = frameRateCap_;
    frameRateCap_ = 0;
    paceAndMeasureFrame();
    // The cap must come back, since presentInterval reads its sign at the next flip and a later
    // creation reads its value.
    frameRateCap_ = cap;
    if (returnToFullScreen_) {
        // Cleared before the toggle so that one suspension causes one return. Since this comes
        // after the inactive_ test, the return waits for a flip in which the window is active.
        returnToFullScreen_ = false;
        toggleFullScreen(true);
    }
    return 0;
}

// Gives the display back while another program is in front. fullScreen_ itself is not changed,
// which is how the next activation knows to take full screen again. The swap chain is tested
// because an activation may arrive before it exists.
void KWindowD3D11::onActivation(bool active) {
    inactive_ = !active;
    if (fullScreen_ && swapChain_) swapChain_->SetFullscreenState(active ? TRUE : FALSE, nullptr);
}

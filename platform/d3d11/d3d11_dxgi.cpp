// DXGI over SDL and the window layer: the factory with its one adapter and output (the display
// modes SDL reports), and the swap chain, whose one buffer is a texture that Present copies into
// the window (turning its rows, which run from the top, the window's way up).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/d3d11/d3d11_internal.h"
#include "platform/gl_window_context.h"

namespace platform::d3d11 {

namespace {

// Answers display queries from SDL's display 0 and builds, in one call, the GL context, device and
// back buffer behind a window. Enumeration runs from factory to adapter to output, and each step
// hands out a fresh object that holds no state. CreateDXGIFactory starts SDL's video subsystem,
// which the output's queries rely on. D3D11CreateDeviceAndSwapChain is the other entry: it checks
// its arguments, then makes the device, the texture and the swap chain in that order. Present
// borrows the device's context and scratch framebuffer, so it must put the immediate context's
// framebuffer back and make it resend its states.
bool sameIid(REFIID a, REFIID b) { return a.Data1 == b.Data1; }

// Widens byte by byte and always terminates, so at most size - 1 characters fit; size must be at
// least 1. Null text gives an empty name. The step through unsigned char stops bytes from 0x80 up
// being sign-extended: 0xE9 becomes 0x00E9, not 0xFFE9.
void copyName(WCHAR* out, std::size_t size, const char* text) {
    std::size_t i = 0;
    for (; text && text[i] && i + 1 < size; ++i) out[i] = static_cast<WCHAR>(static_cast<unsigned char>(text[i]));
    out[i] = 0;
}

class OutputImpl : public Counted<IDXGIOutput> {
public:
    HRESULT GetDesc(DXGI_OUTPUT_DESC* desc) override {
        if (!desc) return E_INVALIDARG;
        *desc = {};
        copyName(desc->DeviceName, 32, "\\\\.\\DISPLAY1");
        SDL_Rect bounds{};
        // SDL gives a position and a size, the descriptor wants edges: x 100 and w 1920 make right
        // 2020. If SDL fails, the rectangle stays all zero.
        if (SDL_GetDisplayBounds(0, &bounds) == 0) desc->DesktopCoordinates = {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
        desc->AttachedToDesktop = TRUE;
        return S_OK;
    }

    // Meant to be called twice: with null modes it only reports how many there are, then with an
    // array whose capacity is in count. The list is rebuilt from SDL each time. Formats other than
    // R8G8B8A8_UNORM succeed with an empty list.
    HRESULT GetDisplayModeList(DXGI_FORMAT format, UINT, UINT* count, DXGI_MODE_DESC* modes) override {
        if (!count) return E_INVALIDARG;
        std::vector<DXGI_MODE_DESC> list;
        if (format == DXGI_FORMAT_R8G8B8A8_UNORM) {
            int n = SDL_GetNumDisplayModes(0);
            // SDL reports errors as a negative count, which simply skips the loop; a mode that
            // cannot be read is left out. A refresh rate of 0, SDL's "unspecified", is listed as
            // 60/1.
            for (int i = 0; i < n; ++i) {
                SDL_DisplayMode mode{};
                if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
                list.push_back({static_cast<UINT>(mode.w), static_cast<UINT>(mode.h),
                                {static_cast<UINT>(mode.refresh_rate > 0 ? mode.refresh_rate : 60), 1}, format,
                                DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED, DXGI_MODE_SCALING_UNSPECIFIED});
            }
        }
        if (!modes) {
            *count = static_cast<UINT>(list.size());
            return S_OK;
        }
        // Copies no more than the caller has room for. With room for 4 and 10 modes found, 4 are
        // written, count becomes 4 and the result is DXGI_ERROR_MORE_DATA.
        UINT n = std::min<UINT>(*count, static_cast<UINT>(list.size()));
        std::copy(list.begin(), list.begin() + n, modes);
        *count = n;
        return n < list.size() ? DXGI_ERROR_MORE_DATA : S_OK;
    }
};

class AdapterImpl : public Counted<IDXGIAdapter> {
public:
    HRESULT EnumOutputs(UINT output, IDXGIOutput** out) override {
        if (!out) return E_INVALIDARG;
        *out = nullptr;
        // Only index 0 exists; DXGI_ERROR_NOT_FOUND for the next one is what ends a caller's
        // enumeration loop.
        if (output != 0 || SDL_GetNumVideoDisplays() < 1) return DXGI_ERROR_NOT_FOUND;
        *out = new OutputImpl();
        return S_OK;
    }
    HRESULT GetDesc(DXGI_ADAPTER_DESC* desc) override {
        if (!desc) return E_INVALIDARG;
        *desc = {};
        copyName(desc->Description, 128, "OpenGL adapter");
        return S_OK;
    }
};

class FactoryImpl : public Counted<IDXGIFactory> {
public:
    HRESULT EnumAdapters(UINT adapter, IDXGIAdapter** out) override {
        if (!out) return E_INVALIDARG;
        *out = nullptr;
        if (adapter != 0) return DXGI_ERROR_NOT_FOUND;
        *out = new AdapterImpl();
        return S_OK;
    }
};

class SwapChainImpl : public Counted<IDXGISwapChain> {
public:
    // Takes over the caller's reference to the buffer but adds its own to the device. The
    // destructor releases both, so an extra AddRef on the buffer here would leak it.
    SwapChainImpl(DeviceImpl* device, const DXGI_SWAP_CHAIN_DESC& desc, TextureImpl* buffer)
        : device_(device), desc_(desc), buffer_(buffer), fullscreen_(!desc.Windowed) {
        device_->AddRef();
    }
    ~SwapChainImpl() override {
        buffer_->Release();
        device_->Release();
    }

    HRESULT GetBuffer(UINT buffer, REFIID iid, void** surface) override {
        if (!surface) return E_INVALIDARG;
        *surface = nullptr;
        if (buffer != 0 || !sameIid(iid, IID_ID3D11Texture2D)) return E_INVALIDARG;
        // The caller gets its own reference and must release it. The cast to the interface comes
        // before the conversion to void*, because the caller will read the pointer back as that
        // interface.
        buffer_->AddRef();
        *surface = static_cast<ID3D11Texture2D*>(buffer_);
        return S_OK;
    }

    // Blits the buffer to the window's back buffer, stretched to the client area, and swaps. The
    // buffer keeps its size when the window is resized.
    HRESULT Present(UINT syncInterval, UINT) override {
        HWND window = desc_.OutputWindow;
        if (!IsWindow(window)) return E_FAIL;
        // Must come before any GL call here: framebuffer 0 and the swap interval belong to the
        // current context.
        device_->makeCurrent();
        // Every interval above 0 counts as 1, so 2 still waits for a single refresh.
        const int interval = syncInterval > 0 ? 1 : 0;
        if (interval != interval_) {
            using SwapInterval = BOOL (*)(int);
            if (auto set = reinterpret_cast<SwapInterval>(wglGetProcAddress("wglSwapIntervalEXT"))) set(interval);
            interval_ = interval;
        }
        RECT client{};
        GetClientRect(window, &client);
        const GLint w = static_cast<GLint>(buffer_->desc().Width), h = static_cast<GLint>(buffer_->desc().Height);
        // An empty client area, as of a minimised window, counts as 1 by 1, so the blit never gets
        // a zero-sized target.
        const GLint cw = std::max<GLint>(1, client.right - client.left), ch = std::max<GLint>(1, client.bottom - client.top);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, device_->scratchFramebuffer());
        // The scratch framebuffer is the device's, not the chain's, so any depth attachment left
        // on it is taken off before the buffer goes on as colour.
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, buffer_->gl(), 0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        // A blit obeys the scissor test, so a rectangle left enabled by a draw would clip the
        // picture.
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The buffer's rows run from the top; the window's from the bottom.
        glBlitFramebuffer(0, 0, w, h, 0, ch, cw, 0, GL_COLOR_BUFFER_BIT, (w == cw && h == ch) ? GL_NEAREST : GL_LINEAR);
        // Detached again so that the shared framebuffer does not go on referring to the buffer's
        // texture.
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        SwapBuffers(GetDC(window));
        // The blit left framebuffer 0 bound for drawing and changed the scissor and colour mask.
        // Without these two calls later draws could land in the window, or run with states the
        // context believes it has already sent.
        device_->context()->bindTargets();
        device_->context()->forgetStates();
        return S_OK;
    }

    // Only records the flag for GetFullscreenState and GetDesc; the window itself is not touched
    // here.
    HRESULT SetFullscreenState(BOOL fullscreen, IUnknown*) override {
        fullscreen_ = fullscreen != FALSE;
        return S_OK;
    }
    HRESULT GetFullscreenState(BOOL* fullscreen, IUnknown** target) override {
        if (fullscreen) *fullscreen = fullscreen_ ? TRUE : FALSE;
        if (target) *target = nullptr;
        return S_OK;
    }
    HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC* desc) override {
        if (!desc) return E_INVALIDARG;
        *desc = desc_;
        // desc_ keeps the value from creation, so Windowed is worked out from the current flag.
        desc->Windowed = fullscreen_ ? FALSE : TRUE;
        return S_OK;
    }

private:
    DeviceImpl* device_;
    DXGI_SWAP_CHAIN_DESC desc_;
    TextureImpl* buffer_;
    bool fullscreen_;
    // Matches neither 0 nor 1, so the first Present sends its interval.
    int interval_ = -1;
};

}  // namespace

}  // namespace platform::d3d11

using namespace platform::d3d11;

HRESULT CreateDXGIFactory(REFIID iid, void** factory) {
    if (!factory) return E_INVALIDARG;
    *factory = nullptr;
    if (!sameIid(iid, IID_IDXGIFactory)) return E_NOINTERFACE;
    // Leaves the video subsystem alone when the program has already started it.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return E_FAIL;
    *factory = static_cast<IDXGIFactory*>(new FactoryImpl());
    return S_OK;
}

HRESULT D3D11CreateDeviceAndSwapChain(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE, UINT,
                                      const D3D_FEATURE_LEVEL* featureLevels, UINT levelCount, UINT,
                                      const DXGI_SWAP_CHAIN_DESC* swapChainDesc, IDXGISwapChain** swapChain,
                                      ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                                      ID3D11DeviceContext** context) {
    // Cleared before the checks, so every failure leaves these outputs null; featureLevel is
    // written only on success.
    if (swapChain) *swapChain = nullptr;
    if (device) *device = nullptr;
    if (context) *context = nullptr;
    // As in Direct3D 11, an explicit adapter goes with driver type UNKNOWN; without one, only
    // HARDWARE is accepted.
    if (adapter ? driverType != D3D_DRIVER_TYPE_UNKNOWN : driverType != D3D_DRIVER_TYPE_HARDWARE) return E_INVALIDARG;
    // 11_0 may stand anywhere in the list; a null or empty list accepts it too.
    if (featureLevels && levelCount > 0 &&
        std::find(featureLevels, featureLevels + levelCount, D3D_FEATURE_LEVEL_11_0) == featureLevels + levelCount)
        return E_INVALIDARG;
    // The swap chain is required although device and context are optional, since the GL context is
    // made for its window.
    if (!swapChainDesc || !swapChain || !IsWindow(swapChainDesc->OutputWindow)) return E_INVALIDARG;
    // A copy, so the sizes filled in below reach the swap chain's GetDesc without changing the
    // caller's structure.
    DXGI_SWAP_CHAIN_DESC desc = *swapChainDesc;
    if (desc.BufferDesc.Format != DXGI_FORMAT_R8G8B8A8_UNORM || desc.SampleDesc.Count != 1) return E_INVALIDARG;
    // Each zero dimension is filled in by itself: 0 by 720 in a 1280 by 800 client area gives 1280
    // by 720.
    if (desc.BufferDesc.Width == 0 || desc.BufferDesc.Height == 0) {
        RECT client{};
        GetClientRect(desc.OutputWindow, &client);
        if (desc.BufferDesc.Width == 0) desc.BufferDesc.Width = static_cast<UINT>(std::max<LONG>(1, client.right - client.left));
        if (desc.BufferDesc.Height == 0) desc.BufferDesc.Height = static_cast<UINT>(std::max<LONG>(1, client.bottom - client.top));
    }
    HGLRC gl = platform::makeWindowGLContext(desc.OutputWindow);
    if (!gl) return E_FAIL;
    auto* made = new DeviceImpl(desc.OutputWindow, gl);
    D3D11_TEXTURE2D_DESC bufferDesc{desc.BufferDesc.Width, desc.BufferDesc.Height, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM,
                                    {1, 0}, D3D11_USAGE_DEFAULT, D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE,
                                    0, 0};
    ID3D11Texture2D* buffer = nullptr;
    if (FAILED(made->CreateTexture2D(&bufferDesc, nullptr, &buffer))) {
        made->Release();
        return E_OUTOFMEMORY;
    }
    *swapChain = new SwapChainImpl(made, desc, static_cast<TextureImpl*>(buffer));
    if (featureLevel) *featureLevel = D3D_FEATURE_LEVEL_11_0;
    // The context's references are the device's, so this one keeps the device alive even when the
    // caller did not ask for the device.
    if (context) made->GetImmediateContext(context);
    // The reference from creation goes to the caller or is dropped. It must be dropped only after
    // the swap chain has taken its own, or the device would be destroyed here.
    if (device)
        *device = made;
    else
        made->Release();
    return S_OK;
}

// KWindowD3D11: the game window on Direct3D 11 (renderer type 4): the DXGI refresh-rate search,
// the device, immediate context and swap chain, the back buffer's views and the two depth-stencil
// states of 3D mode, presentation by vertical sync only, and the window kept in the mode it was
// created in. The 2D drawing lives in the Direct3D 11 picture and batch layers.
#pragma once

#include <cstdint>

#include "framework/window/KWindow.h"
#include "platform/d3d11/d3d11.h"

// What the 3D engine hands the Direct3D 11 back end: its log writer (the engine log file), its
// pending fatal error and its fatal-error box. Any of them may be null: then log lines go
// nowhere and a fatal error shows a plain box and ends the process.
struct KD3D11EngineHooks {
    void (*logWrite)(const char* line) = nullptr;
    bool (*fatalErrorPending)() = nullptr;
    void (*fatalError)(const char* text) = nullptr;   // shows the box and ends the process
};

// Published for the 3D engine: the device, its context and the sample count wanted at creation.
extern ID3D11Device* g_d3d11Device;
extern ID3D11DeviceContext* g_d3d11Context;
extern IDXGISwapChain* g_d3d11SwapChain;
extern std::int32_t g_d3d11SampleCount;
// Set before creation: while it is set no present waits for the vertical blank.
extern bool g_d3d11VSyncOff;

// The 3D engine's fatal error: the box shows the text followed by " - DirectX 11" under the
// title "Error", and the process ends.
[[noreturn]] void k3dFatalError(const char* text);

class KWindowD3D11 : public KWindow {
public:
    explicit KWindowD3D11(bool wantDepthBuffer);
    ~KWindowD3D11() override;

    bool createGameWindow(std::int32_t width, std::int32_t height, std::int32_t depth, bool windowed,
                          const char* title) override;
    bool toggleFullScreen(bool fullScreen) override { return true; }
    void setBrightness(float brightness) override { brightness_ = brightness; }
    std::int32_t getDepth() override { return requestedDepth_; }
    std::int32_t getVideoMemory() override { return 0; }
    std::int32_t getFreeVideoMemory() override { return 0; }
    char* getAdapterName(char* buffer, std::int32_t size) override;
    bool getMaxTextureSize(std::int32_t& width, std::int32_t& height) override;
    bool supportsNonSquareTextures() override { return true; }
    void setMaxFrameRate(std::int32_t framesPerSecond) override { frameRateCap_ = framesPerSecond; }
    void setClearColor(float, float, float, float) override {}
    void setWorldView(float, float, float, float, bool) override {}
    void setWorldMatrix(const KMatrix&) override {}
    void setClipRect(bool, float, float, float, float) override {}
    void begin3DMode(bool clearDepth, bool depthWrite, std::int32_t cullMode) override;
    void setMatrix(std::int32_t, const KMatrix&) override {}
    void setAmbientLight(float, float, float, float) override {}
    void setLight(std::int32_t, const KLightRecord*) override {}
    void setMaterial(float, float, float, float) override {}
    void end3DMode() override;
    std::int32_t flipBackBuffer(bool waitWhileInactive) override;
    bool saveBackBuffer(const char*, std::int32_t, std::int32_t, std::int32_t) override { return true; }
    void setPixelShader(KPixelShader*) override {}
    void setPixelShaderConstant(std::int32_t, const float*) override {}

    // For the picture and batch layers.
    ID3D11Device* getDevice() const { return device_; }
    ID3D11DeviceContext* getContext() const { return context_; }
    IDXGISwapChain* getSwapChain() const { return swapChain_; }
    ID3D11RenderTargetView* getBackBufferView() const { return backBufferView_; }
    ID3D11DepthStencilView* getDepthView() const { return depthView_; }
    // Drawing goes to a render target of that size, or (width 0) back to the game size.
    void setRenderSize(std::int32_t width, std::int32_t height);
    std::int32_t getViewWidth() const { return viewWidth_; }
    std::int32_t getViewHeight() const { return viewHeight_; }
    // The viewport over the game area of the back buffer.
    void setGameAreaViewport();
    bool isInactive() const { return inactive_; }
    // The refresh rate creation chose for the swap chain (0 / 1 with a negative cap).
    DXGI_RATIONAL getSwapChainRefresh() const { return swapRefresh_; }
    // The sync interval of the next present.
    UINT presentInterval() const;

    static void setEngineHooks(const KD3D11EngineHooks& hooks);
    static const KD3D11EngineHooks& engineHooks();
    // The Direct3D 11 window that the layers draw into (null when none exists).
    static KWindowD3D11* getCurrentD3D11Window();
    // The refresh rate of the first mode of that size within 0.1 Hz of the cap, else 60 / 1.
    static DXGI_RATIONAL chooseRefreshRate(const DXGI_MODE_DESC* modes, UINT count, UINT width, UINT height,
                                           std::int32_t cap, bool* found = nullptr);

protected:
    void onActivation(bool active) override;

private:
    void engineLog(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void release(bool recreating);
    bool failCreation(const char* line);
    bool findRefreshRate(std::int32_t width, std::int32_t height);

    ID3D11Device* device_ = nullptr;
    ID3D11DeviceContext* context_ = nullptr;
    IDXGISwapChain* swapChain_ = nullptr;
    ID3D11RenderTargetView* backBufferView_ = nullptr;
    ID3D11Texture2D* depthTexture_ = nullptr;
    ID3D11DepthStencilView* depthView_ = nullptr;
    ID3D11DepthStencilState* depthOffState_ = nullptr;
    ID3D11DepthStencilState* depthOnState_ = nullptr;
    bool inactive_ = false;
    bool createdWindowed_ = true;
    std::int32_t viewWidth_ = 0, viewHeight_ = 0;
    std::int32_t backBufferWidth_ = 0, backBufferHeight_ = 0;
    DXGI_RATIONAL modeRefresh_{60, 1};
    DXGI_RATIONAL swapRefresh_{60, 1};
};

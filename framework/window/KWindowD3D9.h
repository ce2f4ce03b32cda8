// KWindowD3D9: the game window on Direct3D 9 (renderer type 3): the Direct3D object and device,
// their formats and capabilities, the device kept through loss and reset (with the pictures,
// batches and pixel shaders released and restored around it), window and full-screen switching,
// and the 2D view, clipping, 3D state and back-buffer read-back in fixed-function state.
#pragma once

#include <array>
#include <cstdint>

#include "framework/window/KWindow.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9.h"

class KImage;
class KPixelShader;

// What the 3D engine hands the window: its release and restore hooks around a device reset and
// its pending fatal error, shown at the next flip. Any of them may be null.
struct KD3D9EngineHooks {
    void (*onDeviceLost)() = nullptr;
    void (*onDeviceReset)() = nullptr;
    bool (*fatalErrorPending)() = nullptr;
    void (*showFatalError)() = nullptr;   // shows the error and ends the process
};

// Published for the 3D engine: the device and the multisampling chosen at creation (kept for the
// engine's own targets while the back buffer goes single-sampled).
extern IDirect3DDevice9* g_d3d9Device;
extern D3DMULTISAMPLE_TYPE g_d3d9MultiSampleType;
extern DWORD g_d3d9MultiSampleQuality;

class KWindowD3D9 : public KWindow {
public:
    explicit KWindowD3D9(bool wantDepthBuffer);
    ~KWindowD3D9() override;

    bool createGameWindow(std::int32_t width, std::int32_t height, std::int32_t depth, bool windowed,
                          const char* title) override;
    bool toggleFullScreen(bool fullScreen) override;
    std::int32_t getDepth() override;
    std::int32_t getVideoMemory() override;
    std::int32_t getFreeVideoMemory() override;
    void setMaxFrameRate(std::int32_t framesPerSecond) override;
    void setClearColor(float r, float g, float b, float a) override;
    void setWorldView(float x, float y, float angle, float zoom, bool clear) override;
    void setWorldMatrix(const KMatrix& matrix) override;
    void setClipRect(bool enable, float x1, float y1, float x2, float y2) override;
    void begin3DMode(bool clearDepth, bool depthWrite, std::int32_t cullMode) override;
    void setMatrix(std::int32_t kind, const KMatrix& matrix) override;
    void setAmbientLight(float r, float g, float b, float a) override;
    void setLight(std::int32_t index, const KLightRecord* light) override;
    void setMaterial(float r, float g, float b, float a) override;
    void end3DMode() override;
    std::int32_t flipBackBuffer(bool waitWhileInactive) override;
    bool saveBackBuffer(const char* path, std::int32_t imageFormat, std::int32_t width, std::int32_t height) override;
    void setPixelShader(KPixelShader* shader) override;
    void setPixelShaderConstant(std::int32_t index, const float* values) override;

    // Copies the game area of the back buffer into the image at width x height.
    bool getBackBufferAsImage(std::int32_t width, std::int32_t height, KImage& image);

    // For the picture, batch and shader layers.
    IDirect3DDevice9* getDevice() const { return device_; }
    bool isDeviceLost() const { return deviceLost_; }
    void setDeviceLost() { deviceLost_ = true; }
    bool hasDepthBuffer() const { return depthFormat_ != D3DFMT_UNKNOWN; }
    bool isTextureFormatOk(int index) const { return textureFormatOk_[static_cast<std::size_t>(index)]; }
    bool isRenderTargetFormatOk(int index) const { return renderTargetFormatOk_[static_cast<std::size_t>(index)]; }
    std::uint32_t getClearColour() const { return clearColour_; }
    void setClearColour(std::uint32_t argb) { clearColour_ = argb; }
    // Drawing goes to a render target of that size, or (width 0) back to the window.
    void setRenderSize(std::int32_t width, std::int32_t height);
    std::int32_t getViewWidth() const { return viewWidth_; }
    std::int32_t getViewHeight() const { return viewHeight_; }
    // The viewport on the game area of the back buffer; false when the device refuses it.
    bool setGameAreaViewport();
    KPixelShader* getPixelShader() const { return pixelShader_; }
    // Loses the device as a real one would (for the recovery tests).
    void simulateDeviceLoss();
    // The back buffer with the multisampling chosen at creation, or single-sampled while the 3D
    // scene is drawn into a target of its own and the back buffer only takes its copy and the 2D:
    // resolving samples nothing drew there costs a frame dearly on a software renderer. The
    // device is reset at the next flip.
    void setBackBufferMultisampled(bool multisampled);
    bool isBackBufferMultisampled() const { return deviceSampleType_ != D3DMULTISAMPLE_NONE; }

    static void setEngineHooks(const KD3D9EngineHooks& hooks);
    // The hooks now installed (so that one of them can be replaced alone).
    static const KD3D9EngineHooks& engineHooks();
    // The Direct3D 9 window that the layers draw into (null when none exists).
    static KWindowD3D9* getCurrentD3D9Window();

private:
    void log(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void release(bool keepDirect3D);
    bool failCreation();
    D3DFORMAT chooseFullScreenFormat(std::int32_t depth) const;
    D3DFORMAT chooseDepthFormat(D3DFORMAT backBuffer) const;
    void fillPresentParameters();
    void setDefaultRenderStates();
    void beginScene();
    void endScene();
    void clearAndPresentTwice(D3DCOLOR colour);
    // Releases, resets and restores around a reset; the hooks only for a lost device.
    void releaseLayers();
    void restoreLayers();
    HRESULT resetDevice();
    // Resets the device between the engine's release and restore hooks.
    void resetAroundHooks();
    void applyView();

    IDirect3D9* d3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
    D3DPRESENT_PARAMETERS presentParameters_{};
    D3DFORMAT desktopFormat_ = D3DFMT_X8R8G8B8;
    D3DFORMAT depthFormat_ = D3DFMT_UNKNOWN;
    bool deviceLost_ = false;
    bool inScene_ = false;
    bool samplingResetPending_ = false;
    D3DMULTISAMPLE_TYPE deviceSampleType_ = D3DMULTISAMPLE_NONE;   // the back buffer's as last made
    std::array<bool, 8> textureFormatOk_{};   // by the pictures' formats (kD3D9Formats)
    std::array<bool, 8> renderTargetFormatOk_{};
    KPixelShader* pixelShader_ = nullptr;
    std::int32_t viewWidth_ = 0, viewHeight_ = 0;
    std::int32_t backBufferWidth_ = 0, backBufferHeight_ = 0;
    D3DXMATRIX world2D_{};
    std::uint32_t initialVideoMemory_ = 0;
};

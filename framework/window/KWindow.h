// KWindow: the framework's one game window with its rendering device. This is the contract that
// the OpenGL, Direct3D 9 and Direct3D 11 back ends realise, with the state and the algorithms they
// share: aspect correction, cursor confinement, the message pump and window procedure, frame
// pacing and frame time, full-screen suspension and display modes.
#pragma once

#include <cstdint>

#include "framework/core/KMathTools.h"
#include "framework/core/KObjectBase.h"
#include "framework/window/KEvent.h"
#include "platform/win32/window.h"

class KPixelShader;

// A light as KStage keeps it and KWindow::setLight takes it.
struct KLightRecord {
    std::int32_t type = 0;   // 1 directional, anything else a point light
    float r = 0, g = 0, b = 0, a = 0;
    float x = 0, y = 0, z = 0;        // position
    float dx = 0, dy = 0, dz = 0;     // direction, pointing towards the light
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;   // constant, linear, quadratic
};

// One display mode as KWindow::enumerateDisplayModes hands it to its callback.
struct KDisplayMode {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    std::int32_t refreshRate = 0;
};

// Creation requirements and frame-time constants of the contract.
constexpr std::int32_t kDefaultMinTextureSize = 512;
constexpr std::uint32_t kDefaultMinVideoMemory = 4194304;
constexpr std::uint32_t kRequireRenderTargets = 1;
constexpr int kFrameTimeSamples = 8;
constexpr double kMaxFrameTime = 2000.0;
constexpr double kDefaultFrameTime = 1000.0 / 60.0;
constexpr std::int32_t kTitleLength = 256;
constexpr WORD kAcceleratorCommand = 1024;

class KWindow : public KObjectBase {
public:
    using MessageHook = bool (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    using DisplayModeCallback = bool (*)(KDisplayMode* mode);

    explicit KWindow(bool wantDepthBuffer);
    ~KWindow() override;
    KWindow(const KWindow&) = delete;
    KWindow& operator=(const KWindow&) = delete;

    // Multisample count wanted; the GUI manager writes it before createGameWindow.
    std::int32_t antiAliasSamples = 0;

    virtual void enableAspectCorrection(bool on);
    virtual void setRequirements(std::int32_t minTextureSize, std::uint32_t minVideoMemoryBytes, std::uint32_t flags);
    virtual std::int32_t getDesktopWidth();
    virtual std::int32_t getDesktopHeight();
    virtual std::int32_t getRefreshRate();
    virtual bool fitsDesktop(std::int32_t width, std::int32_t height);
    virtual bool createGameWindow(std::int32_t width, std::int32_t height, std::int32_t depth, bool windowed,
                                  const char* title) = 0;
    virtual HWND* getGlobalWindowHandle();
    virtual bool recreateGameWindow(std::int32_t width, std::int32_t height, std::int32_t depth, bool windowed);
    virtual bool toggleFullScreen(bool fullScreen) = 0;
    virtual void setTitle(const char* title);
    virtual void setBrightness(float brightness);
    virtual void ignoredOption13(std::int32_t) {}
    virtual void ignoredOption14(std::int32_t) {}
    virtual bool isQuit();
    virtual void setQuit(bool quit);
    virtual void terminate();
    virtual bool hasFocus();
    virtual HWND getWindowHandle();
    virtual bool isHardwareAccelerated();
    virtual bool isPillarboxed();
    virtual void minimize();
    virtual void restore();
    virtual std::int32_t getGameWidth();
    virtual std::int32_t getGameHeight();
    virtual std::int32_t getActualWidth();
    virtual std::int32_t getActualHeight();
    virtual std::int32_t getDepth();
    virtual std::int32_t getVideoMemory() = 0;
    virtual std::int32_t getFreeVideoMemory() = 0;
    virtual char* getAdapterName(char* buffer, std::int32_t size);
    virtual bool getMaxTextureSize(std::int32_t& width, std::int32_t& height);
    virtual bool supportsNonSquareTextures();
    virtual void ignoredOption34(std::int32_t) {}
    virtual void setMaxFrameRate(std::int32_t framesPerSecond) = 0;
    virtual void resetFrameTime();
    virtual double getFrameTime();
    virtual void setClearColor(float r, float g, float b, float a) = 0;
    virtual void setWorldView(float x, float y, float angle, float zoom, bool clear) = 0;
    virtual void setDefaultWorldView();
    virtual void setWorldMatrix(const KMatrix& matrix) = 0;
    virtual void setClipRect(bool enable, float x1, float y1, float x2, float y2) = 0;
    virtual void begin3DMode(bool clearDepth, bool depthWrite, std::int32_t cullMode) = 0;
    virtual void setMatrix(std::int32_t kind, const KMatrix& matrix) = 0;
    virtual void setAmbientLight(float r, float g, float b, float a) = 0;
    virtual void setLight(std::int32_t index, const KLightRecord* light) = 0;
    virtual void setMaterial(float r, float g, float b, float a) = 0;
    virtual void end3DMode() = 0;
    virtual std::int32_t processEvents();
    virtual std::int32_t flipBackBuffer(bool waitWhileInactive) = 0;
    virtual void setMessageHook(MessageHook hook);
    virtual void setEventHandler(KEventHandler handler);
    virtual void enableSoftwareCursor(bool on);
    virtual bool isCursorInside();
    virtual bool saveBackBuffer(const char* path, std::int32_t imageFormat, std::int32_t width, std::int32_t height) = 0;
    virtual void setPixelShader(KPixelShader* shader) = 0;
    virtual void setPixelShaderConstant(std::int32_t index, const float* values) = 0;
    virtual bool enumerateDisplayModes(DisplayModeCallback callback);
    virtual bool isTouchMode();
    virtual void setTouchMode(bool on);
    virtual void suspendFullScreen();
    virtual float getScaleFactor();

    // Aspect correction for a desktop of dw x dh (logged with the back end's prefix, such as
    // "OpenGL"): sets the game area and yields the back-buffer size.
    void runAspectCorrection(const char* prefix, std::int32_t dw, std::int32_t dh, std::int32_t& backWidth,
                             std::int32_t& backHeight);
    bool isAspectActive() const { return aspectActive_; }
    std::int32_t getOffsetX() const { return offsetX_; }
    std::int32_t getOffsetY() const { return offsetY_; }
    float getScale() const { return scale_; }
    bool isFullScreen() const { return fullScreen_; }
    bool isRenderTargetActive() const { return renderTargetActive_; }
    void setRenderTargetActive(bool active) { renderTargetActive_ = active; }

    // The window that pictures and batches draw into (null when none exists).
    static KWindow* getCurrentWindow();
    // True only while recreateGameWindow runs.
    static bool isRecreating();
    // The window procedure of the framework's window class.
    static LRESULT windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The millisecond clock and the 1 ms sleep of frame pacing (tests put their own here).
    struct FrameClock {
        std::uint32_t (*now)();
        void (*sleep)(std::uint32_t milliseconds);
    };

    // The style of a windowed (not full-screen) game window.
    static constexpr DWORD kWindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // Back from full screen: the windowed style, the window centred on the desktop around the
    // game area, brought to the front with the focus.
    void placeWindowedCentred();
    // The start of every back end's creation: the game size, the requested depth, windowed or
    // full screen, and the aspect correction for the desktop (logged under the back end's label),
    // which yields the back-buffer size.
    void takeCreationMode(const char* label, std::int32_t width, std::int32_t height, std::int32_t depth,
                          bool windowed, std::int32_t& backWidth, std::int32_t& backHeight);
    // The system window of the class around a client area of width x height, centred on the
    // desktop (popup style at full screen, else the windowed style), with the accelerators and
    // the title; false when the system makes none.
    bool createPlacedWindow(const char16_t* className, const char* title, std::int32_t width, std::int32_t height);
    // Registers the framework's window class (an existing registration of the name goes first).
    bool registerWindowClass(const char16_t* className);
    HACCEL createAccelerators();
    // The window procedure of this window.
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Where the Direct3D 11 window differs from the others.
    virtual bool closeMakesEvent() const { return false; }
    virtual UINT userMessageNumber() const;
    virtual void onActivation(bool active) {}

    // Full screen: confines the cursor to the game area and sets the input layer's mouse mapping.
    void confineCursor();
    // While the window is not in front, waits for messages (the first flip after a deactivation
    // does not wait).
    void waitWhileInactive();
    // The end of a frame after presenting: touch release tick, frame cap and frame time.
    void paceAndMeasureFrame();

    static void storeTitle(const char* title);
    static const char* storedTitle();
    static void setCurrentWindow(KWindow* window);
    static HWND s_windowHandle;

    bool wantDepthBuffer_;
    bool aspectCorrection_ = false;
    std::int32_t minTextureSize_ = kDefaultMinTextureSize;
    std::uint32_t minVideoMemory_ = kDefaultMinVideoMemory;
    std::uint32_t requirementFlags_ = 0;
    std::int32_t gameWidth_ = 0, gameHeight_ = 0;
    std::int32_t actualWidth_ = 0, actualHeight_ = 0;
    std::int32_t offsetX_ = 0, offsetY_ = 0;
    std::int32_t requestedDepth_ = -1, depth_ = -1;
    std::int32_t refreshRate_ = 60;
    bool fullScreen_ = false;
    bool pillarboxed_ = false;
    bool aspectActive_ = false;
    float scale_ = 1.0f;
    bool returnToFullScreen_ = false;
    bool skipInactiveWait_ = false;
    std::int32_t frameRateCap_ = 0;
    std::int64_t lastFrameTime_ = -1;   // wider than the clock, so -1 stays apart from every time
    double paceCarry_ = 0.0;
    double frameTimes_[kFrameTimeSamples] = {};
    std::int32_t frameCount_ = 0;
    double meanFrameTime_ = 0.0;
    bool renderTargetActive_ = false;
    bool quit_ = false;
    float brightness_ = 1.0f;
    bool clipActive_ = false;
    float clipRect_[4] = {0, 0, 0, 0};
    std::uint32_t clearColour_ = 0;
    MessageHook messageHook_ = nullptr;
    KEventHandler eventHandler_ = nullptr;
    char16_t title_[kTitleLength] = {};
    char adapterName_[256] = {};
    std::int32_t maxTextureWidth_ = 0, maxTextureHeight_ = 0;
    std::uint32_t videoMemory_ = 0;
    bool nonSquareTextures_ = false;
    bool softwareCursor_ = false;
    bool systemCursorShown_ = false;
    bool touchMode_ = false;

    HWND window_ = nullptr;
    HACCEL accelerators_ = nullptr;
    FrameClock clock_;

    static bool s_recreating;
};

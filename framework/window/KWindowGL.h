// KWindowGL: the game window on OpenGL (renderer types 1 and 5): a double-buffered context with
// the fixed-function state of OpenGL 1.x, the driver's capabilities and extension entry points for
// the OpenGL picture, batch and shader layers, and the aspect-correction bars painted every frame.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include "framework/window/KWindow.h"
#include "platform/win32/gl.h"

class KPixelShader;

// The extension entry points found at creation (null when missing), for the OpenGL layers.
struct KGLEntryPoints {
    PFNGLMULTITEXCOORD2FARBPROC multiTexCoord2f = nullptr;
    PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTexture = nullptr;
    PFNGLGENBUFFERSARBPROC genBuffers = nullptr;
    PFNGLBINDBUFFERARBPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAARBPROC bufferData = nullptr;
    PFNGLDELETEBUFFERSARBPROC deleteBuffers = nullptr;
    PFNGLPROGRAMSTRINGARBPROC programString = nullptr;
    PFNGLBINDPROGRAMARBPROC bindProgram = nullptr;
    PFNGLGENPROGRAMSARBPROC genPrograms = nullptr;
    PFNGLDELETEPROGRAMSARBPROC deletePrograms = nullptr;
    PFNGLPROGRAMLOCALPARAMETER4FARBPROC programLocalParameter4f = nullptr;
    BOOL (*swapInterval)(int interval) = nullptr;
};

extern KGLEntryPoints g_glEntryPoints;

// The height by which the OpenGL layers turn game y (downwards) into OpenGL y (upwards).
extern std::int32_t g_glFlipHeight;

constexpr std::int32_t kGLDefaultMaxTextureSize = 1024;
constexpr std::int32_t kProbeWidth = 800;
constexpr std::int32_t kProbeHeight = 600;

class KWindowGL : public KWindow {
public:
    explicit KWindowGL(bool wantDepthBuffer);
    ~KWindowGL() override;

    bool createGameWindow(std::int32_t width, std::int32_t height, std::int32_t depth, bool windowed,
                          const char* title) override;
    bool toggleFullScreen(bool fullScreen) override;
    void setRequirements(std::int32_t minTextureSize, std::uint32_t minVideoMemoryBytes, std::uint32_t flags) override;
    bool isHardwareAccelerated() override;
    std::int32_t getVideoMemory() override { return -1; }
    std::int32_t getFreeVideoMemory() override { return 0; }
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

    // What creation found out about the driver.
    double getVersion() const { return version_; }
    std::int32_t getClampMode() const { return clampMode_; }
    bool hasSwapControl() const { return swapControl_; }
    bool hasMultitexture() const { return multitexture_; }
    bool hasRenderTargets() const { return renderTargets_; }
    bool hasVertexBuffers() const { return vertexBuffers_; }
    bool hasPixelShaders() const { return pixelShaders_; }
    std::int32_t getViewWidth() const { return viewWidth_; }
    std::int32_t getViewHeight() const { return viewHeight_; }
    void setViewSize(std::int32_t width, std::int32_t height) {
        viewWidth_ = width;
        viewHeight_ = height;
    }
    std::int32_t getBackBufferWidth() const { return backBufferWidth_; }
    std::int32_t getBackBufferHeight() const { return backBufferHeight_; }

    // The capabilities that the driver's strings give (the OpenGL window's creation steps 9 to 12).
    struct Capabilities {
        double version = 1.0;
        bool hardwareAccelerated = true;
        bool softwareWarning = false;   // the "software rendering" line is due
        bool nonSquareTextures = false;
        bool swapControl = false;
        bool multitexture = false;
        std::int32_t clampMode = 0;
        bool vertexBuffers = false;
        bool pixelShaders = false;
    };
    // Reads the strings as a driver gives them; lookup finds entry points (wglGetProcAddress).
    static Capabilities readCapabilities(const char* version, const char* vendor, const char* renderer,
                                         const char* extensions, PROC (*lookup)(LPCSTR));
    // True when the space-separated extension list names the extension exactly.
    static bool hasExtension(const char* list, const char* name);

    // The OpenGL window that the OpenGL layers draw into (null when none exists).
    static KWindowGL* getCurrentGLWindow();

private:
    void log(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    // The closing steps of destruction, also run before a new creation.
    void closeWindow();
    // Creation failed: release what was made, unregister the class, return false.
    bool failCreation();
    bool changeToFullScreenMode();
    void setGameAreaViewport();
    void paintBars();
    void applySwapInterval();
    void loadEntryPoints();
    const char16_t* className() const;

    bool isTestWindow_ = false;
    HDC deviceContext_ = nullptr;
    HGLRC renderContext_ = nullptr;
    std::int32_t backBufferWidth_ = 0, backBufferHeight_ = 0;
    std::int32_t viewWidth_ = 0, viewHeight_ = 0;
    float clearColourGL_[4] = {0, 0, 0, 1};
    bool hardwareAccelerated_ = true;
    bool accelerationProbed_ = false;
    std::int32_t maxTextureSize_ = kGLDefaultMaxTextureSize;
    bool swapControl_ = false;
    bool multitexture_ = false;
    bool renderTargets_ = false;
    bool vertexBuffers_ = false;
    bool pixelShaders_ = false;
    std::int32_t clampMode_ = 0;
    KMatrix projectionMatrix_ = KMatrix::identity();
    KMatrix viewMatrix_ = KMatrix::identity();
    KPixelShader* pixelShader_ = nullptr;
    double version_ = 1.0;
    bool registeredClass_ = false;
};

// KGraphicGL: the picture on OpenGL (renderer types 1 and 5): 2D or rectangle textures drawn with
// the fixed-function pipeline from small client arrays, render targets in pbuffers whose colour
// buffer becomes the picture's texture, and the process-wide state cache that the OpenGL batch
// shares.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstdint>
#include <string>

#include "framework/core/KList.h"
#include "framework/graphics/KGraphicCommon.h"
#include "platform/win32/gl.h"

class KWindowGL;

// Smallest side of a tiled picture's textures and of a render target's texture.
constexpr long kGLMinTileTextureSize = 64;
// Render targets that nest: the current one and the three before it.
constexpr int kGLRenderTargetDepth = 4;

class KGraphicGL : public KGraphicCommon {
public:
    struct TextureSlot {
        GLint name = -1;             // -1: none
        GLint internalFormat = -1;   // -1: none
        float width = 1, height = 1;
        GLenum target = GL_TEXTURE_2D;
        bool filterChanged = true;
        bool wrapChanged = true;
        bool mipmapped = false;      // derived: the texture holds a chain of levels down to 1 pixel
    };

    KGraphicGL();
    ~KGraphicGL() override;
    KGraphicGL(const KGraphicGL&) = delete;
    KGraphicGL& operator=(const KGraphicGL&) = delete;

    void setMipmaps(bool on) override;
    bool makePictureFromArray(std::uint32_t* pixels, long width, long height, bool trueColour, bool hasAlpha,
                              bool tiled, KGraphicTile* tiles) override;
    void refreshFromArray() override;
    void freePicture() override;
    bool makeRenderTarget(long width, long height, bool trueColour, bool hasAlpha, bool withDepth) override;
    void beginRenderToTarget(bool unused = false) override;
    void endRenderToTarget(bool unused = false) override;
    bool isRenderTargetLost() override;
    bool grabBackBuffer(KGrabPixelCallback callback, bool tiled, KGraphicTile* tiles) override;
    float getTextureWidth() override { return textures_[0].width; }
    float getTextureHeight() override { return textures_[0].height; }
    void setTextureQuality(bool smooth) override;
    void setAlphaMode(long mode) override;
    void setBlendFactors(long source, long destination) override;
    void setTextureWrap(long mode) override;
    void setBlitColor(float r, float g, float b, float a) override;
    void plotPixel(float x, float y, float r, float g, float b, float a) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r, float g,
                  float b, float a) override;
    void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4, float sy4,
                           float dx1, float dy1, float dx2, float dy2, float dx3, float dy3, float dx4,
                           float dy4) override;
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                          float alpha, float angle, bool flipX = false, bool flipY = false, float cx = 0,
                          float cy = 0) override;
    void blitMaskedRect(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float mx1, float my1, float mx2,
                        float my2, float dx1, float dy1, float dx2, float dy2, bool flipX = false,
                        bool flipY = false) override;
    bool savePicture(const char* path, long format) override;
    float getTexCoordDivisorX() override { return divisorX(0); }
    float getTexCoordDivisorY() override { return divisorY(0); }

    // The process-wide operations of the OpenGL window: after its context became current, at the
    // end of each frame, its bars and brightness overlay, and its destruction.
    static void bindWindow(KWindowGL* window);
    static void endFrame();
    static void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    static void releaseDeviceResources();
    static void reloadAll();
    static KList<KGraphicGL>& pictures();

    // The state cache, shared with the OpenGL batch.
    static void resetStateCache();
    // The batch (or other owner) whose client arrays are current; null while the pictures' own
    // scratch arrays are.
    static const void* arraysOwner();
    static void setArraysOwner(const void* owner);
    // The current colour may differ from opaque white.
    static void setColourChanged();
    // No texture for the next draw.
    static void bindNoTexture();

    void bindUntextured(float r, float g, float b, float a);
    // False (nothing bound) when the slot holds no texture.
    bool bindTextureOpaque(int slot);
    bool bindTextureBlended(float alpha, int slot);
    // A rectangle of the bound texture (its pixels) with its top-left corner at (left, top) in
    // OpenGL coordinates (y upwards, already flipped).
    void drawTexturedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, bool flipX, bool flipY);
    void drawStretchedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, float right,
                           float bottom, bool flipX, bool flipY);
    // Makes the textures from the pixels (and the mask's green channel as alpha); always true.
    bool buildTextures(const std::uint32_t* pixels, const std::uint32_t* mask, long width, long height, bool tiled,
                       const KGraphicTile* table) override;

    // Converts the rectangle (x1, y1)-(x2, y2) of a picture into dst (dstWidth x dstHeight pixels)
    // at (dstX, dstY). With alpha: colour-keyed pixels become transparent and every fully
    // transparent pixel takes the colour of an opaque neighbour (below, above, above-left,
    // above-right, below-left, below-right, left, right), so that filtering blends no black in.
    // With a mask its green channel is the alpha.
    static void preparePixels(const std::uint32_t* pixels, long width, long height, bool hasAlpha, bool keyEnabled,
                              std::uint32_t key, std::uint32_t* dst, long dstWidth, long dstHeight, long x1, long y1,
                              long x2, long y2, long dstX, long dstY);
    static void preparePixelsWithMask(const std::uint32_t* pixels, const std::uint32_t* mask, long width, long height,
                                      bool keyEnabled, std::uint32_t key, std::uint32_t* dst, long dstWidth,
                                      long dstHeight, long x1, long y1, long x2, long y2, long dstX, long dstY);

    // What the picture holds, for the batch and for checks.
    const TextureSlot& getTextureSlot(int slot) const { return textures_[static_cast<std::size_t>(slot)]; }
    int getTextureCount() const { return textureCount_; }
    int getTileCount() const { return tileCount_; }
    const KGraphicTile* getTiles() const { return tiles_.data(); }
    bool isBlitColourNotWhite() const { return blitColourNotWhite_; }
    const float* getBlitColour() const { return blitColour_.data(); }
    GLint getFilter() const { return filter_; }
    GLint getWrap() const { return wrap_; }
    bool isRenderTarget() const { return pbufferContext_ != nullptr; }
    bool hasAlpha() const { return hasAlpha_; }
    bool isTrueColour() const { return trueColour_; }
    const std::string& getSourcePath() const { return sourcePath_; }
    // The texture-coordinate divisors of a slot: its size for 2D, 1 for a rectangle texture.
    float divisorX(int slot) const;
    float divisorY(int slot) const;

private:
    void applyTextureParameters(int slot);
    bool bindTexture(int slot);
    void beforeUpload() override;
    // GL keeps the path of a plain picture only; a masked load leaves it as it was.
    void rememberSource(const char* path, const char* maskPath) override;
    void drawBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY,
                  bool blended) override;
    void drawBlitFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                    float alpha, bool flipX, bool flipY, float cx, float cy, bool blended) override;
    void drawTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                   float alpha, bool flipX, bool flipY, float cx, float cy, bool blended) override;
    void drawTiledArbitraryQuad(const float* source, const float* destination);
    void deleteTextures(int from);
    void releaseRenderTarget();
    // Drawing goes back from this target to the window (and to an outer target); copy gives the
    // texture what was drawn.
    void leaveTarget(bool copy);

    GLint filter_ = GL_LINEAR;
    GLenum sourceFactor_ = GL_SRC_ALPHA, destFactor_ = GL_ONE_MINUS_SRC_ALPHA;
    GLint wrap_ = GL_CLAMP_TO_EDGE;
    bool blitColourNotWhite_ = false;
    std::array<TextureSlot, kGraphicTextureSlots> textures_{};
    HPBUFFERARB pbuffer_ = nullptr;
    HDC pbufferDC_ = nullptr;
    HGLRC pbufferContext_ = nullptr;
};

// KGraphicD3D9: the picture on Direct3D 9: managed textures (split into tiles where a picture is
// larger than one texture), render targets in the default pool that are re-made empty after a
// device reset, the process-wide state cache through which pictures and batches bind, and the
// blit family drawn from memory with fixed-function state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/KList.h"
#include "framework/graphics/KGraphicCommon.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9.h"

class KWindowD3D9;

// The formats whose support the window reads from the device, in this order.
constexpr int kD3D9FormatCount = 8;
constexpr D3DFORMAT kD3D9Formats[kD3D9FormatCount] = {D3DFMT_X1R5G5B5, D3DFMT_R5G6B5,   D3DFMT_A1R5G5B5,
                                                      D3DFMT_A4R4G4B4, D3DFMT_R8G8B8,   D3DFMT_X8R8G8B8,
                                                      D3DFMT_A8R8G8B8, D3DFMT_A8L8};
constexpr long kD3D9MinTileTexture = 64;
constexpr int kD3D9TargetStackDepth = 4;

class KGraphicD3D9 : public KGraphicCommon {
public:
    struct TextureSlot {
        IDirect3DTexture9* texture = nullptr;
        int format = -1;   // the Direct3D 9 format code, -1 for none
        float width = 0, height = 0;
    };

    KGraphicD3D9();
    ~KGraphicD3D9() override;
    KGraphicD3D9(const KGraphicD3D9&) = delete;
    KGraphicD3D9& operator=(const KGraphicD3D9&) = delete;

    void setMipmaps(bool on) override { mipmaps_ = on; }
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
    void getPixel(long x, long y, unsigned char& r, unsigned char& g, unsigned char& b) override;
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
    float getTexCoordDivisorX() override { return textures_[0].width; }
    float getTexCoordDivisorY() override { return textures_[0].height; }

    // The window's calls: after the device is created or reset, before a reset (all false) and at
    // the window's end (all true), after a reset, and at every flip.
    static void bindWindow(KWindowD3D9* window);
    static void releaseDeviceResources(bool all);
    static void restoreRenderTargets();
    static void endFrame();
    // A blended coloured rectangle in game pixels (the window's brightness overlay).
    static void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    static KList<KGraphicD3D9>& pictures();

    // The state cache shared with the batch. resetStateCache touches nothing on the device, so the
    // caller leaves the device with blending off.
    static void resetStateCache();
    // Puts the fixed-function states the pictures draw with back on a device that a 3D scene
    // drew on: no shaders, blending off, stage 0 modulating, stage 1 off.
    static void restoreFixedFunction2D(IDirect3DDevice9* device);
    // Draws the textured quads gathered so far. The window, the batch and the render-target
    // switches call it; other code that draws on the device directly calls it first.
    static void flush();
    // A rotated blit left a world transform that is not the identity.
    static bool isWorldDirty();
    static void setIdentityWorld();
    // The aspect mapping of screen-space (pre-transformed) batch vertices.
    struct AspectMapping {
        bool active = false;
        float scale = 1.0f, offsetX = 0, offsetY = 0;
    };
    static const AspectMapping& aspectMapping();
    // The device the pictures draw with, and whether a draw may go to it now (sets the window's
    // device-lost flag when not).
    static IDirect3DDevice9* device();
    static bool deviceReady();

    void bindUntextured();
    // False (nothing bound) when the slot holds no texture.
    bool bindTextureOpaque(int slot);
    bool bindTextureBlended(int slot);
    const std::array<float, 4>& getBlitColour() const { return blitColour_; }

    // Texture building and reading (public for the window's and the tests' checks).
    bool buildTextures(const std::uint32_t* pixels, const std::uint32_t* mask, long width, long height, bool tiled,
                       const KGraphicTile* table) override;
    bool createTexture(int slot, long width, long height, bool renderTarget, unsigned levels);
    void preparePixels(const std::uint32_t* pixels, long pw, long ph, IDirect3DTexture9* texture, long x1, long y1,
                       long x2, long y2, long dstX, long dstY, unsigned level);
    void preparePixelsWithMask(const std::uint32_t* pixels, const std::uint32_t* mask, long pw, long ph,
                               IDirect3DTexture9* texture, long x1, long y1, long x2, long y2, long dstX, long dstY,
                               unsigned level);
    bool createRenderTarget(long width, long height, bool trueColour, bool hasAlpha, bool withDepth);
    void reload();
    void getPixels(IDirect3DTexture9* texture, std::uint32_t* out, long x1, long y1, long x2, long y2, long dstX,
                   long dstY, long outWidth);
    const TextureSlot& getTextureSlot(int slot) const { return textures_[static_cast<std::size_t>(slot)]; }
    int getTextureCount() const { return textureCount_; }
    bool isRenderTarget() const { return isRenderTarget_; }

private:
    void beforeUpload() override;
    bool waitForDevice();
    void releaseTextures(int from);
    bool bindTexture(int slot);
    D3DFORMAT chooseFormat(bool renderTarget) const;
    // The corners go through transform (the blit's world, applied here) when one is given.
    void drawTexturedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, bool flipX, bool flipY,
                          float alpha, const D3DXMATRIX* transform = nullptr);
    void drawStretchedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, float right,
                           float bottom, bool flipX, bool flipY, float alpha, const D3DXMATRIX* transform = nullptr);
    void gatherQuad(const float* xs, const float* ys, const float* us, const float* vs, DWORD colour,
                    const D3DXMATRIX* transform);
    void drawBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY,
                  bool blended) override;
    void drawBlitFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                    float alpha, bool flipX, bool flipY, float cx, float cy, bool blended) override;
    void drawTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                   float alpha, bool flipX, bool flipY, float cx, float cy, bool blended) override;
    void drawTiledArbitraryQuad(const float* source, const float* destination);
    void colouredStrip(const float* points, int count, D3DPRIMITIVETYPE type, float r, float g, float b, float a);
    void leaveTarget();
    std::uint32_t blitColourArgb(float alpha) const;

    // The pixels the picture was made from, for a rebuild; an alpha-only picture keeps its alpha
    // alone (its colour is white).
    const std::uint32_t* keptPixels(std::vector<std::uint32_t>& expanded) const;
    bool keepsPixels() const { return !ownPixels_.empty() || !ownAlpha_.empty(); }
    std::vector<std::uint32_t> ownPixels_;
    std::vector<std::uint8_t> ownAlpha_;
    bool smooth_ = true;
    D3DBLEND sourceFactor_ = D3DBLEND_SRCALPHA, destFactor_ = D3DBLEND_INVSRCALPHA;
    D3DTEXTUREADDRESS wrap_ = D3DTADDRESS_CLAMP;
    std::array<TextureSlot, kGraphicTextureSlots> textures_{};
    bool isRenderTarget_ = false;
    bool lost_ = false;
    IDirect3DSurface9* targetSurface_ = nullptr;
    IDirect3DSurface9* depthSurface_ = nullptr;
};

// KGraphicD3D11: the picture on Direct3D 11: one 32-bit texture of the picture's own size (or a
// render target), drawn through the sprite shader as blended rectangle blits, stretch blits,
// lines and filled rectangles; the contract's other drawing operations do nothing here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/KList.h"
#include "framework/graphics/KGraphicLoader.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d9/d3dx9.h"

// Declares a picture that keeps its pixels in a Direct3D 11 texture and can serve as drawing
// source or render target. Loading goes through uploadDecoded or makePictureFromArray to
// buildTextures, which fills slot 0; makeRenderTarget builds a separate target texture instead.
// Blits turn their rectangles into quads that drawQuad4 sends to the device with the view from
// getShaderView. The device and shaders are shared by the pictures and arrive through bindWindow,
// so a picture may exist earlier but gets no texture until then.
class KWindowD3D11;

// Lower bound for the texture sizes reported for a tiled picture; buildTextures applies it after
// rounding up to a power of two.
constexpr long kD3D11MinTileTexture = 64;
// How many nested render targets are remembered; beginning one more drops the oldest.
constexpr int kD3D11TargetStackDepth = 4;
constexpr const char* kSpriteShaderFile = "3D/shaders/dx11/sprite.fx";

// The sprite vertex: position, colour as four floats, texture coordinates (36 bytes).
struct KSpriteVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};
// Guards the layout that the input elements' offsets and the vertex stride rely on; padding or a
// new field would shift what the shader reads.
static_assert(sizeof(KSpriteVertex) == 36);

class KGraphicD3D11 : public KGraphicLoader {
public:
    // Width and height are the sizes used to scale texture coordinates. In a tiled picture they
    // can be set while texture and view are null.
    struct TextureSlot {
        ID3D11Texture2D* texture = nullptr;
        ID3D11ShaderResourceView* view = nullptr;
        float width = 0, height = 0;
    };
    // The aspect mapping of screen-space batch vertices (layout 0).
    struct AspectMapping {
        // The defaults are the neutral mapping, which beginRenderToTarget relies on when it
        // assigns an empty one.
        bool active = false;
        float scale = 1.0f, offsetX = 0, offsetY = 0;
    };

    KGraphicD3D11();
    ~KGraphicD3D11() override;
    // The pictures' list holds this object's address, and the destructor releases its raw COM
    // pointers, so a copy would be unlisted and would release them twice.
    KGraphicD3D11(const KGraphicD3D11&) = delete;
    KGraphicD3D11& operator=(const KGraphicD3D11&) = delete;

    bool loadPictureWithMask(const char*, const char*, bool, bool, long, KGraphicTile*) override { return false; }
    bool loadPictureWithMaskFromPtr(const char*, const unsigned char*, std::size_t, const char*,
                                    const unsigned char*, std::size_t, bool, bool, long, KGraphicTile*) override {
        return true;
    }
    bool makePictureFromArray(std::uint32_t* pixels, long width, long height, bool trueColour, bool hasAlpha,
                              bool tiled, KGraphicTile* tiles) override;
    void freePicture() override;
    bool makeRenderTarget(long width, long height, bool trueColour, bool hasAlpha, bool withDepth) override;
    // Only raises a flag; it takes effect at the next beginRenderToTarget.
    void requestClear() override { clearPending_ = true; }
    void beginRenderToTarget(bool clear = false) override;
    void endRenderToTarget(bool publish = false) override;
    bool isRenderTargetLost() override { return false; }
    bool grabBackBuffer(KGrabPixelCallback callback, bool tiled, KGraphicTile* tiles) override;
    float getWidth() override { return width_; }
    float getHeight() override { return height_; }
    float getTextureWidth() override { return textures_[0].width; }
    float getTextureHeight() override { return textures_[0].height; }
    // Needs no new texture, as the sampler is chosen at each draw.
    void setTextureQuality(bool smooth) override { smooth_ = smooth; }
    void setAlphaMode(long) override {}
    void setBlitColor(float r, float g, float b, float a) override;
    void getPixel(long x, long y, unsigned char& r, unsigned char& g, unsigned char& b) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy, bool flipX,
                       bool flipY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy, float angle,
                         float zoom, float alpha, bool flipX = false, bool flipY = false, float cx = 0,
                         float cy = 0) override;
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                          float alpha, float angle, bool flipX = false, bool flipY = false, float cx = 0,
                          float cy = 0) override;
    void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX = false,
                        bool flipY = false) override;
    bool savePicture(const char*, long) override { return true; }
    float getTexCoordDivisorX() override { return textures_[0].width; }
    float getTexCoordDivisorY() override { return textures_[0].height; }

    // The window's calls: when it has made its device (null when it goes).
    static void bindWindow(KWindowD3D11* window);
    static KList<KGraphicD3D11>& pictures();
    static const AspectMapping& aspectMapping();
    // The view that the 3D engine binds as its input picture (set by endRenderToTarget(true)).
    static ID3D11ShaderResourceView* publishedView();

    // Copies the pixels into the texture, so they need only live for the call. It returns true
    // even if the texture could not be made; getShaderView then gives null.
    bool buildTextures(const std::uint32_t* pixels, const std::uint32_t* mask, long width, long height, bool tiled,
                       const KGraphicTile* table);
    void createTexture(const std::uint32_t* pixels, long width, long height);
    // Frees the old picture before it checks for a device. Size checks are left to
    // makeRenderTarget, so a direct caller must pass positive values.
    bool createRenderTarget(long width, long height, bool trueColour, bool hasAlpha, bool withDepth);
    void drawTexturedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, bool flipX, bool flipY,
                          float alpha);
    void drawStretchedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, float right,
                           float bottom, bool flipX, bool flipY, float alpha);

    // The view the picture draws with: the render target's, else slot 0's (null when none).
    ID3D11ShaderResourceView* getShaderView() const;
    // The index is not checked and must lie within 0 to kGraphicTextureSlots - 1.
    const TextureSlot& getTextureSlot(int slot) const { return textures_[static_cast<std::size_t>(slot)]; }
    int getTextureCount() const { return textureCount_; }
    bool isRenderTarget() const { return isRenderTarget_; }
    bool isSmooth() const { return smooth_; }
    const std::array<float, 4>& getBlitColour() const { return blitColour_; }
    // Lent without an added reference: it is valid until the picture is freed or rebuilt.
    ID3D11Texture2D* getTargetTexture() const { return targetTexture_; }

protected:
    // The whole picture as one texture; no mask or colour key gives it alpha here.
    bool uploadDecoded(bool trueColour, bool hasAlpha, bool tiled, KGraphicTile* tiles) override;

private:
    void releaseSlots();
    void drawQuad4(const KSpriteVertex* vertices, int count, bool coloured, D3D11_PRIMITIVE_TOPOLOGY topology);

    // The copy made by makePictureFromArray. freePicture leaves it in place; making a render
    // target or grabbing the back buffer empties it.
    std::vector<std::uint32_t> ownPixels_;
    // The picture's size in pixels, which for a tiled picture can differ from the rounded slot
    // sizes.
    float width_ = 0, height_ = 0;
    bool trueColour_ = false;
    bool hasAlpha_ = false;
    bool smooth_ = true;
    // Red, green, blue and alpha, held within 0..1 by setBlitColor; white at full alpha leaves the
    // vertex colour neutral.
    std::array<float, 4> blitColour_{1, 1, 1, 1};
    int textureCount_ = 0;
    std::array<TextureSlot, kGraphicTextureSlots> textures_{};
    // Decides whether getShaderView takes the target's view or slot 0's. buildTextures resets it,
    // createRenderTarget sets it.
    bool isRenderTarget_ = false;
    bool clearPending_ = false;
    bool withDepth_ = false;
    // One texture with two views of it, one for drawing into it and one for sampling; freePicture
    // releases the three together.
    ID3D11Texture2D* targetTexture_ = nullptr;
    ID3D11RenderTargetView* targetView_ = nullptr;
    ID3D11ShaderResourceView* targetShaderView_ = nullptr;
};

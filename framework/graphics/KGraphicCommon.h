// KGraphicCommon: what the OpenGL and Direct3D 9 pictures share above their renderers: the
// picture's settings and remembered state, the masked loading paths (the plain ones are every
// back end's, in KGraphicLoader), the blit family's entry points, and the geometry of the tiled
// blits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/graphics/KGraphicLoader.h"
#include "framework/image/KImage.h"

class KGraphicCommon : public KGraphicLoader {
public:
    void setColorKey(bool enabled, unsigned char c1, unsigned char c2, unsigned char c3) override;
    void setOneBitAlpha(bool on) override { oneBitAlpha_ = on; }
    void setAlphaOnly(bool on) override { alphaOnly_ = on; }

    bool loadPictureWithMask(const char* path, const char* maskPath, bool trueColour, bool tiled, long loadMode,
                             KGraphicTile* tiles) override;
    bool loadPictureWithMaskFromPtr(const char* name, const unsigned char* data, std::size_t size,
                                    const char* maskName, const unsigned char* maskData, std::size_t maskSize,
                                    bool trueColour, bool tiled, long loadMode, KGraphicTile* tiles) override;
    void reloadFromFile() override;
    void requestClear() override { clearPending_ = true; }

    float getWidth() override { return width_; }
    float getHeight() override { return height_; }

    void blitRect(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy, bool flipX = false,
                  bool flipY = false) override;
    void blitRectFx(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy, float angle,
                    float zoom, bool flipX = false, bool flipY = false, float cx = 0, float cy = 0) override;
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy, bool flipX,
                       bool flipY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy, float angle,
                         float zoom, float alpha, bool flipX = false, bool flipY = false, float cx = 0,
                         float cy = 0) override;
    void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX = false,
                   bool flipY = false) override;
    void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                     bool flipX = false, bool flipY = false, float cx = 0, float cy = 0) override;
    void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX = false,
                        bool flipY = false) override;
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                          float alpha, bool flipX = false, bool flipY = false, float cx = 0, float cy = 0) override;
    void blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                          bool flipX = false, bool flipY = false, float cx = 0, float cy = 0) override;
    void blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                               float zoom, float alpha, bool flipX = false, bool flipY = false, float cx = 0,
                               float cy = 0) override;

    // Makes the textures from the pixels (and the mask's green channel as alpha).
    virtual bool buildTextures(const std::uint32_t* pixels, const std::uint32_t* mask, long width, long height,
                               bool tiled, const KGraphicTile* table) = 0;

protected:
    // One piece of a tiled blit: the texture, the rectangle in its pixels (tx, ty, width, height)
    // and the top-left corner relative to the blit's pivot (y upwards).
    using TilePieceFn = std::function<void(int textureIndex, float tx, float ty, float width, float height,
                                           float left, float top)>;
    // One clipped triangle of a tiled arbitrary quad: the texture and, per corner, the
    // destination point (x, y) and the texel position in the texture (u, v in pixels).
    struct QuadCorner {
        float x, y, u, v;
    };
    enum class QuadStep { next, nextTriangle, stop };
    using QuadTriangleFn = std::function<QuadStep(int textureIndex, const QuadCorner (&corners)[3])>;

    void rememberSource(const char* path, const char* maskPath) override;
    bool uploadDecoded(bool trueColour, bool hasAlpha, bool tiled, KGraphicTile* tiles) override {
        return upload(trueColour, hasAlpha, tiled, tiles, false);
    }
    // Called before decoded pixels become textures.
    virtual void beforeUpload() = 0;
    virtual void drawBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX, bool flipY,
                          bool blended) = 0;
    virtual void drawBlitFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                            float alpha, bool flipX, bool flipY, float cx, float cy, bool blended) = 0;
    virtual void drawTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                           float alpha, bool flipX, bool flipY, float cx, float cy, bool blended) = 0;

    // Walks the source rectangle over the tiles in bands from the top; (px, py) is the pivot in
    // the rectangle.
    void forEachTilePiece(float sx1, float sy1, float sx2, float sy2, float px, float py, bool flipX, bool flipY,
                          const TilePieceFn& draw) const;
    // Splits the source quad (triangles 1-2-3 and 1-3-4) over the tiles; destination points follow
    // the source points through barycentric weights.
    void forEachQuadTriangle(const float* source, const float* destination, const QuadTriangleFn& draw) const;
    // The blit colour, each channel clamped to 0..1.
    void storeBlitColour(float r, float g, float b, float a);

    bool colourKeyEnabled_ = false;
    std::uint32_t colourKey_ = 0;   // 24 bits as the pixels hold them (red in the low byte)
    bool oneBitAlpha_ = false;
    bool alphaOnly_ = false;
    bool mipmaps_ = false;
    KImage maskImage_;
    std::uint32_t* callerPixels_ = nullptr;   // not owned
    float width_ = 0, height_ = 0;
    bool trueColour_ = false;
    bool hasAlpha_ = false;
    std::array<float, 4> blitColour_{1, 1, 1, 1};
    int textureCount_ = 0;
    bool clearPending_ = false;
    bool withDepth_ = false;
    std::string maskPath_;

private:
    bool upload(bool trueColour, bool hasAlpha, bool tiled, KGraphicTile* tiles, bool withMask);
};

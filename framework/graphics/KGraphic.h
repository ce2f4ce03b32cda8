// KGraphic: the picture that every graphics back end implements (textures or a render target, the
// settings that govern drawing it, its blit family and coloured primitives), and KGraphicTile,
// one piece of a picture spread over several textures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/core/KObjectListable.h"

// One piece of a tiled picture: the source rectangle in picture pixels (x2, y2 exclusive), the
// texture that holds it and the position of its top-left corner in that texture. A table handed
// to the loaders ends at the first record whose x2 is not greater than its x1, or after
// kGraphicMaxTiles records.
struct KGraphicTile {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t textureIndex = 0;
    float texX = 0, texY = 0;
};

constexpr int kGraphicMaxTiles = 32;
constexpr int kGraphicTextureSlots = 32;
constexpr int kGraphicMaxTextures = 31;   // texture indices 0 to 30

// Load modes of loadPicture and its siblings.
constexpr long kLoadDecodeAndUpload = 0;
constexpr long kLoadDecodeOnly = 1;
constexpr long kLoadUploadOnly = 2;

// Blend presets of setAlphaMode (source factor, destination factor).
constexpr long kAlphaModeAdditive = 0;         // source alpha, one
constexpr long kAlphaModeTransparent = 1;      // source alpha, one minus source alpha (initial)
constexpr long kAlphaModePremultiplied = 2;    // one, one minus source alpha
constexpr long kAlphaModeErase = 3;            // zero, one minus source alpha
constexpr long kAlphaModeAdditiveToo = 4;      // source alpha, one
constexpr long kAlphaModeMultiply = 5;         // zero, source colour

// The blend factors of setBlendFactors.
enum KBlendFactor : long {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDestColour = 2,
    kBlendOneMinusDestColour = 3,
    kBlendSourceAlpha = 4,
    kBlendOneMinusSourceAlpha = 5,
    kBlendDestAlpha = 6,
    kBlendOneMinusDestAlpha = 7,
    kBlendSourceAlphaSaturate = 8,
    kBlendSourceColour = 9,
    kBlendOneMinusSourceColour = 10,
};

// Texture wrap modes of setTextureWrap.
constexpr long kWrapClamp = 0;
constexpr long kWrapRepeat = 1;
constexpr long kWrapMirror = 2;

// Called for every pixel that grabBackBuffer copies (y from the top); it may change the channels.
using KGrabPixelCallback = void (*)(std::int32_t x, std::int32_t y, std::int32_t& r, std::int32_t& g, std::int32_t& b);

// Integer destinations of the blits are 16-bit: only the low 16 bits of a value count.
class KGraphic : public KObjectListable {
public:
    ~KGraphic() override = default;

    // Shared by every back end: 0 switches it off; otherwise the rectangle blits scale the texel
    // colour by it (how much is the back end's matter).
    virtual void setIntensity(float value) { intensity = value; }
    // 24-bit key, c1 compared with blue and c3 with red; applies at the next upload.
    virtual void setColorKey(bool enabled, unsigned char c1, unsigned char c2, unsigned char c3) {}
    virtual void setOneBitAlpha(bool on) {}
    // The picture's pixels are white and differ only in alpha (glyph pages): a back end may keep
    // the alpha alone, or luminance and alpha; applies at the next upload.
    virtual void setAlphaOnly(bool on) {}
    virtual void setMipmaps(bool on) {}

    // Loads the file whole through the resource reader, remembers its path and decodes it.
    virtual bool loadPicture(const char* path, bool trueColour, bool hasAlpha, bool tiled, long loadMode,
                             KGraphicTile* tiles) { return false; }
    // Decodes an encoded picture (format from the name's extension) and makes its textures.
    virtual bool loadPictureFromPtr(const char* name, const unsigned char* data, std::size_t size,
                                    bool trueColour, bool hasAlpha, bool tiled, long loadMode,
                                    KGraphicTile* tiles) = 0;
    // The mask's green channel becomes the picture's alpha.
    virtual bool loadPictureWithMask(const char* path, const char* maskPath, bool trueColour, bool tiled,
                                     long loadMode, KGraphicTile* tiles) { return false; }
    virtual bool loadPictureWithMaskFromPtr(const char* name, const unsigned char* data, std::size_t size,
                                            const char* maskName, const unsigned char* maskData,
                                            std::size_t maskSize, bool trueColour, bool tiled, long loadMode,
                                            KGraphicTile* tiles) { return false; }
    // Makes the textures from 32-bit pixels (bytes red, green, blue, alpha; rows top to bottom).
    virtual bool makePictureFromArray(std::uint32_t* pixels, long width, long height, bool trueColour,
                                      bool hasAlpha, bool tiled, KGraphicTile* tiles) = 0;
    // Uploads the array last given to makePictureFromArray again.
    virtual void refreshFromArray() {}
    // Releases the textures and render-target surfaces; settings, paths and kept pixels stay.
    virtual void freePicture() {}
    virtual void reloadFromFile() {}

    // Render targets: an empty target of that size that the next begin clears.
    virtual bool makeRenderTarget(long width, long height, bool trueColour, bool hasAlpha, bool withDepth) {
        return false;
    }
    virtual void requestClear() {}
    virtual void beginRenderToTarget(bool unused = false) {}
    virtual void endRenderToTarget(bool unused = false) {}
    // False for a plain picture.
    virtual bool isRenderTargetLost() { return false; }
    // A copy of the back buffer at the game size, true colour without alpha.
    virtual bool grabBackBuffer(KGrabPixelCallback callback, bool tiled, KGraphicTile* tiles) { return false; }

    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual float getTextureWidth() { return 0; }
    virtual float getTextureHeight() { return 0; }
    virtual void setTextureQuality(bool smooth) = 0;
    virtual void setAlphaMode(long mode) = 0;
    virtual void setBlendFactors(long source, long destination) {}
    virtual void setTextureWrap(long mode) {}
    // Multiplied into every later textured draw of this picture.
    virtual void setBlitColor(float r, float g, float b, float a) = 0;

    virtual void plotPixel(float x, float y, float r, float g, float b, float a) {}
    // The colour of one pixel; the outputs stay untouched where the back end cannot read it.
    virtual void getPixel(long /*x*/, long /*y*/, unsigned char& /*r*/, unsigned char& /*g*/, unsigned char& /*b*/) {}
    virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {}
    virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {}
    // Points in order around the quadrilateral.
    virtual void drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                          float g, float b, float a) {}

    // The blit family. Source rectangles are picture pixels (x2, y2 exclusive); the Fx forms zoom
    // and then turn (degrees, counter-clockwise on screen) about the point (w/2 + cx, h/2 + cy)
    // of the source rectangle; nothing is drawn for a zoom of 0 or less, nor (blended forms) for
    // an alpha of 0 or less.
    virtual void blitRect(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy,
                          bool flipX = false, bool flipY = false) {}
    virtual void blitRectFx(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy, float angle,
                            float zoom, bool flipX = false, bool flipY = false, float cx = 0, float cy = 0) {}
    // Draws part of the picture with alpha blending at alpha 1.
    virtual void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, std::int16_t dx,
                               std::int16_t dy, bool flipX, bool flipY) = 0;
    virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy,
                                 float angle, float zoom, float alpha, bool flipX = false, bool flipY = false,
                                 float cx = 0, float cy = 0) {}
    // Source point i goes to destination point i; points in order around each quadrilateral.
    virtual void blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3, float sx4,
                                   float sy4, float dx1, float dy1, float dx2, float dy2, float dx3, float dy3,
                                   float dx4, float dy4) {}
    virtual void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                  float dy2, float alpha, float angle, bool flipX = false, bool flipY = false,
                                  float cx = 0, float cy = 0) {}
    virtual void blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX = false,
                           bool flipY = false) {}
    virtual void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle, float zoom,
                             bool flipX = false, bool flipY = false, float cx = 0, float cy = 0) {}
    virtual void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX = false,
                                bool flipY = false) {}
    virtual void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, float alpha, bool flipX = false, bool flipY = false, float cx = 0,
                                  float cy = 0) {}
    // Blended, with the alpha also multiplied by the mask picture's alpha over its rectangle.
    virtual void blitMaskedRect(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float mx1, float my1,
                                float mx2, float my2, float dx1, float dy1, float dx2, float dy2, bool flipX = false,
                                bool flipY = false) {}
    // Encodes the picture (0 BMP, 1 JPEG, 2 TGA, 3 PNG, 4 GIF) and writes the file.
    virtual bool savePicture(const char* path, long format) { return false; }
    // What a pixel x (y) of texture 0 is divided by to give a texture coordinate.
    virtual float getTexCoordDivisorX() { return 0; }
    virtual float getTexCoordDivisorY() { return 0; }
    virtual bool isTiled() { return false; }
    // The tiled forms of the opaque and the blended blits (nothing unless the picture is tiled).
    virtual void blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy,
                                 float angle, float zoom, bool flipX = false, bool flipY = false, float cx = 0,
                                 float cy = 0) {
        blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, flipX, flipY, cx, cy);
    }
    virtual void blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy,
                                      float angle, float zoom, float alpha, bool flipX = false, bool flipY = false,
                                      float cx = 0, float cy = 0) {
        blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
    }
    virtual void blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, bool flipX = false, bool flipY = false, float cx = 0, float cy = 0) {}
    virtual void blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                       float zoom, float alpha, bool flipX = false, bool flipY = false, float cx = 0,
                                       float cy = 0) {}

protected:
    float intensity = 0;
};

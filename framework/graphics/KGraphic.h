// KGraphic: the picture interface that every graphics back end implements (the part of it that the
// framework core uses), and KGraphicTile, one piece of a picture spread over several textures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/core/KObjectListable.h"

// One piece of a tiled picture: the source rectangle in picture pixels (x2, y2 exclusive), the
// texture that holds it and the position of its top-left corner in that texture.
struct KGraphicTile {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t textureIndex = 0;
    float texX = 0, texY = 0;
};

class KGraphic : public KObjectListable {
public:
    ~KGraphic() override = default;

    // Shared by every back end: the intensity they read when drawing; 0 switches it off.
    virtual void setIntensity(float value) { intensity = value; }

    // Decodes an encoded picture (format from the name's extension) and makes its textures.
    virtual bool loadPictureFromPtr(const char* name, const unsigned char* data, std::size_t size,
                                    bool trueColour, bool hasAlpha, bool tiled, long loadMode,
                                    KGraphicTile* tiles) = 0;
    // Makes the textures from 32-bit pixels (bytes red, green, blue, alpha; rows top to bottom).
    virtual bool makePictureFromArray(std::uint32_t* pixels, long width, long height, bool trueColour,
                                      bool hasAlpha, bool tiled, KGraphicTile* tiles) = 0;

    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual void setTextureQuality(bool smooth) = 0;
    virtual void setAlphaMode(long mode) = 0;
    virtual void setBlitColor(float r, float g, float b, float a) = 0;
    // The colour of one pixel; the outputs stay untouched where the back end cannot read it.
    virtual void getPixel(long /*x*/, long /*y*/, unsigned char& /*r*/, unsigned char& /*g*/, unsigned char& /*b*/) {}
    // Draws part of the picture with alpha blending at alpha 1 (destination as 16-bit values).
    virtual void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, std::int16_t dx,
                               std::int16_t dy, bool flipX, bool flipY) = 0;

protected:
    float intensity = 0;
};

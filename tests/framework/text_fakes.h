// A picture and a batch that only record what the text faces hand them, so that glyph pages and
// laid-out text can be checked without a renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/graphics/KBatch.h"
#include "framework/graphics/KGraphic.h"

namespace texttest {

class FakePicture : public KGraphic {
public:
    std::vector<std::uint32_t> pixels;
    long width = 0, height = 0;
    float colour[4] = {1, 1, 1, 1};
    long alphaMode = 1;
    bool smooth = false;
    bool alphaOnly = false;  // told before its pixels come that they are white coverage
    std::vector<unsigned char> encoded;  // a picture loaded from a file

    bool loadPictureFromPtr(const char* name, const unsigned char* data, std::size_t size, bool, bool, bool, long,
                            KGraphicTile*) override;
    bool makePictureFromArray(std::uint32_t* array, long w, long h, bool, bool, bool, KGraphicTile*) override;
    float getWidth() override { return static_cast<float>(width); }
    float getHeight() override { return static_cast<float>(height); }
    void setTextureQuality(bool value) override { smooth = value; }
    void setAlphaOnly(bool on) override { alphaOnly = on && pixels.empty(); }
    void setAlphaMode(long mode) override { alphaMode = mode; }
    void setBlitColor(float r, float g, float b, float a) override {
        colour[0] = r, colour[1] = g, colour[2] = b, colour[3] = a;
    }
    void blitAlphaRect(float, float, float, float, std::int16_t, std::int16_t, bool, bool) override {}
    std::uint32_t at(long x, long y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

struct Quad {
    KGraphic* page;
    float sx1, sy1, sx2, sy2;
    float dx, dy;
    float zoom, alpha;
};

class FakeBatch : public KBatch {
public:
    std::vector<Quad> quads;
    KGraphic* current = nullptr;
    int begins = 0, ends = 0;
    std::int32_t allocated = 0;

    bool allocateBuffer(std::int32_t count) override {
        allocated = count;
        return true;
    }
    void beginBatch(KGraphic* picture) override {
        current = picture;
        begins++;
    }
    void endBatch() override {
        current = nullptr;
        ends++;
    }
    void addBlitAlphaRectZoom(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float zoom, float alpha,
                              float, float) override {
        quads.push_back({current, sx1, sy1, sx2, sy2, dx, dy, zoom, alpha});
    }
    void clear() {
        quads.clear();
        begins = ends = 0;
    }
};

// Installs the recording factories for every face; the batch is shared by all tests.
FakeBatch& installFakes();
std::vector<FakePicture*>& madePictures();

}  // namespace texttest

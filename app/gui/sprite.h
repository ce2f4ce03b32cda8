// Sprite: the program's image object, one picture with the drawing state the GUI needs (alpha,
// tint, blend mode, scale, angle, flip, source rectangle); loaded from a file or made as a render
// target.
//
// A picture loaded from a file gives up its texture when nothing has drawn it for a while
// (releaseUnused, which the GUI calls as frames go by) and loads it again from the same file at
// its next use, so that the pictures of screens not on show hold no memory. Its size and drawing
// state stay as they were; render targets always keep theirs.
#pragma once

#include <cstdint>
#include <string>

class KGraphic;

class Sprite {
public:
    Sprite();
    explicit Sprite(const char* path);
    Sprite(std::int32_t width, std::int32_t height);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    bool load(const char* path, int alpha);
    bool makeRenderTarget(std::int32_t width, std::int32_t height, bool mayFail, bool hasAlpha);
    bool loadIntoRenderTarget(const char* path, bool keepTargetOpen);
    void release();
    void reset();
    // Back to the drawing state a load with this alpha leaves: no tint, the transparent blend
    // mode, scale 1, no flip, the whole picture.
    void restoreLoadState(int alpha);

    // With none, the whole picture (nothing without a picture).
    void setSourceRect(const std::int32_t* rect);
    void setSourceArea(float x, float y, float w, float h);
    void setAlpha(int alpha);
    void resetAlpha();
    void setAlphaHalf();
    void setAlphaDim();
    void setTint(int red, int green, int blue);
    void resetColour();
    void setDimmed();
    void setIntensity(float value);
    void applyColour();
    void setScale(float scale);
    void setFlipX(bool flip) { flipX_ = flip; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t scaledWidth() const { return static_cast<std::int32_t>(static_cast<float>(width_) * scale_); }
    std::int32_t scaledHeight() const { return static_cast<std::int32_t>(static_cast<float>(height_) * scale_); }
    // The picture, its texture loaded again first if it was let go.
    KGraphic* graphic() const;
    bool isLoaded() const { return loaded_; }
    // Whether the picture holds its texture now (a picture not loaded from a file always does).
    bool isResident() const { return resident_; }
    // Lets go of the textures of the pictures loaded from files that no use has touched in the
    // last unusedMilliseconds before now (milliseconds as KMiscTools::getMilliseconds counts
    // them); answers how many were let go.
    static int releaseUnused(std::uint32_t now, std::uint32_t unusedMilliseconds);
    // Pictures loaded from files that hold their textures now.
    static int residentFilePictures();
    float alpha() const { return alpha_; }
    float scale() const { return scale_; }
    float centreOffsetX() const { return centreOffsetX_; }
    float centreOffsetY() const { return centreOffsetY_; }
    void sourceRect(float& x1, float& y1, float& x2, float& y2) const {
        x1 = srcX1_; y1 = srcY1_; x2 = srcX2_; y2 = srcY2_;
    }
    void getPixel(long x, long y, unsigned char& r, unsigned char& g, unsigned char& b);
    // Only for a render target: fills it with the ARGB colour, keeping the GUI's open target.
    void fill(std::uint32_t argb);

    void blit(std::int32_t x, std::int32_t y);
    void blitF(float x, float y);
    void blitOpaqueFx(float x, float y, float angle, float zoom);
    void blitScaled(std::int32_t x, std::int32_t y);
    void blitZoomed(float x, float y, float zoom, float angle);
    bool blitPart(std::int32_t x, std::int32_t y, std::int32_t sx1, std::int32_t sy1, std::int32_t sx2, std::int32_t sy2,
                  Sprite* target, bool switchTarget);
    bool blitRectAt(std::int32_t x, std::int32_t y, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void stretch(std::int32_t sx1, std::int32_t sy1, std::int32_t sx2, std::int32_t sy2, std::int32_t dx1, std::int32_t dy1,
                 std::int32_t dx2, std::int32_t dy2);
    void blitStretched(float dx1, float dy1, float dx2, float dy2);
    void stretchTo(std::int32_t dx1, std::int32_t dy1, std::int32_t dx2, std::int32_t dy2);
    void drawShadow(std::int32_t x, std::int32_t y, int alpha);

private:
    // Loads the texture again if it was let go, and notes the use.
    void touch() const;
    void forgetFile();

    KGraphic* graphic_ = nullptr;
    std::string file_;                  // the resolved file of a picture loaded from one
    mutable bool resident_ = true;
    mutable std::uint32_t usedAt_ = 0;
    float alpha_ = 255;
    float scale_ = 1;
    bool isRenderTarget_ = false;
    bool loaded_ = false;
    float angle_ = 0;
    float tintRed_ = 255, tintGreen_ = 255, tintBlue_ = 255;
    std::int32_t blendMode_ = 1;
    bool trueColour_ = true;
    std::int32_t width_ = 0, height_ = 0;
    std::int32_t targetWidth_ = 0, targetHeight_ = 0;
    bool flipX_ = false;
    float srcX1_ = 0, srcY1_ = 0, srcX2_ = 0, srcY2_ = 0;
    float centreOffsetX_ = 0, centreOffsetY_ = 0;
};

// Deletes the sprite, if any, and empties the pointer.
void deleteSprite(Sprite*& sprite);

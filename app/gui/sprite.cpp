// Sprite loading, render targets, colour state and the blit family over the picture contract.
#include "app/gui/sprite.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "app/gui/missing_pictures.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"


namespace {
// Keeps a KGraphic picture together with its drawing state and turns draw calls into blits that
// use this state. A picture comes in through load or makeRenderTarget, which both call reset first
// and so free the earlier one. Sprites loaded from files are listed in a shared set: releaseUnused
// walks it and frees textures not used lately, and touch, called ahead of drawing, loads them
// again. Alpha and tint do not travel with a blit; applyColour hands them to the graphic
// beforehand. Drawing into targets goes through the shared g_renderTarget, which can hold a target
// opened elsewhere.
std::int16_t to16(float v) { return static_cast<std::int16_t>(static_cast<std::int32_t>(v)); }

// The pictures loaded from files, whose textures may be let go while unused.
std::unordered_set<Sprite*>& filePictures() {
    // Built at the first call, so a sprite loaded during another file's static initialisation
    // still finds the set. It holds plain pointers, so a sprite has to leave it before it dies.
    static std::unordered_set<Sprite*> pictures;
    return pictures;
}
}  // namespace

Sprite::Sprite() = default;

Sprite::Sprite(const char* path) { load(path, 255); }

Sprite::Sprite(std::int32_t width, std::int32_t height) { makeRenderTarget(width, height, false, false); }

// release also takes the sprite out of filePictures, which would otherwise keep a dangling
// pointer.
Sprite::~Sprite() { release(); }

void deleteSprite(Sprite*& sprite) {
    delete sprite;
    sprite = nullptr;
}

bool Sprite::load(const char* path, int alpha) {
    // Must come before alpha_ is set, because reset puts it back to 255.
    reset();
    alpha_ = static_cast<float>(alpha);
    graphic_ = createKGraphic();
    if (!graphic_) return false;
    graphic_->setTextureQuality(true);
    const std::string file = KMiscTools::makeFilePath(path);
    loaded_ = graphic_->loadPicture(file.c_str(), trueColour_, true, false, 0, nullptr);
    // On failure file_ stays empty, so the sprite never enters filePictures and touch does not try
    // the load again.
    if (!loaded_) {
        noteMissingPicture(path);
        return false;
    }
    // The resolved path is kept, since touch passes it straight to loadPicture.
    file_ = file;
    resident_ = true;
    usedAt_ = KMiscTools::getMilliseconds();
    filePictures().insert(this);
    width_ = static_cast<std::int32_t>(graphic_->getWidth());
    height_ = static_cast<std::int32_t>(graphic_->getHeight());
    setSourceRect(nullptr);
    // The graphic is new and has not been given alpha_ yet.
    applyColour();
    return true;
}

bool Sprite::makeRenderTarget(std::int32_t width, std::int32_t height, bool mayFail, bool hasAlpha) {
    isRenderTarget_ = true;
    reset();
    graphic_ = createKGraphic();
    if (!graphic_) {
        // With mayFail false the process ends instead of returning false, so the constructor has
        // no result to check.
        if (mayFail) return false;
        std::exit(0);
    }
    graphic_->setTextureQuality(true);
    graphic_->makeRenderTarget(width, height, trueColour_, hasAlpha, true);
    loaded_ = true;
    width_ = targetWidth_ = width;
    height_ = targetHeight_ = height;
    setSourceRect(nullptr);
    return true;
}

bool Sprite::loadIntoRenderTarget(const char* path, bool keepTargetOpen) {
    Sprite picture;
    picture.load(path, 255);
    // A failed load leaves the picture 0 by 0 and the target is made with that size, so callers
    // tell a missing file by the width and not by the result.
    const bool made = makeRenderTarget(picture.width(), picture.height(), false, false);
    if (!made) {
        loaded_ = made;
        return false;
    }
    loaded_ = true;
    graphic_->requestClear();
    g_renderTarget.begin(graphic_, true);
    picture.blit(0, 0);
    // With keepTargetOpen the caller goes on blitting into this target and must itself call end
    // and then resume.
    if (!keepTargetOpen) {
        g_renderTarget.end();
        g_renderTarget.resume();
    }
    setSourceRect(nullptr);
    return true;
}

// A file_ that is not empty means that the sprite is in filePictures; the two change together.
// resident_ returns to true because a sprite without a file counts as holding its texture.
void Sprite::forgetFile() {
    if (file_.empty()) return;
    filePictures().erase(this);
    file_.clear();
    resident_ = true;
}

void Sprite::touch() const {
    if (file_.empty()) return;
    // Noted even when the texture is present, since this time is what keeps a picture in use from
    // being let go.
    usedAt_ = KMiscTools::getMilliseconds();
    if (resident_ || !graphic_) return;
    // Set whatever the load answers, so a failing reload is not repeated at each draw.
    resident_ = true;
    // The same file and settings as the first load: the same pixels.
    graphic_->loadPicture(file_.c_str(), trueColour_, true, false, 0, nullptr);
}

// Notes one use, at this call. A caller that keeps the pointer should ask again for each draw, as
// the texture may be let go in between; load, reset and release delete the object itself.
KGraphic* Sprite::graphic() const {
    touch();
    return graphic_;
}

int Sprite::releaseUnused(std::uint32_t now, std::uint32_t unusedMilliseconds) {
    int released = 0;
    for (Sprite* picture : filePictures()) {
        // The unsigned difference holds across a wrap of the counter: last use 0xFFFFFF00 and now
        // 0x100 give 512. For the same reason now must not be earlier than a picture's last use,
        // or the difference becomes huge.
        if (!picture->resident_ || !picture->graphic_ || now - picture->usedAt_ < unusedMilliseconds) continue;
        // Only the texture goes. The KGraphic, the size and the place in the set stay, so touch
        // can load it again and the loop's iterator stays valid.
        picture->graphic_->freePicture();
        picture->resident_ = false;
        ++released;
    }
    return released;
}

int Sprite::residentFilePictures() {
    int resident = 0;
    for (const Sprite* picture : filePictures()) resident += picture->resident_ ? 1 : 0;
    return resident;
}

// May be called repeatedly. Afterwards graphic_ is null and the blits do nothing, while the size
// and drawing state remain.
void Sprite::release() {
    forgetFile();
    if (graphic_) {
        graphic_->freePicture();
        delete graphic_;
    }
    graphic_ = nullptr;
    loaded_ = false;
}

// Leaves scale, flip and source rectangle as they were; restoreLoadState is the call that puts
// those back. The colour needs no applyColour, as the graphic is freed here.
void Sprite::reset() {
    alpha_ = 255;
    blendMode_ = 1;
    tintRed_ = tintGreen_ = tintBlue_ = 255;
    targetWidth_ = targetHeight_ = 0;
    loaded_ = false;
    angle_ = 0;
    release();
}

void Sprite::restoreLoadState(int alpha) {
    alpha_ = static_cast<float>(alpha);
    blendMode_ = 1;
    tintRed_ = tintGreen_ = tintBlue_ = 255;
    angle_ = 0;
    flipX_ = false;
    // At scale 1 both centre offsets are 0 for any size, so the source rectangle can be set
    // afterwards.
    setScale(1);
    setSourceRect(nullptr);
    applyColour();
}

void Sprite::setSourceRect(const std::int32_t* rect) {
    if (rect) {
        srcX1_ = static_cast<float>(rect[0]);
        srcY1_ = static_cast<float>(rect[1]);
        srcX2_ = static_cast<float>(rect[2]);
        srcY2_ = static_cast<float>(rect[3]);
    } else {
        if (!graphic_) return;
        srcX1_ = srcY1_ = 0;
        srcX2_ = graphic_->getWidth();
        srcY2_ = graphic_->getHeight();
    }
    // The right and bottom edges are not counted in the size: {10, 20, 50, 80} gives 40 by 60.
    width_ = static_cast<std::int32_t>(srcX2_ - srcX1_);
    height_ = static_cast<std::int32_t>(srcY2_ - srcY1_);
}

void Sprite::setSourceArea(float x, float y, float w, float h) {
    srcX1_ = x;
    srcY1_ = y;
    // Here the far edges name the last pixel, unlike in setSourceRect: x 10 and w 40 give srcX2_
    // 49, while width_ is still 40.
    srcX2_ = x + w - 1;
    srcY2_ = y + h - 1;
    width_ = static_cast<std::int32_t>(w);
    height_ = static_cast<std::int32_t>(h);
}

void Sprite::setAlpha(int alpha) {
    alpha_ = static_cast<float>(std::clamp(alpha, 0, 255));
    applyColour();
}

void Sprite::resetAlpha() { setAlpha(255); }
void Sprite::setAlphaHalf() { setAlpha(128); }
void Sprite::setAlphaDim() { setAlpha(120); }

void Sprite::setTint(int red, int green, int blue) {
    blendMode_ = 1;
    tintRed_ = static_cast<float>(red);
    tintGreen_ = static_cast<float>(green);
    tintBlue_ = static_cast<float>(blue);
    applyColour();
}

void Sprite::resetColour() {
    setTint(255, 255, 255);
    // The intensity lives in the graphic alone, so applyColour does not undo it and it has to be
    // cleared here.
    if (graphic_) graphic_->setIntensity(0);
}

void Sprite::setDimmed() {
    setTint(170, 170, 170);
    // Goes to the graphic directly, without the halving that setIntensity does for renderers other
    // than OpenGL.
    if (graphic_) graphic_->setIntensity(0.5f);
}

void Sprite::setIntensity(float value) {
    if (!graphic_) return;
    const bool openGL = g_rendererType == kRendererOpenGL || g_rendererType == kRendererOpenGLAlt;
    graphic_->setIntensity(openGL ? value : value / 2);
}

// Turns the 0 to 255 values into fractions, so alpha 128 becomes about 0.5. The graphic keeps them
// until the next call, so any change to these fields must be followed by this.
void Sprite::applyColour() {
    if (!graphic_) return;
    graphic_->setBlitColor(tintRed_ / 255, tintGreen_ / 255, tintBlue_ / 255, alpha_ / 255);
    graphic_->setAlphaMode(blendMode_);
}

void Sprite::setScale(float scale) {
    scale_ = std::max(scale, 0.0f);
    // Half the growth in size: width 100 at scale 1.5 gives 25, at scale 0.5 it gives -25. It is
    // worked out from width_, so the scale belongs after a change of source rectangle.
    centreOffsetX_ = static_cast<float>((scaledWidth() - width_) / 2);
    centreOffsetY_ = static_cast<float>((scaledHeight() - height_) / 2);
}

void Sprite::getPixel(long x, long y, unsigned char& r, unsigned char& g, unsigned char& b) {
    touch();
    if (graphic_) graphic_->getPixel(x, y, r, g, b);
}

void Sprite::fill(std::uint32_t argb) {
    if (!isRenderTarget_ || !graphic_) return;
    // Remembered before endIfActive closes it, so that it can be begun again below, with false to
    // keep what it holds.
    KGraphic* open = g_renderTarget.state() == 1 ? g_renderTarget.current() : nullptr;
    g_renderTarget.endIfActive();
    // A rectangle alone is blended over what the target holds (a transparent one changes
    // nothing), so the target is cleared first and the colour, if any, painted on the clean target.
    // The Direct3D 9 and OpenGL layers clear on a pending clear, the Direct3D 11 one when begun
    // with true: both are asked for.
    graphic_->requestClear();
    graphic_->beginRenderToTarget(true);
    // The bytes are alpha, red, green, blue from the top, while drawRect takes alpha last:
    // 0x80FF0000 paints red 1 at alpha 128/255.
    if (argb != 0)
        graphic_->drawRect(0, 0, static_cast<float>(width_), static_cast<float>(height_),
                           static_cast<float>((argb >> 16) & 0xFF) / 255, static_cast<float>((argb >> 8) & 0xFF) / 255,
                           static_cast<float>(argb & 0xFF) / 255, static_cast<float>((argb >> 24) & 0xFF) / 255);
    graphic_->endRenderToTarget(false);
    if (open) g_renderTarget.begin(open, false);
}

void Sprite::blit(std::int32_t x, std::int32_t y) {
    touch();
    // to16 drops fractions and keeps 16 bits, so positions have to lie within -32768 to 32767.
    // Scale and angle play no part here.
    if (graphic_) graphic_->blitAlphaRect(srcX1_, srcY1_, srcX2_, srcY2_, to16(static_cast<float>(x)), to16(static_cast<float>(y)), flipX_, false);
}

void Sprite::blitF(float x, float y) { blit(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)); }

void Sprite::blitOpaqueFx(float x, float y, float angle, float zoom) {
    touch();
    if (graphic_)
        graphic_->blitRectFx(srcX1_, srcY1_, srcX2_, srcY2_, to16(x + centreOffsetX_), to16(y + centreOffsetY_), angle, zoom,
                             flipX_, false, 0, 0);
}

// Adds the offsets from setScale: width 100 at scale 1.5 drawn at x 200 passes 225.
void Sprite::blitScaled(std::int32_t x, std::int32_t y) {
    touch();
    if (graphic_)
        graphic_->blitAlphaRectFx(srcX1_, srcY1_, srcX2_, srcY2_, to16(static_cast<float>(x) + centreOffsetX_),
                                  to16(static_cast<float>(y) + centreOffsetY_), angle_, scale_, 1, flipX_, false, 0, 0);
}

void Sprite::blitZoomed(float x, float y, float zoom, float angle) {
    touch();
    if (!graphic_) return;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Adds half the growth from zoom to the offsets of setScale: at scale 1, width 100 and zoom 2,
    // x 10 becomes 60.
    graphic_->blitAlphaRectFx(srcX1_, srcY1_, srcX2_, srcY2_, to16(x + centreOffsetX_ + (w * zoom - w) / 2),
                              to16(y + centreOffsetY_ + (h * zoom - h) / 2), angle, zoom, 1, flipX_);
}

bool Sprite::blitPart(std::int32_t x, std::int32_t y, std::int32_t sx1, std::int32_t sy1, std::int32_t sx2, std::int32_t sy2,
                      Sprite* target, bool switchTarget) {
    touch();
    if (!graphic_ || (target && !target->graphic_)) return false;
    // This ends whatever target was open and, unlike fill, does not begin it again after the blit.
    // Without switchTarget the target is only checked for a graphic.
    if (switchTarget && target) {
        g_renderTarget.endIfActive();
        g_renderTarget.begin(target->graphic_, false);
    }
    graphic_->blitAlphaRectF(static_cast<float>(sx1), static_cast<float>(sy1), static_cast<float>(sx2),
                             static_cast<float>(sy2), static_cast<float>(x), static_cast<float>(y), flipX_, false);
    if (switchTarget) g_renderTarget.endIfActive();
    return true;
}

bool Sprite::blitRectAt(std::int32_t x, std::int32_t y, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    touch();
    if (!graphic_) return false;
    // Ignores flipX_, so this part is never mirrored.
    graphic_->blitAlphaRectF(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                             static_cast<float>(x), static_cast<float>(y), false, false);
    return true;
}

void Sprite::stretch(std::int32_t sx1, std::int32_t sy1, std::int32_t sx2, std::int32_t sy2, std::int32_t dx1, std::int32_t dy1,
                     std::int32_t dx2, std::int32_t dy2) {
    touch();
    if (graphic_)
        graphic_->stretchAlphaRect(static_cast<float>(sx1), static_cast<float>(sy1), static_cast<float>(sx2),
                                   static_cast<float>(sy2), static_cast<float>(dx1), static_cast<float>(dy1),
                                   static_cast<float>(dx2), static_cast<float>(dy2), 1, 0, flipX_, false, 0, 0);
}

void Sprite::blitStretched(float dx1, float dy1, float dx2, float dy2) {
    touch();
    if (graphic_) graphic_->stretchAlphaRect(srcX1_, srcY1_, srcX2_, srcY2_, dx1, dy1, dx2, dy2, 1, 0, flipX_, false, 0, 0);
}

void Sprite::stretchTo(std::int32_t dx1, std::int32_t dy1, std::int32_t dx2, std::int32_t dy2) {
    blitStretched(static_cast<float>(dx1), static_cast<float>(dy1), static_cast<float>(dx2), static_cast<float>(dy2));
}

void Sprite::drawShadow(std::int32_t x, std::int32_t y, int alpha) {
    touch();
    if (!graphic_) return;
    // Sets a nearly black colour on the graphic without changing the tint and alpha fields, so the
    // applyColour at the end can bring the sprite's own colour back.
    graphic_->setBlitColor(0.08f, 0.08f, 0.08f, static_cast<float>(alpha) / 255);
    graphic_->setAlphaMode(1);
    // Squashes the picture to a fifth of its height: 100 pixels become 20, and a height below 5
    // leaves none.
    graphic_->stretchAlphaRect(srcX1_, srcY1_, srcX2_, srcY2_, static_cast<float>(x), static_cast<float>(y),
                               static_cast<float>(x + width_), static_cast<float>(y + height_ / 5), 1, 0);
    applyColour();
}

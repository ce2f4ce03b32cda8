// The GuiManager's immediate drawing: text, rectangles and lines, pictures named by file (kept in
// the picture cache), progress and loading bars, the wait box and the top menu bar. No widget is
// kept.
#include "app/gui/immediate_draw.h"

#include <cstdio>

#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/my_game.h"
#include "framework/graphics/KGraphic.h"

// Draws straight to the screen on each call: text through the current font, shapes through
// primitives_, and pictures found by file name in pictures_. The picture methods borrow a cached
// sprite through a LentPicture, set alpha, tint or source rectangle on it, draw, and let the loan
// put the sprite back. Loans must not overlap, so a method that needs two pictures ends the first
// loan before it looks up the second. The name builders share nameBuffer_, so a built name has to
// be used before the next one is made. Without fonts_ or primitives_ the text and shape calls draw
// nothing.
std::int32_t g_menuBarHeight = 30;

namespace {

constexpr std::int32_t kWaitBoxFont = 63;
// In this game mode drawWaitBox only records its message and draws no box.
constexpr std::int32_t kNoCanvasGameMode = 7;
constexpr const char* kPleaseWait = "Please wait.";

// Takes the byte at the given shift and maps 0..255 to 0..1. With 0x80FF0000, shift 24 gives 128 /
// 255, about 0.5, and shift 16 gives 1.0.
float channelOf(std::uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; }

// Plain white counts as no tint, so the draws skip setTint for 255, 255, 255.
bool tinted(int red, int green, int blue) { return !(red == 255 && green == 255 && blue == 255); }

// A cached picture lent to one draw: it starts as a fresh load with the draw's alpha would, and
// what the draw sets on it is undone when the draw ends. A file that does not load lends an empty
// picture, which draws nothing and measures as a failed load did. Only the picture's own calls
// belong inside the loan: another look-up may free the picture.
class LentPicture {
public:
    LentPicture(PictureCache& cache, const char* file, int alpha) : cached_(cache.find(file)) {
        // The sprite is shared with later draws of the same file, so its state is reset at both
        // ends of the loan: here to this draw's alpha, in the destructor to 255.
        if (cached_) cached_->restoreLoadState(alpha);
    }
    ~LentPicture() {
        if (cached_) cached_->restoreLoadState(255);
    }
    // A copy would run the destructor twice on one sprite and reset it while the other loan is
    // still drawing.
    LentPicture(const LentPicture&) = delete;
    LentPicture& operator=(const LentPicture&) = delete;

    bool loaded() const { return cached_ != nullptr; }
    // Falls back to the blank sprite, so callers can chain calls without a null check. Code that
    // divides by the size must still test loaded() and the dimensions, as drawImageFit does.
    Sprite* operator->() { return cached_ ? cached_ : &blank_; }

private:
    // Points into the cache and is not owned here; null when the look-up failed.
    Sprite* cached_;
    Sprite blank_;
};

// The x a picture of the width takes with the alignment (1 centred, 2 right edge on the right).
std::int32_t alignedX(std::int32_t x, std::int32_t width, std::int32_t align) {
    // Both halves are integer divisions: with a game width of 1024 and a picture 201 wide, x
    // becomes 512 - 100 = 412. The x passed in is ignored for alignments 1 and 2.
    if (align == 1) return g_gameWidth / 2 - width / 2;
    if (align == 2) return g_gameWidth - width;
    return x;
}

}  // namespace

// Gives b as a percentage of a, so the total comes first: a = 50, b = 20 gives 2 * 20 = 40. a must
// not be zero.
float percentOf(std::int32_t a, std::int32_t b) { return 100.0f / static_cast<float>(a) * static_cast<float>(b); }

// The result points into nameBuffer_, which jpgFileName and pngFileName also write, so copy it if
// it must outlive the next call. Prefix "a" and number 7 give "a7.bmp", or "a7" without the
// extension. A name too long for the buffer is cut.
const char* GuiManager::bmpFileName(const char* prefix, std::int32_t number, bool withExtension) {
    std::snprintf(nameBuffer_, sizeof nameBuffer_, withExtension ? "%s%i.bmp" : "%s%i", prefix ? prefix : "", number);
    return nameBuffer_;
}

const char* GuiManager::jpgFileName(const char* prefix, std::int32_t number) {
    std::snprintf(nameBuffer_, sizeof nameBuffer_, "%s%i.jpg", prefix ? prefix : "", number);
    return nameBuffer_;
}

const char* GuiManager::pngFileName(const char* prefix, std::int32_t number, bool withExtension) {
    // Number 0 means no picture here: the caller gets null and nameBuffer_ keeps its old content.
    // The bmp and jpg builders have no such case and format 0 like other numbers.
    if (number == 0) return nullptr;
    std::snprintf(nameBuffer_, sizeof nameBuffer_, withExtension ? "%s%i.png" : "%s%i", prefix ? prefix : "", number);
    return nameBuffer_;
}

void GuiManager::drawPlainText(const char* text, std::int32_t x, std::int32_t y) {
    if (fonts_ && text) fonts_->current().drawText(text, static_cast<float>(x), static_cast<float>(y));
}

// Returns the measured width of the text, so a caller can place something after it; 0 when nothing
// is drawn.
std::int32_t GuiManager::drawShadowText(const char* text, std::int32_t x, std::int32_t y, float alpha) {
    if (!fonts_ || !text) return 0;
    GuiFont& font = fonts_->current();
    font.drawShadowed(text, static_cast<float>(x), static_cast<float>(y), alpha);
    return font.measure(text, nullptr, nullptr);
}

std::int32_t GuiManager::drawTextAt(const char* text, std::int32_t x, std::int32_t y) {
    if (!fonts_ || !text) return 0;
    return fonts_->current().drawTextEx(text, static_cast<float>(x), static_cast<float>(y), false, nullptr, 0, -1);
}

// The return value depends on the mode: with centre 1 it is the x the text was given, otherwise it
// is whatever drawTextEx returns. In centred mode the x argument is not used.
std::int32_t GuiManager::drawText(const char* text, std::int32_t x, std::int32_t y, std::int32_t centre) {
    if (!fonts_ || !text) return 0;
    GuiFont& font = fonts_->current();
    if (centre == 1) {
        const std::int32_t cx = g_gameWidth / 2 - font.measure(text, nullptr, nullptr) / 2;
        font.drawText(text, static_cast<float>(cx), static_cast<float>(y));
        return cx;
    }
    return drawTextAt(text, x, y);
}

std::int32_t GuiManager::drawNumber(std::int32_t number, std::int32_t x, std::int32_t y, std::int32_t centre) {
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator, so 16 bytes are
    // enough.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%i", number);
    return drawText(digits, x, y, centre);
}

std::int32_t GuiManager::drawTextBox(const char* text, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (!fonts_ || !text) return 0;
    std::string copy = text;   // the wrap rewrites line ends in place
    return fonts_->current().drawWrapped(copy.data(), x1, y1, x2, y2, nullptr);
}

std::int32_t GuiManager::textBoxHeight(const char* text, std::int32_t x1, std::int32_t x2) {
    if (!fonts_ || !text) return 0;
    return fonts_->current().wrappedHeight(text, x1, x2);
}

std::int32_t GuiManager::textHeight(const char* text) {
    if (!fonts_ || !text) return 0;
    std::int32_t h = 0;
    fonts_->current().measure(text, nullptr, &h);
    return h;
}

std::int32_t GuiManager::textSize(const char* text, std::int32_t& width, std::int32_t& height) {
    // Both outputs are cleared first, so they hold 0 rather than stale values when there is no
    // font or text.
    width = height = 0;
    if (!fonts_ || !text) return 0;
    fonts_->current().measure(text, &width, &height);
    return width;
}

void GuiManager::drawRect(float x, float y, std::int32_t width, std::int32_t height, float red, float green, float blue,
                          float alpha, bool filled, bool scaled) {
    if (!primitives_) return;
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // Position and size are scaled by the same factors, so the rectangle keeps its place relative
    // to the window. With windowScaleX_ at 1.5, x = 100 and width = 40 become 150 and 60.
    if (scaled) {
        x *= windowScaleX_;
        w *= windowScaleX_;
        y *= windowScaleY_;
        h *= windowScaleY_;
    }
    if (filled) {
        primitives_->drawRect(x, y, x + w, y + h, red, green, blue, alpha);
        return;
    }
    // The outline is four separate lines: top, left, right, bottom. The corners are shared by two
    // lines, so a translucent colour may be blended twice there.
    primitives_->drawLine(x, y, x + w, y, red, green, blue, alpha);
    primitives_->drawLine(x, y, x, y + h, red, green, blue, alpha);
    primitives_->drawLine(x + w, y, x + w, y + h, red, green, blue, alpha);
    primitives_->drawLine(x, y + h, x + w, y + h, red, green, blue, alpha);
}

void GuiManager::drawLine(float x1, float y1, float x2, float y2, float red, float green, float blue, float alpha) {
    if (primitives_) primitives_->drawLine(x1, y1, x2, y2, red, green, blue, alpha);
}

// The colour is packed as ARGB, alpha in the top byte, and is unpacked into the 0..1 channels
// drawLine takes.
void GuiManager::drawLinePacked(float x1, float y1, float x2, float y2, std::uint32_t colour) {
    drawLine(x1, y1, x2, y2, channelOf(colour, 16), channelOf(colour, 8), channelOf(colour, 0), channelOf(colour, 24));
}

void GuiManager::clearCanvas() {
    if (!canvas_) return;
    // The target opened here is closed by the end() below even when primitives_ is missing, so the
    // pair must stay together. The fill is opaque black over the whole canvas.
    beginOffscreen();
    if (primitives_)
        primitives_->drawRect(0, 0, static_cast<float>(canvas_->width()), static_cast<float>(canvas_->height()), 0, 0, 0, 1);
    g_renderTarget.end();
}

std::int32_t GuiManager::drawImage(const char* file, int alpha, std::int32_t x, std::int32_t y, std::int32_t align, int red,
                                   int green, int blue, const std::int32_t* sourceRect, bool backdropScaled) {
    LentPicture picture(pictures_, file, alpha);
    // A source rectangle whose third element is 0 is treated as absent, so the whole picture is
    // drawn.
    if (sourceRect && sourceRect[2] != 0) picture->setSourceRect(sourceRect);
    if (tinted(red, green, blue)) picture->setTint(red, green, blue);
    const std::int32_t w = picture->width();
    x = alignedX(x, w, align);
    if (backdropScaled && backdropScaleX_ != 0) {
        // The two edges are scaled and truncated separately instead of scaling the width. Pictures
        // that touch before scaling therefore still share an edge: x = 100 and w = 50 at 1.5 cover
        // 150 to 225, and a neighbour starting at 150 also begins at 225. The returned width stays
        // unscaled.
        picture->stretchTo(static_cast<std::int32_t>(static_cast<float>(x) * backdropScaleX_),
                           static_cast<std::int32_t>(static_cast<float>(y) * backdropScaleY_),
                           static_cast<std::int32_t>(static_cast<float>(x + w) * backdropScaleX_),
                           static_cast<std::int32_t>(static_cast<float>(y + picture->height()) * backdropScaleY_));
    } else {
        picture->blit(x, y);
    }
    return w;
}

void GuiManager::drawImageById(const char* prefix, std::int32_t number, int alpha, std::int32_t x, std::int32_t y,
                               std::int32_t x2, std::int32_t y2, bool centre, int red, int green, int blue) {
    // With number 0 the prefix is taken as the complete file name.
    LentPicture picture(pictures_, number == 0 ? prefix : bmpFileName(prefix, number, true), alpha);
    if (tinted(red, green, blue)) picture->setTint(red, green, blue);
    if (centre) x = g_gameWidth / 2 - picture->width() / 2;
    // A right or bottom edge of 0 means natural size. This runs after centring, so a default right
    // edge follows the centred x, while an edge given by the caller stays where it is and sets the
    // stretch.
    if (x2 == 0) x2 = x + picture->width();
    if (y2 == 0) y2 = y + picture->height();
    picture->stretchTo(x, y, x2, y2);
}

std::int32_t GuiManager::drawImageScaled(const char* file, std::int32_t number, int alpha, std::int32_t x, std::int32_t y,
                                         float zoom, std::int32_t align, int red, int green, int blue) {
    const char* name = number == 0 ? file : bmpFileName(file, number, true);
    // Zoom 0 selects the unzoomed draw, which also handles right alignment. drawImage ends its own
    // loan before the second one is taken just to read the height.
    if (zoom == 0) {
        drawImage(name, alpha, x, y, align, red, green, blue, nullptr, false);
        LentPicture measure(pictures_, name, alpha);
        return measure->height();
    }
    LentPicture picture(pictures_, name, alpha);
    if (tinted(red, green, blue)) picture->setTint(red, green, blue);
    // Centres the zoomed width: with a game width of 1024, a picture 200 wide at zoom 1.5 starts
    // at 512 - 150 = 362. On this path other alignments leave x as given.
    if (align == 1) x = static_cast<std::int32_t>(static_cast<float>(g_gameWidth) / 2 - static_cast<float>(picture->width()) * zoom / 2);
    picture->blitZoomed(static_cast<float>(x), static_cast<float>(y), zoom, 0);
    return static_cast<std::int32_t>(static_cast<float>(picture->height()) * zoom);
}

void GuiManager::drawImageWhite(const char* file, int alpha, std::int32_t x, std::int32_t y, float zoom, std::int32_t align) {
    drawImageScaled(file, 0, alpha, x, y, zoom, align, 255, 255, 255);
}

void GuiManager::drawImageZoomed(const char* file, int alpha, std::int32_t x, std::int32_t y, bool centre, float zoom) {
    // Zoom 0 is turned into 1 here, so this call goes through blitZoomed and not the unzoomed
    // branch of drawImageScaled.
    drawImageScaled(file, 0, alpha, x, y, zoom == 0 ? 1.0f : zoom, centre ? 1 : 0, 255, 255, 255);
}

std::int32_t GuiManager::drawImageFit(const char* file, std::int32_t x, std::int32_t y, std::int32_t width,
                                      std::int32_t height, int alpha) {
    LentPicture picture(pictures_, file, alpha);
    // The sizes are divisors below, so an absent or empty picture has to leave here.
    if (!picture.loaded() || picture->width() == 0 || picture->height() == 0) return 0;
    if (width == 0 && height == 0) {
        width = picture->width();
        height = picture->height();
    } else if (width == 0) {
        // The missing side is worked out from the picture's proportions, multiplying before
        // dividing to keep integer precision. A 200 by 100 picture asked for at height 50 gets 200
        // * 50 / 100 = 100 wide. If both sides are given, the picture is stretched to them
        // regardless of proportions.
        width = picture->width() * height / picture->height();
    } else if (height == 0) {
        height = picture->height() * width / picture->width();
    }
    picture->stretchTo(x, y, x + width, y + height);
    return height;
}

void GuiManager::drawPngById(const char* prefix, std::int32_t number, int alpha, std::int32_t x, std::int32_t y, float zoom) {
    const char* name = pngFileName(prefix, number, true);
    if (!name) return;
    // The number is already part of the name, so 0 is passed on to stop drawImageScaled from
    // building a .bmp name out of it.
    drawImageScaled(name, 0, alpha, x, y, zoom, 0, 255, 255, 255);
}

void GuiManager::drawProgressBar(std::int32_t x, std::int32_t y, std::int32_t width, float percent, std::int32_t style,
                                 int alpha) {
    char fill[64];
    std::snprintf(fill, sizeof fill, "gfx//misc//h_pbar%i.png", style);
    // The temporary loan ends with this statement, before the background is looked up; only the
    // height is kept.
    const std::int32_t h = LentPicture(pictures_, fill, 255)->height();
    // The length is the filled share of the width: 50 percent of 200 gives 100.
    const auto length = static_cast<std::int32_t>(static_cast<float>(static_cast<double>(percent) / 100.0) * static_cast<float>(width));
    {
        LentPicture back(pictures_, "gfx//misc//h_pbarback.png", 255);
        back->setAlpha(alpha);
        back->stretchTo(x - 1, y, x + width + 1, y + h + 7);
    }
    // The fill starts at x + 1, so a length of 1 would have no width and is left out.
    if (length > 1) LentPicture(pictures_, fill, 255)->stretchTo(x + 1, y + 1, x + length, y + 2 * h);
}

void GuiManager::drawProgressBarVertical(std::int32_t x, std::int32_t y, std::int32_t height, float percent,
                                         std::int32_t style, int alpha) {
    char fill[64];
    std::snprintf(fill, sizeof fill, style == 0 ? "gfx//misc//pbarback.png" : "gfx//misc//pbar%i.png", style);
    const std::int32_t w = LentPicture(pictures_, fill, 255)->width();
    const auto length = static_cast<std::int32_t>(static_cast<float>(static_cast<double>(percent) / 100.0) * static_cast<float>(height));
    // The bar grows upwards from the bottom. With y = 100, height = 200 and 25 percent, length is
    // 50 and bottom is 300, so the fill spans 249 to 299.
    const std::int32_t bottom = y + height;
    {
        LentPicture back(pictures_, "gfx//misc//pbarback.png", 255);
        back->setAlpha(alpha);
        back->stretchTo(x - 1, y - 1, x + w + 1, bottom + 1);
    }
    if (length > 0) LentPicture(pictures_, fill, 255)->stretchTo(x + 1, bottom - length - 1, x + w, bottom - 1);
}

void GuiManager::drawLoadingBar(float percent, bool endTarget) {
    if (endTarget && g_renderTarget.state() == 1) g_renderTarget.end();
    const std::int32_t top = g_gameHeight / 5 * 3;
    // The bar keeps a margin of 20 at both sides. In a game width of 1040, 50 percent ends at 10 *
    // 50 + 20 = 520; 0 percent ends at 20 and has no width.
    const auto right = static_cast<std::int32_t>(static_cast<float>(g_gameWidth - 40) / 100.0f * percent + 20.0f);
    loadingBar_.stretchTo(20, top, right, top + loadingBar_.height());
}

void GuiManager::drawWaitBox(const char* message, const char* secondLine) {
    // Recorded before the early return, so the last message is known even when no box is shown.
    lastWaitBoxText_ = message != nullptr ? message : "";
    if (!canvas_ || g_generalSettings.gameMode() == kNoCanvasGameMode) return;
    std::int32_t bw = 0, bh = 0, bx = 0, by = 0;
    {
        LentPicture box(pictures_, "gfx//misc//blankframe.png", 255);
        bw = box->width();
        bh = box->height();
        // The box is centred on the window size, not on g_gameWidth as the other centred draws
        // are.
        bx = g_windowWidth / 2 - bw / 2;
        by = g_windowHeight / 2 - bh / 2;
        box->blit(bx, by);
    }
    // This changes the current font, and the method does not set the earlier one back; text drawn
    // afterwards needs its own setFont.
    setFont(kWaitBoxFont);
    if (fonts_ && message) {
        GuiFont& font = fonts_->current();
        const std::int32_t w = font.measure(message, nullptr, nullptr);
        font.drawText(message, static_cast<float>(bx + bw / 2 - w / 2), static_cast<float>(by + 30));
        font.drawText(secondLine ? secondLine : kPleaseWait, static_cast<float>(bx + 6), static_cast<float>(by + bh - 33));
    }
    // Presents the box at once, without waiting for the normal end of the frame.
    flipNow();
}

void GuiManager::drawTopMenuBar(bool withHeader) {
    {
        LentPicture bar(pictures_, "gfx//misc//topmenubar.png", 255);
        bar->stretchTo(0, 0, g_gameWidth, bar->height());
    }
    // Set on each call, so the height falls back to 30 when a call without the header follows one
    // with it.
    g_menuBarHeight = 30;
    if (!withHeader) return;
    LentPicture header(pictures_, "gfx//misc//header.png", 255);
    // At a width of 1024 the header is drawn in its own size; other widths stretch it across the
    // screen but keep its height.
    if (g_gameWidth == 1024) header->blit(0, 30);
    else header->stretchTo(0, 30, g_gameWidth, 30 + header->height());
    g_menuBarHeight = 60;
}

// KTextFace: the state that all text faces share, and the drawing and measuring of single lines
// and laid-out lines that both faces do alike through their glyphs.
#include "framework/text/KTextFace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KBatch.h"
#include "framework/graphics/KGraphic.h"
#include "framework/text/KTextEncoding.h"
#include "framework/text/KTextLayout.h"

namespace {

// Places, clips, measures and hit-tests single lines glyph by glyph through faceGlyph(), which the
// concrete face supplies, and passes multi-line work to layoutText() as a request. The default
// encoding, the glyph-offset switch, the batch, the factories and the draw listener are shared by
// all faces, while colour, alpha, blend, line spacing and extra space belong to one face. The
// plain single-line calls tell the listener and then reach the face's own drawLeft() or
// drawRight(); clipped lines are drawn here. Measuring and hit tests advance the pen by the same
// rule as clipped drawing, so a change to one must be made in the others.
long g_defaultEncoding = kEncodingAnsi;
bool g_glyphOffsets = false;
KBatch* g_batch = nullptr;
KTextFace::PictureFactory g_pictureFactory = nullptr;
KTextFace::BatchFactory g_batchFactory = nullptr;

}  // namespace

long KTextFace::defaultEncoding() {
    return g_defaultEncoding;
}

void KTextFace::setDefaultEncodingValue(long encoding) {
    g_defaultEncoding = encoding;
}

bool KTextFace::glyphOffsets() {
    return g_glyphOffsets;
}

void KTextFace::setGlyphOffsets(bool enabled) {
    g_glyphOffsets = enabled;
}

// Made on first use and then reused by all faces. The factory is consulted only at that moment, so
// setFactories() has to come before the first use or after releaseSharedBatch(). The result can be
// null, and the next call then tries again.
KBatch* KTextFace::sharedBatch() {
    if (!g_batch) {
        g_batch = g_batchFactory ? g_batchFactory() : createKBatch();
        if (g_batch) g_batch->allocateBuffer(kTextBatchQuads);
    }
    return g_batch;
}

// Resetting the pointer lets sharedBatch() make a new batch later and makes a second release do
// nothing. Pointers taken from sharedBatch() before this are no longer valid.
void KTextFace::releaseSharedBatch() {
    delete g_batch;
    g_batch = nullptr;
}

// A null factory selects the framework's own creator. Pictures and batches that already exist are
// not replaced.
void KTextFace::setFactories(PictureFactory picture, BatchFactory batch) {
    g_pictureFactory = picture;
    g_batchFactory = batch;
}

KGraphic* KTextFace::makePicture() {
    return g_pictureFactory ? g_pictureFactory() : createKGraphic();
}

// ---------------------------------------------------------------- the shared drawing

namespace {

constexpr std::uint32_t kSpace = 32;

// Halves go up on both sides of zero: 1.5 gives 2 and -1.5 gives -1.
long roundHalfUp(float v) {
    return static_cast<long>(std::floor(v + 0.5f));
}

// Fills in what all layout kinds share. Scroll, cursor and hit-point fields keep the request's
// defaults unless the caller sets them afterwards.
KTextLayoutRequest multilineRequest(KTextFace* face, const char* text, long x1, long y1, long x2, long y2,
                                    long alignment, float spacing, float lineHeight, float lineSpacing,
                                    KTextLayoutKind kind) {
    KTextLayoutRequest request;
    request.face = face;
    request.encoding = face->getEncoding();
    request.text = text;
    request.x1 = x1, request.y1 = y1, request.x2 = x2, request.y2 = y2;
    request.alignment = alignment;
    request.spacing = spacing;
    request.lineHeight = lineHeight;
    request.lineSpacing = lineSpacing;
    request.kind = kind;
    return request;
}

}  // namespace

long KTextFace::resolveEncoding(long encoding) const {
    // Any negative value selects the default, which is read at the time of the call, so changing
    // it affects later calls at once.
    return encoding < 0 ? defaultEncoding() : encoding;
}

float KTextFace::lineHeightOr(float lineHeight) {
    // Zero is kept as a real line height; only a negative value asks for the face's own.
    return lineHeight < 0 ? static_cast<float>(getHeightPix()) : lineHeight;
}

// Stored as well as passed on, so that a face can give the same colour to a page it loads later.
void KTextFace::setColor(float r, float g, float b, float alpha) {
    colour_[0] = r, colour_[1] = g, colour_[2] = b, colour_[3] = alpha;
    for (KGraphic* page : pages_)
        if (page) page->setBlitColor(r, g, b, alpha);
}

void KTextFace::setTextColor(float r, float g, float b, float alpha) {
    setColor(r, g, b, alpha);
}

// Goes into each quad when it is drawn, apart from the colour's own alpha, so the pages need no
// update here.
void KTextFace::setAlpha(float alpha) {
    alpha_ = alpha;
}

// Kept for later pages too, like the colour.
void KTextFace::setBlend(long preset) {
    blend_ = preset;
    for (KGraphic* page : pages_)
        if (page) page->setAlphaMode(preset);
}

float KTextFace::getLineSpacing() {
    return lineSpacing_;
}

void KTextFace::setLineSpacing(float value) {
    lineSpacing_ = value;
}

// Widens the pen step after each character 32, on top of the normal spacing; clipped drawing,
// extents and hit tests all read it.
void KTextFace::setSpaceExtra(float value) {
    spaceExtra_ = value;
}

namespace {
KTextDrawListener g_drawListener = nullptr;
// Runs before the drawing call and reports the position the caller asked for, not where clipping
// or rounding puts the glyphs. Null text is not reported.
void tellDrawn(const char* text, float x, float y) {
    if (g_drawListener && text) g_drawListener(text, x, y);
}
}  // namespace

// One listener serves all faces: a new one replaces the last, and null turns reporting off.
void KTextFace::setDrawListener(KTextDrawListener listener) { g_drawListener = listener; }

// ---- single lines ----

void KTextFace::drawNumericFromLeft(long number, long x, long y, float spacing) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringFromLeft(text, x, y, spacing, defaultEncoding());
}

void KTextFace::drawStringFromLeft(const char* text, long x, long y, float spacing, long encoding) {
    tellDrawn(text, static_cast<float>(x), static_cast<float>(y));
    // Scale 1 and rounded placing are what set the whole-pixel calls apart from their F
    // counterparts.
    drawLeft(text, static_cast<float>(x), static_cast<float>(y), spacing, 1, encoding, true);
}

void KTextFace::drawNumericFromRight(long number, long x, long y, float spacing) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringFromRight(text, x, y, spacing);
}

void KTextFace::drawStringFromRight(const char* text, long x, long y, float spacing) {
    tellDrawn(text, static_cast<float>(x), static_cast<float>(y));
    drawRight(text, static_cast<float>(x), static_cast<float>(y), spacing);
}

void KTextFace::drawNumericCentered(long number, long x1, long x2, long y, float spacing) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringCentered(text, x1, x2, y, spacing);
}

// Measured and drawn with the same default encoding and spacing, so both agree. Between x1 10 and
// x2 110, a width of 41 starts at 10 + 59 / 2 = 39. Text wider than the span starts left of x1 and
// overhangs both sides.
void KTextFace::drawStringCentered(const char* text, long x1, long x2, long y, float spacing) {
    const long width = static_cast<long>(getStringWidth(text, spacing, 1, -1));
    drawStringFromLeft(text, x1 + (x2 - width - x1) / 2, y, spacing, -1);
}

void KTextFace::drawNumericFromLeftF(long number, float x, float y, float spacing, float scale) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringFromLeftF(text, x, y, spacing, scale, defaultEncoding());
}

void KTextFace::drawStringFromLeftF(const char* text, float x, float y, float spacing, float scale, long encoding) {
    tellDrawn(text, x, y);
    drawLeft(text, x, y, spacing, scale, encoding, false);
}

void KTextFace::drawNumericFromRightF(long number, float x, float y, float spacing) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringFromRightF(text, x, y, spacing);
}

void KTextFace::drawStringFromRightF(const char* text, float x, float y, float spacing) {
    tellDrawn(text, x, y);
    drawRight(text, x, y, spacing);
}

void KTextFace::drawNumericCenteredF(long number, float x1, float x2, float y, float spacing) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringCenteredF(text, x1, x2, y, spacing);
}

// Keeps the fraction the whole-pixel version drops: between 10 and 110, a width of 41 starts at
// 39.5.
void KTextFace::drawStringCenteredF(const char* text, float x1, float x2, float y, float spacing) {
    const float width = getStringWidth(text, spacing, 1, -1);
    drawStringFromLeftF(text, (x2 - x1 - width) * 0.5f + x1, y, spacing, 1, -1);
}

// Walks the line once, cutting each glyph to the rectangle by trimming its source area and moving
// its destination. x2 and y2 are exclusive, and dx and dy shift the text inside the rectangle. The
// callback receives phase 0 before the cursor character's quad, phase 1 after it and phase 2 after
// the whole line, with the same box in all three. Without a batch the walk and the callbacks still
// take place.
void KTextFace::drawClipped(const char* text, float x1, float y1, float x2, float y2, float dx, float dy,
                            float spacing, long cursorIndex, KTextCursorCallback callback, void* callbackData,
                            long encoding, bool rounded) {
    if (!text || !prepareLine()) return;
    tellDrawn(text, x1, y1);
    KBatch* batch = sharedBatch();
    encoding = resolveEncoding(encoding);
    // A reversed rectangle becomes an empty one at x1 or y1, so the cuts below do not work with
    // negative sizes.
    if (x2 < x1) x2 = x1;
    if (y2 < y1) y2 = y1;
    float pen = x1 + dx;
    long current = -1;
    long position = 0;
    bool cursorMet = false;
    float cursor[4] = {0, 0, 0, 0};
    const float lineHeight = static_cast<float>(getHeightPix());

    // Counts decoded characters, including those without a glyph, so cursorIndex means the same as
    // in extent() and indexAt(). The terminator takes part as one more place, which allows a
    // cursor after the last character.
    for (long index = 0;; index++) {
        const std::uint32_t decoded = decodeNextChar(encoding, text, position, true);
        const bool terminator = decoded == 0;
        const std::uint32_t c = terminator ? kSpace : decoded;  // the end is measured as a space
        FaceGlyph g;
        // An unknown character takes no room. Without a space glyph the end has no box, so the
        // walk simply stops there.
        if (!faceGlyph(c, g)) {
            if (terminator) break;
            continue;
        }
        KGraphic* page = pages_[static_cast<std::size_t>(g.page)];
        // The terminator opens no batch, as it is measured but not drawn.
        if (batch && page && g.page != current && !terminator) {
            if (current >= 0) batch->endBatch();
            batch->beginBatch(page);
            current = g.page;
        }
        // The offset shifts this glyph alone; the pen itself keeps its unrounded value.
        float v = rounded ? static_cast<float>(roundHalfUp(pen + g.xOffset)) : pen + g.xOffset;
        if (v >= x2) break;
        // Local copies, cut below for drawing; the pen step further down uses the glyph's full
        // advance.
        float width = g.x2 - g.x1 + 1, height = g.y2 - g.y1 + 1, advance = g.advance;
        const float top = y1 + dy + g.yOffset + g.pageOffset;
        // Bottom cut: with y2 at 120, a 12-row glyph whose top is 112 keeps 8 rows.
        if (top + height > y2) height = y2 - top;
        const bool visible = top < y2 && top >= y1 - height;
        float topCut = 0, destinationTop = top;
        // Top cut: with y1 100 and top 97, three source rows are skipped and drawing starts at
        // 100. The height is still counted from the uncut top, so the source's lower edge does not
        // move.
        if (top < y1) {
            topCut = y1 - top;
            destinationTop = y1;
        }
        float leftCut = 0;
        const bool inside = v + advance > x1;
        if (inside) {
            // The right cuts come first because they need the uncut v: with x2 200 and v 195, a
            // width of 8 becomes 5.
            if (v + advance > x2) advance = x2 - v;
            if (v + width > x2) width = x2 - v;
            // Left cut: with x1 10 and v 7, three source columns are skipped and drawing starts at
            // 10. The width stays measured from the glyph's original left edge.
            if (v < x1) {
                leftCut = x1 - v;
                v = x1;
            }
        }
        const bool atCursor = index == cursorIndex && callback;
        if (atCursor) {
            // The box has the line's height, not the glyph's, and is kept within y1 and y2. The
            // left cut is subtracted because v has already moved by it: 10 + 9 - 3 = 16, the same
            // as 7 + 9.
            cursor[0] = v;
            cursor[1] = std::max(y1, y1 + dy);
            cursor[2] = v + std::max(advance, width) - leftCut;
            cursor[3] = std::min(y2, y1 + dy + lineHeight);
            // The batch is closed before the callback and reopened on the same page afterwards, so
            // the callback can use the batch itself and the glyph's quad still finds its page
            // bound.
            if (batch && current >= 0) batch->endBatch();
            callback(this, callbackData, 0, cursor[0], cursor[1], cursor[2], cursor[3]);
            if (batch && current >= 0) batch->beginBatch(pages_[static_cast<std::size_t>(current)]);
        }
        if (!terminator && inside && visible && batch && page)
            batch->addBlitAlphaRectZoom(g.x1 + leftCut, g.y1 + topCut, g.x1 + width, g.y1 + height, v, destinationTop,
                                        1, alpha_, 0, 0);
        if (atCursor) {
            callback(this, callbackData, 1, cursor[0], cursor[1], cursor[2], cursor[3]);
            cursorMet = true;
        }
        if (terminator) break;
        pen += g.advance + spacing + g.extraStep;
        if (c == kSpace) pen += spaceExtra_;
    }
    // Phase 2 comes once the line's batch is closed. Setting current to -1 keeps the last line
    // from closing it a second time.
    if (cursorMet) {
        if (batch && current >= 0) batch->endBatch();
        callback(this, callbackData, 2, cursor[0], cursor[1], cursor[2], cursor[3]);
        current = -1;
    }
    if (batch && current >= 0) batch->endBatch();
}

void KTextFace::drawStringClipped(const char* text, long x1, long y1, long x2, long y2, long dx, long dy,
                                  float spacing, long cursorIndex, KTextCursorCallback callback, void* callbackData,
                                  long encoding) {
    drawClipped(text, x1, y1, x2, y2, dx, dy, spacing, cursorIndex, callback, callbackData, encoding, true);
}

void KTextFace::drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float dx, float dy,
                                   float spacing, long cursorIndex, KTextCursorCallback callback, void* callbackData,
                                   long encoding) {
    drawClipped(text, x1, y1, x2, y2, dx, dy, spacing, cursorIndex, callback, callbackData, encoding, false);
}

// Moves the pen as drawClipped() does, up to the wanted character, and returns the box of its
// advance without the x offset. A character without a glyph has zero width. Null text or a face
// that is not ready leaves left and right untouched.
bool KTextFace::extent(const char* text, float x, float dx, float spacing, long index, float& left, float& right,
                       long encoding, bool rounded) {
    if (!text || !prepareLine()) return false;
    encoding = resolveEncoding(encoding);
    float pen = x + dx;
    long position = 0;
    for (long i = 0;; i++) {
        const std::uint32_t decoded = decodeNextChar(encoding, text, position, true);
        // For "ab", index 2 is the end and gets the width of a space, while index 3 returns false
        // with both edges at x.
        if (decoded == 0 && i < index) {
            left = right = x;
            return false;
        }
        const std::uint32_t c = decoded == 0 ? kSpace : decoded;
        FaceGlyph g;
        const bool found = faceGlyph(c, g);
        const float advance = found ? g.advance : 0;
        if (i == index) {
            left = rounded ? static_cast<float>(roundHalfUp(pen)) : pen;
            // The right edge is cut down to a whole pixel, not rounded: left 12 with advance 7.6
            // gives 19.
            right = rounded ? static_cast<float>(static_cast<long>(left + advance)) : left + advance;
            return true;
        }
        if (found) {
            pen += advance + spacing + g.extraStep;
            if (c == kSpace) pen += spaceExtra_;
        }
    }
}

bool KTextFace::getCharacterExtent(const char* text, long x, long, long dx, float spacing, long index, long& left,
                                   long& right, long encoding) {
    // Starting from zero gives both results a defined value even when extent() returns before
    // writing them.
    float l = 0, r = 0;
    const bool found = extent(text, static_cast<float>(x), static_cast<float>(dx), spacing, index, l, r, encoding, true);
    left = static_cast<long>(l);
    right = static_cast<long>(r);
    return found;
}

bool KTextFace::getCharacterExtentF(const char* text, float x, float, float dx, float spacing, long index,
                                    float& left, float& right, long encoding) {
    return extent(text, x, dx, spacing, index, left, right, encoding, false);
}

// The inverse of extent(): finds the character whose half-open range holds the position. With
// clamp, places before the line give 0 and places after it give the character count; without it
// both give -1.
long KTextFace::indexAt(const char* text, float x, float dx, float spacing, float position, bool clamp,
                        long encoding) {
    if (!text || !prepareLine()) return -1;
    encoding = resolveEncoding(encoding);
    float pen = x + dx;
    if (clamp && position < pen) return 0;
    long units = 0;
    long index = 0;
    while (std::uint32_t c = decodeNextChar(encoding, text, units, true)) {
        FaceGlyph g;
        if (faceGlyph(c, g)) {
            // Positive spacing belongs to the character before it, so clicks in the gap still hit.
            // With pen 0, advance 9 and spacing 1, position 9.5 gives index 0 and 10 gives index
            // 1. Negative spacing is not taken off; where ranges overlap, the earlier character
            // wins.
            float cover = g.advance + (spacing > 0 ? spacing : 0);
            if (c == kSpace && spaceExtra_ > 0) cover += spaceExtra_;
            if (position >= pen && position < pen + cover) return index;
            pen += g.advance + spacing + g.extraStep;
            if (c == kSpace) pen += spaceExtra_;
        }
        // Characters without a glyph are counted too, so the result can serve directly as a cursor
        // index.
        index++;
    }
    // A space-wide strip after the last character means the end of the text, matching the cursor
    // place that drawClipped() offers there.
    FaceGlyph space;
    if (faceGlyph(kSpace, space) && position >= pen && position < pen + space.advance) return index;
    return clamp ? index : -1;
}

long KTextFace::getCharacterIndexAt(const char* text, long x, long, long dx, float spacing, long position,
                                    bool clamp, long encoding) {
    return indexAt(text, static_cast<float>(x), static_cast<float>(dx), spacing, static_cast<float>(position), clamp,
                   encoding);
}

long KTextFace::getCharacterIndexAtF(const char* text, float x, float, float dx, float spacing, float position,
                                     bool clamp, long encoding) {
    return indexAt(text, x, dx, spacing, position, clamp, encoding);
}

// ---- multi-line ----

void KTextFace::drawMultiline(const char* text, long x1, long x2, long y, long alignment, float spacing,
                              float lineHeight) {
    // y is passed as both top and bottom; a separate y2 exists only in the cursor and hit-test
    // calls further down.
    if (!prepareMultiline() || !text) return;
    tellDrawn(text, static_cast<float>(x1), static_cast<float>(y));
    layoutText(multilineRequest(this, text, x1, y, x2, y, alignment, spacing, lineHeightOr(lineHeight), lineSpacing_,
                                KTextLayoutKind::Draw));
}
// Sends the same request as drawMultiline() apart from its kind, so identical arguments measure
// what would be drawn. The result is cut to whole pixels.
long KTextFace::getMultilineWidth(const char* text, long x1, long x2, long y, long alignment, float spacing,
                                  float lineHeight) {
    if (!prepareMultiline() || !text) return 0;
    return static_cast<long>(layoutText(multilineRequest(this, text, x1, y, x2, y, alignment, spacing,
                                                         lineHeightOr(lineHeight), lineSpacing_,
                                                         KTextLayoutKind::MeasureWidth))
                                 .value);
}

long KTextFace::getMultilineHeight(const char* text, long x1, long x2, long y, long alignment, float spacing,
                                   float lineHeight) {
    if (!prepareMultiline() || !text) return 0;
    const float bottom = layoutText(multilineRequest(this, text, x1, y, x2, y, alignment, spacing,
                                                     lineHeightOr(lineHeight), lineSpacing_,
                                                     KTextLayoutKind::MeasureHeight))
                             .value;
    // The layout reports a bottom coordinate, so the starting y is taken off: a bottom of 148 with
    // y 100 gives 48.
    return static_cast<long>(bottom - static_cast<float>(y));
}

// The multi-line counterpart of drawClipped(): the rectangle, scroll offsets, cursor index and
// callback all travel in the request, and the layout does the drawing.
void KTextFace::drawMultilineWithCursor(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx,
                                        long dy, float spacing, long cursorIndex, KTextCursorCallback callback,
                                        void* callbackData, float lineHeight) {
    if (!prepareMultiline() || !text) return;
    KTextLayoutRequest request = multilineRequest(this, text, x1, y1, x2, y2, alignment, spacing,
                                                  lineHeightOr(lineHeight), lineSpacing_, KTextLayoutKind::DrawClipped);
    request.scrollX = dx, request.scrollY = dy;
    request.cursorIndex = cursorIndex;
    request.callback = callback;
    request.callbackData = callbackData;
    layoutText(request);
}

// Takes the same rectangle and scroll as drawMultilineWithCursor(), and must be given the same
// values to find the cursor where that call drew it.
bool KTextFace::getMultilineCursorPos(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx,
                                      long dy, float spacing, long cursorIndex, long& left, long& top, long& right,
                                      long& bottom, float lineHeight) {
    if (!prepareMultiline() || !text) return false;
    KTextLayoutRequest request = multilineRequest(this, text, x1, y1, x2, y2, alignment, spacing,
                                                  lineHeightOr(lineHeight), lineSpacing_, KTextLayoutKind::LocateCursor);
    request.scrollX = dx, request.scrollY = dy;
    request.cursorIndex = cursorIndex;
    const KTextLayoutResult result = layoutText(request);
    // The four outputs are written only on success, so the caller's earlier values survive a false
    // return.
    if (!result.found) return false;
    left = static_cast<long>(result.left);
    top = static_cast<long>(result.top);
    right = static_cast<long>(result.right);
    bottom = static_cast<long>(result.bottom);
    return true;
}

// The point is in the same coordinates as the rectangle, with the scroll passed separately. Null
// text or a face that is not ready gives -1.
long KTextFace::getMultilineIndexAt(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx,
                                    long dy, float spacing, long pointX, long pointY, float lineHeight) {
    if (!prepareMultiline() || !text) return -1;
    KTextLayoutRequest request = multilineRequest(this, text, x1, y1, x2, y2, alignment, spacing,
                                                  lineHeightOr(lineHeight), lineSpacing_, KTextLayoutKind::IndexAt);
    request.scrollX = dx, request.scrollY = dy;
    request.pointX = pointX, request.pointY = pointY;
    return layoutText(request).index;
}


// KText: the bitmap-font text face, drawn through the shared text batch.
#include "framework/text/KText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/core/KNumberedFileName.h"
#include "framework/core/KResource.h"
#include "framework/graphics/KBatch.h"
#include "framework/graphics/KGraphic.h"
#include "framework/text/KTextEncoding.h"
#include "framework/text/KTextLayout.h"

namespace {

constexpr std::uint32_t kSpace = 32;
constexpr int kBlockSize = 2048;
constexpr std::size_t kDescriptorLine = 256;
constexpr const char* kDescriptorTag = "%ktext ";

long roundHalfUp(float v) {
    return static_cast<long>(std::floor(v + 0.5f));
}

long unitsOf(const char* text, long encoding) {
    if (encoding == kEncodingUtf32) {
        long n = 0;
        std::uint32_t unit;
        for (;;) {
            std::memcpy(&unit, text + n * 4, 4);
            if (!unit) return n;
            n++;
        }
    }
    return textLengthUnits(text, encoding);
}

KTextLayoutRequest request(KTextFace* face, const char* text, long x1, long y1, long x2, long y2, long alignment,
                           float spacing, float lineHeight, float lineSpacing, KTextLayoutKind kind) {
    KTextLayoutRequest r;
    r.face = face;
    r.encoding = face->getEncoding();
    r.text = text;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.alignment = alignment;
    r.spacing = spacing;
    r.lineHeight = lineHeight;
    r.lineSpacing = lineSpacing;
    r.kind = kind;
    return r;
}

}  // namespace

KText::KText() = default;

KText::KText(const char* pagePath, const KTextGlyph* table) {
    setGlyphTable(table);
    loadPage(pagePath, 0);
    sharedBatch();
}

KText::~KText() {
    for (int i = 0; i < kTextMaxPages; i++)
        if (pageOwned_[i]) delete pages_[i];
    if (tableOwned_) delete[] table_;
}

void KText::setDefaultEncoding(long encoding) {
    setDefaultEncodingValue(encoding);
    setGlyphOffsets(true);
}

void KText::releaseBatch() {
    releaseSharedBatch();
}

// ---- descriptor, table and pages ----

bool KText::readDescriptor(const char* path, long& pageCount, long& glyphCount) {
    if (tableOwned_) delete[] table_;
    table_ = nullptr;
    tableOwned_ = false;
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    if (!path || !KResource::loadResource(path, buffer, size)) return false;
    const std::string file(reinterpret_cast<char*>(buffer), size);
    delete[] buffer;

    long version = 0, pages = 0, glyphs = 0;
    if (file.size() <= 7 || file.compare(0, 7, kDescriptorTag) != 0 ||
        std::sscanf(file.c_str() + 7, "%ld %ld %ld", &version, &pages, &glyphs) != 3 || version != 1 || glyphs < 0)
        return false;
    std::size_t p = file.find_first_of("\r\n");
    auto skipBreaks = [&]() {
        while (p < file.size() && (file[p] == '\r' || file[p] == '\n')) p++;
    };
    skipBreaks();
    auto* table = new KTextGlyph[static_cast<std::size_t>(glyphs) + 1]();
    for (long i = 0; i < glyphs && p < file.size(); i++) {
        const std::size_t end = std::min(file.find_first_of("\r\n", p), file.size());
        const std::string line = file.substr(p, std::min(end - p, kDescriptorLine - 1));
        p = end;
        skipBreaks();
        long v[10] = {};
        if (std::sscanf(line.c_str(), "%ld %ld %ld %ld %ld %ld %ld %ld %ld %ld", &v[0], &v[1], &v[2], &v[3], &v[4],
                        &v[5], &v[6], &v[7], &v[8], &v[9]) < 1)
            continue;
        KTextGlyph& g = table[i];
        g.code = static_cast<std::int32_t>(v[0]);
        g.x1 = static_cast<std::int16_t>(v[1]), g.y1 = static_cast<std::int16_t>(v[2]);
        g.x2 = static_cast<std::int16_t>(v[3]), g.y2 = static_cast<std::int16_t>(v[4]);
        g.advance = static_cast<std::int16_t>(v[5]), g.height = static_cast<std::int16_t>(v[6]);
        // Pages beyond the eight a face holds fall back to the first.
        g.page = static_cast<std::int32_t>(v[7] >= 0 && v[7] < kTextMaxPages ? v[7] : 0);
        g.xOffset = static_cast<std::int32_t>(v[8]), g.yOffset = static_cast<std::int32_t>(v[9]);
    }
    setGlyphTable(table);
    tableOwned_ = true;
    pageCount = pages;
    glyphCount = glyphs;
    return true;
}

void KText::setGlyphTable(const KTextGlyph* table) {
    if (tableOwned_ && table != table_) delete[] table_;
    tableOwned_ = false;
    table_ = table;
    blockIds_.clear();
    blockTables_.clear();
    if (!table) return;
    long count = 0;
    while (table[count].code != 0) count++;
    for (long i = 0; i < count; i++) blockIds_.push_back(table[i].code >> 11);
    std::sort(blockIds_.begin(), blockIds_.end());
    blockIds_.erase(std::unique(blockIds_.begin(), blockIds_.end()), blockIds_.end());
    blockTables_.assign(blockIds_.size(), std::vector<std::int32_t>(kBlockSize, 0));
    // From the last record to the first, so that the first record of a code point wins.
    for (long i = count - 1; i >= 0; i--) {
        const auto block = std::lower_bound(blockIds_.begin(), blockIds_.end(), table[i].code >> 11) - blockIds_.begin();
        blockTables_[static_cast<std::size_t>(block)][table[i].code & 0x7FF] = static_cast<std::int32_t>(i + 1);
    }
}

bool KText::loadFont(const char* descriptorPath, const char* firstPagePath) {
    long pages = 0, glyphs = 0;
    if (!readDescriptor(descriptorPath, pages, glyphs) || !firstPagePath) return false;
    char* name = getNumberedFileNameBuffer();
    std::snprintf(name, kNumberedFileNameSize, "%s", firstPagePath);
    for (long i = 0; i < pages && i < kTextMaxPages; i++) {
        if (i > 0 && !nextNumberedFileName()) return false;
        if (!loadPage(name, i)) return false;
    }
    return true;
}

bool KText::loadPage(const char* path, long index) {
    if (index < 0 || index >= kTextMaxPages) return false;
    if (pageOwned_[index]) delete pages_[index];
    pages_[index] = nullptr;
    pageOwned_[index] = false;
    KGraphic* graphic = makePicture();
    sharedBatch();
    if (!graphic) return false;
    pages_[index] = graphic;
    pageOwned_[index] = true;
    graphic->setBlitColor(colour_[0], colour_[1], colour_[2], colour_[3]);
    graphic->setAlphaMode(blend_);
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    if (!path || !KResource::loadResource(path, buffer, size)) return false;
    const bool loaded = graphic->loadPictureFromPtr(path, buffer, size, true, true, false, 0, nullptr);
    delete[] buffer;
    return loaded;
}

void KText::setPage(KGraphic* graphic, long index) {
    if (index < 0 || index >= kTextMaxPages) return;
    if (pageOwned_[index]) delete pages_[index];
    pages_[index] = graphic;
    pageOwned_[index] = false;
    if (graphic) {
        graphic->setBlitColor(colour_[0], colour_[1], colour_[2], colour_[3]);
        graphic->setAlphaMode(blend_);
    }
}

KGraphic* KText::page(long index) const {
    return index >= 0 && index < kTextMaxPages ? pages_[index] : nullptr;
}

void KText::setPageOffset(long page, long pixels) {
    if (page >= 0 && page < kTextMaxPages) pageOffset_[page] = static_cast<float>(pixels);
}

void KText::setPageAdvance(long page, float advance) {
    if (page >= 0 && page < kTextMaxPages) pageAdvance_[page] = advance;
}

// ---- glyphs ----

long KText::lookup(std::uint32_t character) const {
    if (!table_) return -1;
    const auto block = std::lower_bound(blockIds_.begin(), blockIds_.end(), static_cast<std::int32_t>(character >> 11));
    if (block == blockIds_.end() || *block != static_cast<std::int32_t>(character >> 11)) return -1;
    const std::int32_t entry = blockTables_[static_cast<std::size_t>(block - blockIds_.begin())][character & 0x7FF];
    return entry ? entry - 1 : -1;
}

const KTextGlyph* KText::findGlyph(std::uint32_t character) const {
    const long index = lookup(character);
    return index >= 0 ? &table_[index] : nullptr;
}

long KText::pageOf(const KTextGlyph& glyph) const {
    return glyphOffsets() ? glyph.page : 0;
}

float KText::xOffsetOf(const KTextGlyph& glyph) const {
    return glyphOffsets() ? static_cast<float>(glyph.xOffset) : 0;
}

float KText::yOffsetOf(const KTextGlyph& glyph) const {
    return glyphOffsets() ? static_cast<float>(glyph.yOffset) : 0;
}

float KText::stepOf(const KTextGlyph& glyph, float spacing) const {
    return static_cast<float>(glyph.advance) + spacing + pageAdvance_[pageOf(glyph)];
}

long KText::resolveEncoding(long encoding) const {
    return encoding < 0 ? defaultEncoding() : encoding;
}

long KText::getEncoding() {
    return defaultEncoding();
}

long KText::getHeightPix() {
    return table_ ? table_[0].height : 0;
}

float KText::getStringWidth(const char* text, float spacing, float scale, long encoding) {
    if (!text) return 0;
    encoding = resolveEncoding(encoding);
    float width = 0;
    bool first = true;
    long position = 0;
    while (std::uint32_t c = decodeNextChar(encoding, text, position, true)) {
        const KTextGlyph* g = findGlyph(c);
        if (!g) continue;
        width += stepOf(*g, spacing);
        if (!first) width += xOffsetOf(*g);
        first = false;
    }
    return width * scale;
}

float KText::getNCharWidth(const char* text, long count, float spacing, float scale) {
    if (!text) return 0;
    const long encoding = defaultEncoding();
    float width = 0;
    bool first = true;
    long position = 0;
    for (long i = 0; i < count; i++) {
        const std::uint32_t c = decodeNextChar(encoding, text, position, true);
        if (!c) break;
        const KTextGlyph* g = findGlyph(c);
        if (!g) continue;
        width += stepOf(*g, spacing);
        if (!first) width += xOffsetOf(*g);
        first = false;
    }
    return width * scale;
}

float KText::getCharWidth(std::uint32_t character, float spacing) {
    const KTextGlyph* g = character ? findGlyph(character) : nullptr;
    return g ? stepOf(*g, spacing) + xOffsetOf(*g) : 0;
}

float KText::getCharLeftOffset(std::uint32_t character) {
    const KTextGlyph* g = findGlyph(character);
    return g ? xOffsetOf(*g) : 0;
}

void KText::setColor(float r, float g, float b, float alpha) {
    colour_[0] = r, colour_[1] = g, colour_[2] = b, colour_[3] = alpha;
    for (KGraphic* p : pages_)
        if (p) p->setBlitColor(r, g, b, alpha);
}

void KText::setTextColor(float r, float g, float b, float alpha) {
    setColor(r, g, b, alpha);
}

void KText::setAlpha(float alpha) {
    alpha_ = alpha;
}

void KText::setBlend(long preset) {
    blend_ = preset;
    for (KGraphic* p : pages_)
        if (p) p->setAlphaMode(preset);
}

// ---- single lines ----

void KText::drawLeft(const char* text, float x, float y, float spacing, long encoding) {
    KBatch* batch = sharedBatch();
    if (!text || !batch) return;
    encoding = resolveEncoding(encoding);
    float pen = x;
    long current = -1;
    bool first = true;
    long position = 0;
    while (std::uint32_t c = decodeNextChar(encoding, text, position, true)) {
        const KTextGlyph* g = findGlyph(c);
        if (!g) continue;
        const long p = pageOf(*g);
        if (p != current && pages_[p]) {
            if (current >= 0) batch->endBatch();
            batch->beginBatch(pages_[p]);
            current = p;
        }
        if (!first) pen += xOffsetOf(*g);
        first = false;
        if (pages_[p])
            batch->addBlitAlphaRectZoom(g->x1, g->y1, g->x2 + 1, g->y2 + 1, static_cast<float>(roundHalfUp(pen)),
                                        y + yOffsetOf(*g) + pageOffset_[p], 1, alpha_, 0, 0);
        pen += stepOf(*g, spacing);
        if (c == kSpace) pen += spaceExtra_;
    }
    if (current >= 0) batch->endBatch();
}

void KText::drawRight(const char* text, float x, float y, float spacing) {
    KBatch* batch = sharedBatch();
    if (!text || !batch) return;
    const long encoding = defaultEncoding();
    float pen = x;
    long current = -1;
    long position = unitsOf(text, encoding);
    while (position > 0) {
        const std::uint32_t c = decodeNextChar(encoding, text, position, false);
        const KTextGlyph* g = findGlyph(c);
        if (!g) continue;
        pen -= stepOf(*g, spacing);
        const long p = pageOf(*g);
        if (!pages_[p]) continue;
        if (p != current) {
            if (current >= 0) batch->endBatch();
            batch->beginBatch(pages_[p]);
            current = p;
        }
        batch->addBlitAlphaRectZoom(g->x1, g->y1, g->x2 + 1, g->y2 + 1, static_cast<float>(roundHalfUp(pen)),
                                    y + yOffsetOf(*g) + pageOffset_[p], 1, alpha_, 0, 0);
    }
    if (current >= 0) batch->endBatch();
}

void KText::drawNumericFromLeft(long number, long x, long y, float spacing) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringFromLeft(text, x, y, spacing, defaultEncoding());
}

void KText::drawStringFromLeft(const char* text, long x, long y, float spacing, long encoding) {
    drawLeft(text, static_cast<float>(x), static_cast<float>(y), spacing, encoding);
}

void KText::drawNumericFromRight(long number, long x, long y, float spacing) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringFromRight(text, x, y, spacing);
}

void KText::drawStringFromRight(const char* text, long x, long y, float spacing) {
    drawRight(text, static_cast<float>(x), static_cast<float>(y), spacing);
}

void KText::drawNumericCentered(long number, long x1, long x2, long y, float spacing) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringCentered(text, x1, x2, y, spacing);
}

void KText::drawStringCentered(const char* text, long x1, long x2, long y, float spacing) {
    const long width = static_cast<long>(getStringWidth(text, spacing, 1, -1));
    drawStringFromLeft(text, x1 + (x2 - width - x1) / 2, y, spacing, -1);
}

void KText::drawNumericFromLeftF(long number, float x, float y, float spacing, float scale) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringFromLeftF(text, x, y, spacing, scale, defaultEncoding());
}

void KText::drawStringFromLeftF(const char* text, float x, float y, float spacing, float, long encoding) {
    drawLeft(text, x, y, spacing, encoding);
}

void KText::drawNumericFromRightF(long number, float x, float y, float spacing) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringFromRightF(text, x, y, spacing);
}

void KText::drawStringFromRightF(const char* text, float x, float y, float spacing) {
    drawRight(text, x, y, spacing);
}

void KText::drawNumericCenteredF(long number, float x1, float x2, float y, float spacing) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", number);
    drawStringCenteredF(text, x1, x2, y, spacing);
}

void KText::drawStringCenteredF(const char* text, float x1, float x2, float y, float spacing) {
    const float width = getStringWidth(text, spacing, 1, -1);
    drawStringFromLeftF(text, (x2 - x1 - width) * 0.5f + x1, y, spacing, 1, -1);
}

void KText::drawClipped(const char* text, float x1, float y1, float x2, float y2, float dx, float dy, float spacing,
                        long cursorIndex, KTextCursorCallback callback, void* callbackData, long encoding,
                        bool rounded) {
    if (!text) return;
    KBatch* batch = sharedBatch();
    encoding = resolveEncoding(encoding);
    if (x2 < x1) x2 = x1;
    if (y2 < y1) y2 = y1;
    float pen = x1 + dx;
    long current = -1;
    long position = 0;
    bool cursorMet = false;
    float cursor[4] = {0, 0, 0, 0};
    const float lineHeight = static_cast<float>(getHeightPix());
    for (long index = 0;; index++) {
        const std::uint32_t decoded = decodeNextChar(encoding, text, position, true);
        const bool terminator = decoded == 0;
        const std::uint32_t c = terminator ? kSpace : decoded;
        const KTextGlyph* g = findGlyph(c);
        if (!g) {
            if (terminator) break;
            continue;
        }
        const long p = pageOf(*g);
        KGraphic* picture = pages_[p];
        if (batch && picture && p != current && !terminator) {
            if (current >= 0) batch->endBatch();
            batch->beginBatch(picture);
            current = p;
        }
        float v = rounded ? static_cast<float>(roundHalfUp(pen + xOffsetOf(*g))) : pen + xOffsetOf(*g);
        if (v >= x2) break;
        float width = static_cast<float>(g->x2 - g->x1 + 1), height = static_cast<float>(g->y2 - g->y1 + 1);
        float advance = static_cast<float>(g->advance);
        const float top = y1 + dy + yOffsetOf(*g) + pageOffset_[p];
        if (top + height > y2) height = y2 - top;
        const bool visible = top < y2 && top >= y1 - height;
        float topCut = 0, destinationTop = top;
        if (top < y1) {
            topCut = y1 - top;
            destinationTop = y1;
        }
        float leftCut = 0;
        const bool inside = v + advance > x1;
        if (inside) {
            if (v + advance > x2) advance = x2 - v;
            if (v + width > x2) width = x2 - v;
            if (v < x1) {
                leftCut = x1 - v;
                v = x1;
            }
        }
        const bool atCursor = index == cursorIndex && callback;
        if (atCursor) {
            cursor[0] = v;
            cursor[1] = std::max(y1, y1 + dy);
            cursor[2] = v + std::max(advance, width) - leftCut;
            cursor[3] = std::min(y2, y1 + dy + lineHeight);
            if (batch && current >= 0) batch->endBatch();
            callback(this, callbackData, 0, cursor[0], cursor[1], cursor[2], cursor[3]);
            if (batch && current >= 0) batch->beginBatch(pages_[current]);
        }
        if (!terminator && inside && visible && batch && picture)
            batch->addBlitAlphaRectZoom(g->x1 + leftCut, g->y1 + topCut, g->x1 + width, g->y1 + height, v,
                                        destinationTop, 1, alpha_, 0, 0);
        if (atCursor) {
            callback(this, callbackData, 1, cursor[0], cursor[1], cursor[2], cursor[3]);
            cursorMet = true;
        }
        if (terminator) break;
        pen += stepOf(*g, spacing);
        if (c == kSpace) pen += spaceExtra_;
    }
    if (cursorMet) {
        if (batch && current >= 0) batch->endBatch();
        callback(this, callbackData, 2, cursor[0], cursor[1], cursor[2], cursor[3]);
        current = -1;
    }
    if (batch && current >= 0) batch->endBatch();
}

void KText::drawStringClipped(const char* text, long x1, long y1, long x2, long y2, long dx, long dy, float spacing,
                              long cursorIndex, KTextCursorCallback callback, void* callbackData, long encoding) {
    drawClipped(text, x1, y1, x2, y2, dx, dy, spacing, cursorIndex, callback, callbackData, encoding, true);
}

void KText::drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float dx, float dy,
                               float spacing, long cursorIndex, KTextCursorCallback callback, void* callbackData,
                               long encoding) {
    drawClipped(text, x1, y1, x2, y2, dx, dy, spacing, cursorIndex, callback, callbackData, encoding, false);
}

bool KText::extent(const char* text, float x, float dx, float spacing, long index, float& left, float& right,
                   long encoding, bool rounded) {
    if (!text) return false;
    encoding = resolveEncoding(encoding);
    float pen = x + dx;
    long position = 0;
    for (long i = 0;; i++) {
        const std::uint32_t decoded = decodeNextChar(encoding, text, position, true);
        if (decoded == 0 && i < index) {
            left = right = x;
            return false;
        }
        const std::uint32_t c = decoded == 0 ? kSpace : decoded;
        const KTextGlyph* g = findGlyph(c);
        const float advance = g ? static_cast<float>(g->advance) : 0;
        if (i == index) {
            left = rounded ? static_cast<float>(roundHalfUp(pen)) : pen;
            right = rounded ? static_cast<float>(static_cast<long>(left + advance)) : left + advance;
            return true;
        }
        if (g) {
            pen += stepOf(*g, spacing);
            if (c == kSpace) pen += spaceExtra_;
        }
    }
}

bool KText::getCharacterExtent(const char* text, long x, long, long dx, float spacing, long index, long& left,
                               long& right, long encoding) {
    float l = 0, r = 0;
    const bool found = extent(text, static_cast<float>(x), static_cast<float>(dx), spacing, index, l, r, encoding, true);
    left = static_cast<long>(l);
    right = static_cast<long>(r);
    return found;
}

bool KText::getCharacterExtentF(const char* text, float x, float, float dx, float spacing, long index, float& left,
                                float& right, long encoding) {
    return extent(text, x, dx, spacing, index, left, right, encoding, false);
}

long KText::indexAt(const char* text, float x, float dx, float spacing, float position, bool clamp, long encoding) {
    if (!text) return -1;
    encoding = resolveEncoding(encoding);
    float pen = x + dx;
    if (clamp && position < pen) return 0;
    long units = 0;
    long index = 0;
    while (std::uint32_t c = decodeNextChar(encoding, text, units, true)) {
        if (const KTextGlyph* g = findGlyph(c)) {
            float cover = static_cast<float>(g->advance) + (spacing > 0 ? spacing : 0);
            if (c == kSpace && spaceExtra_ > 0) cover += spaceExtra_;
            if (position >= pen && position < pen + cover) return index;
            pen += stepOf(*g, spacing);
            if (c == kSpace) pen += spaceExtra_;
        }
        index++;
    }
    const KTextGlyph* space = findGlyph(kSpace);
    if (space && position >= pen && position < pen + space->advance) return index;
    return clamp ? index : -1;
}

long KText::getCharacterIndexAt(const char* text, long x, long, long dx, float spacing, long position, bool clamp,
                                long encoding) {
    return indexAt(text, static_cast<float>(x), static_cast<float>(dx), spacing, static_cast<float>(position), clamp,
                   encoding);
}

long KText::getCharacterIndexAtF(const char* text, float x, float, float dx, float spacing, float position,
                                 bool clamp, long encoding) {
    return indexAt(text, x, dx, spacing, position, clamp, encoding);
}

bool KText::hasCharacter(std::uint32_t character) {
    return lookup(character) >= 0;
}

float KText::getLineSpacing() {
    return lineSpacing_;
}

void KText::setLineSpacing(float value) {
    lineSpacing_ = value;
}

void KText::setSpaceExtra(float value) {
    spaceExtra_ = value;
}

// ---- multi-line ----

float KText::lineHeightOr(float lineHeight) {
    return lineHeight < 0 ? static_cast<float>(getHeightPix()) : lineHeight;
}

void KText::drawMultiline(const char* text, long x1, long x2, long y, long alignment, float spacing, float lineHeight) {
    if (!table_ || !text) return;
    layoutText(request(this, text, x1, y, x2, y, alignment, spacing, lineHeightOr(lineHeight), lineSpacing_,
                       KTextLayoutKind::Draw));
}

long KText::getMultilineWidth(const char* text, long x1, long x2, long y, long alignment, float spacing,
                              float lineHeight) {
    if (!table_ || !text) return 0;
    return static_cast<long>(layoutText(request(this, text, x1, y, x2, y, alignment, spacing, lineHeightOr(lineHeight),
                                                lineSpacing_, KTextLayoutKind::MeasureWidth))
                                 .value);
}

long KText::getMultilineHeight(const char* text, long x1, long x2, long y, long alignment, float spacing,
                               float lineHeight) {
    if (!table_ || !text) return 0;
    const float bottom = layoutText(request(this, text, x1, y, x2, y, alignment, spacing, lineHeightOr(lineHeight),
                                            lineSpacing_, KTextLayoutKind::MeasureHeight))
                             .value;
    return static_cast<long>(bottom - static_cast<float>(y));
}

void KText::drawMultilineWithCursor(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx,
                                    long dy, float spacing, long cursorIndex, KTextCursorCallback callback,
                                    void* callbackData, float lineHeight) {
    if (!table_ || !text) return;
    KTextLayoutRequest r = request(this, text, x1, y1, x2, y2, alignment, spacing, lineHeightOr(lineHeight),
                                   lineSpacing_, KTextLayoutKind::DrawClipped);
    r.scrollX = dx, r.scrollY = dy;
    r.cursorIndex = cursorIndex;
    r.callback = callback;
    r.callbackData = callbackData;
    layoutText(r);
}

bool KText::getMultilineCursorPos(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx,
                                  long dy, float spacing, long cursorIndex, long& left, long& top, long& right,
                                  long& bottom, float lineHeight) {
    if (!table_ || !text) return false;
    KTextLayoutRequest r = request(this, text, x1, y1, x2, y2, alignment, spacing, lineHeightOr(lineHeight),
                                   lineSpacing_, KTextLayoutKind::LocateCursor);
    r.scrollX = dx, r.scrollY = dy;
    r.cursorIndex = cursorIndex;
    const KTextLayoutResult result = layoutText(r);
    if (!result.found) return false;
    left = static_cast<long>(result.left);
    top = static_cast<long>(result.top);
    right = static_cast<long>(result.right);
    bottom = static_cast<long>(result.bottom);
    return true;
}

long KText::getMultilineIndexAt(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx, long dy,
                                float spacing, long pointX, long pointY, float lineHeight) {
    if (!table_ || !text) return -1;
    KTextLayoutRequest r = request(this, text, x1, y1, x2, y2, alignment, spacing, lineHeightOr(lineHeight),
                                   lineSpacing_, KTextLayoutKind::IndexAt);
    r.scrollX = dx, r.scrollY = dy;
    r.pointX = pointX, r.pointY = pointY;
    return layoutText(r).index;
}

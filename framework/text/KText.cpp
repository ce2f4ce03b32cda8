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

namespace {

// Draws and measures text with a table of glyph rectangles and up to eight page pictures, sending
// quads to the shared batch. setGlyphTable() indexes the table once by blocks of code points, and
// all measuring and drawing then finds its glyphs through lookup(). A face needs a table and its
// pages before it shows anything; loadFont() supplies both from files, while setGlyphTable() and
// setPage() borrow them from the caller. Ownership flags for the table and for each page decide
// what is deleted. The page number and offsets in a record count only while the switch shared by
// all faces, glyphOffsets(), is on.
constexpr std::uint32_t kSpace = 32;
// Equals 1 << 11, so it must change together with the shift by 11 and the mask 0x7FF that split a
// code point.
constexpr int kBlockSize = 2048;
// One place is kept back, so at most 255 characters of a record line are parsed and the rest is
// skipped.
constexpr std::size_t kDescriptorLine = 256;
// Seven characters with the trailing space; readDescriptor() relies on that length when it
// compares and then parses from offset 7.
constexpr const char* kDescriptorTag = "%ktext ";

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, so whole-pixel steps stay even
// across zero.
long roundHalfUp(float v) {
    return static_cast<long>(std::floor(v + 0.5f));
}

// UTF-32 is counted here because textLengthUnits() returns 0 for it, which would leave drawRight()
// with nothing to walk.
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

}  // namespace

KText::KText() = default;

KText::KText(const char* pagePath, const KTextGlyph* table) {
    setGlyphTable(table);
    loadPage(pagePath, 0);
    sharedBatch();
}

// Pages from setPage() and tables from setGlyphTable() stay with the caller; the shared batch also
// outlives the face.
KText::~KText() {
    for (int i = 0; i < kTextMaxPages; i++)
        if (pageOwned_[i]) delete pages_[i];
    if (tableOwned_) delete[] table_;
}

// Also switches glyph offsets on for all faces, so the pages, offsets and widths of text can
// change after the first call.
void KText::setDefaultEncoding(long encoding) {
    setDefaultEncodingValue(encoding);
    setGlyphOffsets(true);
}

void KText::releaseBatch() {
    releaseSharedBatch();
}

// ---- descriptor, table and pages ----

bool KText::readDescriptor(const char* path, long& pageCount, long& glyphCount) {
    // The old table goes before the new file is tried, so a failed read leaves the face without
    // glyphs. lookup() tests table_ first and therefore does not reach the old block index.
    if (tableOwned_) delete[] table_;
    table_ = nullptr;
    tableOwned_ = false;
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    if (!path || !KResource::loadResource(path, buffer, size)) return false;
    // The copy gives sscanf a terminated string and lets the raw buffer go before any of the early
    // returns below.
    const std::string file(reinterpret_cast<char*>(buffer), size);
    delete[] buffer;

    long version = 0, pages = 0, glyphs = 0;
    // A header such as "%ktext 1 2 95" means version 1, two pages and 95 glyphs; another version
    // is refused.
    if (file.size() <= 7 || file.compare(0, 7, kDescriptorTag) != 0 ||
        std::sscanf(file.c_str() + 7, "%ld %ld %ld", &version, &pages, &glyphs) != 3 || version != 1 || glyphs < 0)
        return false;
    std::size_t p = file.find_first_of("\r\n");
    // Skipping a whole run of breaks accepts both line-ending styles and keeps blank lines from
    // using up a record.
    auto skipBreaks = [&]() {
        while (p < file.size() && (file[p] == '\r' || file[p] == '\n')) p++;
    };
    skipBreaks();
    // The extra zeroed record is the terminator that setGlyphTable() counts up to. Records the
    // file does not supply stay zero as well.
    auto* table = new KTextGlyph[static_cast<std::size_t>(glyphs) + 1]();
    for (long i = 0; i < glyphs && p < file.size(); i++) {
        const std::size_t end = std::min(file.find_first_of("\r\n", p), file.size());
        const std::string line = file.substr(p, std::min(end - p, kDescriptorLine - 1));
        p = end;
        skipBreaks();
        long v[10] = {};
        // One number is enough and missing fields stay 0: "65 0 0 7 11 9 12" gives code 65, an 8
        // by 12 rectangle, advance 9, height 12, page 0 and no offsets.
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
    // Ownership is set after this call, because setGlyphTable() clears the flag as it does for a
    // borrowed table.
    setGlyphTable(table);
    tableOwned_ = true;
    pageCount = pages;
    glyphCount = glyphs;
    return true;
}

// Rebuilds the index that lookup() searches. The index holds positions in the caller's array, not
// copies, so the array must stay alive and unchanged while the face uses it. Null leaves the face
// without glyphs.
void KText::setGlyphTable(const KTextGlyph* table) {
    if (tableOwned_ && table != table_) delete[] table_;
    tableOwned_ = false;
    table_ = table;
    blockIds_.clear();
    blockTables_.clear();
    if (!table) return;
    long count = 0;
    while (table[count].code != 0) count++;
    // The high bits name the block: 65 falls in block 0, and 0x20AC (8364) in block 4 at place
    // 172.
    for (long i = 0; i < count; i++) blockIds_.push_back(table[i].code >> 11);
    // Sorted, unique ids allow a binary search, and memory is spent only on blocks that hold a
    // glyph.
    std::sort(blockIds_.begin(), blockIds_.end());
    blockIds_.erase(std::unique(blockIds_.begin(), blockIds_.end()), blockIds_.end());
    blockTables_.assign(blockIds_.size(), std::vector<std::int32_t>(kBlockSize, 0));
    // From the last record to the first, so that the first record of a code point wins.
    for (long i = count - 1; i >= 0; i--) {
        // The block is certain to be found, since the ids were taken from these same records.
        const auto block = std::lower_bound(blockIds_.begin(), blockIds_.end(), table[i].code >> 11) - blockIds_.begin();
        // Stored one higher than the record's index, because 0 marks a code point without a glyph.
        blockTables_[static_cast<std::size_t>(block)][table[i].code & 0x7FF] = static_cast<std::int32_t>(i + 1);
    }
}

// Stops at the first page that fails, keeping the table and the pages loaded so far. Pages after
// the eighth are not loaded, matching the fallback to page 0 in readDescriptor().
bool KText::loadFont(const char* descriptorPath, const char* firstPagePath) {
    long pages = 0, glyphs = 0;
    if (!readDescriptor(descriptorPath, pages, glyphs) || !firstPagePath) return false;
    // nextNumberedFileName() works on this same buffer, so name holds the next page's path after
    // each call.
    char* name = getNumberedFileNameBuffer();
    std::snprintf(name, kNumberedFileNameSize, "%s", firstPagePath);
    for (long i = 0; i < pages && i < kTextMaxPages; i++) {
        if (i > 0 && !nextNumberedFileName()) return false;
        if (!loadPage(name, i)) return false;
    }
    return true;
}

// The new picture stays in its slot even when reading fails, so the return value, not page(),
// tells whether it loaded.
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
    // setColor() and setBlend() reach only the pages present at the time, so a new page has to be
    // given the stored values.
    graphic->setBlitColor(colour_[0], colour_[1], colour_[2], colour_[3]);
    graphic->setAlphaMode(blend_);
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    if (!path || !KResource::loadResource(path, buffer, size)) return false;
    const bool loaded = graphic->loadPictureFromPtr(path, buffer, size, true, true, false, 0, nullptr);
    delete[] buffer;
    return loaded;
}

// The picture is borrowed: the caller deletes it, and only after the face has stopped using it.
// Null empties the slot.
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

// Added to the y of every glyph drawn from this page; the value belongs to the slot and survives a
// change of picture.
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
    // lower_bound gives the next higher block when the wanted one is absent, so the id must be
    // compared as well.
    if (block == blockIds_.end() || *block != static_cast<std::int32_t>(character >> 11)) return -1;
    const std::int32_t entry = blockTables_[static_cast<std::size_t>(block - blockIds_.begin())][character & 0x7FF];
    return entry ? entry - 1 : -1;
}

const KTextGlyph* KText::findGlyph(std::uint32_t character) const {
    const long index = lookup(character);
    return index >= 0 ? &table_[index] : nullptr;
}

// While offsets are off every glyph is taken from page 0. The result indexes the page arrays, so a
// borrowed table must keep its page numbers within 0 to 7.
long KText::pageOf(const KTextGlyph& glyph) const {
    return glyphOffsets() ? glyph.page : 0;
}

float KText::xOffsetOf(const KTextGlyph& glyph) const {
    return glyphOffsets() ? static_cast<float>(glyph.xOffset) : 0;
}

float KText::yOffsetOf(const KTextGlyph& glyph) const {
    return glyphOffsets() ? static_cast<float>(glyph.yOffset) : 0;
}

// Advance 9 with spacing 1 and a page advance of 0.5 moves the pen 10.5. The x offset is left to
// the callers, which treat a line's first glyph differently.
float KText::stepOf(const KTextGlyph& glyph, float spacing) const {
    return static_cast<float>(glyph.advance) + spacing + pageAdvance_[pageOf(glyph)];
}

// Hands the base class a record with its page's settings already resolved; clipping, extents and
// hit tests work from this form. The output is untouched when the character has no glyph.
bool KText::faceGlyph(std::uint32_t character, FaceGlyph& glyph) {
    const KTextGlyph* g = findGlyph(character);
    if (!g) return false;
    const long p = pageOf(*g);
    glyph.x1 = g->x1, glyph.y1 = g->y1, glyph.x2 = g->x2, glyph.y2 = g->y2;
    glyph.advance = static_cast<float>(g->advance);
    glyph.page = p;
    glyph.xOffset = xOffsetOf(*g);
    glyph.yOffset = yOffsetOf(*g);
    glyph.pageOffset = pageOffset_[static_cast<std::size_t>(p)];
    glyph.extraStep = pageAdvance_[static_cast<std::size_t>(p)];
    return true;
}

long KText::getEncoding() {
    return defaultEncoding();
}

long KText::getHeightPix() {
    // The first record's height stands for the whole face.
    return table_ ? table_[0].height : 0;
}

// Spacing is counted after the last glyph too, and the first glyph's x offset is left out. Two
// glyphs of advance 9 with spacing 1 and an x offset of 2 on the second give 10 + 12 = 22, before
// scaling.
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

// The count is in characters, not bytes, and includes characters without a glyph, which add no
// width. The text's end stops the walk early.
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

// ---- single lines ----

void KText::drawLeft(const char* text, float x, float y, float spacing, float, long encoding, bool) {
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
        // A batch is open for one page at a time, so a change of page closes it and opens another;
        // current stays -1 until the first one is open.
        if (p != current && pages_[p]) {
            if (current >= 0) batch->endBatch();
            batch->beginBatch(pages_[p]);
            current = p;
        }
        // The offset moves the pen for the rest of the line as well, while the first glyph starts
        // exactly at x.
        if (!first) pen += xOffsetOf(*g);
        first = false;
        // The page corners are inclusive, so 1 is added: x1 0 and x2 7 cover 8 pixels. Rounding
        // applies to the quad alone, so the pen keeps its fractions. A missing page draws nothing
        // but still takes its step.
        if (pages_[p])
            batch->addBlitAlphaRectZoom(g->x1, g->y1, g->x2 + 1, g->y2 + 1, static_cast<float>(roundHalfUp(pen)),
                                        y + yOffsetOf(*g) + pageOffset_[p], 1, alpha_, 0, 0);
        pen += stepOf(*g, spacing);
        if (c == kSpace) pen += spaceExtra_;
    }
    if (current >= 0) batch->endBatch();
}

// Walks backwards from the end with x as the right edge. The step is taken before drawing, so with
// x 100 and a step of 10 the last glyph starts at 90.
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
        // Going on without a glyph cannot stall the loop, since decoding backwards has already
        // lowered the position.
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

bool KText::hasCharacter(std::uint32_t character) {
    return lookup(character) >= 0;
}

// ---- multi-line ----


// KTrueText: a TrueType text face over FreeType. Every character of the framework's character set
// is rendered once into at most eight square glyph pages; strings are drawn as quads of the shared
// text batch.
#include "framework/text/KTrueText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "framework/core/KMiscTools.h"
#include "framework/core/KNumberedFileName.h"
#include "framework/graphics/KBatch.h"
#include "framework/graphics/KGraphic.h"
#include "framework/image/KImage.h"
#include "framework/text/KTextEncoding.h"
#include "platform/win32/files.h"

namespace {

constexpr std::size_t kFontPathLength = 511;
constexpr std::size_t kStoredPathLength = 259;
constexpr long kLargePageHeight = 20;  // line heights from this on use 512-pixel pages
constexpr long kSmallPage = 256;
constexpr long kLargePage = 512;
constexpr long kDefaultPoints = 12;
constexpr FT_UInt kDotsPerInch = 96;
constexpr std::uint32_t kSpace = 32;

FT_Library g_library = nullptr;
std::vector<std::uint32_t> g_characterSet;
bool g_setBuilt = false;

void sortSet() {
    std::sort(g_characterSet.begin(), g_characterSet.end());
    g_characterSet.erase(std::unique(g_characterSet.begin(), g_characterSet.end()), g_characterSet.end());
}

void buildDefaultSet() {
    g_characterSet.clear();
    g_characterSet.push_back(kReplacementCharacter);
    for (std::uint32_t c = 32; c <= 255; c++) g_characterSet.push_back(c);
    sortSet();
    KTextFace::setDefaultEncodingValue(kEncodingAnsi);
    g_setBuilt = true;
}

unsigned long readFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto* resource = static_cast<KResource*>(stream->descriptor.pointer);
    if (resource->seek(0, static_cast<long>(offset)) != kResourceOk) return count == 0 ? 1 : 0;
    if (count == 0) return 0;
    return resource->read(buffer, count) == kResourceOk ? count : 0;
}

void closeFont(FT_Stream stream) {
    static_cast<KResource*>(stream->descriptor.pointer)->close();
}

long roundHalfUp(float v) {
    return static_cast<long>(std::floor(v + 0.5f));
}

// Length of a text in its units, UTF-32 included.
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

// page.png → page2.png → page3.png: the number before the extension grows by one, in the
// framework's shared file-name buffer.
bool advanceNumberedName(std::string& name) {
    char* buffer = getNumberedFileNameBuffer();
    std::snprintf(buffer, kNumberedFileNameSize, "%s", name.c_str());
    if (!nextNumberedFileName()) return false;
    name = buffer;
    return true;
}

bool writeWhole(const std::string& path, const unsigned char* data, std::size_t size) {
    std::FILE* file = platform::openFile(path.c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

KTrueText::KTrueText(const char* fontPath) {
    if (!g_library) FT_Init_FreeType(&g_library);
    sharedBatch();
    if (!g_setBuilt) buildDefaultSet();
    glyphs_.resize(g_characterSet.size() + 1);
    if (!fontPath || !g_library) return;

    const std::string path(fontPath, strnlen(fontPath, kFontPathLength));
    if (resource_.open(path.c_str()) != kResourceOk) {
        KResource::reportIfMissing(path.c_str());   // the face stays empty: it measures 0 and draws nothing
        return;
    }
    long size = 0;
    if (resource_.seek(2, 0) != kResourceOk || resource_.tell(size) != kResourceOk ||
        resource_.seek(0, 0) != kResourceOk) {
        resource_.close();
        return;
    }
    stream_ = new FT_StreamRec{};
    stream_->size = static_cast<unsigned long>(size);
    stream_->descriptor.pointer = &resource_;
    stream_->read = readFont;
    stream_->close = closeFont;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream_;
    if (FT_Open_Face(g_library, &args, 0, &face_) != 0) {
        face_ = nullptr;
        resource_.close();
        return;
    }
    fontPath_ = path.substr(0, kStoredPathLength);
}

KTrueText::~KTrueText() {
    for (KGraphic*& page : pages_) {
        delete page;
        page = nullptr;
    }
    if (face_) FT_Done_Face(face_);  // closes the stream through closeFont
    delete stream_;
    resource_.close();
}

void KTrueText::releaseLibrary() {
    if (g_library) FT_Done_FreeType(g_library);
    g_library = nullptr;
}

const std::vector<std::uint32_t>& KTrueText::characterSet() {
    if (!g_setBuilt) buildDefaultSet();
    return g_characterSet;
}

bool KTrueText::setCharacterSet(long count, const char* const* strings, long encoding) {
    g_characterSet.clear();
    g_characterSet.push_back(kReplacementCharacter);
    for (std::uint32_t c = 32; c <= 127; c++) g_characterSet.push_back(c);
    sortSet();
    bool complete = true;
    for (long i = 0; i < count && strings; i++) {
        if (!strings[i]) continue;
        long position = 0;
        while (std::uint32_t c = decodeNextChar(encoding, strings[i], position, true)) {
            if (c < 32 || c > 0x10FFFF || c == kByteOrderMarkCharacter || c == kReplacementCharacter) continue;
            if (std::binary_search(g_characterSet.begin(), g_characterSet.end(), c)) continue;
            if (g_characterSet.size() >= static_cast<std::size_t>(kTrueTextMaxCharacters)) {
                complete = false;
                continue;
            }
            g_characterSet.insert(std::upper_bound(g_characterSet.begin(), g_characterSet.end(), c), c);
        }
    }
    setDefaultEncodingValue(encoding);
    g_setBuilt = true;
    return complete;
}

void KTrueText::setHeight(long pixels) {
    if (!face_) return;
    const long before = getHeightPix();
    const FT_UInt size = static_cast<FT_UInt>(pixels <= 0 ? 1 : pixels > 65534 ? 65535 : pixels);
    if (FT_Set_Pixel_Sizes(face_, size, size) != 0) return;
    sizeSet_ = true;
    if (getHeightPix() != before) {
        pagesStale_ = true;
        ensurePages();
    }
}

void KTrueText::setPointSize(long points) {
    if (!face_) return;
    const long before = getHeightPix();
    const FT_F26Dot6 size = std::max<long>(points * 64, 64);
    if (FT_Set_Char_Size(face_, size, size, kDotsPerInch, kDotsPerInch) != 0) return;
    sizeSet_ = true;
    if (getHeightPix() != before) {
        pagesStale_ = true;
        ensurePages();
    }
}

bool KTrueText::ensurePages() {
    if (!face_) return false;
    if (pagesStale_) return buildPages(nullptr, 0);
    return true;
}

bool KTrueText::buildPages(const char* pagePath, long format) {
    pagesStale_ = false;
    for (KGraphic*& page : pages_) {
        delete page;
        page = nullptr;
    }
    pageCount_ = 0;
    glyphCount_ = 0;
    if (!face_) return false;
    if (!sizeSet_) FT_Set_Char_Size(face_, kDefaultPoints * 64, kDefaultPoints * 64, kDotsPerInch, kDotsPerInch);

    extraHeight_ = 0;
    const long side = getHeightPix() >= kLargePageHeight ? kLargePage : kSmallPage;
    const long ascender = face_->size->metrics.ascender >> 6;
    glyphs_.assign(g_characterSet.size() + 1, Glyph{});

    // Place every glyph in rows on up to eight pages.
    long x = 2, y = 2, rowHeight = 0, page = 0, widest = 0, extra = 0;
    long placed = 0;
    for (std::uint32_t code : g_characterSet) {
        const FT_UInt index = FT_Get_Char_Index(face_, code);
        if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_LIGHT) != 0) continue;
        if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_LIGHT) != 0) continue;
        const FT_GlyphSlot slot = face_->glyph;
        const long width = slot->bitmap.width, rows = slot->bitmap.rows;
        if (x + width + 2 > side) {
            widest = std::max(widest, x);
            y = y + rowHeight + 2;
            x = 2;
        }
        if (y + rowHeight > side) {
            if (page == kTrueTextMaxPages - 1) {
                KMiscTools::log("KTrueText: %s: maximum graphics per font reached, some characters will be missing, WARNING.",
                                fontPath_.c_str());
                break;
            }
            page++;
            x = 2;
            y = 2;
            rowHeight = 0;
        }
        Glyph& glyph = glyphs_[placed++];
        glyph.code = static_cast<std::int32_t>(code);
        glyph.x1 = static_cast<float>(x);
        glyph.y1 = static_cast<float>(y);
        glyph.x2 = static_cast<float>(x + width);
        glyph.y2 = static_cast<float>(y + rows);
        glyph.advance = static_cast<float>(slot->advance.x >> 6);
        glyph.page = static_cast<std::int32_t>(page);
        glyph.xOffset = static_cast<float>(slot->bitmap_left);
        glyph.yOffset = static_cast<float>(ascender - slot->bitmap_top);
        if (rows > rowHeight) rowHeight = rows + 5;
        x += width + 2;
        if (slot->bitmap_top - ascender > extra) extra = slot->bitmap_top - ascender;
    }
    glyphs_[placed].code = 0;
    extraHeight_ = extra;
    for (long i = 0; i < placed; i++) glyphs_[i].yOffset += static_cast<float>(extra);
    widest = std::max(widest, x);

    long texture = 4;
    while (texture < std::max(widest, y + rowHeight)) texture *= 2;
    textureSide_ = texture;

    // Render the glyphs again into one page buffer at a time.
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(texture) * texture, 0);
    std::string pageName = pagePath ? pagePath : "";
    bool written = true;
    long pagesMade = 0;
    for (long i = 0; i < placed; i++) {
        const Glyph& glyph = glyphs_[i];
        const FT_UInt index = FT_Get_Char_Index(face_, static_cast<FT_ULong>(glyph.code));
        if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_NORMAL) == 0 &&
            FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = face_->glyph->bitmap;
            const long left = static_cast<long>(glyph.x1), top = static_cast<long>(glyph.y1);
            for (long row = 0; row < static_cast<long>(bitmap.rows) && top + row < texture; row++) {
                const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
                for (long col = 0; col < static_cast<long>(bitmap.width) && left + col < texture; col++) {
                    std::uint32_t& dst = buffer[static_cast<std::size_t>(top + row) * texture + left + col];
                    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                        const bool set = (src[col >> 3] >> (7 - (col & 7))) & 1;
                        dst = set ? 0xFFFFFFFFu : 0x00FFFFFFu;
                    } else {
                        dst = kImagePixel(255, 255, 255, src[col]);
                    }
                }
            }
        }
        const bool lastOfPage = i + 1 == placed || glyphs_[i + 1].page != glyph.page;
        if (!lastOfPage) continue;
        KGraphic* picture = makePicture();
        if (picture) {
            // The glyphs are white coverage: the page needs no colour of its own.
            picture->setAlphaOnly(true);
            picture->makePictureFromArray(buffer.data(), texture, texture, true, true, false, nullptr);
            picture->setTextureQuality(true);
        }
        pages_[pagesMade] = picture;
        if (pagePath) {
            if (pagesMade > 0 && !advanceNumberedName(pageName)) written = false;
            KImage image;
            auto* pixels = new std::uint32_t[buffer.size()];
            std::copy(buffer.begin(), buffer.end(), pixels);
            image.setImage(static_cast<std::int32_t>(texture), static_cast<std::int32_t>(texture), true, pixels);
            unsigned char* encoded = nullptr;
            std::size_t encodedSize = 0;
            if (image.encodeImage(format, encoded, encodedSize)) {
                if (!writeWhole(pageName, encoded, encodedSize)) written = false;
                delete[] encoded;
            } else {
                written = false;
            }
        }
        pagesMade++;
        std::fill(buffer.begin(), buffer.end(), 0);
    }
    pageCount_ = pagesMade;
    glyphCount_ = placed;

    // The lookup: per block of 2048 code points, glyph index + 1.
    blockIds_.clear();
    blockTables_.clear();
    fallback_ = -1;
    for (long i = 0; i < placed; i++) {
        const std::int32_t block = glyphs_[i].code >> 11;
        if (blockIds_.empty() || blockIds_.back() != block) {
            blockIds_.push_back(block);
            blockTables_.emplace_back(kTrueTextBlockSize, 0);
        }
        blockTables_.back()[glyphs_[i].code & 0x7FF] = static_cast<std::int32_t>(i + 1);
        if (static_cast<std::uint32_t>(glyphs_[i].code) == kReplacementCharacter) fallback_ = i;
    }
    for (KGraphic* p : pages_)
        if (p) {
            // Pages made by a rebuild take over the colour and blend already stored in the face.
            p->setBlitColor(colour_[0], colour_[1], colour_[2], colour_[3]);
            p->setAlphaMode(blend_);
        }
    return written;
}

long KTrueText::lookup(std::uint32_t character) const {
    if (character == kByteOrderMarkCharacter || glyphCount_ == 0) return -1;
    const std::int32_t block = static_cast<std::int32_t>(character >> 11);
    for (std::size_t i = 0; i < blockIds_.size(); i++) {
        if (blockIds_[i] != block) continue;
        const std::int32_t entry = blockTables_[i][character & 0x7FF];
        return entry ? entry - 1 : fallback_;
    }
    return fallback_;
}

bool KTrueText::faceGlyph(std::uint32_t character, FaceGlyph& glyph) {
    const long index = lookup(character);
    if (index < 0) return false;
    const Glyph& g = glyphs_[static_cast<std::size_t>(index)];
    glyph.x1 = g.x1, glyph.y1 = g.y1, glyph.x2 = g.x2, glyph.y2 = g.y2;
    glyph.advance = g.advance;
    glyph.page = g.page;
    glyph.xOffset = g.xOffset;
    glyph.yOffset = g.yOffset;
    return true;
}

const KTrueText::Glyph* KTrueText::findGlyph(std::uint32_t character) {
    ensurePages();
    const long index = lookup(character);
    return index >= 0 ? &glyphs_[static_cast<std::size_t>(index)] : nullptr;
}

long KTrueText::getPageCount() {
    ensurePages();
    return pageCount_;
}

KGraphic* KTrueText::getPage(long index) const {
    return index >= 0 && index < kTrueTextMaxPages ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

long KTrueText::getEncoding() {
    return defaultEncoding();
}

long KTrueText::getHeightPix() {
    if (!face_ || !face_->size) return 0;
    return (face_->size->metrics.height >> 6) + extraHeight_;
}

float KTrueText::getStringWidth(const char* text, float spacing, float scale, long encoding) {
    if (!text || !ensurePages()) return 0;
    encoding = resolveEncoding(encoding);
    float width = 0;
    long position = 0;
    while (std::uint32_t c = decodeNextChar(encoding, text, position, true)) {
        const long index = lookup(c);
        if (index >= 0) width += glyphs_[index].advance + spacing;
    }
    return width * scale;
}

float KTrueText::getNCharWidth(const char* text, long count, float spacing, float scale) {
    if (!text || !ensurePages()) return 0;
    const long encoding = defaultEncoding();
    float width = 0;
    long position = 0;
    for (long i = 0; i < count; i++) {
        const std::uint32_t c = decodeNextChar(encoding, text, position, true);
        if (!c) break;
        const long index = lookup(c);
        if (index >= 0) width += glyphs_[index].advance + spacing;
    }
    return width * scale;
}

float KTrueText::getCharWidth(std::uint32_t character, float spacing) {
    if (character == 0 || !ensurePages()) return 0;
    const long index = lookup(character);
    return index >= 0 ? glyphs_[index].advance + spacing : 0;
}

float KTrueText::getCharLeftOffset(std::uint32_t) {
    return 0;
}

void KTrueText::drawLeft(const char* text, float x, float y, float spacing, float scale, long encoding, bool rounded) {
    if (!text || !ensurePages()) return;
    KBatch* batch = sharedBatch();
    if (!batch) return;
    encoding = resolveEncoding(encoding);
    float pen = x;
    long current = -1;
    long position = 0;
    while (std::uint32_t c = decodeNextChar(encoding, text, position, true)) {
        const long index = lookup(c);
        if (index < 0) continue;
        const Glyph& g = glyphs_[index];
        KGraphic* page = pages_[g.page];
        if (page) {
            if (g.page != current) {
                if (current >= 0) batch->endBatch();
                batch->beginBatch(page);
                current = g.page;
            }
            const float left = rounded ? static_cast<float>(roundHalfUp(pen)) + g.xOffset : pen + g.xOffset;
            batch->addBlitAlphaRectZoom(g.x1, g.y1, g.x2 + 1, g.y2 + 1, left, y + g.yOffset, 1, alpha_, 0, 0);
        }
        if (rounded) {
            pen += g.advance + spacing;
            if (c == kSpace) pen += spaceExtra_;
        } else {
            pen += (g.advance + spacing) * scale;
            if (c == kSpace) pen += spaceExtra_ * scale;
        }
    }
    if (current >= 0) batch->endBatch();
}

void KTrueText::drawRight(const char* text, float x, float y, float spacing) {
    if (!text || !ensurePages()) return;
    KBatch* batch = sharedBatch();
    if (!batch) return;
    const long encoding = defaultEncoding();
    float pen = x;
    long current = -1;
    long position = unitsOf(text, encoding);
    while (position > 0) {
        const std::uint32_t c = decodeNextChar(encoding, text, position, false);
        const long index = lookup(c);
        if (index < 0) continue;
        const Glyph& g = glyphs_[index];
        pen -= g.advance + spacing;
        KGraphic* page = pages_[g.page];
        if (!page) continue;
        if (g.page != current) {
            if (current >= 0) batch->endBatch();
            batch->beginBatch(page);
            current = g.page;
        }
        batch->addBlitAlphaRectZoom(g.x1, g.y1, g.x2 + 1, g.y2 + 1, std::floor(pen) + g.xOffset, y + g.yOffset, 1,
                                    alpha_, 0, 0);
    }
    if (current >= 0) batch->endBatch();
}

bool KTrueText::hasCharacter(std::uint32_t character) {
    ensurePages();
    return lookup(character) >= 0;
}

bool KTrueText::exportBitmapFont(const char* descriptorPath, const char* pagePath, long format) {
    if (!face_ || !descriptorPath || !pagePath) return false;
    if (!buildPages(pagePath, format)) return false;
    std::FILE* file = platform::openFile(descriptorPath, "wb");
    if (!file) return false;
    std::fprintf(file, "%%ktext 1 %ld %ld\n", pageCount_, glyphCount_);
    for (long i = 0; i < glyphCount_; i++) {
        const Glyph& g = glyphs_[i];
        std::fprintf(file, "%ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", static_cast<long>(g.code),
                     static_cast<long>(g.x1), static_cast<long>(g.y1), static_cast<long>(g.x2), static_cast<long>(g.y2),
                     static_cast<long>(g.advance), static_cast<long>(g.y2 - g.y1), static_cast<long>(g.page),
                     static_cast<long>(g.xOffset), static_cast<long>(g.yOffset));
    }
    return std::fclose(file) == 0;
}

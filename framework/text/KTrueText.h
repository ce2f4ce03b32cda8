// KTrueText: a TrueType text face over FreeType. Every character of the framework's character set
// is rendered once into at most eight square glyph pages; strings are drawn as quads of the shared
// text batch.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "framework/core/KResource.h"
#include "framework/text/KTextFace.h"

constexpr int kTrueTextMaxPages = kTextFacePages;
constexpr int kTrueTextMaxCharacters = 2048;
constexpr int kTrueTextBlockSize = 2048;  // code points per lookup block (code >> 11)
constexpr std::uint32_t kReplacementCharacter = 0xFFFD;
constexpr std::uint32_t kByteOrderMarkCharacter = 0xFEFF;

class KTrueText : public KTextFace {
public:
    struct Glyph {
        std::int32_t code = 0;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // on the page; x2 = x1 + bitmap width
        float advance = 0;
        std::int32_t page = 0;
        float xOffset = 0;  // the bitmap's left bearing
        float yOffset = 0;  // ascender - bitmap top + extra height
    };

    explicit KTrueText(const char* fontPath);
    ~KTrueText() override;
    KTrueText(const KTrueText&) = delete;
    KTrueText& operator=(const KTrueText&) = delete;

    void setHeight(long pixels);
    void setPointSize(long points);
    // The set of characters every face renders (built from U+FFFD, 32..127 and the strings' code
    // points); must run before the first face is made. False when code points had to be dropped.
    static bool setCharacterSet(long count, const char* const* strings, long encoding);
    // Writes the glyph pages as pictures (the number before the page path's extension grows for
    // each page after the first) and their descriptor for the bitmap-font face.
    bool exportBitmapFont(const char* descriptorPath, const char* pagePath, long format);
    static void releaseLibrary();

    // What the pages hold, for the graphics that draw them and for checks.
    bool isOpen() const { return face_ != nullptr; }
    long getPageCount();
    KGraphic* getPage(long index) const;
    long getPageSide() const { return textureSide_; }
    const Glyph* findGlyph(std::uint32_t character);
    static const std::vector<std::uint32_t>& characterSet();

    long getEncoding() override;
    long getHeightPix() override;
    float getStringWidth(const char* text, float spacing = 0, float scale = 1, long encoding = -1) override;
    float getNCharWidth(const char* text, long count, float spacing = 0, float scale = 1) override;
    float getCharWidth(std::uint32_t character, float spacing = 0) override;
    float getCharLeftOffset(std::uint32_t character) override;
    bool hasCharacter(std::uint32_t character) override;

private:
    bool ensurePages();
    bool buildPages(const char* pagePath, long format);
    long lookup(std::uint32_t character) const;
    bool faceGlyph(std::uint32_t character, FaceGlyph& glyph) override;
    bool prepareLine() override { return ensurePages(); }
    bool prepareMultiline() override { return ensurePages(); }
    void drawLeft(const char* text, float x, float y, float spacing, float scale, long encoding,
                  bool rounded) override;
    void drawRight(const char* text, float x, float y, float spacing) override;

    FT_StreamRec* stream_ = nullptr;
    FT_Face face_ = nullptr;
    KResource resource_;
    bool sizeSet_ = false;
    bool pagesStale_ = true;
    long extraHeight_ = 0;
    long pageCount_ = 0;
    long textureSide_ = 0;
    long glyphCount_ = 0;
    std::vector<Glyph> glyphs_;
    long fallback_ = -1;
    std::vector<std::int32_t> blockIds_;
    std::vector<std::vector<std::int32_t>> blockTables_;
    std::string fontPath_;
};

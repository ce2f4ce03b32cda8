// KText: the bitmap-font text face. Up to eight page pictures and a glyph table read from a
// "%ktext" descriptor (as KTrueText::exportBitmapFont writes it), drawn through the shared text
// batch with the same operations as the TrueType face.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/text/KTextFace.h"

constexpr int kTextMaxPages = kTextFacePages;

// One glyph of a bitmap font; a table ends with a record whose code point is 0.
struct KTextGlyph {
    std::int32_t code = 0;
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // on the page, x2 and y2 inclusive
    std::int16_t advance = 0;
    std::int16_t height = 0;
    std::int32_t page = 0;
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
};

class KText : public KTextFace {
public:
    KText();
    // Borrows the glyph table and loads the picture as page 0.
    KText(const char* pagePath, const KTextGlyph* table);
    ~KText() override;
    KText(const KText&) = delete;
    KText& operator=(const KText&) = delete;

    // The descriptor, then its pages from the first picture path on (page.png, page2.png, ...).
    bool loadFont(const char* descriptorPath, const char* firstPagePath);
    bool readDescriptor(const char* path, long& pageCount, long& glyphCount);
    void setGlyphTable(const KTextGlyph* table);
    bool loadPage(const char* path, long index);
    void setPage(KGraphic* graphic, long index);
    KGraphic* page(long index) const;
    void setPageOffset(long page, long pixels);
    void setPageAdvance(long page, float advance);
    static void setDefaultEncoding(long encoding);
    static void releaseBatch();

    long getEncoding() override;
    long getHeightPix() override;
    float getStringWidth(const char* text, float spacing = 0, float scale = 1, long encoding = -1) override;
    float getNCharWidth(const char* text, long count, float spacing = 0, float scale = 1) override;
    float getCharWidth(std::uint32_t character, float spacing = 0) override;
    float getCharLeftOffset(std::uint32_t character) override;
    bool hasCharacter(std::uint32_t character) override;

    // The glyph drawn for a character, or null.
    const KTextGlyph* findGlyph(std::uint32_t character) const;

private:
    long lookup(std::uint32_t character) const;
    long pageOf(const KTextGlyph& glyph) const;
    float xOffsetOf(const KTextGlyph& glyph) const;
    float yOffsetOf(const KTextGlyph& glyph) const;
    float stepOf(const KTextGlyph& glyph, float spacing) const;
    bool faceGlyph(std::uint32_t character, FaceGlyph& glyph) override;
    bool prepareMultiline() override { return table_ != nullptr; }
    // Bitmap fonts draw at whole pixels whatever the call; scale and rounded are not used.
    void drawLeft(const char* text, float x, float y, float spacing, float scale, long encoding,
                  bool rounded) override;
    void drawRight(const char* text, float x, float y, float spacing) override;

    bool tableOwned_ = false;
    const KTextGlyph* table_ = nullptr;
    std::vector<std::int32_t> blockIds_;
    std::vector<std::vector<std::int32_t>> blockTables_;
    std::array<bool, kTextMaxPages> pageOwned_{};
    std::array<float, kTextMaxPages> pageOffset_{};
    std::array<float, kTextMaxPages> pageAdvance_{};
};

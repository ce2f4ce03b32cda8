// KText: the bitmap-font text face. Up to eight page pictures and a glyph table read from a
// "%ktext" descriptor (as KTrueText::exportBitmapFont writes it), drawn through the shared text
// batch with the same operations as the TrueType face.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "framework/text/KTextFace.h"

constexpr int kTextMaxPages = 8;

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
    void setColor(float r, float g, float b, float alpha) override;
    void setTextColor(float r, float g, float b, float alpha) override;
    void setAlpha(float alpha) override;
    void setBlend(long preset) override;
    void drawNumericFromLeft(long number, long x, long y, float spacing = 0) override;
    void drawStringFromLeft(const char* text, long x, long y, float spacing = 0, long encoding = -1) override;
    void drawNumericFromRight(long number, long x, long y, float spacing = 0) override;
    void drawStringFromRight(const char* text, long x, long y, float spacing = 0) override;
    void drawNumericCentered(long number, long x1, long x2, long y, float spacing = 0) override;
    void drawStringCentered(const char* text, long x1, long x2, long y, float spacing = 0) override;
    void drawStringClipped(const char* text, long x1, long y1, long x2, long y2, long dx, long dy, float spacing,
                           long cursorIndex, KTextCursorCallback callback, void* callbackData,
                           long encoding = -1) override;
    bool getCharacterExtent(const char* text, long x, long y, long dx, float spacing, long index, long& left,
                            long& right, long encoding = -1) override;
    long getCharacterIndexAt(const char* text, long x, long y, long dx, float spacing, long position, bool clamp,
                             long encoding = -1) override;
    void drawNumericFromLeftF(long number, float x, float y, float spacing = 0, float scale = 1) override;
    void drawStringFromLeftF(const char* text, float x, float y, float spacing = 0, float scale = 1,
                             long encoding = -1) override;
    void drawNumericFromRightF(long number, float x, float y, float spacing = 0) override;
    void drawStringFromRightF(const char* text, float x, float y, float spacing = 0) override;
    void drawNumericCenteredF(long number, float x1, float x2, float y, float spacing = 0) override;
    void drawStringCenteredF(const char* text, float x1, float x2, float y, float spacing = 0) override;
    void drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float dx, float dy,
                            float spacing, long cursorIndex, KTextCursorCallback callback, void* callbackData,
                            long encoding = -1) override;
    bool getCharacterExtentF(const char* text, float x, float y, float dx, float spacing, long index, float& left,
                             float& right, long encoding = -1) override;
    long getCharacterIndexAtF(const char* text, float x, float y, float dx, float spacing, float position,
                              bool clamp, long encoding = -1) override;
    bool hasCharacter(std::uint32_t character) override;
    float getLineSpacing() override;
    void setLineSpacing(float value) override;
    void setSpaceExtra(float value) override;
    void drawMultiline(const char* text, long x1, long x2, long y, long alignment, float spacing = 0,
                       float lineHeight = -1) override;
    long getMultilineWidth(const char* text, long x1, long x2, long y, long alignment, float spacing = 0,
                           float lineHeight = -1) override;
    long getMultilineHeight(const char* text, long x1, long x2, long y, long alignment, float spacing = 0,
                            float lineHeight = -1) override;
    void drawMultilineWithCursor(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx,
                                 long dy, float spacing, long cursorIndex, KTextCursorCallback callback,
                                 void* callbackData, float lineHeight = -1) override;
    bool getMultilineCursorPos(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx, long dy,
                               float spacing, long cursorIndex, long& left, long& top, long& right, long& bottom,
                               float lineHeight = -1) override;
    long getMultilineIndexAt(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx, long dy,
                             float spacing, long pointX, long pointY, float lineHeight = -1) override;

    // The glyph drawn for a character, or null.
    const KTextGlyph* findGlyph(std::uint32_t character) const;

private:
    long lookup(std::uint32_t character) const;
    long pageOf(const KTextGlyph& glyph) const;
    float xOffsetOf(const KTextGlyph& glyph) const;
    float yOffsetOf(const KTextGlyph& glyph) const;
    float stepOf(const KTextGlyph& glyph, float spacing) const;
    long resolveEncoding(long encoding) const;
    void drawLeft(const char* text, float x, float y, float spacing, long encoding);
    void drawRight(const char* text, float x, float y, float spacing);
    void drawClipped(const char* text, float x1, float y1, float x2, float y2, float dx, float dy, float spacing,
                     long cursorIndex, KTextCursorCallback callback, void* callbackData, long encoding, bool rounded);
    bool extent(const char* text, float x, float dx, float spacing, long index, float& left, float& right,
                long encoding, bool rounded);
    long indexAt(const char* text, float x, float dx, float spacing, float position, bool clamp, long encoding);
    float lineHeightOr(float lineHeight);

    bool tableOwned_ = false;
    const KTextGlyph* table_ = nullptr;
    std::vector<std::int32_t> blockIds_;
    std::vector<std::vector<std::int32_t>> blockTables_;
    float alpha_ = 1.0f;
    long blend_ = 1;
    float colour_[4] = {1, 1, 1, 1};
    float spaceExtra_ = 0;
    float lineSpacing_ = 0;
    std::array<KGraphic*, kTextMaxPages> pages_{};
    std::array<bool, kTextMaxPages> pageOwned_{};
    std::array<float, kTextMaxPages> pageOffset_{};
    std::array<float, kTextMaxPages> pageAdvance_{};
};

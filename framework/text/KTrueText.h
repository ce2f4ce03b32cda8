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

constexpr int kTrueTextMaxPages = 8;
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

private:
    bool ensurePages();
    bool buildPages(const char* pagePath, long format);
    long lookup(std::uint32_t character) const;
    long resolveEncoding(long encoding) const;
    void drawLeft(const char* text, float x, float y, float spacing, float scale, long encoding, bool rounded);
    void drawRight(const char* text, float x, float y, float spacing);
    void drawClipped(const char* text, float x1, float y1, float x2, float y2, float dx, float dy, float spacing,
                     long cursorIndex, KTextCursorCallback callback, void* callbackData, long encoding, bool rounded);
    bool extent(const char* text, float x, float dx, float spacing, long index, float& left, float& right,
                long encoding, bool rounded);
    long indexAt(const char* text, float x, float dx, float spacing, float position, bool clamp, long encoding);
    float lineHeightOr(float lineHeight);

    FT_StreamRec* stream_ = nullptr;
    FT_Face face_ = nullptr;
    KResource resource_;
    float alpha_ = 1.0f;
    long blend_ = 1;
    float colour_[4] = {1, 1, 1, 1};
    float spaceExtra_ = 0;
    float lineSpacing_ = 0;
    bool sizeSet_ = false;
    bool pagesStale_ = true;
    long extraHeight_ = 0;
    long pageCount_ = 0;
    std::array<KGraphic*, kTrueTextMaxPages> pages_{};
    long textureSide_ = 0;
    long glyphCount_ = 0;
    std::vector<Glyph> glyphs_;
    long fallback_ = -1;
    std::vector<std::int32_t> blockIds_;
    std::vector<std::vector<std::int32_t>> blockTables_;
    std::string fontPath_;
};

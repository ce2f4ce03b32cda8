// KTextFace: the text-face interface shared by the TrueType face (KTrueText) and the bitmap-font
// face (KText), the state that all faces share (the default encoding, the one text batch and the
// glyph-offset flag of bitmap fonts), and the drawing and measuring that both faces do alike over
// their glyph pages.
#pragma once

#include <array>
#include <cstdint>

#include "framework/core/KObjectBase.h"

class KBatch;
class KGraphic;
class KTextFace;

// Called around the character at the cursor index: phase 0 before it, 1 after it, 2 after the line.
using KTextCursorCallback = void (*)(KTextFace* face, void* data, long phase, float left, float top, float right,
                                     float bottom);

// Multi-line alignments.
constexpr long kTextAlignLeft = 0;
constexpr long kTextAlignRight = 1;
constexpr long kTextAlignCentered = 2;
constexpr long kTextAlignJustified = 3;
constexpr long kTextAlignJustifiedAnywhere = 4;         // wraps at any character
constexpr long kTextAlignJustifiedAnywhereUntrimmed = 5;  // and keeps spaces at the break

// Quads of the shared text batch.
constexpr std::int32_t kTextBatchQuads = 200;
// Glyph pages a face draws from.
constexpr int kTextFacePages = 8;

// Told of every text a face draws, with the point it is drawn from: what a screen says can be
// read back without reading its pixels. One listener for the process; none by default.
using KTextDrawListener = void (*)(const char* text, float x, float y);

class KTextFace : public KObjectBase {
public:
    ~KTextFace() override = default;

    static void setDrawListener(KTextDrawListener listener);

    virtual long getEncoding() = 0;
    virtual long getHeightPix() = 0;
    virtual float getStringWidth(const char* text, float spacing = 0, float scale = 1, long encoding = -1) = 0;
    virtual float getNCharWidth(const char* text, long count, float spacing = 0, float scale = 1) = 0;
    virtual float getCharWidth(std::uint32_t character, float spacing = 0) = 0;
    virtual float getCharLeftOffset(std::uint32_t character) = 0;
    virtual void setColor(float r, float g, float b, float alpha);
    virtual void setTextColor(float r, float g, float b, float alpha);
    virtual void setAlpha(float alpha);
    virtual void setBlend(long preset);
    virtual void drawNumericFromLeft(long number, long x, long y, float spacing = 0);
    virtual void drawStringFromLeft(const char* text, long x, long y, float spacing = 0, long encoding = -1);
    virtual void drawNumericFromRight(long number, long x, long y, float spacing = 0);
    virtual void drawStringFromRight(const char* text, long x, long y, float spacing = 0);
    virtual void drawNumericCentered(long number, long x1, long x2, long y, float spacing = 0);
    virtual void drawStringCentered(const char* text, long x1, long x2, long y, float spacing = 0);
    virtual void drawStringClipped(const char* text, long x1, long y1, long x2, long y2, long dx, long dy,
                                   float spacing, long cursorIndex, KTextCursorCallback callback, void* callbackData,
                                   long encoding = -1);
    virtual bool getCharacterExtent(const char* text, long x, long y, long dx, float spacing, long index, long& left,
                                    long& right, long encoding = -1);
    virtual long getCharacterIndexAt(const char* text, long x, long y, long dx, float spacing, long position,
                                     bool clamp, long encoding = -1);
    virtual void drawNumericFromLeftF(long number, float x, float y, float spacing = 0, float scale = 1);
    virtual void drawStringFromLeftF(const char* text, float x, float y, float spacing = 0, float scale = 1,
                                     long encoding = -1);
    virtual void drawNumericFromRightF(long number, float x, float y, float spacing = 0);
    virtual void drawStringFromRightF(const char* text, float x, float y, float spacing = 0);
    virtual void drawNumericCenteredF(long number, float x1, float x2, float y, float spacing = 0);
    virtual void drawStringCenteredF(const char* text, float x1, float x2, float y, float spacing = 0);
    virtual void drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float dx, float dy,
                                    float spacing, long cursorIndex, KTextCursorCallback callback,
                                    void* callbackData, long encoding = -1);
    virtual bool getCharacterExtentF(const char* text, float x, float y, float dx, float spacing, long index,
                                     float& left, float& right, long encoding = -1);
    virtual long getCharacterIndexAtF(const char* text, float x, float y, float dx, float spacing, float position,
                                      bool clamp, long encoding = -1);
    virtual bool hasCharacter(std::uint32_t character) = 0;
    virtual float getLineSpacing();
    virtual void setLineSpacing(float value);
    virtual void setSpaceExtra(float value);
    virtual void drawMultiline(const char* text, long x1, long x2, long y, long alignment, float spacing = 0,
                               float lineHeight = -1);
    virtual long getMultilineWidth(const char* text, long x1, long x2, long y, long alignment, float spacing = 0,
                                   float lineHeight = -1);
    virtual long getMultilineHeight(const char* text, long x1, long x2, long y, long alignment, float spacing = 0,
                                    float lineHeight = -1);
    virtual void drawMultilineWithCursor(const char* text, long x1, long y1, long x2, long y2, long alignment,
                                         long dx, long dy, float spacing, long cursorIndex,
                                         KTextCursorCallback callback, void* callbackData, float lineHeight = -1);
    virtual bool getMultilineCursorPos(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx,
                                       long dy, float spacing, long cursorIndex, long& left, long& top, long& right,
                                       long& bottom, float lineHeight = -1);
    virtual long getMultilineIndexAt(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx,
                                     long dy, float spacing, long pointX, long pointY, float lineHeight = -1);

    // Shared by every face.
    static long defaultEncoding();
    static void setDefaultEncodingValue(long encoding);
    static bool glyphOffsets();
    static void setGlyphOffsets(bool enabled);
    // The one text batch of 200 quads, made through the picture factories by the first face that
    // needs it (null while no renderer can make one).
    static KBatch* sharedBatch();
    static void releaseSharedBatch();
    // The factories through which faces make their pictures and the batch: the renderer's
    // (createKGraphic, createKBatch) unless replaced, as tests do to look at what is drawn.
    using PictureFactory = KGraphic* (*)();
    using BatchFactory = KBatch* (*)();
    static void setFactories(PictureFactory picture, BatchFactory batch);
    static KGraphic* makePicture();

protected:
    // A glyph as the shared drawing reads it: its rectangle on its page (x2 and y2 inclusive), its
    // advance and the offsets it is drawn at; extraStep is added to every step past it.
    struct FaceGlyph {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        float advance = 0;
        long page = 0;
        float xOffset = 0, yOffset = 0;
        float pageOffset = 0;
        float extraStep = 0;
    };
    // The glyph drawn for a character; false when the face has none.
    virtual bool faceGlyph(std::uint32_t character, FaceGlyph& glyph) = 0;
    // Makes the pages ready before a single line is drawn or measured; false when they cannot be.
    virtual bool prepareLine() { return true; }
    // Whether the face can lay out several lines (the pages made ready first where needed).
    virtual bool prepareMultiline() = 0;
    // One line from its left or its right end; scale and rounded are for the faces that use them.
    virtual void drawLeft(const char* text, float x, float y, float spacing, float scale, long encoding,
                          bool rounded) = 0;
    virtual void drawRight(const char* text, float x, float y, float spacing) = 0;

    long resolveEncoding(long encoding) const;
    float lineHeightOr(float lineHeight);
    void drawClipped(const char* text, float x1, float y1, float x2, float y2, float dx, float dy, float spacing,
                     long cursorIndex, KTextCursorCallback callback, void* callbackData, long encoding, bool rounded);
    bool extent(const char* text, float x, float dx, float spacing, long index, float& left, float& right,
                long encoding, bool rounded);
    long indexAt(const char* text, float x, float dx, float spacing, float position, bool clamp, long encoding);

    float alpha_ = 1.0f;
    long blend_ = 1;
    float colour_[4] = {1, 1, 1, 1};
    float spaceExtra_ = 0;
    float lineSpacing_ = 0;
    std::array<KGraphic*, kTextFacePages> pages_{};
};

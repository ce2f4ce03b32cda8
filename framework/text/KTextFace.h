// KTextFace: the text-face interface shared by the TrueType face (KTrueText) and the bitmap-font
// face (KText), and the state that all faces share: the default encoding, the one text batch and
// the glyph-offset flag of bitmap fonts.
#pragma once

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

class KTextFace : public KObjectBase {
public:
    ~KTextFace() override = default;

    virtual long getEncoding() = 0;
    virtual long getHeightPix() = 0;
    virtual float getStringWidth(const char* text, float spacing = 0, float scale = 1, long encoding = -1) = 0;
    virtual float getNCharWidth(const char* text, long count, float spacing = 0, float scale = 1) = 0;
    virtual float getCharWidth(std::uint32_t character, float spacing = 0) = 0;
    virtual float getCharLeftOffset(std::uint32_t character) = 0;
    virtual void setColor(float r, float g, float b, float alpha) = 0;
    virtual void setTextColor(float r, float g, float b, float alpha) = 0;
    virtual void setAlpha(float alpha) = 0;
    virtual void setBlend(long preset) = 0;
    virtual void drawNumericFromLeft(long number, long x, long y, float spacing = 0) = 0;
    virtual void drawStringFromLeft(const char* text, long x, long y, float spacing = 0, long encoding = -1) = 0;
    virtual void drawNumericFromRight(long number, long x, long y, float spacing = 0) = 0;
    virtual void drawStringFromRight(const char* text, long x, long y, float spacing = 0) = 0;
    virtual void drawNumericCentered(long number, long x1, long x2, long y, float spacing = 0) = 0;
    virtual void drawStringCentered(const char* text, long x1, long x2, long y, float spacing = 0) = 0;
    virtual void drawStringClipped(const char* text, long x1, long y1, long x2, long y2, long dx, long dy,
                                   float spacing, long cursorIndex, KTextCursorCallback callback, void* callbackData,
                                   long encoding = -1) = 0;
    virtual bool getCharacterExtent(const char* text, long x, long y, long dx, float spacing, long index, long& left,
                                    long& right, long encoding = -1) = 0;
    virtual long getCharacterIndexAt(const char* text, long x, long y, long dx, float spacing, long position,
                                     bool clamp, long encoding = -1) = 0;
    virtual void drawNumericFromLeftF(long number, float x, float y, float spacing = 0, float scale = 1) = 0;
    virtual void drawStringFromLeftF(const char* text, float x, float y, float spacing = 0, float scale = 1,
                                     long encoding = -1) = 0;
    virtual void drawNumericFromRightF(long number, float x, float y, float spacing = 0) = 0;
    virtual void drawStringFromRightF(const char* text, float x, float y, float spacing = 0) = 0;
    virtual void drawNumericCenteredF(long number, float x1, float x2, float y, float spacing = 0) = 0;
    virtual void drawStringCenteredF(const char* text, float x1, float x2, float y, float spacing = 0) = 0;
    virtual void drawStringClippedF(const char* text, float x1, float y1, float x2, float y2, float dx, float dy,
                                    float spacing, long cursorIndex, KTextCursorCallback callback,
                                    void* callbackData, long encoding = -1) = 0;
    virtual bool getCharacterExtentF(const char* text, float x, float y, float dx, float spacing, long index,
                                     float& left, float& right, long encoding = -1) = 0;
    virtual long getCharacterIndexAtF(const char* text, float x, float y, float dx, float spacing, float position,
                                      bool clamp, long encoding = -1) = 0;
    virtual bool hasCharacter(std::uint32_t character) = 0;
    virtual float getLineSpacing() = 0;
    virtual void setLineSpacing(float value) = 0;
    virtual void setSpaceExtra(float value) = 0;
    virtual void drawMultiline(const char* text, long x1, long x2, long y, long alignment, float spacing = 0,
                               float lineHeight = -1) = 0;
    virtual long getMultilineWidth(const char* text, long x1, long x2, long y, long alignment, float spacing = 0,
                                   float lineHeight = -1) = 0;
    virtual long getMultilineHeight(const char* text, long x1, long x2, long y, long alignment, float spacing = 0,
                                    float lineHeight = -1) = 0;
    virtual void drawMultilineWithCursor(const char* text, long x1, long y1, long x2, long y2, long alignment,
                                         long dx, long dy, float spacing, long cursorIndex,
                                         KTextCursorCallback callback, void* callbackData, float lineHeight = -1) = 0;
    virtual bool getMultilineCursorPos(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx,
                                       long dy, float spacing, long cursorIndex, long& left, long& top, long& right,
                                       long& bottom, float lineHeight = -1) = 0;
    virtual long getMultilineIndexAt(const char* text, long x1, long y1, long x2, long y2, long alignment, long dx,
                                     long dy, float spacing, long pointX, long pointY, float lineHeight = -1) = 0;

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
};

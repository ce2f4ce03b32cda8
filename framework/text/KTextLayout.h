// The multi-line layout engine of the text faces: word wrapping into a box, left, right, centred and
// justified lines, CJK-style wrapping, drawing with a cursor, cursor location and hit testing.
#pragma once

#include <cstdint>

#include "framework/text/KTextFace.h"

// What a layout pass does.
enum class KTextLayoutKind : long {
    MeasureHeight = 0,
    Draw = 1,
    DrawClipped = 2,
    LocateCursor = 3,
    IndexAt = 4,
    MeasureWidth = 5,
};

// Code points kept of one logical line.
constexpr int kTextLayoutLineLength = 4094;

struct KTextLayoutRequest {
    KTextFace* face = nullptr;
    long encoding = 0;
    const char* text = nullptr;
    long x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    long alignment = kTextAlignLeft;
    long scrollX = 0, scrollY = 0;
    float spacing = 0;
    float lineHeight = 0;
    float lineSpacing = 0;
    KTextLayoutKind kind = KTextLayoutKind::Draw;
    long cursorIndex = -1;
    KTextCursorCallback callback = nullptr;
    void* callbackData = nullptr;
    long pointX = 0, pointY = 0;  // IndexAt, relative to the box
};

struct KTextLayoutResult {
    float value = 0;                                // MeasureWidth: widest line; else the final y less the line spacing
    bool found = false;                             // LocateCursor
    float left = 0, top = 0, right = 0, bottom = 0;  // LocateCursor, relative to the box
    long index = -1;                                // IndexAt
};

KTextLayoutResult layoutText(const KTextLayoutRequest& request);

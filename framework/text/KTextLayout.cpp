// The multi-line layout engine of the text faces: word wrapping into a box, left, right, centred and
// justified lines, CJK-style wrapping, drawing with a cursor, cursor location and hit testing.
#include "framework/text/KTextLayout.h"

#include <cmath>
#include <vector>

#include "framework/text/KTextEncoding.h"

namespace {

constexpr std::uint32_t kNewline = 10;
constexpr std::uint32_t kSpace = 32;
constexpr std::uint32_t kTab = 9;
constexpr std::uint32_t kByteOrderMark = 0xFEFF;

// One logical line's kept code points, shared by every face (one layout at a time).
std::uint32_t g_line[kTextLayoutLineLength + 2];

long roundHalfUp(float v) {
    return static_cast<long>(std::floor(v + 0.5f));
}

bool isBlank(std::uint32_t c) {
    return c == kSpace || c == kTab;
}

bool startsWrapAnywhere(std::uint32_t c) {
    return c >= 0x1000 && c <= 0xFFFF && c != kByteOrderMark;
}

const char* asText(const std::uint32_t* units) {
    return reinterpret_cast<const char*>(units);
}

}  // namespace

KTextLayoutResult layoutText(const KTextLayoutRequest& r) {
    KTextLayoutResult result;
    KTextFace* face = r.face;
    if (!face || !r.text) return result;
    const float boxWidth = static_cast<float>(r.x2 - r.x1);
    const bool justify = r.alignment == kTextAlignJustified || r.alignment == kTextAlignJustifiedAnywhere ||
                         r.alignment == kTextAlignJustifiedAnywhereUntrimmed;
    const bool trim = r.alignment != kTextAlignJustifiedAnywhereUntrimmed;

    float y = static_cast<float>(r.y1);
    float widest = 0;
    long position = 0;     // in the text's units
    long sourceIndex = 0;  // characters read so far, newlines included
    bool atEnd = false;
    std::uint32_t visual[kTextLayoutLineLength + 2];

    while (!atEnd) {
        // Read one logical line; control characters and byte-order marks are not kept.
        const long lineSource = sourceIndex;
        int n = 0;
        // Wrapping at any character: always for alignments 4 and 5, else from the first wide
        // (CJK-range) character of the logical line on.
        const bool anywhereAlways = r.alignment == kTextAlignJustifiedAnywhere ||
                                    r.alignment == kTextAlignJustifiedAnywhereUntrimmed;
        int wrapFrom = anywhereAlways ? 0 : kTextLayoutLineLength + 1;
        for (;;) {
            const std::uint32_t c = decodeNextChar(r.encoding, r.text, position, true);
            if (c == 0) {
                atEnd = true;
                break;
            }
            sourceIndex++;
            if (c == kNewline) break;
            if (c > 31 && c != kByteOrderMark && n < kTextLayoutLineLength) {
                g_line[n++] = c;
                if (startsWrapAnywhere(c) && wrapFrom > n - 1) wrapFrom = n - 1;
            }
        }
        // Text that ends with a newline has no empty line after it.
        if (atEnd && n == 0 && lineSource > 0 && sourceIndex == lineSource) break;

        int s = 0;
        do {
            // Find the break of this visual line.
            float w = n > s ? -face->getCharLeftOffset(g_line[s]) : 0;
            int brk = -1;
            int k = s;
            for (; k < n; k++) {
                if (w > boxWidth) break;
                if (isBlank(g_line[k]) || k >= wrapFrom) brk = k;
                w += face->getCharWidth(g_line[k], r.spacing);
            }
            if (k == n && w <= boxWidth) brk = n;
            int end = brk >= 0 ? brk : n;
            if (end <= s && s < n) end = s + 1;  // every line takes at least one character
            int next = end;
            int last = end;
            if (trim) {
                while (last > s && isBlank(g_line[last - 1])) last--;
                while (next < n && isBlank(g_line[next])) next++;
            }
            const bool lastOfLogical = next >= n;
            const bool wrapAnywhere = wrapFrom < end;

            const int count = last - s;
            for (int i = 0; i < count; i++) visual[i] = g_line[s + i];
            visual[count] = 0;

            float extraSpacing = 0;
            face->setSpaceExtra(0);
            float lineWidth = face->getStringWidth(asText(visual), r.spacing, 1, kEncodingUtf32);
            if (justify && !lastOfLogical) {
                if (wrapAnywhere) {
                    if (count >= 2) extraSpacing = (boxWidth - lineWidth) / static_cast<float>(count - 1);
                } else {
                    int spaces = 0;
                    for (int i = 0; i < count; i++)
                        if (visual[i] == kSpace) spaces++;
                    if (spaces > 0) face->setSpaceExtra((boxWidth - lineWidth) / static_cast<float>(spaces));
                }
                if (extraSpacing != 0)
                    lineWidth = face->getStringWidth(asText(visual), r.spacing + extraSpacing, 1, kEncodingUtf32);
            }
            const float spacing = r.spacing + extraSpacing;

            float xf = static_cast<float>(r.x1);
            if (r.alignment == kTextAlignRight) xf = static_cast<float>(r.x2) - lineWidth;
            else if (r.alignment == kTextAlignCentered) xf = (boxWidth - lineWidth) * 0.5f + static_cast<float>(r.x1);
            const long x = roundHalfUp(xf);

            const long lineStart = lineSource + s;
            const bool cursorHere = r.cursorIndex >= lineStart &&
                                    (r.cursorIndex < lineSource + last || (lastOfLogical && r.cursorIndex == lineSource + last));
            const float top = y - static_cast<float>(r.y1) + static_cast<float>(r.scrollY);

            switch (r.kind) {
                case KTextLayoutKind::Draw:
                    face->drawStringFromLeft(asText(visual), x, static_cast<long>(y), spacing, kEncodingUtf32);
                    break;
                case KTextLayoutKind::DrawClipped: {
                    const float screenTop = y + static_cast<float>(r.scrollY);
                    if (screenTop >= static_cast<float>(r.y1) - r.lineHeight && screenTop <= static_cast<float>(r.y2)) {
                        face->drawStringClipped(asText(visual), r.x1, r.y1, r.x2, r.y2, x + r.scrollX - r.x1,
                                                static_cast<long>(y) + r.scrollY - r.y1, spacing,
                                                cursorHere ? r.cursorIndex - lineStart : -1,
                                                cursorHere ? r.callback : nullptr, r.callbackData, kEncodingUtf32);
                    }
                    break;
                }
                case KTextLayoutKind::LocateCursor:
                    if (cursorHere) {
                        float left = 0, right = 0;
                        face->getCharacterExtentF(asText(visual), static_cast<float>(x),
                                                  y, static_cast<float>(r.scrollX - r.x1), spacing,
                                                  r.cursorIndex - lineStart, left, right, kEncodingUtf32);
                        result.left = left;
                        result.right = right;
                        result.top = top;
                        result.bottom = top + r.lineHeight;
                        result.found = true;
                    }
                    break;
                case KTextLayoutKind::IndexAt:
                    if (static_cast<float>(r.pointY) >= top && static_cast<float>(r.pointY) < top + r.lineHeight + r.lineSpacing) {
                        const long at = face->getCharacterIndexAtF(asText(visual), static_cast<float>(x), y,
                                                                   static_cast<float>(r.scrollX - r.x1), spacing,
                                                                   static_cast<float>(r.pointX), true, kEncodingUtf32);
                        result.index = at >= 0 ? at + lineStart : -1;
                        face->setSpaceExtra(0);
                        result.value = y - r.lineSpacing;
                        return result;
                    }
                    break;
                case KTextLayoutKind::MeasureWidth:
                    if (lineWidth > widest) widest = lineWidth;
                    break;
                case KTextLayoutKind::MeasureHeight:
                    break;
            }
            y += r.lineHeight + r.lineSpacing;
            s = next;
        } while (s < n);
    }
    face->setSpaceExtra(0);
    result.value = r.kind == KTextLayoutKind::MeasureWidth ? widest : y - r.lineSpacing;
    return result;
}

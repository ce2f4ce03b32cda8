// Text encodings of the text faces: walking a text one code point at a time forwards or backwards,
// writing code points, counting and editing characters, and finding a file's encoding from its BOM.
#include "framework/text/KTextEncoding.h"

#include <cstring>

#include "platform/utf8.h"

namespace {

// Converts between code points and zero-terminated text in bytes, 16-bit or 32-bit units.
// decodeNextChar() is the centre: charOffset() repeats it to turn a character index into a unit
// position, and insertChar() and deleteChar() turn that position into bytes to move. countChars()
// and textLengthUnits() scan units directly instead of decoding. Nothing is kept between calls;
// the caller holds the position and must pass a resolved encoding, because the default marker -1
// counts as unknown here.
constexpr std::uint32_t kReplacement = '?';
constexpr std::uint32_t kMaxCodePoint = platform::kMaxCodePoint;

bool isHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
// Relies on the three UTF-16 encodings having consecutive numbers.
bool isUtf16(long encoding) { return encoding >= kEncodingUtf16 && encoding <= kEncodingUtf16Be; }

long unitSize(long encoding) {
    if (isUtf16(encoding)) return 2;
    if (encoding == kEncodingUtf32) return 4;
    return 1;
}

// Built from single bytes, so neither the host's byte order nor the text's alignment matters. The
// bytes 20 AC give 0x20AC as big-endian and 0xAC20 otherwise.
std::uint32_t unit16(const void* text, long index, long encoding) {
    const auto* p = static_cast<const unsigned char*>(text) + index * 2;
    return encoding == kEncodingUtf16Be ? (std::uint32_t(p[0]) << 8) | p[1] : p[0] | (std::uint32_t(p[1]) << 8);
}

void putUnit16(void* text, long index, std::uint32_t unit, long encoding) {
    auto* p = static_cast<unsigned char*>(text) + index * 2;
    if (encoding == kEncodingUtf16Be) {
        p[0] = (unit >> 8) & 0xFF;
        p[1] = unit & 0xFF;
    } else {
        p[0] = unit & 0xFF;
        p[1] = (unit >> 8) & 0xFF;
    }
}

std::uint32_t unit32(const void* text, long index) {
    std::uint32_t value;
    // Copied rather than read through a cast pointer, since the text need not be aligned to four
    // bytes.
    std::memcpy(&value, static_cast<const unsigned char*>(text) + index * 4, 4);
    return value;
}

// The lead byte's high bits give the length and the remaining bits start the value. E2 82 AC has
// length 3 and goes 0x02, 0x82, 0x20AC. A byte that matches no lead pattern is returned as its own
// value and takes one unit.
std::uint32_t decodeUtf8Forward(const unsigned char* text, long& position) {
    const std::uint32_t lead = text[position];
    int length = 1;
    std::uint32_t value = lead;
    if ((lead & 0xE0) == 0xC0) length = 2, value = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, value = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, value = lead & 0x07;
    // A zero among the continuation bytes ends the text; nothing after it is read.
    for (int i = 1; i < length; i++) {
        const std::uint32_t next = text[position + i];
        if (next == 0) {
            // The position still moves by the length the lead byte announced, so it can lie beyond
            // the terminator when 0 is returned.
            position += length;
            return 0;
        }
        value = (value << 6) | (next & 0x3F);
    }
    position += length;
    return value;
}

}  // namespace

bool detectTextEncoding(const void* bytes, long length, long& encoding) {
    if (!bytes || length <= 0) return false;
    const auto* b = static_cast<const unsigned char*>(bytes);
    // A signature counts only when at least one more byte follows it; the two bytes FF FE alone
    // are reported as ANSI.
    if (length > 2 && b[0] == 0xFF && b[1] == 0xFE) encoding = kEncodingUtf16Le;
    else if (length > 2 && b[0] == 0xFE && b[1] == 0xFF) encoding = kEncodingUtf16Be;
    else if (length > 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) encoding = kEncodingUtf8;
    else encoding = kEncodingAnsi;
    return true;
}

// Forwards, the terminator is not passed, so calling again at the end returns 0 again. Backwards,
// position is the place just after the wanted character and ends up at its start; at 0 there is
// nothing before it.
std::uint32_t decodeNextChar(long encoding, const void* text, long& position, bool forward) {
    if (!text || encoding < kEncodingAnsi || encoding > kEncodingUtf32) return 0;
    if (!forward && position <= 0) return 0;
    const auto* bytes = static_cast<const unsigned char*>(text);
    switch (encoding) {
        case kEncodingAnsi:
            if (forward) return bytes[position] ? bytes[position++] : 0;
            return bytes[--position];
        case kEncodingUtf8: {
            if (forward) return bytes[position] ? decodeUtf8Forward(bytes, position) : 0;
            // Backs up over continuation bytes to the lead byte, then decodes forwards on a copy
            // of the position. For E2 82 AC at 0 to 2 and position 3, start goes 2, 1, 0, and
            // position becomes 0.
            long start = position - 1;
            while (start > 0 && bytes[start] >= 0x80 && bytes[start] <= 0xBF) start--;
            long walk = start;
            const std::uint32_t value = decodeUtf8Forward(bytes, walk);
            position = start;
            return value;
        }
        case kEncodingUtf32:
            if (forward) {
                const std::uint32_t value = unit32(text, position);
                if (value) position++;
                return value;
            }
            return unit32(text, --position);
        default: {
            if (forward) {
                const std::uint32_t first = unit16(text, position, encoding);
                if (!first) return 0;
                // A pair joins ten bits from each half: D83D DE00 gives (0x3D << 10 | 0x200) +
                // 0x10000 = 0x1F600. Reading the second unit stays within the text, because the
                // first is not the terminator. A surrogate without its partner is returned as it
                // is.
                if (isHighSurrogate(first)) {
                    const std::uint32_t second = unit16(text, position + 1, encoding);
                    if (isLowSurrogate(second)) {
                        position += 2;
                        return (((first - 0xD800) << 10) | (second - 0xDC00)) + 0x10000;
                    }
                }
                position++;
                return first;
            }
            const std::uint32_t last = unit16(text, position - 1, encoding);
            // The test for two units keeps the look at the preceding one from going before the
            // start of the text.
            if (isLowSurrogate(last) && position >= 2) {
                const std::uint32_t before = unit16(text, position - 2, encoding);
                if (isHighSurrogate(before)) {
                    position -= 2;
                    return (((before - 0xD800) << 10) | (last - 0xDC00)) + 0x10000;
                }
            }
            position--;
            return last;
        }
    }
}

// Writes no terminator and checks no size. The caller must have room for up to four bytes at
// position, the most one character takes in any of these encodings.
void encodeChar(void* buffer, long& position, std::uint32_t codePoint, long encoding) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    switch (encoding) {
        case kEncodingAnsi:
            bytes[position++] = static_cast<unsigned char>(codePoint < 256 ? codePoint : kReplacement);
            return;
        case kEncodingUtf8: {
            const std::size_t written = platform::encodeUtf8(codePoint, bytes + position);
            // Nothing written means the code point has no UTF-8 form; the one byte for '?' then
            // moves the position, and the addition below adds 0.
            if (written == 0) bytes[position++] = kReplacement;
            position += static_cast<long>(written);
            return;
        }
        case kEncodingUtf16:
        case kEncodingUtf16Le:
        case kEncodingUtf16Be:
            if (codePoint < 0x10000) {
                putUnit16(buffer, position++, codePoint, encoding);
            } else if (codePoint <= kMaxCodePoint) {
                // The reverse of the pair decoding: 0x1F600 leaves 0xF600, whose upper bits give
                // D83D and whose lower ten bits give DE00.
                const std::uint32_t v = codePoint - 0x10000;
                putUnit16(buffer, position++, 0xD800 + (v >> 10), encoding);
                putUnit16(buffer, position++, 0xDC00 + (v & 0x3FF), encoding);
            } else {
                putUnit16(buffer, position++, kReplacement, encoding);
            }
            return;
        case kEncodingUtf32:
            std::memcpy(bytes + position * 4, &codePoint, 4);
            position++;
            return;
        default:
            return;
    }
}

// Counts without decoding: UTF-8 skips continuation bytes, and UTF-16 skips high surrogates so
// that a pair counts once, by its low half. The four bytes of "a€" in UTF-8 count as 2. Unknown
// encodings are counted as bytes.
long countChars(const void* text, long encoding) {
    if (!text) return 0;
    long count = 0;
    if (encoding == kEncodingUtf8) {
        for (const auto* p = static_cast<const unsigned char*>(text); *p; p++)
            if (*p < 0x80 || *p > 0xBF) count++;
    } else if (isUtf16(encoding)) {
        for (long i = 0; std::uint32_t u = unit16(text, i, encoding); i++)
            if (!isHighSurrogate(u)) count++;
    } else if (encoding == kEncodingUtf32) {
        while (unit32(text, count)) count++;
    } else {
        count = static_cast<long>(std::strlen(static_cast<const char*>(text)));
    }
    return count;
}

long textLengthUnits(const void* text, long encoding) {
    if (!text) return 0;
    if (encoding == kEncodingAnsi || encoding == kEncodingUtf8)
        return static_cast<long>(std::strlen(static_cast<const char*>(text)));
    if (isUtf16(encoding)) {
        long length = 0;
        while (unit16(text, length, encoding)) length++;
        return length;
    }
    return 0;
}

// An index equal to the text's length is accepted and gives the terminator's position, which lets
// insertChar() append. In the UTF-8 text "a€b", n = 2 gives 1 + 3 = 4.
long charOffset(const void* text, long encoding, long n) {
    if (n < 0 || !text) return -1;
    long position = 0;
    for (long i = 0; i < n; i++)
        if (decodeNextChar(encoding, text, position, true) == 0) return -1;
    return position;
}

namespace {

// The text's size in units with its terminator, for the editable encodings 0 to 4.
long unitsWithTerminator(const void* text, long encoding) {
    return textLengthUnits(text, encoding) + 1;
}

}  // namespace

// Index counts characters while bufferSize counts bytes. Measuring and the size check come before
// the first write, so a refused insertion leaves the text as it was.
long insertChar(void* text, long encoding, long index, long bufferSize, std::uint32_t codePoint) {
    if (!text || encoding < kEncodingAnsi || encoding > kEncodingUtf16Be) return 0;
    const long at = charOffset(text, encoding, index);
    if (at < 0) return 0;
    // Room enough for the longest form, four bytes in UTF-8 or as a surrogate pair.
    unsigned char encoded[8];
    long encodedUnits = 0;
    encodeChar(encoded, encodedUnits, codePoint, encoding);
    const long unit = unitSize(encoding);
    const long textBytes = unitsWithTerminator(text, encoding) * unit;
    const long encodedBytes = encodedUnits * unit;
    // Equality is refused too: "abc" with its terminator plus one byte makes 5, and a buffer of 5
    // returns 5 while one of 6 is accepted.
    if (textBytes + encodedBytes >= bufferSize) return textBytes + encodedBytes;
    auto* bytes = static_cast<unsigned char*>(text);
    // The tail includes the terminator, and the two ranges overlap, which rules out memcpy for
    // this move.
    std::memmove(bytes + at * unit + encodedBytes, bytes + at * unit, static_cast<std::size_t>(textBytes - at * unit));
    std::memcpy(bytes + at * unit, encoded, static_cast<std::size_t>(encodedBytes));
    return 0;
}

void deleteChar(void* text, long encoding, long index) {
    if (!text || encoding < kEncodingAnsi || encoding > kEncodingUtf16Be) return;
    const long at = charOffset(text, encoding, index);
    if (at < 0) return;
    long after = at;
    // Zero also comes back for a character cut short by the terminator; the text then stays
    // unchanged.
    if (decodeNextChar(encoding, text, after, true) == 0) return;  // the text is shorter
    const long unit = unitSize(encoding);
    const long textBytes = unitsWithTerminator(text, encoding) * unit;
    auto* bytes = static_cast<unsigned char*>(text);
    // A character whose continuation ended the text reaches past its terminator: stop there.
    if (after * unit > textBytes - unit) after = textBytes / unit - 1;
    // Closes the gap by moving the rest of the text together with its terminator, so the result is
    // terminated again.
    std::memmove(bytes + at * unit, bytes + after * unit, static_cast<std::size_t>(textBytes - after * unit));
}

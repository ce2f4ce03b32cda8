// Text encodings: walking texts in six encodings, writing code points, counting, editing and
// finding a file's encoding from its byte-order signature.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/text/KTextEncoding.h"

namespace {

// Pins down how texts are decoded, encoded, counted and edited in encodings with units of one, two
// or four bytes. Positions and offsets count units of the encoding, not bytes or characters. The
// decoder moves the position it is given, so repeated calls walk a text in either direction, and
// the encoder likewise advances its unit count. Malformed input has fixed results as well, which
// the tests list beside the valid cases.
TEST(TextEncoding, Utf8Decoding) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        std::uint32_t code;
        long advance;
    };
    // C3 A9 decodes as 3 * 64 + 0x29 = 0xE9. A byte that cannot start a sequence is returned as
    // its own value with an advance of 1, so a walk still moves on. At the terminator the position
    // stays where it is.
    const std::vector<Case> cases = {
        {"ASCII", {'A', 0}, 'A', 1},
        {"two bytes", {0xC3, 0xA9, 0}, 0xE9, 2},
        {"three bytes", {0xE2, 0x82, 0xAC, 0}, 0x20AC, 3},
        {"four bytes", {0xF0, 0x9F, 0x98, 0x80, 0}, 0x1F600, 4},
        {"lone continuation byte", {0xA9, 0}, 0xA9, 1},
        {"lead byte F8", {0xF8, 'x', 0}, 0xF8, 1},
        {"zero among the continuation bytes", {0xC3, 0, 'x', 0}, 0, 2},
        {"the end", {0}, 0, 0},
    };
    for (const Case& c : cases) {
        long position = 0;
        EXPECT_EQ(decodeNextChar(kEncodingUtf8, c.bytes.data(), position, true), c.code) << c.what;
        EXPECT_EQ(position, c.advance) << c.what;
    }
}

TEST(TextEncoding, WalkingBackwards) {
    const unsigned char euro[] = {'a', 0xE2, 0x82, 0xAC, 0};
    // Going backwards, the position is the end of the character to read. From 4 the walk passes AC
    // and 82 and stops at the lead byte E2, at index 1.
    long position = 4;
    EXPECT_EQ(decodeNextChar(kEncodingUtf8, euro, position, false), 0x20ACu);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(decodeNextChar(kEncodingUtf8, euro, position, false), static_cast<std::uint32_t>('a'));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(decodeNextChar(kEncodingUtf8, euro, position, false), 0u);  // nothing before the start

    // The pair gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. A low surrogate with no high one
    // before it, as below, is returned alone and moves one unit.
    const char16_t pair[] = {u'x', 0xD83D, 0xDE00, 0};
    position = 3;
    EXPECT_EQ(decodeNextChar(kEncodingUtf16, pair, position, false), 0x1F600u);
    EXPECT_EQ(position, 1);
    const char16_t lowAlone[] = {0xDE00, 0};
    position = 1;
    EXPECT_EQ(decodeNextChar(kEncodingUtf16, lowAlone, position, false), 0xDE00u);
    EXPECT_EQ(position, 0);
}

TEST(TextEncoding, SixteenAndThirtyTwoBitUnits) {
    // A char16_t array has the host's byte order, so it serves as UTF-16LE only on a little-endian
    // machine.
    const char16_t le[] = {0xD83D, 0xDE00, u'b', 0};
    long position = 0;
    EXPECT_EQ(decodeNextChar(kEncodingUtf16Le, le, position, true), 0x1F600u);
    EXPECT_EQ(position, 2);
    const unsigned char be[] = {0x20, 0xAC, 0xD8, 0x3D, 0, 0};  // U+20AC, then a high surrogate alone
    position = 0;
    EXPECT_EQ(decodeNextChar(kEncodingUtf16Be, be, position, true), 0x20ACu);
    EXPECT_EQ(decodeNextChar(kEncodingUtf16Be, be, position, true), 0xD83Du);
    // Four bytes were read, which is two units. The zero after the lone high surrogate is not
    // consumed as its partner.
    EXPECT_EQ(position, 2);
    const char32_t wide[] = {0x1F600, 0};
    position = 0;
    EXPECT_EQ(decodeNextChar(kEncodingUtf32, wide, position, true), 0x1F600u);
    EXPECT_EQ(position, 1);
    position = 0;
    EXPECT_EQ(decodeNextChar(6, "abc", position, true), 0u);  // no such encoding
}

std::vector<unsigned char> encoded(std::uint32_t code, long encoding) {
    unsigned char buffer[16] = {};
    long units = 0;
    encodeChar(buffer, units, code, encoding);
    // Turns the unit count into bytes: encodings 2 to 4 have two-byte units and 5 has four. These
    // literals have to follow the encoding constants if those are renumbered.
    const long unit = encoding >= 2 && encoding <= 4 ? 2 : encoding == 5 ? 4 : 1;
    return std::vector<unsigned char>(buffer, buffer + units * unit);
}

TEST(TextEncoding, Encoding) {
    using B = std::vector<unsigned char>;
    EXPECT_EQ(encoded(0x1F600, kEncodingUtf8), (B{0xF0, 0x9F, 0x98, 0x80}));
    // 0x7FF is the last code point that fits two bytes and 0x800 the first that needs three.
    // Beyond 0x10FFFF, the end of Unicode, a question mark is written.
    EXPECT_EQ(encoded(0x7FF, kEncodingUtf8), (B{0xDF, 0xBF}));
    EXPECT_EQ(encoded(0x800, kEncodingUtf8), (B{0xE0, 0xA0, 0x80}));
    EXPECT_EQ(encoded(0x110000, kEncodingUtf8), (B{'?'}));
    EXPECT_EQ(encoded(0x1F600, kEncodingUtf16Le), (B{0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(encoded(0x1F600, kEncodingUtf16Be), (B{0xD8, 0x3D, 0xDE, 0x00}));
    EXPECT_EQ(encoded(0x1F600, kEncodingAnsi), (B{'?'}));
    EXPECT_EQ(encoded(0xE9, kEncodingAnsi), (B{0xE9}));
    // What is written walks back to the same code points.
    for (long encoding : {kEncodingUtf8, kEncodingUtf16, kEncodingUtf16Be, kEncodingUtf32}) {
        unsigned char buffer[64] = {};
        // Carried from call to call, so each character lands behind the last. The four take 1 + 2
        // + 3 + 4 = 10 units in UTF-8, 5 in UTF-16 and 4 in UTF-32.
        long units = 0;
        for (std::uint32_t c : {0x41u, 0xE9u, 0x20ACu, 0x1F600u}) encodeChar(buffer, units, c, encoding);
        long position = 0;
        for (std::uint32_t c : {0x41u, 0xE9u, 0x20ACu, 0x1F600u})
            EXPECT_EQ(decodeNextChar(encoding, buffer, position, true), c) << encoding;
        EXPECT_EQ(position, units);
    }
}

TEST(TextEncoding, CountingAndOffsets) {
    const char* text = "a\xC3\xA9\xE2\x82\xAC";  // a, é, €
    EXPECT_EQ(countChars(text, kEncodingUtf8), 3);
    EXPECT_EQ(countChars(text, kEncodingAnsi), 6);
    EXPECT_EQ(textLengthUnits(text, kEncodingUtf8), 6);
    const char16_t wide[] = {u'a', 0xD83D, 0xDE00, 0};
    EXPECT_EQ(countChars(wide, kEncodingUtf16), 2);
    EXPECT_EQ(textLengthUnits(wide, kEncodingUtf16), 3);
    const char32_t utf32[] = {1, 2, 3, 0};
    EXPECT_EQ(countChars(utf32, kEncodingUtf32), 3);
    // For UTF-32 this call gives 0 although the text has three characters; countChars is the one
    // that counts them.
    EXPECT_EQ(textLengthUnits(utf32, kEncodingUtf32), 0);

    EXPECT_EQ(charOffset(text, kEncodingUtf8, 0), 0);
    EXPECT_EQ(charOffset(text, kEncodingUtf8, 2), 3);
    // An index equal to the character count is valid and gives the end of the text; one further
    // gives -1.
    EXPECT_EQ(charOffset(text, kEncodingUtf8, 3), 6);
    EXPECT_EQ(charOffset(text, kEncodingUtf8, 4), -1);
    EXPECT_EQ(charOffset(text, kEncodingUtf8, -1), -1);
}

TEST(TextEncoding, InsertingAndDeletingCharacters) {
    char text[8] = "ab";
    // Text and terminator use 3 bytes and the euro sign adds 3, so 6 of 8 are taken. The next
    // insertion would need 9 and returns that number. Since an index past the end also returns 0,
    // a 0 alone does not prove that something was inserted.
    EXPECT_EQ(insertChar(text, kEncodingUtf8, 1, sizeof text, 0x20AC), 0);
    // The literal is split because a hex escape takes every hex digit that follows, and would
    // swallow the b.
    EXPECT_STREQ(text, "a\xE2\x82\xAC" "b");
    // No room: nothing changes and the size needed comes back.
    EXPECT_EQ(insertChar(text, kEncodingUtf8, 0, sizeof text, 0x20AC), 6 + 3);
    EXPECT_STREQ(text, "a\xE2\x82\xAC" "b");
    // Past the end of the text: nothing.
    EXPECT_EQ(insertChar(text, kEncodingUtf8, 9, sizeof text, 'x'), 0);
    deleteChar(text, kEncodingUtf8, 1);
    EXPECT_STREQ(text, "ab");
    // Index 2 is the terminator, so there is no character to remove.
    deleteChar(text, kEncodingUtf8, 2);
    EXPECT_STREQ(text, "ab");

    char16_t wide[8] = {u'a', u'b', 0};
    // The size passed is in bytes, 16 here, while the index counts characters. Index 2 is the end,
    // so this appends a surrogate pair.
    EXPECT_EQ(insertChar(wide, kEncodingUtf16, 2, sizeof wide, 0x1F600), 0);
    EXPECT_EQ(countChars(wide, kEncodingUtf16), 3);
    EXPECT_EQ(wide[2], 0xD83D);
    deleteChar(wide, kEncodingUtf16, 2);
    // Both units of the pair are gone, so no lone low surrogate is left behind.
    EXPECT_EQ(wide[2], 0);
    EXPECT_EQ(countChars(wide, kEncodingUtf16), 2);
}

TEST(TextEncoding, ByteOrderSignatures) {
    struct Case {
        std::vector<unsigned char> bytes;
        long encoding;
    };
    // A signature with no byte after it is not accepted and falls back to ANSI, which still counts
    // as success.
    const std::vector<Case> cases = {
        {{0xFF, 0xFE, 'a', 0}, kEncodingUtf16Le}, {{0xFE, 0xFF, 0, 'a'}, kEncodingUtf16Be},
        {{0xEF, 0xBB, 0xBF, 'a'}, kEncodingUtf8},  {{0xEF, 0xBB, 0xBF}, kEncodingAnsi},  // too short for UTF-8
        {{0xFF, 0xFE}, kEncodingAnsi},             {{'a', 'b', 'c'}, kEncodingAnsi},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a call that left it unset would show.
        long encoding = -7;
        EXPECT_TRUE(detectTextEncoding(c.bytes.data(), static_cast<long>(c.bytes.size()), encoding));
        EXPECT_EQ(encoding, c.encoding);
    }
    long encoding = 0;
    EXPECT_FALSE(detectTextEncoding(nullptr, 4, encoding));
    EXPECT_FALSE(detectTextEncoding("x", 0, encoding));
}

}  // namespace

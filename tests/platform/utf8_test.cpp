// The one UTF-8 encoder: each length's edges and the points the old copies met outside UTF-8's
// range, against bytes written by hand; and UTF-16 text (titles, file names) through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/utf8.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes encoded(char32_t codePoint) {
    unsigned char out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    const std::size_t count = platform::encodeUtf8(codePoint, out);
    return Bytes(out, out + count);
}

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(Utf8, CodePointsGiveTheirBytes) {
    const struct {
        char32_t codePoint;
        Bytes bytes;
    } cases[] = {
        {0x00, {0x00}},
        {0x41, {0x41}},
        {0x7F, {0x7F}},
        {0x80, {0xC2, 0x80}},
        {0xE9, {0xC3, 0xA9}},
        {0x7FF, {0xDF, 0xBF}},
        {0x800, {0xE0, 0xA0, 0x80}},
        {0x20AC, {0xE2, 0x82, 0xAC}},
        {0xFFFF, {0xEF, 0xBF, 0xBF}},
        {0x10000, {0xF0, 0x90, 0x80, 0x80}},
        {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
        {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
        // Surrogate halves: three bytes like any point below 0x10000, as all the copies wrote them.
        {0xD800, {0xED, 0xA0, 0x80}},
        {0xDFFF, {0xED, 0xBF, 0xBF}},
        // Past the last code point: no bytes (the text faces wrote '?' there themselves).
        {0x110000, {}},
        {0xFFFFFFFF, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(encoded(c.codePoint), c.bytes) << std::hex << std::uint32_t(c.codePoint);
}

TEST(Utf8, Utf16TextJoinsPairsAndKeepsLoneHalves) {
    EXPECT_EQ(platform::utf16ToUtf8(u""), "");
    EXPECT_EQ(bytesOf(platform::utf16ToUtf8(u"A\u00E9\u20AC")), (Bytes{0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}));
    const char16_t pair[] = {0xD83D, 0xDE00, 0};
    EXPECT_EQ(bytesOf(platform::utf16ToUtf8(pair)), (Bytes{0xF0, 0x9F, 0x98, 0x80}));
    // A high half at the end, a low half first, and a high half before a plain unit stand alone.
    const char16_t highAtEnd[] = {u'a', 0xD83D, 0};
    EXPECT_EQ(bytesOf(platform::utf16ToUtf8(highAtEnd)), (Bytes{0x61, 0xED, 0xA0, 0xBD}));
    const char16_t lowFirst[] = {0xDE00, 0xD83D, u'b', 0};
    EXPECT_EQ(bytesOf(platform::utf16ToUtf8(lowFirst)), (Bytes{0xED, 0xB8, 0x80, 0xED, 0xA0, 0xBD, 0x62}));
}

}  // namespace

// UTF-8 bytes of a code point, and UTF-16 text as UTF-8: the one encoder that the window titles,
// the shader compiler's file names and the text faces all write through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

// Writes the one to four UTF-8 bytes of codePoint to out and answers how many. A code point above
// kMaxCodePoint has none (0): the caller writes its own stand-in. Surrogate code points are written
// as three bytes like any other, so a lone half of a UTF-16 pair is kept rather than dropped.
std::size_t encodeUtf8(char32_t codePoint, unsigned char out[4]);

// UTF-16 text as UTF-8: a high and low surrogate in a row make one code point, a lone half is
// written on its own (three bytes).
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace platform

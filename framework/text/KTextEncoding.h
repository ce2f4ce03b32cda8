// Text encodings of the text faces: walking a text one code point at a time forwards or backwards,
// writing code points, counting and editing characters, and finding a file's encoding from its BOM.
#pragma once

#include <cstdint>

// Encodings; a position is counted in the encoding's units (bytes, 16-bit or 32-bit) and every
// text ends with a zero unit.
constexpr long kEncodingDefault = -1;  // the framework's default encoding
constexpr long kEncodingAnsi = 0;
constexpr long kEncodingUtf8 = 1;
constexpr long kEncodingUtf16 = 2;     // the platform's wide-character order (little-endian)
constexpr long kEncodingUtf16Le = 3;
constexpr long kEncodingUtf16Be = 4;
constexpr long kEncodingUtf32 = 5;     // native order

// The encoding from a byte-order signature: 3 for FF FE, 4 for FE FF, 1 for EF BB BF, else 0.
// False for no bytes.
bool detectTextEncoding(const void* bytes, long length, long& encoding);

// The code point at (forward) or before (backward) position, which moves over it; 0 at the end of
// the text and for an unknown encoding.
std::uint32_t decodeNextChar(long encoding, const void* text, long& position, bool forward);

// Writes the code point at position (units) and moves position after it; '?' where the encoding
// cannot hold it.
void encodeChar(void* buffer, long& position, std::uint32_t codePoint, long encoding);

long countChars(const void* text, long encoding);
// Length in units without the terminator (0 for UTF-32 and unknown encodings).
long textLengthUnits(const void* text, long encoding);
// Unit position after the first n characters, -1 when n is negative or the text is shorter.
long charOffset(const void* text, long encoding, long n);

// Inserts the code point before character index when the grown text still fits below bufferSize
// bytes; otherwise nothing changes and the bytes needed are returned (0 otherwise).
long insertChar(void* text, long encoding, long index, long bufferSize, std::uint32_t codePoint);
// Removes the character at index; nothing when the text is shorter.
void deleteChar(void* text, long encoding, long index);

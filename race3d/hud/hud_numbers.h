// Small number helpers of the race view's head-up display: decimal digits into a buffer, the
// C library's random draw below a bound, and two text parsers for comma-separated figures.
#pragma once

#include <cstddef>
#include <cstdint>

namespace racehud {

// Writes value in decimal digits (no leading zeros, "0" for 0) and a terminating zero into out,
// which holds size bytes; answers out. A buffer too small for the digits gets "" (size > 0).
char* uintToText(std::uint32_t value, char* out, std::size_t size);

// A C-library random integer 0..n-1; 0 when n is 0 or less.
int randBelow(int n);

// The value of the leading decimal digits of text (0 when there are none or text is null).
int parseDigits(const char* text);

// The integer written from position up to the next comma (at most 9 characters are read), and
// position moved past that comma (or to the end of the text when none follows).
int parseField(const char* text, int& position);

}  // namespace racehud

// The framework's shared file-name buffer and the step to the next numbered name in it
// (page.png, page2.png, page3.png, ...).
#pragma once

#include <cstddef>

constexpr std::size_t kNumberedFileNameSize = 260;
constexpr std::size_t kMaxNumberDigits = 8;

// The shared 260-character file-name buffer.
char* getNumberedFileNameBuffer();
// Raises the number just before the name's last '.' (or at its end) by one; a name without a
// number counts as 1. False, with the name unchanged, when the result would not fit.
bool nextNumberedFileName();

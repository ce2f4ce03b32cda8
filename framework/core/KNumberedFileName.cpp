// The shared file-name buffer and its numbered names.
#include "framework/core/KNumberedFileName.h"

#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <string>

namespace {
char g_fileName[kNumberedFileNameSize];
}

char* getNumberedFileNameBuffer() { return g_fileName; }

bool nextNumberedFileName() {
    // Callers write into the buffer directly, so the scan stops at 259 and the next line forces a
    // terminator there, which strrchr relies on.
    std::size_t length = strnlen(g_fileName, kNumberedFileNameSize - 1);
    g_fileName[length] = '\0';
    const char* dot = std::strrchr(g_fileName, '.');
    std::size_t end = dot ? static_cast<std::size_t>(dot - g_fileName) : length;
    std::size_t start = end;
    while (start > 0 && g_fileName[start - 1] >= '0' && g_fileName[start - 1] <= '9') --start;
    // Without digits start equals end, and 1 makes page.png become page2.png by pure insertion.
    long n = 1;
    if (start < end) n = std::strtol(std::string(g_fileName + start, end - start).c_str(), nullptr, 10);
    if (n == LONG_MAX) n = LONG_MAX - 1;   // a run too long to count stays within range
    char number[kMaxNumberDigits + 1];
    int written = std::snprintf(number, sizeof number, "%ld", n + 1);
    std::size_t numberLength = written < 0 ? 0 : std::strlen(number);
    std::size_t newLength = length - (end - start) + numberLength;
    if (newLength > kNumberedFileNameSize - 1) return false;
    // The tail moves first, terminator included, since a longer number would overwrite it: in
    // page9.png ".png" moves from 5 to 6, then "10" fills 4 and 5.
    std::memmove(g_fileName + start + numberLength, g_fileName + end, length - end + 1);
    std::memcpy(g_fileName + start, number, numberLength);
    return true;
}

/*
 * Turns numbers into text and text into numbers without allocating, with null, short buffers and
 * missing digits handled inside.
 */
#include "race3d/hud/hud_numbers.h"

#include <cstdlib>

namespace racehud {

char* uintToText(std::uint32_t value, char* out, std::size_t size) {
    if (out == nullptr || size == 0) return out;
    // Ten digits hold the largest 32-bit value, 4294967295; they are collected last digit first
    // and reversed into out.
    char digits[10];
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (n + 1 > size) {
        out[0] = '\0';
        return out;
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = '\0';
    return out;
}

int randBelow(int n) { return n > 0 ? std::rand() % n : 0; }

int parseDigits(const char* text) {
    if (text == nullptr) return 0;
    int value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = value * 10 + (*text - '0');
    return value;
}

int parseField(const char* text, int& position) {
    if (text == nullptr || position < 0) return 0;
    // Step to the position without reading past the text's end.
    for (int i = 0; i < position; ++i)
        if (text[i] == '\0') {
            position = i;
            return 0;
        }
    char field[10] = {};
    int n = 0;
    const char* p = text + position;
    while (*p != '\0' && *p != ',') {
        // Characters past the ninth are skipped but still walked over, so position lands after the
        // comma however long the field is.
        if (n < 9) field[n++] = *p;
        ++p;
    }
    position = static_cast<int>(p - text) + (*p == ',' ? 1 : 0);
    return std::atoi(field);
}

}  // namespace racehud

// Blend maps on disk: 8-bit grey PNG images, one weight a pixel, read and written on the CPU so
// that both renderers and the writer agree on the bytes whatever texture format the device has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// False when the file cannot be written.
bool writeGreyPng(const char* path, int width, int height, const uint8_t* bytes);
// The picture's grey values (a colour picture is turned to grey); false for bytes that are not a
// PNG picture.
bool decodeGreyPng(const uint8_t* data, size_t size, std::vector<uint8_t>& out, int& width, int& height);

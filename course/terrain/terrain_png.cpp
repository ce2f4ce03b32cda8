/*
 * Converts between 8-bit grey pixels and PNG with libpng's simplified API. Writing encodes the
 * whole picture in memory before the file is opened, so a failed encode never truncates an
 * existing file.
 */
#include "course/terrain/terrain_png.h"

#include <png.h>

#include <cstdio>
#include <utility>

#include "platform/win32/files.h"

bool writeGreyPng(const char* path, int width, int height, const uint8_t* bytes) {
    if (!path || !bytes || width <= 0 || height <= 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_GRAY;
    png_alloc_size_t size = 0;
    // With a null buffer libpng just reports the encoded size, which sizes the vector for the
    // second call.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, bytes, 0, nullptr)) return false;
    std::vector<uint8_t> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, bytes, 0, nullptr)) return false;
    std::FILE* f = platform::openFile(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(encoded.data(), 1, size, f) == size;
    // fclose comes first in the test so that it runs after a short write too; it also flushes, so
    // a full disk may show up only here.
    return std::fclose(f) == 0 && ok;
}

bool decodeGreyPng(const uint8_t* data, size_t size, std::vector<uint8_t>& out, int& width, int& height) {
    if (!data || size < 8) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The outputs are set after decoding has succeeded, so a failure leaves the caller's values as
    // they were.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    out = std::move(grey);
    return true;
}

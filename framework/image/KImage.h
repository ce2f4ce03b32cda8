// KImage: a decoded picture in memory (32-bit pixels, bytes red, green, blue, alpha; rows top to
// bottom without padding) and the choice of codec by format.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/core/KObjectBase.h"

// Format indices of the codecs.
constexpr long kImageFormatBmp = 0;
constexpr long kImageFormatJpeg = 1;
constexpr long kImageFormatTga = 2;
constexpr long kImageFormatPng = 3;
constexpr long kImageFormatGif = 4;
constexpr long kImageFormatUnknown = -1;

// Quality handed to the encoders by encodeImage.
constexpr long kImageEncodeQuality = 94;

class KImage : public KObjectBase {
public:
    KImage() = default;
    ~KImage() override;
    KImage(const KImage&) = delete;
    KImage& operator=(const KImage&) = delete;

    std::int32_t getWidth() const { return width_; }
    std::int32_t getHeight() const { return height_; }
    bool hasAlpha() const { return hasAlpha_ != 0; }
    std::uint32_t* getPixels() const { return pixels_; }

    // Takes the pixel buffer over (it must come from array new).
    void setImage(std::int32_t width, std::int32_t height, bool hasAlpha, std::uint32_t* pixels);
    // Frees the pixels; the size stays.
    void freePixels();

    // The format index of a file name from its last '.', without regard to case; -1 if none.
    static long getFormatFromName(const char* name);
    // Decodes with the codec of a format index 0..4; false (image unchanged) on failure.
    bool decodeImage(const unsigned char* data, std::size_t size, long format);
    // Encodes with the codec of a format index; the buffer comes from array new for the caller.
    bool encodeImage(long format, unsigned char*& buffer, std::size_t& size);
    // Replaces the pixels by a copy resampled to the new size (integer arithmetic).
    void resample(std::int32_t newWidth, std::int32_t newHeight);

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::uint8_t hasAlpha_ = 0;
    std::uint32_t* pixels_ = nullptr;
};

// A pixel value from its four channels, as it lies in memory (read little-endian: 0xAABBGGRR).
constexpr std::uint32_t kImagePixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16) | ((a & 0xFF) << 24);
}

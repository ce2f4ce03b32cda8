// KImage: a decoded picture in memory and the choice of codec by format.
#include "framework/image/KImage.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "framework/image/KImageHandlerBmp.h"
#include "framework/image/KImageHandlerGif.h"
#include "framework/image/KImageHandlerJpg.h"
#include "framework/image/KImageHandlerPng.h"
#include "framework/image/KImageHandlerTga.h"

namespace {

// Names are looked at through a buffer of 260 bytes, as the loaders pass them.
constexpr std::size_t kNameLength = 260;

// Holds one decoded picture and passes coding work to a handler chosen by format index.
// decodeImage and encodeImage each make a fresh handler through this function and drop it on
// return; a decoding handler delivers its result through setImage. The image owns pixels_, which
// setImage, freePixels, resample and the destructor all treat as an array-new buffer.
std::unique_ptr<KImageHandler> makeHandler(long format) {
    switch (format) {
        case kImageFormatBmp: return std::make_unique<KImageHandlerBmp>();
        case kImageFormatJpeg: return std::make_unique<KImageHandlerJpg>();
        case kImageFormatTga: return std::make_unique<KImageHandlerTga>();
        case kImageFormatPng: return std::make_unique<KImageHandlerPng>();
        case kImageFormatGif: return std::make_unique<KImageHandlerGif>();
        default: return nullptr;
    }
}

}  // namespace

KImage::~KImage() {
    delete[] pixels_;
}

// The pointer is overwritten without freeing the old one, so an image that already holds pixels
// needs freePixels first.
void KImage::setImage(std::int32_t width, std::int32_t height, bool hasAlpha, std::uint32_t* pixels) {
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha ? 1 : 0;
    pixels_ = pixels;
}

void KImage::freePixels() {
    delete[] pixels_;
    // Clearing the pointer keeps the destructor from deleting the same buffer again.
    pixels_ = nullptr;
}

long KImage::getFormatFromName(const char* name) {
    if (!name) return kImageFormatUnknown;
    // An ending that lies past the first 260 bytes is not seen, and the format is then judged from
    // the cut name.
    std::string lowered(name, strnlen(name, kNameLength));
    // tolower is undefined for negative values other than EOF, hence the cast for bytes above 127.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The last dot counts: "a.b.PNG" gives ".png", while "dir.x/file" gives ".x/file" and so an
    // unknown format.
    std::size_t dot = lowered.rfind('.');
    if (dot == std::string::npos) return kImageFormatUnknown;
    std::string ending = lowered.substr(dot);
    if (ending == ".bmp") return kImageFormatBmp;
    if (ending == ".tga") return kImageFormatTga;
    if (ending == ".png") return kImageFormatPng;
    if (ending == ".jpg") return kImageFormatJpeg;
    if (ending == ".gif") return kImageFormatGif;
    return kImageFormatUnknown;
}

bool KImage::decodeImage(const unsigned char* data, std::size_t size, long format) {
    std::unique_ptr<KImageHandler> handler = makeHandler(format);
    if (!handler || !data) return false;
    return handler->decode(data, size, this);
}

bool KImage::encodeImage(long format, unsigned char*& buffer, std::size_t& size) {
    std::unique_ptr<KImageHandler> handler = makeHandler(format);
    if (!handler) return false;
    return handler->encode(buffer, size, this, kImageEncodeQuality);
}

void KImage::resample(std::int32_t newWidth, std::int32_t newHeight) {
    if (width_ <= 0 || height_ <= 0 || !pixels_) return;
    if (newWidth <= 0 || newHeight <= 0) return;
    if (newWidth == width_ && newHeight == height_) return;

    auto* result = new (std::nothrow) std::uint32_t[static_cast<std::size_t>(newWidth) * newHeight];
    if (!result) return;
    // 64-bit arithmetic is needed here: a width of 40000 times 65536 already exceeds 32 signed
    // bits.
    const std::int64_t stepX = (static_cast<std::int64_t>(width_) * 65536) / newWidth;
    const std::int64_t stepY = (static_cast<std::int64_t>(height_) * 65536) / newHeight;
    auto at = [this](std::int64_t x, std::int64_t y) { return pixels_[y * width_ + x]; };

    for (std::int32_t j = 0; j < newHeight; j++) {
        const std::int64_t cy = 0x8000 + j * stepY;
        const std::int64_t y = cy >> 16;
        const std::int64_t fallY = (cy - 0x8000) >> 16;
        for (std::int32_t i = 0; i < newWidth; i++) {
            const std::int64_t cx = 0x8000 + i * stepX;
            const std::int64_t x = cx >> 16;
            const std::int64_t fallX = (cx - 0x8000) >> 16;
            const std::uint32_t fallback = at(fallX, fallY);
            // The half-pixel offset can carry x to width_ itself. Going from width 2 to 4, stepX
            // is 32768 and i = 3 gives cx = 131072, so x = 2 is outside; fallX = 1 is inside and
            // stands in for the missing samples.
            const bool leftOk = x - 1 >= 0, rightOk = x < width_, topOk = y - 1 >= 0, bottomOk = y < height_;
            const std::uint32_t samples[4] = {
                leftOk && topOk ? at(x - 1, y - 1) : fallback,
                rightOk && topOk ? at(x, y - 1) : fallback,
                leftOk && bottomOk ? at(x - 1, y) : fallback,
                rightOk && bottomOk ? at(x, y) : fallback,
            };
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                std::uint32_t sum = 0;
                for (std::uint32_t s : samples) sum += (s >> shift) & 0xFF;
                // Four bytes sum to at most 1020, so the quotient fits its 8 bits and cannot spill
                // into the next channel. It rounds down: 255, 255, 255 and 0 give 191.
                out |= (sum >> 2) << shift;
            }
            result[static_cast<std::size_t>(j) * newWidth + i] = out;
        }
    }
    // The old buffer goes last because the loops above read from it through at.
    delete[] pixels_;
    pixels_ = result;
    width_ = newWidth;
    height_ = newHeight;
}

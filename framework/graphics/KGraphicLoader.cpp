// KGraphicLoader: reading, decoding and the load modes of a plain picture.
#include "framework/graphics/KGraphicLoader.h"

#include "framework/core/KResource.h"

void KGraphicLoader::rememberSource(const char* path, const char*) { sourcePath_ = path; }

bool KGraphicLoader::decode(const char* name, const unsigned char* data, std::size_t size, KImage& into) {
    long format = KImage::getFormatFromName(name);
    if (format < kImageFormatBmp || format > kImageFormatGif || !data) return false;
    return into.decodeImage(data, size, format);
}

std::unique_ptr<unsigned char[]> KGraphicLoader::readResource(const char* path, std::size_t& size) {
    unsigned char* buffer = nullptr;
    size = 0;
    if (!KResource::loadResource(path, buffer, size)) {
        KResource::reportIfMissing(path);
        return nullptr;
    }
    return std::unique_ptr<unsigned char[]>(buffer);
}

bool KGraphicLoader::loadPicture(const char* path, bool trueColour, bool hasAlpha, bool tiled, long loadMode,
                                 KGraphicTile* tiles) {
    if (!path) return false;
    rememberSource(path, nullptr);
    if (loadMode == kLoadUploadOnly) return loadPictureFromPtr(path, nullptr, 0, trueColour, hasAlpha, tiled, loadMode, tiles);
    if (loadMode != kLoadDecodeAndUpload && loadMode != kLoadDecodeOnly) return false;
    freePicture();
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> data = readResource(path, size);
    if (!data) return false;
    return loadPictureFromPtr(path, data.get(), size, trueColour, hasAlpha, tiled, loadMode, tiles);
}

bool KGraphicLoader::loadPictureFromPtr(const char* name, const unsigned char* data, std::size_t size,
                                        bool trueColour, bool hasAlpha, bool tiled, long loadMode,
                                        KGraphicTile* tiles) {
    if (loadMode < kLoadDecodeAndUpload || loadMode > kLoadUploadOnly) return false;
    if (loadMode != kLoadUploadOnly) {
        freePicture();
        if (!name || !decode(name, data, size, image_)) return false;
        if (loadMode == kLoadDecodeOnly) return true;
    }
    return uploadDecoded(trueColour, hasAlpha, tiled, tiles);
}

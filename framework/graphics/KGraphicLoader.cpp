// KGraphicLoader: reading, decoding and the load modes of a plain picture, and the tile table a
// tiled picture plans.
#include "framework/graphics/KGraphicLoader.h"

#include <algorithm>

#include "framework/core/KResource.h"
#include "framework/image/TextureSplice.h"

// Drives a picture load from path to back-end upload. loadPicture records the path, reads the
// bytes and hands them to loadPictureFromPtr, which decodes them into image_ and calls
// uploadDecoded, supplied by the derived class. A decode-only load stops with image_ filled, and a
// later upload-only load starts from there. planTiles stands apart as a helper for back ends and
// sets the tile table and count that isTiled reports from.
void KGraphicLoader::rememberSource(const char* path, const char*) { sourcePath_ = path; }

bool KGraphicLoader::decode(const char* name, const unsigned char* data, std::size_t size, KImage& into) {
    long format = KImage::getFormatFromName(name);
    // An unknown ending gives -1, below kImageFormatBmp (0), so the range test rejects it too.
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
    // Upload-only reads no file and leaves before freePicture, because the pixels come from an
    // earlier decode-only load.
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

int KGraphicLoader::planTiles(long width, long height, const KGraphicTile* table,
                              std::array<long, kGraphicTextureSlots>& extentX,
                              std::array<long, kGraphicTextureSlots>& extentY) {
    std::array<KGraphicTile, kGraphicMaxTiles> planned{};
    int count = 0;
    if (table) {
        // The table ends at the first record whose x2 is not greater than x1, or at
        // kGraphicMaxTiles if no such record comes.
        while (count < kGraphicMaxTiles && table[count].x2 > table[count].x1) {
            planned[static_cast<std::size_t>(count)] = table[count];
            ++count;
        }
    } else {
        count = static_cast<int>(planSplices(width, height, planned.data()));
    }
    // Stored only after the table has been read to its end, so a table that points into tiles_
    // itself is still copied correctly.
    tiles_ = planned;
    tileCount_ = count;
    int textures = 0;
    for (int i = 0; i < count; ++i) {
        const KGraphicTile& t = tiles_[static_cast<std::size_t>(i)];
        if (t.textureIndex < 0 || t.textureIndex >= kGraphicMaxTextures) continue;   // beyond the slots
        auto idx = static_cast<std::size_t>(t.textureIndex);
        // Extents only grow from the values the caller passes in. A tile with x1 = 256, x2 = 300
        // and texX = 2 needs 300 - 256 + 2 = 46.
        extentX[idx] = std::max(extentX[idx], static_cast<long>(t.x2 - t.x1 + t.texX));
        extentY[idx] = std::max(extentY[idx], static_cast<long>(t.y2 - t.y1 + t.texY));
        // The result is the highest index plus one, so tiles on textures 0 and 2 give 3.
        textures = std::max(textures, t.textureIndex + 1);
    }
    return textures;
}

// KGraphicLoader: the loading path every picture back end shares: the file read through the
// resources (a missing one reported), its bytes decoded by the format its name gives, and the
// decoded image handed to the back end's upload.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "framework/graphics/KGraphic.h"
#include "framework/image/KImage.h"

class KGraphicLoader : public KGraphic {
public:
    bool isTiled() override { return tileCount_ != 0; }
    bool loadPicture(const char* path, bool trueColour, bool hasAlpha, bool tiled, long loadMode,
                     KGraphicTile* tiles) override;
    bool loadPictureFromPtr(const char* name, const unsigned char* data, std::size_t size, bool trueColour,
                            bool hasAlpha, bool tiled, long loadMode, KGraphicTile* tiles) override;

protected:
    // Remembers where a load came from, for reloading; maskPath is null for a plain picture.
    virtual void rememberSource(const char* path, const char* maskPath);
    // Makes the decoded image_ the picture's textures; false (the pixels dropped) when there is none.
    virtual bool uploadDecoded(bool trueColour, bool hasAlpha, bool tiled, KGraphicTile* tiles) = 0;

    // Decodes the bytes by the format the name gives; false for an unknown format or no bytes.
    static bool decode(const char* name, const unsigned char* data, std::size_t size, KImage& into);
    // The file's bytes through the resources, or null (the missing file reported).
    static std::unique_ptr<unsigned char[]> readResource(const char* path, std::size_t& size);

    // Takes the caller's tile table (up to its end record) or one planned for the size, and gives
    // the extent each texture's tiles need in it; returns how many textures the tiles use.
    int planTiles(long width, long height, const KGraphicTile* table, std::array<long, kGraphicTextureSlots>& extentX,
                  std::array<long, kGraphicTextureSlots>& extentY);

    KImage image_;
    std::string sourcePath_;
    int tileCount_ = 0;
    std::array<KGraphicTile, kGraphicMaxTiles> tiles_{};
};

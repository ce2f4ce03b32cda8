// Pictures of the built data folder as the data tests read them: decoded from the file, with
// their size and pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/image/KImage.h"

namespace testsupport {

// Loads pictures from the built data folder into plain values that outlive the decoder; a test can
// ask first whether the folder is built, then read a picture by its relative path.
inline const std::filesystem::path& dataFolderPath() {
    static const std::filesystem::path folder = CORVANEL_BIN_DIR;
    return folder;
}

// One picture stands for the whole folder; the others are not looked for.
inline bool dataFolderBuilt() { return std::filesystem::exists(dataFolderPath() / "gfx/misc/title.png"); }

struct DataPicture {
    int width = 0, height = 0;
    bool decoded = false;
    std::vector<std::uint32_t> pixels;
    // Rows lie end to end with alpha in the top byte: at width 4, (1, 2) is pixel 9, and
    // 0x80FFFFFF there gives 128. The point must lie inside a decoded picture.
    int alphaAt(int x, int y) const { return static_cast<int>(pixels[static_cast<std::size_t>(y * width + x)] >> 24); }
};

// A file that can't be opened gives 0 by 0, decoded false and no pixels.
inline DataPicture readDataPicture(const std::string& relative) {
    DataPicture p;
    std::ifstream in(dataFolderPath() / relative, std::ios::binary);
    if (!in) return p;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    KImage image;
    p.decoded = image.decodeImage(bytes.data(), bytes.size(), KImage::getFormatFromName(relative.c_str()));
    p.width = image.getWidth();
    p.height = image.getHeight();
    // Copied because image and its buffer end with this call.
    if (p.decoded && image.getPixels()) p.pixels.assign(image.getPixels(), image.getPixels() + p.width * p.height);
    return p;
}

}  // namespace testsupport

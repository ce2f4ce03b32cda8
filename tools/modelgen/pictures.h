// The pictures of the scenery: board digits, stall plate numbers, shadows, the tote's front, the
// crowd's clothes and the autumn trees.
#pragma once

#include <filesystem>
#include <string>

#include "tools/modelgen/geometry.h"

namespace modelgen {

// The stall plates' picture: numbers 1 to 64, eight a row, number m in column (m - 1) % 8 and row
// (m - 1) / 8; plate 1 covers the first cell, a little inside its edges.
constexpr const char* kStallNumbers = "stall numbers.png";
constexpr Cell kPlateCell{0.006f, 0.006f, 0.119f, 0.119f};

// The crowd's clothes: 4 x 4 cells, each a figure's colours from hair (top) to shoes (bottom).
constexpr const char* kCrowdClothes = "man2.jpg";
// Where a person's part falls in v inside a cell's 0..1.
struct ClothesBand {
    float v0, v1;
};
constexpr ClothesBand kHair{0.0f, 0.08f}, kSkin{0.1f, 0.24f}, kTop{0.27f, 0.56f}, kLegs{0.59f, 0.9f},
    kShoes{0.92f, 1.0f};

constexpr int kAutumnPictures = 4;
std::string autumnPicture(int i);  // "autumn1.png" ...

struct PictureFonts {
    std::string bold;
};

// Each writes its picture(s) under the data folder; false when one cannot be written.
bool writeBoardDigits(const std::filesystem::path& data, const PictureFonts& fonts);
bool writeStallNumbers(const std::filesystem::path& path, const PictureFonts& fonts);
bool writeShadowBlob(const std::filesystem::path& path);
bool writeHorseShadows(const std::filesystem::path& path);
bool writeToteFront(const std::filesystem::path& path, const PictureFonts& fonts);
bool writeCrowdClothes(const std::filesystem::path& path);
// One figure's clothes over the whole picture, for the animated crowd's pictures 1 to 7.
bool writeCrowdFigure(const std::filesystem::path& path, int variant);
bool writeAutumnPictures(const std::filesystem::path& folder);

}  // namespace modelgen

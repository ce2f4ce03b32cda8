// The retained jockeys screen's panels (see jockey_hiring_pictures.cpp).
#pragma once

#include <filesystem>

namespace artgen {

bool writeJockeyHiringPictures(const std::filesystem::path& out);

}  // namespace artgen

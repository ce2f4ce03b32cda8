// The water effect's textures (see water_textures.cpp).
#pragma once

#include <filesystem>

namespace artgen {

bool writeWaterTextures(const std::filesystem::path& out);

}  // namespace artgen

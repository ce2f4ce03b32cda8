// The stable-yard picture's layers (see stables.cpp).
#pragma once

#include <filesystem>

namespace artgen {

bool writeStablePictures(const std::filesystem::path& out);

}  // namespace artgen

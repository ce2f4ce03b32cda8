// The pictures of the information screens (see info_backdrops.cpp).
#pragma once

#include <filesystem>

namespace artgen {

bool writeInfoBackdrops(const std::filesystem::path& out);

}  // namespace artgen

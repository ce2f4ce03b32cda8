// The buttons, table and tab icons and region badges the screens ask for by number (see
// numbered_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeNumberedPictures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

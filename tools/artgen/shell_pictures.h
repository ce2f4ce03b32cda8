// The pictures of the menu bar's buttons, the busy and day-skip pictures (see shell_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeShellPictures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

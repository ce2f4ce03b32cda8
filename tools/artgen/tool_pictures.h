// The pictures of the race kit, league and editor screens: their image buttons, the table icons
// of files, horses and legends, and the kit's title line (see tool_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeToolPictures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

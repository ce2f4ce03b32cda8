// The pictures of the shared screen drawing and the save-slot screen (see screen_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

#include "tools/artgen/canvas.h"

namespace artgen {

// A small square table badge with a letter.
Canvas letterBadge(const std::string& bold, const std::string& letter, const Colour& colour);

bool writeScreenPictures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

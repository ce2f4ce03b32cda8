// The pictures of the shared screen drawing and the save-slot screen (see screen_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeScreenPictures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

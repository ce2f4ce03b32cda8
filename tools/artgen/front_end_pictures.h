// The pictures of the front end and the race-day hub (see front_end_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeFrontEndPictures(const std::filesystem::path& out, const std::string& bold, const std::string& regular);

}  // namespace artgen

// The pictures of the information pages: the newspaper's masthead strip and link bullet, the
// light portrait frame and the summary panels' name field (see info_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeInfoPictures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

// Panels and icons of the stable, auction and betting pages (see page_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writePagePictures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

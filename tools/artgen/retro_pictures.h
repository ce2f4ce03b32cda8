// The pictures of the betting-shop mode: the shop, its televisions, slips and fruit machine, the
// flat above the shops and its panels (see retro_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeRetroPictures(const std::filesystem::path& out, const std::string& bold, const std::string& regular);

}  // namespace artgen

// The pop-ups' and small widgets' pictures (see extras.cpp).
#pragma once

#include <filesystem>

namespace artgen {

bool writeExtraPictures(const std::filesystem::path& out);

}  // namespace artgen

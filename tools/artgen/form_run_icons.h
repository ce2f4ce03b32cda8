// The table icons of the form-book runs and the season editor (see form_run_icons.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeFormRunIcons(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

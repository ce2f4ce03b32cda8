// The table icons of the declarations and training screens (see stable_table_icons.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeStableTableIcons(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

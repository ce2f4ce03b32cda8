// The stable screens' pictures: each region's map drawn from its map window and its
// racecourses' map positions, the world picture, the route dot, and the bullets of the world
// map and the stable menu.
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

// dbFolder holds localities.db and a folder of racecourses.db per region.
bool writeStableScreenPictures(const std::filesystem::path& out, const std::filesystem::path& dbFolder,
                           const std::string& bold, const std::string& regular);

}  // namespace artgen

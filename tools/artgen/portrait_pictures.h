// The portraits: horses by coat kind and variant, the people of the database by name, the
// tipsters, and the fall-back faces (see portrait_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// The names of a people database file (_jockeys.db, _trainers.db, _owners.db): every line that
// starts a name, with a leading "number," taken off; weight and number lines are skipped.
std::vector<std::string> databaseNames(const std::filesystem::path& file);

// dbSource holds the region folders (GB, IRE, FR, USA) whose people get a portrait each.
bool writePortraitPictures(const std::filesystem::path& out, const std::filesystem::path& dbSource);

}  // namespace artgen

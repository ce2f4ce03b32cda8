// The course and terrain editors' pictures: the scroll bar's groove and thumb, the start and
// finish line posts' faces, the wait screen and the layer list's icons (see editor_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeEditorPictures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

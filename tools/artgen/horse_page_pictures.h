// The horse page's pictures: the condition panel, the form chart's back and its point icons,
// and the icons under the condition bars.
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeHorsePagePictures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

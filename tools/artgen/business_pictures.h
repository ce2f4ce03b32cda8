// The pictures of the mailbox, owner and breeding screens (see business_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

namespace artgen {

bool writeBusinessPictures(const std::filesystem::path& out, const std::string& bold);

}  // namespace artgen

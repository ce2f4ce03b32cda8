// The race view's sky and particle pictures: the 27 sky-sphere pictures, the two tiling cloud
// layers (for the scene and the sky renderer's texture folders) and the rain, glow, fence-hit and
// smoke particles (see sky_pictures.cpp).
#pragma once

#include <filesystem>

namespace artgen {

bool writeSkyPictures(const std::filesystem::path& out);

}  // namespace artgen

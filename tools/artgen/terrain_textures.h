// The ground textures of the race view's terrain: the grass base "3D/terrain/1.jpg", the dirt
// layer "3D/terrain/dirt.jpg", their normal maps ("1_n.jpg", "dirt_n.jpg") and the shared detail
// texture "3D/detail.jpg", each seamless.
#pragma once

#include <filesystem>

namespace artgen {

bool writeTerrainTextures(const std::filesystem::path& out);

}  // namespace artgen

// The animated crowd person: one skinned mesh of 68-byte vertices (position, normal, colour, a
// two-float texture set, then four bone weights and four bone numbers) over a skeleton of 29
// bones, facing -z, with a looping cheer; its animation texture baked by the engine into
// "animated_crowd.dat".
#pragma once

#include <filesystem>

#include "tools/modelgen/model.h"

namespace modelgen {

constexpr int kAnimatedCrowdPictures = 7;
constexpr int kCrowdBones = 29;
constexpr int kCheerFrames = 60;

// Writes 3D/crowd/animated_crowd.k3d and 3D/crowd/animated_crowd.dat under the data folder.
bool writeAnimatedCrowd(const std::filesystem::path& data, WriteTally& tally);

}  // namespace modelgen

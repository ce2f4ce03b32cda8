// The entity browser's previews: a small view of a model, drawn by a plain software rasteriser
// (flat-lit triangles, depth-buffered, coloured by their paint), written as name_preview.jpg.
#pragma once

#include <filesystem>

#include "tools/modelgen/model.h"

namespace modelgen {

constexpr int kPreviewSize = 128;

bool writePreview(const Model& model, const std::filesystem::path& path);

}  // namespace modelgen

// The engine record behind a model, for the models that change their meshes before they are
// written (the skinned crowd person).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine3d/core/object_record.h"
#include "tools/modelgen/model.h"

namespace modelgen {

std::unique_ptr<objectRecord> buildObject(const Model& model);
bool writeObject(const objectRecord* object, const std::filesystem::path& root, const std::string& relative,
                 WriteTally& tally);

}  // namespace modelgen

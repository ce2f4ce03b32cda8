// The engine's own model file: one whole object (frame tree with a mesh per frame, animation
// sets, user bytes) as a stream of tagged records. The same image serves loading, saving and
// copying an object in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/core/model_files.h"
#include "engine3d/core/object_record.h"

constexpr int32_t kK3dVersion = 1062;
constexpr const char* kK3dIdentifier = "K3DZN6";

// The image of an object, sized by a counting pass and written in one buffer; false (out
// emptied) when a part of the object cannot be written as the format says.
bool k3dBuildImage(const objectRecord* object, std::vector<uint8_t>& out);
// A new object from an image; null for a wrong identifier or a damaged or truncated image.
// Meshes are of the render mode's class, so parsing needs one installed.
std::unique_ptr<objectRecord> k3dParseImage(const uint8_t* bytes, size_t length);
std::unique_ptr<objectRecord> k3dParseFromMemory(const uint8_t* begin, const uint8_t* end);
// The whole file; false when it cannot be read.
bool k3dReadFile(const char* path, std::vector<uint8_t>& out);

// The two in the form of the engine's model readers.
bool k3dReadImage(std::unique_ptr<objectRecord>& out, const uint8_t* begin, const uint8_t* end);
bool k3dWriteImage(const objectRecord* object, std::vector<uint8_t>& out);
// The model file readers of the engine's object loading, copying and saving.
modelFileReaders k3dModelReaders();

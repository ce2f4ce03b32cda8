// Model files and in-memory model images: the readers and writers of the model formats plug in
// here. The .k3d reader and writer are in from the start; without a reader, every load, save and
// image copy answers false.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/core/object_record.h"

struct modelFileReaders {
    // Parses a .k3d image into a new record; false when it does not match or a block fails.
    bool (*readImage)(std::unique_ptr<objectRecord>& out, const uint8_t* begin, const uint8_t* end) = nullptr;
    bool (*writeImage)(const objectRecord* object, std::vector<uint8_t>& out) = nullptr;
    // Loads a .x file into the loader's temporary object.
    const objectRecord* (*xFileLoad)(const char* path) = nullptr;
    void (*xFileRelease)() = nullptr;
};
extern modelFileReaders modelReaders;

bool objectLoadModelFile(const char* path, std::unique_ptr<objectRecord>& out);
// Refuses to overwrite an existing file.
bool objectSaveModelFile(const char* path, objectRecord* object, bool restoreVertices);
bool objectCopyByImage(std::unique_ptr<objectRecord>& out, const objectRecord* object);
bool objectReadImage(std::unique_ptr<objectRecord>& out, const uint8_t* begin, const uint8_t* end);
// Deletes the file and writes the buffer as its new contents.
bool k3dWriteFile(const std::vector<uint8_t>& buffer, const char* path);

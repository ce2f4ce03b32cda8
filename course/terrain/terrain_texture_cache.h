// The ground textures that every tile of a course shares, looked up by exact file name and
// loaded from the program's 3D/terrain folder on first use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine3d/core/image.h"

class cTerrainTextureCache {
public:
    struct entry {
        char name[256] = {};
        std::unique_ptr<cImageData> texture;  // null when the picture did not load
    };

    cTerrainTextureCache();
    ~cTerrainTextureCache() { clear(); }
    cTerrainTextureCache(const cTerrainTextureCache&) = delete;
    cTerrainTextureCache& operator=(const cTerrainTextureCache&) = delete;

    // The texture of the entry with exactly that name, loading a new entry when none has it.
    cImageData* get(const char* name);
    // A new entry for name, whether or not one exists.
    cImageData* add(const char* name);
    void clear();
    int count() const { return static_cast<int>(entries.size()); }

    std::string folder;  // the program's 3D/terrain folder
    std::vector<entry> entries;
};

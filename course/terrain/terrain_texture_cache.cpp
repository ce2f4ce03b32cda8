/*
 * Finds textures by a linear walk over the entries and loads a picture when its name is first
 * asked for. The cache owns the textures: callers borrow pointers that end with clear or the cache
 * itself.
 */
#include "course/terrain/terrain_texture_cache.h"

#include <cstdio>
#include <cstring>

#include "engine3d/core/image_table.h"
#include "framework/core/KMiscTools.h"

cTerrainTextureCache::cTerrainTextureCache() {
    const char* program = KMiscTools::getExecutableFolder();
    folder = std::string(program ? program : ".") + "/3D/terrain";
}

cImageData* cTerrainTextureCache::get(const char* name) {
    if (!name) return nullptr;
    for (entry& e : entries)
        if (std::strcmp(e.name, name) == 0) return e.texture.get();
    return add(name);
}

cImageData* cTerrainTextureCache::add(const char* name) {
    entry e;
    std::snprintf(e.name, sizeof e.name, "%s", name ? name : "");
    cImage* loader = imageLoader();
    // A missing picture leaves the layer untextured, as does a name without a file.
    if (loader && e.name[0]) e.texture = loader->loadSimple((folder + "/" + e.name).c_str());
    // An entry without a texture is kept too, so a later get of that name does not try the disk
    // again.
    entries.push_back(std::move(e));
    return entries.back().texture.get();
}

void cTerrainTextureCache::clear() { entries.clear(); }

// Square light-map texture pages: packing charts with a rectangle-splitting tree, copying lit
// lumels in, turning a page into texels, and writing light-map coordinates and texture slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "course/lightmap/lightmap_geometry.h"

struct IDirect3DTexture9;

struct LightMapPageNode {
    int x = 0, y = 0, width = 0, height = 0;
    bool split = false;
    bool committed = false;
    std::unique_ptr<LightMapPageNode> left, right;

    // The placement of a w x h rectangle, or null.
    LightMapPageNode* insert(int w, int h);
    void commitAll();
    // Drops what the last failed object took from a fresh tree.
    void rollBack();
};

struct LightMapPage {
    LightMapPage(int width, int height);
    int width, height;
    bool empty = true;
    std::vector<lightmap::Rgb> lumels;  // column-major
    LightMapPageNode tree;
    std::string name = "0";

    lightmap::Rgb& lumel(int column, int row) { return lumels[static_cast<size_t>(column) * height + row]; }
    // Texels as 0xAARRGGBB, rows from the top: bright lumels opaque-free, dark ones a shadow texel.
    std::vector<uint32_t> texels() const;
};

namespace lightmap {

// A lumel's texel: alpha 0 with its colour, or 0x50000000 when any channel is below 100.
uint32_t lumelTexel(const Rgb& c);

// Packs the object's charts into the pages from the first on (appending pages as needed); false
// when they do not fit a fresh page.
bool packObject(LightMapObject& object, std::vector<std::unique_ptr<LightMapPage>>& pages, int border);
void copyLumelsToPage(LightMapObject& object, int border);
void writeLightMapCoordinates(LightMapObject& object);
// Puts the page into the mesh's texture slots; the error text when the slots do not allow it.
std::string applyTextureSlots(LightMapObject& object);
// A managed A8R8G8B8 texture holding the page; the error text on failure.
IDirect3DTexture9* pageTexture(const LightMapPage& page, std::string& error);

}  // namespace lightmap

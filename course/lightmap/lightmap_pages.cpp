/*
 * Packs the charts of an object onto shared pages, then transfers the results to the page, the
 * mesh and a texture. packObject comes first: it sets the page and chart positions that
 * copyLumelsToPage, writeLightMapCoordinates and applyTextureSlots read, and these do nothing
 * while the object has no page. Space on a page is tracked by a tree of rectangles, in which a
 * split node holds one chart and its two children cover the rest. pageTexture works from the
 * finished page alone.
 */
#include "course/lightmap/lightmap_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "course/lightmap/engine_access.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/vertex_format.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9.h"

extern IDirect3DDevice9* g_d3d9Device;

// Searches the left subtree first, then continues down the right until a free leaf is large
// enough. The returned node's x and y are the placed corner, while its width and height remain
// those of the whole area before the split.
LightMapPageNode* LightMapPageNode::insert(int w, int h) {
    LightMapPageNode* node = this;
    while (node->split) {
        if (LightMapPageNode* placed = node->left->insert(w, h)) return placed;
        node = node->right.get();
    }
    if (node->width <= 0 || node->height <= 0 || w > node->width || h > node->height) return nullptr;
    node->left = std::make_unique<LightMapPageNode>();
    node->right = std::make_unique<LightMapPageNode>();
    auto set = [](LightMapPageNode& n, int x, int y, int width, int height) {
        n.x = x, n.y = y, n.width = width, n.height = height;
    };
    // The larger of the two relative sizes decides the direction of the cut. Placing 60 by 20 in
    // 100 by 100 compares 0.6 with 0.2, leaving 40 by 20 beside it and the full-width 100 by 80
    // below. A leftover of zero width or height is refused by the test above.
    if (static_cast<float>(w) / node->width > static_cast<float>(h) / node->height) {
        set(*node->left, node->x + w, node->y, node->width - w, h);
        set(*node->right, node->x, node->y + h, node->width, node->height - h);
    } else {
        set(*node->left, node->x, node->y + h, w, node->height - h);
        set(*node->right, node->x + w, node->y, node->width - w, node->height);
    }
    node->split = true;
    return node;
}

void LightMapPageNode::commitAll() {
    committed = true;
    if (left) left->commitAll();
    if (right) right->commitAll();
}

void LightMapPageNode::rollBack() {
    if (!split) return;
    if (left && right && left->committed && right->committed) return;
    left.reset();
    right.reset();
    split = false;
}

LightMapPage::LightMapPage(int w, int h)
    : width(w), height(h), lumels(static_cast<size_t>(w) * h) {
    tree.width = w;
    tree.height = h;
    tree.committed = true;
}

// Lumels are stored column by column but a texture is read row by row, so the indices are
// transposed here.
std::vector<uint32_t> LightMapPage::texels() const {
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            out[static_cast<size_t>(row) * width + column] =
                lightmap::lumelTexel(lumels[static_cast<size_t>(column) * height + row]);
    return out;
}

namespace lightmap {

// Channels are rounded, then clamped, so 0.5 gives 128 and 1.5 gives 255. One channel below 100 is
// enough to replace the whole colour with the fixed texel; other colours have a zero top byte.
uint32_t lumelTexel(const Rgb& c) {
    auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
    const uint32_t r = channel(c.r), g = channel(c.g), b = channel(c.b);
    if (r < 100 || g < 100 || b < 100) return 0x50000000u;
    return (r << 16) | (g << 8) | b;
}

// Keeps all charts of an object on one page, trying the pages in order and adding one of the first
// page's size when none is left. Failure on an empty page returns false, which also ends the loop.
// The list must hold a page at the start, as its size comes from there.
bool packObject(LightMapObject& object, std::vector<std::unique_ptr<LightMapPage>>& pages, int border) {
    if (pages.empty()) return false;
    const int width = pages.front()->width, height = pages.front()->height;
    for (size_t p = 0;; ++p) {
        if (p == pages.size()) pages.push_back(std::make_unique<LightMapPage>(width, height));
        LightMapPage& page = *pages[p];
        bool placedAll = true;
        for (auto& chart : object.charts) {
            LightMapPageNode* at = page.tree.insert(chart->gridWidth, chart->gridHeight);
            if (!at) {
                placedAll = false;
                break;
            }
            // Points at the first lumel inside the border; a node at (60,0) with border 1 gives
            // (61,1). These values count only once object.page is set, since a failed attempt
            // leaves them behind.
            chart->pageX = at->x + border;
            chart->pageY = at->y + border;
        }
        if (placedAll) {
            page.tree.commitAll();
            page.empty = false;
            // The pointer survives later growth of the list, because each page is a separate heap
            // object.
            object.page = &page;
            return true;
        }
        page.tree.rollBack();
        if (page.empty) return false;
    }
}

void copyLumelsToPage(LightMapObject& object, int border) {
    if (!object.page) return;
    LightMapPage& page = *object.page;
    for (auto& chart : object.charts) {
        for (int i = 0; i < chart->gridWidth; ++i)
            for (int k = 0; k < chart->gridHeight; ++k) {
                // Steps back over the border, so the border lumels are copied along with the
                // interior.
                const int column = chart->pageX - border + i, row = chart->pageY - border + k;
                if (column < 0 || row < 0 || column >= page.width || row >= page.height) continue;
                const size_t at = static_cast<size_t>(i) * chart->gridHeight + k;
                if (at < chart->colours.size()) page.lumel(column, row) = chart->colours[at];
            }
        // The page now holds the colours, so the chart's copy is freed and a second call would
        // copy nothing.
        chart->colours.clear();
        chart->colours.shrink_to_fit();
    }
}

void writeLightMapCoordinates(LightMapObject& object) {
    if (!object.page || !object.mesh) return;
    K3D::cMesh& mesh = *object.mesh;
    vertexLayout layout;
    if (!mesh.getVertexFormat(layout) || layout.bytes <= 0) return;
    const int set = object.texCoordSet;
    // Both offsets being zero marks a set the vertex format lacks; writing there would overwrite
    // the start of the vertex.
    if (!layout.tex[set][0] && !layout.tex[set][1]) return;
    const float w = static_cast<float>(object.page->width), h = static_cast<float>(object.page->height);
    for (auto& chart : object.charts)
        for (auto& poly : chart->polygons)
            for (int c = 0; c < 3; ++c) {
                const size_t offset = static_cast<size_t>(poly->meshVertex[c]) * layout.bytes;
                if (offset + layout.bytes > mesh.vertices.size()) continue;
                float* vertex = reinterpret_cast<float*>(mesh.vertices.data() + offset);
                const Vec3& p = poly->vertex[c];
                // Turns a world position into lumels from the chart's corner, then into a fraction
                // of the page. With minU 1.0, lumel size 0.5, pageX 61 and width 256, a position
                // of 2.3 gives (2.6 + 61) / 256, about 0.248.
                vertex[layout.tex[set][0]] = ((p[poly->axisU] - chart->minU) / chart->lumelSize + chart->pageX) / w;
                vertex[layout.tex[set][1]] = ((p[poly->axisV] - chart->minV) / chart->lumelSize + chart->pageY) / h;
            }
    mesh.verticesChanged = 1;
}

// Returns an empty string on success and an error text otherwise. An explicit object changes just
// its own slot; any other gets the light map in slot 0 and its base texture in slot 1.
std::string applyTextureSlots(LightMapObject& object) {
    if (!object.page || !object.mesh) return {};
    K3D::cMesh& mesh = *object.mesh;
    if (mesh.stages.empty()) return "Invalid Texture List";
    const int count = static_cast<int>(mesh.stages.size());
    if (!object.isExplicit && count < 2) {
        char text[64];
        std::snprintf(text, sizeof text, "Not Enough Texture Stages (%d)", count);
        return text;
    }
    const int t = object.isExplicit ? object.stage : 0;
    if (t >= count) return "Invalid Texture List";
    // Must precede the writes to slot 0, which would otherwise destroy the base texture when stage
    // is 0.
    if (!object.isExplicit && object.stage >= 0 && object.stage < count) mesh.stages[1] = mesh.stages[object.stage];
    textureStage& slot = mesh.stages[t];
    slot.stageIndex = t;
    slot.image = 0;
    slot.texture = nullptr;
    std::snprintf(slot.fileName, sizeof slot.fileName, "%s", object.page->name.c_str());
    // The saved page is loaded as an image of its own so that the slot holds a live texture.
    if (meshImages.findOrLoad && meshImages.data) {
        const int image = meshImages.findOrLoad(object.page->name.c_str(), 0);
        if (image) slot.image = image, slot.texture = meshImages.data(image);
    }
    slot.colourArg1 = 2;
    slot.colourArg2 = 0;
    slot.addressU = slot.addressV = 3;
    slot.magFilter = slot.minFilter = 2;
    slot.mipFilter = 0;
    slot.texCoordIndex = 10 + t;
    if (!object.isExplicit) {
        textureStage& base = mesh.stages[1];
        base.stageIndex = 1;
        base.colourOp = 4;
        base.colourArg1 = 2;
        base.colourArg2 = 1;
        base.texCoordIndex = 10;
        mesh.stages[0].texCoordIndex = 11;
        // Clears the remaining slots, including the one whose texture was copied to slot 1.
        for (int i = 2; i < count; ++i) {
            textureStage& s = mesh.stages[i];
            s.stageIndex = i;
            s.colourOp = 1;
            s.colourArg1 = 2;
            s.colourArg2 = 1;
            s.image = -1;
            s.texture = nullptr;
        }
    }
    mesh.stageCount = count;
    mesh.uploadPending = 1;
    return {};
}

void copyTextureLevel0(IDirect3DTexture9* source, IDirect3DTexture9* target) {
    IDirect3DSurface9 *from = nullptr, *to = nullptr;
    source->GetSurfaceLevel(0, &from);
    target->GetSurfaceLevel(0, &to);
    // Null rectangles copy the whole surface. GetSurfaceLevel adds a reference to each surface,
    // hence the releases below.
    if (from && to) D3DXLoadSurfaceFromSurface(to, nullptr, nullptr, from, nullptr, nullptr, D3DX_DEFAULT, 0);
    if (from) from->Release();
    if (to) to->Release();
}

// Returns a texture whose reference belongs to the caller, or null with the reason in error. Each
// failure after the first creation releases that texture before returning.
IDirect3DTexture9* pageTexture(const LightMapPage& page, std::string& error) {
    IDirect3DDevice9* device = g_d3d9Device;
    IDirect3DTexture9* first = nullptr;
    if (!device || device->CreateTexture(page.width, page.height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &first,
                                         nullptr) != D3D_OK) {
        error = "Error Creating Light Map Texture";
        return nullptr;
    }
    D3DSURFACE_DESC desc{};
    if (first->GetLevelDesc(0, &desc) != D3D_OK) {
        first->Release();
        error = "Error Getting Texture Description";
        return nullptr;
    }
    D3DLOCKED_RECT locked{};
    if (first->LockRect(0, &locked, nullptr, 0) != D3D_OK) {
        first->Release();
        error = "Error Locking Texture";
        return nullptr;
    }
    const std::vector<uint32_t> texels = page.texels();
    // Copied row by row because the locked pitch may exceed the width in bytes.
    for (int row = 0; row < page.height; ++row)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                    &texels[static_cast<size_t>(row) * page.width], static_cast<size_t>(page.width) * 4);
    first->UnlockRect(0);
    IDirect3DTexture9* second = nullptr;
    if (device->CreateTexture(page.width, page.height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &second, nullptr) !=
        D3D_OK) {
        first->Release();
        error = "Failed To Create DDS Texture";
        return nullptr;
    }
    copyTextureLevel0(first, second);
    first->Release();
    return second;
}

}  // namespace lightmap

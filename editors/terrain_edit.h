// The ground tile the terrain editor works on: the Direct3D 9 tile plus a highlight copy of its
// vertex grid (heights follow every height brush, colours carry the red selection), height
// brushes over circles and quadrilaterals, painting of the selected layer's blend map, a light
// texture for night lighting, periodic relighting of the vertex colours, and the editor's
// wireframe drawn over the tile.
#pragma once

#include <cstdint>
#include <vector>

#include "course/terrain/terrain_dx.h"

class TerrainEditor;

struct EditPoint {
    float x = 0.0f, z = 0.0f;
};

class cTerrainEdit : public cTerrainDX {
public:
    static constexpr int kLightTextureSize = 128;
    static constexpr uint32_t kLightTexelDark = 0x19191919u;

    cTerrainEdit(cTerrainTextureCache* cache, TerrainEditor* editor);
    ~cTerrainEdit() override;

    void createFlat(float originX, float originZ, float width, float depth) override;
    // The highlight copy becomes the whole grid.
    void snapshotVertices() override { syncHighlightCopy(); }
    void syncHighlightCopy();
    bool addLayer(const char* name, const char* fileName) override;

    // Height brushes: inside a circle the x-z distance is below the radius.
    void flattenCircle(float x, float z, float radius, bool average);
    // An amount of exactly 0 flattens the circle to height 0.
    void raiseCircle(float x, float z, float radius, float amount);
    void highlightCircle(float x, float z, float radius, uint32_t colour);
    void flattenQuad(const EditPoint corners[4], bool average);
    void raiseQuad(const EditPoint corners[4], float amount);
    void highlightQuad(const EditPoint corners[4]);

    // Blend painting on the editor's selected layer; paint value 255 adds weight, anything else
    // removes it.
    void paintBlendCircle(float x, float z, int paintValue, bool hard);
    void paintBlendPolygon(const std::vector<EditPoint>& points, int paintValue, bool straight);
    void paintBlendQuad(const EditPoint corners[4], int paintValue);
    void paintBlendRect(float left, float top, float right, float bottom, int paintValue, bool hard);
    // The layer's name becomes the path's file name, its texture the cache's.
    void setLayerTexture(int layer, const char* path);

    void clearLightTexture();
    void paintLightSpot(float x, float z, int radius);
    const std::vector<uint32_t>& lightTexels() const { return lightTexels_; }

    // Relights every 51 frames, refreshes the vertex buffer, draws the tile and the editor's
    // wireframe.
    void renderEdit();
    void shadeVertices();

    // The blend weight of a layer at a world point (0 outside or without a map); for tools and
    // tests that read what was painted.
    int blendWeightAt(int layer, float x, float z);

    std::vector<TerrainVertex> highlightVertices;
    TerrainEditor* editor = nullptr;
    bool gridVisible = true;
    int32_t framesSinceShade = 0;
    bool heightsChanged = false;   // by a brush since the last shading

private:
    bool vertexInQuad(const TerrainVertex& v, const EditPoint corners[4]) const;
    template <typename Inside> void flattenWhere(const Inside& inside, bool average);
    template <typename Inside> void raiseWhere(const Inside& inside, float amount);
    // Locks the selected layer's blend map and calls visit(bits, pitch, layer); false when it
    // cannot.
    template <typename Visit> bool withSelectedBlend(const Visit& visit);
    void updateTexel(uint8_t* bits, int pitch, int column, int row, float strength, bool painting);
    void drawWireframe();

    std::vector<uint32_t> lightTexels_;
};

// The even-odd crossing test on x and z.
bool pointInPolygon(const std::vector<EditPoint>& polygon, float x, float z);

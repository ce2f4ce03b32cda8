// A racecourse's ground: the grid of tiles read from the course's terrain folder (from its
// _terrain.dat pack, else loose files), the texture cache they share, the detail texture, the
// light-mapped scenery listed in the folder, and the per-frame culling that decides which tiles
// are seen and draws them grouped by layer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "course/terrain/terrain.h"
#include "course/terrain/terrain_texture_cache.h"
#include "engine3d/core/maths_vector.h"
#include "engine3d/render/render_world.h"

struct objectRecord;

// The terrain editor's side of the manager (the editor builds on the course library): its tool
// object is handed in and owned by the manager.
class cTerrainEditorTool {
public:
    virtual ~cTerrainEditorTool() = default;
    virtual void update() = 0;
    // The editor tile's own drawing of a tile that passed the box test.
    virtual void drawTile(cTerrain& tile) = 0;
    virtual void addPaletteTexture(const char* name) = 0;
    // True once with the new grid size when the editor asked for one.
    virtual bool takeNewGridSize(int& tilesAcross, int& tilesDown) = 0;
};

// Makes a tile bound to the cache; the default makes cTerrainDX under render mode 3 and
// cTerrainDX11 under render mode 4, and none otherwise.
using TerrainTileMaker = std::function<std::unique_ptr<cTerrain>(cTerrainTextureCache*)>;
std::unique_ptr<cTerrain> makeRenderModeTile(cTerrainTextureCache* cache);

// The name of the seamless dirt texture new tiles get as their second layer.
constexpr const char* kTerrainDirtTexture = "dirt.jpg";

class cTerrainManager {
public:
    // Loads a course's ground from its terrain folder.
    cTerrainManager(const char* folder, bool editMode, TerrainTileMaker maker = makeRenderModeTile,
                    std::unique_ptr<cTerrainEditorTool> editor = nullptr);
    // The editor's new flat terrain of tilesAcross x tilesDown tiles.
    cTerrainManager(int tilesAcross, int tilesDown, float totalWidth, float totalDepth,
                    TerrainTileMaker maker = makeRenderModeTile, std::unique_ptr<cTerrainEditorTool> editor = nullptr);
    ~cTerrainManager();
    cTerrainManager(const cTerrainManager&) = delete;
    cTerrainManager& operator=(const cTerrainManager&) = delete;

    void regrid(int tilesAcross, int tilesDown);
    int tileCount() const { return tilesAcross * tilesDown; }
    cTerrain* tile(int index) const;
    cTerrain* tileAt(int column, int row) const;
    // The first tile in storage order whose closed rectangle holds the point, or -1.
    int tileIndexAt(float x, float z) const;
    // 0 where no tile holds the point.
    float getHeight(float x, float z) const;
    objectRecord* dropObjectToGround(int objectNumber);
    void alignObjectToGround(int objectNumber);
    bool pickMouse(float screenX, float screenY, float& x, float& y, float& z);

    void update();
    // Per pass: culls, shows the tiles' objects and draws the visible tiles layer by layer.
    void cullTiles();
    // The Direct3D 11 shadow pass: shows the objects of the tiles in view, draws nothing.
    void cullShadowObjects();

    void loadLightMappedObjects();
    void deleteLightMappedObjects();
    void setCloudShadow(int imageNumber, float a, float b, int c);
    void linkNeighbours();
    void stitchSeams();
    // Every tile's overlay alpha.
    void setEditorParameterAll(float value);
    // The edit-mode tool (the terrain editor), none outside edit mode.
    cTerrainEditorTool* editorTool() const { return editor_.get(); }
    // The editor's export of a tile as an engine object (its vertices with the detail coordinates
    // and the base layer's triangles); 0 when none could be made.
    int buildTileObject(int tileIndex);

    // The tile box test against the planes of the last cull.
    bool boxInView(const cTerrain& tile) const;
    void computeFrustum();

    cTerrainTextureCache* textureCache() const { return textureCache_.get(); }
    const std::vector<std::vector<cTerrain*>>& layerTileLists() const { return layerTileLists_; }
    // The marker sets of markers.dat (edit mode), each a list of positions.
    const std::vector<std::vector<Vec3>>& markerSets() const { return markerSets_; }
    const std::array<Plane, 6>& frustum() const { return frustum_; }
    int detailImageNumber() const { return detailImageNumber_; }
    int gridAcross() const { return tilesAcross; }
    int gridDown() const { return tilesDown; }
    float editorTotalWidth() const { return totalWidth_; }
    float editorTotalDepth() const { return totalDepth_; }

    bool hideFarLightMapped = true;
    std::vector<int32_t> lightMappedObjectNumbers;
    std::vector<int32_t> lightMapImageNumbers;
    std::vector<objectRecord*> lightMappedObjects;

private:
    void loadDetailImage();
    void prepareTile(cTerrain& tile);
    void buildLayerTileLists();
    void buildFlatTiles(int across, int down, float x0, float z0, float tileWidth, float tileDepth, int blendSize);
    void showAttachedObjects(cTerrain& tile) const;

    TerrainTileMaker maker_;
    std::unique_ptr<cTerrainTextureCache> textureCache_;
    std::vector<std::unique_ptr<cTerrain>> tiles_;
    std::unique_ptr<cTerrainEditorTool> editor_;
    bool editMode_ = false;
    int detailImageNumber_ = 0;
    std::array<Plane, 6> frustum_{};
    int tilesAcross = 0;
    int tilesDown = 0;
    int spareImageNumber_ = 0;
    std::string folder_;
    std::vector<std::vector<cTerrain*>> layerTileLists_;
    std::vector<std::vector<Vec3>> markerSets_;
    int cloudImageNumber_ = 0;
    float cloudA_ = 0.0f;
    float cloudB_ = 0.0f;
    int cloudC_ = 0;
    float totalWidth_ = 0.0f;
    float totalDepth_ = 0.0f;
};

// The course's ground as the frame renderer draws it. Before each pass the tiles are handed what
// they read of the renderer and the engine (terrainRenderer: the terrain effect, whether there is
// a shadow manager, the big-screen feed flag, the shadow maps and the screen size); the tiles are
// culled and drawn only while the renderer wants them (not in the depth-of-field pass).
class cTerrainRenderLink : public K3D::cRenderTerrain {
public:
    explicit cTerrainRenderLink(cTerrainManager& manager) : manager_(manager) {}
    void update() override;
    void cullTiles() override;
    float getHeight(float x, float z) override { return manager_.getHeight(x, z); }
    void setDrawTiles(bool on) override { drawTiles_ = on; }
    void cullShadowObjects() override { manager_.cullShadowObjects(); }
    // The tiles' rectangles and height ranges together; false without tiles.
    bool bounds(Vec3& minimum, Vec3& maximum) override;
    bool drawsTiles() const { return drawTiles_; }

private:
    cTerrainManager& manager_;
    bool drawTiles_ = true;
};

// The manager the Direct3D 11 shadow pass culls objects through (set by that renderer).
extern cTerrainManager* gTerrainManager;
// The grid size of the last manager built, for the editor.
extern int terrainTilesAcross;
extern int terrainTilesDown;
// cullShadowObjects through gTerrainManager; nothing without one.
void cullShadowObjects();

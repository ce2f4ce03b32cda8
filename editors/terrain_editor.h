// The terrain editor: shapes and paints a course's tiled ground. Seven tool modes (height points,
// spline sets, sculpting, painting, moving the ground, the grid size, zone polygons), a
// night-lighting build, the paint-layer list, and the save of the whole terrain folder. The
// ground manager owns it and drives it every frame: the tool step from its update, the tile
// drawing from its culling pass; the host runs the panel step while it draws the 2D overlay.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "course/markers/markers.h"
#include "course/markers/spline_markers.h"
#include "course/terrain/terrain_manager.h"
#include "editors/editor_button.h"
#include "editors/editor_scroll_bar.h"
#include "editors/terrain_edit.h"

class GuiManager;
class KGraphic;

// Fills the zero runs of a line of heights in place: an interior run becomes a straight line
// between its neighbours, a leading run a ramp up to the first point, a trailing run a ramp down.
void fillGaps(float* values, int count);

// The texture-conversion switch of the save: when set, the folder's pictures are turned into
// compressed texture files in this process before packing (off unless CORVANEL_CONVERT_TEXTURES
// is set in the environment).
extern uint8_t gConvertTextures;

class TerrainEditor : public cTerrainEditorTool {
public:
    enum Mode { kPoints = 0, kSplines = 1, kVertex = 2, kSprayPaint = 3, kMove = 4, kGridSize = 5, kZones = 6 };
    enum Brush { kCircle = 1, kBox = 2, kHardCircle = 3, kHardBox = 4, kSetPairs = 5, kAlignHeight = 6, kPoint = 7 };

    struct LayerEntry {
        char name[256] = {};
        // The picture its row shows: the layer's image, also after the image is replaced (the
        // entry keeps its name).
        std::string image;
    };

    // Spacing arguments: the Points tool spaces its grid-line spheres by a tenth of them.
    TerrainEditor(float gridSpacingA, float gridSpacingB);
    ~TerrainEditor() override;
    TerrainEditor(const TerrainEditor&) = delete;
    TerrainEditor& operator=(const TerrainEditor&) = delete;

    // The ground manager's tiles become the tile grid; the zone sets of its markers.dat are made
    // (hidden, deselected).
    void attach(cTerrainManager* terrain);
    cTerrainManager* terrain() const { return terrain_; }

    // The ground manager's side.
    void update() override { updateTools(); }
    void drawTile(cTerrain& tile) override;
    void addPaletteTexture(const char* name) override;
    bool takeNewGridSize(int& tilesAcross, int& tilesDown) override;

    // The tool step, once a frame.
    void updateTools();
    // The panel step, once a frame while the 2D overlay is drawn.
    void update(GuiManager& gui);

    void registerTile(cTerrainEdit* tile);
    void forgetTile(cTerrainEdit* tile);
    // The tile's grid was rebuilt (a load or a flat grid): its marker slots follow its size.
    void tileGridChanged(cTerrainEdit* tile);
    void addLayer(const char* imagePath, const char* layerFileText);
    // The ground pictures of the texture folder a layer can take (normal maps left out), sorted.
    std::vector<std::string> layerImages() const;
    // The image chooser over the panel: the add tile opens it for a new layer (row -1), a row's
    // image icon for that row. A picked picture is added, or becomes the row's image in every
    // tile; Escape or Cancel closes it with nothing changed.
    void openImageChooser(int row);
    bool imageChooserOpen() const { return chooserOpen_; }
    int imageChooserRow() const { return chooserRow_; }
    const std::vector<std::string>& chooserImages() const { return chooserImages_; }
    void chooseImage(const std::string& file);
    void closeImageChooser();
    // Where the chooser draws picture n (0-based) of the list: its thumbnail's top left.
    static void chooserCell(int n, int& x, int& y);
    // Replaces the image of a layer in every tile; the row keeps its name.
    void replaceLayerImage(int row, const std::string& file);
    void setActive(bool on);
    void hideBrushMarkers();
    EditorButton* findButton(const char* label);
    // Index in tiles of the first tile holding the point, edges included; -1 for none.
    int tileIndexAt(float x, float z) const;
    // True once after the Finish button.
    bool takeFinished();

    // Tools.
    void pointsTool();
    void resetPoints();
    void buildPoints();
    void splinesTool();
    void newSplineSet();
    void deleteSplineSets();
    void buildSplines();
    void newZone();
    void fillZones(bool straight);
    void buildNightLighting();
    void circleBrush(bool sculpt, bool fromToolStep);
    void boxBrush(bool sculpt);
    void pointBrush();

    // Writes the tiles, info.dat, markers.dat, splines.dat and the _terrain.dat pack of the
    // terrain folder. Everything is written into a fresh folder beside it first and swapped in
    // whole, so a failed save leaves the folder as it was; false with message set then.
    bool save(const char* workingFolder, const char* terrainFolder, std::string* message = nullptr);

    int mode() const { return mode_; }
    void setMode(int m) { mode_ = m; }
    int brush() const { return brush_; }
    void setBrush(int b) { brush_ = b; }
    int sculptOp() const { return sculptOp_; }
    void setSculptOp(int op) { sculptOp_ = op; }
    int selectedLayer() const { return selectedLayer_; }
    void setSelectedLayer(int layer) { selectedLayer_ = layer; }
    float brushRadius() const { return brushRadius_; }
    void setBrushRadius(float r) { brushRadius_ = r; }
    bool layerEdit() const { return layerEdit_; }
    bool isActive() const { return active_; }
    bool gridLinesOn() const { return gridLines_; }
    // The image of the overlay picture laid over the ground; -1 for none.
    int overlayImage() const { return overlayImage_; }
    void setOverlayImage(int image) { overlayImage_ = image; }
    int leftButton() const { return leftButton_; }
    EditorScrollBar& scrollBar() { return *scrollBar_; }
    int rightButton() const { return rightButton_; }
    const std::vector<cTerrainEdit*>& tiles() const { return tiles_; }
    const std::vector<LayerEntry>& layers() const { return layers_; }
    const std::vector<std::unique_ptr<course::cMarkers>>& zones() const { return zones_; }
    const std::vector<std::unique_ptr<course::cSplineMarkers>>& splineSets() const { return splineSets_; }
    std::vector<std::unique_ptr<course::cSplineMarkers>>& splineSets() { return splineSets_; }
    // The height-marker object of a tile's vertex, 0 for none.
    int pointMarker(int tile, int vertex) const;
    bool cursorOnGround() const { return cursorHit_; }
    Vec3 cursor() const { return cursor_; }
    // The course's lights for the night-lighting build: position, rotation about the vertical,
    // scale, up and right vectors.
    struct Light {
        Vec3 position, scale{1, 1, 1}, up{0, 1, 0}, right{1, 0, 0};
        float angle = 0.0f;
    };
    std::vector<Light> lights;
    struct NightQuad {
        int32_t object = 0;
        float width = 0, height = 0, x = 0, y = 0, z = 0, angle = 0;
    };
    const std::vector<NightQuad>& nightQuads() const { return nightQuads_; }

    // Selection state of the Points tool, process-wide as the tool keeps it.
    static int grabbedVertex, selectedVertex, selectedTile;

private:
    void readButtons();
    void placeCursor();
    void moveTerrain();
    void applyLabel(const std::string& label);
    void drawLayerList(GuiManager& gui, int firstRowY);
    void drawPointHeights(GuiManager& gui);
    void stepLayerEdit();
    void swapLayers(int a, int b);
    void deleteLayer(int layer);
    void gridSizeBoxes(GuiManager& gui);
    cTerrainEdit* gridTile(int column, int row) const;
    bool mouseIn3D() const;
    void drawImageChooser(GuiManager& gui);
    void drawThumbnail(const std::string& file, float x0, float y0, float x1, float y1);

    cTerrainManager* terrain_ = nullptr;
    bool overlayVisible_ = true;
    int overlayImage_ = -1;
    int tilesAcross_ = 0, tilesDown_ = 0;
    std::vector<std::unique_ptr<course::cMarkers>> zones_;
    std::vector<NightQuad> nightQuads_;
    bool gridLines_ = true;
    bool finished_ = false;
    int mode_ = kPoints;
    int brush_ = kCircle;
    int sculptOp_ = 0;
    int pairPending_ = 0;
    int firstPick_ = 0, secondPick_ = 0;
    bool active_ = true;
    float brushRadius_ = 150.0f;
    bool layerEdit_ = false;
    int scaleLayer_ = 0, rotateLayer_ = 0;
    int selectedLayer_ = 1;
    int leftButton_ = 0, rightButton_ = 0;
    int gridAcross_ = 0, gridDown_ = 0;
    bool gridResized_ = false;
    std::vector<std::vector<std::unique_ptr<EditorButton>>> groups_;
    std::vector<cTerrainEdit*> tiles_;
    std::vector<std::vector<int32_t>> pointSlots_;
    std::vector<LayerEntry> layers_;
    // Thumbnails by file name, loaded on first use; null when the picture did not load.
    std::map<std::string, std::unique_ptr<KGraphic>> thumbnails_;
    bool chooserOpen_ = false;
    int chooserRow_ = -1;
    std::vector<std::string> chooserImages_;
    bool escapeHeld_ = false;
    std::vector<int> gridSpheres_;
    int cursorSphere_ = 0;
    float gridSpacingA_ = 0.0f, gridSpacingB_ = 0.0f;
    std::vector<std::unique_ptr<course::cSplineMarkers>> splineSets_;
    std::unique_ptr<EditorScrollBar> scrollBar_;  // of the layer list
    bool cursorHit_ = false;
    Vec3 cursor_{};
    float boxWidth_ = 300.0f, boxDepth_ = 300.0f, boxAngle_ = 0.0f;
};

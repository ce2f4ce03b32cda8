/*
 * Turns mouse and key state into changes to the heights and blend maps of a tiled ground. The
 * per-frame step reads the buttons first, then runs the one tool chosen by the mode; tools find
 * their place by picking the ground under the mouse and then offer the change to the tiles. Height
 * points, splines and zones are kept as marker objects beside the ground and reach it when a build
 * or fill step runs, except that a height point also moves its vertex at once. Tiles are borrowed,
 * while marker spheres and night quads belong to the editor and are deleted with it. The tile list
 * and the marker slot list run in parallel, so both must change together.
 */
#include "editors/terrain_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/input/KInput.h"

// Only the presence of the variable counts, so setting it to 0 also turns the switch on. It is
// read once, at program start.
uint8_t gConvertTextures = std::getenv("CORVANEL_CONVERT_TEXTURES") ? 1 : 0;
// These three hold -1 for none. The vertex numbers index the vertices of the tile that
// selectedTile names in tiles_, so they lose their meaning when a tile leaves the list; forgetTile
// resets them for that reason.
int TerrainEditor::grabbedVertex = -1;
int TerrainEditor::selectedVertex = -1;
int TerrainEditor::selectedTile = -1;

namespace {

// pointsTool splits this count into two lines of 40, so a change here needs the same change there.
constexpr int kGridSphereCount = 80;
// World units in the ground plane within which a vertex counts as hit, both for picking a height
// point and for laying splines on the ground.
constexpr float kVertexReach = 30.0f;
constexpr uint32_t kSplineColour = 0xFF640000u;
constexpr uint32_t kSplineActiveColour = 0xFFFF0000u;
// Framework key indices.
constexpr int kKeyLeft = 0, kKeyUp = 1, kKeyDown = 2, kKeyRight = 3, kKeySpace = 4, kKeyB = 26, kKeyR = 42,
              kKeyT = 44, kKeyY = 49, kKeyDelete = 95;

// One strip of panel buttons: a shared y and colour pair, and for each button its label and x
// offset.
struct ButtonRow {
    int group;
    int y;
    float normal[3], chosen[3];
    std::vector<std::pair<const char*, int>> buttons;
};

// The labels double as lookup keys: findButton compares them as text, so a label changed here must
// change at its callers too. Groups 1, 3, 4 and 5 lie at the same y and cover the same part of the
// panel.
const std::vector<ButtonRow>& buttonRows() {
    static const std::vector<ButtonRow> rows = {
        {0, 0, {0.5f, 0, 0}, {1, 0, 0},
         {{"Points", 0}, {"Splines", 50}, {"Vertex", 100}, {"Spray Paint", 150}, {"Grid", 230}, {"Flood Fill", 270},
          {"Build Night Lighting", 350}, {"Finish", 600}}},
        {1, 25, {0, 0.5f, 0}, {0, 1, 0}, {{"Circle", 0}, {"Box", 50}, {"Hard Circle", 85}, {"Hard Box", 170}, {"Point", 240}}},
        {2, 50, {0, 0, 0.5f}, {0, 0, 1}, {{"Raise", 0}, {"Flatten", 40}, {"Level", 100}, {"Average", 142}}},
        {3, 25, {0, 0.5f, 0}, {0, 1, 0},
         {{"Finish Set", 0}, {"Set Pairs", 69}, {"Delete Set", 134}, {"Align Height", 214}, {"Build", 309}}},
        {4, 25, {0, 0.5f, 0}, {0, 1, 0}, {{"Reset", 0}, {"Build Points", 45}}},
        {5, 25, {0, 0.5f, 0}, {0, 1, 0}, {{"Fill Polygons", 0}, {"Fill Splines", 100}, {"Finish Zone", 180}}},
    };
    return rows;
}

// Returns 0 when the object could not be made, and callers use 0 as "no object". The free number
// has to be used at once, before anything else asks for one.
int makeSphere(float diameter, uint32_t colour) {
    const int n = objectFreeNumber();
    if (!objectMakeSphereEx(n, diameter, 12, 12)) return 0;
    objectColourMeshes(n, colour);
    return n;
}

// Edges are included. A grow of 0 tests the tile itself; a larger one also accepts points just
// outside it.
bool inRectGrown(const cTerrain& t, float x, float z, float grow) {
    return x >= t.originX - grow && x <= t.originX + t.width + grow && z >= t.originZ - grow && z <= t.originZ + t.depth + grow;
}

// Clamping the point to the rectangle gives the nearest spot on the tile, so the result is 0
// inside it. For a tile spanning x 0 to 100, a point at x 130 and level with it in z gives 30 * 30
// = 900. The square is returned so that callers compare with a squared radius and need no root.
float nearestSquared(const cTerrain& t, float x, float z) {
    const float nx = std::clamp(x, t.originX, t.originX + t.width), nz = std::clamp(z, t.originZ, t.originZ + t.depth);
    return (nx - x) * (nx - x) + (nz - z) * (nz - z);
}

// True in the one call where the key is found released after being down, so holding a key does not
// repeat the action. The caller keeps wasDown between calls, one for each key.
bool keyEdge(int key, bool& wasDown) {
    const bool down = isKeyDown(key);
    const bool released = wasDown && !down;
    wasDown = down;
    return released;
}

// Gives the first vertex in storage order inside the reach, which need not be the nearest. Height
// is ignored, and -1 means none was close enough.
int firstVertexNear(const cTerrain& t, float x, float z, float reach) {
    for (size_t i = 0; i < t.vertices.size(); ++i) {
        const float dx = t.vertices[i].x - x, dz = t.vertices[i].z - z;
        if (dx * dx + dz * dz < reach * reach) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Works in two passes: the first collects the zero runs with the heights they start from and lead
// to, the second writes them. Writing only afterwards keeps filled values from being taken for set
// points. Zero means "not set" here, so a line with no points at all stays at zero, and a count of
// 0 does nothing.
void fillGaps(float* values, int count) {
    struct Run {
        int start, end, left, right;
    };
    std::vector<Run> runs;
    int i = 0;
    while (i < count) {
        if (values[i] != 0.0f) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < count && !(values[i] > 0.0f)) ++i;
        Run run{start, i - 1, 0, 0};
        // End heights are cut to whole units, so 10.9 counts as 10. A run that reaches the end of
        // the line has no point to its right and heads for 0.
        run.right = i < count ? static_cast<int>(values[i]) : 0;
        if (runs.empty()) {
            if (i >= count) run.left = static_cast<int>(values[0]);
            else run.left = start > 0 ? static_cast<int>(values[start - 1]) : 0;
        } else {
            run.left = runs.back().right;
        }
        runs.push_back(run);
    }
    const size_t n = runs.size();
    for (size_t k = 0; k < n; ++k) {
        const Run& r = runs[k];
        const int length = r.end - r.start + 1;
        // When there are several runs, the first begins exactly at its left height; other runs
        // begin one step away from it. A leading run of three before 30, with more runs after it,
        // becomes 0, 10, 20. The single run in 10, 0, 0, 0, 20 has length 3 and divisor 4, so the
        // step is 2.5 and it becomes 12.5, 15, 17.5.
        const bool firstOfMany = k == 0 && n > 1;
        const int t0 = firstOfMany ? 0 : 1;
        const float divisor = static_cast<float>(firstOfMany ? length : length + 1);
        const float step = static_cast<float>(std::abs(r.right - r.left)) / divisor;
        for (int j = 0; j < length; ++j) {
            const float t = static_cast<float>(t0 + j);
            // The step is an absolute size, so the direction is chosen here. Equal ends take the
            // second branch with a step of 0 and give a level run.
            values[r.start + j] = r.left < r.right ? static_cast<float>(r.left) + t * step : static_cast<float>(r.left) - t * step;
        }
    }
}

// Builds the panel and the hidden helper spheres, and leaves one empty spline set ready for use.
TerrainEditor::TerrainEditor(float spacingA, float spacingB)
    : gridSpacingA_(spacingA), gridSpacingB_(spacingB), scrollBar_(std::make_unique<EditorScrollBar>()) {
    scrollBar_->setArea(990, 135, 1024, 524);
    scrollBar_->setRange(2, 129, 510, 129, 120 * static_cast<int>(layers_.size()), 408);
    for (const ButtonRow& row : buttonRows()) {
        groups_.emplace_back();
        for (const auto& [label, x] : row.buttons)
            groups_.back().push_back(std::make_unique<EditorButton>(row.group, label, x, row.y, row.normal[0], row.normal[1],
                                                                    row.normal[2], row.chosen[0], row.chosen[1], row.chosen[2]));
    }
    // These four match the starting values of the mode, brush, sculpt operation and grid-line
    // fields. Selecting a button here changes only the button, so a new default has to be set in
    // both places.
    for (const char* label : {"Points", "Circle", "Raise", "Grid"})
        if (EditorButton* b = findButton(label)) b->setSelected(true);
    cursorSphere_ = makeSphere(25.0f, 0xFFFFFF00u);
    if (cursorSphere_) objectHide(cursorSphere_);
    for (int k = 0; k < kGridSphereCount; ++k) {
        const int n = makeSphere(50.0f, 0xFFFF00FFu);
        if (n) objectHide(n);
        // A failed sphere is stored as 0 rather than skipped, because pointsTool derives each
        // sphere's place from its index in this list.
        gridSpheres_.push_back(n);
    }
    newSplineSet();
}

TerrainEditor::~TerrainEditor() {
    // The tiles are not owned and may outlive the editor, so their back pointers are cleared
    // before anything else goes.
    for (cTerrainEdit* t : tiles_) t->editor = nullptr;
    // Existence is tested before each delete, since an object number kept here may no longer name
    // a live object.
    for (int n : gridSpheres_)
        if (n && objectExists(n)) objectDelete(n);
    if (cursorSphere_ && objectExists(cursorSphere_)) objectDelete(cursorSphere_);
    for (auto& slots : pointSlots_)
        for (int n : slots)
            if (n && objectExists(n)) objectDelete(n);
    for (const NightQuad& q : nightQuads_)
        if (objectExists(q.object)) objectDelete(q.object);
}

// Takes the grid size from the global tile counts and replaces the zone sets. The pending size is
// set to the same values, so it starts out equal to the grid in use. A null terrain is allowed and
// leaves one empty zone set.
void TerrainEditor::attach(cTerrainManager* terrain) {
    terrain_ = terrain;
    tilesAcross_ = terrainTilesAcross;
    tilesDown_ = terrainTilesDown;
    gridAcross_ = tilesAcross_;
    gridDown_ = tilesDown_;
    zones_.clear();
    if (terrain) {
        for (const std::vector<Vec3>& set : terrain->markerSets()) {
            auto zone = std::make_unique<course::cMarkers>(terrain);
            for (const Vec3& p : set) zone->addMarker(p.x, p.y, p.z);
            zone->setVisible(false);
            zone->setSelected(false);
            zones_.push_back(std::move(zone));
        }
    }
    // There is always a zone set to add markers to.
    if (zones_.empty()) zones_.push_back(std::make_unique<course::cMarkers>(terrain));
}

// The new tile and its marker slots, one zero for each vertex, go to the end of both lists and so
// share an index.
void TerrainEditor::registerTile(cTerrainEdit* tile) {
    tiles_.push_back(tile);
    pointSlots_.emplace_back(tile->vertices.size(), 0);
}

// Does nothing for a tile that was never registered. The slots are read before either erase, while
// k still names this tile in both lists.
void TerrainEditor::forgetTile(cTerrainEdit* tile) {
    const auto it = std::find(tiles_.begin(), tiles_.end(), tile);
    if (it == tiles_.end()) return;
    const size_t k = static_cast<size_t>(it - tiles_.begin());
    for (int n : pointSlots_[k])
        if (n && objectExists(n)) objectDelete(n);
    tiles_.erase(it);
    pointSlots_.erase(pointSlots_.begin() + static_cast<ptrdiff_t>(k));
    // Tiles behind the erased one move down by one, so a kept index could name a different tile.
    selectedTile = grabbedVertex = selectedVertex = -1;
}

void TerrainEditor::tileGridChanged(cTerrainEdit* tile) {
    const auto it = std::find(tiles_.begin(), tiles_.end(), tile);
    if (it == tiles_.end()) return;
    pointSlots_[static_cast<size_t>(it - tiles_.begin())].resize(tile->vertices.size(), 0);
}

// Out-of-range indices give 0, the same answer as a vertex without a marker.
int TerrainEditor::pointMarker(int tile, int vertex) const {
    if (tile < 0 || static_cast<size_t>(tile) >= pointSlots_.size()) return 0;
    const auto& slots = pointSlots_[static_cast<size_t>(tile)];
    return vertex >= 0 && static_cast<size_t>(vertex) < slots.size() ? slots[static_cast<size_t>(vertex)] : 0;
}

// A tile that is not an editable one falls back to its ordinary drawing.
void TerrainEditor::drawTile(cTerrain& tile) {
    if (auto* t = dynamic_cast<cTerrainEdit*>(&tile)) t->renderEdit();
    else tile.render(0, 0, 0);
}

// A name already in the list is ignored, so palette names stay unique. Only the row is added here;
// addLayer is the method that also gives the layer to the tiles.
void TerrainEditor::addPaletteTexture(const char* name) {
    if (!name) return;
    for (const LayerEntry& e : layers_)
        if (std::strcmp(e.name, name) == 0) return;
    LayerEntry entry;
    // The stored name is cut to 255 characters and always terminated, while image keeps the full
    // text.
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    entry.image = name;
    layers_.push_back(entry);
    // The rows and the add tile after them.
    scrollBar_->setRange(2, 129, 510, 129, 120 * (static_cast<int>(layers_.size()) + 1), 408);
}

// The palette knows layers by file name alone, so "a/b\c.dds" is entered as "c.dds". A duplicate
// returns before any tile is touched, which keeps a tile from getting the same layer twice through
// this call.
void TerrainEditor::addLayer(const char* imagePath, const char* layerFileText) {
    if (!imagePath || !*imagePath) return;
    const char* name = imagePath;
    for (const char* p = imagePath; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    for (const LayerEntry& e : layers_)
        if (std::strcmp(e.name, name) == 0) return;
    addPaletteTexture(name);
    for (cTerrainEdit* t : tiles_) {
        // A tile that had only its base layer has no blend map size yet.
        if (t->blendW <= 0 || t->blendH <= 0) t->setBlendSize(512, 512);
        // The qualified call runs the base class version directly, past any version of the same
        // name in the tile's own class.
        t->cTerrainDX::addLayer(name, layerFileText);
    }
}


// Hands over a requested size once: the flag drops with the first call, and later calls return
// false with the arguments untouched. The counts in use change only here, so until then
// buildPoints keeps walking the old grid.
bool TerrainEditor::takeNewGridSize(int& across, int& down) {
    if (!gridResized_) return false;
    gridResized_ = false;
    across = gridAcross_;
    down = gridDown_;
    tilesAcross_ = across;
    tilesDown_ = down;
    return true;
}

// Switching off hides the grid spheres. Switching on shows none of them, since pointsTool places
// and shows them itself when a point is selected.
void TerrainEditor::setActive(bool on) {
    active_ = on;
    if (!on)
        for (int n : gridSpheres_)
            if (n) objectHide(n);
}

void TerrainEditor::hideBrushMarkers() {
    if (cursorSphere_) objectHide(cursorSphere_);
}

// Searches all groups and returns the first match, or null for an unknown label, which callers
// test for.
EditorButton* TerrainEditor::findButton(const char* label) {
    for (auto& group : groups_)
        for (auto& b : group)
            if (b->label() == label) return b.get();
    return nullptr;
}

int TerrainEditor::tileIndexAt(float x, float z) const {
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i]->containsPoint(x, z)) return static_cast<int>(i);
    return -1;
}

// updateTools returns at once while the finished flag is set, so the cursor sphere has to be
// hidden here or it would stay on the ground.
bool TerrainEditor::takeFinished() {
    if (!finished_) return false;
    hideBrushMarkers();
    finished_ = false;
    return true;
}

// Null covers three cases: no terrain, no tile at that place, and a tile that is not an editable
// one.
cTerrainEdit* TerrainEditor::gridTile(int column, int row) const {
    return terrain_ ? dynamic_cast<cTerrainEdit*>(terrain_->tileAt(column, row)) : nullptr;
}

// The part of the window where a click may change the ground. updateTools lets the tools run over
// a slightly larger area, so near the panel a brush can show its preview without acting.
bool TerrainEditor::mouseIn3D() const { return getMouseX() < 845 && getMouseY() > 85; }

// Each button goes through three states: 0 up, 1 held, 2 released in this step. Two frames down
// and two up read as 1, 1, 2, 0. State 1 lasts as long as the button is held, so a test for 1 is
// true every frame and not just on the first.
void TerrainEditor::readButtons() {
    auto step = [](int& state, bool down) {
        if (down) state = 1;
        else if (state == 2) state = 0;
        else if (state == 1) state = 2;
    };
    step(leftButton_, isLeftButtonDown());
    step(rightButton_, isRightButtonDown());
}

void TerrainEditor::updateTools() {
    if (finished_) return;
    // Read before the early return below, so the states keep following the real buttons while the
    // chooser is open.
    readButtons();
    // Nothing under the image chooser is painted or picked.
    if (layerEdit_ || chooserOpen_) return;
    if (mode_ == kZones) {
        if (mouseIn3D() && leftButton_ == 1) {
            course::cMarkers* grabbed = nullptr;
            // Selected sets get the press first, so where markers of two sets overlap the selected
            // set wins. Only if none takes it are all sets asked, and the one that does becomes
            // the sole selection. A press that hits nothing leaves the selection alone.
            for (auto& z : zones_)
                if (z->isSelected() && z->edit(terrain_, leftButton_, rightButton_)) {
                    grabbed = z.get();
                    break;
                }
            if (!grabbed)
                for (auto& z : zones_)
                    if (z->edit(terrain_, leftButton_, rightButton_)) {
                        grabbed = z.get();
                        break;
                    }
            if (grabbed)
                for (auto& z : zones_) z->setSelected(z.get() == grabbed);
        } else if (mouseIn3D()) {
            // Markers are added with the secondary button to the selected set.
            for (auto& z : zones_)
                if (z->isSelected()) z->edit(terrain_, leftButton_, rightButton_);
        }
        for (auto& z : zones_) {
            z->setVisible(true);
            z->update();
        }
    } else {
        for (auto& z : zones_) z->setVisible(false);
    }
    // Hidden anew each frame; a tool that wants the cursor sphere shows it again through
    // placeCursor. Leaving a brush mode therefore needs no cleanup of its own.
    hideBrushMarkers();
    if (mode_ != kPoints)
        for (int n : gridSpheres_)
            if (n) objectHide(n);
    if (getMouseX() < 846 && getMouseY() > 60) {
        switch (mode_) {
        case kPoints: pointsTool(); break;
        case kSplines: splinesTool(); break;
        case kVertex:
        case kSprayPaint: {
            placeCursor();
            const bool sculpt = mode_ == kVertex;
            // Layer 0 is not sprayed. The cursor has already been placed, so the sphere still
            // follows the mouse.
            if (!sculpt && selectedLayer_ == 0) break;
            if (brush_ == kCircle || brush_ == kHardCircle) circleBrush(sculpt, true);
            else if (brush_ == kBox || brush_ == kHardBox) boxBrush(sculpt);
            else if (brush_ == kPoint) pointBrush();
            break;
        }
        case kMove: moveTerrain(); break;
        default: break;
        }
    }
    scrollBar_->update();
}

// Must run before a brush, which reads cursor_ and cursorHit_. A miss leaves the old cursor_ in
// place, so cursorHit_ has to be tested before the position is used.
void TerrainEditor::placeCursor() {
    float x = 0, y = 0, z = 0;
    cursorHit_ = terrain_ && terrain_->pickMouse(static_cast<float>(getMouseX()), static_cast<float>(getMouseY()), x, y, z);
    if (!cursorHit_) return;
    // The tile that holds the point gives the height: a neighbour reads 0 outside its own rectangle.
    const int k = tileIndexAt(x, z);
    cursor_ = {x, k >= 0 ? tiles_[static_cast<size_t>(k)]->getHeight(x, z) : y, z};
    if (cursorSphere_) {
        // Raised by half its diameter of 25, so the sphere rests on the ground.
        objectPosition(cursorSphere_, cursor_.x, cursor_.y + 12.5f, cursor_.z);
        objectShow(cursorSphere_);
    }
}

// Moves 4 units per call along each axis; opposite keys cancel out. The origin, the vertices and
// the highlight vertices shift by the same amount, because rectangle tests use the origin while
// vertex searches use the stored positions.
void TerrainEditor::moveTerrain() {
    float dx = 0, dz = 0;
    if (isKeyDown(kKeyLeft)) dx -= 4;
    if (isKeyDown(kKeyRight)) dx += 4;
    if (isKeyDown(kKeyUp)) dz += 4;
    if (isKeyDown(kKeyDown)) dz -= 4;
    if (dx == 0 && dz == 0) return;
    for (cTerrainEdit* t : tiles_) {
        t->originX += dx;
        t->originZ += dz;
        for (TerrainVertex& v : t->vertices) v.x += dx, v.z += dz;
        for (TerrainVertex& v : t->highlightVertices) v.x += dx, v.z += dz;
    }
}

// Brushes. Both buttons held lower or erase; the amount repeats every frame.
void TerrainEditor::circleBrush(bool sculpt, bool fromToolStep) {
    if (!fromToolStep) placeCursor();
    if (!cursorHit_) return;
    // One change of 4 units per call, whatever the size of the wheel movement.
    const int wheel = takeMouseWheelDelta();
    if (wheel > 0) brushRadius_ += 4;
    else if (wheel < 0) brushRadius_ -= 4;
    const bool acts = fromToolStep && mouseIn3D() && (isLeftButtonDown() || isRightButtonDown());
    // The right button decides the sign, so it wins when both are held. Painting follows the same
    // rule, with 0 to erase and 255 for full strength.
    const float amount = isRightButtonDown() ? -0.4f : 0.4f;
    const int paint = isRightButtonDown() ? 0 : 255;
    const float r = brushRadius_;
    for (cTerrainEdit* t : tiles_) {
        // Measured to the tile's rectangle rather than its centre, so a circle that overlaps only
        // a corner still reaches that tile. Tiles out of reach lose their grid.
        if (!(nearestSquared(*t, cursor_.x, cursor_.z) < r * r)) {
            t->gridVisible = false;
            continue;
        }
        t->gridVisible = true;
        t->highlightCircle(cursor_.x, cursor_.z, r, 0x00FF0000u);
        if (!acts) continue;
        if (!sculpt) t->paintBlendCircle(cursor_.x, cursor_.z, paint, brush_ == kHardCircle);
        else if (sculptOp_ == 0) t->raiseCircle(cursor_.x, cursor_.z, r, amount);
        else if (sculptOp_ == 1) t->raiseCircle(cursor_.x, cursor_.z, r, 0.0f);
        else t->flattenCircle(cursor_.x, cursor_.z, r, sculptOp_ == 3);
    }
}

// Same flow as the circle brush, but it relies on the caller having placed the cursor and works
// with four rotated corners.
void TerrainEditor::boxBrush(bool sculpt) {
    if (!cursorHit_) return;
    const int wheel = takeMouseWheelDelta();
    const float grow = wheel > 0 ? 4.0f : wheel < 0 ? -4.0f : 0.0f;
    boxWidth_ += grow;
    boxDepth_ += grow;
    // Ten degrees a second, by the time since the last step (a long pause counts as a tenth).
    static uint32_t lastStep = KMiscTools::getMilliseconds();
    const uint32_t now = KMiscTools::getMilliseconds();
    // The unsigned difference stays right when the millisecond counter wraps round to 0. A 16 ms
    // frame turns the box by 0.16 degrees, and no single step turns it by more than 1.
    const float turn = static_cast<float>(std::min<uint32_t>(now - lastStep, 100)) / 1000.0f * 10.0f;
    lastStep = now;
    if (isKeyDown(kKeyR)) boxAngle_ += turn;
    if (isKeyDown(kKeyT)) boxAngle_ -= turn;
    if (isKeyDown(kKeyY)) boxAngle_ = 0.0f;
    const float cx = cursor_.x, cz = cursor_.z, t = boxAngle_ * 0.017453292f;
    const float x0 = cx - boxWidth_ / 2, z0 = cz - boxDepth_ / 2, x1 = x0 + boxWidth_, z1 = z0 + boxDepth_;
    EditPoint corners[4] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    // Each corner turns about the cursor, so the box spins in place and the corners keep their
    // order round the edge. At 90 degrees with a 300 by 300 box, the offset (-150, -150) becomes
    // (150, -150).
    for (EditPoint& p : corners) {
        const float dx = p.x - cx, dz = p.z - cz;
        p = {cx + std::cos(t) * dx - std::sin(t) * dz, cz + std::sin(t) * dx + std::cos(t) * dz};
    }
    const bool acts = mouseIn3D() && (isLeftButtonDown() || isRightButtonDown());
    const float amount = isRightButtonDown() ? -0.4f : 0.4f;
    const int paint = isRightButtonDown() ? 0 : 255;
    for (cTerrainEdit* tile : tiles_) {
        bool touched = false;
        for (const EditPoint& p : corners) touched = touched || tile->containsPoint(p.x, p.z);
        tile->gridVisible = touched;
        if (!touched) continue;
        tile->highlightQuad(corners);
        if (!acts) continue;
        if (!sculpt) tile->paintBlendQuad(corners, paint);
        else if (sculptOp_ == 0) tile->raiseQuad(corners, amount);
        else if (sculptOp_ == 1) tile->raiseQuad(corners, 0.0f);
        else tile->flattenQuad(corners, sculptOp_ == 3);
    }
}

// A fixed small brush: radius 20, with neither the wheel nor the sculpt operation taken into
// account. The grid shows on tiles within 100 units of the cursor, 10000 being that distance
// squared.
void TerrainEditor::pointBrush() {
    if (!cursorHit_) return;
    const bool acts = mouseIn3D() && (isLeftButtonDown() || isRightButtonDown());
    const float amount = isRightButtonDown() ? -0.4f : 0.4f;
    for (cTerrainEdit* t : tiles_) {
        t->gridVisible = nearestSquared(*t, cursor_.x, cursor_.z) < 10000.0f;
        if (!t->gridVisible) continue;
        t->highlightCircle(cursor_.x, cursor_.z, 20.0f, 0xFFFFFFFFu);
        if (acts) t->raiseCircle(cursor_.x, cursor_.z, 20.0f, amount);
    }
}

// Height points.
void TerrainEditor::pointsTool() {
    const float mx = static_cast<float>(getMouseX()), my = static_cast<float>(getMouseY());
    if ((leftButton_ == 1 || rightButton_ == 1) && my > 79) {
        for (size_t k = 0; k < tiles_.size(); ++k) {
            cTerrainEdit* t = tiles_[k];
            if (!t->pickScreen(mx, my)) continue;
            if (grabbedVertex == -1) {
                const Vec3 hit = t->getPickPoint();
                const int v = firstVertexNear(*t, hit.x, hit.z, kVertexReach);
                if (v >= 0) grabbedVertex = selectedVertex = v, selectedTile = static_cast<int>(k);
            } else {
                selectedTile = static_cast<int>(k);
                selectedVertex = grabbedVertex;
            }
        }
        if (grabbedVertex >= 0 && selectedTile >= 0 && static_cast<size_t>(selectedTile) < tiles_.size()) {
            cTerrainEdit* t = tiles_[static_cast<size_t>(selectedTile)];
            auto& slots = pointSlots_[static_cast<size_t>(selectedTile)];
            // Vertex counts can differ between tiles, so the number is checked against this tile.
            // The slot list is indexed without a check of its own and relies on tileGridChanged
            // keeping it the same size as the vertices.
            if (static_cast<size_t>(grabbedVertex) < t->vertices.size()) {
                int& marker = slots[static_cast<size_t>(grabbedVertex)];
                // The marker is what records a height as set by hand: resetPoints reads the height
                // back from it and clears vertices that have none.
                if (!marker) marker = makeSphere(10.0f, 0xFFFFFFFFu);
                TerrainVertex& v = t->vertices[static_cast<size_t>(grabbedVertex)];
                // One unit per frame while held, up for the left button and down for the right;
                // the left wins if both are down.
                v.y += leftButton_ == 1 ? 1.0f : -1.0f;
                if (marker) objectPosition(marker, v.x, v.y, v.z);
            }
        }
    }
    // The selection is static and can outlast the tiles or the grid it was made on, so it is
    // checked before each use.
    const bool pointValid = selectedVertex >= 0 && selectedTile >= 0 && static_cast<size_t>(selectedTile) < tiles_.size() &&
                            static_cast<size_t>(selectedVertex) < tiles_[static_cast<size_t>(selectedTile)]->vertices.size();
    if (pointValid) {
        const TerrainVertex& p = tiles_[static_cast<size_t>(selectedTile)]->vertices[static_cast<size_t>(selectedVertex)];
        // Two lines of spheres through the point along z and along x, a tenth of the spacing apart.
        for (int k = 0; k < kGridSphereCount; ++k) {
            const int n = gridSpheres_[static_cast<size_t>(k)];
            if (!n) continue;
            const bool alongZ = k < 40;
            const int i = alongZ ? k : k - 40;
            const float spacing = (alongZ ? gridSpacingA_ : gridSpacingB_) / 10.0f;
            // i from 0 to 39 gives the multiples 1 to 20 and then 0 down to -19, cut to whole
            // units. With a spacing argument of 250 the step is 25: sphere 0 lies 25 away, sphere
            // 19 at 500, sphere 20 on the point and sphere 39 at -475.
            const float d = static_cast<float>(static_cast<int>(static_cast<float>(i < 20 ? i + 1 : 20 - i) * spacing));
            const float x = alongZ ? p.x : p.x - d, z = alongZ ? p.z + d : p.z;
            const int tile = tileIndexAt(x, z);
            // Spheres beyond the edge of the ground have no tile to give a height and take that of
            // the selected point.
            objectPosition(n, x, tile >= 0 ? tiles_[static_cast<size_t>(tile)]->getHeight(x, z) : p.y, z);
            objectShow(n);
        }
        if (isKeyDown(kKeyDelete)) {
            int& marker = pointSlots_[static_cast<size_t>(selectedTile)][static_cast<size_t>(selectedVertex)];
            if (marker && objectExists(marker)) objectDelete(marker);
            // The slot goes back to 0 and the height to 0 together, so the vertex counts as not
            // set and buildPoints can fill it again.
            marker = 0;
            tiles_[static_cast<size_t>(selectedTile)]->vertices[static_cast<size_t>(selectedVertex)].y = 0.0f;
        }
    }
    // A released button passes through state 2 first, so the grab lasts one frame beyond the
    // release.
    if (leftButton_ == 0 && rightButton_ == 0) grabbedVertex = -1;
}

// Puts every vertex back to its marker's height, or to 0 without one. Heights that came from
// sculpting, splines or an earlier build have no marker and are lost here.
void TerrainEditor::resetPoints() {
    if (EditorButton* b = findButton("Reset")) b->setSelected(false);
    for (size_t k = 0; k < tiles_.size(); ++k)
        for (size_t i = 0; i < tiles_[k]->vertices.size(); ++i) {
            const int marker = i < pointSlots_[k].size() ? pointSlots_[k][i] : 0;
            tiles_[k]->vertices[i].y = marker && objectExists(marker) ? objectPositionY(marker) : 0.0f;
        }
}

namespace {

// fillGaps over heights that lie in several tiles' grids.
void fillLine(const std::vector<float*>& cells) {
    std::vector<float> line;
    for (float* p : cells) line.push_back(*p);
    fillGaps(line.data(), static_cast<int>(line.size()));
    for (size_t i = 0; i < cells.size(); ++i) *cells[i] = line[i];
}

}  // namespace

// Fills the ground between the height points, first along the rows and then along the columns. It
// starts from resetPoints, so only marked heights feed the result. A row without any point is
// still all zero after the first pass, and the second fills it from the rows above and below.
void TerrainEditor::buildPoints() {
    resetPoints();
    if (EditorButton* b = findButton("Build Points")) b->setSelected(false);
    // Lines run across the whole grid, each tile giving its own row or column of vertices.
    for (int r = 0; r < tilesDown_; ++r) {
        const cTerrainEdit* first = gridTile(0, r);
        if (!first) continue;
        // The first tile sets how many lines are walked; a tile with fewer rows simply adds
        // nothing to the later ones. Each tile gives cellsX + 1 vertices with both edges included,
        // so two tiles of 10 cells make a line of 22 heights.
        for (int v = 0; v <= first->cellsZ; ++v) {
            std::vector<float*> cells;
            for (int c = 0; c < tilesAcross_; ++c)
                if (cTerrainEdit* t = gridTile(c, r); t && v <= t->cellsZ)
                    for (int u = 0; u <= t->cellsX; ++u) cells.push_back(&t->vertices[static_cast<size_t>(u + v * (t->cellsX + 1))].y);
            fillLine(cells);
        }
    }
    // The heights written by the row pass now count as set points, so this pass changes only what
    // is still zero.
    for (int c = 0; c < tilesAcross_; ++c) {
        const cTerrainEdit* first = gridTile(c, 0);
        if (!first) continue;
        for (int u = 0; u <= first->cellsX; ++u) {
            std::vector<float*> cells;
            for (int r = 0; r < tilesDown_; ++r)
                if (cTerrainEdit* t = gridTile(c, r); t && u <= t->cellsX)
                    for (int v = 0; v <= t->cellsZ; ++v) cells.push_back(&t->vertices[static_cast<size_t>(u + v * (t->cellsX + 1))].y);
            fillLine(cells);
        }
    }
}

// Spline sets.
void TerrainEditor::newSplineSet() {
    for (auto& s : splineSets_) s->setActive(false);
    auto set = std::make_unique<course::cSplineMarkers>();
    set->setColours(kSplineColour, kSplineActiveColour);
    splineSets_.push_back(std::move(set));
    if (EditorButton* b = findButton("Finish Set")) b->setSelected(false);
}

void TerrainEditor::deleteSplineSets() {
    if (EditorButton* b = findButton("Delete Set")) b->setSelected(false);
    std::vector<course::cSplineMarkers*> gone;
    for (auto& s : splineSets_)
        if (s->isActive()) gone.push_back(s.get());
    // A pair left pointing at a deleted set would be followed by the build.
    for (auto& s : splineSets_)
        if (std::find(gone.begin(), gone.end(), s->paired) != gone.end()) s->paired = nullptr;
    // newSplineSet has to wait until after this erase: it clears the active flags by which the
    // sets are chosen. Calling it last also means there is a set to work with even when all were
    // deleted.
    splineSets_.erase(std::remove_if(splineSets_.begin(), splineSets_.end(), [](const auto& s) { return s->isActive(); }),
                      splineSets_.end());
    newSplineSet();
}

// Has two behaviours. Normally the sets are edited and the space and B keys start a new set or a
// build; with Set Pairs or Align Height chosen, clicks pick two sets instead and the markers are
// not edited in the usual way.
void TerrainEditor::splinesTool() {
    static bool spaceDown = false, bDown = false;
    if (brush_ != kSetPairs && brush_ != kAlignHeight) {
        bool taken = false;
        for (auto& set : splineSets_) {
            for (cTerrainEdit* t : tiles_)
                if (set->edit(t, leftButton_, rightButton_, true)) {
                    taken = true;
                    break;
                }
            if (taken) {
                for (auto& other : splineSets_) other->setActive(other.get() == set.get());
                // Ends the click for this frame. If the button is still held, the next readButtons
                // sets the state to 1 again; if it has been let go, no release state follows.
                leftButton_ = rightButton_ = 0;
                break;
            }
        }
        if (keyEdge(kKeySpace, spaceDown)) newSplineSet();
        if (keyEdge(kKeyB, bDown)) buildSplines();
        return;
    }
    for (size_t k = 0; k < splineSets_.size(); ++k) {
        bool taken = false;
        for (cTerrainEdit* t : tiles_)
            if (splineSets_[k]->edit(t, leftButton_, rightButton_, false)) {
                taken = true;
                break;
            }
        if (!taken) continue;
        // The first pick only stores the set's index and waits, possibly over many frames, for the
        // second.
        if (pairPending_ == 0) {
            pairPending_ = 1;
            firstPick_ = static_cast<int>(k);
            continue;
        }
        pairPending_ = 0;
        secondPick_ = static_cast<int>(k);
        // Picking the same set twice changes nothing but still ends the tool.
        if (secondPick_ != firstPick_ && static_cast<size_t>(firstPick_) < splineSets_.size()) {
            course::cSplineMarkers* a = splineSets_[static_cast<size_t>(firstPick_)].get();
            course::cSplineMarkers* b = splineSets_[static_cast<size_t>(secondPick_)].get();
            if (brush_ == kSetPairs) {
                // The link is set on both sides because buildSplines may meet either set first.
                a->paired = b;
                b->paired = a;
            } else if (a->current() && b->current() && objectExists(a->current()) && objectExists(b->current())) {
                // Only the height is copied, from the first pick to the second. With markers at
                // heights 120 and 80, the second moves to 120 and keeps its x and z.
                objectPosition(b->current(), objectPositionX(b->current()), objectPositionY(a->current()),
                               objectPositionZ(b->current()));
            }
        }
        firstPick_ = secondPick_ = 0;
        if (EditorButton* b = findButton("Set Pairs")) b->setSelected(false);
        if (EditorButton* b = findButton("Align Height")) b->setSelected(false);
        // 0 matches no brush, so the next frame is back to ordinary marker editing.
        brush_ = 0;
    }
}

// Lays a strip of ground between paired splines: first the heights along each spline, then
// straight lines across from one to the other. Sets without a partner are skipped. Vertices are
// written directly and get no height marker.
void TerrainEditor::buildSplines() {
    if (EditorButton* b = findButton("Build")) b->setSelected(false);
    std::vector<course::cSplineMarkers*> list;
    for (auto& s : splineSets_)
        if (s->paired && !s->processed) {
            // Marking both sides lets a pair in once, whichever set comes first. The partners land
            // next to each other in the list, at 0 and 1, 2 and 3 and so on, which the cross pass
            // below depends on.
            s->processed = s->paired->processed = true;
            list.push_back(s.get());
            list.push_back(s->paired);
        }
    std::vector<course::cSpline> splines(list.size());
    for (size_t k = 0; k < list.size(); ++k) {
        for (int n : list[k]->markers()) {
            if (!objectExists(n)) continue;
            const Vec3 p{objectPositionX(n), objectPositionY(n), objectPositionZ(n)};
            objectPosition(n, p.x, p.y, p.z);
            splines[k].addPoint(p);
        }
        // A single point makes no curve, so resampling needs at least two.
        if (splines[k].count() >= 2) splines[k].resample();
    }
    // Does not stop at the first tile: where tiles meet, each has its own edge vertices, and all
    // of them need the same height or a crack would open.
    auto setNear = [&](float x, float y, float z, float grow) {
        for (cTerrainEdit* t : tiles_) {
            if (!inRectGrown(*t, x, z, grow)) continue;
            const int v = firstVertexNear(*t, x, z, kVertexReach);
            if (v >= 0) t->vertices[static_cast<size_t>(v)].y = y;
        }
    };
    for (const course::cSpline& s : splines)
        for (const course::SplineSample& p : s.samples()) setNear(p.x, p.y, p.z, 0.0f);
    for (size_t k = 0; k + 1 < splines.size(); k += 2) {
        const auto& a = splines[k].samples();
        const auto& b = splines[k + 1].samples();
        // Samples are matched by index, so the strip ends with the shorter spline.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const Vec3 pa{a[i].x, a[i].y, a[i].z}, pb{b[i].x, b[i].y, b[i].z};
            const Vec3 d = pb - pa;
            const float length = vec3Length(d);
            // Coinciding samples have no direction, and the division below would fail.
            if (length <= 0.0f) continue;
            const Vec3 u = d * (1.0f / length);
            const float e = length / 100.0f;
            // Fifty points in steps of two hundredths of the width, ending on the far spline. With
            // the splines 500 apart, e is 5 and the points lie 10 apart. The near end is left out
            // because the pass above has already set it.
            for (int f = 2; f <= 100; f += 2) {
                const Vec3 p = pa + u * (static_cast<float>(f) * e);
                // The wider rectangle lets a point just outside a tile still reach its edge
                // vertices; the vertex itself must still lie within kVertexReach.
                setNear(p.x, p.y, p.z, 100.0f);
            }
        }
    }
    // Cleared at the end, or the next build would pass over these pairs.
    for (auto& s : splineSets_) s->processed = false;
}

// Zones and night lighting.
void TerrainEditor::newZone() {
    if (EditorButton* b = findButton("Finish Zone")) b->setSelected(false);
    for (auto& z : zones_) z->setSelected(false);
    zones_.push_back(std::make_unique<course::cMarkers>(terrain_));
}

// Only the x and z of the markers matter. Every tile gets the whole outline in world coordinates,
// so a zone may cross tile borders. The strength of 255 is the same as that of the spray brushes.
void TerrainEditor::fillZones(bool straight) {
    if (EditorButton* b = findButton("Fill Polygons")) b->setSelected(false);
    if (EditorButton* b = findButton("Fill Splines")) b->setSelected(false);
    for (auto& z : zones_) {
        if (!z->isSelected()) continue;
        std::vector<EditPoint> points;
        for (const Vec3& p : z->positions()) points.push_back({p.x, p.z});
        for (cTerrainEdit* t : tiles_) t->paintBlendPolygon(points, 255, straight);
    }
}

// Builds from the light list each time: the old quads are deleted and the light textures cleared
// first, so repeated builds do not pile up.
void TerrainEditor::buildNightLighting() {
    if (EditorButton* b = findButton("Build Night Lighting")) b->setSelected(false);
    for (const NightQuad& q : nightQuads_)
        if (objectExists(q.object)) objectDelete(q.object);
    nightQuads_.clear();
    for (const Light& l : lights) {
        // With a scale of 1 on all axes, the quad is 1500 by 1500 and sits 370 along the light's
        // up vector. A scale of (2, 1, 1) makes it 3000 wide.
        const float o = l.scale.y * 370.0f, w = l.scale.x * 1500.0f, h = l.scale.z * 1500.0f;
        const int n = objectFreeNumber();
        // A light whose quad cannot be made is left out of the quad list but still gets its spot
        // on the ground below.
        if (!objectMakeQuad(n, w, h)) continue;
        const Vec3 at = l.position + l.up * o;
        objectPosition(n, at.x, at.y, at.z);
        objectRotate(n, 0.0f, l.angle + 90.0f, 0.0f);
        objectMove(n, l.scale.z * -10.0f);
        objectSetAlpha(n, 70.0f);
        // The position is read back from the object, because objectMove has shifted it away from
        // the computed point.
        nightQuads_.push_back({n, w, h, objectPositionX(n), objectPositionY(n), objectPositionZ(n), l.angle + 90.0f});
    }
    for (cTerrainEdit* t : tiles_) {
        t->clearLightTexture();
        // The spot lies 200 units from the light, against its right vector: a light at x 1000 with
        // right (1, 0, 0) is painted at x 800. Each tile is offered every light, since a spot can
        // fall on a different tile from its light.
        for (const Light& l : lights) t->paintLightSpot(l.position.x - 200.0f * l.right.x, l.position.z - 200.0f * l.right.z, 80);
    }
}

// The terrain editor's panel step: the button groups of the current mode, the paint-layer list at
// the right edge, the grid-size boxes and the prompts, in game coordinates of the 1024 x 768
// screen. Clicks are seen in the frame of their release (state 2), presses while held (state 1).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/gui/gui_manager.h"
#include "editors/terrain_editor.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "framework/input/KInput.h"

namespace {

// Maps a mode to the indices of the button groups on screen. Group 0 is in every entry, and a mode
// outside 0 to 6 gets that group alone. The returned reference is to static data, so it stays
// valid after mode_ changes.
const std::vector<int>& groupsShown(int mode) {
    static const std::vector<int> table[7] = {{0, 4}, {0, 3}, {0, 1, 2}, {0, 1}, {0, 1, 2}, {0, 1, 2}, {0, 5}};
    static const std::vector<int> none = {0};
    return mode >= 0 && mode < 7 ? table[mode] : none;
}

bool inside(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kDarkRed = 0xFF800000u;
// The distance between rows covers the 64-pixel picture, the S and R icons that start 30 pixels
// above it, and a gap.
constexpr int kLayerRowHeight = 120;

}  // namespace

// A button's label is the key to its action, so renaming a button means changing the text here as
// well. The first three tables set state that later frames read, while the chain below acts at
// once. A label found in neither does nothing.
void TerrainEditor::applyLabel(const std::string& label) {
    static const std::pair<const char*, int> modes[] = {{"Points", kPoints},     {"Splines", kSplines},
                                                        {"Vertex", kVertex},     {"Spray Paint", kSprayPaint},
                                                        {"Position", kMove},     {"Size", kGridSize},
                                                        {"Flood Fill", kZones}};
    static const std::pair<const char*, int> brushes[] = {{"Circle", kCircle},     {"Box", kBox},
                                                          {"Hard Circle", kHardCircle}, {"Hard Box", kHardBox},
                                                          {"Point", kPoint},       {"Set Pairs", kSetPairs},
                                                          {"Align Height", kAlignHeight}};
    static const std::pair<const char*, int> ops[] = {{"Raise", 0}, {"Flatten", 1}, {"Level", 2}, {"Average", 3}};
    for (const auto& [name, value] : modes)
        if (label == name) mode_ = value;
    for (const auto& [name, value] : brushes)
        if (label == name) brush_ = value;
    for (const auto& [name, value] : ops)
        if (label == name) sculptOp_ = value;
    if (label == "Finish Set") newSplineSet();
    else if (label == "Delete Set") deleteSplineSets();
    else if (label == "Build") buildSplines();
    else if (label == "Reset") resetPoints();
    else if (label == "Build Points") buildPoints();
    else if (label == "Fill Polygons") fillZones(true);
    else if (label == "Fill Splines") fillZones(false);
    else if (label == "Finish Zone") newZone();
    else if (label == "Build Night Lighting") buildNightLighting();
    else if (label == "Grid") {
        gridLines_ = !gridLines_;
        // The state of the grid lives in gridLines_, so the button is released after each click
        // instead of staying selected like a mode.
        if (EditorButton* b = findButton("Grid")) b->setSelected(false);
    } else if (label == "Overlay") {
        overlayVisible_ = !overlayVisible_;
    }
}

void TerrainEditor::gridSizeBoxes(GuiManager& gui) {
    const int mx = getMouseX(), my = getMouseY();
    char text[64];
    gui.fillRect(298, 198, 366, 266, kGrey);
    std::snprintf(text, sizeof text, "X = %i", gridAcross_);
    gui.drawPlainText(text, 315, 220);
    gui.fillRect(398, 198, 466, 266, kGrey);
    std::snprintf(text, sizeof text, "Z = %i", gridDown_);
    gui.drawPlainText(text, 415, 220);
    if (leftButton_ == 1) {
        // The wheel is taken only when the pointer is over one of the boxes with the button held,
        // so elsewhere its movement is left for other users.
        const int wheel = inside(mx, my, 298, 198, 364, 264) || inside(mx, my, 398, 198, 464, 264) ? takeMouseWheelDelta() : 0;
        // Only the direction counts: a large wheel movement within one frame still changes the
        // value by one.
        const int step = wheel > 0 ? 1 : wheel < 0 ? -1 : 0;
        // A grid has at least one tile each way, so turning down from 1 stays at 1.
        if (inside(mx, my, 298, 198, 364, 264)) gridAcross_ = std::max(1, gridAcross_ + step);
        if (inside(mx, my, 398, 198, 464, 264)) gridDown_ = std::max(1, gridDown_ + step);
    }
    gui.drawPlainText("Click and hold on box plus mouse wheel to adjust values", 200, 150);
    gui.fillRect(348, 298, 416, 366, kDarkRed);
    gui.drawPlainText("Finish", 365, 320);
    // This reacts to the held button, so it can run for several frames, each storing the same
    // counts. The new size is just recorded and flagged here; no tiles are rebuilt in this method.
    if (leftButton_ == 1 && inside(mx, my, 348, 298, 414, 364)) {
        tilesAcross_ = gridAcross_;
        tilesDown_ = gridDown_;
        gridResized_ = true;
    }
}

// Layer order is held in the editor's list and in each tile, and both must change together because
// a row number is used as the tile's layer index. A tile with too few layers is left alone. An
// index out of range makes the whole call do nothing.
void TerrainEditor::swapLayers(int a, int b) {
    if (a < 0 || b < 0 || static_cast<size_t>(std::max(a, b)) >= layers_.size()) return;
    std::swap(layers_[static_cast<size_t>(a)], layers_[static_cast<size_t>(b)]);
    for (cTerrainEdit* t : tiles_)
        if (static_cast<size_t>(std::max(a, b)) < t->layers.size())
            std::swap(t->layers[static_cast<size_t>(a)], t->layers[static_cast<size_t>(b)]);
}

void TerrainEditor::deleteLayer(int layer) {
    // Layer 0 is the base and cannot be deleted, so the list never becomes empty through this
    // method.
    if (layer <= 0 || static_cast<size_t>(layer) >= layers_.size()) return;
    for (cTerrainEdit* t : tiles_)
        if (static_cast<size_t>(layer) < t->layers.size()) t->layers.erase(t->layers.begin() + layer);
    layers_.erase(layers_.begin() + layer);
    // The selection stays on a layer that exists: the base layer cannot be painted.
    selectedLayer_ = std::max(selectedLayer_ - 1, 0);
}

void TerrainEditor::drawPointHeights(GuiManager& gui) {
    char text[32];
    for (const auto& slots : pointSlots_)
        for (int n : slots) {
            // A zero marks a slot without a marker. Markers that no longer exist or lie off screen
            // have no label position and are passed over.
            if (!n || !objectExists(n) || !objectInScreen(n)) continue;
            std::snprintf(text, sizeof text, "%.1f", objectPositionY(n));
            gui.drawPlainText(text, objectScreenX(n), objectScreenY(n) - 40);
        }
}

// A wheel turn while a scale or rotate icon is held: ten times the step on the scale, four
// times it in degrees on the angle, in every tile; the primary's release ends the edit.
void TerrainEditor::stepLayerEdit() {
    // The wheel is read once, before the loop, so that every tile receives the same step.
    const int wheel = takeMouseWheelDelta();
    const float step = wheel > 0 ? 0.05f : wheel < 0 ? -0.05f : 0.0f;
    if (step != 0.0f)
        for (cTerrainEdit* t : tiles_) {
            const int layer = scaleLayer_ >= 0 ? scaleLayer_ : rotateLayer_;
            if (layer < 0 || static_cast<size_t>(layer) >= t->layers.size()) continue;
            TerrainLayer& l = t->layers[static_cast<size_t>(layer)];
            // One frame of upward wheel adds 0.05 * 10 = 0.5 to the scale, or 0.05 * 4 = 0.2 to
            // the angle. The scale has priority when scaleLayer_ is set, and drawLayerList sets
            // one of the two and clears the other.
            if (scaleLayer_ >= 0) l.scale += step * 10.0f;
            else l.angle += step * 4.0f;
            // The matrix is derived from angle and scale, so it has to be rebuilt after either
            // changes or the ground would keep its old look.
            l.textureMatrix = layerTextureMatrix(l.angle, l.scale, l.scale);
        }
    if (leftButton_ == 2) layerEdit_ = false;
}

// Draws the rows from firstRowY downwards and handles their clicks in the same pass, so the hit
// boxes must be kept in step with the rectangles drawn below.
void TerrainEditor::drawLayerList(GuiManager& gui, int firstRowY) {
    const int mx = getMouseX(), my = getMouseY();
    int y = firstRowY;
    for (size_t i = 0; i < layers_.size(); ++i, y += kLayerRowHeight) {
        // Rows outside 100 to 570 are neither drawn nor clickable, though y still advances. With
        // firstRowY at 130, row 3 stands at 490 and row 4, at 610, is skipped.
        if (y < 100 || y > 570) continue;
        const int row = static_cast<int>(i);
        if (!layerEdit_ && leftButton_ == 2) {
            if (inside(mx, my, 892, y - 2, 958, y + 64)) selectedLayer_ = row;
            if (row > 0 && inside(mx, my, 864, y, 888, y + 24)) {
                deleteLayer(row);
                // Deleting or swapping changes layers_ during the loop, so the method leaves at
                // once and the list is drawn in its new order in the next frame.
                return;
            }
            if (inside(mx, my, 864, y + 30, 888, y + 54)) {
                openImageChooser(row);
                return;
            }
            // Moving up starts at row 2 and moving down at row 1, which keeps the base layer in
            // place at index 0.
            if (row >= 2 && inside(mx, my, 964, y, 988, y + 24)) {
                swapLayers(row, row - 1);
                return;
            }
            if (row >= 1 && i + 1 < layers_.size() && inside(mx, my, 964, y + 30, 988, y + 54)) {
                swapLayers(row, row + 1);
                return;
            }
        }
        if (!layerEdit_ && leftButton_ == 1 && (inside(mx, my, 894, y - 30, 918, y - 6) || inside(mx, my, 924, y - 30, 948, y - 6))) {
            const bool scale = inside(mx, my, 894, y - 30, 918, y - 6);
            scaleLayer_ = scale ? row : -1;
            rotateLayer_ = scale ? -1 : row;
            layerEdit_ = true;
            // Throws away wheel movement gathered before the press, so the edit starts from the
            // layer's present value.
            takeMouseWheelDelta();
        }
        gui.fillRect(894, static_cast<float>(y - 30), 918, static_cast<float>(y - 6), kGrey);
        gui.drawPlainText("S", 902, y - 26);
        gui.fillRect(924, static_cast<float>(y - 30), 948, static_cast<float>(y - 6), kGrey);
        gui.drawPlainText("R", 932, y - 26);
        gui.fillRect(892, static_cast<float>(y - 2), 960, static_cast<float>(y + 66), kWhite);
        // The red rectangle covers the white one, and the fill that follows is inset by two
        // pixels, leaving a border that marks the selected row.
        if (row == selectedLayer_) gui.fillRect(892, static_cast<float>(y - 2), 960, static_cast<float>(y + 66), kRed);
        gui.fillRect(894, static_cast<float>(y), 958, static_cast<float>(y + 64), 0xFF305020u);
        // The name stands where the picture cannot be shown.
        char name[40];
        std::snprintf(name, sizeof name, "%.9s", layers_[i].name);
        gui.drawPlainText(name, 896, y + 24);
        // The thumbnail is drawn after the name and covers it; when no picture could be loaded,
        // the name stays readable.
        drawThumbnail(layers_[i].image, 894, static_cast<float>(y), 958, static_cast<float>(y + 64));
        // The image icon: another picture for the layer.
        gui.fillRect(864, static_cast<float>(y + 30), 888, static_cast<float>(y + 54), kGrey);
        gui.drawPlainText("+", 872, y + 34);
        if (row > 0) {
            gui.fillRect(864, static_cast<float>(y), 888, static_cast<float>(y + 24), kDarkRed);
            gui.drawPlainText("x", 872, y + 4);
        }
        if (row >= 2) gui.drawPlainText("^", 970, y + 4);
        if (row >= 1 && i + 1 < layers_.size()) gui.drawPlainText("v", 970, y + 34);
    }
    // The add tile after the rows.
    if (y >= 570) return;
    // After the loop y is one row below the last layer, including rows that were scrolled out of
    // view, so the add tile moves along with the list.
    gui.fillRect(892, static_cast<float>(y - 2), 960, static_cast<float>(y + 66), kWhite);
    gui.fillRect(894, static_cast<float>(y), 958, static_cast<float>(y + 64), 0xFF406080u);
    gui.drawPlainText("+", 922, y + 24);
    if (!layerEdit_ && leftButton_ == 2 && inside(mx, my, 892, y - 2, 958, y + 64)) openImageChooser(-1);
}

// Runs one panel frame: mode-specific parts first, then the layer list, the button groups and the
// brush prompts. A pending layer edit is stepped before the list is drawn.
void TerrainEditor::update(GuiManager& gui) {
    // The image chooser takes the frame while it is open.
    if (chooserOpen_) {
        drawImageChooser(gui);
        return;
    }
    const int mx = getMouseX(), my = getMouseY();
    if (mode_ == kMove) gui.drawPlainText("Use the arrow keys to move the terrain", 200, 150);
    if (mode_ == kPoints) drawPointHeights(gui);
    if (mode_ == kGridSize) gridSizeBoxes(gui);
    if (layerEdit_) stepLayerEdit();
    scrollBar_->draw();
    drawLayerList(gui, scrollBar_->offset());
    // The groups are looked up once, so a click that changes mode_ does not alter this loop; the
    // new mode's buttons appear in the next frame.
    for (int g : groupsShown(mode_)) {
        auto& group = groups_[static_cast<size_t>(g)];
        for (auto& button : group) {
            if (button->hitTest(gui, leftButton_, mx, my)) {
                // Buttons of one group act as alternatives: a hit clears the others in that group,
                // while selections in other groups stay.
                for (auto& other : group)
                    if (other != button) other->setSelected(false);
                // Finish is handled here and not in applyLabel because it ends the frame early. It
                // hides the zones and sets finished_ for the host to act on; the buttons and
                // prompts still to come are not drawn in this frame.
                if (button->label() == "Finish") {
                    button->setSelected(false);
                    for (auto& z : zones_) z->setVisible(false);
                    finished_ = true;
                    return;
                }
                applyLabel(button->label());
            }
            button->draw(gui);
        }
    }
    // The prompt follows pairPending_, which tells whether the first of the two picks has been
    // made.
    if (brush_ == kSetPairs)
        gui.drawPlainText(pairPending_ ? "Select second spline group - left click" : "Select first spline group - left click", 0,
                          150);
    if (brush_ == kAlignHeight)
        gui.drawPlainText(pairPending_ ? "Select second spline marker - left click" : "Select target spline marker - left click",
                          0, 150);
    if (brush_ == kBox || brush_ == kHardBox)
        gui.drawPlainText("R = add rotation   T = subtract rotation   Y = clear rotation", 0, 732);
}

// The terrain editor in the game window on a copy of a shipped course, driven as a user drives it:
// mouse and key events through the window's pump, a frame of tools, drawing and panel each. A
// height point raised and built, a spline pair built, a zone filled, a layer painted with the
// brush; the folder saved and opened again with the same heights and paint; screenshots before
// and after.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include <filesystem>

#include "app/gui/display_setup.h"
#include "editors/terrain_editor_host.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "framework/image/KImage.h"
#include "tests/editors/terrain_fixture.h"
#include "tests/support/data_pictures.h"
#include "tests/support/gui_window.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Every vertex height of every tile.
std::vector<std::vector<float>> heightsOf(const TerrainEditor& editor) {
    std::vector<std::vector<float>> heights;
    for (const cTerrainEdit* t : editor.tiles()) {
        heights.emplace_back();
        for (const TerrainVertex& v : t->vertices) heights.back().push_back(v.y);
    }
    return heights;
}

const fs::path kShippedTerrain = fs::path(CORVANEL_BIN_DIR) / "3D/courses/GB_Ascot/terrain";

class TerrainEditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::GuiWindowSetup setup;
        setup.probe = "3D/courses/GB_Ascot/terrain/_terrain.dat";
        setup.noDirect3D11 = true;
        useTerrainEditorWindows();
        if (!testsupport::openGuiWindow(setup)) {
            if (!fs::exists(kShippedTerrain / "_terrain.dat")) CORVANEL_SKIP_WITHOUT_DATA() << "the shipped course folders";
            GTEST_SKIP() << "no window";
        }
        K3D::Setup(0);
        folder_ = temp_.path() / "GB_Ascot" / "terrain";
        fs::create_directories(folder_);
        fs::copy_file(kShippedTerrain / "_terrain.dat", folder_ / "_terrain.dat");
    }
    void TearDown() override {
        session_.reset();
        cameraTableDestroy();
        imageTableDestroy();
        testsupport::closeGuiWindow();
        g_windowFactory = createKWindow;
    }

    bool open() {
        session_ = std::make_unique<TerrainEditorSession>();
        std::string error;
        const bool opened = session_->openFolder(folder_.string(), error);
        EXPECT_TRUE(opened) << error;
        return opened;
    }
    void frame(const char* screenshot = nullptr) {
        session_->frame();
        if (screenshot) {
            const fs::path shots = fs::path(CORVANEL_BIN_DIR) / ".." / "screenshots";
            fs::create_directories(shots);
            g_gui->window()->saveBackBuffer((shots / screenshot).string().c_str(), kImageFormatPng, 0, 0);
        }
        session_->flip();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static void button(int x, int y, Uint8 which, bool down) { testsupport::pushButton(x, y, which, down); }
    // A press, frames held, a release, and frames for the release to be seen.
    void click(int x, int y, Uint8 which = SDL_BUTTON_LEFT, int held = 1) {
        testsupport::clickHeld(x, y, which, held, 3, [this](int n) { frames(n); });
    }
    static void key(SDL_Scancode code, bool down) { testsupport::pushKeyEvent(code, down); }
    // The ground point under a screen point.
    bool ground(int x, int y, Vec3& at) {
        return session_->terrain()->pickMouse(static_cast<float>(x), static_cast<float>(y), at.x, at.y, at.z);
    }
    // A click on the chooser's picture of that file; false when the chooser does not show it.
    bool pickInChooser(const char* file) {
        const std::vector<std::string>& images = session_->editor()->chooserImages();
        const auto at = std::find(images.begin(), images.end(), file);
        if (at == images.end()) return false;
        int x = 0, y = 0;
        TerrainEditor::chooserCell(static_cast<int>(at - images.begin()), x, y);
        click(x + 32, y + 32);
        return true;
    }
    cTerrainEdit* tileAt(float x, float z) {
        const int k = session_->editor()->tileIndexAt(x, z);
        return k >= 0 ? session_->editor()->tiles()[static_cast<size_t>(k)] : nullptr;
    }

    testsupport::TempDir temp_;
    fs::path folder_;
    std::unique_ptr<TerrainEditorSession> session_;
};

TEST_F(TerrainEditorWindow, EditsAShippedCourseThroughTheMouseAndSavesIt) {
    ASSERT_TRUE(open());
    TerrainEditor& editor = *session_->editor();
    ASSERT_GT(editor.tiles().size(), 1u);
    frames(3);
    // The shipped ground is grass alone: the add tile below the layer rows opens the image
    // chooser, and the dirt picked there becomes a layer to paint.
    const size_t shippedLayers = editor.layers().size();
    click(925, 129 + 120 * static_cast<int>(shippedLayers) + 30);
    ASSERT_TRUE(editor.imageChooserOpen());
    ASSERT_TRUE(pickInChooser(kTerrainDirtTexture));
    EXPECT_FALSE(editor.imageChooserOpen());
    ASSERT_EQ(editor.layers().size(), shippedLayers + 1);
    EXPECT_STREQ(editor.layers().back().name, kTerrainDirtTexture);
    for (const cTerrainEdit* t : editor.tiles()) ASSERT_EQ(t->layers.size(), shippedLayers + 1);

    // Holding the new layer's scale icon, a wheel turn scales its texture in every tile.
    const float scaleBefore = editor.tiles()[0]->layers[shippedLayers].scale;
    const int iconY = 129 + 120 * static_cast<int>(shippedLayers) - 18;
    testsupport::pushMouse(906, iconY, 0);
    frames(2);
    button(906, iconY, SDL_BUTTON_LEFT, true);
    frames(3);
    ASSERT_TRUE(editor.layerEdit());
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    frames(3);
    button(906, iconY, SDL_BUTTON_LEFT, false);
    frames(3);
    EXPECT_FALSE(editor.layerEdit()) << "the release ends the edit";
    for (const cTerrainEdit* t : editor.tiles())
        EXPECT_FLOAT_EQ(t->layers[shippedLayers].scale, scaleBefore + 0.5f);
    frame("terrain_editor_opened.png");
    Vec3 centre;
    ASSERT_TRUE(ground(420, 430, centre)) << "the overview camera sees ground in the middle of the view";

    // Points: a press held on the ground raises the vertex under it by one a frame.
    TerrainEditor::grabbedVertex = TerrainEditor::selectedVertex = TerrainEditor::selectedTile = -1;
    // A screen point over a vertex of the grid, found by casting the pointer's ray.
    int px = -1, py = -1;
    for (int y = 400; y < 470 && px < 0; y += 2)
        for (int x = 420; x < 560 && px < 0; x += 2) {
            Vec3 at;
            cTerrainEdit* t = ground(x, y, at) ? tileAt(at.x, at.z) : nullptr;
            if (!t) continue;
            for (const TerrainVertex& v : t->vertices)
                if (std::hypot(v.x - at.x, v.z - at.z) < 8.0f) px = x, py = y;
        }
    ASSERT_GE(px, 0);
    testsupport::pushMouse(px, py, 0);
    frames(2);
    button(px, py, SDL_BUTTON_LEFT, true);
    frames(12);
    button(px, py, SDL_BUTTON_LEFT, false);
    frames(3);
    ASSERT_GE(TerrainEditor::selectedVertex, 0) << "a vertex lies within reach of the pointer";
    const int tile = TerrainEditor::selectedTile, vertex = TerrainEditor::selectedVertex;
    const int marker = editor.pointMarker(tile, vertex);
    ASSERT_NE(marker, 0);
    cTerrainEdit& pointTile = *editor.tiles()[static_cast<size_t>(tile)];
    const float raised = pointTile.vertices[static_cast<size_t>(vertex)].y;
    EXPECT_FLOAT_EQ(objectPositionY(marker), raised);

    // Build Points: every other vertex is reset and filled from the marker along rows and columns.
    click(60, 31);
    EXPECT_FLOAT_EQ(pointTile.vertices[static_cast<size_t>(vertex)].y, raised);
    const int neighbour = vertex + 1 <= static_cast<int>(pointTile.vertices.size()) - 1 ? vertex + 1 : vertex - 1;
    const float beside = pointTile.vertices[static_cast<size_t>(neighbour)].y;
    EXPECT_GT(beside, 0.0f) << "the row ramps toward the marker";
    EXPECT_LE(beside, std::floor(raised));
    frame("terrain_editor_points.png");

    // Splines: two sets of three markers (secondary clicks), the second's last marker lifted with
    // F3, paired through two picks, then built.
    click(58, 6);
    ASSERT_EQ(editor.mode(), TerrainEditor::kSplines);
    const int rowA = 520, rowB = 600;
    for (int x : {420, 500, 580}) click(x, rowA, SDL_BUTTON_RIGHT);
    ASSERT_EQ(editor.splineSets().back()->markerCount(), 3);
    click(10, 31);  // Finish Set
    ASSERT_EQ(editor.splineSets().size(), 2u);
    for (int x : {420, 500, 580}) click(x, rowB, SDL_BUTTON_RIGHT);
    course::cSplineMarkers& second = *editor.splineSets()[1];
    ASSERT_EQ(second.markerCount(), 3);
    const int lifted = second.current();
    ASSERT_NE(lifted, 0);
    const float before = objectPositionY(lifted);
    key(SDL_SCANCODE_F3, true);
    frames(40);
    key(SDL_SCANCODE_F3, false);
    frames(2);
    EXPECT_GT(objectPositionY(lifted), before + 1.0f) << "F3 raises the current marker";
    click(80, 31);  // Set Pairs
    ASSERT_EQ(editor.brush(), TerrainEditor::kSetPairs);
    click(500, rowA);
    click(500, rowB);
    EXPECT_EQ(editor.splineSets()[0]->paired, editor.splineSets()[1].get());
    EXPECT_EQ(editor.splineSets()[1]->paired, editor.splineSets()[0].get());
    const std::vector<std::vector<float>> beforeBuild = heightsOf(editor);
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& set : editor.splineSets())
        for (int n : set->markers()) lowest = std::min(lowest, objectPositionY(n)), highest = std::max(highest, objectPositionY(n));
    click(315, 31);  // Build
    // The ground along and between the pair takes heights from the splines through the markers.
    // A curve through the markers swings past the lowest and the highest of them by up to an
    // eighth of their spread, and F3's lift (so the spread) grows with the frames' length.
    const float slack = 1.0f + (highest - lowest) / 8.0f;
    int changed = 0;
    for (size_t k = 0; k < editor.tiles().size(); ++k)
        for (size_t i = 0; i < editor.tiles()[k]->vertices.size(); ++i) {
            const float y = editor.tiles()[k]->vertices[i].y;
            if (y == beforeBuild[k][i]) continue;
            ++changed;
            EXPECT_GE(y, lowest - slack) << "markers from " << lowest << " to " << highest;
            EXPECT_LE(y, highest + slack);
        }
    EXPECT_GT(changed, 10);
    const float lx = objectPositionX(lifted), lz = objectPositionZ(lifted);
    const float height = editortest::heightNear(*tileAt(lx, lz), lx, lz);
    frame("terrain_editor_splines.png");

    // Zones: a triangle of markers (secondary clicks) filled into the selected layer.
    click(285, 6);
    ASSERT_EQ(editor.mode(), TerrainEditor::kZones);
    Vec3 a, b, c;
    ASSERT_TRUE(ground(450, 250, a) && ground(600, 250, b) && ground(525, 380, c));
    for (auto [x, y] : {std::pair{450, 250}, {600, 250}, {525, 380}}) click(x, y, SDL_BUTTON_RIGHT);
    ASSERT_EQ(editor.zones().back()->markerCount(), 3);
    const float zx = (a.x + b.x + c.x) / 3, zz = (a.z + b.z + c.z) / 3;
    cTerrainEdit* zoneTile = tileAt(zx, zz);
    ASSERT_NE(zoneTile, nullptr);
    ASSERT_EQ(editor.selectedLayer(), 1);
    const int zoneBefore = zoneTile->blendWeightAt(1, zx, zz);
    click(10, 31);  // Fill Polygons
    EXPECT_EQ(zoneTile->blendWeightAt(1, zx, zz), 255);
    EXPECT_LT(zoneBefore, 255) << "the fill made the change";

    // Spray Paint: the circle brush held over the ground paints the selected layer.
    click(165, 6);
    ASSERT_EQ(editor.mode(), TerrainEditor::kSprayPaint);
    Vec3 spot;
    ASSERT_TRUE(ground(600, 460, spot));
    cTerrainEdit* sprayTile = tileAt(spot.x, spot.z);
    ASSERT_NE(sprayTile, nullptr);
    const int sprayBefore = sprayTile->blendWeightAt(1, spot.x, spot.z);
    click(600, 460, SDL_BUTTON_LEFT, 30);
    EXPECT_TRUE(editor.cursorOnGround());
    const int sprayed = sprayTile->blendWeightAt(1, spot.x, spot.z);
    EXPECT_GT(sprayed, sprayBefore);
    frames(2);
    frame("terrain_editor_painted.png");

    // Sculpting with the brush over no ground (the sky beside the course) changes nothing.
    click(108, 6);
    ASSERT_EQ(editor.mode(), TerrainEditor::kVertex);
    Vec3 sky;
    ASSERT_FALSE(ground(150, 400, sky));
    const std::vector<std::vector<float>> beforeSky = heightsOf(editor);
    click(150, 400, SDL_BUTTON_LEFT, 10);
    EXPECT_FALSE(editor.cursorOnGround());
    for (size_t k = 0; k < editor.tiles().size(); ++k)
        for (size_t i = 0; i < editor.tiles()[k]->vertices.size(); ++i)
            ASSERT_EQ(editor.tiles()[k]->vertices[i].y, beforeSky[k][i]) << "tile " << k << " vertex " << i;

    // Finish saves the folder and closes the editor; opened again, the same heights and paint.
    const float pointHeight = pointTile.vertices[static_cast<size_t>(vertex)].y, splineHeight = height;
    const size_t pointTileIndex = static_cast<size_t>(tile);
    click(610, 6);
    ASSERT_TRUE(session_->closed()) << session_->message();
    session_.reset();
    ASSERT_TRUE(open());
    TerrainEditor& reopened = *session_->editor();
    EXPECT_FLOAT_EQ(reopened.tiles()[pointTileIndex]->vertices[static_cast<size_t>(vertex)].y, pointHeight);
    EXPECT_NEAR(editortest::heightNear(*tileAt(lx, lz), lx, lz), splineHeight, 1e-4f);
    EXPECT_EQ(tileAt(zx, zz)->blendWeightAt(1, zx, zz), 255);
    EXPECT_EQ(tileAt(spot.x, spot.z)->blendWeightAt(1, spot.x, spot.z), sprayed);
    ASSERT_EQ(reopened.zones().size(), 1u);
    EXPECT_EQ(reopened.zones()[0]->markerCount(), 3);
}

// The layer rows show their pictures; the add tile's chooser lists the terrain folder's pictures
// as thumbnails and closes on Escape or Cancel with nothing added; a row's image icon replaces
// that layer's picture in every tile, the row keeping its name.
TEST_F(TerrainEditorWindow, TheImageChooserAddsAndReplacesLayerPictures) {
    ASSERT_TRUE(open());
    TerrainEditor& editor = *session_->editor();
    frames(3);
    const size_t layers = editor.layers().size();
    const int addY = 129 + 120 * static_cast<int>(layers) + 30;
    click(925, addY);
    ASSERT_TRUE(editor.imageChooserOpen());
    const std::vector<std::string> images = editor.chooserImages();
    ASSERT_GE(images.size(), 2u) << "the grass and the dirt";
    for (const std::string& f : images) EXPECT_EQ(f.find("_n."), std::string::npos) << "no normal maps: " << f;
    frame("terrain_editor_image_chooser.png");
    key(SDL_SCANCODE_ESCAPE, true);
    frames(2);
    key(SDL_SCANCODE_ESCAPE, false);
    frames(2);
    EXPECT_FALSE(editor.imageChooserOpen()) << "Escape closes it";
    EXPECT_EQ(editor.layers().size(), layers);

    click(925, addY);
    ASSERT_TRUE(editor.imageChooserOpen());
    click(778, 611);
    EXPECT_FALSE(editor.imageChooserOpen()) << "Cancel closes it";
    EXPECT_EQ(editor.layers().size(), layers);

    click(925, addY);
    ASSERT_TRUE(pickInChooser(kTerrainDirtTexture));
    ASSERT_EQ(editor.layers().size(), layers + 1);
    const int row = static_cast<int>(layers);
    // The new row's image icon: the grass picture in place of the dirt.
    const std::string grass = images.front() == kTerrainDirtTexture ? images[1] : images.front();
    click(876, 129 + 120 * row + 42);
    ASSERT_TRUE(editor.imageChooserOpen());
    EXPECT_EQ(editor.imageChooserRow(), row);
    ASSERT_TRUE(pickInChooser(grass.c_str()));
    EXPECT_STREQ(editor.layers()[static_cast<size_t>(row)].name, kTerrainDirtTexture) << "the row keeps its name";
    EXPECT_EQ(editor.layers()[static_cast<size_t>(row)].image, grass);
    for (const cTerrainEdit* t : editor.tiles()) EXPECT_STREQ(t->layers[static_cast<size_t>(row)].name, grass.c_str());
    frame("terrain_editor_layer_thumbnails.png");
}

// Sculpting seen from the overview: the tiles under the circle brush show the brush's circle in
// red, not their whole grids, and the raised ground is shaded on the next frame.
TEST_F(TerrainEditorWindow, TheCircleBrushShowsItsCircleAndTheRaisedGroundAtOnce) {
    ASSERT_TRUE(open());
    TerrainEditor& editor = *session_->editor();
    frames(3);
    click(108, 6);
    ASSERT_EQ(editor.mode(), TerrainEditor::kVertex);
    ASSERT_EQ(editor.brush(), TerrainEditor::kCircle);
    const int mx = 420, my = 430;
    Vec3 centre;
    ASSERT_TRUE(ground(mx, my, centre));
    // The brush's radius on the screen, across and down from the pointer.
    const auto reach = [&](int dx, int dy) {
        for (int n = 1; n < 400; ++n) {
            Vec3 at;
            if (!ground(mx + dx * n, my + dy * n, at) || std::hypot(at.x - centre.x, at.z - centre.z) > editor.brushRadius())
                return n;
        }
        return 400;
    };
    const int across = reach(1, 0), down = std::max(reach(0, 1), reach(0, -1));
    testsupport::pushMouse(mx, my, 0);
    frames(3);
    cTerrainEdit* tile = tileAt(centre.x, centre.z);
    ASSERT_NE(tile, nullptr);
    std::vector<std::uint32_t> shadeBefore;
    for (const TerrainVertex& v : tile->vertices) shadeBefore.push_back(v.diffuse);
    frame("terrain_editor_brush.png");
    const testsupport::DataPicture shot = testsupport::readDataPicture("../screenshots/terrain_editor_brush.png");
    ASSERT_TRUE(shot.decoded);
    const double sx = static_cast<double>(shot.width) / 1024.0, sy = static_cast<double>(shot.height) / 768.0;   // the editors draw at 1024 x 768
    int inside = 0, outside = 0;
    // The ground's part of the window: below the button rows, left of the layer panel.
    for (int y = static_cast<int>(85 * sy); y < shot.height; ++y)
        for (int x = 0; x < static_cast<int>(845 * sx); ++x) {
            const std::uint32_t p = shot.pixels[static_cast<std::size_t>(y * shot.width + x)];
            const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
            if (r < 150 || g > 90 || b > 90) continue;
            const double ex = (x / sx - mx) / (across * 1.5 + 4), ey = (y / sy - my) / (down * 1.5 + 4);
            (ex * ex + ey * ey <= 1.0 ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 20) << "the brush's circle is drawn";
    EXPECT_LT(outside, inside / 10 + 10) << "red beyond the brush's circle";

    // A short press raises the ground under the brush; the next frames show its new shading.
    button(mx, my, SDL_BUTTON_LEFT, true);
    frames(4);
    button(mx, my, SDL_BUTTON_LEFT, false);
    tile->framesSinceShade = 0;   // far from its periodic shading
    frames(2);
    int reshaded = 0;
    for (std::size_t i = 0; i < tile->vertices.size(); ++i) reshaded += tile->vertices[i].diffuse != shadeBefore[i] ? 1 : 0;
    EXPECT_GT(reshaded, 0) << "the raised ground is shaded";
    frame("terrain_editor_raised.png");
}

}  // namespace

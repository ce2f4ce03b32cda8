/*
 * Runs the terrain editor over one terrain folder, in a window set up for it. A session loads the
 * folder into an edit-mode terrain manager whose tiles share one TerrainEditor, and keeps the
 * result after checking every tile. Each frame then aims the camera, updates the terrain, handles
 * saving, draws the ground and finally the panel over it. The editor belongs to the manager, so
 * the session's pointer to it is valid for as long as terrain_ is held. The window must exist
 * before the first frame and must outlive the session.
 */
#include "editors/terrain_editor_host.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/app_settings.h"
#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/object_table.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "framework/window/KWindow.h"
#include "platform/d3d9/d3dx9.h"

extern IDirect3DDevice9* g_d3d9Device;

namespace fs = std::filesystem;

namespace {

constexpr int kGameWidth = 1024, kGameHeight = 768;
constexpr int kKeyControl = 9, kKeyS = 43;
// A small GUI font: the panel buttons stand at fixed places, a label apart.
constexpr int kPanelFont = 66;  // light grey, 10 pixels

// A course is named by one folder name: no separators, no parent steps.
bool plainFolderName(const std::string& name) {
    // Refusing both slashes and the colon keeps the joined path exactly one level below the
    // courses folder: "GB_Ascot" passes, "a/b" and "c:x" do not. An empty name, which
    // runTerrainEditor passes for a null course, is refused too.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

// Releasing the manager also frees the editor that editor_ points to, so editor_ must not be
// deleted separately.
TerrainEditorSession::~TerrainEditorSession() { terrain_.reset(); }

bool TerrainEditorSession::open(const std::string& course, std::string& error) {
    if (!plainFolderName(course)) {
        error = "Not a course folder name: " + course;
        return false;
    }
    const fs::path folder = fs::path(KMiscTools::getExecutableFolder()) / "3D" / "courses" / course / "terrain";
    return openFolder(folder.string(), error);
}

// Session members are assigned after the last check, so a failed open leaves an earlier terrain,
// editor and folder as they were.
bool TerrainEditorSession::openFolder(const std::string& terrainFolder, std::string& error) {
    // With an error code passed in, a path that cannot be examined counts as no folder instead of
    // throwing.
    std::error_code ignored;
    if (!fs::is_directory(terrainFolder, ignored)) {
        error = "No terrain folder at " + terrainFolder;
        return false;
    }
    auto owned = std::make_unique<TerrainEditor>(0.0f, 0.0f);
    // The plain pointer is taken before ownership moves into the manager, because owned is null
    // afterwards while the tile maker and attach() still need the editor.
    TerrainEditor* editor = owned.get();
    auto maker = [editor](cTerrainTextureCache* cache) -> std::unique_ptr<cTerrain> {
        return std::make_unique<cTerrainEdit>(cache, editor);
    };
    auto terrain = std::make_unique<cTerrainManager>(terrainFolder.c_str(), true, maker, std::move(owned));
    if (terrain->tileCount() == 0) {
        error = "The terrain folder " + terrainFolder + " has no readable info.dat";
        return false;
    }
    for (int i = 0; i < terrain->tileCount(); ++i) {
        const cTerrain* t = terrain->tile(i);
        if (!t || t->vertices.empty()) {
            char name[64];
            // Column comes first, then row: with terrainTilesAcross at 4, index 6 is named
            // 2_1.ter.
            std::snprintf(name, sizeof name, "%i_%i.ter", i % terrainTilesAcross, i / terrainTilesAcross);
            // Saving over a tile that never loaded would write an empty one in its place.
            error = std::string("The terrain tile ") + name + " is missing or damaged in " + terrainFolder;
            return false;
        }
    }
    editor->attach(terrain.get());
    terrain_ = std::move(terrain);
    editor_ = editor;
    folder_ = terrainFolder;
    placeCamera();
    return true;
}

namespace {

// An edit-mode ground made by make (from the tile maker and the editor it takes over), with the
// editor attached.
template <typename Make> std::unique_ptr<cTerrainManager> editedGround(Make make) {
    // Same ownership pattern as openFolder: the manager receives the editor, and the raw pointer
    // serves the tile maker and the attach call once the ground exists.
    auto owned = std::make_unique<TerrainEditor>(1000.0f, 1000.0f);
    TerrainEditor* editor = owned.get();
    auto maker = [editor](cTerrainTextureCache* cache) -> std::unique_ptr<cTerrain> {
        return std::make_unique<cTerrainEdit>(cache, editor);
    };
    std::unique_ptr<cTerrainManager> ground = make(maker, std::move(owned));
    editor->attach(ground.get());
    return ground;
}

}  // namespace

std::unique_ptr<cTerrainManager> makeEditedFlatGround(int tilesAcross, int tilesDown, float width, float depth) {
    // Capturing by reference works because editedGround calls this lambda before it returns.
    return editedGround([&](TerrainTileMaker maker, std::unique_ptr<TerrainEditor> editor) {
        return std::make_unique<cTerrainManager>(tilesAcross, tilesDown, width, depth, maker, std::move(editor));
    });
}

std::unique_ptr<cTerrainManager> makeEditedFolderGround(const std::string& terrainFolder) {
    return editedGround([&](TerrainTileMaker maker, std::unique_ptr<TerrainEditor> editor) {
        return std::make_unique<cTerrainManager>(terrainFolder.c_str(), true, maker, std::move(editor));
    });
}

TerrainEditor* terrainEditorOf(const cTerrainManager* ground) {
    // The cast gives null when the ground's tool is absent or of another type, so callers must
    // test the result.
    return ground ? dynamic_cast<TerrainEditor*>(ground->editorTool()) : nullptr;
}

void TerrainEditorSession::placeCamera() {
    if (!cameraExists(0)) cameraMake(0);
    cCameraBase* camera = cameraGet(0);
    if (!camera || !terrain_) return;
    // The bounds start inverted so that the first tile replaces all four values.
    float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
    for (int i = 0; i < terrain_->tileCount(); ++i)
        if (const cTerrain* t = terrain_->tile(i)) {
            x0 = std::min(x0, t->originX), z0 = std::min(z0, t->originZ);
            x1 = std::max(x1, t->originX + t->width), z1 = std::max(z1, t->originZ + t->depth);
        }
    // High over the middle, tilted a little: the whole ground fits the view left of the panel.
    const float cx = (x0 + x1) / 2, cz = (z0 + z1) / 2, depth = z1 - z0, width = x1 - x0;
    // The width is scaled by 768/1024 so that it compares with the depth in screen terms, and 100
    // is the smallest span. A ground of 4000 by 3000 from the origin gives 3000, with the eye at
    // (2000, 3150, 600) looking at (2000, 0, 1440).
    const float span = std::max({depth, width * 0.75f, 100.0f});
    Vec3 eye{cx, span * 1.05f, cz - span * 0.3f}, at{cx, 0, cz - span * 0.02f}, up{0, 1, 0};
    Mat4 view, projection;
    mat4LookAtLH(view, eye, at, up);
    // The field of view is 60 degrees turned into radians, and the far plane grows with the span
    // so that a large ground is not cut off.
    mat4PerspectiveFovLH(projection, 60.0f * 0.017453292f, static_cast<float>(kGameWidth) / kGameHeight, 10.0f, span * 4);
    cameraSetViewport(0, 0, 0, kGameWidth, kGameHeight);
    cameraSetMatrices(0, &projection.m[0][0], &view.m[0][0]);
    camera->position = eye;
    cameraSetCurrent(0);
}

// Before a folder is open this returns false and leaves message_ alone. Otherwise the editor gets
// message_ to report into, and a success replaces the text. Saving to another folder does not
// change folder_.
bool TerrainEditorSession::saveTo(const std::string& terrainFolder) {
    if (!editor_) return false;
    const bool saved = editor_->save(KMiscTools::getExecutableFolder(), terrainFolder.c_str(), &message_);
    if (saved) message_ = "Saved " + terrainFolder;
    return saved;
}

void TerrainEditorSession::frame() {
    if (!terrain_ || !g_gui) return;
    // The engine's object drawing may rebuild the camera from its angles: the overview is set again.
    placeCamera();
    terrain_->update();
    static bool saveKeys = false;
    // Comparing with the previous frame's state makes one save per press, however long the keys
    // are held.
    const bool keys = isKeyDown(kKeyControl) && isKeyDown(kKeyS);
    if (keys && !saveKeys) saveTo(folder_);
    saveKeys = keys;
    // The panel is updated later in this function, so a click on Finish is acted on in the
    // following frame. After a failed save closed_ stays false and the loop goes on.
    if (editor_->takeFinished()) {
        if (saveTo(folder_)) closed_ = true;
    }
    KWindow* window = g_gui->window();
    window->setWorldView(0, 0, 0, 1.0f, true);
    window->begin3DMode(true, true, 0);
    if (IDirect3DDevice9* device = g_d3d9Device) {
        cCameraBase* camera = cameraGet(0);
        if (camera) {
            // The device gets camera 0's matrices directly, and an identity world matrix so that
            // no earlier object transform shifts the ground.
            device->SetTransform(D3DTS_VIEW, &camera->view);
            device->SetTransform(D3DTS_PROJECTION, &camera->projection);
            Mat4 identity = mat4Identity();
            device->SetTransform(D3DTS_WORLD, &identity);
        }
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040u, 1.0f, 0);
        renderPass = 3;
        terrain_->cullTiles();
        // The markers: height points, spline and zone spheres, the brush cursor.
        k3dPrepareFrame();
        k3dDrawObjects();
    }
    window->end3DMode();
    window->setWorldView(0, 0, 0, 1.0f, false);
    // The panel is drawn after 3D mode has ended, which puts it on top of the ground.
    g_gui->setFont(kPanelFont);
    editor_->update(*g_gui);
    if (!message_.empty()) g_gui->drawPlainText(message_.c_str(), 0, 710);
}

void TerrainEditorSession::flip() {
    if (g_gui && g_gui->window()) g_gui->window()->flipBackBuffer(true);
}

void useTerrainEditorWindows() {
    // This must be installed before the GuiManager is created, since the window is already
    // expected right after its construction. Both arguments of the factory are ignored.
    g_windowFactory = [](int, bool) { return createKWindow(kRendererDirect3D9, true); };
}

bool openEditorWindow(const char* editorName) {
    KMiscTools::initialize();
    useTerrainEditorWindows();
    g_appSettings.fullScreen = 0;
    g_appSettings.noDirect3D11 = 1;
    g_gui = new GuiManager();
    if (!g_gui->window()) {
        std::fprintf(stderr, "%s: no window could be made\n", editorName);
        // The manager exists even without a window, so it is deleted here and g_gui is null again
        // for the caller.
        closeEditorWindow();
        return false;
    }
    g_gui->reloadFonts();
    return true;
}

void closeEditorWindow() {
    delete g_gui;
    g_gui = nullptr;
}

// Returns 1 when the window or the terrain cannot be opened, otherwise 0. Closing the window ends
// the loop without a save, unlike Finish.
int runTerrainEditor(const char* course) {
    if (!openEditorWindow("terrain editor")) return 1;
    K3D::Setup(0);
    int result = 0;
    {
        // The inner block destroys the session, and with it the terrain, before closeEditorWindow
        // deletes the GUI and its window.
        TerrainEditorSession session;
        std::string error;
        if (!session.open(course ? course : "", error)) {
            std::fprintf(stderr, "terrain editor: %s\n", error.c_str());
            result = 1;
        } else {
            KWindow* window = g_gui->window();
            while (!window->isQuit() && !session.closed()) {
                session.frame();
                session.flip();
            }
        }
    }
    closeEditorWindow();
    return result;
}

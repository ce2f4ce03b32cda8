// The course editor object: construction in its fixed order, the destructor and the batch job.
#include "editors/course_editor.h"

#include <cstdlib>
#include <cstring>
#include <tuple>

#include "app/gui/screen_metrics.h"
#include "course/lightmap/light_mapper.h"
#include "editors/editor_list_panel.h"
#include "editors/entity_browser.h"
#include "editors/resources.h"
#include "editors/terrain_editor.h"
#include "editors/terrain_editor_host.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/editor_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/lights.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/services/file_list.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/text/KTrueText.h"
#include "framework/window/KWindow.h"
#include "platform/win32/handles.h"
#include "platform/win32/shared_memory.h"

// Construction builds the whole editor in one pass, from settings and folders through engine
// objects to the panels, and ends by looking for a batch job in a named shared-memory block. A
// waiting job runs to its end inside the constructor: the light build is stepped in a loop there
// instead of once a frame, and the export follows it. The light switch is process-wide, and
// nothing here turns it off again. The destructor releases the members by hand, in an order set by
// which objects refer to which.
uint8_t gBuildLightMaps = 0;

const char* batchBlockName() {
    const char* name = std::getenv("CORVANEL_BATCH_BLOCK");
    // A variable that is set but empty counts as unset.
    return name && name[0] ? name : kBatchBlockName;
}

namespace {

// Where the course posts wait until a course places them.
constexpr float kParkedHeight = 100000000.0f;
// A light build that has not moved on in this many steps is stuck (its light mapper never
// completes); the batch job gives it up rather than wait for ever.
constexpr int kStuckLightSteps = 10000;

// A hidden 10 x 10 x 10 post textured with the picture, loaded under the object's own number.
int makePost(const char* picture) {
    const int object = objectFreeNumber();
    // 0 stands for "no post". A picture that fails to load is no failure: the post is still made,
    // only without a texture.
    if (!objectMakeBox(object, 10, 10, 10)) return 0;
    if (imageLoad(picture, object)) objectTexture(object, object);
    objectHide(object);
    objectPosition(object, 0, kParkedHeight, 0);
    return object;
}

// The entity folders whose previews the browser lists, in the order of its categories but for
// the stands, which are listed with their sub-folders.
struct CatalogueFolder {
    const char* category;
    const char* folder;
};
constexpr CatalogueFolder kCatalogue[] = {
    {"track", "3D/entities/track"},       {"stands", "3D/entities/stands"},
    {"trees", "3D/entities/trees"},       {"foliage", "3D/entities/foliage"},
    {"misc", "3D/entities/misc"},         {"vehicles", "3D/entities/vehicles"},
    {"people", "3D/entities/people"},     {"buildings", "3D/entities/buildings"},
    {"fences", "3D/entities/fences"},     {"billboards", "3D/entities/billboards"},
    {"photos", "3D/entities/photos"},
};

}  // namespace

CourseEditor::CourseEditor() : previewTextures(), previewActor(), resources(std::make_unique<cResources>()) {
    // Only the exact text "1" turns the switch on. Any other value leaves it as it was, so a
    // switch already set by `--lights` stays on.
    if (const char* lights = std::getenv("CORVANEL_BUILD_LIGHTS"); lights && std::strcmp(lights, "1") == 0)
        gBuildLightMaps = 1;
    K3D::fileSystemListing = true;
    renderPass = 3;  // the scene pass
    quickSave = 0;
    showWaitScreen();
    hideOtherCourses = 0;
    logOpen("log.txt");
    alignPicking = 0;
    editorFolder.clear();
    tracksFolder.clear();
    mapPath.clear();
    overlayPath.clear();
    mapFileName.clear();
    setupFolders();
    setupEngine();
    randomSeed();
    overlayAlpha = 0.45f;
    inputText.clear();
    placeValues = PlaceValues();
    for (CourseSlot& slot : courses) {
        slot.wrapIndex = -1;
        slot.leftHanded = 1;
    }
    // -1 is the idle state, the value the batch job's light loop waits for.
    lightBuildState = -1;
    showHelp = 1;
    lmInstallCallbacks();

    font = std::make_unique<KTrueText>("3D//zovivi.ttf");
    font->setHeight(12);
    lightNormalizeNormals();

    // Two posts per course layout; a post that could not be made leaves 0 in its field.
    for (CourseSlot& slot : courses) {
        slot.finishLineObject = makePost("3D//editor//end.jpg");
        slot.startLineObject = makePost("3D//editor//start.jpg");
    }
    cursorCube = objectFreeNumber();
    if (objectMakeCube(cursorCube, 30)) objectHide(cursorCube);

    const int grid = objectFreeNumber();
    if (objectMakeGrid(grid, 10000, 10000)) {
        objectSetLight(grid, 0);
        objectSetWireframe(grid, 1);
        // Moved back by half its size of 10000 on x and z, so a grid that extends from its corner
        // ends up centred on the origin.
        objectPosition(grid, -5000, 20, -5000);
        objectHide(grid);
    }
    // The entity is added even when the grid could not be made.
    editorEntities.push_back(std::make_unique<course::PlacedEntity>(kEntityGroundGrid, grid, 0));

    cameraLook = 0;
    panelGraphic.reset(createKGraphic());

    // Runs parallel to kCatalogue: listing i holds the files of folder i, and the addCategory loop
    // below pairs names and lists by that index.
    std::vector<std::unique_ptr<K3D::cFileList>> listings;
    for (const CatalogueFolder& c : kCatalogue) {
        auto list = std::make_unique<K3D::cFileList>();
        if (std::strcmp(c.category, "stands") == 0)
            list->scanTree(c.folder, "jpg", "_preview", false);
        else
            list->list(c.folder, "*.jpg", "_preview");
        listings.push_back(std::move(list));
    }
    entityBrowser = std::make_unique<EntityBrowser>();
    entityBrowser->setRect(0, 100, 200, 500);
    entityBrowser->setRowSize(70, 24);
    for (size_t i = 0; i < listings.size(); ++i) entityBrowser->addCategory(kCatalogue[i].category, *listings[i]);

    waypointList = std::make_unique<EditorListPanel>();
    waypointList->place(0, 100, 200, 500);

    terrain.reset();
    crowdPictures = std::make_unique<CrowdPictureSet>();
    crowdPictures->load();
    skyImage = imageFreeNumber();
    imageLoad("3D/sky_englishspring.jpg", skyImage);

    // Must stay after the setup above, because a job loads and exports a map through these same
    // members. With lights on, the constructor does not return until the light build has ended or
    // been given up.
    batchJobServed = serveBatchJob();
    listings.clear();
}

CourseEditor::~CourseEditor() {
    logClose();
    // What refers to others goes first: crowd zones keep the rail list, markers the ground.
    courseMap.clear();
    crowdZones.clear();
    // The vector holds raw owning pointers, so clearing it alone would free none of the sets.
    for (course::cRailMarkers* set : railSets) delete set;
    railSets.clear();
    for (CourseSlot& slot : courses) {
        slot.coneSets.clear();
        slot.route.reset();
    }
    entities.clear();
    overlayEntities.clear();
    // These pointers refer to objects owned by editorEntities, so they are dropped before their
    // owners and never dangle.
    lightEntities.clear();
    editorEntities.clear();
    resources.reset();
    lightJobs.clear();
    startPoints.clear();
    entityBrowser.reset();
    waypointList.reset();
    font.reset();
    panelGraphic.reset();
    crowdPictures.reset();
    terrain.reset();
}

bool CourseEditor::serveBatchJob(const char* blockName) {
    // The block is only opened, never created, so a missing block is the normal sign of an
    // interactive start. The result says only that the flag was 1; it does not tell whether the
    // load, the light build or the export succeeded.
    HANDLE block = OpenFileMappingA(FILE_MAP_ALL_ACCESS, TRUE, blockName);
    if (!block) return false;
    void* view = MapViewOfFile(block, FILE_MAP_ALL_ACCESS, 0, 0, kBatchBlockSize);
    if (!view) {
        CloseHandle(block);
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(view);
    int32_t flag = 0;
    std::memcpy(&flag, bytes, sizeof flag);
    const bool job = flag == 1;
    if (job) {
        // At most 255 characters: a path that fills all 256 bytes loses its last one.
        char path[kBatchPathSize];
        // Works on a private copy, so the path stays the same through the long run even if the
        // other process rewrites the block.
        std::memcpy(path, bytes + kBatchPathOffset, sizeof path);
        path[kBatchPathSize - 1] = '\0';
        logWrite("Batch job: ", false);
        logWrite(path, true);
        loadMap(path);
        if (gBuildLightMaps) {
            startLightBuild();
            int still = 0;
            // A snapshot of how far the build has got; a change in any one of the five values
            // counts as progress.
            auto progress = [this] {
                return std::make_tuple(lightBuildState, gLightBuild.section, fencePass, fenceCounter, lightJobIndex);
            };
            while (lightBuildState != -1) {
                const auto before = progress();
                stepLightBuild();
                // Only unchanged steps in a row add up: after 9999 of them, one step that moves
                // brings the count back to 0, while a 10000th unchanged one ends the build.
                still = progress() == before ? still + 1 : 0;
                if (still >= kStuckLightSteps) {
                    logWrite("Batch job: the light build does not finish; going on without it", true);
                    // Leaving the loop early skips the build's own ending, so both marks of a
                    // running build are reset by hand.
                    lightBuildState = -1;
                    gLightBuild.buildRunning = 0;
                    break;
                }
            }
        }
        // Reached with the lights built, given up or switched off: the export does not depend on
        // them.
        exportCourse(true, true);
        if (g_gameWindow) g_gameWindow->setQuit(true);
    }
    UnmapViewOfFile(view);
    CloseHandle(block);
    return job;
}

TerrainEditor* CourseEditor::terrainEditor() const { return terrainEditorOf(terrain.get()); }

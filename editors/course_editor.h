// The course editor: one racecourse being edited (its map model, the 13 course layouts, rails,
// crowd zones, placed entities, overlay and sky), the editor's working state (mode, picks, light
// build) and its on-screen aids. The host calls update, render and frame once a frame. An outside
// batch tool may hand the editor one job through the named shared-memory block "TREVASSA 6": the
// editor then loads that map, builds its light maps when the light switch is on, exports the
// course and asks the window to quit, all during construction.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "course/map/course_map.h"
#include "course/map/course_map_source.h"
#include "course/markers/crowd_markers.h"
#include "course/markers/markers.h"
#include "course/markers/rail_markers.h"
#include "course/route/course_route.h"
#include "course/route/spline.h"
#include "course/scene/crowd_model_set.h"
#include "course/scene/placed_entity.h"
#include "course/terrain/terrain_manager.h"
#include "editors/course_editor_types.h"
#include "race3d/actors/coats_silks.h"
#include "race3d/actors/horse_actor.h"

class EditorScrollBar;
class EditorListPanel;
class EntityBrowser;
class cResources;
class KGraphic;
class KTrueText;
class TerrainEditor;

using CrowdPictureSet = course::cCrowdModelSet;

// Name and size of the batch block; the job flag is the int32 at 0, the map path (NUL-terminated,
// at most 255 characters) the 256 bytes at 4. Nothing past byte 260 is read.
constexpr const char* kBatchBlockName = "TREVASSA 6";
constexpr int kBatchBlockSize = 1024;
constexpr int kBatchPathOffset = 4;
constexpr int kBatchPathSize = 256;
// The block's name: CORVANEL_BATCH_BLOCK when set (so that a batch run can be kept to the editor
// it starts), else kBatchBlockName.
const char* batchBlockName();

// The light switch: when set, the batch job bakes the light maps before the export, and the
// light build and the terrain save take the light-build paths. Off at start; `--lights` after
// --course-editor-batch, or CORVANEL_BUILD_LIGHTS=1 when an editor is made, turns it on.
extern uint8_t gBuildLightMaps;

// Process-wide state of the one light build that may run at a time.
struct LightBuildProgress {
    int32_t section = 0;        // terrain tile being built, from 0
    int32_t sectionObject = 0;  // the tile's copy
    int32_t lightObject = 0;    // overlay made from the shadowed polygons
    uint8_t lightMapBuilt = 0;  // a light map was built for the current pass
    uint8_t buildRunning = 0;   // set from the start of a build until it ends
};
extern LightBuildProgress gLightBuild;

// The names of the folder's files that a chooser filter (pairs of description and patterns,
// ended by an empty text) lets through, sorted.
std::vector<std::string> fileChooserEntries(const std::string& folder, const char* filter);

// Reverses a byte buffer in place.
void reverseBytes(uint8_t* buffer, int length);

class CourseEditor : public course::cCourseMapSource {
public:
    // Builds the whole editor in its fixed order and serves a waiting batch job.
    CourseEditor();
    // Closes the engine log, then frees the members in the reverse order of their construction.
    ~CourseEditor();
    CourseEditor(const CourseEditor&) = delete;
    CourseEditor& operator=(const CourseEditor&) = delete;

    // ---- object and batch job ----
    // Reads the named block once: with the job flag 1, loads the map it names, builds the light
    // maps when the light switch is on, exports the course and asks the window to quit. True when
    // a job ran. The block is never written.
    bool serveBatchJob(const char* blockName = batchBlockName());
    // The ground's terrain editor; none without a ground in edit mode.
    TerrainEditor* terrainEditor() const;

    // ---- course layout and course build ----
    void addWaypoint(float x, float y, float z, int insertIndex);
    void nearestRoutePoint(float x, float y, float z, int& index);
    void addBend(int firstIndex, float x1, float y1, float z1, int secondIndex, float x2, float y2, float z2);
    void addAlignPair(int kind, int firstIndex, float x1, float y1, float z1, int secondIndex, float x2, float y2,
                      float z2);
    void pickBend();
    void pickAlignPair();
    void deleteBendAt();
    void deleteAlignPairAt();
    void rebuildCourse();
    void buildCourse();
    void refreshHeadings();
    void alignCourseToRails();
    void showCourseAids(bool visible);
    void rebuildConeSets();

    // ---- crowd, rail and light builds ----
    void buildCrowds(bool selectedOnly);
    void rebuildSelectedRails();
    void changeDensity();
    void startLightBuild();
    int makeLightObject();
    void addLightAid(float x, float y, float z);
    void handFloodlightsToTerrainEditor();
    // Each cleaner keeps the files whose names begin with keepPrefix (none: keeps nothing).
    void clearCrowdFolder(const char* keepPrefix);
    void clearDataFolder(const char* keepPrefix);
    void clearRailModels(const char* keepPrefix);
    void clearTerrainFolder(const char* keepPrefix);
    void clearTreeFolder(const char* keepPrefix);
    void clearTerrainLightFiles();

    // ---- entities, overlay and preview actor ----
    course::PlacedEntity* addEntity(const char* modelFile, const char* ignored, const char* category);
    void applyCatalogueProperties(int resourceType, int entryIndex, int object);
    int cornerCube(int object, int corner);
    void makeFootprintBox(course::PlacedEntity* entity);
    void removeEntityObject(int object);
    void loadOverlay(const char* path, bool makeGround, float scale);
    void loadPreviewActor();
    static void resampleHeights(const float* source, float* destination, int sourceWidth, int sourceHeight,
                                int destinationWidth, int destinationHeight);
    static void resampleBytes(const uint8_t* source, uint8_t* destination, int sourceWidth, int sourceHeight,
                              int destinationWidth, int destinationHeight);

    // ---- course export ----
    void exportCourse(bool tileLists, bool full);
    std::vector<int32_t> objectTiles(int object, bool ownRecord);
    void boxCorners(int object, std::vector<float>& corners);
    bool joinsEndChute(int slot);
    bool joinsCourse(int slot, int otherSlot);
    std::string dataFolder();
    void packRails();

    // ---- map loading ----
    void loadMap(const char* path);
    void newMap();
    void loadMapDialog();

    // ---- editing modes ----
    void trackMouseButtons();
    bool pickGround(float& x, float& y, float& z);
    void courseLayoutStep();
    void entityStep();
    void previewStep();
    void moveMarkersStep();
    course::PlacedEntity* findSceneEntity(int kind);
    int framesPerSecond();
    void drawLabel(int object, const char* text);

    // ---- marker sets and map-writer queries ----
    void finishRailSet();
    void finishConeSet();
    void finishCrowdZone();
    void setRailJoin(uint8_t join);
    int finishIndexOf(int slot);
    bool isLeftHanded(int slot);
    int waypointCount(int slot);
    course::PlacedEntity* waypointEntity(int slot, int index);
    int wrapIndexOf(int slot);
    void collectMapEntities(std::vector<course::PlacedEntity*>& out);
    const char* overlayName();
    course::cRailMarkers* railSet(int index);
    int railSetCount();
    void setMapPath(const char* path);
    int loadCatalogueImages(int catalogueType, std::vector<course::PlacedEntity*>& out);
    cResources& resourceCatalogue();
    static float distanceBetween(float x1, float y1, float z1, float x2, float y2, float z2);

    // ---- frame, modes and menus ----
    void update();
    void render();
    void frame();
    void handleInput();
    bool drawMenus();
    void drawHelp();
    void drawStatus();
    bool button(const char* text, int& penX, int penY, float red, float green, float blue);
    void pickWrapPoint();
    void moveFinishPoint();
    void setFinishIndex(int slot, int index);
    void setWrapIndex(int slot, int index);
    void startPreview();
    void coneMarkersMode();
    void toggleSupportSide();
    void highlightWaypoint(int object);
    course::PlacedEntity* pickEntity(std::vector<course::PlacedEntity*>& list);
    course::PlacedEntity* pickEntity(std::vector<std::unique_ptr<course::PlacedEntity>>& list);
    course::PlacedEntity* pickWaypoint();
    void clearSelectedEntity();
    void clearCourse(bool deleteWaypoints);
    void clearEntities();
    void viewStartPoints();
    void clearStartPoints();

    // ---- light-map build ----
    bool stepLightBuild();

    // ---- map saving and build outputs ----
    bool saveMap(bool showBox);
    void buildShadowsAndTrees();
    void buildCrowdShadows();
    void saveLightmapList();
    void writeLastMap(const char* path);
    void setupFolders();
    // The chosen path; empty when cancelled, none when the current folder cannot be kept.
    std::optional<std::string> fileDialog(const char* title, const char* filter, const char* initialFolder,
                                          bool save);
    void setMapFileName(const char* path);
    void showWaitScreen();
    void setupEngine();
    // The map model filled with what the map writer does not ask the editor for (bends, align
    // pairs, cones, crowd zones, the rails' tile lists), and the map written to path.
    void fillMapModel();
    bool writeMapFile(const std::string& path);

    // ---- scene step, camera and labels ----
    void sceneHousekeeping();
    void updateCamera();
    void ensureTerrain();
    void loadSky(const char* path);
    void showFurlongPosts();
    void railSetStep();         // mode 1
    void crowdZoneStep();       // mode 5
    void linkCrowdToStand();    // mode 7
    void selectWindows();       // mode 15
    void insertRailMarker();    // mode 16
    void insertCourseMarker();  // mode 17
    void splitMarkers();        // mode 18
    void terrainStep();         // mode 14
    void drawLabels();          // the 3D labels of the frame

    // ---- fields ----
    struct PlaceValues {
        // scale x, y, z (percent), angles x, y, z, height y, two spare
        std::array<float, 9> values{};
        uint8_t flag = 0;
        std::array<float, 2> extra{};
    };
    struct PreviewState {
        int32_t a = 0;
        int32_t b = 0;
        float percent = 0.0f;
    };

    int32_t placeState = 0;  // 0 single, 1 spray, 2 clear
    float overlayAlpha = 0.45f;
    std::string inputText;
    PlaceValues placeValues;
    int32_t skyImage = 0;
    std::vector<StartPoint> startPoints;
    std::array<CourseSlot, kCourseSlotCount> courses;
    std::unique_ptr<cTerrainManager> terrain;
    int32_t currentCourse = 0;
    int32_t bendFirstIndex = 0, bendSecondIndex = 0, bendFirstObject = 0;
    int32_t bendPicking = 0;
    int32_t alignFirstIndex = 0, alignSecondIndex = 0, alignFirstObject = 0;
    int32_t alignPicking = 0;
    std::vector<LightJob> lightJobs;
    int32_t lightJobIndex = 0, lightBuildState = -1, fencePass = 0, fenceCounter = 0;
    cRaceTextureSet previewTextures;
    cHorseActor previewActor;
    // Owned; raw because the crowd zones keep a pointer to this list.
    std::vector<course::cRailMarkers*> railSets;
    std::vector<std::unique_ptr<course::cCrowdMarkers>> crowdZones;
    std::unique_ptr<EntityBrowser> entityBrowser;
    std::unique_ptr<EditorListPanel> waypointList;
    int32_t footprintBox = 0;
    int32_t distanceMiles = 0, distanceFurlongs = 0, distanceYards = 0;
    PreviewState previewState;
    std::string editorFolder;
    std::string tracksFolder;
    std::string mapPath;
    std::string overlayPath;
    std::string mapFileName;
    std::unique_ptr<KGraphic> panelGraphic;
    std::unique_ptr<cResources> resources;
    std::unique_ptr<CrowdPictureSet> crowdPictures;
    int32_t mode = kModeStart;
    int32_t alignKind = 0;  // 1 follow the rail, 2 blend
    std::unique_ptr<KTrueText> font;
    int32_t leftClick = 0, rightClick = 0;  // 0 up, 1 held, 2 finished
    std::string scaleText;
    course::PlacedEntity* selectedEntity = nullptr;  // not owned
    int32_t cursorCube = 0;
    std::vector<std::unique_ptr<course::PlacedEntity>> overlayEntities;  // sky (0) and overlay (13)
    std::vector<course::PlacedEntity*> lightEntities;                    // owned by editorEntities
    std::vector<std::unique_ptr<course::PlacedEntity>> editorEntities;   // grid, waypoints, light aids
    std::vector<std::unique_ptr<course::PlacedEntity>> entities;
    std::vector<int32_t> lightObjects;
    course::cSpline spline;
    uint8_t cameraLook = 0;
    course::cCourseMap courseMap;
    uint8_t showHelp = 1;
    std::vector<int32_t> lightBuildResults;
    std::array<int32_t, 3> lightMapSizes{768, 2048, 512};  // texture sizes: tile, overlay, fence overlay
    uint8_t quickSave = 0;
    uint8_t hideOtherCourses = 0;

    // Editing modes.
    course::PlacedEntity* draggedWaypoint = nullptr;
    course::PlacedEntity* lastDraggedWaypoint = nullptr;
    int32_t highlightedWaypoint = 0;
    int32_t grabbedObject = 0;
    uint8_t placeFlag = 0;
    float grabOffsetX = 0.0f, grabOffsetZ = 0.0f;
    int32_t selectedMarker = -1, grabbedMarker = -1;
    // Objects of removed entities that other objects still instance: hidden, deleted by New.
    std::vector<int32_t> hiddenRemovedObjects;

    // Scene step and camera.
    int32_t crowdOnStand = 0;
    std::vector<int32_t> billboardObjects;
    bool cameraMouseTaken = false;
    int16_t cameraLastMouseX = 0, cameraLastMouseY = 0;
    float cameraAngleX = 0.0f, cameraAngleY = 0.0f;
    int32_t shiftLatch = 0;
    // The furlong-post preview's map, route and scene: they stay with the posts they placed.
    struct FurlongPreview;
    std::unique_ptr<FurlongPreview, void (*)(FurlongPreview*)> furlongPreview{nullptr, nullptr};

    // Why the last save failed; empty after a good one.
    std::string lastSaveError;
    // A batch job was found and run during construction.
    bool batchJobServed = false;
};

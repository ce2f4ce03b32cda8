// The race's 3D scene: set-up, course load and unload, device hooks and the frame's draw.
#include "race3d/scene/race_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "course/scene/course_scene.h"
#include "course/terrain/terrain_settings.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/lights.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/object_manager.h"
#include "engine3d/render/render.h"
#include "engine3d/services/file_data.h"
#include "facade/door/texts.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/win32/files.h"
#include "platform/win32/message_box.h"
#include "race3d/actors/animation_manager.h"
#include "race3d/actors/coats_silks.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/camera/race_camera.h"
#include "race3d/physics/ragdoll_world.h"
#include "race3d/weather/race_weather.h"

RaceSceneOptions gRaceSceneOptions;
RaceSceneRace gRaceSceneRace;
course::cCourseMap* gRaceMap = nullptr;
course::cCourseRoute* gRaceRoute = nullptr;
course::cCourseScene* gCourseScene = nullptr;
KGraphic* gRaceVeilGraphic = nullptr;
// A full course load and a full clean-up both zero all 51 slots, so the smoothing doesn't start
// from the last race's sideways positions.
double gLateralOffset[kLateralOffsetSlots] = {};
double gCameraRouteDistance = 0.0;
// Set at the very start of race3dLoadCourse, before anything can fail, so a load that returned
// false still counts and race3dReleaseAll unloads what it left.
std::uint8_t gCourseLoaded = 0;
std::string gLoadedCourseFolder;
std::uint8_t gRaceRunning = 0;
std::uint8_t gRouteOnly = 0;
std::uint8_t gRaceVeilShown = 0;
RaceGeometry gRaceGeometry;
void (*gRaceEndHook)() = nullptr;

namespace {

constexpr int kStoodStill = 16;
// Runners are numbered from 1, so gRaceActors needs at least 41 entries and entry 0 is left alone
// here. Course loads clamp their runner count to this value.
constexpr int kMaxRunners = 40;
// Race type run without its obstacles on the two widest layouts.
constexpr int kFlatOnlyRaceType = 38;
constexpr int kNarrowestJumpsWidth = 6;

std::unique_ptr<K3D::cRender> raceRendererHolder;
// Objects of the loaded course the scene module owns, besides the named pointers.
std::unique_ptr<cTerrainRenderLink> terrainLink;

// Options not yet copied; set-up not yet done.
bool optionsPending = true;
// Raised again by releaseRaceActors and race3dReleaseAll, which take the runner actors away; a
// course load needs them, so race3dSetup has to run in between.
bool setupPending = true;

// The race camera as the frame renderer reads it: the side pair beside the leader.
class RaceCameraLink : public K3D::cRenderRaceCamera {
public:
    // The camera exists from a full load to its clean-up, yet cameraLink lives as long as the
    // program, so a missing camera or smoother yields a default Vec3 instead of a null access.
    Vec3 eye() override {
        if (!gRaceCamera || !gRaceCamera->sideEyeSmoother) return {};
        const cCameraSmoother& s = *gRaceCamera->sideEyeSmoother;
        return {s.getX(), s.getY(), s.getZ()};
    }
    Vec3 target() override {
        if (!gRaceCamera || !gRaceCamera->sideTargetSmoother) return {};
        const cCameraSmoother& s = *gRaceCamera->sideTargetSmoother;
        return {s.getX(), s.getY(), s.getZ()};
    }
    bool raceRunning() override { return gRaceRunning != 0; }
};
// renderer->init receives this object's address, so it has static lifetime and looks gRaceCamera
// up afresh on each call rather than holding a pointer that a later load would delete.
RaceCameraLink cameraLink;

bool directX11() { return renderMode == kRendererDirect3D11; }

void copyScreenSize() {
    if (gRaceSceneOptions.screenWidth > 0) engineSettings.screenWidth = gRaceSceneOptions.screenWidth;
    if (gRaceSceneOptions.screenHeight > 0) engineSettings.screenHeight = gRaceSceneOptions.screenHeight;
}

bool fileReadable(const std::string& path) {
    std::FILE* f = platform::openFile(KMiscTools::makeFilePath(path.c_str()), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// "redirect.txt" of a course folder: line 1 the folder under 3D/courses/, line 2 the map name.
bool readCourseRedirect(const std::string& path, std::string& folder, std::string& map) {
    // Gives false for a missing file, an empty line or a ".." in either line, and writes folder
    // and map after all checks have passed, so the caller's own values survive a failure.
    std::int32_t size = 0;
    const std::unique_ptr<std::uint8_t[]> raw = K3D::readWholeFile(path.c_str(), size);
    if (!raw) return false;
    std::string lines[2];
    int line = 0;
    // Carriage returns are dropped and reading stops at the second line feed, so both line-ending
    // styles work and later lines are ignored. With "GB_Ascot" and "Ascot_new" as its lines, the
    // file yields "3D/courses/GB_Ascot/" and "Ascot_new.map".
    for (std::int32_t i = 0; i < size && line < 2; ++i) {
        const char c = static_cast<char>(raw[static_cast<std::size_t>(i)]);
        if (c == '\n') ++line;
        else if (c != '\r') lines[line] += c;
    }
    if (lines[0].empty() || lines[1].empty()) return false;
    // The folder names one under the courses folder, never a path of its own.
    if (lines[0].find("..") != std::string::npos || lines[1].find("..") != std::string::npos) return false;
    folder = "3D/courses/" + lines[0];
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    map = lines[1] + ".map";
    return true;
}

// "3D/courses/<region tag>_<course>/". The shipped folders are named by the region's short name
// (brackets dropped), as the racecourse model finds them; the tag names them where it differs.
std::string courseFolder(int region, const std::string& name) {
    const auto folderOf = [&](const char* tag) { return std::string("3D/courses/") + (tag ? tag : "") + "_" + name + "/"; };
    const std::string tagged = folderOf(GameFacade::regionTag(region));
    if (fileReadable(tagged + name + ".map") || fileReadable(tagged + "redirect.txt")) return tagged;
    std::string shortName = GameFacade::regionShortName(region) ? GameFacade::regionShortName(region) : "";
    shortName.erase(std::remove_if(shortName.begin(), shortName.end(), [](char c) { return c == '(' || c == ')'; }),
                    shortName.end());
    const std::string plain = folderOf(shortName.c_str());
    // When neither spelling has files the tagged one is returned all the same, so the result is a
    // path to try and not proof that the course exists.
    return fileReadable(plain + name + ".map") || fileReadable(plain + "redirect.txt") ? plain : tagged;
}

// The master is hidden far off the course because it is the source the runners are cloned from,
// not a runner itself. Direct3D 11 takes its own models whatever the normal-map option says; the
// other modes choose by horseNormalMappingOn, so the options have to be copied before this runs.
void loadRunnerModels() {
    const char* horse = "3D/race/horses/111013_horse.k3d";
    const char* jockey = "3D/race/jockeys/111013_jockey.k3d";
    if (directX11()) {
        horse = "3D/race/horses/051115_horse_n.k3d";
        jockey = "3D/race/jockeys/051115_jockey_n.k3d";
    } else if (k3dCore.horseNormalMappingOn) {
        horse = "3D/race/horses/111013_horse_n.k3d";
        jockey = "3D/race/jockeys/111013_jockey_n.k3d";
    }
    g_BaseHorse.load(horse, "3D/race/horses/horse_information.txt", jockey, "3D/race/jockeys/jockey_information.txt");
    logWrite("g_BaseHorse.Load complete.\n", false);
    g_BaseHorse.setTextures(&gRaceTextures);
    g_BaseHorse.setNumber(10);
    g_BaseHorse.setPosition(-10000.0f, -10000.0f, -10000.0f);
    g_BaseHorse.setVisible(false);
}

// The runner actors cloned from the master, ready for any race.
void cloneRunnerActors() {
    // All 40 actors are cloned at set-up whatever the field size, so a course load just resets and
    // shows as many as it needs. g_pAnimationManager must exist already, because each clone's
    // records are registered with it.
    for (int i = 1; i <= kMaxRunners; ++i) {
        cHorseActor& a = gRaceActors[i];
        a.cloneFrom(g_BaseHorse);
        a.setTextures(&gRaceTextures);
        a.storeNumberUVs();
        a.setCoat(1);
        a.setNumber(3);
        a.setAnimation(kStoodStill, 0.0f, 0);
        a.setPosition(0.0f, 0.0f, 0.0f);
        a.setVisible(false);
        a.makeLegProbes();
        g_pAnimationManager->AssignMatrices(a.horseRecord(), a.jockeyRecord());
    }
    logWrite("g_pAnimationManager->AssignMatrices complete.\n", false);
}

// Baked animation state 3 on the graphics card under Direct3D 11, 2 on the processor otherwise.
int bakedState() { return directX11() ? 3 : 2; }

void setModelState(cHorseActor& a, int state) {
    if (objectRecord* h = a.horseRecord()) h->animationMode = state;
    if (objectRecord* j = a.jockeyRecord()) j->animationMode = state;
}

void applyCurrentFrames(cHorseActor& a) {
    if (objectRecord* h = a.horseRecord()) g_pAnimationManager->apply(h, true);
    if (objectRecord* j = a.jockeyRecord()) g_pAnimationManager->apply(j, false);
}

K3D::cRenderActor renderActorOf(const cHorseActor& a) {
    K3D::cRenderActor r;
    r.horseObject = a.horseObj;
    r.jockeyObject = a.jockeyObj;
    r.dust = a.dustEmitter.get();
    for (const auto& e : a.hoofEmitters) r.emitters.push_back(e.get());
    return r;
}

void placeRunnersAtStart(int runners, cTerrainManager* terrain) {
    gRaceTextures.loadAll();
    g_pAnimationManager->setForceUpdate(true);
    for (int i = 1; i <= runners; ++i) {
        cHorseActor& a = gRaceActors[i];
        a.setAnimation(kStoodStill, 0.0f, 0);
        a.setPosition(0.0f, 0.0f, 0.0f);
        a.setVisible(true);
        a.setCoat(1);
        a.setSilks(0, 0);
        a.setRoute(gRaceRoute);
        a.setScene(gCourseScene);
        setModelState(a, bakedState());
        applyCurrentFrames(a);
        a.measureBody();
        a.setTerrain(terrain);
        a.showReinLod(true);
        // The cursor is passed by address to positionAtPercent and could still hold the last
        // race's place, so it goes back to 0 before the runner is placed at 0 percent.
        a.routeCursor = 0;
        gRaceRoute->positionAtPercent(&a.routeCursor, a.placeObj, -1, 0.0, true, true);
        a.updatePosition(1.0f, 1.0f);
        a.resetReins();
        // The last race's reset took the leg probes; without them no obstacle is ever hit.
        if (a.legProbes.empty()) a.makeLegProbes();
    }
    g_pAnimationManager->setForceUpdate(false);
}

void registerWithRenderer(K3D::cRender& r, const char* screenImagePath, int runners) {
    course::cCourseScene& s = *gCourseScene;
    for (const auto& rec : s.transparentRecords) r.addSceneryObject(rec->object, true);
    for (const auto& rec : s.opaqueRecords) r.addSceneryObject(rec->object, false);
    for (int o : s.tvScreens) r.addScreen(o, screenImagePath ? screenImagePath : "");
    for (int o : s.crowdZones) r.addCrowdObject(o);
    for (int o : s.billboards) r.addBillboardObject(o);
    for (int o : s.waterObjects) r.addWaterObject(o);
    if (cTerrainManager* t = s.terrain())
        for (int o : t->lightMappedObjectNumbers) r.addLightMappedObject(o);
    for (int i = 1; i <= runners; ++i) r.addActor(renderActorOf(gRaceActors[i]));
}

// Direct3D 9 has one fixed set, and modes other than 9 and 11 are left untouched. Under Direct3D
// 11 the headset option wins over the quality: with it on, even quality 3 gets the values of
// quality 2. Quality 1 and values outside 1 to 3 take the default case.
void applyShadowSettings() {
    if (renderMode == kRendererDirect3D9) {
        k3dSetShadowSettings(1, 2500.0f, 6, 10, 14, 20);
        return;
    }
    if (!directX11()) return;
    if (gRaceSceneOptions.headsetOption) {
        k3dSetShadowSettings(2, 5000.0f, 5, 40, 14, 20);
        return;
    }
    switch (gRaceSceneOptions.shadowQuality) {
        case 3: k3dSetShadowSettings(4, 5000.0f, 2, 4, 14, 20); break;
        case 2: k3dSetShadowSettings(2, 5000.0f, 5, 40, 14, 20); break;
        default: k3dSetShadowSettings(1, 4000.0f, 6, 10, 14, 20); break;
    }
}

// Route fences and scene obstacles go: the race is run without them.
void dropObstacles() {
    gRaceRoute->obstacleMarks().clear();
    gCourseScene->fenceObjects.clear();
}

// Deleting null does nothing, so this also serves a load that stopped half way. terrainLink was
// built on the scene's terrain and therefore goes before the scene, and clearing each pointer lets
// a second call pass without effect.
void deleteCourseObjects() {
    delete gRaceMap;
    gRaceMap = nullptr;
    delete gRaceRoute;
    gRaceRoute = nullptr;
    terrainLink.reset();
    delete gCourseScene;
    gCourseScene = nullptr;
}

}  // namespace

// The renderer's shaders and pictures beside the program, by a path the standard streams open
// (the engine's default path has the other kind of separator).
const char* raceAssetPath(const char* name) {
    // The text lives in one static string, so the returned pointer is good until the next call; a
    // caller that keeps the path must copy it first.
    static std::string path;
    path = std::string(KMiscTools::getExecutableFolder()) + "/" + (name ? name : "");
    std::replace(path.begin(), path.end(), '\\', '/');
    return path.c_str();
}

// The path function is set before renderCreate so that the new renderer can already ask for its
// assets. A mode without a renderer leaves the holder null, which is why users of raceRenderer()
// test it.
void createRaceRenderer() {
    K3D::renderAssetPath = raceAssetPath;
    raceRendererHolder = K3D::renderCreate();
    if (!raceRendererHolder) return;
    // The first path always; the other eleven only the Direct3D 11 renderer draws.
    const bool all = directX11();
    k3dSetRenderPaths(true, all, all, all, all, all, all, all, all, all, all, all);
}

K3D::cRender* raceRenderer() { return raceRendererHolder.get(); }

void destroyRaceRenderer() {
    if (raceRendererHolder) raceRendererHolder->cleanup();
    raceRendererHolder.reset();
}

namespace {

// The Direct3D 9 window calls the race's release and rebuild around a device reset; its other
// hooks stay as they are.
void installDeviceHooks() {
    KD3D9EngineHooks hooks = KWindowD3D9::engineHooks();
    hooks.onDeviceLost = race3dOnDeviceLost;
    hooks.onDeviceReset = race3dOnDeviceReset;
    KWindowD3D9::setEngineHooks(hooks);
}

}  // namespace

void race3dReadOptionsAgain() { optionsPending = true; }

std::string race3dCourseFolder(int region, const char* courseName) { return courseFolder(region, courseName ? courseName : ""); }

// Hooks are installed on every call, options are copied when asked for, and the long rest runs
// while setupPending is true. In that part the animation manager and its data come before the
// clones, which are registered with it, and the master is loaded before it is cloned.
void race3dSetup() {
    installDeviceHooks();
    if (optionsPending) {
        optionsPending = false;
        k3dCore.realTimeShadowsOn = gRaceSceneOptions.shadows;
        k3dCore.terrainNormalMappingOn = gRaceSceneOptions.shadows;
        k3dCore.horseNormalMappingOn = gRaceSceneOptions.normalMaps;
        k3dCore.depthOfFieldOn = gRaceSceneOptions.depthOfField;
    }
    if (!setupPending) return;
    k3dSaveCurrentDirectory();
    copyScreenSize();
    k3dSetAnimatedCrowd(directX11() && gRaceSceneOptions.crowd == 2, 500.0f);
    k3dSetShaderOptions(true, k3dCore.realTimeShadowsOn, k3dCore.horseNormalMappingOn,
                        k3dCore.terrainNormalMappingOn, k3dCore.depthOfFieldOn);
    K3D::Setup(gRaceSceneOptions.silksCount);
    logWrite("K3D::Setup complete.\n", false);
    cameraSetup();
    imageSetup();
    currentCameraSetRange(1.0f, 1000.0f);
    cameraAutoOff();
    currentCameraSetBackdropColour(0);
    lightSetAmbient(70);
    createRaceRenderer();
    logWrite("KUtil::Setup complete.\n", false);
    if (!g_pAnimationManager) g_pAnimationManager = new cAnimationManager();
    g_pAnimationManager->LoadVertexData("3D/race/vertices_horse2.dat", "3D/race/vertices_jockey2.dat");
    g_pAnimationManager->loadMatrixData("3D/race/matrix_horse2.dat", "3D/race/matrix_jockey2.dat");
    logWrite("LoadVertexData complete.\n", false);
    gRaceTextures.loadAll();
    // A set-up run again (new graphics resources) loads the master afresh.
    g_BaseHorse.release();
    loadRunnerModels();
    cloneRunnerActors();
    g_BaseHorse.loadedFlag = 1;
    setupPending = false;
}

// Builds map, route and scene, then terrain and scenery, then runners, camera view, renderer and
// ragdoll world, later steps using earlier ones. race3dSetup must have run, since the runner
// actors and the animation manager come from it. A false result leaves the objects made so far in
// their globals until race3dCleanup or the next load.
bool race3dLoadCourse(const char* courseName, int region, int runnerCount, float distanceFurlongs,
                      std::uint8_t routeOnly, int widthOverride, const char* screenImagePath, std::uint8_t rain,
                      std::uint8_t night) {
    if (runnerCount < 1) runnerCount = 1;
    if (runnerCount > kMaxRunners) runnerCount = kMaxRunners;
    gCourseLoaded = 1;
    k3dSetNight(night != 0);
    gRouteOnly = routeOnly;
    // Jump races get no stalls. Otherwise a field of 12 with 2 extra stalls asks for 14.
    const int stalls = gRaceSceneRace.jumps ? 0 : gRaceSceneRace.extraStalls + runnerCount;

    k3dSaveCurrentDirectory();
    copyScreenSize();
    delete gRaceVeilGraphic;
    gRaceVeilGraphic = createKGraphic();

    // A second load without a clean-up keeps nothing of the first.
    if (gCourseScene || gRaceMap || gRaceRoute) deleteCourseObjects();
    gRaceMap = new course::cCourseMap();
    gRaceRoute = new course::cCourseRoute();
    gRaceGeometry.runnerCount = runnerCount;
    // A mile is 8 furlongs and a furlong 220 yards. For 10.5 furlongs, 10.5 * 0.125 truncates to 1
    // mile, 10 % 8 leaves 2 furlongs, and the half furlong gives 110 yards. The double modulo
    // keeps the furlongs within 0 to 7 even for a negative distance.
    gRaceGeometry.miles = static_cast<int>(distanceFurlongs * 0.125f);
    gRaceGeometry.furlongs = ((static_cast<int>(distanceFurlongs) % 8) + 8) % 8;
    gRaceGeometry.yards = (static_cast<double>(distanceFurlongs) - std::trunc(static_cast<double>(distanceFurlongs))) * 220.0;

    const std::string name = courseName ? courseName : "";
    std::string folder = courseFolder(region, name);
    // Stored before any redirect, so it matches race3dCourseFolder for the same course even when
    // the files come from another folder.
    gLoadedCourseFolder = folder;
    std::string mapName = name + ".map";
    if (!fileReadable(folder + mapName)) readCourseRedirect(folder + "redirect.txt", folder, mapName);

    // An index, not a measure: it goes to loadRouteData with the distance, and the obstacle rules
    // further down compare the same value.
    const int width = widthOverride != 0 ? widthOverride : gRaceSceneRace.routeWidth;
    gCourseScene = new course::cCourseScene(gRaceRoute, gRaceMap, gRaceSceneOptions.metricUnits);
    gCourseScene->no3DTrees = !gRaceSceneOptions.trees3d;
    k3dSetLowDetailTerrain(!gRaceSceneOptions.highDetailTerrain);
    const int yards = static_cast<int>(gRaceGeometry.yards);

    // Stops once the route and its distance table are ready: no map file is read and no camera,
    // terrain or runners are made. race3dCleanup follows the same split through gRouteOnly.
    if (gRouteOnly) {
        if (!course::loadRouteData(folder, width, gRaceGeometry.miles, gRaceGeometry.furlongs, yards, *gRaceRoute,
                                   gCourseScene, true))
            return false;
        gRaceRoute->buildDistanceTable();
        return true;
    }

    // A map that fails to load brings up the message box, which waits for the user, and loading
    // then goes on; the return value hangs on the route data.
    if (!gRaceMap->load(folder, mapName)) {
        char text[300];
        std::snprintf(text, sizeof text, "Can't load: %s", courseName ? courseName : "");
        MessageBoxA(nullptr, text, "Error", MB_SYSTEMMODAL);
    }
    delete gRaceCamera;
    gRaceCamera = new cRaceCamera(gRaceRoute);
    gCourseScene->loadPostModels();
    if (!course::loadRouteData(folder, width, gRaceGeometry.miles, gRaceGeometry.furlongs, yards, *gRaceRoute,
                               gCourseScene, false))
        return false;
    gRaceRoute->buildDistanceTable();
    gCourseScene->createTerrain();
    cTerrainManager* terrain = gCourseScene->terrain();
    K3D::cRender* renderer = raceRenderer();
    // When weather effects are on and the renderer has a weather part, setupWeatherRenderer takes
    // over further down; in all other cases the sky is picked here.
    if (!(gRaceSceneOptions.weatherEffects && renderer && renderer->weather)) chooseSky(*gCourseScene);

    if (terrain) terrain->loadLightMappedObjects();
    gCourseScene->buildStalls(stalls);
    gCourseScene->buildRails();
    gCourseScene->buildEntities(false);
    gCourseScene->buildCrowd();
    gCourseScene->cullByDistance(0);
    gCourseScene->setCrowdVisible(gRaceSceneOptions.crowd != 0);

    gRaceRoute->setTerrain(terrain);
    gRaceCamera->terrain = terrain;
    gCourseScene->clearStartArea(width);
    if (gRaceSceneRace.raceType == kFlatOnlyRaceType && (width == 6 || width == 7)) {
        gCourseScene->hideModule04Fences();
        dropObstacles();
    }
    gCourseScene->createRain(rain != 0);
    gCourseScene->batchRailGeometry();
    // Has to come before the ragdoll world is filled from fenceObjects, or dropped fences would
    // still be static objects there. Width index 5 loses its obstacles; 6 and 7 keep them unless
    // the race type is 38.
    if (width < kNarrowestJumpsWidth) dropObstacles();

    placeRunnersAtStart(runnerCount, terrain);

    gRaceCamera->setMode(raceCameraMode::kSideFollow, false, false);
    gCourseScene->orientPosts(false);
    gRaceCamera->followAtPercent(0.0f, true, 0);
    for (double& d : gLateralOffset) d = 0.0;

    if (renderer) {
        registerWithRenderer(*renderer, screenImagePath, runnerCount);
        applyShadowSettings();
        // The flag goes on for all runners first because the ridden one may be switched off again
        // below; the other order would undo that.
        setSilksFlagAll();
        bool weatherOn = gRaceSceneOptions.weatherEffects;
        const int ridden = gRaceSceneRace.watchedRunner;
        if (ridden > 0 && ridden <= runnerCount) {
            // No head-mounted display on this platform: the riding view keeps the weather.
            if (!gRaceSceneRace.replay && gRaceSceneRace.ridingView == raceCameraMode::kRider)
                gRaceActors[ridden].setSilksShaderFlag(false);
        }
        terrainLink = terrain ? std::make_unique<cTerrainRenderLink>(*terrain) : nullptr;
        static const std::uint8_t noHeadset = 0;
        renderer->init(terrainLink.get(), g_pAnimationManager, gCourseScene, &cameraLink,
                       gRaceSceneOptions.detail - 1, &noHeadset, weatherOn);
        if (weatherOn && renderer->weather) setupWeatherRenderer(*renderer->weather);
    }
    for (bool force : {false, true}) {
        g_pAnimationManager->setForceUpdate(force);
        for (int i = 1; i <= runnerCount; ++i) applyCurrentFrames(gRaceActors[i]);
    }
    g_pAnimationManager->setForceUpdate(false);

    delete gRagdollWorld;
    gRagdollWorld = new cRagdollWorld();
    gRagdollWorld->createWorld();
    gRagdollWorld->addTerrain(terrain);
    for (int o : gCourseScene->fenceObjects) gRagdollWorld->addStaticObject(o);

    return true;
}

// Runners and camera let go before deleteCourseObjects, since they were handed the route, scene
// and terrain that it deletes. The renderer object itself survives its cleanup() and serves the
// next course.
void race3dCleanup() {
    delete gRaceVeilGraphic;
    gRaceVeilGraphic = nullptr;
    gCourseLoaded = 0;
    gLoadedCourseFolder.clear();
    K3D::cRender* renderer = raceRenderer();
    if (!gRouteOnly) {
        if (gRagdollWorld) gRagdollWorld->clear();
        delete gRagdollWorld;
        gRagdollWorld = nullptr;
        gCameraRouteDistance = 0.0;
        for (double& d : gLateralOffset) d = 0.0;
        gRaceTextures.release();
        // Resets as many runners as the load placed, so it must run before gRaceGeometry is
        // cleared at the end. The silks go back to -1 on all 40.
        for (int i = 1; i <= gRaceGeometry.runnerCount; ++i) gRaceActors[i].resetForRace();
        for (int i = 1; i <= kMaxRunners; ++i) gRaceActors[i].setSilks(-1, -1);
        delete gRaceCamera;
        gRaceCamera = nullptr;
    }
    deleteCourseObjects();
    if (!gRouteOnly) {
        // The mesh pools only ever grow while a course is loaded (every mesh sent again takes new
        // room): they go with the course, and what is left is sent again at the next draw.
        k3dReleaseMeshPools();
        k3dFlagAllMeshesForUpload();
        if (objectManager) objectManager->releaseAllBuffers(true);
        if (renderer) renderer->cleanup();
        if (objectManager) {
            objectManager->resetLists();
            objectManager->setDefaultStates();
        }
    }
    gRaceGeometry = {};
    gRaceRunning = 0;
    gRouteOnly = 0;
}

void releaseRaceActors() {
    for (int i = 1; i <= kMaxRunners; ++i) gRaceActors[i].release();
    gRaceTextures.forget();
    g_BaseHorse.loadShadowImage();
    // The next race's set-up makes the runners again.
    setupPending = true;
}

// race3dCleanup comes first because it still uses the actors, the pictures and the renderer that
// the following lines release.
void race3dReleaseAll() {
    if (gCourseLoaded) race3dCleanup();
    for (int i = 1; i <= kMaxRunners; ++i) gRaceActors[i].release();
    g_BaseHorse.release();
    gRaceTextures.unload();
    destroyRaceRenderer();
    // What the renderer's passes left on the device: the shadow cascades' depth maps and the
    // cameras' shared depth surface (about 33 MB with shadows on). The next race's passes make
    // them again.
    k3dReleaseShadowManager();
    mainCameraReleaseDepth();
    // The runners' baked animation, which the next race's set-up reads again from its files.
    delete g_pAnimationManager;
    g_pAnimationManager = nullptr;
    setupPending = true;
    // The software rasteriser's large blocks are kept in the heap (see the GL layer); once the
    // race is gone they are not needed until the next one.
    malloc_trim(0);
}

void endRaceAndResetActors() {
    // The hook runs while the actors still hold their objects, so the code behind it can end the
    // race with the runners whole.
    if (gRaceEndHook) gRaceEndHook();
    releaseRaceActors();
}

// Direct3D 9 refuses to reset a device while resources in its default pool are alive, so targets,
// mesh pools, shadow maps and buffers are released here. Flagging the meshes is the other half:
// race3dOnDeviceReset sends the flagged ones again.
void race3dOnDeviceLost() {
    if (K3D::cRender* r = raceRenderer()) r->onDeviceLost();
    camerasDeviceLost();
    k3dOnLostDevice();
    cameraReleaseTargets();
    k3dReleaseMeshPools();
    k3dFlagAllMeshesForUpload();
    k3dReleaseShadowManager();
    k3dReleaseAllBuffers(false);
}

// Render states are back at their defaults after a reset, hence the default states, the
// normalising and the eight lights set again. Targets, meshes and shadow buffers are dealt with
// before the renderer's own hook, and the shadows are marked dirty last, once their buffers have
// been created.
void race3dOnDeviceReset() {
    camerasDeviceReset();
    cameraRecreateTargets();
    k3dReuploadFlagged();
    if (objectManager) objectManager->setDefaultStates();
    k3dCreateShadowBuffers();
    if (K3D::cRender* r = raceRenderer()) r->onDeviceReset();
    lightNormalizeNormals();
    for (int slot = 0; slot < 8; ++slot) lightEnable(slot, 0);
    k3dOnResetDevice();
    k3dSetShadowsDirty();
}

void race3dDrawFrame() {
    if (K3D::cRender* r = raceRenderer()) r->frame();
}

void setSilksFlagAll() {
    for (int i = 1; i <= gRaceGeometry.runnerCount; ++i) gRaceActors[i].setSilksShaderFlag(true);
}

void race3dDrawVeil() {
    if (!gCourseScene || !gRaceVeilGraphic || !gRaceVeilShown) return;
    gRaceVeilGraphic->drawRect(0.0f, 0.0f, static_cast<float>(engineSettings.screenWidth),
                               static_cast<float>(engineSettings.screenHeight), 0.5f, 0.5f, 0.5f, 0.4f);
}

// Linear and unclamped: lerpRange(15, 10, 20, 0, 100) gives 5 / 10 * 100 + 0 = 50, and x = 25
// gives 150. a and b must differ, as their difference is the divisor.
double lerpRange(double x, double a, double b, double c, double d) { return (x - a) / (b - a) * (d - c) + c; }

// The weight eases in and out: t = 0 gives a, t = 0.5 about half way, t = 1 practically b. t isn't
// clamped, and past 1 the cosine turns back towards a.
double cosineBlend(double a, double b, double t) {
    // The blend's constant is 3.141, not pi: a weight of 1 falls a hair short of the target.
    const double w = (1.0 - std::cos(t * 3.141)) / 2.0;
    return (1.0 - w) * a + w * b;
}

/*
 * Collects lights, shadow casters and objects in one shared state, then turns them into light map
 * textures and texture coordinates. Callers install the engine operations first, queue their scene
 * and start a build, either on their own thread or on a worker. Both ways end in the same routine,
 * which charts and packs the objects, lights the charts, saves the pages as PNG files and then
 * writes coordinates and texture slots to the meshes. While a build runs, the commands that queue
 * or clear its data return without effect. Progress and stop requests pass through the global
 * status object, which exists only once a threaded build has been started.
 */
#include "course/lightmap/light_mapper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "course/lightmap/engine_access.h"
#include "course/lightmap/lumel_lighting.h"
#include "course/lightmap/shadow_tree.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/object_table.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3dx9.h"
#include "platform/win32/message_box.h"

LightMapStatus* gLightMapStatus = nullptr;
LightMapperThread* gLightMapperThread = nullptr;

namespace lightmap {

namespace {

struct MapperState {
    bool installed = false;
    EngineOps ops;
    // Atomic because a worker clears it at the end of its build while the caller's thread tests it
    // in the commands.
    std::atomic<bool> building{false};
    std::vector<std::unique_ptr<Light>> lights;  // newest first
    ShadowScene shadows;
    std::vector<std::unique_ptr<LightMapObject>> objects;  // newest first
    // Kept equal to objects.size(): raised with each insertion and zeroed wherever the list is
    // cleared.
    int objectCount = 0;
    std::vector<std::unique_ptr<LightMapPage>> pages;
    // Overwritten at the start of each build with the filter radius plus one, so this default does
    // not reach the charts.
    int border = 2;
    float shadowExponent = 1.0f;
    RefinementSettings refine;
    Rgb ambient;
    AmbientOcclusion occlusion;
    std::string prefix;
    std::string message;
};

// The local static is constructed on first use and shared by all commands and the worker thread.
MapperState& state() {
    static MapperState s;
    return s;
}

// Every command but four refuses to run uninstalled.
void requireInstalled() {
    if (!state().installed) std::exit(1);
}

// Guard for commands that must not touch a running build's data: it exits the process when nothing
// is installed, and returns true during a build so the caller drops its request.
bool ignored() {
    requireInstalled();
    return state().building.load();
}

// A format with a single %d is fine too, since printf ignores surplus arguments. Text beyond 254
// characters is cut.
void setMessage(const char* format, int a, int b = 0) {
    char text[255];
    std::snprintf(text, sizeof text, format, a, b);
    state().message = text;
}

// Never returns null: a missing object leaves its message in the state and ends the process.
objectRecord* checkedObject(int n) {
    MapperState& s = state();
    if (!s.ops.objectExists(n)) {
        setMessage("Object (%d) Does Not Exist", n);
        std::exit(1);
    }
    objectRecord* object = s.ops.objectGet(n);
    if (!object) {
        setMessage("Could Not Get Object (%d) Pointer", n);
        std::exit(1);
    }
    return object;
}

// If a reader holds the mutex longer than kWait, this update is dropped, so a slow status reader
// delays the build only briefly. Without a status object there is nothing to report to.
void statusUpdate(const char* text, float percent) {
    LightMapStatus* status = gLightMapStatus;
    if (!status) return;
    std::unique_lock<std::timed_mutex> lock(status->mutex, std::defer_lock);
    if (!lock.try_lock_for(LightMapStatus::kWait)) return;
    std::snprintf(status->text, sizeof status->text, "%s", text);
    status->percent = percent;
}

// Without a status object this is false, so a build on the caller's thread before any threaded one
// runs to its end.
bool terminateRequested() { return gLightMapStatus && gLightMapStatus->terminate.load(); }

[[noreturn]] void failBox(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), "Error", MB_OK);
    std::exit(1);
}

// Works in two passes: the first gathers the usable limbs and their lowest stage count, the second
// makes one queue entry per limb. The stage slots are added between them, because that command
// acts on the whole object and has to run before the polygons are built.
void queueObject(int n, int slot, bool isExplicit) {
    if (ignored()) return;
    objectRecord* object = checkedObject(n);
    MapperState& s = state();
    s.ops.objectUpdateMatrix(object);
    // Instances are skipped, so they get no light map of their own.
    if (object->instanceOf) return;
    slot = std::clamp(slot, 0, 8);
    int minimum = -1;
    std::vector<std::pair<int, frameRecord*>> limbs;
    for (size_t i = 0; i < object->frames.size(); ++i) {
        frameRecord* limb = object->frames[i];
        K3D::cMesh* mesh = limb ? limb->mesh.get() : nullptr;
        // Twelve bytes hold the three floats of a position; a smaller vertex cannot carry one.
        // Limbs without a mesh or vertices are skipped as well.
        if (!mesh || mesh->vertexSize < 12 || mesh->vertexCount <= 0) continue;
        mesh->multiMaterial = 0;
        const int t = static_cast<int>(mesh->stages.size());
        // Stays -1 when no limb is usable, which also keeps the stage command below from being
        // called.
        minimum = minimum < 0 ? t : std::min(minimum, t);
        if (slot >= t) slot = 0;
        limbs.emplace_back(static_cast<int>(i), limb);
    }
    // With a lowest count of 0 or 1, slot 1 is set up on the object; with 2 or more the existing
    // slots are left alone.
    if (!isExplicit && minimum >= 0 && minimum < 2) s.ops.objectSetStageTexture(n, 1, 0, 0, 0);
    if (isExplicit && minimum >= 0 && minimum < slot) s.ops.objectSetStageTexture(n, slot, 0, 0, 0);
    for (const auto& [index, limb] : limbs) {
        K3D::cMesh* mesh = limb->mesh.get();
        // 21845 triangles need 65535 indices, the first count that warns; 21844 need 65532 and
        // pass. The warning only sets the message, and the limb is still queued.
        if (mesh->indexCount >= 65535)
            setMessage("Object (%d) Limb (%d) Contains More Than 21844 Polygons, This Is Likely To Crash. If So Reduced "
                       "The Number Of Polygons Per Limb",
                       n, index);
        // The entry borrows the mesh, limb and object from the engine, so the object has to stay
        // alive until the queue is cleared.
        auto lmo = std::make_unique<LightMapObject>();
        lmo->mesh = mesh;
        lmo->limb = limb;
        lmo->object = object;
        lmo->isExplicit = isExplicit;
        // The slot was clamped to 0 to 8 above. An explicit request may keep 8, while any other
        // request for 8 falls back to 0.
        lmo->stage = isExplicit ? slot : (slot >= 0 && slot <= 7 ? slot : 0);
        lmo->objectNumber = n;
        lmo->limbIndex = index;
        lmo->buildPolygons(s.ops);
        // Inserting at the front also reverses the limbs: limbs 0, 1 and 2 of one object are built
        // in the order 2, 1, 0.
        s.objects.insert(s.objects.begin(), std::move(lmo));
        ++s.objectCount;
    }
}

void addCollision(int n, int t) {
    if (ignored()) return;
    objectRecord* object = checkedObject(n);
    state().shadows.addObject(object, t, state().ops);
}

// The engine's stage-texture command: every mesh gets a slot `stage`.
void setStageTexture(int number, int stage, int image, int coordinates, int operation) {
    objectRecord* object = objectGet(number);
    if (!object) return;
    for (K3D::cMesh* mesh : object->meshes) {
        if (!mesh) continue;
        // Only ever grows the list, so a mesh that already has higher stages keeps them.
        if (static_cast<int>(mesh->stages.size()) < stage + 1) mesh->stages.resize(stage + 1);
        mesh->stageCount = static_cast<int>(mesh->stages.size());
        textureStage& slot = mesh->stages[stage];
        slot.stageIndex = stage;
        slot.image = image;
        // Image 0 means no texture, and the image lookup may itself not be installed; both give a
        // null texture.
        slot.texture = meshImages.data && image ? meshImages.data(image) : nullptr;
        slot.colourOp = operation;
        slot.colourArg1 = 2;
        slot.colourArg2 = 1;
        slot.texCoordIndex = coordinates;
    }
}

void dropDeclaration(K3D::cMesh* mesh, uint32_t fvf) {
    if (!mesh) return;
    mesh->dropDeclaration();
    mesh->convertFvf(fvf);
}

// The frame tree is refreshed from the root first, because a limb's world matrix depends on the
// matrices of its parents.
void updateMatrices(objectRecord* object, frameRecord* limb, K3D::cMesh* mesh) {
    if (object && object->rootFrame) frameUpdateMatrices(object->rootFrame.get(), nullptr);
    limbUpdateWorld(object, limb, mesh);
}

}  // namespace

// Strips of 65536 vertices or more, lists without indices and other primitive types are left as
// they are.
void unindexMesh(K3D::cMesh* mesh) {
    if (!mesh) return;
    if (mesh->primitiveType == K3D::kTriangleStrip) {
        if (mesh->vertexCount < 65536) meshStripFanToList(mesh);
        return;
    }
    if (mesh->primitiveType == K3D::kTriangleList && mesh->hasIndices()) meshUnshareVertices(mesh);
}

EngineOps engineDefaultOps() {
    EngineOps ops;
    ops.objectExists = objectExists;
    ops.objectGet = objectGet;
    ops.objectUpdateMatrix = objectUpdateMatrix;
    ops.limbUpdateWorldMatrix = updateMatrices;
    ops.meshUnindex = unindexMesh;
    ops.objectSetStageTexture = setStageTexture;
    ops.meshDropDeclaration = dropDeclaration;
    return ops;
}

const EngineOps& engineOps() { return state().ops; }

const std::vector<std::unique_ptr<LightMapPage>>& lmPages() { return state().pages; }
const std::vector<std::unique_ptr<LightMapObject>>& lmObjects() { return state().objects; }
const char* lmMessage() { return state().message.c_str(); }

}  // namespace lightmap

using namespace lightmap;

namespace {
int runBuild(int textureSize, float quality, int filterRadius);
}  // namespace

// A std::thread destroyed while joinable ends the process, so deletion waits here until run has
// returned.
Thread::~Thread() {
    if (thread_.joinable()) thread_.join();
}

void Thread::start() {
    thread_ = std::thread([this] { run(); });
    id_ = thread_.get_id();
}

int LightMapperThread::run() {
    // The Microsoft runtime keeps the rand state per thread, so a seed set on the caller's thread
    // would not reach this worker.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    runBuild(textureSize, quality, filterRadius);
    return 0;
}

// Further calls change nothing, so the operations table stays the same once commands have used it.
void lmInstallCallbacks() {
    MapperState& s = state();
    if (s.installed) return;
    s.ops = engineDefaultOps();
    s.installed = true;
}

void lmClearLights() {
    if (ignored()) return;
    state().lights.clear();
}

void lmClearCollisionObjects() {
    if (ignored()) return;
    state().shadows.clear();
}

void lmClearLightMapObjects() {
    if (ignored()) return;
    state().objects.clear();
    state().objectCount = 0;
}

void lmClearTextures() {
    // A running build owns its pages; they go when it is over.
    if (state().building) return;
    // The objects' page pointers go first, since they would dangle once the pages are freed.
    for (auto& object : state().objects) object->page = nullptr;
    state().pages.clear();
}

void lmSetShadowExponent(float e) {
    if (ignored()) return;
    state().shadowExponent = std::max(e, 0.0f);
}

void lmSetCurvedLumelRefinement(float threshold, float factor) {
    state().refine.threshold = std::max(threshold, -1.0f);
    state().refine.factor = std::max(factor, 0.0001f);
}

void lmAddCollisionObject(int n) { addCollision(n, 0); }

// Kind 0 is kept for opaque casters, so modes shift up by one: a negative mode or 0 gives 1, mode
// 1 gives 2, and 2 or more gives 3.
void lmAddTransparentCollisionObject(int n, int mode) { addCollision(n, mode < 0 ? 1 : std::min(mode + 1, 3)); }

int lmBuildCollisionData() {
    if (ignored() || state().shadows.pendingCount() == 0) return 0;
    return state().shadows.build(2);
}

void lmAddLightMapObject(int n) { queueObject(n, 0, false); }
void lmAddLightMapObjectStage(int n, int slot) { queueObject(n, slot, false); }
void lmAddLightMapObjectExplicit(int n, int slot) { queueObject(n, slot, true); }

namespace {

void addLight(std::unique_ptr<Light> light) {
    auto& lights = state().lights;
    lights.insert(lights.begin(), std::move(light));
}

}  // namespace

void lmAddPointLight(float x, float y, float z, float range, float r, float g, float b) {
    if (ignored()) return;
    // The floor keeps the division below finite for a zero or negative range. A range of 8 gives
    // an attenuation of 16 / 64 = 0.25.
    const float kept = std::max(range, 0.001f);
    addLight(std::make_unique<PointLight>(Vec3(x, y, z), kept, range, 16.0f / (kept * kept), Rgb{r, g, b}));
}

void lmAddPointLightEx(float x, float y, float z, float range, float falloff, float attenuation, float r, float g,
                       float b) {
    if (ignored()) return;
    addLight(std::make_unique<PointLight>(Vec3(x, y, z), range, falloff, attenuation, Rgb{r, g, b}));
}

void lmAddDirectionalLight(float dx, float dy, float dz, float r, float g, float b) {
    if (ignored()) return;
    addLight(std::make_unique<DirLight>(Vec3(dx, dy, dz), Rgb{r, g, b}));
}

void lmAddSpotLight(float x, float y, float z, float dx, float dy, float dz, float inner, float outer, float range,
                    float r, float g, float b) {
    if (ignored()) return;
    addLight(std::make_unique<SpotLight>(Vec3(x, y, z), Vec3(dx, dy, dz), inner, outer, range, Rgb{r, g, b}));
}

void lmSetAmbientLight(float r, float g, float b) {
    if (ignored()) return;
    state().ambient = Rgb{r, g, b};
}

void lmSetAmbientOcclusion(int samples, int fixed, float distance) {
    if (ignored()) return;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    AmbientOcclusion& ao = state().occlusion;
    ao.samples = std::max(samples, 1);
    // The table is built from the stored sample count, so this has to follow the clamp above.
    ao.buildTable();
    ao.distance = std::max(distance, 0.0f);
    ao.fixedDirections = std::max(fixed, 0) != 0;
    ao.on = true;
}

void lmDisableAmbientOcclusion() {
    if (ignored()) return;
    state().occlusion.on = false;
}

void lmSetOutputPrefix(const char* prefix) {
    if (ignored() || !prefix) return;
    // Longer prefixes are cut to the command's limit.
    state().prefix.assign(prefix, strnlen(prefix, 254));
}

namespace {

// Grows the object's lumel size by 1 % at a time until its charts fit a page by area.
void packWithGrowth(LightMapObject& object, std::vector<std::unique_ptr<LightMapPage>>& pages, int size, int border,
                    const RefinementSettings& refine) {
    // The inner loop grows the lumels at least once and on until the chart area fits; only then is
    // real packing tried again, since area alone does not prove that the charts can be placed.
    // From a lumel size of 1 about 695 steps reach 1000, where the object is given up and stays
    // without a page.
    float f = object.lumelSize;
    while (!packObject(object, pages, border)) {
        if (f >= 1000.0f) return;
        do {
            f *= 1.01f;
            object.resizeCharts(f, border, refine);
        } while (f < 1000.0f && !object.fitsPage(size, size));
    }
}

// Prefix "a_" and number 0 give "lightmaps/a_0.png", relative to the current directory. The
// longest prefix of 254 characters needs at most 280 bytes, within the caller's 300.
void saveName(char* out, size_t size, const std::string& prefix, int m) {
    std::snprintf(out, size, "lightmaps/%s%d.png", prefix.c_str(), m);
}

}  // namespace

namespace {

// The build itself; the caller has set the building flag.
int runBuild(int textureSize, float quality, int filterRadius) {
    MapperState& s = state();
    const int radius = std::clamp(filterRadius, 0, 3);
    // One lumel more than the filter reaches: radius 0 to 3 gives a border of 1 to 4.
    s.border = radius + 1;
    if (gLightMapStatus) {
        // A stop asked of an earlier threaded build does not stop a build on the caller's thread.
        if (!gLightMapperThread || gLightMapperThread->id() != std::this_thread::get_id())
            gLightMapStatus->terminate = false;
        gLightMapStatus->complete = false;
        statusUpdate("Starting Light Mapper...", 0);
    }
    quality = std::clamp(quality, 0.00001f, 10000.0f);
    // Quality is lumels per unit length: 4 gives lumels of 0.25. The clamp above rules out a
    // division by zero.
    const float lumelSize = 1.0f / quality;
    const int size = std::max(textureSize, 32);
    for (auto& object : s.objects) object->page = nullptr;
    s.pages.clear();
    s.pages.push_back(std::make_unique<LightMapPage>(size, size));

    char text[256];
    const int n = static_cast<int>(s.objects.size());
    bool stopped = false;
    // The object list is newest first; builds go through it in that order.
    for (int k = 1; k <= n && !stopped; ++k) {
        LightMapObject& object = *s.objects[k - 1];
        std::snprintf(text, sizeof text, "Mapping Object [%d/%d]", k, n);
        // Mapping fills 0 to 48 percent and lighting 48 to 96: with four objects the steps are 12,
        // 24, 36, 48, then 60 to 96. Saving reports 99.
        statusUpdate(text, k * 48.0f / n);
        if (terminateRequested()) {
            stopped = true;
            break;
        }
        // Charts survive between builds, so building the same queue again only resizes them to the
        // new lumel size.
        if (object.charts.empty())
            object.buildCharts(lumelSize, s.border, s.refine);
        else
            object.resizeCharts(lumelSize, s.border, s.refine);
        object.sortCharts();
        object.page = nullptr;
        if (object.polygonCount > 0 && !object.charts.empty()) packWithGrowth(object, s.pages, size, s.border, s.refine);
    }

    LightingSettings lighting;
    lighting.ambient = s.ambient;
    lighting.occlusion = &s.occlusion;
    lighting.shadowExponent = s.shadowExponent;
    lighting.border = s.border;
    lighting.radius = radius;
    // The flag's address is passed, not its value, so a stop raised later can be seen while charts
    // are being lit.
    lighting.terminate = gLightMapStatus ? &gLightMapStatus->terminate : nullptr;
    lighting.shadows = &s.shadows;
    // The charts a shadow falls on go to the engine's polygon list, from which the course editor
    // makes its overlay objects (the editor builds on the caller's thread).
    lighting.shadowedTriangle = [](const Vec3& a, const Vec3& b, const Vec3& c) {
        triangleListAdd(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z);
    };
    for (int k = 1; k <= n && !stopped; ++k) {
        LightMapObject& object = *s.objects[k - 1];
        std::snprintf(text, sizeof text, "Calculating Object Light [%d/%d]", k, n);
        statusUpdate(text, k * 48.0f / n + 48);
        if (terminateRequested()) {
            stopped = true;
            break;
        }
        // Objects without polygons or charts, and those that packing gave up on, have no page to
        // receive their lumels.
        if (!object.page) continue;
        for (auto& chart : object.charts) lightChart(*chart, s.lights, lighting);
        copyLumelsToPage(object, s.border);
    }

    if (!stopped) {
        std::error_code ignoredError;
        std::filesystem::create_directory("lightmaps", ignoredError);
        // Counts saved pages only, so the file numbers have no gaps when an empty page is skipped.
        int m = 0;
        for (auto& page : s.pages) {
            if (page->empty) continue;
            std::snprintf(text, sizeof text, "Saving Textures [%d]", m);
            statusUpdate(text, 99);
            if (terminateRequested()) {
                stopped = true;
                break;
            }
            std::string error;
            IDirect3DTexture9* texture = pageTexture(*page, error);
            if (!texture) failBox(error);
            char name[300];
            saveName(name, sizeof name, s.prefix, m);
            page->name = name;
            D3DXSaveTextureToFileA(name, D3DXIFF_PNG, texture, nullptr);
            texture->Release();
            ++m;
        }
    }
    // Mesh data changes only after every page is done. A stopped build skips this step, though
    // files saved before the stop remain.
    if (!stopped)
        for (auto& object : s.objects) {
            writeLightMapCoordinates(*object);
            const std::string problem = applyTextureSlots(*object);
            if (!problem.empty()) MessageBoxA(nullptr, problem.c_str(), "Error", MB_OK);
        }
    // Reached by stopped builds too; if the flag stayed set, later commands would go on being
    // ignored.
    s.building = false;
    if (gLightMapStatus) gLightMapStatus->complete = true;
    return 1;
}

}  // namespace

int lmBuildLightMaps(int textureSize, float quality, int filterRadius) {
    requireInstalled();
    // Test and set in one step, so of two callers only one starts a build and the other gets 0.
    if (state().building.exchange(true)) return 0;
    return runBuild(textureSize, quality, filterRadius);
}

std::thread::id lmBuildLightMapsThread(int textureSize, float quality, int filterRadius) {
    if (ignored()) return {};
    // The thread goes before the status: deleting it joins the worker, which still writes its
    // completion to the status after clearing the building flag.
    delete gLightMapperThread;
    gLightMapperThread = nullptr;
    delete gLightMapStatus;
    gLightMapStatus = new LightMapStatus();
    gLightMapperThread = new LightMapperThread(textureSize, quality, filterRadius);
    // Building from here on: the commands that change the build's data wait for the worker.
    state().building = true;
    gLightMapperThread->start();
    return gLightMapperThread->id();
}

// Only raises the flag and returns at once; the build notices it at its next check. It has to work
// during a build, so it does not use the usual guard.
void lmTerminateThread() {
    requireInstalled();
    if (gLightMapStatus) gLightMapStatus->terminate = true;
}

// Sets the texture slots again without a new build; each object with a problem gets its own
// message box.
void lmApplyLightMaps() {
    requireInstalled();
    if (state().building) return;
    for (auto& object : state().objects) {
        const std::string problem = applyTextureSlots(*object);
        if (!problem.empty()) MessageBoxA(nullptr, problem.c_str(), "Error", MB_OK);
    }
}

// The objects go before the pages they point to. The output prefix, the refinement settings and
// the last status are kept, so progress can still be read afterwards.
void lmReset() {
    if (ignored()) return;
    MapperState& s = state();
    s.shadows.clear();
    s.objects.clear();
    s.objectCount = 0;
    s.lights.clear();
    s.pages.clear();
    delete gLightMapperThread;
    gLightMapperThread = nullptr;
    s.ambient = Rgb{};
    s.occlusion.on = false;
    s.shadowExponent = 1.0f;
}

bool lmIsBuilding() { return state().building; }

// The caller owns the returned array and must release it with delete[]. The default text comes
// back when no status exists or its lock cannot be had in time.
char* lmGetStatus() {
    requireInstalled();
    char* out = new char[256];
    std::snprintf(out, 256, "%s", "Could Not Get Status");
    LightMapStatus* status = gLightMapStatus;
    if (!status) return out;
    std::unique_lock<std::timed_mutex> lock(status->mutex, std::defer_lock);
    if (lock.try_lock_for(LightMapStatus::kWait)) std::snprintf(out, 256, "%s", status->text);
    return out;
}

// Returns -1 until a threaded build has created the status. The value is atomic, so no lock is
// taken.
float lmGetPercent() {
    requireInstalled();
    return gLightMapStatus ? gLightMapStatus->percent.load() : -1.0f;
}

// Counts as complete when no status exists, so a caller polling before any threaded build does not
// wait forever.
bool lmGetComplete() {
    requireInstalled();
    return !gLightMapStatus || gLightMapStatus->complete;
}

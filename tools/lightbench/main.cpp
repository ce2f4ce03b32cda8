// Bakes the light maps of one shipped course the way the course editor does: the map's scenery
// objects and its ground tiles become collision and light-map objects under one directional
// light, and the build runs on the calling thread. Prints the object and triangle counts and the
// time of each step. The pages are written into a scratch folder that is removed afterwards.
//   lightbench <course folder> [data folder] [texture size] [quality] [filter radius]
// The data folder (the one holding 3D/) defaults to the course folder's grandparent's parent.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "course/lightmap/light_mapper.h"
#include "course/map/course_map.h"
#include "course/terrain/terrain_manager.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/d3d9/d3d9.h"
#include "platform/win32/window.h"
#include "tools/common/bench_window.h"

namespace {

namespace fs = std::filesystem;
using clockType = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time cannot distort a step.
double msSince(clockType::time_point start) {
    return std::chrono::duration<double, std::milli>(clockType::now() - start).count();
}

}  // namespace

// Runs the steps in a fixed order: device and engine, map, objects, collision data, light-map
// queue, build, clean-up. Answers 2 for missing arguments, 1 when there is no device or map, and 0
// after a finished bake.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lightbench <course folder> [data folder] [texture size] [quality] [radius]\n");
        return 2;
    }
    // Made absolute because the working folder changes before the build, which would break a
    // relative path.
    const fs::path course = fs::absolute(argv[1]);
    const fs::path data = argc > 2 ? fs::absolute(argv[2]) : course.parent_path().parent_path().parent_path();
    const int textureSize = argc > 3 ? std::atoi(argv[3]) : 512;
    const float quality = argc > 4 ? static_cast<float>(std::atof(argv[4])) : 1.0f;
    const int radius = argc > 5 ? std::atoi(argv[5]) : 1;

    HWND window = openBenchWindow(u"lightbench", 320, 240);
    IDirect3D9* d3d9 = nullptr;
    IDirect3DDevice9* device = openBenchDevice9(window, 320, 240, d3d9);
    if (!device) {
        std::fprintf(stderr, "lightbench: no Direct3D 9 device (is there a display?)\n");
        return 1;
    }
    // The engine's globals are filled before Setup and before any object is loaded.
    g_d3d9Device = device;
    renderMode = kRendererDirect3D9;
    engineSettings.screenWidth = 320;
    engineSettings.screenHeight = 240;
    K3D::Setup(82);

    // The folder should hold a single .map file: the loop keeps the last one it meets, and
    // directory order is unspecified.
    std::string mapFile;
    for (const auto& entry : fs::directory_iterator(course))
        if (entry.path().extension() == ".map") mapFile = entry.path().filename().string();
    course::cCourseMap map;
    if (mapFile.empty() || !map.load("", (course / mapFile).string())) {
        std::fprintf(stderr, "lightbench: no map in %s\n", course.string().c_str());
        return 1;
    }

    clockType::time_point at = clockType::now();
    std::vector<int> objects;
    for (const course::EntityDef& e : map.entities()) {
        const int n = objectFreeNumber();
        // A file that does not load is passed over and its number is not kept, so the later steps
        // can use every number in the list without checking it again.
        if (!objectLoad((data / e.file).string().c_str(), n) || !objectExists(n)) continue;
        objectPosition(n, e.x, e.y, e.z);
        objectRotate(n, e.angleX, e.angleY, e.angleZ);
        // The map stores factors and the engine takes percentages: 1.5 becomes 150.
        objectScale(n, e.scaleX * 100, e.scaleY * 100, e.scaleZ * 100);
        objects.push_back(n);
    }
    for (const course::TerrainPiece& t : map.terrainPieces()) {
        const int n = objectFreeNumber();
        if (!objectLoad((data / t.file).string().c_str(), n) || !objectExists(n)) continue;
        objectPosition(n, t.x, t.y, t.z);
        objects.push_back(n);
    }
    // Taken before the ground tiles join the list, so that objects.size() - scenery later gives
    // the tiles that became objects. Terrain pieces count as scenery.
    const size_t scenery = objects.size();
    const fs::path terrainFolder = course / "terrain";
    auto ground = std::make_unique<cTerrainManager>(terrainFolder.string().c_str(), false);
    for (int i = 0; i < ground->tileCount(); ++i)
        if (const int n = ground->buildTileObject(i)) objects.push_back(n);
    const double loadMs = msSince(at);
    long triangles = 0;
    for (int n : objects)
        for (K3D::cMesh* m : objectGet(n)->meshes)
            if (m) triangles += (m->indexCount > 0 ? m->indexCount : m->vertexCount) / 3;

    // The process number keeps two runs at the same time out of each other's folder.
    const fs::path scratch = fs::temp_directory_path() / ("lightbench-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    const fs::path previous = fs::current_path();
    // The build is given no output path; its pages land under the working folder, which is
    // therefore moved here for the time of the bake.
    fs::current_path(scratch);

    lmInstallCallbacks();
    at = clockType::now();
    lmClearCollisionObjects();
    lmClearLightMapObjects();
    lmClearLights();
    lmSetShadowExponent(0.5f);
    // Every object goes in before the collision data is built from them, and that is done before
    // the light build. The same list is queued again below to receive light maps.
    for (int n : objects) lmAddCollisionObject(n);
    lmBuildCollisionData();
    const double collisionMs = msSince(at);
    at = clockType::now();
    for (int n : objects) lmAddLightMapObject(n);
    lmAddDirectionalLight(0.4f, -1.0f, 0.3f, 1.2f, 1.2f, 1.1f);
    lmSetAmbientLight(0.45f, 0.45f, 0.5f);
    const double queueMs = msSince(at);
    at = clockType::now();
    // The call returns when the bake is finished, so the elapsed time covers all of it.
    lmBuildLightMaps(textureSize, quality, radius);
    const double buildMs = msSince(at);
    // Counted before lmReset, while the page list still describes this build; empty pages are left
    // out.
    int saved = 0;
    for (const auto& page : lightmap::lmPages()) saved += page->empty ? 0 : 1;
    lmReset();

    // Goes back first, so that the process does not stand in the folder being removed.
    fs::current_path(previous);
    std::error_code ignored;
    // With an error code this overload does not throw on a file system error, so the results are
    // still printed.
    fs::remove_all(scratch, ignored);
    std::printf("lightbench: %s: %zu scenery objects, %zu of %d ground tiles as objects, %ld triangles; pages of %d, "
                "quality %g, radius %d\n",
                course.filename().string().c_str(), scenery, objects.size() - scenery, ground->tileCount(), triangles,
                textureSize, quality, radius);
    std::printf("  load %.0f ms, collision tree %.0f ms, queue %.0f ms, light build %.0f ms, %d pages saved\n", loadMs,
                collisionMs, queueMs, buildMs, saved);
    // The terrain is released while the device still exists, then the device, its Direct3D object
    // and the window, in reverse order of their making.
    ground.reset();
    device->Release();
    d3d9->Release();
    DestroyWindow(window);
    return 0;
}

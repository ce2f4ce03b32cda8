// Loads a generated course into the course scene again and again on a Direct3D 9 device and
// prints the time of a load and of its slowest steps. The course: 8 x 8 ground tiles, a straight
// race path with its posts, a rail with its supports, entities of twelve model files spread over
// the ground (trees, fences, misc, buildings, billboards), and one crowd zone of many people.
//   scenebench [entities] [people] [rounds]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "course/scene/course_scene.h"
#include "course/scene/crowd_files.h"
#include "course/terrain/terrain_manager.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/d3d9/d3d9.h"
#include "platform/win32/window.h"
#include "tools/common/bench_window.h"

namespace {

namespace fs = std::filesystem;
using clockType = std::chrono::steady_clock;

constexpr int kTiles = 8;
// The 8 tiles of 800 make a ground 6400 wide centred on the origin, from -3200 to 3200.
// writeCourse repeats 3200 and 800 as plain numbers, so a change here has to be made there too.
constexpr float kTileSize = 800.0f;
constexpr int kPoints = 400;
// Goes into the names of the width, reference and variant files and into the load in main, so
// writer and loader agree on it.
constexpr int kCourseNumber = 1;

template <typename T>
void put(std::ofstream& out, const T& value) {
    // Writes the value's bytes as they lie in memory, padding included, so T has to be trivially
    // copyable. Counts are passed as std::int32_t to fix their width in the file.
    out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

void picture(const fs::path& path, std::uint32_t colour) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const unsigned char header[54] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0,
                                      0, 0, 1, 0, 24, 0};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int i = 0; i < 4; ++i) {
        // The colour is 0xRRGGBB and the file wants blue first, so the low byte goes out first:
        // 0x4080FF becomes FF, 80, 40.
        const unsigned char bgr[3] = {static_cast<unsigned char>(colour), static_cast<unsigned char>(colour >> 8),
                                      static_cast<unsigned char>(colour >> 16)};
        out.write(reinterpret_cast<const char*>(bgr), 3);
        // After the second pixel of a row, two zero bytes fill its 6 bytes up to 8, as BMP rows
        // are multiples of 4. Two rows make 16 bytes.
        if (i % 2) out.write("\0\0", 2);
    }
}

// A box model textured with a one-colour picture beside it.
void box(const fs::path& path, float w, float h, float d, std::uint32_t colour) {
    // The object exists just long enough to be saved: it borrows a free number and is deleted at
    // the end. The engine therefore has to be set up before a course is written.
    const int n = objectFreeNumber();
    if (!objectMakeBox(n, w, h, d)) return;
    // Models in one folder share this picture, so the last one written gives them their colour:
    // trees a, b and c all end up with 0x60C000, the colour of c.
    picture(path.parent_path() / "colour.bmp", colour);
    for (K3D::cMesh* m : objectGet(n)->meshes) {
        // Makes sure stage 0 exists before its file name is written. The name carries no folder,
        // as the picture lies beside the model.
        meshEnsureStages(m, 1);
        std::snprintf(m->stages[0].fileName, sizeof m->stages[0].fileName, "colour.bmp");
    }
    fs::create_directories(path.parent_path());
    fs::remove(path);
    objectSave(path.string().c_str(), n, false);
    objectDelete(n);
}

// Stands in for a scene when the route variant is saved: it answers with a fixed set of posts and
// no boards or fences, and ignores whatever is added.
struct postsOnly : course::cRouteScene {
    void addPost(const course::PostRecord&) override {}
    void addBoard(const course::PostRecord&) override {}
    void addFencePlacement(int, const course::FencePlacement&) override {}
    std::vector<course::PostRecord> postRecords() const override {
        std::vector<course::PostRecord> out;
        // Posts come in pairs, at x = -40 and x = 40, with i / 2 counting the pairs. The first
        // pair, of kind 0, stands at z = 4000 and the other seven, of kind 1, follow every 400
        // units down to z = 1200.
        for (int i = 0; i < 16; ++i) {
            course::PostRecord p;
            p.kind = i < 2 ? 0 : 1;
            p.x = i % 2 ? 40.0f : -40.0f;
            p.z = 4000.0f - 400.0f * static_cast<float>(i / 2);
            out.push_back(p);
        }
        return out;
    }
    std::vector<course::PostRecord> boardRecords() const override { return {}; }
    std::vector<course::FencePlacement> fencePlacements() const override { return {}; }
};

// The generated course: its folder (relative to the program's) and the asset folder.
void writeCourse(const fs::path& root, int entities, int people) {
    const fs::path course = root / "course", assets = root / "assets";
    static const char* const kModels[] = {"trees/a", "trees/b", "trees/c", "fences/hurdle", "misc/bench",
                                          "misc/bin", "buildings/hut", "buildings/shed", "billboards/sign",
                                          "foliage/bush", "photos/view", "vehicles/van"};
    for (int i = 0; i < 12; ++i)
        box(assets / "3D/entities" / (std::string(kModels[i]) + ".k3d"), 10.0f + i, 20.0f, 10.0f, 0x204000u * (i + 1));
    for (const char* post : {"Furlong post 01", "Finishing post 01", "stall", "traffic_cone"})
        box(assets / "3D/entities/track" / (std::string(post) + ".k3d"), 4, 40, 4, 0xFFFFFF);
    box(assets / "3D/test250214.k3d", 1, 10, 1, 0xFFFFFF);
    for (int i = 1; i <= 13; ++i) box(assets / "3D/crowd" / (std::to_string(i) + ".k3d"), 3, 17, 3, 0xA04040);
    picture(assets / "3D/sky/day.bmp", 0x4080FF);
    picture(assets / "3D/crowd/man2.jpg", 0xA04040);

    std::string map = "<name>Benchbury</name><sky>day.bmp</sky>\n<rails><rg><file>0_0_rail.k3d</file></rg></rails>\n";
    map += "<rail support group><rsg><group>0</group>";
    // Supports every 10 units from z = -2000 to 1990. The line main prints gives the count 400 as
    // text, so the two change together.
    for (int i = 0; i < 400; ++i)
        map += "<x>-30</x><y>0</y><z>" + std::to_string(i * 10 - 2000) + "</z><angle>0</angle><terrain>0</terrain>";
    map += "</rsg></rail support group>\n<entities>\n";
    // Runs parallel to kModels: the same index m picks the type and the model file, so an entry
    // added to one list needs its partner in the other, and the 12 in the loops has to follow.
    const char* const kTypes[] = {"trees", "trees", "trees", "fences", "misc", "misc", "buildings", "buildings",
                                  "billboards", "foliage", "photos", "vehicles"};
    for (int e = 0; e < entities; ++e) {
        const int m = e % 12;
        // Scatters the entities without a random generator, so every run gets the same course.
        // Entity 1 lands at x = 7919 % 6000 - 3000 = -1081 and z = -271. Positions stay between
        // -3000 and 2999, inside the ground, and the products fit an int for e up to 20505.
        const float x = static_cast<float>((e * 7919) % 6000 - 3000), z = static_cast<float>((e * 104729) % 6000 - 3000);
        // The terrain number counts tiles row by row. Adding 3200 makes the coordinates positive,
        // so the integer division rounds down: entity 1 has row 2929 / 800 = 3 and column 2119 /
        // 800 = 2, giving 3 * 8 + 2 = 26.
        map += std::string("<entity><type>") + kTypes[m] + "</type><file>3D/entities/" + kModels[m] + ".k3d</file><x>" +
               std::to_string(x) + "</x><z>" + std::to_string(z) +
               "</z><scale x>1</scale x><scale y>1</scale y><scale z>1</scale z><terrain>" +
               std::to_string(((static_cast<int>(z) + 3200) / 800) * kTiles + (static_cast<int>(x) + 3200) / 800) +
               "</terrain></entity>\n";
    }
    map += "</entities>\n";
    fs::create_directories(course / "db");
    std::ofstream(course / "bench.map") << map;
    box(course / "rails/0_0_rail.k3d", 3, 3, 500, 0xFFFFFF);

    {
        // One width, the point count, then a width for each point: 4 + 4 + 1600 bytes. The block
        // closes the stream, so the file is complete before anything reads it.
        std::ofstream w(course / "db" / course::routeWidthName(kCourseNumber), std::ios::binary);
        put(w, 30.0f);
        put(w, std::int32_t{kPoints});
        for (int i = 0; i < kPoints; ++i) put(w, 30.0f);
    }
    course::cCourseRoute route;
    {
        std::ofstream r(course / "db" / course::routeReferencesName(kCourseNumber), std::ios::binary);
        put(r, std::int32_t{kPoints});
        for (int i = 0; i < kPoints; ++i) {
            // Each point goes both to the reference file and into the route in memory, so the
            // variant saved from that route indexes the same points. They run straight along z,
            // from -800 to 3988.
            course::RoutePoint p;
            p.z = -800.0 + 12.0 * i;
            p.segmentLength = 12.0;
            put(r, p);
            route.points().push_back(p);
            route.racePath().push_back(i);
        }
        put(r, std::int32_t{0});
    }
    // 400 points have 399 gaps of 12 between them, so the race is 4788 long and ends at index 399.
    route.setRaceDistance(12.0 * (kPoints - 1));
    route.setEndIndex(kPoints - 1);
    postsOnly posts;
    // The numbers 0, 5, 0 that pick the variant's name are the ones main passes to loadRouteData;
    // they have to match for the file to be found.
    course::saveRouteVariantFile((course / "db" / course::routeVariantName(kCourseNumber, 0, 5, 0)).string(), route,
                                 posts);

    fs::create_directories(course / "terrain");
    for (int r = 0; r < kTiles; ++r)
        for (int c = 0; c < kTiles; ++c) {
            std::unique_ptr<cTerrain> tile = makeRenderModeTile(nullptr);
            tile->createFlat(-3200.0f + kTileSize * c, -3200.0f + kTileSize * r, kTileSize, kTileSize);
            tile->addLayer("grass.bmp", "grass.bmp");
            // The column comes first in the name: the tile starting at x = -1600, z = -800 is
            // 2_3.ter.
            const std::string name = std::to_string(c) + "_" + std::to_string(r) + ".ter";
            tile->save(name.c_str(), (course / "terrain" / name).string().c_str());
        }
    {
        std::ofstream info(course / "terrain/info.dat", std::ios::binary);
        put(info, std::int32_t{kTiles});
        put(info, std::int32_t{kTiles});
    }
    course::CrowdZoneGroup zone;
    zone.centre = Vec3(-200, 10, 0);
    zone.radius = 300;
    zone.minimum = Vec3(-250, 0, -300);
    zone.maximum = Vec3(-150, 20, 300);
    // People stand 20 to a row, 5 apart, from x = -250 to -155, with a row for each unit of z. The
    // default 2000 fill 100 rows, z = -300 to -201; up to 12020 people stay within the zone's
    // maximum of z = 300.
    for (int i = 0; i < people; ++i)
        zone.people.push_back({-250.0f + static_cast<float>(i % 20) * 5.0f, 5.0f, -300.0f + static_cast<float>(i / 20), 0.0f});
    fs::create_directories(course / "crowd");
    course::writeCrowdZone((course / "crowd" / course::crowdZoneFileName("main", 0)).string(), zone);
    // The list names the zone through the same function call that named the file above, so the
    // entry and the file agree.
    const std::vector<std::uint8_t> list = course::encodeCrowdList({course::crowdZoneFileName("main", 0)});
    std::ofstream(course / "crowd/crowd.dat", std::ios::binary).write(reinterpret_cast<const char*>(list.data()),
                                                                       static_cast<std::streamsize>(list.size()));
}

double msSince(clockType::time_point start) {
    return std::chrono::duration<double, std::milli>(clockType::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int entities = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int people = argc > 2 ? std::atoi(argv[2]) : 2000;
    // Has to be at least 1, since the averages at the end divide by it.
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    HWND window = openBenchWindow(u"scenebench", 640, 480);
    IDirect3D9* d3d9 = nullptr;
    IDirect3DDevice9* device = openBenchDevice9(window, 640, 480, d3d9);
    if (!device) {
        std::fprintf(stderr, "scenebench: no Direct3D 9 device (is there a display?)\n");
        return 1;
    }
    // The device, the render mode and the screen size are in place before Setup, and Setup runs
    // before writeCourse, which makes engine objects to save its models.
    g_d3d9Device = device;
    renderMode = kRendererDirect3D9;
    engineSettings.screenWidth = 640;
    engineSettings.screenHeight = 480;
    K3D::Setup(82);

    // The process id keeps two runs at the same time apart, and lets the removal at the end delete
    // just this run's files.
    const fs::path root = fs::temp_directory_path() / ("scenebench-" + std::to_string(::getpid()));
    writeCourse(root, entities, people);
    // The course folder is given relative to the program's own, and the slash is added because
    // fs::relative returns a path without one.
    const std::string folder = fs::relative(root / "course", KMiscTools::getExecutableFolder()).string() + "/";
    std::printf("scenebench: %d x %d tiles, %d entities of 12 models, 400 rail supports, %d people, %d rounds\n",
                kTiles, kTiles, entities, people, rounds);

    struct step {
        const char* name;
        double total = 0.0;
    };
    // The order is that of the lap(i) calls in the loop: a step added here needs its own lap, and
    // the indices after it shift.
    std::vector<step> steps = {{"map and route"}, {"ground"}, {"stalls and rails"}, {"entities"}, {"crowd"},
                               {"clearance and batching"}, {"clear"}};
    double best = 1e30, sum = 0.0;
    for (int round = 0; round < rounds; ++round) {
        const clockType::time_point start = clockType::now();
        clockType::time_point at = start;
        // Adds the time since the last lap to step i and restarts from now, so consecutive steps
        // leave no work between them uncounted.
        auto lap = [&](std::size_t i) {
            steps[i].total += msSince(at);
            at = clockType::now();
        };
        // Map, route and scene are new in each round. The scene is given pointers to the other two
        // and is declared after them, so it is destroyed first.
        course::cCourseMap map;
        map.load(folder, "bench.map");
        course::cCourseRoute route;
        course::cCourseScene scene(&route, &map, false);
        scene.setAssetFolder((root / "assets").string());
        scene.loadPostModels();
        course::loadRouteData(folder, kCourseNumber, 0, 5, 0, route, &scene, false);
        // Comes after the route is loaded, as the table is built from its points.
        route.buildDistanceTable();
        lap(0);
        scene.createTerrain();
        scene.loadSky("day.bmp");
        // Goes through the terrain that createTerrain has just made, so it cannot move above that
        // call.
        scene.terrain()->loadLightMappedObjects();
        lap(1);
        scene.buildStalls(20);
        scene.buildRails();
        lap(2);
        scene.buildEntities(false);
        lap(3);
        scene.buildCrowd();
        lap(4);
        scene.cullByDistance(0);
        scene.setCrowdVisible(true);
        scene.clearStartArea(kCourseNumber);
        scene.createRain(true);
        scene.batchRailGeometry();
        scene.orientPosts(false);
        lap(5);
        // Read before clear, so the printed load time covers steps 0 to 5; clearing has its own
        // line and is not part of the average or the best.
        const double load = msSince(start);
        scene.clear();
        lap(6);
        best = std::min(best, load);
        sum += load;
    }
    std::printf("  a load into the scene: %.1f ms on average, %.1f ms at best\n", sum / rounds, best);
    for (const step& s : steps) std::printf("    %-24s %8.1f ms\n", s.name, s.total / rounds);
    fs::remove_all(root);
    device->Release();
    d3d9->Release();
    DestroyWindow(window);
    return 0;
}

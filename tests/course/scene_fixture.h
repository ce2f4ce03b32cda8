// A small hand-made course for the course scene, written into a scratch folder: the map as tag
// text, the route files of one jump race along a straight path (its variant file through the
// route writer), 2 x 2 ground tiles through cTerrain::save, the course's rails, tree shadows,
// shadow lists and crowd files, and tiny .k3d models of every program asset the scene loads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "course/route/route_files.h"
#include "course/scene/course_scene.h"
#include "course/scene/crowd_files.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/core/KMiscTools.h"
#include "tests/engine3d/device_fixture.h"
#include "tests/terrain/memory_tile.h"
#include "tests/support/temp_dir.h"

namespace scenetest {

namespace fs = std::filesystem;

// The race: "jumps 1" (course number 8, index 7) over 199 steps of 12 units along +z.
constexpr int kCourseNumber = 8;
// Map tags carry this zero-based index (7), while the route file names in writeRoute are built
// from the course number (8), so the two must not be swapped.
constexpr int kCourseIndex = kCourseNumber - 1;
constexpr int kMiles = 0, kFurlongs = 2, kYards = 0;
// 200 points make 199 steps, which is why the lengths below use kPoints - 1: 12 * 199 = 2388
// units, putting the finish at z = -1200 + 2388 = 1188.
constexpr int kPoints = 200;
constexpr float kStep = 12.0f;
constexpr float kStartZ = -1200.0f;
constexpr float kFinishZ = kStartZ + kStep * (kPoints - 1);
// A furlong in route units (660 feet) and 100 feet.
constexpr float kFurlong = 660.0f * 6.0f * 103.0f / 500.0f;
constexpr float kHundredFeet = 100.0f * 6.0f * 103.0f / 500.0f;
// 2388 units. The first mark, 123.6 units in, therefore comes to about 5.18 percent of the race.
constexpr double kRaceDistance = kStep * (kPoints - 1);
// The first jump, 100 feet along the path from the start, and the fence that stands at it.
constexpr double kFirstMarkPercent = kHundredFeet / kRaceDistance * 100.0;
// About z = -1046.4, 30 units beyond the mark itself at -1076.4.
constexpr float kFirstFenceZ = kStartZ + kHundredFeet + 30.0f;
// Two tiles of 1600 from an origin of -1600 cover -1600 to 1600 on both axes, so the whole path
// from -1200 to 1188 has ground under it.
constexpr float kTileSize = 1600.0f;
constexpr float kTileOrigin = -1600.0f;
constexpr float kGroundHeight = 2.0f;

// Placements of the three fence objects, in map order.
inline std::vector<course::FencePlacement> fencePlacements() {
    // The order must stay that of the fence entities in writeMap. The first and third repeat the
    // map's x and z, while the second moves its fence from (0, 0) to (5, 10), so a placement taken
    // from the variant file can be told from one taken from the map.
    std::vector<course::FencePlacement> out(3);
    out[0].z = kFirstFenceZ, out[0].angleY = 10.0f;
    out[1].x = 5.0f, out[1].z = 10.0f, out[1].angleY = 20.0f;
    out[2].x = 60.0f, out[2].z = kFirstFenceZ + 30.0f, out[2].angleY = 30.0f;
    return out;
}

// The posts of the race: the finishing pair, then a pair at each furlong back from the finish.
inline std::vector<course::PostRecord> postRecords() {
    std::vector<course::PostRecord> out;
    // Pair 0 stands at the finish, z = 1188; pairs 1 and 2 stand one and two furlongs of 815.76
    // units back, at about 372.2 and -443.5. Left posts come before right ones within each pair.
    for (int pair = 0; pair < 3; ++pair)
        for (int side = 0; side < 2; ++side) {
            course::PostRecord p;
            p.kind = pair == 0 ? 0 : 1;
            p.x = side == 0 ? -40.0f : 40.0f;
            p.y = kGroundHeight;
            p.z = kFinishZ - kFurlong * static_cast<float>(pair);
            p.angleY = side == 0 ? 90.0f : 270.0f;
            out.push_back(p);
        }
    return out;
}

// What the route writer takes from a scene.
class RecordScene : public course::cRouteScene {
public:
    // This scene is only a source of records for saving, so whatever is added to it is dropped.
    void addPost(const course::PostRecord&) override {}
    void addBoard(const course::PostRecord&) override {}
    void addFencePlacement(int, const course::FencePlacement&) override {}
    // The scenetest:: prefix is required: inside the class the plain name finds this method first,
    // and the call would recurse without end. The same goes for fencePlacements below.
    std::vector<course::PostRecord> postRecords() const override { return scenetest::postRecords(); }
    std::vector<course::PostRecord> boardRecords() const override { return {}; }
    std::vector<course::FencePlacement> fencePlacements() const override { return scenetest::fencePlacements(); }
};

// Appends the value's bytes exactly as they lie in memory, so T must be trivially copyable and its
// type decides the field width in the file. Callers write std::int32_t{...} for counts to fix them
// at four bytes.
template <typename T>
void put(std::vector<std::uint8_t>& out, const T& value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Replaces any file already at path. The stream is a temporary, so it is closed, and its data
// flushed, before the function returns and the file can be read back at once.
inline void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
inline std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Saves object n as a .k3d model at path and deletes it.
inline void saveModel(int n, const fs::path& path) {
    fs::create_directories(path.parent_path());
    // Clears whatever an earlier save left at path; remove simply returns false when there is
    // nothing there.
    fs::remove(path);
    // A fatal assertion needs a function returning void and leaves only that function: the caller
    // carries on, and here object n would stay alive because the delete below is not reached.
    ASSERT_TRUE(objectSave(path.string().c_str(), n, false)) << path;
    objectDelete(n);
}

// Names a one-colour picture beside the model as the texture of each of its meshes.
inline void paintModel(int n, const fs::path& path, std::uint32_t colour) {
    // The colour is the name: 0x2040C0 gives "c2040c0.bmp", padded to six digits. Models painted
    // alike in one folder therefore share one picture.
    char name[32];
    std::snprintf(name, sizeof name, "c%06x.bmp", colour & 0xFFFFFFu);
    fs::create_directories(path.parent_path());
    enginetest::writeBmp(path.parent_path() / name, 4, 4, [colour](int, int) { return colour; });
    for (K3D::cMesh* m : objectGet(n)->meshes) {
        // Stage 0 has to exist before its file name is set. Only the bare name is stored, without
        // a folder, since the picture lies next to the model.
        meshEnsureStages(m, 1);
        std::snprintf(m->stages[0].fileName, sizeof m->stages[0].fileName, "%s", name);
    }
}

// A box model, textured with one colour unless it is 0.
inline void saveBox(const fs::path& path, float w, float h, float d, std::uint32_t colour = 0) {
    const int n = objectFreeNumber();
    ASSERT_TRUE(objectMakeBox(n, w, h, d));
    // Painting comes before saving because saveModel writes the texture names into the file and
    // then deletes the object. As 0 means no texture, pure black cannot be asked for here.
    if (colour) paintModel(n, path, colour);
    saveModel(n, path);
}

// The course folder: the map, route files, ground, rails, shadows and crowd files; and an asset
// folder standing in for the program's.
class SceneCourse {
public:
    SceneCourse() : course_(root_.path() / "course"), assets_(root_.path() / "assets") {}

    const fs::path& courseFolder() const { return course_; }
    const fs::path& assetFolder() const { return assets_; }
    // The course folder as the game names it: relative to the program's folder, ending in '/'.
    std::string folder() const {
        // Both folders must share a root: across drives fs::relative returns an empty path, and
        // only "/" would be left.
        return fs::relative(course_, KMiscTools::getExecutableFolder()).string() + "/";
    }

    // Call it once per SceneCourse: the plain copy_file in writeAssets throws when its target
    // already exists. A fatal assertion inside one step ends that step only, and the following
    // ones still run.
    void write() {
        writeAssets();
        writeMap();
        writeRoute();
        writeTerrain();
        writeCourseModels();
        writeCrowd();
    }

    // The exact text of the map file, empty until write() has run.
    std::string mapText;

private:
    void writeAssets() {
        saveBox(assets_ / "3D/entities/track/Furlong post 01.k3d", 8, 40, 8, 0xF0F0F0);
        saveBox(assets_ / "3D/entities/track/Finishing post 01.k3d", 4, 50, 4, 0xE02020);
        saveBox(assets_ / "3D/entities/track/traffic_cone.k3d", 40, 40, 40, 0xFF8000);
        // No colour is given, so this model names no picture; the same holds for the other boxes
        // below that end at their sizes.
        saveBox(assets_ / "3D/test250214.k3d", 1, 10, 1);
        saveBox(assets_ / "3D/entities/trees/tree.k3d", 30, 40, 30, 0x105010);
        saveBox(assets_ / "3D/entities/fences/hurdle.k3d", 30, 8, 4, 0x704020);
        saveBox(assets_ / course::kModule04File, 30, 8, 4, 0x904060);
        saveBox(assets_ / "3D/entities/track/Fence_14.k3d", 10, 4, 2, 0xFFFFFF);
        saveBox(assets_ / "3D/entities/misc/water_pond.k3d", 60, 1, 60, 0x2040C0);
        saveBox(assets_ / course::kStandViewFile, 1, 1, 1);
        saveBox(assets_ / course::kTvScreenFile, 20, 12, 1, 0x202020);
        saveBox(assets_ / "3D/entities/stands/stand.k3d", 80, 30, 60, 0x909090);
        saveBox(assets_ / "3D/crowd/1.k3d", 6, 17, 6);
        // A billboard: one textured plane.
        {
            const int n = objectFreeNumber();
            ASSERT_TRUE(objectMakePlane(n, 60, 30));
            paintModel(n, assets_ / "3D/entities/billboards/board.k3d", 0xFF00FF);
            saveModel(n, assets_ / "3D/entities/billboards/board.k3d");
            // A byte copy in the same folder, so both billboards name the same picture,
            // cff00ff.bmp, and differ only in file name.
            fs::copy_file(assets_ / "3D/entities/billboards/board.k3d", assets_ / "3D/entities/billboards/autumn.k3d");
        }
        // The autumn trees' template and picture.
        saveBox(assets_ / course::kTreeTemplateFile, 20, 60, 20);
        // Goes through writeBmp like the other pictures, whatever the extension says.
        enginetest::writeBmp(assets_ / "3D/entities/3dtrees/leaves.png", 4, 4, [](int, int) { return 0xC06010u; });
        // The stall block: ten plate meshes, each a plane of the same layout.
        {
            const int n = objectFreeNumber();
            ASSERT_TRUE(objectMakePlane(n, 40, 20));
            objectRecord* o = objectGet(n);
            // The plane itself supplies the first mesh, and nine limbs, plate1 to plate9, each
            // receive a copy of it, making ten.
            for (int k = 1; k < 10; ++k) {
                frameRecord* f = limbAddNamed(o, ("plate" + std::to_string(k)).c_str(), true);
                ASSERT_NE(f, nullptr);
                ASSERT_TRUE(meshCopyFromMesh(f->mesh.get(), o->meshes[0]));
            }
            // The mesh list is rebuilt before the count is checked and before painting, because
            // paintModel walks that list and has to reach all ten plates.
            objectBuildLists(o);
            ASSERT_EQ(o->meshes.size(), 10u);
            paintModel(n, assets_ / "3D/entities/track/stall.k3d", 0xFFC000);
            saveModel(n, assets_ / "3D/entities/track/stall.k3d");
        }
        auto picture = [&](const char* name, std::uint32_t colour) {
            fs::create_directories((assets_ / name).parent_path());
            enginetest::writeBmp(assets_ / name, 8, 8, [colour](int, int) { return colour; });
        };
        picture("3D/sky/day.bmp", 0x4080FF);
        picture("3D/Numbers.png", 0xFFFFFF);
        picture("3D/race/horses/shadow.png", 0x202020);
        picture("3D/particles/light.png", 0xFFFFC0);
        picture("3D/particles/rain.png", 0xC0C0FF);
        picture("3D/crowd/man2.jpg", 0xA04040);
    }

    void writeMap() {
        // Every entity is written with y 0 and scale 1, and coordinates keep %g's six significant
        // digits, enough for -1046.4. Tags that only some types need go in extra, which is
        // appended outside the fixed 512-byte buffer.
        auto entity = [](const char* type, const std::string& file, float x, float z, const std::string& extra = "") {
            char head[512];
            std::snprintf(head, sizeof head,
                          "<entity><type>%s</type><file>%s</file><x>%g</x><y>0</y><z>%g</z>"
                          "<scale x>1</scale x><scale y>1</scale y><scale z>1</scale z>",
                          type, file.c_str(), static_cast<double>(x), static_cast<double>(z));
            return std::string(head) + extra + "</entity>\n";
        };
        // Gives "<courses>7 </courses>": the index, with a space after the number.
        const std::string fenceCourses = "<courses>" + std::to_string(kCourseIndex) + " </courses>";
        mapText = "<name>Scenebury</name>\n<version>3</version>\n<sky>day.bmp</sky>\n";
        // Two cone sets: the race's own, with cones 30 units either side of the path and 50 past
        // the start, and one for course 2, which is not this race.
        mapText += "<cone markers><cm><course>" + std::to_string(kCourseIndex) +
                   "</course><x>0</x><y>0</y><z>0</z><x1>30</x1><y1>0</y1><z1>-1150</z1><angle1>45</angle1>"
                   "<x1>-30</x1><y1>0</y1><z1>-1150</z1><angle1>90</angle1></cm>"
                   "<cm><course>2</course><x1>0</x1><y1>0</y1><z1>0</z1><angle1>0</angle1></cm></cone markers>\n";
        // The file name must match the model that writeCourseModels saves in the rails folder.
        mapText += "<rails><rg><file>0_0_rail.k3d</file><terrain>0</terrain></rg></rails>\n";
        mapText += "<rail support group><rsg><group>0</group><centre x>-30</centre x><centre y>0</centre y>"
                   "<centre z>0</centre z>";
        // Two complete supports, at z 0 and 20, on terrain 0 and 1.
        for (int i = 0; i < 2; ++i)
            mapText += "<x>-30</x><y>0</y><z>" + std::to_string(i * 20) + "</z><angle>90</angle><terrain>" +
                       std::to_string(i) + "</terrain>";
        // The group closes with an x and a y that have no z, angle or terrain after them, so a
        // partial record follows the two complete ones.
        mapText += "<x>1</x><y>2</y></rsg></rail support group>\n";
        mapText += "<entities>\n";
        mapText += entity("trees", "3D/entities/trees/tree.k3d", 100, 0, "<terrain>1</terrain>");
        mapText += entity("trees", "3D/entities/trees/tree.k3d", 120, 0, "<terrain>1</terrain>");
        // The unique ids 11 and 12 tie these two fences to the obstacle marks in writeRoute;
        // change them together.
        mapText += entity("fences", "3D/entities/fences/hurdle.k3d", 0, kFirstFenceZ,
                          fenceCourses + "<uniqueid>11</uniqueid>");
        mapText += entity("fences", "3D/entities/fences/hurdle.k3d", 0, 0, fenceCourses + "<uniqueid>12</uniqueid>");
        // Listed for course 3 only and without an obstacle mark, yet it still takes the third
        // place in fencePlacements.
        mapText += entity("fences", course::kModule04File, 60, kFirstFenceZ + 30.0f,
                          "<courses>3 </courses><uniqueid>13</uniqueid>");
        // One of these stands exactly at the first mark, z = -1076.4, and the other far from
        // either mark, at z = 500.
        mapText += entity("track", "3D/entities/track/Fence_14.k3d", 20, kStartZ + kHundredFeet);
        mapText += entity("track", "3D/entities/track/Fence_14.k3d", 20, 500);
        mapText += entity("misc", "3D/entities/misc/water_pond.k3d", -200, 0);
        mapText += entity("track", course::kStandViewFile, -150, 300);
        mapText += entity("track", course::kTvScreenFile, -150, 320);
        mapText += entity("billboards", "3D/entities/billboards/board.k3d", -100, 0);
        mapText += entity("billboards", "3D/entities/billboards/autumn.k3d", -100, 100);
        mapText += entity("stands", "3D/entities/stands/stand.k3d", -150, 200);
        // writeAssets makes no such model, so the map holds one entity whose file does not exist.
        mapText += entity("buildings", "3D/entities/buildings/missing.k3d", 300, 300);
        mapText += "</entities>\n";
        mapText += "<lights><light><x>1</x><y>20</y><z>2</z><angle>30</angle><width>4</width><height>3</height>"
                   "</light></lights>\n";
        writeBytes(course_ / "scenebury.map", std::vector<std::uint8_t>(mapText.begin(), mapText.end()));
    }

    void writeRoute() {
        // Layout: one float, the point count, then a float for each point, 4 + 4 + 800 = 808
        // bytes.
        std::vector<std::uint8_t> widths;
        put(widths, 30.0f);
        put(widths, std::int32_t{kPoints});
        for (int i = 0; i < kPoints; ++i) put(widths, 30.0f);
        writeBytes(course_ / "db" / course::routeWidthName(kCourseNumber), widths);

        course::cCourseRoute route;
        std::vector<std::uint8_t> references;
        // Layout: the count, the points as raw RoutePoint structs, then a zero int32. The file
        // thus follows the struct's memory layout and changes with it.
        put(references, std::int32_t{kPoints});
        for (int i = 0; i < kPoints; ++i) {
            course::RoutePoint p;
            p.z = kStartZ + kStep * static_cast<float>(i);
            p.y = kGroundHeight;
            // The last point has no segment after it, so the lengths add up to 199 * 12 = 2388,
            // equal to kRaceDistance.
            p.segmentLength = i + 1 < kPoints ? kStep : 0.0;
            // Dividing by kPoints - 1 makes the last point exactly 100. The first mark, about
            // 5.18, falls between point 10 (5.03) and point 11 (5.53).
            p.pathPercent = 100.0 * i / (kPoints - 1);
            put(references, p);
            // The same point goes into the route as into the references file, so the variant saved
            // below agrees with it. The race path is simply the indices 0 to 199 in order.
            route.points().push_back(p);
            route.racePath().push_back(i);
        }
        put(references, std::int32_t{0});
        writeBytes(course_ / "db" / course::routeReferencesName(kCourseNumber), references);

        route.setRaceDistance(kRaceDistance);
        route.setStartIndex(0);
        // The index of the last point itself, not one past it.
        route.setEndIndex(kPoints - 1);
        route.setLeftHanded(true);
        // Each mark pairs a percentage of the race with a fence's unique id from the map. The
        // second, at 50 percent, is 1194 units in, at z = -6, close to fence 12.
        route.obstacleMarks().push_back({kFirstMarkPercent, 11});
        route.obstacleMarks().push_back({50.0, 12});
        // Supplies the posts and fence placements that go into the variant file along with the
        // route.
        RecordScene records;
        const fs::path variant = course_ / "db" / course::routeVariantName(kCourseNumber, kMiles, kFurlongs, kYards);
        ASSERT_TRUE(course::saveRouteVariantFile(variant.string(), route, records));
    }

public:
    // The ground written again as the shipped courses have it: tiles of twelve cells with 512 x 512
    // blend maps, where tiles (0, 0) and (1, 1) carry a dirt layer over the second quarter of their
    // width (all rows) and the other two the grass alone.
    void writeMixedGround() { writeTerrain(true); }

private:
    // With mixed set, this overwrites the same four tile files, so it can follow write().
    void writeTerrain(bool mixed = false) {
        const fs::path folder = course_ / "terrain";
        fs::create_directories(folder);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                terraintest::MemoryTile tile;
                if (mixed) {
                    // The counts must agree with the cells: 12 x 12 cells have 13 x 13 = 169
                    // vertices and, at two triangles each, 864 indices.
                    tile.cellsX = tile.cellsZ = 12;
                    tile.vertexCount = 13 * 13;
                    tile.indexCount = 12 * 12 * 6;
                }
                tile.setBlendSize(mixed ? 512 : 16, mixed ? 512 : 16);
                // Column c moves the tile along x and row r along z, so tile (1, 0) starts at x =
                // 0, z = -1600. The path at x = 0 runs along the seam between the columns.
                tile.createFlat(kTileOrigin + kTileSize * c, kTileOrigin + kTileSize * r, kTileSize, kTileSize);
                // Lifts the flat tile to the height that the route points and posts use.
                for (TerrainVertex& v : tile.vertices) v.y = kGroundHeight;
                ASSERT_TRUE(tile.addLayer("grass.bmp", "grass.bmp"));
                if (mixed && c == r) {
                    ASSERT_TRUE(tile.addLayer("dirt.bmp", "dirt.bmp"));
                    // Layer 1 is the dirt, added after the grass. Columns 128 to 256 of 512 are
                    // the second quarter, which in tile (0, 0) is x from -1200 to -800.
                    terraintest::paintBlend(tile.layers[1], 128, 0, 256, 512, 255);
                }
                char name[32];
                // Column first, then row, matching the order of the offsets above.
                std::snprintf(name, sizeof name, "%i_%i.ter", c, r);
                ASSERT_TRUE(tile.save(name, (folder / name).string().c_str()));
            }
        std::vector<std::uint8_t> info;
        // The two tile counts, which must equal the loop bounds above.
        put(info, std::int32_t{2});
        put(info, std::int32_t{2});
        writeBytes(folder / "info.dat", info);
        enginetest::writeBmp(folder / "grass.bmp", 8, 8, [](int x, int y) { return (x + y) % 2 ? 0x30A030u : 0x208020u; });
        if (mixed) enginetest::writeBmp(folder / "dirt.bmp", 8, 8, [](int x, int y) { return (x + y) % 2 ? 0xA06030u : 0x905020u; });
    }

    // A shadow list of named .k3d images.
    static std::vector<std::uint8_t> shadowList(const std::vector<std::pair<std::string, fs::path>>& entries) {
        // Layout: an int32 count, then for each entry a 256-byte name, an int32 size and the model
        // file's bytes.
        std::vector<std::uint8_t> out;
        put(out, static_cast<std::int32_t>(entries.size()));
        for (const auto& [name, model] : entries) {
            // Zero-filled so that the bytes after the name are defined; snprintf keeps at most 255
            // characters and the terminator.
            char fixed[256] = {};
            std::snprintf(fixed, sizeof fixed, "%s", name.c_str());
            out.insert(out.end(), fixed, fixed + 256);
            const std::vector<std::uint8_t> bytes = fileBytes(model);
            put(out, static_cast<std::int32_t>(bytes.size()));
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        return out;
    }

    void writeCourseModels() {
        saveBox(course_ / "rails" / "0_0_rail.k3d", 3, 3, 500, 0xFFFFFF);
        saveBox(course_ / "trees" / "0.k3d", 12, 0.1f, 12);
        saveBox(course_ / "trees" / "1.k3d", 14, 0.1f, 14);
        // Kept outside both the course and the asset folder, as it serves only as source bytes for
        // the lists. It must be saved before shadowList reads it.
        const fs::path flat = root_.path() / "flat.k3d";
        saveBox(flat, 20, 0.1f, 6);
        writeBytes(course_ / "shadows" / "shadows.dat", shadowList({{"0.k3d", flat}}));
        writeBytes(course_ / "shadows" / "cshadows.dat", shadowList({{"c0.k3d", flat}, {"c1.k3d", flat}}));
    }

    void writeCrowd() {
        course::CrowdZoneGroup zone;
        // Centred in x and z on the stand entity that writeMap places at (-150, 200).
        zone.centre = Vec3(-150.0f, 10.0f, 200.0f);
        zone.radius = 40.0f;
        zone.minimum = Vec3(-190.0f, 0.0f, 190.0f);
        zone.maximum = Vec3(-110.0f, 20.0f, 210.0f);
        // Five people in a row, x from -170 to -130, all inside the zone's bounds.
        for (int i = 0; i < 5; ++i) zone.people.push_back({-170.0f + 10.0f * i, 5.0f, 200.0f, 180.0f});
        const fs::path folder = course_ / "crowd";
        // writeCrowdZone is handed a path directly, without writeBytes to make its folder first.
        fs::create_directories(folder);
        ASSERT_TRUE(course::writeCrowdZone((folder / course::crowdZoneFileName("stand1", 0)).string(), zone));
        // Uses the same name expression as the zone file above, so the list points at the file
        // just written.
        writeBytes(folder / course::kCrowdListName, course::encodeCrowdList({course::crowdZoneFileName("stand1", 0)}));
    }

    // Must stay declared before the two paths: members are initialised in declaration order, and
    // both paths are built from root_.
    testsupport::TempDir root_;
    fs::path course_, assets_;
};

// What the engine holds: objects, numbered images, the textures models found by name (the
// engine's own, shared by every model that names them) and cameras.
struct EngineCounts {
    int objects = 0, images = 0, namedTextures = 0, cameras = 0;
    // Compares all four counts, so a count taken before some work can be checked against one taken
    // after it.
    bool operator==(const EngineCounts&) const = default;
};

// Objects and images are found by probing each number, 1 to 19999 and 1 to 4999; an object
// numbered above its range is not counted.
inline EngineCounts engineCounts() {
    EngineCounts c;
    for (int n = 1; n < 20000; ++n) c.objects += objectExists(n) ? 1 : 0;
    for (int n = 1; n < 5000; ++n) c.images += imageExists(n) ? 1 : 0;
    // What remains of the engine's total once the numbered images are taken off, so it relies on
    // the image loop covering every number in use.
    c.namedTextures = imageCount() - c.images;
    c.cameras = cameraCount();
    return c;
}

// Lets GoogleTest print the counts when a comparison fails. It has to stay in the namespace of
// EngineCounts to be found by argument-dependent lookup.
inline std::ostream& operator<<(std::ostream& out, const EngineCounts& c) {
    return out << c.objects << " objects, " << c.images << " images, " << c.namedTextures << " named textures, "
               << c.cameras << " cameras";
}

}  // namespace scenetest

// The course export: which terrain tiles every rail piece, support, crowd zone and entity stands
// on, and (full export) the race data of every course: reference points, track widths, the
// parade and one variant file per race distance, packed into the course's db/_data.dat.
#include "editors/course_editor.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "course/route/route_files.h"
#include "course/scene/course_scene.h"
#include "course/terrain/height_tile.h"
#include "engine3d/core/collision.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/services/file_pack.h"

namespace fs = std::filesystem;

namespace {

// Rail posts for the width rays, and the probes the export moves along the routes.
constexpr float kPostSpacing = 5.0f;
constexpr float kPostBoxWidth = 6.0f, kPostBoxHeight = 60.0f;
constexpr float kSupportBoxWidth = 5.0f, kSupportBoxHeight = 60.0f;
constexpr float kWidthProbeSize = 5.0f;
constexpr float kWidthReach = 500.0f;
constexpr float kNoWidth = 9999999.0f;
// A course whose finish lies closer than this to an end chute's first point runs into it.
constexpr float kJoinDistance = 30.0f;
// Race distances of the variant files, in feet: 5 furlongs to 4 miles 4 furlongs.
constexpr int kShortestVariant = 3300, kLongestVariant = 23760;
constexpr int kFlatVariantStep = 165, kJumpsVariantStep = 330;
constexpr int kLastFlatSlot = 4;

std::optional<fs::path> currentFolder() {
    std::error_code error;
    fs::path here = fs::current_path(error);
    if (error) return std::nullopt;
    return here;
}

// An empty folder name leaves the process where it is.
bool enterFolder(const fs::path& folder) {
    if (folder.empty()) return true;
    std::error_code error;
    fs::current_path(folder, error);
    return !error;
}

// The folder the route data goes under: the load folder the map was read with when it names one,
// else the map's own folder; always with a closing separator.
std::string exportRoot(const course::cCourseMap& map) {
    std::string root = map.loadFolder().size() > 1 ? map.loadFolder() : map.folder();
    if (!root.empty() && root.back() != '/' && root.back() != '\\') root += '/';
    return root;
}

int makeBox(float width, float height, float depth) {
    const int object = objectFreeNumber();
    return objectMakeBox(object, width, height, depth) ? object : 0;
}

// Every build makes the route a new hidden marker object, which a reset forgets.
void resetRoute(course::cCourseRoute& route) {
    if (route.markerObject() != 0) objectDelete(route.markerObject());
    route.reset();
}

void deleteObjects(std::vector<int>& objects) {
    for (int object : objects) objectDelete(object);
    objects.clear();
}

// The editor's points (moved by its align pairs) over the ones built from the map.
void copyEditorPoints(const course::cCourseRoute* editorRoute, course::cCourseRoute& route) {
    if (!editorRoute) return;
    auto& to = route.points();
    const auto& from = editorRoute->points();
    // The export route keeps its own count; points it does not have are not copied.
    const std::size_t n = std::min(to.size(), from.size());
    std::copy(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(n), to.begin());
}

// The horizontal distance from each route point to the nearest rail post on the course's
// inner side; a point that sees no post repeats the last width once two are known.
std::vector<float> trackWidths(const course::cCourseRoute& route, const std::vector<int>& postBoxes) {
    std::vector<float> widths;
    const int probe = objectFreeNumber();
    if (!objectMakeCube(probe, kWidthProbeSize)) return widths;
    const float side = route.isLeftHanded() ? kWidthReach : -kWidthReach;
    for (const course::RoutePoint& point : route.points()) {
        objectPosition(probe, static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.z));
        objectRotate(probe, 0.0f, static_cast<float>(point.heading), 0.0f);
        const objectRecord* o = objectGet(probe);
        const Vec3 p = o->position;
        const Vec3 e = p + o->right * side;
        float nearest = kNoWidth;
        Vec3 hit;
        bool found = false;
        for (int box : postBoxes) {
            if (objectDistance(box, probe) >= kWidthReach) continue;
            const float d = objectIntersect(box, p.x, p.y, p.z, e.x, e.y, e.z);
            if (d <= 0.0f || d >= nearest) continue;
            nearest = d;
            collisionHitVector(hit);
            found = true;
        }
        if (found) widths.push_back(pointDistance(p.x, 0.0f, p.z, hit.x, 0.0f, hit.z));
        else if (widths.size() >= 2) widths.push_back(widths.back());
    }
    objectDelete(probe);
    return widths;
}

}  // namespace

std::string CourseEditor::dataFolder() { return exportRoot(courseMap) + "db"; }

void CourseEditor::boxCorners(int object, std::vector<float>& corners) {
    objectRecord* o = objectGet(object);
    if (!o) return;
    objectUpdateMatrix(o);
    const Vec3 lo = o->bounds.boxMin, hi = o->bounds.boxMax;
    // Bottom corners, then top ones; z runs fastest, then x.
    for (const float y : {lo.y, hi.y})
        for (const float x : {lo.x, hi.x})
            for (const float z : {lo.z, hi.z}) {
                Vec3 world;
                vec3TransformCoord(world, Vec3(x, y, z), o->worldMatrix);
                corners.insert(corners.end(), {world.x, world.y, world.z});
            }
}

std::vector<int32_t> CourseEditor::objectTiles(int object, bool ownRecord) {
    std::vector<int32_t> tiles;
    objectRecord* own = objectGet(object);
    if (!own) return tiles;
    const objectRecord* record = !ownRecord && own->instanceOf ? own->instanceOf : own;
    const Vec3 extent = record->bounds.boxMax - record->bounds.boxMin;
    const int probe = makeBox(std::max(extent.x * own->scale.x, 0.001f), std::max(extent.y * own->scale.y, 0.001f),
                              std::max(extent.z * own->scale.z, 0.001f));
    if (!probe) return tiles;
    Vec3 at = own->position;
    if (ownRecord) at = at + record->bounds.centre;
    objectPosition(probe, at.x, at.y, at.z);
    objectRotate(probe, own->angles.x, own->angles.y, own->angles.z);
    std::vector<float> corners;
    boxCorners(probe, corners);
    objectDelete(probe);
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        const int32_t tile = terrain ? terrain->tileIndexAt(corners[i], corners[i + 2]) : -1;
        if (std::find(tiles.begin(), tiles.end(), tile) == tiles.end()) tiles.push_back(tile);
    }
    return tiles;
}

bool CourseEditor::joinsCourse(int slot, int otherSlot) {
    if (slot < 0 || slot >= kCourseSlotCount || otherSlot < 0 || otherSlot >= kCourseSlotCount) return false;
    const course::cCourseRoute* route = courses[static_cast<std::size_t>(slot)].route.get();
    const course::cCourseRoute* other = courses[static_cast<std::size_t>(otherSlot)].route.get();
    if (!route || !other || other->pointCount() == 0) return false;
    float x = 0, y = 0, z = 0, heading = 0, ox = 0, oy = 0, oz = 0, oheading = 0;
    route->getEndPoint(x, y, z, heading);
    other->getPoint(0, ox, oy, oz, oheading);
    return pointDistance(x, y, z, ox, oy, oz) < kJoinDistance;
}

bool CourseEditor::joinsEndChute(int slot) { return joinsCourse(slot, kSlotEndChute); }

void CourseEditor::packRails() {
    course::packRailsFolder(courseMap.folder());
    clearRailModels("_rails.dat");
}

void CourseEditor::exportCourse(bool tileLists, bool full) {
    const std::optional<fs::path> startFolder = currentFolder();
    if (!startFolder) return;
    buildCrowds(false);

    if (!enterFolder(editorFolder)) return;
    courseMap.cleanRailsFolder(false);
    for (course::cRailMarkers* set : railSets) set->buildRails(0, courseMap.folder(), editorFolder);

    if (!enterFolder(editorFolder)) return;
    quickSave = 1;
    saveMap(false);
    quickSave = 0;
    packRails();

    if (!currentFolder()) return;
    if (full) clearDataFolder(nullptr);
    showWaitScreen();
    if (!currentFolder()) return;

    auto boxAt = [](float width, float height, const course::SupportPoint& at) {
        const int box = makeBox(width, height, width);
        if (box) {
            objectPosition(box, at.x, at.y, at.z);
            objectRotate(box, 0.0f, at.heading, 0.0f);
        }
        return box;
    };
    std::vector<int> postBoxes, supportBoxes;
    if (full)
        for (course::cRailMarkers* set : railSets) {
            course::cRailGroup* group = set->group();
            if (!group) continue;
            course::cRailBuilder builder(*group, editorFolder);
            builder.computeSupportPoints(kPostSpacing);
            for (const course::SupportPoint& post : group->exportSupportPoints)
                if (const int box = boxAt(kPostBoxWidth, kPostBoxHeight, post)) postBoxes.push_back(box);
            builder.clearSupportPoints();
        }

    if (tileLists) {
        for (course::cRailMarkers* set : railSets)
            if (course::cRailGroup* group = set->group())
                for (const course::SupportPoint& support : group->supportPoints)
                    if (const int box = boxAt(kSupportBoxWidth, kSupportBoxHeight, support)) supportBoxes.push_back(box);
        for (course::cRailMarkers* set : railSets) {
            course::cRailGroup* group = set->group();
            if (!group) continue;
            for (course::SupportGroup& supports : group->supportGroups) {
                supports.terrain.clear();
                for (int support : supports.supports) {
                    const std::vector<int32_t> tiles = objectTiles(support, true);
                    if (!tiles.empty()) supports.terrain.push_back(tiles.front());
                }
            }
            group->railTerrain.clear();
            for (int piece : group->rails) group->railTerrain.push_back(objectTiles(piece, true));
        }
        auto withoutOutside = [](std::vector<int32_t> tiles) {
            tiles.erase(std::remove(tiles.begin(), tiles.end(), -1), tiles.end());
            return tiles;
        };
        // The built people are merged into one object per group, its vertices in world space:
        // its box is placed by its own centre.
        for (auto& zone : crowdZones) {
            const course::cCrowdBuilder* builder = zone->builder();
            if (zone->markerCount() == 0 || !builder || builder->remade().empty()) continue;
            zone->tileLists.clear();
            for (int group : builder->remade()) {
                std::vector<int32_t> tiles = withoutOutside(objectTiles(group, true));
                // A zone on an entity is kept as one list for the whole zone.
                if (zone->surface() == 0 || zone->tileLists.empty()) {
                    zone->tileLists.push_back(std::move(tiles));
                    continue;
                }
                auto& whole = zone->tileLists.front();
                for (int32_t tile : tiles)
                    if (std::find(whole.begin(), whole.end(), tile) == whole.end()) whole.push_back(tile);
            }
        }
        for (auto& entity : entities) {
            if (entity->type == "stands" || entity->type == "vehicles") continue;
            const std::vector<int32_t> tiles = objectTiles(entity->object(), false);
            entity->terrainTiles.clear();
            entity->courses.clear();
            for (int32_t tile : tiles)
                if (tile != -1) entity->terrainTiles.push_back(tile);
        }
    }

    if (!currentFolder() || !enterFolder(*startFolder)) {
        // The export ends here, but leaves none of its probes behind.
        deleteObjects(postBoxes);
        deleteObjects(supportBoxes);
        return;
    }

    if (full) {
        course::cCourseMap map;
        // Read by its whole path, as the editor loads maps: a load folder is taken below the
        // program's folder.
        const std::string mapFile = courseMap.folder() + mapFileName;
        map.load("", mapFile);
        map.setFolderFromPath(mapFile);
        course::cCourseRoute route;
        course::cCourseScene scene(&route, &map, false);
        scene.setAssetFolder(editorFolder);
        // The export's ground answers heights only; nothing of it is drawn.
        scene.setTerrainTileMaker(heightTileMaker());
        const std::string root = exportRoot(map);
        std::error_code ignored;
        fs::create_directories(root + "db", ignored);
        auto slot = [&](int i) -> CourseSlot& { return courses[static_cast<std::size_t>(i)]; };
        auto hasWaypoints = [&](int i) { return map.waypointCount(i) > 0; };
        auto fileName = [&](const char* pattern, int a, int b = 0, int c = 0, int d = 0) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, a, b, c, d);
            return root + "db/" + name;
        };

        for (int i = 0; i <= kSlotEndChute; ++i) {
            if (!hasWaypoints(i)) continue;
            resetRoute(route);
            route.setLeftHanded(slot(i).leftHanded != 0);
            // The second end chute wins when the course runs into both.
            course::cCourseRoute* chute = slot(kSlotEndChute).route.get();
            course::cCourseRoute* chute2 = slot(kSlotEndChute2).route.get();
            if (chute && chute->spline().count() > 0 && joinsEndChute(i)) route.setSubRoute(chute);
            if (chute2 && chute2->spline().count() > 0 && joinsCourse(i, kSlotEndChute2)) route.setSubRoute(chute2);
            if (i == kSlotParade) route.buildParadeRoute(map, course::kParadeCourse);
            else route.buildFromMap(map, i + 1, 1, 0, 0);
            copyEditorPoints(slot(i).route.get(), route);
            const course::cCourseRoute* sub = route.subRoute();
            course::saveRouteReferencesFile(fileName("references%i.dat", i + 1), route.points(),
                                            sub ? &sub->points() : nullptr);
            course::saveRouteWidthFile(fileName("width%i.dat", i + 1), trackWidths(route, postBoxes));
        }
        deleteObjects(postBoxes);

        if (hasWaypoints(kSlotParade)) {
            resetRoute(route);
            route.setLeftHanded(slot(kSlotParade).leftHanded != 0);
            route.buildParadeRoute(map, course::kParadeCourse);
            course::saveRouteVariantFile(root + "db/" + course::routeVariantName(course::kParadeCourse, 0, 0, 0), route,
                                         scene);
        }

        scene.createTerrain();
        scene.loadPostModels();
        scene.buildRails();
        scene.buildEntities(true);

        for (int i = 0; i <= kSlotParade; ++i) {
            if (!hasWaypoints(i)) continue;
            const int step = i <= kLastFlatSlot ? kFlatVariantStep : kJumpsVariantStep;
            for (int feet = kShortestVariant; feet <= kLongestVariant; feet += step) {
                const course::MilesFurlongsYards d = course::feetToMilesFurlongsYards(feet);
                resetRoute(route);
                if (joinsEndChute(i)) route.setSubRoute(slot(kSlotEndChute).route.get());
                else if (joinsCourse(i, kSlotEndChute2)) route.setSubRoute(slot(kSlotEndChute2).route.get());
                route.setLeftHanded(slot(i).leftHanded != 0);
                route.buildFromMap(map, i + 1, d.miles, d.furlongs, d.yards);
                copyEditorPoints(slot(i).route.get(), route);
                route.computeRaceDistance();
                route.buildDistanceTable();
                scene.computeFenceMarks();
                // Each obstacle names its fence by the fence's unique id.
                for (const course::ObstacleMark& mark : route.obstacleMarks()) {
                    if (mark.number == 0) continue;
                    for (auto& entity : entities) {
                        if (entity->type != "fences" || entity->uniqueId != mark.number) continue;
                        auto& list = entity->courses;
                        if (std::find(list.begin(), list.end(), i) == list.end()) list.push_back(i);
                    }
                }
                scene.placePostsAtRails(supportBoxes);
                course::saveRouteVariantFile(fileName("%i_%i_%i_%i.dat", i + 1, d.miles, d.furlongs, d.yards), route,
                                             scene);
                scene.removePostsAndBoards();
            }
        }
        scene.clear();
    }
    deleteObjects(supportBoxes);

    if (full) {
        K3D::cFilePack pack;
        pack.write(dataFolder().c_str(), "_data.dat", nullptr);
        clearDataFolder("_data.dat");
    }
    saveMap(false);
    clearCrowdFolder("_crowd.dat");
    clearTerrainFolder("_terrain.dat");
}

// Loading a map file into the editor, and the New command. The map model is read, every course,
// entity, rail set and crowd zone is made from it, and the model is emptied again: from then on
// the editor's own objects are the course.
#include "editors/course_editor.h"

#include <filesystem>
#include <optional>

#include "course/scene/course_scene.h"
#include "editors/terrain_editor_host.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"

namespace fs = std::filesystem;

namespace {

// The ground of a map without one: 9 x 5 flat tiles of 1000 units.
constexpr int kNewTilesAcross = 9, kNewTilesDown = 5;
constexpr float kNewGroundWidth = 9000.0f, kNewGroundDepth = 5000.0f;
constexpr const char* kWaterModel = "3D/entities/track/water.k3d";
// A billboard's picture stands this fraction of its height above its dropped position.
constexpr float kBillboardRaise = 2.3f;

void logLine(const char* text) { logWrite(text, true); }

}  // namespace

void CourseEditor::newMap() {
    mapPath = "No map loaded";
    clearCourse(true);
    clearEntities();
    // The lists hold bare object numbers, so clearing them deletes nothing in the engine; each
    // object is deleted first.
    for (int32_t object : hiddenRemovedObjects) objectDelete(object);
    hiddenRemovedObjects.clear();
    for (int32_t object : lightObjects) objectDelete(object);
    lightObjects.clear();
}

void CourseEditor::loadMapDialog() {
    const std::optional<std::string> path = fileDialog("Load map", "Map Files (*.map)", tracksFolder.c_str(), false);
    if (path && !path->empty()) loadMap(path->c_str());
}

// The order of the steps matters: the ground comes first because waypoint heights and marker sets
// use it, courses are rebuilt once their waypoints are in, rails are made before the crowd zones
// that refer to them, and the map's content is released last. The calls that add waypoints, bends
// and align pairs are given no course number, so each loop sets currentCourse before them.
void CourseEditor::loadMap(const char* path) {
    const std::string mapFile = path ? path : "";
    showWaitScreen();
    logWrite("Loading ", false);
    logLine(mapFile.c_str());
    std::error_code error;
    const fs::path startFolder = fs::current_path(error);
    if (error) return;

    // A map that cannot be read still goes through every step: the course is built from an
    // empty map (and the ground from the folder when it has one).
    courseMap.load("", mapFile);
    courseMap.setFolderFromPath(mapFile);
    newMap();
    fs::current_path(startFolder, error);
    if (error) return;
    courseMap.cleanRailsFolder(false);

    if (!courseMap.sky().empty()) loadSky(("3D/sky/" + courseMap.sky()).c_str());

    logLine("Clearing current terrain");
    logLine("Creating new terrain");
    // Frees the old ground before the new one is built; assignment alone would hold both in memory
    // meanwhile. Marker sets that outlived newMap have to be given the new address below before
    // they use the ground again.
    terrain.reset();
    terrain = courseMap.hasTerrain()
                  ? makeEditedFolderGround(courseMap.terrainFolder())
                  : makeEditedFlatGround(kNewTilesAcross, kNewTilesDown, kNewGroundWidth, kNewGroundDepth);
    // Marker sets kept from an earlier map stand on the new ground.
    for (course::cRailMarkers* set : railSets) set->setTerrain(terrain.get());
    for (auto& zone : crowdZones) zone->setTerrain(terrain.get());
    for (CourseSlot& slot : courses)
        for (auto& set : slot.coneSets) set->setTerrain(terrain.get());
    // Relative paths from here on resolve against the editor's folder, when one is set.
    if (!editorFolder.empty()) fs::current_path(editorFolder, error);

    logLine("Loading waypoints");
    for (int i = 0; i < kCourseSlotCount; ++i)
        for (course::Waypoint& w : courseMap.waypoints(i)) {
            currentCourse = i;
            // The ground decides a waypoint's height, whatever the file says.
            w.y = terrain->getHeight(w.x, w.z);
            addWaypoint(w.x, w.y, w.z, -1);
            if (w.wrap != -1) setWrapIndex(i, w.wrap);
        }

    logLine("Building courses");
    for (int i = 0; i < kCourseSlotCount; ++i) {
        currentCourse = i;
        // Needs this course's waypoints and wrap indices, which the loop above has finished
        // adding.
        rebuildCourse();
        setFinishIndex(i, courseMap.endPoint(i));
        courses[static_cast<std::size_t>(i)].leftHanded = courseMap.leftHanded(i) ? 1 : 0;
    }

    logLine("Loading cone markers");
    for (int i = 0; i < kCourseSlotCount; ++i) {
        auto& sets = courses[static_cast<std::size_t>(i)].coneSets;
        for (const course::ConeMarkerSet& record : courseMap.coneMarkerSets()) {
            // The map keeps the cone sets of all courses in one list. Each slot picks out its own
            // in list order, and a record whose course is outside the slots is dropped.
            if (record.course != i) continue;
            auto set = std::make_unique<course::cConeMarkers>(terrain.get());
            // The points are a flat run of x, y, z, and the bound skips an incomplete last triple:
            // seven values give markers at k = 0 and k = 3, and the seventh is ignored.
            for (std::size_t k = 0; k + 2 < record.points.size(); k += 3)
                set->addMarker(record.points[k], record.points[k + 1], record.points[k + 2]);
            set->placeCones(editorFolder.empty() ? nullptr : editorFolder.c_str());
            for (int cone : set->cones()) objectHide(cone);
            sets.push_back(std::move(set));
        }
        // Leaves the course with at least one set, empty if need be, that already has the new
        // ground.
        if (sets.empty()) sets.push_back(std::make_unique<course::cConeMarkers>(terrain.get()));
    }

    logLine("Loading bends");
    for (int i = 0; i < kCourseSlotCount; ++i) {
        currentCourse = i;
        // Bends come in pairs; an odd last point has no partner.
        for (int k = 0; k + 1 < courseMap.bendMarkerCount(i); k += 2) {
            const course::BendMarker& a = courseMap.bendMarker(i, k);
            const course::BendMarker& b = courseMap.bendMarker(i, k + 1);
            addBend(a.index, a.x, a.y, a.z, b.index, b.x, b.y, b.z);
        }
    }
    logLine("Loading align markers");
    for (int i = 0; i < kCourseSlotCount; ++i) {
        currentCourse = i;
        // Paired as the bends are: five markers give 0 with 1 and 2 with 3, and the fifth is left
        // out. The pair's type is read from its first marker.
        for (int k = 0; k + 1 < courseMap.alignMarkerCount(i); k += 2) {
            const course::AlignMarker& a = courseMap.alignMarker(i, k);
            const course::AlignMarker& b = courseMap.alignMarker(i, k + 1);
            addAlignPair(a.type, a.index, a.x, a.y, a.z, b.index, b.x, b.y, b.z);
        }
    }

    currentCourse = 0;
    logLine("Creating overlay");
    if (!courseMap.overlay().empty()) loadOverlay(courseMap.overlay().c_str(), false, 1.0f);
    k3dSetKeepAnimation(false);

    logLine("Loading entities");
    for (const course::EntityDef& record : courseMap.entities()) {
        course::PlacedEntity* entity = addEntity(record.file.c_str(), "", record.type.c_str());
        logWrite(("\t" + record.file + "\n").c_str(), false);
        if (!entity) continue;
        entity->links = record.links;
        entity->terrainTiles = record.terrain;
        entity->courses = record.courses;
        entity->onTerrain = record.onTerrain;
        // Zero stands for no recorded id, and the entity keeps the one it already has.
        if (record.uniqueId != 0) entity->uniqueId = record.uniqueId;
        const int object = entity->object();
        objectPosition(object, record.x, record.y, record.z);
        // The map stores scale as a factor and the engine takes percent, so 1.5 becomes 150.
        objectScale(object, record.scaleX * 100.0f, record.scaleY * 100.0f, record.scaleZ * 100.0f);
        objectRotate(object, record.angleX, record.angleY, record.angleZ);
        // Has to follow the copy of onTerrain above, or the record's value would replace the one
        // set here.
        if (record.file == kWaterModel) {
            // Water lies flat where it was put.
            entity->untilted = false;
            entity->onTerrain = false;
        }
        if (record.type == "fences") course::cCourseScene::resetObjectPose(object);
        if (record.type == "photos") objectSetLight(object, 0);
        if (record.type == "billboards") {
            objectSetLight(object, 0);
            terrain->dropObjectToGround(object);
            // Measured from where the drop left the object: a picture 230 high goes up by 230 /
            // 2.3 = 100.
            objectPosition(object, objectPositionX(object),
                           objectPositionY(object) + objectSizeY(object, 1) / kBillboardRaise, objectPositionZ(object));
        }
    }

    // The zones were given the address of railSets, so they go before the sets in it are deleted.
    // Those sets are plain pointers, and clearing the list alone would leak them.
    crowdZones.clear();
    for (course::cRailMarkers* set : railSets) delete set;
    railSets.clear();
    courseMap.cleanRailsFolder(false);

    logLine("Creating rails");
    for (const course::RailMarkerSet& record : courseMap.railMarkerSets()) {
        logLine("Getting rail marker info");
        auto* set = new course::cRailMarkers(terrain.get());
        for (std::size_t k = 0; k + 2 < record.coordinates.size(); k += 3) {
            logLine("Create rail marker");
            set->addMarker(record.coordinates[k], record.coordinates[k + 1], record.coordinates[k + 2]);
        }
        logLine("Building rails");
        set->restore(record.join, record.side);
        set->buildRails(record.side, courseMap.folder(), editorFolder);
        set->setSelected(false);
        railSets.push_back(set);
    }
    if (railSets.empty()) railSets.push_back(new course::cRailMarkers(terrain.get()));

    // The recorded tile lists of the rail pieces and supports, where they still fit the rails
    // just built; a piece keeps its own place in the list whether or not it has tiles.
    std::size_t pieceRecord = 0, supportRecord = 0;
    const auto& pieces = courseMap.rails();
    const auto& supportGroups = courseMap.railSupportGroups();
    for (course::cRailMarkers* set : railSets) {
        course::cRailGroup* group = set->group();
        if (!group) continue;
        group->railTerrain.assign(group->rails.size(), {});
        // The record number runs on across the sets: if the first has three pieces, the second
        // starts at record 3. A set without a group takes up no records.
        for (std::size_t k = 0; k < group->rails.size(); ++k, ++pieceRecord)
            if (pieceRecord < pieces.size() && !pieces[pieceRecord].terrain.empty())
                group->railTerrain[k] = pieces[pieceRecord].terrain;
        for (course::SupportGroup& supports : group->supportGroups) {
            // Counted before the checks, so a group whose record does not fit still uses it up and
            // later groups stay matched to theirs.
            const std::size_t record = supportRecord++;
            if (record >= supportGroups.size() || supportGroups[record].values.size() != supports.supports.size() * 5)
                continue;
            const std::vector<float>& values = supportGroups[record].values;
            // Each support has five values, of which the fifth is its tile: three supports need 15
            // values, with tiles at 4, 9 and 14. The size check above keeps these reads in range.
            for (std::size_t l = 0; l < supports.supports.size(); ++l)
                supports.terrain.push_back(static_cast<int32_t>(values[l * 5 + 4]));
        }
    }

    for (const course::CrowdMarkerSet& record : courseMap.crowdMarkerSets()) {
        auto zone = std::make_unique<course::cCrowdMarkers>(record.id, terrain.get(), crowdPictures.get(), &railSets);
        for (std::size_t k = 0; k + 2 < record.points.size(); k += 3)
            zone->addMarker(record.points[k], record.points[k + 1], record.points[k + 2]);
        zone->setSelected(false);
        crowdZones.push_back(std::move(zone));
    }
    // A zone whose id an entity lists stands on that entity.
    for (const auto& entity : entities) {
        if (entity->links.empty()) continue;
        for (const auto& zone : crowdZones)
            for (const std::string& link : entity->links)
                if (link == zone->zoneId()) {
                    // The break ends only the search through the links, so several zones can stand
                    // on one entity. If two entities list the same zone, the later one is set
                    // last.
                    zone->setSurface(entity->object());
                    break;
                }
    }
    // Runs once the surfaces are set and before the empty zone is appended, so that zone is not in
    // the list yet.
    buildCrowds(false);
    crowdZones.push_back(std::make_unique<course::cCrowdMarkers>(terrain.get(), crowdPictures.get(), &railSets));

    terrain->loadLightMappedObjects();
    for (int i = 0; i < kCourseSlotCount; ++i) {
        if (courseMap.alignMarkerCount(i) == 0) continue;
        currentCourse = i;
        alignCourseToRails();
    }
    currentCourse = 0;
    // A value of -1 stands for none recorded, and the editor's current one stays.
    if (courseMap.overlayAlpha() != -1.0f) overlayAlpha = courseMap.overlayAlpha();
    terrain->setEditorParameterAll(overlayAlpha);
    handFloodlightsToTerrainEditor();

    // The steps above have finished reading the map's lists; a new step that needs recorded data
    // has to go before this line.
    courseMap.releaseContent();
    courseMap.markLoaded();
    mapPath = mapFile;
    setMapFileName(mapFile.c_str());
    if (!editorFolder.empty()) fs::current_path(editorFolder, error);
}

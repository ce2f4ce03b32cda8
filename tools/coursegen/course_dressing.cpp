/*
 * Loads the ground a course folder already holds, lays the rails on it, then fills the crowd
 * zones, and packs what both write. The rails come first because the crowd builder is given their
 * groups. The map supplies the marker sets and stand entities and receives the rail and post
 * records, so it has to be saved after this step to keep them. The first failure ends the work and
 * leaves its reason in error.
 */
#include "tools/coursegen/course_dressing.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "course/builders/crowd_builder.h"
#include "course/builders/rail_builder.h"
#include "course/markers/marker_text.h"
#include "course/scene/crowd_files.h"
#include "course/scene/crowd_model_set.h"
#include "course/scene/rail_group.h"
#include "course/terrain/height_tile.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"

namespace fs = std::filesystem;

namespace coursegen {

namespace {

// Each post is drawn with the ground tile it stands on.
void notePostTiles(course::cRailGroup& group, const cTerrainManager& terrain) {
    for (course::SupportGroup& g : group.supportGroups) {
        // The tile list runs index for index with supports, so it is emptied before refilling. A
        // negative tile index is recorded as tile 0.
        g.terrain.clear();
        for (int post : g.supports)
            g.terrain.push_back(std::max(0, terrain.tileIndexAt(objectPositionX(post), objectPositionZ(post))));
    }
}

bool buildRails(const std::string& folder, const std::string& dataFolder, course::cCourseMap& map, cTerrainManager& terrain,
                std::vector<std::unique_ptr<course::cRailGroup>>& groups, std::string& error) {
    // The records are appended further down, so a map dressed before would otherwise keep its old
    // rails beside the new ones.
    map.rails().clear();
    map.railSupportGroups().clear();
    course::cleanRailsFolder(folder, true);
    for (const course::RailMarkerSet& set : map.railMarkerSets()) {
        std::vector<Vec3> points;
        // Coordinates lie flat as x, y, z. Testing i + 2 skips an incomplete triple at the end
        // and, unlike size() - 2, cannot wrap round on an empty set.
        for (std::size_t i = 0; i + 2 < set.coordinates.size(); i += 3)
            points.emplace_back(set.coordinates[i], set.coordinates[i + 1], set.coordinates[i + 2]);
        auto group = std::make_unique<course::cRailGroup>(&terrain);
        group->setSide(set.side);
        if (course::buildRail(*group, points, set.join, folder, dataFolder) != course::RailBuildResult::Built) {
            error = "cannot build a rail";
            return false;
        }
        // The posts have to be built before their tiles can be looked up.
        notePostTiles(*group, terrain);
        for (course::RailDef& rail : course::railDefsOf(*group)) map.rails().push_back(std::move(rail));
        for (course::RailSupportGroup& record : course::railSupportRecordsOf(*group)) {
            // Numbers run on across all rails of the map: if the first rail gives records 0 and 1,
            // the next rail starts at 2. The size must be read before the push for the number to
            // equal the record's index.
            record.group = static_cast<std::int32_t>(map.railSupportGroups().size());
            map.railSupportGroups().push_back(std::move(record));
        }
        groups.push_back(std::move(group));
    }
    // The scene reads the pack first: the loose copies would only double the folder.
    if (!map.rails().empty() && !(course::packRailsFolder(folder) && course::cleanRailsFolder(folder, false))) {
        error = "cannot pack the rails";
        return false;
    }
    return true;
}

// The id must be longer than the ending, which also keeps the subtraction above zero. For
// "GB_X_stand1_seats", 17 characters, the comparison starts at 11.
bool isSeatsZone(const std::string& id) {
    const std::string end = kSeatsZone;
    return id.size() > end.size() && id.compare(id.size() - end.size(), end.size(), end) == 0;
}

// The stand entity nearest (x, z), loaded and placed as the scene places it, for people to
// stand on; 0 when there is none or its model does not load.
int standUnder(course::cCourseMap& map, const std::string& dataFolder, double x, double z) {
    // The distance is taken on the ground plane to each stand's origin, with no upper limit, so
    // any map with a stand yields one. The caller owns the loaded object and must delete it.
    const course::EntityDef* nearest = nullptr;
    double best = 1e300;
    for (const course::EntityDef& e : map.entities())
        if (e.type == "stands")
            if (const double d = std::hypot(e.x - x, e.z - z); d < best) best = d, nearest = &e;
    if (!nearest) return 0;
    const int object = objectFreeNumber();
    if (!objectLoad((fs::path(dataFolder) / nearest->file).string().c_str(), object) || !objectExists(object)) return 0;
    objectPosition(object, nearest->x, nearest->y, nearest->z);
    // Scales are passed times 100: a factor of 1.2 goes in as 120.
    objectScale(object, nearest->scaleX * 100.0f, nearest->scaleY * 100.0f, nearest->scaleZ * 100.0f);
    objectRotate(object, nearest->angleX, nearest->angleY, nearest->angleZ);
    return object;
}

bool buildCrowd(const std::string& folder, const std::string& dataFolder, course::cCourseMap& map, cTerrainManager& terrain,
                const std::vector<std::unique_ptr<course::cRailGroup>>& groups, std::string& error) {
    // Without crowd zones this counts as success, and no crowd folder, list or pack is made.
    if (map.crowdMarkerSets().empty()) return true;
    course::cCrowdModelSet models;
    models.load(dataFolder.c_str());
    if (models.people.empty()) {
        error = "no crowd models under " + dataFolder;
        return false;
    }
    std::vector<const course::cRailGroup*> rails;
    // These pointers are borrowed; dressCourse must keep the groups alive until the crowd is
    // built.
    for (const auto& g : groups) rails.push_back(g.get());
    const std::string crowdFolder = (fs::path(folder) / "crowd").string();
    fs::create_directories(crowdFolder);
    for (const course::CrowdMarkerSet& set : map.crowdMarkerSets()) {
        course::cCrowdBuilder builder;
        double cx = 0.0, cz = 0.0;
        for (std::size_t i = 0; i + 2 < set.points.size(); i += 3) {
            builder.addOutlinePoint(set.points[i], set.points[i + 1], set.points[i + 2]);
            // Sums the corners so that their mean can stand for the zone's centre: x values 0, 0,
            // 90 and 90 give 180 / 4 = 45.
            cx += set.points[i], cz += set.points[i + 2];
        }
        // At least 1, so a zone without points does not divide by zero.
        const double corners = std::max<std::size_t>(1, set.points.size() / 3);
        const int stand = isSeatsZone(set.id) ? standUnder(map, dataFolder, cx / corners, cz / corners) : 0;
        builder.setSurface(stand);
        builder.build(&terrain, &models, rails);
        // The stand serves only as a surface during build; deleting it here keeps one zone's stand
        // from being left over for the next.
        if (stand) objectDelete(stand);
        if (!builder.writeZoneFiles(crowdFolder, set.id)) {
            error = "cannot write the crowd of " + set.id;
            return false;
        }
    }
    // The list has to be written before packing, since the loop below removes everything but the
    // pack.
    if (!course::writeCrowdList(crowdFolder) || !course::packCrowdFolder(folder)) {
        error = "cannot write the crowd list";
        return false;
    }
    std::error_code ignored;
    // A loose file that cannot be removed does not fail the build, as the pack is already written.
    for (const fs::directory_entry& e : fs::directory_iterator(crowdFolder, ignored))
        if (e.path().filename() != "_crowd.dat") fs::remove(e.path(), ignored);
    return true;
}

}  // namespace

bool dressCourse(const std::string& courseFolder, const std::string& dataFolder, course::cCourseMap& map, std::string& error) {
    // The terrain files must be in the folder by now, because posts and people take their ground
    // from them.
    cTerrainManager terrain((fs::path(courseFolder) / "terrain").string().c_str(), false, heightTileMaker());
    if (terrain.tileCount() == 0) {
        error = "the ground did not load";
        return false;
    }
    // Declared after terrain because each group holds a pointer to it; on any way out the groups
    // then go first.
    std::vector<std::unique_ptr<course::cRailGroup>> groups;
    // A rail failure skips the crowd, but both outcomes still pass through the clearing of the
    // groups below.
    const bool built = buildRails(courseFolder, dataFolder, map, terrain, groups, error) &&
                       buildCrowd(courseFolder, dataFolder, map, terrain, groups, error);
    // The rails' objects go with their groups; what else the builds made goes with the engine.
    groups.clear();
    return built;
}

}  // namespace coursegen

/*
 * Turns the markers of a crowd zone into a built crowd and writes its files. buildZone hands the
 * markers, the surface and the rail groups to a fresh builder, keeps that builder, and passes on
 * to writeFiles; writeZone repeats only the last step from the kept builder. The surface chosen
 * with setSurface decides whether the markers follow the ground and is given to the next build.
 */
#include "course/markers/crowd_markers.h"

#include <filesystem>

#include "course/markers/rail_markers.h"
#include "course/scene/crowd_files.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "platform/uuid.h"

namespace course {

namespace fs = std::filesystem;

namespace {

constexpr float kSurfaceMarkerSize = 10.0f;
constexpr std::size_t kMaxIdLength = 255;

}  // namespace

// The pointer to the rail sets is kept, not the list, so the list must outlive this object;
// buildZone then sees the sets as they are at build time.
cCrowdMarkers::cCrowdMarkers(const std::string& id, cTerrainManager* terrain, cCrowdModelSet* modelSet,
                             const std::vector<cRailMarkers*>* railSets)
    : cMarkers(terrain), railSets_(railSets), zoneId_(id.substr(0, kMaxIdLength)), modelSet_(modelSet) {
    colour_ = rgb(255, 255, 0);
}

cCrowdMarkers::cCrowdMarkers(cTerrainManager* terrain, cCrowdModelSet* modelSet,
                             const std::vector<cRailMarkers*>* railSets)
    : cCrowdMarkers(platform::randomUuidText(), terrain, modelSet, railSets) {}

// The sphere belongs to this set and goes with it; the scenery object in surface_ is not deleted.
cCrowdMarkers::~cCrowdMarkers() {
    builder_.reset();
    if (surfaceMarker_ != 0) objectDelete(surfaceMarker_);
}

void cCrowdMarkers::setSurface(int object) {
    if (surfaceMarker_ != 0) objectDelete(surfaceMarker_);
    surfaceMarker_ = objectFreeNumber();
    if (objectMakeSphere(surfaceMarker_, kSurfaceMarkerSize)) {
        objectColour(surfaceMarker_, rgb(255, 0, 255));
        objectPosition(surfaceMarker_, objectPositionX(object), objectPositionY(object) + objectSizeY(object, 1),
                       objectPositionZ(object));
    } else {
        surfaceMarker_ = 0;
    }
    // Set even when no sphere could be made: the sphere is only a sign, and sprites() goes by
    // surface_ alone.
    surface_ = object;
}

void cCrowdMarkers::update() {
    if (selected_ && surface_ == 0) dropToGround(terrain_);
}

ZoneBuildResult cCrowdMarkers::buildZone(const std::string& courseFolder) {
    // The old build goes first, so after TooFewMarkers there is nothing that writeZone could
    // write.
    builder_.reset();
    if (markers_.empty()) return ZoneBuildResult::TooFewMarkers;
    auto builder = std::make_unique<cCrowdBuilder>();
    builder->setSurface(surface_);
    for (const Vec3& p : positions()) builder->addOutlinePoint(p.x, p.y, p.z);
    // Counts the points the builder took, not the markers: three points are refused, four are
    // enough.
    if (static_cast<int>(builder->outline().size()) < kMinimumZoneMarkers) return ZoneBuildResult::TooFewMarkers;
    std::vector<const cRailGroup*> rails;
    if (railSets_)
        for (const cRailMarkers* set : *railSets_)
            if (set && set->group()) rails.push_back(set->group());
    builder->build(terrain_, modelSet_, rails);
    // Kept before writing, so after UnsafeId or WriteFailed the build is still there for
    // writeZone.
    builder_ = std::move(builder);
    return writeFiles(courseFolder);
}

bool cCrowdMarkers::writeZone(const std::string& courseFolder) {
    return builder_ && writeFiles(courseFolder) == ZoneBuildResult::Built;
}

// Needs builder_ to be set; both callers see to that.
ZoneBuildResult cCrowdMarkers::writeFiles(const std::string& courseFolder) {
    // The id comes from the course map: it names files only when it stays inside the folder.
    if (!safeFileNamePart(zoneId_)) return ZoneBuildResult::UnsafeId;
    std::error_code error;
    if (!fs::is_directory(courseFolder, error)) return ZoneBuildResult::WriteFailed;
    const fs::path crowd = fs::path(courseFolder) / "crowd";
    fs::create_directories(crowd, error);
    if (!fs::is_directory(crowd, error)) return ZoneBuildResult::WriteFailed;
    const bool zones = builder_->writeZoneFiles(crowd.string(), zoneId_);
    // Runs even if the zone files failed, so the list is written in either case.
    const bool list = writeCrowdList(crowd.string());
    return zones && list ? ZoneBuildResult::Built : ZoneBuildResult::WriteFailed;
}

}  // namespace course

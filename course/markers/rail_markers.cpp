/*
 * Turns the marker positions into a rail group and keeps that group for later level, join and side
 * changes.
 */
#include "course/markers/rail_markers.h"

#include <vector>

namespace course {

namespace {

// Rails run 5 units above their markers.
constexpr float kRailAboveMarkers = 5.0f;

}  // namespace

cRailMarkers::cRailMarkers(cTerrainManager* terrain) : cMarkers(terrain) {}

cRailMarkers::~cRailMarkers() = default;

void cRailMarkers::update() {
    if (group_) group_->showFinestLevel();
}

RailBuildResult cRailMarkers::buildRails(int side, const std::string& courseFolder, const std::string& programFolder) {
    if (group_) {
        // The old side has to be read before reset destroys the group.
        side = group_->side();
        group_.reset();
    }
    group_ = std::make_unique<cRailGroup>(terrain_);
    group_->setSide(side);
    // positions() returns copies, so lifting them leaves the marker spheres where they are; a
    // marker at height 2 gives a rail point at 7.
    std::vector<Vec3> points = positions();
    for (Vec3& p : points) p.y += kRailAboveMarkers;
    return buildRail(*group_, points, join_, courseFolder, programFolder);
}

void cRailMarkers::setJoin(bool join) {
    if (group_) join_ = join;
}

void cRailMarkers::toggleSide(const std::string& programFolder) {
    if (!group_) return;
    cRailBuilder builder(*group_, programFolder);
    builder.setSide(group_->side() == 0 ? 1 : 0, true);
}

}  // namespace course

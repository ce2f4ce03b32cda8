// A rail marker set: the markers along a running rail, built into a rail group with its posts
// and exported as the rail model files of the course.
#pragma once

#include <memory>
#include <string>

#include "course/builders/rail_builder.h"
#include "course/markers/markers.h"
#include "course/scene/rail_group.h"

namespace course {

class cRailMarkers : public cMarkers {
public:
    explicit cRailMarkers(cTerrainManager* terrain);
    ~cRailMarkers() override;

    // Shows only the finest level of a freshly built rail.
    void update() override;
    // Builds the rail from the markers (a previous build's side wins over the one given) and
    // exports its rail files into the course folder.
    RailBuildResult buildRails(int side, const std::string& courseFolder, const std::string& programFolder = {});
    // The group's side; before a build, the side the set was read with.
    int side() const { return group_ ? group_->side() : storedSide_; }
    // Only while a group exists.
    void setJoin(bool join);
    // The join flag and side a set read from the course map was written with.
    void restore(bool join, int side) {
        join_ = join;
        storedSide_ = side;
    }
    bool join() const { return join_; }
    // Makes the posts again on the other side.
    void toggleSide(const std::string& programFolder = {});
    cRailGroup* group() const { return group_.get(); }

private:
    std::unique_ptr<cRailGroup> group_;
    bool join_ = false;
    int storedSide_ = 0;
};

}  // namespace course

// Course and layout look-ups of the world by id.
#include "model/racing/race_world.h"

#include "model/racing/racecourse.h"
#include "model/world/world.h"

namespace gc {

namespace {
constexpr int kRegionFactor = 100000;
}  // namespace

gc::racecourse* courseByWorldId(int id) {
    if (id < 1) return nullptr;
    // Id 200015 is course 15 of region 2; a plain 15 is course 15 of whatever region is current at
    // the call, so its meaning moves with currentRegion.
    const int region = id >= kRegionFactor ? id / kRegionFactor : gWorld.currentRegion;
    const int index = id >= kRegionFactor ? id % kRegionFactor : id;
    const regionRecord* tables = gWorld.regionTables(region);
    // An id such as 300000 passes the first test but leaves index 0, which is caught here.
    if (tables == nullptr || index < 1 || static_cast<std::size_t>(index) > tables->courses.size()) return nullptr;
    return tables->courses[static_cast<std::size_t>(index) - 1];
}

gc::racecourse* layoutByWorldId(int courseId, int layoutType) {
    gc::racecourse* course = courseByWorldId(courseId);
    return course != nullptr ? course->findLayout(layoutType) : nullptr;
}

}  // namespace gc

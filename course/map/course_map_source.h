// What the map writer asks of the course editor: the layouts' waypoints with their finish point,
// hand and wrap point, the placed entities, the overlay and the rail sets. The editor keeps these
// in its own objects; the rest of the map comes from the map model itself.
#pragma once

#include <vector>

namespace course {

class PlacedEntity;
class cRailMarkers;

class cCourseMapSource {
public:
    virtual ~cCourseMapSource() = default;

    // Course slots are 0..12.
    virtual int finishIndexOf(int slot) = 0;
    virtual bool isLeftHanded(int slot) = 0;
    virtual int waypointCount(int slot) = 0;
    // Index below waypointCount; the waypoint's object stands where it is.
    virtual PlacedEntity* waypointEntity(int slot, int index) = 0;
    // The waypoint index written as the wrap point; -1 none.
    virtual int wrapIndexOf(int slot) = 0;
    // Appends the entities the map lists (entities and fences sections).
    virtual void collectMapEntities(std::vector<PlacedEntity*>& out) = 0;
    // None when the course has no overlay.
    virtual const char* overlayName() = 0;
    // None for an index not below railSetCount.
    virtual cRailMarkers* railSet(int index) = 0;
    virtual int railSetCount() = 0;
};

}  // namespace course

// The course editor's extra engine commands.
#include "engine3d/core/editor_commands.h"

#include <vector>

#include "engine3d/core/object_queries.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/manager/object_manager.h"

namespace {

std::vector<polygonListEntry> polygonList;

}  // namespace

bool objectMakeGrid(int number, float width, float depth) { return objectMakePlaneGrid(number, width, depth, 49, 49); }

bool objectMakeSegmentedPlane(int number, float width, float depth, int xSegments, int zSegments) {
    return objectMakePlaneGrid(number, width, depth, xSegments, zSegments);
}

void objectSetPolygonCollision(int number) { objectCollisionPolygons(number); }
void objectSetBoxCollision(int number) { objectCollisionBox(number); }

int pickObjectUnder(int screenX, int screenY) { return pickObjectAny(screenX, screenY); }
int pickedLimb() { return pickResultsAddress()->limb; }

void polygonListClear() { polygonList.clear(); }
int polygonListCount() { return static_cast<int>(polygonList.size()); }

bool polygonListGet(int i, polygonListEntry& out) {
    if (i < 0 || i >= polygonListCount()) return false;
    out = polygonList[static_cast<size_t>(i)];
    return true;
}

void polygonListAdd(const Vec3& a, const Vec3& b, const Vec3& c) { polygonList.push_back({{a, b, c}}); }

void k3dAnimateObjects() {
    if (objectManager) objectManager->advanceAnimations();
}

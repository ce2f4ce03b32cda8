// The course editor's extra engine commands.
#include "engine3d/core/editor_commands.h"

#include "engine3d/core/object_queries.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/manager/object_manager.h"

// The last two arguments count cells, not vertices: 49 cells a side need the 50 x 50 vertices.
bool objectMakeGrid(int number, float width, float depth) { return objectMakePlaneGrid(number, width, depth, 49, 49); }

bool objectMakeSegmentedPlane(int number, float width, float depth, int xSegments, int zSegments) {
    return objectMakePlaneGrid(number, width, depth, xSegments, zSegments);
}

void objectSetPolygonCollision(int number) { objectCollisionPolygons(number); }
void objectSetBoxCollision(int number) { objectCollisionBox(number); }

int pickObjectUnder(int screenX, int screenY) { return pickObjectAny(screenX, screenY); }
// Reads the pick results that every pick shares, so ask before another pick is made.
int pickedLimb() { return pickResultsAddress()->limb; }

// Without an object manager this does nothing.
void k3dAnimateObjects() {
    if (objectManager) objectManager->advanceAnimations();
}

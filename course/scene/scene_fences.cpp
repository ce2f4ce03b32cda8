// The fences of a jump race: their placements for the race, the clearance of fences, rails and
// light-mapped scenery around the start and the special fence modules, and the editor's
// obstacle marks.
#include <algorithm>

#include "course/route/course_route.h"
#include "course/scene/course_scene.h"
#include "engine3d/core/bounds.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"

namespace course {

namespace {

// Within this distance of the start, along the path or straight, a jump is cleared.
constexpr double kStartClearance = 120.0;
constexpr float kFenceReach = 100.0f;
constexpr float kRailPieceReach = 60.0f;
// Light-mapped scenery near a cleared jump goes when it is within 600 of it and under 200 in
// radius, so larger pieces stay even when they stand close.
constexpr float kLightMappedReach = 600.0f;
constexpr float kLightMappedLargest = 200.0f;
constexpr float kModuleRailReach = 15.0f;
constexpr float kModuleLightMappedReach = 30.0f;

// Path lengths and straight distances both pass through this conversion, so either can be held
// against kStartClearance.
double routeFeet(double d) { return scaleDistance(d, 103.0, 500.0, 6.0); }

// Light-mapped pieces are kept as records, not object numbers, so the distance is measured here
// from the piece's centre to the object's position.
float centreDistance(objectRecord* o, int object) {
    return pointDistance(objectCentreX(o), objectCentreY(o), objectCentreZ(o), objectPositionX(object),
                         objectPositionY(object), objectPositionZ(object));
}

}  // namespace

// The index is ignored: a placement's slot in the list is simply the order of the calls.
void cCourseScene::addPlacement(int, float x, float y, float z, float angleX, float angleY, float angleZ) {
    FencePlacement p;
    p.x = x, p.y = y, p.z = z;
    p.angleX = angleX, p.angleY = angleY, p.angleZ = angleZ;
    placements.push_back(p);
}

void cCourseScene::addFencePlacement(int index, const FencePlacement& p) {
    addPlacement(index, p.x, p.y, p.z, p.angleX, p.angleY, p.angleZ);
}

std::vector<FencePlacement> cCourseScene::fencePlacements() const {
    // The fence objects as they stand, for the editor's writer.
    std::vector<FencePlacement> out;
    for (int object : fenceObjects) {
        FencePlacement p;
        p.x = objectPositionX(object), p.y = objectPositionY(object), p.z = objectPositionZ(object);
        p.angleX = objectAngleX(object), p.angleY = objectAngleY(object), p.angleZ = objectAngleZ(object);
        out.push_back(p);
    }
    return out;
}

// The numbers go into hiddenObjects, from which restoreHiddenObjects shows them again. A piece
// reached by two calls is listed twice and later shown twice.
void cCourseScene::hideNear(const std::vector<SceneRecord*>& pieces, int object, float reach) {
    for (SceneRecord* r : pieces)
        if (objectDistance(r->object, object) < reach) {
            objectHide(r->object);
            hiddenObjects.push_back(r->object);
        }
}

void cCourseScene::hideLightMappedNear(int object, float reach, float largest) {
    if (!terrain_) return;
    for (objectRecord* o : terrain_->lightMappedObjects)
        if (o && centreDistance(o, object) < reach && objectScaledRadius(o) < largest) {
            o->visible = 0;
            hiddenLightMapped.push_back(o);
        }
}

// A hidden probe cube is set at the start, then at each obstacle mark in turn. The first mark that
// is too near and has a fence of this course beside it is cleared with its rails and scenery, and
// the search ends there, so one call clears at most one jump, plus its neighbouring modules.
void cCourseScene::clearStartArea(int courseNumber) {
    if (!route_) return;
    const int probe = objectFreeNumber();
    if (!objectMakeCube(probe, 5.0f)) return;
    objectHide(probe);
    int cursor = 0;
    route_->positionAtPercent(&cursor, probe, -1, 0.0, true, false);
    const float sx = objectPositionX(probe), sy = objectPositionY(probe), sz = objectPositionZ(probe);
    auto& marks = route_->obstacleMarks();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        int markCursor = 0;
        const double along = route_->positionAtPercent(&markCursor, probe, -1, marks[i].percent, true, true);
        const double u = routeFeet(along);
        const double v = routeFeet(pointDistance(sx, sy, sz, objectPositionX(probe), objectPositionY(probe),
                                                 objectPositionZ(probe)));
        // A mark is left alone when both distances reach 120. A jump 300 along the path but 90 in
        // a straight line, as where the route bends back past the start, still counts as near.
        if (u >= kStartClearance && v >= kStartClearance) continue;
        for (std::size_t j = 0; j < fences.size(); ++j) {
            const FenceRecord& fence = fences[j];
            const auto& courses = fence.courses;
            // The courses in a fence record count from 0 and courseNumber from 1, so course 3
            // looks for a 2.
            if (std::find(courses.begin(), courses.end(), courseNumber - 1) == courses.end()) continue;
            if (objectDistance(fence.object, probe) >= kFenceReach) continue;
            // A straight distance of 90 gives 120 here whatever the path length; with 125 straight
            // and 110 along the path, it is 110.
            startClearance = static_cast<float>(v < kStartClearance ? kStartClearance : u);
            objectHide(fence.object);
            hiddenObjects.push_back(fence.object);
            hideLightMappedNear(probe, kLightMappedReach, kLightMappedLargest);
            hideNear(railPieceRecords, probe, kRailPieceReach);
            if (courseNumber <= 8)
                for (std::size_t m = 0; m < fences.size(); ++m) {
                    // Skips j, which is already hidden and listed.
                    if (m == j || !fences[m].isModule04) continue;
                    if (objectDistance(fences[m].object, fence.object) >= kFenceReach) continue;
                    objectHide(fences[m].object);
                    hiddenObjects.push_back(fences[m].object);
                    hideNear(railPieceRecords, fences[m].object, kRailPieceReach);
                }
            // Erasing shifts the marks the outer loop walks over, so the return below has to
            // follow.
            if (i == 0) marks.erase(marks.begin());
            objectDelete(probe);
            return;
        }
    }
    objectDelete(probe);
}

// Setting keepHidden makes restoreHiddenObjects do nothing from here on, even if no module fence
// is found.
void cCourseScene::hideModule04Fences() {
    keepHidden = true;
    for (std::size_t j = 0; j < fences.size(); ++j) {
        if (!fences[j].isModule04) continue;
        const int object = fences[j].object;
        objectHide(object);
        hiddenObjects.push_back(object);
        hideNear(railPieceRecords, object, kModuleRailReach);
        for (std::size_t m = 0; m < fences.size(); ++m) {
            // In a pair standing within 100 of each other, each fence takes its turn as the other
            // one, so scenery is cleared round both. A module with no neighbour loses its rails
            // but no light-mapped pieces. The limit of 1e30 lets pieces of any size go.
            if (m == j || !fences[m].isModule04) continue;
            const int other = fences[m].object;
            if (objectDistance(other, object) >= kFenceReach) continue;
            objectHide(other);
            hiddenObjects.push_back(other);
            hideLightMappedNear(other, kModuleLightMappedReach, 1e30f);
            hideNear(railPieceRecords, other, kModuleRailReach);
        }
    }
}

void cCourseScene::restoreHiddenObjects() {
    if (keepHidden) return;
    for (int object : hiddenObjects) objectShow(object);
    hiddenLightMapped.clear();
    hiddenRestored_ = true;
}

// Slides a thin box, 200 high, along the route and sets a mark where it touches a fence. The old
// marks are dropped first, so a route of no length ends with none.
void cCourseScene::computeFenceMarks() {
    if (!route_) return;
    const int probe = objectFreeNumber();
    if (!objectMakeBox(probe, 2.0f, 200.0f, 2.0f)) return;
    objectCollisionBox(probe);
    for (int f : fenceObjects) objectCollisionBox(f);
    auto& marks = route_->obstacleMarks();
    marks.clear();
    int cursor = 0;
    const double total = route_->positionAtPercent(&cursor, probe, -1, 100.0, true, true);
    const double feet = routeFeet(total);
    if (feet <= 0.0) {
        objectDelete(probe);
        return;
    }
    // The percent that makes one unit of routeFeet: a route of 5000 gives 0.02, so the walk tests
    // it about once per unit.
    const double step = 100.0 / feet;
    double sinceLast = 0.0, lastMark = 0.0, previous = 0.0;
    // The measurement above ran the cursor to 100 percent; the walk begins again at 0.
    cursor = 0;
    for (double p = 0.0; p <= 140.0; p += step) {
        const double along = route_->positionAtPercent(&cursor, probe, -1, p, true, true);
        sinceLast += routeFeet(along - previous);
        previous = along;
        for (std::size_t j = 0; j < fenceObjects.size(); ++j) {
            const int fence = fenceObjects[j];
            if (objectDistance(fence, probe) >= kFenceReach || !objectCollision(probe, fence)) continue;
            // The box touches one fence on several steps in a row. After a mark, touches within
            // the next 15 add nothing; the lastMark test lets the first fence through even if it
            // stands nearer than 15 to the start.
            if (sinceLast > 15.0 || lastMark == 0.0) {
                marks.push_back({p, j < fenceIds.size() ? fenceIds[j] : 0});
                sinceLast = 0.0;
                lastMark = p;
            }
            break;
        }
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const ObstacleMark& a, const ObstacleMark& b) { return a.percent < b.percent; });
    objectDelete(probe);
}

}  // namespace course

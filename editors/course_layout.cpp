// Course layout: waypoints, bends, align pairs, the course build and the alignment to the rails.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "editors/course_editor.h"
#include "editors/editor_list_panel.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/input/KInput.h"

namespace {

constexpr int kKeySpace = 4;
constexpr float kWaypointSize = 5.0f;
constexpr float kBendSphereSize = 10.0f;
constexpr float kAlignBoxWidth = 2.0f, kAlignBoxHeight = 15.0f;
// Added to the height of the end point wherever the finish post is placed, in buildCourse and
// again in rebuildCourse.
constexpr float kFinishPostRaise = 20.0f;
// The race line keeps this far off the rail.
constexpr float kRailClearance = 8.0f;
// Distances are measured to sampled posts, not to the rail line itself, so this spacing bounds the
// error. With posts 2 apart along a straight rail, a point 8 off it is at most 1 along from a post
// and reads at most 8.06.
constexpr float kRailSampleSpacing = 2.0f;
constexpr float kNoSample = 9999999.0f;

void logLine(const char* text) { logWrite(text, true); }

// Blue marks a pair that follows the rail; every other kind, kStraight included, gets red.
uint32_t alignColour(int kind) { return kind == AlignPair::kFollowRail ? rgb(0, 0, 200) : rgb(200, 0, 0); }

// Returns 0 when the sphere cannot be made. deleteObject and underMouse both take 0 as "no
// marker", so a pair may hold it.
int makeSphere(float x, float y, float z, float diameter) {
    const int object = objectFreeNumber();
    if (!objectMakeSphere(object, diameter)) return 0;
    objectPosition(object, x, y, z);
    return object;
}

int makeAlignBox(float x, float y, float z, uint32_t colour) {
    const int object = objectFreeNumber();
    if (!objectMakeBox(object, kAlignBoxWidth, kAlignBoxHeight, kAlignBoxWidth)) return 0;
    objectColour(object, colour);
    objectPosition(object, x, y, z);
    return object;
}

// Zero and numbers of objects already gone are passed over, so a pair can be dropped whatever
// became of its markers.
void deleteObject(int object) {
    if (object && objectExists(object)) objectDelete(object);
}

bool underMouse(int object) { return object && pickObject(getMouseX(), getMouseY(), object, object) == object; }

// Deletes the first pair (a bend or an align pair) with a marker under the mouse, and its markers.
template <typename Pair> bool deletePairUnderMouse(std::vector<Pair>& pairs) {
    for (auto it = pairs.begin(); it != pairs.end(); ++it) {
        if (!underMouse(it->firstObject) && !underMouse(it->secondObject)) continue;
        deleteObject(it->firstObject);
        deleteObject(it->secondObject);
        // The erase invalidates the iterator, so the function must return here instead of going on
        // with the loop.
        pairs.erase(it);
        return true;
    }
    return false;
}

// A stretch of route points pushed sideways by one rule.
struct AlignSpan {
    int kind = AlignPair::kFollowRail;
    int first = 0;
    // Inclusive for kBlend but exclusive for kFollowRail: a blend over 20 to 30 moves point 30, a
    // rail span over 20 to 30 stops at 29. kStraight works from first alone.
    int last = 0;
};

}  // namespace

// Puts a waypoint sphere into the current course and selects it. The order of waypointEntities is
// the order of the course, because buildCourse feeds the spline from that list. Nothing is added
// when the sphere cannot be made.
void CourseEditor::addWaypoint(float x, float y, float z, int insertIndex) {
    const int object = objectFreeNumber();
    if (!objectMakeSphere(object, kWaypointSize)) return;
    objectSetAmbient(object, 0);
    objectColour(object, rgb(128, 255, 224));
    objectPosition(object, x, y, z);
    auto waypoint = std::make_unique<course::PlacedEntity>(kEntityWaypoint, object, -1);
    waypoint->setEditing(true);
    course::PlacedEntity* entity = waypoint.get();
    selectedEntity = entity;
    auto& list = courses[static_cast<size_t>(currentCourse)].waypointEntities;
    // An index outside the list appends: with three waypoints, 1 inserts before the second, while
    // -1 and 3 both add at the end.
    if (insertIndex >= 0 && insertIndex < static_cast<int>(list.size()))
        list.insert(list.begin() + insertIndex, entity);
    else
        list.push_back(entity);
    // editorEntities owns the waypoint; selectedEntity and the course's list hold plain pointers.
    // Those stay valid through the move, which hands over the pointer and leaves the entity where
    // it is. Whoever removes the entity must clear both.
    editorEntities.push_back(std::move(waypoint));
    if (waypointList) waypointList->addItem(object);
}

// Writes index only when the current route has a point to compare. Without a route or points the
// caller's value stays, so callers set a starting value first.
void CourseEditor::nearestRoutePoint(float x, float y, float z, int& index) {
    const course::cCourseRoute* route = courses[static_cast<size_t>(currentCourse)].route.get();
    if (!route) return;
    float best = 0.0f;
    bool found = false;
    const auto& points = route->points();
    for (size_t i = 0; i < points.size(); ++i) {
        const float d = pointDistance(x, y, z, static_cast<float>(points[i].x), static_cast<float>(points[i].y),
                                      static_cast<float>(points[i].z));
        // The strict comparison keeps the lowest index when two points are equally near.
        if (!found || d < best) {
            best = d;
            found = true;
            index = static_cast<int>(i);
        }
    }
}

// The two indexes passed in are only starting values: nearestRoutePoint replaces them with the
// route points closest to the given positions. The spheres stand at the positions themselves,
// which need not lie on a route point. Needs a built route, otherwise nothing is added.
void CourseEditor::addBend(int firstIndex, float x1, float y1, float z1, int secondIndex, float x2, float y2,
                           float z2) {
    CourseSlot& slot = courses[static_cast<size_t>(currentCourse)];
    if (!slot.route || slot.route->pointCount() == 0) return;
    Bend bend;
    bend.firstIndex = firstIndex;
    bend.secondIndex = secondIndex;
    nearestRoutePoint(x1, y1, z1, bend.firstIndex);
    nearestRoutePoint(x2, y2, z2, bend.secondIndex);
    bend.firstObject = makeSphere(x1, y1, z1, kBendSphereSize);
    bend.secondObject = makeSphere(x2, y2, z2, kBendSphereSize);
    slot.bends.push_back(bend);
}

// Finds its indexes from the positions as addBend does, then keeps the second one off the last
// point: on a route of 100 points, an end nearest to point 99 is stored as 98. alignCourseToRails
// counts on that spare point when it lengthens the last span.
void CourseEditor::addAlignPair(int kind, int firstIndex, float x1, float y1, float z1, int secondIndex, float x2,
                                float y2, float z2) {
    CourseSlot& slot = courses[static_cast<size_t>(currentCourse)];
    if (!slot.route || slot.route->pointCount() == 0) return;
    AlignPair pair;
    pair.kind = kind;
    pair.firstIndex = firstIndex;
    pair.secondIndex = secondIndex;
    nearestRoutePoint(x1, y1, z1, pair.firstIndex);
    nearestRoutePoint(x2, y2, z2, pair.secondIndex);
    // A span needs a point after its end.
    if (pair.secondIndex >= slot.route->pointCount() - 1) pair.secondIndex -= 1;
    pair.firstObject = makeAlignBox(x1, y1, z1, alignColour(kind));
    pair.secondObject = makeAlignBox(x2, y2, z2, alignColour(kind));
    slot.alignPairs.push_back(pair);
}

// A bend takes two picks, told apart by bendPicking. The first stores its point and sphere in
// bendFirstIndex and bendFirstObject; the second joins them with its own into a Bend and returns
// to the layout mode.
void CourseEditor::pickBend() {
    CourseSlot& slot = courses[static_cast<size_t>(currentCourse)];
    if (!slot.route || slot.courseSpline.count() == 0 || leftClick != 2) return;
    const std::vector<int>& objects = slot.route->pointObjects();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!underMouse(objects[i])) continue;
        // Point cubes and route points share one numbering, so the cube's place in the list also
        // finds its point.
        const course::RoutePoint& p = slot.route->points()[i];
        const int sphere = makeSphere(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z),
                                      kBendSphereSize);
        if (bendPicking) {
            slot.bends.push_back({bendFirstIndex, static_cast<int32_t>(i), bendFirstObject, sphere});
            leftClick = rightClick = 0;
            mode = kModeCourseLayout;
        } else {
            bendFirstIndex = static_cast<int32_t>(i);
            bendFirstObject = sphere;
            bendPicking = 1;
        }
        // One click picks one point, however many cubes lie under the mouse.
        break;
    }
}

void CourseEditor::pickAlignPair() {
    CourseSlot& slot = courses[static_cast<size_t>(currentCourse)];
    if (!slot.route) {
        mode = kModeCourseLayout;
        return;
    }
    course::cCourseRoute::showObjects(slot.route->pointObjects(), true);
    // The waypoint spheres of every course with a route are hidden while picking, which leaves the
    // point cubes in view.
    for (const CourseSlot& other : courses) {
        if (!other.route) continue;
        for (const course::PlacedEntity* w : other.waypointEntities) objectHide(w->object());
    }
    if (slot.courseSpline.count() > 0 && rightClick == 2) {
        rightClick = 0;
        const std::vector<int>& objects = slot.route->pointObjects();
        for (size_t i = 0; i < objects.size(); ++i) {
            if (!underMouse(objects[i])) continue;
            const course::RoutePoint& p = slot.route->points()[i];
            const float x = static_cast<float>(p.x), y = static_cast<float>(p.y), z = static_cast<float>(p.z);
            if (alignPicking) {
                // The kind is read at the second pick and applies to the whole pair. An alignKind
                // of 1 follows the rail, any other value blends.
                const int kind = alignKind == 1 ? AlignPair::kFollowRail : AlignPair::kBlend;
                const int box = makeAlignBox(x, y, z, alignColour(kind));
                slot.alignPairs.push_back({kind, alignFirstIndex, static_cast<int32_t>(i), alignFirstObject, box});
                leftClick = rightClick = 0;
                mode = kModeCourseLayout;
            } else {
                alignFirstIndex = static_cast<int32_t>(i);
                alignFirstObject = makeAlignBox(x, y, z, alignKind == 1 ? rgb(0, 0, 200) : rgb(200, 0, 0));
                alignPicking = 1;
            }
            break;
        }
    }
    if (isKeyDown(kKeySpace)) mode = kModeCourseLayout;
}

void CourseEditor::deleteBendAt() {
    // The click is tested first, so no picking runs without one. Clearing rightClick after a
    // deletion keeps the same click from being used again.
    if (rightClick == 2 && deletePairUnderMouse(courses[static_cast<size_t>(currentCourse)].bends)) {
        rightClick = 0;
        mode = kModeCourseLayout;
    }
}

void CourseEditor::deleteAlignPairAt() {
    if (rightClick == 2 && deletePairUnderMouse(courses[static_cast<size_t>(currentCourse)].alignPairs)) {
        rightClick = 0;
        mode = kModeCourseLayout;
    }
    if (isKeyDown(kKeySpace)) mode = kModeCourseLayout;
}

// Builds the course, then overrides the end that buildCourse took from finishIndex: with 400
// points and a finishIndex of 350, the end index goes from 350 to 399 and the finish post moves
// with it. A caller that wants its own finish has to set it again afterwards.
void CourseEditor::rebuildCourse() {
    CourseSlot& slot = courses[static_cast<size_t>(currentCourse)];
    logLine("Wipe course");
    slot.courseSpline.clear();
    logLine("Create splines");
    buildCourse();
    if (slot.courseSpline.count() > 0 && slot.route) {
        course::cCourseRoute& route = *slot.route;
        logLine("Set end reference index");
        route.setEndIndex(route.pointCount() - 1);
        logLine("Get end position");
        // One waypoint makes a curve of no length and no points: the post stays where it is.
        if (route.pointCount() > 0) {
            float x = 0, y = 0, z = 0, heading = 0;
            route.getEndPoint(x, y, z, heading);
            objectPosition(slot.finishLineObject, x, y + kFinishPostRaise, z);
            objectRotate(slot.finishLineObject, 0.0f, heading, 0.0f);
        }
        logLine("Setup distances");
        route.buildDistanceTable();
    }
    logLine("Build course finished");
}

void CourseEditor::buildCourse() {
    CourseSlot& slot = courses[static_cast<size_t>(currentCourse)];
    if (slot.route) {
        logLine("Deleting original course data");
        // Pointers and references into the old route, its point objects included, are dead from
        // here on and must be fetched again after a build.
        slot.route.reset();
    }
    logLine("Creating new course data");
    slot.route = std::make_unique<course::cCourseRoute>();
    logLine("Setting terrain manager");
    slot.route->setTerrain(terrain.get());
    // The spline is made afresh from the waypoints; a second build must not add them twice.
    slot.courseSpline.clear();
    char line[160];
    // Positions come from the sphere objects as they stand now, so a waypoint that was moved is
    // taken up by the next build.
    for (size_t m = 0; m < slot.waypointEntities.size(); ++m) {
        const int object = slot.waypointEntities[m]->object();
        const float x = objectPositionX(object), y = objectPositionY(object), z = objectPositionZ(object);
        std::snprintf(line, sizeof line, "add marker = %i\n", static_cast<int>(m));
        logWrite(line, false);
        std::snprintf(line, sizeof line, "iID = %i\n", object);
        logWrite(line, false);
        std::snprintf(line, sizeof line, "x = %f, y = %f, z = %f\n", x, y, z);
        logWrite(line, false);
        logLine("Add spline point to course data");
        slot.route->addWaypoint(x, y, z);
        logLine("Add spline point to spline list");
        slot.courseSpline.addPoint(Vec3(x, y, z));
    }
    // Without waypoints the course still gets a new route, but one without points, and the finish
    // post is not touched. A non-null route therefore doesn't mean there are points to use.
    if (slot.courseSpline.count() == 0) return;
    logLine("Set section count");
    slot.route->setSectionCount(40);
    logLine("Set wrap point");
    slot.route->setWrapSection(slot.wrapIndex);
    logLine("Create reference markers");
    // Takes no arguments, so the waypoints, section count and wrap section have to be on the route
    // before this call.
    slot.route->buildPointsFromSpline();
    logLine("Create debug visuals");
    slot.route->createDebugMarkers();
    logLine("Set end reference index");
    slot.route->setEndIndex(slot.finishIndex);
    logLine("Get end position");
    if (slot.route->pointCount() == 0) return;
    float x = 0, y = 0, z = 0, heading = 0;
    slot.route->getEndPoint(x, y, z, heading);
    logLine("Show finish position");
    objectShow(slot.finishLineObject);
    objectPosition(slot.finishLineObject, x, y + kFinishPostRaise, z);
    objectRotate(slot.finishLineObject, 0.0f, heading, 0.0f);
}

// Copies the cubes' positions back into the route points and turns each cube and point towards the
// next cube. The last point has no next one and keeps its values.
void CourseEditor::refreshHeadings() {
    course::cCourseRoute* route = courses[static_cast<size_t>(currentCourse)].route.get();
    if (!route || route->pointCount() < 2) return;
    const std::vector<int>& objects = route->pointObjects();
    // Bounds the loop by the shorter list, since both are indexed with the same number.
    const size_t n = std::min(objects.size(), static_cast<size_t>(route->pointCount()));
    for (size_t i = 0; i + 1 < n; ++i) {
        const int a = objects[i], b = objects[i + 1];
        const float dx = objectPositionX(b) - objectPositionX(a), dz = objectPositionZ(b) - objectPositionZ(a);
        // Heading 0 looks along +z and 90 along +x. With 3.14 for pi, a step of dx = 10, dz = 0
        // gives about 90.05.
        const float heading = std::atan2(dx, dz) * 180.0f / 3.14f;
        objectRotate(a, 0.0f, heading, 0.0f);
        course::RoutePoint& p = route->points()[i];
        p.x = objectPositionX(a);
        p.y = objectPositionY(a);
        p.z = objectPositionZ(a);
        p.heading = heading;
    }
}

// Rebuilds the current course from its waypoints, measures each point's distance to the rails,
// turns the align pairs into spans and pushes the point cubes sideways span by span. Starting from
// a fresh build keeps the pushes of an earlier run from adding up.
void CourseEditor::alignCourseToRails() {
    // Where the rails stand: a post every two units along every built rail.
    std::vector<Vec3> samples;
    for (course::cRailMarkers* set : railSets) {
        course::cRailGroup* group = set ? set->group() : nullptr;
        if (!group) continue;
        course::cRailBuilder posts(*group);
        posts.computeSupportPoints(kRailSampleSpacing);
        // Copies the positions, so the samples outlive the clearSupportPoints call below.
        for (const course::SupportPoint& p : group->exportSupportPoints) samples.emplace_back(p.x, p.y, p.z);
        posts.clearSupportPoints();
    }

    // Read before rebuildCourse, which puts the end on the last point. A finish of 0 leaves it
    // there.
    const int finish = finishIndexOf(currentCourse);
    rebuildCourse();
    if (finish != 0) setFinishIndex(currentCourse, finish);

    CourseSlot& slot = courses[static_cast<size_t>(currentCourse)];
    if (!slot.route) return;
    // Per route point, how far the nearest rail post is, less the clearance.
    const std::vector<int>& objects = slot.route->pointObjects();
    // Holds one entry per point cube, all measured before any cube moves. A post 20 away gives 12;
    // one only 5 away gives -3, which pushes the point the opposite way.
    std::vector<float> clearance;
    clearance.reserve(objects.size());
    for (int object : objects) {
        float best = kNoSample;
        const float x = objectPositionX(object), y = objectPositionY(object), z = objectPositionZ(object);
        for (const Vec3& s : samples) best = std::min(best, pointDistance(x, y, z, s.x, s.y, s.z));
        clearance.push_back(best - kRailClearance);
    }

    auto& pairs = slot.alignPairs;
    auto drop = [](const AlignPair& p) {
        deleteObject(p.firstObject);
        deleteObject(p.secondObject);
    };
    // A pair that starts and ends on the same point covers no stretch, so it goes together with
    // its boxes.
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->firstIndex == it->secondIndex) {
            drop(*it);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    // Of pairs with equal ends the earliest stays, even if the kinds differ. The inner loop runs
    // backwards so that an erase shifts only entries already compared.
    for (size_t i = 0; i < pairs.size(); ++i)
        for (size_t j = pairs.size(); j-- > i + 1;)
            if (pairs[j].firstIndex == pairs[i].firstIndex && pairs[j].secondIndex == pairs[i].secondIndex) {
                drop(pairs[j]);
                pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(j));
            }
    // The gap search below compares neighbours and needs them in course order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const AlignPair& a, const AlignPair& b) { return a.firstIndex < b.firstIndex; });

    const int records = static_cast<int>(clearance.size());
    std::vector<AlignSpan> spans;
    if (pairs.size() == 1) {
        // A single pair is followed by a blend over the rest of the course: with 400 points and a
        // pair 10 to 50, this adds 50 to 398.
        spans.push_back({AlignPair::kBlend, pairs[0].secondIndex, records - 2});
    } else {
        // The stretch between two pairs is blended: pairs 10 to 50 and 80 to 120 add a blend from
        // 50 to 79. Pairs whose ends touch or are one point apart get none.
        for (size_t k = 0; k + 1 < pairs.size(); ++k)
            if (pairs[k + 1].firstIndex - pairs[k].secondIndex > 1)
                spans.push_back({AlignPair::kBlend, pairs[k].secondIndex, pairs[k + 1].firstIndex - 1});
    }
    for (const AlignPair& p : pairs) spans.push_back({p.kind, p.firstIndex, p.secondIndex});
    std::stable_sort(spans.begin(), spans.end(),
                     [](const AlignSpan& a, const AlignSpan& b) { return a.first < b.first; });
    // Takes in the point the last span would miss: a rail span 80 to 120 becomes 121 and so moves
    // point 120, and the blend 50 to 398 reaches 399. One pair already yields two spans, so the
    // test only fails when there are no pairs.
    if (spans.size() >= 2) spans.back().last += 1;

    const bool left = slot.leftHanded != 0;
    // A positive amount moves the cube left on a left-handed course and right on any other; a
    // negative one reverses that.
    auto push = [&](int i, float amount) { objectMoveLeft(objects[static_cast<size_t>(i)], left ? amount : -amount); };
    for (const AlignSpan& s : spans) {
        // The cubes and clearances are indexed unchecked below, so a span that leaves the route is
        // skipped whole.
        if (s.first < 0 || s.last >= records) continue;
        switch (s.kind) {
        case AlignPair::kFollowRail:
            for (int i = s.first; i < s.last; ++i) push(i, clearance[static_cast<size_t>(i)]);
            break;
        // The push runs evenly from the first point's clearance to the last one's: from 12 to 4
        // over a length of 4 gives 12, 10, 8, 6, 4. A span of one point takes its own clearance,
        // which avoids dividing by zero.
        case AlignPair::kBlend: {
            const float from = clearance[static_cast<size_t>(s.first)], to = clearance[static_cast<size_t>(s.last)];
            const int length = s.last - s.first;
            for (int i = s.first; i <= s.last; ++i)
                push(i, length > 0 ? from - (from - to) / static_cast<float>(length) * static_cast<float>(i - s.first)
                                   : from);
            break;
        }
        // Lays five cubes on the line between two others. With first = 10 the line runs from cube
        // 8 to cube 13, and cubes 8 to 12 are placed at 0, 20, 40, 60 and 80. Both ends must
        // exist, or the span is passed over.
        case AlignPair::kStraight: {
            if (s.first - 2 < 0 || s.first + 3 >= records) break;
            const int a = objects[static_cast<size_t>(s.first - 2)], b = objects[static_cast<size_t>(s.first + 3)];
            objectColour(a, rgb(255, 0, 0));
            objectColour(b, rgb(255, 0, 0));
            // Both ends are read before the loop, because its first step places cube a again. That
            // step also turns a green, while b stays red and in place.
            const float ax = objectPositionX(a), ay = objectPositionY(a), az = objectPositionZ(a);
            const float bx = objectPositionX(b), by = objectPositionY(b), bz = objectPositionZ(b);
            for (int k = 0; k < 5; ++k) {
                const int object = objects[static_cast<size_t>(s.first - 2 + k)];
                float x = 0, y = 0, z = 0;
                pointAlongLine(ax, ay, az, bx, by, bz, 20.0f * static_cast<float>(k), x, y, z);
                objectPosition(object, x, y, z);
                objectColour(object, rgb(0, 255, 0));
            }
            break;
        }
        default:
            break;
        }
    }
    // The pushes moved only the cubes; this carries them into the route points.
    refreshHeadings();
}

void CourseEditor::showCourseAids(bool visible) {
    // Set before the route test, so the flag changes even for a course that has not been built.
    hideOtherCourses = visible ? 1 : 0;
    const CourseSlot& slot = courses[static_cast<size_t>(currentCourse)];
    if (!slot.route) return;
    auto show = [visible](int object) {
        if (visible)
            objectShow(object);
        else
            objectHide(object);
    };
    for (const course::PlacedEntity* w : slot.waypointEntities) show(w->object());
    for (int object : slot.route->pointObjects()) show(object);
    // Rail markers belong to no single course, so those of every set are switched along with the
    // current course's own aids.
    for (course::cRailMarkers* set : railSets)
        for (int i = 0; set && i < set->markerCount(); ++i) show(set->markerObject(i));
}

// Only the selected cone sets of the current course are placed again; the others keep their cones
// as they are.
void CourseEditor::rebuildConeSets() {
    for (auto& set : courses[static_cast<size_t>(currentCourse)].coneSets)
        if (set && set->isSelected()) set->placeCones();
}

// The course layout of the editor: waypoints, the course build from them (wrap and finish points,
// the finish post), bends and align pairs found from positions, and the alignment of the race
// line to the rails.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "course/builders/rail_builder.h"
#include "tests/editors/course_editor_layout_fixture.h"

namespace {

using layouttest::CourseEditorWindow;
using layouttest::kGroundHeight;

// Height at which the finish post waits while its course has no route points; a build that has
// some brings it down to the finish.
constexpr float kPostHeight = 100000000.0f;

// The last argument of addWaypoint is the place in the list: -1 and a place past the end append,
// another one inserts. The calls give 100, then 100 300, then 100 200 300 with the 200 at place 1,
// and at last 100 200 300 50.
TEST_F(CourseEditorWindow, WaypointsJoinTheCurrentCourseInOrder) {
    CourseEditor& e = *editor_;
    // Taken before the first call, because the fixture may already have filled this list; the
    // check below is on its growth by four.
    const size_t aids = e.editorEntities.size();
    e.addWaypoint(100, kGroundHeight, 100, -1);
    e.addWaypoint(300, kGroundHeight, 100, -1);
    e.addWaypoint(200, kGroundHeight, 100, 1);  // between the two
    e.addWaypoint(50, kGroundHeight, 100, 99);  // past the end: appended
    const auto& list = slot().waypointEntities;
    // Fatal on purpose: the loop below reads xs, which has four entries, with the list's index.
    ASSERT_EQ(list.size(), 4u);
    const float xs[] = {100, 200, 300, 50};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_FLOAT_EQ(objectPositionX(list[i]->object()), xs[i]) << i;
        EXPECT_EQ(list[i]->typeNumber(), kEntityWaypoint);
        EXPECT_TRUE(list[i]->editing()) << "a new waypoint is selected";
    }
    EXPECT_EQ(e.selectedEntity, list[3]);
    EXPECT_EQ(e.editorEntities.size(), aids + 4);
    EXPECT_TRUE(e.courses[1].waypointEntities.empty()) << "only the current course takes them";
}

TEST_F(CourseEditorWindow, BuildWithoutWaypointsLeavesAnEmptyRouteAndThePostWhereItWas) {
    // Both builds run in one fixture, so the second also meets the empty route that the first one
    // left.
    for (bool rebuild : {false, true}) {
        SCOPED_TRACE(rebuild ? "rebuildCourse" : "buildCourse");
        rebuild ? editor_->rebuildCourse() : editor_->buildCourse();
        // Even without waypoints a build makes a route object, so callers can ask for its point
        // count instead of testing for null.
        ASSERT_NE(slot().route, nullptr);
        EXPECT_EQ(slot().route->pointCount(), 0);
        EXPECT_FLOAT_EQ(objectPositionY(slot().finishLineObject), kPostHeight);
        EXPECT_FALSE(objectVisible(slot().finishLineObject));
    }
    // One waypoint makes a curve without length: still no points, and the post stays.
    editor_->addWaypoint(500, kGroundHeight, 500, -1);
    editor_->rebuildCourse();
    EXPECT_EQ(slot().route->pointCount(), 0);
    EXPECT_FLOAT_EQ(objectPositionY(slot().finishLineObject), kPostHeight);
}

TEST_F(CourseEditorWindow, BuildTakesWrapAndFinishFromTheSlot) {
    layOval();
    // The route counts its wrap one lower than the slot does: 1 becomes 0, 5 becomes 4, and the
    // slot's -1 for no wrap becomes -2.
    const struct {
        int wrapIndex;
        int routeWrap;
    } cases[] = {{-1, -2}, {1, 0}, {5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrapIndex);
        slot().wrapIndex = c.wrapIndex;
        // buildCourse takes the finish as the slot gives it, while rebuildCourse at the end of
        // this test moves it to the last point.
        slot().finishIndex = 7;
        editor_->buildCourse();
        const course::cCourseRoute& route = *slot().route;
        EXPECT_EQ(route.wrapSection(), c.routeWrap);
        EXPECT_EQ(route.endIndex(), 7);
        // Also guards the read of point 7 below, which would run past the end of a short route.
        ASSERT_GT(route.pointCount(), 100);
        EXPECT_EQ(static_cast<int>(route.pointObjects().size()), route.pointCount()) << "one cube a point";
        // The course is built again on each turn, so a spline that kept its earlier entries would
        // count more than the oval's 12 waypoints.
        EXPECT_EQ(slot().courseSpline.count(), 12) << "the spline holds each waypoint once";
        const course::RoutePoint& p = route.points()[7];
        EXPECT_TRUE(objectVisible(slot().finishLineObject));
        // The post hangs 20 units above the finish point and is turned to the course's heading
        // there, so that it stands across the line.
        EXPECT_NEAR(objectPositionY(slot().finishLineObject), p.y + 20.0, 1e-3);
        EXPECT_NEAR(objectPositionX(slot().finishLineObject), p.x, 1e-3);
        EXPECT_NEAR(objectAngleY(slot().finishLineObject), p.heading, 1e-3);
    }
    // The button's build puts the finish at the last point.
    editor_->rebuildCourse();
    const course::cCourseRoute& route = *slot().route;
    EXPECT_EQ(route.endIndex(), route.pointCount() - 1);
    EXPECT_NEAR(objectPositionZ(slot().finishLineObject), route.points().back().z, 1e-3);
}

// Both add functions take two positions and store the index of the nearest route point for each.
// They differ at the end of the route: a bend may hold the last index, an align pair at most the
// one before it.
TEST_F(CourseEditorWindow, BendsAndAlignPairsTakeTheNearestRoutePoints) {
    // Without route points nothing is added, and the nearest index is left alone.
    editor_->addBend(1, 0, 0, 0, 2, 10, 0, 10);
    editor_->addAlignPair(0, 1, 0, 0, 0, 2, 10, 0, 10);
    EXPECT_TRUE(slot().bends.empty());
    EXPECT_TRUE(slot().alignPairs.empty());
    // nearestRoutePoint answers through its last argument and writes nothing when the route is
    // empty, so a caller has to set a value beforehand.
    int untouched = 42;
    editor_->nearestRoutePoint(0, 0, 0, untouched);
    EXPECT_EQ(untouched, 42);

    layOval();
    const auto& points = slot().route->points();
    const int last = static_cast<int>(points.size()) - 1;
    const course::RoutePoint& a = points[10];
    const course::RoutePoint& b = points[static_cast<size_t>(last)];
    auto f = [](double v) { return static_cast<float>(v); };
    // The first position is one unit off the point in x and still has to give index 10: the
    // nearest point counts, not an exact match.
    editor_->addBend(0, f(a.x) + 1, f(a.y), f(a.z), 0, f(b.x), f(b.y), f(b.z));
    ASSERT_EQ(slot().bends.size(), 1u);
    EXPECT_EQ(slot().bends[0].firstIndex, 10);
    EXPECT_EQ(slot().bends[0].secondIndex, last) << "a bend keeps the last point";
    EXPECT_TRUE(objectExists(slot().bends[0].firstObject));

    // The second position is nearest to the last point, yet the stored index is one less. On a
    // route of 101 points a bend placed there stores 100 and an align pair 99.
    for (int kind : {AlignPair::kFollowRail, AlignPair::kBlend}) {
        editor_->addAlignPair(kind, 0, f(a.x), f(a.y), f(a.z), 0, f(b.x), f(b.y), f(b.z) + 1);
        // The pairs add up over the two turns, so the newest one is at the back.
        const AlignPair& pair = slot().alignPairs.back();
        EXPECT_EQ(pair.kind, kind);
        EXPECT_EQ(pair.firstIndex, 10);
        EXPECT_EQ(pair.secondIndex, last - 1) << "an align pair stops before the last point";
        EXPECT_TRUE(objectExists(pair.firstObject));
        EXPECT_TRUE(objectExists(pair.secondObject));
    }
}

// The route points' positions in order.
std::vector<Vec3> pointsOf(const course::cCourseRoute& route) {
    // A copy, so that the positions from before an alignment can still be compared once the route
    // has changed.
    std::vector<Vec3> out;
    for (const course::RoutePoint& p : route.points())
        out.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
    return out;
}

// The pairs go in as 30, 10, 12, 12, 30 and come out as 12, 30. The alignment sorts them by first
// index, drops 10-10, whose span is empty, and keeps one of each set of equals, even though the
// two 30-34 pairs were not neighbours.
TEST_F(CourseEditorWindow, AlignmentDropsEqualIndexPairsAndCollapsesDuplicates) {
    layOval();
    auto addPair = [&](int first, int second) {
        // Each pair gets two boxes of its own, so that a deleted box can be put down to one
        // particular pair.
        slot().alignPairs.push_back({AlignPair::kFollowRail, first, second, makeBoxObject(), makeBoxObject()});
    };
    addPair(30, 34);
    addPair(10, 10);
    addPair(12, 16);
    addPair(12, 16);
    addPair(30, 34);
    // The object numbers are read now, because the alignment removes these entries from the list.
    // Entry 1 is the 10-10 pair, entry 3 the second 12-16.
    const int doomed = slot().alignPairs[1].firstObject, duplicate = slot().alignPairs[3].firstObject;
    editor_->alignCourseToRails();
    ASSERT_EQ(slot().alignPairs.size(), 2u);
    EXPECT_EQ(slot().alignPairs[0].firstIndex, 12);
    EXPECT_EQ(slot().alignPairs[0].secondIndex, 16);
    EXPECT_EQ(slot().alignPairs[1].firstIndex, 30);
    EXPECT_FALSE(objectExists(doomed)) << "a dropped pair takes its boxes along";
    EXPECT_FALSE(objectExists(duplicate));
}

// A straight course up the z axis at x = 1000, a rail beside it at x = 940 on the left.
class AlignToRail : public CourseEditorWindow {
protected:
    void SetUp() override {
        CourseEditorWindow::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it must be
        // asked for here before the editor is used.
        if (IsSkipped() || HasFatalFailure()) return;
        for (float z = 100; z <= 900; z += 100) editor_->addWaypoint(1000, kGroundHeight, z, -1);
        auto* rail = new course::cRailMarkers(editor_->terrain.get());
        // The rail reaches 100 units past the course at both ends, so the first and last route
        // points also have posts beside them.
        for (float z = 0; z <= 1000; z += 100) rail->addMarker(940, kGroundHeight, z);
        editor_->railSets.push_back(rail);
        rail->buildRails(0, (temp_.path() / "course").string());
        ASSERT_NE(rail->group(), nullptr);
        editor_->rebuildCourse();
        // Taken after the build and before any alignment; the tests measure each shift from here.
        before_ = pointsOf(*slot().route);
        // Where the alignment measures from: a post every two units.
        course::cRailBuilder posts(*rail->group());
        // Fills the group's exportSupportPoints, which are copied into posts_ before the points
        // are cleared again, so the alignment under test starts without them.
        posts.computeSupportPoints(2.0f);
        for (const course::SupportPoint& p : rail->group()->exportSupportPoints) posts_.emplace_back(p.x, p.y, p.z);
        posts.clearSupportPoints();
        ASSERT_FALSE(posts_.empty());
    }
    // How far the alignment pushes point i: the distance from its cube to the nearest post, less 8.
    float push(int i) const {
        // With the course at x = 1000 and the rail at 940 the nearest post is about 60 away, so
        // the push is about 52 and a point moved towards the rail ends near 948. A point nearer
        // than 8 would get a negative push.
        const Vec3& p = before_[static_cast<size_t>(i)];
        const float y = kGroundHeight;  // the cubes stand on the ground
        // A start larger than any distance in this scene. It would be returned, less 8, if there
        // were no posts, which SetUp rules out.
        float best = 9999999.0f;
        for (const Vec3& s : posts_) best = std::min(best, pointDistance(p.x, y, p.z, s.x, s.y, s.z));
        return best - 8.0f;
    }
    std::vector<Vec3> before_;
    std::vector<Vec3> posts_;
};

TEST_F(AlignToRail, FollowTheRailThenBlendToTheEnd) {
    // The second turn aligns the same route without a rebuild and is still measured from before_.
    // The alignment must therefore start from the course as built and not add to the last result.
    for (int hand : {1, 0}) {
        SCOPED_TRACE(hand ? "left-handed" : "right-handed");
        slot().leftHanded = static_cast<uint8_t>(hand);
        slot().alignPairs.clear();
        // The zeros stand where the numbers of the pair's two boxes go; this test makes none.
        slot().alignPairs.push_back({AlignPair::kFollowRail, 5, 20, 0, 0});
        editor_->alignCourseToRails();
        const std::vector<Vec3> after = pointsOf(*slot().route);
        const int records = static_cast<int>(after.size());
        ASSERT_EQ(static_cast<int>(before_.size()), records);
        // Left is towards the rail (smaller x) on a course run up the z axis.
        const float toward = hand ? -1.0f : 1.0f;
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(after[static_cast<size_t>(i)].x, before_[static_cast<size_t>(i)].x, 1e-3) << i;
        // Points 5 to 19 each move by their own push. Point 20, the second index, already belongs
        // to the blend checked below.
        for (int i = 5; i < 20; ++i)
            EXPECT_NEAR(after[static_cast<size_t>(i)].x - before_[static_cast<size_t>(i)].x, toward * push(i), 0.05f) << i;
        // One pair: a blend from its end on, here between equal pushes.
        for (int i = 20; i <= records - 2; ++i) {
            // Runs in a straight line from the push at point 20 to the push at the last point.
            // With 101 points that is 80 steps, so pushes of 52 and 60 would give 52 + 8 * 40 / 80
            // = 56 at point 60.
            const float expected = push(20) - (push(20) - push(records - 1)) / static_cast<float>(records - 1 - 20) *
                                                  static_cast<float>(i - 20);
            EXPECT_NEAR(after[static_cast<size_t>(i)].x - before_[static_cast<size_t>(i)].x, toward * expected, 0.5f) << i;
        }
        // Only the left-handed course moves to the rail; the right-handed one is pushed the other
        // way, to about 1052.
        if (hand) {
            EXPECT_NEAR(after[10].x, 940.0f + 8.0f, 3.0f) << "the line keeps clear of the rail";
        }
    }
}

// A straight pair is checked around its first index alone. For first index 10 the line runs from
// cube 8 to cube 13, and cubes 8 to 12 must lie at 0, 0.2, 0.4, 0.6 and 0.8 of it. The second pair
// shows that this is done for more than one span.
TEST_F(AlignToRail, AStraightSpanLinesUpFivePoints) {
    slot().alignPairs.push_back({AlignPair::kStraight, 10, 14, 0, 0});
    slot().alignPairs.push_back({AlignPair::kStraight, 30, 34, 0, 0});
    editor_->alignCourseToRails();
    // The cubes are measured here, not the route points, so the alignment has to move them as
    // well.
    const auto& cubes = slot().route->pointObjects();
    for (int first : {10, 30}) {
        const int a = cubes[static_cast<size_t>(first - 2)], b = cubes[static_cast<size_t>(first + 3)];
        for (int k = 0; k < 5; ++k) {
            const int c = cubes[static_cast<size_t>(first - 2 + k)];
            const float t = 0.2f * static_cast<float>(k);
            EXPECT_NEAR(objectPositionZ(c), objectPositionZ(a) + t * (objectPositionZ(b) - objectPositionZ(a)), 0.05f);
            EXPECT_NEAR(objectPositionX(c), objectPositionX(a) + t * (objectPositionX(b) - objectPositionX(a)), 0.05f);
        }
    }
}

TEST_F(CourseEditorWindow, CourseAidsHideAndShowTogether) {
    layOval();
    auto* rail = new course::cRailMarkers(editor_->terrain.get());
    rail->addMarker(100, kGroundHeight, 100);
    editor_->railSets.push_back(rail);
    // Hides first and then shows, so that the second turn proves the objects come back.
    for (bool visible : {false, true}) {
        editor_->showCourseAids(visible);
        EXPECT_EQ(editor_->hideOtherCourses, visible ? 1 : 0);
        EXPECT_EQ(objectVisible(slot().waypointEntities[0]->object()) != 0, visible);
        EXPECT_EQ(objectVisible(slot().route->pointObjects()[3]) != 0, visible);
        EXPECT_EQ(objectVisible(rail->markerObject(0)) != 0, visible);
    }
}

}  // namespace

namespace {

// Clicks with the camera close over the object, so that the pointer's pixel lies on it.
class PickOnRoute : public CourseEditorWindow {
protected:
    void clickOn(int object, Uint8 which, const std::function<void()>& step) {
        // The camera has to move first, since screenOf gives the pixel for the camera as it
        // stands.
        lookDown(objectPositionX(object), objectPositionZ(object), 120.0f);
        int sx = 0, sy = 0;
        // A fatal failure in here leaves only this helper: the click is left out, but the calling
        // test goes on.
        ASSERT_TRUE(screenOf(objectPositionX(object), objectPositionY(object), objectPositionZ(object), sx, sy));
        click(sx, sy, which, step);
    }
};

TEST_F(PickOnRoute, TwoLeftClicksMakeABendAndARightClickOnItDeletesIt) {
    layOval();
    CourseEditor& e = *editor_;
    e.mode = kModeAddBend;
    // 0 means that no end has been picked yet. The first click stores its index and sets 1; the
    // bend itself is added only by the second click.
    e.bendPicking = 0;
    const auto& cubes = slot().route->pointObjects();
    auto pick = [&] { e.pickBend(); };
    clickOn(cubes[15], SDL_BUTTON_LEFT, pick);
    EXPECT_EQ(e.bendPicking, 1);
    EXPECT_EQ(e.bendFirstIndex, 15);
    EXPECT_TRUE(slot().bends.empty());
    clickOn(cubes[40], SDL_BUTTON_LEFT, pick);
    ASSERT_EQ(slot().bends.size(), 1u);
    // A copy, because the deletion below empties the list while the two object numbers are still
    // needed to check that the boxes are gone.
    const Bend bend = slot().bends[0];
    EXPECT_EQ(bend.firstIndex, 15);
    EXPECT_EQ(bend.secondIndex, 40);
    EXPECT_EQ(e.mode, kModeCourseLayout);

    e.mode = kModeDeleteBend;
    auto remove = [&] { e.deleteBendAt(); };
    clickOn(cubes[70], SDL_BUTTON_RIGHT, remove);
    EXPECT_EQ(slot().bends.size(), 1u) << "nothing of a bend under the mouse";
    // Cleared by hand after the click that hit nothing; after the click that deletes, the editor
    // is expected to have cleared it itself.
    e.rightClick = 0;
    // A click on either end's box should name the bend; here it is the second one, and both boxes
    // go.
    clickOn(bend.secondObject, SDL_BUTTON_RIGHT, remove);
    EXPECT_TRUE(slot().bends.empty());
    EXPECT_FALSE(objectExists(bend.firstObject));
    EXPECT_FALSE(objectExists(bend.secondObject));
    EXPECT_EQ(e.mode, kModeCourseLayout);
    EXPECT_EQ(e.rightClick, 0);
}

TEST_F(PickOnRoute, TwoRightClicksMakeAnAlignPairOfTheChosenKind) {
    layOval();
    CourseEditor& e = *editor_;
    const auto& cubes = slot().route->pointObjects();
    auto pick = [&] { e.pickAlignPair(); };
    const struct {
        int alignKind, kind;
    } cases[] = {{1, AlignPair::kFollowRail}, {2, AlignPair::kBlend}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignKind);
        // Set anew on each turn, since a finished pair puts the editor back into the layout mode.
        e.mode = kModeAddAlignMarker;
        e.alignPicking = 0;
        e.alignKind = c.alignKind;
        clickOn(cubes[20], SDL_BUTTON_RIGHT, pick);
        EXPECT_EQ(e.alignPicking, 1);
        // The first pick uses up the right click, so that one press cannot serve for both ends.
        EXPECT_EQ(e.rightClick, 0);
        clickOn(cubes[30], SDL_BUTTON_RIGHT, pick);
        const AlignPair& pair = slot().alignPairs.back();
        EXPECT_EQ(pair.kind, c.kind);
        EXPECT_EQ(pair.firstIndex, 20);
        EXPECT_EQ(pair.secondIndex, 30);
        EXPECT_EQ(e.mode, kModeCourseLayout);
    }
    EXPECT_FALSE(objectVisible(slot().waypointEntities[0]->object())) << "the picks show the route, not the waypoints";
    // Space leaves the delete tool without deleting.
    e.mode = kModeDeleteAlignMarker;
    tap(SDL_SCANCODE_SPACE, [&] { e.deleteAlignPairAt(); });
    EXPECT_EQ(e.mode, kModeCourseLayout);
    // One pair from each turn above, both still there after leaving the tool.
    EXPECT_EQ(slot().alignPairs.size(), 2u);
}

}  // namespace

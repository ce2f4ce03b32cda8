// Map positions of a real world: objects without a position get a free one inside their
// region's window, the others stay; seeded runs place alike; a window too small for its
// objects still finishes.
#include <gtest/gtest.h>

#include <vector>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "screens/stable/map_positions.h"
#include "tests/screens/screen_window.h"

namespace {

using screentest::ScreenWindow;

// Takes a snapshot of every stable and racecourse in the running game, clears some positions, lets
// placeMapLocations fill them and compares the result with the snapshot. A position of 0,0 counts
// as none, which is how the tests clear an object. Region, index and the stable flag together
// identify an object, since stables and courses are both numbered from 1 within their region.
// Placement draws on the shared random generator, so the placing tests seed it first.
struct Placed {
    int region, index;
    bool stable;
    MapPoint at;
    bool operator==(const Placed&) const = default;
};

class MapPositions : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (IsSkipped()) return;
        startGame("Ann Trainer");
        ASSERT_TRUE(GameFacade::gameRunning());
    }
    void TearDown() override { endGame(); }

    static MapPoint stableAt(int region, int n) {
        MapPoint p;
        GameFacade::stableMapPosition(region, n, &p.x, &p.y, 1.0f);
        return p;
    }
    static MapPoint courseAt(int region, int n) {
        MapPoint p;
        // coursePosition takes the course number before the region, the reverse of
        // setCoursePosition and the stable calls.
        GameFacade::coursePosition(n, region, &p.x, &p.y, 1.0f);
        return p;
    }
    static std::vector<Placed> everything() {
        std::vector<Placed> all;
        for (int r = 1; r <= GameFacade::regionCount(); ++r) {
            for (int n = 1; n <= GameFacade::regionStableCount(r); ++n) all.push_back({r, n, true, stableAt(r, n)});
            for (int n = 1; n <= GameFacade::regionCourseCount(r); ++n) all.push_back({r, n, false, courseAt(r, n)});
        }
        return all;
    }
    // Every third stable and every fifth racecourse loses its position.
    static std::vector<Placed> clearSome() {
        std::vector<Placed> cleared;
        // The whole snapshot is taken before the first position is cleared, so each kept entry
        // still holds its object's old point.
        for (const Placed& p : everything()) {
            // In a region with seven stables, numbers 3 and 6 are cleared; with seven courses,
            // only number 5.
            if (p.index % (p.stable ? 3 : 5) != 0) continue;
            if (p.stable) GameFacade::setStablePosition(p.region, p.index, 0, 0);
            else GameFacade::setCoursePosition(p.region, p.index, 0, 0);
            cleared.push_back(p);
        }
        return cleared;
    }
    static MapPoint now(const Placed& p) { return p.stable ? stableAt(p.region, p.index) : courseAt(p.region, p.index); }
};

TEST_F(MapPositions, OnlyObjectsWithoutAPositionAreGivenOneInsideTheirWindowAndFree) {
    const std::vector<Placed> before = everything();
    ASSERT_FALSE(before.empty());
    const std::vector<Placed> cleared = clearSome();
    ASSERT_FALSE(cleared.empty());
    seedRandom(11);
    placeMapLocations();
    int moved = 0;
    for (const Placed& p : before) {
        const MapPoint at = now(p);
        bool wasCleared = false;
        // The point is left out of the match because it may have changed; the other three fields
        // are enough.
        for (const Placed& c : cleared) wasCleared = wasCleared || (c.region == p.region && c.index == p.index && c.stable == p.stable);
        if (!wasCleared) {
            EXPECT_EQ(at, p.at) << p.region << "/" << p.index;
            continue;
        }
        // A random draw may land on the old point again, so a single object need not move. The
        // test only asks that at least one did.
        moved += at == p.at ? 0 : 1;
        EXPECT_TRUE(insideRegionWindow(p.region, at.x, at.y)) << p.region << "/" << p.index << " " << at.x << "," << at.y;
        // The object already stands on this spot, so its own index is passed and it must not count
        // as blocking itself.
        EXPECT_TRUE(p.stable ? stableSpotFree(p.region, p.index, at.x, at.y) : courseSpotFree(p.region, p.index, at.x, at.y))
            << p.region << "/" << p.index;
    }
    EXPECT_GT(moved, 0);
}

TEST_F(MapPositions, TheSameSeedPlacesTheSameObjectsAtTheSamePoints) {
    const std::vector<Placed> cleared = clearSome();
    seedRandom(5);
    placeMapLocations();
    std::vector<MapPoint> first;
    for (const Placed& p : cleared) first.push_back(now(p));
    // Without this second clearing the objects would keep their first positions and the comparison
    // would prove nothing about the seed.
    for (const Placed& p : cleared) {
        if (p.stable) GameFacade::setStablePosition(p.region, p.index, 0, 0);
        else GameFacade::setCoursePosition(p.region, p.index, 0, 0);
    }
    seedRandom(5);
    placeMapLocations();
    for (std::size_t i = 0; i < cleared.size(); ++i) EXPECT_EQ(now(cleared[i]), first[i]) << i;
}

// Region 1 squeezed into a window of 3 x 3 units around its first racecourse.
MapPoint g_firstCourse;
// Passed to placeMapLocations as a function, so it reads its centre from g_firstCourse, which must
// be set before the call. Other regions keep their normal geometry.
RegionMapGeometry tinyFirstRegion(int region) {
    RegionMapGeometry g = regionMapGeometry(region);
    if (region == 1) {
        // Both edges belong to the window: a course at 100,50 gives 99 to 101 by 49 to 51, nine
        // whole points.
        g.window = {g_firstCourse.x - 1, g_firstCourse.y - 1, g_firstCourse.x + 1, g_firstCourse.y + 1};
        g.frame = {g.window.left, g.window.top, 1.0f};
    }
    return g;
}

TEST_F(MapPositions, AWindowTooSmallForItsStablesStillFinishesWithEveryStableInside) {
    g_firstCourse = courseAt(1, 1);
    // A course at 0,0 has no position and could not serve as the window's centre.
    ASSERT_TRUE(g_firstCourse.x != 0 || g_firstCourse.y != 0);
    const int stables = GameFacade::regionStableCount(1);
    ASSERT_GT(stables, 9);   // more than the window's nine points
    for (int n = 1; n <= stables; ++n) GameFacade::setStablePosition(1, n, 0, 0);
    seedRandom(3);
    placeMapLocations(tinyFirstRegion);
    const GameFacade::MapWindow w = tinyFirstRegion(1).window;
    for (int n = 1; n <= stables; ++n) {
        const MapPoint at = stableAt(1, n);
        // Only the bounds are checked, since more than nine stables cannot each have a point of
        // their own here.
        EXPECT_TRUE(w.left <= at.x && at.x <= w.right && w.top <= at.y && at.y <= w.bottom) << n << " " << at.x << "," << at.y;
    }
}

TEST_F(MapPositions, RandomPointsLieInTheWindowAndSpotsAreTakenWithinTwoUnitsOnBothAxes) {
    for (int r = 1; r <= GameFacade::regionCount(); ++r) {
        const GameFacade::MapWindow w = GameFacade::regionMapWindow(r);
        for (int i = 0; i < 200; ++i) {
            const MapPoint p = randomPointInRegion(r);
            ASSERT_TRUE(insideRegionWindow(r, p.x, p.y)) << r;
        }
        // The left and bottom edges are still inside, while one unit beyond either is outside.
        EXPECT_TRUE(insideRegionWindow(r, w.left, w.bottom));
        EXPECT_FALSE(insideRegionWindow(r, w.left - 1, w.top));
        EXPECT_FALSE(insideRegionWindow(r, w.right, w.bottom + 1));
    }
    const MapPoint c = courseAt(1, 1);
    struct Case {
        int dx, dy;
        bool free;
    };
    // A spot is taken when both distances are below two. Offset 1,-1 is taken, but 1,2 is free
    // because one axis reaches two. Index 0 matches no course, so course 1 itself blocks its own
    // point.
    for (const Case k : {Case{0, 0, false}, Case{1, -1, false}, Case{2, 0, true}, Case{0, -2, true}, Case{1, 2, true}}) {
        EXPECT_EQ(courseSpotFree(1, 0, c.x + k.dx, c.y + k.dy), k.free) << k.dx << "," << k.dy;
    }
}

}  // namespace

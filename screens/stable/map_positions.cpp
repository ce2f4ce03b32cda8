// Placing the stables and racecourses that have no map position yet.
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "screens/stable/map_positions.h"

#include <cstdlib>

namespace {

// Gives a map point to each stable and racecourse whose position is still (0, 0), region by
// region. Candidates are drawn at random, checked against the region's window, snapped to the
// picture's pixels and then compared with objects of the same kind. Each point is stored through
// the facade before the next object is handled, so later searches see it. Objects with a position
// are left alone, which makes a repeated run harmless to them.
constexpr int kSpotGap = 2;               // closer than this on both axes is taken
constexpr int kStableAwayFromCourse = 2000;   // 1 in this many stables is placed anywhere
constexpr int kSpreadGrowsAfter = 100;
constexpr int kSpreadGrowth = 25;

enum class Kind { course, stable };

// The two facade calls take their arguments in opposite order: index then region for a course,
// region then index for a stable.
MapPoint positionOf(Kind kind, int region, int index) {
    MapPoint p;
    if (kind == Kind::course) GameFacade::coursePosition(index, region, &p.x, &p.y, 1.0f);
    else GameFacade::stableMapPosition(region, index, &p.x, &p.y, 1.0f);
    return p;
}

int countOf(Kind kind, int region) {
    return kind == Kind::course ? GameFacade::regionCourseCount(region) : GameFacade::regionStableCount(region);
}

bool spotFree(Kind kind, int region, int index, int x, int y) {
    for (int n = 1; n <= countOf(kind, region); ++n) {
        if (n == index) continue;
        const MapPoint p = positionOf(kind, region, n);
        // Both axes must be within 1 for a clash: beside (10, 10), the point (11, 11) is taken but
        // (12, 10) is free.
        if (std::abs(p.x - x) < kSpotGap && std::abs(p.y - y) < kSpotGap) return false;
    }
    return true;
}

bool inside(const GameFacade::MapWindow& w, int x, int y) {
    return w.left <= x && x <= w.right && w.top <= y && y <= w.bottom;
}

MapPoint randomIn(const GameFacade::MapWindow& w) {
    MapPoint p;
    // The 1 added to the width lets the right edge itself be drawn, matching the inclusive test in
    // inside().
    p.x = w.left + GameFacade::randInt(w.right - w.left + 1);
    p.y = w.top + GameFacade::randInt(w.bottom - w.top + 1);
    return p;
}

// A map point moved onto the picture's pixel grid and back.
int onPictureGrid(int v, int origin, float scale) {
    // The cast cuts off the fraction. With origin 100 and scale 0.5, 107 becomes pixel 3 and comes
    // back as 106. The scale must not be 0.
    const int pixel = static_cast<int>(static_cast<float>(v - origin) * scale);
    return static_cast<int>(static_cast<float>(pixel) / scale + static_cast<float>(origin));
}

MapPoint onPictureGrid(MapPoint p, const GameFacade::MapFrame& f) {
    return {onPictureGrid(p.x, f.left, f.scale), onPictureGrid(p.y, f.top, f.scale)};
}

// Gives the reach around a course: 25 in a quarter of the draws, now and then 30 or 40, otherwise
// 20. After more than 100 attempts 25 is added, so crowded courses get a wider ring.
int spread(int attempts) {
    int d = 20;
    if (GameFacade::randInt(4) == 0) d = 25;
    else if (GameFacade::randInt(10) == 0) d = 30;
    else if (GameFacade::randInt(30) == 0) d = 40;
    return attempts > kSpreadGrowsAfter ? d + kSpreadGrowth : d;
}

int axisStep(int d) {
    const bool forward = GameFacade::randInt(2) != 0;
    const int inner = GameFacade::randInt(5);
    // The step is at least 2 either way; for d = 20 it reaches 25 at most.
    const int step = GameFacade::randInt(d + inner) + 2;
    return forward ? step : -step;
}

// A free point for object index of the region. A stable is drawn near a random racecourse of
// its region; a racecourse, a stable of a region without racecourses and 1 stable in 2000
// anywhere in the window. A window too full to hold another free point takes the last point
// drawn inside it.
MapPoint findPoint(Kind kind, int region, int index, const RegionMapGeometry& g) {
    const int courses = GameFacade::regionCourseCount(region);
    int attempts = 0;
    bool haveLast = false;
    MapPoint last;
    for (int draws = 1;; ++draws) {
        if (kind == Kind::stable && courses > 0 && GameFacade::randInt(kStableAwayFromCourse) != 0) {
            const MapPoint course = positionOf(Kind::course, region, GameFacade::randInt(courses) + 1);
            const int d = spread(attempts);
            MapPoint p{course.x + axisStep(d), 0};
            p.y = course.y + axisStep(d);
            // A point outside the window costs a draw but not an attempt, so a course near the
            // edge doesn't use up the attempts.
            if (inside(g.window, p.x, p.y)) {
                ++attempts;
                last = onPictureGrid(p, g.frame);
                haveLast = true;
                if (spotFree(kind, region, index, last.x, last.y)) return last;
            }
        } else {
            ++attempts;
            last = onPictureGrid(randomIn(g.window), g.frame);
            haveLast = true;
            if (spotFree(kind, region, index, last.x, last.y)) return last;
        }
        // The draw limit ends the loop even when no candidate falls inside the window. In that
        // case the result is a plain random point, neither snapped nor checked for being free.
        if (attempts >= kMapPlacementAttempts || draws >= kMapPlacementDraws)
            return haveLast ? last : randomIn(g.window);
    }
}

void placeAll(Kind kind, int region, const RegionMapGeometry& g) {
    for (int n = 1; n <= countOf(kind, region); ++n) {
        const MapPoint at = positionOf(kind, region, n);
        if (at.x != 0 || at.y != 0) continue;
        const MapPoint p = findPoint(kind, region, n, g);
        if (kind == Kind::course) GameFacade::setCoursePosition(region, n, p.x, p.y);
        else GameFacade::setStablePosition(region, n, p.x, p.y);
    }
}

}  // namespace

RegionMapGeometry regionMapGeometry(int region) {
    return {GameFacade::regionMapWindow(region), GameFacade::regionMapFrame(region)};
}

void placeMapLocations() { placeMapLocations(regionMapGeometry); }

void placeMapLocations(RegionMapGeometry (*geometry)(int region)) {
    for (int r = 1; r <= GameFacade::regionCount(); ++r) {
        const RegionMapGeometry g = geometry(r);
        placeAll(Kind::stable, r, g);
        placeAll(Kind::course, r, g);
    }
}

// The object numbered index is left out of the comparison. Since numbering starts at 1, index 0
// compares the spot with every course of the region.
bool courseSpotFree(int region, int index, int x, int y) { return spotFree(Kind::course, region, index, x, y); }
bool stableSpotFree(int region, int index, int x, int y) { return spotFree(Kind::stable, region, index, x, y); }

bool insideRegionWindow(int region, int x, int y) { return inside(GameFacade::regionMapWindow(region), x, y); }

// The point is neither snapped to the picture grid nor checked for being free.
MapPoint randomPointInRegion(int region) { return randomIn(GameFacade::regionMapWindow(region)); }

// Map positions of the stables and racecourses: every one without a position gets a free one
// inside its region's map window, stables near a racecourse of their region.
#pragma once

#include "facade/door/racing_facts.h"

struct MapPoint {
    int x = 0, y = 0;
    bool operator==(const MapPoint&) const = default;
};

// A region's map window and picture frame, as the facade gives them.
struct RegionMapGeometry {
    GameFacade::MapWindow window;
    GameFacade::MapFrame frame;
};
RegionMapGeometry regionMapGeometry(int region);

// Attempts counted for one object before its last drawn point inside the window is taken even
// when it is not free, and draws of any kind before that last resort: a window too full for
// its objects still finishes.
constexpr int kMapPlacementAttempts = 5000;
constexpr int kMapPlacementDraws = 50000;

void placeMapLocations();
// The same with the regions' geometry from elsewhere (a test's small window).
void placeMapLocations(RegionMapGeometry (*geometry)(int region));
bool courseSpotFree(int region, int index, int x, int y);
bool stableSpotFree(int region, int index, int x, int y);
bool insideRegionWindow(int region, int x, int y);
MapPoint randomPointInRegion(int region);

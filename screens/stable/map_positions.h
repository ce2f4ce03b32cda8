// Map positions of the stables and racecourses: every one without a position gets a free one
// inside its region's map window, stables near a racecourse of their region.
#pragma once

void placeMapLocations();
bool courseSpotFree(int region, int index, int x, int y);
bool stableSpotFree(int region, int index, int x, int y);
bool insideRegionWindow(int region, int x, int y);

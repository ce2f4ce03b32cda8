#include "screens/stable/map_positions.h"

void placeMapLocations() {}
bool courseSpotFree(int, int, int, int) { return true; }
bool stableSpotFree(int, int, int, int) { return true; }
bool insideRegionWindow(int, int, int) { return true; }

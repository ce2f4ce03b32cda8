// The region maps' geometry and the storing of map positions.
//
// The world files give every racecourse and stable its map position but no map window: the
// windows are the boxes that hold each region's shipped positions with a margin, each within
// the 1000 x 576 units a region picture shows from its origin. A picture shows its window's
// origin at its top left corner, one pixel per map unit.
#include "facade/game_facade.h"

#include <array>

#include "facade/map_windows.h"
#include "model/racing/racecourse.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace {

bool knownRegion(int region) {
    return region >= 1 && region <= gWorld.regionCount() && static_cast<std::size_t>(region) <= mapwindows::kRegionWindows.size();
}

}  // namespace

GameFacade::MapWindow GameFacade::regionMapWindow(int region) {
    if (!knownRegion(region)) return MapWindow{};
    const mapwindows::Window& w = mapwindows::kRegionWindows[static_cast<std::size_t>(region - 1)];
    return MapWindow{w.left, w.top, w.right, w.bottom};
}

GameFacade::MapFrame GameFacade::regionMapFrame(int region) {
    const MapWindow w = regionMapWindow(region);
    return MapFrame{w.left, w.top, 1.0f};
}

void GameFacade::setStablePosition(int region, int stable, int x, int y) {
    if (gc::stable* s = gWorld.regionStable(region, stable)) s->setMapPosition(x, y);
}

void GameFacade::setCoursePosition(int region, int course, int x, int y) { setCourseMapPosition(region, course, x, y); }

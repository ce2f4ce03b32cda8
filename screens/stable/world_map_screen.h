// Screen 8, the world map: the world picture with a flag per region, a region's map with its
// racecourses and stables as bullets, the route from a yard to a racecourse, and the place of
// a new player's stable (location mode).
#pragma once

#include <cstdint>
#include <vector>

#include "app/screen_ids.h"
#include "screens/info/rankings_lists.h"

namespace worldmap {
constexpr std::int32_t kZoomOutButton = 300, kFixStableButton = 919;
constexpr std::int32_t kShowCourses = 1000, kShowPlayerStables = 1001, kShowAllStables = 1002, kShowLabels = 1003,
                       kClearRoute = 1004;
constexpr std::int32_t kSmallFlagBase = 50;
constexpr std::int32_t kFeatureRacesTable = 1, kTrainerRankTable = 2;
// Feature races table: the race title (opens its history), the feature race id behind a row.
constexpr std::int32_t kFeatureRaceColumn = 3, kFeatureIdColumn = 5;
// Trainer ranking table: the trainer's name (opens the trainer's page), the rank behind a row.
constexpr std::int32_t kTrainerNameColumn = 2, kRankColumn = 5;
constexpr std::int32_t kPictureWidth = 1000, kPictureHeight = 576;
constexpr std::int32_t kPictureTop = 90;
}  // namespace worldmap

extern std::int32_t g_mapRegion;
extern float g_mapWorldScale;
extern std::uint8_t g_mapLocationMode, g_mapShowCourses, g_mapShowPlayerStables, g_mapShowAllStables, g_mapLabels,
    g_mapRezoom;
extern std::int32_t g_mapLeft, g_mapTop;
extern std::int32_t g_routeTrainer, g_routeCourse, g_routeTransport;
// g_rankRegion, the region whose trainers the side table ranks, is the rankings screens' own.

// A bullet of the region map: its object (a racecourse's global id or a stable's trainer) and
// where it was drawn.
enum class MapObjectKind { racecourse = 0, stable = 1 };
struct MapBullet {
    std::int32_t id = 0;
    std::int32_t objectId = 0;
    MapObjectKind kind = MapObjectKind::racecourse;
    std::int32_t x = 0, y = 0;
};
// The bullets of the last region map drawn, in drawing order (bullet id n at index n - 1).
const std::vector<MapBullet>& mapBullets();

void worldMapScreenSetup();
ScreenId worldMapScreenHandle();

// The map's state for a fresh visit: location mode on the home region until the player has
// fixed the stable, else the world view.
void resetWorldMapView();
// With a route set, zooms on the trainer's region when the course lies in it, else the world.
void prepareWorldMapRoute();
std::int32_t routeZoomRegion();
// The map that shows both regions: regions 1 and 4 share map 1; 0 for two other regions.
std::int32_t regionMapGroup(std::int32_t a, std::int32_t b);

// A region's flag on the world picture: its window's origin at the world scale, in the
// region's own column of the picture.
struct MapPlace {
    std::int32_t x = 0, y = 0;
};
MapPlace worldFlagPosition(std::int32_t region);

// A map position on the region's picture: (position - origin) x scale; false when it lies
// outside the picture.
bool mapToPicture(std::int32_t region, std::int32_t mapX, std::int32_t mapY, std::int32_t& x, std::int32_t& y);
// (x, y) in picture pixels of the region: inside its window (and, in region 1, outside region
// 4's), with the map position and the running-expenses level the place gives.
bool isValidStableLocation(std::int32_t x, std::int32_t y, std::int32_t region, std::int32_t& mapX, std::int32_t& mapY,
                           std::uint8_t& level);
std::int32_t runningCostLevel(std::int32_t region, std::int32_t x, std::int32_t y);

// The world view's side tables for the region: its feature races of the season and its trainers
// ranked for the viewed code; none below 720 pixels of screen height (false then).
bool drawRegionSideTables(std::int32_t region);
// The trainer behind a row of the ranking table, the feature race behind a row of the races
// table; 0 for a meeting row or no table.
std::int32_t rankedTrainerOfRow(std::int32_t row);
std::int32_t featureRaceOfRow(std::int32_t row);

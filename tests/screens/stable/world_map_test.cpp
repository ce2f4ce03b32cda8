// The world map in a trainer's game: the region map puts every racecourse and the player's
// stable where their map positions say, the world view zooms and zooms out, a new player's
// stable is placed by a click through the facade (and refused outside its region's land), and
// the placing rules and map groups on their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "facade/views/course_view.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "screens/common/screen_state.h"
#include "screens/info/feature_race_history_screen.h"
#include "screens/info/rankings_lists.h"
#include "screens/info/trainer_data_screen.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/stable_menu_state.h"
#include "screens/stable/world_map_screen.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/trainer_game_window.h"

namespace {

using screentest::TrainerGameWindow;

struct MapPoint {
    int x = 0, y = 0;
};

class WorldMap : public TrainerGameWindow {
protected:
    void SetUp() override {
        TrainerGameWindow::SetUp();
        if (IsSkipped()) return;
        setStableLocationSet(true);
        resetWorldMapView();
        GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, 1);
    }
    void TearDown() override {
        setStableLocationSet(false);
        TrainerGameWindow::TearDown();
    }
    static void openRegion(std::int32_t region) {
        g_mapRegion = region;
        g_mapRezoom = 0;
        open(kScreenWorldMap);
        ASSERT_EQ(g_screenId, kScreenWorldMap);
    }
    static MapPoint playerStable() {
        MapPoint p;
        GameFacade::playerStablePosition(1, &p.x, &p.y, 1.0f);
        return p;
    }
};

TEST_F(WorldMap, TheRegionMapPlacesEveryRacecourseAndTheStableWhereTheirPositionsSay) {
    const std::int32_t home = g_trainerView.region;
    g_mapShowCourses = 1;
    for (std::int32_t region = 1; region <= GameFacade::regionCount(); ++region) {
        openRegion(region);
        if (region == home) frame("world_map_region_0.png");
        const GameFacade::MapWindow w = GameFacade::regionMapWindow(region);
        std::int32_t courses = 0;
        bool stableShown = false;
        for (const MapBullet& b : mapBullets()) {
            int x = 0, y = 0;
            if (b.kind == MapObjectKind::racecourse) {
                ++courses;
                ASSERT_TRUE(GameFacade::coursePosition(b.objectId, 0, &x, &y, 1.0f));
            } else {
                ASSERT_NE(GameFacade::trainerMapPosition(0, b.objectId, &x, &y, 1.0f), 0);
                stableShown = stableShown || b.objectId == g_trainerView.id;
            }
            // (position - origin) x scale + the picture's place - 3, the frame's origin being the window's.
            EXPECT_EQ(b.x, x - w.left + g_mapLeft - 3) << region << " bullet " << b.id;
            EXPECT_EQ(b.y, y - w.top + g_mapTop - 3) << region << " bullet " << b.id;
            const GuiBullet* shown = g_gui->findBullet(b.id);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->x, b.x);
            EXPECT_EQ(shown->y, b.y);
        }
        // Every racecourse of the region of the shown code lies inside its window, so it is on the
        // map; no other region's.
        std::int32_t expected = 0;
        for (std::int32_t n = 1; n <= GameFacade::regionCourseCount(region); ++n) {
            RacecourseView c{};
            ASSERT_TRUE(GameFacade::getCourseView(c, GameFacade::qualifiedId(region, n), 0, 0));
            if (c.courseKind != 1) ++expected;
        }
        EXPECT_EQ(courses, expected) << region;
        EXPECT_EQ(stableShown, region == home) << region;
    }
}

TEST_F(WorldMap, AFewRacecoursesAgainstTheirFigures) {
    // Region 1's window starts at (141, 206); its picture sits centred at y 90 one pixel a unit.
    struct Case {
        const char* course;
        int mapX, mapY;
    };
    const Case cases[] = {{"Ascot", 465, 683}, {"Newmarket", 549, 608}};
    openRegion(1);
    for (const Case& c : cases) {
        bool found = false;
        for (const MapBullet& b : mapBullets()) {
            if (b.kind != MapObjectKind::racecourse || std::string(GameFacade::courseName(b.objectId)) != c.course) continue;
            found = true;
            int x = 0, y = 0;
            GameFacade::coursePosition(b.objectId, 0, &x, &y, 1.0f);
            EXPECT_EQ(x, c.mapX) << c.course;
            EXPECT_EQ(y, c.mapY) << c.course;
            EXPECT_EQ(b.x, (g_gameWidth - 1000) / 2 + c.mapX - 141 - 3) << c.course;
            EXPECT_EQ(b.y, 90 + c.mapY - 206 - 3) << c.course;
        }
        EXPECT_TRUE(found) << c.course;
    }
}

TEST_F(WorldMap, FlagsZoomOnTheirRegionAndTheZoomOutButtonGoesBack) {
    openRegion(0);
    frame("world_map_0.png");
    for (std::int32_t region = 1; region <= GameFacade::regionCount(); ++region) {
        openRegion(0);
        ASSERT_TRUE(clickBullet(region)) << region;
        frame();
        EXPECT_EQ(g_mapRegion, region);
        ASSERT_TRUE(clickButton(worldmap::kZoomOutButton));
        frame();
        EXPECT_EQ(g_mapRegion, 0);
    }
}

TEST_F(WorldMap, ANewPlayersClickOnTheHomeMapMovesTheStableThroughTheFacade) {
    setStableLocationSet(false);
    resetWorldMapView();
    ASSERT_EQ(g_mapLocationMode, 1);
    const std::int32_t home = g_mapRegion;
    ASSERT_EQ(home, GameFacade::homeRegion());
    ASSERT_EQ(home, g_trainerView.region);
    open(kScreenWorldMap);
    frame("world_map_location_0.png");
    const GameFacade::MapWindow w = GameFacade::regionMapWindow(home);
    // A point well inside the window and, in region 1, outside region 4's.
    const int px = w.right - w.left - 20, py = w.bottom - w.top - 20;
    std::int32_t mapX = 0, mapY = 0;
    std::uint8_t level = 0;
    ASSERT_TRUE(isValidStableLocation(px, py, home, mapX, mapY, level));
    clickAt(g_mapLeft + px, g_mapTop + py);
    frame();
    const MapPoint at = playerStable();
    EXPECT_EQ(at.x, mapX);
    EXPECT_EQ(at.y, mapY);
    EXPECT_TRUE(stableLocationSet());
    EXPECT_EQ(GameFacade::stableCostLevel(g_trainerView.id), level);
    // "Fix Stable" leaves location mode.
    ASSERT_TRUE(clickButton(worldmap::kFixStableButton));
    frame();
    EXPECT_EQ(g_mapLocationMode, 0);
}

TEST_F(WorldMap, AClickOffTheLandOrInAnotherRegionLeavesTheStableWhereItIs) {
    setStableLocationSet(false);
    resetWorldMapView();
    open(kScreenWorldMap);
    const MapPoint before = playerStable();
    // The picture's far right lies outside every window.
    clickAt(g_mapLeft + 990, g_mapTop + 10);
    frame();
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_FALSE(stableLocationSet());
    EXPECT_EQ(playerStable().x, before.x);
    EXPECT_EQ(playerStable().y, before.y);
    g_gui->resetState();
    // Another region's map: valid land there, but not the player's own country.
    const std::int32_t other = g_trainerView.region == 2 ? 3 : 2;
    g_mapRegion = other;
    open(kScreenWorldMap);
    const GameFacade::MapWindow w = GameFacade::regionMapWindow(other);
    clickAt(g_mapLeft + (w.right - w.left) / 2, g_mapTop + (w.bottom - w.top) / 2);
    frame();
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(playerStable().x, before.x);
    EXPECT_EQ(playerStable().y, before.y);
    EXPECT_FALSE(stableLocationSet());
}

// A course of the region other than the route's trainer's own, and one of its own region.
std::int32_t firstCourseOf(std::int32_t region) {
    for (std::int32_t n = 1; n <= GameFacade::regionCourseCount(region); ++n) {
        const std::int32_t id = GameFacade::qualifiedId(region, n);
        int x = 0, y = 0;
        if (GameFacade::coursePosition(id, 0, &x, &y, 1.0f) && (x != 0 || y != 0)) return id;
    }
    return 0;
}

std::int32_t distanceOf(std::int32_t trainer, std::int32_t course) {
    const char* text = GameFacade::yardDistanceText(trainer, course, true);
    return text != nullptr ? std::atoi(text) : -1;
}

TEST_F(WorldMap, TheSmallFlagShowsTheRegionsTrainersRankedAndItsFeatureRaces) {
    const std::int32_t home = g_trainerView.region;
    g_rankRegion = 0;
    openRegion(0);
    EXPECT_FALSE(g_gui->hasTable(worldmap::kTrainerRankTable)) << "no region chosen yet";
    ASSERT_TRUE(clickBullet(worldmap::kSmallFlagBase + home));
    frame();
    ASSERT_EQ(g_rankRegion, home);
    ASSERT_TRUE(g_gui->hasTable(worldmap::kFeatureRacesTable));
    ASSERT_TRUE(g_gui->hasTable(worldmap::kTrainerRankTable));
    frame("world_map_side_tables_0.png");

    // One row per ranked trainer of the region, best season's prize money first, the player's
    // own trainer among them.
    const std::int32_t rows = g_gui->tableRowCount(worldmap::kTrainerRankTable);
    ASSERT_EQ(rows, static_cast<std::int32_t>(g_rankList.size()));
    ASSERT_GT(rows, 1);
    bool playerListed = false;
    for (std::int32_t row = 1; row <= rows; ++row) {
        const std::int32_t id = rankedTrainerOfRow(row);
        TrainerView t{};
        ASSERT_TRUE(GameFacade::getTrainerView(t, id));
        EXPECT_EQ(t.region, home);
        playerListed = playerListed || id == g_trainerView.id;
        if (row > 1) {
            EXPECT_GE(GameFacade::trainerSeasonMoney(rankedTrainerOfRow(row - 1), 0), GameFacade::trainerSeasonMoney(id, 0));
        }
    }
    EXPECT_TRUE(playerListed);

    // Every race row holds a feature race of one of the region's courses.
    std::int32_t races = 0;
    for (std::int32_t row = 1; row <= g_gui->tableRowCount(worldmap::kFeatureRacesTable); ++row)
        races += featureRaceOfRow(row) != 0 ? 1 : 0;
    EXPECT_GT(races, 0) << "the home region runs feature races";

    // Another small flag switches the tables to its region; the same one keeps them.
    const std::int32_t other = home == 1 ? 2 : 1;
    ASSERT_TRUE(clickBullet(worldmap::kSmallFlagBase + other));
    frame();
    EXPECT_EQ(g_rankRegion, other);
    for (std::int32_t row = 1; row <= g_gui->tableRowCount(worldmap::kTrainerRankTable); ++row) {
        TrainerView t{};
        ASSERT_TRUE(GameFacade::getTrainerView(t, rankedTrainerOfRow(row)));
        EXPECT_EQ(t.region, other);
    }
    ASSERT_TRUE(clickBullet(worldmap::kSmallFlagBase + home));
    frame();

    // A trainer's name opens the trainer's page.
    const std::int32_t second = rankedTrainerOfRow(2);
    ASSERT_TRUE(clickCell(worldmap::kTrainerRankTable, 2, worldmap::kTrainerNameColumn));
    frame();
    EXPECT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_EQ(g_trainerDataTrainer, second) << "the trainer's page shows the trainer clicked";
}

TEST_F(WorldMap, AFeatureRacesTitleOpensItsHistoryAndAMeetingRowDoesNothing) {
    g_rankRegion = g_trainerView.region;
    openRegion(0);
    ASSERT_TRUE(g_gui->hasTable(worldmap::kFeatureRacesTable));
    std::int32_t meetingRow = 0, raceRow = 0;
    for (std::int32_t row = 1; row <= g_gui->tableRowCount(worldmap::kFeatureRacesTable); ++row) {
        if (featureRaceOfRow(row) == 0 && meetingRow == 0) meetingRow = row;
        if (featureRaceOfRow(row) != 0 && raceRow == 0) raceRow = row;
    }
    ASSERT_EQ(meetingRow, 1) << "the table starts with a meeting";
    ASSERT_GT(raceRow, 1);
    ASSERT_TRUE(clickCell(worldmap::kFeatureRacesTable, meetingRow, worldmap::kFeatureRaceColumn));
    frame();
    EXPECT_EQ(g_screenId, kScreenWorldMap);
    const std::int32_t race = featureRaceOfRow(raceRow);
    g_featureRaceScroll = 5;
    ASSERT_TRUE(clickCell(worldmap::kFeatureRacesTable, raceRow, worldmap::kFeatureRaceColumn));
    frame();
    EXPECT_EQ(g_screenId, kScreenFeatureRaceHistory);
    EXPECT_EQ(g_featureRaceId, race);
    EXPECT_EQ(g_featureRaceScroll, 0);
}

TEST_F(WorldMap, TheRouteCostsWhatTakingAHorseThereCharges) {
    const std::int32_t home = g_trainerView.region;
    const std::int32_t trainer = g_trainerView.id;
    const std::int32_t local = firstCourseOf(home);
    const std::int32_t abroad = firstCourseOf(home == 1 ? 2 : 1);
    ASSERT_NE(local, 0);
    ASSERT_NE(abroad, 0);
    // Hired transport at home: half a unit a mile; abroad the first 50 miles at that rate, the
    // rest at 0.65, and 1200 for the crossing.
    const std::int32_t near = distanceOf(trainer, local), far = distanceOf(trainer, abroad);
    ASSERT_GE(near, 0);
    ASSERT_GT(far, 50);
    EXPECT_EQ(GameFacade::transportCost(trainer, local, 0), static_cast<std::int32_t>(near * 0.5f));
    EXPECT_EQ(GameFacade::transportCost(trainer, abroad, 0),
              static_cast<std::int32_t>((far - 50) * 0.65f + 0.5f * 50) + 1200);
    // Nothing to charge without a trainer or a course.
    EXPECT_EQ(GameFacade::transportCost(0, local, 0), 0);
    EXPECT_EQ(GameFacade::transportCost(trainer, 0, 0), 0);
    EXPECT_EQ(GameFacade::transportCost(999999, local, 0), 0);

    // The route panel of the map shows the way there.
    g_routeTrainer = trainer;
    g_routeCourse = local;
    g_routeTransport = 0;
    g_mapRezoom = 1;
    open(kScreenWorldMap);
    EXPECT_EQ(g_mapRegion, home);
    frame("world_map_route_0.png");
    g_routeCourse = abroad;
    g_mapRezoom = 1;
    open(kScreenWorldMap);
    frame("world_map_route_abroad_0.png");
}

TEST(WorldMapRules, RunningCostLevels) {
    struct Case {
        int region, x, y, level;
    };
    const Case cases[] = {{1, 300, 130, 2}, {1, 200, 130, 1}, {1, 300, 10, 1}, {1, 300, 570, 5}, {1, 222, 200, 2},
                          {2, 130, 405, 1}, {2, 577, 0, 1},   {2, 578, 10, 3}, {2, 300, 406, 3}, {3, 472, 500, 1},
                          {3, 500, 200, 1}, {3, 500, 180, 3}, {3, 600, 300, 2}, {3, 700, 300, 3}, {4, 74, 254, 2},
                          {4, 113, 308, 2}, {4, 114, 300, 3}, {5, 10, 10, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(runningCostLevel(c.region, c.x, c.y), c.level) << c.region << " " << c.x << "," << c.y;
}

TEST(WorldMapRules, MapGroupsShareMapOneForRegionsOneAndFour) {
    struct Case {
        int a, b, map;
    };
    const Case cases[] = {{1, 4, 1}, {4, 1, 1}, {4, 4, 1}, {2, 2, 2}, {9, 9, 2}, {8, 8, 5},
                          {2, 3, 0}, {1, 2, 0}, {12, 12, 0}, {11, 11, 11}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(regionMapGroup(c.a, c.b), c.map) << c.a << "/" << c.b;
}

class WorldMapPlaces : public TrainerGameWindow {};

TEST_F(WorldMapPlaces, AStablePlaceMustLieOnTheRegionsLandAndOutsideRegionFoursInRegionOne) {
    const GameFacade::MapWindow one = GameFacade::regionMapWindow(1);
    const GameFacade::MapWindow four = GameFacade::regionMapWindow(4);
    std::int32_t mx = 0, my = 0;
    std::uint8_t level = 0;
    // Inside region 1's window but also inside region 4's: refused.
    const int sharedX = std::max(one.left, four.left) + 5, sharedY = std::max(one.top, four.top) + 5;
    ASSERT_LE(sharedY, std::min(one.bottom, four.bottom));
    EXPECT_FALSE(isValidStableLocation(sharedX - one.left, sharedY - one.top, 1, mx, my, level));
    // Region 1 below region 4's window: taken, with the level of the picture point.
    const int px = 300, py = four.bottom - one.top + 10;
    ASSERT_TRUE(isValidStableLocation(px, py, 1, mx, my, level));
    EXPECT_EQ(mx, px + one.left);
    EXPECT_EQ(my, py + one.top);
    EXPECT_EQ(level, runningCostLevel(1, px, py));
    // Outside the window on either side.
    EXPECT_FALSE(isValidStableLocation(-1, py, 1, mx, my, level));
    EXPECT_FALSE(isValidStableLocation(one.right - one.left + 1, py, 1, mx, my, level));
    EXPECT_FALSE(isValidStableLocation(px, one.bottom - one.top + 1, 1, mx, my, level));
    EXPECT_TRUE(isValidStableLocation(one.right - one.left, one.bottom - one.top, 1, mx, my, level));
    // A region without a window takes nothing.
    EXPECT_FALSE(isValidStableLocation(10, 10, 0, mx, my, level));
}

// The side tables and the route panel in the wider layouts, each in a child process under a
// display of the size that makes the game choose it; screenshots for a person to look at.
std::filesystem::path layoutShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("world_map_layout_" + std::to_string(layout) + ".png");
}

TEST(WorldMapLayouts, TheSideTablesAndTheRouteReadInEveryLayout) {
    screentest::expectShotInEveryLayout("WorldMapLayoutChild.DISABLED_ShowsTheSideTablesAndTheRoute", layoutShot);
}

class WorldMapLayoutChild : public WorldMap {};

TEST_F(WorldMapLayoutChild, DISABLED_ShowsTheSideTablesAndTheRoute) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through WorldMapLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    g_rankRegion = g_trainerView.region;
    g_routeTrainer = g_trainerView.id;
    g_routeCourse = firstCourseOf(g_trainerView.region == 1 ? 2 : 1);
    g_mapRezoom = 0;
    openRegion(0);
    // The tables keep below the picture and on the screen.
    for (std::int32_t t : {worldmap::kFeatureRacesTable, worldmap::kTrainerRankTable}) {
        const DataTable* table = g_gui->findTable(t);
        ASSERT_NE(table, nullptr) << t;
        EXPECT_GE(table->y, worldmap::kPictureTop + 488) << t;
        EXPECT_LE(table->x + table->width, g_gameWidth) << t;
        EXPECT_LE(table->y + table->height, g_gameHeight) << t;
    }
    frame(layoutShot(layout).filename().string());
}

}  // namespace

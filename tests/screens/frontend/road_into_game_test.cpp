// The whole road into a game as a player goes it, through SDL's event queue, the window's pump,
// the GUI's update and the screens' handlers: a clean per-user folder, the title, the main menu
// and each of its pages and back, the save slots and the game options, a new game of two named
// players on both codes of a chosen region, and the first racing day's hub with its newspaper
// card. Every screen passed leaves a screenshot (road_*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/panels.h"
#include "app/menu_bar.h"
#include "app/my_game.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/views/people_views.h"
#include "framework/core/KMiscTools.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/game_options_screen.h"
#include "screens/frontend/main_menu.h"
#include "screens/frontend/menu_page.h"
#include "screens/raceday/race_day_state.h"
#include "screens/slots/slot_settings.h"
#include "tests/screens/main_menu_window.h"

namespace {

namespace fs = std::filesystem;
using screentest::MainMenuWindow;

constexpr std::int32_t kRegionIreland = 4;
constexpr std::int32_t kNewGameSlot = 2;
constexpr std::int32_t kWarmUpDays = 28;

class RoadIntoGame : public MainMenuWindow {
protected:
    // Keys reach the screens through the program's own window event handler.
    void SetUp() override {
        MainMenuWindow::SetUp();
        if (g_gui) g_gui->window()->setEventHandler(onWindowEvent);
    }
    void TearDown() override {
        if (g_gui) {
            g_gui->window()->setEventHandler(nullptr);
            g_gui->shutDownSteam();
        }
        MainMenuWindow::TearDown();
    }
    // Runs frames until the screen is the one asked for (the catch-up and the day steps included).
    static bool frameUntil(ScreenId id, int frames = 600) {
        for (int i = 0; i < frames && (g_screenId != id || g_catchUp.catchingUp); ++i) frame();
        return g_screenId == id;
    }
    static void toList() {
        g_menuStartTime = KMiscTools::getMilliseconds() - kAttractMilliseconds - 1;
        frame();
        ASSERT_EQ(g_menuPage, kMenuList);
    }
    // The list without a saved game: NEW GAME, GAME INFORMATION, GAME OPTIONS, HIGH SCORES, QUIT.
    static void openItem(int k, std::int32_t page, const char* screenshot) {
        toList();
        clickAt(itemX(), itemY(k));
        ASSERT_EQ(g_menuPage, page);
        frame();
        frame(screenshot);
    }
    static void back(std::int32_t page) {
        pressEscape();
        EXPECT_EQ(g_screenId, kScreenMainMenu);
        EXPECT_EQ(g_menuPage, page);
    }
    // The Go tab of the menu bar: the one after the gap.
    static bool clickGo() {
        const TabStrip& strip = g_gui->tabStrip();
        for (std::int32_t n = 2; n <= strip.count(); ++n)
            if (strip.tabLeft(n) > strip.tabLeft(n - 1) + strip.tabWidth(n - 1)) {
                clickAt(strip.tabLeft(n) + strip.tabWidth(n) / 2, strip.tabHeight() / 2);
                return true;
            }
        return false;
    }
    static std::string playerName(int player) {
        TrainerView view{};
        return GameFacade::gameRunning() && GameFacade::getPlayerView(&view, nullptr, player) && view.name ? view.name : "";
    }
};

TEST_F(RoadIntoGame, FromACleanFolderToTheFirstRaceDayHub) {
    ASSERT_FALSE(fs::exists(fs::path(dataFolder()) / "run.txt"));
    fromProgramFolder();

    // The title boots the screen layer and moves straight on to the main menu.
    open(kScreenTitle);
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    EXPECT_EQ(g_firstRun, 1);
    EXPECT_FALSE(fs::exists(fs::path(dataFolder()) / "run.txt")) << "the marker waits for the first new game";
    g_firstRun = 0;   // the tutorial hints of a first run stay out of the pictures
    frame();
    frame("road_01_main_menu_attract.png");
    toList();
    hoverItem(1);
    frame("road_02_main_menu_list.png");

    // Each page and back.
    openItem(2, kMenuInformation, "road_03_information.png");
    back(kMenuAttract);
    openItem(4, kMenuHighScores, "road_04_high_scores.png");
    back(kMenuAttract);
    openItem(3, kMenuOptions, "road_05_options.png");
    clickCanvas(100, 78);   // "1. Screen modes."
    ASSERT_EQ(g_menuPage, kMenuScreenModes);
    frame();
    frame("road_06_screen_modes.png");
    back(kMenuOptions);
    back(kMenuAttract);

    // No item of the list leads to the save slots; the state machine opens them for a main-menu
    // result of 46, as here.
    setScreen(kScreenLoadGame);
    frame();
    frame();
    ASSERT_TRUE(clickBullet(kBulletFirstRegion + kRegionIreland - 1));
    frame();
    ASSERT_TRUE(clickBullet(kBulletBothCodes));
    frame();
    frame("road_07_save_slots.png");
    ASSERT_TRUE(clickButton(kNewGameSlot));
    ASSERT_TRUE(frameUntil(kScreenGameOptions, 4));

    // The game options: two players with their names, four weeks of form.
    frame();
    ASSERT_TRUE(clickBullet(2));
    frame();
    ASSERT_TRUE(clickField(1));
    type("ann");
    ASSERT_TRUE(clickField(2));
    type("bob");
    ASSERT_TRUE(chooseListItem(kWarmUpList, 1));
    frame();
    frame("road_08_game_options.png");
    ASSERT_TRUE(clickButton(kOptionsStartButton));
    frame();
    frame();
    // With the legends database there, the legends page comes next; its Start begins the game.
    if (g_legendsPage == 1) {
        EXPECT_GT(GameFacade::legendCount(), 0);
        frame("road_08_legends_page.png");
        ASSERT_TRUE(clickButton(kOptionsStartButton));
    }
    ASSERT_TRUE(frameUntil(kScreenStableMenu));
    frame("road_09_stable_menu.png");

    // The game is the one the screens asked for.
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(GameFacade::homeRegion(), kRegionIreland);
    EXPECT_TRUE(GameFacade::hasFlatRacing());
    EXPECT_TRUE(GameFacade::hasJumpsRacing());
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 2);
    EXPECT_EQ(playerName(1), "ann");
    EXPECT_EQ(playerName(2), "bob");
    EXPECT_GE(GameFacade::currentDay(), kWarmUpDays) << "the warm-up days were played";
    EXPECT_EQ(currentSaveSlot(), kNewGameSlot);

    // Go racing until a racing day shows its next race on the hub (a day without racing ends
    // and the next one begins).
    for (int day = 0; day < 20 && g_screenId != kScreenRaceDay; ++day) {
        ASSERT_TRUE(frameUntil(kScreenStableMenu)) << "screen " << g_screenId;
        ASSERT_TRUE(clickGo());
        for (int i = 0; i < 20 && g_screenId != kScreenRaceDay && g_screenId != kScreenStableMenu; ++i) frame();
    }
    ASSERT_EQ(g_screenId, kScreenRaceDay);
    frame();
    frame("road_10_race_day_hub.png");
    EXPECT_EQ(g_cardPage, 1);
    EXPECT_GT(g_cardColumnRows[0], 0) << "the newspaper card lists the race's runners";
}

}  // namespace

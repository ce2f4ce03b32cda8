// The menu bar in a real window: its tabs and where it is drawn, tabs pushing or setting their
// screen, and what it asks of the screens. A picture of the bar is left in the build folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/menu_bar.h"
#include "support/temp_dir.h"
#include "tests/app/shell_window.h"
#include "tests/app/stand_in_screens.h"

namespace {

namespace fs = std::filesystem;
using namespace shelltest;

constexpr std::int32_t kTabTrainers = 3;   // Breeding Data, Courses, Trainers
constexpr std::int32_t kTabGoIndex = 8;   // after the eight information tabs of a game without owners and legends
constexpr ScreenId kTrainerRankings = 38;
constexpr ScreenId kTrainerData = 36;

class MenuBar : public ::testing::Test {
protected:
    static void SetUpTestSuite() { windowOpen = openWindow(); }
    static void TearDownTestSuite() { closeWindow(); }
    void SetUp() override {
        if (!windowOpen) GTEST_SKIP() << "needs a display (Xvfb) and the built data folder";
        fs::create_directories(dir.path() / "saves");
        setDataFolder(dir.prefix());
        g_generalSettings.clear();
        g_generalSettings.setGameMode(kBettingLifeGameMode);
        g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
        g_daySkip = DaySkipState{};
        g_gui->clearHistory();
    }
    static void open(ScreenId id) {
        setScreen(id);
        settle();
    }
    static inline bool windowOpen = false;
    testsupport::TempDir dir;
};

TEST_F(MenuBar, TheStableMenuShowsTheTabsWithTheGapBeforeGo) {
    open(kScreenStableMenu);
    const TabStrip& strip = g_gui->tabStrip();
    // Breeding Data .. A-Post (no owners outside modes 3 and 4, no legends), Go, Skip, Save/Quit.
    ASSERT_EQ(strip.count(), 11);
    const std::int32_t go = kTabGoIndex + 1;
    EXPECT_EQ(strip.tabLeft(go) - (strip.tabLeft(go - 1) + strip.tabWidth(go - 1)), 15);
    for (std::int32_t n = 2; n <= strip.count(); ++n)
        if (n != go) {
            EXPECT_EQ(strip.tabLeft(n), strip.tabLeft(n - 1) + strip.tabWidth(n - 1)) << "tab " << n;
        }
    GuiButton* messages = g_gui->findButton(menubar::kButtonMessages);
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->state, 5);   // no unread letters: it blinks
    frame();
    frame("menu_bar.png");
    EXPECT_TRUE(fs::exists(fs::path(CORVANEL_BIN_DIR) / ".." / "menu_bar.png"));

    // The owner modes add the Owners tab.
    g_generalSettings.setGameMode(3);
    open(kScreenStableMenu);
    EXPECT_EQ(g_gui->tabStrip().count(), 12);
}

TEST_F(MenuBar, IsDrawnInsideTheStableScreensAndOnRaceDayOfTheJockeyCareer) {
    struct Case {
        ScreenId screen;
        ScreenId oldest;
        std::int32_t mode;
        bool skipping;
        bool shown;
    } cases[] = {
        {kScreenStableMenu, 0, 7, false, true}, {kTrainerRankings, kScreenStableMenu, 7, false, true},
        {kTrainerRankings, 0, 7, false, false}, {20, 0, 7, false, false},
        {20, 0, 5, false, true},                {13, kScreenStableMenu, 5, false, false},
        {kScreenStableMenu, 0, 7, true, false}, {kTrainerRankings, 27, 7, false, false},
        {kScreenMainMenu, 0, 7, false, false},  {73, 0, 5, false, false},
    };
    for (const Case& c : cases) {
        g_gui->clearHistory();
        g_generalSettings.setGameMode(c.mode);
        if (c.oldest != 0) g_gui->history().push(c.oldest, ScreenState{});
        g_screenId = c.screen;
        g_daySkip.kind = c.skipping ? kDaySkipCounted : kDaySkipNone;
        EXPECT_EQ(menuBarShown(), c.shown) << "screen " << c.screen << " oldest " << c.oldest << " mode " << c.mode;
    }
    g_daySkip = DaySkipState{};
    g_gui->clearHistory();
    open(kTrainerRankings);
    EXPECT_EQ(g_gui->tabStrip().count(), 0);
}

TEST_F(MenuBar, ATabPushesFromTheStableMenuAndSetsFromAnotherScreen) {
    open(kScreenStableMenu);
    ASSERT_TRUE(clickTab(kTabTrainers));
    settle();
    EXPECT_EQ(g_screenId, kTrainerRankings);
    EXPECT_EQ(g_gui->history().count(), 1);
    // Back returns to the stable menu.
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_EQ(g_gui->history().count(), 0);
    // On a screen opened from the stable menu the tab replaces it without a history entry.
    pushScreen(kTrainerData);
    settle();
    ASSERT_GT(g_gui->tabStrip().count(), 0);
    ASSERT_TRUE(clickTab(kTabTrainers));
    settle();
    EXPECT_EQ(g_screenId, kTrainerRankings);
    EXPECT_EQ(g_gui->history().count(), 1);
    EXPECT_EQ(g_gui->history().oldest(), kScreenStableMenu);
}

}  // namespace

namespace {

// A click on the stable tabs' panel, as the bar reads it.
bool clickStableTab(std::int32_t value) {
    g_frameInput = FrameInput{};
    g_frameInput.panelTab = menubar::kStablePanel;
    g_frameInput.panelTabValue = value;
    const bool taken = handleMenuBar();
    g_frameInput = FrameInput{};
    return taken;
}

TEST_F(MenuBar, TheStableTabBackToTheMenuStartsTheScreensDayUnlessAHorseWaitsForItsName) {
    struct DayScreens : testsupport::StandInScreens {
        void prepareDay() override { ++prepared; }
        bool yardNeedsAttention() override { return unnamed; }
        int prepared = 0;
        bool unnamed = false;
    } screens;
    const testsupport::ScopedScreens lent(screens);
    for (const bool unnamed : {false, true}) {
        screens.prepared = 0;
        screens.unnamed = unnamed;
        open(kTrainerRankings);
        ASSERT_TRUE(clickStableTab(1));
        EXPECT_EQ(g_screenId, kScreenStableMenu) << unnamed;
        EXPECT_EQ(screens.prepared, unnamed ? 0 : 1) << unnamed;
    }
    // Another tab leaves the screens' day alone.
    screens.prepared = 0;
    screens.unnamed = false;
    open(kScreenStableMenu);
    ASSERT_TRUE(clickStableTab(5));
    EXPECT_EQ(screens.prepared, 0);
}

TEST_F(MenuBar, TheDaysToTheNextRunComeFromTheScreens) {
    struct Case {
        bool found;
        std::int32_t days, shown;
    };
    for (const Case c : {Case{true, 5, 5}, Case{false, 999, kNoNextRaceDay}, Case{false, 3, kNoNextRaceDay}}) {
        struct Runs : testsupport::StandInScreens {
            explicit Runs(Case c) : c(c) {}
            bool daysToNextRun(bool& runsTomorrow) override {
                runsTomorrow = false;
                g_daySkip.count = c.days;
                return c.found;
            }
            Case c;
        } screens(c);
        const testsupport::ScopedScreens lent(screens);
        EXPECT_EQ(daysToNextPlayerRun(), c.shown) << c.days;
        EXPECT_EQ(g_daySkip.nextRaceDays, c.shown) << c.days;
    }
}

}  // namespace

// The program's first screens through the window: the title boots into the main menu, the
// disclaimer and the splash wait for Space, the promo types its text; the first-run marker and
// the joystick map file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app_settings.h"
#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "framework/core/KMiscTools.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/promo_screen.h"
#include "screens/frontend/title_screens.h"
#include "tests/screens/main_menu_window.h"

namespace {

namespace fs = std::filesystem;
using screentest::MainMenuWindow;

constexpr std::int32_t kKeySpace = 4;

TEST_F(MainMenuWindow, TheTitleBootsTheSettingsAndMovesOnToTheMainMenu) {
    // A settings file with region 5 fails the check: the defaults stay, with one player.
    GeneralSettings bad;
    bad.setInt(GeneralSettings::kHomeRegion, 5);
    bad.setInt(GeneralSettings::kPlayerCount, 3);
    testsupport::writeFile(savesDir() / "genset.idx",
                           std::string(reinterpret_cast<const char*>(bad.data()), kGeneralSettingsSize));
    const auto rowHeight = g_tableRowHeights[0];
    setScreen(kScreenTitle);
    frame("front_end_title.png");
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    EXPECT_FALSE(fs::exists(savesDir() / "genset.idx"));
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 1);
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 1);
    EXPECT_EQ(g_generalSettings.gameMode(), kBettingLifeGameMode);
    EXPECT_EQ(defaultPlayerName(1), reinterpret_cast<const char*>(g_generalSettings.data() + 76));
    EXPECT_EQ(g_tableRowHeights[0], rowHeight + (g_gui->screenClass() == 2 ? 3 : 1));
    EXPECT_FALSE(fs::exists(fs::path(dataFolder()) / "run.txt")) << "the marker waits for the first game";
    frame();
    EXPECT_EQ(g_menuPage, kMenuAttract);
    // The row heights grow once per run.
    settleTitleSettings();
    EXPECT_EQ(g_tableRowHeights[0], rowHeight + (g_gui->screenClass() == 2 ? 3 : 1));
    // The title started the game service; the program's exit path stops it, so does the test.
    g_gui->shutDownSteam();
}

TEST_F(MainMenuWindow, TheFirstRunTurnsTheTipsAndSpokenMessagesOnOnce) {
    // Starts before the first game count as first runs; once a game was started, the next start
    // leaves the two settings as they were.
    const fs::path marker = fs::path(dataFolder()) / "run.txt";
    fs::remove(marker);
    const struct {
        const char* start;
        bool gameStarted;
        std::uint8_t firstRun;
    } starts[] = {{"menus only", false, 1}, {"first game", true, 1}, {"after the first game", false, 0}};
    for (const auto& s : starts) {
        SCOPED_TRACE(s.start);
        g_appSettings.tutorialTips = 0;
        g_appSettings.spokenMessages = 0;
        readRunMarker();
        EXPECT_EQ(g_firstRun, s.firstRun);
        EXPECT_EQ(g_appSettings.tutorialTips, s.firstRun);
        EXPECT_EQ(g_appSettings.spokenMessages, s.firstRun);
        if (g_firstRun) {
            EXPECT_FALSE(fs::exists(marker)) << "a start alone made the marker";
        }
        if (s.gameStarted) markFirstGameStarted();
    }
}

TEST_F(MainMenuWindow, TheDisclaimerLeadsToTheSplashAndTheSplashToTheMenu) {
    open(kScreenDisclaimer);
    frame("front_end_disclaimer.png");
    EXPECT_EQ(g_screenId, kScreenDisclaimer);
    pressKey(kKeySpace);
    EXPECT_EQ(g_screenId, kScreenSplash);
    frame();
    frame("front_end_splash.png");
    frame();
    EXPECT_EQ(g_screenId, kScreenSplash);
    pressKey(kKeySpace);
    EXPECT_EQ(g_screenId, kScreenMainMenu);
}

TEST_F(MainMenuWindow, TheSplashTakesTheJoystickMapOnlyFromAWholeFile) {
    g_joyButtonMap.fill(7);
    std::ofstream(savesDir() / "joy.gui", std::ios::binary) << std::string(20, '\x02');   // short
    open(kScreenSplash);
    EXPECT_EQ(g_joyButtonMap[0], 7);
    std::string whole(36, '\0');
    for (int i = 0; i < 9; ++i) whole[static_cast<std::size_t>(4 * i)] = static_cast<char>(i + 1);
    std::ofstream(savesDir() / "joy.gui", std::ios::binary | std::ios::trunc) << whole;
    open(kScreenSplash);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(g_joyButtonMap[static_cast<std::size_t>(i)], i + 1);
}

// The typing state lives for the whole run, so one test walks it from its start.
TEST_F(MainMenuWindow, ThePromoTypesItsTextWithTheCursorAfterTheFirstLetter) {
    ASSERT_EQ(promoShownCount(), 0u);
    g_promoText = "  CORVANEL./The betting shop is open, the kettle is on and the form is in the paper. Come in.";
    std::uint32_t now = 1000000;
    ASSERT_TRUE(stepPromoTyping(now += 31));
    EXPECT_FALSE(stepPromoTyping(now += 30));   // 30 ms is not yet more than 30
    ASSERT_TRUE(stepPromoTyping(now += 1));
    EXPECT_FALSE(promoTypingStarted());         // two spaces
    for (std::uint32_t t = 0; t < 1000; t += 100) EXPECT_FALSE(promoCursorShown(t));
    ASSERT_TRUE(stepPromoTyping(now += 31));
    EXPECT_TRUE(promoTypingStarted());
    EXPECT_FALSE(promoCursorShown(1000));
    EXPECT_TRUE(promoCursorShown(1500));
    const ScreenId before = g_screenId;
    pushScreen(kScreenPromo);
    for (int i = 0; i < 200; ++i) frame();
    frame("front_end_promo.png");
    EXPECT_EQ(g_screenId, kScreenPromo);
    EXPECT_GT(promoShownCount(), 3u);
    pressEscape();
    EXPECT_EQ(g_screenId, before);   // the general Back, after the channels were stopped
}

TEST(PromoLayout, LinesBreakAtSlashesAndAfterSpacesPastSixtyPercent) {
    const auto width = [](char) { return 10.0f; };
    // No '/' and no space: one line however long.
    const PromoLayout one = layOutPromoText(std::string(300, 'x'), 1000, 500, 20, width);
    ASSERT_EQ(one.glyphs.size(), 300u);
    for (const PromoGlyph& g : one.glyphs) EXPECT_EQ(g.y, 100.0f);
    EXPECT_EQ(one.glyphs.back().x, 50.0f + 299 * 10);
    // A slash: down 1.5 lines and back to x 50, not drawn.
    const PromoLayout slash = layOutPromoText("ab/c", 1000, 500, 20, width);
    ASSERT_EQ(slash.glyphs.size(), 3u);
    EXPECT_EQ(slash.glyphs[2].x, 50.0f);
    EXPECT_EQ(slash.glyphs[2].y, 130.0f);
    // A space that ends past 60 % of the width starts a new line.
    const std::string words = std::string(55, 'w') + " next";
    const PromoLayout wrapped = layOutPromoText(words, 1000, 500, 20, width);
    EXPECT_EQ(wrapped.glyphs[56].x, 50.0f);
    EXPECT_EQ(wrapped.glyphs[56].y, 120.0f);
    EXPECT_EQ(wrapped.endY, 120.0f);
}

}  // namespace

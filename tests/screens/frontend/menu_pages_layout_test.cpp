// The options and screen-modes pages in the GUI layouts 1 and 2: each layout runs in a child
// process of this program under an X server of the size that makes the game choose it; a click
// through the scaled set still reaches its row, and each page leaves a screenshot to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/game_flow.h"
#include "app/gui/display_setup.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/screen_modes_page.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/menu_page_window.h"

namespace {

namespace fs = std::filesystem;

std::string shotName(const char* page, int layout) {
    return std::string("menu_") + page + "_layout_" + std::to_string(layout) + ".png";
}

TEST(MenuPagesLayouts, OptionsAndScreenModesInLayoutsOneAndTwo) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    for (const screentest::LayoutDisplay& c : {screentest::kLayoutDisplays[1], screentest::kLayoutDisplays[2]}) {
        for (const char* page : {"options", "screen_modes"})
            fs::remove(fs::path(KMiscTools::getExecutableFolder()) / shotName(page, c.layout));
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "MenuPagesLayoutChild.DISABLED_PagesInThisLayout"), 0)
            << "layout " << c.layout;
        for (const char* page : {"options", "screen_modes"}) {
            const fs::path shot = fs::path(KMiscTools::getExecutableFolder()) / shotName(page, c.layout);
            EXPECT_TRUE(fs::exists(shot)) << shot;
        }
    }
}

class MenuPagesLayoutChild : public screentest::MenuPageWindow {};

TEST_F(MenuPagesLayoutChild, DISABLED_PagesInThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through MenuPagesLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);

    g_firstRun = 0;
    showPage(kMenuOptions);
    clickCanvas(200, 67 + 3 * 31 + 11);   // the weight row
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kWeightUnitByte), 1);
    pointAt(200, 67 + 31 + 11);   // the pointer resting on the distances row
    frame(shotName("options", layout));

    g_displayModes.initFrom({{1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}, {2048, 1200}}, 2048, 1200);
    g_appSettings.displayMode = 4;
    showPage(kMenuScreenModes);
    clickCanvas(60, kScreenModeFirstRowY + kScreenModeRowGap + 10);   // 1280 x 720
    EXPECT_EQ(g_appSettings.displayMode, 2u);
    EXPECT_EQ(g_screenModeChanged, 1);
    pointAt(60, kScreenModeFirstRowY + 10);
    frame(shotName("screen_modes", layout));
}

}  // namespace

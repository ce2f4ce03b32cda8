// Every display mode the options offer: the game size it shows, scaled to the window, with the
// pointer's hit areas exactly where the items and buttons are drawn. Each mode runs in a child
// under an X server whose desktop offers it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/gui/buttons.h"
#include "app/gui/display_setup.h"
#include "facade/game_facade.h"
#include "screens/frontend/screen_modes_page.h"
#include "tests/screens/flat_hub_window.h"
#include "tests/screens/layout_child.h"

namespace {

using screentest::FlatHubWindow;
using screentest::MainMenuWindow;

struct OfferedMode {
    const char* desktop;   // the X server's screen
    const char* mode;      // a row of the screen modes page there
    std::int32_t gameWidth, gameHeight;
};

// The rows the screen modes page offers on these desktops, each with the layout it shows.
constexpr OfferedMode kModes[] = {
    {"1280x1024", "1024 x 768", 1024, 768},   {"1280x1024", "1280 x 1024", 1280, 720},
    {"1600x900", "1280 x 720", 1280, 720},    {"1600x900", "1600 x 900", 1280, 720},
    {"2048x1200", "1920 x 1080", 1920, 1080}, {"2048x1200", "2048 x 1200", 1920, 1080},
};

std::string shotName(const char* what) {
    const char* mode = std::getenv(testsupport::kDisplayModeVariable);
    std::string name = std::string("display_mode_") + what + "_" + (mode ? mode : "default") + ".png";
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

int runModeChild(const OfferedMode& m, const char* filter) {
    setenv(testsupport::kDisplayModeVariable, m.mode, 1);
    const int status = screentest::runLayoutChild(m.desktop, -1, filter);
    unsetenv(testsupport::kDisplayModeVariable);
    return status;
}

void runInEveryMode(const char* filter) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const OfferedMode& m : kModes) EXPECT_EQ(runModeChild(m, filter), 0) << m.mode << " on " << m.desktop;
}

// In the child: the window has the mode's size and shows the game size of its layout.
void expectTheAskedMode() {
    const char* mode = std::getenv(testsupport::kDisplayModeVariable);
    ASSERT_NE(mode, nullptr) << "run through the parent test";
    bool offered = false;
    for (int n : screenModeRows()) offered = offered || std::string(g_displayModes.modeText(n)) == mode;
    EXPECT_TRUE(offered) << mode << " is a row of the screen modes page";
    EXPECT_EQ(std::to_string(g_windowWidth) + " x " + std::to_string(g_windowHeight), mode);
    for (const OfferedMode& m : kModes)
        if (std::string(m.mode) == mode) {
            EXPECT_EQ(g_gameWidth, m.gameWidth);
            EXPECT_EQ(g_gameHeight, m.gameHeight);
        }
}

TEST(DisplayModes, TheMainMenuActsWhereItsItemsAreDrawn) { runInEveryMode("DisplayModeMenu.DISABLED_Items"); }
TEST(DisplayModes, TheFlatsButtonsLieOnTheScreenAndActWhereDrawn) { runInEveryMode("DisplayModeFlat.DISABLED_Buttons"); }

class DisplayModeMenu : public MainMenuWindow {};

TEST_F(DisplayModeMenu, DISABLED_Items) {
    expectTheAskedMode();
    openList();
    g_menuSaveExists = 1;   // the list with LOAD/CONTINUE GAME as its second item
    hoverItem(2);
    frame(shotName("menu"));
    // LOAD/CONTINUE GAME turns to the continue slot at once (and, with no day recorded there,
    // refuses and stays on the list).
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 0);
    clickAt(itemX(), itemY(2));
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kCurrentSlot), 1) << "LOAD/CONTINUE GAME where it is drawn";
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    struct Item {
        int shown;
        std::int32_t page;
    } items[] = {{3, kMenuInformation}, {4, kMenuOptions}, {5, kMenuHighScores}};
    for (const Item& item : items) {
        g_menuPage = kMenuList;
        frame();
        clickAt(itemX(), itemY(item.shown));
        EXPECT_EQ(g_menuPage, item.page) << "item " << item.shown;
    }
    g_menuPage = kMenuList;
    g_menuSaveExists = 0;
    frame();
}

class DisplayModeFlat : public FlatHubWindow {};

TEST_F(DisplayModeFlat, DISABLED_Buttons) {
    expectTheAskedMode();
    setClock(12, 0);
    openHub();
    frame(shotName("flat"));
    std::vector<std::int32_t> ids;
    for (const auto& b : g_gui->buttons())
        if (b->state >= 2) ids.push_back(b->id);
    ASSERT_FALSE(ids.empty());
    // A button's drawn area in GUI pixels.
    struct Area {
        float left, top, right, bottom;
        bool contains(std::int32_t x, std::int32_t y) const {
            return static_cast<float>(x) >= left && static_cast<float>(x) <= right && static_cast<float>(y) >= top &&
                   static_cast<float>(y) <= bottom;
        }
    };
    const auto areaOf = [](const GuiButton& b) {
        const float sx = b.scaleX != 0 ? b.scaleX : 1, sy = b.scaleY != 0 ? b.scaleY : 1;
        return Area{static_cast<float>(b.x) * sx, static_cast<float>(b.y) * sy,
                    (static_cast<float>(b.x) + static_cast<float>(b.picture.width())) * sx,
                    (static_cast<float>(b.y) + static_cast<float>(b.picture.height())) * sy};
    };
    for (std::int32_t id : ids) {
        GuiButton* b = g_gui->findButton(id);
        ASSERT_NE(b, nullptr);
        const Area area = areaOf(*b);
        EXPECT_GE(area.left, 0) << "button " << id;
        EXPECT_GE(area.top, 0) << "button " << id;
        EXPECT_LE(area.right, static_cast<float>(g_gameWidth) + 1) << "button " << id << " runs past the right edge";
        EXPECT_LE(area.bottom, static_cast<float>(g_gameHeight) + 1) << "button " << id << " runs past the bottom";
        std::int32_t x = 0, y = 0;
        ASSERT_TRUE(objectCentre(id, x, y));
        pushMouse(x, y, 0);
        frame();
        frame();
        // The button there, or one drawn over it at that point, takes the pointer.
        GuiButton* hovered = g_hoveredButtonId != 0 ? g_gui->findButton(g_hoveredButtonId) : nullptr;
        ASSERT_NE(hovered, nullptr) << "nothing hovered at button " << id << "'s drawn centre " << x << "," << y;
        EXPECT_TRUE(areaOf(*hovered).contains(x, y)) << "button " << g_hoveredButtonId << " hovered at button " << id
                                                     << "'s drawn centre " << x << "," << y;
    }
    // A click at a drawn centre acts: the figure goes to bed.
    ASSERT_TRUE(clickObject(kFlatBed));
    EXPECT_EQ(g_flat.place, kPlaceBed);
}

}  // namespace

// The shut pub before noon, through the window's events: a click on it says when it opens, as
// the shut bookies does, and the player stays at home; in the three GUI layouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/gui/gui_manager.h"
#include "app/gui/message_box.h"
#include "facade/game_facade.h"
#include "framework/core/KMiscTools.h"
#include "screens/retro/place_visit.h"
#include "tests/screens/flat_hub_window.h"
#include "tests/screens/layout_child.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kShown = 4;

class ShutPub : public screentest::FlatHubWindow {
protected:
    // A click on the shut pub at the time: what the message box says (empty for none).
    static std::string clickShutPubAt(int hour, int minute, const std::string& shot = {}) {
        setClock(hour, minute);
        openHub();
        if (state(kFlatPubShut) != kShown) return "(the pub is not shut)";
        if (!clickObject(kFlatPubShut)) return "(no shut pub to click)";
        frame(shot);
        return g_gui->messageBox() != nullptr ? g_gui->messageBox()->text : "";
    }
};

TEST_F(ShutPub, AClickBeforeNoonSaysWhenThePubOpensAndStaysAtHome) {
    for (const int hour : {8, 11}) {
        EXPECT_EQ(clickShutPubAt(hour, 59), "The pub opens at 12:00.") << hour << ":59";
        EXPECT_EQ(g_flat.place, kPlaceNone);
        EXPECT_EQ(g_flat.placeState, kVisitIdle);
    }
}

fs::path shotOf(int layout) {
    return fs::path(KMiscTools::getExecutableFolder()) / ("retro_pub_shut_said_layout_" + std::to_string(layout) + ".png");
}

TEST(ShutPubLayouts, TheShutPubSaysWhyInLayoutsZeroOneAndTwo) {
    screentest::expectShotInEveryLayout("ShutPubLayoutChild.DISABLED_SaysWhyInThisLayout", shotOf);
}

class ShutPubLayoutChild : public ShutPub {};

TEST_F(ShutPubLayoutChild, DISABLED_SaysWhyInThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through ShutPubLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    EXPECT_EQ(clickShutPubAt(10, 30, shotOf(layout).filename().string()), "The pub opens at 12:00.");
}

}  // namespace

// The shut pub before noon, through the window's events: a click on it says when it opens, as
// the shut bookies does, and the player stays at home; in the three GUI layouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/message_box.h"
#include "facade/game_facade.h"
#include "framework/core/KMiscTools.h"
#include "screens/retro/place_visit.h"
#include "tests/screens/flat_hub_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/drawn_texts.h"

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

// Out of hours, and at night when the street shows none of its fronts as buttons, a click where
// the bookies, the kebab house or the pub stands says why it is shut; the player stays home.
TEST_F(ShutPub, AClickOnAShutPlaceSaysWhyAtAnyHour) {
    const struct {
        int hour, minute;
        std::int32_t where;   // the place's day front: where it stands on the backdrop
        const char* said;
        const char* shot;
    } cases[] = {
        {2, 38, kFlatShopDay, "The bookies opens at 11:30.", "retro_shut_shop_night.png"},
        {2, 38, kFlatKebabDay, "The kebab house is shut from 22:00. It opens again at 08:00.", "retro_shut_kebab_night.png"},
        {2, 38, kFlatPubDay, "The pub opens at 12:00.", nullptr},
        {23, 10, kFlatPubDay, "The pub lets nobody in after 22:00. It opens again at 12:00.", nullptr},
        {10, 39, kFlatShopDay, "The bookies opens at 11:30.", "retro_shut_shop_morning.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " " + std::to_string(c.where));
        setClock(c.hour, c.minute);
        openHub();
        ASSERT_TRUE(clickObject(c.where));
        frame(c.shot ? c.shot : "");
        ASSERT_NE(g_gui->messageBox(), nullptr);
        EXPECT_EQ(g_gui->messageBox()->text, c.said);
        EXPECT_EQ(g_flat.place, kPlaceNone);
        EXPECT_EQ(g_flat.placeState, kVisitIdle);
    }
}

// With the messages spoken, as on a first run, the message box shows nothing: the room writes
// why the place is shut where it was clicked, for the time a message shows.
TEST_F(ShutPub, WithSpokenMessagesTheRoomStillWritesWhyAPlaceIsShut) {
    g_appSettings.spokenMessages = 1;
    setClock(11, 45);
    openHub();
    testsupport::DrawnTexts drawn;
    ASSERT_TRUE(clickObject(kFlatPubShut));
    frame();
    drawn.clear();
    frame("retro_shut_pub_spoken.png");
    EXPECT_TRUE(drawn.drew("The pub opens at 12:00."));
    EXPECT_EQ(g_flat.placeState, kVisitIdle);
    g_appSettings.spokenMessages = 0;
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

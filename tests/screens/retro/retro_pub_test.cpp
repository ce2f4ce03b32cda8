// The pub entered from the hub as a player enters it: its evening passes and its card is dealt,
// and the card comes to rest clear of the fruit machine, the money in sight; shot in each layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/gui/sprite.h"
#include "facade/game_facade.h"
#include "screens/retro/fruit_machine.h"
#include "screens/retro/place_activities.h"
#include "tests/screens/flat_hub_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/drawn_texts.h"

namespace {

constexpr std::int32_t kPubOpen = 932, kPubEvening = 944;

std::filesystem::path pubShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("retro_pub_card_layout_" + std::to_string(layout) + ".png");
}

class RetroPub : public screentest::FlatHubWindow {
protected:
    // From the hub into the pub at eight in the evening, until its card is dealt and applied.
    static void spendTheEvening() {
        setClock(20, 0);
        openHub();
        ASSERT_TRUE(clickObject(kPubEvening) || clickObject(kPubOpen));
        ASSERT_TRUE(framesUntil([] { return g_flat.place == kPlacePub && g_flat.placeState == kVisitAtPlace; }, 20000));
        ASSERT_TRUE(framesUntil([] { return g_activity.pub.counter == 101; }, 60000)) << "counter " << g_activity.pub.counter;
        frame();
    }
    static int cardFaceWidth() {
        Sprite face;
        return face.load("gfx/oldschool/cardsx4b.png", 255) ? face.width() : 0;
    }
};

// The card stands beside the pack where the window is wide enough, else over the pack: never over
// the machine's reels, lamps and win line. The money stays on show over the pub's veil.
TEST_F(RetroPub, TheCardRestsClearOfTheFruitMachineAndTheMoneyIsShown) {
    testsupport::DrawnTexts drawn;
    spendTheEvening();
    if (HasFatalFailure()) return;
    const int faceW = cardFaceWidth();
    ASSERT_GT(faceW, 0);
    const FruitLayout machine = FruitLayout::forSize(g_gameWidth, g_gameHeight);
    EXPECT_LE(g_flat.cardPanelX + faceW, machine.bodyX) << "card at " << g_flat.cardPanelX;
    EXPECT_GE(g_flat.cardPanelX, 50) << "the card never leaves the pack's left edge";
    drawn.clear();
    frame();
    EXPECT_TRUE(drawn.drew(GameFacade::playerCashText(1))) << GameFacade::playerCashText(1);
}

// Where the card rests by window width: beside the pack (its width + 55) when there is room, else
// as far right as the machine allows, never left of the pack.
TEST(RetroPubCard, RestsBesideThePackOrShortOfTheMachine) {
    const struct {
        int width, height, face, rest;
    } cases[] = {
        {1920, 1080, 460, 515},   // room beside the pack
        {1280, 720, 460, 380},    // short of the machine at 1280 - 430
        {1024, 768, 460, 124},    // short of the machine at 1024 - 430
        {800, 600, 460, 50},      // never left of the pack
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pubCardRestX(c.face, c.width, c.height), c.rest) << c.width << "x" << c.height;
    }
}

TEST(RetroPubLayouts, ThePubIsShotInEachLayout) {
    screentest::expectShotInEveryLayout("RetroPubLayoutChild.DISABLED_Shot", pubShot);
}

class RetroPubLayoutChild : public RetroPub {};

TEST_F(RetroPubLayoutChild, DISABLED_Shot) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RetroPubLayouts";
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    spendTheEvening();
    if (HasFatalFailure()) return;
    const FruitLayout machine = FruitLayout::forSize(g_gameWidth, g_gameHeight);
    EXPECT_LE(g_flat.cardPanelX + cardFaceWidth(), machine.bodyX);
    frame(pubShot(std::atoi(expected)).filename().string());
}

}  // namespace

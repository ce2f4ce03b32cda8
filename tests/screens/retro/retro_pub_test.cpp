// The pub entered from the hub as a player enters it: its evening passes and its card is dealt,
// and the card comes to rest clear of the fruit machine, the money in sight; shot in each layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/gui/sprite.h"
#include "facade/game_facade.h"
#include "screens/retro/fruit_machine.h"
#include "screens/retro/place_activities.h"
#include "tests/screens/flat_hub_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/held_clock.h"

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

// Left alone in the pub after its evening, the room is drawn only as often as the machine's
// lamps change: between drawn frames it waits at least the pattern's step while the ladder climbs
// and the hub's blink-and-clock pace while it stands, and the climb still shows every lamp.
TEST_F(RetroPub, TheIdleMachineIsDrawnAsOftenAsItsLampsChange) {
    spendTheEvening();
    if (HasFatalFailure()) return;
    ASSERT_EQ(fruitMachine().state, FruitState::Idle);
    g_gui->setIdlePacing(true);
    pushMouse(g_gameWidth / 2, 8, 0);
    frame();
    std::vector<std::uint32_t> climbGaps, stillGaps;
    std::vector<int> climbLit;
    std::uint32_t drawnAt = 0;
    // The clock is held and stepped in frames of 40 ms, shorter than the lamps' step: which frames
    // are drawn, and which lamps each shows, is the clock's doing and not the machine's.
    const testsupport::HeldClock clock;
    constexpr std::uint32_t kFrame = 40;
    for (std::uint32_t t = 0; t < 8000; t += kFrame) {
        clock.step(kFrame);
        const bool climbs = fruitMachine().ladderClimbs();
        const int stepBefore = fruitMachine().patternStep;
        frame();
        if (g_gui->idleFrame()) continue;
        // Taken where the frame decides to draw: a busy machine may hold a frame up anywhere
        // before that point, which moves its start but not its decision.
        const std::uint32_t decided = g_gui->drawnAt();
        if (drawnAt != 0) (climbs ? climbGaps : stillGaps).push_back(decided - drawnAt);
        drawnAt = decided;
        if (climbs && stepBefore <= 4 && fruitMachine().patternStep == stepBefore + 1)
            climbLit.push_back(static_cast<int>(std::count(fruitMachine().ladderLamp.begin(), fruitMachine().ladderLamp.end(), 1)));
    }
    g_gui->setIdlePacing(false);
    ASSERT_GE(climbGaps.size(), 5u);
    ASSERT_GE(stillGaps.size(), 5u);
    for (std::uint32_t gap : climbGaps) EXPECT_GE(gap, 150u);
    for (std::uint32_t gap : stillGaps) EXPECT_GE(gap, 250u);
    // Every count of lit lamps from none to four shows on its own frame during the climbs.
    for (int lit = 0; lit <= 4; ++lit)
        EXPECT_NE(std::find(climbLit.begin(), climbLit.end(), lit), climbLit.end()) << lit << " lamps never shown";
}

// While the veil darkens the room on the way to the pub, each frame draws the room's backdrop
// under it; once at the pub the veil is opaque and the frames leave the backdrop out, and the
// room's clock panel under the veil is not drawn: the clock is written once a frame, over it.
TEST_F(RetroPub, TheOpaqueVeilHidesTheRoomWithoutDrawingIt) {
    testsupport::DrawnTexts drawn;
    setClock(20, 0);
    openHub();
    ASSERT_TRUE(clickObject(kPubEvening) || clickObject(kPubOpen));
    int fadingFrames = 0;
    while (g_flat.place == kPlacePub && g_flat.placeState == kVisitLeaving && fadingFrames < 2000) {
        frame();
        if (g_flat.placeState != kVisitLeaving) break;
        EXPECT_TRUE(g_gui->backdropDrawnLastFrame()) << "fading frame " << fadingFrames;
        ++fadingFrames;
    }
    EXPECT_GT(fadingFrames, 3);
    ASSERT_TRUE(framesUntil([] { return g_flat.place == kPlacePub && g_flat.placeState == kVisitAtPlace; }, 20000));
    for (int n = 0; n < 5; ++n) {
        drawn.clear();
        frame();
        ASSERT_EQ(g_flat.placeState, kVisitAtPlace);
        EXPECT_FALSE(g_gui->backdropDrawnLastFrame()) << "frame " << n << " at the pub";
        // The evening moves the clock during a frame: the clock is told by where it is written.
        const auto atClock = [](const testsupport::DrawnText& t) { return t.x == 17.0f && t.y == 24.0f; };
        EXPECT_EQ(std::count_if(drawn.all().begin(), drawn.all().end(), atClock), 1) << "frame " << n << " at the pub";
    }
}

// Entering at 14:40, the pub's card first says how long the evening lasts, in the pub's words,
// and only then do its hours pass; the stats and money stay drawn over the veil meanwhile.
TEST_F(RetroPub, ThePubSaysHowLongTheEveningLastsBeforeItsHoursPass) {
    setClock(14, 40);
    openHub();
    ASSERT_TRUE(clickObject(kPubOpen));
    ASSERT_TRUE(framesUntil([] { return g_flat.place == kPlacePub && g_flat.placeState == kVisitAtPlace; }, 20000));
    const int entered = minuteOfDay();
    testsupport::DrawnTexts drawn;
    bool toldBeforeTheClockMoved = false;
    ASSERT_TRUE(framesUntil([&] {
        if (minuteOfDay() != entered) return true;
        // No drink bought yet: nothing of the panels blinks.
        if (!drawn.all().empty()) {
            EXPECT_TRUE(drawn.drew("Food") && drawn.drew("Drink")) << "the stats over the veil";
            EXPECT_TRUE(drawn.drew(GameFacade::playerCashText(1))) << "the money over the veil";
        }
        for (const testsupport::DrawnText& t : drawn.all())
            if (t.text.find(" hours untill ") != std::string::npos || t.text.find(" hours before ") != std::string::npos ||
                t.text.find("(aprox 11 hours)") != std::string::npos)
                toldBeforeTheClockMoved = true;
        drawn.clear();
        return false;
    }, 30000));
    EXPECT_TRUE(toldBeforeTheClockMoved) << "the clock moved from " << entered << " before the card said 11 hours";
    EXPECT_GE(g_activity.pub.revealedLength, static_cast<int>(g_activity.pubIntroLength));
    EXPECT_EQ(g_activity.hoursLeft, 11);
    frame("retro_pub_told.png");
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

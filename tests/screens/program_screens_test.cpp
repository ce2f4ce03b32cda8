// The screens the program installs for the shell: its start-up set-up installs them, and each of
// their answers is the screens' own (the turns, the day flow, the race view's start, the menu
// bar's questions), seen through the shell where the shell asks.
#include <gtest/gtest.h>

#include "app/menu_bar.h"
#include "facade/views/people_views.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"
#include "race3d/view/race_view.h"
#include "screens/common/screen_state.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/screen_window.h"

namespace {

using screentest::ScreenWindow;

constexpr int kUnnamedText = 896;

class ProgramScreensTest : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (IsSkipped()) return;
        registerScreens();
    }
    void TearDown() override {
        g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
        setCurrentPlayer(1);
        g_turnFirstPlayer = 1;
        g_daySkip = DaySkipState{};
        endGame();
        g_gui->clearHistory();
        setScreen(kScreenMainMenu);
    }
    // The player's first yard horse, taken from the world when the yard has none.
    static gc::horse* firstYardHorse() {
        gc::trainer* t = GameFacade::playerTrainer(1);
        if (t == nullptr) return nullptr;
        for (gc::horseSlot* slot : gWorld.horseSlots) {
            if (!t->yard.empty()) break;
            if (slot && slot->holdsHorse()) t->addHorse(slot, 0, false, nullptr);
        }
        return t->yard.empty() ? nullptr : t->yard[0].horse;
    }
};

TEST_F(ProgramScreensTest, TheProgramsSetUpInstallsTheScreensLibrarysAnswers) {
    installScreenServices(nullptr);
    registerScreens();
    EXPECT_EQ(&screenServices(), &programScreens());
}

TEST_F(ProgramScreensTest, TheTurnsAreTheScreensPlayerRotation) {
    ScreenServices& s = screenServices();
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 3);
    setCurrentPlayer(2);
    EXPECT_EQ(s.currentPlayer(), 2);
    EXPECT_EQ(s.followingPlayer(), 3);
    s.nextPlayer();
    EXPECT_EQ(s.currentPlayer(), 3);
    EXPECT_EQ(s.followingPlayer(), 1);   // after the last comes the first
    g_turnFirstPlayer = 2;
    s.firstPlayerCurrent();
    EXPECT_EQ(s.currentPlayer(), 2);
    s.advanceTurn();
    EXPECT_EQ(g_turnFirstPlayer, 3);
    EXPECT_EQ(s.currentPlayer(), 3);
    s.advanceTurn();
    EXPECT_EQ(s.currentPlayer(), 1);
}

// The bar's next-player button shows while another player follows; a click moves the turn on.
TEST_F(ProgramScreensTest, TheMenuBarsNextPlayerIsTheScreensFollowingPlayer) {
    startGame("Ann Player");
    ASSERT_TRUE(GameFacade::gameRunning());
    open(kScreenStableMenu);
    EXPECT_EQ(g_gui->findButton(menubar::kButtonNextPlayer), nullptr);
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 2);
    setCurrentPlayer(1);
    open(kScreenStableMenu);
    ASSERT_NE(g_gui->findButton(menubar::kButtonNextPlayer), nullptr);
    EXPECT_EQ(g_gui->findButton(menubar::kButtonNextPlayer)->state, 4);
    ASSERT_TRUE(clickButton(menubar::kButtonNextPlayer));
    frame();
    EXPECT_EQ(currentPlayer(), 2);
    EXPECT_EQ(g_screenId, kScreenStableMenu);
}

TEST_F(ProgramScreensTest, TheDayFlowIsTheScreensDayFlow) {
    startGame("Ann Player");
    ASSERT_TRUE(GameFacade::gameRunning());
    ScreenServices& s = screenServices();
    // The new day of the betting and life mode opens on the stable menu, the screens' day begun.
    g_stableTab = 5;
    setScreen(kScreenMainMenu);
    s.newDay();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_GE(g_raceDayMeeting, 1);
    // Going racing picks the day's next race for the hub.
    s.goRacing();
    EXPECT_EQ(g_screenId, kScreenRaceDay);
    std::int32_t meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    EXPECT_GT(meeting, 0);
    // A counted skip goes on while days remain, counting them down.
    g_daySkip = DaySkipState{};
    g_daySkip.kind = kDaySkipCounted;
    g_daySkip.count = 1;
    s.skipDayCheck();
    EXPECT_EQ(g_daySkip.kind, kDaySkipCounted);
    EXPECT_EQ(g_daySkip.count, 0);
    EXPECT_EQ(g_daySkip.done, 1);
    s.skipDayCheck();
    EXPECT_EQ(g_daySkip.kind, kDaySkipNone);
    // The race view starts a live race only where races are shown in 3D.
    setScreen(kScreenRaceDay);
    EXPECT_EQ(s.startLiveRace(), racesIn3D());
    EXPECT_EQ(g_screenId, racesIn3D() ? kScreenRaceView : kScreenRaceDay);
    // The stable tabs remember the one clicked.
    s.stableTabChosen(4);
    EXPECT_EQ(g_stableTab, 4);
    // No yard horse of the betting player runs: no days to a next run.
    bool runsTomorrow = true;
    EXPECT_FALSE(s.daysToNextRun(runsTomorrow));
    EXPECT_FALSE(runsTomorrow);
    EXPECT_EQ(g_daySkip.count, kNoRunFound);
}

// On a season's first day a yard horse without its name holds the day: Go says so and the
// stable menu stays; named, the day goes on.
TEST_F(ProgramScreensTest, AnUnnamedYardHorseOnTheSeasonsFirstDayHoldsGoRacing) {
    startGame("Ann Player");
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_TRUE(GameFacade::isSeasonStartDay());
    gc::horse* h = firstYardHorse();
    ASSERT_NE(h, nullptr);
    const std::string name = h->name;
    EXPECT_FALSE(screenServices().yardNeedsAttention());
    h->name = loc_text(kUnnamedText);
    EXPECT_TRUE(screenServices().yardNeedsAttention());
    open(kScreenStableMenu);
    g_frameInput = FrameInput{};
    g_frameInput.button = menubar::kTabGo;
    handleMenuBar();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_EQ(g_frameInput.button, 0);   // the click is spent
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_FALSE(g_gui->noMessageOpen());
    EXPECT_EQ(g_gui->messageBox()->text, "A horse in your yard needs your attention first.");
    g_gui->resetState();
    h->name = name;
    EXPECT_FALSE(screenServices().yardNeedsAttention());
    g_frameInput = FrameInput{};
    g_frameInput.button = menubar::kTabGo;
    EXPECT_TRUE(handleMenuBar());
    EXPECT_EQ(g_screenId, kScreenRaceDay);
    g_frameInput = FrameInput{};
}

}  // namespace

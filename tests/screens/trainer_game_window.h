// A trainer's game of one player in a real window on its first racing day, for the race-day
// screens' tests: the game started and the day begun as the day flow does, and the next race
// made current as the race-day hub makes it.
#pragma once

#include "app/game_flow.h"
#include "facade/game_facade.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/screen_window.h"

namespace screentest {

class TrainerGameWindow : public ScreenWindow {
protected:
    // The owner-trainer game; a suite may play another management game.
    virtual int gameMode() const { return 1; }
    void SetUp() override {
        ScreenWindow::SetUp();
        if (IsSkipped()) return;
        g_generalSettings.setGameMode(gameMode());
        g_generalSettings.setByte(flowsettings::kFlatOn, 1);
        startGame("Ann Trainer");
        ASSERT_TRUE(GameFacade::gameRunning());
        beginDayForScreens(false);
        g_turnFirstPlayer = 1;
        setCurrentPlayer(1);
    }
    void TearDown() override {
        // A message left open, or this screen under the next suite's, would take its clicks.
        if (g_gui) {
            g_gui->resetState();
            g_gui->clearHistory();
            setScreen(kScreenMainMenu);
        }
        endGame();
    }
    // Prepares the day's next race and makes it the current one; false when there is none.
    static bool makeNextRaceCurrent() {
        if (!GameFacade::prepareNextRace(&dayView())) return false;
        std::int32_t meeting = 0, race = 0;
        GameFacade::currentRaceIndices(meeting, race);
        g_generalSettings.setInt(racedaysettings::kCurrentMeeting, meeting);
        g_generalSettings.setInt(racedaysettings::kCurrentRace, race);
        return meeting > 0 && race > 0;
    }
    static RaceDayRace& currentRace() {
        return dayView()
            .meetings[g_generalSettings.getInt(racedaysettings::kCurrentMeeting)]
            .races[g_generalSettings.getInt(racedaysettings::kCurrentRace)];
    }
};

}  // namespace screentest

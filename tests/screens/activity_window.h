// The hub's panels and place activities in a real game window before the hub itself is there: a
// test-only screen whose handler draws the flat's backdrop under a veil and runs one activity a
// frame, so that SDL's events, the window's pump and GuiManager::update reach the activity as the
// hub's frame would.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "screens/retro/life_panels.h"
#include "screens/retro/place_activities.h"
#include "screens/retro/retro_pages.h"
#include "tests/screens/betting_game_window.h"

namespace screentest {

enum class Activity { kFood, kBeach, kPub, kBed, kGameOver, kYearSurvived };

// What the test screen runs and what the activity answered.
struct ActivityRun {
    Activity activity = Activity::kFood;
    bool blink = true;
    int leftCount = 0;          // frames on which the activity answered true
    bool periodChanged = false;
};
inline ActivityRun g_activityRun;

// An id no screen of the game uses.
inline constexpr ScreenId kActivityTestScreen = 960;

inline void activityTestSetup() {}

inline ScreenId activityTestHandle() {
    g_gui->drawImageFit("gfx/oldschool/bd/flat_day.jpg", 0, 0, g_gameWidth, g_gameHeight, 255);
    g_gui->fillRect(0, 0, static_cast<float>(g_gameWidth), static_cast<float>(g_gameHeight), 0x99000000u);
    ActivityRun& run = g_activityRun;
    // Once the player has left, the hub walks the figure home and runs the place no more.
    if (run.leftCount > 0) return kResultStay;
    bool left = false;
    switch (run.activity) {
    case Activity::kFood: left = drawFoodMenu(run.blink); break;
    case Activity::kBeach: left = drawBeachVisit(run.blink); break;
    case Activity::kPub: left = drawPubVisit(run.blink); break;
    case Activity::kBed: left = drawBedOptions(run.blink, run.periodChanged); break;
    case Activity::kGameOver: left = drawGameOver(run.blink); break;
    case Activity::kYearSurvived: left = drawYearSurvived(run.blink, run.periodChanged); break;
    }
    if (left) ++run.leftCount;
    return kResultStay;
}

class ActivityWindow : public BettingGameWindow {
protected:
    void SetUp() override {
        BettingGameWindow::SetUp();
        if (IsSkipped() || !g_gui || HasFatalFailure()) return;
        registerScreen(kActivityTestScreen, {{activityTestSetup, activityTestHandle, nullptr, true}, screennext::opens, screenbackdrop::paper, keepsItsView});
        g_activity = ActivityState{};
        g_flat.cardPanelX = -550;
        g_flat.place = kPlaceNone;
        g_flat.placeState = kVisitAtPlace;
        g_flat.walkerStanding = false;
    }

    // Opens the test screen on the activity: its setup pass and the first frame of the place.
    static void show(Activity activity, bool blink = true) {
        g_activityRun = ActivityRun{};
        g_activityRun.activity = activity;
        g_activityRun.blink = blink;
        open(kActivityTestScreen);
    }
    static int left() { return g_activityRun.leftCount; }

    static void setClock(int hour, int minute) {
        GameFacade::setPlayClock(hour, minute, static_cast<int>(KMiscTools::getMilliseconds()), 0);
    }
    static int clockMinutes() {
        int h = 0, m = 0, s = 0;
        GameFacade::getPlayClock(&h, &m, &s);
        return h * 60 + m;
    }
    // Exactly this much money in the player's pocket.
    static void setCash(std::int64_t pence) {
        const std::int64_t now = GameFacade::playerCash(1);
        if (now > pence) GameFacade::chargePlayer(1, static_cast<int>(now - pence));
        else if (now < pence) GameFacade::creditPlayer(1, static_cast<int>(pence - now), 0);
    }
    // Frames until the condition holds (at most limit frames); a typed card moves on a word a
    // frame rather than waiting out its 100 ms steps.
    static bool framesUntil(const std::function<bool()>& done, int limit, CardReveal* typing = nullptr,
                            const std::string& shot = {}) {
        for (int n = 0; n < limit; ++n) {
            if (done()) return true;
            if (typing) typing->revealTime = 0;
            frame(n + 1 == limit ? shot : std::string{});
        }
        return done();
    }
};

inline std::string activityShotName(const char* what, int layout) {
    return std::string("retro_activity_") + what + "_layout_" + std::to_string(layout) + ".png";
}

}  // namespace screentest

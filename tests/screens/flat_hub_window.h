// The hub flat over a seeded betting game: the play clock set and held, the hub opened through
// the shell, its objects clicked where the backdrop shows them, and frames run until the visit
// machine gets somewhere.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "app/gui/buttons.h"
#include "app/gui/gui_manager.h"
#include "framework/core/KMiscTools.h"
#include "screens/retro/flat_screen.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_pages.h"
#include "tests/screens/betting_game_window.h"

namespace screentest {

class FlatHubWindow : public BettingGameWindow {
protected:
    void SetUp() override {
        BettingGameWindow::SetUp();
        if (IsSkipped() || !g_gui || HasFatalFailure()) return;
        // The visit machine lives for the whole run: every test starts from a quiet room.
        g_flat.place = kPlaceNone;
        g_flat.placeState = kVisitIdle;
        g_flat.periodChangePending = false;
    }

    // The play clock at the time, held there.
    static void setClock(int hour, int minute) {
        GameFacade::setPlayClock(hour, minute, static_cast<int>(KMiscTools::getMilliseconds()), 0);
        pauseRetroClock();
        resetRetroClockStep();
    }
    static void openHub() { open(kScreenLifeSimHub); }
    static int period() { return g_gui->dayPhase(); }
    static std::int32_t state(std::int32_t id) { return g_gui->buttonState(id); }

    // The middle of an object as the backdrop places it, in GUI pixels.
    static bool objectCentre(std::int32_t id, std::int32_t& x, std::int32_t& y) {
        GuiButton* b = g_gui->findButton(id);
        if (!b) return false;
        const float sx = b->scaleX != 0 ? b->scaleX : 1, sy = b->scaleY != 0 ? b->scaleY : 1;
        x = static_cast<std::int32_t>((static_cast<float>(b->x) + static_cast<float>(b->picture.width()) / 2) * sx);
        y = static_cast<std::int32_t>((static_cast<float>(b->y) + static_cast<float>(b->picture.height()) / 2) * sy);
        return true;
    }
    static bool clickObject(std::int32_t id) {
        std::int32_t x = 0, y = 0;
        if (!objectCentre(id, x, y)) return false;
        clickAt(x, y);
        return true;
    }

    // Frames until the test holds or the time runs out; whether it held. The time is real time:
    // a walk takes at most a few steps a frame, however fast a test runs the game's clock. It runs
    // out only once as many frames have been drawn as 20 a second would draw in it, so a slow or
    // busy machine is given the frames a fast one gets.
    static bool framesUntil(const std::function<bool()>& done, std::uint32_t milliseconds = 30000,
                            const std::function<void()>& eachFrame = {}) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        const std::uint32_t fewestFrames = milliseconds / 50;
        for (std::uint32_t frames = 0; !done(); ++frames) {
            if (frames >= fewestFrames && std::chrono::steady_clock::now() > end) return false;
            frame();
            if (eachFrame) eachFrame();
        }
        return true;
    }

    // A place's panel leaves: by the back key as the panels take it, else as a panel that ended
    // the visit would.
    static void leavePlace() {
        pressEscape();
        frame();
        if (g_flat.placeState == kVisitAtPlace) setPlaceState(kVisitReturning);
    }

    static int minuteOfDay() {
        int h = 0, m = 0;
        GameFacade::getPlayClock(&h, &m, nullptr);
        return h * 60 + m;
    }
};

}  // namespace screentest

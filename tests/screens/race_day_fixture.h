// A game raced for some days without a view until today's next race has runners with form: the
// starting point of the race-day screens' window tests.
#pragma once

#include <set>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/raceday/race_day_state.h"
#include "tests/screens/screen_window.h"

namespace screentest {

class RaceDayWindow : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (!g_gui) return;
        startGame("Ann Player");
        ASSERT_TRUE(GameFacade::gameRunning());
        for (int day = 0; day < 80; ++day) {
            GameFacade::beginDay(&dayView(), false, true);
            if (day >= 10 && GameFacade::prepareNextRace(&dayView()) && runnersWithForm() >= 3) break;
            playRestOfDay();
        }
        std::int32_t meeting = 0, raceIndex = 0;
        GameFacade::currentRaceIndices(meeting, raceIndex);
        ASSERT_GT(meeting, 0);
        ASSERT_GT(raceIndex, 0);
        // As the hub leaves them for the screens it opens.
        g_generalSettings.setInt(racedaysettings::kCurrentMeeting, meeting);
        g_generalSettings.setInt(racedaysettings::kCurrentRace, raceIndex);
        g_firstRun = 0;
        resetRaceDayState();
    }
    // Races run unseen here; the suites after these find the program's screens installed.
    void TearDown() override {
        endGame();
        installScreenServices(&programScreens());
    }

    static int runnersWithForm() {
        std::int32_t meeting = 0, raceIndex = 0;
        GameFacade::currentRaceIndices(meeting, raceIndex);
        if (meeting <= 0 || raceIndex <= 0) return 0;
        const RaceDayRace& r = dayView().meetings[meeting].races[raceIndex];
        int count = 0;
        for (int i = 1; i <= r.runners; ++i) {
            HorseView v{};
            if (GameFacade::getHorseView(v, r.horseId[i]) && GameFacade::searchFormBookForHorse(&v, nullptr, 0, 0, 0, 0) > 0)
                ++count;
        }
        return count;
    }
    static RaceDayRace& race() {
        std::int32_t meeting = 0, raceIndex = 0;
        GameFacade::currentRaceIndices(meeting, raceIndex);
        return dayView().meetings[meeting].races[raceIndex];
    }
    // The current race made a field of n runners; the added runners are the horses of today's
    // other races (each horse once), then repeats of the race's own lines.
    static void growField(int n) {
        RaceDayRace& r = race();
        const int have = r.runners;
        ASSERT_GT(have, 0);
        std::set<std::int32_t> used(r.horseId + 1, r.horseId + have + 1);
        std::vector<std::pair<const RaceDayRace*, int>> others;
        const RaceDayData& day = dayView();
        for (int m = 1; m <= day.meetingCount && m < kBlockMeetingEntries; ++m)
            for (int k = 1; k < kBlockRaceEntries; ++k) {
                const RaceDayRace& o = day.meetings[m].races[k];
                if (&o == &r) continue;
                for (int i = 1; i <= o.runners && i < kBlockRunnerEntries; ++i)
                    if (o.horseId[i] != 0 && used.insert(o.horseId[i]).second) others.emplace_back(&o, i);
            }
        std::size_t next = 0;
        for (int i = have + 1; i <= n; ++i) {
            const RaceDayRace* from = &r;
            int at = (i - 1) % have + 1;
            if (next < others.size()) {
                from = others[next].first;
                at = others[next].second;
                ++next;
            }
            r.horseId[i] = from->horseId[at];
            r.jockeyId[i] = from->jockeyId[at];
            r.weight[i] = from->weight[at];
            r.draw[i] = static_cast<std::uint8_t>(i);
            r.priceText[i] = from->priceText[at];
            r.colourA[i] = from->colourA[at];
            r.colourB[i] = from->colourB[at];
        }
        r.runners = n;
    }
    // Runs the current race as the hub's Back does; its card is then the newest of the book.
    static void runCurrentRace() {
        static UnseenRaceScreens unseen;
        installScreenServices(&unseen);
        open(kScreenRaceDay);
        g_lastReleasedKey = kKeyBack;
        frame();
        ASSERT_EQ(g_screenId, kScreenRaceView);
        frame();
    }
    // Runs a pending rebuild and the held frame after it, so that the next frame reads input.
    static void settle() {
        for (int i = 0; i < 4 && g_redraw; ++i) frame();
        frame();
    }
};

}  // namespace screentest

// The game the race-day benchmarks time their screens in (tools only; needs a display).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/loc_text_table.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/screen_registry.h"
#include "tools/common/bench_game.h"

namespace benchfs = std::filesystem;
constexpr int kBenchRacedDays = 30;

// A new betting game in a window, raced for some days until its next race can be run, that race
// made a field of `field` runners by repeating its own lines, and left as the current race of
// the screens. False without a window or a race.
inline bool startRaceDayBenchGame(const char* tag, int field) {
    if (!openBenchGame(tag)) return false;
    for (int day = 0; day < kBenchRacedDays; ++day) {
        GameFacade::beginDay(&dayView(), false, true);
        playRestOfDay();
    }
    for (int tries = 0; tries < 20; ++tries) {
        GameFacade::beginDay(&dayView(), false, true);
        if (GameFacade::prepareNextRace(&dayView())) break;
        playRestOfDay();
    }
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    if (meeting <= 0 || race <= 0) return false;
    RaceDayRace& r = dayView().meetings[meeting].races[race];
    const int have = r.runners;
    if (have <= 0) return false;
    for (int i = have + 1; i <= field; ++i) {
        const int from = (i - 1) % have + 1;
        r.horseId[i] = r.horseId[from];
        r.jockeyId[i] = r.jockeyId[from];
        r.weight[i] = r.weight[from];
        r.priceText[i] = r.priceText[from];
        r.colourA[i] = r.colourA[from];
        r.colourB[i] = r.colourB[from];
    }
    r.runners = field;
    g_generalSettings.setInt(racedaysettings::kCurrentMeeting, meeting);
    g_generalSettings.setInt(racedaysettings::kCurrentRace, race);
    return true;
}

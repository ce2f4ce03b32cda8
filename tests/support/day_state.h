// Where a running game stands after some days, for tests that play the same days two ways.
#pragma once

#include <cstdint>

#include "facade/game_facade.h"
#include "facade/views/people_views.h"
#include "model/game/game_state.h"
#include "model/programme/day.h"

namespace testsupport {

struct DayState {
    int today = 0;
    int year = 0;
    std::int64_t cash = 0;       // player 1's
    int windowFirstDay = 0;      // day of the year of the entries window's first day
    int windowDays = 0;
    int formCards = 0;
};

inline DayState dayStateNow() {
    DayState s;
    s.today = gGame.today;
    s.year = gGame.yearNumber;
    static TrainerView view{};
    if (GameFacade::gameRunning() && GameFacade::getPlayerView(&view, nullptr, 1)) s.cash = view.cash;
    s.windowFirstDay = gEntries.firstDay() ? gEntries.firstDay()->dayOfYear : 0;
    s.windowDays = GameFacade::gameRunning() ? GameFacade::programmeDayCount() : 0;
    s.formCards = static_cast<int>(gFormBook.cardCount());
    return s;
}

}  // namespace testsupport

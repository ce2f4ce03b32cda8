// One season of a new game played through the facade without the view, each race handed to the
// caller before and after it runs; the suites that hold a season's figures against real racing
// share it.
#pragma once

#include <memory>

#include "facade/game_facade.h"

namespace testsupport {

// More days than any season has.
constexpr int kSeasonDayLimit = 400;

template <typename Before, typename After>
void playSeasonRaces(Before&& before, After&& after) {
    auto block = std::make_unique<RaceDayData>();
    bool ended = false;
    for (int day = 0; day < kSeasonDayLimit && !ended; ++day) {
        GameFacade::beginDay(block.get(), true, true);
        while (GameFacade::prepareNextRace(block.get())) {
            before();
            GameFacade::finishRace(block.get(), 0, true);
            after();
        }
        GameFacade::endDay(&ended);
    }
}

}  // namespace testsupport

// A small home-region world for the racing-rules tests: season, today and game mode, put back
// as they were when the test ends.
#pragma once

#include "model/game/game_state.h"
#include "model/world/world.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

namespace rulestest {

class RulesWorld : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        addLongNamedRegions(4);
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatOnly;
        gGame.yearNumber = 1;
        setSeason(60, 300);
        gGame.today = 100;
    }

    // The home region's season for the game's racing code.
    static void setSeason(int start, int end) {
        gWorld.setSeason(gGame.homeRegion, gGame.racingCode, start, end);
    }
};

}  // namespace rulestest

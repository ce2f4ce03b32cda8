// A small home-region world for the racing-rules tests: season, today and game mode, put back
// as they were when the test ends.
#pragma once

#include "model/game/game_state.h"
#include "model/world/world.h"

#include <gtest/gtest.h>

namespace rulestest {

class RulesWorld : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {gGame.gameMode, gGame.homeRegion, gGame.racingCode, gGame.today,
                  gGame.yearNumber, gGame.currentMeeting};
        gWorld.clear();
        gWorld.addRegion("Region one", "ONE", "one");
        gWorld.addRegion("Region two", "TWO", "two");
        gWorld.addRegion("Region three", "THREE", "three");
        gWorld.addRegion("Region four", "FOUR", "four");
        gWorld.sizeRegionTables(4);
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatOnly;
        gGame.yearNumber = 1;
        setSeason(60, 300);
        gGame.today = 100;
    }
    void TearDown() override {
        gWorld.clear();
        gGame.gameMode = saved_.gameMode;
        gGame.homeRegion = saved_.homeRegion;
        gGame.racingCode = saved_.racingCode;
        gGame.today = saved_.today;
        gGame.yearNumber = saved_.yearNumber;
        gGame.currentMeeting = saved_.currentMeeting;
    }

    // The home region's season for the game's racing code.
    static void setSeason(int start, int end) {
        gWorld.setSeason(gGame.homeRegion, gGame.racingCode, start, end);
    }

private:
    struct Saved {
        int gameMode, homeRegion, racingCode, today, yearNumber;
        std::int16_t currentMeeting;
    } saved_{};
};

}  // namespace rulestest

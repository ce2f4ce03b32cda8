// A fixture for the football tests: the betting mode, a teams file in a scratch data folder,
// the global league and sports paper emptied before and after, and a world with one player
// trainer to receive coupon winnings.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/game/play_clock.h"
#include "model/news/football_league.h"
#include "model/news/newspaper.h"
#include "model/people/trainer.h"
#include "model/stable/map_location.h"
#include "model/world/world.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace footballtest {

// "1", "A", "B", ...: a teams file of divisions of the given sizes, teams named D<d>T<t>.
inline std::string teamsFileOfSizes(const std::vector<int>& sizes) {
    std::string text;
    for (std::size_t d = 0; d < sizes.size(); ++d) {
        text += std::to_string(d + 1) + "\r\n";
        for (int t = 1; t <= sizes[d]; ++t) text += "D" + std::to_string(d + 1) + "T" + std::to_string(t) + "\r\n";
    }
    return text;
}

class FootballFixture : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        gGame.gameMode = gc::kBettingLifeMode;
        gGame.today = 40;
        gGame.homeRegion = 1;
        gGame.playerCount = 1;
        gSiteSettings.difficulty = 3;
        gWorld.addRegion("Home", "Home", "Home");
        gWorld.sizeRegionTables(1);
        player_ = gc::trainer::trainerForPlayer(1, 0);
        gWorld.regions[0].trainers.push_back(player_.get());
        gWorld.firstPlayerTrainer = 1;
        resetLeague();
        gNewsB.clearAll();
        gPlayClock.set(9, 0, 0, 0);
        seedRandom(20240601u);
    }

    void TearDown() override {
        resetLeague();
        gNewsB.clearAll();
        TestWorld::TearDown();
        player_.reset();
    }

    static void resetLeague() {
        gFootballLeague.clear();
        gFootballLeague.resetSchedule();
        gFootballLeague.fixtures.clear();
        gc::footballLeague::goalSignal = false;
    }

    void writeTeams(const std::string& text) {
        std::filesystem::create_directories(dir_.path() / "db" / "_fb");
        testsupport::writeFile(dir_.path() / "db" / "_fb" / "teams.db", text);
    }

    // Loads the global league from a teams file of these division sizes.
    void loadLeague(const std::vector<int>& sizes) {
        writeTeams(teamsFileOfSizes(sizes));
        gFootballLeague.loadTeams(dir_.prefix());
    }

    // Sets the play clock to a time of day.
    static void clockAt(int h, int m, int s) { gPlayClock.set(h, m, 0, s); }

    testsupport::TempDir dir_;
    std::unique_ptr<gc::trainer> player_;
};

}  // namespace footballtest

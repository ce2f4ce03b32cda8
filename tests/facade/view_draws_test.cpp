// The views the screens read leave the game's draws alone: a player who reads the paper's horse
// pages, the stable's finance page or a horse's value meets the same races as one who does not,
// and a view read twice on one day reads the same.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/owned_horse_entry_view.h"
#include "facade/views/stable_view.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/stable/stable.h"
#include "model/game/game_state.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/facade/race_result_hash.h"
#include "tests/support/run_tool.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr unsigned kSeed = 20261229u;
constexpr unsigned kReadSeed = 4242u;
constexpr int kDaysBefore = 3;
constexpr const char* kChildVariable = "CORVANEL_VIEW_DRAWS_CHILD";

class ViewDraws : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        holdSeed(true);
        seedRandom(kSeed);
        startGame({gc::kOwnerGameMode, 1000, "Player"});
        auto block = std::make_unique<RaceDayData>();
        for (int d = 0; d < kDaysBefore; ++d) raceDay(block.get());
    }
    static void TearDownTestSuite() {
        endGame();
        holdSeed(false);
    }

    // Every view these tests read, as the screens read them through the facade.
    static void readViews() {
        auto horse = std::make_unique<HorseView>();
        auto entry = std::make_unique<OwnedHorseEntryView>();
        StableView stable{};
        const int horses = static_cast<int>(gWorld.horseSlots.size());
        for (int id = 1; id <= horses; ++id) {
            GameFacade::getHorseView(*horse, id);
            GameFacade::HorseConditionBars bars{};
            GameFacade::horseConditionBars(id, bars);
            std::array<int, GameFacade::kHorseStatBars> stats{};
            GameFacade::horseStatBars(id, stats);
            GameFacade::horseValue(id);
            GameFacade::getRegionHorseView(*horse, id, 1);
        }
        for (int n = 1; n <= 40; ++n) {
            GameFacade::getLegendView(*horse, n);
            GameFacade::getOwnedHorseEntry(*entry, n, 0);
        }
        for (int id = 1; id <= 400; ++id) GameFacade::getStableView(stable, id);
    }

    // The next day played whole, its results hashed race by race.
    static std::string nextDayResults() {
        auto block = std::make_unique<RaceDayData>();
        testsupport::ResultHash hash;
        int races = 0;
        GameFacade::beginDay(block.get(), true, true);
        while (GameFacade::prepareNextRace(block.get())) {
            const int m = gGame.currentMeeting;
            const int r = gGame.currentDay->meetingAt(m)->nextRace;
            GameFacade::finishRace(block.get(), 0, true);
            if (!gRaceEngine.finished()) continue;
            ++races;
            testsupport::hashRaceResult(hash, m, r);
        }
        bool ended = false;
        GameFacade::endDay(&ended);
        return std::to_string(races) + " races " + hash.hex();
    }
};

// The generator where the views leave it: its next draws, from a known seed.
TEST_F(ViewDraws, TheScreensViewsTakeNoneOfTheGamesDraws) {
    seedRandom(kReadSeed);
    readViews();
    const int after[3] = {randInt(32768), randInt(32768), randInt(32768)};
    seedRandom(kReadSeed);
    const int untouched[3] = {randInt(32768), randInt(32768), randInt(32768)};
    EXPECT_EQ(after[0], untouched[0]);
    EXPECT_EQ(after[1], untouched[1]);
    EXPECT_EQ(after[2], untouched[2]);
}

TEST_F(ViewDraws, AViewReadTwiceOnOneDayReadsTheSame) {
    auto first = std::make_unique<HorseView>();
    auto second = std::make_unique<HorseView>();
    int horsesRead = 0;
    const int horses = static_cast<int>(gWorld.horseSlots.size());
    for (int id = 1; id <= horses; ++id) {
        if (!GameFacade::getHorseView(*first, id)) continue;
        ASSERT_TRUE(GameFacade::getHorseView(*second, id));
        ++horsesRead;
        SCOPED_TRACE(testing::Message() << "horse " << id);
        EXPECT_EQ(first->headLadReport, second->headLadReport);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(first->trainerNotes[k], second->trainerNotes[k]);
            EXPECT_EQ(first->trip[k], second->trip[k]);
        }
        EXPECT_EQ(GameFacade::horseValue(id), GameFacade::horseValue(id));
    }
    EXPECT_GT(horsesRead, 100);
    const int stableId = GameFacade::playerTrainer(1) != nullptr && GameFacade::playerTrainer(1)->stable() != nullptr
                             ? GameFacade::playerTrainer(1)->stable()->id
                             : 0;
    ASSERT_NE(stableId, 0);
    StableView a{}, b{};
    ASSERT_TRUE(GameFacade::getStableView(a, stableId));
    ASSERT_TRUE(GameFacade::getStableView(b, stableId));
    EXPECT_EQ(a.upkeep, b.upkeep);
    EXPECT_EQ(a.valueB, b.valueB);
}

// Two runs of one seeded game, each in a process of its own (a new game begun after another in
// the same process does not play quite as one begun fresh): one reads every view before the
// next day, the other does not; the day's races come out the same.
TEST_F(ViewDraws, ReadingTheViewsBetweenTwoDaysLeavesTheNextDaysResultsAsTheyWere) {
    if (const char* child = std::getenv(kChildVariable)) {
        if (std::string(child) == "read") readViews();
        std::printf("results: %s\n", nextDayResults().c_str());
        return;
    }
    const testsupport::TempDir scratch;
    std::string results[2];
    const char* modes[2] = {"plain", "read"};
    for (int k = 0; k < 2; ++k) {
        const std::filesystem::path output = scratch.path() / (std::string(modes[k]) + ".out");
        setenv(kChildVariable, modes[k], 1);
        const int status = testsupport::runTool(
            {"/proc/self/exe", "--gtest_filter=ViewDraws.ReadingTheViewsBetweenTwoDaysLeavesTheNextDaysResultsAsTheyWere"},
            output.string());
        unsetenv(kChildVariable);
        const std::string text = testsupport::readFile(output);
        ASSERT_EQ(status, 0) << text;
        const auto at = text.find("results: ");
        ASSERT_NE(at, std::string::npos) << text;
        results[k] = text.substr(at, text.find('\n', at) - at);
    }
    EXPECT_NE(results[0].find(" races "), std::string::npos);
    EXPECT_EQ(results[0], results[1]) << "the day after the views were read played otherwise";
}

}  // namespace

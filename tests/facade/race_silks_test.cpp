// The silks of the shipped world's races as the cards and the race view get them: no two
// trainers' runners of a race in one jersey, one trainer's runners all in its colours.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "facade/views/horse_view.h"
#include "tests/facade/new_game_fixture.h"

namespace {

class RaceSilks : public testsupport::NewGameFixture {
protected:
    // As the program starts a game: the colours drawn from the 82 designs a player chooses among.
    static void SetUpTestSuite() {
        testsupport::NewGameSetup setup;
        setup.gameMode = 7;
        setup.colourCount = 82;
        startGame(setup);
    }
    static void TearDownTestSuite() { endGame(); }
};

TEST_F(RaceSilks, NoTwoTrainersRunnersOfARaceWearOneJersey) {
    auto block = std::make_unique<RaceDayData>();
    int races = 0;
    for (int day = 0; day < 3; ++day) {
        GameFacade::beginDay(block.get(), false, true);
        for (int m = 1; m <= block->meetingCount; ++m)
            for (int r = 1; r <= block->meetings[m].raceCount; ++r) {
                const RaceDayRace& race = block->meetings[m].races[r];
                if (race.runners < 2) continue;
                ++races;
                std::map<int, int> trainerOfJersey, jerseyOfTrainer, capOfTrainer;
                for (int i = 1; i <= race.runners; ++i) {
                    SCOPED_TRACE("day " + std::to_string(day) + ", meeting " + std::to_string(m) + ", race " +
                                 std::to_string(r) + ", runner " + std::to_string(i));
                    HorseView view{};
                    ASSERT_TRUE(GameFacade::getHorseView(view, race.horseId[i]));
                    const int trainer = view.trainerId, jersey = race.colourA[i];
                    EXPECT_GE(jersey, 1);
                    EXPECT_LT(jersey, 82);
                    const auto mine = jerseyOfTrainer.emplace(trainer, jersey).first;
                    capOfTrainer.emplace(trainer, race.colourB[i]);
                    EXPECT_EQ(mine->second, jersey) << "one trainer's runners wear one jersey";
                    EXPECT_EQ(capOfTrainer[trainer], race.colourB[i]) << "and one cap";
                    const auto worn = trainerOfJersey.emplace(jersey, trainer).first;
                    EXPECT_EQ(worn->second, trainer) << "jersey " << jersey << " is another trainer's";
                }
            }
        bool ended = false;
        while (GameFacade::prepareNextRace(block.get())) GameFacade::finishRace(block.get(), 1, true);
        GameFacade::endDay(&ended);
    }
    EXPECT_GT(races, 10);
}

}  // namespace

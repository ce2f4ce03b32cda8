// The race the shop's result television shows: the one run before the current race.
#include <gtest/gtest.h>

#include <utility>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/programme/day.h"
#include "tests/facade/new_game_fixture.h"

namespace {

class RetroShopOps : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({gc::kBettingLifeMode, 1000, nullptr}); }
    static void TearDownTestSuite() {
        gGame.currentDay = nullptr;
        endGame();
    }
    void TearDown() override { gGame.currentDay = nullptr; }
};

TEST_F(RetroShopOps, ThePreviousRaceIsTheOneRunBeforeTheCurrentOne) {
    gc::day d;
    makeDay(d, {{5, 5, 5}, {6, 6, 6}});
    gGame.currentDay = &d;
    // Races alternate between the meetings: with meeting 2 current, meeting 1 ran last.
    const struct {
        int currentMeeting, nextRace1, nextRace2;
        std::pair<int, int> previous;
    } cases[] = {{2, 3, 2, {1, 2}}, {1, 3, 3, {2, 2}}, {2, 2, 1, {1, 1}}, {1, 1, 1, {2, 1}}};
    for (const auto& c : cases) {
        gGame.currentMeeting = static_cast<std::int16_t>(c.currentMeeting);
        d.meetings[0].nextRace = c.nextRace1;
        d.meetings[1].nextRace = c.nextRace2;
        int meeting = 0, race = 0;
        GameFacade::previousRaceIndices(meeting, race);
        EXPECT_EQ(std::make_pair(meeting, race), c.previous) << c.currentMeeting << " " << c.nextRace1 << " " << c.nextRace2;
    }
    gGame.currentDay = nullptr;
    int meeting = 0, race = 0;
    GameFacade::previousRaceIndices(meeting, race);
    EXPECT_EQ(race, 1);
}

}  // namespace

// The betting market of a played-in betting game: once the horses carry the form of some weeks of
// racing, the bookmaker still tells the runners of a race apart. Seeded games, a distribution
// check over the races of the days after the warm-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/programme/day.h"
#include "model/programme/meeting.h"
#include "model/racing/race.h"
#include "tests/facade/new_game_fixture.h"

namespace {

constexpr int kWarmUpDays = 56;
constexpr int kCountedDays = 2;
constexpr int kMaxDaySteps = 200;

class MarketSpread : public testsupport::NewGameFixture {
protected:
    void SetUp() override { holdSeed(true); }
    void TearDown() override {
        holdSeed(false);
        if (game) endGame();
    }

    struct Tally {
        int races = 0;
        int oneForAll = 0;       // every runner on one price
        int halfOnOne = 0;       // more than half the field on one price
    };

    // Plays the warm-up days as the shell's catch-up does, then tallies the prices of every race
    // of the following days as it comes up to be run.
    void play(unsigned seed, Tally& tally) {
        seedRandom(seed);
        startGame({gc::kBettingLifeMode, 10, "Mark Et"});
        ASSERT_TRUE(game);
        for (int day = 0; day < kWarmUpDays + kCountedDays; ++day) {
            const bool counted = day >= kWarmUpDays;
            GameFacade::beginDay(block_.get(), counted, true);
            for (int step = 0; step < kMaxDaySteps && GameFacade::prepareNextRace(block_.get()); ++step) {
                const gc::meeting* m = gGame.currentDay->meetingAt(gGame.currentMeeting);
                const gc::meetingRace* next = m != nullptr ? m->raceAt(m->nextRace) : nullptr;
                if (counted && next != nullptr && next->race.runners >= 4) tallyRace(next->race, tally);
                GameFacade::finishRace(block_.get(), 1, true);
            }
            bool ended = false;
            GameFacade::endDay(&ended);
            if (ended) break;
        }
        endGame();
    }

    static void tallyRace(const gc::race& r, Tally& tally) {
        std::map<int, int> onStep;
        for (int i = 1; i <= r.runners; ++i) ++onStep[r.currentPrice[static_cast<std::size_t>(i)]];
        int most = 0;
        for (const auto& [step, count] : onStep) most = std::max(most, count);
        ++tally.races;
        if (onStep.size() == 1) ++tally.oneForAll;
        if (2 * most > r.runners) ++tally.halfOnOne;
    }

    std::unique_ptr<RaceDayData> block_ = std::make_unique<RaceDayData>();
};

TEST_F(MarketSpread, RacesOfAPlayedInGameShowASpreadOfPrices) {
    for (unsigned seed : {4711u, 9137u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Tally tally;
        play(seed, tally);
        ASSERT_GE(tally.races, 10);
        // A shared price now and then is the market's; a whole field on it is not.
        EXPECT_LE(tally.oneForAll * 10, tally.races) << tally.oneForAll << " of " << tally.races;
        EXPECT_LE(tally.halfOnOne * 4, tally.races) << tally.halfOnOne << " of " << tally.races;
    }
}

}  // namespace

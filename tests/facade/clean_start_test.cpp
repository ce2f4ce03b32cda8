// A new game owes nothing to the games before it in the process: the same seeded game plays the
// same races whether it is the first game or follows others that played some days.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/programme/day.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/facade/race_result_hash.h"

namespace {

constexpr unsigned kSeed = 7151u;
constexpr int kDays = 6;
constexpr int kMaxRacesADay = 3 * 8;

using testsupport::ResultHash;

class CleanStart : public testsupport::NewGameFixture {
protected:
    void SetUp() override { holdSeed(true); }
    void TearDown() override {
        holdSeed(false);
        if (game) endGame();
    }

    // Starts a seeded game of that mode and plays its first days as skip-forward does, each
    // player backing a runner of every race; answers the hash of the results and of the cash.
    std::uint64_t playSeeded(int mode, unsigned seed, int days) {
        seedRandom(seed);
        testsupport::NewGameSetup setup;
        setup.gameMode = mode;
        setup.moneyBase = 10;
        setup.players = 2;
        startGame(setup);
        EXPECT_TRUE(game);
        if (!game) return 0;
        ResultHash hash;
        bool ended = false;
        for (int day = 0; day < days && !ended; ++day) {
            hash.add(gGame.today);
            GameFacade::beginDay(block_.get(), true, true);
            for (int races = 0; GameFacade::prepareNextRace(block_.get());) {
                if (++races > kMaxRacesADay) {
                    ADD_FAILURE() << "a race came round again on day " << gGame.today;
                    break;
                }
                const int m = gGame.currentMeeting;
                const int r = gGame.currentDay->meetingAt(m)->nextRace;
                if (m < kBlockMeetingEntries && r < kBlockRaceEntries) {
                    for (int p = 1; p <= 2; ++p) {
                        int stake = 1;
                        char text[64] = {};
                        GameFacade::placeBetOnCurrentRace(p, &block_->meetings[m].races[r], p, 0, 1, &stake, text);
                    }
                }
                GameFacade::finishRace(block_.get(), 0, true);
                if (!gRaceEngine.finished()) continue;
                testsupport::hashRaceResult(hash, m, r);
            }
            EXPECT_TRUE(GameFacade::endDay(&ended)) << "day " << gGame.today << " refused to close";
        }
        for (int p = 1; p <= 2; ++p)
            if (const gc::trainer* t = GameFacade::playerTrainer(p)) hash.add(t->cash());
        endGame();
        return hash.value();
    }

    std::unique_ptr<RaceDayData> block_ = std::make_unique<RaceDayData>();
};

TEST_F(CleanStart, ASeededGamePlaysAlikeAfterEarlierGames) {
    // Run alone (as ctest runs each test) the first game is the first of the process. The owner
    // game then follows a betting game that ended in the same month, and the betting game one
    // whose league had played its rounds.
    const std::uint64_t owner = playSeeded(gc::kOwnerGameMode, kSeed, kDays);
    const std::uint64_t betting = playSeeded(gc::kBettingLifeMode, kSeed + 1, kDays + 2);
    EXPECT_EQ(playSeeded(gc::kOwnerGameMode, kSeed, kDays), owner) << "the owner game after a betting game";
    EXPECT_EQ(playSeeded(gc::kBettingLifeMode, kSeed + 1, kDays + 2), betting) << "the betting game after others";
}

}  // namespace

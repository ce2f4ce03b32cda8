// A race of a racing day run by the engine: the field read from the day's runner list with its
// riding instructions, the draw, and the result step with the bookmaker's settlement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "model/betting/bets.h"
#include "model/betting/bookmaker.h"
#include "model/betting/bookmaker_services.h"
#include "model/betting/money_units.h"
#include "model/engine/race_engine.h"
#include "model/programme/day.h"
#include "model/racing/race_card.h"
#include "model/racing/racecourse.h"
#include "tests/model/engine/engine_test_world.h"

namespace {

using enginetest::EngineWorld;

class EngineDay : public EngineWorld {
protected:
    void TearDown() override { gGame.currentDay = nullptr; }

    // A day of one meeting at the region's first course with one flat race of n runners.
    void makeDay(int n) {
        const gc::racecourse* course = gWorld.regionCourse(1, 1);
        ASSERT_NE(course, nullptr);
        day_.meetings.clear();
        day_.meetings.emplace_back();
        gc::meeting& m = day_.meetings.back();
        m.courseId = course->worldId;
        m.going.fill(4);
        m.raceCount = 1;
        m.races.emplace_back();
        gc::meetingRace& mr = m.races.back();
        mr.race.distance = 8.0f;
        mr.race.raceType = 24;
        mr.race.layoutType = course->layoutType;
        mr.race.prizeFund = 8000;
        ASSERT_TRUE(mr.race.setRunnerCount(n));
        const gc::raceField f = makeField(n, 8.0f, 0, 4);
        for (int i = 1; i <= n; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            mr.race.slots[at] = f.runner(i).slot;
            mr.race.jockeys[at] = f.runner(i).jockey;
            mr.race.weight[at] = static_cast<uint8_t>(f.runner(i).weight);
            (*mr.instructions(i))[gc::raceRunner::kTacticOrder] = static_cast<uint8_t>(i % 2 == 0 ? gc::kTacticMakeAll : 0);
        }
        gGame.currentDay = &day_;
    }

    gc::day day_;
};

TEST_F(EngineDay, RunsARaceOfTheCurrentDay) {
    seedRandom(31u);
    makeDay(9);
    ASSERT_TRUE(setUpCurrentRace(1, 1, state_.get()));
    const gc::raceField& f = gRaceEngine.field;
    ASSERT_EQ(f.runnerCount(), 9);
    EXPECT_EQ(f.source, &day_.meetings[0].races[0].race);
    EXPECT_EQ(f.runner(2).instructions[gc::raceRunner::kTacticOrder], gc::kTacticMakeAll);
    // The draw is a permutation of 1..9, and the race record has it too.
    std::vector<int> draws;
    for (int i = 1; i <= 9; ++i) {
        draws.push_back(f.runner(i).draw);
        EXPECT_EQ(f.source->draw[static_cast<std::size_t>(i)], f.runner(i).draw);
    }
    std::sort(draws.begin(), draws.end());
    std::vector<int> want(9);
    std::iota(want.begin(), want.end(), 1);
    EXPECT_EQ(draws, want);

    prepareRace(0, false, false);
    runRaceWithoutView();
    ASSERT_NE(gRaceEngine.winner(), 0);
    EXPECT_EQ(gRaceCard.raceRef, f.source);
    EXPECT_EQ(gRaceCard.meetingRef, &day_.meetings[0]);
    const int cards = gFormBook.cardCount();
    recordRaceForm(1);
    EXPECT_EQ(gFormBook.cardCount(), cards + 1);
}

// A dead heat for first through the result step: the backers of each of the two horses are paid
// half the odds, and each bet shows what reached the player's money.
TEST_F(EngineDay, ADeadHeatForFirstPaysBothHorsesBackersHalfAndTheirBetsShowIt) {
    // A player trainer of the home region for the race, taken out again however the test ends.
    struct PlayerInWorld {
        std::unique_ptr<gc::trainer> t = gc::trainer::trainerForPlayer(1, 0);
        std::vector<gc::trainer*>& home = gWorld.regionTables(gGame.homeRegion)->trainers;
        std::vector<gc::betRecord> bets = gGame.bookmaker->bets;
        PlayerInWorld() { home.push_back(t.get()); }
        ~PlayerInWorld() {
            std::erase(home, t.get());
            gGame.bookmaker->bets = bets;
        }
    } player;
    ASSERT_EQ(gc::bookmakerWorld().playerTrainer(1), player.t.get());
    player.t->setCash(0);

    seedRandom(31u);
    makeDay(5);
    ASSERT_TRUE(setUpCurrentRace(1, 1, state_.get()));
    prepareRace(0, false, false);
    // Runners 2 and 4 together first, the rest a length and more behind.
    const double len = 72000.0 / 8.0 / 84.0;
    gRaceEngine.resultFromTimes({72000.0 + len, 72000.0, 72000.0 + 2 * len, 72000.0, 72000.0 + 3 * len});
    ASSERT_TRUE(gRaceEngine.deadHeatForFirst());

    // A win bet of 10 on each runner at 5/1 (step 36).
    constexpr int kStep = 36;
    const gc::raceField& f = gRaceEngine.field;
    gc::bookmaker& book = *gGame.bookmaker;
    book.bets.clear();
    for (int i = 1; i <= f.runnerCount(); ++i) {
        gc::betRecord b;
        b.player = 1;
        b.day = gGame.today;
        b.meeting = f.meetingNumber;
        b.type = gc::kBetWin;
        b.stake = 10;
        b.raceNumber[0] = f.raceNumber;
        b.runner[0] = i;
        b.horseId[0] = f.runner(i).horse->id;
        b.step[0] = kStep;
        book.bets.push_back(b);
    }
    const float half = (10.0f * book.stepValue(kStep) + 10.0f) / 2.0f;
    recordRaceForm(1);

    std::int64_t shown = 0;
    for (int i = 1; i <= f.runnerCount(); ++i) {
        const gc::betRecord& b = book.bets[static_cast<std::size_t>(i) - 1];
        EXPECT_FLOAT_EQ(b.returned, i == 2 || i == 4 ? half : 0.0f) << "runner " << i;
        shown += moneyUnitsFloat(b.returned);
    }
    EXPECT_EQ(player.t->cash(), shown);
}

TEST_F(EngineDay, NoSuchRaceIsRefused) {
    makeDay(4);
    EXPECT_FALSE(setUpCurrentRace(1, 2, state_.get()));
    EXPECT_FALSE(setUpCurrentRace(2, 1, state_.get()));
    gGame.currentDay = nullptr;
    EXPECT_FALSE(setUpCurrentRace(1, 1, state_.get()));
}

}  // namespace

// The race view's followed-runner events and the upkeep around a day: form-book trimming and the
// starting owners of the owner modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/engine/race_engine.h"
#include "model/engine/race_field.h"
#include "model/engine/race_state.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/racing/race.h"
#include "model/racing/running_record.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// ---- form-book trimming ----------------------------------------------------------------------

class FormBookTrimTest : public ::testing::Test {
protected:
    void SetUp() override { reset(3); }
    void TearDown() override {
        gFormBook.clearAll();
        gFacadeState.formBookTrimYear = -1;
        gGame.yearNumber = 0;
    }
    static void reset(int year) {
        gFormBook.clearAll();
        // The value -1 stands for no trim yet. A trim made in one case would otherwise block the
        // next in the same year, so the mark is reset along with the cards.
        gFacadeState.formBookTrimYear = -1;
        gGame.yearNumber = year;
    }
    // n cards, their race's year numbered 1..n so that the survivors show which were dropped.
    static void addCards(int n) {
        // The cards are blank apart from the year, which goes on counting from the number already
        // in the book, so a second call continues the marks: 999 cards and then one more end at
        // 1000.
        const gc::raceCard card;
        const int first = gFormBook.cardCount();
        for (int i = 1; i <= n; ++i) gFormBook.addCard(card)->race->year = first + i;
    }
    // Feature cards are pushed straight into the list, so they stand in the order of the calls,
    // whatever their years.
    static void addFeatureCard(int raceYear) {
        auto e = std::make_unique<gc::runEntry>();
        e->race = std::make_unique<gc::race>(0);
        e->race->year = raceYear;
        gFormBook.featureCards.push_back(std::move(e));
    }
    static int firstCardMark() { return gFormBook.cards.front()->race->year; }
};

TEST_F(FormBookTrimTest, HalvesFromAThousandCardsKeepingTheNewest) {
    struct Case {
        int cards;
        int answer;
        int left;
    };
    // Below 1000 the book stays and its card count is the answer; from 1000 on the answer is 0 and
    // half the cards, rounded down, are dropped. A book of 1001 loses 500 and keeps 501.
    const Case cases[] = {{0, 0, 0}, {999, 999, 999}, {1000, 0, 500}, {1001, 0, 501}, {2000, 0, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        reset(3);
        addCards(c.cards);
        EXPECT_EQ(GameFacade::trimFormBook(), c.answer);
        EXPECT_EQ(gFormBook.cardCount(), c.left);
        // The oldest cards go; the rest move to the front in their order.
        if (c.left > 0) {
            EXPECT_EQ(firstCardMark(), c.cards - c.left + 1);
            EXPECT_EQ(gFormBook.cards.back()->race->year, c.cards);
        }
    }
}

TEST_F(FormBookTrimTest, TooFewCardsAreTriedAgainButATrimHoldsForTheYear) {
    reset(60);
    addCards(999);
    addFeatureCard(1);   // old enough to go at a trim
    EXPECT_EQ(GameFacade::trimFormBook(), 999);
    EXPECT_EQ(gFormBook.featureCardCount(), 1) << "nothing else happens below 1000 cards";
    // The call with 999 cards did not use up the year's trim, so one more card in the same year is
    // enough to set it off.
    addCards(1);
    EXPECT_EQ(GameFacade::trimFormBook(), 0);
    EXPECT_EQ(gFormBook.cardCount(), 500);
    EXPECT_EQ(gFormBook.featureCardCount(), 0);

    // Later in the same year nothing happens, however full the book is.
    addCards(1500);
    addFeatureCard(1);
    // The answer 0 also comes back when the year's trim is already done, so only the counts tell
    // the two cases apart: 500 + 1500 cards stay at 2000 until the year changes.
    EXPECT_EQ(GameFacade::trimFormBook(), 0);
    EXPECT_EQ(gFormBook.cardCount(), 2000);
    EXPECT_EQ(gFormBook.featureCardCount(), 1);

    gGame.yearNumber = 61;
    EXPECT_EQ(GameFacade::trimFormBook(), 0);
    EXPECT_EQ(gFormBook.cardCount(), 1000);
    EXPECT_EQ(gFormBook.featureCardCount(), 0);
}

TEST_F(FormBookTrimTest, FeatureCardsFiftyYearsOldGoFromTheFrontUpToTheFirstYoungerOne) {
    gGame.yearNumber = 60;
    addCards(1000);
    // Year + 50 at most 60 goes: 5 and 10; 11 stops the walk, so the 2 behind it stays.
    for (int year : {5, 10, 11, 2, 40}) addFeatureCard(year);
    EXPECT_EQ(GameFacade::trimFormBook(), 0);
    ASSERT_EQ(gFormBook.featureCardCount(), 3);
    EXPECT_EQ(gFormBook.featureCards[0]->race->year, 11);
    EXPECT_EQ(gFormBook.featureCards[1]->race->year, 2);
    EXPECT_EQ(gFormBook.featureCards[2]->race->year, 40);
}

// ---- the followed runner's events ------------------------------------------------------------

class FollowedRunnerTest : public shippedworld::ShippedWorld {
protected:
    static constexpr int kRunners = 6;

    // Builds a live race of six horses from the shipped world. The field is completed first and
    // handed to setUpRaceRun, then the race is prepared and started, and only after that is the
    // followed runner named.
    void SetUp() override {
        ShippedWorld::SetUp();
        seedRandom(77u);
        const gc::regionRecord& home = *gWorld.regionTables(1);
        gc::raceField f;
        f.distance = 8.0f;
        f.raceType = 10;
        f.prize = 10000;
        for (int id : home.horseLists[gc::kRacingHorseList]) {
            gc::horse* h = gWorld.horse(id);
            if (h == nullptr || h->trainer() == nullptr) continue;
            gc::raceRunner r;
            r.slot = gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
            r.horse = h;
            r.trainer = h->trainer();
            // The number of runners so far serves as the jockey index, so no two runners share a
            // list place, and plus one it is the draw, which counts from 1.
            r.jockey = home.jockeys[f.runners.size()];
            r.draw = static_cast<int>(f.runners.size()) + 1;
            r.weight = 126;
            f.runners.push_back(r);
            if (f.runnerCount() == kRunners) break;
        }
        ASSERT_EQ(f.runnerCount(), kRunners);
        state_ = std::make_unique<RaceState>();
        state_->raceClock = 10000;
        ASSERT_TRUE(setUpRaceRun(f, state_.get()));
        prepareRace(0, false, false);
        GameFacade::startLiveRace(state_.get(), state_->raceClock, false);
        state_->watchedRunner = kFollowed;
    }

    static constexpr int kFollowed = 2;
    // The plan code the followed runner carries at its current stage.
    std::uint8_t& followedCode() {
        // A runner still at stage 0 uses the plan of stage 1. The result is a reference into
        // racePlan, so tests can write the code as well as read it.
        const int stage = std::max(state_->runnerStage[kFollowed], 1);
        return racePlan[kFollowed][static_cast<std::size_t>(stage)];
    }
    static std::size_t recordSize() { return gRunningRecord.frames.size(); }

    std::unique_ptr<RaceState> state_;
};

TEST_F(FollowedRunnerTest, CodesAreMappedAndStoredWithAnEvent) {
    struct Case {
        int code;
        int stored;
    };
    // Codes 4 to 6 fall together on 5, 3 becomes 2, 7 becomes 6 and 8 becomes 7; the others tried,
    // including 9, become 1.
    const Case cases[] = {{3, 2}, {4, 5}, {5, 5}, {6, 5}, {7, 6}, {8, 7}, {0, 1}, {1, 1}, {2, 1}, {9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // None of the stored codes is 0, so clearing it first makes each case a change, and a
        // change is what gets recorded.
        followedCode() = 0;
        const std::size_t before = recordSize();
        GameFacade::setFollowedRunnerEvent(c.code);
        EXPECT_EQ(followedCode(), c.stored);
        EXPECT_GT(recordSize(), before) << "an event is recorded";
    }
}

TEST_F(FollowedRunnerTest, ACodeTheRunnerAlreadyCarriesRecordsNoEvent) {
    followedCode() = 0;
    GameFacade::setFollowedRunnerEvent(4);
    ASSERT_EQ(followedCode(), 5);
    const std::size_t before = recordSize();
    GameFacade::setFollowedRunnerEvent(4);
    // The comparison is made on the stored code, not on the one asked for: 4 and 6 both map to 5,
    // so nothing is written.
    GameFacade::setFollowedRunnerEvent(6);   // maps to the same code
    EXPECT_EQ(recordSize(), before);
    GameFacade::setFollowedRunnerEvent(7);
    EXPECT_EQ(followedCode(), 6);
    EXPECT_GT(recordSize(), before);
}

// ---- a game of the owner mode: starting owners, resuming a day, the single race -----------------

class OwnerModeGameTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        // The game starts without a player name, and the two players come in through addPlayers
        // afterwards; the tests then find them as player trainers 1 and 2.
        startGame({gc::kOwnerGameMode, 1000, nullptr});
        PlayersRecord players;
        players.count = 2;
        players.moneyBase = 10;
        std::snprintf(players.players[0].name, sizeof players.players[0].name, "Ann Owner");
        std::snprintf(players.players[1].name, sizeof players.players[1].name, "Bob Owner");
        ASSERT_TRUE(GameFacade::addPlayers(players, false));
    }
    static void TearDownTestSuite() {
        endGame();
    }

    // Home owners with an enquiry open towards the trainer.
    static int enquiriesTo(const gc::trainer& t) {
        int n = 0;
        for (const gc::owner* o : gWorld.regionTables(gGame.homeRegion)->owners)
            if (o->hasPendingEnquiry() && o->enquiryToTrainerId == t.id) ++n;
        return n;
    }
    static void clearEnquiries() {
        for (gc::owner* o : gWorld.regionTables(gGame.homeRegion)->owners) {
            // Enquiries are kept on the owners of the shared world, so without this clearing those
            // from an earlier round or test would be counted again.
            o->enquiryDaysLeft = 0;
            o->enquiryToTrainerId = 0;
        }
    }

    void TearDown() override { gGame.currentDay = nullptr; }
};

TEST_F(OwnerModeGameTest, EveryPlayerTrainerHearsFromAFewOwnersInTheOwnerModes) {
    int total[2] = {0, 0};
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        clearEnquiries();
        seedRandom(seed);
        GameFacade::assignStartingOwners();
        for (int p = 1; p <= 2; ++p) {
            const gc::trainer* t = GameFacade::playerTrainer(p);
            ASSERT_NE(t, nullptr);
            // At most 3 + (standing / 20) owners are drawn.
            const int n = enquiriesTo(*t);
            // A prestige of 40, for example, allows at most 3 + 40 / 20 = 5 owners.
            EXPECT_LE(n, 3 + t->prestige / 20);
            total[p - 1] += n;
        }
    }
    // A round may bring a trainer no owner at all, so only the totals over the five seeds have to
    // be above 0.
    EXPECT_GT(total[0], 0);
    EXPECT_GT(total[1], 0);
}

TEST_F(OwnerModeGameTest, OtherGameModesHandOutNoOwners) {
    for (int mode : {1, 2, 5, 7}) {
        SCOPED_TRACE(mode);
        clearEnquiries();
        gGame.gameMode = mode;
        GameFacade::assignStartingOwners();
        gGame.gameMode = gc::kOwnerGameMode;
        EXPECT_EQ(enquiriesTo(*GameFacade::playerTrainer(1)), 0);
    }
}

TEST_F(OwnerModeGameTest, ResumingADayGoesOnWithAMeetingThatHasRacesLeft) {
    gc::day d;
    // The inner lists give the runners of each race: meeting 1 has one race with 5, meeting 2 has
    // races with 6 and 7. A nextRace of 2 is therefore past the end of meeting 1, and resuming
    // moves on to meeting 2.
    makeDay(d, {{5}, {6, 7}});
    d.meetings[0].nextRace = 2;   // meeting 1 has run its one race
    gGame.currentDay = &d;
    static RaceDayData block{};
    gGame.currentMeeting = 1;
    GameFacade::resumeDay(&block);
    EXPECT_EQ(gGame.currentMeeting, 2);
    EXPECT_EQ(block.meetingCount, 2);
    // The block counts meetings and races from 1, while d.meetings counts from 0.
    EXPECT_EQ(block.meetings[2].races[2].runners, 7);
    // A meeting with races left stays the current one.
    GameFacade::resumeDay(&block);
    EXPECT_EQ(gGame.currentMeeting, 2);

    // Without a current day nothing changes.
    gGame.currentDay = nullptr;
    block.meetingCount = 9;
    GameFacade::resumeDay(&block);
    EXPECT_EQ(block.meetingCount, 9);
}

TEST_F(OwnerModeGameTest, ResettingTheSingleRaceClearsRaceOneOfMeetingOneOnly) {
    gc::day d;
    makeDay(d, {{6, 7}});
    gGame.currentDay = &d;
    static RaceDayData block{};
    GameFacade::resetSingleRace(&block);
    // Race 1 loses its 6 runners both in the day itself and in the block filled for the caller;
    // race 2 keeps its 7 in both.
    EXPECT_EQ(d.raceAt(1, 1)->race.runners, 0);
    EXPECT_EQ(d.raceAt(1, 2)->race.runners, 7);
    EXPECT_EQ(block.meetingCount, 1);
    EXPECT_EQ(block.meetings[1].races[1].runners, 0);
    EXPECT_EQ(block.meetings[1].races[2].runners, 7);
}

}  // namespace

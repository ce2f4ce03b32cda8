// Player identity over a shipped-world game: trainers, horses, owners and jockeys of the players,
// the jockey career's ride offers and reputation, and the player trainers' achievement tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/milestones_record.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The manager game, whose players start with horses in their yards.
constexpr int kManagerMode = 2;

// One game of the shipped world for the whole suite, with the players of the record.
class GameOfMode {
public:
    // Builds the game in a fixed order: the user folder first, then the working directory, the
    // mode, the world and at last the players. Failure does not throw from here by itself; it is
    // kept in two flags that ready() reports.
    GameOfMode(int mode, int players) {
        fs::create_directories(dir_.path() / "saves");
        // Read before the directory changes, because the destructor has to return to it.
        oldPath_ = fs::current_path();
        fs::current_path(CORVANEL_BIN_DIR);
        setGameMode(mode, 0);
        // A named string keeps the characters alive while newGame reads them through c_str().
        const std::string user = dir_.prefix();
        game_ = newGame(1, 1, true, false, 1, 0, 0, 0, 0, 0, 1, user.c_str(), CORVANEL_BIN_DIR, 2, 0, 0, 12, nullptr);
        PlayersRecord record;
        record.count = players;
        record.moneyBase = 1000;
        for (int i = 0; i < players; ++i) {
            // Names the players "Player A", "Player B" and so on; snprintf keeps the name within
            // its field.
            std::snprintf(record.players[i].name, sizeof record.players[i].name, "Player %c", 'A' + i);
            record.players[i].valueA = 1;
            record.players[i].valueB = 2;   // starting horses in the manager game
        }
        // Players are added only when the world was made; a failed newGame leaves added_ false.
        added_ = game_ && GameFacade::addPlayers(record, false);
    }
    // Undoes the global state that the constructor set up, since the next suite builds its own
    // game on the same globals. The body runs before dir_ is destroyed, so the game is gone before
    // its temporary folder is.
    ~GameOfMode() {
        deleteGame();
        gWorld.releaseRecords();
        gGame.bookmaker.reset();
        gGame.playerCount = 0;
        setGameMode(0, 0);
        LIB::setFatalCleanup(nullptr);
        LIB::setUserFolder("");
        fs::current_path(oldPath_);
    }
    bool ready() const { return game_ && added_; }

private:
    testsupport::TempDir dir_;
    fs::path oldPath_;
    bool game_ = false;
    bool added_ = false;
};

// An AI trainer of the home region (the first of its list).
gc::trainer* computerTrainer() { return gWorld.regionTrainer(gGame.homeRegion, 1); }

// ---- the trainer careers ------------------------------------------------------------------

class TrainerIdentityTest : public ::testing::Test {
protected:
    // The game is built once and shared by the tests of the suite, so changes to it last from one
    // test to the next.
    static void SetUpTestSuite() { game = new GameOfMode(kManagerMode, 2); }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    // Stops a test at once if the game or its players could not be made.
    void SetUp() override { ASSERT_TRUE(game->ready()); }
    static GameOfMode* game;
};

GameOfMode* TrainerIdentityTest::game = nullptr;

TEST_F(TrainerIdentityTest, PlayerTrainersAreTheLastTrainersOfTheHomeRegion) {
    const int first = GameFacade::playerTrainerId(1);
    const int second = GameFacade::playerTrainerId(2);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    // firstPlayerTrainer is a place in the home region's list, and player 1's trainer stands
    // there.
    EXPECT_EQ(gWorld.trainer(first), gWorld.regionTrainer(1, gWorld.firstPlayerTrainer));
    // With two players, 0, 3 and -1 name nobody and give id 0.
    EXPECT_EQ(GameFacade::playerTrainerId(0), 0);
    EXPECT_EQ(GameFacade::playerTrainerId(3), 0);
    EXPECT_EQ(GameFacade::playerTrainerId(-1), 0);

    EXPECT_TRUE(GameFacade::isPlayerTrainer(first, 1));
    EXPECT_FALSE(GameFacade::isPlayerTrainer(first, 2));
    // Player 3 has trainer id 0, so a plain comparison of ids would call trainer 0 his. The answer
    // must still be false.
    EXPECT_FALSE(GameFacade::isPlayerTrainer(0, 3));
    EXPECT_EQ(GameFacade::playerOfTrainer(first), 1);
    EXPECT_EQ(GameFacade::playerOfTrainer(second), 2);
    EXPECT_EQ(GameFacade::playerOfTrainer(computerTrainer()->id), 0);
    EXPECT_EQ(GameFacade::playerOfTrainer(0), 0);
    // The jockey side is silent outside the jockey career.
    EXPECT_EQ(GameFacade::playerJockeyId(1), 0);
}

TEST_F(TrainerIdentityTest, HorsesBelongToThePlayerWhoseTrainerTrainsThem) {
    gc::trainer* second = GameFacade::playerTrainer(2);
    ASSERT_NE(second, nullptr);
    ASSERT_GE(second->yardSize(), 2);
    const gc::horse* h = second->yardHorse(2);
    EXPECT_EQ(GameFacade::playerOfHorse(h->id), 2);
    EXPECT_TRUE(GameFacade::isPlayersHorse(h->id));
    EXPECT_EQ(GameFacade::yardPosition(h->id), 2);

    gc::trainer* ai = computerTrainer();
    ASSERT_GE(ai->yardSize(), 1);
    const gc::horse* other = ai->yardHorse(1);
    EXPECT_EQ(GameFacade::playerOfHorse(other->id), 0);
    // The yard position works for a computer trainer's horse too, although no player trains it.
    EXPECT_EQ(GameFacade::yardPosition(other->id), 1);
    // A horse also counts as a player's through its owner, so the check applies only when the
    // owner is not flagged as one.
    if (other->owner() == nullptr || other->owner()->isPlayerOwner == 0) { EXPECT_FALSE(GameFacade::isPlayersHorse(other->id)); }

    // Nothing in slot 0 or beyond the slots.
    const int beyond = static_cast<int>(gWorld.horseSlots.size()) + 1;
    for (int id : {0, -3, beyond}) {
        EXPECT_EQ(GameFacade::playerOfHorse(id), 0) << id;
        EXPECT_FALSE(GameFacade::isPlayersHorse(id)) << id;
        EXPECT_EQ(GameFacade::yardPosition(id), 0) << id;
    }
}

TEST_F(TrainerIdentityTest, TodaysRideNoteIsTheNewestOfTodayForAPlayersHorse) {
    gc::trainer* t = GameFacade::playerTrainer(1);
    ASSERT_NE(t, nullptr);
    ASSERT_GE(t->yardSize(), 2);
    const int horse = t->yardHorse(1)->id, other = t->yardHorse(2)->id;
    int jockey = -1;
    // Without a note the call returns null and also sets the jockey to 0, replacing the -1.
    EXPECT_EQ(GameFacade::todaysRideNote(horse, &jockey), nullptr);
    EXPECT_EQ(jockey, 0);
    // Three notes that must be passed over, for one reason apiece: the wrong day, the wrong year
    // and the wrong horse.
    t->addRideNote(horse, 7, "Yesterday's ride.", gGame.yearNumber, gGame.today - 1, nullptr, 0);
    t->addRideNote(horse, 8, "Last year's ride.", gGame.yearNumber - 1, gGame.today, nullptr, 0);
    t->addRideNote(other, 9, "The other horse.", gGame.yearNumber, gGame.today, nullptr, 0);
    EXPECT_EQ(GameFacade::todaysRideNote(horse, &jockey), nullptr);
    t->addRideNote(horse, 10, "First note.", gGame.yearNumber, gGame.today, nullptr, 0);
    t->addRideNote(horse, 11, "Newest note.", gGame.yearNumber, gGame.today, nullptr, 0);
    // Two notes now fit. The one added last wins and brings its own jockey, 11.
    const char* note = GameFacade::todaysRideNote(horse, &jockey);
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note, "Newest note.");
    EXPECT_EQ(jockey, 11);
    // A computer trainer's horse and no horse answer none.
    gc::trainer* ai = computerTrainer();
    ASSERT_GE(ai->yardSize(), 1);
    EXPECT_EQ(GameFacade::todaysRideNote(ai->yardHorse(1)->id, &jockey), nullptr);
    // The jockey pointer may be null when the caller does not want him.
    EXPECT_EQ(GameFacade::todaysRideNote(0, nullptr), nullptr);
}

TEST_F(TrainerIdentityTest, OwnersFlagsAndRelationLevels) {
    gc::trainer* ai = computerTrainer();
    gc::horse* h = ai->yardHorse(1);
    ASSERT_NE(h, nullptr);
    gc::owner* const previousOwner = h->owner();
    gc::owner* o = gWorld.regionOwner(gGame.homeRegion, 1);
    ASSERT_NE(o, nullptr);
    // Gives the horse a known owner for the flag checks; the previous one is set again at the end.
    h->setOwner(o);
    EXPECT_EQ(GameFacade::isPlayerOwner(0), 0);
    EXPECT_EQ(GameFacade::isPlayerOwner(o->id), 0);
    // An owner carrying the player-owner flag makes its horses the player's.
    o->isPlayerOwner = 1;
    EXPECT_EQ(GameFacade::isPlayerOwner(o->id), 1);
    EXPECT_TRUE(GameFacade::isPlayersHorse(h->id));
    EXPECT_EQ(GameFacade::playerOfHorse(h->id), 0);   // the trainer is not a player's
    o->isPlayerOwner = 0;
    EXPECT_FALSE(GameFacade::isPlayerOwnerOf(o->id, 1));
    EXPECT_EQ(GameFacade::playerOfHorseOwner(h->id), 0);

    // The index counts from 1 and 0 means that the owner has no link to this trainer. In that case
    // a slot is filled, because the relation below is stored per slot at slot - 1.
    int slot = o->trainerIndex(ai);
    if (slot == 0) {
        slot = 3;
        o->setTrainerSlot(slot, ai);
    }
    const int saved = o->trainerRelation[slot - 1];
    // A level spans 20 points: 19 is level 1, 20 is level 2, 79 is level 4 and 80 is level 5.
    // Level 5 is the highest, so 100 does not open a sixth.
    const int cases[][2] = {{100, 5}, {99, 5}, {80, 5}, {79, 4}, {20, 2}, {19, 1}, {0, 1}};
    for (const auto& c : cases) {
        o->trainerRelation[slot - 1] = static_cast<int8_t>(c[0]);
        EXPECT_EQ(GameFacade::ownerRelationLevel(o->id, ai->id), c[1]) << "relation " << c[0];
    }
    o->trainerRelation[slot - 1] = static_cast<int8_t>(saved);
    EXPECT_EQ(GameFacade::ownerRelationLevel(0, ai->id), 0);
    EXPECT_EQ(GameFacade::ownerRelationLevel(o->id, 0), 0);
    h->setOwner(previousOwner);
}

TEST_F(TrainerIdentityTest, RegionsIdsAndThePlayerOwnerPosition) {
    EXPECT_FALSE(GameFacade::isForeignRegion(gGame.homeRegion));
    EXPECT_TRUE(GameFacade::isForeignRegion(gGame.homeRegion + 1));
    EXPECT_TRUE(GameFacade::differs(1, 2));
    EXPECT_FALSE(GameFacade::differs(7, 7));
    // No owner stands after the home region's owners.
    EXPECT_EQ(GameFacade::playerOwnerId(1), 0);
    EXPECT_EQ(GameFacade::playerOwnerId(0), 0);
}

TEST_F(TrainerIdentityTest, AchievementTablesOfPlayerTrainers) {
    const int player = GameFacade::playerTrainerId(1);
    const int ai = computerTrainer()->id;
    EXPECT_EQ(GameFacade::achievementSlots(player), 14);
    EXPECT_EQ(GameFacade::achievementTotal(player), 14);
    // A computer trainer and trainer 0 have no table, and each query must answer 0 or false for
    // them.
    for (int none : {ai, 0}) {
        EXPECT_EQ(GameFacade::achievementSlots(none), 0);
        EXPECT_EQ(GameFacade::achievementTotal(none), 0);
        EXPECT_EQ(GameFacade::achievementsReached(none), 0);
        EXPECT_EQ(GameFacade::achievementsLeft(none), 0);
        EXPECT_FALSE(GameFacade::achievementPending(none, 1));
    }

    gc::milestonesRecord* table = GameFacade::playerTrainer(1)->milestonesRecordOf();
    ASSERT_NE(table, nullptr);
    const int before = GameFacade::achievementsReached(player);
    // The count can rise by one below only if this entry was still open.
    ASSERT_FALSE(table->milestone(12)->reached);
    ASSERT_TRUE(table->reach(12, 0));
    EXPECT_EQ(GameFacade::achievementsReached(player), before + 1);
    // Reached and left add up to the 14 entries: with none reached before, 1 is reached and 13 are
    // left.
    EXPECT_EQ(GameFacade::achievementsLeft(player), 14 - before - 1);
    // Achievement n is entry n - 1 of the table.
    EXPECT_TRUE(GameFacade::achievementPending(player, 13));
    EXPECT_FALSE(GameFacade::achievementPending(player, 12));
    GameFacade::clearAchievementPending(player, 13);
    EXPECT_FALSE(GameFacade::achievementPending(player, 13));
    EXPECT_EQ(GameFacade::achievementsReached(player), before + 1);   // still reached
    // Numbers outside 1..14 name nothing.
    for (int n : {0, 15, -1}) {
        EXPECT_FALSE(GameFacade::achievementPending(player, n));
        GameFacade::clearAchievementPending(player, n);
    }
}

// ---- the jockey career ----------------------------------------------------------------------

class JockeyCareerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { game = new GameOfMode(gc::kJockeyCareerMode, 1); }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    // The tests share one jockey, so offers left by an earlier test are wiped first. The asserts
    // come before that because me() dereferences the player's jockey.
    void SetUp() override {
        ASSERT_TRUE(game->ready());
        ASSERT_NE(GameFacade::playerJockeyId(1), 0);
        me().player.rideOffers.fill(0);
    }
    // Looks the jockey up anew on each call. Outside the jockey career the player's jockey id is
    // 0, so it must be used only while the mode is set.
    static gc::jockey& me() { return *gWorld.jockey(GameFacade::playerJockeyId(1)); }
    static GameOfMode* game;
};

GameOfMode* JockeyCareerTest::game = nullptr;

TEST_F(JockeyCareerTest, PlayersAreJockeysAndTheTrainerChecksFallSilent) {
    const int id = GameFacade::playerJockeyId(1);
    EXPECT_TRUE(me().isPlayerJockey);
    EXPECT_EQ(GameFacade::playerOfJockey(id), 1);
    EXPECT_EQ(GameFacade::playerJockeyId(2), 0);
    EXPECT_EQ(GameFacade::playerJockeyId(0), 0);
    EXPECT_EQ(GameFacade::playerOfJockey(gWorld.jockey(gc::world::globalRef(1, 1))->id), 0);
    // In this career the player has no trainer, so the trainer queries answer 0 or false even for
    // the home region's own trainers.
    EXPECT_EQ(GameFacade::playerTrainerId(1), 0);
    const gc::regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    for (const gc::trainer* t : home->trainers) {
        EXPECT_FALSE(GameFacade::isPlayerTrainer(t->id, 1));
        EXPECT_EQ(GameFacade::playerOfTrainer(t->id), 0);
    }
}

TEST_F(JockeyCareerTest, OffersAreAcceptedOnePerRace) {
    me().setOffer(2, 5, 3, 1);   // an offer of race 2, runner 5, expected place 4
    me().setOffer(2, 7, 1, 1);
    me().setOffer(4, 1, 0, 1);
    int value = -1;
    // The return value is the state of the offer, 1 while it is open. The expected place comes
    // through the pointer, counted from 0: 3 means fourth.
    EXPECT_EQ(GameFacade::rideOffer(1, 2, 5, &value), 1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(GameFacade::rideOffer(1, 3, 5, &value), 0);
    // A query that finds nothing resets the value, so the 3 of the call before does not linger.
    EXPECT_EQ(value, 0);

    // Accepting returns the expected place of the offer, and the state then changes from 1 to 50,
    // which marks a booked ride.
    EXPECT_EQ(GameFacade::acceptRideOffer(1, 1, 2, 5), 3);
    EXPECT_EQ(GameFacade::rideOffer(1, 2, 5, &value), 50);
    EXPECT_EQ(value, 3);
    // Taking the other ride of the race gives the first one back as an offer.
    EXPECT_EQ(GameFacade::acceptRideOffer(1, 1, 2, 7), 1);
    EXPECT_EQ(GameFacade::rideOffer(1, 2, 5, &value), 1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(GameFacade::acceptRideOffer(1, 1, 3, 1), 0);   // nothing offered there

    int races = 0, booked = 0;
    EXPECT_EQ(GameFacade::bookedRideCount(1, &races), 1);
    EXPECT_EQ(races, 2);
    // Two rides of race 2 and one of race 4 make three offers in two races. The accepted ride
    // still counts among the three and is also the one booked.
    EXPECT_EQ(GameFacade::offersSummary(1, &races, &booked), 3);
    EXPECT_EQ(races, 2);
    EXPECT_EQ(booked, 1);

    int meeting = 0, race = 0, runner = 0;
    ASSERT_TRUE(GameFacade::bookedRide(1, 1, &meeting, &race, &runner));
    EXPECT_EQ(race, 2);
    EXPECT_EQ(runner, 7);
    // Booked rides are numbered from 1 and there is just one, so number 2 fails.
    EXPECT_FALSE(GameFacade::bookedRide(1, 2, &meeting, &race, &runner));
    ASSERT_TRUE(GameFacade::findBookedRunner(1, 1, 2, &runner));
    EXPECT_EQ(runner, 7);
    ASSERT_TRUE(GameFacade::findBookedRunner(1, 1, 4, &runner));   // only an offer there
    EXPECT_EQ(runner, 1);
    EXPECT_FALSE(GameFacade::findBookedRunner(1, 1, 6, &runner));
    // Player 2 does not exist.
    EXPECT_EQ(GameFacade::rideOffer(2, 2, 5, &value), 0);
    EXPECT_EQ(GameFacade::bookedRideCount(2, &races), 0);
    // races held 2 from an earlier call, so the 0 shows that it is written even when the player
    // does not exist.
    EXPECT_EQ(races, 0);
}

TEST_F(JockeyCareerTest, OfferQueriesAnswerNothingOutsideTheJockeyCareer) {
    me().setOffer(1, 1, 0, 1);
    // Switches the mode alone and leaves the stored offer in place, so the silence below comes
    // from the mode check.
    gGame.gameMode = kManagerMode;
    int value = 0, races = 0;
    EXPECT_EQ(GameFacade::rideOffer(1, 1, 1, &value), 0);
    EXPECT_EQ(GameFacade::bookedRideCount(1, &races), 0);
    EXPECT_EQ(GameFacade::playerJockeyId(1), 0);
    // The mode must be back before the next query and the next test's SetUp, which both need the
    // jockey career. The same offer is then found again.
    gGame.gameMode = gc::kJockeyCareerMode;
    EXPECT_EQ(GameFacade::rideOffer(1, 1, 1, &value), 1);
}

TEST_F(JockeyCareerTest, ReputationLevelsBandsAndThresholds) {
    const int id = GameFacade::playerJockeyId(1);
    const int saved = me().player.reputation;
    // The columns are points, level and band. Levels improve downwards from 6 in steps of 1000
    // points, with 4999 still level 2 and 5999 level 1. Bands begin at 6000 with band 3, and reach
    // 2 at 7000 and 1 at 8000; below 6000 the band is 0.
    const int cases[][3] = {{0, 6, 0},    {999, 6, 0},  {4999, 2, 0}, {5999, 1, 0}, {6000, 1, 3},
                            {6999, 1, 3}, {7000, 1, 2}, {7999, 1, 2}, {8000, 1, 1}, {10000, 1, 1}};
    for (const auto& c : cases) {
        me().player.reputation = c[0];
        EXPECT_EQ(GameFacade::reputationLevel(id), c[1]) << c[0] << " points";
        EXPECT_EQ(GameFacade::reputationBand(id), c[2]) << c[0] << " points";
    }
    me().player.reputation = saved;
    EXPECT_EQ(GameFacade::reputationLevel(0), 0);
    // Level 2 runs from 4000 up to 5000 points: true asks for the upper end and false for the
    // lower one. An unknown level such as 9 gives 0.
    EXPECT_EQ(GameFacade::reputationThreshold(id, 2, true), 5000);
    EXPECT_EQ(GameFacade::reputationThreshold(id, 2, false), 4000);
    EXPECT_EQ(GameFacade::reputationThreshold(id, 9, false), 0);
    // A band's threshold is the fewest points that reach it, matching the table above; 0 and 4 are
    // not bands.
    const int bands[][2] = {{1, 8000}, {2, 7000}, {3, 6000}, {0, 0}, {4, 0}};
    for (const auto& b : bands) EXPECT_EQ(GameFacade::bandThreshold(id, b[0]), b[1]) << "band " << b[0];
}

TEST_F(JockeyCareerTest, ApprenticesRetainersAndRideReports) {
    gc::jockey& j = me();
    const int id = j.id;
    j.isApprentice = 1;
    j.isJumpsJockey = 0;
    // The claim ends at 95 wins, so 94 is the last count that still allows it.
    j.careerWins[0] = 94;
    EXPECT_TRUE(GameFacade::canClaim(id, 0));
    EXPECT_FALSE(GameFacade::canClaim(id, 1));   // a flat jockey
    EXPECT_FALSE(GameFacade::canClaim(id, 5));
    j.careerWins[0] = 95;
    EXPECT_FALSE(GameFacade::canClaim(id, 0));
    // Without the apprentice flag the claim is refused even with no wins at all.
    j.isApprentice = 0;
    j.careerWins[0] = 0;
    EXPECT_FALSE(GameFacade::canClaim(id, 0));

    EXPECT_EQ(GameFacade::retainerOf(id), 0);
    gc::trainer* t = computerTrainer();
    j.retainer = t;
    EXPECT_EQ(GameFacade::retainerOf(id), t->id);
    // Taken off again so that the jockey is without a retainer for the tests that follow.
    j.retainer = nullptr;

    GameFacade::RideReport report;
    // A failed report returns false and says why in its error text. An unknown jockey and a jockey
    // without a ride give different texts.
    EXPECT_FALSE(GameFacade::rideReport(0, &report));
    EXPECT_STREQ(report.error, "#jokRef param error");
    EXPECT_FALSE(GameFacade::rideReport(id, &report));   // no ride yet
    EXPECT_STREQ(report.error, loc_text(3));
    EXPECT_EQ(report.line1, nullptr);
    // A ride in a walk-over: the horse and rider, and the one-runner line.
    gc::horse* h = gWorld.regionHorse(1, 1);
    ASSERT_NE(h, nullptr);
    j.lastRide.horse = h;
    j.lastRide.runners = 1;
    j.lastRide.position = 1;
    ASSERT_TRUE(GameFacade::rideReport(id, &report));
    EXPECT_EQ(report.error, nullptr);
    // The first line joins the names in the form "Horse (Rider): ", with the trailing space
    // included.
    EXPECT_EQ(std::string(report.line1), h->name + " (" + j.name + "): ");
    EXPECT_NE(std::string(report.line2), "");
    // An empty record drops the link to the horse and puts the jockey back to having no ride.
    j.lastRide = gc::lastRideRecord{};
}

TEST_F(JockeyCareerTest, BookingThePlayerOnARunnerReleasesThePreviousJockey) {
    auto block = std::make_unique<RaceDayData>();
    // The day has to be begun before firstDay() is asked for it.
    GameFacade::beginDay(block.get(), true, true);
    gc::day* today = gEntries.firstDay();
    ASSERT_NE(today, nullptr);
    // A race of today with one runner ridden by a computer jockey.
    const gc::racecourse* course = gWorld.regionCourse(1, 1);
    ASSERT_NE(course, nullptr);
    gc::raceDefinition def;
    def.courseId = course->worldId;
    int m = 0, r = 0;
    // Null means success here, and m and r receive the meeting and race that the new race was
    // given.
    ASSERT_EQ(today->addRace(def, &m, &r), nullptr);
    gc::horse* h = gWorld.regionHorse(2, 1);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(today->addRunner(m, r, h, 0), nullptr);
    gc::meetingRace& race = *today->raceAt(m, r);
    const int runner = race.runnerOf(h);
    gc::jockey* previous = gWorld.jockey(gc::world::globalRef(1, 2));
    // A booking is kept on both sides, in the race's jockey list and in the jockey's own bookings.
    // Both are set, so that the release can be checked in full.
    race.race.jockeys[static_cast<std::size_t>(runner)] = previous;
    previous->setBooking(1, m, r, h->id);

    // One call must change four places: the race's jockey, the player's booking, the previous
    // jockey's booking and the day block read below.
    ASSERT_TRUE(GameFacade::bookPlayerJockey(block.get(), 1, m, r, runner));
    EXPECT_EQ(race.runnerJockey(runner), &me());
    EXPECT_EQ(me().booking(1, m, r), h->id);
    EXPECT_EQ(previous->booking(1, m, r), 0);
    // The block holds a limited number of meetings and races, so a race beyond them is not looked
    // up there; reading it would run past the arrays.
    if (m < kBlockMeetingEntries && r < kBlockRaceEntries) {
        EXPECT_EQ(block->meetings[m].races[r].jockeyId[runner], me().id);
    }
    // No runner there, no such race, no such player.
    EXPECT_FALSE(GameFacade::bookPlayerJockey(block.get(), 1, m, r, race.runnerCount() + 1));
    EXPECT_FALSE(GameFacade::bookPlayerJockey(block.get(), 1, m, 9, 1));
    EXPECT_FALSE(GameFacade::bookPlayerJockey(block.get(), 2, m, r, runner));
    // Removes the player's booking so that it does not reach another test.
    me().cancelBooking(1, m, r);
}

}  // namespace

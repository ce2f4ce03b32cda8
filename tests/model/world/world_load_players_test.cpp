// Players and placing over a world built from the shipped data folder: adding and removing player
// trainers, the starting string of game mode 2, owners' horses and trainers in the owner modes,
// foreign retained jockeys, the age census and the hire refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBin = CORVANEL_BIN_DIR;

// Fixture for tests on the shipped data. SetUp prepares folders and globals but builds no world,
// as each test picks its game mode through build().
class WorldLoadPlayers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kBin / "db" / "localities.db")) << "build the data folder (target corvanel_data)";
        setenv("CORVANEL_NO_DIALOGS", "1", 1);
        oldPath_ = fs::current_path();
        fs::create_directories(user_.path() / "saves");
        fs::current_path(kBin);
        LIB::setUserFolder(user_.prefix());
        gProgramFolder = kBin.string();
        // The settings are global and one test below changes the difficulty, so each test starts
        // again from the defaults.
        gSiteSettings = gc::siteSettings{};
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatOnly;
    }
    void TearDown() override {
        // The world outlives the fixture object, so its records are dropped here and do not reach
        // the next test.
        gWorld.releaseRecords();
        fs::current_path(oldPath_);
    }
    void build(int gameMode) {
        // initWorld is not passed the mode, so it has to be in gGame before the call.
        gGame.gameMode = gameMode;
        initWorld(0, nullptr, 0);
    }
    gc::regionRecord& home() { return *gWorld.regionTables(1); }
    // Players are counted from 1: player 1 is the trainer at firstPlayerTrainer itself, player 3
    // two places further on.
    gc::trainer* player(int n) { return gWorld.regionTrainer(1, gWorld.firstPlayerTrainer + n - 1); }

    fs::path oldPath_;
    testsupport::TempDir user_;
};

TEST_F(WorldLoadPlayers, AtMostSixPlayersEachWithAStable) {
    build(1);
    // Taken before any player exists, as ids and stable numbers of the players are checked against
    // this count.
    const int aiTrainers = static_cast<int>(home().trainers.size());
    for (int n = 1; n <= 6; ++n) ASSERT_TRUE(addPlayer("Player", 30, true, 5000, 0, 1, 0)) << n;
    EXPECT_FALSE(addPlayer("Seventh", 30, true, 5000, 0, 1, 0));
    EXPECT_FALSE(addPlayer("Abroad", 30, true, 5000, 0, 1, 2));
    EXPECT_EQ(gGame.playerCount, 6);
    ASSERT_EQ(static_cast<int>(home().trainers.size()), aiTrainers + 6);
    for (int n = 1; n <= 6; ++n) {
        gc::trainer* t = player(n);
        ASSERT_TRUE(t->isPlayer());
        EXPECT_EQ(t->playerSlot, n);
        // A player's number follows the AI trainers. With 40 of them player 2 is trainer 42, has
        // id 100042 and stands in stable 42.
        EXPECT_EQ(t->id, 100000 + aiTrainers + n);
        ASSERT_NE(t->stable(), nullptr);
        EXPECT_EQ(t->stable(), gWorld.regionStable(1, aiTrainers + n));
        EXPECT_EQ(t->cash(), 5000);
        EXPECT_TRUE(gWorld.isPlayerTrainer(t));
    }
}

TEST_F(WorldLoadPlayers, ManagerModeStartingStringByQuality) {
    build(2);
    ASSERT_TRUE(addPlayer("Trainer", 35, true, 20000, 4, 3, 0));
    gc::trainer* t = player(1);
    ASSERT_EQ(t->yardSize(), 4);
    std::vector<int> ages;
    for (int n = 1; n <= 4; ++n) {
        const gc::horse* h = t->yardHorse(n);
        EXPECT_EQ(h->attributes.tier, 1);
        EXPECT_EQ(h->trainer(), t);
        EXPECT_EQ(h->rating(gc::kKindFlat), gc::kUnrated);
        ages.push_back(h->age());
    }
    // The ages are compared in yard order, so the order of placing is checked along with the
    // numbers of each age.
    EXPECT_EQ(ages, std::vector<int>({2, 2, 3, 4}));
    EXPECT_GE(t->letterCount(), 1);
}

TEST_F(WorldLoadPlayers, RemovingAPlayerHandsItsHorsesToAiTrainers) {
    build(1);
    ASSERT_TRUE(addPlayer("Leaving", 30, true, 5000, 0, 1, 0));
    gc::trainer* t = player(1);
    std::vector<gc::horse*> moved;
    for (gc::trainer* from : home().trainers) {
        // Donors need three horses or more and give one each, so no yard is emptied; the loop
        // stops taking at four.
        if (moved.size() == 4 || from == t || from->yardSize() < 3) continue;
        gc::horse* h = from->takeYardHorse(1);
        // Horse ids count from 1 and horseSlots from 0, so horse 1 is found at index 0. The horse
        // has already left its old yard by this point.
        ASSERT_TRUE(t->addHorse(gWorld.horseSlots[static_cast<std::size_t>(h->id) - 1], 0, false, nullptr));
        moved.push_back(h);
    }
    // Without four moved horses the loop at the end would prove little, so the test stops here.
    ASSERT_EQ(t->yardSize(), 4);
    const std::size_t before = home().trainers.size();
    // With one player the valid numbers run from 1 to 1; 0 and 2 are refused and leave the trainer
    // list as it was.
    EXPECT_FALSE(removePlayerTrainer(0));
    EXPECT_FALSE(removePlayerTrainer(2));
    EXPECT_EQ(home().trainers.size(), before);
    ASSERT_TRUE(removePlayerTrainer(1));
    EXPECT_EQ(home().trainers.size(), before - 1);
    EXPECT_EQ(gGame.playerCount, 0);
    for (gc::horse* h : moved) {
        gc::trainer* now = h->trainer();
        ASSERT_NE(now, nullptr);
        EXPECT_FALSE(now->isPlayer());
        // Both directions of the link are checked: the horse names a trainer, and that trainer's
        // yard lists it. Yard places count from 1, so 0 means absent.
        EXPECT_NE(now->yardIndexOf(h), 0);
    }
}

TEST_F(WorldLoadPlayers, OwnerModesGiveHorsesOwnersAndTheOwnersTrainers) {
    build(3);
    int withTrainer = 0;
    for (int id : home().horseLists[gc::kRacingHorseList]) {
        const gc::horse* h = gWorld.horse(id);
        ASSERT_NE(h->owner(), nullptr);
        if (h->trainer() == nullptr) continue;
        ++withTrainer;
        // A horse's trainer holds one of its owner's trainer slots.
        EXPECT_NE(h->owner()->trainerIndex(h->trainer()), 0);
    }
    // Horses without a trainer are allowed, but more than half must have one: of 101 horses at
    // least 51.
    EXPECT_GT(withTrainer, gWorld.regionHorseCount(1) / 2);

    // A new player's first string comes from one owner who had at least eleven horses: ten at
    // difficulty 1, as many as the new stable's boxes hold.
    gSiteSettings.difficulty = 1;
    ASSERT_TRUE(addPlayer("Owner's Man", 30, true, 5000, 0, 1, 0));
    gc::trainer* t = player(1);
    ASSERT_EQ(t->yardSize(), std::min(10, t->yardCapacity()));
    const gc::owner* owner = t->yardHorse(1)->owner();
    ASSERT_NE(owner, nullptr);
    EXPECT_NE(owner->trainerIndex(t), 0);
    // Counted after the move: the horses changed trainer but still belong to this owner.
    EXPECT_GE(owner->horseCount(), 11);
    for (int n = 1; n <= t->yardSize(); ++n) EXPECT_EQ(t->yardHorse(n)->owner(), owner);
}

TEST_F(WorldLoadPlayers, RetainedJockeysPointBackAtTheirTrainers) {
    build(1);
    int foreignRetained = 0;
    for (int r = 1; r <= gWorld.regionCount(); ++r) {
        for (const gc::trainer* t : gWorld.regionTables(r)->trainers) {
            const gc::jockey* j = t->firstJockey();
            if (j == nullptr) continue;
            EXPECT_EQ(j->retainer, t);
            if (r != 1) ++foreignRetained;
        }
    }
    // Keeps the loop from passing without having met a single retained jockey outside the home
    // region.
    EXPECT_GT(foreignRetained, 0);
}

TEST_F(WorldLoadPlayers, AgeCensusCountsTheRegionsHorses) {
    build(1);
    int twoYearOlds = 0;
    for (int id : home().horseLists[gc::kRacingHorseList]) twoYearOlds += gWorld.horse(id)->age() == 2 ? 1 : 0;
    EXPECT_EQ(gRules.ageCensus(2, 1, true), twoYearOlds);
    // Age 0 stands for horses of every age; region 0, below, counts none.
    EXPECT_EQ(gRules.ageCensus(0, 1, false), gWorld.regionHorseCount(1));
    EXPECT_EQ(gRules.ageCensus(2, 0, true), 0);
    EXPECT_EQ(gRules.enterLegends(true), 0);
    EXPECT_EQ(gRules.enterLegends(false), 0);   // the legends list is empty
}

TEST_F(WorldLoadPlayers, HireRefreshRunsOncePerThirtyDays) {
    build(1);
    gc::jockey* j = home().jockeys.back();
    j->makeApprentice();
    auto refreshed = [j](int day) {
        // Cleared before each call, so a 1 afterwards can only come from this refresh.
        j->availableForHire = 0;
        refreshHireableJockeys(day);
        return j->availableForHire == 1;
    };
    // This result is not checked. The checks begin at 60: the multiples of thirty, 60 and 90,
    // refresh, while 61 and 89 between them do not.
    refreshed(59);
    EXPECT_TRUE(refreshed(60));
    EXPECT_FALSE(refreshed(61));
    EXPECT_FALSE(refreshed(89));
    EXPECT_TRUE(refreshed(90));
}

}  // namespace

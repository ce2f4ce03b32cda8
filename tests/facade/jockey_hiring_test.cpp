// The player's apprentice and retained jockey through the facade: who is listed for each code,
// the refusals that leave money and jockeys where they were, and a hire, retain and fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"

namespace {

// The tests run hire, retain and fire commands for player 1 and read the outcome back from the
// trainer, the jockey and the ledger. One game serves the whole suite, so changes to jockeys
// outlive the test that made them. Before each test the player's cash, ledger and two jockey ties
// are reset, but nothing else is. A command returns null when it succeeds and a refusal text when
// it does not.
class JockeyHiringTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({1, 1000, "Hilda Yard", true}); }
    static void TearDownTestSuite() { endGame(); }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // player trainer.
        ASSERT_NE(GameFacade::playerTrainer(1), nullptr);
        // The tests compare cash with this exact sum and count ledger entries from zero.
        player().setCash(5000000);
        player().clearLedger();
        GameFacade::releaseFirstJockey(1);
        GameFacade::releaseClaimingJockey(1);
    }
    static gc::jockey& jockey(int id) { return *gWorld.jockey(id); }
    // A flat jockey of the home region made a claiming apprentice that is free to hire.
    static int freeApprentice(int skip) {
        // Claiming apprentices are not in this list, so a converted jockey drops out of it. With
        // A, B and C free, freeApprentice(0) converts A, and a following freeApprentice(1) passes
        // over B and converts C.
        for (int id : GameFacade::retainableJockeys(0)) {
            gc::jockey& j = jockey(id);
            // The skip count comes last in the condition, so it is used up only by jockeys who are
            // really free, not by those already retained or attached.
            if (j.retainer != nullptr || j.attachedTrainer != nullptr || skip-- > 0) continue;
            j.isApprentice = 1;
            // Three flat wins are well under the 95 at which an apprentice is no longer listed.
            // Index 0 is the flat code.
            j.careerWins[0] = 3;
            j.availableForHire = 1;
            return id;
        }
        // 0 stands for no jockey found, so callers check for it before using the id.
        return 0;
    }
    static gc::trainer* otherTrainer() {
        // The table can hold empty places. The trainer returned still belongs to the world.
        for (gc::trainer* t : gWorld.regionTables(gGame.homeRegion)->trainers)
            if (t != nullptr && !t->isPlayer()) return t;
        return nullptr;
    }
    static bool contains(const std::vector<int>& list, int id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
};

TEST_F(JockeyHiringTest, ListsFollowTheApprenticeRulesOfEachCode) {
    const std::vector<int> flat = GameFacade::retainableJockeys(0);
    const std::vector<int> jumps = GameFacade::retainableJockeys(1);
    ASSERT_FALSE(flat.empty());
    ASSERT_FALSE(jumps.empty());
    // The two codes share no jockey.
    for (int id : flat) EXPECT_FALSE(contains(jumps, id)) << id;
    for (int id : flat) EXPECT_FALSE(jockey(id).isApprenticeOfCode(0)) << id;
    for (int id : jumps) EXPECT_EQ(jockey(id).isJumpsJockey, 1) << id;

    const int id = freeApprentice(0);
    ASSERT_NE(id, 0);
    EXPECT_TRUE(GameFacade::isAvailableApprentice(id, 0));
    EXPECT_TRUE(contains(GameFacade::availableApprentices(0), id));
    EXPECT_FALSE(contains(GameFacade::retainableJockeys(0), id));   // a claiming apprentice now
    // The list and the single check must agree, since either may be used to decide whether a hire
    // is offered.
    for (int listed : GameFacade::availableApprentices(0)) EXPECT_TRUE(GameFacade::isAvailableApprentice(listed, 0));

    struct Case {
        const char* what;
        int wins;
        int available;
        bool listed;
    } cases[] = {{"94 winners", 94, 1, true}, {"95 winners", 95, 1, false}, {"not available", 3, 0, false}};
    for (const Case& c : cases) {
        // Both fields are written for each case, so no case depends on the one before it.
        jockey(id).careerWins[0] = c.wins;
        jockey(id).availableForHire = static_cast<std::uint8_t>(c.available);
        EXPECT_EQ(GameFacade::isAvailableApprentice(id, 0), c.listed) << c.what;
        EXPECT_EQ(contains(GameFacade::availableApprentices(0), id), c.listed) << c.what;
    }
    jockey(id).isApprentice = 0;
    EXPECT_FALSE(GameFacade::isAvailableApprentice(id, 0));
    // These are the codes just outside 0 and 1. They must give empty lists and a plain false.
    for (int code : {-1, 2}) {
        EXPECT_TRUE(GameFacade::availableApprentices(code).empty()) << code;
        EXPECT_TRUE(GameFacade::retainableJockeys(code).empty()) << code;
        EXPECT_FALSE(GameFacade::isAvailableApprentice(id, code)) << code;
    }
}

TEST_F(JockeyHiringTest, RefusedHiresAndRetainersMoveNothing) {
    const int apprentice = freeApprentice(0);
    const int taken = freeApprentice(1);
    // Checking the second jockey covers the first as well: had the first call found nobody free,
    // the second would have found nobody either.
    ASSERT_NE(taken, 0);
    gc::trainer* other = otherTrainer();
    ASSERT_NE(other, nullptr);
    jockey(taken).setAttachedTrainer(other);
    int senior = 0, retainedElsewhere = 0;
    for (int id : GameFacade::retainableJockeys(0)) {
        if (jockey(id).retainer != nullptr || jockey(id).isApprentice != 0) continue;
        if (senior == 0) senior = id;
        else if (retainedElsewhere == 0) retainedElsewhere = id;
    }
    // The loop fills senior before retainedElsewhere, so a value here means both were found and
    // that they differ.
    ASSERT_NE(retainedElsewhere, 0);
    jockey(retainedElsewhere).setRetainer(other);

    struct Case {
        const char* what;
        // Hiring and retaining have the same signature, so one table and one loop can run both.
        const char* (*command)(int, int);
        int player, jockey;
        std::string refusal;
    } cases[] = {
        {"hire: no player", GameFacade::hireApprentice, 0, apprentice, "Choose an apprentice from the list first."},
        {"hire: no jockey", GameFacade::hireApprentice, 1, 0, "Choose an apprentice from the list first."},
        {"hire: a senior jockey", GameFacade::hireApprentice, 1, senior,
         "Only a claiming apprentice can be hired as the stable's apprentice."},
        {"hire: attached elsewhere", GameFacade::hireApprentice, 1, taken, "This apprentice is attached to another trainer."},
        {"retain: no jockey", GameFacade::retainJockey, 1, 0, "Choose a jockey from the list first."},
        {"retain: retained elsewhere", GameFacade::retainJockey, 1, retainedElsewhere,
         "This jockey is retained by another trainer."},
    };
    for (const Case& c : cases) {
        const char* refusal = c.command(c.player, c.jockey);
        // This must stop the test before the comparison below, which would otherwise compare a
        // null pointer with a std::string. Keeping the expected refusal as a std::string makes
        // that comparison one of text, not of addresses.
        ASSERT_NE(refusal, nullptr) << c.what;
        EXPECT_EQ(refusal, c.refusal) << c.what;
        // Nothing is reset between cases, so a command that moved something despite refusing shows
        // up under its own label.
        EXPECT_EQ(player().cash(), 5000000) << c.what;
        EXPECT_EQ(player().ledgerCount(), 0) << c.what;
        EXPECT_EQ(player().claimingJockey(), nullptr) << c.what;
        EXPECT_EQ(player().firstJockey(), nullptr) << c.what;
    }
    EXPECT_EQ(jockey(taken).attachedTrainer, other);
    EXPECT_EQ(jockey(retainedElsewhere).retainer, other);
    // SetUp frees only the player's own jockeys, so ties to the other trainer are undone here or
    // later tests would inherit them.
    jockey(taken).setAttachedTrainer(nullptr);
    jockey(retainedElsewhere).setRetainer(nullptr);
}

TEST_F(JockeyHiringTest, HireRetainAndFireEachMoveOnce) {
    const int first = freeApprentice(0);
    const int second = freeApprentice(1);
    ASSERT_NE(second, 0);
    EXPECT_EQ(GameFacade::hireApprentice(1, first), nullptr);
    // The tie is kept at both ends, by the trainer and by the jockey, and both must change
    // together.
    EXPECT_EQ(player().claimingJockey(), &jockey(first));
    EXPECT_EQ(jockey(first).attachedTrainer, &player());
    EXPECT_STREQ(GameFacade::hireApprentice(1, first), "This apprentice is already attached to your stable.");
    // A new apprentice takes the place of the old one, who leaves the stable.
    EXPECT_EQ(GameFacade::hireApprentice(1, second), nullptr);
    EXPECT_EQ(player().claimingJockey(), &jockey(second));
    // Only the break with this stable is checked, not where the old apprentice goes.
    EXPECT_NE(jockey(first).attachedTrainer, &player());
    EXPECT_EQ(player().cash(), 5000000);   // hiring an apprentice costs nothing up front

    // The loop keeps the last match. The two hired above still have isApprentice set, so neither
    // can be chosen.
    int senior = 0;
    for (int id : GameFacade::retainableJockeys(0))
        if (jockey(id).retainer == nullptr && jockey(id).isApprentice == 0) senior = id;
    ASSERT_NE(senior, 0);
    // Setting the fee gives a known result: 5000000 less 4321 leaves 4995679.
    jockey(senior).retainerFee = 4321;
    EXPECT_EQ(GameFacade::retainJockey(1, senior), nullptr);
    EXPECT_EQ(player().firstJockey(), &jockey(senior));
    EXPECT_EQ(player().cash(), 5000000 - 4321);
    // Ledger entries count from 1, and the next line dereferences the first one, so the count has
    // to stop the test if it is wrong.
    ASSERT_EQ(player().ledgerCount(), 1);
    EXPECT_EQ(player().ledgerEntry(1)->code, 1053);
    // Asked again, the fee is not charged a second time.
    EXPECT_STREQ(GameFacade::retainJockey(1, senior), "This jockey is already retained by your stable.");
    EXPECT_EQ(player().cash(), 5000000 - 4321);

    // Automatic booking is switched on first, because firing the jockey is expected to switch it
    // off again.
    GameFacade::setAutobookRetainer(1, 1);
    EXPECT_TRUE(GameFacade::fireRetainedJockey(1));
    EXPECT_EQ(player().firstJockey(), nullptr);
    EXPECT_EQ(jockey(senior).retainer, nullptr);
    EXPECT_EQ(GameFacade::autobookRetainer(1), 0);
    // With nobody left to fire the answer is false, which tells callers that nothing changed.
    EXPECT_FALSE(GameFacade::fireRetainedJockey(1));
    EXPECT_EQ(GameFacade::apprenticeFee(), 220);
}

}  // namespace

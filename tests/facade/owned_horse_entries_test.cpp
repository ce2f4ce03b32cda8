// The owned-horses list's entries: the player's horses of each racing code in yard order, the
// player-owned form a subset of them, and entries past the list empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "facade/views/owned_horse_entry_view.h"
#include "model/horse/horse.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/facade/player_owner.h"
#include "tools/common/big_yard.h"

namespace {

// Checks the facade's list entries against a list that yardOf rebuilds straight from the trainer's
// yard, so the order, the filter and the size are all tested from outside the facade. One started
// game serves the whole suite, and what a test changes in the yard is still there for the next
// one. The sizes are therefore read from the facade when needed and are not written in as numbers.
class OwnedHorseEntries : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({1, 1000, "Olive Owner", true}); }
    static void TearDownTestSuite() { endGame(); }
    static gc::trainer& me() { return *GameFacade::playerTrainer(1); }
    // The yard's horses of the code, in yard order.
    static std::vector<const gc::horse*> yardOf(int code, bool playerOwnedOnly) {
        std::vector<const gc::horse*> out;
        for (int k = 1; k <= me().yardSize(); ++k) {
            const gc::horse* h = me().yardHorse(k);
            // Code 0 takes the flat horses and any other code the jumpers; an empty yard slot is
            // passed over.
            if (h == nullptr || (code == 0 ? !h->isFlatCareer() : !h->isJumpsCareer())) continue;
            if (playerOwnedOnly && (h->owner() == nullptr || h->owner()->isPlayerOwner == 0)) continue;
            out.push_back(h);
        }
        return out;
    }
};

TEST_F(OwnedHorseEntries, EntriesFollowTheYardForEachCodeAndForm) {
    ASSERT_GE(growPlayerYard(1, 12), 6);
    // One of the yard's owners becomes a player owner, so the second form is a true subset.
    gc::owner* marked = markPlayerOwnerInYard();
    ASSERT_NE(marked, nullptr);

    for (int code : {0, 1}) {
        for (bool alt : {false, true}) {
            const std::vector<const gc::horse*> expected = yardOf(code, alt);
            const int size = alt ? GameFacade::ownedListSizeAlt(code) : GameFacade::ownedListSize(code);
            // This must stop the test on a mismatch, because the loop below uses the facade's size
            // to index expected.
            ASSERT_EQ(size, static_cast<int>(expected.size())) << code << alt;
            for (int n = 1; n <= size; ++n) {
                OwnedHorseEntryView e{};
                const bool ok = alt ? GameFacade::getOwnedHorseEntryAlt(e, n, code) : GameFacade::getOwnedHorseEntry(e, n, code);
                ASSERT_TRUE(ok);
                // Entries count from 1 and the vector from 0, so entry 1 is expected[0].
                const gc::horse* h = expected[static_cast<std::size_t>(n - 1)];
                EXPECT_EQ(e.horse.id, h->id) << code << alt << n;
                EXPECT_EQ(e.runHistoryKey, h->id);
                EXPECT_EQ(e.calendarYear, GameFacade::yearsAgoToCalendarYear(e.horse.age));
                EXPECT_EQ(std::string(e.firstText), std::string(code == 0 ? e.horse.flatForm : e.horse.jumpsForm));
                const char* owner = GameFacade::ownerName(e.horse.ownerId);
                // The name is cut to leave room for the closing zero: a field of 20 would hold 19
                // characters. A horse without an owner name gives an empty text.
                EXPECT_EQ(std::string(e.secondText), std::string(owner ? owner : "").substr(0, kOwnedEntrySecondText - 1));
                EXPECT_EQ(e.hasStatus, 0);
                EXPECT_EQ(e.status, 0);
            }
        }
    }
    // Two empty player-owned lists would pass the loops above without comparing an entry.
    EXPECT_GT(GameFacade::ownedListSizeAlt(0) + GameFacade::ownedListSizeAlt(1), 0);
    // The game is shared, so the mark is taken off again.
    marked->isPlayerOwner = 0;
}

TEST_F(OwnedHorseEntries, EntriesOutsideTheListAreEmptyButAnswered) {
    const struct {
        int n, code;
    } cases[] = {{0, 0}, {-1, 0}, {GameFacade::ownedListSize(0) + 1, 0}, {1, 2}, {1, -1}, {GameFacade::ownedListSize(1) + 1, 1}};
    for (const auto& c : cases) {
        OwnedHorseEntryView e{};
        // The planted 99s show that the call clears the entry and does not just leave it alone.
        e.horse.id = 99;
        e.runHistoryKey = 99;
        // True comes back for an empty entry too, so a caller has to look for a horse id of 0.
        EXPECT_TRUE(GameFacade::getOwnedHorseEntry(e, c.n, c.code)) << c.n << " " << c.code;
        EXPECT_EQ(e.horse.id, 0) << c.n << " " << c.code;
        EXPECT_EQ(e.runHistoryKey, 0);
        EXPECT_EQ(e.firstText[0], '\0');
        EXPECT_TRUE(GameFacade::getOwnedHorseEntryAlt(e, c.n, c.code));
        EXPECT_EQ(e.horse.id, 0);
    }
}

}  // namespace

// The horse page's figures over a new game: the ailment as the model holds it, the bars within
// their range and following the attributes, and a stallion's offspring and their record.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "facade/game_facade.h"
#include "model/horse/horse.h"
#include "model/life_form/life_form.h"
#include "model/horse/horse_slot.h"
#include "model/people/pending_requests.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"

namespace {

// Checks what the horse page shows by writing to the attributes, parentage and records of horses
// in one shared game and reading them back through the facade. The helper finds live horse ids,
// the tests change those horses directly in gWorld, and GameFacade answers from the same objects.
// Attributes, connections, careers and records are put back or cleared afterwards, since the next
// test may pick the same first horses.
class HorsePageOps : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({}); }
    static void TearDownTestSuite() { endGame(); }

    // Distinct horses of the world, the first n found.
    static std::vector<int> horses(std::size_t n) {
        std::vector<int> out;
        // Ids start at 1, so the last one equals the number of slots. Slots without a horse are
        // passed over, and the result is shorter than n if the world runs out.
        for (int id = 1; id <= static_cast<int>(gWorld.horseSlots.size()) && out.size() < n; ++id)
            if (gWorld.horse(id) != nullptr) out.push_back(id);
        return out;
    }
};

TEST_F(HorsePageOps, HealthIsTheModelsAilmentAndNothingForNoHorse) {
    const int id = horses(1).at(0);
    gc::horseAttributes& a = gWorld.horse(id)->attributes;
    a.ailment = 3;
    a.ailmentDays = 6;
    a.ailmentDetail = 0;
    GameFacade::HorseHealth h = GameFacade::horseHealth(id);
    EXPECT_EQ(h.ailment, 3);
    EXPECT_EQ(h.days, 6);
    EXPECT_FALSE(h.diagnosed);
    // A nonzero detail is what makes the ailment count as diagnosed.
    a.ailmentDetail = 1;
    a.ailmentDays = 255;
    h = GameFacade::horseHealth(id);
    EXPECT_TRUE(h.diagnosed);
    // A stored 255 days stands for an open end, so the page's figure must reach at least the
    // open-ailment mark.
    EXPECT_GE(h.days, GameFacade::kOpenAilmentDays);
    // Clears the ailment so that this horse goes into the other tests healthy.
    a.ailment = 0;
    a.ailmentDays = 0;
    a.ailmentDetail = 0;

    const GameFacade::HorseHealth none = GameFacade::horseHealth(0);
    EXPECT_EQ(none.ailment, 0);
    EXPECT_EQ(none.days, 0);
    EXPECT_FALSE(none.diagnosed);
}

TEST_F(HorsePageOps, BarsStayWithinTheirRangeAndFollowTheAttributes) {
    for (const int id : horses(40)) {
        GameFacade::HorseConditionBars c;
        ASSERT_TRUE(GameFacade::horseConditionBars(id, c));
        for (const int v : {c.fitness, c.condition, c.conditionValue, c.speed, c.stamina, c.acceleration, c.jumping, c.trap})
            EXPECT_TRUE(v >= 0 && v <= 100) << id << ": " << v;
        std::array<int, GameFacade::kHorseStatBars> s{};
        ASSERT_TRUE(GameFacade::horseStatBars(id, s));
        for (const int v : s) EXPECT_TRUE(v >= 0 && v <= 100) << id << ": " << v;
    }

    const int id = horses(1).at(0);
    gc::horseAttributes& a = gWorld.horse(id)->attributes;
    // A full copy, because a is a reference and the lines below change the live horse.
    const gc::horseAttributes kept = a;
    // A horse that has realised all its potential shows two equal potential bars.
    a.ability = a.abilityCeiling = gc::kAbilityCeilingMax / 2;
    a.fitness = gc::kFitnessMax;
    std::array<int, GameFacade::kHorseStatBars> s{};
    ASSERT_TRUE(GameFacade::horseStatBars(id, s));
    // The first bar follows the ceiling and the second the present ability. Equal inputs give
    // equal bars, and setting the ability to 0 below empties the second.
    EXPECT_EQ(s[0], s[1]);
    EXPECT_GT(s[0], 0);
    a.ability = 0;
    ASSERT_TRUE(GameFacade::horseStatBars(id, s));
    EXPECT_EQ(s[1], 0);
    GameFacade::HorseConditionBars c;
    ASSERT_TRUE(GameFacade::horseConditionBars(id, c));
    EXPECT_EQ(c.fitness, 100);
    a = kept;

    // No horse: false and nothing written.
    std::array<int, GameFacade::kHorseStatBars> untouched{};
    // -1 lies outside the 0 to 100 range of a bar, so it shows whether a refused call wrote
    // anything.
    untouched.fill(-1);
    EXPECT_FALSE(GameFacade::horseStatBars(0, untouched));
    EXPECT_EQ(untouched[0], -1);
    GameFacade::HorseConditionBars none;
    none.fitness = -1;
    EXPECT_FALSE(GameFacade::horseConditionBars(0, none));
    EXPECT_EQ(none.fitness, -1);
}

TEST_F(HorsePageOps, AStallionsOffspringAndTheirRecordInOneCode) {
    const std::vector<int> ids = horses(4);
    ASSERT_EQ(ids.size(), 4u);
    const int sire = ids[0];
    // Nobody in the shipped world has recorded parents yet.
    EXPECT_TRUE(GameFacade::offspringOf(sire).empty());
    // Holds what the test changes in a horse, by value, together with the horse to give it back
    // to.
    struct Kept {
        gc::horse* h;
        gc::horseConnections connections;
        gc::horseCareer career;
        std::array<uint8_t, gc::kRaceRecordBytes> record;
    };
    std::vector<Kept> kept;
    for (const int id : {ids[1], ids[2], ids[3]}) {
        gc::horse* h = gWorld.horse(id);
        // The copy must be taken before the loop below clears the career, or the zeros would be
        // what is restored.
        kept.push_back({h, h->connections, h->career, h->raceRecord});
        for (int c = 0; c < 2; ++c) {
            h->career.runs[c] = h->career.wins[c] = 0;
            h->career.prizeMoney[c] = 0;
        }
        h->raceRecord.fill(0);
    }
    gc::horse* first = gWorld.horse(ids[1]);
    gc::horse* second = gWorld.horse(ids[3]);
    first->connections.sireId = sire;
    // The id is planted as dam this time: offspring are found through either parent field.
    second->connections.damId = sire;
    // A foal of one of his foals is not his.
    gWorld.horse(ids[2])->connections.sireId = ids[3];
    EXPECT_EQ(GameFacade::offspringOf(sire), (std::vector<int>{ids[1], ids[3]}));
    EXPECT_TRUE(GameFacade::offspringOf(0).empty());

    first->career.runs[0] = 7;
    first->career.wins[0] = 2;
    first->career.prizeMoney[0] = 1200000;
    second->career.runs[0] = 3;
    second->career.wins[0] = 1;
    second->career.prizeMoney[0] = 99999;
    // Group 1 and listed runs of the first, a group 3 win of the second.
    first->raceRecord[3 * gc::groupTriple(1, 0)] = 2;
    first->raceRecord[3 * gc::groupTriple(1, 0) + 1] = 1;
    first->raceRecord[3 * gc::listedTriple(0)] = 1;
    second->raceRecord[3 * gc::groupTriple(3, 0)] = 1;
    second->raceRecord[3 * gc::groupTriple(3, 0) + 1] = 1;
    // Runs are 7 + 3 = 10, wins 2 + 1 = 3 and prize money 1200000 + 99999 = 1299999. In the
    // record, byte 3 * triple holds runs and the next one wins, so stakes runs are 2 + 1 + 1 = 4
    // and stakes wins 1 + 1 = 2, one in group 1 and one in group 3.
    const GameFacade::OffspringTotals t = GameFacade::offspringTotals(sire, 0);
    EXPECT_EQ(t.runs, 10);
    EXPECT_EQ(t.wins, 3);
    EXPECT_EQ(t.prize, 1299999);
    EXPECT_EQ(t.stakesRuns, 4);
    EXPECT_EQ(t.stakesWins, 2);
    EXPECT_EQ(t.groupWins, (std::array<int, 3>{1, 0, 1}));
    EXPECT_EQ(t.topEarner, ids[1]);
    // The jumps code has nothing of theirs.
    const GameFacade::OffspringTotals j = GameFacade::offspringTotals(sire, 1);
    EXPECT_EQ(j.runs, 0);
    // With no earnings in the code there is no top earner, and the id is 0.
    EXPECT_EQ(j.topEarner, 0);

    for (const Kept& k : kept) {
        k.h->connections = k.connections;
        k.h->career = k.career;
        k.h->raceRecord = k.record;
    }
}

TEST_F(HorsePageOps, PlannedEntriesAreTheTrainersRequestsForThatHorseOnly) {
    // A computer trainer's last horse moves to the player's yard, as a purchase would.
    gc::trainer* other = nullptr;
    // The loop ends at the first computer trainer with more than one horse; the assert stops it
    // when the trainer numbers run out.
    for (int n = 1; other == nullptr; ++n) {
        gc::trainer* t = gWorld.trainer(n);
        ASSERT_NE(t, nullptr);
        if (t != &player() && t->yardSize() > 1) other = t;
    }
    while (player().yardSize() < 2) {
        gc::horse* h = other->yard.back().horse;
        // The horse leaves the old yard before it joins the new one, and its own trainer link is
        // set last, so that yard and horse agree.
        other->releaseHorse(h, true);
        // The slot of a horse is at its id minus 1.
        ASSERT_TRUE(player().addHorse(gWorld.horseSlots[static_cast<std::size_t>(h->id) - 1], 0, false, nullptr));
        h->setTrainer(&player());
    }
    const int first = player().yardHorse(1)->id, second = player().yardHorse(2)->id;
    EXPECT_EQ(GameFacade::yardPlaceOfHorse(first), 1);
    EXPECT_EQ(GameFacade::yardPlaceOfHorse(second), 2);
    EXPECT_EQ(GameFacade::yardPlaceOfHorse(0), 0);
    EXPECT_TRUE(GameFacade::plannedEntryKeys(second).empty());

    // The last argument is the yard place and not a horse id: two requests go to place 2 and one
    // to place 1.
    player().addEntryRequest(gc::kEntryRequestKind, 424242, 2);
    player().addEntryRequest(gc::kEntryRequestKind, 434343, 2);
    player().addEntryRequest(gc::kEntryRequestKind, 525252, 1);
    EXPECT_EQ(GameFacade::plannedEntryKeys(second), (std::vector<int>{424242, 434343}));
    EXPECT_EQ(GameFacade::plannedEntryKeys(first), (std::vector<int>{525252}));
    // With true as the last argument the request found is also removed, as the next check shows.
    ASSERT_TRUE(GameFacade::findPendingEntry(1, 424242, 2, true));
    EXPECT_EQ(GameFacade::plannedEntryKeys(second), (std::vector<int>{434343}));
    // Removes the two requests that are left, so the player's list is as it was before the test.
    for (const auto& [key, place] : {std::pair{434343, 2}, std::pair{525252, 1}}) GameFacade::findPendingEntry(1, key, place, true);
    EXPECT_TRUE(GameFacade::plannedEntryKeys(0).empty());
}

}  // namespace

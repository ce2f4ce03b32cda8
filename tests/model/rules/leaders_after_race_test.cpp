// After a race the season leaders are marked out of date rather than worked out at once: the
// next read, forced or not, answers the leader the tables hold by then.
#include <gtest/gtest.h>

#include "model/rules/racing_rules.h"
#include "tests/model/people/passes_test_world.h"

namespace {

using passestest::PassesWorld;

class LeadersAfterRace : public PassesWorld {};

TEST_F(LeadersAfterRace, ThePlainReadAfterARaceAnswersTheNewLeader) {
    gc::horse* a = addHorse();
    gc::horse* b = addHorse();
    gc::trainer* first = addTrainer();
    gc::trainer* second = addTrainer();
    a->career.seasonPrizeMoney[0] = 3000;
    a->career.seasonWins[0] = 1;
    first->seasonPrizeMoney[0] = 3000;
    first->seasonWins[0] = 1;
    EXPECT_EQ(gRules.leadingFlatHorse(true), a->id);
    EXPECT_EQ(gRules.leadingTrainer(0, true), first->id);

    // A race won by b for the second trainer: until the leaders are marked, the cached ones stand.
    b->career.seasonPrizeMoney[0] = 9000;
    b->career.seasonWins[0] = 1;
    second->seasonPrizeMoney[0] = 9000;
    second->seasonWins[0] = 1;
    EXPECT_EQ(gRules.leadingFlatHorse(false), a->id);
    gRules.markLeadersOutOfDate();
    EXPECT_EQ(gRules.leadingFlatHorse(false), b->id);
    EXPECT_EQ(gRules.leadingTrainer(0, false), second->id);

    // Marked once, worked out once: a later change waits for the next race.
    a->career.seasonPrizeMoney[0] = 20000;
    EXPECT_EQ(gRules.leadingFlatHorse(false), b->id);
    gRules.markLeadersOutOfDate();
    EXPECT_EQ(gRules.leadingFlatHorse(false), a->id);
    for (int c : {0, 1}) {
        gRules.leadingJockey(c, false);
        gRules.leadingClaimingJockey(c, false);
        gRules.leadingTrainer(c, false);
        gRules.leadingOwner(c, false);
    }
    gRules.leadingJumpsHorse(false);
    gRules.leadingSprinter(false);
    gRules.leadingStayer(false);
}

}  // namespace

// Trainer's jockeys: the first and claiming jockey links, the jockey choice for a runner, and
// the trainer's verdict on a player jockey's ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/news/mailbox.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "tests/model/people/trainer_test_world.h"

namespace {

using gc::horse;
using gc::jockey;
using gc::trainer;
using trainertest::TrainerWorld;

// Racing days with one meeting each and nothing to free.
class quietDays : public gc::bookingDays {
public:
    bool isSharedBandDay(int) const override { return false; }
    // A gap of 9999 minutes is longer than a whole day, so no second meeting can look close enough
    // to matter to the choice.
    int minutesToOtherMeeting(int, int, int) const override { return 9999; }
    bool freeFirstJockey(int, int, int, jockey&) override { return true; }
    int obstacleKindOf(int, int, int) const override { return 0; }
};

class TrainerJockeysTest : public TrainerWorld {};

TEST_F(TrainerJockeysTest, FirstJockeyOfTheTrainersKind) {
    struct Case {
        bool player, flatTrainer, jumpsJockey, playersOwn, taken;
    };
    // An AI trainer takes a jockey of its own kind, flat or jumps, and refuses the other. The two
    // player rows differ: set to flat, the player trainer still takes a jumps jockey, yet refuses
    // a flat one flagged as a player jockey.
    const Case cases[] = {
        {false, true, true, false, false},  {false, true, false, false, true}, {false, false, true, false, true},
        {false, false, false, false, false}, {true, true, true, false, true},  {true, true, false, true, false},
    };
    for (const Case& c : cases) {
        // A trainer that already has a first jockey refuses another, so each case needs a new
        // trainer; otherwise an earlier link could cause the refusal.
        trainer* t = c.player ? addPlayerTrainer(0) : addAiTrainer();
        t->setFlatTrainer(c.flatTrainer);
        jockey* j = addJockey(c.jumpsJockey);
        j->isPlayerJockey = c.playersOwn ? 1 : 0;
        EXPECT_EQ(t->setFirstJockey(j), c.taken);
        EXPECT_EQ(t->firstJockey(), c.taken ? j : nullptr);
    }
    trainer* t = addAiTrainer();
    jockey* first = addJockey();
    ASSERT_TRUE(t->setFirstJockey(first));
    EXPECT_FALSE(t->setFirstJockey(addJockey()));   // keeps the one it has
    EXPECT_EQ(t->firstJockey(), first);
    // The result tells whether a jockey was linked, not whether the call worked: clearing returns
    // false although the link does become null. Clearing the claiming jockey returns true instead.
    EXPECT_FALSE(t->setFirstJockey(nullptr));       // cleared
    EXPECT_EQ(t->firstJockey(), nullptr);
}

TEST_F(TrainerJockeysTest, ClaimingJockeyIsReplacedAndAttached) {
    trainer* t = addAiTrainer();
    EXPECT_TRUE(t->setClaimingJockey(nullptr));
    EXPECT_EQ(t->claimingJockey(), nullptr);
    jockey* a = addJockey();
    jockey* b = addJockey();
    EXPECT_TRUE(t->setClaimingJockey(a));
    EXPECT_EQ(a->attachedTrainer, t);
    // Unlike the first jockey, a claiming jockey is replaced directly, without clearing the link
    // first.
    EXPECT_TRUE(t->setClaimingJockey(b));
    EXPECT_EQ(t->claimingJockey(), b);
    EXPECT_EQ(b->attachedTrainer, t);
    EXPECT_TRUE(t->setClaimingJockey(nullptr));
    EXPECT_EQ(t->claimingJockey(), nullptr);

    jockey* jumps = addJockey(true);
    EXPECT_FALSE(t->setClaimingJockey(jumps));   // the link is set, the jockey not attached
    EXPECT_EQ(t->claimingJockey(), jumps);
    EXPECT_EQ(jumps->attachedTrainer, nullptr);
}

TEST_F(TrainerJockeysTest, ChoiceFarAheadIsRareAndCloseToTheDayCertain) {
    for (int i = 0; i < 30; ++i) addJockey();
    trainer* t = addAiTrainer();
    horse* h = addHorse();
    gc::racecourse course;
    quietDays days;
    // Gives the share of 800 tries that end in a booking for that day index. An id of 0 means
    // nobody was booked.
    auto rate = [&](int dayIndex) {
        int booked = 0;
        for (int i = 0; i < 800; ++i) {
            // A successful choice writes a booking into the jockey. Left in place, these would use
            // up the 30 jockeys for the same race and push the later tries' rate down.
            for (jockey* j : gWorld.regionTables(1)->jockeys) j->bookings.fill(0);
            const int id = t->chooseJockey(h, &course, dayIndex, 1, 1, 10, 0, false, nullptr, 0, days);
            if (id == 0) continue;
            ++booked;
            // Ids count from 1 in the region's list, so id 1 is element 0.
            const jockey* j = gWorld.regionTables(1)->jockeys[static_cast<std::size_t>(id - 1)];
            EXPECT_EQ(j->booking(dayIndex, 1, 1), h->id);
        }
        return booked / 800.0;
    };
    seedRandom(31u);
    // The limit is 0.0625 + 0.03 = 0.0925, or fewer than 74 bookings in 800 tries; two days ahead
    // more than 720 are needed.
    EXPECT_LT(rate(10), 1.0 / 16 + 0.03);
    EXPECT_GT(rate(2), 0.9);
}

TEST_F(TrainerJockeysTest, AnyFreeModeBooksNobody) {
    for (int i = 0; i < 6; ++i) addJockey();
    trainer* t = addAiTrainer();
    horse* h = addHorse();
    gc::racecourse course;
    quietDays days;
    seedRandom(32u);
    for (int i = 0; i < 50; ++i) {
        // The true argument asks for any free jockey: an id comes back but no booking is written,
        // so this loop has nothing to clear between tries.
        const int id = t->chooseJockey(h, &course, 3, 1, 2, 10, 0, true, nullptr, 0, days);
        ASSERT_GE(id, 1);
        ASSERT_LE(id, 3);   // the upper half of the ranking
        for (const jockey* j : gWorld.regionTables(1)->jockeys) ASSERT_EQ(j->booking(3, 1, 2), 0);
    }
}

TEST_F(TrainerJockeysTest, ClaimingJockeyWithAnAllowanceNeverRidesInAGroupRace) {
    for (int i = 0; i < 10; ++i) addJockey();
    trainer* t = addAiTrainer();
    // He must be made after the other ten, because the pop_back below takes the last jockey off
    // the home list.
    jockey* claimer = addJockey();
    claimer->isApprentice = 1;   // claims an allowance
    // Only the trainer's own choice can bring him: he is not in the home region's ranking.
    gWorld.regionTables(1)->jockeys.pop_back();
    gWorld.regionTables(2)->jockeys.push_back(claimer);
    // The new id lies outside the home list's 1 to 10, so a returned 200001 can mean nobody but
    // him.
    claimer->id = 200001;
    ASSERT_TRUE(t->setClaimingJockey(claimer));
    horse* h = addHorse();
    gc::racecourse course;
    quietDays days;
    seedRandom(33u);
    for (int i = 0; i < 300; ++i) {
        for (jockey* j : gWorld.regionTables(1)->jockeys) j->bookings.fill(0);
        const int id = t->chooseJockey(h, &course, 1, 1, 1, 25, 0, false, nullptr, 0, days);
        // An id of 0 passes too: the check is that he is not chosen, not that somebody is.
        ASSERT_NE(id, claimer->id);
    }
    // Without an allowance he gets some of those rides.
    claimer->isApprentice = 0;
    int his = 0;
    for (int i = 0; i < 300; ++i) {
        for (jockey* j : gWorld.regionTables(1)->jockeys) j->bookings.fill(0);
        // He is not in region 1's list, so the loop above misses him. A booking kept from an
        // earlier try could bar him from this same race and hold the count down.
        claimer->bookings.fill(0);
        his += t->chooseJockey(h, &course, 1, 1, 1, 25, 0, false, nullptr, 0, days) == claimer->id ? 1 : 0;
    }
    EXPECT_GT(his, 30);
}

TEST_F(TrainerJockeysTest, RideFeedbackVerdicts) {
    struct Case {
        int position, expected, runners, raceType;
        const std::vector<const char*>* phrases;   // the letter's texts hold one; null: no letter
    };
    // The wording is drawn among each verdict's texts; these phrases tell the verdicts apart.
    const std::vector<const char*> excellent = {"Fantastic win!", "Great win!", "Above expectations!",
                                                "I did not expect that result", "more than happy"};
    // The search is case-sensitive, hence both spellings of the same phrase.
    const std::vector<const char*> good = {"as expected", "As expected", "that was a nice win", "tactics spot on",
                                           "happy enough"};
    const std::vector<const char*> disqualified = {"Disqualified!"};
    // Matching the expected place is not enough: fourth of ten for an expected fourth earns a
    // letter, third of three for an expected third does not. Beating it by one, third for fourth,
    // brings none either.
    const Case cases[] = {
        {1, 3, 12, 10, &excellent}, {2, 4, 12, 25, &excellent}, {3, 3, 3, 10, nullptr},
        {1, 6, 10, 10, &excellent}, {4, 4, 10, 10, &good},      {9, 4, 10, 10, &disqualified},
        {6, 4, 10, 10, nullptr},    {3, 4, 10, 10, nullptr},
    };
    trainer* t = addAiTrainer();
    horse* h = addHorse(gc::kSlotRacing, 4, 80, "Quick Step");
    for (const Case& c : cases) {
        // A new jockey per case starts with an empty mailbox, so the letter counts of 0 or 1
        // belong to this ride alone.
        jockey* j = addJockey();
        t->rideFeedback(j, h, c.position, c.expected, c.runners, c.raceType, 0, 5, 2);
        if (c.phrases == nullptr) {
            EXPECT_EQ(j->letterCount(), 0) << c.position << " for " << c.expected;
            continue;
        }
        ASSERT_EQ(j->letterCount(), 1) << c.position << " for " << c.expected;
        std::string subject, body;
        j->letterText(1, subject, body);
        EXPECT_TRUE(std::any_of(c.phrases->begin(), c.phrases->end(),
                                [&body](const char* p) { return body.find(p) != std::string::npos; }))
            << body;
        EXPECT_EQ(j->letter(1)->kind, 18);
    }
}

TEST_F(TrainerJockeysTest, AttachedJockeyIsLentOnlyByAiTrainers) {
    trainer* ai = addAiTrainer();
    trainer* p = addPlayerTrainer(0);
    seedRandom(34u);
    int lent = 0;
    for (int i = 0; i < 2000; ++i) {
        lent += ai->lendsAttachedJockey() ? 1 : 0;
        ASSERT_FALSE(p->lendsAttachedJockey());
    }
    // The tolerance allows 150 to 250 loans in 2000 tries, around an expected 200.
    EXPECT_NEAR(lent / 2000.0, 0.1, 0.025);
}

}  // namespace

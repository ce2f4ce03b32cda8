// An AI trainer's entry decisions: the reason code of each refusing test over a table of
// horses and races, the start scores and their bounds, the long-absence flags, the jumps
// stage table, the odds of the drawn refusals, the handicap withdrawal and riding orders.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "model/racing/race.h"
#include "model/rules/racing_rules.h"
#include "tests/model/people/passes_test_world.h"

namespace {

using passestest::PassesWorld;

// Runs a computer trainer's evaluateEntry on hand-made horses and races. entrant() stables a horse
// that the trainer would accept, offer() describes the race, and evaluate() packs both into a
// request, returns the score and leaves the filled request in last. A score of 0 is a refusal and
// last.reason says why, so it has to be read before the next evaluate call. Many tests spoil one
// property and look for its reason; where the trainer draws at random they repeat the call and
// compare the count with the odds.
class EntryDecisions : public PassesWorld {
protected:
    void SetUp() override {
        PassesWorld::SetUp();
        course = addCourse(1, 1);   // turf, left-handed
        t = addTrainer();
        t->skill = 60;
    }

    // A five-year-old colt rated 80 on the flat whose trip is 8 furlongs: it is accepted for an
    // 8-furlong handicap at the course.
    gc::horse* entrant(int region = 1, int age = 5) {
        gc::horse* h = addHorse(region, age);
        h->setSex(gc::kSexColt);
        h->career.rating[0] = 80;
        gc::horseAttributes& a = h->attributes;
        // Trips are held in quarter furlongs, so 32 is 8 furlongs and the 96 below is 24. Index 0
        // is the flat, 1 fences and 2 hurdles, the same numbers the tests pass as kind.
        a.prefDist[0] = 32;
        a.pdRange[0] = 4;
        a.prefDist[1] = a.prefDist[2] = 96;
        a.pdRange[1] = a.pdRange[2] = 8;
        a.trackHand = 0;
        a.tier = 2;
        a.distSpecific = 5;
        a.unusualBehaviour = 0;
        a.prefGoingDirt = 0;
        a.courseSpecialist = 0;
        a.prefersFences = 0;
        a.fenceExperience = 0;
        h->career.jumpsStage = 0;
        h->career.jumpsPath = 1;
        stableHorse(*t, h);
        // The horse must be in the yard first, because yardIndexOf looks for the entry that
        // stableHorse made. The trainer's view of the horse is set equal to its real tier of 2.
        t->yardEntryAt(t->yardIndexOf(h))->qualityView = 2;
        return h;
    }

    gc::raceOffer offer(int type, float distance = 8.0f) {
        gc::raceOffer o;
        o.courseId = 1;
        o.raceType = type;
        o.distance = distance;
        return o;
    }

    // Only the flags and the pass number are taken from out, and the whole request is written back
    // to it. The request points at o, often a temporary of the caller, so last.race must not be
    // followed later.
    int evaluate(gc::horse* h, const gc::raceOffer& o, int kind, gc::entryRequest* out = nullptr) {
        gc::entryRequest r;
        r.horse = h;
        r.race = &o;
        r.kind = kind;
        r.windowDay = 3;
        if (out != nullptr) {
            r.flagA = out->flagA;
            r.flagB = out->flagB;
            r.priorPass = out->priorPass;
            r.noForeignCheck = out->noForeignCheck;
        }
        const int score = t->evaluateEntry(r);
        last = r;
        if (out != nullptr) *out = r;
        return score;
    }

    gc::racecourse* course = nullptr;
    gc::trainer* t = nullptr;
    gc::entryRequest last;
};

TEST_F(EntryDecisions, EachTestRefusesWithItsReason) {
    struct row {
        const char* name;
        int type;
        int kind;
        std::function<void(gc::horse&, gc::raceOffer&)> setUp;
        // Sex, age code and rating ceiling all give 0, so a reason of 0 can still belong to a
        // refusal; the score tells.
        int reason;
    };
    // Makes the horse a jumper at the given stage and path and wipes its flat rating, as -1 means
    // unrated. A row that needs a flat rating has to set it after this call.
    auto jumper = [](gc::horse& h, int stage, int path) {
        h.career.jumpsStage = static_cast<uint8_t>(stage);
        h.career.jumpsPath = static_cast<uint8_t>(path);
        h.career.rating[0] = -1;
    };
    const row table[] = {
        {"sex", 9, 0, [](gc::horse&, gc::raceOffer& o) { o.sexFlags = {0, 0, 0, 1, 1}; }, 0},
        {"age code", 9, 0, [](gc::horse&, gc::raceOffer& o) { o.ageCode = 1; }, 0},
        {"rating ceiling", 9, 0, [](gc::horse&, gc::raceOffer& o) { o.ratingCeiling = 60; }, 0},
        {"not a maiden", 1, 0, [](gc::horse& h, gc::raceOffer&) { h.results.maiden[0] = 0; }, 2},
        {"flat rating too high to go hurdling", 23, 2,
         [&](gc::horse& h, gc::raceOffer&) {
             jumper(h, 3, 2);
             h.career.rating[0] = 135;
             h.career.rating[2] = 120;
         },
         3},
        {"bumper with fence experience", 38, 2,
         [&](gc::horse& h, gc::raceOffer&) {
             jumper(h, 1, 5);
             h.attributes.fenceExperience = 1;
         },
         4},
        {"ailing", 9, 0, [](gc::horse& h, gc::raceOffer&) { h.attributes.ailmentDays = 5; }, 5},
        {"unrated in a handicap", 9, 0, [](gc::horse& h, gc::raceOffer&) { h.career.rating[0] = -1; }, 7},
        {"unrated in a claimer", 28, 0, [](gc::horse& h, gc::raceOffer&) { h.career.rating[0] = -1; }, 7},
        {"entered that day already", 9, 0,
         [](gc::horse& h, gc::raceOffer&) { h.addEntry(gRules.dayAfterToday(3), 1, 1); }, 10},
        {"stale", 9, 0, [](gc::horse& h, gc::raceOffer&) { h.attributes.freshness = 300; }, 11},
        {"trip far too short", 9, 0, [](gc::horse& h, gc::raceOffer& o) {
             h.attributes.prefDist[0] = 64;
             o.distance = 5.0f;
         }, 12},
        {"novice handicap rated too high", 35, 2,
         [&](gc::horse& h, gc::raceOffer&) {
             jumper(h, 2, 5);
             h.career.rating[2] = 140;
         },
         21},
        {"listed race rated too low", 23, 0, [](gc::horse& h, gc::raceOffer&) { h.career.rating[0] = 60; }, 23},
        {"conditions race rated too low", 24, 0, [](gc::horse& h, gc::raceOffer&) { h.career.rating[0] = 50; }, 22},
        {"good horse in a claimer", 28, 0, [](gc::horse& h, gc::raceOffer&) { h.attributes.tier = 3; }, 17},
        {"old group winner in an upper handicap", 12, 0,
         [](gc::horse& h, gc::raceOffer&) {
             // The race type picks the reason for much the same horse: an eleven-year-old group 1
             // winner that ran 20 days ago is refused with 16 in type 12 and with 18 in type 4.
             h.setAge(11);
             h.toggleGroupWin(1, 0);
             std::strcpy(h.career.flatForm, "111111");
             h.career.daysSinceRun[0] = 20;
             h.career.rating[0] = 90;
         },
         16},
        {"old group winner in a low handicap", 4, 0,
         [](gc::horse& h, gc::raceOffer&) {
             h.setAge(11);
             h.toggleGroupWin(1, 0);
             h.career.daysSinceRun[0] = 20;
         },
         18},
        {"old and slow on the flat", 4, 0, [](gc::horse& h, gc::raceOffer&) {
             h.setAge(11);
             h.career.rating[0] = 60;
         }, 3},
        {"hurdler at stage 2 in a listed race", 23, 2, [&](gc::horse& h, gc::raceOffer&) { jumper(h, 2, 5); }, 19},
        {"flat horse over hurdles", 9, 2, [](gc::horse& h, gc::raceOffer&) { h.career.rating[2] = 90; }, 24},
        {"young hunter", 39, 1,
         [&](gc::horse& h, gc::raceOffer& o) {
             // The rest suits a hunter chase: fence experience, a rating of 100 over fences, a run
             // 20 days ago and 24 furlongs, which is the entrant's trip of 96 quarters. That
             // leaves the age of six as the ground for refusal.
             jumper(h, 5, 3);
             h.setAge(6);
             h.attributes.fenceExperience = 1;
             h.attributes.prefersFences = 1;
             h.career.rating[1] = 100;
             h.career.daysSinceRun[1] = 20;
             o.distance = 24.0f;
         },
         28},
    };
    for (const row& r : table) {
        // Each row starts from a new entrant, so the changes of one row do not leak into the next.
        gc::horse* h = entrant();
        gc::raceOffer o = offer(r.type);
        r.setUp(*h, o);
        EXPECT_EQ(evaluate(h, o, r.kind), 0) << r.name;
        EXPECT_EQ(last.reason, r.reason) << r.name;
    }
}

TEST_F(EntryDecisions, ThePlayersTrainerNeverEnters) {
    gc::trainer* p = addPlayerTrainer(1000);
    gc::horse* h = addHorse();
    stableHorse(*p, h);
    gc::raceOffer o = offer(9);
    gc::entryRequest r;
    r.horse = h;
    r.race = &o;
    // 99 is set beforehand so that the 0 found afterwards shows evaluateEntry cleared the field
    // itself.
    r.reason = 99;
    EXPECT_EQ(p->evaluateEntry(r), 0);
    EXPECT_EQ(r.reason, 0);
}

TEST_F(EntryDecisions, TheProgrammesOwnTestRefusesWithReasonOne) {
    // The same entrant and race score 130 in the next test, so the refusal comes from the function
    // set here. It is set on the class and not on t, and so is not tied to one trainer.
    gc::trainer::setEntryEligibility([](const gc::horse&, const gc::raceOffer&, int, int, int) { return false; });
    EXPECT_EQ(evaluate(entrant(), offer(9), 0), 0);
    EXPECT_EQ(last.reason, 1);
}

TEST_F(EntryDecisions, StartScoresAndTheUpperBound) {
    gc::entryRequest flags;
    flags.priorPass = 2;   // a later pass: +10 and no race tests
    EXPECT_EQ(evaluate(entrant(), offer(9), 0, &flags), 130);   // 120 + 10
    gc::entryRequest visitor;
    visitor.priorPass = 2;
    visitor.noForeignCheck = 1;
    EXPECT_EQ(evaluate(entrant(2), offer(9), 0, &visitor), 100);   // 90 + 10
    // An ordinary pass: 120, +15 for the trip that fits, held to 130.
    EXPECT_EQ(evaluate(entrant(), offer(9), 0), 130);
    // A visitor from abroad only runs in group 1 races unless told otherwise.
    EXPECT_EQ(evaluate(entrant(2), offer(9), 0), 0);
    EXPECT_EQ(last.reason, 20);
}

TEST_F(EntryDecisions, ALongAbsenceSetsTheFlags) {
    gc::horse* h = entrant();
    // randInt(20) gives 0 to 19, so the limit lies between 100 and 119. The 130 here is always
    // beyond it and the 99 below never is, which keeps the draw out of the result.
    h->career.daysSinceRun[0] = 130;   // beyond 100 + randInt(20)
    gc::entryRequest r;
    evaluate(h, offer(9), 0, &r);
    EXPECT_EQ(r.flagA, 1);
    EXPECT_EQ(r.flagB, 0);
    gc::entryRequest again;
    // With flagA already set on the way in, the same absence raises flagB as well.
    again.flagA = 1;
    evaluate(h, offer(9), 0, &again);
    EXPECT_EQ(again.flagB, 1);
    h->career.daysSinceRun[0] = 99;
    gc::entryRequest recent;
    evaluate(h, offer(9), 0, &recent);
    EXPECT_EQ(recent.flagA, 0);
}

TEST_F(EntryDecisions, JumpsStageTable) {
    for (int kind : {1, 2}) {
        for (int type : {23, 24, 25, 26, 27}) {
            gc::horse* h = entrant();
            h->career.jumpsStage = 2;
            h->career.jumpsPath = 5;
            EXPECT_EQ(evaluate(h, offer(type, 20.0f), kind), 0) << kind << " " << type;
            EXPECT_EQ(last.reason, 19) << kind << " " << type;
        }
        for (int type : {1, 9, 23, 28, 34, 38}) {
            gc::horse* h = entrant(1, 9);
            h->career.jumpsStage = 7;
            EXPECT_EQ(evaluate(h, offer(type, 20.0f), kind), 0) << kind << " " << type;
            EXPECT_EQ(last.reason, 19) << kind << " " << type;
        }
    }
    // A hunter chaser is not refused by the table for a hunter chase over fences.
    gc::horse* h = entrant(1, 9);
    h->career.jumpsStage = 7;
    evaluate(h, offer(39, 24.0f), 1);
    // Only the table's code is ruled out. Another test may still turn the horse down, so the score
    // is not checked.
    EXPECT_NE(last.reason, 19);
    // A horse on the novice-hurdle path is kept off the flat.
    gc::horse* novice = entrant();
    // The stage stays at 0 here; changing the path from 1 to 5 is enough to lose a race that the
    // plain entrant gets.
    novice->career.jumpsPath = 5;
    EXPECT_EQ(evaluate(novice, offer(9), 0), 0);
    EXPECT_EQ(last.reason, 19);
}

TEST_F(EntryDecisions, TwoYearOldGroupWinners) {
    gc::horse* h = entrant(1, 2);
    // The best win sets the lowest class a two-year-old may run in: after group 1, types 25 and 26
    // are refused with reason 26 and type 27 is not; after group 2, type 26 escapes that reason
    // too.
    h->toggleGroupWin(1, 0);
    EXPECT_EQ(evaluate(h, offer(25, 6.0f), 0), 0);
    EXPECT_EQ(last.reason, 26);
    evaluate(h, offer(26, 6.0f), 0);
    EXPECT_EQ(last.reason, 26);
    evaluate(h, offer(27, 6.0f), 0);
    EXPECT_NE(last.reason, 26);
    gc::horse* g2 = entrant(1, 2);
    g2->toggleGroupWin(2, 0);
    evaluate(g2, offer(26, 6.0f), 0);
    EXPECT_NE(last.reason, 26);
    evaluate(g2, offer(9, 6.0f), 0);
    EXPECT_EQ(last.reason, 26);
}

TEST_F(EntryDecisions, DrawnRefusalsComeAtTheirOdds) {
    // A horse that prefers right-handed tracks at a left-handed course: refused two times in three.
    constexpr int kTrials = 900;
    int refused = 0;
    gc::horse* h = entrant();
    h->attributes.trackHand = 2;
    for (int i = 0; i < kTrials; ++i) {
        const int score = evaluate(h, offer(9), 0);
        if (score == 0) {
            EXPECT_EQ(last.reason, 14);
            ++refused;
        } else {
            EXPECT_EQ(score, 85);   // 120 + 15 - 50
        }
    }
    // 900 trials should give 600 refusals; the margin of 45 is about three standard deviations of
    // 14, so a chance failure is rare.
    EXPECT_NEAR(refused, kTrials * 2 / 3, kTrials * 0.05);
    // A horse rated 125 is too good for a feature handicap five times in six.
    refused = 0;
    gc::horse* star = entrant();
    star->career.rating[0] = 125;
    gc::raceOffer o = offer(20);
    o.featureRef = 5;
    for (int i = 0; i < kTrials; ++i) refused += evaluate(star, o, 0) == 0 && last.reason == 15 ? 1 : 0;
    EXPECT_NEAR(refused, kTrials * 5 / 6, kTrials * 0.05);
}

TEST_F(EntryDecisions, AcceptedScoresStayWithinBounds) {
    std::set<int> reasons;
    // The codes a refusal may carry. 8, 9 and 25 are not among them, so meeting one fails the
    // test.
    const std::set<int> known{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28};
    for (int i = 0; i < 3000; ++i) {
        gc::horse* h = entrant(randInt(10) == 0 ? 2 : 1, 2 + randInt(9));
        h->career.rating[0] = randInt(4) == 0 ? -1 : 30 + randInt(110);
        h->career.rating[1] = randInt(3) == 0 ? -1 : 60 + randInt(120);
        h->career.rating[2] = randInt(3) == 0 ? -1 : 60 + randInt(120);
        h->career.jumpsStage = static_cast<uint8_t>(randInt(8));
        h->career.jumpsPath = static_cast<uint8_t>(1 + randInt(5));
        h->career.daysSinceRun[0] = randInt(3) == 0 ? -1 : randInt(400);
        h->career.daysSinceRun[1] = randInt(3) == 0 ? -1 : randInt(400);
        h->attributes.prefDist[0] = static_cast<uint8_t>(20 + randInt(61));
        h->attributes.freshness = randInt(2000);
        h->attributes.tier = static_cast<uint8_t>(1 + randInt(3));
        const int n = randInt(9);
        for (int k = 0; k < n; ++k) h->career.flatForm[k] = static_cast<char>('0' + randInt(10));
        // The form is 0 to 8 digits long and needs its end mark set here, since the loop writes
        // only the digits.
        h->career.flatForm[n] = '\0';
        if (randInt(5) == 0) h->toggleGroupWin(1 + randInt(3), 0);
        gc::raceOffer o = offer(1 + randInt(39), static_cast<float>(5 + randInt(28)));
        if (randInt(4) == 0) o.featureRef = 1 + randInt(50);
        gc::entryRequest r;
        r.flagA = randInt(3) == 0;
        r.flagB = randInt(5) == 0;
        r.priorPass = randInt(6) == 0 ? 1 + randInt(2) : 0;
        const int score = evaluate(h, o, randInt(3), &r);
        if (score != 0) {
            EXPECT_GE(score, 1);
            EXPECT_LE(score, 130);
        } else {
            EXPECT_TRUE(known.count(r.reason)) << r.reason;
            reasons.insert(r.reason);
        }
        // The horse leaves the yard at the end of each round, otherwise 3000 of them would pile up
        // with t.
        t->removeHorse(h, 0, false);
    }
    // Ten different codes must have come up, so the loop cannot pass by meeting the same few
    // refusals over and over.
    EXPECT_GE(reasons.size(), 10u);
}

TEST_F(EntryDecisions, WithdrawalFromAHandicapItIsOutOf) {
    gc::race r(6);
    r.raceType = 9;
    std::vector<gc::horse*> field;
    for (int i = 1; i <= 6; ++i) {
        field.push_back(addHorse());
        r.slots[static_cast<std::size_t>(i)] = slotOf(field.back());
    }
    // Puts field[0] at 40 and the top horse at 40 + gap, then counts how often 1000 draws take
    // field[0] out. With a gap of 50 the ratings are 40, 90, 88, 87, 86 and 85.
    auto withdrawals = [&](int gap) {
        field[0]->career.rating[0] = 40;
        for (std::size_t i = 1; i < field.size(); ++i) field[i]->career.rating[0] = 40 + gap - static_cast<int>(i);
        field[1]->career.rating[0] = 40 + gap;
        int n = 0;
        int top = 0;
        for (int i = 0; i < 1000; ++i) n += t->withdrawFromHandicap(&r, field[0], 2, 0, top) ? 1 : 0;
        EXPECT_EQ(top, 40 + gap);
        return n;
    };
    // The gaps are built from the world's own weight range, so the odds are tested at 4, 15 and 11
    // beyond it, however wide it is.
    const int range = gWorld.weightRange(0);
    EXPECT_EQ(withdrawals(range + 4), 0);          // within the weights
    EXPECT_NEAR(withdrawals(range + 15), 667, 60);  // two times in three
    EXPECT_NEAR(withdrawals(range + 11), 250, 50);  // one time in four
    // Not a handicap: never.
    r.raceType = 24;
    int top = 0;
    // The ratings left by the last gap would bring withdrawals in a handicap, so it is the race
    // type that stops them.
    for (int i = 0; i < 200; ++i) EXPECT_FALSE(t->withdrawFromHandicap(&r, field[0], 2, 0, top));
}

TEST_F(EntryDecisions, RidingInstructions) {
    // The mode belongs to the trainer class, so it has to be switched off again before the rest of
    // the test. While it is on, the order given comes back unchanged.
    gc::trainer::setCustomRaceMode(true);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(t->ridingInstructions(5, 9, 100), 5);
    gc::trainer::setCustomRaceMode(false);
    t->ridingTemperament = 10;
    for (int i = 0; i < 500; ++i) {
        // The orders asked for run from 3 to 7 and the answers must stay in that range: at
        // temperament 10 no horse is sent out to lead.
        const int order = t->ridingInstructions(3 + i % 5, 9, 100);
        EXPECT_GE(order, 3);
        EXPECT_LE(order, 7);
    }
    // A hot-headed trainer now and then sends a horse out to make the running.
    t->ridingTemperament = 1;
    int early = 0;
    for (int i = 0; i < 3000; ++i) {
        const int order = t->ridingInstructions(5, 9, 100);
        if (order == 1 || order == 2) ++early;
        // The type 9 call may turn 5 into 1 or 2, but in a group 1 race the order must not fall
        // below 3, even for this trainer.
        EXPECT_FALSE(t->ridingInstructions(5, gc::racingRules::kGroup1, 100) < 3);
    }
    EXPECT_NEAR(early, 3000 / 15, 45);
}

}  // namespace

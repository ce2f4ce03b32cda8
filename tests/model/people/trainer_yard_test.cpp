// Trainer's yard, foals and stud: where a horse goes by its slot state, the 512 limit and the
// stable's capacity, stud boxes, moving to stud and back, removal, lookups and valuation.
#include <gtest/gtest.h>

#include "model/rules/loc_text.h"
#include "tests/model/people/trainer_test_world.h"

namespace {

using gc::horse;
using gc::trainer;
using trainertest::TrainerWorld;

// Adds nothing to TrainerWorld and only gives these tests a suite name. Positions passed to
// yardHorse, studHorse, foalId and ledgerEntry count from 1, and lookups that return a position
// use 0 for not found.
class TrainerYardTest : public TrainerWorld {};

TEST_F(TrainerYardTest, SlotStateDecidesTheGroupAndOnlyTheYardPays) {
    trainer* t = addPlayerTrainer(100000);
    gc::stable* s = addStable(1);   // one box, already taken below
    giveStable(*t, *s);
    // Repeated after the attachment, because a player's stable is set to 6 boxes at that moment
    // and the 1 given to addStable is lost.
    s->capacity = 1;
    horse* first = addHorse(gc::kSlotRacing);
    ASSERT_TRUE(t->addHorse(slotOf(first), 2000, false, nullptr));
    EXPECT_EQ(t->cash(), 98000);
    EXPECT_EQ(t->ledgerEntry(1)->code, 1055);
    EXPECT_TRUE(t->isStableFull());

    horse* mare = addHorse(gc::kSlotBreeding, 8);
    horse* foal = addHorse(gc::kSlotYoung, 1);
    horse* another = addHorse(gc::kSlotRacing);
    // The full yard does not stop a breeding or young horse, and the 5000 passed with each is not
    // charged. Only the third call, for a racing horse, is refused, and it leaves cash and trainer
    // untouched.
    EXPECT_TRUE(t->addHorse(slotOf(mare), 5000, false, nullptr));
    EXPECT_TRUE(t->addHorse(slotOf(foal), 5000, false, nullptr));
    EXPECT_FALSE(t->addHorse(slotOf(another), 5000, false, nullptr));
    EXPECT_EQ(t->cash(), 98000);
    EXPECT_EQ(t->yardSize(), 1);
    EXPECT_EQ(t->studListSize(), 1);
    ASSERT_EQ(t->foalCount(), 1);
    EXPECT_EQ(t->foalId(1), foal->id);
    EXPECT_EQ(mare->trainer(), t);
    EXPECT_EQ(foal->trainer(), t);
    EXPECT_EQ(another->trainer(), nullptr);

    // Lookups answer twice: the position is returned and the list it belongs to is written to
    // group. A miss gives 0 and resets group to kGroupNone, so an old value does not linger.
    int group = 0;
    EXPECT_EQ(t->findHorse(mare, group), 1);
    EXPECT_EQ(group, gc::kGroupStud);
    EXPECT_EQ(t->horseById(foal->id, group), foal);
    EXPECT_EQ(group, gc::kGroupFoals);
    EXPECT_EQ(t->findHorseById(first->id, group), 1);
    EXPECT_EQ(group, gc::kGroupYard);
    EXPECT_EQ(t->findHorseById(another->id, group), 0);
    EXPECT_EQ(group, gc::kGroupNone);

    // Archived slots hold no horse of the racing world.
    gc::horseSlot* gone = slotOf(addHorse(gc::kSlotRacing));
    gone->archive(gc::kSlotRetired, true);
    EXPECT_FALSE(t->addHorse(gone, 0, false, nullptr));
}

TEST_F(TrainerYardTest, YardNeverHoldsMoreThan512) {
    trainer* t = addAiTrainer();   // no stable: the yard limit alone applies
    std::vector<horse*> horses;
    for (int i = 0; i < 513; ++i) horses.push_back(addHorse(gc::kSlotRacing));
    // Stops one short of the limit to test both sides of it: with 511 held, one more fits and two
    // do not.
    for (int i = 0; i < 511; ++i) ASSERT_TRUE(t->addHorse(slotOf(horses[i]), 0, false, nullptr));
    EXPECT_TRUE(t->hasYardRoom(1));
    EXPECT_FALSE(t->hasYardRoom(2));
    ASSERT_TRUE(t->addHorse(slotOf(horses[511]), 0, false, nullptr));
    EXPECT_FALSE(t->hasYardRoom(1));
    // Asking for no places succeeds even in a full yard.
    EXPECT_TRUE(t->hasYardRoom(0));
    EXPECT_FALSE(t->addHorse(slotOf(horses[512]), 0, false, nullptr));
    EXPECT_EQ(t->yardSize(), 512);
    EXPECT_EQ(horses[512]->trainer(), nullptr);

    // A stable of 512 boxes says the same.
    trainer* u = addAiTrainer();
    gc::stable* s = addStable(512);
    giveStable(*u, *s);
    for (int i = 0; i < 512; ++i) {
        // Clears only the horse's link to its trainer. The first trainer's yard list still holds
        // these horses, so that trainer is not used again below.
        horses[i]->setTrainer(nullptr);
        ASSERT_TRUE(u->addHorse(slotOf(horses[i]), 0, false, nullptr));
    }
    EXPECT_FALSE(u->addHorse(slotOf(horses[512]), 0, false, nullptr));
    EXPECT_EQ(u->yardSize(), 512);
}

TEST_F(TrainerYardTest, StudBoxesBeyondTheFifthAreBought) {
    trainer* t = addPlayerTrainer(100000);
    gc::stable* s = addStable();
    giveStable(*t, *s);
    s->boxPrice = 750;
    // The first five boxes cost nothing and leave no ledger entry, which is why the count is
    // exactly 1 after the sixth horse. Each later box costs the stable's boxPrice: 100000 - 750 =
    // 99250, then 98500.
    for (int i = 0; i < 5; ++i) t->addStudHorse(addHorse(gc::kSlotBreeding, 9), nullptr);
    EXPECT_EQ(t->cash(), 100000);
    EXPECT_EQ(t->studBoxes(), 5);
    t->addStudHorse(addHorse(gc::kSlotBreeding, 9), nullptr);
    EXPECT_EQ(t->studBoxes(), 6);
    EXPECT_EQ(t->cash(), 99250);
    ASSERT_EQ(t->ledgerCount(), 1);
    EXPECT_EQ(t->ledgerEntry(1)->code, 1040);
    t->addStudHorse(addHorse(gc::kSlotBreeding, 9), nullptr);
    EXPECT_EQ(t->studBoxes(), 7);
    EXPECT_EQ(t->cash(), 98500);

    // Bought even on an overdraft.
    t->setCash(-10);
    t->addStudHorse(addHorse(gc::kSlotBreeding, 9), nullptr);
    EXPECT_EQ(t->cash(), -760);
}

TEST_F(TrainerYardTest, StallionsStandAtTheTrainersStudAndMaresNowhere) {
    trainer* t = addAiTrainer();
    gc::studFarm* stud = addStud();
    // Replaces the list position addStud gave as id, so the value read through first below cannot
    // be mistaken for a position.
    stud->id = 100004;
    t->setStud(stud);
    horse* stallion = addHorse(gc::kSlotBreeding, 10);
    stallion->setSex(gc::kSexHorse);
    horse* mare = addHorse(gc::kSlotBreeding, 10);
    mare->setSex(gc::kSexMare);
    t->addStudHorse(stallion, nullptr);
    t->addStudHorse(mare, nullptr);
    EXPECT_EQ(t->studRecordOfHorse(stallion), stud);
    EXPECT_EQ(t->studRecordOfHorse(mare), nullptr);
    int first = 0;
    EXPECT_EQ(t->studEntryWithRecord(1, first), stallion);
    EXPECT_EQ(first, 100004);
    // The variable still holds 100004 from the stallion, so the 0 expected next shows that it is
    // written for a horse without a stud record too.
    EXPECT_EQ(t->studEntryWithRecord(2, first), mare);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(t->stallionCount(), 1);
    EXPECT_EQ(t->mareCount(), 1);
    // Counts mares only: she is the first mare although she stands second in the stud list. Asking
    // past the last one gives null.
    EXPECT_EQ(t->nthMare(1), mare);
    EXPECT_EQ(t->nthMare(2), nullptr);
    EXPECT_EQ(t->nthStallion(1), stallion);
    EXPECT_EQ(t->studHorse(3), nullptr);
    EXPECT_EQ(t->studHorseId(2), mare->id);
}

TEST_F(TrainerYardTest, ToStudAndBackKeepsTheYardEntryBytes) {
    trainer* t = addAiTrainer();
    gc::stable* s = addStable();
    giveStable(*t, *s);
    horse* h = addHorse(gc::kSlotRacing, 5);
    // The fixture puts a horse into a slot but not into the region's lists, so the id is added by
    // hand for retireToStud to move.
    gWorld.regionTables(1)->horseLists[gc::kRacingHorseList].push_back(h->id);
    ASSERT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
    gc::yardEntry* e = t->yardEntryAt(1);
    // Marks several fields of the entry, a spare byte included, so that one dropped on the way to
    // stud or back would show.
    e->pacifier = 2;
    e->turnedOut = 1;
    e->tripKnown = 1;
    e->geldingPlanned = 1;
    e->thirdKnowledge = 1;
    e->spare[2] = 9;

    // One call has to keep four things in step: the yard list, the slot state, the region's horse
    // lists and the entry, which travels with the horse as its stud companion.
    ASSERT_TRUE(t->retireToStud(h, true));
    EXPECT_EQ(t->yardSize(), 0);
    EXPECT_EQ(slotOf(h)->state, gc::kSlotBreeding);
    EXPECT_EQ(h->trainer(), t);
    // Held by reference, so the check after returnFromStud sees the lists as they are then.
    const auto& lists = gWorld.regionTables(1)->horseLists;
    EXPECT_TRUE(lists[gc::kRacingHorseList].empty());
    EXPECT_EQ(lists[gc::kBreedingHorseList], std::vector<int>{h->id});
    EXPECT_EQ(t->studCompanion(1)->pacifier, 2);

    ASSERT_TRUE(t->returnFromStud(h, true));
    EXPECT_EQ(slotOf(h)->state, gc::kSlotRacing);
    EXPECT_EQ(lists[gc::kRacingHorseList], std::vector<int>{h->id});
    EXPECT_EQ(t->studListSize(), 0);
    ASSERT_EQ(t->yardSize(), 1);
    const gc::yardEntry* back = t->yardEntryAt(1);
    EXPECT_EQ(back->horse, h);
    EXPECT_EQ(back->pacifier, 2);
    EXPECT_EQ(back->turnedOut, 1);
    EXPECT_EQ(back->tripKnown, 1);
    EXPECT_EQ(back->geldingPlanned, 1);
    EXPECT_EQ(back->thirdKnowledge, 1);
    EXPECT_EQ(back->spare[2], 9);

    EXPECT_FALSE(t->retireToStud(addHorse(), false));   // not in the yard
    EXPECT_FALSE(t->returnFromStud(h, false));          // not at stud
}

TEST_F(TrainerYardTest, FoalsJoinTheYardOnceOlderThanOne) {
    trainer* t = addAiTrainer();
    horse* older = addHorse(gc::kSlotYoung, 1);
    horse* young = addHorse(gc::kSlotYoung, 1);
    ASSERT_TRUE(t->addHorse(slotOf(older), 0, false, nullptr));
    ASSERT_TRUE(t->addHorse(slotOf(young), 0, false, nullptr));
    EXPECT_EQ(t->countNonRunners(), 2);   // every foal in state 1 counts
    // Two is past the limit and one is not, so only this foal moves. Its slot state must change
    // along with the list it is in.
    older->setAge(2);
    t->promoteFoals();
    EXPECT_EQ(t->foalCount(), 1);
    EXPECT_EQ(t->foalId(1), young->id);
    EXPECT_EQ(t->yardIndexOf(older), 1);
    EXPECT_EQ(slotOf(older)->state, gc::kSlotRacing);
}

TEST_F(TrainerYardTest, RemovingReleasingAndTakingHorses) {
    trainer* t = addPlayerTrainer(0);
    horse* a = addHorse();
    horse* b = addHorse();
    horse* stallion = addHorse(gc::kSlotBreeding, 9);
    horse* foal = addHorse(gc::kSlotYoung, 0);
    for (horse* h : {a, b, stallion, foal}) ASSERT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
    // The first argument is a yard position: a is at 1 and b at 2. Removing a must drop the
    // request for 500.
    t->addEntryRequest(1, 500, 1);
    t->addEntryRequest(2, 600, 1);

    EXPECT_TRUE(t->removeHorse(a, 4000, true));
    EXPECT_EQ(a->trainer(), nullptr);
    EXPECT_EQ(t->cash(), 4000);
    EXPECT_EQ(t->ledgerEntry(1)->code, 1082);
    EXPECT_EQ(t->entryRequestCountFor(500), 0);   // its requests went with it
    EXPECT_EQ(t->yardIndexOf(b), 1);              // the others keep their order
    EXPECT_FALSE(t->removeHorse(a, 4000, true));

    EXPECT_TRUE(t->removeHorse(stallion, 0, false));
    EXPECT_EQ(stallion->trainer(), t);   // a stud horse keeps its trainer
    EXPECT_TRUE(t->releaseHorse(foal, true));
    EXPECT_EQ(foal->trainer(), t);       // so does a foal
    // Releasing leaves the trainer link in place even for a yard horse, whereas removeHorse above
    // and takeYardHorse below clear it.
    EXPECT_TRUE(t->releaseHorse(b, false));
    EXPECT_EQ(b->trainer(), t);
    EXPECT_EQ(t->yardSize(), 0);

    ASSERT_TRUE(t->addHorse(slotOf(b), 0, false, nullptr));
    // Only one horse is in the yard, so position 2 gives null and takes nothing.
    EXPECT_EQ(t->takeYardHorse(2), nullptr);
    EXPECT_EQ(t->takeYardHorse(1), b);
    EXPECT_EQ(b->trainer(), nullptr);
}

TEST_F(TrainerYardTest, TurningOutNeedsTheGrazingFacility) {
    trainer* t = addPlayerTrainer(0);
    horse* h = addHorse();
    // The result is a message when the request is refused and null when it succeeds. The same text
    // serves for no stable and for a stable without the facility.
    EXPECT_STREQ(t->turnOut(h), loc_text(1292));   // no stable
    gc::stable* s = addStable();
    giveStable(*t, *s);
    ASSERT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
    EXPECT_STREQ(t->turnOut(h), loc_text(1292));
    s->setFacility(gc::stable::kGrazingFacility, 1);

    // The later entry is added first, so dropping it cannot depend on the order in which entries
    // were made.
    h->addEntry(gGame.today + 3, 1, 2);
    h->addEntry(gGame.today, 1, 4);
    EXPECT_EQ(t->turnOut(h), nullptr);
    EXPECT_TRUE(t->isTurnedOut(h));
    ASSERT_EQ(h->entryCount(), 1);   // today's run stays, later ones go
    EXPECT_EQ(h->entries[0].day, gGame.today);
    EXPECT_EQ(t->horsesTurnedOut(), 1);
    EXPECT_EQ(t->horsesInTraining(), 0);
    EXPECT_TRUE(t->clearTurnedOut(h));
    EXPECT_FALSE(t->clearTurnedOut(h));

    // A stud horse comes back unless it is paired or in foal; anything else is refused.
    horse* mare = addHorse(gc::kSlotBreeding, 7);
    ASSERT_TRUE(t->addHorse(slotOf(mare), 0, false, nullptr));
    mare->connections.inFoal = 1;
    EXPECT_STREQ(t->turnOut(mare), loc_text(885));
    mare->connections.inFoal = 0;
    // Succeeding here also moves the mare out of stud and into the yard, behind the horse already
    // there.
    EXPECT_EQ(t->turnOut(mare), nullptr);
    EXPECT_EQ(t->yardIndexOf(mare), 2);
    EXPECT_STREQ(t->turnOut(addHorse()), loc_text(885));
}

TEST_F(TrainerYardTest, StudHorseThatCannotComeBackIsNotReportedAsTurnedOut) {
    trainer* t = addPlayerTrainer(0);
    gc::stable* s = addStable();
    giveStable(*t, *s);
    s->setFacility(gc::stable::kGrazingFacility, 1);
    ASSERT_TRUE(t->addHorse(slotOf(addHorse()), 0, false, nullptr));
    // Attaching gave the player 6 boxes. Lowering that to 1 with one horse housed leaves no room
    // for the mare, so she must stay in the stud list.
    s->capacity = 1;   // full
    horse* mare = addHorse(gc::kSlotBreeding, 7);
    ASSERT_TRUE(t->addHorse(slotOf(mare), 0, false, nullptr));
    EXPECT_STREQ(t->turnOut(mare), loc_text(885));
    EXPECT_EQ(t->studListSize(), 1);
}

TEST_F(TrainerYardTest, RandomYardHorseNeedsThree) {
    trainer* t = addAiTrainer();
    for (int i = 0; i < 2; ++i) t->addHorse(slotOf(addHorse()), 0, false, nullptr);
    // Starts at -1 so that the 0 below is seen to be written by the call even when no horse is
    // chosen.
    int n = -1;
    EXPECT_EQ(t->randomYardHorse(n), nullptr);
    EXPECT_EQ(n, 0);
    t->addHorse(slotOf(addHorse()), 0, false, nullptr);
    seedRandom(9u);
    // Indexed directly by yard position 1 to 3, so element 0 stays unused.
    std::array<int, 4> seen{};
    for (int i = 0; i < 300; ++i) {
        horse* h = t->randomYardHorse(n);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(t->yardHorse(n), h);
        ++seen[static_cast<std::size_t>(n)];
    }
    // An even choice gives about 100 each in 300 draws; 60 leaves ample margin while still
    // catching a position that is rarely picked.
    for (int k = 1; k <= 3; ++k) EXPECT_GT(seen[static_cast<std::size_t>(k)], 60);
}

TEST_F(TrainerYardTest, OfferPriceWandersAroundTheDaysFirstAnswer) {
    trainer* t = addAiTrainer();
    horse* h = addHorse(gc::kSlotRacing, 4, 100);   // sale value 100000
    seedRandom(11u);
    const int32_t first = t->offerPrice(h, false);
    // The first answer is 85% or 75% of the sale value, drawn at random.
    EXPECT_TRUE(first == 85000 || first == 75000) << first;
    EXPECT_EQ(first % 500, 0);
    // Whole-number division sets the spread: 85000 / 6250 is 13, so d is 3250 and the second
    // answer lies from 83375 up to but not including 86625. For 75000, d is 3000.
    const int d = (first / 6250) * 250;
    const int32_t second = t->offerPrice(h, false);
    EXPECT_GE(second, first - d / 2);
    EXPECT_LT(second, first + d / 2);

    // Another horse in between starts afresh, as does another day.
    horse* other = addHorse(gc::kSlotRacing, 4, 60);
    const int32_t o = t->offerPrice(other, false);
    EXPECT_TRUE(o == 51000 || o == 45000) << o;
    // Only the last horse asked about is remembered, so this answer is again one of the two
    // starting prices and not a step from the earlier one.
    const int32_t again = t->offerPrice(h, false);
    EXPECT_TRUE(again == 85000 || again == 75000) << again;

    trainer* p = addPlayerTrainer(0);
    gGame.today = 101;
    EXPECT_EQ(p->offerPrice(h, true), 0);
    EXPECT_NE(p->offerPrice(h, false), 0);
}

TEST_F(TrainerYardTest, HorseValueByRecordSexAndAge) {
    trainer* t = addAiTrainer();
    horse* gelding = addHorse(gc::kSlotRacing, 6, 100);
    gelding->setSex(gc::kSexGelding);
    horse* colt = addHorse(gc::kSlotRacing, 3, 100);
    colt->setSex(gc::kSexColt);
    for (horse* h : {gelding, colt}) {
        // The value asks the day's offer price once: replay the same draws to know it.
        gc::trainer::clearOfferCache();
        seedRandom(4u);
        const int a = t->offerPrice(h, false) / 4;
        // Cache and seed are both reset a second time. With the price still cached, horseValue
        // would get a wandering second answer and not the one used for a.
        gc::trainer::clearOfferCache();
        seedRandom(4u);
        // With an offer of 85000, a is 21250. A record score of 0 would then give 10625, which
        // stands for the colt and becomes 10625 / 4 / 3 = 885 for the gelding.
        int want = (h->recordScore() + 1) * a / 2;
        if (h == gelding) want = want / 4 / 3;   // gelding factor (6 - 2) / 2 + 2, then age 6 - 3
        EXPECT_EQ(t->horseValue(h), want);
        EXPECT_GT(want, 0);
    }
}

TEST_F(TrainerYardTest, CapacityLookupsForwardToTheStable) {
    trainer* t = addAiTrainer();
    // Without a stable these lookups answer 0 or false, so callers need not check for one first.
    EXPECT_EQ(t->yardCapacity(), 0);
    EXPECT_EQ(t->stableId(), 0);
    EXPECT_FALSE(t->newOwnerCountdownEndsToday());
    gc::stable* s = addStable(40);
    giveStable(*t, *s);
    EXPECT_EQ(t->stable(), s);
    EXPECT_EQ(t->yardCapacity(), 40);
    EXPECT_EQ(t->stableId(), 1);
    EXPECT_EQ(s->trainer, t);
    trainer* p = addPlayerTrainer(0);
    gc::stable* ps = addStable(40);
    giveStable(*p, *ps);
    EXPECT_EQ(p->yardCapacity(), 6);   // a player's stable starts small
    // Refused because the stable already has a trainer; a null stable is refused in the same way.
    EXPECT_FALSE(gc::trainer::attachStable(ps, addAiTrainer()));   // already taken
    EXPECT_FALSE(gc::trainer::attachStable(nullptr, p));
}

TEST_F(TrainerYardTest, YardValueAddsStudHorsesAtHalfAndFoals) {
    trainer* t = addAiTrainer();
    horse* racer = addHorse(gc::kSlotRacing, 3, 100);
    horse* stallion = addHorse(gc::kSlotBreeding, 3, 100);
    horse* foal = addHorse(gc::kSlotYoung, 1, 100);
    for (horse* h : {racer, stallion, foal}) ASSERT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
    seedRandom(12u);
    gc::trainer::clearOfferCache();
    const int64_t total = t->yardValue();
    // Each valuation draws random numbers, so the sum can be rebuilt only from the same seed, an
    // empty cache and the same order of horses.
    seedRandom(12u);
    gc::trainer::clearOfferCache();
    // Asked in the yard's order: the yard, the stud list, the foals.
    int64_t expected = t->horseValue(racer);
    // Separate statements fix the order of the draws; within one sum the calls could run in any
    // order. The half is taken of this horse's value alone, before adding.
    expected += t->horseValue(stallion) / 2;
    expected += t->horseValue(foal);
    EXPECT_EQ(total, expected);
    EXPECT_GT(total, 0);
}

TEST_F(TrainerYardTest, SkillTestPassRatesFollowTheSkill) {
    trainer* t = addAiTrainer();
    seedRandom(21u);
    for (int skill : {1, 100}) {
        t->skill = skill;
        int passes = 0;
        for (int i = 0; i < 4000; ++i) passes += t->skillTest() ? 1 : 0;
        const double rate = passes / 4000.0;
        // A share of (skill + 1) / 110 passes outright and half of the rest passes by chance.
        // Skill 1 gives about 0.509 and skill 100 about 0.959.
        const double expected = (skill + 1) / 110.0 + (1.0 - (skill + 1) / 110.0) / 2.0;
        // Over 4000 tries the rate normally strays by less than 0.01, so 0.03 leaves room without
        // hiding a wrong formula.
        EXPECT_NEAR(rate, expected, 0.03) << skill;
    }
}

}  // namespace

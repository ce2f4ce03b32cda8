// Tests of the owner: money and ledger, horses, trainer slots and relations, satisfaction,
// recorded runs and reactions, prices, colours, enquiries and the season steps.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "model/news/mailbox.h"
#include "tests/model/people/jockey_test_world.h"

namespace {

// Fixture for the owner tests: a world in owner game mode with one owner, o, made from number 3
// and listed in region 1. The owner starts as an AI owner with no horses and no filled trainer
// slots, so a test that needs a ledger sets isPlayerOwner itself. Trainer slots are numbered from
// 1 in calls but stored from 0, so slot 2 is trainerRelation[1].
class Owner : public peopletest::PeopleWorld {
protected:
    void SetUp() override {
        // Must come first: it adds the regions, and addOwner writes to regions[0].
        PeopleWorld::SetUp();
        gGame.gameMode = gc::kOwnerGameMode;
        o = addOwner(3);
    }
    // Not owned here: the world made it and frees it when the test ends, so it must not be
    // deleted.
    gc::owner* o = nullptr;
};

TEST_F(Owner, MoneyIsBookedOnlyForAPlayerOwner) {
    // isPlayerOwner is still unset, so the cash moves (250 - 40 = 210) while the ledger stays
    // empty.
    o->addCash(250, 1082);
    o->payBetStake(40);
    EXPECT_EQ(o->cash, 210);
    EXPECT_EQ(o->betStakesTotal, 40);
    EXPECT_EQ(o->ledgerCount(), 0);

    o->isPlayerOwner = 1;
    gGame.today = 50;
    // The ledger counts in hundredths, with spending negative: 12 is booked as -1200.
    o->spendCash(12, 1055);
    o->addWinnings(30);
    o->addCash(0, 1082);     // nothing to book
    o->addCash(5, 0);        // code 0 books nothing
    ASSERT_EQ(o->ledgerCount(), 2);
    EXPECT_EQ(o->ledgerEntry(1)->hundredths, -1200);
    EXPECT_EQ(o->ledgerEntry(2)->code, gc::kLedgerOwnerWinnings);
    EXPECT_EQ(o->ledgerEntry(3), nullptr);
    // The limit is inclusive: exactly the cash in hand can be afforded, one more cannot.
    EXPECT_TRUE(o->canAfford(o->cash));
    EXPECT_FALSE(o->canAfford(o->cash + 1));

    gGame.today = 58;
    o->addCash(1, 1082);
    o->pruneLedger(58);   // entries of day 50 are more than a week old
    EXPECT_EQ(o->ledgerCount(), 1);
    EXPECT_EQ(o->ledgerEntry(1)->day, 58);
}

TEST_F(Owner, HorsesComeAndGo) {
    gc::horse* h = addHorse(41);
    gc::horse* retired = addHorse(42, gc::kSlotRetired);
    (void)retired;
    // Index 1 is the slot of the retired horse, the second one added; an owner cannot take a horse
    // in that state.
    EXPECT_FALSE(o->addHorse(*gWorld.horseSlots[1], 0));
    EXPECT_TRUE(o->addHorse(*slotOf(h), 500));
    EXPECT_EQ(h->owner(), o);
    // The price is charged without a check on funds, so cash goes from 0 to -500; the sale for 900
    // then brings it to 400.
    EXPECT_EQ(o->cash, -500);
    EXPECT_EQ(o->horsesWithoutTrainer(), 1);
    EXPECT_FALSE(o->removeHorse(nullptr, 0));
    EXPECT_TRUE(o->removeHorse(h, 900));
    EXPECT_EQ(o->cash, 400);
    EXPECT_FALSE(o->removeHorse(h, 900));
    EXPECT_TRUE(o->hasRoomFor(512));
}

TEST_F(Owner, RelationsStayWithinTheirRange) {
    gc::trainer* t = addTrainer(1);
    o->setTrainerSlot(2, t);
    EXPECT_EQ(o->trainerRelation[1], gc::kNewSlotRelation);
    // The raises run one after another on the same relation, each starting where the last one
    // ended: the new slot's value plus 30 reaches the cap of 100, 100 - 150 stops at 0, and 0 + 45
    // gives 45.
    const std::pair<int, int> raises[] = {{30, 100}, {-150, 0}, {45, 45}};
    for (auto [delta, after] : raises) {
        o->raiseRelation(2, delta);
        EXPECT_EQ(o->trainerRelation[1], after) << delta;
    }
    o->lowerRelation(2, 60);
    EXPECT_EQ(o->trainerRelation[1], 0);
    EXPECT_EQ(o->relationWith(t), 0);
    o->raiseRelation(7, 10);   // no such slot: nothing
    // A trainer without a slot still gets a relation. The prestige is set by hand because the
    // result of 45 depends on it.
    gc::trainer* stranger = addTrainer(2);
    stranger->prestige = 50;
    EXPECT_EQ(o->relationWith(stranger), 45);
}

TEST_F(Owner, AFullSetOfSlotsTakesATrainerOnlyOverOneWithNoMoreHorses) {
    gc::trainer* a = addTrainer(1);
    gc::trainer* b = addTrainer(2);
    gc::trainer* newcomer = addTrainer(4);
    gc::trainer* player = addPlayerTrainer();
    o->setTrainerSlot(1, player);
    o->setTrainerSlot(2, a);
    o->setTrainerSlot(3, b);
    for (int i = 0; i < 3; ++i) {
        gc::horse* h = addHorse(50 + i);
        ASSERT_TRUE(o->addHorse(*slotOf(h), 0));
        // The first horse goes to the player and the other two to a, which leaves b in slot 3 with
        // none.
        h->setTrainer(i == 0 ? player : a);
    }
    gc::horse* withNewcomer = addHorse(60);
    ASSERT_TRUE(o->addHorse(*slotOf(withNewcomer), 0));
    withNewcomer->setTrainer(newcomer);
    // The player trainer counts as holding 100 horses, a holds two, b none: b's slot goes.
    EXPECT_TRUE(o->addTrainerSlot(newcomer));
    EXPECT_EQ(o->trainers[2], newcomer);
    EXPECT_EQ(o->trainers[0], player);
    // Now the newcomer (one horse) is not pushed out by a trainer with none.
    EXPECT_FALSE(o->addTrainerSlot(b));
}

TEST_F(Owner, SatisfactionFollowsFeeLevelAndRelation) {
    gc::trainer* ai = addTrainer(1);
    gc::trainer* player = addPlayerTrainer();
    EXPECT_EQ(o->satisfaction(ai), 2);
    // Without a stable the fee level is 4: a = 20; prize share 3 changes nothing.
    o->setTrainerSlot(1, player);
    // 35 and 34 lie on either side of the step from level 3 to 2, and 10 and 9 on either side of
    // the step from 1 to 0.
    const std::pair<int, int> table[] = {{35, 3}, {34, 2}, {20, 2}, {10, 1}, {9, 0}};
    for (auto [relation, level] : table) {
        o->trainerRelation[0] = static_cast<int8_t>(relation);
        EXPECT_EQ(o->satisfaction(player), level) << relation;
    }
    o->trainerRelation[0] = 9;
    // Level 0 halves the weight (50 to 25), while level 1 keeps four fifths of it (50 to 40).
    EXPECT_EQ(o->weighBySatisfaction(50, player), 25);
    o->trainerRelation[0] = 10;
    EXPECT_EQ(o->weighBySatisfaction(50, player), 40);
    uint8_t value = 0;
    EXPECT_EQ(o->trainerOfSlot(1, value), player);
    EXPECT_EQ(value, 8);
    // An empty slot still writes the out value: 80 replaces the 8 left by the call for slot 1. The
    // returned pointer, not the value, tells whether the slot is filled.
    EXPECT_EQ(o->trainerOfSlot(2, value), nullptr);
    EXPECT_EQ(value, 80);
}

TEST_F(Owner, RecordsRunsOnlyInTheOwnerModes) {
    gc::horse* h = addHorse(70);
    gGame.gameMode = gc::kBettingLifeMode;
    EXPECT_FALSE(o->recordRun(1, 24, 0, 5000, 0, h, 8, false, false, 0, 0));
    EXPECT_EQ(o->careerRuns[0], 0);
    EXPECT_EQ(o->careerPrize[0], 0);

    gGame.gameMode = gc::kOwnerGameMode;
    // Place 2 counts as a win because of the dead heat. The false result does not mean the run was
    // ignored, since the totals at index 1 have moved.
    EXPECT_FALSE(o->recordRun(2, 24, 0, 700, 0, h, 8, true, true, 0, 0));   // a dead heat for first
    EXPECT_EQ(o->careerRuns[1], 1);
    EXPECT_EQ(o->careerWins[1], 1);
    EXPECT_EQ(o->winsBySeason[1][0], 1);
    EXPECT_EQ(o->seasonPrize[1], 700);
    o->recordRun(1, 25, 100007, 90000, 4, h, 12, false, false, 31, 2);
    // A count of 1 also shows that the earlier win worth 700 was not kept as a big win.
    ASSERT_EQ(o->bigWinCount(), 1);
    EXPECT_EQ(o->bigWins[0].raceKey, 31);
    EXPECT_EQ(o->bigWins[0].fieldSize, 12);
}

TEST_F(Owner, FeatureWinsBuildLoyaltyUpTo255) {
    gc::trainer* t = addTrainer(1);
    gc::horse* h = addHorse(71);
    ASSERT_TRUE(o->addHorse(*slotOf(h), 0));
    h->setTrainer(t);
    o->setTrainerSlot(1, t);
    o->trainerRelation[0] = 10;
    // A group 1 win worth 1.5 million: (12 + 0..2 + 8) x 3 relation and 225 days of loyalty.
    o->reactToRun(1, gc::racingRules::kGroup1, 100009, 1500000, h, 12);
    // The start of 10 plus 3 x 20 to 3 x 22 gives 70 to 76; the 0..2 part is drawn at random, so
    // only a range can be checked.
    EXPECT_GE(o->trainerRelation[0], 70);
    EXPECT_LE(o->trainerRelation[0], 76);
    EXPECT_EQ(o->trainerLoyaltyDays[0], 225);
    // The second win overshoots both limits: at least 70 + 60 = 130 is cut to 100, and 225 + 225 =
    // 450 days to 255.
    o->reactToRun(1, gc::racingRules::kGroup1, 100009, 1500000, h, 12);
    EXPECT_EQ(o->trainerLoyaltyDays[0], 255);
    EXPECT_EQ(o->trainerRelation[0], 100);
    // A run in the first two thirds of a feature field raises the relation a little.
    o->trainerRelation[0] = 50;
    // Two thirds of a field of 12 is 8, so fifth place qualifies.
    o->reactToRun(5, gc::racingRules::kListed, 100009, 20000, h, 12);
    EXPECT_EQ(o->trainerRelation[0], 50 + 5);
}

TEST_F(Owner, OfferPriceForOneHorseOnOneDayStaysNearTheFirst) {
    gc::horse* h = addHorse(72);
    const int first = o->offerPrice(*h, 100000, false);
    EXPECT_EQ(first % 500, 0);
    EXPECT_TRUE(first == 85000 || first == 75000) << first;
    int previous = first;
    for (int i = 0; i < 20; ++i) {
        // The division drops the remainder before multiplying: 85000 / 6250 is 13, so d is 3250
        // and the next offer may differ by at most 1626. The bound holds from one offer to the
        // next, so it is worked out again from each previous price.
        const int d = (previous / 6250) * 250;
        const int next = o->offerPrice(*h, 100000, false);
        EXPECT_LE(std::abs(next - previous), d / 2 + 1);
        previous = next;
    }
    // A new day drops the link to the last offer, and the price is again one of the two opening
    // values.
    gGame.today += 1;
    const int nextDay = o->offerPrice(*h, 100000, false);
    EXPECT_TRUE(nextDay == 85000 || nextDay == 75000);
    o->isPlayerOwner = 1;
    gGame.today += 1;
    EXPECT_EQ(o->offerPrice(*h, 100000, true), 0);
}

TEST_F(Owner, BuyPriceRespectsRoomAndCountsBuysPerDay) {
    gc::horse* h = addHorse(73);
    const int price = o->buyPrice(*h, 10000, 20);
    EXPECT_GE(price, 10000);
    EXPECT_LT(price, 10400);
    EXPECT_EQ(o->buysThatDay, 1);
    o->buyPrice(*h, 10000, 21);
    // The count is still 1 and not 2 because day 21 starts a new count.
    EXPECT_EQ(o->buysThatDay, 1);
    o->buysThatDay = gc::kOwnerMaxHorses;
    // The day stays 21 here, as a new day would restart the count and the limit would not be met.
    EXPECT_EQ(o->buyPrice(*h, 10000, 21), 0);
}

TEST_F(Owner, ColoursAreDrawnFromTheGamesColours) {
    EXPECT_FALSE(o->setColours(0));
    seedRandom(3u);
    for (int i = 0; i < 200; ++i) {
        o->setColoursFromNumber();
        // The owner's number fixes this colour: 3 % 12 + 1 = 4 on each pass. Adding 1 keeps
        // colours in 1..12, while the second set varies with the random draws.
        EXPECT_EQ(o->silksColours[0][0], 3 % 12 + 1);
        EXPECT_GE(o->silksColours[1][1], 1);
        EXPECT_LE(o->silksColours[1][1], 12);
        if (o->silksColours[1][0] != o->silksColours[0][0]) {
            EXPECT_NE(o->silksColours[1][1], o->silksColours[1][0]);
        }
    }
    // A game without a colour count set must not divide by zero.
    gGame.colourCount = 0;
    o->setColoursFromNumberPlus(5);
    EXPECT_EQ(o->silksColours[0][0], 1);
}

TEST_F(Owner, ASingleFilledSlotIsNeverReviewed) {
    gc::trainer* player = addPlayerTrainer();
    for (int i = 0; i < 3; ++i) {
        gc::horse* h = addHorse(80 + i);
        ASSERT_TRUE(o->addHorse(*slotOf(h), 0));
        h->setTrainer(player);
    }
    o->setTrainerSlot(1, player);
    // For a player trainer any relation below 10 tested above gives satisfaction level 0, so only
    // the single-slot rule keeps the horses here.
    o->trainerRelation[0] = 0;   // as unhappy as it gets
    o->trainerLoyaltyDays[0] = 5;
    for (int day = 0; day < 20; ++day) o->reviewHorses();
    EXPECT_EQ(o->trainers[0], player);
    EXPECT_EQ(o->horsesWith(player), 3);
}

TEST_F(Owner, DailyUpdateCountsDownAndSnapshots) {
    // A counter at 0 or more counts up by one a day; -1 marks one that is not running and stays as
    // it is.
    o->dayCounterA = {0, -1};
    o->trainerLoyaltyDays = {0, 3, 1};
    o->enquiryDaysLeft = 1;
    o->enquiryHorseCount = 2;
    o->isPlayerOwner = 1;
    o->dailyUpdate(nullptr);
    EXPECT_EQ(o->dayCounterA[0], 1);
    EXPECT_EQ(o->dayCounterA[1], -1);
    EXPECT_EQ(o->trainerLoyaltyDays[1], 2);
    EXPECT_EQ(o->trainerLoyaltyDays[2], 0);
    // The last day running out ends the enquiry and clears its horse count as well.
    EXPECT_FALSE(o->hasPendingEnquiry());
    EXPECT_EQ(o->enquiryHorseCount, 0);
    EXPECT_EQ(o->cashSnapshots.size(), 1u);

    gGame.gameMode = gc::kBettingLifeMode;
    o->dailyUpdate(nullptr);
    // Outside the owner modes the daily update leaves the counter at 1.
    EXPECT_EQ(o->dayCounterA[0], 1);
}

TEST_F(Owner, SeasonEndsClearTheSeasonAndMoveTheHistory) {
    gc::horse* h = addHorse(90);
    ASSERT_TRUE(o->addHorse(*slotOf(h), 0));
    o->recordRun(1, 24, 0, 100, 0, h, 6, false, false, 0, 0);
    o->isPlayerOwner = 1;
    o->addCash(5, 1082);
    // seasonEnd clears the season totals and the ledger but leaves the career totals and the
    // by-season history, which seasonHistoryEnd then moves on.
    o->seasonEnd(0);
    EXPECT_EQ(o->seasonWins[0], 0);
    EXPECT_EQ(o->ledgerCount(), 0);
    EXPECT_EQ(o->careerWins[0], 1);
    o->seasonHistoryEnd(2);
    // Index 0 is the running season: its win moves to index 1, and index 0 is left free for the
    // next one.
    EXPECT_EQ(o->winsBySeason[0][1], 1);
    EXPECT_EQ(o->horsesBySeason[1], 1);
    EXPECT_EQ(o->rankBySeason[0][1], 1);
    EXPECT_EQ(o->horsesBySeason[0], 0);
}

TEST_F(Owner, RequestsAnsweredByLetter) {
    gc::trainer* player = addPlayerTrainer();
    gc::horse* h = addHorse(91);
    ASSERT_TRUE(o->addHorse(*slotOf(h), 0));
    h->setTrainer(player);
    o->setTrainerSlot(1, player);
    EXPECT_EQ(o->removeAllOnRequest(player), 1);
    // An ASSERT, because the next line follows the pointer.
    ASSERT_NE(player->mailbox(), nullptr);
    EXPECT_EQ(player->mailbox()->countKindFromTrainer(gc::kLetterRemovalConfirmation, player->id), 1);
    EXPECT_LE(o->trainerRelation[0], 15);
    // A confirmation for all horses is already waiting: nothing more is asked.
    EXPECT_EQ(o->removeAllOnRequest(player), 0);
    // The waiting letter covers all horses, so a request for this single one is refused too.
    EXPECT_FALSE(o->removeHorseOnRequest(h));
}

TEST_F(Owner, TrainingEnquiryNamesTheOwnersHorses) {
    gc::trainer* current = addTrainer(1);
    gc::trainer* player = addPlayerTrainer();
    for (int i = 0; i < 3; ++i) {
        gc::horse* h = addHorse(100 + i);
        ASSERT_TRUE(o->addHorse(*slotOf(h), 0));
        ASSERT_TRUE(current->addHorse(slotOf(h), 0, false, nullptr));
    }
    o->setTrainerSlot(1, current);
    bool asked = false;
    // Whether the owner asks depends on a random draw, hence up to 20 tries. The loop must stop at
    // the first success, since a pending enquiry makes later calls return false.
    for (int tries = 0; tries < 20 && !asked; ++tries) asked = o->enquireFromStable(player);
    ASSERT_TRUE(asked);
    EXPECT_TRUE(o->hasPendingEnquiry());
    EXPECT_TRUE(o->enquiryDaysLeft == 14 || o->enquiryDaysLeft == 21);
    // The enquiry names the trainer who has the horses now, not the player who receives the
    // letter.
    EXPECT_EQ(o->enquiryFromTrainerId, current->id);
    EXPECT_GE(o->enquiryHorseCount, 1);
    EXPECT_LE(o->enquiryHorseCount, 3);
    ASSERT_NE(player->mailbox(), nullptr);
    EXPECT_EQ(player->mailbox()->letter(1)->kind, gc::kLetterTrainingEnquiry);
    // One enquiry at a time.
    EXPECT_FALSE(o->enquireFromStable(player));
}

}  // namespace

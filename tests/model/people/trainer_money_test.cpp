// Trainer record and money: construction, cash movements and their ledger, prizes, prestige,
// penalties, ride notes, colours, the bank loan and the milestones record.
#include <gtest/gtest.h>

#include <string>

#include "model/betting/money_units.h"
#include "model/people/bank_loan.h"
#include "model/people/milestones_record.h"
#include "model/rules/racing_rules.h"
#include "tests/model/people/trainer_test_world.h"

namespace {

using gc::trainer;
using trainertest::TrainerWorld;

// These tests move a trainer's money, prestige, penalties and loan, and compare the new state with
// amounts worked out by hand. Cash is held in whole units while the ledger records signed
// hundredths, and only for players, so a movement has to keep the two in step. The game mode
// decides whether some amounts are multiplied by 100, which is why tests set it before they create
// the trainer. Time passes only when a test changes gGame.today.
class TrainerMoneyTest : public TrainerWorld {};

TEST_F(TrainerMoneyTest, AiAndPlayerTrainersStartFromTheirDefaults) {
    gWorld.firstPlayerTrainer = 21;
    // The number is the id without its 100000: 100123 gives 123.
    trainer* ai = addAiTrainer(100123);
    trainer* player = addPlayerTrainer(6500);

    EXPECT_EQ(ai->number, 123);
    EXPECT_FALSE(ai->isPlayer());
    EXPECT_EQ(ai->cash(), 0);
    EXPECT_GE(ai->age(), 30);
    EXPECT_LT(ai->age(), 65);
    EXPECT_EQ(player->number, 10);   // (21 - 1) / 2
    EXPECT_EQ(player->cash(), 6500);
    EXPECT_EQ(player->age(), 0);
    EXPECT_NE(player->milestonesRecordOf(), nullptr);
    EXPECT_EQ(ai->milestonesRecordOf(), nullptr);

    for (const trainer* t : {ai, player}) {
        EXPECT_GE(t->skill, 1);
        EXPECT_LE(t->skill, 100);
        EXPECT_GE(t->traitA, 1);
        EXPECT_LE(t->traitA, 10);
        const int rt = t->ridingTemperament;
        // The values 2 to 4 and 9 are never drawn.
        EXPECT_TRUE(rt == 10 || rt == 1 || (rt >= 5 && rt <= 8)) << rt;
        EXPECT_EQ(t->prestige, 38);
        EXPECT_EQ(t->prizeShareLevel, 3);
        EXPECT_EQ(t->studBoxes(), 5);
        // This matches none of the sale days used, so the first auction day starts a fresh count.
        EXPECT_EQ(t->saleDayKey, 99999);
        EXPECT_FLOAT_EQ(t->interestRate, 0.005f);
        // -1 stands for never. It must differ from 0, which bookRaceResult stores for a run or win
        // today.
        EXPECT_EQ(t->daysSinceRun[0], -1);
        EXPECT_EQ(t->daysSinceWin[1], -1);
        // Default plan: rest on weekday 0, steady on 3, fast on 5, easy on the rest.
        const std::array<uint8_t, 7> plan{1, 0, 0, 2, 0, 3, 0};
        EXPECT_EQ(t->training.weeklyPlan, plan);
    }
}

TEST_F(TrainerMoneyTest, PlayerCashScalesAndBooksInTheLifeMode) {
    gGame.gameMode = gc::kBettingLifeMode;
    trainer* t = addPlayerTrainer(6500);
    EXPECT_EQ(t->cash(), 6500);

    // In this mode the amount is in hundreds: 10 takes 1000 from the cash and is booked as -100000
    // hundredths.
    t->spendCash(10, 1074);
    EXPECT_EQ(t->cash(), 5500);
    ASSERT_EQ(t->ledgerCount(), 1);
    EXPECT_EQ(t->ledgerEntry(1)->code, 1074);
    EXPECT_EQ(t->ledgerEntry(1)->hundredths, -100000);
    EXPECT_EQ(t->ledgerEntry(1)->day, 100);

    // Unlike spendCash, addCash takes plain units in every mode, so 300 adds 300. Mixing up the
    // two is wrong by a factor of 100.
    t->addCash(300, 1050);   // unscaled
    EXPECT_EQ(t->cash(), 5800);
    EXPECT_EQ(t->ledgerEntry(2)->hundredths, 30000);

    // Winnings are scaled as stakes are, 5 x 100 = 500, and the method supplies its own ledger
    // code.
    t->addWinnings(5);
    EXPECT_EQ(t->cash(), 6300);
    EXPECT_EQ(t->ledgerEntry(3)->code, 1085);
    EXPECT_EQ(t->ledgerEntry(3)->hundredths, 50000);
    EXPECT_EQ(t->winningsTotal, 500);

    t->payBetStake(2);
    EXPECT_EQ(t->cash(), 6100);
    EXPECT_EQ(t->betStakesTotal, 200);
    EXPECT_EQ(t->ledgerEntry(4)->code, 1057);

    // The amount is scaled before the comparison, and having exactly enough is sufficient: 61
    // means 6100, which is all the cash there is.
    EXPECT_TRUE(t->canAfford(61));
    EXPECT_FALSE(t->canAfford(62));
    EXPECT_TRUE(t->cashGuardHolds());
}

TEST_F(TrainerMoneyTest, NothingIsBookedForCodeZeroAZeroAmountOrAnAiTrainer) {
    trainer* player = addPlayerTrainer(1000);
    trainer* ai = addAiTrainer();
    // Code 0 moves the cash without a ledger entry, so callers that want the movement on record
    // must pass a code.
    player->addCash(50, 0);
    player->spendCash(0, 1057);
    // The fraction is dropped: 1000 + 50 + 12 = 1062.
    player->addCashFloat(12.5f);
    EXPECT_EQ(player->ledgerCount(), 0);
    EXPECT_EQ(player->cash(), 1062);

    ai->addCash(500, 1083);
    ai->spendCash(200, 1057);
    ai->payBetStake(10);
    ai->addRideNote(1, 2, "Fine", 3, 100, nullptr, 4);
    // An AI trainer's cash still moves, 500 - 200 - 10 = 290, although none of it is recorded.
    EXPECT_EQ(ai->cash(), 290);
    EXPECT_EQ(ai->ledgerCount(), 0);
    EXPECT_EQ(ai->rideNoteCount(), 0);
    EXPECT_FALSE(ai->ensureMailbox());
    EXPECT_EQ(ai->mailbox(), nullptr);
    EXPECT_EQ(ai->milestoneSlots(), 0);
    ai->recordCashSnapshot();
    EXPECT_EQ(ai->cashSnapshotCount(), 0);
}

// Hundreds of seeded movements of every coded kind: cash moves by exactly what the ledger says.
TEST_F(TrainerMoneyTest, CashAndLedgerAgreeAfterManySeededMovements) {
    // Both modes are run because the hundredfold scaling must reach the cash and the ledger alike.
    for (int mode : {0, gc::kBettingLifeMode}) {
        gGame.gameMode = mode;
        trainer* t = addPlayerTrainer(20000);
        gc::stable* s = addStable();
        giveStable(*t, *s);
        // The opening sum has no ledger entry, so the comparison below is on the change since this
        // point.
        const int64_t start = t->cash();
        seedRandom(777u + static_cast<unsigned>(mode));
        for (int i = 0; i < 400; ++i) {
            // Amounts start at 1 and codes at 1000, because a zero in either would leave no ledger
            // entry to check.
            const int amount = randInt(5000) + 1;
            const int code = 1000 + randInt(100);
            int withdrawn = 0;
            switch (randInt(10)) {
                case 0: t->addCash(amount, code); break;
                case 1: t->spendCash(amount, code); break;
                // The fractions in the float variants matter: the ledger has to record the whole
                // units that the cash moved by, not the raw amount.
                case 2: t->spendCashFloat(static_cast<float>(amount) + 0.75f, code); break;
                case 3: t->payBetStake(amount); break;
                case 4: t->payBetStakeFloat(static_cast<float>(amount) / 4.0f); break;
                case 5: t->addWinnings(amount); break;
                case 6: t->addWinningsFloat(static_cast<float>(amount) * 1.5f); break;
                case 7: t->fineAfterInquiry(amount, withdrawn); break;
                case 8: t->bookRaceResult(randInt(8) + 1, randInt(20) + 2, 0, amount * 10, nullptr, 0, 12, false, false, 0); break;
                case 9: t->fineAndBan(amount, 3); break;
            }
            // Checking after each movement names the first one that breaks the balance, before
            // later ones can hide it.
            ASSERT_EQ(t->cash() - start, trainertest::TrainerWorld::ledgerSum(*t)) << "movement " << i;
            for (const gc::LedgerEntry& e : t->ledger) ASSERT_NE(e.code, 0);
        }
        EXPECT_TRUE(t->cashGuardHolds());
    }
}

TEST_F(TrainerMoneyTest, LedgerKeepsAWeekAndSnapshotsAFortnight) {
    trainer* t = addPlayerTrainer(100);
    // Adding an entry directly does not touch the cash: the first snapshot below still shows 100.
    t->addLedgerEntry(10, 1083, 5.0f);
    t->addLedgerEntry(11, 1083, 6.0f);
    // An entry exactly seven days old stays, 17 - 10 = 7; one day later it is 8 days old and goes.
    t->pruneLedger(17);
    EXPECT_EQ(t->ledgerCount(), 2);
    t->pruneLedger(18);
    ASSERT_EQ(t->ledgerCount(), 1);
    EXPECT_EQ(t->ledgerEntry(1)->day, 11);
    EXPECT_EQ(t->ledgerEntry(0), nullptr);
    EXPECT_EQ(t->ledgerEntry(2), nullptr);

    gGame.today = 101;   // not a multiple of 14, but the list is empty
    t->recordCashSnapshot();
    // The list now has a snapshot and 102 is not a multiple of 14, so nothing is added. Day 112 =
    // 8 x 14 adds the second.
    gGame.today = 102;
    t->recordCashSnapshot();
    gGame.today = 112;
    t->addCash(50, 1083);
    t->recordCashSnapshot();
    ASSERT_EQ(t->cashSnapshotCount(), 2);
    int64_t cash = 0;
    int64_t value = 0;
    EXPECT_EQ(t->cashSnapshot(1, cash, value), 3);
    EXPECT_EQ(cash, 100);
    EXPECT_EQ(t->cashSnapshot(2, cash, value), 3);
    EXPECT_EQ(cash, 150);
    // Number 0 asks for the latest snapshot, while a number past the end returns 0.
    EXPECT_EQ(t->cashSnapshot(0, cash, value), 3);
    EXPECT_EQ(cash, 150);
    EXPECT_EQ(t->cashSnapshot(3, cash, value), 0);
}

TEST_F(TrainerMoneyTest, WeeklyInterestOnlyOnAnOverdraft) {
    trainer* t = addPlayerTrainer(0);
    EXPECT_EQ(t->weeklyInterest(), 0);
    t->setCash(-10);
    // 10 x 0.005 is 0.05, which is raised to the minimum; 100000 x 0.005 gives the 500 below.
    EXPECT_EQ(t->weeklyInterest(), 1);   // at least one unit
    t->setCash(-100000);
    EXPECT_EQ(t->weeklyInterest(), 500);
    EXPECT_TRUE(t->cashGuardHolds());
}

TEST_F(TrainerMoneyTest, PrizeMoneyIsBookedLessItsDeductionOrAsTheOwnersShare) {
    struct Case {
        int mode, prize, code;
        int64_t credited;
    };
    // A deduction of 8% leaves 920 of 1000. In modes 3 and 4 the trainer gets a tenth of that, 92,
    // under a different code.
    const Case cases[] = {{0, 1000, 1083, 920}, {7, 1000, 1083, 920}, {3, 1000, 1084, 92}, {4, 1000, 1084, 92}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        gGame.gameMode = c.mode;
        trainer* t = addPlayerTrainer(0);
        t->bookRaceResult(4, 10, 0, c.prize, nullptr, 0, 10, false, false, 0);
        EXPECT_EQ(t->cash(), c.credited) << "mode " << c.mode;
        if (c.code == 0) {
            EXPECT_EQ(t->ledgerCount(), 0);
        } else {
            ASSERT_EQ(t->ledgerCount(), 1);
            EXPECT_EQ(t->ledgerEntry(1)->code, c.code);
        }
        // The tallies take the full prize, not the sum credited to the trainer.
        EXPECT_EQ(t->seasonPrizeMoney[0], c.prize);
        EXPECT_EQ(t->careerPrizeMoney[0], c.prize);
    }
}

TEST_F(TrainerMoneyTest, AwardedRunnerUpCountsAsAWinnerEverywhere) {
    trainer* t = addAiTrainer();
    // The eighth argument selects index 1 of the tallies, where the prize test's false used index
    // 0. The ninth turns second place into a win.
    t->bookRaceResult(2, 10, 0, 500, nullptr, 0, 10, true, true, 0);
    EXPECT_EQ(t->seasonWins[1], 1);
    EXPECT_EQ(t->careerWins[1], 1);
    EXPECT_EQ(t->winsBySeason[1][0], 1);
    EXPECT_EQ(t->daysSinceWin[1], 0);
    EXPECT_EQ(t->seasonRuns[1], 1);
    EXPECT_EQ(t->daysSinceRun[1], 0);
    EXPECT_EQ(t->seasonWins[0], 0);
    EXPECT_GT(t->prestige, 38);   // a placed runner always gains in an ordinary race

    trainer* u = addAiTrainer();
    // The same result without the award: the win tallies stay untouched, and the last win remains
    // at never.
    u->bookRaceResult(2, 10, 0, 500, nullptr, 0, 10, true, false, 0);
    EXPECT_EQ(u->seasonWins[1], 0);
    EXPECT_EQ(u->daysSinceWin[1], -1);
}

TEST_F(TrainerMoneyTest, PrestigeStaysWithinItsRange) {
    trainer* t = addAiTrainer();
    t->prestige = 95;
    // The gain is at least 20, so 95 would pass 99 and is cut back to it.
    t->addPrestige(40);
    EXPECT_EQ(t->prestige, 99);
    t->prestige = 98;
    t->updatePrestigeAfterRace(1, 25, 5, 800000, 10);   // a big feature win
    EXPECT_EQ(t->prestige, 99);

    t->prestige = 2;
    t->updatePrestigeAfterRace(10, 25, 5, 1000, 10);   // last in a feature race: -1
    EXPECT_EQ(t->prestige, 1);
    // Prestige is an unsigned byte; taking 1 from 0 without this floor would wrap round to 255.
    t->prestige = 0;
    t->updatePrestigeAfterRace(10, 25, 5, 1000, 10);
    EXPECT_EQ(t->prestige, 0);

    // The gain of addPrestige lies in points/2 .. points/2 + points/2 + 1.
    seedRandom(5u);
    for (int i = 0; i < 200; ++i) {
        t->prestige = 10;
        t->addPrestige(6);
        EXPECT_GE(t->prestige, 13);
        EXPECT_LE(t->prestige, 17);
    }
}

TEST_F(TrainerMoneyTest, OrdinaryRaceBoundaryBetweenGainAndLoss) {
    // Nine runners: position 6 = 2 x (9 / 3) loses in an ordinary race and gains in a feature
    // race. Race type 2 is of class 7 (k = 6) either way.
    trainer* t = addAiTrainer();
    // The figures below hold only for class 7, so a change to the class rules fails here first
    // instead of as a puzzling prestige value.
    ASSERT_EQ(gRules.raceClass(2, 0, 0), 7);
    ASSERT_EQ(gRules.raceClass(2, 0, 5), 7);
    // g is the class's ceiling, 3 x 16 = 48. One point below it, sixth place costs 3: 47 becomes
    // 44.
    const int g = 3 * (22 - 6);
    t->prestige = static_cast<uint8_t>(g - 1);
    t->updatePrestigeAfterRace(6, 2, 0, 1000, 9);
    EXPECT_EQ(t->prestige, g - 1 - 3);
    // At 23, below half the ceiling, even last place costs a single point and leaves 22.
    t->prestige = static_cast<uint8_t>(g / 2 - 1);   // too low to lose more than the last place
    t->updatePrestigeAfterRace(9, 2, 0, 1000, 9);
    EXPECT_EQ(t->prestige, g / 2 - 2);

    t->prestige = 40;
    t->updatePrestigeAfterRace(6, 2, 5, 1000, 9);
    // The gain is (6 - 1) / 2 = 2 in whole numbers, so 40 becomes 42, and the seventh place that
    // follows leaves it there.
    EXPECT_EQ(t->prestige, 40 + (6 - 1) / 2);
    t->updatePrestigeAfterRace(7, 2, 5, 1000, 9);   // neither placed, near the front nor last
    EXPECT_EQ(t->prestige, 42);

    // Nothing changes in an ordinary race at or above the class's ceiling.
    t->prestige = static_cast<uint8_t>(g);
    t->updatePrestigeAfterRace(1, 2, 0, 1000, 9);
    EXPECT_EQ(t->prestige, g);
}

TEST_F(TrainerMoneyTest, ReputationOfAPlayerWeighsTheStable) {
    trainer* ai = addAiTrainer();
    ai->prestige = 60;
    EXPECT_EQ(ai->reputation(), 60);
    trainer* p = addPlayerTrainer(0);
    p->prestige = 60;
    EXPECT_EQ(p->reputation(), 60);   // no stable yet
    gc::stable* s = addStable();
    giveStable(*p, *s);
    // The facilities count for a tenth of their percentage and prestige for 91%, with the fraction
    // dropped at the end. At 50% facilities this would be 5 + 54.6, giving 59, so owning a stable
    // can lower the figure.
    EXPECT_EQ(p->reputation(), static_cast<int>(s->facilitiesPercent() / 10.0 + 60 * 0.91));
}

TEST_F(TrainerMoneyTest, FinesBansAndSuspensions) {
    trainer* p = addPlayerTrainer(10000);
    p->fineAndBan(100, 6);
    // The stored count is one more than the days imposed; the suspensions below follow the same
    // rule.
    EXPECT_EQ(p->banDays, 7);
    EXPECT_TRUE(p->isBanned());
    EXPECT_EQ(p->stewardsPenalties, 1);
    EXPECT_EQ(p->ledgerEntry(1)->code, 1059);

    p->fineAndSuspend(200, 4);
    EXPECT_EQ(p->suspensionDays, 5);
    EXPECT_TRUE(p->isSuspendedFor(5));
    // A suspension covers a number of days up to the stored count of 5, so 6 is beyond it.
    EXPECT_FALSE(p->isSuspendedFor(6));
    EXPECT_EQ(p->cash(), 9700);

    // An inquiry suspends a player once the penalties reach the draw; an AI trainer never.
    p->stewardsPenalties = 8;
    int withdrawn = -1;
    const int days = p->fineAfterInquiry(50, withdrawn);
    EXPECT_GE(days, 3);
    EXPECT_LE(days, 6);
    EXPECT_EQ(p->suspensionDays, days + 1);
    // The argument went in as -1, so it is written even when nothing was withdrawn.
    EXPECT_EQ(withdrawn, 0);
    EXPECT_EQ(p->ledgerEntry(3)->code, 1058);

    trainer* ai = addAiTrainer();
    ai->stewardsPenalties = 8;
    EXPECT_EQ(ai->fineAfterInquiry(50, withdrawn), 0);
    EXPECT_EQ(ai->suspensionDays, 0);
    // The fine is still taken, and may push the cash below zero.
    EXPECT_EQ(ai->cash(), -50);
    // With no suspension the answer is no, even for 0 days, so a plain comparison with the count
    // would be wrong.
    EXPECT_FALSE(ai->isSuspendedFor(0));
}

TEST_F(TrainerMoneyTest, RideNotesKeepTheSpokenPartAndTheLatest250) {
    trainer* t = addPlayerTrainer(0);
    // A text of this length is not cut short but stored as empty.
    const std::string tooLong(1024, 'x');
    struct Case {
        const char* text;
        std::string kept;
    };
    const Case cases[] = {{nullptr, ""}, {"", ""}, {tooLong.c_str(), ""}, {"Ran well (he stays)", "(he stays)"},
                          {"No brackets", "No brackets"}};
    int key = 0;
    for (const Case& c : cases) {
        t->addRideNote(7, 3, c.text, 3, 100, nullptr, ++key);
        // The arguments come in another order than in addRideNote: its first, 7, is last here. The
        // changing key tells apart notes that are otherwise alike.
        const char* found = t->findRideNote(3, 100, key, 7);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(std::string(found), c.kept);
    }
    EXPECT_EQ(t->findRideNote(3, 100, 99, 7), nullptr);

    // The five notes above and these 300 make 305, so the 55 oldest go: the five, and days 0 to
    // 49.
    for (int i = 0; i < 300; ++i) t->addRideNote(8, 3, "x", 3, i, nullptr, 1);
    EXPECT_EQ(t->rideNoteCount(), 250);
    EXPECT_EQ(t->rideNote(1)->day, 50);
    EXPECT_EQ(t->findRideNote(3, 100, 1, 7), nullptr);   // the first notes were pushed out
}

TEST_F(TrainerMoneyTest, SilksColours) {
    trainer* t = addAiTrainer(45);
    const auto before = t->silks;
    // A colour of 0 is refused before anything is written, so the old silks remain whole.
    EXPECT_FALSE(t->setColours(0, 4));
    EXPECT_EQ(t->silks, before);

    EXPECT_TRUE(t->setColours(25, 7));   // 25 > 20 colours: 25 % 20 + 1
    EXPECT_EQ(t->silks[0][0], 6);
    EXPECT_EQ(t->silks[0][1], 6);
    EXPECT_EQ(t->silks[1][0], 7);
    EXPECT_GE(t->silks[1][1], 1);
    EXPECT_LE(t->silks[1][1], 20);

    seedRandom(3u);
    for (int i = 0; i < 50; ++i) {
        t->setColoursFromNumber();
        EXPECT_EQ(t->silks[0][0], 45 % 20 + 1);
        EXPECT_EQ(t->silks[0][1], 45 % 20 + 1);
        // The last colour has to differ from its partner only when that partner is not the main
        // colour, 6.
        if (t->silks[1][0] != 45 % 20 + 1) {
            EXPECT_NE(t->silks[1][1], t->silks[1][0]);
        }
    }
    // With one colour only, the draw cannot ask for two different ones.
    gGame.colourCount = 1;
    // A draw repeated until the colours differ would never end here, so the loop finishing is part
    // of the check.
    for (int i = 0; i < 20; ++i) t->setColoursFromNumber();
    EXPECT_EQ(t->silks[1][1], 1);
}

TEST_F(TrainerMoneyTest, BankLoanTermsGrantAndMonthlyRepayments) {
    struct Case {
        int32_t amount, repayments;
        float rate;
    };
    // 10000 and 10001 sit on either side of a band's edge: one more unit lowers the rate and adds
    // two repayments.
    const Case cases[] = {{1000, 12, 0.24f}, {10000, 12, 0.24f}, {10001, 14, 0.21f}, {200000, 24, 0.16f}, {500000, 36, 0.13f}};
    for (const Case& c : cases) {
        int32_t instalment = 0;
        int32_t repayments = 0;
        EXPECT_FLOAT_EQ(gc::bankLoan::termsFor(c.amount, instalment, repayments), c.rate);
        EXPECT_EQ(repayments, c.repayments);
        // Interest is charged on half the amount over the term. For 10000 over 12 months it is
        // 1200, and 11200 / 12 gives an instalment of 933.
        EXPECT_EQ(instalment, static_cast<int32_t>((c.amount + c.rate * 0.5 * c.amount * c.repayments / 12.0) / c.repayments));
    }
    int32_t instalment = 0;
    int32_t repayments = 0;
    // Above 500000 no terms exist and the rate is 0; limitFor stops at the same sum.
    EXPECT_FLOAT_EQ(gc::bankLoan::termsFor(500001, instalment, repayments), 0.0f);
    EXPECT_EQ(gc::bankLoan::limitFor(0), 25000);
    EXPECT_EQ(gc::bankLoan::limitFor(10), 75000);
    EXPECT_EQ(gc::bankLoan::limitFor(200), 500000);

    gGame.gameMode = gc::kBettingLifeMode;
    trainer* t = addPlayerTrainer(500);
    gGame.today = 350;
    // The loan is paid in plain units even in this mode: 500 + 12000 = 12500.
    EXPECT_EQ(t->takeLoan(12000), 12000);
    EXPECT_EQ(t->cash(), 12500);
    EXPECT_EQ(t->ledgerEntry(1)->code, 1088);
    EXPECT_EQ(t->loanBalance(), 12000);
    EXPECT_EQ(t->takeLoan(5000), 0);   // nothing more while a balance is owed
    const int32_t due = t->bankLoan()->instalment();

    gGame.today = 20;   // 35 days later, over the year's end
    EXPECT_EQ(t->chargeLoanRepayment(true), due);
    EXPECT_EQ(t->cash(), 12500 - due);   // repaid in the units it was lent in
    EXPECT_EQ(t->ledgerEntry(2)->code, 1089);
    EXPECT_EQ(t->chargeLoanRepayment(true), 0);   // the next one is a month away

    gGame.today = 20 + 31 * 3;
    // Three months of 31 days have passed, and one call collects all the instalments that fell
    // due.
    EXPECT_EQ(t->chargeLoanRepayment(false), 3 * due);
    EXPECT_EQ(t->ledgerCount(), 2);   // code 0 books nothing
    // A loan of 12000 runs over 14 repayments, of which one and then three have been paid.
    EXPECT_EQ(t->bankLoan()->repaymentsLeft(), 14 - 4);
    // The three repayments charged without a code are missing from the ledger, so they are
    // subtracted by hand.
    EXPECT_EQ(t->cash() - 500, ledgerSum(*t) - 3 * due);
}

TEST_F(TrainerMoneyTest, LoanIsRepaidInFullAndLimitFollowsTheYard) {
    trainer* t = addAiTrainer();
    EXPECT_EQ(t->loanLimit(), 25000);   // no stable
    EXPECT_EQ(t->loanBalance(), 0);
    EXPECT_EQ(t->takeLoan(6000), 6000);
    // 6000 runs over 12 repayments: with 720 interest, 6720 / 12 = 560 each.
    const int32_t due = t->bankLoan()->instalment();
    gGame.today = 100 + 31 * 8;   // eight months
    EXPECT_EQ(t->chargeLoanRepayment(true), 8 * due);
    // 472 wraps to day 107. From day 348 that is 17 + 107 = 124 days, exactly four times 31.
    gGame.today = (100 + 31 * 12) % 365;   // four more, over the year's end
    const int32_t paid = t->chargeLoanRepayment(true);
    EXPECT_EQ(paid, 4 * due);
    EXPECT_EQ(t->loanBalance(), 0);   // the last instalments cover more than was owed
    EXPECT_EQ(t->bankLoan()->repaymentsLeft(), 0);
    EXPECT_EQ(t->chargeLoanRepayment(true), 0);
    EXPECT_EQ(t->takeLoan(3000), 3000);   // paid off: a new loan may be taken
}

TEST_F(TrainerMoneyTest, MilestonesOfAPlayerTrainer) {
    gGame.gameMode = gc::kBettingLifeMode;
    // The opening cash is one unit short of the first cash milestone, so a deposit of 1 is enough
    // to reach it.
    trainer* t = addPlayerTrainer(99999);
    EXPECT_EQ(t->milestoneSlots(), 14);
    std::vector<const gc::milestoneSlot*> reached;
    EXPECT_EQ(t->milestones(reached), 0);

    t->addCash(1, 1083);   // 100000 pence: the first cash milestone
    EXPECT_EQ(t->milestones(reached), 1);
    EXPECT_EQ(reached[0], t->milestone(4));
    EXPECT_EQ(t->milestone(4)->day, 100);
    EXPECT_EQ(t->milestone(4)->year, 3);
    EXPECT_NE(t->milestone(4)->isNew, 0);

    t->reachMilestone(12);
    t->reachMilestone(13);
    t->reachMilestone(7);   // only 12 and 13 are granted this way
    // One from the cash and two granted directly; the call for 7 changed nothing.
    EXPECT_EQ(t->milestones(reached), 3);
    EXPECT_EQ(t->milestone(7)->reached, 0);
    // Slots are numbered from 0, unlike ledger entries, so the fourteenth is 13 and 14 is out of
    // range.
    EXPECT_EQ(t->milestone(14), nullptr);

    t->addCash(200000000, 1083);   // past the top sum: slots 5 and 6 as well
    // A single deposit can pass several thresholds, and each one counts: 3 + 2 = 5.
    EXPECT_EQ(t->milestones(reached), 5);
    EXPECT_FALSE(t->milestonesRecordOf()->noteRide(1, 1, 1, 1, 1, 1, 0, 0));
    EXPECT_TRUE(t->milestonesRecordOf()->noteChampion(1000));
}

}  // namespace

// The player's stable operations over a whole new game: training settings, the training check,
// breeding pairs and their refusals, the vet's diagnosis, retained and claiming jockeys, money,
// the ledger and loans, colours, fee settings, the shop and letters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "facade/new_game.h"
#include "facade/views/people_views.h"
#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/news/lifestyle_cards.h"
#include "model/news/mailbox.h"
#include "model/people/bank_loan.h"
#include "model/people/jockey.h"
#include "model/people/milestones_record.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Facility numbers handed to setFacility. The tests treat 0 as absent and 1 as built: pairing
// needs number 5 at 1, and regime 3 needs number 3 at 1.
constexpr int kBreedingFacility = 5;
constexpr int kSchoolingFacility = 3;

// One game serves the whole suite, and only cash and the ledger are reset before each test. Moved
// horses, sexes, facilities, jockey links, facade flags and the day carry over to later tests, so
// a test has to preset what it relies on and undo changes that could disturb the others.
class StableOpsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({1, 1000, "Olive Yard"});
    }
    static void TearDownTestSuite() {
        endGame();
    }
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // player trainer.
        ASSERT_NE(GameFacade::playerTrainer(1), nullptr);
        // Ample cash keeps affordability out of tests that are about something else; those that
        // depend on the balance set their own. Clearing the ledger lets a test count only its own
        // bookings, starting at entry 1.
        player().setCash(100000000);
        player().clearLedger();
    }

    static gc::stable& yard() { return *player().stable(); }
    static int playerId() { return gWorld.trainerListId(&player()); }
    // The home region's AI trainers that have horses in training.
    static std::vector<gc::trainer*> otherTrainers() {
        // The list is rebuilt on each call in table order, and a trainer whose yard has become
        // empty drops out. Index 0 can therefore mean a different trainer after ownHorse has moved
        // horses.
        std::vector<gc::trainer*> out;
        for (gc::trainer* t : gWorld.regionTables(gGame.homeRegion)->trainers)
            if (t != nullptr && !t->isPlayer() && !t->yard.empty()) out.push_back(t);
        return out;
    }
    // A horse of the player's yard, taken from another trainer when the yard is empty.
    static gc::horse& ownHorse(int n) {
        // Horses move one at a time until the player has n, so asking for horse 2 with one in the
        // yard moves a single horse. The donor is the first trainer in the list, which must not be
        // empty, and the horse is the last in that yard.
        while (player().yardSize() < n) {
            gc::trainer* other = otherTrainers().front();
            gc::horse* h = other->yard.back().horse;
            other->releaseHorse(h, true);
            // Horse ids start at 1 and slots at 0, so horse 1 sits in slot 0.
            gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(h->id) - 1];
            // A function that returns a value cannot use ASSERT, which expands to a plain return,
            // so this check is a non-fatal EXPECT.
            EXPECT_TRUE(player().addHorse(slot, 0, false, nullptr));
            h->setTrainer(&player());
        }
        // n counts from 1 here, whereas otherHorse counts from 0.
        return *player().yardHorse(n);
    }
    // Reads the same first trainer that ownHorse takes from, so call ownHorse first; otherwise the
    // horse returned here could later be moved into the player's yard.
    static gc::horse& otherHorse(int n) { return *otherTrainers()[0]->yard[static_cast<std::size_t>(n)].horse; }
    // Writes the fields directly and for one horse only. A pairing is stored on both partners, so
    // both need this call. Legend data is dropped as well because a horse that has it is refused
    // for breeding.
    static void clearPairing(gc::horse& h) {
        h.connections.mateId = 0;
        h.connections.matingDays = 0;
        h.connections.inFoal = 0;
        h.legendData.reset();
    }
};

TEST_F(StableOpsTest, TrainingOperationsIgnoreHorsesOutsideTheWorld) {
    // Ids run from 1 to the number of slots, so one more is the first id past the end; 0 and -3
    // cover the lower side.
    const int beyond = static_cast<int>(gWorld.horseSlots.size()) + 1;
    for (int id : {0, -3, beyond}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GameFacade::trainingType(id), 0);
        EXPECT_EQ(GameFacade::trainingEmphasis(id), 0);
        EXPECT_EQ(GameFacade::specialRegime(id), 0);
        // For a real horse type 2 would answer 1, so 0 shows that the call was turned away.
        EXPECT_EQ(GameFacade::setTrainingType(id, 2), 0);
        EXPECT_EQ(GameFacade::cycleTrainingType(id), 0);
        // These two setters return nothing, so the loop only shows that they come back without
        // harm for an id outside the world.
        GameFacade::setTrainingEmphasis(id, 2);
        GameFacade::setSpecialRegime(id, 1);
        EXPECT_FALSE(GameFacade::isLegend(id));
        EXPECT_EQ(GameFacade::diagnoseHorse(id), 0);
    }
}

TEST_F(StableOpsTest, TrainingTypeEmphasisAndRegimeFollowTheirRules) {
    gc::horse& h = ownHorse(1);
    const int id = h.id;
    // The test presets the stored fields through this reference and reads them back through the
    // facade: workload is what trainingType answers, and schoolingKind is what specialRegime
    // answers.
    gc::horseAttributes& a = h.attributes;

    // Starting from 1 means that the 2 read next must come from the call: 5 - 3 = 2. For 7 the
    // step gives 4, outside the range, so the 2 stays.
    a.workDistance = 1;
    GameFacade::setTrainingEmphasis(id, 5);   // above 3 loses 3
    EXPECT_EQ(GameFacade::trainingEmphasis(id), 2);
    GameFacade::setTrainingEmphasis(id, 7);   // 4 after the step: not stored
    EXPECT_EQ(GameFacade::trainingEmphasis(id), 2);

    // Type: only 1..3 stored; any type but 1 ends the regime; the answer is type - 1.
    a.workload = 1;
    // The regime is preset to 2 and read only after both the refused type 4 and the accepted type
    // 1, which shows that neither call ends it.
    a.schoolingKind = 2;
    EXPECT_EQ(GameFacade::setTrainingType(id, 4), 3);
    EXPECT_EQ(GameFacade::trainingType(id), 1);
    EXPECT_EQ(GameFacade::setTrainingType(id, 1), 0);
    EXPECT_EQ(GameFacade::specialRegime(id), 2);
    GameFacade::setTrainingType(id, 3);
    EXPECT_EQ(GameFacade::specialRegime(id), 0);

    // Cycling: 3 wraps to 1 and keeps the regime; leaving 1 clears it.
    a.workload = 3;
    a.schoolingKind = 1;
    // Cycling answers the new type itself, 1 and then 2, unlike setTrainingType, which answers one
    // less than the type it was given.
    EXPECT_EQ(GameFacade::cycleTrainingType(id), 1);
    EXPECT_EQ(GameFacade::specialRegime(id), 1);
    EXPECT_EQ(GameFacade::cycleTrainingType(id), 2);
    EXPECT_EQ(GameFacade::specialRegime(id), 0);

    // Regime 3 needs the schooling ground; the type is cleared before it is refused.
    yard().setFacility(kSchoolingFacility, 0);
    // A non-zero type is put in place first, so that the 0 read afterwards proves the refused call
    // still cleared it.
    a.workload = 2;
    GameFacade::setSpecialRegime(id, 3);
    EXPECT_EQ(GameFacade::specialRegime(id), 0);
    EXPECT_EQ(GameFacade::trainingType(id), 0);
    // The refused call left the type at 0, so it is filled again to show that an accepted regime
    // clears it too. Regime 2 is taken while the schooling ground is absent.
    a.workload = 2;
    GameFacade::setSpecialRegime(id, 2);
    EXPECT_EQ(GameFacade::specialRegime(id), 2);
    EXPECT_EQ(GameFacade::trainingType(id), 0);
    yard().setFacility(kSchoolingFacility, 1);
    GameFacade::setSpecialRegime(id, 3);
    EXPECT_EQ(GameFacade::specialRegime(id), 3);
    // A negative value is not stored; one above 3 becomes no regime and leaves the type.
    GameFacade::setSpecialRegime(id, -1);
    EXPECT_EQ(GameFacade::specialRegime(id), 3);
    a.workload = 2;
    GameFacade::setSpecialRegime(id, 5);
    EXPECT_EQ(GameFacade::specialRegime(id), 0);
    EXPECT_EQ(GameFacade::trainingType(id), 2);
    // The yard is shared with the later tests, so the ground is not left standing.
    yard().setFacility(kSchoolingFacility, 0);
}

TEST_F(StableOpsTest, TrainingCheckNamesTheFirstParameterThatFails) {
    // Called before the views are filled, so that the player's yardCount is at least 1 and horse
    // number 1 is valid in the cases below.
    ownHorse(1);
    TrainerView own{};
    ASSERT_TRUE(fillTrainerView(own, playerId()));
    TrainerView other{};
    ASSERT_TRUE(fillTrainerView(other, gWorld.trainerListId(otherTrainers()[0])));
    TrainerView noTrainer{};
    // The stale view copies a good one but carries an id that matches no trainer. Its yardCount of
    // 5 lets horse number 1 pass the count check, so the trainer lookup is what fails.
    TrainerView stale = own;
    stale.id = static_cast<int>(gWorld.regionTables(gGame.homeRegion)->trainers.size()) + 90000;
    stale.yardCount = 5;

    // A null expected text means accepted. The last row sits on the upper limits, intensity 100
    // and schedule 3, while 101 and 4 are refused. The empty view has a yardCount of 0, so horse 1
    // is also too high for it, yet the general error is the one reported: that check comes before
    // the horse number.
    struct Case {
        int horseNo;
        TrainerView* view;
        int intensity;
        int schedule;
        const char* expected;
    } cases[] = {
        {1, &own, 101, 1, "#intensity param error"},
        {1, &own, 50, 0, "#schedule param error"},
        {1, &own, 50, 4, "#schedule param error"},
        {0, &own, 50, 2, "#GENERAL PARAM ERROR"},
        {1, &noTrainer, 50, 2, "#GENERAL PARAM ERROR"},
        {1, nullptr, 50, 2, "#GENERAL PARAM ERROR"},
        {own.yardCount + 1, &own, 50, 2, "#horseNo param error"},
        {1, &other, 50, 2, "#sTrainer param error"},
        {1, &stale, 50, 2, "#sTrainer param error"},
        {1, &own, 100, 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "accepted");
        const char* got = GameFacade::checkTrainingParams(c.horseNo, c.view, c.intensity, c.schedule);
        if (c.expected == nullptr) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, c.expected);
        }
    }
}

TEST_F(StableOpsTest, PairingRefusalsChangeNothing) {
    gc::horse& mare = ownHorse(1);
    gc::horse& stallion = ownHorse(2);
    // Taken after both ownHorse calls, which may have removed horses from this very yard.
    gc::horse& foreign1 = otherHorse(0);
    gc::horse& foreign2 = otherHorse(1);
    for (gc::horse* h : {&mare, &stallion, &foreign1, &foreign2}) clearPairing(*h);
    mare.setSex(gc::kSexMare);
    stallion.setSex(gc::kSexHorse);
    foreign1.setSex(gc::kSexMare);
    foreign2.setSex(gc::kSexHorse);
    yard().setFacility(kBreedingFacility, 1);
    const int beyond = static_cast<int>(gWorld.horseSlots.size()) + 1;

    // These rows fail on the arguments, before any breeding rule applies. The last one needs both
    // horses to be foreign: an own mare with an outside stallion is a valid pairing.
    struct Case {
        const char* what;
        int player, mareId, stallionId, countdown;
        const char* expected;
    } cases[] = {
        {"player 0", 0, mare.id, stallion.id, 14, "#playerRef param out of range"},
        {"player 7", 7, mare.id, stallion.id, 14, "#playerRef param out of range"},
        {"mare id 0", 1, 0, stallion.id, 14, "#GENERAL PARAM ERROR"},
        {"stallion beyond the world", 1, mare.id, beyond, 14, "#GENERAL PARAM ERROR"},
        {"no countdown", 1, mare.id, stallion.id, 0, "#GENERAL PARAM ERROR"},
        {"two other trainers' horses", 1, foreign1.id, foreign2.id, 14, "#ERROR - Not players horse!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* got = GameFacade::pairForBreeding(c.player, c.mareId, c.stallionId, c.countdown);
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got, c.expected);
    }
    // Checked on all four horses, since a pairing would write to both partners.
    for (gc::horse* h : {&mare, &stallion, &foreign1, &foreign2}) {
        EXPECT_EQ(h->connections.mateId, 0);
        EXPECT_EQ(h->connections.matingDays, 0);
    }

    // The model's refusals, each set up on its own and undone afterwards.
    struct Refusal {
        const char* what;
        int text;
        // The lambdas capture nothing and so convert to plain function pointers; they reach the
        // yard and the game state through statics and globals. Each spoils one condition of an
        // otherwise valid pair. The year's end row moves the day to within 3 of the year's length,
        // nearer than the countdown of 14.
        void (*arrange)(gc::horse& mare, gc::horse& stallion);
    } refusals[] = {
        {"no breeding barn", 893, [](gc::horse&, gc::horse&) { yard().setFacility(kBreedingFacility, 0); }},
        {"gelding", 891, [](gc::horse&, gc::horse& s) { s.setSex(gc::kSexGelding); }},
        {"mare is male", 882, [](gc::horse& m, gc::horse&) { m.setSex(gc::kSexColt); }},
        {"stallion is female", 882, [](gc::horse&, gc::horse& s) { s.setSex(gc::kSexFilly); }},
        {"mare paired", 883, [](gc::horse& m, gc::horse&) { m.connections.mateId = 5, m.connections.matingDays = 3; }},
        {"stallion covering", 883, [](gc::horse&, gc::horse& s) { s.connections.mateId = 5, s.connections.matingDays = 3; }},
        {"in foal", 890, [](gc::horse& m, gc::horse&) { m.connections.inFoal = 1; }},
        {"legend", 882, [](gc::horse& m, gc::horse&) { m.ensureLegendData(); }},
        {"year's end", 892, [](gc::horse&, gc::horse&) { gGame.today = gWorld.daysInYear() - 3; }},
    };
    // The day is global state that the last row changes, so it is saved here and put back after
    // every row.
    const int today = gGame.today;
    const int64_t cash = player().cash();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        r.arrange(mare, stallion);
        const char* got = GameFacade::pairForBreeding(1, mare.id, stallion.id, 14);
        ASSERT_NE(got, nullptr);
        EXPECT_STREQ(got, loc_text(r.text));
        EXPECT_EQ(player().cash(), cash);
        // Compared with the stallion's id and not with 0, because the row for a paired mare sets
        // mateId to 5 itself.
        EXPECT_NE(mare.connections.mateId, stallion.id);
        // Undo.
        yard().setFacility(kBreedingFacility, 1);
        // Everything is restored whichever row ran, so a refusal cannot leak into the next row and
        // hide its text.
        mare.setSex(gc::kSexMare);
        stallion.setSex(gc::kSexHorse);
        clearPairing(mare);
        clearPairing(stallion);
        gGame.today = today;
    }
}

TEST_F(StableOpsTest, PairingOwnHorsesIsFreeAndAnOutsideStallionCostsItsFee) {
    gc::horse& mare = ownHorse(1);
    gc::horse& stallion = ownHorse(2);
    gc::horse& outside = otherHorse(0);
    for (gc::horse* h : {&mare, &stallion, &outside}) clearPairing(*h);
    mare.setSex(gc::kSexMare);
    stallion.setSex(gc::kSexHorse);
    outside.setSex(gc::kSexHorse);
    // Prize money is set before the fee is asked for. The test takes the amount from studFee and
    // requires it to be above 0, since a fee of 0 would prove nothing about charging.
    outside.career.prizeMoney[gc::kCodeFlat] = 250000;
    yard().setFacility(kBreedingFacility, 1);

    int64_t cash = player().cash();
    // Null means the pairing was made. Both horses then name each other and carry the same
    // countdown of 14, with no money moved and nothing booked.
    EXPECT_EQ(GameFacade::pairForBreeding(1, mare.id, stallion.id, 14), nullptr);
    EXPECT_EQ(player().cash(), cash);
    EXPECT_EQ(mare.connections.mateId, stallion.id);
    EXPECT_EQ(stallion.connections.mateId, mare.id);
    EXPECT_EQ(mare.connections.matingDays, 14);
    EXPECT_EQ(stallion.connections.matingDays, 14);
    EXPECT_EQ(player().ledgerCount(), 0);

    // Both sides must be cleared, or the mare would be refused as already paired in the next
    // attempt.
    clearPairing(mare);
    clearPairing(stallion);
    const int fee = GameFacade::studFee(outside.id);
    ASSERT_GT(fee, 0);
    // One unit short of the fee is refused and leaves the mare unpaired; with fee + 10 the pairing
    // goes through and 10 remain.
    player().setCash(fee - 1);
    EXPECT_STREQ(GameFacade::pairForBreeding(1, mare.id, outside.id, 14), loc_text(894));
    EXPECT_EQ(mare.connections.mateId, 0);
    player().setCash(fee + 10);
    cash = player().cash();
    EXPECT_EQ(GameFacade::pairForBreeding(1, mare.id, outside.id, 14), nullptr);
    EXPECT_EQ(cash - player().cash(), fee);
    // Exactly one entry shows that the free pairing and the refused one booked nothing.
    ASSERT_EQ(player().ledgerCount(), 1);
    EXPECT_EQ(player().ledgerEntry(1)->code, 1062);
    EXPECT_EQ(outside.connections.mateId, mare.id);
    clearPairing(mare);
    clearPairing(outside);
}

TEST_F(StableOpsTest, RetryPairingsAndAutobookFlagsBelongToTheirPlayer) {
    GameFacade::setRetryPairings(1, 1);
    EXPECT_EQ(GameFacade::retryPairings(1), 1);
    GameFacade::setRetryPairings(1, 0);
    EXPECT_EQ(GameFacade::retryPairings(1), 0);
    GameFacade::setRetryPairings(2, 1);   // no second player in this game
    EXPECT_EQ(GameFacade::retryPairings(2), 0);

    GameFacade::setAutobookRetainer(1, 1);
    EXPECT_EQ(GameFacade::autobookRetainer(1), 1);
    // The flag is kept per player number in the facade state, so player 1 uses index 1.
    EXPECT_EQ(gFacadeState.playerFlags[1], 1);
    for (int p : {0, 2, 7, -1}) {
        GameFacade::setAutobookRetainer(p, 1);
        EXPECT_EQ(GameFacade::autobookRetainer(p), 0) << p;
    }
    // Index 0 exists in the array but belongs to no player; the call for player 0 must not have
    // written it.
    EXPECT_EQ(gFacadeState.playerFlags[0], 0);
    // The facade state outlives this test, so the flag is switched off again.
    GameFacade::setAutobookRetainer(1, 0);
}

TEST_F(StableOpsTest, DiagnosisChargesEvenIntoDebtAndRarelyCostsPotential) {
    gc::horse& h = ownHorse(1);
    // A diagnosis has two possible prices, the scaled 550 alone or with a scaled 100 on top. If
    // scaling left the amounts as they are, these would be 550 and 650.
    const int low = gRules.scaleMoney(550);
    const int high = gRules.scaleMoney(100) + low;
    // A fixed seed makes the 200 random outcomes the same on each run.
    seedRandom(77);
    int lowCount = 0, highCount = 0;
    player().setCash(0);
    for (int i = 0; i < 200; ++i) {
        // Reset every round so that losses cannot add up. From 80 with a floor of 75, one
        // diagnosis may take at most 5.
        h.breeding.ability = 80;
        h.breeding.abilityFloor = 75;
        const int64_t before = player().cash();
        const int cost = GameFacade::diagnoseHorse(h.id);
        ASSERT_TRUE(cost == low || cost == high) << cost;
        (cost == low ? lowCount : highCount)++;
        EXPECT_EQ(before - player().cash(), cost);
        EXPECT_EQ(h.attributes.breathProbAge, 99);
        EXPECT_GE(h.breeding.ability, 75);
    }
    EXPECT_LT(player().cash(), 0);   // no affordability check
    // The bounds are loose: of 200 rounds an even split would give 100 each, and more than 50 of
    // both prices is enough to show that both occur.
    EXPECT_GT(lowCount, 50);
    EXPECT_GT(highCount, 50);
    EXPECT_EQ(player().ledgerEntry(1)->code, 1050);
}

TEST_F(StableOpsTest, FirstJockeyRetainersAreChargedAndReleased) {
    gc::trainer& t = player();
    // The first two jockeys of the home region who have no retainer and are not the player's own.
    // The size check must come before the two are dereferenced.
    std::vector<gc::jockey*> free;
    for (gc::jockey* j : gWorld.regionTables(gGame.homeRegion)->jockeys)
        if (j != nullptr && j->retainer == nullptr && j->isPlayerJockey == 0 && free.size() < 2) free.push_back(j);
    ASSERT_EQ(free.size(), 2u);
    gc::jockey& a = *free[0];
    gc::jockey& b = *free[1];
    // Known fees make the balances computable: from 0, one retainer gives -1200 and the second
    // -1200 - 3400 = -4600.
    a.retainerFee = 1200;
    b.retainerFee = 3400;

    // With no first jockey, an invalid player or jockey id 0, nothing is linked or booked.
    EXPECT_FALSE(GameFacade::releaseFirstJockey(1));
    EXPECT_FALSE(GameFacade::retainFirstJockey(0, gWorld.jockeyListId(&a)));
    EXPECT_FALSE(GameFacade::retainFirstJockey(1, 0));
    EXPECT_EQ(t.firstJockey(), nullptr);
    EXPECT_EQ(t.ledgerCount(), 0);

    // An empty purse does not stop a retainer; the fee takes the balance below zero.
    t.setCash(0);
    ASSERT_TRUE(GameFacade::retainFirstJockey(1, gWorld.jockeyListId(&a)));
    EXPECT_EQ(t.firstJockey(), &a);
    EXPECT_EQ(a.retainer, &t);
    EXPECT_EQ(t.cash(), -1200);
    EXPECT_EQ(t.ledgerEntry(1)->code, 1053);
    // Retaining a second jockey releases the first, whose retainer becomes null, and his fee is
    // not refunded.
    ASSERT_TRUE(GameFacade::retainFirstJockey(1, gWorld.jockeyListId(&b)));
    EXPECT_EQ(t.firstJockey(), &b);
    EXPECT_EQ(a.retainer, nullptr);
    EXPECT_EQ(b.retainer, &t);
    EXPECT_EQ(t.cash(), -4600);

    // A jockey another trainer retains is not taken, and nothing is charged.
    gc::trainer* other = otherTrainers()[0];
    // Only the jockey's side of the link is set, which is enough for the refusal. It is cleared
    // again below, so that he does not stay tied to that trainer.
    a.retainer = other;
    EXPECT_FALSE(GameFacade::retainFirstJockey(1, gWorld.jockeyListId(&a)));
    EXPECT_EQ(t.firstJockey(), &b);
    EXPECT_EQ(t.cash(), -4600);
    a.retainer = nullptr;

    // Release undoes the trainer's and the jockey's side together, so a second release finds
    // nobody and answers false.
    EXPECT_TRUE(GameFacade::releaseFirstJockey(1));
    EXPECT_EQ(t.firstJockey(), nullptr);
    EXPECT_EQ(b.retainer, nullptr);
    EXPECT_FALSE(GameFacade::releaseFirstJockey(1));
}

TEST_F(StableOpsTest, ASecondClaimerIsEitherDetachedOrHandedOnAsAnApprentice) {
    gc::trainer& t = player();
    std::vector<gc::jockey*> free;
    for (gc::jockey* j : gWorld.regionTables(gGame.homeRegion)->jockeys)
        if (j != nullptr && j->attachedTrainer == nullptr && j->isPlayerJockey == 0) free.push_back(j);
    ASSERT_GE(free.size(), 2u);
    EXPECT_FALSE(GameFacade::releaseClaimingJockey(1));
    EXPECT_FALSE(GameFacade::attachClaimingJockey(1, 0));

    int handedOn = 0, detached = 0;
    seedRandom(5);
    // The fate of the replaced claimer is random, so the round is repeated until both outcomes
    // have had ample chance to appear.
    for (int round = 0; round < 40; ++round) {
        gc::jockey& first = *free[0];
        gc::jockey& second = *free[1];
        ASSERT_TRUE(GameFacade::attachClaimingJockey(1, gWorld.jockeyListId(&first)));
        EXPECT_EQ(t.claimingJockey(), &first);
        EXPECT_EQ(first.attachedTrainer, &t);
        // Attaching the second claimer while the first is still there is what triggers the choice;
        // the player always ends up with the second.
        ASSERT_TRUE(GameFacade::attachClaimingJockey(1, gWorld.jockeyListId(&second)));
        EXPECT_EQ(t.claimingJockey(), &second);
        EXPECT_EQ(second.attachedTrainer, &t);
        if (first.attachedTrainer == nullptr) {
            ++detached;
        } else {
            ++handedOn;
            // When handed on, the first claimer is linked from both sides to another trainer,
            // marked as an apprentice and given an age of 16 or 17.
            gc::trainer* other = first.attachedTrainer;
            EXPECT_NE(other, &t);
            EXPECT_EQ(other->claimingJockey(), &first);
            EXPECT_EQ(first.isApprentice, 1);
            EXPECT_TRUE(first.age() == 16 || first.age() == 17) << first.age();
            // Both sides are unlinked by hand. Otherwise the next round could not attach this
            // jockey, because one who belongs to another yard is refused.
            other->setClaimingJockey(nullptr);
            first.setAttachedTrainer(nullptr);
        }
        ASSERT_TRUE(GameFacade::releaseClaimingJockey(1));
        EXPECT_EQ(t.claimingJockey(), nullptr);
        EXPECT_EQ(second.attachedTrainer, nullptr);
    }
    EXPECT_GT(handedOn, 5);
    EXPECT_GT(detached, 5);

    // A claimer attached to another yard stays there.
    gc::trainer* other = otherTrainers()[0];
    free[0]->setAttachedTrainer(other);
    EXPECT_FALSE(GameFacade::attachClaimingJockey(1, gWorld.jockeyListId(free[0])));
    EXPECT_EQ(t.claimingJockey(), nullptr);
    free[0]->setAttachedTrainer(nullptr);
}

TEST_F(StableOpsTest, MoneyAndLedgerAnswerOnlyForPlayersOfATrainerGame) {
    player().setCash(123456);
    EXPECT_EQ(GameFacade::playerMoney(1), 123456);
    // Spending books one entry under the given code, with the amount negative and the code's text
    // as its line.
    player().spendCash(2500, 1053);
    GameFacade::LedgerLine line{};
    // 0 and 7 are outside the player range, while 2 is a valid number that nobody holds in this
    // game.
    for (int p : {0, 7, 2}) {
        EXPECT_EQ(GameFacade::playerMoney(p), 0) << p;
        EXPECT_FALSE(GameFacade::ledgerEntry(p, 1, &line)) << p;
        EXPECT_EQ(GameFacade::ledgerEntryCount(p), 0) << p;
    }
    ASSERT_EQ(GameFacade::ledgerEntryCount(1), 1);
    ASSERT_TRUE(GameFacade::ledgerEntry(1, 1, &line));
    EXPECT_STREQ(line.text, loc_text(1053));
    EXPECT_FLOAT_EQ(line.amount, -2500.0f);
    EXPECT_STREQ(line.date, gc::dateText(gGame.yearNumber, gGame.today, false));
    EXPECT_FALSE(GameFacade::ledgerEntry(1, 2, &line));

    // The mode is global and must be put back. The checks in between are EXPECT, so a failure does
    // not return before the restore.
    const int mode = gGame.gameMode;
    gGame.gameMode = gc::kJockeyCareerMode;
    EXPECT_EQ(GameFacade::playerMoney(1), 0);
    EXPECT_EQ(GameFacade::ledgerEntryCount(1), 0);
    EXPECT_FALSE(GameFacade::ledgerEntry(1, 1, &line));
    gGame.gameMode = mode;
}

TEST_F(StableOpsTest, LoanBandsQuotesAndTakingALoan) {
    // The loan calls take the trainer's list id and not the player number.
    const int id = playerId();
    EXPECT_EQ(GameFacade::loanBandCount(id), 5);
    ASSERT_NE(player().bankLoan(), nullptr);
    EXPECT_EQ(GameFacade::loanBandCount(999999), 0);

    // Each band has an upper amount, a term in months and a yearly rate; larger loans run longer
    // at a lower rate.
    const struct {
        int band, amount, months;
        float rate;
    } bands[] = {{1, 10000, 12, 0.24f}, {2, 30000, 14, 0.21f}, {3, 75000, 18, 0.19f},
                 {4, 200000, 24, 0.16f}, {5, 500000, 36, 0.13f}};
    for (const auto& b : bands) {
        int amount = 0, months = 0;
        EXPECT_FLOAT_EQ(GameFacade::loanBand(id, b.band, &amount, &months), b.rate) << b.band;
        EXPECT_EQ(amount, b.amount);
        EXPECT_EQ(months, b.months);
    }
    int amount = -1, months = -1;
    EXPECT_EQ(GameFacade::loanBand(id, 6, &amount, &months), 0.0f);

    // An amount falls into the first band that covers it, anything larger into the last.
    const struct {
        int amount, months;
        float rate;
    } quotes[] = {{10000, 12, 0.24f}, {10001, 14, 0.21f}, {200000, 24, 0.16f}, {900000, 36, 0.13f}};
    for (const auto& q : quotes) {
        int monthly = 0;
        EXPECT_FLOAT_EQ(GameFacade::loanQuote(id, q.amount, &monthly, &months), q.rate) << q.amount;
        EXPECT_EQ(months, q.months);
        // Interest is charged on half the amount for the whole term. For 10000 at 0.24 over 12
        // months that is 10000 + 1200 = 11200, or about 933 a month. The tolerance of 1 allows for
        // the monthly sum being a whole number.
        const double total = q.amount + q.rate * 0.5 * q.amount * q.months / 12.0;
        EXPECT_NEAR(monthly, total / q.months, 1.0);
    }

    player().setCash(1000);
    // 20000 is above the first band's 10000, so the second band applies and 14 repayments are due.
    // The balance holds the sum borrowed, without interest.
    EXPECT_EQ(GameFacade::takeLoan(id, 20000), 20000);
    EXPECT_EQ(player().cash(), 21000);
    EXPECT_EQ(player().ledgerEntry(1)->code, 1088);
    EXPECT_EQ(player().bankLoan()->balance(), 20000);
    EXPECT_EQ(player().bankLoan()->repaymentsLeft(), 14);
    EXPECT_EQ(player().bankLoan()->lastRepaymentDay(), gGame.today);
}

TEST_F(StableOpsTest, ColoursAreStoredPerSlotForPlayersOnly) {
    GameFacade::setPlayerColours(1, 0, 4, 9);
    GameFacade::setPlayerColours(1, 1, 12, 3);
    std::int16_t b = 0;
    // The first colour is the return value and the second comes back through the pointer.
    EXPECT_EQ(GameFacade::playerColours(1, 0, &b), 4);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(GameFacade::playerColours(1, 1, &b), 12);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(GameFacade::trainerColours(playerId(), 1, &b), 12);
    EXPECT_EQ(b, 3);
    // Slots other than 0 and 1 and players out of range change and answer nothing.
    GameFacade::setPlayerColours(1, 2, 7, 7);
    GameFacade::setPlayerColours(0, 0, 7, 7);
    GameFacade::setPlayerColours(2, 0, 7, 7);
    EXPECT_EQ(GameFacade::playerColours(1, 0, &b), 4);
    EXPECT_EQ(b, 9);
    // b held 9 from the previous call, so the 0 shows that the second colour is written even when
    // the slot is refused.
    EXPECT_EQ(GameFacade::playerColours(1, 2, &b), 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(GameFacade::playerColours(0, 0, &b), 0);
    EXPECT_EQ(GameFacade::trainerColours(0, 0, &b), 0);
}

TEST_F(StableOpsTest, FeeSettingsAndVehiclesOfATrainer) {
    const int id = playerId();
    // Level 0 asks for the yard's own level, here 4, while 1 and 10 are asked for directly.
    yard().feeLevel = 4;
    EXPECT_EQ(GameFacade::trainingFee(id, 0), gRules.scaleMoney(100));
    EXPECT_EQ(GameFacade::trainingFee(id, 1), gRules.scaleMoney(60));
    EXPECT_EQ(GameFacade::trainingFee(id, 10), gRules.scaleMoney(300));
    EXPECT_EQ(GameFacade::trainingFee(0, 1), 0);

    const int percents[] = {6, 8, 10, 12, 15};
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(GameFacade::feePercent(id, level), percents[level - 1]);
    // With the trainer's level at 3, asking for level 0 gives the third percentage, 10.
    player().prizeShareLevel = 3;
    EXPECT_EQ(GameFacade::feePercent(id, 0), 10);
    EXPECT_EQ(GameFacade::feePercentLevel(id), 3);
    EXPECT_EQ(GameFacade::feePercentLevelCount(id), 5);
    EXPECT_EQ(GameFacade::feePercent(0, 1), 0);
    EXPECT_EQ(GameFacade::feePercentLevel(0), 0);
    EXPECT_EQ(GameFacade::feePercentLevelCount(0), 0);

    // Starts from no vehicles, so that the count of 1 comes from this purchase alone. buyVehicle
    // takes the player number, while the queries take the trainer's list id.
    yard().freeVehicles();
    EXPECT_EQ(GameFacade::vehicleCount(id), 0);
    bool needsCarPark = false;
    ASSERT_TRUE(GameFacade::buyVehicle(1, 1, needsCarPark));
    EXPECT_EQ(GameFacade::vehicleCount(id), 1);
    EXPECT_TRUE(GameFacade::hasVehicle(id, 1));
    EXPECT_FALSE(GameFacade::hasVehicle(id, 2));
    EXPECT_FALSE(GameFacade::hasVehicle(id, 4));
    EXPECT_EQ(GameFacade::vehicleCount(0), 0);
    EXPECT_FALSE(GameFacade::hasVehicle(0, 1));
}

TEST_F(StableOpsTest, TheShopSellsWhatThePlayerCanAfford) {
    // The shop's items and title come from this menu, so it has to be loaded before anything is
    // asked.
    ASSERT_TRUE(gLifestyleCards.loadMenu());
    ASSERT_GT(GameFacade::shopItemCount(), 0);
    EXPECT_STREQ(GameFacade::shopText(), gLifestyleCards.menuTitle());
    int value = -1;
    float price = -1;
    // Items count from 1, so 0 and one past the count are both refused. The value starts at -1 to
    // show that a refusal sets it to 0.
    EXPECT_EQ(GameFacade::shopItem(0, &value, &price), nullptr);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(GameFacade::shopItem(GameFacade::shopItemCount() + 1, &value, &price), nullptr);
    EXPECT_FALSE(GameFacade::buyShopItem(1, 0));

    const int k = 1;
    const char* name = GameFacade::shopItem(k, &value, &price);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(GameFacade::shopItemIsSmall(k), value < 101);
    // The stats are renewed before they are read, which gives the purchase a fixed starting point
    // to compare with.
    gLifestyleCards.freshStats();
    const int food = gLifestyleCards.food, drink = gLifestyleCards.drink;

    player().setCash(0);
    EXPECT_FALSE(GameFacade::buyShopItem(1, k));
    EXPECT_EQ(gLifestyleCards.food, food);
    EXPECT_EQ(gLifestyleCards.drink, drink);
    EXPECT_EQ(player().cash(), 0);

    player().setCash(100000);
    EXPECT_TRUE(GameFacade::buyShopItem(1, k));
    EXPECT_LT(player().cash(), 100000);
    // Which of the two stats changes depends on the item, so a change in either one is accepted.
    EXPECT_TRUE(gLifestyleCards.food != food || gLifestyleCards.drink != drink);
    EXPECT_EQ(player().ledgerCount(), 0);   // shop purchases are not booked
    EXPECT_FALSE(GameFacade::buyShopItem(0, k));
}

TEST_F(StableOpsTest, ShopAchievementAndLettersReadFlags) {
    gc::trainer& t = player();
    ASSERT_NE(t.milestonesRecordOf(), nullptr);
    // The milestone must still be unreached here, or the check after setShopAchievement would
    // prove nothing.
    EXPECT_EQ(t.milestonesRecordOf()->milestone(gc::kGrantedMilestoneB)->reached, 0);
    GameFacade::setShopAchievement(1);
    EXPECT_EQ(t.milestonesRecordOf()->milestone(gc::kGrantedMilestoneB)->reached, 1);
    EXPECT_EQ(t.milestonesRecordOf()->milestone(gc::kGrantedMilestoneB)->day, gGame.today);
    GameFacade::setShopAchievement(0);   // no player 0: nothing
    // A letter is sent first so that there is one to mark. Its number is the letter count, as
    // letters are numbered from 1.
    ASSERT_TRUE(t.sendLetter(15, &ownHorse(1), nullptr, nullptr));
    const int n = t.letterCount();
    ASSERT_GE(n, 1);
    EXPECT_EQ(t.letter(n)->read, 0);
    GameFacade::setLetterRead(playerId(), 0, n);
    EXPECT_EQ(t.letter(n)->read, 1);
    GameFacade::setLetterRead(0, 0, n);        // no trainer, no jockey: nothing
    // A number past the last letter must be ignored.
    GameFacade::setLetterRead(playerId(), 0, n + 5);
}

}  // namespace

// What the stable business screens read beside the views, over a new game of the shipped world:
// the letters' texts of the player's mailbox, the game's breeding horses by sex and what a
// sire's offspring did.
#include <gtest/gtest.h>

#include <string>

#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/small_views.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/mailbox.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"

namespace {

// One game and one player serve all the tests, so those that fill the mailbox clear it again, and
// the offspring test restores the horses it changes.
class BusinessOpsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({1, 1000, "Betty Business"}); }
    static void TearDownTestSuite() { endGame(); }
    // The letter calls take the trainer's id in the world's list, not the player number that the
    // betting calls use.
    static int playerId() { return gWorld.trainerListId(&player()); }
};

TEST_F(BusinessOpsTest, LetterTextsAreTheMailboxLettersTexts) {
    gc::trainer& t = player();
    ASSERT_TRUE(t.ensureMailbox());
    gc::mailbox& box = *t.mailbox();
    // The mailbox is emptied first so that the three letters posted here are numbers 1 to 3, in
    // the order of posting.
    box.clear();
    box.post(gc::kLetterRunPraise, 10);   // no texts at all
    // Each letter is filled in before the next is posted, so nothing depends on a reference
    // staying valid while the mailbox grows.
    gc::mailLetter& reply = box.post(gc::kLetterOwnerReply, 10);
    reply.subject = "Well done";
    // The two escaped bytes are one accented capital E in UTF-8 and must come through unchanged. A
    // hex escape runs on over any hex digits after it; here the letter l ends it.
    reply.body = "Thank you. \xc3\x89lan won.";
    reply.ownerPleased = 1;
    gc::mailLetter& grumble = box.post(gc::kLetterOwnerReply, 10);
    grumble.subject = "Poor";
    grumble.ownerPleased = 0;

    struct Case {
        int n;
        const char* subject;
        const char* body;
        bool pleased;
    };
    const Case cases[] = {{1, "", "", false}, {2, "Well done", "Thank you. \xc3\x89lan won.", true}, {3, "Poor", "", false}};
    for (const Case& c : cases) {
        GameFacade::LetterTexts texts;
        // The flag starts as the opposite of the expected answer, so the check passes only if the
        // call really writes it.
        texts.pleased = !c.pleased;
        ASSERT_TRUE(GameFacade::letterTexts(playerId(), c.n, &texts)) << c.n;
        EXPECT_EQ(texts.subject, c.subject) << c.n;
        EXPECT_EQ(texts.body, c.body) << c.n;
        EXPECT_EQ(texts.pleased, c.pleased) << c.n;
    }
    // No such letter, no such trainer, and a computer trainer without a mailbox.
    GameFacade::LetterTexts untouched;
    // The marker shows that a refused call leaves the caller's record alone.
    untouched.subject = "kept";
    EXPECT_FALSE(GameFacade::letterTexts(playerId(), 0, &untouched));
    EXPECT_FALSE(GameFacade::letterTexts(playerId(), 4, &untouched));
    EXPECT_FALSE(GameFacade::letterTexts(0, 1, &untouched));
    EXPECT_EQ(untouched.subject, "kept");
    EXPECT_TRUE(GameFacade::letterTexts(playerId(), 2, nullptr)) << "the answer alone";
    // The search stops at the first trainer of the home region who has a list id and is not the
    // player; id 0 is passed over as no trainer.
    for (int id = 1; id <= 40; ++id) {
        const int trainerId = gWorld.trainerListId(gWorld.regionTrainer(gGame.homeRegion, id));
        if (trainerId != 0 && trainerId != playerId()) {
            EXPECT_FALSE(GameFacade::letterTexts(trainerId, 1, &untouched));
            break;
        }
    }
    box.clear();
}

TEST_F(BusinessOpsTest, LetterDatesAreWholeWithTheirYear) {
    gc::trainer& t = player();
    ASSERT_TRUE(t.ensureMailbox());
    gc::mailbox& box = *t.mailbox();
    box.clear();
    // A long month, and a short one whose year the views once cut.
    for (int day : {273, 64}) {
        gc::mailLetter& l = box.post(gc::kLetterRunPraise, 5);
        // Only the letter's own day is overwritten. The due date was fixed when the letter was
        // posted, 5 days on from today, so it is expected to be the same for both days.
        l.day = day;
        LetterView v{};
        // The letter just posted is the last one, so the letter count is its number.
        ASSERT_TRUE(GameFacade::getTrainerLetter(v, playerId(), box.letterCount()));
        EXPECT_EQ(std::string(v.dateText), GameFacade::dateText(day, gGame.yearNumber, 0)) << day;
        EXPECT_EQ(std::string(v.dueText), GameFacade::dateText(gGame.today + 5, gGame.yearNumber, 0)) << day;
        EXPECT_NE(std::string(v.dateText).find(std::to_string(GameFacade::calendarYear(gGame.yearNumber))), std::string::npos)
            << v.dateText;
    }
    box.clear();
}

TEST_F(BusinessOpsTest, GameBreedingHorsesAreTheBreedingListBySex) {
    const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    ASSERT_NE(r, nullptr);
    // A new world keeps no breeding stock: computer trainers send two colts and a filly to stud.
    int males = 0, females = 0;
    // The loop ends with two males and one female at stud, or when the region has no more horses.
    // A horse counts only if retireToStud accepts it, and the limits are tested before that call
    // so that no extra horse is retired.
    for (int k = 1; k <= gWorld.regionHorseCount(gGame.homeRegion) && (males < 2 || females < 1); ++k) {
        gc::horse* h = gWorld.regionHorse(k, gGame.homeRegion);
        if (h == nullptr || h->trainer() == nullptr || h->trainer()->isPlayer()) continue;
        if (h->isEntire() && males < 2 && h->trainer()->retireToStud(h, true)) ++males;
        else if (h->isFemale() && females < 1 && h->trainer()->retireToStud(h, true)) ++females;
    }
    ASSERT_EQ(males + females, 3);
    int stallions = 0, mares = 0;
    // The expected numbers are counted straight from the region's breeding list, passing over ids
    // without a horse and leaving out geldings, so the facade is held against the model's own
    // data.
    for (int id : r->horseLists[gc::kBreedingHorseList]) {
        const gc::horse* h = gWorld.horse(id);
        if (h == nullptr) continue;
        stallions += h->isMale() && !h->isGelding() ? 1 : 0;
        mares += h->isFemale() ? 1 : 0;
    }
    EXPECT_GE(stallions, 2);
    EXPECT_GE(mares, 1);
    EXPECT_EQ(GameFacade::gameBreedingCount(0, 0), stallions);
    EXPECT_EQ(GameFacade::gameBreedingCount(1, 0), mares);
    EXPECT_EQ(GameFacade::gameBreedingCount(0, gGame.homeRegion), stallions) << "region 0 is the home region";
    // Kind 0 is the stallions and kind 1 the mares; another kind counts nothing.
    EXPECT_EQ(GameFacade::gameBreedingCount(2, 0), 0);
    struct Case {
        int kind, count;
        bool male;
    };
    for (const Case& c : {Case{0, stallions, true}, Case{1, mares, false}}) {
        for (int n = 1; n <= c.count; ++n) {
            HorseView v{};
            ASSERT_TRUE(GameFacade::getGameBreedingView(v, n, c.kind, 0)) << c.kind << " " << n;
            EXPECT_EQ(v.isMale != 0, c.male) << c.kind << " " << n;
        }
        HorseView untouched{};
        untouched.id = -7;
        // Rows are numbered from 1, so 0 and one past the count are both refused, and the marker
        // id shows the view was not written.
        EXPECT_FALSE(GameFacade::getGameBreedingView(untouched, 0, c.kind, 0));
        EXPECT_FALSE(GameFacade::getGameBreedingView(untouched, c.count + 1, c.kind, 0));
        EXPECT_EQ(untouched.id, -7);
    }
}

TEST_F(BusinessOpsTest, OffspringRecordAddsUpTheSiresOffspring) {
    // A horse that sired nothing: two racing horses become its offspring.
    int sire = 0;
    // Horse ids are the slot position plus one. A candidate is dropped as soon as one slot names
    // it as sire, so the totals below can come only from the two horses given to it.
    for (std::size_t k = 0; k < gWorld.horseSlots.size() && sire == 0; ++k) {
        const int id = static_cast<int>(k) + 1;
        bool hasOffspring = false;
        for (const gc::horseSlot* s : gWorld.horseSlots) hasOffspring |= s != nullptr && s->sireId() == id;
        if (!hasOffspring && gWorld.horse(id) != nullptr) sire = id;
    }
    ASSERT_NE(sire, 0);
    GameFacade::OffspringRecord none;
    // The 99 shows that the record is reset even when the answer is false.
    none.runs = 99;
    EXPECT_FALSE(GameFacade::offspringRecord(sire, 0, &none));
    EXPECT_EQ(none.runs, 0) << "the record is cleared";
    std::vector<gc::horse*> foals;
    for (std::size_t k = 0; k < gWorld.horseSlots.size() && foals.size() < 2; ++k) {
        gc::horse* h = gWorld.horse(static_cast<int>(k) + 1);
        if (h != nullptr && h->id != sire) foals.push_back(h);
    }
    ASSERT_EQ(foals.size(), 2u);
    // The horses belong to the shared world, so what the test overwrites is saved first. Only the
    // careerHead part of the career is copied, which is why the winning distance has a field of
    // its own.
    struct Saved {
        gc::horseConnections connections;
        gc::careerHead head;
        float trip;
    };
    std::vector<Saved> saved;
    const int prizes[2] = {12000, 3000}, wins[2] = {3, 1}, runs[2] = {7, 5};
    const float trips[2] = {8.0f, 12.0f};
    for (int i = 0; i < 2; ++i) {
        gc::horse* h = foals[static_cast<std::size_t>(i)];
        saved.push_back({h->connections, h->career, h->career.meanWinDistance[0]});
        h->connections.sireId = sire;
        h->career.prizeMoney[0] = prizes[i];
        h->career.wins[0] = wins[i];
        h->career.runs[0] = runs[i];
        h->career.meanWinDistance[0] = trips[i];
    }
    GameFacade::OffspringRecord r;
    ASSERT_TRUE(GameFacade::offspringRecord(sire, 0, &r));
    // The sums are 7 + 5 runs, 3 + 1 wins and 12000 + 3000 in prizes. The first foal leads in both
    // prize money and wins, so it is the best horse.
    EXPECT_EQ(r.runs, 12);
    EXPECT_EQ(r.wins, 4);
    EXPECT_EQ(r.prize, 15000);
    EXPECT_EQ(r.bestHorse, foals[0]->id);
    // Weighting gives (24 + 12) / 4 = 9, where a plain mean of the two distances would give 10.
    EXPECT_FLOAT_EQ(r.averageWinTrip, (3 * 8.0f + 1 * 12.0f) / 4) << "weighted by the wins";
    for (int i = 0; i < 2; ++i) {
        gc::horse* h = foals[static_cast<std::size_t>(i)];
        h->connections = saved[static_cast<std::size_t>(i)].connections;
        // The cast to the base assigns the head alone and leaves the rest of the career as it is;
        // the distance is put back separately.
        static_cast<gc::careerHead&>(h->career) = saved[static_cast<std::size_t>(i)].head;
        h->career.meanWinDistance[0] = saved[static_cast<std::size_t>(i)].trip;
    }
    // Sire 0 is no horse, and the call must answer false without a record to write to.
    EXPECT_FALSE(GameFacade::offspringRecord(0, 0, nullptr));
}

TEST_F(BusinessOpsTest, LegendRowsAreTheLegendsRecordsBeforeTheyEnter) {
    for (int n = 1; n <= GameFacade::legendCount(); ++n) {
        HorseView row{}, record{};
        // It starts as true, so reading false afterwards proves that the call set it.
        bool left = true;
        ASSERT_TRUE(GameFacade::getLegendRowView(row, n, &left)) << n;
        ASSERT_TRUE(GameFacade::getLegendView(record, n));
        EXPECT_STREQ(row.name, record.name) << n;
        EXPECT_FALSE(left) << "no legend has entered a new game";
    }
    HorseView none{};
    // Legends are numbered from 1 to legendCount(), so the numbers just outside both ends are
    // refused, here with no flag passed.
    EXPECT_FALSE(GameFacade::getLegendRowView(none, 0, nullptr));
    EXPECT_FALSE(GameFacade::getLegendRowView(none, GameFacade::legendCount() + 1, nullptr));
}

}  // namespace

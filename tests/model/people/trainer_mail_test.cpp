// Trainer's mail, watch list, pending requests, the owners' picks and the AI trainers' sales.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "model/horse/horse_status_list.h"
#include "model/news/mailbox.h"
#include "model/people/owner.h"
#include "model/people/pending_requests.h"
#include "model/rules/loc_text.h"
#include "tests/model/people/trainer_test_world.h"

namespace {

using gc::horse;
using gc::trainer;
using trainertest::TrainerWorld;

// These tests drive one trainer at a time through its letters, watch list, entry requests, yard
// and sales, and read the results back through the same trainer. The fixture adds nothing to
// TrainerWorld, whose helpers create the trainers, horses and stables. Letters, watched horses and
// yard places are numbered from 1, so removing one renumbers those behind it. Tests that depend on
// chance seed the generator first and check ranges rather than exact values.
class TrainerMailTest : public TrainerWorld {};

// For an AI trainer a refused letter must not create a mailbox as a side effect: after all these
// calls mailbox() is still null, and the counting and lookup methods have to cope with that.
TEST_F(TrainerMailTest, AiTrainersTakeNoMail) {
    trainer* ai = addAiTrainer();
    horse* h = addHorse();
    EXPECT_FALSE(ai->sendLetter(11, h, "a", "b"));
    EXPECT_FALSE(ai->letterNotice(15, 100, h));
    EXPECT_FALSE(ai->letterEliminated(100, h, 3, 9));
    EXPECT_FALSE(ai->letterLegendEnters(h, 2));
    EXPECT_FALSE(ai->letterRideFeedback(100, h, 1));
    EXPECT_FALSE(ai->letterOwnerRemoval(3, nullptr, nullptr, 1, 0));
    EXPECT_EQ(ai->askRemovalAnswer(nullptr, 1, 0), 0);
    EXPECT_FALSE(ai->letterTrainingEnquiry(nullptr, nullptr, 5, {h->id}, 1));
    EXPECT_EQ(ai->lettersOfKind5(), 0);
    EXPECT_EQ(ai->mailbox(), nullptr);
    EXPECT_EQ(ai->letterCount(), 0);
    EXPECT_EQ(ai->letter(1), nullptr);
    std::string subject, body;
    // With no letter to show, the caller still gets a printable text instead of a null pointer.
    EXPECT_STREQ(ai->letterText(1, subject, body), loc_text(1293));
}

TEST_F(TrainerMailTest, PlayerLettersAreDatedTodayAndManaged) {
    trainer* p = addPlayerTrainer(0);
    horse* h = addHorse();
    // The mailbox is created by the first letter, so null is the normal state of a player who has
    // had no mail.
    EXPECT_EQ(p->mailbox(), nullptr);
    ASSERT_TRUE(p->sendLetter(11, h, "Entry made", "At the course"));
    ASSERT_TRUE(p->letterNotice(15, 100, h));
    // The return of 1 tells the caller that a question was put to the player. It also files a
    // letter, which makes the count below three.
    ASSERT_EQ(p->askRemovalAnswer(nullptr, 2, 0), 1);
    EXPECT_EQ(p->letterCount(), 3);
    EXPECT_EQ(p->unreadLetterCount(), 3);
    EXPECT_TRUE(p->hasUnreadLetterToday());
    const gc::mailLetter* l = p->letter(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->kind, 11);
    EXPECT_EQ(l->day, 100);
    EXPECT_EQ(l->horseIds[0], h->id);
    EXPECT_EQ(l->horseCount, 1);
    EXPECT_EQ(l->trainer, nullptr);   // only removal confirmations name the player's trainer
    EXPECT_EQ(l->subject, "Entry made");
    EXPECT_EQ(l->body, "At the course");
    // The injury notice and the removal confirmation come worded by the mailbox.
    const gc::mailLetter* injury = p->letter(2);
    EXPECT_EQ(injury->kind, 15);
    EXPECT_EQ(injury->subject, h->name);
    ASSERT_TRUE(injury->body.has_value());
    EXPECT_NE(injury->body->find(h->name), std::string::npos) << *injury->body;
    const gc::mailLetter* removal = p->letter(3);
    EXPECT_EQ(removal->trainer, p);
    EXPECT_EQ(removal->horseCount, 2);
    EXPECT_EQ(removal->removeHorseId, 0);
    EXPECT_EQ(removal->subject, "Confirm removal of horse(s).");
    ASSERT_TRUE(removal->body.has_value());
    EXPECT_NE(removal->body->find("7 days time."), std::string::npos) << *removal->body;
    // Letters 1 and 2 are of kinds 11 and 15, so the one counted here is the removal confirmation.
    EXPECT_EQ(p->lettersOfKind5(), 1);

    p->setLetterRead(1);
    // Replying also marks a letter as read: of three unread letters, one was read and one
    // answered, which leaves one.
    p->setLetterReply(2, 3);
    EXPECT_EQ(p->unreadLetterCount(), 1);
    EXPECT_EQ(p->letter(2)->reply, 3);
    // A number past the end is tolerated by this variant and leaves the three letters alone.
    p->removeLetterIfAny(9);
    EXPECT_EQ(p->letterCount(), 3);
    // Later letters move down a place, so the injury notice goes from 2 to 1. A letter number kept
    // across a removal points to another letter.
    p->removeLetter(1);
    EXPECT_EQ(p->letter(1)->kind, 15);
    p->clearMail();
    EXPECT_EQ(p->letterCount(), 0);
    EXPECT_FALSE(p->letterEliminated(100, nullptr, 1, 1));   // no horse, no letter
}

TEST_F(TrainerMailTest, WatchListMatchesOnlyStatusZeroAndOne) {
    trainer* p = addPlayerTrainer(0);
    horse* a = addHorse();
    horse* b = addHorse();
    EXPECT_EQ(p->watchCount(), 0);
    int status = -1;
    // The return value is the horse's place in the list, 0 when it is not watched; the status
    // comes back through the second argument.
    EXPECT_EQ(p->watchStatusOf(a, status), 0);
    EXPECT_TRUE(p->watchHorse(a, 1));
    // A second call does not update the status either: the horse is still found with status 1
    // below.
    EXPECT_FALSE(p->watchHorse(a, 0));   // already watched
    EXPECT_TRUE(p->watchHorse(b, 0));
    EXPECT_EQ(p->watchStatusOf(b, status), 2);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(p->watchStatusOf(a, status), 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(p->watchedHorse(2), b);
    EXPECT_TRUE(p->unwatchHorse(a));
    EXPECT_FALSE(p->unwatchHorse(a));
    EXPECT_EQ(p->watchCount(), 1);
}

TEST_F(TrainerMailTest, EnteringAWatchedHorseWritesToThePlayersWatchingIt) {
    // The AI trainer is added first, so the two players take the places from 2 on. Both values
    // must match that order for the watching players to be found.
    gWorld.firstPlayerTrainer = 2;
    gGame.playerCount = 2;
    trainer* ai = addAiTrainer();
    trainer* watching = addPlayerTrainer(0, 1);
    trainer* keen = addPlayerTrainer(0, 2);
    horse* h = addHorse();
    watching->watchHorse(h, 0);
    keen->watchHorse(h, 1);   // status 1: not told of declarations
    EXPECT_TRUE(ai->enterHorse(h, gGame.today + 2, 1, 3, 0));
    EXPECT_EQ(watching->letterCount(), 0);   // no feature race
    EXPECT_TRUE(ai->enterHorse(h, gGame.today + 3, 1, 4, 100007));
    EXPECT_EQ(watching->letterCount(), 1);
    EXPECT_EQ(watching->letter(1)->kind, 22);
    // The race is three days away, so daysLeft is not the time left until the race.
    EXPECT_EQ(watching->letter(1)->daysLeft, 7);
    EXPECT_EQ(watching->letter(1)->horseIds[0], h->id);
    EXPECT_TRUE(watching->letter(1)->subject.has_value());
    EXPECT_NE(watching->letter(1)->subject->find("has a new feature race declaration."), std::string::npos);
    EXPECT_TRUE(watching->letter(1)->body.has_value());
    EXPECT_EQ(keen->letterCount(), 0);
    // A refused entry must not write again, or the player would get one letter for each attempt.
    EXPECT_FALSE(ai->enterHorse(h, gGame.today + 3, 1, 4, 100007));   // the same race twice
    EXPECT_EQ(watching->letterCount(), 1);
}

TEST_F(TrainerMailTest, EntryRequestsKeepOnePerRaceAndHorse) {
    trainer* p = addPlayerTrainer(0);
    horse* a = addHorse();
    horse* b = addHorse();
    // Requests name a horse by its yard place, so both must be in the yard first: a takes place 1
    // and b place 2.
    for (horse* h : {a, b}) ASSERT_TRUE(p->addHorse(slotOf(h), 0, false, nullptr));
    EXPECT_FALSE(p->hasEntryRequest(50, 1, false));   // no list yet
    // 0 means the request was added; a duplicate returns the id of the horse already requested and
    // leaves the list as it was.
    EXPECT_EQ(p->addEntryRequest(1, 50, 1), 0);
    EXPECT_EQ(p->addEntryRequest(1, 50, 1), a->id);
    EXPECT_EQ(p->requests()->count(), 1);
    p->addEntryRequest(1, 50, 2);
    p->addEntryRequest(1, 60, 1);
    p->addEntryRequest(4, 55, 1);   // another kind
    // Requests are counted by race key here and by yard place on the next line. Horse a has kind-1
    // requests for 50 and 60; its kind-4 request for 55 is left out.
    EXPECT_EQ(p->entryRequestCountFor(50), 2);
    EXPECT_EQ(p->entryRequestCountOf(1), 2);
    gc::pendingRequest r;
    ASSERT_TRUE(p->nthEntryRequestOf(2, 1, r));
    EXPECT_EQ(r.key, 60);
    EXPECT_FALSE(p->nthEntryRequestOf(3, 1, r));
    int horseId = 0, value = 0;
    EXPECT_EQ(p->request(4, horseId, value), 4);
    EXPECT_EQ(horseId, a->id);
    EXPECT_EQ(value, 55);

    EXPECT_EQ(p->entryRequestHorse(50, 2)->horse, b);
    p->removeEntryRequests(50);   // kind-1 requests of the key only
    EXPECT_EQ(p->entryRequestCountFor(50), 0);
    EXPECT_EQ(p->requests()->count(), 2);
    // This takes the horse's id, not its yard place as addEntryRequest does.
    EXPECT_EQ(p->dropHorseRequests(a->id), 2);   // every kind
    EXPECT_EQ(p->requests()->count(), 0);

    // A request for a horse that has left the yard is dropped when it is looked at.
    p->addEntryRequest(1, 70, 2);
    p->addEntryRequest(1, 70, 1);
    p->removeYardEntry(2, true);
    // The stale request of b was first in line. This call drops it and returns null, so the same
    // call two lines down finds a; a loop over these numbers must allow for the shift.
    EXPECT_EQ(p->entryRequestHorse(70, 1), nullptr);
    EXPECT_EQ(p->entryRequestCountFor(70), 1);
    EXPECT_EQ(p->entryRequestHorse(70, 1)->horse, a);
    EXPECT_TRUE(p->hasEntryRequest(70, 1, true));
    EXPECT_FALSE(p->hasEntryRequest(70, 1, false));
}

TEST_F(TrainerMailTest, OwnersPicksAmongTheirYardHorses) {
    trainer* t = addAiTrainer();
    // The owners are made-up addresses that serve only to be compared. Nothing may dereference
    // them, and they are cleared from the horses at the end of the test.
    gc::owner* mine = reinterpret_cast<gc::owner*>(0x10);
    gc::owner* theirs = reinterpret_cast<gc::owner*>(0x20);
    std::vector<horse*> own;
    for (int age : {2, 2, 3, 4, 2}) {
        horse* h = addHorse(gc::kSlotRacing, age);
        h->setOwner(mine);
        own.push_back(h);
        ASSERT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
    }
    horse* other = addHorse(gc::kSlotRacing, 2);
    other->setOwner(theirs);
    ASSERT_TRUE(t->addHorse(slotOf(other), 0, false, nullptr));
    own[1]->career.daysSinceRun[0] = 5;   // has run

    // Three of the horses are two years old, but own[1] has run, which leaves two.
    EXPECT_EQ(t->unracedCountOf(mine, 2), 2);
    EXPECT_EQ(t->unracedCountOf(theirs, 2), 1);
    std::vector<int> ids;
    // Asking for more horses than the owner has gives all there are, here one of nine.
    EXPECT_EQ(t->pickHorsesOf(9, theirs, ids, false, false), 1);
    EXPECT_EQ(ids, std::vector<int>{other->id});
    // A count of 0 asks for every horse of the owner.
    EXPECT_EQ(t->pickHorsesOf(0, mine, ids, false, false), 5);

    seedRandom(8u);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(t->pickHorsesOf(3, mine, ids, false, true), 3);
        // The list must be refilled on each call and name no horse twice; if it were appended to,
        // the five earlier ids would make the set larger than three.
        std::set<int> distinct(ids.begin(), ids.end());
        ASSERT_EQ(distinct.size(), 3u);
        // Always young: the three two-year-olds are the picks.
        for (int id : ids) ASSERT_EQ(gWorld.horse(id)->age(), 2);
        ASSERT_EQ(t->randomHorseOf(mine)->owner(), mine);
    }
    EXPECT_EQ(t->randomHorseOf(reinterpret_cast<gc::owner*>(0x30)), nullptr);
    for (horse* h : own) h->setOwner(nullptr);
    other->setOwner(nullptr);
}

TEST_F(TrainerMailTest, AuctionBidsOfAnAiTrainer) {
    trainer* t = addAiTrainer();
    t->skill = 100;
    gc::stable* s = addStable(512);
    giveStable(*t, *s);
    horse* lot = addHorse(gc::kSlotRacing, 3, 100);   // value 100000
    lot->attributes.tier = 2;
    seedRandom(14u);
    int bids = 0;
    for (int i = 0; i < 20; ++i) {
        // A bid of 0 means the trainer passes. Otherwise it lies from the lot's value up to, but
        // not including, 4% above it.
        const int32_t bid = t->auctionBid(lot, 200);
        if (bid == 0) continue;
        ++bids;
        EXPECT_GE(bid, 100000);
        EXPECT_LT(bid, 104000);
    }
    // Only real bids count towards the day's sales; a pass leaves the counter alone.
    EXPECT_EQ(t->salesToday, bids);
    EXPECT_EQ(t->saleDayKey, 200);
    t->auctionBid(lot, 201);
    EXPECT_LE(t->salesToday, 1);   // a new day starts the count again

    EXPECT_EQ(addPlayerTrainer(0)->auctionBid(lot, 200), 0);
}

TEST_F(TrainerMailTest, AFullStableOf512MakesNoBid) {
    trainer* t = addAiTrainer();
    gc::stable* s = addStable(512);
    giveStable(*t, *s);
    for (int i = 0; i < 512; ++i) ASSERT_TRUE(t->addHorse(slotOf(addHorse()), 0, false, nullptr));
    horse* lot = addHorse(gc::kSlotRacing, 3, 100);
    seedRandom(15u);
    // The day changes on every pass, so the count of a single day's sales cannot be what stops the
    // bids.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(t->auctionBid(lot, 200 + i), 0);
    EXPECT_EQ(t->cash(), 0);   // no box was bought
}

TEST_F(TrainerMailTest, AskingPricesOfAnAiTrainer) {
    trainer* t = addAiTrainer();
    horse* h = addHorse(gc::kSlotRacing, 4, 50);   // value 50000
    EXPECT_EQ(t->askingPrice(h), 0);              // not in the yard
    ASSERT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
    seedRandom(16u);
    int zeros = 0;
    for (int i = 0; i < 500; ++i) {
        const int32_t price = t->askingPrice(h);
        if (price == 0) {
            ++zeros;
            continue;
        }
        // A lone horse always gets the full mark-up.
        EXPECT_GE(price, 54000);
        // The bound is 62000, so a price lies between 54000 and 61999 for a horse worth 50000.
        EXPECT_LT(price, 50000 + 2000 + 6000 + 4000);
    }
    // About one call in ten refuses to sell. With 500 draws the tolerance allows 25 to 75 zeros.
    EXPECT_NEAR(zeros / 500.0, 0.1, 0.05);

    trainer* p = addPlayerTrainer(0);
    horse* ph = addHorse();
    ASSERT_TRUE(p->addHorse(slotOf(ph), 0, false, nullptr));
    // This horse is in the yard, so the 0 comes from the trainer being a player, unlike the 0 for
    // the absent horse above.
    EXPECT_EQ(p->askingPrice(ph), 0);
}

}  // namespace

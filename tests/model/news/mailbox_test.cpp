// The mailbox: the daily countdown walked through expiry, expiry actions on deletion, training
// offers, the letter writers' fields and texts, and the saved block.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/news/letters.h"
#include "model/news/mailbox.h"
#include "model/people/owner.h"
#include "model/rules/loc_text.h"
#include "tests/model/people/trainer_test_world.h"

namespace {

// Tests post letters to a mailbox directly or through its writers, then age, delete or accept them
// and check the letters left, the trainers of the horses and the owner's opinion. SetUp fills the
// text table with numbered strings, so a refusal can be recognised by its text number. Letters are
// addressed from 1, and those behind a removed letter move down. Owners belong to owners_ while
// the region table holds plain pointers to them, so both must be emptied together. Where an
// outcome is random, a test runs over many fixed seeds and checks the count or that nothing
// happens.
class Mailbox : public trainertest::TrainerWorld {
protected:
    void SetUp() override {
        TrainerWorld::SetUp();
        clearModelTexts();
        // Text n reads "Tn", so acceptOffer's refusals can be compared as "T1293" to "T1295". The
        // loop has to reach at least 1295 for that.
        for (int n = 0; n <= 1300; ++n) addModelText(("T" + std::to_string(n)).c_str());
    }
    void TearDown() override {
        // The region table points into owners_, so it is emptied first; the other order would
        // leave it holding dangling pointers.
        gWorld.regionTables(1)->owners.clear();
        owners_.clear();
        clearModelTexts();
        TrainerWorld::TearDown();
    }

    // The returned pointer stays valid while more owners are added, because each owner is its own
    // heap object and only the unique_ptr moves when the vector grows.
    gc::owner* addOwner(const char* name) {
        owners_.push_back(std::make_unique<gc::owner>(1));
        gc::owner* o = owners_.back().get();
        o->setName(name, false);
        gWorld.regionTables(1)->owners.push_back(o);
        // The id is the one-based place in the region's list, so it is taken after the push_back:
        // the first owner gets 1, the second 2.
        o->id = static_cast<int>(gWorld.regionTables(1)->owners.size());
        return o;
    }

    // The default capacity leaves ample room, so only a test that passes a small one, such as 1,
    // can have a move refused for lack of space.
    gc::trainer* trainerWithStable(bool player, int capacity = 512) {
        gc::trainer* t = player ? addPlayerTrainer(100000) : addAiTrainer();
        giveStable(*t, *addStable());
        t->stable()->capacity = capacity;   // a player's stable starts at its own size
        return t;
    }

    // A horse of the owner in the trainer's yard.
    gc::horse* ownedHorse(gc::owner* o, gc::trainer* t, const char* name) {
        gc::horse* h = addHorse(gc::kSlotRacing, 4, 80, name);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a pointer.
        EXPECT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
        // The link is made from both sides: the horse knows its owner, the owner lists the horse,
        // and the trainer takes a slot with the owner. The owner's reply to a race question
        // depends on such links.
        h->setOwner(o);
        o->horses.push_back(h);
        o->addTrainerSlot(t);
        return h;
    }

    std::vector<std::unique_ptr<gc::owner>> owners_;
};

TEST_F(Mailbox, DailyPassCountsDownAndExpires) {
    gc::mailbox box;
    // Three letters in a row run out on the same pass. A walk that stepped on after each removal
    // would skip the letter that moved into the gap and leave one behind.
    box.post(15, 1).horseCount = 11;
    box.post(15, 1).horseCount = 12;
    box.post(15, 1).horseCount = 13;
    box.post(14, gc::kLetterNoCountdown);
    box.post(1, gc::kLetterNeverExpires);
    box.post(11, 3);
    box.ageLetters(true);
    ASSERT_EQ(box.letterCount(), 3) << "three consecutive one-day letters go in one pass";
    EXPECT_EQ(box.get(1)->kind, 14);
    EXPECT_EQ(box.get(3)->daysLeft, 2);
    box.ageLetters(false);
    EXPECT_EQ(box.get(3)->daysLeft, 2) << "no countdown asked";
    // The last counting letter has 2 days left, so it goes early in these passes. The two with
    // special values keep them unchanged however long the loop runs.
    for (int day = 0; day < 120; ++day) box.ageLetters(true);
    ASSERT_EQ(box.letterCount(), 2);
    EXPECT_EQ(box.get(1)->daysLeft, gc::kLetterNoCountdown);
    EXPECT_EQ(box.get(2)->daysLeft, gc::kLetterNeverExpires);
}

TEST_F(Mailbox, ReadsRepliesAndUnreadToday) {
    gc::mailbox box;
    box.post(9, 2);
    EXPECT_TRUE(box.hasUnreadToday());
    box.setRead(1);
    EXPECT_FALSE(box.hasUnreadToday());
    box.setReply(1, 3);
    EXPECT_EQ(box.get(1)->replied, 1);
    EXPECT_EQ(box.get(1)->reply, 3);
    // Letter 1 is of today but read, letter 2 is unread but of another day. Neither counts, since
    // both conditions must hold for the same letter.
    box.post(9, 2).day = 99;
    EXPECT_FALSE(box.hasUnreadToday()) << "unread, but posted yesterday";
    // Positions 7 and 0 lie outside the two letters, and both calls must leave the box unchanged.
    box.remove(7);
    box.removeIfExists(0);
    EXPECT_EQ(box.letterCount(), 2);
    box.clear();
    EXPECT_EQ(box.letterCount(), 0);
}

TEST_F(Mailbox, RemovalConfirmationCarriesOutOnExpiryUnlessTheHorseMoved) {
    gc::trainer* player = trainerWithStable(true);
    gc::trainer* other = trainerWithStable(false);
    gc::owner* o = addOwner("Olive Owner");
    gc::horse* stays = ownedHorse(o, player, "Stays");
    gc::horse* moved = ownedHorse(o, player, "Moved");
    o->addTrainerSlot(other);
    gc::mailbox box;
    box.writeRemovalConfirmation(gc::kLetterRemovalConfirmation, o, 1, player, moved->id, false);
    EXPECT_EQ(box.get(1)->daysLeft, 7);
    EXPECT_EQ(box.get(1)->removeHorseId, moved->id);
    EXPECT_EQ(*box.get(1)->subject, "Confirm removal of Moved from stables.");
    // Starts as true so that the false checked below must have been written by the call.
    bool all = true;
    EXPECT_TRUE(box.hasPendingRemoval(player, o, all, moved));
    EXPECT_FALSE(all);
    EXPECT_FALSE(box.hasPendingRemoval(player, o, all, stays));
    EXPECT_EQ(box.countKindFromTrainer(gc::kLetterRemovalConfirmation, player->id), 1);
    // The horse changes trainer before the letter runs out: nothing moves then.
    ASSERT_TRUE(player->removeHorse(moved, 0, false));
    ASSERT_TRUE(other->addHorse(slotOf(moved), 0, false, nullptr));
    // Seven passes match the 7 days set by the writer: six bring the letter down to 1 and the
    // seventh removes it, which is when the removal would be carried out.
    for (int day = 0; day < 7; ++day) box.ageLetters(true);
    EXPECT_EQ(box.letterCount(), 0);
    EXPECT_EQ(moved->trainer(), other);
    EXPECT_EQ(stays->trainer(), player);
}

TEST_F(Mailbox, DeletingARaceQuestionCanBringTheOwnersReplyAtOnce) {
    gc::trainer* player = trainerWithStable(true);
    gc::owner* o = addOwner("Olive Owner");
    gc::horse* h = ownedHorse(o, player, "Runner");
    // The last character is the latest run, so "41" is a fourth place followed by a win. Reading
    // the wrong end would turn the pleased owner below into a displeased one.
    std::strcpy(h->career.flatForm, "41");
    // Without a recent run there is no result to comment on, and writeOwnerReply declines to write
    // a letter.
    h->career.daysSinceRun[gc::kCodeFlat] = 1;
    int replies = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        seedRandom(seed);
        player->clearMail();
        ASSERT_TRUE(player->ensureMailbox());
        gc::mailbox* box = player->mailbox();
        box->writeRaceQuestion(gc::kLetterRaceQuestion, o, h, "Course", nullptr);
        EXPECT_EQ(box->get(1)->otherTrainer, player);
        box->setReply(1, 3);
        // Deleting the question may post the reply into the same box. An empty box therefore means
        // no reply for this seed, and otherwise the reply stands at position 1.
        box->remove(1);
        if (box->letterCount() == 0) continue;
        ++replies;
        const gc::mailLetter* reply = box->get(1);
        EXPECT_EQ(reply->kind, gc::kLetterOwnerReply);
        EXPECT_EQ(reply->daysLeft, 45);
        EXPECT_EQ(reply->reply, 3);
        EXPECT_EQ(reply->ownerPleased, 1) << "a strongly fancied winner pleases";
        EXPECT_EQ(*reply->subject, "Runner's run.");
        EXPECT_EQ(reply->trainer, nullptr);
    }
    // Five in six of 60 seeds would be 50 replies, so a bound of 40 leaves room for chance.
    EXPECT_GT(replies, 40) << "a strong answer is answered five times in six or more";
}

TEST_F(Mailbox, OwnerReplyTable) {
    gc::trainer* player = trainerWithStable(true);
    gc::owner* o = addOwner("Olive Owner");
    gc::horse* h = ownedHorse(o, player, "Runner");
    gc::mailbox box;
    EXPECT_FALSE(box.writeOwnerReply(gc::kLetterOwnerReply, o, h, 1, player)) << "no result, no letter";
    h->career.daysSinceRun[gc::kCodeFlat] = 1;
    const struct {
        const char* form;
        int answer;
        int pleased;
        int opinionSign;   // -1 lower, 0 unchanged, +1 higher
    } cases[] = {{"1", 0, 0, -1}, {"5", 0, 0, -1}, {"1", 1, 0, -1}, {"3", 1, 1, 0}, {"7", 1, 1, 1},
                 {"1", 2, 1, 1},  {"4", 2, 1, 0},  {"6", 2, 0, 0},  {"1", 3, 1, 1}, {"2", 3, 0, -1},
                 {"F", 3, 0, -1}};   // no placing counts as tenth
    // The answer is weighed against the placing. After answer 1 a win displeases and lowers the
    // opinion, while a seventh place pleases and raises it; after answer 3 only the win does well,
    // and even a second place lowers the opinion.
    for (const auto& c : cases) {
        std::strcpy(h->career.flatForm, c.form);
        // Slot 0 is the player's, taken when ownedHorse added the trainer. It is reset for each
        // row, or the changes of earlier rows would add up.
        o->trainerRelation[0] = 50;
        box.clear();
        ASSERT_TRUE(box.writeOwnerReply(gc::kLetterOwnerReply, o, h, c.answer, player)) << c.form;
        EXPECT_EQ(box.get(1)->ownerPleased, c.pleased) << c.form << " " << c.answer;
        const int change = o->trainerRelation[0] - 50;
        // Reduces the change to its sign, so the table does not fix the amount: 53 gives 1 - 0 =
        // 1, 48 gives 0 - 1 = -1, and 50 gives 0.
        EXPECT_EQ((change > 0) - (change < 0), c.opinionSign) << c.form << " " << c.answer;
        EXPECT_NE(box.get(1)->body->find("Runner"), std::string::npos);
        EXPECT_NE(box.get(1)->body->find("Olive Owner"), std::string::npos);
    }
}

TEST_F(Mailbox, AcceptingATrainingOfferMovesTheHorses) {
    gc::trainer* player = trainerWithStable(true);
    gc::trainer* current = trainerWithStable(false);
    gc::owner* o = addOwner("Olive Owner");
    gc::horse* a = ownedHorse(o, current, "Alpha");
    gc::horse* b = ownedHorse(o, current, "Beta");
    ownedHorse(o, current, "Gamma");
    gc::mailbox box;
    // Two ids are used and the other places are zero. Gamma stays out of the offer, so the text
    // has to speak of 2 of the owner's horses, not all.
    box.writeTrainingEnquiry(o, 2, 10, current, {a->id, b->id, 0, 0, 0}, false, 0);
    box.post(6, 45).owner = o;
    EXPECT_EQ(box.get(1)->daysLeft, 10);
    EXPECT_NE(box.get(1)->body->find(" 2 of my "), std::string::npos) << *box.get(1)->body;
    int kind = 0, moved = -1;
    // acceptOffer returns null on success and the refusal text otherwise. The letter's kind is
    // filled in even when the letter turns out not to be an offer.
    EXPECT_STREQ(box.acceptOffer(2, player, kind, moved), "T1293") << "not an offer";
    EXPECT_EQ(kind, 6);
    EXPECT_STREQ(box.acceptOffer(9, player, kind, moved), "T1294");
    EXPECT_EQ(box.acceptOffer(1, player, kind, moved), nullptr);
    EXPECT_EQ(kind, gc::kLetterTrainingEnquiry);
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(a->trainer(), player);
    EXPECT_EQ(b->trainer(), player);
    EXPECT_EQ(box.get(1)->replied, 1);
    EXPECT_EQ(box.get(1)->daysLeft, gc::kLetterNeverExpires);
    EXPECT_STREQ(box.acceptOffer(1, player, kind, moved), "T1294") << "accepted twice";
    // Sixty passes outlast the 45 days of the other letter, so the one left is the accepted offer,
    // whose countdown was switched off on acceptance.
    for (int day = 0; day < 60; ++day) box.ageLetters(true);
    EXPECT_EQ(box.letterCount(), 1) << "an accepted offer never expires";
}

TEST_F(Mailbox, TrainingOfferRefusedWithoutRoom) {
    gc::trainer* player = trainerWithStable(true, 1);
    gc::trainer* current = trainerWithStable(false);
    gc::owner* o = addOwner("Olive Owner");
    gc::horse* a = ownedHorse(o, current, "Alpha");
    gc::horse* b = ownedHorse(o, current, "Beta");
    gc::mailbox box;
    box.writeTrainingEnquiry(o, 2, 10, current, {a->id, b->id, 0, 0, 0}, false, 0);
    int kind = 0, moved = 0;
    // Two horses do not fit a capacity of 1. The offer is refused as a whole: Alpha does not move
    // although there is room for one, and the letter stays unanswered.
    EXPECT_STREQ(box.acceptOffer(1, player, kind, moved), "T1295");
    EXPECT_EQ(a->trainer(), current);
    EXPECT_EQ(box.get(1)->replied, 0);
}

TEST_F(Mailbox, WriterFieldsAndTexts) {
    gc::mailbox box;
    gc::horse* h = addHorse(gc::kSlotRacing, 4, 80, "Dobbin");
    box.writeEntryConfirmed(h, "Derby", "5 June");
    EXPECT_EQ(*box.get(1)->subject, "Entry confirmed for Dobbin");
    EXPECT_EQ(*box.get(1)->body, "I can confirm that Dobbin has been entered for the Derby on 5 June");
    EXPECT_EQ(box.get(1)->horseIds[0], h->id);
    EXPECT_EQ(box.get(1)->daysLeft, 7);
    // Without a horse nothing is posted, so the next letter takes position 2. A missing race name
    // is allowed and becomes "a race" in the text.
    EXPECT_FALSE(box.writeWithdrawn(nullptr, "Derby", 20));
    EXPECT_TRUE(box.writeWithdrawn(h, nullptr, 20));
    EXPECT_EQ(*box.get(2)->body,
              "Dobbin has missed the cut for a race and been withdrawn. The race has a maximum field size of 20.");
    EXPECT_EQ(box.get(2)->daysLeft, 45);
    box.writeTransporterRequired();
    EXPECT_EQ(box.get(3)->daysLeft, gc::kLetterNoCountdown);
    box.writeLegends(nullptr, 3);
    EXPECT_EQ(*box.get(4)->subject, "3 new legends enter the game.");
    EXPECT_EQ(box.get(4)->horseCount, 3);
    box.writeFollowedHorse(gc::kLetterToBeAuctioned, h, nullptr, nullptr);
    EXPECT_EQ(*box.get(5)->body, "Dobbin has been entered in the up-coming auction.");
    box.writeFollowedHorse(gc::kLetterRunningTodayKind, h, "Ascot", "Gold Cup");
    EXPECT_EQ(box.get(6)->daysLeft, 1);
    box.writeRemovalAll(gc::kLetterHorseRemoval, nullptr, 4, nullptr, 20);
    EXPECT_FALSE(box.get(7)->body.has_value()) << "no new trainer, no body";
}

TEST_F(Mailbox, GallopsTextsByType) {
    gc::horse* h = addHorse(gc::kSlotRacing, 4, 80, "Dobbin");
    int first = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        seedRandom(seed);
        gc::mailbox box;
        box.writeGallopsFeedback(h, 3);
        EXPECT_EQ(box.get(1)->detail, 3);
        const std::string& body = *box.get(1)->body;
        if (body == "Dobbin is fit and well at the moment.") ++first;
        else EXPECT_EQ(body, "Dobbin is not lacking in fitness right now.");
    }
    // Two equally likely texts would give about 50 of 100, and the bounds allow 20 either way.
    EXPECT_GT(first, 30);
    EXPECT_LT(first, 70);
    // Type 1 by age: a four-year-old is never above 4 + randInt(3).
    gc::mailbox box;
    box.writeGallopsFeedback(h, 1);
    EXPECT_EQ(*box.get(1)->body, "I expect that in time Dobbin will be better over fences.");
}

TEST_F(Mailbox, SavedBlockRoundTripsWithIdsAndNullTexts) {
    gc::trainer* player = trainerWithStable(true);
    gc::owner* o = addOwner("Olive Owner");
    gc::mailbox box;
    gc::mailLetter& l = box.post(5, 7);
    l.trainer = player;
    l.owner = o;
    l.subject = "Subject";
    l.removeHorseId = 12;
    l.horseIds = {1, 2, 3, 4, 5};
    l.detail = 8;
    box.post(14, 99);
    gc::binaryWriter out;
    box.save(out);
    // count, then per letter 68 bytes, three ids and two texts.
    EXPECT_EQ(out.size(), 4u + (68 + 12 + 4 + 8 + 4) + (68 + 12 + 4 + 4));
    gc::mailbox back;
    gc::binaryReader in(out.buffer());
    ASSERT_TRUE(back.load(in));
    ASSERT_EQ(back.letterCount(), 2);
    // Only ids are saved, so load has to find the trainer and owner again in the world, and both
    // must still exist there.
    EXPECT_EQ(back.get(1)->trainer, player);
    EXPECT_EQ(back.get(1)->owner, o);
    EXPECT_EQ(back.get(1)->otherTrainer, nullptr);
    EXPECT_EQ(*back.get(1)->subject, "Subject");
    EXPECT_FALSE(back.get(1)->body.has_value());
    EXPECT_EQ(back.get(1)->removeHorseId, 12);
    EXPECT_EQ(back.get(1)->horseIds[4], 5);
    EXPECT_EQ(back.get(1)->detail, 8);
    EXPECT_EQ(back.get(2)->daysLeft, 99);
}

TEST_F(Mailbox, QuestionFromAnOwnerWhoNoLongerUsesTheTrainerBringsNoReply) {
    gc::trainer* player = trainerWithStable(true);
    gc::owner* o = addOwner("Olive Owner");
    gc::horse* h = addHorse(gc::kSlotRacing, 4, 80, "Runner");
    // The horse is in the player's yard and has a result, but the owner never gets a trainer slot.
    // A missing reply thus cannot be put down to a missing run.
    ASSERT_TRUE(player->addHorse(slotOf(h), 0, false, nullptr));
    std::strcpy(h->career.flatForm, "1");
    h->career.daysSinceRun[gc::kCodeFlat] = 1;
    ASSERT_TRUE(player->ensureMailbox());
    // Replies are partly random, so a single seed could stay silent by chance; twenty make that
    // unlikely.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        seedRandom(seed);
        player->mailbox()->writeRaceQuestion(gc::kLetterRaceQuestion, o, h, "Course", "Cup");
        player->mailbox()->setReply(1, 1);
        for (int day = 0; day < 2; ++day) player->mailbox()->ageLetters(true);
        EXPECT_EQ(player->mailbox()->letterCount(), 0) << "the owner does not have the trainer";
    }
}

TEST_F(Mailbox, RemovalOfAllHorsesRunsWhenTheLetterIsDeleted) {
    gc::trainer* player = trainerWithStable(true);
    gc::trainer* other = trainerWithStable(false);
    gc::owner* o = addOwner("Olive Owner");
    gc::horse* a = ownedHorse(o, player, "Alpha");
    gc::horse* b = ownedHorse(o, player, "Beta");
    o->addTrainerSlot(other);
    gc::mailbox box;
    // The last argument overrides the horse id: a->id is passed, yet the letter stores 0, which
    // stands for all the owner's horses with this trainer.
    box.writeRemovalConfirmation(gc::kLetterRemovalConfirmation, o, 2, player, a->id, true);
    EXPECT_EQ(box.get(1)->removeHorseId, 0) << "an unhappy owner takes every horse";
    bool all = false;
    // The return value answers for a single named horse, while the flag reports a removal of all,
    // so the call gives false and still sets the flag.
    EXPECT_FALSE(box.hasPendingRemoval(player, o, all, nullptr));
    EXPECT_TRUE(all);
    box.remove(1);
    EXPECT_NE(a->trainer(), player);
    EXPECT_NE(b->trainer(), player);
}

}  // namespace

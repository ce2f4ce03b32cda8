// Letters posted through a player trainer: each kind arrives with the fields its writer sets,
// its lifetime, and its subject and body texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/news/letters.h"
#include "model/news/mailbox.h"
#include "model/people/owner.h"
#include "model/people/pending_requests.h"
#include "model/rules/loc_text.h"
#include "tests/model/people/trainer_test_world.h"

namespace {

using gc::horse;
using gc::mailLetter;
using gc::trainer;

// Posts letters by calling the writer methods of a trainer, then reads the stored records back
// from his mailbox and compares kind, day, lifetime, linked people and horses, and texts. Each
// test builds its own horses, owners and rival trainers on the world that LettersHookup sets up,
// and writes into an empty mailbox, so letter numbers follow the order of the calls. Where a
// writer may choose between wordings, the test accepts each of them or looks for a fragment. The
// fragment search treats an absent text as no match, so a letter without a body fails the check
// and is not dereferenced.
bool contains(const std::optional<std::string>& text, const std::string& part) {
    return text.has_value() && text->find(part) != std::string::npos;
}

// Gives each test one player trainer and a filled text table on top of the trainer world. Owners
// are made and owned here, while the region table and the horses' links hold plain pointers to
// them, which sets the order of the clean-up.
class LettersHookup : public trainertest::TrainerWorld {
protected:
    void SetUp() override {
        TrainerWorld::SetUp();
        clearModelTexts();
        // The model texts are global, so they are cleared before this fill and again in TearDown.
        // Each entry spells its own number, from T0 to T1300, so a text drawn from this table
        // shows up in a failure message as its index.
        for (int n = 0; n <= 1300; ++n) addModelText(("T" + std::to_string(n)).c_str());
        player_ = addPlayerTrainer(100000);
        player_->setName("Pat Player", false);
    }
    void TearDown() override {
        // The region table holds raw pointers to the owners, so it is emptied before owners_ frees
        // them. The other way round it would point at destroyed objects until the base class
        // cleans up.
        gWorld.regionTables(1)->owners.clear();
        owners_.clear();
        clearModelTexts();
        TrainerWorld::TearDown();
    }

    // Makes an owner and lists him in region 1. The vector stores unique pointers, so the returned
    // address stays valid when more owners are added.
    gc::owner* addOwner(const char* name) {
        owners_.push_back(std::make_unique<gc::owner>(1));
        gc::owner* o = owners_.back().get();
        o->setName(name, false);
        gWorld.regionTables(1)->owners.push_back(o);
        // The id is the one-based place in the region table, so it is taken after the push: the
        // first owner gets 1, the second 2.
        o->id = static_cast<int>(gWorld.regionTables(1)->owners.size());
        return o;
    }

    // A horse of the owner in the trainer's yard.
    horse* ownedHorse(gc::owner* o, trainer* t, const char* name, int age = 4) {
        // Links the horse in both directions: the yard takes it by slot, the horse learns its
        // owner, and the owner lists the horse and the trainer. There is no setTrainer call here,
        // so a test that relies on the horse's own trainer link makes it itself.
        horse* h = addHorse(gc::kSlotRacing, age, 80, name);
        // This has to be EXPECT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(t->addHorse(slotOf(h), 0, false, nullptr));
        h->setOwner(o);
        o->horses.push_back(h);
        o->addTrainerSlot(t);
        return h;
    }

    // Letters are numbered from 1, so the count is also the number of the newest one. At least one
    // letter must have been posted. The reference stands for the letter that was newest at the
    // call, so tests call this again after each post.
    const mailLetter& last() const { return *player_->letter(player_->letterCount()); }

    // The fields no writer of these kinds sets stay zero.
    static void expectUnusedFieldsZero(const mailLetter& l) {
        // Not for every kind: gallops feedback stores its type in detail, and a removal
        // confirmation for one horse stores its id in removeHorseId. Those tests compare the
        // fields directly.
        EXPECT_EQ(l.removeHorseId, 0);
        EXPECT_EQ(l.detail, 0);
        EXPECT_EQ(l.ownerPleased, 0);
        EXPECT_EQ(l.read, 0);
        EXPECT_EQ(l.replied, 0);
    }

    // Set in SetUp and not deleted here.
    trainer* player_ = nullptr;
    std::vector<std::unique_ptr<gc::owner>> owners_;
};

TEST_F(LettersHookup, NoticesOfTransportAndInjury) {
    horse* h = addHorse(gc::kSlotRacing, 4, 80, "Lame Duck");
    // Posting is asserted, not just expected, because the lines below dereference the letters by
    // number and would have nothing to read if a post had failed.
    ASSERT_TRUE(player_->letterNotice(gc::kLetterTransporter, 97, nullptr));
    ASSERT_TRUE(player_->letterNotice(gc::kLetterInjury, 100, h));
    const mailLetter& transport = *player_->letter(1);
    EXPECT_EQ(transport.kind, 14);
    EXPECT_EQ(transport.day, 97);
    // The transporter notice does not run out by days, unlike the injury notice, which starts with
    // 7 days left. It is also posted without a horse.
    EXPECT_EQ(transport.daysLeft, gc::kLetterNoCountdown);
    EXPECT_EQ(transport.subject, "Horse transporter required.");
    EXPECT_TRUE(contains(transport.body, "STABLE MENU"));
    EXPECT_EQ(transport.trainer, nullptr);

    const mailLetter& injury = *player_->letter(2);
    EXPECT_EQ(injury.kind, 15);
    EXPECT_EQ(injury.daysLeft, 7);
    EXPECT_EQ(injury.horseIds[0], h->id);
    EXPECT_EQ(injury.subject, "Lame Duck");
    EXPECT_TRUE(contains(injury.body, "Lame Duck")) << injury.body.value_or("");
    expectUnusedFieldsZero(injury);
}

TEST_F(LettersHookup, GallopsFeedbackCarriesItsType) {
    horse* h = addHorse(gc::kSlotRacing, 4, 80, "Work Horse");
    ASSERT_TRUE(player_->letterRideFeedback(99, h, 3));
    const mailLetter& l = last();
    EXPECT_EQ(l.kind, gc::kLetterGallopsFeedback);
    EXPECT_EQ(l.day, 99);
    EXPECT_EQ(l.daysLeft, 7);
    // The type passed as the last argument, 3, is kept in detail. The body does not show the
    // number.
    EXPECT_EQ(l.detail, 3);
    EXPECT_EQ(l.horseIds[0], h->id);
    EXPECT_EQ(l.subject, "Gallops feedback for Work Horse");
    EXPECT_TRUE(l.body == "Work Horse is fit and well at the moment." ||
                l.body == "Work Horse is not lacking in fitness right now.")
        << l.body.value_or("");
}

TEST_F(LettersHookup, WithdrawnAtTheBallotNamesTheFieldLimit) {
    horse* h = addHorse(gc::kSlotRacing, 4, 80, "Also Ran");
    ASSERT_TRUE(player_->letterEliminated(101, h, 3, 12));
    const mailLetter& l = last();
    EXPECT_EQ(l.kind, 17);
    EXPECT_EQ(l.day, 101);
    EXPECT_EQ(l.daysLeft, 45);
    EXPECT_EQ(l.horseIds[0], h->id);
    EXPECT_EQ(l.subject, "Also Ran withdrawn.");
    // No window day names the race here: the letter speaks of a race.
    EXPECT_EQ(l.body, "Also Ran has missed the cut for a race and been withdrawn. The race has a maximum field size "
                      "of 12.");
    expectUnusedFieldsZero(l);   // neither the race number nor the limit is stored
    // Without a horse the writer refuses and posts nothing: the count stays at the one letter from
    // the first call.
    EXPECT_FALSE(player_->letterEliminated(101, nullptr, 3, 12));
    EXPECT_EQ(player_->letterCount(), 1);
}

TEST_F(LettersHookup, LegendsOneByNameOrACount) {
    trainer* yard = addAiTrainer();
    yard->setName("Lee Legend", false);
    horse* h = addHorse(gc::kSlotRacing, 6, 80, "Old Glory");
    ASSERT_TRUE(yard->addHorse(slotOf(h), 0, false, nullptr));
    // The letter call passes only the horse, yet the expected body names Lee Legend and the age of
    // 6, so both must be reachable from the horse.
    h->setTrainer(yard);
    // The horse decides the form. With a horse the count argument of 0 is not what gets stored:
    // horseCount becomes 1. With a null horse the count of 3 is stored and the first horse id
    // stays 0.
    ASSERT_TRUE(player_->letterLegendEnters(h, 0));
    ASSERT_TRUE(player_->letterLegendEnters(nullptr, 3));
    const mailLetter& one = *player_->letter(1);
    EXPECT_EQ(one.kind, 16);
    EXPECT_EQ(one.horseCount, 1);
    EXPECT_EQ(one.horseIds[0], h->id);
    EXPECT_EQ(one.subject, "Old Glory enters the game.");
    EXPECT_EQ(one.body, "Legendary horse Old Glory enters the game. the 6yo is trained by Lee Legend.");
    const mailLetter& many = *player_->letter(2);
    EXPECT_EQ(many.horseCount, 3);
    EXPECT_EQ(many.horseIds[0], 0);
    EXPECT_EQ(many.subject, "3 new legends enter the game.");
    EXPECT_TRUE(contains(many.body, "3 new legendary horses"));
}

TEST_F(LettersHookup, AutomaticEntriesConfirmedOrFailed) {
    horse* h = addHorse(gc::kSlotRacing, 4, 80, "Keen Bean");
    // The writers get no horse pointer, only this request, so the name Keen Bean in the letters
    // has to be found through the horse id in it.
    const gc::pendingRequest request{gc::kEntryRequestKind, 5001, h->id};
    // Built with the same function as the date in the letters, so the checks do not depend on how
    // day 104 is spelled.
    const std::string date = gc::letterDateText(104);
    ASSERT_TRUE(player_->letterAutoEntryMade(104, request, 5001, 2));
    ASSERT_TRUE(player_->letterAutoEntryFailed(104, request, 5001, 1));
    // The two failure calls differ only in the last argument, which picks the reason: 1 gives the
    // not eligible text, 0 the missing transport text.
    ASSERT_TRUE(player_->letterAutoEntryFailed(104, request, 5001, 0));

    const mailLetter& made = *player_->letter(1);
    EXPECT_EQ(made.kind, 11);
    EXPECT_EQ(made.day, 104);
    EXPECT_EQ(made.daysLeft, 7);
    EXPECT_EQ(made.horseIds[0], h->id);
    EXPECT_EQ(made.subject, "Entry confirmed for Keen Bean");
    EXPECT_TRUE(contains(made.body, "I can confirm that Keen Bean has been entered for the ")) << *made.body;
    EXPECT_TRUE(contains(made.body, " on " + date)) << *made.body;
    expectUnusedFieldsZero(made);   // the race key and the window row are not stored

    const mailLetter& notEligible = *player_->letter(2);
    EXPECT_EQ(notEligible.kind, 12);
    EXPECT_EQ(notEligible.subject, "Entry failed for Keen Bean");
    EXPECT_TRUE(contains(notEligible.body, "Unfortunatly Keen Bean is not eligible")) << *notEligible.body;
    expectUnusedFieldsZero(notEligible);
    const mailLetter& noTransport = *player_->letter(3);
    EXPECT_TRUE(contains(noTransport.body, "as we do not have available transport on that date."))
        << *noTransport.body;
    EXPECT_TRUE(contains(noTransport.body, date));
    expectUnusedFieldsZero(noTransport);
}

TEST_F(LettersHookup, RemovalConfirmationsOfOneHorseOrAll) {
    gc::owner* o = addOwner("Olive Owner");
    horse* h = ownedHorse(o, player_, "Going Soon");
    ownedHorse(o, player_, "Staying On");
    ASSERT_TRUE(player_->letterOwnerRemoval(gc::kLetterRemovalConfirmation, o, nullptr, 1, h->id));
    // A horse id of 0 means the whole string, here 2 horses, and gives the general subject. The
    // call above names one horse by its id and gets that horse's name in the subject.
    ASSERT_TRUE(player_->letterOwnerRemoval(gc::kLetterRemovalConfirmation, o, nullptr, 2, 0));
    // This posts a letter as well as returning 1: it becomes number 3, carries the id of the horse
    // asked about, and brings the count of kind 5 to three.
    ASSERT_EQ(player_->askRemovalAnswer(o, 1, h->id), 1);

    const mailLetter& one = *player_->letter(1);
    EXPECT_EQ(one.kind, 5);
    EXPECT_EQ(one.daysLeft, 7);
    EXPECT_EQ(one.owner, o);
    EXPECT_EQ(one.trainer, player_);
    EXPECT_EQ(one.horseCount, 1);
    EXPECT_EQ(one.removeHorseId, h->id);
    EXPECT_EQ(one.subject, "Confirm removal of Going Soon from stables.");
    EXPECT_TRUE(contains(one.body, "Going Soon")) << *one.body;
    EXPECT_TRUE(contains(one.body, "7 days time. Olive Owner")) << *one.body;

    const mailLetter& all = *player_->letter(2);
    EXPECT_EQ(all.horseCount, 2);
    EXPECT_EQ(all.removeHorseId, 0);
    EXPECT_EQ(all.subject, "Confirm removal of horse(s).");
    EXPECT_TRUE(contains(all.body, "7 days time. Olive Owner")) << *all.body;

    EXPECT_EQ(player_->letter(3)->removeHorseId, h->id);
    EXPECT_EQ(player_->lettersOfKind5(), 3);
    bool everyHorse = false;
    // The query is for one horse, but the flag comes back true, with a letter for all horses
    // (removeHorseId 0) among the three. It starts as false, so the value must come from the call.
    EXPECT_TRUE(player_->mailbox()->hasPendingRemoval(player_, o, everyHorse, h));
    EXPECT_TRUE(everyHorse);
}

TEST_F(LettersHookup, OwnerSendsOneHorseElsewhere) {
    gc::owner* o = addOwner("Olive Owner");
    trainer* rival = addAiTrainer();
    rival->setName("Rita Rival", false);
    horse* h = ownedHorse(o, player_, "Moving On");
    // The owner's review moves the horse first, then writes.
    ASSERT_TRUE(player_->removeHorse(h, 0, false));
    ASSERT_TRUE(rival->addHorse(slotOf(h), 0, false, nullptr));
    h->setTrainer(rival);
    // The new trainer is not an argument. The letter takes him from the horse, which is why the
    // move and setTrainer come first: written earlier, it could not name Rita Rival.
    ASSERT_TRUE(player_->letterOwnerReview(gc::kLetterHorseRemoval, o, h, 77));
    const mailLetter& l = last();
    EXPECT_EQ(l.kind, 3);
    EXPECT_EQ(l.daysLeft, 45);
    EXPECT_EQ(l.owner, o);
    EXPECT_EQ(l.otherTrainer, rival);
    EXPECT_EQ(l.trainer, nullptr);
    EXPECT_EQ(l.horseIds[0], h->id);
    EXPECT_TRUE(l.subject == "Removal of horse." || l.subject == "Regarding Moving On.") << *l.subject;
    EXPECT_TRUE(contains(l.body, "Moving On")) << l.body.value_or("");
    EXPECT_TRUE(contains(l.body, "Rita Rival")) << l.body.value_or("");
    EXPECT_TRUE(contains(l.body, "Olive Owner")) << l.body.value_or("");
    expectUnusedFieldsZero(l);   // the offer value is not stored
}

TEST_F(LettersHookup, OwnerMovesEveryHorseAndBlamesHighFees) {
    gc::owner* o = addOwner("Olive Owner");
    trainer* rival = addAiTrainer();
    rival->setName("Rita Rival", false);
    gc::stable* yard = addStable();
    // The fee level belongs to the stable, so the player must hold this yard for a change to
    // feeLevel to reach his letters.
    giveStable(*player_, *yard);
    // Fee level 10 always counts as high, level 1 never.
    const struct {
        int feeLevel;
        bool feesNamed;
    } cases[] = {{10, true}, {1, false}};
    for (const auto& c : cases) {
        yard->feeLevel = static_cast<int8_t>(c.feeLevel);
        // The wording varies between letters, so each fee level is tried twelve times, and
        // whichever variant comes up has to pass.
        for (int i = 0; i < 12; ++i) {
            // The 4 in the texts comes from this argument: the owner is given no horses in this
            // test.
            ASSERT_TRUE(player_->letterOwnerMove(gc::kLetterHorseRemoval, o, rival, 4));
            const mailLetter& l = last();
            ASSERT_EQ(l.kind, 3);
            EXPECT_EQ(l.otherTrainer, rival);
            EXPECT_EQ(l.horseCount, 4);
            EXPECT_TRUE(l.subject == "Removal of horses." || l.subject == "Notice of removal of horses.");
            ASSERT_TRUE(contains(l.body, "all of my 4 horses") || contains(l.body, "entire string of 4 horses"))
                << *l.body;
            EXPECT_TRUE(contains(l.body, "Rita Rival"));
            const bool feesNamed = contains(l.body, "current fee levels") || contains(l.body, "the fees");
            // Comparing for equality checks both directions: at level 10 a letter that leaves out
            // the fees fails, and at level 1 a letter that mentions them fails.
            EXPECT_EQ(feesNamed, c.feesNamed) << c.feeLevel << ": " << *l.body;
        }
    }
    // Without a new trainer the letter has only its subject.
    ASSERT_TRUE(player_->letterOwnerMove(gc::kLetterHorseRemoval, o, nullptr, 4));
    EXPECT_FALSE(last().body.has_value());
}

TEST_F(LettersHookup, TrainingEnquiriesUseTheUnracedWordingOnlyForUnracedHorsesOfOneAge) {
    gc::owner* o = addOwner("Olive Owner");
    trainer* current = addAiTrainer();
    current->setName("Cal Current", false);
    horse* young = ownedHorse(o, current, "Young One", 2);
    horse* young2 = ownedHorse(o, current, "Young Two", 2);
    horse* raced = ownedHorse(o, current, "Old Hand", 5);
    // Gives Old Hand a last run 12 days ago, so he counts as raced. The two young horses are left
    // as addHorse made them.
    raced->career.daysSinceRun[0] = 12;

    ASSERT_TRUE(player_->letterTrainingEnquiry(o, current, 14, {young->id, young2->id}, 2));
    const mailLetter& unraced = last();
    EXPECT_EQ(unraced.kind, 1);
    EXPECT_EQ(unraced.daysLeft, 14);
    EXPECT_EQ(unraced.owner, o);
    EXPECT_EQ(unraced.otherTrainer, current);
    EXPECT_EQ(unraced.trainer, nullptr);
    EXPECT_EQ(unraced.horseCount, 2);
    EXPECT_EQ(unraced.horseIds[0], young->id);
    EXPECT_EQ(unraced.horseIds[1], young2->id);
    EXPECT_TRUE(unraced.subject == "Training enquiry." || unraced.subject == "Enquiry.");
    EXPECT_TRUE(contains(unraced.body, "2 of my unraced 2yo's")) << *unraced.body;
    EXPECT_TRUE(contains(unraced.body, "Cal Current"));
    // The 14 passed in serves twice: as the letter's days left and as the date in the body,
    // counted from today.
    EXPECT_TRUE(contains(unraced.body, gc::letterDateText(gGame.today + 14) + ". Your sincerely Olive Owner."))
        << *unraced.body;

    // Pairing a 2yo with a raced 5yo switches to the general wording, which gives the number of
    // horses without age or racing record.
    ASSERT_TRUE(player_->letterTrainingEnquiry(o, current, 21, {young->id, raced->id}, 2));
    EXPECT_FALSE(contains(last().body, "unraced")) << *last().body;
    EXPECT_TRUE(contains(last().body, "2 of my horse(s)")) << *last().body;

    // With a single horse the body gives its name. A null current trainer is accepted and stays
    // null in the letter.
    ASSERT_TRUE(player_->letterTrainingEnquiry(o, nullptr, 21, {raced->id}, 1));
    EXPECT_TRUE(contains(last().body, "The horse in question is Old Hand.")) << *last().body;
    EXPECT_EQ(last().otherTrainer, nullptr);
}

TEST_F(LettersHookup, RaceDayQuestionAndRunComments) {
    gc::owner* o = addOwner("Olive Owner");
    horse* h = ownedHorse(o, player_, "Hopeful");
    // Sets the horse's own trainer link, which ownedHorse leaves alone. The question below is
    // expected to carry this trainer in otherTrainer.
    h->setTrainer(player_);
    ASSERT_TRUE(player_->letterRaceQuestion(gc::kLetterRaceQuestion, o, h));
    const mailLetter& q = last();
    EXPECT_EQ(q.kind, 9);
    EXPECT_EQ(q.daysLeft, 2);
    EXPECT_EQ(q.owner, o);
    EXPECT_EQ(q.otherTrainer, player_);
    EXPECT_EQ(q.horseIds[0], h->id);
    EXPECT_TRUE(contains(q.subject, "Hopeful"));
    EXPECT_TRUE(contains(q.body, "Hopeful")) << *q.body;
    expectUnusedFieldsZero(q);

    ASSERT_TRUE(player_->letterRunReaction(gc::kLetterRunPraise, o, h));
    const mailLetter& praise = last();
    EXPECT_EQ(praise.kind, 6);
    EXPECT_EQ(praise.daysLeft, 45);
    EXPECT_EQ(praise.owner, o);
    EXPECT_TRUE(praise.subject == "Last run of Hopeful." || praise.subject == "Hopeful's race.");
    EXPECT_TRUE(contains(praise.body, "Well done")) << *praise.body;

    ASSERT_TRUE(player_->letterRunReaction(gc::kLetterRunCriticism, o, h));
    EXPECT_EQ(last().kind, 7);
    EXPECT_TRUE(contains(last().body, "poor")) << *last().body;

    // The owner's second path: a poor run's comment under kind 6; the place is not stored.
    ASSERT_TRUE(player_->letterRunReaction2(gc::kLetterRunPraise, o, h, 9));
    // The kind alone does not tell the tone: kind 6 holds "Well done" from letterRunReaction above
    // and "poor" from letterRunReaction2 here.
    EXPECT_EQ(last().kind, 6);
    EXPECT_TRUE(contains(last().body, "poor")) << *last().body;
    EXPECT_TRUE(contains(last().body, "Yours Olive Owner.")) << *last().body;
    expectUnusedFieldsZero(last());
}

TEST_F(LettersHookup, RacePlanFromTheOwner) {
    gc::owner* o = addOwner("Olive Owner");
    horse* h = ownedHorse(o, player_, "Big Hope");
    ASSERT_TRUE(player_->letterOwnerAboutHorse(gc::kLetterRacePlan, 103, o, h, 0));
    const mailLetter& l = last();
    EXPECT_EQ(l.kind, 8);
    // The day is the caller's 103, stored as given.
    EXPECT_EQ(l.day, 103);
    EXPECT_EQ(l.daysLeft, 14);
    EXPECT_EQ(l.owner, o);
    EXPECT_EQ(l.horseIds[0], h->id);
    EXPECT_TRUE(contains(l.subject, "Big Hope"));
    EXPECT_TRUE(contains(l.body, "Big Hope")) << *l.body;
    expectUnusedFieldsZero(l);   // the race is named in the texts, not stored
}

TEST_F(LettersHookup, FollowedHorsesAreToldOfWithCourseAndRace) {
    horse* h = addHorse(gc::kSlotRacing, 4, 80, "Star Turn");
    // What the two strings mean depends on the kind. Here they are course and race, worked into a
    // fixed text; for kind 11 at the end of the test they are the subject and body themselves.
    ASSERT_TRUE(player_->sendLetter(gc::kLetterRunningTodayKind, h, "Ascot", "Gold Cup"));
    const mailLetter& today = last();
    EXPECT_EQ(today.kind, 21);
    EXPECT_EQ(today.daysLeft, 1);
    EXPECT_EQ(today.horseIds[0], h->id);
    EXPECT_EQ(today.subject, "Star Turn is running today.");
    EXPECT_TRUE(today.body == "A horse that you are following is due to run at Ascot today. Star Turn runs in "
                              "today's Gold Cup" ||
                today.body == "Star Turn runs in the Gold Cup at Ascot today. You are following this horse. "
                              "Horse(s) that you are following are listed on your MY DATA screen.")
        << *today.body;

    ASSERT_TRUE(player_->sendLetter(gc::kLetterFeatureDeclarationKind, h, "Ascot", "Gold Cup"));
    EXPECT_EQ(last().daysLeft, 7);
    EXPECT_EQ(last().subject, "Star Turn has a new feature race declaration.");
    EXPECT_EQ(last().body, "Star Turn has been declared to run in the Gold Cup at Ascot. You are following this horse.");
    // The course may be null for a declaration: the body then changes to a wording that sends the
    // reader to the horse's link.
    ASSERT_TRUE(player_->sendLetter(gc::kLetterFeatureDeclarationKind, h, nullptr, "Gold Cup"));
    EXPECT_TRUE(contains(last().body, "Click the horses link")) << *last().body;

    // An auction letter needs neither string, as its subject and body are built from the horse's
    // name alone.
    ASSERT_TRUE(player_->sendLetter(gc::kLetterToBeAuctioned, h, nullptr, nullptr));
    EXPECT_EQ(last().subject, "Star Turn to be auctioned.");
    EXPECT_EQ(last().body, "Star Turn has been entered in the up-coming auction.");

    // Other kinds keep the caller's own texts.
    ASSERT_TRUE(player_->sendLetter(11, h, "Entry made", "At the course"));
    EXPECT_EQ(last().subject, "Entry made");
    EXPECT_EQ(last().body, "At the course");
    EXPECT_EQ(last().horseIds[0], h->id);
}

TEST_F(LettersHookup, AiTrainersGetNoneOfTheseLetters) {
    trainer* ai = addAiTrainer();
    gc::owner* o = addOwner("Olive Owner");
    horse* h = addHorse();
    const gc::pendingRequest request{gc::kEntryRequestKind, 1, h->id};
    // The calls mirror ones the player trainer accepts in the tests above, so the refusals here
    // come from the trainer being an AI one.
    EXPECT_FALSE(ai->letterNotice(gc::kLetterTransporter, 100, nullptr));
    EXPECT_FALSE(ai->letterAutoEntryMade(100, request, 1, 1));
    EXPECT_FALSE(ai->letterAutoEntryFailed(100, request, 1, 1));
    EXPECT_FALSE(ai->letterOwnerReview(3, o, h, 0));
    // The null new trainer is not the reason for the refusal: for the player the same call posts a
    // letter without a body.
    EXPECT_FALSE(ai->letterOwnerMove(3, o, nullptr, 2));
    EXPECT_FALSE(ai->letterRaceQuestion(9, o, h));
    EXPECT_FALSE(ai->letterRunReaction(6, o, h));
    EXPECT_FALSE(ai->letterRunReaction2(6, o, h, 9));
    EXPECT_FALSE(ai->letterOwnerAboutHorse(8, 100, o, h, 0));
    EXPECT_FALSE(ai->sendLetter(gc::kLetterRunningTodayKind, h, "Ascot", "Cup"));
    // An AI trainer has no mailbox at all, not an empty one, so code that reads letters through
    // mailbox() must check for null first.
    EXPECT_EQ(ai->mailbox(), nullptr);
}

}  // namespace

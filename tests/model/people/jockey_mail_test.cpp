// Tests of the jockey's mail and milestone forwards and of the world's jockey lookups.
#include <string>

#include "model/news/mailbox.h"
#include "model/people/milestones_record.h"
#include "model/rules/loc_text.h"
#include "tests/model/people/jockey_test_world.h"

namespace {

// Empty fixture: each test adds its own people to the world PeopleWorld sets up. A jockey added
// there has neither mail box nor milestones; posting the first letter and calling createMilestones
// bring them into being.
class JockeyMail : public peopletest::PeopleWorld {};

TEST_F(JockeyMail, ForwardsAnswerNothingWithoutAMailBox) {
    gc::jockey* j = addJockey(1);
    EXPECT_EQ(j->letterCount(), 0);
    EXPECT_EQ(j->unreadLetterCount(), 0);
    EXPECT_FALSE(j->hasUnreadLetterToday());
    EXPECT_EQ(j->letter(1), nullptr);
    std::string subject, body;
    EXPECT_STREQ(j->letterText(1, subject, body), loc_text(gc::kTextNoMail));
    // Removing or marking a letter must be harmless without a mail box, and must not create one as
    // a side effect.
    j->removeLetter(1);
    j->setLetterRead(1);
    EXPECT_EQ(j->mailbox, nullptr);
    EXPECT_EQ(j->milestone(0), nullptr);
    std::vector<const gc::milestoneSlot*> reached;
    EXPECT_EQ(j->milestoneList(reached), 0);
}

TEST_F(JockeyMail, FeedbackLettersLiveOneDay) {
    gc::jockey* j = addJockey(1);
    gc::trainer* t = addTrainer(1);
    t->setName("Max Ordway", false);
    gc::horse* h = addHorse(5);
    EXPECT_TRUE(j->postFeedbackExcellent(t, h, 24, 0, 1, 60));
    EXPECT_TRUE(j->postFeedbackPoor(t, h, 24, 0, 9, 25, 10, 0));
    ASSERT_EQ(j->letterCount(), 2);
    EXPECT_EQ(j->unreadLetterCount(), 2);
    EXPECT_TRUE(j->hasUnreadLetterToday());
    // Letters are numbered from 1, and letter 1 is the excellent one posted first, as its gain of
    // 60 below confirms.
    EXPECT_EQ(j->letter(1)->kind, gc::kLetterRideFeedback);
    EXPECT_EQ(j->letter(1)->trainer, t);
    std::string subject, body;
    j->letterText(1, subject, body);
    // The subject and the wording of the body are drawn; every text names horse, trainer and gain.
    EXPECT_TRUE(subject == "Your ride on Horse 1." || subject == "Horse 1's race.") << subject;
    // The horse was added with 5 yet is called Horse 1, so the expected name can't be built from
    // that argument.
    EXPECT_NE(body.find("Horse 1"), std::string::npos) << body;
    EXPECT_NE(body.find("Max Ordway. Reputation gain: 60."), std::string::npos) << body;
    j->setLetterRead(1);
    j->setLetterReply(2, 3);
    // Letter 2 was never marked read; giving it a reply is enough to take it off the unread count.
    EXPECT_EQ(j->unreadLetterCount(), 0);
    EXPECT_EQ(j->letter(2)->reply, 3);
    // Both letters run out in the next daily pass.
    j->dailyUpdate();
    EXPECT_EQ(j->letterCount(), 0);
}

TEST_F(JockeyMail, MilestonesAreMadeOnce) {
    gc::jockey* j = addJockey(1);
    j->createMilestones();
    gc::milestonesRecord* first = j->milestones.get();
    j->createMilestones();
    // The same address shows that the second call kept the existing record.
    EXPECT_EQ(j->milestones.get(), first);
    ASSERT_NE(j->milestone(0), nullptr);
    EXPECT_EQ(j->milestone(14), nullptr);
}

TEST_F(JockeyMail, WorldLooksJockeysUpById) {
    gc::jockey* a = addJockey(1);
    gc::jockey* b = addJockey(2, true);
    // The boundary is set by hand: list position 2 starts the jumps jockeys, which gives one flat
    // and one jumps jockey below.
    gWorld.regions[0].firstJumpsJockey = 2;
    EXPECT_EQ(gWorld.jockey(1), a);
    EXPECT_EQ(gWorld.jockey(100002), b);
    EXPECT_EQ(gWorld.jockey(0), gWorld.nullJockey());
    EXPECT_EQ(gWorld.jockey(3), gWorld.nullJockey());
    EXPECT_FALSE(gWorld.isJockeyRef(0));
    EXPECT_FALSE(gWorld.isJockeyRef(200001));
    EXPECT_TRUE(gWorld.isJockeyRef(100001));
    EXPECT_EQ(gWorld.jockeyListId(b), 100002);
    EXPECT_EQ(gWorld.flatJockeyCount(1), 1);
    EXPECT_EQ(gWorld.jumpsJockeyCount(1), 1);
    EXPECT_EQ(gWorld.rankedJockeyCount(2, 1), 2);
    EXPECT_EQ(gWorld.nullJockey()->isPlayerJockey, 0);
    EXPECT_EQ(gWorld.nullJockey()->daysSinceRide[0], 0);
}

}  // namespace

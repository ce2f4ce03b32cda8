// Milestone, letter, stud and tipster views over a world built from the shipped data folder.
#include <gtest/gtest.h>

#include <cstring>

#include "facade/formats.h"
#include "facade/views/small_views.h"
#include "model/game/game_state.h"
#include "model/news/mailbox.h"
#include "model/people/milestones_record.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "tests/model/shipped_world.h"

namespace {

// Fills letter, milestone, stud and tipster views and compares them with the model objects behind
// them. The letter needs no world; the others look up a trainer, stud or tipster by id and return
// false when there is none. Views are pre-filled with a byte pattern where a missed or unwanted
// write has to show.
class SmallViewTest : public shippedworld::ShippedWorld {};

TEST(SmallViewRules, LetterDueTexts) {
    gc::mailLetter closed;
    closed.kind = 4;
    closed.day = 10;
    // A letter code in daysLeft reaches the view as its reply, and the due text then becomes
    // dashes.
    closed.daysLeft = 'c';
    closed.horseIds = {1, 2, 3, 4, 5};
    closed.read = 1;
    LetterView v;
    std::memset(&v, 0xAB, sizeof v);
    fillLetterView(v, closed);
    EXPECT_EQ(v.kind, 4);
    EXPECT_EQ(v.reply, 'c');
    EXPECT_STREQ(v.dueText, "-----");
    EXPECT_EQ(v.fiveValues[4], 5);
    EXPECT_EQ(v.bytes[0], 1);
    EXPECT_EQ(v.ids[0], 0);
    EXPECT_EQ(v.unwritten, 0);
}

TEST_F(SmallViewTest, MilestonesCountAchievedOnly) {
    ASSERT_TRUE(addPlayer("Player", 30, true, 5000, 0, 1, 0));
    gc::trainer* t = gWorld.regionTrainer(1, gWorld.firstPlayerTrainer);
    ASSERT_NE(t, nullptr);
    gc::milestonesRecord* record = t->milestonesRecordOf();
    ASSERT_NE(record, nullptr) << "a player trainer keeps milestones";
    // Milestones 3 and 8 are reached, and the view's number counts just those: 1 gives milestone 3
    // with 77, 2 gives milestone 8 with 5, and 3 finds nothing.
    ASSERT_TRUE(record->reach(3, 77));
    ASSERT_TRUE(record->reach(8, 5));
    MilestoneView v{};
    ASSERT_TRUE(fillTrainerMilestone(v, t->id, 1));
    EXPECT_EQ(v.value, 77);
    EXPECT_STREQ(v.title, loc_text(gc::kMilestoneTitleText + 3));
    ASSERT_TRUE(fillTrainerMilestone(v, t->id, 2));
    EXPECT_EQ(v.value, 5);
    EXPECT_FALSE(fillTrainerMilestone(v, t->id, 3));
    EXPECT_FALSE(fillTrainerMilestone(v, t->id, 0));
    // The fills above have already read this milestone, so the mark outlasts viewing and goes when
    // it is cleared explicitly.
    EXPECT_TRUE(milestoneIsNew(t->id, 1));
    clearMilestoneNew(t->id, 1);
    EXPECT_FALSE(milestoneIsNew(t->id, 1));
}

TEST_F(SmallViewTest, StudAndTipsterRefusals) {
    StudView s;
    std::memset(&s, 0xAB, sizeof s);
    StudView before = s;
    EXPECT_FALSE(fillStudView(s, 0));
    EXPECT_FALSE(fillStudView(s, gc::world::globalRef(1, 99999)));
    EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
    TipsterView t{};
    EXPECT_FALSE(fillTipsterView(t, 0));
    EXPECT_FALSE(fillTipsterView(t, 6));
    const gc::regionRecord* r = gWorld.regionTables(1);
    // Calling front() on an empty list is undefined, so the fee is compared just when the region
    // has a stud.
    if (!r->studs.empty()) {
        ASSERT_TRUE(fillRegionStudView(s, 1, 1));
        EXPECT_EQ(s.secondValue, r->studs.front()->fee);
    }
}

}  // namespace

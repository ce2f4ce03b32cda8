// Notable-win run views of horses and people, and the jumps wording of group titles.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "facade/views/run_view.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"

namespace {

// Builds big-win lists by hand on a horse and a trainer of the shipped world and reads them back
// through run views, which number the wins from the latest although the list holds the oldest
// first. Title wording is tested apart, without a world. Refused fills return false, and for a
// horse's win number out of range the view must also keep its bytes.
class RunViewTest : public shippedworld::ShippedWorld {};

TEST(RunViewRules, GroupWordReplacedInPlace) {
    // The word overwrites the title in place, so the length stays the same. Gr is three letters
    // shorter than Group and is padded with three blanks, which with the one already there gives
    // four before the 2. A title holding Group twice has both replaced.
    struct { const char* title; const char* word; const char* result; } cases[] = {
        {"Derby Group 1", "Grade 1", "Derby Grade 1"},
        {"Group Group", "Grade", "Grade Grade"},
        {"Maiden Stakes", "Grade", "Maiden Stakes"},
        {"Group 2", "Gr", "Gr    2"},
    };
    for (const auto& c : cases) {
        char title[64];
        std::snprintf(title, sizeof title, "%s", c.title);
        replaceGroupWord(title, c.word);
        EXPECT_STREQ(title, c.result) << c.title;
    }
}

TEST_F(RunViewTest, LatestWinFirstAndRefusals) {
    gc::horse* h = nullptr;
    for (gc::horseSlot* s : gWorld.horseSlots)
        if (s != nullptr && s->holdsHorse()) { h = s->horse(); break; }
    ASSERT_NE(h, nullptr);
    h->bigWins.clear();
    gc::bigWinEntry older;
    older.raceRef = 0;
    older.year = 1;
    older.raceKey = 11;
    older.fieldSize = 9;
    gc::bigWinEntry latest = older;
    latest.year = 2;
    latest.raceKey = 22;
    latest.raceFigure = 7;
    latest.fieldSize = 14;
    latest.horseFigure = 3;
    // Run 1 reads the back of this list and run 2 the front, so new wins belong at the end.
    h->bigWins = {older, latest};

    RunView v{};
    ASSERT_TRUE(fillHorseRunView(v, h->id, 1));
    EXPECT_EQ(v.entryValue, 22);
    EXPECT_EQ(v.year, 2);
    EXPECT_EQ(v.entryValues[0], 14);
    EXPECT_EQ(v.entryValues[1], 3);
    EXPECT_EQ(v.entryValues[2], 7);
    ASSERT_TRUE(fillHorseRunView(v, h->id, 2));
    EXPECT_EQ(v.entryValue, 11);

    const int beyond = static_cast<int>(gWorld.horseSlots.size()) + 1;
    // With two wins stored, 0 and 3 are the numbers just outside the valid 1 to 2.
    for (int k : {0, 3}) {
        RunView w;
        std::memset(&w, 0xAB, sizeof w);
        RunView before = w;
        EXPECT_FALSE(fillHorseRunView(w, h->id, k)) << k;
        EXPECT_EQ(std::memcmp(&w, &before, sizeof w), 0);
    }
    EXPECT_FALSE(fillHorseRunView(v, 0, 1));
    EXPECT_FALSE(fillHorseRunView(v, beyond, 1));

    gc::trainer* t = gWorld.regionTrainer(1, 1);
    ASSERT_NE(t, nullptr);
    // A person's entry names the winning horse.
    latest.horseId = h->id;
    t->bigWins = {latest};
    ASSERT_TRUE(fillTrainerRunView(v, t->id, 1));
    EXPECT_EQ(v.entryValue, 22);
    EXPECT_EQ(v.horseId, h->id);
    EXPECT_FALSE(fillJockeyRunView(v, -1, 1));
    EXPECT_FALSE(fillOwnerRunView(v, 0, 1));
}

}  // namespace

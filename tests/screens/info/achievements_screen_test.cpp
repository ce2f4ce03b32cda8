// The achievements screen in a real window: the gained and remaining tables of the player's
// trainer, and a gained achievement's horse opening the horse's data.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game_flow.h"
#include "app/gui/data_table.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/horse/horse.h"
#include "model/people/milestones_record.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "screens/info/achievements_screen.h"
#include "tests/screens/screen_window.h"

namespace {

using screentest::ScreenWindow;
namespace fs = std::filesystem;

// Starts a new game for one player and compares the achievements page with that player's
// milestonesRecord. Milestones are written straight into the record with reach() before the screen
// opens, so the page is built from them. Table 1 shows what has been gained and table 2 what
// remains.
class AchievementsScreen : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        // Without a gui there is no window to play in, so no game is started either.
        if (!g_gui) return;
        startGame("Ann Player");
    }
    void TearDown() override {
        endGame();
    }
    static gc::milestonesRecord* record() {
        gc::trainer* t = GameFacade::playerTrainer(1);
        return t != nullptr ? t->milestonesRecordOf() : nullptr;
    }
    // Tries trainer numbers 1 to 399 and takes the first horse of the first yard that has one. A
    // result of 0 means no horse was found, which the caller asserts against.
    static std::int32_t someHorse() {
        for (int n = 1; n < 400; ++n) {
            gc::trainer* t = gWorld.trainer(gc::world::globalRef(1, n));
            if (t && !t->yard.empty() && t->yard.front().horse) return t->yard.front().horse->id;
        }
        return 0;
    }
};

TEST_F(AchievementsScreen, NothingGainedShowsNoneAndEveryAchievementRemains) {
    ASSERT_NE(record(), nullptr);
    open(kScreenAchievements);
    const DataTable* gained = g_gui->findTable(1);
    const DataTable* remaining = g_gui->findTable(2);
    ASSERT_NE(gained, nullptr);
    ASSERT_NE(remaining, nullptr);
    // An empty list still takes one row, so a count of 1 alone does not mean something was gained.
    EXPECT_EQ(gained->rowCount, 1);
    EXPECT_STREQ(g_gui->tableCellText(1, 1, 3), "None");
    EXPECT_EQ(remaining->rowCount, gc::kMilestoneCount);
    // Titles count from 0 and rows from 1, so with nothing gained milestone 0 stands in row 1.
    EXPECT_STREQ(g_gui->tableCellText(2, 1, 3), gc::milestonesRecord::title(0));
}

TEST_F(AchievementsScreen, GainedAchievementsListTheirHorseWhichOpensItsData) {
    ASSERT_NE(record(), nullptr);
    const std::int32_t horse = someHorse();
    ASSERT_NE(horse, 0);
    // Milestone 2 gets no horse and milestone 9 gets one, so only the second row has a name to
    // click.
    ASSERT_TRUE(record()->reach(2, 0));
    ASSERT_TRUE(record()->reach(9, horse));
    open(kScreenAchievements);
    const DataTable* gained = g_gui->findTable(1);
    ASSERT_NE(gained, nullptr);
    ASSERT_EQ(gained->rowCount, 2);
    EXPECT_STREQ(g_gui->tableCellText(1, 1, 4), gc::milestonesRecord::title(2));
    EXPECT_STREQ(g_gui->tableCellText(1, 2, 3), GameFacade::horseName(static_cast<std::uint32_t>(horse)));
    EXPECT_EQ(static_cast<std::int32_t>(g_gui->tableCellNumber(1, 2, 5)), horse);
    ASSERT_NE(g_gui->findTable(2), nullptr);
    EXPECT_EQ(g_gui->findTable(2)->rowCount, gc::kMilestoneCount - 2);
    frame("achievements_screen.png");
    // The horse's name in the second gained row opens its data.
    const std::int32_t x = gained->x + 30 + 60 + 20, y = gained->y + gained->rowStep() * 3 / 2;
    // With a row step of 20, y lies 30 below the table's top, halfway down the second step.
    clickAt(x, y);
    EXPECT_EQ(g_screenId, 16);
    EXPECT_EQ(g_handOver.id, horse);
}

}  // namespace

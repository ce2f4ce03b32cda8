// The feature race history page after some weeks of racing: its runnings against the form
// book's cards, the rows that open the winner, its trainer and jockey, Back to the same race,
// and a race that has never been run.
#include <gtest/gtest.h>

#include <string>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "facade/game_facade.h"
#include "facade/views/people_views.h"
#include "facade/views/run_view.h"
#include "model/rules/entry_checks.h"
#include "screens/info/feature_race_history_screen.h"
#include "tests/screens/info_world_a.h"

namespace {

using screentest::InfoWorldA;

class FeatureRaceHistory : public InfoWorldA {
protected:
    static void showRace(int key) {
        g_featureRaceId = key;
        resetFeatureRaceHistoryScroll();
        showFor(kScreenFeatureRaceHistory, 0);
        ASSERT_EQ(g_screenId, kScreenFeatureRaceHistory);
    }
    // A feature race that has been run: the race of a trainer's notable win.
    static int runRace() {
        for (int n = 1; n <= homeTrainerCount(); ++n) {
            const int t = homeTrainer(n);
            TrainerView v{};
            if (!GameFacade::getTrainerView(v, t)) continue;
            for (int k = 1; k <= v.notableWinCount; ++k) {
                RunView run{};
                if (!GameFacade::getTrainerRunView(run, t, k)) continue;
                int runs = 0;
                GameFacade::strikeRateText(run.entryValue, &runs);
                if (runs > 0) return run.entryValue;
            }
        }
        return 0;
    }
};

TEST_F(FeatureRaceHistory, RunningsOpenTheirWinnerTrainerAndJockey) {
    playDays(90);
    const int key = runRace();
    ASSERT_NE(key, 0);
    int runs = 0;
    GameFacade::strikeRateText(key, &runs);
    showRace(key);
    ASSERT_TRUE(g_gui->hasTable(1));
    ASSERT_EQ(table(1)->rowCount, runs);
    static gc::RaceCardView card;
    ASSERT_TRUE(GameFacade::findFormCardByKey(&card, key, 1));
    const int w = card.finishOrder[1];
    ASSERT_GE(w, 1);
    EXPECT_EQ(cell(1, 1, 1), std::to_string(GameFacade::calendarYear(card.year)));
    EXPECT_EQ(cell(1, 1, 2), table(1)->truncated(card.horseName[w], table(1)->columns[2].width, g_gui->fonts()));
    if (runs == 1) { EXPECT_FALSE(g_gui->tableCellHasIcon(1, 1, 6)) << "a single running has no fastest time"; }
    frame("feature_race_history.png");

    for (int column : {1, 2, 3, 4, 5, 6}) ASSERT_TRUE(clickHeader(1, column));
    struct Case {
        int column;
        ScreenId target;
        int id;
    };
    for (const Case& c : {Case{2, kScreenHorseData, card.runnerId[w - 1]}, Case{3, kScreenTrainerData, card.trainerId[w]},
                          Case{4, kScreenJockeyData, card.jockeyIdByRunner[w]}}) {
        DataTable* t = table(1);
        int row = 0;
        for (int r = 1; r <= t->rowCount; ++r)
            if (t->rows[static_cast<std::size_t>(r)]->tag == 1) row = r;
        ASSERT_TRUE(clickCell(1, row, c.column));
        EXPECT_EQ(g_screenId, c.target) << c.column;
        EXPECT_EQ(g_handOver.id, c.id) << c.column;
        settle();
        ASSERT_TRUE(clickButton(kButtonBack));
        settle();
        ASSERT_EQ(g_screenId, kScreenFeatureRaceHistory);
        EXPECT_EQ(g_featureRaceId, key);
        EXPECT_EQ(table(1)->rowCount, runs);
    }
}

TEST_F(FeatureRaceHistory, ARaceNeverRunShowsNoHistory) {
    const int key = runRace();   // on the first day no race has been run
    EXPECT_EQ(key, 0);
    showRace(123456);
    EXPECT_FALSE(g_gui->hasTable(1));
    EXPECT_FALSE(g_gui->hasTable(3));
    frame("feature_race_history_none.png");
}

}  // namespace

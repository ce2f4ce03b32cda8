// League administration in a real window: a league race made in the editor, two players' horses
// queued for it and declared, the race run for its round, the league read back from its file,
// and a damaged league file kept aside rather than overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "screens/tools/kit_state.h"
#include "screens/tools/league_screens.h"
#include "screens/tools/race_builder_screen.h"
#include "tests/screens/tools_window.h"

namespace {

using screentest::conditionsType;
using screentest::ToolsWindow;
namespace fs = std::filesystem;

TEST(LeagueRules, DistanceStepsBySubCourse) {
    EXPECT_FLOAT_EQ(leagueDistance(4, 3, 5), 8.5f);   // two extra quarters
    EXPECT_FLOAT_EQ(leagueDistance(4, 3, 6), 8.5f);   // one extra half furlong
    EXPECT_FLOAT_EQ(leagueDistance(4, 2, 6), 8.0f);
    EXPECT_FLOAT_EQ(leagueDistance(4, 4, 5), 8.75f);
}

class LeagueScreens : public ToolsWindow {
protected:
    void SetUp() override {
        g_kitBuilder = KitBuilderState{};
        resetLeagueSelection();
        ToolsWindow::SetUp();
        if (GameFacade::gameRunning()) GameFacade::ensureLeagueLoaded(true);
    }
    static fs::path leagueFile() { return fs::path(dataFolder()) / "exports" / "leagueraces" / "league_db.db"; }
    static std::int32_t horseRow(std::int32_t entry) {
        for (std::int32_t row = 1; row <= g_gui->tableRowCount(kLeagueHorsesTable); ++row)
            if (static_cast<std::int32_t>(g_gui->tableCellNumber(kLeagueHorsesTable, row, 5)) == entry) return row;
        return 0;
    }
    static std::int32_t raceRow(int day, int meeting, int race) {
        for (std::int32_t row = 1; row <= g_gui->tableRowCount(kLeagueTable); ++row)
            if (static_cast<int>(g_gui->tableCellNumber(kLeagueTable, row, 3)) == day &&
                static_cast<int>(g_gui->tableCellNumber(kLeagueTable, row, 4)) == meeting &&
                static_cast<int>(g_gui->tableCellNumber(kLeagueTable, row, 5)) == race)
                return row;
        return 0;
    }
};

TEST_F(LeagueScreens, TwoPlayersHorsesAreDeclaredAndTheRoundIsRun) {
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(addDatabaseHorses(2, true, "Ann Player"), 2);
    ASSERT_EQ(addDatabaseHorses(2, false, "Bob Player"), 2);
    ASSERT_EQ(GameFacade::horseDatabaseCount(), 4);

    // The editor: day 1's date, then the first race's conditions.
    setScreen(kScreenLeagueMenu);
    settle();
    ASSERT_EQ(g_screenId, kScreenLeagueMenu);
    enterText(kDayField, "12");
    enterText(kMonthField, "6");
    enterText(kYearField, "2027");
    int meetings = 0, month = 0, dom = 0, year = 0;
    ASSERT_TRUE(GameFacade::leagueDayInfo(&meetings, 1, &month, &dom, &year, nullptr));
    EXPECT_EQ(dom, 12);
    EXPECT_EQ(month, 6);
    EXPECT_EQ(year, 2027);
    g_gui->selectListBoxItem(kLeagueTypeList, conditionsType());
    g_gui->selectListBoxItem(kLeagueMaxEntriesList, 2);
    enterText(kLeagueRaceNameField, "Kit League Cup");
    ASSERT_STREQ(GameFacade::leagueRaceText(1, 1, 1), "Kit League Cup");
    GameFacade::LeagueRaceValues v;
    int course = 0, sub = 0;
    ASSERT_TRUE(GameFacade::leagueRaceValues(1, 1, 1, &v, &course, &sub));
    EXPECT_EQ(v.raceType, conditionsType());
    frame("tools_league_menu.png");
    ASSERT_TRUE(clickButton(kButtonSaveLeague));
    settle();
    EXPECT_EQ(lastMessage(), "SAVED!");
    EXPECT_TRUE(fs::exists(leagueFile()));

    // Online races, opened afresh: each player's horses queued for the race.
    resetLeagueSelection();
    setScreen(kScreenOnlineRaces);
    settle();
    ASSERT_TRUE(clickCell(kLeagueHorsesTable, 1, 1));
    settle();
    EXPECT_EQ(lastMessage(), "Select a race (above) before you select a horse!");
    const std::int32_t row = raceRow(1, 1, 1);
    ASSERT_NE(row, 0);
    ASSERT_TRUE(clickCell(kLeagueTable, row, 1));
    settle();
    for (std::int32_t entry = 1; entry <= 4; ++entry) {
        ASSERT_TRUE(clickCell(kLeagueHorsesTable, horseRow(entry), 1));
        settle();
        ASSERT_EQ(g_leagueSelection.horse, entry);
        ASSERT_TRUE(clickButton(kButtonSubmitEntry)) << "entry " << entry;
        settle();
        EXPECT_EQ(lastMessage(), "Success!");
    }
    EXPECT_EQ(GameFacade::queueCount(0), 4);
    EXPECT_EQ(g_gui->findButton(kButtonSubmitEntry), nullptr);   // the last horse is queued already
    EXPECT_NE(g_gui->findButton(kButtonRemoveEntry), nullptr);
    frame("tools_online_races.png");

    // Processing declares the queue; the league file keeps the declarations.
    setScreen(kScreenLeagueEntries);
    settle();
    ASSERT_TRUE(clickButton(kButtonProcessEntries));
    settle();
    EXPECT_EQ(lastMessage(), "4 entries added.");
    EXPECT_EQ(GameFacade::queueCount(0), 0);
    EXPECT_EQ(GameFacade::declarationCount(1, 1, 1), 4);
    frame("tools_league_entries.png");

    // The round: the race runs with both players' horses.
    setScreen(kScreenGenerateRaces);
    settle();
    ASSERT_TRUE(clickCell(kLeagueTable, raceRow(1, 1, 1), 1));
    settle();
    ASSERT_TRUE(clickButton(kButtonRunLeagueRace));
    settle();
    ASSERT_GE(g_kitBuilder.result.size(), 3u) << lastMessage();
    std::set<std::string> trainers;
    for (std::int32_t entry : kitRunnerEntries()) {
        auto view = std::make_unique<DatabaseHorseView>();
        ASSERT_TRUE(GameFacade::getDatabaseHorseViewFull(*view, entry));
        trainers.insert(view->entryLabel);
    }
    EXPECT_EQ(trainers, (std::set<std::string>{"Ann Player", "Bob Player"}));
    frame("tools_generate_races.png");

    // A restart reads the league back from its file.
    GameFacade::ensureLeagueLoaded(true);
    EXPECT_STREQ(GameFacade::leagueRaceText(1, 1, 1), "Kit League Cup");
    EXPECT_EQ(GameFacade::declarationCount(1, 1, 1), 4);
}

TEST_F(LeagueScreens, ADamagedLeagueFileIsKeptAsideAndTheEditorStartsAfresh) {
    ASSERT_TRUE(GameFacade::gameRunning());
    fs::create_directories(leagueFile().parent_path());
    const std::string damaged = noise(4000, 3);
    writeBytes(leagueFile(), damaged);
    GameFacade::ensureLeagueLoaded(true);
    setScreen(kScreenLeagueMenu);
    settle();
    EXPECT_NE(lastMessage().find("could not be read"), std::string::npos) << lastMessage();
    EXPECT_FALSE(fs::exists(leagueFile()));
    EXPECT_EQ(readBytes(leagueFile().string() + ".damaged"), damaged);
    EXPECT_EQ(GameFacade::leagueDayCount(), 1);
    // Saving now writes a new file and leaves the damaged one alone.
    ASSERT_TRUE(clickButton(kButtonSaveLeague));
    settle();
    EXPECT_TRUE(fs::exists(leagueFile()));
    EXPECT_EQ(readBytes(leagueFile().string() + ".damaged"), damaged);
}

}  // namespace

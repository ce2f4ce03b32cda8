// The showcase season editor in a real window: a season emptied, showcase races put into it and
// taken out, a prep race linked and unlinked, a meeting moved to the evening, the season's dates
// set and refused, and the season saved as a schedule file; each change read back through the
// facade, each refusal with its own text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/general_settings.h"
#include "app/gui/data_table.h"
#include "facade/game_facade.h"
#include "screens/tools/showcase_races_screen.h"
#include "screens/tools/showcase_schedule_screen.h"
#include "tests/screens/tools_window.h"

namespace {

using screentest::ToolsWindow;
namespace fs = std::filesystem;

TEST(ShowcasePool, ASmallWorldPoolIsReplacedByTheCodesDefault) {
    struct Case {
        int world;
        bool both;
        int pool;
    };
    for (const Case c : {Case{400, true, 5000}, Case{400, false, 3500}, Case{499, false, 3500}, Case{0, true, 5000},
                         Case{500, true, 500}, Case{500, false, 500}, Case{12000, false, 12000}}) {
        SCOPED_TRACE(c.world);
        EXPECT_EQ(showcasePoolFor(c.world, c.both), c.pool);
    }
}

class ShowcaseRaces : public ToolsWindow {
protected:
    void SetUp() override {
        ToolsWindow::SetUp();
        if (!g_gui || HasFatalFailure()) return;
        ASSERT_TRUE(GameFacade::gameRunning());
        showcaseEditorReset();
        setScreen(kScreenShowcaseRaces);
        settle();
        ASSERT_EQ(g_screenId, kScreenShowcaseRaces);
    }

    static int region() { return g_showcaseEditor.region; }
    static int reference(int index) { return region() * 100000 + index; }
    // The showcase index of a row of the available table.
    static int showcaseIndex(int row) {
        return static_cast<int>(g_gui->tableCellNumber(kShowcasesTable, row, kShowcaseIndexColumn));
    }
    static int seasonNumber(int row, int column) { return static_cast<int>(g_gui->tableCellNumber(kSeasonTable, row, column)); }
    // The season table's row of a slot's race, 0 when it is not there.
    static int raceRow(int slot) {
        for (int row = 1; row <= g_gui->tableRowCount(kSeasonTable); ++row)
            if (seasonNumber(row, kSeasonRaceColumn) != 0 && seasonNumber(row, kSeasonSlotColumn) == slot) return row;
        return 0;
    }
    static int meetingRow(int slot) {
        const int row = raceRow(slot);
        for (int r = row; r >= 1; --r)
            if (seasonNumber(r, kSeasonRaceColumn) == 0 && seasonNumber(r, kSeasonMeetingColumn) != 0) return r;
        return 0;
    }
    static int slotCount() {
        int slots = 0;
        for (int day = 1; day <= 365; ++day)
            for (int m = 1; m <= GameFacade::scheduleMeetingCount(day); ++m)
                slots += static_cast<int>(GameFacade::scheduleMeetingSlots(day, m).size());
        return slots;
    }
    // The text shown last; the box is closed, so that it takes no later click.
    static std::string takeMessage() {
        const std::string text = lastMessage();
        g_gui->showMessage("", 0, 0, 0);
        return text;
    }
    static void click(int table, int row, int column) {
        g_gui->showMessage("", 0, 0, 0);
        // The row is scrolled into view first, as the player would.
        if (DataTable* t = g_gui->findTable(table); t != nullptr && row >= 1) {
            const int first = g_gui->tableFirstVisibleRow(table);
            if (row < first || row >= first + t->visibleRows) {
                g_gui->setTableScrollRow(table, 0);
                g_gui->scrollTableRows(table, row - 1);
            }
        }
        ASSERT_TRUE(clickCell(table, row, column)) << table << " " << row << " " << column;
        settle();
    }
    // Chooses an available showcase and puts it on the day of a season row.
    static int insertAt(int showcaseRow, int seasonRow) {
        click(kShowcasesTable, showcaseRow, 1);
        const int index = showcaseIndex(showcaseRow);
        EXPECT_EQ(g_showcaseEditor.chosenRace, index);
        click(kSeasonTable, seasonRow, kSeasonInsertColumn);
        return GameFacade::scheduleSlotOfRace(reference(index));
    }
};

TEST_F(ShowcaseRaces, ASeasonIsEmptiedFilledAndEmptiedAgainThroughTheScreen) {
    const int available = g_gui->tableRowCount(kShowcasesTable);
    ASSERT_GE(available, 2);
    int listed = 0;
    for (GameFacade::RaceInfo info; GameFacade::getRaceInfo(region(), listed + 1, &info, 1);) ++listed;
    EXPECT_EQ(available, listed);
    ASSERT_GT(slotCount(), 0) << "the world's schedule has showcase races";
    frame("showcase_races_world.png");

    // Nothing chosen: the insert column asks for a race.
    click(kSeasonTable, 1, kSeasonInsertColumn);
    EXPECT_EQ(takeMessage(), "Please select a race to insert.");

    ASSERT_TRUE(clickButton(kButtonClearSchedule));
    settle();
    EXPECT_EQ(slotCount(), 0);
    const int days = g_gui->tableRowCount(kSeasonTable);
    EXPECT_EQ(days, (g_showcaseEditor.windowEnd - g_showcaseEditor.windowStart + 365) % 365 + 1);

    // Two races on the first two days of the window.
    const int firstDay = seasonNumber(1, kSeasonDayColumn);
    const int prep = insertAt(1, 1);
    ASSERT_GT(prep, 0) << takeMessage();
    GameFacade::ScheduleSlotView v;
    ASSERT_TRUE(GameFacade::scheduleSlotView(prep, &v));
    EXPECT_EQ(v.day, firstDay);
    EXPECT_EQ(v.reference, reference(showcaseIndex(1)));
    // The day row, its meeting and the race.
    ASSERT_EQ(raceRow(prep), 3);
    EXPECT_TRUE(g_gui->tableCellHasIcon(kShowcasesTable, 1, kShowcaseIncludedColumn));
    const int target = insertAt(2, 4);
    ASSERT_GT(target, 0) << takeMessage();
    EXPECT_EQ(slotCount(), 2);
    frame("showcase_races_filled.png");

    // The same race again is refused with the editor's text and the season stays.
    click(kShowcasesTable, 2, 1);
    click(kSeasonTable, 1, kSeasonInsertColumn);
    EXPECT_EQ(takeMessage(), "Race already included in schedule");
    EXPECT_EQ(slotCount(), 2);
    // The season table has jumped to the race's row.
    EXPECT_EQ(g_gui->tableFirstVisibleRow(kSeasonTable), raceRow(GameFacade::scheduleSlotOfRace(reference(showcaseIndex(2)))));

    // The later race gets the earlier as its prep race; linking it twice fails.
    const int targetSlot = GameFacade::scheduleSlotOfRace(reference(showcaseIndex(2)));
    const int prepSlot = GameFacade::scheduleSlotOfRace(reference(showcaseIndex(1)));
    click(kSeasonTable, raceRow(targetSlot), kSeasonPrepColumn);
    EXPECT_EQ(g_showcaseEditor.prepSlot, targetSlot);
    click(kSeasonTable, raceRow(prepSlot), kSeasonPrepTargetColumn);
    ASSERT_TRUE(GameFacade::scheduleSlotView(targetSlot, &v));
    ASSERT_EQ(v.links.size(), 1u);
    EXPECT_EQ(v.links[0], prepSlot);
    EXPECT_EQ(g_gui->tableRowCount(kPrepTable), 1);
    frame("showcase_races_prep.png");
    click(kSeasonTable, raceRow(prepSlot), kSeasonPrepTargetColumn);
    EXPECT_EQ(takeMessage(), "FAILED!");
    ASSERT_TRUE(GameFacade::scheduleSlotView(targetSlot, &v));
    EXPECT_EQ(v.links.size(), 1u);
    click(kPrepTable, 1, 2);
    ASSERT_TRUE(GameFacade::scheduleSlotView(targetSlot, &v));
    EXPECT_TRUE(v.links.empty());

    // The target's meeting goes to the evening and back.
    for (const int time : {2, 1}) {
        click(kSeasonTable, meetingRow(targetSlot), kSeasonTimeColumn);
        ASSERT_TRUE(GameFacade::scheduleSlotView(targetSlot, &v));
        EXPECT_EQ(v.time, time);
    }

    // Taken out again.
    click(kSeasonTable, raceRow(targetSlot), kSeasonRemoveColumn);
    EXPECT_EQ(slotCount(), 1);
    EXPECT_EQ(GameFacade::scheduleSlotOfRace(reference(showcaseIndex(2))), 0);
    EXPECT_FALSE(g_gui->tableCellHasIcon(kShowcasesTable, 2, kShowcaseIncludedColumn));
}

TEST_F(ShowcaseRaces, SeasonDatesAreSetOrRefusedAndTheSeasonIsSavedUnderItsFileId) {
    const bool flat = GameFacade::racingCode() != 1;
    const int startField = flat ? kSeasonFlatStartField : kSeasonJumpsStartField;
    const int code = flat ? 0 : 1;
    const int start = GameFacade::seasonStartDay(code), end = GameFacade::seasonEndDay(code);
    for (const char* bad : {"400", "0"}) {
        SCOPED_TRACE(bad);
        enterText(startField, bad);
        settle();
        EXPECT_EQ(takeMessage(), "FAILED!");
        EXPECT_EQ(GameFacade::seasonStartDay(code), start);
        EXPECT_EQ(GameFacade::seasonEndDay(code), end);
    }
    const int newStart = start % 365 + 1;
    enterText(startField, std::to_string(newStart));
    settle();
    takeMessage();
    EXPECT_EQ(GameFacade::seasonStartDay(code), newStart);
    EXPECT_EQ(GameFacade::seasonEndDay(code), end);

    // Without a File ID there is no file to write.
    ASSERT_TRUE(clickButton(kButtonSaveSchedule));
    settle();
    EXPECT_EQ(takeMessage(), "FAILED!");
    enterText(kFileIdField, "spring");
    settle();
    EXPECT_EQ(g_showcaseEditor.fileId, "spring");
    ASSERT_TRUE(clickButton(kButtonSaveSchedule));
    settle();
    EXPECT_EQ(takeMessage(), "Saved.");
    const char* part = GameFacade::racingCode() == 2 ? "sched_fj_" : flat ? "sched_f_" : "sched_j_";
    const fs::path file = fs::path(scheduleFolder(GameFacade::homeRegion())) / (std::string(part) + "spring.db");
    ASSERT_TRUE(fs::exists(file)) << file;
    const std::string saved = readBytes(file);
    EXPECT_EQ(saved.rfind("[pool]" + std::to_string(g_showcaseEditor.pool), 0), 0u) << saved.substr(0, 40);
    frame("showcase_races_saved.png");
}

// The start page makes the editor's world for the region chosen: USA has no code options, so its
// world is flat only whatever the codes were; the season editor opens on that region.
TEST_F(ShowcaseRaces, TheStartPageMakesAFlatWorldForUsaAndOpensTheEditor) {
    g_generalSettings.setByte(flowsettings::kFlatOn, 0);
    g_generalSettings.setByte(flowsettings::kJumpsOn, 1);
    setScreen(kScreenShowcaseSchedule);
    settle();
    ASSERT_TRUE(clickBullet(kFirstRegionBullet + 1));
    settle();
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 2);
    EXPECT_EQ(g_gui->findBullet(kJumpsOnlyBullet), nullptr);
    frame("showcase_schedule_create.png");
    ASSERT_TRUE(clickButton(kCreateButton));
    settle();
    ASSERT_EQ(g_screenId, kScreenShowcaseRaces);
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(GameFacade::homeRegion(), 2);
    EXPECT_EQ(GameFacade::racingCode(), 0);
    EXPECT_EQ(g_showcaseEditor.region, 2);
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 1);
    EXPECT_EQ(g_showcaseEditor.pool, showcasePoolFor(GameFacade::schedulePoolSize(), false));
    int listed = 0;
    for (GameFacade::RaceInfo info; GameFacade::getRaceInfo(2, listed + 1, &info, 1);) ++listed;
    EXPECT_EQ(g_gui->tableRowCount(kShowcasesTable), listed);
    frame("showcase_races_usa.png");
}

}  // namespace

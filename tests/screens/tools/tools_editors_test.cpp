// The data editors in a real window: the racecourse viewer and the people pages, and the legend
// editors, where an edited legend is included and then races in the world under its new name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "model/game/game_state.h"
#include "model/programme/legends_list.h"
#include "screens/tools/course_data_screen.h"
#include "screens/tools/legend_screens.h"
#include "screens/tools/showcase_schedule_screen.h"
#include "tests/screens/tools_window.h"

namespace {

using screentest::ToolsWindow;
namespace fs = std::filesystem;

class EditorScreens : public ToolsWindow {
protected:
    void TearDown() override {
        gLegends.init();
        ToolsWindow::TearDown();
    }
    // Legends made from racing horses of the world, as the horse data screen adds them.
    static void addLegends(int count) {
        for (std::size_t s = 200; s < gWorld.horseSlots.size() && GameFacade::legendCount() < count; ++s) {
            gc::horseSlot* slot = gWorld.horseSlots[s];
            if (slot != nullptr && slot->holdsHorse() && slot->horse()->age() >= 3)
                GameFacade::addHorseToLegends(slot->horse()->id);
        }
    }
    static std::string legendName(int n) {
        HorseView v{};
        return GameFacade::getLegendView(v, n) && v.name ? v.name : "";
    }
    static bool worldHasHorse(const std::string& name) {
        for (gc::horseSlot* slot : gWorld.horseSlots)
            if (slot != nullptr && slot->holdsHorse() && slot->horse()->name == name) return true;
        return false;
    }
};

TEST_F(EditorScreens, TheCourseViewerShowsTheChosenCourseAndWritesNothing) {
    ASSERT_TRUE(GameFacade::gameRunning());
    setScreen(kScreenCourseEdit);
    settle();
    int courses = 0;
    for (int r = 1; r <= 4; ++r) courses += GameFacade::regionCourseCount(r);
    ASSERT_GT(courses, 0);
    ASSERT_EQ(g_gui->tableRowCount(kCoursesTable), courses);
    ASSERT_TRUE(clickCell(kCoursesTable, 2, 1));
    settle();
    const std::int32_t id = shownCourseId();
    ASSERT_NE(id, 0);
    auto view = std::make_unique<RacecourseView>();
    ASSERT_TRUE(GameFacade::getCourseView(*view, id, 0, 0));
    EXPECT_STREQ(g_gui->inputFieldText(kCourseNameField), view->name);
    EXPECT_EQ(g_gui->listBoxSelection(kCourseRegionList), view->region + 1);
    EXPECT_EQ(g_gui->listBoxSelection(kCourseSurfaceList), view->isTurf ? 1 : 2);
    frame("tools_course_data.png");
    // A change in the widgets is only shown: the course keeps its name.
    enterText(kCourseNameField, "Nowhere Park");
    ASSERT_TRUE(GameFacade::getCourseView(*view, id, 0, 0));
    EXPECT_STRNE(view->name, "Nowhere Park");

    for (ScreenId page : {kScreenTrainersEdit, kScreenJockeysEdit}) {
        setScreen(page);
        settle();
        EXPECT_EQ(g_screenId, page);
        frame(page == kScreenTrainersEdit ? "tools_trainers_data.png" : "tools_jockeys_data.png");
    }
}

TEST_F(EditorScreens, AnEditedLegendIsIncludedAndSeenInTheWorld) {
    ASSERT_TRUE(GameFacade::gameRunning());
    gLegends.init();
    addLegends(3);
    ASSERT_EQ(GameFacade::legendCount(), 3);
    setScreen(kScreenLegendsDatabase);
    settle();
    ASSERT_EQ(g_gui->tableRowCount(kLegendsTable), GameFacade::legendCount());
    frame("tools_legends_database.png");
    ASSERT_TRUE(clickCell(kLegendsTable, 1, 1));
    settle();
    ASSERT_EQ(g_screenId, kScreenLegendEdit);
    ASSERT_EQ(g_chosenLegend, 1);

    // One letter is no name; a good one renames the legend.
    const std::string oldName = legendName(1);
    enterText(kLegendNameField, "Z");
    EXPECT_FALSE(lastMessage().empty());
    EXPECT_EQ(legendName(1), oldName);
    enterText(kLegendNameField, "Zephyr Gold");
    const std::string newName = legendName(1);
    EXPECT_EQ(newName, "Zephyr gold");   // legend names keep one capital

    // The preferred trainer is matched without case and shown as the world spells it.
    const char* trainer = GameFacade::trainerName(GameFacade::trainerIdByName(GameFacade::trainerName(5)));
    ASSERT_NE(trainer, nullptr);
    std::string shouted = trainer;
    std::transform(shouted.begin(), shouted.end(), shouted.begin(), [](unsigned char c) { return std::toupper(c); });
    enterText(kLegendTrainerField, shouted);
    EXPECT_STREQ(g_gui->inputFieldText(kLegendTrainerField), trainer);
    EXPECT_STREQ(GameFacade::legendTrainerName(1), trainer);
    enterText(kLegendTrainerField, "Nobody Of That Name");
    EXPECT_NE(lastMessage().find("Can't match name!"), std::string::npos) << lastMessage();
    EXPECT_STREQ(GameFacade::legendTrainerName(1), trainer);
    frame("tools_legend_edit.png");

    // Included on the include page, the legend enters the world as the page closes.
    pushScreen(kScreenIncludeLegends);
    settle();
    ASSERT_EQ(g_screenId, kScreenIncludeLegends);
    ASSERT_TRUE(clickButton(kButtonNoLegends));
    settle();
    for (int n = 1; n <= GameFacade::legendCount(); ++n) EXPECT_EQ(GameFacade::legendIncluded(n), 0) << n;
    ASSERT_TRUE(clickCell(kLegendsTable, 1, 6));
    settle();
    EXPECT_NE(GameFacade::legendIncluded(1), 0);
    frame("tools_include_legends.png");
    // Legends enter in the year they are set for.
    GameFacade::setLegendEntryYear(1, gGame.yearNumber);
    EXPECT_FALSE(worldHasHorse(newName));
    ASSERT_TRUE(clickButton(kButtonCloseLegends));
    settle();
    EXPECT_NE(g_screenId, kScreenIncludeLegends);
    EXPECT_TRUE(worldHasHorse(newName));
}

}  // namespace

namespace {

// The legend form's career lists, course specialist and trait bullets each write the legend at
// once; the two track bullets exclude each other.
TEST_F(EditorScreens, TheLegendFormsListsAndBulletsWriteTheLegend) {
    ASSERT_TRUE(GameFacade::gameRunning());
    gLegends.init();
    addLegends(1);
    ASSERT_GE(GameFacade::legendCount(), 1);
    g_chosenLegend = 1;
    setScreen(kScreenLegendEdit);
    settle();
    ASSERT_EQ(g_screenId, kScreenLegendEdit);
    const auto edit = [] {
        HorseView v{};
        EXPECT_TRUE(GameFacade::getLegendView(v, 1));
        return v.legendEdit;
    };
    ASSERT_TRUE(chooseListItem(kLegendCareerList, 3));
    settle();
    EXPECT_EQ(edit().jumpsStage, 2);
    ASSERT_TRUE(chooseListItem(kLegendCareerPathList, 2));
    settle();
    EXPECT_EQ(edit().jumpsPath, 2);
    ASSERT_TRUE(chooseListItem(kLegendCourseList, 2));
    settle();
    EXPECT_EQ(edit().courseSpecialist, 1);

    ASSERT_TRUE(clickBullet(kLeftTrackBullet));
    settle();
    EXPECT_EQ(edit().trackHand, 1);
    ASSERT_TRUE(clickBullet(kRightTrackBullet));
    settle();
    EXPECT_EQ(edit().trackHand, 2);
    EXPECT_FALSE(g_gui->isBulletSelected(kLeftTrackBullet));
    struct Trait {
        int bullet;
        std::uint8_t LegendEditValues::*field;
    };
    for (const Trait t : {Trait{3, &LegendEditValues::pullUpInFront}, Trait{7, &LegendEditValues::noviceJuvHurdler},
                          Trait{10, &LegendEditValues::fixedSchedule}}) {
        SCOPED_TRACE(t.bullet);
        const std::uint8_t before = edit().*t.field;
        ASSERT_TRUE(clickBullet(t.bullet));
        settle();
        EXPECT_EQ(edit().*t.field, before != 0 ? 0 : 1);
    }
    frame("tools_legend_form.png");
}

TEST_F(EditorScreens, ScheduleFilesOfTheRegionAreListedChosenAndDeleted) {
    ASSERT_TRUE(GameFacade::gameRunning());
    g_generalSettings.setInt(GeneralSettings::kHomeRegion, 2);
    const fs::path folder = scheduleFolder(2);
    for (const char* name : {"sched_f_b.db", "SCHED_F_A.DB", "sched_j_c.db", "sched_f_x.txt"}) writeBytes(folder / name, "x");
    const fs::path outside = fs::path(dataFolder()) / "exports" / "schedules" / "keep.db";
    writeBytes(outside, "keep");
    setScreen(kScreenShowcaseSchedule);
    settle();
    // A flat-only region: the code options are not offered and only flat schedules are listed.
    EXPECT_EQ(g_gui->findBullet(kCombinedBullet), nullptr);
    ASSERT_EQ(g_gui->tableRowCount(kSchedulesTable), 3);
    EXPECT_STREQ(g_gui->tableCellText(kSchedulesTable, 1, 1), "DEFAULT game schedule");
    EXPECT_STREQ(g_gui->tableCellText(kSchedulesTable, 2, 1), "SCHED_F_A.DB");
    frame("tools_showcase_schedule.png");
    ASSERT_TRUE(clickCell(kSchedulesTable, 3, 1));
    settle();
    EXPECT_EQ(g_chosenScheduleRow, 3);
    ASSERT_TRUE(clickCell(kSchedulesTable, 2, 3));
    settle();
    EXPECT_EQ(lastMessage(), "Done!");
    EXPECT_FALSE(fs::exists(folder / "SCHED_F_A.DB"));
    EXPECT_TRUE(fs::exists(folder / "sched_f_b.db"));
    EXPECT_TRUE(fs::exists(outside));
    // UK offers the codes; the combined bullet lists the combined schedules.
    ASSERT_TRUE(clickBullet(kFirstRegionBullet));
    settle();
    ASSERT_NE(g_gui->findBullet(kCombinedBullet), nullptr);
    ASSERT_TRUE(clickBullet(kJumpsOnlyBullet));
    settle();
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kFlatOn), 0);
    EXPECT_EQ(g_generalSettings.getByte(flowsettings::kJumpsOn), 1);
}

}  // namespace

// The stable menu in a trainer's game through the real event path: every stable tab opens its
// screen, the field table of the selected meeting carries each runner's horse and jockey (none
// on race header rows) and follows the meeting tabs, the field folds away and back, the horse
// filter and code lock are kept per player; the filter's form, age and trip tests on their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/buttons.h"
#include "app/gui/data_table.h"
#include "app/gui/panels.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "screens/common/screen_state.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/meeting_field.h"
#include "screens/stable/owned_horses.h"
#include "screens/stable/stable_menu_screen.h"
#include "screens/stable/stable_menu_state.h"
#include "screens/stable/stable_tabs.h"
#include "model/horse/horse.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/trainer_game_window.h"
#include "tools/common/large_yard.h"

namespace {

namespace fs = std::filesystem;
using screentest::TrainerGameWindow;

// Fixture for the menu tests and base of the both-codes fixtures further down. It starts each test
// from the same screen state and offers helpers that act through clicks, so a test exercises the
// event handling and not just the functions behind it.
class StableMenu : public TrainerGameWindow {
protected:
    void SetUp() override {
        TrainerGameWindow::SetUp();
        // A skip raised in the base SetUp returns only from that function. Without this check the
        // lines below would still run after a skip.
        if (IsSkipped()) return;
        // These are globals that outlive a test. A selection left in slot 0 by an earlier test
        // would decide which meeting the menu opens on.
        g_screenState = ScreenState{};
        g_raceDayMeeting = 1;
        g_debugStats = 0;
    }
    // The history is cleared before the screen opens, so an entry found later was added after the
    // clearing. The ASSERT returns from this helper only; the calling test goes on after a failure
    // here.
    void openMenu() {
        g_gui->clearHistory();
        open(kScreenStableMenu);
        ASSERT_EQ(g_screenId, kScreenStableMenu);
    }
    // Clicks the tab of a framed panel that carries the value; false without one.
    static bool clickPanelTab(std::int32_t panelId, std::int32_t value) {
        FramedPanel* p = g_gui->findPanel(panelId);
        if (!p) return false;
        // The tab arrays are read from index 1 up to and including tabCount, hence the loop
        // bounds. Tabs are matched by the value they carry, not by their position in the strip.
        for (std::int32_t n = 1; n <= p->tabCount; ++n) {
            const auto i = static_cast<std::size_t>(n);
            if (p->tabValues[i] != value) continue;
            // Aims at the middle of the tab: half its width in from its left edge, and halfway
            // between the tab top and the foot of the strip.
            clickAt(p->tabX[i] + p->tabWidths[i] / 2, (p->tabTop + p->stripBottom) / 2);
            return true;
        }
        return false;
    }
    // Gives the live entry of today's race day, not a copy. Meetings count from 1 and the index is
    // not checked here.
    static const RaceDayMeeting& meeting(std::int32_t m) { return todayRaceDay().meetings[m]; }
};

TEST_F(StableMenu, EachStableTabOpensItsScreenAndSummaryComesBack) {
    struct Case {
        std::int32_t tab;
        ScreenId screen;
    };
    // Tab 1 is left out because it is the menu itself; it is tried after the loop.
    const Case cases[] = {{2, kScreenTraining},    {3, kScreenDeclarations}, {4, kScreenStableUpgrades},
                          {5, kScreenFinance},     {6, kScreenBreedingPairs}, {7, kScreenOutToGrass},
                          {8, kScreenRaceFilter}};
    for (const Case& c : cases) {
        // Each round starts from a freshly opened menu, because the round before may have ended on
        // a screen without the tab strip.
        openMenu();
        ASSERT_TRUE(clickPanelTab(kStableTabsPanel, c.tab)) << c.tab;
        frame();
        EXPECT_EQ(g_screenId, c.screen) << "tab " << c.tab;
        EXPECT_EQ(g_stableTab, c.tab);
        // The tab strip's first tab leads home from wherever the other tab went.
        if (g_gui->findPanel(kStableTabsPanel) != nullptr) {
            ASSERT_TRUE(clickPanelTab(kStableTabsPanel, 1));
            frame();
            EXPECT_EQ(g_screenId, kScreenStableMenu) << "back from tab " << c.tab;
        }
    }
    // "Summary" on the stable menu itself rebuilds it and leaves no history behind.
    openMenu();
    ASSERT_TRUE(clickPanelTab(kStableTabsPanel, 1));
    frame();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    // openMenu emptied the history, so a rebuild that pushed the menu onto it would give a count
    // above 0 here.
    EXPECT_EQ(g_gui->history().count(), 0);
}

TEST_F(StableMenu, TheFieldTableHoldsEveryRaceOfTheSelectedMeetingWithItsRunners) {
    ASSERT_GE(todayRaceDay().meetingCount, 1);
    openMenu();
    frame("stable_menu_0.png");
    for (std::int32_t m = 1; m <= std::min(todayRaceDay().meetingCount, 3); ++m) {
        // SetUp has already selected meeting 1, so only the later meetings need a click on their
        // tab.
        if (m > 1) {
            ASSERT_TRUE(clickPanelTab(stablemenu::kMeetingPanel, m)) << m;
            frame();
        }
        ASSERT_EQ(g_raceDayMeeting, m);
        ASSERT_EQ(g_screenId, kScreenStableMenu);
        ASSERT_TRUE(g_gui->hasTable(kMeetingFieldTable)) << m;
        const RaceDayMeeting& mt = meeting(m);
        ASSERT_EQ(g_gui->tableRowCount(kMeetingFieldTable), meetingFieldRows(m));
        // Walks the rows the table should have: one header for each race, then its runners. With 8
        // runners in race 1 and 10 in race 2, the headers are rows 1 and 10 and the runners rows 2
        // to 9 and 11 to 20.
        std::int32_t row = 0, runners = 0;
        for (std::int32_t r = 1; r <= mt.raceCount; ++r) {
            ++row;
            EXPECT_EQ(fieldRowHorse(row), 0) << "header of race " << r;
            EXPECT_EQ(fieldRowJockey(row), 0);
            for (std::int32_t i = 1; i <= mt.races[r].runners; ++i) {
                ++row;
                ++runners;
                EXPECT_EQ(fieldRowHorse(row), mt.races[r].horseId[i]) << "race " << r << " runner " << i;
                EXPECT_EQ(fieldRowJockey(row), mt.races[r].jockeyId[i]);
                const std::string name = GameFacade::horseName(static_cast<std::uint32_t>(mt.races[r].horseId[i]));
                const std::string shown = g_gui->tableCellText(kMeetingFieldTable, row, kFieldHorseColumn);
                // rfind with position 0 finds the name only at the very start, so this is a prefix
                // test. The cell may carry more text after the name.
                EXPECT_EQ(shown.rfind(name, 0), 0u) << shown << " / " << name;
            }
        }
        EXPECT_GT(runners, 0) << "meeting " << m;
        // The details table names the meeting's course on its first row.
        const std::string course = g_gui->tableCellText(stablemenu::kDetailsTable, 1, 1);
        EXPECT_EQ(course.rfind(GameFacade::courseName(mt.courseId), 0), 0u) << course;
    }
}

TEST_F(StableMenu, FieldRowsOpenTheirHorseTrainerAndJockeyAndHeaderRowsNothing) {
    // The last meeting of the day, so that the way back has a meeting to restore.
    const std::int32_t shown = todayRaceDay().meetingCount;
    const RaceDayRace& race = meeting(shown).races[1];
    ASSERT_GE(race.runners, 1);
    struct Case {
        std::int32_t column;
        ScreenId screen;
        std::int32_t handedOver;
    };
    const Case cases[] = {{kFieldHorseColumn, kScreenHorseData, race.horseId[1]},
                          {kFieldTrainerColumn, kScreenTrainerData, GameFacade::horseTrainerId(race.horseId[1])},
                          {kFieldJockeyColumn, kScreenJockeyData, race.jockeyId[1]}};
    for (const Case& c : cases) {
        // The stored selection has to be in place before the menu opens, since opening is what
        // turns it into the selected meeting.
        g_screenState.selection[0] = shown;
        openMenu();
        ASSERT_EQ(g_raceDayMeeting, shown);
        // Emptied in each round so that an id handed over by the previous click cannot satisfy the
        // check below.
        g_handOver = HandOver{};
        // Row 1 is the header of race 1, so row 2 is that race's first runner, the one the
        // expected ids were taken from.
        ASSERT_TRUE(clickCell(kMeetingFieldTable, 2, c.column));
        EXPECT_EQ(g_screenId, c.screen) << c.column;
        EXPECT_EQ(g_handOver.id, c.handedOver) << c.column;
        // Back brings the menu up on the meeting it showed.
        g_raceDayMeeting = 1;
        // The selected meeting was just set to 1. If the menu showed a later one, the check below
        // holds only when going back restores it.
        ASSERT_TRUE(popScreen());
        frame();
        EXPECT_EQ(g_screenId, kScreenStableMenu);
        EXPECT_EQ(g_raceDayMeeting, shown) << c.column;
    }
    openMenu();
    ASSERT_TRUE(clickCell(kMeetingFieldTable, 1, kFieldHorseColumn));
    EXPECT_EQ(g_screenId, kScreenStableMenu);
}

// The racecourse details' caption stands after the sub-course tabs, not over them, and the
// field's Hide and Show buttons lie over the details, clear of the meeting tabs' column.
void expectDetailsClearOfTheTabs() {
    const DataTable* details = g_gui->findTable(stablemenu::kDetailsTable);
    ASSERT_NE(details, nullptr);
    // With two or more sub-course tabs the strip takes the caption's place, so the table must have
    // no caption of its own. With no panel or a single tab the caption is expected in full.
    if (const FramedPanel* sub = g_gui->findPanel(stablemenu::kSubCoursePanel); sub != nullptr && sub->tabCount >= 2)
        EXPECT_TRUE(details->captionText.empty()) << "the table's own caption would run into the tabs";
    else
        EXPECT_EQ(details->captionText, "Racecourse details");
    // The button to look for depends on the current state: Show while the field is hidden, Hide
    // otherwise. That lets the same helper serve before and after folding.
    const GuiButton* b = g_gui->findButton(fieldHidden() ? stablemenu::kShowFieldButton : stablemenu::kHideFieldButton);
    ASSERT_NE(b, nullptr);
    // Both edges of the button must fall within the width of the details table. Only the
    // horizontal position is compared.
    EXPECT_GE(b->x, details->x);
    EXPECT_LE(b->x + b->faceWidth, details->x + details->width);
}

// A course of several layouts: its sub-course tab selects that layout (the tabs held the course's
// world id, which every layout shares, so the details always showed the main course).
TEST_F(StableMenu, ASubCourseTabShowsThatLayout) {
    std::int32_t chosen = 0, family = 0;
    for (std::int32_t m = 1; m <= todayRaceDay().meetingCount && chosen == 0; ++m) {
        RacecourseView v{};
        if (!GameFacade::getCourseView(v, meeting(m).courseId, 0, 0)) continue;
        // Kinds 0 and 1 are families of their own and every other kind counts as family 2, so a
        // course of kind 4 is looked up under 2. The same family must be used again when the
        // layout of the second tab is fetched.
        const std::int32_t f = v.courseKind == 0 || v.courseKind == 1 ? v.courseKind : 2;
        // Setting chosen also ends the loop through its condition, so the first meeting that fits
        // is taken.
        if (GameFacade::subCourseCount(v.id, f) >= 2) chosen = m, family = f;
    }
    if (chosen == 0) GTEST_SKIP() << "no meeting today at a course of several layouts";
    openMenu();
    ASSERT_TRUE(clickPanelTab(stablemenu::kMeetingPanel, chosen));
    frame();
    frame();
    ASSERT_TRUE(clickPanelTab(stablemenu::kSubCoursePanel, 2));
    frame();
    frame();
    const std::int32_t course = meeting(chosen).courseId;
    const std::int32_t second = GameFacade::subCourseType(course, family, 2);
    // The layout id is passed to getCourseView below. A 0 there would ask for the same view the
    // search loop read, and the label would not be compared with the second layout's.
    ASSERT_NE(second, 0);
    EXPECT_EQ(g_subCourseTab, 2);
    EXPECT_EQ(g_subCourseId, second);
    // Each tab is labelled from its own layout.
    RacecourseView expected{};
    ASSERT_TRUE(GameFacade::getCourseView(expected, course, second, 0));
    const FramedPanel* tabs = g_gui->findPanel(stablemenu::kSubCoursePanel);
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->tabCount, 2);
    // The label is the layout's surface text followed by the tab number. Without a surface text it
    // is "Course 2"; the null test is needed because a std::string must not be built from a null
    // pointer.
    EXPECT_EQ(tabs->tabLabels[2], std::string(expected.surfaceText ? expected.surfaceText : "Course") + " 2");
}

TEST_F(StableMenu, TheFieldFoldsAwayAndComesBackAndTheChoiceIsKept) {
    openMenu();
    expectDetailsClearOfTheTabs();
    ASSERT_TRUE(clickButton(stablemenu::kHideFieldButton));
    frame();
    EXPECT_TRUE(fieldHidden());
    expectDetailsClearOfTheTabs();
    EXPECT_FALSE(g_gui->hasTable(kMeetingFieldTable));
    // Folding moves the panels by what the screen height has beyond 466: at a height of 768 the
    // shift is 302. Showing the field again must bring it back to 0.
    EXPECT_EQ(g_panelShift, g_gameHeight - 466);
    frame("stable_menu_folded_0.png");
    ASSERT_TRUE(clickButton(stablemenu::kShowFieldButton));
    frame();
    EXPECT_FALSE(fieldHidden());
    EXPECT_TRUE(g_gui->hasTable(kMeetingFieldTable));
    EXPECT_EQ(g_panelShift, 0);
}

TEST_F(StableMenu, AStoredMeetingBeyondTodaysCountSelectsTheFirstAndIsCleared) {
    // One value just above the valid range and one below it. With five meetings today these are 6
    // and -3.
    for (const std::int32_t stored : {todayRaceDay().meetingCount + 1, -3}) {
        g_screenState.selection[0] = stored;
        // Starts on 2 so that the 1 expected below must have been set by opening the menu.
        g_raceDayMeeting = 2;
        openMenu();
        EXPECT_EQ(g_raceDayMeeting, 1) << stored;
        EXPECT_EQ(g_screenState.selection[0], 0) << stored;
    }
    // The counterpart with a valid value. The loop above left meeting 1 selected, so the 2 has to
    // come from the stored selection.
    if (todayRaceDay().meetingCount >= 2) {
        g_screenState.selection[0] = 2;
        openMenu();
        EXPECT_EQ(g_raceDayMeeting, 2);
    }
}

TEST_F(StableMenu, TheDetailsTableHasARowPerRaceTitleAndTwoWithoutRaces) {
    // A writable reference into the live race day: the race count changed further down is the one
    // the menu reads.
    RaceDayMeeting& m = todayRaceDay().meetings[1];
    openMenu();
    const std::int32_t races = std::min(m.raceCount, 8);
    ASSERT_GE(races, 1);
    // Three rows stand above the races, and at most eight races are listed. Race j is therefore on
    // row j + 3: race 1 on row 4, race 8 on row 11.
    EXPECT_EQ(g_gui->tableRowCount(stablemenu::kDetailsTable), races + 3);
    // Each race row keeps its race number and feature race for the handler.
    for (std::int32_t j = 1; j <= races; ++j) {
        EXPECT_EQ(g_gui->tableCellNumber(stablemenu::kDetailsTable, j + 3, stablemenu::kRaceColumn), static_cast<std::uint32_t>(j));
        EXPECT_EQ(g_gui->tableCellNumber(stablemenu::kDetailsTable, j + 3, stablemenu::kFeatureColumn),
                  static_cast<std::uint32_t>(m.races[j].featureRace));
        // The row names its own race (the cell may be cut to its column).
        const std::string title = GameFacade::raceBlockTitleText(&m.races[j], m.courseId, m.races[j].raceName, false);
        const std::string shown = g_gui->tableCellText(stablemenu::kDetailsTable, j + 3, stablemenu::kTitleColumn);
        // Comparing the first 12 characters allows for a cell cut to its column. For a shorter
        // text substr simply returns what there is.
        EXPECT_EQ(shown.substr(0, 12), title.substr(0, 12)) << "race " << j;
    }
    // The real count is put back at the end because the day's data is shared. The checks in
    // between are EXPECTs, and a failed ASSERT inside openMenu leaves only openMenu, so the
    // restoring line is still reached.
    const std::int32_t kept = m.raceCount;
    m.raceCount = 0;
    openMenu();
    EXPECT_EQ(g_gui->tableRowCount(stablemenu::kDetailsTable), 2);
    EXPECT_EQ(g_gui->tableRowCount(kMeetingFieldTable), 0);
    m.raceCount = kept;
}

TEST_F(StableMenu, ACodeLockOfJumpsInAFlatOnlyGameShowsTheFlat) {
    ASSERT_FALSE(GameFacade::hasJumpsRacing());
    // A lock is the code plus 1, with 0 for no lock, so 2 locks the menu to code 1, the jumps. The
    // game has no such racing, and the view must fall back to code 0.
    setCodeLock(2);
    openMenu();
    EXPECT_EQ(viewCode(), 0);
    // Without both codes there is neither a lock nor a horse filter to choose.
    EXPECT_FALSE(g_gui->hasBullet(stablemenu::kLockBullet));
    EXPECT_EQ(g_gui->findListBox(stablemenu::kFilterList), nullptr);
    setCodeLock(0);
}

TEST_F(StableMenu, TheRunnersLineNamesTheTrainersRunnersOfTheDayInOrder) {
    // Fills the global trainer view for player 1. Its id decides below which runners are the
    // trainer's, so it has to be loaded before anything is counted.
    GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, 1);
    const std::int32_t count = countTrainerRunnersToday(g_trainerView);
    std::int32_t walked = 0;
    for (std::int32_t m = 1; m <= todayRaceDay().meetingCount; ++m)
        for (std::int32_t r = 1; r <= meeting(m).raceCount; ++r)
            for (std::int32_t i = 1; i <= meeting(m).races[r].runners; ++i)
                if (GameFacade::horseTrainerId(meeting(m).races[r].horseId[i]) == g_trainerView.id) {
                    // The running count is also the number of the runner asked for:
                    // trainerRunnerToday counts from 1 in the order of meeting, race and runner.
                    // One runner in race 3 of meeting 1 and another in race 1 of meeting 2 are
                    // numbers 1 and 2.
                    ++walked;
                    EXPECT_EQ(trainerRunnerToday(g_trainerView, walked), meeting(m).races[r].horseId[i]);
                }
    EXPECT_EQ(count, walked);
    // Numbers just outside the list, one past the end and 0, give 0 instead of a horse. With no
    // runners today the first call asks for number 1.
    EXPECT_EQ(trainerRunnerToday(g_trainerView, count + 1), 0);
    EXPECT_EQ(trainerRunnerToday(g_trainerView, 0), 0);
}

// The filter's tests over hand-set views: the age classes, the trip window and the form test.
class HorseFilter : public TrainerGameWindow {};

TEST_F(HorseFilter, AgeClassesAndTripWindows) {
    HorseView v{};
    struct AgeCase {
        std::int32_t ageClass, age;
        bool passes;
    };
    // Some classes mean one age, others a range. Class 2 passes age 2 but not 3, class 6 passes 2
    // and 3 but not 4, class 7 starts at 3 and class 9 at 4.
    const AgeCase ages[] = {{0, 7, true},  {1, 7, true},  {2, 2, true},  {2, 3, false}, {5, 5, true},  {6, 2, true},
                            {6, 3, true},  {6, 4, false}, {7, 3, true},  {7, 4, true},  {7, 2, false}, {9, 4, true},
                            {9, 9, true},  {9, 3, false}, {8, 3, true},  {8, 2, false}};
    g_horseView = HorseView{};
    for (const AgeCase& c : ages) {
        v.age = c.age;
        // A window and target of 0 leave the trip test open, so the result depends on the age
        // alone.
        EXPECT_EQ(horsePassesFilter(kFilterAll, &v, c.ageClass, 0, 0), c.passes) << c.ageClass << "/" << c.age;
    }
    v.age = 4;
    g_courseView.courseKind = 0;
    // The trip cases below are measured from this distance. Their age class is 0, which sets no
    // age limit.
    v.flatTrip = 10;
    struct TripCase {
        std::int32_t window, target;
        bool passes;
    };
    // A horse passes when its trip differs from the target by less than the window. Window 3
    // around 10 takes 8 to 12 and refuses 13, and window 1 takes only 10 itself. The target's sign
    // is ignored, so -12 counts as 12, and a 0 as window or target switches the test off.
    const TripCase trips[] = {{1, 10, true}, {1, 11, false}, {1, 9, false}, {3, 12, true}, {3, 8, true},
                              {3, 13, false}, {3, -12, true}, {0, 20, true}, {2, 0, true}};
    for (const TripCase& c : trips)
        EXPECT_EQ(horsePassesFilter(kFilterAll, &v, 0, c.window, c.target), c.passes) << c.window << "/" << c.target;
}

TEST_F(HorseFilter, InAFlatOnlyGameBothFormFiltersKeepEveryHorse) {
    ASSERT_FALSE(bothCodes());
    // The two loops give all four pairings of having run and never having run (-1) in each code.
    for (const std::int32_t flat : {-1, 3})
        for (const std::int32_t jumps : {-1, 5}) {
            g_horseView.lastRunDay[0] = flat;
            g_horseView.lastRunDay[1] = jumps;
            // The form test reads the global horse view. No view needs to be passed because age
            // class, window and target are all 0.
            EXPECT_TRUE(horsePassesFilter(kFilterRecentFlat, nullptr, 0, 0, 0));
            EXPECT_TRUE(horsePassesFilter(kFilterRecentJumps, nullptr, 0, 0, 0));
        }
}

// A game of both codes: the form test, the list box, and the owned horses' rows.
class BothCodesStableMenu : public StableMenu {
protected:
    void SetUp() override {
        // Calls ScreenWindow's SetUp directly, past the two nearer fixtures, because the mode and
        // both codes must be set before startGame. The screen state and the selected meeting are
        // therefore reset again at the end.
        ScreenWindow::SetUp();
        if (IsSkipped()) return;
        g_generalSettings.setGameMode(1);
        g_generalSettings.setByte(flowsettings::kFlatOn, 1);
        g_generalSettings.setByte(flowsettings::kJumpsOn, 1);
        startGame("Ann Trainer");
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // game that did not start.
        ASSERT_TRUE(GameFacade::gameRunning());
        beginDayForScreens(false);
        g_turnFirstPlayer = 1;
        setCurrentPlayer(1);
        g_screenState = ScreenState{};
        g_raceDayMeeting = 1;
    }
};

TEST_F(BothCodesStableMenu, RecentFormFiltersCompareTheDaysSinceEachCodesLastRun) {
    ASSERT_TRUE(bothCodes());
    struct Case {
        std::int32_t flat, jumps;
        bool flatForm, jumpsForm;
    };
    // -1: never ran in that code.
    const Case cases[] = {{-1, -1, true, true}, {-1, 10, false, true}, {10, -1, true, false},
                          {5, 10, true, false}, {10, 5, false, true},  {7, 7, false, false}};
    // Fewer days mean a later run: at 5 and 10 the flat run is the last one and only the flat
    // filter passes. A horse that never ran passes both filters. At 7 and 7 neither passes, since
    // each asks for strictly fewer days than the other code.
    for (const Case& c : cases) {
        g_horseView.lastRunDay[0] = c.flat;
        g_horseView.lastRunDay[1] = c.jumps;
        EXPECT_EQ(horsePassesFilter(kFilterRecentFlat, nullptr, 0, 0, 0), c.flatForm) << c.flat << "/" << c.jumps;
        EXPECT_EQ(horsePassesFilter(kFilterRecentJumps, nullptr, 0, 0, 0), c.jumpsForm) << c.flat << "/" << c.jumps;
        EXPECT_TRUE(horsePassesFilter(kFilterAll, nullptr, 0, 0, 0));
    }
}

TEST_F(BothCodesStableMenu, TheHorseFilterIsKeptAndTheSameChoiceDoesNotRebuild) {
    // Sets a known filter first, so that the choice made in the list below is a real change.
    setHorseFilter(kFilterAll);
    openMenu();
    frame("stable_menu_both_codes_0.png");
    ASSERT_NE(g_gui->findListBox(stablemenu::kFilterList), nullptr);
    ASSERT_TRUE(chooseListItem(stablemenu::kFilterList, kFilterRecentFlat));
    frame();
    EXPECT_EQ(horseFilter(), kFilterRecentFlat);
    EXPECT_EQ(g_gui->listBoxSelection(stablemenu::kFilterList), kFilterRecentFlat);
    // The filter's rows: every horse in training whose last run was on the flat, in yard order.
    GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, 1);
    std::int32_t expected = 0;
    for (std::int32_t place = 1; place <= g_trainerView.inTrainingCount; ++place) {
        ASSERT_TRUE(GameFacade::getHorseView(g_horseView, GameFacade::yardHorseRef(g_trainerView.id, place)));
        // The filter's rule written out again, so the rows are checked against the horses' own
        // data. A run in the one code counts as the last if the other code has none or lies
        // further back.
        const bool flat = g_horseView.lastRunDay[0] != -1 &&
                          (g_horseView.lastRunDay[1] == -1 || g_horseView.lastRunDay[0] < g_horseView.lastRunDay[1]);
        const bool never = g_horseView.lastRunDay[0] == -1 && g_horseView.lastRunDay[1] == -1;
        if (flat || never) {
            // The count is at the same time the row number. If yard places 1 and 3 pass and 2 does
            // not, row 2 must lead to place 3.
            ++expected;
            EXPECT_EQ(ownedHorseYardPlace(expected), place);
        }
    }
    EXPECT_EQ(ownedHorseRows(g_trainerView), expected);
    // A row past the last one gives place 0.
    EXPECT_EQ(ownedHorseYardPlace(expected + 1), 0);
    // The lock follows the code shown when it is set.
    ASSERT_TRUE(clickBullet(stablemenu::kLockBullet));
    // The lock is stored as the shown code plus 1, which leaves 0 for no lock: code 0 gives 1,
    // code 1 gives 2. The second click clears it.
    EXPECT_EQ(codeLock(), viewCode() + 1);
    ASSERT_TRUE(clickBullet(stablemenu::kLockBullet));
    EXPECT_EQ(codeLock(), 0);
    setHorseFilter(kFilterAll);
}

TEST_F(BothCodesStableMenu, AYardOf512HorsesKeepsItsFilteredRowsInYardOrder) {
    ASSERT_EQ(fillPlayerYard(1, kYardPlaces), kYardPlaces);
    // Read after the yard is filled, since the view carries the number of horses in training.
    GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, 1);
    ASSERT_EQ(g_trainerView.inTrainingCount, kYardPlaces);
    // Every other horse last ran on the flat, the rest over jumps; a few never ran.
    std::vector<bool> flat(kYardPlaces + 1, false);
    for (std::int32_t place = 1; place <= kYardPlaces; ++place) {
        gc::horse* h = gWorld.horse(GameFacade::yardHorseRef(g_trainerView.id, place));
        ASSERT_NE(h, nullptr) << place;
        // Places 50, 100 and so on up to 500 get -1 in both codes. They pass the flat filter as
        // horses without a run.
        const bool never = place % 50 == 0;
        // Index 0 is the flat and index 1 the jumps. Place 4 gets 3 and 20 days, so its last run
        // was on the flat; place 3 gets 20 and 3, so its last run was over jumps.
        h->career.daysSinceRun[0] = never ? -1 : place % 2 == 0 ? 3 : 20;
        h->career.daysSinceRun[1] = never ? -1 : place % 2 == 0 ? 20 : 3;
        flat[static_cast<std::size_t>(place)] = never || place % 2 == 0;
    }
    // Every horse starts out selected for the gallop, so a 0 found further down shows that the
    // filter took the selection away.
    g_trainGallopSelected.fill(1);
    setHorseFilter(kFilterRecentFlat);
    std::int32_t rows = 0;
    for (std::int32_t place = 1; place <= kYardPlaces; ++place) {
        if (!flat[static_cast<std::size_t>(place)]) continue;
        ++rows;
        // The places that pass are the even ones, so row 1 is place 2 and row 256 is place 512.
        // The ASSERT stops at the first wrong row, as one slip would put every later row out too.
        ASSERT_EQ(ownedHorseYardPlace(rows), place) << rows;
    }
    EXPECT_EQ(ownedHorseRows(g_trainerView), rows);
    // Horses still listed keep their selection; those the filter leaves out must have lost it.
    for (std::int32_t place = 1; place <= kYardPlaces; ++place)
        EXPECT_EQ(g_trainGallopSelected[static_cast<std::size_t>(place)], flat[static_cast<std::size_t>(place)] ? 1 : 0) << place;
    setHorseFilter(kFilterAll);
    // With the filter open again, row and yard place are the same number up to the last horse.
    EXPECT_EQ(ownedHorseRows(g_trainerView), kYardPlaces);
    EXPECT_EQ(ownedHorseYardPlace(kYardPlaces), kYardPlaces);
    // The menu still builds, with the count on its tab.
    openMenu();
    FramedPanel* tabs = g_gui->findPanel(kStableTabsPanel);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabLabels[2], "My racing stable (512)");
}

// The stable menu in layouts 1 and 2 (layout 2 adds the owned horses summary).
TEST(StableMenuLayouts, LayoutsOneAndTwoShowTheMenuWhole) {
    // The other layouts need displays of their own, which xvfb-run provides. A result other than 0
    // means the command was not found.
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    // The variable is set only for a child process. Without this check a child that ran this test
    // would start further children.
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const screentest::LayoutDisplay& c : {screentest::kLayoutDisplays[1], screentest::kLayoutDisplays[2]})
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "StableMenuLayoutChild.DISABLED_ShowsInItsLayout"), 0)
            << "layout " << c.layout;
}

// Gives the child test a suite name of its own on top of the both-codes game. The name is spelled
// out as a string in the test above, so the two must be changed together.
class StableMenuLayoutChild : public BothCodesStableMenu {};

// The DISABLED_ prefix keeps gtest from running this in an ordinary run, where the layout variable
// is not set.
TEST_F(StableMenuLayoutChild, DISABLED_ShowsInItsLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through StableMenuLayouts";
    const int layout = std::atoi(expected);
    // Makes sure the window came up in the layout asked for; otherwise the picture and the checks
    // below would be about another one.
    ASSERT_EQ(g_gui->screenClass(), layout);
    openMenu();
    expectDetailsClearOfTheTabs();
    frame("stable_menu_" + std::to_string(layout) + ".png");
    // Every table lies on the screen.
    for (const std::int32_t table : {stablemenu::kDetailsTable, kMeetingFieldTable, kOwnedHorsesTable}) {
        DataTable* t = g_gui->findTable(table);
        // A table may be absent, as the owned horses are listed in layout 2 only. Whether that
        // table should be there is checked after the loop.
        if (t == nullptr) continue;
        EXPECT_LE(t->x + t->width, g_gameWidth) << table;
        EXPECT_LE(t->y + t->height, g_gameHeight) << table;
    }
    EXPECT_EQ(g_gui->hasTable(kOwnedHorsesTable), layout == 2);
    if (layout == 2) {
        // The row count needs the player's current trainer view, so it is loaded just before the
        // comparison.
        GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, 1);
        EXPECT_EQ(g_gui->tableRowCount(kOwnedHorsesTable), ownedHorseRows(g_trainerView));
    }
}

}  // namespace

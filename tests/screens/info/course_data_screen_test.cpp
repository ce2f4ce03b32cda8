// The racecourse data page after some weeks of racing: the course list against the facade's
// courses, the records against the course view, rows that open the horse or course they name,
// Back walking back through the courses viewed, the sub-course tabs, the meetings tab, and the
// first day; the page in layouts 1 and 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/panels.h"
#include "app/menu_bar.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/info/course_data_screen.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/info_world_a.h"
#include "tests/screens/layout_child.h"

namespace {

using screentest::InfoWorldA;

// Plays some days of racing, opens the racecourse page on a chosen course and checks its tables
// against RacecourseView values fetched separately through GameFacade. The page keeps its state in
// globals such as g_courseDataCourseId, g_courseDataTab and g_subCourseTab, so SetUp puts the tab
// and list filters back to known values. Expected lists are built region by region in the facade's
// order, which lets table row k be matched with element k - 1. Clicks drive the page, and settle()
// comes before the rebuilt tables are read. Layouts 1 and 2 are checked in child processes, which
// run a test that is disabled in a normal run.
constexpr int kList = 1, kCourseRecords = 3, kMeetings = 4, kDistanceRecords = 5;

class CourseData : public InfoWorldA {
protected:
    void SetUp() override {
        InfoWorldA::SetUp();
        // A skip in the base SetUp does not leave this function by itself.
        if (IsSkipped()) return;
        // These globals outlive a test, so a tab or filter left by an earlier one would otherwise
        // decide what the next one sees.
        g_courseDataTab = 1;
        g_courseListFlat = g_courseListJumps = 1;
        resetCourseDataView();
    }
    // A failed fetch is recorded with the course id but does not stop the test: the caller gets
    // whatever the view holds, starting from all zeros. Layout 0 is the default.
    static RacecourseView view(int course, int layout = 0) {
        RacecourseView v{};
        EXPECT_TRUE(GameFacade::getCourseView(v, course, layout, 0)) << course;
        return v;
    }
    // Resets the view before opening, so nothing kept from the last course carries over. The tab
    // is not set here, so callers can rely on it staying as it was. A failed ASSERT leaves only
    // this helper; the calling test runs on.
    static void showCourse(int course) {
        resetCourseDataView();
        showFor(kScreenCourseData, course);
        ASSERT_EQ(g_screenId, kScreenCourseData);
        ASSERT_EQ(g_courseDataCourseId, course);
    }
    // The courses the list must hold, in the facade's order.
    static std::vector<int> expectedList(bool racedOnly) {
        std::vector<int> ids;
        for (int r = 1; r <= GameFacade::regionCount(); ++r)
            for (int n = 1; n <= GameFacade::regionCourseCount(r); ++n) {
                RacecourseView v{};
                const int id = GameFacade::qualifiedId(r, n);
                // Kind 1 is the jumps-only kind, which a flat game leaves out. The facade is asked
                // directly instead of through view(), so a course that cannot be fetched is passed
                // over without failing the test.
                if (!GameFacade::getCourseView(v, id, 0, 0) || v.courseKind == 1) continue;
                // With racedOnly set, a course whose showRecords is 0 is dropped; otherwise it
                // stays in the list.
                if (racedOnly && v.showRecords == 0) continue;
                ids.push_back(id);
            }
        return ids;
    }
    // The home course with the most course records in the first record set.
    static int courseWithRecords() {
        // Starting at -1 lets even a course with no records win, so 0 comes back only when the
        // home region has no course with flat racing. A caller that needs a record must check for
        // one itself. On a tie the earlier course stays: counts of 3, 5 and 5 give the second.
        int best = 0, most = -1;
        for (int n = 1; n <= GameFacade::regionCourseCount(GameFacade::homeRegion()); ++n) {
            const int id = GameFacade::qualifiedId(GameFacade::homeRegion(), n);
            const RacecourseView v = view(id);
            if (v.courseKind == 1) continue;
            int records = 0;
            // Both ends of the distance range count. A best time of 0 means no record, so each
            // comparison adds 0 or 1.
            for (int d = v.minDistance; d <= v.maxDistance; ++d) records += v.courseRecord.bestTime[d] != 0;
            if (records > most) most = records, best = id;
        }
        return best;
    }
    static std::string noRecord() { return guiTextOr(237, "-"); }
};

TEST_F(CourseData, ListAndRecordsMatchTheFacade) {
    playDays(60);
    const int course = courseWithRecords();
    ASSERT_NE(course, 0);
    showCourse(course);
    // A flat-only game: no flat/jumps list, only courses with flat racing, foreign ones only
    // when raced at.
    EXPECT_EQ(g_gui->findListBox(1), nullptr);
    const std::vector<int> listed = expectedList(true);
    ASSERT_TRUE(g_gui->hasTable(kList));
    // This has to be an ASSERT, because the loop below uses the row number to index into listed.
    ASSERT_EQ(table(kList)->rowCount, static_cast<int>(listed.size()));
    for (int k = 1; k <= table(kList)->rowCount; ++k) {
        // Column 3 carries the course id behind the row. Row 1 belongs to listed[0], hence the k -
        // 1.
        EXPECT_EQ(static_cast<int>(g_gui->tableCellNumber(kList, k, 3)), listed[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(cell(kList, k, 1), view(listed[static_cast<std::size_t>(k - 1)]).name);
    }

    // Course records: one row per distance; a record shows its year, times and holder, a distance
    // without one the no-record text in every column.
    const RacecourseView v = view(course);
    ASSERT_TRUE(g_gui->hasTable(kCourseRecords));
    // The range includes both ends: distances 5 to 16 would give 12 rows.
    ASSERT_EQ(table(kCourseRecords)->rowCount, v.maxDistance - v.minDistance + 1);
    int withRecord = 0, without = 0;
    for (int d = v.minDistance; d <= v.maxDistance; ++d) {
        // The shortest distance is row 1; with a minimum of 5, distance 7 lands in row 3.
        const int row = d - v.minDistance + 1;
        DataTable* t = table(kCourseRecords);
        if (v.courseRecord.bestTime[d] == 0) {
            ++without;
            for (int c = 2; c <= 5; ++c) EXPECT_EQ(cell(kCourseRecords, row, c), noRecord()) << d << "f col " << c;
            continue;
        }
        // Only the first record found is compared cell by cell, but the increment in the condition
        // counts them all for the check after the loop.
        if (withRecord++ == 0) {
            EXPECT_EQ(cell(kCourseRecords, row, 2), std::to_string(v.courseRecord.year[d]));
            EXPECT_EQ(cell(kCourseRecords, row, 4), GameFacade::raceTimeText(static_cast<std::uint32_t>(v.courseRecord.bestTime[d])));
            const char* holder = GameFacade::horseName(static_cast<std::uint32_t>(v.courseRecord.holder[d]));
            // The page cuts long names to the column's width, so the expected name goes through
            // the same cut with the same fonts.
            EXPECT_EQ(cell(kCourseRecords, row, 5), t->truncated(holder, t->columns[5].width, g_gui->fonts()));
        }
    }
    EXPECT_GT(withRecord, 0) << "sixty days of racing set records";
    EXPECT_GT(without, 0) << "a flat course has distances it never stages";
    frame("course_data_records.png");

    // The two-year-olds' set shows the second record arrays.
    ASSERT_TRUE(clickBullet(1));
    settle();
    // No day has been played since v was fetched, so its second set of records still matches what
    // the page now shows.
    EXPECT_EQ(g_courseRecordsMode, 1);
    for (int d = v.minDistance; d <= v.maxDistance; ++d) {
        if (v.courseRecord2.bestTime[d] == 0) {
            EXPECT_EQ(cell(kCourseRecords, d - v.minDistance + 1, 5), noRecord()) << d;
        } else {
            EXPECT_EQ(cell(kCourseRecords, d - v.minDistance + 1, 4),
                      GameFacade::raceTimeText(static_cast<std::uint32_t>(v.courseRecord2.bestTime[d])));
        }
    }
    // The bullet is a toggle: the same click that chose the second set returns to the first.
    ASSERT_TRUE(clickBullet(1));
    settle();
    EXPECT_EQ(g_courseRecordsMode, 0);
}

TEST_F(CourseData, RowsOpenWhatTheyNameAndBackWalksTheCourses) {
    playDays(60);
    const int course = courseWithRecords();
    ASSERT_NE(course, 0);
    showCourse(course);
    const RacecourseView v = view(course);
    int holderRow = 0, holder = 0;
    // Stops at the shortest distance with a record and keeps both its row and the holder's id,
    // which are needed later when that cell is clicked.
    for (int d = v.minDistance; d <= v.maxDistance && holderRow == 0; ++d)
        if (v.courseRecord.bestTime[d] != 0) holderRow = d - v.minDistance + 1, holder = v.courseRecord.holder[d];
    // courseWithRecords() can return a course without a single record, so this is the check that
    // there is a holder to click.
    ASSERT_NE(holderRow, 0);

    // The list sorted by name, then scrolled: a row opens the course it names, as a new page.
    ASSERT_TRUE(clickHeader(kList, 1));
    const int sortKey = g_gui->tableSortKey(kList);
    DataTable* list = table(kList);
    ASSERT_GE(list->rowCount, 3);
    const int target = static_cast<int>(g_gui->tableCellNumber(kList, list->rowCount, 3));
    // Scrolling to the end brings the last rows into view for the click, and gives Back a scroll
    // position to restore.
    g_gui->scrollTableToEnd(kList);
    frame();
    // Must be read before the click below, which replaces the page and its list.
    const int firstRow = g_gui->tableFirstVisibleRow(kList);
    int clicked = list->rowCount;
    // The last row may be the course already on show, and clicking it would not prove that another
    // page opens. The row above is used then, and the ASSERT on three rows ensures it exists. With
    // 20 rows and the current course in row 20, row 19 is clicked.
    if (target == course) clicked = list->rowCount - 1;
    const int other = static_cast<int>(g_gui->tableCellNumber(kList, clicked, 3));
    ASSERT_TRUE(clickCell(kList, clicked, 1));
    settle();
    ASSERT_EQ(g_screenId, kScreenCourseData);
    EXPECT_EQ(g_courseDataCourseId, other);
    // The loaded view is checked as well as the id, since the page draws from the view.
    EXPECT_EQ(g_courseView.id, other);
    EXPECT_EQ(g_subCourseTab, 1);

    // Back: the first course again, its list where it was.
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenCourseData);
    EXPECT_EQ(g_courseDataCourseId, course);
    // Back has to restore the list's scroll position along with the course.
    EXPECT_EQ(g_gui->tableFirstVisibleRow(kList), firstRow);
    (void)sortKey;

    // A record holder opens the horse's page; Back returns to the same course and tab.
    ASSERT_TRUE(clickCell(kCourseRecords, holderRow, 5));
    EXPECT_EQ(g_screenId, kScreenHorseData);
    // Read straight after the click, before settle() lets the new page run.
    EXPECT_EQ(g_handOver.id, holder);
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenCourseData);
    EXPECT_EQ(g_courseDataCourseId, course);
    EXPECT_EQ(g_courseDataTab, 1);
    // A distance without a record opens nothing.
    for (int d = v.minDistance; d <= v.maxDistance; ++d)
        if (v.courseRecord.bestTime[d] == 0) {
            // One such row is enough, so the loop ends here. If each distance has a record,
            // nothing is clicked.
            ASSERT_TRUE(clickCell(kCourseRecords, d - v.minDistance + 1, 5));
            EXPECT_EQ(g_screenId, kScreenCourseData);
            break;
        }
}

TEST_F(CourseData, OverallRecordsAreTheBestOfEveryCourse) {
    playDays(60);
    const int course = courseWithRecords();
    showCourse(course);
    clickPanelTab(8, 2);
    ASSERT_EQ(g_courseDataTab, 2);
    ASSERT_TRUE(g_gui->hasTable(kDistanceRecords));
    // Changing the tab must take the first tab's table away, not just add its own.
    EXPECT_FALSE(g_gui->hasTable(kCourseRecords));
    RacecourseView overall = view(course);
    // regionRecord is read from the view only after this call. The view also supplies the chosen
    // course's distance range, which sets the rows of the table.
    GameFacade::fillDistanceRecords(overall);
    // No course of the list holds a faster time than the overall record of the distance.
    for (int id : expectedList(false)) {
        const RacecourseView c = view(id);
        // Times over different obstacle kinds cannot be compared, so only courses of the same kind
        // take part.
        if (c.obstacleKind != overall.obstacleKind) continue;
        for (int d = overall.minDistance; d <= overall.maxDistance; ++d) {
            // Here 0 stands for no record. Left in, it would look like a time faster than any real
            // one and fail the comparison.
            if (c.courseRecord.bestTime[d] == 0) continue;
            EXPECT_LE(overall.regionRecord.bestTime[d], c.courseRecord.bestTime[d]) << c.name << " " << d << "f";
        }
    }
    int recordRow = 0, elsewhere = 0;
    for (int d = overall.minDistance; d <= overall.maxDistance; ++d) {
        const int row = d - overall.minDistance + 1;
        if (overall.regionRecord.bestTime[d] == 0) {
            EXPECT_EQ(cell(kDistanceRecords, row, 6), noRecord());
            continue;
        }
        EXPECT_EQ(cell(kDistanceRecords, row, 4),
                  GameFacade::raceTimeText(static_cast<std::uint32_t>(overall.regionRecord.bestTime[d])));
        if (recordRow == 0) recordRow = row;
        // Remembers the first row whose record was set at another course. It stays 0 when every
        // record belongs to this one, and the click test below is then left out.
        if (elsewhere == 0 && overall.regionRecord.recordCourse[d] != course) elsewhere = row;
    }
    ASSERT_NE(recordRow, 0);
    frame("course_data_distance_records.png");
    if (elsewhere != 0) {
        // The record's racecourse opens that course; Back returns here on the same tab.
        const int d = elsewhere - 1 + overall.minDistance;
        // The distance used above undoes the row formula: row 3 with a minimum of 5 gives 3 - 1 +
        // 5 = 7.
        ASSERT_TRUE(clickCell(kDistanceRecords, elsewhere, 6));
        settle();
        EXPECT_EQ(g_courseDataCourseId, overall.regionRecord.recordCourse[d]);
        ASSERT_TRUE(clickButton(kButtonBack));
        settle();
        EXPECT_EQ(g_courseDataCourseId, course);
        // The record's course was opened from tab 2, so Back must not fall back to tab 1.
        EXPECT_EQ(g_courseDataTab, 2);
    }
    g_courseDataTab = 1;
}

TEST_F(CourseData, MeetingsTabListsTheCoursesComingMeetings) {
    playDays(20);
    // Each course's rows from tomorrow on (a meeting line and a line per race), as the programme
    // names the meetings' courses.
    std::map<int, int> rows;
    const int home = GameFacade::homeRegion();
    RaceDayData day{};
    // Day 1 is today, so counting starts at 2. Days the facade has no programme for are passed
    // over.
    for (int d = 2; d <= GameFacade::programmeDayCount(); ++d) {
        if (!GameFacade::getProgrammeDay(d, &day)) continue;
        // A meeting with 7 races adds 8 to its course. Several meetings at one course add up,
        // because the map entry starts at 0 and is only ever increased.
        for (int m = 1; m <= day.meetingCount; ++m)
            rows[GameFacade::qualifiedId(home, day.meetings[m].courseId)] += 1 + day.meetings[m].raceCount;
    }
    int busy = 0, idle = 0;
    for (int n = 1; n <= GameFacade::regionCourseCount(home); ++n) {
        const int id = GameFacade::qualifiedId(home, n);
        // count() is used because rows[id] would insert an empty entry, and an idle course would
        // then look as if it had meetings.
        if (rows.count(id) != 0 && busy == 0) busy = id;
        if (rows.count(id) == 0 && idle == 0) idle = id;
    }
    ASSERT_NE(busy, 0) << "the programme has meetings";
    showCourse(busy);
    clickPanelTab(8, 3);
    ASSERT_EQ(g_courseDataTab, 3);
    ASSERT_TRUE(g_gui->hasTable(kMeetings));
    EXPECT_EQ(table(kMeetings)->rowCount, rows[busy]) << "a row per meeting and per race";
    EXPECT_NE(cell(kMeetings, 1, 1).find(GameFacade::courseName(busy)), std::string::npos) << cell(kMeetings, 1, 1);
    frame("course_data_meetings.png");
    if (idle != 0) {
        showCourse(idle);
        // showCourse() does not touch the tab, so the meetings tab chosen for the busy course must
        // still be open here.
        EXPECT_EQ(g_courseDataTab, 3);
        EXPECT_FALSE(g_gui->hasTable(kMeetings)) << "no meetings, no table";
    }
    // A foreign course of the same index as the busy home course shows its own meetings only.
    for (int r = 1; r <= GameFacade::regionCount(); ++r) {
        // The remainder strips the region from the id and leaves the course's number within it;
        // qualifiedId() then builds the id of the same number in region r. With a factor of 1000,
        // an id ending in 007 would leave 7.
        const int foreign = GameFacade::qualifiedId(r, busy % GameFacade::kRegionFactor);
        // The home region is already covered, and a region with fewer courses has none of that
        // number.
        if (r == home || GameFacade::regionCourseCount(r) < busy % GameFacade::kRegionFactor) continue;
        showCourse(foreign);
        if (rows.count(foreign) == 0) {
            EXPECT_FALSE(g_gui->hasTable(kMeetings)) << "region " << r;
        } else {
            ASSERT_TRUE(g_gui->hasTable(kMeetings)) << "region " << r;
            EXPECT_EQ(table(kMeetings)->rowCount, rows[foreign]) << "region " << r;
        }
    }
    g_courseDataTab = 1;
}

TEST_F(CourseData, SubCourseTabsShowEachLayout) {
    playDays(10);
    // A home course with a second flat layout.
    int course = 0;
    for (int n = 1; n <= GameFacade::regionCourseCount(GameFacade::homeRegion()) && course == 0; ++n) {
        const int id = GameFacade::qualifiedId(GameFacade::homeRegion(), n);
        // subCourseType() gives 0 when there is no such layout, so a non-zero answer for number 2
        // means a second one exists.
        if (GameFacade::subCourseType(id, 0, 2) != 0) course = id;
    }
    if (course == 0) GTEST_SKIP() << "no home course with two flat layouts";
    showCourse(course);
    FramedPanel* tabs = g_gui->findPanel(1);
    ASSERT_NE(tabs, nullptr);
    // Counts layouts from 1 up to the first 0, which is the number of tabs the panel must show.
    int count = 0;
    while (GameFacade::subCourseType(course, 0, count + 1) != 0) ++count;
    EXPECT_EQ(tabs->tabCount, count);
    clickPanelTab(1, 2);
    EXPECT_EQ(g_subCourseTab, 2);
    // A tab number is not a layout id: tab 2 is translated through subCourseType(), and that id is
    // what the view is fetched with.
    const int layout = GameFacade::subCourseType(course, 0, 2);
    EXPECT_EQ(g_subCourseId, layout);
    const RacecourseView expected = view(course, layout);
    EXPECT_EQ(g_courseView.surface, expected.surface);
    EXPECT_EQ(g_courseView.layoutPercent, expected.layoutPercent);
    frame("course_data_second_layout.png");
}

TEST_F(CourseData, ForeignCoursesBulletAndTheFirstDay) {
    // The first day: the page opens from the menu bar's reset on the home region's first course.
    findScreen(kScreenCourseData)->reset();
    g_gui->clearHistory();
    // Opened without handing over a course, so the page has to choose one itself. No day has been
    // played at this point.
    open(kScreenCourseData);
    settle();
    ASSERT_EQ(g_screenId, kScreenCourseData);
    EXPECT_EQ(g_courseDataCourseId, GameFacade::qualifiedId(GameFacade::homeRegion(), 1));
    ASSERT_TRUE(g_gui->hasTable(kCourseRecords));
    frame("course_data_first_day.png");
    // Off: foreign courses without records join the list.
    const int before = table(kList)->rowCount;
    // Switches off the raced-only filter. The row count has to be taken before this click to have
    // something to compare with.
    ASSERT_TRUE(clickBullet(30));
    settle();
    EXPECT_EQ(g_courseListRacedOnly, 0);
    EXPECT_EQ(table(kList)->rowCount, static_cast<int>(expectedList(false).size()));
    // Dropping a filter can only add courses; the counts are equal when the filter was hiding
    // none.
    EXPECT_GE(table(kList)->rowCount, before);
}

// Runs the same fixture on a world with both codes, through the bothCodes() override.
class CourseDataBothCodes : public CourseData {
protected:
    bool bothCodes() const override { return true; }
};

TEST_F(CourseDataBothCodes, TheFlatJumpsListChoosesTheCoursesListed) {
    if (!GameFacade::isCombinedSeason()) GTEST_SKIP() << "the season of both codes is not a combined one";
    showCourse(GameFacade::qualifiedId(GameFacade::homeRegion(), 1));
    ASSERT_NE(g_gui->findListBox(1), nullptr) << "a combined season offers the flat/jumps list";
    // Each choice lists the courses of that kind (foreign ones only when raced at).
    struct Case {
        int item;
        // These say which kinds a choice lets in: item 2 only jumps, item 1 only flat.
        bool flat, jumps;
    };
    for (const Case c : {Case{2, false, true}, Case{1, true, false}}) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(chooseListItem(1, c.item));
        settle();
        int expected = 0;
        for (int r = 1; r <= GameFacade::regionCount(); ++r)
            for (int n = 1; n <= GameFacade::regionCourseCount(r); ++n) {
                const RacecourseView v = view(GameFacade::qualifiedId(r, n));
                // Kind 0 needs flat and kind 1 needs jumps, while any other kind passes under both
                // choices. For item 2, a course of kind 0 gives false || false and is not counted.
                if ((c.flat || v.courseKind != 0) && (c.jumps || v.courseKind != 1) && v.showRecords != 0) ++expected;
            }
        ASSERT_TRUE(g_gui->hasTable(kList));
        EXPECT_EQ(table(kList)->rowCount, expected);
        for (int k = 1; k <= table(kList)->rowCount; ++k) {
            // An equal count could still hide a wrong course, so each row's own kind is checked
            // too.
            const RacecourseView v = view(static_cast<int>(g_gui->tableCellNumber(kList, k, 3)));
            EXPECT_TRUE(c.flat || v.courseKind != 0) << v.name;
            EXPECT_TRUE(c.jumps || v.courseKind != 1) << v.name;
        }
    }
    frame("course_data_both_codes.png");
}

// Layouts 1 and 2: the page in a child under a display of each size.
TEST(CourseDataLayouts, PageInLayoutsOneAndTwo) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    // The variable is set only for a child process. Without this check, a child that ran this test
    // would start children of its own.
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    // Each display gets its own process, and an exit code of 0 is what counts as a pass.
    for (const screentest::LayoutDisplay& c : {screentest::kLayoutDisplays[1], screentest::kLayoutDisplays[2]})
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "CourseDataLayoutChild.DISABLED_PageInThisLayout"), 0)
            << "layout " << c.layout;
}

// Adds nothing to the fixture; it gives the child test a suite name of its own, which the parent
// uses to select it.
class CourseDataLayoutChild : public CourseData {};

// GoogleTest leaves out tests with the DISABLED_ prefix unless told otherwise, so this one does
// not run in the parent's normal pass.
TEST_F(CourseDataLayoutChild, DISABLED_PageInThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through CourseDataLayouts";
    // If the window came up in another layout, the size checks below would pass or fail for the
    // wrong page.
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    playDays(30);
    showCourse(courseWithRecords());
    for (int id : {kList, kCourseRecords}) {
        DataTable* t = table(id);
        ASSERT_NE(t, nullptr);
        // The right and bottom edges must lie within the game area; a table that spills over would
        // be cut off.
        EXPECT_LE(t->x + t->width, g_gameWidth) << id;
        EXPECT_LE(t->y + t->height, g_gameHeight) << id;
    }
    frame(std::string("course_data_layout_") + expected + ".png");
    clickPanelTab(8, 2);
    frame(std::string("course_data_distance_layout_") + expected + ".png");
    g_courseDataTab = 1;
}

}  // namespace

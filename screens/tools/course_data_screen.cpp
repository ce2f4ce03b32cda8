/*
 * Lists the racecourses of four regions in one table and lays out the record of the clicked one
 * beside it. Setup refills g_courseRows in table order, so table row n is element n - 1. A click
 * stores its row number in g_shownCourse and asks for a rebuild, and it is the next setup that
 * draws the details. The trainers' and jockeys' pages share none of this state; they draw a title
 * and back buttons.
 */
#include "screens/tools/course_data_screen.h"

#include <memory>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/course_view.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/bet_table_cells.h"

namespace {

using namespace betcells;

constexpr std::int32_t kTitleFont = 34;
constexpr std::int32_t kRegions = 4;

// A course by its region, 1 to 4, and its number within that region, from 1;
// GameFacade::qualifiedId joins the two into the world id.
struct CourseRow {
    std::int32_t region = 0;
    std::int32_t index = 0;
};
std::vector<CourseRow> g_courseRows;
// It is not reset when the rows are rebuilt, so each use checks it against the current row count
// first.
std::int32_t g_shownCourse = 0;   // row in g_courseRows, 0 none

void drawTitle(const char* text) {
    g_gui->beginOffscreen();
    g_gui->setFont(kTitleFont);
    g_gui->drawTextAt(text, 280, 14);
}

// The last argument is an item number, not the number to show. Items count from 1, so in a list
// that starts at 0, item 4 reads 3.
void addNumberList(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t first, std::int32_t last, std::int32_t item) {
    g_gui->addListBox(1, id, 0, 255, x, y, 4, "", 0, 0, 0, 0, false);
    for (std::int32_t n = first; n <= last; ++n) g_gui->addListBoxItem(n - first + 1, std::to_string(n).c_str(), 0);
    g_gui->selectListBoxItem(id, item);
}

void labelled(const char* label, std::int32_t y) {
    g_gui->setFont(kTitleFont);
    g_gui->drawTextAt(label, 200, y);
}

// Draws nothing if the course cannot be read. The lines are 60 pixels apart from y 70 down, so a
// new line pushes down the ones below it.
void addCourseDetails(const CourseRow& row) {
    auto view = std::make_unique<RacecourseView>();
    if (!GameFacade::getCourseView(*view, GameFacade::qualifiedId(row.region, row.index), 0, row.region)) return;
    const std::int32_t x = 460;
    std::int32_t y = 70;
    labelled("Name:", y);
    g_gui->addInputField(1, kCourseNameField, 0, x, y, 1, "", 30, true, true, true, 0, 0, 17, false);
    g_gui->setInputFieldText(kCourseNameField, view->name);
    y += 60;
    labelled("Location:", y);
    g_gui->addListBox(1, kCourseRegionList, 0, 255, x, y, 4, "", 0, 0, 40, 0, false);
    g_gui->addListBoxItem(1, "None", 0);
    for (std::int32_t r = 1; r <= kRegions; ++r) g_gui->addListBoxItem(r + 1, GameFacade::regionName(r), 0);
    // Item 1 is "None", so region 3 is item 4.
    g_gui->selectListBoxItem(kCourseRegionList, view->region + 1);
    y += 60;
    labelled("Surface:", y);
    g_gui->addListBox(1, kCourseSurfaceList, 0, 255, x, y, 4, "", 0, 0, 0, 0, false);
    g_gui->addListBoxItem(1, "Turf", 0);
    g_gui->addListBoxItem(2, "Dirt", 0);
    g_gui->selectListBoxItem(kCourseSurfaceList, view->isTurf ? 1 : 2);
    y += 60;
    labelled("Direction:", y);
    g_gui->addListBox(1, kCourseDirectionList, 0, 255, x, y, 4, "", 0, 0, 40, 0, false);
    g_gui->addListBoxItem(1, "Left handed", 0);
    g_gui->addListBoxItem(2, "Right handed", 0);
    g_gui->addListBoxItem(3, "Figure of eight", 0);
    // Stored values 0 to 2 become items 1 to 3; a value outside that range shows as the first
    // item.
    g_gui->selectListBoxItem(kCourseDirectionList, view->direction >= 0 && view->direction <= 2 ? view->direction + 1 : 1);
    y += 60;
    labelled("Draw:", y);
    g_gui->addListBox(1, kCourseDrawList, 0, 255, x, y, 4, "", 0, 0, 0, 0, false);
    g_gui->addListBoxItem(1, "None", 0);
    g_gui->addListBoxItem(2, "High", 0);
    g_gui->addListBoxItem(3, "Low", 0);
    g_gui->selectListBoxItem(kCourseDrawList, view->directionB >= 0 && view->directionB <= 2 ? view->directionB + 1 : 1);
    y += 60;
    labelled("effect:", y);
    // The stored value is used directly as the item number: 1 shows 0 and 10 shows 9. Anything
    // outside 1 to 10 falls back to item 1.
    addNumberList(kCourseDrawEffectList, x, y, 0, 9, view->layoutValueC >= 1 && view->layoutValueC <= 10 ? view->layoutValueC : 1);
    const bool limited = view->maxDistance > 0;
    g_gui->setFont(kTitleFont);
    g_gui->drawTextAt("up to:", x + 120, y);
    // A maxDistance of 12 picks item 8, which reads 7. With no limit, or one of 4 or less, item 1
    // is picked, which reads 0.
    addNumberList(kCourseLimitList, x + 240, y, 0, 20, limited && view->maxDistance - 4 >= 1 ? view->maxDistance - 4 : 1);
    y += 60;
    labelled("Straight course:", y);
    // Shifted by 4 in the same way: 9 picks item 5, which reads 4. The test up to 13 matches the
    // list's thirteen items, and a course without a maxDistance shows item 1 whatever its
    // layoutValueD.
    addNumberList(kCourseStraightList, x, y, 0, 12,
                  limited && view->layoutValueD - 4 >= 1 && view->layoutValueD - 4 <= 13 ? view->layoutValueD - 4 : 1);
}

}  // namespace

// Gives 0 as well when the stored row lies beyond the present list, for instance before the first
// setup has filled it.
std::int32_t shownCourseId() {
    if (g_shownCourse < 1 || g_shownCourse > static_cast<std::int32_t>(g_courseRows.size())) return 0;
    const CourseRow& row = g_courseRows[static_cast<std::size_t>(g_shownCourse - 1)];
    return GameFacade::qualifiedId(row.region, row.index);
}

void racecourseEditScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawTitle("Racecourse data edit");
    addBackButtons(60);
    g_courseRows.clear();
    // The table takes its row count from this list, so it has to be complete before addTable.
    // Courses come region by region, and the handler relies on that same order.
    for (std::int32_t r = 1; r <= kRegions; ++r)
        for (std::int32_t i = 1; i <= GameFacade::regionCourseCount(r); ++i) g_courseRows.push_back({r, i});
    g_gui->addTable(kCoursesTable, 2, 1, 11, 58, 155, 700, static_cast<std::int32_t>(g_courseRows.size()), 1, rowHeight(), 0,
                    false, 0, 0, 255, 0, 0, false, 0);
    defineColumns({120}, {1}, false);
    g_gui->setTableCaption(guiTextOr(169, "Racecourses"), 0, false);
    const std::int32_t home = GameFacade::homeRegion();
    std::int32_t n = 0;
    for (const CourseRow& row : g_courseRows) {
        ++n;
        std::string name = GameFacade::courseNameIn(row.region, row.index);
        if (row.region != home) name += std::string(" ") + GameFacade::regionShortName(row.region);
        g_gui->setTableCellText(n, 1, name.c_str());
    }
    g_gui->drawTable(kCoursesTable);
    // After the loop n is the row count, so a stored row past the end simply shows no details.
    if (g_shownCourse >= 1 && g_shownCourse <= n) addCourseDetails(g_courseRows[static_cast<std::size_t>(g_shownCourse - 1)]);
}

ScreenId racecourseEditScreenHandle() {
    if (!g_gui) return kResultStay;
    const FrameInput& in = g_frameInput;
    // The row test leaves out the header row 0 and keeps the stored row inside g_courseRows.
    if (in.table == kCoursesTable && in.column == 1 && in.row >= 1 && in.row <= static_cast<std::int32_t>(g_courseRows.size())) {
        g_shownCourse = in.row;
        return kResultRebuild;
    }
    return kResultStay;
}

void trainersEditScreenSetup() {
    if (!g_gui) return;
    drawTitle("Trainers data edit");
    addBackButtons(60);
}

void jockeysEditScreenSetup() {
    if (!g_gui) return;
    drawTitle("Jockeys data edit");
    addBackButtons(60);
}

// The back buttons are not handled here, so the answer is to stay on the page.
ScreenId peopleEditScreenHandle() { return kResultStay; }

// The racecourse data page. The shown course, sub-course and tab travel in the screen's return
// state, so that Back walks back through the courses viewed; a new course is pushed on the
// history rather than replacing the page.
#include "screens/info/course_data_screen.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/declarations_screen.h"
#include "screens/stable/stable_menu_state.h"

// Builds the page of one racecourse beside a list of courses: its layouts, facts, portrait,
// records and coming meetings. Setup settles which course and layout to show, fills the shared
// g_courseView from them, and then draws the panels that read that view. The handler turns a click
// into changed globals and asks for a rebuild, pushes a new page, or hands a horse over. The
// globals are copied into the screen's return state around each handled input, because setup takes
// the course from there first.
std::int32_t g_courseDataCourseId = 0;
std::int32_t g_courseDataTab = 1;
// First visible row of the course list, read from the table at each handled frame and put back by
// setup, so that a rebuild does not jump to the top.
std::int32_t g_courseListScrollRow = 0;
std::uint8_t g_courseListRacedOnly = 1;
// Set once the flat/jumps choice has been taken from a course. Until resetCourseDataView() clears
// it, later courses leave the player's own choice alone.
std::uint8_t g_courseListInitDone = 0;
std::uint8_t g_courseListFlat = 1, g_courseListJumps = 1;
// 1 shows the two-year-olds' records, 0 the general ones. The value survives a visit to a course
// with obstacles, where recordSet() ignores it.
std::int32_t g_courseRecordsMode = 0;

namespace {

using betcells::icon;
using betcells::money;

constexpr std::int32_t kSubCoursePanel = 1, kRecordsPanel = 8, kPortraitPanel = 9;
constexpr std::int32_t kListTable = 1, kCourseRecordsTable = 3, kMeetingsTable = 4, kDistanceRecordsTable = 5,
                       kPortraitTable = 10;
constexpr std::int32_t kRecordsBullet = 1, kRacedOnlyBullet = 30;
constexpr std::int32_t kKindList = 1, kKindListRoom = 26;
constexpr std::int32_t kTurfIcon = 317, kDirtIcon = 318, kJumpsIcon = 314;
constexpr std::int32_t kFactsFont = 49;
constexpr std::int32_t kBulletPicture = 5, kBulletFont = 17, kBulletHoverFont = 14;
// The panels' tab font, and a tab's room beside its label (icon and ends).
constexpr std::int32_t kPanelTabFont = 25, kTabRoom = 44;
constexpr std::int32_t kFactsTop = 120;
constexpr std::int32_t kLastLayoutType = 10, kFirstDirtType = 4, kFirstHurdlesType = 6, kFirstFencesType = 8;
// Return state words.
enum Word { kCourseWord, kSubCourseWord, kSubTabWord, kListRowWord };

// One row of the course list, with the view that the filter and the drawing both use, so that it
// is fetched once per course.
struct ListedCourse {
    std::int32_t id = 0;
    RacecourseView view{};
};
// The listed courses by row tag (row 0 empty), and the record holders and courses of the tables.
std::vector<ListedCourse> g_listed;

std::string text(std::int32_t number, const char* fallback) { return guiTextOr(number, fallback); }

bool flatGame() { return GameFacade::hasFlatRacing(); }
bool jumpsGame() { return GameFacade::hasJumpsRacing(); }

bool fillView(RacecourseView& out, std::int32_t course, std::int32_t layout) {
    return GameFacade::getCourseView(out, course, layout, 0);
}

// A failed fill leaves an empty view, so nothing of the previously shown course remains in it.
void refillShown() {
    if (!fillView(g_courseView, g_courseDataCourseId, g_subCourseId)) g_courseView = RacecourseView{};
}

void addTable(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t rows,
              std::int32_t columns) {
    g_gui->addTable(id, 2, 1, x, y, width, height, rows, columns, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
}

// The layout types of a course's layouts (any family).
std::vector<std::int32_t> layoutTypes(std::int32_t course) {
    std::vector<std::int32_t> types;
    for (std::int32_t n = 1; n <= kLastLayoutType; ++n) {
        const std::int32_t t = GameFacade::subCourseType(course, 2, n);
        if (t == 0) break;
        types.push_back(t);
    }
    return types;
}

// Kind 0 needs the flat choice and kind 1 the jumps choice; other kinds pass both tests. With flat
// on and jumps off, kinds 0 and 2 stay and kind 1 goes. The raced-only option then also requires
// showRecords.
bool listed(const RacecourseView& c) {
    return (g_courseListFlat != 0 || c.courseKind != 0) && (g_courseListJumps != 0 || c.courseKind != 1) &&
           (g_courseListRacedOnly == 0 || c.showRecords != 0);
}

std::int32_t listTableHeight() {
    const std::int32_t layout = g_gui->screenClass();
    // The portrait panel's caption sits above it, just below the list.
    return layout == 1 ? 304 : layout == 2 ? 656 : 346;
}

void drawCourseList() {
    // The flat/jumps list goes under the course list, which gives up a row's room for it.
    const bool kindList = GameFacade::isCombinedSeason();
    // The list starts at 116. A height of 346 less 26 is 320, so it ends at 436 and the list box
    // below it goes at 438.
    const std::int32_t listHeight = listTableHeight() - (kindList ? kKindListRoom : 0);
    if (kindList) {
        g_gui->addListBox(4, kKindList, 0, 255, 11, 116 + listHeight + 2, 0, "Flat/Jumps", 0, 0, 0, 0, false);
        g_gui->addListBoxItem(1, "Flat only", 0);
        g_gui->addListBoxItem(2, "Jumps only", 0);
        g_gui->addListBoxPlaceholder(3, "Flat/Jumps");
        // Exactly one code switched on selects its own item; otherwise the placeholder stands for
        // both.
        const std::int32_t item = g_courseListFlat != 0 && g_courseListJumps == 0   ? 1
                                  : g_courseListJumps != 0 && g_courseListFlat == 0 ? 2
                                                                                    : 3;
        g_gui->selectListBoxItem(kKindList, item);
    } else if (flatGame()) {
        g_courseListJumps = 0;
    }
    // A game with a single code overrides the stored choice, which may come from a game of another
    // kind and would otherwise hide the courses this one uses.
    if (!flatGame()) g_courseListJumps = 1, g_courseListFlat = 0;
    else if (!jumpsGame()) g_courseListFlat = 1, g_courseListJumps = 0;

    // The empty entry 0 makes an index equal to a table row, which starts at 1. The click handler
    // relies on this, so sorting or filtering must keep both in step. The count below leaves that
    // entry out.
    g_listed.assign(1, ListedCourse{});
    for (std::int32_t r = 1; r <= GameFacade::regionCount(); ++r)
        for (std::int32_t n = 1; n <= GameFacade::regionCourseCount(r); ++n) {
            ListedCourse c;
            c.id = GameFacade::qualifiedId(r, n);
            if (fillView(c.view, c.id, 0) && listed(c.view)) g_listed.push_back(c);
        }
    const std::int32_t count = static_cast<std::int32_t>(g_listed.size()) - 1;
    addTable(kListTable, 11, 116, 155, listHeight, count, 3);
    g_gui->defineTableColumn(1, 125, 0xFFFFFFFF, true, true, 133, 0, true, true, 0, 0, 0);
    g_gui->defineTableColumn(2, 80, 0xFFFFFFFF, false, true, 0, 0, true, true, 0, 0, 0);
    g_gui->defineTableColumn(3, 0, 0xFFFFFFFF, false, false, 0, 0, true, false, 0, 0, 0);
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s (%i)", text(169, "Racecourses").c_str(), count);
    g_gui->setTableCaption(caption, 0, false);
    const std::int32_t home = GameFacade::homeRegion();
    for (std::int32_t k = 1; k <= count; ++k) {
        const ListedCourse& c = g_listed[static_cast<std::size_t>(k)];
        g_gui->setTableCellText(k, 1, c.view.name);
        putCountryFlagCell(k, 1, c.view.region, home);
        bool turf = false, dirt = false, obstacles = false;
        // Types below 4 are turf, 4 and 5 dirt, and 6 upwards obstacles. A course with types 2 and
        // 8 gets the turf icon in a game with flat racing and the jumps icon in one with jumps
        // racing.
        for (std::int32_t t : layoutTypes(c.id)) {
            turf = turf || t < kFirstDirtType;
            dirt = dirt || (t >= kFirstDirtType && t < kFirstHurdlesType);
            obstacles = obstacles || t >= kFirstHurdlesType;
        }
        if (turf && flatGame()) icon(kTurfIcon, k, 2);
        if (dirt && flatGame()) icon(kDirtIcon, k, 2);
        if (obstacles && jumpsGame()) icon(kJumpsIcon, k, 2);
        g_gui->setTableCellNumber(k, 3, c.id);
    }
    g_gui->drawTable(kListTable);
}

// The first setup with a course takes the list's flat/jumps choice from it.
void initListFromCourse() {
    if (g_courseListInitDone != 0 || g_courseDataCourseId == 0) return;
    // Without flat racing the default layout is a fences one, so that the view is filled for a
    // layout of the right code.
    if (!flatGame() && g_subCourseId == 0) g_subCourseId = kFirstFencesType;
    refillShown();
    if (!GameFacade::isCombinedSeason()) {
        g_courseListInitDone = 1;
        return;
    }
    const bool flat = g_courseView.obstacleKind == 0;
    g_courseListFlat = flat ? 1 : 0;
    g_courseListJumps = flat ? 0 : 1;
    g_courseListInitDone = 1;
}

// A table without rows serves as the frame, with the course's name as its caption. A bullet id of
// 0 leaves the raced-only option out and shortens the frame: a picture height of 210 gives 235
// with the option and 215 without.
void drawPortraitPanel(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t bullet,
                       std::int32_t tableId) {
    const std::int32_t panelHeight = height + (bullet != 0 ? 25 : 5);
    addTable(tableId, x, y, width, panelHeight, 0, 1);
    g_gui->defineTableColumn(1, width, 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
    g_gui->setTableCaption(g_courseView.name, 0, false);
    g_gui->drawTable(tableId);
    g_gui->beginOffscreen();
    g_gui->drawImageFit(coursePortraitPath(g_courseView).c_str(), x + 2, y + 2, width - 4, height, 255);
    char flag[48];
    std::snprintf(flag, sizeof flag, "gfx//icons//n%i.png", g_courseView.region);
    g_gui->drawImage(flag, 130, x + 12, y + 8, 0, 255, 255, 255, nullptr, false);
    if (bullet == 0) return;
    g_gui->addBullet(kBulletPicture, bullet, 0, 255, x + 8, y + height + 4, 4, false, "Only include foreign courses if raced",
                     1, 0, 0, kBulletFont, kBulletHoverFont, 0, 0, 0);
    g_gui->setBulletSelected(bullet, g_courseListRacedOnly != 0);
}

// Reads g_courseView, so refillShown() has to come first. The map's file name is made from the
// region's tag and the course's name, with " jumps" added for a layout with obstacles; renaming a
// course therefore means renaming its picture.
void drawCourseFacts() {
    const std::int32_t y = kFactsTop;
    drawSubCourseTabs(kSubCoursePanel, 178, y, 821, 102, 220);
    g_gui->beginOffscreen();
    const std::string map = std::string("gfx//race//tracks_") + GameFacade::regionTag(g_courseView.region) + "//" +
                            g_courseView.name + (g_courseView.hasObstacles ? " jumps" : "") + ".png";
    g_gui->drawImage(map.c_str(), 130, 186, y + 6, 0, 255, 255, 255, nullptr, false);
    g_gui->setFont(kFactsFont);
    char line[256];
    std::snprintf(line, sizeof line, "%s:  %i%s", text(166, "Winning favourites").c_str(), g_courseView.layoutPercent,
                  text(581, "%").c_str());
    g_gui->drawTextAt(line, 388, y + 8);
    std::snprintf(line, sizeof line, "%s:  %s", text(167, "Surface").c_str(),
                  g_courseView.surfaceText ? g_courseView.surfaceText : "");
    g_gui->drawTextAt(line, 388, y + 26);
    // A limit of 0 means that there is none to show, and the line is left out.
    if (g_courseView.fieldLimit != 0) {
        std::snprintf(line, sizeof line, "Field limit: %i runners", static_cast<int>(g_courseView.fieldLimit));
        g_gui->drawTextAt(line, 388, y + 44);
    }
    if (g_courseView.description != nullptr)
        g_gui->drawTextBox(g_courseView.description, 410, y + 62, 973, y + 100);
}

// A layout with obstacles gets no bullet. The handler checks that the bullet exists before reading
// it, which keeps the stored mode intact for the next flat layout.
void recordsModeBullet(std::int32_t x, std::int32_t y) {
    if (g_courseView.hasObstacles) return;
    // Right of the table's caption.
    g_gui->addBullet(kBulletPicture, kRecordsBullet, 0, 255, x + 300, y - 34, 4, false,
                     text(177, "Two-year-olds' records").c_str(), 1, 0, 0, kBulletFont, kBulletHoverFont, 0, 0, 0);
    g_gui->setBulletSelected(kRecordsBullet, g_courseRecordsMode == 1);
}

std::int32_t recordSet() { return g_courseView.hasObstacles ? 0 : g_courseRecordsMode; }

// Record arrays are indexed by whole furlongs, so the index is itself the distance. Without a text
// from the facade, 10 becomes "10f".
std::string distance(std::int32_t furlongs) {
    const char* d = GameFacade::distanceText(static_cast<float>(furlongs));
    return d ? d : std::to_string(furlongs) + "f";
}

std::string timeText(std::int32_t ms) {
    const char* t = GameFacade::raceTimeText(static_cast<std::uint32_t>(ms));
    return t ? t : "";
}

// Column 1 is left alone, as it already holds the distance.
void noRecord(std::int32_t row, std::int32_t lastColumn) {
    const std::string none = text(237, "-");
    for (std::int32_t c = 2; c <= lastColumn; ++c) g_gui->setTableCellText(row, c, none.c_str());
}

// One row for each furlong from the shortest to the longest distance, with or without a record.
// With distances 5 to 20 there are 16 rows, and 8 furlongs is on row 4. recordAt() undoes this
// numbering, so the two must change together.
void drawCourseRecords(std::int32_t x, std::int32_t y) {
    const std::int32_t first = g_courseView.minDistance, last = g_courseView.maxDistance;
    addTable(kCourseRecordsTable, x, y, 500, g_gameHeight - 360, last - first + 1, 5);
    // Distances such as "1 mile 2 furlongs" need the wider first column.
    betcells::defineColumns({110, 50, 85, 85, 160}, {5}, true);
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s %s", text(171, "Course records:").c_str(), g_courseView.name);
    g_gui->setTableCaption(caption, 0, false);
    betcells::setHeaders(kCourseRecordsTable, {219, 176, 234, 229, 221}, {"Dist", "Year", "Average", "Record", "Horse"});
    const CourseRecordArrays& set = recordSet() == 1 ? g_courseView.courseRecord2 : g_courseView.courseRecord;
    for (std::int32_t d = first; d <= last; ++d) {
        const std::int32_t row = d - first + 1;
        g_gui->setTableCellText(row, 1, distance(d).c_str());
        // A best time of 0 marks a distance without a record; its year and holder are not read.
        if (set.bestTime[d] == 0) {
            noRecord(row, 5);
            continue;
        }
        g_gui->setTableCellText(row, 2, std::to_string(set.year[d]).c_str());
        g_gui->setTableCellText(row, 3, timeText(set.detail[d]).c_str());
        g_gui->setTableCellText(row, 4, timeText(set.bestTime[d]).c_str());
        const char* name = GameFacade::horseName(static_cast<std::uint32_t>(set.holder[d]));
        g_gui->setTableCellText(row, 5, name ? name : "");
    }
    g_gui->drawTable(kCourseRecordsTable);
    recordsModeBullet(x, y);
}

const char* obstacleTag(std::int32_t kind) { return kind == 1 ? "(fences)" : kind == 2 ? "(hurdles)" : "(flat)"; }

// A copy of the shown view with the overall distance records added. It outlives the drawing
// because recordAt() looks up the clicked holder and course in it afterwards.
RacecourseView g_distanceView{};

const RegionRecordArrays& distanceSet() {
    return recordSet() == 1 ? g_distanceView.region0Record : g_distanceView.regionRecord;
}

void drawDistanceRecords(std::int32_t x, std::int32_t y) {
    const bool wide = g_gui->screenClass() != 0;
    // The copy comes first, since fillDistanceRecords() works on the view it is given and
    // g_courseView should keep what the other panels use.
    g_distanceView = g_courseView;
    GameFacade::fillDistanceRecords(g_distanceView);
    const std::int32_t first = g_courseView.minDistance, last = g_courseView.maxDistance;
    addTable(kDistanceRecordsTable, x + (wide ? 100 : 0), y, wide ? 680 : 580, g_gameHeight - 360, last - first + 1, 6);
    if (wide) betcells::defineColumns({110, 60, 85, 90, 190, 145}, {5, 6}, true);
    else betcells::defineColumns({100, 45, 75, 75, 150, 135}, {5, 6}, true);
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s %s", text(173, "Overall distance records").c_str(),
                  obstacleTag(g_courseView.obstacleKind));
    g_gui->setTableCaption(caption, 0, false);
    betcells::setHeaders(kDistanceRecordsTable, {219, 176, 234, 229, 221, 58},
                         {"Dist", "Year", "Average", "Record", "Horse", "Racecourse"});
    const RegionRecordArrays& set = distanceSet();
    const std::int32_t home = GameFacade::homeRegion();
    for (std::int32_t d = first; d <= last; ++d) {
        const std::int32_t row = d - first + 1;
        g_gui->setTableCellText(row, 1, distance(d).c_str());
        if (set.bestTime[d] == 0) {
            noRecord(row, 6);
            continue;
        }
        g_gui->setTableCellText(row, 2, std::to_string(set.recordYear[d]).c_str());
        g_gui->setTableCellText(row, 3, timeText(set.averageTime[d]).c_str());
        g_gui->setTableCellText(row, 4, timeText(set.bestTime[d]).c_str());
        // A name stored with the record goes before the name looked up by the holder's id.
        const char* holder = set.holderName[d] ? set.holderName[d]
                                               : GameFacade::horseName(static_cast<std::uint32_t>(set.holderId[d]));
        g_gui->setTableCellText(row, 5, holder ? holder : "");
        RacecourseView at{};
        // A course that cannot be read leaves its cell blank, while the rest of the row stays
        // filled.
        if (!fillView(at, set.recordCourse[d], 0)) continue;
        // In the two-year-olds' mode a course abroad has its region's short name after its own; in
        // the general mode the flag helper is given the region instead.
        if (g_courseRecordsMode == 1 && at.region != home) {
            const std::string name = std::string(at.name) + " " + GameFacade::regionShortName(at.region);
            g_gui->setTableCellText(row, 6, name.c_str());
        } else {
            g_gui->setTableCellText(row, 6, at.name);
            if (g_courseRecordsMode == 0) putCountryFlagCell(row, 6, at.region, home);
        }
    }
    g_gui->drawTable(kDistanceRecordsTable);
    recordsModeBullet(x + (wide ? 100 : 0), y);
}

// The off time of a race of a later day (the facade's off-time text reads today's card).
std::string offTime(std::int32_t meeting, std::int32_t race, std::int32_t slotKind) {
    std::int32_t minutes = 0;
    const std::int32_t hour = GameFacade::raceHourMinute(meeting, race, slotKind, minutes);
    char text[16];
    std::snprintf(text, sizeof text, "%i:%02i", hour, minutes);
    return text;
}

// This month's meetings at the course from tomorrow on; no table without one.
void drawMeetings(std::int32_t x, std::int32_t y) {
    struct Row {
        std::string text, prize;
        bool meeting = false;
    };
    std::vector<Row> rows;
    auto day = std::make_unique<RaceDayData>();
    const std::int32_t home = GameFacade::homeRegion();
    // Programme day 1 is today, so the search starts at 2. The prizes are asked for by days from
    // today, which is why day 2 is passed on as 1.
    for (std::int32_t d = 2; d <= GameFacade::programmeDayCount(); ++d) {
        // The same block is reused for each day, so the count of the day before is cleared first.
        day->meetingCount = 0;
        if (!GameFacade::getProgrammeDay(d, day.get())) continue;
        DayPreview prizes{};
        GameFacade::getDayRaceCardsFromToday(d - 1, &prizes);
        // Meetings and races are counted from 1, and entry 0 of the arrays is not used. The second
        // test keeps the index within the block whatever the count says.
        for (std::int32_t m = 1; m <= day->meetingCount && m < kBlockMeetingEntries; ++m) {
            const RaceDayMeeting& meeting = day->meetings[m];
            // Meetings of the programme name their course within the home region.
            if (GameFacade::qualifiedId(home, meeting.courseId) != g_courseView.id) continue;
            const char* name = GameFacade::courseName(meeting.courseId);
            rows.push_back({windowDateText(d) + "     " + (name ? name : "") + ".", "", true});
            for (std::int32_t r = 1; r <= meeting.raceCount && r < kBlockRaceEntries; ++r) {
                const RaceDayRace& race = meeting.races[r];
                const std::string off = offTime(m, r, meeting.timeSlotKind);
                const char* title = GameFacade::raceBlockTitleText(&race, meeting.courseId, race.raceName, true);
                // Prizes lie in one flat array with nine places to a meeting: race 3 of meeting 2
                // is at 9 * 2 + 3 = 21. A place beyond the array counts as 0, which leaves the
                // prize cell empty.
                const std::int32_t slot = 9 * m + r;
                const std::int32_t prize = slot < kPreviewRaceEntries ? prizes.prize[slot] : 0;
                rows.push_back({"  " + off + "   " + (title ? title : "") + ".",
                                prize > 0 ? money(prize) : std::string(), false});
            }
        }
    }
    if (rows.empty()) return;
    const std::int32_t count = static_cast<std::int32_t>(rows.size());
    addTable(kMeetingsTable, x, y, 600, g_gameHeight - 360, count, 3);
    betcells::defineColumns({480, 100, 0}, {}, false);
    char caption[128];
    std::snprintf(caption, sizeof caption, "%s %s (%s)", text(172, "Meetings at").c_str(), g_courseView.name,
                  text(175, "this month").c_str());
    g_gui->setTableCaption(caption, 0, false);
    betcells::setHeaders(kMeetingsTable, {174, 211, 1}, {"Race", "Prize", ""});
    for (std::int32_t k = 1; k <= count; ++k) {
        // Unlike g_listed, these rows have no empty first entry, so table row k is element k - 1.
        const Row& row = rows[static_cast<std::size_t>(k - 1)];
        g_gui->setTableCellText(k, 1, row.text.c_str());
        if (!row.prize.empty()) g_gui->setTableCellText(k, 2, row.prize.c_str());
    }
    g_gui->drawTable(kMeetingsTable);
}

void drawRecordPanel() {
    const std::int32_t width = g_gameWidth - 360;
    char first[96], third[96];
    std::snprintf(first, sizeof first, "Racecource records for %s.", g_courseView.name);
    std::snprintf(third, sizeof third, "This months meetings at %s.", g_courseView.name);
    const char* second = "Overall distance records.";
    // A long course name would push the last tab past the panel: the tabs then go without it.
    g_gui->setFont(kPanelTabFont);
    // The panel's font is set before measuring, as the widths depend on it. At a game width of
    // 1024 the panel is 664 wide; three tabs take 3 * 44 = 132 beside their labels, so labels of
    // more than 532 together are replaced by the short ones.
    if (g_gui->textWidth(first) + g_gui->textWidth(second) + g_gui->textWidth(third) + 3 * kTabRoom > width) {
        std::snprintf(first, sizeof first, "Racecource records.");
        std::snprintf(third, sizeof third, "This months meetings.");
    }
    g_gui->addFramedPanel(kRecordsPanel, 2, 345, 280, width, g_gameHeight - 300, "", 255, false);
    g_gui->addPanelTab(1, first, 166, true);
    g_gui->addPanelTab(2, second, 166, true);
    g_gui->addPanelTab(3, third, 177, true);
    g_gui->selectPanelTab(g_courseDataTab, kRecordsPanel);
    // Any tab value other than 2 or 3 shows the course records. One table is built per setup,
    // which is why the handler checks the table's id before using a row.
    if (g_courseDataTab == 2) drawDistanceRecords(380, 320);
    else if (g_courseDataTab == 3) drawMeetings(380, 320);
    else drawCourseRecords(380, 320);
}

// The record at the clicked row of a record table: its holder and course; none without one.
struct ClickedRecord {
    std::int32_t holder = 0, course = 0;
};
// Turns a row back into a distance: with a shortest distance of 5, row 4 is 4 - 1 + 5 = 8
// furlongs. Rows outside the distances or the arrays give an empty result, as does a distance
// without a record. The set is chosen as it was for drawing, so the click finds the record that
// was shown.
ClickedRecord recordAt(std::int32_t table, std::int32_t row) {
    const std::int32_t d = row - 1 + g_courseView.minDistance;
    if (row < 1 || d > g_courseView.maxDistance || d >= kCourseViewDistances) return {};
    if (table == kCourseRecordsTable) {
        const CourseRecordArrays& set = recordSet() == 1 ? g_courseView.courseRecord2 : g_courseView.courseRecord;
        return set.bestTime[d] != 0 ? ClickedRecord{set.holder[d], g_courseView.id} : ClickedRecord{};
    }
    const RegionRecordArrays& set = distanceSet();
    return set.bestTime[d] != 0 ? ClickedRecord{set.holderId[d], set.recordCourse[d]} : ClickedRecord{};
}

// Shows another course as a new page on the history, so that Back returns to this one.
ScreenId showCourse(std::int32_t course) {
    g_screenState.selection[kListRowWord] = g_courseListScrollRow;
    pushScreen(kScreenCourseData);
    g_courseDataCourseId = course;
    g_subCourseId = 0;
    g_subCourseTab = 1;
    return kResultStay;
}

}  // namespace

// The limits are tested from the highest down, so the order matters: 9 is a jumps course, 7
// hurdles, 5 dirt and 3 turf. With the fences test last, 9 would be labelled hurdles.
const char* subCourseLabel(std::int32_t layoutId) {
    if (layoutId >= kFirstFencesType) return "Jumps course";
    if (layoutId >= kFirstHurdlesType) return "Hurdles course";
    if (layoutId >= kFirstDirtType) return "Dirt course";
    return "Turf course (flat)";
}

// 2 takes both codes, 0 flat and 1 jumps. Tabs are numbered within this family, so drawing them
// and reading a click on them must use the same value.
std::int32_t courseKindFilter() {
    if (GameFacade::isCombinedSeason()) return 2;
    return GameFacade::hasFlatRacing() ? 0 : 1;
}

// Needs g_courseView filled for the course and g_subCourseTab set. Tab n stands for the nth layout
// of the family, and the first type of 0 ends the row of tabs.
void drawSubCourseTabs(std::int32_t panelId, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::int32_t frameAlpha) {
    g_gui->addFramedPanel(panelId, 2, x, y, width, height, "", frameAlpha, true);
    const std::int32_t family = courseKindFilter();
    for (std::int32_t n = 1; n <= kLastLayoutType; ++n) {
        const std::int32_t type = GameFacade::subCourseType(g_courseView.id, family, n);
        if (type == 0) break;
        g_gui->addPanelTab(n, subCourseLabel(type), 0, true);
    }
    g_gui->selectPanelTab(g_subCourseTab, panelId);
}

// Forgets the course and the list's position. The flat/jumps choice itself is not touched, but
// clearing the done flag lets the next course set it again in a combined season. The chosen record
// tab is kept.
void resetCourseDataView() {
    g_courseDataCourseId = 0;
    g_subCourseId = 0;
    g_courseRecordsMode = 0;
    g_courseListScrollRow = 0;
    g_courseListInitDone = 0;
    g_subCourseTab = 1;
    g_courseListRacedOnly = 1;
}

void courseDataScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, true, 0);
    addHelpButton();
    // A Back brings its course, sub-course and list row; another page hands its course over.
    ScreenState& back = g_screenState;
    if (back.selection[kCourseWord] != 0) {
        g_courseDataCourseId = back.selection[kCourseWord];
        g_subCourseId = back.selection[kSubCourseWord];
        // A stored tab of 0 means that none was saved, and tabs start at 1.
        g_subCourseTab = std::max(1, back.selection[kSubTabWord]);
        g_courseListScrollRow = back.selection[kListRowWord];
    } else if (g_handOver.id != 0) {
        g_courseDataCourseId = g_handOver.id;
        g_subCourseId = 0;
        g_subCourseTab = 1;
        // The handed-over id is used up here, so that it cannot choose the course again at a later
        // setup.
        g_handOver.id = 0;
    }
    // With neither a stored nor a handed-over course, the first course of the home region is
    // shown.
    if (g_courseDataCourseId == 0) g_courseDataCourseId = GameFacade::qualifiedId(GameFacade::homeRegion(), 1);
    RacecourseView probe{};
    // An id without a view is dropped from the return state too; otherwise the next setup would
    // take it up again. The course list is still drawn, without the panels.
    if (!fillView(probe, g_courseDataCourseId, 0)) {
        g_courseDataCourseId = 0;
        back.selection[kCourseWord] = 0;
    }
    initListFromCourse();
    drawCourseList();
    if (g_courseDataCourseId != 0) {
        std::int32_t layout = g_subCourseId;
        GameFacade::subCourseIndex(g_courseDataCourseId, &layout);
        // A layout already chosen stays; 0 is replaced by the one that subCourseIndex() left in
        // the variable. The view is filled after this, as the title and the panels all read it.
        if (g_subCourseId == 0) g_subCourseId = layout;
        refillShown();
        drawTitleWithSubtitle(g_courseView.regionName ? g_courseView.regionName : "", g_courseView.name);
        drawRecordPanel();
        drawCourseFacts();
        drawPortraitPanel(9, g_gameHeight - 248, 321, 210, kRacedOnlyBullet, kPortraitTable);
    }
    betcells::restoreFirstRow(kListTable, g_courseListScrollRow);
    addBackButtons(0);
    g_renderTarget.endIfActive();
}

namespace {

// The page's return state: what a Back to it, or its rebuild, shows again.
void storeReturnState() {
    ScreenState& state = g_screenState;
    state.selection[kCourseWord] = g_courseDataCourseId;
    state.selection[kSubCourseWord] = g_subCourseId;
    state.selection[kSubTabWord] = g_subCourseTab;
    state.selection[kListRowWord] = g_courseListScrollRow;
}

// The first matching input decides the result. Changes to tabs, filters and modes return a
// rebuild, because the tables are built in setup and not here.
ScreenId handleCourseDataInput() {
    const FrameInput& in = g_frameInput;
    if (g_courseDataCourseId == 0) return kResultStay;
    if (in.panelTab == kRecordsPanel && in.panelTabValue != 0 && in.panelTabValue != g_courseDataTab) {
        g_courseDataTab = in.panelTabValue;
        return kResultRebuild;
    }
    const std::int32_t bullet = in.bullet != 0 ? in.bullet : in.bulletAgain;
    // The caller has already read the bullet's new state into g_courseRecordsMode, so a rebuild is
    // enough.
    if (bullet == kRecordsBullet) return kResultRebuild;
    if (bullet == kRacedOnlyBullet) {
        g_courseListRacedOnly = g_gui->isBulletSelected(kRacedOnlyBullet) ? 1 : 0;
        return kResultRebuild;
    }
    if (in.panelTab == kSubCoursePanel && in.panelTabValue != 0) {
        g_subCourseTab = in.panelTabValue;
        // The tab number is turned into a layout type through the family that drew the tabs. In a
        // flat game tab 2 is the second flat layout, whatever jumps layouts the course has.
        g_subCourseId = GameFacade::subCourseType(g_courseDataCourseId, courseKindFilter(), g_subCourseTab);
        return kResultRebuild;
    }
    // Row 0 is the empty entry and is refused, as is a row past the list. A click on the course
    // already shown adds no page to the history.
    if (in.table == kListTable && in.column == 1 && in.row >= 1 && static_cast<std::size_t>(in.row) < g_listed.size()) {
        const std::int32_t course = g_listed[static_cast<std::size_t>(in.row)].id;
        return course != g_courseDataCourseId ? showCourse(course) : kResultStay;
    }
    // Column 5 holds the horse in both record tables; the racecourse in column 6 exists only in
    // the distance table.
    if ((in.table == kCourseRecordsTable || in.table == kDistanceRecordsTable) && in.column == 5) {
        const ClickedRecord rec = recordAt(in.table, in.row);
        if (rec.holder == 0) return kResultStay;
        // The holder's page shows the code of the course's records.
        setViewCode(g_courseView.hasObstacles ? 1 : 0);
        g_handOver.id = rec.holder;
        return kScreenHorseData;
    }
    if (in.table == kDistanceRecordsTable && in.column == 6) {
        const ClickedRecord rec = recordAt(in.table, in.row);
        if (rec.course == 0 || rec.course == g_courseDataCourseId) return kResultStay;
        return showCourse(rec.course);
    }
    if (in.listBox == kKindList) {
        // Item 1 flat only, item 2 jumps only, the placeholder both.
        const bool both = in.listFlag != 0 || (in.listItem != 1 && in.listItem != 2);
        g_courseListFlat = both || in.listItem == 1 ? 1 : 0;
        g_courseListJumps = both || in.listItem == 2 ? 1 : 0;
        return kResultRebuild;
    }
    return kResultStay;
}

}  // namespace

ScreenId courseDataScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    g_courseListScrollRow = g_gui->tableFirstVisibleRow(kListTable);
    // The bullet is missing on the meetings tab and for layouts with obstacles; the mode then
    // stays as it was.
    if (g_gui->hasBullet(kRecordsBullet)) g_courseRecordsMode = g_gui->isBulletSelected(kRecordsBullet) ? 1 : 0;
    // Stored before the input is handled, so that a page pushed on the history has the course and
    // list row now on show.
    storeReturnState();
    const ScreenId result = handleCourseDataInput();
    // Stored again because the input may have changed the course, layout or tab. Setup prefers the
    // return state to the globals, so without this a rebuild would bring the old choice back.
    storeReturnState();
    return result;
}

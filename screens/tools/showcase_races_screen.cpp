/*
 * Edits the running world's race schedule by hand and writes it to a custom file. Setup draws the
 * whole screen from g_showcaseEditor and the facade; the handler reads one frame's input, changes
 * the schedule or the editor state, and asks for a rebuild when the drawing is out of date. Table
 * rows carry their keys in zero-width columns, so a click is turned back into a race, meeting or
 * slot by reading cells. g_seasonRows is the list behind the season table and must be collected
 * before a slot's row is looked up.
 */
#include "screens/tools/showcase_races_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/world.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/declarations_screen.h"
#include "screens/tools/showcase_list.h"

// Outlives the rebuilds of the screen, so choices, scroll positions and entered dates last until
// showcaseEditorReset replaces it.
ShowcaseEditor g_showcaseEditor;

namespace {

using namespace betcells;

constexpr std::int32_t kIncludedIcon = 367, kShowcaseIcon = 360, kInsertIcon = 366, kRemoveIcon = 365;
constexpr std::int32_t kNoPrepsIcon = 370, kPrepsIcon = 371, kEveningIcon = 87, kDaytimeIcon = 88;
constexpr std::int32_t kDirtIcon = 314, kChosenIcon = 262;
constexpr std::int32_t kDaytime = 1, kEvening = 2, kDaylightTimeCode = 3;
constexpr std::int32_t kSmallPool = 499, kCombinedPool = 5000, kSinglePool = 3500;
constexpr std::int32_t kDaysInYear = 365;
constexpr std::int32_t kLeft = 10, kPanelY = 70, kFieldsY = 112, kTablesY = 250;
constexpr std::int32_t kShowcasesWidth = 560, kShowcasesHeight = 200;
constexpr std::uint32_t kCaptionColour = 0xFFFAFA00;

// What a row of the season table stands for.
enum class RowKind { day, meeting, race };

// On a day row slot is 0, on a meeting row it is the slot of the meeting's first race, and on a
// race row the race's own. meeting and raceNumber stay 0 where they do not apply, which is how
// rowAt tells the kinds apart.
struct SeasonRow {
    RowKind kind;
    std::int32_t day, meeting, raceNumber, slot;
};
// Entry i is drawn as table row i + 1.
std::vector<SeasonRow> g_seasonRows;

// A setting outside 1 to 4 is pulled to the nearer end: 0 becomes 1 and 9 becomes 4.
std::int32_t settingsRegion() { return std::clamp(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 1, 4); }
std::int32_t code() { return GameFacade::racingCode(); }
// Code 0 is flat alone and code 1 is jumps alone; another value passes both tests and counts as
// combined.
bool flatPlayed() { return code() != 1; }
bool jumpsPlayed() { return code() != 0; }

const char* text(const char* t) { return t ? t : ""; }

// Layouts 4 and 5 are the flat family's dirt tracks.
bool dirtLayout(std::int32_t layout) { return layout == 4 || layout == 5; }

// The day before the flat start; the year's last day when the flat starts on day 1.
void readSeasonDates() {
    // Setup runs this once after a reset, guarded by datesKnown. Argument 0 asks for the flat
    // season and 1 for the jumps. A flat start on day 80 gives a window from 80 to 79, which runs
    // over the year's end and covers all 365 days.
    ShowcaseEditor& e = g_showcaseEditor;
    e.flatStart = GameFacade::seasonStartDay(0);
    e.flatEnd = GameFacade::seasonEndDay(0);
    e.jumpsStart = GameFacade::seasonStartDay(1);
    e.jumpsEnd = GameFacade::seasonEndDay(1);
    e.windowStart = e.flatStart;
    e.windowEnd = e.flatStart <= 1 ? kDaysInYear : e.flatStart - 1;
    e.datesKnown = true;
}

const char* dayLabel(std::int32_t day) { return text(GameFacade::dateText(day, GameFacade::seasonYear(), 0)); }

void field(std::int32_t id, std::int32_t x, std::int32_t y, const char* prompt, std::int32_t chars, bool letters,
           const std::string& value) {
    g_gui->addInputField(1, id, 0, x, y, 1, prompt, chars, true, letters, false, 0, 0, 17, false);
    g_gui->setInputFieldText(id, value.c_str());
}

// The season table's row of a slot, 0 when the table does not hold it.
std::int32_t seasonRowOfSlot(std::int32_t slot) {
    // Rows count from 1, which leaves 0 free to mean not found. Meeting rows are passed over
    // because they carry their first race's slot and would match before the race itself.
    for (std::size_t i = 0; i < g_seasonRows.size(); ++i)
        if (g_seasonRows[i].kind == RowKind::race && g_seasonRows[i].slot == slot) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

// Needs g_seasonRows to match the current schedule, since each included race stores its season row
// here.
void buildShowcasesTable() {
    const std::int32_t region = g_showcaseEditor.region;
    const std::vector<GameFacade::RaceInfo> races = showcaseRacesOf(region);
    const auto count = static_cast<std::int32_t>(races.size());
    g_gui->addTable(kShowcasesTable, 2, 1, kLeft, kTablesY, kShowcasesWidth, kShowcasesHeight, count, 11, rowHeight(), 0,
                    false, 0, 0, 255, 0, 0, true, 0);
    defineColumns({150, 60, 80, 52, 30, 110, 24, 30, 0, 0, 0}, {1}, true);
    setHeaders(kShowcasesTable, {0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1},
               {"Race", "Dist.", "Race type", "Age Grp.", "", "Course", "", "Inc.", "", "", ""});
    setShowcasesCaption(count);
    for (std::int32_t row = 1; row <= count; ++row) {
        const GameFacade::RaceInfo& r = races[static_cast<std::size_t>(row - 1)];
        fillShowcaseRow(row, r);
        // The race's index and region travel in hidden cells, and the click handler reads them
        // back from there.
        g_gui->setTableCellNumber(row, kShowcaseIndexColumn, r.definitionIndex);
        g_gui->setTableCellNumber(row, kShowcaseRegionColumn, region);
        // Races the season already holds: the mark and their season row.
        const std::int32_t slot = GameFacade::scheduleSlotOfRace(showcaseReference(region, r.definitionIndex));
        if (slot != 0) {
            icon(kIncludedIcon, row, kShowcaseIncludedColumn);
            g_gui->setTableCellNumber(row, kShowcaseRowColumn, seasonRowOfSlot(slot));
        }
    }
    g_gui->drawTable(kShowcasesTable);
}

// Every day of the schedule's window, each followed by its meetings and their races.
void collectSeasonRows() {
    g_seasonRows.clear();
    const ShowcaseEditor& e = g_showcaseEditor;
    // Adding 365 before the remainder keeps the difference positive when the window crosses the
    // year's end: 80 to 79 gives (-1 + 365) % 365 + 1 = 365 days, and 300 to 20 gives 85 + 1 = 86.
    const std::int32_t days = (e.windowEnd - e.windowStart + kDaysInYear) % kDaysInYear + 1;
    for (std::int32_t k = 0; k < days; ++k) {
        // The day is moved to base 0 for the remainder and back again, so it stays within 1 to
        // 365: from a start of 80, k = 285 gives day 365 and k = 286 gives day 1.
        const std::int32_t day = (e.windowStart - 1 + k) % kDaysInYear + 1;
        g_seasonRows.push_back({RowKind::day, day, 0, 0, 0});
        for (std::int32_t m = 1; m <= GameFacade::scheduleMeetingCount(day); ++m) {
            const std::vector<int> slots = GameFacade::scheduleMeetingSlots(day, m);
            // A meeting without slots gets no row, and front() below needs at least one element.
            if (slots.empty()) continue;
            g_seasonRows.push_back({RowKind::meeting, day, m, 0, slots.front()});
            for (int slot : slots) {
                GameFacade::ScheduleSlotView v;
                // A slot that the facade cannot describe is left out of the table.
                if (GameFacade::scheduleSlotView(slot, &v)) g_seasonRows.push_back({RowKind::race, day, m, v.raceNumber, slot});
            }
        }
    }
}

void buildSeasonTable() {
    collectSeasonRows();
    const auto rows = static_cast<std::int32_t>(g_seasonRows.size());
    const std::int32_t x = kLeft + kShowcasesWidth + 10;
    // On a screen 1024 wide, x is 580 and the table is 434 wide; the name column then gets 434 -
    // 132 - 16 = 286, the 132 being six icon columns of 22.
    const std::int32_t width = g_gameWidth - x - kLeft;
    g_gui->addTable(kSeasonTable, 2, 1, x, kTablesY, width, g_gameHeight - kTablesY - 60, rows, 13, rowHeight(), 0, false, 0,
                    0, 255, 0, 0, false, 0);
    defineColumns({width - 6 * 22 - 16, 22, 22, 22, 22, 22, 22, 0, 0, 0, 0, 0, 0}, {1, 2, 4, 5, 6, 7}, false);
    setHeaders(kSeasonTable, {293, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {"Date", "", "", "", "", "", "", "", "", "", "", "", ""});
    g_gui->setTableCaption("Schedule", 0, false);
    for (std::int32_t row = 1; row <= rows; ++row) {
        const SeasonRow& r = g_seasonRows[static_cast<std::size_t>(row - 1)];
        GameFacade::ScheduleSlotView v;
        // A day row has no slot, so v keeps its defaults there.
        if (r.slot != 0) GameFacade::scheduleSlotView(r.slot, &v);
        switch (r.kind) {
        case RowKind::day:
            g_gui->setTableCellText(row, kSeasonNameColumn, dayLabel(r.day));
            g_gui->setTableCellColour(row, kSeasonNameColumn, kCaptionColour);
            icon(kInsertIcon, row, kSeasonInsertColumn);
            break;
        case RowKind::meeting: {
            // The view comes from the meeting's first race, which supplies the course, region,
            // surface and time of day for the whole row.
            std::string name = std::string("  ") + text(GameFacade::courseName(v.courseId));
            // The short name carries its own brackets: "(FR)".
            if (GameFacade::isForeignRegion(v.region)) name += std::string(" ") + text(GameFacade::regionShortName(v.region));
            g_gui->setTableCellText(row, kSeasonNameColumn, name.c_str());
            if (dirtLayout(v.layoutType)) icon(kDirtIcon, row, 3);
            icon(kInsertIcon, row, kSeasonInsertColumn);
            icon(v.time == kEvening ? kEveningIcon : kDaytimeIcon, row, kSeasonTimeColumn);
            break;
        }
        case RowKind::race:
            g_gui->setTableCellText(row, kSeasonNameColumn, (std::string("    ") + text(v.name)).c_str());
            // A click on this icon adds the row's race to the prep races of the race held in
            // prepSlot.
            icon(kShowcaseIcon, row, kSeasonPrepTargetColumn);
            icon(kInsertIcon, row, kSeasonInsertColumn);
            icon(kRemoveIcon, row, kSeasonRemoveColumn);
            // The icon tells whether the race has prep races yet; a click on it puts this race in
            // prepSlot, and buildPrepTable then lists them.
            icon(v.links.empty() ? kNoPrepsIcon : kPrepsIcon, row, kSeasonPrepColumn);
            break;
        }
        g_gui->setTableCellNumber(row, 8, v.value);
        // rowAt reads these four cells back on a click. The zeros matter as much as the numbers,
        // because they decide the row's kind.
        g_gui->setTableCellNumber(row, kSeasonDayColumn, r.day);
        g_gui->setTableCellNumber(row, kSeasonMeetingColumn, r.meeting);
        g_gui->setTableCellNumber(row, kSeasonRaceColumn, r.raceNumber);
        g_gui->setTableCellNumber(row, kSeasonSlotColumn, r.slot);
    }
    g_gui->drawTable(kSeasonTable);
}

void buildDetailsTable() {
    const ShowcaseEditor& e = g_showcaseEditor;
    GameFacade::RaceInfo r;
    // Nothing is drawn until a race is chosen. The region stored with the choice is used, not the
    // one in the location list, so the details stay while another region is browsed.
    if (e.chosenRace == 0 || !GameFacade::getRaceInfo(e.chosenRegion, e.chosenRace, &r, 0)) return;
    const std::int32_t y = kTablesY + kShowcasesHeight + 30;
    g_gui->addTable(kShowcaseDetailsTable, 2, 1, kLeft, y, kShowcasesWidth, 3 * rowHeight() + 4, 2, 7, rowHeight(), 0, false,
                    0, 0, 255, 0, 0, false, 0);
    defineColumns({170, 50, 100, 60, 130, 30, 20}, {7}, false);
    setHeaders(kShowcaseDetailsTable, {0, 0, 0, 0, 0, 1, 1}, {"Race", "Dist.", "Type/Purse", "Age Grp.", "Course/Field Bias", "", ""});
    g_gui->setTableCaption("Selected Showcase race details", 0, false);
    g_gui->setTableCellText(1, 1, r.raceName ? r.raceName : "-");
    g_gui->setTableCellText(1, 2, text(GameFacade::distanceText(r.distance)));
    g_gui->setTableCellText(1, 3, text(GameFacade::raceTypeName(r.raceType)));
    g_gui->setTableCellText(1, 4, showcaseAgeText(r.ageCode));
    g_gui->setTableCellText(1, 5, showcaseCourseText(r.courseId, r.layout).c_str());
    g_gui->setTableCellText(2, 3, money(r.prize).c_str());
    // The mark appears when the season holds the race; a click in its column scrolls the schedule
    // to it.
    if (GameFacade::scheduleSlotOfRace(showcaseReference(e.chosenRegion, e.chosenRace)) != 0)
        icon(kChosenIcon, 1, 7);
    g_gui->drawTable(kShowcaseDetailsTable);
}

void buildPrepTable() {
    GameFacade::ScheduleSlotView v;
    // prepSlot is a slot number and goes stale when the schedule is renumbered, so inserting,
    // removing and clearing set it back to 0, which draws no table here.
    if (g_showcaseEditor.prepSlot == 0 || !GameFacade::scheduleSlotView(g_showcaseEditor.prepSlot, &v)) return;
    const auto rows = static_cast<std::int32_t>(v.links.size());
    const std::int32_t y = kTablesY + kShowcasesHeight + 30 + 3 * rowHeight() + 30;
    // The table takes the height left over above the bottom 70 pixels, but at least 60.
    g_gui->addTable(kPrepTable, 2, 1, kLeft, y, kShowcasesWidth, std::max(60, g_gameHeight - y - 70), rows, 3, rowHeight(), 0,
                    false, 0, 0, 255, 0, 0, false, 0);
    defineColumns({400, 30, 0}, {2}, false);
    g_gui->setTableCaption((std::string(text(v.name)) + " PREP RACES.").c_str(), 0, false);
    for (std::int32_t row = 1; row <= rows; ++row) {
        // Rows follow the order of v.links, so a row's number is its link's position counted from
        // 1; the handler passes that number to scheduleRemoveLink.
        const std::int32_t link = v.links[static_cast<std::size_t>(row - 1)];
        GameFacade::ScheduleSlotView prep;
        GameFacade::scheduleSlotView(link, &prep);
        g_gui->setTableCellText(row, 1, (std::string(text(prep.name)) + "  " + dayLabel(prep.day)).c_str());
        icon(kRemoveIcon, row, 2);
        g_gui->setTableCellNumber(row, 3, link);
    }
    g_gui->drawTable(kPrepTable);
}

// The pool fields beside the location list, then a row for each code's season dates.
void drawSeasonFields() {
    const ShowcaseEditor& e = g_showcaseEditor;
    constexpr std::int32_t kFieldPitch = 34, kSecondField = 290;
    field(kForeignPoolField, 330, kFieldsY, "Foreign Pool TODO %: ", 3, false, "");
    field(kPoolSizeField, 600, kFieldsY, "PoolSz: ", 4, false, std::to_string(e.pool));
    std::int32_t y = kFieldsY + kFieldPitch;
    // y moves down only when the flat row is drawn, so a jumps-only schedule has its dates in the
    // first row and no gap above them.
    if (flatPlayed()) {
        field(kSeasonFlatStartField, kLeft + 4, y, "Ssn Start (flat): ", 3, false, std::to_string(e.flatStart));
        field(kSeasonFlatEndField, kSecondField, y, "Ssn End (flat): ", 3, false, std::to_string(e.flatEnd));
        y += kFieldPitch;
    }
    if (jumpsPlayed()) {
        field(kSeasonJumpsStartField, kLeft + 4, y, "Ssn Start (jumps): ", 3, false, std::to_string(e.jumpsStart));
        field(kSeasonJumpsEndField, kSecondField, y, "Ssn End (jumps): ", 3, false, std::to_string(e.jumpsEnd));
    }
}

// A missing field, an empty one and a text that does not start with a number all give 0, the same
// as a typed 0.
std::int32_t fieldNumber(std::int32_t id) {
    const char* t = g_gui->inputFieldText(id);
    return t && t[0] ? std::atoi(t) : 0;
}

ScreenId failed(std::int32_t seconds = 2) {
    message("FAILED!", seconds);
    return kResultStay;
}

// The row's day, meeting, race and slot as the season table keeps them.
SeasonRow rowAt(std::int32_t row) {
    const auto number = [row](std::int32_t column) {
        return static_cast<std::int32_t>(g_gui->tableCellNumber(kSeasonTable, row, column));
    };
    SeasonRow r{RowKind::day, number(kSeasonDayColumn), number(kSeasonMeetingColumn), number(kSeasonRaceColumn),
                number(kSeasonSlotColumn)};
    // The innermost number that is not 0 decides: day 120 with meeting 2 and race 0 is a meeting,
    // with race 3 it is a race, and with both at 0 it is the day.
    r.kind = r.raceNumber != 0 ? RowKind::race : r.meeting != 0 ? RowKind::meeting : RowKind::day;
    return r;
}

// Returns to the top and then moves down row - 1 rows, so row 7 takes 6 steps. A slot that the
// table does not hold leaves the scroll position alone.
void scrollSeasonTo(std::int32_t slot) {
    const std::int32_t row = seasonRowOfSlot(slot);
    if (row > 0) {
        g_gui->setTableScrollRow(kSeasonTable, 0);
        g_gui->scrollTableRows(kSeasonTable, row - 1);
        g_showcaseEditor.seasonScroll = row;
    }
}

// Adds the chosen showcase on the clicked row's day. The schedule is left as it is when no race is
// chosen or when it already holds the race; in the second case the table moves to the existing
// entry.
ScreenId insertHere(const SeasonRow& at) {
    ShowcaseEditor& e = g_showcaseEditor;
    if (e.chosenRace == 0) {
        message("Please select a race to insert.", 2);
        return kResultStay;
    }
    // Region and index form one number: region 2 with index 37 gives 200037.
    const std::int32_t reference = showcaseReference(e.chosenRegion, e.chosenRace);
    if (const std::int32_t slot = GameFacade::scheduleSlotOfRace(reference); slot != 0) {
        message("Race already included in schedule", 3);
        scrollSeasonTo(slot);
        return kResultStay;
    }
    // The new race takes the time of day of the clicked meeting or race. A day row has no slot to
    // ask, so it gives daytime.
    std::int32_t time = kDaytime;
    GameFacade::ScheduleSlotView v;
    if (at.slot != 0 && GameFacade::scheduleSlotView(at.slot, &v)) time = v.time;
    GameFacade::RaceInfo info;
    GameFacade::getRaceInfo(e.chosenRegion, e.chosenRace, &info, 0);
    if (GameFacade::scheduleAddRace(reference, at.day, kDaylightTimeCode, time, e.chosenRegion, info.definitionValue, nullptr) == 0)
        return failed();
    // Slot numbers follow the programme's order: a chosen prep race may stand elsewhere now.
    e.prepSlot = 0;
    message("Working...", 1);
    return kResultRebuild;
}

// The column picks the action and the row's kind decides whether it applies; a click that does not
// fit changes nothing. An action that changes the schedule ends in a rebuild, because the tables
// show copies of it.
ScreenId seasonClick(std::int32_t tableRow, std::int32_t column) {
    ShowcaseEditor& e = g_showcaseEditor;
    const SeasonRow at = rowAt(tableRow);
    switch (column) {
    case kSeasonPrepTargetColumn:
        // A prep race needs a race to belong to, picked earlier through kSeasonPrepColumn. Without
        // one, or on a day or meeting row, the click does nothing.
        if (e.prepSlot == 0 || at.kind != RowKind::race) return kResultStay;
        if (!GameFacade::scheduleAddLink(e.prepSlot, at.slot)) return failed(3);
        return kResultRebuild;
    case kSeasonInsertColumn:
        return insertHere(at);
    case kSeasonRemoveColumn:
        if (at.kind != RowKind::race) return kResultStay;
        if (!GameFacade::scheduleRemoveRace(at.day, at.meeting, at.raceNumber)) return failed();
        // Slots are renumbered on removal as on insertion, so the remembered one is dropped.
        e.prepSlot = 0;
        message("Working...", 1);
        return kResultRebuild;
    case kSeasonTimeColumn: {
        GameFacade::ScheduleSlotView v;
        // The present time is read through the meeting's first race; evening turns into daytime,
        // and another value into evening.
        if (at.kind != RowKind::meeting || !GameFacade::scheduleSlotView(at.slot, &v)) return kResultStay;
        GameFacade::scheduleSetMeetingTime(at.day, at.meeting, v.time == kEvening ? kDaytime : kEvening);
        return kResultRebuild;
    }
    case kSeasonPrepColumn:
        if (at.kind != RowKind::race) return kResultStay;
        e.prepSlot = at.slot;
        return kResultRebuild;
    default:
        return kResultStay;
    }
}

ScreenId seasonDatesEntered(std::int32_t fieldId) {
    ShowcaseEditor& e = g_showcaseEditor;
    // Entering either end submits the pair, so both of the code's fields are read whichever one
    // was changed.
    const bool flat = fieldId == kSeasonFlatStartField || fieldId == kSeasonFlatEndField;
    const std::int32_t start = fieldNumber(flat ? kSeasonFlatStartField : kSeasonJumpsStartField);
    const std::int32_t end = fieldNumber(flat ? kSeasonFlatEndField : kSeasonJumpsEndField);
    if ((flat && !flatPlayed()) || (!flat && !jumpsPlayed())) return kResultStay;
    // The editor's copies change after the facade accepts the dates, so a refused pair does not
    // reach the values that a save writes.
    if (!GameFacade::setSeasonDates(start, end, flat ? 0 : 1)) return failed();
    (flat ? e.flatStart : e.jumpsStart) = start;
    (flat ? e.flatEnd : e.jumpsEnd) = end;
    message("Working...", 1);
    return kResultRebuild;
}

}  // namespace

// 500 is the smallest world pool that is kept as it is.
std::int32_t showcasePoolFor(std::int32_t worldPool, bool bothCodes) {
    if (worldPool > kSmallPool) return worldPool;
    return bothCodes ? kCombinedPool : kSinglePool;
}

// This also clears pool and datesKnown, which makes the next setup read both from the world again.
// It has to run when another world is created, or the editor would go on with the old world's
// dates.
void showcaseEditorReset() {
    g_showcaseEditor = ShowcaseEditor{};
    g_showcaseEditor.region = settingsRegion();
}

bool saveShowcaseSchedule(const std::string& fileId) {
    const ShowcaseEditor& e = g_showcaseEditor;
    // An empty File ID fails here before the facade is called.
    const bool saved = !fileId.empty() &&
                       GameFacade::writeCustomSchedule(e.windowStart, e.windowEnd, e.flatStart, e.flatEnd, e.jumpsStart,
                                                       e.jumpsEnd, fileId.c_str(), e.pool);
    message(saved ? "Saved." : "FAILED!", saved ? 1 : 2);
    return saved;
}

void showcaseRacesScreenSetup() {
    if (!g_gui) return;
    ShowcaseEditor& e = g_showcaseEditor;
    if (e.region < 1 || e.region > GameFacade::regionCount()) e.region = settingsRegion();
    if (!e.datesKnown) readSeasonDates();
    // 0 stands for not yet read, so a pool the player has entered survives later setups.
    if (e.pool == 0) e.pool = showcasePoolFor(GameFacade::schedulePoolSize(), flatPlayed() && jumpsPlayed());
    addHelpButton();
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Showcase races data edit");
    g_gui->drawFramedPanel(2, kLeft - 4, kPanelY, g_gameWidth - 2 * kLeft + 8, kTablesY - kPanelY - 24, "", 255, false);
    const char* kind = flatPlayed() && jumpsPlayed() ? ") combined Flat/Jumps" : jumpsPlayed() ? ") Jumps only" : ") Flat only";
    g_gui->setFont(16);
    const std::string type = std::string("Schedule type: (") + text(GameFacade::regionName(settingsRegion())) + kind;
    g_gui->drawTextAt(type.c_str(), kLeft + 4, kPanelY + 12);
    // The button starts at 360, or further right when the text is long: a width of 300 keeps 360,
    // a width of 400 moves it to 426. The File ID field and the save button are placed from it and
    // move along.
    const std::int32_t clearX = std::max(kLeft + 350, kLeft + 16 + g_gui->textWidth(type.c_str()));
    g_gui->addImageButton(kButtonClearSchedule, clearX, kPanelY - 4, 4, false, 0);
    g_gui->addInputField(1, kFileIdField, 0, clearX + 90, kPanelY + 10, 1, "File ID: ", kFileIdChars, true, true, false, 0, 0, 17,
                         false);
    g_gui->setInputFieldText(kFileIdField, e.fileId.c_str());
    g_gui->addImageButton(kButtonSaveSchedule, clearX + 380, kPanelY - 4, 4, false, 0);
    if (flatPlayed() && jumpsPlayed()) addCodeToggle(0, 0, false);
    addBackButtons(0);
    drawShowcaseLocationList(kShowcaseLocationList, e.region, kLeft + 4, kFieldsY);
    drawSeasonFields();
    // The season table comes first because it fills g_seasonRows, which the showcases table
    // searches.
    buildSeasonTable();
    buildShowcasesTable();
    buildDetailsTable();
    buildPrepTable();
    // Scroll positions are put back last, once both tables exist.
    restoreFirstRow(kShowcasesTable, e.showcasesScroll);
    restoreFirstRow(kSeasonTable, e.seasonScroll);
}

ScreenId showcaseRacesScreenHandle() {
    if (!g_gui) return kResultStay;
    ShowcaseEditor& e = g_showcaseEditor;
    const FrameInput& in = g_frameInput;
    // Read before the input is handled, so that a rebuild asked for below comes back to the rows
    // now in view.
    e.showcasesScroll = g_gui->tableFirstVisibleRow(kShowcasesTable);
    e.seasonScroll = g_gui->tableFirstVisibleRow(kSeasonTable);
    // The File ID is taken when it is entered, or when Save is clicked with one typed.
    const char* typedId = g_gui->inputFieldText(kFileIdField);
    // Entering an empty field clears the ID, while Save with an empty field keeps the one taken
    // earlier. Longer texts are cut to 20 characters.
    if (in.inputDone == kFileIdField || (in.button == kButtonSaveSchedule && typedId && typedId[0]))
        e.fileId = std::string(typedId ? typedId : "").substr(0, kFileIdChars);
    if (in.listBox == kShowcaseLocationList && in.listItem >= 1 && in.listItem <= GameFacade::regionCount()) {
        if (in.listItem == e.region) return kResultStay;
        e.region = in.listItem;
        // The new region's list starts at its top. The chosen race is kept, since it carries its
        // own region.
        e.showcasesScroll = 0;
        return kResultRebuild;
    }
    if (in.table == kShowcasesTable && in.row >= 1 && in.column == 1) {
        // findTableRow turns the clicked row into the row whose hidden cells are read.
        const std::int32_t at = g_gui->findTableRow(kShowcasesTable, in.row);
        e.chosenRace = static_cast<std::int32_t>(g_gui->tableCellNumber(kShowcasesTable, at, kShowcaseIndexColumn));
        e.chosenRegion = static_cast<std::int32_t>(g_gui->tableCellNumber(kShowcasesTable, at, kShowcaseRegionColumn));
        return kResultRebuild;
    }
    if (in.table == kShowcaseDetailsTable && in.column == 7) {
        const std::int32_t slot = GameFacade::scheduleSlotOfRace(showcaseReference(e.chosenRegion, e.chosenRace));
        if (slot != 0) scrollSeasonTo(slot);
        return kResultStay;
    }
    if (in.table == kSeasonTable && in.row >= 1) return seasonClick(in.row, in.column);
    if (in.table == kPrepTable && in.row >= 1 && in.column == 2) {
        if (!GameFacade::scheduleRemoveLink(e.prepSlot, in.row)) return failed();
        return kResultRebuild;
    }
    if (in.button == kButtonClearSchedule) {
        message("Working...", 1);
        GameFacade::scheduleClear();
        // The slot it named went with the cleared schedule.
        e.prepSlot = 0;
        return kResultRebuild;
    }
    if (in.button == kButtonSaveSchedule) {
        saveShowcaseSchedule(e.fileId);
        return kResultStay;
    }
    // The four date fields are numbered 1 to 4 in a row, and this range test depends on it.
    if (in.inputDone >= kSeasonFlatStartField && in.inputDone <= kSeasonJumpsEndField) return seasonDatesEntered(in.inputDone);
    if (in.inputDone == kPoolSizeField) {
        const std::int32_t pool = fieldNumber(kPoolSizeField);
        // 0 is refused because it marks an unread pool, and the next setup would replace it with
        // the world's.
        if (pool <= 0) return failed();
        e.pool = pool;
        return kResultStay;
    }
    return kResultStay;
}

// Leaving the editor keeps the season: it is saved under its File ID first (a schedule without
// one has no file to go to).
bool showcaseRacesBackPressed() {
    if (!g_showcaseEditor.fileId.empty()) saveShowcaseSchedule(g_showcaseEditor.fileId);
    return false;
}

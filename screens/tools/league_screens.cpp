/*
 * Draws and runs four league screens: the editor for days, meetings and races, the entry queue,
 * the step that turns queued entries into declarations, and the one that runs a declared race.
 * Each screen has a Setup function that builds the controls and a Handle function that reads
 * g_frameInput and answers stay, rebuild or another screen. The chosen day, meeting, race, horse
 * and region live in g_leagueSelection, which the editor, the online races and the race runner
 * share, while the league data stays behind GameFacade. Changing the selection does not redraw
 * anything, so handlers return kResultRebuild to run the panels again. Running a race borrows the
 * race builder's state in g_kitBuilder, whose result list is then shown here.
 */
#include "screens/tools/league_screens.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/records.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/tools/race_builder_screen.h"

// Day, meeting, race and horse count from 1, and 0 means none chosen. It outlives a screen visit,
// so a screen can open with numbers picked on another one.
LeagueSelection g_leagueSelection;

namespace {

using namespace betcells;

constexpr std::int32_t kRaceTypes = 39, kAgeGroups = 15, kLongestDistance = 36, kRegions = 4;
// Table columns count from 1. The last three are given zero width and carry the numbers that
// takeLeagueRow reads back from a clicked row.
constexpr std::int32_t kTextColumn = 1, kDeclaredColumn = 2, kDayColumn = 3, kMeetingColumn = 4, kRaceColumn = 5;
// Zero-width column of the horse table that holds the database entry number.
constexpr std::int32_t kEntryColumn = 5;
// Every race saved from the editor uses this sub-course. It is below 6, so leagueDistance counts
// in quarter furlongs.
constexpr std::int32_t kLeagueSubCourse = 1;
constexpr std::int32_t kResultIcon = 3002;

// The null outputs ask just whether the race exists. Numbers in the selection are not enough: the
// league must also know that race.
bool raceChosen() {
    const LeagueSelection& s = g_leagueSelection;
    return GameFacade::leagueRaceValues(s.day, s.meeting, s.race, nullptr, nullptr, nullptr);
}

// Draws the label and puts the list box 18 pixels below it. Items are added afterwards without
// naming a list, so the caller must fill one list before calling this for the next.
void list(std::int32_t id, std::int32_t x, std::int32_t y, const char* label, std::int32_t width) {
    g_gui->setFont(16);
    g_gui->drawTextAt(label, x, y);
    g_gui->addListBox(1, id, 0, 255, x, y + 18, 4, label, 0, 0, width, 0, false);
}

void field(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t chars, bool letters, const std::string& text) {
    g_gui->addInputField(1, id, 0, x, y, 1, "", chars, true, letters, letters, 0, 0, 16, false);
    g_gui->setInputFieldText(id, text.c_str());
}

void bullet(std::int32_t id, std::int32_t x, std::int32_t y, const std::string& label, bool selected) {
    g_gui->addBullet(5, id, 0, 255, x, y, 4, false, label.c_str(), 1, 0, 0, 16, 14, 0, 0, 0);
    g_gui->setBulletSelected(id, selected);
}

// Shows the date, the meeting and race bullets and the course of the selected day. Draws nothing
// when the league has no such day. The ids used here are the ones leagueMeetingsScreenHandle and
// applyLeagueDay read.
void buildDayPanel() {
    LeagueSelection& s = g_leagueSelection;
    int meetings = 1, month = 1, dayOfMonth = 1, year = GameFacade::currentYear();
    if (!GameFacade::leagueDayInfo(&meetings, s.day, &month, &dayOfMonth, &year, nullptr)) return;
    char title[32];
    std::snprintf(title, sizeof title, "Day %i", s.day);
    g_gui->drawFramedPanel(2, 220, 90, 420, 360, title, 255, false);
    g_gui->setFont(16);
    // Fields are as wide as their picture: one a row.
    g_gui->drawTextAt("Date (day / month / year):", 232, 100);
    field(kDayField, 232, 118, 2, false, std::to_string(dayOfMonth));
    field(kMonthField, 232, 146, 2, false, std::to_string(month));
    field(kYearField, 232, 174, 4, false, std::to_string(year));
    list(kMeetingsList, 520, 112, "Meetings:", 10);
    // All three meeting counts are offered, while the bullets below cover just the meetings the
    // day has now.
    for (std::int32_t m = 1; m <= 3; ++m) g_gui->addListBoxItem(m, std::to_string(m).c_str(), 0);
    g_gui->selectListBoxItem(kMeetingsList, std::max(1, meetings));
    // Meeting bullets use the bare ids 1 to 3, which the handler takes directly as the meeting
    // number. The day and race bullets have their own bases to keep clear of these.
    for (std::int32_t m = 1; m <= meetings; ++m) bullet(m, 232 + (m - 1) * 130, 210, "Meeting " + std::to_string(m) + ".", m == s.meeting);
    // One bullet more than the stored races, up to 8, gives a place to enter a new race. With 3
    // races there are bullets 1 to 4; choosing 4 and then changing a field sends race 4 to
    // setLeagueRace.
    const std::int32_t races = std::min(8, GameFacade::leagueRaceCount(s.day, s.meeting) + 1);
    // Four bullets to a row: race 6 has (6 - 1) % 4 = 1 and (6 - 1) / 4 = 1, so it sits at x 332,
    // y 266.
    for (std::int32_t r = 1; r <= races; ++r)
        bullet(kFirstRaceBullet + r, 232 + ((r - 1) % 4) * 100, 240 + ((r - 1) / 4) * 26, "Race " + std::to_string(r) + ".",
               r == s.race);
    list(kLeagueRegionList, 232, 300, "Racecourse location:", 40);
    for (std::int32_t r = 1; r <= kRegions; ++r) g_gui->addListBoxItem(r, GameFacade::regionName(r), 0);
    g_gui->selectListBoxItem(kLeagueRegionList, s.region);
    GameFacade::LeagueRaceValues values;
    int courseId = 0, sub = 0;
    GameFacade::leagueRaceValues(s.day, s.meeting, s.race, &values, &courseId, &sub);
    list(kLeagueCourseList, 440, 300, "Racecourse:", 60);
    // The courses come from the region in the selection, so choosing another region needs a
    // rebuild to refill this list.
    for (std::int32_t c = 1; c <= GameFacade::regionCourseCount(s.region); ++c)
        g_gui->addListBoxItem(c, GameFacade::courseNameIn(s.region, c), 0);
    // A course id holds region and course in one number; the remainder is the course's place in
    // its region's list. An id of 0, as for a race not entered yet, selects the first course.
    g_gui->selectListBoxItem(kLeagueCourseList, courseId > 0 ? std::max(1, courseId % GameFacade::kRegionFactor) : 1);
}

// Fills the form from the stored race, or from the default values when the race is still to be
// entered. Each list item is the stored value shifted to count from 1, and applyLeagueDay undoes
// the same shifts, so the two must change together.
void buildRaceDetails() {
    const LeagueSelection& s = g_leagueSelection;
    GameFacade::LeagueRaceValues v;
    int courseId = 0, sub = 0;
    const bool exists = GameFacade::leagueRaceValues(s.day, s.meeting, s.race, &v, &courseId, &sub);
    g_gui->drawFramedPanel(2, 645, 90, g_gameWidth - 655, 360, "Race details", 255, false);
    g_gui->setFont(16);
    g_gui->drawTextAt(guiTextOr(679, "Race name:"), 662, 112);
    const char* name = exists ? GameFacade::leagueRaceText(s.day, s.meeting, s.race) : nullptr;
    g_gui->addInputField(1, kLeagueRaceNameField, 0, 662, 130, 1, "", 32, true, true, true, 0, 0, 16, false);
    g_gui->setInputFieldText(kLeagueRaceNameField, name ? name : "");
    list(kLeagueSexList, 662, 160, guiTextOr(381, "Sex"), 30);
    g_gui->addListBoxItem(1, guiTextOr(673, "Colts and geldings"), 0);
    g_gui->addListBoxItem(2, guiTextOr(674, "Fillies and mares"), 0);
    g_gui->addListBoxItem(3, guiTextOr(120, "Open"), 0);
    // Item 3 stands for both sexes and is also the choice for a new race. Males alone give 1,
    // females alone 2.
    g_gui->selectListBoxItem(kLeagueSexList, !exists || (v.males && v.females) ? 3 : (v.males ? 1 : 2));
    list(kLeagueMaxEntriesList, 840, 160, "Max entries:", 10);
    for (std::int32_t n = 1; n <= 5; ++n) g_gui->addListBoxItem(n, std::to_string(n).c_str(), 0);
    g_gui->selectListBoxItem(kLeagueMaxEntriesList, std::clamp(v.maxEntries, 1, 5));
    list(kLeagueDistanceList, 662, 215, guiTextOr(104, "Distance"), 10);
    // Item 1 is 5 furlongs, hence the shift of 4 here and in leagueDistance.
    for (std::int32_t f = 5; f <= kLongestDistance; ++f) g_gui->addListBoxItem(f - 4, (std::to_string(f) + "f").c_str(), 0);
    const std::int32_t whole = static_cast<std::int32_t>(v.distance);
    g_gui->selectListBoxItem(kLeagueDistanceList, std::max(1, whole - 4));
    list(kLeagueQuarterList, 760, 215, "+", 10);
    const char* quarters[] = {"none", "+1/4", "+1/2", "+3/4"};
    for (std::int32_t q = 1; q <= 4; ++q) g_gui->addListBoxItem(q, quarters[q - 1], 0);
    // The part after the whole furlongs becomes an item from 1 to 4. For 12.5 furlongs the
    // distance item is 12 - 4 = 8 and the quarter item 0.5 * 4 + 1 = 3, "+1/2".
    g_gui->selectListBoxItem(kLeagueQuarterList, static_cast<std::int32_t>((v.distance - static_cast<float>(whole)) * 4.0f) + 1);
    list(kLeagueAgeList, 840, 215, guiTextOr(680, "Age group"), 40);
    for (std::int32_t a = 1; a <= kAgeGroups; ++a) g_gui->addListBoxItem(a, guiTextOr(119 + a, ("Age group " + std::to_string(a)).c_str()), 0);
    g_gui->selectListBoxItem(kLeagueAgeList, v.ageCode + 1);
    g_gui->setFont(16);
    g_gui->drawTextAt(guiTextOr(681, "Prize"), 662, 330);
    field(kLeaguePrizeField, 662, 348, 7, false, std::to_string(v.prize));
    list(kLeagueTypeList, 662, 270, guiTextOr(686, "Race type"), 120);
    for (std::int32_t t = 1; t <= kRaceTypes; ++t) g_gui->addListBoxItem(t, GameFacade::raceTypeName(t), 0);
    // A race type of 0 has no item in the list, so nothing is selected for it.
    if (v.raceType >= 1) g_gui->selectListBoxItem(kLeagueTypeList, v.raceType);
}

void buildMeetingsPanel() {
    g_gui->drawFramedPanel(2, 10, 90, 200, 500, "Meetings", 255, false);
    // The handler accepts the same 15 bullets. The fifteenth is drawn at y 110 + 14 * 26 = 474,
    // which leaves room for the button at 550.
    const std::int32_t days = std::min(GameFacade::leagueDayCount(), 15);
    for (std::int32_t d = 1; d <= days; ++d)
        bullet(kFirstDayBullet + d, 22, 110 + (d - 1) * 26, "Day " + std::to_string(d), d == g_leagueSelection.day);
    g_gui->addTextButton(kButtonAddLeagueDay, 22, 550, 120, "Add day");
}

// Rows of days, meetings and races; a race row keeps its numbers in the hidden columns.
void buildLeagueTable(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    // One line of the table. A declared count of -1 leaves that cell blank, and race 0 marks a day
    // or meeting heading.
    struct Row {
        std::string text;
        int declared = -1, day = 0, meeting = 0, race = 0;
    };
    // The rows are collected first because addTable has to be told how many there are.
    std::vector<Row> rows;
    for (std::int32_t d = 1; d <= GameFacade::leagueDayCount(); ++d) {
        int meetings = 0, month = 0, dom = 0, year = 0;
        if (!GameFacade::leagueDayInfo(&meetings, d, &month, &dom, &year, nullptr)) continue;
        char text[300];
        std::snprintf(text, sizeof text, "%i/%i/%i   %i meeting(s)", dom, month, year, meetings);
        rows.push_back({text, -1, d, 0, 0});
        for (std::int32_t m = 1; m <= meetings; ++m) {
            const std::int32_t races = GameFacade::leagueRaceCount(d, m);
            GameFacade::LeagueRaceValues v;
            int courseId = 0, sub = 0;
            // The meeting heading takes its course from the meeting's first race. The id starts at
            // 0, which prints as "-".
            GameFacade::leagueRaceValues(d, m, 1, &v, &courseId, &sub);
            std::snprintf(text, sizeof text, "%s (%i races)", courseId > 0 ? GameFacade::courseName(courseId) : "-", races);
            rows.push_back({text, -1, d, m, 0});
            for (std::int32_t r = 1; r <= races; ++r) {
                GameFacade::leagueRaceValues(d, m, r, &v, &courseId, &sub);
                const char* name = GameFacade::leagueRaceText(d, m, r);
                std::snprintf(text, sizeof text, "%s  %s  (%s)", name ? name : "", GameFacade::raceTypeName(v.raceType),
                              money(v.prize).c_str());
                rows.push_back({text, GameFacade::declarationCount(d, m, r), d, m, r});
            }
        }
    }
    g_gui->addTable(kLeagueTable, 2, 1, x, y, width, height, static_cast<std::int32_t>(rows.size()), 5, rowHeight(), 0, false, 0,
                    0, 255, 0, 0, true, 0);
    // With the screens' width of 580 the columns get 500 and 50. The zero widths hide the day,
    // meeting and race numbers but keep them readable from the cells.
    defineColumns({width - 80, 50, 0, 0, 0}, {1}, false);
    g_gui->setTableCellText(0, kTextColumn, "Race details.", kLeagueTable);
    g_gui->setTableCellText(0, kDeclaredColumn, "Dec'd.", kLeagueTable);
    char caption[32];
    std::snprintf(caption, sizeof caption, "%i day(s)", GameFacade::leagueDayCount());
    g_gui->setTableCaption(caption, 0, false);
    std::int32_t n = 0;
    for (const Row& r : rows) {
        ++n;
        g_gui->setTableCellText(n, kTextColumn, r.text.c_str());
        // A race without declarations shows 0, while headings stay blank.
        if (r.declared >= 0) g_gui->setTableCellNumber(n, kDeclaredColumn, r.declared);
        g_gui->setTableCellNumber(n, kDayColumn, r.day);
        g_gui->setTableCellNumber(n, kMeetingColumn, r.meeting);
        g_gui->setTableCellNumber(n, kRaceColumn, r.race);
    }
    g_gui->drawTable(kLeagueTable);
}

// Lists the horses declared for the selected race, and draws nothing until an existing race is
// chosen.
void buildDeclarations(std::int32_t x, std::int32_t y) {
    const LeagueSelection& s = g_leagueSelection;
    if (!raceChosen()) return;
    const std::int32_t count = GameFacade::declarationCount(s.day, s.meeting, s.race);
    // At least one row is asked for, so that the "no declarations" text has a cell to go in.
    g_gui->addTable(kDeclarationsTable, 2, 1, x, y, 500, 150, std::max(1, count), 2, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    defineColumns({250, 200}, {}, false);
    g_gui->setTableCaption("Confirmed declarations for this race", 0, false);
    if (count == 0) g_gui->setTableCellText(1, 1, "Currently no declarations.");
    auto view = std::make_unique<DatabaseHorseView>();
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::int32_t entry = GameFacade::leagueDeclaredEntry(s.day, s.meeting, s.race, k);
        const char* name = GameFacade::databaseHorseName(entry);
        g_gui->setTableCellText(k, 1, name ? name : "");
        if (GameFacade::getDatabaseHorseViewFull(*view, entry)) g_gui->setTableCellText(k, 2, view->entryLabel);
    }
    g_gui->drawTable(kDeclarationsTable);
}

// Copies a clicked race row into the selection and returns true. A day or meeting heading has race
// 0, so it leaves the selection as it was and returns false, and the handler goes on to its other
// checks.
bool takeLeagueRow(const FrameInput& in) {
    if (in.table != kLeagueTable || in.row < 1) return false;
    const std::int32_t race = static_cast<std::int32_t>(g_gui->tableCellNumber(kLeagueTable, in.row, kRaceColumn));
    if (race == 0) return false;
    g_leagueSelection.day = static_cast<std::int32_t>(g_gui->tableCellNumber(kLeagueTable, in.row, kDayColumn));
    g_leagueSelection.meeting = static_cast<std::int32_t>(g_gui->tableCellNumber(kLeagueTable, in.row, kMeetingColumn));
    g_leagueSelection.race = race;
    return true;
}

// Lists every database entry in entry order, so that clicking a row can choose the horse to enter.
void buildHorsesPanel() {
    std::vector<std::int32_t> entries;
    for (std::int32_t n = 1; n <= GameFacade::horseDatabaseCount(); ++n) entries.push_back(n);
    g_gui->addTable(kLeagueHorsesTable, 2, 1, 620, 110, g_gameWidth - 630, 260, static_cast<std::int32_t>(entries.size()), 5, rowHeight(), 0,
                    false, 0, 0, 255, 0, 0, true, 0);
    defineColumns({150, 130, 40, 50, 0}, {1}, false);
    const char* headers[] = {"Horse", "Trainer", "Age", "Queue", ""};
    for (std::int32_t c = 1; c <= 5; ++c) g_gui->setTableCellText(0, c, headers[c - 1], kLeagueHorsesTable);
    g_gui->setTableCaption(guiTextOr(691, "Exported horses"), 0, false);
    auto view = std::make_unique<DatabaseHorseView>();
    std::int32_t row = 0;
    for (std::int32_t n : entries) {
        ++row;
        // The row number has already moved on, so an entry that cannot be read leaves a blank row
        // and the later horses keep their places.
        if (!GameFacade::getDatabaseHorseViewFull(*view, n)) continue;
        g_gui->setTableCellText(row, 1, view->horse.name ? view->horse.name : "");
        if (n == g_leagueSelection.horse) g_gui->setTableCellColour(row, 1, 0xFFB02020);
        g_gui->setTableCellText(row, 2, view->entryLabel);
        g_gui->setTableCellNumber(row, 3, view->horse.age);
        g_gui->setTableCellNumber(row, 4, GameFacade::queueCount(n));
        // The handler takes the horse from this cell, not from the row number.
        g_gui->setTableCellNumber(row, kEntryColumn, n);
    }
    g_gui->drawTable(kLeagueHorsesTable);
}

// Needs both a horse and an existing race. It then shows one of four things: the reason the entry
// is refused, a remove button, a note that the horse is queued elsewhere, or a submit button.
void buildEntryPanel() {
    const LeagueSelection& s = g_leagueSelection;
    if (s.horse == 0 || !raceChosen()) return;
    const char* refusal = GameFacade::checkLeagueEntry(s.day, s.horse, s.meeting, s.race);
    const std::int32_t right = g_gameWidth - 14;
    g_gui->drawFramedPanel(2, 620, 400, g_gameWidth - 630, 200, GameFacade::leagueRaceText(s.day, s.meeting, s.race), 255,
                           false);
    g_gui->setFont(16);
    const char* name = GameFacade::databaseHorseName(s.horse);
    char text[300];
    // A null refusal means the entry may go ahead. Any other value is the text to show, and no
    // button is offered with it.
    if (refusal != nullptr) {
        g_gui->drawTextBox(refusal, 632, 430, right, 480);
        return;
    }
    std::snprintf(text, sizeof text, "Maximum of %i horse(s) per trainer in this race.",
                  std::max(1, GameFacade::leagueMaxEntries(s.day, s.meeting, s.race)));
    g_gui->drawTextAt(text, 632, 430);
    // Tested before the general queue count because a horse queued for this race also has a count
    // above 0. The other way round, its remove button would not appear.
    if (GameFacade::findQueueEntry(s.horse, s.day, s.meeting, s.race) != 0) {
        std::snprintf(text, sizeof text, "REMOVE '%s' queue entry for the above online race:", name ? name : "");
        g_gui->drawTextBox(text, 632, 456, right, 500);
        g_gui->addTextButton(kButtonRemoveEntry, 632, 510, 160, "Remove Entry");
    } else if (GameFacade::queueCount(s.horse) > 0) {
        std::snprintf(text, sizeof text, "'%s' Already has an entry. Currently each horse may have only one entry.",
                      name ? name : "");
        g_gui->drawTextBox(text, 632, 456, right, 500);
    } else {
        std::snprintf(text, sizeof text, "ADD '%s' queue declaration for the above online race:", name ? name : "");
        g_gui->drawTextBox(text, 632, 456, right, 500);
        g_gui->addTextButton(kButtonSubmitEntry, 632, 510, 160, "Submit Entry");
    }
}

// Shows the finishing order left in the race builder after a run, and nothing when it is empty.
void buildResult() {
    const std::vector<std::int32_t>& result = g_kitBuilder.result;
    if (result.empty()) return;
    g_gui->addTable(kLeagueResultTable, 2, 1, 620, 300, g_gameWidth - 630, 150, static_cast<std::int32_t>(result.size()), 3, rowHeight(), 0,
                    false, 0, 0, 255, 0, 0, true, 0);
    defineColumns({40, 190, 150}, {}, false);
    g_gui->setTableCaption("Result", 0, false);
    auto view = std::make_unique<DatabaseHorseView>();
    std::int32_t p = 0;
    for (std::int32_t entry : result) {
        // The place is counted and written before the horse is looked up, so an unreadable entry
        // still takes up its position.
        ++p;
        g_gui->setTableCellNumber(p, 1, p);
        if (!GameFacade::getDatabaseHorseViewFull(*view, entry)) continue;
        g_gui->setTableCellText(p, 2, view->horse.name ? view->horse.name : "");
        g_gui->setTableCellText(p, 3, view->entryLabel);
    }
    g_gui->drawTable(kLeagueResultTable);
}

}  // namespace

// Clears the selection and starts the editor in the home region, held to 1 to 4 so that it matches
// an item of the region list.
void resetLeagueSelection() {
    g_leagueSelection = LeagueSelection{0, 0, 0, 0, 1};
    g_leagueSelection.region = std::clamp(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 1, 4);
}

// Turns list items into furlongs. Below sub-course 6 the steps are quarters: items 8 and 4 give 12
// + 0.75 = 12.75. From 6 up they round down to halves: 3 steps / 2 = 1, so the same items give
// 12.5.
float leagueDistance(std::int32_t distanceItem, std::int32_t quarterItem, std::int32_t subCourse) {
    float furlongs = static_cast<float>(distanceItem + 4);
    const std::int32_t steps = std::max(0, quarterItem - 1);
    if (subCourse < 6) furlongs += 0.25f * static_cast<float>(steps);
    else furlongs += 0.5f * static_cast<float>(steps / 2);
    return furlongs;
}

// Writes the whole form back to the league, the day first and then the selected race. It reads the
// controls of both the day panel and the details panel, so both must be on screen. Returns the
// day, or 0 when the date is refused, in which case the race is not written.
std::int32_t applyLeagueDay() {
    LeagueSelection& s = g_leagueSelection;
    const std::int32_t meetings = std::max(1, g_gui->listBoxSelection(kMeetingsList));
    if (!GameFacade::setLeagueDay(s.day, g_gui->inputFieldNumber(kMonthField), g_gui->inputFieldNumber(kDayField),
                                  g_gui->inputFieldNumber(kYearField), meetings)) {
        message("FAILED!", 2);
        return 0;
    }
    s.meeting = std::min(s.meeting, meetings);
    GameFacade::LeagueRaceValues v;
    v.region = s.region;
    const std::int32_t sex = g_gui->listBoxSelection(kLeagueSexList);
    // The reverse of the form's choice: item 1 gives males, 2 females, and 3 sets both. No
    // selection, 0, also sets both.
    v.males = sex != 2 ? 1 : 0;
    v.females = sex != 1 ? 1 : 0;
    v.maxEntries = std::max(1, g_gui->listBoxSelection(kLeagueMaxEntriesList));
    v.distance = leagueDistance(std::max(1, g_gui->listBoxSelection(kLeagueDistanceList)),
                                std::max(1, g_gui->listBoxSelection(kLeagueQuarterList)), kLeagueSubCourse);
    // Age codes count from 0 and list items from 1, so item 1 is stored as 0.
    v.ageCode = std::max(0, g_gui->listBoxSelection(kLeagueAgeList) - 1);
    v.prize = g_gui->inputFieldNumber(kLeaguePrizeField);
    v.raceType = std::max(0, g_gui->listBoxSelection(kLeagueTypeList));
    const std::int32_t course = std::max(1, g_gui->listBoxSelection(kLeagueCourseList));
    const char* name = g_gui->inputFieldText(kLeagueRaceNameField);
    // The region and the course's place in the list are joined into one id. An empty name is
    // passed as null.
    GameFacade::setLeagueRace(s.day, s.meeting, s.race, GameFacade::qualifiedId(s.region, course), kLeagueSubCourse, v,
                              name && name[0] ? name : nullptr);
    return s.day;
}

// Copies the league race into the race builder as if it had been picked there, adds the declared
// horses and runs it. This replaces the conditions and runners the builder held. False means the
// race does not exist or the builder refused it.
bool runLeagueRace() {
    const LeagueSelection& s = g_leagueSelection;
    GameFacade::LeagueRaceValues v;
    int courseId = 0, sub = 0;
    if (!GameFacade::leagueRaceValues(s.day, s.meeting, s.race, &v, &courseId, &sub)) return false;
    KitBuilderState& b = g_kitBuilder;
    // Splits the course id back into the region and the course's number within that region.
    b.region = courseId / GameFacade::kRegionFactor;
    b.lists[kCourseList] = courseId % GameFacade::kRegionFactor;
    b.lists[kRaceTypeList] = v.raceType;
    const std::int32_t whole = static_cast<std::int32_t>(v.distance);
    // The builder's lists use the same item numbers as the league form: 7.25 furlongs gives
    // distance item 3 and quarter item 2.
    b.lists[kDistanceList] = whole - 4;
    b.lists[kQuarterList] = static_cast<std::int32_t>((v.distance - static_cast<float>(whole)) * 4.0f) + 1;
    b.lists[kAgeGroupList] = v.ageCode + 1;
    b.lists[kSexList] = v.males && v.females ? 3 : (v.males ? 1 : 2);
    if (!applyKitConditions()) return false;
    // Runners from an earlier race would otherwise line up with the declared ones. This comes
    // after the conditions are accepted, so a refusal returns before the runners are cleared here.
    removeAllKitRunners();
    for (std::int32_t k = 1; k <= GameFacade::declarationCount(s.day, s.meeting, s.race); ++k)
        addKitRunner(GameFacade::leagueDeclaredEntry(s.day, s.meeting, s.race, k));
    return runKitRace();
}

void leagueMeetingsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    // Runs before anything reads the league, since the day count and the panels below depend on
    // what is loaded. A non-empty name means a damaged file was set aside, and the league is then
    // loaded again.
    const std::string kept = GameFacade::keepDamagedLeagueFile();
    if (!kept.empty()) {
        GameFacade::ensureLeagueLoaded(true);
        message(("The league file could not be read. It was kept as " + kept).c_str(), 4);
    }
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("NEW LEAGUE MENU");
    addBackButtons(60);
    // The editor opens on the first race of the first day.
    LeagueSelection& s = g_leagueSelection;
    // The day kept from an earlier visit may be beyond the league's days: day 4 of a 3-day league
    // goes back to day 1.
    if (s.day < 1 || s.day > GameFacade::leagueDayCount()) s.day = 1;
    if (s.meeting < 1) s.meeting = 1;
    if (s.race < 1) s.race = 1;
    buildMeetingsPanel();
    buildDayPanel();
    if (g_leagueSelection.meeting != 0 && g_leagueSelection.race != 0) buildRaceDetails();
    g_gui->addImageButton(kButtonSaveLeague, g_gameWidth - 140, 40, 4, false, 0);
    g_gui->addTextButton(kButtonToEntries, 10, g_gameHeight - 60, 200, "Process entries");
    g_gui->addTextButton(kButtonToGenerate, 230, g_gameHeight - 60, 200, "Generate races");
}

// Handles one input per frame, with the first match winning. Choosing a day, meeting or race moves
// the selection without writing the form, while a finished field or a list other than the region
// stores it.
ScreenId leagueMeetingsScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    LeagueSelection& s = g_leagueSelection;
    if (in.button == kButtonToEntries) return kScreenLeagueEntries;
    if (in.button == kButtonToGenerate) return kScreenGenerateRaces;
    if (in.button == kButtonSaveLeague) {
        GameFacade::backupAndSaveLeague();
        message("SAVED!", 1);
        return kResultStay;
    }
    if (in.button == kButtonAddLeagueDay) {
        const std::int32_t day = GameFacade::addLeagueDay();
        // The new day opens on its first race with no horse chosen, and the region is kept. A
        // result of 0 or less leaves the selection alone.
        if (day > 0) s = LeagueSelection{day, 1, 1, 0, s.region};
        return kResultRebuild;
    }
    if (in.bullet > kFirstDayBullet && in.bullet <= kFirstDayBullet + 15) {
        s.day = in.bullet - kFirstDayBullet;
        // The old meeting and race numbers may not exist on the new day, so both start again at 1.
        s.meeting = s.race = 1;
        return kResultRebuild;
    }
    if (in.bullet >= 1 && in.bullet <= 3) {
        s.meeting = in.bullet;
        s.race = 1;
        return kResultRebuild;
    }
    if (in.bullet > kFirstRaceBullet && in.bullet <= kFirstRaceBullet + 8) {
        s.race = in.bullet - kFirstRaceBullet;
        return kResultRebuild;
    }
    // Must come before the general list branch. Applying the form here would join the new region
    // to a course number picked from the old region's list; the rebuild refills that list first.
    if (in.listBox == kLeagueRegionList && in.listItem >= 1) {
        s.region = in.listItem;
        return kResultRebuild;
    }
    if (in.listBox != 0 || in.inputDone != 0) {
        applyLeagueDay();
        return kResultRebuild;
    }
    return kResultStay;
}

void onlineRacesScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Online races");
    addBackButtons(60);
    g_gui->drawFramedPanel(2, 10, 90, 600, 300, "Meetings", 255, false);
    buildLeagueTable(16, 110, 580, 270);
    buildHorsesPanel();
    buildDeclarations(16, 440);
    buildEntryPanel();
    // Horse 0 asks for the count of the whole queue, where the panels above ask for a single
    // horse.
    const std::int32_t queued = GameFacade::queueCount(0);
    if (queued > 0) {
        g_gui->drawFramedPanel(2, 16, 600, 590, 100, "Online entry queue", 255, false);
        g_gui->setFont(16);
        char text[96];
        std::snprintf(text, sizeof text, "%i declaration(s) waiting to be uploaded.", queued);
        g_gui->drawTextAt(text, 28, 630);
        g_gui->drawTextBox("When you have completed your submissions return to the previous menu and select SUBMIT.", 28, 652,
                           590, 696);
    }
}

// Turns clicks on the two tables into the selection, and the entry panel's buttons into changes of
// the queue.
ScreenId onlineRacesScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    LeagueSelection& s = g_leagueSelection;
    if (takeLeagueRow(in)) return kResultRebuild;
    if (in.table == kLeagueHorsesTable && in.row >= 1) {
        // An entry needs both a race and a horse, so a click on a horse is turned away until an
        // existing race is selected.
        if (!raceChosen()) {
            message("Select a race (above) before you select a horse!", 2);
            return kResultStay;
        }
        s.horse = static_cast<std::int32_t>(g_gui->tableCellNumber(kLeagueHorsesTable, in.row, kEntryColumn));
        return kResultRebuild;
    }
    if (in.button == kButtonSubmitEntry && s.horse != 0) {
        if (GameFacade::queueLeagueEntry(s.horse, s.day, s.meeting, s.race)) message("Success!", 1);
        else message("Failed. Already submited or max entries!", 2);
        return kResultRebuild;
    }
    if (in.button == kButtonRemoveEntry && s.horse != 0) {
        // Removal works on a queue position, which is looked up at the moment of the click.
        GameFacade::removeQueueEntry(GameFacade::findQueueEntry(s.horse, s.day, s.meeting, s.race));
        message("Removed!", 1);
        return kResultRebuild;
    }
    return kResultStay;
}

void leagueEntriesScreenSetup() {
    if (!g_gui) return;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Process entries");
    addBackButtons(60);
    g_gui->addTextButton(kButtonProcessEntries, 40, 120, 200, "Process entries");
}

// Moves the queued entries into the league's declarations and reports how many were added.
ScreenId leagueEntriesScreenHandle() {
    if (!g_gui || g_frameInput.button != kButtonProcessEntries) return kResultStay;
    const std::int32_t added = GameFacade::declareQueuedEntries();
    char text[48];
    std::snprintf(text, sizeof text, "%i entries added.", added);
    message(text, 2);
    // Backs up and saves just when something was added, so a run over an empty queue leaves the
    // files alone.
    if (added != 0) GameFacade::backupAndSaveLeague();
    return kResultStay;
}

void generateRacesScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Generate Races");
    addBackButtons(60);
    g_gui->drawFramedPanel(2, 10, 90, 600, 300, "Meetings", 255, false);
    buildLeagueTable(16, 110, 580, 270);
    buildDeclarations(16, 440);
    // The run button appears once an existing race is selected.
    if (raceChosen()) {
        g_gui->drawFramedPanel(2, 620, 90, g_gameWidth - 630, 160, "Process race:", 255, false);
        g_gui->addTextButton(kButtonRunLeagueRace, 632, 120, 200, "RUN RACE NOW");
        g_gui->setFont(16);
        g_gui->drawTextBox("Begin recording before clicking the above button.", 632, 160, g_gameWidth - 14, 200);
    }
    buildResult();
}

ScreenId generateRacesScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (takeLeagueRow(in)) {
        // The result belongs to the race selected before, so it is dropped when another row is
        // chosen.
        g_kitBuilder.result.clear();
        return kResultRebuild;
    }
    if (in.button == kButtonRunLeagueRace) {
        // The rebuild follows success and failure alike, and draws whatever result the builder now
        // holds.
        if (!runLeagueRace()) message("FAILED!", 2);
        return kResultRebuild;
    }
    return kResultStay;
}

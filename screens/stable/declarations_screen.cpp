// The advance declarations screen (15): the race list of the entries window with its filters, the
// yard's horses, the chosen race's runners, the summary with the action buttons and the jockeys
// that may be booked. Every view comes through the facade; the screen keeps only its choices.
#include "screens/stable/declarations_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_ids.h"
#include "facade/door/betting_shop.h"
#include "facade/door/entries.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/race_run_view.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/common/horse_pictures.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/common/table_cells.h"
#include "screens/common/table_notes.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/raceday/form_runs_table.h"
#include "screens/stable/business_cells.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/stable_tabs.h"
#include "screens/stable/world_map_screen.h"

// These variables carry the player's choices from one build of the screen to the next. The setup
// pass reads the window's days and draws the tables from them; the handler turns clicks into new
// values and mostly answers kResultRebuild, so that the next setup pass redraws from the changed
// state. A choice that is held only in a list box or a table is lost at a rebuild unless it was
// copied here first.
std::uint8_t g_declHorseListMode = 0;
// The chosen horse as a 1-based place in the yard, not a horse id; 0 means none. It has to go
// through yardHorseId() before a facade call that wants an id, and the setup pass clears it when
// the yard has become smaller than the place.
std::int32_t g_declHorse = 0;
// The chosen race: the window day (1 is today) with the 1-based meeting and race of that day's
// block. 0 means nothing is chosen, and raceOf() then gives null.
std::int32_t g_declDay = 0, g_declMeeting = 0, g_declRace = 0;
// The race for which a horse is being looked for. It is kept apart from the chosen race because it
// filters the horse list, while a chosen horse filters the race list.
std::int32_t g_declFinderRace = 0, g_declFinderDay = 0, g_declFinderMeeting = 0;
// Whole furlongs, not the item number of the list; 0 lets every distance pass. The item belonging
// to a distance shifts with the codes being raced, so the list selection is converted both ways.
std::int32_t g_declDistanceFilter = 0;
// The age filter needs a switch of its own because 0 is a real age code: the first item, "OPEN",
// gives code 0.
std::uint8_t g_declAgeFilterOn = 0;
std::int32_t g_declAgeFilterCode = 0;
std::int32_t g_declRaceTypeFilter = 0;
// The item of the best-distance list, 1 to 9, or 0 for no limit. Item n allows a difference of n -
// 1 furlongs, so item 1 asks for an exact match in whole furlongs.
std::int32_t g_declBestDistRange = 0;
// Slot 0 is the jockey chosen or already booked for the horse. The offered jockeys start at slot
// 2, so table row r is found in slot r + 1; that is why the array is two longer than the number of
// jockeys it can list.
std::array<std::int32_t, kDeclJockeySlots + 2> g_declJockeys{};
std::int32_t g_declJockeyCount = 0;
std::uint8_t g_declShowHorseList = 1;
std::uint8_t g_declStatusIconOnce = 1;
std::uint8_t g_declKeepRaceScroll = 0;
// Indexed by table id. The values are first visible rows counted from 1, with 0 for no saved
// position.
std::array<std::int32_t, kDeclTables + 1> g_declScrollRows{};
std::int32_t g_declRaceRowCount = 0;
// One entry per row of the race table, in table order. {0, 0, 0} is the late-fee line, {0, m, 0}
// the line of meeting m, and {d, m, r} a race; a day of 0 therefore marks a row that cannot be
// chosen.
std::vector<DeclRaceRow> g_declRaceRows;
// Races per whole furlong, filled as a side effect of building the race rows and printed in
// brackets in the distance list. The race list has to be drawn before the filter lists for the
// numbers to be current.
std::array<std::int32_t, kDeclDistanceSlots> g_declDistanceCounts{};
std::int32_t g_declPanelShift = 0, g_declListShift = 0;
// The position in this table is tied to ageCodeOfItem(), which turns item k (text k - 1) into the
// race's age code. The flat view offers the first 8 texts, the jumps view all 12.
const char* const kAgeGroupTexts[kAgeGroupItems] = {"OPEN",  "2YO",   "3YO",   "4YO",   "3YOUP", "4YOUP",
                                                    "5YOUP", "6YOUP", "7YOUP", "8YOUP", "9YOUP", "10YOUP"};

namespace {

using namespace betcells;

// Tables, lists and buttons of the screen.
constexpr std::int32_t kHorseTable = 1, kRaceTable = 2, kEntriesTable = 3, kSummaryTable = 4, kJockeyTable = 5,
                       kFilterTable = 6, kFormTable = 7;
// The ids from the distance list to the type list are walked as a range when selections are kept,
// and listChange() accepts the range up to the entry list. The claim list lies outside it, so
// picking a claim weight does not rebuild the screen.
constexpr std::int32_t kDistanceList = 2, kAgeList = 3, kTypeList = 4, kEntryList = 5, kClaimList = 6,
                       kBestDistList = 8;
constexpr std::int32_t kResetButton = 33, kEnterButton = 32, kRemoveButton = 36, kBookButton = 34,
                       kUnbookButton = 35;
constexpr std::int32_t kListPicture = 1;
constexpr std::int32_t kToday = 1;
constexpr std::int32_t kMaxClaim = 30;
constexpr std::int32_t kAgeItemsFlat = 8, kAgeItemsJumps = 12;
constexpr std::int32_t kRaceTypes = 12;
constexpr std::int32_t kBestDistItems = 9;
constexpr std::int32_t kEntryTextLimit = 50;
constexpr std::int32_t kTableFrame = 2;
constexpr std::uint32_t kOffTimeColour = 0xff5a0000;
constexpr std::uint32_t kPlayerColour = 0xff0000ff;
constexpr std::uint32_t kOtherPlayerColour = 0xff328c17;
// Dark amber: the meeting lines stand out from the races and read on the light table.
constexpr std::uint32_t kMeetingColour = 0xff8a5a00;
constexpr std::int32_t kMeetingIconRoom = 70;
// The race list's line above the first day that charges no late-entry fee, and the summary's
// label of that fee, where the GUI texts hold none.
constexpr const char* kLateEntryLine = "--- No late-entry fee from here on ---";
constexpr const char* kLateFeeLabel = "Late entry fee: ";
constexpr std::int32_t kJockeySortKey = 1;   // the second int of the player's pair

// Table icons.
constexpr std::int32_t kIconAllWeather = 260, kIconTurf = 261, kIconConditions = 360, kIconObstacleBase = 314,
                       kIconFeature = 135, kIconPlayerRunner = 221, kIconChosen = 3004, kIconChoose = 3003,
                       kIconFinderChosen = 131, kIconFinderChoose = 130, kIconNote = 1000, kIconAuction = 352,
                       kIconSexBase = 339, kIconCodeBase = 381, kIconGoingBase = 1109, kIconFixtureKind = 85,
                       kIconGoingClassBase = 120, kIconCdBase = 329, kIconBestInField = 235, kIconPlayerBase = 979,
                       kIconRetained = 321, kIconTransportBase = 1069, kIconAbroad = 1080, kIconFirstTransport = 1090,
                       kIconDiagnosed = 100, kIconSymptoms = 106, kIconConditionBase = 102;
constexpr std::int32_t kPortraitX = 888, kPortraitY = 206;
constexpr float kPortraitScale = 0.5f;
constexpr std::int32_t kLateFeeRow = 8;
constexpr std::int32_t kGoingTrait = 2;   // the view's going-preference word
constexpr std::int32_t kGoingWidth = 180;
// The form runs' other columns and the scroll bar take 527 of the panel's 615: the race titles
// get the rest, so that the replay and card links stay inside the panel.
constexpr std::int32_t kFormWidth = 615, kFormTitleWidth = kFormWidth - 527;
// Window days 3 to 5 name the meeting's note where day 2 names its going.
constexpr std::int32_t kGoingDay = 2, kLastNoteDay = 5;

// The order matters: item k is tested by case k of raceTypePasses().
const char* const kRaceTypeTexts[kRaceTypes] = {"Sellers",     "Claimers",   "Maidens",      "Handicaps",
                                                "Listed",      "Conditions", "Group races",  "Novices",
                                                "Juveniles",   "Bumpers",    "Hunter chases", "Feature races"};
const char* const kBestDistTexts[kBestDistItems] = {"+0 furlongs.", "+1 furlong.",  "+2 furlongs.",
                                                    "+3 furlongs.", "+4 furlongs.", "+5 furlongs.",
                                                    "+6 furlongs.", "+7 furlongs.", "+1 Mile."};

// The window's days as read by the last setup pass (index = window day), with their prizes.
std::vector<std::unique_ptr<RaceDayData>> g_days;
// Indexed by window day like g_days. Within a day the prize of a race sits in slot 9 x meeting +
// race.
std::vector<DayPreview> g_dayPrizes;
// The horses behind table 1 (yard places) and the runners behind table 3 (runner lines).
std::vector<std::int32_t> g_horseRows;

std::int32_t layoutMode() { return g_gui ? g_gui->screenClass() : 0; }
// 0 is the flat view and 1 the jumps view; a toggle value other than 1 counts as flat. The result
// also indexes the horses' and jockeys' per-code arrays.
std::int32_t viewCode() { return g_codeToggle == 1 ? 1 : 0; }
std::int32_t dayCount() { return GameFacade::gameRunning() ? GameFacade::programmeDayCount() : 0; }

// Turns a 1-based yard place into a horse id, or 0 when the place is outside the yard or no game
// is running. The answer depends on g_trainerView, so the view must have been refreshed since the
// yard last changed.
std::int32_t yardHorseId(std::int32_t place) {
    if (place < 1 || place > g_trainerView.yardCount || !GameFacade::gameRunning()) return 0;
    return GameFacade::yardHorseRef(g_trainerView.id, place);
}

void refreshTrainerView() {
    if (GameFacade::gameRunning()) GameFacade::getPlayerView(&g_trainerView, nullptr, currentPlayer());
}

// Reads the whole window into g_days and g_dayPrizes, both indexed from 1. The blocks are
// allocated once and refilled on later passes, and g_days grows but does not shrink, so loops over
// the window are bounded by dayCount() and not by the vector's size.
void readDays() {
    const std::int32_t count = dayCount();
    if (static_cast<std::int32_t>(g_days.size()) < count + 1) g_days.resize(static_cast<std::size_t>(count) + 1);
    g_dayPrizes.assign(static_cast<std::size_t>(count) + 1, DayPreview{});
    for (std::int32_t d = 1; d <= count; ++d) {
        // This call counts from today as 0 while the window counts from 1, hence d - 1.
        GameFacade::getDayRaceCardsFromToday(d - 1, &g_dayPrizes[static_cast<std::size_t>(d)]);
        auto& block = g_days[static_cast<std::size_t>(d)];
        if (!block) block = std::make_unique<RaceDayData>();
        // The count is cleared before the read and again when it fails. A reused block would
        // otherwise keep showing the meetings of the day it held before.
        block->meetingCount = 0;
        if (!GameFacade::getProgrammeDay(d, block.get())) block->meetingCount = 0;
    }
}

// Looks up a meeting by its 1-based number and gives null for whatever lies outside the day or the
// block's array, so callers can pass zeros or stale choices. The pointer leads into g_days; its
// contents change at the next readDays().
const RaceDayMeeting* meetingOf(std::int32_t day, std::int32_t meeting) {
    const RaceDayData* d = declarationDay(day);
    if (d == nullptr || meeting < 1 || meeting > d->meetingCount || meeting >= kBlockMeetingEntries) return nullptr;
    return &d->meetings[meeting];
}

// The same lookup one level down: a null from the day or the meeting is passed on, and race 0
// gives null too. Callers use that null as the test for "no race chosen".
const RaceDayRace* raceOf(std::int32_t day, std::int32_t meeting, std::int32_t race) {
    const RaceDayMeeting* m = meetingOf(day, meeting);
    if (m == nullptr || race < 1 || race > m->raceCount || race >= kBlockRaceEntries) return nullptr;
    return &m->races[race];
}

const RaceDayRace* chosenRace() { return raceOf(g_declDay, g_declMeeting, g_declRace); }

std::string windowDate(std::int32_t day) { return windowDateText(day); }

std::string raceTitle(const RaceDayMeeting& m, const RaceDayRace& r) {
    const char* title = GameFacade::raceBlockTitleText(&r, m.courseId, r.raceName, true);
    return title ? title : "";
}

const char* text(const char* t) { return t ? t : ""; }

// The off time of a race of any day of the window (the facade's off-time text knows today only).
std::string offTime(std::int32_t meeting, std::int32_t race, std::int32_t timeSlot) {
    int minutes = 0;
    const int hour = GameFacade::raceHourMinute(meeting, race, timeSlot, minutes);
    char line[16];
    // The minutes are padded to two digits: hour 14 and minute 5 give "14:05".
    std::snprintf(line, sizeof line, "%i:%02i", hour, minutes);
    return line;
}

// The fraction is dropped, not rounded: a race over 5.5 furlongs counts as 5 in the distance
// filter, in the list's counts and in the best-distance comparison.
std::int32_t wholeFurlongs(float distance) { return static_cast<std::int32_t>(distance); }

// The filter is the item number of the type list. Most cases ask about the race's type, but case
// 12 looks at the feature mark, so a feature race can pass under its own type as well. 0 and
// unknown items let the race through.
bool raceTypePasses(std::int32_t filter, const RaceDayRace& r) {
    const std::int32_t t = r.raceType;
    switch (filter) {
    case 1: return GameFacade::isSellerType(t);
    case 2: return GameFacade::isClaimerType(t);
    case 3: return GameFacade::isMaidenType(t);
    case 4: return GameFacade::isRatedHandicapType(t);
    case 5: return GameFacade::isListedType(t);
    case 6: return GameFacade::isConditionsType(t);
    case 7: return GameFacade::isGroupType(t);
    case 8: return t == 34 || t == 35;
    case 9: return t == 36 || t == 37;
    case 10: return GameFacade::isBumperType(t);
    case 11: return t == facadeops::kHunterChaseType;
    case 12: return r.featureRace != 0;
    default: return true;
    }
}

// The codes have a gap between the exact ages and the "and up" groups. Items 1 to 4 become codes 0
// to 3, and items 5 to 12 become 7 to 14: "4YO" is item 4 and code 3, while "3YOUP" is item 5 and
// code 7.
std::int32_t ageCodeOfItem(std::int32_t item) { return item <= 4 ? item - 1 : item + 2; }

std::int32_t ageItemCount() { return viewCode() == 1 ? kAgeItemsJumps : kAgeItemsFlat; }

// ---- the race list ----

void countAndStoreRaceRows() {
    // Rows and counts are rebuilt together because the filter test called below also does the
    // counting. Without this reset the numbers in the distance list would grow with each rebuild.
    g_declDistanceCounts.fill(0);
    g_declRaceRows.clear();
    const std::int32_t count = dayCount();
    bool separated = false;
    // The list starts at day 2, since enterHorseButton() refuses entries for today.
    for (std::int32_t d = 2; d <= count; ++d) {
        const RaceDayData* day = declarationDay(d);
        if (day == nullptr) continue;
        // Days before the line charge extra for entering now; a day without races draws no line.
        if (!separated && day->meetingCount >= 1 && GameFacade::lateEntryFee(d, 1, 1) == 0) {
            // The fee of the first race of the first meeting stands for the whole day. The line is
            // drawn at most once, ahead of the first day with meetings that charges nothing; when
            // that is day 2, it becomes the first row of the list.
            g_declRaceRows.push_back({0, 0, 0});
            separated = true;
        }
        for (std::int32_t m = 1; m <= day->meetingCount && m < kBlockMeetingEntries; ++m) {
            // A meeting gets its line even when none of its races passes the filters.
            // drawDeclRaceList() relies on this when it matches meeting lines to days, because the
            // row itself does not hold the day.
            g_declRaceRows.push_back({0, m, 0});
            const RaceDayMeeting& meeting = day->meetings[m];
            for (std::int32_t r = 1; r <= meeting.raceCount && r < kBlockRaceEntries; ++r)
                if (declRaceMatchesFilters(d, m, r, meeting.races[r], true)) g_declRaceRows.push_back({d, m, r});
        }
    }
    g_declRaceRowCount = static_cast<std::int32_t>(g_declRaceRows.size());
}

// A meeting line runs across the row; one longer than the row, less room for its icons, is cut
// with "..." (the table draws no text that overruns it).
std::string fitMeetingLine(const std::string& line) {
    // The table must have been added first, because its width and font decide the cut; without it
    // the line comes back unchanged.
    const DataTable* table = g_gui->findTable(kRaceTable);
    if (table == nullptr) return line;
    const std::int32_t room = table->width - kMeetingIconRoom;
    // Text is measured in the current font, so the table's font has to be set before the first
    // textWidth() call.
    g_gui->setFont(table->fonts[kTableFontMeasure]);
    if (g_gui->textWidth(line.c_str()) <= room) return line;
    std::string cut = line;
    while (!cut.empty() && g_gui->textWidth((cut + "...").c_str()) > room) cut.pop_back();
    // The loop above measured the text together with its dots, so the result fits the room. If not
    // even one character fits beside them, the dots alone are left.
    return cut + "...";
}

// The caller must pass a meeting that exists, as the lookup is dereferenced without a test. Icons
// and text all go into the first column, which is allowed to run across the row.
void writeMeetingRow(std::int32_t row, std::int32_t day, std::int32_t m) {
    const RaceDayMeeting& meeting = *meetingOf(day, m);
    RacecourseView course{};
    const bool haveCourse = GameFacade::getCourseView(course, meeting.courseId, 0, 0);
    std::string abroad;
    if (haveCourse && GameFacade::isForeignRegion(course.region))
        abroad = std::string(" (") + text(GameFacade::regionName(course.region)) + ")";
    const RaceDayRace& first = meeting.races[1];
    // Going is stored per layout, and the meeting is described by the layout of its first race. A
    // layout number outside the array falls back to 1, so that the lookups below stay in range.
    const std::int32_t layout = first.layout >= 1 && first.layout < kBlockLayoutEntries ? first.layout : 1;
    // The block keeps the meeting's note (its type text) as weatherText.
    std::string last;
    // What stands in brackets depends on how far off the day is: the going on day 2, the note on
    // days 3 to 5 and nothing later. From day 6 on, a going-class icon is shown instead, except
    // for an all-weather surface.
    if (day == kGoingDay && meeting.goingName[layout]) last = meeting.goingName[layout];
    else if (day > kGoingDay && day <= kLastNoteDay && meeting.weatherText) last = meeting.weatherText;
    std::string line = windowDate(day) + "     " + text(GameFacade::courseName(meeting.courseId)) + abroad + ".";
    if (!last.empty()) line += " (" + last + ")";
    if (const char* distance = GameFacade::yardDistanceText(g_trainerView.id, meeting.courseId, false))
        line += std::string("   [") + distance + "]";
    g_gui->setTableCellText(row, 1, fitMeetingLine(line).c_str());
    g_gui->setTableCellColour(row, 1, kMeetingColour);
    // Code 0 means no going is known and draws nothing; other codes are added to the icon base, so
    // code 3 gives icon 1112.
    if (day == 2 && meeting.goingCode[layout] != 0) icon(kIconGoingBase + meeting.goingCode[layout], row, 1);
    if (first.layoutObstacleKind != 0) icon(kIconObstacleBase, row, 1);
    if (meeting.timeSlotKind == 2) icon(kIconFixtureKind, row, 1);
    if (haveCourse) putCountryFlagCell(row, 1, course.region, GameFacade::homeRegion());
    if (day > 5 && !GameFacade::isAllWeatherGoing(meeting.goingCode[layout]))
        icon(kIconGoingClassBase + GameFacade::goingIconClass(meeting), row, 1);
}

// Works only for rows that hold a race, made in the same setup pass: the meeting and the prize
// list are used without a further check.
void writeRaceRow(std::int32_t row, const DeclRaceRow& at) {
    const RaceDayMeeting& meeting = *meetingOf(at.day, at.meeting);
    const RaceDayRace& r = meeting.races[at.race];
    const std::int32_t layout = r.layout >= 1 && r.layout < kBlockLayoutEntries ? r.layout : 1;
    icon(GameFacade::isAllWeatherGoing(meeting.goingCode[layout]) ? kIconAllWeather : kIconTurf, row, 2);
    const std::string line = offTime(at.meeting, at.race, meeting.timeSlotKind) + "  " + raceTitle(meeting, r) +
                             ".  " + text(GameFacade::preferenceTagText(r));
    g_gui->setTableCellText(row, 3, line.c_str());
    g_gui->setTableCellColour(row, 3, kOffTimeColour);
    if (r.conditionsText[0] != '\0') icon(kIconConditions, row, 3);
    // Bumpers get no obstacle icon even when their layout has an obstacle kind.
    if (r.layoutObstacleKind != 0 && !GameFacade::isBumperType(r.raceType))
        icon(kIconObstacleBase + r.layoutObstacleKind, row, 3);
    // The prizes lie in one flat array with nine slots to a meeting: meeting 2, race 3 reads slot
    // 21. The bound is tested below because a high meeting number can pass the end of the array.
    const std::int32_t slot = 9 * at.meeting + at.race;
    const DayPreview& prizes = g_dayPrizes[static_cast<std::size_t>(at.day)];
    if (slot < kPreviewRaceEntries && prizes.prize[slot] > 0) g_gui->setTableCellText(row, 5, money(prizes.prize[slot]).c_str());
    if (r.featureRace != 0) icon(kIconFeature, row, 5);
    g_gui->setTableCellNumber(row, 6, r.runners);
    g_gui->setTableCellText(row, 7, money(r.entryFee).c_str());
    if (hasPlayerRunner(currentPlayer(), r)) icon(kIconPlayerRunner, row, 8);
    // The pick-a-race icons appear only in the horse-list mode while no horse is chosen. With a
    // horse chosen, the race list already shows just the races that horse can enter.
    if (g_declHorseListMode != 0 && g_declHorse == 0) {
        const bool chosen = g_declFinderRace == at.race && g_declFinderDay == at.day && g_declFinderMeeting == at.meeting;
        icon(chosen ? kIconChosen : kIconChoose, row, 9);
    }
}

void drawDeclRaceList() {
    // This comes first because the table is created with its final number of rows.
    countAndStoreRaceRows();
    const std::int32_t mode = layoutMode();
    const bool narrow = mode == 0 && g_declHorseListMode != 0;
    const std::int32_t width = (narrow ? 506 : 566) + g_declListShift;
    g_gui->addTable(kRaceTable, kTableFrame, 1, 10, 215, width, g_gameHeight - 235, g_declRaceRowCount, 9, rowHeight(),
                    0, false, 0, 0, 255, 0, 0, true, 0);
    // The title column takes what the others leave. They add up to 210 pixels, so a table 566 wide
    // gives the title 342 and has 14 to spare.
    const std::int32_t title = width - 224;
    defineColumns({4, 18, title, 0, 70, 30, 44, 20, 24}, {3, 9}, false);
    // The meeting lines run across the row.
    g_gui->findTable(kRaceTable)->columns[1].truncate = false;
    setHeaders(kRaceTable, {210, 1, 1, 1, 211, 212, 213, 1, 1}, {"Date", "", "", "", "Prize", "Rns", "Fee", "", ""});
    g_gui->setTableCaption(guiTextOr(119, "Races open for entry"), 0, false);
    std::int32_t row = 0;
    for (const DeclRaceRow& at : g_declRaceRows) {
        ++row;
        if (at.day == 0 && at.meeting == 0)
            g_gui->setTableCellText(row, 1, fitMeetingLine(guiTextOr(316, kLateEntryLine)).c_str());
        if (at.day == 0) continue;
        writeRaceRow(row, at);
    }
    // The meeting lines need the day of the races after them.
    std::int32_t day = 2;
    // The cursor runs once through the stored rows and is not set back between days. Meeting
    // numbers repeat from day to day, for example 1, 2 for day 2 and then 1 for day 3; starting
    // again for day 3 would find day 2's first line and overwrite it.
    row = 0;
    const std::int32_t count = dayCount();
    for (std::int32_t d = 2; d <= count; ++d) {
        const RaceDayData* block = declarationDay(d);
        if (block == nullptr) continue;
        day = d;
        for (std::int32_t m = 1; m <= block->meetingCount && m < kBlockMeetingEntries; ++m) {
            // Meeting rows come in the stored order; find this one's row.
            while (row < g_declRaceRowCount && !(g_declRaceRows[static_cast<std::size_t>(row)].day == 0 &&
                                                 g_declRaceRows[static_cast<std::size_t>(row)].meeting == m))
                ++row;
            if (row >= g_declRaceRowCount) break;
            // The vector counts from 0 and the table from 1, hence row + 1.
            writeMeetingRow(row + 1, day, m);
            ++row;
        }
    }
    g_gui->drawTable(kRaceTable);
}

void addFilterList(std::int32_t id, std::int32_t x, std::int32_t y, const char* title) {
    g_gui->addListBox(kListPicture, id, 0, 255, x, y, 0, title, 0, 0, 0, 0, false);
}

// Adding the lists again drops their selections. With keepSelections they are read before that and
// put back at the end; otherwise the caller has to select the items, as the setup pass does from
// the stored filters.
void drawDeclFilterLists(bool keepSelections) {
    std::int32_t kept[5] = {};
    if (keepSelections)
        for (std::int32_t id = kDistanceList; id <= kTypeList; ++id) kept[id] = g_gui->listBoxSelection(id);
    g_gui->addTable(kFilterTable, kTableFrame, 1, 14, 137, 500, 30, 2, 2, rowHeight(), 0, false, 0, 0, 255, 0, 0, false,
                    0);
    defineColumns({250, 250}, {}, false);
    g_gui->setTableCaption(guiTextOr(148, "Race filters"), 0, false);
    g_gui->drawTable(kFilterTable);

    std::int32_t min = 0, max = 0;
    // Item 1 stands for the shortest distance on offer, so the range is needed to label the items
    // here and to translate a selection back in readFilterLists().
    distanceFilterRange(min, max, g_declDistanceFilter);
    addFilterList(kDistanceList, 20, 142, guiTextOr(161, "Distance"));
    std::int32_t item = 0;
    for (std::int32_t f = min; f <= max; ++f) {
        char line[64];
        // The number in brackets counts races that pass all the other filters, not the distance
        // filter itself, so it tells what choosing this distance would show.
        std::snprintf(line, sizeof line, "%s (%i)", text(GameFacade::distanceText(static_cast<float>(f))),
                      g_declDistanceCounts[static_cast<std::size_t>(f)]);
        g_gui->addListBoxItem(++item, line, 0);
    }
    // "Not applied" comes after the last real item. Its number is past the valid range, which
    // readFilterLists() turns into 0.
    g_gui->addListBoxPlaceholder(++item, guiTextOr(39, "Not applied."));

    addFilterList(kAgeList, 190, 142, guiTextOr(162, "Age group"));
    const std::int32_t ages = ageItemCount();
    for (std::int32_t k = 1; k <= ages; ++k) g_gui->addListBoxItem(k, kAgeGroupTexts[k - 1], 0);
    g_gui->addListBoxPlaceholder(ages + 1, guiTextOr(39, "Not applied."));

    addFilterList(kTypeList, 350, 142, guiTextOr(163, "Race type"));
    for (std::int32_t k = 1; k <= kRaceTypes; ++k) {
        const char* t = k == 5 && GameFacade::homeRegion() == 2 ? guiTextOr(141, "Listed") : kRaceTypeTexts[k - 1];
        g_gui->addListBoxItem(k, t, 0);
    }
    g_gui->addListBoxPlaceholder(kRaceTypes + 1, guiTextOr(39, "Not applied."));
    if (keepSelections)
        for (std::int32_t id = kDistanceList; id <= kTypeList; ++id) g_gui->selectListBoxItem(id, kept[id]);
}

// ---- the horse list ----

bool hideHorseForFinderRace(const HorseView& horse) {
    if (g_declFinderRace == 0) return false;
    // A horse that cannot be entered is hidden whatever the best-distance range says; the range
    // narrows the list further.
    if (!GameFacade::canEnterHorse(g_declFinderDay, g_declFinderMeeting, g_declFinderRace, horse.id)) return true;
    if (g_declBestDistRange == 0) return false;
    const RaceDayRace* r = raceOf(g_declFinderDay, g_declFinderMeeting, g_declFinderRace);
    if (r == nullptr) return false;
    // The trip compared is the one for the race's own kind, which need not be the code shown by
    // the toggle.
    const std::int32_t trip = r->layoutObstacleKind != 0 ? horse.jumpsTrip : horse.flatTrip;
    // Both sides are whole furlongs. For a 12-furlong race and a horse whose trip is 10 the
    // difference is 2: item 3 ("+2 furlongs.") allows it and keeps the horse, while item 2 allows
    // 1 and hides it.
    return std::abs(wholeFurlongs(r->distance) - trip) > g_declBestDistRange - 1;
}

std::int32_t horseListX() { return (layoutMode() == 0 ? 524 : 584) + g_declPanelShift; }

// Entries hold the day of the year; the screen counts days of the window from today.
std::int32_t entryWindowDay(const HorseView& horse, std::int32_t k) { return GameFacade::daysUntil(horse.entryDay[k]); }

// Entries are numbered from 1, and a horse without one leaves the cell empty. When the meeting
// cannot be found in the window, the date is written without a course.
void putFirstEntry(std::int32_t row, std::int32_t column, const HorseView& horse) {
    if (horse.entryCount < 1) return;
    const std::int32_t day = entryWindowDay(horse, 1);
    const RaceDayMeeting* m = meetingOf(day, horse.entryMeeting[1]);
    const std::string line = windowDate(day) + " " + text(m ? GameFacade::courseShortName(m->courseId) : "");
    g_gui->setTableCellText(row, column, line.c_str());
}

// Diagnosed, showing symptoms, or the head lad's condition level.
std::int32_t conditionIcon(const HorseView& horse) {
    // An ailment takes precedence over the condition level, so the level is not visible while one
    // is flagged. Otherwise the level is added to the base: level 2 gives icon 104.
    if (horse.ailmentFlag != 0) return horse.ailmentDiagnosed != 0 ? kIconDiagnosed : kIconSymptoms;
    return kIconConditionBase + horse.reportLevel;
}

void drawDeclHorseList() {
    // This list translates a table row into a yard place for the handler. It has to be refilled
    // whenever the table is, since filtering leaves gaps between the places.
    g_horseRows.clear();
    const std::int32_t x = horseListX();
    if (g_declFinderRace != 0) {
        g_gui->addListBox(kListPicture, kBestDistList, 0, 255, x + 130, 340, 0, "Bdist range.", 0, 0, 30, 0, false);
        for (std::int32_t k = 1; k <= kBestDistItems; ++k) g_gui->addListBoxItem(k, kBestDistTexts[k - 1], 0);
        g_gui->addListBoxPlaceholder(kBestDistItems + 1, "Not applied.");
        g_gui->selectListBoxItem(kBestDistList, g_declBestDistRange);
    }
    const std::int32_t code = viewCode();
    // One static buffer serves both loops and is overwritten by the next fetch, so a value needed
    // later has to be copied out first.
    static HorseView horse;
    // The first pass only decides which horses are shown, because the table needs its row count up
    // front. The second pass fetches the horses again to fill the cells.
    for (std::int32_t k = 1; k <= g_trainerView.yardCount; ++k) {
        const std::int32_t id = yardHorseId(k);
        if (id == 0 || !GameFacade::getHorseView(horse, id)) continue;
        if (hideHorseForFinderRace(horse)) continue;
        g_horseRows.push_back(k);
    }
    const auto rows = static_cast<std::int32_t>(g_horseRows.size());
    const std::int32_t width = std::min(800, g_gameWidth - x - 12);
    g_gui->addTable(kHorseTable, kTableFrame, 1, x, 380, width, g_gameHeight - 400, rows, 14, rowHeight(), 0, false, 0,
                    0, 255, 0, 0, true, 0);
    const bool bothCodes = GameFacade::hasFlatRacing() && GameFacade::hasJumpsRacing();
    // The column has a use only where both codes are raced, and it is dropped while horses are
    // sought for a race. A dropped column keeps its number with width 0, so the cell and click
    // numbers stay the same.
    const bool codeColumn = bothCodes && g_declFinderRace == 0;
    const std::int32_t mode = layoutMode();
    defineColumns({52, 18, 150, 40, 50, 50, mode == 2 ? kGoingWidth : 0, 24, 80, 24, codeColumn ? 24 : 0, 0, 0, 0}, {1, 3, 10},
                  true);
    setHeaders(kHorseTable, {183, 1, 203, 190, 200, 201, mode == 2 ? 222 : 1, 208, 207, 1, codeColumn ? 777 : 1, 1, 1, 1},
               {"Form", "", "Horse", "Age", "W/R", "Trip", "Going", "Cnd", "Next run", "", "Code", "", "", ""});
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s (%i)", guiTextOr(209, "Horses in training"), g_trainerView.yardCount);
    g_gui->setTableCaption(caption, 0, false);
    const std::int32_t discipline = code == 0 ? 0 : 1;
    for (std::int32_t row = 1; row <= rows; ++row) {
        const std::int32_t place = g_horseRows[static_cast<std::size_t>(row - 1)];
        if (!GameFacade::getHorseView(horse, yardHorseId(place))) continue;
        g_gui->setTableCellText(row, 1, code == 0 ? horse.flatForm : horse.jumpsForm);
        if (const char* note = g_gui->noteText(horse.id, currentPlayer()); note != nullptr && note[0] != '\0')
            icon(kIconNote, row, 2);
        const std::string name = std::string(text(horse.name)) + " (" +
                                 text(GameFacade::numberOrDashText(horse.lastRunDay[code])) + ")";
        g_gui->setTableCellText(row, 3, name.c_str());
        putHorseIconsCell(row, 3, true, horseMarksOf(horse), GameFacade::homeRegion());
        if (GameFacade::isHorseInAuction(horse.id)) icon(kIconAuction, row, 3);
        g_gui->setTableCellNumber(row, 4, horse.age);
        icon(kIconSexBase + horse.sex, row, 4);
        // The record is written as wins/runs, for instance "2/10". In the jumps view of the wider
        // layouts the hurdles figures follow, as in "2/10 (h1/4)".
        std::string record = std::string(text(GameFacade::numberText(horse.wins[discipline]))) + "/" +
                             text(GameFacade::numberOrDashText(horse.runs[discipline]));
        // The wider layouts add the hurdles record to the chases one.
        if (mode != 0 && code == 1)
            record += std::string(" (h") + text(GameFacade::numberText(horse.wins[2])) + "/" +
                      text(GameFacade::numberOrDashText(horse.runs[2])) + ")";
        g_gui->setTableCellText(row, 5, record.c_str());
        g_gui->setTableCellText(row, 6, text(GameFacade::distanceText(static_cast<float>(code == 0 ? horse.flatTrip
                                                                                                  : horse.jumpsTrip))));
        if (mode == 2) g_gui->setTableCellText(row, 7, text(horse.traitTexts[kGoingTrait]));
        icon(conditionIcon(horse), row, 8);
        putFirstEntry(row, 9, horse);
        const bool chosen = g_declHorse == place;
        if (g_declFinderRace != 0) icon(chosen ? kIconFinderChosen : kIconFinderChoose, row, 10);
        else icon(chosen ? kIconChosen : kIconChoose, row, 10);
        if (codeColumn) icon(kIconCodeBase + horse.codeAptitude, row, 11);
        // Columns 12 to 14 have no width. They carry plain numbers beside the readable cells: the
        // window day of the next run (0 without an entry), the code aptitude and the yard place.
        g_gui->setTableCellNumber(row, 12, horse.entryCount > 0 ? entryWindowDay(horse, 1) : 0);
        g_gui->setTableCellNumber(row, 13, horse.codeAptitude);
        g_gui->setTableCellNumber(row, 14, place);
    }
    g_gui->drawTable(kHorseTable);
    // Each player has two ints here, 8 bytes apart from the next player's. Player 1's horse key is
    // at 6944 and player 2's at 6952, with the jockey key 4 bytes further on. 0 means that no sort
    // was stored.
    const std::int32_t key = g_generalSettings.getInt(daysettings::kDeclarationSortKeys + 8 * static_cast<std::size_t>(currentPlayer() - 1));
    if (key != 0) g_gui->setTableSortKey(key);
}

// ---- the summary, the jockeys and the runners ----

void addActionButton(std::int32_t id, std::int32_t x, const char* label) {
    // The summary can be drawn more than once per build, so an existing button is reused. It is
    // put back to state 0 each time; showButton() then brings up just those that fit the
    // situation.
    GuiButton* b = g_gui->findButton(id);
    if (b == nullptr) b = g_gui->addTextButton(id, x + g_declPanelShift, 280, 140, label);
    b->applyState(0);
}

void showButton(std::int32_t id) { g_gui->setButtonState(id, 4); }

// States from 2 up count as shown, and a missing button counts as not shown. Other parts use this
// as the test of what the summary decided, so it is meaningful only after drawDeclarationSummary()
// has run.
bool buttonShown(std::int32_t id) {
    const GuiButton* b = g_gui->findButton(id);
    return b != nullptr && b->state >= 2;
}

// Besides drawing, this decides which action buttons are shown and sets g_declJockeys[0] and
// g_routeTransport, which the handler uses later. It therefore has to run again whenever the
// horse, the race or the jockey changes, even if nothing else is redrawn.
void drawDeclarationSummary() {
    const std::int32_t x = 584 + g_declPanelShift;
    g_gui->addTable(kSummaryTable, kTableFrame, 1, x, 140, 430, 187, 8, 3, rowHeight(), 0, false, 0, 0, 255, 0, 0, false,
                    0);
    // Any cell of the summary opens the road to the meeting.
    defineColumns({70, 290, 60}, {1, 2, 3}, false);
    // The late-fee line of row 8 runs across the row.
    g_gui->findTable(kSummaryTable)->columns[1].truncate = false;
    g_gui->setTableCaption(guiTextOr(158, "Declaration"), 0, false);
    static const char* const kLabels[6] = {"Horse:", "Race:", "Title:", "", "Jockey:", "Travel:"};
    for (std::int32_t row = 1; row <= 6; ++row) {
        // The text numbers skip the empty row 4: rows 1 to 3 use 153 to 155, and rows 5 and 6 use
        // 156 and 157.
        g_gui->setTableCellText(row, 1, row == 4 ? "" : guiTextOr(152 + row - (row > 4 ? 1 : 0), kLabels[row - 1]));
        if (row <= 5) g_gui->setTableCellText(row, 2, guiTextOr(237, "---"));
    }
    const std::int32_t horseId = yardHorseId(g_declHorse);
    static HorseView horse;
    const bool haveHorse = horseId != 0 && GameFacade::getHorseView(horse, horseId);
    if (haveHorse) {
        g_gui->setTableCellText(1, 2, text(horse.name));
        putHorseIconsCell(1, 2, true, horseMarksOf(horse), GameFacade::homeRegion());
        if (horse.entryCount > 0) {
            char title[64];
            std::snprintf(title, sizeof title, "%s (%i)", guiTextOr(159, "Entries"), horse.entryCount);
            g_gui->addListBox(kListPicture, kEntryList, 0, 255, 589 + g_declPanelShift, 318, 0, title, 0, 0, 60, 0, false);
            for (std::int32_t k = 1; k <= horse.entryCount && k < kHorseViewEntries; ++k) {
                const RaceDayMeeting* m = meetingOf(entryWindowDay(horse, k), horse.entryMeeting[k]);
                std::string line = "(" + windowDate(entryWindowDay(horse, k)) + ")  " +
                                   offTime(horse.entryMeeting[k], horse.entryRace[k], m ? m->timeSlotKind : 0) +
                                   " " + text(m ? GameFacade::courseName(m->courseId) : "");
                // A line of more than 50 characters is cut to 49 with the dots added, which makes
                // 52 in all.
                if (static_cast<std::int32_t>(line.size()) > kEntryTextLimit) line = line.substr(0, kEntryTextLimit - 1) + "...";
                g_gui->addListBoxItem(k, line.c_str(), 0);
            }
            g_gui->addListBoxPlaceholder(horse.entryCount + 1, guiTextOr(39, "Not applied."));
        } else if (g_gui->findListBox(kEntryList)) {
            // A list left from a horse with entries has to be hidden, or its races would seem to
            // belong to this one.
            g_gui->hideListBox(kEntryList);
        }
    }
    const RaceDayMeeting* meeting = meetingOf(g_declDay, g_declMeeting);
    const RaceDayRace* race = chosenRace();
    if (meeting != nullptr && race != nullptr) {
        const std::string when = "(" + windowDate(g_declDay) + ")  " +
                                 offTime(g_declMeeting, g_declRace, meeting->timeSlotKind) + " " +
                                 text(GameFacade::courseName(meeting->courseId));
        g_gui->setTableCellText(2, 2, when.c_str());
        g_gui->setTableCellText(3, 2, raceTitle(*meeting, *race).c_str());
        if (race->conditionsText[0] != '\0') g_gui->setTableCellText(4, 2, ("   " + std::string(race->conditionsText)).c_str());
    }
    // Enter and Remove share one place, as do Book and Un-book. The branches below show at most
    // one of each pair.
    addActionButton(kEnterButton, 590, guiTextOr(0, "Enter horse"));
    addActionButton(kRemoveButton, 590, guiTextOr(0, "Remove horse"));
    addActionButton(kBookButton, 740, guiTextOr(0, "Book jockey"));
    addActionButton(kUnbookButton, 740, guiTextOr(0, "Un-book jockey"));
    if (haveHorse && race != nullptr) {
        // A runner line of 0 means the horse is not in this race, so entering is all that can be
        // offered. A horse already in it can be removed, and the jockey buttons depend on whether
        // its line has a rider.
        const std::int32_t line = findRunnerIndex(*race, horseId);
        if (line != 0) {
            const std::int32_t jockey = race->jockeyId[line];
            // A booked jockey is offered for un-booking from tomorrow on only; for today's race no
            // jockey button appears. The booked rider is copied to slot 0 so that row 5 names him
            // like one just picked.
            if (jockey != 0 && g_declDay > kToday) {
                showButton(kUnbookButton);
                g_declJockeys[0] = jockey;
            } else if (jockey == 0 && g_declJockeys[0] != 0) {
                showButton(kBookButton);
            }
            showButton(kRemoveButton);
        } else {
            showButton(kEnterButton);
        }
    }
    if (g_declJockeys[0] != 0) g_gui->setTableCellText(5, 2, text(GameFacade::jockeyName(g_declJockeys[0])));
    if (haveHorse && meeting != nullptr) {
        // The road from the horse's yard to the meeting; the transport icons follow it.
        const char* distance = GameFacade::yardDistanceText(GameFacade::horseTrainerId(horseId), meeting->courseId, false);
        // The icon takes the text's column when there is no distance, and moves to the next one
        // when there is.
        std::int32_t iconColumn = 2;
        if (distance != nullptr) {
            g_gui->setTableCellText(6, 2, distance);
            iconColumn = 3;
        }
        const std::int32_t transport = GameFacade::hasTransportFor(g_declDay, horseId);
        // Kept for openRouteToMeeting(), which shows the world map with this same transport.
        g_routeTransport = transport;
        if (transport != 0) {
            icon(kIconTransportBase + transport, 6, iconColumn);
            RacecourseView course{};
            if (GameFacade::getCourseView(course, meeting->courseId, 0, 0) && course.region != g_trainerView.region)
                icon(kIconAbroad, 6, iconColumn);
            if (g_declStatusIconOnce != 0 && g_appSettings.tutorialTips != 0) icon(kIconFirstTransport, 6, iconColumn);
            // Cleared the first time a transport icon is drawn, even with the tips switched off,
            // so the extra icon appears once at most until something sets the flag again.
            g_declStatusIconOnce = 0;
        }
    }
    // The fee concerns a new entry, so it is shown only while the Enter button is. The test reads
    // the button states set further up and must stay below them.
    if (haveHorse && race != nullptr && buttonShown(kEnterButton)) {
        if (const std::int32_t fee = GameFacade::lateEntryFee(g_declDay, g_declMeeting, g_declRace); fee != 0) {
            char line[96];
            std::snprintf(line, sizeof line, "  (%s%s%i)", guiTextOr(317, kLateFeeLabel), GameFacade::currencySymbol(), fee);
            g_gui->setTableCellText(kLateFeeRow, 1, line);
        }
    }
    g_gui->drawTable(kSummaryTable);
    if (haveHorse) {
        g_gui->beginOffscreen();
        drawHorsePortraitSmall(horse, kPortraitX + g_declPanelShift, kPortraitY, 255, kPortraitScale, HorsePortraitMarks{});
    }
}

void drawBookableJockeysTable() {
    g_declJockeyCount = 0;
    // The choice is dropped before the early return as well, since it may have been made for
    // another race. The setup pass draws the summary again afterwards to bring back a booked
    // rider.
    g_declJockeys[0] = 0;
    const RaceDayMeeting* meeting = meetingOf(g_declDay, g_declMeeting);
    const RaceDayRace* race = chosenRace();
    if (meeting == nullptr || race == nullptr) return;
    const std::int32_t code = viewCode();
    const std::int32_t trainer = g_trainerView.id;
    const std::int32_t horseId = yardHorseId(g_declHorse);
    const std::int32_t player = currentPlayer();
    RacecourseView course{};
    const bool haveCourse = GameFacade::getCourseView(course, meeting->courseId, 0, 0);
    static JockeyView jockey;
    const std::int32_t count = GameFacade::rankedJockeyCount(code, GameFacade::homeRegion());
    // Jockeys are taken in ranking order until the slots are full, so the lower-ranked ones are
    // the first to be left out.
    for (std::int32_t n = 1; n <= count && g_declJockeyCount < kDeclJockeySlots; ++n) {
        if (!GameFacade::getJockeyViewInCode(jockey, n, code)) continue;
        if (!GameFacade::isJockeyBookable(jockey.id, g_declDay, g_declMeeting, g_declRace, trainer)) continue;
        // askJockey() answers with a refusal text, and null means the jockey accepts. It can be
        // asked only about a definite horse; without one the list shows everybody bookable for the
        // race.
        if (horseId != 0 &&
            GameFacade::askJockey(jockey.id, g_declDay, g_declMeeting, g_declRace, horseId, player, trainer) != nullptr)
            continue;
        // The first jockey found goes to slot 2, leaving slot 0 for the choice.
        g_declJockeys[static_cast<std::size_t>(2 + g_declJockeyCount++)] = jockey.id;
    }
    const std::int32_t mode = layoutMode();
    const std::int32_t width = mode == 1 ? 504 : mode == 2 ? 644 : 434;
    g_gui->addTable(kJockeyTable, kTableFrame, 1, 584 + g_declPanelShift, 375, width, 145, g_declJockeyCount, 8,
                    rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    // The four other visible columns take 50 + 80 + 80 + 90 = 300 pixels, and the name gets the
    // rest: 134 in the narrow table of 434.
    defineColumns({width - 300, 50, 80, 80, 90, 0, 0, 0}, {1}, true);
    setHeaders(kJockeyTable, {193, 192, 195, 196, 213, 1, 1, 1}, {"Jockey", "Wt.", "Season", "Career", "Fee", "", "", ""});
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s %s", guiTextOr(160, "Jockeys available"), guiTextOr(151, "for this race"));
    g_gui->setTableCaption(caption, 0, false);
    for (std::int32_t row = 1; row <= g_declJockeyCount; ++row) {
        if (!GameFacade::getJockeyView(jockey, g_declJockeys[static_cast<std::size_t>(row + 1)])) continue;
        std::string name = "  " + jockeyClaimText(jockey, 0, code);
        if (haveCourse && jockey.region != course.region) name += std::string(" ") + text(jockey.regionName);
        g_gui->setTableCellText(row, 1, name.c_str());
        // The test for 0 keeps jockeys without a trainer from matching a trainer id of 0.
        if (jockey.attachedTrainerId == trainer && trainer != 0) g_gui->setTableCellColour(row, 1, kPlayerColour);
        if (jockey.retainingTrainerId == trainer && trainer != 0) icon(kIconRetained, row, 1);
        g_gui->setTableCellText(row, 2, text(GameFacade::weightText(jockey.weightValue, true)));
        // Each code has four counters: wins and rides of the season, then of the career. In the
        // jumps view the career figures (k = 1) are therefore read from 4 + 2 = 6 and 7.
        const std::int32_t base = code * 4;
        for (std::int32_t k = 0; k < 2; ++k) {
            const std::int32_t wins = jockey.perCodeCounters[base + 2 * k];
            const std::int32_t rides = jockey.perCodeCounters[base + 2 * k + 1];
            char line[48];
            std::snprintf(line, sizeof line, "%i/%i (%s)", wins, rides, text(GameFacade::percentText(rides, wins)));
            g_gui->setTableCellText(row, 3 + k, line);
        }
        char fee[48];
        std::snprintf(fee, sizeof fee, "%s%i + %i%s", GameFacade::currencySymbol(), jockey.jockeyValueA,
                      GameFacade::jockeyPrizePercent(), "%");
        g_gui->setTableCellText(row, 5, fee);
        g_gui->setTableCellNumber(row, 6, jockey.weightValue);
        g_gui->setTableCellNumber(row, 7, jockey.perCodeCounters[base + 2]);
        g_gui->setTableCellNumber(row, 8, jockey.perCodeCounters[base + 3]);
    }
    g_gui->drawTable(kJockeyTable);
    const std::int32_t key = g_generalSettings.getInt(daysettings::kDeclarationSortKeys +
                                                      8 * static_cast<std::size_t>(currentPlayer() - 1) + 4 * kJockeySortKey);
    if (key != 0) g_gui->setTableSortKey(key);
}

void drawDeclRaceEntries() {
    const RaceDayMeeting* meeting = meetingOf(g_declDay, g_declMeeting);
    const RaceDayRace* race = chosenRace();
    if (meeting == nullptr || race == nullptr) return;
    const std::int32_t mode = layoutMode();
    const std::int32_t width = (mode == 1 ? 494 : mode == 2 ? 634 : 434) + g_declListShift / 2;
    std::int32_t height = 198;
    if (mode == 1) height = g_gameHeight < 769 ? 142 : 170;
    if (mode == 2) height = (g_gameHeight < 769 ? 198 : 226) + 224;
    const std::int32_t y = 560;
    // The panel ends at least 10 pixels above the bottom of the screen. With a height of 720, 150
    // pixels remain below y 560, so the 198 of the small layout are reduced to that.
    g_gui->addTable(kEntriesTable, kTableFrame, 1, 584 + g_declPanelShift, y, width, std::min(height, g_gameHeight - y - 10),
                    race->runners, 8, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    const bool wide = mode != 0;
    defineColumns({wide ? 65 : 50, wide ? 145 : 120, wide ? 95 : 80, wide ? 35 : 35, wide ? 45 : 40, wide ? 35 : 30,
                   wide ? 103 : 75, 0},
                  {1, 2, 3, 7}, true);
    setHeaders(kEntriesTable, {183, 152, 186, 190, 191, 200, 193, 1},
               {"Form", "Horse", "Trainer", "Age", "Wt.", "Rtg", "Jockey", ""});
    char caption[128];
    std::snprintf(caption, sizeof caption, "%s %s. Max field size: %i", guiTextOr(150, "Entries"),
                  guiTextOr(151, "for this race"), race->maxField);
    g_gui->setTableCaption(caption, 0, false);
    // The race decides which form and which claim are shown, not the code toggle: an obstacle race
    // lists jumps form.
    const std::int32_t code = race->layoutObstacleKind != 0 ? 1 : 0;
    static HorseView horse;
    static JockeyView jockey;
    for (std::int32_t k = 1; k <= race->runners && k < kBlockRunnerEntries; ++k) {
        if (!GameFacade::getHorseView(horse, race->horseId[k])) continue;
        g_gui->setTableCellText(k, 1, code == 0 ? horse.flatForm : horse.jumpsForm);
        g_gui->setTableCellText(k, 2, text(horse.name));
        if (race->winFlagsCode[k] != 0) icon(kIconCdBase + race->winFlagsCode[k], k, 2);
        const std::int32_t trainer = GameFacade::horseTrainerId(horse.id);
        const std::int32_t player = GameFacade::playerOfTrainer(trainer);
        if (GameFacade::isPlayerTrainer(trainer, currentPlayer())) g_gui->setTableCellColour(k, 2, kPlayerColour);
        else if (player != 0) g_gui->setTableCellColour(k, 2, kOtherPlayerColour);
        g_gui->setTableCellText(k, 3, text(GameFacade::trainerName(trainer)));
        if (player != 0) icon(kIconPlayerBase + player, k, 3);
        g_gui->setTableCellNumber(k, 4, horse.age);
        icon(kIconSexBase + horse.sex, k, 4);
        g_gui->setTableCellText(k, 5, text(GameFacade::weightText(race->weight[k] - race->handicapByte[k], true)));
        // The ratings have three places, and obstacle kinds above 2 share the last: kind 0 reads
        // place 0, kind 1 place 1, kind 3 place 2.
        g_gui->setTableCellNumber(k, 6, horse.officialRating[std::min(race->layoutObstacleKind, 2)]);
        if (GameFacade::isBestInField(race, k, 0)) icon(kIconBestInField, k, 6);
        if (race->jockeyId[k] != 0 && GameFacade::getJockeyView(jockey, race->jockeyId[k]))
            g_gui->setTableCellText(k, 7, jockeyClaimText(jockey, race->overweight[k], code).c_str());
        g_gui->setTableCellNumber(k, 8, k);
    }
    g_gui->drawTable(kEntriesTable);
    // A claim weight makes sense only for a horse about to be entered in a claimer. The Enter
    // button's state comes from the summary, so that has to be drawn before this table.
    if (GameFacade::isClaimerType(race->raceType) && g_declHorse != 0 && buttonShown(kEnterButton))
        if (GuiListBox* claim = g_gui->findListBox(kClaimList)) claim->state = 0;
}

// Item n stands for n - 1 pounds, from "+0lbs" to "+30lbs" in 31 items; enterHorseButton() takes
// the 1 off again.
void addClaimWeightList() {
    g_gui->addListBox(kListPicture, kClaimList, 0, 255, 890 + g_declPanelShift, 107, 2, "Claim weight", 0, 0, 10, 0, false);
    for (std::int32_t n = 1; n <= kMaxClaim + 1; ++n) {
        char line[16];
        std::snprintf(line, sizeof line, "+%ilbs", n - 1);
        g_gui->addListBoxItem(n, line, 0);
    }
}

// The chosen horse's runs in the form book, in the widest layout only.
void drawDeclHorseForm() {
    const std::int32_t id = yardHorseId(g_declHorse);
    static HorseView horse;
    if (layoutMode() != 2 || id == 0 || !GameFacade::getHorseView(horse, id)) return;
    std::string caption = guiTextOr(265, "Form book");
    const char* date = GameFacade::formBookDateText();
    if (date != nullptr && date[0] != '\0') caption += std::string(" (") + guiTextOr(266, "since") + " " + date + ")";
    formruns::buildTable({kFormTable, 1280, 155, kFormWidth, 180, kFormTitleWidth}, horse, caption.c_str());
    // Without the replay option its column takes no room: the race titles get it.
    if (!formruns::replayColumnOn()) {
        DataTable* table = g_gui->findTable(kFormTable);
        if (table == nullptr) return;
        TableColumn& replay = table->columns[formruns::kReplayColumn];
        // The title gains exactly the width the hidden column gives up, so the table stays as wide
        // as before. The column is hidden and not removed, which keeps the column numbers the
        // handler tests. The table is then drawn again to show the change.
        table->columns[formruns::kTitleColumn].width += replay.width;
        replay.width = 0;
        replay.shown = false;
        g_gui->drawTable(kFormTable);
    }
}

// The horse list and the entry panels occupy the same part of the screen, and the two conditions
// exclude each other: the list needs its flag set or no race chosen, the panels need the flag
// clear and a race chosen.
bool horseListShown() { return g_declHorseListMode != 0 && (g_declShowHorseList != 0 || g_declRace == 0); }
bool entryPanelsShown() { return g_declShowHorseList == 0 && g_declRace != 0 && g_declDay != 0; }

void drawDeclHeader() {
    drawScreenHeader(true, false, true, g_trainerView.id);
}

void saveScrollRows() {
    // The form table, number 7, is left out. A table that is not on the screen keeps its earlier
    // value, so the horse list returns to its place after the entry panels were shown.
    for (std::int32_t t = 1; t <= 6; ++t)
        if (g_gui->hasTable(t)) g_declScrollRows[static_cast<std::size_t>(t)] = g_gui->tableFirstVisibleRow(t);
}

void storeSortKeys() {
    const std::size_t at = daysettings::kDeclarationSortKeys + 8 * static_cast<std::size_t>(currentPlayer() - 1);
    if (g_gui->hasTable(kHorseTable)) g_generalSettings.setInt(at, g_gui->tableSortKey(kHorseTable));
    if (g_gui->hasTable(kJockeyTable)) g_generalSettings.setInt(at + 4 * kJockeySortKey, g_gui->tableSortKey(kJockeyTable));
}

// ---- the handler's parts ----

void chooseRace(const DeclRaceRow& at) {
    g_declDay = at.day;
    g_declMeeting = at.meeting;
    g_declRace = at.race;
}

ScreenId openFormCardFor(const char* name) {
    requestFormCard(name, -1);
    return kScreenFormCard;
}

// The row is looked up in g_horseRows, which holds the places drawn last. The horse is remembered
// before a data screen opens, so it is still chosen on the way back.
ScreenId horseTableClick(std::int32_t row, std::int32_t column) {
    if (row < 1 || row > static_cast<std::int32_t>(g_horseRows.size())) return kResultStay;
    const std::int32_t place = g_horseRows[static_cast<std::size_t>(row - 1)];
    const std::int32_t id = yardHorseId(place);
    switch (column) {
    case 1:
        g_declHorse = place;
        setCodeFilter();
        return openFormCardFor(GameFacade::horseName(static_cast<std::uint32_t>(id)));
    case 3:
        g_declHorse = place;
        g_handOver.id = id;
        return kScreenHorseData;
    case 10:
        // While a race is looking for its horse the list stays open, so that another one can be
        // tried. Otherwise it gives way to the race's runners and jockeys, provided a race has
        // been chosen.
        g_declShowHorseList = g_declFinderRace != 0 ? 1 : 0;
        g_declHorse = place;
        return kResultRebuild;
    default: return kResultStay;
    }
}

ScreenId raceTableClick(std::int32_t row, std::int32_t column) {
    if (row < 1 || row > g_declRaceRowCount) return kResultStay;
    // A copy, so that the row stays valid whatever happens to the list afterwards. The date and
    // late-fee lines are turned away by their day of 0.
    const DeclRaceRow at = g_declRaceRows[static_cast<std::size_t>(row - 1)];
    if (at.day == 0) return kResultStay;
    if (column == 3) {
        chooseRace(at);
        g_declShowHorseList = 0;
        return kResultRebuild;
    }
    if (column == 9 && g_declHorseListMode != 0) {
        chooseRace(at);
        g_declFinderRace = at.race;
        g_declFinderDay = at.day;
        g_declFinderMeeting = at.meeting;
        // A chosen horse would limit the race list to its own possibilities, so it is dropped and
        // the player picks a new one from those able to enter this race.
        g_declHorse = 0;
        g_declShowHorseList = 1;
        return kResultRebuild;
    }
    return kResultStay;
}

// The rows are the runner lines of the chosen race, and the ids are taken straight from them. A
// line without a jockey has nothing to open in column 7.
ScreenId entriesTableClick(std::int32_t row, std::int32_t column) {
    const RaceDayRace* race = chosenRace();
    if (race == nullptr || row < 1 || row > race->runners) return kResultStay;
    const std::int32_t horse = race->horseId[row];
    switch (column) {
    case 1:
        clearCodeFilter();
        return openFormCardFor(GameFacade::horseName(static_cast<std::uint32_t>(horse)));
    case 2: g_handOver.id = horse; return kScreenHorseData;
    case 3: g_handOver.id = GameFacade::horseTrainerId(horse); return kScreenTrainerData;
    case 7:
        if (race->jockeyId[row] == 0) return kResultStay;
        g_handOver.id = race->jockeyId[row];
        return kScreenJockeyData;
    default: return kResultStay;
    }
}

void readFilterLists() {
    std::int32_t min = 0, max = 0;
    distanceFilterRange(min, max, g_declDistanceFilter);
    const std::int32_t distance = g_gui->listBoxSelection(kDistanceList);
    // Item numbers become furlongs by adding the range's start: item 3 is 7 furlongs when the
    // range begins at 5, but 18 when it begins at 16. The "Not applied" item lies beyond the range
    // and gives 0.
    g_declDistanceFilter = distance > 0 && distance <= max - min + 1 ? distance + min - 1 : 0;
    const std::int32_t age = g_gui->listBoxSelection(kAgeList);
    const bool ageChosen = age > 0 && age <= ageItemCount();
    g_declAgeFilterCode = ageChosen ? ageCodeOfItem(age) : 0;
    g_declAgeFilterOn = ageChosen ? 1 : 0;
    const std::int32_t type = g_gui->listBoxSelection(kTypeList);
    g_declRaceTypeFilter = type > 0 && type <= kRaceTypes ? type : 0;
}

ScreenId listChange(const FrameInput& in) {
    if (in.listBox == kBestDistList) {
        const std::int32_t item = g_gui->listBoxSelection(kBestDistList);
        g_declBestDistRange = item > 0 && item <= kBestDistItems ? item : 0;
        return kResultRebuild;
    }
    if (in.listBox < kDistanceList || in.listBox > kEntryList) return kResultStay;
    if (in.listItem == 1) g_declDay = 0;
    // Done for the entry list too: the rebuild creates the filter lists anew from the stored
    // filters, so a selection not read here would be lost.
    readFilterLists();
    if (in.listBox == kEntryList) {
        const std::int32_t k = g_gui->listBoxSelection(kEntryList);
        static HorseView horse;
        const std::int32_t id = yardHorseId(g_declHorse);
        // The "Not applied" item is entryCount + 1 and is turned away here with no rebuild.
        if (k < 1 || id == 0 || !GameFacade::getHorseView(horse, id) || k > horse.entryCount) return kResultStay;
        g_declDay = entryWindowDay(horse, k);
        g_declMeeting = horse.entryMeeting[k];
        g_declRace = horse.entryRace[k];
        // An entry with a part missing is treated as no choice at all; a half-filled one could
        // point at another race.
        if (g_declDay == 0 || g_declMeeting == 0 || g_declRace == 0) g_declDay = g_declMeeting = g_declRace = 0;
        g_declShowHorseList = 0;
        return kResultRebuild;
    }
    return kResultRebuild;
}

// The world map with the road from the player's yard to the chosen meeting's course; the
// transport the summary found for the horse stays the route's.
ScreenId openRouteToMeeting() {
    const RaceDayMeeting* m = meetingOf(g_declDay, g_declMeeting);
    if (m == nullptr) return kResultStay;
    // Copied before resetWorldMapView() and written back after it, so the transport does not
    // depend on what the reset does to the route.
    const std::int32_t transport = g_routeTransport;
    resetWorldMapView();
    g_routeTrainer = GameFacade::playerTrainerId(currentPlayer());
    g_routeCourse = m->courseId;
    g_routeTransport = transport;
    prepareWorldMapRoute();
    refreshTrainerView();
    return kScreenWorldMap;
}

ScreenId enterHorseButton() {
    if (g_declDay == kToday) {
        message("Not allowed!", 2);
        return kResultStay;
    }
    // Item 11 stands for 10 pounds. A list with nothing selected gives 0, and the lower bound
    // keeps the result from becoming -1.
    const std::int32_t claim = std::max(0, g_gui->listBoxSelection(kClaimList) - 1);
    bool transport = false;
    const std::int32_t horseId = yardHorseId(g_declHorse);
    const char* refusal = GameFacade::enterHorse(g_declDay, g_declMeeting, g_declRace, horseId, claim, &transport);
    // A null answer means the horse was entered, and the rebuild then reads the new runner line.
    if (refusal == nullptr) return kResultRebuild;
    // The entries window leaves the transport flag clear for the refusals it makes before its
    // transport check too: a horse the race does not take is refused, not sent to buy transport.
    if (transport || !GameFacade::canEnterHorse(g_declDay, g_declMeeting, g_declRace, horseId)) {
        message(refusal, 4);
        return kResultStay;
    }
    message("No transport available. Directing to the Stable Menu. Purchase transport.", 4);
    return kScreenStableUpgrades;
}

ScreenId removeHorseButton() {
    if (!GameFacade::withdrawHorse(g_declDay, g_declMeeting, g_declRace, yardHorseId(g_declHorse))) return kResultStay;
    // Today's races are also held in the day's own block, apart from this screen's window. A
    // withdrawal for today has to be carried over to it, while the rebuild refreshes the window.
    if (g_declDay == kToday && GameFacade::gameRunning()) GameFacade::refreshDayView(&todayRaceDay());
    return kResultRebuild;
}

// The jockey comes from slot 0, where a click on the jockey table put him. A refusal is shown as a
// message and leaves the choice as it was.
ScreenId bookJockeyButton() {
    const RaceDayRace* race = chosenRace();
    if (race == nullptr) return kResultStay;
    const std::int32_t line = findRunnerIndex(*race, yardHorseId(g_declHorse));
    const std::int32_t jockey = g_declJockeys[0];
    const char* refusal =
        GameFacade::bookJockeyForRunner(g_declDay, g_declMeeting, g_declRace, jockey, line, currentPlayer());
    if (refusal != nullptr) {
        message(refusal, 4);
        return kResultStay;
    }
    return kResultRebuild;
}

ScreenId unbookJockeyButton() {
    const RaceDayRace* race = chosenRace();
    if (race == nullptr) return kResultStay;
    const std::int32_t line = findRunnerIndex(*race, yardHorseId(g_declHorse));
    // The line must be known before it is used as an index below.
    if (line == 0) return kResultStay;
    GameFacade::clearRunnerJockey(g_declDay, g_declMeeting, g_declRace, race->jockeyId[line], line);
    // If the jockey stayed in slot 0, the next summary would find the line without a rider and
    // offer him for booking again.
    g_declJockeys[0] = 0;
    return kResultRebuild;
}

}  // namespace

// ---- the screen's state ----

std::string windowDateText(std::int32_t day) {
    // Day 1 of the window is today, so the offset is day - 1.
    const char* date = GameFacade::dateText(GameFacade::currentDay() + day - 1, GameFacade::currentYear(), 0);
    return date ? date : "";
}

// Gives the block as last read by the setup pass, or null for a day not read. The block stays
// owned by g_days, and callers should not keep the pointer across a setup pass, which refills it.
const RaceDayData* declarationDay(std::int32_t day) {
    if (day < 1 || day >= static_cast<std::int32_t>(g_days.size())) return nullptr;
    return g_days[static_cast<std::size_t>(day)].get();
}

// Normally all five tables go back to the top. With the keep flag the saved rows are left alone,
// except that a race list which had a saved position is sent to its end.
void resetDeclarationsScroll() {
    if (g_declKeepRaceScroll == 0) {
        for (std::int32_t t = 1; t <= 5; ++t) g_declScrollRows[static_cast<std::size_t>(t)] = 0;
    } else if (g_declScrollRows[kRaceTable] != 0) {
        // The table clamps it to its last row.
        g_declScrollRows[kRaceTable] = 99999;
    }
}

// Clears the chosen horse and race and the three race filters. The race a horse is sought for, the
// best-distance range and the horse-list mode stay as they are.
void resetDeclarationsView() {
    g_declHorse = 0;
    g_declDistanceFilter = 0;
    g_declAgeFilterOn = 0;
    g_declAgeFilterCode = 0;
    g_declDay = g_declMeeting = g_declRace = 0;
    g_declRaceTypeFilter = 0;
    resetDeclarationsScroll();
    // The flag serves a single reset, and it may be cleared only after resetDeclarationsScroll()
    // has read it.
    g_declKeepRaceScroll = 0;
}

void openDeclarationsForYard() {
    g_declHorse = 0;
    g_declHorseListMode = 1;
}

// The range is 5 to 36 furlongs with both codes, 5 to 20 without jumps and 16 to 36 without flat
// racing. The filter is changed in place when it falls outside: 24 becomes 0 in a game without
// jumps.
void distanceFilterRange(std::int32_t& min, std::int32_t& max, std::int32_t& filter) {
    min = 5;
    max = 36;
    if (!GameFacade::hasJumpsRacing()) max = 20;
    else if (!GameFacade::hasFlatRacing()) min = 16;
    if (filter != 0 && (filter < min || filter > max)) filter = 0;
}

// With count set, a race that passes is also added to the distance counts, so each race must be
// tested just once per rebuild of the rows. With count clear the function changes nothing.
bool declRaceMatchesFilters(std::int32_t day, std::int32_t meeting, std::int32_t race, const RaceDayRace& record,
                            bool count) {
    if (g_declHorse != 0 && !GameFacade::canEnterHorse(day, meeting, race, yardHorseId(g_declHorse))) return false;
    if (g_declAgeFilterOn != 0 && record.ageCode != g_declAgeFilterCode) return false;
    const std::int32_t code = viewCode();
    if (code == 0 && record.layoutObstacleKind != 0) return false;
    if (code == 1 && record.layoutObstacleKind == 0) return false;
    if (g_declRaceTypeFilter != 0 && !raceTypePasses(g_declRaceTypeFilter, record)) return false;
    const std::int32_t furlongs = wholeFurlongs(record.distance);
    // The count comes before the distance test on purpose of the list's numbers: with 7 furlongs
    // selected, the other distances still show how many races they have.
    if (count && furlongs >= 0 && furlongs < kDeclDistanceSlots) ++g_declDistanceCounts[static_cast<std::size_t>(furlongs)];
    return g_declDistanceFilter == 0 || g_declDistanceFilter == furlongs;
}

// Compares trainers, not horses, so one runner from the yard is enough. A player without a trainer
// has no runners.
bool hasPlayerRunner(std::int32_t player, const RaceDayRace& record) {
    const std::int32_t trainer = GameFacade::playerTrainerId(player);
    if (trainer == 0) return false;
    for (std::int32_t k = 1; k <= record.runners && k < kBlockRunnerEntries; ++k)
        if (record.horseId[k] != 0 && GameFacade::horseTrainerId(record.horseId[k]) == trainer) return true;
    return false;
}

// Gives the 1-based runner line, with 0 for "not entered"; callers have to test for 0 before
// indexing with it. Horse 0 is turned away first so that it cannot match an empty line.
std::int32_t findRunnerIndex(const RaceDayRace& record, std::int32_t horseId) {
    if (horseId == 0) return 0;
    for (std::int32_t k = 1; k <= record.runners && k < kBlockRunnerEntries; ++k)
        if (record.horseId[k] == horseId) return k;
    return 0;
}

// ---- the setup pass and the handler ----

void declarationsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    std::int32_t min = 0, max = 0;
    // Corrects a stored distance that the game does not offer before the race list uses it. The
    // minimum is needed again below to find the list item.
    distanceFilterRange(min, max, g_declDistanceFilter);
    refreshTrainerView();
    if (g_declHorse > g_trainerView.yardCount) g_declHorse = 0;
    const bool shifted = layoutMode() != 0 && g_headerOffset != 0;
    g_declPanelShift = shifted ? g_headerOffset / 2 : 0;
    // With a header offset of 100 the right-hand panels move by 50 and the race list widens by 40.
    // The smallest layout does not shift.
    g_declListShift = shifted ? g_headerOffset / 2 - 10 : 0;
    // Has to come before the parts that look at a day, since they all read the blocks filled here.
    readDays();
    if (g_declDay != 0) {
        const RaceDayData* day = declarationDay(g_declDay);
        if (day == nullptr) {
            g_declDay = g_declMeeting = g_declRace = 0;
        } else {
            // The window may have changed since the choice was made, so a number out of range
            // falls back to 1. On a day without meetings the lookups still give null, and the
            // panels stay empty.
            if (g_declMeeting > day->meetingCount || g_declMeeting < 1) g_declMeeting = 1;
            const std::int32_t races = g_declMeeting < kBlockMeetingEntries ? day->meetings[g_declMeeting].raceCount : 0;
            if (g_declRace > races || g_declRace < 1) g_declRace = 1;
        }
    }
    drawStableTabs();
    drawDeclHeader();
    addHelpButton();
    addCodeToggle(g_gameWidth - 180, 100, false);
    char title[96];
    std::snprintf(title, sizeof title, "Advance Declarations (%i days)", dayCount());
    drawTitleWithSubtitle("", title);
    g_gui->addImageButton(kResetButton, 500, 115, 4, false, 0);
    addClaimWeightList();
    // This first drawing creates the action buttons and settles their states, which the entry
    // panels below depend on.
    drawDeclarationSummary();
    if (horseListShown()) drawDeclHorseList();
    else g_horseRows.clear();
    drawDeclRaceList();
    if (entryPanelsShown()) {
        drawBookableJockeysTable();
        // The booked jockey of the horse's runner line survives the jockey table's rebuild.
        drawDeclarationSummary();
        drawDeclRaceEntries();
    }
    // Placed after the race list, whose rows supply the counts printed in the distance list. The
    // selections are restored from the stored filters further down.
    drawDeclFilterLists(false);
    drawDeclHorseForm();
    addBackButtons(0);
    // The reverse of readFilterLists(): 7 furlongs in a range that begins at 5 is item 3.
    if (g_declDistanceFilter != 0) g_gui->selectListBoxItem(kDistanceList, g_declDistanceFilter - min + 1);
    g_gui->selectListBoxItem(kAgeList, 0);
    g_gui->selectListBoxItem(kTypeList, g_declRaceTypeFilter);
    g_gui->selectListBoxItem(kEntryList, 0);
    if (g_declAgeFilterOn != 0)
        for (std::int32_t k = 1; k <= ageItemCount(); ++k)
            if (ageCodeOfItem(k) == g_declAgeFilterCode) g_gui->selectListBoxItem(kAgeList, k);
    refreshTrainerView();
    // The saved rows count from 1; the tables scroll by rows above the first shown.
    for (std::int32_t t = 1; t <= 6; ++t)
        if (g_gui->hasTable(t))
            g_gui->scrollTableRows(t, std::max(0, g_declScrollRows[static_cast<std::size_t>(t)] - 1));
    // The summary may have begun offscreen drawing for the horse's portrait, so the target is
    // closed here at the end of the pass.
    g_renderTarget.endIfActive();
}

ScreenId declarationsScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Done before the first possible return, so that a click leading to a rebuild or another
    // screen finds the tables where they were.
    saveScrollRows();
    // The tip is cleared on each call and set again at the end if the pointer is still on a
    // conditions icon.
    g_gui->setTooltip(nullptr);
    if (selectCodeToggle()) return kResultRebuild;
    if (in.button == kResetButton) {
        g_declFinderRace = g_declFinderDay = g_declFinderMeeting = 0;
        // Outside the horse-list mode the horse is kept, and the reset clears only the filters and
        // the sought race.
        if (g_declHorseListMode != 0) {
            g_declHorse = 0;
            g_declShowHorseList = 1;
        }
        g_declDistanceFilter = g_declAgeFilterCode = g_declRaceTypeFilter = 0;
        g_declAgeFilterOn = 0;
        g_declBestDistRange = 0;
        return kResultRebuild;
    }
    // A click on an open list's item is the list's, whatever lies under it.
    if (in.listBox != 0 && in.listBox != kClaimList) {
        if (const ScreenId r = listChange(in); r != kResultStay) return r;
    }
    if (in.table == kHorseTable) {
        if (const ScreenId r = horseTableClick(in.row, in.column); r != kResultStay) return r;
    } else if (in.table == kRaceTable) {
        if (const ScreenId r = raceTableClick(in.row, in.column); r != kResultStay) return r;
    } else if (in.table == kEntriesTable) {
        if (const ScreenId r = entriesTableClick(in.row, in.column); r != kResultStay) return r;
    } else if (in.table == kFormTable && in.row >= 1) {
        // A run's replay link opens nothing: no race view plays a past run.
        if (in.column == formruns::kReplayColumn) return kResultStay;
        if (in.column == formruns::kTitleColumn || in.column == formruns::kCardColumn) {
            requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(yardHorseId(g_declHorse))),
                            formruns::rowCard(kFormTable, in.row));
            g_handOver.row = formruns::rowPosition(kFormTable, in.row);
            clearCodeFilter();
            return kScreenFormCard;
        }
        return kResultStay;
    } else if (in.table == kSummaryTable && g_declDay != 0 && g_declMeeting != 0) {
        // A click on any cell counts, provided a day and a meeting are chosen.
        return openRouteToMeeting();
    } else if (in.table == kJockeyTable && !buttonShown(kUnbookButton)) {
        if (in.row >= 1 && in.row <= g_declJockeyCount) {
            // Row r is slot r + 1. The choice is open only while no booking exists, which the
            // Un-book button tells.
            g_declJockeys[0] = g_declJockeys[static_cast<std::size_t>(in.row + 1)];
            // Only the summary is redrawn. A rebuild would fill the jockey table again, and that
            // clears slot 0 and with it the jockey just picked.
            drawDeclarationSummary();
        }
        return kResultStay;
    }
    // The action buttons lie near the drop-down lists, so they react only when the input did not
    // go to a list.
    if (in.listBox == 0) {
        switch (in.button) {
        case kEnterButton: return enterHorseButton();
        case kRemoveButton: return removeHorseButton();
        case kBookButton: return bookJockeyButton();
        case kUnbookButton: return unbookJockeyButton();
        default: break;
        }
    }
    if (saveNoteField()) return kResultRebuild;
    if (in.hoverTable == kHorseTable && in.row >= 1 && in.row <= static_cast<std::int32_t>(g_horseRows.size()))
        updateNoteField(kHorseTable, 2, 3, yardHorseId(g_horseRows[static_cast<std::size_t>(in.row - 1)]));
    if (in.hoverTable == kRaceTable && in.hoverExtra == kIconConditions && in.row >= 1 && in.row <= g_declRaceRowCount) {
        const DeclRaceRow& at = g_declRaceRows[static_cast<std::size_t>(in.row - 1)];
        // Date and late-fee lines have day 0, for which raceOf() gives null, so they show no tip.
        if (const RaceDayRace* r = raceOf(at.day, at.meeting, at.race); r && r->conditionsText[0] != '\0')
            g_gui->setTooltip(r->conditionsText);
    }
    // Reached when nothing above ended the handling. A new sort order is therefore stored on a
    // quiet frame after the click, and the next rebuild applies it.
    storeSortKeys();
    return kResultStay;
}

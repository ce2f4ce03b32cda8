// Screen 30: the paddock of the current race. The notes are the stable staff's work: a yard
// below the full staffing level sees a line asking for more staff instead of the field.
#include "screens/raceday/paddock_screen.h"

#include <algorithm>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/race_day_screen.h"

namespace {

// Shows the field of the current race as a table and turns a click in it into the next screen. The
// current meeting and race numbers come from the general settings and are looked up in the shared
// race-day data, where an unusable number gives null. paddockScreenSetup draws the header and
// title, then has buildPaddockTable fill one row per runner, or a single staff line when the notes
// may not be shown. Each filled row carries its horse id in an undisplayed column, and
// paddockScreenHandle reads that id back, so the table must be built before a click can lead
// anywhere.
constexpr std::int32_t kMaxVisibleRows = 25, kSmallField = 14, kSpareRows = 4;
// The yard's staffing level follows the facility bytes in the stable view.
constexpr std::int32_t kStaffingByte = kStableViewFacilityBytes - 6;
constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
// The builder and the click handler share these numbers, so a column moved here keeps its click
// target.
constexpr std::int32_t kFormColumn = 3, kNameColumn = 4, kTrainerColumn = 5;
constexpr const char* kMoreStaffText =
    "You need to hire more staff (via the STABLE menu icon on the main menu) to view the paddock.";

// Meetings count from 1. The number must fit both the array and the day's meeting count, otherwise
// the result is null.
const RaceDayMeeting* currentMeetingLine() {
    const std::int32_t m = g_generalSettings.getInt(racedaysettings::kCurrentMeeting);
    const RaceDayData& day = dayView();
    if (m < 1 || m >= kBlockMeetingEntries || m > day.meetingCount) return nullptr;
    return &day.meetings[m];
}

const RaceDayRace* currentRaceLine() {
    const RaceDayMeeting* m = currentMeetingLine();
    const std::int32_t r = g_generalSettings.getInt(racedaysettings::kCurrentRace);
    if (!m || r < 1 || r >= kBlockRaceEntries) return nullptr;
    return &m->races[r];
}

// No race counts as an empty field. The upper limit keeps the 1-based runner index inside the
// block's arrays.
std::int32_t runnerCount(const RaceDayRace* race) {
    return race ? std::clamp(race->runners, 0, kBlockRunnerEntries - 1) : 0;
}

// Punter mode shows the notes before any stable is looked at. Otherwise a failed player or stable
// lookup counts as too few staff.
bool notesShown() {
    if (g_generalSettings.getByte(GeneralSettings::kPunterMode) != 0) return true;
    TrainerView trainer{};
    if (!GameFacade::gameRunning() || !GameFacade::getPlayerView(&trainer, nullptr, currentPlayer())) return false;
    StableView stable{};
    if (!GameFacade::getStableView(stable, trainer.stableId)) return false;
    return stable.facilityBytes[kStaffingByte] >= kFullStaffing;
}

// Column 1 is not cut: the staff line stands there across the whole table.
void defineColumn(std::int32_t column, std::int32_t width, std::int32_t tip, std::int32_t text, const char* header) {
    g_gui->defineTableColumn(column, width, kWhite, tip != 0, false, tip, 0, column != 1, true, 0, 0, 0);
    // Row 0 holds the headings, and text number 1 marks a column whose heading stays blank.
    g_gui->setTableCellText(0, column, text == 1 ? "" : guiTextOr(text, header));
}

}  // namespace

// A small field gets spare height: 10 runners give 14 rows and 13 give 17, but 14 give 14. A field
// of 30 is cut to 25 visible rows.
std::int32_t paddockVisibleRows(std::int32_t runners) {
    return std::min(runners < kSmallField ? runners + kSpareRows : runners, kMaxVisibleRows);
}

void paddockScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    const RaceDayMeeting* meeting = currentMeetingLine();
    const RaceDayRace* race = currentRaceLine();
    std::string subtitle;
    if (meeting && race) {
        const char* title = GameFacade::raceBlockTitleText(race, meeting->courseId, nullptr, true);
        const char* tags = GameFacade::sexTagText(race->sexBytes[0], race->sexBytes[1], race->sexBytes[2],
                                                  race->sexBytes[3], race->sexBytes[4], nullptr, false);
        // Either text may be null, and a std::string must not be built from a null pointer.
        subtitle = std::string("Race: ") + (title ? title : "") + "  " + (tags ? tags : "");
    }
    drawTitleWithSubtitle(subtitle.c_str(), "Paddock");
    addBackButtons(0);
    buildPaddockTable();
}

// Needs g_gui to be set, which paddockScreenSetup checks before calling.
void buildPaddockTable() {
    const RaceDayMeeting* meeting = currentMeetingLine();
    const RaceDayRace* race = currentRaceLine();
    const std::int32_t runners = runnerCount(race);
    const std::int32_t rowHeight = g_tableRowHeights[9];
    const std::int32_t visible = std::max<std::int32_t>(1, paddockVisibleRows(runners));
    g_gui->setTableFonts(kBlack, 0, 0, 0, 0);
    // The visible height and the row count are separate: 10 runners get the height of 14 rows but
    // only 10 rows. An empty field still has one row, which the staff line needs.
    g_gui->addTable(kPaddockTable, 2, 1, 20, 160, g_gameWidth == 1024 ? 800 : 900, visible * rowHeight,
                    std::max<std::int32_t>(1, runners), 8, rowHeight, 0, false, 0, 0, 255, 0, 0, true, 0);
    g_gui->setTableCaption("Field and paddock notes", 0, false);
    defineColumn(1, 40, 0, 1, "");
    defineColumn(2, 1, 0, 1, "");
    defineColumn(kFormColumn, 70, 89, 183, "Form");
    defineColumn(kNameColumn, 180, 90, 152, "Horse");
    defineColumn(kTrainerColumn, 150, 91, 186, "Trainer");
    // Wide enough for the longest prices with their favourite mark ("10/11f").
    defineColumn(6, 64, 79, 220, "Price");
    defineColumn(7, 700, 0, 1, "");
    // The horse id the handler reads back; not shown.
    g_gui->defineTableColumn(kPaddockHorseColumn, 111, kWhite, false, false, 0, 0, false, false, 0, 0, 0);
    // A missing race or meeting ends here too, with the same staff line and no horse ids written.
    if (!race || !meeting || !notesShown()) {
        g_gui->setTableCellText(1, 1, kMoreStaffText);
        g_gui->drawTable(kPaddockTable);
        return;
    }
    RacecourseView course{};
    const bool haveCourse = GameFacade::getCourseView(course, meeting->courseId, 0, 0);
    // The race's own layout picks the form figures; the course view only supplies the region for
    // the flags.
    const bool jumps = race->layoutObstacleKind != 0;
    for (std::int32_t k = 1; k <= runners; ++k) {
        HorseView horse{};
        // A horse that can't be read leaves its row unfilled, so the later runners keep row k for
        // runner k.
        if (!GameFacade::getHorseView(horse, race->horseId[k])) continue;
        g_gui->setTableCellText(k, kFormColumn, jumps ? horse.jumpsForm : horse.flatForm);
        g_gui->setTableCellText(k, kNameColumn, horse.name ? horse.name : "");
        putCountryFlagCell(k, kNameColumn, horse.region, haveCourse ? course.region : 0);
        g_gui->setTableCellText(k, kTrainerColumn, GameFacade::trainerName(horse.trainerId));
        g_gui->setTableCellText(k, 6, race->priceText[k] ? race->priceText[k] : "");
        g_gui->setTableCellText(k, 7, GameFacade::paddockNotesText(*race, k).c_str());
        g_gui->setTableCellNumber(k, kPaddockHorseColumn, race->horseId[k]);
    }
    g_gui->drawTable(kPaddockTable);
}

ScreenId paddockScreenHandle() {
    const FrameInput& in = g_frameInput;
    if (!g_gui || in.table != kPaddockTable) return kResultStay;
    const auto horse = static_cast<std::int32_t>(g_gui->tableCellNumber(kPaddockTable, in.row, kPaddockHorseColumn));
    // A row without a horse id leads nowhere.
    if (horse == 0) return kResultStay;
    switch (in.column) {
    case kFormColumn:
        clearCodeFilter();
        // The form is requested by the horse's name, not its id, while the code filter is cleared;
        // the filter is set before the form card opens.
        requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(horse)), -1);
        setCodeFilter();
        return kScreenFormCard;
    case kNameColumn:
        g_handOver.id = horse;
        return kScreenHorseData;
    case kTrainerColumn:
        g_handOver.id = GameFacade::horseTrainerId(horse);
        // A trainer id of 0 keeps the player on the paddock, though the hand-over id has already
        // been overwritten with 0.
        return g_handOver.id != 0 ? kScreenTrainerData : kResultStay;
    default:
        return kResultStay;
    }
}

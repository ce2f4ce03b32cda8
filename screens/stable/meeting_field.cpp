// The race field table of the selected meeting.
#include "screens/stable/meeting_field.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/common/table_cells.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/raceday/multiple_bets_screen.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/stable_menu_state.h"

namespace {

using betcells::icon;

// Builds the table of the selected meeting's races, a title row for each race followed by its
// runners. The rows are counted first, because the count sizes both the table and the two lists
// that link a row to its horse and jockey. Filling then walks the races in the same order, and
// fieldRowHorse and fieldRowJockey answer from those lists afterwards. The shared course, horse,
// jockey and trainer views are overwritten along the way, so they hold whatever was read last.
constexpr std::int32_t kCompactColumns = 13;
constexpr std::int32_t kMaxColumns = 17;
constexpr std::int32_t kNoteIcon = 1000, kWinnerIconBase = 329, kSexIconBase = 339;
constexpr std::int32_t kTopJockeyIcon = 230, kBestInFieldIcon = 235, kPriceFlagIcon = 272, kMarkIcon = 262;
constexpr std::uint32_t kOwnColour = 0xFF0000FF, kOtherPlayerColour = 0xFF328C17;
constexpr std::int32_t kNewsLineShift = 30;

// Widths for the compact form (953 units) and for the wide one (1053).
constexpr std::int32_t kCompactWidths[kCompactColumns] = {10, 62, 14, 218, 130, 40, 44, 150, 0, 120, 60, 62, 43};
// Widths are before scaling. Columns 9, 16 and 17 have none; the last two carry the race and
// runner numbers.
constexpr std::int32_t kWideWidths[kMaxColumns] = {10, 62, 14, 200, 120, 40, 44, 140, 0, 110, 55, 60, 60, 60, 24, 0, 0};

// The selection is forced into the array's usable range, which starts at 1, so indexing with it
// stays within bounds whatever the shared value is.
std::int32_t meetingIndex() { return std::clamp(g_raceDayMeeting, 1, kBlockMeetingEntries - 1); }

// Runners are numbered from 1, so the highest valid index is one below the array size. The clamp
// keeps a count outside that range from driving loops past the arrays.
std::int32_t runnerCount(const RaceDayRace& r) { return std::clamp(r.runners, 0, kBlockRunnerEntries - 1); }

std::int32_t raceCount(const RaceDayMeeting& m) { return std::clamp(m.raceCount, 0, kBlockRaceEntries - 1); }

std::string runnersText(std::int32_t n) {
    if (n == 0) return guiTextOr(719, "No runners");
    if (n == 1) return guiTextOr(720, "1 runner");
    // The plural text brings its own leading space, as in "8 runners".
    return std::to_string(n) + guiTextOr(232, " runners");
}

void putHeaderRow(std::int32_t row, const RaceDayMeeting& m, std::int32_t race) {
    const RaceDayRace& r = m.races[race];
    const char* shared = GameFacade::raceBlockTitleText(&r, m.courseId, r.raceName, true);
    // Either text may come back null, and passing null to %s is undefined, so both are replaced by
    // an empty string.
    const std::string title = shared ? shared : "";
    const char* tags = GameFacade::sexTagText(r.sexBytes[0], r.sexBytes[1], r.sexBytes[2], r.sexBytes[3], r.sexBytes[4],
                                              nullptr, false);
    char buf[512];
    std::snprintf(buf, sizeof buf, "%s %s   %s.  (%s)", GameFacade::offTimeText(meetingIndex(), race, m.timeSlotKind),
                  title.c_str(), tags ? tags : "", runnersText(runnerCount(r)).c_str());
    g_gui->setTableCellText(row, 1, buf);
}

void putRunnerRow(std::int32_t row, const RaceDayMeeting& m, const RaceDayRace& r, std::int32_t i, std::int32_t columns) {
    // The code comes from the shared course view, so drawMeetingField must load the race's course
    // before it calls this.
    const std::int32_t code = g_courseView.courseKind == 0 ? 0 : 1;
    // When the horse can't be read the row stays blank, but its ids are already in the row lists.
    if (!GameFacade::getHorseView(g_horseView, r.horseId[i])) return;
    const HorseView& h = g_horseView;
    // The shared jockey view belongs to this runner only when this is true; otherwise it may still
    // hold an earlier one. The same goes for the trainer below.
    const bool haveJockey = r.jockeyId[i] != 0 && GameFacade::getJockeyView(g_jockeyView, r.jockeyId[i]);
    const bool haveTrainer = h.trainerId != 0 && GameFacade::getTrainerView(g_trainerView, h.trainerId);
    char buf[256];
    g_gui->setTableCellText(row, 2, code == 0 ? h.flatForm : h.jumpsForm);
    const char* note = g_gui->noteText(h.id, 0);
    if (note && note[0]) icon(kNoteIcon, row, 3);
    std::snprintf(buf, sizeof buf, "%s (%s)", h.name ? h.name : "", GameFacade::viewLastRunText(h, code));
    g_gui->setTableCellText(row, 4, buf);
    if (r.winFlagsCode[i] != 0) icon(kWinnerIconBase + r.winFlagsCode[i], row, 4);
    HorseMarks marks;
    marks.id = h.id;
    marks.country = h.region;
    const std::int32_t owner = GameFacade::playerOfHorse(h.id);
    // Slot 0 marks a horse of the current player and slot 1 a horse of another player.
    if (owner != 0) marks.ownership[owner == currentPlayer() ? 0 : 1] = true;
    putOwnershipIcon(row, 4, false, marks, false);
    putCountryFlagCell(row, 4, h.region, g_courseView.region);
    const std::int32_t trainerPlayer = h.trainerId != 0 ? GameFacade::playerOfTrainer(h.trainerId) : 0;
    // The colour of the horse's name follows the player who has the trainer, while the ownership
    // icon follows the player who has the horse.
    if (trainerPlayer != 0) g_gui->setTableCellColour(row, 4, trainerPlayer == currentPlayer() ? kOwnColour : kOtherPlayerColour);
    if (haveTrainer) {
        g_gui->setTableCellText(row, 5, g_trainerView.name ? g_trainerView.name : "");
        putPersonIconsCell(row, 5, g_trainerView, 0);
    }
    g_gui->setTableCellNumber(row, 6, h.age);
    icon(kSexIconBase + h.sex, row, 6);
    g_gui->setTableCellText(row, 7, GameFacade::weightText(r.weight[i], true));
    if (haveJockey) {
        g_gui->setTableCellText(row, 8, jockeyClaimText(g_jockeyView, r.overweight[i], code).c_str());
        if (GameFacade::topJockeyId(code, false) == g_jockeyView.id) icon(kTopJockeyIcon, row, 8);
    }
    std::snprintf(buf, sizeof buf, "%i/%i  %s%i", h.runs[code], h.wins[code], GameFacade::currencySymbol(), h.prizeMoney[code]);
    g_gui->setTableCellText(row, 10, buf);
    // The view's code decides whether the column is filled, in step with its heading, which is
    // blanked for code 1. The figures themselves use the race's code, whose counters start 4
    // places further on for code 1.
    if (viewCode() == 0) {
        // Group 1, 2 and 3 wins in the code.
        const std::int32_t* wins = h.seasonCounters[2] + 4 * code;
        std::snprintf(buf, sizeof buf, "%i/%i/%i", wins[0], wins[1], wins[2]);
        g_gui->setTableCellText(row, 11, buf);
    }
    std::string ratings = GameFacade::numberText(h.ratingExtra[code]);
    ratings += "/";
    ratings += GameFacade::numberOrDashText(h.officialRating[code]);
    g_gui->setTableCellText(row, 12, ratings.c_str());
    if (GameFacade::isBestInField(&r, i, code)) icon(kBestInFieldIcon, row, 12);
    const bool wide = columns > kCompactColumns;
    if (wide && r.previousPriceText[i]) g_gui->setTableCellText(row, 13, r.previousPriceText[i]);
    // The wide form puts the previous price in column 13 and moves the current one to 14; the
    // compact form has only the current one, in 13.
    const std::int32_t priceColumn = wide ? 14 : 13;
    g_gui->setTableCellText(row, priceColumn, r.priceText[i] ? r.priceText[i] : "");
    if (r.favourite[i] != 0) icon(kPriceFlagIcon, row, priceColumn);
    if (wide) icon(kMarkIcon, row, 15);
    (void)m;
}

}  // namespace

std::int32_t fieldRowHorse(std::int32_t row) {
    // Table rows count from 1 and the list from 0. Race title rows, and rows outside the table,
    // give 0.
    return row >= 1 && row <= static_cast<std::int32_t>(g_fieldRowHorse.size()) ? g_fieldRowHorse[static_cast<std::size_t>(row - 1)] : 0;
}

std::int32_t fieldRowJockey(std::int32_t row) {
    return row >= 1 && row <= static_cast<std::int32_t>(g_fieldRowJockey.size()) ? g_fieldRowJockey[static_cast<std::size_t>(row - 1)] : 0;
}

std::int32_t meetingFieldRows(std::int32_t meeting) {
    const RaceDayData& day = todayRaceDay();
    if (meeting < 1 || meeting >= kBlockMeetingEntries || meeting > day.meetingCount) return 0;
    const RaceDayMeeting& m = day.meetings[meeting];
    std::int32_t rows = 0;
    // The extra 1 is the race's title row: races with 8 and 10 runners make 9 + 11 = 20 rows. This
    // sum must match the filling loop in drawMeetingField, which writes to lists of this size.
    for (std::int32_t r = 1; r <= raceCount(m); ++r) rows += runnerCount(m.races[r]) + 1;
    return rows;
}

void drawMeetingField(std::int32_t top, std::int32_t heightReserve, const char* caption, std::int32_t columns,
                      std::int32_t left, bool keepHeight) {
    // The limit keeps the column loops inside the width and heading arrays, which have 17 entries
    // at most.
    columns = std::clamp(columns, 1, kMaxColumns);
    std::int32_t reserve = heightReserve;
    // In this mode the caller's reserve is replaced, not added to, unless the full 17 columns are
    // asked for.
    if (stablePunterMode() && columns < 17) reserve = 260;
    if (g_gui->screenClass() == 2 && !keepHeight) reserve += 20;
    // With a game height of 768 and a reserve of 100 the table gets 653, or 623 when the news line
    // takes its 30.
    std::int32_t height = g_gameHeight - reserve - 15;
    if (g_generalSettings.getByte(stablesettings::kSpeechAlertsOn) != 0 && g_gui->tickerShown) height -= kNewsLineShift;
    const std::int32_t meeting = meetingIndex();
    const RaceDayMeeting& m = todayRaceDay().meetings[meeting];
    const std::int32_t rows = meetingFieldRows(meeting);
    const float scale = g_gui->uiScale();
    const std::int32_t width = static_cast<std::int32_t>((columns <= kCompactColumns ? 953 : 1053) * scale);
    // However large the reserve, the table keeps a height of at least 40.
    g_gui->addTable(kMeetingFieldTable, 1, 1, left, top, width, std::max(40, height), rows, columns,
                    betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    const std::int32_t* widths = columns <= kCompactColumns ? kCompactWidths : kWideWidths;
    for (std::int32_t c = 1; c <= columns; ++c) {
        const std::int32_t w = static_cast<std::int32_t>(widths[c - 1] * scale);
        const bool hover = c == kFieldFormColumn || c == kFieldHorseColumn || c == kFieldTrainerColumn || c == kFieldJockeyColumn;
        // The race header rows' text runs on over the empty cells to its right.
        g_gui->defineTableColumn(c, w, 0xFFFFFFFF, hover, false, 0, 0, c != 1, w > 0, 0, 0, 0);
    }
    static constexpr std::int32_t kHeaders[kMaxColumns] = {1, 183, 1, 184, 186, 190, 191, 193, 1, 196, 197, 199, 220, 1, 226, 1, 1};
    static const char* const kFallbacks[kMaxColumns] = {"", "Form", "", "Horse", "Trainer", "Age", "Wgt", "Jockey", "",
                                                        "Record", "Season", "Ratings", "Price", "", "Bet", "", ""};
    for (std::int32_t c = 1; c <= columns; ++c) {
        std::int32_t number = kHeaders[c - 1];
        const char* fallback = kFallbacks[c - 1];
        // In the wide form this heading stands over the previous price, and column 14 beside it
        // has no heading.
        if (columns > kCompactColumns && c == 13) {
            number = 245;
            fallback = "Price";
        }
        if (c == 11 && viewCode() == 1) number = 1;
        // Number 1 marks a column without a heading and is never looked up as a text.
        g_gui->setTableCellText(0, c, number == 1 ? "" : guiTextOr(number, fallback), kMeetingFieldTable);
    }
    g_gui->setTableCaption(caption != nullptr ? caption : guiTextOr(62, "Today's races"), 0, false);
    // Filling with zeros clears the last meeting's ids and leaves 0 for the title rows, which the
    // race loop doesn't write.
    g_fieldRowHorse.assign(static_cast<std::size_t>(rows), 0);
    g_fieldRowJockey.assign(static_cast<std::size_t>(rows), 0);
    std::int32_t row = 0;
    for (std::int32_t race = 1; race <= raceCount(m); ++race) {
        const RaceDayRace& r = m.races[race];
        // This must come before the runner rows, which take the racing code and the course's
        // region from the view.
        GameFacade::getCourseView(g_courseView, m.courseId, r.layout, 0);
        putHeaderRow(++row, m, race);
        for (std::int32_t i = 1; i <= runnerCount(r); ++i) {
            ++row;
            g_fieldRowHorse[static_cast<std::size_t>(row - 1)] = r.horseId[i];
            g_fieldRowJockey[static_cast<std::size_t>(row - 1)] = r.jockeyId[i];
            putRunnerRow(row, m, r, i, columns);
            // These columns have no width; they keep the race and runner numbers with the row, so
            // that it can be traced back to its entry in the day's data.
            if (columns >= 16) g_gui->setTableCellNumber(row, 16, race);
            if (columns >= 17) g_gui->setTableCellNumber(row, 17, i);
        }
    }
    g_gui->drawTable(kMeetingFieldTable);
}

// The world view's side tables for the region of the small flag clicked: the region's feature
// races of the season and its trainers ranked for the viewed code.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/identity.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/people_views.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/common/table_cells.h"
#include "screens/info/rankings_common.h"
#include "screens/info/rankings_lists.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/stable_menu_state.h"
#include "screens/stable/world_map_screen.h"

using namespace worldmap;

namespace {

using betcells::icon;

// A preview holds race r of meeting m at 9 m + r.
constexpr std::int32_t kMeetings = 3, kRacesPerMeeting = 8, kPreviewStride = 9;
constexpr std::int32_t kJumpsCourseIcon = 314, kFixtureKindIcon = 85;
constexpr std::int32_t kMinimumHeight = 720;
// At a height of H the tables start at 600 and get H - 635 pixels, so they stop 35 pixels above
// the bottom edge; at the minimum of 720 that leaves 85.
constexpr std::int32_t kTablesTop = 600, kTablesBottomGap = 635;
constexpr std::uint32_t kPlayerTrainerColour = 0xFFFF0000;

// The wider layouts share their extra width between the two tables.
std::int32_t sideTableWidth(std::int32_t base) { return base + std::max(0, g_gameWidth - 1024) / 2; }

// Meetings and races both count from 1, so race 3 of meeting 2 sits at 9 x 2 + 3 = 21. The bound
// is tested before the title is read, and a null or empty title means there is no race in that
// slot.
bool previewHasRace(const DayPreview& p, std::int32_t m, std::int32_t r) {
    const std::int32_t at = kPreviewStride * m + r;
    return at < kPreviewRaceEntries && p.title[at] != nullptr && p.title[at][0] != '\0';
}

// A meeting counts if it has a known course in the region and at least one titled race, so a
// meeting row is never left without race rows under it.
bool meetingInRegion(const DayPreview& p, std::int32_t m, std::int32_t region) {
    if (p.hasRaces[m] == 0 || p.courseId[m] == 0) return false;
    RacecourseView c{};
    if (!GameFacade::getCourseView(c, p.courseId[m], 0, 0) || c.region != region) return false;
    for (std::int32_t r = 1; r <= kRacesPerMeeting; ++r)
        if (previewHasRace(p, m, r)) return true;
    return false;
}

// Fills the heading row above a meeting's races. The date goes in for the first meeting shown on a
// day, so later ones that day read as belonging to it.
void writeMeetingRow(std::int32_t row, const DayPreview& p, std::int32_t m, bool firstOfDay) {
    if (firstOfDay) {
        const char* date = GameFacade::dateText(p.dayOfYear, GameFacade::currentYear(), 0);
        g_gui->setTableCellText(row, 1, date ? date : "");
    }
    RacecourseView c{};
    GameFacade::getCourseView(c, p.courseId[m], 0, 0);
    std::string name = c.name;
    if (GameFacade::isForeignRegion(c.region)) name += std::string(" (") + GameFacade::regionName(c.region) + ")";
    g_gui->setTableCellText(row, 2, name.c_str());
    putCountryFlagCell(row, 2, c.region, GameFacade::homeRegion());
    if (c.courseKind != 0) icon(kJumpsCourseIcon, row, 2);
    if (p.slotKind[m] == 2) icon(kFixtureKindIcon, row, 2);
    // The zero in the hidden id column is what makes featureRaceOfRow answer 0 for a heading row.
    g_gui->setTableCellNumber(row, kFeatureIdColumn, 0);
}

// Walks the season twice, because addRankTable needs the row count before a cell can be filled.
// Both passes must apply the same tests, or the rows written would not match the rows reserved; a
// meeting with five races takes six.
void drawFeatureRacesTable(std::int32_t region) {
    const std::int32_t days = GameFacade::seasonLength();
    DayPreview p{};
    std::int32_t rows = 0;
    for (std::int32_t day = 1; day <= days; ++day) {
        GameFacade::getDayRaceCards(day, &p);
        for (std::int32_t m = 1; m <= kMeetings; ++m) {
            if (!meetingInRegion(p, m, region)) continue;
            ++rows;
            for (std::int32_t r = 1; r <= kRacesPerMeeting; ++r) rows += previewHasRace(p, m, r) ? 1 : 0;
        }
    }
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s feature races.", GameFacade::regionName(region));
    // At 1024 pixels the table is 520 wide and the course column 106; at 1280 they are 648 and
    // 234, as that column takes all the growth. The two zero-width columns hold values that are
    // not shown.
    const std::int32_t width = sideTableWidth(520);
    addRankTable(kFeatureRacesTable, 6, kTablesTop, width, g_gameHeight - kTablesBottomGap, rows,
                 {{104, 293, "Date"}, {width - 414, 312, "Course"}, {220, 1, ""}, {76, 211, "Prize"}, {0, 1, ""}, {0, 1, ""}},
                 caption, {kFeatureRaceColumn});
    std::int32_t row = 0;
    for (std::int32_t day = 1; day <= days; ++day) {
        GameFacade::getDayRaceCards(day, &p);
        bool firstOfDay = true;
        for (std::int32_t m = 1; m <= kMeetings; ++m) {
            if (!meetingInRegion(p, m, region)) continue;
            writeMeetingRow(++row, p, m, firstOfDay);
            // Cleared after a heading is written, not after the first slot, so the date still
            // appears when the day's first meeting lies in another region.
            firstOfDay = false;
            for (std::int32_t r = 1; r <= kRacesPerMeeting; ++r) {
                if (!previewHasRace(p, m, r)) continue;
                const std::int32_t at = kPreviewStride * m + r;
                ++row;
                g_gui->setTableCellText(row, kFeatureRaceColumn, p.title[at]);
                g_gui->setTableCellText(row, 4, betcells::money(p.prize[at]).c_str());
                g_gui->setTableCellNumber(row, kFeatureIdColumn, p.raceRef[at]);
                // The programme's preview carries no race conditions: column 6 stays 0.
                g_gui->setTableCellNumber(row, 6, 0);
            }
        }
    }
    g_gui->drawTable(kFeatureRacesTable);
}

// The region goes only into the caption; the rows are whatever g_rankList holds, so the list has
// to be built for that region beforehand.
void drawRegionTrainerTable(std::int32_t region, std::int32_t code) {
    const auto rows = static_cast<std::int32_t>(g_rankList.size());
    char caption[128];
    const char* year = GameFacade::currentYearText();
    std::snprintf(caption, sizeof caption, "%s %s %s", GameFacade::regionName(region), guiTextOr(590, "Trainer rankings"),
                  year ? year : "");
    // 480 wide with its frame, which keeps it on the 1024 pixels of the smallest layout.
    const std::int32_t width = sideTableWidth(474);
    // The left edge follows the races table's width: 540 at 1024 pixels, 668 at 1280.
    addRankTable(kTrainerRankTable, sideTableWidth(520) + 20, kTablesTop, width, g_gameHeight - kTablesBottomGap, rows,
                 {{30, 216, "Pos"}, {width - 294, 186, "Trainer"}, {170, 585, "This season"}, {64, 197, "Grp"}, {0, 1, ""}},
                 caption, {kTrainerNameColumn});
    for (std::int32_t k = 1; k <= rows; ++k) {
        TrainerView v{};
        // A trainer who cannot be read leaves a blank row, so the later rows keep the positions
        // they have in g_rankList.
        if (!GameFacade::getTrainerView(v, g_rankList[static_cast<std::size_t>(k - 1)])) continue;
        g_gui->setTableCellNumber(k, 1, k);
        char name[128];
        std::snprintf(name, sizeof name, "%s (%i)", v.name ? v.name : "", v.inTrainingCount);
        g_gui->setTableCellText(k, kTrainerNameColumn, name);
        putPersonIconsCell(k, kTrainerNameColumn, v, 0);
        if (GameFacade::playerOfTrainer(v.id) != 0) g_gui->setTableCellColour(k, kTrainerNameColumn, kPlayerTrainerColour);
        // The counters lie in pairs, one entry per code: code 1 reads 3, 5 and 7.
        g_gui->setTableCellText(k, 3, prizeRecordText(v.perCodeCounters[2 + code], v.perCodeCounters[4 + code],
                                                      v.perCodeCounters[6 + code]).c_str());
        g_gui->setTableCellText(k, 4, gradedWinsText(v.seasonCounters, code).c_str());
        g_gui->setTableCellNumber(k, kRankColumn, k);
    }
    g_gui->drawTable(kTrainerRankTable);
}

}  // namespace

bool drawRegionSideTables(std::int32_t region) {
    if (g_gameHeight < kMinimumHeight || region < 1 || region > GameFacade::regionCount()) return false;
    drawFeatureRacesTable(region);
    const std::int32_t code = viewCode();
    // Must come before the trainer table, which takes its row count and trainers from the list
    // built here.
    buildTrainerRankingList(code);
    drawRegionTrainerTable(region, code);
    return true;
}

// Goes from the row to its hidden rank and from there into g_rankList. The list must still be the
// one the table was drawn from, otherwise the rank names another trainer; the range test keeps a
// blank or outdated rank from indexing outside it.
std::int32_t rankedTrainerOfRow(std::int32_t row) {
    if (!g_gui->hasTable(kTrainerRankTable)) return 0;
    const auto rank = static_cast<std::int32_t>(g_gui->tableCellNumber(kTrainerRankTable, row, kRankColumn));
    if (rank < 1 || rank > static_cast<std::int32_t>(g_rankList.size())) return 0;
    return g_rankList[static_cast<std::size_t>(rank - 1)];
}

// Here the cell holds the race reference itself, so no list has to outlive the drawing.
std::int32_t featureRaceOfRow(std::int32_t row) {
    if (!g_gui->hasTable(kFeatureRacesTable)) return 0;
    return static_cast<std::int32_t>(g_gui->tableCellNumber(kFeatureRacesTable, row, kFeatureIdColumn));
}

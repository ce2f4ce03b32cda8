// The owned horses summary (table 1 of the wide stable menu) and the horse filter.
#include "screens/stable/owned_horses.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/stable_menu_state.h"


namespace {

using betcells::icon;

// Fills the owned horses table and decides which yard horses the horse filter lets through. The
// form test works on the shared g_horseView, which loadYardHorse overwrites for each place, so a
// horse has to be loaded before it is tested. Counting, drawing and the lookup from row to yard
// place go through the places in the same ascending order, which keeps row n tied to the same
// horse. With the filter inactive, the lookup takes the row number itself as the yard place.
constexpr std::int32_t kColumns = 18;
constexpr std::int32_t kNoteIcon = 1000, kAuctionIcon = 352, kSexIconBase = 339;
constexpr std::int32_t kAbroadIcon = 1081;
constexpr std::int32_t kIntensityIconBase = 49, kEmphasisIconBase = 59, kKindIconBase = 65;
constexpr std::int32_t kRelationIconBase = 374, kDeclareIcon = 1091;
constexpr std::uint32_t kOwnColour = 0xFF0000FF;

// Classes below 2 accept every age and 2 to 5 mean exactly that age. Classes 6 and 7 are the pairs
// 2 or 3 and 3 or 4. From 8 on the class is a minimum age plus 5, so 8 means 3 and older and 9
// means 4 and older.
bool passesAgeClass(std::int32_t age, std::int32_t ageClass) {
    if (ageClass < 2) return true;
    if (ageClass <= 5) return age == ageClass;
    if (ageClass == 6) return age == 2 || age == 3;
    if (ageClass == 7) return age == 3 || age == 4;
    return age >= ageClass - 5;
}

// A lastRunDay of -1 means no run under that code, and of two runs the smaller number counts as
// the more recent. With flat 5 and jumps 30 a horse passes the recent flat filter and fails the
// recent jumps one. A horse with no run at all passes both.
bool passesForm(std::int32_t form, const HorseView& h) {
    if (form <= kFilterAll) return true;
    const std::int32_t flat = h.lastRunDay[0], jumps = h.lastRunDay[1];
    if ((flat == -1 && jumps == -1) || !bothCodes()) return true;
    if (form == kFilterRecentFlat) return flat != -1 && (jumps == -1 || flat < jumps);
    if (form == kFilterRecentJumps) return jumps != -1 && (flat == -1 || jumps < flat);
    return true;
}

// Leaves the horse in g_horseView for the caller, replacing the one before. False means an empty
// place or a view that could not be loaded.
bool loadYardHorse(std::int32_t trainerId, std::int32_t place) {
    const std::int32_t horse = GameFacade::yardHorseRef(trainerId, place);
    return horse != 0 && GameFacade::getHorseView(g_horseView, horse);
}

// The training-facilities option of the game options.
bool trainingFacilities() { return g_generalSettings.getByte(flowsettings::kTrainingOption) != 0; }

bool filterActive() { return bothCodes() && !stablePunterMode() && horseFilter() > kFilterAll; }

// Looks at the first entry alone: a later day shows as a date, today as TODAY with the travelling
// distance.
void putEntryCell(std::int32_t row, const HorseView& h) {
    if (h.entryCount <= 0) return;
    if (GameFacade::daysUntil(h.entryDay[0]) != 0) {
        g_gui->setTableCellText(row, 8, GameFacade::dateText(h.entryDay[0], GameFacade::currentYear(), 0));
        return;
    }
    const RaceDayData& today = todayRaceDay();
    const std::int32_t meeting = h.entryMeeting[0];
    // A meeting number outside the block's entries gives course 0 instead of reading past the
    // array.
    const std::int32_t course = meeting >= 1 && meeting < kBlockMeetingEntries ? today.meetings[meeting].courseId : 0;
    const char* distance = GameFacade::yardDistanceText(g_trainerView.id, course, true);
    char buf[128];
    std::snprintf(buf, sizeof buf, "TODAY (%s)", distance ? distance : "");
    g_gui->setTableCellText(row, 8, buf);
    RacecourseView at{};
    if (GameFacade::getCourseView(at, course, 0, 0) && at.region != g_trainerView.region) icon(kAbroadIcon, row, 8);
    g_gui->setTableCellColour(row, 8, kOwnColour);
}

void fillRow(std::int32_t row, const HorseView& h) {
    const std::int32_t code = viewCode();
    const std::int32_t layout = g_gui->screenClass();
    char buf[256];
    g_gui->setTableCellText(row, 1, code == 0 ? h.flatForm : h.jumpsForm);
    const char* note = g_gui->noteText(h.id, 0);
    if (note && note[0]) icon(kNoteIcon, row, 2);
    std::snprintf(buf, sizeof buf, "%s (%s)", h.name ? h.name : "", GameFacade::viewLastRunText(h, code));
    g_gui->setTableCellText(row, 3, buf);
    HorseMarks marks;
    marks.id = h.id;
    marks.country = h.region;
    marks.ownership[0] = true;
    putHorseIconsCell(row, 3, true, marks, GameFacade::homeRegion());
    if (GameFacade::isHorseInAuction(h.id)) icon(kAuctionIcon, row, 3);
    g_gui->setTableCellNumber(row, 4, h.age);
    icon(kSexIconBase + h.sex, row, 4);
    auto record = [&](std::int32_t set) {
        // The arrays hold career flat, career jumps, season flat and season jumps in that order,
        // so set 1 with code 1 gives index 3, the jumps season.
        const std::int32_t k = set * 2 + code;
        std::snprintf(buf, sizeof buf, "%i/%i  %s%i", h.runs[k], h.wins[k], GameFacade::currencySymbol(), h.prizeMoney[k]);
        return std::string(buf);
    };
    // Column 5 has a width only from screen class 1 up, so the season record is filled in under
    // the same condition.
    if (layout >= 1) g_gui->setTableCellText(row, 5, record(1).c_str());
    if (layout >= 1 || GameFacade::gameMode() != 3) g_gui->setTableCellText(row, 6, record(0).c_str());
    putDualRatingCell(row, 7, h);
    putEntryCell(row, h);
    if (!trainingFacilities()) {
        icon(kIntensityIconBase + GameFacade::trainingType(h.id), row, 11);
        icon(kEmphasisIconBase + GameFacade::trainingEmphasis(h.id), row, 12);
        icon(kKindIconBase + GameFacade::specialRegime(h.id), row, 13);
    }
    if (h.ownerId != 0) {
        g_gui->setTableCellText(row, 14, GameFacade::ownerName(h.ownerId));
        icon(kRelationIconBase + GameFacade::ownerRelationLevel(h.ownerId, h.trainerId), row, 14);
    }
    icon(kDeclareIcon, row, 16);
    // Column 17 has width 0 and serves as the sort value for column 8, whose own text mixes dates
    // with TODAY. It is 0 both for an entry today and for no entry.
    g_gui->setTableCellNumber(row, 17, h.entryCount > 0 ? GameFacade::daysUntil(h.entryDay[0]) : 0);
}

}  // namespace

// The age and distance tests use view, but the form test reads g_horseView, so the horse has to be
// loaded there even when view is null. A null view skips the first two tests.
bool horsePassesFilter(std::int32_t form, const HorseView* view, std::int32_t ageClass, std::int32_t window,
                       std::int32_t target) {
    if (view != nullptr) {
        if (!passesAgeClass(view->age, ageClass)) return false;
        if (window != 0 && target != 0) {
            const std::int32_t best = g_courseView.courseKind == 0 ? view->flatTrip : view->jumpsTrip;
            // The distances are compared without their signs and may differ by at most window - 1:
            // with a window of 2 and a target of 8, a best trip of 9 passes and 10 fails. A window
            // or target of 0 turns the test off.
            if (std::abs(std::abs(target) - std::abs(best)) > window - 1) return false;
        }
    }
    return passesForm(form, g_horseView);
}

// Besides counting, this clears the gallop selection of each loaded horse that fails the filter,
// so that a horse filtered out does not stay selected. Places that cannot be loaded are skipped
// with their selection untouched.
std::int32_t countFilteredHorses(const TrainerView& trainer, std::int32_t form, std::int32_t ageClass,
                                 std::int32_t window, std::int32_t target) {
    std::int32_t count = 0;
    for (std::int32_t place = 1; place <= trainer.inTrainingCount && place <= kYardPlaces; ++place) {
        if (!loadYardHorse(trainer.id, place)) continue;
        if (horsePassesFilter(form, &g_horseView, ageClass, window, target)) ++count;
        else g_trainGallopSelected[static_cast<std::size_t>(place)] = 0;
    }
    return count;
}

// Turns the nth passing horse, counted from 1, into its yard place, or 0 if fewer pass. If place 2
// of four fails, n = 2 gives place 3.
std::int32_t filteredHorseIndex(std::int32_t form, std::int32_t n) {
    std::int32_t seen = 0;
    for (std::int32_t place = 1; place <= g_trainerView.inTrainingCount && place <= kYardPlaces; ++place) {
        if (!loadYardHorse(g_trainerView.id, place)) continue;
        if (horsePassesFilter(form, nullptr, 0, 0, 0) && ++seen == n) return place;
    }
    return 0;
}

// While the filter is active this also has the deselecting effect of countFilteredHorses, so
// drawing the summary can change the gallop selection.
std::int32_t ownedHorseRows(const TrainerView& trainer) {
    return filterActive() ? countFilteredHorses(trainer, horseFilter(), 0, 0, 0) : trainer.inTrainingCount;
}

// Without a filter the row is returned unchecked, so the caller has to pass a valid one.
std::int32_t ownedHorseYardPlace(std::int32_t row) {
    return filterActive() ? filteredHorseIndex(horseFilter(), row) : row;
}

void drawOwnedHorsesSummary() {
    const std::int32_t rows = ownedHorseRows(g_trainerView);
    const float scale = g_gui->uiScale();
    g_gui->addTable(kOwnedHorsesTable, 2, 1, 740, 158, 890, 180, rows, kColumns, betcells::rowHeight(), 0, false, 0, 0,
                    255, 0, 0, true, 0);
    static constexpr std::int32_t kWidths[kColumns] = {52, 14, 170, 34, 0, 92, 56, 92, 20, 36, 18, 18, 18, 100, 18, 20, 0, 0};
    std::int32_t column = 1;
    for (std::int32_t w : kWidths) {
        // The loop supplies 1-based column numbers, while kWidths is indexed from 0 by position. A
        // width of 0 also passes false for the column's width > 0 flag.
        const bool hover = column == 1 || column == 3 || column == 8 || (column >= 11 && column <= 14) || column == 16;
        const std::int32_t width = column == 5 && g_gui->screenClass() >= 1 ? 92 : w;
        const std::int32_t sortBy = column == 8 ? 17 : column == 15 ? 18 : 0;
        g_gui->defineTableColumn(column, static_cast<std::int32_t>(width * scale), 0xFFFFFFFF, hover, true, 0, sortBy,
                                 true, width > 0, 0, 0, 0);
        ++column;
    }
    const bool mode3 = GameFacade::gameMode() == 3;
    betcells::setHeaders(kOwnedHorsesTable,
                         {183, 1, 203, 190, 1, mode3 ? 1 : 196, 199, 207, 225, 1,
                          trainingFacilities() ? 1 : 726, 1, 1, mode3 ? 187 : 1,
                          1, 1, 1, 1},
                         {"Form", "", "Horse", "Age", "", "Record", "Ratings", "Next entry", "Health", "", "Training",
                          "", "", "Owner", "", "", "", ""});
    g_gui->setTableCaption("Owned Horses (summary)", 0, false);
    // kFilterAll passes every loaded horse, so one loop serves both the filtered and the
    // unfiltered table.
    const std::int32_t form = filterActive() ? horseFilter() : kFilterAll;
    // Kept outside the row loop so that each row goes on from the place after the last match,
    // which makes the whole table a single pass over the yard.
    std::int32_t place = 0;
    for (std::int32_t row = 1; row <= rows; ++row) {
        // The next yard place whose horse passes, in yard order.
        for (++place; place <= g_trainerView.inTrainingCount; ++place)
            if (loadYardHorse(g_trainerView.id, place) && horsePassesFilter(form, nullptr, 0, 0, 0)) break;
        // Running out of places ends the filling early, and any rows left over stay empty.
        if (place > g_trainerView.inTrainingCount) break;
        // The search above stopped right after loading the matching horse, so g_horseView still
        // holds it.
        fillRow(row, g_horseView);
    }
    g_gui->drawTable(kOwnedHorsesTable);
    g_gui->setTableSortKey(ownedSortKey());
}

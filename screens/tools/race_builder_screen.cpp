/*
 * Lets the player build one race from exported horses, run it and see the finishing order. Setup
 * draws the page from g_kitBuilder and the day's race block; the handler copies the list picks
 * back into that state, acts on the click and asks for a rebuild where the page must change. The
 * field is held twice: in the race block, which the game runs, and as remembered entry numbers,
 * from which it is put back once the day has been begun again. Conditions have to be applied
 * before runners are added, because an added horse is checked against them.
 */
#include "screens/tools/race_builder_screen.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/door/tools.h"
#include "facade/door/views.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/tools/kit_state.h"

// Outlives the rebuilds of the page. The picks in lists are indexed by list id and 1-based, with 0
// for nothing picked; runners and result hold database entry numbers, not rows or runner numbers.
KitBuilderState g_kitBuilder;

namespace {

using namespace betcells;

// These columns belong to the eligible table, while kRemoveColumn belongs to the runners table, so
// the two columns numbered 3 do not clash: the handler tests the table before the column. The
// numbers must agree with the column lists given to defineColumns and setHeaders.
constexpr std::int32_t kAddColumn = 2, kTrainerColumn = 3, kIndexColumn = 9;
constexpr std::int32_t kRemoveColumn = 3;
constexpr std::int32_t kSpecialIcon = 252, kSexIconBase = 339, kBestIcon = 235;
constexpr std::int32_t kCourseKindIcon = 381;
constexpr std::int32_t kRaceTypes = 39, kAgeGroups = 15, kGoings = 10;
constexpr std::int32_t kLongestDistance = 36;
constexpr std::int32_t kMinPrize = 100, kMaxPrize = 100000000;
// A course's layouts: types 1 to 5 flat (4 and 5 dirt), 6 and 7 hurdles, 8 to 10 fences.
constexpr std::int32_t kTurfLayout = 1, kLastFlatLayout = 5, kLastHurdlesLayout = 7, kLastLayout = 10;
constexpr const char* kRegionFlag = "gfx//icons//n%i.png";

// The builder works on race 1 of meeting 1 of the day view. This is a reference into that view, so
// a count read through it changes as runners are added or removed.
const RaceDayRace& kitRaceBlock() { return dayView().meetings[1].races[1]; }

std::string ratingText(std::int32_t rating) { return rating > 0 ? std::to_string(rating) : std::string("-"); }

// The chosen course's id in the world, from the course list's item.
std::int32_t chosenCourseId() { return GameFacade::qualifiedId(g_kitBuilder.region, std::max(1, g_kitBuilder.lists[kCourseList])); }

// The layout type of sub-course item k of the chosen course (1 turf when the course has none).
std::int32_t subCourseLayout(std::int32_t item) {
    // The list item counts only the layouts the course has, so it is not itself a layout type.
    // With types 1, 6 and 8, item 2 gives 6, a hurdles course. Item 0 (nothing picked) and items
    // past the end fall back to turf.
    const std::vector<std::int32_t> types = kitSubCourseLayouts(chosenCourseId());
    return item >= 1 && item <= static_cast<std::int32_t>(types.size()) ? types[static_cast<std::size_t>(item) - 1] : kTurfLayout;
}

// The rating kind the chosen sub-course is run under (ratings are kept flat, fences, hurdles).
std::int32_t ratingCode() {
    // The racing code and the rating slot number jumps differently: layout 6 has code 2 and reads
    // slot 2, but layout 8 has code 3 and reads slot 1. Using the code directly as an index would
    // show the wrong rating.
    switch (kitRacingCode(subCourseLayout(g_kitBuilder.lists[kSubCourseList]))) {
        case 2: return 2;   // hurdles
        case 3: return 1;   // chases
        default: return 0;
    }
}

// Draws the label with the box 18 pixels below it. Items are added without naming a list, so a
// caller must add them straight after this call, before the next list is made.
void addList(std::int32_t id, std::int32_t x, std::int32_t y, const char* label, std::int32_t width) {
    g_gui->setFont(16);
    g_gui->drawTextAt(label, x, y);
    g_gui->addListBox(1, id, 0, 255, x, y + 18, 4, label, 0, 0, width, 0, false);
}

void buildConditionsPanel() {
    KitBuilderState& b = g_kitBuilder;
    g_gui->drawFramedPanel(2, 20, 88, 990, 110, "Configure race", 255, false);
    addList(kCourseList, 30, 108, guiTextOr(682, "Racecourse"), 60);
    const std::int32_t courses = GameFacade::regionCourseCount(b.region);
    for (std::int32_t c = 1; c <= courses; ++c) g_gui->addListBoxItem(c, GameFacade::courseNameIn(b.region, c), kCourseKindIcon);
    // The course's sub-courses by name, beside it.
    addList(kSubCourseList, 720, 150, "Sub-course", 40);
    // Items are numbered by their position, not by layout type, because subCourseLayout turns the
    // position back into a type from the same vector. A course view that can't be had, or has no
    // surface text, still gets an item, such as "Course hurdles", so the positions stay in step.
    RacecourseView layout{};
    std::int32_t item = 0;
    for (std::int32_t type : kitSubCourseLayouts(chosenCourseId())) {
        const bool known = GameFacade::getCourseView(layout, chosenCourseId(), type, 0);
        std::string name = known && layout.surfaceText ? layout.surfaceText : "Course";
        name += type <= kLastFlatLayout ? " flat" : type <= kLastHurdlesLayout ? " hurdles" : " fences";
        g_gui->addListBoxItem(++item, name.c_str(), 0);
    }
    addList(kSexList, 200, 108, guiTextOr(381, "Sex"), 30);
    g_gui->addListBoxItem(1, guiTextOr(673, "Colts and geldings"), 0);
    g_gui->addListBoxItem(2, guiTextOr(674, "Fillies and mares"), 0);
    g_gui->addListBoxItem(3, guiTextOr(120, "Open"), 0);
    addList(kDistanceList, 340, 108, guiTextOr(104, "Distance"), 10);
    // Item 1 is 5 furlongs, so the item is always the furlongs less 4, and 36 furlongs is item 32.
    // tripValue and kitDistance undo this same shift and must change with it.
    for (std::int32_t f = 5; f <= kLongestDistance; ++f) g_gui->addListBoxItem(f - 4, (std::to_string(f) + "f").c_str(), 0);
    addList(kQuarterList, 420, 108, "+", 10);
    const char* quarters[] = {"none", "+1/4", "+1/2", "+3/4"};
    for (std::int32_t q = 1; q <= 4; ++q) g_gui->addListBoxItem(q, quarters[q - 1], 0);
    g_gui->addBullet(5, kDistanceFilterBullet, 0, 255, 420, 150, 4, false, "Filter", 1, 0, 0, 16, 14, 0, 0, 0);
    g_gui->setBulletSelected(kDistanceFilterBullet, b.distanceFilter);
    addList(kAgeGroupList, 500, 108, guiTextOr(680, "Age group"), 40);
    for (std::int32_t a = 1; a <= kAgeGroups; ++a) g_gui->addListBoxItem(a, guiTextOr(119 + a, ("Age group " + std::to_string(a)).c_str()), 0);
    g_gui->setFont(16);
    g_gui->drawTextAt(guiTextOr(681, "Prize"), 660, 108);
    g_gui->addInputField(1, kPrizeField, 0, 660, 126, 1, guiTextOr(236, "Prize: "), 7, true, false, false, 0, 0, 16, false);
    g_gui->setInputFieldNumber(kPrizeField, b.prize);
    addList(kGoingList, 30, 150, guiTextOr(685, "Going"), 40);
    for (std::int32_t g = 1; g <= kGoings; ++g) g_gui->addListBoxItem(g, guiTextOr(661 + g, ("Going " + std::to_string(g)).c_str()), 0);
    // The placeholder's number is one past the real goings, and applyKitConditions turns a pick
    // outside 1 to 10 into 0.
    g_gui->addListBoxPlaceholder(kGoings + 1, guiTextOr(672, "Default going"));
    addList(kRaceTypeList, 200, 150, guiTextOr(686, "Race type"), 120);
    for (std::int32_t t = 1; t <= kRaceTypes; ++t) g_gui->addListBoxItem(t, GameFacade::raceTypeName(t), 0);
    // Without database folders the list is not made at all. "None" takes item 1, so group g sits
    // at item g + 1; the handler takes the 1 off again, which leaves groupFilter at 0 for no
    // filter.
    if (GameFacade::databaseFolderCount() > 0) {
        addList(kBuilderGroupList, 500, 150, "Choose group:", 40);
        g_gui->addListBoxItem(1, "None", 0);
        for (std::int32_t g = 1; g <= GameFacade::databaseFolderCount(); ++g)
            g_gui->addListBoxItem(g + 1, GameFacade::databaseFolderName(g), 0);
        g_gui->selectListBoxItem(kBuilderGroupList, b.groupFilter + 1);
    }
    // The lists are made afresh at each setup, so the remembered picks have to be selected again.
    // A stored 0 is skipped and leaves that list as it was made. rememberLists walks the same ids
    // in the other direction; a list added to one belongs in the other too.
    for (std::int32_t id : {kCourseList, kGoingList, kRaceTypeList, kDistanceList, kAgeGroupList, kSexList, kQuarterList,
                            kSubCourseList})
        if (b.lists[id] > 0) g_gui->selectListBoxItem(id, b.lists[id]);
}

void buildRegionRow() {
    g_gui->setFont(16);
    g_gui->drawTextAt("Racecourse location:", 560, 36);
    g_gui->addListBox(1, kRegionList, 0, 255, 720, 34, 4, "Region", 0, 0, 20, 0, false);
    for (std::int32_t r = 1; r <= 4; ++r) g_gui->addListBoxItem(r, GameFacade::regionName(r), 0);
    g_gui->selectListBoxItem(kRegionList, g_kitBuilder.region);
    char flag[64];
    std::snprintf(flag, sizeof flag, kRegionFlag, g_kitBuilder.region);
    g_gui->drawImage(flag, 255, 880, 34, 0, 255, 255, 255, nullptr, false);
}


// The builder's trip value: quarter furlongs of the chosen distance, and one more.
std::int32_t tripValue() {
    // The distance item is the furlongs less 4, and the 16 restores those 4 furlongs as quarters.
    // For 6 1/2 furlongs the items are 2 and 3, giving 8 + 3 + 16 = 27: 26 quarters and the one
    // more. Unpicked lists count as item 1, so the least value is 21.
    return 4 * std::max(1, g_kitBuilder.lists[kDistanceList]) + std::max(1, g_kitBuilder.lists[kQuarterList]) + 16;
}

void buildEligibleTable() {
    // The horses are gathered first because addTable needs the row count up front.
    // kitHorseExcluded fetches each horse's view, and the views of the horses shown are fetched
    // once more to fill the rows.
    std::vector<std::int32_t> shown;
    for (std::int32_t n = 1; n <= GameFacade::horseDatabaseCount(); ++n)
        if (!kitHorseExcluded(n)) shown.push_back(n);
    const std::int32_t top = 240;
    g_gui->addTable(kEligibleTable, 2, 1, 613, top, g_gameWidth - 623, g_gameHeight - top - 170,
                    static_cast<std::int32_t>(shown.size()), 9, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    // The ninth column has no width: it carries the entry number out of sight, so that a click on
    // a row can be traced back to the horse even though filtering has made rows and entries
    // differ.
    defineColumns({24, 170, 130, 40, 30, 50, 70, 80, 0}, {2, 3}, true);
    setHeaders(kEligibleTable, {1, 221, 186, 190, 205, 690, 222, 223, 1},
               {"", "Horse", "Trainer", "Age", "Sex", "Rating", "Going", "Trip", ""});
    g_gui->setTableCaption(guiTextOr(691, "Exported horses"), 0, false);
    auto view = std::make_unique<DatabaseHorseView>();
    std::int32_t row = 0;
    for (std::int32_t n : shown) {
        ++row;
        if (!GameFacade::getDatabaseHorseViewFull(*view, n)) continue;
        const HorseView& h = view->horse;
        if (view->entryFlag != 0) icon(kSpecialIcon, row, 1);
        g_gui->setTableCellText(row, kAddColumn, h.name ? h.name : "");
        g_gui->setTableCellText(row, kTrainerColumn, view->entryLabel);
        g_gui->setTableCellNumber(row, 4, h.age);
        icon(kSexIconBase + h.sex, row, 5);
        g_gui->setTableCellText(row, 6, ratingText(h.officialRating[ratingCode()]).c_str());
        g_gui->setTableCellText(row, 7, h.traitTexts[0] ? h.traitTexts[0] : "");
        g_gui->setTableCellText(row, 8, h.flatTripText);
        g_gui->setTableCellNumber(row, kIndexColumn, n);
    }
    g_gui->drawTable(kEligibleTable);
}

void buildRunnersTable() {
    const RaceDayRace& race = kitRaceBlock();
    const std::int32_t runners = std::max(0, race.runners);
    const std::int32_t top = 240;
    g_gui->addTable(kRunnersTable, 2, 1, 15, top, 590, g_gameHeight - top - 310, runners, 8, rowHeight(), 0, false, 0, 0, 255,
                    0, 0, true, 0);
    defineColumns({30, 24, 170, 120, 40, 60, 80, 50}, {3}, false);
    setHeaders(kRunnersTable, {1, 1, 221, 186, 190, 192, 196, 690},
               {"", "", "Horse", "Trainer", "Age", "Weight", "Record", "Rating"});
    g_gui->setTableCaption(guiTextOr(212, "Runners"), 0, false);
    HorseView h{};
    std::int32_t best = 0, bestRow = 0;
    // Rows follow runner numbers, which is what lets the handler pass a clicked row straight to
    // removeRaceKitRunner. Horse ids and weights are read from index 1, but trainer names from
    // index 0, hence the i - 1. The second bound keeps the loop inside the block's arrays.
    for (std::int32_t i = 1; i <= runners && i < kBlockRunnerEntries; ++i) {
        g_gui->setTableCellNumber(i, 1, i);
        if (!GameFacade::getHorseView(h, race.horseId[i])) continue;
        g_gui->setTableCellText(i, 3, h.name ? h.name : "");
        g_gui->setTableCellText(i, 4, race.trainerName[i - 1]);
        g_gui->setTableCellNumber(i, 5, h.age);
        g_gui->setTableCellText(i, 6, GameFacade::weightText(race.weight[i], false));
        char text[64];
        std::snprintf(text, sizeof text, "%i/%i  %s", h.wins[0], h.runs[0], money(h.prizeMoney[0]).c_str());
        g_gui->setTableCellText(i, 7, text);
        g_gui->setTableCellText(i, 8, ratingText(h.officialRating[ratingCode()]).c_str());
        // The strict comparison gives a tie to the lower runner number. As best starts at 0, a
        // field with no rating above 0 gets no icon.
        if (h.officialRating[ratingCode()] > best) {
            best = h.officialRating[ratingCode()];
            bestRow = i;
        }
    }
    if (bestRow != 0) icon(kBestIcon, bestRow, 8);
    g_gui->drawTable(kRunnersTable);
    // Running needs two runners, the same limit that runKitRace checks itself; removing all needs
    // one. Setting the states here relies on setup having added both buttons before this table is
    // built.
    g_gui->setButtonState(kButtonRunKitRace, runners >= 2 ? 4 : 1);
    g_gui->setButtonState(kButtonRemoveAllRunners, runners >= 1 ? 4 : 1);
}

void buildResultTable() {
    const std::vector<std::int32_t>& result = g_kitBuilder.result;
    if (result.empty()) return;
    const std::int32_t rows = static_cast<std::int32_t>(result.size());
    g_gui->addTable(kKitResultTable, 2, 1, 15, g_gameHeight - 270, 590, 100, rows, 2, rowHeight(), 0, false, 0, 0, 255, 0, 0,
                    true, 0);
    defineColumns({60, 400}, {}, false);
    g_gui->setTableCellText(0, 1, "Pos.", kKitResultTable);
    g_gui->setTableCellText(0, 2, "Horse", kKitResultTable);
    g_gui->setTableCaption("Result", 0, false);
    for (std::int32_t p = 1; p <= rows; ++p) {
        g_gui->setTableCellNumber(p, 1, p);
        const char* name = GameFacade::databaseHorseName(result[static_cast<std::size_t>(p - 1)]);
        g_gui->setTableCellText(p, 2, name ? name : "");
    }
    g_gui->drawTable(kKitResultTable);
}

void buildLocalityBullets() {
    g_gui->drawFramedPanel(2, 20, g_gameHeight - 100, 560, 50, "Select race locality", 255, false);
    const char* labels[] = {"UK Local.", "USA Local.", "AUS Local.", "IRE Local."};
    for (std::int32_t r = 1; r <= 4; ++r) {
        // Bullet ids run on from kFirstLocalityBullet in region order, and the handler works the
        // region out from the id: region 3 has the first id plus 2. The labels must therefore stay
        // in the order of the region numbers.
        g_gui->addBullet(5, kFirstLocalityBullet + r - 1, 0, 255, 30 + (r - 1) * 135, g_gameHeight - 74, 4, false, labels[r - 1], 1, 0,
                         0, 16, 14, 0, 0, 0);
        g_gui->setBulletSelected(kFirstLocalityBullet + r - 1, r == g_kitBuilder.region);
    }
}

void rememberLists() {
    // Lists that are not on the page keep their stored pick, so a missing list box does not wipe a
    // choice.
    for (std::int32_t id : {kCourseList, kGoingList, kRaceTypeList, kDistanceList, kAgeGroupList, kSexList, kQuarterList,
                            kSubCourseList})
        if (g_gui->findListBox(id)) g_kitBuilder.lists[id] = g_gui->listBoxSelection(id);
}

void restoreKitRunners() {
    // This has to be a copy: removeAllKitRunners clears g_kitBuilder.runners, and addKitRunner
    // rewrites it after each horse. Looping over the member itself would lose the field. Entries
    // outside the present database are dropped, and so are horses that addKitRunner refuses.
    const std::vector<std::int32_t> remembered = g_kitBuilder.runners;
    removeAllKitRunners();
    for (std::int32_t entry : remembered)
        if (entry >= 1 && entry <= GameFacade::horseDatabaseCount()) addKitRunner(entry);
}

}  // namespace

// Tries each layout type in turn and keeps those the course has, in rising order. The lookup takes
// a pointer, so it is given a copy of the type; a write through that pointer can't disturb the
// loop.
std::vector<std::int32_t> kitSubCourseLayouts(std::int32_t courseId) {
    std::vector<std::int32_t> types;
    for (std::int32_t type = 1; type <= kLastLayout; ++type) {
        std::int32_t asked = type;
        if (GameFacade::subCourseIndex(courseId, &asked) > 0) types.push_back(type);
    }
    return types;
}

std::int32_t kitRacingCode(std::int32_t layoutType) {
    return layoutType <= kLastFlatLayout ? 1 : layoutType <= kLastHurdlesLayout ? 2 : 3;
}

// Decides who is listed in the eligible table and who is added by the select button, so both
// agree. An unreadable entry is excluded. The group and distance tests apply only when their
// filters are on, but the age group always counts, with an unpicked list treated as the first
// group.
bool kitHorseExcluded(std::int32_t entry) {
    const KitBuilderState& b = g_kitBuilder;
    auto view = std::make_unique<DatabaseHorseView>();
    if (!GameFacade::getDatabaseHorseViewFull(*view, entry)) return true;
    if (b.groupFilter != 0 && view->entryTag != b.groupFilter) return true;
    if (b.distanceFilter && !GameFacade::kitHorseEligible(entry, tripValue(), kitRacingCode(subCourseLayout(b.lists[kSubCourseList])))) return true;
    return !GameFacade::ageFitsGroup(view->horse.age, std::max(0, b.lists[kAgeGroupList] - 1));
}

float kitDistance(std::int32_t distanceItem, std::int32_t quarterItem) {
    // Item 2 with quarter item 3 gives 6 + 0.5 = 6.5 furlongs. An unpicked distance is raised to
    // 5, and an unpicked quarter or "none" adds nothing.
    float furlongs = static_cast<float>(std::max(5, distanceItem + 4));
    if (quarterItem >= 2 && quarterItem <= 4) furlongs += 0.25f * static_cast<float>(quarterItem - 1);
    return furlongs;
}

bool applyKitConditions() {
    KitBuilderState& b = g_kitBuilder;
    // A claimer is moved on to the next race type instead of stopping the set-up, and the player
    // is told. The box is corrected only if it exists, since this also runs before the page's
    // lists are built; the stored pick is corrected either way.
    if (b.lists[kRaceTypeList] == kClaimerRaceType) {
        b.lists[kRaceTypeList] = kClaimerRaceType + 1;
        if (g_gui && g_gui->findListBox(kRaceTypeList)) g_gui->selectListBoxItem(kRaceTypeList, b.lists[kRaceTypeList]);
        message("Claimers not allowed!", 2);
    }
    GameFacade::RaceKitSettings s;
    s.region = b.region;
    s.courseIndex = std::max(1, b.lists[kCourseList]);
    s.layout = subCourseLayout(b.lists[kSubCourseList]);
    s.going = b.lists[kGoingList] >= 1 && b.lists[kGoingList] <= kGoings ? b.lists[kGoingList] : 0;
    s.raceType = b.lists[kRaceTypeList] > 0 ? b.lists[kRaceTypeList] : 1;
    s.distance = kitDistance(b.lists[kDistanceList], b.lists[kQuarterList]);
    s.ageCode = std::max(0, b.lists[kAgeGroupList] - 1);
    if (b.lists[kSexList] == 1) s.sexBytes = {1, 1, 1, 0, 0};
    else if (b.lists[kSexList] == 2) s.sexBytes = {0, 0, 0, 1, 1};
    else s.sexBytes = {1, 1, 1, 1, 1};
    return GameFacade::configureRaceKitRace(s);
}

std::vector<std::int32_t> kitRunnerEntries() {
    std::vector<std::int32_t> entries;
    const RaceDayRace& race = kitRaceBlock();
    for (std::int32_t i = 1; i <= race.runners && i < kBlockRunnerEntries; ++i) entries.push_back(race.horseId[i]);
    return entries;
}

// Returns null when the horse is in the race, otherwise the text of the refusal. A duplicate is
// caught before the game is asked, by looking for the entry among the block's horse ids.
const char* addKitRunner(std::int32_t entry) {
    if (entry < 1) return guiTextOr(659, "This horse may not run in this race.");
    const std::vector<std::int32_t> before = kitRunnerEntries();
    if (std::find(before.begin(), before.end(), entry) != before.end())
        return guiTextOr(661, "This horse is already a runner.");
    const char* refusal = GameFacade::addRaceKitRunner(&dayView(), entry);
    if (refusal != nullptr) return refusal;
    // The race's own rules (sex, age, conditions) decide; a refused horse goes again.
    if (GameFacade::checkRaceKitRunners(&dayView())) {
        const std::vector<std::int32_t> after = kitRunnerEntries();
        if (std::find(after.begin(), after.end(), entry) == after.end()) {
            // The remembered field is taken from the block even on a refusal, so that it matches
            // whatever the check left standing.
            g_kitBuilder.runners = after;
            return guiTextOr(659, "This horse may not run in this race.");
        }
    }
    g_kitBuilder.runners = kitRunnerEntries();
    return nullptr;
}

void removeAllKitRunners() {
    // Counts down from the last runner, so taking one out can't renumber those still to go: a
    // field of three is removed as 3, 2, 1.
    for (std::int32_t i = kitRaceBlock().runners; i >= 1; --i) GameFacade::removeRaceKitRunner(&dayView(), i);
    GameFacade::clearRaceKitRunners();
    g_kitBuilder.runners.clear();
}

void addAllEligibleRunners() {
    // Refusals are ignored here, so a horse that passes the page's filters but breaks a race rule
    // is simply left out.
    for (std::int32_t n = 1; n <= GameFacade::horseDatabaseCount(); ++n)
        if (!kitHorseExcluded(n)) addKitRunner(n);
}

void resetKitRace() {
    GameFacade::clearRaceKitRunners();
    g_kitBuilder.runners.clear();
    g_kitBuilder.result.clear();
    g_kitBuilder.lists[kCourseList] = 1;
    g_kitBuilder.lists[kSubCourseList] = 1;
    g_kitBuilder.region = std::clamp(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 1, 4);
    // Picks can be reset without a game, but conditions need one; until then only the stored state
    // changes.
    if (GameFacade::gameRunning()) applyKitConditions();
}

bool runKitRace() {
    if (!GameFacade::gameRunning() || kitRaceBlock().runners < 2) return false;
    // Results name runner numbers, so the entries are noted before the race and the later new day,
    // which may change the block. With entries 14, 3 and 27, results of 2, 3, 1, 0 become 3, 27,
    // 14; the 0 ends the list.
    const std::vector<std::int32_t> entries = kitRunnerEntries();
    if (!GameFacade::setUpSingleRace(&dayView(), 1, 1, 1, 1)) return false;
    GameFacade::finishRace(&dayView(), 1, true);
    g_kitBuilder.result.clear();
    for (std::uint8_t runner : dayView().meetings[1].results[1]) {
        if (runner == 0 || runner > entries.size()) break;
        g_kitBuilder.result.push_back(entries[runner - 1u]);
    }
    GameFacade::saveHorseDatabase();
    // The day's race has run: the kit race is set up again for the next one.
    GameFacade::beginDay(&dayView(), true, true);
    GameFacade::refreshDayView(&dayView());
    // Conditions come first, because restoreKitRunners puts each horse through the race's checks
    // again. The remembered runners survive the new day since they are kept outside the day view.
    applyKitConditions();
    restoreKitRunners();
    return !g_kitBuilder.result.empty();
}

void kitRaceBuilderScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    // Done once, not at each rebuild, and ahead of the tables, which draw the field from the race
    // block.
    if (g_kitBuilderFirstPass) {
        g_kitBuilderFirstPass = false;
        applyKitConditions();
        restoreKitRunners();
    }
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle(guiTextOr(658, "Race builder"));
    g_gui->addTextButton(kButtonRunKitRace, 260, g_gameHeight - 150, 140, "View race");
    g_gui->addImageButton(kButtonRemoveAllRunners, 420, g_gameHeight - 150, 4, false, 0);
    g_gui->addTextButton(kButtonAddEligible, 460, g_gameHeight - 150, 140, "Select eligible runners");
    buildRegionRow();
    buildConditionsPanel();
    buildEligibleTable();
    buildRunnersTable();
    buildResultTable();
    addBackButtons(60);
    g_gui->addInputField(1, kClickedTrainerField, 0, 620, g_gameHeight - 80, 1, guiTextOr(689, "Trainer: "), 30, true, true, true, 0,
                         0, 16, false);
    buildLocalityBullets();
}

ScreenId kitRaceBuilderScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    KitBuilderState& b = g_kitBuilder;
    // Comes before any button is looked at, so that each branch below works with the picks now on
    // the page.
    rememberLists();
    if (in.button == kButtonRunKitRace) {
        applyKitConditions();
        if (!runKitRace()) message("FAILED!", 2);
        return kResultRebuild;
    }
    if (in.button == kButtonAddEligible) {
        removeAllKitRunners();
        addAllEligibleRunners();
        return kResultRebuild;
    }
    if (in.button == kButtonRemoveAllRunners) {
        removeAllKitRunners();
        return kResultRebuild;
    }
    if (in.table == kRunnersTable && in.row >= 1 && in.column == kRemoveColumn) {
        GameFacade::removeRaceKitRunner(&dayView(), in.row);
        // The remembered field must follow the removal, or the next restore would bring the horse
        // back.
        b.runners = kitRunnerEntries();
        return kResultRebuild;
    }
    if (in.table == kEligibleTable && in.row >= 1) {
        // The row only says where the horse stands in the filtered table; the hidden column gives
        // its entry number.
        const std::int32_t entry = static_cast<std::int32_t>(g_gui->tableCellNumber(kEligibleTable, in.row, kIndexColumn));
        if (in.column == kAddColumn) {
            if (const char* refusal = addKitRunner(entry)) {
                message(refusal, 3);
                return kResultStay;
            }
            return kResultRebuild;
        }
        if (in.column == kTrainerColumn) {
            g_gui->setInputFieldText(kClickedTrainerField, g_gui->tableCellText(kEligibleTable, in.row, kTrainerColumn));
            return kResultStay;
        }
    }
    if (in.inputDone == kPrizeField) {
        // A prize outside 100 to 100000000 is ignored and the earlier one kept, which the next
        // setup writes back into the field.
        const std::int32_t prize = g_gui->inputFieldNumber(kPrizeField);
        if (prize >= kMinPrize && prize <= kMaxPrize) b.prize = prize;
    }
    if (in.listBox == kRegionList && in.listItem >= 1 && in.listItem <= 4) {
        b.region = in.listItem;
        b.lists[kCourseList] = 1;
        return kResultRebuild;
    }
    if (in.listBox == kBuilderGroupList && in.listItem >= 1) {
        b.groupFilter = in.listItem - 1;
        return kResultRebuild;
    }
    // Must follow rememberLists, which has just stored the old course's sub-course pick. The same
    // item could mean another layout at the new course, or none.
    if (in.listBox == kCourseList) b.lists[kSubCourseList] = 1;
    if (in.listBox == kRaceTypeList || in.listBox == kAgeGroupList || in.listBox == kSexList || in.listBox == kDistanceList ||
        in.listBox == kQuarterList || in.listBox == kCourseList || in.listBox == kGoingList || in.listBox == kSubCourseList) {
        // New conditions: the field starts again.
        removeAllKitRunners();
        applyKitConditions();
        return kResultRebuild;
    }
    if (in.bullet == kDistanceFilterBullet || in.bulletAgain == kDistanceFilterBullet) {
        b.distanceFilter = g_gui->isBulletSelected(kDistanceFilterBullet);
        // The filter changes who is eligible, so the field is emptied rather than left with horses
        // chosen under the other setting.
        removeAllKitRunners();
        return kResultRebuild;
    }
    if (in.bullet >= kFirstLocalityBullet && in.bullet < kFirstLocalityBullet + 4) {
        const std::int32_t region = in.bullet - kFirstLocalityBullet + 1;
        // The course goes back to item 1 because course items count within a region. The new
        // region is stored before applyKitConditions, which reads it from the state.
        removeAllKitRunners();
        b.lists[kCourseList] = 1;
        b.region = region;
        changeKitRegion(region);
        applyKitConditions();
        return kResultRebuild;
    }
    return kResultStay;
}

// The training and gallops screen (13): the yard's horses with their training regimes, the
// gallop's field, lead horse, distance and surface, and one horse's training data.
#include "screens/stable/training_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_ids.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/horse_header.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/retro/retro_race_view.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/declarations_screen.h"
#include "screens/stable/horse_panels.h"
#include "screens/stable/stable_tabs.h"

// First visible row of the horse table, saved by the handler and restored by the next setup, so a
// rebuild does not jump back to the top.
std::int32_t g_trainScrollRow = 0;
// Id of the horse whose training data is shown, 0 for none. It is a horse id, not a yard place,
// and a non-zero value also keeps the gallop panels open.
std::int32_t g_trainHorse = 0;
// Indexed by yard place from 1, which is why there is one entry more than there are places; entry
// 0 stays unused. A flag belongs to the place and not to the horse standing there.
std::array<std::uint8_t, kMaxYardPlaces + 1> g_trainGallopSelected{};
std::int32_t g_trainGallopCount = 0;
// Horse id of the gallop's leader, 0 for none. Taking that horse out of the field does not clear
// it, so startGallops checks that the leader is still among the runners.
std::int32_t g_trainLeadHorse = 0;
// Position in the distance list, counted from 1, not a distance. gallopDistance turns it into
// furlongs, and the same item means different trips on the flat and over obstacles.
std::int32_t g_trainGallopDistanceItem = 1;
// At most one of these is set by a click on a surface bullet; with none set the gallop is on turf
// without obstacles.
std::uint8_t g_trainUseAllWeather = 0, g_trainUseHurdles = 0, g_trainUseFences = 0;
std::int32_t g_trainAgeFilterItem = 0;
// 0 switches the filter off; otherwise item n accepts a difference of up to n - 1 furlongs.
std::int32_t g_trainBestDistRange = 0;
std::int32_t g_trainRowCount = 0;
// Tells the select-all icon what its next click does: 1 adds the listed horses to the field, 0
// takes them out.
std::uint8_t g_trainSelectAllNext = 1;

namespace {

using namespace betcells;

constexpr std::int32_t kHorseTable = 1, kDataTable = 2, kGallopTable = 3;
constexpr std::int32_t kDistanceList = 1, kHorseFilterList = 2, kAgeList = 3, kBestDistList = 4;
constexpr std::int32_t kResetButton = 33, kStartButton = 141, kStatsHelpButton = 79;
constexpr std::int32_t kAllWeatherBullet = 1, kHurdlesBullet = 2, kFencesBullet = 3;
constexpr std::int32_t kListPicture = 1;
constexpr std::int32_t kBulletPicture = 58;
constexpr std::int32_t kTableFrame = 2;
// Must match the number of widths and headings that drawTrainingHorseList passes for the horse
// table.
constexpr std::int32_t kColumns = 23;
// List lengths for the two distance scales: 5 to 16 furlongs on the flat, 16 to 24 in steps of two
// over obstacles, as gallopDistance works them out.
constexpr std::int32_t kFlatItems = 12, kObstacleItems = 5;
constexpr std::int32_t kBestDistItems = 9;
constexpr std::int32_t kAgeItemsFlat = 8, kAgeItemsJumps = 12;
constexpr std::uint32_t kTodayColour = 0xff0000ff;
// Stable facilities behind the surface options: the all-weather gallop and the schooling ground.
constexpr std::size_t kAllWeatherFacilityByte = 3;
constexpr std::size_t kSchoolingFacilityByte = 2;

// Columns of table 1.
enum Column : std::int32_t {
    // The numbers are table columns counted from 1. The drawing code and horseRowClick share them,
    // so moving a column means changing the widths, the headings and this list together.
    kFormColumn = 1, kNameColumn = 3, kEntryColumn = 10, kIntensityColumn = 13, kEmphasisColumn = 14,
    kKindColumn = 15, kGallopColumn = 16, kLeadColumn = 17, kShowColumn = 18, kDeclareColumn = 19, kPlaceColumn = 23
};
// Table icons.
constexpr std::int32_t kIconIntensityBase = 49, kIconEmphasisBase = 59, kIconKindBase = 65, kIconChosen = 263,
                       kIconNotChosen = 262, kIconLead = 271, kIconNotLead = 270, kIconShown = 81, kIconNotShown = 80,
                       kIconDeclare = 1091, kIconAll = 53, kIconSexBase = 339, kIconCodeBase = 381, kIconAuction = 352;


// Per player: the horse filter (1 all, 2 recent flat form, 3 recent jumps form) and the sort key.
std::array<std::int32_t, 8> g_horseFilterOf{};
// The handler stores the key and drawTrainingHorseList applies it again after a rebuild; 0 means
// that there is nothing to restore.
std::array<std::int32_t, 8> g_trainSortKeyOf{};
// Table 1's rows: the yard place of each listed horse.
std::vector<std::int32_t> g_trainRows;
// Allocated once and not replaced in this file. startGallops has it set up,
// gallopsOrRetroRaceViewFrame runs it, and gallopsDayBlock hands out a reference to it.
std::unique_ptr<RaceDayData> g_gallopsBlock = std::make_unique<RaceDayData>();

std::int32_t layoutMode() { return g_gui ? g_gui->screenClass() : 0; }
// 0 for flat and 1 for jumps. The result is also used as the index into a horse's prize money,
// wins, runs and last run.
std::int32_t viewCode() { return g_codeToggle == 1 ? 1 : 0; }
// Clamping to 1 to 7 keeps the index inside the eight-entry arrays; slot 0 stays unused.
std::size_t playerSlot() { return static_cast<std::size_t>(std::clamp(currentPlayer(), 1, 7)); }
// Returns a reference so that the handler can assign the new choice through it. A slot outside 1
// to 3, such as the initial 0, is first set to 1, which shows the whole yard.
std::int32_t& horseFilter() {
    std::int32_t& f = g_horseFilterOf[playerSlot()];
    if (f < 1 || f > 3) f = 1;
    return f;
}
bool bothCodes() { return GameFacade::hasFlatRacing() && GameFacade::hasJumpsRacing(); }
bool horseFilterListShown() { return !punterMode() && bothCodes(); }
// One horse picked for display or one horse in the field is enough. The answer decides the table's
// height, the best-distance filter and whether the gallop controls exist, so the state behind it
// must be set before drawing starts.
bool gallopPanelsShown() { return g_trainHorse != 0 || g_trainGallopCount != 0; }
bool obstacleGallop() { return g_trainUseHurdles != 0 || g_trainUseFences != 0; }
const char* text(const char* t) { return t ? t : ""; }

// Gives 0 for a place outside 1 to yardCount or when no game is running, so callers can test the
// id instead of checking the place themselves.
std::int32_t yardHorseId(std::int32_t place) {
    if (place < 1 || place > g_trainerView.yardCount || !GameFacade::gameRunning()) return 0;
    return GameFacade::yardHorseRef(g_trainerView.id, place);
}

// yardCount, id and stableId are read from this shared view throughout the file, so setup
// refreshes it before it draws.
void refreshTrainerView() {
    if (GameFacade::gameRunning()) GameFacade::getPlayerView(&g_trainerView, nullptr, currentPlayer());
}

// The view is reset before the checks, so a player without a stable gets a blank view and false
// rather than data left from an earlier call.
bool readStable(StableView& out) {
    out = StableView{};
    return GameFacade::gameRunning() && g_trainerView.stableId != 0 && GameFacade::getStableView(out, g_trainerView.stableId);
}

// The horse filter of the list, then the age group and the best trip against the gallop's distance.
bool trainingFilterPasses(const HorseView& horse) {
    // When the list is not on screen, a choice stored earlier is ignored; otherwise it would hide
    // horses with no control to bring them back.
    const std::int32_t filter = horseFilterListShown() ? horseFilter() : 1;
    if (filter == 2 && horse.flatForm[0] == '\0') return false;
    if (filter == 3 && horse.jumpsForm[0] == '\0') return false;
    if (g_trainAgeFilterItem != 0) {
        // The filter numbers start at 1 and the age codes at 0: item 1 gives code 0, and item 5
        // becomes filter 8 and so code 7.
        const std::int32_t ageCode = ageItemToTrainingFilter(g_trainAgeFilterItem) - 1;
        if (!GameFacade::ageCodeAllows(horse.age, ageCode)) return false;
    }
    // The range is measured against the gallop's distance, which can be chosen only while the
    // gallop panels are open, so without them it is not applied.
    if (g_trainBestDistRange != 0 && gallopPanelsShown()) {
        const std::int32_t trip = obstacleGallop() ? horse.jumpsTrip : horse.flatTrip;
        const std::int32_t distance = gallopDistance(g_trainGallopDistanceItem, obstacleGallop());
        // The difference counts in both directions. With flat item 4, which is 8 furlongs, and
        // range item 3, trips from 6 to 10 furlongs pass and 11 fails.
        if (std::abs(distance - trip) > g_trainBestDistRange - 1) return false;
    }
    return true;
}

// Counts flags up to the yard's present size, with the same limits as the loop in startGallops, so
// both arrive at the same number.
std::int32_t countGallopSelection() {
    std::int32_t n = 0;
    for (std::int32_t k = 1; k <= g_trainerView.yardCount && k <= kMaxYardPlaces; ++k)
        n += g_trainGallopSelected[static_cast<std::size_t>(k)] != 0 ? 1 : 0;
    return n;
}

std::string windowDate(std::int32_t day) { return windowDateText(day); }

// The first entry's date, course and race, read from the entries window.
std::string firstEntryText(const HorseView& horse) {
    // Entries are counted from 1, so entryDay[1] is the first one. A horse without entries gives
    // an empty text.
    if (horse.entryCount < 1) return {};
    const std::int32_t windowDay = GameFacade::daysUntil(horse.entryDay[1]);
    static std::unique_ptr<RaceDayData> day = std::make_unique<RaceDayData>();
    // The block is static and reused for each horse, so the count from the previous call is
    // cleared before the new day is read.
    day->meetingCount = 0;
    // Where the day cannot be read, or the meeting or race number below does not fit the block,
    // the text falls back to the bare date.
    if (!GameFacade::getProgrammeDay(windowDay, day.get())) return windowDate(windowDay);
    const std::int32_t m = horse.entryMeeting[1], r = horse.entryRace[1];
    // Meeting and race index fixed arrays, so both are checked against the array sizes, and the
    // meeting also against the day's own count, before they are used.
    if (m < 1 || m > day->meetingCount || m >= kBlockMeetingEntries || r < 1 || r >= kBlockRaceEntries)
        return windowDate(windowDay);
    const RaceDayMeeting& meeting = day->meetings[m];
    const char* title = GameFacade::raceBlockTitleText(&meeting.races[r], meeting.courseId, meeting.races[r].raceName, true);
    return windowDate(windowDay) + " (" + text(GameFacade::courseShortName(meeting.courseId)) + ") " + text(title);
}

std::int32_t listedRowCount() { return static_cast<std::int32_t>(g_trainRows.size()); }

// Works in two passes: the first applies the filters and collects the yard places in g_trainRows,
// the second fills one table row for each of them. horseRowClick later uses the same list to turn
// a row back into a place.
void drawTrainingHorseList() {
    g_trainRows.clear();
    static HorseView horse;
    for (std::int32_t k = 1; k <= g_trainerView.yardCount && k <= kMaxYardPlaces; ++k) {
        const std::int32_t id = yardHorseId(k);
        // An empty place, a horse that cannot be read and a filtered horse are treated alike: no
        // row, and no place in the gallop.
        const bool passes = id != 0 && GameFacade::getHorseView(horse, id) && trainingFilterPasses(horse);
        // A horse the filters hide leaves the gallop's field.
        if (!passes) g_trainGallopSelected[static_cast<std::size_t>(k)] = 0;
        else g_trainRows.push_back(k);
    }
    g_trainRowCount = listedRowCount();
    const std::int32_t mode = layoutMode();
    const std::int32_t x = mode == 2 ? 20 : 10;
    const std::int32_t width = g_gameWidth - (mode == 1 ? 16 : mode == 2 ? 200 : 20);
    std::int32_t height = mode == 1 ? 220 : mode == 2 ? 530 : 265;
    // With the gallop panels closed the table takes over their space, down to 30 pixels above the
    // bottom edge, since it starts at y 160.
    if (!gallopPanelsShown()) height = g_gameHeight - 190;
    // A yard of more than one horse gets an extra last row for the select-all icon. The yard's
    // size decides this, not the filtered list: with 12 horses and 9 listed there are 10 rows, and
    // row 10 holds the icon.
    const std::int32_t rows = g_trainRowCount + (g_trainerView.yardCount > 1 ? 1 : 0);
    g_gui->addTable(kHorseTable, kTableFrame, 1, x, 160, width, height, rows, kColumns, rowHeight(), 0, false, 0, 0, 255, 0,
                    0, true, 0);
    const bool facilities = g_generalSettings.getByte(flowsettings::kTrainingOption) != 0;
    const bool codeColumn = bothCodes();
    const float scale = mode == 2 ? 1.25f : 1.0f;
    // Widths are cut to whole pixels: at scale 1.25, 26 becomes 32.
    auto w = [scale](std::int32_t px) { return static_cast<std::int32_t>(static_cast<float>(px) * scale); };
    // Zero width hides the three regime columns when the training option is set; horseRowClick
    // ignores clicks on them under the same condition.
    const std::int32_t training = facilities ? 0 : w(26);
    // The last four columns have no width. They carry the days to the next entry, the code
    // aptitude, the horse's id and its yard place as plain numbers.
    defineColumns({w(52), w(18), w(190), w(40), w(110), w(50), w(50), mode != 0 ? w(80) : 0, w(4), w(240), w(26), w(30),
                   training, training, training, w(26), w(26), w(26), codeColumn ? w(26) : 0, 0, 0, 0, 0},
                  {1, 3, 10, 13, 14, 15, 16, 17, 18, 19}, true);
    setHeaders(kHorseTable,
               {183, 1, 203, 190, 1, 196, 199, 201, mode != 0 ? 222 : 1, 207, 225, 1, facilities ? 1 : 726, 1, 1, 730, 1, 1,
                codeColumn ? 777 : 1, 1, 1, 1, 1},
               {"Form", "", "Horse", "Age", "", "Prize", "W/R", "Trip", "Going", "Next entry", "Cnd", "", "Training", "",
                "", "Gallop", "", "", "Code", "", "", "", ""});
    // The headings of the icon groups run over the columns after them.
    for (std::int32_t c : {kIntensityColumn, kGallopColumn}) g_gui->findTable(kHorseTable)->columns[static_cast<std::size_t>(c)].truncate = false;
    char caption[96];
    std::snprintf(caption, sizeof caption, "%s (training)", guiTextOr(209, "Horses in training"));
    g_gui->setTableCaption(caption, 0, false);
    const std::int32_t code = viewCode();
    for (std::int32_t row = 1; row <= g_trainRowCount; ++row) {
        // Table rows count from 1 and the vector from 0.
        const std::int32_t place = g_trainRows[static_cast<std::size_t>(row - 1)];
        const std::int32_t id = yardHorseId(place);
        if (!GameFacade::getHorseView(horse, id)) continue;
        g_gui->setTableCellText(row, 1, code == 0 ? horse.flatForm : horse.jumpsForm);
        const std::string name = std::string(text(horse.name)) + " (" +
                                 text(GameFacade::numberOrDashText(horse.lastRunDay[code])) + ")";
        g_gui->setTableCellText(row, 3, name.c_str());
        if (GameFacade::isHorseInAuction(id)) icon(kIconAuction, row, 3);
        icon(kIconCodeBase + horse.codeAptitude, row, 3);
        g_gui->setTableCellNumber(row, 4, horse.age);
        icon(kIconSexBase + horse.sex, row, 4);
        char prize[64];
        std::snprintf(prize, sizeof prize, "%s%i", GameFacade::currencySymbol(), horse.prizeMoney[code]);
        g_gui->setTableCellText(row, 6, prize);
        // Wins and runs follow the code being viewed, as do the form, the prize money and the
        // trip, so switching the code changes these cells together.
        const std::string record = std::string(text(GameFacade::numberText(horse.wins[code]))) + "/" +
                                   text(GameFacade::numberOrDashText(horse.runs[code]));
        g_gui->setTableCellText(row, 7, record.c_str());
        g_gui->setTableCellText(row, 8, text(GameFacade::distanceText(static_cast<float>(code == 0 ? horse.flatTrip
                                                                                                  : horse.jumpsTrip))));
        if (horse.entryCount > 0) {
            g_gui->setTableCellText(row, kEntryColumn, firstEntryText(horse).c_str());
            if (GameFacade::daysUntil(horse.entryDay[1]) == 1) g_gui->setTableCellColour(row, kEntryColumn, kTodayColour);
        }
        icon(102 + horse.reportLevel, row, 11);
        if (!facilities) {
            // The icons of a group are consecutive, so the regime's value is added to the group's
            // base: intensity 2 shows icon 51, emphasis 3 shows icon 62.
            icon(kIconIntensityBase + GameFacade::trainingType(id), row, kIntensityColumn);
            icon(kIconEmphasisBase + GameFacade::trainingEmphasis(id), row, kEmphasisColumn);
            icon(kIconKindBase + GameFacade::specialRegime(id), row, kKindColumn);
        }
        const bool chosen = g_trainGallopSelected[static_cast<std::size_t>(place)] != 0;
        icon(chosen ? kIconChosen : kIconNotChosen, row, kGallopColumn);
        icon(g_trainLeadHorse == id ? kIconLead : kIconNotLead, row, kLeadColumn);
        icon(g_trainHorse == id ? kIconShown : kIconNotShown, row, kShowColumn);
        icon(kIconDeclare, row, kDeclareColumn);
        g_gui->setTableCellNumber(row, 20, horse.entryCount > 0 ? GameFacade::daysUntil(horse.entryDay[1]) : 0);
        g_gui->setTableCellNumber(row, 21, horse.codeAptitude);
        g_gui->setTableCellNumber(row, 22, id);
        g_gui->setTableCellNumber(row, kPlaceColumn, place);
    }
    // True only if the extra row was added above; its icon sits in the gallop column, the one
    // column that reacts in that row.
    if (rows > g_trainRowCount) icon(kIconAll, rows, kGallopColumn);
    g_gui->drawTable(kHorseTable);
    // The table has just been created anew, so the player's saved sort order has to be given to it
    // again.
    if (const std::int32_t key = g_trainSortKeyOf[playerSlot()]; key != 0) g_gui->setTableSortKey(key);
}

void drawTrainingFilters() {
    g_gui->setFont(12);
    g_gui->drawTextAt("FILTERS:", 220, 119);
    g_gui->addImageButton(kResetButton, 184, 117, 4, false, 0);
    g_gui->addListBox(kListPicture, kAgeList, 0, 255, 292, 118, 0, guiTextOr(162, "Age group"), 0, 0, 30, 0, false);
    // The jumps view offers twelve age groups and the flat view the first eight of the same texts.
    const std::int32_t ages = viewCode() == 1 ? kAgeItemsJumps : kAgeItemsFlat;
    for (std::int32_t k = 1; k <= ages; ++k) g_gui->addListBoxItem(k, kAgeGroupTexts[k - 1], 0);
    g_gui->addListBoxPlaceholder(ages + 1, guiTextOr(39, "Not applied."));
    g_gui->selectListBoxItem(kAgeList, g_trainAgeFilterItem);
    // The distance range has no meaning without a gallop distance, so its list appears together
    // with the gallop panels.
    if (!gallopPanelsShown()) return;
    g_gui->addListBox(kListPicture, kBestDistList, 0, 255, 420, 118, 0, "Bdist range.", 0, 0, 30, 0, false);
    for (std::int32_t k = 1; k <= 8; ++k) {
        char item[32];
        // The label is one less than the item, as in trainingFilterPasses: item 1 reads +0 and
        // asks for an exact match, item 8 reads +7.
        std::snprintf(item, sizeof item, "+%i furlongs.", k - 1);
        g_gui->addListBoxItem(k, item, 0);
    }
    // Item 9 continues the series: 9 - 1 is 8 furlongs, which is one mile.
    g_gui->addListBoxItem(kBestDistItems, "+1 Mile.", 0);
    g_gui->addListBoxPlaceholder(kBestDistItems + 1, "Not applied.");
    g_gui->selectListBoxItem(kBestDistList, g_trainBestDistRange);
}

void drawGallopDistanceList() {
    // The lower panels are laid out for a height of 768; on a taller screen they move down by the
    // difference.
    const std::int32_t extra = g_gameHeight - 768;
    g_gui->addListBox(kListPicture, kDistanceList, 0, 255, 100, 460 + extra, 0, guiTextOr(161, "Distance"), 0, 0, 30, 0,
                      false);
    const bool obstacles = obstacleGallop();
    const std::int32_t items = obstacles ? kObstacleItems : kFlatItems;
    for (std::int32_t k = 1; k <= items; ++k)
        g_gui->addListBoxItem(k, text(GameFacade::distanceText(static_cast<float>(gallopDistance(k, obstacles)))), 0);
    // The obstacle list is shorter than the flat one. Item 9 chosen on the flat becomes item 5,
    // the last of the obstacle list, once hurdles or fences are on.
    g_trainGallopDistanceItem = std::clamp(g_trainGallopDistanceItem, 1, items);
    g_gui->selectListBoxItem(kDistanceList, g_trainGallopDistanceItem);
    // The list's own answer is taken back with 1 as the lowest value, because item 0 would turn
    // into 4 furlongs, a distance the list does not offer.
    g_trainGallopDistanceItem = std::max(1, g_gui->listBoxSelection(kDistanceList));
}

void addSurfaceBullet(std::int32_t id, std::int32_t x, std::int32_t y, const char* label, bool on) {
    g_gui->addBullet(kBulletPicture, id, 0, 255, x, y, 4, false, label, 1, 0, 0, 12, 14, 0, 0, 0);
    g_gui->setBulletSelected(id, on);
}

// The table is one wide cell serving as a background strip. The distance label and list, the start
// button and the surface bullets are placed over it at their own positions.
void drawGallopSettings() {
    if (!gallopPanelsShown()) return;
    const std::int32_t extra = g_gameHeight - 768;
    g_gui->addTable(kGallopTable, kTableFrame, 1, 10, 453 + extra, std::min(1008, g_gameWidth - 16), 40, 1, 1, rowHeight(),
                    0, false, 0, 0, 255, 0, 0, false, 0);
    defineColumns({1000}, {}, false);
    g_gui->setTableCaption("Gallop (trial) settings", 0, false);
    StableView stable{};
    const bool haveStable = readStable(stable);
    char line[160];
    // The leading spaces push the text to the right, clear of the distance label and list drawn
    // over the same cell.
    std::snprintf(line, sizeof line, "                                        Gallops (turf) going: %s.  All runners carry 9st.",
                  haveStable ? text(stable.goingText) : "");
    g_gui->setTableCellText(1, 1, line);
    g_gui->drawTable(kGallopTable);
    g_gui->addTextButton(kStartButton, std::min(948, g_gameWidth - 150) - 60, 461 + extra, 120, "Start gallops");
    g_gui->setFont(12);
    g_gui->drawTextAt("Distance: ", 24, 462 + extra);
    drawGallopDistanceList();
    // The bullets exist only for facilities the stable has. If the stable cannot be read, none are
    // added and the going stays blank.
    if (haveStable && stable.facilityBytes[kAllWeatherFacilityByte] != 0)
        addSurfaceBullet(kAllWeatherBullet, 560, 461 + extra, "Use A/W (dirt) gallops.", g_trainUseAllWeather != 0);
    if (haveStable && stable.facilityBytes[kSchoolingFacilityByte] != 0) {
        addSurfaceBullet(kHurdlesBullet, 740, 461 + extra, "Use hurdles.", g_trainUseHurdles != 0);
        addSurfaceBullet(kFencesBullet, 840, 461 + extra, "Use fences.", g_trainUseFences != 0);
    }
}

void drawTrainingDataPanel() {
    if (!gallopPanelsShown() || g_trainHorse == 0) return;
    static HorseView horse;
    // The id is kept between frames, and the horse may no longer exist or be readable. Setting it
    // to 0 keeps later drawing and clicks from using it.
    if (!GameFacade::horseExists(g_trainHorse) || !GameFacade::getHorseView(horse, g_trainHorse)) {
        g_trainHorse = 0;
        return;
    }
    const std::int32_t extra = g_gameHeight - 768;
    drawHorseHeaderPanel(g_trainHorse, 134, 524 + extra, 370);
    std::vector<std::string> lines;
    lines.emplace_back("Current training:");
    const std::int32_t kind = GameFacade::specialRegime(g_trainHorse);
    static const char* const kKinds[4] = {"", "Agility schooling.", "Stalls schooling.", "Jumps schooling."};
    static const char* const kIntensity[4] = {"", "Light work", "Normal work", "Hard work"};
    // A special regime from 1 to 3 is shown instead of the ordinary intensity and emphasis; other
    // values go to the second branch.
    if (kind >= 1 && kind <= 3) {
        lines.emplace_back(std::string("   ") + guiTextOr(726 + kind, kKinds[kind]));
    } else {
        const std::int32_t intensity = std::clamp(GameFacade::trainingType(g_trainHorse), 0, 3);
        // The text numbers run against the intensity: light work, 1, uses text 83 and hard work,
        // 3, uses text 81.
        std::string t = std::string("   ") + guiTextOr(84 - intensity, kIntensity[intensity]);
        const std::int32_t emphasis = GameFacade::trainingEmphasis(g_trainHorse);
        // Values other than 2 and 3 mean no emphasis worth a remark, so just the full stop is
        // added.
        if (emphasis == 2) t += " (stamina emphesis).";
        else if (emphasis == 3) t += " (speed emphesis).";
        else t += ".";
        lines.push_back(t);
    }
    lines.emplace_back("Estimated training potential:");
    lines.emplace_back(std::string("   Jumping: ") + text(horse.jumpWord));
    lines.emplace_back(std::string("   Agility: ") + text(horse.agilityWord));
    lines.emplace_back(std::string("   Starting: ") + text(horse.startWord));
    // The notes are a fixed array with possible gaps; null and empty entries are skipped so that
    // they leave no blank lines.
    for (const char* note : horse.trainerNotes)
        if (note && note[0]) lines.emplace_back(std::string("   ") + note);
    // An ailing horse's report is the newsreel's; the vet's diagnosis is offered above the table.
    if (!horseHealthReportText(horse).empty()) lines.emplace_back("Injured. See newsreel.");
    else if (horse.headLadReport && horse.headLadReport[0]) lines.emplace_back(horse.headLadReport);
    // Keeps the 500-wide table on narrow screens: at 1024 it starts at 518, at 800 it moves left
    // to 294.
    const std::int32_t x = std::min(518, g_gameWidth - 506);
    if (diagnosisOffered(horse)) addDiagnosisBullet(x + 330, 524 + extra - 21);
    g_gui->addTable(kDataTable, kTableFrame, 1, x, 524 + extra, 500, std::min(230, g_gameHeight - 534 - extra),
                    static_cast<std::int32_t>(lines.size()), 1, rowHeight(), 0, false, 0, 0, 255, 0, 0, false, 0);
    defineColumns({490}, {}, false);
    char caption[96];
    std::snprintf(caption, sizeof caption, "Training data for %s", text(horse.name));
    g_gui->setTableCaption(caption, 0, false);
    for (std::size_t k = 0; k < lines.size(); ++k)
        g_gui->setTableCellText(static_cast<std::int32_t>(k) + 1, 1, lines[k].c_str());
    g_gui->drawTable(kDataTable);
}

// ---- the handler's parts ----

std::int32_t toggleAllGallopSelection() {
    std::int32_t chosen = 0;
    for (std::int32_t row = 1; row <= g_trainRowCount; ++row) {
        const auto place = static_cast<std::size_t>(g_trainRows[static_cast<std::size_t>(row - 1)]);
        if (g_trainSelectAllNext != 0) {
            if (g_trainGallopSelected[place] == 0) {
                // The count is taken again for each horse to be added, so the limit holds even
                // when some were chosen singly before. On a full field the horses added so far
                // stay, and the early return leaves the icon in its adding mode.
                if (countGallopSelection() >= kMaxGallopHorses) {
                    message("Gallops field full!", 3);
                    return kMaxGallopHorses;
                }
                g_trainGallopSelected[place] = 1;
            }
            ++chosen;
        } else {
            g_trainGallopSelected[place] = 0;
        }
    }
    // Reached only after a complete pass, so the next click does the opposite.
    g_trainSelectAllNext = g_trainSelectAllNext != 0 ? 0 : 1;
    return chosen;
}

// Adds the horse or takes it out, and makes it the horse on display. Taking out is not subject to
// the limit; adding requires fewer than kMaxGallopHorses in the field.
ScreenId toggleGallopChoice(std::int32_t place, std::int32_t id) {
    g_trainHorse = id;
    std::uint8_t& chosen = g_trainGallopSelected[static_cast<std::size_t>(place)];
    if (chosen != 0) {
        chosen = 0;
    } else if (startGallops(true) >= kMaxGallopHorses) {
        message("Gallops field full!", 3);
        return kResultStay;
    } else {
        chosen = 1;
    }
    g_trainGallopCount = countGallopSelection();
    // Emptying the field also drops the displayed horse, which closes the gallop panels, since
    // both conditions of gallopPanelsShown are then false.
    if (g_trainGallopCount == 0) g_trainHorse = 0;
    return kResultRebuild;
}

// Returns kResultStay where the cell has nothing to do, and the handler then goes on to its
// remaining checks. The caller must pass a row of at least 1, because row - 1 indexes the list.
ScreenId horseRowClick(std::int32_t row, std::int32_t column) {
    // The row below the listed horses is the select-all row. It has no entry in g_trainRows, so it
    // must be dealt with before the lookup.
    if (row > g_trainRowCount) {
        if (column != kGallopColumn) return kResultStay;
        g_trainGallopCount = toggleAllGallopSelection();
        if (g_trainGallopCount == 0) g_trainHorse = 0;
        return kResultRebuild;
    }
    const std::int32_t place = g_trainRows[static_cast<std::size_t>(row - 1)];
    const std::int32_t id = yardHorseId(place);
    // The list dates from the last drawing; a place that no longer yields a horse is ignored.
    if (id == 0) return kResultStay;
    const bool facilities = g_generalSettings.getByte(flowsettings::kTrainingOption) != 0;
    switch (column) {
    case kFormColumn:
        g_trainHorse = id;
        setCodeFilter();
        requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(id)), -1);
        return kScreenFormCard;
    case kNameColumn:
        g_trainHorse = id;
        g_handOver.id = id;
        return kScreenHorseData;
    case kEntryColumn: {
        static HorseView horse;
        // The map is opened only for a horse that still has an entry; an empty cell does nothing.
        if (!GameFacade::getHorseView(horse, id) || horse.entryCount < 1) return kResultStay;
        return kScreenWorldMap;
    }
    case kIntensityColumn:
    case kEmphasisColumn:
    case kKindColumn:
        if (facilities) return kResultStay;
        if (column == kIntensityColumn) {
            GameFacade::cycleTrainingType(id);
        } else if (column == kEmphasisColumn) {
            GameFacade::setTrainingEmphasis(id, GameFacade::trainingEmphasis(id) + 1);
        } else {
            GameFacade::setSpecialRegime(id, GameFacade::specialRegime(id) + 1);
            GameFacade::cycleTrainingType(id);
        }
        g_trainHorse = id;
        return kResultRebuild;
    case kGallopColumn: return toggleGallopChoice(place, id);
    case kLeadColumn:
        // The leader must be one of the runners. The first click on a horse outside the field
        // therefore just adds it, and a second click makes it the leader.
        if (g_trainGallopSelected[static_cast<std::size_t>(place)] == 0) return toggleGallopChoice(place, id);
        g_trainHorse = g_trainLeadHorse = id;
        return kResultRebuild;
    case kShowColumn: g_trainHorse = id; return kResultRebuild;
    case kDeclareColumn:
        g_declKeepRaceScroll = 0;
        resetDeclarationsScroll();
        // The declarations screen is given the yard place, while the horse data screen above is
        // given the horse's id.
        g_declHorse = place;
        g_declFinderRace = g_declFinderDay = g_declFinderMeeting = 0;
        g_declHorseListMode = 0;
        return kScreenDeclarations;
    default: return kResultStay;
    }
}

// Copies the controls into the globals before the handler acts on anything, so a rebuild caused by
// another control does not lose them. A bullet that is not on screen leaves its flag as it was.
void readGallopSettings() {
    if (!gallopPanelsShown()) return;
    if (g_gui->hasBullet(kAllWeatherBullet)) g_trainUseAllWeather = g_gui->isBulletSelected(kAllWeatherBullet) ? 1 : 0;
    if (g_gui->hasBullet(kHurdlesBullet)) g_trainUseHurdles = g_gui->isBulletSelected(kHurdlesBullet) ? 1 : 0;
    if (g_gui->hasBullet(kFencesBullet)) g_trainUseFences = g_gui->isBulletSelected(kFencesBullet) ? 1 : 0;
    if (g_gui->findListBox(kDistanceList)) g_trainGallopDistanceItem = std::max(1, g_gui->listBoxSelection(kDistanceList));
}

// The surfaces are exclusive: all-weather or hurdles clears the other two, fences clears both.
ScreenId surfaceClick(std::int32_t bullet) {
    // The click may arrive through bulletAgain with bullet at 0. Then this is false and all three
    // flags are cleared, which returns the gallop to turf.
    const bool on = g_frameInput.bullet == bullet;
    g_trainUseAllWeather = bullet == kAllWeatherBullet && on ? 1 : 0;
    g_trainUseHurdles = bullet == kHurdlesBullet && on ? 1 : 0;
    g_trainUseFences = bullet == kFencesBullet && on ? 1 : 0;
    return kResultRebuild;
}

}  // namespace

// Items 1 to 4 keep their number and later ones skip three: item 5 gives 8 and item 12 gives 15.
std::int32_t ageItemToTrainingFilter(std::int32_t item) { return item <= 4 ? item : item + 3; }

// The result is in furlongs. Flat items 1 to 12 give 5 to 16; obstacle items 1 to 5 give 16, 18,
// 20, 22 and 24.
std::int32_t gallopDistance(std::int32_t item, bool obstacles) { return obstacles ? 2 * item + 14 : item + 4; }

// Forgets the horses, the field and the gallop's settings. The age, distance and horse filters and
// the sort keys are kept.
void resetTrainingView() {
    g_trainScrollRow = 0;
    g_trainHorse = 0;
    g_trainGallopCount = 0;
    g_trainGallopSelected.fill(0);
    g_trainGallopDistanceItem = 1;
    g_trainUseAllWeather = g_trainUseHurdles = g_trainUseFences = 0;
    g_trainLeadHorse = 0;
    g_trainSelectAllNext = 1;
}

// Has two uses: with countOnly it returns the number of chosen horses and changes nothing;
// otherwise it returns 1 if the gallop was set up and 0 after showing a message that tells why
// not.
std::int32_t startGallops(bool countOnly) {
    std::vector<int> ids;
    for (std::int32_t k = 1; k <= g_trainerView.yardCount && k <= kMaxYardPlaces; ++k)
        if (g_trainGallopSelected[static_cast<std::size_t>(k)] != 0) ids.push_back(yardHorseId(k));
    if (countOnly) return static_cast<std::int32_t>(ids.size());
    if (g_trainLeadHorse == 0) {
        message("No lead horse selected!", 3);
        return 0;
    }
    const auto lead = std::find(ids.begin(), ids.end(), g_trainLeadHorse);
    // A gallop needs two runners, and the leader must be among them. It may have left the field
    // since it was chosen, by a click or because a filter hid it.
    if (ids.size() < 2 || lead == ids.end()) {
        message("Failed to initialise gallops!", 3);
        return 0;
    }
    const std::int32_t distance = gallopDistance(g_trainGallopDistanceItem, obstacleGallop());
    // The leader is passed as a position counted from 1 in the list of runners: if its id is third
    // in the list, this is 3.
    const int leadIndex = static_cast<int>(lead - ids.begin()) + 1;
    if (GameFacade::setUpGallops(static_cast<int>(ids.size()), ids.data(), g_gallopsBlock.get(), g_trainUseAllWeather != 0,
                                 g_trainUseHurdles != 0, g_trainUseFences != 0, distance, leadIndex))
        return 1;
    message("Only one gallops session per day!", 3);
    return 0;
}

// The block belongs to this file. The reference stays valid while the program runs, but the
// contents change when another gallop is set up.
const RaceDayData& gallopsDayBlock() { return *g_gallopsBlock; }

// The race view serves both cases. A gallop is run without a view and the frame then leaves for
// the screen before, or for the training screen if there is none to go back to.
bool gallopsOrRetroRaceViewFrame(bool entered) {
    if (GameFacade::isGallopsMode()) {
        GameFacade::runGallopsWithoutView(g_gallopsBlock.get());
        if (!popScreen()) setScreen(kScreenTraining);
        return true;
    }
    return retroRaceViewFrame(entered);
}

void trainingScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    // Has to come first: the header, the horse list and the stable lookup all use the refreshed
    // player view.
    refreshTrainerView();
    drawScreenHeader(true, false, true, g_trainerView.id);
    drawTitleWithSubtitle("", "Training and gallops");
    addHelpButton();
    addCodeToggle(g_gameWidth - 180, 100, false);
    if (horseFilterListShown()) {
        g_gui->addListBox(kListPicture, kHorseFilterList, 0, 255, 130, 30, 0, "Horse Filter", 0, 0, 30, 0, false);
        g_gui->addListBoxItem(1, "Display all", 0);
        g_gui->addListBoxItem(2, "Recent FLAT form", 0);
        g_gui->addListBoxItem(3, "Recent JUMPS form", 0);
        g_gui->selectListBoxItem(kHorseFilterList, horseFilter());
    }
    // Counted before the list is drawn, because the count helps decide whether the gallop panels
    // are open, and with that the table's height and the distance filter.
    g_trainGallopCount = countGallopSelection();
    drawStableTabs();
    drawTrainingHorseList();
    drawTrainingFilters();
    // Drawn before the gallop settings, since it may clear a horse that no longer exists, and the
    // settings check for themselves whether they are still needed.
    drawTrainingDataPanel();
    addBackButtons(0);
    drawGallopSettings();
    // The scroll position can be set only after the horse table has been created again.
    g_gui->scrollTableRows(kHorseTable, g_trainScrollRow);
    g_renderTarget.endIfActive();
}

ScreenId trainingScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Saved ahead of the returns below, so that whichever click causes the rebuild, the list stays
    // where it was.
    if (g_gui->hasTable(kHorseTable)) g_trainScrollRow = g_gui->tableFirstVisibleRow(kHorseTable);
    readGallopSettings();
    if (selectCodeToggle()) return kResultRebuild;
    if (in.listBox == kHorseFilterList) {
        const std::int32_t f = g_gui->listBoxSelection(kHorseFilterList);
        // Selection 0 and the filter already in force are ignored, so that they do not reload the
        // screen.
        if (f != 0 && f != horseFilter()) {
            horseFilter() = f;
            return kScreenTraining;
        }
    }
    // Clears the age and distance filters; the horse filter has its own Display all item.
    if (in.button == kResetButton) {
        g_trainAgeFilterItem = 0;
        g_trainBestDistRange = 0;
        return kResultRebuild;
    }
    if (in.listBox == kAgeList) {
        g_trainAgeFilterItem = g_gui->listBoxSelection(kAgeList);
        return kResultRebuild;
    }
    if (in.listBox == kBestDistList) {
        g_trainBestDistRange = g_gui->listBoxSelection(kBestDistList);
        return kResultRebuild;
    }
    if (in.listBox == kDistanceList) return kResultRebuild;
    // A click on an open list's item is the list's, whatever lies under it.
    if (in.table == kHorseTable && in.row >= 1) {
        // A result other than kResultStay ends the frame here; otherwise the buttons and bullets
        // below are still checked.
        if (const ScreenId r = horseRowClick(in.row, in.column); r != kResultStay) return r;
    }
    if (in.button == kStatsHelpButton) return kScreenHorseStatsHelp;
    // Both click fields are looked at, since surfaceClick uses the difference between them to
    // switch a surface on or off.
    const std::int32_t bullet = in.bullet != 0 ? in.bullet : in.bulletAgain;
    if (bullet >= kAllWeatherBullet && bullet <= kFencesBullet) return surfaceClick(bullet);
    if (in.bullet == kDiagnosisBullet && g_trainHorse != 0) return buyDiagnosis(g_trainHorse) ? kResultRebuild : kResultStay;
    if (in.button == kStartButton) {
        // The number is checked first, so that too small a field gets its own message before
        // startGallops looks for a leader.
        if (startGallops(true) < 2) {
            message("You must select at least two horses!", 2);
            return kResultStay;
        }
        // The race view opens only after a successful set-up; on failure startGallops has already
        // shown the reason.
        if (startGallops(false) != 0) return kScreenRaceView;
        return kResultStay;
    }
    // Reached on frames where nothing above returned, which is enough to pick up a changed sort
    // order before a later click rebuilds the table.
    if (g_gui->hasTable(kHorseTable)) g_trainSortKeyOf[playerSlot()] = g_gui->tableSortKey(kHorseTable);
    return kResultStay;
}

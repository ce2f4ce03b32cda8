// Screen 12: the breeding side of the racing world, region by region.
#include "screens/stable/breeding_data_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/small_views.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/stable/business_cells.h"
#include "screens/info/rankings_common.h"
#include "screens/info/rankings_lists.h"
#include "screens/raceday/bet_table_cells.h"

using namespace breedingdata;

// Shows the breeding side of a region as one of four tabs: sires, mares, stud farms or yearlings.
// Setup draws the frame and the table of the chosen tab, filling visible text cells as well as
// zero-width columns with the raw ids and numbers behind them. The handler first stores the
// tables' current sort keys, then turns a click into another page or changes the shared selection
// (tab, stud, region) and asks for a rebuild, so setup draws again from the new state. The sires
// and yearlings tables can also be drawn by other pages through their own functions.
std::int32_t g_breedingDataTab = kTabSires;
std::int32_t g_selectedStudId = 0;
std::int32_t g_breedingSiresSortKey = 0;
// Set by drawTopSiresTable as it fills its rows, and read right afterwards by drawStudFarms for
// the "Top Sire" lines. It is 0 when no sire listed has earned prize money.
std::int32_t g_topSireId = 0;
std::array<std::int32_t, 7> g_breedingMaresSortKeys{};

namespace {

using betcells::icon;
using betcells::money;

constexpr std::int32_t kSexIcon = 339, kInFoalIcon = 250, kGroupIcon = 209, kFlagIcon = 279;
constexpr std::int32_t kLabelFont = 17, kStudFont = 6;
constexpr std::int32_t kWeightPounds = 1;
constexpr double kPoundsPerKilo = 2.20462;

// Index into the per-code arrays of a horse: 0 flat, 1 jumps. A toggle value other than 1 counts
// as flat.
std::int32_t code() { return g_codeToggle == 1 ? 1 : 0; }

void addTable(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t rows,
              std::int32_t columns) {
    g_gui->addTable(id, 2, 1, x, y, width, height, rows, columns, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
}

// The rows of the sires table and the yearlings table, for the handler.
std::vector<std::int32_t> g_sireRows{0}, g_bestRows{0}, g_mareRows{0}, g_yearlingRows{0}, g_studRows{0};

// Reads three counters from the pointer, so it needs an array of at least three: 2, 0 and 5 give
// "2/0/5".
std::string groupText(const std::int32_t* wins) {
    return std::to_string(wins[0]) + "/" + std::to_string(wins[1]) + "/" + std::to_string(wins[2]);
}

// The sires' offspring are counted in the flat while the game runs it, else over jumps.
std::int32_t offspringCode() { return GameFacade::hasFlatRacing() ? 0 : 1; }

void drawTabs() {
    g_gui->addFramedPanel(kPanel, 2, 4, 130, g_gameWidth - 8, g_gameHeight - 138, "", 255, false);
    g_gui->addPanelTab(kTabSires, "Top Sires", 171, true);
    g_gui->addPanelTab(kTabMares, "Breeding mares", 179, true);
    g_gui->addPanelTab(kTabStuds, "Stud farms", 171, true);
    const bool yearlings = GameFacade::currentYear() > 1;
    if (yearlings) g_gui->addPanelTab(kTabYearlings, "Yearlings", 171, true);
    // The chosen tab outlives the page, so it can still be the yearlings when the current year is
    // 1 and that tab does not exist. Falling back here, before setup switches on
    // g_breedingDataTab, keeps the frame and the table below it in agreement.
    if (g_breedingDataTab == kTabYearlings && !yearlings) g_breedingDataTab = kTabSires;
    g_gui->selectPanelTab(g_breedingDataTab, kPanel);
}

// Lists the mares offered for breeding in the region, with figures for the code the toggle shows.
// Columns 12 to 16 have no width; they hold the id and the plain numbers behind the formatted
// texts.
void drawMaresTable() {
    const bool wide = wideLayout();
    const std::int32_t rows = GameFacade::gameBreedingCount(1, g_rankRegion);
    addTable(kMaresTable, 20, 170, wide ? 1130 : 980, g_gameHeight - 200, rows, 16);
    // The second list names the columns tableClick answers for this table, 2 for the horse and 11
    // for the location; a column moved here has to move there too.
    betcells::defineColumns({16, 150, 50, 130, 65, 45, 30, 150, 130, wide ? 150 : 0, wide ? 210 : 190, 0, 0, 0, 0, 0}, {2, 11},
                            true);
    g_gui->setTableCaption("Breeding Mares", 0, false);
    betcells::setHeaders(kMaresTable, {1, 152, 204, 196, 197, 200, 1, 421, 223, wide ? 222 : 1, 282},
                         {"", "Horse", "Age", "Career", "G1/G2/G3", "Rating", "", "Covering", "Form", wide ? "Going" : "",
                          "Location"});
    const std::int32_t c = code();
    // Cleared before the rows are filled, so the list matches this table and not the one drawn
    // before it.
    g_mareRows.assign(1, 0);
    for (std::int32_t n = 1; n <= rows; ++n) {
        HorseView h{};
        GameFacade::getGameBreedingView(h, n, 1, g_rankRegion);
        g_mareRows.push_back(h.id);
        if (h.breedingFlag != 0) icon(kInFoalIcon, n, 1);
        g_gui->setTableCellText(n, 2, h.name ? h.name : "");
        putHorseIconsCell(n, 2, true, horseMarksOf(h), GameFacade::homeRegion());
        g_gui->setTableCellNumber(n, 3, h.age);
        icon(kSexIcon + h.sex, n, 3);
        g_gui->setTableCellText(n, 4, (std::to_string(h.runs[c]) + "/" + std::to_string(h.wins[c]) + "  " + money(h.prizeMoney[c])).c_str());
        // The group wins appear for the flat alone; under the jumps toggle the cell stays empty.
        if (c == 0) g_gui->setTableCellText(n, 5, groupText(h.seasonCounters[2]).c_str());
        putRatingCell(n, 6, h);
        // A breedingValue other than 0 is the id of the partner horse. The state then picks the
        // wording: above 1 gives "with" and the name, otherwise "Covered by" and the name.
        if (h.breedingValue != 0) {
            const std::string partner = GameFacade::horseName(static_cast<std::uint32_t>(h.breedingValue));
            const std::string text = h.breedingState > 1 ? "with " + partner : std::string(guiTextOr(427, "Covered by ")) + partner;
            g_gui->setTableCellText(n, 8, text.c_str());
        } else if (GameFacade::canBreed(h.id)) {
            g_gui->setTableCellText(n, 7, "---");
        } else {
            g_gui->setTableCellText(n, 8, guiTextOr(428, "Not available"));
        }
        std::string form = h.traitTexts[0] ? h.traitTexts[0] : "";
        // Keeps the first sentence of the text without its full stop, so the cell stays short; a
        // text with no full stop is shown whole.
        if (const std::size_t stop = form.find('.'); stop != std::string::npos) form.resize(stop);
        g_gui->setTableCellText(n, 9, form.c_str());
        // A horse standing at a stud shows that stud, others show their trainer. The click on
        // column 11 makes the same test and opens a trainer page in the second case alone.
        const std::int32_t stud = GameFacade::horseStudId(h.id);
        const std::string where = stud != 0 ? std::string("Standing at ") + GameFacade::studName(stud) + "."
                                            : std::string(GameFacade::trainerName(h.trainerId)) + ".";
        g_gui->setTableCellText(n, 11, where.c_str());
        g_gui->setTableCellNumber(n, 12, h.id);
        g_gui->setTableCellNumber(n, 13, h.prizeMoney[c]);
        const std::int32_t* wins = h.seasonCounters[2];
        // Packs the three counts into one number that orders by the first, then the second, then
        // the third: 2/3/1 becomes 20301. The order holds while the second and third counts stay
        // below 100.
        g_gui->setTableCellNumber(n, 14, wins[0] * 10000 + wins[1] * 100 + wins[2]);
        g_gui->setTableCellNumber(n, 15, h.runs[c]);
        g_gui->setTableCellNumber(n, 16, c == 0 ? h.flatTrip : h.jumpsTrip);
    }
    g_gui->drawTable(kMaresTable);
    // The sort is remembered per player; the clamp keeps the index inside the seven entries. A key
    // of 0 means none is stored, and the table's sort is left alone.
    const std::int32_t key = g_breedingMaresSortKeys[static_cast<std::size_t>(std::clamp(currentPlayer(), 0, 6))];
    if (key != 0) g_gui->setTableSortKey(key);
}

// Draws the region's studs as a list on the left and, once one is selected, its panel with sires
// table and summary on the right. The stud's sires table reuses drawTopSiresTable, so clicks in it
// go through the same handler branch as the sires tab.
void drawStudFarms() {
    const std::int32_t rows = GameFacade::studCount(g_rankRegion);
    // 20 wider than the first design, for the studs' longer names.
    addTable(kStudsTable, 24, 150, 170, g_gameHeight - 170, rows, 2);
    betcells::defineColumns({170, 0}, {1}, false);
    g_gui->setTableCellText(0, 1, "STUD", kStudsTable);
    g_studRows.assign(1, 0);
    for (std::int32_t n = 1; n <= rows; ++n) {
        StudView s{};
        if (!GameFacade::getRegionStudView(s, g_rankRegion, n)) {
            // A stud that cannot be read still takes a place in the list; without the 0, the rows
            // below it would open the wrong stud.
            g_studRows.push_back(0);
            continue;
        }
        g_studRows.push_back(s.firstValue);
        g_gui->setTableCellText(n, 1, (std::string(GameFacade::studName(s.firstValue)) + " (" + std::to_string(s.stallionCount) + ")").c_str());
        icon(kFlagIcon + GameFacade::idRegion(s.firstValue), n, 1);
        g_gui->setTableCellNumber(n, 2, s.firstValue);
    }
    g_gui->drawTable(kStudsTable);
    StudView stud{};
    // With no stud chosen, or one that can no longer be read, the page ends with the list.
    if (g_selectedStudId == 0 || !GameFacade::getStudView(stud, g_selectedStudId)) return;
    const std::int32_t sires = stud.stallionCount;
    g_gui->addFramedPanel(2, 1, 200, 180, g_gameWidth - 230, g_gameHeight - 210, "", 255, false);
    // drawTopSiresTable is skipped for a stud without sires, so the top sire of the stud shown
    // before would otherwise remain in the summary.
    g_topSireId = 0;
    // Has to run before the summary below, which takes its top sire from the g_topSireId this call
    // sets.
    if (sires > 0) drawTopSiresTable(g_selectedStudId, 220, 320, g_gameWidth - 265, g_gameHeight - 350);
    g_gui->beginOffscreen();
    g_gui->setFont(kStudFont);
    g_gui->drawTextAt((std::string(GameFacade::studName(g_selectedStudId)) + " (" + std::to_string(sires) + ")").c_str(), 215, 164);
    g_gui->setFont(kLabelFont);
    const std::int32_t x = 230, value = 420;
    g_gui->drawTextAt("Sires:", x, 200);
    g_gui->drawTextAt(sires > 0 ? std::to_string(sires).c_str() : "None", value, 200);
    g_gui->drawTextAt("Top Sire:", x, 222);
    if (g_topSireId != 0)
        g_gui->addHoverText(kTopSireHover, value, 222, GameFacade::horseName(static_cast<std::uint32_t>(g_topSireId)), g_topSireId,
                            0, kLabelFont, 14);
    else
        g_gui->drawTextAt("None", value, 222);
    g_gui->drawTextAt("Sire progeny summary:", x, 250);
    g_gui->drawTextAt("Grp wins (1/2/3):", x, 272);
    GameFacade::OffspringRecord r;
    // The id is tested first, so no record is looked up without a top sire, and r is read for the
    // text just when the lookup succeeded.
    const bool known = g_topSireId != 0 && GameFacade::offspringRecord(g_topSireId, code(), &r);
    g_gui->drawTextAt(known ? groupText(r.groupWins).c_str() : "---", value, 272);
}

// The text lives in one static buffer that the next call overwrites, so use it before asking for
// another weight. Kilos are the stored unit: 500 becomes "500kg", or 500 * 2.20462 = 1102.31,
// rounded to "1102lb".
const char* weightText(std::int32_t kilos) {
    static char text[24];
    if (g_generalSettings.getByte(flowsettings::kWeightUnitByte) == kWeightPounds)
        std::snprintf(text, sizeof text, "%ilb", static_cast<std::int32_t>(std::lround(kilos * kPoundsPerKilo)));
    else
        std::snprintf(text, sizeof text, "%ikg", kilos);
    return text;
}

// An unknown parent gives "---" and no icon. For a known one, bestGroupWin above 0 selects the
// icon, so a best of 1 shows icon 210.
void putParentCell(std::int32_t row, std::int32_t column, std::int32_t id, const char* name) {
    g_gui->setTableCellText(row, column, id != 0 && name ? name : "---");
    const std::int32_t best = id != 0 ? GameFacade::bestGroupWin(id, 0) : 0;
    if (best > 0) icon(kGroupIcon + best, row, column);
}

}  // namespace

// Forgets the selected stud and the sort of the sires table. The chosen tab and the players' sorts
// of the mares are kept.
void resetBreedingDataView() {
    g_selectedStudId = 0;
    g_breedingSiresSortKey = 0;
}

// Gathers the sire ids first, from the stud or from the region, so the table can be created with
// its exact row count; it then fills a row per sire while tracking the highest earner.
std::int32_t drawTopSiresTable(std::int32_t studId, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    std::vector<std::int32_t> sires;
    if (studId != 0) {
        // The stud's sires are asked for by number until an id of 0 comes back; that 0 is the
        // loop's one way out.
        for (std::int32_t n = 1;; ++n) {
            const std::int32_t id = GameFacade::studSireId(studId, n);
            if (id == 0) break;
            sires.push_back(id);
        }
    } else {
        for (std::int32_t n = 1; n <= GameFacade::gameBreedingCount(0, g_rankRegion); ++n) {
            HorseView h{};
            if (GameFacade::getGameBreedingView(h, n, 0, g_rankRegion)) sires.push_back(h.id);
        }
    }
    // With no sires, no table is made, and g_topSireId and the row lists keep their earlier
    // values.
    if (sires.empty()) return x + 30;
    // The table keeps inside the tabs' frame.
    const std::int32_t w = width != 0 ? width : std::min(1005 + (wideLayout() ? 40 : 0), g_gameWidth - 44) - (studId != 0 ? 180 : 0);
    const std::int32_t h = height != 0 ? height : g_gameHeight - 190;
    const std::int32_t rows = static_cast<std::int32_t>(sires.size());
    addTable(kSiresTable, x != 0 ? x : 20, y != 0 ? y : 170, w, h, rows, 16);
    // Inside one stud the "Standing at" column would repeat the same name, so it gets no width.
    // The stallion column takes what the others leave: they need 700 plus 140, so a table 980 wide
    // gives it 140, and it does not go below 120.
    const std::int32_t standing = studId != 0 ? 0 : 140;
    betcells::defineColumns({std::max(120, w - 700 - standing), 55, 85, 125, 100, 90, 150, 95, standing, 0, 0, 0, 0, 0, 0, 0},
                            {1, 7, 9}, true);
    char caption[96];
    if (studId != 0) std::snprintf(caption, sizeof caption, "Top sires this stud.");
    else if (g_rankRegion != 0) std::snprintf(caption, sizeof caption, "%s current top sires.", GameFacade::regionName(g_rankRegion));
    else std::snprintf(caption, sizeof caption, "Current International top sires.");
    g_gui->setTableCaption(caption, 0, false);
    const char* headers[9] = {"Stallion", "Runs", "Wins", "Stks Wins/runs", "Money Won", "Group wins", "Best Horse", "Pdg. AvWin",
                              studId != 0 ? "" : "Standing at"};
    for (std::int32_t c = 1; c <= 9; ++c) g_gui->setTableCellText(0, c, headers[c - 1], kSiresTable);
    const std::int32_t c = offspringCode();
    std::int64_t topMoney = 0;
    g_topSireId = 0;
    g_sireRows.assign(1, 0);
    g_bestRows.assign(1, 0);
    for (std::int32_t n = 1; n <= rows; ++n) {
        const HorseView s = businessHorseView(sires[static_cast<std::size_t>(n - 1)]);
        GameFacade::OffspringRecord r;
        GameFacade::offspringRecord(s.id, c, &r);
        g_sireRows.push_back(s.id);
        g_bestRows.push_back(r.bestHorse);
        g_gui->setTableCellText(n, 1, (std::string(s.name ? s.name : "") + " (" + std::to_string(s.age) + ")").c_str());
        putHorseIconsCell(n, 1, true, horseMarksOf(s), GameFacade::homeRegion());
        g_gui->setTableCellNumber(n, 2, r.runs);
        char wins[32];
        // The percentage is shown once there are runs, which avoids dividing by zero, and it is
        // cut, not rounded: 7 wins in 40 runs give 17%.
        if (r.runs > 0) std::snprintf(wins, sizeof wins, "%i (%i%%)", r.wins, r.wins * 100 / r.runs);
        else std::snprintf(wins, sizeof wins, "%i", r.wins);
        g_gui->setTableCellText(n, 3, wins);
        g_gui->setTableCellText(n, 4, (std::to_string(r.stakesWins) + "/" + std::to_string(r.stakesRuns)).c_str());
        g_gui->setTableCellText(n, 5, money(r.prize).c_str());
        g_gui->setTableCellText(n, 6, groupText(r.groupWins).c_str());
        g_gui->setTableCellText(n, 7, r.bestHorse != 0 ? GameFacade::horseName(static_cast<std::uint32_t>(r.bestHorse)) : "---");
        char trip[16];
        // The last f in the format is a printed letter, so 7.5 shows as "7.5f"; column 15 holds
        // the same value as the whole number 75.
        std::snprintf(trip, sizeof trip, "%.1ff", r.averageWinTrip);
        g_gui->setTableCellText(n, 8, r.averageWinTrip > 0 ? trip : "---");
        const std::int32_t stud = GameFacade::horseStudId(s.id);
        if (studId == 0 && stud != 0) g_gui->setTableCellText(n, 9, GameFacade::studName(stud));
        g_gui->setTableCellNumber(n, 11, s.id);
        // Prize money can outgrow a 32-bit cell, so a tenth of it is stored, which fits totals up
        // to about 21 billion. Sums less than 10 apart may end up equal in this column.
        g_gui->setTableCellNumber(n, 12, static_cast<std::int32_t>(r.prize / 10));
        g_gui->setTableCellNumber(n, 13, r.bestHorse);
        g_gui->setTableCellNumber(n, 14, r.wins);
        g_gui->setTableCellNumber(n, 15, static_cast<std::int32_t>(r.averageWinTrip * 10));
        g_gui->setTableCellNumber(n, 16, r.groupWins[0] * 10000 + r.groupWins[1] * 101);
        // The strict comparison leaves the earlier sire in place on a tie, and a sire with no
        // prize money cannot become the top one.
        if (r.prize > topMoney) {
            topMoney = r.prize;
            g_topSireId = s.id;
        }
    }
    g_gui->drawTable(kSiresTable);
    // A sort the player chose earlier comes back; without one the table is sorted on column 12,
    // the prize money.
    if (g_breedingSiresSortKey != 0) g_gui->setTableSortKey(g_breedingSiresSortKey);
    else g_gui->sortTableNumeric(kSiresTable, 12);
    return (x != 0 ? x : 20) + w + 30;
}

void drawYearlingsTable(std::int32_t trainerId, std::int32_t yOffset) {
    const bool all = trainerId == 0;
    // The trainer column appears in the region's list on a wide layout. For a single trainer it
    // would repeat one name, so that table stays narrow.
    const bool wide = wideLayout() && all;
    std::vector<std::int32_t> ids;
    if (!all) {
        TrainerView t{};
        // If the trainer cannot be read, the list stays empty and the table is drawn without rows.
        if (GameFacade::getTrainerView(t, trainerId))
            for (std::int32_t n = 1; n <= t.foalCount; ++n) {
                HorseView h{};
                if (GameFacade::getFoalView(&h, trainerId, n)) ids.push_back(h.id);
            }
    } else {
        // Region 0 falls back to the home region, as foals are counted and fetched for one region
        // at a time here.
        const std::int32_t region = g_rankRegion != 0 ? g_rankRegion : GameFacade::homeRegion();
        for (std::int32_t n = 1; n <= GameFacade::regionFoalCount(region); ++n) {
            HorseView h{};
            if (GameFacade::getRegionFoalView(h, n, region)) ids.push_back(h.id);
        }
    }
    const std::int32_t rows = static_cast<std::int32_t>(ids.size());
    addTable(kYearlingsTable, 20, yOffset + 170, wide ? 1200 : 980, g_gameHeight - yOffset - 210, rows, 13);
    betcells::defineColumns({150, 40, 70, 110, 110, 90, 130, 130, 150, wide ? 160 : 0, 0, 0, 0}, {1, 7, 8, 10}, true);
    g_gui->setTableCaption(guiTextOr(431, "Yearlings"), 0, false);
    const char* headers[10] = {"Name", "Sex", "Weight", "Build", "Disposition", "Col.", "Sire", "Dam", "Breeding", wide ? "Trainer" : ""};
    for (std::int32_t c = 1; c <= 10; ++c) g_gui->setTableCellText(0, c, headers[c - 1], kYearlingsTable);
    g_yearlingRows.assign(1, 0);
    for (std::int32_t n = 1; n <= rows; ++n) {
        const HorseView h = businessHorseView(ids[static_cast<std::size_t>(n - 1)]);
        g_yearlingRows.push_back(h.id);
        g_gui->setTableCellText(n, 1, h.name ? h.name : "");
        putHorseIconsCell(n, 1, true, horseMarksOf(h), GameFacade::homeRegion());
        icon(kSexIcon + h.sex, n, 2);
        g_gui->setTableCellText(n, 3, weightText(h.weightRaw));
        g_gui->setTableCellText(n, 4, h.buildText ? h.buildText : "");
        g_gui->setTableCellText(n, 5, h.traitTexts[1] ? h.traitTexts[1] : "");
        g_gui->setTableCellText(n, 6, h.colourText ? h.colourText : "");
        putParentCell(n, 7, h.sireId, h.sireName);
        putParentCell(n, 8, h.damId, h.damName);
        g_gui->setTableCellText(n, 9, h.breedingText ? h.breedingText : "");
        if (wide) g_gui->setTableCellText(n, 10, GameFacade::trainerName(h.trainerId));
        // The raw weight sits beside the text, so this column holds the same number whether pounds
        // or kilos are displayed. yearlingsTableClick reads columns 12 and 13, so their numbers
        // must match there.
        g_gui->setTableCellNumber(n, 11, h.weightRaw);
        g_gui->setTableCellNumber(n, 12, h.trainerId);
        g_gui->setTableCellNumber(n, 13, h.id);
    }
    g_gui->drawTable(kYearlingsTable);
}

// Finds the yearling through the table's own cells and not through a row list, then picks the page
// by column. A parent with id 0 opens nothing.
ScreenId yearlingsTableClick(const FrameInput& in) {
    const std::int32_t id = static_cast<std::int32_t>(g_gui->tableCellNumber(kYearlingsTable, in.row, 13));
    if (id == 0) return kResultStay;
    const HorseView h = businessHorseView(id);
    std::int32_t open = 0;
    if (in.column == 1) open = id;
    else if (in.column == 7) open = h.sireId;
    else if (in.column == 8) open = h.damId;
    if (open != 0) {
        g_handOver.id = open;
        return kScreenHorseData;
    }
    const std::int32_t trainer = static_cast<std::int32_t>(g_gui->tableCellNumber(kYearlingsTable, in.row, 12));
    if (in.column == 10 && trainer != 0) {
        g_handOver.id = trainer;
        return kScreenTrainerData;
    }
    return kResultStay;
}

void breedingDataScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    // This page shows one region at a time, so a shared region of 0, left by another page, becomes
    // 1 before anything is drawn from it.
    if (g_rankRegion < 1) g_rankRegion = 1;
    drawScreenHeader(true, false, false, 0);
    drawTitleWithSubtitle("", "Breeding Data");
    // Goes before the switch below, because it may change g_breedingDataTab.
    drawTabs();
    addHelpButton();
    addCodeToggle(0, 0, false);
    drawRankRegionList(365, 125, 520, 125, 255);
    switch (g_breedingDataTab) {
    case kTabMares: drawMaresTable(); break;
    case kTabStuds: drawStudFarms(); break;
    case kTabYearlings: drawYearlingsTable(0, 0); break;
    default: drawTopSiresTable(0, 0, 0, 0, 0); break;
    }
    addBackButtons(topOffset());
    g_renderTarget.endIfActive();
}

namespace {

ScreenId tableClick(const FrameInput& in) {
    if (in.table == kStudsTable) {
        const std::int32_t stud = listValue(g_studRows, in.row);
        // Choosing the stud already shown changes nothing, so the page is not rebuilt for it.
        if (stud == 0 || stud == g_selectedStudId) return kResultStay;
        g_selectedStudId = stud;
        return kResultRebuild;
    }
    if (in.table == kSiresTable) {
        if (in.column == 1) return openHorsePage(listValue(g_sireRows, in.row));
        if (in.column == 7) return openHorsePage(listValue(g_bestRows, in.row));
        const std::int32_t stud = GameFacade::horseStudId(listValue(g_sireRows, in.row));
        // Jumps from a stallion to the stud where he stands: setting both the stud and the tab
        // makes the rebuild open the stud farms with that stud's panel.
        if (in.column == 9 && stud != 0) {
            g_selectedStudId = stud;
            g_breedingDataTab = kTabStuds;
            return kResultRebuild;
        }
    }
    if (in.table == kMaresTable) {
        const std::int32_t mare = listValue(g_mareRows, in.row);
        if (in.column == 2) return openHorsePage(mare);
        // A mare at a stud has no trainer page to open from this column, in step with the location
        // text drawMaresTable wrote.
        if (in.column == 11 && mare != 0 && GameFacade::horseStudId(mare) == 0) {
            const std::int32_t trainer = GameFacade::horseTrainerId(mare);
            if (trainer == 0) return kResultStay;
            g_handOver.id = trainer;
            return kScreenTrainerData;
        }
    }
    if (in.table == kYearlingsTable) return yearlingsTableClick(in);
    return kResultStay;
}

}  // namespace

// Acts on at most one input per call, in the order tested: code toggle, top sire link, tab,
// region, then table.
ScreenId breedingDataScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // The sort keys are stored before the tests below, since those may ask for a rebuild that
    // draws the tables anew; stored later, the player's sort would be lost. The hasTable tests
    // leave a key unchanged while its table is not on the page.
    if (g_gui->hasTable(kSiresTable)) g_breedingSiresSortKey = g_gui->tableSortKey(kSiresTable);
    if (g_gui->hasTable(kMaresTable))
        g_breedingMaresSortKeys[static_cast<std::size_t>(std::clamp(currentPlayer(), 0, 6))] = g_gui->tableSortKey(kMaresTable);
    if (selectCodeToggle()) return kResultRebuild;
    // The link's value is the sire id that drawStudFarms passed along with the hover text.
    if (in.link == kTopSireHover && in.linkValue != 0) return openHorsePage(in.linkValue);
    if (in.panelTab == kPanel && in.panelTabValue != 0 && in.panelTabValue != g_breedingDataTab) {
        g_breedingDataTab = in.panelTabValue;
        return kResultRebuild;
    }
    if (takeRankRegionChange()) {
        // The selected stud came from the previous region's choice; kept, its panel would stand
        // beside another region's list.
        g_selectedStudId = 0;
        return kResultRebuild;
    }
    // Row 0 holds the column headings, so clicks on it are not passed on as rows.
    if (in.table != 0 && in.row >= 1) return tableClick(in);
    return kResultStay;
}

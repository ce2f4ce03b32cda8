// Screen 19: the country's top horses ranked by the chosen figure of the viewed code, with the
// filter panel of category, sex, age and home training.
#include "screens/stable/hall_of_fame_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/info/rankings_common.h"
#include "screens/info/rankings_lists.h"
#include "screens/raceday/bet_table_cells.h"

// Ranks the horses of the viewed region and shows them in a table above a panel of eleven filter
// bullets. The setup fills in default filters, has buildHallOfFameList put the ids in order, then
// draws table and panel from that list and the same filter bytes. The handler copies the bullets
// back into the bytes and asks for the screen again when something changed, so a new choice
// reaches the list through the next setup. Table row n stands for entry n - 1 of g_hofHorseIds,
// which both the drawing and the clicks rely on.
std::vector<std::int32_t> g_hofHorseIds;
// Row 0 is never used, because filters() clamps the player to 1..6; byte 0 of a row is unused too,
// since the bullets count from 1. All zeros means that the player has no choices yet, and the
// setup then fills in defaults.
std::uint8_t g_hofFilters[7][12] = {};

namespace {

// The filter constants below are at once indices into a player's filter bytes, bullet ids in the
// GUI and, less one, positions in the bullets array of drawFilterPanel. Renumbering one means
// changing all three together.
constexpr std::int32_t kTable = 1, kFilterTable = 2;
constexpr std::int32_t kMaxRanked = 100;
constexpr std::int32_t kButtonCategories = 215, kButtonPlayerHorses = 180;
constexpr std::int32_t kFormColumn = 2, kNameColumn = 3, kTrainerColumn = 4;
// Filter bytes.
constexpr std::int32_t kSeasonEarnings = 1, kCareerEarnings = 2, kRating = 3, kMales = 4, kFemales = 5,
                       kTwoYearOlds = 6, kThreeYearOlds = 7, kThreeAndOlder = 8, kFourAndOlder = 9, kAllAges = 10,
                       kHomeTrained = 11, kBullets = 11;
constexpr std::int32_t kBulletPicture = 5, kBulletFont = 20;
// First visible table row as last seen by the handler; the setup scrolls back to it, so a rebuild
// after a filter click does not jump to the top.
std::int32_t g_hofScrollRow = 0;

// Returns a pointer into the global array, so writes through it last beyond the screen. A player
// number outside 1..6 is clamped and shares the row of player 1 or 6.
std::uint8_t* filters() {
    return g_hofFilters[std::clamp(currentPlayer(), 1, 6)];
}

// Sex, age and training must all pass. Sexes 1 to 3 count as male and any other value as female.
bool passes(const HorseView& h, const std::uint8_t* f) {
    const bool male = h.sex >= 1 && h.sex <= 3;
    if (male ? f[kMales] == 0 : f[kFemales] == 0) return false;
    // The age bullets overlap, so a horse needs just one that covers it: a three-year-old passes
    // on "3yo" or "3yo+", a five-year-old on "3yo+" or "4yo+". With "All ages" set the other age
    // bytes are not looked at.
    if (f[kAllAges] == 0) {
        if (h.age == 2 && f[kTwoYearOlds] == 0) return false;
        if (h.age == 3 && f[kThreeYearOlds] == 0 && f[kThreeAndOlder] == 0) return false;
        if (h.age >= 4 && f[kThreeAndOlder] == 0 && f[kFourAndOlder] == 0) return false;
    }
    return f[kHomeTrained] == 0 || !GameFacade::isForeignRegion(h.region);
}

// The ranking value; jumps figures count double. -1: not ranked.
std::int64_t rankValue(const HorseView& h, const std::uint8_t* f, std::int32_t code) {
    // The 64-bit factor makes the products below 64-bit as well, so doubling a large sum cannot
    // overflow. One list uses a single code, so the doubling leaves its order unchanged.
    const std::int64_t factor = code == 1 ? 2 : 1;
    // Season figures sit at index 2 + code and career figures at code, the layout fillRow uses
    // too. If several ranking bytes were set, season would win over career and career over rating.
    if (f[kSeasonEarnings] != 0) return factor * h.prizeMoney[2 + code];
    if (f[kCareerEarnings] != 0) return factor * h.prizeMoney[code];
    if (f[kRating] != 0) return factor * h.officialRating[code];
    return -1;
}

std::string winsRuns(std::int32_t wins, std::int32_t runs) { return std::to_string(wins) + "/" + std::to_string(runs); }

// Fills one table row, j counting from 1. Columns 1 to 12 are what the player sees; 13 to 16 have
// zero width and hold plain numbers that stand in for formatted cells when the table is sorted.
void fillRow(std::int32_t j, const HorseView& h, std::int32_t code) {
    g_gui->setTableCellNumber(j, 1, j);
    g_gui->setTableCellText(j, kFormColumn, code == 0 ? h.flatForm : h.jumpsForm);
    // The rating after the name does not follow the code toggle: it is the flat rating wherever
    // there is flat racing, and the jumps rating otherwise.
    const std::int32_t ratingCode = GameFacade::hasFlatRacing() ? 0 : 1;
    char text[160];
    std::snprintf(text, sizeof text, "%s (%s)", h.name ? h.name : "", GameFacade::numberOrDashText(h.officialRating[ratingCode]));
    g_gui->setTableCellText(j, kNameColumn, text);
    TrainerView t{};
    // Without a trainer, or when the lookup fails, the whole block is skipped and the trainer cell
    // gets no text, colour or icons.
    if (h.trainerId != 0 && GameFacade::getTrainerView(t, h.trainerId)) {
        const bool foreign = GameFacade::isForeignRegion(t.region);
        const std::string name = foreign ? std::string(t.name ? t.name : "") + " " + GameFacade::regionShortName(t.region)
                                         : std::string(t.name ? t.name : "");
        g_gui->setTableCellText(j, kTrainerColumn, name.c_str());
        const std::int32_t player = GameFacade::playerOfTrainer(t.id);
        if (player != 0) g_gui->setTableCellColour(j, kTrainerColumn, player == currentPlayer() ? kOwnPlayerColour : kOtherPlayerColour);
        putFlagIconCell(j, kTrainerColumn, t.region);
        putPersonIconsCell(j, kTrainerColumn, t, 0);
    }
    g_gui->setTableCellNumber(j, 5, h.age);
    betcells::icon(339 + h.sex, j, 5);
    g_gui->setTableCellText(j, 6, winsRuns(h.wins[2 + code], h.runs[2 + code]).c_str());
    g_gui->setTableCellText(j, 7, betcells::money(h.prizeMoney[2 + code]).c_str());
    g_gui->setTableCellText(j, 8, winsRuns(h.wins[code], h.runs[code]).c_str());
    g_gui->setTableCellText(j, 9, betcells::money(h.prizeMoney[code]).c_str());
    // The season counters of the jumps start four places after those of the flat; the sort key in
    // column 14 reads three of them from this base.
    const std::int32_t base = code == 1 ? 4 : 0;
    if (code == 0) g_gui->setTableCellText(j, 10, gradedWinsText(h.seasonCounters, code).c_str());
    putDualRatingCell(j, 11, h);
    // The entry day is read only when the horse has an entry; otherwise the cell stays without a
    // date.
    if (h.entryCount > 0) g_gui->setTableCellText(j, 12, GameFacade::dateText(h.entryDay[1], GameFacade::currentYear(), 0));
    g_gui->setTableCellNumber(j, 13, h.age);
    // Packs three counters into one sortable number, the first weighing most: 2, 1 and 3 give
    // 20103. The order holds as long as the second and third stay below 100.
    g_gui->setTableCellNumber(j, 14, h.seasonCounters[2][base] * 10000 + h.seasonCounters[2][base + 1] * 100 +
                                         h.seasonCounters[2][base + 2]);
    // A negative rating is stored as 0, so it sorts level with a rating of 0.
    g_gui->setTableCellNumber(j, 15, std::max(0, h.officialRating[code]));
    g_gui->setTableCellNumber(j, 16, h.prizeMoney[code]);
}

void drawTopHorsesTable(std::int32_t code) {
    const bool wide = wideLayout();
    const std::int32_t layout = g_gui->screenClass();
    const std::int32_t height = layout == 1 ? 378 : layout == 2 ? 672 : 420;
    const bool jumps = code == 1;
    char caption[96];
    // The first figure is the fixed limit of 100, not the number of rows shown; the second counts
    // the region's horses before filtering.
    std::snprintf(caption, sizeof caption, "%s (%i/%i)", guiTextOr(372, "Top horses"), kMaxRanked,
                  GameFacade::regionHorseCount(g_rankRegion));
    // Widens columns by 15 percent in whole pixels, rounding down: 35 becomes 40 and 150 becomes
    // 172.
    const auto w = [wide](std::int32_t width) { return wide ? width * 115 / 100 : width; };
    g_gui->addTable(kTable, 2, 1, 10, 160, wide ? 1127 : 980, height, static_cast<std::int32_t>(g_hofHorseIds.size()), 16,
                    betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    // Wide enough for six-figure sums and two-figure records in the table font.
    const std::int32_t widths[16] = {w(35), w(60), w(jumps ? 185 : 150), w(150), w(50), w(55),
                                     w(75), w(55), w(80), jumps ? 0 : w(55), w(60), w(jumps ? 150 : 115), 0, 0, 0, 0};
    // Names the hidden number column behind a formatted one: age sorts by 13, career money by 16,
    // the graded wins by 14 and the rating by 15. A 0 names no other column.
    const std::int32_t sortBy[16] = {0, 0, 0, 0, 13, 0, 0, 0, 16, 14, 15, 0, 0, 0, 0, 0};
    const std::int32_t tips[12] = {0, 89, 90, 91, 94, 74, 0, 75, 0, jumps ? 0 : 96, 78, 0};
    // A 1 here is not a text number but marks a heading left blank, as the loop below tests.
    const std::int32_t headers[16] = {216, 183, 203, 186, 204, 195, 1, 196, 1, 197, 199, 207, 1, 1, 1, 1};
    const char* fallbacks[16] = {"Pos", "Form", "Horse", "Trainer", "Age", "Season", "", "Career", "", "Grp",
                                 "Rating", "Next race", "", "", "", ""};
    for (std::int32_t c = 1; c <= 16; ++c) {
        // The hover columns are the three that hallOfFameScreenHandle reacts to; keep the two in
        // step.
        const bool hover = c == kFormColumn || c == kNameColumn || c == kTrainerColumn;
        g_gui->defineTableColumn(c, widths[c - 1], 0xFFFFFFFF, hover, true, c <= 12 ? tips[c - 1] : 0, sortBy[c - 1], true,
                                 widths[c - 1] > 0, 0, 0, 0);
        g_gui->setTableCellText(0, c, headers[c - 1] == 1 ? "" : guiTextOr(headers[c - 1], fallbacks[c - 1]), kTable);
    }
    g_gui->setTableCaption(caption, 0, false);
    std::int32_t j = 1;
    for (std::int32_t id : g_hofHorseIds) {
        HorseView h{};
        if (GameFacade::getHorseView(h, id)) fillRow(j, h, code);
        // The row advances even when a horse's view cannot be read, so later rows still match
        // their place in g_hofHorseIds.
        ++j;
    }
    g_gui->drawTable(kTable);
}

void drawFilterPanel() {
    // Shifts positions laid out for a height of 768 so that the panel keeps its distance from the
    // bottom edge: at a height of 900, e is 132.
    const std::int32_t e = g_gameHeight - 768;
    g_gui->addTable(kFilterTable, 2, 1, 26, e + 622, 670, 110, 1, 1, 20, 0, false, 0, 0, 255, 0, 0, false, 0);
    g_gui->setTableCaption(guiTextOr(379, "Filters"), 0, false);
    g_gui->drawTable(kFilterTable);
    g_gui->beginOffscreen();
    g_gui->setFont(kBulletFont);
    g_gui->drawTextAt(guiTextOr(380, "Rank by"), 26, e + 627);
    g_gui->drawTextAt(guiTextOr(381, "Sex"), 186, e + 627);
    g_gui->drawTextAt(guiTextOr(382, "Age"), 279, e + 627);
    const std::uint8_t* f = filters();
    char seasonText[64], careerText[64];
    std::snprintf(seasonText, sizeof seasonText, "Season %s", GameFacade::currencySymbol());
    std::snprintf(careerText, sizeof careerText, "Career %s", GameFacade::currencySymbol());
    const std::int32_t home = GameFacade::homeRegion();
    const char* homeOnly = home == 1 ? guiTextOr(383, "UK Trained only") : home == 4 ? "IRE Trained only"
                           : home == 2 ? "US Trained only" : "AUS Trained only";
    struct Bullet {
        std::int32_t x, y;
        const char* label;
    };
    // The order must follow the filter constants, because bullet b takes its label from entry b -
    // 1 and its state from byte b.
    const Bullet bullets[kBullets] = {{26, 645, seasonText},
                                      {26, 659, careerText},
                                      {26, 673, guiTextOr(375, "Rating")},
                                      {189, 645, guiTextOr(376, "Male")},
                                      {189, 659, guiTextOr(377, "Female")},
                                      {279, 645, guiTextOr(121, "2yo")},
                                      {279, 659, guiTextOr(122, "3yo")},
                                      {279, 673, guiTextOr(127, "3yo+")},
                                      {279, 687, guiTextOr(128, "4yo+")},
                                      {279, 701, guiTextOr(129, "All ages")},
                                      {476, 645, homeOnly}};
    for (std::int32_t b = 1; b <= kBullets; ++b) {
        const Bullet& d = bullets[b - 1];
        g_gui->addBullet(kBulletPicture, b, 0, 255, d.x, e + d.y, 4, false, d.label, 1, 0, 0, kBulletFont, kBulletFont, 0, 0, 0);
        g_gui->setBulletSelected(b, f[b] != 0);
    }
}

// Keeps each group of bullets holding at least one choice.
void keepGroupsValid() {
    // Asks the GUI, not the stored bytes, because the handler calls this before it copies the
    // bullets. Switching off "Male" while "Female" is off therefore turns "Male" straight back on.
    const auto any = [](std::initializer_list<std::int32_t> ids) {
        for (std::int32_t id : ids)
            if (g_gui->isBulletSelected(id)) return true;
        return false;
    };
    if (!any({kSeasonEarnings, kCareerEarnings, kRating})) g_gui->setBulletSelected(kSeasonEarnings, true);
    if (!any({kMales, kFemales})) g_gui->setBulletSelected(kMales, true);
    if (!any({kTwoYearOlds, kThreeYearOlds, kThreeAndOlder, kFourAndOlder, kAllAges}))
        g_gui->setBulletSelected(kTwoYearOlds, true);
}

}  // namespace

// Puts back the region and the scroll position but leaves the players' filter choices alone.
void resetHallOfFameView() {
    g_rankRegion = GameFacade::homeRegion();
    g_hofScrollRow = 0;
}

void buildHallOfFameList() {
    // Cleared before the check, so without a running game the list is empty rather than stale.
    g_hofHorseIds.clear();
    if (!GameFacade::gameRunning()) return;
    const std::uint8_t* f = filters();
    const std::int32_t code = g_codeToggle == 1 ? 1 : 0;
    const std::int32_t count = GameFacade::regionHorseCount(g_rankRegion);
    std::vector<std::pair<std::int64_t, std::int32_t>> ranked;
    for (std::int32_t i = 1; i <= count; ++i) {
        HorseView h{};
        if (!GameFacade::getRegionHorseView(h, i, g_rankRegion) || !passes(h, f)) continue;
        const std::int64_t value = rankValue(h, f, code);
        // Drops the -1 of rankValue and negative ratings alike; a horse with a value of 0 still
        // takes part.
        if (value >= 0) ranked.emplace_back(value, h.id);
    }
    // The stable sort keeps horses of equal value in the region's own order, so ties do not change
    // places between rebuilds of the same data.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; k < ranked.size() && k < static_cast<std::size_t>(kMaxRanked); ++k)
        g_hofHorseIds.push_back(ranked[k].second);
}

void hallOfFameScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    drawTitleWithSubtitle("", "Top Horses");
    drawStableScreenPanel();
    addHelpButton();
    addCodeToggle(0, 0, false);
    std::uint8_t* f = filters();
    bool any = false;
    for (std::int32_t b = 1; b <= kBullets; ++b) any = any || f[b] != 0;
    // Needed before the list is built: with every byte zero passes() would reject all horses. One
    // set byte is enough to leave the player's choices as they are.
    if (!any) f[kSeasonEarnings] = f[kMales] = f[kFemales] = f[kAllAges] = 1;
    const std::int32_t code = g_codeToggle == 1 ? 1 : 0;
    buildHallOfFameList();
    drawTopHorsesTable(code);
    drawFilterPanel();
    const std::int32_t e = g_gameHeight - 768;
    if (GameFacade::seasonDay() != 0) g_gui->addTextButton(kButtonCategories, 740, e + 605, 200, "Top horse catagories");
    g_gui->addTextButton(kButtonPlayerHorses, 740, e + 635, 200, "Hall of fame");
    addBackButtons(topOffset());
    g_gui->beginOffscreen();
    g_gui->setFont(16);
    g_gui->drawTextAt("Location:", 350, 121);
    drawRankRegionList(415, 122, 570, 121, 255);
    // Turns a first visible row into a number of rows to skip: row 21 means 20, while 0 and 1 both
    // mean none.
    g_gui->scrollTableRows(kTable, std::max(0, g_hofScrollRow - 1));
    g_renderTarget.endIfActive();
}

ScreenId hallOfFameScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Taken before any of the returns below, so the position is kept whichever way the screen is
    // left or rebuilt.
    if (g_gui->hasTable(kTable)) g_hofScrollRow = g_gui->tableFirstVisibleRow(kTable);
    if (selectCodeToggle()) return kResultRebuild;
    if (takeRankRegionChange()) return kScreenHallOfFame;
    std::uint8_t* f = filters();
    const std::int32_t clicked = in.bullet != 0 ? in.bullet : in.bulletAgain;
    // The three ranking bullets act as a radio group: the clicked one ends up on, even if the
    // click had switched it off, and the other two go off.
    if (clicked >= kSeasonEarnings && clicked <= kRating) {
        for (std::int32_t b = kSeasonEarnings; b <= kRating; ++b) g_gui->setBulletSelected(b, b == clicked);
    } else if (clicked == kAllAges && g_gui->isBulletSelected(kAllAges)) {
        for (std::int32_t b = kTwoYearOlds; b <= kFourAndOlder; ++b) g_gui->setBulletSelected(b, true);
    }
    if (clicked == 0) {
        if (in.button == kButtonCategories) return kScreenAwards;
        if (in.button == kButtonPlayerHorses) {
            if (GameFacade::ownedListSize(0) + GameFacade::ownedListSize(1) + GameFacade::ownedListSizeAlt(0) +
                    GameFacade::ownedListSizeAlt(1) != 0)
                return kScreenPlayerHorses;
            betcells::message(guiTextOr(251, "You have no horses yet."), 3);
            return kResultStay;
        }
    }
    // Must run before the copy below, so that the stored bytes never hold an empty group.
    keepGroupsValid();
    bool changed = false;
    for (std::int32_t b = 1; b <= kBullets; ++b) {
        const std::uint8_t on = g_gui->isBulletSelected(b) ? 1 : 0;
        changed = changed || on != f[b];
        f[b] = on;
    }
    // The upper bound guards the index into the list; the row counts from 1 and row 0 is the
    // heading.
    if (in.table == kTable && in.row >= 1 && in.row <= static_cast<std::int32_t>(g_hofHorseIds.size())) {
        const std::int32_t horse = g_hofHorseIds[static_cast<std::size_t>(in.row - 1)];
        if (in.column == kFormColumn) {
            requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(horse)), -1);
            setCodeFilter();
            return kScreenFormCard;
        }
        if (in.column == kNameColumn) {
            g_handOver.id = horse;
            return kScreenHorseData;
        }
        if (in.column == kTrainerColumn) {
            g_handOver.id = GameFacade::horseTrainerId(horse);
            return kScreenTrainerData;
        }
    }
    return clicked != 0 || changed ? kScreenHallOfFame : kResultStay;
}

// Screen 22: the breeding barn. The chosen mare and stallion stay while the player looks at other
// pages and are forgotten when the barn is opened afresh.
#include "screens/stable/breeding_pairs_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/stable/business_cells.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/breeding_data_screen.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/stable_tabs.h"

using namespace breedingpairs;

std::int32_t g_breedingTrainer = 0;
bool g_breedingOwnBarn = false;
std::int32_t g_breedingTab = kTabMares;
std::int32_t g_breedingMare = 0, g_breedingStallion = 0;
std::array<std::int32_t, 7> g_breedingScrollRows{}, g_breedingSortKeys{};

namespace {

using betcells::icon;
using betcells::money;

constexpr std::int32_t kInFoalIcon = 250, kSexIcon = 339, kNoStudIcon = 3017, kChosenIcon = 3010, kNotChosenIcon = 3009;
constexpr std::int32_t kPanelFont = 18, kHoverFont = 14, kTextFont = 17, kNoticeFont = 2;
constexpr std::int32_t kColumns = 18;
constexpr std::int32_t kBulletPicture = 5, kCheckStyle = 1;
constexpr std::int32_t kMessageStyle = 2, kRefusalStyle = 3;

// Which horses a horse table lists.
enum class List { OwnMares, GameStallions, OwnStallions };

TrainerView g_shownTrainer{};

bool wideLayout() { return g_gameWidth > 1024; }
std::int32_t code() { return g_codeToggle == 1 ? 1 : 0; }

std::int32_t barnSize() {
    return GameFacade::mareCount(g_breedingTrainer) + GameFacade::stallionCount(g_breedingTrainer);
}

std::int32_t listCount(List list) {
    switch (list) {
    case List::OwnMares: return GameFacade::mareCount(g_breedingTrainer);
    case List::OwnStallions: return GameFacade::stallionCount(g_breedingTrainer);
    case List::GameStallions: return GameFacade::gameBreedingCount(0, 0);
    }
    return 0;
}

HorseView listHorse(List list, std::int32_t n) {
    HorseView h{};
    if (list == List::GameStallions) GameFacade::getGameBreedingView(h, n, 0, 0);
    else h = businessHorseView(list == List::OwnMares ? GameFacade::mareId(g_breedingTrainer, n) : GameFacade::stallionId(g_breedingTrainer, n));
    return h;
}

// The breeding word: the status text to its first full stop, from its fifteenth character.
std::string breedingWord(const HorseView& h) {
    std::string text = h.breedingText ? h.breedingText : "";
    if (const std::size_t stop = text.find('.'); stop != std::string::npos) text.resize(stop);
    return text.size() > 14 ? text.substr(14) : text;
}

// Columns 1 to 6 of the horse tables and the in-foal table.
void putRecordCells(std::int32_t row, const HorseView& h) {
    const std::int32_t c = code();
    if (h.breedingFlag != 0) icon(kInFoalIcon, row, 1);
    g_gui->setTableCellText(row, 2, h.name ? h.name : "");
    putHorseIconsCell(row, 2, true, horseMarksOf(h), GameFacade::homeRegion());
    g_gui->setTableCellNumber(row, 3, h.age);
    icon(kSexIcon + h.sex, row, 3);
    g_gui->setTableCellText(row, 4, (std::to_string(h.runs[c]) + "/" + std::to_string(h.wins[c]) + "  " + money(h.prizeMoney[c])).c_str());
    if (c == 0) {
        const std::int32_t* wins = h.seasonCounters[2];
        g_gui->setTableCellText(row, 5, (std::to_string(wins[0]) + "/" + std::to_string(wins[1]) + "/" + std::to_string(wins[2])).c_str());
    }
    putRatingCell(row, 6, h);
}

void putCoveringCells(std::int32_t row, const HorseView& h) {
    const std::int32_t partner = h.breedingValue;
    if (partner == 0) {
        if (GameFacade::canBreed(h.id)) {
            const bool noStud = h.isMale != 0 && GameFacade::horseStudId(h.id) == 0;
            g_gui->setTableCellText(row, 7, noStud ? "Not standing at stud!" : "---");
            if (noStud) icon(kNoStudIcon, row, 7);
        } else {
            g_gui->setTableCellText(row, 8, guiTextOr(428, "Not available"));
        }
        return;
    }
    const std::string name = GameFacade::horseName(static_cast<std::uint32_t>(partner));
    const std::string text = h.breedingState > 1 ? "with " + name : std::string(guiTextOr(427, "Covered by ")) + name;
    g_gui->setTableCellText(row, 8, text.c_str());
}

void drawHorseTable(std::int32_t tableId, List list, std::int32_t y, std::int32_t height) {
    const bool stallions = list != List::OwnMares;
    const bool wide = wideLayout();
    const std::int32_t rows = listCount(list);
    // 60 wider than the first design, so that names, coverings and fees show whole.
    std::int32_t width = stallions && wide ? 1020 : 880;
    if (!stallions) width -= 65;
    if (wide) width += 150;
    g_gui->addTable(tableId, 2, 1, 20, y, width, height, rows, kColumns, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0,
                    true, 0);
    const std::int32_t nameWidth = wide ? 165 : 150;
    betcells::defineColumns({16, nameWidth, 40, 100, 70, 50, wide ? 175 : 140, 135, 80, 0, stallions ? 75 : 0,
                             stallions && wide ? 140 : 0, g_breedingOwnBarn ? 24 : 0, 0, 0, 0, 0, 0},
                            {2, 12, 13}, true);
    char caption[64];
    if (list == List::GameStallions) std::snprintf(caption, sizeof caption, "Stallions (%i)", rows);
    else
        std::snprintf(caption, sizeof caption, stallions ? "Breeding Stallions: (%i/%i)" : "Breeding Mares: (%i/%i)", rows,
                      g_shownTrainer.breedingCount);
    g_gui->setTableCaption(caption, 0, false);
    betcells::setHeaders(tableId, {1, 152, 204, 196, 197, 200, 1, 421, 223, 1, stallions ? 577 : 1, stallions && wide ? 799 : 1},
                         {"", "Horse", "Age", "Career", "G1/G2/G3", "Rating", "", "Covering", "Breeding", "",
                          stallions ? "Fee" : "", stallions && wide ? "Stud" : ""});
    const std::int32_t own = GameFacade::playerTrainerId(currentPlayer());
    for (std::int32_t n = 1; n <= rows; ++n) {
        const HorseView h = listHorse(list, n);
        if (h.id == 0) continue;
        putRecordCells(n, h);
        putCoveringCells(n, h);
        g_gui->setTableCellText(n, 9, breedingWord(h).c_str());
        if (stallions) {
            const bool ownStallion = list == List::OwnStallions && h.trainerId == own;
            g_gui->setTableCellText(n, 11, ownStallion ? "N/A" : money(GameFacade::studFee(h.id)).c_str());
            if (wide) {
                const std::int32_t stud = GameFacade::horseStudId(h.id);
                g_gui->setTableCellText(n, kStudColumn, stud != 0 ? GameFacade::studName(stud) : "---");
                const std::int32_t player = GameFacade::playerOfTrainer(h.trainerId);
                if (player != 0) icon(kChosenIcon + player, n, kStudColumn);
            }
        }
        if (g_breedingOwnBarn) {
            const std::int32_t chosen = list == List::GameStallions ? g_breedingStallion : g_breedingMare;
            icon(h.id == chosen ? kChosenIcon : kNotChosenIcon, n, kChoiceColumn);
        }
        g_gui->setTableCellNumber(n, kIdColumn, h.id);
        g_gui->setTableCellNumber(n, 15, h.prizeMoney[code()]);
        g_gui->setTableCellNumber(n, 16, 0);
        g_gui->setTableCellNumber(n, 17, 0);
    }
    g_gui->drawTable(tableId);
    if (const std::int32_t key = g_breedingSortKeys[static_cast<std::size_t>(std::min(tableId, 6))]; key != 0)
        g_gui->setTableSortKey(key);
}

// The barn's horses of one kind: the mares in an active pair, or those in foal.
std::vector<std::int32_t> barnMares(bool inFoal) {
    std::vector<std::int32_t> ids{0};
    for (std::int32_t n = 1; n <= GameFacade::mareCount(g_breedingTrainer); ++n) {
        const HorseView h = businessHorseView(GameFacade::mareId(g_breedingTrainer, n));
        const bool paired = h.breedingValue != 0 && h.breedingFlag == 0 && h.breedingState > 0;
        if (inFoal ? h.breedingFlag != 0 : paired) ids.push_back(h.id);
    }
    return ids;
}

std::vector<std::int32_t> g_pairRows{0}, g_inFoalRows{0};

void drawActivePairs() {
    g_pairRows = barnMares(false);
    const std::int32_t rows = static_cast<std::int32_t>(g_pairRows.size()) - 1;
    // The days column is wide enough for its header.
    g_gui->addTable(kPairsTable, 2, 1, 25, 200, 630, g_gameHeight - 300, rows, 4, betcells::rowHeight(), 0, false, 0, 0, 255,
                    0, 0, true, 0);
    betcells::defineColumns({160, 160, 140, 130}, {1, 2, 3}, true);
    g_gui->setTableColumnTip(kPairsTable, 1, 172);
    g_gui->setTableCaption(guiTextOr(436, "Active breeding pairs"), 0, false);
    g_gui->setTableCellText(0, 1, "Breeding pair", kPairsTable);
    g_gui->setTableCellText(0, 3, "Location", kPairsTable);
    g_gui->setTableCellText(0, 4, "day(s) remaining", kPairsTable);
    for (std::int32_t n = 1; n <= rows; ++n) {
        const HorseView h = businessHorseView(g_pairRows[static_cast<std::size_t>(n)]);
        const HorseView partner = businessHorseView(h.breedingValue);
        g_gui->setTableCellText(n, 1, h.name ? h.name : "");
        putHorseIconsCell(n, 1, false, horseMarksOf(h), GameFacade::homeRegion());
        g_gui->setTableCellText(n, 2, partner.name ? partner.name : "");
        putHorseIconsCell(n, 2, false, horseMarksOf(partner), GameFacade::homeRegion());
        const std::int32_t stud = partner.isMale != 0 ? GameFacade::horseStudId(partner.id) : 0;
        if (stud != 0) g_gui->setTableCellText(n, 3, GameFacade::studName(stud));
        g_gui->setTableCellNumber(n, 4, h.breedingState);
    }
    g_gui->drawTable(kPairsTable);
    if (g_breedingSortKeys[1] != 0) g_gui->setTableSortKey(g_breedingSortKeys[1]);
}

void drawInFoal() {
    g_inFoalRows = barnMares(true);
    const std::int32_t rows = static_cast<std::int32_t>(g_inFoalRows.size()) - 1;
    g_gui->addTable(kInFoalTable, 2, 1, 38, 200, 940, g_gameHeight - 280, rows, 11, betcells::rowHeight(), 0, false, 0, 0,
                    255, 0, 0, true, 0);
    betcells::defineColumns({16, 150, 80, 130, 75, 40, 0, 190, 55, wideLayout() ? 300 : 0, 0}, {2, 8}, true);
    g_gui->setTableCaption(guiTextOr(432, "Horses in foal"), 0, false);
    betcells::setHeaders(kInFoalTable, {1, 152, 204, 196, 197, 200, 1, 427, 223, 1, 1},
                         {"", "Horse", "Age", "Career", "G1/G2/G3", "Rating", "", "Sire", "Breeding", "", ""});
    for (std::int32_t n = 1; n <= rows; ++n) {
        const HorseView h = businessHorseView(g_inFoalRows[static_cast<std::size_t>(n)]);
        putRecordCells(n, h);
        g_gui->setTableCellText(n, 8, GameFacade::horseName(static_cast<std::uint32_t>(h.breedingValue)));
        icon(kSexIcon + GameFacade::horseSex(h.breedingValue), n, 8);
        g_gui->setTableCellText(n, 9, breedingWord(h).c_str());
        g_gui->setTableCellNumber(n, 11, h.id);
    }
    g_gui->drawTable(kInFoalTable);
    if (g_breedingSortKeys[2] != 0) g_gui->setTableSortKey(g_breedingSortKeys[2]);
}

void drawTabs() {
    g_gui->addFramedPanel(kTabsPanel, 2, 10, 160, g_gameWidth - 20, g_gameHeight - 180, "", 255, false);
    const std::string p = g_breedingOwnBarn ? "Your " : "";
    const TrainerView& t = g_shownTrainer;
    const auto label = [&](const char* what, std::int32_t count) { return p + what + " (" + std::to_string(count) + ")"; };
    g_gui->addPanelTab(kTabMares, label("breeding MARES", GameFacade::mareCount(g_breedingTrainer)).c_str(), 172, true);
    g_gui->addPanelTab(kTabStallions, label("breeding STALLIONS", GameFacade::stallionCount(g_breedingTrainer)).c_str(), 172, true);
    const std::int32_t pairs = static_cast<std::int32_t>(barnMares(false).size()) - 1;
    const std::int32_t inFoal = static_cast<std::int32_t>(barnMares(true).size()) - 1;
    if (pairs > 0) g_gui->addPanelTab(kTabPairs, label("active breeding pairs", pairs).c_str(), 163, true);
    if (inFoal > 0) g_gui->addPanelTab(kTabInFoal, label("horses in foal", inFoal).c_str(), 163, true);
    if (t.foalCount > 0) g_gui->addPanelTab(kTabYearlings, label("yearlings", t.foalCount).c_str(), 163, true);
    // A tab whose list has emptied falls back to the mares.
    if ((g_breedingTab == kTabPairs && pairs == 0) || (g_breedingTab == kTabInFoal && inFoal == 0) ||
        (g_breedingTab == kTabYearlings && t.foalCount == 0))
        g_breedingTab = kTabMares;
    g_gui->selectPanelTab(g_breedingTab, kTabsPanel);
}

void drawSexIcon(std::int32_t sex, std::int32_t x, std::int32_t y) {
    char file[48];
    std::snprintf(file, sizeof file, "gfx//tables//bmp//%i.png", kSexIcon + sex);
    g_gui->drawImage(file, 255, x, y, 0, 255, 255, 255, nullptr, false);
}

void drawPairingPanel(std::int32_t x, std::int32_t y) {
    g_gui->beginOffscreen();
    g_gui->drawFramedPanel(6, x, y, g_gameWidth - x - 120, 10, "", 255, false);
    g_gui->setFont(kPanelFont);
    std::int32_t at = x + 20 + g_gui->drawTextAt("SELECTED:  ", x + 20, y - 12);
    const HorseView mare = businessHorseView(g_breedingMare);
    if (mare.id != 0) {
        at += g_gui->addHoverText(kMareHover, at, y - 12, mare.name ? mare.name : "", mare.id, 0, kPanelFont, kHoverFont);
        drawSexIcon(mare.sex, at + 4, y - 10);
        at += 24;
    }
    const HorseView stallion = businessHorseView(g_breedingStallion);
    if (stallion.id != 0) {
        g_gui->setFont(kPanelFont);
        if (mare.id != 0) at += g_gui->drawTextAt("AND  ", at, y - 12);
        std::string name = stallion.name ? stallion.name : "";
        const std::int32_t fee = GameFacade::studFee(stallion.id);
        if (stallion.trainerId != mare.trainerId && fee > 0)
            name += " (" + std::string(GameFacade::currencySymbol()) + std::to_string(fee / 1000) + "k)";
        at += g_gui->addHoverText(kStallionHover, at, y - 12, name.c_str(), stallion.id, 0, kPanelFont, kHoverFont);
        drawSexIcon(stallion.sex, at + 4, y - 10);
        at += 24;
    }
    // Confirm follows the names, so that long names never run under it.
    if (mare.id != 0 && stallion.id != 0)
        g_gui->addButton(kConfirmButton, 8, std::min(at + 10, g_gameWidth - 130), y - 12, "Confirm", 65, 4, false, 0, 255, 0, 0,
                         0, 0, false);
}

void drawMaresTab() {
    g_gui->addImageButton(kRefreshButton, g_gameWidth - 90, 190, 4, false, 0);
    if (g_breedingOwnBarn && (g_breedingMare != 0 || g_breedingStallion != 0)) drawPairingPanel(400, 164);
    const std::int32_t h = g_gameHeight - 244;
    if (!g_breedingOwnBarn) {
        drawHorseTable(kMaresTable, List::OwnMares, 200, 2 * (h / 2));
        return;
    }
    const std::int32_t size = barnSize();
    const std::int32_t top = size <= 8 ? h / 4 : size <= 14 ? 2 * (h / 6) : h / 2;
    drawHorseTable(kMaresTable, List::OwnMares, 200, top);
    drawHorseTable(kStallionsTable, List::GameStallions, top + 237, 2 * (h / 2) - top - 25);
    // Beside the tabs, clear of the names of the pairing chosen.
    g_gui->addBullet(kBulletPicture, kRepeatBullet, 0, 255, g_gameWidth - 258, 117, 4, false, "Repeat unsuccessful pairings.",
                     kCheckStyle, 0, 0, kTextFont, kTextFont, 0, 0, 0);
    g_gui->setBulletSelected(kRepeatBullet, GameFacade::retryPairings(currentPlayer()) != 0);
}

void drawEmptyBarn() {
    g_gui->beginOffscreen();
    g_gui->setFont(kNoticeFont);
    g_gui->drawTextAt("There are no horses currently available to breed from.", 20, 140 + 30);
    g_gui->setFont(kTextFont);
    g_gui->drawTextAt("You may export a horse to the breeding barn from the individual horse data screen. ", 30, 162 + 30);
    g_gui->drawTextAt("From season 2 onwards you may also select game horse(s) to breed from.", 30, 206 + 30);
}

ScreenId openStud(std::int32_t horse) {
    const HorseView h = businessHorseView(horse);
    const std::int32_t stud = h.isMale != 0 ? GameFacade::horseStudId(h.id) : 0;
    if (stud == 0) return kResultStay;
    g_selectedStudId = stud;
    g_breedingDataTab = 3;
    return kScreenBreedingData;
}

ScreenId horseTableClick(const FrameInput& in) {
    const std::int32_t id = static_cast<std::int32_t>(g_gui->tableCellNumber(in.table, in.row, kIdColumn));
    if (id == 0) return kResultStay;
    const HorseView h = businessHorseView(id);
    if (in.column == kNameColumn) return openHorsePage(id);
    if (in.column == kStudColumn) return openStud(id);
    if (in.column != kChoiceColumn || !g_breedingOwnBarn) return kResultStay;
    if (in.table == kMaresTable) {
        if (h.isMale != 0) {
            betcells::message("You must select a female horse from your stable.", kMessageStyle);
            return kResultStay;
        }
        if (id == g_breedingMare) return kResultStay;
        g_breedingMare = id;
        return kResultRebuild;
    }
    if (id == g_breedingStallion) return kResultStay;
    g_breedingStallion = id;
    return kResultRebuild;
}

ScreenId tableClick(const FrameInput& in) {
    if (in.row < 1) return kResultStay;
    if (in.table == kMaresTable || in.table == kStallionsTable) return horseTableClick(in);
    if (in.table == kPairsTable) {
        const HorseView mare = businessHorseView(listValue(g_pairRows, in.row));
        if (in.column == 1) return openHorsePage(mare.id);
        if (in.column == 2) return openHorsePage(mare.breedingValue);
        if (in.column == 3) return openStud(mare.breedingValue);
    }
    if (in.table == kInFoalTable) {
        const HorseView mare = businessHorseView(static_cast<std::int32_t>(g_gui->tableCellNumber(kInFoalTable, in.row, 11)));
        if (in.column == 2) return openHorsePage(mare.id);
        if (in.column == 8) return openHorsePage(mare.breedingValue);
    }
    if (in.table == kYearlingsTable) return yearlingsTableClick(in);
    return kResultStay;
}

void storeTableState() {
    for (std::int32_t t = 1; t <= 6; ++t) {
        if (!g_gui->hasTable(t)) continue;
        g_breedingScrollRows[static_cast<std::size_t>(t)] = g_gui->tableFirstVisibleRow(t);
        g_breedingSortKeys[static_cast<std::size_t>(t)] = g_gui->tableSortKey(t);
    }
}

}  // namespace

void resetBreedingPairsView() {
    g_breedingMare = 0;
    g_breedingStallion = 0;
}

void openBreedingBarn(std::int32_t trainerId) {
    g_breedingTrainer = trainerId;
    resetBreedingPairsView();
}

void breedingPairsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    // A page that hands a trainer over opens his barn afresh.
    if (g_handOver.id != 0) openBreedingBarn(g_handOver.id);
    if (g_breedingTrainer == 0 || !GameFacade::getTrainerView(g_shownTrainer, g_breedingTrainer)) return;
    g_breedingOwnBarn = GameFacade::playerOfTrainer(g_breedingTrainer) == currentPlayer();
    drawScreenHeader(true, false, false, 0);
    const std::string title = std::string("Breeding (") + (g_shownTrainer.name ? g_shownTrainer.name : "") + ")";
    drawTitleWithSubtitle("", title.c_str());
    if (g_breedingOwnBarn) drawStableTabs();
    else g_gui->addFramedPanel(kStableTabsPanel, 2, 4, 130, g_gameWidth - 4, g_gameHeight - 138, "", 170, true);
    if (barnSize() == 0 && GameFacade::gameBreedingCount(0, 0) == 0) {
        drawEmptyBarn();
        addBackButtons(topOffset());
        g_renderTarget.endIfActive();
        return;
    }
    addHelpButton();
    drawTabs();
    const std::int32_t h = g_gameHeight - 244;
    switch (g_breedingTab) {
    case kTabStallions:
        g_gui->addImageButton(kRefreshButton, g_gameWidth - 90, 190, 4, false, 0);
        drawHorseTable(kMaresTable, List::OwnStallions, 200, barnSize() > 8 ? h / 2 : 2 * (h / 6));
        break;
    case kTabPairs: drawActivePairs(); break;
    case kTabInFoal: drawInFoal(); break;
    case kTabYearlings: drawYearlingsTable(g_breedingTrainer, 0); break;
    default: drawMaresTab(); break;
    }
    addCodeToggle(0, 0, false);
    addBackButtons(topOffset());
    for (std::int32_t t = 1; t <= 6; ++t)
        if (g_gui->hasTable(t)) betcells::restoreFirstRow(t, g_breedingScrollRows[static_cast<std::size_t>(t)]);
    g_renderTarget.endIfActive();
}

ScreenId breedingPairsScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning() || g_breedingTrainer == 0) return kResultStay;
    const FrameInput& in = g_frameInput;
    storeTableState();
    if (g_breedingOwnBarn && g_gui->hasBullet(kRepeatBullet))
        GameFacade::setRetryPairings(currentPlayer(), g_gui->isBulletSelected(kRepeatBullet) ? 1 : 0);
    if (selectCodeToggle()) return kResultRebuild;
    if (in.panelTab == kTabsPanel && in.panelTabValue != 0 && in.panelTabValue != g_breedingTab) {
        g_breedingTab = in.panelTabValue;
        return kResultRebuild;
    }
    ScreenId next = kResultStay;
    if (in.button == kConfirmButton && g_breedingOwnBarn) {
        const char* refusal = GameFacade::pairForBreeding(currentPlayer(), g_breedingMare, g_breedingStallion, kCoveringDays);
        if (refusal == nullptr) return kScreenBreedingPairs;
        betcells::message(refusal, kRefusalStyle);
    } else if (in.button == kRefreshButton) {
        return kScreenBreedingPairs;
    } else if ((in.link == kMareHover || in.link == kStallionHover) && in.linkValue != 0) {
        return openHorsePage(in.linkValue);
    } else if (in.table != 0) {
        next = tableClick(in);
    }
    if (next != kResultStay) return next;
    if (g_gui->hasTable(kMaresTable))
        g_breedingMaresSortKeys[static_cast<std::size_t>(std::clamp(currentPlayer(), 0, 6))] = g_gui->tableSortKey(kMaresTable);
    return next;
}

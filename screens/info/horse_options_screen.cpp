// The horses-for-sale page. The list is drawn up when the page is entered afresh; while the sale
// is open (the auction comes back here) it keeps its horses, less those put up for auction.
#include "screens/info/horse_options_screen.h"

#include <algorithm>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "screens/common/horse_header.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_cells.h"
#include "screens/raceday/auction_screen.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/stable_menu_state.h"

// Draws up a list of horses for sale from the home region, partly by chance, and lets a player
// look at them or put one up for auction. The list lives in two parallel arrays, filled from index
// 1 to g_forSaleCount, and table row k shows entry k. g_horseSaleOpen decides whether setup keeps
// the list or builds a new one; leaving through the continue button clears it. A successful bid
// takes the horse off the list and moves on to the auction.
std::int32_t g_forSaleCount = 0;
std::int32_t g_forSaleHorses[kMaxHorsesForSale + 1] = {};
std::int32_t g_forSalePrices[kMaxHorsesForSale + 1] = {};
std::int32_t g_forSaleChosen = 0;
std::int32_t g_forSaleScroll = 0, g_forSaleSort = 0;

namespace {

constexpr std::int32_t kSaleTable = 1, kOptionsPanel = 2;
constexpr std::int32_t kButtonContinue = 62, kButtonBid = 68, kButtonDataScreen = 101;
constexpr std::int32_t kSexIconBase = 339;
// A one-code list stops once it holds more than this many horses.
constexpr std::int32_t kOneCodeLimit = 60;

// Filled along with the bid panel and blank otherwise. The handler accepts a bid when this view's
// id matches the chosen horse.
HorseView g_chosenView{};

// Picks unraced horses of 3 or 4 that can jump. The random draw is made for horses that passed the
// tests before it, so two lists built from the same horses can differ.
bool jumpsStoreHorse(const HorseView& h) {
    return GameFacade::hasJumpsRacing() && (h.age == 3 || h.age == 4) && !GameFacade::horseHasRun(h.id) && h.canJump != 0 &&
           GameFacade::randInt(3) == 0 && !GameFacade::isLegend(h.id);
}

// Takes horses of age 2 that cannot jump, are in training and belong to no player. Age and the
// jumping test keep it apart from jumpsStoreHorse, so no horse meets both. The draw is from 3 with
// both codes and from 4 with flat racing alone.
bool flatYearling(const HorseView& h, bool bothCodes) {
    return GameFacade::hasFlatRacing() && h.age == 2 && GameFacade::randInt(bothCodes ? 3 : 4) == 0 &&
           !GameFacade::isPlayersHorse(h.id) && h.trainerId != 0 && h.canJump == 0 && !GameFacade::isLegend(h.id);
}

// Works in thousands: a horse valued at 40,000 gives v = 40 and a price of 40 - 5 plus a draw from
// 10. A value below 1,000 divides down to 0, and the last line then asks 1 plus a small draw
// instead of nothing.
std::int32_t askingPrice(std::int32_t horse) {
    const std::int32_t v = GameFacade::horseValue(horse) / 1000;
    const std::int32_t price = v > 0 ? v - v / 8 + GameFacade::randInt(v / 4) : 0;
    return price > 0 ? price : 1 + GameFacade::randInt(2);
}

// With both codes the list stops at 100, the last index of the arrays. With one code it stops
// after passing 60, so it can reach 61.
bool full(bool bothCodes) { return bothCodes ? g_forSaleCount >= kMaxHorsesForSale : g_forSaleCount > kOneCodeLimit; }

// A choice outside the list counts as none, so callers need to test just for 0.
std::int32_t chosenHorse() {
    return g_forSaleChosen >= 1 && g_forSaleChosen <= g_forSaleCount ? g_forSaleHorses[g_forSaleChosen] : 0;
}

const char* orDashes(const char* name) { return name != nullptr && *name != '\0' ? name : "---"; }

void drawHorsesForSaleTable() {
    const std::int32_t rows = g_forSaleCount;
    g_gui->addTable(kSaleTable, 2, 1, 25, 110, 980, g_gameHeight - 385, rows, 7, betcells::rowHeight(), 0, false, 0, 0, 255,
                    0, 0, true, 0);
    betcells::defineColumns({230, 70, 190, 190, 160, 100, 0}, {1, 3, 4}, true);
    // The price column sorts by the plain number of the hidden last column.
    g_gui->defineTableColumn(6, 100, 0xFFFFFFFF, false, true, 0, 7, true, true, 0, 0, 0);
    g_gui->setTableCaption(guiTextOr(627, "Horses for sale"), 0, false);
    betcells::setHeaders(kSaleTable, {221, 205, 798, 797, 625, 626, 1},
                         {"Horse", "Age", "Sire", "Dam", "Breeding indicator", "Price", ""});
    const std::int32_t home = GameFacade::homeRegion();
    const std::string unit = guiTextOr(628, "k");
    for (std::int32_t k = 1; k <= rows; ++k) {
        HorseView h{};
        // A horse without a view leaves its row blank; the row is not closed up, as later rows
        // must keep matching their list entries.
        if (!GameFacade::getHorseView(h, g_forSaleHorses[k])) continue;
        g_gui->setTableCellText(k, 1, h.name ? h.name : "");
        HorseMarks marks;
        marks.id = h.id;
        marks.starred = h.isLegend != 0;
        marks.country = h.birthRegion;
        putHorseIconsCell(k, 1, true, marks, home);
        g_gui->setTableCellText(k, 2, std::to_string(h.age).c_str());
        betcells::icon(kSexIconBase + h.sex, k, 2);
        g_gui->setTableCellText(k, 3, orDashes(h.sireId != 0 ? h.sireName : nullptr));
        g_gui->setTableCellText(k, 4, orDashes(h.damId != 0 ? h.damName : nullptr));
        g_gui->setTableCellText(k, 5, h.breedingText ? h.breedingText : "");
        g_gui->setTableCellText(k, 6, (std::to_string(g_forSalePrices[k]) + unit).c_str());
        // The number behind a text such as 35k; sorted as text, 100k would come before 35k.
        g_gui->setTableCellNumber(k, 7, g_forSalePrices[k]);
    }
    g_gui->drawTable(kSaleTable);
    if (g_forSaleSort != 0) g_gui->setTableSortKey(g_forSaleSort);
}

// Draws the header and the bid panel of the chosen horse. The view is blanked first, so the early
// return, as in punter mode, leaves no horse that can be bid for.
void drawChosenHorse() {
    g_chosenView = HorseView{};
    const std::int32_t horse = chosenHorse();
    if (stablePunterMode() || horse == 0 || !GameFacade::getHorseView(g_chosenView, horse)) return;
    // The header's own button sits at its right end: the panel is wide enough for a long name
    // before it, and the options panel follows it.
    const std::int32_t headerWidth = g_gameWidth > 1024 ? 540 : 450, optionsX = 28 + headerWidth + 12;
    // The panel keeps its distance from the bottom edge: y is 523 at a height of 768 and 655 at
    // 900.
    drawHorseHeaderPanel(horse, 28, 523 + g_gameHeight - 768, headerWidth);
    g_gui->addFramedPanel(kOptionsPanel, 2, optionsX, g_gameHeight - 200, 200, 100, "Options", 255, false);
    g_gui->addTextButton(kButtonBid, optionsX + 10, g_gameHeight - 168, 180, "Bid for this horse");
    g_gui->addTextButton(kButtonDataScreen, optionsX + 10, g_gameHeight - 134, 180, "Data screen");
}

// The sire or dam of the horse of a list row; 0 for none.
std::int32_t parentOfRow(std::int32_t row, bool sire) {
    if (row < 1 || row > g_forSaleCount) return 0;
    HorseView h{};
    if (!GameFacade::getHorseView(h, g_forSaleHorses[row])) return 0;
    return sire ? h.sireId : h.damId;
}

}  // namespace

// Starts a new sale. The flag it sets makes later setups keep this list, which matters because the
// draws would give other horses and prices.
void buildHorsesForSaleList() {
    g_horseSaleOpen = true;
    g_forSaleCount = 0;
    g_forSaleChosen = 0;
    const bool bothCodes = GameFacade::hasFlatRacing() && GameFacade::hasJumpsRacing();
    const std::int32_t home = GameFacade::homeRegion();
    // full() is tested before each horse, so the index raised below stays within the arrays.
    for (std::int32_t i = 1; i <= GameFacade::homeRegionHorseCount() && !full(bothCodes); ++i) {
        HorseView h{};
        if (!GameFacade::getRegionHorseView(h, i, home) || h.id == 0) continue;
        if (!jumpsStoreHorse(h) && !flatYearling(h, bothCodes)) continue;
        ++g_forSaleCount;
        g_forSaleHorses[g_forSaleCount] = h.id;
        g_forSalePrices[g_forSaleCount] = askingPrice(h.id);
    }
    g_forSaleScroll = g_forSaleSort = 0;
}

void removeFromForSaleList(std::int32_t horseId) {
    for (std::int32_t k = 1; k <= g_forSaleCount; ++k) {
        if (g_forSaleHorses[k] != horseId) continue;
        // With 5 entries and k = 2, entries 3 to 5 move to 2 to 4, and slot 5 is cleared below.
        // Horses and prices must move together, as they share the index.
        std::copy(g_forSaleHorses + k + 1, g_forSaleHorses + g_forSaleCount + 1, g_forSaleHorses + k);
        std::copy(g_forSalePrices + k + 1, g_forSalePrices + g_forSaleCount + 1, g_forSalePrices + k);
        g_forSaleHorses[g_forSaleCount] = g_forSalePrices[g_forSaleCount] = 0;
        --g_forSaleCount;
        // The choice is an index, so it has to follow its horse: with entry 4 chosen, taking out
        // entry 2 makes it 3. If the chosen horse itself goes, nothing is chosen.
        if (g_forSaleChosen == k) g_forSaleChosen = 0;
        else if (g_forSaleChosen > k) --g_forSaleChosen;
        return;
    }
}

void horseOptionsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    // Must come before the drawing, since the table and the chosen horse are read from the list.
    if (!g_horseSaleOpen) buildHorsesForSaleList();
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle(guiTextOr(623, "Horses for sale"));
    addHelpButton();
    drawHorsesForSaleTable();
    drawChosenHorse();
    g_gui->addImageButton(kButtonContinue, g_gameWidth - 34, 2, 4, false, 0);
    betcells::restoreFirstRow(kSaleTable, g_forSaleScroll);
    g_renderTarget.endIfActive();
}

ScreenId horseOptionsScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    g_forSaleScroll = g_gui->tableFirstVisibleRow(kSaleTable);
    if (in.button == kButtonContinue || in.key == kKeyBack) {
        // Leaving ends the sale: the current player is set back to the one whose turn it is, and
        // the next entry draws up a new list.
        setCurrentPlayer(turnPlayer());
        g_horseSaleOpen = false;
        return kScreenStableMenu;
    }
    const std::int32_t chosen = chosenHorse();
    if (in.button == kButtonBid && chosen != 0 && g_chosenView.id == chosen) {
        // A refused lot (the auction is full) keeps the horse on the list.
        if (const char* refusal = GameFacade::offerForDailySale(chosen)) {
            betcells::message(refusal);
            return kResultStay;
        }
        // Done after the offer was accepted; it also clears the choice, so the horse cannot be
        // offered from here again.
        removeFromForSaleList(chosen);
        // If the auction has nothing to show, this page is rebuilt without the horse.
        return prepareAuctionScreen() > 0 ? kScreenAuction : kResultRebuild;
    }
    if (in.button == kButtonDataScreen && chosen != 0) {
        g_handOver.id = chosen;
        return kScreenHorseData;
    }
    if (in.table == kSaleTable && in.row >= 1 && in.row <= g_forSaleCount) {
        // Saved before the rebuild or the change of screen below, so setup can put the player's
        // sorting back.
        g_forSaleSort = g_gui->tableSortKey(kSaleTable);
        if (in.column == 1) {
            g_forSaleChosen = in.row;
            return kResultRebuild;
        }
        // Columns 3 and 4 are sire and dam. An unknown parent is 0, and the click then does
        // nothing.
        const std::int32_t parent = in.column == 3 || in.column == 4 ? parentOfRow(in.row, in.column == 3) : 0;
        if (parent != 0) {
            g_handOver.id = parent;
            return kScreenHorseData;
        }
    }
    g_forSaleSort = g_gui->tableSortKey(kSaleTable);
    return kResultStay;
}

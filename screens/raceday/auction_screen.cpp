// Screen 31: the horse auction. The lots are sold one after another in real time: each frame
// the computer trainers bid and the auctioneer calls by the frame timer, and every player bids
// with the +100, +1000 and +10000 buttons of the bidding panel.
#include "screens/raceday/auction_screen.h"

#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "framework/core/KMiscTools.h"
#include "screens/common/horse_header.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/frontend/frontend_state.h"
#include "screens/common/form_card_request.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/raceday/form_runs_table.h"

// This state outlives each rebuild of the screen: prepareAuctionScreen clears the lot fields,
// auctionScreenSetup draws from them, and auctionScreenHandle changes them and returns
// kScreenAuction when the page has to be built anew. g_auctionLot is the lot being sold and
// g_auctionSelectedLot the one shown in the lot panel. While the auction runs the two move
// together; before the start the shown lot follows the mouse.
std::int32_t g_auctionLotCount = 0;
std::int32_t g_auctionLot = 0;
bool g_auctionRunning = false;
bool g_auctionLotClosed = false;
std::int32_t g_auctionSelectedLot = 0;
std::int32_t g_auctionHorse = 0;
std::uint32_t g_auctionNow = 0;
bool g_auctionBlink = false;
std::uint32_t g_auctionBlinkTime = 0;
std::uint32_t g_auctionHoverTime = 0;
std::int32_t g_auctionLotsScroll = 0;
// Working copy of one lot, overwritten by each successful loadLot. Code that reads bids or the
// reserve from it has to load the right lot first, because the lot panel loads the selected lot
// while the bidding loads the current one.
AuctionLotView g_auctionLotView{};
bool g_horseSaleOpen = false;
std::uint32_t (*g_auctionTimer)() = KMiscTools::getMilliseconds;
std::int32_t g_auctionFormCount = 0;

namespace {

constexpr std::int32_t kBidSteps[3] = {100, 1000, 10000};
constexpr std::int32_t kPanelX = 33, kPanelY = 596, kPanelWidth = 910, kPanelHeight = 164;
// Player p's column starts at 212 + 124 * (p - 1), so player 3 bids at x = 460. The 110-wide
// buttons then leave a gap of 14 before the next column.
constexpr std::int32_t kPlayerPanelX = 212, kPlayerPanelPitch = 124;
constexpr std::int32_t kLotPanelX = 35, kLotPanelY = 90;
constexpr std::int32_t kResultStyle = 2, kRefusalStyle = 3;
// Both times are compared with a strict greater-than: the picture flips at 601 ms, not at 600.
constexpr std::uint32_t kBlinkMs = 600, kHoverRestMs = 500;
constexpr std::int32_t kNameColumn = 2;
constexpr std::int32_t kControlWidth = 150, kControlsY = 330, kLotsTableX = 427;
constexpr std::int32_t kBidButtonHeight = 26;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::int32_t kLotFormY = 415, kLotFormWidth = 880, kLotFormTitleWidth = 353;

// Set by the first running frame and not cleared afterwards. Without it the first blink would be
// measured from time 0 and flip at once.
bool blinkTimeSet = false;

// Bottom-anchored: the panel moves down with the screen's extra height.
std::int32_t panelY() { return kPanelY + (g_gameHeight - 768); }
// The model's auction clock counts whole seconds, so several frames share one value: 12,750 ms
// gives 12. It reads g_auctionNow, which must be refreshed before a call that passes the clock on.
std::int32_t clockSeconds() { return static_cast<std::int32_t>(g_auctionNow / 1000u); }
bool wideLayout() { return g_gameWidth != 1024; }
// Index into the per-code arrays of a HorseView: 0 picks the flat figures, 1 the jumps figures.
// Toggle values other than 1 count as flat.
std::int32_t code() { return g_codeToggle == 1 ? 1 : 0; }

std::string money(std::int32_t amount) { return std::string(GameFacade::currencySymbol()) + std::to_string(amount); }

// Loads lot n into the lot record; a lot that fails to load leaves the record as it was.
bool loadLot(std::int32_t n) {
    // Loading into a local first is what keeps g_auctionLotView intact when the facade refuses the
    // lot.
    AuctionLotView v{};
    if (!GameFacade::gameRunning() || !GameFacade::auctionLotView(n, &v)) return false;
    g_auctionLotView = v;
    return true;
}

// Clears the output before the lookup, so callers that ignore the result still test null name and
// text pointers instead of values left from another horse.
bool horseView(HorseView& out, std::int32_t horse) {
    out = HorseView{};
    return GameFacade::gameRunning() && horse != 0 && GameFacade::getHorseView(out, horse);
}

// Sets all three bid buttons of every player to one state. The buttons must have been added by
// drawAuctionButtons beforehand, and the id formula has to stay the inverse of bidButtonPlayer.
void setBidButtons(std::int32_t state) {
    for (std::int32_t p = 1; p <= playerCount(); ++p)
        for (std::int32_t k = 0; k < 3; ++k) g_gui->setButtonState(kFirstBidButton + 3 * (p - 1) + k, state);
}

// Buttons run in threes from kFirstBidButton, the remainder giving the step and the quotient the
// player. Button 112 has offset 4: remainder 1 is the +1000 step and 4 / 3 + 1 is player 2. Ids
// before the first button, of another step or of a player not in the game give 0.
std::int32_t bidButtonPlayer(std::int32_t button, std::int32_t step) {
    const std::int32_t offset = button - kFirstBidButton;
    if (offset < 0 || offset % 3 != step) return 0;
    const std::int32_t player = offset / 3 + 1;
    return player <= playerCount() && player <= kMaxPlayers ? player : 0;
}

ScreenId auctionEndScreen() { return g_horseSaleOpen ? kScreenHorseOptions : kScreenAfterDay; }

// The auction's end: the model decides the day's lots once.
ScreenId endAuction() {
    // The view is read for the effect of the call, not for its contents, which are dropped here.
    AuctionLotsView lots{};
    if (GameFacade::gameRunning()) GameFacade::readAuctionLots(&lots);
    g_auctionRunning = false;
    return auctionEndScreen();
}

void buildAuctionLotsTable() {
    if (g_auctionLotCount <= 0) return;
    const bool wide = wideLayout();
    g_gui->setFont(17);
    g_gui->addTable(kAuctionLotsTable, 2, 1, kLotsTableX, 110, wide ? 770 : 520, 210, g_auctionLotCount, 9, g_tableRowHeights[6], 0,
                    false, 0, 0, 255, 0, 0, true, 0);
    g_gui->setTableCaption(guiTextOr(473, "Lots for sale"), 0, false);
    struct Column {
        std::int32_t width, wideWidth, tip, text;
        const char* header;
    };
    // Width 0 hides a column, which is how the narrow layout drops Form, Season and Course. The
    // visible widths add up to 485 of the table's 520 pixels, and to 739 of 770 in the wide
    // layout, so a widened column has to stay within that slack.
    const Column columns[9] = {{0, 60, 0, 183, "Form"},      {145, 145, 90, 152, "Horse"},  {40, 40, 94, 190, "Age"},
                               {0, 124, 74, 195, "Season"},  {134, 134, 95, 196, "Career"}, {0, 70, 96, 197, "Course"},
                               {75, 75, 0, 200, "Rating"},   {75, 75, 256, 471, "Reserve"}, {16, 16, 44, 225, ""}};
    for (std::int32_t c = 1; c <= 9; ++c) {
        const Column& col = columns[c - 1];
        const std::int32_t width = wide ? col.wideWidth : col.width;
        // The horse's name reacts to the mouse only in the ordinary auction; when the lots come
        // from the horse sale it gets neither the highlight nor the tip.
        const bool name = c == kNameColumn && !g_horseSaleOpen;
        // The fixed false after the hover flag keeps the columns unsortable. Row n therefore stays
        // lot n, and hoverLot and the click handling use the row number directly as the lot
        // number.
        g_gui->defineTableColumn(c, width, kWhite, name, false, c == kNameColumn && g_horseSaleOpen ? 0 : col.tip, 0, true,
                                 width > 0, 0, 0, 0);
        g_gui->setTableCellText(0, c, width > 0 ? guiTextOr(col.text, col.header) : "");
    }
    const std::int32_t k = code();
    for (std::int32_t n = 1; n <= g_auctionLotCount; ++n) {
        AuctionLotView lot{};
        // A lot or horse that can't be read leaves its row blank instead of moving the later lots
        // up, which would break the match of row and lot number.
        if (!GameFacade::auctionLotView(n, &lot)) continue;
        HorseView h{};
        if (!horseView(h, lot.horseId)) continue;
        if (wide) g_gui->setTableCellText(n, 1, k == 0 ? h.flatForm : h.jumpsForm);
        g_gui->setTableCellText(n, 2, h.name ? h.name : "");
        g_gui->setTableCellNumber(n, 3, h.age);
        g_gui->setTableCellText(n, 3, std::to_string(h.age).c_str());
        const std::string prize = money(h.prizeMoney[k]);
        if (wide)
            g_gui->setTableCellText(
                n, 4, (std::to_string(h.wins[k + 2]) + "/" + std::to_string(h.runs[k + 2]) + "  " + prize).c_str());
        // Wins come before runs, then the prize money: 3 wins in 12 runs reads 3/12. Entries k of
        // the arrays are the career figures, entries k + 2 the season's.
        g_gui->setTableCellText(n, 5, (std::to_string(h.wins[k]) + "/" + std::to_string(h.runs[k]) + "  " + prize).c_str());
        g_gui->setTableCellText(n, 7, std::to_string(h.officialRating[k]).c_str());
        g_gui->setTableCellText(n, 8, money(lot.reserve).c_str());
    }
    g_gui->drawTable(kAuctionLotsTable);
    // The rebuilt table starts at its top, so the row that hoverLot saved is scrolled back to
    // here, once the table is drawn.
    betcells::restoreFirstRow(kAuctionLotsTable, g_auctionLotsScroll);
}

void drawAuctionLotPanel(std::int32_t x, std::int32_t y) {
    // A negative y asks for the standard place, 35, 90. The header then gets 427 - 35 - 8 = 384
    // pixels, which ends it just before the lots table.
    if (y < 0) {
        x = kLotPanelX;
        y = kLotPanelY;
    }
    HorseView h{};
    horseView(h, g_auctionHorse);
    // The reserve drawn below comes from the lot record, so the selected lot must be loaded before
    // it.
    loadLot(g_auctionSelectedLot);
    drawHorseHeaderPanel(g_auctionHorse, x, y, kLotsTableX - x - 8);
    // The lot panel's horse has no race table here.
    g_gui->setButtonState(kButtonHorseRaceTable, 0);
    g_gui->drawImage("gfx//misc//auctioninfo1.png", 160, x - 4, y + 242, 0, 255, 255, 255, nullptr, false);
    g_gui->setFont(17);
    g_gui->drawTextAt(guiTextOr(471, "Reserve"), x + 4, y + 245);
    g_gui->drawTextAt(money(g_auctionLotView.reserve).c_str(), x + 100, y + 245);
    g_gui->drawTextAt(guiTextOr(472, "Breeding"), x + 4, y + 262);
    if (h.breedingText) g_gui->drawTextAt(h.breedingText, x + 100, y + 262);
}

void buildLotFormTable() {
    HorseView h{};
    if (!horseView(h, g_auctionHorse)) return;
    const std::int32_t mode = g_gui->screenClass();
    // The height follows the screen class: 105 for class 1, 420 for class 2 and 150 for the
    // others.
    const std::int32_t height = mode == 1 ? 105 : mode == 2 ? 420 : 150;
    std::string caption = guiTextOr(265, "Form book");
    const char* date = GameFacade::formBookDateText();
    // The "since" part is left out when the form book has no date text.
    if (date && date[0]) caption += std::string(" (") + guiTextOr(266, "since") + " " + date + ")";
    caption += std::string(" ") + guiTextOr(267, "for") + " " + (h.name ? h.name : "");
    g_auctionFormCount =
        formruns::buildTable({kLotFormTable, kPanelX, kLotFormY, kLotFormWidth, height, kLotFormTitleWidth}, h, caption.c_str());
}

void drawAuctionButtons() {
    // Text buttons: the data folder has no pictures for these three.
    // Under the lots table, clear of the lot panel and the bidding panel.
    const std::int32_t left = kLotsTableX;
    // The start button is active only before the auction and the sell button only during it.
    // Ending is possible at both times, and the handler then sells the lots without showing the
    // bidding.
    const struct {
        std::int32_t id;
        const char* label;
        bool active;
    } controls[3] = {{kButtonAuctionStart, "Start auction", !g_auctionRunning},
                     {kButtonAuctionSellLot, "Sell this lot", g_auctionRunning},
                     {kButtonAuctionFinish, "End auction", true}};
    for (std::int32_t k = 0; k < 3; ++k)
        if (GuiButton* b = g_gui->addTextButton(controls[k].id, left + (kControlWidth + 10) * k, kControlsY, kControlWidth,
                                                controls[k].label))
            b->state = controls[k].active ? 4 : 2;
    const std::string sign = GameFacade::currencySymbol();
    for (std::int32_t p = 1; p <= playerCount() && p <= kMaxPlayers; ++p) {
        const std::int32_t x = kPlayerPanelX + kPlayerPanelPitch * (p - 1);
        if (g_auctionRunning)
            g_gui->addImage("gfx//misc//aucmultipan.png", 9 + p, 255, x - 6, panelY() + 64, 4, false, 0, 1.0f, nullptr,
                            false);
        for (std::int32_t k = 0; k < 3; ++k) {
            const std::string label = "+" + sign + std::to_string(kBidSteps[k]);
            // The three steps stand 28 pixels apart and are 26 high, so the last ends at panelY()
            // + 148, just above the player's name at + 150. They start in state 1;
            // auctionScreenSetup switches them to 4 once a lot is being sold.
            GuiButton* b = g_gui->addTextButton(kFirstBidButton + 3 * (p - 1) + k, x, panelY() + 66 + 28 * k, 110,
                                                label.c_str());
            if (b) {
                b->state = 1;
                b->height = kBidButtonHeight;
            }
        }
    }
}

// Ends the bidding on the current lot and shows its result. It reads g_auctionLotView without
// loading it, so the caller must have loaded the final bid. Setting g_auctionLotClosed stops the
// clock calls in runAuctionFrame and the blinking, and makes the next frames wait for the message
// to be closed.
void announceLotResult() {
    g_auctionBlink = true;
    g_auctionLotClosed = true;
    setBidButtons(2);
    const AuctionLotView& lot = g_auctionLotView;
    std::string text;
    // A sale needs a bidder and a bid that reaches the reserve, equality included: with a reserve
    // of 5,000 a best bid of 5,000 sells and 4,900 does not.
    if (lot.bidderTrainerId != 0 && lot.bestBid >= lot.reserve) {
        HorseView h{};
        horseView(h, lot.horseId);
        text = std::string(h.name ? h.name : "") + " " + guiTextOr(480, "sold to") + " " +
               GameFacade::trainerName(lot.bidderTrainerId) + " " + guiTextOr(267, "for") + " " + money(lot.bestBid);
    } else {
        text = guiTextOr(481, "Not sold: the reserve was not reached.");
    }
    g_gui->showMessage(text.c_str(), kResultStyle, 0, 0);
}

// Runs the auctioneer's clock on a second at a time until the current lot is decided.
void closeAuctionLot() {
    if (!g_auctionRunning || g_auctionLotClosed || !GameFacade::gameRunning()) return;
    // A local copy runs ahead while g_auctionNow stays at the real time, so the next lot starts on
    // the true clock.
    std::int32_t clock = clockSeconds();
    // A null call from the auctioneer means the lot is decided. The trainers still get their turn
    // in every simulated second, so a lot closed this way can go on rising. The guard ends the
    // loop after 3,600 seconds if no decision comes.
    for (std::int32_t guard = 0; guard < 3600 && GameFacade::auctioneerTick(clock) != nullptr; ++guard) {
        ++clock;
        loadLot(g_auctionLot);
        GameFacade::auctionTick(clock);
    }
    loadLot(g_auctionLot);
}

// One frame of the running auction; true when the current lot is finished and the next is due.
bool runAuctionFrame() {
    if (!blinkTimeSet) {
        g_auctionBlinkTime = g_auctionTimer();
        blinkTimeSet = true;
    }
    g_auctionNow = g_auctionTimer();
    const char* call = nullptr;
    // The trainers bid before the auctioneer calls, so his call already takes this second's bids
    // into account. The second load brings those bids into the record for the texts below. A
    // closed lot gets no more ticks.
    if (!g_auctionLotClosed) {
        loadLot(g_auctionLot);
        GameFacade::auctionTick(clockSeconds());
        call = GameFacade::auctioneerTick(clockSeconds());
        loadLot(g_auctionLot);
    }
    // A reference, not a copy: the texts follow whatever loadLot last put into the record.
    const AuctionLotView& lot = g_auctionLotView;
    const std::int32_t x = kPanelX + 12, y = panelY() + 6;
    g_gui->setFont(17);
    const std::string line = std::string(guiTextOr(474, "Lot")) + " " + std::to_string(g_auctionLot) + ": " +
                             guiTextOr(475, "Current bid") + ": " + money(lot.bestBid);
    g_gui->drawTextAt(line.c_str(), x, y + 22);
    if (lot.bidderTrainerId != 0) {
        const std::string top = std::string(guiTextOr(476, "Top bidder")) + ": " +
                                GameFacade::trainerName(lot.bidderTrainerId) + "  (" + money(lot.bestBid) + ")";
        g_gui->drawTextAt(top.c_str(), x + 420, y + 22);
    } else {
        g_gui->drawTextAt(guiTextOr(477, "No bids yet"), x + 420, y + 22);
    }
    if (!g_horseSaleOpen && lot.sellerTrainerName[0] != '\0') {
        const std::string seller = std::string(guiTextOr(478, "Seller")) + ": " + lot.sellerTrainerName;
        g_gui->drawTextAt(seller.c_str(), x + 420, y + 44);
    }
    bool finished = false;
    if (!g_auctionLotClosed) {
        if (call != nullptr) {
            g_gui->setFont(13);
            g_gui->drawTextAt(guiTextOr(435, "Auctioneer:"), x, y + 44);
            g_gui->drawTextAt(call, x + 110, y + 44);
        } else {
            // No call means the lot has just been decided. The result is announced once, because
            // the closed flag sends later frames into the other branch.
            announceLotResult();
        }
    } else {
        g_gui->setFont(13);
        const std::string sold = std::string(guiTextOr(480, "sold to")) + " " +
                                 (lot.bidderTrainerId != 0 ? GameFacade::trainerName(lot.bidderTrainerId) : "-");
        g_gui->drawTextAt(guiTextOr(435, "Auctioneer:"), x, y + 44);
        g_gui->drawTextAt(sold.c_str(), x + 110, y + 44);
        // The open result message holds the auction up; once it is closed both lot numbers advance
        // together. After the last of 5 lots g_auctionLot becomes 6, by which the handler knows
        // that the auction is over.
        if (g_gui->noMessageOpen()) {
            ++g_auctionLot;
            ++g_auctionSelectedLot;
            g_auctionLotClosed = false;
            finished = true;
        }
    }
    g_gui->setFont(17);
    for (std::int32_t p = 1; p <= playerCount() && p <= kMaxPlayers; ++p) {
        const std::int32_t trainer = GameFacade::playerTrainerId(p);
        if (trainer != 0)
            g_gui->drawTextAt(GameFacade::trainerName(trainer), kPlayerPanelX + kPlayerPanelPitch * (p - 1),
                              panelY() + 150);
    }
    g_gui->setImageMode(4, g_auctionBlink ? 4 : 0);
    // Unsigned subtraction gives the right interval even when the millisecond timer wraps round to
    // 0. A closed lot keeps the state that announceLotResult set.
    if (!g_auctionLotClosed && g_auctionNow - g_auctionBlinkTime > kBlinkMs) {
        g_auctionBlink = !g_auctionBlink;
        g_auctionBlinkTime = g_auctionNow;
    }
    return finished;
}

void showLot(std::int32_t n) {
    // The shown horse changes only when the lot could be loaded, so the panel doesn't lose its
    // horse on a failure.
    if (loadLot(n)) g_auctionHorse = g_auctionLotView.horseId;
}

// Resting on a lot's name shows that lot once the mouse has stayed 500 ms past the last change.
ScreenId hoverLot(const FrameInput& in) {
    // A click in a table is left to the handler, which calls this function first and would
    // otherwise rebuild before it acted on the click.
    if (g_auctionRunning || in.hoverTable != kAuctionLotsTable || in.table != 0) return kResultStay;
    const std::int32_t row = in.row;
    if (row < 1 || row > g_auctionLotCount || in.column != kNameColumn) return kResultStay;
    if (row == g_auctionSelectedLot) {
        // Staying on the lot already shown keeps restarting the wait. Leaving it at 10,000 ms,
        // another row is taken from 10,501 ms on; crossing further rows in between doesn't restart
        // the time.
        g_auctionHoverTime = g_auctionNow;
        return kResultStay;
    }
    if (g_auctionNow - g_auctionHoverTime <= kHoverRestMs) return kResultStay;
    g_auctionHoverTime = g_auctionNow;
    g_auctionSelectedLot = row;
    showLot(row);
    // Saved before the rebuild, which would otherwise show the table from its first row.
    g_auctionLotsScroll = g_gui->tableFirstVisibleRow(kAuctionLotsTable);
    return kScreenAuction;
}

}  // namespace

std::int32_t bidButtonPlayer100(std::int32_t button) { return bidButtonPlayer(button, 0); }
std::int32_t bidButtonPlayer1000(std::int32_t button) { return bidButtonPlayer(button, 1); }
std::int32_t bidButtonPlayer10000(std::int32_t button) { return bidButtonPlayer(button, 2); }

std::int32_t prepareAuctionScreen() {
    g_auctionLotCount = GameFacade::gameRunning() ? GameFacade::auctionLotCount() : 0;
    // The auction day is opened only when there are lots to sell.
    if (g_auctionLotCount > 0) GameFacade::openAuctionDay();
    g_auctionHorse = 0;
    g_auctionRunning = false;
    // Lot 0 means that nothing has been put up yet; the End auction button relies on it to start
    // lot 1 itself.
    g_auctionLot = 0;
    g_auctionLotClosed = false;
    g_auctionSelectedLot = 0;
    g_auctionLotsScroll = 0;
    return g_auctionLotCount;
}

void auctionScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    addHelpButton();
    if (g_auctionRunning) g_gui->setButtonState(kButtonHelp, 2);
    if (playerCount() == 1) drawScreenHeader(true, false, false, 0);
    else drawHeaderWithPlayers();
    char subtitle[32];
    std::snprintf(subtitle, sizeof subtitle, "(%i lots)", GameFacade::auctionLotCount());
    drawTitleWithSubtitle(subtitle, "Auction");
    buildAuctionLotsTable();
    if (g_auctionHorse != 0) {
        drawAuctionLotPanel(-1, -1);
        buildLotFormTable();
    }
    if (g_auctionRunning)
        g_gui->drawFramedPanel(2, kPanelX, panelY(), kPanelWidth, kPanelHeight, "Auction in progress", 255, false);
    drawAuctionButtons();
    if (g_auctionRunning) {
        // Every setup during a running auction puts the current lot up at the present second. The
        // handler therefore asks for a rebuild then only when a new lot begins; one in the middle
        // of a lot would start it again.
        g_auctionNow = g_auctionTimer();
        GameFacade::startAuctionLot(clockSeconds(), g_auctionLot);
        // Has to follow drawAuctionButtons, which creates these buttons in state 1.
        setBidButtons(4);
    }
}

ScreenId auctionScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    g_auctionNow = g_auctionTimer();
    // The running lot is advanced before any input is looked at, so a click in the frame that
    // moves on to the next lot is dropped.
    if (g_auctionRunning && runAuctionFrame()) {
        if (g_auctionLot > g_auctionLotCount) return endAuction();
        showLot(g_auctionLot);
        return kScreenAuction;
    }
    const FrameInput& in = g_frameInput;
    if (const ScreenId hovered = hoverLot(in); hovered != kResultStay) return hovered;
    if (in.button == kButtonAuctionStart && !g_auctionRunning) {
        g_auctionRunning = true;
        // The setup that follows puts lot 1 up with the model; here only the lot numbers and the
        // shown horse are set.
        g_auctionLot = g_auctionSelectedLot = 1;
        showLot(1);
        return kScreenAuction;
    }
    if (in.table == kAuctionLotsTable && in.column == kNameColumn && !g_auctionRunning && in.row >= 1 &&
        in.row <= g_auctionLotCount) {
        // Read into a local view, so opening a horse's page doesn't replace the lot record.
        AuctionLotView lot{};
        if (GameFacade::auctionLotView(in.row, &lot) && lot.horseId != 0) {
            g_handOver.id = lot.horseId;
            return kScreenHorseData;
        }
    }
    if (in.table == kLotFormTable && !g_auctionRunning && in.row >= 1 && g_auctionHorse != 0) {
        if (in.column == formruns::kTitleColumn || in.column == formruns::kCardColumn) {
            loadLot(g_auctionSelectedLot);
            requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(g_auctionHorse)),
                            formruns::rowCard(kLotFormTable, in.row));
            // Both the card and the row's position in the form book are handed over, so the form
            // card screen can tell which run was chosen.
            g_handOver.row = formruns::rowPosition(kLotFormTable, in.row);
            clearCodeFilter();
            return kScreenFormCard;
        }
        // A run's replay link opens nothing: no race view plays a past run.
        if (in.column == formruns::kReplayColumn) return kResultStay;
    }
    for (std::int32_t k = 0; k < 3; ++k) {
        const std::int32_t player = bidButtonPlayer(in.button, k);
        if (player == 0 || !g_auctionRunning || g_auctionLotClosed) continue;
        // A bid is the newest best bid plus the button's step: 5,000 and +1000 offer 6,000.
        // Loading just before keeps the offer from resting on an outdated price, and loading again
        // afterwards brings the accepted bid into the record.
        loadLot(g_auctionLot);
        if (const char* refused = GameFacade::auctionBid(player, g_auctionLotView.bestBid + kBidSteps[k], clockSeconds()))
            g_gui->showMessage(refused, kRefusalStyle, 0, 0);
        loadLot(g_auctionLot);
        return kResultStay;
    }
    if (in.button == kButtonAuctionFinish) {
        // Ending before the start still has to sell lot 1, and closeAuctionLot does nothing unless
        // the auction is running, so the lot is put up here first.
        if (g_auctionLot == 0) {
            g_auctionRunning = true;
            g_auctionLot = 1;
            GameFacade::startAuctionLot(clockSeconds(), 1);
        }
        closeAuctionLot();
        // The current lot is settled at this point, either just now or earlier with its result
        // still showing. The remaining lots, from the next one on, are hammered without a clock,
        // and their results are not shown.
        g_auctionLotClosed = false;
        int result[4] = {};
        for (std::int32_t n = g_auctionLot + 1; n <= g_auctionLotCount; ++n) GameFacade::hammerLot(n, result);
        return endAuction();
    }
    // An open message, such as a refused bid, must be closed before the lot can be sold this way.
    if (in.button == kButtonAuctionSellLot && g_auctionRunning && !g_auctionLotClosed && g_gui->noMessageOpen()) {
        closeAuctionLot();
        // Works on the final bid that closeAuctionLot has just loaded; swapping the two calls
        // would announce the state before the last bids.
        announceLotResult();
        return kResultStay;
    }
    return kResultStay;
}

// Screen 18: the chart of cash and stable value, the running costs, the transactions from the
// ledger and the bank loan panel where a loan is quoted and taken.
#include "screens/stable/finance_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/stable_tabs.h"

// Draws the player's money: a chart of cash and stable value, the weekly costs, the ledger and a
// loan panel, and handles the loan request. The setup pass first loads the trainer and stable
// views, which the drawing helpers then read from shared state. A typed amount is limited by the
// handle pass and kept in g_loanRequest, the next setup draws a quote for it, and the button drawn
// with that quote takes the loan. The request returns to 0 once a loan is granted.
std::int32_t g_loanRequest = 0;
// The number of chart points, current figures included; 0 when the setup pass shows no chart.
// drawFinanceChart reads it, so it must be set before the call.
std::int32_t g_financePoints = 0;

namespace {

constexpr std::int32_t kTransactionsTable = 1, kCostsTable = 2, kLoanTable = 3, kBalanceTable = 5, kChartTable = 6;
// The chart's caption stands clear below the stable tabs' strip.
constexpr std::int32_t kChartTop = 154;
constexpr std::int32_t kTransactionRows = 22;   // the ledger's lines, blank ones, then the total
constexpr std::int32_t kLoanField = 1;
constexpr std::int32_t kButtonTakeLoan = 232, kButtonReleaseClaimer = 93;
constexpr std::int32_t kLargestRequest = 999999;
constexpr std::uint32_t kCashColour = 0xFF00FFFF, kValueColour = 0xFF0000FF, kDebitColour = 0xFF5A0000;

StableView g_stableView{};

const char* currency() { return GameFacade::currencySymbol(); }

// The sign goes before the currency symbol, and the amount is printed without its own sign so it
// does not appear twice. With plusForZero unset, 0 gets a minus like a debit; the ledger's total
// sets it, so an even total reads with a plus.
std::string signedMoney(std::int64_t amount, bool plusForZero) {
    char text[48];
    const bool plus = plusForZero ? amount >= 0 : amount > 0;
    std::snprintf(text, sizeof text, "%s%s%lld", plus ? "+" : "-", currency(), static_cast<long long>(std::llabs(amount)));
    return text;
}

// Valid only once getPlayerView has filled g_trainerView, which the setup pass does before any
// drawing that needs the id.
std::int32_t trainerId() { return g_trainerView.id; }

void text(const char* s, std::int32_t x, std::int32_t y) { g_gui->drawTextAt(s, x, y); }

// A series' line with its two shadows below it.
void seriesLine(float x1, float y1, float x2, float y2, std::uint32_t colour) {
    // The shadows go first so the coloured line lies on top of them.
    g_gui->drawLine(x1 + 1, y1 + 1, x2 + 1, y2 + 1, 0, 0, 0, 0.4f);
    g_gui->drawLine(x1 + 2, y1 + 2, x2 + 2, y2 + 2, 0, 0, 0, 0.25f);
    g_gui->drawLinePacked(x1, y1, x2, y2, colour);
}

// The unit follows the highest value of the chart and not the label's own value, so all labels of
// one axis share it. With a highest of 500000, the value 250000 gives 250000 / 1000 + 1 and reads
// 251k.
std::string axisLabel(std::int64_t value, std::int64_t highest) {
    char s[32];
    if (highest < 100000) std::snprintf(s, sizeof s, "%lld", static_cast<long long>(value + 1));
    else if (highest < 10000000) std::snprintf(s, sizeof s, "%lldk", static_cast<long long>(value / 1000 + 1));
    else std::snprintf(s, sizeof s, "%lldm", static_cast<long long>(value / 1000000 + 1));
    return s;
}

// Row of the costs table: a label and the stable's amount.
void costRow(std::int32_t row, const char* label, std::int32_t amount) {
    char s[48];
    std::snprintf(s, sizeof s, "%s%i", currency(), amount);
    g_gui->setTableCellText(row, 1, label, kCostsTable);
    g_gui->setTableCellText(row, 2, s, kCostsTable);
}

void drawCostsTable(std::int32_t top) {
    const StableView& v = g_stableView;
    // The height ends the table 145 pixels above the window's bottom, clear of the balance and
    // loan frames that start at 120.
    g_gui->addTable(kCostsTable, 2, 1, 15, top, 290, g_gameHeight - top - 145, 24, 2, 20, 0, false, 0, 0, 255, 0, 0, true, 0);
    g_gui->setTableCaption(guiTextOr(323, "Running costs (per week)"), 0, false);
    g_gui->defineTableColumn(1, 210, 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
    g_gui->defineTableColumn(2, 80, 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
    g_gui->setTableCellText(0, 1, "Item", kCostsTable);
    g_gui->setTableCellText(0, 2, "Amount", kCostsTable);
    // Rows are handed out by a running counter, so a cost that is left out at zero closes up
    // instead of leaving a gap.
    std::int32_t row = 1;
    char staff[64];
    // The translated text is used as the format string, so each translation must keep exactly one
    // %i for the staff count; the location line below needs its one %s in the same way.
    std::snprintf(staff, sizeof staff, guiTextOr(324, "Staff wages (%i staff)"), v.capA);
    costRow(row++, staff, v.stableValues[4]);
    costRow(row++, guiTextOr(325, "Stable boxes"), v.stableValues[0]);
    if (v.valueD != 0) costRow(row++, guiTextOr(326, "Vet bills"), v.valueD);
    costRow(row++, "Council Tax", v.stableValues[3]);
    char location[96];
    std::snprintf(location, sizeof location, guiTextOr(327, "Location (%s)"), guiTextOr(261, "standard"));
    costRow(row++, location, v.stableValues[2]);
    costRow(row++, guiTextOr(328, "Running of the yard"), v.stableValues[1]);
    costRow(row++, guiTextOr(329, "Horse care"), v.stableValues[5]);
    costRow(row++, guiTextOr(330, "Sundries"), v.stableValues[6]);
    costRow(row++, guiTextOr(331, "Other expenses"), v.valuesC[0]);
    if (v.valuesC[1] != 0) costRow(row++, guiTextOr(332, "External services"), v.valuesC[1]);
    // Leaves one blank line above the total. With both optional costs absent the items fill rows 1
    // to 8 and the total stands in row 10; with both present it stands in row 12.
    ++row;
    // The total is the view's own upkeep figure and is not added up from the rows above, so a row
    // added here does not change it.
    costRow(row++, guiTextOr(335, "Total"), v.upkeep);
    g_gui->drawTable(kCostsTable);
}

// The transactions are the ledger's lines, newest last.
void drawTransactions(std::int32_t top) {
    const std::int32_t count = GameFacade::ledgerEntryCount(currentPlayer());
    // Two rows beyond the entries hold a blank line and the total. With 5 entries the table keeps
    // 22 rows and the total is in row 22; with 30 it grows to 32 rows.
    const std::int32_t rows = std::max(count + 2, kTransactionRows);
    g_gui->addTable(kTransactionsTable, 2, 1, 328, top, 500, g_gameHeight - top - 145, rows, 3, 20, 0, false, 0, 0, 255, 0,
                    0, true, 0);
    g_gui->setTableCaption(guiTextOr(338, "Recent transactions"), 0, false);
    const std::int32_t widths[3] = {110, 290, 111};   // room for a full date
    const std::int32_t headers[3] = {293, 339, 340};
    const char* fallbacks[3] = {"Date", "Description", "Amount"};
    for (std::int32_t c = 1; c <= 3; ++c) {
        g_gui->defineTableColumn(c, widths[c - 1], 0xFFFFFFFF, false, false, 0, 0, true, true, 0, 0, 0);
        g_gui->setTableCellText(0, c, guiTextOr(headers[c - 1], fallbacks[c - 1]), kTransactionsTable);
    }
    // Summed in 64 bits from the lines that could be read; an entry that fails leaves its row
    // blank and adds nothing.
    std::int64_t total = 0;
    for (std::int32_t k = 1; k <= count; ++k) {
        GameFacade::LedgerLine line{};
        if (!GameFacade::ledgerEntry(currentPlayer(), k, &line)) continue;
        const std::int64_t amount = static_cast<std::int64_t>(line.amount);
        total += amount;
        g_gui->setTableCellText(k, 1, line.date, kTransactionsTable);
        g_gui->setTableCellText(k, 2, line.text ? line.text : "", kTransactionsTable);
        g_gui->setTableCellText(k, 3, signedMoney(amount, false).c_str(), kTransactionsTable);
        // Uses the same split as signedMoney without plusForZero, so the amounts in the debit
        // colour are exactly those shown with a minus.
        if (amount <= 0) g_gui->setTableCellColour(k, 3, kDebitColour);
    }
    if (count == 0) g_gui->setTableCellText(2, 1, guiTextOr(341, "No transactions yet"), kTransactionsTable);
    g_gui->setTableCellText(rows, 2, guiTextOr(342, "Total"), kTransactionsTable);
    g_gui->setTableCellText(rows, 3, signedMoney(total, true).c_str(), kTransactionsTable);
    g_gui->drawTable(kTransactionsTable);
    // A ledger longer than the table's rows shows its newest lines and the total; a short one is
    // read from its first line, which the end scroll would hide above the shown part.
    if (count + 2 > kTransactionRows) g_gui->scrollTableToEnd(kTransactionsTable);
}

// An opening figure of 0 counts as nothing to show, as does a failed call. drawBalancePanel
// repeats both tests, so the frame and its figures appear or stay away together.
bool balanceShown() {
    std::int64_t first = 0;
    return GameFacade::balanceFigures(currentPlayer(), &first, nullptr, nullptr) && first != 0;
}

void drawBalanceFrame() {
    if (!balanceShown()) return;
    g_gui->addTable(kBalanceTable, 2, 1, 15, g_gameHeight - 120, 270, 80, 1, 1, 20, 0, false, 0, 0, 255, 0, 0, false, 0);
    g_gui->setTableCaption(guiTextOr(368, "Balance"), 0, false);
    g_gui->drawTable(kBalanceTable);
}

// The cash before the week's transactions, the cash now and the change; on the offscreen canvas.
void drawBalancePanel() {
    std::int64_t first = 0, second = 0, change = 0;
    if (!GameFacade::balanceFigures(currentPlayer(), &first, &second, &change) || first == 0) return;
    const std::int32_t h = g_gameHeight;
    char s[128];
    g_gui->setFont(17);
    std::snprintf(s, sizeof s, "%s  %s%lld", guiTextOr(369, "Opening balance:"), currency(), static_cast<long long>(first));
    text(s, 25, h - 114);
    std::snprintf(s, sizeof s, "%s %s%lld", guiTextOr(370, "Current balance:"), currency(), static_cast<long long>(second));
    text(s, 25, h - 98);
    // Only a rise needs its plus written out; a fall brings its minus with the number, after the
    // currency symbol.
    std::snprintf(s, sizeof s, change > 0 ? "%s     +%s%lld" : "%s     %s%lld", guiTextOr(371, "Change:"), currency(),
                  static_cast<long long>(change));
    text(s, 25, h - 73);
}

void drawLoanFrame() {
    g_gui->addTable(kLoanTable, 2, 1, 328, g_gameHeight - 120, 500, 80, 1, 1, 20, 0, false, 0, 0, 255, 0, 0, false, 0);
    g_gui->setTableCaption("Bank Loan", 0, false);
    g_gui->drawTable(kLoanTable);
}

// The loan panel's texts and the request field; drawn on the offscreen canvas.
void drawLoanPanel() {
    const std::int32_t h = g_gameHeight;
    char s[160];
    GameFacade::LoanRecord loan{};
    // A running loan replaces the request form: the return below leaves out the field and the
    // button, so no second loan can be asked for from this panel.
    if (GameFacade::loanRecord(trainerId(), &loan)) {
        g_gui->setFont(16);
        // What is still owed is payments left times the monthly sum: 10 left at 200 gives 2000.
        // The term's total further down uses the full number of payments instead.
        std::snprintf(s, sizeof s, "Monthly payments left: %i  (Total of %s%i)", loan.paymentsLeft, currency(),
                      loan.paymentsLeft * loan.monthly);
        text(s, 338, h - 115);
        g_gui->setFont(17);
        // The rate is a fraction and is cut to a whole percentage, so 0.125 reads 12. The percent
        // sign is passed as an argument to keep it out of the format.
        std::snprintf(s, sizeof s, "Interest: %i%s.  Monthly payments: %s%i", static_cast<int>(loan.rate * 100.0f), "%",
                      currency(), loan.monthly);
        text(s, 348, h - 95);
        std::snprintf(s, sizeof s, "Total Amount payable at end of term: %s%i", currency(), loan.paymentsTotal * loan.monthly);
        text(s, 348, h - 75);
        return;
    }
    g_gui->setFont(17);
    text("Request loan illustration:", 338, h - 115);
    g_gui->addInputField(4, kLoanField, 0, 530, h - 115, 1, currency(), 6, true, false, false, -1, 0, 17, false);
    // Until an amount has been accepted there is nothing to quote, so neither the figures nor the
    // button are drawn.
    if (g_loanRequest == 0) return;
    std::int32_t monthly = 0, months = 0;
    const float rate = GameFacade::loanQuote(trainerId(), g_loanRequest, &monthly, &months);
    std::snprintf(s, sizeof s, "Loan amount: %s%i.", currency(), g_loanRequest);
    text(s, 338, h - 90);
    // The payment shown is held at the amount asked for, so a small loan is not shown with a
    // monthly sum above the loan itself.
    std::snprintf(s, sizeof s, "Aprox. monthly payment: %s%i (over %i month).", currency(), std::min(monthly, g_loanRequest),
                  months);
    text(s, 348, h - 75);
    std::snprintf(s, sizeof s, "Interest: %i%s.  Total payable: %s%i", static_cast<int>(rate * 100.0f), "%", currency(),
                  monthly * months);
    text(s, 348, h - 60);
    g_gui->addButton(kButtonTakeLoan, 8, 668, h - 60, "Take out loan!", 0, 4, false, 0, 255, 0, 0, 0, 0, false);
}

void drawIcons() {
    if (g_trainerView.banDays <= 0) return;
    g_gui->drawImage("gfx//icons//banned.png", 255, 979, 70, 0, 255, 255, 255, nullptr, false);
}

}  // namespace

void resetFinanceView() { g_loanRequest = 0; }

// Returns false without drawing anything when there are fewer than two points or the figures span
// too little, so the caller can use the space. On success it has begun the offscreen canvas and
// leaves ending it to the caller.
bool drawFinanceChart(std::int32_t x, std::int32_t y, bool framed) {
    const std::int32_t n = g_financePoints;
    if (n < 2) return false;
    // Points count from 1 to match the loop below, so slot 0 of each vector stays unused.
    std::vector<std::int64_t> cash(static_cast<std::size_t>(n) + 1), value(static_cast<std::size_t>(n) + 1);
    std::vector<std::int32_t> years(static_cast<std::size_t>(n) + 1);
    std::int64_t highest = 0, lowest = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        // The last point reads record 0 in place of its own number: with 12 saved records there
        // are 13 points, and point 13 takes record 0.
        const std::int32_t record = i == n ? 0 : i;
        const std::size_t k = static_cast<std::size_t>(i);
        years[k] = GameFacade::cashSnapshot(trainerId(), record, cash[k], value[k]);
        // Both limits start from the first cash figure, since starting from 0 would stretch the
        // scale when all figures are negative.
        if (i == 1) highest = lowest = cash[k];
        highest = std::max({highest, cash[k], value[k]});
        lowest = std::min({lowest, cash[k], value[k]});
    }
    // Positive figures are drawn from a zero base line. Figures between 300 and 900 therefore span
    // 900, which is below 1000, and give no chart; passing that test also means the divisions by
    // the range cannot meet 0.
    if (lowest > 0) lowest = 0;
    if (highest - lowest < 1000) return false;
    const std::int32_t width = n <= 50 ? 800 : g_gameWidth - 100;
    if (framed) {
        g_gui->addTable(kChartTable, 5, 1, x, y, width, 170, 1, 1, 20, 0, false, 0, 0, 255, 0, 0, false, 0);
        g_gui->setTableCaption("Finance chart", 0, false);
        g_gui->drawTable(kChartTable);
    }
    g_gui->beginOffscreen();
    g_gui->setFont(50);
    text("Cash reserves", x + 165, y - 17);
    seriesLine(static_cast<float>(x + 155), static_cast<float>(y - 10), static_cast<float>(x + 162), static_cast<float>(y - 10),
               kCashColour);
    text("Stable value (est.)", x + 285, y - 17);
    seriesLine(static_cast<float>(x + 275), static_cast<float>(y - 10), static_cast<float>(x + 282), static_cast<float>(y - 10),
               kValueColour);
    const float ox = static_cast<float>(x + 60), oy = static_cast<float>(y + 137);
    g_gui->drawLinePacked(ox, oy, static_cast<float>(x + width - 10), oy, 0xFFFFFFFF);
    g_gui->drawLinePacked(ox, oy, ox, oy - 130, 0xFFFFFFFF);
    const std::int64_t range = highest - lowest;
    // Seven marks stand 18 pixels apart, each worth a seventh of the range. The series is scaled
    // to 124 pixels, or about 17.7 for each seventh, so marks and lines agree closely; a change to
    // one scale needs the other changed too.
    for (std::int32_t k = 0; k < 7; ++k) {
        const float ty = oy - static_cast<float>(k * 18);
        g_gui->drawLinePacked(static_cast<float>(x + 54), ty, ox, ty, 0xFFFFFFFF);
        text(axisLabel(lowest + k * range / 7, highest).c_str(), x + 4, static_cast<std::int32_t>(ty) - 6);
    }
    // The plot is 80 pixels narrower than the frame: a width of 800 with 10 points puts them 72
    // pixels apart.
    const float step = static_cast<float>(width - 80) / static_cast<float>(n);
    // Screen y grows downwards, so the share of the range is subtracted: the lowest value lands on
    // the axis at y + 137 and the highest at y + 13.
    const auto toY = [&](std::int64_t v) {
        const double percent = static_cast<double>(v - lowest) * 100.0 / static_cast<double>(range);
        return static_cast<float>(y + 137 - percent / 100.0 * 124.0);
    };
    std::int32_t shownYear = -1;
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const float px = ox + step * static_cast<float>(i - 1);
        if (i < n) g_gui->drawLinePacked(px, static_cast<float>(y + 138), px, static_cast<float>(y + 143), 0xFFFFFFFF);
        // A year is written only at the first point that carries it; the start value of -1 makes
        // the first point differ from what was shown before.
        if (years[k] != shownYear) {
            shownYear = years[k];
            text(std::to_string(GameFacade::yearText(shownYear)).c_str(), static_cast<std::int32_t>(px) - 34, y + 147);
        }
        // Each line runs back to the previous point, which the first point does not have.
        if (i < 2) continue;
        const float qx = px - step;
        seriesLine(qx, toY(cash[k - 1]), px, toY(cash[k]), kCashColour);
        seriesLine(qx, toY(value[k - 1]), px, toY(value[k]), kValueColour);
    }
    return true;
}

void financeScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    addHelpButton();
    drawTitleWithSubtitle("", "Finance and transactions");
    // Has to come first: the stable view needs the trainer's stableId, and the cash and loan calls
    // need the trainer's id.
    GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, currentPlayer());
    g_stableView = StableView{};
    GameFacade::getStableView(g_stableView, g_trainerView.stableId);
    drawStableTabs();
    g_financePoints = 0;
    const std::int32_t records = GameFacade::cashSnapshotCount(trainerId());
    bool chart = false;
    if (records > 1) {
        // The saved records plus one point for record 0, which drawFinanceChart reads last.
        g_financePoints = records + 1;
        chart = drawFinanceChart(10, kChartTop, true);
        if (!chart) g_financePoints = 0;
    }
    // Without a chart the tables move up into its place, from 364 to 200, and grow taller because
    // their height is worked out from top.
    const std::int32_t top = chart ? kChartTop + 210 : 200;
    drawCostsTable(top);
    drawTransactions(top);
    drawBalanceFrame();
    drawLoanFrame();
    addBackButtons(topOffset());
    // The balance and loan figures are written after their frames, so they are not covered by
    // them.
    g_gui->beginOffscreen();
    drawBalancePanel();
    drawLoanPanel();
    drawIcons();
    g_renderTarget.endIfActive();
}

ScreenId financeScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    char s[128];
    if (in.button == kButtonReleaseClaimer) {
        GameFacade::releaseClaimingJockey(currentPlayer());
        return kScreenFinance;
    }
    // An amount out of bounds is pulled to the nearest limit with a message, not refused: with a
    // limit of 20000, a request for 50000 becomes 20000 and is quoted at once.
    if (in.inputDone == kLoanField) {
        g_loanRequest = g_gui->inputFieldNumber(kLoanField);
        const std::int32_t most = GameFacade::loanLimit(trainerId());
        const std::int32_t least = GameFacade::minimumLoan(trainerId());
        if (g_loanRequest > most) {
            std::snprintf(s, sizeof s, "The maximum the bank will currently loan you is %s%i!", currency(), most);
            betcells::message(s, 4);
            g_loanRequest = most;
        } else if (g_loanRequest < least) {
            std::snprintf(s, sizeof s, "Minimum loan ammount is %s%i!", currency(), least);
            betcells::message(s, 4);
            g_loanRequest = least;
        }
        // The check comes after the limits because they can themselves give an unusable amount: a
        // loan limit of 0 turns a positive request into 0, which stays without a quote.
        if (g_loanRequest >= 1 && g_loanRequest <= kLargestRequest) return kScreenFinance;
        g_loanRequest = 0;
        return kResultStay;
    }
    if (in.button == kButtonTakeLoan && g_loanRequest != 0) {
        // A result of 0 means no loan was granted; the request is then kept, and so is its quote
        // on the screen. The message shows the granted sum, not the one asked for.
        const std::int32_t granted = GameFacade::takeLoan(trainerId(), g_loanRequest);
        if (granted != 0) {
            std::snprintf(s, sizeof s, "loan for %s%i confirmed!", currency(), granted);
            betcells::message(s, 4);
            // Cleared before the screen is drawn again, so the old request cannot be quoted or
            // taken a second time.
            g_loanRequest = 0;
            return kScreenFinance;
        }
    }
    return kResultStay;
}

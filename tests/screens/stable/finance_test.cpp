// The finance page in a real window over a game raced for part of a season: opened from the
// stable tabs, its transactions and their total equal to the facade's ledger, the chart drawn
// from the cash history, a loan quoted, corrected to the bank's limits with its messages and
// taken once however often the button is clicked; on the first day no chart and no lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/message_box.h"
#include "app/gui/mouse_cursor.h"
#include "app/gui/panels.h"
#include "app/gui/screen_metrics.h"
#include "facade/game_facade.h"
#include "framework/input/KInput.h"
#include "screens/common/screen_state.h"
#include "screens/stable/finance_screen.h"
#include "screens/stable/stable_tabs.h"
#include "framework/core/KMiscTools.h"
#include "tests/screens/info_world_b.h"
#include "tests/screens/layout_child.h"

namespace {

using screentest::FirstDayWindow;
using screentest::InfoWorldWindow;

constexpr int kFinanceTab = 5, kTransactions = 1, kCosts = 2, kLoanField = 1, kTakeLoan = 232;
constexpr int kReturnKey = 13;

std::string cell(int table, int row, int column) {
    const char* t = g_gui->tableCellText(table, row, column);
    return t ? t : "";
}

std::string money(const char* sign, long long amount) {
    return std::string(sign) + GameFacade::currencySymbol() + std::to_string(amount);
}

template <class Base>
class FinanceWindow : public Base {
protected:
    using Base::clickAt;
    using Base::frame;
    using Base::open;
    using Base::settle;

    void SetUp() override {
        Base::SetUp();
        if (this->IsSkipped()) return;
        g_loanRequest = 0;
    }
    // Opens the page from the stable menu's tab strip, as a player does.
    void openFinance() {
        open(kScreenStableMenu);
        settle();
        ASSERT_TRUE(this->clickStableTab(kFinanceTab));
        settle();
        ASSERT_EQ(g_screenId, kScreenFinance);
    }
    void requestLoan(const char* digits) {
        ASSERT_TRUE(this->clickField(kLoanField));
        for (const char* p = digits; *p; ++p) {
            g_lastReleasedKey = virtualKeyToKey(*p);
            frame();
        }
        g_lastReleasedKey = virtualKeyToKey(kReturnKey);
        frame();
        settle();
    }
    static std::string message() {
        GuiMessageBox* box = g_gui->messageBox();
        return box ? box->text : std::string();
    }
    static void clearMessage() { g_gui->showMessage("", 0, 0, 0); }
    static int trainer() { return GameFacade::playerTrainerId(currentPlayer()); }
};

// The chart's caption stands clear of the stable tabs' strip above it.
void expectChartClearOfTheTabs() {
    const FramedPanel* tabs = g_gui->findPanel(kStableTabsPanel);
    const DataTable* chart = g_gui->findTable(6);
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(chart, nullptr);
    // The caption's line starts 20 pixels above the chart's header.
    EXPECT_GE(chart->headerTop - 20, tabs->stripBottom + 6);
}

using Finance = FinanceWindow<InfoWorldWindow>;
using FinanceFirstDay = FinanceWindow<FirstDayWindow>;

TEST_F(Finance, TransactionsAndTheirTotalEqualTheLedger) {
    // Credits and debits of the season besides what the days booked, a zero among them, each under
    // the ledger code of its kind: prize money, a loan repayment, bet returns, a stake.
    const struct {
        int pence, code;
    } booked[] = {{250000, 1083}, {-120000, 1089}, {0, 1085}, {-4500, 1057}};
    for (const auto& b : booked) GameFacade::creditPlayer(currentPlayer(), b.pence, b.code);
    openFinance();
    frame("finance.png");
    const int count = GameFacade::ledgerEntryCount(currentPlayer());
    ASSERT_GT(count, 0);
    EXPECT_EQ(g_gui->tableRowCount(kTransactions), std::max(count + 2, 22));
    long long total = 0;
    for (int k = 1; k <= count; ++k) {
        GameFacade::LedgerLine line{};
        ASSERT_TRUE(GameFacade::ledgerEntry(currentPlayer(), k, &line));
        const long long amount = static_cast<long long>(line.amount);
        total += amount;
        EXPECT_EQ(cell(kTransactions, k, 1), line.date) << k;
        EXPECT_EQ(cell(kTransactions, k, 2), line.text ? line.text : "") << k;
        EXPECT_EQ(cell(kTransactions, k, 3), money(amount > 0 ? "+" : "-", std::llabs(amount))) << k;
    }
    const int last = g_gui->tableRowCount(kTransactions);
    EXPECT_EQ(cell(kTransactions, last, 3), money(total >= 0 ? "+" : "-", std::llabs(total)));
    // The costs table names the staff count the yard has.
    EXPECT_NE(cell(kCosts, 1, 1).find("staff"), std::string::npos);
    // A season of history draws the chart, so the tables start below it.
    ASSERT_GT(GameFacade::cashSnapshotCount(trainer()), 1);
    EXPECT_EQ(g_financePoints, GameFacade::cashSnapshotCount(trainer()) + 1);
    EXPECT_EQ(g_gui->findTable(kTransactions)->y, 364);
    expectChartClearOfTheTabs();
    // A short ledger is shown from its first line.
    ASSERT_LE(count + 2, 22);
    EXPECT_EQ(g_gui->tableFirstVisibleRow(kTransactions), 1);
}

// The balance panel stands below the costs: the cash before the ledger's lines and now, which a
// credit booked through the facade moves by its amount while the opening figure stays.
TEST_F(Finance, TheBalancePanelShowsTheCashBeforeTheLedgerAndNow) {
    std::int64_t first = 0, second = 0, change = 0;
    ASSERT_TRUE(GameFacade::balanceFigures(currentPlayer(), &first, &second, &change));
    EXPECT_EQ(second, GameFacade::playerMoney(currentPlayer()));
    EXPECT_EQ(change, second - first);
    GameFacade::creditPlayer(currentPlayer(), 250000, 1083);
    openFinance();
    std::int64_t firstAfter = 0, secondAfter = 0, changeAfter = 0;
    ASSERT_TRUE(GameFacade::balanceFigures(currentPlayer(), &firstAfter, &secondAfter, &changeAfter));
    EXPECT_EQ(firstAfter, first);
    EXPECT_EQ(secondAfter, GameFacade::playerMoney(currentPlayer()));
    EXPECT_GT(secondAfter, second);
    // The change is the ledger's total, as the transactions table sums it.
    long long total = 0;
    for (int k = 1; k <= GameFacade::ledgerEntryCount(currentPlayer()); ++k) {
        GameFacade::LedgerLine line{};
        ASSERT_TRUE(GameFacade::ledgerEntry(currentPlayer(), k, &line));
        total += static_cast<long long>(line.amount);
    }
    EXPECT_NEAR(static_cast<double>(changeAfter), static_cast<double>(total), GameFacade::ledgerEntryCount(currentPlayer()));
    const DataTable* panel = g_gui->findTable(5);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->x, 15);
    EXPECT_EQ(panel->y + 120, g_gameHeight);
    // It stands clear below the costs table.
    const DataTable* costs = g_gui->findTable(kCosts);
    ASSERT_NE(costs, nullptr);
    EXPECT_LT(costs->y + costs->height, panel->y);
    frame("finance_balance.png");
    EXPECT_FALSE(GameFacade::balanceFigures(0, &first, &second, &change));
    EXPECT_EQ(first, 0);
}

// A ledger longer than the table's rows shows its newest lines and the total at the end.
TEST_F(Finance, ALongLedgerShowsItsNewestLinesAndTheTotal) {
    for (int k = 0; k < 30; ++k) GameFacade::creditPlayer(currentPlayer(), 1000 + k, 1083);
    openFinance();
    const int count = GameFacade::ledgerEntryCount(currentPlayer());
    ASSERT_GT(count + 2, 22);
    const DataTable* t = g_gui->findTable(kTransactions);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rowCount, count + 2);
    EXPECT_GT(g_gui->tableFirstVisibleRow(kTransactions), 1);
    EXPECT_EQ(t->scrollOffset, t->endScrollOffset());
    frame("finance_long_ledger.png");
}

TEST_F(Finance, LoanIsQuotedCorrectedToTheLimitsAndTakenOnce) {
    openFinance();
    const int most = GameFacade::loanLimit(trainer());
    const int least = GameFacade::minimumLoan(trainer());
    ASSERT_GT(most, least);
    struct Case {
        const char* typed;
        int request;
        std::string text;
    };
    char tooMuch[96], tooLittle[96];
    std::snprintf(tooMuch, sizeof tooMuch, "The maximum the bank will currently loan you is %s%i!", GameFacade::currencySymbol(), most);
    std::snprintf(tooLittle, sizeof tooLittle, "Minimum loan ammount is %s%i!", GameFacade::currencySymbol(), least);
    const Case cases[] = {{"999999", most, tooMuch}, {"5", least, tooLittle}, {"12000", 12000, ""}};
    const std::int64_t before = GameFacade::playerMoney(currentPlayer());
    for (const Case& c : cases) {
        clearMessage();
        requestLoan(c.typed);
        EXPECT_EQ(g_loanRequest, c.request) << c.typed;
        EXPECT_EQ(message(), c.text) << c.typed;
        EXPECT_EQ(g_screenId, kScreenFinance);
        EXPECT_NE(g_gui->findButton(kTakeLoan), nullptr) << c.typed;
    }
    clearMessage();
    frame("finance_loan_quote.png");
    EXPECT_EQ(GameFacade::playerMoney(currentPlayer()), before);
    EXPECT_FALSE(GameFacade::loanRecord(trainer(), nullptr));

    // Two clicks on two frames in a row: the loan is booked and paid once.
    const int ledgerBefore = GameFacade::ledgerEntryCount(currentPlayer());
    ASSERT_TRUE(this->clickButton(kTakeLoan));
    this->clickButton(kTakeLoan);
    settle();
    EXPECT_EQ(GameFacade::playerMoney(currentPlayer()), before + 12000);
    EXPECT_EQ(GameFacade::ledgerEntryCount(currentPlayer()), ledgerBefore + 1);
    EXPECT_EQ(message(), std::string("loan for ") + GameFacade::currencySymbol() + "12000 confirmed!");
    EXPECT_EQ(g_loanRequest, 0);
    GameFacade::LoanRecord loan{};
    ASSERT_TRUE(GameFacade::loanRecord(trainer(), &loan));
    int monthly = 0, months = 0;
    GameFacade::loanQuote(trainer(), 12000, &monthly, &months);
    EXPECT_EQ(loan.monthly, monthly);
    EXPECT_EQ(loan.paymentsLeft, months);
    // With a loan running the page shows its terms: no field and no button.
    clearMessage();
    settle();
    EXPECT_EQ(g_gui->findInputField(kLoanField), nullptr);
    EXPECT_EQ(g_gui->findButton(kTakeLoan), nullptr);
    frame("finance_loan_running.png");
    // The new ledger line is the loan, listed on the page.
    const int last = GameFacade::ledgerEntryCount(currentPlayer());
    EXPECT_EQ(cell(kTransactions, last, 3), money("+", 12000));
}

TEST_F(FinanceFirstDay, NoHistoryDrawsNoChartAndTheTablesStartHigher) {
    openFinance();
    frame("finance_first_day.png");
    EXPECT_EQ(g_financePoints, 0);
    EXPECT_EQ(g_gui->findTable(kTransactions)->y, 200);
    EXPECT_EQ(g_gui->findTable(kCosts)->y, 200);
    EXPECT_EQ(g_gui->tableFirstVisibleRow(kTransactions), 1);
}

std::filesystem::path layoutShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("finance_layout_" + std::to_string(layout) + ".png");
}

TEST(FinanceLayouts, EachLayoutShowsThePage) {
    screentest::expectShotInEveryLayout("FinanceLayoutChild.DISABLED_ShowsInItsLayout", layoutShot);
}

class FinanceLayoutChild : public Finance {};

// Each layout: the chart clear of the tabs, a short ledger read from its first line and the
// balance panel below the costs.
TEST_F(FinanceLayoutChild, DISABLED_ShowsInItsLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through FinanceLayouts";
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    openFinance();
    expectChartClearOfTheTabs();
    EXPECT_EQ(g_gui->tableFirstVisibleRow(kTransactions), 1);
    EXPECT_NE(g_gui->findTable(5), nullptr);
    frame(layoutShot(std::atoi(expected)).filename().string());
}

}  // namespace
